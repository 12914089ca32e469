#include "ledger/CountedFigures.h"

#include "core/NumberFormat.h"
#include "ledger/InterestPeriods.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>
#include <cmath>

namespace kovira {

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
        return std::make_tuple(a.first == QLatin1String("LOAN"), a.first, a.second);
    };
    std::sort(accounts.begin(), accounts.end(),
              [&](const auto& a, const auto& b) { return loanLast(a) < loanLast(b); });
    accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
    QList<HeldAccountRow> held;
    for (const auto& [kind, acNo] : accounts)
        held.append({kind, acNo, holdAccountRow(db, kind, acNo)});
    return held;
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
