#pragma once
// The periodic interest runs: for every open account of one kind (of one
// loan type or deposit scheme) the interest of a period is stored as one
// unposted All_Inte row, and the account's LastIntDate moves to the end of
// the period. Posting the rows is the transfer screen's work
// (InterestPosting.h).
//
// A run is one transaction under a lock on its kind, so two desks never run
// one kind at once: the reset of the last interest dates, the rows and the
// dates land whole or not at all. Every row keeps the days it covers
// (Int_FromDate, Int_UpToDate): an account whose stored interest of the kind,
// posted or not, covers a day of the period gets no second row and keeps its
// LastIntDate, so running a period again charges nothing twice. A loan is
// charged from the day after its LastIntDate (a loan without one from its
// first payout, else its sanction); a loan whose receipt took it past the
// up-to date is not charged and keeps its date.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kovira {

class Session;

// One kind of the calculation screen: its option, caption and code, and the
// description that chooses it on the transfer screen.
struct InterestRunKind {
    QString option;
    QString caption;
    QString code;
    QString transferCaption;
};
// In the order of the calculation screen's options.
const QList<InterestRunKind>& interestRunKinds();
const InterestRunKind* interestRunKindOf(const QString& code);

// The four pension schemes (compared exactly).
bool isPensionScheme(const QString& scheme);

// The financial year a date falls in, as "2024-2025" (1 April to 31 March).
QString interestYearOf(const QDate& date);

struct InterestRunRequest {
    QString kind;       // "SAVE", "CSAV", "OMSV", "DSAV", "PIMA", "PIPG", "FIXD", "LOAN", "NIDH"
    QString product;    // the loan type (Lo_Multi.Name) or the deposit scheme
    QDate from;
    QDate upTo;
    QDate intDate;      // Int_Date of the rows
    QString narration;  // Int_Detail of the rows
};

struct InterestRunOutcome {
    QString run;            // the routine that ran
    int accounts = 0;       // accounts calculated
    int rows = 0;           // rows stored
    double total = 0;       // the interest of the rows stored, in rupees
    int leftOut = 0;        // accounts whose interest of the period is already stored
    int withoutStart = 0;   // open accounts without an opening date, left as they are
    QStringList withoutStartAcNos;  // their numbers
    // Accounts charged from before the from date: their interest was
    // reckoned only to an earlier day, and every day since is owed.
    int fromEarlier = 0;
    QStringList fromEarlierAcNos;
};

// What a run did, for the clerk: opens with "Process Over", then the
// accounts calculated, the rows and their total stored for posting, and
// the accounts left out with why.
QString InterestRunSummary(const InterestRunOutcome& outcome);

// Progress of a run: accounts done of the total, and the account at hand. A
// throw from it stops the run with nothing written.
using InterestRunProgress =
    std::function<void(int done, int total, const QString& acNo, const QString& name)>;

// The routine a kind, its loan type or scheme and its settings select:
// "CalcSavingInterest" ... "CalcNidhiInterest". A loan type's settings are
// the section "LOAN" followed by its Lo_Multi.Code.
QString InterestRunFor(Session& session, const QString& kind, const QString& product);

// Checks the request (the interest date an open day, the dates given and in
// order, the loan type known), then resets the last interest dates of the
// kind to the from date and runs the routine, in one transaction. A refusal
// says why and throws Refused with nothing changed. A setting the routine
// needs and the society has left empty (a deposit's interest method, a
// rate for accounts without their own, a posting head, a loan's factor of
// its month of sanction) is refused by section and key before any date
// moves; an empty product day is the rules' own (the 10th).
InterestRunOutcome CalcInterestRun(Session& session, const InterestRunRequest& request,
                                   const InterestRunProgress& progress = {});

// The loan runs of several loan types over one period, in one transaction:
// each type gets what CalcInterestRun of it alone gives (its own routine,
// settings, rows and dates), the types in the order given, one outcome each
// (a type named twice runs once). The ordinary runs share one read of their
// loans, one move of their dates and one pass over every loan's rows; the
// kind and product of the request are not used. An unknown loan type
// refuses the lot with nothing changed.
QList<InterestRunOutcome> CalcLoanInterestRuns(Session& session, const InterestRunRequest& request,
                                               const QStringList& loanTypes, const InterestRunProgress& progress = {});

} // namespace kovira
