// saved with the receipt, the period and maturity, the save's checks, the
// counter receipt, removal, and the re-opening of a closed receipt.

#include <QApplication>
#include "FixedDepositsFixture.h"

#include "core/NumberFormat.h"
#include "fixed_deposits/FixedDeposits.h"
#include "fixed_deposits/frmFdMaster.h"

#include <QApplication>
#include <QSqlQuery>

using namespace kovira;
using namespace kovira::test;

namespace {

class FdMasterTest : public FixedDepositsTest {
protected:
    void SetUp() override
    {
        FixedDepositsTest::SetUp();
        addHolder("000001", "Asha Patel");
    }

    // A new receipt typed on the open screen, ready for Update.
    void typeNewReceipt(QWidget& f, const QString& opened, const QString& amount, const QString& cashBank)
    {
        click(f, "cmdAdd");
        type(f, "txtAcNo", "1");
        type(f, "dtpFd_Date", opened);
        type(f, "txtFd_Amt", amount);
        type(f, "txtPMonth", "12");
        type(f, "txtPDay", "0");
        type(f, "txtRoi", "8");
        type(f, "txtCashbkAc", cashBank);
        focus(f, "txtTrAcNo");
    }
    int openingEntries(const QString& fdrNo)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND M_Type = 'FIXD' AND Payment = 'NewFD'",
                     {fdrNo});
    }
};

TEST_P(FdMasterTest, AReceiptOfTheYearKeepsOneOpeningEntryThatFollowsItsAmountAndHead)
{
    auto f = open<frmFdMaster>();
    typeNewReceipt(*f, "01/04/2024", "10000", "Cash");
    EXPECT_EQ(text(*f, "txtFdrNo"), "000001");
    EXPECT_EQ(text(*f, "dtpAsOfDate"), "01/04/2024");
    EXPECT_EQ(text(*f, "dtpMatu_Date"), "01/04/2025");
    EXPECT_EQ(text(*f, "txtName"), "Asha Patel");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_EQ(f->state(), QtMasterForm::State::Browse) << lastMessageText().toStdString();

    QSqlQuery q = db().query("SELECT Cr_Amt, Dr_Amt, Dr_Ac, Cr_Ac, TranDate, RptMod, Rec_No FROM TranMast "
                             "WHERE AcNo = '000001' AND M_Type = 'FIXD' AND Payment = 'NewFD'");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 10000);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 0);
    EXPECT_EQ(q.value(2).toString(), "Cash");
    EXPECT_EQ(q.value(3).toString(), "Fixed Deposit");
    EXPECT_EQ(toDate(q.value(4)), QDate(2024, 4, 1));
    EXPECT_EQ(q.value(5).toString(), "FIXD");
    EXPECT_FALSE(q.next());
    EXPECT_DOUBLE_EQ(value("SELECT Matu_Amt FROM FDMaster WHERE FdrNo = '000001'").toDouble(),
                     FdMaturityFor(session(), "Simple", 10000, QDate(2024, 4, 1), QDate(2025, 4, 1), 8).amount);

    // 10000 becomes 12000: one row of 12000, and the maturity amount follows
    // the amount although the rate was not left again.
    f->unlockRecord();
    type(*f, "txtFd_Amt", "12000");
    click(*f, "cmdUpdate");
    EXPECT_EQ(openingEntries("000001"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE AcNo = '000001' AND Payment = 'NewFD'").toDouble(), 12000);
    EXPECT_DOUBLE_EQ(value("SELECT Matu_Amt FROM FDMaster WHERE FdrNo = '000001'").toDouble(),
                     FdMaturityFor(session(), "Simple", 12000, QDate(2024, 4, 1), QDate(2025, 4, 1), 8).amount);

    // A receipt is money received: an emptied Cash/Bank is refused, naming
    // the field, and the receipt keeps its entry.
    f->unlockRecord();
    erase(*f, "txtCashbkAc");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(19), 1);
    EXPECT_TRUE(lastMessageText().contains("Cash/Bank is empty")) << lastMessageText().toStdString();
    EXPECT_TRUE(lastMessageText().contains("Type the cash or bank head that takes the deposit in Cash/Bank, or choose "
                                           "one there (Page Down)."))
        << lastMessageText().toStdString();
    EXPECT_EQ(openingEntries("000001"), 1);
    EXPECT_EQ(value("SELECT CashbkAc FROM FDMaster WHERE FdrNo = '000001'").toString(), "Cash");
    click(*f, "cmdCancel");

    // A receipt opened the day before the year writes none.
    typeNewReceipt(*f, "31/03/2024", "5000", "Cash");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 2);
    EXPECT_EQ(openingEntries("000002"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
}

// The period typed in months and left by a click in the rate, the days
// never entered: the maturity is worked out as when Tab goes through the
// days, and a period changed so later moves the maturity amount with it.
TEST_P(FdMasterTest, ThePeriodLeftByAClickWorksOutTheMaturity)
{
    auto f = open<frmFdMaster>();
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "1");
    type(*f, "dtpFd_Date", "01/04/2024");
    type(*f, "txtFd_Amt", "10000");
    type(*f, "txtPMonth", "12");
    focus(*f, "txtRoi");
    EXPECT_EQ(text(*f, "dtpMatu_Date"), "01/04/2025");
    type(*f, "txtRoi", "8");
    focus(*f, "txtCashbkAc");
    const QString year = numberText(FdMaturityFor(session(), "Simple", 10000, QDate(2024, 4, 1), QDate(2025, 4, 1), 8).amount);
    EXPECT_EQ(text(*f, "txtMatu_Amt"), year);

    type(*f, "txtPMonth", "24");
    focus(*f, "txtCashbkAc");
    EXPECT_EQ(text(*f, "dtpMatu_Date"), "01/04/2026");
    EXPECT_EQ(text(*f, "txtMatu_Amt"),
              numberText(FdMaturityFor(session(), "Simple", 10000, QDate(2024, 4, 1), QDate(2026, 4, 1), 8).amount));
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

// Several desks adding receipts at once: the number the screen proposed, and
// the clerk left, is taken at another desk before the clerk leaves it or
// before the save. It gives way to the next free one (no message 7, no other
// receipt shown for changes), and the save takes a number that is free.
TEST_P(FdMasterTest, AProposedReceiptNumberTakenAtAnotherDeskGivesWayToTheNextFreeOne)
{
    auto f = open<frmFdMaster>();
    click(*f, "cmdAdd");
    focus(*f, "txtFdrNo");
    EXPECT_EQ(text(*f, "txtFdrNo"), "000001");
    addReceipt("000001", "000001", 5000, QDate(2024, 4, 1));  // saved at another desk
    dialogs().clear();
    type(*f, "txtAcNo", "1");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(text(*f, "txtFdrNo"), "000002");
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    type(*f, "dtpFd_Date", "01/04/2024");
    type(*f, "txtFd_Amt", "10000");
    type(*f, "txtPMonth", "12");
    type(*f, "txtPDay", "0");
    type(*f, "txtRoi", "8");
    type(*f, "txtCashbkAc", "Cash");
    addReceipt("000002", "000001", 6000, QDate(2024, 4, 1));  // and the next one too
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_EQ(f->state(), QtMasterForm::State::Browse) << lastMessageText().toStdString();
    EXPECT_DOUBLE_EQ(value("SELECT Fd_Amt FROM FDMaster WHERE FdrNo = '000003'").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(value("SELECT Fd_Amt FROM FDMaster WHERE FdrNo = '000001'").toDouble(), 5000);
}

TEST_P(FdMasterTest, AReceiptOpenedBeforeTheYearShowsAndKeepsItsStoredHead)
{
    addReceipt("000001", "000001", 5000, QDate(2023, 6, 1));
    db().exec("UPDATE FDMaster SET CashbkAc = 'State Bank'");
    addLedgerRow("FIXD", "000001", QDate(2023, 6, 1), 5000, 0, "Fixed Deposit");
    db().exec("UPDATE TranMast SET Payment = 'NewFD'");
    auto f = open<frmFdMaster>();
    EXPECT_EQ(text(*f, "txtCashbkAc"), "State Bank");
    f->unlockRecord();
    type(*f, "txtExtDetail", "Renewed by post");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT CashbkAc FROM FDMaster").toString(), "State Bank");
    EXPECT_EQ(value("SELECT ExtDetail FROM FDMaster").toString(), "Renewed by post");
    EXPECT_EQ(openingEntries("000001"), 1) << "the former year's entry is not touched";
}

TEST(FdMaturityTest, ThePeriodTheMaturityDateAndTheSchemeGiveTheMaturity)
{
    struct Case {
        QDate asOf;
        int months, days;
        QDate maturity;
    };
    for (const Case& c : {Case{QDate(2010, 4, 15), 12, 0, QDate(2011, 4, 15)},
                          Case{QDate(2010, 1, 31), 1, 0, QDate(2010, 2, 28)},
                          Case{QDate(2012, 1, 31), 1, 0, QDate(2012, 2, 29)},
                          Case{QDate(2010, 1, 31), 2, -30, QDate(2010, 3, 1)},
                          Case{QDate(2010, 4, 15), 0, 45, QDate(2010, 5, 30)}})
        EXPECT_EQ(FdMaturityDate(c.asOf, c.months, c.days), c.maturity) << c.asOf.toString().toStdString();

    const FdPeriod p = FdPeriodFromMaturity(QDate(2010, 1, 31), QDate(2010, 3, 1));
    EXPECT_EQ(p.months, 2);
    EXPECT_EQ(p.days, -30);
    const FdPeriod q = FdPeriodFromMaturity(QDate(2010, 4, 15), QDate(2011, 4, 20));
    EXPECT_EQ(q.months, 12);
    EXPECT_EQ(q.days, 5);
}

TEST_P(FdMasterTest, APensionPaysItsInterestEachPeriodAndMaturesAtItsAmount)
{
    const FdMaturity m =
        FdMaturityFor(session(), "Monthly Pension Scheme", 100000, QDate(2010, 4, 15), QDate(2011, 4, 15), 9);
    EXPECT_DOUBLE_EQ(m.amount, 100000);
    ASSERT_TRUE(m.periodic.has_value());
    EXPECT_DOUBLE_EQ(*m.periodic, 750);
    EXPECT_FALSE(FdMaturityFor(session(), "Simple", 100000, QDate(2010, 4, 15), QDate(2011, 4, 15), 9).periodic);

    // On the screen: the rate left fills both amounts; a maturity amount
    // there is worked out again only when the clerk says so (message 45).
    auto f = open<frmFdMaster>();
    click(*f, "cmdAdd");
    typeCombo(*f, "cboScheme", "Monthly Pension Scheme");
    type(*f, "dtpFd_Date", "15/04/2024");
    type(*f, "txtFd_Amt", "100000");
    type(*f, "txtPMonth", "12");
    type(*f, "txtPDay", "0");
    type(*f, "txtRoi", "9");
    focus(*f, "dtpMatu_Date");
    EXPECT_EQ(text(*f, "dtpMatu_Date"), "15/04/2025");
    EXPECT_EQ(text(*f, "txtMatu_Amt"), "100000");
    EXPECT_EQ(text(*f, "txtMont_Amt"), "750");
    dialogs().answers.enqueue(Answer::No);
    type(*f, "txtRoi", "12");
    focus(*f, "dtpMatu_Date");
    EXPECT_EQ(messagesNumbered(45), 1);
    EXPECT_EQ(text(*f, "txtMont_Amt"), "750");
    // The save works the payout out again from the rate now typed.
    type(*f, "txtAcNo", "1");
    type(*f, "txtCashbkAc", "Cash");
    click(*f, "cmdUpdate");
    EXPECT_DOUBLE_EQ(value("SELECT Mont_Amt FROM FDMaster").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(value("SELECT Matu_Amt FROM FDMaster").toDouble(), 100000);

    // The stored receipt, only browsed: leaving its rate asks all the same,
    // and No leaves the amounts shown as they are.
    ASSERT_TRUE(f->form().isLocked("txtRoi"));
    const QString shown = text(*f, "txtMont_Amt");
    dialogs().answers.enqueue(Answer::No);
    focus(*f, "txtRoi");
    focus(*f, "dtpMatu_Date");
    EXPECT_EQ(messagesNumbered(45), 2);
    EXPECT_EQ(text(*f, "txtMont_Amt"), shown);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(FdMasterTest, AMaturityDateWithoutAPeriodGivesThePeriodFromTheOpeningDate)
{
    auto f = open<frmFdMaster>();
    click(*f, "cmdAdd");
    type(*f, "dtpFd_Date", "31/01/2024");
    focus(*f, "txtFd_Amt");
    dialogs().answers.enqueue(Answer::Yes);
    type(*f, "dtpMatu_Date", "01/03/2024");
    focus(*f, "txtMatu_Amt");
    EXPECT_EQ(text(*f, "txtPMonth"), "2");
    EXPECT_EQ(text(*f, "txtPDay"), "-30");
    // With a period typed the question is not asked.
    const int asked = int(dialogs().messages.size());
    type(*f, "dtpMatu_Date", "05/03/2024");
    focus(*f, "txtMatu_Amt");
    EXPECT_EQ(int(dialogs().messages.size()), asked);
}

TEST_P(FdMasterTest, AReceiptWhoseSchemeHasNoHeadOrWithoutCashBankIsRefusedAndWritesNothing)
{
    // A new society's scheme whose head nobody set: the receipt would post
    // the cash with no head on the other side.
    session().PolicyIni.WriteValue("FIXD", "Simple", "");
    auto f = open<frmFdMaster>();
    typeNewReceipt(*f, "01/05/2024", "10000", "Cash");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(19), 1);
    EXPECT_TRUE(lastMessageText().contains("[FIXD] Simple is empty")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    // The head set, but no Cash/Bank: refused the same way, not saved
    // without its money.
    session().PolicyIni.WriteValue("FIXD", "Simple", "Fixed Deposit");
    erase(*f, "txtCashbkAc");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(19), 2);
    EXPECT_TRUE(lastMessageText().contains("Cash/Bank is empty")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    // Both given: one whole voucher.
    type(*f, "txtCashbkAc", "Cash");
    focus(*f, "txtTrAcNo");
    click(*f, "cmdUpdate");
    EXPECT_EQ(f->state(), QtMasterForm::State::Browse) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = 'Fixed Deposit' AND Dr_Ac = 'Cash' "
                    "AND Cr_Amt = 10000"),
              1);
}

TEST_P(FdMasterTest, ACashBankThatIsNoHeadIsRefusedAsItIsLeftNamingTheField)
{
    auto f = open<frmFdMaster>();
    typeNewReceipt(*f, "01/04/2024", "10000", "Csh");
    ASSERT_EQ(messagesNumbered(19), 1);
    EXPECT_TRUE(lastMessageText().contains("Cash/Bank: \"Csh\" is not a head of the chart."))
        << lastMessageText().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<QWidget*>("txtCashbkAc"));
}

TEST_P(FdMasterTest, TheSaveRefusesAnUnknownHolderAnUnknownHeadAndAClosedReceipt)
{
    auto f = open<frmFdMaster>();
    typeNewReceipt(*f, "01/05/2024", "10000", "Petty Cash");
    EXPECT_EQ(messagesNumbered(19), 1);
    type(*f, "txtCashbkAc", "Cash");
    type(*f, "txtAcNo", "9");
    focus(*f, "txtTrAcNo");
    EXPECT_TRUE(lastMessageText().contains("000009")) << lastMessageText().toStdString();
    // Where a holder is added is said by its menu path.
    EXPECT_TRUE(lastMessageText().endsWith("or add the holder first in Masters > Fix Deposit > Fix Deposit Member "
                                           "Master."))
        << lastMessageText().toStdString();
    f->doCommand("Update");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 0);
    // An empty holder number opens the holder master, to add the holder.
    erase(*f, "txtAcNo");
    focus(*f, "txtTrAcNo");
    QApplication::processEvents();
    bool holderMaster = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmFDMember" && w->isVisible()) {
            holderMaster = true;
            w->close();
        }
    EXPECT_TRUE(holderMaster);
    click(*f, "cmdCancel");

    addReceipt("000005", "000001", 1000, QDate(2024, 5, 1), QDate(2024, 6, 1));
    auto g = open<frmFdMaster>();
    EXPECT_EQ(text(*g, "dtpCl_Dt"), "01/06/2024");
    g->unlockRecord();
    type(*g, "txtFd_Amt", "2000");
    click(*g, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(8), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Fd_Amt FROM FDMaster").toDouble(), 1000);
}

TEST_P(FdMasterTest, TheCounterReceiptOfferedAfterTheSavePrintsTheOpeningEntry)
{
    session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
    session().CustReptIni.WriteValue("Receipt", "TotalField", "10");
    addLedgerRow("SAVE", "000009", QDate(2024, 5, 1), 100, 0, "Saving", "SAVE", 41);
    auto f = open<frmFdMaster>();
    typeNewReceipt(*f, "01/05/2024", "10000", "Cash");
    focus(*f, "txtRec_No");
    EXPECT_EQ(text(*f, "txtRec_No"), "42");
    type(*f, "txtChq_No", "556677");
    type(*f, "txtBankName", "State Bank");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_EQ(value("SELECT Rec_No FROM TranMast WHERE Payment = 'NewFD'").toInt(), 42);
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& doc = dialogs().previews.last();
    EXPECT_TRUE(doc.texts("Text1").contains("Fix Deposit"));
    EXPECT_TRUE(doc.texts("txtName").contains("Asha Patel"));
    // Both copies carry the receipt number.
    EXPECT_EQ(doc.texts("txtRec_No"), QStringList{"42"});
    EXPECT_EQ(doc.texts("Text12"), QStringList{"42"});
    EXPECT_TRUE(doc.texts("txtBankDet1").contains("State Bank-556677"));
    EXPECT_EQ(session().CustReptIni.GetValue("Receipt", "DirectPrint"), "N");
}

TEST_P(FdMasterTest, AReceiptOpenedOnAClosedDayIsNotRemovedUntilTheDayIsOpened)
{
    // The receipt's own date counts, not the date interest runs from.
    addReceipt("000001", "000001", 10000, QDate(2024, 4, 1));
    db().exec("UPDATE FDMaster SET AsOfDate = ?", {QDate(2024, 4, 2)});
    openDay(QDate(2024, 4, 2));
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    auto f = open<frmFdMaster>();
    dialogs().clear();
    click(*f, "cmdRemove");
    ASSERT_EQ(dialogs().messages.size(), 1) << "nothing is asked";
    EXPECT_EQ(dialogs().messages[0].title, "Day Open");
    EXPECT_TRUE(dialogs().messages[0].text.contains("01/04/2024")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 1);

    openDay(QDate(2024, 4, 1));
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 0);
}

TEST_P(FdMasterTest, AReceiptGoesWithItsOpeningEntryUnlessOtherRowsOrALoanHoldIt)
{
    auto f = open<frmFdMaster>();
    typeNewReceipt(*f, "01/05/2024", "10000", "Cash");
    click(*f, "cmdUpdate");
    ASSERT_EQ(openingEntries("000001"), 1);

    db().exec("INSERT INTO LoanMast (Lno, Mno, FrmType, FrmAcNo, SecDate, LoanAmt) VALUES ('L00001', '000001', 'FIXD', "
              "'000001', ?, 5000)",
              {QDate(2024, 5, 2)});
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_TRUE(lastMessageText().contains("L00001")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 1);

    db().exec("DELETE FROM LoanMast");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 0);
    EXPECT_EQ(openingEntries("000001"), 0);
}

class FdReopenTest : public FdMasterTest {
protected:
    const QDate closed{2024, 6, 10};

    // Receipt 000001 closed on the 10th by voucher 55: its interest and
    // payout legs, the loan L00001 it cleared and a transfer of the rest into
    // saving account 000009, with a pending payment line in the scroll.
    void closeByFixture()
    {
        addReceipt("000001", "000001", 10000, QDate(2024, 4, 1), closed);
        addReceipt("000002", "000001", 3000, QDate(2024, 4, 1), closed);
        db().exec("INSERT INTO LoanMast (Lno, Mno, FrmType, FrmAcNo, SecDate, LoanAmt, cl_Dt) VALUES ('L00001', "
                  "'000001', 'FIXD', '000001', ?, 4000, ?)",
                  {QDate(2024, 4, 5), closed});
        const auto leg = [&](const char* type, const char* kind, const char* acNo, double cr, double dr, double recNo) {
            db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, "
                      "Dr_Ac, RptMod) VALUES (?, 0, ?, ?, ?, ?, ?, ?, 'Fixed Deposit', 'Cash', 'FCLO')",
                      {recNo, QString(kind), QString(acNo), closed, QString(type), cr, dr});
        };
        leg("PI", "FIXD", "000001", 300, 0, 55);
        leg("CI", "LOAN", "L00001", 0, 40, 55);
        leg("CL", "LOAN", "L00001", 4040, 0, 55);
        leg("", "FIXD", "000001", 0, 4040, 55);
        leg("P", "FIXD", "000001", 0, 6260, 55);
        db().exec("UPDATE TranMast SET Cr_Ac = NULL WHERE TranType = 'P'");
        leg("P", "SAVE", "000009", 6260, 0, 55);
        // Another receipt's closing the same day, and a saving deposit.
        leg("P", "FIXD", "000002", 0, 3000, 56);
        leg("P", "SAVE", "000009", 3000, 0, 56);
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, Cr_Amt, Dr_Amt, RptMod) VALUES (57, 'SAVE', "
                  "'000009', ?, 6260, 0, 'SAVE')",
                  {closed});
        db().exec("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, Rec_No, M_Type, AcNo, Cr_Amt, Dr_Amt, "
                  "Narration) VALUES (?, 'Payment', 3, 0, 'FIXD', '000001', 0, 10300, 'F.D.Payment')",
                  {closed});
        rebuildHeadDayTotals(db());
    }
    void reopen(QWidget& f)
    {
        dialogs().answers.enqueue(Answer::Yes);
        click(f, "cmdReOpen");
    }
};

TEST_P(FdReopenTest, ReOpenUndoesTheWholeClosingAndNothingElse)
{
    closeByFixture();
    auto f = open<frmFdMaster>();
    EXPECT_FALSE(text(*f, "dtpCl_Dt").isEmpty());
    reopen(*f);
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_TRUE(value("SELECT Cl_Dt FROM FDMaster WHERE FdrNo = '000001'").isNull());
    EXPECT_TRUE(value("SELECT cl_Dt FROM LoanMast WHERE Lno = 'L00001'").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 55"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No IN (56, 57)"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 0);
    // The screen shows the receipt as it now stands.
    EXPECT_TRUE(text(*f, "dtpCl_Dt").isEmpty());

    // Open now: Re-Open says so and changes nothing.
    reopen(*f);
    EXPECT_EQ(lastMessageText(), "A/c not closed, be careful");
}

TEST_P(FdReopenTest, ARenewalOrAnAuthorisedPaymentIsNotUndone)
{
    closeByFixture();
    db().exec("UPDATE ScrollMast SET Authorisedstat = 'Y'");
    auto f = open<frmFdMaster>();
    reopen(*f);
    EXPECT_TRUE(lastMessageText().contains("authorised")) << lastMessageText().toStdString();
    EXPECT_FALSE(value("SELECT Cl_Dt FROM FDMaster WHERE FdrNo = '000001'").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 55"), 6);

    db().exec("UPDATE ScrollMast SET Authorisedstat = NULL");
    db().exec("UPDATE FDMaster SET RenewTo = '000003' WHERE FdrNo = '000001'");
    reopen(*f);
    EXPECT_TRUE(lastMessageText().contains("renewal")) << lastMessageText().toStdString();
    EXPECT_FALSE(value("SELECT cl_Dt FROM LoanMast").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 1);
}

TEST_P(FdMasterTest, CloseSaysWhetherTheReceiptIsClosedAndPrintOpensTheCertificates)
{
    addReceipt("000001", "000001", 1000, QDate(2024, 5, 1));
    auto f = open<frmFdMaster>();
    click(*f, "cmdClose");
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmFDClose"}) << "an open receipt opens the closing screen";
    db().exec("UPDATE FDMaster SET Cl_Dt = ?", {QDate(2024, 6, 1)});
    click(*f, "cmdClose");
    EXPECT_EQ(lastMessageText(), "A/c already closed, So now you can not close it again");
    EXPECT_EQ(text(*f, "dtpCl_Dt"), "01/06/2024");
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(FdMasterTest);
KOVIRA_INSTANTIATE_ENGINES(FdReopenTest);
