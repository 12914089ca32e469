// Closing voucher of an ordinary saving account, with its counterfoil: the
// balance, the closing interest, the stationery charge and the amount paid.

#include "printing/VoucherPrinters.h"

#include "ledger/AccountLookups.h"
#include "core/AmountInWords.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Dialogs.h"
#include "core/Session.h"
#include "printing/VoucherReport.h"

namespace kovira {

std::optional<Voucher> buildSavingClosingVoucher(Session& session, const QString& sno)
{
    const QList<QSqlRecord> rows = latestClosing(session.db().records(
        QStringLiteral("SELECT Rno, Rec_No, TranDate, M_Type, TranType, Cr_Amt, Dr_Amt, Dr_Ac FROM TranMast "
                       "WHERE RptMod = 'SCLO' AND AcNo = ? ORDER BY Rno"),
        {sno}));
    if (rows.isEmpty())
        return std::nullopt;

    Voucher v;
    VoucherRecord& r = v.record;
    for (const char* f : {"Sno", "Name", "TranDate", "Amount1", "Amount2", "Amount3", "PblAmt", "InWords"})
        r.addText(QString::fromLatin1(f));

    r.setText(QStringLiteral("Sno"), sno);
    r.setText(QStringLiteral("Name"), GetAccountName(session, sno, QStringLiteral("SAVE")));
    r.setDate(QStringLiteral("TranDate"), colDate(rows.first(), QStringLiteral("TranDate")));

    // The closing either credits the interest into the account ("CI") and
    // pays the whole amount out ("CL"), or posts the interest on the
    // interest kind ("I") and pays the rest out of the account ("C").
    // Of each type the last row counts.
    QString head;
    std::optional<double> paidWhole, paidLessInterest, interest, charge;
    for (const QSqlRecord& row : rows) {
        const QString type = colText(row, QStringLiteral("TranType"));
        if (type == QLatin1String("CL")) {
            paidWhole = colNumber(row, QStringLiteral("Dr_Amt"));
            head = colText(row, QStringLiteral("Dr_Ac"));
        } else if (type == QLatin1String("C")) {
            paidLessInterest = colNumber(row, QStringLiteral("Dr_Amt"));
            if (!paidWhole)
                head = colText(row, QStringLiteral("Dr_Ac"));
        } else if (type == QLatin1String("CI") || type == QLatin1String("I")) {
            interest = colNumber(row, QStringLiteral("Cr_Amt"));
        } else if (type == QLatin1String("S")) {
            charge = colNumber(row, QStringLiteral("Dr_Amt"));
        }
    }
    std::optional<double> paid = paidWhole;
    if (!paid && paidLessInterest)
        paid = roundPaise(*paidLessInterest + interest.value_or(0));

    if (paid)
        r.setNumber(QStringLiteral("PblAmt"), *paid);
    if (interest)
        r.setNumber(QStringLiteral("Amount2"), *interest);
    if (charge)
        r.setNumber(QStringLiteral("Amount3"), *charge);
    const double payable = r.number(QStringLiteral("PblAmt"));
    r.setNumber(QStringLiteral("Amount1"), payable - r.number(QStringLiteral("Amount2")) + r.number(QStringLiteral("Amount3")));
    r.setText(QStringLiteral("InWords"), AmountInWords(payable, QStringLiteral("Rs"), session.Language));

    v.captions.insert(QStringLiteral("Label1"), societyName(session));
    v.captions.insert(QStringLiteral("lblCashBk"), head);
    v.captions.insert(QStringLiteral("lblNarration"), QString());
    // Gujarati text (the society, the holder, the head, the words) needs the
    // Gujarati display font; everything else keeps the design's fonts.
    if (session.isGujarati())
        useFont1(session, v, {QStringLiteral("Label1"), QStringLiteral("Text3"), QStringLiteral("Text12"),
                              QStringLiteral("lblCashBk"), QStringLiteral("Text9")});
    readVoucherMargins(session, QStringLiteral("SAVEClosing"), v);
    return v;
}

ReportDesign rptSavReceipt()
{
    const VoucherLayout frame{.left = 144, .top = 72, .title = QStringLiteral("Saving Closing Voucher"),
                              .totalCaption = QStringLiteral("= Total Received Amount"), .totalLeft = 2592,
                              .totalWidth = 3105, .totalField = QStringLiteral("PblAmt"), .wordsWidth = 5685};
    const auto right = ReportAlign::Right;
    const ReportFont plain = arial(9.75);
    ReportDesign d = voucherDesign(QStringLiteral("rptSavReceipt"), 8010, frame);
    ReportSection& s = d.detail;
    addText(s, "Text2", 144, 1512, 870, 285, "Sno", arial(9.75, true));
    addText(s, "Text3", 1152, 1512, 3678, 285, "Name", arial(9.75, true));
    addLabel(s, "Label6", 4248, 2448, 1656, 285, "Saving Balance");
    addAmount(s, "Text4", 6120, 2448, 1152, 285, "Amount1");
    addLabel(s, "Label9", 4248, 2808, 1647, 285, "Recent Interest");
    addAmount(s, "Text5", 6120, 2808, 1152, 285, "Amount2");
    addLabel(s, "lblCashBk", 144, 3024, 3030, 285, QString());
    addLabel(s, "Label8", 4248, 3168, 1647, 285, "Stationery Charges");
    addAmount(s, "Text6", 6120, 3168, 1152, 285, "Amount3");
    addLabel(s, "lblNarration", 144, 3456, 3030, 429, QString());
    addVoucherFoot(s, frame);
    // The counterfoil, below the cutting rule.
    addLine(s, "Line8", 144, 6264, 7200, 0);
    addLabel(s, "Label7", 144, 6336, 5760, 285, "Saving Closing Voucher");
    addLabel(s, "Label14", 144, 6696, 861, 285, "Sno");
    addLabel(s, "Label22", 1080, 6696, 3393, 285, "Name");
    addLabel(s, "Label23", 4608, 6696, 1296, 285, "Date");
    addLabel(s, "Label13", 6048, 6696, 945, 285, "Paid", plain, right);
    addText(s, "Text14", 144, 7056, 861, 285, "Sno");
    addText(s, "Text12", 1080, 7056, 3393, 285, "Name");
    addText(s, "Text13", 4608, 7056, 1296, 285, "TranDate", arial(11.25));
    addText(s, "Text10", 6048, 7056, 1155, 285, "PblAmt", arial(11.25), right);
    addLabel(s, "Label11", 144, 7416, 720, 285, "Saving");
    addText(s, "Text7", 864, 7416, 1155, 285, "Amount1", arial(11.25), right);
    addLabel(s, "Label26", 2160, 7416, 1089, 285, "Interest");
    addText(s, "Text16", 3312, 7416, 1155, 285, "Amount2", arial(11.25), right);
    addLabel(s, "Label10", 4608, 7416, 1305, 285, "St.Char");
    addText(s, "Text11", 6048, 7416, 1155, 285, "Amount3", arial(11.25), right);
    return d;
}

bool PrintSavingClosingVoucher(Session& session, const QString& sno)
{
    const std::optional<Voucher> v = buildSavingClosingVoucher(session, sno);
    if (!v) {
        // The closing screens call this right after posting, so an account
        // without closing rows is worth telling about.
        Notice(session, QStringLiteral("Saving Closing Voucher"),
               QStringLiteral("No closing entries found for saving account %1.").arg(sno), MessageIcon::Information);
        return false;
    }
    return printVoucher(session, v, rptSavReceipt);
}

} // namespace kovira
