// The date-wise deposit and withdrawal statement with the accounts behind its
// figures, and an agent's hand-in against the postings of the agent's
// accounts, driven as a clerk drives them.

#include "DepositsFixture.h"
#include "ledger/HeadDayTotals.h"

#include "deposits/frmDailyDepoWithdrawal.h"
#include "deposits/frmDailyDepositAgentAmtFlow.h"

#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kFrom(2024, 6, 1);
const QDate kTo(2024, 6, 2);

class DailyDepositStatementsTest : public DepositsTest {
protected:
    void SetUp() override
    {
        DepositsTest::SetUp();
        session().LenguageIni.WriteValue("English", "lblTotal", "Total");
        session().LenguageIni.WriteValue("English", "optAll", "All");
        addAgent("0007", "Kanu Agent");
        addAgent("0008", "Mehul Agent");
        addDaily("000001", "0007", QDate(2024, 4, 1), "Asha");
        addDaily("000002", "0007", QDate(2024, 5, 1), "Bharat");
        addDaily("000003", "0008", QDate(2024, 5, 1), "Chetan");
        // An opening row, the agents' postings, a withdrawal, a posting of
        // another writer and one after the period.
        pipg("000001", "0007", QDate(2024, 4, 1), 500, 0, "**");
        pipg("000001", "0007", kFrom, 1000, 0);
        pipg("000001", "0007", kFrom, 70, 0, "D", "PIPG");
        pipg("000001", "0007", kTo, 0, 50, "W");
        pipg("000001", "0007", kTo.addDays(1), 10, 0);
        pipg("000002", "0007", QDate(2024, 5, 20), 30, 0);
        pipg("000002", "0007", kFrom, 200, 0);
        pipg("000003", "0008", kTo, 300, 0);

        addMonthly("M001", "0007", QDate(2024, 4, 1), "Daxa");
        ledger("PIMA", "M001", "0007", QDate(2024, 4, 1), 1000, 0, "PIMA", "**");
        ledger("PIMA", "M001", "0007", kFrom, 500, 0, "PIMA");
        ledger("PIMA", "M001", "0007", kTo, 0, 100, "PIMA", "W");
        ledger("PIPG", "0007", "0007", kFrom, 999, 0, "PENT");
    }

    void pipg(const QString& num, const QString& ano, const QDate& date, double cr, double dr,
              const QString& type = "D", const QString& rptMod = "PENT")
    {
        db().exec("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, ?, ?, ?, ?, ?, ?, ?)",
                  {num, ano, date, type, cr, dr, rptMod});
    }
    void ledger(const QString& kind, const QString& acNo, const QString& ano, const QDate& date, double cr,
                double dr, const QString& rptMod, const QString& type = "D")
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {kind, acNo, ano, date, type, cr, dr, rptMod});
        noteLedgerDays(db(), {date});
    }

    std::unique_ptr<frmDailyDepoWithdrawal> statement(const QString& mType, const QString& agent)
    {
        auto f = open<frmDailyDepoWithdrawal>();
        f->setMType(mType);
        type(*f, "dtpFrom", kFrom.toString("dd/MM/yyyy"));
        type(*f, "dtpTo", kTo.toString("dd/MM/yyyy"));
        if (agent == "All")
            f->findChild<QComboBox*>("txtANO")->setCurrentIndex(0);
        else
            choose(*f, "txtANO", agent);
        click(*f, "cmdOK");
        return f;
    }
    static QList<QStringList> rows(QTableWidget* grid, int from)
    {
        QList<QStringList> all;
        for (int r = from; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << cell(grid, r, c);
            all << cells;
        }
        return all;
    }
};

TEST_P(DailyDepositStatementsTest, TheDateRowsSumThePostingsOfTheirKindAndTotal)
{
    struct Case {
        const char* mType;
        const char* agent;
        QList<QStringList> rows;
        const char* title;
    };
    const QString period = "Date wise Daily Depo. From 01/06/2024 to 02/06/2024";
    for (const Case& c : {
             Case{"PIPG", "All", {{"01/06/24", "1200", "0"}, {"02/06/24", "300", "50"}, {"", "", ""},
                                  {"Total", "1500", "50"}, {"", "", ""}}, ""},
             Case{"PIPG", "0007", {{"01/06/24", "1200", "0"}, {"02/06/24", "0", "50"}, {"", "", ""},
                                   {"Total", "1200", "50"}, {"", "", ""}}, " for 0007"},
             Case{"PIPG", "0009", {}, " for 0009"},
             Case{"PIMA", "All", {{"01/06/24", "500", "0"}, {"02/06/24", "0", "100"}, {"", "", ""},
                                  {"Total", "500", "100"}, {"", "", ""}}, ""},
         }) {
        SCOPED_TRACE(std::string(c.mType) + " " + c.agent);
        auto f = statement(c.mType, c.agent);
        EXPECT_EQ(cell(f->grid(), 0, 0), period + c.title);
        EXPECT_EQ(rows(f->grid(), 1).first(), QStringList({"Date", "Credit", "Debit"}));
        EXPECT_EQ(rows(f->grid(), 2), c.rows);
        // A second OK builds the same grid, not one more below it.
        click(*f, "cmdOK");
        EXPECT_EQ(rows(f->grid(), 2), c.rows);
    }
    auto monthly = statement("PIMA", "All");
    EXPECT_EQ(monthly->windowTitle(), "Monthly Deposit Date wise Deposit-Withdrawal");
}

TEST_P(DailyDepositStatementsTest, AFigureOpensItsAccountsWithTheBalancesOfThePeriod)
{
    auto f = statement("PIPG", "All");
    // The credit of a date: its postings by account, balances before and at
    // the end of the period, opening rows in the balances only.
    f->showDetail(2, 1);
    EXPECT_EQ(cell(f->detailGrid(), 0, 0), "A/c wise Daily Depo. For Date 01/06/24");
    EXPECT_EQ(rows(f->detailGrid(), 2),
              QList<QStringList>({{"000001", "Asha", "500", "1000", "1520", "0007"},
                                  {"000002", "Bharat", "30", "200", "230", "0007"},
                                  {"", "", "", "", "", ""},
                                  {"", "Total", "", "1200", "", ""},
                                  {"", "", "", "", "", ""}}));
    EXPECT_TRUE(f->detailGrid()->isColumnHidden(5));

    // Amounts sort as numbers: 200 before 1000.
    f->sortDetail(3);
    EXPECT_EQ(cell(f->detailGrid(), 2, 3), "200");
    EXPECT_EQ(cell(f->detailGrid(), 3, 3), "1000");

    // The debit of a date: its withdrawals.
    f->showDetail(3, 2);
    EXPECT_EQ(rows(f->detailGrid(), 2).first(), QStringList({"000001", "Asha", "500", "50", "1520", "0007"}));

    // The credit of the total line: the period's deposits per agent and account.
    f->showDetail(f->grid()->rowCount() - 2, 1);
    EXPECT_EQ(cell(f->detailGrid(), 0, 0), "A/c wise Daily Depo. From Date 01/06/2024 to 02/06/2024");
    QStringList amounts;
    for (const QStringList& r : rows(f->detailGrid(), 2))
        amounts << r[0] + "=" + r[3];
    EXPECT_EQ(amounts.mid(0, 3), QStringList({"000001=1000", "000002=200", "000003=300"}));
    // An account two agents collected in the period: a line for each.
    pipg("000002", "0008", kTo, 5, 0);
    f->showDetail(f->grid()->rowCount() - 2, 1);
    QStringList byAgent;
    for (const QStringList& r : rows(f->detailGrid(), 2).mid(0, 4))
        byAgent << r[0] + "/" + r[5] + "=" + r[3] + " " + r[2] + ">" + r[4];
    EXPECT_EQ(byAgent, QStringList({"000001/0007=1000 500>1520", "000002/0007=200 30>235", "000002/0008=5 30>235",
                                    "000003/0008=300 0>300"}));
    // Its debit has no date: the heading alone.
    f->showDetail(f->grid()->rowCount() - 2, 2);
    EXPECT_EQ(f->detailGrid()->rowCount(), 2);

    // One agent: the heading names it.
    auto one = statement("PIPG", "0008");
    one->showDetail(2, 1);
    EXPECT_EQ(cell(one->detailGrid(), 0, 0), "A/c wise Daily Depo. For Date 02/06/24 for Agent 0008");
    EXPECT_EQ(rows(one->detailGrid(), 2).mid(0, 2),
              QList<QStringList>({{"000002", "Bharat", "30", "5", "235", "0008"},
                                  {"000003", "Chetan", "0", "300", "300", "0008"}}));
}

TEST_P(DailyDepositStatementsTest, TheMonthlyDetailReadsTheMonthlyLedger)
{
    auto f = statement("PIMA", "All");
    f->showDetail(2, 1);
    EXPECT_EQ(rows(f->detailGrid(), 2).first(), QStringList({"M001", "Daxa", "1000", "500", "1400", "0007"}));
    f->showDetail(2, 2);
    EXPECT_EQ(f->detailGrid()->rowCount(), 2) << "no withdrawal on the date";
}

TEST_P(DailyDepositStatementsTest, TheHandInRunsAgainstThePostingsDayByDay)
{
    addAgent("0009", "Nilesh Agent");
    addDaily("000004", "0009", QDate(2024, 5, 1), "Dinesh");
    addDaily("000005", "0009", QDate(2024, 5, 1), "Ela");
    const QDate d1(2024, 6, 10), d2(2024, 6, 11);
    ledger("PIPG", "0009", "0009", d1, 100, 0, "PENT");
    ledger("PIPG", "0009", "0009", d2, 100, 0, "PENT");
    pipg("000005", "0009", d2, 50, 0);
    pipg("000004", "0009", d2, 150, 0);
    pipg("000004", "0009", d2, 400, 0, "**");
    pipg("000004", "0009", d2, 0, 20, "W");

    auto f = open<frmDailyDepositAgentAmtFlow>();
    type(*f, "dtpFrom", "10/06/2024");
    type(*f, "dtpTo", "12/06/2024");
    choose(*f, "txtANO", "0009 - Nilesh Agent");
    click(*f, "cmdOK");
    EXPECT_EQ(rows(f->grid(), 2),
              QList<QStringList>({{"Date", "Received", "Posting", "Differance"},
                                  {"10/06/2024", "100", "", "100"},
                                  {"11/06/2024", "100", "200", "0"},
                                  {"12/06/2024", "", "", "0"},
                                  {"", "", "", ""},
                                  {"", "200", "200", ""},
                                  {"", "", "", ""}}));

    // A hand-in of 100 without postings leaves 100 to account for; the next
    // day's postings of 200 against a hand-in of 100 bring it back to 0.
    // The day's posting figure opens its accounts: credits of the agent's
    // postings, opening rows left out.
    f->showPostings(4, 2);
    EXPECT_EQ(cell(f->detailGrid(), 0, 0), "A/c wise Daily Depo. For Date 11/06/2024 for Agent 0009 - Nilesh Agent");
    EXPECT_EQ(rows(f->detailGrid(), 3),
              QList<QStringList>({{"000004", "Dinesh", "150"},
                                  {"000005", "Ela", "50"},
                                  {"", "", ""},
                                  {"", "Total", "200"},
                                  {"", "", ""}}));
    // Any other column writes the title alone.
    f->showPostings(4, 1);
    EXPECT_EQ(f->detailGrid()->rowCount(), 3);

    // A range the wrong way round: the total row alone, in row 4.
    type(*f, "dtpFrom", "12/06/2024");
    type(*f, "dtpTo", "10/06/2024");
    click(*f, "cmdOK");
    EXPECT_EQ(f->grid()->rowCount(), 6);
    EXPECT_EQ(cell(f->grid(), 4, 1), "0");
}

TEST_P(DailyDepositStatementsTest, CtrlSpaceInTheAgentBoxLooksUpTheAgent)
{
    auto f = open<frmDailyDepoWithdrawal>();
    auto* box = f->findChild<QComboBox*>("txtANO");
    EXPECT_EQ(box->itemText(0), "All");
    box->lineEdit()->setFocus();
    dialogs().lookups.enqueue(LookupScript{.typed = "0008"});
    QTest::keyClick(box->lineEdit(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(dialogs().lookupRequests.size(), 1);
    EXPECT_EQ(dialogs().lookupRequests[0].request.table, "Pipagent");
    EXPECT_EQ(box->currentText(), "0008");
}

KOVIRA_INSTANTIATE_ENGINES(DailyDepositStatementsTest);

} // namespace
