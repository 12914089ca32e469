#include "shell/Reminders.h"
#include "shell/ShellFixture.h"
#include "shell/frmPending.h"

using namespace kovira;
using namespace kovira::test;

class Reminders : public ShellTest {
protected:
    qint64 add(const QDateTime& when, const QString& text)
    {
        Reminder r;
        r.RemDate = when;
        r.RemTime = when.time().toString("hh:mm");
        r.RemDetail = text;
        r.EntDate = QDateTime(QDate(2024, 6, 1), QTime(9, 15, 20));
        r.EntBy = "Clerk";
        return addReminder(db(), r);
    }
};

TEST_P(Reminders, ARowRoundTrips)
{
    Reminder r;
    r.RemDate = QDateTime(QDate(2024, 6, 10), QTime(9, 30));
    r.RemTime = "09:30 AM";
    r.RemDetail = QString::fromUtf8("Renew the FD of member 42 ™");
    r.EntDate = QDateTime(QDate(2024, 6, 1), QTime(17, 5, 12));
    r.EntBy = "Cashier";
    const qint64 first = addReminder(db(), r);
    const qint64 second = addReminder(db(), r);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);

    const QList<Reminder> read = remindersAround(db(), QDate(2024, 6, 10));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].Nos, first);
    EXPECT_EQ(read[0].RemDate, r.RemDate);
    EXPECT_EQ(read[0].RemTime, r.RemTime);
    EXPECT_EQ(read[0].RemDetail, r.RemDetail);
    EXPECT_EQ(read[0].EntDate, r.EntDate);
    EXPECT_EQ(read[0].EntBy, r.EntBy);
}

TEST_P(Reminders, YesterdayTodayAndTomorrowAreRead)
{
    const QDate today(2024, 3, 1);  // after the 29th of February
    add(QDateTime(today.addDays(-2), QTime(23, 59)), "two days ago");
    add(QDateTime(today.addDays(-1), QTime(0, 0)), "yesterday");
    add(QDateTime(today, QTime(9, 30)), "today");
    add(QDateTime(today.addDays(1), QTime(0, 0)), "tomorrow midnight");
    add(QDateTime(today.addDays(1), QTime(10, 0)), "tomorrow ten");
    add(QDateTime(today.addDays(2), QTime(0, 0)), "in two days");
    QStringList texts;
    for (const Reminder& r : remindersAround(db(), today))
        texts << r.RemDetail;
    EXPECT_EQ(texts, (QStringList{"yesterday", "today", "tomorrow midnight", "tomorrow ten"}));
}

TEST_P(Reminders, ATooLongTextIsRefusedAndNothingIsStored)
{
    Reminder r;
    r.RemDate = QDateTime(QDate(2024, 6, 10), QTime(0, 0));
    r.RemDetail = QString(151, QLatin1Char('x'));
    EXPECT_THROW(addReminder(db(), r), KoviraError);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Pending").toInt(), 0);
}

TEST_P(Reminders, TheWindowListsTheRemindersAroundToday)
{
    const QDate today = QDate::currentDate();
    add(QDateTime(today, QTime(11, 0)), "call the auditor");
    add(QDateTime(today.addDays(-5), QTime(11, 0)), "old");
    frmPending screen(session(), nullptr, today);
    ASSERT_EQ(screen.reminders().size(), 1);
    EXPECT_EQ(screen.reminders()[0].RemDetail, "call the auditor");
    EXPECT_EQ(screen.windowTitle(), "Pending");
    EXPECT_EQ(screen.pos(), QPoint(0, 0));
}

KOVIRA_INSTANTIATE_ENGINES(Reminders);
