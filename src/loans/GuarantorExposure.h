#pragma once
// What a member already carries: the open loans he stands guarantor for and
// his own open loans, each with its balance and the instalments overdue.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace kovira {

class Session;

struct ExposureLine {
    QString lno;
    QString mno;         // the borrower
    QString name;        // the borrower's name
    QVariant loanAmt;    // as stored (NULL when empty)
    QVariant instAmt;
    double balance = 0;  // credits less debits up to the date: an owed loan is negative
    double overdue = 0;  // instalments overdue at the date
    QDate secDate;
    QString jamin1Name;
    QString jamin2Name;
};

// The open loans (no closing date) that name the member as first or second
// guarantor, and the member's own open loans, as at `asOn`.
QList<ExposureLine> GuaranteedLoans(Session& session, const QString& mno, const QDate& asOn);
QList<ExposureLine> OwnLoans(Session& session, const QString& mno, const QDate& asOn);

} // namespace kovira
