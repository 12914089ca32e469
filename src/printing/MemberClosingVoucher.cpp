// Settlement voucher of a resigned member: each of the member's six
// money-holding accounts with its balance, closing interest and total, and
// the net amount paid. The member-resignation screen numbers the legs of
// its closing voucher in Sid, and the voucher reads them by that number; the
// legs after the net payment repay the member's loans, which the amount
// paid leaves out.

#include "printing/VoucherPrinters.h"

#include "ledger/AccountLookups.h"
#include "ledger/TranMast.h"
#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "printing/VoucherReport.h"

#include <array>

namespace kovira {

namespace {

// The Sid of each kind's closing-interest leg (0 for none) and of its
// balance leg, in the statement's order of kinds.
struct Legs {
    int interest;
    int balance;
};
constexpr Legs kLegs[6] = {{0, 1}, {2, 3}, {0, 4}, {5, 6}, {7, 8}, {9, 10}};

constexpr int kNetLeg = 11;

} // namespace

const StatementKind kStatementKinds[6] = {
    {"Share", "lblShare", "Share"},          {"CS", "lblCsAmt", "CS Amount"},
    {"Nidhi", "lblNidhiAmt", "Nidhi Amt."},  {"Saving", "lblSaving", "Saving"},
    {"SplSaving", "lblSplSaving", "Spl.Saving"}, {"DivSaving", "lblDivSaving", "Div.Saving"},
};

QString statementField(const StatementKind& kind, const char* suffix)
{
    return QString::fromLatin1(kind.prefix) + QString::fromLatin1(suffix);
}

void addStatementFields(VoucherRecord& r)
{
    r.addText(QStringLiteral("TranDate"));
    r.addText(QStringLiteral("Name"));
    r.addText(QStringLiteral("PaidBy"));
    for (const StatementKind& k : kStatementKinds)
        r.addText(statementField(k, "AcNo"));
    for (const char* suffix : {"Bal", "Int", "Tot"})
        for (const StatementKind& k : kStatementKinds)
            r.addNumber(statementField(k, suffix));
    r.addNumber(QStringLiteral("PblAmt"));
    r.addText(QStringLiteral("InWords"));
}

void finishStatement(Session& session, Voucher& v)
{
    v.captions.insert(QStringLiteral("Label1"), societyName(session));
    for (const StatementKind& k : kStatementKinds)
        if (v.record.isEmpty(statementField(k, "AcNo")))
            v.hidden.insert(QString::fromLatin1(k.label));
    if (session.isGujarati()) {
        useNamedFont(session, v, {QStringLiteral("Label1")}, QStringLiteral("Own"), 16);
        useNamedFont(session, v,
                     {QStringLiteral("txtMno"), QStringLiteral("txtName"), QStringLiteral("txtPaidBy"),
                      QStringLiteral("txtInWord")},
                     QStringLiteral("Own"), 12);
    }
}

std::optional<Voucher> buildMemberClosingVoucher(Session& session, const QString& mno)
{
    Database& db = session.db();
    // Only a member that has left the society has a settlement voucher.
    bool closed = false;
    for (const QSqlRecord& m : db.records(QStringLiteral("SELECT Cl_Dt FROM MMMember WHERE Mno = ?"), {mno}))
        closed = closed || colDate(m, QStringLiteral("Cl_Dt")).isValid();
    if (!closed)
        return std::nullopt;

    QList<QSqlRecord> rows = latestClosing(db.records(
        QStringLiteral("SELECT Rno, Rec_No, Sid, Mno, AcNo, TranDate, TranType, Dr_Amt, Cr_Amt, Dr_Ac, Cr_Ac, Chq_No "
                       "FROM TranMast "
                       "WHERE Mno = ? AND RptMod = 'MCLO' ORDER BY Sid, Rno"),
        {mno}));
    if (rows.isEmpty())
        return std::nullopt;

    Voucher v;
    VoucherRecord& r = v.record;
    addStatementFields(r);
    // Every amount starts at 0, so a kind without rows prints 0.00.
    for (const VoucherField& f : QList<VoucherField>(r.fields()))
        if (f.type == VoucherFieldType::Number)
            r.setNumber(f.name, 0);

    // The loans the settlement cleared, with their interest: each loan's
    // closing row, a credit, or a debit for a loan repaid past what it owed
    // (paid back with the net). Its interest row only books the interest
    // onto the loan, or (received ahead) back off it.
    double loansRepaid = 0;
    for (const QSqlRecord& row : rows) {
        const int sid = static_cast<int>(colNumber(row, QStringLiteral("Sid")));
        if (sid > kNetLeg && colText(row, QStringLiteral("TranType")).trimmed() != TranCode::Interest)
            loansRepaid += colNumber(row, QStringLiteral("Cr_Amt")) - colNumber(row, QStringLiteral("Dr_Amt"));
        for (int i = 0; i < 6; ++i) {
            const StatementKind& k = kStatementKinds[i];
            if (sid == kLegs[i].balance) {
                r.setText(statementField(k, "AcNo"), colText(row, QStringLiteral("AcNo")));
                r.setNumber(statementField(k, "Bal"), colNumber(row, QStringLiteral("Dr_Amt")));
                if (kLegs[i].interest == 0)
                    r.setNumber(statementField(k, "Int"), 0);
            } else if (sid == kLegs[i].interest) {
                r.setText(statementField(k, "AcNo"), colText(row, QStringLiteral("AcNo")));
                r.setNumber(statementField(k, "Int"), colNumber(row, QStringLiteral("Cr_Amt")));
            }
        }
        if (sid == kNetLeg) {
            r.setNumber(QStringLiteral("PblAmt"), colNumber(row, QStringLiteral("Cr_Amt")));
            r.setText(QStringLiteral("PaidBy"), colText(row, QStringLiteral("Cr_Ac")) + QStringLiteral("  (") +
                                                    numberText(leadingNumber(colText(row, QStringLiteral("Chq_No")))) +
                                                    QStringLiteral(")"));
        }
    }

    // The balance legs pay out the interest with the balance: the balance
    // before interest is what remains once the interest is taken off.
    double sumOfTotals = 0;
    for (int i = 0; i < 6; ++i) {
        const QString bal = statementField(kStatementKinds[i], "Bal");
        const QString interest = statementField(kStatementKinds[i], "Int");
        const QString total = statementField(kStatementKinds[i], "Tot");
        if (kLegs[i].interest != 0)
            r.setNumber(bal, r.number(bal) - r.number(interest));
        r.setNumber(total, r.number(bal) + r.number(interest));
        sumOfTotals += r.number(total);
    }

    const QSqlRecord& first = rows.first();
    r.setDate(QStringLiteral("TranDate"), colDate(first, QStringLiteral("TranDate")));
    r.setText(QStringLiteral("Name"), GetAccountName(session, colText(first, QStringLiteral("Mno")), QStringLiteral("MEMB")));
    if (r.isEmpty(QStringLiteral("PaidBy")))
        r.setText(QStringLiteral("PaidBy"), colText(first, QStringLiteral("Dr_Ac")));
    if (r.number(QStringLiteral("PblAmt")) == 0)
        r.setNumber(QStringLiteral("PblAmt"), roundPaise(sumOfTotals - loansRepaid));
    r.setText(QStringLiteral("InWords"), AmountInWords(r.number(QStringLiteral("PblAmt")), QString(), session.Language));

    finishStatement(session, v);
    return v;
}

ReportDesign rptShareVoucher()
{
    ReportDesign d(QStringLiteral("rptShareVoucher"));
    ReportSection& s = d.detail;
    s.height = 8280;
    const auto right = ReportAlign::Right;
    const auto centre = ReportAlign::Center;
    addLabel(s, "Label1", 216, 288, 6972, 501, QString(), arial(12));
    addLabel(s, "Label2", 216, 792, 4392, 285, "Share Re-Purchase/ Member Closing Statement");
    addLabel(s, "Label4", 4968, 864, 855, 285, "Date :");
    addText(s, "Text1", 5904, 864, 1296, 285, "TranDate");
    addLabel(s, "Label3", 792, 1296, 1725, 285, "Particulars");
    addLabel(s, "Label5", 6264, 1296, 1005, 285, "Amount", arial(9.75), right);
    addText(s, "txtMno", 216, 1800, 1022, 285, "ShareAcNo", arial(9.75, true));
    addText(s, "txtName", 1368, 1800, 3606, 285, "Name", arial(9.75, true));
    addLabel(s, "Label6", 216, 2160, 1008, 285, "Paid By...");
    addText(s, "txtPaidBy", 1368, 2160, 5622, 285, "PaidBy", arial(9.75, true));
    addLabel(s, "Label7", 2664, 2736, 950, 285, "A/c No.", arial(9.75, false, true), centre);
    addLabel(s, "Label8", 3744, 2736, 1080, 285, "Balance", arial(9.75, false, true), centre);
    addLabel(s, "Label24", 4968, 2736, 1080, 285, "Interest", arial(9.75, false, true), centre);
    addLabel(s, "Label20", 6192, 2736, 1080, 285, "Total", arial(9.75, true), centre);
    int top = 3168;
    for (const StatementKind& k : kStatementKinds) {
        const QString p = QStringLiteral("txt") + QString::fromLatin1(k.prefix);
        addLabel(s, QString::fromLatin1(k.label), 1296, top, 1224, 285, QString::fromLatin1(k.caption));
        addText(s, p + "AcNo", 2664, top, 950, 285, statementField(k, "AcNo"), arial(11.25));
        addAmount(s, p + "Bal", 3744, top, 1080, 285, statementField(k, "Bal"));
        addAmount(s, p + "Int", 4968, top, 1080, 285, statementField(k, "Int"));
        addAmount(s, p + "Tot", 6192, top, 1080, 285, statementField(k, "Tot"));
        top += 360;
    }
    addLabel(s, "Label15", 3168, 5400, 2241, 285, "Total Pbl. Amt.", courierBold(9.75), right);
    addAmount(s, "Text8", 6192, 5400, 1080, 285, "PblAmt");
    addLabel(s, "Label16", 216, 5760, 1290, 285, "In words :");
    addText(s, "txtInWord", 1656, 5832, 5616, 585, "InWords");
    addLabel(s, "Label17", 360, 7632, 2520, 285, "Receiver's Signature");
    addLabel(s, "Label18", 3744, 7632, 1365, 285, "Manager");
    addLabel(s, "Label19", 6552, 7632, 795, 285, "Cleark");

    int line = 0;
    const auto rule = [&](int left, int top, int width, int height) {
        addLine(s, QStringLiteral("Line%1").arg(++line), left, top, width, height);
    };
    for (const int y : {1224, 1656, 5760})
        rule(216, y, 7200, 0);
    // The grid of the account table.
    for (const int y : {2592, 3096, 3456, 3816, 4176, 4536, 4896, 5328})
        rule(2592, y, 4824, 0);
    rule(2592, 2592, 0, 3177);
    rule(6120, 2592, 0, 3177);
    rule(3672, 2592, 0, 2745);
    rule(4896, 2592, 0, 2745);
    rule(1656, 6480, 5760, 0);
    addBox(s, "Shape1", 360, 6192, 1224, 1368);
    return d;
}

bool PrintMemberClosingVoucher(Session& session, const QString& mno)
{
    return printVoucher(session, buildMemberClosingVoucher(session, mno), rptShareVoucher);
}

} // namespace kovira
