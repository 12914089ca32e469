// Closing voucher of a daily or monthly deposit: the deposit, the closing
// interest, the agent's commission and stationery deducted, the loan held
// against the deposit cleared out of it, and the amount paid.

#include "printing/VoucherPrinters.h"

#include "ledger/AccountLookups.h"
#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "printing/VoucherReport.h"

#include <cmath>

namespace kovira {

namespace {

// The first closing row of a type, if any.
const QSqlRecord* firstOfType(const QList<QSqlRecord>& rows, const char* type)
{
    for (const QSqlRecord& r : rows)
        if (colText(r, QStringLiteral("TranType")) == QLatin1String(type))
            return &r;
    return nullptr;
}

double netAmount(const QSqlRecord& row)
{
    return std::fabs(colNumber(row, QStringLiteral("Cr_Amt")) - colNumber(row, QStringLiteral("Dr_Amt")));
}

// A loan row's debit less its credit.
double debitLessCredit(const QSqlRecord& row)
{
    return colNumber(row, QStringLiteral("Dr_Amt")) - colNumber(row, QStringLiteral("Cr_Amt"));
}

// The credit when it is above 0, else the debit (or the other way round).
double preferred(const QSqlRecord& row, const char* first, const char* second)
{
    const double a = colNumber(row, QString::fromLatin1(first));
    return a > 0 ? a : colNumber(row, QString::fromLatin1(second));
}

} // namespace

std::optional<Voucher> buildDepositClosingVoucher(Session& session, const QString& acNo, const QString& kind)
{
    const bool daily = kind == QLatin1String("PIPG");
    Database& db = session.db();

    const QList<QSqlRecord> rows = latestClosing(db.records(
        QStringLiteral("SELECT Rno, Rec_No, Ano, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt FROM TranMast "
                       "WHERE AcNo = ? AND RptMod = 'PCLO' AND M_Type = ? ORDER BY Rno"),
        {acNo, kind}));
    if (rows.isEmpty())
        return std::nullopt;

    Voucher v;
    VoucherRecord& r = v.record;
    for (const char* f : {"Ano", "Num", "AName", "Name"})
        r.addText(QString::fromLatin1(f));
    r.addDate(QStringLiteral("TranDate"));
    for (const char* f : {"Deposit", "Interest", "Comm", "StChar", "pblDaily", "LoanAmt", "LoanInt", "TotalLoan", "PblAmt"})
        r.addNumber(QString::fromLatin1(f));
    r.addText(QStringLiteral("InWords"));

    const QSqlRecord& first = rows.first();
    const QString agent = colText(first, QStringLiteral("Ano"));
    const QDate closingDate = colDate(first, QStringLiteral("TranDate"));
    r.setText(QStringLiteral("Ano"), agent);
    r.setText(QStringLiteral("Num"), colText(first, QStringLiteral("AcNo")));
    r.setText(QStringLiteral("Name"), GetAccountName(session, colText(first, QStringLiteral("AcNo")), kind));
    r.setText(QStringLiteral("AName"), daily ? GetAccountName(session, agent, kind) : QString());
    r.setDate(QStringLiteral("TranDate"), closingDate);
    for (const char* f : {"pblDaily", "Interest", "Comm", "StChar"})
        r.setNumber(QString::fromLatin1(f), 0);

    const auto n = [&r](const char* f) { return r.number(QString::fromLatin1(f)); };
    const auto set = [&r](const char* f, double value) { r.setNumber(QString::fromLatin1(f), value); };

    if (daily) {
        if (const QSqlRecord* k = firstOfType(rows, "K")) set("Comm", netAmount(*k));
        if (const QSqlRecord* s = firstOfType(rows, "S")) set("StChar", netAmount(*s));
        if (const QSqlRecord* i = firstOfType(rows, "I")) set("Interest", netAmount(*i));
        if (const QSqlRecord* p = firstOfType(rows, "P")) set("PblAmt", netAmount(*p));

        // The loan against the deposit was cleared on the closing date: its
        // interest row and its closing row, which carries the loan together
        // with that interest. The row read last of each sort counts.
        const QList<QSqlRecord> loanRows = db.records(
            QStringLiteral("SELECT t.TranType, t.Cr_Amt, t.Dr_Amt FROM TranMast t "
                           "INNER JOIN LoanMast l ON t.AcNo = l.Lno "
                           "WHERE l.FrmAcNo = ? AND l.FrmType = 'PIPG' AND COALESCE(t.TranType, '') <> '**' "
                           "AND t.TranDate = ? ORDER BY t.Rno"),
            {acNo, closingDate});
        // Each row signed: interest given back (received ahead) is a credit
        // of the interest row, and a loan repaid past what it owed is paid
        // back by a debit of the closing row.
        for (const QSqlRecord& row : loanRows) {
            const QString type = colText(row, QStringLiteral("TranType"));
            if (type == QLatin1String("I") || type == QLatin1String("CI")) {
                set("LoanInt", debitLessCredit(row));
            } else {
                set("LoanAmt", -debitLessCredit(row));
                set("TotalLoan", -debitLessCredit(row));
            }
        }
        set("LoanAmt", n("LoanAmt") - n("LoanInt"));
        set("Deposit", n("PblAmt") - n("Interest") + n("Comm") + n("StChar") + n("LoanAmt") + n("LoanInt"));
        set("pblDaily", n("Deposit") + n("Interest") - n("Comm") - n("StChar"));
    } else {
        if (const QSqlRecord* s = firstOfType(rows, "S")) set("StChar", preferred(*s, "Cr_Amt", "Dr_Amt"));
        if (const QSqlRecord* k = firstOfType(rows, "K")) set("Comm", preferred(*k, "Cr_Amt", "Dr_Amt"));
        if (const QSqlRecord* i = firstOfType(rows, "I")) set("Interest", preferred(*i, "Dr_Amt", "Cr_Amt"));

        // A loan against a monthly deposit is cleared on the closing date by
        // an interest row on the loan's interest kind and a closing row of
        // the principal alone; the payment row is what remains after both.
        const QList<QSqlRecord> loanRows = db.records(
            QStringLiteral("SELECT t.M_Type, t.TranType, t.Cr_Amt, t.Dr_Amt FROM TranMast t "
                           "INNER JOIN LoanMast l ON t.AcNo = l.Lno "
                           "WHERE l.FrmAcNo = ? AND l.FrmType = 'PIMA' AND t.RptMod = 'PCLO' "
                           "AND t.TranDate = ? ORDER BY t.Rno"),
            {acNo, closingDate});
        bool loan = false;
        for (const QSqlRecord& row : loanRows) {
            const QString mType = colText(row, QStringLiteral("M_Type"));
            const QString type = colText(row, QStringLiteral("TranType"));
            if (mType == QLatin1String("LONI") && type == QLatin1String("I")) {
                set("LoanInt", debitLessCredit(row));
                loan = true;
            } else if (mType == QLatin1String("LOAN") && type == QLatin1String("C")) {
                set("LoanAmt", -debitLessCredit(row));
                loan = true;
            }
        }
        if (loan)
            set("TotalLoan", n("LoanAmt") + n("LoanInt"));

        if (const QSqlRecord* p = firstOfType(rows, "P"))
            set("Deposit", colNumber(*p, QStringLiteral("Dr_Amt")) + n("Comm") + n("StChar") - n("Interest") +
                               n("LoanAmt") + n("LoanInt"));
        set("pblDaily", n("Deposit") + n("Interest") - (n("Comm") + n("StChar")));
        set("PblAmt", n("pblDaily") - n("LoanAmt") - n("LoanInt"));
    }

    r.setText(QStringLiteral("InWords"), AmountInWords(n("PblAmt"), QString(), session.Language));

    const QString section = daily ? QStringLiteral("PIPG") : QStringLiteral("PIMA");
    v.captions.insert(QStringLiteral("Label1"), societyName(session));
    v.captions.insert(QStringLiteral("Label2"), daily ? QStringLiteral("Daily Depo.Closing Voucher")
                                                      : QStringLiteral("Monthly Depo.Closing Voucher"));
    v.captions.insert(QStringLiteral("Label9"), QStringLiteral("+ Interest ") +
                                                    session.PolicyIni.GetValue(section, QStringLiteral("ROI")) +
                                                    QStringLiteral(" %"));
    v.captions.insert(QStringLiteral("Label10"), QStringLiteral("- Comission ") +
                                                     session.PolicyIni.GetValue(section, QStringLiteral("commission")) +
                                                     QStringLiteral(" %"));
    if (session.isGujarati())
        useFont1(session, v,
                 {QStringLiteral("Label1"), QStringLiteral("Text1"), QStringLiteral("Text17"), QStringLiteral("Text2"),
                  QStringLiteral("Text18"), QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("Text5"),
                  QStringLiteral("Text6"), QStringLiteral("Text7"), QStringLiteral("Text21"), QStringLiteral("Text19"),
                  QStringLiteral("Text20"), QStringLiteral("Text8"), QStringLiteral("Text9"), QStringLiteral("Text10")});
    readVoucherMargins(session, QStringLiteral("PIPGClosing"), v);
    return v;
}

ReportDesign rptPigmiClosing()
{
    const VoucherLayout frame{.left = 144, .top = 0, .titleWidth = 3885, .nameAlign = ReportAlign::Center,
                              .amountAlign = ReportAlign::Left, .amountRuleHeight = 3249};
    const ReportFont f = arial(9.75);
    const ReportFont amount = arial(9.75);
    ReportDesign d = voucherDesign(QStringLiteral("rptPigmiClosing"), 6840, frame);
    ReportSection& s = d.detail;
    addText(s, "Text17", 144, 1296, 864, 288, "Ano");
    addText(s, "Text2", 1080, 1296, 3030, 288, "AName");
    addLabel(s, "Label8", 4176, 1296, 1731, 288, "Deposit");
    addAmount(s, "Text4", 6120, 1296, 1152, 288, "Deposit", amount);
    addText(s, "Text18", 144, 1584, 864, 285, "Num", arial(9.75, true));
    addText(s, "Text3", 1080, 1584, 3030, 285, "Name", arial(9.75, true));
    addLabel(s, "Label9", 4176, 1584, 1731, 285, QString());
    addAmount(s, "Text5", 6120, 1584, 1152, 285, "Interest", amount);
    addLabel(s, "Label10", 4176, 1872, 1731, 216, QString());
    addAmount(s, "Text6", 6120, 1872, 1152, 288, "Comm", amount);
    addLabel(s, "Label12", 144, 2160, 3024, 285, "Daily Deposit A/c Closed");
    addLabel(s, "Label11", 4176, 2160, 1731, 213, "- St.Charge");
    addAmount(s, "Text7", 6120, 2160, 1152, 285, "StChar", amount);
    addLabel(s, "Label13", 144, 2448, 3024, 285, "and Re-paid Deposit as");
    addLine(s, "Line7", 5976, 2520, 1368, 0);
    addLabel(s, "Label29", 4176, 2592, 1731, 285, "= Daily Pbl.");
    addAmount(s, "Text21", 6120, 2592, 1152, 285, "pblDaily", amount);
    addLabel(s, "Label14", 144, 2736, 3024, 285, "per Society's Rules.");
    addLabel(s, "Label27", 4176, 2880, 1731, 213, "- Loan");
    addAmount(s, "Text19", 6120, 2880, 1152, 285, "LoanAmt", amount);
    addLabel(s, "Label28", 4176, 3168, 1731, 288, "- Loan Int.");
    addAmount(s, "Text20", 6120, 3168, 1152, 285, "LoanInt", amount);
    addLine(s, "Line8", 5976, 3528, 1368, 0);
    addLabel(s, "Label6", 4176, 3600, 1731, 288, "Loan+Loan Int.");
    addAmount(s, "Text10", 6120, 3600, 1152, 285, "TotalLoan", amount);
    addLine(s, "Line5", 5976, 3960, 1368, 0);
    addLabel(s, "Label15", 2952, 4032, 2952, 285, "= Total Payable Amount", arial(9.75, true), ReportAlign::Right);
    addAmount(s, "Text8", 6120, 4032, 1152, 285, "PblAmt", amount);
    addLine(s, "Line4", 144, 4392, 7200, 0);
    addLabel(s, "Label16", 144, 4464, 1290, 285, "In words :");
    addText(s, "Text9", 1584, 4536, 5688, 585, "InWords", f).canGrow = true;
    addBox(s, "Shape1", 288, 4824, 1080, 1224);
    addLine(s, "Line6", 1584, 5184, 5760, 0);
    addLabel(s, "Label18", 3672, 5472, 1365, 285, "Manager");
    addLabel(s, "Label19", 6480, 5472, 795, 285, "Cleark");
    addLabel(s, "Label17", 72, 6120, 1872, 285, "Receiver's Signature");
    return d;
}

bool PrintDepositClosingVoucher(Session& session, const QString& acNo, const QString& kind)
{
    return printVoucher(session, buildDepositClosingVoucher(session, acNo, kind), rptPigmiClosing);
}

} // namespace kovira
