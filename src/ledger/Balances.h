#pragma once
// Balances and related figures as at a date, always sums over transaction
// rows. An account's balance is credit minus debit (Cr_Amt - Dr_Amt) of its
// rows dated on or before the date, opening rows ("**") included, with no
// change of sign for any kind: a loan that is owed comes out negative. A daily
// deposit's balance is summed over its PipgTran rows. Database failures throw
// DbError.

#include <QDate>
#include <QString>

namespace kovira {

class Session;

// The kinds of GetMemberBalances.
enum MemberBalanceKind {
    ShareCapital = 0,    // MEMB, the member number itself
    LoanBalance = 1,     // LOAN
    CompulsorySaving = 2,// CSAV
    Saving = 3,          // SAVE
    DailyDeposit = 4,    // PipgTran rows
    MonthlyDeposit = 5,  // PIMA
    FixedDeposit = 6,    // FIXD
    NidhiFund = 7,       // NIDH, the member number itself
    SpecialSaving = 8,   // OMSV
    DividendSaving = 9,  // DSAV
};

// A member's balance of one kind at the end of AsOn. For the kinds other than
// 0 and 7, an empty AcNo is filled with the member's account of the kind (an
// open one before a closed one; for loans, of the product LoanType) and handed
// back; a filled AcNo is used as given. 0 when the kind is outside 0-9, no
// account is found, or no row counts.
double GetMemberBalances(Session& session, const QString& MemNo, int Kind, const QDate& AsOn, QString& AcNo,
                         const QString& LoanType = QString());

// The balance of a ledger head at the start of AsOn (the end of the day before).
double GetHeadBalance(Session& session, const QString& HeadName, const QDate& AsOn);

// The sum credited to a loan up to the end of AsOn, returned cheques left out.
double GetLoanCredits(Session& session, const QString& Lno, const QDate& AsOn);

// The arrears of a compulsory saving account at AsOn: with Mode 1 the number
// of full monthly instalments behind, otherwise the amount. 0 when the account
// is missing, has no opening date, or is not behind.
double GetCsavArrears(Session& session, const QString& CsNo, const QDate& AsOn, int Mode);

// The day of D's month on which the loan's instalment was paid: the day of the
// first row of that month (returned cheques left out) when it credits at
// least InstAmt; 0 otherwise.
int GetRepaymentDay(Session& session, const QString& Lno, const QDate& D, double InstAmt);

// A loan's rate when its product's penalty is on ([LOANn] DuePenTag "Y"):
// DuePenPlusPer points more unless the month's instalment was paid by the
// 10th (a repayment day of 0, or of 11 and later, is late).
double RateWithDuePenalty(double rate, int repaymentDay, double plusPer);

} // namespace kovira
