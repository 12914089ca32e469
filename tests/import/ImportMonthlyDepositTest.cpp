// The import of the former monthly deposit accounts.

#include "ImportFixture.h"

#include "import/ImportMonthlyDeposit.h"
#include "platform/db/StoredDate.h"

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kAccounts{{"Num", 'C', 8},     {"Ano", 'C', 4},      {"Name", 'C', 30},
                                  {"Add1", 'C', 30},   {"Add2", 'C', 30},    {"Add3", 'C', 30},
                                  {"Phone1", 'C', 15}, {"Phone2", 'C', 15},  {"Op_Dt", 'D', 8},
                                  {"cl_Dt", 'D', 8},   {"MontAmt", 'N', 10, 2}, {"Op_Depo", 'N', 12, 2},
                                  {"Op_Prod", 'N', 14, 2}};

class MonthlyDepositImport : public ImportTest {};

TEST_P(MonthlyDepositImport, BringsTheAccountsOverWithTheirOpeningsAndClosings)
{
    table("Pim_Mast", kAccounts,
          {{{"12", "1", "Ramesh", "Station Road", QVariant(), QVariant(), "2345", QVariant(), QDate(2008, 5, 1),
             QVariant(), 500.0, 6000.0, 12000.0}},
           {{"7", "1", "No opening", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             QVariant(), 100.0, 100.0, 0.0}},
           {{"13", "2", "Closed", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QDate(2007, 1, 1),
             QDate(2009, 1, 31), QVariant(), 250.5, QVariant()}},
           {{"1234567", "2", "Long number", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             QDate(2008, 1, 1), QDate(1899, 12, 30), 10.0, 0.0, 0.0}}});
    table("Pim_Tran", {{"Num", 'C', 6}}, {});

    const ImportReport report = ImportMonthlyDeposit(session(), folder());

    const QList<QSqlRecord> rows = db().records(
        "SELECT Num, Ano, Name, Address, Phone1, Op_Dt, cl_Dt, MonthlyAmt, Op_Depo, Op_Prod, LoanNo FROM PimaMast "
        "ORDER BY Num");
    ASSERT_EQ(rows.size(), 3) << "the account without an opening date stays behind";
    EXPECT_EQ(rows[0].value("Num").toString(), "000012");
    EXPECT_EQ(rows[0].value("Address").toString(), "Station Road\r\n\r\n");
    EXPECT_EQ(rows[0].value("Phone1").toString(), "2345");
    EXPECT_EQ(storedDate(rows[0].value("Op_Dt")), QDate(2008, 5, 1));
    EXPECT_TRUE(rows[0].value("cl_Dt").isNull());
    EXPECT_DOUBLE_EQ(rows[0].value("Op_Prod").toDouble(), 12000.0);
    EXPECT_EQ(rows[0].value("LoanNo").toString(), "");
    EXPECT_EQ(storedDate(rows[1].value("cl_Dt")), QDate(2009, 1, 31)) << "a closed account keeps its closing";
    EXPECT_DOUBLE_EQ(rows[1].value("MonthlyAmt").toDouble(), 0.0);
    EXPECT_EQ(rows[2].value("Num").toString(), "1234567") << "too long to pad: written as it stands";
    EXPECT_TRUE(rows[2].value("cl_Dt").isNull()) << "a marker date is no date";
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    const QString text = report.text();
    EXPECT_TRUE(text.contains("Pim_Mast: 4 read, 3 taken, 1 skipped (no opening date: 1)")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pim_Tran: 0 read")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pim_Mast, record 4: Num \"1234567\" is longer than six characters"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("PimaMast.Op_Depo: 6250.50 read, 6250.50 written")) << text.toStdString();
    EXPECT_TRUE(dialogs().messages.isEmpty()) << "no message box per row";
}

TEST_P(MonthlyDepositImport, AFolderWithoutTheTransactionsTableWritesNothing)
{
    table("Pim_Mast", kAccounts,
          {{{"12", "1", "Ramesh", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QDate(2008, 5, 1),
             QVariant(), 500.0, 6000.0, 0.0}}});
    try {
        ImportMonthlyDeposit(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("Pim_Tran")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(MonthlyDepositImport);

} // namespace
