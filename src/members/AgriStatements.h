#pragma once
// The two statements a service co-operative keeps per member for its crop
// loans: the crop-loan sanction statement (KCCPatrak, one per member) and the
// land and irrigation statement (SakhPatrak, one per register number, numbered
// one after another).

#include "ledger/NumberSeries.h"

#include <QString>

namespace kovira {

class Database;

// Whether the member has a crop-loan sanction statement.
bool CropStatementExists(Database& db, const QString& mno);

// The register numbers of the land statements: the greatest plus one.
NumberSeriesDef landRegisterSeries();
bool LandStatementExists(Database& db, qint64 regNo);

} // namespace kovira
