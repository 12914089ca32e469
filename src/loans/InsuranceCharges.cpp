#include "loans/InsuranceCharges.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/LoanProducts.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>

namespace kovira {

QStringList insuranceLoans(Session& session, const QString& loanType, const QDate& upTo)
{
    QStringList loans;
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT l.Lno FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = l.LoanType "
                       "WHERE l.LoanType = ? AND l.cl_Dt IS NULL AND l.SecDate <= ? ORDER BY l.Lno"),
        {loanType, upTo});
    while (q.next())
        loans << q.value(0).toString();
    return loans;
}

QList<QDate> insuranceMonths(const QDate& from, const QDate& upTo)
{
    QList<QDate> months;
    for (QDate m = from; m.isValid() && m <= upTo; m = m.addMonths(1))
        months << m;
    return months;
}

LoanChargePosting insuranceCharges(Session& session, const InsuranceRequest& req)
{
    LoanChargePosting p;
    p.kind = TranCode::Insurance;
    p.tranType = TranCode::Insurance;
    p.tranDate = req.tranDate;
    p.chargeHead = req.head.trimmed();
    p.chargeHeadField = QStringLiteral("Cr.A/c");
    if (const auto product = LoanProductByName(session.db(), req.loanType)) {
        p.chargeHeadSection = LoanProductSection(product->code);
        p.chargeHeadKey = QStringLiteral("Insu_Posting");
    }
    p.narration = req.narration;
    p.title = QStringLiteral("Insurance Calculation");
    const QList<QDate> months = insuranceMonths(req.from, req.upTo);
    if (months.isEmpty())
        return p;
    const QDate last(months.last().year(), months.last().month(), months.last().daysInMonth());

    // Every row of the type's loans up to the last month's end, from one read.
    struct Row {
        QDate date;
        double owed;
    };
    QHash<QString, QList<Row>> rows;
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT t.AcNo, t.TranDate, COALESCE(t.Dr_Amt, 0) - COALESCE(t.Cr_Amt, 0) FROM TranMast t "
                       "INNER JOIN LoanMast l ON l.Lno = t.AcNo WHERE t.M_Type = 'LOAN' AND l.LoanType = ? "
                       "AND t.TranDate <= ?"),
        {req.loanType, last});
    while (q.next())
        rows[engineFoldedName(q.value(0).toString().trimmed())].append({storedDate(q.value(1)), q.value(2).toDouble()});

    for (const QString& lno : insuranceLoans(session, req.loanType, req.upTo)) {
        const QList<Row>& mine = rows[engineFoldedName(lno.trimmed())];
        double total = 0;
        QStringList periods;
        for (const QDate& m : months) {
            const QDate end(m.year(), m.month(), m.daysInMonth());
            double balance = 0;
            for (const Row& r : mine)
                if (r.date <= end)
                    balance += r.owed;
            balance = roundPaise(balance);
            if (balance > 0)
                total += std::nearbyint(std::round(balance * req.rate / 10000.0 * 1e9) / 1e9);
            periods << m.toString(QStringLiteral("yyyy-MM"));
        }
        if (total > 0)
            p.charges << LoanCharge{lno, total, periods};
    }
    return p;
}

QString insuranceHeadOf(Session& session, const QString& loanType)
{
    const auto product = LoanProductByName(session.db(), loanType);
    if (!product)
        return QString();
    return session.PolicyIni.GetValue(LoanProductSection(product->code), QStringLiteral("Insu_Posting")).trimmed();
}

} // namespace kovira
