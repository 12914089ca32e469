#pragma once
// Receipts printed again over a range of receipt numbers: the legs of the
// member receipt vouchers ("RCPT" and "NEWL" rows of TranMast) read back,
// grouped into one receipt per receipt number and date, and put into the
// counter receipt's record (header, numbered lines, total, amount in words,
// the member's balances on the receipt date, bank details). On blank paper
// the records print as the two-copy counter receipt, one band per receipt;
// on the society's stationery through the pre-printed layout "Receipt".
//
//     QList<VoucherRecord> r = BuildReceiptRange(session, "120", "125", ReceiptPaper::Blank);
//     PrintReceiptRange(session, r, ReceiptPaper::Blank);

#include "printing/VoucherRecord.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

enum class ReceiptPaper { Blank, PrePrinted };

// Lo_Multi.Name of the loan product with that code; empty when there is none.
QString GetLoanProductName(Session& session, int code);

// The number of line slots of a receipt record: [Receipt] TotalField of
// Cust_Rept_INI.INI, never fewer than the ten lines the blank paper binds (a
// missing or empty key gives ten). Refuses with a message naming the key
// when it is not a whole number or beyond the most a receipt may have.
int ReceiptSlotCount(Session& session);

// One record per receipt whose number lies from `from` to `to` (both
// included, compared as numbers, of every year), in receipt-number and date
// order. Empty bounds or From above To give no receipts and no message.
// Bounds that are not whole numbers, and a receipt whose lines do not fit its
// slots (more lines than the blank paper prints, or on stationery a leg whose
// number has no slot), are refused with a message naming them; nothing is
// printed then. A voucher without a receipt line (a new loan paid out
// with nothing deducted) is no receipt: it is left out, and named ("12 of
// 05/06/2024") in *withoutLines when given. Reads only.
QList<VoucherRecord> BuildReceiptRange(Session& session, const QString& from, const QString& to, ReceiptPaper paper,
                                       QStringList* withoutLines = nullptr);

// The records as the rows of a report, one per receipt, every field text.
ReportRows receiptRows(const QList<VoucherRecord>& records);

// The two-copy receipt laid out for the records: the layout's font, the
// member-number switch ([Receipt] ShowMemNo, written "Y" when missing), the
// captions of the screen language and the society's lines, the Gujarati
// fonts. One detail band per receipt.
ReportDocument receiptRangeDocument(Session& session, const QList<VoucherRecord>& records);

// Prints the records: on blank paper at once when [Receipt] DirectPrint is
// "Y", else in the preview; on stationery through the pre-printed layout
// "Receipt". Nothing happens for no records.
void PrintReceiptRange(Session& session, const QList<VoucherRecord>& records, ReceiptPaper paper);

} // namespace kovira
