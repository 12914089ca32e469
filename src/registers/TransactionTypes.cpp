#include "registers/TransactionTypes.h"

#include "platform/db/Database.h"

#include <QSqlRecord>
#include <cmath>

namespace kovira {

QString PolicyCode(const QString& kind, double code)
{
    return kind.trimmed() + QString::number(qint64(std::llround(code)));
}

QList<TransactionType> LoadTransactionTypes(Database& db)
{
    QList<TransactionType> types;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT M_Type, Code, Name FROM TranType ORDER BY M_Type, Code")))
        types.append({r.value(2).isNull() ? QString() : r.value(2).toString(),
                      PolicyCode(r.value(0).toString(), r.value(1).toDouble()), r.value(0).toString().trimmed()});
    return types;
}

} // namespace kovira
