#pragma once
// How far a loan is behind with its instalments at a date.

#include <QDate>
#include <QString>

#include <optional>

namespace kovira {

class Session;

// The due day: Policy.ini LOAN1 DueDay, the day of the month from which that
// month's instalment counts as receivable. A missing key gives 10; a key
// that is empty or does not begin with a number gives 0 (every day counts).
int LoanDueDay(Session& session);

// What the instalment rule works from, for one loan at one date.
struct InstalmentDueTerms {
    QDate asOn;
    int dueDay = 10;
    QDate instFrom;                   // only its month counts; invalid: nothing receivable
    std::optional<double> instalment; // the instalment worked with; none: no figures (but the term's end)
    double termInstalment = 0;        // InstAmt: divides the balance once the term is over
    double limitMonth = 0;            // the term in months; 0 or less: no end
    double received = 0;              // received less returned cheques
    double balance = 0;               // owed: debits less credits
};

// The rule's figures. Receivable and overdue are empty when no instalment
// is given and the term is not over.
struct InstalmentDueFigures {
    std::optional<double> receivable;   // instalments from InstFrom's month to AsOn's (that month from the due day)
    std::optional<double> overdue;      // receivable less received, at most the balance
    std::optional<double> instalments;  // overdue / instalment rounded up; 0 for an instalment of 0 or less
    bool termOver = false;              // InstFrom + LimitMonth months is before AsOn: the whole balance is overdue,
                                        // instalments = balance / termInstalment rounded half to even
};
InstalmentDueFigures InstalmentDue(const InstalmentDueTerms& terms);

// With Mode 2 the overdue amount; with any other Mode the number of
// instalments overdue. Both may be negative for a loan paid ahead. A loan that
// does not count at AsOn (missing, not yet sanctioned, closed on or before
// AsOn, secured on a deposit, or whose borrower is not a member) gives 0.
//
// The figures are InstalmentDue's with the loan's InstAmt. Received counts
// Op_InsPaid (empty as 0) and every credit but dividend transfers ("DD");
// Returned the returned cheques ("CR", "QR", "Q"). Database failures throw
// DbError.
double GetLoanOverdue(Session& session, const QString& Lno, const QDate& AsOn, int Mode);

} // namespace kovira
