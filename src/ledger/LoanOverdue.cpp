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

// The whole number at the start of a setting: blanks skipped, an optional
// sign, digits; 0 when the text does not begin with one.
int leadingWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128)
        ++end;
    bool ok = false;
    const int n = t.left(end).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

int LoanDueDay(Session& session)
{
    return leadingWholeNumber(
        session.PolicyIni.GetValue(QStringLiteral("LOAN1"), QStringLiteral("DueDay"), QStringLiteral("10")));
}

InstalmentDueFigures InstalmentDue(const InstalmentDueTerms& t)
{
    InstalmentDueFigures f;
    if (t.instalment) {
        const double a = *t.instalment;
        double due = 0;
        if (t.instFrom.isValid()) {
            const int months = monthsBetween(t.instFrom, t.asOn);
            due = double(t.dueDay <= t.asOn.day() ? months + 1 : months) * a;
        }
        double overdue = due - t.received;
        if (t.balance < overdue)
            overdue = t.balance;
        f.receivable = due;
        f.overdue = overdue;
        f.instalments = a > 0 ? std::ceil(cleanQuotient(overdue, a)) + 0.0 : 0.0;
    }
    if (t.limitMonth > 0 && t.instFrom.isValid() && t.instFrom.addMonths(int(t.limitMonth)) < t.asOn) {
        f.termOver = true;
        f.overdue = t.balance;
        f.instalments = t.termInstalment > 0 ? std::nearbyint(cleanQuotient(t.balance, t.termInstalment)) + 0.0
                                             : 0.0;
    }
    return f;
}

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
    InstalmentDueTerms t;
    t.asOn = AsOn;
    t.dueDay = LoanDueDay(session);
    t.instFrom = toDate(q.value(0));
    t.instalment = q.value(1).toDouble();
    t.termInstalment = *t.instalment;
    t.limitMonth = q.value(2).toDouble();
    t.balance = q.value(4).toDouble();
    // an empty Op_InsPaid counts as 0
    t.received = q.value(3).toDouble() + q.value(5).toDouble() - q.value(6).toDouble();
    const InstalmentDueFigures f = InstalmentDue(t);
    return Mode == 2 ? *f.overdue : *f.instalments;
}

} // namespace kovira
