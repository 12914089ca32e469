#pragma once
// The shared interest routines: the interest of an account between two dates
// from its balance products, the worth of a fixed deposit under its scheme,
// and a loan's interest up to a date. Interest runs, closings, enquiries and
// the transaction screens of every kind call them; they keep no state and
// catch no errors (a failure of the database or of a setting is thrown to the
// caller's guard).
//
// Products. The daily product of an account over a run of days is the sum of
// its balance at the end of each day (balance x days), and earns
// product x rate / 36500. The monthly product is the sum, over the months
// whose product date lies in the run, of the balance that the product date
// opens with: the balance of every row dated before it. The product date of a
// month is its day ProductDay (the month's last day when the month is
// shorter, the 1st when ProductDay is below 1). So with product day 10 a
// deposit made up to the 9th earns for its month and one made on the 10th or
// later earns from the next month, and a month in which the run does not
// reach the 10th bears no monthly product. The monthly product earns
// product x rate / 1200. Balances are credit minus debit of the account's
// TranMast rows (AccountBalance.h), so a loan's products are negative; a
// daily deposit's balance is credit minus debit of all its PipgTran rows,
// the opening rows ("**") included.
//
// A balance on the account's wrong side counts as 0, day by day (or product
// date by product date): a loan ("LOAN") is held in debit, every other kind
// in credit. So a deposit in debit earns nothing for its days in debit, an
// overpaid loan is charged nothing for its days in credit, and a balance
// that crosses 0 within a period counts its days on its own side only. A
// deposit's interest is never below 0, a loan's never above.

#include "platform/db/Database.h"
#include "ledger/InterestOwed.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

enum class ProductKind { Daily, Monthly };

// Where an account's rows are read: the ledger (TranMast rows of the kind,
// by AcNo) or a daily deposit's collection rows (every PipgTran row of the
// account, by Num; the kind argument is not used).
enum class ProductRows { Ledger, DailyCollection };

// One piece of a period, both ends included.
struct ProductSegment {
    QDate from;
    QDate to;
    ProductKind kind = ProductKind::Daily;
    bool operator==(const ProductSegment&) const = default;
};

// The pieces a mode cuts a period into: "D" one daily piece, "M" one monthly
// piece; "DMM", "DMD", "MMD" and "MDM" name, letter by letter, the product
// kind of the first part month, the whole months and the last part month.
// The mode is compared exactly, letter case included; any other mode gives
// no piece. A period whose from date lies after its to date gives no piece
// (it bears no interest). The middle part of "DMD" and "MDM" covers every
// calendar month between the part months, over a year end as well.
QList<ProductSegment> interestSegments(const QString& Mode, const QDate& FromDate, const QDate& ToDate);

// The product of one account over [FromDate, ToDate] (see above); 0 for a
// run whose from date lies after its to date and for an account without rows.
double CalcProduct(Database& db, const QString& AcNo, const QString& MType, const QDate& FromDate,
                   const QDate& ToDate, int ProductDay, ProductKind Kind, ProductRows Rows = ProductRows::Ledger);

// The interest of `amount` over `days` days at `rate` % a year, as a part of a
// period pays it: amount x days x rate / 36500, rounded to a whole number
// with halves going up.
double InterestOfDays(double amount, qint64 days, double rate);

// The interest of an account between two dates (both included): the daily
// products x ROI / 36500 plus the monthly products x ROI / 1200, rounded to a
// whole number with halves going up (RoundToStep, step 0). It carries the
// sign of the balance: negative for a loan that is owed.
double CalcProductInterest(Database& db, const QString& AcNo, const QString& MType, const QString& Mode,
                           int ProductDay, double ROI, const QDate& FromDate, const QDate& ToDate,
                           ProductRows Rows = ProductRows::Ledger);
// The same routine under the name most callers use.
double CalcInterest(Database& db, const QString& AcNo, const QString& MType, const QString& Mode, int ProductDay,
                    double ROI, const QDate& FromDate, const QDate& ToDate, ProductRows Rows = ProductRows::Ledger);

// A figure of every account of a kind (a product, an interest), in account
// order, as one pass over the kind's rows gives them.
class AccountFigures {
public:
    // The figure of an account; 0 for an account that has no rows up to the
    // period's end. Account numbers match without regard to case.
    double of(const QString& acNo) const;
    // Every account that has rows up to the period's end, with its figure, in
    // account order; the number as the rows spell it.
    const QList<std::pair<QString, double>>& accounts() const { return m_rows; }
    qsizetype size() const { return m_rows.size(); }
    void append(const QString& acNo, double figure);

private:
    QList<std::pair<QString, double>> m_rows;
    QHash<QString, qsizetype> m_index;
};

// CalcProduct of every account of a kind over [FromDate, ToDate], from one
// pass over the kind's rows in account and date order: for each account what
// CalcProduct gives it, the same rules (balance brought forward, daily or
// monthly by the product day). With `balances`, also each account's balance
// at the end of ToDate (accountBalance), from the same pass. With
// `Accounts`, only those accounts' rows are read (one loan type's loans out
// of every loan), and only they are listed. With `FirstRows`, also the
// date of each listed account's first row up to ToDate, by the account
// number case-folded (as KindFirstRowDates gives it), from the same pass.
// With `AccountsOf` (and no `Accounts`), only the rows of the accounts its
// sub-select names are read: one statement whatever the number of
// accounts, prepared once and planned without a list of them.
// With `Order` AnyOrder, the accounts come in no particular order and, on
// PostgreSQL, each spelt as the database folds it to lower case (what a
// run that only looks accounts up with of() needs; the database then
// groups the rows by a plain key rather than its case-blind one, and sorts
// nothing).
struct AccountsSelect {
    QString select;       // e.g. "SELECT Lno FROM LoanMast WHERE LoanType = ?"
    QVariantList params;  // bound to its marks
};
enum class KindOrder { ByAccount, AnyOrder };
AccountFigures CalcKindProduct(Database& db, const QString& MType, const QDate& FromDate, const QDate& ToDate,
                               int ProductDay, ProductKind Kind, AccountFigures* balances = nullptr,
                               ProductRows Rows = ProductRows::Ledger, const QStringList* Accounts = nullptr,
                               QHash<QString, QDate>* FirstRows = nullptr, const AccountsSelect* AccountsOf = nullptr,
                               KindOrder Order = KindOrder::ByAccount);

// The date of each account's first row of a kind (of every account, or of
// `Accounts` only), by the account number case-folded.
QHash<QString, QDate> KindFirstRowDates(Database& db, const QString& MType, ProductRows Rows = ProductRows::Ledger,
                                        const QStringList* Accounts = nullptr);

// CalcProductInterest of every account of a kind, from one pass as above:
// the period cut by the mode, the pieces' products at the rate, rounded.
// What an interest run over a kind's accounts uses instead of one call per
// account.
AccountFigures CalcKindInterest(Database& db, const QString& MType, const QString& Mode, int ProductDay, double ROI,
                                const QDate& FromDate, const QDate& ToDate, ProductRows Rows = ProductRows::Ledger);
// The same for some accounts of the kind only, each at its own rate (the
// accounts are the keys of `Rates`; a loan's rate is its own): what each
// would get from CalcProductInterest, from one pass over their rows.
AccountFigures CalcKindInterest(Database& db, const QString& MType, const QString& Mode, int ProductDay,
                                const QHash<QString, double>& Rates, const QDate& FromDate, const QDate& ToDate,
                                ProductRows Rows = ProductRows::Ledger);

// A kind's interest settings as the callers pass them on.
struct InterestPolicy {
    QString mode;
    int productDay = 0;
    double rate = 0;
};

// The product day of the monthly products of a kind or product, [section]
// ProductDay of Policy.ini: a missing or empty one is the rules' own day,
// the 10th (the day a month's balance is taken on). A value that is not a
// whole number throws KoviraError naming the section and key.
constexpr int kRuleProductDay = 10;
int PolicyProductDay(Session& session, const QString& section);

// Int_Type, ProductDay and ROI of a saving kind's section of Policy.ini
// ("SAVE", "CSAV", "OMSV", "DSAV"). A missing or empty Int_Type means "M";
// the product day as PolicyProductDay gives it; ROI reads as a number,
// empty or not a number giving 0.
InterestPolicy savingInterestPolicy(Session& session, const QString& kind);

// The interest a deposit account (a saving kind, a daily or monthly
// deposit) has earned on `asOn`, what a closing on that day pays and what
// the enquiries show. A saving kind: every day its interest record has not
// covered (InterestPeriods.h: from the day after its last interest date,
// else its opening) to `asOn`, by its kind's products (Int_Type, "M"
// without one; ProductDay) at its own rate, else its kind's ROI, as its
// runs and a member's closing take them. A daily or monthly deposit: what
// its own closing pays on that day by the method and terms it proposes
// (DepositClosingInterestToDate, DepositClosingInterest.h). A closed
// account earns nothing; `problem` says in words why no interest is worked
// out (a setting that is not a number, a deposit without its method, an
// account without a start). An unknown account gives nothing.
// With the days, the interest runs stored to `asOn` and not posted
// (InterestOwed.h): the money the account is owed on that day.
struct DepositInterest {
    QDate from;           // the first day counted; invalid: none
    double interest = 0;  // rupees and paise: the stored runs' rows and the days
    double stored = 0;    // of which the stored runs' rows
    QString problem;
};
DepositInterest DepositInterestToDate(Session& session, const QString& kind, const QString& acNo, const QDate& asOn);

// The fixed deposit schemes, in the order every list shows them ("Simple"
// first). Each scheme's deposits post to the head that Policy.ini FIXD names
// under the scheme's name.
const QStringList& FdSchemes();

// What a fixed deposit is worth at the end of a period under its scheme:
// the amount with its interest for "Simple" and the re-investment schemes
// ("Re-Invest - 1", "- 3", "- 6", "- 12", "Special FD Scheme" and any other
// name, which never compounds); the amount unchanged for the four pension
// schemes, whose payout of one period goes, as whole rupees, into
// *pensionPayout when it is given. Callers pass the day before maturity or
// closing as ToDate. Reads Policy.ini FIXD Int_Type (default "D") and
// ProductDay (default 10; a value that is not a whole number is thrown as
// KoviraError, whatever the scheme).
double FdInterestByScheme(Session& session, const QString& Scheme, double Amount, const QDate& FromDate,
                          const QDate& ToDate, double ROI, QString* pensionPayout = nullptr);

// The month a loan was sanctioned in, as a charge over [from, upto] meets
// it under its product's rule. Under monthly products ("M") the month of
// sanction is charged apart, once: by its factor (Dayup15 for a sanction on
// the 1st to the 15th, else Dayup30) times one month's interest of the
// balance on the sanction day, by the charge whose days reach the sanction
// day first (`charged`: `from` on or before it, `upto` on or after); or,
// under StartInt "D", by the days of the month it covers from the sanction
// day (daysFrom to daysTo). Either way the rest of the month bears nothing
// more, and the products start on the 1st of the next month (productsFrom;
// `from` itself when the charge starts after the sanction month, or the
// mode is another).
struct SanctionMonthPlan {
    QDate productsFrom;
    bool charged = false;
    QDate daysFrom;
    QDate daysTo;
};
SanctionMonthPlan sanctionMonthPlan(const QString& mode, const QDate& secDate, const QDate& from, const QDate& upto);
// The factor of the month of sanction, [section] Dayup15 or Dayup30; left
// empty, the month would be charged nothing without a word: refused by name
// (KoviraError; a 0 written is the society's choice).
double SanctionMonthFactor(Session& session, const QString& section, const QDate& secDate);
// What the month of sanction is charged by the plan (positive while owed).
double SanctionMonthCharge(Session& session, const QString& Lno, const QString& section, double rate,
                           const QDate& secDate, const SanctionMonthPlan& plan);

// The interest a loan owes for the days [from, upto] (both included), by
// its product's Policy.ini section "LOAN<Code>" (Int_Type default "D",
// ProductDay default 10, ROI where the loan has no Roi of its own, empty or
// 0, as the runs take it), the
// month of sanction as sanctionMonthPlan says: what a run, a receipt, a
// voucher and a closing charge for the same days. Positive for an owed
// loan. Throws KoviraError when the loan, its product or its SecDate is
// missing.
double LoanPeriodCharge(Session& session, const QString& Lno, const QDate& from, const QDate& upto);

// What a loan owes on AsOn, as its closing that day settles it
// (AccountOwedToDate, InterestOwed.h): its balance; the rows of its interest
// runs stored and not posted to the day before, or to AsOn itself with their
// own days (ClosingRunsOwed); what the days its record covers carried
// (LoanInterestCarried: a receipt that paid short, or ahead); and what it
// has run up from the first day its interest record has not covered
// (InterestPeriods.h: the day after its LastIntDate, else its first payout,
// else its sanction) to the day before AsOn, those days' interest times
// `closingFactor` and rounded to whole rupees when it is not 0. Throws
// KoviraError when the loan, its product or its sanction date is missing.
OwedToDate LoanOwedToDate(Session& session, const QString& Lno, const QDate& AsOn, double closingFactor = 0);
// Its interest: below 0 when the loan received interest ahead of the days.
double LoanInterestToDate(Session& session, const QString& Lno, const QDate& AsOn);

} // namespace kovira
