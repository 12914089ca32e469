#include "platform/db/NumberSeries.h"

#include <cmath>

namespace kovira {

namespace {

QString condition(const NumberSeriesSpec& spec)
{
    const QString where = spec.where.trimmed();
    return where.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("(%1)").arg(where);
}

// The key of a series over all rows is the empty text, never NULL.
QString scopeOf(const NumberSeriesSpec& spec)
{
    return spec.scope.isNull() ? QStringLiteral("") : spec.scope;
}

void checkSpec(const NumberSeriesSpec& spec)
{
    if (spec.series.isEmpty() || spec.table.isEmpty() || spec.valueExpr.isEmpty())
        throw KoviraError(QStringLiteral("A number series needs a name, a table and a value"));
}

QVariant lastNumber(Database& db, const NumberSeriesSpec& spec, bool lock)
{
    QString sql = QStringLiteral("SELECT LastNo FROM NumberSeries WHERE Series = ? AND Scope = ?");
    // SQLite: the transaction holds the database's write lock already.
    if (lock && db.engine() == Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    return db.scalar(sql, {spec.series, scopeOf(spec)});
}

qint64 firstFreeAfter(Database& db, const NumberSeriesSpec& spec, qint64 last)
{
    qint64 n = last + 1;
    while (NumberSeries::inUse(db, spec, n))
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

qint64 NumberSeries::greatestInUse(Database& db, const NumberSeriesSpec& spec)
{
    checkSpec(spec);
    const QVariant v = db.scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3").arg(spec.valueExpr, spec.table, condition(spec)),
        spec.params);
    if (v.isNull())
        return 0;
    return std::max<qint64>(0, std::llround(v.toDouble()));
}

bool NumberSeries::inUse(Database& db, const NumberSeriesSpec& spec, qint64 number)
{
    checkSpec(spec);
    QVariantList params = spec.params;
    params << number;
    return db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3 = ?")
                        .arg(spec.table, condition(spec), spec.valueExpr),
                    params)
        .next();
}

qint64 NumberSeries::propose(Database& db, const NumberSeriesSpec& spec)
{
    checkSpec(spec);
    const QVariant last = lastNumber(db, spec, false);
    const qint64 base = last.isNull() ? greatestInUse(db, spec) : last.toLongLong();
    return firstFreeAfter(db, spec, base);
}

qint64 NumberSeries::take(Database& db, const NumberSeriesSpec& spec)
{
    checkSpec(spec);
    if (db.transactionDepth() == 0)
        throw KoviraError(QStringLiteral("A number of the series %1 is taken only inside the transaction "
                                         "that saves it")
                              .arg(spec.series));
    QVariant last = lastNumber(db, spec, true);
    if (last.isNull()) {
        // The first number of this scope starts from the rows already there.
        // Two desks may get here at once on PostgreSQL: the second insert
        // waits for the first desk's commit and then does nothing.
        const qint64 seed = greatestInUse(db, spec);
        db.exec(db.engine() == Engine::SQLite
                    ? QStringLiteral("INSERT OR IGNORE INTO NumberSeries (Series, Scope, LastNo) VALUES (?, ?, ?)")
                    : QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo) VALUES (?, ?, ?) "
                                     "ON CONFLICT (Series, Scope) DO NOTHING"),
                {spec.series, scopeOf(spec), seed});
        last = lastNumber(db, spec, true);
    }
    const qint64 n = firstFreeAfter(db, spec, last.toLongLong());
    db.exec(QStringLiteral("UPDATE NumberSeries SET LastNo = ? WHERE Series = ? AND Scope = ?"),
            {n, spec.series, scopeOf(spec)});
    return n;
}

void NumberSeries::catchUp(Database& db, const NumberSeriesSpec& spec)
{
    checkSpec(spec);
    Transaction t(db);
    const QVariant last = lastNumber(db, spec, true);
    const qint64 greatest = greatestInUse(db, spec);
    if (last.isNull())
        db.exec(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo) VALUES (?, ?, ?)"),
                {spec.series, scopeOf(spec), greatest});
    else if (greatest > last.toLongLong())
        db.exec(QStringLiteral("UPDATE NumberSeries SET LastNo = ? WHERE Series = ? AND Scope = ?"),
                {greatest, spec.series, scopeOf(spec)});
    t.commit();
}

} // namespace kovira
