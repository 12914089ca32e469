// Dividend payment voucher: the dividend years paid to a member under one
// voucher number, their total and the cashier's scroll entry of the payment.

#include "printing/VoucherPrinters.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "printing/VoucherReport.h"

namespace kovira {

namespace {
constexpr int kYearLines = 5;
}

std::optional<Voucher> buildDividendVoucher(Session& session, double vouNo)
{
    Database& db = session.db();
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT d.Mno, d.VouNo, d.PDate, d.Div_Year, d.Div_Amt, m.Name FROM Dividand d "
                       "INNER JOIN MMMember m ON m.Mno = d.Mno "
                       "WHERE d.VouNo = ? AND d.PDate >= ? AND d.PDate <= ? ORDER BY d.Div_Year"),
        {vouNo, session.FinYearStart, session.FinYearEnd});
    if (rows.isEmpty())
        return std::nullopt;

    Voucher v;
    VoucherRecord& r = v.record;
    r.addText(QStringLiteral("Mno"));
    r.addText(QStringLiteral("Name"));
    r.addDate(QStringLiteral("TranDate"));
    for (int n = 1; n <= kYearLines; ++n)
        r.addText(QStringLiteral("Year%1").arg(n));
    for (int n = 1; n <= kYearLines; ++n)
        r.addNumber(QStringLiteral("Amount%1").arg(n));
    r.addNumber(QStringLiteral("PblAmt"));
    r.addText(QStringLiteral("InWords"));
    r.addText(QStringLiteral("ScrollNo"));
    r.addText(QStringLiteral("Rec_No"));

    const QSqlRecord& first = rows.first();
    r.setText(QStringLiteral("Mno"), colText(first, QStringLiteral("Mno")));
    r.setText(QStringLiteral("Name"), colText(first, QStringLiteral("Name")));
    r.setDate(QStringLiteral("TranDate"), colDate(first, QStringLiteral("PDate")));
    r.setText(QStringLiteral("Rec_No"), numberText(colNumber(first, QStringLiteral("VouNo"))));

    // The voucher has room for five years; every year paid under the voucher
    // counts in the total, so the total is the amount actually paid.
    double total = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const double amount = colNumber(rows[i], QStringLiteral("Div_Amt"));
        if (i < kYearLines) {
            r.setText(QStringLiteral("Year%1").arg(i + 1), colText(rows[i], QStringLiteral("Div_Year")));
            r.setNumber(QStringLiteral("Amount%1").arg(i + 1), amount);
        }
        total += amount;
    }
    r.setNumber(QStringLiteral("PblAmt"), total);
    r.setText(QStringLiteral("InWords"), AmountInWords(r.number(QStringLiteral("PblAmt")), QStringLiteral("Rs. "), QString()));

    const QVariant scrollNo = db.scalar(
        QStringLiteral("SELECT ScrollNo FROM ScrollMast WHERE M_Type = 'DIVD' AND ScrollType = 'Payment' "
                       "AND AcNo = ? AND TranDate = ? ORDER BY ScrollNo"),
        {r.text(QStringLiteral("Mno")), r.value(QStringLiteral("TranDate"))});
    if (!scrollNo.isNull())
        r.setText(QStringLiteral("ScrollNo"), valueText(scrollNo));

    v.captions.insert(QStringLiteral("Label1"), societyName(session));
    if (session.isGujarati())
        useFont1(session, v, {QStringLiteral("Label1"), QStringLiteral("Text3")});
    return v;
}

ReportDesign rptDividandPayment()
{
    const auto centre = ReportAlign::Center;
    const VoucherLayout frame{.top = 216, .title = QStringLiteral("Dividand Paid Voucher"), .titleWidth = 3885,
                              .nameWidth = 6975, .nameAlign = centre,
                              .totalCaption = QStringLiteral("= Total Payable Amount"),
                              .totalField = QStringLiteral("PblAmt")};
    ReportDesign d = voucherDesign(QStringLiteral("rptDividandPayment"), 8100, frame);
    ReportSection& s = d.detail;
    addLabel(s, "Label6", 4608, 1512, 1302, 285, "Year", arial(9.75), centre);
    addText(s, "Text18", 216, 1656, 864, 285, "Mno", arial(9.75, true));
    addText(s, "Text3", 1152, 1656, 3318, 573, "Name", arial(9.75, true));
    addText(s, "Text22", 4608, 1944, 1290, 285, "Year1", arial(11.25), centre);
    addAmount(s, "Text4", 6192, 1944, 1152, 285, "Amount1");
    addText(s, "Text23", 4608, 2304, 1281, 285, "Year2", arial(11.25), centre);
    addAmount(s, "Text5", 6192, 2304, 1152, 285, "Amount2");
    addLabel(s, "Label12", 216, 2376, 3030, 795, "Dividand Paid as per described year and amount in this Voucher");
    addText(s, "Text24", 4608, 2664, 1281, 285, "Year3", arial(11.25), centre);
    addAmount(s, "Text6", 6192, 2664, 1152, 285, "Amount3");
    addText(s, "Text25", 4608, 3024, 1281, 285, "Year4", arial(11.25), centre);
    addAmount(s, "Text7", 6192, 3024, 1152, 285, "Amount4");
    addLabel(s, "Label8", 288, 3240, 1080, 360, "Voucher No :");
    addText(s, "Text2", 1440, 3240, 1152, 285, "Rec_No", arial(11.25, true));
    addText(s, "Text26", 4608, 3384, 1281, 285, "Year5", arial(11.25), centre);
    addAmount(s, "Text21", 6192, 3384, 1152, 285, "Amount5");
    addLabel(s, "Label9", 288, 3672, 1080, 360, "Scroll No :");
    addText(s, "Text10", 1440, 3672, 1152, 285, "ScrollNo", arial(11.25, true));
    addVoucherFoot(s, frame);
    addLine(s, "Line8", 216, 7344, 7200, 0);
    return d;
}

bool PrintDividendVoucher(Session& session, double vouNo)
{
    return printVoucher(session, buildDividendVoucher(session, vouNo), rptDividandPayment);
}

} // namespace kovira
