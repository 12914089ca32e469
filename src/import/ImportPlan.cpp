// The plan of an import run (ImportFrame.h): what it read and counted, and
// the rows it will write. The per-record step is in ImportRecordStep.cpp,
// the owners' checks in ImportOwners.cpp.

#include "import/ImportFrame.h"
#include "import/ImportFrameParts.h"

#include "core/NumberFormat.h"
#include "platform/db/EngineNames.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

namespace kovira {

using namespace importframe;

ImportPlan::ImportPlan(Session& session) : m_session(session)
{
    // target() hands out references that a builder holds while it makes the
    // next targets: room for more targets than any run has keeps them good.
    m_targets.reserve(32);
}

ImportReport::Source& ImportPlan::source(const QString& table)
{
    for (ImportReport::Source& s : m_report.sources)
        if (s.table == table)
            return s;
    m_report.sources.append({table, 0, 0, {}});
    return m_report.sources.last();
}

void ImportPlan::taken(const SourceTable& table)
{
    ImportReport::Source& s = source(table.name());
    ++s.taken;
    tellCounted(table, s);
}

void ImportPlan::skipped(const SourceTable& table, const QString& reason)
{
    ImportReport::Source& s = source(table.name());
    ++s.skipped[reason];
    tellCounted(table, s);
}

void ImportPlan::tellCounted(const SourceTable& table, const ImportReport::Source& counted)
{
    if (!m_teller)
        return;
    int done = counted.taken;
    for (const int n : counted.skipped)
        done += n;
    m_teller->done(table.name(), done, table.rowCount());
}

void ImportPlan::inHand(const QString& key)
{
    if (m_teller)
        m_teller->inHand(key);
}

MasterTarget& ImportPlan::target(const QString& table, const QString& key, const QStringList& columns)
{
    for (MasterTarget& t : m_targets)
        if (t.table == table)
            return t;
    if (m_targets.size() == m_targets.capacity())
        throw KoviraError(QStringLiteral("An import writes at most %1 tables.").arg(m_targets.capacity()));
    m_targets.append({table, key, columns, {}, {}});
    // The columns of its dates that stand in order, by their place.
    for (const DateOrder& o : dateOrdersOf(table)) {
        const auto column = [&columns](const QString& name) { return columnIndex(columns, name); };
        if (const int e = column(o.earlier), l = column(o.later); e >= 0 && l >= 0)
            m_targets.last().datesInOrder.append({e, l, o.what});
    }
    return m_targets.last();
}

void ImportPlan::add(MasterTarget& target, const QVariantList& values, const SourceRow& origin)
{
    for (const MasterTarget::DatesInOrder& o : target.datesInOrder) {
        const int e = o.earlier;
        const int l = o.later;
        const QDate earlier = values.value(e).toDate();
        const QDate later = values.value(l).toDate();
        if (earlier.isValid() && later.isValid() && later < earlier)
            throw ImportRowRefused(origin, QStringLiteral("its %1 record %2: %3 %4, %5 %6")
                                               .arg(target.table, o.what, target.columns[e],
                                                    earlier.toString(QStringLiteral("dd/MM/yyyy")), target.columns[l],
                                                    later.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    target.rows << values;
    target.origins << origin;
}

void ImportPlan::addLedgerRow(const TranRow& row, const SourceRow& origin, const QString& dateField)
{
    if (row.TranDate.isValid() && !isBookDay(row.TranDate))
        throw ImportRowRefused(origin, QStringLiteral("its ledger row would be dated %1, a day outside those the books "
                                                      "hold (%2)")
                                           .arg(row.TranDate.toString(QStringLiteral("dd/MM/yyyy")), bookDaysText()));
    // The former books end where this society's working day stands: a row
    // dated after it ("20991231" for 2009) is a fault of its record.
    if (row.TranDate.isValid() && m_session.WorkingDate.isValid() && row.TranDate > m_session.WorkingDate)
        throw ImportRowRefused(origin, QStringLiteral("its ledger row would be dated %1%2, after the working date %3")
                                           .arg(row.TranDate.toString(QStringLiteral("dd/MM/yyyy")),
                                                dateField.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(dateField),
                                                m_session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy"))));
    if (!row.TranDate.isValid())
        note(dateField.isEmpty()
                 ? QStringLiteral("%1: the row has no date; it is written without one.").arg(origin.where())
                 : QStringLiteral("%1: %2 is empty; the row is written without a date.").arg(origin.where(), dateField));
    m_ledger << row;
    m_ledgerOrigins << origin;
}

QSet<QString> ImportPlan::keysHeld(const QString& table, const QString& key) const
{
    QSet<QString> keys;
    QSqlQuery q = m_session.db().query(QStringLiteral("SELECT %1 FROM %2").arg(key, table));
    while (q.next())
        keys.insert(keyOf(q.value(0).toString()));
    for (const MasterTarget& t : m_targets)
        if (sameEngineName(t.table, table))
            if (const int k = columnIndex(t.columns, key); k >= 0)
                for (const QVariantList& row : t.rows)
                    keys.insert(keyOf(row.value(k).toString()));
    return keys;
}

void ImportPlan::noteHeadsNotInChart(const QString& source)
{
    const QSet<QString> chart = keysHeld(QStringLiteral("Acc_Mast"), QStringLiteral("Name"));
    for (qsizetype i = 0; i < m_ledger.size(); ++i) {
        if (m_ledgerOrigins[i].table != source)
            continue;
        const TranRow& row = m_ledger[i];
        for (const auto& [head, column] : {std::pair{row.Cr_Ac, "Cr_Ac"}, std::pair{row.Dr_Ac, "Dr_Ac"}})
            if (!head.trimmed().isEmpty() && !chart.contains(keyOf(head)))
                note(QStringLiteral("%1: the head \"%2\" (%3) is not in the chart of heads (Acc_Mast); the row is "
                                    "written as it stands.")
                         .arg(m_ledgerOrigins[i].where(), head, QLatin1String(column)));
    }
}

void ImportPlan::amountRead(const QString& what, double amount)
{
    m_amounts[what] += roundPaise(amount);
}

void ImportPlan::headMoved(const QString& head, double movement)
{
    const QString key = keyOf(head);
    if (key.isEmpty())
        return;
    auto it = m_heads.find(key);
    const bool made = it == m_heads.end();
    if (made)
        it = m_heads.insert(key, {head, 0.0});
    it->second += roundPaise(movement);
    if (m_headLog)
        m_headLog->append({key, roundPaise(movement), made});
}

QString ImportPlan::padded(const SourceTable& table, int row, const QString& field)
{
    return padded(table.text(row, field), table.at(row), field);
}

QString ImportPlan::padded(const QString& text, const SourceRow& origin, const QString& field)
{
    const PaddedNo p = padAccountNoQuietly(text, 6, m_session.isEnglish());
    if (p.fault == PaddedNo::Fault::TooLong)
        note(QStringLiteral("%1: %2 \"%3\" is longer than six characters; written as it stands.")
                 .arg(origin.where(), field, p.text));
    else if (p.fault == PaddedNo::Fault::NotANumber)
        note(QStringLiteral("%1: %2 \"%3\" is not an account number; written as it stands.")
                 .arg(origin.where(), field, p.text));
    return p.text;
}


void ImportPlan::afterWrite(AfterWrite step)
{
    m_afterWrite << std::move(step);
}

void ImportPlan::removeLedgerRows(const QString& where, const QVariantList& params)
{
    m_removals.append({where, params});
}

void ImportPlan::replaceTable(const QString& table)
{
    if (table.compare(QLatin1String("TranMast"), Qt::CaseInsensitive) == 0)
        throw KoviraError(QStringLiteral("The ledger is not replaced as a master table."));
    if (!m_replacedTables.contains(table))
        m_replacedTables << table;
}

void ImportPlan::note(const QString& line)
{
    m_report.notes << line;
}

QString ImportPlan::head(const QString& section, const QString& key)
{
    const QString k = section + QLatin1Char('/') + key;
    auto it = m_policyHeads.constFind(k);
    if (it != m_policyHeads.constEnd())
        return *it;
    const QString head = m_session.PolicyIni.GetValue(section, key);
    if (head.isEmpty())
        throw KoviraError(
            QStringLiteral("The setting [%1] %2 names no ledger head: set it before this import.%3").arg(section, key, kNothing));
    m_policyHeads.insert(k, head);
    return head;
}

} // namespace kovira
