// The withdrawal voucher of a compulsory saving account and its design.

#include "printing/CompWithdrawalVoucher.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "printing/VoucherReport.h"

namespace kovira {

ReportDesign rptCompWithdrawal()
{
    const VoucherLayout frame{.title = QStringLiteral("Compulsory Saving Withdrawal  Voucher"),
                              .totalCaption = QStringLiteral("Paid Amount"), .totalField = QStringLiteral("Dr_Amt")};
    ReportDesign d = voucherDesign(QStringLiteral("rptCompWithdrawal"), 6261, frame);
    ReportSection& s = d.detail;
    addText(s, "Text18", 216, 1584, 864, 285, "Mno", arial(9.75, true));
    addText(s, "Text3", 1152, 1584, 3030, 285, "Name", arial(9.75, true));
    addLabel(s, "Label9", 3960, 2232, 2010, 285, "Comp.Saving Amount");
    addAmount(s, "Text5", 6192, 2232, 1152, 285, "Dr_Amt");
    addLabel(s, "Label12", 216, 2592, 3030, 645, "Compulsory Saving Partial Withdrawal  Voucher");
    addLabel(s, "lblCashBk", 216, 3312, 3030, 357, "Compulsory Saving Partial Withdrawal  Voucher");
    addVoucherFoot(s, frame);
    return d;
}

Voucher buildCompWithdrawalVoucher(Session& session, const CompWithdrawalEntry& entry)
{
    Voucher v;
    VoucherRecord& r = v.record;
    r.addText(QStringLiteral("Mno"));
    r.addText(QStringLiteral("Name"));
    r.addText(QStringLiteral("TranDate"));
    r.addNumber(QStringLiteral("Dr_Amt"));
    r.addText(QStringLiteral("InWords"));

    const double amount = roundPaise(entry.drAmt);
    r.setText(QStringLiteral("Mno"), entry.acNo);
    r.setText(QStringLiteral("Name"), entry.name);
    r.setText(QStringLiteral("TranDate"), dateText(entry.tranDate));
    r.setNumber(QStringLiteral("Dr_Amt"), amount);
    r.setText(QStringLiteral("InWords"), AmountInWords(amount, QString(), session.Language));

    v.captions.insert(QStringLiteral("Label1"), societyName(session));
    v.captions.insert(QStringLiteral("lblCashBk"), entry.narration);
    // The society, the holder, the narration and the words arrive in the
    // Gujarati display font's encoding in Gujarati: they need that font.
    if (session.isGujarati())
        useFont1(session, v, {QStringLiteral("Label1"), QStringLiteral("Text3"), QStringLiteral("lblCashBk"),
                              QStringLiteral("Text9")});
    return v;
}

void PrintWithdrawalVoucher(Session& session, const CompWithdrawalEntry& entry)
{
    const Voucher v = buildCompWithdrawalVoucher(session, entry);
    showVoucher(session, renderVoucher(rptCompWithdrawal(), v), v);
}

} // namespace kovira
