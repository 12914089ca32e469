#pragma once
// The month's instalments of the monthly (recurring) deposit accounts, taken
// in one batch as cash receipts.

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Session;

// An open monthly deposit account with its instalment, its balance today and
// the end of its one-year term.
struct RecurringAccount {
    QString num;
    QString name;
    double monthlyAmt = 0;
    QDate opened;
    double balance = 0;
    QDate maturity;
};
QList<RecurringAccount> RecurringAccounts(Session& session);

// The head names the batch posts to: the cash head it debits and the
// recurring deposit head it credits.
inline const QString kRecurringCashHead = QStringLiteral("CASH ON HAND");
inline const QString kRecurringDepositHead = QStringLiteral("RECURRING DEPOSIT");

struct RecurringLine {
    QString num;
    QString amount;  // as typed; empty or 0: nothing posted
};

// One "PIMA" credit row per line with an amount, in one transaction on an
// open day. Refused (nothing written) when the day is not open, an amount is
// not a number or below 0, an account is unknown or closed, or one of the two
// heads is missing. Returns the rows written.
int PostRecurringInstalments(Session& session, const QDate& tranDate, const QList<RecurringLine>& lines);

} // namespace kovira
