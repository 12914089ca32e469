#include "ledger/LoanOverdue.h"

#include "core/Session.h"

#include <cmath>

namespace kovira {

namespace {

int monthsBetween(const QDate& from, const QDate& to)
{
    return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

// A quotient of amounts in paise, freed of binary noise before it is rounded.
double cleanQuotient(double a, double b)
{
    return std::round(a / b * 1e9) / 1e9;
}

} // namespace

double GetLoanOverdue(Session& session, const QString& Lno, const QDate& AsOn, int Mode)
{
    QSqlQuery q = session.db().query(
        QStringLiteral(
            "SELECT l.InstFrom, l.InstAmt, l.LimitMonth, l.Op_InsPaid, "
            "(SELECT SUM(COALESCE(t.Dr_Amt, 0) - COALESCE(t.Cr_Amt, 0)) FROM TranMast t "
            " WHERE t.AcNo = l.Lno AND t.M_Type = 'LOAN' AND t.TranDate <= ?) AS Balance, "
            "(SELECT SUM(t.Cr_Amt) FROM TranMast t WHERE t.AcNo = l.Lno AND t.M_Type = 'LOAN' "
            " AND t.TranDate <= ? AND (t.TranType IS NULL OR t.TranType <> 'DD')) AS Credits, "
            "(SELECT SUM(t.Dr_Amt) FROM TranMast t WHERE t.AcNo = l.Lno AND t.M_Type = 'LOAN' "
            " AND t.TranDate <= ? AND t.TranType IN ('CR', 'QR', 'Q')) AS Returned "
            "FROM LoanMast l INNER JOIN MMMember m ON m.Mno = l.Mno "
            "WHERE l.Lno = ? AND l.SecDate <= ? AND (l.FrmAcNo IS NULL OR l.FrmAcNo = '') "
            "AND (l.cl_Dt IS NULL OR l.cl_Dt > ?)"),
        {AsOn, AsOn, AsOn, Lno, AsOn, AsOn});
    if (!q.next())
        return 0;
    const QDate instFrom = toDate(q.value(0));
    const double instAmt = q.value(1).toDouble();
    const double limitMonth = q.value(2).toDouble();
    const double balance = q.value(4).toDouble();
    const double received = q.value(3).toDouble() + q.value(5).toDouble();  // an empty Op_InsPaid counts as 0
    const double returned = q.value(6).toDouble();

    bool numeric = false;
    const QString dueDayText = session.PolicyIni.GetValue(QStringLiteral("LOAN1"), QStringLiteral("DueDay"),
                                                          QStringLiteral("10"));
    int dueDay = int(dueDayText.toDouble(&numeric));
    if (!numeric)
        dueDay = 0;

    double due = 0;
    if (instFrom.isValid()) {
        const int months = monthsBetween(instFrom, AsOn);
        due = double(dueDay <= AsOn.day() ? months + 1 : months) * instAmt;
    }
    double overdue = due - (received - returned);
    if (balance < overdue)
        overdue = balance;
    double instalments = instAmt > 0 ? std::ceil(cleanQuotient(overdue, instAmt)) : 0.0;

    if (limitMonth > 0 && instFrom.isValid() && instFrom.addMonths(int(limitMonth)) < AsOn) {
        overdue = balance;
        instalments = instAmt > 0 ? std::nearbyint(cleanQuotient(balance, instAmt)) : 0.0;
    }
    if (instalments == 0)
        instalments = 0;  // no negative zero
    return Mode == 2 ? overdue : instalments;
}

} // namespace kovira
