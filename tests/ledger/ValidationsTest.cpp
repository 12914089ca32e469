#include "ledger/PostingChecks.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class ValidationsTest : public EngineTest {
protected:
    void openDay(const QDate& d, const QVariant& status)
    {
        ts->db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, ?)", {d, status});
    }
};

TEST_P(ValidationsTest, DayLockOffAcceptsEveryDateWithoutReadingDateMast)
{
    // Without DateMast a read would fail: these settings must not read it.
    ts->db().exec("DROP TABLE DateMast");
    for (const char* lock : {"", "N", "y", "Yes"}) {
        if (*lock)
            ts->session.PolicyIni.WriteValue("GENERAL", "DateLock", lock);
        EXPECT_TRUE(CheckDayOpen(**ts, QDate(2024, 6, 15))) << lock;
    }
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
}

TEST_P(ValidationsTest, DayLockOnRefusesADayThatIsNotOpenWithTheDatedMessage)
{
    ts->session.PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    openDay(QDate(2011, 4, 4), "Y");
    openDay(QDate(2011, 4, 6), "N");
    openDay(QDate(2011, 4, 7), QVariant(QMetaType(QMetaType::QString)));

    EXPECT_TRUE(CheckDayOpen(**ts, QDate(2011, 4, 4)));
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());

    for (const QDate& d : {QDate(2011, 4, 5), QDate(2011, 4, 6), QDate(2011, 4, 7)}) {
        ts->dialogs.clear();
        EXPECT_FALSE(CheckDayOpen(**ts, d));
        ASSERT_EQ(ts->dialogs.messages.size(), 1);
        const MessageRequest& m = ts->dialogs.messages[0];
        EXPECT_EQ(m.title, "Day Open");
        EXPECT_EQ(m.icon, MessageIcon::Critical);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
        EXPECT_EQ(m.text, "You need to ask your SUPERVISOR to Open transaction date, which is\r\n>>>>>  " +
                              d.toString("dd/MM/yyyy") + "\r\n\r\n action aborted");
    }
    EXPECT_TRUE(ts->dialogs.messages[0].text.contains(">>>>>  07/04/2011"));

    ts->dialogs.clear();
    EXPECT_FALSE(CheckDayOpen(**ts, QDate(2011, 4, 5), false));
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
}

TEST_P(ValidationsTest, NoDayAfterTheWorkingDatePassesWhateverTheDayLock)
{
    openDay(QDate(2024, 6, 16), "Y");
    for (const char* lock : {"N", "Y"}) {
        ts->session.PolicyIni.WriteValue("GENERAL", "DateLock", lock);
        ts->dialogs.clear();
        EXPECT_FALSE(CheckDayOpen(**ts, QDate(2024, 6, 16))) << lock;
        ASSERT_EQ(ts->dialogs.messages.size(), 1) << lock;
        EXPECT_EQ(ts->dialogs.messages[0].number, 43);
        ts->dialogs.clear();
        EXPECT_FALSE(CheckDayOpen(**ts, QDate(2024, 6, 16), false));
        EXPECT_TRUE(ts->dialogs.messages.isEmpty());
    }
    ts->session.PolicyIni.WriteValue("GENERAL", "DateLock", "N");
    EXPECT_TRUE(CheckDayOpen(**ts, ts->session.WorkingDate));
}

TEST_P(ValidationsTest, AnEmptyOrUnknownPostingHeadIsRefusedWithMessage19NamingWhereItCameFrom)
{
    ts->db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('Fixed Deposits', 'LIAB')");
    ts->session.PolicyIni.WriteValue("FIXD", "Gold", " Fixed Deposits ");
    EXPECT_EQ(SettingHead(**ts, "FIXD", "Gold"), "Fixed Deposits");
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());

    struct Case {
        const char* value;  // nullptr: the key is missing
        const char* says;
    };
    for (const Case& c : {Case{nullptr, "The setting [FIXD] Silver is empty"}, Case{"  ", "The setting [FIXD] Silver is empty"},
                          Case{"Old Deposits", "The setting [FIXD] Silver names \"Old Deposits\""}}) {
        if (c.value)
            ts->session.PolicyIni.WriteValue("FIXD", "Silver", c.value);
        ts->dialogs.clear();
        EXPECT_THROW(SettingHead(**ts, "FIXD", "Silver"), Refused);
        ASSERT_EQ(ts->dialogs.messages.size(), 1);
        const MessageRequest& m = ts->dialogs.messages[0];
        EXPECT_EQ(m.number, 19);
        EXPECT_TRUE(m.text.contains(c.says)) << m.text.toStdString();
        // And where the administrator sets it from the program.
        EXPECT_TRUE(m.text.contains("Tools > Database Utility > Set Data Source")) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains("Read Settings from Files")) << m.text.toStdString();
        EXPECT_EQ(m.icon, MessageIcon::Critical);
    }
    ts->dialogs.clear();
    EXPECT_THROW(RequireHead(**ts, "", "Cash/Bank"), Refused);
    EXPECT_TRUE(ts->dialogs.messages[0].text.contains("Cash/Bank is empty"));
}

TEST_P(ValidationsTest, HeadsAndGuarantees)
{
    Database& db = ts->db();
    db.exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('Cash In Hand', 'CASH')");
    EXPECT_TRUE(HeadExists(**ts, "Cash In Hand"));
    EXPECT_FALSE(HeadExists(**ts, "Cash"));
    EXPECT_FALSE(HeadExists(**ts, ""));

    addLoan(db, {.lno = "000001", .mno = "000010", .jamin1 = "000050", .jamin2 = "000050"});
    addLoan(db, {.lno = "000002", .mno = "000011", .jamin2 = "000050"});
    addLoan(db, {.lno = "000003", .mno = "000012", .closed = QDate(2024, 1, 1), .jamin1 = "000050"});
    addLoan(db, {.lno = "000004", .mno = "000013", .jamin1 = "000051"});
    EXPECT_EQ(CountGuarantees(**ts, " 000050 ", "000001"), 2);  // both guarantor places count once
    EXPECT_EQ(CountGuarantees(**ts, "000099"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(ValidationsTest);

} // namespace
