#include "deposits/DailyWithdrawals.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace kovira {

namespace {

const QString kLedgerRow =
    QStringLiteral("TranType = ? AND M_Type = ? AND RptMod = ? AND AcNo = ? AND Rec_No = ?");

QVariantList ledgerRowParams(const QString& acNo, double recNo)
{
    return {TranCode::Withdrawal, AccountKind::PIPG, AccountKind::PIPG, acNo.trimmed(), recNo};
}

} // namespace

NumberSeriesDef dailyWithdrawalSeries()
{
    NumberSeriesDef s;
    s.name = QStringLiteral("PipgTran.W");
    s.table = QStringLiteral("PipgTran");
    s.valueExpr = QStringLiteral("Rec_No");
    s.where = QStringLiteral("TranType = ?");
    s.params = {TranCode::Withdrawal};
    return s;
}

void ReplaceWithdrawalLedgerRow(Database& db, const QString& oldAcNo, double oldRecNo, const TranRow& row)
{
    RemoveWithdrawalLedgerRow(db, oldAcNo, oldRecNo);
    insertTranRow(db, row);
}

void RemoveWithdrawalLedgerRow(Database& db, const QString& acNo, double recNo)
{
    const QVariantList params = ledgerRowParams(acNo, recNo);
    removeLedgerRows(db, kLedgerRow, params);
}

std::optional<TranRow> WithdrawalLedgerRow(Database& db, const QString& acNo, double recNo)
{
    const QVariant rno = db.scalar(QStringLiteral("SELECT MAX(Rno) FROM TranMast WHERE ") + kLedgerRow,
                                   ledgerRowParams(acNo, recNo));
    if (rno.isNull())
        return std::nullopt;
    return readTranRow(db, rno.toLongLong());
}

void CheckDailyWithdrawal(Session& session, const QString& title, const QString& acNo, const QDate& date,
                          double crAmt, double drAmt, qint64 storedRno)
{
    Database& db = session.db();
    QSqlQuery m = db.query(QStringLiteral("SELECT cl_Dt FROM PipdaMas WHERE Num = ?"), {acNo});
    if (m.next() && !m.value(0).isNull())
        refuseWithNotice(session, title,
                         QStringLiteral("Account %1 is closed: nothing can be withdrawn from it; nothing was saved.")
                             .arg(acNo));
    if (roundPaise(crAmt) <= 0 && roundPaise(drAmt) <= 0)
        refuseWithNotice(session, title, QStringLiteral("Type the amount withdrawn."));
    const double change = roundPaise(crAmt - drAmt);
    if (change >= 0)
        return;
    // The balance on the withdrawal's day and the balance over every row:
    // neither may fall below 0.
    QSqlQuery q = db.query(QStringLiteral("SELECT SUM(CASE WHEN TranDate <= ? THEN COALESCE(Cr_Amt, 0) - "
                                          "COALESCE(Dr_Amt, 0) ELSE 0 END), SUM(COALESCE(Cr_Amt, 0) - "
                                          "COALESCE(Dr_Amt, 0)) FROM PipgTran WHERE Num = ? AND Rno <> ?"),
                           {date, acNo, storedRno});
    double onDay = 0;
    double overall = 0;
    if (q.next()) {
        onDay = roundPaise(q.value(0).toDouble());
        overall = roundPaise(q.value(1).toDouble());
    }
    const double available = std::min(onDay, overall);
    if (roundPaise(available + change) < 0)
        refuseWithNotice(session, title,
                         QStringLiteral("The withdrawal of %1 is more than the balance of account %2, %3: nothing "
                                        "was saved.")
                             .arg(numberText(roundPaise(-change)), acNo, numberText(available)));
}

} // namespace kovira
