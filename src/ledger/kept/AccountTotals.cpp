#include "ledger/kept/AccountTotals.h"

#include "core/NumberFormat.h"
#include "ledger/kept/KeptTotalsParts.h"
#include "platform/db/EngineNames.h"

#include <QHash>
#include <QSqlQuery>

#include <functional>

namespace kovira {

using namespace kept;

namespace {

// How the accounts' totals are kept: every row of an account, its opening
// row too, by month and type, and every row of a kind by day.
const QString kAccountRule = QStringLiteral("each account's credits and debits by month and by year from April, and "
                                            "type, every row counting; each kind's by day");
const QString kAccountTable = QStringLiteral("AccountMonthTotal");
const QString kKindTable = QStringLiteral("KindDayTotal");
const QString kYearTable = QStringLiteral("AccountYearTotal");

// PostgreSQL: the months' and years' one unique key, folded (foldedPg), that
// an addition names.
const QString kMonthFoldIndexPg = QStringLiteral("ixAccountMonthTotalFold");
const QString kYearFoldIndexPg = QStringLiteral("ixAccountYearTotalFold");
QString accountFoldKeyPg(const QString& period)
{
    return QStringList{foldedPg(QStringLiteral("M_Type")), foldedPg(QStringLiteral("AcNo")), period,
                       foldedPg(QStringLiteral("TranType"))}
        .join(QStringLiteral(", "));
}

// The first day of the month of a date column (NULL for none).
QString monthOfSql(const Database& db, const QString& column)
{
    return db.engine() == Engine::PostgreSQL ? QStringLiteral("CAST(date_trunc('month', %1) AS DATE)").arg(column)
                                             : QStringLiteral("substr(%1, 1, 8) || '01'").arg(column);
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
// some at a time: `each` gets the period, a condition selecting those
// accounts' kept rows (keptKeyIs), the same of their TranMast rows
// ("(M_Type = ? AND AcNo = ?) OR ..."), and the values of either.
void forAccountsByPeriod(const Database& db, const AccountPeriods& periods,
                         const std::function<void(qint64, const QString&, const QString&, const QVariantList&)>& each)
{
    constexpr int kAccountsPerStatement = 50;
    const QString keptTerm = QStringLiteral("(%1 AND %2)").arg(keptKeyIs(db, QStringLiteral("M_Type")),
                                                               keptKeyIs(db, QStringLiteral("AcNo")));
    for (auto it = periods.begin(); it != periods.end();) {
        const qint64 period = std::get<0>(it->first);
        QStringList kept, rows;
        QVariantList accounts;
        for (; it != periods.end() && std::get<0>(it->first) == period && rows.size() < kAccountsPerStatement; ++it) {
            kept << keptTerm;
            rows << QStringLiteral("(M_Type = ? AND AcNo = ?)");
            accounts << it->second.kind << it->second.acNo;
        }
        const QString either = QStringLiteral(" OR ");
        each(period, QStringLiteral("(") + kept.join(either) + QStringLiteral(")"),
             QStringLiteral("(") + rows.join(either) + QStringLiteral(")"), accounts);
    }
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

// Runs of consecutive periods (months, or years) in order, each as its first
// and last; the undated rows' period alone.
QList<QPair<qint64, qint64>> runsOf(const QList<qint64>& periods, int monthsApart)
{
    QList<QPair<qint64, qint64>> runs;
    const qint64 undated = kUndatedDay.toJulianDay();
    for (qint64 p : periods) {
        if (!runs.isEmpty() && p != undated && runs.last().second != undated
            && QDate::fromJulianDay(runs.last().second).addMonths(monthsApart).toJulianDay() == p)
            runs.last().second = p;
        else
            runs.append({p, p});
    }
    return runs;
}

} // namespace

namespace kept {

qint64 monthNumber(const QDate& d)
{
    return d.isValid() ? QDate(d.year(), d.month(), 1).toJulianDay() : kUndatedDay.toJulianDay();
}

qint64 yearNumber(qint64 month)
{
    if (month == kUndatedDay.toJulianDay())
        return month;
    const QDate d = QDate::fromJulianDay(month);
    return QDate(d.month() >= 4 ? d.year() : d.year() - 1, 4, 1).toJulianDay();
}

QString yearOfSql(const Database& db, const QString& column)
{
    return db.engine() == Engine::PostgreSQL
               ? QStringLiteral("CAST(date_trunc('year', %1 - INTERVAL '3 months') + INTERVAL '3 months' AS DATE)").arg(column)
               : QStringLiteral("(CASE WHEN substr(%1, 6, 2) >= '04' THEN substr(%1, 1, 4) ELSE "
                                "CAST(CAST(substr(%1, 1, 4) AS INTEGER) - 1 AS TEXT) END || '-04-01')")
                     .arg(column);
}


void resumAccountYears(Database& db, const AccountPeriods& years)
{
    forAccountsByPeriod(db, years, [&](qint64 year, const QString& ofAccounts, const QString&, const QVariantList& accounts) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Year = ? AND ").arg(kYearTable) + ofAccounts,
                QVariantList{QDate::fromJulianDay(year)} + accounts);
        const auto [months, monthParams] = monthsOfYear(year);
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT M_Type, AcNo, ?, TranType, SUM(Credits), SUM(Debits) FROM %3 "
                               "WHERE %4 AND %5 GROUP BY M_Type, AcNo, TranType")
                    .arg(kYearTable, kYearColumns, kAccountTable, months, ofAccounts),
                QVariantList{QDate::fromJulianDay(year)} + monthParams + accounts);
    });
}

// A run of years at a time: one pass over their kept rows and their months.
void resumWholeYears(Database& db, const QList<qint64>& years)
{
    for (const auto& [first, last] : runsOf(years, 12)) {
        if (first == kUndatedDay.toJulianDay()) {
            db.exec(QStringLiteral("DELETE FROM %1 WHERE Year = ?").arg(kYearTable), {kUndatedDay});
            db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT M_Type, AcNo, Month, TranType, SUM(Credits), SUM(Debits) "
                                   "FROM %3 WHERE Month = ? GROUP BY M_Type, AcNo, Month, TranType")
                        .arg(kYearTable, kYearColumns, kAccountTable),
                    {kUndatedDay});
            continue;
        }
        const QDate from = QDate::fromJulianDay(first), to = QDate::fromJulianDay(last);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Year >= ? AND Year <= ?").arg(kYearTable), {from, to});
        const QString year = yearOfSql(db, QStringLiteral("Month"));
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT M_Type, AcNo, %4, TranType, SUM(Credits), SUM(Debits) FROM %3 "
                               "WHERE Month >= ? AND Month < ? GROUP BY M_Type, AcNo, %4, TranType")
                    .arg(kYearTable, kYearColumns, kAccountTable, year),
                {from, to.addYears(1)});
    }
}

void resumKindDays(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
                   const QVariantList& dayParams)
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(kKindTable) + (dayCond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dayCond),
            dayParams);
    db.exec(QStringLiteral("INSERT INTO %1 (M_Type, TranDate, Credits, Debits) ").arg(kKindTable) + kindSumsSql(tranCond),
            QVariantList{kUndatedDay} + tranParams);
}

void resumAccountMonths(Database& db, const AccountPeriods& months)
{
    forAccountsByPeriod(db, months, [&](qint64 month, const QString& ofAccounts, const QString& ofTheirRows,
                                        const QVariantList& accounts) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Month = ? AND ").arg(kAccountTable) + ofAccounts,
                QVariantList{QDate::fromJulianDay(month)} + accounts);
        const auto [rows, rowParams] = rowsOfMonth(month);
        db.exec(QStringLiteral("INSERT INTO %1 (%2) ").arg(kAccountTable, kAccountColumns)
                    + accountSumsSql(db, rows + QStringLiteral(" AND ") + ofTheirRows),
                QVariantList{kUndatedDay} + rowParams + accounts);
    });
}

// A run of months at a time: one pass over their kept rows and their
// ledger rows.
void resumWholeMonths(Database& db, const QList<qint64>& months)
{
    for (const auto& [first, last] : runsOf(months, 1)) {
        if (first == kUndatedDay.toJulianDay()) {
            db.exec(QStringLiteral("DELETE FROM %1 WHERE Month = ?").arg(kAccountTable), {kUndatedDay});
        } else {
            db.exec(QStringLiteral("DELETE FROM %1 WHERE Month >= ? AND Month <= ?").arg(kAccountTable),
                    {QDate::fromJulianDay(first), QDate::fromJulianDay(last)});
        }
        const auto [rows, rowParams] =
            first == kUndatedDay.toJulianDay()
                ? std::pair<QString, QVariantList>{QStringLiteral("TranDate IS NULL"), {}}
                : std::pair<QString, QVariantList>{
                      QStringLiteral("TranDate >= ? AND TranDate <= ?"),
                      {QDate::fromJulianDay(first), QDate::fromJulianDay(last).addMonths(1).addDays(-1)}};
        db.exec(QStringLiteral("INSERT INTO %1 (%2) ").arg(kAccountTable, kAccountColumns) + accountSumsSql(db, rows),
                QVariantList{kUndatedDay} + rowParams);
    }
}

void noteAccountsOfRows(Database& db, AccountPeriods& months, const QString& where, const QVariantList& params)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT M_Type, AcNo, TranDate FROM TranMast WHERE M_Type IS NOT NULL "
                                          "AND AcNo IS NOT NULL AND (%1)")
                               .arg(where),
                           params);
    while (q.next()) {
        const QString kind = q.value(0).toString(), acNo = q.value(1).toString();
        months.try_emplace({monthNumber(toDate(q.value(2))), engineFoldedName(kind), engineFoldedName(acNo)},
                           AccountAdded{kind, acNo, {}, 0, 0});
    }
}

void rebuildAccountTotalsLocked(Database& db)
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
    resumKindDays(db, {}, {}, {}, {});
}

namespace {

const QString kTyped = QStringLiteral("v.M_Type, v.AcNo, CAST(v.Month AS DATE), v.TranType, "
                                      "CAST(v.Credits AS DOUBLE PRECISION), CAST(v.Debits AS DOUBLE PRECISION)");

// An account's months or years, in period, kind, account and type order,
// one row each (the map holds each account once, however spelt).
void addToAccountPeriods(Additions& out, const std::map<AccountTypeKey, AccountAdded>& added,
                         const QString& table, const QString& columns, const QString& typed, const QString& key)
{
    AdditionWriter w(out, table, columns, typed, key, AdditionWriter::addedTo(table));
    for (const auto& [k, a] : added)
        w.add({a.kind, a.acNo, QDate::fromJulianDay(std::get<0>(k)), a.type, a.credits, a.debits});
    w.finish();
}

} // namespace

void addToAccountMonths(Database& db, Additions& out, const std::map<AccountTypeKey, AccountAdded>& added)
{
    addToAccountPeriods(out, added, kAccountTable, kAccountColumns, kTyped, accountTotalsKey(db, QStringLiteral("Month")));
}

void addToAccountYears(Database& db, Additions& out, const std::map<AccountTypeKey, AccountAdded>& added)
{
    addToAccountPeriods(out, added, kYearTable, kYearColumns,
                        QString(kTyped).replace(QStringLiteral("v.Month"), QStringLiteral("v.Year")),
                        accountTotalsKey(db, QStringLiteral("Year")));
}

// A kind's days, in day and kind order.
void addToKindDays(Database& db, Additions& out, const std::map<KindDayKey, AccountAdded>& added)
{
    AdditionWriter w(out, kKindTable, QStringLiteral("M_Type, TranDate, Credits, Debits"),
                     QStringLiteral("v.M_Type, CAST(v.TranDate AS DATE), CAST(v.Credits AS DOUBLE PRECISION), "
                                    "CAST(v.Debits AS DOUBLE PRECISION)"),
                     QStringLiteral("M_Type, TranDate"), AdditionWriter::addedTo(kKindTable));
    for (const auto& [k, a] : added)
        w.add({a.kind, QDate::fromJulianDay(k.first), a.credits, a.debits});
    w.finish();
}

void ensureAccountTotalTables(SchemaBuilder& b)
{
    const bool had =
        b.catalog().hasTable(kAccountTable) && b.catalog().hasTable(kYearTable) && b.catalog().hasTable(kKindTable);
    // The case-blind key's index made before: SQLite's tables are their key
    // now, PostgreSQL's key is folded.
    b.dropIndex(QStringLiteral("ixAccountMonthTotalKey"));
    b.dropIndex(QStringLiteral("ixAccountYearTotalKey"));
    tableWithFoldedKey(b, accountMonthTotalTable(b.engine()), kMonthFoldIndexPg, accountFoldKeyPg(QStringLiteral("Month")));
    tableWithFoldedKey(b, accountYearTotalTable(b.engine()), kYearFoldIndexPg, accountFoldKeyPg(QStringLiteral("Year")));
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

} // namespace kept

TableDef accountMonthTotalTable(Engine engine)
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
    const QStringList key{QStringLiteral("M_Type"), QStringLiteral("AcNo"), QStringLiteral("Month"),
                          QStringLiteral("TranType")};
    // One key, the one an addition names; an account's months are read by
    // it. SQLite keeps the rows in it, one b-tree a table, so that an
    // addition finds and changes its row on one page. PostgreSQL keeps it
    // folded (ensureAccountTotalTables), and the reads name it so
    // (keptKeyIs): a case-blind index beside it would cost a new row more
    // than the row and its folded key together.
    if (engine != Engine::PostgreSQL) {
        t.primaryKey = key;
        t.withoutRowid = true;
    }
    return t;
}

TableDef accountYearTotalTable(Engine engine)
{
    TableDef t = accountMonthTotalTable(engine);
    t.name = kYearTable;
    t.columns[2].name = QStringLiteral("Year");
    if (engine != Engine::PostgreSQL)
        t.primaryKey[2] = QStringLiteral("Year");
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

QString keptKeyIs(const Database& db, const QString& column, qsizetype count)
{
    if (db.engine() != Engine::PostgreSQL)
        return count == 1 ? QStringLiteral("%1 = ?").arg(column) : QStringLiteral("%1 IN (%2)").arg(column, valueMarks(count));
    const QString value = QStringLiteral("lower(CAST(? AS TEXT))");
    if (count == 1)
        return QStringLiteral("%1 = %2").arg(foldedPg(column), value);
    QStringList values(count, value);
    return QStringLiteral("%1 IN (%2)").arg(foldedPg(column), values.join(QStringLiteral(", ")));
}

QString accountTotalsKey(const Database& db, const QString& period)
{
    return db.engine() == Engine::PostgreSQL ? accountFoldKeyPg(period)
                                             : QStringLiteral("M_Type, AcNo, %1, TranType").arg(period);
}

bool accountTotalsRuleChanged(SchemaBuilder& b)
{
    return b.derivationChanged(kAccountTable, kAccountRule);
}

void rebuildAccountTotals(Database& db)
{
    rebuildKeptTable(db, rebuildAccountTotalsLocked);
}

AccountSumSides accountSumSides(const QDate& asOf)
{
    // What each way reads, counted in days of a kind's rows: the month's
    // rows on one side of the day; any of the year's kept months, which are
    // read through every account's months in the account index (about as
    // long as half a month of rows, whatever the number of months), and one
    // more a month; the day's year kept, one more.
    constexpr int kMonthsRead = 16;
    const QDate monthStart(asOf.year(), asOf.month(), 1);
    const QDate yearStart = QDate::fromJulianDay(yearNumber(monthStart.toJulianDay()));
    const int monthsBefore = (monthStart.year() - yearStart.year()) * 12 + monthStart.month() - yearStart.month();
    AccountSumSides best;
    int least = -1;
    for (const bool fromYearEnd : {false, true}) {
        for (const bool monthKept : {false, true}) {
            const int months = fromYearEnd ? 11 - monthsBefore + (monthKept ? 0 : 1) : monthsBefore + (monthKept ? 1 : 0);
            const int days = monthKept ? asOf.daysInMonth() - asOf.day() : asOf.day();
            const int reads = (months > 0 ? kMonthsRead + months : 0) + days + (fromYearEnd ? 1 : 0);
            if (least < 0 || reads < least) {
                least = reads;
                best = {fromYearEnd, monthKept};
            }
        }
    }
    return best;
}

namespace {

// The rows of the day's month an account sum reads (accountTotalsSql): the
// columns of each, the condition on kind and days and its values.
using MonthRows = std::function<void(SqlFragment& f, const QString& columns, const QString& rows,
                                     const QVariantList& rowParams)>;

// accountTotalsSql, the kept figures narrowed by `keptAnd` (" AND ..." on
// k.AcNo, with its values `keptParams`, or nothing for every account), the
// month's rows by `monthRows`.
SqlFragment accountSums(Database& db, const QString& kind, const QDate& asOf, const QString& keptAnd,
                        const QVariantList& keptParams, const MonthRows& monthRows)
{
    bringHeadDayTotalsUpToDate(db);
    SqlFragment f;
    // `less` takes the kept figures off.
    const auto kept = [&](const QString& table, const QString& period, bool less = false) {
        return QStringLiteral("SELECT k.AcNo AS AcNo, k.TranType AS TranType, %3k.Credits AS Credits, %3k.Debits AS "
                              "Debits FROM %1 k WHERE %5 AND %2%4")
            .arg(table, period, less ? QStringLiteral("-") : QString(), keptAnd, keptKeyIs(db, QStringLiteral("k.M_Type")));
    };
    if (!asOf.isValid()) {
        f.sql = kept(kYearTable, QStringLiteral("1 = 1"));
        f.params << kind << keptParams;
        return f;
    }
    // A sum up to the day is read from whichever side of it reads less
    // (accountSumSides). The day's month: its rows up to the day, or its
    // kept figures less its rows after the day (a day that ends its month
    // reads no rows). The months before: the kept years before the day's
    // year and its months before (that month included when taken kept), or
    // the kept years to the day's year's end less its months after (that
    // month included when its rows are read). So the 15th of March reads the
    // kept years to that March less the rows of 16 to 31 March, and no kept
    // month; the 15th of September the years before, April to August kept
    // and the rows of 1 to 15 September; a year's last day its kept years
    // alone. The figures are the same either way: every row is counted once,
    // and what is taken off was added.
    const QDate monthStart(asOf.year(), asOf.month(), 1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    const QDate yearStart = QDate::fromJulianDay(yearNumber(monthStart.toJulianDay()));
    const auto [fromYearEnd, monthKept] = accountSumSides(asOf);
    f.sql = kept(kYearTable, fromYearEnd ? QStringLiteral("k.Year <= ?") : QStringLiteral("k.Year < ?"));
    f.params << kind << yearStart << keptParams;
    // The months between the day's month (itself on the side it is kept)
    // and the year's end, or its start: taken off, or added.
    const QDate split = monthKept ? monthStart.addMonths(1) : monthStart;
    const QDate first = fromYearEnd ? split : yearStart, end = fromYearEnd ? yearStart.addYears(1) : split;
    if (first < end) {
        f.sql += QStringLiteral(" UNION ALL ") + kept(kAccountTable, QStringLiteral("k.Month >= ? AND k.Month < ?"), fromYearEnd);
        f.params << kind << first << end << keptParams;
    }
    if (monthKept && asOf == monthEnd)
        return f;
    const QString rows = QStringLiteral("t.M_Type = ? AND t.TranDate >= ? AND t.TranDate <= ?");
    const QString sign = monthKept ? QStringLiteral("-") : QString();
    const QString columns = QStringLiteral("t.AcNo, %1, %2COALESCE(t.Cr_Amt, 0), %2COALESCE(t.Dr_Amt, 0)")
                                .arg(keptTypeSql(db, QStringLiteral("t.TranType")), sign);
    const QVariantList rowParams = monthKept ? QVariantList{kind, asOf.addDays(1), monthEnd} : QVariantList{kind, monthStart, asOf};
    monthRows(f, columns, rows, rowParams);
    return f;
}

} // namespace

SqlFragment accountKeptSumsSql(Database& db, const QString& kind, const QString& keptAnd, const QVariantList& keptParams)
{
    return accountSums(db, kind, QDate(), keptAnd, keptParams,
                       [](SqlFragment&, const QString&, const QString&, const QVariantList&) {});
}

SqlFragment accountTotalsSql(Database& db, const QString& kind, const QDate& asOf, const QString& accounts,
                             const QVariantList& accountParams)
{
    // The kept figures of every account of the kind: a few rows an account,
    // read faster whole than picked by a list.
    return accountSums(db, kind, asOf, QString(), {},
                       [&](SqlFragment& f, const QString& columns, const QString& rows, const QVariantList& rowParams) {
                           // The rows of the month up to the day, or after it
                           // taken off, account by account through the account
                           // index: SQLite takes the list's accounts one after
                           // another; PostgreSQL is told to, as it would
                           // otherwise read every row of the kind in that index.
                           if (accounts.isEmpty()) {
                               f.sql += QStringLiteral(" UNION ALL SELECT %1 FROM TranMast t WHERE %2").arg(columns, rows);
                               f.params << rowParams;
                           } else if (db.engine() == Engine::PostgreSQL) {
                               f.sql += QStringLiteral(" UNION ALL SELECT %1 FROM (SELECT DISTINCT a.AcNo FROM (%3) a (AcNo)) "
                                                       "l CROSS JOIN LATERAL (SELECT * FROM TranMast t WHERE t.AcNo = "
                                                       "l.AcNo AND %2) t")
                                            .arg(columns, rows, accounts);
                               f.params << accountParams << rowParams;
                           } else {
                               f.sql += QStringLiteral(" UNION ALL SELECT %1 FROM TranMast t WHERE %2 AND t.AcNo IN (%3)")
                                            .arg(columns, rows, accounts);
                               f.params << rowParams << accountParams;
                           }
                       });
}

void readAccountBalances(Database& db, const QString& kind, const QDate& asOf, const QStringList& numbers,
                         const std::function<void(const QString& acNo, double balance)>& take)
{
    constexpr qsizetype kAccountsPerStatement = 500;
    for (qsizetype i = 0; i < numbers.size(); i += kAccountsPerStatement) {
        // At most kAccountsPerStatement numbers, bound in each of the
        // statement's (at most three) parts.
        const QStringList some = numbers.mid(i, kAccountsPerStatement);
        const QString in = QStringLiteral(" AND t.AcNo IN (%1)").arg(valueMarks(some.size()));
        const QVariantList values = boundValues(some);
        const SqlFragment f =
            accountSums(db, kind, asOf, QStringLiteral(" AND ") + keptKeyIs(db, QStringLiteral("k.AcNo"), some.size()), values,
                        [&](SqlFragment& sums, const QString& columns, const QString& rows, const QVariantList& rowParams) {
                            sums.sql += QStringLiteral(" UNION ALL SELECT %1 FROM TranMast t WHERE %2%3")
                                            .arg(columns, rows, in);
                            sums.params << rowParams << values;
                        });
        QSqlQuery q = db.query(
            QStringLiteral("SELECT f.AcNo, SUM(f.Credits) - SUM(f.Debits) FROM (%1) f GROUP BY f.AcNo").arg(f.sql),
            f.params);
        while (q.next())
            take(q.value(0).toString(), q.value(1).toDouble());
    }
}

double kindBalance(Database& db, const QString& kind, const QDate& asOf)
{
    bringHeadDayTotalsUpToDate(db);
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(Credits), 0) - COALESCE(SUM(Debits), 0) FROM %1 WHERE M_Type = ? "
                                    "AND TranDate <= ?")
                         .arg(kKindTable),
                     {kind, asOf})
        .toDouble();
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
    const auto fold = foldedAsTheDatabase(db);
    // Rows of the key's columns ("kind account month type" or "kind day"),
    // credits, debits.
    auto read = [&](const QString& what, int keyColumns, QSqlQuery q, double Sums::*credits, double Sums::*debits) {
        const int dateColumn = keyColumns == 4 ? 2 : 1;
        while (q.next()) {
            QStringList parts{what};
            for (int i = 0; i < keyColumns; ++i)
                parts << (i == dateColumn ? toDate(q.value(i)).toString(QStringLiteral("dd/MM/yyyy")) : q.value(i).toString());
            Sums& s = all[fold(parts.join(QLatin1Char(' ')))];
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

} // namespace kovira
