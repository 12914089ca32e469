#include "ledger/InterestOwed.h"

#include "core/NumberFormat.h"
#include "ledger/AccountBalance.h"
#include "ledger/InterestPeriods.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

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
    QSqlQuery q = db.query(QStringLiteral("SELECT TnkNo, COALESCE(Int_Amt_Cr, 0) - COALESCE(Int_Amt_Dr, 0), Int_Date, "
                                          "COALESCE(Int_UpToDate, Int_Date) FROM All_Inte WHERE Int_Type = ? AND AcNo = ? AND %1%2 "
                                          "ORDER BY Int_Date, TnkNo")
                               .arg(UnpostedRunRow(), upto.isValid()
                                                          ? QStringLiteral(" AND COALESCE(Int_UpToDate, Int_Date) <= ?")
                                                          : QString()),
                           params);
    qint64 paise = 0;
    while (q.next()) {
        const qint64 one = std::llround(q.value(1).toDouble() * 100.0);
        s.rows << q.value(0).toLongLong();
        s.paise << (isLoan(kind) ? -one : one);
        paise += one;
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

double OwedToDate::interest() const
{
    return roundPaise(stored.amount + days) + 0.0;
}

double OwedToDate::total() const
{
    return roundPaise(balance + interest()) + 0.0;
}

OwedToDate AccountOwedToDate(Database& db, const QString& kind, const QString& acNo, const QDate& day,
                             const QDate& upto, const DaysInterest& daysInterest)
{
    OwedToDate o;
    const QString no = acNo.trimmed();
    const double held = accountBalance(db, kind, no, day);
    o.balance = roundPaise(isLoan(kind) ? -held : held) + 0.0;
    o.stored = ClosingRunsOwed(db, kind, no, upto, day);
    o.upto = ClosingSettlesTo(o.stored, upto);
    const InterestCover c = ReadInterestCover(db, kind, no);
    if (c.found && !c.closed && c.start.isValid() && o.upto.isValid() && o.upto >= c.start) {
        o.from = c.start;
        o.days = roundPaise(daysInterest(c.start, o.upto)) + 0.0;
    }
    return o;
}

double SettleStoredRuns(Database& db, const QString& writer, const QString& kind, const QString& acNo,
                        const QDate& upto, double shownAmount, const QVariant& ref, const QDate& on,
                        std::optional<double> paid)
{
    const SettlingWriter& w = writerNamed(writer);
    const QString no = acNo.trimmed();
    const StoredRunRows now = StoredRunsOwed(db, kind, no, upto);
    if (std::llround(now.amount * 100.0) != std::llround(shownAmount * 100.0)) {
        // The run to name: the one stored now, else the one the figures
        // counted (posted or removed since).
        QDate run = now.firstRun;
        if (!run.isValid()) {
            QSqlQuery q = db.query(QStringLiteral("SELECT MAX(Int_Date) FROM All_Inte WHERE Int_Type = ? AND AcNo = ?"),
                                   {kind, no});
            if (q.next())
                run = storedDate(q.value(0));
        }
        throw KoviraError(
            QStringLiteral("The interest runs stored for %1 %2 and not posted come to %3 now, not %4 as the figures "
                           "counted%5: a run was stored, posted or changed meanwhile. Work the figures out again; "
                           "nothing was saved.")
                .arg(kind, no, numberText(now.amount), numberText(shownAmount),
                     run.isValid() ? QStringLiteral(" (the run stored on %1)").arg(shown(run)) : QString()));
    }
    // The rows paid whole, in their order.
    QList<qint64> rows = now.rows;
    qint64 settled = std::llround(now.amount * 100.0);
    if (paid) {
        const qint64 left = std::llround(*paid * 100.0);
        settled = 0;
        qsizetype n = 0;
        while (n < rows.size() && settled + now.paise[n] <= left)
            settled += now.paise[n++];
        rows = rows.mid(0, n);
    }
    if (rows.isEmpty())
        return 0;
    QVariantList params{w.code, ref.isValid() && !ref.isNull() ? QVariant(ref.toDouble())
                                                                         : QVariant(QMetaType(QMetaType::Double)),
                        dateParam(on)};
    for (qint64 n : rows)
        params << n;
    const int marked = db.exec(QStringLiteral("UPDATE All_Inte SET Int_SettledBy = ?, Int_SettledRef = ?, "
                                              "Int_SettledDate = ? WHERE TnkNo IN (%1) AND %2")
                                   .arg(valueMarks(rows.size()), UnpostedRunRow()),
                               params);
    if (marked != rows.size())
        throw KoviraError(QStringLiteral("The interest run stored on %1 for %2 %3 was posted meanwhile: work the "
                                         "figures out again; nothing was saved.")
                              .arg(shown(now.firstRun), kind, no));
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
    const double days = roundPaise(interest - stored) + 0.0;
    if (days < 0)
        throw KoviraError(QStringLiteral("The interest of %1 %2, %3, is below what its stored interest runs not "
                                         "posted come to (%4): nothing was saved.")
                              .arg(kind, no, numberText(interest), numberText(stored)));
    SettleStoredRuns(db, writer, kind, no, closingRowsLimit(upto, on), stored, ref, on);
    return RecordNextCharge(db, kind, no, ClosingSettlesTo(now, upto), days, w.by, ref);
}

QStringList ReceiptWriters()
{
    QStringList names;
    for (const SettlingWriter& w : SettlingWriters())
        if (w.by == CoverBy::Receipt || w.by == CoverBy::Voucher)
            names << w.name;
    return names;
}

double StoredRunsSettledBy(Database& db, const QStringList& writers, const QString& kind, const QString& acNo)
{
    QStringList codes;
    for (const QString& name : writers)
        codes << writerNamed(name).code;
    if (codes.isEmpty())
        return 0;
    QVariantList params{kind, acNo.trimmed()};
    params << boundValues(codes);
    const double sum = db.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Int_Amt_Cr, 0) - COALESCE(Int_Amt_Dr, 0)), "
                                                "0) FROM All_Inte WHERE Int_Type = ? AND AcNo = ? AND "
                                                "Int_PDate IS NULL AND Int_SettledBy IN (%1)")
                                     .arg(valueMarks(codes.size())),
                                 params)
                          .toDouble();
    return roundPaise(isLoan(kind) ? -sum : sum) + 0.0;
}

QString UnsettleRefusal(Database& db, const QString& writer, const QVariant& ref)
{
    const SettlingWriter& w = writerNamed(writer);
    // An account closed since the writer settled its rows was settled by its
    // closing without them.
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT Int_Type, AcNo FROM All_Inte WHERE Int_SettledBy = ? AND "
                                          "Int_SettledRef = ?"),
                           {w.code, ref.toDouble()});
    while (q.next()) {
        const QString kind = q.value(0).toString().trimmed();
        const QString no = q.value(1).toString().trimmed();
        const InterestCover c = ReadInterestCover(db, kind, no);
        if (c.closed)
            return QStringLiteral("This entry took the interest runs stored for %1 %2, which was closed on %3 "
                                  "without them: re-open the account first. Nothing was changed.")
                .arg(kind, no, shown(c.closedOn));
    }
    return QString();
}

int UnsettleStoredRuns(Database& db, const QString& writer, const QVariant& ref)
{
    const SettlingWriter& w = writerNamed(writer);
    if (const QString why = UnsettleRefusal(db, writer, ref); !why.isEmpty())
        throw KoviraError(why);
    return db.exec(QStringLiteral("UPDATE All_Inte SET Int_SettledBy = NULL, Int_SettledRef = NULL, "
                                  "Int_SettledDate = NULL WHERE Int_SettledBy = ? AND Int_SettledRef = ?"),
                   {w.code, ref.toDouble()});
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
