#pragma once
// The closing and payment vouchers: each reads the rows a closing or payment
// posted, gathers them into its one-row voucher record and shows that record
// through its report design. None of them writes to the database.
//
// build...: the voucher (record, captions, fonts, margins) from the stored
// rows, or nothing when there is nothing to print.

#include "printing/VoucherFrame.h"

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
// `closingRoi`: the rate the closing worked its interest at, when the screen
// that closed it knows it; the voucher prints the rate applied (the
// receipt's own rate to maturity, and the closing rate before it or after it).
std::optional<Voucher> buildFdClosingVoucher(Session& session, const QString& fdrNo, const QDate& closingDate,
                                             std::optional<double> closingRoi = std::nullopt);

// Disbursement voucher of a new loan; nothing when the loan, its new-loan
// row or its receipt serial is not found. The record has room for twenty
// deduction lines (Desc1, AcNo1, Amount1 ... Amount20), and for every line
// of a receipt with more.
std::optional<Voucher> buildNewLoanVoucher(Session& session, const QString& lno);
// The number of deduction lines filled.
int newLoanDeductionCount(const Voucher& voucher);

// The printers the closing and payment screens call: each builds its
// voucher and shows it in the modal preview (the new-loan voucher prints at
// once when Cust_Rept_INI.INI [Receipt] DirectPrint is "Y"). They return
// whether a voucher was shown; a failure of the database or the report is
// thrown (KoviraError) to the caller's guard.
bool PrintLoanClosingReceipt(Session& session, const QString& lno);
// Says so through the dialogs when the account has no closing rows.
bool PrintSavingClosingVoucher(Session& session, const QString& sno);
bool PrintMemberClosingVoucher(Session& session, const QString& mno);
bool PrintDepositClosingVoucher(Session& session, const QString& acNo, const QString& kind);
bool PrintDividendVoucher(Session& session, double vouNo);
bool PrintFdClosingVoucher(Session& session, const QString& fdrNo, const QDate& closingDate,
                           std::optional<double> closingRoi = std::nullopt);
bool PrintNewLoanVoucher(Session& session, const QString& lno);

} // namespace kovira
