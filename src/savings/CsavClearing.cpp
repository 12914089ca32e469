#include "savings/CsavClearing.h"

#include "core/Session.h"
#include "ledger/Interest.h"
#include "ledger/PostingChecks.h"
#include "platform/db/StoredDate.h"
#include "savings/SavingAccounts.h"

namespace kovira {

namespace {

const QString kCsvi = QStringLiteral("CSVI");

QString textOf(const QSqlRecord& row, const char* column)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

CsavClearingInterest CsavInterestToDate(Session& session, const QString& csNo, const QDate& to)
{
    CsavClearingInterest result;
    QSqlQuery q = session.db().query(QStringLiteral("SELECT LastIntDate, Op_Dt FROM CsavMast WHERE CsNo = ?"),
                                     {csNo.trimmed()});
    if (!q.next())
        return result;
    result.found = true;
    result.from = SavingInterestFrom(storedDate(q.value(0)), storedDate(q.value(1)));
    if (!result.from.isValid() || !to.isValid())
        return result;
    const InterestPolicy policy = savingInterestPolicy(session, AccountKind::CSAV);
    result.interest = CalcProductInterest(session.db(), csNo.trimmed(), AccountKind::CSAV, policy.mode,
                                          policy.productDay, policy.rate, result.from, to);
    return result;
}

QString CsavInterestHead(Session& session)
{
    return SettingHead(session, AccountKind::CSAV, QStringLiteral("Inte_Posting"));
}

TranRow CsavInterestRow(Session& session, const QSqlRecord& entry, double interest)
{
    TranRow r;
    r.Rec_No = entry.value(QStringLiteral("Rec_No")).toDouble();
    r.Sid = 0;
    r.M_Type = kCsvi;
    r.AcNo = textOf(entry, "AcNo");
    r.TranDate = storedDate(entry.value(QStringLiteral("TranDate")));
    r.TranType = TranCode::Interest;
    r.Dr_Amt = interest;
    r.Cr_Amt = 0;
    r.Dr_Ac = textOf(entry, "Dr_Ac");
    r.Cr_Ac = CsavInterestHead(session);
    r.Narration = textOf(entry, "Narration");
    r.Chq_No = textOf(entry, "Chq_No");
    r.BankName = textOf(entry, "BankName");
    r.BranchNm = textOf(entry, "BranchNm");
    r.RptMod = AccountKind::CSAV;
    r.Payment = QStringLiteral("");
    r.AddUser = postingUser(session);
    return r;
}

void PostCsavClearingInterest(Session& session, const QSqlRecord& entry, double interest)
{
    const TranRow row = CsavInterestRow(session, entry, interest);
    insertTranRow(session.db(), row);
    // A clearing dated before the day the interest was given to leaves it.
    session.db().exec(QStringLiteral("UPDATE CsavMast SET LastIntDate = ? WHERE CsNo = ? "
                                     "AND (LastIntDate IS NULL OR LastIntDate < ?)"),
                      {dateParam(row.TranDate), row.AcNo.trimmed(), dateParam(row.TranDate)});
}

} // namespace kovira
