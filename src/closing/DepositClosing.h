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
bool isSavingKind(const QString& kind);

// A number rounded to a whole one with halves to the even neighbour (20.5
// gives 20, 21.5 gives 22), as the closing rounds deposit interest and
// commission.
double roundHalfEvenWhole(double value);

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
    double roi = 0;
    QDate interestFrom;  // the day after its LastIntDate, else its opening; invalid: none
    QDate opened;
    bool closed = false;
};
ClosingAccount LoadClosingAccount(Session& session, const QString& kind, const QString& acNo);

// The balance of the account at the end of a date: every collection row of
// a daily deposit, the ledger rows of the other kinds.
double ClosingBalanceOn(Database& db, const QString& kind, const QString& acNo, const QDate& date);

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

// The date of the account's first withdrawal, or `fallback`: a daily
// deposit's first row entered through the withdrawal entry (PipgTran M_Type
// and RptMod "PIPG"), another kind's first debit in the ledger.
QDate GetFirstWithdrawalDate(Database& db, const QString& kind, const QString& acNo, const QDate& fallback);

// What the interest methods work from. Each method reckons from the first
// day the account's interest record has not covered (ReadInterestCover's
// start), read when it runs; an account without one earns nothing by the
// days.
struct ClosingInterestInput {
    QString kind;
    QString acNo;
    QDate closingDate;
    QDate maturity;          // may be invalid (a saving kind)
    double roi = 0;
    double openingProduct = 0;     // grid row 1
    double totalProduct = 0;       // the screen's TotalProduct
    double totalProductDaily = 0;  // and TotalProductDaily
};
// The product and interest rows of the grid: rows 2 and 3 in both columns
// (column 1 the monthly product, column 2 the daily one) and row 9.
struct ClosingInterestResult {
    double recentProduct = 0, recentDaily = 0;
    double totalProduct = 0, totalDaily = 0;
    double interest = 0;        // row 9
    double dailyInterest = 0;   // row 9, column 2
    QDate startDate;            // the first day interest runs from; invalid: none
    QDate endDate;              // the last day interest runs to
};
// The product method of the standard method, Policy.ini [kind] Int_Type: "M"
// for a saving kind that has none; for a daily or monthly deposit that has
// none, says so naming the key and throws Refused.
QString ClosingInterestMethod(Session& session, const QString& kind);
// The standard method (ProductType "T" and any other value).
ClosingInterestResult CalcClosingInterest(Session& session, const ClosingInterestInput& in);
// ProductType "L": whole months by their month-end balance, part months by
// the daily product.
ClosingInterestResult CalcInterestByMixedProduct(Session& session, const ClosingInterestInput& in);
// ProductType "LL": month-end balances only.
ClosingInterestResult CalcInterestByMonthlyProduct(Session& session, const ClosingInterestInput& in);
// ProductType "W": the two 52-week figures shown side by side.
struct WeeklyInterest {
    double oldMethod = 0;   // by the running total of the credits
    double newMethod = 0;   // by the balance of each week
    double difference = 0;  // new less old
};
WeeklyInterest CalcInterestByWeeklyProduct(Session& session, const ClosingInterestInput& in);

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
    double interest = 0;           // row 9
    double commission = 0;         // row 10
    double stationery = 0;         // row 11
    QString loanNo;                // the loan shown
    double loan = 0;               // row 13
    double loanInterest = 0;       // row 14
    // The clerk's Yes to the pledge warning, when the master asked before the
    // screen opened.
    PledgeConsent pledgeConsent;
};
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
