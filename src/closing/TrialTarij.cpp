#include "closing/TrialTarij.h"

#include "core/NumberFormat.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSqlQuery>

#include <exception>
#include <memory>
#include <thread>

namespace kovira {

double TrialTarijRow::closing() const
{
    return roundPaise(OpBalance + Balance);
}

SqlFragment trialTarijSql(const Database& db, const QDate& from, const QDate& to)
{
    // Each side's sums: the movement up to the To date and the period's
    // credits (Cr_Amt) and debits (Dr_Amt) of the rows dated from From.
    SqlFragment f;
    QString sql = QStringLiteral(
        "SELECT h.Name AS Name, h.AType AS AType, h.AliasName AS AliasName, h.SrNo AS SrNo, "
        "COALESCE(h.Op_Cr, 0) - COALESCE(h.Op_Dr, 0) AS OpBalance, ");
    if (db.engine() == Engine::PostgreSQL) {
        // One pass over the ledger by pair of heads, which PostgreSQL shares
        // between parallel workers; each pair's sums then go to its credit
        // head and, the other way round, to its debit head. The pass groups
        // the names as they are spelt and folds their case only on the pairs
        // it leaves (see headBalancesSql).
        sql += QStringLiteral(
            "COALESCE(m.Mov, 0) AS Balance, COALESCE(m.PCr, 0) AS totCr, COALESCE(m.PDr, 0) AS totDr "
            "FROM Acc_Mast h LEFT JOIN ("
            "WITH pairs AS (SELECT Cr_Ac::text AS CrHead, Dr_Ac::text AS DrHead,"
            " COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) AS Mov,"
            " COALESCE(SUM(Cr_Amt) FILTER (WHERE TranDate >= ?), 0) AS PCr,"
            " COALESCE(SUM(Dr_Amt) FILTER (WHERE TranDate >= ?), 0) AS PDr"
            " FROM TranMast WHERE (TranType IS NULL OR TranType::text <> '**') AND TranDate <= ?"
            " GROUP BY Cr_Ac::text, Dr_Ac::text) "
            "SELECT Head, SUM(Mov) AS Mov, SUM(PCr) AS PCr, SUM(PDr) AS PDr FROM ("
            "SELECT CrHead::citext AS Head, Mov, PCr, PDr FROM pairs"
            " UNION ALL SELECT DrHead::citext, -Mov, PDr, PCr FROM pairs) hp GROUP BY Head"
            ") m ON m.Head = h.Name");
        f.params << from << from << to;
        f.sql = sql;
        return f;
    }
    // SQLite, one thread: each side grouped by its head, read in head order
    // from that head's index, which carries the date, the type and both
    // amounts. The rows before the period give the movement brought forward
    // and the period's rows their credits and debits, so each side reads each
    // row of the index once and sums it without a test of its date.
    const QDate before = from.isValid() && from <= to ? from : to.addDays(1);
    const QString broughtForward = QStringLiteral(
        "(SELECT %1 AS Head, SUM(Cr_Amt) - SUM(Dr_Amt) AS Mov FROM TranMast"
        " WHERE (TranType IS NULL OR TranType <> '**') AND TranDate < ? GROUP BY %1)");
    const QString period = QStringLiteral(
        "(SELECT %1 AS Head, SUM(Cr_Amt) AS PCr, SUM(Dr_Amt) AS PDr FROM TranMast"
        " WHERE (TranType IS NULL OR TranType <> '**') AND TranDate >= ? AND TranDate <= ? GROUP BY %1)");
    sql += QStringLiteral(
        "COALESCE(cb.Mov, 0) + COALESCE(cp.PCr, 0) - COALESCE(cp.PDr, 0)"
        " - COALESCE(db.Mov, 0) - COALESCE(dp.PCr, 0) + COALESCE(dp.PDr, 0) AS Balance, "
        "COALESCE(cp.PCr, 0) + COALESCE(dp.PDr, 0) AS totCr, "
        "COALESCE(cp.PDr, 0) + COALESCE(dp.PCr, 0) AS totDr "
        "FROM Acc_Mast h LEFT JOIN %1 cb ON h.Name = cb.Head LEFT JOIN %2 cp ON h.Name = cp.Head"
        " LEFT JOIN %3 db ON h.Name = db.Head LEFT JOIN %4 dp ON h.Name = dp.Head")
               .arg(broughtForward.arg(QStringLiteral("Cr_Ac")), period.arg(QStringLiteral("Cr_Ac")),
                    broughtForward.arg(QStringLiteral("Dr_Ac")), period.arg(QStringLiteral("Dr_Ac")));
    f.params << before << before << to << before << before << to;
    f.sql = sql;
    return f;
}

namespace {

// One side of the ledger for the period, by head: the movement brought
// forward from before the period and the period's credits and debits of the
// rows whose `column` names the head.
struct SideSums {
    double Mov = 0;
    double PCr = 0;
    double PDr = 0;
};

// Head names match as SQLite's NOCASE matches them: ASCII letters without
// regard to case, every other character as it is.
QString nocaseKey(const QString& name)
{
    QString key = name;
    for (QChar& c : key)
        if (c.unicode() < 128)
            c = c.toLower();
    return key;
}

QHash<QString, SideSums> readSide(Database& db, const QString& column, const QDate& before, const QDate& to)
{
    // The two ranges of the head's index, each read once, as trialTarijSql
    // reads them.
    const QString sql =
        QStringLiteral("SELECT %1, SUM(Cr_Amt) - SUM(Dr_Amt), 0, 0 FROM TranMast"
                       " WHERE (TranType IS NULL OR TranType <> '**') AND TranDate < ? GROUP BY %1"
                       " UNION ALL SELECT %1, 0, SUM(Cr_Amt), SUM(Dr_Amt) FROM TranMast"
                       " WHERE (TranType IS NULL OR TranType <> '**') AND TranDate >= ? AND TranDate <= ? GROUP BY %1")
            .arg(column);
    QHash<QString, SideSums> sums;
    QSqlQuery q = db.query(sql, {before, before, to});
    while (q.next()) {
        if (q.value(0).isNull())
            continue;
        SideSums& s = sums[nocaseKey(q.value(0).toString())];
        s.Mov += q.value(1).toDouble();
        s.PCr += q.value(2).toDouble();
        s.PDr += q.value(3).toDouble();
    }
    return sums;
}

// SQLite reads a query with one thread. On a database file and outside a
// transaction, the debit side is read on a connection of its own in a second
// thread while this connection reads the credit side, as PostgreSQL shares
// its pass between workers; the two sides then meet here. Inside a
// transaction the rows it wrote are seen by this connection only, so the
// statement is read in one query (trialTarijSql).
bool readsSidesInParallel(const Database& db)
{
    const QString file = db.settings().sqliteFile;
    return db.engine() == Engine::SQLite && db.transactionDepth() == 0 && !file.isEmpty()
           && file != QLatin1String(":memory:") && !file.startsWith(QLatin1String("file:"));
}

QSqlQuery trialTarijInParallel(Database& db, const QDate& from, const QDate& to, QHash<QString, SideSums>& credit,
                               QHash<QString, SideSums>& debit)
{
    const QDate before = from.isValid() && from <= to ? from : to.addDays(1);
    const ConnectionSettings settings = db.settings();
    std::exception_ptr failed;
    std::thread other([&] {
        try {
            std::unique_ptr<Database> second = Database::open(settings);
            debit = readSide(*second, QStringLiteral("Dr_Ac"), before, to);
        } catch (...) {
            failed = std::current_exception();
        }
    });
    try {
        credit = readSide(db, QStringLiteral("Cr_Ac"), before, to);
    } catch (...) {
        other.join();
        throw;
    }
    other.join();
    if (failed)
        std::rethrow_exception(failed);
    return db.query(QStringLiteral("SELECT Name, AType, AliasName, COALESCE(Op_Cr, 0) - COALESCE(Op_Dr, 0) "
                                   "FROM Acc_Mast ORDER BY SrNo NULLS FIRST, Name"));
}

} // namespace

QList<TrialTarijRow> getTrialTarij(Database& db, const QDate& from, const QDate& to)
{
    const bool parallel = readsSidesInParallel(db);
    QHash<QString, SideSums> credit;
    QHash<QString, SideSums> debit;
    QSqlQuery q;
    if (parallel) {
        q = trialTarijInParallel(db, from, to, credit, debit);
    } else {
        const SqlFragment f = trialTarijSql(db, from, to);
        q = db.query(QStringLiteral("SELECT Name, AType, AliasName, OpBalance, Balance, totCr, totDr FROM (%1) tt "
                                    "ORDER BY SrNo NULLS FIRST, Name")
                         .arg(f.sql),
                     f.params);
    }
    // Balance-sheet order, each alias group gathered where its first head
    // stands.
    QList<QList<TrialTarijRow>> groups;
    QHash<QString, qsizetype> groupOf;
    while (q.next()) {
        TrialTarijRow r;
        r.Name = q.value(0).toString();
        r.AType = q.value(1).toString();
        r.AliasName = q.value(2).toString();
        r.OpBalance = roundPaise(q.value(3).toDouble());
        if (parallel) {
            const QString key = nocaseKey(r.Name);
            const SideSums c = credit.value(key);
            const SideSums d = debit.value(key);
            r.Balance = roundPaise(c.Mov + c.PCr - c.PDr - d.Mov - d.PCr + d.PDr);
            r.totCr = roundPaise(c.PCr + d.PDr);
            r.totDr = roundPaise(c.PDr + d.PCr);
        } else {
            r.Balance = roundPaise(q.value(4).toDouble());
            r.totCr = roundPaise(q.value(5).toDouble());
            r.totDr = roundPaise(q.value(6).toDouble());
        }
        const QString key = r.AliasName.trimmed().toCaseFolded();
        auto it = groupOf.constFind(key);
        if (it == groupOf.constEnd()) {
            it = groupOf.insert(key, groups.size());
            groups.append(QList<TrialTarijRow>());
        }
        groups[*it].append(r);
    }
    QList<TrialTarijRow> rows;
    for (const auto& g : groups)
        rows += g;
    return rows;
}

} // namespace kovira
