#include "masters/YearEnd.h"

#include "core/StringHelpers.h"
#include "core/Passwords.h"
#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/PostingChecks.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QSqlQuery>

#include <cmath>

#include <algorithm>

namespace kovira {

namespace {

const QString kPasswordKey = QStringLiteral("YearEndPassword");
// The hash of the password the program ships with, which stands until the
// society sets its own.
const QString kShippedPasswordHash =
    QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$Q7T7wwDXiOM4b0NX6jxkLg$c3CAXXJSNvM4CbAdyigI4PC5MjceU16zpp1yn4j6Gp0");

bool nominalType(const QString& type)
{
    const QString t = UpperKeyLetters(type.trimmed());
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
    QVariant agent;  // the daily deposits'
};

// Sets columns of a table's rows found by their key (case-blind) from rows
// of values, the key's first: a bounded number of rows a statement, each an
// update joined to its list of values.
void setByKey(Database& db, const QString& table, const QString& key, const QStringList& columns,
              const QList<QVariantList>& rows)
{
    constexpr qsizetype kRowsPerStatement = 500;
    const bool pg = db.engine() == Engine::PostgreSQL;
    QStringList sets;
    for (qsizetype c = 0; c < columns.size(); ++c)
        sets << QStringLiteral("%1 = v.column%2").arg(columns[c]).arg(c + 2);
    // PostgreSQL types a list's values as texts unless told: the key as the
    // case-blind names are, the amounts as amounts.
    QStringList marks{pg ? QStringLiteral("CAST(? AS CITEXT)") : QStringLiteral("?")};
    for (qsizetype c = 0; c < columns.size(); ++c)
        marks << (pg ? QStringLiteral("CAST(? AS DOUBLE PRECISION)") : QStringLiteral("?"));
    const QString row = QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    for (qsizetype at = 0; at < rows.size(); at += kRowsPerStatement) {
        const qsizetype n = std::min(rows.size() - at, kRowsPerStatement);
        QVariantList params;
        for (qsizetype i = at; i < at + n; ++i)
            params << rows[i];
        db.exec(QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) v WHERE %1.%4 = v.column1")
                    .arg(table, sets.join(QStringLiteral(", ")), QStringList(n, row).join(QStringLiteral(", ")), key),
                params);
    }
}

} // namespace

QStringList yearEndObstacles(Session& session, const QDate& balanceDate)
{
    Database& db = session.db();
    QStringList obstacles;
    if (!balanceDate.isValid()) {
        obstacles << QStringLiteral("The financial year has no last day.");
        return obstacles;
    }
    // A year is closed on its last day (the working date the year screen
    // lets the clerk choose), never while days before it are still to come.
    if (!session.WorkingDate.isValid() || session.WorkingDate < balanceDate)
        obstacles << QStringLiteral("The year ends on %1; its books are closed with that day as the working date, "
                                    "not on %2.")
                         .arg(balanceDate.toString(QStringLiteral("dd/MM/yyyy")),
                              session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy")));
    if (const QDate closed = BooksClosedTo(db); closed.isValid() && closed >= balanceDate)
        obstacles << QStringLiteral("The books were already closed up to %1.")
                         .arg(closed.toString(QStringLiteral("dd/MM/yyyy")));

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

    // What a voucher moved on sides that name no head (a former system's
    // row the import took without its head) no head's balance carries: the
    // year would drop it. A pair of legs that each name their own account's
    // head on one side moves nothing there together.
    //
    // A voucher is its number and its day, whoever wrote its legs: a
    // converter writes each leg of a former voucher under its account's
    // kind (a compulsory saving's credit and the cash's debit), and the
    // loan import writes a new loan's own leg under the loan's kind and its
    // deductions and payment under the new-loan voucher's code, where the
    // program's own new-loan voucher writes every leg under that code. Rows
    // of no number are each writer's own of the day, as the program writes
    // them.
    constexpr int kVouchersNamed = 20;
    const QString onNoHead = QStringLiteral(
        "(CASE WHEN Cr_Ac IS NULL OR Cr_Ac = '' THEN COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0) ELSE 0 END) - "
        "(CASE WHEN Dr_Ac IS NULL OR Dr_Ac = '' THEN COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0) ELSE 0 END)");
    QSqlQuery noHead = db.query(
        QStringLiteral("SELECT MIN(Rno), TranDate, MIN(M_Type), MIN(AcNo), SUM(%1), COUNT(*), MAX(Rno), "
                       "COALESCE(Rec_No, 0) FROM TranMast "
                       "WHERE TranDate <= ? AND (TranType IS NULL OR TranType <> '**') AND (Cr_Ac IS NULL OR "
                       "Cr_Ac = '' OR Dr_Ac IS NULL OR Dr_Ac = '') "
                       "GROUP BY COALESCE(Rec_No, 0), TranDate, "
                       "CASE WHEN COALESCE(Rec_No, 0) = 0 THEN COALESCE(RptMod, '') ELSE '' END "
                       "HAVING ABS(SUM(%1)) >= 0.005 ORDER BY TranDate, MIN(Rno) LIMIT %2")
            .arg(onNoHead)
            .arg(kVouchersNamed + 1),
        {balanceDate});
    QStringList rows;
    while (noHead.next()) {
        if (rows.size() == kVouchersNamed) {
            rows << QStringLiteral("and more");
            break;
        }
        const QString day = toDate(noHead.value(1)).toString(QStringLiteral("dd/MM/yyyy"));
        const QString amount = numberText(roundPaise(std::abs(noHead.value(4).toDouble())));
        const int legs = noHead.value(5).toInt();
        if (legs > 1) {
            // The voucher as a whole is out by its sum: no one row is.
            const double number = noHead.value(7).toDouble();
            rows << QStringLiteral("%1 of %2, %3 rows from row %4 to row %5, out by %6")
                        .arg(number != 0 ? QStringLiteral("voucher %1").arg(numberText(number))
                                         : QStringLiteral("the rows of no voucher number"),
                             day)
                        .arg(legs)
                        .arg(noHead.value(0).toString(), noHead.value(6).toString(), amount);
            continue;
        }
        const QString account =
            QStringLiteral("%1 %2").arg(noHead.value(2).toString().trimmed(), noHead.value(3).toString().trimmed())
                .trimmed();
        rows << QStringLiteral("row %1 of %2%3 (%4)")
                    .arg(noHead.value(0).toString(), day, account.isEmpty() ? QString() : QStringLiteral(", ") + account,
                         amount);
    }
    if (!rows.isEmpty())
        obstacles << QStringLiteral("Ledger rows move money with no head on one side, which no head's balance "
                                    "carries into the next year; correct each to name its head first: %1.")
                         .arg(rows.join(QStringLiteral("; ")));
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
    {
        QList<QVariantList> openings;
        for (const auto& [name, balance] : headBalances) {
            openings << QVariantList{name, isCredit(balance), isDebit(balance)};
            ++result.heads;
        }
        setByKey(db, QStringLiteral("Acc_Mast"), QStringLiteral("Name"), {QStringLiteral("Op_Cr"), QStringLiteral("Op_Dr")},
                 openings);
    }

    // 2. What each loan has been paid out of its sanction up to the balance
    // date is kept with the loan: the year's payout rows go, and the opening
    // row that takes their place carries the balance, not what was paid out.
    // Read before the loans' openings change.
    {
        const SqlFragment paid = loanPaidOutSql(QString(), balanceDate);
        QList<QVariantList> figures;
        QSqlQuery q = db.query(QStringLiteral("SELECT p.Lno, p.PaidOut FROM (%1) p WHERE p.Lno IS NOT NULL").arg(paid.sql),
                               paid.params);
        while (q.next())
            figures << QVariantList{q.value(0).toString(), roundPaise(q.value(1).toDouble())};
        setByKey(db, QStringLiteral("LoanMast"), QStringLiteral("Lno"), {QStringLiteral("Op_PaidOut")}, figures);
    }

    // The interest the transfer posted to an open daily deposit's ledger
    // rows alone is the holder's: its closing would bring it onto the
    // sheet, and the year's rows are about to go. It comes onto the sheet
    // now, on its own day, so the balance carried and every later reading
    // of the account hold it. (A closed account's closing brought it there.)
    db.exec(QStringLiteral("INSERT INTO PipgTran (Rec_No, M_Type, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, "
                           "Cr_Ac, Dr_Ac, Narration, RptMod, AddUser) "
                           "SELECT t.Rec_No, t.M_Type, t.AcNo, a.Ano, t.TranDate, t.TranType, t.Cr_Amt, t.Dr_Amt, "
                           "t.Cr_Ac, t.Dr_Ac, t.Narration, t.RptMod, t.AddUser FROM TranMast t "
                           "INNER JOIN PipdaMas a ON a.Num = t.AcNo "
                           "WHERE t.M_Type = ? AND t.RptMod = ? AND t.TranType = ? AND t.TranDate <= ? "
                           "AND a.Cl_Dt IS NULL"),
            {QStringLiteral("PIPG"), QStringLiteral("PIPG"), QStringLiteral("I"), balanceDate});

    // 3. The accounts of every kind: each one's balance at the balance date
    // and whether it has an opening row (of any date), in one grouped pass
    // over the kind's kept years (and months, and the month's rows, when the
    // balance date ends no year); the daily deposit's rows are in PipgTran.
    // The daily deposit's column holds what the last year end carried,
    // which its kept rows up to that day already give: only what differs
    // from it was keyed into the column alone.
    const QDate carriedAt = BooksClosedTo(db);
    QList<Carried> openingRows;
    for (const AccountKind& k : kKinds) {
        const QString kind = QString::fromLatin1(k.kind);
        const QString master = QString::fromLatin1(k.master);
        const QString key = QString::fromLatin1(k.key);
        const QString column = QString::fromLatin1(k.column);
        QString sql;
        QVariantList params;
        if (k.pipgRows) {
            // SQLite sums each account's rows up to the day through the
            // account index; PostgreSQL in one grouped pass over the rows up
            // to the day and the openings, joined to the masters.
            if (db.engine() == Engine::PostgreSQL)
                sql = QStringLiteral("SELECT a.%1, a.%2, COALESCE(r.Balance, 0), COALESCE(r.Openings, 0), a.Ano, "
                                     "COALESCE(r.Carried, 0) FROM %3 a "
                                     "LEFT JOIN (SELECT Num, SUM(CASE WHEN TranDate <= ? THEN COALESCE(Cr_Amt, 0) - "
                                     "COALESCE(Dr_Amt, 0) ELSE 0 END) AS Balance, SUM(CASE WHEN TranType = '**' THEN 1 "
                                     "ELSE 0 END) AS Openings, %4 AS Carried FROM PipgTran WHERE Num IS NOT NULL AND "
                                     "(TranDate <= ? OR TranType = '**') GROUP BY Num) r ON a.%1 = r.Num "
                                     "WHERE a.%1 IS NOT NULL")
                          .arg(key, column, master,
                               carriedAt.isValid() ? QStringLiteral("SUM(CASE WHEN TranDate <= ? THEN COALESCE(Cr_Amt, "
                                                                    "0) - COALESCE(Dr_Amt, 0) ELSE 0 END)")
                                                   : QStringLiteral("0"));
            else
                sql = QStringLiteral("SELECT a.%1, a.%2, "
                                     "(SELECT COALESCE(SUM(COALESCE(r.Cr_Amt, 0) - COALESCE(r.Dr_Amt, 0)), 0) FROM "
                                     "PipgTran r WHERE r.Num = a.%1 AND r.TranDate <= ?), "
                                     "(SELECT COUNT(*) FROM PipgTran r WHERE r.Num = a.%1 AND r.TranType = '**'), a.Ano, "
                                     "%4 FROM %3 a WHERE a.%1 IS NOT NULL")
                          .arg(key, column, master,
                               carriedAt.isValid()
                                   ? QStringLiteral("(SELECT COALESCE(SUM(COALESCE(r.Cr_Amt, 0) - COALESCE(r.Dr_Amt, "
                                                    "0)), 0) FROM PipgTran r WHERE r.Num = a.%1 AND r.TranDate <= ?)")
                                         .arg(key)
                                   : QStringLiteral("0"));
            params << balanceDate;
            if (carriedAt.isValid())
                params << carriedAt;
            if (db.engine() == Engine::PostgreSQL)
                params << balanceDate;
        } else {
            const SqlFragment asOf = accountTotalsSql(db, kind, balanceDate);
            const SqlFragment ever = accountTotalsSql(db, kind, QDate());
            sql = QStringLiteral("SELECT a.%1, a.%2, COALESCE(b.Balance, 0), COALESCE(o.Opening, 0) FROM %3 a "
                                 "LEFT JOIN (SELECT t.AcNo AS AcNo, SUM(t.Credits - t.Debits) AS Balance FROM (%4) t "
                                 "GROUP BY t.AcNo) b ON a.%1 = b.AcNo "
                                 "LEFT JOIN (SELECT t.AcNo AS AcNo, 1 AS Opening FROM (%5) t WHERE t.TranType = '**' "
                                 "GROUP BY t.AcNo) o ON a.%1 = o.AcNo "
                                 "WHERE a.%1 IS NOT NULL")
                      .arg(key, column, master, asOf.sql, ever.sql);
            params << asOf.params << ever.params;
        }
        QList<Carried> accounts;
        QList<Carried> columnOnly;
        QSqlQuery q = db.query(sql, params);
        while (q.next()) {
            Carried c;
            c.kind = kind;
            c.acNo = q.value(0).toString();
            const double stored = q.value(1).toDouble();
            double fromColumn = k.loan ? -stored : stored;
            if (k.pipgRows)
                fromColumn -= q.value(5).toDouble();
            c.balance = q.value(2).toDouble();
            if (q.value(3).toInt() == 0 && roundPaise(fromColumn) != 0) {
                // An opening keyed only into the column is part of the balance.
                c.balance += fromColumn;
                columnOnly.append({kind, c.acNo, roundPaise(fromColumn), k.pipgRows ? q.value(4) : QVariant()});
            }
            c.balance = roundPaise(c.balance);
            accounts << c;
        }
        QList<QVariantList> openings;
        for (const Carried& c : accounts) {
            openings << QVariantList{c.acNo, k.loan ? roundPaise(-c.balance) : c.balance};
            ++result.accounts;
            if (!k.pipgRows && c.balance != 0)
                openingRows << c;
        }
        setByKey(db, master, key, {column}, openings);
        if (k.pipgRows) {
            // The daily deposit's rows stay; an opening that was only in the
            // column becomes an opening row dated before the closed year.
            const QDate before = session.FinYearStart.isValid() ? session.FinYearStart.addDays(-1)
                                                                : balanceDate.addYears(-1);
            QList<QVariantList> pipgOpenings;
            for (const Carried& c : columnOnly)
                pipgOpenings << QVariantList{0, QStringLiteral("PIPG"), c.acNo, c.agent, before, QStringLiteral("**"),
                                             c.balance > 0 ? c.balance : 0.0, c.balance < 0 ? -c.balance : 0.0,
                                             QString(""), QString(""), QStringLiteral("Opening Balance")};
            db.insertRows(QStringLiteral("PipgTran"),
                          {QStringLiteral("Rec_No"), QStringLiteral("M_Type"), QStringLiteral("Num"), QStringLiteral("Ano"),
                           QStringLiteral("TranDate"), QStringLiteral("TranType"), QStringLiteral("Cr_Amt"),
                           QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Ac"), QStringLiteral("Dr_Ac"),
                           QStringLiteral("Narration")},
                          pipgOpenings);
        }
    }

    // 4. The year's rows go; the openings stand in their place. The kept
    // totals of those days go with them, and the openings are added to
    // them as rows.
    noteLedgerRowsRemovedUpTo(db, balanceDate);
    result.rowsRemoved = db.exec(QStringLiteral("DELETE FROM TranMast WHERE TranDate <= ?"), {balanceDate});
    QList<QVariantList> rows;
    for (const Carried& c : openingRows) {
        const bool nidhi = c.kind == QLatin1String("NIDH");
        const QString crAc = nidhi ? QStringLiteral("Nidhi A/c") : QString("");
        const double cr = c.balance > 0 ? c.balance : 0.0, dr = c.balance < 0 ? -c.balance : 0.0;
        rows << QVariantList{0, 0, c.kind, c.acNo, QString(""), balanceDate, QStringLiteral("**"), cr, dr, crAc,
                             QString(""), QStringLiteral("Opening Balance"), c.kind, QStringLiteral("OpBalance")};
        noteLedgerRowAdded(db, balanceDate, c.kind, c.acNo, crAc, QString(""), QStringLiteral("**"), cr, dr,
                           QStringLiteral("Opening Balance"), c.kind, 0.0);
    }
    db.insertRows(QStringLiteral("TranMast"),
                  {QStringLiteral("Rec_No"), QStringLiteral("Sid"), QStringLiteral("M_Type"), QStringLiteral("AcNo"),
                   QStringLiteral("Ano"), QStringLiteral("TranDate"), QStringLiteral("TranType"),
                   QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Ac"), QStringLiteral("Dr_Ac"),
                   QStringLiteral("Narration"), QStringLiteral("RptMod"), QStringLiteral("Payment")},
                  rows);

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
