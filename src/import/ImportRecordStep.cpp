// The per-record step of an import (ImportFrame.h): a former record the
// books stand without is planned whole or left out with everything it
// planned, listed with its figures; a voucher it leaves out of balance goes
// with it.

#include "import/ImportFrame.h"
#include "import/ImportFrameParts.h"

#include "core/NumberFormat.h"
#include "platform/db/EngineNames.h"
#include "core/StringHelpers.h"

#include <QSet>

#include <cmath>

namespace kovira {

using namespace importframe;

QString RecordFaults::all() const
{
    QStringList why;
    for (const QStringList& faults : m_faults)
        why << faults;
    return why.join(QStringLiteral("; "));
}

QString figuresListed(const QStringList& figures)
{
    return figures.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(figures.join(QStringLiteral(", ")));
}

QString voucherLeftOutLine(const QString& table, const QList<int>& records, double number, const QDate& day,
                           const QString& why)
{
    QStringList numbers;
    for (const int r : records)
        numbers << QString::number(r);
    return QStringLiteral("%1, %2 %3: voucher %4 %5 %6. It was left out with its %7, for a clerk to enter it.")
        .arg(table, records.size() == 1 ? QStringLiteral("record") : QStringLiteral("records"),
             numbers.join(QStringLiteral(", ")), QString::number(number, 'f', 0),
             day.isValid() ? QStringLiteral("on ") + day.toString(QStringLiteral("dd/MM/yyyy"))
                           : QStringLiteral("without a date"),
             why, records.size() == 1 ? QStringLiteral("leg") : QStringLiteral("%1 legs").arg(records.size()));
}

QHash<QPair<QString, int>, ImportPlan::LeftOut> ImportPlan::leaveOut(const QSet<QPair<QString, int>>& records,
                                                                      const QString& reason)
{
    QHash<QPair<QString, int>, LeftOut> out;
    const auto of = [&](const SourceRow& o) { return records.contains({o.table, o.record}); };
    QList<TranRow> ledger;
    QList<SourceRow> origins;
    for (qsizetype i = 0; i < m_ledger.size(); ++i) {
        const SourceRow& origin = m_ledgerOrigins[i];
        if (!of(origin)) {
            ledger << m_ledger[i];
            origins << origin;
            continue;
        }
        // What the row was read as: its amounts, and what it moved its heads
        // by (an opening row moves none), taken back.
        const TranRow& row = m_ledger[i];
        LeftOut& o = out[{origin.table, origin.record}];
        ++o.ledgerRows;
        o.credits += row.Cr_Amt;
        o.debits += row.Dr_Amt;
        if (!o.day.isValid())
            o.day = row.TranDate;
        m_amounts[QStringLiteral("TranMast")] -= roundPaise(row.Cr_Amt) + roundPaise(row.Dr_Amt);
        if (row.TranType.trimmed() != TranCode::Opening)
            for (const auto& [head, moved] :
                 {std::pair{row.Cr_Ac, row.Cr_Amt - row.Dr_Amt}, std::pair{row.Dr_Ac, row.Dr_Amt - row.Cr_Amt}})
                if (const auto h = m_heads.find(keyOf(head)); h != m_heads.end())
                    h->second -= roundPaise(moved);
    }
    m_ledger = ledger;
    m_ledgerOrigins = origins;
    for (MasterTarget& t : m_targets) {
        QList<QVariantList> rows;
        QList<SourceRow> kept;
        for (qsizetype i = 0; i < t.rows.size(); ++i) {
            const SourceRow origin = t.origins.value(i);
            if (!of(origin)) {
                rows << t.rows[i];
                kept << origin;
                continue;
            }
            LeftOut& o = out[{origin.table, origin.record}];
            for (auto a = m_amounts.begin(); a != m_amounts.end(); ++a) {
                const QStringList tc = a.key().split(QLatin1Char('.'));
                if (tc.size() == 2 && sameEngineName(tc[0], t.table))
                    if (const int c = columnIndex(t.columns, tc[1]); c >= 0) {
                        const double amount = roundPaise(t.rows[i].value(c).toDouble());
                        a.value() -= amount;
                        o.amounts << QStringLiteral("%1 %2").arg(tc[1], money(amount));
                    }
            }
        }
        t.rows = rows;
        t.origins = kept;
    }
    // Each record left out is counted as skipped, not taken.
    for (auto it = out.cbegin(); it != out.cend(); ++it) {
        ImportReport::Source& s = source(it.key().first);
        if (s.taken > 0)
            --s.taken;
        ++s.skipped[reason];
    }
    return out;
}

bool ImportPlan::planRecord(const SourceTable& table, int row, const std::function<void()>& build)
{
    const qsizetype ledgerBefore = m_ledger.size();
    QList<qsizetype> rowsBefore;
    for (const MasterTarget& t : std::as_const(m_targets))
        rowsBefore << t.rows.size();
    const qsizetype notesBefore = m_report.notes.size();
    const qsizetype changesBefore = m_changes.size();
    const QMap<QString, double> amountsBefore = m_amounts;
    const QList<ImportReport::Source> sourcesBefore = m_report.sources;
    QList<HeadMove> moves;
    struct Logging {
        QList<HeadMove>*& log;
        ~Logging() { log = nullptr; }
    } logging{m_headLog};
    m_headLog = &moves;
    RecordFaults faults;
    faults.read(QString(), [&] {
        build();
        // A text of its rows that the books cannot hold is the record's
        // fault too.
        for (qsizetype i = ledgerBefore; i < m_ledger.size(); ++i)
            holdTextsToTheBooks(m_ledger[i], m_ledgerOrigins[i]);
        return 0;
    });
    m_headLog = nullptr;
    if (!faults.any())
        return true;
    // Everything the record planned is taken back.
    m_ledger.resize(ledgerBefore);
    m_ledgerOrigins.resize(ledgerBefore);
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const qsizetype before = i < rowsBefore.size() ? rowsBefore[i] : 0;
        m_targets[i].rows.resize(before);
        m_targets[i].origins.resize(before);
    }
    m_report.notes.resize(notesBefore);
    m_changes.resize(changesBefore);
    m_amounts = amountsBefore;
    m_report.sources = sourcesBefore;
    for (auto m = moves.crbegin(); m != moves.crend(); ++m) {
        const auto h = m_heads.find(m->key);
        if (h == m_heads.end())
            continue;
        if (m->made)
            m_heads.erase(h);
        else
            h->second -= m->movement;
    }
    skipped(table, kDamagedRecord);
    const QStringList figures = table.figuresOf(row);
    note(QStringLiteral("%1: %2. The record was left out%3, for a clerk to enter it.")
             .arg(table.at(row).where(), faults.all(),
                  figuresListed(figures)));
    return false;
}

void ImportPlan::leaveOutVouchersLeftShort(const QString& table, const QList<RecordOfVoucher>& records)
{
    if (records.isEmpty())
        return;
    // The vouchers of the table's planned rows: their records and sums.
    struct Voucher {
        QList<int> records;
        double credits = 0;
        double debits = 0;
        double rest() const { return roundPaise(credits - debits); }
    };
    QMap<QPair<double, QDate>, Voucher> vouchers;
    for (qsizetype i = 0; i < m_ledger.size(); ++i) {
        const SourceRow& origin = m_ledgerOrigins[i];
        if (origin.table != table)
            continue;
        Voucher& v = vouchers[{m_ledger[i].Rec_No, m_ledger[i].TranDate}];
        if (!v.records.contains(origin.record))
            v.records << origin.record;
        v.credits += roundPaise(m_ledger[i].Cr_Amt);
        v.debits += roundPaise(m_ledger[i].Dr_Amt);
    }
    const auto dayText = [](const QDate& day) {
        return day.isValid() ? QStringLiteral("on ") + day.toString(QStringLiteral("dd/MM/yyyy"))
                             : QStringLiteral("without a date");
    };
    const auto named = [&](const QPair<double, QDate>& key) {
        return QStringLiteral("voucher %1 %2").arg(QString::number(key.first, 'f', 0), dayText(key.second));
    };
    // Whether the voucher is left out of balance without the record: the
    // rest of it balanced with it, or, its amounts unread, does not balance.
    const auto leftShort = [](const Voucher& v, const RecordOfVoucher& r) {
        return !v.records.isEmpty() && !samePaise(v.rest(), 0) && (!r.net || samePaise(v.rest() + *r.net, 0));
    };
    QSet<QPair<QString, int>> out;
    QList<std::pair<const RecordOfVoucher*, QPair<double, QDate>>> listed;
    QSet<QPair<double, QDate>> met;
    // A record whose voucher is read: that voucher.
    for (const RecordOfVoucher& r : records) {
        if (!r.numberRead || !r.dayRead)
            continue;
        const QPair<double, QDate> key{r.number, r.day};
        const Voucher v = vouchers.value(key);
        if (met.contains(key) || !leftShort(v, r))
            continue;
        met.insert(key);
        listed.append({&r, key});
    }
    // A record whose voucher's number or day cannot be read: the vouchers of
    // what can be read of it that it would balance. The one such voucher is
    // its; of several, or of an amount that cannot be read, none can be told
    // to be, and they are named, standing, for a clerk to see to them with
    // the record.
    QStringList untold;
    for (const RecordOfVoucher& r : records) {
        if (r.numberRead && r.dayRead)
            continue;
        QList<QPair<double, QDate>> candidates;
        for (auto v = vouchers.cbegin(); v != vouchers.cend(); ++v)
            if ((!r.numberRead || v.key().first == r.number) && (!r.dayRead || v.key().second == r.day)
                && !met.contains(v.key()) && leftShort(*v, r))
                candidates << v.key();
        const QString unread = !r.numberRead && !r.dayRead ? QStringLiteral("its voucher's number and day")
                               : !r.numberRead           ? QStringLiteral("its voucher's number")
                                                         : QStringLiteral("its voucher's day");
        if (candidates.size() == 1 && r.net) {
            met.insert(candidates.first());
            listed.append({&r, candidates.first()});
            continue;
        }
        if (candidates.isEmpty())
            continue;
        QStringList names;
        for (const auto& key : std::as_const(candidates)) {
            const Voucher& v = vouchers[key];
            names << QStringLiteral("%1 (credits %2, debits %3)").arg(named(key), money(v.credits), money(v.debits));
        }
        untold << QStringLiteral("%1 was left out, and %2 cannot be read, so its voucher cannot be told; the vouchers "
                                 "it may be of stand out of balance without it, as they are: %3. A clerk enters it "
                                 "with its voucher.")
                      .arg(r.origin.where(), unread, importframe::listed(names));
    }
    for (const auto& [r, key] : std::as_const(listed))
        for (const int record : vouchers[key].records)
            out.insert({table, record});
    if (!out.isEmpty())
        leaveOut(out, QStringLiteral("voucher left out"));
    for (const auto& [r, key] : std::as_const(listed)) {
        const Voucher& v = vouchers[key];
        const QString told = r->numberRead && r->dayRead ? QString()
                             : QStringLiteral(", whose voucher is told by its amount: %1 cannot be read")
                                   .arg(!r->numberRead && !r->dayRead ? QStringLiteral("its number and day")
                                        : !r->numberRead              ? QStringLiteral("its number")
                                                                      : QStringLiteral("its day"));
        const QString why = QStringLiteral("is out of balance without %1, which was left out%2: credits %3, debits %4")
                                .arg(r->origin.where(), told, money(v.credits), money(v.debits));
        note(voucherLeftOutLine(table, v.records, key.first, key.second, why));
    }
    for (const QString& line : std::as_const(untold))
        note(line);
}

} // namespace kovira
