#include "forms/MasterRecordset.h"

#include "core/StringHelpers.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/LedgerDoor.h"
#include "platform/db/EngineNames.h"

#include <QRegularExpression>
#include <algorithm>
#include <QSqlField>

namespace kovira {

namespace {

// Table and column names are spliced into the statements, so only plain
// identifiers pass.
void checkIdentifier(const QString& name)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(name).hasMatch())
        throw KoviraError(QStringLiteral("Not a valid table or column name: %1").arg(name));
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

} // namespace

MasterRecordset::MasterRecordset(Database& db, const QString& table, const QStringList& keyColumns)
    : m_db(db), m_table(table), m_keys(keyColumns)
{
    checkIdentifier(table);
    for (const QString& k : keyColumns)
        checkIdentifier(k);
}

void MasterRecordset::open(const QString& selectSql, const QVariantList& params)
{
    QSqlQuery q = m_db.query(selectSql, params);
    m_layout = q.record();
    m_rows.clear();
    while (q.next())
        m_rows.append(q.record());
    m_layout.clearValues();
    for (const QString& k : m_keys)
        if (m_layout.indexOf(k) < 0)
            throw KoviraError(QStringLiteral("The query of %1 does not read its key %2").arg(m_table, k));
    moveFirst();
}

bool MasterRecordset::hasColumn(const QString& column) const
{
    return m_layout.indexOf(column) >= 0;
}

void MasterRecordset::moveTo(int index)
{
    if (isEmpty())
        m_pos = -1;
    else
        m_pos = qBound(-1, index, count());
}

int MasterRecordset::indexOf(const QString& column, const QVariant& value) const
{
    const QString wanted = value.toString();
    for (int i = 0; i < count(); ++i) {
        const QVariant v = m_rows[i].value(column);
        if (!v.isNull() && SameName(v.toString(), wanted))
            return i;
    }
    return -1;
}

QSqlRecord MasterRecordset::current() const
{
    return onRow() ? m_rows.at(m_pos) : QSqlRecord();
}

QSqlRecord MasterRecordset::blankRow() const
{
    QSqlRecord r = m_layout;
    r.clearValues();
    return r;
}

bool MasterRecordset::sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isDate(a) || isDate(b))
        return toDate(a) == toDate(b);
    if (isNumber(a) || isNumber(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA);
        const double y = b.toDouble(&okB);
        if (okA && okB)
            return qAbs(x - y) < 1e-9 * qMax(1.0, qMax(qAbs(x), qAbs(y)));
        return false;
    }
    return a.toString() == b.toString();
}

void MasterRecordset::appendCondition(QStringList& where, QVariantList& params, const QString& column,
                                      const QVariant& stored) const
{
    if (stored.isNull()) {
        where << column + QStringLiteral(" IS NULL");
    } else if (isNumber(stored) && stored.typeId() != QMetaType::LongLong && stored.typeId() != QMetaType::Int) {
        // A floating amount comes back from the engine as it went in, but a
        // margin far below a paisa keeps the check independent of how it
        // travelled as text.
        where << QStringLiteral("ABS(%1 - ?) < 0.000001").arg(column);
        params << stored;
    } else if (isDate(stored)) {
        where << column + QStringLiteral(" = ?");
        params << toDate(stored);
    } else {
        where << column + QStringLiteral(" = ?");
        params << stored;
    }
}

// The ledger's rows carry the heads' day totals with them: the days of a
// TranMast row are noted before it changes or goes and after it is written.
static bool isLedger(const QString& table)
{
    return table.compare(QLatin1String("TranMast"), Qt::CaseInsensitive) == 0;
}

// Whether the change of `stored` into `row` changes what the row moves.
static bool movesOtherMoney(const QSqlRecord& stored, const QSqlRecord& row)
{
    static const QStringList kMoney{QStringLiteral("M_Type"), QStringLiteral("AcNo"),   QStringLiteral("TranDate"),
                                    QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Ac"),
                                    QStringLiteral("Dr_Ac")};
    for (int i = 0; i < row.count(); ++i) {
        const QString name = row.fieldName(i);
        const bool money = std::any_of(kMoney.cbegin(), kMoney.cend(),
                                       [&](const QString& m) { return sameEngineName(name, m); });
        if (money && !MasterRecordset::sameValue(stored.value(name), row.value(i)))
            return true;
    }
    return false;
}

QSqlRecord MasterRecordset::insertRow(const QSqlRecord& row) const
{
    QStringList columns, marks;
    QVariantList params;
    for (int i = 0; i < row.count(); ++i) {
        if (row.isNull(i))
            continue;
        const QString name = row.fieldName(i);
        checkIdentifier(name);
        columns << name;
        marks << QStringLiteral("?");
        params << row.value(i);
    }
    if (columns.isEmpty())
        throw KoviraError(QStringLiteral("Nothing to save"));
    // A screen's ledger row enters the books as every writer's does: the
    // books' door refuses it, in words, where it may not stand.
    if (isLedger(m_table))
        refuseRowsThatMayNotStand(m_db, {tranRowOf(row)});
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(m_table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // A whole-number key left empty is the number the database gives the row
    // (TranMast.Rno): it is read back, so that the row can be changed or
    // removed while the screen is still open.
    QSqlRecord keyed = row;
    if (m_keys.size() == 1 && row.value(m_keys.first()).isNull()) {
        const QString key = m_keys.first();
        const int at = m_layout.indexOf(key);
        const auto type = at >= 0 ? m_layout.field(at).metaType().id() : QMetaType::UnknownType;
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
            || type == QMetaType::ULongLong) {
            keyed.setValue(key, m_db.insert(insert, params, key));
        } else {
            m_db.exec(insert, params);
        }
    } else {
        m_db.exec(insert, params);
    }

    // Read the row back so that the screen shows what the table holds.
    QStringList where;
    QVariantList keyParams;
    for (const QString& k : m_keys) {
        if (keyed.value(k).isNull()) {
            if (isLedger(m_table))
                noteLedgerDays(m_db, {toDate(row.value(QStringLiteral("TranDate")))});
            return row;
        }
        appendCondition(where, keyParams, k, keyed.value(k));
    }
    if (isLedger(m_table))
        noteLedgerRows(m_db, where.join(QStringLiteral(" AND ")), keyParams);
    QSqlQuery q = m_db.query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_table, where.join(QStringLiteral(" AND "))),
                             keyParams);
    if (!q.next())
        return keyed;
    QSqlRecord stored = keyed;
    const QSqlRecord read = q.record();
    for (int i = 0; i < stored.count(); ++i) {
        const int at = read.indexOf(stored.fieldName(i));
        if (at >= 0)
            stored.setValue(i, read.value(at));
    }
    return stored;
}

void MasterRecordset::updateRow(const QSqlRecord& stored, const QSqlRecord& row,
                                const QStringList& guardColumns) const
{
    QStringList sets, where;
    QVariantList setParams, whereParams;
    QStringList checked;  // columns already in the condition
    auto condition = [&](const QString& column) {
        if (checked.contains(column, Qt::CaseInsensitive) || stored.indexOf(column) < 0)
            return;
        checked << column;
        appendCondition(where, whereParams, column, stored.value(column));
    };
    for (int i = 0; i < row.count(); ++i) {
        const QString name = row.fieldName(i);
        if (sameValue(stored.value(name), row.value(i)))
            continue;
        checkIdentifier(name);
        sets << name + QStringLiteral(" = ?");
        setParams << row.value(i);
        condition(name);
    }
    if (sets.isEmpty())
        return;
    // A change of what a ledger row moves (its day, account, amounts or
    // heads) takes the row as it stood out of the books and puts it back as
    // it now stands: each where the books' door lets it.
    if (isLedger(m_table) && movesOtherMoney(stored, row)) {
        QSqlRecord changed = stored;
        for (int i = 0; i < row.count(); ++i)
            if (const int at = changed.indexOf(row.fieldName(i)); at >= 0)
                changed.setValue(at, row.value(i));
            else
                changed.append(row.field(i));
        refuseRemovingRowsThatMayNotGo(m_db, {tranRowOf(stored)});
        refuseRowsThatMayNotStand(m_db, {tranRowOf(changed)});
    }
    for (const QString& k : m_keys)
        condition(k);
    for (const QString& g : guardColumns) {
        checkIdentifier(g);
        condition(g);
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(m_table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    QStringList keyWhere;
    QVariantList keyParams;
    if (isLedger(m_table)) {
        for (const QString& k : m_keys)
            appendCondition(keyWhere, keyParams, k, stored.value(k));
        noteLedgerRows(m_db, keyWhere.join(QStringLiteral(" AND ")), keyParams);
    }
    const int n = m_db.exec(sql, setParams + whereParams);
    if (isLedger(m_table) && n == 1) {
        // The key may have changed with the row.
        QStringList newWhere;
        QVariantList newParams;
        for (const QString& k : m_keys)
            appendCondition(newWhere, newParams, k, row.indexOf(k) >= 0 ? row.value(k) : stored.value(k));
        noteLedgerRows(m_db, newWhere.join(QStringLiteral(" AND ")), newParams);
    }
    if (n == 0)
        throw DbError(QStringLiteral("The record was changed or removed at another desk since it was read; "
                                     "nothing was saved. Open the screen again to see it as it stands."),
                      sql);
    if (n > 1)
        throw DbError(QStringLiteral("More than one record of %1 has this key; nothing was saved.").arg(m_table),
                      sql);
}

void MasterRecordset::deleteRow(const QSqlRecord& stored, const QStringList& guardColumns) const
{
    QStringList where;
    QVariantList params;
    for (const QString& k : m_keys)
        appendCondition(where, params, k, stored.value(k));
    for (const QString& g : guardColumns) {
        checkIdentifier(g);
        if (stored.indexOf(g) >= 0 && !m_keys.contains(g, Qt::CaseInsensitive))
            appendCondition(where, params, g, stored.value(g));
    }
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, where.join(QStringLiteral(" AND ")));
    if (isLedger(m_table)) {
        // A ledger row leaves the books only where the books' door lets it.
        refuseRemovingRowsThatMayNotGo(m_db, {tranRowOf(stored)});
        noteLedgerRows(m_db, where.join(QStringLiteral(" AND ")), params);
    }
    const int n = m_db.exec(sql, params);
    if (n == 0)
        throw DbError(guardColumns.isEmpty()
                          ? QStringLiteral("The record was already removed at another desk.")
                          : QStringLiteral("The record was changed or removed at another desk since it was read; "
                                           "nothing was removed. Open the screen again to see it as it stands."),
                      sql);
    if (n > 1)
        throw DbError(QStringLiteral("More than one record of %1 has this key; nothing was removed.").arg(m_table),
                      sql);
}

void MasterRecordset::acceptInsert(const QSqlRecord& row)
{
    m_rows.append(row);
    m_pos = count() - 1;
}

void MasterRecordset::acceptUpdate(const QSqlRecord& row)
{
    if (onRow())
        m_rows[m_pos] = row;
}

void MasterRecordset::acceptDelete()
{
    if (onRow())
        m_rows.removeAt(m_pos);
    if (isEmpty())
        m_pos = -1;
}

} // namespace kovira
