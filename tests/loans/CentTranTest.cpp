// The receipt voucher by receipt number: lines typed in rupees and paise, one
// receipt number of the year's common series per voucher, never a number
// that another receipt carries.

#include "loans/LoansFixture.h"
#include "loans/frmCentTran.h"
#include "forms/QtFormBuilder.h"
#include "support/SocietyRows.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>

namespace kovira::test {

class CentTranTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        addHead("Share Capital");
        addHead("Admission Fee");
        addHead("Cash", "CASH");
        addMember("000001", "Ramesh Patel");
        const QString s = QStringLiteral("RCPTEng");
        session().PolicyIni.WriteValue(s, "TotalField", "2");
        session().PolicyIni.WriteValue(s, "0", "Share Money");
        session().PolicyIni.WriteValue(s, "0Type", "MEMB");
        session().PolicyIni.WriteValue(s, "0AC", "Share Capital");
        session().PolicyIni.WriteValue(s, "1", "Admission Fee");
        session().PolicyIni.WriteValue(s, "1AC", "Admission Fee");
    }

    std::unique_ptr<frmCentTran> openScreen()
    {
        auto s = std::make_unique<frmCentTran>(session());
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }
    static void typeAmount(frmCentTran& s, int row, const QString& keys)
    {
        s.grid()->setFocus();
        s.grid()->setCurrentCell(row, 1);
        QTest::keyClicks(s.grid(), keys);
        QTest::keyClick(s.grid(), Qt::Key_Return);
    }
    static QString cellText(frmCentTran& s, int row, int column = 1)
    {
        auto* item = s.grid()->item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_P(CentTranTest, AmountsShowInRupeesAndPaiseAndAVoucherSavesUnderTheNextReceipt)
{
    postRow(db(), "SAVE", "S00001", QDate(2024, 5, 2), 10, 0, "D", "SAVE", 4);  // receipt 4 of the year
    auto s = openScreen();
    EXPECT_EQ(s->grid()->rowCount(), 7);
    click(*s, "cmdAdd");
    focus(*s, "txtRec_No");
    EXPECT_EQ(edit(*s, "txtRec_No")->text(), "5");
    type(*s, "txtAcNo", "1");
    focus(*s, "txtDr_Ac");
    EXPECT_EQ(s->form().text("lblMName"), "Ramesh Patel");
    EXPECT_EQ(cellText(*s, 1, 4), "000001");
    type(*s, "txtDr_Ac", "Cash");
    // A second point is refused in words, as it is typed.
    typeAmount(*s, 1, "12.3.");
    EXPECT_TRUE(ts->dialogs.messages.last().text.contains("is not an amount"));
    EXPECT_EQ(cellText(*s, 1), "12.30");
    typeAmount(*s, 2, "125.5");
    EXPECT_EQ(cellText(*s, 2), "125.50");
    EXPECT_EQ(cellText(*s, 5), "137.80");
    click(*s, "cmdUpdate");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    const auto rows = db().records("SELECT Sid, Cr_Amt, TranType, Rec_No, Dr_Ac FROM TranMast WHERE RptMod = 'RCPT' "
                                   "ORDER BY Sid");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("Sid").toInt(), 1);
    EXPECT_EQ(rows[0].value("Cr_Amt").toDouble(), 12.3);
    EXPECT_EQ(rows[0].value("TranType").toString(), "");
    EXPECT_FALSE(rows[0].value("TranType").isNull());
    EXPECT_EQ(rows[1].value("Rec_No").toInt(), 5);
}

TEST_P(CentTranTest, AReceiptNumberInUseIsRefusedAndNothingIsReplaced)
{
    postRow(db(), "SAVE", "S00001", QDate(2024, 5, 2), 10, 0, "D", "SAVE", 4);
    auto s = openScreen();
    click(*s, "cmdAdd");
    type(*s, "txtRec_No", "4");
    type(*s, "txtAcNo", "1");
    focus(*s, "txtDr_Ac");
    type(*s, "txtDr_Ac", "Cash");
    typeAmount(*s, 1, "100");
    click(*s, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("already in use"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 4"), 1);
    EXPECT_TRUE(s->adding());
}

TEST_P(CentTranTest, GujaratiKeysTypeTheFontsCharacterAndUnlockingLetsAShownVoucherBeSavedAnew)
{
    auto s = openScreen();
    click(*s, "cmdAdd");
    type(*s, "txtRec_No", "7");
    type(*s, "txtAcNo", "1");
    focus(*s, "txtDr_Ac");
    type(*s, "txtDr_Ac", "Cash");
    typeAmount(*s, 1, "100");

    // Ctrl+Alt with a letter types nothing of its own; in Gujarati it types
    // the font's character at the end of the field.
    type(*s, "txtBankName", "A");
    auto* bank = edit(*s, "txtBankName");
    QTest::keyClick(bank, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(bank->text(), "A");
    ts->setLanguage("Gujarati");
    QTest::keyClick(bank, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(bank->text(), QString("A") + QChar(194));
    EXPECT_EQ(bank->cursorPosition(), 2);
    QTest::keyClick(bank, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(bank->text(), QString("A") + QChar(194));
    click(*s, "cmdUpdate");
    ASSERT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT' AND Rec_No = 7"), 1);
    EXPECT_EQ(value("SELECT BankName FROM TranMast WHERE RptMod = 'RCPT'").toString(), QString("A") + QChar(194));

    // A locked field keeps its text.
    ASSERT_TRUE(bank->isReadOnly());
    QTest::keyClick(bank, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(bank->text(), QString("A") + QChar(194));

    // The right button gives the lock menu, ticked by the lock state.
    QTest::mouseClick(s.get(), Qt::RightButton, {}, QPoint(5, 5));
    auto* menu = s->findChild<QMenu*>("mnuLockUnlock");
    ASSERT_NE(menu, nullptr);
    auto* lock = menu->findChild<QAction*>("optLockUnlock_1");
    auto* unlock = menu->findChild<QAction*>("optLockUnlock_2");
    ASSERT_TRUE(lock && unlock);
    EXPECT_TRUE(lock->isChecked());
    EXPECT_FALSE(unlock->isChecked());

    // Unlocking a stored voucher is for an administrator.
    ts->dialogs.messages.clear();
    unlock->trigger();
    EXPECT_TRUE(lastMessageText().contains("Log in first"));
    EXPECT_TRUE(edit(*s, "txtAcNo")->isReadOnly());
    menu->close();

    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    QTest::mouseClick(s.get(), Qt::RightButton, {}, QPoint(5, 5));
    menu = s->findChildren<QMenu*>("mnuLockUnlock").last();
    menu->findChild<QAction*>("optLockUnlock_2")->trigger();
    EXPECT_FALSE(edit(*s, "txtAcNo")->isReadOnly());
    EXPECT_FALSE(s->button("cmdUpdate")->isEnabled());
    type(*s, "txtBankName", "State Bank");
    EXPECT_TRUE(s->button("cmdUpdate")->isEnabled());
    click(*s, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT' AND Rec_No = 7"), 1);
    EXPECT_EQ(value("SELECT BankName FROM TranMast WHERE RptMod = 'RCPT'").toString(), "State Bank");
    EXPECT_TRUE(edit(*s, "txtAcNo")->isReadOnly());
}

KOVIRA_INSTANTIATE_ENGINES(CentTranTest);

} // namespace kovira::test
