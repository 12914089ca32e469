#pragma once
// The single voucher printout: one ledger voucher on the voucher form
// rptVoucher, the credit voucher or the debit voucher, with the society's
// name, the voucher number and date, the head, the particulars with the
// amount, the amount in words (always in Gujarati words) and the
// signatory's designation. The form's fixed captions are Gujarati texts of
// the Gujarati display font ("Own"), whatever the screen language. Nothing
// is read from the database: the values come from the caller.
//
// The cash book prints a stored cash voucher with it, the voucher print
// screen a voucher of a day-book summary line; the other voucher screens of
// the books may print theirs the same way.

#include "printing/runtime/ReportDesign.h"
#include "printing/VoucherFrame.h"

#include <QDate>
#include <QString>

namespace kovira {

class Session;

// The captions of the two kinds of voucher, and the narrations the voucher
// print screen starts with (Gujarati display font text).
QString CreditVoucherCaption();  // "JMa Va@CR"
QString DebitVoucherCaption();   // "@`aR Va@CR"
QString CreditVoucherNarration();
QString DebitVoucherNarration();
// The enclosure line the voucher print screen starts with.
QString VoucherEnclosureDefault();

struct SingleVoucher {
    QString number;       // VVno
    QDate date;           // VDate, printed "dd/MM/yyyy"
    QString amountText;   // VAmount, printed as it stands
    double amount = 0;    // the amount the words are written for
    QString enclosure;    // VBaje: the line at the head of the particulars
    QString head;         // VAcName: the account (ledger head)
    QString narration;    // VNarration
    bool debit = false;   // the debit voucher (money paid); else the credit voucher
};

// Who prints: the fonts and the designation differ.
enum class SingleVoucherStyle {
    // The cash book: the head, narration and society lines in the session's
    // first screen font; the designation from the report settings
    // ([VOUCHER] Degi, empty when missing).
    CashBook,
    // The voucher print screen: in English the head and society lines in
    // Arial; the design's designation.
    VoucherScreen,
};

ReportDesign rptVoucher();

// The voucher ready for its design.
Voucher BuildSingleVoucher(Session& session, const SingleVoucher& voucher, SingleVoucherStyle style);

// Builds the voucher and shows it in the modal preview.
void PrintSingleVoucher(Session& session, const SingleVoucher& voucher, SingleVoucherStyle style);

} // namespace kovira
