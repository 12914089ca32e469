#include "ledger/PostingChecks.h"

#include "core/Dialogs.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "core/clsINI.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace kovira {

namespace {

// Numbered message 19 with why the head is refused beneath it; its text.
QString sayHeadRefused(Session& session, const QString& why)
{
    MessageRequest m = NumberedMessage(session, 19, MsgOk, QStringLiteral("Error"), MsgCrit);
    m.text = m.text.trimmed().isEmpty() ? why : m.text.trimmed() + QStringLiteral("\n") + why;
    session.dlg().message(m);
    return m.text;
}

} // namespace

void RequireSomeAmount(Session& session, const QString& title, const QList<double>& amounts, const QString& caption)
{
    for (const double amount : amounts)
        if (roundPaise(amount) != 0)
            return;
    refuseWithNotice(session, title,
                     QStringLiteral("Type the %1: every amount of the entry is 0, and an entry with no amount is not "
                                    "saved.")
                         .arg(caption));
}

namespace {

// The heads found while a HeadsFoundOnce stands on this thread, by their
// folded names; null when none stands.
thread_local QSet<QString>* t_headsFound = nullptr;

// Whether the chart holds the head: known found, or asked (and kept when
// found).
bool headFound(Session& session, const QString& name)
{
    if (t_headsFound && t_headsFound->contains(engineFoldedName(name)))
        return true;
    if (!HeadExists(session, name))
        return false;
    if (t_headsFound)
        t_headsFound->insert(engineFoldedName(name));
    return true;
}

// The head, or a refusal naming where it comes from; `then` follows the
// refusal's words (how to set it).
QString requireHead(Session& session, const QString& head, const QString& source, const QString& then)
{
    const QString name = head.trimmed();
    if (!name.isEmpty() && headFound(session, name))
        return name;
    QString why = name.isEmpty()
                      ? QStringLiteral("%1 is empty: nothing was saved.").arg(source)
                      : QStringLiteral("%1 names \"%2\", which is not a head of the chart: nothing was saved.")
                            .arg(source, name);
    if (!then.isEmpty())
        why += QLatin1Char(' ') + then;
    throw Refused(sayHeadRefused(session, why));
}

} // namespace

QString RequireHead(Session& session, const QString& head, const QString& source, const QString& howTo)
{
    return requireHead(session, head, source, howTo);
}

HeadsFoundOnce::HeadsFoundOnce()
{
    if (!t_headsFound) {
        t_headsFound = &m_found;
        m_outermost = true;
    }
}

HeadsFoundOnce::~HeadsFoundOnce()
{
    if (m_outermost)
        t_headsFound = nullptr;
}

bool CheckHeadField(Session& session, const QString& head, const QString& caption)
{
    const QString name = head.trimmed();
    if (!name.isEmpty() && headFound(session, name))
        return true;
    sayHeadRefused(session, name.isEmpty()
                                ? QStringLiteral("%1 is empty: type a head of the chart, or choose one (Page Down).")
                                      .arg(caption)
                                : QStringLiteral("%1: \"%2\" is not a head of the chart.").arg(caption, name));
    return false;
}

void FindHeads(Session& session, const QStringList& heads)
{
    if (!t_headsFound)
        return;
    QStringList marks;
    QVariantList names;
    QSet<QString> listed;
    for (const QString& head : heads) {
        const QString name = head.trimmed();
        const QString key = engineFoldedName(name);
        if (name.isEmpty() || listed.contains(key) || t_headsFound->contains(key))
            continue;
        listed.insert(key);
        marks << QStringLiteral("?");
        names << name;
    }
    if (names.isEmpty())
        return;
    for (const QSqlRecord& r :
         session.db().records(QStringLiteral("SELECT Name FROM Acc_Mast WHERE Name IN (%1)").arg(marks.join(QStringLiteral(", "))),
                              names))
        t_headsFound->insert(engineFoldedName(r.value(0).toString().trimmed()));
}

void RequireLegHeads(Session& session, const QList<TranRow>& legs)
{
    // The heads not known found yet, asked of the chart in one statement;
    // those it lacks are refused below, in the order of the legs.
    HeadsFoundOnce found;
    QStringList heads;
    for (const TranRow& r : legs)
        for (const QString* head : {&r.Dr_Ac, &r.Cr_Ac})
            if (!head->isNull())
                heads << *head;
    FindHeads(session, heads);
    // Each head once, however many legs name it.
    QSet<QString> asked;
    for (const TranRow& r : legs)
        for (const QString* head : {&r.Dr_Ac, &r.Cr_Ac})
            if (!head->isNull() && !asked.contains(*head)) {
                asked.insert(*head);
                RequireHead(session, *head,
                            QStringLiteral("The %1 head of the line \"%2\"")
                                .arg(head == &r.Cr_Ac ? QStringLiteral("credit") : QStringLiteral("debit"),
                                     r.Narration.trimmed()));
            }
}

QString SettingHead(Session& session, const QString& section, const QString& key)
{
    return requireHead(session, session.PolicyIni.GetValue(section, key),
                       QStringLiteral("The setting [%1] %2").arg(section, key), policySettingHowTo(section, key));
}

QString LoanClosingOfLeg(Database& db, qint64 rno)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT c.AcNo, t.Narration FROM TranMast t INNER JOIN TranMast c "
                                          "ON c.RptMod = 'LCLO' AND c.M_Type = 'LOAN' AND c.Rec_No = t.Rec_No "
                                          "AND c.TranDate = t.TranDate WHERE t.Rno = ? AND t.M_Type <> 'LOAN'"),
                           {rno});
    while (q.next()) {
        const QString lno = q.value(0).toString().trimmed();
        if (!lno.isEmpty() && q.value(1).toString().trimmed() == QStringLiteral("Trans.To Loan ") + lno)
            return lno;
    }
    return QString();
}

QString LoanPayoutCondition(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("(%1M_Type = 'LOAN' AND %1Dr_Amt > 0 AND (%1Payment IN ('NEWL', 'PAYOUT') "
                          "OR %1TranType IN ('NL', '**') "
                          "OR (%1RptMod = 'NEWL' AND COALESCE(%1Sid, 0) <= 0) OR %1RptMod = 'DLON' "
                          "OR (%1RptMod = 'LOAN' AND %1Narration = 'New Loan Given')))")
        .arg(a);
}

bool IsLoanPayoutRow(const TranRow& r)
{
    const auto is = [](const QString& value, const QString& code) { return SameName(value.trimmed(), code); };
    if (!is(r.M_Type, AccountKind::LOAN) || !(r.Dr_Amt > 0))
        return false;
    return is(r.Payment, PaymentMark::NewLoan) || is(r.Payment, PaymentMark::Payout) || is(r.TranType, TranCode::NewLoan)
           || is(r.TranType, TranCode::Opening) || (is(r.RptMod, WriterCode::NEWL) && r.Sid <= 0)
           || is(r.RptMod, WriterCode::DLON)
           || (is(r.RptMod, AccountKind::LOAN) && is(r.Narration, QStringLiteral("New Loan Given")));
}

namespace {

// What loanPaidOutSql gives, of loan `no` alone when `oneLoan`.
SqlFragment paidOutSql(bool oneLoan, const QString& no, const QDate& upTo, qint64 asideRno)
{
    SqlFragment f;
    QString rows = QStringLiteral("Rno <> ?");
    QVariantList rowParams{asideRno};
    if (oneLoan) {
        rows += QStringLiteral(" AND AcNo = ?");
        rowParams << no;
    }
    QString payouts = rows;
    QVariantList payoutParams = rowParams;
    if (upTo.isValid()) {
        payouts += QStringLiteral(" AND TranDate <= ?");
        payoutParams << upTo;
    }
    // Paid: the payout rows; Carried: of them, the openings the year end
    // wrote, which a loan that keeps its figure does not count again.
    f.sql = QStringLiteral(
                "SELECT l.Lno AS Lno, CASE WHEN l.Op_PaidOut IS NOT NULL THEN l.Op_PaidOut "
                "ELSE COALESCE(p.Carried, 0) + CASE WHEN o.AcNo IS NULL AND l.Op_Baldue > 0 THEN l.Op_Baldue ELSE 0 "
                "END END + COALESCE(p.Paid, 0) AS PaidOut FROM LoanMast l "
                "LEFT JOIN (SELECT AcNo, SUM(CASE WHEN COALESCE(Payment, '') = '%1' THEN 0 ELSE Dr_Amt END) AS Paid, "
                "SUM(CASE WHEN COALESCE(Payment, '') = '%1' THEN Dr_Amt ELSE 0 END) AS Carried FROM TranMast "
                "WHERE %2 AND %3 GROUP BY AcNo) p ON p.AcNo = l.Lno "
                "LEFT JOIN (SELECT AcNo FROM TranMast WHERE M_Type = 'LOAN' AND TranType = '**' AND %4 GROUP BY AcNo) o "
                "ON o.AcNo = l.Lno%5")
                .arg(PaymentMark::OpBalance, LoanPayoutCondition(), payouts, rows,
                     oneLoan ? QStringLiteral(" WHERE l.Lno = ?") : QString());
    f.params << payoutParams << rowParams;
    if (oneLoan)
        f.params << no;
    return f;
}

// What loan `lno` has been paid out by `upTo` (as LoanPaidOut counts it).
double paidOutOf(Database& db, const QString& lno, const QDate& upTo, qint64 asideRno)
{
    const SqlFragment f = paidOutSql(true, lno.trimmed(), upTo, asideRno);
    return roundPaise(db.scalar(QStringLiteral("SELECT PaidOut FROM (%1) x").arg(f.sql), f.params).toDouble());
}

} // namespace

SqlFragment loanPaidOutSql(const QString& lno, const QDate& upTo, qint64 asideRno)
{
    return paidOutSql(!lno.trimmed().isEmpty(), lno.trimmed(), upTo, asideRno);
}

double LoanPaidOut(Database& db, const QString& lno, qint64 asideRno)
{
    return paidOutOf(db, lno, QDate(), asideRno);
}

QString PayoutPastSanction(Database& db, const QString& lno, double amount, qint64 asideRno)
{
    const QString no = lno.trimmed();
    // A savepoint within the writer's transaction: the hold lasts until the
    // writer commits.
    Transaction t(db);
    lockRows(db, QStringLiteral("LoanMast"), QStringLiteral("Lno = ?"), {no});
    QSqlQuery q = db.query(QStringLiteral("SELECT LoanAmt FROM LoanMast WHERE Lno = ?"), {no});
    if (!q.next())
        return QStringLiteral("There is no loan %1: nothing was paid out.").arg(no);
    const double sanction = roundPaise(q.value(0).toDouble());
    const double paid = LoanPaidOut(db, no, asideRno);
    const double payout = roundPaise(amount);
    t.commit();
    if (roundPaise(paid + payout) <= sanction)
        return QString();
    const double left = std::max(0.0, roundPaise(sanction - paid));
    return QStringLiteral("Loan %1 is sanctioned %2 and has been paid out %3: a payout of %4 would pay it out past its "
                          "sanction. %5 Nothing was saved.")
        .arg(no, moneyText(sanction), moneyText(paid), moneyText(payout),
             left > 0 ? QStringLiteral("At most %1 more can be paid out on it.").arg(moneyText(left))
                      : QStringLiteral("It has been paid out in full."));
}

void RequirePayoutWithinSanction(Session& session, const QString& title, const QString& lno, double amount,
                                 qint64 asideRno)
{
    if (const QString why = PayoutPastSanction(session.db(), lno, amount, asideRno); !why.isEmpty())
        refuseWithNotice(session, title, why);
}

QDate LoanFirstPayoutDate(Database& db, const QString& lno)
{
    return storedDate(db.scalar(QStringLiteral("SELECT MIN(TranDate) FROM TranMast WHERE AcNo = ? AND ") +
                                    LoanPayoutCondition(),
                                {lno.trimmed()}));
}

QString LoanNotDisbursedRefusal(Database& db, const QString& lno, const QDate& date)
{
    const QString no = lno.trimmed();
    if (paidOutOf(db, no, date, 0) > 0)
        return QString();
    return QStringLiteral("Loan %1: nothing disbursed yet, so no principal, interest or penalty can be received on it.")
        .arg(no);
}

} // namespace kovira

namespace kovira {

QString EntryAfterClosingRefusal(Database& db, const QString& kind, const QString& acNo, const QDate& date)
{
    const QString no = acNo.trimmed();
    if (no.isEmpty() || !date.isValid())
        return {};
    // The account's rows by its own index (kind, number, day): the first
    // one after the day, of the ledger and, for a daily deposit, of its
    // collection lines.
    // (Both kept prepared: every closing asks them.)
    const QList<QSqlRecord> q = db.records(QStringLiteral("SELECT TranDate, Rec_No, TranType, Cr_Amt, Dr_Amt FROM TranMast "
                                                          "WHERE M_Type = ? AND AcNo = ? AND TranDate > ? ORDER BY "
                                                          "TranDate, Rno LIMIT 1"),
                                           {kind, no, dateParam(date)});
    std::optional<std::tuple<QDate, QVariant, QString, double, double>> first;
    if (!q.isEmpty())
        first.emplace(storedDate(q[0].value(0)), q[0].value(1), q[0].value(2).toString().trimmed(),
                      q[0].value(3).toDouble(), q[0].value(4).toDouble());
    if (kind == AccountKind::PIPG) {
        const QList<QSqlRecord> p = db.records(QStringLiteral("SELECT TranDate, Rec_No, TranType, Cr_Amt, Dr_Amt FROM "
                                                              "PipgTran WHERE Num = ? AND TranDate > ? ORDER BY "
                                                              "TranDate, Rno LIMIT 1"),
                                               {no, dateParam(date)});
        if (!p.isEmpty() && (!first || storedDate(p[0].value(0)) < std::get<0>(*first)))
            first.emplace(storedDate(p[0].value(0)), p[0].value(1), p[0].value(2).toString().trimmed(),
                          p[0].value(3).toDouble(), p[0].value(4).toDouble());
    }
    if (!first)
        return {};
    const auto& [day, recNo, type, cr, dr] = *first;
    const double net = roundPaise(cr - dr);
    const QString shownDay = day.toString(QStringLiteral("dd/MM/yyyy"));
    QStringList what;
    if (!recNo.isNull() && recNo.toDouble() != 0)
        what << QStringLiteral("No %1").arg(numberText(recNo.toDouble()));
    if (!type.isEmpty())
        what << QStringLiteral("type \"%1\"").arg(type);
    what << QStringLiteral("%1 %2").arg(net < 0 ? QStringLiteral("debit") : QStringLiteral("credit"),
                                         numberText(std::abs(net)));
    return QStringLiteral("%1 %2 has an entry dated %3 (%4), after the closing date %5: the closing settles what the "
                          "account holds on %5, and that entry would stay on the closed account. Close it on or after "
                          "%3, or remove that entry first. Nothing was saved.")
        .arg(kind, no, shownDay, what.join(QStringLiteral(", ")), date.toString(QStringLiteral("dd/MM/yyyy")));
}

QDate BooksClosedTo(Database& db)
{
    const QVariant closed = db.scalar(QStringLiteral("SELECT MAX(BalanceDate) FROM YearEndRun"));
    return closed.isNull() ? QDate() : storedDate(closed);
}

} // namespace kovira
