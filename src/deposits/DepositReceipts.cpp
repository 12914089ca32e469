#include "deposits/DepositReceipts.h"

#include "core/AmountInWords.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "deposits/DailyWithdrawals.h"
#include "printing/VoucherRecord.h"
#include "ledger/AccountLookups.h"
#include "ledger/ReceiptPolicy.h"
#include "ledger/TranMast.h"

namespace kovira {

Voucher buildMonthlyDepositReceipt(Session& session, const SavingReceiptEntry& entry)
{
    Voucher v = buildSavingReceipt(session, entry);
    const bool english = session.Language == QLatin1String("English");
    const bool deposit = leadingNumber(entry.crAmt) > 0;
    v.record.setText(QStringLiteral("Desc1"), deposit ? (english ? QStringLiteral("Recuring Deposit")
                                                                 : QStringLiteral("irkrIMg DIPOjIt"))
                                                      : (english ? QStringLiteral("Recuring Withdrawal")
                                                                 : QStringLiteral("irkrIMg @PaD")));
    return v;
}

namespace {

// A daily deposit row's receipt line: its number, date, account (the agent's
// for a hand-in) and holder, and the debit head as its narration.
SavingReceiptEntry dailyEntry(Session& session, const TranRow& row, const QString& acNo)
{
    SavingReceiptEntry e;
    e.recNo = numberText(row.Rec_No);
    e.tranDate = row.TranDate;
    e.acNo = acNo.trimmed();
    e.name = GetAccountName(session, e.acNo, AccountKind::PIPG);
    e.narration = row.Dr_Ac;
    e.crAmt = numberText(row.Cr_Amt);
    return e;
}

// The amount of a daily collection receipt, whatever the side of its row.
void setDailyCollection(Session& session, Voucher& v, double amount)
{
    v.record.setText(QStringLiteral("Amt1"), numberText(amount));
    v.record.setText(QStringLiteral("TotalAmt"), numberText(amount));
    v.record.setText(QStringLiteral("AmtInWord"), AmountInWords(amount, QString(), session.Language));
    v.record.setText(QStringLiteral("Desc1"), QStringLiteral("Daily Collection"));
}

} // namespace

std::optional<Voucher> buildHandInReceipt(Session& session, qint64 rno)
{
    const std::optional<TranRow> row = readTranRow(session.db(), rno);
    if (!row || row->M_Type.trimmed() != AccountKind::PIPG || row->RptMod.trimmed() != WriterCode::PENT)
        return std::nullopt;
    Voucher v = buildSavingReceipt(session, dailyEntry(session, *row, row->Ano));
    // The hand-in's amount is its credit, whatever its side.
    setDailyCollection(session, v, row->Cr_Amt);
    // This receipt leaves the account-number headings, the total captions and
    // the rupee captions as the design has them.
    for (const char* c : {"Label2", "Label3", "Label1", "Label11", "lblAmtInWords", "lblAmtInWords1"})
        v.captions.remove(QString::fromLatin1(c));
    return v;
}

std::optional<Voucher> buildDailyWithdrawalReceipt(Session& session, const QString& acNo, double recNo)
{
    const std::optional<TranRow> row = WithdrawalLedgerRow(session.db(), acNo, recNo);
    if (!row)
        return std::nullopt;
    SavingReceiptEntry e = dailyEntry(session, *row, row->AcNo);
    e.drAmt = numberText(row->Dr_Amt);
    Voucher v = buildSavingReceipt(session, e);
    setDailyCollection(session, v, row->Cr_Amt > 0 ? row->Cr_Amt : row->Dr_Amt);
    return v;
}

void OfferReceipt(Session& session, const std::function<std::optional<Voucher>()>& build)
{
    if (OnlineReceiptPrintEnabled(session) != QLatin1String("Y"))
        return;
    if (Notice(session, QStringLiteral("Confirmation"), QStringLiteral("Are you Sure to Print Receipt ? "),
               MessageIcon::Question, MessageButtons::YesNo)
        != Answer::Yes)
        return;
    if (const std::optional<Voucher> v = build())
        PrintReceipt(session, *v);
}

} // namespace kovira
