#include "LedgerOutcome.h"

#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestOwed.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"
#include "platform/Errors.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace kovira::bench {

QString accountKeySql(Database& db, const QString& column)
{
    return db.engine() == Engine::PostgreSQL ? QStringLiteral("lower(CAST(%1 AS TEXT))").arg(column) : column;
}

QStringList columnsButRowNumber(Database& db, const QString& table, const QString& rowNumber)
{
    QStringList out;
    for (const QString& c : db.columns(table))
        if (c.compare(rowNumber, Qt::CaseInsensitive) != 0)
            out << c;
    return out;
}

CapturedRows captureRows(Database& db, const QString& table, const QStringList& columns, const QString& where,
                         const QVariantList& params, const QString& orderBy)
{
    CapturedRows captured{table, columns, {}};
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                               .arg(columns.join(QStringLiteral(", ")), table, where, orderBy),
                           params);
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row << q.value(c);
        captured.rows << row;
    }
    return captured;
}

qsizetype columnOf(const CapturedRows& captured, const QString& column)
{
    for (qsizetype c = 0; c < captured.columns.size(); ++c)
        if (captured.columns[c].compare(column, Qt::CaseInsensitive) == 0)
            return c;
    throw DbError(QStringLiteral("The captured rows of %1 have no column %2").arg(captured.table, column), QString());
}

void insertCapturedRows(Database& db, const CapturedRows& captured)
{
    const qsizetype width = captured.columns.size();
    const qsizetype perStatement = std::max<qsizetype>(1, std::min<qsizetype>(1000, 30000 / width));
    const QString one = QStringLiteral("(") + QStringList(width, QStringLiteral("?")).join(QStringLiteral(", ")) + ")";
    for (qsizetype i = 0; i < captured.rows.size(); i += perStatement) {
        const qsizetype n = std::min(perStatement, captured.rows.size() - i);
        QVariantList params;
        params.reserve(n * width);
        for (qsizetype r = i; r < i + n; ++r)
            params << captured.rows[r];
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                    .arg(captured.table, captured.columns.join(QStringLiteral(", ")),
                         QStringList(n, one).join(QStringLiteral(", "))),
                params);
    }
}

namespace {

// A group of the kept additions: its least spelling of each text of its
// key, and its sums in paise.
struct KeptGroup {
    QVariantList key;  // the values of the key's columns as written
    qint64 credits = 0, debits = 0;
};

// Groups keyed by the folded texts of their key, in the order first met.
class KeptGroups {
public:
    // Adds to the group of `key`; the key's texts compare folded (but the
    // one at `spelt`, which compares as spelt), each group keeps the least
    // spelling met (as MIN of the statements).
    void add(const QVariantList& key, qint64 credits, qint64 debits, qsizetype spelt = -1)
    {
        QString folded;
        for (qsizetype i = 0; i < key.size(); ++i)
            folded += (key[i].typeId() == QMetaType::QString && i != spelt ? engineFoldedName(key[i].toString())
                                                                           : key[i].toString())
                      + QLatin1Char('\x1f');
        auto it = m_index.constFind(folded);
        if (it == m_index.cend()) {
            it = m_index.insert(folded, m_groups.size());
            m_groups.append(KeptGroup{key, 0, 0});
        }
        KeptGroup& g = m_groups[*it];
        for (qsizetype i = 0; i < key.size(); ++i)
            if (i != spelt && key[i].typeId() == QMetaType::QString && key[i].toString() < g.key[i].toString())
                g.key[i] = key[i];
        g.credits += credits;
        g.debits += debits;
    }
    const QList<KeptGroup>& groups() const { return m_groups; }

private:
    QHash<QString, qsizetype> m_index;
    QList<KeptGroup> m_groups;
};

qint64 paiseOf(const QVariant& amount)
{
    return amount.isNull() ? 0 : qint64(std::llround(amount.toDouble() * 100.0));
}

// The groups' rows added to `table` (its key columns `keyColumns`, then
// Credits and Debits): up to 1,000 rows a statement, each added to the
// row of its key (`conflict`) or written.
void upsertGroups(Database& db, const QString& table, const QString& keyColumns, const QString& conflict,
                  const KeptGroups& groups)
{
    const QList<KeptGroup>& all = groups.groups();
    if (all.isEmpty())
        return;
    const qsizetype width = all.first().key.size() + 2;
    const QString one = QStringLiteral("(") + QStringList(width, QStringLiteral("?")).join(QStringLiteral(", ")) + ")";
    const QString tail = QStringLiteral(" ON CONFLICT (") + conflict + QStringLiteral(") DO UPDATE SET Credits = ")
                         + table + QStringLiteral(".Credits + excluded.Credits, Debits = ") + table
                         + QStringLiteral(".Debits + excluded.Debits");
    for (qsizetype i = 0; i < all.size(); i += 1000) {
        const qsizetype n = std::min<qsizetype>(1000, all.size() - i);
        QVariantList params;
        params.reserve(n * width);
        for (qsizetype r = i; r < i + n; ++r)
            params << all[r].key << double(all[r].credits) / 100.0 << double(all[r].debits) / 100.0;
        db.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + keyColumns
                    + QStringLiteral(", Credits, Debits) VALUES ") + QStringList(n, one).join(QStringLiteral(", "))
                    + tail,
                params);
    }
}

QDate yearFrom(const QDate& day)
{
    return QDate(day.month() >= 4 ? day.year() : day.year() - 1, 4, 1);
}

} // namespace

void addCapturedRowsToKeptTotals(Database& db, const CapturedRows& captured, KeptTables keptTables)
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    const auto column = [&](const char* name) { return columnOf(captured, QLatin1String(name)); };
    const qsizetype crAc = column("Cr_Ac"), drAc = column("Dr_Ac"), crAmt = column("Cr_Amt"), drAmt = column("Dr_Amt"),
                    date = column("TranDate"), type = column("TranType"), narration = column("Narration"),
                    rptMod = column("RptMod"), recNo = column("Rec_No"), kind = column("M_Type"), acNo = column("AcNo");
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    KeptGroups days, years, lines, numbers, months, accountYears, kinds;
    QHash<QString, qsizetype> greatest;  // the writer's day's place in `numberKeys`
    QList<QVariantList> numberKeys;
    QList<qint64> numberValues;
    for (const QVariantList& r : captured.rows) {
        const QDate day = storedDate(r[date]);
        const QString tranType = text(r[type]);
        const qint64 cr = paiseOf(r[crAmt]), dr = paiseOf(r[drAmt]);
        // Each row's larger amount less the other, on that amount's side.
        const qint64 crOver = cr > dr ? cr - dr : 0, drOver = dr > cr ? dr - cr : 0;
        if (day.isValid() && tranType != QLatin1String("**")) {
            const QVariant dayValue = dateParam(day), yearValue = dateParam(yearFrom(day));
            for (const auto& [own, other, credits, debits] :
                 {std::tuple{crAc, drAc, crOver, drOver}, std::tuple{drAc, crAc, drOver, crOver}}) {
                if (r[own].isNull())
                    continue;
                const QString head = r[own].toString();
                const QString otherHead = text(r[other]);
                const QString particulars = otherHead.isEmpty() ? text(r[narration]) : otherHead;
                days.add({head, dayValue}, credits, debits);
                years.add({head, yearValue}, credits, debits);
                lines.add({head, dayValue, particulars}, credits, debits, 2);
            }
        }
        if (day.isValid() && !r[rptMod].isNull() && !r[recNo].isNull()) {
            const QString key = engineFoldedName(r[rptMod].toString()) + QLatin1Char('\x1f') + day.toString(Qt::ISODate);
            const qint64 no = r[recNo].toLongLong();
            auto it = greatest.constFind(key);
            if (it == greatest.cend()) {
                greatest.insert(key, numberKeys.size());
                numberKeys.append({r[rptMod].toString(), dateParam(day)});
                numberValues.append(no);
            } else {
                QVariantList& k = numberKeys[*it];
                if (r[rptMod].toString() < k[0].toString())
                    k[0] = r[rptMod].toString();
                numberValues[*it] = std::max(numberValues[*it], no);
            }
        }
        if (keptTables == KeptTables::Every && day.isValid() && !r[kind].isNull() && !r[acNo].isNull()) {
            months.add({r[kind].toString(), r[acNo].toString(), dateParam(QDate(day.year(), day.month(), 1)), tranType},
                       cr, dr);
            accountYears.add({r[kind].toString(), r[acNo].toString(), dateParam(yearFrom(day)), tranType}, cr, dr);
            kinds.add({r[kind].toString(), dateParam(day)}, cr, dr);
        }
    }
    const QString headDay = pg ? QStringLiteral("(lower(Head::text)) COLLATE \"C\", TranDate") : QStringLiteral("Head, TranDate");
    upsertGroups(db, QStringLiteral("HeadDayTotal"), QStringLiteral("Head, TranDate"), headDay, days);
    upsertGroups(db, QStringLiteral("HeadYearTotal"), QStringLiteral("Head, Year"),
                 pg ? QStringLiteral("(lower(Head::text)) COLLATE \"C\", Year") : QStringLiteral("Head, Year"), years);
    upsertGroups(db, QStringLiteral("HeadLineTotal"), QStringLiteral("Head, TranDate, Particulars"),
                 pg ? headDay + QStringLiteral(", Particulars COLLATE \"C\"") : QStringLiteral("Head, TranDate, Particulars"),
                 lines);
    for (qsizetype i = 0; i < numberKeys.size(); i += 1000) {
        const qsizetype n = std::min<qsizetype>(1000, numberKeys.size() - i);
        QVariantList params;
        for (qsizetype r = i; r < i + n; ++r)
            params << numberKeys[r] << numberValues[r];
        db.exec(QStringLiteral("INSERT INTO VoucherNoDay (RptMod, TranDate, GreatestNo) VALUES ")
                    + QStringList(n, QStringLiteral("(?, ?, ?)")).join(QStringLiteral(", "))
                    + QStringLiteral(" ON CONFLICT (RptMod, TranDate) DO UPDATE SET GreatestNo = ")
                    + (pg ? QStringLiteral("GREATEST") : QStringLiteral("max"))
                    + QStringLiteral("(VoucherNoDay.GreatestNo, excluded.GreatestNo)"),
                params);
    }
    if (keptTables == KeptTables::HeadsOnly)
        return;
    upsertGroups(db, QStringLiteral("AccountMonthTotal"), QStringLiteral("M_Type, AcNo, Month, TranType"),
                 accountTotalsKey(db, QStringLiteral("Month")), months);
    upsertGroups(db, QStringLiteral("AccountYearTotal"), QStringLiteral("M_Type, AcNo, Year, TranType"),
                 accountTotalsKey(db, QStringLiteral("Year")), accountYears);
    upsertGroups(db, QStringLiteral("KindDayTotal"), QStringLiteral("M_Type, TranDate"), QStringLiteral("M_Type, TranDate"),
                 kinds);
}

void appendRowsAsText(QStringList& out, const QString& what, QSqlQuery q)
{
    while (q.next()) {
        QStringList values;
        const int n = q.record().count();
        for (int c = 0; c < n; ++c) {
            const QVariant v = q.value(c);
            values << (v.isNull() ? QStringLiteral("NULL")
                       : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                       : v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                           ? storedDate(v).toString(Qt::ISODate)
                           : v.toString());
        }
        out << what + QLatin1Char(' ') + values.join(QLatin1Char('|'));
    }
}

void appendLedgerRowsAfter(QStringList& out, Database& db, qint64 before)
{
    const QStringList columns = columnsButRowNumber(db, QStringLiteral("TranMast"), QStringLiteral("Rno"));
    appendRowsAsText(out, QStringLiteral("row"),
                     db.query(QStringLiteral("SELECT %1 FROM TranMast WHERE Rno > ? ORDER BY Rno")
                                  .arg(columns.join(QStringLiteral(", "))),
                              {before}));
}

void appendDayTotalsAndLines(QStringList& out, Database& db, const QDate& day)
{
    const QVariant param = dateParam(day);
    appendRowsAsText(out, QStringLiteral("day"),
                     db.query(QStringLiteral("SELECT Head, Credits, Debits FROM HeadDayTotal WHERE TranDate = ? "
                                             "ORDER BY Head"),
                              {param}));
    appendRowsAsText(out, QStringLiteral("line"),
                     db.query(QStringLiteral("SELECT Head, Particulars, Credits, Debits FROM HeadLineTotal "
                                             "WHERE TranDate = ? ORDER BY Head, Particulars"),
                              {param}));
    appendRowsAsText(out, QStringLiteral("number"),
                     db.query(QStringLiteral("SELECT RptMod, GreatestNo FROM VoucherNoDay WHERE TranDate = ? "
                                             "ORDER BY RptMod"),
                              {param}));
    appendRowsAsText(out, QStringLiteral("kind"),
                     db.query(QStringLiteral("SELECT M_Type, Credits, Debits FROM KindDayTotal WHERE TranDate = ? "
                                             "ORDER BY M_Type"),
                              {param}));
}

void appendHeadsOutcome(QStringList& out, Database& db, qint64 before, const QDate& day)
{
    appendLedgerRowsAfter(out, db, before);
    appendDayTotalsAndLines(out, db, day);
    out.removeIf([](const QString& line) { return line.startsWith(QLatin1String("kind ")); });
    const QDate year(day.month() >= 4 ? day.year() : day.year() - 1, 4, 1);
    appendRowsAsText(out, QStringLiteral("year"),
                     db.query(QStringLiteral("SELECT Head, Credits, Debits FROM HeadYearTotal WHERE Year = ? ORDER BY Head"),
                              {dateParam(year)}));
}

bool sameRows(const char* name, const QStringList& program, const QStringList& floor)
{
    for (qsizetype i = 0; i < std::max(program.size(), floor.size()); ++i)
        if (program.value(i) != floor.value(i)) {
            std::fprintf(stderr, "%s: the floor writes otherwise than the program at row %lld:\n  program %s\n  floor   %s\n",
                         name, qint64(i), qPrintable(program.value(i)), qPrintable(floor.value(i)));
            return false;
        }
    std::printf("%s: the outcome floor wrote what the program wrote: %lld rows compared\n", name,
                qint64(program.size()));
    return true;
}

namespace {

QString amountPaiseSql()
{
    return QStringLiteral("CAST(ROUND((COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0)) * 100) AS BIGINT)");
}

// How many of dates[lo..hi) lie after the row's day, by a tree of
// comparisons (the values bound in the order their marks stand).
QString datesAfterSql(const QString& day, const QList<QDate>& dates, qsizetype lo, qsizetype hi, QVariantList& params)
{
    if (lo == hi)
        return QString::number(dates.size() - lo);
    const qsizetype mid = (lo + hi) / 2;
    params << dates[mid];
    const QString before = datesAfterSql(day, dates, lo, mid, params);
    const QString after = datesAfterSql(day, dates, mid + 1, hi, params);
    return QStringLiteral("CASE WHEN %1 < ? THEN %2 ELSE %3 END").arg(day, before, after);
}

// The kind's rows up to `to` summed by account (k) and by `part` (b), with
// the running balance over the parts in `order` (bal) and the next part
// (nb, `last` after the last).
// `join`, when given, joins the rows to a sub-select with its values
// (`joinParams`) before they are summed; `acNo`, when given, reads that
// account's rows alone.
ProductsSql runningBalances(Database& db, const QString& kind, const QString& part, QVariantList partParams,
                            const QDate& to, const QString& order, const QString& last, const QString& join = {},
                            const QVariantList& joinParams = {}, const QString& acNo = {},
                            const QString& accountsOf = {}, const QVariantList& accountsOfParams = {})
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    const QString key = accountKeySql(db, QStringLiteral("AcNo"));
    const QString day = pg ? QStringLiteral("TranDate") : QStringLiteral("+TranDate");
    ProductsSql s;
    s.sql = QStringLiteral("SELECT k, b, s, SUM(s) OVER (PARTITION BY k ORDER BY b %1) AS bal, "
                           "COALESCE(LEAD(b) OVER (PARTITION BY k ORDER BY b %1), %2) AS nb FROM "
                           "(SELECT %3 AS k, %4 AS b, SUM(%5) AS s FROM TranMast%7 WHERE M_Type = ? AND %6 <= ?%8 "
                           "GROUP BY 1, 2) g")
                .arg(order, last, key, part, amountPaiseSql(), day, join,
                     (acNo.isEmpty() ? QString() : QStringLiteral(" AND AcNo = ?"))
                         + (accountsOf.isEmpty() ? QString() : QStringLiteral(" AND AcNo IN (%1)").arg(accountsOf)));
    s.params = partParams << joinParams << kind << to;
    if (!acNo.isEmpty())
        s.params << acNo;
    s.params << accountsOfParams;
    return s;
}

QString countedSql(bool heldInDebit)
{
    return heldInDebit ? QStringLiteral("CASE WHEN bal < 0 THEN bal ELSE 0 END")
                       : QStringLiteral("CASE WHEN bal > 0 THEN bal ELSE 0 END");
}

} // namespace

ProductsSql dailyProductsSql(Database& db, const QString& kind, const QDate& from, const QDate& to, bool heldInDebit,
                             const QString& acNo)
{
    const QString day = db.engine() == Engine::PostgreSQL ? QStringLiteral("TranDate") : QStringLiteral("+TranDate");
    // A row counts from its day, one before the period from the period's
    // first day; the last balance stands to the end of `to`.
    ProductsSql w = runningBalances(
        db, kind, QStringLiteral("CASE WHEN %1 < ? THEN %2 ELSE %3 END").arg(day).arg(from.toJulianDay()).arg(db.julianDayOf(QStringLiteral("TranDate"))),
        {from}, to, QString(), QString::number(to.toJulianDay() + 1), QString(), {}, acNo);
    w.sql = QStringLiteral("SELECT k, SUM(%1 * (nb - b)) AS Prod, SUM(s) AS Bal FROM (%2) w GROUP BY k")
                .arg(countedSql(heldInDebit), w.sql);
    return w;
}

ProductsSql dailyProductsFromStartsSql(Database& db, const QString& kind, const QString& starts,
                                      const QVariantList& startsParams, const QDate& to, bool heldInDebit,
                                      const QString& accountsOf, const QVariantList& accountsOfParams)
{
    // A row counts from its day, one before the account's first day from
    // that day; the last balance stands to the end of `to`.
    const QString jd = db.julianDayOf(QStringLiteral("TranDate"));
    ProductsSql w = runningBalances(db, kind, QStringLiteral("CASE WHEN %1 < st.s THEN st.s ELSE %1 END").arg(jd), {},
                                    to, QString(), QString::number(to.toJulianDay() + 1),
                                    QStringLiteral(" INNER JOIN (%1) st ON st.k = %2")
                                        .arg(starts, accountKeySql(db, QStringLiteral("AcNo"))),
                                    startsParams, QString(), accountsOf, accountsOfParams);
    w.sql = QStringLiteral("SELECT k, SUM(%1 * (nb - b)) AS Prod, SUM(s) AS Bal FROM (%2) w GROUP BY k")
                .arg(countedSql(heldInDebit), w.sql);
    return w;
}

ProductsSql monthlyProductsSql(Database& db, const QString& kind, const QList<QDate>& productDates, const QDate& to,
                               bool heldInDebit)
{
    const QString day = db.engine() == Engine::PostgreSQL ? QStringLiteral("TranDate") : QStringLiteral("+TranDate");
    // By the product dates after a row's day (all of them for a row before
    // the first): the balance of the part b stands on the product dates
    // from the part's own to the next part's, b - nb of them. No product
    // date, one part.
    QVariantList params;
    QString counts = QStringLiteral("0");
    if (!productDates.isEmpty()) {
        params << productDates.first();
        counts = QStringLiteral("CASE WHEN %1 < ? THEN %2 ELSE %3 END")
                     .arg(day)
                     .arg(productDates.size())
                     .arg(datesAfterSql(day, productDates, 1, productDates.size(), params));
    }
    ProductsSql w = runningBalances(db, kind, counts, params, to, QStringLiteral("DESC"), QStringLiteral("0"));
    w.sql = QStringLiteral("SELECT k, SUM(%1 * (b - nb)) AS Prod, SUM(s) AS Bal FROM (%2) w GROUP BY k")
                .arg(countedSql(heldInDebit), w.sql);
    return w;
}

KeptSumParts keptSumParts(const Database& db, const QString& kind, const QDate& day, bool withType, const QString& rows,
                          const QVariantList& rowParams, const QStringList& accounts)
{
    const QDate year(day.month() >= 4 ? day.year() : day.year() - 1, 4, 1);
    const QDate month(day.year(), day.month(), 1);
    const AccountSumSides sides = accountSumSides(day);
    const QString type = withType ? QStringLiteral("TranType, ") : QString();
    const QString sign = sides.fromYearEnd ? QStringLiteral("-") : QString();
    const QString listed =
        accounts.isEmpty() ? QString() : QStringLiteral(" AND ") + keptKeyIs(db, QStringLiteral("AcNo"), accounts.size());
    const QVariantList listedParams = boundValues(accounts);
    KeptSumParts k;
    const QString ofKind = keptKeyIs(db, QStringLiteral("M_Type"));
    k.parts << QStringLiteral("SELECT AcNo, %1Credits, Debits FROM AccountYearTotal WHERE %4 AND Year %2 ?%3")
                   .arg(type, sides.fromYearEnd ? QStringLiteral("<=") : QStringLiteral("<"), listed, ofKind);
    k.params << kind << year << listedParams;
    const QDate split = sides.monthKept ? month.addMonths(1) : month;
    const QDate first = sides.fromYearEnd ? split : year, end = sides.fromYearEnd ? year.addYears(1) : split;
    if (first < end) {
        k.parts << QStringLiteral("SELECT AcNo, %1%2Credits, %2Debits FROM AccountMonthTotal WHERE %4 AND Month >= ? "
                                  "AND Month < ?%3")
                       .arg(type, sign, listed, ofKind);
        k.params << kind << first << end << listedParams;
    }
    const QDate monthEnd = month.addMonths(1).addDays(-1);
    if (sides.monthKept && day == monthEnd)
        return k;
    k.parts << rows.arg(sides.monthKept ? QStringLiteral("-") : QString());
    k.params << (sides.monthKept ? day.addDays(1) : month) << (sides.monthKept ? monthEnd : day) << rowParams;
    return k;
}

void floorRowsMayStandRead(Database& db, const QString& kind, const QString& master, const QString& key,
                           const QStringList& acNos, const QDate& day)
{
    QStringList marks;
    QVariantList accounts;
    for (const QString& a : acNos) {
        marks << QStringLiteral("?");
        accounts << a;
    }
    const QString runs = QStringLiteral("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = ? AND AcNo IN (%1) AND "
                                        "Int_FromDate <= ? AND COALESCE(Int_UpToDate, Int_Date) >= ? AND %2")
                             .arg(marks.join(QStringLiteral(", ")), RunRowHoldingItsDays());
    QVariantList params = accounts;
    params << kind << accounts << day << day;
    // Kept prepared, as the program keeps its statements.
    const QString sql =
        db.engine() == Engine::PostgreSQL
            ? QStringLiteral("WITH m AS (SELECT Cl_Dt FROM %1 WHERE %2 IN (%3) FOR SHARE) SELECT (SELECT "
                             "MAX(BalanceDate) FROM YearEndRun), (SELECT MAX(Cl_Dt) FROM m), (%4)")
            : QStringLiteral("SELECT (SELECT MAX(BalanceDate) FROM YearEndRun), (SELECT MAX(Cl_Dt) FROM %1 "
                             "WHERE %2 IN (%3)), (%4)");
    db.records(sql.arg(master, key, marks.join(QStringLiteral(", ")), runs), params);
}

} // namespace kovira::bench
