#include "finals/FinalResultsFixture.h"

#include "finals/FinalStatements.h"
#include "finals/ProfitLossTransfer.h"
#include "finals/frmTrialTarijCommon.h"
#include "books/frmDaybook.h"
#include "platform/Errors.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenHost.h"
#include "ledger/HeadBalance.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kovira::test {
namespace {

class YearEndTransferTest : public FinalResultsTest {
protected:
    const QString yearHead = QStringLiteral("PROFIT AND LOSS 2010-2011 A/C");

    // The transfer rows as (head, Cr_Amt, Dr_Amt), in head order.
    QStringList transferRows()
    {
        QStringList list;
        for (const QSqlRecord& r : db().records("SELECT Cr_Ac, Cr_Amt, Dr_Amt, Dr_Ac, Narration, M_Type FROM TranMast "
                                                "WHERE RptMod = 'PNDL' ORDER BY Cr_Ac"))
            list << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                             r.value(3).toString(), r.value(4).toString(), r.value(5).toString());
        return list;
    }
};

TEST_P(YearEndTransferTest, TransferMovesTheYearsProfitIntoTheYearEndHead)
{
    // What the profit and loss shows is what the transfer posts.
    StatementGrid pl;
    loadProfitAndLoss(pl, getTrialTarij(db(), yearStart, yearEnd), {"Net Profit", "Net Loss", ""});
    double net = 0;
    for (int r = 1; r < pl.rowCount(); ++r)
        if (pl.text(r, 3) == QLatin1String("Net Profit"))
            net = textNumber(pl.text(r, 5)).value_or(0);
    ASSERT_DOUBLE_EQ(net, 1000.15);

    const YearEndTransfer t = makeYearEndTransfer(session(), yearEnd);
    EXPECT_EQ(t.head, yearHead);
    EXPECT_EQ(t.rows, 4);
    EXPECT_DOUBLE_EQ(t.net, net);
    EXPECT_DOUBLE_EQ(headBalance(db(), yearHead, yearEnd), net);
    for (const char* h : {"Interest Received", "Commission", "Salary", "Rent"})
        EXPECT_DOUBLE_EQ(headBalance(db(), h, yearEnd), 0) << h;
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ? AND AType = 'PROFIT' AND AliasName = ?",
                    {yearHead, "Profit & Loss"}),
              1);
    const QString n = QStringLiteral("Profit-Loss Hawala Year 2010-2011");
    EXPECT_EQ(transferRows(), (QStringList{"Commission 0 500 " + yearHead + " " + n + " PNDL",
                                           "Interest Received 0 3000.25 " + yearHead + " " + n + " PNDL",
                                           "Rent 700 0 " + yearHead + " " + n + " PNDL",
                                           "Salary 1800.1 0 " + yearHead + " " + n + " PNDL"}));
    EXPECT_TRUE(yearEndTransferMade(db(), yearEnd));

    // The balance sheet now shows the year-end head and needs no net line.
    StatementGrid bs;
    loadBalanceSheet(bs, getTrialTarij(db(), yearStart, yearEnd), {"Net Profit", "Net Loss", "Differance"});
    bool headShown = false;
    for (int r = 1; r < bs.rowCount(); ++r) {
        headShown |= bs.text(r, 0) == yearHead && bs.text(r, 1) == QLatin1String("1000.15");
        EXPECT_NE(bs.text(r, 0), "Net Profit");
    }
    EXPECT_TRUE(headShown);
    EXPECT_EQ(bs.text(bs.rowCount() - 2, 2), "36000.15");
    EXPECT_EQ(bs.text(bs.rowCount() - 2, 5), "36000.15");
}

TEST_P(YearEndTransferTest, ASecondTransferIsRefusedAndRemovalTakesExactlyItsRows)
{
    const int before = count("SELECT COUNT(*) FROM TranMast");
    makeYearEndTransfer(session(), yearEnd);
    const QStringList first = transferRows();

    EXPECT_THROW(makeYearEndTransfer(session(), yearEnd), Refused);
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().messages.last().text.contains("already been made"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), before + 4);

    const YearEndTransfer removed = removeYearEndTransfer(session(), yearEnd);
    EXPECT_EQ(removed.rows, 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ?", {yearHead}), 0);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Salary", yearEnd), -1800.10);

    // Made again, it is the same transfer.
    makeYearEndTransfer(session(), yearEnd);
    EXPECT_EQ(transferRows(), first);
}

TEST_P(YearEndTransferTest, OnlyTheYearsLastDayIsClosed)
{
    EXPECT_THROW(makeYearEndTransfer(session(), QDate(2011, 3, 30)), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PNDL'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE AType = 'PROFIT'"), 0);
}

TEST_P(YearEndTransferTest, RemovalInTheOtherLanguageTakesTheHeadTheTransferNamed)
{
    makeYearEndTransfer(session(), yearEnd);
    ts->setLanguage("Gujarati");
    removeYearEndTransfer(session(), yearEnd);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE AType = 'PROFIT'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PNDL'"), 0);
}

TEST_P(YearEndTransferTest, TheUpToDateProposedStaysUntilAFromDateIsTyped)
{
    frmTrialTarijCommon screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.show();
    QApplication::setActiveWindow(&screen);
    const QString working = session().workingDay().toString("dd/MM/yyyy");
    auto* from = screen.findChild<QLineEdit*>("dtpFrom");
    auto* upTo = screen.findChild<QLineEdit*>("dtpTo");
    auto* combo = screen.findChild<QComboBox*>("cboShowType");
    ASSERT_EQ(upTo->text(), working);

    // Passing through From to the type list leaves UpTo as proposed.
    from->setFocus();
    QApplication::processEvents();
    combo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(upTo->text(), working);

    // A From date typed brings the end of its year; an UpTo typed stays.
    from->setFocus();
    from->selectAll();
    QTest::keyClicks(from, "01/05/2010");
    combo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(upTo->text(), "31/03/2011");
    upTo->setFocus();
    upTo->selectAll();
    QTest::keyClicks(upTo, "30/09/2010");
    from->setFocus();
    from->selectAll();
    QTest::keyClicks(from, "01/06/2010");
    combo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(upTo->text(), "30/09/2010");
}

// A month of the year still going: From typed and Show picked at once keeps
// UpTo at the working date, not at a year end still to come; a From of an
// earlier year goes to that year's end.
TEST_P(YearEndTransferTest, AFromDateTypedOfTheYearGoingLeavesUpToAtTheWorkingDate)
{
    session().WorkingDate = QDate(2010, 11, 30);
    frmTrialTarijCommon screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.show();
    QApplication::setActiveWindow(&screen);
    auto* from = screen.findChild<QLineEdit*>("dtpFrom");
    auto* upTo = screen.findChild<QLineEdit*>("dtpTo");
    auto* combo = screen.findChild<QComboBox*>("cboShowType");
    for (const auto& [typed, shown] : {std::pair{"01/11/2010", "30/11/2010"}, std::pair{"01/05/2009", "31/03/2010"}}) {
        from->setFocus();
        from->selectAll();
        QTest::keyClicks(from, typed);
        combo->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(upTo->text(), shown) << typed;
    }
}

TEST_P(YearEndTransferTest, TheScreenOffersTheTransferWithTheYearsProfitAndLoss)
{
    frmTrialTarijCommon screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.form().setText("dtpFrom", "01/04/2010");
    screen.form().setText("dtpTo", "31/03/2011");
    auto* combo = screen.findChild<QComboBox*>("cboShowType");
    auto* button = screen.findChild<QPushButton*>("cmdYearEnd");
    combo->setCurrentIndex(combo->findText("Trial Balance"));
    screen.cboShowType_Click();
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(screen.form().text("txtAcName"), "Cash");
    EXPECT_EQ(screen.form().text("txtCashOp"), "10000");
    EXPECT_EQ(screen.form().text("txtCashCl"), "17000.15");

    combo->setCurrentIndex(combo->findText("Profit & Loss"));
    screen.cboShowType_Click();
    ASSERT_FALSE(button->isHidden());
    EXPECT_EQ(button->text(), "Year End");

    // No changes nothing; Yes posts.
    dialogs().answers.enqueue(Answer::No);
    screen.cmdYearEnd_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PNDL'"), 0);
    EXPECT_EQ(dialogs().messages.last().text, "Process OVER");
    dialogs().answers.enqueue(Answer::Yes);
    screen.cmdYearEnd_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PNDL'"), 4);
    EXPECT_EQ(button->text(), "Remove Year End");

    screen.cboShowType_Click();
    EXPECT_EQ(button->text(), "Remove Year End");
    dialogs().answers.enqueue(Answer::Yes);
    screen.cmdYearEnd_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PNDL'"), 0);
    EXPECT_EQ(button->text(), "Year End");

    // Another To date hides the button.
    screen.form().setText("dtpTo", "30/03/2011");
    screen.cboShowType_Click();
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(YearEndTransferTest, TheScreensGridSwitchesToGujaratiCalculatesAndPrints)
{
    frmTrialTarijCommon screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.form().setText("dtpFrom", "01/04/2010");
    screen.form().setText("dtpTo", "31/03/2011");
    auto* combo = screen.findChild<QComboBox*>("cboShowType");
    combo->setCurrentIndex(combo->findText("Balance Sheet"));
    screen.cboShowType_Click();
    auto* grid = screen.grid();
    int shareRow = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->text() == QLatin1String("Share Capital"))
            shareRow = r;
    ASSERT_GE(shareRow, 0);

    // "-" on the amount asks for a figure and shows the result.
    grid->setCurrentCell(shareRow, 1);
    dialogs().inputs.enqueue("30");
    screen.gridKeyPress('-');
    ASSERT_EQ(dialogs().inputRequests.size(), 1);
    EXPECT_EQ(dialogs().inputRequests[0].prompt, "15000.00  -");
    EXPECT_EQ(dialogs().messages.last().text, "15000.00  -  30\r\n And ans is \r\n14970");
    // An answer that is not a number whole is refused, not read in part.
    dialogs().inputs.enqueue("1,500");
    screen.gridKeyPress('-');
    EXPECT_TRUE(dialogs().messages.last().text.contains("\"1,500\" is not a number"))
        << dialogs().messages.last().text.toStdString();
    // Not on a name column.
    grid->setCurrentCell(shareRow, 0);
    screen.gridKeyPress('+');
    EXPECT_EQ(dialogs().inputRequests.size(), 2);

    // Without a ledger screen a head's line says so instead of opening one.
    screen.gridDoubleClick(shareRow, 1);
    EXPECT_TRUE(dialogs().messages.last().text.contains("Share Capital"));
    // With one, the line opens the general ledger of its head.
    setAccountLedgerScreen([](Session& s, QWidget* p) -> QWidget* { return new frmDaybook(s, p); });
    screen.gridDoubleClick(shareRow, 1);
    setAccountLedgerScreen({});
    frmDaybook* ledger = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmDaybook*>(w))
            ledger = d;
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->Gtp(), "G");
    EXPECT_EQ(ledger->findChild<QLineEdit*>("txtAcName")->text(), "Share Capital");
    delete ledger;

    screen.showInGujarati();
    EXPECT_EQ(screen.StatementLanguage(), "Gujarati");
    EXPECT_EQ(grid->item(shareRow, 0)->text(), "SHARE CAPITAL");
    screen.cmdPrint_Click();
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews[0].texts("lblHead2"), QStringList{"TaRIk  31/03/2011 Na ROJNU PaKU SRVeYU"});
    EXPECT_TRUE(dialogs().previews[0].texts("Text7").contains("SHARE CAPITAL"));

    screen.showInEnglish();
    EXPECT_EQ(screen.StatementLanguage(), "English");
    EXPECT_EQ(grid->item(shareRow, 0)->text(), "Share Capital");
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(YearEndTransferTest, TheScreenFitsTheWorkAreaOfASmallDesktopAndHidesGujaratiInEnglish)
{
    // The work area of a 1366 x 768 desktop, under the main window's menus.
    QMdiArea area;
    area.resize(1366, 640);
    area.show();
    auto* screen = new frmTrialTarijCommon(session());
    QMdiSubWindow* sub = hostScreen(&area, screen);
    QApplication::processEvents();
    const QRect inside = area.viewport()->rect();
    EXPECT_TRUE(inside.contains(sub->geometry())) << sub->geometry().x() << "," << sub->geometry().y() << " "
                                                  << sub->geometry().width() << "x" << sub->geometry().height();
    // The hint in the Gujarati display font's letters shows only in Gujarati.
    EXPECT_TRUE(screen->findChild<QLabel*>("Label1")->isHidden());
}

KOVIRA_INSTANTIATE_ENGINES(YearEndTransferTest);

} // namespace
} // namespace kovira::test
