// Closing voucher of an ordinary saving account, with its counterfoil: the
// balance, the closing interest, the stationery charge and the amount paid.

#include "core/VoucherPrinters.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"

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
    r.setText(QStringLiteral("Name"), holderName(session, sno, QStringLiteral("SAVE")));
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

    v.captions.insert(QStringLiteral("Label1"), session.CompName);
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

} // namespace kovira
