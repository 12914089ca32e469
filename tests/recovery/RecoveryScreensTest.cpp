#include "recovery/RecoveryFixture.h"

#include "recovery/frmVasuVMP.h"
#include "recovery/frmVasulat.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

namespace kovira::test {

namespace {

class RecoveryScreensTest : public RecoveryTest {
protected:
    template <class Screen>
    std::unique_ptr<Screen> openScreen()
    {
        auto s = std::make_unique<Screen>(ts->session);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }
};

TEST_P(RecoveryScreensTest, GenerationProposesTheWorkingMonthAndListsTheMarkedOffice)
{
    member("000001", "001", 1);
    member("000002", "002", 1);
    csav("C00001", "000001", 300);
    auto s = openScreen<frmVasulat>();
    EXPECT_EQ(edit(*s, "dtpVasulDate")->text(), "15/06/2024");
    EXPECT_EQ(edit(*s, "mskMonthName")->text(), "06/2024");
    EXPECT_EQ(edit(*s, "dtpIntTDate")->text(), "10/07/2024");
    click(*s, "cmdGenerat");
    EXPECT_FALSE(enabled(*s, "cmdViewModify"));
    EXPECT_TRUE(enabled(*s, "cmdRegister"));
    click(*s, "optID1");
    s->toggleMark(0);
    s->toggleMark(2);  // the empty row after the offices marks nothing
    EXPECT_EQ(s->offices()->item(0, 0)->text(), "Y");
    EXPECT_EQ(s->offices()->item(2, 0)->text(), "");
    // A month typed without its leading zero is refused.
    type(*s, "mskMonthName", "6/2024");
    click(*s, "cmdOK");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MM_Vasul"), 0);
    type(*s, "mskMonthName", "06/2024");
    click(*s, "cmdOK");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MM_Vasul"), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT CsAmt FROM MM_Vasul WHERE AcNo = '000001'").toDouble(), 300);
    EXPECT_EQ(ts->dialogs.messages.last().number, 41);
    EXPECT_TRUE(enabled(*s, "cmdViewModify"));
    // Closed with a field in focus, the screen runs none of its handlers.
    focus(*s, "dtpVasulDate");
    s.reset();
}

TEST_P(RecoveryScreensTest, TheStatementKeepsItsTotalsAndEnterPassesHiddenColumns)
{
    for (const char* mno : {"000001", "000002"})
        db().exec("INSERT INTO MM_Vasul (AcNo, Name, MonthName, OID1, VasuID, CsNo, CsAmt, Lno1, Lno1_Amt, TotalAmt) "
                  "VALUES (?, 'M', '06/2024', '001', 1, 'C1', 100, 'L1', 400, 500)",
                  {QString::fromLatin1(mno)});
    auto s = openScreen<frmVasuVMP>();
    type(*s, "txtIDNo", "");
    click(*s, "cmdShow");
    EXPECT_TRUE(lastMessageText().contains("ID No Blank"));
    type(*s, "txtIDNo", "001");
    click(*s, "cmdShow");
    QTableWidget* g = s->grid();
    ASSERT_EQ(s->statementRows(), 2);
    EXPECT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->item(s->totalsRow(), 20)->text(), "1000");
    g->item(0, 3)->setText("150");
    EXPECT_EQ(g->item(0, 20)->text(), "550");
    EXPECT_EQ(g->item(s->totalsRow(), 3)->text(), "250");
    EXPECT_EQ(g->item(s->totalsRow(), 20)->text(), "1050");
    g->setFocus();
    g->setCurrentCell(0, 3);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentColumn(), 5);
    click(*s, "cmdSave");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT TotalAmt FROM MM_Vasul WHERE AcNo = '000001'").toDouble(), 550);
    focus(*s, "txtIDNo");
    s.reset();
}

// A loan's interest takes no sign: a minus typed into its cell is refused in
// words as the cell is left with Enter, the cell keeps what it held and is
// opened again on the text typed; a figure is taken and saved.
TEST_P(RecoveryScreensTest, AMinusTypedIntoAnInterestCellIsRefusedAsItIsTyped)
{
    db().exec("INSERT INTO MM_Vasul (AcNo, Name, MonthName, OID1, VasuID, CsNo, CsAmt, Lno1, Lno1_Amt, Lno1_Int, "
              "TotalAmt) VALUES ('000001', 'M', '06/2024', '001', 1, 'C1', 100, 'L1', 400, 20, 520)");
    ts->dialogs.realBoxes = true;
    auto s = openScreen<frmVasuVMP>();
    type(*s, "txtIDNo", "001");
    click(*s, "cmdShow");
    QTableWidget* g = s->grid();
    ASSERT_EQ(s->statementRows(), 1);
    constexpr int kInterest = 6; // Lno1_Int
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
    };
    const auto typeInterest = [&](const QString& text) {
        const QPoint at = g->visualRect(g->model()->index(0, kInterest)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        settle();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor opened on the interest cell";
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    };
    ts->dialogs.clear();
    typeInterest(QStringLiteral("-5"));
    ASSERT_EQ(ts->dialogs.messages.size(), 1) << ts->dialogs.said().join(" | ").toStdString();
    EXPECT_TRUE(ts->dialogs.messages[0].text.contains(QLatin1String("\"-5\" is below 0")))
        << ts->dialogs.messages[0].text.toStdString();
    EXPECT_EQ(g->item(0, kInterest)->text(), "20");
    EXPECT_EQ(g->currentColumn(), kInterest);
    auto* reopened = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->text(), "-5");
    QTest::keyClick(reopened, Qt::Key_Escape);
    settle();

    ts->dialogs.clear();
    typeInterest(QStringLiteral("35"));
    EXPECT_TRUE(ts->dialogs.messages.isEmpty()) << ts->dialogs.said().join(" | ").toStdString();
    EXPECT_EQ(g->item(0, kInterest)->text(), "35");
    click(*s, "cmdSave");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Lno1_Int FROM MM_Vasul WHERE AcNo = '000001'").toDouble(), 35);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT TotalAmt FROM MM_Vasul WHERE AcNo = '000001'").toDouble(), 535);
    focus(*s, "txtIDNo");
    s.reset();
}

KOVIRA_INSTANTIATE_ENGINES(RecoveryScreensTest);

} // namespace

} // namespace kovira::test
