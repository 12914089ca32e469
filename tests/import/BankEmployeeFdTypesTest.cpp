// The bank employees' society's deposit types and the periods of its
// receipts, from the screen's "Bank Employee" button.

#include "ImportFixture.h"

#include "import/BankEmployeeFdTypes.h"
#include "forms/QtFormBuilder.h"
#include "import/frmImportData.h"
#include "ledger/HeadDayTotals.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

class BankEmployeeFdTypes : public ImportTest {
protected:
    void receipt(const char* fdrNo, double months)
    {
        db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Fd_Amt, PMonth) VALUES (?, '000001', 1000, ?)", {fdrNo, months});
    }
    double months(const char* fdrNo)
    {
        return db().scalar("SELECT PMonth FROM FDMaster WHERE FdrNo = ?", {fdrNo}).toDouble();
    }
    void former(const QList<DbaseRecord>& opening, const QList<DbaseRecord>& renewed)
    {
        table("tl_fisop", {{"TL_RCPNO", 'N', 8}, {"TL_NOMN", 'C', 6}}, opening);
        table("tl_fiSr", {{"TL_RCPNO", 'C', 8}, {"TL_FIXMN", 'N', 4}}, renewed);
    }
};

TEST_P(BankEmployeeFdTypes, AddsTheTypesAndSetsThePeriodsOnceTheRenewalsMonthsStanding)
{
    receipt("000012", 1);
    receipt("000013", 1);
    receipt("000014", 7);
    // A type the society keeps already stays as it is.
    db().exec("INSERT INTO FDTypeMast (Code, Name, ROI) VALUES (9, 'f.d. up to 1 year', 8.5)");
    former({{{12.0, "6"}}, {{13.0, QVariant()}}, {{99.0, "5"}}, {{1234567.0, "3"}}},
           {{{" 12", 24.0}}});

    // Through the screen's button, from the folder left in Path.
    frmImportData screen(session());
    screen.form().get<QLineEdit>("txtPath")->setText(folder());
    screen.txtPath_Validate();
    screen.findChild<QPushButton*>("Command8")->click();

    const QList<QSqlRecord> types = db().records("SELECT Code, Name, ROI FROM FDTypeMast ORDER BY Code");
    ASSERT_EQ(types.size(), 7);
    EXPECT_EQ(types[0].value("Name").toString(), "F.D. UP TO 3 MONTHS");
    EXPECT_EQ(types[5].value("Name").toString(), "F.D. AGAINST CONSUMER LOAN");
    EXPECT_DOUBLE_EQ(types[5].value("Code").toDouble(), 7);
    EXPECT_DOUBLE_EQ(types[6].value("ROI").toDouble(), 8.5) << "the type kept";

    EXPECT_DOUBLE_EQ(months("000012"), 24) << "tl_fiSr after tl_fisop";
    EXPECT_DOUBLE_EQ(months("000013"), 0) << "empty months";
    EXPECT_DOUBLE_EQ(months("000014"), 7) << "a receipt no former table names";
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());

    EXPECT_TRUE(dialogs().messages.isEmpty());
    ASSERT_EQ(dialogs().previews.size(), 1);
    const QString text = dialogs().previews[0].texts("Cell0").join('\n');
    EXPECT_TRUE(text.contains("tl_fisop: 4 read, 2 taken")) << text.toStdString();
    EXPECT_TRUE(text.contains("receipt not in FDMaster: 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"1234567\" is no receipt number")) << text.toStdString();
    EXPECT_TRUE(text.contains("FDMaster.PMonth: 2")) << text.toStdString();
    EXPECT_TRUE(text.contains("tl_fisop, record 2: TL_NOMN is empty; the receipt 000013 is given 0 months."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\"F.D. UP TO 1 YEAR\" is kept")) << text.toStdString();

    // A second run changes nothing, even a period changed by hand since.
    db().exec("UPDATE FDMaster SET PMonth = 36 WHERE FdrNo = '000012'");
    expectRefused([&] { SetBankEmployeeFdTypes(session(), folder()); }, "ran on");
    EXPECT_DOUBLE_EQ(months("000012"), 36);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDTypeMast"), 7);

    // "Damrelo" beside it does nothing.
    dialogs().clear();
    screen.findChild<QPushButton*>("Command2")->click();
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_P(BankEmployeeFdTypes, AFolderWithoutTheRenewalsChangesNothing)
{
    receipt("000012", 1);
    table("tl_fisop", {{"TL_RCPNO", 'N', 8}, {"TL_NOMN", 'C', 6}}, {{{12.0, "6"}}});
    expectRefused([&] { SetBankEmployeeFdTypes(session(), folder()); }, "tl_fiSr");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDTypeMast"), 0);
    EXPECT_DOUBLE_EQ(months("000012"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(BankEmployeeFdTypes);

} // namespace
