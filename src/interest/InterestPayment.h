#pragma once
// The compulsory-saving interest payment voucher: the interest that the runs
// recorded for one compulsory saving account (All_Inte rows of kind "CSAV"),
// paid out in cash or by cheque for up to five interest years (Int_Year) on
// one numbered voucher. A voucher is the All_Inte rows that carry its number
// in Int_VouNo, together with one TranMast row per paid year and interest
// head (M_Type and RptMod "INTE", Rec_No the voucher number) that debits the
// year's interest head and credits the paying cash or bank head.
//
// A voucher is posted once; a stored one is never posted again. Its removal
// is one transaction: its "INTE" rows go and its years are unpaid again.

#include "interest/YearVoucher.h"

namespace kovira {

// The "CSAV" rows of All_Inte as the voucher pays them: a year's amount is
// the sum of its unpaid rows.
const YearVoucherBook& interestVouchers();

// What the account is paid for an interest year (the sum of its unpaid rows
// of that year; 0 when there is none), and the year's interest head (that of
// its first row of the year, unpaid rows first): the book's yearAmount and
// yearHead.
double GetYearInterestAmount(Database& db, const QString& acNo, const QString& year);
QString GetYearInterestHead(Database& db, const QString& acNo, const QString& year);

// A voucher as the payment screen fills it.
struct InterestVoucher : YearVoucher {
    QString acNo;
};

// Posts a new voucher: each year an unpaid year of the account, named once;
// at least one year with an amount. A typed voucher number already in use is
// refused, unless it is the number that was proposed (proposedVouNo), which
// then gives way to the next one. Returns the voucher number; a refusal says
// why and throws Refused.
qint64 PostInterestVoucher(Session& session, const InterestVoucher& voucher, qint64 proposedVouNo = 0);

// Reverses a stored voucher. Refused on a day that is not open.
void RemoveInterestVoucher(Session& session, qint64 vouNo);

} // namespace kovira
