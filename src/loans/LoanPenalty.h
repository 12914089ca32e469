#pragma once
// The penalty (recovery charge) on the overdue loans of one loan type for one
// month: each open loan's charge is worked out from what it was credited in
// the month up to a day and from its dues on that day, by one of four modes;
// the loans marked on the screen are charged one row each, with the
// transaction type chosen, at most once per loan, type and month.

#include "loans/LoanCharges.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovira {

class Session;

enum class PenaltyMode { None, Fixed, Overdue, Outstanding, Instalment };
// "Fixed Charges", "% of Overdue Amount", "% of O/s Amount", "% of Installment".
const QStringList& penaltyModeItems();
PenaltyMode penaltyModeOf(const QString& text);

// The charge of a mode: the fixed amount itself, or the percentage `amount`
// of the overdue amount, the balance or the instalment, rounded to a whole
// number with a half going to the even neighbour.
double CalcCharge(PenaltyMode mode, double amount, double overdue, double balance, double instalment);

// The month typed as "mm/yyyy": nothing unless it is a real month.
std::optional<QDate> penaltyMonth(const QString& text);

struct PenaltyRequest {
    QString loanType;
    QDate month;          // its first day
    QDate paidUpTo;       // the last day a payment counts; the dues' as-on date
    bool advanceIns = true;  // "Yes": a loan paid ahead is charged all the same
    bool halfIns = true;     // "Yes": half an instalment paid in the month is charged
    bool currentDue = true;  // "Yes": a loan with an instalment due this month is charged
    PenaltyMode mode = PenaltyMode::None;
    double amount = 0;       // the fixed charge or the percentage
};

struct PenaltyLine {
    QString lno;
    QString name;
    double charge = 0;
};

// The loans of the type that get a charge above 0, in loan-number order:
// open loans whose instalments begin by the month.
QList<PenaltyLine> calcPenalties(Session& session, const PenaltyRequest& request);

// The posting of the chosen lines: kind "P" of the transaction type, for the
// month ("yyyy-MM").
LoanChargePosting penaltyCharges(const QDate& month, const QString& tranType, const QDate& tranDate,
                                 const QString& debitHead, const QString& narration,
                                 const QList<PenaltyLine>& chosen);

} // namespace kovira
