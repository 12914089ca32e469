#include "shares/ShareVoucher.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "printing/VoucherReport.h"

namespace kovira {

namespace {

// The six kinds of the statement, in its order: field prefix and label.
const char* const kKinds[][2] = {{"Share", "lblShare"},         {"CS", "lblCSAmt"},
                                 {"Nidhi", "lblNidhiAmt"},      {"Saving", "lblSaving"},
                                 {"SplSaving", "lblSplSaving"}, {"DivSaving", "lblDivSaving"}};

QString field(const char* prefix, const char* suffix)
{
    return QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
}

} // namespace

std::optional<Voucher> buildShareRepurchaseVoucher(Session& session, const QDate& tranDate, const QString& mno,
                                                   double amount, const QString& paidBy)
{
    amount = roundPaise(amount);
    if (amount <= 0)
        return std::nullopt;

    Voucher v;
    VoucherRecord& r = v.record;
    r.addText(QStringLiteral("TranDate"));
    r.addText(QStringLiteral("Name"));
    r.addText(QStringLiteral("PaidBy"));
    for (const auto& k : kKinds)
        r.addText(field(k[0], "AcNo"));
    for (const char* suffix : {"Bal", "Int", "Tot"})
        for (const auto& k : kKinds)
            r.addNumber(field(k[0], suffix));
    r.addNumber(QStringLiteral("PblAmt"));
    r.addText(QStringLiteral("InWords"));

    // Only the share line: the other kinds stay empty and count as 0.
    r.setText(QStringLiteral("ShareAcNo"), mno);
    r.setNumber(QStringLiteral("ShareBal"), amount);
    r.setNumber(QStringLiteral("ShareInt"), 0);
    r.setNumber(QStringLiteral("ShareTot"), r.number(QStringLiteral("ShareBal")) + r.number(QStringLiteral("ShareInt")));
    r.setDate(QStringLiteral("TranDate"), tranDate);
    r.setText(QStringLiteral("Name"), GetAccountName(session, mno, QStringLiteral("MEMB")));
    r.setText(QStringLiteral("PaidBy"), paidBy);
    double payable = 0;
    for (const auto& k : kKinds)
        payable += r.number(field(k[0], "Tot"));
    r.setNumber(QStringLiteral("PblAmt"), roundPaise(payable));
    r.setText(QStringLiteral("InWords"), AmountInWords(r.number(QStringLiteral("PblAmt")), QString(), session.Language));

    v.captions.insert(QStringLiteral("Label1"), societyName(session));
    for (const auto& k : kKinds)
        if (r.isEmpty(field(k[0], "AcNo")))
            v.hidden.insert(QString::fromLatin1(k[1]));
    if (session.isGujarati()) {
        useNamedFont(session, v, {QStringLiteral("Label1")}, QStringLiteral("Own"), 16);
        useNamedFont(session, v,
                     {QStringLiteral("txtMno"), QStringLiteral("txtName"), QStringLiteral("txtPaidBy"),
                      QStringLiteral("txtInWord")},
                     QStringLiteral("Own"), 12);
    }
    return v;
}

bool PrintShareRepurchaseVoucher(Session& session, const QDate& tranDate, const QString& mno, double amount,
                                 const QString& paidBy)
{
    return printVoucher(session, buildShareRepurchaseVoucher(session, tranDate, mno, amount, paidBy),
                        rptShareVoucher);
}

} // namespace kovira
