// The agent's daily hand-in, the monthly deposit transaction, their counter
// receipts and the agent collection grid, driven as a clerk drives them.

#include "DepositsFixture.h"

#include "core/AmountInWords.h"
#include "deposits/frmPigmiTran.h"
#include "deposits/frmPigmiTranAdvance.h"
#include "deposits/frmPimaTran.h"
#include "forms/QtVoucherDrillDown.h"
#include "printing/DefaultReportLayouts.h"
#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/mdiBank.h"

#include <QMdiArea>

#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class DepositEntryTest : public DepositsTest {
protected:
    void SetUp() override
    {
        DepositsTest::SetUp();
        writeDefaultReportLayouts(ts->folder());
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
        addAgent("0007", "Kanu Agent");
        addAgent("0008", "Mehul Agent");
    }
    int handIns() { return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIPG' AND RptMod = 'PENT'"); }
    void typeHandIn(QWidget& f, const QString& agent, const QString& amount)
    {
        click(f, "cmdAdd");
        type(f, "txtAcNo", agent);
        focus(f, "txtRec_No");
        type(f, "dtpTranDate", "10/06/2024");
        chooseType(f, "D");
        type(f, "txtCr_Amt", amount);
        focus(f, "txtChq_No");
    }
};

TEST_P(DepositEntryTest, AHandInWritesOneAgentRowAndItsReceiptShowsThatRow)
{
    // Another agent's hand-in that carries the same receipt number (none).
    db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
              "RptMod) VALUES (0, 0, 'PIPG', '0008', ?, 'D', 900, 0, 'DAILY DEPOSITS', 'CASH A/C', 'PENT')",
              {QDate(2024, 6, 9)});
    rebuildHeadDayTotals(db());

    auto f = open<frmPigmiTran>();
    typeHandIn(*f, "7", "500");
    EXPECT_EQ(shown(*f, "txtAcNo"), "0007");
    EXPECT_EQ(shown(*f, "txtNarration"), "Kanu Agent");
    EXPECT_EQ(shown(*f, "txtRec_No"), "") << "no receipt number unless AutoRecNo is Y";
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_EQ(handIns(), 2);

    QSqlQuery q = db().query("SELECT Sid, AcNo, TranType, Cr_Amt, Dr_Amt, Dr_Ac, Cr_Ac, Narration, Payment, Rec_No "
                             "FROM TranMast WHERE Ano = '0007'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 0);
    EXPECT_TRUE(q.value(1).toString().isEmpty()) << "a hand-in has no account";
    EXPECT_EQ(q.value(2).toString(), "D");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 500);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 0);
    EXPECT_EQ(q.value(5).toString(), "CASH A/C");
    EXPECT_EQ(q.value(6).toString(), "DAILY DEPOSITS");
    EXPECT_EQ(q.value(7).toString(), "Kanu Agent");
    EXPECT_EQ(q.value(8).toString(), "");
    EXPECT_EQ(q.value(9).toDouble(), 0);
    EXPECT_FALSE(q.next());

    // The receipt is the row just stored: this agent's 500, on both copies.
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& page = dialogs().previews.last();
    const QString words = AmountInWords(500, QString(), "English");
    EXPECT_EQ(page.texts("Text14"), QStringList{words});
    EXPECT_EQ(page.texts("Text51"), QStringList{words});
    EXPECT_EQ(page.texts("Text1"), QStringList{"Daily Collection"});
    EXPECT_EQ(page.texts("Text29"), QStringList{"500"});
    EXPECT_EQ(page.texts("txtName"), QStringList{"Kanu Agent"});
    // An empty DirectPrint becomes "N": later receipts preview as well.
    EXPECT_EQ(session().CustReptIni.GetValue("Receipt", "DirectPrint"), "N");
    ledgerInStep();

    // Without online receipt printing nothing is asked.
    session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "N");
    dialogs().clear();
    typeHandIn(*f, "8", "300");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_EQ(handIns(), 3);
}

TEST_P(DepositEntryTest, NothingIsWrittenOnAClosedDayOrForAnUnknownAgent)
{
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "N");
    auto f = open<frmPigmiTran>();
    click(*f, "cmdAdd");
    // An unknown agent keeps the focus, and says why.
    type(*f, "txtAcNo", "9");
    focus(*f, "txtRec_No");
    QApplication::processEvents();
    EXPECT_EQ(shown(*f, "txtAcNo"), "0009");
    EXPECT_TRUE(edit(*f, "txtAcNo")->hasFocus());
    EXPECT_EQ(dialogs().messages.size(), 1);
    dialogs().clear();
    click(*f, "cmdCancel");

    typeHandIn(*f, "7", "500");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(handIns(), 0);
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);

    db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {QDate(2024, 6, 10)});
    f->doCommand("Update");
    EXPECT_EQ(handIns(), 1);
}

TEST_P(DepositEntryTest, TheGridReplacesTheAgentsRowOfTheDay)
{
    // A hand-in keyed one by one stays beside the grid's row.
    db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
              "RptMod) VALUES (0, 0, 'PIPG', '0008', ?, 'D', 900, 0, 'DAILY DEPOSITS', 'CASH A/C', 'PENT')",
              {QDate(2024, 6, 10)});
    rebuildHeadDayTotals(db());
    auto g = open<frmPigmiTranAdvance>();
    QTableWidget* grid = g->grid();
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->item(0, 0)->text(), "0007");
    EXPECT_EQ(grid->item(1, 1)->text(), "Mehul Agent");
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(3, 2)->flags() & Qt::ItemIsEditable);

    type(*g, "dtpTranDate", "10/06/2024");
    click(*g, "cmdLoad");
    EXPECT_EQ(grid->item(0, 2)->text(), "");
    EXPECT_EQ(grid->item(1, 2)->text(), "900");
    EXPECT_EQ(grid->item(3, 2)->text(), "900");

    grid->item(0, 2)->setText("500");
    grid->item(0, 2)->setText("750");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = 'AD'"), 1);
    QSqlQuery q = db().query("SELECT Ano, Cr_Amt, Dr_Amt, Dr_Ac, Cr_Ac, RptMod, M_Type, AcNo, TranDate FROM TranMast "
                             "WHERE TranType = 'AD'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "0007");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 750);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0);
    EXPECT_EQ(q.value(3).toString(), "CASH A/C");
    EXPECT_EQ(q.value(4).toString(), "DAILY DEPOSITS");
    EXPECT_EQ(q.value(5).toString(), "PENT");
    EXPECT_EQ(q.value(6).toString(), "PIPG");
    EXPECT_TRUE(q.value(7).toString().isEmpty());
    EXPECT_EQ(toDate(q.value(8)), QDate(2024, 6, 10));
    EXPECT_EQ(grid->item(3, 2)->text(), "1650");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Ano = '0008'"), 1);
    ledgerInStep();

    // A text that is no amount is refused and the cell shows what is stored.
    grid->item(0, 2)->setText("7,50");
    EXPECT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(grid->item(0, 2)->text(), "750");
    EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE TranType = 'AD'").toDouble(), 750);

    // A closed day takes nothing.
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    dialogs().clear();
    grid->item(0, 2)->setText("800");
    EXPECT_FALSE(dialogs().messages.isEmpty());
    EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE TranType = 'AD'").toDouble(), 750);
    EXPECT_EQ(grid->item(0, 2)->text(), "750");
}

TEST_P(DepositEntryTest, AMonthlyDepositCarriesTheAgentAndAWithdrawalAboveTheBalanceIsRefused)
{
    addMonthly("000001", "0007", QDate(2024, 4, 1), "Rekha Shah", 500);
    addMonthly("000002", "0008", QDate(2024, 4, 1), "Closed Holder", 500, QDate(2024, 5, 1));
    auto f = open<frmPimaTran>();
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "2");
    focus(*f, "txtRec_No");
    EXPECT_EQ(messagesNumbered(1), 1);
    type(*f, "txtAcNo", "1");
    focus(*f, "txtRec_No");
    EXPECT_EQ(shown(*f, "txtAcNo"), "000001");
    EXPECT_EQ(shown(*f, "lblMName"), "Rekha Shah");
    EXPECT_EQ(shown(*f, "txtAno"), "0007");
    EXPECT_EQ(shown(*f, "txtAName"), "Kanu Agent");
    EXPECT_EQ(shown(*f, "txtCr_Amt"), "500");
    EXPECT_EQ(shown(*f, "txtRec_No"), "1");
    type(*f, "dtpTranDate", "10/06/2024");
    chooseType(*f, "D");
    type(*f, "txtCr_Amt", "500");
    focus(*f, "txtNarration");

    // Printed before Update: the entry as it stands.
    click(*f, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews.last().texts("Text1"), QStringList{"Recuring Deposit"});
    EXPECT_EQ(dialogs().previews.last().texts("Text51"), QStringList{AmountInWords(500, QString(), "English")});

    dialogs().clear();
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    QSqlQuery q = db().query("SELECT AcNo, Ano, RptMod, Cr_Ac, Rec_No FROM TranMast WHERE M_Type = 'PIMA'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "000001");
    EXPECT_EQ(q.value(1).toString(), "0007");
    EXPECT_EQ(q.value(2).toString(), "PIMA");
    EXPECT_EQ(q.value(3).toString(), "MONTHLY DEPOSITS");
    EXPECT_EQ(q.value(4).toDouble(), 1);

    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "1");
    focus(*f, "txtRec_No");
    type(*f, "dtpTranDate", "10/06/2024");
    chooseType(*f, "W");
    type(*f, "txtDr_Amt", "600");
    f->doCommand("Update");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMA'"), 1);
    type(*f, "txtDr_Amt", "500");
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMA'"), 2);
    ledgerInStep();
}

TEST_P(DepositEntryTest, AClosingsRowIsShownButNeitherChangedNorRemoved)
{
    addMonthly("000001", "0007", QDate(2024, 4, 1), "Rekha Shah", 500, QDate(2024, 6, 10));
    addRow("PIMA", "000001", QDate(2024, 6, 10), 0, 500, "PCLO", 5, "P");
    rebuildHeadDayTotals(db());
    auto f = open<frmPimaTran>();
    ASSERT_EQ(f->rows().count(), 1);
    EXPECT_EQ(shown(*f, "txtAcNo"), "000001");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
    f->unlockRecord();
    EXPECT_TRUE(f->fieldsLocked());
    f->doCommand("Update");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
}

TEST_P(DepositEntryTest, TheDayBooksOpenTheMonthlyAndTheHandInRows)
{
    VoucherScreens screens;
    registerVoucherScreens(screens);
    ASSERT_TRUE(screens.contains("PIMA"));
    ASSERT_TRUE(screens.contains("PENT"));
    addMonthly("000001", "0007", QDate(2024, 4, 1));
    addRow("PIMA", "000001", QDate(2024, 6, 10), 500, 0, "PIMA", 1);
    db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
              "RptMod) VALUES (0, 0, 'PIPG', '0008', ?, 'D', 900, 0, 'DAILY DEPOSITS', 'CASH A/C', 'PENT')",
              {QDate(2024, 6, 10)});
    rebuildHeadDayTotals(db());
    for (const char* code : {"PIMA", "PENT"}) {
        const qint64 rno = value("SELECT Rno FROM TranMast WHERE RptMod = ?", {QString(code)}).toLongLong();
        std::unique_ptr<QWidget> w(screens.find(code)->open(session(), nullptr, double(rno)));
        auto* form = qobject_cast<QtTranForm*>(w.get());
        ASSERT_NE(form, nullptr) << code;
        EXPECT_EQ(form->rows().count(), 1) << code;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
    }
}

TEST_P(DepositEntryTest, TheMenusOpenOneInstanceOfEachScreen)
{
    mdiBank bank(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(bank, registry);
    // The screens open one another under the user's rights.
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    const struct {
        const char* menu;
        int item;
        const char* screen;
    } items[] = {{"optMasters", 1, "frmAccountMaster"},      {"optMasters", 2, "frmMAccountMaster"},
                 {"optMasters", 14, "frmAgentMaser"},        {"optTransactions", 2, "frmPimaTran"},
                 {"optDailyDepositTR", 2, "frmPigmiTran"},   {"optDailyDepositTR", 1, "frmPipgTran"},
                 {"optDailyDepositTR", 3, "frmDailyDepoWithdrawalEntry"}};
    for (const auto& it : items) {
        SCOPED_TRACE(it.screen);
        const DispatchRow* row = findDispatchRow(it.menu, it.item);
        ASSERT_NE(row, nullptr);
        QWidget* first = dispatcher->run(*row);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QLatin1String(it.screen));
        EXPECT_EQ(dispatcher->run(*row), first) << "one instance, brought forward";
    }
    // Advance of the hand-in screen shows the one collection grid.
    QWidget* handIn = bank.findChild(QStringLiteral("frmPigmiTran"));
    ASSERT_NE(handIn, nullptr);
    click(*handIn, "cmdAdvance");
    click(*handIn, "cmdAdvance");
    EXPECT_EQ(bank.mdiArea()->findChildren<frmPigmiTranAdvance*>().size(), 1);
    EXPECT_EQ(bank.mdiArea()->subWindowList().size(), 8);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(DepositEntryTest);
