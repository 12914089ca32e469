#pragma once
// How far a loan is behind with its instalments at a date.

#include <QDate>
#include <QString>

namespace kovira {

class Session;

// With Mode 2 the overdue amount; with any other Mode the number of
// instalments overdue. Both may be negative for a loan paid ahead. A loan that
// does not count at AsOn (missing, not yet sanctioned, closed on or before
// AsOn, secured on a deposit, or whose borrower is not a member) gives 0.
//
// Due = the instalments from InstFrom to AsOn's month (that month's only from
// Policy.ini LOAN1 DueDay, default 10); Overdue = Due - (Received - Returned),
// never more than the balance; once the term (LimitMonth) is over, the whole
// balance is overdue. Received counts Op_InsPaid (empty as 0) and every
// credit but dividend transfers ("DD"); Returned the returned cheques ("CR",
// "QR", "Q"). Database failures throw DbError.
double GetLoanOverdue(Session& session, const QString& Lno, const QDate& AsOn, int Mode);

} // namespace kovira
