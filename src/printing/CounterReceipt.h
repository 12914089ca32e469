#pragma once
// The counter receipt: one page holding the same receipt twice side by side,
// the office copy on the left and the member copy on the right, each with
// the society's registration line, name and address, the receipt number and
// date, the account and holder, a table of ten lines, the total, the amount
// in words and a footer. Its layout settings are section Receipt of
// Cust_Rept_INI.INI (TotalField, ReportFont, Footer, DirectPrint); its
// captions come from the screen language's section of Lenguage.ini.
//
// The saving transaction screen prints what it shows when Print is pressed,
// saved or not:
//
//     SavingReceiptEntry e{txtRec_No, dtpTranDate, txtAcNo, lblMName, txtNarration, txtCr_Amt, txtDr_Amt};
//     PrintReceipt(session, e);

#include "printing/VoucherFrame.h"
#include "printing/runtime/ReportDesign.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kovira {

class Session;
class clsINI;

// What the saving transaction screen shows, as its fields hold it (amounts
// as typed: "1,000" stays "1,000" on the receipt and counts as 1).
struct SavingReceiptEntry {
    QString recNo;
    QDate tranDate;
    QString acNo;
    QString name;
    QString narration;
    QString crAmt;
    QString drAmt;
    // Another screen's receipt on the same design: the description of its
    // line (null: a saving deposit or withdrawal) and the bank details.
    QString description;
    QString bankDet;
};

// The receipt record with its fields declared, every one empty: RecNo,
// RecDate, Mno, Name, OId1, OId2, OName1, OName2, then AcNo n, Amt n, Desc n
// for n = 1 to `lines`, then TotalAmt, AmtInWord, Share, Csav, SaveBal,
// FDBal, Nidhi, PimaBal, Loan1, Loan2, Loan3, Narration, LoanDetail, BankDet.
// The short receipt of the special and dividend saving screens has no
// PimaBal, Narration or LoanDetail.
enum class ReceiptForm { Full, Short };

// The most lines TotalField may give a receipt: the layout prints ten, and a
// few more are kept empty for layouts of the past; a greater number is a
// setting gone wrong and is refused with a message naming the key.
constexpr int kMostReceiptLines = 100;
VoucherRecord receiptRecord(int lines, ReceiptForm form = ReceiptForm::Full);

// A number of receipt lines kept in a settings file (TotalField of the
// receipt layout, and of the receipt voucher's lines in Lenguage.ini): a
// whole number from 0 to kMostReceiptLines, a sign and blanks at either end
// allowed; an empty text is 0. Anything else ("12.5", "1e1", "12abc",
// "0x10", a number past the most) gives nothing. Every reader of such a
// count reads it here.
std::optional<int> parseReceiptLineCount(const QString& text);
// The count that `key` of `section` of the file holds, read so; a text that
// is none is refused with KoviraError naming the file, section and key.
int ReceiptLineCountSetting(const clsINI& file, const QString& section,
                            const QString& key = QStringLiteral("TotalField"));

// The receipt's design: the detail band Section1, 7560 twips high and 10584
// wide, with both copies and the cutting line between them.
ReportDesign rptReceipt();

// The receipt of a saving deposit or withdrawal: the record, the captions and
// fonts of both copies, and whether it prints at once. Throws KoviraError
// when TotalField is missing, not a whole number or below 10 (the layout
// binds ten lines).
Voucher buildSavingReceipt(Session& session, const SavingReceiptEntry& entry);

// Builds the receipt and prints it at once on the default printer when
// DirectPrint is "Y"; otherwise shows it in the preview, first writing
// DirectPrint=N when the key is missing or empty. Writes nothing to the
// database.
void PrintReceipt(Session& session, const SavingReceiptEntry& entry);
// The same for a receipt already built (a screen's own description or
// captions put on the saving receipt's record).
void PrintReceipt(Session& session, const Voucher& receipt);

} // namespace kovira
