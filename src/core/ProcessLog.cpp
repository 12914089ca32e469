#include "core/Notice.h"
#include "core/ProcessLog.h"

#include "core/Dialogs.h"
#include "core/Session.h"

#include <QTime>

#include <optional>

namespace kovira {

namespace {

QTime timeOfDay()
{
    const QTime now = QTime::currentTime();
    return QTime(now.hour(), now.minute(), now.second());
}

} // namespace

bool WritePendingSessionRow(Session& session, bool brief)
{
    if (!session.ProcessLogPending)
        return true;
    Database& db = session.db();
    // Never inside another command's transaction, which may yet roll back.
    if (db.transactionDepth() > 0)
        return false;
    const Session::PendingLogin& login = *session.ProcessLogPending;
    qint64 row = 0;
    try {
        std::optional<BriefLockWait> wait;
        if (brief)
            wait.emplace(db);
        row = login.process.isEmpty()
                  ? db.insert(QStringLiteral("INSERT INTO ProcessMonitor (UserName, loginDate, logintime) VALUES (?, ?, ?)"),
                              {login.userName, login.date, login.time}, QStringLiteral("Rno"))
                  : db.insert(QStringLiteral("INSERT INTO ProcessMonitor (UserName, loginDate, logintime, Process) "
                                             "VALUES (?, ?, ?, ?)"),
                              {login.userName, login.date, login.time, login.process}, QStringLiteral("Rno"));
    } catch (const DbUnavailable& e) {
        if (!brief || e.connectionLost())
            throw;
        return false;  // another desk's write still holds the database
    }
    session.ProcessLogRow = row;
    session.ProcessLogPending.reset();
    return true;
}

qint64 RecordLogin(Session& session, const QString& UserName)
{
    session.ProcessLogRow = 0;
    session.ProcessLogPending = Session::PendingLogin{UserName, QDate::currentDate(), timeOfDay(), QString()};
    WritePendingSessionRow(session, true);
    return session.ProcessLogRow;
}

bool RecordLogout(Session& session, const QString& Mode)
{
    if (Mode != QLatin1String("A")) {
        if (Notice(session, QStringLiteral("Confirmation"),
                   QStringLiteral("Are you sure to Logout from the Application ?"), MessageIcon::Question,
                   MessageButtons::YesNo)
            != Answer::Yes)
            return false;
    }
    // A session whose row is not written yet gets it now, with its logout.
    WritePendingSessionRow(session, false);
    if (session.ProcessLogRow > 0)
        session.db().exec(QStringLiteral("UPDATE ProcessMonitor SET logOutDate = ?, logoutTime = ? WHERE Rno = ?"),
                          {QDate::currentDate(), timeOfDay(), session.ProcessLogRow});
    session.ProcessLogRow = 0;
    session.ProcessLogPending.reset();
    return true;
}

bool LogProcessStep(Session& session, const QString& FormName, const QString& ControlName, const QString& Text)
{
    if (session.ProcessLogRow <= 0 && !session.ProcessLogPending)
        return false;
    const QString line =
        ControlName.isEmpty()
            ? QStringLiteral("-form :%1---entered --time :%2-\r\n").arg(FormName.mid(3), Text)
            : QStringLiteral("\r\n-form :%1-->Control :%2--time :%3-\r\n").arg(FormName.mid(3), ControlName.mid(3), Text);
    if (session.ProcessLogPending) {
        // The step goes into the session's row when that is written.
        session.ProcessLogPending->process += line;
        WritePendingSessionRow(session, true);
        return true;
    }
    session.db().exec(QStringLiteral("UPDATE ProcessMonitor SET Process = COALESCE(Process, '') || ? WHERE Rno = ?"),
                      {line, session.ProcessLogRow});
    return true;
}

const QList<LogoutMenuItem>& MenusSwitchedAtLogout()
{
    static const QList<LogoutMenuItem> items{
        {"optMasters", 1, "Daily Deposit"},         {"optMasters", 2, "Monthly Deposit"},
        {"optMasters", 3, "Member Master"},         {"optMasters", 4, "Loans"},
        {"optMasters", 5, "Compulsory Saving"},     {"optMasters", 6, "Saving"},
        {"optMasters", 7, "Fix Deposit"},           {"optMasters", 8, "Special Saving"},
        {"optMasters", 11, "Balance Sheet Head"},   {"optMasters", 12, "Balance Sheet Alias"},
        {"optMasters", 14, "Agent Master"},
        {"optTransactions", 1, "Daily Deposit"},    {"optTransactions", 2, "Monthly Deposit"},
        {"optTransactions", 3, "Member"},           {"optTransactions", 4, "Loan"},
        {"optTransactions", 5, "Compulsory Saving"},{"optTransactions", 6, "Saving"},
        {"optTransactions", 7, "Fix Deposit"},      {"optTransactions", 8, "Special Saving"},
        {"optTransactions", 9, "Dividend Saving"},  {"optTransactions", 12, "Cash Book"},
        {"optTransactions", 13, "Bank Book"},       {"optTransactions", 14, "Journal Entry"},
        {"optTransactions", 16, "Balance Transfer"},
        {"optViewReports", 1, "Daily Deposit"},     {"optViewReports", 2, "Monthly Deposit"},
        {"optViewReports", 3, "Member"},            {"optViewReports", 4, "Loan"},
        {"optViewReports", 5, "Compulsory Saving"}, {"optViewReports", 6, "Saving"},
        {"optViewReports", 7, "Special Saving"},    {"optViewReports", 8, "Dividend Saving"},
        {"optViewReports", 9, "Fix Deposit"},       {"optViewReports", 10, "Share Dividend"},
        {"optViewReports", 13, "Common Payment Status"}, {"optViewReports", 14, "Share Register"},
        {"optViewReports", 15, "Jamin In Detail"},
        {"optTools", 2, "Log off"},                 {"optTools", 4, "Backup Data"},
        {"optTools", 5, "Restore Data"},            {"optTools", 7, "Interest Utility"},
        {"optTools", 8, "Dividend Utility"},        {"optTools", 10, "User Utility"},
        {"optTools", 12, "Vasulat Patrak"},         {"optTools", 13, "Set Reports"},
        {"optTools", 14, "Year End Process"},
        {"optHelp", 1, "Help Topic"},               {"optHelp", 2, "Index..."},
        {"optHelp", 3, "Search..."},                {"optHelp", 5, "About 'Varnik'"},
    };
    return items;
}

} // namespace kovira
