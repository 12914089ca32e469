// Dividend payment voucher: the dividend years paid to a member under one
// voucher number, their total and the cashier's scroll entry of the payment.

#include "core/VoucherPrinters.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"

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

    v.captions.insert(QStringLiteral("Label1"), session.CompName);
    if (session.isGujarati())
        useFont1(session, v, {QStringLiteral("Label1"), QStringLiteral("Text3")});
    return v;
}

} // namespace kovira
