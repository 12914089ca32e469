// The bank book: bank vouchers with their cheques, the proposed cheque
// number, and the one row it opens for.

#include "BooksFixture.h"

#include "books/frmBankBook.h"
#include "ledger/TranMast.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class BankBookTest : public BooksTest {
protected:
    qint64 row(const QString& kind, double recNo, const QString& chqNo = QString())
    {
        TranRow r;
        r.Rec_No = recNo;
        r.TranDate = QDate(2024, 6, 1);
        r.M_Type = kind;
        r.RptMod = kind;
        r.Cr_Ac = kind == "BANK" ? "STATE BANK" : "CASH A/C";
        r.Dr_Ac = "SHARE FEES";
        r.Dr_Amt = 100;
        r.Chq_No = chqNo;
        return insertTranRowNumbered(db(), r);
    }
    static bool shown(QWidget& w, const char* name) { return !w.findChild<QWidget*>(name)->isHidden(); }
};

TEST_P(BankBookTest, AReceiptIntoTheBankKeepsTheChequeOfTheParty)
{
    auto f = open<frmBankBook>();
    click(*f, "cmdAdd");
    EXPECT_EQ(shownText(*f, "txtRecNo"), "1");
    // Money paid shows the society's cheque number; money received the party's cheque.
    EXPECT_TRUE(shown(*f, "txtChq_No"));
    EXPECT_FALSE(shown(*f, "freBank"));
    choose(*f, "cboPayment", "Received");
    EXPECT_FALSE(shown(*f, "txtChq_No"));
    EXPECT_TRUE(shown(*f, "freBank"));

    // The bank head looked up among the heads.
    dialogs().lookups.enqueue(LookupScript{.typed = "STATE"});
    QTest::keyClick(f->findChild<QComboBox*>("cboBankName")->lineEdit(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(shownText(*f, "cboBankName"), "STATE BANK");
    type(*f, "dtpTranDate", "14/06/2024");
    type(*f, "txtAmt", "2500");
    type(*f, "txtSub_Ac", "SHARE FEES");
    type(*f, "txtNarration", "Fees by cheque");
    type(*f, "txtP_Bank", "City Bank");
    type(*f, "txtP_Chq", "445566");
    type(*f, "txtBranchNm", "Station Road");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty());
    ASSERT_TRUE(dialogs().errors.isEmpty());

    const auto rows = voucherRows("BANK");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].mType, "BANK");
    EXPECT_EQ(rows[0].recNo, 1);
    EXPECT_EQ(rows[0].payment, "Received");
    EXPECT_EQ(rows[0].crAc, "STATE BANK");
    EXPECT_EQ(rows[0].drAc, "SHARE FEES");
    EXPECT_DOUBLE_EQ(rows[0].drAmt, 2500);
    EXPECT_DOUBLE_EQ(rows[0].crAmt, 0);
    EXPECT_EQ(rows[0].bankName, "City Bank");
    EXPECT_EQ(rows[0].pChqNo, "445566");
    EXPECT_EQ(rows[0].branch, "Station Road");

    // A bank head that is no ledger head is refused at the save.
    click(*f, "cmdAdd");
    EXPECT_EQ(shownText(*f, "cboBankName"), "STATE BANK");
    f->findChild<QComboBox*>("cboBankName")->setCurrentText("NO SUCH BANK");
    type(*f, "dtpTranDate", "14/06/2024");
    type(*f, "txtAmt", "10");
    type(*f, "txtSub_Ac", "OFFICE RENT");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_EQ(messagesNumbered(19), 1);
    EXPECT_EQ(voucherRows("BANK").size(), 1);
}

TEST_P(BankBookTest, AddProposesTheChequeNumberAfterTheGreatestNumericOne)
{
    row("SAVE", 1, "000123");
    row("LOAN", 2, "CHQ-900");
    row("BANK", 3, "99");
    auto f = open<frmBankBook>();
    click(*f, "cmdAdd");
    EXPECT_EQ(shownText(*f, "txtChq_No"), "124");
    EXPECT_EQ(shownText(*f, "txtRecNo"), "4");
}

TEST_P(BankBookTest, OpenedForARowItShowsOnlyABankVoucher)
{
    const qint64 cash = row("CASH", 5);
    const qint64 bank = row("BANK", 6);

    frmBankBook forCash(session(), nullptr, cash);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("not a bank voucher"));
    EXPECT_EQ(forCash.rows().count(), 0);
    EXPECT_EQ(shownText(forCash, "txtRecNo"), "");
    EXPECT_FALSE(enabled(forCash, "cmdRemove"));

    dialogs().clear();
    frmBankBook forBank(session(), nullptr, bank);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_EQ(forBank.rows().count(), 1);
    EXPECT_EQ(shownText(forBank, "txtRecNo"), "6");
    EXPECT_EQ(shownText(forBank, "cboBankName"), "STATE BANK");
    EXPECT_EQ(shownText(forBank, "cboPayment"), "Received");

    // Removing it needs the right to unlock records.
    forBank.pressButton("cmdRemove");
    EXPECT_EQ(messagesNumbered(13), 0);
    EXPECT_EQ(voucherRows("BANK").size(), 1);
    logInAdministrator();
    dialogs().answers.enqueue(Answer::Yes);
    forBank.pressButton("cmdRemove");
    EXPECT_TRUE(voucherRows("BANK").isEmpty());
    EXPECT_TRUE(sessionLog().contains("removed BANK voucher 6"));
}

KOVIRA_INSTANTIATE_ENGINES(BankBookTest);

} // namespace
