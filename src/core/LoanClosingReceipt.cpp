// Closing receipt of a loan: the balance cleared, the interest charged at
// closing and the total received, from the loan's "CI" and "CL" rows.

#include "core/VoucherPrinters.h"

#include "core/AmountInWords.h"
#include "core/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"

namespace kovira {

namespace {

// The loan's only row of a closing type, if any.
std::optional<QSqlRecord> closingRow(Database& db, const QString& lno, const QString& tranType)
{
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT Cr_Amt, Dr_Amt, Dr_Ac, Narration FROM TranMast "
                       "WHERE M_Type = 'LOAN' AND AcNo = ? AND TranType = ?"),
        {lno, tranType});
    if (rows.size() > 1)
        throw KoviraError(QStringLiteral("Loan %1 has more than one \"%2\" entry; its closing receipt cannot be made.")
                              .arg(lno, tranType));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

} // namespace

std::optional<Voucher> buildLoanClosingReceipt(Session& session, const QString& lno)
{
    Database& db = session.db();
    const QList<QSqlRecord> loans = db.records(
        QStringLiteral("SELECT Lno, Mno, FrmType, FrmAcNo, LoanAmt, SecDate, Cl_Dt FROM LoanMast WHERE Lno = ?"), {lno});
    if (loans.isEmpty())
        return std::nullopt;
    const QSqlRecord& loan = loans.first();

    // The holder: the deposit's holder for a loan against a daily or a
    // fixed deposit, the member otherwise. A missing holder gives no voucher.
    const QString frmType = colText(loan, QStringLiteral("FrmType"));
    QVariant name;
    if (frmType == QLatin1String("PIPG")) {
        name = db.scalar(QStringLiteral("SELECT COALESCE(Name, '') FROM PipdaMas WHERE Num = ?"),
                         {colText(loan, QStringLiteral("FrmAcNo"))});
    } else if (frmType == QLatin1String("FIXD")) {
        name = db.scalar(QStringLiteral("SELECT COALESCE(h.Name, '') FROM FDMaster f "
                                        "INNER JOIN FDMember h ON h.AcNo = f.AcNo WHERE f.FdrNo = ?"),
                         {colText(loan, QStringLiteral("FrmAcNo"))});
    } else {
        name = db.scalar(QStringLiteral("SELECT COALESCE(Name, '') FROM MMMember WHERE Mno = ?"),
                         {colText(loan, QStringLiteral("Mno"))});
    }
    if (name.isNull())
        return std::nullopt;

    const std::optional<QSqlRecord> ci = closingRow(db, lno, QStringLiteral("CI"));
    const std::optional<QSqlRecord> cl = closingRow(db, lno, QStringLiteral("CL"));
    // A loan that was never closed has no closing receipt.
    if (!cl)
        return std::nullopt;

    const double interest = ci ? colNumber(*ci, QStringLiteral("Dr_Amt")) : 0.0;
    const double finalAmt = colNumber(*cl, QStringLiteral("Cr_Amt"));

    Voucher v;
    VoucherRecord& r = v.record;
    for (const char* f : {"Mno", "Lno", "Name", "TranDate", "LoanAmt", "Op_Dt", "Amount1", "Amount2", "PblAmt", "InWords"})
        r.addText(QString::fromLatin1(f));

    r.setText(QStringLiteral("Mno"), colText(loan, QStringLiteral("Mno")));
    r.setText(QStringLiteral("Lno"), lno);
    r.setText(QStringLiteral("Name"), name.toString());
    r.setDate(QStringLiteral("TranDate"), colDate(loan, QStringLiteral("Cl_Dt")));
    if (!loan.isNull(QStringLiteral("LoanAmt")))
        r.setNumber(QStringLiteral("LoanAmt"), colNumber(loan, QStringLiteral("LoanAmt")));
    r.setDate(QStringLiteral("Op_Dt"), colDate(loan, QStringLiteral("SecDate")));
    r.setNumber(QStringLiteral("Amount1"), finalAmt - interest);
    r.setNumber(QStringLiteral("Amount2"), interest);
    r.setNumber(QStringLiteral("PblAmt"), finalAmt);
    r.setText(QStringLiteral("InWords"), AmountInWords(roundPaise(finalAmt), QStringLiteral("Rs"), session.Language));

    // The heading and the figures print in the session's screen font in
    // every language; the fixed captions keep the design's.
    useFont1(session, v, {QStringLiteral("Label1"), QStringLiteral("lblCashBk"), QStringLiteral("lblNarration"),
                          QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                          QStringLiteral("Text15"), QStringLiteral("Text18"), QStringLiteral("Text4"),
                          QStringLiteral("Text5"), QStringLiteral("Text8"), QStringLiteral("Text9"),
                          QStringLiteral("Text6")});
    v.captions.insert(QStringLiteral("Label1"), session.CompName);
    v.captions.insert(QStringLiteral("lblCashBk"), colText(*cl, QStringLiteral("Dr_Ac")));
    v.captions.insert(QStringLiteral("lblNarration"), colText(*cl, QStringLiteral("Narration")));
    readVoucherMargins(session, QStringLiteral("LOANClosing"), v);
    return v;
}

} // namespace kovira
