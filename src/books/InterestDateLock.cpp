#include "books/InterestDateLock.h"

#include "books/DayControl.h"

#include "platform/Errors.h"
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

// Every table and column here is fixed by this list, never typed by a person.
const QList<Master>& masters()
{
    static const QList<Master> list{
        {"Daily Saving", "PIPG", "PipdaMas", "Num", "Op_Dt", "Op_Dt", ""},
        {"Monthly Saving", "PIMA", "PimaMast", "Num", "Op_Dt", "Op_Dt", ""},
        {"Member / Share", "", "", "", "", "", ""},
        {"Compulsory Saving", "CSAV", "CsavMast", "CsNo", "Op_Dt", "Op_Dt", ""},
        {"Loan", "LOAN", "LoanMast", "Lno", "SecDate", "SecDate", "LoanType"},
        {"Saving", "SAVE", "SaveMast", "Sno", "Op_Dt", "Op_Dt", ""},
        {"Special Saving", "OMSV", "OMSaveMast", "Sno", "Op_Dt", "Op_Dt", ""},
        {"Dividand Saving", "DSAV", "DSaveMast", "Sno", "Op_Dt", "Op_Dt", ""},
        {"Fix Deposit", "FIXD", "FDMaster", "FdrNo", "AsOfDate", "Fd_Date", "Scheme"},
    };
    return list;
}

const Master* master(const QString& kind)
{
    for (const Master& m : masters())
        if (m.kind == kind)
            return &m;
    return nullptr;
}

// The day before a date column, as a date; an empty date stays empty.
QString dayBefore(Database& db, const QString& column)
{
    return db.engine() == Engine::SQLite ? QStringLiteral("date(%1, '-1 day')").arg(column)
                                         : QStringLiteral("(CAST(%1 AS DATE) - 1)").arg(column);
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
        for (const Master& m : masters())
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
                         m->productColumn == QLatin1String("Scheme") ? QStringLiteral("Choose the deposit scheme.")
                                                                     : QStringLiteral("Choose the loan type."));

    Database& db = session.db();
    Transaction t(db);
    const int accounts = ResetLastIntDates(db, *m, m->opened, product, date);
    t.commit();
    return accounts;
}

const InterestMaster* InterestMasterOf(const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    for (const Master& m : masters())
        if (m.code == code && !m.table.isEmpty())
            return &m;
    return nullptr;
}

int ResetLastIntDates(Database& db, const InterestMaster& master, const QString& openedColumn,
                      const QString& product, const QDate& date, const QString& leaveOut,
                      const QVariantList& leaveOutParams)
{
    const Master* m = &master;
    if (openedColumn != m->opened && openedColumn != m->runOpened)
        throw KoviraError(QStringLiteral("No opening date %1 in %2.").arg(openedColumn, m->table));
    // The open accounts of the kind (and product), in one statement: each
    // takes the date, or the day before it was opened when it was opened
    // later; an account without an opening date keeps no interest date.
    QString where = QStringLiteral(" WHERE cl_Dt IS NULL");
    QVariantList params;
    if (!m->productColumn.isEmpty()) {
        where += QStringLiteral(" AND %1 = ?").arg(m->productColumn);
        params << product.trimmed();
    }
    if (!leaveOut.isEmpty()) {
        where += QStringLiteral(" AND NOT (%1)").arg(leaveOut);
        params << leaveOutParams;
    }
    const auto [value, valueParams] = ResetLastIntDate(db, openedColumn, date);
    const int accounts =
        db.exec(QStringLiteral("UPDATE %1 SET LastIntDate = %2").arg(m->table, value) + where, valueParams + params);
    return accounts;
}

std::pair<QString, QVariantList> ResetLastIntDate(Database& db, const QString& openedColumn, const QDate& date)
{
    return {QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %1 > ? THEN %2 ELSE ? END")
                .arg(openedColumn, dayBefore(db, openedColumn)),
            {date.addDays(1), dateParam(date)}};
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
    for (const LoanLockRow& r : rows) {
        if (r.mark == r.storedMark)
            continue;
        const QVariant lock = r.mark == QLatin1String("Y") ? QVariant(QStringLiteral("Y"))
                                                            : QVariant(QMetaType(QMetaType::QString));
        written += db.exec(QStringLiteral("UPDATE LoanMast SET IntLock = ?, LastIntDate = ? WHERE Lno = ?"),
                           {lock, dateParam(date), r.lno});
    }
    t.commit();
    return written;
}

} // namespace kovira
