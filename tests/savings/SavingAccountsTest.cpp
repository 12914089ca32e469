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
