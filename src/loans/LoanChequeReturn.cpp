#include "loans/LoanChequeReturn.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountBalance.h"
#include "ledger/Balances.h"
#include "ledger/LoanProducts.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Loan Cheque Return Entry");

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QList<LoanChequeReceipt> receipts(QSqlQuery& q)
{
    QList<LoanChequeReceipt> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), text(q.value(1)), storedDate(q.value(2)), text(q.value(3)),
                     roundPaise(q.value(4).toDouble())});
    return rows;
}

const char* kReceipts = "SELECT Rno, AcNo, TranDate, Chq_No, Cr_Amt FROM TranMast WHERE M_Type = 'LOAN' AND Cr_Amt > 0 "
                        "AND Chq_No IS NOT NULL AND Chq_No <> '' AND Retu_Date IS NULL ";

double charge(Session& session, const QString& typed, const QString& what)
{
    const auto v = parseTypedAmount(typed);
    if (!v || *v < 0)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The %1 \"%2\" is not an amount of 0 or more: nothing was written.")
                             .arg(what, typed.trimmed()));
    return *v;
}

void requireHead(Session& session, const QString& head, const QString& what)
{
    if (head.trimmed().isEmpty() || !HeadExists(session, head.trimmed()))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The %1 \"%2\" is not a ledger head: nothing was written.").arg(what, head.trimmed()));
}

} // namespace

QList<LoanChequeReceipt> LoanChequeReceiptsBetween(Database& db, const QDate& from, const QDate& to)
{
    QSqlQuery q = db.query(QLatin1String(kReceipts) + QStringLiteral("AND TranDate >= ? AND TranDate <= ? ORDER BY TranDate, AcNo, Rno"),
                           {dateParam(from), dateParam(to)});
    return receipts(q);
}

QList<LoanChequeReceipt> LoanChequeReceiptsOfLoan(Database& db, const QString& lno)
{
    QSqlQuery q = db.query(QLatin1String(kReceipts) + QStringLiteral("AND Chq_No <> '0' AND AcNo = ? ORDER BY TranDate, Rno"),
                           {lno.trimmed()});
    return receipts(q);
}

int PostLoanChequeReturn(Session& session, const LoanChequeReturn& r)
{
    Database& db = session.db();
    if (!r.tranDate.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Type the date of the return."));
    if (!CheckDayOpen(session, r.tranDate))
        throw Refused(QStringLiteral("day not open"));
    const double bankCharge = charge(session, r.bankCharge, QStringLiteral("bank charge"));
    const double returnCharge = charge(session, r.returnCharge, QStringLiteral("cheque return charge"));
    if (r.receipts.isEmpty())
        return 0;
    requireHead(session, r.bankHead, QStringLiteral("bank head"));
    requireHead(session, r.returnHead, QStringLiteral("cheque return charge head"));

    const QVariant user = postingUser(session);
    auto loanRow = [&](const QString& lno, const QString& loanHead) {
        TranRow t = postingRow(AccountKind::LOAN);
        t.AcNo = lno;
        t.TranDate = r.tranDate;
        t.TranType = TranCode::ChequeReturn;
        t.Cr_Ac = loanHead;
        t.AddUser = user;
        return t;
    };

    Transaction t(db);
    double unrecovered = 0;
    for (const qint64 rno : r.receipts) {
        // Held first: a return of the same cheque at another desk is waited
        // for and then seen.
        lockRows(db, QStringLiteral("TranMast"), QStringLiteral("Rno = ?"), {rno});
        QSqlQuery q = db.query(QStringLiteral("SELECT t.AcNo, t.Chq_No, t.Cr_Amt, t.Retu_Date, l.LoanType FROM TranMast t "
                                              "LEFT JOIN LoanMast l ON l.Lno = t.AcNo WHERE t.Rno = ? AND t.M_Type = 'LOAN'"),
                               {rno});
        if (!q.next())
            refuseWithNotice(session, kTitle, QStringLiteral("A receipt marked is no longer there: nothing was written."));
        const QString lno = text(q.value(0));
        if (!q.value(3).isNull())
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The cheque %1 of loan %2 was returned already: nothing was written.")
                                 .arg(text(q.value(1)), lno));
        const QString loanHead = ProductLoanHead(session, text(q.value(4)));
        requireHead(session, loanHead, QStringLiteral("loan head of loan %1").arg(lno));

        TranRow reversal = loanRow(lno, loanHead);
        reversal.Dr_Amt = q.value(2).toDouble();
        reversal.Dr_Ac = r.bankHead.trimmed();
        reversal.Narration = QStringLiteral("Cheque Return");
        reversal.Chq_No = text(q.value(1));  // as written, leading zeros kept
        insertTranRow(db, reversal);

        TranRow ret = loanRow(lno, loanHead);
        ret.Dr_Amt = returnCharge;
        ret.Dr_Ac = r.returnHead.trimmed();
        ret.Narration = QStringLiteral("Cheque Return Charge");
        insertTranRow(db, ret);

        if (r.bankChargeToLoan) {
            TranRow bank = loanRow(lno, loanHead);
            bank.Dr_Amt = bankCharge;
            bank.Dr_Ac = r.bankHead.trimmed();
            bank.Narration = QStringLiteral("Bank Charge");
            insertTranRow(db, bank);
        } else {
            unrecovered += bankCharge;
        }
        db.exec(QStringLiteral("UPDATE TranMast SET Retu_Date = ? WHERE Rno = ?"), {dateParam(r.tranDate), rno});
    }
    unrecovered = roundPaise(unrecovered);
    if (unrecovered > 0) {
        TranRow b = postingRow(AccountKind::BANK);
        b.AcNo = QStringLiteral("");
        b.TranDate = r.tranDate;
        b.TranType = QStringLiteral("");
        b.Cr_Amt = unrecovered;
        b.Dr_Ac = r.returnHead.trimmed();
        b.Cr_Ac = r.bankHead.trimmed();
        b.Narration = QStringLiteral("Chq.Ret.Charge Paid");
        b.AddUser = user;
        insertTranRow(db, b);
    }
    t.commit();
    return int(r.receipts.size());
}

QList<DailyTransferableLoan> LoansTransferableFromDaily(Session& session, const QDate& asOn)
{
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT l.Lno, l.DailyDepoLoanNo, m.Name, l.InstAmt FROM LoanMast l "
                       "INNER JOIN MMMember m ON m.Mno = l.Mno "
                       "WHERE l.cl_Dt IS NULL AND l.DailyDepoLoanNo IS NOT NULL AND l.DailyDepoLoanNo <> '' "
                       "ORDER BY l.Lno"));
    QList<DailyTransferableLoan> rows;
    while (q.next()) {
        DailyTransferableLoan l;
        l.lno = text(q.value(0));
        l.dailyAcNo = text(q.value(1));
        l.name = q.value(2).isNull() ? QString() : q.value(2).toString();
        l.instAmt = q.value(3).isNull() ? QVariant() : QVariant(roundPaise(q.value(3).toDouble()));
        rows.append(l);
    }
    for (DailyTransferableLoan& l : rows) {
        l.loanBalance = roundPaise(-accountBalance(session.db(), AccountKind::LOAN, l.lno, asOn));
        QString acNo = l.dailyAcNo;
        l.dailyBalance = roundPaise(GetMemberBalances(session, acNo, DailyDeposit, asOn, acNo));
    }
    return rows;
}

double TransferableAmount(const DailyTransferableLoan& l)
{
    const double inst = l.instAmt.isNull() ? 0 : l.instAmt.toDouble();
    return l.dailyBalance >= inst ? inst : l.dailyBalance;
}

} // namespace kovira
