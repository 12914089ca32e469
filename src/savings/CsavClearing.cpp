#include "savings/CsavClearing.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/LedgerDoor.h"
#include "ledger/Interest.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/PostingChecks.h"
#include "ledger/kept/LedgerNotes.h"
#include "platform/Errors.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

namespace kovira {

namespace {

const QString kCsvi = QStringLiteral("CSVI");
const QString kWriter = QStringLiteral("Compulsory saving clearing");

QString textOf(const QSqlRecord& row, const char* column)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

CsavClearingInterest CsavInterestToDate(Session& session, const QString& csNo, const QDate& to)
{
    CsavClearingInterest result;
    const InterestCover cover = ReadInterestCover(session.db(), AccountKind::CSAV, csNo);
    if (!cover.found)
        return result;
    result.found = true;
    result.from = cover.start;
    if (!result.from.isValid() || !to.isValid())
        return result;
    // What a closing of the account pays, by the one rule of a deposit's
    // interest to date (its own rate, else the kind's, as its runs take it).
    const DepositInterest earned = DepositInterestToDate(session, AccountKind::CSAV, csNo, to);
    if (!earned.problem.isEmpty())
        throw KoviraError(earned.problem);
    result.interest = earned.interest;
    result.stored = earned.stored;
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

void PostCsavClearingInterest(Session& session, const QSqlRecord& entry, double interest,
                              std::optional<double> storedCounted)
{
    const TranRow row = CsavInterestRow(session, entry, interest);
    Transaction t(session.db());
    // The clearing's row pays the runs it settles below.
    letClosingRowsStand(session.db(), AccountKind::CSAV, row.AcNo);
    const qint64 rno = insertTranRowNumbered(session.db(), row);
    // The runs stored and not posted are paid with it, and settled.
    SettleOwedToDate(session.db(), kWriter, AccountKind::CSAV, row.AcNo, row.TranDate, roundPaise(interest),
                     storedCounted, double(rno), row.TranDate);
    t.commit();
}

std::optional<CsavClearingRows> CsavClearingOf(Database& db, qint64 rno)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT M_Type, RptMod, AcNo, TranDate, COALESCE(Rec_No, 0) FROM TranMast "
                                          "WHERE Rno = ?"),
                           {rno});
    if (!q.next())
        return std::nullopt;
    const QString kind = q.value(0).toString().trimmed();
    const bool interestRow = kind == kCsvi && q.value(1).toString().trimmed() == AccountKind::CSAV;
    if (!interestRow && kind != AccountKind::CSAV)
        return std::nullopt;
    const QVariant acNo = q.value(2);
    const QDate date = storedDate(q.value(3));
    const double recNo = q.value(4).toDouble();
    q.finish();
    // The row of the account written next to it (after the interest row,
    // before the entry row), of either kind.
    QSqlQuery n = db.query(QStringLiteral("SELECT Rno, M_Type, RptMod, TranDate, COALESCE(Rec_No, 0) FROM TranMast "
                                          "WHERE M_Type IN (?, ?) AND AcNo = ? AND Rno %1 ? ORDER BY Rno %2 LIMIT 1")
                               .arg(interestRow ? QStringLiteral(">") : QStringLiteral("<"),
                                    interestRow ? QStringLiteral("ASC") : QStringLiteral("DESC")),
                           {AccountKind::CSAV, kCsvi, acNo, rno});
    if (!n.next())
        return std::nullopt;
    const QString otherKind = n.value(1).toString().trimmed();
    const bool paired = (interestRow ? otherKind == AccountKind::CSAV
                                     : otherKind == kCsvi && n.value(2).toString().trimmed() == AccountKind::CSAV)
                        && storedDate(n.value(3)) == date && n.value(4).toDouble() == recNo;
    if (!paired)
        return std::nullopt;
    const qint64 other = n.value(0).toLongLong();
    return interestRow ? CsavClearingRows{rno, other} : CsavClearingRows{other, rno};
}

QString CsavClearingRemoveRefusal(Database& db, const CsavClearingRows& clearing)
{
    return RemoveCoverRefusal(db, CoverBy::Clearing, double(clearing.interestRno), AccountKind::CSAV);
}

void RemoveCsavClearingRest(Database& db, const CsavClearingRows& clearing, qint64 removedRno)
{
    // Its other row leaves first, then the stored runs' rows it paid are
    // owed again: a run it settled on the run's last day was reckoned
    // without it, so its rows leave those days as they came in.
    if (RemoveCover(db, CoverBy::Clearing, double(clearing.interestRno), AccountKind::CSAV) != 0) {
        const qint64 other = removedRno == clearing.interestRno ? clearing.entryRno : clearing.interestRno;
        removeLedgerRows(db, QStringLiteral("Rno = ?"), {other});
    }
    UnsettleStoredRuns(db, kWriter, double(clearing.interestRno));
}

} // namespace kovira
