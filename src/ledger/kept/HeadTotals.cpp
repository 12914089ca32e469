#include "ledger/kept/HeadTotals.h"

#include "core/NumberFormat.h"
#include "ledger/HeadBalance.h"
#include "ledger/kept/KeptTotalsParts.h"

#include <QHash>
#include <QSqlQuery>

#include <optional>

namespace kovira {

using namespace kept;

namespace {

// How the totals are summed from the rows, as the schema keeps it: a
// database whose totals were summed another way has them summed again once.
const QString kRule = QStringLiteral("each row's larger amount less the other, on that amount's side");

// How the lines' totals are summed: by head, day and particulars, each row
// as in the day totals.
const QString kLineRule = QStringLiteral("each row's larger amount less the other, on that amount's side, by head, "
                                         "day and the other head as spelt, or the narration of a row without one");

// How the heads' years are summed: their day totals by the society's year.
const QString kYearRule = QStringLiteral("each head's day totals summed by the year from April");
const QString kYearTable = QStringLiteral("HeadYearTotal");
// PostgreSQL: the years' one key, folded as the days' (kFoldKeyPg).
const QString kYearFoldIndexPg = QStringLiteral("ixHeadYearTotalFold");
const QString kYearFoldKeyPg = foldedPg(QStringLiteral("Head")) + QStringLiteral(", Year");

// The day index of each engine (see headDayTotalTable).
const QString kDayIndexSqlite = QStringLiteral("ixHeadDayTotalDay");
const QString kDayIndexPg = QStringLiteral("ixHeadDayTotalDate");

// PostgreSQL: the key an addition finds its row by. The heads are folded
// once, as the row is written, and compared byte by byte, where the key of
// `ixHeadDayTotalKey` folds both sides of every comparison. Two spellings
// are one head under either key (a case-blind text compares as its lower
// case), so the two keys hold the same rows apart.
const QString kFoldIndexPg = QStringLiteral("ixHeadDayTotalFold");
const QString kFoldKeyPg = foldedPg(QStringLiteral("Head")) + QStringLiteral(", TranDate");
// The lines' totals keep one key on PostgreSQL, folded the same way, with
// the particulars as spelt, compared byte by byte.
const QString kLineKeyIndexPg = QStringLiteral("ixHeadLineTotalFold");
const QString kLineKeyPg = foldedPg(QStringLiteral("Head")) + QStringLiteral(", TranDate, Particulars COLLATE \"C\"");

// An amount of a difference's message, to two places.
QString sidesText(double amount)
{
    return QString::number(amount, 'f', 2);
}

// PostgreSQL: the lines' key index, as the schema makes it.
QString lineKeyIndexSql()
{
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON HeadLineTotal (%2)").arg(kLineKeyIndexPg, kLineKeyPg);
}

// The credit and debit side of the TranMast rows a condition selects, summed
// by head and day (and by particulars when `byParticulars`: the other head as
// spelt, or the row's narration when it names none, empty for none), each
// row by its larger amount less the other on that amount's side (amountOver,
// HeadBalance.h). On PostgreSQL the rows are grouped by their heads (and
// particulars) as spelt (plain text, hashed as bytes) and only the groups
// left are folded without regard to case; SQLite folds the heads as it
// groups and keeps the particulars' spellings apart.
QString sidesSql(const Database& db, const QString& where, bool byParticulars)
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    // Each fragment is put together whole from its column's name, never
    // substituted into another fragment (where the caller's condition or a
    // chosen fragment holds no marker, a substitution would go astray).
    const auto head = [&](const QString& column) { return pg ? column + QStringLiteral("::text") : column; };
    const auto particulars = [&](const QString& column) {
        return pg ? QStringLiteral("CASE WHEN ") + column + QStringLiteral(" IS NULL OR ") + column
                        + QStringLiteral("::text = '' THEN COALESCE(Narration::text, '') ELSE ") + column
                        + QStringLiteral("::text END")
                  : QStringLiteral("(CASE WHEN ") + column + QStringLiteral(" IS NULL OR ") + column
                        + QStringLiteral(" = '' THEN COALESCE(Narration, '') ELSE ") + column
                        + QStringLiteral(" END) COLLATE BINARY");
    };
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" AND (") + where + QLatin1Char(')');
    // The rows of one side: its own head column, the other head's, and the
    // amount taken on each side.
    const auto side = [&](const QString& own, const QString& other, const QString& credits, const QString& debits) {
        const QString byOther = byParticulars ? particulars(other) : QString();
        return QStringLiteral("SELECT %1 AS Head, COALESCE(TranDate, ?) AS Day%2, COALESCE(SUM(%3), 0) AS Credits, "
                              "COALESCE(SUM(%4), 0) AS Debits FROM TranMast WHERE %5 IS NOT NULL "
                              "AND (TranType IS NULL OR TranType <> '**')%6 GROUP BY %1, TranDate%7")
            .arg(head(own), byParticulars ? QStringLiteral(", ") + byOther + QStringLiteral(" AS Particulars") : QString(),
                 credits, debits, own, cond, byParticulars ? QStringLiteral(", ") + byOther : QString());
    };
    const QString crOver = amountOverSql(QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"));
    const QString drOver = amountOverSql(QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Amt"));
    const QString credit = side(QStringLiteral("Cr_Ac"), QStringLiteral("Dr_Ac"), crOver, drOver);
    const QString debit = side(QStringLiteral("Dr_Ac"), QStringLiteral("Cr_Ac"), drOver, crOver);
    const QString folded = pg ? QStringLiteral("Head::citext") : QStringLiteral("Head COLLATE NOCASE");
    if (!byParticulars)
        return QStringLiteral("SELECT %1 AS Head, Day, SUM(Credits) AS Credits, SUM(Debits) AS Debits "
                              "FROM (%2 UNION ALL %3) s GROUP BY %1, Day")
            .arg(folded, credit, debit);
    const QString spelt = pg ? QStringLiteral("Particulars") : QStringLiteral("Particulars COLLATE BINARY");
    return QStringLiteral("SELECT %1 AS Head, Day, %2 AS Particulars, SUM(Credits) AS Credits, SUM(Debits) AS Debits "
                          "FROM (%3 UNION ALL %4) s GROUP BY %1, Day, %2")
        .arg(folded, spelt, credit, debit);
}

QString sumsSql(const Database& db, const QString& where)
{
    return sidesSql(db, where, false);
}

// The same sides summed by head, day and particulars.
QString lineSumsSql(const Database& db, const QString& where)
{
    return sidesSql(db, where, true);
}

// Adds the day totals a condition selects (all for none) to their heads'
// years, or takes them off: one statement, the days summed by head and year.
void addDaysToHeadYears(Database& db, const QString& dayCond, const QVariantList& dayParams, bool takeOff)
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    const QString sign = takeOff ? QStringLiteral("-") : QString();
    const QString year = yearOfSql(db, QStringLiteral("TranDate"));
    db.exec(QStringLiteral("INSERT INTO %1 (Head, Year, Credits, Debits) SELECT %2, %3, %4SUM(Credits), %4SUM(Debits) "
                           "FROM HeadDayTotal WHERE %5 GROUP BY %6, %3 ON CONFLICT (%7) DO UPDATE SET %8")
                .arg(kYearTable, pg ? QStringLiteral("MIN(Head::text)") : QStringLiteral("Head"), year, sign,
                     dayCond.isEmpty() ? QStringLiteral("1 = 1") : dayCond,
                     pg ? QStringLiteral("lower(Head::text)") : QStringLiteral("Head"),
                     pg ? kYearFoldKeyPg : QStringLiteral("Head, Year"), AdditionWriter::addedTo(kYearTable)),
            dayParams);
}

void ensureHeadLineTotalTable(SchemaBuilder& b)
{
    const bool had = b.catalog().hasTable(QStringLiteral("HeadLineTotal"));
    b.table(headLineTotalTable(b.engine()));
    Database& db = b.db();
    // A table made now is summed from the ledger once (headDayTotalsRuleChanged).
    if (!had && b.catalog().hasTable(QStringLiteral("SchemaObjects")))
        db.exec(QStringLiteral("DELETE FROM SchemaObjects WHERE Name = 'HeadLineTotal'"));
    if (b.engine() != Engine::PostgreSQL)
        return;
    if (!b.catalog().hasIndex(kLineKeyIndexPg))
        db.exec(lineKeyIndexSql());
    // As the day totals: room on each page for the new version of a row
    // that a posting adds to.
    b.keepRoomForUpdates(QStringLiteral("HeadLineTotal"), kRoomPercent);
}

void ensureHeadYearTotalTable(SchemaBuilder& b)
{
    const bool had = b.catalog().hasTable(kYearTable);
    b.table(headYearTotalTable(b.engine()));
    Database& db = b.db();
    // A table made now is summed from the day totals once
    // (headYearTotalsRuleChanged).
    if (!had && b.catalog().hasTable(QStringLiteral("SchemaObjects")))
        db.exec(QStringLiteral("DELETE FROM SchemaObjects WHERE Name = ?"), {kYearTable});
    if (b.engine() != Engine::PostgreSQL)
        return;
    if (!b.catalog().hasIndex(kYearFoldIndexPg))
        db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(kYearFoldIndexPg, kYearTable, kYearFoldKeyPg));
    b.keepRoomForUpdates(kYearTable, kRoomPercent);
}

} // namespace

namespace kept {

LineIndexAside::LineIndexAside(Database& db, qsizetype days) : m_db(db)
{
    m_aside = db.engine() == Engine::PostgreSQL && days > kLockDaysAtMost
              && !db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM HeadLineTotal)")).toBool();
    if (m_aside)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(kLineKeyIndexPg));
}

void LineIndexAside::buildAgain()
{
    if (m_aside)
        m_db.exec(lineKeyIndexSql());
    m_aside = false;
}

void resumHeadDays(Database& db, const QString& tranCond, const QVariantList& tranParams, const QString& dayCond,
                   const QVariantList& dayParams)
{
    QVariantList p;
    p << kUndatedDay << tranParams << kUndatedDay << tranParams;
    const QString where = dayCond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dayCond;
    // The heads' years lose what the days held and gain what they hold now;
    // every day summed again, the years are summed again whole.
    if (dayCond.isEmpty())
        db.exec(QStringLiteral("DELETE FROM %1").arg(kYearTable));
    else
        addDaysToHeadYears(db, dayCond, dayParams, true);
    db.exec(QStringLiteral("DELETE FROM HeadDayTotal") + where, dayParams);
    db.exec(QStringLiteral("INSERT INTO HeadDayTotal (Head, TranDate, Credits, Debits) ") + sumsSql(db, tranCond), p);
    addDaysToHeadYears(db, dayCond, dayParams, false);
    db.exec(QStringLiteral("DELETE FROM HeadLineTotal") + where, dayParams);
    db.exec(QStringLiteral("INSERT INTO HeadLineTotal (Head, TranDate, Particulars, Credits, Debits) ")
                + lineSumsSql(db, tranCond),
            p);
}

void rebuildHeadTotalsLocked(Database& db)
{
    resumHeadDays(db, {}, {}, {}, {});
}

namespace {

// Each head's figures of a day (or a year's first day) added to `table`,
// found by head and `dateColumn`; a head spelt in two ways on one date (one
// row of the table) starts another statement.
void addHeadFigures(Database& db, Additions& out, const QString& table, const QString& dateColumn,
                    const QString& foldKeyPg, const std::map<HeadDayKey, HeadAdded>& added)
{
    AdditionWriter w(out, table, QStringLiteral("Head, %1, Credits, Debits").arg(dateColumn),
                     QStringLiteral("v.Head, CAST(v.%1 AS DATE), CAST(v.Credits AS DOUBLE PRECISION), "
                                    "CAST(v.Debits AS DOUBLE PRECISION)")
                         .arg(dateColumn),
                     db.engine() == Engine::PostgreSQL ? foldKeyPg : QStringLiteral("Head, %1").arg(dateColumn),
                     AdditionWriter::addedTo(table));
    std::optional<std::pair<qint64, QString>> last;
    for (const auto& [k, a] : added) {
        const std::pair<qint64, QString> dateHead{std::get<0>(k), std::get<1>(k)};
        w.add({a.head, QDate::fromJulianDay(std::get<0>(k)), a.credits, a.debits}, last && *last == dateHead);
        last = dateHead;
    }
    w.finish();
}

} // namespace

// What the rows added to the days' totals, in day and head order.
void addToHeadDays(Database& db, Additions& out, const std::map<HeadDayKey, HeadAdded>& added)
{
    addHeadFigures(db, out, QStringLiteral("HeadDayTotal"), QStringLiteral("TranDate"), kFoldKeyPg, added);
}

// The lines the same, in day, head and particulars order.
void addToHeadLines(Database& db, Additions& out, const std::map<HeadLineKey, HeadAdded>& lines)
{
    AdditionWriter w(out, QStringLiteral("HeadLineTotal"),
                     QStringLiteral("Head, TranDate, Particulars, Credits, Debits"),
                     QStringLiteral("v.Head, CAST(v.TranDate AS DATE), v.Particulars, "
                                    "CAST(v.Credits AS DOUBLE PRECISION), CAST(v.Debits AS DOUBLE PRECISION)"),
                     db.engine() == Engine::PostgreSQL ? kLineKeyPg : QStringLiteral("Head, TranDate, Particulars"),
                     AdditionWriter::addedTo(QStringLiteral("HeadLineTotal")));
    std::optional<std::tuple<qint64, QString, QString>> last;
    for (const auto& [k, l] : lines) {
        const std::tuple<qint64, QString, QString> line{std::get<0>(k), std::get<1>(k), std::get<2>(k)};
        w.add({l.head, QDate::fromJulianDay(std::get<0>(k)), l.particulars, l.credits, l.debits},
              last && *last == line);
        last = line;
    }
    w.finish();
}

void addToHeadYears(Database& db, Additions& out, const std::map<HeadDayKey, HeadAdded>& added)
{
    // By year, head case-folded, head as spelt, as the days.
    std::map<HeadDayKey, HeadAdded> years;
    for (const auto& [k, a] : added) {
        HeadAdded& y = years[{yearNumber(monthNumber(QDate::fromJulianDay(std::get<0>(k)))), std::get<1>(k), std::get<2>(k)}];
        y.head = a.head;
        y.credits += a.credits;
        y.debits += a.debits;
    }
    addHeadFigures(db, out, kYearTable, QStringLiteral("Year"), kYearFoldKeyPg, years);
}

void removeHeadYearsUpTo(Database& db, const QDate& last)
{
    const QDate yearStart = QDate::fromJulianDay(yearNumber(monthNumber(last)));
    const bool yearEnd = last == yearStart.addYears(1).addDays(-1);
    if (!yearEnd)
        addDaysToHeadYears(db, QStringLiteral("TranDate >= ? AND TranDate <= ?"), {yearStart, last}, true);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Year %2 ?").arg(kYearTable, yearEnd ? "<=" : "<"), {yearStart});
}

void renameHeadInTotals(Database& db, const QString& from, const QString& to)
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    // A head's rows as the engine compares heads: on PostgreSQL through the
    // folded key every kept table of the heads leads with.
    const QString headIs =
        pg ? QStringLiteral("(lower(Head::text)) COLLATE \"C\" = lower(CAST(? AS TEXT))") : QStringLiteral("Head = ?");
    // Only the letter case changed: each row keeps its key, and takes the
    // new spelling.
    const bool sameHead =
        db.scalar(pg ? QStringLiteral("SELECT lower(CAST(? AS TEXT)) = lower(CAST(? AS TEXT))")
                     : QStringLiteral("SELECT ? = ? COLLATE NOCASE"),
                  {from, to})
            .toBool();
    struct Kept {
        QString table, key, conflictPg, conflictSqlite;
    };
    const Kept tables[] = {
        {QStringLiteral("HeadDayTotal"), QStringLiteral("TranDate"), kFoldKeyPg, QStringLiteral("Head, TranDate")},
        {kYearTable, QStringLiteral("Year"), kYearFoldKeyPg, QStringLiteral("Head, Year")},
        {QStringLiteral("HeadLineTotal"), QStringLiteral("TranDate, Particulars"), kLineKeyPg,
         QStringLiteral("Head, TranDate, Particulars")},
    };
    // The other heads' lines first: the particulars that name the old head
    // (as the rows' heads compare, every spelling of it) become the new name
    // as spelt, added to a line that names it so already.
    {
        const QString named = pg ? QStringLiteral("lower(Particulars::text) = lower(CAST(? AS TEXT)) AND "
                                                  "Particulars::text <> CAST(? AS TEXT)")
                                 : QStringLiteral("Particulars = ? COLLATE NOCASE AND Particulars <> ?");
        db.exec(QStringLiteral("INSERT INTO HeadLineTotal (Head, TranDate, Particulars, Credits, Debits) SELECT %1, "
                               "TranDate, ?, SUM(Credits), SUM(Debits) FROM HeadLineTotal WHERE %2 GROUP BY %3, TranDate "
                               "ON CONFLICT (%4) DO UPDATE SET %5")
                    .arg(pg ? QStringLiteral("MIN(Head::text)") : QStringLiteral("Head"), named,
                         pg ? QStringLiteral("lower(Head::text)") : QStringLiteral("Head"),
                         pg ? kLineKeyPg : QStringLiteral("Head, TranDate, Particulars"),
                         AdditionWriter::addedTo(QStringLiteral("HeadLineTotal"))),
                {to, from, to});
        db.exec(QStringLiteral("DELETE FROM HeadLineTotal WHERE ") + named, {from, to});
    }
    // Then the head's own rows: renamed where the new name holds none (or is
    // the same head), else added to its rows and removed.
    for (const Kept& k : tables) {
        const bool merge =
            !sameHead
            && db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(k.table, headIs), {to}).toBool();
        if (!merge) {
            db.exec(QStringLiteral("UPDATE %1 SET Head = ? WHERE %2").arg(k.table, headIs), {to, from});
            continue;
        }
        db.exec(QStringLiteral("INSERT INTO %1 (Head, %2, Credits, Debits) SELECT ?, %2, Credits, Debits FROM %1 WHERE %3 "
                               "ON CONFLICT (%4) DO UPDATE SET %5")
                    .arg(k.table, k.key, headIs, pg ? k.conflictPg : k.conflictSqlite, AdditionWriter::addedTo(k.table)),
                {to, from});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(k.table, headIs), {from});
    }
}

void ensureHeadTotalTables(SchemaBuilder& b)
{
    ensureHeadLineTotalTable(b);
    ensureHeadYearTotalTable(b);
    if (b.engine() != Engine::PostgreSQL) {
        b.table(headDayTotalTable(b.engine()));
        return;
    }
    b.dropIndex(kDayIndexSqlite);
    Database& db = b.db();
    tableWithFoldedKey(b, headDayTotalTable(b.engine()), kFoldIndexPg, kFoldKeyPg);
    // Each page keeps a tenth free, where an update writes the row's new
    // version. The pages written before are full: the table is written
    // again once, in the order of the days, leaving that room.
    if (!b.keepRoomForUpdates(QStringLiteral("HeadDayTotal"), kRoomPercent))
        return;
    if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM HeadDayTotal)")).toBool())
        db.exec(QStringLiteral("CLUSTER HeadDayTotal USING %1").arg(kDayIndexPg));
}

} // namespace kept

TableDef headDayTotalTable(Engine engine)
{
    TableDef t;
    t.name = QStringLiteral("HeadDayTotal");
    t.columns = {
        nameCol(QStringLiteral("Head"), 50),
        dateCol(QStringLiteral("TranDate")),
        amountCol(QStringLiteral("Credits")),
        amountCol(QStringLiteral("Debits")),
    };
    t.columns[1].notNull = true;
    // PostgreSQL keeps one unique key, the folded one that an addition names
    // (ensureHeadDayTotalTable): an addition resolves a clash on the key it
    // names only, so two desks adding a head's first row of a day at once
    // would clash on a second unique key and one posting fail.
    t.indexes = {{QStringLiteral("ixHeadDayTotalKey"), {QStringLiteral("Head"), QStringLiteral("TranDate")},
                  engine != Engine::PostgreSQL}};
    if (engine == Engine::PostgreSQL) {
        // The days of a period. No index carries the amounts, so that a
        // posting's addition leaves every index as it was and PostgreSQL
        // writes the row's new version beside the old one on its page.
        t.indexes.append({kDayIndexPg, {QStringLiteral("TranDate"), QStringLiteral("Head")}});
    } else {
        // The days of a period carrying the figures, so that a statement
        // reads the index alone, whatever plan the engine keeps for it.
        t.indexes.append({kDayIndexSqlite,
                          {QStringLiteral("TranDate"), QStringLiteral("Head"), QStringLiteral("Credits"),
                           QStringLiteral("Debits")}});
    }
    return t;
}

TableDef headYearTotalTable(Engine engine)
{
    TableDef t;
    t.name = kYearTable;
    t.columns = {
        nameCol(QStringLiteral("Head"), 50),
        dateCol(QStringLiteral("Year")),
        amountCol(QStringLiteral("Credits")),
        amountCol(QStringLiteral("Debits")),
    };
    t.columns[1].notNull = true;
    // PostgreSQL keeps its one key folded (ensureHeadYearTotalTable), as the
    // day totals do.
    if (engine != Engine::PostgreSQL)
        t.indexes = {{QStringLiteral("ixHeadYearTotalKey"), {QStringLiteral("Head"), QStringLiteral("Year")}, true}};
    return t;
}

TableDef headLineTotalTable(Engine engine)
{
    TableDef t;
    t.name = QStringLiteral("HeadLineTotal");
    t.columns = {
        nameCol(QStringLiteral("Head"), 50),
        dateCol(QStringLiteral("TranDate")),
        textCol(QStringLiteral("Particulars"), 250),
        amountCol(QStringLiteral("Credits")),
        amountCol(QStringLiteral("Debits")),
    };
    t.columns[1].notNull = true;
    t.columns[2].notNull = true;
    // SQLite: the head without regard to case, the particulars as spelt (a
    // text column compares byte by byte). PostgreSQL keeps its one key
    // folded (ensureHeadDayTotalTable).
    if (engine != Engine::PostgreSQL)
        t.indexes = {{QStringLiteral("ixHeadLineTotalKey"),
                      {QStringLiteral("Head"), QStringLiteral("TranDate"), QStringLiteral("Particulars")},
                      true}};
    return t;
}

SqlFragment headTotalsSql(Database& db, const QList<QPair<QString, QString>>& sums, const QString& where,
                          const QVariantList& params)
{
    bringHeadDayTotalsUpToDate(db);
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    QStringList inner, outer;
    for (const auto& [column, aggregate] : sums) {
        inner << QStringLiteral("%1 AS %2").arg(aggregate, column);
        outer << QStringLiteral("SUM(%1) AS %1").arg(column);
    }
    SqlFragment f;
    f.params = params;
    if (db.engine() == Engine::PostgreSQL) {
        // Summed by the heads as spelt, then the few groups folded.
        f.sql = QStringLiteral("SELECT Head::citext AS Head, %1 FROM (SELECT Head::text AS Head, %2 FROM HeadDayTotal%3 "
                               "GROUP BY Head::text) ht GROUP BY Head::citext")
                    .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), cond);
    } else {
        f.sql = QStringLiteral("SELECT Head, %1 FROM HeadDayTotal%2 GROUP BY Head")
                    .arg(inner.join(QStringLiteral(", ")), cond);
    }
    return f;
}

SqlFragment headMovementsSql(Database& db, const QDate& from, const QDate& to)
{
    bringHeadDayTotalsUpToDate(db);
    // The whole years up to the last day from the heads' years (the year it
    // ends too, when it is a year's last day), the days after them from the
    // day totals. A period that starts inside a year whose whole figures are
    // read reads its own days of that year as well.
    const QDate next = to.addDays(1);
    const QDate split = QDate::fromJulianDay(yearNumber(monthNumber(next))) == next
                            ? next
                            : QDate::fromJulianDay(yearNumber(monthNumber(to)));
    const bool none = !from.isValid() || from > to;
    const QDate fromYear = none ? QDate() : QDate::fromJulianDay(yearNumber(monthNumber(from)));
    // The first of the years read whole that the period holds whole.
    const QDate periodYears = none ? split : fromYear == from ? from : fromYear.addYears(1);
    const bool pg = db.engine() == Engine::PostgreSQL;
    const QString head = pg ? QStringLiteral("Head::text") : QStringLiteral("Head");
    QStringList parts;
    SqlFragment f;
    // A side's figure of the period, chosen whole for each column: nothing
    // (0), the column summed over the period's part of the rows read, or
    // all of it.
    const auto periodSum = [](bool nothing, const QString& from, const QString& column) {
        if (nothing)
            return QStringLiteral("0");
        if (from.isEmpty())
            return QStringLiteral("SUM(") + column + QLatin1Char(')');
        return QStringLiteral("SUM(CASE WHEN ") + from + QStringLiteral(" >= ? THEN ") + column
               + QStringLiteral(" ELSE 0 END)");
    };
    const bool noYears = periodYears >= split;
    const QString yearFrom = QStringLiteral("Year");
    parts << QStringLiteral("SELECT %1 AS Head, SUM(Credits) - SUM(Debits) AS Mov, %2 AS PCr, %3 AS PDr FROM %4 "
                            "WHERE Year < ? GROUP BY %1")
                 .arg(head, periodSum(noYears, yearFrom, QStringLiteral("Credits")),
                      periodSum(noYears, yearFrom, QStringLiteral("Debits")), kYearTable);
    if (periodYears < split)
        f.params << periodYears << periodYears;
    f.params << split;
    if (split <= to) {
        // The days after the whole years: every one in the period, or those
        // from its first day.
        const bool part = !none && from > split;
        const QString dayFrom = part ? QStringLiteral("TranDate") : QString();
        parts << QStringLiteral("SELECT %1, SUM(Credits) - SUM(Debits), %2, %3 FROM HeadDayTotal WHERE TranDate >= ? AND "
                                "TranDate <= ? GROUP BY %1")
                     .arg(head, periodSum(none, dayFrom, QStringLiteral("Credits")),
                          periodSum(none, dayFrom, QStringLiteral("Debits")));
        if (part)
            f.params << from << from;
        f.params << split << to;
    }
    if (!none && fromYear != from && fromYear < split) {
        // The period's days of the year it starts in, read whole above.
        parts << QStringLiteral("SELECT %1, 0, SUM(Credits), SUM(Debits) FROM HeadDayTotal WHERE TranDate >= ? AND "
                                "TranDate < ? GROUP BY %1")
                     .arg(head);
        f.params << from << periodYears;
    }
    // SQLite groups one part's heads without regard to case already (the
    // kept tables' heads compare so); PostgreSQL's parts group them as
    // spelt, and several parts are summed together.
    if (!pg && parts.size() == 1)
        f.sql = parts.first();
    else
        f.sql = QStringLiteral("SELECT %1 AS Head, SUM(Mov) AS Mov, SUM(PCr) AS PCr, SUM(PDr) AS PDr FROM (%2) ht GROUP BY %1")
                    .arg(pg ? QStringLiteral("Head::citext") : QStringLiteral("Head COLLATE NOCASE"),
                         parts.join(QStringLiteral(" UNION ALL ")));
    return f;
}

bool headYearTotalsRuleChanged(SchemaBuilder& b)
{
    return b.derivationChanged(kYearTable, kYearRule);
}

void rebuildHeadYearTotals(Database& db)
{
    rebuildKeptTable(db, [](Database& d) {
        d.exec(QStringLiteral("DELETE FROM %1").arg(kYearTable));
        addDaysToHeadYears(d, {}, {}, false);
    });
}

bool headDayTotalsRuleChanged(SchemaBuilder& b)
{
    const bool days = b.derivationChanged(QStringLiteral("HeadDayTotal"), kRule);
    const bool lines = b.derivationChanged(QStringLiteral("HeadLineTotal"), kLineRule);
    return days || lines;
}

namespace {

// Where a kept table of the heads (its rows: head, day or year, credits,
// debits) and TranMast disagree: one line per head and day, or per head and
// year (`byYear`), as "head dd/MM/yyyy kept cr/dr, ledger cr/dr" or "head
// year from dd/MM/yyyy ...". Empty when they agree to the paisa.
QStringList headPeriodDifferences(Database& db, const QString& keptSql, bool byYear)
{
    bringHeadDayTotalsUpToDate(db);
    struct Sums {
        QString head;
        QDate period;
        double keptCr = 0, keptDr = 0, ledgerCr = 0, ledgerDr = 0;
    };
    QHash<QString, Sums> all;
    const auto fold = foldedAsTheDatabase(db);
    // Rows of head, day (or year), credits, debits, added into one side of
    // the sums.
    auto read = [&](QSqlQuery q, double Sums::*credits, double Sums::*debits) {
        while (q.next()) {
            const QDate day = toDate(q.value(1));
            const QDate period = byYear ? QDate::fromJulianDay(yearNumber(monthNumber(day))) : day;
            Sums& s = all[fold(q.value(0).toString()) + QLatin1Char('\x1f') + period.toString(Qt::ISODate)];
            s.head = q.value(0).toString();
            s.period = period;
            s.*credits += q.value(2).toDouble();
            s.*debits += q.value(3).toDouble();
        }
    };
    read(db.query(keptSql), &Sums::keptCr, &Sums::keptDr);
    read(db.query(sumsSql(db, {}), {kUndatedDay, kUndatedDay}), &Sums::ledgerCr, &Sums::ledgerDr);
    QStringList out;
    for (const Sums& s : std::as_const(all))
        if (roundPaise(s.keptCr) != roundPaise(s.ledgerCr) || roundPaise(s.keptDr) != roundPaise(s.ledgerDr))
            out << QStringLiteral("%1 %2%3 kept %4/%5, ledger %6/%7")
                       .arg(s.head, byYear ? QStringLiteral("year from ") : QString(),
                            s.period.toString(QStringLiteral("dd/MM/yyyy")), sidesText(s.keptCr),
                            sidesText(s.keptDr), sidesText(s.ledgerCr), sidesText(s.ledgerDr));
    out.sort();
    return out;
}

} // namespace

QStringList headYearTotalDifferences(Database& db)
{
    return headPeriodDifferences(db, QStringLiteral("SELECT Head, Year, Credits, Debits FROM %1").arg(kYearTable), true);
}

QStringList headDayTotalDifferences(Database& db)
{
    return headPeriodDifferences(db, QStringLiteral("SELECT Head, TranDate, Credits, Debits FROM HeadDayTotal"), false);
}

QStringList headLineTotalDifferences(Database& db)
{
    bringHeadDayTotalsUpToDate(db);
    struct Sums {
        QString head, particulars;
        QDate day;
        double keptCr = 0, keptDr = 0, ledgerCr = 0, ledgerDr = 0;
    };
    QHash<QString, Sums> all;
    const auto fold = foldedAsTheDatabase(db);
    auto read = [&](QSqlQuery q, double Sums::*credits, double Sums::*debits) {
        while (q.next()) {
            const QString head = q.value(0).toString();
            const QDate day = toDate(q.value(1));
            const QString particulars = q.value(2).toString();
            Sums& s = all[fold(head) + QLatin1Char('\x1f') + day.toString(Qt::ISODate) + QLatin1Char('\x1f')
                          + particulars];
            s.head = head;
            s.day = day;
            s.particulars = particulars;
            s.*credits += q.value(3).toDouble();
            s.*debits += q.value(4).toDouble();
        }
    };
    read(db.query(QStringLiteral("SELECT Head, TranDate, Particulars, Credits, Debits FROM HeadLineTotal")),
         &Sums::keptCr, &Sums::keptDr);
    read(db.query(lineSumsSql(db, {}), {kUndatedDay, kUndatedDay}), &Sums::ledgerCr, &Sums::ledgerDr);
    QStringList out;
    for (const Sums& s : std::as_const(all))
        if (roundPaise(s.keptCr) != roundPaise(s.ledgerCr) || roundPaise(s.keptDr) != roundPaise(s.ledgerDr))
            out << QStringLiteral("%1 %2 \"%3\" kept %4/%5, ledger %6/%7")
                       .arg(s.head, s.day.toString(QStringLiteral("dd/MM/yyyy")), s.particulars, sidesText(s.keptCr),
                            sidesText(s.keptDr), sidesText(s.ledgerCr), sidesText(s.ledgerDr));
    out.sort();
    return out;
}

QSqlQuery headLinesQuery(Database& db, const QString& head, const QDate& from, const QDate& to)
{
    bringHeadDayTotalsUpToDate(db);
    // In day order, then the particulars as the engine orders text.
    if (db.engine() == Engine::PostgreSQL)
        return db.query(QStringLiteral("SELECT TranDate, Particulars, Credits, Debits FROM HeadLineTotal "
                                       "WHERE (lower(Head::text)) COLLATE \"C\" = lower(CAST(? AS TEXT)) "
                                       "AND TranDate >= ? AND TranDate <= ? "
                                       "ORDER BY TranDate, CAST(Particulars AS VARCHAR(250))"),
                        {head, from, to});
    return db.query(QStringLiteral("SELECT TranDate, Particulars, Credits, Debits FROM HeadLineTotal "
                                   "WHERE Head = ? AND TranDate >= ? AND TranDate <= ? ORDER BY TranDate, Particulars"),
                    {head, from, to});
}

} // namespace kovira
