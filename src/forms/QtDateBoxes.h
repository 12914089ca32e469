#pragma once
// The date boxes of every screen. Each takes a date typed as a clerk writes
// it, day first, with or without its leading zeros and the strokes between
// its parts: "5", "05", "5/6/2024", "05/06/2024", "05062024". The day alone
// (or the day and the month) keeps the rest of the date the box showed.

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

namespace kovira {

class Session;

// A box of a date that may be left empty (stored as no date): a line of
// "dd/MM/yyyy" text. What the clerk typed is written out whole as the box is
// left or Enter is pressed, before the screen's own checks read it; an empty
// box that gets a day alone takes the rest from the working date. Text that
// is no date is left as typed, for the screen's check to refuse. A click in
// a box that shows a date selects the date, so that what is typed after it
// replaces it (a drag or a double click selects as in any text).
class DateBox : public QLineEdit {
public:
    DateBox(const Session& session, QWidget* parent);

    // The date that the parts left out of a typing come from.
    QDate heldDate() const;

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fit();

    const Session& m_session;
    QDate m_held;
};

// A box of a date that is always given (a period's ends, a working date):
// "dd/MM/yyyy" with its calendar. Typing goes into the part the cursor
// stands in, and a click selects the part it lands on, so that the digits
// typed after it replace that part rather than run into it; a stroke typed
// after a part that moved on by itself is the one already passed.
//
// A day typed that the month and year typed after it do not have
// ("29/02/2027") leaves the box on the month's last day, which no one typed:
// the box keeps the day as typed until another date is given to it, and the
// screen refuses it in words (refusal) before it takes the date.
class PartTyping;
class DatePicker : public QDateEdit {
public:
    explicit DatePicker(QWidget* parent = nullptr);
    DatePicker(const QDate& date, QWidget* parent = nullptr);

    // The date as typed when its day does not exist ("31/04/2026"), else empty.
    QString impossibleTyping() const;
    // Why the date typed is not taken, naming the box by `caption`; empty
    // when it is taken.
    QString refusal(const QString& caption) const;

private:
    PartTyping* m_typing = nullptr;
};

} // namespace kovira
