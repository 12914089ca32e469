#pragma once
// The balance of an account: the sum of Cr_Amt - Dr_Amt over the TranMast rows
// of its kind and number dated on or before a day. Opening rows ("**") count;
// interest twin rows ("SAVI" for "SAVE" ...) do not, since they carry the twin
// code, not the account's kind. A deposit's balance is positive; a loan's sum
// is negative while money is owed, and is shown with the sign turned.

#include "platform/db/Database.h"
#include "platform/db/SqlFragment.h"

#include <QDate>
#include <QString>

namespace kovira {

// The signed sum of one account at the end of asOf (every row when asOf is
// invalid), in rupees rounded to paise; 0 for an account without rows.
double accountBalance(Database& db, const QString& kind, const QString& acNo, const QDate& asOf);

// A daily deposit's balance: the sum of Cr_Amt - Dr_Amt over its PipgTran
// rows (its collections, withdrawals and closing) dated on or before asOf
// (every row when asOf is invalid). Its TranMast rows of the kind are only
// the withdrawals' and closings' legs; the collections are the agent's.
double dailyDepositBalance(Database& db, const QString& num, const QDate& asOf);

// The balance as screens and reports show it: a loan's outstanding positive.
double shownBalance(const QString& kind, double balance);

// A derived table of the balances of every account of a kind at the end of
// asOf, one row per account that has rows: columns AcNo and Balance (signed).
// With `fromAcNo` and `toAcNo` given, only the accounts whose number lies
// between the two (as text, both included).
// Example: "SELECT s.Sno, s.Name, COALESCE(b.Balance, 0) FROM SaveMast s
//           LEFT JOIN (" + f.sql + ") b ON b.AcNo = s.Sno" with f.params.
SqlFragment accountBalancesSql(const QString& kind, const QDate& asOf, const QString& fromAcNo = QString(),
                               const QString& toAcNo = QString());

} // namespace kovira
