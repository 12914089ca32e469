#pragma once
// The instalments due on the special saving accounts (OMSaveMast, kind
// "OMSV") on a date: every account opened on or before the date and not
// closed by it, with its balance and the amount still due. One instalment
// falls due in each calendar month from the month of opening to the date's
// month, both counted, at the society's one monthly instalment (Policy.ini
// OMSV MonthlyIns, 100 when missing). The amount due is those instalments
// less what the account has received: its credits up to the date (opening
// rows and interest aside; withdrawals do not lower it) and what it had
// received before its entries began here (Op_InsPaid). An account that paid
// ahead shows a negative amount due.

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Session;

struct SpecialSavingDue {
    QString sno;
    QString name;
    QDate opened;
    double balance = 0;   // every row up to the date, opening and interest rows too
    int instalments = 0;  // the months counted
    double received = 0;  // credits counted, Op_InsPaid included
    double due = 0;
};

// The months from the month of `opened` to the month of `date`, both counted.
int instalmentsDue(const QDate& opened, const QDate& date);

// The accounts in order of their number. An account without an opening date
// is not listed: nothing is due on it.
QList<SpecialSavingDue> specialSavingDues(Session& session, const QDate& date);

} // namespace kovira
