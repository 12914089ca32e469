// Settlement voucher of a resigned member: each of the member's six
// money-holding accounts with its balance, closing interest and total, and
// the net amount paid. The member-resignation screen numbers the legs of
// its closing voucher in Sid, and the voucher reads them by that number.

#include "core/VoucherPrinters.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"

#include <array>

namespace kovira {

namespace {

struct Kind {
    const char* prefix;  // ShareAcNo, ShareBal, ShareInt, ShareTot...
    const char* label;   // the kind's row label on the design
    int interestLeg;     // Sid of its closing-interest leg, 0 for none
    int balanceLeg;      // Sid of its balance leg
};

constexpr std::array<Kind, 6> kKinds{{
    {"Share", "lblShare", 0, 1},
    {"CS", "lblCsAmt", 2, 3},
    {"Nidhi", "lblNidhiAmt", 0, 4},
    {"Saving", "lblSaving", 5, 6},
    {"SplSaving", "lblSplSaving", 7, 8},
    {"DivSaving", "lblDivSaving", 9, 10},
}};

constexpr int kNetLeg = 11;

QString field(const Kind& k, const char* suffix)
{
    return QString::fromLatin1(k.prefix) + QString::fromLatin1(suffix);
}

} // namespace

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
        QStringLiteral("SELECT Rno, Rec_No, Sid, Mno, AcNo, TranDate, Dr_Amt, Cr_Amt, Dr_Ac, Cr_Ac, Chq_No FROM TranMast "
                       "WHERE Mno = ? AND RptMod = 'MCLO' ORDER BY Sid, Rno"),
        {mno}));
    if (rows.isEmpty())
        return std::nullopt;

    Voucher v;
    VoucherRecord& r = v.record;
    r.addText(QStringLiteral("TranDate"));
    r.addText(QStringLiteral("Name"));
    r.addText(QStringLiteral("PaidBy"));
    for (const Kind& k : kKinds)
        r.addText(field(k, "AcNo"));
    for (const char* suffix : {"Bal", "Int", "Tot"})
        for (const Kind& k : kKinds)
            r.addNumber(field(k, suffix));
    r.addNumber(QStringLiteral("PblAmt"));
    r.addText(QStringLiteral("InWords"));
    // Every amount starts at 0, so a kind without rows prints 0.00.
    for (const VoucherField& f : QList<VoucherField>(r.fields()))
        if (f.type == VoucherFieldType::Number)
            r.setNumber(f.name, 0);

    for (const QSqlRecord& row : rows) {
        const int sid = static_cast<int>(colNumber(row, QStringLiteral("Sid")));
        for (const Kind& k : kKinds) {
            if (sid == k.balanceLeg) {
                r.setText(field(k, "AcNo"), colText(row, QStringLiteral("AcNo")));
                r.setNumber(field(k, "Bal"), colNumber(row, QStringLiteral("Dr_Amt")));
                if (k.interestLeg == 0)
                    r.setNumber(field(k, "Int"), 0);
            } else if (sid == k.interestLeg) {
                r.setText(field(k, "AcNo"), colText(row, QStringLiteral("AcNo")));
                r.setNumber(field(k, "Int"), colNumber(row, QStringLiteral("Cr_Amt")));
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
    for (const Kind& k : kKinds) {
        if (k.interestLeg != 0)
            r.setNumber(field(k, "Bal"), r.number(field(k, "Bal")) - r.number(field(k, "Int")));
        r.setNumber(field(k, "Tot"), r.number(field(k, "Bal")) + r.number(field(k, "Int")));
        sumOfTotals += r.number(field(k, "Tot"));
    }

    const QSqlRecord& first = rows.first();
    r.setDate(QStringLiteral("TranDate"), colDate(first, QStringLiteral("TranDate")));
    r.setText(QStringLiteral("Name"), holderName(session, colText(first, QStringLiteral("Mno")), QStringLiteral("MEMB")));
    if (r.isEmpty(QStringLiteral("PaidBy")))
        r.setText(QStringLiteral("PaidBy"), colText(first, QStringLiteral("Dr_Ac")));
    if (r.number(QStringLiteral("PblAmt")) == 0)
        r.setNumber(QStringLiteral("PblAmt"), sumOfTotals);
    r.setText(QStringLiteral("InWords"), AmountInWords(r.number(QStringLiteral("PblAmt")), QString(), session.Language));

    v.captions.insert(QStringLiteral("Label1"), session.CompName);
    for (const Kind& k : kKinds)
        if (r.isEmpty(field(k, "AcNo")))
            v.hidden.insert(QString::fromLatin1(k.label));
    if (session.isGujarati()) {
        useNamedFont(session, v, {QStringLiteral("Label1")}, QStringLiteral("Own"), 16);
        useNamedFont(session, v,
                     {QStringLiteral("txtMno"), QStringLiteral("txtName"), QStringLiteral("txtPaidBy"),
                      QStringLiteral("txtInWord")},
                     QStringLiteral("Own"), 12);
    }
    return v;
}

} // namespace kovira
