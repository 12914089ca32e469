#include "finals/FinalResultsFixture.h"

#include "finals/FinalResultsPrint.h"
#include "finals/ProfitLossTransfer.h"
#include "finals/frmTrialTarij.h"
#include "books/frmDaybook.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovira::test {
namespace {

class OlderFinalResultsTest : public FinalResultsTest {
protected:
    const StatementCaptions captions{"Net Profit", "Net Loss", "Differance"};

    QStringList column(const StatementGrid& g, int c)
    {
        QStringList list;
        for (int r = 1; r < g.rowCount() - 2; ++r)
            if (!g.text(r, c).isEmpty())
                list << g.text(r, c);
        return list;
    }

    void choose(frmTrialTarij& screen, const QString& from, const QString& to, const QString& type)
    {
        screen.form().setText("dtpFrom", from);
        screen.form().setText("dtpTo", to);
        auto* combo = screen.findChild<QComboBox*>("cboShowType");
        combo->setCurrentIndex(combo->findText(type));
        screen.cboShowType_Click();
    }
};

TEST_P(OlderFinalResultsTest, TrialBalanceStandsTwoColumnsASideWithExactAmounts)
{
    post(QDate(2010, 11, 1), "Saving Deposits", "Cash", 1001.25, 0);
    StatementGrid g;
    LoadTrialBalance(g, getTrialTarij(db(), yearStart, yearEnd), captions);

    EXPECT_EQ(g.columnCount(), 4);
    EXPECT_EQ((QStringList{g.text(0, 0), g.text(0, 1), g.text(0, 2), g.text(0, 3)}),
              (QStringList{"CR Perticulars", "CR Balance", "DR Perticulars", "DR Balance"}));
    // Credit balances on the left, debit balances on the right, no group rows.
    EXPECT_EQ(column(g, 0),
              (QStringList{"Share Capital", "Saving Deposits", "Interest Received", "Commission"}));
    EXPECT_EQ(column(g, 2), (QStringList{"Cash", "Loans", "Bank of Baroda", "Salary", "Rent"}));
    EXPECT_EQ(g.text(2, 1), "21001.25");
    const int totals = g.rowCount() - 2;
    EXPECT_EQ(g.text(totals, 1), g.text(totals, 3));
    EXPECT_FALSE(g.text(totals, 1).isEmpty());
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NE(g.text(r, c), "Differance") << r;
}

TEST_P(OlderFinalResultsTest, EveryHeadIsListedPastFiveHundredRows)
{
    QList<TrialTarijRow> rows;
    for (int i = 0; i < 600; ++i) {
        TrialTarijRow r;
        r.Name = QStringLiteral("Head %1").arg(i, 3, 10, QLatin1Char('0'));
        r.AType = QStringLiteral("LIABILITY");
        r.OpBalance = i % 2 ? 10 : -10;
        rows << r;
    }
    StatementGrid g;
    LoadTrialBalance(g, rows, captions);
    EXPECT_EQ(column(g, 0).size() + column(g, 2).size(), 600);
    EXPECT_EQ(g.text(g.rowCount() - 2, 1), "3000.00");
    EXPECT_EQ(g.text(g.rowCount() - 2, 3), "3000.00");
}

TEST_P(OlderFinalResultsTest, BalanceSheetAndProfitAndLossShareTheTwoColumnLayout)
{
    const QList<TrialTarijRow> rows = getTrialTarij(db(), yearStart, yearEnd);
    StatementGrid bs;
    LoadBalanceSheet(bs, rows, captions);
    StatementGrid pl;
    LoadProfitAndLoss(pl, rows, captions);
    for (const StatementGrid* g : {&bs, &pl}) {
        EXPECT_EQ(g->columnCount(), 4);
        EXPECT_EQ(g->text(g->rowCount() - 2, 1), g->text(g->rowCount() - 2, 3));
    }
    EXPECT_TRUE(column(bs, 0).contains("Net Profit"));
    EXPECT_TRUE(column(pl, 2).contains("Net Profit"));
    EXPECT_TRUE(column(bs, 1).contains("1000.15"));
    EXPECT_TRUE(column(pl, 3).contains("1000.15"));

    // The unused layout with a totals column a side.
    StatementGrid t;
    SetTwoSidedTotalsGridLayout(t);
    EXPECT_EQ(t.columnCount(), 6);
    EXPECT_EQ(t.text(0, 2), "CR Total");
    EXPECT_EQ(t.text(0, 5), "DR Total");
}

TEST_P(OlderFinalResultsTest, ScreenOpensTwoSidedTakesTheCashOfTheDayBeforeAndDrillsToTheSideClicked)
{
    frmTrialTarij screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(screen.objectName(), "frmTrialTarij");
    QStringList headings;
    for (int c = 0; c < screen.grid()->columnCount(); ++c)
        headings << screen.grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, (QStringList{"CR Perticulars", "CR Balance", "DR Perticulars", "DR Balance"}));
    EXPECT_FALSE(screen.findChild<QPushButton*>("cmdPrint")->isEnabled());

    choose(screen, "01/04/2010", "31/03/2011", "Tarij");
    EXPECT_EQ(screen.form().text("txtCashOp"), "10000");
    EXPECT_DOUBLE_EQ(screen.GetCashBalance(QDate(2010, 3, 31)), 10000);
    EXPECT_EQ(screen.grid()->columnCount(), 3);

    choose(screen, "01/04/2010", "31/03/2011", "Balance Sheet");
    const StatementGrid& g = screen.statementGrid();
    int loansRow = -1;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.text(r, 2) == QLatin1String("Loans"))
            loansRow = r;
    ASSERT_GT(loansRow, 0);
    ASSERT_FALSE(g.text(loansRow, 0).isEmpty());

    setAccountLedgerScreen([](Session& s, QWidget* p) -> QWidget* { return new frmDaybook(s, p); });
    screen.gridDoubleClick(loansRow - 1, 3);
    // Arithmetic keys do nothing here.
    screen.grid()->setCurrentCell(loansRow - 1, 3);
    screen.gridKeyPress('+');
    setAccountLedgerScreen({});
    EXPECT_TRUE(dialogs().inputRequests.isEmpty());
    QList<frmDaybook*> ledgers;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmDaybook*>(w))
            ledgers << d;
    ASSERT_EQ(ledgers.size(), 1);
    EXPECT_EQ(ledgers[0]->Gtp(), "G");
    EXPECT_EQ(ledgers[0]->findChild<QLineEdit*>("txtAcName")->text(), "Loans");
    delete ledgers[0];

    screen.cmdPrint_Click();
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_TRUE(dialogs().previews[0].texts("Text3").contains("Loans"));
    EXPECT_EQ(dialogs().previews[0].texts("Label2"), dialogs().previews[0].texts("Label4"));
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(OlderFinalResultsTest, YearEndTransferAndItsRemovalTakeExactlyTheTransfersRows)
{
    // A year of two postings only.
    {
        Transaction t(db());
        noteWholeLedger(db());
        db().exec("DELETE FROM TranMast");
        t.commit();
    }
    post(QDate(2010, 9, 30), "Interest Received", "Cash", 5000, 0);
    post(QDate(2010, 12, 31), "Salary", "Cash", 0, 3000);
    const QString head = QStringLiteral("PROFIT AND LOSS 2010-2011 A/C");

    frmTrialTarij screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    choose(screen, "01/04/2010", "31/03/2011", "Profit & Loss");
    auto* button = screen.findChild<QPushButton*>("cmdYearEnd");
    ASSERT_FALSE(button->isHidden());
    dialogs().answers.enqueue(Answer::Yes);
    screen.cmdYearEnd_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PNDL'"), 2);
    EXPECT_DOUBLE_EQ(headBalance(db(), head, yearEnd), 2000);
    EXPECT_EQ(button->text(), "Remove Year End");

    // Another voucher of that day under the same module is not the transfer's.
    TranRow other;
    other.Rec_No = 999999;
    other.TranDate = yearEnd;
    other.M_Type = other.RptMod = QStringLiteral("PNDL");
    other.Cr_Ac = QStringLiteral("Share Capital");
    other.Dr_Ac = QStringLiteral("Cash");
    other.Cr_Amt = 50;
    insertTranRow(db(), other);

    // A To date changed since the statement was shown is refused.
    screen.form().setText("dtpTo", "30/03/2011");
    dialogs().answers.enqueue(Answer::Yes);
    screen.cmdYearEnd_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PNDL'"), 3);
    EXPECT_TRUE(dialogs().messages.last().text.contains("UpTo Date has changed"));

    screen.form().setText("dtpTo", "31/03/2011");
    ts->setLanguage("Gujarati");
    dialogs().answers.enqueue(Answer::Yes);
    screen.cmdYearEnd_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PNDL'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PNDL' AND Cr_Ac = 'Share Capital'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ?", {head}), 0);
    EXPECT_FALSE(yearEndTransferMade(db(), yearEnd));
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(OlderFinalResultsTest, PrintRowsCloseEachBlockOfPageLines)
{
    StatementGrid g;
    SetTwoSidedGridLayout(g);
    for (int r = 1; r <= 25; ++r) {
        g.setText(r, 0, QStringLiteral("Cr %1").arg(r));
        g.setText(r, 1, QStringLiteral("10.00"));
        g.setText(r, 2, QStringLiteral("Dr %1").arg(r));
        g.setText(r, 3, QStringLiteral("1.50"));
    }
    g.setText(26, 1, QStringLiteral("250.00"));
    g.setText(26, 3, QStringLiteral("37.50"));
    g.setRowCount(28);
    session().ReptIni.WriteValue("General", "TOT", "Page total");
    session().ReptIni.WriteValue("General", "BCF", "Carried forward");
    session().ReptIni.WriteValue("General", "BBF", "Brought forward");
    session().ReptIni.WriteValue("Trial Balance", "HowManyLine", "10");
    session().ReptIni.WriteValue("Trial Balance", "FooterStyle", "1");
    StatementPrintRequest request;
    request.statement = Statement::TrialBalance;
    request.grid = &g;
    request.twoSided = TwoSidedLayout::TwoColumns;
    request.displayLanguage = "English";

    const StatementPrintRows totals = buildStatementPrintRows(session(), request);
    EXPECT_EQ(totals.rows.text(0, "CrAc"), "Cr 1");
    EXPECT_EQ(totals.rows.text(0, "DrAmt"), "1.50");
    for (int at : {10, 22}) {
        EXPECT_EQ(totals.rows.text(at, "CrAc"), "Page total") << at;
        EXPECT_EQ(totals.rows.text(at, "CrAmt"), "100.00") << at;
        EXPECT_EQ(totals.rows.text(at, "DrAmt"), "15.00") << at;
    }
    EXPECT_EQ(totals.rows.rowCount(), 25 + 4);

    session().ReptIni.WriteValue("Trial Balance", "FooterStyle", "2");
    const StatementPrintRows forward = buildStatementPrintRows(session(), request);
    EXPECT_EQ(forward.rows.text(10, "CrAc"), "Carried forward");
    EXPECT_EQ(forward.rows.text(11, "CrAc"), "Brought forward");
    EXPECT_EQ(forward.rows.text(22, "CrAmt"), "200.00");
    EXPECT_EQ(forward.rows.text(23, "CrAmt"), "200.00");
}

KOVIRA_INSTANTIATE_ENGINES(OlderFinalResultsTest);

} // namespace
} // namespace kovira::test
