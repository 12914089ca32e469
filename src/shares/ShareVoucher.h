#pragma once
// The share re-purchase voucher: the member-closing statement's design
// (rptShareVoucher) with only its share line filled, from the refund as the
// screen shows it.

#include "printing/VoucherFrame.h"

#include <QDate>
#include <optional>

namespace kovira {

class Session;

// The voucher of a refund of `amount` to a member, paid from `paidBy`;
// nothing for an amount not above 0 (a deposit prints no voucher).
std::optional<Voucher> buildShareRepurchaseVoucher(Session& session, const QDate& tranDate, const QString& mno,
                                                   double amount, const QString& paidBy);

// Builds the voucher and shows it in the preview; false when there is none.
bool PrintShareRepurchaseVoucher(Session& session, const QDate& tranDate, const QString& mno, double amount,
                                 const QString& paidBy);

} // namespace kovira
