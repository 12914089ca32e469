#include "core/ProcessLog.h"
#include "support/TestSession.h"

#include <QTime>

using namespace kovira;
using namespace kovira::test;

namespace {

class ProcessLogTest : public EngineTest {
protected:
    QSqlRecord row(qint64 rno) { return ts->db().records("SELECT * FROM ProcessMonitor WHERE Rno = ?", {rno}).value(0); }
};

TEST_P(ProcessLogTest, LoginAddsTheSessionRowAndLogoutCompletesIt)
{
    const QDate today = QDate::currentDate();
    const qint64 rno = RecordLogin(**ts, "clerk1 ");  // stored as typed
    EXPECT_EQ(ts->session.ProcessLogRow, rno);
    QSqlRecord r = row(rno);
    EXPECT_EQ(r.value("UserName").toString(), "clerk1 ");
    EXPECT_EQ(toDate(r.value("loginDate")), today);
    EXPECT_FALSE(r.value("logintime").isNull());
    EXPECT_TRUE(r.value("logOutDate").isNull());

    // Another desk logs in meanwhile: our logout still writes our own row.
    auto other = ts->openAnother();
    other->exec("INSERT INTO ProcessMonitor (UserName, loginDate) VALUES ('cashier', ?)", {today});

    // Answering No changes nothing.
    ts->dialogs.answers.enqueue(Answer::No);
    EXPECT_FALSE(RecordLogout(**ts, ""));
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(ts->dialogs.messages[0].text, "Are you sure to Logout from the Application ?");
    EXPECT_EQ(ts->dialogs.messages[0].title, "Confirmation");
    EXPECT_EQ(ts->dialogs.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(row(rno).value("logOutDate").isNull());
    EXPECT_TRUE(row(rno).value("logoutTime").isNull());
    EXPECT_EQ(ts->session.ProcessLogRow, rno);

    ts->dialogs.answers.enqueue(Answer::Yes);
    EXPECT_TRUE(RecordLogout(**ts, ""));
    r = row(rno);
    EXPECT_EQ(toDate(r.value("logOutDate")), today);
    EXPECT_FALSE(r.value("logoutTime").isNull());
    EXPECT_EQ(ts->session.ProcessLogRow, 0);
    EXPECT_EQ(ts->db().scalar("SELECT COUNT(*) FROM ProcessMonitor WHERE logOutDate IS NOT NULL").toInt(), 1);

    // A user named exactly A closing the program is logged out without a question.
    const qint64 second = RecordLogin(**ts, "A");
    ts->dialogs.clear();
    EXPECT_TRUE(RecordLogout(**ts, "A"));
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
    EXPECT_FALSE(row(second).value("logOutDate").isNull());
}

TEST_P(ProcessLogTest, StepsAreAppendedToTheSessionRow)
{
    EXPECT_FALSE(LogProcessStep(**ts, "frmAgentMaser", "cmdAdd", "10:15:30 AM"));  // nobody logged in
    const qint64 rno = RecordLogin(**ts, "clerk1");
    EXPECT_TRUE(LogProcessStep(**ts, "frmAgentMaser", "cmdAdd", "10:15:30 AM"));
    EXPECT_TRUE(LogProcessStep(**ts, "frmAgentMaser", "cmdUpdate", "10:16:02 AM"));
    EXPECT_EQ(row(rno).value("Process").toString(),
              "\r\n-form :AgentMaser-->Control :Add--time :10:15:30 AM-\r\n"
              "\r\n-form :AgentMaser-->Control :Update--time :10:16:02 AM-\r\n");
    // Without a control the line is added, and what was there stays.
    EXPECT_TRUE(LogProcessStep(**ts, "frmAgentMaser", "", "10:17:00 AM"));
    EXPECT_TRUE(row(rno).value("Process").toString().endsWith(
        "Update--time :10:16:02 AM-\r\n-form :AgentMaser---entered --time :10:17:00 AM-\r\n"));
    EXPECT_TRUE(row(rno).value("Process").toString().startsWith("\r\n-form :AgentMaser-->Control :Add"));
}

TEST(MenusSwitchedAtLogoutTest, FiftyItemsLoginAndExitNotAmongThem)
{
    const auto& items = MenusSwitchedAtLogout();
    EXPECT_EQ(items.size(), 50);
    for (const LogoutMenuItem& m : items) {
        EXPECT_FALSE(m.array == "optTools" && m.index == 1);      // Login
        EXPECT_FALSE(m.array == "optMasters" && m.index == 17);   // Exit
        EXPECT_FALSE(m.array == "optTools" && m.index == 15);     // Day Open/ Close
    }
}

KOVIRA_INSTANTIATE_ENGINES(ProcessLogTest);

} // namespace
