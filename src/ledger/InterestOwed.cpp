#include "ledger/InterestOwed.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/CountedFigures.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "ledger/kept/AccountTotals.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace kovira {

namespace {

QString shown(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool isLoan(const QString& kind)
{
    return kind == QLatin1String("LOAN");
}

// A writer that takes a loan's interest with a receipt: what it pays of a
// stored row is kept in parts (All_IntePaid).
bool takesWithReceipt(const SettlingWriter& w)
{
    return w.by == CoverBy::Receipt || w.by == CoverBy::Voucher;
}

QStringList receiptCodes()
{
    QStringList codes;
    for (const SettlingWriter& w : SettlingWriters())
        if (takesWithReceipt(w))
            codes << w.code;
    return codes;
}

QVariant refParam(const QVariant& ref)
{
    return ref.isValid() && !ref.isNull() ? QVariant(ref.toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

const SettlingWriter& writerNamed(const QString& name)
{
    for (const SettlingWriter& w : SettlingWriters())
        if (w.name == name)
            return w;
    throw KoviraError(QStringLiteral("\"%1\" is not among the writers that settle an account's interest.").arg(name));
}

} // namespace

const QList<SettlingWriter>& SettlingWriters()
{
    static const QList<SettlingWriter> list{
        {QStringLiteral("Deposit closing"), QStringLiteral("DCLO"), CoverBy::Closing,
         QStringLiteral("closing/DepositClosing.cpp")},
        {QStringLiteral("Member closing"), QStringLiteral("MCLO"), CoverBy::Closing,
         QStringLiteral("closing/MemberClosing.cpp")},
        {QStringLiteral("Compulsory saving clearing"), QStringLiteral("CCLR"), CoverBy::Clearing,
         QStringLiteral("savings/CsavClearing.cpp")},
        {QStringLiteral("Fixed deposit closing"), QStringLiteral("FCLO"), CoverBy::Closing,
         QStringLiteral("fixed_deposits/FdClosing.cpp")},
        {QStringLiteral("Loan closing"), QStringLiteral("LCLO"), CoverBy::Closing,
         QStringLiteral("loans/LoanTransactions.cpp")},
        {QStringLiteral("Recovery posting"), QStringLiteral("RECV"), CoverBy::Recovery,
         QStringLiteral("recovery/RecoveryPosting.cpp")},
        {QStringLiteral("Split loan receipt"), QStringLiteral("LMUL"), CoverBy::Receipt,
         QStringLiteral("loans/LoanReceipts.cpp")},
        {QStringLiteral("Member receipt voucher"), QStringLiteral("RCPT"), CoverBy::Voucher,
         QStringLiteral("loans/ReceiptVouchers.cpp")},
        {QStringLiteral("Interest transfer"), QString(), QString(), QStringLiteral("interest/InterestPosting.cpp")},
        {QStringLiteral("Interest payment"), QString(), QString(), QStringLiteral("interest/InterestPayment.cpp")},
    };
    return list;
}

QHash<qint64, SettledRun> SettledRunRows(Database& db, const QList<qint64>& tnkNos)
{
    constexpr qsizetype kRowsPerStatement = 500;
    QHash<qint64, SettledRun> settled;
    for (qsizetype at = 0; at < tnkNos.size(); at += kRowsPerStatement) {
        const QList<qint64> some = tnkNos.mid(at, kRowsPerStatement);
        QVariantList params;
        for (qint64 n : some)
            params << n;
        QSqlQuery q = db.query(QStringLiteral("SELECT TnkNo, Int_SettledBy, Int_SettledDate FROM All_Inte "
                                              "WHERE TnkNo IN (%1) AND Int_SettledBy IS NOT NULL")
                                   .arg(valueMarks(some.size())),
                               params);
        while (q.next())
            settled.insert(q.value(0).toLongLong(), {q.value(1).toString().trimmed(), storedDate(q.value(2))});
    }
    return settled;
}

QString UnpostedRunRow(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1Int_PDate IS NULL AND %1Int_SettledBy IS NULL").arg(a);
}

QString UntouchedRunRow(const QString& alias)
{
    const QString a = alias.isEmpty() ? QStringLiteral("All_Inte") : alias;
    return QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM All_IntePaid p WHERE p.TnkNo = %2.TnkNo)")
        .arg(UnpostedRunRow(alias), a);
}

QString RunRowPaidSql(const QString& alias)
{
    return QStringLiteral("COALESCE((SELECT SUM(p.Paid_Amt) FROM All_IntePaid p WHERE p.TnkNo = %1.TnkNo), 0)")
        .arg(alias);
}

QString RunRowLeftSql(const QString& kind, const QString& alias)
{
    // A receipt's part is on the account's own side: it lessens a loan's
    // debit and a deposit's credit.
    return QStringLiteral("(COALESCE(%1.Int_Amt_Cr, 0) - COALESCE(%1.Int_Amt_Dr, 0) %2 %3)")
        .arg(alias, isLoan(kind) ? QStringLiteral("+") : QStringLiteral("-"), RunRowPaidSql(alias));
}

void TakePaidPart(const QString& kind, double paid, double& cr, double& dr)
{
    if (isLoan(kind))
        dr = roundPaise(dr - paid) + 0.0;
    else
        cr = roundPaise(cr - paid) + 0.0;
}

QList<HandInterestLeg> HandInterestLegs(Session& session, const QList<TranRow>& rows)
{
    Database& db = session.db();
    // The interest heads the settings name for each kind, folded as the
    // books compare names: a loan's are its products'.
    QHash<QString, QSet<QString>> headsOf;
    const auto interestHeads = [&](const QString& kind) -> const QSet<QString>& {
        auto it = headsOf.find(kind);
        if (it != headsOf.end())
            return *it;
        QStringList sections;
        if (isLoan(kind)) {
            for (const QSqlRecord& r : db.records(QStringLiteral("SELECT Code FROM Lo_Multi")))
                sections << LoanProductSection(r.value(0).toString().trimmed());
        } else {
            sections << kind;
        }
        QSet<QString> heads;
        for (const QString& section : sections)
            if (const QString head = session.PolicyIni.GetValue(section, QStringLiteral("Inte_Posting")).trimmed();
                !head.isEmpty())
                heads.insert(engineFoldedName(head));
        return *headsOf.insert(kind, heads);
    };
    QList<HandInterestLeg> legs;
    for (const TranRow& r : rows) {
        const QString acNo = r.AcNo.trimmed();
        const QString type = r.M_Type.trimmed();
        const QString kind = baseKind(type);
        if (acNo.isEmpty() || interestTwin(kind).isEmpty())
            continue;
        QString what;
        if (kind != type) {
            what = QStringLiteral("its interest code \"%1\"").arg(type);
        } else {
            const QSet<QString>& heads = interestHeads(kind);
            for (const QString& head : {r.Dr_Ac.trimmed(), r.Cr_Ac.trimmed()})
                if (what.isEmpty() && !head.isEmpty() && heads.contains(engineFoldedName(head)))
                    what = QStringLiteral("its interest head \"%1\"").arg(head);
        }
        if (what.isEmpty())
            continue;
        legs.append({kind, acNo, what});
    }
    return legs;
}

QString HandInterestLegRefusal(Session& session, const QList<TranRow>& rows)
{
    Database& db = session.db();
    const QList<HandInterestLeg> legs = HandInterestLegs(session, rows);
    QStringList kinds;
    for (const HandInterestLeg& l : legs)
        if (!kinds.contains(l.kind))
            kinds << l.kind;
    if (legs.isEmpty())
        return {};
    // The accounts of those kinds with a stored row still to be posted: the
    // run of each, its earliest.
    QHash<QString, QDate> stored;
    QSqlQuery q = db.query(QStringLiteral("SELECT i.Int_Type, i.AcNo, MIN(i.Int_Date) FROM All_Inte i WHERE "
                                          "i.Int_Type IN (%1) AND %2 GROUP BY i.Int_Type, i.AcNo")
                               .arg(valueMarks(kinds.size()), UnpostedRunRow(QStringLiteral("i"))),
                           boundValues(kinds));
    while (q.next())
        stored.insert(q.value(0).toString().trimmed() + QLatin1Char(' ') + engineFoldedName(q.value(1).toString().trimmed()),
                      storedDate(q.value(2)));
    q.finish();
    for (const HandInterestLeg& l : legs) {
        const auto run = stored.constFind(l.kind + QLatin1Char(' ') + engineFoldedName(l.acNo));
        if (run == stored.constEnd())
            continue;
        return QStringLiteral("%1 %2 has the interest run of %3 stored and not posted: an entry to %4 takes no part "
                              "of that run, which the transfer would still post and a closing count, so its interest "
                              "would be counted twice. Post the run (or remove it) first")
            .arg(l.kind, l.acNo, shown(*run), l.what);
    }
    return {};
}

bool PostsToAnotherAccount(const QString& destination, const QString& trType)
{
    return destination == InterestDestination::Same
           && (trType == QLatin1String("SAVE") || trType == QLatin1String("LOAN"));
}

QString PostedOntoOwnAccountRow(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // (A saving's or a loan's row that names the account itself lands there
    // too.)
    return QStringLiteral("%1Int_PDate IS NOT NULL AND %1Int_CashBkAc = 'SAME' AND "
                          "(COALESCE(%1Int_TrType, '') NOT IN ('SAVE', 'LOAN') OR "
                          "(%1Int_TrType = %1Int_Type AND %1Int_TrAcNo = %1AcNo))")
        .arg(a);
}

QString RunRowHoldingItsDays(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1Int_PDate IS NULL AND (%1Int_SettledBy IS NULL OR %1Int_SettledDate IS NULL OR "
                          "%1Int_SettledDate < COALESCE(%1Int_UpToDate, %1Int_Date))")
        .arg(a);
}

StoredRunRows StoredRunsOwed(Database& db, const QString& kind, const QString& acNo, const QDate& upto)
{
    StoredRunRows s;
    QVariantList params{kind, acNo.trimmed()};
    if (upto.isValid())
        params << dateParam(upto);
    // Kept prepared: a closing's figures and its posting read them. Read
    // through the account's index: SQLite, to give the rows in their order,
    // would walk every row of the kind by the runs' index (a run written
    // just before has no statistics to tell it better).
    const QList<QSqlRecord> rows =
        db.records(QStringLiteral("SELECT i.TnkNo, COALESCE(i.Int_Amt_Cr, 0) - COALESCE(i.Int_Amt_Dr, 0), "
                                  "i.Int_Date, COALESCE(i.Int_UpToDate, i.Int_Date), %3 FROM All_Inte i%4 "
                                  "WHERE i.Int_Type = ? AND i.AcNo = ? AND %1%2 ORDER BY i.Int_Date, i.TnkNo")
                       .arg(UnpostedRunRow(QStringLiteral("i")),
                            upto.isValid() ? QStringLiteral(" AND COALESCE(i.Int_UpToDate, i.Int_Date) <= ?")
                                           : QString(),
                            RunRowPaidSql(QStringLiteral("i")),
                            db.engine() == Engine::SQLite ? QStringLiteral(" INDEXED BY ixAllInteAccount")
                                                          : QString()),
                   params);
    qint64 paise = 0;
    for (const QSqlRecord& q : rows) {
        // What is left of the row, on the account's own side.
        const qint64 whole = std::llround(q.value(1).toDouble() * 100.0);
        const qint64 left = (isLoan(kind) ? -whole : whole) - std::llround(q.value(4).toDouble() * 100.0);
        s.rows << q.value(0).toLongLong();
        s.paise << left;
        paise += isLoan(kind) ? -left : left;
        if (!s.firstRun.isValid())
            s.firstRun = storedDate(q.value(2));
        if (const QDate last = storedDate(q.value(3)); last.isValid() && (!s.lastDay.isValid() || last > s.lastDay))
            s.lastDay = last;
    }
    s.amount = double(isLoan(kind) ? -paise : paise) / 100.0 + 0.0;
    return s;
}

namespace {

// The last day of the rows a closing on `on` takes, its own days ending on
// `upto`.
QDate closingRowsLimit(const QDate& upto, const QDate& on)
{
    return upto.isValid() && on.isValid() ? std::max(upto, on) : upto;
}

} // namespace

StoredRunRows ClosingRunsOwed(Database& db, const QString& kind, const QString& acNo, const QDate& upto,
                              const QDate& on)
{
    return StoredRunsOwed(db, kind, acNo, closingRowsLimit(upto, on));
}

QDate ClosingSettlesTo(const StoredRunRows& stored, const QDate& upto)
{
    return upto.isValid() && stored.lastDay.isValid() && stored.lastDay > upto ? stored.lastDay : upto;
}

namespace {

// The last day a closing on `on` settles, its own days ending on `upto`:
// ClosingSettlesTo, or the end of a run's period to `on` at the latest for
// which the run stored no row of the account (it reckoned nothing of those
// days, as a monthly rule does for days with no product day): those days
// are covered as a row of nothing would cover them, and the closing takes
// them with their run.
QDate closingSettlesTo(Database& db, const QString& kind, const QString& acNo, const StoredRunRows& stored,
                       const QDate& upto, const QDate& on)
{
    const QDate to = ClosingSettlesTo(stored, upto);
    if (!to.isValid() || !on.isValid() || on <= to)
        return to;
    const QDate end = storedDate(db.scalar(
        QStringLiteral("SELECT MAX(p.UpToDate) FROM InterestPeriod p WHERE p.M_Type = ? AND p.AcNo = ? AND "
                       "p.WrittenBy = ? AND p.UpToDate > ? AND p.UpToDate <= ? AND NOT EXISTS (SELECT 1 FROM "
                       "All_Inte i WHERE i.Int_Type = p.M_Type AND i.AcNo = p.AcNo AND i.Int_Date = p.RefDate)"),
        {kind, acNo.trimmed(), CoverBy::Run, dateParam(to), dateParam(on)}));
    return end.isValid() ? end : to;
}

} // namespace

double OwedToDate::interest() const
{
    return roundPaise(stored.amount + carried + days) + 0.0;
}

double OwedToDate::interestLeg() const
{
    return std::max(0.0, interest()) + 0.0;
}

double OwedToDate::paidAhead() const
{
    return std::max(0.0, -interest()) + 0.0;
}

double OwedToDate::total() const
{
    return roundPaise(balance + interest()) + 0.0;
}

namespace {

// What open loans carry (LoanInterestCarried), by their numbers as the
// engine folds them: every open loan that carries anything, or `lno` alone
// while it is open. One statement, kept prepared, whose reads are bounded by
// the loan's record and not by its rows: every closing and receipt of a
// loan asks it, and the recovery list for all.
QHash<QString, double> carriedOfOpenLoans(Database& db, const QString& lno)
{
    const bool one = !lno.isEmpty();
    const auto which = [&](const QString& alias) {
        return one ? QStringLiteral("%1AcNo = ?").arg(alias)
                   : QStringLiteral("%1AcNo IN (SELECT Lno FROM LoanMast WHERE cl_Dt IS NULL)").arg(alias);
    };
    const QVariantList by = one ? QVariantList{lno} : QVariantList{};
    const QStringList codes = receiptCodes();
    // Its interest legs, credit less debit, every one of them, from the
    // kept years of its "LONI" rows (a few rows a year, however many legs).
    const SqlFragment legs =
        accountKeptSumsSql(db, interestTwin(QStringLiteral("LOAN")),
                           one ? QStringLiteral(" AND ") + keptKeyIs(db, QStringLiteral("k.AcNo"))
                               : QStringLiteral(" AND k.AcNo IN (SELECT Lno FROM LoanMast WHERE cl_Dt IS NULL)"),
                           by);
    // Its opening interest (1), the periods receipts, vouchers, recoveries
    // and older dates charged (2), and what receipts paid of its runs' rows
    // (3); less its interest legs (4). A year the year end closed took its
    // receipts' rows out of the books: what its periods charged and its
    // receipts paid of the runs goes with them. One loan counts only while
    // it is open: a closed one carries nothing, its closing settled it.
    // One loan's periods and paid rows are found by the loan: SQLite, without
    // the tables' statistics, would read every loan's receipt periods by
    // their writer, and every payment by receipts, to keep the loan's.
    const bool byLoan = one && db.engine() == Engine::SQLite;
    const QString periods = byLoan ? QStringLiteral("InterestPeriod c INDEXED BY ixInterestPeriodAccount")
                                   : QStringLiteral("InterestPeriod c");
    const QString paid = byLoan ? QStringLiteral("All_Inte i INDEXED BY ixAllInteAccount CROSS JOIN All_IntePaid p "
                                                 "INDEXED BY ixAllIntePaidRow ON p.TnkNo = i.TnkNo")
                                : QStringLiteral("All_IntePaid p INNER JOIN All_Inte i ON i.TnkNo = p.TnkNo");
    const QString sql =
        QStringLiteral(
            "WITH y AS (SELECT MAX(BalanceDate) AS d FROM YearEndRun) SELECT a, t, SUM(v) FROM ("
            "SELECT Lno AS a, 1 AS t, COALESCE(Op_Int, 0) AS v FROM LoanMast WHERE %1 AND COALESCE(Op_Int, 0) <> 0 "
            "UNION ALL SELECT c.AcNo, 2, c.Interest FROM %8, y WHERE %2 AND %3 AND (y.d IS NULL OR "
            "c.UpToDate > y.d) "
            "UNION ALL SELECT i.AcNo, 3, p.Paid_Amt FROM %9, y "
            "WHERE i.Int_Type = 'LOAN' AND %4 AND p.Paid_By IN (%5) AND (y.d IS NULL OR p.Paid_Date > y.d) "
            "UNION ALL SELECT w.AcNo, 4, w.Credits - w.Debits FROM (%6) w"
            ") r%7 GROUP BY a, t")
            .arg(one ? QStringLiteral("Lno = ?") : QStringLiteral("cl_Dt IS NULL"), ChargedByReceiptsPeriod(QStringLiteral("c")),
                 which(QStringLiteral("c.")), which(QStringLiteral("i.")), valueMarks(codes.size()), legs.sql,
                 one ? QStringLiteral(" WHERE EXISTS (SELECT 1 FROM LoanMast WHERE Lno = ? AND cl_Dt IS NULL)")
                     : QString(),
                 periods, paid);
    const QVariantList params = by + by + by + boundValues(codes) + legs.params + by;
    QHash<QString, qint64> paise;
    const auto add = [&](const QVariant& acNo, const QVariant& part, const QVariant& amount) {
        paise[engineFoldedName(acNo.toString().trimmed())] +=
            (part.toInt() == 4 ? -1 : 1) * std::llround(amount.toDouble() * 100.0);
    };
    if (one) {
        // A few rows, by a statement kept prepared: it is not parsed again
        // for every closing and receipt.
        for (const QSqlRecord& r : db.records(sql, params))
            add(r.value(0), r.value(1), r.value(2));
    } else {
        QSqlQuery q = db.query(sql, params);
        while (q.next())
            add(q.value(0), q.value(1), q.value(2));
    }
    QHash<QString, double> carried;
    for (auto it = paise.cbegin(); it != paise.cend(); ++it)
        if (it.value() != 0)
            carried.insert(it.key(), double(it.value()) / 100.0 + 0.0);
    return carried;
}

double carriedOfOpenLoan(Database& db, const QString& lno)
{
    return carriedOfOpenLoans(db, lno).value(engineFoldedName(lno), 0.0);
}

} // namespace

double LoanInterestCarried(Database& db, const QString& lno)
{
    // The statement counts the loan only while it is open.
    return carriedOfOpenLoan(db, lno.trimmed());
}

QHash<QString, double> OpenLoansInterestCarried(Database& db)
{
    return carriedOfOpenLoans(db, QString());
}

double HoldReceiptInterest(Database& db, const QString& lno, const QDate& upto, double days,
                           std::optional<double> counted, double paid)
{
    const QString no = lno.trimmed();
    return HoldReceiptInterest(no, upto, LoanInterestCarried(db, no) + StoredRunsOwed(db, QStringLiteral("LOAN"), no, QDate()).amount,
                               days, counted, paid);
}

double HoldReceiptInterest(const QString& lno, const QDate& upto, double carriedAndStored, double days,
                           std::optional<double> counted, double paid)
{
    const QString no = lno.trimmed();
    const double now = roundPaise(carriedAndStored + days) + 0.0;
    const QString what = QStringLiteral("the interest LOAN %1 owes to %2 comes to").arg(no, shown(upto));
    if (counted) {
        if (const QString why = CountedFiguresChanged({{what, *counted, now}}); !why.isEmpty())
            throw KoviraError(why + QStringLiteral(": another entry paid or charged its days meanwhile. Work the "
                                                   "figures out again; nothing was saved."));
    } else if (roundPaise(paid) > std::max(0.0, now)) {
        throw KoviraError(QStringLiteral("LOAN %1 owes %2 of interest to %3, and the receipt takes %4 of it: an "
                                         "interest typed without the figures of its days takes no more than they "
                                         "owe. Type %2 or less; nothing was saved.")
                              .arg(no, moneyText(std::max(0.0, now) + 0.0), shown(upto), moneyText(roundPaise(paid))));
    }
    return now;
}

OwedToDate AccountOwedToDate(Database& db, const QString& kind, const QString& acNo, const QDate& day,
                             const QDate& upto, const DaysInterest& daysInterest)
{
    return AccountOwedToDate(db, kind, acNo, day, upto, ReadInterestCover(db, kind, acNo), daysInterest);
}

OwedToDate AccountOwedToDate(Database& db, const QString& kind, const QString& acNo, const QDate& day,
                             const QDate& upto, const InterestCover& c, const DaysInterest& daysInterest)
{
    OwedToDate o;
    const QString no = acNo.trimmed();
    const double held = accountBalance(db, kind, no, day);
    o.balance = roundPaise(isLoan(kind) ? -held : held) + 0.0;
    o.stored = ClosingRunsOwed(db, kind, no, upto, day);
    // (Only a record that reaches past the rows' last day holds such a run.)
    o.upto = c.found && c.lastIntDate.isValid() && c.lastIntDate > ClosingSettlesTo(o.stored, upto)
                 ? closingSettlesTo(db, kind, no, o.stored, upto, day)
                 : ClosingSettlesTo(o.stored, upto);
    if (isLoan(kind) && c.found && !c.closed)
        o.carried = carriedOfOpenLoan(db, no);
    if (c.found && !c.closed && c.start.isValid() && o.upto.isValid() && o.upto >= c.start) {
        o.from = c.start;
        o.days = roundPaise(daysInterest(c.start, o.upto)) + 0.0;
    }
    return o;
}

namespace {

// The rows given marked settled by the writer, each still stored.
void markSettled(Database& db, const SettlingWriter& w, const QList<qint64>& rows, const QVariant& ref,
                 const QDate& on, const QDate& run, const QString& kind, const QString& no)
{
    if (rows.isEmpty())
        return;
    QVariantList params{w.code, refParam(ref), dateParam(on)};
    for (qint64 n : rows)
        params << n;
    const int marked = db.exec(QStringLiteral("UPDATE All_Inte SET Int_SettledBy = ?, Int_SettledRef = ?, "
                                              "Int_SettledDate = ? WHERE TnkNo IN (%1) AND %2")
                                   .arg(valueMarks(rows.size()), UnpostedRunRow()),
                               params);
    if (marked != rows.size())
        throw KoviraError(QStringLiteral("The interest run stored on %1 for %2 %3 was posted meanwhile: work the "
                                         "figures out again; nothing was saved.")
                              .arg(shown(run), kind, no));
}

// The interest of the days a settlement records as its period: `interest`,
// its whole figure, less the stored rows and what a loan carries. Refused
// when it is below the stored rows, less what a loan received ahead.
double daysSettled(const QString& kind, const QString& no, double interest, double stored, double carried)
{
    if (roundPaise(interest - stored - std::min(0.0, carried)) < 0)
        throw KoviraError(QStringLiteral("The interest of %1 %2, %3, is below what its stored interest runs not "
                                         "posted come to (%4): nothing was saved.")
                              .arg(kind, no, numberText(interest), numberText(roundPaise(stored + std::min(0.0, carried)))));
    return std::max(0.0, roundPaise(interest - stored - carried)) + 0.0;
}

} // namespace

double SettleStoredRuns(Database& db, const QString& writer, const QString& kind, const QString& acNo,
                        const QDate& upto, std::optional<double> shownAmount, const QVariant& ref, const QDate& on,
                        std::optional<double> paid)
{
    return SettleStoredRuns(db, writer, kind, acNo, StoredRunsOwed(db, kind, acNo.trimmed(), upto), shownAmount, ref, on,
                            paid);
}

double SettleStoredRuns(Database& db, const QString& writer, const QString& kind, const QString& acNo,
                        const StoredRunRows& now, std::optional<double> shownAmount, const QVariant& ref,
                        const QDate& on, std::optional<double> paid)
{
    const SettlingWriter& w = writerNamed(writer);
    const QString no = acNo.trimmed();
    CountedFigure figure{QStringLiteral("the interest runs stored for %1 %2 and not posted come to").arg(kind, no),
                         shownAmount.value_or(now.amount), now.amount};
    if (!CountedFiguresChanged({figure}).isEmpty()) {
        // The run to name: the one stored now, else the one the figures
        // counted (posted or removed since).
        QDate run = now.firstRun;
        if (!run.isValid()) {
            QSqlQuery q = db.query(QStringLiteral("SELECT MAX(Int_Date) FROM All_Inte WHERE Int_Type = ? AND AcNo = ?"),
                                   {kind, no});
            if (q.next())
                run = storedDate(q.value(0));
        }
        if (run.isValid())
            figure.note = QStringLiteral(" (the run stored on %1)").arg(shown(run));
        throw KoviraError(CountedFiguresChanged({figure})
                          + QStringLiteral(": a run was stored, posted or changed meanwhile. Work the figures out "
                                           "again; nothing was saved."));
    }
    if (!paid) {
        markSettled(db, w, now.rows, ref, on, now.firstRun, kind, no);
        return now.amount;
    }
    // The rows the receipt pays, in their order: whole, or the last in part.
    qint64 left = std::llround(*paid * 100.0);
    qint64 settled = 0;
    QList<qint64> whole, touched;
    for (qsizetype n = 0; n < now.rows.size() && left > 0; ++n) {
        if (now.paise[n] <= 0)
            continue;
        const qint64 part = std::min(left, now.paise[n]);
        db.exec(QStringLiteral("INSERT INTO All_IntePaid (TnkNo, Paid_By, Paid_Ref, Paid_Date, Paid_Amt) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {now.rows[n], w.code, refParam(ref), dateParam(on), double(part) / 100.0});
        (part == now.paise[n] ? whole : touched) << now.rows[n];
        left -= part;
        settled += part;
    }
    markSettled(db, w, whole, ref, on, now.firstRun, kind, no);
    // A row paid in part stays stored for the rest: held as it stands.
    if (!touched.isEmpty()) {
        QVariantList params;
        for (qint64 n : touched)
            params << n;
        if (db.exec(QStringLiteral("UPDATE All_Inte SET Int_SettledDate = NULL WHERE TnkNo IN (%1) AND %2")
                        .arg(valueMarks(touched.size()), UnpostedRunRow()),
                    params)
            != touched.size())
            throw KoviraError(QStringLiteral("The interest run stored on %1 for %2 %3 was posted meanwhile: work the "
                                             "figures out again; nothing was saved.")
                                  .arg(shown(now.firstRun), kind, no));
    }
    return double(settled) / 100.0 + 0.0;
}

std::optional<CoverPeriod> SettleOwedToDate(Database& db, const QString& writer, const QString& kind,
                                            const QString& acNo, const QDate& upto, double interest,
                                            std::optional<double> shownStored, const QVariant& ref, const QDate& on)
{
    const SettlingWriter& w = writerNamed(writer);
    const QString no = acNo.trimmed();
    // A run stored to the closing's own day is taken with its own days: the
    // days settled run to its end.
    const StoredRunRows now = ClosingRunsOwed(db, kind, no, upto, on);
    const double stored = shownStored ? *shownStored : now.amount;
    // A loan's interest carried from the days its record covers is charged
    // with the stored rows; received ahead, it comes off them.
    const double carried = isLoan(kind) ? LoanInterestCarried(db, no) : 0.0;
    const double days = daysSettled(kind, no, interest, stored, carried);
    SettleStoredRuns(db, writer, kind, no, closingRowsLimit(upto, on), stored, ref, on);
    return RecordNextCharge(db, kind, no, closingSettlesTo(db, kind, no, now, upto, on), days, w.by, ref);
}

std::optional<CoverPeriod> SettleOwedToDate(Database& db, const QString& writer, const QString& kind,
                                            const QString& acNo, double interest, const OwedToDate& counted,
                                            const QVariant& ref, const QDate& on)
{
    const SettlingWriter& w = writerNamed(writer);
    const QString no = acNo.trimmed();
    const double carried = isLoan(kind) ? counted.carried : 0.0;
    const double days = daysSettled(kind, no, interest, counted.stored.amount, carried);
    markSettled(db, w, counted.stored.rows, ref, on, counted.stored.firstRun, kind, no);
    return RecordNextCharge(db, kind, no, counted.upto, days, w.by, ref);
}

QStringList ReceiptWriters()
{
    QStringList names;
    for (const SettlingWriter& w : SettlingWriters())
        if (takesWithReceipt(w))
            names << w.name;
    return names;
}

QString UnsettleRefusal(Database& db, const QString& writer, const QVariant& ref)
{
    const SettlingWriter& w = writerNamed(writer);
    // An account closed since the writer settled or paid its rows was
    // settled by its closing without them.
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT Int_Type, AcNo FROM All_Inte WHERE (Int_SettledBy = ? AND "
                                          "Int_SettledRef = ?) OR TnkNo IN (SELECT TnkNo FROM All_IntePaid WHERE "
                                          "Paid_By = ? AND Paid_Ref = ?)"),
                           {w.code, ref.toDouble(), w.code, ref.toDouble()});
    while (q.next()) {
        const QString kind = q.value(0).toString().trimmed();
        const QString no = q.value(1).toString().trimmed();
        const InterestCover c = ReadInterestCover(db, kind, no);
        if (c.closed)
            return QStringLiteral("This entry took the interest runs stored for %1 %2, which was closed on %3 "
                                  "without them: re-open the account first. Nothing was changed.")
                .arg(kind, no, shown(c.closedOn));
    }
    // A row it paid in part whose rest was posted, or settled by another
    // kind of writer, since: what it paid would then be owed by no row.
    QVariantList params{w.code, ref.toDouble()};
    const QStringList codes = receiptCodes();
    params << boundValues(codes);
    QSqlQuery part = db.query(QStringLiteral("SELECT i.Int_Type, i.AcNo, i.Int_Date, i.Int_PDate, i.Int_SettledBy, "
                                             "p.Paid_Amt FROM All_IntePaid p INNER JOIN All_Inte i ON i.TnkNo = p.TnkNo "
                                             "WHERE p.Paid_By = ? AND p.Paid_Ref = ? AND (i.Int_PDate IS NOT NULL OR "
                                             "(i.Int_SettledBy IS NOT NULL AND i.Int_SettledBy NOT IN (%1))) "
                                             "ORDER BY i.Int_Date, i.TnkNo")
                                  .arg(valueMarks(codes.size())),
                              params);
    if (part.next()) {
        QString since;
        if (!part.value(3).isNull())
            since = QStringLiteral("was posted on %1").arg(shown(storedDate(part.value(3))));
        else {
            since = QStringLiteral("was settled by another entry");
            const QString code = part.value(4).toString().trimmed();
            for (const SettlingWriter& o : SettlingWriters())
                if (o.code == code)
                    since = QStringLiteral("was settled by the %1").arg(o.name.toLower());
        }
        return QStringLiteral("This entry paid %1 of the interest run stored on %2 for %3 %4, whose rest %5 since: "
                              "given back, what it paid would be owed by no row. Nothing was changed.")
            .arg(moneyText(roundPaise(part.value(5).toDouble())), shown(storedDate(part.value(2))),
                 part.value(0).toString().trimmed(), part.value(1).toString().trimmed(), since);
    }
    // A receipt that settled a run on the run's last day (or after) came
    // after the run, and the run no longer held its days: an entry of the
    // loan dated within them may have been made since. Given back, the run
    // would hold days it was reckoned without.
    if (takesWithReceipt(w)) {
        QSqlQuery since = db.query(
            QStringLiteral("SELECT i.Int_Type, i.AcNo, i.Int_Date, i.Int_FromDate, COALESCE(i.Int_UpToDate, i.Int_Date), "
                           "t.TranDate FROM All_Inte i INNER JOIN TranMast t ON t.AcNo = i.AcNo AND (t.M_Type = "
                           "i.Int_Type OR (i.Int_Type = 'LOAN' AND t.M_Type IN ('LONI', 'PENU'))) AND t.TranDate <= "
                           "COALESCE(i.Int_UpToDate, i.Int_Date) AND COALESCE(t.Rec_SrNo, 0) <> ? AND t.Rno > (SELECT "
                           "MIN(o.Rno) FROM TranMast o WHERE o.Rec_SrNo = ?) WHERE i.Int_SettledBy = ? AND "
                           "i.Int_SettledRef = ? AND i.Int_PDate IS NULL AND i.Int_SettledDate >= COALESCE("
                           "i.Int_UpToDate, i.Int_Date) ORDER BY t.TranDate LIMIT 1"),
            {ref.toDouble(), ref.toDouble(), w.code, ref.toDouble()});
        if (since.next())
            return QStringLiteral("This entry settled the interest run stored on %1 for %2 %3 (%4 to %5) on its last "
                                  "day, and an entry of it dated %6 was made since: given back, the run would hold "
                                  "days it was reckoned without. Remove that entry first. Nothing was changed.")
                .arg(shown(storedDate(since.value(2))), since.value(0).toString().trimmed(),
                     since.value(1).toString().trimmed(), shown(storedDate(since.value(3))),
                     shown(storedDate(since.value(4))), shown(storedDate(since.value(5))));
    }
    return QString();
}

int UnsettleStoredRuns(Database& db, const QString& writer, const QVariant& ref)
{
    const SettlingWriter& w = writerNamed(writer);
    if (const QString why = UnsettleRefusal(db, writer, ref); !why.isEmpty())
        throw KoviraError(why);
    const double r = ref.toDouble();
    QSet<qint64> rows;
    QList<qint64> paid;
    for (const QSqlRecord& x : db.records(QStringLiteral("SELECT DISTINCT TnkNo FROM All_IntePaid WHERE Paid_By = ? "
                                                         "AND Paid_Ref = ?"),
                                          {w.code, r})) {
        paid << x.value(0).toLongLong();
        rows.insert(paid.last());
    }
    for (const QSqlRecord& x : db.records(QStringLiteral("SELECT TnkNo FROM All_Inte WHERE Int_SettledBy = ? AND "
                                                         "Int_SettledRef = ?"),
                                          {w.code, r}))
        rows.insert(x.value(0).toLongLong());
    db.exec(QStringLiteral("UPDATE All_Inte SET Int_SettledBy = NULL, Int_SettledRef = NULL, "
                           "Int_SettledDate = NULL WHERE Int_SettledBy = ? AND Int_SettledRef = ?"),
            {w.code, r});
    if (!paid.isEmpty()) {
        db.exec(QStringLiteral("DELETE FROM All_IntePaid WHERE Paid_By = ? AND Paid_Ref = ?"), {w.code, r});
        // A row another receipt paid the rest of is no longer paid whole.
        QVariantList params = boundValues(receiptCodes());
        for (qint64 n : paid)
            params << n;
        db.exec(QStringLiteral("UPDATE All_Inte SET Int_SettledBy = NULL, Int_SettledRef = NULL, Int_SettledDate = NULL "
                               "WHERE Int_PDate IS NULL AND Int_SettledBy IN (%1) AND TnkNo IN (%2)")
                    .arg(valueMarks(receiptCodes().size()), valueMarks(paid.size())),
                params);
    }
    return int(rows.size());
}

int UnsettleClosingRuns(Database& db, const QString& kind, const QString& acNo)
{
    QStringList codes;
    for (const SettlingWriter& w : SettlingWriters())
        if (w.by == CoverBy::Closing)
            codes << w.code;
    QVariantList params{kind, acNo.trimmed()};
    params << boundValues(codes);
    return db.exec(QStringLiteral("UPDATE All_Inte SET Int_SettledBy = NULL, Int_SettledRef = NULL, "
                                  "Int_SettledDate = NULL WHERE Int_Type = ? AND AcNo = ? AND Int_SettledBy IN (%1)")
                       .arg(valueMarks(codes.size())),
                   params);
}

} // namespace kovira
