#pragma once
// The daily supplementary: one day's ledger rows of one account kind (for
// loans, of one loan product), credits, debits or both, each with the holder
// and its amount in the "Cash" column (a row with the cash head on either
// side) or the "Transfer" column, and the totals. It only reads.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;
class Session;
struct ReportDocument;

// A row of the kind list: its name and its account kind; a "LOAN" row's
// name is the loan product it lists.
struct SupplementaryKind {
    QString name;
    QString code;
};
const QList<SupplementaryKind>& SupplementaryKinds();

enum class SupplementarySide { Credit, Debit, Both };

// Whether the kind has rows on the date, opening rows aside (all loan rows
// count for every loan product).
bool SupplementaryKindHasEntries(Database& db, const QString& code, const QDate& date);

// One line of the listing below its three heading rows.
struct SupplementaryLine {
    enum class Kind { Empty, Section, Data, Total } kind = Kind::Empty;
    QStringList cells;  // five columns; a section line has its text in the first
};

// The listing: for one side its rows, one empty line and the total line; for
// both sides a "CREDIT" and a "DEBIT" section, each only when it has rows
// (the debit section two lines lower when the credit one is empty).
QList<SupplementaryLine> SupplementaryListing(Session& session, const QDate& date, const SupplementaryKind& kind,
                                              SupplementarySide side);

// The three heading rows: the society's name; the side and kind with the
// date; the column headings.
QList<QStringList> SupplementaryHeadings(Session& session, const QDate& date, const SupplementaryKind& kind,
                                         const QString& sideText);

// The printout of headings and listing as the grid shows them.
ReportDocument SupplementaryDocument(const QList<QStringList>& headings, const QList<SupplementaryLine>& lines);

} // namespace kovira
