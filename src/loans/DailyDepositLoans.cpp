#include "loans/DailyDepositLoans.h"
#include "core/Language.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/CounterReceipt.h"

#include <QSqlQuery>
#include <cmath>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Loan against Daily Deposit");

// The account a mode pays into: its kind, its master, and where its head is
// set (the loan mode takes the head of the paid loan's own product), and how
// the refusals name it.
struct TransferMode : TransferMaster {
    QString mode;
    QString what;
};

const QList<TransferMode>& transferModes()
{
    static const QList<TransferMode> modes{
        {*transferMaster(AccountKind::SAVE), DailyLoanMode::Saving, QStringLiteral("saving account")},
        {*transferMaster(AccountKind::LOAN), DailyLoanMode::Loan, QStringLiteral("loan")},
        {*transferMaster(AccountKind::CSAV), DailyLoanMode::CompulsorySaving,
         QStringLiteral("compulsory saving account")},
        {*transferMaster(AccountKind::PIMA), DailyLoanMode::Monthly, QStringLiteral("monthly deposit account")},
    };
    return modes;
}

const TransferMode* transferMode(const QString& mode)
{
    for (const TransferMode& m : transferModes())
        if (m.mode == mode)
            return &m;
    return nullptr;
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString loanProductOf(Database& db, const QString& lno)
{
    return text(db.scalar(QStringLiteral("SELECT LoanType FROM LoanMast WHERE Lno = ?"), {lno}));
}

} // namespace

const QStringList& DailyLoanModes()
{
    static const QStringList modes{DailyLoanMode::CashBank, DailyLoanMode::Saving, DailyLoanMode::Loan,
                                   DailyLoanMode::CompulsorySaving, DailyLoanMode::Monthly};
    return modes;
}

QString DailyLoanTransferKind(const QString& mode)
{
    const TransferMode* m = transferMode(mode);
    return m ? m->kind : QString();
}

std::optional<DailyDepositAccount> ReadDailyDepositAccount(Database& db, const QString& num)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT p.Num, p.Name, p.Ano, a.AName, p.Op_Dt, p.Period FROM PipdaMas p "
                                          "LEFT JOIN Pipagent a ON a.Ano = p.Ano WHERE p.Num = ?"),
                           {num.trimmed()});
    if (!q.next())
        return std::nullopt;
    DailyDepositAccount a;
    a.num = text(q.value(0));
    a.name = text(q.value(1));
    a.ano = text(q.value(2));
    a.agentName = text(q.value(3));
    a.opened = storedDate(q.value(4));
    a.period = q.value(5).toDouble();
    return a;
}

QString RunningLoanOnDeposit(Database& db, const QString& num, const QString& except)
{
    // An empty text, never NULL, when no loan is set aside: NULL would match no loan.
    const QString aside = except.trimmed();
    return text(db.scalar(QStringLiteral("SELECT MIN(Lno) FROM LoanMast WHERE FrmType = 'PIPG' AND FrmAcNo = ? "
                                         "AND cl_Dt IS NULL AND Lno <> ?"),
                          {num.trimmed(), aside.isNull() ? QStringLiteral("") : aside}));
}

double DailyDepositBalance(Session& session, const QString& num, const QDate& asOn)
{
    QString acNo = num.trimmed();
    return roundPaise(GetMemberBalances(session, acNo, DailyDeposit, asOn, acNo));
}

int MonthsRun(const QDate& opened, const QDate& asOn)
{
    if (!opened.isValid() || !asOn.isValid())
        return 0;
    return (asOn.year() - opened.year()) * 12 + asOn.month() - opened.month();
}

double DailyLoanPercent(Session& session, const QString& section)
{
    const QString value = session.PolicyIni.GetValue(section, QStringLiteral("LoanPer"));
    if (value.trimmed().isEmpty())
        return 70;
    const std::optional<double> percent = parseTypedDecimal(value);
    if (!percent || *percent < 0)
        throw KoviraError(QStringLiteral("The setting [%1] LoanPer, the share of the deposit a loan may reach, holds "
                                         "\"%2\": it must be a percentage such as 70.")
                              .arg(section, value));
    return *percent;
}

double DailyLoanLimit(double percent, double deposit)
{
    // Whole rupees, a half going to the even rupee.
    return std::nearbyint(roundPaise(percent * deposit / 100.0));
}

QString TransferAccountRefusal(Session& session, const QString& mode, const QString& acNo)
{
    const TransferMode* m = transferMode(mode);
    if (!m)
        return QString();
    const QString no = acNo.trimmed();
    if (no.isEmpty())
        return QStringLiteral("Type the number of the %1 the loan is paid into.").arg(m->what);
    Database& db = session.db();
    if (!db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m->table, m->key), {no}).next())
        return QStringLiteral("There is no %1 %2: the loan cannot be paid into it.").arg(m->what, no);
    if (IsAccountClosed(session, no, m->kind))
        return QStringLiteral("The %1 %2 is closed: the loan cannot be paid into it.").arg(m->what, no);
    // Paid into another loan, the payout repays it: that loan must have
    // been paid out itself.
    if (m->kind == AccountKind::LOAN)
        return LoanNotDisbursedRefusal(db, no);
    return QString();
}

DailyLoanHeads DailyLoanPostingHeads(Session& session, const DailyLoanPayout& p)
{
    DailyLoanHeads h;
    const auto product = LoanProductByName(session.db(), p.product);
    h.loanHead = RequireHead(session, ProductLoanHead(session, p.product),
                             QStringLiteral("The loan head of the product \"%1\" (its LoanPost, or [%2] LoanPosting)")
                                 .arg(p.product.trimmed(),
                                      product ? LoanProductSection(product->code) : QStringLiteral("LOAN")));
    if (p.mode == DailyLoanMode::CashBank) {
        h.otherHead = RequireHead(session, p.cashHead, QStringLiteral("CR A/c, the cash or bank head that pays the loan,"));
        return h;
    }
    const TransferMode* m = transferMode(p.mode);
    if (!m)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("Choose how the loan is paid (Amount Paid by): nothing was saved."));
    if (m->kind == AccountKind::LOAN) {
        const QString lno = p.transferAcNo.trimmed();
        const QString paidLoanProduct = loanProductOf(session.db(), lno);
        h.otherHead = RequireHead(
            session, ProductLoanHead(session, paidLoanProduct),
            QStringLiteral("The loan head of the product \"%1\" of the loan %2 (its LoanPost, or [%3] LoanPosting)")
                .arg(paidLoanProduct, lno, GetLoanSection(session, lno)));
    } else {
        h.otherHead = SettingHead(session, m->section, m->headKey);
    }
    return h;
}

void PostDailyLoanPayout(Session& session, const DailyLoanPayout& p)
{
    if (const QString why = TransferAccountRefusal(session, p.mode, p.transferAcNo); !why.isEmpty())
        refuseWithNotice(session, kTitle, why + QStringLiteral(" Nothing was saved."));
    const DailyLoanHeads heads = DailyLoanPostingHeads(session, p);
    const double amount = roundPaise(p.amount);
    const bool atCounter = p.mode == DailyLoanMode::CashBank;
    Database& db = session.db();
    RequirePayoutWithinSanction(session, kTitle, p.lno, amount);

    TranRow loan;
    loan.Rec_No = 0;
    loan.Sid = 1;
    loan.M_Type = AccountKind::LOAN;
    loan.AcNo = p.lno.trimmed();
    loan.TranDate = p.sanctioned;
    loan.TranType = QStringLiteral("");
    loan.Cr_Amt = 0;
    loan.Dr_Amt = amount;
    loan.Cr_Ac = heads.loanHead;
    if (atCounter) {
        loan.Dr_Ac = heads.otherHead;
        loan.Chq_No = p.chqNo.trimmed();
    }
    loan.P_Chq_No = p.lno.trimmed();
    loan.Narration = p.narration;
    loan.RptMod = WriterCode::DLON;
    loan.AddUser = postingUser(session);
    insertTranRow(db, loan);
    if (atCounter)
        return;

    TranRow transfer = loan;
    transfer.Sid = 2;
    transfer.M_Type = DailyLoanTransferKind(p.mode);
    transfer.AcNo = p.transferAcNo.trimmed();
    transfer.Cr_Amt = amount;
    transfer.Dr_Amt = 0;
    transfer.Cr_Ac = heads.otherHead;
    insertTranRow(db, transfer);
}

DailyLoanPayment ReadDailyLoanPayment(Database& db, const QString& lno)
{
    DailyLoanPayment p;
    QSqlQuery q = db.query(QStringLiteral("SELECT Sid, M_Type, AcNo, Dr_Ac, Chq_No FROM TranMast "
                                          "WHERE RptMod = 'DLON' AND P_Chq_No = ? ORDER BY Sid, Rno"),
                           {lno.trimmed()});
    while (q.next()) {
        const int sid = q.value(0).toInt();
        if (sid == 1 && !q.value(3).isNull()) {
            p.mode = DailyLoanMode::CashBank;
            p.cashHead = text(q.value(3));
            p.chqNo = text(q.value(4));
        } else if (sid == 2) {
            p.transferAcNo = text(q.value(2));
            const QString kind = text(q.value(1));
            for (const TransferMode& m : transferModes())
                if (m.kind == kind)
                    p.mode = m.mode;
        }
    }
    return p;
}

void RemoveDailyLoanPayout(Database& db, const QString& lno)
{
    removeLedgerRows(db, QStringLiteral("RptMod = 'DLON' AND P_Chq_No = ?"), {lno.trimmed()});
}

Voucher BuildNewLoanReceipt(Session& session, const NewLoanReceiptEntry& entry)
{
    // The counter receipt of a payment: its voucher-number caption and the
    // signatures of the holder and the cashier.
    SavingReceiptEntry e;
    e.recNo = entry.recNo;
    e.tranDate = entry.sanctioned;
    e.acNo = entry.lno;
    e.name = entry.name;
    e.narration = entry.narration;
    e.drAmt = entry.amount;
    e.description = session.Language == QLatin1String("English") ? QStringLiteral("New Loan Given")
                                                                   : QStringLiteral("NVI LON");
    Voucher v = buildSavingReceipt(session, e);
    v.record.setText(QStringLiteral("RecNo"), entry.recNo);
    const QString voucherNo = LanguageCaption(session, QStringLiteral("lblVoucherNo")).text;
    for (const char* label : {"lblRec_No", "lblRec_No1"})
        v.captions.insert(QString::fromLatin1(label), voucherNo);
    return v;
}

} // namespace kovira
