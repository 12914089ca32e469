#include "books/AccountNoChange.h"

#include "ledger/HeadDayTotals.h"

#include "platform/db/EngineNames.h"
#include "platform/Errors.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlFragment.h"

#include <QList>

namespace kovira {

namespace {

struct Renumbering {
    QString kind;
    QString master;
    QString key;
    QStringList ledgerKinds;  // the codes the account's rows carry beside its number (its interest twin's...)
};

// Every table and column here is fixed by this list, never typed by a person.
const QList<Renumbering>& renumberings()
{
    static const QList<Renumbering> list{
        {"MEMB", "MMMember", "Mno", {"MEMB", "NIDH", "NIDI", "DIVD"}},
        {"CSAV", "CsavMast", "CsNo", {"CSAV", "CSVI"}},
        {"LOAN", "LoanMast", "Lno", {"LOAN", "LONI", "PENU"}},
        {"SAVE", "SaveMast", "Sno", {"SAVE", "SAVI"}},
        {"PIMA", "PimaMast", "Num", {"PIMA", "PIMI"}},
        {"OMSV", "OMSaveMast", "Sno", {"OMSV", "OMSI"}},
        {"DSAV", "DSaveMast", "Sno", {"DSAV", "DSVI"}},
    };
    return list;
}

const Renumbering* renumbering(const QString& kind)
{
    for (const Renumbering& r : renumberings())
        if (r.kind == kind)
            return &r;
    return nullptr;
}

bool accountExists(Database& db, const Renumbering& r, const QString& no)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(r.master, r.key), {no}).toLongLong()
        > 0;
}

bool ledgerNames(Database& db, const Renumbering& r, const QString& no)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND M_Type IN (%1)")
                         .arg(valueMarks(r.ledgerKinds.size())),
                     QVariantList{no} + boundValues(r.ledgerKinds))
               .toLongLong()
        > 0;
}

} // namespace

const QStringList& RenumberableKinds()
{
    static const QStringList kinds{"MEMB", "CSAV", "LOAN", "SAVE", "PIMA", "OMSV", "DSAV"};
    return kinds;
}

QString NewAccountNoRefusal(Session& session, const QString& kind, const QString& newNo)
{
    const Renumbering* r = renumbering(kind);
    if (!r)
        return QStringLiteral("Choose the kind of account from the list.");
    const QString no = newNo.trimmed();
    if (no.isEmpty())
        return QStringLiteral("Give the new account number.");
    if (no.size() > 6)
        return QStringLiteral("An account number has at most 6 characters.");
    Database& db = session.db();
    if (accountExists(db, *r, no) || ledgerNames(db, *r, no)) {
        if (kind == QLatin1String("CSAV"))
            return QStringLiteral("Duplicate Compulsory Saving Acc no not Allowed, Please be careful");
        return QStringLiteral("Duplicate %1 Acc no not Allowed, Please be careful").arg(kind);
    }
    return {};
}

void ChangeAccountNo(Session& session, const QString& kind, const QString& oldNo, const QString& newNo)
{
    Database& db = session.db();
    const QString oldNumber = oldNo.trimmed();
    const QString newNumber = newNo.trimmed();
    QString refusal;
    {
        Transaction t(db);
        refusal = NewAccountNoRefusal(session, kind, newNumber);
        const Renumbering* r = renumbering(kind);
        if (refusal.isEmpty() && (oldNumber.isEmpty() || !accountExists(db, *r, oldNumber)))
            refusal = QStringLiteral("Account No %1 of type %2 is not found; nothing was changed.")
                          .arg(oldNumber, kind);
        if (refusal.isEmpty()) {
            // Every column the schema says holds an account number (the
            // master's key among them), as its table and column were declared
            // there, never typed by a person.
            const QList<AccountNoColumn> columns = AccountNoColumns(db);
            if (!columns.contains(AccountNoColumn{r->master, r->key, {}, kind}))
                throw KoviraError(QStringLiteral("The database does not list the columns that hold account numbers: "
                                                 "start the program again to bring it up to date. Nothing was "
                                                 "changed."));
            for (const AccountNoColumn& c : columns) {
                if (c.kindColumn.isEmpty() && c.kind != kind)
                    continue;
                const bool ledgerAccount = sameEngineName(c.table, u"TranMast") && sameEngineName(c.column, u"AcNo");
                QString where = QStringLiteral("%1 = ?").arg(c.column);
                QVariantList kinds;
                if (!c.kindColumn.isEmpty()) {
                    where += QStringLiteral(" AND %1 IN (%2)").arg(c.kindColumn, valueMarks(r->ledgerKinds.size()));
                    kinds = boundValues(r->ledgerKinds);
                }
                // The account's kept figures move with its ledger rows;
                // nothing the heads' totals, the numbers or the kinds' days
                // hold changes.
                if (ledgerAccount)
                    noteLedgerAccountRows(db, where, QVariantList{oldNumber} + kinds);
                db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ").arg(c.table, c.column) + where,
                        QVariantList{newNumber, oldNumber} + kinds);
                if (ledgerAccount)
                    noteLedgerAccountRows(db, where, QVariantList{newNumber} + kinds);
            }
            t.commit();
            return;
        }
    }
    Notice(session, QStringLiteral("Information"), refusal, MessageIcon::Critical);
    throw Refused(refusal);
}

} // namespace kovira
