// The loan statement screens: what their grids show after a run, the rows a
// double click opens, the refusals and what each prints.

#include "LoansFixture.h"

#include "loans/frmForm34.h"
#include "loans/frmJaminTapasaniReport.h"
#include "loans/frmLoanDayWiseTran.h"
#include "loans/frmLoanMast.h"
#include "loans/frmLoanOutStanding.h"
#include "loans/frmLoanRecoveryStatus.h"
#include "core/Language.h"
#include "forms/QtGridCells.h"
#include "loans/frmNPAStatement.h"
#include "loans/frmSecuredLoan.h"
#include "support/ClerkHands.h"
#include "printing/DefaultReportLayouts.h"
#include "support/SocietyRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanStatementScreens : public ClerkHands<LoansTest> {
protected:
    void SetUp() override
    {
        ClerkHands<LoansTest>::SetUp();
        session().LenguageIni.WriteValue("English", "lblTotal", "Total");
        writeDefaultReportLayouts(ts->folder());
        addProduct(1, "Member Loan");
        addMember("000001", "Asha Shah");
    }
    void memberLoan(const QString& lno, double amount, const QDate& secDate = QDate(2024, 1, 1))
    {
        addLoan(db(), {.lno = lno, .mno = "000001", .secDate = secDate, .loanAmt = amount, .instAmt = 100,
                       .instFrom = secDate.addMonths(1), .loanType = "Member Loan"});
        postRow(db(), "LOAN", lno, secDate, 0, amount, "D", "LOAN");
    }
    static QStringList row(QTableWidget* grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << cell(grid, r, c);
        return cells;
    }
};

TEST_P(LoanStatementScreens, SecuredLoansListTotalsAndOpensTheLoan)
{
    addProduct(2, "Daily Loan", "Loan Head", "Daily Deposit");
    db().exec("INSERT INTO PipdaMas (Num, Name) VALUES ('P00001', 'Chetan Modi'), ('P00002', 'Dina Vyas')");
    addLoan(db(), {.lno = "D00001", .secDate = QDate(2024, 1, 1), .loanAmt = 1000, .frmAcNo = "P00001",
                   .loanType = "Daily Loan"});
    addLoan(db(), {.lno = "D00002", .secDate = QDate(2024, 1, 1), .loanAmt = 500, .frmAcNo = "P00002",
                   .loanType = "Daily Loan"});
    postRow(db(), "LOAN", "D00001", QDate(2024, 1, 1), 0, 1000);
    postRow(db(), "LOAN", "D00002", QDate(2024, 1, 1), 0, 500);
    postRow(db(), "LOAN", "D00002", QDate(2024, 2, 1), 600, 0);

    auto s = open<frmSecuredLoan>();
    choose(*s, "cboLoanType", "Daily Loan");
    auto* grid = s->findChild<QTableWidget*>("VSFlexGrid1");
    EXPECT_EQ(cell(grid, 0, 0), "Daily Deposit A/c Freezed with Loan A/c");
    EXPECT_EQ(row(grid, 2), QStringList({"1", "D00001", "P00001", "Chetan Modi", "01/01/2024", "1000", "1000"}));
    EXPECT_EQ(cell(grid, 3, 6), "-100");
    EXPECT_EQ(row(grid, 5), QStringList({"", "", "", "Total", "", "1500", "900"}));
    EXPECT_EQ(grid->rowCount(), 7);

    EXPECT_EQ(s->openLoan(5), nullptr);
    std::unique_ptr<QWidget> loan(s->openLoan(2));
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(qobject_cast<frmLoanMast*>(loan.get())->rcptNo(), "D00001");

    ts->dialogs.answers.enqueue(Answer::Yes);
    s->cmdPrint_Click();
    ASSERT_EQ(ts->dialogs.printed.size(), 1);
    EXPECT_EQ(ts->dialogs.printed.last().texts("Band0_0"), QStringList({"Daily Deposit A/c Freezed with Loan A/c"}));
}

TEST_P(LoanStatementScreens, NpaGridRowsAndTotals)
{
    memberLoan("L00001", 2510, QDate(2022, 1, 1));
    memberLoan("L00002", 1000, QDate(2024, 6, 1));
    auto s = open<frmNPAStatement>();
    type(*s, "dtpFrom", "15/06/2024");
    click(*s, "cmdOK");
    auto* grid = s->findChild<QTableWidget*>("VSFlexGrid1");
    ASSERT_EQ(grid->rowCount(), 3 + 2 + 2 + 1 + 1);
    EXPECT_EQ(cell(grid, 3, 0), "1");
    EXPECT_EQ(cell(grid, 3, 1), "Asha Shah");
    EXPECT_EQ(cell(grid, 3, 5), "Monthly");
    // 29 instalments due, 2,510 owed: 26 behind, doubtful 1 at 20 %.
    EXPECT_EQ(cell(grid, 3, 15), "2510");
    EXPECT_EQ(cell(grid, 3, 19), "20");
    EXPECT_EQ(cell(grid, 3, 20), "502");
    EXPECT_EQ(cell(grid, 4, 12), "1000");   // nothing due yet: standard
    EXPECT_EQ(cell(grid, 7, 8), "3510");
    EXPECT_TRUE(cell(grid, 7, 0).isEmpty());
    // On an English desk the headings read English, the numbers too.
    EXPECT_EQ(cell(grid, 2, 9), "10 a");
    EXPECT_EQ(cell(grid, 1, 1), "Borrower's Name");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_FALSE(cell(grid, r, c).isEmpty() || LooksLikeGujaratiFontText(cell(grid, r, c)))
                << r << "," << c << ": " << cell(grid, r, c).toStdString();

    ts->dialogs.answers.enqueue(Answer::No);
    s->cmdPrint_Click();
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());
    ts->dialogs.answers.enqueue(Answer::Yes);
    s->cmdPrint_Click();
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
}

TEST_P(LoanStatementScreens, RecoveryStatusGridAndRefusal)
{
    memberLoan("L00001", 5000, QDate(2023, 4, 1));
    postRow(db(), "LOAN", "L00001", QDate(2023, 5, 3), 500, 0, "D");
    postRow(db(), "LOAN", "L00001", QDate(2023, 5, 20), 700, 0, "D");
    auto s = open<frmLoanRecoveryStatus>();
    choose(*s, "cboLoanType", "Member Loan");
    type(*s, "dtpFrom", "01/04/2023");
    focus(*s, "dtpTo");
    EXPECT_EQ(text(*s, "dtpTo"), "31/03/2024");
    click(*s, "cmdShow");
    auto* grid = s->findChild<QTableWidget*>("VSFlexGrid1");
    EXPECT_EQ(cell(grid, 0, 0), "Installment Receive Status for the period of : 01/04/2023 - 31/03/2024");
    EXPECT_EQ(cell(grid, 2, 0), "L00001");
    EXPECT_EQ(cell(grid, 2, 7), "1200");
    EXPECT_EQ(cell(grid, 4, 2), "Total");
    EXPECT_EQ(cell(grid, 4, 7), "1200");
    EXPECT_EQ(cell(grid, 4, 6), "0");
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(s->openLedger(4), nullptr);

    type(*s, "dtpTo", "01/04/2024");
    click(*s, "cmdShow");
    EXPECT_TRUE(lastMessageText().contains("longer than twelve months"));
    EXPECT_EQ(cell(grid, 2, 7), "1200");   // the refused run changed nothing
}

// The statements that head their columns in their top rows show every
// heading whole, on a desk whose font is larger than the design's too.
TEST_P(LoanStatementScreens, TheRecoveryStatusAndSecuredLoanHeadingsShowWhole)
{
    const QFont desk = QApplication::font();
    QFont larger = desk;
    larger.setPointSizeF(desk.pointSizeF() * 1.25);
    QApplication::setFont(larger);
    const auto check = [](QTableWidget* grid) {
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_TRUE(gridcells::HeadingCellWhole(grid, 1, c)) << grid->item(1, c)->text().toStdString();
    };
    {
        auto s = open<frmLoanRecoveryStatus>();
        check(s->findChild<QTableWidget*>("VSFlexGrid1"));
    }
    {
        auto s = open<frmSecuredLoan>();
        check(s->findChild<QTableWidget*>("VSFlexGrid1"));
    }
    QApplication::setFont(desk);
}

TEST_P(LoanStatementScreens, Form34ComputesBothAndShowsTheChosenOne)
{
    session().PolicyIni.WriteValue("GENERAL", "Member", "Share Capital");
    auto s = open<frmForm34>();
    type(*s, "dtpTranDate", "15/03/2024");
    click(*s, "cmdOK");
    auto* f3 = s->findChild<QTableWidget*>("VSFlexGrid1");
    auto* f4 = s->findChild<QTableWidget*>("VSFlexGrid2");
    EXPECT_TRUE(f3->isVisible());
    EXPECT_FALSE(f4->isVisible());
    EXPECT_EQ(f3->rowCount(), 1 + 28);
    EXPECT_EQ(f4->rowCount(), 39);
    EXPECT_EQ(cell(f3, 2, 0), "FORM NO. 3 AS ON 15/03/2024");
    EXPECT_EQ(cell(f3, 3, 1), "Particulars");
    EXPECT_EQ(f3->columnSpan(2, 0), 3);
    choose(*s, "Combo1", "FORM 4");
    EXPECT_TRUE(f4->isVisible());
    s->cmdPrint_Click();
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_EQ(ts->dialogs.previews.last().texts("Title2"), QStringList({"FORM NO. 4 AS ON 15/03/2024"}));
}

TEST_P(LoanStatementScreens, GuarantorScrutinyFromTheScreen)
{
    addMember("000002", "Babu Rao");
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 1, 1), .loanAmt = 100,
                   .loanType = "Member Loan", .jamin1 = "000002"});
    auto s = open<frmJaminTapasaniReport>();
    type(*s, "txtMno2", "2");
    focus(*s, "txtMno3");
    EXPECT_EQ(text(*s, "txtMno2"), "000002");
    EXPECT_EQ(text(*s, "txtName2"), "Babu Rao");
    EXPECT_EQ(s->findChild<QWidget*>("tJamin2")->property("text").toString(), "1");
    type(*s, "txtApplyLoan", "2500");
    click(*s, "cmdOK");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    const ReportDocument& doc = ts->dialogs.previews.last();
    EXPECT_EQ(doc.title, "Kovira - rptJaminTapasaniReport (DataReport)");
    EXPECT_EQ(doc.texts("txtJ2Lno1"), QStringList({"L00001"}));
    EXPECT_EQ(doc.texts("txtName2"), QStringList({"Babu Rao"}));
}

TEST_P(LoanStatementScreens, TheTwoColumnReportsPrint)
{
    memberLoan("L00001", 5000, QDate(2024, 3, 15));
    auto out = open<frmLoanOutStanding>();
    type(*out, "dtpFrom", "31/03/2024");
    click(*out, "cmdOK");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_TRUE(ts->dialogs.previews.last().texts("Text2").contains("L00001"));
    out->findChild<QCheckBox*>("Check1")->setChecked(true);
    click(*out, "cmdOK");
    EXPECT_EQ(ts->dialogs.previews.size(), 2);

    auto day = open<frmLoanDayWiseTran>();
    type(*day, "dtpFrom", "15/03/2024");
    focus(*day, "cboLoanType");
    EXPECT_EQ(text(*day, "dtpTo"), "15/03/2024");
    click(*day, "cmdOK");
    ASSERT_EQ(ts->dialogs.previews.size(), 3);
    EXPECT_TRUE(ts->dialogs.previews.last().texts("Text1").contains("L00001"));
}

KOVIRA_INSTANTIATE_ENGINES(LoanStatementScreens);

} // namespace
