#pragma once
// The check of the share ledger against the share register: the members
// whose share balance by the "MEMB" rows differs from the amount of the
// certificates they hold (view vwShBalDiff), and one member's certificates
// beside the member's share rows.

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

struct ShareBalanceDifference {
    QString mno;
    QString name;
    double ledger = 0;    // ShAmt
    double register_ = 0; // RegAmt
    double difference = 0;
};
// Every member whose two balances differ, by member number.
QList<ShareBalanceDifference> ShareBalanceDifferences(Database& db);

// The printout: the report-layout section "optMemberR11" over vwShBalDiff,
// the members that differ only.
void PrintShareBalanceDifferences(Session& session);

} // namespace kovira
