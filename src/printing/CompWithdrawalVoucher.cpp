// The withdrawal voucher of a compulsory saving account and its design.

#include "printing/CompWithdrawalVoucher.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "printing/VoucherReport.h"

namespace kovira {

ReportDesign rptCompWithdrawal()
{
    ReportDesign d(QStringLiteral("rptCompWithdrawal"));
    ReportSection& s = d.detail;
    s.height = 6261;
    const auto right = ReportAlign::Right;
    const ReportFont plain = arial(9.75);
    addLabel(s, "Label1", 216, 144, 6972, 285, QString(), arial(12));
    addLabel(s, "Label2", 216, 432, 4392, 285, "Compulsory Saving Withdrawal  Voucher");
    addLabel(s, "Label4", 4968, 504, 855, 285, "Date :");
    addText(s, "Text1", 5904, 504, 1296, 285, "TranDate");
    addLine(s, "Line1", 216, 864, 7200, 0);
    addLabel(s, "Label3", 792, 936, 1725, 285, "Particulars");
    addLabel(s, "Label5", 6264, 936, 1005, 285, "Amount", plain, right);
    addLine(s, "Line2", 216, 1296, 7200, 0);
    addLine(s, "Line3", 6048, 1296, 0, 3105);
    addText(s, "Text18", 216, 1584, 864, 285, "Mno", arial(9.75, true));
    addText(s, "Text3", 1152, 1584, 3030, 285, "Name", arial(9.75, true));
    addLabel(s, "Label9", 3960, 2232, 2010, 285, "Comp.Saving Amount");
    addAmount(s, "Text5", 6192, 2232, 1152, 285, "Dr_Amt");
    addLabel(s, "Label12", 216, 2592, 3030, 645, "Compulsory Saving Partial Withdrawal  Voucher");
    addLabel(s, "lblCashBk", 216, 3312, 3030, 357, "Compulsory Saving Partial Withdrawal  Voucher");
    addLine(s, "Line5", 6048, 3960, 1368, 0);
    addLabel(s, "Label15", 3168, 4032, 2736, 285, "Paid Amount", courierBold(9.75), right);
    addAmount(s, "Text8", 6192, 4032, 1152, 285, "Dr_Amt");
    addLine(s, "Line4", 216, 4392, 7200, 0);
    addLabel(s, "Label16", 216, 4392, 1290, 285, "In words :");
    addText(s, "Text9", 1656, 4464, 5688, 585, "InWords").canGrow = true;
    addBox(s, "Shape1", 360, 4824, 1080, 1008);
    addLine(s, "Line6", 1656, 5112, 5688, 0);
    addLabel(s, "Label17", 360, 5904, 2520, 285, "Receiver's Signature");
    addLabel(s, "Label18", 3744, 5904, 1365, 285, "Manager");
    addLabel(s, "Label19", 6552, 5904, 795, 285, "Cleark");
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
