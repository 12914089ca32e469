#pragma once
// The ledger a loan not yet sanctioned would run: an opening row, an
// instalment on the 10th of every month from the month after the sanction,
// interest posted at the chosen month ends and added to the balance, a
// closing instalment that clears what is left, and the total interest. A
// what-if for the counter: nothing is read from the books or written.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kovira {

struct ProjectionRequest {
    double loanAmount = 0;
    double roi = 0;              // yearly, in percent
    double instalment = 0;
    QString instalmentText;      // shown in the instalment rows as typed
    QDate sanction;
    int interval = 0;            // months between postings: 1, 3, 6 or 12; anything else none
    bool dailyProduct = false;   // else a monthly product on the 10th
    bool english = true;         // the descriptions' language
};

struct ProjectionRow {
    QString date, description, credit, debit, balance;
};

struct Projection {
    QList<ProjectionRow> rows;   // opening ... closing instalment, total interest
    double totalInterest = 0;
};

// The months an instalment can run before the projection is given up: a
// hundred years.
constexpr int kProjectionMonths = 1200;

// Why the request gives no projection ("" when it does): an instalment of 0
// or less, or one not above a month's interest on the loan, never repays it.
QString projectionRefusal(const ProjectionRequest& request);

// The projection, walked day by day from the sanction date. Interest is the
// product times the rate (/1200 on a monthly product, /36500 on a daily one),
// rounded to whole rupees with halves to the even rupee. Nothing when the
// request is refused or the loan is still owed after kProjectionMonths.
std::optional<Projection> projectLoanLedger(const ProjectionRequest& request);

// The level monthly instalment that repays `amount` over `months` at `roi`
// percent a year, rounded to whole rupees with halves to the even rupee (the
// amount over the months at no interest); nothing for months of 0 or less.
std::optional<double> suggestedInstalment(double amount, double roi, int months);

} // namespace kovira
