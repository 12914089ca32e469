#pragma once
// The members' name texts typed in the Gujarati display font
// (MMMember.Nominee4), with the completion of each word from the words of
// the texts already kept: a text's first word, its second word, and the
// rest after its second blank each have a list of their own.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;

struct NameWordLists {
    QStringList first;   // the word before the first blank
    QStringList second;  // between the first and the second blank
    QStringList rest;    // after the second blank; a text of fewer blanks whole
};

// Builds the lists from the kept texts, in the order of the texts; entries
// repeat as the texts do. A text without a value adds nothing.
NameWordLists NameWordListsOf(const QStringList& texts);
NameWordLists StoredNameWordLists(Database& db);

// The edit box as it stands after a key: its text, the caret and the
// length of the selection after the caret.
struct NameEdit {
    QString text;
    int caret = 0;
    int selection = 0;
};

// A character typed into a name box. Nothing when the box's own editing
// takes it (Backspace, or a key typed inside the text with nothing
// selected). A blank accepts a completion shown and adds a blank; any other
// character replaces the selection and what follows the caret, and the word
// it begins or continues is completed from the first entry of its word's
// list that begins with what is typed (letter case counting): the rest of
// that entry is selected, so that the next character replaces it.
std::optional<NameEdit> TypeNameCharacter(const NameWordLists& lists, const NameEdit& box, QChar typed);

struct MemberNameText {
    QString Mno;
    QString Name;
    QString Nominee4;
};

// The members with a name, by member number.
QList<MemberNameText> MembersForNameList(Database& db);
// Keeps one member's name text, found by its number. Returns false when no
// member has the number.
bool SaveMemberNameText(Database& db, const QString& mno, const QString& text);

} // namespace kovira
