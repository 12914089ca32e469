#pragma once
// The dividend payment voucher: a member's unsettled dividend of up to five
// years paid on one numbered voucher. A voucher is the Dividand rows that
// carry its number in VouNo, one TranMast row per paid year (RptMod "DIVD",
// Rec_No the voucher number) and the member's "Payment" line of the
// cashier's scroll on the voucher's date.
//
// Voucher numbers run over the whole Dividand table and are taken at save;
// a save or a removal is one transaction; a re-save replaces the voucher's
// "DIVD" rows; a voucher whose scroll line is authorised is neither changed
// nor removed.

#include "books/ScrollRegister.h"
#include "interest/YearVoucher.h"

#include <optional>

namespace kovira {

// The Dividand rows as the voucher pays them: a year's amount is Div_Amt,
// settled or not, and a year the member has not has the head "0".
const YearVoucherBook& dividendVouchers();

// A voucher as the payment screen fills it.
struct DividendVoucher : YearVoucher {
    QString mno;
    qint64 scrollNo = 0;       // 0: the next payment number of the date
};

// The member's payment line of the scroll on the date: the first one stored.
std::optional<ScrollLine> dividendScrollLine(Database& db, const QString& mno, const QDate& date);

// Saves a new voucher (storedVouNo 0) or replaces a stored one. Each year
// must be an unsettled year of the member or one this voucher settled; the
// paying head and each year's dividend head must be heads of the books; the
// day must be open. A typed voucher number in use elsewhere is refused unless
// it was the one proposed (proposedVouNo), which then gives way to the next.
// Returns the voucher number; a refusal says why and throws Refused.
qint64 SaveDividendVoucher(Session& session, const DividendVoucher& voucher, qint64 storedVouNo,
                           qint64 proposedVouNo = 0, qint64 proposedScrollNo = 0);

// Reverses a stored voucher: its "DIVD" rows and scroll line go and its
// years return unsettled. Refused on a day that is not open and once the
// scroll line is authorised.
void RemoveDividendVoucher(Session& session, qint64 vouNo);

} // namespace kovira
