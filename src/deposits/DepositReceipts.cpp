#include "deposits/DepositReceipts.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "printing/VoucherRecord.h"
#include "ledger/AccountLookups.h"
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

std::optional<Voucher> buildHandInReceipt(Session& session, qint64 rno)
{
    const std::optional<TranRow> row = readTranRow(session.db(), rno);
    if (!row || row->M_Type.trimmed() != AccountKind::PIPG || row->RptMod.trimmed() != WriterCode::PENT)
        return std::nullopt;
    SavingReceiptEntry e;
    e.recNo = numberText(row->Rec_No);
    e.tranDate = row->TranDate;
    e.acNo = row->Ano.trimmed();
    e.name = GetAccountName(session, e.acNo, AccountKind::PIPG);
    e.narration = row->Dr_Ac;
    e.crAmt = numberText(row->Cr_Amt);
    Voucher v = buildSavingReceipt(session, e);
    // The hand-in's amount is its credit, whatever its side.
    v.record.setText(QStringLiteral("Amt1"), e.crAmt);
    v.record.setText(QStringLiteral("TotalAmt"), e.crAmt);
    v.record.setText(QStringLiteral("AmtInWord"), AmountInWords(row->Cr_Amt, QString(), session.Language));
    v.record.setText(QStringLiteral("Desc1"), QStringLiteral("Daily Collection"));
    // This receipt leaves the account-number headings, the total captions and
    // the rupee captions as the design has them.
    for (const char* c : {"Label2", "Label3", "Label1", "Label11", "lblAmtInWords", "lblAmtInWords1"})
        v.captions.remove(QString::fromLatin1(c));
    return v;
}

} // namespace kovira
