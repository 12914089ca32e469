#pragma once

#include <QString>
#include <QStringList>

namespace kovira {

// Splits a text at a separator of one or more characters and walks the
// tokens with a 1-based cursor. A list is a run of items, each followed by
// the separator, the last one included: text after the last separator is
// no token ("a,b," gives a and b; "a,b" gives only a).
//
// Typical use:
//   StringTockenizer tk;
//   tk.StringTockenize(list, ",");
//   for (tk.MoveFirst(); !tk.EOT(); tk.MoveNext())
//       use(tk.GetTocken());
class StringTockenizer
{
public:
    // The cursor; 1 on a new object. Splitting does not move it, so a
    // reused object must be moved to the first token before reading.
    int TockenNo() const { return m_tockenNo; }
    void setTockenNo(int tockenNo) { m_tockenNo = tockenNo; }

    // Replaces the tokens by those of str. The separator is matched with
    // case; matches never overlap. An empty separator gives no tokens.
    void StringTockenize(const QString& str, const QString& Saperater);

    // True when the cursor is past the last token (at once when there are none).
    bool EOT() const;
    // True after a split when the cursor is below 1.
    bool BOT() const;

    // Moves stop one place past the last token and two places before the first.
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();

    // The token at the cursor, or an empty text when the cursor stands on none.
    QString GetTocken() const;

private:
    QStringList m_tokens;
    bool m_split = false;
    int m_tockenNo = 1;
};

} // namespace kovira
