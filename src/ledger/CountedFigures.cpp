#include "ledger/CountedFigures.h"

#include "core/NumberFormat.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LedgerDoor.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/RowLocks.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>
#include <cmath>

namespace kovira {

namespace {

// Accounts a statement of holdAccountRows names at most.
constexpr qsizetype kAccountsPerHold = 400;

} // namespace

HeldAccount holdAccountRow(Database& db, const QString& kind, const QString& acNo)
{
    HeldAccount held;
    const InterestMaster* m = InterestMasterOf(kind.trimmed());
    if (!m || acNo.trimmed().isEmpty())
        return held;
    const QList<QSqlRecord> rows = db.records(QStringLiteral("SELECT Cl_Dt FROM %1 WHERE %2 = ?%3")
                                                  .arg(m->table, m->key, HeldRowsSuffix(db, m->table)),
                                              {acNo.trimmed()});
    held.found = !rows.isEmpty();
    if (held.found)
        held.closedOn = storedDate(rows.first().value(0));
    return held;
}

QList<HeldAccountRow> holdAccountRows(Database& db, QList<QPair<QString, QString>> accounts)
{
    for (auto& [kind, acNo] : accounts) {
        kind = kind.trimmed();
        acNo = acNo.trimmed();
    }
    const auto loanLast = [](const QPair<QString, QString>& a) {
        return std::make_tuple(a.first == QLatin1String("LOAN"), a.first, engineFoldedName(a.second));
    };
    std::sort(accounts.begin(), accounts.end(),
              [&](const auto& a, const auto& b) { return loanLast(a) < loanLast(b); });
    accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
    // A kind's rows a bounded number a statement, in the server's order of
    // their numbers (SQLite's writer holds the whole database already: there
    // the rows are only read), each row's closing date read as it is held.
    QList<HeldAccountRow> held;
    for (qsizetype i = 0; i < accounts.size();) {
        const QString kind = accounts[i].first;
        const qsizetype from = i;
        QVariantList nums;
        while (i < accounts.size() && accounts[i].first == kind && nums.size() < kAccountsPerHold)
            if (!accounts[i++].second.isEmpty())
                nums << accounts[i - 1].second;
        QHash<QString, QDate> closedOn;
        const InterestMaster* m = InterestMasterOf(kind);
        if (m && !m->table.isEmpty() && !nums.isEmpty()) {
            QSqlQuery q = db.query(QStringLiteral("SELECT %2, Cl_Dt FROM %1 WHERE %2 IN (%3) ORDER BY %2%4")
                                       .arg(m->table, m->key, valueMarks(nums.size()), HeldRowsSuffix(db, m->table)),
                                   nums);
            while (q.next())
                closedOn.insert(engineFoldedName(q.value(0).toString().trimmed()), storedDate(q.value(1)));
        }
        for (qsizetype j = from; j < i; ++j) {
            HeldAccount h;
            const auto found = closedOn.constFind(engineFoldedName(accounts[j].second));
            h.found = found != closedOn.cend();
            if (h.found)
                h.closedOn = *found;
            held.append({kind, accounts[j].second, h});
        }
    }
    return held;
}

void holdAccountsOfRows(Database& db, const QString& where, const QVariantList& params,
                        QList<QPair<QString, QString>> more)
{
    if (!where.isEmpty()) {
        QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT M_Type, AcNo FROM TranMast WHERE (%1) AND AcNo IS NOT NULL "
                                              "AND AcNo <> ''")
                                   .arg(where),
                               params);
        while (q.next())
            if (const ClosingMaster* m = closingMasterOf(q.value(0).toString()))
                more.append({QString::fromLatin1(m->kind), q.value(1).toString()});
    }
    for (auto& [kind, acNo] : more)
        if (const ClosingMaster* m = closingMasterOf(kind))
            kind = QString::fromLatin1(m->kind);
    holdAccountRows(db, more);
}

QString CountedFiguresChanged(const QList<CountedFigure>& figures)
{
    QStringList changed;
    for (const CountedFigure& f : figures)
        if (std::llround(f.counted * 100.0) != std::llround(f.now * 100.0))
            changed << QStringLiteral("%1 %2 now, not %3 as the figures counted%4")
                           .arg(f.what, numberText(f.now), numberText(f.counted), f.note);
    QString words = changed.join(QStringLiteral("; "));
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

QString CountedFiguresRefusal(const QList<CountedFigure>& figures)
{
    const QString changed = CountedFiguresChanged(figures);
    if (changed.isEmpty())
        return changed;
    return changed + QStringLiteral(": another desk changed the books since the figures were worked out. Work the "
                                    "figures out again; nothing was saved.");
}

} // namespace kovira
