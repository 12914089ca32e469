#pragma once
// The interest a deposit account's closing pays: the four methods the
// closing of a daily or monthly deposit (and of a saving kind) reckons by,
// the rate and charges it proposes on a date, and, from them, the figure a
// closing on a date pays by the method and terms it proposes, which every
// enquiry of a daily or monthly deposit's interest to date shows.
//
// Every setting comes from the Policy.ini section named by the kind, a few
// always from [PIPG]; values are compared exactly, letter case included.

#include "ledger/Interest.h"

#include <QDate>
#include <QString>

namespace kovira {

class Database;
class Session;

// An ordinary, special or dividend saving kind ("SAVE", "OMSV", "DSAV").
bool isSavingKind(const QString& kind);

// A number rounded to a whole one with halves to the even neighbour (20.5
// gives 20, 21.5 gives 22), as the closing rounds deposit interest and
// commission.
double roundHalfEvenWhole(double value);

// The balance of the account at the end of a date: every collection row of
// a daily deposit, the ledger rows of the other kinds.
double ClosingBalanceOn(Database& db, const QString& kind, const QString& acNo, const QDate& date);

// The date of the account's first withdrawal, or `fallback`: a daily
// deposit's first row entered through the withdrawal entry (PipgTran M_Type
// and RptMod "PIPG"), another kind's first debit in the ledger.
QDate GetFirstWithdrawalDate(Database& db, const QString& kind, const QString& acNo, const QDate& fallback);

// The maturity date of a daily or monthly deposit (the opening date plus
// the period in whole months) and the half-period date (plus half the
// period, a half month dropped). A day past the end of the target month
// becomes its last day. A deposit without a period (none, 0, or no number)
// has neither date: it never matures, and its interest runs to its closing.
struct MaturityDates {
    QDate maturity;
    QDate halfPeriod;
};
MaturityDates DepositMaturityDates(const QDate& opened, const QString& periodText);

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
// The standard method (ProductType "T" and any other value). An empty
// [PIPG] IntAftWith is written back as "Y" by this and the two below.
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

// The closing's method, [kind] ProductType: "L" mixed, "LL" monthly, "W"
// weekly, anything else (missing, "T") the standard method.
enum class ClosingMethod { Standard, Mixed, Monthly, Weekly };
ClosingMethod ClosingMethodOf(Session& session, const QString& kind);
// The figures of the method: `result` for the standard, mixed and monthly
// methods, `weekly` for the weekly one. With writeDefaults false nothing is
// written back to the settings (an enquiry).
struct ClosingFigures {
    ClosingMethod method = ClosingMethod::Standard;
    ClosingInterestResult result;
    WeeklyInterest weekly;
};
ClosingFigures ClosingInterestByMethod(Session& session, const ClosingInterestInput& in, ClosingMethod method,
                                       bool writeDefaults = true);

// The rate, commission and stationery charge (as the settings hold them)
// the closing proposes on `date`. Without a fixed policy ([kind] FixPolicy
// "Y") or without a maturity date: the kind's ROI, commission and
// StationeryCharges. Under a fixed policy: the kind's rate and no charges
// at or after maturity; before it no rate (nothing is earned), and the
// charges, after the half-period date those of commission6 and
// StationeryCharges6 when commission6 is set. Where the kind's rate is
// needed and its ROI is empty, `accountRate` (the account's own) stands.
struct ClosingTerms {
    QString roi;
    QString commission;
    QString stationery;
};
ClosingTerms DepositClosingTerms(Session& session, const QString& kind, const QDate& date, const QDate& maturity,
                                 const QDate& halfPeriod, const QString& accountRate);

// What a closing of a daily or monthly deposit ("PIPG", "PIMA") on `date`
// pays as its closing proposes it: the kind's method (ClosingMethodOf),
// the account's opening product, its maturity and half-period dates from
// its opening and period, the rate DepositClosingTerms proposes (the
// account's own where the kind has none), and, for the weekly method, whose
// two figures the clerk chooses between, the figure by the balance of each
// week. A closed account earns nothing; `problem` says why no figure is
// worked out (a deposit without its product method under the standard
// method, a rate or setting that is not a number). Nothing is written.
DepositInterest DepositClosingInterestToDate(Session& session, const QString& kind, const QString& acNo,
                                             const QDate& date);

} // namespace kovira
