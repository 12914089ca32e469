#pragma once
// The short counter receipt of the special and dividend saving screens: the
// counter receipt's design (rptReceipt) filled with one line, the amount
// deposited with the narration as its description and the account's balance
// in the account-number column (the amount withdrawn for a withdrawal), the
// amount in English words, the total
// empty. The captions of the office copy come from the screen language's
// section of Lenguage.ini, its font from FontName of that section; the
// member copy keeps the design's captions. It is always previewed.
//
//     ShortReceiptEntry e{txtRec_No, dtpTranDate, txtAcNo, lblMName, txtNarration, txtCr_Amt, "OMSV"};
//     PrintShortReceipt(session, e);

#include "printing/VoucherFrame.h"

#include <QDate>
#include <QString>

namespace kovira {

class Session;

// The saved entry the screen shows when Print is pressed.
struct ShortReceiptEntry {
    QString recNo;      // as typed
    QDate tranDate;
    QString acNo;
    QString name;       // as the name label shows it
    QString narration;
    QString crAmt;      // empty for a withdrawal
    QString drAmt;      // empty for a deposit
    QString kind;       // the account kind whose balance is printed: "OMSV", "DSAV"
};

// The receipt work record with every field empty: RecNo, RecDate, Mno, Name,
// OId1, OId2, OName1, OName2, then AcNo n, Amt n, Desc n for n = 1 to
// `lines`, then TotalAmt, AmtInWord, Share, Csav, SaveBal, FDBal, Nidhi,
// Loan1, Loan2, Loan3, BankDet.
VoucherRecord shortReceiptRecord(int lines);

// The receipt work record as the receipt layout asks for it: its lines are
// TotalField of section Receipt of Cust_Rept_INI.INI. Throws KoviraError when
// TotalField is missing or not a whole number of 0 or more.
VoucherRecord ReadReceiptLayout(const Session& session);

// The short receipt of an entry. Throws KoviraError when the layout's record
// does not hold the ten lines the design binds, and Refused (after saying
// why) when the credit amount is not an amount read whole.
Voucher buildShortReceipt(Session& session, const ShortReceiptEntry& entry);

// Builds the short receipt and shows it in the preview, modally. Writes
// nothing to the database.
void PrintShortReceipt(Session& session, const ShortReceiptEntry& entry);

} // namespace kovira
