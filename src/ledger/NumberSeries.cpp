#include "ledger/NumberSeries.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"

#include <QHash>
#include <QSqlQuery>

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

// The statement that reads the greatest number in use, with its values:
// from the kept numbers where the series has them (which first take in the
// rows this transaction wrote), else from the rows.
std::pair<QString, QVariantList> greatestInUseSql(Database& db, const NumberSeriesDef& series)
{
    if (!series.greatestSql.isEmpty()) {
        bringHeadDayTotalsUpToDate(db);
        return {series.greatestSql, series.greatestParams};
    }
    return {QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3").arg(series.valueExpr, series.table, condition(series)),
            series.params};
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
    const auto [sql, params] = greatestInUseSql(db, series);
    const QVariant v = db.scalar(sql, params);
    if (v.isNull())
        return 0;
    return std::max<qint64>(0, std::llround(v.toDouble()));
}

bool NumberSeries::inUse(Database& db, const NumberSeriesDef& series, qint64 number)
{
    checkDef(series);
    QVariantList params = series.params;
    params << number;
    return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3 = ?")
                          .arg(series.table, condition(series), series.valueExpr),
                      params)
                .isNull();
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
// commits, and then sees the rows the first one wrote. One statement makes
// the row where the scope has none yet (two desks may get here at once: the
// second waits for the first desk's commit) and, on PostgreSQL, holds it.
// SQLite: the transaction holds the database's write lock already.
void lockSeries(Database& db, const NumberSeriesDef& series)
{
    checkTaking(db, series);
    db.exec(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo) VALUES (?, ?, 0) ON CONFLICT (Series, "
                           "Scope) DO %1")
                .arg(db.engine() == Engine::PostgreSQL ? QStringLiteral("UPDATE SET LastNo = NumberSeries.LastNo")
                                                       : QStringLiteral("NOTHING")),
            {series.name, scopeOf(series)});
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
        // The row held by a statement of its own: the greatest number in use
        // is read by the next one, which begins once the row is held and so
        // sees what a desk that held it before wrote, and moves the row on
        // past it, or past a number this transaction took before and has not
        // written yet.
        lockSeries(db, series);
        const auto [greatest, greatestParams] = greatestInUseSql(db, series);
        QVariantList params{transaction, count, count, transaction};
        params << greatestParams << series.name << scopeOf(series);
        const qint64 last =
            db.scalar(QStringLiteral("UPDATE NumberSeries SET LastNo = CASE WHEN NumberSeries.TakenIn = ? AND "
                                     "NumberSeries.LastNo >= g.n THEN NumberSeries.LastNo + ? ELSE g.n + ? - 1 END, "
                                     "TakenIn = ? FROM (SELECT GREATEST(CAST(ROUND(CAST(COALESCE((%1), 0) AS NUMERIC)) "
                                     "AS BIGINT), 0) + 1 AS n) g WHERE Series = ? AND Scope = ? RETURNING "
                                     "NumberSeries.LastNo")
                          .arg(greatest),
                      params)
                .toLongLong();
        n = last - count + 1;
    }
    for (int i = 0; i < count; ++i)
        numbers << n + i;
    return numbers;
}

QList<qint64> NumberSeries::takeEach(Database& db, const QList<NumberSeriesDef>& series)
{
    QList<qint64> numbers;
    if (db.engine() != Engine::PostgreSQL || series.size() < 2) {
        for (const NumberSeriesDef& s : series)
            numbers << take(db, s);
        return numbers;
    }
    // Every series' row held first, in the order given; then one statement
    // reads each series' greatest number in use (it begins once the rows are
    // held, so it sees what a desk that held them before wrote) and moves
    // each row on as take() moves it.
    for (const NumberSeriesDef& s : series)
        lockSeries(db, s);
    const QString transaction = db.transactionId();
    QStringList greatest;
    QVariantList params{transaction, transaction};
    for (qsizetype i = 0; i < series.size(); ++i) {
        const auto [sql, values] = greatestInUseSql(db, series[i]);
        greatest << QStringLiteral("SELECT %1 AS i, CAST(? AS TEXT) AS s, CAST(? AS TEXT) AS c, GREATEST(CAST(ROUND(CAST("
                                   "COALESCE((%2), 0) AS NUMERIC)) AS BIGINT), 0) + 1 AS n")
                        .arg(QString::number(i), sql);
        params << series[i].name << scopeOf(series[i]) << values;
    }
    QSqlQuery q = db.query(QStringLiteral("UPDATE NumberSeries SET LastNo = CASE WHEN NumberSeries.TakenIn = ? AND "
                                          "NumberSeries.LastNo >= g.n THEN NumberSeries.LastNo + 1 ELSE g.n END, "
                                          "TakenIn = ? FROM (%1) g WHERE Series = g.s AND Scope = g.c RETURNING g.i, "
                                          "NumberSeries.LastNo")
                               .arg(greatest.join(QStringLiteral(" UNION ALL "))),
                           params);
    QHash<int, qint64> taken;
    while (q.next())
        taken.insert(q.value(0).toInt(), q.value(1).toLongLong());
    for (qsizetype i = 0; i < series.size(); ++i) {
        if (!taken.contains(int(i)))
            throw KoviraError(QStringLiteral("The number series %1 could not be moved on; nothing was saved.")
                                  .arg(series[i].name));
        numbers << taken.value(int(i));
    }
    return numbers;
}

qint64 takeProposedNumber(Session& session, const NumberSeriesDef& series, qint64 proposed)
{
    return proposedNumberTaken(session, proposed, NumberSeries::take(session.db(), series));
}

qint64 proposedNumberTaken(Session& session, qint64 proposed, qint64 taken)
{
    if (proposed > 0 && taken != proposed)
        noteAfterSave(session, QStringLiteral("Saved as No %1: No %2 was taken meanwhile at another desk.")
                                   .arg(taken)
                                   .arg(proposed));
    return taken;
}

} // namespace kovira
