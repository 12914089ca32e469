// The fixed-deposit transaction screen: single rows of a receipt, the
// receipt number typed, the deposit's own checks, and the rows of closings
// and opening entries kept to their own screens.

#include "FixedDepositsFixture.h"

#include "fixed_deposits/frmFdTran.h"
#include "ledger/HeadDayTotals.h"
#include "forms/QtVoucherDrillDown.h"
#include "shell/QtScreenRegistry.h"

#include <QComboBox>
#include <QLabel>

using namespace kovira;
using namespace kovira::test;

namespace {

class FdTranTest : public FixedDepositsTest {
protected:
    void SetUp() override
    {
        FixedDepositsTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"1", "No such deposit."}, {"24", "There are no deposits."}})
            session().LenguageIni.WriteValue("ERRENG", no, message);
        session().PolicyIni.WriteValue("GENERAL", "CASH", "Cash");
        session().PolicyIni.WriteValue("FIXD", "FixdPosting", "Fixed Deposit");
        for (const auto& [name, dbcr] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CR", "CR"}, {"DR", "DB"}})
            db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES (?, ?, 'FIX DEPOSIT')", {name, dbcr});
        addHolder("000001", "Asha Patel");
        addReceipt("000001", "000001", 10000, QDate(2024, 4, 1));
        addReceipt("000002", "000001", 5000, QDate(2024, 4, 1), QDate(2024, 5, 1));
    }

    static void chooseType(QWidget& w, const QString& type)
    {
        auto* c = w.findChild<QComboBox*>("cboTranType");
        c->setCurrentIndex(c->findText(type));
    }
    void typeEntry(QWidget& f, const QString& fdrNo, const QString& type, const QString& amount,
                   const QString& recNo = QString())
    {
        click(f, "cmdAdd");
        this->type(f, "txtAcNo", fdrNo);
        focus(f, "txtRec_No");
        this->type(f, "txtRec_No", recNo);
        this->type(f, "dtpTranDate", "10/06/2024");
        chooseType(f, type);
        this->type(f, "txtCr_Amt", amount);
        focus(f, "txtNarration");
    }
    int fixdRows() { return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'FIXD'"); }
};

TEST_P(FdTranTest, ACreditEntryIsSavedInTheCreditAmountOnlyAndAnUnknownHeadIsRefused)
{
    auto f = open<frmFdTran>();
    typeEntry(*f, "1", "CR", "500", "41");
    EXPECT_EQ(edit(*f, "txtAcNo")->text(), "000001");
    EXPECT_EQ(f->findChild<QLabel*>("lblMName")->text().trimmed(), "Asha Patel");
    EXPECT_FALSE(edit(*f, "txtDr_Amt")->isEnabled()) << "a credit type takes the credit amount only";
    type(*f, "txtDr_Ac", "Nowhere");
    focus(*f, "txtNarration");
    EXPECT_EQ(dialogs().messages.last().number, 19);
    type(*f, "txtDr_Ac", "Cash");
    focus(*f, "txtNarration");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    QSqlQuery q = db().query("SELECT Rec_No, TranType, Cr_Amt, Dr_Amt, Dr_Ac, Cr_Ac, RptMod, Sid, Payment FROM TranMast "
                             "WHERE M_Type = 'FIXD' AND AcNo = '000001'");
    ASSERT_TRUE(q.next()) << lastMessageText().toStdString();
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 41);
    EXPECT_EQ(q.value(1).toString(), "CR");
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 500);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0);
    EXPECT_EQ(q.value(4).toString(), "Cash");
    EXPECT_EQ(q.value(5).toString(), "Fixed Deposit");
    EXPECT_EQ(q.value(6).toString(), "FIXD");
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 0);
    EXPECT_EQ(q.value(8).toString(), "");

    // The credit head of the chart is checked again at save.
    typeEntry(*f, "1", "CR", "100");
    edit(*f, "txtCr_Ac")->setText("Nowhere");
    click(*f, "cmdUpdate");
    EXPECT_EQ(dialogs().messages.last().number, 19);
    EXPECT_EQ(fixdRows(), 1);
    click(*f, "cmdCancel");

    // An unknown receipt: message 1; a closed one takes no new entry.
    typeEntry(*f, "9", "CR", "100");
    EXPECT_GE(messagesNumbered(1), 1);
    click(*f, "cmdCancel");
    typeEntry(*f, "2", "CR", "100");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("was closed on")) << lastMessageText().toStdString();
    EXPECT_EQ(fixdRows(), 1);
}

TEST_P(FdTranTest, ClosingRowsAndOpeningEntriesAreShownButKeptToTheirOwnScreens)
{
    addLedgerRow("FIXD", "000002", QDate(2024, 5, 1), 0, 5000, "Fixed Deposit", "FCLO", 3);
    db().exec("UPDATE TranMast SET TranType = 'P'");
    noteLedgerRows(db(), "TranType = 'P'", {});
    const qint64 rno = value("SELECT Rno FROM TranMast").toLongLong();

    // The ledger's drill-down opens the screen on a "FIXD" row by its Rno.
    VoucherScreens screens;
    registerVoucherScreens(screens);
    ASSERT_TRUE(screens.contains("FIXD"));
    EXPECT_EQ(screens.find("FIXD")->screen, "frmFdTran");

    auto f = std::make_unique<frmFdTran>(session(), nullptr, double(rno));
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    EXPECT_EQ(f->rows().count(), 1);
    EXPECT_EQ(edit(*f, "txtDr_Amt")->text(), "5000.00");
    f->unlockRecord();
    EXPECT_TRUE(lastMessageText().contains("re-opening")) << lastMessageText().toStdString();
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(FdTranTest);
