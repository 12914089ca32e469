#pragma once
// Clearing a compulsory saving account: the interest it has earned since its
// interest was last given, paid out with the withdrawal. The interest is its
// own TranMast row of the interest twin kind "CSVI" (TranType "I"), debited
// from the compulsory saving interest head (Policy.ini CSAV Inte_Posting) to
// the entry's debit head, so it pays out without passing through the
// account's balance; the entry row then debits the account with the rest of
// the amount paid, and the account's LastIntDate moves to the transaction
// date. The three writes are one transaction with the entry row.

#include "ledger/TranMast.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>

namespace kovira {

class Session;

struct CsavClearingInterest {
    bool found = false;  // the account is in CsavMast
    QDate from;          // the first day of interest; invalid when the account has no date to reckon from
    double interest = 0; // whole rupees (0 when `from` lies after the date)
};

// The interest of the account from the day after its LastIntDate (from its
// opening date when interest was never given) to `to`, both included, by the
// products and rate of Policy.ini CSAV (Int_Type, "M" when missing;
// ProductDay; ROI).
CsavClearingInterest CsavInterestToDate(Session& session, const QString& csNo, const QDate& to);

// The compulsory saving interest head, Policy.ini CSAV Inte_Posting; empty or
// not a head of the chart: message 19 naming the key, and Refused.
QString CsavInterestHead(Session& session);

// The interest row of a clearing from its entry row (Rec_No, AcNo, TranDate,
// Dr_Ac, Narration, Chq_No, BankName, BranchNm and AddUser as the entry's).
TranRow CsavInterestRow(Session& session, const QSqlRecord& entry, double interest);

// Inside the clearing's transaction: the interest row, then the account's
// LastIntDate moved on to the transaction date (never back). The caller
// writes the entry row.
void PostCsavClearingInterest(Session& session, const QSqlRecord& entry, double interest);

} // namespace kovira
