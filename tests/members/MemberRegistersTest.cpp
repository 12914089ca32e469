// The member registers: balances by kind as on a date grouped by office, the
// count of members over a period with its lists, the open members of an
// office, the office identifiers and instalments, the nominee counts.

#include "members/MembersFixture.h"
#include "members/MemberRegisters.h"
#include "members/frmMemberBalance.h"
#include "members/frmMemberList.h"
#include "members/frmMemberTarij.h"
#include "members/frmNomineePurtata.h"
#include "members/frmSetIDInstAmt.h"
#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/mdiBank.h"
#include "support/SocietyRows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

#include <map>

namespace kovira::test {
namespace {

QString cellText(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* item = g->item(r, c);
    return item ? item->text() : QString();
}

class MemberRegistersTest : public MembersTest {
protected:
    void office(const QString& id, const QString& name)
    {
        db().exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES (?, ?)", {id, name});
    }
    void member(const QString& mno, const QString& name, const QString& oid1, const QDate& opened,
                const QDate& closed = QDate())
    {
        db().exec("INSERT INTO MMMember (Mno, Name, OID1, Op_Dt, cl_Dt) VALUES (?, ?, ?, ?, ?)",
                  {mno, name, oid1.isEmpty() ? QVariant() : QVariant(oid1), dateParam(opened), dateParam(closed)});
    }
    void csAccount(const QString& csNo, const QString& mno)
    {
        db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt) VALUES (?, ?, ?)", {csNo, mno, QDate(2020, 4, 1)});
    }
    void setDate(QWidget& w, const char* field, const QDate& d) { type(w, field, d.toString("dd/MM/yyyy")); }
};

// ------------------------------------------------------------ balance register

TEST_P(MemberRegistersTest, BalanceRegisterTotalsEachOfficeAndLeavesOutLoansClosedOrNotYetSanctioned)
{
    const QDate d(2025, 3, 31);
    office("1", "Head Office");
    office("2", "Branch");
    office("10", "Market Yard");
    member("000001", "Asha", "2", QDate(2020, 4, 1));
    member("000002", "Bhavin", "1", QDate(2020, 4, 1));
    member("000003", "Chetan", "10", QDate(2020, 4, 1));
    member("000004", "Dina", "", QDate(2020, 4, 1));
    member("000005", "Esha", "1", QDate(2026, 1, 1));  // admitted after the date: still listed
    member("000006", "Farhan", "Z", QDate(2020, 4, 1)); // an office that is no number
    postRow(db(), "MEMB", "000001", QDate(2024, 5, 1), 500, 0);
    csAccount("000101", "000001");
    postRow(db(), "CSAV", "000101", QDate(2024, 5, 1), 200, 0);
    postRow(db(), "NIDH", "000001", QDate(2024, 5, 1), 100, 0);
    postRow(db(), "MEMB", "000002", QDate(2024, 5, 1), 300, 0);
    postRow(db(), "MEMB", "000003", QDate(2024, 5, 1), 1000, 0);
    postRow(db(), "MEMB", "000003", d.addDays(1), 50, 0);  // after the date
    postRow(db(), "MEMB", "000005", d, 250, 0);            // on the date
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanType = "GENERAL LOAN"});
    postRow(db(), "LOAN", "L00001", QDate(2024, 4, 1), 0, 10000);
    postRow(db(), "LOAN", "L00001", QDate(2024, 9, 1), 2000, 0);
    // Closed on the date: left out though it does not balance.
    addLoan(db(), {.lno = "L00002", .mno = "000002", .secDate = QDate(2024, 4, 1), .closed = d,
                   .loanType = "CONSUMER LOAN"});
    postRow(db(), "LOAN", "L00002", QDate(2024, 4, 1), 0, 5000);
    // Sanctioned after the date: left out though it has rows before it.
    addLoan(db(), {.lno = "L00003", .mno = "000002", .secDate = d.addDays(1), .loanType = "PERSONAL LOAN"});
    postRow(db(), "LOAN", "L00003", QDate(2025, 1, 1), 0, 700);
    // Closed after the date: counts.
    addLoan(db(), {.lno = "L00004", .mno = "000002", .secDate = QDate(2024, 4, 1), .closed = d.addDays(1),
                   .loanType = "FOOD LOAN"});
    postRow(db(), "LOAN", "L00004", QDate(2024, 4, 1), 0, 400);
    // A product without a column is shown nowhere.
    addLoan(db(), {.lno = "L00005", .mno = "000004", .secDate = QDate(2024, 4, 1), .loanType = "GOLD LOAN"});
    postRow(db(), "LOAN", "L00005", QDate(2024, 4, 1), 0, 900);

    auto f = open<frmMemberBalance>();
    setDate(*f, "dtpTranDate", d);
    f->cmdShow_Click();
    f->cmdShow_Click();  // a second Show gives the same grid
    QTableWidget* g = f->grid();
    struct Row {
        const char* first;  // column 0
        const char* office;
        const char* mno;
        QList<double> amounts;  // columns 5 to 12
    };
    const QList<Row> expected = {
        {"", "", "000004", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"-", "tOtL ", "1", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"", "Head Office ( 1 )", "000002", {300, 0, 0, 0, 0, 0, 0, 400}},
        {"", "Head Office ( 1 )", "000005", {250, 0, 0, 0, 0, 0, 0, 0}},
        {"-", "tOtL Head Office ( 1 )", "2", {550, 0, 0, 0, 0, 0, 0, 400}},
        {"", "Branch ( 2 )", "000001", {500, 200, 100, 8000, 0, 0, 0, 0}},
        {"-", "tOtL Branch ( 2 )", "1", {500, 200, 100, 8000, 0, 0, 0, 0}},
        {"", "Market Yard ( 10 )", "000003", {1000, 0, 0, 0, 0, 0, 0, 0}},
        {"-", "tOtL Market Yard ( 10 )", "1", {1000, 0, 0, 0, 0, 0, 0, 0}},
        {"", "", "000006", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"-", "tOtL ", "1", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"KUL", "", "6", {2050, 200, 100, 8000, 0, 0, 0, 400}},
    };
    ASSERT_EQ(g->rowCount(), 2 + expected.size());
    EXPECT_EQ(cellText(g, 0, 8), "Loan Balance");
    EXPECT_EQ(cellText(g, 1, 12), "(12)");
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const int r = 2 + i;
        EXPECT_EQ(cellText(g, r, 0), expected[i].first);
        EXPECT_EQ(cellText(g, r, 1), expected[i].office);
        EXPECT_EQ(cellText(g, r, 2), expected[i].mno);
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(cellText(g, r, 5 + c), QString::number(expected[i].amounts[c])) << "column " << 5 + c;
    }

    // A total row folds its office away; the print leaves folded rows out
    // and carries the two heading rows.
    f->toggleGroup(6);
    EXPECT_TRUE(g->isRowHidden(4));
    EXPECT_TRUE(g->isRowHidden(5));
    f->cmdPrint_Click();
    ASSERT_EQ(dialogs().printed.size(), 1);
    const ReportDocument& doc = dialogs().printed.last();
    EXPECT_EQ(doc.all("Cell2").size(), int(expected.size()) - 2);
    EXPECT_EQ(doc.pages[0].find("Band0_5")->text, "Share");
    EXPECT_EQ(doc.pages[0].find("Heading5")->text, "(5)");
}

// A compulsory saving account is numbered from its own series: the register
// finds a member's accounts through their member, never by the account
// number, which may be another member's.
TEST_P(MemberRegistersTest, BalanceRegisterReadsCompulsorySavingThroughTheAccountsMember)
{
    const QDate d(2025, 3, 31);
    office("1", "Head Office");
    for (const char* mno : {"000001", "000002", "000003"})
        member(mno, QStringLiteral("Member %1").arg(mno), "1", QDate(2020, 4, 1));
    csAccount("000002", "000001");  // the number of member 000002
    csAccount("000007", "000001");  // a second account of the same member
    csAccount("000001", "000003");  // the number of member 000001
    postRow(db(), "CSAV", "000002", QDate(2024, 5, 1), 500, 0);
    postRow(db(), "CSAV", "000007", QDate(2024, 6, 1), 80, 0);
    postRow(db(), "CSAV", "000007", QDate(2024, 7, 1), 0, 30);
    postRow(db(), "CSAV", "000001", QDate(2024, 5, 1), 200, 0);
    postRow(db(), "CSAV", "000001", d.addDays(1), 999, 0);  // after the date
    postRow(db(), "CSAV", "000009", QDate(2024, 5, 1), 40, 0);  // no account holds it

    const QList<MemberBalanceLine> lines = MemberBalances(db(), d);
    ASSERT_EQ(lines.size(), 3);
    const std::map<QString, double> expected{{"000001", 550}, {"000002", 0}, {"000003", 200}};
    for (const MemberBalanceLine& l : lines)
        EXPECT_DOUBLE_EQ(l.csav, expected.at(l.mno)) << l.mno.toStdString();

    const QList<RegisterRow> rows = BalanceRegisterRows(lines);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[3].kind, RegisterRowKind::OfficeTotal);
    EXPECT_EQ(rows[3].cells[6], "750");
    EXPECT_EQ(rows[4].kind, RegisterRowKind::GrandTotal);
    EXPECT_EQ(rows[4].cells[6], "750");
}

TEST_P(MemberRegistersTest, BalanceRegisterSortsEachOfficeByShareAndKeepsItsTotal)
{
    office("1", "Head Office");
    member("000001", "Asha", "1", QDate(2020, 4, 1));
    member("000002", "Bhavin", "1", QDate(2020, 4, 1));
    postRow(db(), "MEMB", "000001", QDate(2024, 5, 1), 900, 0);
    postRow(db(), "MEMB", "000002", QDate(2024, 5, 1), 100, 0);
    auto f = open<frmMemberBalance>();
    f->cmdShow_Click();
    f->sortByColumn(3);  // elsewhere: no order changes
    EXPECT_EQ(cellText(f->grid(), 2, 2), "000001");
    f->sortByColumn(5);
    EXPECT_EQ(cellText(f->grid(), 2, 2), "000002");
    EXPECT_EQ(cellText(f->grid(), 3, 2), "000001");
    EXPECT_EQ(cellText(f->grid(), 4, 5), "1000");
}

// --------------------------------------------------------------- count summary

TEST_P(MemberRegistersTest, CountSummaryFiguresEqualTheirListsAndOpeningPlusNewLessClosedIsClosing)
{
    const QDate from(2024, 4, 1), to(2025, 3, 31);
    const struct {
        const char* mno;
        QDate opened;
        QDate closed;
    } members[] = {
        {"000001", QDate(2023, 1, 1), QDate()},          // before, open
        {"000002", from, QDate()},                       // joined on From
        {"000003", QDate(2024, 6, 1), QDate()},          // within
        {"000004", to, QDate()},                         // on To
        {"000005", QDate(2023, 1, 1), from},             // closed on From
        {"000006", QDate(2023, 1, 1), QDate(2024, 9, 1)},// closed within
        {"000007", QDate(2023, 1, 1), to},               // closed on To
        {"000008", QDate(2023, 1, 1), QDate(2025, 6, 1)},// closed after To
        {"000009", QDate(2025, 5, 1), QDate()},          // joined after To
        {"000010", QDate(2024, 5, 1), QDate(2024, 8, 1)},// joined and closed within
        {"000011", QDate(2022, 1, 1), QDate(2023, 1, 1)},// closed before From
    };
    for (const auto& m : members)
        member(m.mno, QStringLiteral("Member %1").arg(m.mno), "", m.opened, m.closed);

    auto f = open<frmMemberTarij>();
    setDate(*f, "dtpFrom", from);
    setDate(*f, "dtpTo", to);
    f->cmdOK_Click();
    const struct {
        MemberCount figure;
        const char* box;
        QStringList list;
    } figures[] = {
        {MemberCount::Opening, "txtOpBal", {"000001", "000005", "000006", "000007", "000008"}},
        {MemberCount::New, "txtNewBal", {"000002", "000003", "000004", "000010"}},
        {MemberCount::Closed, "txtResBal", {"000005", "000006", "000007", "000010"}},
        {MemberCount::Closing, "txtClBal", {"000001", "000002", "000003", "000004", "000008"}},
    };
    for (const auto& fig : figures) {
        SCOPED_TRACE(fig.box);
        EXPECT_EQ(text(*f, fig.box), QString::number(fig.list.size()));
        f->showList(fig.figure);
        QTableWidget* g = f->grid();
        ASSERT_EQ(g->rowCount(), 3 + fig.list.size() + 2);
        QStringList listed;
        for (int r = 3; r < 3 + fig.list.size(); ++r) {
            listed << cellText(g, r, 1);
            EXPECT_EQ(cellText(g, r, 0), QString::number(r - 2));
            EXPECT_EQ(cellText(g, r, 4).isEmpty(), fig.figure != MemberCount::Closed);
        }
        EXPECT_EQ(listed, fig.list);
    }
    EXPECT_EQ(cellText(f->grid(), 1, 0), "Total Member as on Date : 31/03/2025");
    f->cmdPrint_Click();
    ASSERT_EQ(dialogs().printed.size(), 1);
    EXPECT_EQ(dialogs().printed.last().pages[0].find("Title1")->text, "Total Member as on Date : 31/03/2025");
    EXPECT_EQ(dialogs().printed.last().all("Cell1").size(), 5 + 2);
}

// ----------------------------------------------------------------- office list

TEST_P(MemberRegistersTest, OfficeListShowsOpenMembersWithTheirShareUpToTheDayItself)
{
    const QDate d(2025, 3, 31);
    member("000003", "Chetan", "1", QDate(2020, 4, 1));
    member("000001", "Zarina", "1", QDate(2026, 1, 1));  // joined after the date: listed
    member("000002", "Bhavin", "2", QDate(2020, 4, 1));
    member("000004", "Anil", "1", QDate(2020, 4, 1), QDate(2025, 6, 1));  // closed: not listed
    postRow(db(), "MEMB", "000003", d, 400, 0);            // on the day itself
    postRow(db(), "MEMB", "000003", d.addDays(1), 50, 0);  // after it
    postRow(db(), "MEMB", "000002", QDate(2024, 1, 1), 100, 300);

    auto f = open<frmMemberList>();
    setDate(*f, "dtpDate", d);
    f->cmdShow_Click();
    QTableWidget* g = f->grid();
    EXPECT_EQ(cellText(g, 1, 0), "Member List");
    ASSERT_EQ(g->rowCount(), 3 + 3 + 2);
    EXPECT_EQ((QStringList{cellText(g, 3, 1), cellText(g, 4, 1), cellText(g, 5, 1)}),
              (QStringList{"Bhavin", "Chetan", "Zarina"}));
    EXPECT_EQ(cellText(g, 3, 2), "-200");
    EXPECT_EQ(cellText(g, 4, 2), "400");
    EXPECT_EQ(cellText(g, 5, 2), "0");

    type(*f, "txtIDNo", "1");
    f->cmdShow_Click();
    EXPECT_EQ(cellText(g, 1, 0), "Member List for ID 1");
    ASSERT_EQ(g->rowCount(), 3 + 2 + 2);
    EXPECT_EQ(cellText(g, 3, 0), "000001");
    EXPECT_EQ(cellText(g, 4, 0), "000003");

    // Delete hides a row from the screen and the printout.
    g->setFocus();
    g->setCurrentCell(3, 0);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_TRUE(g->isRowHidden(3));
    f->cmdPrint_Click();
    ASSERT_EQ(dialogs().printed.size(), 1);
    const QList<ReportItem> numbers = dialogs().printed.last().all("Cell0");
    ASSERT_EQ(numbers.size(), 3);
    EXPECT_EQ(numbers[0].text, "000003");
    f->cmdShow_Click();
    EXPECT_FALSE(g->isRowHidden(3));
}

// -------------------------------------------------- office identifiers, instalment

TEST_P(MemberRegistersTest, SettingAnOfficeOrAnInstalmentWritesThatMemberAlone)
{
    office("2", "Branch");
    office("1", "Head Office");
    member("000001", "Asha", "", QDate(2020, 4, 1));
    member("000002", "Bhavin", "2", QDate(2020, 4, 1));
    db().exec("UPDATE MMMember SET OID2 = '2' WHERE Mno = '000001'");

    frmSetIDInstAmt f(session());
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    QTableWidget* members = f.members();
    QTableWidget* offices = f.offices();
    ASSERT_EQ(offices->rowCount(), 2 + 2);
    EXPECT_EQ(cellText(offices, 0, 0), "1");
    ASSERT_EQ(members->rowCount(), 2 + 2);
    EXPECT_EQ(cellText(members, 0, 0), "000001");

    // ID 1 of the first member: its OID1 written, OID2 as the grid shows it.
    members->setCurrentCell(0, 2);
    f.officeChosen(0);
    EXPECT_EQ(value("SELECT OID1 FROM MMMember WHERE Mno = '000001'").toString(), "1");
    EXPECT_EQ(value("SELECT OID2 FROM MMMember WHERE Mno = '000001'").toString(), "2");
    EXPECT_EQ(value("SELECT OID1 FROM MMMember WHERE Mno = '000002'").toString(), "2");
    EXPECT_EQ(cellText(members, 0, 2), "1");
    // An empty office row, or the name column, changes nothing.
    f.officeChosen(3);
    members->setCurrentCell(0, 1);
    f.officeChosen(1);
    EXPECT_EQ(value("SELECT OID1 FROM MMMember WHERE Mno = '000001'").toString(), "1");

    const struct {
        const char* typed;
        QVariant stored;
        bool refused;
    } amounts[] = {{"1,500", 1500.0, false}, {"250.75", 250.75, false}, {"abc", 250.75, true}, {"", 0.0, false}};
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.typed);
        dialogs().clear();
        members->item(1, 4)->setText(QString::fromLatin1(a.typed));
        EXPECT_DOUBLE_EQ(value("SELECT Loan FROM MMMember WHERE Mno = '000002'").toDouble(), a.stored.toDouble());
        EXPECT_EQ(dialogs().messages.size(), a.refused ? 1 : 0);
    }
    EXPECT_TRUE(value("SELECT Loan FROM MMMember WHERE Mno = '000001'").isNull());
}

// --------------------------------------------------------------- nominee count

TEST_P(MemberRegistersTest, NomineeCountCountsFieldsHoldingMoreThanBlanks)
{
    const struct {
        const char* mno;
        QVariant n0, n1, n2;
        int count;
    } members[] = {
        {"000001", QVariant(), QVariant(), QVariant(), 0},
        {"000002", "", "   ", QVariant(), 0},
        {"000003", QVariant(), QVariant(), "Kiran", 1},
        {"000004", "Asha", " ", "Kiran", 2},
        {"000005", "Asha", "Bhavin", "Kiran", 3},
        {"000006", "  Asha", QVariant(), QVariant(), 1},
    };
    for (const auto& m : members)
        db().exec("INSERT INTO MMMember (Mno, Name, Nominee, Nominee1, Nominee2) VALUES (?, 'Member', ?, ?, ?)",
                  {m.mno, m.n0, m.n1, m.n2});
    auto f = open<frmNomineePurtata>();
    EXPECT_EQ(f->grid()->rowCount(), 49);
    f->cmdLoad_Click();
    f->cmdLoad_Click();
    ASSERT_EQ(f->grid()->rowCount(), 6 + 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cellText(f->grid(), i, 0), members[i].mno);
        EXPECT_EQ(cellText(f->grid(), i, 2), QString::number(members[i].count)) << members[i].mno;
    }
}

// ------------------------------------------------------------------- the menus

TEST_P(MemberRegistersTest, TheMenusAndTheOfficesScreenOpenTheRegisters)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    const struct {
        const char* array;
        int item;
        const char* screen;
    } items[] = {{"optMemberR", 9, "frmMemberBalance"},     {"optMemberR", 17, "frmMemberTarij"},
                 {"optMemberR", 18, "frmMemberList"},       {"optTools", 18, "frmSubsidiRegister"},
                 {"optTools", 19, "frmKCCPatrak"},          {"optMemberMaster", 4, "frmMilkatPatrak"},
                 {"optMemberMaster", 5, "frmEkrarRegister"}};
    for (const auto& it : items) {
        SCOPED_TRACE(it.screen);
        const DispatchRow* row = findDispatchRow(it.array, it.item);
        ASSERT_NE(row, nullptr);
        QWidget* screen = dispatcher->run(*row);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QLatin1String(it.screen));
    }
    // The main window's button.
    session().CurrentUser = "Clerk";
    const qsizetype before = main.mdiArea()->subWindowList().size();
    main.button("cmdTransactions")->click();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), before + 1);
    EXPECT_EQ(main.mdiArea()->subWindowList().last()->widget()->objectName(), "frmNomineePurtata");
    // Opened by name: by the offices screen, and the land statement.
    for (const char* name : {"frmSetIDInstAmt", "frmSakhPatrak"})
        EXPECT_TRUE(registry.contains(name)) << name;
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(MemberRegistersTest);

} // namespace
} // namespace kovira::test
