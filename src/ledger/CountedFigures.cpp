#include "ledger/CountedFigures.h"

#include "core/NumberFormat.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LedgerDoor.h"
#include "ledger/PostingChecks.h"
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
    // The rows a bounded number a statement, a kind after another in the
    // order above and each kind's in the server's order of their numbers
    // (SQLite's writer holds the whole database already: there the rows are
    // only read), each row's closing date read as it is held. On PostgreSQL
    // a statement's parts hold their rows one part after the other, so one
    // statement holds the accounts of several kinds in that order.
    struct Part {
        QString kind;
        qsizetype from = 0, to = 0;  // its accounts in `accounts`
        QVariantList nums;
    };
    QList<Part> parts;
    for (qsizetype i = 0; i < accounts.size();) {
        Part p{accounts[i].first, i, i, {}};
        while (i < accounts.size() && accounts[i].first == p.kind && p.nums.size() < kAccountsPerHold)
            if (!accounts[i++].second.isEmpty())
                p.nums << accounts[i - 1].second;
        p.to = i;
        parts << p;
    }
    QList<QHash<QString, HeldAccount>> read(parts.size());
    for (qsizetype first = 0; first < parts.size();) {
        QStringList selects;
        QVariantList values;
        qsizetype last = first;
        for (; last < parts.size() && (last == first || values.size() + parts[last].nums.size() <= kAccountsPerHold);
             ++last) {
            const InterestMaster* m = InterestMasterOf(parts[last].kind);
            if (!m || m->table.isEmpty() || parts[last].nums.isEmpty())
                continue;
            // With the row's interest dates (a loan's first payout only
            // while it has no last interest date).
            const QString paidOut =
                parts[last].kind == QLatin1String("LOAN")
                    ? QStringLiteral("CASE WHEN h.LastIntDate IS NULL THEN (SELECT MIN(t.TranDate) FROM TranMast t "
                                     "WHERE t.AcNo = h.%1 AND %2) END")
                          .arg(m->key, LoanPayoutCondition(QStringLiteral("t")))
                    : QStringLiteral("CAST(NULL AS DATE)");
            selects << QStringLiteral("SELECT %1 AS p, CAST(h.%2 AS TEXT), h.Cl_Dt, h.LastIntDate, h.%6, %7 FROM (SELECT "
                                      "%2, Cl_Dt, LastIntDate, %6 FROM %3 WHERE %2 IN (%4) ORDER BY %2%5) h")
                           .arg(QString::number(last), m->key, m->table, valueMarks(parts[last].nums.size()),
                                HeldRowsSuffix(db, m->table), m->runOpened, paidOut);
            values << parts[last].nums;
        }
        if (!selects.isEmpty()) {
            QSqlQuery q = db.query(selects.join(QStringLiteral(" UNION ALL ")), values);
            while (q.next()) {
                HeldAccount h;
                h.found = true;
                h.closedOn = storedDate(q.value(2));
                h.lastIntDate = storedDate(q.value(3));
                h.opened = storedDate(q.value(4));
                if (const QDate paid = storedDate(q.value(5)); paid.isValid())
                    h.opened = paid;
                read[q.value(0).toInt()].insert(engineFoldedName(q.value(1).toString().trimmed()), h);
            }
        }
        first = last;
    }
    QList<HeldAccountRow> held;
    for (qsizetype n = 0; n < parts.size(); ++n)
        for (qsizetype j = parts[n].from; j < parts[n].to; ++j)
            held.append({parts[n].kind, accounts[j].second, read[n].value(engineFoldedName(accounts[j].second))});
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
