#include "masters/CommonMasters.h"

#include "core/StringHelpers.h"
#include "platform/db/Database.h"

namespace kovira {

const QStringList& transactionTypeModules()
{
    static const QStringList modules{
        QStringLiteral("DAILY DEPOSIT"), QStringLiteral("MONTHLY DEPOSIT"),   QStringLiteral("MEMBER"),
        QStringLiteral("LOAN"),          QStringLiteral("COMPULSORY SAVING"), QStringLiteral("SAVING"),
        QStringLiteral("FIX DEPOSIT"),
    };
    return modules;
}

QString defaultTransactionTypeModule()
{
    return QStringLiteral("LOAN");
}

QString transactionTypeCode(const QString& typed)
{
    return UpperKeyLetters(typed);
}

bool transactionTypeExists(Database& db, const QString& module, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CoTypMas WHERE WhichModual = ? AND Name = ?"),
                     {module, code})
               .toInt()
           > 0;
}

QString namedListTable(NamedList list)
{
    switch (list) {
    case NamedList::Narration: return QStringLiteral("Co_NrMas");
    case NamedList::Caste: return QStringLiteral("ByCastMas");
    case NamedList::Reference: return QStringLiteral("CoRefMas");
    case NamedList::Purpose: return QStringLiteral("HetuMast");
    }
    return QString();
}

QString namedListEntry(NamedList list)
{
    switch (list) {
    case NamedList::Narration: return QStringLiteral("narration");
    case NamedList::Caste: return QStringLiteral("caste");
    case NamedList::Reference: return QStringLiteral("reference");
    case NamedList::Purpose: return QStringLiteral("loan purpose");
    }
    return QString();
}

bool nameTaken(Database& db, NamedList list, const QString& name, const QString& except)
{
    const QString table = namedListTable(list);
    if (except.isEmpty())
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = ?").arg(table), {name}).toInt() > 0;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = ? AND NOT (Name = ?)").arg(table),
                     {name, except})
               .toInt()
           > 0;
}

QStringList nameUses(Database& db, NamedList list, const QString& name)
{
    QStringList uses;
    auto count = [&](const char* sql) { return db.scalar(QString::fromLatin1(sql), {name}).toInt(); };
    switch (list) {
    case NamedList::Narration:
        if (const int n = count("SELECT COUNT(*) FROM CoTypMas WHERE BNarr = ?"))
            uses << QStringLiteral("%1 transaction type(s) take it as their default narration").arg(n);
        break;
    case NamedList::Caste:
        if (const int n = count("SELECT COUNT(*) FROM MMMember WHERE ByCast = ?"))
            uses << QStringLiteral("%1 member(s) are of this caste").arg(n);
        break;
    case NamedList::Reference:
        if (const int n = count("SELECT COUNT(*) FROM LoanMast WHERE Ref_Name = ?"))
            uses << QStringLiteral("%1 loan(s) name it as their reference").arg(n);
        if (const int n = count("SELECT COUNT(DISTINCT Lno) FROM reco_cat WHERE Cat_Name = ?"))
            uses << QStringLiteral("%1 loan(s) carry it as a recovery category").arg(n);
        break;
    case NamedList::Purpose:
        break;
    }
    return uses;
}

} // namespace kovira
