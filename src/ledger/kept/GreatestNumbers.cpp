#include "ledger/kept/GreatestNumbers.h"

#include "ledger/kept/AccountTotals.h"
#include "ledger/kept/KeptTotalsParts.h"
#include "platform/db/EngineNames.h"

#include <QHash>
#include <QSqlQuery>

#include <optional>

namespace kovira {

using namespace kept;

namespace {

// How the greatest voucher numbers are kept: the greatest Rec_No of each
// writer and day.
const QString kNumberRule = QStringLiteral("the greatest Rec_No of the rows of each writer (RptMod) and day");
const QString kNumberTable = QStringLiteral("VoucherNoDay");
// PostgreSQL: the index a year's greatest number is read from: the writer
// folded once as the row is written (foldedPg), the society's year of the
// day, and the number, so that a writer's greatest of a year is the last
// entry of its year's range, one descent of the index a writer, however
// many days the year has. (A list of writers compared with the case-blind
// key read the whole table: a case-blind key folds both sides of every
// comparison, and writers bound as text do not reach it.)
const QString kGreatestIndexPg = QStringLiteral("ixVoucherNoDayYearFold");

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

} // namespace

namespace kept {

void resumNumbers(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
                  const QVariantList& dayParams)
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(kNumberTable) + (dayCond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dayCond),
            dayParams);
    db.exec(QStringLiteral("INSERT INTO %1 (RptMod, TranDate, GreatestNo) ").arg(kNumberTable) + numbersSql(db, tranCond),
            QVariantList{kUndatedDay} + tranParams);
}

// The greatest numbers of the rows added, one row per writer and day (the
// map holds each writer once, however spelt), in day and writer order.
void addToNumbers(Database& db, Additions& out, const std::map<NumberKey, NumberAdded>& numbers)
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    AdditionWriter w(out, kNumberTable, QStringLiteral("RptMod, TranDate, GreatestNo"),
                     QStringLiteral("v.RptMod, CAST(v.TranDate AS DATE), CAST(v.GreatestNo AS DOUBLE PRECISION)"),
                     QStringLiteral("RptMod, TranDate"),
                     QStringLiteral("GreatestNo = %1(%2.GreatestNo, excluded.GreatestNo)")
                         .arg(pg ? QStringLiteral("GREATEST") : QStringLiteral("max"), kNumberTable));
    for (const auto& [k, n] : numbers)
        w.add({n.first, QDate::fromJulianDay(k.first), n.second});
    w.finish();
}

void ensureVoucherNoDayTable(SchemaBuilder& b)
{
    const bool had = b.catalog().hasTable(kNumberTable);
    b.table(voucherNoDayTable(b.engine()));
    if (b.engine() == Engine::PostgreSQL && !b.catalog().hasIndex(kGreatestIndexPg))
        b.db().exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + kGreatestIndexPg + QStringLiteral(" ON ") + kNumberTable
                    + QStringLiteral(" (") + foldedPg(QStringLiteral("RptMod")) + QStringLiteral(", ")
                    + yearOfSql(b.db(), QStringLiteral("TranDate")) + QStringLiteral(", GreatestNo)"));
    // A table made now is filled from the ledger once (keptNumbersRuleChanged).
    if (!had && b.catalog().hasTable(QStringLiteral("SchemaObjects")))
        b.db().exec(QStringLiteral("DELETE FROM SchemaObjects WHERE Name = ?"), {kNumberTable});
}

} // namespace kept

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
    t.indexes = {{QStringLiteral("ixVoucherNoDayKey"), {QStringLiteral("RptMod"), QStringLiteral("TranDate")}, true},
                 // The greatest number of the whole ledger, one descent.
                 {QStringLiteral("ixVoucherNoDayNumber"), {QStringLiteral("GreatestNo")}}};
    // SQLite reads a year's greatest numbers from an index carrying them;
    // PostgreSQL from one on the folded writer (ensureVoucherNoDayTable).
    if (engine != Engine::PostgreSQL)
        t.indexes.append({QStringLiteral("ixVoucherNoDayGreatest"),
                          {QStringLiteral("RptMod"), QStringLiteral("TranDate"), QStringLiteral("GreatestNo")}});
    return t;
}

bool keptNumbersRuleChanged(SchemaBuilder& b)
{
    return b.derivationChanged(kNumberTable, kNumberRule);
}

void rebuildKeptNumbers(Database& db)
{
    rebuildKeptTable(db, [](Database& d) { resumNumbers(d, {}, {}, {}, {}); });
}

SqlFragment greatestKeptNumberSql(const Database& db, const QStringList& writers, const QDate& from, const QDate& to)
{
    SqlFragment f;
    for (const QString& w : writers)
        f.params << w;
    const bool wholeYear = from.isValid() && from.month() == 4 && from.day() == 1 && to == from.addYears(1).addDays(-1);
    if (db.engine() == Engine::PostgreSQL && wholeYear && !writers.isEmpty()) {
        // Each writer's greatest of the year from its index (kGreatestIndexPg).
        f.sql = QStringLiteral("SELECT MAX(g) FROM (VALUES ")
                + QStringList(writers.size(), QStringLiteral("(lower(CAST(? AS TEXT)))")).join(QStringLiteral(", "))
                + QStringLiteral(") w (k) CROSS JOIN LATERAL (SELECT MAX(GreatestNo) AS g FROM ") + kNumberTable
                + QStringLiteral(" WHERE ") + foldedPg(QStringLiteral("RptMod")) + QStringLiteral(" = w.k AND ")
                + yearOfSql(db, QStringLiteral("TranDate")) + QStringLiteral(" = ?) n");
        f.params << from;
        return f;
    }
    f.sql = QStringLiteral("SELECT MAX(GreatestNo) FROM ") + kNumberTable + QStringLiteral(" WHERE ")
            + keptKeyIs(db, QStringLiteral("RptMod"), writers.size())
            + QStringLiteral(" AND TranDate >= ? AND TranDate <= ?");
    f.params << from << to;
    return f;
}

QString greatestLedgerNumberSql()
{
    // The kept numbers hold every row of a writer; the rows of none (an
    // older database's) are few, and found by the voucher index.
    return QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(GreatestNo) AS n FROM %1 UNION ALL "
                          "SELECT MAX(Rec_No) FROM TranMast WHERE RptMod IS NULL) g")
        .arg(kNumberTable);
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
    const auto fold = foldedAsTheDatabase(db);
    auto read = [&](QSqlQuery q, std::optional<double> Greatest::*side) {
        while (q.next()) {
            const QString writer = q.value(0).toString();
            const QDate day = toDate(q.value(1));
            Greatest& g = all[fold(writer) + QLatin1Char('\x1f') + day.toString(Qt::ISODate)];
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

} // namespace kovira
