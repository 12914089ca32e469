#include "ledger/kept/LedgerNotes.h"

#include "ledger/HeadBalance.h"
#include "ledger/kept/KeptTotalsParts.h"
#include "platform/Errors.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <any>

namespace kovira {

using namespace kept;

namespace {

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

// The locks a desk that only adds takes on PostgreSQL: the totals' lock and
// its days' locks shared, in day order. A few days' locks are taken by the
// first statement that adds (its lead-in: a round trip less for a posting);
// many days' in statements of their own first, a bounded number each.
AdditionWriter::LeadIn sharedLocks(Database& db, const QList<qint64>& days, bool adds)
{
    QList<AdditionWriter::LeadIn> statements;
    for (qsizetype at = 0; at == 0 || at < days.size(); at += kAddedRowsPerStatement) {
        AdditionWriter::LeadIn s;
        QStringList each;
        if (at == 0) {
            each << QStringLiteral("pg_advisory_xact_lock_shared(hashtext(?), 0)");
            s.params << QString(kLockName);
        }
        for (qsizetype i = at; i < std::min(days.size(), at + kAddedRowsPerStatement); ++i) {
            each << QStringLiteral("pg_advisory_xact_lock_shared(hashtext(?), ?)");
            s.params << QString(kLockName) << int(days[i]);
        }
        s.sql = QStringLiteral("SELECT ") + each.join(QStringLiteral(", "));
        statements << s;
    }
    if (adds && statements.size() == 1)
        return statements.first();
    for (const AdditionWriter::LeadIn& s : std::as_const(statements))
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
    QList<qint64> addedDays;
    for (const auto& [key, a] : p.added)
        if (addedDays.isEmpty() || addedDays.last() != std::get<0>(key))
            addedDays << std::get<0>(key);
    // A day only a number was added to (a row that names no head).
    for (const auto& [key, n] : p.numbers)
        if (!std::binary_search(addedDays.begin(), addedDays.end(), key.first))
            addedDays.insert(std::lower_bound(addedDays.begin(), addedDays.end(), key.first), key.first);
    // On PostgreSQL a transaction that sums days or accounts' months again
    // holds the whole table's lock, taken before it reads the ledger, so that
    // its sums see every row committed before it (an account's month spans
    // days that other desks add to). One that only added rows holds the
    // table's lock shared and its days' locks shared (sharedLocks). The
    // statements that add read nothing, and an addition finds a day's row as
    // the desk before it left it, even one committed while it waited for the
    // lock.
    AdditionWriter::LeadIn leadIn;
    if (db.engine() == Engine::PostgreSQL) {
        if (!days.isEmpty() || !p.accountMonths.empty() || !wholeMonths.isEmpty() || removedTo.isValid()) {
            lockWhole(db);
        } else {
            const bool adds = !p.added.empty() || !p.lines.empty() || !p.numbers.empty() || !p.accountsAdded.empty()
                              || !p.kindsAdded.empty();
            leadIn = sharedLocks(db, addedDays, adds);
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
    // (AdditionWriter): on PostgreSQL they travel with the COMMIT in one
    // round trip (a failure still leaves the transaction to commit nothing).
    addToHeadDays(db, leadIn, p.added);
    addToHeadYears(db, leadIn, p.added);
    addToHeadLines(db, leadIn, p.lines);
    addToNumbers(db, leadIn, p.numbers);
    addToAccountMonths(db, leadIn, p.accountsAdded);
    resumWholeYears(db, wholeYears);
    resumAccountYears(db, accountYears);
    addToAccountYears(db, leadIn, yearsAdded);
    addToKindDays(db, leadIn, p.kindsAdded);
    if (!leadIn.sql.isEmpty())
        db.exec(leadIn.sql, leadIn.params);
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
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), 0)"), {QString(kLockName)});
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
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        noteLedgerDays(db, days);
        t.commit();
        return;
    }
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

void noteLedgerRowsRemovedUpTo(Database& db, const QDate& day)
{
    if (!day.isValid())
        return;
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        noteLedgerRowsRemovedUpTo(db, day);
        t.commit();
        return;
    }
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
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        noteLedgerRowAdded(db, day, mType, acNo, crAc, drAc, tranType, crAmt, drAmt, narration, rptMod, recNo);
        t.commit();
        return;
    }
    PendingDays* p = pending(db, true);
    if (ofAccount) {
        // Every row of an account counts, its opening row too.
        const QString kind = mType.toString(), account = acNo.toString();
        const QString type = tranType.isNull() ? QStringLiteral("") : tranType.toString();
        AccountAdded& a =
            p->accountsAdded[{monthNumber(day), kind.toCaseFolded(), account.toCaseFolded(), type.toCaseFolded()}];
        if (a.kind.isNull())
            a = AccountAdded{kind, account, type, 0, 0};
        a.credits += crAmt;
        a.debits += drAmt;
        AccountAdded& k = p->kindsAdded[{dayNumber(day), kind.toCaseFolded()}];
        if (k.kind.isNull())
            k.kind = kind;
        k.credits += crAmt;
        k.debits += drAmt;
    }
    if (opening && !numbered)
        return;
    if (numbered) {
        const QString writer = rptMod.toString();
        const auto key = std::pair{dayNumber(day), writer.toCaseFolded()};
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
        const QString folded = name.toCaseFolded();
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

// Notes the days and accounts' months of the rows a query gives (TranDate,
// M_Type, AcNo).
void noteRowsOf(Database& db, QSqlQuery q)
{
    PendingDays* p = pending(db, true);
    QSet<qint64> days;
    while (q.next()) {
        const QDate day = toDate(q.value(0));
        days.insert(dayNumber(day));
        if (q.value(1).isNull() || q.value(2).isNull())
            continue;
        const QString kind = q.value(1).toString(), acNo = q.value(2).toString();
        p->accountMonths.try_emplace({monthNumber(day), kind.toCaseFolded(), acNo.toCaseFolded()},
                                     AccountAdded{kind, acNo, {}, 0, 0});
    }
    p->days.unite(days);
}

} // namespace

void noteLedgerRows(Database& db, const QString& where, const QVariantList& params)
{
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        noteLedgerRows(db, where, params);
        t.commit();
        return;
    }
    noteRowsOf(db, db.query(QStringLiteral("SELECT DISTINCT TranDate, M_Type, AcNo FROM TranMast WHERE ") + where, params));
}

void noteLedgerAccountRows(Database& db, const QString& where, const QVariantList& params)
{
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        noteLedgerAccountRows(db, where, params);
        t.commit();
        return;
    }
    noteAccountsOfRows(db, pending(db, true)->accountMonths, where, params);
}

int removeLedgerRows(Database& db, const QString& where, const QVariantList& params)
{
    // In one transaction, so that the days noted are summed again after the
    // rows are gone, not before (a note outside a transaction sums at once).
    Transaction t(db);
    noteLedgerRows(db, where, params);
    const int removed = db.exec(QStringLiteral("DELETE FROM TranMast WHERE ") + where, params);
    t.commit();
    return removed;
}

void noteWholeLedger(Database& db)
{
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        noteWholeLedger(db);
        t.commit();
        return;
    }
    pending(db, true)->whole = true;
}

namespace {

// SQLite: what the watch's triggers write to, tables of the connection's own
// (a trigger names them unqualified: its temporary tables come first).
const QString kWatchedRows = QStringLiteral("KoviraLedgerWatched");
const QString kWatchedKept = QStringLiteral("KoviraKeptWatched");
const QStringList kKeptTables{QStringLiteral("HeadDayTotal"),      QStringLiteral("HeadLineTotal"),
                              QStringLiteral("HeadYearTotal"),     QStringLiteral("VoucherNoDay"),
                              QStringLiteral("AccountMonthTotal"), QStringLiteral("AccountYearTotal"),
                              QStringLiteral("KindDayTotal")};
const QStringList kEvents{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};

QString watchTrigger(const QString& table, const QString& event)
{
    return QStringLiteral("KoviraWatch%1%2").arg(table, event);
}

// PostgreSQL: the rows the transaction has written into TranMast and the
// kept tables so far.
qint64 rowsWrittenHere(Database& db)
{
    QStringList names{QStringLiteral("'tranmast'")};
    for (const QString& t : kKeptTables)
        names << QStringLiteral("'%1'").arg(t.toLower());
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(n_tup_ins + n_tup_upd + n_tup_del), 0) "
                                    "FROM pg_stat_xact_user_tables WHERE lower(relname) IN (%1)")
                         .arg(names.join(QStringLiteral(", "))))
        .toLongLong();
}

} // namespace

LedgerStatementWatch::LedgerStatementWatch(Database& db) : m_db(db)
{
    if (db.transactionDepth() == 0)
        throw DbError(QStringLiteral("A statement's ledger rows are watched only inside a transaction."), QString());
    if (db.engine() == Engine::PostgreSQL) {
        m_writtenBefore = rowsWrittenHere(db);
        return;
    }
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (TranDate, M_Type, AcNo)").arg(kWatchedRows));
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Written)").arg(kWatchedKept));
    db.exec(QStringLiteral("DELETE FROM temp.%1").arg(kWatchedRows));
    db.exec(QStringLiteral("DELETE FROM temp.%1").arg(kWatchedKept));
    // Each row as it was and as it is. A row changed in nothing the kept
    // tables read (each column compared byte by byte: a head's spelling
    // names a line) is not noted; its narration counts where it names the
    // line of a head, on a row that names one head.
    const QString as = QStringLiteral("INSERT INTO %1 VALUES (%2.TranDate, %2.M_Type, %2.AcNo);").arg(kWatchedRows);
    QStringList changed;
    for (const char* column : {"TranDate", "M_Type", "AcNo", "Cr_Ac", "Dr_Ac", "TranType", "Cr_Amt", "Dr_Amt", "RptMod",
                               "Rec_No"})
        changed << QStringLiteral("OLD.%1 IS NOT NEW.%1 COLLATE BINARY").arg(QLatin1String(column));
    changed << QStringLiteral("(OLD.Narration IS NOT NEW.Narration COLLATE BINARY AND (COALESCE(NEW.Cr_Ac, '') = '' "
                              "OR COALESCE(NEW.Dr_Ac, '') = ''))");
    for (const QString& event : kEvents) {
        QString body;
        if (event != QLatin1String("INSERT"))
            body += as.arg(QStringLiteral("OLD"));
        if (event != QLatin1String("DELETE"))
            body += as.arg(QStringLiteral("NEW"));
        const QString when = event == QLatin1String("UPDATE")
                                 ? QStringLiteral(" WHEN ") + changed.join(QStringLiteral(" OR "))
                                 : QString();
        db.exec(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON main.TranMast%3 BEGIN %4 END")
                    .arg(watchTrigger(QStringLiteral("TranMast"), event), event, when, body));
        for (const QString& t : kKeptTables)
            db.exec(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON main.%3 BEGIN INSERT INTO %4 VALUES (1); END")
                        .arg(watchTrigger(t, event), event, t, kWatchedKept));
    }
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
    for (const QString& event : kEvents) {
        m_db.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(watchTrigger(QStringLiteral("TranMast"), event)));
        for (const QString& t : kKeptTables)
            m_db.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(watchTrigger(t, event)));
    }
}

void LedgerStatementWatch::note()
{
    if (m_db.engine() == Engine::PostgreSQL) {
        // The server keeps no trace of the rows as they were: a statement
        // that wrote the ledger, or the kept tables, has every table summed
        // again.
        if (rowsWrittenHere(m_db) != m_writtenBefore)
            noteWholeLedger(m_db);
        return;
    }
    stop();
    if (!m_db.scalar(QStringLiteral("SELECT 1 FROM temp.%1 LIMIT 1").arg(kWatchedKept)).isNull()) {
        noteWholeLedger(m_db);
    } else if (!m_db.scalar(QStringLiteral("SELECT 1 FROM temp.%1 LIMIT 1").arg(kWatchedRows)).isNull()) {
        noteRowsOf(m_db,
                   m_db.query(QStringLiteral("SELECT DISTINCT TranDate, M_Type, AcNo FROM temp.%1").arg(kWatchedRows)));
        m_db.exec(QStringLiteral("DELETE FROM temp.%1").arg(kWatchedRows));
    }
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
