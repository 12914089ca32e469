#include "finals/ProfitDistribution.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/Balances.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <cmath>

namespace kovira {

namespace {

struct DistributionHead {
    QString name;
    double roi = 0;
    QString hType;
    QString headName;
};

QList<DistributionHead> heads(Database& db, const char* section)
{
    QList<DistributionHead> list;
    QSqlQuery q = db.query(QStringLiteral("SELECT Name, Roi, HType, HeadName FROM ProfitDevider WHERE M_Type = ? "
                                          "ORDER BY Code"),
                           {QString::fromLatin1(section)});
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toDouble(), UpperKeyLetters(q.value(2).toString().trimmed()),
                     q.value(3).toString()});
    return list;
}

double wholeRupees(double value)
{
    return std::nearbyint(value);  // the default rounding mode: a half to the even neighbour
}

} // namespace

ProfitDistributionListing profitDistribution(Session& session, const QString& profitAccount, bool withAmounts)
{
    Database& db = session.db();
    ProfitDistributionListing out;
    auto row = [&](int r) -> QStringList& {
        while (out.rows.size() <= r)
            out.rows.append(QStringList(5));
        return out.rows[r];
    };
    row(2)[1] = QStringLiteral("iVGT");
    row(2)[2] = QStringLiteral("FalVnI %");
    row(2)[3] = QStringLiteral("RKM");
    row(3)[1] = profitAccount;
    row(5)[1] = QStringLiteral("MU~Y FalVnI");
    out.boldRows.insert(5);

    const QDate asOn = session.FinYearStart;
    const double profitBase = withAmounts && !profitAccount.trimmed().isEmpty()
                                  ? GetHeadBalance(session, profitAccount.trimmed(), asOn)
                                  : 0.0;
    auto amount = [&](const DistributionHead& h, bool main) -> QString {
        if (main && (h.hType.isEmpty() || h.hType == QLatin1String("DIVIDAND")))
            return {};
        const double base =
            !main && h.hType == QLatin1String("BONUS") ? GetHeadBalance(session, h.headName, asOn) : profitBase;
        return numberText(wholeRupees(base * h.roi / 100.0));
    };
    int r = 6;
    for (const DistributionHead& h : heads(db, "M")) {
        row(r)[1] = h.name;
        row(r)[2] = numberText(h.roi);
        if (withAmounts)
            row(r)[3] = amount(h, true);
        ++r;
    }
    ++r;
    row(r)[1] = QStringLiteral("PEta FalVnI");
    out.boldRows.insert(r);
    ++r;
    for (const DistributionHead& h : heads(db, "P")) {
        row(r)[1] = h.name;
        row(r)[2] = numberText(h.roi);
        if (withAmounts)
            row(r)[3] = amount(h, false);
        ++r;
    }
    row(r + 1);
    return out;
}

} // namespace kovira
