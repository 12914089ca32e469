// The tools around the loan accounts: the guarantor exposure inquiry, the
// pledged accounts of a loan, the guarantor change, the members' loan limits,
// and where the menus and the loan master open them.

#include "LoansFixture.h"

#include "forms/QtScreenHost.h"
#include "loans/frmJaminChange.h"
#include "loans/frmJaminInDetail.h"
#include "loans/frmLoanMast.h"
#include "loans/frmPledgeAcs.h"
#include "loans/frmTotalLimit.h"
#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/mdiBank.h"
#include "support/SocietyRows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanToolsTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        addProduct(1, "Personal");
        addMember("000001", "Asha Patel");
        addMember("000002", "Bharat Shah");
        addMember("000003", "Chetan Desai");
        addMember("000004", "Left Member", QDate(2024, 1, 31));
    }
    static QString cell(QTableWidget* grid, int row, int col)
    {
        const QTableWidgetItem* item = grid->item(row, col);
        return item ? item->text() : QString();
    }
    static void edit(QTableWidget* grid, int row, int col, const QString& text)
    {
        QTableWidgetItem* item = grid->item(row, col);
        if (!item) {
            item = new QTableWidgetItem;
            grid->setItem(row, col, item);
        }
        item->setText(text);
    }
};

TEST_P(LoanToolsTest, TheInquiryListsTheOpenLoansAMemberGuaranteesAndHisOwnWithBalanceAndOverdue)
{
    // 000002 guarantees L00001 and a closed loan, and owes L00004.
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 9000,
                   .instAmt = 1000, .loanType = "Personal", .jamin1 = "000002"});
    addLoan(db(), {.lno = "L00002", .mno = "000003", .secDate = QDate(2023, 4, 1), .closed = QDate(2024, 3, 1),
                   .loanType = "Personal", .jamin2 = "000002"});
    addLoan(db(), {.lno = "L00004", .mno = "000002", .secDate = QDate(2024, 1, 1), .loanAmt = 12000, .instAmt = 1000,
                   .instFrom = QDate(2024, 2, 1), .limitMonth = 12, .loanType = "Personal", .jamin1 = "000003"});
    postRow(db(), "LOAN", "L00001", QDate(2024, 4, 1), 0, 9000, "NL", "LOAN");
    postRow(db(), "LOAN", "L00004", QDate(2024, 1, 1), 0, 12000, "NL", "LOAN");
    postRow(db(), "LOAN", "L00004", QDate(2024, 7, 1), 1000, 0, "CR", "LOAN");  // after the working date

    auto f = open<frmJaminInDetail>();
    type(*f, "txtMno", "2");
    click(*f, "cmdShow");
    EXPECT_EQ(text(*f, "txtMno"), "000002");
    EXPECT_EQ(text(*f, "txtName"), "Bharat Shah");
    EXPECT_EQ(text(*f, "txtOid1"), "A1");
    EXPECT_EQ(f->windowTitle(), "Jamin In Detail for Member 000002");
    auto* guaranteed = f->findChild<QTableWidget*>("MSFlexGrid1");
    auto* own = f->findChild<QTableWidget*>("MSFlexGrid2");
    EXPECT_EQ(cell(guaranteed, 0, 0), "L00001");
    EXPECT_EQ(cell(guaranteed, 0, 1), "000001");
    EXPECT_EQ(cell(guaranteed, 0, 2), "Asha Patel");
    EXPECT_EQ(cell(guaranteed, 0, 5), "-9000");
    EXPECT_EQ(cell(guaranteed, 1, 0), "") << "the closed loan is not listed";
    EXPECT_EQ(guaranteed->rowCount(), 6);
    EXPECT_EQ(cell(own, 0, 0), "L00004");
    EXPECT_EQ(cell(own, 0, 3), "-12000") << "as at the working date";
    EXPECT_EQ(cell(own, 0, 4), "5") << "February to June";
    EXPECT_EQ(cell(own, 0, 5), "Chetan Desai");
    EXPECT_EQ(cell(own, 0, 6), "");
    EXPECT_EQ(cell(own, 0, 7), "01/01/2024");

    // A closed member and an unknown one are refused.
    dialogs().clear();
    type(*f, "txtMno", "4");
    click(*f, "cmdShow");
    EXPECT_EQ(lastMessageText(), "Member Closed");
    type(*f, "txtMno", "99");
    click(*f, "cmdShow");
    EXPECT_EQ(messagesNumbered(16), 1);
    EXPECT_EQ(f->windowTitle(), "Jamin In Detail for Member 000002");

    // Ctrl+Alt with a letter types the Gujarati font's character, in Gujarati only.
    auto* mno = f->findChild<QLineEdit*>("txtMno");
    mno->setText("A");
    QTest::keyClick(mno, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(mno->text(), "A");
    ts->setLanguage("Gujarati");
    QTest::keyClick(mno, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(mno->text(), QString("A") + QChar(194));
}

TEST_P(LoanToolsTest, PledgesAreSavedByTheirRowsAndReloadedInOrder)
{
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    addLoan(db(), {.lno = "L00002", .mno = "000002", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000012', '000001', 'Asha Patel', ?)",
              {QDate(2024, 4, 1)});
    postRow(db(), "SAVE", "000012", QDate(2024, 5, 1), 2500, 0, "D", "SAVE");
    db().exec("INSERT INTO PledgeAcs (SrNos, Lno, M_Type, AcNo) VALUES (1, 'L00002', 'SAVE', '000099')");

    frmPledgeAcs f(session());
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.handOver("L00001", "000001", "Asha Patel");
    QTableWidget* grid = f.grid();
    EXPECT_EQ(grid->rowCount(), frmPledgeAcs::kEntryRows);
    EXPECT_EQ(cell(grid, 0, 1), "");
    edit(grid, 1, 0, "Saving");
    edit(grid, 1, 1, "12");
    EXPECT_EQ(cell(grid, 1, 1), "000012");
    EXPECT_EQ(cell(grid, 1, 2), "2500");
    EXPECT_EQ(cell(grid, 1, 3), "Asha Patel");
    edit(grid, 4, 0, "Share");
    edit(grid, 4, 1, "2");
    edit(grid, 6, 1, "000003");  // a number without a kind is not stored
    f.cmdSave_Click();
    EXPECT_EQ(lastMessageText(), "Data Saved");
    QSqlQuery q = db().query("SELECT SrNos, M_Type, AcNo FROM PledgeAcs WHERE Lno = 'L00001' ORDER BY SrNos");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toString(), "SAVE");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_EQ(q.value(1).toString(), "MEMB");
    EXPECT_EQ(q.value(2).toString(), "000002");
    EXPECT_FALSE(q.next());

    // Loaded again the rows close up; saved again they are numbered 1 and 2.
    f.handOver("L00001", "000001", "Asha Patel");
    EXPECT_EQ(cell(grid, 0, 0), "Saving");
    EXPECT_EQ(cell(grid, 0, 1), "000012");
    EXPECT_EQ(cell(grid, 1, 0), "Share");
    EXPECT_EQ(cell(grid, 2, 1), "");
    f.cmdSave_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PledgeAcs WHERE Lno = 'L00001' AND SrNos IN (1, 2)"), 2);

    // A second hand-over shows the other loan's list, not the one on screen.
    f.handOver("L00002", "000002", "Bharat Shah");
    EXPECT_EQ(cell(grid, 0, 1), "000099");
    EXPECT_EQ(cell(grid, 1, 1), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PledgeAcs WHERE Lno = 'L00002'"), 1);
}

TEST_P(LoanToolsTest, AGuarantorTypedIntoTheListIsPaddedAndCheckedBeforeItIsWritten)
{
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanType = "Personal",
                   .jamin1 = "000002"});
    addLoan(db(), {.lno = "L00002", .mno = "000002", .secDate = QDate(2024, 4, 5), .loanType = "Personal"});
    addLoan(db(), {.lno = "L00003", .mno = "000003", .secDate = QDate(2024, 5, 1), .loanType = "Personal"});
    postRow(db(), "LOAN", "L00001", QDate(2024, 4, 1), 0, 5000, "NL", "LOAN");
    postRow(db(), "LOAN", "L00002", QDate(2024, 4, 5), 0, 5000, "NL", "LOAN");
    postRow(db(), "LOAN", "L00002", QDate(2024, 4, 20), 5000, 0, "CR", "LOAN");  // repaid
    postRow(db(), "LOAN", "L00003", QDate(2024, 5, 1), 0, 100, "NL", "LOAN");    // after the range
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000012', 'Dinesh Rao')");

    frmJaminChange f(session());
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.form().setText("dtpTranDate", "01/04/2024");
    f.form().setText("dtpTranDate1", "30/04/2024");
    f.cmdLoad_Click();
    QTableWidget* grid = f.grid();
    ASSERT_EQ(grid->rowCount(), 2) << "one loan with a balance, and an empty row";
    EXPECT_EQ(cell(grid, 0, 0), "L00001");
    EXPECT_EQ(cell(grid, 0, 2), "Asha Patel");
    EXPECT_EQ(cell(grid, 0, 4), "01/04/2024");

    edit(grid, 0, 6, "12");
    EXPECT_EQ(value("SELECT Jamin2 FROM LoanMast WHERE Lno = 'L00001'").toString(), "000012");
    EXPECT_EQ(cell(grid, 0, 6), "000012");
    edit(grid, 0, 5, "1");
    EXPECT_EQ(messagesNumbered(21), 1);
    EXPECT_EQ(value("SELECT Jamin1 FROM LoanMast WHERE Lno = 'L00001'").toString(), "000002");
    EXPECT_EQ(cell(grid, 0, 5), "000002");
    edit(grid, 0, 5, "000012");
    EXPECT_EQ(messagesNumbered(20), 1);
    edit(grid, 0, 5, "77");
    EXPECT_EQ(messagesNumbered(16), 1);
    EXPECT_EQ(value("SELECT Jamin1 FROM LoanMast WHERE Lno = 'L00001'").toString(), "000002");
    edit(grid, 1, 5, "3");  // the empty row changes no loan
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Jamin1 = '000003' OR Jamin2 = '000003'"), 0);
}

TEST_P(LoanToolsTest, TheLimitListHoldsEveryMemberAndRefusesALimitThatIsNoAmount)
{
    for (int i = 5; i <= 60; ++i)
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES (?, ?)",
                  {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Member %1").arg(i)});
    frmTotalLimit f(session());
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    QTableWidget* grid = f.grid();
    ASSERT_EQ(grid->rowCount(), 61);
    EXPECT_EQ(cell(grid, 0, 0), "000001");
    EXPECT_EQ(cell(grid, 59, 0), "000060");
    EXPECT_EQ(cell(grid, 0, 2), "");

    edit(grid, 0, 2, "150000");
    EXPECT_DOUBLE_EQ(value("SELECT TotLoanLimit FROM MMMember WHERE Mno = '000001'").toDouble(), 150000);
    edit(grid, 0, 2, "1,50,000");
    EXPECT_TRUE(lastMessageText().contains("not an amount")) << lastMessageText().toStdString();
    EXPECT_DOUBLE_EQ(value("SELECT TotLoanLimit FROM MMMember WHERE Mno = '000001'").toDouble(), 150000);
    EXPECT_EQ(cell(grid, 0, 2), "150000");
    // A limit takes no sign.
    edit(grid, 0, 2, "-5");
    EXPECT_TRUE(lastMessageText().contains("\"-5\" is below 0")) << lastMessageText().toStdString();
    EXPECT_DOUBLE_EQ(value("SELECT TotLoanLimit FROM MMMember WHERE Mno = '000001'").toDouble(), 150000);
    edit(grid, 60, 2, "5");  // the empty row
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE TotLoanLimit = 5"), 0);
}

TEST_P(LoanToolsTest, TheMenusOpenTheLoanScreensAndTheCountersOpenTheInquiry)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    // The screens open one another under the user's rights.
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    const struct {
        const char* array;
        int item;
        const char* screen;
    } items[] = {{"optCommonMasters", 1, "frmLo_Multi"}, {"optLoans", 1, "frmLoanMast"},
                 {"optViewReports", 15, "frmJaminInDetail"}};
    for (const auto& it : items) {
        SCOPED_TRACE(it.screen);
        const DispatchRow* row = findDispatchRow(it.array, it.item);
        ASSERT_NE(row, nullptr);
        QWidget* screen = dispatcher->run(*row);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QLatin1String(it.screen));
    }
    for (const char* name : {"frmPledgeAcs", "frmJaminChange", "frmTotalLimit"})
        EXPECT_TRUE(registry.contains(name)) << name;
    EXPECT_TRUE(dialogs().errors.isEmpty());

    // Two double clicks on a guarantor's counter open two inquiries for him.
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanType = "Personal",
                   .jamin1 = "000002"});
    auto* loans = qobject_cast<frmLoanMast*>(registry.create("frmLoanMast", session()));
    ASSERT_NE(loans, nullptr);
    hostScreen(main.mdiArea(), loans);
    const qsizetype before = main.mdiArea()->subWindowList().size();
    loans->counterDoubleClicked(1);
    loans->counterDoubleClicked(1);
    const auto windows = main.mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), before + 2);
    auto* inquiry = qobject_cast<frmJaminInDetail*>(windows.last()->widget());
    ASSERT_NE(inquiry, nullptr);
    EXPECT_EQ(inquiry->form().text("txtMno"), "000002");

    // The inquiry's guaranteed loan opens its borrower's inquiry.
    auto* grid = inquiry->findChild<QTableWidget*>("MSFlexGrid1");
    ASSERT_EQ(cell(grid, 0, 1), "000001");
    emit grid->cellDoubleClicked(0, 0);
    emit grid->cellDoubleClicked(3, 0);  // an empty row opens nothing
    auto* borrower = qobject_cast<frmJaminInDetail*>(main.mdiArea()->subWindowList().last()->widget());
    ASSERT_NE(borrower, nullptr);
    EXPECT_EQ(borrower->form().text("txtMno"), "000001");
    EXPECT_EQ(cell(borrower->findChild<QTableWidget*>("MSFlexGrid2"), 0, 0), "L00001");
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), before + 3);

    // Two clicks on the first guarantor's details open two member screens on him.
    loans->cmdMemDet_Click(1);
    loans->cmdMemDet_Click(1);
    int members = 0;
    for (QMdiSubWindow* w : main.mdiArea()->subWindowList())
        if (w->widget()->objectName() == "frmMemberMaster2") {
            ++members;
            EXPECT_EQ(w->widget()->property("MemNo").toString(), "000002");
        }
    EXPECT_EQ(members, 2);

    // Find shows the loan chosen by its borrower's name.
    addLoan(db(), {.lno = "L00002", .mno = "000003", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    auto* all = qobject_cast<frmLoanMast*>(registry.create("frmLoanMast", session()));
    hostScreen(main.mdiArea(), all);
    dialogs().lookups.enqueue(LookupScript{.typed = "Chetan"});
    all->cmdFind_Click();
    EXPECT_EQ(all->form().text("txtLno"), "L00002");
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(LoanToolsTest);

} // namespace
