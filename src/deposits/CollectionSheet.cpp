#include "deposits/CollectionSheet.h"

#include "core/AmountValue.h"
#include "core/MasterLists.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/DepositAccounts.h"
#include "ledger/CountedFigures.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/LedgerDoor.h"
#include "ledger/TranMast.h"
#include "ledger/PostingChecks.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Daily Deposit Transaction");

bool autoPost(Session& session)
{
    return session.PolicyIni.GetValue(QStringLiteral("PIPG"), QStringLiteral("AutoPost"), QStringLiteral("N"))
           == QLatin1String("Y");
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The day total's heads must be in the chart before anything is posted.
std::pair<QString, QString> postingHeads(Session& session)
{
    const QString cash = SettingHead(session, QStringLiteral("GENERAL"), QStringLiteral("Cash"));
    return {cash, SettingHead(session, QStringLiteral("PIPG"), QStringLiteral("DailyPosting"))};
}

// The agent's day totals of the date, whichever screen wrote them.
const QString kAgentTotals = QStringLiteral("Ano = ? AND TranDate = ? AND RptMod = ?");

} // namespace

QList<SheetLine> LoadCollectionSheet(Session& session, const QString& agent, const QDate& date)
{
    return LoadCollectionSheet(session.db(), agent, date, session.Language == QLatin1String("Gujarati"));
}

QList<SheetLine> LoadCollectionSheet(Database& db, const QString& agent, const QDate& date, bool gujarati)
{
    QList<SheetLine> lines;
    if (!date.isValid())
        return lines;
    const QDate monthStart(date.year(), date.month(), 1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    QSqlQuery q = db.query(
        QStringLiteral("SELECT m.Num, m.Name, m.cl_Dt, m.DailyAmt, "
                       "(SELECT SUM(COALESCE(t.Cr_Amt, 0) - COALESCE(t.Dr_Amt, 0)) FROM PipgTran t "
                       " WHERE t.Num = m.Num), "
                       "(SELECT SUM(COALESCE(t.Cr_Amt, 0)) FROM PipgTran t "
                       " WHERE t.Num = m.Num AND t.RptMod = ? AND t.TranDate >= ? AND t.TranDate <= ?) "
                       "FROM PipdaMas m WHERE m.Ano = ? AND m.Op_Dt <= ? AND (m.cl_Dt IS NULL OR m.cl_Dt >= ?) "
                       "ORDER BY ")
            + (gujarati ? QStringLiteral("m.Op_Dt, m.Num") : QStringLiteral("m.Num")),
        {WriterCode::PENT, monthStart, monthEnd, agent, date, date});
    QHash<QString, int> at;
    while (q.next()) {
        SheetLine l;
        l.num = text(q.value(0));
        l.name = text(q.value(1));
        l.closed = storedDate(q.value(2));
        l.dailyAmt = q.value(3).isNull() ? QString() : numberText(q.value(3).toDouble());
        l.balance = roundPaise(q.value(4).toDouble());
        l.monthTotal = roundPaise(q.value(5).toDouble());
        at.insert(AccountKey(l.num), int(lines.size()));
        lines << l;
    }

    // The collections already made: only the rows a save replaces, summed per
    // account, so that a save neither drops nor doubles one.
    QSqlQuery e = db.query(QStringLiteral("SELECT Num, SUM(COALESCE(Cr_Amt, 0)), SUM(COALESCE(Dr_Amt, 0)), "
                                          "MAX(COALESCE(Rec_No, 0)) FROM PipgTran "
                                          "WHERE Ano = ? AND TranDate = ? AND RptMod = ? AND TranType = ? "
                                          "GROUP BY Num ORDER BY Num"),
                           {agent, date, WriterCode::PENT, TranCode::Deposit});
    while (e.next()) {
        const QString num = text(e.value(0));
        const auto it = at.constFind(AccountKey(num));
        SheetLine* line = nullptr;
        if (it != at.constEnd()) {
            line = &lines[*it];
        } else {
            SheetLine l;
            l.num = num;
            QSqlQuery m = db.query(QStringLiteral("SELECT Name, DailyAmt FROM PipdaMas WHERE Num = ?"), {num});
            if (m.next()) {
                l.name = text(m.value(0));
                l.dailyAmt = m.value(1).isNull() ? QString() : numberText(m.value(1).toDouble());
            }
            at.insert(AccountKey(num), int(lines.size()));
            lines << l;
            line = &lines.last();
        }
        line->crAmt = roundPaise(e.value(1).toDouble());
        line->drAmt = roundPaise(e.value(2).toDouble());
        line->recNo = e.value(3).toDouble();
    }
    return lines;
}

std::optional<QString> AgentName(Database& db, const QString& agent)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"), {agent});
    if (!q.next())
        return std::nullopt;
    return text(q.value(0));
}

QString CollectionSheetSavedText(Session& session, double total)
{
    if (autoPost(session))
        return QStringLiteral("Process Over\nThe agent's collection of %1 is booked: cash debited and the daily "
                              "deposit head credited.")
            .arg(moneyText(total));
    return QStringLiteral("Process Over\nThe collection of %1 is kept on the accounts; its cash is not booked yet. "
                          "Book the agent's hand-in of the day in %2: it debits the cash and credits the daily "
                          "deposit head.")
        .arg(moneyText(total), MenuPath(QStringLiteral("Agent wise Deposit")));
}

void HoldAgentDay(Database& db, const QString& agent, const QDate& date)
{
    holdSocietyLock(db, QStringLiteral("collection sheet %1 %2")
                            .arg(engineFoldedName(agent.trimmed()), date.toString(Qt::ISODate)));
}

void HoldAgentDays(Database& db, QList<std::pair<QString, QDate>> days)
{
    for (auto& [agent, date] : days)
        agent = engineFoldedName(agent.trimmed());
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    for (const auto& [agent, date] : days)
        HoldAgentDay(db, agent, date);
}

void PostAgentDayTotal(Session& session, const QString& agent, const QDate& date, const QString& agentName)
{
    Database& db = session.db();
    const QString ano = agent.trimmed();
    const std::pair<QString, QString> heads = postingHeads(session);
    const double total = roundPaise(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(Cr_Amt), 0) FROM PipgTran WHERE TranDate = ? AND RptMod = ? AND "
                                 "Ano = ? AND TranType = ?"),
                  {date, WriterCode::PENT, ano, TranCode::Deposit})
            .toDouble());
    removeLedgerRows(db, kAgentTotals, {ano, date, WriterCode::PENT});
    if (total == 0)
        return;
    TranRow row;
    row.Rec_No = 0;
    row.Sid = 0;
    row.M_Type = AccountKind::PIPG;
    row.AcNo = QStringLiteral("");
    row.Ano = ano;
    row.TranDate = date;
    row.TranType = QStringLiteral("");
    row.Cr_Amt = total;
    row.Dr_Amt = 0;
    row.Dr_Ac = heads.first;
    row.Cr_Ac = heads.second;
    row.Narration = agentName;
    row.RptMod = WriterCode::PENT;
    row.Payment = QStringLiteral("");
    insertTranRow(db, row);
}

bool AgentDayTotalsPosted(Session& session)
{
    return autoPost(session);
}

namespace {

// The accounts whose lines a sheet replaces, held in the one order before
// the sheet itself: those of the agent's lines of the day as they stand and
// those the sheet saves.
QSet<QString> holdSheetAccounts(Database& db, const QString& ano, const QDate& date, const QStringList& saved)
{
    QList<QPair<QString, QString>> accounts;
    QSet<QString> held;
    const auto add = [&](const QString& num) {
        const QString key = engineFoldedName(num.trimmed());
        if (!num.trimmed().isEmpty() && !held.contains(key)) {
            held.insert(key);
            accounts.append({AccountKind::PIPG, num.trimmed()});
        }
    };
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT Num FROM PipgTran WHERE TranDate = ? AND Ano = ? AND "
                                          "TranType = ?"),
                           {date, ano, TranCode::Deposit});
    while (q.next())
        add(text(q.value(0)));
    q.finish();
    for (const QString& num : saved)
        add(num);
    holdAccountRows(db, accounts);
    return held;
}

// The agent's lines of the day that the sheet replaces, as `where` selects
// them, of the accounts it holds: a line another desk wrote meanwhile on an
// account the sheet does not hold (a month's posting) stays, and the day's
// total counts it. Returns each line taken: Num, Cr_Amt, Dr_Amt.
QList<QSqlRecord> takeSheetLines(Database& db, const QString& where, const QVariantList& params,
                                 const QSet<QString>& held)
{
    const QString returning = QStringLiteral(" RETURNING Num, Cr_Amt, Dr_Amt");
    QList<QVariant> heldLines;
    bool all = true;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT Rno, Num FROM PipgTran WHERE ") + where, params)) {
        if (held.contains(engineFoldedName(text(r.value(1)).trimmed())))
            heldLines << r.value(0);
        else
            all = false;
    }
    if (all)
        return db.records(QStringLiteral("DELETE FROM PipgTran WHERE ") + where + returning, params);
    QList<QSqlRecord> taken;
    for (const QVariant& rno : heldLines)
        taken << db.records(QStringLiteral("DELETE FROM PipgTran WHERE Rno = ?") + returning, {rno});
    return taken;
}

} // namespace

double SaveCollectionSheet(Session& session, const QString& agent, const QString& agentName, const QDate& date,
                           const QList<SheetAmount>& amounts)
{
    Database& db = session.db();
    // The sheet's settings and heads, read once.
    const SettingsReadOnce settings(session.PolicyIni);
    const HeadsFoundOnce heads;
    const QString ano = agent.trimmed();
    if (const QString why = AgentNoRefusal(db, ano); !why.isEmpty())
        refuseWithNotice(session, kTitle, why + QStringLiteral(" Nothing was saved."));
    if (!date.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Type the date of the collection as dd/mm/yyyy."));
    if (session.WorkingDate.isValid() && date > session.WorkingDate)
        refuseWithMessage(session, 43);
    const bool post = autoPost(session);
    if (post && !CheckDayOpen(session, date))
        throw Refused(QStringLiteral("day not open"));
    double total = 0;
    for (const SheetAmount& a : amounts) {
        if (!amountValue(a.crAmt) || !amountValue(a.drAmt))
            refuseWithNotice(session, kTitle,
                             QStringLiteral("An amount of account %1 is not an amount (it is not a number, or "
                                            "beyond %2): nothing was saved.")
                                 .arg(a.num, moneyText(kLargestAmount)));
        if (a.crAmt < 0 || a.drAmt < 0)
            refuseWithNotice(session, kTitle,
                             QStringLiteral("An amount of account %1 is below 0: nothing was saved.").arg(a.num));
        total += roundPaise(a.crAmt);
    }
    total = roundPaise(total);
    if (!amountValue(total))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The day's collections come to more than %1: nothing was saved.")
                             .arg(moneyText(kLargestAmount)));
    // A missing head refuses the sheet before anything is written.
    if (post)
        postingHeads(session);

    Transaction t(db);
    // A daily account's lines are replaced under its row, whichever screen
    // replaces them, and the agent's day under its sheet, in that order.
    QStringList nums;
    for (const SheetAmount& a : amounts)
        nums << a.num;
    const QSet<QString> held = holdSheetAccounts(db, ano, date, nums);
    HoldAgentDay(db, ano, date);
    // What each account's lines of the sheet come to, as it stood and as
    // saved: an account whose lines change passes the books' door.
    DailyLineChanges changes;
    for (const QSqlRecord& r : takeSheetLines(db, QStringLiteral("TranDate = ? AND RptMod = ? AND Ano = ? AND TranType = ?"),
                                              {date, WriterCode::PENT, ano, TranCode::Deposit}, held))
        changes.stood(text(r.value(0)), date, r.value(1).toDouble(), r.value(2).toDouble(), ano);
    QList<QVariantList> sheetRows;
    for (const SheetAmount& a : amounts) {
        const double cr = roundPaise(a.crAmt);
        const double dr = roundPaise(a.drAmt);
        if (cr <= 0 && dr <= 0)
            continue;
        changes.saved(a.num, date, cr, dr, ano);
        sheetRows << QVariantList{a.recNo, a.num.trimmed(), ano, date, TranCode::Deposit, cr, dr, QStringLiteral(""),
                                  QStringLiteral(""), WriterCode::PENT};
    }
    refuseDailyLinesThatMayNotStand(db, changes.changed());
    db.insertRows(QStringLiteral("PipgTran"),
                  {QStringLiteral("Rec_No"), QStringLiteral("Num"), QStringLiteral("Ano"), QStringLiteral("TranDate"),
                   QStringLiteral("TranType"), QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Ac"),
                   QStringLiteral("Dr_Ac"), QStringLiteral("RptMod")},
                  sheetRows);
    if (post)
        PostAgentDayTotal(session, ano, date, agentName);
    t.commit();
    return total;
}

void RemoveCollectionSheet(Session& session, const QString& agent, const QDate& date)
{
    Database& db = session.db();
    const QString ano = agent.trimmed();
    if (!date.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Type the date of the collection as dd/mm/yyyy."));
    // The day total leaves the ledger with the collections: its day must be open.
    const bool post = autoPost(session);
    if (post && !CheckDayOpen(session, date))
        throw Refused(QStringLiteral("day not open"));
    Transaction t(db);
    const QSet<QString> held = holdSheetAccounts(db, ano, date, {});
    HoldAgentDay(db, ano, date);
    // Every account whose line goes passes the books' door.
    DailyLineChanges changes;
    for (const QSqlRecord& r : takeSheetLines(db, QStringLiteral("TranDate = ? AND Cr_Amt > 0 AND Ano = ? AND TranType = ?"),
                                              {date, ano, TranCode::Deposit}, held))
        changes.stood(text(r.value(0)), date, r.value(1).toDouble(), r.value(2).toDouble(), ano);
    refuseDailyLinesThatMayNotStand(db, changes.changed());
    if (post)
        PostAgentDayTotal(session, ano, date, AgentName(db, ano).value_or(QString()));
    t.commit();
}

double AgentScrollAmount(Database& db, const QString& agent, const QDate& date)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT Cr_Amt, Dr_Amt FROM ScrollMast WHERE TranDate = ? AND Ano = ? "
                                          "AND M_Type = ? ORDER BY Rno"),
                           {date, agent, AccountKind::PIPG});
    if (!q.next())
        return 0;
    return roundPaise(q.value(0).toDouble() - q.value(1).toDouble());
}

QString AccountKey(const QString& num)
{
    QString key = num.trimmed();
    for (QChar& c : key)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return key;
}

QString ToGujaratiLetters(const Session& session, const QString& text)
{
    if (session.Language != QLatin1String("Gujarati"))
        return text;
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 128);
    return out;
}

} // namespace kovira
