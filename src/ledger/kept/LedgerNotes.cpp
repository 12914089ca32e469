#include "ledger/kept/LedgerNotes.h"

#include "ledger/HeadBalance.h"
#include "ledger/kept/KeptTotalsParts.h"
#include "platform/Errors.h"
#include "platform/db/EngineNames.h"
#include "platform/db/SqliteRowWatch.h"
#include "platform/db/RowLocks.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <any>
#include <array>
#include <optional>

namespace kovira {

using namespace kept;

namespace {

// Runs `again` (the caller itself) in a transaction of its own where the
// desk has none open, so that what it notes is brought in at that commit;
// says whether it did.
template <typename Again>
bool inItsOwnTransaction(Database& db, Again&& again)
{
    if (db.transactionDepth() > 0)
        return false;
    Transaction t(db);
    again();
    t.commit();
    return true;
}

const QString kStateKey = QStringLiteral("HeadDayTotal");

// A month of more accounts noted than this is summed again whole.
constexpr qsizetype kAccountsOfMonthAtMost = 500;

// What one nested level brought up to date: a rollback of that level sums
// them again.
struct BroughtIn {
    int level = 0;
    QSet<qint64> days;
    QSet<qint64> accountDays;
    AccountPeriods accountMonths;
    bool removal = false;
};

// What a transaction has written: the days and accounts' months to sum
// again and the rows added, brought into the totals before it commits.
struct PendingDays {
    // The days whose heads' totals, lines, greatest numbers and kinds' days
    // are summed again (Julian day numbers; kUndatedDay for undated rows).
    QSet<qint64> days;
    // The days whose every account's months are summed again: days noted
    // without their rows (noteLedgerDays), whose rows may have moved from
    // one account to another. A writer that notes its rows
    // (noteLedgerRows) notes their accounts' months instead.
    QSet<qint64> accountDays;
    bool whole = false;
    // The last day of the dated rows removed, every one up to it
    // (noteLedgerRowsRemovedUpTo); 0 for none.
    qint64 removedUpTo = 0;
    // By day, then head case-folded (so that every desk takes the rows in one
    // order), then head as spelt (the engine decides which spellings are one
    // head).
    std::map<HeadDayKey, HeadAdded> added;
    // The lines' totals: by day, head case-folded, particulars, then head as
    // spelt, so that two spellings of one head and line follow each other.
    std::map<HeadLineKey, HeadAdded> lines;
    // The greatest numbers: by day and writer case-folded.
    std::map<NumberKey, NumberAdded> numbers;
    // The days brought up to date inside a nested level, by the level: a
    // rollback of that level undoes what was written into their totals.
    std::vector<BroughtIn> broughtInLevels;
    // The accounts' totals: what the rows added moved, by month (Julian day
    // of its first day), kind, account and type, all case-folded; and by day
    // and kind.
    std::map<AccountTypeKey, AccountAdded> accountsAdded;
    std::map<KindDayKey, AccountAdded> kindsAdded;
    // The accounts' months to sum again: those of rows changed or removed,
    // as their writers noted them, by month, kind and account case-folded.
    AccountPeriods accountMonths;
    bool empty() const
    {
        return !whole && removedUpTo == 0 && days.isEmpty() && accountDays.isEmpty() && added.empty() && lines.empty() && numbers.empty()
               && accountsAdded.empty() && kindsAdded.empty() && accountMonths.empty();
    }
};

// The rows of the days given, as a condition and its values.
std::pair<QString, QVariantList> rowsOfDays(const QList<qint64>& days)
{
    QStringList marks;
    QVariantList params;
    bool undated = false;
    for (qint64 d : days) {
        if (d == kUndatedDay.toJulianDay()) {
            undated = true;
            continue;
        }
        marks << QStringLiteral("?");
        params << QDate::fromJulianDay(d);
    }
    QStringList conds;
    if (!marks.isEmpty())
        conds << QStringLiteral("TranDate IN (%1)").arg(marks.join(QStringLiteral(", ")));
    if (undated)
        conds << QStringLiteral("TranDate IS NULL");
    return {conds.join(QStringLiteral(" OR ")), params};
}

// Sums again the TranMast rows a condition selects into the days it covers;
// `dayCond` selects the same days of the kept tables.
void resum(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
           const QVariantList& dayParams)
{
    resumHeadDays(db, tranCond, tranParams, dayCond, dayParams);
    resumNumbers(db, tranCond, tranParams, dayCond, dayParams);
    resumKindDays(db, tranCond, tranParams, dayCond, dayParams);
}

// The dated rows of a run of days, and the undated rows.
void resumRun(Database& db, qint64 first, qint64 last)
{
    const qint64 undated = kUndatedDay.toJulianDay();
    if (first == undated) {
        resum(db, QStringLiteral("TranDate IS NULL"), {}, QStringLiteral("TranDate = ?"), {kUndatedDay});
        return;
    }
    const QDate from = QDate::fromJulianDay(first);
    const QDate to = QDate::fromJulianDay(last);
    if (first == last)
        resum(db, QStringLiteral("TranDate = ?"), {from}, QStringLiteral("TranDate = ?"), {from});
    else
        resum(db, QStringLiteral("TranDate BETWEEN ? AND ?"), {from, to}, QStringLiteral("TranDate BETWEEN ? AND ?"),
              {from, to});
}

void rebuildLocked(Database& db)
{
    rebuildHeadTotalsLocked(db);
    resumNumbers(db, {}, {}, {}, {});
    rebuildAccountTotalsLocked(db);
}

PendingDays* pending(Database& db, bool create)
{
    if (db.transactionDepth() == 0)
        return nullptr;
    std::any& slot = db.transactionState(kStateKey);
    if (!slot.has_value()) {
        if (!create)
            return nullptr;
        slot = PendingDays{};
        db.beforeCommit([&db] { bringHeadDayTotalsUpToDate(db); });
        // Rows added inside a level that rolled back are gone: their days are
        // summed again from what the ledger holds.
        db.onSavepointRollback([&db] {
            if (PendingDays* p = pending(db, false)) {
                // Rows removed up to a day may be back: every table is
                // summed again.
                if (p->removedUpTo != 0)
                    p->whole = true;
                for (const auto& [key, a] : p->added)
                    p->days.insert(std::get<0>(key));
                for (const auto& [key, l] : p->lines)
                    p->days.insert(std::get<0>(key));
                for (const auto& [key, n] : p->numbers)
                    p->days.insert(key.first);
                for (const auto& [key, k] : p->kindsAdded)
                    p->days.insert(key.first);
                for (const auto& [key, a] : p->accountsAdded) {
                    const AccountPeriodKey month{std::get<0>(key), std::get<1>(key), std::get<2>(key)};
                    p->accountMonths.try_emplace(month, AccountAdded{a.kind, a.acNo, {}, 0, 0});
                }
                const int level = db.transactionDepth();
                for (auto it = p->broughtInLevels.begin(); it != p->broughtInLevels.end();) {
                    if (it->level > level) {
                        p->whole = p->whole || it->removal;
                        p->days.unite(it->days);
                        p->accountDays.unite(it->accountDays);
                        p->accountMonths.insert(it->accountMonths.begin(), it->accountMonths.end());
                        it = p->broughtInLevels.erase(it);
                    } else {
                        ++it;
                    }
                }
                p->added.clear();
                p->lines.clear();
                p->numbers.clear();
                p->accountsAdded.clear();
                p->kindsAdded.clear();
            }
        });
    }
    return std::any_cast<PendingDays>(&slot);
}

// The lock a desk that only adds takes on PostgreSQL: the totals' lock
// shared, taken by the first statement that adds (its lead-in: a round trip
// less for a posting), or by a statement of its own where nothing is added.
LeadIn sharedLocks(Database& db, bool adds)
{
    LeadIn s{sharedSocietyLockLeadIn(db, kLockName), {QString(kLockName)}};
    if (adds)
        return s;
    db.exec(s.sql, s.params);
    return {};
}

// The kept rows of the days up to a day, every dated row of which is gone:
// no row of TranMast is read. The months and years up to the day's go, its
// own month and year too where the day ends them.
void removeKeptUpTo(Database& db, const QDate& last, bool monthEnd, bool yearEnd)
{
    removeHeadYearsUpTo(db, last);
    for (const char* table : {"HeadDayTotal", "HeadLineTotal", "VoucherNoDay", "KindDayTotal"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE TranDate <= ?").arg(QLatin1String(table)), {last});
    const QDate month(last.year(), last.month(), 1);
    db.exec(QStringLiteral("DELETE FROM AccountMonthTotal WHERE Month %1 ?").arg(monthEnd ? "<=" : "<"), {month});
    db.exec(QStringLiteral("DELETE FROM AccountYearTotal WHERE Year %1 ?").arg(yearEnd ? "<=" : "<"),
            {QDate::fromJulianDay(yearNumber(month.toJulianDay()))});
}

void sumAgain(Database& db, PendingDays& p)
{
    if (p.whole) {
        lockWhole(db);
        rebuildLocked(db);
        return;
    }
    // Rows removed up to a day: the kept rows of those days, months and
    // years go (below); a month or year the day ends in the middle of is
    // summed again whole.
    const QDate removedTo = p.removedUpTo != 0 ? QDate::fromJulianDay(p.removedUpTo) : QDate();
    const bool removedToMonthEnd = removedTo.isValid() && removedTo.addDays(1).day() == 1;
    const bool removedToYearEnd = removedToMonthEnd && removedTo.month() == 3;
    // A day summed again takes in the rows added to it.
    for (auto it = p.added.begin(); it != p.added.end();)
        it = p.days.contains(std::get<0>(it->first)) ? p.added.erase(it) : std::next(it);
    for (auto it = p.lines.begin(); it != p.lines.end();)
        it = p.days.contains(std::get<0>(it->first)) ? p.lines.erase(it) : std::next(it);
    for (auto it = p.numbers.begin(); it != p.numbers.end();)
        it = p.days.contains(it->first.first) ? p.numbers.erase(it) : std::next(it);
    for (auto it = p.kindsAdded.begin(); it != p.kindsAdded.end();)
        it = p.days.contains(it->first.first) ? p.kindsAdded.erase(it) : std::next(it);
    QList<qint64> days(p.days.begin(), p.days.end());
    std::sort(days.begin(), days.end());
    QList<qint64> accountDays(p.accountDays.begin(), p.accountDays.end());
    std::sort(accountDays.begin(), accountDays.end());
    // The accounts' months to sum again: those noted, and those of every
    // account with rows on a day noted without its rows, as the rows stand
    // now; many such days have their months summed again whole. The rows
    // added to them are taken in by the sums.
    QList<qint64> wholeMonths;
    if (removedTo.isValid() && !removedToMonthEnd)
        wholeMonths << monthNumber(removedTo);
    if (accountDays.size() > kLockDaysAtMost) {
        for (qint64 d : accountDays) {
            const qint64 m = d == kUndatedDay.toJulianDay() ? d : monthNumber(QDate::fromJulianDay(d));
            if (!std::binary_search(wholeMonths.begin(), wholeMonths.end(), m))
                wholeMonths.insert(std::lower_bound(wholeMonths.begin(), wholeMonths.end(), m), m);
        }
        for (auto it = p.accountMonths.begin(); it != p.accountMonths.end();)
            it = std::binary_search(wholeMonths.begin(), wholeMonths.end(), std::get<0>(it->first))
                     ? p.accountMonths.erase(it)
                     : std::next(it);
    } else if (!accountDays.isEmpty()) {
        const auto [where, params] = rowsOfDays(accountDays);
        noteAccountsOfRows(db, p.accountMonths, where, params);
    }
    // A month many of whose accounts are noted (a statement that changed a
    // year's rows) is summed again whole: one pass over its rows rather than
    // a statement for every few accounts.
    {
        std::map<qint64, qsizetype> noted;
        for (const auto& [k, a] : p.accountMonths)
            ++noted[std::get<0>(k)];
        bool more = false;
        for (const auto& [month, accounts] : noted)
            if (accounts > kAccountsOfMonthAtMost && !std::binary_search(wholeMonths.begin(), wholeMonths.end(), month)) {
                wholeMonths.insert(std::lower_bound(wholeMonths.begin(), wholeMonths.end(), month), month);
                more = true;
            }
        if (more)
            for (auto it = p.accountMonths.begin(); it != p.accountMonths.end();)
                it = std::binary_search(wholeMonths.begin(), wholeMonths.end(), std::get<0>(it->first))
                         ? p.accountMonths.erase(it)
                         : std::next(it);
    }
    for (auto it = p.accountsAdded.begin(); it != p.accountsAdded.end();) {
        const qint64 month = std::get<0>(it->first);
        const bool summed = std::binary_search(wholeMonths.begin(), wholeMonths.end(), month)
                            || p.accountMonths.contains({month, std::get<1>(it->first), std::get<2>(it->first)});
        it = summed ? p.accountsAdded.erase(it) : std::next(it);
    }
    // On PostgreSQL a transaction that sums days or accounts' months again
    // holds the whole table's lock, taken before it reads the ledger, so that
    // its sums see every row committed before it (an account's month spans
    // days that other desks add to). One that only added rows holds the
    // table's lock shared (sharedLocks). The statements that add read nothing, and an addition finds a day's row as
    // the desk before it left it, even one committed while it waited for the
    // lock.
    LeadIn leadIn;
    if (db.engine() == Engine::PostgreSQL) {
        if (!days.isEmpty() || !p.accountMonths.empty() || !wholeMonths.isEmpty() || removedTo.isValid()) {
            lockWhole(db);
        } else {
            const bool adds = !p.added.empty() || !p.lines.empty() || !p.numbers.empty() || !p.accountsAdded.empty()
                              || !p.kindsAdded.empty();
            leadIn = sharedLocks(db, adds);
        }
    }
    // Runs of consecutive days.
    QList<QPair<qint64, qint64>> runs;
    for (qint64 d : days) {
        if (!runs.isEmpty() && runs.last().second + 1 == d && d != kUndatedDay.toJulianDay())
            runs.last().second = d;
        else
            runs.append({d, d});
    }
    if (removedTo.isValid())
        removeKeptUpTo(db, removedTo, removedToMonthEnd, removedToYearEnd);
    LineIndexAside aside(db, days.size());
    for (const auto& [first, last] : runs)
        resumRun(db, first, last);
    aside.buildAgain();
    resumWholeMonths(db, wholeMonths);
    resumAccountMonths(db, p.accountMonths);
    // The years of the months summed again follow them, once the months'
    // additions below are in; the rest of the additions go to the years too.
    QList<qint64> wholeYears;
    for (qint64 m : std::as_const(wholeMonths))
        if (wholeYears.isEmpty() || wholeYears.last() != yearNumber(m))
            wholeYears << yearNumber(m);
    if (removedTo.isValid() && !removedToYearEnd) {
        const qint64 y = yearNumber(monthNumber(removedTo));
        if (!std::binary_search(wholeYears.begin(), wholeYears.end(), y))
            wholeYears.insert(std::lower_bound(wholeYears.begin(), wholeYears.end(), y), y);
    }
    AccountPeriods accountYears;
    for (const auto& [k, a] : p.accountMonths)
        accountYears.try_emplace({yearNumber(std::get<0>(k)), std::get<1>(k), std::get<2>(k)}, a);
    std::map<AccountTypeKey, AccountAdded> yearsAdded;
    for (const auto& [k, a] : p.accountsAdded) {
        const qint64 year = yearNumber(std::get<0>(k));
        if (std::binary_search(wholeYears.begin(), wholeYears.end(), year)
            || accountYears.contains({year, std::get<1>(k), std::get<2>(k)}))
            continue;
        AccountAdded& y = yearsAdded[{year, std::get<1>(k), std::get<2>(k), std::get<3>(k)}];
        if (y.kind.isNull())
            y = AccountAdded{a.kind, a.acNo, a.type, 0, 0};
        y.credits += a.credits;
        y.debits += a.debits;
    }
    // What the rows added, table by table, in bounded statements sent ahead
    // (AdditionWriter; on PostgreSQL several tables' in one statement): on
    // PostgreSQL they travel with the COMMIT in one round trip (a failure
    // still leaves the transaction to commit nothing).
    Additions additions(db, std::move(leadIn));
    addToHeadDays(db, additions, p.added);
    addToHeadYears(db, additions, p.added);
    addToHeadLines(db, additions, p.lines);
    addToNumbers(db, additions, p.numbers);
    addToAccountMonths(db, additions, p.accountsAdded);
    // The years summed again read the months with their additions in.
    if (!wholeYears.isEmpty() || !accountYears.empty())
        additions.send();
    resumWholeYears(db, wholeYears);
    resumAccountYears(db, accountYears);
    addToAccountYears(db, additions, yearsAdded);
    addToKindDays(db, additions, p.kindsAdded);
    additions.finish();
}

} // namespace

namespace kept {

qint64 dayNumber(const QDate& d)
{
    return d.isValid() ? d.toJulianDay() : kUndatedDay.toJulianDay();
}

void lockWhole(Database& db)
{
    if (db.engine() == Engine::PostgreSQL)
        holdSocietyLock(db, kLockName);
}

bool foldsBeyondAtoZ(Database& db)
{
    const QString letter(QChar(0x00C4));
    return db.engine() == Engine::PostgreSQL
           && db.scalar(QStringLiteral("SELECT lower(CAST(? AS TEXT))"), {letter}).toString() != letter;
}

std::function<QString(QStringView)> foldedAsTheDatabase(Database& db)
{
    if (foldsBeyondAtoZ(db))
        return [](QStringView name) { return name.toString().toCaseFolded(); };
    return [](QStringView name) { return engineFoldedName(name); };
}

QString foldedPg(const QString& column)
{
    return QStringLiteral("(lower(%1::text)) COLLATE \"C\"").arg(column);
}

void tableWithFoldedKey(SchemaBuilder& b, const TableDef& def, const QString& foldIndex, const QString& foldKey)
{
    Database& db = b.db();
    if (b.engine() == Engine::PostgreSQL) {
        for (const Index& ix : def.indexes) {
            if (ix.unique || !b.catalog().hasIndex(ix.name))
                continue;
            if (db.scalar(QStringLiteral("SELECT i.indisunique FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                         "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                         "WHERE c.relname = lower(?) AND n.nspname = ")
                              + Database::ownSchemaSql(),
                          {ix.name, db.ownSchemaValue()})
                    .toBool())
                b.dropIndex(ix.name);
        }
    }
    b.table(def);
    if (b.engine() == Engine::PostgreSQL && !b.catalog().hasIndex(foldIndex))
        db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(foldIndex, def.name, foldKey));
}

void rebuildKeptTable(Database& db, const std::function<void(Database&)>& sum)
{
    Transaction t(db);
    lockWhole(db);
    bringHeadDayTotalsUpToDate(db);
    sum(db);
    t.commit();
}

} // namespace kept

void ensureHeadDayTotalTable(SchemaBuilder& b)
{
    ensureVoucherNoDayTable(b);
    ensureAccountTotalTables(b);
    ensureHeadTotalTables(b);
}

void noteLedgerDays(Database& db, const QList<QDate>& days)
{
    if (days.isEmpty())
        return;
    if (inItsOwnTransaction(db, [&] { noteLedgerDays(db, days); }))
        return;
    PendingDays* p = pending(db, true);
    QList<qint64> noted;
    for (const QDate& d : days) {
        noted << dayNumber(d);
        p->days.insert(noted.last());
        p->accountDays.insert(noted.last());
    }
    // The accounts that have rows on the days now: a row removed or moved
    // after this leaves its account's month to be summed again. Many days
    // have their months summed again whole.
    if (p->accountDays.size() <= kLockDaysAtMost) {
        const auto [where, params] = rowsOfDays(noted);
        noteAccountsOfRows(db, p->accountMonths, where, params);
    }
}

namespace {

// Whether a text column's value has a character beyond ASCII (its bytes in
// UTF-8 outnumber its characters).
QString beyondAsciiSql(const Database& db, const QString& column)
{
    return db.engine() == Engine::PostgreSQL
               ? QStringLiteral("octet_length(%1::text) <> char_length(%1::text)").arg(column)
               : QStringLiteral("length(CAST(%1 AS BLOB)) <> length(%1)").arg(column);
}

} // namespace

QStringList keepNamesApartAsTheDatabase(SchemaBuilder& b, bool hadTotals, bool summedWhole)
{
    if (!b.derivationChanged(QStringLiteral("KeptNames"),
                             QStringLiteral("kinds, accounts, heads, types and writers folded by A to Z alone"))
        || !hadTotals)
        return {};
    Database& db = b.db();
    const QStringList columns{QStringLiteral("M_Type"), QStringLiteral("AcNo"),     QStringLiteral("Cr_Ac"),
                              QStringLiteral("Dr_Ac"),  QStringLiteral("TranType"), QStringLiteral("RptMod")};
    QStringList beyond;
    for (const QString& c : columns)
        beyond << beyondAsciiSql(db, c);
    if (!summedWhole) {
        QList<QDate> days;
        QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT TranDate FROM TranMast WHERE ")
                               + beyond.join(QStringLiteral(" OR ")));
        while (q.next())
            days << toDate(q.value(0));
        noteLedgerDays(db, days);
    }
    // The spellings the earlier folding took for one, by that folding, and
    // within each the names the database tells apart.
    QMap<QString, QMap<QString, QString>> spellings;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QSqlQuery q = db.query(
            QStringLiteral("SELECT DISTINCT CAST(%1 AS TEXT) FROM TranMast WHERE %2").arg(columns[i], beyond[i]));
        while (q.next()) {
            const QString name = q.value(0).toString().trimmed();
            spellings[name.toCaseFolded()].insert(engineFoldedName(name), name);
        }
    }
    QStringList apart;
    for (const QMap<QString, QString>& names : std::as_const(spellings))
        if (names.size() > 1)
            apart << QStringList(names.values()).join(QStringLiteral(" / "));
    if (apart.isEmpty())
        return {};
    const QString listed = apart.join(QStringLiteral("; "));
    if (foldsBeyondAtoZ(db)) {
        const QString ctype =
            db.scalar(QStringLiteral("SELECT datctype FROM pg_database WHERE datname = current_database()")).toString();
        return {QStringLiteral("The database %1 takes names that differ only in the case of letters other than A "
                               "to Z for one name (its LC_CTYPE is %2), where the embedded database keeps them "
                               "apart: %3. To keep them apart on this server too, make the society's database again "
                               "with LC_CTYPE \"C\", as the README says.")
                    .arg(db.settings().database, ctype, listed)};
    }
    return {QStringLiteral("Names that differ only in the case of letters other than A to Z are told apart, as the "
                           "database tells them apart: %1. The program's kept figures took them for one name before; "
                           "their days have been summed again from the ledger.")
                .arg(listed)};
}

void noteLedgerRowsRemovedUpTo(Database& db, const QDate& day)
{
    if (!day.isValid())
        return;
    if (inItsOwnTransaction(db, [&] { noteLedgerRowsRemovedUpTo(db, day); }))
        return;
    PendingDays* p = pending(db, true);
    const qint64 last = day.toJulianDay();
    p->removedUpTo = std::max(p->removedUpTo, last);
    // What was noted of those days goes with their rows; the month the day
    // ends in the middle of is summed again whole at commit.
    for (auto it = p->days.begin(); it != p->days.end();)
        it = *it <= last ? p->days.erase(it) : std::next(it);
    for (auto it = p->accountDays.begin(); it != p->accountDays.end();)
        it = *it <= last ? p->accountDays.erase(it) : std::next(it);
    std::erase_if(p->added, [&](const auto& e) { return std::get<0>(e.first) <= last; });
    std::erase_if(p->lines, [&](const auto& e) { return std::get<0>(e.first) <= last; });
    std::erase_if(p->numbers, [&](const auto& e) { return e.first.first <= last; });
    std::erase_if(p->kindsAdded, [&](const auto& e) { return e.first.first <= last; });
    std::erase_if(p->accountsAdded, [&](const auto& e) { return std::get<0>(e.first) <= last; });
    std::erase_if(p->accountMonths, [&](const auto& e) { return std::get<0>(e.first) <= last; });
}

void noteLedgerRowAdded(Database& db, const QDate& day, const QVariant& mType, const QVariant& acNo,
                        const QVariant& crAc, const QVariant& drAc, const QVariant& tranType, double crAmt,
                        double drAmt, const QVariant& narration, const QVariant& rptMod, const QVariant& recNo)
{
    const bool opening = !tranType.isNull() && tranType.toString() == QLatin1String("**");
    const bool numbered = !rptMod.isNull() && !recNo.isNull();
    const bool ofAccount = !mType.isNull() && !acNo.isNull();
    if (opening && !numbered && !ofAccount)
        return;
    if (inItsOwnTransaction(db, [&] {
            noteLedgerRowAdded(db, day, mType, acNo, crAc, drAc, tranType, crAmt, drAmt, narration, rptMod, recNo);
        }))
        return;
    PendingDays* p = pending(db, true);
    if (ofAccount) {
        // Every row of an account counts, its opening row too.
        const QString kind = mType.toString(), account = acNo.toString();
        const QString type = tranType.isNull() ? QStringLiteral("") : tranType.toString();
        AccountAdded& a = p->accountsAdded[{monthNumber(day), engineFoldedName(kind), engineFoldedName(account),
                                            engineFoldedName(type)}];
        if (a.kind.isNull())
            a = AccountAdded{kind, account, type, 0, 0};
        a.credits += crAmt;
        a.debits += drAmt;
        AccountAdded& k = p->kindsAdded[{dayNumber(day), engineFoldedName(kind)}];
        if (k.kind.isNull())
            k.kind = kind;
        k.credits += crAmt;
        k.debits += drAmt;
    }
    if (opening && !numbered)
        return;
    if (numbered) {
        const QString writer = rptMod.toString();
        const auto key = std::pair{dayNumber(day), engineFoldedName(writer)};
        const double n = recNo.toDouble();
        auto it = p->numbers.find(key);
        if (it == p->numbers.end())
            p->numbers.emplace(key, std::pair{writer, n});
        else
            it->second.second = std::max(it->second.second, n);
    }
    if (opening)
        return;
    auto addTo = [&](const QVariant& head, const QVariant& other, double credits, double debits) {
        if (head.isNull())
            return;
        const QString name = head.toString();
        const QString folded = engineFoldedName(name);
        HeadAdded& a = p->added[{dayNumber(day), folded, name}];
        a.head = name;
        a.credits += credits;
        a.debits += debits;
        // The line: the other head as spelt, or the narration when there is none.
        const QString particulars = !other.isNull() && !other.toString().isEmpty() ? other.toString()
                                    : narration.isNull()                          ? QStringLiteral("")
                                                                                  : narration.toString();
        HeadAdded& l = p->lines[{dayNumber(day), folded, particulars, name}];
        l.head = name;
        l.particulars = particulars;
        l.credits += credits;
        l.debits += debits;
    };
    const double crOver = amountOver(crAmt, drAmt);
    const double drOver = amountOver(drAmt, crAmt);
    addTo(crAc, drAc, crOver, drOver);
    addTo(drAc, crAc, drOver, crOver);
}

namespace {

// Notes the day and the account's month of one row.
void noteRowOf(PendingDays& p, const QDate& day, const QVariant& kind, const QVariant& acNo)
{
    p.days.insert(dayNumber(day));
    if (kind.isNull() || acNo.isNull())
        return;
    const QString k = kind.toString(), a = acNo.toString();
    p.accountMonths.try_emplace({monthNumber(day), engineFoldedName(k), engineFoldedName(a)},
                                AccountAdded{k, a, {}, 0, 0});
}

// Notes the days and accounts' months of the rows a query gives (TranDate,
// M_Type, AcNo).
void noteRowsOf(Database& db, QSqlQuery q)
{
    PendingDays* p = pending(db, true);
    while (q.next())
        noteRowOf(*p, toDate(q.value(0)), q.value(1), q.value(2));
}

} // namespace

void noteLedgerRows(Database& db, const QString& where, const QVariantList& params)
{
    if (inItsOwnTransaction(db, [&] { noteLedgerRows(db, where, params); }))
        return;
    noteRowsOf(db, db.query(QStringLiteral("SELECT DISTINCT TranDate, M_Type, AcNo FROM TranMast WHERE ") + where, params));
}

void noteLedgerAccountRows(Database& db, const QString& where, const QVariantList& params)
{
    if (inItsOwnTransaction(db, [&] { noteLedgerAccountRows(db, where, params); }))
        return;
    noteAccountsOfRows(db, pending(db, true)->accountMonths, where, params);
}

void noteLedgerHeadRenamed(Database& db, const QString& oldName, const QString& newName)
{
    if (inItsOwnTransaction(db, [&] { noteLedgerHeadRenamed(db, oldName, newName); }))
        return;
    // What the transaction noted before goes in under the names its rows had;
    // the rename holds the totals alone while it moves them.
    bringHeadDayTotalsUpToDate(db);
    lockWhole(db);
    renameHeadInTotals(db, oldName, newName);
    // A row that names one head keeps its narration as its line: one whose
    // narration is the old name moved with the head's lines above, and its
    // day is summed again (read through the heads' indexes).
    const bool pg = db.engine() == Engine::PostgreSQL;
    const QString narrated =
        pg ? QStringLiteral("lower(Narration::text) = lower(CAST(? AS TEXT))") : QStringLiteral("Narration = ? COLLATE NOCASE");
    const QString oneHead = QStringLiteral("SELECT TranDate FROM TranMast WHERE (%1 IS NULL OR %1 = '') AND %2 IS NOT NULL "
                                           "AND (TranType IS NULL OR TranType <> '**') AND %3");
    QSqlQuery q = db.query(oneHead.arg(QStringLiteral("Dr_Ac"), QStringLiteral("Cr_Ac"), narrated) + QStringLiteral(" UNION ")
                               + oneHead.arg(QStringLiteral("Cr_Ac"), QStringLiteral("Dr_Ac"), narrated),
                           {oldName, oldName});
    PendingDays* p = pending(db, true);
    while (q.next())
        p->days.insert(dayNumber(toDate(q.value(0))));
}

void noteWholeLedger(Database& db)
{
    if (inItsOwnTransaction(db, [&] { noteWholeLedger(db); }))
        return;
    pending(db, true)->whole = true;
}

namespace {

// What the watch reads of each TranMast row: the day, kind and account it
// is noted by, then what else the kept tables read of it. A row changed in
// none of these (each compared byte by byte: a head's spelling names a line)
// is not noted; its narration counts where it names the line of a head, on
// a row that names one head.
const QStringList kWatchedColumns{QStringLiteral("TranDate"), QStringLiteral("M_Type"), QStringLiteral("AcNo"),
                                  QStringLiteral("Cr_Ac"),    QStringLiteral("Dr_Ac"),  QStringLiteral("TranType"),
                                  QStringLiteral("Cr_Amt"),   QStringLiteral("Dr_Amt"), QStringLiteral("RptMod"),
                                  QStringLiteral("Rec_No"),   QStringLiteral("Narration")};
constexpr int kNotedBy = 3;      // TranDate, M_Type, AcNo
constexpr int kCrAc = 3, kDrAc = 4, kNarration = 10;
const QStringList kKeptTables{QStringLiteral("HeadDayTotal"),      QStringLiteral("HeadLineTotal"),
                              QStringLiteral("HeadYearTotal"),     QStringLiteral("VoucherNoDay"),
                              QStringLiteral("AccountMonthTotal"), QStringLiteral("AccountYearTotal"),
                              QStringLiteral("KindDayTotal")};

// PostgreSQL: the rows the transaction has written into TranMast and into
// the kept tables so far.
std::pair<qint64, qint64> rowsWrittenHere(Database& db)
{
    QStringList names;
    for (const QString& t : kKeptTables)
        names << QStringLiteral("'%1'").arg(t.toLower());
    QSqlQuery q = db.query(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN lower(relname) = 'tranmast' THEN n_tup_ins + "
                                          "n_tup_upd + n_tup_del END), 0), COALESCE(SUM(CASE WHEN lower(relname) IN (%1) "
                                          "THEN n_tup_ins + n_tup_upd + n_tup_del END), 0) FROM pg_stat_xact_user_tables")
                               .arg(names.join(QStringLiteral(", "))));
    q.next();
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

// PostgreSQL: statement-level triggers of the transaction's own on TranMast
// (made and dropped inside it, so no other desk ever sees them) put the day,
// kind and account of each row a statement wrote, as it was and as it is,
// into a temporary table, from the rows the server hands a trigger (its
// transition tables); a row changed in nothing the kept tables read is left
// out, as on SQLite. A removal of every row at once is marked. Where the
// triggers cannot be made (a login without the right to), a mark says so.
const QString kPgWatched = QStringLiteral("pg_temp.kovira_ledger_watched");
const QStringList kPgTriggers{QStringLiteral("kovira_watch_ledger_ins"), QStringLiteral("kovira_watch_ledger_upd"),
                              QStringLiteral("kovira_watch_ledger_del"), QStringLiteral("kovira_watch_ledger_trunc")};

QString pgWatchStart()
{
    QStringList changed;
    for (qsizetype c = 0; c < kWatchedColumns.size(); ++c) {
        if (c == kNarration)
            continue;
        const QString name = kWatchedColumns[c];
        const bool text = c != 0 && c != 6 && c != 7 && c != 9;
        changed << (text ? QStringLiteral("o.%1::text IS DISTINCT FROM n.%1::text") : QStringLiteral("o.%1 IS DISTINCT FROM n.%1"))
                       .arg(name);
    }
    changed << QStringLiteral("(o.Narration::text IS DISTINCT FROM n.Narration::text AND (COALESCE(n.Cr_Ac, '') = '' "
                              "OR COALESCE(n.Dr_Ac, '') = ''))");
    const QString into = QStringLiteral("INSERT INTO %1 (TranDate, M_Type, AcNo) ").arg(kPgWatched);
    const QString body =
        QStringLiteral("BEGIN "
                       "IF TG_OP = 'INSERT' THEN %1 SELECT DISTINCT n.TranDate, n.M_Type::text, n.AcNo::text FROM "
                       "kovira_new n; "
                       "ELSIF TG_OP = 'DELETE' THEN %1 SELECT DISTINCT o.TranDate, o.M_Type::text, o.AcNo::text FROM "
                       "kovira_old o; "
                       "ELSIF TG_OP = 'UPDATE' THEN %1 SELECT DISTINCT v.TranDate, v.M_Type, v.AcNo FROM kovira_old o "
                       "FULL JOIN kovira_new n ON n.Rno = o.Rno CROSS JOIN LATERAL (VALUES (o.Rno, o.TranDate, "
                       "o.M_Type::text, o.AcNo::text), (n.Rno, n.TranDate, n.M_Type::text, n.AcNo::text)) v (Rno, "
                       "TranDate, M_Type, AcNo) WHERE v.Rno IS NOT NULL AND (o.Rno IS NULL OR n.Rno IS NULL OR %2); "
                       "ELSE INSERT INTO %3 (Whole) VALUES (TRUE); "
                       "END IF; RETURN NULL; END")
            .arg(into, changed.join(QStringLiteral(" OR ")), kPgWatched);
    const QString trigger = QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON TranMast %3 FOR EACH STATEMENT EXECUTE "
                                           "FUNCTION pg_temp.kovira_watch_ledger(); ");
    return QStringLiteral(
               "DO $kovira_watch$ BEGIN "
               "CREATE TEMP TABLE IF NOT EXISTS kovira_ledger_watched (TranDate DATE, M_Type TEXT, AcNo TEXT, "
               "Whole BOOLEAN); "
               "DELETE FROM %1; "
               "BEGIN "
               "CREATE OR REPLACE FUNCTION pg_temp.kovira_watch_ledger() RETURNS trigger LANGUAGE plpgsql AS "
               "$kovira_body$ %2 $kovira_body$; ")
               .arg(kPgWatched, body)
           + trigger.arg(kPgTriggers[0], QStringLiteral("INSERT"), QStringLiteral("REFERENCING NEW TABLE AS kovira_new"))
           + trigger.arg(kPgTriggers[1], QStringLiteral("UPDATE"),
                         QStringLiteral("REFERENCING OLD TABLE AS kovira_old NEW TABLE AS kovira_new"))
           + trigger.arg(kPgTriggers[2], QStringLiteral("DELETE"), QStringLiteral("REFERENCING OLD TABLE AS kovira_old"))
           + trigger.arg(kPgTriggers[3], QStringLiteral("TRUNCATE"), QString())
           + QStringLiteral("EXCEPTION WHEN OTHERS THEN INSERT INTO %1 (Whole) VALUES (FALSE); "
                            "END; END $kovira_watch$")
                 .arg(kPgWatched);
}

QString pgWatchStop()
{
    QStringList drops;
    for (const QString& t : kPgTriggers)
        drops << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON TranMast").arg(t);
    return QStringLiteral("DO $kovira_watch$ BEGIN %1; END $kovira_watch$").arg(drops.join(QStringLiteral("; ")));
}

} // namespace

// SQLite: what the connection's statements wrote, as the engine hands each
// row over (SqliteRowWatch).
struct LedgerStatementWatch::Seen {
    // The day, kind and account of each row noted, once each.
    QSet<QString> rows;
    QList<std::array<QVariant, kNotedBy>> noted;
    // A kept table written, or a row that could not be kept: every table
    // is summed again.
    bool whole = false;
    std::unique_ptr<SqliteRowWatch> watch;
    // The narrations of the rows that name one head, by row, before the
    // statement (one that sets no other column the kept tables read).
    std::optional<QHash<qint64, QVariant>> narrations;

    void note(const SqliteRowWatch::Row& row) noexcept
    {
        try {
            std::array<QVariant, kNotedBy> values;
            QString key;
            for (int c = 0; c < kNotedBy; ++c) {
                values[c] = row.text(c);
                key += values[c].isNull() ? QStringLiteral("\x01") : values[c].toString();
                key += QChar(0x1f);
            }
            if (!rows.contains(key)) {
                rows.insert(key);
                noted << values;
            }
        } catch (...) {
            whole = true;  // every table summed again
        }
    }
    void written(int table, const SqliteRowWatch::Row& was, const SqliteRowWatch::Row& is) noexcept
    {
        if (table > 0) {
            whole = true;
            return;
        }
        if (was.none() || is.none()) {
            note(was.none() ? is : was);
            return;
        }
        bool changed = false;
        for (int c = 0; c < kWatchedColumns.size() && !changed; ++c)
            if (c != kNarration)
                changed = !was.same(is, c);
        if (!changed)
            changed = !was.same(is, kNarration) && (is.empty(kCrAc) || is.empty(kDrAc));
        if (!changed)
            return;
        note(was);
        bool moved = false;
        for (int c = 0; c < kNotedBy && !moved; ++c)
            moved = !was.same(is, c);
        if (moved)
            note(is);
    }
};

// SQLite: a statement that sets no column the kept tables read but the
// narration (which names the line of a row that names one head; an opening
// row names none) changes the kept tables only through such rows: their
// narrations are read before it runs, through the heads' indexes, and after.
QSqlQuery oneHeadRows(Database& db)
{
    return db.query(QStringLiteral("SELECT Rno, TranDate, M_Type, AcNo, Narration FROM TranMast WHERE (Cr_Ac IS NULL OR "
                                   "Cr_Ac = '' OR Dr_Ac IS NULL OR Dr_Ac = '') AND (TranType IS NULL OR TranType <> '**')"));
}

LedgerStatementWatch::LedgerStatementWatch(Database& db, const QString& sql) : m_db(db)
{
    if (db.transactionDepth() == 0)
        throw DbError(QStringLiteral("A statement's ledger rows are watched only inside a transaction."), QString());
    if (db.engine() == Engine::PostgreSQL) {
        m_writtenBefore = rowsWrittenHere(db);
        db.exec(pgWatchStart());
        m_watching = true;
        return;
    }
    m_seen = std::make_unique<Seen>();
    // What the statement writes, as SQLite compiles it: a kept table has
    // every table summed again; rows added, removed or changed in what the
    // kept tables read are watched as the engine writes them; a statement
    // that writes no ledger row costs nothing more.
    const SqliteRowWatch::Writes writes = SqliteRowWatch::writesOf(db, sql);
    for (const QString& t : kKeptTables)
        if (writes.writes(t))
            m_seen->whole = true;
    const QString ledger = QStringLiteral("TranMast");
    if (m_seen->whole || !writes.writes(ledger))
        return;
    bool moves = !writes.known || writes.insertsInto.contains(engineFoldedName(ledger))
                 || writes.removesFrom.contains(engineFoldedName(ledger));
    bool narration = false;
    for (const QString& column : writes.sets.value(engineFoldedName(ledger))) {
        qsizetype at = -1;
        for (qsizetype c = 0; c < kWatchedColumns.size() && at < 0; ++c)
            if (engineFoldedName(kWatchedColumns[c]) == column)
                at = c;
        if (at == kNarration)
            narration = true;
        else if (at >= 0)
            moves = true;
    }
    if (!moves) {
        if (narration) {
            m_seen->narrations.emplace();
            QSqlQuery q = oneHeadRows(db);
            while (q.next())
                m_seen->narrations->insert(q.value(0).toLongLong(), q.value(4));
        }
        return;
    }
    QList<QPair<QString, QStringList>> tables{{ledger, kWatchedColumns}};
    Seen* seen = m_seen.get();
    m_seen->watch = std::make_unique<SqliteRowWatch>(
        db, tables, [seen](int table, const SqliteRowWatch::Row& was, const SqliteRowWatch::Row& is) {
            seen->written(table, was, is);
        });
    m_watching = true;
}

LedgerStatementWatch::~LedgerStatementWatch()
{
    try {
        stop();
    } catch (const DbError&) {
        // The transaction fails and rolls back, and the triggers with it.
    }
}

void LedgerStatementWatch::stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    if (m_seen)
        m_seen->watch.reset();
    else
        m_db.exec(pgWatchStop());
}

void LedgerStatementWatch::note()
{
    if (m_db.engine() == Engine::PostgreSQL && m_watching) {
        // Dropping a trigger holds TranMast against every other desk, readers
        // too, until the transaction ends: the triggers go just before the
        // COMMIT, once the kept totals are summed (which writes no ledger
        // row for them to see).
        m_watching = false;
        pending(m_db, true);
        Database* db = &m_db;
        m_db.beforeCommit([db] { db->exec(pgWatchStop()); });
    }
    stop();
    if (m_db.engine() == Engine::PostgreSQL) {
        // A statement that wrote into a kept table, removed every row at
        // once, or was not watched has every table summed again.
        const auto [ledger, kept] = rowsWrittenHere(m_db);
        QSqlQuery q = m_db.query(QStringLiteral("SELECT DISTINCT TranDate, M_Type, AcNo, Whole FROM %1").arg(kPgWatched));
        bool whole = kept != m_writtenBefore.second;
        QList<std::array<QVariant, 4>> rows;
        while (q.next() && !whole) {
            whole = !q.value(3).isNull() && (q.value(3).toBool() || ledger != m_writtenBefore.first);
            if (q.value(3).isNull())
                rows.append({q.value(0), q.value(1), q.value(2), {}});
        }
        if (whole) {
            noteWholeLedger(m_db);
        } else if (!rows.isEmpty()) {
            PendingDays* p = pending(m_db, true);
            for (const auto& r : std::as_const(rows))
                noteRowOf(*p, toDate(r[0]), r[1], r[2]);
        }
        if (!rows.isEmpty())
            m_db.exec(QStringLiteral("DELETE FROM %1").arg(kPgWatched));
        return;
    }
    if (m_seen->narrations) {
        QSqlQuery q = oneHeadRows(m_db);
        while (q.next()) {
            const auto was = m_seen->narrations->constFind(q.value(0).toLongLong());
            const QVariant is = q.value(4);
            if (was == m_seen->narrations->constEnd() || was->isNull() != is.isNull()
                || was->toString() != is.toString())
                m_seen->noted.append({q.value(1), q.value(2), q.value(3)});
        }
    }
    if (m_seen->whole) {
        noteWholeLedger(m_db);
    } else if (!m_seen->noted.isEmpty()) {
        PendingDays* p = pending(m_db, true);
        for (const auto& [day, kind, acNo] : std::as_const(m_seen->noted))
            noteRowOf(*p, toDate(day), kind, acNo);
    }
    m_seen = std::make_unique<Seen>();
}

void bringHeadDayTotalsUpToDate(Database& db)
{
    PendingDays* p = pending(db, false);
    if (!p || p->empty())
        return;
    std::vector<BroughtIn> levels = std::move(p->broughtInLevels);
    if (db.transactionDepth() > 1 && !p->whole) {
        BroughtIn in;
        in.level = db.transactionDepth();
        in.days = p->days;
        in.accountDays = p->accountDays;
        in.removal = p->removedUpTo != 0;
        for (const auto& [key, a] : p->added)
            in.days.insert(std::get<0>(key));
        for (const auto& [key, n] : p->numbers)
            in.days.insert(key.first);
        for (const auto& [key, k] : p->kindsAdded)
            in.days.insert(key.first);
        in.accountMonths = p->accountMonths;
        for (const auto& [key, a] : p->accountsAdded)
            in.accountMonths.try_emplace({std::get<0>(key), std::get<1>(key), std::get<2>(key)},
                                         AccountAdded{a.kind, a.acNo, {}, 0, 0});
        levels.push_back(std::move(in));
    }
    sumAgain(db, *p);
    // Rows written after this are noted afresh.
    *p = PendingDays{};
    p->broughtInLevels = std::move(levels);
}

void rebuildHeadDayTotals(Database& db)
{
    Transaction t(db);
    lockWhole(db);
    rebuildLocked(db);
    if (PendingDays* p = pending(db, false))
        *p = PendingDays{};
    t.commit();
}

} // namespace kovira
