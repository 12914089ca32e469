#include "ledger/Validations.h"
#include "ledger/frmShowPledgeAcs.h"

#include <QTimer>
#include "support/SocietyRows.h"
#include "support/TestSession.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

class PledgeCheckTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Database& db = ts->db();
        addMember(db, "000010", "Kanu Patel");
        addMember(db, "000011", "Mina Shah");
        // The dues are counted to the working date.
        const QDate today = ts->session.WorkingDate;
        const QDate twoMonthsAgo = today.addMonths(-2);
        // Every month's instalment is due from its first day.
        ts->session.PolicyIni.WriteValue("LOAN1", "DueDay", "0");
        // Two open loans and a closed one hold daily deposit 000007.
        addLoan(db, {.lno = "000020", .mno = "000010", .secDate = today.addMonths(-3), .loanAmt = 10000,
                     .instAmt = 1000, .instFrom = QDate(twoMonthsAgo.year(), twoMonthsAgo.month(), 1)});
        addLoan(db, {.lno = "000021", .mno = "000011", .secDate = QDate(2024, 5, 2), .loanAmt = 5000,
                     .instAmt = 500});
        addLoan(db, {.lno = "000022", .mno = "000011", .closed = QDate(2024, 6, 1)});
        postRow(db, "LOAN", "000020", today.addMonths(-3), 0, 10000, "NL");
        postRow(db, "LOAN", "000021", QDate(2024, 5, 2), 0, 5000, "NL");
        postRow(db, "LOAN", "000021", QDate(2024, 6, 2), 5000, 0, "D");
        for (const char* lno : {"000020", "000021", "000022"})
            pledge(lno, "PIPG", "000007");
        pledge("000022", "PIPG", "000008");  // only a closed loan
    }
    void pledge(const QString& lno, const QString& kind, const QString& acNo)
    {
        ts->db().exec("INSERT INTO PledgeAcs (SrNos, Lno, M_Type, AcNo) VALUES (1, ?, ?, ?)", {lno, kind, acNo});
    }
};

TEST_P(PledgeCheckTest, NoOpenLoanGoesAheadWithoutTheWarning)
{
    EXPECT_FALSE(CheckPledgedAccount(**ts, "000008", "PIPG"));
    EXPECT_FALSE(CheckPledgedAccount(**ts, "000007", "PIMA"));
    EXPECT_FALSE(CheckPledgedAccount(**ts, "000404", "PIPG"));
    EXPECT_TRUE(ts->dialogs.pledgeWarnings.isEmpty());
}

TEST_P(PledgeCheckTest, TheWarningListsTheOpenLoansAndOnlyYesGoesAhead)
{
    ts->dialogs.pledgeAnswers.enqueue(Answer::Yes);
    EXPECT_FALSE(CheckPledgedAccount(**ts, "000007", "PIPG"));
    ASSERT_EQ(ts->dialogs.pledgeWarnings.size(), 1);
    const PledgeWarningRequest& w = ts->dialogs.pledgeWarnings[0];
    EXPECT_EQ(w.heading, "Test Co-operative Credit Society Ltd. ");
    EXPECT_EQ(w.accountLine, "Pledged Detail for A/c No 000007 (Daily Deposit)");
    ASSERT_EQ(w.loans.size(), 2);
    EXPECT_EQ(w.loans[0].lno, "000020");
    EXPECT_EQ(w.loans[0].name, "Kanu Patel");
    EXPECT_EQ(w.loans[0].loanAmt, "10000");
    EXPECT_EQ(w.loans[0].instAmt, "1000");
    EXPECT_EQ(w.loans[0].due, "3");           // instalments of three months, none paid
    EXPECT_EQ(w.loans[0].balance, "-10000");  // owed: negative
    EXPECT_EQ(w.loans[1].opDate, "02/05/2024");
    EXPECT_EQ(w.loans[1].balance, "0");       // fully repaid

    ts->dialogs.pledgeAnswers.enqueue(Answer::No);
    EXPECT_TRUE(CheckPledgedAccount(**ts, "000007", "PIPG"));
    // Exit or the close box: stop, whatever was answered before.
    ts->dialogs.pledgeAnswers.enqueue(Answer::Yes);
    EXPECT_FALSE(CheckPledgedAccount(**ts, "000007", "PIPG"));
    ts->dialogs.pledgeAnswers.enqueue(Answer::Cancel);
    EXPECT_TRUE(CheckPledgedAccount(**ts, "000007", "PIPG"));
}

TEST_P(PledgeCheckTest, AFailureNeverGoesAhead)
{
    ts->db().exec("DROP TABLE PledgeAcs");
    EXPECT_THROW(CheckPledgedAccount(**ts, "000007", "PIPG"), DbError);
    EXPECT_TRUE(ts->dialogs.pledgeWarnings.isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(PledgeCheckTest);

TEST(FrmShowPledgeAcsTest, ShowsTheLoansAndAnswersByButton)
{
    PledgeWarningRequest request;
    request.heading = "Society ";
    request.accountLine = "Pledged Detail for A/c No 000007 (Daily Deposit)";
    request.loans = {{"000020", "Kanu Patel", "01/04/2025", "10000", "1000", "3", "-10000"},
                     {"000021", "Mina Shah", "02/05/2024", "5000", "500", "0", "0"}};
    for (const auto& [button, answer] : {std::pair{"cmdYes", Answer::Yes}, std::pair{"cmdNo", Answer::No},
                                         std::pair{"cmdExit", Answer::Cancel}}) {
        frmShowPledgeAcs dialog(request);
        dialog.show();
        QTableWidget* grid = dialog.grid();
        EXPECT_EQ(grid->item(0, 0)->text(), "Society ");
        EXPECT_EQ(grid->item(1, 0)->text(), request.accountLine);
        EXPECT_EQ(grid->item(2, 5)->text(), "Due");
        EXPECT_EQ(grid->item(3, 1)->text(), "Kanu Patel");
        EXPECT_EQ(grid->item(4, 6)->text(), "0");
        EXPECT_EQ(grid->rowCount(), 3 + 2 + 2);  // headings, loans, two empty rows
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        EXPECT_EQ(dialog.answer(), answer) << button;
        EXPECT_FALSE(dialog.isVisible());

        // Shown modally, the call returns when a button has closed it: true
        // unless the user chose to go ahead.
        QTimer::singleShot(0, &dialog, [&dialog, button] {
            QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.ShowPledgeAccount(), answer != Answer::Yes) << button;
        EXPECT_EQ(dialog.answer(), answer) << button;
    }
}

} // namespace
