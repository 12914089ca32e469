#pragma once
// The texts bound into statements, checked before the statement runs, so
// that both engines store a text alike or refuse it alike:
// - a NUL character (PostgreSQL's driver would end the statement there) or
//   half of a character (a lone UTF-16 surrogate, which one engine would
//   alter and the other turn into "?") is refused in every statement;
// - another control character than a line break (tab, escape, backspace,
//   DEL) is refused in a text that a statement stores;
// - a text longer than its column is refused in a statement that writes it
//   (INSERT, UPDATE ... SET), where PostgreSQL would answer with its own
//   error and SQLite would store it whole.
// The refusal names the column the text was bound to, as the schema spells
// it (ValueRefused), and
// nothing of the statement runs. Database::exec, query and insert check here,
// so every writer passes through it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kovira {

// Why a text may not be stored: "" when it may, else what it holds ("a tab",
// "a NUL character", "half of a character"...). A text that is only looked
// for (stored false) may hold the control characters the engines take
// alike; not a NUL nor half of a character.
QString textFault(const QString& text, bool stored = true);

// The column each ? of a statement stands for (by position), as far as the
// statement says it: the column list of INSERT INTO t (a, b) VALUES (?, ?),
// or the column in front of the comparison or assignment ("Name = ?",
// "a.Name LIKE ?"); "" where it does not.
QStringList boundColumns(const QString& sql);

// The table an INSERT or UPDATE writes ("" for any other statement), and for
// an UPDATE the position in the statement where its SET list ends (its
// WHERE), so that only the ? of the SET list are written values.
struct WrittenTable {
    QString table;
    qsizetype setEnd = -1;  // -1: every ? is a written value (INSERT)
};
WrittenTable writtenTable(const QString& sql);

// The widths of the text columns of a table that both engines hold to a
// width (VARCHAR(n), not the case-blind name columns), kept for the whole
// program from the schema's definitions. The texts the program keeps whole
// (the session log, the settings, definitions: columns of no width) are
// noted as kKeptWholeText: they may hold tabs and other control characters
// (never a NUL nor half of a character), as the files they come from do.
constexpr int kKeptWholeText = -1;
void noteColumnWidths(const QString& table, const QHash<QString, int>& widths);
// 0 when the column has no width kept.
int columnWidth(const QString& table, const QString& column);
// The columns of a table as the schema spells them, so that a refusal names
// a column alike on both engines, whatever spelling the statement carries
// (PostgreSQL gives a row's column names in small letters).
void noteColumnNames(const QString& table, const QStringList& columns);
// The schema's spelling of a column of the table (of any table, when the
// table is not named or does not have it), a table's prefix ("a.Name")
// dropped; the column as given when the schema does not know it.
QString spelledColumn(const QString& table, const QString& column);

// Why a text may not be written into a column of that width (columnWidth),
// as checkBoundTexts judges a text bound to it, in words that name neither
// the column nor what to do: "holds a NUL character, which cannot be
// stored", "has 300 characters, more than the 250 of its column"; "" when
// it may. For a caller that names the value's origin itself (a record of a
// former system's file, which no one is to type again).
QString storedTextFault(const QString& text, int width);

// Throws ValueRefused when a text of `params` may not be bound into `sql`.
void checkBoundTexts(const QString& sql, const QVariantList& params);

} // namespace kovira
