#pragma once
// The deposit accounts pledged to a loan (PledgeAcs): one row per account, in
// the order of the loan's list (SrNos), each of one of the eight pledge kinds.

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

struct PledgeEntry {
    int srNo = 0;      // the list row it is saved from (1 to 49)
    QString mType;     // the kind's code ("SAVE")
    QString acNo;
};

// The loan's pledged accounts in the order of SrNos.
QList<PledgeEntry> ReadPledges(Database& db, const QString& lno);

// Replaces the loan's list in one transaction. An entry whose account number
// does not fit six characters refuses the whole save (KoviraError), nothing
// changed.
void SavePledges(Database& db, const QString& lno, const QList<PledgeEntry>& entries);

// The code of a pledge kind by its name (compared exactly), or empty.
QString PledgeKindCode(const QString& name);

// The balance and holder's name of a pledged account as at a date.
struct PledgeFigures {
    double balance = 0;
    QString name;
};
PledgeFigures PledgedAccountFigures(Session& session, const QString& mType, const QString& acNo, const QDate& asOn);

} // namespace kovira
