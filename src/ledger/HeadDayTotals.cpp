#include "ledger/HeadDayTotals.h"

#include "core/NumberFormat.h"
#include "ledger/HeadBalance.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <functional>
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

// How the accounts' totals are kept: every row of an account, its opening
// row too, by month and type, and every row of a kind by day.
const QString kAccountRule = QStringLiteral("each account's credits and debits by month and by year from April, and "
                                            "type, every row counting; each kind's by day");
const QString kAccountTable = QStringLiteral("AccountMonthTotal");
const QString kKindTable = QStringLiteral("KindDayTotal");
const QString kYearTable = QStringLiteral("AccountYearTotal");

// What a transaction has written: the days to sum again and the rows added,
// brought into the totals before it commits.
struct Added {
    QString head;
    QString particulars;  // the lines' totals only
    double credits = 0;
    double debits = 0;
};
// An account's (or a kind's) figures as first spelt: kind, account, type.
struct AccountAdded {
    QString kind, acNo, type;
    double credits = 0;
    double debits = 0;
};
using AccountMonthKey = std::tuple<qint64, QString, QString>;
// What one nested level brought up to date: a rollback of that level sums
// them again.
struct BroughtIn {
    int level = 0;
    QSet<qint64> days;
    std::map<AccountMonthKey, AccountAdded> accountMonths;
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
    std::vector<BroughtIn> broughtInLevels;
    // The accounts' totals: what the rows added moved, by month (Julian day
    // of its first day), kind, account and type, all case-folded; and by day
    // and kind.
    std::map<std::tuple<qint64, QString, QString, QString>, AccountAdded> accountsAdded;
    std::map<std::pair<qint64, QString>, AccountAdded> kindsAdded;
    // The accounts' months to sum again: those of rows changed or removed,
    // as their writers noted them, by month, kind and account case-folded.
    std::map<std::tuple<qint64, QString, QString>, AccountAdded> accountMonths;
    bool empty() const
    {
        return !whole && days.isEmpty() && added.empty() && lines.empty() && numbers.empty() && accountsAdded.empty()
               && kindsAdded.empty() && accountMonths.empty();
    }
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

// The first day of the month of a date column (NULL for none).
QString monthOfSql(const Database& db, const QString& column)
{
    return db.engine() == Engine::PostgreSQL ? QStringLiteral("CAST(date_trunc('month', %1) AS DATE)").arg(column)
                                             : QStringLiteral("substr(%1, 1, 8) || '01'").arg(column);
}

// The first day (1 April) of the society's year of a date column.
QString yearOfSql(const Database& db, const QString& column)
{
    return db.engine() == Engine::PostgreSQL
               ? QStringLiteral("CAST(date_trunc('year', %1 - INTERVAL '3 months') + INTERVAL '3 months' AS DATE)").arg(column)
               : QStringLiteral("(CASE WHEN substr(%1, 6, 2) >= '04' THEN substr(%1, 1, 4) ELSE "
                                "CAST(CAST(substr(%1, 1, 4) AS INTEGER) - 1 AS TEXT) END || '-04-01')")
                     .arg(column);
}

// A row's type as the accounts' totals keep it: none as empty, compared
// without regard to case.
QString keptTypeSql(const Database& db, const QString& column)
{
    return db.engine() == Engine::PostgreSQL ? QStringLiteral("COALESCE(%1, '')").arg(column)
                                             : QStringLiteral("COALESCE(%1, '') COLLATE NOCASE").arg(column);
}

// The credits and debits of the TranMast rows a condition selects, by kind,
// account, month and type (undated rows under kUndatedDay, the first
// parameter). Every row of an account counts, its opening row too.
QString accountSumsSql(const Database& db, const QString& where, bool byYear = false)
{
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where);
    const QString month = byYear ? yearOfSql(db, QStringLiteral("TranDate")) : monthOfSql(db, QStringLiteral("TranDate"));
    const QString type = keptTypeSql(db, QStringLiteral("TranType"));
    return QStringLiteral("SELECT M_Type, AcNo, COALESCE(%1, ?) AS Month, %2 AS TranType, SUM(COALESCE(Cr_Amt, 0)) AS "
                          "Credits, SUM(COALESCE(Dr_Amt, 0)) AS Debits FROM TranMast WHERE M_Type IS NOT NULL AND AcNo "
                          "IS NOT NULL%3 GROUP BY M_Type, AcNo, %1, %2")
        .arg(month, type, cond);
}

// The same by kind and day.
QString kindSumsSql(const QString& where)
{
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where);
    return QStringLiteral("SELECT M_Type, COALESCE(TranDate, ?) AS Day, SUM(COALESCE(Cr_Amt, 0)) AS Credits, "
                          "SUM(COALESCE(Dr_Amt, 0)) AS Debits FROM TranMast WHERE M_Type IS NOT NULL AND AcNo IS NOT NULL%1 "
                          "GROUP BY M_Type, TranDate")
        .arg(cond);
}

const QString kAccountColumns = QStringLiteral("M_Type, AcNo, Month, TranType, Credits, Debits");
const QString kYearColumns = QStringLiteral("M_Type, AcNo, Year, TranType, Credits, Debits");

qint64 yearNumber(qint64 month)
{
    if (month == kUndatedDay.toJulianDay())
        return month;
    const QDate d = QDate::fromJulianDay(month);
    return QDate(d.month() >= 4 ? d.year() : d.year() - 1, 4, 1).toJulianDay();
}

// The kept months of a year (the undated ones for kUndatedDay), as a
// condition on Month and its values.
std::pair<QString, QVariantList> monthsOfYear(qint64 year)
{
    if (year == kUndatedDay.toJulianDay())
        return {QStringLiteral("Month = ?"), {kUndatedDay}};
    const QDate first = QDate::fromJulianDay(year);
    return {QStringLiteral("Month >= ? AND Month < ?"), {first, first.addYears(1)}};
}

// The accounts of each period of a map keyed by period, kind and account,
// some at a time: `each` gets the period and a condition selecting those
// accounts' rows ("(M_Type = ? AND AcNo = ?) OR ...") with its values.
void forAccountsByPeriod(const std::map<AccountMonthKey, AccountAdded>& periods,
                         const std::function<void(qint64, const QString&, const QVariantList&)>& each)
{
    constexpr int kAccountsPerStatement = 50;
    for (auto it = periods.begin(); it != periods.end();) {
        const qint64 period = std::get<0>(it->first);
        QStringList terms;
        QVariantList accounts;
        for (; it != periods.end() && std::get<0>(it->first) == period && terms.size() < kAccountsPerStatement; ++it) {
            terms << QStringLiteral("(M_Type = ? AND AcNo = ?)");
            accounts << it->second.kind << it->second.acNo;
        }
        each(period, QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")"), accounts);
    }
}

// Sums the years given of the accounts given again from their kept months:
// the years follow the months.
void resumAccountYears(Database& db, const std::map<AccountMonthKey, AccountAdded>& years)
{
    forAccountsByPeriod(years, [&](qint64 year, const QString& ofAccounts, const QVariantList& accounts) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Year = ? AND ").arg(kYearTable) + ofAccounts,
                QVariantList{QDate::fromJulianDay(year)} + accounts);
        const auto [months, monthParams] = monthsOfYear(year);
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT M_Type, AcNo, ?, TranType, SUM(Credits), SUM(Debits) FROM %3 "
                               "WHERE %4 AND %5 GROUP BY M_Type, AcNo, TranType")
                    .arg(kYearTable, kYearColumns, kAccountTable, months, ofAccounts),
                QVariantList{QDate::fromJulianDay(year)} + monthParams + accounts);
    });
}

void resumWholeYears(Database& db, const QList<qint64>& years)
{
    for (qint64 year : years) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Year = ?").arg(kYearTable), {QDate::fromJulianDay(year)});
        const auto [months, monthParams] = monthsOfYear(year);
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT M_Type, AcNo, ?, TranType, SUM(Credits), SUM(Debits) FROM %3 "
                               "WHERE %4 GROUP BY M_Type, AcNo, TranType")
                    .arg(kYearTable, kYearColumns, kAccountTable, months),
                QVariantList{QDate::fromJulianDay(year)} + monthParams);
    }
}

void resumKinds(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
                const QVariantList& dayParams)
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(kKindTable) + (dayCond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dayCond),
            dayParams);
    db.exec(QStringLiteral("INSERT INTO %1 (M_Type, TranDate, Credits, Debits) ").arg(kKindTable) + kindSumsSql(tranCond),
            QVariantList{kUndatedDay} + tranParams);
}

qint64 monthNumber(const QDate& d)
{
    return d.isValid() ? QDate(d.year(), d.month(), 1).toJulianDay() : kUndatedDay.toJulianDay();
}

// The TranMast rows of a month (the undated rows for kUndatedDay), as a
// condition and its values.
std::pair<QString, QVariantList> rowsOfMonth(qint64 month)
{
    if (month == kUndatedDay.toJulianDay())
        return {QStringLiteral("TranDate IS NULL"), {}};
    const QDate first = QDate::fromJulianDay(month);
    return {QStringLiteral("TranDate >= ? AND TranDate <= ?"), {first, first.addMonths(1).addDays(-1)}};
}

// Sums again the months of the accounts given, from their rows.
void resumAccountMonths(Database& db, const std::map<AccountMonthKey, AccountAdded>& months)
{
    forAccountsByPeriod(months, [&](qint64 month, const QString& ofAccounts, const QVariantList& accounts) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Month = ? AND ").arg(kAccountTable) + ofAccounts,
                QVariantList{QDate::fromJulianDay(month)} + accounts);
        const auto [rows, rowParams] = rowsOfMonth(month);
        db.exec(QStringLiteral("INSERT INTO %1 (%2) ").arg(kAccountTable, kAccountColumns)
                    + accountSumsSql(db, rows + QStringLiteral(" AND ") + ofAccounts),
                QVariantList{kUndatedDay} + rowParams + accounts);
    });
}

// Sums again every account's months of the months given (in order).
void resumWholeMonths(Database& db, const QList<qint64>& months)
{
    for (qint64 month : months) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Month = ?").arg(kAccountTable), {QDate::fromJulianDay(month)});
        const auto [rows, rowParams] = rowsOfMonth(month);
        db.exec(QStringLiteral("INSERT INTO %1 (%2) ").arg(kAccountTable, kAccountColumns) + accountSumsSql(db, rows),
                QVariantList{kUndatedDay} + rowParams);
    }
}

// Notes the accounts' months of the TranMast rows a condition selects.
void noteAccountsOfRows(Database& db, PendingDays& p, const QString& where, const QVariantList& params)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT M_Type, AcNo, TranDate FROM TranMast WHERE M_Type IS NOT NULL "
                                          "AND AcNo IS NOT NULL AND (%1)")
                               .arg(where),
                           params);
    while (q.next()) {
        const QString kind = q.value(0).toString(), acNo = q.value(1).toString();
        const AccountMonthKey key{monthNumber(toDate(q.value(2))), kind.toCaseFolded(), acNo.toCaseFolded()};
        if (!p.accountMonths.contains(key))
            p.accountMonths.emplace(key, AccountAdded{kind, acNo, {}, 0, 0});
    }
}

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
    resumKinds(db, tranCond, tranParams, dayCond, dayParams);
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

void rebuildAccountsLocked(Database& db)
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(kAccountTable));
    db.exec(QStringLiteral("INSERT INTO %1 (%2) ").arg(kAccountTable, kAccountColumns) + accountSumsSql(db, {}),
            {kUndatedDay});
    db.exec(QStringLiteral("DELETE FROM %1").arg(kYearTable));
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT M_Type, AcNo, Year, TranType, SUM(Credits), SUM(Debits) FROM "
                           "(SELECT M_Type, AcNo, CASE WHEN Month = ? THEN Month ELSE %4 END AS Year, TranType, Credits, "
                           "Debits FROM %3) m GROUP BY M_Type, AcNo, Year, TranType")
                .arg(kYearTable, kYearColumns, kAccountTable, yearOfSql(db, QStringLiteral("Month"))),
            {kUndatedDay});
    resumKinds(db, {}, {}, {}, {});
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
    rebuildAccountsLocked(db);
}

// On PostgreSQL a desk that only adds rows holds the table's lock shared
// and each day's lock shared, in day order (the added rows then wait for
// each other row by row, taken in head order). One that sums days or
// accounts' months again, or the whole table, holds the table's lock alone.
// SQLite lets one writer in at a time.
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
                for (const auto& [key, k] : p->kindsAdded)
                    p->days.insert(key.first);
                for (const auto& [key, a] : p->accountsAdded) {
                    const AccountMonthKey month{std::get<0>(key), std::get<1>(key), std::get<2>(key)};
                    p->accountMonths.try_emplace(month, AccountAdded{a.kind, a.acNo, {}, 0, 0});
                }
                const int level = db.transactionDepth();
                for (auto it = p->broughtInLevels.begin(); it != p->broughtInLevels.end();) {
                    if (it->level > level) {
                        p->days.unite(it->days);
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
    for (auto it = p.kindsAdded.begin(); it != p.kindsAdded.end();)
        it = p.days.contains(it->first.first) ? p.kindsAdded.erase(it) : std::next(it);
    QList<qint64> days(p.days.begin(), p.days.end());
    std::sort(days.begin(), days.end());
    // The accounts' months to sum again: those noted, and those of every
    // account with rows on a day summed again, as the rows stand now; many
    // days have their months summed again whole. The rows added to them are
    // taken in by the sums.
    QList<qint64> wholeMonths;
    if (days.size() > kLockDaysAtMost) {
        for (qint64 d : days) {
            const qint64 m = d == kUndatedDay.toJulianDay() ? d : monthNumber(QDate::fromJulianDay(d));
            if (wholeMonths.isEmpty() || wholeMonths.last() != m)
                wholeMonths << m;
        }
        p.accountMonths.clear();
    } else if (!days.isEmpty()) {
        const auto [where, params] = rowsOfDays(days);
        noteAccountsOfRows(db, p, where, params);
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
    // table's lock shared and its days' locks shared, in one statement taken
    // in the order they are listed: the statement that adds to the totals (a
    // round trip less for a posting). That statement reads nothing, and its
    // addition finds a day's row as the desk before it left it, even one
    // committed while it waited for the lock.
    QString locks;
    QVariantList lockParams;
    if (db.engine() == Engine::PostgreSQL) {
        if (!days.isEmpty() || !p.accountMonths.empty()) {
            lockWhole(db);
        } else {
            QStringList each{QStringLiteral("pg_advisory_xact_lock_shared(hashtext(?), 0)")};
            lockParams << QString(kLockName);
            for (qint64 d : std::as_const(addedDays)) {
                each << QStringLiteral("pg_advisory_xact_lock_shared(hashtext(?), ?)");
                lockParams << QString(kLockName) << int(d);
            }
            locks = QStringLiteral("SELECT ") + each.join(QStringLiteral(", "));
            if (p.added.empty() && p.lines.empty() && p.numbers.empty() && p.accountsAdded.empty()
                && p.kindsAdded.empty()) {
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
    resumWholeMonths(db, wholeMonths);
    resumAccountMonths(db, p.accountMonths);
    // The years of the months summed again follow them, once the months'
    // additions below are in; the rest of the additions go to the years too.
    QList<qint64> wholeYears;
    for (qint64 m : std::as_const(wholeMonths))
        if (wholeYears.isEmpty() || wholeYears.last() != yearNumber(m))
            wholeYears << yearNumber(m);
    std::map<AccountMonthKey, AccountAdded> accountYears;
    for (const auto& [k, a] : p.accountMonths)
        accountYears.try_emplace({yearNumber(std::get<0>(k)), std::get<1>(k), std::get<2>(k)}, a);
    std::map<std::tuple<qint64, QString, QString, QString>, AccountAdded> yearsAdded;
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
    {
        // The accounts' months, in month, kind, account and type order, one
        // row each (the map holds each account once, however spelt).
        const QString typed = QStringLiteral("v.M_Type, v.AcNo, CAST(v.Month AS DATE), v.TranType, "
                                             "CAST(v.Credits AS DOUBLE PRECISION), CAST(v.Debits AS DOUBLE PRECISION)");
        for (const auto& [k, a] : p.accountsAdded) {
            values << QStringLiteral("(?, ?, ?, ?, ?, ?)");
            params << a.kind << a.acNo << QDate::fromJulianDay(std::get<0>(k)) << a.type << a.credits << a.debits;
        }
        flush(kAccountTable, kAccountColumns, typed, QStringLiteral("M_Type, AcNo, Month, TranType"));
        resumWholeYears(db, wholeYears);
        resumAccountYears(db, accountYears);
        for (const auto& [k, a] : yearsAdded) {
            values << QStringLiteral("(?, ?, ?, ?, ?, ?)");
            params << a.kind << a.acNo << QDate::fromJulianDay(std::get<0>(k)) << a.type << a.credits << a.debits;
        }
        flush(kYearTable, kYearColumns, QString(typed).replace(QStringLiteral("v.Month"), QStringLiteral("v.Year")),
              QStringLiteral("M_Type, AcNo, Year, TranType"));
    }
    {
        const QString columns = QStringLiteral("M_Type, TranDate, Credits, Debits");
        const QString typed = QStringLiteral("v.M_Type, CAST(v.TranDate AS DATE), CAST(v.Credits AS DOUBLE PRECISION), "
                                             "CAST(v.Debits AS DOUBLE PRECISION)");
        for (const auto& [k, a] : p.kindsAdded) {
            values << QStringLiteral("(?, ?, ?, ?)");
            params << a.kind << QDate::fromJulianDay(k.first) << a.credits << a.debits;
        }
        flush(kKindTable, columns, typed, QStringLiteral("M_Type, TranDate"));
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

TableDef accountMonthTotalTable()
{
    TableDef t;
    t.name = kAccountTable;
    t.columns = {
        nameCol(QStringLiteral("M_Type"), 4),
        nameCol(QStringLiteral("AcNo"), 6),
        dateCol(QStringLiteral("Month")),
        nameCol(QStringLiteral("TranType"), 2),
        amountCol(QStringLiteral("Credits")),
        amountCol(QStringLiteral("Debits")),
    };
    for (int i = 0; i < 4; ++i)
        t.columns[i].notNull = true;
    // One key, the one an addition names; an account's months are read by it.
    t.indexes = {{QStringLiteral("ixAccountMonthTotalKey"),
                  {QStringLiteral("M_Type"), QStringLiteral("AcNo"), QStringLiteral("Month"), QStringLiteral("TranType")},
                  true}};
    return t;
}

TableDef accountYearTotalTable()
{
    TableDef t = accountMonthTotalTable();
    t.name = kYearTable;
    t.columns[2].name = QStringLiteral("Year");
    t.indexes = {{QStringLiteral("ixAccountYearTotalKey"),
                  {QStringLiteral("M_Type"), QStringLiteral("AcNo"), QStringLiteral("Year"), QStringLiteral("TranType")},
                  true}};
    return t;
}

TableDef kindDayTotalTable()
{
    TableDef t;
    t.name = kKindTable;
    t.columns = {
        nameCol(QStringLiteral("M_Type"), 4),
        dateCol(QStringLiteral("TranDate")),
        amountCol(QStringLiteral("Credits")),
        amountCol(QStringLiteral("Debits")),
    };
    t.columns[0].notNull = true;
    t.columns[1].notNull = true;
    t.indexes = {{QStringLiteral("ixKindDayTotalKey"), {QStringLiteral("M_Type"), QStringLiteral("TranDate")}, true}};
    return t;
}

namespace {

void ensureAccountTotalTables(SchemaBuilder& b)
{
    const bool had =
        b.catalog().hasTable(kAccountTable) && b.catalog().hasTable(kYearTable) && b.catalog().hasTable(kKindTable);
    b.table(accountMonthTotalTable());
    b.table(accountYearTotalTable());
    b.table(kindDayTotalTable());
    // Tables made now are summed from the ledger once (accountTotalsRuleChanged).
    if (!had && b.catalog().hasTable(QStringLiteral("SchemaObjects")))
        b.db().exec(QStringLiteral("DELETE FROM SchemaObjects WHERE Name = ?"), {kAccountTable});
    if (b.engine() != Engine::PostgreSQL)
        return;
    // As the heads' totals: no index carries the amounts, and each page
    // keeps room for the new version of a row a posting adds to.
    b.keepRoomForUpdates(kAccountTable, kRoomPercent);
    b.keepRoomForUpdates(kYearTable, kRoomPercent);
    b.keepRoomForUpdates(kKindTable, kRoomPercent);
}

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
    ensureAccountTotalTables(b);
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
    QList<qint64> noted;
    for (const QDate& d : days) {
        noted << dayNumber(d);
        p->days.insert(noted.last());
    }
    // The accounts that have rows on the days now: a row removed or moved
    // after this leaves its account's month to be summed again. Many days
    // have their months summed again whole.
    if (p->days.size() <= kLockDaysAtMost) {
        const auto [where, params] = rowsOfDays(noted);
        noteAccountsOfRows(db, *p, where, params);
    }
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
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        noteLedgerRows(db, where, params);
        t.commit();
        return;
    }
    PendingDays* p = pending(db, true);
    QSet<qint64> days;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT TranDate, M_Type, AcNo FROM TranMast WHERE ") + where, params);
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
    std::vector<BroughtIn> levels = std::move(p->broughtInLevels);
    if (db.transactionDepth() > 1 && !p->whole) {
        BroughtIn in;
        in.level = db.transactionDepth();
        in.days = p->days;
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

bool accountTotalsRuleChanged(SchemaBuilder& b)
{
    return b.derivationChanged(kAccountTable, kAccountRule);
}

void rebuildAccountTotals(Database& db)
{
    Transaction t(db);
    lockWhole(db);
    bringHeadDayTotalsUpToDate(db);
    rebuildAccountsLocked(db);
    t.commit();
}

SqlFragment accountTotalsSql(Database& db, const QString& kind, const QDate& asOf, const QString& accounts,
                             const QVariantList& accountParams)
{
    bringHeadDayTotalsUpToDate(db);
    SqlFragment f;
    // The kept figures of every account of the kind: a few rows an account,
    // read faster whole than picked by a list.
    const auto kept = [&](const QString& table, const QString& period) {
        return QStringLiteral("SELECT k.AcNo AS AcNo, k.TranType AS TranType, k.Credits AS Credits, k.Debits AS Debits "
                              "FROM %1 k WHERE k.M_Type = ? AND %2")
            .arg(table, period);
    };
    if (!asOf.isValid()) {
        f.sql = kept(kYearTable, QStringLiteral("1 = 1"));
        f.params << kind;
        return f;
    }
    // The years before the day's year, its months before the day's month,
    // and the rows of that month up to the day; a day that ends its month
    // (or its year) takes that month (or year) from the kept figures too.
    const QDate monthStart(asOf.year(), asOf.month(), 1);
    const QDate yearStart = QDate::fromJulianDay(yearNumber(monthStart.toJulianDay()));
    const bool endsMonth = asOf.addDays(1).day() == 1;
    const bool endsYear = endsMonth && asOf.month() == 3;
    f.sql = kept(kYearTable, endsYear ? QStringLiteral("k.Year <= ?") : QStringLiteral("k.Year < ?"));
    f.params << kind << yearStart;
    if (endsYear)
        return f;
    f.sql += QStringLiteral(" UNION ALL ")
             + kept(kAccountTable, endsMonth ? QStringLiteral("k.Month >= ? AND k.Month <= ?")
                                             : QStringLiteral("k.Month >= ? AND k.Month < ?"));
    f.params << kind << yearStart << monthStart;
    if (endsMonth)
        return f;
    // The rows of the month, account by account through the account index:
    // SQLite takes the list's accounts one after another; PostgreSQL is told
    // to, as it would otherwise read every row of the kind in that index.
    const QString rows = QStringLiteral("t.M_Type = ? AND t.TranDate >= ? AND t.TranDate <= ?");
    const QString columns = QStringLiteral("t.AcNo, %1, COALESCE(t.Cr_Amt, 0), COALESCE(t.Dr_Amt, 0)")
                                .arg(keptTypeSql(db, QStringLiteral("t.TranType")));
    const QVariantList rowParams{kind, monthStart, asOf};
    if (accounts.isEmpty()) {
        f.sql += QStringLiteral(" UNION ALL SELECT %1 FROM TranMast t WHERE %2").arg(columns, rows);
        f.params << rowParams;
    } else if (db.engine() == Engine::PostgreSQL) {
        f.sql += QStringLiteral(" UNION ALL SELECT %1 FROM (SELECT DISTINCT a.AcNo FROM (%3) a (AcNo)) l CROSS JOIN "
                                "LATERAL (SELECT * FROM TranMast t WHERE t.AcNo = l.AcNo AND %2) t")
                     .arg(columns, rows, accounts);
        f.params << accountParams << rowParams;
    } else {
        f.sql += QStringLiteral(" UNION ALL SELECT %1 FROM TranMast t WHERE %2 AND t.AcNo IN (%3)").arg(columns, rows, accounts);
        f.params << rowParams << accountParams;
    }
    return f;
}

QSqlQuery kindDayTotalsQuery(Database& db, const QString& kind, const QDate& from, const QDate& to)
{
    bringHeadDayTotalsUpToDate(db);
    return db.query(QStringLiteral("SELECT TranDate, Credits, Debits FROM %1 WHERE M_Type = ? AND TranDate >= ? "
                                   "AND TranDate <= ? ORDER BY TranDate")
                        .arg(kKindTable),
                    {kind, from, to});
}

QStringList accountTotalDifferences(Database& db)
{
    bringHeadDayTotalsUpToDate(db);
    struct Sums {
        QString text;
        double keptCr = 0, keptDr = 0, ledgerCr = 0, ledgerDr = 0;
    };
    QHash<QString, Sums> all;
    // Rows of the key's columns ("kind account month type" or "kind day"),
    // credits, debits.
    auto read = [&](const QString& what, int keyColumns, QSqlQuery q, double Sums::*credits, double Sums::*debits) {
        const int dateColumn = keyColumns == 4 ? 2 : 1;
        while (q.next()) {
            QStringList parts{what};
            for (int i = 0; i < keyColumns; ++i)
                parts << (i == dateColumn ? toDate(q.value(i)).toString(QStringLiteral("dd/MM/yyyy")) : q.value(i).toString());
            Sums& s = all[parts.join(QLatin1Char(' ')).toCaseFolded()];
            s.text = parts.join(QLatin1Char(' '));
            s.*credits += q.value(keyColumns).toDouble();
            s.*debits += q.value(keyColumns + 1).toDouble();
        }
    };
    read(QStringLiteral("account"), 4,
         db.query(QStringLiteral("SELECT M_Type, AcNo, Month, TranType, Credits, Debits FROM %1").arg(kAccountTable)),
         &Sums::keptCr, &Sums::keptDr);
    read(QStringLiteral("account"), 4, db.query(accountSumsSql(db, {}), {kUndatedDay}), &Sums::ledgerCr, &Sums::ledgerDr);
    read(QStringLiteral("year"), 4,
         db.query(QStringLiteral("SELECT M_Type, AcNo, Year, TranType, Credits, Debits FROM %1").arg(kYearTable)),
         &Sums::keptCr, &Sums::keptDr);
    read(QStringLiteral("year"), 4, db.query(accountSumsSql(db, {}, true), {kUndatedDay}), &Sums::ledgerCr,
         &Sums::ledgerDr);
    read(QStringLiteral("kind"), 2,
         db.query(QStringLiteral("SELECT M_Type, TranDate, Credits, Debits FROM %1").arg(kKindTable)), &Sums::keptCr,
         &Sums::keptDr);
    read(QStringLiteral("kind"), 2, db.query(kindSumsSql({}), {kUndatedDay}), &Sums::ledgerCr, &Sums::ledgerDr);
    QStringList out;
    for (const Sums& s : std::as_const(all))
        if (roundPaise(s.keptCr) != roundPaise(s.ledgerCr) || roundPaise(s.keptDr) != roundPaise(s.ledgerDr))
            out << QStringLiteral("%1 kept %2/%3, ledger %4/%5")
                       .arg(s.text)
                       .arg(s.keptCr, 0, 'f', 2)
                       .arg(s.keptDr, 0, 'f', 2)
                       .arg(s.ledgerCr, 0, 'f', 2)
                       .arg(s.ledgerDr, 0, 'f', 2);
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
