#pragma once
// The withdrawal voucher of a compulsory saving account: the society's name,
// the date, the account and its holder, the amount paid (twice, with two
// decimals), the narration and the amount in words, with the places for the
// receiver's, the manager's and the clerk's signatures. The compulsory saving
// transaction screen prints what it shows when its Voucher button is pressed,
// saved or not; nothing is read from or written to the database.

#include "printing/VoucherFrame.h"
#include "printing/runtime/ReportDesign.h"

#include <QDate>
#include <QString>

namespace kovira {

class Session;

// The entry as the screen shows it. The amount is the one already read from
// the debit amount field (an empty field: 0).
struct CompWithdrawalEntry {
    QString acNo;       // the compulsory saving account number (bound as Mno)
    QString name;       // the holder, as the screen shows it
    QDate tranDate;
    double drAmt = 0;
    QString narration;
};

// The design: everything in the detail band Section1, 6261 twips high and
// 7416 wide.
ReportDesign rptCompWithdrawal();

// The one-row record (Mno, Name, TranDate, Dr_Amt, InWords), the society's
// name as the first line and the narration below the voucher's title.
Voucher buildCompWithdrawalVoucher(Session& session, const CompWithdrawalEntry& entry);

// Builds the voucher and shows it in the preview, from which it is printed.
void PrintWithdrawalVoucher(Session& session, const CompWithdrawalEntry& entry);

} // namespace kovira
