#pragma once
// The transaction types of each account kind (table TranType): numbered
// within their kind, each with a name. A type's policy code is the kind
// followed by its number written whole, without spaces: kind SAVE, number 2
// gives "SAVE2".

#include <QList>
#include <QString>

namespace kovira {

class Database;

struct TransactionType {
    QString name;        // empty when the row has none
    QString policyCode;
    QString kind;        // the account kind (M_Type) the type belongs to
};

// The policy code of a kind and a number ("SAVE ", 2 -> "SAVE2").
QString PolicyCode(const QString& kind, double code);

// Every transaction type, by kind and then number.
QList<TransactionType> LoadTransactionTypes(Database& db);

} // namespace kovira
