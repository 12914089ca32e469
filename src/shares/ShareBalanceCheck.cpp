#include "shares/ShareBalanceCheck.h"

#include "platform/db/Database.h"
#include "printing/RunIniReport.h"

namespace kovira {

QList<ShareBalanceDifference> ShareBalanceDifferences(Database& db)
{
    QList<ShareBalanceDifference> list;
    for (const QSqlRecord& r : db.records(QStringLiteral(
             "SELECT Mno, Name, ShAmt, RegAmt, DiffAmt FROM vwShBalDiff WHERE DiffAmt <> 0 ORDER BY Mno")))
        list.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toDouble(), r.value(3).toDouble(),
                     r.value(4).toDouble()});
    return list;
}

void PrintShareBalanceDifferences(Session& session)
{
    IniReportRequest request;
    request.section = QStringLiteral("optMemberR11");
    request.fromClause = QStringLiteral("vwShBalDiff");
    request.whereClause = QStringLiteral("DiffAmt<>0");
    RunIniReport(session, request);
}

} // namespace kovira
