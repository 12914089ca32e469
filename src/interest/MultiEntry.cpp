#include "interest/MultiEntry.h"

#include "books/InterestDateLock.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlRecord>

#include <algorithm>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Multi Entry");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

// The row the entry writes for each account, but its number.
TranRow entryRow(Session& session, const MultiEntry& e, const MultiEntryModule& m, double amount)
{
    TranRow r;
    r.Rec_No = 0;
    r.Sid = 0;
    r.M_Type = m.kind;
    r.RptMod = m.kind;
    r.TranDate = e.date;
    r.TranType = e.tranType.trimmed();
    r.Dr_Amt = amount;
    r.Cr_Amt = 0;
    r.Dr_Ac = e.drHead.trimmed();
    r.Cr_Ac = e.crHead.trimmed();
    r.Narration = e.narration.trimmed();
    r.Chq_No = QStringLiteral("");
    r.BankName = QStringLiteral("");
    r.BranchNm = QStringLiteral("");
    r.Payment = QStringLiteral("");
    r.AddUser = postingUser(session);
    return r;
}

// The rows of the plan; refused in words when one is an interest leg on an
// account whose stored run is still to be posted (InterestOwed.h).
QList<TranRow> entryRows(Session& session, const MultiEntry& e, const MultiEntryModule& m, const MultiEntryPlan& plan)
{
    TranRow r = entryRow(session, e, m, plan.amount);
    QList<TranRow> rows;
    rows.reserve(plan.accounts.size());
    for (const QString& acNo : plan.accounts) {
        r.AcNo = acNo;
        rows << r;
    }
    if (const QString why = HandInterestLegRefusal(session, rows); !why.isEmpty())
        refuse(session, why + QStringLiteral("; nothing was posted."));
    if (!e.interestUpto.isValid())
        for (const HandInterestLeg& l : HandInterestLegs(session, rows))
            if (l.kind == AccountKind::LOAN)
                refuse(session, QStringLiteral("The entry to %1 charges interest to the loans: give the last day it "
                                               "charges. Each loan's days then run from the day after its last "
                                               "interest date to that day (LOAN %2 from %3); nothing was posted.")
                                    .arg(l.what, l.acNo,
                                         ReadInterestCover(session.db(), AccountKind::LOAN, l.acNo)
                                             .start.toString(QStringLiteral("dd/MM/yyyy"))));
    return rows;
}

// The periods an interest charge by hand covers, one a loan: from the day
// after its last interest date to the day the entry names, charged the
// entry's amount, so that no run or receipt charges those days again; each
// is kept under the Rno of the loan's row (its ref, set once the row is
// written), so that removing the row gives the days back. A loan charged to
// that day already is refused in words naming its date.
QList<CoverPeriod> handInterestPeriods(Session& session, const MultiEntry& e, const QList<TranRow>& rows, double amount)
{
    QList<CoverPeriod> periods;
    for (const HandInterestLeg& l : HandInterestLegs(session, rows)) {
        if (l.kind != AccountKind::LOAN)
            continue;
        std::optional<CoverPeriod> p = NextCharge(session.db(), AccountKind::LOAN, l.acNo, e.interestUpto, CoverBy::Hand);
        if (!p) {
            const InterestCover c = ReadInterestCover(session.db(), AccountKind::LOAN, l.acNo);
            refuse(session, QStringLiteral("LOAN %1 is charged its interest to %2 already: an entry to %3 charging it "
                                           "to %4 would charge those days twice. Give a last day after %2; nothing "
                                           "was posted.")
                                .arg(l.acNo, c.lastIntDate.toString(QStringLiteral("dd/MM/yyyy")), l.what,
                                     e.interestUpto.toString(QStringLiteral("dd/MM/yyyy"))));
        }
        p->interest = amount;
        periods << *p;
    }
    return periods;
}

} // namespace

const QList<MultiEntryModule>& multiEntryModules()
{
    static const QList<MultiEntryModule> modules{
        {"Loan", "LOAN", "", "", "LOAN"},
        {"Compulsory Saving", "CSAV", "CSAV", "SavePosting", "COMPULSORY SAVING"},
        {"Member Saving", "SAVE", "SAVE", "SavePosting", "SAVING"},
        {"Monthly Deposit", "PIMA", "PIMA", "MonthlyPosting", "MONTHLY DEPOSIT"},
        {"Other Misc.Saving", "OMSV", "OMSV", "SavePosting", "SAVING"},
        {"Dividand Saving", "DSAV", "DSAV", "SavePosting", "SAVING"},
    };
    return modules;
}

const MultiEntryModule* multiEntryModule(const QString& name)
{
    for (const MultiEntryModule& m : multiEntryModules())
        if (m.name == name)
            return &m;
    return nullptr;
}

QString multiEntryCreditHead(Session& session, const QString& module, const QString& loanType)
{
    const MultiEntryModule* m = multiEntryModule(module);
    if (!m)
        return QString();
    if (m->postingSection.isEmpty()) {
        if (loanType.trimmed().isEmpty())
            return QString();
        return session.db()
            .scalar(QStringLiteral("SELECT LoanPost FROM Lo_Multi WHERE Name = ?"), {loanType.trimmed()})
            .toString()
            .trimmed();
    }
    return session.PolicyIni.GetValue(m->postingSection, m->postingKey).trimmed();
}

double MultiEntryPlan::total() const
{
    return roundPaise(amount * double(accounts.size()));
}

MultiEntryPlan PlanMultiEntry(Session& session, const MultiEntry& e)
{
    const MultiEntryModule* m = multiEntryModule(e.module);
    if (!m)
        refuse(session, QStringLiteral("Choose the module whose accounts are to be posted."));
    const bool loans = m->kind == AccountKind::LOAN;
    if (loans && e.loanType.trimmed().isEmpty())
        refuse(session, QStringLiteral("Choose the loan type whose loans are to be posted."));
    if (!e.date.isValid())
        refuse(session, QStringLiteral("Enter the date of the entry."));
    // Each account's amount, one side of the entry: it takes no sign.
    const std::optional<double> amount = parseTypedAmount(e.amount, TypedSign::NoSign);
    if (!amount)
        refuse(session, QStringLiteral("DR Amount: \"%1\" %2")
                            .arg(e.amount.trimmed(), typedAmountRefusal(e.amount, TypedSign::NoSign)));
    if (*amount <= 0)
        refuse(session, QStringLiteral("The amount must be above 0."));
    for (const QString& head : {e.drHead.trimmed(), e.crHead.trimmed()})
        if (head.isEmpty() || !HeadExists(session, head))
            refuse(session, QStringLiteral("The head \"%1\" is not in the chart of accounts.").arg(head));
    if (!CheckDayOpen(session, e.date, true))
        throw Refused(QStringLiteral("day not open"));

    // The table and column names are the master's own, never typed.
    const InterestMaster& master = *InterestMasterOf(m->kind);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 <= ? AND Cl_Dt IS NULL")
                      .arg(master.key, master.table, master.runOpened);
    QVariantList params{dateParam(e.date)};
    if (!master.productColumn.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(master.productColumn);
        params << e.loanType.trimmed();
    }
    sql += QStringLiteral(" ORDER BY %1").arg(master.key);
    MultiEntryPlan plan;
    plan.amount = roundPaise(*amount);
    for (const QSqlRecord& r : session.db().records(sql, params))
        plan.accounts << r.value(0).toString().trimmed();
    entryRows(session, e, *m, plan);
    return plan;
}

int SameEntriesPosted(Database& db, const MultiEntry& e, double amount)
{
    const MultiEntryModule* m = multiEntryModule(e.module);
    if (!m)
        return 0;
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE TranDate = ? AND M_Type = ? AND RptMod = ? AND "
                               "COALESCE(TranType, '') = ? AND Dr_Amt > ? AND Dr_Amt < ? AND Cr_Amt = 0 AND "
                               "Dr_Ac = ? AND Cr_Ac = ? AND Rec_No = 0"),
                {dateParam(e.date), m->kind, m->kind, e.tranType.trimmed(), amount - 0.005, amount + 0.005,
                 e.drHead.trimmed(), e.crHead.trimmed()})
        .toInt();
}

int PostMultiEntry(Session& session, const MultiEntry& e, const MultiEntryPlan& plan,
                   const std::function<void(int done)>& progress)
{
    const MultiEntryModule* m = multiEntryModule(e.module);
    if (!m)
        refuse(session, QStringLiteral("Choose the module whose accounts are to be posted."));
    Database& db = session.db();
    Transaction t(db);
    const QList<TranRow> all = entryRows(session, e, *m, plan);
    const QList<CoverPeriod> charged = handInterestPeriods(session, e, all, plan.amount);
    // Many rows to a statement, the progress told after each few hundred.
    // The loans' rows are numbered when the entry charges their days.
    constexpr qsizetype kRowsAtATime = 500;
    QHash<QString, qint64> rnoOf;
    int done = 0;
    while (done < all.size()) {
        const QList<TranRow> some = all.mid(done, kRowsAtATime);
        if (charged.isEmpty()) {
            insertTranRows(db, some);
        } else {
            const QList<qint64> rnos = insertTranRowsNumbered(db, some);
            for (qsizetype i = 0; i < some.size(); ++i)
                rnoOf.insert(engineFoldedName(some[i].AcNo.trimmed()), rnos.value(i));
        }
        done += int(some.size());
        if (progress)
            progress(done);
    }
    QList<CoverPeriod> periods = charged;
    for (CoverPeriod& p : periods)
        p.ref = double(rnoOf.value(engineFoldedName(p.acNo.trimmed())));
    RecordCovers(db, periods);
    t.commit();
    return done;
}

} // namespace kovira
