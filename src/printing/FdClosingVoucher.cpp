// Closing voucher of a fixed deposit: the deposit, the provision and the
// recent interest credited at closing, the loan held against the deposit
// and its interest cleared from that sum, and the amount paid.

#include "printing/VoucherPrinters.h"

#include "ledger/AccountLookups.h"
#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "printing/VoucherReport.h"

#include <cmath>

namespace kovira {

std::optional<Voucher> buildFdClosingVoucher(Session& session, const QString& fdrNo, const QDate& closingDate,
                                             std::optional<double> closingRoi)
{
    Database& db = session.db();
    const QList<QSqlRecord> deposits = db.records(
        QStringLiteral("SELECT FdrNo, AcNo, Fd_Amt, Fd_Date, PMonth, PDay, Cl_Dt, Roi, Matu_Date FROM FDMaster "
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
    r.setText(QStringLiteral("Name"), GetAccountName(session, fdrNo, QStringLiteral("FIXD")));
    if (!fd.isNull(QStringLiteral("Fd_Amt"))) {
        r.setNumber(QStringLiteral("FD_Amt"), colNumber(fd, QStringLiteral("Fd_Amt")));
        r.setNumber(QStringLiteral("Deposit"), colNumber(fd, QStringLiteral("Fd_Amt")));
    }
    r.setDate(QStringLiteral("FD_Date"), colDate(fd, QStringLiteral("Fd_Date")));
    r.setText(QStringLiteral("Period"), numberText(colNumber(fd, QStringLiteral("PMonth"))) + QStringLiteral("/ ") +
                                            numberText(colNumber(fd, QStringLiteral("PDay"))));
    r.setDate(QStringLiteral("TranDate"), colDate(fd, QStringLiteral("Cl_Dt")));
    // The rate applied: closed before maturity the interest ran at the
    // closing rate alone; after it, at the receipt's rate to maturity and at
    // the closing rate since.
    const QString ownRoi = colText(fd, QStringLiteral("Roi")) + QStringLiteral(" %");
    const QDate maturity = colDate(fd, QStringLiteral("Matu_Date"));
    if (closingRoi && maturity.isValid() && closingDate < maturity)
        r.setText(QStringLiteral("Roi"), numberText(*closingRoi) + QStringLiteral(" %"));
    else if (closingRoi && *closingRoi > 0)
        r.setText(QStringLiteral("Roi"), ownRoi + QStringLiteral(" / ") + numberText(*closingRoi) + QStringLiteral(" %"));
    else
        r.setText(QStringLiteral("Roi"), ownRoi);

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

    v.captions.insert(QStringLiteral("Label1"), societyName(session));
    if (session.isGujarati())
        useFont1(session, v, {QStringLiteral("Label1"), QStringLiteral("Text3"), QStringLiteral("Text9")});
    readVoucherMargins(session, QStringLiteral("FIXDClosing"), v);
    return v;
}

ReportDesign rptFDClosing()
{
    const VoucherLayout frame{.left = 144, .title = QStringLiteral("Fix Deposit Closing Voucher"),
                              .titleWidth = 3885, .nameAlign = ReportAlign::Center,
                              .amountAlign = ReportAlign::Left, .amountRuleHeight = 0,
                              .totalCaption = QStringLiteral("= Total Payable Amount"),
                              .totalField = QStringLiteral("PayableAmt")};
    const ReportFont bold = arial(9.75, true);
    ReportDesign d = voucherDesign(QStringLiteral("rptFDClosing"), 7215, frame);
    ReportSection& s = d.detail;
    addLabel(s, "Label6", 144, 1440, 864, 285, "AcNo   :");
    addText(s, "Text11", 1152, 1440, 999, 285, "AcNo", bold);
    addText(s, "Text18", 144, 1728, 792, 285, "FDNo", bold);
    addText(s, "Text3", 1152, 1728, 3030, 285, "Name", bold);
    addLabel(s, "Label8", 4320, 1728, 1515, 285, "Deposit");
    addAmount(s, "Text4", 6120, 1728, 1152, 285, "Deposit");
    addLine(s, "Line3", 936, 1872, 144, 0);
    addLabel(s, "Label9", 4320, 2016, 1515, 285, "+ Provision");
    addAmount(s, "Text5", 6120, 2016, 1152, 285, "Provision");
    addLabel(s, "Label12", 144, 2304, 1440, 285, "F.D. Amount   :");
    addText(s, "Text2", 1656, 2304, 1368, 285, "FD_Amt", bold);
    addLabel(s, "Label10", 4320, 2304, 1515, 285, "+ Recent Int.");
    addAmount(s, "Text6", 6120, 2304, 1152, 285, "Interest");
    addLabel(s, "Label13", 144, 2592, 1440, 285, "F.D. Op.Date  :");
    addText(s, "Text7", 1656, 2592, 1368, 285, "FD_Date", bold);
    addLabel(s, "Label14", 144, 2880, 1440, 285, "Period" + QString(13, ' ') + ":");
    addText(s, "Text10", 1656, 2880, 1368, 285, "Period", bold);
    addLine(s, "Line7", 5976, 2952, 1368, 0);
    addLabel(s, "Label29", 4320, 3024, 1515, 285, "= F.D. Pbl.");
    addAmount(s, "Text21", 6120, 3024, 1152, 285, "FDPayable");
    addLabel(s, "Label7", 144, 3168, 1440, 285, "Roi" + QString(18, ' ') + ":");
    addText(s, "Text12", 1656, 3168, 1368, 285, "ROI", bold);
    addLabel(s, "Label27", 4320, 3312, 1515, 285, "- Loan");
    addAmount(s, "Text19", 6120, 3312, 1152, 285, "LoanAmt");
    addLabel(s, "Label28", 4320, 3600, 1515, 285, "- Loan Int.");
    addAmount(s, "Text20", 6120, 3600, 1152, 285, "LoanInt");
    addVoucherFoot(s, frame);
    return d;
}

bool PrintFdClosingVoucher(Session& session, const QString& fdrNo, const QDate& closingDate,
                           std::optional<double> closingRoi)
{
    return printVoucher(session, buildFdClosingVoucher(session, fdrNo, closingDate, closingRoi), rptFDClosing);
}

} // namespace kovira
