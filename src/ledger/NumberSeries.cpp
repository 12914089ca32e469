#include "ledger/NumberSeries.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"

#include <cmath>

namespace kovira {

namespace {

QString condition(const NumberSeriesDef& series)
{
    const QString where = series.where.trimmed();
    return where.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("(%1)").arg(where);
}

// The key of a series over all rows is the empty text, never NULL.
QString scopeOf(const NumberSeriesDef& series)
{
    return series.scope.isNull() ? QStringLiteral("") : series.scope;
}

void checkDef(const NumberSeriesDef& series)
{
    if (series.name.isEmpty() || series.table.isEmpty() || series.valueExpr.isEmpty())
        throw KoviraError(QStringLiteral("A number series needs a name, a table and a value"));
}

struct SeriesRow {
    bool found = false;
    qint64 lastNo = 0;
    QString takenIn;
};

SeriesRow seriesRow(Database& db, const NumberSeriesDef& series)
{
    QString sql = QStringLiteral("SELECT LastNo, TakenIn FROM NumberSeries WHERE Series = ? AND Scope = ?");
    // SQLite: the transaction holds the database's write lock already.
    if (db.engine() == Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    QSqlQuery q = db.query(sql, {series.name, scopeOf(series)});
    SeriesRow row;
    if (q.next()) {
        row.found = true;
        row.lastNo = q.value(0).toLongLong();
        row.takenIn = q.value(1).toString();
    }
    return row;
}

} // namespace

TableDef NumberSeries::tableDef()
{
    Column last = bigIntCol(QStringLiteral("LastNo"));
    last.notNull = true;
    return {QStringLiteral("NumberSeries"),
            {textCol(QStringLiteral("Series"), 40), textCol(QStringLiteral("Scope"), 20), last,
             textCol(QStringLiteral("TakenIn"), 40)},
            {QStringLiteral("Series"), QStringLiteral("Scope")},
            {}};
}

qint64 NumberSeries::greatestInUse(Database& db, const NumberSeriesDef& series)
{
    checkDef(series);
    QVariant v;
    if (!series.greatestSql.isEmpty()) {
        // The kept numbers take in the rows this transaction wrote first.
        bringHeadDayTotalsUpToDate(db);
        v = db.scalar(series.greatestSql, series.greatestParams);
    } else {
        v = db.scalar(
            QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3").arg(series.valueExpr, series.table, condition(series)),
            series.params);
    }
    if (v.isNull())
        return 0;
    return std::max<qint64>(0, std::llround(v.toDouble()));
}

bool NumberSeries::inUse(Database& db, const NumberSeriesDef& series, qint64 number)
{
    checkDef(series);
    QVariantList params = series.params;
    params << number;
    return db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3 = ?")
                        .arg(series.table, condition(series), series.valueExpr),
                    params)
        .next();
}

qint64 NumberSeries::propose(Database& db, const NumberSeriesDef& series)
{
    return greatestInUse(db, series) + 1;
}

namespace {

void checkTaking(Database& db, const NumberSeriesDef& series)
{
    checkDef(series);
    if (db.transactionDepth() == 0)
        throw KoviraError(QStringLiteral("A number of the series %1 is taken only inside the transaction "
                                         "that saves it")
                              .arg(series.name));
}

// The series' row is the lock: a second desk waits here until the first
// commits, and then sees the rows the first one wrote.
SeriesRow lockSeries(Database& db, const NumberSeriesDef& series)
{
    checkTaking(db, series);
    SeriesRow row = seriesRow(db, series);
    if (!row.found) {
        // The first number of this scope. Two desks may get here at once on
        // PostgreSQL: the second insert waits for the first desk's commit and
        // then does nothing.
        db.exec(db.engine() == Engine::SQLite
                    ? QStringLiteral("INSERT OR IGNORE INTO NumberSeries (Series, Scope, LastNo) VALUES (?, ?, 0)")
                    : QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo) VALUES (?, ?, 0) "
                                     "ON CONFLICT (Series, Scope) DO NOTHING"),
                {series.name, scopeOf(series)});
        row = seriesRow(db, series);
    }
    return row;
}

} // namespace

bool NumberSeries::claim(Database& db, const NumberSeriesDef& series, qint64 number)
{
    lockSeries(db, series);
    return !inUse(db, series, number);
}

qint64 NumberSeries::take(Database& db, const NumberSeriesDef& series)
{
    return take(db, series, 1).first();
}

QList<qint64> NumberSeries::take(Database& db, const NumberSeriesDef& series, int count)
{
    QList<qint64> numbers;
    if (count <= 0)
        return numbers;
    const QString transaction = db.transactionId();
    qint64 n = 0;
    if (db.engine() == Engine::SQLite) {
        // The transaction holds the database's write lock from its start, so
        // the greatest number is read under it already; the series' row is
        // then made or moved on in one statement: past a number this
        // transaction took before and has not written yet, else to the
        // greatest in use.
        checkTaking(db, series);
        const qint64 next = greatestInUse(db, series) + 1;
        const qint64 last =
            db.scalar(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo, TakenIn) VALUES (?, ?, ?, ?) "
                                     "ON CONFLICT (Series, Scope) DO UPDATE SET LastNo = CASE WHEN "
                                     "NumberSeries.TakenIn = excluded.TakenIn AND NumberSeries.LastNo >= ? THEN "
                                     "NumberSeries.LastNo + ? ELSE excluded.LastNo END, TakenIn = excluded.TakenIn "
                                     "RETURNING LastNo"),
                      {series.name, scopeOf(series), next + count - 1, transaction, next, count})
                .toLongLong();
        n = last - count + 1;
    } else {
        const SeriesRow row = lockSeries(db, series);
        n = greatestInUse(db, series) + 1;
        // A number this transaction took before and has not written yet.
        if (row.takenIn == transaction && row.lastNo >= n)
            n = row.lastNo + 1;
        db.exec(QStringLiteral("UPDATE NumberSeries SET LastNo = ?, TakenIn = ? WHERE Series = ? AND Scope = ?"),
                {n + count - 1, transaction, series.name, scopeOf(series)});
    }
    for (int i = 0; i < count; ++i)
        numbers << n + i;
    return numbers;
}

qint64 takeProposedNumber(Session& session, const NumberSeriesDef& series, qint64 proposed)
{
    const qint64 taken = NumberSeries::take(session.db(), series);
    if (proposed > 0 && taken != proposed)
        noteAfterSave(session, QStringLiteral("Saved as No %1: No %2 was taken meanwhile at another desk.")
                                   .arg(taken)
                                   .arg(proposed));
    return taken;
}

} // namespace kovira
