#include "masters/LedgerHeads.h"

#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/clsINI.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/Database.h"

namespace kovira {

const QList<HeadReference>& headReferences()
{
    static const QList<HeadReference> refs{
        {QStringLiteral("TranMast"), QStringLiteral("Cr_Ac")},
        {QStringLiteral("TranMast"), QStringLiteral("Dr_Ac")},
        {QStringLiteral("ScrollMast"), QStringLiteral("Cr_Ac")},
        {QStringLiteral("ScrollMast"), QStringLiteral("Dr_Ac")},
        {QStringLiteral("PipgTran"), QStringLiteral("Cr_Ac")},
        {QStringLiteral("PipgTran"), QStringLiteral("Dr_Ac")},
        {QStringLiteral("Lo_Multi"), QStringLiteral("LoanPost")},
        {QStringLiteral("CoTypMas"), QStringLiteral("BHead")},
        {QStringLiteral("FDMaster"), QStringLiteral("CashbkAc")},
        {QStringLiteral("Dividand"), QStringLiteral("Div_Ac")},
        {QStringLiteral("Dividand"), QStringLiteral("CashbkAc")},
        {QStringLiteral("ProfitDevider"), QStringLiteral("HeadName")},
    };
    return refs;
}

namespace {

// What the rows of a table that names heads are to a clerk.
QString recordsInWords(const QString& table, qint64 n)
{
    static const struct {
        const char* table;
        const char* one;
        const char* many;
    } kWords[] = {
        {"TranMast", "ledger entry", "ledger entries"},
        {"ScrollMast", "scroll register entry", "scroll register entries"},
        {"PipgTran", "daily deposit collection", "daily deposit collections"},
        {"Lo_Multi", "loan product", "loan products"},
        {"CoTypMas", "transaction type", "transaction types"},
        {"FDMaster", "fixed deposit", "fixed deposits"},
        {"Dividand", "dividend entry", "dividend entries"},
        {"ProfitDevider", "profit distribution line", "profit distribution lines"},
    };
    for (const auto& w : kWords)
        if (table == QLatin1String(w.table))
            return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? w.one : w.many));
    return QStringLiteral("%1 records of %2").arg(n).arg(table);
}

QList<HeadReference> presentReferences(Database& db)
{
    QList<HeadReference> present;
    for (const HeadReference& r : headReferences())
        if (db.columnExists(r.table, r.column))
            present << r;
    return present;
}

} // namespace

QStringList policyKeysNaming(const clsINI& policy, const QString& head)
{
    QStringList keys;
    if (head.isEmpty())
        return keys;
    for (const IniEntry& e : policy.GetAllEntries())
        if (e.value == head)
            keys << e.section + QLatin1Char(' ') + e.key;
    return keys;
}

QStringList headUses(Session& session, const QString& head)
{
    QStringList uses;
    Database& db = session.db();
    QHash<QString, qint64> perTable;
    QStringList order;
    for (const HeadReference& r : presentReferences(db)) {
        const qint64 n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(r.table, r.column),
                                   {head}).toLongLong();
        if (n > 0) {
            if (!perTable.contains(r.table))
                order << r.table;
            perTable[r.table] += n;
        }
    }
    for (const QString& t : order)
        uses << recordsInWords(t, perTable.value(t));
    for (const QString& k : policyKeysNaming(session.PolicyIni, head))
        uses << QStringLiteral("the posting setting %1").arg(k);
    return uses;
}

int renameHeadReferences(Database& db, const QString& oldName, const QString& newName)
{
    int changed = 0;
    // The ledger rows keep their days and amounts; the heads' kept figures
    // move to the new name as they stand.
    noteLedgerHeadRenamed(db, oldName, newName);
    for (const HeadReference& r : presentReferences(db))
        changed += db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r.table, r.column),
                           {newName, oldName});
    return changed;
}

int renameHeadInPolicy(const clsINI& policy, const QString& oldName, const QString& newName)
{
    int written = 0;
    if (oldName.isEmpty())
        return written;
    for (const IniEntry& e : policy.GetAllEntries()) {
        if (e.value != oldName)
            continue;
        if (!policy.WriteValue(e.section, e.key, newName))
            throw KoviraError(QStringLiteral("Cannot write %1 %2 of Policy.ini: %3").arg(e.section, e.key,
                                                                                          policy.lastError()));
        ++written;
    }
    return written;
}

int headsInGroup(Database& db, const QString& group)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Acc_Mast WHERE AliasName = ?"), {group}).toInt();
}

double OpeningTotals::difference() const
{
    return roundPaise(credit - debit);
}

OpeningTotals openingTotals(Database& db)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT COALESCE(SUM(Op_Cr), 0), COALESCE(SUM(Op_Dr), 0) FROM Acc_Mast"));
    OpeningTotals t;
    if (q.next()) {
        t.credit = roundPaise(q.value(0).toDouble());
        t.debit = roundPaise(q.value(1).toDouble());
    }
    return t;
}

} // namespace kovira
