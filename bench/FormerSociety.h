#pragma once
// A synthetic former society: every table the previous version of this
// system kept, for the import screen to bring over kind by kind (daily and
// monthly deposits, loans against daily deposits, members, loans,
// compulsory and ordinary saving, fixed deposits, the general ledger), of
// about 700,000 rows in the books once imported at `scale` 1.

#include <QString>

namespace kovira {

class Session;

namespace bench {

struct FormerSocietyFacts {
    qint64 records = 0;  // the former tables' records, every table's
};

// Writes the tables into `folder` (which exists); the society's posting
// heads that the imports read are set by formerSocietyPolicy.
FormerSocietyFacts writeFormerSociety(const QString& folder, double scale = 1.0);

// The general ledger's tables alone: vouchers of two legs over the year from
// 1 April 2009 (`legs` of them, an even number), on a chart of 120 heads;
// returns the records written.
qint64 writeFormerLedger(const QString& folder, int legs);

// The posting heads of the society's settings that the imports read.
void formerSocietyPolicy(Session& session);

} // namespace bench
} // namespace kovira
