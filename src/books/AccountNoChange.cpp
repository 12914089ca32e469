#include "books/AccountNoChange.h"

#include "ledger/HeadDayTotals.h"

#include "platform/Errors.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "platform/db/Database.h"
#include "platform/db/SqlFragment.h"

#include <QList>

namespace kovira {

namespace {

// A column that holds an account's number; `kindColumn`, when given, narrows
// it to the rows of `kinds`.
struct Reference {
    QString table;
    QString column;
    QString kindColumn;
    QStringList kinds;
};

struct Renumbering {
    QString kind;
    QString master;
    QString key;
    QStringList ledgerKinds;      // TranMast.M_Type of the account's rows
    QList<Reference> references;  // other rows that name the account
};

// Every table and column here is fixed by this list, never typed by a person.
const QList<Renumbering>& renumberings()
{
    static const QList<Renumbering> list = [] {
        auto account = [](const QString& kind, const QString& master, const QString& key,
                          const QStringList& ledgerKinds) {
            Renumbering r{kind, master, key, ledgerKinds, {}};
            r.references << Reference{"ScrollMast", "AcNo", "M_Type", {kind}}
                         << Reference{"PhotoMas", "AcNo", "M_Type", {kind}}
                         // The days its interest covers go with it.
                         << Reference{"InterestPeriod", "AcNo", "M_Type", {kind}};
            return r;
        };
        Renumbering memb = account("MEMB", "MMMember", "Mno", {"MEMB", "NIDH", "NIDI", "DIVD"});
        memb.references << Reference{"ScrollMast", "AcNo", "M_Type", {"DIVD"}}
                        << Reference{"TranMast", "Mno", "", {}} << Reference{"SaveMast", "MemNo", "", {}}
                        << Reference{"CsavMast", "MemNo", "", {}} << Reference{"OMSaveMast", "MemNo", "", {}}
                        << Reference{"DSaveMast", "MemNo", "", {}} << Reference{"DethBenifit", "MemNo", "", {}}
                        << Reference{"PipdaMas", "MemNo", "", {}} << Reference{"PimaMast", "MemNo", "", {}}
                        << Reference{"Pipagent", "MemNo", "", {}} << Reference{"FDMember", "MemNo", "", {}}
                        << Reference{"LoanMast", "Mno", "", {}} << Reference{"LoanMast", "Jamin1", "", {}}
                        << Reference{"LoanMast", "Jamin2", "", {}} << Reference{"ShareReg", "Mno", "", {}}
                        << Reference{"Dividand", "Mno", "", {}};
        Renumbering csav = account("CSAV", "CsavMast", "CsNo", {"CSAV", "CSVI"});
        csav.references << Reference{"PledgeAcs", "AcNo", "M_Type", {"CSAV"}};
        Renumbering loan = account("LOAN", "LoanMast", "Lno", {"LOAN", "LONI", "PENU"});
        loan.references << Reference{"PledgeAcs", "Lno", "", {}} << Reference{"ShareReg", "Lno", "", {}}
                        << Reference{"PimaMast", "LoanNo", "", {}};
        Renumbering save = account("SAVE", "SaveMast", "Sno", {"SAVE", "SAVI"});
        save.references << Reference{"PledgeAcs", "AcNo", "M_Type", {"SAVE"}};
        Renumbering pima = account("PIMA", "PimaMast", "Num", {"PIMA", "PIMI"});
        pima.references << Reference{"PledgeAcs", "AcNo", "M_Type", {"PIMA"}};
        Renumbering omsv = account("OMSV", "OMSaveMast", "Sno", {"OMSV", "OMSI"});
        omsv.references << Reference{"PledgeAcs", "AcNo", "M_Type", {"OMSV"}};
        Renumbering dsav = account("DSAV", "DSaveMast", "Sno", {"DSAV", "DSVI"});
        dsav.references << Reference{"PledgeAcs", "AcNo", "M_Type", {"DSAV"}};
        return QList<Renumbering>{memb, csav, loan, save, pima, omsv, dsav};
    }();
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
            db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r->master, r->key),
                    {newNumber, oldNumber});
            // The account's kept figures move with its rows; nothing the heads'
            // totals, the numbers or the kinds' days hold changes.
            const QString rows = QStringLiteral("AcNo = ? AND M_Type IN (%1)").arg(valueMarks(r->ledgerKinds.size()));
            const QVariantList kinds = boundValues(r->ledgerKinds);
            noteLedgerAccountRows(db, rows, QVariantList{oldNumber} + kinds);
            db.exec(QStringLiteral("UPDATE TranMast SET AcNo = ? WHERE ") + rows, QVariantList{newNumber, oldNumber} + kinds);
            noteLedgerAccountRows(db, rows, QVariantList{newNumber} + kinds);
            for (const Reference& ref : r->references) {
                QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(ref.table, ref.column);
                QVariantList params{newNumber, oldNumber};
                if (!ref.kindColumn.isEmpty()) {
                    sql += QStringLiteral(" AND %1 IN (%2)").arg(ref.kindColumn, valueMarks(ref.kinds.size()));
                    params += boundValues(ref.kinds);
                }
                db.exec(sql, params);
            }
            t.commit();
            return;
        }
    }
    Notice(session, QStringLiteral("Information"), refusal, MessageIcon::Critical);
    throw Refused(refusal);
}

} // namespace kovira
