#include "LedgerOutcome.h"

#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"

#include <QSqlRecord>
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

void addRowsToHeadTotals(Database& db, const QString& where, const QVariantList& params, KeptTables keptTables)
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    const QString crOver = amountOverSql(QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"));
    const QString drOver = amountOverSql(QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Amt"));
    const QString text = pg ? QStringLiteral("%1::text") : QStringLiteral("%1");
    // The other head as spelt, or the row's narration when it names none.
    const QString particulars = QStringLiteral("CASE WHEN %1 IS NULL OR %2 = '' THEN COALESCE(%3, '') ELSE %2 END");
    const QString narration = text.arg(QStringLiteral("Narration"));
    const auto sides = [&](bool lines) {
        const auto side = [&](const QString& own, const QString& other, const QString& cr, const QString& dr) {
            return QStringLiteral("SELECT %1 AS Head, TranDate%2, %3 AS Cr, %4 AS Dr FROM TranMast WHERE (%5) "
                                  "AND (TranType IS NULL OR TranType <> '**')")
                .arg(text.arg(own),
                     lines ? QStringLiteral(", %1 AS Particulars").arg(particulars.arg(other, text.arg(other), narration))
                           : QString(),
                     cr, dr, where);
        };
        return side(QStringLiteral("Cr_Ac"), QStringLiteral("Dr_Ac"), crOver, drOver) + QStringLiteral(" UNION ALL ")
               + side(QStringLiteral("Dr_Ac"), QStringLiteral("Cr_Ac"), drOver, crOver);
    };
    const QString folded = pg ? QStringLiteral("lower(Head)") : QStringLiteral("Head COLLATE NOCASE");
    const QString spelt = pg ? QStringLiteral("Particulars COLLATE \"C\"") : QStringLiteral("Particulars COLLATE BINARY");
    const QString add = QStringLiteral("DO UPDATE SET Credits = %1.Credits + excluded.Credits, "
                                       "Debits = %1.Debits + excluded.Debits");
    db.exec(QStringLiteral("INSERT INTO HeadDayTotal (Head, TranDate, Credits, Debits) SELECT MIN(Head), TranDate, "
                           "SUM(Cr), SUM(Dr) FROM (%1) s WHERE Head IS NOT NULL GROUP BY %2, TranDate ON CONFLICT (%3) ")
                    .arg(sides(false), folded,
                         pg ? QStringLiteral("(lower(Head::text)) COLLATE \"C\", TranDate")
                            : QStringLiteral("Head, TranDate"))
                + add.arg(QStringLiteral("HeadDayTotal")),
            params + params);
    // The heads' years, from the 1st of April.
    const QString headYear = pg ? QStringLiteral("CAST(date_trunc('year', TranDate - INTERVAL '3 months') + INTERVAL '3 months' AS DATE)")
                                : QStringLiteral("(CASE WHEN substr(TranDate, 6, 2) >= '04' THEN substr(TranDate, 1, 4) ELSE "
                                                 "CAST(CAST(substr(TranDate, 1, 4) AS INTEGER) - 1 AS TEXT) END || '-04-01')");
    db.exec(QStringLiteral("INSERT INTO HeadYearTotal (Head, Year, Credits, Debits) SELECT MIN(Head), %4, SUM(Cr), SUM(Dr) "
                           "FROM (%1) s WHERE Head IS NOT NULL GROUP BY %2, %4 ON CONFLICT (%3) ")
                    .arg(sides(false), folded,
                         pg ? QStringLiteral("(lower(Head::text)) COLLATE \"C\", Year") : QStringLiteral("Head, Year"),
                         headYear)
                + add.arg(QStringLiteral("HeadYearTotal")),
            params + params);
    db.exec(QStringLiteral("INSERT INTO HeadLineTotal (Head, TranDate, Particulars, Credits, Debits) SELECT MIN(Head), "
                           "TranDate, %4, SUM(Cr), SUM(Dr) FROM (%1) s WHERE Head IS NOT NULL GROUP BY %2, TranDate, %4 "
                           "ON CONFLICT (%3) ")
                    .arg(sides(true), folded,
                         pg ? QStringLiteral("(lower(Head::text)) COLLATE \"C\", TranDate, Particulars COLLATE \"C\"")
                            : QStringLiteral("Head, TranDate, Particulars"),
                         spelt)
                + add.arg(QStringLiteral("HeadLineTotal")),
            params + params);
    // SQLite: the rows by the condition's index, not the voucher index.
    db.exec(QStringLiteral("INSERT INTO VoucherNoDay (RptMod, TranDate, GreatestNo) SELECT MIN(RptMod), TranDate, "
                           "MAX(Rec_No) FROM TranMast WHERE (%1) AND %3 IS NOT NULL AND Rec_No IS NOT NULL "
                           "GROUP BY %3, TranDate ON CONFLICT (RptMod, TranDate) DO UPDATE SET "
                           "GreatestNo = %2(VoucherNoDay.GreatestNo, excluded.GreatestNo)")
                .arg(where, pg ? QStringLiteral("GREATEST") : QStringLiteral("max"),
                     pg ? QStringLiteral("RptMod") : QStringLiteral("+RptMod")),
            params);
    if (keptTables == KeptTables::HeadsOnly)
        return;
    // The accounts' months and the kinds' days.
    const QString month = pg ? QStringLiteral("CAST(date_trunc('month', TranDate) AS DATE)")
                             : QStringLiteral("substr(TranDate, 1, 8) || '01'");
    const QString type = pg ? QStringLiteral("COALESCE(TranType, '')") : QStringLiteral("COALESCE(TranType, '') COLLATE NOCASE");
    const QString year = pg ? QStringLiteral("CAST(date_trunc('year', TranDate - INTERVAL '3 months') + INTERVAL '3 months' AS DATE)")
                            : QStringLiteral("(CASE WHEN substr(TranDate, 6, 2) >= '04' THEN substr(TranDate, 1, 4) ELSE "
                                             "CAST(CAST(substr(TranDate, 1, 4) AS INTEGER) - 1 AS TEXT) END || '-04-01')");
    // SQLite: the rows by the condition's index; on the terms that only
    // drop rows of no account, or for the grouping's order, it would read
    // the whole account index.
    const QString kind = pg ? QStringLiteral("M_Type") : QStringLiteral("+M_Type");
    const QString kept = QStringLiteral("%1 IS NOT NULL AND %2 IS NOT NULL")
                             .arg(kind, pg ? QStringLiteral("AcNo") : QStringLiteral("+AcNo"));
    for (const auto& [table, period, column] : {std::tuple{QStringLiteral("AccountMonthTotal"), month, QStringLiteral("Month")},
                                                std::tuple{QStringLiteral("AccountYearTotal"), year, QStringLiteral("Year")}})
        db.exec(QStringLiteral("INSERT INTO %4 (M_Type, AcNo, %5, TranType, Credits, Debits) SELECT MIN(M_Type), "
                               "MIN(AcNo), %2, MIN(%3), SUM(COALESCE(Cr_Amt, 0)), SUM(COALESCE(Dr_Amt, 0)) FROM TranMast "
                               "WHERE (%1) AND %6 GROUP BY %7, AcNo, %2, %3 "
                               "ON CONFLICT (%8) ")
                        .arg(where, period, type, table, column, kept, kind, accountTotalsKey(db, column))
                    + add.arg(table),
                params);
    db.exec(QStringLiteral("INSERT INTO KindDayTotal (M_Type, TranDate, Credits, Debits) SELECT MIN(M_Type), TranDate, "
                           "SUM(COALESCE(Cr_Amt, 0)), SUM(COALESCE(Dr_Amt, 0)) FROM TranMast WHERE (%1) AND %2 "
                           "GROUP BY %3, TranDate ON CONFLICT (M_Type, TranDate) ")
                    .arg(where, kept, kind)
                + add.arg(QStringLiteral("KindDayTotal")),
            params);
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

} // namespace kovira::bench
