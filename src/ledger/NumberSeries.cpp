#include "ledger/NumberSeries.h"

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

QVariant lastNumber(Database& db, const NumberSeriesDef& series, bool lock)
{
    QString sql = QStringLiteral("SELECT LastNo FROM NumberSeries WHERE Series = ? AND Scope = ?");
    // SQLite: the transaction holds the database's write lock already.
    if (lock && db.engine() == Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    return db.scalar(sql, {series.name, scopeOf(series)});
}

qint64 firstFreeAfter(Database& db, const NumberSeriesDef& series, qint64 last)
{
    qint64 n = last + 1;
    while (NumberSeries::inUse(db, series, n))
        ++n;
    return n;
}

} // namespace

TableDef NumberSeries::tableDef()
{
    Column last = bigIntCol(QStringLiteral("LastNo"));
    last.notNull = true;
    return {QStringLiteral("NumberSeries"),
            {textCol(QStringLiteral("Series"), 40), textCol(QStringLiteral("Scope"), 20), last},
            {QStringLiteral("Series"), QStringLiteral("Scope")},
            {}};
}

qint64 NumberSeries::greatestInUse(Database& db, const NumberSeriesDef& series)
{
    checkDef(series);
    const QVariant v = db.scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3").arg(series.valueExpr, series.table, condition(series)),
        series.params);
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
    checkDef(series);
    const QVariant last = lastNumber(db, series, false);
    const qint64 base = last.isNull() ? greatestInUse(db, series) : last.toLongLong();
    return firstFreeAfter(db, series, base);
}

qint64 NumberSeries::take(Database& db, const NumberSeriesDef& series)
{
    checkDef(series);
    if (db.transactionDepth() == 0)
        throw KoviraError(QStringLiteral("A number of the series %1 is taken only inside the transaction "
                                         "that saves it")
                              .arg(series.name));
    QVariant last = lastNumber(db, series, true);
    if (last.isNull()) {
        // The first number of this scope starts from the rows already there.
        // Two desks may get here at once on PostgreSQL: the second insert
        // waits for the first desk's commit and then does nothing.
        const qint64 seed = greatestInUse(db, series);
        db.exec(db.engine() == Engine::SQLite
                    ? QStringLiteral("INSERT OR IGNORE INTO NumberSeries (Series, Scope, LastNo) VALUES (?, ?, ?)")
                    : QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo) VALUES (?, ?, ?) "
                                     "ON CONFLICT (Series, Scope) DO NOTHING"),
                {series.name, scopeOf(series), seed});
        last = lastNumber(db, series, true);
    }
    const qint64 n = firstFreeAfter(db, series, last.toLongLong());
    db.exec(QStringLiteral("UPDATE NumberSeries SET LastNo = ? WHERE Series = ? AND Scope = ?"),
            {n, series.name, scopeOf(series)});
    return n;
}

void NumberSeries::catchUp(Database& db, const NumberSeriesDef& series)
{
    checkDef(series);
    Transaction t(db);
    const QVariant last = lastNumber(db, series, true);
    const qint64 greatest = greatestInUse(db, series);
    if (last.isNull())
        db.exec(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo) VALUES (?, ?, ?)"),
                {series.name, scopeOf(series), greatest});
    else if (greatest > last.toLongLong())
        db.exec(QStringLiteral("UPDATE NumberSeries SET LastNo = ? WHERE Series = ? AND Scope = ?"),
                {greatest, series.name, scopeOf(series)});
    t.commit();
}

} // namespace kovira
