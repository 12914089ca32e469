#pragma once
// The closing of one deposit account on a date: a daily deposit ("PIPG"), a
// monthly deposit ("PIMA"), an ordinary, special or dividend saving account
// ("SAVE", "OMSV", "DSAV"). Here are the figures the closing screen shows
// (the account's deposit, the loan secured on it with its interest, the
// product and closing interest by the four methods the settings choose, the
// commission) and the postings of each kind.
//
// Every setting comes from the Policy.ini section named by the kind, a few
// always from [PIPG]; values are compared exactly, letter case included.
//
// A posting is one transaction: it re-reads the account and the loan and
// refuses an account closed meanwhile, writes every leg (TranMast, and the
// collection ledger PipgTran of a daily deposit) under one voucher number of
// the kind's closing series, the cashier's payment line of a cash payout, the
// days the interest settles as the closing's period of the account and of the
// loan (ledger/InterestPeriods.h), and the closing dates of both. What it
// refuses it says
// to the clerk first (Refused), with nothing written; a deposit pledged to an
// open loan other than the one the closing repays closes only on the clerk's
// Yes to the pledge warning. The voucher is printed by the caller after the
// commit.

#include "ledger/DepositClosingInterest.h"
#include "ledger/Validations.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;
class Session;

// What each kind of account closes with.
struct ClosingKindDef {
    QString kind;            // "PIPG": M_Type of its legs and its Policy.ini section
    QString table;           // its master
    QString key;             // the master's account number
    QString openingColumn;   // the opening balance kept in the master
    QString headKey;         // the deposit head's key in its section
    QString rptMod;          // the closing's writer code
    QString caption;         // the closing screen's caption
    QString scrollNarration; // the cashier's payment line
};
// The kind's entry; nullptr for a code that is none of the five.
const ClosingKindDef* closingKind(const QString& kind);

// The account as the closing screen loads it: the master's opening product,
// the opening deposit (the account's opening rows "**" when it has any,
// else the master's opening column), the sums of the other rows' credits and
// debits (nothing when there are none), their total, the rate and the first
// day its interest record has not covered.
struct ClosingAccount {
    bool found = false;
    QString name;
    double openingProduct = 0;
    double openingDeposit = 0;
    std::optional<double> credits;
    std::optional<double> debits;
    double totalDeposit = 0;
    // A daily deposit's interest the transfer posted to its ledger rows
    // (TranMast) and not to its collection sheet: counted with its credits.
    double postedInterest = 0;
    double roi = 0;
    QDate interestFrom;  // the day after its LastIntDate, else its opening; invalid: none
    QDate opened;
    bool closed = false;
};
// With `hold`, inside the closing's transaction, the master's row is held as
// it is read (RowLocks.h).
ClosingAccount LoadClosingAccount(Session& session, const QString& kind, const QString& acNo, bool hold = false);

// The commission on the total deposit at a rate in percent, rounded whole;
// with onWithdrawals the withdrawals bear it too, rounded apart.
double ClosingCommission(double rate, double totalDeposit, double withdrawals, bool onWithdrawals);

// The open loan secured on the deposit (LoanMast.FrmType = kind, FrmAcNo =
// account, Cl_Dt empty): its balance on the closing date and its interest to
// the day before, both as amounts owed, by the loans' one rule
// (LoanInterestToDate).
// Nothing when the deposit secures no open loan. A deposit securing more than
// one open loan is refused, the loans named.
struct ClosingLoan {
    QString lno;
    QString section;   // "LOAN<Code>"
    double balance = 0;
    double interest = 0;
};
std::optional<ClosingLoan> LoadDepositLoan(Session& session, const QString& kind, const QString& acNo,
                                           const QDate& closingDate);

// What the closing screen holds when Update is pressed.
struct DepositClosingEntry {
    QString kind;
    QString acNo;
    QString agentNo;
    QDate closingDate;
    // The closing date and rate the figures were worked out for: both must
    // be those on the screen.
    QDate figuresDate;
    double figuresRoi = 0;
    // The days the interest was worked out for (the figures' startDate and
    // endDate): the closing's period of the account. The first must still be
    // the account's first day not covered; invalid: not checked, and the
    // period runs from that day to the closing date.
    QDate interestFrom;
    QDate interestTo;
    double roi = 0;
    qint64 voucherNo = 0;          // 0: take the next of the series
    qint64 proposedVoucherNo = 0;
    QString chqNo;
    QString narration;
    QString depositHead, cashHead, interestHead, commissionHead, stationeryHead;
    QString transferTo = QStringLiteral("Cash/Bank");   // the text of Bal.Transfer to
    QString transferAcNo;
    qint64 scrollNo = 0;           // 0: no line in the cashier's scroll
    qint64 proposedScrollNo = 0;
    // The grid's figures.
    double totalDeposit = 0;       // row 8
    double interest = 0;           // row 9: the days' interest
    // With row 9: the interest runs stored to the days' end and not posted
    // (ledger/InterestOwed.h), paid and settled by the closing.
    double storedInterest = 0;
    double commission = 0;         // row 10
    double stationery = 0;         // row 11
    QString loanNo;                // the loan shown
    double loan = 0;               // row 13
    double loanInterest = 0;       // row 14
    // The loan as the figures counted it (LoadDepositLoan, its interest
    // before the clerk's change): the posting reads it again with the loan
    // held and refuses when another desk's receipt changed it. None: not
    // compared.
    std::optional<ClosingLoan> loanCounted;
    // The clerk's Yes to the pledge warning, when the master asked before the
    // screen opened.
    PledgeConsent pledgeConsent;
};
// The interest runs stored for the account and not posted that a closing
// on `closingDate` pays, whose days end by `interestTo` (invalid: the
// closing date), or by the closing date itself, taken with their own days
// (ClosingRunsOwed): what the screen adds to row 9.
double ClosingStoredInterest(Session& session, const QString& kind, const QString& acNo, const QDate& closingDate,
                             const QDate& interestTo);
// The amount payable: row 15, rounded to paise.
double ClosingPayable(const DepositClosingEntry& e);

struct DepositClosingPosted {
    qint64 voucherNo = 0;
    double payable = 0;
};
// The postings by kind; each refuses an entry of another kind.
DepositClosingPosted PostDailyClosing(Session& session, const DepositClosingEntry& e);
DepositClosingPosted PostMonthlyClosing(Session& session, const DepositClosingEntry& e);
DepositClosingPosted PostSavingClosing(Session& session, const DepositClosingEntry& e);
DepositClosingPosted PostOtherSavingClosing(Session& session, const DepositClosingEntry& e);
DepositClosingPosted PostDividendSavingClosing(Session& session, const DepositClosingEntry& e);
// The one the kind names.
DepositClosingPosted PostDepositClosing(Session& session, const DepositClosingEntry& e);

// The texts of Bal.Transfer to, in order.
const QStringList& ClosingTransferTexts();

// The special and dividend saving closing voucher, from the figures of the
// closing just posted, on the saving closing voucher's design. Returns whether
// it was shown.
bool PrintSavingKindClosingVoucher(Session& session, const DepositClosingEntry& e);

} // namespace kovira
