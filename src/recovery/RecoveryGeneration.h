#pragma once
// The monthly recovery list: for every member of the chosen employer offices
// whose row of the month is not posted yet, one MM_Vasul row (a row made
// before and not posted is made afresh) with the compulsory saving
// instalment and the principal and interest of the open loans of the
// products coded 1 to 5 (slot k holds the loan of product code k).

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace kovira {

class Database;
class Session;

// The recovery month as the list keeps it: "MM/YYYY", month 01 to 12.
bool IsRecoveryMonth(const QString& text);
// The recovery month of a day (04/2010 for any day of April 2010).
QString RecoveryMonthOf(const QDate& day);
// The interest-up-to date proposed for a recovery date: the 10th of the
// following month.
QDate InterestUptoFor(const QDate& recoveryDate);
// Refuses (message under `title`, Refused thrown) a month that is not MM/YYYY
// with a month 01 to 12.
void RequireRecoveryMonth(Session& session, const QString& month, const QString& title);

// The signed balance of a loan (Cr - Dr of its "LOAN" rows) up to the end of
// the day; an owed loan is negative.
double LoanBalanceOn(Database& db, const QString& lno, const QDate& day);
// The day after the loan's LastIntDate; an invalid date when it has none.
QDate InterestStartDate(Database& db, const QString& lno);

// What one generation run reads of the society's settings.
struct RecoverySettings {
    double maxCsAmt = 6000;  // CSAV MaxCsAmt
    bool loanInterest = false;  // GENERAL VasuLoanInt exactly "0"
    int roundIn = 0;         // GENERAL RoundIn
    static RecoverySettings read(Session& session);
};

// A loan slot's amounts for the list.
struct LoanSlot {
    QString lno;
    double principal = 0;
    double interest = 0;
    bool nearToClose = false;  // interest off and owed no more than the instalment
};

// The rounded interest of a loan from the day after its last interest date
// to `upto`, by the product's settings. Throws KoviraError when the loan has
// no last interest date.
double LoanInterestDue(Database& db, const QString& lno, double roi, int productDay, const QString& mode,
                       const QDate& upto, int roundIn);

// The interest the list asks of a loan: the interest of its days (`days`,
// LoanInterestDue) and what it carries from the days its record covered
// already (LoanInterestCarried: above 0 when a receipt paid short of its
// days, below when interest was received ahead), never below 0.
double LoanInterestAsked(double days, double carried);

// The principal and interest to recover on one loan (see the list's rules):
// nothing when nothing is owed; with interest on, the interest asked and the
// instalment (the whole amount owed when it is less); with interest off, the
// instalment when more than it is owed, else nothing and the loan is near to
// close.
LoanSlot LoanSlotAmounts(Database& db, const QString& lno, double instAmt, double roi, int productDay,
                         const QString& mode, const QDate& upto, const RecoverySettings& settings);

struct GenerationRequest {
    QStringList offices;   // office IDs, in the order they are processed
    bool byId1 = false;    // members by OID1/OrderID1, else by OID2/OrderID2
    QString month;         // MM/YYYY
    QDate recoveryDate;    // VasulDate of the rows; the day checked
    QDate interestUpto;    // end of the interest period and day of the loan balances
};

struct GenerationProgress {
    QString office;
    int officeDone = 0;
    int officeTotal = 0;
    int allDone = 0;
    int allTotal = 0;
    QString mno;
    QString name;
};

struct GenerationResult {
    int written = 0;
    int skipped = 0;           // members whose row of the month was posted already
    int replaced = 0;          // members whose row of the month, not posted, was made afresh
    QStringList nearToClose;   // loans owed no more than their instalment
    QStringList notGenerated;  // "member: why" for members whose row could not be computed
};

// Runs the generation in one transaction: the day, the month and the dates
// are checked first (a refusal writes nothing). A member whose amounts
// cannot be computed gets no row and is listed; the others are written.
GenerationResult GenerateRecoveryList(Session& session, const GenerationRequest& request,
                                      const std::function<void(const GenerationProgress&)>& progress = {});

// The text of the notice that ends a run that skipped or flagged something;
// empty when there is nothing to tell.
QString GenerationNotice(const GenerationResult& result);

} // namespace kovira
