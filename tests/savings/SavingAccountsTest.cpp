// The rules of the saving masters that other work calls: the next account
// number, what keeps an account.

#include "SavingsFixture.h"

#include "ledger/AccountNo.h"
#include "savings/SavingAccounts.h"

using namespace kovira;
using namespace kovira::test;

namespace {

using SavingAccountsTest = SavingsTest;

TEST_P(SavingAccountsTest, TheNextNumberIsCountedNumericallyWithinItsSeries)
{
    const struct {
        QStringList stored;
        const char* next;
    } cases[] = {
        {{}, "000001"},
        {{"S00041"}, "S00042"},
        {{"99", "000500"}, "000501"},
        {{"000041", "S00041"}, "S00042"},
        {{"S00007", "000120"}, "000121"},
        {{"A99999"}, "A100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.join(',').toStdString());
        db().exec("DELETE FROM OMSaveMast");
        for (const QString& no : c.stored)
            db().exec("INSERT INTO OMSaveMast (Sno, MemNo) VALUES (?, '000001')", {no});
        EXPECT_EQ(NextSavingMasterNo(db(), SavingMaster::Special), c.next);
    }
    // One series only, when asked for it.
    EXPECT_EQ(GreatestAccountNo(db(), accountNumbering("OMSaveMast"), QString("")), "");
    EXPECT_EQ(NextAccountNo(db(), accountNumbering("OMSaveMast"), QString("B")), "B00001");
    EXPECT_THROW(accountNumbering("TranMast"), KoviraError);
}

// A member's second compulsory account (kept from former data) is found
// beside the one being changed though its number looks like it: a long s or
// a KELVIN SIGN is another letter than S or K, as the database holds them.
TEST_P(SavingAccountsTest, AMembersOtherCompulsoryAccountIsFoundBesideALookAlikeNumber)
{
    const struct {
        const char* own;    // UTF-8
        const char* other;
        const char* except; // as the screen passes it
    } cases[] = {
        {"K00001", "\xe2\x84\xaa" "00001", "K00001"},
        {"K00001", "\xe2\x84\xaa" "00001", "k00001 "},
        {"\xe2\x84\xaa" "00001", "K00001", "\xe2\x84\xaa" "00001"},
        {"S00001", "\xc5\xbf" "00001", "s00001"},
        {"\xc5\xbf" "00001", "S00001", "\xc5\xbf" "00001"},
        {"I00001", "\xc4\xb1" "00001", "i00001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        db().exec("DELETE FROM CsavMast");
        for (const char* no : {c.own, c.other})
            db().exec("INSERT INTO CsavMast (CsNo, MemNo) VALUES (?, '000001')", {QString::fromUtf8(no)});
        EXPECT_EQ(CompulsoryAccountOfMember(db(), "000001", QString::fromUtf8(c.except)), QString::fromUtf8(c.other));
    }
    db().exec("DELETE FROM CsavMast WHERE CsNo = ?", {QString::fromUtf8("\xc4\xb1" "00001")});
    EXPECT_EQ(CompulsoryAccountOfMember(db(), "000001", "i00001"), "");
}

TEST_P(SavingAccountsTest, LedgerRowsOfTheKindOrItsInterestAndAnOpeningBalanceKeepAnAccount)
{
    db().exec("INSERT INTO DSaveMast (Sno, MemNo, Op_Baldue) VALUES ('000001', '000001', 0), "
              "('000002', '000001', 0.004), ('000003', '000001', 10)");
    addLedgerRow("DSVI", "000001", 5);
    addLedgerRow("SAVE", "000002", 5);  // another kind's account of the same number
    EXPECT_EQ(SavingAccountUses(db(), SavingMaster::Dividend, "000001"), QStringList{"1 ledger row(s)"});
    EXPECT_TRUE(SavingAccountUses(db(), SavingMaster::Dividend, "000002").isEmpty());
    EXPECT_EQ(SavingAccountUses(db(), SavingMaster::Dividend, "000003"),
              QStringList{"an opening balance of 10.00"});
}

TEST_P(SavingAccountsTest, AMissingInterestTypeMeansMonthly)
{
    session().PolicyIni.WriteValue("SAVE", "Int_Type", "D");
    session().PolicyIni.WriteValue("OMSV", "Int_Type", "");
    EXPECT_EQ(SavingInterestType(session(), "SAVE"), "D");
    EXPECT_EQ(SavingInterestType(session(), "OMSV"), "M");
    EXPECT_EQ(SavingInterestType(session(), "DSAV"), "M");
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(SavingAccountsTest);
