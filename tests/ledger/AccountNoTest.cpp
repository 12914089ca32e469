#include "ledger/AccountNo.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

using namespace kovira;
using namespace kovira::test;

namespace {

struct PadCase {
    const char* language;
    const char* typed;
    int width;
    const char* expected;
    bool refused;        // too long: message 2, the text handed back
    bool notANumber = false;  // refused with a message naming it, Refused thrown
};

class PadAccountNoTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadAccountNoTest, PadsOrRefusesWithMessage2)
{
    const PadCase c = GetParam();
    TestSession ts({Engine::SQLite, false, QString::fromLatin1(c.language)});
    ts.session.LenguageIni.WriteValue("ERRENG", "2", "Account number is too long");
    const QString typed = QString::fromUtf8(c.typed);
    if (c.notANumber) {
        EXPECT_THROW(PadAccountNo(*ts, typed, c.width), Refused);
        ASSERT_EQ(ts.dialogs.messages.size(), 1);
        EXPECT_TRUE(ts.dialogs.messages[0].text.contains("is not an account number"));
        EXPECT_FALSE(ts.dialogs.messages[0].text.isEmpty());
        if (typed.size() > 1)
            EXPECT_THROW(NumberAfter(typed), KoviraError) << "the next number reads it by the same rule";
        return;
    }
    EXPECT_EQ(PadAccountNo(*ts, QString::fromLatin1(c.typed), c.width), QString::fromLatin1(c.expected));
    if (c.refused) {
        ASSERT_EQ(ts.dialogs.messages.size(), 1);
        EXPECT_EQ(ts.dialogs.messages[0].number, 2);
        EXPECT_EQ(ts.dialogs.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(ts.dialogs.messages[0].icon, MessageIcon::Critical);
        if (QString::fromLatin1(c.language) == "English")
            EXPECT_EQ(ts.dialogs.messages[0].text, "Account number is too long");
    } else {
        EXPECT_TRUE(ts.dialogs.messages.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PadAccountNoTest,
    ::testing::Values(
        PadCase{"English", " 45 ", 6, "000045", false},
        PadCase{"English", "a12", 6, "A00012", false},
        PadCase{"English", "s7", 6, "S00007", false},
        PadCase{"English", "123456", 6, "123456", false},
        PadCase{"English", "a12345", 6, "A12345", false},
        PadCase{"English", "A1B", 6, "", false, true},   // a letter after the digits
        PadCase{"English", "ab", 6, "", false, true},    // two letters
        PadCase{"English", "A", 6, "", false, true},     // a series letter alone
        PadCase{"English", "", 6, "", false},
        PadCase{"English", "    ", 6, "", false},       // only spaces: empty, no message
        PadCase{"English", "\t12", 6, "", false, true},   // a tab is no series letter
        PadCase{"English", "12\n", 6, "", false, true},   // nor a line break
        PadCase{"English", "1 2", 6, "", false, true},
        PadCase{"English", "\xe0\xab\xa7\xe0\xab\xa8", 6, "", false, true}, // Gujarati digits one and two
        PadCase{"English", "\xd9\xa1\xd9\xa2", 6, "", false, true},           // Arabic-Indic digits
        PadCase{"English", "1234567", 6, "1234567", true},
        PadCase{"English", " abcdefg ", 6, "abcdefg", true}, // refused before upper-casing
        PadCase{"English", "\xdf" "12345", 6, "\xdf" "12345", false}, // upper-casing keeps the width
        PadCase{"English", "\xdf" "1", 6, "\xdf" "00001", false},
        PadCase{"English", "\xe9" "1", 6, "\xc9" "00001", false},
        PadCase{"English", "7", 5, "00007", false},
        PadCase{"English", "x9", 5, "X0009", false},
        PadCase{"English", "123456", 5, "123456", true},
        PadCase{"English", "12", 4, "0012", false},
        PadCase{"English", "12345", 4, "12345", true},
        PadCase{"Gujarati", "a12", 6, "a00012", false}, // Gujarati mode keeps the case
        PadCase{"Gujarati", "1234567", 6, "1234567", true}));

class AccountNumberingTest : public EngineTest {};

// A series kept within part of a table (the loans of one product) and a
// series of another width (agents, four characters) count on by their own.
TEST_P(AccountNumberingTest, AScopeAndAWidthKeepTheirOwnSeries)
{
    Database& db = ts->db();
    for (const auto& [lno, type] : {std::pair{"L00007", "Personal"}, {"L00012", "Personal"}, {"L00040", "Gold"}})
        db.exec("INSERT INTO LoanMast (Lno, LoanType) VALUES (?, ?)", {lno, type});
    const AccountNumbering loans = accountNumbering("LoanMast");
    const AccountNumbering personal = loans.within("LoanType = ?", {"Personal"});
    EXPECT_EQ(NextAccountNo(db, personal, QString("L")), "L00013");
    EXPECT_EQ(NextAccountNo(db, loans, QString("L")), "L00041");
    EXPECT_EQ(NextAccountNo(db, loans.within("LoanType = ?", {"Housing"}), QString("L")), "L00001");
    EXPECT_TRUE(AccountNoInUse(db, personal, "l00012 "));
    EXPECT_FALSE(AccountNoInUse(db, personal, "L00040"));

    const AccountNumbering agents = accountNumbering("Pipagent");
    EXPECT_EQ(agents.width, 4);
    EXPECT_EQ(NextAccountNo(db, agents), "0001");
    db.exec("INSERT INTO Pipagent (Ano) VALUES ('0099')");
    EXPECT_EQ(NextAccountNo(db, agents), "0100");
    EXPECT_EQ(NumberAfter("L99999"), "L100000");  // past the width: refused by the caller
    EXPECT_EQ(NumberAfter("9999", 4), "10000");
    EXPECT_EQ(NumberAfter("A7", 5), "A0008");
    EXPECT_EQ(NumberAfter(" 000012 "), "000013");
    EXPECT_EQ(NumberAfter("N"), "N00001");
    EXPECT_THROW(NumberAfter("\t12"), KoviraError);
    EXPECT_THROW(NumberAfter(QString::fromUtf8("\xe0\xab\xa7\xe0\xab\xa8")), KoviraError);

    // A stored number that is no number by the rule is passed over, not counted on.
    db.exec("INSERT INTO Pipagent (Ano) VALUES (?)", {QString::fromUtf8("\xe0\xab\xa7\xe0\xab\xa8")});
    EXPECT_EQ(NextAccountNo(db, agents), "0100");
}

KOVIRA_INSTANTIATE_ENGINES(AccountNumberingTest);

} // namespace
