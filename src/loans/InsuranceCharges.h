#pragma once
// Loan insurance: every open loan of one loan type is charged, for each month
// of a span, an amount per 10,000 of its balance at the month's end (each
// month rounded to a whole number, a half to the even neighbour); the months'
// sum is debited to the loan as one "V" row, at most once per loan and month.

#include "loans/LoanCharges.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Session;

struct InsuranceRequest {
    QString loanType;
    QDate from;
    QDate upTo;          // the span's end, and the latest sanction of a loan charged
    QDate tranDate;
    QString head;        // the insurance head (Dr_Ac)
    QString narration;
    double rate = 0;     // per month for each 10,000 of the balance
};

// The loans of the type the run charges: open (no closing date), sanctioned
// on or before the up-to date, in loan-number order.
QStringList insuranceLoans(Session& session, const QString& loanType, const QDate& upTo);

// The months of the span: from the from date by calendar months (a day that
// a month lacks becomes its last, and the later months keep it) while on or
// before the up-to date.
QList<QDate> insuranceMonths(const QDate& from, const QDate& upTo);

// The run's charges: each loan's total of the months, its months as the
// periods ("yyyy-MM"); loans whose total is not above 0 are left out.
LoanChargePosting insuranceCharges(Session& session, const InsuranceRequest& request);

// Policy.ini Insu_Posting of the loan type's section: the head the screen
// offers for the type.
QString insuranceHeadOf(Session& session, const QString& loanType);

} // namespace kovira
