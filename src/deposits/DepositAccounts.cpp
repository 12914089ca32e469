#include "deposits/DepositAccounts.h"

#include "deposits/CollectionSheet.h"

#include "books/ScrollRegister.h"
#include "core/StringHelpers.h"
#include "core/Dialogs.h"
#include "core/MasterLists.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "ledger/AccountNo.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/CountedFigures.h"
#include "ledger/LedgerDoor.h"
#include "ledger/InterestPeriods.h"
#include "ledger/TranMast.h"
#include "ledger/PostingChecks.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

QString trimmed(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

int countOf(Database& db, const QString& sql, const QVariantList& params)
{
    return db.scalar(sql, params).toInt();
}

} // namespace

const DepositKindDef& depositKind(DepositKind kind)
{
    static const DepositKindDef daily{DepositKind::Daily, QStringLiteral("PipdaMas"), AccountKind::PIPG,
                                      QStringLiteral("cl_Dt"), QStringLiteral("daily deposit account")};
    static const DepositKindDef monthly{DepositKind::Monthly, QStringLiteral("PimaMast"), AccountKind::PIMA,
                                        QStringLiteral("Cl_Dt"), QStringLiteral("monthly deposit account")};
    return kind == DepositKind::Daily ? daily : monthly;
}

QString GreatestNumberAsText(const QStringList& numbers)
{
    // Compared character by character on the capitals: "0" to "9" stand
    // before "A" to "Z", as the books' text order has them.
    QString best;
    for (const QString& n : numbers) {
        const QString t = n.trimmed();
        if (t.isEmpty())
            continue;
        if (best.isEmpty() || QString::compare(UpperKeyLetters(t), UpperKeyLetters(best), Qt::CaseSensitive) > 0)
            best = t;
    }
    return best;
}

namespace {

QStringList numbersOf(Database& db, const AccountNumbering& n)
{
    QStringList all;
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND %3")
                               .arg(n.column, n.table, n.scope.isEmpty() ? QStringLiteral("1 = 1")
                                                                          : QStringLiteral("(%1)").arg(n.scope)),
                           n.scopeValues);
    while (q.next())
        all << q.value(0).toString();
    return all;
}

AccountNumbering dailyOfAgent(Session& session, const QString& agent)
{
    // The series of one agent within the financial year.
    return accountNumbering(QStringLiteral("PipdaMas"))
        .within(QStringLiteral("Ano = ? AND Op_Dt >= ? AND Op_Dt <= ?"),
                {agent.trimmed(), session.FinYearStart, session.FinYearEnd});
}

} // namespace

QString NextDailyAccountNo(Session& session, const QString& agent)
{
    if (agent.trimmed().isEmpty())
        return QString();
    const AccountNumbering n = dailyOfAgent(session, agent);
    const QString greatest = GreatestNumberAsText(numbersOf(session.db(), n));
    return greatest.isEmpty() ? QString() : NumberAfter(greatest, n.width);
}

QString NextMonthlyAccountNo(Database& db)
{
    const AccountNumbering n = accountNumbering(QStringLiteral("PimaMast"));
    const QString greatest = GreatestNumberAsText(numbersOf(db, n));
    return greatest.isEmpty() ? QStringLiteral("000001") : NumberAfter(greatest, n.width);
}

QString AgentNoRefusal(Database& db, const QString& ano)
{
    const QString agent = ano.trimmed();
    const QString where = MasterListPath(MasterList::Agents);
    if (!agent.isEmpty() && db.query(QStringLiteral("SELECT 1 FROM Pipagent WHERE Ano = ?"), {agent}).next())
        return QString();
    if (!db.query(QStringLiteral("SELECT 1 FROM Pipagent")).next())
        return QStringLiteral("Every daily and monthly deposit account names the agent who collects it, and no agent "
                              "is set up yet: add one in %1, then type its number in Agent No.")
            .arg(where);
    if (agent.isEmpty())
        return QStringLiteral("Type the agent's number in Agent No (Page Down chooses one): every daily and "
                              "monthly deposit account names the agent who collects it. Agents are set up in %1.")
            .arg(where);
    return QStringLiteral("There is no agent %1: type the number of an agent in Agent No (Page Down chooses one). "
                          "Agents are set up in %2.")
        .arg(agent, where);
}

bool DepositAccountNoInUse(Database& db, DepositKind kind, const QString& number)
{
    return AccountNoInUse(db, accountNumbering(depositKind(kind).table), number);
}

QString TakeDepositAccountNo(Session& session, DepositKind kind, const QString& number, bool proposed,
                             const QString& agent)
{
    const DepositKindDef& def = depositKind(kind);
    Database& db = session.db();
    LockNumbering(db, def.table);
    QString no = number.trimmed();
    if (proposed) {
        const QString fresh = kind == DepositKind::Daily ? NextDailyAccountNo(session, agent) : NextMonthlyAccountNo(db);
        if (!fresh.isEmpty())
            no = fresh;
    }
    if (no.size() != 6)
        throw KoviraError(QStringLiteral("The account number %1 is not of six characters: the counter of its series "
                                         "has run out. Type a number of another series; nothing was saved.")
                              .arg(no));
    if (DepositAccountNoInUse(db, kind, no))
        throw KoviraError(QStringLiteral("The %1 number %2 was given to another account meanwhile; nothing was saved.")
                              .arg(def.what, no));
    return no;
}

QStringList DepositAccountUses(Database& db, DepositKind kind, const QString& number)
{
    const DepositKindDef& def = depositKind(kind);
    const QString no = number.trimmed();
    QStringList uses;
    if (const int n = countOf(db, QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE M_Type = ? AND AcNo = ?"),
                              {def.mType, no}))
        uses << QStringLiteral("%1 row(s) in the ledger").arg(n);
    if (kind == DepositKind::Daily)
        if (const int n = countOf(db, QStringLiteral("SELECT COUNT(*) FROM PipgTran WHERE Num = ?"), {no}))
            uses << QStringLiteral("%1 row(s) in the collection sheet").arg(n);
    QSqlQuery q = db.query(QStringLiteral("SELECT Lno FROM LoanMast WHERE FrmType = ? AND FrmAcNo = ? ORDER BY Lno"),
                           {def.mType, no});
    while (q.next())
        uses << QStringLiteral("the loan %1 secured on it").arg(trimmed(q.value(0)));
    return uses;
}

QStringList AgentUses(Database& db, const QString& agent)
{
    const QString ano = agent.trimmed();
    QStringList uses;
    if (const int n = countOf(db, QStringLiteral("SELECT COUNT(*) FROM PipdaMas WHERE Ano = ?"), {ano}))
        uses << QStringLiteral("%1 daily deposit account(s)").arg(n);
    if (const int n = countOf(db, QStringLiteral("SELECT COUNT(*) FROM PimaMast WHERE Ano = ?"), {ano}))
        uses << QStringLiteral("%1 monthly deposit account(s)").arg(n);
    if (const int n = countOf(db, QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE Ano = ?"), {ano}))
        uses << QStringLiteral("%1 row(s) in the ledger").arg(n);
    if (const int n = countOf(db, QStringLiteral("SELECT COUNT(*) FROM PipgTran WHERE Ano = ?"), {ano}))
        uses << QStringLiteral("%1 row(s) in the collection sheet").arg(n);
    return uses;
}

bool DepositAccountClosed(Database& db, DepositKind kind, const QString& number)
{
    const DepositKindDef& def = depositKind(kind);
    return storedDate(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Num = ?").arg(def.closedColumn, def.table),
                                {number.trimmed()}))
        .isValid();
}

namespace {

DepositClosingScreen& closingScreenRef()
{
    static DepositClosingScreen screen;
    return screen;
}

} // namespace

void setDepositClosingScreen(DepositClosingScreen screen)
{
    closingScreenRef() = std::move(screen);
}

const DepositClosingScreen& depositClosingScreen()
{
    return closingScreenRef();
}

bool ReopenDepositAccount(Session& session, DepositKind kind, const QString& number,
                          const std::function<bool()>& confirm)
{
    const DepositKindDef& def = depositKind(kind);
    Database& db = session.db();
    const QString no = number.trimmed();
    const QString title = QStringLiteral("Error");

    QSqlQuery account = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE Num = ?").arg(def.closedColumn, def.table),
                                 {no});
    const QDate closed = account.next() ? storedDate(account.value(0)) : QDate();
    if (!closed.isValid())
        refuseWithNotice(session, title, QStringLiteral("A/c not closed, you can not reopen it"));
    if (!CheckDayOpen(session, closed))
        throw Refused(QStringLiteral("day not open"));

    // The pending payment of the closing on the cashier's scroll.
    QList<qint64> scrollLines;
    QSqlQuery scroll = db.query(QStringLiteral("SELECT Rno, Authorisedstat FROM ScrollMast WHERE TranDate = ? AND "
                                               "M_Type = ? AND AcNo = ? ORDER BY Rno"),
                                {closed, def.mType, no});
    while (scroll.next()) {
        if (trimmed(scroll.value(1)).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
            refuseWithNotice(session, title,
                             QStringLiteral("The closing's payment on the cashier's scroll of %1 is authorised "
                                            "already: the account %2 cannot be re-opened.")
                                 .arg(closed.toString(kDate), no));
        scrollLines << scroll.value(0).toLongLong();
    }
    if (confirm && !confirm())
        return false;

    Transaction t(db);
    // Another desk may have re-opened the account, or closed it again,
    // since it was read.
    lockRows(db, def.table, QStringLiteral("Num = ?"), {no});
    if (storedDate(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Num = ?").arg(def.closedColumn, def.table), {no}))
        != closed)
        refuseWithNotice(session, title,
                         QStringLiteral("The account %1 was re-opened or closed again meanwhile at another desk: "
                                        "nothing was changed.")
                             .arg(no));
    // The closing's voucher numbers, as its own rows carry them.
    QVariantList vouchers;
    QSqlQuery own = db.query(QStringLiteral("SELECT DISTINCT Rec_No FROM TranMast WHERE M_Type = ? AND AcNo = ? AND "
                                            "RptMod = ? AND TranDate = ? AND Rec_No IS NOT NULL AND Rec_No <> 0"),
                             {def.mType, no, WriterCode::PCLO, closed});
    while (own.next())
        vouchers << own.value(0);
    // The loans secured on the account and closed with it.
    QVariantList loans;
    QSqlQuery loan = db.query(QStringLiteral("SELECT Lno FROM LoanMast WHERE FrmType = ? AND FrmAcNo = ? AND Cl_Dt = ?"),
                              {def.mType, no, closed});
    while (loan.next())
        loans << trimmed(loan.value(0));

    QString where = QStringLiteral("RptMod = ? AND TranDate = ? AND ((M_Type = ? AND AcNo = ?)");
    QVariantList params{WriterCode::PCLO, closed, def.mType, no};
    for (const QVariant& l : loans) {
        where += QStringLiteral(" OR (M_Type IN (?, ?) AND AcNo = ?)");
        params << AccountKind::LOAN << QStringLiteral("LONI") << l;
    }
    for (const QVariant& v : vouchers) {
        where += QStringLiteral(" OR Rec_No = ?");
        params << v;
    }
    where += QLatin1Char(')');
    // The closing's rows leave the books as the re-opening's own.
    letClosingRowsStand(db, def.mType, no);
    for (const QVariant& l : loans)
        letClosingRowsStand(db, AccountKind::LOAN, l.toString());
    removeLedgerRows(db, where, params);

    // The days the closing settled, of the account and of the loans it
    // cleared, are owed again.
    RemoveClosingCover(db, def.mType, no);
    for (const QVariant& l : loans) {
        RemoveClosingCover(db, AccountKind::LOAN, l.toString());
        db.exec(QStringLiteral("UPDATE LoanMast SET Cl_Dt = NULL WHERE Lno = ?"), {l});
    }
    if (kind == DepositKind::Daily)
        db.exec(QStringLiteral("DELETE FROM PipgTran WHERE Num = ? AND RptMod = ? AND TranDate = ?"),
                {no, WriterCode::PCLO, closed});
    for (qint64 rno : scrollLines)
        RemoveScrollLine(session, rno);
    db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE Num = ?").arg(def.table, def.closedColumn), {no});
    t.commit();
    return true;
}

void TransferDailyAccount(Session& session, const QString& number, const QString& newAgent, const QDate& date)
{
    Database& db = session.db();
    const QString title = QStringLiteral("Agent Transfer");
    const QString no = number.trimmed();
    const QString ano = newAgent.trimmed();
    if (no.isEmpty() || !db.query(QStringLiteral("SELECT 1 FROM PipdaMas WHERE Num = ?"), {no}).next())
        refuseWithNotice(session, title,
                         QStringLiteral("There is no daily deposit account %1: nothing was transferred.").arg(no));
    QSqlQuery agent = db.query(QStringLiteral("SELECT Cl_Dt FROM Pipagent WHERE Ano = ?"), {ano});
    if (ano.isEmpty() || !agent.next())
        refuseWithNotice(session, title, QStringLiteral("There is no agent %1: nothing was transferred.").arg(ano));
    if (storedDate(agent.value(0)).isValid())
        refuseWithNotice(session, title,
                         QStringLiteral("The agent %1 is closed: nothing was transferred.").arg(ano));
    if (!date.isValid())
        refuseWithNotice(session, title, QStringLiteral("Type the date of the collection rows that move."));
    const bool post = AgentDayTotalsPosted(session);
    Transaction t(db);
    // The account's row first, as every writer of its lines holds it.
    holdAccountRow(db, AccountKind::PIPG, no);
    // The agent held: one closed at another desk meanwhile takes no account.
    lockRows(db, QStringLiteral("Pipagent"), QStringLiteral("Ano = ?"), {ano});
    if (storedDate(db.scalar(QStringLiteral("SELECT Cl_Dt FROM Pipagent WHERE Ano = ?"), {ano})).isValid())
        refuseWithNotice(session, title,
                         QStringLiteral("The agent %1 was closed meanwhile at another desk: nothing was transferred.")
                             .arg(ano));
    db.exec(QStringLiteral("UPDATE PipdaMas SET Ano = ? WHERE Num = ?"), {ano, no});
    // The lines that move to the agent leave their agents' days: those days
    // are held, the lines pass the books' door, and the days' totals move
    // with them.
    QList<std::pair<QString, QDate>> days{{ano, date}};
    QSqlQuery from = db.query(QStringLiteral("SELECT DISTINCT Ano FROM PipgTran WHERE Num = ? AND TranDate = ? AND "
                                             "COALESCE(Ano, '') <> ?"),
                              {no, date, ano});
    while (from.next())
        days.append({trimmed(from.value(0)), date});
    from.finish();
    if (days.size() == 1) {
        t.commit();
        return;
    }
    if (post)
        HoldAgentDays(db, days);
    refuseDailyLinesThatMayNotStand(db, {{no, date}});
    db.exec(QStringLiteral("UPDATE PipgTran SET Ano = ? WHERE Num = ? AND TranDate = ?"), {ano, no, date});
    if (post)
        for (const auto& [agentOfDay, day] : days)
            if (!agentOfDay.isEmpty())
                PostAgentDayTotal(session, agentOfDay, day, AgentName(db, agentOfDay).value_or(QString()));
    t.commit();
}

QList<AgentAmount> AgentAmountsOn(Database& db, const QDate& date)
{
    QList<AgentAmount> agents;
    QSqlQuery q = db.query(QStringLiteral("SELECT Ano, AName FROM Pipagent ORDER BY Ano"));
    while (q.next())
        agents.append({trimmed(q.value(0)), q.value(1).isNull() ? QString() : q.value(1).toString(), std::nullopt});
    for (AgentAmount& a : agents) {
        QSqlQuery r = db.query(QStringLiteral("SELECT Cr_Amt FROM TranMast WHERE Ano = ? AND Cr_Amt > 0 AND "
                                              "TranDate = ? AND RptMod = ? ORDER BY Rno"),
                               {a.ano, date, WriterCode::PENT});
        if (r.next())
            a.amount = r.value(0).toDouble();
    }
    return agents;
}

void SaveAgentGridAmount(Session& session, const QString& agent, const QDate& date, double amount)
{
    Database& db = session.db();
    const QString title = QStringLiteral("Daily Deposit Agent Collection");
    const QString ano = agent.trimmed();
    if (!date.isValid())
        refuseWithNotice(session, title, QStringLiteral("Choose the date of the hand-in."));
    if (!CheckDayOpen(session, date))
        throw Refused(QStringLiteral("day not open"));
    if (amount < 0)
        refuseWithNotice(session, title, QStringLiteral("An amount handed in cannot be below 0."));
    const QString cash = SettingHead(session, QStringLiteral("GENERAL"), QStringLiteral("Cash"));
    const QString posting = SettingHead(session, QStringLiteral("PIPG"), QStringLiteral("DailyPosting"));

    Transaction t(db);
    const QString where = QStringLiteral("Ano = ? AND TranType = ? AND TranDate = ? AND RptMod = ?");
    const QVariantList params{ano, QStringLiteral("AD"), date, WriterCode::PENT};
    removeLedgerRows(db, where, params);
    TranRow row;
    row.Rec_No = 0;
    row.Sid = 0;
    row.M_Type = AccountKind::PIPG;
    row.Ano = ano;
    row.TranDate = date;
    row.TranType = QStringLiteral("AD");
    row.Cr_Amt = amount;
    row.Dr_Amt = 0;
    row.Cr_Ac = posting;
    row.Dr_Ac = cash;
    row.Narration = QStringLiteral("Collection of agent %1").arg(ano);
    row.RptMod = WriterCode::PENT;
    insertTranRow(db, row);
    t.commit();
}

} // namespace kovira
