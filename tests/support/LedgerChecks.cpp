#include "support/LedgerChecks.h"

#include "books/LedgerView.h"
#include "books/PersonalLedger.h"
#include "core/NumberFormat.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestOwed.h"
#include "ledger/LedgerDoor.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <algorithm>

namespace kovira::test {

namespace {

bool isDaily(const PersonalLedgerKind& kind)
{
    return kind.codes.first() == QLatin1String("PIPG");
}

// The days of an account's rows, in order: from its own rows' table.
QMap<QString, QList<QDate>> accountDays(Database& db, const PersonalLedgerKind& kind)
{
    QMap<QString, QList<QDate>> days;
    QSqlQuery q;
    if (isDaily(kind)) {
        q = db.query(QStringLiteral("SELECT Num, TranDate FROM PipgTran WHERE TranDate IS NOT NULL ORDER BY TranDate"));
    } else {
        QStringList marks;
        QVariantList codes;
        for (const QString& c : kind.codes) {
            marks << QStringLiteral("?");
            codes << c;
        }
        q = db.query(QStringLiteral("SELECT AcNo, TranDate FROM TranMast WHERE M_Type IN (%1) AND AcNo IS NOT NULL "
                                    "AND AcNo <> '' AND TranDate IS NOT NULL ORDER BY TranDate")
                         .arg(marks.join(QStringLiteral(", "))),
                     codes);
    }
    while (q.next())
        days[engineFoldedName(q.value(0).toString().trimmed())] << storedDate(q.value(1));
    return days;
}

} // namespace

QStringList personalLedgerDifferences(Session& session)
{
    Database& db = session.db();
    QStringList differences;
    for (const PersonalLedgerKind& kind : personalLedgerKinds()) {
        const QMap<QString, QList<QDate>> accounts = accountDays(db, kind);
        for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
            const QString& acNo = it.key();
            const QList<QDate>& days = it.value();
            const QDate to = days.last();
            // The account's balance: its kind's rows, and the monthly
            // deposit's interest, which is credited to the deposit.
            double balance = 0;
            if (isDaily(kind)) {
                balance = dailyDepositBalance(db, acNo, to);
            } else {
                for (const QString& code : kind.codes)
                    if (!isLedgerInterest(code) && !isLedgerPenalty(code))
                        balance = roundPaise(balance + accountBalance(db, code, acNo, to));
            }
            QList<QDate> froms{days.first()};
            if (days[days.size() / 2] != days.first())
                froms << days[days.size() / 2];
            for (const QDate& from : froms) {
                const QList<PersonalLedgerLine> lines = personalLedger(session, kind, acNo, from, to);
                const QString shown = lines.isEmpty() ? QString() : lines.last().balance;
                if (shown != printedBalance(session, balance))
                    differences << QStringLiteral("%1 %2 from %3 to %4: the personal ledger closes at %5, the "
                                                  "account holds %6")
                                       .arg(kind.english, acNo, from.toString(Qt::ISODate), to.toString(Qt::ISODate),
                                            shown, printedBalance(session, balance));
                const QList<LedgerBook> books = ledgerBooks(session, kind, {LedgerAccount{acNo, QString()}}, from, to);
                if (!books.isEmpty() && books.first().closing != balance)
                    differences << QStringLiteral("%1 %2 from %3 to %4: the ledger book closes at %5, the account "
                                                  "holds %6")
                                       .arg(kind.english, acNo, from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                                       .arg(books.first().closing)
                                       .arg(balance);
            }
        }
    }
    return differences;
}

QStringList keptTotalDifferences(Database& db, int lines)
{
    if (!db.tableExists(QStringLiteral("HeadDayTotal")) || !db.tableExists(QStringLiteral("TranMast")))
        return {};
    struct Kept {
        const char* table;
        const char* what;
        QStringList (*differences)(Database&);
    };
    const Kept kept[] = {
        {"HeadDayTotal", "The heads' day totals disagree with TranMast:", headDayTotalDifferences},
        {"HeadYearTotal", "The heads' years disagree with TranMast:", headYearTotalDifferences},
        {"VoucherNoDay", "The writers' greatest numbers of each day disagree with TranMast:", keptNumberDifferences},
        {"AccountMonthTotal", "The accounts' kept totals disagree with TranMast:", accountTotalDifferences},
        {"HeadLineTotal", "The heads' ledger lines' totals disagree with TranMast:", headLineTotalDifferences},
    };
    QStringList found;
    for (const Kept& k : kept) {
        if (!db.tableExists(QString::fromLatin1(k.table)))
            continue;
        const QStringList differences = k.differences(db);
        if (!differences.isEmpty())
            found << QString::fromLatin1(k.what) << differences.mid(0, lines);
    }
    return found;
}

QString ledgerKindsOf(const ClosingMaster& m)
{
    const QString kind = QString::fromLatin1(m.kind);
    QStringList kinds{QStringLiteral("'%1'").arg(kind)};
    if (!interestTwin(kind).isEmpty())
        kinds << QStringLiteral("'%1'").arg(interestTwin(kind));
    if (kind == AccountKind::LOAN)
        kinds << QStringLiteral("'PENU'");
    return kinds.join(QStringLiteral(", "));
}

QStringList RowsThatMayNotStand::find(Database& db)
{
    const qint64 lastRno = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Rno), 0) FROM TranMast")).toLongLong();
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT TnkNo FROM All_Inte"));
        while (q.next())
            if (!m_runStoredAfterRno.contains(q.value(0).toLongLong()))
                m_runStoredAfterRno.insert(q.value(0).toLongLong(), lastRno);
    }
    QStringList parts;
    for (const ClosingMaster& m : closingMasters()) {
        const QString kind = QString::fromLatin1(m.kind);
        const QString kinds = ledgerKindsOf(m);
        parts << QStringLiteral("SELECT 'closed on', t.Rno, t.M_Type, t.AcNo, t.TranDate, m.Cl_Dt, 0 FROM TranMast t "
                                "INNER JOIN %1 m ON m.%2 = t.AcNo WHERE m.Cl_Dt IS NOT NULL AND t.TranDate > m.Cl_Dt "
                                "AND t.M_Type IN (%3)")
                     .arg(QString::fromLatin1(m.table), QString::fromLatin1(m.key), kinds);
        parts << QStringLiteral("SELECT 'on or before the last day of the run of', t.Rno, t.M_Type, t.AcNo, t.TranDate, "
                                "i.Int_Date, i.TnkNo FROM All_Inte i INNER JOIN TranMast t ON t.AcNo = i.AcNo AND "
                                "t.M_Type IN (%2) AND t.TranDate <= COALESCE(i.Int_UpToDate, i.Int_Date) "
                                "WHERE i.Int_Type = '%1' AND i.Int_FromDate IS NOT NULL AND %3")
                     .arg(kind, kinds, RunRowHoldingItsDays(QStringLiteral("i")));
    }
    parts << QStringLiteral("SELECT 'in the year closed to', Rno, M_Type, AcNo, TranDate, y.d, 0 FROM TranMast, "
                            "(SELECT MAX(BalanceDate) AS d FROM YearEndRun) y WHERE TranDate <= y.d AND "
                            "NOT (TranType = '**' AND TranDate = y.d)");
    const QString onNoHead = QStringLiteral(
        "(CASE WHEN COALESCE(Cr_Ac, '') = '' THEN COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0) ELSE 0 END) - "
        "(CASE WHEN COALESCE(Dr_Ac, '') = '' THEN COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0) ELSE 0 END)");
    parts << QStringLiteral("SELECT 'moving money on no head', MIN(Rno), MIN(M_Type), MIN(AcNo), TranDate, TranDate, 0 "
                            "FROM TranMast WHERE (TranType IS NULL OR TranType <> '**') AND (COALESCE(Cr_Ac, '') = '' "
                            "OR COALESCE(Dr_Ac, '') = '') GROUP BY RptMod, Rec_No, TranDate HAVING ABS(SUM(%1)) >= 0.005")
                 .arg(onNoHead);
    QStringList faults;
    QSqlQuery q = db.query(parts.join(QStringLiteral(" UNION ALL ")));
    while (q.next()) {
        const qint64 rno = q.value(1).toLongLong();
        if (q.value(6).toLongLong() != 0 && rno <= m_runStoredAfterRno.value(q.value(6).toLongLong()))
            continue;
        faults << QStringLiteral("row %1 of %2 %3 dated %4 %5 %6")
                      .arg(rno)
                      .arg(q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                           storedDate(q.value(4)).toString(QStringLiteral("dd/MM/yyyy")), q.value(0).toString(),
                           storedDate(q.value(5)).toString(QStringLiteral("dd/MM/yyyy")));
    }
    // Every kept total equals its recount.
    return faults + keptTotalDifferences(db);
}

} // namespace kovira::test
