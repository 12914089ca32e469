#include "ledger/kept/AdditionWriter.h"

#include <algorithm>

namespace kovira::kept {

AdditionWriter::AdditionWriter(Database& db, LeadIn& leadIn, QString table, QString columns, QString typed,
                               QString conflictKey, QString update)
    : m_db(db), m_leadIn(leadIn), m_table(std::move(table)), m_columns(std::move(columns)), m_typed(std::move(typed)),
      m_onConflict(QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2").arg(conflictKey, update))
{
    const qsizetype perRow = m_columns.count(QLatin1Char(',')) + 1;
    m_rowsAtMost = std::max<qsizetype>(1, std::min(kAddedRowsPerStatement, kValuesPerStatementAtMost / perRow));
}

QString AdditionWriter::addedTo(const QString& table)
{
    return QStringLiteral("Credits = %1.Credits + excluded.Credits, Debits = %1.Debits + excluded.Debits").arg(table);
}

void AdditionWriter::add(const QVariantList& values, bool sameRowAsLast)
{
    if (sameRowAsLast || m_rows.size() == m_rowsAtMost)
        send();
    QStringList marks;
    marks.fill(QStringLiteral("?"), values.size());
    m_rows << QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    m_params << values;
}

void AdditionWriter::finish()
{
    send();
}

void AdditionWriter::send()
{
    if (m_rows.isEmpty())
        return;
    const QString rows = m_rows.join(QStringLiteral(", "));
    if (!m_leadIn.sql.isEmpty()) {
        // The lead-in first, then the rows joined to its one row. The values'
        // types are not those of a VALUES list of an INSERT: they are named.
        m_db.execAhead(QStringLiteral("WITH lead AS (%1) INSERT INTO %2 (%3) SELECT %4 FROM lead, (VALUES %5) v (%3)%6")
                           .arg(m_leadIn.sql, m_table, m_columns, m_typed, rows, m_onConflict),
                       m_leadIn.params + m_params);
        m_leadIn = LeadIn{};
    } else {
        m_db.execAhead(QStringLiteral("INSERT INTO %1 (%2) VALUES %3%4").arg(m_table, m_columns, rows, m_onConflict),
                       m_params);
    }
    m_rows.clear();
    m_params.clear();
}

} // namespace kovira::kept
