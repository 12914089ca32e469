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
        PadCase{"English", "\xe9" "1", 6, "\xe9" "00001", false}, // a to z alone are upper-cased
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

// Series letters beyond A to Z, among numbers of the letters they look
// like: a dotless i, a long s, an a with diaeresis and the KELVIN SIGN are
// letters of their own to both engines, as "I", "S", "Ä" and "K" are.
const char* const kLookAlikes[] = {
    "I00001", "\xc4\xb1" "00001", "S00001", "\xc5\xbf" "00001", "\xc3\x84" "00001", "\xc3\xa4" "00001",
    "K00001", "\xe2\x84\xaa" "00001", "A00001",
};

class TypedAccountNoTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (const char* no : kLookAlikes)
            ts->db().exec("INSERT INTO SaveMast (Sno, MemNo, Name) VALUES (?, '000001', ?)",
                          {QString::fromUtf8(no), QString::fromUtf8(no)});
    }
    // The account a clerk reaches by typing the text on a desk of the language.
    QString reached(const char* language, const QString& typed, QString* padded)
    {
        ts->session.Language = QString::fromLatin1(language);
        *padded = PadAccountNo(**ts, typed, 6);
        return ts->db().scalar("SELECT Name FROM SaveMast WHERE Sno = ?", {*padded}).toString();
    }
};

// A typed number has its letters a to z upper-cased on an English desk and
// every other letter kept as typed, so it reaches the account the engine
// holds under what was typed, the same one a Gujarati desk reaches.
TEST_P(TypedAccountNoTest, ATypedNumberReachesTheSameAccountOnEveryDesk)
{
    const struct {
        const char* typed;    // UTF-8
        const char* english;  // the number on an English desk
        const char* account;  // the account both desks reach
    } cases[] = {
        {"\xc4\xb1" "001", "\xc4\xb1" "00001", "\xc4\xb1" "00001"},
        {"i1", "I00001", "I00001"},
        {"\xc5\xbf" "001", "\xc5\xbf" "00001", "\xc5\xbf" "00001"},
        {"s1", "S00001", "S00001"},
        {"\xc3\xa4" "001", "\xc3\xa4" "00001", "\xc3\xa4" "00001"},
        {"\xc3\x84" "1", "\xc3\x84" "00001", "\xc3\x84" "00001"},
        {"\xe2\x84\xaa" "001", "\xe2\x84\xaa" "00001", "\xe2\x84\xaa" "00001"},
        {"k1", "K00001", "K00001"},
        {" a001 ", "A00001", "A00001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        QString english, gujarati;
        EXPECT_EQ(reached("English", typed, &english), QString::fromUtf8(c.account));
        EXPECT_EQ(english, QString::fromUtf8(c.english));
        EXPECT_EQ(reached("Gujarati", typed, &gujarati), QString::fromUtf8(c.account));
        EXPECT_EQ(gujarati.size(), 6);
        EXPECT_TRUE(ts->dialogs.messages.isEmpty());
    }
}

// The next number of a series counts on from its own letter's numbers: the
// numbers of a look-alike letter are another series.
TEST_P(TypedAccountNoTest, TheNextNumberOfASeriesPassesOverALookAlikeLettersNumbers)
{
    Database& db = ts->db();
    for (const char* no : {"\xe2\x84\xaa" "00007", "\xc5\xbf" "00005", "\xc4\xb1" "00003", "\xc3\xa4" "00004"})
        db.exec("INSERT INTO SaveMast (Sno, MemNo) VALUES (?, '000001')", {QString::fromUtf8(no)});
    const AccountNumbering saving = accountNumbering("SaveMast");
    const struct {
        const char* series;
        const char* next;
    } cases[] = {
        {"K", "K00002"},
        {"k", "K00002"},
        {"\xe2\x84\xaa", "\xe2\x84\xaa" "00008"},
        {"S", "S00002"},
        {"\xc5\xbf", "\xc5\xbf" "00006"},
        {"I", "I00002"},
        {"\xc4\xb1", "\xc4\xb1" "00004"},
        {"\xc3\x84", "\xc3\x84" "00002"},
        {"\xc3\xa4", "\xc3\xa4" "00005"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextAccountNo(db, saving, QString::fromUtf8(c.series)), QString::fromUtf8(c.next)) << c.series;
}

KOVIRA_INSTANTIATE_ENGINES(TypedAccountNoTest);

} // namespace
