#pragma once
// What the files of the kept totals share among themselves; callers include
// ledger/HeadDayTotals.h. Each table's file (HeadTotals, GreatestNumbers,
// AccountTotals) gives the commit of LedgerNotes.cpp how to sum its days or
// accounts again from TranMast and how to add rows' amounts to it; the
// additions of every table go through one bounded writer (AdditionWriter.h).

#include "ledger/HeadDayTotals.h"
#include "ledger/kept/AdditionWriter.h"

#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace kovira::kept {

// Days, months and years as the tables key them: Julian day numbers, the
// undated rows under kUndatedDay.
qint64 dayNumber(const QDate& d);
// The first day of the date's month.
qint64 monthNumber(const QDate& d);
// The first day (1 April) of the society's year of a month.
qint64 yearNumber(qint64 month);
// The same of a date column, in SQL (the undated day's year 1 April 9999).
QString yearOfSql(const Database& db, const QString& column);

// On PostgreSQL the room each page of a kept table keeps for the new version
// of a row that a posting adds to.
constexpr int kRoomPercent = 90;
// A transaction that sums more days than this again takes the lock of the
// whole table on PostgreSQL rather than one lock per day, and sums the
// months of those days whole.
constexpr qint64 kLockDaysAtMost = 62;

// PostgreSQL: the one unique key a kept table's additions find their rows
// by folds its case-blind columns once, as a row is written, and compares
// them byte by byte, where a key of the case-blind (citext) columns folds
// both sides of every comparison. Two spellings are one name under either
// key (a case-blind text compares as its lower case), so both keys hold
// the same rows apart. foldedPg is one column's part of such a key
// ("(lower(Head::text)) COLLATE \"C\"").
QString foldedPg(const QString& column);
// Whether the database takes names that differ in the case of letters
// beyond A to Z for one: PostgreSQL's case-blind texts fold as its
// database's LC_CTYPE does, and only "C" folds A to Z alone.
bool foldsBeyondAtoZ(Database& db);
// A name as the database compares it, to match its rows in memory: its
// letters A to Z folded, or every letter's case where the database folds
// them (foldsBeyondAtoZ).
std::function<QString(QStringView)> foldedAsTheDatabase(Database& db);

// The table as defined (b.table), with `foldKey` its one unique key on
// PostgreSQL, as index `foldIndex`: the definition's own indexes are plain
// there, and one an earlier version made unique becomes plain. An addition
// resolves a clash on the key it names only, so two desks adding the same
// new row at once would clash on a second unique key and one posting fail.
void tableWithFoldedKey(SchemaBuilder& b, const TableDef& def, const QString& foldIndex, const QString& foldKey);

// On PostgreSQL a desk that only adds rows holds the totals' lock shared
// and each day's lock shared, in day order (the added rows then wait for
// each other row by row, taken in head order). One that sums days or
// accounts' months again, or the whole table, holds the lock alone. SQLite
// lets one writer in at a time. The locks are the server's, so they are
// named within the society's schema: two societies on one server never wait
// for each other.
inline const QLatin1String kLockName("kovira head day totals");
void lockWhole(Database& db);
// One kept table summed again from the ledger as a whole, in a transaction
// of its own holding the whole table's lock, after the heads' days are up to
// date: `sum` does the table's own part.
void rebuildKeptTable(Database& db, const std::function<void(Database&)>& sum);

// --- the heads' days and lines (HeadTotals.cpp) ---

// What the rows added moved a head by on a day (and on one line).
struct HeadAdded {
    QString head;
    QString particulars;  // the lines only
    double credits = 0;
    double debits = 0;
};
// By day, head case-folded, head as spelt.
using HeadDayKey = std::tuple<qint64, QString, QString>;
// By day, head case-folded, particulars, head as spelt.
using HeadLineKey = std::tuple<qint64, QString, QString, QString>;

void ensureHeadTotalTables(SchemaBuilder& b);
// Sums again the TranMast rows a condition selects into the heads' days and
// lines; `dayCond` selects the same days of the kept tables.
void resumHeadDays(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
                   const QVariantList& dayParams);
void rebuildHeadTotalsLocked(Database& db);
void addToHeadDays(Database& db, Additions& out, const std::map<HeadDayKey, HeadAdded>& added);
void addToHeadLines(Database& db, Additions& out, const std::map<HeadLineKey, HeadAdded>& lines);
// What the rows added to the days add to the heads' years.
void addToHeadYears(Database& db, Additions& out, const std::map<HeadDayKey, HeadAdded>& added);
// Every day up to one is to lose its kept rows (removeKeptUpTo): the years
// before its year go, and its year loses what those days held; called before
// the days' rows go.
void removeHeadYearsUpTo(Database& db, const QDate& last);
// A head renamed in the ledger rows: its days, years and lines move to the
// new name as they stand (added to what the new name holds already), and
// so do the other heads' lines that name it. Nothing is summed again from
// TranMast; a line that a row naming one head keeps under a narration equal
// to the old name moves too, and its day is the caller's to sum again.
void renameHeadInTotals(Database& db, const QString& from, const QString& to);

// PostgreSQL: many days summed into empty lines' totals (a ledger written in
// bulk on a new society) write them with their key's index set aside, and
// build it after in one sort: keeping it up to date row by row costs the
// server twice as much. (The day totals, a row for each head and day, are
// fewer and keep their indexes: a case-blind index built by a sort costs
// what its rows' insertion costs.) The index stands again before anything
// reads the totals or adds to them.
class LineIndexAside {
public:
    LineIndexAside(Database& db, qsizetype days);
    // The index built again; a failure before this rolls the transaction
    // back, and the index with it.
    void buildAgain();

private:
    Database& m_db;
    bool m_aside = false;
};

// --- the greatest numbers (GreatestNumbers.cpp) ---

// By day and writer case-folded: the writer as first spelt and the greatest
// number of its rows added.
using NumberKey = std::pair<qint64, QString>;
using NumberAdded = std::pair<QString, double>;

void ensureVoucherNoDayTable(SchemaBuilder& b);
void resumNumbers(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
                  const QVariantList& dayParams);
void addToNumbers(Database& db, Additions& out, const std::map<NumberKey, NumberAdded>& numbers);

// --- the accounts' months and years and the kinds' days (AccountTotals.cpp) ---

// An account's (or a kind's) figures as first spelt: kind, account, type.
struct AccountAdded {
    QString kind, acNo, type;
    double credits = 0;
    double debits = 0;
};
// An account's period (month or year): period, kind and account case-folded.
using AccountPeriodKey = std::tuple<qint64, QString, QString>;
// The same and the type case-folded.
using AccountTypeKey = std::tuple<qint64, QString, QString, QString>;
// A kind's day: day, kind case-folded.
using KindDayKey = std::pair<qint64, QString>;
using AccountPeriods = std::map<AccountPeriodKey, AccountAdded>;

void ensureAccountTotalTables(SchemaBuilder& b);
// The kinds' days of the rows a condition selects, as resumHeadDays.
void resumKindDays(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
                   const QVariantList& dayParams);
// The months of the accounts given summed again from their rows, and every
// account's months of the months given (in order).
void resumAccountMonths(Database& db, const AccountPeriods& months);
void resumWholeMonths(Database& db, const QList<qint64>& months);
// The years the same, from the kept months.
void resumAccountYears(Database& db, const AccountPeriods& years);
void resumWholeYears(Database& db, const QList<qint64>& years);
void rebuildAccountTotalsLocked(Database& db);
// Notes the accounts' months of the TranMast rows a condition selects.
void noteAccountsOfRows(Database& db, AccountPeriods& months, const QString& where, const QVariantList& params);
void addToAccountMonths(Database& db, Additions& out, const std::map<AccountTypeKey, AccountAdded>& added);
void addToAccountYears(Database& db, Additions& out, const std::map<AccountTypeKey, AccountAdded>& added);
void addToKindDays(Database& db, Additions& out, const std::map<KindDayKey, AccountAdded>& added);

} // namespace kovira::kept
