#include "ledger/InterestPeriods.h"

#include "core/NumberFormat.h"
#include "ledger/InterestOwed.h"
#include "ledger/PostingChecks.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/RowLocks.h"
#include "platform/db/Schema.h"
#include "platform/db/StoredDate.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

QString shown(const QDate& d)
{
    return d.toString(kDate);
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// What wrote a period, in a clerk's words.
QString writerWords(const QString& by, const QDate& refDate, const QVariant& ref)
{
    if (by == CoverBy::Run)
        return QStringLiteral("the interest run stored on %1").arg(shown(refDate));
    if (by == CoverBy::Receipt)
        return QStringLiteral("a loan receipt");
    if (by == CoverBy::Voucher)
        return QStringLiteral("a member receipt voucher");
    if (by == CoverBy::Closing)
        return QStringLiteral("the account's closing");
    if (by == CoverBy::Clearing)
        return QStringLiteral("a clearing of the account");
    if (by == CoverBy::Recovery)
        return QStringLiteral("a recovery posting");
    if (by == CoverBy::Lock)
        return QStringLiteral("the interest date lock");
    Q_UNUSED(ref);
    return QStringLiteral("the interest reckoned before");
}

const InterestMaster& masterOf(const QString& kind)
{
    const InterestMaster* m = InterestMasterOf(kind);
    if (!m)
        throw KoviraError(QStringLiteral("\"%1\" is not a kind of account that earns or owes interest.").arg(kind));
    return *m;
}

bool isLoan(const QString& kind)
{
    return kind == QLatin1String("LOAN");
}

// The periods a removal takes away: a condition on InterestPeriod's rows
// with its values.
struct PeriodSet {
    QString where;
    QVariantList params;

    QString ids() const { return QStringLiteral("SELECT Id FROM InterestPeriod WHERE ") + where; }
};

// What stands after the periods of the set of their accounts that is not in
// it: a later period, or the account's closing. Empty when nothing does.
// `closings` false: the account's closing is no obstacle (the set is the
// closing's own period, taken away with it).
QString standsAfter(Database& db, const PeriodSet& set, bool closings = true)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT p.M_Type, p.AcNo, p.FromDate, p.UpToDate, p.WrittenBy, p.RefDate, "
                                          "p.Ref FROM InterestPeriod p INNER JOIN InterestPeriod r "
                                          "ON r.M_Type = p.M_Type AND r.AcNo = p.AcNo AND p.FromDate > r.FromDate "
                                          "WHERE r.Id IN (%1) AND p.Id NOT IN (%1) ORDER BY p.FromDate LIMIT 1")
                               .arg(set.ids()),
                           set.params + set.params);
    if (q.next())
        return QStringLiteral("The interest of %1 %2 from %3 to %4 was reckoned since by %5: without this entry its "
                              "earlier days would be charged by nothing. Remove that first; nothing was changed.")
            .arg(text(q.value(0)), text(q.value(1)), shown(storedDate(q.value(2))), shown(storedDate(q.value(3))),
                 writerWords(text(q.value(4)), storedDate(q.value(5)), q.value(6)));
    q.finish();
    if (!closings)
        return QString();
    for (const InterestMaster& m : InterestMasters()) {
        if (m.table.isEmpty())
            continue;
        QVariantList params{m.code};
        params << set.params;
        QSqlQuery c = db.query(QStringLiteral("SELECT r.AcNo, m.Cl_Dt FROM InterestPeriod r INNER JOIN %1 m "
                                              "ON m.%2 = r.AcNo WHERE r.M_Type = ? AND r.Id IN (%3) "
                                              "AND m.Cl_Dt IS NOT NULL LIMIT 1")
                                   .arg(m.table, m.key, set.ids()),
                               params);
        if (c.next())
            return QStringLiteral("%1 %2 was closed on %3, and its closing settled its interest: this entry cannot "
                                  "give it back days. Re-open the account first; nothing was changed.")
                .arg(m.code, text(c.value(0)), shown(storedDate(c.value(1))));
    }
    return QString();
}

// Moves the last interest dates of the master's accounts: each date of
// `byDate` (a Julian day) to its accounts, a statement per date and a few
// hundred accounts.
void moveLastDates(Database& db, const InterestMaster& m, const QMap<qint64, QStringList>& byDate)
{
    constexpr qsizetype perStatement = 500;
    for (auto it = byDate.cbegin(); it != byDate.cend(); ++it) {
        const QStringList& acNos = it.value();
        for (qsizetype start = 0; start < acNos.size(); start += perStatement) {
            const QStringList part = acNos.mid(start, perStatement);
            QVariantList values{dateParam(QDate::fromJulianDay(it.key()))};
            for (const QString& a : part)
                values << a;
            db.exec(QStringLiteral("UPDATE %1 SET LastIntDate = ? WHERE %2 IN (%3)")
                        .arg(m.table, m.key, QStringList(part.size(), QStringLiteral("?")).join(u',')),
                    values);
        }
    }
}

// Takes the periods of the set away and moves each account's date back to
// the day before the earliest of them (the last day of the period before,
// or the date the account was opened with).
int takeAway(Database& db, const PeriodSet& set)
{
    for (const InterestMaster& m : InterestMasters()) {
        if (m.table.isEmpty())
            continue;
        QVariantList params{m.code};
        params << set.params;
        // The day before each account's earliest period taken away.
        QMap<qint64, QStringList> dayBefore;
        QSqlQuery q = db.query(QStringLiteral("SELECT AcNo, MIN(FromDate) FROM InterestPeriod WHERE M_Type = ? AND "
                                              "Id IN (%1) GROUP BY AcNo")
                                   .arg(set.ids()),
                               params);
        while (q.next())
            dayBefore[storedDate(q.value(1)).toJulianDay() - 1] << text(q.value(0));
        q.finish();
        moveLastDates(db, m, dayBefore);
    }
    return db.exec(QStringLiteral("DELETE FROM InterestPeriod WHERE ") + set.where, set.params);
}

// The set taken away, refused in words when something stands after it.
int takeAwayUnlessFollowed(Database& db, const PeriodSet& set)
{
    if (const QString why = standsAfter(db, set); !why.isEmpty())
        throw KoviraError(why);
    return takeAway(db, set);
}

PeriodSet byWriter(const QString& by, const QVariant& ref, const QString& kind)
{
    PeriodSet set{QStringLiteral("WrittenBy = ? AND Ref = ?"), {by, ref.toDouble()}};
    if (!kind.isEmpty()) {
        set.where += QStringLiteral(" AND M_Type = ?");
        set.params << kind;
    }
    return set;
}

PeriodSet ofRun(const QString& kind, const QDate& intDate, const KeepAccounts& keep)
{
    PeriodSet set{QStringLiteral("WrittenBy = 'RUN' AND M_Type = ? AND RefDate = ?"), {kind, dateParam(intDate)}};
    if (!keep.select.isEmpty()) {
        set.where += QStringLiteral(" AND AcNo NOT IN (%1)").arg(keep.select);
        set.params << keep.params;
    }
    return set;
}

} // namespace

const QList<InterestMaster>& InterestMasters()
{
    static const QList<InterestMaster> list{
        {"Daily Saving", "PIPG", "PipdaMas", "Num", "Op_Dt", "Op_Dt", ""},
        {"Monthly Saving", "PIMA", "PimaMast", "Num", "Op_Dt", "Op_Dt", ""},
        {"Member / Share", "", "", "", "", "", ""},
        {"Compulsory Saving", "CSAV", "CsavMast", "CsNo", "Op_Dt", "Op_Dt", ""},
        {"Loan", "LOAN", "LoanMast", "Lno", "SecDate", "SecDate", "LoanType"},
        {"Saving", "SAVE", "SaveMast", "Sno", "Op_Dt", "Op_Dt", ""},
        {"Special Saving", "OMSV", "OMSaveMast", "Sno", "Op_Dt", "Op_Dt", ""},
        {"Dividand Saving", "DSAV", "DSaveMast", "Sno", "Op_Dt", "Op_Dt", ""},
        {"Fix Deposit", "FIXD", "FDMaster", "FdrNo", "AsOfDate", "Fd_Date", "Scheme"},
    };
    return list;
}

const InterestMaster* InterestMasterOf(const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    for (const InterestMaster& m : InterestMasters())
        if (m.code == code && !m.table.isEmpty())
            return &m;
    return nullptr;
}

namespace {

// A database of an earlier version kept the days of its interest runs on
// their rows alone (All_Inte's Int_FromDate and Int_UpToDate): its first
// start brings each stored row, posted or not, into the record as the
// run's period, so that a removal of the rows gives the days back and a
// closing meets the run. Rows that overlap an account's earlier row are
// left as they are; an account whose date lies beyond its last run's days
// keeps those days as brought in, and its date is the end of its record.
void bringInRunRows(SchemaBuilder& b)
{
    Database& db = b.db();
    QList<QVariantList> rows;
    for (const InterestMaster& m : InterestMasters()) {
        if (m.table.isEmpty() || !b.catalog().hasColumn(m.table, QStringLiteral("LastIntDate")))
            continue;
        const QList<QSqlRecord> runs = db.records(
            QStringLiteral("SELECT i.AcNo, i.Int_FromDate, i.Int_UpToDate, COALESCE(i.Int_Amt_Cr, 0) + "
                           "COALESCE(i.Int_Amt_Dr, 0), i.Int_Date, i.TnkNo, m.LastIntDate FROM All_Inte i "
                           "INNER JOIN %1 m ON m.%2 = i.AcNo WHERE i.Int_Type = ? AND i.Int_FromDate IS NOT NULL "
                           "AND i.Int_UpToDate IS NOT NULL ORDER BY i.AcNo, i.Int_FromDate, i.TnkNo")
                .arg(m.table, m.key),
            {m.code});
        QString account;
        QDate covered;  // the account's last day brought in
        QDate last;     // its master's date
        const auto close = [&] {
            if (account.isEmpty() || !covered.isValid())
                return;
            if (last.isValid() && last > covered)
                rows << QVariantList{m.code, account, dateParam(covered.addDays(1)), dateParam(last), 0.0,
                                     CoverBy::BroughtIn, QVariant(QMetaType(QMetaType::Double)),
                                     QVariant(QMetaType(QMetaType::QDate))};
            else if (last != covered)
                db.exec(QStringLiteral("UPDATE %1 SET LastIntDate = ? WHERE %2 = ?").arg(m.table, m.key),
                        {dateParam(covered), account});
        };
        for (const QSqlRecord& r : runs) {
            const QString no = text(r.value(0));
            if (!sameEngineName(no, account)) {
                close();
                account = no;
                covered = QDate();
                last = storedDate(r.value(6));
            }
            const QDate from = storedDate(r.value(1)), upto = storedDate(r.value(2));
            if (!from.isValid() || !upto.isValid() || upto < from || (covered.isValid() && from <= covered))
                continue;
            rows << QVariantList{m.code, no, dateParam(from), dateParam(upto), roundPaise(r.value(3).toDouble()),
                                 CoverBy::Run, QVariant(QMetaType(QMetaType::Double)), dateParam(storedDate(r.value(4)))};
            covered = upto;
        }
        close();
    }
    db.insertRows(QStringLiteral("InterestPeriod"),
                  {QStringLiteral("M_Type"), QStringLiteral("AcNo"), QStringLiteral("FromDate"),
                   QStringLiteral("UpToDate"), QStringLiteral("Interest"), QStringLiteral("WrittenBy"),
                   QStringLiteral("Ref"), QStringLiteral("RefDate")},
                  rows);
}

} // namespace

void ensureInterestPeriodSchema(SchemaBuilder& b)
{
    const bool older = !b.catalog().hasTable(QStringLiteral("InterestPeriod"))
                       && b.catalog().hasColumn(QStringLiteral("All_Inte"), QStringLiteral("Int_UpToDate"))
                       && b.catalog().hasColumn(QStringLiteral("All_Inte"), QStringLiteral("Int_FromDate"));
    // One row a period of an account's interest days. No two periods of an
    // account start on one day: two desks charging the same days meet here.
    b.table({"InterestPeriod",
             {identityCol("Id"), nameCol("M_Type", 4), nameCol("AcNo", 20), dateCol("FromDate"), dateCol("UpToDate"),
              amountCol("Interest"), nameCol("WrittenBy", 4), doubleCol("Ref"), dateCol("RefDate")},
             {},
             {{"ixInterestPeriodAccount", {"M_Type", "AcNo", "FromDate"}, true},
              {"ixInterestPeriodWriter", {"WrittenBy", "Ref"}},
              {"ixInterestPeriodRun", {"M_Type", "WrittenBy", "RefDate"}}}});
    if (older)
        bringInRunRows(b);
    // The columns that hold an account's number.
    b.holdsAccountNo("InterestPeriod", "AcNo", "M_Type");

    b.readByReports({"InterestPeriod"});
}

QDate ChargeStartOf(const QDate& lastIntDate, const QDate& opened)
{
    if (lastIntDate.isValid())
        return lastIntDate.addDays(1);
    return opened;
}

QDate RunStartOf(const QDate& lastIntDate, const QDate& opened)
{
    if (!opened.isValid())
        return QDate();
    return ChargeStartOf(lastIntDate, opened);
}

InterestCover ReadInterestCover(Database& db, const QString& kind, const QString& acNo)
{
    const InterestMaster& m = masterOf(kind);
    InterestCover c;
    const QString no = acNo.trimmed();
    // One statement, kept prepared, as the check of every charge, receipt
    // and closing asks it: the master's dates, a loan's first payout (its
    // days start there; one without a payout row, brought in with its
    // balance, at its sanction), and whether any period was recorded. The
    // payout is read only while the loan has no last interest date: once it
    // has, its days start after that date, and a busy loan's rows are not
    // read for it.
    const bool loan = isLoan(kind);
    QVariantList params;
    if (loan)
        params << no;
    params << kind << no << no;
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT m.LastIntDate, m.%1, m.Cl_Dt, %2, (SELECT 1 FROM InterestPeriod WHERE M_Type = ? AND "
                       "AcNo = ? LIMIT 1) FROM %3 m WHERE m.%4 = ?")
            .arg(m.runOpened,
                 loan ? QStringLiteral("CASE WHEN m.LastIntDate IS NULL THEN (SELECT MIN(t.TranDate) FROM TranMast t "
                                       "WHERE t.AcNo = ? AND %1) END")
                            .arg(LoanPayoutCondition(QStringLiteral("t")))
                      : QStringLiteral("NULL"),
                 m.table, m.key),
        params);
    if (rows.isEmpty())
        return c;
    const QSqlRecord& q = rows.first();
    c.found = true;
    c.lastIntDate = storedDate(q.value(0));
    c.opened = storedDate(q.value(1));
    c.closedOn = storedDate(q.value(2));
    c.closed = !q.value(2).isNull();
    if (const QDate paidOut = storedDate(q.value(3)); paidOut.isValid())
        c.opened = paidOut;
    c.start = ChargeStartOf(c.lastIntDate, c.opened);
    c.anyPeriod = !q.value(4).isNull();
    return c;
}

namespace {

// The covers of many accounts of one kind (ReadInterestCovers); `held`: the
// masters' rows held for this desk as they are read (inside the writer's
// transaction, RowLocks.h), so that the covers stay as read until it
// commits.
QHash<QString, InterestCover> readCovers(Database& db, const QString& kind, const QStringList& acNos, bool held)
{
    const InterestMaster& m = masterOf(kind);
    const QString holding = held ? HeldRowsSuffix(db, QStringLiteral("m")) : QString();
    QHash<QString, InterestCover> out;
    const QString paidOut =
        isLoan(kind) ? QStringLiteral(", CASE WHEN m.LastIntDate IS NULL THEN (SELECT MIN(t.TranDate) FROM TranMast t "
                                      "WHERE t.AcNo = m.Lno AND %1) END")
                           .arg(LoanPayoutCondition(QStringLiteral("t")))
                     : QStringLiteral(", NULL");
    constexpr qsizetype perStatement = 500;
    for (qsizetype start = 0; start < acNos.size(); start += perStatement) {
        const QStringList part = acNos.mid(start, perStatement);
        QVariantList params;
        for (const QString& a : part)
            params << a.trimmed();
        // Kept prepared: a save reads one account's cover by it, and again as
        // it holds the row.
        const QList<QSqlRecord> rows =
            db.records(QStringLiteral("SELECT m.%1, m.LastIntDate, m.%2, m.Cl_Dt%3 FROM %4 m WHERE m.%1 IN (%5)%6")
                           .arg(m.key, m.runOpened, paidOut, m.table,
                                QStringList(part.size(), QStringLiteral("?")).join(u','), holding),
                       params);
        for (const QSqlRecord& q : rows) {
            InterestCover c;
            c.found = true;
            c.lastIntDate = storedDate(q.value(1));
            c.opened = storedDate(q.value(2));
            c.closedOn = storedDate(q.value(3));
            c.closed = !q.value(3).isNull();
            if (const QDate d = storedDate(q.value(4)); d.isValid())
                c.opened = d;
            c.start = ChargeStartOf(c.lastIntDate, c.opened);
            out.insert(engineFoldedName(text(q.value(0))), c);
        }
    }
    return out;
}

} // namespace

QHash<QString, InterestCover> ReadInterestCovers(Database& db, const QString& kind, const QStringList& acNos)
{
    return readCovers(db, kind, acNos, false);
}

InterestCover OpenAccountCover(const QDate& lastIntDate, const QDate& opened)
{
    InterestCover c;
    c.found = true;
    c.lastIntDate = lastIntDate;
    c.opened = opened;
    c.start = ChargeStartOf(lastIntDate, opened);
    return c;
}

namespace {

// A closing settles the account's days up to `upto`: an interest run
// stored since and not posted that reckoned days after it would pay (or
// charge) them once the money has left. Refused in words naming the run,
// which is removed first; the closing then settles its days itself.
void refuseUnpostedRunAfter(Database& db, const QString& kind, const QString& acNo, const QDate& upto)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT p.FromDate, p.UpToDate, p.RefDate FROM InterestPeriod p "
                                          "WHERE p.M_Type = ? AND p.AcNo = ? AND p.WrittenBy = 'RUN' AND p.UpToDate > ? "
                                          "AND NOT EXISTS (SELECT 1 FROM All_Inte i WHERE i.Int_Type = p.M_Type AND "
                                          "i.AcNo = p.AcNo AND i.Int_Date = p.RefDate AND NOT (%1)) "
                                          "ORDER BY p.FromDate LIMIT 1").arg(UnpostedRunRow(QStringLiteral("i"))),
                           {kind, acNo, dateParam(upto)});
    if (q.next())
        throw KoviraError(QStringLiteral("The interest run stored on %1 reckoned the interest of %2 %3 from %4 to %5, "
                                         "past %6, the last day the closing settles, and is not posted: remove the "
                                         "run's rows of %1 first, and the closing settles those days itself. "
                                         "Nothing was saved.")
                              .arg(shown(storedDate(q.value(2))), kind, acNo, shown(storedDate(q.value(0))),
                                   shown(storedDate(q.value(1))), shown(upto)));
}

} // namespace

std::optional<CoverPeriod> NextCharge(Database& db, const QString& kind, const QString& acNo, const QDate& upto,
                                      const QString& by, const QVariant& ref, const InterestCover& c)
{
    if (!c.found || !upto.isValid())
        return std::nullopt;
    if (c.closed)
        throw KoviraError(QStringLiteral("%1 %2 was closed on %3: its closing settled its interest, and it takes no "
                                         "further interest. Nothing was saved.")
                              .arg(kind, acNo.trimmed(), shown(c.closedOn)));
    // A fixed deposit's closing settles its stored runs' rows itself, as the
    // provision it reverses.
    if ((by == CoverBy::Closing || by == CoverBy::Clearing) && kind != QLatin1String("FIXD") && c.start.isValid()
        && upto < c.start.addDays(-1))
        refuseUnpostedRunAfter(db, kind, acNo.trimmed(), upto);
    if (!c.start.isValid() || upto < c.start)
        return std::nullopt;
    return CoverPeriod{kind, acNo.trimmed(), c.start, upto, 0, by, ref, {}};
}

std::optional<CoverPeriod> NextCharge(Database& db, const QString& kind, const QString& acNo, const QDate& upto,
                                      const QString& by, const QVariant& ref)
{
    // The account's master row alone, in one statement: the charge needs
    // no more of its cover.
    return NextCharge(db, kind, acNo, upto, by, ref,
                      readCovers(db, kind, {acNo}, false).value(engineFoldedName(acNo.trimmed())));
}

namespace {

// Refuses in words a period the account's record cannot take.
void checkPeriod(const CoverPeriod& p, const InterestCover& c)
{
    const QString no = p.acNo.trimmed();
    if (!p.from.isValid() || !p.upto.isValid() || p.upto < p.from)
        throw KoviraError(QStringLiteral("The interest period of %1 %2 from %3 to %4 holds no day. Nothing was saved.")
                              .arg(p.kind, no, shown(p.from), shown(p.upto)));
    if (!c.found)
        throw KoviraError(QStringLiteral("There is no %1 account %2. Nothing was saved.").arg(p.kind, no));
    if (c.closed && p.by != CoverBy::Closing)
        throw KoviraError(QStringLiteral("%1 %2 was closed on %3: its closing settled its interest, and it takes no "
                                         "further interest. Nothing was saved.")
                              .arg(p.kind, no, shown(c.closedOn)));
    if (c.start.isValid() && p.from < c.start)
        throw KoviraError(QStringLiteral("The interest of %1 %2 is reckoned to %3 already: a period from %4 would "
                                         "charge those days a second time. Nothing was saved.")
                              .arg(p.kind, no, shown(c.start.addDays(-1)), shown(p.from)));
    // A first period of an account never charged may start after its
    // opening: the days before it were reckoned before its record began.
    if (c.start.isValid() && p.from > c.start && c.lastIntDate.isValid())
        throw KoviraError(QStringLiteral("The interest of %1 %2 is reckoned to %3: a period from %4 would leave the "
                                         "days between charged by nothing. Nothing was saved.")
                              .arg(p.kind, no, shown(c.start.addDays(-1)), shown(p.from)));
}

QVariant refValue(const QVariant& ref)
{
    return ref.isValid() && !ref.isNull() ? QVariant(ref.toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace



namespace {

// Inside the writer's transaction: checks each period of one kind against
// its account's cover (as checkPeriod), keeps them a few hundred to a
// statement and moves each account's date to the end of its period, in a
// statement per last day and few hundred accounts. One refused refuses
// them all, before anything is written.
void writeCovers(Database& db, const InterestMaster& m, const QList<const CoverPeriod*>& periods,
                 const QHash<QString, InterestCover>& covers)
{
    QSet<QString> seen;
    QList<QVariantList> rows;
    QMap<qint64, QStringList> byEnd;
    for (const CoverPeriod* p : periods) {
        const QString key = engineFoldedName(p->acNo.trimmed());
        if (seen.contains(key))
            throw KoviraError(QStringLiteral("%1 %2 is charged twice in one entry. Nothing was saved.")
                                  .arg(p->kind, p->acNo.trimmed()));
        seen.insert(key);
        checkPeriod(*p, covers.value(key));
        rows << QVariantList{p->kind, p->acNo.trimmed(), dateParam(p->from), dateParam(p->upto),
                             roundPaise(p->interest), p->by, refValue(p->ref), dateParam(p->refDate)};
        byEnd[p->upto.toJulianDay()] << p->acNo.trimmed();
    }
    db.insertRows(QStringLiteral("InterestPeriod"),
                  {QStringLiteral("M_Type"), QStringLiteral("AcNo"), QStringLiteral("FromDate"),
                   QStringLiteral("UpToDate"), QStringLiteral("Interest"), QStringLiteral("WrittenBy"),
                   QStringLiteral("Ref"), QStringLiteral("RefDate")},
                  rows);
    moveLastDates(db, m, byEnd);
}

} // namespace

void RecordCover(Database& db, const CoverPeriod& p)
{
    RecordCovers(db, {p});
}

std::optional<CoverPeriod> RecordNextCharge(Database& db, const QString& kind, const QString& acNo, const QDate& upto,
                                            double interest, const QString& by, const QVariant& ref)
{
    // Inside the writer's transaction the account's row is held as its
    // cover is read, once: the period is worked out from the cover it is
    // written against.
    if (db.transactionDepth() == 0) {
        std::optional<CoverPeriod> p = NextCharge(db, kind, acNo, upto, by, ref);
        if (p) {
            p->interest = interest;
            RecordCover(db, *p);
        }
        return p;
    }
    const QHash<QString, InterestCover> covers = readCovers(db, kind, {acNo.trimmed()}, true);
    std::optional<CoverPeriod> p =
        NextCharge(db, kind, acNo, upto, by, ref, covers.value(engineFoldedName(acNo.trimmed())));
    if (p) {
        p->interest = interest;
        writeCovers(db, masterOf(kind), {&*p}, covers);
    }
    return p;
}

void RecordCovers(Database& db, const QList<CoverPeriod>& periods)
{
    QMap<QString, QList<const CoverPeriod*>> byKind;
    for (const CoverPeriod& p : periods)
        byKind[p.kind] << &p;
    for (auto k = byKind.cbegin(); k != byKind.cend(); ++k) {
        QStringList acNos;
        for (const CoverPeriod* p : k.value())
            acNos << p->acNo.trimmed();
        // Held as they are read: another desk's charge of the same accounts
        // waits, then sees these.
        writeCovers(db, masterOf(k.key()), k.value(), readCovers(db, k.key(), acNos, true));
    }
}

QString RemoveCoverRefusal(Database& db, const QString& by, const QVariant& ref, const QString& kind)
{
    return standsAfter(db, byWriter(by, ref, kind));
}

int RemoveCover(Database& db, const QString& by, const QVariant& ref, const QString& kind)
{
    return takeAwayUnlessFollowed(db, byWriter(by, ref, kind));
}

QList<CoverPeriod> CoversBy(Database& db, const QString& by, const QVariant& ref, const QString& kind)
{
    const PeriodSet set = byWriter(by, ref, kind);
    QList<CoverPeriod> periods;
    QSqlQuery q = db.query(QStringLiteral("SELECT M_Type, AcNo, FromDate, UpToDate, Interest, RefDate FROM "
                                          "InterestPeriod WHERE %1 ORDER BY M_Type, AcNo, FromDate")
                               .arg(set.where),
                           set.params);
    while (q.next())
        periods << CoverPeriod{text(q.value(0)), text(q.value(1)), storedDate(q.value(2)), storedDate(q.value(3)),
                               roundPaise(q.value(4).toDouble()), by, ref, storedDate(q.value(5))};
    return periods;
}

int ChangeCoverInterest(Database& db, const QString& by, const QVariant& ref, const QString& kind, double interest)
{
    const PeriodSet set = byWriter(by, ref, kind);
    return db.exec(QStringLiteral("UPDATE InterestPeriod SET Interest = ? WHERE %1").arg(set.where),
                   QVariantList{roundPaise(interest)} + set.params);
}

QString MoveCoverEnd(Database& db, const QString& kind, const QString& acNo, const QDate& date)
{
    const InterestMaster& m = masterOf(kind);
    const QString no = acNo.trimmed();
    const InterestCover c = ReadInterestCover(db, kind, no);
    if (!c.found || !date.isValid())
        return QString();
    if (c.closed)
        return QStringLiteral("%1 %2 was closed on %3: its interest date stays as its closing left it.")
            .arg(kind, no, shown(c.closedOn));
    if (!c.anyPeriod) {
        db.exec(QStringLiteral("UPDATE %1 SET LastIntDate = ? WHERE %2 = ?").arg(m.table, m.key),
                {dateParam(date), no});
        return QString();
    }
    const QDate end = c.start.addDays(-1);
    if (date > end) {
        RecordCover(db, CoverPeriod{kind, no, c.start, date, 0, CoverBy::Lock, {}, {}});
        return QString();
    }
    if (date == end)
        return QString();
    // Back: only the lock's own days after the date give way.
    QSqlQuery q = db.query(QStringLiteral("SELECT FromDate, UpToDate, WrittenBy, RefDate, Ref FROM InterestPeriod "
                                          "WHERE M_Type = ? AND AcNo = ? AND UpToDate > ? AND WrittenBy <> 'LOCK' "
                                          "ORDER BY FromDate LIMIT 1"),
                           {kind, no, dateParam(date)});
    if (q.next())
        return QStringLiteral("The interest of %1 %2 from %3 to %4 was reckoned by %5: its interest date cannot go "
                              "back before %4.")
            .arg(kind, no, shown(storedDate(q.value(0))), shown(storedDate(q.value(1))),
                 writerWords(text(q.value(2)), storedDate(q.value(3)), q.value(4)));
    q.finish();
    db.exec(QStringLiteral("DELETE FROM InterestPeriod WHERE M_Type = ? AND AcNo = ? AND WrittenBy = 'LOCK' AND "
                           "FromDate > ?"),
            {kind, no, dateParam(date)});
    db.exec(QStringLiteral("UPDATE InterestPeriod SET UpToDate = ? WHERE M_Type = ? AND AcNo = ? AND "
                           "WrittenBy = 'LOCK' AND UpToDate > ?"),
            {dateParam(date), kind, no, dateParam(date)});
    db.exec(QStringLiteral("UPDATE %1 SET LastIntDate = ? WHERE %2 = ?").arg(m.table, m.key), {dateParam(date), no});
    return QString();
}

void RemoveClosingCover(Database& db, const QString& kind, const QString& acNo)
{
    const PeriodSet set{QStringLiteral("WrittenBy = 'CLOS' AND M_Type = ? AND AcNo = ?"), {kind, acNo.trimmed()}};
    if (const QString why = standsAfter(db, set, false); !why.isEmpty())
        throw KoviraError(why);
    takeAway(db, set);
    // The stored runs' rows the closing paid are owed again with its days.
    UnsettleClosingRuns(db, kind, acNo);
}

QString ChargedByReceiptsPeriod(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1M_Type = 'LOAN' AND %1WrittenBy IN ('RCPT', 'VCHR', 'RECV', 'OPEN')").arg(a);
}

double ChargedByReceipts(Database& db, const QString& lno, const QDate& after)
{
    QVariantList params{lno.trimmed()};
    if (after.isValid())
        params << dateParam(after);
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(Interest), 0) FROM InterestPeriod WHERE %1 AND AcNo = ?%2")
                         .arg(ChargedByReceiptsPeriod(),
                              after.isValid() ? QStringLiteral(" AND UpToDate > ?") : QString()),
                     params)
        .toDouble();
}

RunCoverWriter::RunCoverWriter(Database& db, const QString& kind, const QDate& intDate)
    : m_db(db), m_kind(kind), m_intDate(intDate)
{
    masterOf(kind);
}

void RunCoverWriter::add(const QString& acNo, const InterestCover& cover, const QDate& from, const QDate& upto,
                         double interest)
{
    if (!from.isValid() || !upto.isValid() || upto < from)
        return;
    const QString key = engineFoldedName(acNo.trimmed());
    m_index.insert(key, m_rows.size());
    m_covers.insert(key, cover);
    m_rows << CoverPeriod{m_kind, acNo.trimmed(), from, upto, interest, CoverBy::Run, {}, m_intDate};
}

void RunCoverWriter::setInterest(const QString& acNo, double interest)
{
    const auto it = m_index.constFind(engineFoldedName(acNo.trimmed()));
    if (it != m_index.cend())
        m_rows[*it].interest = interest;
}

void RunCoverWriter::finish()
{
    QList<const CoverPeriod*> periods;
    periods.reserve(m_rows.size());
    for (const CoverPeriod& p : m_rows)
        periods << &p;
    if (!periods.isEmpty())
        writeCovers(m_db, masterOf(m_kind), periods, m_covers);
    m_rows.clear();
    m_index.clear();
    m_covers.clear();
}

QString RemoveRunCoverRefusal(Database& db, const QString& kind, const QDate& intDate, const KeepAccounts& keep)
{
    return standsAfter(db, ofRun(kind, intDate, keep));
}

int RemoveRunCover(Database& db, const QString& kind, const QDate& intDate, const KeepAccounts& keep)
{
    return takeAwayUnlessFollowed(db, ofRun(kind, intDate, keep));
}

} // namespace kovira
