// The cash book: cash vouchers received and paid, their numbers, the
// balances it shows, the checks of a save, the right to change a stored
// voucher, and its printout.

#include "BooksFixture.h"

#include "books/SingleVoucher.h"
#include "books/frmCashBook.h"
#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "ledger/HeadBalance.h"
#include "ledger/TranMast.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class CashBookTest : public BooksTest {
protected:
    qint64 cashRow(double recNo, const QDate& date, const QString& head, double dr, double cr,
                   const QString& cashHead = "CASH A/C")
    {
        TranRow r;
        r.Rec_No = recNo;
        r.TranDate = date;
        r.M_Type = AccountKind::CASH;
        r.RptMod = AccountKind::CASH;
        r.Cr_Ac = cashHead;
        r.Dr_Ac = head;
        r.Dr_Amt = dr;
        r.Cr_Amt = cr;
        return insertTranRowNumbered(db(), r);
    }
    void typeVoucher(QWidget& f, const QString& date, const QString& payment, const QString& head,
                     const QString& amount)
    {
        type(f, "dtpTranDate", date);
        choose(f, "cboPayment", payment);
        type(f, "txtSub_Ac", head);
        type(f, "txtAmt", amount);
    }
};

TEST_P(CashBookTest, AReceivedVoucherDebitsTheCashHeadAndAPaidOneCreditsIt)
{
    auto f = open<frmCashBook>();
    EXPECT_EQ(f->cashHead(), "CASH A/C");
    for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdUpdate", "cmdRemove"})
        EXPECT_FALSE(enabled(*f, b)) << b;
    for (const char* b : {"cmdAdd", "cmdPrint", "cmdExit"})
        EXPECT_TRUE(enabled(*f, b)) << b;

    click(*f, "cmdAdd");
    EXPECT_EQ(shownText(*f, "txtRecNo"), "1");
    EXPECT_EQ(shownText(*f, "cboPayment"), "Paid");
    EXPECT_EQ(shownText(*f, "dtpTranDate"), session().WorkingDate.toString("dd/MM/yyyy"));
    typeVoucher(*f, "10/06/2024", "Received", "SHARE FEES", "500");
    type(*f, "txtNarration", "Entrance fees");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty());
    ASSERT_TRUE(dialogs().errors.isEmpty());

    click(*f, "cmdAdd");
    EXPECT_EQ(shownText(*f, "txtRecNo"), "2");
    typeVoucher(*f, "12/06/2024", "Paid", "OFFICE RENT", "120.50");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty());

    const auto rows = voucherRows("CASH");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].recNo, 1);
    EXPECT_EQ(rows[0].date, QDate(2024, 6, 10));
    EXPECT_EQ(rows[0].mType, "CASH");
    EXPECT_EQ(rows[0].crAc, "CASH A/C");
    EXPECT_EQ(rows[0].drAc, "SHARE FEES");
    EXPECT_DOUBLE_EQ(rows[0].drAmt, 500);
    EXPECT_DOUBLE_EQ(rows[0].crAmt, 0);
    EXPECT_EQ(rows[0].narration, "Entrance fees");
    EXPECT_EQ(rows[1].recNo, 2);
    EXPECT_EQ(rows[1].crAc, "CASH A/C");
    EXPECT_EQ(rows[1].drAc, "OFFICE RENT");
    EXPECT_DOUBLE_EQ(rows[1].drAmt, 0);
    EXPECT_DOUBLE_EQ(rows[1].crAmt, 120.5);
    // Cash came in from the fees and went out to the rent.
    EXPECT_DOUBLE_EQ(headBalance(db(), "CASH A/C", QDate(2024, 6, 30)), -379.5);
    EXPECT_DOUBLE_EQ(headBalance(db(), "SHARE FEES", QDate(2024, 6, 30)), 500);
    EXPECT_DOUBLE_EQ(headBalance(db(), "OFFICE RENT", QDate(2024, 6, 30)), -120.5);

    // Stored vouchers read back by their amount columns.
    click(*f, "cmdFirst");
    EXPECT_EQ(shownText(*f, "cboPayment"), "Received");
    EXPECT_EQ(shownText(*f, "txtAmt"), "500");
    click(*f, "cmdNext");
    EXPECT_EQ(shownText(*f, "cboPayment"), "Paid");
    EXPECT_EQ(shownText(*f, "txtAmt"), "120.5");
}

TEST_P(CashBookTest, TheCashBalanceShownIsTheBalanceAtTheCloseOfTheDayBefore)
{
    cashRow(1, QDate(2024, 6, 8), "SHARE FEES", 300, 0);
    cashRow(2, QDate(2024, 6, 9), "OFFICE RENT", 0, 50);
    cashRow(3, QDate(2024, 6, 10), "SHARE FEES", 1000, 0);
    auto f = open<frmCashBook>();
    click(*f, "cmdAdd");
    type(*f, "dtpTranDate", "10/06/2024");
    focus(*f, "txtSub_Ac");
    EXPECT_EQ(shownText(*f, "lblCashBalance"), numberText(headBalance(db(), "CASH A/C", QDate(2024, 6, 9))));
    EXPECT_EQ(shownText(*f, "lblCashBalance"), "-250");
}

TEST_P(CashBookTest, ASaveThatFailsItsChecksWritesNothingAndStaysInAdd)
{
    const struct {
        const char* what;
        const char* date;
        const char* head;
        const char* amount;
        int numbered;  // the numbered message expected, 0 for a plain one
    } cases[] = {
        {"grouped amount", "10/06/2024", "SHARE FEES", "1,500", 0},
        {"letters", "10/06/2024", "SHARE FEES", "12abc", 0},
        {"no amount", "10/06/2024", "SHARE FEES", "", 0},
        {"zero", "10/06/2024", "SHARE FEES", "0", 0},
        {"unknown head", "10/06/2024", "NO SUCH HEAD", "100", 19},
        {"after the working date", "16/06/2024", "SHARE FEES", "100", 43},
        {"before the year", "31/03/2024", "SHARE FEES", "100", 0},
        {"no date", "", "SHARE FEES", "100", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open<frmCashBook>();
        click(*f, "cmdAdd");
        type(*f, "txtSub_Ac", c.head);
        if (*c.date)
            type(*f, "dtpTranDate", c.date);
        else
            edit(*f, "dtpTranDate")->clear();
        type(*f, "txtAmt", c.amount);
        dialogs().clear();
        f->doCommand("Update");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(dialogs().messages[0].number, c.numbered);
        EXPECT_TRUE(dialogs().errors.isEmpty());
        EXPECT_EQ(f->state(), QtMasterForm::State::Add);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    }

    // The day lock: the day not open.
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    auto f = open<frmCashBook>();
    click(*f, "cmdAdd");
    type(*f, "txtSub_Ac", "SHARE FEES");
    type(*f, "dtpTranDate", "10/06/2024");
    type(*f, "txtAmt", "100");
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("SUPERVISOR"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {QDate(2024, 6, 10)});
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_EQ(voucherRows("CASH").size(), 1);
}

TEST_P(CashBookTest, AVoucherNumberIsTakenAtSaveAndNeverGivenTwice)
{
    // Last year's vouchers do not count in this year's series.
    cashRow(40, QDate(2024, 3, 31), "SHARE FEES", 10, 0);
    cashRow(7, QDate(2024, 5, 1), "SHARE FEES", 10, 0);
    auto f = open<frmCashBook>();
    click(*f, "cmdAdd");
    EXPECT_EQ(shownText(*f, "txtRecNo"), "8");
    typeVoucher(*f, "10/06/2024", "Received", "SHARE FEES", "100");
    // Another desk saves voucher 8 meanwhile: this one takes 9.
    cashRow(8, QDate(2024, 6, 10), "OFFICE RENT", 0, 20);
    click(*f, "cmdUpdate");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "Saved as No 9: No 8 was taken meanwhile at another desk.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'CASH' AND Rec_No = 9"), 1);
    dialogs().clear();

    // A typed number in use is refused; a free one is kept.
    click(*f, "cmdAdd");
    EXPECT_EQ(shownText(*f, "txtRecNo"), "10");
    typeVoucher(*f, "11/06/2024", "Paid", "OFFICE RENT", "30");
    type(*f, "txtRecNo", "7");
    f->doCommand("Update");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("7"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'CASH' AND Rec_No = 7"), 1);
    type(*f, "txtRecNo", "25");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'CASH' AND Rec_No = 25"), 1);
    click(*f, "cmdAdd");
    EXPECT_EQ(shownText(*f, "txtRecNo"), "26");
}

TEST_P(CashBookTest, ChangingOrRemovingAStoredVoucherNeedsTheRightToUnlockAndIsLogged)
{
    // A cash row of the share application, received into the bank head.
    cashRow(3, QDate(2024, 6, 5), "SHARE FEES", 200, 0, "STATE BANK");
    auto f = open<frmCashBook>();

    // Nobody logged in: the voucher stays locked and is not removed.
    f->unlockRecord();
    EXPECT_TRUE(f->fieldsLocked());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("right to unlock"));
    dialogs().clear();
    click(*f, "cmdRemove");
    EXPECT_EQ(messagesNumbered(13), 0);
    EXPECT_EQ(voucherRows("CASH").size(), 1);

    logInAdministrator();
    dialogs().clear();
    f->unlockRecord();
    EXPECT_FALSE(f->fieldsLocked());
    EXPECT_TRUE(dialogs().messages.isEmpty());
    type(*f, "txtAmt", "250");
    choose(*f, "cboPayment", "Paid");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty());
    auto rows = voucherRows("CASH");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].drAmt, 0);
    EXPECT_DOUBLE_EQ(rows[0].crAmt, 250);
    EXPECT_EQ(rows[0].recNo, 3);
    // The voucher keeps the head it was written with.
    EXPECT_EQ(rows[0].crAc, "STATE BANK");
    EXPECT_TRUE(sessionLog().contains("changed CASH voucher 3"));

    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(messagesNumbered(13), 1);
    EXPECT_TRUE(voucherRows("CASH").isEmpty());
    EXPECT_TRUE(sessionLog().contains("removed CASH voucher 3"));
}

TEST_P(CashBookTest, PrintShowsTheStoredVoucherOnTheVoucherForm)
{
    session().ReptIni.WriteValue("VOUCHER", "Degi", "Cashier");
    cashRow(4, QDate(2024, 4, 5), "OFFICE RENT", 0, 1250.75);
    cashRow(5, QDate(2024, 4, 6), "SHARE FEES", 60, 0);
    auto f = open<frmCashBook>();

    click(*f, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& paid = dialogs().previews[0];
    // An English desk prints English words.
    EXPECT_EQ(paid.texts("lblHead2"), QStringList{"DEBIT VOUCHER"});
    EXPECT_EQ(paid.texts("Text1"), QStringList{"4"});
    EXPECT_EQ(paid.texts("Text2"), QStringList{"05/04/2024"});
    EXPECT_EQ(paid.texts("Text6"), QStringList{"1250.75"});
    EXPECT_EQ(paid.texts("Text8"), QStringList{AmountInWords(1250.75, "", "English")});
    EXPECT_FALSE(paid.texts("Text8")[0].isEmpty());
    EXPECT_EQ(paid.texts("Text9"), QStringList{"OFFICE RENT"});
    EXPECT_EQ(paid.texts("Label9"), QStringList{"Cashier"});
    EXPECT_EQ(paid.texts("lblHead1"), QStringList{session().CompName});

    click(*f, "cmdNext");
    click(*f, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 2);
    EXPECT_EQ(dialogs().previews[1].texts("lblHead2"), QStringList{"CREDIT VOUCHER"});

    // A voucher being entered is not printed before it is stored.
    click(*f, "cmdAdd");
    type(*f, "txtAmt", "10");
    dialogs().clear();
    click(*f, "cmdPrint");
    EXPECT_TRUE(dialogs().previews.isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
}

TEST_P(CashBookTest, TheScrollsCashRowsReadByTheSideOfTheCashHeadAndKeepTheirAmountsWhenSaved)
{
    // The counter scroll's authorisation writes its cash lines with the cash
    // head in Dr_Ac, the other head in Cr_Ac, a receipt in Cr_Amt and a
    // payment in Dr_Amt.
    auto scrollRow = [&](const QString& head, double cr, double dr) {
        TranRow r;
        r.Rec_No = 5;
        r.TranDate = QDate(2024, 6, 10);
        r.M_Type = AccountKind::CASH;
        r.RptMod = AccountKind::CASH;
        r.Dr_Ac = "CASH A/C";
        r.Cr_Ac = head;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Narration = cr >= dr ? "Cash Received" : "Cash Paid";
        return insertTranRowNumbered(db(), r);
    };
    const struct {
        const char* what;
        const char* head;
        double cr, dr;
        const char* payment;
        const char* amount;
    } cases[] = {
        {"receipt", "SHARE FEES", 60, 0, "Received", "60"},
        {"payment", "OFFICE RENT", 0, 40, "Paid", "40"},
        {"exchange", "SHARE FEES", 60, 10, "Received", "50"},
    };
    logInAdministrator();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 rno = scrollRow(c.head, c.cr, c.dr);
        const double cash = headBalance(db(), "CASH A/C", QDate(2024, 6, 30));
        const double other = headBalance(db(), c.head, QDate(2024, 6, 30));
        auto f = open<frmCashBook>(nullptr, rno);
        EXPECT_EQ(shownText(*f, "cboPayment"), c.payment);
        EXPECT_EQ(shownText(*f, "txtAmt"), c.amount);
        EXPECT_EQ(shownText(*f, "txtSub_Ac"), c.head);

        // Unlocked and saved with a new narration only: every amount and head stays.
        f->unlockRecord();
        type(*f, "txtNarration", "Checked");
        dialogs().clear();
        click(*f, "cmdUpdate");
        ASSERT_TRUE(dialogs().messages.isEmpty());
        ASSERT_TRUE(dialogs().errors.isEmpty());
        QSqlQuery q = db().query("SELECT Cr_Ac, Dr_Ac, Cr_Amt, Dr_Amt, Narration FROM TranMast WHERE Rno = ?", {rno});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), c.head);
        EXPECT_EQ(q.value(1).toString(), "CASH A/C");
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), c.cr);
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), c.dr);
        EXPECT_EQ(q.value(4).toString(), "Checked");
        EXPECT_DOUBLE_EQ(headBalance(db(), "CASH A/C", QDate(2024, 6, 30)), cash);
        EXPECT_DOUBLE_EQ(headBalance(db(), c.head, QDate(2024, 6, 30)), other);
    }

    // A changed amount goes to the side the cash head stands on.
    const qint64 rno = scrollRow("SHARE FEES", 70, 0);
    auto f = open<frmCashBook>(nullptr, rno);
    f->unlockRecord();
    type(*f, "txtAmt", "75");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    QSqlQuery q = db().query("SELECT Cr_Ac, Dr_Ac, Cr_Amt, Dr_Amt FROM TranMast WHERE Rno = ?", {rno});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "SHARE FEES");
    EXPECT_EQ(q.value(1).toString(), "CASH A/C");
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 75);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0);
}

KOVIRA_INSTANTIATE_ENGINES(CashBookTest);

} // namespace
