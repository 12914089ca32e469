#pragma once
// The year-end carry-forward: the balances of a year become the next year's
// openings, and the year's ledger rows are cleared.
//
// Up to the balance date (the last day of the financial year):
// - every ledger head keeps its balance as its new opening (Op_Cr, Op_Dr);
//   the income, expense, sales and purchase heads must already stand at 0
//   (the profit-and-loss transfer closes them), otherwise nothing runs;
// - every account of every kind keeps its balance: the sum of its rows, plus
//   an opening held only in its master's opening column (one without an
//   opening row), goes into the opening column and, for the kinds whose
//   rows are cleared, into one new opening row ("**") dated the balance
//   date; a daily deposit's rows stay, and an opening held only in its
//   column becomes an opening row of its own;
// - every loan keeps what it has been paid out of its sanction up to the
//   balance date (LoanMast.Op_PaidOut, LoanPaidOut), so that a loan paid out
//   in part takes its further tranches after the year end;
// - then every TranMast row dated on or before the balance date is removed.
// All of it is one transaction, and the run is recorded, so that the same
// year (or an earlier one) is never closed twice.

#include <QDate>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

// What stands in the way of a run up to balanceDate: a working date before
// it (the year has days still to come), an earlier run up to it or later,
// nominal heads that still hold balances, rows that name heads the chart does
// not have. Empty when the run may go.
QStringList yearEndObstacles(Session& session, const QDate& balanceDate);

struct YearEndResult {
    int heads = 0;
    int accounts = 0;
    int rowsRemoved = 0;
};

// Runs the carry-forward; throws Refused (with the obstacles as its text)
// when yearEndObstacles is not empty, DbError when the database fails (and
// then nothing has changed).
YearEndResult carryForward(Session& session, const QDate& balanceDate);

// The year-end password: a salted hash held in Policy.ini GENERAL
// YearEndPassword; until one is set, the hash of the password the program
// ships with. Compared in capitals, so any mix of letters is accepted.
bool yearEndPasswordMatches(Session& session, const QString& typed);
// Sets another password (the year-end screen lets an administrator do it);
// throws KoviraError for an empty one or when it cannot be written.
void setYearEndPassword(Session& session, const QString& password);

} // namespace kovira
