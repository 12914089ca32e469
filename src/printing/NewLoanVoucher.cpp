// Disbursement voucher of a new loan: the loan's particulars, the amount
// disbursed, the deductions collected out of it under the same receipt, the
// cheque paid out and the amount paid out in words.

#include "printing/VoucherPrinters.h"

#include "ledger/AccountLookups.h"
#include "core/AmountInWords.h"
#include "core/Cp1252.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "printing/VoucherReport.h"

#include <algorithm>

namespace kovira {

namespace {

// The record always has room for twenty deduction lines; a receipt with
// more gets a line for each, so the lines printed add up to the total.
constexpr int kMinDeductionLines = 20;

} // namespace

int newLoanDeductionCount(const Voucher& voucher)
{
    int n = 0;
    while (!voucher.record.isEmpty(QStringLiteral("Amount%1").arg(n + 1)))
        ++n;
    return n;
}

std::optional<Voucher> buildNewLoanVoucher(Session& session, const QString& lno)
{
    Database& db = session.db();
    const QList<QSqlRecord> loans = db.records(
        QStringLiteral("SELECT SecDate, Lno, Mno, LoanType, Jamin1, Jamin2, InstAmt, InstFrom, LimitMonth, Roi "
                       "FROM LoanMast WHERE Lno = ?"),
        {lno});
    if (loans.isEmpty())
        return std::nullopt;
    const QSqlRecord& loan = loans.first();

    const QList<QSqlRecord> newLoanLegs = db.records(
        QStringLiteral("SELECT Mno, Rec_SrNo FROM TranMast WHERE M_Type = 'LOAN' AND AcNo = ? AND RptMod = 'NEWL' "
                       "ORDER BY Rno"),
        {lno});
    if (newLoanLegs.isEmpty())
        return std::nullopt;
    const QString legMno = colText(newLoanLegs.first(), QStringLiteral("Mno"));
    const double serial = colNumber(newLoanLegs.first(), QStringLiteral("Rec_SrNo"));
    if (!(serial > 0))
        return std::nullopt;

    const QList<QSqlRecord> legs = db.records(
        QStringLiteral("SELECT Sid, Dr_Amt, Cr_Amt, Cr_Ac, Chq_No, AcNo, Rec_No FROM TranMast "
                       "WHERE Mno = ? AND Rec_SrNo = ? ORDER BY Sid, Rno"),
        {legMno, serial});

    const auto isDeduction = [](const QSqlRecord& leg) {
        return colNumber(leg, QStringLiteral("Sid")) != 0 ||
               !(colNumber(leg, QStringLiteral("Dr_Amt")) > 0 || colNumber(leg, QStringLiteral("Cr_Amt")) > 0);
    };
    const int deductions = static_cast<int>(std::count_if(legs.begin(), legs.end(), isDeduction));
    const int lines = std::max(kMinDeductionLines, deductions);

    Voucher v;
    VoucherRecord& r = v.record;
    for (const char* f : {"SecDate", "Lno", "Mno", "Name", "Rec_No", "LoanType", "JMno1", "JMno2", "JName1", "JName2"})
        r.addText(QString::fromLatin1(f));
    r.addNumber(QStringLiteral("InstAmt"));
    for (const char* f : {"Inst_From", "Period", "Roi", "OnBank", "Chq_No"})
        r.addText(QString::fromLatin1(f));
    r.addNumber(QStringLiteral("LoanAmt"));
    r.addNumber(QStringLiteral("TotDidu"));
    for (int n = 1; n <= lines; ++n) {
        r.addText(QStringLiteral("Desc%1").arg(n));
        r.addText(QStringLiteral("AcNo%1").arg(n));
        r.addNumber(QStringLiteral("Amount%1").arg(n));
    }
    r.addNumber(QStringLiteral("Chq_Amt"));
    r.addText(QStringLiteral("AmtInWord"));

    const bool english = session.isEnglish();
    const QString mno = colText(loan, QStringLiteral("Mno"));
    const QString jamin1 = colText(loan, QStringLiteral("Jamin1"));
    const QString jamin2 = colText(loan, QStringLiteral("Jamin2"));
    r.setDate(QStringLiteral("SecDate"), colDate(loan, QStringLiteral("SecDate")));
    r.setText(QStringLiteral("Lno"), colText(loan, QStringLiteral("Lno")));
    r.setText(QStringLiteral("Mno"), mno);
    r.setText(QStringLiteral("LoanType"), colText(loan, QStringLiteral("LoanType")));
    r.setText(QStringLiteral("JMno1"), jamin1);
    r.setText(QStringLiteral("JMno2"), jamin2);
    if (!loan.isNull(QStringLiteral("InstAmt")))
        r.setNumber(QStringLiteral("InstAmt"), colNumber(loan, QStringLiteral("InstAmt")));
    r.setDate(QStringLiteral("Inst_From"), colDate(loan, QStringLiteral("InstFrom")));
    r.setText(QStringLiteral("Name"), GetAccountName(session, mno, QStringLiteral("MEMB")));
    r.setText(QStringLiteral("JName1"), GetAccountName(session, jamin1, QStringLiteral("MEMB")));
    r.setText(QStringLiteral("JName2"), GetAccountName(session, jamin2, QStringLiteral("MEMB")));
    r.setText(QStringLiteral("Period"), numberText(colNumber(loan, QStringLiteral("LimitMonth"))) +
                                            (english ? QStringLiteral(" Months") : QStringLiteral(" MaS")));
    r.setText(QStringLiteral("Roi"), numberText(colNumber(loan, QStringLiteral("Roi"))) +
                                         (english ? QStringLiteral(" % (Annual)") : fromCp1252(" % (Vaif\xB7K)")));

    // Each deduction line's caption is the receipt screen's caption of the
    // same line in the receipt line settings.
    const QString captions = QStringLiteral("RCPT") + session.Language.left(3);
    double total = 0;
    int line = 0;
    if (!legs.isEmpty())
        r.setText(QStringLiteral("Rec_No"), colText(legs.first(), QStringLiteral("Rec_No")));
    for (const QSqlRecord& leg : legs) {
        const bool sid0 = colNumber(leg, QStringLiteral("Sid")) == 0;
        const double dr = colNumber(leg, QStringLiteral("Dr_Amt"));
        const double cr = colNumber(leg, QStringLiteral("Cr_Amt"));
        if (sid0 && dr > 0) {
            r.setNumber(QStringLiteral("LoanAmt"), dr);
        } else if (sid0 && cr > 0) {
            r.setNumber(QStringLiteral("Chq_Amt"), cr);
            r.setText(QStringLiteral("OnBank"), colText(leg, QStringLiteral("Cr_Ac")));
            r.setText(QStringLiteral("Chq_No"), colText(leg, QStringLiteral("Chq_No")));
        } else {
            ++line;
            const QString key = numberText(colNumber(leg, QStringLiteral("Sid")) - 1);
            r.setText(QStringLiteral("Desc%1").arg(line), session.PolicyIni.GetValue(captions, key));
            r.setText(QStringLiteral("AcNo%1").arg(line), colText(leg, QStringLiteral("AcNo")));
            r.setNumber(QStringLiteral("Amount%1").arg(line), cr);
            total += cr;
        }
    }
    r.setNumber(QStringLiteral("TotDidu"), total);
    // The words carry the amount the voucher pays out, the figure they stand
    // under; a loan with nothing deducted reads its whole payout, not "Zero".
    r.setText(QStringLiteral("AmtInWord"),
              AmountInWords(r.number(QStringLiteral("Chq_Amt")), QString(), session.Language));

    // Both copies carry the society's name as the settings hold it now.
    const QString name = societyName(session);
    v.captions.insert(QStringLiteral("Label17"), session.CompInfo[16].trimmed());
    v.captions.insert(QStringLiteral("Label1"), name);
    const QString designation = session.ReptIni.GetValue(QStringLiteral("Balance Sheet"), QStringLiteral("Degi"));
    v.captions.insert(QStringLiteral("Label18"), signingName(designation, name));
    v.captions.insert(QStringLiteral("lblFootMark"), designation);

    if (session.isGujarati()) {
        QStringList controls{QStringLiteral("Label17"), QStringLiteral("Label1"), QStringLiteral("lblFootMark"),
                             QStringLiteral("Label18")};
        // Every text box: the fifty of the first ten lines and the
        // particulars, and three for each further line.
        const int textBoxes = 50 + 3 * std::max(0, deductions - 10);
        for (int n = 1; n <= textBoxes; ++n)
            controls << QStringLiteral("Text%1").arg(n);
        useNamedFont(session, v, controls, QStringLiteral("Own"), 12);
    }
    v.directPrint = session.CustReptIni.GetValue(QStringLiteral("Receipt"), QStringLiteral("DirectPrint")) ==
                    QLatin1String("Y");
    return v;
}

namespace {

// The boxes of the first ten deduction lines: description, account, amount.
constexpr int kLineBoxes[10][3] = {{7, 5, 8},    {9, 27, 10},  {11, 29, 12}, {13, 30, 14}, {15, 31, 16},
                                   {17, 46, 18}, {19, 47, 20}, {21, 48, 22}, {23, 49, 24}, {25, 50, 26}};

} // namespace

ReportDesign rptNewLoanReceipt(int deductionLines)
{
    const int lines = std::max(10, deductionLines);
    // Lines beyond the tenth push everything below the deductions down.
    const int extra = 288 * (lines - 10);
    const auto below = [extra](int top) { return top >= 5112 ? top + extra : top; };

    ReportDesign d(QStringLiteral("rptNewLoanReceipt"));
    ReportSection& s = d.detail;
    s.height = 7767 + extra;
    const auto centre = ReportAlign::Center;
    const auto right = ReportAlign::Right;
    const ReportFont f9 = arial(9);
    const ReportFont b9 = arial(9, true);
    ReportFont times = arial(11.25);
    times.name = QStringLiteral("Times New Roman");
    ReportFont timesBold = times;
    timesBold.bold = true;

    addLabel(s, "Label17", 1152, 0, 9075, 285, QString(), arial(12, true), centre);
    addLabel(s, "Label1", 1152, 288, 9072, 360, QString(), arial(12, true), centre);
    addLabel(s, "Label2", 1152, 648, 5535, 288, "New Loan Detail Receipt", arial(11.25));
    addLabel(s, "Label6", 8064, 648, 642, 285, "Date :", b9);
    addText(s, "Text4", 8712, 648, 1515, 288, "SecDate", f9);
    addLabel(s, "Label3", 1224, 1152, 1008, 285, "Loan No", b9);
    addLabel(s, "Label4", 2304, 1152, 1008, 285, "Member No", b9);
    addLabel(s, "Label5", 3384, 1152, 4176, 285, "Member Name", b9);
    addLabel(s, "Label16", 7992, 1296, 930, 288, "Rec.No. :", b9);
    addText(s, "Text45", 9000, 1296, 1083, 288, "Rec_No", f9);
    addText(s, "Text1", 1224, 1440, 1008, 360, "Lno", f9);
    addText(s, "Text2", 2304, 1440, 1008, 360, "Mno", f9);
    addText(s, "Text3", 3384, 1440, 4176, 360, "Name", f9);
    addLabel(s, "Label13", 1224, 1944, 1008, 285, "Loan Type :", b9);
    addLabel(s, "Label19", 5040, 2016, 2661, 285, "Loan Amount", timesBold, centre);
    addAmount(s, "Text6", 8640, 2016, 1440, 288, "LoanAmt", timesBold);
    addText(s, "Text39", 1224, 2232, 3672, 360, "LoanType", f9);
    addLabel(s, "Label10", 1224, 2664, 1656, 285, "Jamin 1 and 2 :", b9);
    addText(s, "Text36", 1224, 2952, 792, 288, "JMno1", f9);
    addText(s, "Text37", 2016, 2952, 2880, 288, "JName1", arial(8.25));
    addText(s, "Text40", 1224, 3240, 792, 288, "JMno2", f9);
    addText(s, "Text41", 2016, 3240, 2880, 288, "JName2", arial(8.25));
    addLabel(s, "Label11", 1224, 3816, 1584, 285, "Installment Amt.", b9);
    addLabel(s, "Label21", 2808, 3816, 144, 285, ":", b9);
    addText(s, "Text38", 2952, 3816, 1728, 285, "InstAmt", f9);
    addLabel(s, "Label12", 1224, 4104, 1584, 285, "Installment From", b9);
    addLabel(s, "Label22", 2808, 4104, 144, 285, ":", b9);
    addText(s, "Text42", 2952, 4104, 1728, 288, "Inst_From", f9);
    addLabel(s, "Label14", 1224, 4392, 1584, 285, "Term (In Months)", b9);
    addLabel(s, "Label23", 2808, 4392, 144, 285, ":", b9);
    addText(s, "Text43", 2952, 4392, 1728, 288, "Period", f9);
    addLabel(s, "Label15", 1224, 4680, 1584, 285, "Rate of Interest", b9);
    addLabel(s, "Label24", 2808, 4680, 144, 285, ":", b9);
    addText(s, "Text44", 2952, 4680, 1728, 288, "Roi", f9);
    addLabel(s, "Label7", 1224, below(5112), 3672, 285, "Our Bank (Cheque Issued)", b9);
    addText(s, "Text33", 1224, below(5400), 3672, 288, "OnBank", f9);
    addLabel(s, "Label25", 5040, below(5472), 2661, 285, "Total Diductions", times, centre);
    addAmount(s, "Text28", 8640, below(5472), 1440, 288, "TotDidu", times);
    addLabel(s, "Label8", 1224, below(5760), 1152, 285, "Cheque No :", b9);
    addText(s, "Text34", 2376, below(5760), 2520, 288, "Chq_No", f9);
    addLabel(s, "Label20", 5040, below(5760), 2661, 285, "Cheque Amount", timesBold, centre);
    addAmount(s, "Text32", 8640, below(5760), 1440, 288, "Chq_Amt", timesBold);
    addLabel(s, "Label9", 1224, below(6192), 1512, 285, "Amount in word :", b9);
    addText(s, "Text35", 2736, below(6192), 7344, 288, "AmtInWord", f9);
    addLabel(s, "lblFootMark", 1152, below(7200), 9072, 288, QString(), arial(12), centre);
    addLabel(s, "Label18", 1152, below(7488), 9072, 279, QString(), arial(11.25), centre);

    for (int n = 1; n <= lines; ++n) {
        const int top = 2448 + 288 * (n - 1);
        const int desc = n <= 10 ? kLineBoxes[n - 1][0] : 51 + 3 * (n - 11);
        const int acNo = n <= 10 ? kLineBoxes[n - 1][1] : desc + 1;
        const int amount = n <= 10 ? kLineBoxes[n - 1][2] : desc + 2;
        const int acHeight = (n == 3 || n == 7 || n == 8 || n == 9) ? 288 : 285;
        addText(s, QStringLiteral("Text%1").arg(desc), 5040, top, 2664, 288, QStringLiteral("Desc%1").arg(n), f9);
        addText(s, QStringLiteral("Text%1").arg(acNo), 7776, top, 861, acHeight, QStringLiteral("AcNo%1").arg(n), f9,
                centre);
        addAmount(s, QStringLiteral("Text%1").arg(amount), 8640, top, 1440, 288, QStringLiteral("Amount%1").arg(n), f9);
    }

    addLine(s, "Line1", 1152, 1008, 9072, 0);
    addLine(s, "Line4", 1152, 1872, 9072, 0);
    addLine(s, "Line6", 1152, below(6120), 9072, 0);
    addLine(s, "Line10", 1152, below(6552), 9072, 0);
    addLine(s, "Line8", 4968, 2376, 5256, 0);
    addLine(s, "Line9", 4968, below(5400), 5256, 0);
    addLine(s, "Line5", 1152, 1008, 0, 5544 + extra);
    addLine(s, "Line2", 10224, 1008, 0, 5556 + extra);
    addLine(s, "Line7", 4968, 1872, 0, 4248 + extra);
    addLine(s, "Line3", 8640, 1872, 0, 4248 + extra);
    addLine(s, "Line11", 7776, 2376, 0, 3021 + extra);
    return d;
}

bool PrintNewLoanVoucher(Session& session, const QString& lno)
{
    const std::optional<Voucher> v = buildNewLoanVoucher(session, lno);
    if (!v)
        return false;
    showVoucher(session, renderVoucher(rptNewLoanReceipt(newLoanDeductionCount(*v)), *v), *v);
    return true;
}

} // namespace kovira
