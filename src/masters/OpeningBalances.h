#pragma once
// The opening balances of all accounts of one kind (or of the ledger heads),
// read for the grid of the opening-balance screen and written back into the
// kind's opening columns. A nidhi opening is also kept as one opening row
// ("**") of the member in TranMast, and a daily deposit's as one opening row
// of the account in PipgTran, so that both count in the balances that are
// summed over those rows.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace kovira {

class Database;
class Session;

enum class OpeningKind {
    Share,
    CompulsorySaving,
    Loan,
    Saving,
    FixDeposit,
    DailyDeposit,
    MonthlyDeposit,
    Nidhi,
    OtherMiscSaving,
    DividandSaving,
    BalanceSheet,
};

// The texts of the kind list, in its order: "Share", "Compulsory Saving",
// "Loan", "Saving", "Fix Deposit", "Daily Deposit", "Monthly Deposit",
// "Nidhi", "Other Misc. Saving", "Dividand Saving", "Balance Sheet".
const QStringList& openingKindTexts();
std::optional<OpeningKind> openingKindOf(const QString& text);

// Which figures a kind keeps besides the opening (column 2 of the grid):
// column 3 (loan and special saving: instalments paid before the opening;
// heads: the opening debit) and column 5 (loan: the opening interest, typed;
// fixed deposit: the holder's number, shown only).
bool hasColumn3(OpeningKind kind);
bool column5Typed(OpeningKind kind);
bool column5Shown(OpeningKind kind);
// Whether saving the kind writes opening rows, which need a date.
bool writesOpeningRows(OpeningKind kind);

// One account as the grid shows it: number (for heads, the type), name, and
// the stored values of columns 2, 3 and 5 (null when empty).
struct OpeningRow {
    QString key;
    QString name;
    QVariant col2;
    QVariant col3;
    QVariant col5;
};

// Every account of the kind, in the kind's order. Accounts whose member or
// holder is missing are not listed.
QList<OpeningRow> readOpenings(Database& db, OpeningKind kind);

// One account to write: its number (for heads, its name) and the typed values.
struct OpeningEntry {
    QString key;
    double col2 = 0;
    double col3 = 0;
    double col5 = 0;
};

// Writes the entries, all in one transaction. `rowDate` dates the opening
// rows of the nidhi and daily deposit kinds; it must be valid when there
// is one to write. A nidhi entry of 0 writes nothing (the member's earlier
// opening stays); any other non-zero nidhi entry replaces the member's
// opening row. A daily deposit entry replaces the account's opening row (0
// removes it). Returns the number of accounts written.
// `progress`, when given, hears the number of entries done after each one.
int writeOpenings(Session& session, OpeningKind kind, const QList<OpeningEntry>& entries, const QDate& rowDate,
                  const std::function<void(int)>& progress = {});

} // namespace kovira
