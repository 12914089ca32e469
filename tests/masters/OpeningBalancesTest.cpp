// The opening-balance screen: each kind read into the grid and written back,
// the nidhi and daily deposit opening rows, refusals.

#include "ledger/Balances.h"
#include "forms/QtFormBuilder.h"
#include "masters/frmOp_Balance.h"
#include "MastersFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class OpeningBalanceTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        db().exec("INSERT INTO MMMember (Mno, Name, Op_Baldue, Niddhi) VALUES ('000001', 'Asha', 100, NULL)");
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000002', 'Bhavin')");
        db().exec("INSERT INTO LoanMast (Lno, Mno, Op_Baldue, Op_InsPaid, Op_Int) VALUES ('L00001', '000001', 5000, 2, 40)");
        db().exec("INSERT INTO LoanMast (Lno, Mno, Op_Baldue) VALUES ('L00002', '000009', 0)");  // no such member
        db().exec("INSERT INTO FDMember (AcNo, Name) VALUES ('H00001', 'Chetan')");
        db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Op_Baldue) VALUES ('F00001', 'H00001', 10000)");
        db().exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Depo) VALUES ('D00001', '0007', 'Daxa', NULL)");
        db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('CASH A/C', 'CASH', 0, 250)");
        db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('SHARE CAPITAL A/C', 'LIABILITY', 700, 0)");
        db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('UNTYPED', NULL, 0, 0)");
    }

    std::unique_ptr<frmOp_Balance> openKind(const QString& kind)
    {
        auto f = open<frmOp_Balance>();
        auto* combo = f->form().get<QComboBox>("Combo1");
        combo->setCurrentText(kind);
        emit combo->activated(combo->currentIndex());
        return f;
    }
    static QTableWidgetItem* cell(frmOp_Balance& f, int row, int column) { return f.grid()->item(row, column); }
    static QString text(frmOp_Balance& f, int row, int column)
    {
        return cell(f, row, column) ? cell(f, row, column)->text() : QString();
    }
    static bool editable(frmOp_Balance& f, int row, int column)
    {
        return cell(f, row, column)->flags() & Qt::ItemIsEditable;
    }
    void save(frmOp_Balance& f)
    {
        dialogs().clear();
        click(f, "cmdSave");
    }
};

TEST_P(OpeningBalanceTest, EachKindShowsItsAccountsAndWritesTheMarkedRows)
{
    auto f = openKind("Loan");
    ASSERT_EQ(f->grid()->rowCount(), 3) << "one loan (the other has no member) and two empty rows";
    EXPECT_EQ(text(*f, 0, 0), "L00001");
    EXPECT_EQ(text(*f, 0, 1), "Asha");
    EXPECT_EQ(text(*f, 0, 2), "5000");
    EXPECT_EQ(text(*f, 0, 3), "2");
    EXPECT_EQ(text(*f, 0, 5), "40");
    EXPECT_TRUE(editable(*f, 0, 3) && editable(*f, 0, 5));
    EXPECT_FALSE(editable(*f, 0, 0) || editable(*f, 0, 1) || editable(*f, 1, 2));

    cell(*f, 0, 2)->setText("4500.5");
    cell(*f, 0, 5)->setText("");
    save(*f);
    EXPECT_EQ(dialogs().messages.last().text, "PROCESS OVER");
    EXPECT_DOUBLE_EQ(value("SELECT Op_Baldue FROM LoanMast WHERE Lno = 'L00001'").toDouble(), 4500.5);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Int FROM LoanMast WHERE Lno = 'L00001'").toDouble(), 0.0)
        << "an empty cell writes 0";

    // Unmarked rows are written only with "Re-Create All".
    f = openKind("Share");
    ASSERT_EQ(f->grid()->rowCount(), 4);
    db().exec("UPDATE MMMember SET Op_Baldue = 999 WHERE Mno = '000002'");
    save(*f);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Baldue FROM MMMember WHERE Mno = '000002'").toDouble(), 999.0);
    f->form().get<QCheckBox>("Check1")->setChecked(true);
    save(*f);
    EXPECT_TRUE(value("SELECT Op_Baldue FROM MMMember WHERE Mno = '000002'").toDouble() == 0.0);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Baldue FROM MMMember WHERE Mno = '000001'").toDouble(), 100.0);

    f = openKind("Fix Deposit");
    EXPECT_EQ(text(*f, 0, 5), "H00001");
    EXPECT_FALSE(editable(*f, 0, 5));
}

TEST_P(OpeningBalanceTest, HeadsShowTheirTypeAndUntypedHeadsAreNotWritten)
{
    auto f = openKind("Balance Sheet");
    ASSERT_EQ(f->grid()->rowCount(), 5);
    // Ordered by type then name; the untyped head first on SQLite, last on PostgreSQL.
    int cash = -1, untyped = -1;
    for (int r = 0; r < 3; ++r) {
        if (text(*f, r, 1) == "CASH A/C")
            cash = r;
        if (text(*f, r, 1) == "UNTYPED")
            untyped = r;
    }
    ASSERT_GE(cash, 0);
    ASSERT_GE(untyped, 0);
    EXPECT_EQ(text(*f, cash, 0), "CASH");
    EXPECT_FALSE(editable(*f, untyped, 2)) << "a head without a type can be neither edited nor written";
    cell(*f, cash, 3)->setText("300");
    dialogs().clear();
    click(*f, "cmdTotal");
    EXPECT_EQ(dialogs().messages.last().text, "700") << "Total adds the credits alone";
    save(*f);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Dr FROM Acc_Mast WHERE Name = 'CASH A/C'").toDouble(), 300.0);
}

TEST_P(OpeningBalanceTest, NidhiAndDailyDepositOpeningsAreKeptAsOneOpeningRow)
{
    auto f = openKind("Nidhi");
    cell(*f, 0, 2)->setText("150");
    cell(*f, 1, 2)->setText("0");
    save(*f);
    EXPECT_TRUE(dialogs().messages.last().text.contains("date")) << "the opening rows need the date the user gives";
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    type(*f, "txtOpDate", "31/03/2024");
    save(*f);
    save(*f);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'NIDH' AND TranType = '**' AND AcNo = '000001'"), 1)
        << "saved twice, one opening row";
    EXPECT_EQ(toDate(value("SELECT TranDate FROM TranMast WHERE AcNo = '000001'")), QDate(2024, 3, 31));
    EXPECT_EQ(value("SELECT Cr_Ac FROM TranMast WHERE AcNo = '000001'").toString(), "Nidhi A/c");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000002'"), 0) << "a nidhi opening of 0 writes nothing";
    QString acNo;
    EXPECT_DOUBLE_EQ(GetMemberBalances(session(), "000001", NidhiFund, QDate(2024, 6, 1), acNo), 150.0);

    // Once the year end has closed that day, an opening dated on it is
    // refused in words and the one kept stays.
    db().exec("INSERT INTO YearEndRun (FinYear, BalanceDate) VALUES ('2023-2024', ?)", {QDate(2024, 3, 31)});
    cell(*f, 0, 2)->setText("175");
    dialogs().clear();
    save(*f);
    QStringList said = dialogs().said();
    for (const auto& e : dialogs().errors)
        said << e.description;
    EXPECT_TRUE(said.join(" | ").contains("The year end closed the books up to 31/03/2024"))
        << said.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE AcNo = '000001'").toDouble(), 150.0);
    db().exec("DELETE FROM YearEndRun");

    f = openKind("Daily Deposit");
    cell(*f, 0, 2)->setText("1200");
    type(*f, "txtOpDate", "31/03/2024");
    save(*f);
    save(*f);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Depo FROM PipdaMas WHERE Num = 'D00001'").toDouble(), 1200.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = 'D00001' AND TranType = '**'"), 1);
    EXPECT_EQ(value("SELECT Ano FROM PipgTran WHERE Num = 'D00001'").toString(), "0007");
    acNo = "D00001";
    EXPECT_DOUBLE_EQ(GetMemberBalances(session(), "", DailyDeposit, QDate(2024, 6, 1), acNo), 1200.0)
        << "the opening counts in the account's balance";

    cell(*f, 0, 2)->setText("0");
    save(*f);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = 'D00001'"), 0);
}

TEST_P(OpeningBalanceTest, AnAmountThatIsNoNumberSavesNothing)
{
    auto f = openKind("Loan");
    cell(*f, 0, 2)->setText("1,500");
    cell(*f, 0, 3)->setText("3");
    save(*f);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("1,500"));
    EXPECT_DOUBLE_EQ(value("SELECT Op_Baldue FROM LoanMast WHERE Lno = 'L00001'").toDouble(), 5000.0);
    EXPECT_DOUBLE_EQ(value("SELECT Op_InsPaid FROM LoanMast WHERE Lno = 'L00001'").toDouble(), 2.0);

    // A head is named by its name, not by the type its first column shows.
    f = openKind("Balance Sheet");
    int cash = 0;
    while (cash < f->grid()->rowCount() && text(*f, cash, 1) != "CASH A/C")
        ++cash;
    ASSERT_LT(cash, f->grid()->rowCount());
    cell(*f, cash, 2)->setText("1,000");
    for (const char* button : {"cmdSave", "cmdTotal"}) {
        dialogs().clear();
        click(*f, button);
        ASSERT_EQ(dialogs().messages.size(), 1) << button;
        EXPECT_TRUE(dialogs().messages[0].text.startsWith("CASH A/C, Op.Cr.: \"1,000\" is not an amount"))
            << dialogs().messages[0].text.toStdString();
    }

    // A kind without accounts: one empty row, and Save writes nothing.
    f = openKind("Dividand Saving");
    EXPECT_EQ(f->grid()->rowCount(), 1);
    save(*f);
    EXPECT_EQ(dialogs().messages.last().text, "PROCESS OVER");
}

// No opening takes a sign: an account's balance, the instalments and the
// interest it had before, and a head's credit or debit (each side its own
// column) are 0 or more. "-5" typed into a cell is refused in words naming
// the account and the column as the cell is left, and the cell keeps what it
// held; a negative that reached a cell another way is refused at Save, and
// nothing is written.
TEST_P(OpeningBalanceTest, AnOpeningTakesNoSign)
{
    const struct {
        const char* kind;
        int column;
        const char* heading;
        const char* stored;
    } cases[] = {
        {"Share", 2, "Op.Bal.", "SELECT Op_Baldue FROM MMMember WHERE Mno = '000001'"},
        {"Daily Deposit", 2, "Op.Bal.", "SELECT Op_Depo FROM PipdaMas WHERE Num = 'D00001'"},
        {"Loan", 2, "Op.Bal.", "SELECT Op_Baldue FROM LoanMast WHERE Lno = 'L00001'"},
        {"Loan", 3, "Op.Inst.", "SELECT Op_InsPaid FROM LoanMast WHERE Lno = 'L00001'"},
        {"Loan", 5, "Op.Int.", "SELECT Op_Int FROM LoanMast WHERE Lno = 'L00001'"},
        {"Fix Deposit", 2, "Op.Bal.", "SELECT Op_Baldue FROM FDMaster WHERE FdrNo = 'F00001'"},
        {"Balance Sheet", 3, "Op.Dr.", "SELECT Op_Dr FROM Acc_Mast WHERE Name = 'CASH A/C'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.kind, c.heading).toStdString());
        const QVariant before = value(c.stored);
        auto f = openKind(c.kind);
        f->show();
        QTableWidget* g = f->grid();
        int row = 0;
        while (QString(c.kind) == "Balance Sheet" && row < g->rowCount() && text(*f, row, 1) != "CASH A/C")
            ++row;
        ASSERT_LT(row, g->rowCount());
        const QString held = text(*f, row, c.column);
        const QPoint at = g->visualRect(g->model()->index(row, c.column)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        dialogs().clear();
        QTest::keyClicks(QApplication::focusWidget(), "-5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_FALSE(dialogs().messages.isEmpty());
        EXPECT_TRUE(dialogs().messages.last().text.contains(QStringLiteral("%1: \"-5\" is below 0").arg(c.heading)))
            << dialogs().messages.last().text.toStdString();
        EXPECT_EQ(text(*f, row, c.column), held);

        cell(*f, row, c.column)->setText("-5");
        save(*f);
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains(QStringLiteral("%1: \"-5\" is below 0").arg(c.heading)))
            << dialogs().messages[0].text.toStdString();
        EXPECT_TRUE(dialogs().messages[0].text.endsWith("Nothing was saved."));
        EXPECT_EQ(value(c.stored), before);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(OpeningBalanceTest);

} // namespace
