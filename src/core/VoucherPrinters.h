#pragma once
// The closing and payment vouchers: each reads the rows a closing or payment
// posted, gathers them into its one-row voucher record and shows that record
// through its report design. None of them writes to the database.
//
// build...: the voucher (record, captions, fonts, margins) from the stored
// rows, or nothing when there is nothing to print.

#include "core/VoucherFrame.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kovira {

class Session;

// Closing receipt of a closed loan; nothing when the loan, its holder or its
// closing row ("CL") is not found. Throws KoviraError when the loan carries
// more than one closing-interest or closing row.
std::optional<Voucher> buildLoanClosingReceipt(Session& session, const QString& lno);

// Closing voucher of an ordinary saving account, from its latest closing;
// nothing when the account has no closing rows.
std::optional<Voucher> buildSavingClosingVoucher(Session& session, const QString& sno);

// Settlement voucher of a resigned member, from the member's latest closing;
// nothing when the member is not closed or has no closing rows.
std::optional<Voucher> buildMemberClosingVoucher(Session& session, const QString& mno);

// Closing voucher of a daily ("PIPG") or monthly (any other kind) deposit,
// from its latest closing; nothing when the account has no closing rows.
std::optional<Voucher> buildDepositClosingVoucher(Session& session, const QString& acNo, const QString& kind);

// Dividend payment voucher; nothing when no dividend of the voucher was paid
// within the session's financial year.
std::optional<Voucher> buildDividendVoucher(Session& session, double vouNo);

// Closing voucher of a fixed deposit closed on a date; nothing when no
// deposit of that receipt number was closed that day.
std::optional<Voucher> buildFdClosingVoucher(Session& session, const QString& fdrNo, const QDate& closingDate);

// Disbursement voucher of a new loan; nothing when the loan, its new-loan
// row or its receipt serial is not found. The record holds as many
// deduction lines as the receipt has (at least 20 fields: Desc1..Desc20...).
std::optional<Voucher> buildNewLoanVoucher(Session& session, const QString& lno);
// The number of deduction lines the voucher holds.
int newLoanDeductionLines(const Voucher& voucher);

} // namespace kovira
