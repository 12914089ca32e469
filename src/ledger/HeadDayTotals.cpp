#include "ledger/HeadDayTotals.h"

#include "core/NumberFormat.h"
#include "ledger/HeadBalance.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <any>
#include <optional>
#include <map>
#include <tuple>

namespace kovira {

namespace {

const QString kStateKey = QStringLiteral("HeadDayTotal");

// How the totals are summed from the rows, as the schema keeps it: a
// database whose totals were summed another way has them summed again once.
const QString kRule = QStringLiteral("each row's larger amount less the other, on that amount's side");

// How the lines' totals are summed: by head, day and particulars, each row
// as in the day totals.
const QString kLineRule = QStringLiteral("each row's larger amount less the other, on that amount's side, by head, "
                                         "day and the other head as spelt, or the narration of a row without one");

// How the greatest voucher numbers are kept: the greatest Rec_No of each
// writer and day.
const QString kNumberRule = QStringLiteral("the greatest Rec_No of the rows of each writer (RptMod) and day");
const QString kNumberTable = QStringLiteral("VoucherNoDay");

// What a transaction has written: the days to sum again and the rows added,
// brought into the totals before it commits.
struct Added {
    QString head;
    QString particulars;  // the lines' totals only
    double credits = 0;
    double debits = 0;
};
struct PendingDays {
    QSet<qint64> days;  // Julian day numbers; kUndatedDay for undated rows
    bool whole = false;
    // By day, then head case-folded (so that every desk takes the rows in one
    // order), then head as spelt (the engine decides which spellings are one
    // head).
    std::map<std::tuple<qint64, QString, QString>, Added> added;
    // The lines' totals: by day, head case-folded, particulars, then head as
    // spelt, so that two spellings of one head and line follow each other.
    std::map<std::tuple<qint64, QString, QString, QString>, Added> lines;
    // The greatest numbers: by day and writer case-folded, the writer as
    // first spelt and the greatest number of its rows added.
    std::map<std::pair<qint64, QString>, std::pair<QString, double>> numbers;
    // The days brought up to date inside a nested level, by the level: a
    // rollback of that level undoes what was written into their totals.
    std::vector<std::pair<int, QSet<qint64>>> broughtInLevels;
    bool empty() const { return !whole && days.isEmpty() && added.empty() && lines.empty() && numbers.empty(); }
};

qint64 dayNumber(const QDate& d)
{
    return d.isValid() ? d.toJulianDay() : kUndatedDay.toJulianDay();
}

// The day index of each engine (see headDayTotalTable), and the room
// PostgreSQL's pages keep for updates.
const QString kDayIndexSqlite = QStringLiteral("ixHeadDayTotalDay");
const QString kDayIndexPg = QStringLiteral("ixHeadDayTotalDate");
constexpr int kRoomPercent = 90;

// PostgreSQL: the key an addition finds its row by. The heads are folded
// once, as the row is written, and compared byte by byte, where the key of
// `ixHeadDayTotalKey` folds both sides of every comparison. Two spellings
// are one head under either key (a case-blind text compares as its lower
// case), so the two keys hold the same rows apart.
const QString kFoldIndexPg = QStringLiteral("ixHeadDayTotalFold");
const QString kFoldKeyPg = QStringLiteral("(lower(Head::text)) COLLATE \"C\", TranDate");
// The lines' totals keep one key on PostgreSQL, folded the same way, with
// the particulars as spelt, compared byte by byte.
const QString kLineKeyIndexPg = QStringLiteral("ixHeadLineTotalFold");
const QString kLineKeyPg = QStringLiteral("(lower(Head::text)) COLLATE \"C\", TranDate, Particulars COLLATE \"C\"");

// The added rows' totals go this many to a statement at most: a bulk write
// of many rows into a ledger that holds rows already may add a line for
// nearly every row, and an engine binds one statement of tens of thousands of
// rows many times slower than the same rows in statements of a few hundred.
constexpr qsizetype kAddedRowsPerStatement = 500;

// A transaction that sums more days than this again takes the lock of the
// whole table on PostgreSQL rather than one lock per day.
constexpr qint64 kLockDaysAtMost = 62;

// PostgreSQL: the lines' key index, as the schema makes it.
QString lineKeyIndexSql()
{
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON HeadLineTotal (%2)").arg(kLineKeyIndexPg, kLineKeyPg);
}

// PostgreSQL: many days summed into empty totals (a ledger written in bulk
// on a new society) write the lines' totals, a row for each line, with their
// key's index set aside, and build it after in one sort: keeping it up to
// date row by row costs the server twice as much. (The day totals, a row
// for each head and day, are fewer and keep their indexes: a case-blind
// index built by a sort costs what its rows' insertion costs.) The index
// stands again before anything reads the totals or adds to them.
class LineIndexAside {
public:
    LineIndexAside(Database& db, qsizetype days) : m_db(db)
    {
        m_aside = db.engine() == Engine::PostgreSQL && days > kLockDaysAtMost
                  && !db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM HeadLineTotal)")).toBool();
        if (m_aside)
            db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(kLineKeyIndexPg));
    }
    // The index built again; a failure before this rolls the transaction
    // back, and the index with it.
    void buildAgain()
    {
        if (m_aside)
            m_db.exec(lineKeyIndexSql());
        m_aside = false;
    }

private:
    Database& m_db;
    bool m_aside = false;
};

// The credit and debit side of the TranMast rows a condition selects, summed
// by head and day (and by particulars when `byParticulars`: the other head as
// spelt, or the row's narration when it names none, empty for none), each
// row by its larger amount less the other on that amount's side (amountOver,
// HeadBalance.h). On PostgreSQL the rows are grouped by their heads (and
// particulars) as spelt (plain text, hashed as bytes) and only the groups
// left are folded without regard to case; SQLite folds the heads as it
// groups and keeps the particulars' spellings apart.
QString sidesSql(const Database& db, const QString& where, bool byParticulars)
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    const QString head = pg ? QStringLiteral("%1::text") : QStringLiteral("%1");
    const QString particulars =
        pg ? QStringLiteral("CASE WHEN %1 IS NULL OR %1::text = '' THEN COALESCE(Narration::text, '') ELSE %1::text END")
           : QStringLiteral("(CASE WHEN %1 IS NULL OR %1 = '' THEN COALESCE(Narration, '') ELSE %1 END) COLLATE BINARY");
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where);
    // The rows of one side: its own head column, the other head's, and the
    // amount taken on each side.
    const auto side = [&](const QString& own, const QString& other, const QString& credits, const QString& debits) {
        const QString byOther = byParticulars ? particulars.arg(other) : QString();
        return QStringLiteral("SELECT %1 AS Head, COALESCE(TranDate, ?) AS Day%2, COALESCE(SUM(%3), 0) AS Credits, "
                              "COALESCE(SUM(%4), 0) AS Debits FROM TranMast WHERE %5 IS NOT NULL "
                              "AND (TranType IS NULL OR TranType <> '**')%6 GROUP BY %1, TranDate%7")
            .arg(head.arg(own), byParticulars ? QStringLiteral(", %1 AS Particulars").arg(byOther) : QString(),
                 credits, debits, own, cond, byParticulars ? QStringLiteral(", ") + byOther : QString());
    };
    const QString crOver = amountOverSql(QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"));
    const QString drOver = amountOverSql(QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Amt"));
    const QString credit = side(QStringLiteral("Cr_Ac"), QStringLiteral("Dr_Ac"), crOver, drOver);
    const QString debit = side(QStringLiteral("Dr_Ac"), QStringLiteral("Cr_Ac"), drOver, crOver);
    const QString folded = pg ? QStringLiteral("Head::citext") : QStringLiteral("Head COLLATE NOCASE");
    if (!byParticulars)
        return QStringLiteral("SELECT %1 AS Head, Day, SUM(Credits) AS Credits, SUM(Debits) AS Debits "
                              "FROM (%2 UNION ALL %3) s GROUP BY %1, Day")
            .arg(folded, credit, debit);
    const QString spelt = pg ? QStringLiteral("Particulars") : QStringLiteral("Particulars COLLATE BINARY");
    return QStringLiteral("SELECT %1 AS Head, Day, %2 AS Particulars, SUM(Credits) AS Credits, SUM(Debits) AS Debits "
                          "FROM (%3 UNION ALL %4) s GROUP BY %1, Day, %2")
        .arg(folded, spelt, credit, debit);
}

QString sumsSql(const Database& db, const QString& where)
{
    return sidesSql(db, where, false);
}

// The same sides summed by head, day and particulars.
QString lineSumsSql(const Database& db, const QString& where)
{
    return sidesSql(db, where, true);
}

// The greatest number of the TranMast rows a condition selects, by writer
// and day (undated rows under kUndatedDay, the first parameter). Every row
// counts, an opening row too, as the series count them.
// SQLite reads the rows by the condition's index (the day's), never by the
// voucher index that the writer's grouping would otherwise draw it to.
QString numbersSql(const Database& db, const QString& where)
{
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where);
    const QString writer = db.engine() == Engine::SQLite ? QStringLiteral("+RptMod") : QStringLiteral("RptMod");
    return QStringLiteral("SELECT %2 AS RptMod, COALESCE(TranDate, ?) AS Day, MAX(Rec_No) AS GreatestNo FROM TranMast "
                          "WHERE %2 IS NOT NULL AND Rec_No IS NOT NULL%1 GROUP BY %2, TranDate")
        .arg(cond, writer);
}

void renumber(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
              const QVariantList& dayParams)
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(kNumberTable) + (dayCond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dayCond),
            dayParams);
    db.exec(QStringLiteral("INSERT INTO %1 (RptMod, TranDate, GreatestNo) ").arg(kNumberTable) + numbersSql(db, tranCond),
            QVariantList{kUndatedDay} + tranParams);
}

// Sums again the TranMast rows a condition selects into the days it covers;
// `dayCond` selects the same days of HeadDayTotal, HeadLineTotal and the
// greatest numbers.
void resum(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
           const QVariantList& dayParams)
{
    QVariantList p;
    p << kUndatedDay << tranParams << kUndatedDay << tranParams;
    db.exec(QStringLiteral("DELETE FROM HeadDayTotal WHERE ") + dayCond, dayParams);
    db.exec(QStringLiteral("INSERT INTO HeadDayTotal (Head, TranDate, Credits, Debits) ") + sumsSql(db, tranCond), p);
    db.exec(QStringLiteral("DELETE FROM HeadLineTotal WHERE ") + dayCond, dayParams);
    db.exec(QStringLiteral("INSERT INTO HeadLineTotal (Head, TranDate, Particulars, Credits, Debits) ")
                + lineSumsSql(db, tranCond),
            p);
    renumber(db, tranCond, tranParams, dayCond, dayParams);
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
    db.exec(QStringLiteral("DELETE FROM HeadDayTotal"));
    db.exec(QStringLiteral("INSERT INTO HeadDayTotal (Head, TranDate, Credits, Debits) ") + sumsSql(db, {}),
            {kUndatedDay, kUndatedDay});
    db.exec(QStringLiteral("DELETE FROM HeadLineTotal"));
    db.exec(QStringLiteral("INSERT INTO HeadLineTotal (Head, TranDate, Particulars, Credits, Debits) ")
                + lineSumsSql(db, {}),
            {kUndatedDay, kUndatedDay});
    renumber(db, {}, {}, {}, {});
}

// On PostgreSQL a desk that brings days up to date holds the table's lock
// shared and each day's lock in day order: alone for a day it sums again,
// shared for a day it only adds rows to (the added rows then wait for each
// other row by row, taken in head order). One that sums the whole table holds
// the table's lock alone. SQLite lets one writer in at a time.
const QLatin1String kLockName("kovira head day totals");

void lockWhole(Database& db)
{
    if (db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), 0)"), {QString(kLockName)});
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
                for (const auto& [key, a] : p->added)
                    p->days.insert(std::get<0>(key));
                for (const auto& [key, l] : p->lines)
                    p->days.insert(std::get<0>(key));
                for (const auto& [key, n] : p->numbers)
                    p->days.insert(key.first);
                const int level = db.transactionDepth();
                for (auto it = p->broughtInLevels.begin(); it != p->broughtInLevels.end();) {
                    if (it->first > level) {
                        p->days.unite(it->second);
                        it = p->broughtInLevels.erase(it);
                    } else {
                        ++it;
                    }
                }
                p->added.clear();
                p->lines.clear();
                p->numbers.clear();
            }
        });
    }
    return std::any_cast<PendingDays>(&slot);
}

void sumAgain(Database& db, PendingDays& p)
{
    if (p.whole) {
        lockWhole(db);
        rebuildLocked(db);
        return;
    }
    // A day summed again takes in the rows added to it.
    for (auto it = p.added.begin(); it != p.added.end();)
        it = p.days.contains(std::get<0>(it->first)) ? p.added.erase(it) : std::next(it);
    for (auto it = p.lines.begin(); it != p.lines.end();)
        it = p.days.contains(std::get<0>(it->first)) ? p.lines.erase(it) : std::next(it);
    for (auto it = p.numbers.begin(); it != p.numbers.end();)
        it = p.days.contains(it->first.first) ? p.numbers.erase(it) : std::next(it);
    QList<qint64> days(p.days.begin(), p.days.end());
    std::sort(days.begin(), days.end());
    QList<qint64> addedDays;
    for (const auto& [key, a] : p.added)
        if (addedDays.isEmpty() || addedDays.last() != std::get<0>(key))
            addedDays << std::get<0>(key);
    // A day only a number was added to (a row that names no head).
    for (const auto& [key, n] : p.numbers)
        if (!std::binary_search(addedDays.begin(), addedDays.end(), key.first))
            addedDays.insert(std::lower_bound(addedDays.begin(), addedDays.end(), key.first), key.first);
    // On PostgreSQL the days' locks, in one statement, taken in the order
    // they are listed. A transaction that only added rows takes them in the
    // statement that adds to the totals (a round trip less for a posting):
    // that statement reads nothing, and its addition finds a day's row as the
    // desk before it left it, even one committed while it waited for the
    // lock. One that sums days again takes them in a statement of their own,
    // before it reads the ledger, so that its sums see every row committed
    // before it.
    QString locks;
    QVariantList lockParams;
    if (db.engine() == Engine::PostgreSQL) {
        if (days.size() > kLockDaysAtMost) {
            lockWhole(db);
        } else {
            QList<qint64> all = days + addedDays;
            std::sort(all.begin(), all.end());
            QStringList each{QStringLiteral("pg_advisory_xact_lock_shared(hashtext(?), 0)")};
            lockParams << QString(kLockName);
            for (qint64 d : all) {
                each << (p.days.contains(d) ? QStringLiteral("pg_advisory_xact_lock(hashtext(?), ?)")
                                            : QStringLiteral("pg_advisory_xact_lock_shared(hashtext(?), ?)"));
                lockParams << QString(kLockName) << int(d);
            }
            locks = QStringLiteral("SELECT ") + each.join(QStringLiteral(", "));
            if (!days.isEmpty() || (p.added.empty() && p.lines.empty() && p.numbers.empty())) {
                db.exec(locks, lockParams);
                locks.clear();
            }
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
    LineIndexAside aside(db, days.size());
    for (const auto& [first, last] : runs)
        resumRun(db, first, last);
    aside.buildAgain();
    // What the rows added to the days' totals, in day and head order, in
    // one statement; a head spelt in two ways on one day (one row of the
    // totals, which a statement may change only once) starts another. Nothing
    // reads their outcome here: on PostgreSQL they are sent ahead, and at
    // commit travel with the COMMIT in one round trip (a failure still
    // leaves the transaction to commit nothing). The lines' totals follow in
    // the same way, in day, head and particulars order.
    const bool pg = db.engine() == Engine::PostgreSQL;
    QStringList values;
    QVariantList params;
    const auto flushAs = [&](const QString& table, const QString& columns, const QString& typed,
                             const QString& conflictKey, const QString& update) {
        if (values.isEmpty())
            return;
        const QString onConflict = QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2").arg(conflictKey, update);
        if (!locks.isEmpty()) {
            // The locks first, then the rows: the rows are joined to the
            // locks' one row, so none is added before every lock is held.
            // The values' types are not those of a VALUES list of an
            // INSERT: they are named.
            db.execAhead(QStringLiteral("WITH locks AS (") + locks
                             + QStringLiteral(") INSERT INTO %1 (%2) SELECT %3 FROM locks, (VALUES ").arg(table, columns, typed)
                             + values.join(QStringLiteral(", ")) + QStringLiteral(") v (%1)").arg(columns) + onConflict,
                         lockParams + params);
            locks.clear();
        } else {
            db.execAhead(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns)
                             + values.join(QStringLiteral(", ")) + onConflict,
                         params);
        }
        values.clear();
        params.clear();
    };
    const auto flush = [&](const QString& table, const QString& columns, const QString& typed,
                           const QString& conflictKey) {
        flushAs(table, columns, typed, conflictKey,
                QStringLiteral("Credits = %1.Credits + excluded.Credits, Debits = %1.Debits + excluded.Debits").arg(table));
    };
    {
        const QString table = QStringLiteral("HeadDayTotal");
        const QString columns = QStringLiteral("Head, TranDate, Credits, Debits");
        const QString typed = QStringLiteral("v.Head, CAST(v.TranDate AS DATE), CAST(v.Credits AS DOUBLE PRECISION), "
                                             "CAST(v.Debits AS DOUBLE PRECISION)");
        const QString key = pg ? kFoldKeyPg : QStringLiteral("Head, TranDate");
        std::optional<std::pair<qint64, QString>> last;
        for (const auto& [k, a] : p.added) {
            const std::pair<qint64, QString> dayHead{std::get<0>(k), std::get<1>(k)};
            if ((last && *last == dayHead) || values.size() == kAddedRowsPerStatement)
                flush(table, columns, typed, key);
            last = dayHead;
            values << QStringLiteral("(?, ?, ?, ?)");
            params << a.head << QDate::fromJulianDay(std::get<0>(k)) << a.credits << a.debits;
        }
        flush(table, columns, typed, key);
    }
    {
        const QString table = QStringLiteral("HeadLineTotal");
        const QString columns = QStringLiteral("Head, TranDate, Particulars, Credits, Debits");
        const QString typed = QStringLiteral("v.Head, CAST(v.TranDate AS DATE), v.Particulars, "
                                             "CAST(v.Credits AS DOUBLE PRECISION), CAST(v.Debits AS DOUBLE PRECISION)");
        const QString key = pg ? kLineKeyPg : QStringLiteral("Head, TranDate, Particulars");
        std::optional<std::tuple<qint64, QString, QString>> last;
        for (const auto& [k, l] : p.lines) {
            const std::tuple<qint64, QString, QString> line{std::get<0>(k), std::get<1>(k), std::get<2>(k)};
            if ((last && *last == line) || values.size() == kAddedRowsPerStatement)
                flush(table, columns, typed, key);
            last = line;
            values << QStringLiteral("(?, ?, ?, ?, ?)");
            params << l.head << QDate::fromJulianDay(std::get<0>(k)) << l.particulars << l.credits << l.debits;
        }
        flush(table, columns, typed, key);
    }
    {
        // The greatest numbers, one row per writer and day (the map holds
        // each writer once, however spelt), in day and writer order.
        const QString columns = QStringLiteral("RptMod, TranDate, GreatestNo");
        const QString typed = QStringLiteral("v.RptMod, CAST(v.TranDate AS DATE), CAST(v.GreatestNo AS DOUBLE PRECISION)");
        const QString greatest = QStringLiteral("GreatestNo = %1(%2.GreatestNo, excluded.GreatestNo)")
                                     .arg(pg ? QStringLiteral("GREATEST") : QStringLiteral("max"), kNumberTable);
        for (const auto& [k, n] : p.numbers) {
            if (values.size() == kAddedRowsPerStatement)
                flushAs(kNumberTable, columns, typed, QStringLiteral("RptMod, TranDate"), greatest);
            values << QStringLiteral("(?, ?, ?)");
            params << n.first << QDate::fromJulianDay(k.first) << n.second;
        }
        flushAs(kNumberTable, columns, typed, QStringLiteral("RptMod, TranDate"), greatest);
    }
}

} // namespace

TableDef headDayTotalTable(Engine engine)
{
    TableDef t;
    t.name = QStringLiteral("HeadDayTotal");
    t.columns = {
        nameCol(QStringLiteral("Head"), 50),
        dateCol(QStringLiteral("TranDate")),
        amountCol(QStringLiteral("Credits")),
        amountCol(QStringLiteral("Debits")),
    };
    t.columns[1].notNull = true;
    // PostgreSQL keeps one unique key, the folded one that an addition names
    // (ensureHeadDayTotalTable): an addition resolves a clash on the key it
    // names only, so two desks adding a head's first row of a day at once
    // would clash on a second unique key and one posting fail.
    t.indexes = {{QStringLiteral("ixHeadDayTotalKey"), {QStringLiteral("Head"), QStringLiteral("TranDate")},
                  engine != Engine::PostgreSQL}};
    if (engine == Engine::PostgreSQL) {
        // The days of a period. No index carries the amounts, so that a
        // posting's addition leaves every index as it was and PostgreSQL
        // writes the row's new version beside the old one on its page.
        t.indexes.append({kDayIndexPg, {QStringLiteral("TranDate"), QStringLiteral("Head")}});
    } else {
        // The days of a period carrying the figures, so that a statement
        // reads the index alone, whatever plan the engine keeps for it.
        t.indexes.append({kDayIndexSqlite,
                          {QStringLiteral("TranDate"), QStringLiteral("Head"), QStringLiteral("Credits"),
                           QStringLiteral("Debits")}});
    }
    return t;
}

TableDef headLineTotalTable(Engine engine)
{
    TableDef t;
    t.name = QStringLiteral("HeadLineTotal");
    t.columns = {
        nameCol(QStringLiteral("Head"), 50),
        dateCol(QStringLiteral("TranDate")),
        textCol(QStringLiteral("Particulars"), 250),
        amountCol(QStringLiteral("Credits")),
        amountCol(QStringLiteral("Debits")),
    };
    t.columns[1].notNull = true;
    t.columns[2].notNull = true;
    // SQLite: the head without regard to case, the particulars as spelt (a
    // text column compares byte by byte). PostgreSQL keeps its one key
    // folded (ensureHeadDayTotalTable).
    if (engine != Engine::PostgreSQL)
        t.indexes = {{QStringLiteral("ixHeadLineTotalKey"),
                      {QStringLiteral("Head"), QStringLiteral("TranDate"), QStringLiteral("Particulars")},
                      true}};
    return t;
}

TableDef voucherNoDayTable(Engine engine)
{
    TableDef t;
    t.name = kNumberTable;
    t.columns = {
        nameCol(QStringLiteral("RptMod"), 4),
        dateCol(QStringLiteral("TranDate")),
        doubleCol(QStringLiteral("GreatestNo")),
    };
    t.columns[1].notNull = true;
    t.indexes = {{QStringLiteral("ixVoucherNoDayKey"), {QStringLiteral("RptMod"), QStringLiteral("TranDate")}, true}};
    // SQLite reads a year's greatest numbers from an index carrying them.
    // PostgreSQL keeps no index on the number, so that a receipt's raising
    // of it is an update in place (as the day totals' additions are).
    if (engine != Engine::PostgreSQL)
        t.indexes.append({QStringLiteral("ixVoucherNoDayGreatest"),
                          {QStringLiteral("RptMod"), QStringLiteral("TranDate"), QStringLiteral("GreatestNo")}});
    return t;
}

namespace {

void ensureVoucherNoDayTable(SchemaBuilder& b)
{
    const bool had = b.catalog().hasTable(kNumberTable);
    b.table(voucherNoDayTable(b.engine()));
    // A table made now is filled from the ledger once (keptNumbersRuleChanged).
    if (!had && b.catalog().hasTable(QStringLiteral("SchemaObjects")))
        b.db().exec(QStringLiteral("DELETE FROM SchemaObjects WHERE Name = ?"), {kNumberTable});
}

void ensureHeadLineTotalTable(SchemaBuilder& b)
{
    const bool had = b.catalog().hasTable(QStringLiteral("HeadLineTotal"));
    b.table(headLineTotalTable(b.engine()));
    Database& db = b.db();
    // A table made now is summed from the ledger once (headDayTotalsRuleChanged).
    if (!had && b.catalog().hasTable(QStringLiteral("SchemaObjects")))
        db.exec(QStringLiteral("DELETE FROM SchemaObjects WHERE Name = 'HeadLineTotal'"));
    if (b.engine() != Engine::PostgreSQL)
        return;
    if (!b.catalog().hasIndex(kLineKeyIndexPg))
        db.exec(lineKeyIndexSql());
    // As the day totals: room on each page for the new version of a row
    // that a posting adds to.
    b.keepRoomForUpdates(QStringLiteral("HeadLineTotal"), kRoomPercent);
}

} // namespace

void ensureHeadDayTotalTable(SchemaBuilder& b)
{
    ensureHeadLineTotalTable(b);
    ensureVoucherNoDayTable(b);
    if (b.engine() != Engine::PostgreSQL) {
        b.table(headDayTotalTable(b.engine()));
        return;
    }
    b.dropIndex(kDayIndexSqlite);
    Database& db = b.db();
    // A database made when the case-blind key was unique too: it becomes a
    // plain index (the folded key keeps the rows apart).
    if (b.catalog().hasIndex(QStringLiteral("ixHeadDayTotalKey"))
        && db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                    "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                    "WHERE c.relname = 'ixheaddaytotalkey' AND n.nspname = current_schema() "
                                    "AND i.indisunique"))
                   .toInt() > 0)
        b.dropIndex(QStringLiteral("ixHeadDayTotalKey"));
    b.table(headDayTotalTable(b.engine()));
    if (!b.catalog().hasIndex(kFoldIndexPg))
        db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON HeadDayTotal (%2)").arg(kFoldIndexPg, kFoldKeyPg));
    // Each page keeps a tenth free, where an update writes the row's new
    // version. The pages written before are full: the table is written
    // again once, in the order of the days, leaving that room.
    if (!b.keepRoomForUpdates(QStringLiteral("HeadDayTotal"), kRoomPercent))
        return;
    if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM HeadDayTotal)")).toBool())
        db.exec(QStringLiteral("CLUSTER HeadDayTotal USING %1").arg(kDayIndexPg));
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
    for (const QDate& d : days)
        p->days.insert(dayNumber(d));
}

void noteLedgerRowAdded(Database& db, const QDate& day, const QVariant& crAc, const QVariant& drAc,
                        const QVariant& tranType, double crAmt, double drAmt, const QVariant& narration,
                        const QVariant& rptMod, const QVariant& recNo)
{
    const bool opening = !tranType.isNull() && tranType.toString() == QLatin1String("**");
    const bool numbered = !rptMod.isNull() && !recNo.isNull();
    if (opening && !numbered)
        return;
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        noteLedgerRowAdded(db, day, crAc, drAc, tranType, crAmt, drAmt, narration, rptMod, recNo);
        t.commit();
        return;
    }
    PendingDays* p = pending(db, true);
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
        Added& a = p->added[{dayNumber(day), folded, name}];
        a.head = name;
        a.credits += credits;
        a.debits += debits;
        // The line: the other head as spelt, or the narration when there is none.
        const QString particulars = !other.isNull() && !other.toString().isEmpty() ? other.toString()
                                    : narration.isNull()                          ? QStringLiteral("")
                                                                                  : narration.toString();
        Added& l = p->lines[{dayNumber(day), folded, particulars, name}];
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

void noteLedgerRows(Database& db, const QString& where, const QVariantList& params)
{
    QList<QDate> days;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT TranDate FROM TranMast WHERE ") + where, params);
    while (q.next())
        days << toDate(q.value(0));
    noteLedgerDays(db, days);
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

void bringHeadDayTotalsUpToDate(Database& db)
{
    PendingDays* p = pending(db, false);
    if (!p || p->empty())
        return;
    std::vector<std::pair<int, QSet<qint64>>> levels = std::move(p->broughtInLevels);
    if (db.transactionDepth() > 1 && !p->whole) {
        QSet<qint64> days = p->days;
        for (const auto& [key, a] : p->added)
            days.insert(std::get<0>(key));
        for (const auto& [key, n] : p->numbers)
            days.insert(key.first);
        levels.emplace_back(db.transactionDepth(), std::move(days));
    }
    sumAgain(db, *p);
    // Rows written after this are noted afresh.
    *p = PendingDays{};
    p->broughtInLevels = std::move(levels);
}

SqlFragment headTotalsSql(Database& db, const QList<QPair<QString, QString>>& sums, const QString& where,
                          const QVariantList& params)
{
    bringHeadDayTotalsUpToDate(db);
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    QStringList inner, outer;
    for (const auto& [column, aggregate] : sums) {
        inner << QStringLiteral("%1 AS %2").arg(aggregate, column);
        outer << QStringLiteral("SUM(%1) AS %1").arg(column);
    }
    SqlFragment f;
    f.params = params;
    if (db.engine() == Engine::PostgreSQL) {
        // Summed by the heads as spelt, then the few groups folded.
        f.sql = QStringLiteral("SELECT Head::citext AS Head, %1 FROM (SELECT Head::text AS Head, %2 FROM HeadDayTotal%3 "
                               "GROUP BY Head::text) ht GROUP BY Head::citext")
                    .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), cond);
    } else {
        f.sql = QStringLiteral("SELECT Head, %1 FROM HeadDayTotal%2 GROUP BY Head")
                    .arg(inner.join(QStringLiteral(", ")), cond);
    }
    return f;
}

bool keptNumbersRuleChanged(SchemaBuilder& b)
{
    return b.derivationChanged(kNumberTable, kNumberRule);
}

void rebuildKeptNumbers(Database& db)
{
    Transaction t(db);
    lockWhole(db);
    bringHeadDayTotalsUpToDate(db);
    renumber(db, {}, {}, {}, {});
    t.commit();
}

SqlFragment greatestKeptNumberSql(const QStringList& writers, const QDate& from, const QDate& to)
{
    SqlFragment f;
    QStringList marks;
    for (const QString& w : writers) {
        marks << QStringLiteral("?");
        f.params << w;
    }
    f.sql = QStringLiteral("SELECT MAX(GreatestNo) FROM %1 WHERE RptMod IN (%2) AND TranDate >= ? AND TranDate <= ?")
                .arg(kNumberTable, marks.join(QStringLiteral(", ")));
    f.params << from << to;
    return f;
}

QStringList keptNumberDifferences(Database& db)
{
    bringHeadDayTotalsUpToDate(db);
    struct Greatest {
        QString writer;
        QDate day;
        std::optional<double> kept, ledger;
    };
    QHash<QString, Greatest> all;
    auto read = [&](QSqlQuery q, std::optional<double> Greatest::*side) {
        while (q.next()) {
            const QString writer = q.value(0).toString();
            const QDate day = toDate(q.value(1));
            Greatest& g = all[writer.toCaseFolded() + QLatin1Char('\x1f') + day.toString(Qt::ISODate)];
            g.writer = writer;
            g.day = day;
            g.*side = q.value(2).toDouble();
        }
    };
    read(db.query(QStringLiteral("SELECT RptMod, TranDate, GreatestNo FROM %1").arg(kNumberTable)), &Greatest::kept);
    read(db.query(numbersSql(db, {}), {kUndatedDay}), &Greatest::ledger);
    const auto text = [](const std::optional<double>& n) { return n ? QString::number(*n, 'f', 0) : QStringLiteral("none"); };
    QStringList out;
    for (const Greatest& g : std::as_const(all))
        if (g.kept != g.ledger)
            out << QStringLiteral("%1 %2 kept %3, ledger %4")
                       .arg(g.writer, g.day.toString(QStringLiteral("dd/MM/yyyy")), text(g.kept), text(g.ledger));
    out.sort();
    return out;
}

bool headDayTotalsRuleChanged(SchemaBuilder& b)
{
    const bool days = b.derivationChanged(QStringLiteral("HeadDayTotal"), kRule);
    const bool lines = b.derivationChanged(QStringLiteral("HeadLineTotal"), kLineRule);
    return days || lines;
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

QStringList headDayTotalDifferences(Database& db)
{
    bringHeadDayTotalsUpToDate(db);
    struct Sums {
        QString head;
        QDate day;
        double keptCr = 0, keptDr = 0, ledgerCr = 0, ledgerDr = 0;
    };
    QHash<QString, Sums> all;
    auto keyOf = [](const QString& head, const QDate& day) {
        return head.toCaseFolded() + QLatin1Char('\x1f') + day.toString(Qt::ISODate);
    };
    // Rows of head, day, credits, debits, added into one side of the sums.
    auto read = [&](QSqlQuery q, double Sums::*credits, double Sums::*debits) {
        while (q.next()) {
            const QDate day = toDate(q.value(1));
            Sums& s = all[keyOf(q.value(0).toString(), day)];
            s.head = q.value(0).toString();
            s.day = day;
            s.*credits += q.value(2).toDouble();
            s.*debits += q.value(3).toDouble();
        }
    };
    read(db.query(QStringLiteral("SELECT Head, TranDate, Credits, Debits FROM HeadDayTotal")), &Sums::keptCr,
         &Sums::keptDr);
    read(db.query(sumsSql(db, {}), {kUndatedDay, kUndatedDay}), &Sums::ledgerCr, &Sums::ledgerDr);
    QStringList out;
    for (const Sums& s : std::as_const(all))
        if (roundPaise(s.keptCr) != roundPaise(s.ledgerCr) || roundPaise(s.keptDr) != roundPaise(s.ledgerDr))
            out << QStringLiteral("%1 %2 kept %3/%4, ledger %5/%6")
                       .arg(s.head, s.day.toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(s.keptCr, 0, 'f', 2)
                       .arg(s.keptDr, 0, 'f', 2)
                       .arg(s.ledgerCr, 0, 'f', 2)
                       .arg(s.ledgerDr, 0, 'f', 2);
    out.sort();
    return out;
}

QStringList headLineTotalDifferences(Database& db)
{
    bringHeadDayTotalsUpToDate(db);
    struct Sums {
        QString head, particulars;
        QDate day;
        double keptCr = 0, keptDr = 0, ledgerCr = 0, ledgerDr = 0;
    };
    QHash<QString, Sums> all;
    auto read = [&](QSqlQuery q, double Sums::*credits, double Sums::*debits) {
        while (q.next()) {
            const QString head = q.value(0).toString();
            const QDate day = toDate(q.value(1));
            const QString particulars = q.value(2).toString();
            Sums& s = all[head.toCaseFolded() + QLatin1Char('\x1f') + day.toString(Qt::ISODate) + QLatin1Char('\x1f')
                          + particulars];
            s.head = head;
            s.day = day;
            s.particulars = particulars;
            s.*credits += q.value(3).toDouble();
            s.*debits += q.value(4).toDouble();
        }
    };
    read(db.query(QStringLiteral("SELECT Head, TranDate, Particulars, Credits, Debits FROM HeadLineTotal")),
         &Sums::keptCr, &Sums::keptDr);
    read(db.query(lineSumsSql(db, {}), {kUndatedDay, kUndatedDay}), &Sums::ledgerCr, &Sums::ledgerDr);
    QStringList out;
    for (const Sums& s : std::as_const(all))
        if (roundPaise(s.keptCr) != roundPaise(s.ledgerCr) || roundPaise(s.keptDr) != roundPaise(s.ledgerDr))
            out << QStringLiteral("%1 %2 \"%3\" kept %4/%5, ledger %6/%7")
                       .arg(s.head, s.day.toString(QStringLiteral("dd/MM/yyyy")), s.particulars)
                       .arg(s.keptCr, 0, 'f', 2)
                       .arg(s.keptDr, 0, 'f', 2)
                       .arg(s.ledgerCr, 0, 'f', 2)
                       .arg(s.ledgerDr, 0, 'f', 2);
    out.sort();
    return out;
}

QSqlQuery headLinesQuery(Database& db, const QString& head, const QDate& from, const QDate& to)
{
    bringHeadDayTotalsUpToDate(db);
    // In day order, then the particulars as the engine orders text.
    if (db.engine() == Engine::PostgreSQL)
        return db.query(QStringLiteral("SELECT TranDate, Particulars, Credits, Debits FROM HeadLineTotal "
                                       "WHERE (lower(Head::text)) COLLATE \"C\" = lower(CAST(? AS TEXT)) "
                                       "AND TranDate >= ? AND TranDate <= ? "
                                       "ORDER BY TranDate, CAST(Particulars AS VARCHAR(250))"),
                        {head, from, to});
    return db.query(QStringLiteral("SELECT TranDate, Particulars, Credits, Debits FROM HeadLineTotal "
                                   "WHERE Head = ? AND TranDate >= ? AND TranDate <= ? ORDER BY TranDate, Particulars"),
                    {head, from, to});
}

} // namespace kovira
