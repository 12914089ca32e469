#include "ledger/LedgerRows.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace kovira {

namespace {

// Opening rows of accounts do not move heads (as in HeadBalance.cpp); a row
// without a type does.
const QLatin1String kNotOpening("(TranType IS NULL OR TranType <> '**')");

} // namespace

QList<LedgerEntry> headLedgerEntries(Database& db, const QString& head, const QDate& from, const QDate& to)
{
    QList<LedgerEntry> entries;
    if (!from.isValid() || !to.isValid() || from > to)
        return entries;
    // A row counts by its larger amount less the other, on that amount's
    // side, as the trial balance counts it: Cr_Amt over Dr_Amt credits its
    // Cr_Ac head and debits its Dr_Ac head, Dr_Amt over Cr_Amt the reverse,
    // and a row of equal amounts neither. A line is a day and other head as
    // spelt (or narration), both sides' rows of it summed; the heads compare
    // without regard to case, the lines keep their spellings apart. The
    // lines are kept summed so beside the heads' day totals (HeadDayTotals.h),
    // one row a line, however many rows the head has.
    QSqlQuery q = headLinesQuery(db, head, from, to);
    while (q.next()) {
        LedgerEntry e;
        e.date = storedDate(q.value(0));
        e.particulars = q.value(1).toString();
        e.cr = roundPaise(q.value(2).toDouble());
        e.dr = roundPaise(q.value(3).toDouble());
        entries << e;
    }
    return entries;
}

namespace {

// The first of the row's columns, in the order given, that holds a text.
QString firstText(const QSqlQuery& q, std::initializer_list<int> columns)
{
    for (int c : columns) {
        const QString text = q.value(c).toString().trimmed();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

// A daily deposit's rows are its PipgTran rows, as its balance is: its
// collections are there, not in TranMast (whose rows of the kind are only
// the legs of its withdrawals and closing, the collections being the
// agent's). They open no voucher (rno 0).
QList<LedgerEntry> dailyDepositRows(Database& db, const QString& num, const QDate& from, const QDate& to,
                                    AccountLedgerForm form)
{
    const bool personal = form == AccountLedgerForm::Personal;
    QList<LedgerEntry> entries;
    QSqlQuery q = db.query(QStringLiteral("SELECT TranDate, Narration, Dr_Ac, Cr_Ac, COALESCE(Cr_Amt, 0) AS Cr, "
                                          "COALESCE(Dr_Amt, 0) AS Dr, Rec_No, Chq_No, TranType FROM PipgTran "
                                          "WHERE Num = ? AND TranDate >= ? AND TranDate <= ? ORDER BY %1")
                               .arg(personal ? QStringLiteral("TranDate, Cr, Rno") : QStringLiteral("TranDate, Rno")),
                           {num.trimmed(), from, to});
    while (q.next()) {
        LedgerEntry e;
        e.date = storedDate(q.value(0));
        e.particulars = personal ? firstText(q, {2, 1}) : firstText(q, {1, 2, 3});
        e.cr = roundPaise(q.value(4).toDouble());
        e.dr = roundPaise(q.value(5).toDouble());
        e.mType = QStringLiteral("PIPG");
        e.recNo = q.value(6).isNull() ? 0 : q.value(6).toDouble();
        e.chqNo = q.value(7).toString().trimmed();
        e.tranType = q.value(8).toString().trimmed();
        entries << e;
    }
    return entries;
}

} // namespace

QList<LedgerEntry> accountLedgerEntries(Database& db, const QStringList& kinds, const QString& acNo,
                                        const QDate& from, const QDate& to, AccountLedgerForm form)
{
    QList<LedgerEntry> entries;
    if (!from.isValid() || !to.isValid() || from > to || kinds.isEmpty())
        return entries;
    if (SameName(kinds.first(), u"PIPG"))
        return dailyDepositRows(db, acNo, from, to, form);
    const bool personal = form == AccountLedgerForm::Personal;
    QStringList marks;
    QVariantList params;
    for (const QString& k : kinds) {
        marks << QStringLiteral("?");
        params << k;
    }
    params << acNo << from << to;
    // Every row of the account counts by its own amounts, whatever heads it
    // names: a leg that names only one head (a transfer's account line, a
    // new loan's leg, a renewal's old receipt) moves the account as much as
    // any other, and the opening (its balance) has counted it so.
    const QString order = personal ? QStringLiteral("TranDate, Cr, M_Type, Rno") : QStringLiteral("TranDate, Rno");
    QSqlQuery q = db.query(QStringLiteral("SELECT Rno, TranDate, Narration, Dr_Ac, Cr_Ac, COALESCE(Cr_Amt, 0) AS Cr, "
                                          "COALESCE(Dr_Amt, 0) AS Dr, M_Type, Rec_No, Chq_No, TranType FROM TranMast "
                                          "WHERE M_Type IN (%1) AND AcNo = ? AND TranDate >= ? AND TranDate <= ? "
                                          "ORDER BY %2")
                               .arg(marks.join(QStringLiteral(", ")), order),
                           params);
    while (q.next()) {
        LedgerEntry e;
        e.rno = q.value(0).toLongLong();
        e.date = storedDate(q.value(1));
        // A personal ledger names the row's debit head, else its narration;
        // the plain form its narration, else a head.
        e.particulars = personal ? firstText(q, {3, 2}) : firstText(q, {2, 3, 4});
        e.cr = roundPaise(q.value(5).toDouble());
        e.dr = roundPaise(q.value(6).toDouble());
        e.mType = UpperKeyLetters(q.value(7).toString().trimmed());
        e.recNo = q.value(8).isNull() ? 0 : q.value(8).toDouble();
        e.chqNo = q.value(9).toString().trimmed();
        e.tranType = q.value(10).toString().trimmed();
        entries << e;
    }
    return entries;
}

QList<LedgerEntry> dailyDepositLedgerEntries(Database& db, const QString& num, const QDate& from, const QDate& to,
                                             bool detail)
{
    QList<LedgerEntry> entries;
    if (!from.isValid() || !to.isValid() || from > to)
        return entries;
    // Summed here rather than by the engine, whose month functions differ:
    // the rows of one account and period are few.
    using Key = std::tuple<QDate, QString, QString>;  // day or month end, type, narration
    QMap<Key, LedgerEntry> sums;
    QSqlQuery q = db.query(QStringLiteral("SELECT TranDate, TranType, Narration, Cr_Amt, Dr_Amt FROM PipgTran "
                                          "WHERE Num = ? AND TranDate >= ? AND TranDate <= ?"),
                           {num, from, to});
    while (q.next()) {
        QDate date = storedDate(q.value(0));
        if (!detail)
            date = QDate(date.year(), date.month(), date.daysInMonth());
        const QString type = q.value(1).toString().trimmed();
        const QString narration = q.value(2).toString();
        LedgerEntry& e = sums[Key{date, engineFoldedName(type), narration}];
        e.date = date;
        e.tranType = type;
        e.particulars = QStringLiteral("Deposit for the Month of %1 - %2").arg(date.month()).arg(date.year());
        e.cr += q.value(3).toDouble();
        e.dr += q.value(4).toDouble();
    }
    for (LedgerEntry e : std::as_const(sums)) {
        e.cr = roundPaise(e.cr);
        e.dr = roundPaise(e.dr);
        entries << e;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const LedgerEntry& a, const LedgerEntry& b) {
        return a.date != b.date ? a.date < b.date : a.dr < b.dr;
    });
    return entries;
}

double ledgerOpeningBalance(Database& db, const QString& kind, const QString& account, const QDate& from)
{
    if (!from.isValid())
        return 0;
    const QDate before = from.addDays(-1);
    if (kind == kHeadLedger)
        return headBalance(db, account, before);
    if (SameName(kind, u"PIPG"))
        return dailyDepositBalance(db, account, before);
    return accountBalance(db, kind, account, before);
}

QList<BankLedgerEntry> bankLedgerEntries(Database& db, const QString& head, const QDate& from, const QDate& to)
{
    QList<BankLedgerEntry> entries;
    if (!from.isValid() || !to.isValid() || from > to)
        return entries;
    // Each row by its larger amount less the other, as in the head's ledger.
    const QString side = QStringLiteral(
        "SELECT Rno, TranDate, Chq_No, Oid, %1 AS CR, %2 AS DR FROM TranMast "
        "WHERE %3 = ? AND TranDate >= ? AND TranDate <= ? AND %4");
    const QString crOver = amountOverSql(QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"));
    const QString drOver = amountOverSql(QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Amt"));
    const QString sql = QStringLiteral("SELECT Rno, TranDate, Chq_No, Oid, CR, DR FROM (%1 UNION ALL %2) bl "
                                       "ORDER BY TranDate, Rno")
                            .arg(side.arg(crOver, drOver, QStringLiteral("Cr_Ac"), kNotOpening),
                                 side.arg(drOver, crOver, QStringLiteral("Dr_Ac"), kNotOpening));
    QSqlQuery q = db.query(sql, {head, from, to, head, from, to});
    while (q.next()) {
        BankLedgerEntry e;
        e.rno = q.value(0).toLongLong();
        e.date = storedDate(q.value(1));
        e.chqNo = q.value(2).toString().trimmed();
        if (e.chqNo.isEmpty())
            e.chqNo = QStringLiteral("0");
        e.oid = q.value(3).toString().trimmed();
        e.cr = roundPaise(q.value(4).toDouble());
        e.dr = roundPaise(q.value(5).toDouble());
        entries << e;
    }
    return entries;
}

} // namespace kovira
