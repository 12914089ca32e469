#include "ledger/kept/AdditionWriter.h"

#include "platform/db/HeldAhead.h"

#include <QHash>

#include <algorithm>

namespace kovira::kept {

namespace {

// SQLite: a table's rows of one commit up to this go as one statement.
constexpr qsizetype kFewRowsAtMost = 16;

// "(?, ?, ?), (?, ?, ?)": a values' list of `rows` rows of `perRow` values.
QString valuesList(qsizetype rows, qsizetype perRow)
{
    QString one = QStringLiteral("(");
    for (qsizetype i = 0; i < perRow; ++i)
        one += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    one += QLatin1Char(')');
    QString list;
    list.reserve(rows * (one.size() + 2));
    for (qsizetype r = 0; r < rows; ++r) {
        if (r > 0)
            list += QStringLiteral(", ");
        list += one;
    }
    return list;
}

// The statements written, by their shape (the engine, the lead-in, each
// part's table, columns and rows; a table's writer is the same for every
// commit on one engine): a posting's commit sends one of a few shapes again
// and again.
QString& writtenBefore(const QString& shape)
{
    thread_local QHash<QString, QString> texts;
    if (texts.size() >= 256 && !texts.contains(shape))
        texts.clear();
    return texts[shape];
}

} // namespace

Additions::Additions(Database& db, LeadIn leadIn) : m_db(db), m_leadIn(std::move(leadIn)) {}

void Additions::add(Part part)
{
    if (part.rows == 0)
        return;
    // SQLite runs a statement where it is called: a table's few rows (a
    // posting's, a receipt's) go as one statement, its text kept prepared
    // for the next commit of the same shape; many rows (a run's, a
    // carry-forward's) go one a statement, prepared once and run again for
    // the next, which SQLite binds and runs faster than statements of many
    // values (25,000 accounts' months: about a fifth less).
    if (m_db.engine() != Engine::PostgreSQL) {
        const qsizetype perRow = part.params.size() / part.rows;
        const qsizetype rows = part.rows <= kFewRowsAtMost ? part.rows : 1;
        QString& sql = writtenBefore(QStringLiteral("s|%1(%2)%3").arg(part.table, part.columns).arg(rows));
        if (sql.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3%4")
                      .arg(part.table, part.columns, valuesList(rows, perRow), part.onConflict);
        if (rows == part.rows) {
            m_db.exec(sql, part.params);
            return;
        }
        QVariantList row;
        row.reserve(perRow);
        for (qsizetype r = 0; r < part.rows; ++r) {
            row.clear();
            for (qsizetype i = r * perRow; i < (r + 1) * perRow; ++i)
                row << part.params[i];
            m_db.exec(sql, row);
        }
        return;
    }
    // PostgreSQL: parts of several tables in one statement, within the
    // bounds of one; a part of a table already held (a row the statement
    // changed already) starts the next.
    const qsizetype rows = part.rows, values = part.params.size();
    const bool sameTable = std::any_of(m_parts.begin(), m_parts.end(), [&](const Part& p) {
        return p.table.compare(part.table, Qt::CaseInsensitive) == 0;
    });
    if (sameTable || m_rows + rows > kAddedRowsPerStatement || m_values + values > kValuesPerStatementAtMost)
        send();
    m_rows += rows;
    m_values += values;
    m_parts.push_back(std::move(part));
}

void Additions::send()
{
    if (m_parts.empty())
        return;
    // The statements the transaction holds back (a posting's ledger row)
    // go in this one, ahead of the additions: one statement for the server
    // where there were two. They read nothing the additions write.
    const std::optional<HeldStatement> held = takeHeldStatement(m_db);
    QString shape = QString::number(int(m_db.engine())) + m_leadIn.sql;
    if (held)
        shape += QStringLiteral("|held:") + held->sql;
    for (const Part& p : m_parts)
        shape += QLatin1Char('|') + p.table + QLatin1Char('(') + p.columns + QLatin1Char(')') + QString::number(p.rows)
                 + QLatin1Char(':') + QString::number(p.params.size());
    QString& sql = writtenBefore(shape);
    const bool lead = !m_leadIn.sql.isEmpty();
    if (sql.isEmpty() && !lead && !held && m_parts.size() == 1) {
        const Part& p = m_parts.front();
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3%4")
                  .arg(p.table, p.columns, valuesList(p.rows, p.params.size() / p.rows), p.onConflict);
    } else if (sql.isEmpty()) {
        // One INSERT a table, in a WITH: each reads the count of the rows the
        // one before it wrote, so that the server writes them in the order
        // given, the first after the lead-in's locks. The values' types are
        // not those of a VALUES list of an INSERT: they are named.
        QStringList with;
        if (lead)
            with << QStringLiteral("lead AS (%1)").arg(m_leadIn.sql);
        // Written as it is, a statement of the WITH of its own: the server
        // runs every writing statement of a WITH once.
        if (held)
            with << QStringLiteral("held AS (") + held->sql + QLatin1Char(')');
        QString before = lead ? QStringLiteral("lead, ") : QString();
        QString last;
        for (std::size_t i = 0; i < m_parts.size(); ++i) {
            const Part& p = m_parts[i];
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4(VALUES %5) v (%2)%6")
                                       .arg(p.table, p.columns, p.typed, before,
                                            valuesList(p.rows, p.params.size() / p.rows), p.onConflict);
            if (i + 1 == m_parts.size()) {
                last = insert;
            } else {
                const QString name = QStringLiteral("added%1").arg(i);
                with << QStringLiteral("%1 AS (%2 RETURNING 1)").arg(name, insert);
                before = QStringLiteral("(SELECT COUNT(*) FROM %1) w%2, ").arg(name).arg(i);
            }
        }
        sql = QStringLiteral("WITH ") + with.join(QStringLiteral(", ")) + QLatin1Char(' ') + last;
    }
    QVariantList params = std::move(m_leadIn.params);
    params.reserve(params.size() + m_values);
    if (held)
        params << held->params;
    for (const Part& p : m_parts)
        params << p.params;
    m_db.execAhead(sql, params);
    m_leadIn = LeadIn{};
    m_parts.clear();
    m_rows = 0;
    m_values = 0;
}

void Additions::finish()
{
    send();
    // A desk that only adds and added nothing still holds its locks.
    if (!m_leadIn.sql.isEmpty())
        m_db.exec(m_leadIn.sql, m_leadIn.params);
    m_leadIn = LeadIn{};
}

AdditionWriter::AdditionWriter(Additions& out, QString table, QString columns, QString typed, QString conflictKey,
                               QString update)
    : m_out(out), m_table(std::move(table)), m_columns(std::move(columns)), m_typed(std::move(typed)),
      m_onConflict(QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2").arg(conflictKey, update))
{
    const qsizetype perRow = m_columns.count(QLatin1Char(',')) + 1;
    m_rowsAtMost = std::max<qsizetype>(1, std::min(kAddedRowsPerStatement, kValuesPerStatementAtMost / perRow));
    // The key's columns, the first values of a row: its terms, the commas
    // outside parentheses.
    int depth = 0;
    m_keyValues = 1;
    for (const QChar c : conflictKey) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0)
            ++m_keyValues;
    }
}

QString AdditionWriter::addedTo(const QString& table)
{
    return QStringLiteral("Credits = %1.Credits + excluded.Credits, Debits = %1.Debits + excluded.Debits").arg(table);
}

void AdditionWriter::add(const QVariantList& values, bool sameRowAsLast)
{
    // PostgreSQL changes a row once in a statement. Two names the program
    // keeps apart are one row on a server whose database folds the case of
    // letters beyond A to Z (citext follows the database's LC_CTYPE): a
    // row whose key, every letter's case folded, the statement holds
    // already starts another.
    QString key;
    if (m_out.engine() == Engine::PostgreSQL) {
        for (qsizetype i = 0; i < m_keyValues && i < values.size(); ++i) {
            if (i > 0)
                key += QLatin1Char('\x1f');
            const QVariant& v = values[i];
            key += v.typeId() == QMetaType::QString ? v.toString().toCaseFolded() : v.toString();
        }
        sameRowAsLast = sameRowAsLast || m_keys.contains(key);
    }
    if (sameRowAsLast || m_rows == m_rowsAtMost)
        send();
    ++m_rows;
    m_params << values;
    if (!key.isNull())
        m_keys.insert(key);
}

void AdditionWriter::finish()
{
    send();
}

void AdditionWriter::send()
{
    if (m_rows == 0)
        return;
    m_out.add({m_table, m_columns, m_typed, m_onConflict, m_rows, std::move(m_params)});
    m_rows = 0;
    m_params.clear();
    m_keys.clear();
}

} // namespace kovira::kept
