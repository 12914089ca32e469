#include "forms/Lookup.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class LookupTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Database& db = ts->db();
        for (const auto& [sno, name, date] : {std::tuple{"001250", "Mehta", QDate(2020, 5, 1)},
                                              std::tuple{"000120", "Patel", QDate(2019, 1, 9)},
                                              std::tuple{"001201", "Amin", QDate(2021, 3, 2)},
                                              std::tuple{"100120", "Joshi", QDate(2018, 7, 7)}})
            db.exec("INSERT INTO SaveMast (Sno, Name, Op_Dt) VALUES (?, ?, ?)", {sno, name, date});
    }
};

TEST_P(LookupTest, TypingChoosesTheFirstRowThatBeginsWithTheTextAndOkReturnsTheAskedColumn)
{
    ts->dialogs.lookups.enqueue({Answer::Ok, {}, {}, "0012"});
    EXPECT_EQ(ShowLookup(**ts, "SaveMast", "SNO", "", "Name"), "Amin");

    const ShownLookup& shown = ts->dialogs.lookupRequests.last();
    EXPECT_EQ(shown.request.table, "SaveMast");
    EXPECT_EQ(shown.rowCount, 4);
    EXPECT_EQ(shown.sortField.toLower(), "sno");  // preselected without regard to case, ascending
    EXPECT_FALSE(shown.descending);

    // Descending, then another field: the order stays descending.
    ts->dialogs.lookups.enqueue({Answer::Ok, "Name", true, "J"});
    EXPECT_EQ(ShowLookup(**ts, "SaveMast", "Sno", "", "Sno"), "100120");
    ts->dialogs.lookups.enqueue({Answer::Ok, "Op_Dt", true, {}});
    EXPECT_EQ(ShowLookup(**ts, "savemast", "Sno", "", "Name"), "Amin");  // the latest opening first
    ts->dialogs.lookups.enqueue({Answer::Ok, "Op_Dt", {}, "09/01"});
    EXPECT_EQ(ShowLookup(**ts, "SaveMast", "Sno", "", "Op_Dt"), "09/01/2019");
}

TEST_P(LookupTest, NothingChosenAndCancel)
{
    // A text that no number has leaves no current row: OK gives "".
    ts->dialogs.lookups.enqueue({Answer::Ok, {}, {}, "9"});
    EXPECT_EQ(ShowLookup(**ts, "SaveMast", "Sno", "12", "Name"), "");

    // Cancel gives back exactly the text passed in, whatever was typed.
    ts->dialogs.lookups.enqueue({Answer::Cancel, {}, {}, "0012"});
    EXPECT_EQ(ShowLookup(**ts, "SaveMast", "Sno", " 12", "Name"), " 12");
    EXPECT_EQ(ts->dialogs.lookupRequests.last().request.searchText, " 12");
    // So does closing the dialog (no script: the scripted dialogs cancel).
    EXPECT_EQ(ShowLookup(**ts, "SaveMast", "Sno", "000120", "Name"), "000120");
}

TEST_P(LookupTest, EmptyTableGivesMessage31AndTheNameMustBeOfTheFixedList)
{
    ts->session.LenguageIni.WriteValue("ERRENG", "31", "No records found");
    EXPECT_EQ(ShowLookup(**ts, "Pipagent", "Ano", "x", "Ano"), "");
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(ts->dialogs.messages[0].number, 31);
    EXPECT_EQ(ts->dialogs.messages[0].title, "Caution");
    EXPECT_EQ(ts->dialogs.messages[0].text, "No records found");
    EXPECT_TRUE(ts->dialogs.lookupRequests.isEmpty());

    EXPECT_THROW(ShowLookup(**ts, "UserMaster", "Name", "", "Password"), KoviraError);
    EXPECT_THROW(ShowLookup(**ts, "SaveMast; DROP TABLE SaveMast", "Sno", "", "Sno"), KoviraError);
    EXPECT_THROW(ShowLookup(**ts, "SaveMast", "Sno", "", "NoSuchColumn"), KoviraError);
    EXPECT_EQ(ts->db().scalar("SELECT COUNT(*) FROM SaveMast").toInt(), 4);
}

TEST_P(LookupTest, OpenLoansListSortedByHolderAndEachLookupListsItsOwnFields)
{
    Database& db = ts->db();
    addMember(db, "000010", "Zaveri");
    addMember(db, "000011", "Bhatt");
    addLoan(db, {.lno = "000001", .mno = "000010", .secDate = QDate(2024, 4, 2), .loanAmt = 5000});
    addLoan(db, {.lno = "000002", .mno = "000011", .secDate = QDate(2024, 4, 3), .loanAmt = 7000});
    addLoan(db, {.lno = "000003", .mno = "000011", .closed = QDate(2024, 5, 1)});
    addLoan(db, {.lno = "000004", .mno = "000099"});  // no such member

    ts->dialogs.lookups.enqueue({Answer::Ok, {}, {}, {}});
    EXPECT_EQ(ShowLookup(**ts, "vwLoanIndex", "name", "", "Lno"), "000002");
    const ShownLookup& shown = ts->dialogs.lookupRequests.last();
    EXPECT_EQ(shown.rowCount, 2);
    QStringList fields;
    for (const QString& f : shown.fields)
        fields << f.toLower();
    EXPECT_EQ(fields, QStringList({"lno", "mno", "name", "secdate", "loanamt"}));

    ts->dialogs.lookups.enqueue({Answer::Ok, {}, {}, {}});
    EXPECT_EQ(ShowLookup(**ts, "SaveMast", "Sno", "", "Sno"), "000120");
    EXPECT_TRUE(ts->dialogs.lookupRequests.last().fields.contains("Sno", Qt::CaseInsensitive));
    EXPECT_FALSE(ts->dialogs.lookupRequests.last().fields.contains("Lno", Qt::CaseInsensitive));
}

KOVIRA_INSTANTIATE_ENGINES(LookupTest);

} // namespace
