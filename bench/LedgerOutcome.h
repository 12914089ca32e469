#pragma once
// The outcome floor of a command that posts ledger rows, for the benchmarks:
// the rows it leaves in each table it writes, captured once from a run
// rolled back, are written again by multi-row INSERTs, and the heads' day
// totals and lines of the ledger rows added are summed in one upsert each,
// as the posting's commit adds them. Before any timing a benchmark makes the
// command and its floor once each and compares what they wrote, row by row.

#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kovira::bench {

struct CapturedRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

// A table's columns but its own row number (TranMast's Rno, an identity).
QStringList columnsButRowNumber(Database& db, const QString& table, const QString& rowNumber);

// The rows of `table` that `where` selects, in the order of `orderBy`.
CapturedRows captureRows(Database& db, const QString& table, const QStringList& columns, const QString& where,
                         const QVariantList& params, const QString& orderBy);

// The place of a column among the captured rows' columns, whatever case
// the engine reports its name in; an error when there is none.
qsizetype columnOf(const CapturedRows& captured, const QString& column);

// Writes captured rows again, up to 1,000 rows (or 30,000 values) a statement.
void insertCapturedRows(Database& db, const CapturedRows& captured);

// Adds captured ledger rows, written again by insertCapturedRows, to the
// kept tables as a posting's commit adds what it wrote: the heads' day
// totals and years, the lines of the heads' ledgers and their writers'
// greatest numbers of the day, and (with KeptTables::Every) the accounts'
// months and years and the kinds' days. The additions are summed here from
// the rows themselves, in paise, and sent as values, one upsert a table (up
// to 1,000 rows a statement), so that the floor reads nothing of TranMast
// back (on PostgreSQL a read by row number passes every row version that
// the rolled-back iterations before left at the top of the key). The rows'
// heads, kinds, accounts and writers are grouped as the engines compare them
// (their letters A to Z alone folded), each group spelt as its least
// spelling; a line's particulars are the other head as spelt, or the row's
// narration where it names none. With KeptTables::HeadsOnly the floor writes
// what every statement of the books reads (the rows and the heads' figures),
// and the accounts' tables are left as the program's own cost.
enum class KeptTables { Every, HeadsOnly };
void addCapturedRowsToKeptTotals(Database& db, const CapturedRows& captured, KeptTables kept = KeptTables::Every);

// The least a posting reads of the books before its rows may stand there,
// by hand, in one statement: the last day of the years the year end
// closed, the closing date of each account (`master`, its `key`: the
// accounts' numbers), held on PostgreSQL (FOR SHARE), and whether a run of
// theirs stored and not posted or settled at its end reaches the day. The
// accounts are of one kind, `kind`, and the rows of one day.
void floorRowsMayStandRead(Database& db, const QString& kind, const QString& master, const QString& key,
                           const QStringList& acNos, const QDate& day);

// The rows of a query as text, one line each after `what`: amounts to the
// paisa, dates in ISO form, NULL for none.
void appendRowsAsText(QStringList& out, const QString& what, QSqlQuery q);

// The ledger rows written after row `before` (every column but the row
// number, in the order they were written), as text lines "row ...".
void appendLedgerRowsAfter(QStringList& out, Database& db, qint64 before);

// The heads' day totals, ledger lines and writers' greatest numbers of one
// day, as text lines "day ...", "line ..." and "number ...".
void appendDayTotalsAndLines(QStringList& out, Database& db, const QDate& day);

// The products of every account of a kind over a period in one statement of
// plain SQL, by the rule the interest routines keep: a day (or a product
// date) on the account's wrong side counts as nothing (a loan is held in
// debit, every other kind in credit). The kind's rows up to `to`, each
// rounded to paise, are summed by account and by the day they count from
// (a row before the period's first day from that day) or, by monthly
// products, by the product dates after them; a window over those sums
// gives each account's running balance, counted on its own side only.
// `sql` selects (k, Prod, Bal) per account: the key the interest runs group
// by (on PostgreSQL the number folded to plain lower-case text, on SQLite
// the number), the product in paise (x days, or summed over the product
// dates) and the balance at `to` in paise. The values bound to its marks
// are `params`, in order.
// The key the interest runs group an account's rows by: on PostgreSQL the
// number folded to plain lower-case text, on SQLite the number.
QString accountKeySql(Database& db, const QString& column);

struct ProductsSql {
    QString sql;
    QVariantList params;
};
// `acNo`, when given, reads that account's rows alone (through the account
// index).
ProductsSql dailyProductsSql(Database& db, const QString& kind, const QDate& from, const QDate& to, bool heldInDebit,
                             const QString& acNo = {});
// The same by daily products, each account from its own first day: `starts`
// selects (k, s) per account, the key as above and the account's first day
// as a day number (Database::julianDayOf), with its values `startsParams`;
// the rows of the accounts it does not name are left out.
// With `accountsOf` (a sub-select of account numbers, its values
// `accountsOfParams`), only those accounts' rows are read, through the
// account index.
ProductsSql dailyProductsFromStartsSql(Database& db, const QString& kind, const QString& starts,
                                      const QVariantList& startsParams, const QDate& to, bool heldInDebit,
                                      const QString& accountsOf = {}, const QVariantList& accountsOfParams = {});
ProductsSql monthlyProductsSql(Database& db, const QString& kind, const QList<QDate>& productDates, const QDate& to,
                               bool heldInDebit);

// What a floor reads for a kind's accounts' sums up to a day, as the
// program reads them (accountSumSides): the kept years and months on the
// side that reads less, those taken off negated, and the day's month's rows
// up to the day or after it, negated. `parts` are SELECTs of AcNo (with
// TranType when `withType`), Credits and Debits for a UNION ALL; `rows`
// selects the month's rows with its amounts written "%1COALESCE(t.Cr_Amt,
// 0)" (the sign) and its first two marks the first and the last day, then
// `rowParams`. `params` are the values of every part, in order. `accounts`,
// when given, narrows the kept parts to those account numbers (the rows are
// the caller's to narrow).
struct KeptSumParts {
    QStringList parts;
    QVariantList params;
};
KeptSumParts keptSumParts(const Database& db, const QString& kind, const QDate& day, bool withType, const QString& rows,
                          const QVariantList& rowParams, const QStringList& accounts = {});

// A floor's work as its program's command does it inside a benchmark's
// transaction (there to be rolled back): in a transaction of its own nested
// in the benchmark's, committed. The program's command opens its own
// transaction, which inside the benchmark's is a savepoint: on SQLite every
// page it first writes is copied to a statement journal, on PostgreSQL its
// rows are written by a subtransaction, which a clerk's command, the
// outermost transaction, never pays. The floor pays it as the program does
// here.
template <typename Work>
void asOwnTransaction(Database& db, Work&& work)
{
    Transaction own(db);
    work();
    own.commit();
}

// Whether the floor wrote what the program wrote; the first difference is
// told on the error output, the count of rows compared on the output.
bool sameRows(const char* name, const QStringList& program, const QStringList& floor);

// What a heads' outcome floor is checked by: the ledger rows written after
// row `before`, the heads' day totals, lines and writers' greatest numbers of
// `day` (not the kinds' days) and the heads' years of its year.
void appendHeadsOutcome(QStringList& out, Database& db, qint64 before, const QDate& day);

} // namespace kovira::bench
