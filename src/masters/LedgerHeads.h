#pragma once
// The rules of the ledger heads (Acc_Mast) that the head screens share:
// where a head's name is stored besides its own row, carrying a rename into
// all of those places, whether a head or a head group is in use, and the
// opening totals.
//
// A head is known everywhere by its Name: the two heads of every ledger row,
// the posting keys of Policy.ini, a loan product's head and the few other
// columns listed in headReferences(). A rename rewrites all of them together
// with the head's row, in one database transaction: Policy.ini is kept in the
// database, so its values commit or roll back with the rows.

#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;
class Session;
class clsINI;

// A column that holds ledger-head names.
struct HeadReference {
    QString table;
    QString column;
};

// The fixed list of columns that name heads; those whose table or column the
// database does not have are passed over.
const QList<HeadReference>& headReferences();

// The Policy.ini keys whose value is exactly this head name, as
// "SECTION Key" texts.
QStringList policyKeysNaming(const clsINI& policy, const QString& head);

// Where a head is named, in words, for the message that refuses its removal:
// "12 ledger entries", "1 loan product", "the posting setting GENERAL
// Cash"... Empty when nowhere.
QStringList headUses(Session& session, const QString& head);

// Inside the caller's transaction: every stored reference of oldName in the
// columns of headReferences() becomes newName. Returns the rows changed.
int renameHeadReferences(Database& db, const QString& oldName, const QString& newName);

// Every Policy.ini value equal to oldName (exactly, letter case counts)
// becomes newName; a value that merely contains it stays. Throws KoviraError
// when a value cannot be written. Returns the keys written. Called inside the
// rename's transaction, which holds these writes with the rows.
int renameHeadInPolicy(const clsINI& policy, const QString& oldName, const QString& newName);

// The heads that name a group as theirs (Acc_Mast.AliasName).
int headsInGroup(Database& db, const QString& group);

// The sums of all heads' opening credits and debits, rounded to paise.
struct OpeningTotals {
    double credit = 0;
    double debit = 0;
    double difference() const;
};
OpeningTotals openingTotals(Database& db);

} // namespace kovira
