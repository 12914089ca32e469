#include "books/InterestDateLock.h"

#include "books/DayControl.h"

#include "platform/Errors.h"
#include "core/MasterLists.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Lock/ Unlock Interest Date");

using Master = InterestMaster;

const Master* master(const QString& kind)
{
    for (const Master& m : InterestMasters())
        if (m.kind == kind)
            return &m;
    return nullptr;
}

QStringList firstColumn(Database& db, const QString& sql)
{
    QStringList values;
    QSqlQuery q = db.query(sql);
    while (q.next())
        values << q.value(0).toString().trimmed();
    return values;
}

} // namespace

const QStringList& InterestDateKinds()
{
    static const QStringList kinds = [] {
        QStringList k;
        for (const Master& m : InterestMasters())
            k << m.kind;
        return k;
    }();
    return kinds;
}

bool InterestDateKindNeedsProduct(const QString& kind)
{
    const Master* m = master(kind);
    return m && !m->productColumn.isEmpty();
}

QStringList LoanProductNames(Database& db)
{
    return firstColumn(db, QStringLiteral("SELECT Name FROM Lo_Multi ORDER BY Code"));
}

QStringList DepositSchemes(Database& db)
{
    return firstColumn(
        db, QStringLiteral("SELECT DISTINCT Scheme FROM FDMaster WHERE Scheme IS NOT NULL ORDER BY Scheme"));
}

int SetInterestDates(Session& session, const QString& kind, const QString& product, const QDate& date)
{
    if (!SupervisorMay(session, kTitle))
        throw Refused(QStringLiteral("no right"));
    const Master* m = master(kind);
    if (!m)
        refuseWithNotice(session, kTitle, QStringLiteral("Choose the kind of account from the list."));
    if (!date.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Type the date as dd/mm/yyyy."));
    if (!CheckDayOpen(session, date, true))
        throw Refused(QStringLiteral("day not open"));
    if (m->table.isEmpty())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("Share accounts have no last interest date; nothing was changed."));
    if (!m->productColumn.isEmpty() && product.trimmed().isEmpty())
        refuseWithNotice(session, kTitle,
                         m->productColumn == QLatin1String("Scheme")
                             ? ChooseFromMasterList(MasterList::FdSchemes, QStringLiteral("deposit scheme"),
                                                    !DepositSchemes(session.db()).isEmpty())
                             : ChooseFromMasterList(MasterList::LoanTypes, QStringLiteral("loan type"),
                                                    !LoanProductNames(session.db()).isEmpty()));

    Database& db = session.db();
    Transaction t(db);
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE Cl_Dt IS NULL").arg(m->key, m->opened, m->table);
    QVariantList params;
    if (!m->productColumn.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(m->productColumn);
        params << product.trimmed();
    }
    QList<std::pair<QString, QDate>> accounts;
    QSqlQuery q = db.query(sql + QStringLiteral(" ORDER BY %1").arg(m->key), params);
    while (q.next())
        accounts.append({q.value(0).toString().trimmed(), storedDate(q.value(1))});
    q.finish();
    // Each account to the later of the date and the day before its opening;
    // one without an opening date keeps no interest date.
    QStringList refused;
    int set = 0;
    for (const auto& [acNo, opened] : accounts) {
        if (!opened.isValid()) {
            db.exec(QStringLiteral("UPDATE %1 SET LastIntDate = NULL WHERE %2 = ? AND NOT EXISTS (SELECT 1 FROM "
                                   "InterestPeriod p WHERE p.M_Type = ? AND p.AcNo = %1.%2)")
                        .arg(m->table, m->key),
                    {acNo, m->code});
            ++set;
            continue;
        }
        const QString why = MoveCoverEnd(db, m->code, acNo, std::max(date, opened.addDays(-1)));
        if (why.isEmpty())
            ++set;
        else
            refused << why;
    }
    if (!refused.isEmpty())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("%1\n%2Nothing was changed.")
                             .arg(refused.mid(0, 5).join(QLatin1Char('\n')),
                                  refused.size() > 5 ? QStringLiteral("And %1 more.\n").arg(refused.size() - 5)
                                                     : QString()));
    t.commit();
    return set;
}

QList<LoanLockRow> LoanLockList(Database& db, const QString& loanType)
{
    QList<LoanLockRow> rows;
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, m.Name, l.SecDate, l.LoanAmt, l.IntLock FROM LoanMast l "
                                          "INNER JOIN MMMember m ON m.Mno = l.Mno "
                                          "WHERE l.LoanType = ? AND l.cl_Dt IS NULL ORDER BY l.SecDate, l.Lno"),
                           {loanType.trimmed()});
    while (q.next()) {
        LoanLockRow r;
        r.lno = q.value(0).toString().trimmed();
        r.name = q.value(1).toString().trimmed();
        r.secDate = storedDate(q.value(2));
        r.loanAmt = q.value(3).toDouble();
        r.storedMark = q.value(4).isNull() ? QString() : q.value(4).toString().trimmed();
        r.mark = r.storedMark;
        rows << r;
    }
    return rows;
}

int SaveLoanLocks(Session& session, const QList<LoanLockRow>& rows, const QDate& date)
{
    if (!SupervisorMay(session, QStringLiteral("Interest Calculation Loack")))
        throw Refused(QStringLiteral("no right"));
    if (!date.isValid())
        refuseWithNotice(session, QStringLiteral("Interest Calculation Loack"),
                         QStringLiteral("Type the date from which interest counts, as dd/mm/yyyy."));
    Database& db = session.db();
    Transaction t(db);
    int written = 0;
    QStringList refused;
    for (const LoanLockRow& r : rows) {
        if (r.mark == r.storedMark)
            continue;
        const QVariant lock = r.mark == QLatin1String("Y") ? QVariant(QStringLiteral("Y"))
                                                            : QVariant(QMetaType(QMetaType::QString));
        if (const QString why = MoveCoverEnd(db, QStringLiteral("LOAN"), r.lno, date); !why.isEmpty())
            refused << why;
        written += db.exec(QStringLiteral("UPDATE LoanMast SET IntLock = ? WHERE Lno = ?"), {lock, r.lno});
    }
    if (!refused.isEmpty())
        refuseWithNotice(session, QStringLiteral("Interest Calculation Loack"),
                         refused.mid(0, 5).join(QLatin1Char('\n')) + QStringLiteral("\nNothing was changed."));
    t.commit();
    return written;
}

} // namespace kovira
