#include "members/AgriStatements.h"

#include "platform/db/Database.h"

namespace kovira {

bool CropStatementExists(Database& db, const QString& mno)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM KCCPatrak WHERE Mno = ?"), {mno.trimmed()}).toInt() > 0;
}

NumberSeriesDef landRegisterSeries()
{
    return {QStringLiteral("SakhPatrak.RegNo"), QString(), QStringLiteral("SakhPatrak"), QStringLiteral("RegNo"),
            QString(), {}};
}

bool LandStatementExists(Database& db, qint64 regNo)
{
    return NumberSeries::inUse(db, landRegisterSeries(), regNo);
}

} // namespace kovira
