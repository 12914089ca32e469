#pragma once
// The multiple transaction entry: one and the same debit posted to every open
// account of one module (the loans of one loan type, or the compulsory,
// member, monthly-deposit, special or dividend saving accounts), one TranMast
// row per account with the same date, type, amount, heads and narration,
// M_Type and RptMod the module's kind code and no voucher number (Rec_No 0).
//
// An account takes part when it was opened on or before the date and is open
// (no closing date). The run needs a module (and for "Loan" a loan type), an
// amount above 0, both heads in the chart of accounts and an open day; it is
// one transaction, so a failure part-way posts nothing.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kovira {

class Database;
class Session;

// A module's accounts are those of the master of its kind (InterestMasterOf):
// its table, number, opening date the interest runs count from, and for
// "Loan" the loan type.
struct MultiEntryModule {
    QString name;            // the list text: "Loan", "Compulsory Saving", ...
    QString kind;            // M_Type and RptMod of the rows
    QString postingSection;  // Policy.ini section and key of the credit head; empty for loans
    QString postingKey;
    QString typeGroup;       // CoTypMas.WhichModual of its transaction types
};

// The six modules, in the order the screen lists them.
const QList<MultiEntryModule>& multiEntryModules();
// The module of a list text; nullptr for none.
const MultiEntryModule* multiEntryModule(const QString& name);

// The credit head a module proposes: the kind's posting head of Policy.ini,
// or for "Loan" the chosen loan type's LoanPost (empty without one).
QString multiEntryCreditHead(Session& session, const QString& module, const QString& loanType = QString());

struct MultiEntry {
    QString module;
    QString loanType;        // "Loan" only
    QDate date;
    QString tranType;
    QString amount;          // as typed
    QString drHead;
    QString crHead;
    QString narration;
    // An entry that charges interest to loans (InterestOwed.h: an interest
    // leg) covers days of each loan's interest record: from the day after
    // its last interest date to this day. None: such an entry is refused in
    // words naming the days to give.
    QDate interestUpto;
};

// What a run would post: its accounts, in account order, and the amount of
// each row. Refuses (says why, throws Refused) a missing module or loan
// type, an amount that is not a number above 0, a head outside the chart of
// accounts and a day that is not open.
struct MultiEntryPlan {
    QStringList accounts;
    double amount = 0;
    double total() const;
};
MultiEntryPlan PlanMultiEntry(Session& session, const MultiEntry& entry);

// How many rows the same entry (date, module, type, amount and heads) has
// already posted on its day.
int SameEntriesPosted(Database& db, const MultiEntry& entry, double amount);

// Posts the plan's rows in one transaction; `progress` (when given) is told
// each account done. Returns the number of rows posted.
int PostMultiEntry(Session& session, const MultiEntry& entry, const MultiEntryPlan& plan,
                   const std::function<void(int done)>& progress = {});

} // namespace kovira
