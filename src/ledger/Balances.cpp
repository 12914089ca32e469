#include "ledger/Balances.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadBalance.h"
#include "ledger/AccountBalance.h"

#include <cmath>

namespace kovira {

namespace {

struct KindSource {
    const char* mType;       // the M_Type of the kind's TranMast rows
    const char* accountSql;  // the member's account of the kind; empty: the member number itself
};

// Indexed by MemberBalanceKind. Open accounts come before closed ones.
const KindSource kKinds[] = {
    {"MEMB", ""},
    {"LOAN", "SELECT Lno FROM LoanMast WHERE Mno = ? AND LoanType = ? "
             "ORDER BY CASE WHEN cl_Dt IS NULL THEN 0 ELSE 1 END, Lno"},
    {"CSAV", "SELECT CsNo FROM CsavMast WHERE MemNo = ? ORDER BY CASE WHEN Cl_Dt IS NULL THEN 0 ELSE 1 END, CsNo"},
    {"SAVE", "SELECT Sno FROM SaveMast WHERE MemNo = ? ORDER BY CASE WHEN cl_Dt IS NULL THEN 0 ELSE 1 END, Sno"},
    {"PIPG", "SELECT Num FROM PipdaMas WHERE MemNo = ? ORDER BY CASE WHEN cl_Dt IS NULL THEN 0 ELSE 1 END, Num"},
    {"PIMA", "SELECT Num FROM PimaMast WHERE MemNo = ? ORDER BY CASE WHEN Cl_Dt IS NULL THEN 0 ELSE 1 END, Num"},
    {"FIXD", "SELECT f.FdrNo FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo WHERE h.MemNo = ? "
             "ORDER BY CASE WHEN f.Cl_Dt IS NULL THEN 0 ELSE 1 END, f.FdrNo"},
    {"NIDH", ""},
    {"OMSV", "SELECT Sno FROM OMSaveMast WHERE MemNo = ? ORDER BY CASE WHEN Cl_Dt IS NULL THEN 0 ELSE 1 END, Sno"},
    {"DSAV", "SELECT Sno FROM DSaveMast WHERE MemNo = ? ORDER BY CASE WHEN cl_Dt IS NULL THEN 0 ELSE 1 END, Sno"},
};

// Whole rupees, a half to the even neighbour.
double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

int monthsBetween(const QDate& from, const QDate& to)
{
    return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

} // namespace

double GetMemberBalances(Session& session, const QString& MemNo, int Kind, const QDate& AsOn, QString& AcNo,
                         const QString& LoanType)
{
    if (Kind < ShareCapital || Kind > DividendSaving)
        return 0;
    const KindSource& source = kKinds[Kind];
    QString account = AcNo;
    if (Kind == ShareCapital || Kind == NidhiFund) {
        account = MemNo;
    } else if (account.isEmpty()) {
        QVariantList params{MemNo};
        if (Kind == LoanBalance)
            params << LoanType;
        const QVariant found = session.db().scalar(QString::fromLatin1(source.accountSql), params);
        AcNo = account = found.isNull() ? QString() : found.toString();
        if (account.isEmpty())
            return 0;
    }
    if (Kind == DailyDeposit)
        return dailyDepositBalance(session.db(), account, AsOn);
    return accountBalance(session.db(), QString::fromLatin1(source.mType), account, AsOn);
}

double GetHeadBalance(Session& session, const QString& HeadName, const QDate& AsOn)
{
    return headBalance(session.db(), HeadName, AsOn.addDays(-1));
}

double GetLoanCredits(Session& session, const QString& Lno, const QDate& AsOn)
{
    const QVariant sum = session.db().scalar(
        QStringLiteral("SELECT SUM(Cr_Amt) FROM TranMast WHERE AcNo = ? AND M_Type = 'LOAN' "
                       "AND Retu_Date IS NULL AND TranDate <= ?"),
        {Lno, AsOn});
    return roundPaise(sum.toDouble());
}

double GetCsavArrears(Session& session, const QString& CsNo, const QDate& AsOn, int Mode)
{
    QSqlQuery q = session.db().query(QStringLiteral("SELECT Op_Dt, MonthlyAmt FROM CsavMast WHERE CsNo = ?"), {CsNo});
    if (!q.next())
        return 0;
    const QDate opened = toDate(q.value(0));
    if (!opened.isValid())
        return 0;
    const double monthly = q.value(1).toDouble();
    const QDate first(AsOn.year(), AsOn.month(), 1);
    const qint64 months = monthsBetween(opened, first);
    QString account = CsNo;
    const double balance = GetMemberBalances(session, CsNo, CompulsorySaving, first, account);
    // Held in 64 bits: a shortfall above 32,767 rupees is an ordinary figure.
    const qint64 shortfall = qint64(roundHalfEven(balance - double(months) * monthly));
    const double arrears = shortfall < 0 ? double(-shortfall) : 0.0;
    if (Mode == 1)
        return monthly > 0 ? std::floor(arrears / monthly + 1e-9) : 0.0;
    return arrears;
}

int GetRepaymentDay(Session& session, const QString& Lno, const QDate& D, double InstAmt)
{
    const QDate first(D.year(), D.month(), 1);
    const QDate last(D.year(), D.month(), D.daysInMonth());
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT TranDate, Cr_Amt FROM TranMast WHERE M_Type = 'LOAN' AND AcNo = ? "
                       "AND TranDate >= ? AND TranDate <= ? AND Retu_Date IS NULL ORDER BY TranDate, Rno"),
        {Lno, first, last});
    if (!q.next())
        return 0;
    if (q.value(1).toDouble() >= InstAmt)
        return toDate(q.value(0)).day();
    return 0;
}

double RateWithDuePenalty(double rate, int repaymentDay, double plusPer)
{
    return repaymentDay == 0 || repaymentDay >= 11 ? rate + plusPer : rate;
}

} // namespace kovira
