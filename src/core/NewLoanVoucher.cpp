// Disbursement voucher of a new loan: the loan's particulars, the amount
// disbursed, the deductions collected out of it under the same receipt, the
// cheque paid out and the deductions' total in words.

#include "core/VoucherPrinters.h"

#include "core/AmountInWords.h"
#include "core/Cp1252.h"
#include "core/NumberFormat.h"
#include "core/Session.h"

#include <algorithm>

namespace kovira {

namespace {

// The record always has room for twenty deduction lines; a receipt with
// more gets a line for each, so the lines printed add up to the total.
constexpr int kMinDeductionLines = 20;

} // namespace

int newLoanDeductionLines(const Voucher& voucher)
{
    int n = 0;
    while (voucher.record.has(QStringLiteral("Desc%1").arg(n + 1)))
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
    r.setText(QStringLiteral("Name"), holderName(session, mno, QStringLiteral("MEMB")));
    r.setText(QStringLiteral("JName1"), holderName(session, jamin1, QStringLiteral("MEMB")));
    r.setText(QStringLiteral("JName2"), holderName(session, jamin2, QStringLiteral("MEMB")));
    r.setText(QStringLiteral("Period"), numberText(colNumber(loan, QStringLiteral("LimitMonth"))) +
                                            (english ? QStringLiteral(" Months") : QStringLiteral(" MaS")));
    r.setText(QStringLiteral("Roi"), numberText(colNumber(loan, QStringLiteral("Roi"))) +
                                         (english ? QStringLiteral(" % (Annual)") : fromCp1252(" % (Vaif\xB7K)")));

    // Each deduction line's caption is the receipt screen's caption of the
    // same line in the language settings.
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
            r.setText(QStringLiteral("Desc%1").arg(line), session.LenguageIni.GetValue(captions, key));
            r.setText(QStringLiteral("AcNo%1").arg(line), colText(leg, QStringLiteral("AcNo")));
            r.setNumber(QStringLiteral("Amount%1").arg(line), cr);
            total += cr;
        }
    }
    r.setNumber(QStringLiteral("TotDidu"), total);
    r.setText(QStringLiteral("AmtInWord"), AmountInWords(r.number(QStringLiteral("TotDidu")), QString(), session.Language));

    v.captions.insert(QStringLiteral("Label17"), session.CompInfo[16]);
    v.captions.insert(QStringLiteral("Label1"), session.CompName);
    v.captions.insert(QStringLiteral("Label18"), session.CompName);
    v.captions.insert(QStringLiteral("lblFootMark"),
                      session.ReptIni.GetValue(QStringLiteral("Balance Sheet"), QStringLiteral("Degi")));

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

} // namespace kovira
