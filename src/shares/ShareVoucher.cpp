#include "shares/ShareVoucher.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "printing/VoucherReport.h"

namespace kovira {

std::optional<Voucher> buildShareRepurchaseVoucher(Session& session, const QDate& tranDate, const QString& mno,
                                                   double amount, const QString& paidBy)
{
    amount = roundPaise(amount);
    if (amount <= 0)
        return std::nullopt;

    Voucher v;
    VoucherRecord& r = v.record;
    addStatementFields(r);

    // Only the share line: the other kinds stay empty and count as 0.
    r.setText(QStringLiteral("ShareAcNo"), mno);
    r.setNumber(QStringLiteral("ShareBal"), amount);
    r.setNumber(QStringLiteral("ShareInt"), 0);
    r.setNumber(QStringLiteral("ShareTot"), r.number(QStringLiteral("ShareBal")) + r.number(QStringLiteral("ShareInt")));
    r.setDate(QStringLiteral("TranDate"), tranDate);
    r.setText(QStringLiteral("Name"), GetAccountName(session, mno, QStringLiteral("MEMB")));
    r.setText(QStringLiteral("PaidBy"), paidBy);
    double payable = 0;
    for (const StatementKind& k : kStatementKinds)
        payable += r.number(statementField(k, "Tot"));
    r.setNumber(QStringLiteral("PblAmt"), roundPaise(payable));
    r.setText(QStringLiteral("InWords"), AmountInWords(r.number(QStringLiteral("PblAmt")), QString(), session.Language));

    finishStatement(session, v);
    return v;
}

bool PrintShareRepurchaseVoucher(Session& session, const QDate& tranDate, const QString& mno, double amount,
                                 const QString& paidBy)
{
    return printVoucher(session, buildShareRepurchaseVoucher(session, tranDate, mno, amount, paidBy),
                        rptShareVoucher);
}

} // namespace kovira
