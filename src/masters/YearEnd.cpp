#include "masters/YearEnd.h"

#include "core/Passwords.h"
#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/Database.h"

#include <QDateTime>

namespace kovira {

namespace {

const QString kPasswordKey = QStringLiteral("YearEndPassword");
// The hash of the password the program ships with, which stands until the
// society sets its own.
const QString kShippedPasswordHash =
    QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$Q7T7wwDXiOM4b0NX6jxkLg$c3CAXXJSNvM4CbAdyigI4PC5MjceU16zpp1yn4j6Gp0");

bool nominalType(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    return t == QLatin1String("INCOME") || t == QLatin1String("EXPENSE") || t == QLatin1String("SALES")
           || t == QLatin1String("PURCHASE");
}

// One kind of account: its master, key and opening column, and where its
// rows are.
struct AccountKind {
    const char* kind;      // M_Type of its TranMast rows
    const char* master;
    const char* key;
    const char* column;
    bool loan;             // the column holds the amount owed: minus the balance
    bool pipgRows;         // rows in PipgTran, kept by the run
};

const AccountKind kKinds[] = {
    {"MEMB", "MMMember", "Mno", "Op_Baldue", false, false},
    {"NIDH", "MMMember", "Mno", "Niddhi", false, false},
    {"PIMA", "PimaMast", "Num", "Op_Depo", false, false},
    {"PIPG", "PipdaMas", "Num", "Op_Depo", false, true},
    {"LOAN", "LoanMast", "Lno", "Op_Baldue", true, false},
    {"SAVE", "SaveMast", "Sno", "Op_Baldue", false, false},
    {"FIXD", "FDMaster", "FdrNo", "Op_Baldue", false, false},
    {"CSAV", "CsavMast", "CsNo", "Op_Baldue", false, false},
    {"OMSV", "OMSaveMast", "Sno", "Op_Baldue", false, false},
    {"DSAV", "DSaveMast", "Sno", "Op_Baldue", false, false},
};

struct Carried {
    QString kind;
    QString acNo;
    double balance = 0;
};

} // namespace

QStringList yearEndObstacles(Session& session, const QDate& balanceDate)
{
    Database& db = session.db();
    QStringList obstacles;
    if (!balanceDate.isValid()) {
        obstacles << QStringLiteral("The financial year has no last day.");
        return obstacles;
    }
    // A year is closed once it has ended, never while its days are still
    // being worked.
    if (!session.WorkingDate.isValid() || session.WorkingDate <= balanceDate)
        obstacles << QStringLiteral("The year ends on %1; its books can be closed from a working date after that "
                                    "day, not on %2.")
                         .arg(balanceDate.toString(QStringLiteral("dd/MM/yyyy")),
                              session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy")));
    const QVariant closed = db.scalar(QStringLiteral("SELECT MAX(BalanceDate) FROM YearEndRun"));
    if (!closed.isNull() && toDate(closed) >= balanceDate)
        obstacles << QStringLiteral("The books were already closed up to %1.")
                         .arg(toDate(closed).toString(QStringLiteral("dd/MM/yyyy")));

    const SqlFragment heads = headBalancesSql(db, balanceDate);
    QSqlQuery q = db.query(QStringLiteral("SELECT Name, AType, Balance FROM (%1) hb ORDER BY Name").arg(heads.sql),
                           heads.params);
    QStringList open;
    while (q.next())
        if (nominalType(q.value(1).toString()) && roundPaise(q.value(2).toDouble()) != 0)
            open << QStringLiteral("%1 (%2)").arg(q.value(0).toString(), numberText(roundPaise(q.value(2).toDouble())));
    if (!open.isEmpty())
        obstacles << QStringLiteral("These income and expense heads still hold balances; transfer them to the "
                                    "profit-and-loss head first: %1.").arg(open.join(QStringLiteral(", ")));

    const SqlFragment moves = headMovementsSql(db, balanceDate);
    QSqlQuery m = db.query(QStringLiteral("SELECT mv.Head, mv.Movement FROM (%1) mv WHERE mv.Head <> '' AND NOT EXISTS "
                                          "(SELECT 1 FROM Acc_Mast h WHERE h.Name = mv.Head) ORDER BY mv.Head")
                               .arg(moves.sql),
                           moves.params);
    QStringList unknown;
    while (m.next())
        if (roundPaise(m.value(1).toDouble()) != 0)
            unknown << m.value(0).toString();
    if (!unknown.isEmpty())
        obstacles << QStringLiteral("Ledger rows name heads that are not in the chart of accounts; add them first: "
                                    "%1.").arg(unknown.join(QStringLiteral(", ")));
    return obstacles;
}

YearEndResult carryForward(Session& session, const QDate& balanceDate)
{
    Database& db = session.db();
    YearEndResult result;
    Transaction t(db);
    const QStringList obstacles = yearEndObstacles(session, balanceDate);
    if (!obstacles.isEmpty())
        throw Refused(obstacles.join(QLatin1Char('\n')));

    // 1. The heads: each keeps its balance as the new opening.
    const SqlFragment heads = headBalancesSql(db, balanceDate);
    QList<QPair<QString, double>> headBalances;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT Name, Balance FROM (%1) hb").arg(heads.sql), heads.params);
        while (q.next())
            headBalances.append({q.value(0).toString(), roundPaise(q.value(1).toDouble())});
    }
    for (const auto& [name, balance] : headBalances) {
        db.exec(QStringLiteral("UPDATE Acc_Mast SET Op_Cr = ?, Op_Dr = ? WHERE Name = ?"),
                {isCredit(balance), isDebit(balance), name});
        ++result.heads;
    }

    // 2. The accounts of every kind.
    QList<Carried> openingRows;
    for (const AccountKind& k : kKinds) {
        const QString kind = QString::fromLatin1(k.kind);
        const QString master = QString::fromLatin1(k.master);
        const QString key = QString::fromLatin1(k.key);
        const QString column = QString::fromLatin1(k.column);
        const QString rows = k.pipgRows ? QStringLiteral("PipgTran r WHERE r.Num = a.%1").arg(key)
                                        : QStringLiteral("TranMast r WHERE r.M_Type = '%1' AND r.AcNo = a.%2")
                                              .arg(kind, key);
        const QString sql =
            QStringLiteral("SELECT a.%1, a.%2, "
                           "(SELECT COALESCE(SUM(COALESCE(r.Cr_Amt, 0) - COALESCE(r.Dr_Amt, 0)), 0) FROM %3 "
                           "AND r.TranDate <= ?), "
                           "(SELECT COUNT(*) FROM %3 AND r.TranType = '**') "
                           "FROM %4 a WHERE a.%1 IS NOT NULL")
                .arg(key, column, rows, master);
        QList<Carried> accounts;
        QList<Carried> columnOnly;
        QSqlQuery q = db.query(sql, {balanceDate});
        while (q.next()) {
            Carried c;
            c.kind = kind;
            c.acNo = q.value(0).toString();
            const double stored = q.value(1).toDouble();
            const double fromColumn = k.loan ? -stored : stored;
            c.balance = q.value(2).toDouble();
            if (q.value(3).toInt() == 0 && roundPaise(fromColumn) != 0) {
                // An opening keyed only into the column is part of the balance.
                c.balance += fromColumn;
                columnOnly.append({kind, c.acNo, roundPaise(fromColumn)});
            }
            c.balance = roundPaise(c.balance);
            accounts << c;
        }
        for (const Carried& c : accounts) {
            db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(master, column, key),
                    {k.loan ? roundPaise(-c.balance) : c.balance, c.acNo});
            ++result.accounts;
            if (!k.pipgRows && c.balance != 0)
                openingRows << c;
        }
        if (k.pipgRows) {
            // The daily deposit's rows stay; an opening that was only in the
            // column becomes an opening row dated before the closed year.
            const QDate before = session.FinYearStart.isValid() ? session.FinYearStart.addDays(-1)
                                                                : balanceDate.addYears(-1);
            for (const Carried& c : columnOnly)
                db.exec(QStringLiteral("INSERT INTO PipgTran (Rec_No, M_Type, Num, Ano, TranDate, TranType, Cr_Amt, "
                                       "Dr_Amt, Cr_Ac, Dr_Ac, Narration) SELECT 0, 'PIPG', Num, Ano, ?, '**', ?, ?, "
                                       "'', '', 'Opening Balance' FROM PipdaMas WHERE Num = ?"),
                        {before, c.balance > 0 ? c.balance : 0.0, c.balance < 0 ? -c.balance : 0.0, c.acNo});
        }
    }

    // 3. The year's rows go; the openings stand in their place. The kept
    // totals of those days go with them, and the openings are added to
    // them as rows.
    noteLedgerRowsRemovedUpTo(db, balanceDate);
    result.rowsRemoved = db.exec(QStringLiteral("DELETE FROM TranMast WHERE TranDate <= ?"), {balanceDate});
    for (const Carried& c : openingRows) {
        const bool nidhi = c.kind == QLatin1String("NIDH");
        const QString crAc = nidhi ? QStringLiteral("Nidhi A/c") : QString("");
        const double cr = c.balance > 0 ? c.balance : 0.0, dr = c.balance < 0 ? -c.balance : 0.0;
        db.exec(QStringLiteral("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, Ano, TranDate, TranType, Cr_Amt, "
                               "Dr_Amt, Cr_Ac, Dr_Ac, Narration, RptMod, Payment) "
                               "VALUES (0, 0, ?, ?, '', ?, '**', ?, ?, ?, '', 'Opening Balance', ?, 'OpBalance')"),
                {c.kind, c.acNo, balanceDate, cr, dr, crAc, c.kind});
        noteLedgerRowAdded(db, balanceDate, c.kind, c.acNo, crAc, QString(""), QStringLiteral("**"), cr, dr,
                           QStringLiteral("Opening Balance"), c.kind, 0.0);
    }

    db.exec(QStringLiteral("INSERT INTO YearEndRun (FinYear, BalanceDate, RunOn, RunBy) VALUES (?, ?, ?, ?)"),
            {session.FinYear.isEmpty() ? balanceDate.toString(Qt::ISODate) : session.FinYear, balanceDate,
             QDateTime::currentDateTime(), session.CurrentUser});
    t.commit();

    // A year's rows were removed and every master rewritten: the engine's
    // statistics and, on PostgreSQL, its record of which pages hold only
    // live rows are brought up to date, so that the reads keep their plans
    // and their index-only scans. Inside a caller's transaction its owner does
    // this after committing. The carry-forward stands if this fails; the
    // reads are only slower until the engine's own upkeep catches up.
    if (db.transactionDepth() == 0) {
        QStringList tables{QStringLiteral("TranMast"), QStringLiteral("HeadDayTotal"), QStringLiteral("Acc_Mast"),
                           QStringLiteral("PipgTran")};
        for (const AccountKind& k : kKinds)
            if (!tables.contains(QLatin1String(k.master)))
                tables << QString::fromLatin1(k.master);
        try {
            db.analyze(tables);
        } catch (const DbError&) {
        }
    }
    return result;
}

bool yearEndPasswordMatches(Session& session, const QString& typed)
{
    const QString stored = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), kPasswordKey);
    return verifyPassword(typed.toUpper(), stored.isEmpty() ? kShippedPasswordHash : stored);
}

void setYearEndPassword(Session& session, const QString& password)
{
    if (password.isEmpty())
        throw KoviraError(QStringLiteral("The password cannot be empty."));
    if (!session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), kPasswordKey, hashPassword(password.toUpper())))
        throw KoviraError(QStringLiteral("Cannot write the year-end password to Policy.ini"));
}

} // namespace kovira
