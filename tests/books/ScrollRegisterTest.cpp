// The cashier's counter scroll: numbering and the day list, the entry of a
// line by account kind, the checks of a save and a removal, the day's
// totals, the date dialog and the bank reconciliation list.

#include "BooksFixture.h"

#include "books/ScrollRegister.h"
#include "books/frmBankReconsilation.h"
#include "books/frmScrollRegister.h"
#include "forms/QtFormBuilder.h"
#include "support/SocietyRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kDay(2024, 6, 10);

class ScrollRegisterTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        session().LenguageIni.WriteValue("ERRENG", "2", "The number is too long.");
        db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('000012', 'Asha Patel')");
        postRow(db(), "SAVE", "000012", QDate(2024, 6, 1), 1000, 0);
        addMember(db(), "000040", "Ravi Mehta");
        addLoan(db(), {.lno = "000007", .mno = "000040", .loanAmt = 10000, .instAmt = 250});
        db().exec("INSERT INTO Pipagent (Ano, AName) VALUES ('0007', 'Kishor Agent')");
    }

    std::unique_ptr<frmScrollRegister> openRegister(const QDate& date = kDay)
    {
        auto s = std::make_unique<frmScrollRegister>(session(), date);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }

    qint64 line(const QString& type, qint64 no, const QString& kind, double cr, double dr,
                const QDate& date = kDay, const QString& acNo = QString(), const QString& ano = QString(),
                const QString& crAc = QString(), const QString& narration = QString())
    {
        return db().insert("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, Rec_No, M_Type, AcNo, Ano, "
                           "Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Narration) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, "
                           "'CASH A/C', ?)",
                           {date, type, no, kind, acNo, ano, cr, dr, crAc, narration}, "Rno");
    }

    // Add, then the fields a cashier fills for one line.
    void enterLine(frmScrollRegister& s, const QString& scrollType, const QString& kind, const QString& acNo,
                   const QString& dr, const QString& cr, const QString& crAc = QString())
    {
        click(s, "cmdAdd");
        choose(s, "cboScrollType", scrollType);
        focus(s, "txtScrollNo");
        choose(s, "cboM_Type", kind);
        if (!acNo.isEmpty())
            type(s, "txtAcNo", acNo);
        if (!dr.isEmpty())
            type(s, "txtDr_Amt", dr);
        if (!cr.isEmpty())
            type(s, "txtCr_Amt", cr);
        if (!crAc.isEmpty())
            type(s, "txtCr_Ac", crAc);
        focus(s, "txtNarration");
    }

    static QStringList column(QTableWidget* grid, int c)
    {
        QStringList cells;
        for (int r = 0; r < grid->rowCount(); ++r)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return cells;
    }
    QString lastMessage() { return dialogs().messages.isEmpty() ? QString() : dialogs().messages.last().text; }
};

TEST_P(ScrollRegisterTest, EachTypeIsNumberedOnItsOwnAndTheListRunsByTypeThenNumber)
{
    EXPECT_EQ(NextScrollNo(db(), "Receive", kDay), 1);
    for (int n = 10; n >= 1; --n)
        line("Receive", n, "OTHR", 10, 0);
    line("Payment", 1, "SAVE", 0, 50, kDay, "000012", "0007");
    line("Exchange", 1, "OTHR", 5, 5, kDay, QString(), QString(), QString(), "Change of notes");
    line("Receive", 3, "OTHR", 99, 0, kDay.addDays(1));
    EXPECT_EQ(NextScrollNo(db(), "Receive", kDay), 11);
    EXPECT_EQ(NextScrollNo(db(), "Payment", kDay), 2);
    EXPECT_EQ(NextScrollNo(db(), "Exchange", kDay.addDays(1)), 1);

    auto s = openRegister();
    EXPECT_EQ(s->windowTitle(), "Scroll Detail for Date : 10-06-2024");
    QTableWidget* list = s->dayList();
    ASSERT_EQ(list->rowCount(), 12);
    EXPECT_EQ(column(list, 0).mid(0, 3), QStringList({"Exchange", "Payment", "Receive"}));
    EXPECT_EQ(column(list, 1).mid(2), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // An agent names the line before its account; a head line without a head names its narration.
    EXPECT_EQ(list->item(1, 8)->text(), "Kishor Agent");
    EXPECT_EQ(list->item(0, 8)->text(), "Change of notes");

    // Entering the number field proposes the next of the type chosen.
    click(*s, "cmdAdd");
    focus(*s, "txtScrollNo");
    EXPECT_EQ(s->form().text("txtScrollNo"), "11");

    // Entered by a click, the number proposed is selected: typing replaces it.
    focus(*s, "txtRec_No");
    auto* number = s->findChild<QLineEdit*>("txtScrollNo");
    QTest::mouseClick(number, Qt::LeftButton, {}, QPoint(number->width() - 4, number->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(number->selectedText(), "11");
    QTest::keyClicks(number, "12");
    EXPECT_EQ(number->text(), "12");
}

TEST_P(ScrollRegisterTest, ANewLineIsPendingWithTheCashHeadAndTheTotalsAddUp)
{
    auto s = openRegister();
    EXPECT_EQ(s->form().text("txtDr_Ac"), "CASH A/C");
    enterLine(*s, "Receive", "SAVE", "12", "", "1500");
    EXPECT_EQ(s->form().text("txtAcNo"), "000012");
    EXPECT_EQ(shownText(*s, "lblMName"), "Asha Patel");
    EXPECT_EQ(shownText(*s, "lblBalance"), "1000");
    click(*s, "cmdSave");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessage().toStdString();
    EXPECT_FALSE(s->addMode());
    EXPECT_EQ(s->form().text("txtAcNo"), "");
    // A second Save writes nothing over the line just stored from the emptied fields.
    click(*s, "cmdSave");
    EXPECT_EQ(lastMessage(), "Choose a line of the day's list to change, or press Add for a new one.");
    EXPECT_EQ(value("SELECT Cr_Amt FROM ScrollMast").toDouble(), 1500);
    dialogs().messages.clear();

    // A loan line offers the instalment as the amount received.
    enterLine(*s, "Receive", "LOAN", "7", "", "");
    focus(*s, "txtCr_Amt");
    EXPECT_EQ(s->form().text("txtCr_Amt"), "250");
    click(*s, "cmdSave");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessage().toStdString();

    const auto rows = db().records("SELECT ScrollType, ScrollNo, M_Type, AcNo, Cr_Amt, Dr_Ac, Authorisedstat "
                                   "FROM ScrollMast ORDER BY Rno");
    ASSERT_EQ(rows.size(), 2);
    for (const auto& r : rows) {
        EXPECT_EQ(r.value(5).toString(), "CASH A/C");
        EXPECT_TRUE(r.value(6).isNull());
    }
    EXPECT_EQ(rows[0].value(1).toInt(), 1);
    EXPECT_EQ(rows[1].value(1).toInt(), 2);
    EXPECT_EQ(rows[1].value(3).toString(), "000007");
    EXPECT_EQ(rows[1].value(4).toDouble(), 250);

    EXPECT_EQ(shownText(*s, "lblCr_5"), "1500");  // Saving
    EXPECT_EQ(shownText(*s, "lblCr_2"), "250");   // Loan
    EXPECT_EQ(shownText(*s, "lblDr_2"), "0");
    EXPECT_EQ(shownText(*s, "lblCr_0"), "");      // no daily deposit line
    EXPECT_EQ(shownText(*s, "lblTotCr"), "1750");
    EXPECT_EQ(shownText(*s, "lblTotDr"), "0");
    EXPECT_EQ(s->dayList()->rowCount(), 2);
}

TEST_P(ScrollRegisterTest, TheTotalsCountTheShownKindsOfTheDayAlone)
{
    auto s = openRegister();
    EXPECT_EQ(shownText(*s, "lblTotCr"), "");
    line("Payment", 1, "OMSV", 0, 300);            // a closing payment of a kind the panel does not show
    line("Exchange", 1, "BANK", 200, 200);
    line("Receive", 1, "PIPG", 75.5, 0, kDay, QString(), "0007");
    line("Receive", 2, "PIPG", 1000, 0, kDay.addDays(-1));
    click(*s, "cmdTotal");
    EXPECT_EQ(shownText(*s, "lblCr_0"), "75.5");
    EXPECT_EQ(shownText(*s, "lblCr_9"), "200");
    EXPECT_EQ(shownText(*s, "lblTotCr"), "275.5");
    EXPECT_EQ(shownText(*s, "lblTotDr"), "200");

    db().exec("DELETE FROM ScrollMast WHERE M_Type = 'BANK'");
    click(*s, "cmdTotal");
    EXPECT_EQ(shownText(*s, "lblCr_9"), "");
    EXPECT_EQ(shownText(*s, "lblTotCr"), "75.5");
    EXPECT_TRUE(s->form().widget("MSFlexGrid2")->isHidden());
}

TEST_P(ScrollRegisterTest, ALineThatWouldBeWrongIsRefusedWithNothingWritten)
{
    struct Case {
        const char* what;
        const char* type;
        const char* kind;
        const char* acNo;
        const char* dr;
        const char* cr;
        const char* crAc;
        const char* message;
    };
    const Case cases[] = {
        {"saving payment above the balance", "Payment", "SAVE", "12", "1001", "", "",
         "The payment of 1001 is more than the balance 1000 of the account."},
        {"unknown account", "Receive", "SAVE", "99", "", "10", "", "Account No 000099 of type SAVE is not found."},
        {"unknown credit head", "Receive", "OTHR", "", "", "10", "NO SUCH HEAD", "Account head not found.\nThe scroll line's Cr A/c names \"NO SUCH HEAD\", which is not a head of the chart: nothing was saved."},
        {"amount with a comma", "Receive", "OTHR", "", "", "1,500", "", "Type the CR Amount as a number, such as 1500 or 1500.50."},
    };
    auto s = openRegister();
    for (const Case& c : cases) {
        dialogs().messages.clear();
        enterLine(*s, c.type, c.kind, c.acNo, c.dr, c.cr, c.crAc);
        click(*s, "cmdSave");
        EXPECT_EQ(lastMessage(), QString::fromLatin1(c.message)) << c.what;
        EXPECT_TRUE(s->addMode()) << c.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 0) << c.what;
    }

    // A payment of exactly the balance is accepted.
    dialogs().messages.clear();
    s->form().setText("txtCr_Ac", QString());
    enterLine(*s, "Payment", "SAVE", "12", "1000", "");
    click(*s, "cmdSave");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast WHERE Dr_Amt = 1000"), 1);
}

TEST_P(ScrollRegisterTest, NumbersTypedTwiceOrLinesAuthorisedAreNotWrittenOver)
{
    const qint64 first = line("Receive", 1, "OTHR", 10, 0);
    auto s = openRegister();

    // Save before any line is chosen or added writes nothing.
    click(*s, "cmdSave");
    EXPECT_EQ(lastMessage(), "Choose a line of the day's list to change, or press Add for a new one.");

    // A number typed that another line carries is refused.
    enterLine(*s, "Receive", "OTHR", "", "", "20");
    type(*s, "txtScrollNo", "1");
    click(*s, "cmdSave");
    EXPECT_EQ(lastMessage(), "Scroll No 1 of Receive is already in use on this date.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 1);

    // The number typed stays as the field is entered again; emptied, the
    // field takes the proposal, and the proposed number taken by another desk
    // meanwhile gives way to the next free one.
    focus(*s, "txtCr_Amt");
    focus(*s, "txtScrollNo");
    EXPECT_EQ(s->form().text("txtScrollNo"), "1");
    s->findChild<QLineEdit*>("txtScrollNo")->clear();
    focus(*s, "txtCr_Amt");
    focus(*s, "txtScrollNo");
    EXPECT_EQ(s->form().text("txtScrollNo"), "2");
    line("Receive", 2, "OTHR", 30, 0);
    dialogs().messages.clear();
    click(*s, "cmdSave");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast WHERE ScrollNo = 3 AND Cr_Amt = 20"), 1);

    // A chosen pending line is changed in place, keeping its number.
    const qint64 third = value("SELECT Rno FROM ScrollMast WHERE ScrollNo = 3").toLongLong();
    s->chooseRow(int(column(s->dayList(), 9).indexOf(QString::number(third))));
    type(*s, "txtCr_Amt", "25");
    click(*s, "cmdSave");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 3);
    EXPECT_EQ(value("SELECT Cr_Amt FROM ScrollMast WHERE Rno = ? AND ScrollNo = 3", {third}).toDouble(), 25);

    // Cancel after Add leaves the adding: the next Save writes over nothing.
    click(*s, "cmdAdd");
    click(*s, "cmdCancel");
    EXPECT_FALSE(s->addMode());

    // An authorised line can no longer be changed nor removed.
    db().exec("UPDATE ScrollMast SET Authorisedstat = 'Y', AuthorisedBy = 'Admin' WHERE Rno = ?", {first});
    s->chooseRow(int(column(s->dayList(), 9).indexOf(QString::number(first))));
    EXPECT_EQ(s->form().text("txtRno"), QString::number(first));
    type(*s, "txtCr_Amt", "999");
    click(*s, "cmdSave");
    EXPECT_EQ(lastMessage(), "This scroll entry is authorised; it can no longer be changed.");
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(lastMessage(), "This scroll entry is authorised; it can no longer be removed.");
    EXPECT_EQ(value("SELECT Cr_Amt FROM ScrollMast WHERE Rno = ?", {first}).toDouble(), 10);

    // A pending line is removed after the question.
    const qint64 pending = value("SELECT Rno FROM ScrollMast WHERE ScrollNo = 2").toLongLong();
    s->chooseRow(int(column(s->dayList(), 9).indexOf(QString::number(pending))));
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(lastMessage(), "Record Deleted");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast WHERE Rno = ?", {pending}), 0);
    EXPECT_EQ(s->dayList()->rowCount(), 2);
}

TEST_P(ScrollRegisterTest, AnAccountNumberIsPaddedOnceWithTheSeriesLetter)
{
    struct Case {
        const char* autoChar;
        const char* typed;
        const char* padded;
    };
    for (const Case& c : {Case{"", "12", "000012"}, Case{"A", "12", "A00012"}, Case{"A", "A12", "A00012"},
                          Case{"", "a12", "A00012"}, Case{"A", "", ""}}) {
        session().PolicyIni.WriteValue("GENERAL", "AutoChar", c.autoChar);
        EXPECT_EQ(CompleteScrollAccountNo(session(), c.typed), QString::fromLatin1(c.padded))
            << c.autoChar << " " << c.typed;
    }
    // An agent number is padded to four and names the agent.
    auto s = openRegister();
    click(*s, "cmdAdd");
    type(*s, "txtANO", "7");
    focus(*s, "txtNarration");
    EXPECT_EQ(s->form().text("txtANO"), "0007");
    EXPECT_EQ(shownText(*s, "lblMName"), "Kishor Agent");
}

TEST_P(ScrollRegisterTest, LookupsFollowTheKindAndALockedNumberIsLeftAlone)
{
    auto s = openRegister();
    click(*s, "cmdAdd");
    choose(*s, "cboM_Type", "OTHR");
    focus(*s, "txtAcNo");
    QTest::keyClick(edit(*s, "txtAcNo"), Qt::Key_PageDown);
    EXPECT_EQ(lastMessage(), "No help topic Found for this type of Transaction");
    EXPECT_TRUE(dialogs().lookupRequests.isEmpty());

    choose(*s, "cboM_Type", "SAVE");
    dialogs().lookups.enqueue({Answer::Ok, {}, {}, "Asha"});
    QTest::keyClick(edit(*s, "txtAcNo"), Qt::Key_PageDown);
    ASSERT_EQ(dialogs().lookupRequests.size(), 1);
    EXPECT_EQ(dialogs().lookupRequests[0].request.table, "SaveMast");
    EXPECT_EQ(dialogs().lookupRequests[0].request.field, "Name");
    EXPECT_EQ(s->form().text("txtAcNo"), "000012");

    // While the record is locked the number is not completed.
    s->lockRecord();
    s->form().setText("txtAcNo", "15");
    focus(*s, "txtNarration");
    focus(*s, "txtAcNo");
    focus(*s, "txtNarration");
    EXPECT_EQ(s->form().text("txtAcNo"), "15");
}

TEST_P(ScrollRegisterTest, TheDateDialogOpensTheRegisterOnlyForAnOpenDay)
{
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {kDay});
    auto d = open<frmScrollDate>();
    type(*d, "dtpTranDate", "11/06/2024");
    click(*d, "cmdOK");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().modalScreens.isEmpty());
    EXPECT_TRUE(d->isVisible());

    QDate opened;
    dialogs().modals.enqueue([&opened](QWidget* w) {
        if (auto* r = qobject_cast<frmScrollRegister*>(w))
            opened = r->scrollDate();
    });
    type(*d, "dtpTranDate", "10/06/2024");
    click(*d, "cmdOK");
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmScrollRegister"});
    EXPECT_EQ(opened, kDay);
}

TEST_P(ScrollRegisterTest, TheBankReconciliationListsTheBankHeadsOverAnEmptyGrid)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('UNION BANK', 'BANK'), ('CANARA BANK', 'BANK')");
    auto b = open<frmBankReconsilation>();
    auto* banks = b->findChild<QComboBox*>("cboBankName");
    QStringList names;
    for (int i = 0; i < banks->count(); ++i)
        names << banks->itemText(i);
    names.sort();
    EXPECT_EQ(names, QStringList({"CANARA BANK", "STATE BANK", "UNION BANK"}));
    EXPECT_EQ(banks->currentIndex(), -1);
    auto* grid = b->findChild<QTableWidget*>("MSFlexGrid1");
    EXPECT_EQ(grid->rowCount(), 49);
    EXPECT_EQ(grid->columnCount(), 5);
    banks->setCurrentIndex(1);
    EXPECT_EQ(grid->item(0, 0), nullptr);
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(ScrollRegisterTest);
