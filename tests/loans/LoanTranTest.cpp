// The loan transaction screen and its receipt, the batch of instalments and
// the closing of a loan.

#include "LoansFixture.h"

#include "core/AmountInWords.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadDayTotals.h"
#include "loans/LoanAccounts.h"
#include "loans/LoanTransactions.h"
#include "loans/frmLoanClose.h"
#include "loans/frmLoanTran.h"
#include "loans/frmLoanTranAdv.h"
#include "platform/Errors.h"
#include "printing/DefaultReportLayouts.h"
#include "savings/frmSaveTran.h"
#include "support/SocietyRows.h"
#include "support/TwoDesks.h"

#include <QApplication>
#include <QComboBox>
#include <functional>
#include <QCompleter>
#include <QLabel>
#include <QStringListModel>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanTranTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"13", "Remove this row?"}, {"23", "Loan not found."}, {"24", "There are no loans."},
                 {"29", "Account not found."}, {"43", "The date is after the working date."}})
            session().LenguageIni.WriteValue("ERRENG", no, message);
        addHead("CASH A/C", "CASH");
        addHead("Loan Head", "ASSETS");
        addHead("Loan Interest", "INCOME");
        addHead("SAVING DEPOSITS", "LIABILITY");
        session().PolicyIni.WriteValue("GENERAL", "CASH", "CASH A/C");
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
        session().PolicyIni.WriteValue("LOAN1", "Inte_Posting", "Loan Interest");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "SAVING DEPOSITS");
        for (const auto& [name, dbcr] : std::initializer_list<std::pair<const char*, const char*>>{{"R", "CR"}, {"P", "DB"}})
            db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES (?, ?, 'LOAN')", {name, dbcr});
        addProduct(1, "Personal");
        addMember("000001", "Bharat Shah");
        addLoan(db(), {.lno = "000010", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 8000,
                       .instAmt = 400, .loanType = "Personal"});
        db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = '000010'", {QDate(2024, 6, 9)});
        lend("000010", 8000, QDate(2024, 4, 1));
    }

    void lend(const QString& lno, double amount, const QDate& on)
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod, Dr_Ac, Cr_Ac) "
                  "VALUES (0, 'LOAN', ?, ?, 'NL', 0, ?, 'LOAN', 'CASH A/C', 'Loan Head')",
                  {lno, on, amount});
        rebuildHeadDayTotals(db());
    }
    static QString shown(QWidget& w, const char* name)
    {
        if (auto* l = w.findChild<QLabel*>(name))
            return l->text();
        return text(w, name);
    }
    void chooseType(QWidget& w, const QString& type)
    {
        auto* c = w.findChild<QComboBox*>("cboTranType");
        c->setCurrentIndex(c->findText(type));
    }
    void typeInstalment(frmLoanTran& f, const QString& amount)
    {
        click(f, "cmdAdd");
        type(f, "txtAcNo", "10");
        focus(f, "txtRec_No");
        type(f, "dtpTranDate", "10/06/2024");
        chooseType(f, "R");
        focus(f, "txtCr_Amt");
        type(f, "txtCr_Amt", amount);
        focus(f, "txtNarration");
    }
    int loanRows(const char* where = "1 = 1")
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'LOAN' AND TranType <> 'NL' AND ")
                     + QLatin1String(where));
    }
};

} // namespace

TEST_P(LoanTranTest, AnInstalmentWritesOneLoanRowAndACorrectedRowIsTheOneRemoved)
{
    auto f = open<frmLoanTran>();
    typeInstalment(*f, "500");
    EXPECT_EQ(text(*f, "txtAcNo"), "000010");
    EXPECT_EQ(shown(*f, "lblMName"), "Bharat Shah");
    EXPECT_EQ(shown(*f, "txtBalance"), "-8000.00");
    EXPECT_EQ(text(*f, "txtCr_Ac"), "Loan Head");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    QSqlQuery q = db().query("SELECT Rec_No, Cr_Amt, Dr_Amt, Dr_Ac, Cr_Ac, M_Type, RptMod, TranType, Sid FROM TranMast "
                             "WHERE TranType = 'R'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 1);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 500);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0);
    EXPECT_EQ(q.value(3).toString(), "CASH A/C");
    EXPECT_EQ(q.value(4).toString(), "Loan Head");
    EXPECT_EQ(q.value(5).toString(), "LOAN");
    EXPECT_EQ(q.value(6).toString(), "LOAN");
    EXPECT_FALSE(q.next());

    typeInstalment(*f, "300");
    click(*f, "cmdUpdate");
    ASSERT_EQ(loanRows(), 2);

    // The first row corrected, then removed: the row shown is the one acted on.
    click(*f, "cmdFirst");  // the payment of the loan
    click(*f, "cmdNext");
    EXPECT_EQ(text(*f, "txtCr_Amt"), "500.00");
    f->unlockRecord();
    type(*f, "txtCr_Amt", "450");
    focus(*f, "txtNarration");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(loanRows("Cr_Amt = 450"), 1);
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(loanRows(), 1);
    EXPECT_EQ(loanRows("Cr_Amt = 300"), 1);
}

// A row debiting the loan under its product's interest head charges
// interest by hand, and this screen names no days for it: a new one, or an
// instalment changed into one, is refused in words naming the days (from
// 10/06, the day after its last interest date) and the Multi Entry, and
// nothing is written; the instalment itself is taken and stays as it was.
TEST_P(LoanTranTest, AnInterestChargeByHandIsRefusedAndSentToTheMultiEntry)
{
    const QString words = QStringLiteral("This row charges interest to LOAN 000010 by hand, under its interest head "
                                         "\"Loan Interest\"");
    const QString where = QStringLiteral("posted through the Multi Entry, with \"Interest Upto\" the last day it "
                                         "charges: its days then run from 10/06/2024");
    const auto said = [&] {
        QStringList s = dialogs().said();
        for (const auto& e : dialogs().errors)
            s << e.description;
        return s.join(" | ");
    };
    auto f = open<frmLoanTran>();
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "10");
    focus(*f, "txtRec_No");
    type(*f, "dtpTranDate", "10/06/2024");
    chooseType(*f, "P");
    type(*f, "txtDr_Amt", "120");
    type(*f, "txtDr_Ac", "Loan Interest");
    focus(*f, "txtNarration");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(said().contains(words)) << said().toStdString();
    EXPECT_TRUE(said().contains(where)) << said().toStdString();
    EXPECT_EQ(loanRows(), 0);

    dialogs().clear();
    f = open<frmLoanTran>();
    typeInstalment(*f, "500");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(said().isEmpty()) << said().toStdString();
    ASSERT_EQ(loanRows("Cr_Amt = 500 AND Dr_Ac = 'CASH A/C'"), 1);

    f->unlockRecord();
    chooseType(*f, "P");
    type(*f, "txtDr_Amt", "120");
    type(*f, "txtDr_Ac", "Loan Interest");
    focus(*f, "txtNarration");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(said().contains(words)) << said().toStdString();
    EXPECT_EQ(loanRows(), 1);
    EXPECT_EQ(loanRows("Cr_Amt = 500 AND Dr_Amt = 0 AND Dr_Ac = 'CASH A/C'"), 1);
}

// The instalment is offered in the credit amount; an amount the clerk typed
// over it stays as the field is entered again, and is the one booked.
TEST_P(LoanTranTest, TheInstalmentOfferedNeverReplacesTheAmountTyped)
{
    auto f = open<frmLoanTran>();
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "10");
    focus(*f, "txtRec_No");
    type(*f, "dtpTranDate", "10/06/2024");
    chooseType(*f, "R");
    auto* amount = f->findChild<QLineEdit*>("txtCr_Amt");
    QTest::mouseClick(amount, Qt::LeftButton);
    EXPECT_EQ(amount->text(), "400.00") << "the instalment is offered";
    // An amount refused as the field is left, the real box answered with
    // Enter: the focus comes back to what was typed, not to the instalment.
    dialogs().realBoxes = true;
    type(*f, "txtCr_Amt", "1.005");
    QTest::keyClick(amount, Qt::Key_Tab);
    QApplication::processEvents();
    dialogs().realBoxes = false;
    ASSERT_EQ(dialogs().said().size(), 1) << dialogs().said().join(" | ").toStdString();
    EXPECT_TRUE(dialogs().said().first().contains("1.005")) << dialogs().said().first().toStdString();
    EXPECT_TRUE(amount->hasFocus());
    EXPECT_EQ(amount->text(), "1.005");
    dialogs().clear();
    type(*f, "txtCr_Amt", "500");
    QTest::keyClick(amount, Qt::Key_Tab);
    QTest::mouseClick(amount, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(amount->text().toDouble(), 500) << amount->text().toStdString();
    focus(*f, "txtNarration");
    focus(*f, "txtCr_Amt");
    EXPECT_DOUBLE_EQ(amount->text().toDouble(), 500) << amount->text().toStdString();
    focus(*f, "txtNarration");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
    EXPECT_EQ(loanRows("Cr_Amt = 500"), 1);
    EXPECT_EQ(loanRows(), 1);
}

TEST_P(LoanTranTest, AnInstalmentAboveTheOutstandingAsksAndAPaymentIsNotHeldToTheBalance)
{
    auto f = open<frmLoanTran>();
    typeInstalment(*f, "8000");
    EXPECT_TRUE(dialogs().messages.isEmpty());  // equal to the outstanding: no question
    dialogs().answers.enqueue(Answer::No);
    type(*f, "txtCr_Amt", "8000.01");
    focus(*f, "txtNarration");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(lastMessageText().startsWith("Installment Amount is Larger"));
    click(*f, "cmdCancel");

    // A payment of the loan (debit) is not a withdrawal from a balance: on
    // a sanction of 10,000 paid out 8,000, 2,000 more is paid out.
    db().exec("UPDATE LoanMast SET LoanAmt = 10000 WHERE Lno = '000010'");
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "10");
    type(*f, "dtpTranDate", "10/06/2024");
    chooseType(*f, "P");
    type(*f, "txtDr_Amt", "2000");
    focus(*f, "txtNarration");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(loanRows("Dr_Amt = 2000"), 1);
}

TEST_P(LoanTranTest, TheMemberNumberOffersTheMembersOpenLoans)
{
    addLoan(db(), {.lno = "000011", .mno = "000001", .secDate = QDate(2024, 5, 1), .loanAmt = 1000,
                   .instAmt = 100, .loanType = "Personal"});
    addLoan(db(), {.lno = "000012", .mno = "000001", .secDate = QDate(2023, 5, 1), .closed = QDate(2024, 1, 1),
                   .loanType = "Personal"});
    session().PolicyIni.WriteValue("GENERAL", "TrMnoShow", "Y");
    auto f = open<frmLoanTran>();
    click(*f, "cmdAdd");
    type(*f, "txtMno", "1");
    focus(*f, "txtAcNo");
    EXPECT_EQ(text(*f, "txtMno"), "000001");
    EXPECT_EQ(text(*f, "txtAcNo"), "000010") << "the first open loan is proposed";
    const QCompleter* list = edit(*f, "txtAcNo")->completer();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(static_cast<const QStringListModel*>(list->model())->stringList(), QStringList({"000010", "000011"}))
        << "the closed loan is not offered";
}

TEST_P(LoanTranTest, TheReceiptNamesTheInstalmentWithItsAmountInWords)
{
    writeDefaultReportLayouts(ts->folder());
    auto f = open<frmLoanTran>();
    typeInstalment(*f, "500");
    // Not saved yet: nothing to print.
    click(*f, "cmdPrint");
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_TRUE(lastMessageText().startsWith("Save the entry first"));
    click(*f, "cmdUpdate");
    // The stored entry, not what is typed over it.
    f->unlockRecord();
    type(*f, "txtCr_Amt", "999");
    click(*f, "cmdPrint");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& page = dialogs().previews.last();
    EXPECT_EQ(page.texts("Text1"), QStringList{"Loan Installment"});
    EXPECT_EQ(page.texts("Text29"), QStringList{"500.00"});
    EXPECT_EQ(page.texts("Text14"), QStringList{AmountInWords(500, QString(), "English")});
    EXPECT_EQ(session().CustReptIni.GetValue("Receipt", "DirectPrint"), "N");
}

TEST_P(LoanTranTest, TheBatchWritesOneRowPerAmountAndASecondUpdateNone)
{
    addLoan(db(), {.lno = "000011", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    addLoan(db(), {.lno = "000012", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    lend("000012", 3000, QDate(2024, 4, 1));
    addLoan(db(), {.lno = "000013", .mno = "000001", .secDate = QDate(2024, 4, 1), .closed = QDate(2024, 5, 1),
                   .loanType = "Personal"});
    addLoan(db(), {.lno = "000014", .mno = "000001", .secDate = QDate(2024, 4, 1), .closed = QDate(1947, 1, 1),
                   .loanType = "Personal"});
    const QList<LoanListRow> listed = ListLoansById(db());
    QStringList numbers;
    for (const LoanListRow& r : listed)
        numbers << r.lno;
    EXPECT_EQ(numbers, (QStringList{"000010", "000011", "000012", "000014"}));
    EXPECT_DOUBLE_EQ(listed.first().balance, -8000);

    frmLoanTranAdv f(session());
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.ListLoansById();
    QTableWidget* g = f.grid();
    ASSERT_EQ(g->rowCount(), 5);
    g->item(0, 3)->setText("500");
    g->item(2, 3)->setText("250");
    type(f, "txtRec_No", "1234");
    type(f, "txtDr_Ac", "CASH A/C");
    type(f, "dtpTranDate", "10/06/2024");
    dialogs().answers.enqueue(Answer::Yes);
    f.update();
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
    QSqlQuery q = db().query("SELECT AcNo, Rec_No, Sid, TranType, Cr_Amt, Cr_Ac FROM TranMast WHERE TranType = 'B' "
                             "ORDER BY AcNo");
    const struct {
        const char* lno;
        double amount;
    } expected[] = {{"000010", 500}, {"000012", 250}};
    for (const auto& e : expected) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), e.lno);
        EXPECT_EQ(q.value(1).toDouble(), 1234);
        EXPECT_EQ(q.value(2).toDouble(), 0);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), e.amount);
        EXPECT_EQ(q.value(5).toString(), "Loan Head");
    }
    EXPECT_FALSE(q.next());
    dialogs().clear();
    dialogs().answers.enqueue(Answer::Yes);
    f.update();
    EXPECT_EQ(loanRows("TranType = 'B'"), 2);

    // An amount without a loan, or below 0, writes nothing.
    LoanBatch b{.tranDate = QDate(2024, 6, 10), .recNo = "", .drAc = "CASH A/C"};
    b.lines = {{"000010", "100"}, {"", "50"}};
    EXPECT_THROW(PostLoanBatch(session(), b), Refused);
    b.lines = {{"000010", "100"}, {"000011", "-5"}};
    EXPECT_THROW(PostLoanBatch(session(), b), Refused);
    b.lines = {{"000010", "100"}};
    b.recNo = "1234";
    EXPECT_THROW(PostLoanBatch(session(), b), Refused);  // number in use
    // A loan never paid out takes no instalment.
    b.lines = {{"000010", "100"}, {"000011", "100"}};
    b.recNo = "";
    EXPECT_THROW(PostLoanBatch(session(), b), Refused);
    EXPECT_TRUE(lastMessageText().startsWith("Loan 000011: nothing disbursed yet")) << lastMessageText().toStdString();
    EXPECT_EQ(loanRows("TranType = 'B'"), 2);
}

// An instalment on a loan sanctioned and never paid out is refused in words
// naming the loan; a payment of it (a debit) is taken, and then the
// instalment too.
TEST_P(LoanTranTest, AnInstalmentOfALoanNeverDisbursedIsRefused)
{
    addLoan(db(), {.lno = "000015", .mno = "000001", .secDate = QDate(2024, 5, 1), .loanAmt = 5000,
                   .instAmt = 500, .loanType = "Personal"});
    auto f = open<frmLoanTran>();
    const auto instalment = [&] {
        click(*f, "cmdAdd");
        type(*f, "txtAcNo", "15");
        focus(*f, "txtRec_No");
        type(*f, "dtpTranDate", "10/06/2024");
        chooseType(*f, "R");
        focus(*f, "txtCr_Amt");
        type(*f, "txtCr_Amt", "500");
        focus(*f, "txtNarration");
        click(*f, "cmdUpdate");
    };
    dialogs().answers.enqueue(Answer::Yes);  // larger than the balance of 0: the clerk goes on
    instalment();
    EXPECT_EQ(shown(*f, "txtBalance"), "0.00");
    EXPECT_TRUE(lastMessageText().startsWith("Loan 000015: nothing disbursed yet")) << lastMessageText().toStdString();
    EXPECT_EQ(loanRows("AcNo = '000015'"), 0);
    click(*f, "cmdCancel");
    lend("000015", 5000, QDate(2024, 5, 1));
    dialogs().clear();
    instalment();
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(loanRows("AcNo = '000015' AND Cr_Amt = 500"), 1);
}

// The screen's row enters the books by their one door: an instalment dated
// inside a stored run's days, or on a loan closed later than its date, is
// refused in the books' words and nothing is written.
TEST_P(LoanTranTest, AnInstalmentTheBooksRefuseIsRefusedInTheirWordsAndWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* words;
    };
    const Case cases[] = {
        {"inside a stored run's days",
         [&] {
             db().exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Date, Int_FromDate, Int_UpToDate, Int_Amt_Dr) "
                       "VALUES ('000010', 'LOAN', ?, ?, ?, 66)",
                       {QDate(2024, 6, 30), QDate(2024, 6, 1), QDate(2024, 6, 30)});
         },
         "not posted: an entry dated 10/06/2024 falls inside them"},
        {"on a loan closed after the day",
         [&] { db().exec("UPDATE LoanMast SET Cl_Dt = ? WHERE Lno = '000010'", {QDate(2024, 6, 30)}); },
         "was closed on 30/06/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM All_Inte");
        db().exec("UPDATE LoanMast SET Cl_Dt = NULL");
        c.setUp();
        dialogs().clear();
        auto f = open<frmLoanTran>();
        typeInstalment(*f, "500");
        click(*f, "cmdUpdate");
        QStringList said = dialogs().said();
        for (const auto& e : dialogs().errors)
            said << e.description;
        EXPECT_TRUE(said.join(" | ").contains(c.words)) << said.join(" | ").toStdString();
        EXPECT_EQ(loanRows(), 0);
    }
}

TEST_P(LoanTranTest, ClosingInCashOrFromASavingSettlesTheLoan)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000020', '000001', 'Bharat Shah', ?), "
              "('000021', '000001', 'Bharat Shah', ?)",
              {QDate(2024, 4, 1), QDate(2024, 4, 1)});
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod, Dr_Ac, Cr_Ac) "
              "VALUES (0, 'SAVE', '000020', ?, 'D', 9000, 0, 'SAVE', 'CASH A/C', 'SAVING DEPOSITS'), "
              "(0, 'SAVE', '000021', ?, 'D', 5000, 0, 'SAVE', 'CASH A/C', 'SAVING DEPOSITS')",
              {QDate(2024, 4, 1), QDate(2024, 4, 1)});
    rebuildHeadDayTotals(db());

    const QDate on(2024, 6, 10);
    LoanClosing c;
    c.figures = ComputeClosingInterest(session(), "000010", on);
    EXPECT_DOUBLE_EQ(c.figures.balance, 8000);
    EXPECT_EQ(c.figures.loanHead, "Loan Head");
    EXPECT_EQ(c.figures.interestHead, "Loan Interest");
    c.interest = "150";

    // From a saving of 5000: refused, nothing written.
    c.source = ClosingSource::Saving;
    c.transferAcNo = "000021";
    EXPECT_THROW(PostLoanClosing(session(), c), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO'"), 0);

    // From a saving of 9000: the interest, the closing and the saving's withdrawal.
    c.transferAcNo = "000020";
    const qint64 no = PostLoanClosing(session(), c);
    EXPECT_GT(no, 0);
    // The saving's withdrawal is the saving's own row, under its code.
    QSqlQuery q = db().query("SELECT M_Type, AcNo, TranType, Cr_Amt, Dr_Amt, RptMod, Rno FROM TranMast "
                             "WHERE Rec_No = ? AND TranDate = ? ORDER BY Rno",
                             {double(no), on});
    const struct {
        const char* kind;
        const char* acNo;
        const char* type;
        double cr, dr;
        const char* rptMod;
    } expected[] = {{"LOAN", "000010", "CI", 0, 150, "LCLO"},
                    {"LOAN", "000010", "CL", 8150, 0, "LCLO"},
                    {"SAVE", "000020", "SW", 0, 8150, "SAVE"}};
    qint64 withdrawal = 0;
    for (const auto& e : expected) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), e.kind);
        EXPECT_EQ(q.value(1).toString(), e.acNo);
        EXPECT_EQ(q.value(2).toString(), e.type);
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), e.cr);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), e.dr);
        EXPECT_EQ(q.value(5).toString(), e.rptMod);
        withdrawal = q.value(6).toLongLong();
    }
    EXPECT_FALSE(q.next());
    q.finish();
    // The saving screen opens it from a ledger and shows it, but only the
    // loan's Re-Open changes or removes it.
    {
        frmSaveTran saving(session(), nullptr, double(withdrawal));
        saving.setAttribute(Qt::WA_DeleteOnClose, false);
        saving.show();
        EXPECT_EQ(text(saving, "txtAcNo"), "000020");
        dialogs().clear();
        saving.unlockRecord();
        EXPECT_TRUE(lastMessageText().contains("re-opening that loan")) << lastMessageText().toStdString();
        for (const char* button : {"cmdUpdate", "cmdRemove"}) {
            dialogs().clear();
            dialogs().answers.enqueue(Answer::Yes);
            click(saving, button);
        }
        EXPECT_EQ(value("SELECT RptMod FROM TranMast WHERE Rno = ?", {withdrawal}).toString(), "SAVE");
        EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM TranMast WHERE Rno = ?", {withdrawal}).toDouble(), 8150);
    }
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "000010", on), 0);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "SAVE", "000020", on), 850);
    EXPECT_EQ(storedDate(value("SELECT cl_Dt FROM LoanMast WHERE Lno = '000010'")), on);
    // A closed loan is not closed again.
    EXPECT_THROW(PostLoanClosing(session(), c), Refused);

    // Re-Open takes the whole closing back; in cash it is two rows.
    ReOpenLoan(session(), "000010");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rno = ?", {withdrawal}), 0);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "SAVE", "000020", on), 9000);
    c.source = ClosingSource::CashBank;
    c.cashBankHead = "CASH A/C";
    PostLoanClosing(session(), c);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO' AND M_Type = 'LOAN'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO' AND Dr_Ac = 'CASH A/C' AND Cr_Amt = 8150"), 1);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "000010", on), 0);
}

TEST_P(LoanTranTest, TheSanctionMonthIsChargedByItsDayFactor)
{
    session().PolicyIni.WriteValue("LOAN1", "Int_Type", "M");
    addLoan(db(), {.lno = "000030", .mno = "000001", .secDate = QDate(2024, 1, 10), .loanAmt = 10000,
                   .loanType = "Personal"});
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = '000030'", {QDate(2024, 1, 9)});
    lend("000030", 10000, QDate(2024, 1, 10));
    for (const auto& [factor, interest] : std::initializer_list<std::pair<const char*, double>>{{"1", 100}, {"0.5", 50}}) {
        session().PolicyIni.WriteValue("LOAN1", "Dayup15", factor);
        const LoanClosingFigures f = ComputeClosingInterest(session(), "000030", QDate(2024, 2, 1));
        EXPECT_DOUBLE_EQ(f.interest, interest) << factor;
        EXPECT_DOUBLE_EQ(f.finalAmt, 10000 + interest) << factor;
    }
}

TEST_P(LoanTranTest, TheClosingScreenWorksOutTheLoanShownPostsAndPrintsTheVoucher)
{
    auto screen = open<frmLoanClose>();
    frmLoanClose& f = *screen;
    type(f, "txtLno", "10");
    EXPECT_TRUE(f.checkLoan());
    EXPECT_EQ(text(f, "txtLno"), "000010");
    type(f, "dtpCl_Dt", "10/06/2024");
    ASSERT_TRUE(f.computeClosing());
    EXPECT_EQ(text(f, "txtBalance"), "8000.00");
    EXPECT_EQ(text(f, "txtInterest"), "0.00");
    type(f, "txtInterest", "150");
    EXPECT_EQ(text(f, "txtFinalAmt"), "8150.00");
    focus(f, "txtRec_No");
    EXPECT_EQ(text(f, "txtRec_No"), "1");
    // The number proposed is selected: typing it over gives it, not "11".
    EXPECT_EQ(f.findChild<QLineEdit*>("txtRec_No")->selectedText(), "1");
    QTest::keyClicks(f.findChild<QLineEdit*>("txtRec_No"), "1");
    EXPECT_EQ(text(f, "txtRec_No"), "1");
    type(f, "txtChq_No", "");
    focus(f, "txtChq_No");
    focus(f, "txtNarration");
    EXPECT_EQ(text(f, "txtCashbkAc"), "CASH A/C");

    // Another date typed without leaving the field: worked out again first, nothing posted.
    type(f, "dtpCl_Dt", "11/06/2024");
    f.cmdClose_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO'"), 0);
    type(f, "dtpCl_Dt", "10/06/2024");
    f.computeClosing();
    type(f, "txtInterest", "150");
    dialogs().clear();
    dialogs().answers.enqueue(Answer::Yes);
    f.cmdClose_Click();
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO' AND Rec_No = 1"), 2);
    EXPECT_EQ(dialogs().previews.size(), 1);
    EXPECT_FALSE(f.isVisible());

    // A closed loan: message 8 and the focus stays.
    frmLoanClose again(session());
    again.setAttribute(Qt::WA_DeleteOnClose, false);
    type(again, "txtLno", "000010");
    EXPECT_FALSE(again.checkLoan());
}

TEST_P(LoanTranTest, AClosingFromADailyDepositWritesItsCollectionLineAndReOpenTakesItBack)
{
    session().PolicyIni.WriteValue("PIPG", "DailyPosting", "SAVING DEPOSITS");
    db().exec("INSERT INTO PipdaMas (Num, Ano, MemNo, Name) VALUES ('000050', '0003', '000001', 'Bharat Shah')");
    db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, Cr_Amt, Dr_Amt, M_Type, RptMod) "
              "VALUES ('000050', '0003', ?, 9000, 0, 'PIPG', 'PIPG')",
              {QDate(2024, 5, 1)});
    LoanClosing c;
    c.figures = ComputeClosingInterest(session(), "000010", QDate(2024, 6, 10));
    c.interest = "0";
    c.source = ClosingSource::Daily;
    c.transferAcNo = "000050";
    PostLoanClosing(session(), c);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIPG' AND AcNo = '000050' AND Dr_Amt = 8000 "
                    "AND Ano = '0003' AND TranType = 'W'"),
              1);
    EXPECT_EQ(value("SELECT Narration FROM TranMast WHERE TranType = 'CL'").toString(), "Trans.From Daily Depo.000050");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000050' AND Dr_Amt = 8000 AND Ano = '0003'"), 1);
    ReOpenLoan(session(), "000010");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Dr_Amt > 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIPG'"), 0);
    EXPECT_TRUE(value("SELECT cl_Dt FROM LoanMast WHERE Lno = '000010'").isNull());
}

// Two desks closing the same loan at the same moment: one posts, the other
// is told the loan was closed meanwhile and writes nothing.
TEST_P(LoanTranTest, TwoDesksClosingOneLoanPostItOnce)
{
    LoanClosing c;
    c.figures = ComputeClosingInterest(session(), "000010", QDate(2024, 6, 10));
    c.interest = "150";
    c.cashBankHead = "CASH A/C";
    const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) { PostLoanClosing(desk, c); });
    EXPECT_EQ(race.first.failure + race.second.failure, "");
    EXPECT_EQ(race.done(), 1);
    EXPECT_EQ(race.refusal(), "The loan 000010 was closed meanwhile at another desk: nothing was saved.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO'"), 2);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "000010", QDate(2024, 6, 10)), 0);
}

// The closing number the screen proposed gives way to the next free one when
// another desk took it first; a number typed is claimed, or refused when given.
TEST_P(LoanTranTest, AProposedClosingNumberGivesWayAndATypedOneIsClaimedOrRefused)
{
    addLoan(db(), {.lno = "000011", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 500,
                   .loanType = "Personal"});
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = '000011'", {QDate(2024, 6, 9)});
    lend("000011", 500, QDate(2024, 4, 1));
    auto closing = [&](const char* lno, const QString& recNo, qint64 proposed) {
        LoanClosing c;
        c.figures = ComputeClosingInterest(session(), lno, QDate(2024, 6, 10));
        c.interest = "0";
        c.cashBankHead = "CASH A/C";
        c.recNo = recNo;
        c.proposedRecNo = proposed;
        return c;
    };
    const qint64 shown = NumberSeries::propose(db(), closingReceiptSeries());
    // Another desk closes a loan with the number shown here.
    EXPECT_EQ(PostLoanClosing(session(), closing("000011", "", 0)), shown);
    // Left as proposed: the next free number.
    EXPECT_EQ(PostLoanClosing(session(), closing("000010", QString::number(shown), shown)), shown + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO' AND AcNo = '000010' AND Rec_No = ?",
                    {double(shown + 1)}),
              2);

    // Typed: a number given is refused with nothing written, a free one claimed.
    ReOpenLoan(session(), "000010");
    EXPECT_THROW(PostLoanClosing(session(), closing("000010", QString::number(shown), shown + 5)), Refused);
    EXPECT_EQ(lastMessageText(), QStringLiteral("Voucher number %1 is already given: leave the number proposed or "
                                                "type one that is free. Nothing was saved.")
                                     .arg(shown));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO' AND AcNo = '000010'"), 0);
    EXPECT_EQ(PostLoanClosing(session(), closing("000010", "900", shown + 5)), 900);
}

KOVIRA_INSTANTIATE_ENGINES(LoanTranTest);


