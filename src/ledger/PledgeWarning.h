#pragma once
// The warning shown before a deposit account that is pledged to open loans is
// closed: the loans, with their holders, amounts, instalments overdue and
// balances, and the question whether to go ahead.

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>

namespace kovira {

class Session;

// The kinds of account a loan can be secured by: the name the screens show,
// the code kept in PledgeAcs.M_Type and the kind given to GetMemberBalances.
struct PledgeKind {
    QString name;
    QString mType;
    int balanceKind;
};
const QList<PledgeKind>& PledgeKinds();
// The name of a pledge kind by its code (compared exactly), or
// "Un-Known A/c Type".
QString PledgeKindName(const QString& mType);

struct PledgeLoanLine {
    QString lno;       // "Loan No"
    QString name;      // "Name": the loan holder
    QString opDate;    // "Op.Date": the sanction date, dd/MM/yyyy
    QString loanAmt;   // "Loan Amt."
    QString instAmt;   // "Inst. Amt."
    QString due;       // "Due": instalments overdue
    QString balance;   // "Balance": credits less debits, so an owed loan is negative
};

struct PledgeWarningRequest {
    QString heading;       // the society's name
    QString accountLine;   // "Pledged Detail for A/c No 000123 (Daily Deposit)"
    QList<PledgeLoanLine> loans;
    bool gujarati = false; // the grid in the Gujarati display font
};

// Builds the warning from the rows the pledge check read (Lno, M_Type, AccNo,
// SecDate, LoanAmt, InstAmt...), with the overdue and the balance of each
// loan as at `asOn`.
PledgeWarningRequest MakePledgeWarning(Session& session, const QList<QSqlRecord>& pledges, const QDate& asOn);

} // namespace kovira
