// Closing voucher of a fixed deposit: the deposit, the provision and the
// recent interest credited at closing, the loan held against the deposit
// and its interest cleared from that sum, and the amount paid.

#include "core/VoucherPrinters.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"

#include <cmath>

namespace kovira {

std::optional<Voucher> buildFdClosingVoucher(Session& session, const QString& fdrNo, const QDate& closingDate)
{
    Database& db = session.db();
    const QList<QSqlRecord> deposits = db.records(
        QStringLiteral("SELECT FdrNo, AcNo, Fd_Amt, Fd_Date, PMonth, PDay, Cl_Dt, Roi FROM FDMaster "
                       "WHERE FdrNo = ? AND Cl_Dt = ?"),
        {fdrNo, closingDate});
    if (deposits.isEmpty())
        return std::nullopt;
    const QSqlRecord& fd = deposits.first();

    Voucher v;
    VoucherRecord& r = v.record;
    for (const char* f : {"AcNo", "FDNo", "Name"})
        r.addText(QString::fromLatin1(f));
    r.addDate(QStringLiteral("TranDate"));
    for (const char* f : {"FD_Amt", "Roi", "FD_Date", "Period", "Deposit", "Provision", "Interest", "FDPayable", "LoanAmt"})
        r.addText(QString::fromLatin1(f));
    r.addNumber(QStringLiteral("LoanInt"));
    r.addNumber(QStringLiteral("PayableAmt"));
    r.addText(QStringLiteral("InWords"));

    r.setText(QStringLiteral("FDNo"), colText(fd, QStringLiteral("FdrNo")));
    r.setText(QStringLiteral("AcNo"), colText(fd, QStringLiteral("AcNo")));
    r.setText(QStringLiteral("Name"), holderName(session, fdrNo, QStringLiteral("FIXD")));
    if (!fd.isNull(QStringLiteral("Fd_Amt"))) {
        r.setNumber(QStringLiteral("FD_Amt"), colNumber(fd, QStringLiteral("Fd_Amt")));
        r.setNumber(QStringLiteral("Deposit"), colNumber(fd, QStringLiteral("Fd_Amt")));
    }
    r.setDate(QStringLiteral("FD_Date"), colDate(fd, QStringLiteral("Fd_Date")));
    r.setText(QStringLiteral("Period"), numberText(colNumber(fd, QStringLiteral("PMonth"))) + QStringLiteral("/ ") +
                                            numberText(colNumber(fd, QStringLiteral("PDay"))));
    r.setDate(QStringLiteral("TranDate"), colDate(fd, QStringLiteral("Cl_Dt")));
    r.setText(QStringLiteral("Roi"), colText(fd, QStringLiteral("Roi")) + QStringLiteral(" %"));

    // The first closing row of a type, as the absolute net amount.
    const auto closingAmount = [&](const char* type) -> std::optional<double> {
        const QList<QSqlRecord> rows = db.records(
            QStringLiteral("SELECT Cr_Amt, Dr_Amt FROM TranMast WHERE RptMod = 'FCLO' AND AcNo = ? "
                           "AND TranDate = ? AND TranType = ? ORDER BY Rno"),
            {fdrNo, closingDate, QString::fromLatin1(type)});
        if (rows.isEmpty())
            return std::nullopt;
        return std::fabs(colNumber(rows.first(), QStringLiteral("Cr_Amt")) - colNumber(rows.first(), QStringLiteral("Dr_Amt")));
    };
    if (const auto pi = closingAmount("PI")) r.setNumber(QStringLiteral("Provision"), *pi);
    if (const auto ri = closingAmount("RI")) r.setNumber(QStringLiteral("Interest"), *ri);
    if (const auto p = closingAmount("P")) r.setNumber(QStringLiteral("PayableAmt"), *p);

    // A renewal pays nothing out: the leg that closes the old deposit says
    // what it carried over.
    if (r.number(QStringLiteral("PayableAmt")) == 0) {
        if (const auto of = closingAmount("OF")) {
            if (roundPaise(*of) != roundPaise(r.number(QStringLiteral("FD_Amt"))))
                r.setNumber(QStringLiteral("PayableAmt"), *of);
            else
                r.setNumber(QStringLiteral("PayableAmt"), *of + r.number(QStringLiteral("Interest")) +
                                                              r.number(QStringLiteral("Provision")));
        }
    }

    // The loan against the deposit, closed the same day: its closing
    // interest and the credit that cleared it, principal and interest
    // together. The later row of each type counts.
    const QVariant lno = db.scalar(
        QStringLiteral("SELECT Lno FROM LoanMast WHERE FrmType = 'FIXD' AND FrmAcNo = ? AND Cl_Dt = ? ORDER BY Lno"),
        {fdrNo, closingDate});
    if (!lno.isNull()) {
        const QList<QSqlRecord> loanRows = db.records(
            QStringLiteral("SELECT TranType, Cr_Amt, Dr_Amt FROM TranMast WHERE M_Type = 'LOAN' AND RptMod = 'FCLO' "
                           "AND AcNo = ? AND TranDate = ? ORDER BY TranType, Rno"),
            {lno.toString(), closingDate});
        for (const QSqlRecord& row : loanRows) {
            const QString type = colText(row, QStringLiteral("TranType"));
            if (type == QLatin1String("CI"))
                r.setNumber(QStringLiteral("LoanInt"), colNumber(row, QStringLiteral("Dr_Amt")));
            else if (type == QLatin1String("CL"))
                r.setNumber(QStringLiteral("LoanAmt"), colNumber(row, QStringLiteral("Cr_Amt")));
        }
        if (!loanRows.isEmpty())
            r.setNumber(QStringLiteral("LoanAmt"), r.number(QStringLiteral("LoanAmt")) - r.number(QStringLiteral("LoanInt")));
    }

    const double payable = r.number(QStringLiteral("PayableAmt"));
    r.setNumber(QStringLiteral("FDPayable"), payable + r.number(QStringLiteral("LoanAmt")) + r.number(QStringLiteral("LoanInt")));
    r.setText(QStringLiteral("InWords"), AmountInWords(payable, QString(), session.Language));

    v.captions.insert(QStringLiteral("Label1"), session.CompName);
    if (session.isGujarati())
        useFont1(session, v, {QStringLiteral("Label1"), QStringLiteral("Text3"), QStringLiteral("Text9")});
    readVoucherMargins(session, QStringLiteral("FIXDClosing"), v);
    return v;
}

} // namespace kovira
