// The deposit closing screen driven as a clerk drives it: the account's
// figures in the summary grid, the closing date left to work out the
// interest and the loan, figures typed over in the grid, and Update.

#include "DepositClosingFixture.h"

#include "books/PresentBalance.h"
#include "closing/frmDailyMonthlyClose.h"
#include "core/NumberFormat.h"
#include "forms/QtFormBuilder.h"
#include "ledger/DepositClosingInterest.h"
#include "deposits/DepositAccounts.h"
#include "deposits/frmMAccountMaster.h"
#include "savings/SavingAccounts.h"
#include "savings/frmSavingMaster.h"

#include <QLabel>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class frmDailyMonthlyCloseTest : public DepositClosingTest {
protected:
    void SetUp() override
    {
        DepositClosingTest::SetUp();
        auto& p = session().PolicyIni;
        p.WriteValue("PIPG", "FixPolicy", "N");
        p.WriteValue("PIPG", "ROI", "0");
        p.WriteValue("PIPG", "Int_Type", "D");
        p.WriteValue("PIMA", "Int_Type", "D");
        p.WriteValue("PIPG", "commission", "2");
        p.WriteValue("PIPG", "StationeryCharges", "10");
    }
    void TearDown() override
    {
        setSavingClosingScreen({});
        DepositClosingTest::TearDown();
    }

    std::unique_ptr<frmDailyMonthlyClose> openClosing(const QString& kind, const QString& acNo,
                                                      const QDate& matures = QDate(2025, 6, 1))
    {
        DepositClosingOpen o{kind, acNo, kind == "PIPG" ? "A001" : "", matures, QDate()};
        auto s = std::make_unique<frmDailyMonthlyClose>(session(), o);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }
    // The closing date typed and left.
    void closeOn(frmDailyMonthlyClose& f, const QDate& date)
    {
        type(f, "dtpCl_Dt", date.toString("dd/MM/yyyy"));
        focus(f, "txtRec_No");
    }
    static void typeInGrid(frmDailyMonthlyClose& f, int row, const QString& keys)
    {
        f.grid()->setFocus();
        f.grid()->setCurrentCell(row, 1);
        QTest::keyClicks(f.grid(), keys);
    }
};

TEST_P(frmDailyMonthlyCloseTest, TheGridFollowsTheFiguresAndUpdatePostsThem)
{
    collect("000045", QDate(2024, 4, 2), 700);
    collect("000045", QDate(2024, 5, 2), 300);
    addLoan("L00001", "PIPG", "000045", 500, QDate(2024, 4, 1), QDate(2024, 3, 31), 0.0);
    auto f = openClosing("PIPG", "000045");
    EXPECT_EQ(f->windowTitle(), "Closing of Daily Deposit A/c  [ 000045 - Asha Patel ]") << "the account it closes";
    // The screen itself names it too (a window may be shown without its title).
    EXPECT_EQ(f->form().text("txtClAcNo"), "000045");
    EXPECT_EQ(f->form().text("txtClAcName"), "Asha Patel");
    EXPECT_TRUE(f->form().widget("txtClAcNo")->isVisible());
    EXPECT_EQ(f->form().text("txtDr_Ac"), "DAILY DEPOSITS");
    EXPECT_EQ(f->form().text("txtCr_Ac"), "CASH A/C");
    EXPECT_EQ(f->form().text("dtpCl_Dt"), "15/06/2024") << "the working date is proposed";
    EXPECT_EQ(f->rowText(6), "1000");
    EXPECT_EQ(f->rowText(7), "0");
    EXPECT_EQ(f->rowText(8), "1000");
    EXPECT_EQ(f->rowText(15), "1000") << "nothing worked out before the date is left";
    EXPECT_TRUE(visible(*f, "cmdRecentPosting"));
    EXPECT_EQ(session().PolicyIni.GetValue("PIPG", "AutoAgentHawala"), "N");

    closeOn(*f, closing);
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_EQ(f->form().text("txtCommission"), "2");
    EXPECT_EQ(f->rowText(10), "20");
    EXPECT_EQ(f->rowText(11), "10");
    EXPECT_EQ(f->rowText(13), "500");
    EXPECT_EQ(f->form().text("txtLoanNo"), "L00001");
    EXPECT_EQ(f->form().text("txtScrollNo"), "1");
    // The clerk types the interest and the loan's interest into the grid.
    typeInGrid(*f, 9, "50");
    typeInGrid(*f, 14, "30");
    EXPECT_EQ(f->rowText(12), "1020");
    EXPECT_EQ(f->rowText(15), "490");
    // Keys outside the three open rows change nothing.
    typeInGrid(*f, 8, "9");
    EXPECT_EQ(f->rowText(8), "1000");
    // 5, full stop and 5 in the commission; Backspace takes the last key off.
    f->grid()->item(10, 1)->setText(QString());
    typeInGrid(*f, 10, "5.5");
    EXPECT_EQ(f->rowText(10), "5.5");
    EXPECT_EQ(f->rowText(15), "504.5");
    QTest::keyClick(f->grid(), Qt::Key_Backspace);
    QTest::keyClick(f->grid(), Qt::Key_Backspace);
    typeInGrid(*f, 10, "0");
    EXPECT_EQ(f->rowText(10), "50");
    f->grid()->item(10, 1)->setText("20");
    f->RecalcPayable();

    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_TRUE(f->posted()) << lastMessageText().toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(lastMessageText(), "A/c closed");
    EXPECT_EQ(dialogs().previews.size(), 1) << "the closing voucher";
    EXPECT_EQ(legs(), (QList<DepositLeg>{{"LOAN", "L00001", "I", 0, 30},
                                         {"LOAN", "L00001", "C", 530, 0},
                                         {"PIPG", "000045", "S", 0, 10},
                                         {"PIPG", "000045", "K", 0, 20},
                                         {"PIPG", "000045", "I", 50, 0},
                                         {"PIPG", "000045", "P", 0, 490}}));
    EXPECT_DOUBLE_EQ(dailyBalance("000045"), 0);
    EXPECT_DOUBLE_EQ(balance("LOAN", "L00001"), 0);
    EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM ScrollMast").toDouble(), 490);
    ledgerInStep();
}

TEST_P(frmDailyMonthlyCloseTest, CommissionOnTheDepositRoundsHalvesToTheEvenRupee)
{
    for (const auto& [deposit, commission] : {std::pair{1025.0, "20"}, std::pair{1075.0, "22"}}) {
        SCOPED_TRACE(deposit);
        db().exec("DELETE FROM PipgTran");
        collect("000045", QDate(2024, 4, 2), deposit);
        auto f = openClosing("PIPG", "000045");
        closeOn(*f, closing);
        EXPECT_EQ(f->form().text("txtCommission"), "2");
        EXPECT_EQ(f->rowText(10), commission);
        EXPECT_EQ(f->rowText(12), numberText(deposit - QString(commission).toDouble() - 10));
        // A stationery text that begins with a number counts that number.
        type(*f, "txtStationeryCharges", "12abc");
        EXPECT_EQ(f->rowText(11), "12abc");
        EXPECT_EQ(f->rowText(15), numberText(deposit - QString(commission).toDouble() - 12));
    }
}

// The member enquiry's interest to date of a daily and a monthly deposit is
// what their closing on the day proposes to pay, by its method and terms.
TEST_P(frmDailyMonthlyCloseTest, TheMemberEnquiryShowsWhatTheDepositsClosingPaysByItsMethod)
{
    auto& p = session().PolicyIni;
    // A daily deposit of 36,500 from 01/04, at 6 % of its own, an opening
    // product of 12,000, a period of 12 months; closed on 10/06: 71 days.
    db().exec("INSERT INTO PipdaMas (Num, Ano, MemNo, Name, Op_Dt, LastIntDate, Roi, Period, Op_Prod) VALUES "
              "('000071', 'A001', '000009', 'Kanta', ?, ?, 6, 12, 12000)",
              {QDate(2024, 4, 1), QDate(2024, 3, 31)});
    collect("000071", QDate(2024, 4, 1), 36500);
    struct Case {
        const char* what;
        const char* productType;
        const char* roi;
        const char* fixPolicy;
        const char* diduct;
        double period;
        double owed;
    };
    for (const Case& c : {
             // 36,500 x 71 days x 8 % / 36,500 = 568; 12,000 x 8 / 1,200 = 80.
             Case{"standard, the kind's rate", "T", "8", "N", "", 12, 648},
             // The kind has no rate: the account's own 6 %: 426 + 60.
             Case{"standard, the account's own rate", "T", "", "N", "", 12, 486},
             // A month off the end: to 10/05, 40 days: 320 + 80.
             Case{"standard, a month deducted", "T", "8", "N", "-1", 12, 400},
             // Matured on 01/06 (a period of 2 months): to 01/06, 62 days:
             // 496 + 80.
             Case{"standard, matured under a fixed policy", "T", "8", "Y", "", 2, 576},
             // Before maturity under a fixed policy nothing is earned.
             Case{"standard, before maturity under a fixed policy", "T", "8", "Y", "", 12, 0},
             // April and May by their month-end balances, 36,500 each, with
             // the opening product: 85,000 x 8 / 1,200 = 566.67, 567; June
             // by 9 days of 36,500: 72.
             Case{"mixed", "L", "8", "N", "", 12, 639},
             // The whole months before the closing day only: 567.
             Case{"monthly", "LL", "8", "N", "", 12, 567},
             // By the balance of each week: the first credit and 52 weeks of
             // 36,500, x 8 / 5,200 = 2,976.15.
             Case{"weekly", "W", "8", "N", "", 12, 2976},
         }) {
        SCOPED_TRACE(c.what);
        p.WriteValue("PIPG", "ProductType", c.productType);
        p.WriteValue("PIPG", "ROI", c.roi);
        p.WriteValue("PIPG", "FixPolicy", c.fixPolicy);
        p.WriteValue("PIPG", "ProductDiduct", c.diduct);
        db().exec("UPDATE PipdaMas SET Period = ? WHERE Num = '000071'", {c.period});
        const MaturityDates due = DepositMaturityDates(QDate(2024, 4, 1), QString::number(c.period));
        const MemberEnquiry m = EnquireMember(session(), "000009", closing);
        ASSERT_EQ(m.deposits[5].label, "Daily Deposit");
        EXPECT_EQ(m.deposits[5].interest, numberText(c.owed));
        // The closing screen on the day shows the same figure.
        DepositClosingOpen o{"PIPG", "000071", "A001", due.maturity, due.halfPeriod};
        auto f = std::make_unique<frmDailyMonthlyClose>(session(), o);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        dialogs().messages.clear();
        closeOn(*f, closing);
        if (QString(c.productType) == "W")
            EXPECT_EQ(f->findChild<QLabel*>("Label5")->text(), numberText(c.owed));
        else
            EXPECT_EQ(f->rowText(9), numberText(c.owed));
    }

    // A monthly deposit under monthly products closed on its product day,
    // the 10th: its products to the 9th, 10/04 and 10/05 of 36,500 at 8 %,
    // 487 (the runs to the 10th would count June's product too).
    p.WriteValue("PIMA", "Int_Type", "M");
    p.WriteValue("PIMA", "ProductDay", "10");
    p.WriteValue("PIMA", "ROI", "8");
    db().exec("INSERT INTO PimaMast (Num, Ano, MemNo, Name, Op_Dt, LastIntDate, Roi) VALUES "
              "('000072', 'A001', '000009', 'Kanta', ?, ?, 8)",
              {QDate(2024, 4, 1), QDate(2024, 3, 31)});
    ledger("PIMA", "000072", QDate(2024, 4, 1), 36500, 0, "MONTHLY DEPOSITS");
    const MemberEnquiry m = EnquireMember(session(), "000009", closing);
    ASSERT_EQ(m.deposits[6].label, "Monthly Reco.");
    EXPECT_EQ(m.deposits[6].interest, "487");
    auto f = openClosing("PIMA", "000072", QDate());
    closeOn(*f, closing);
    EXPECT_EQ(f->rowText(9), "487");
}

TEST_P(frmDailyMonthlyCloseTest, AFixedPolicySetsRateAndChargesByTheTermRun)
{
    auto& p = session().PolicyIni;
    p.WriteValue("PIPG", "FixPolicy", "Y");
    p.WriteValue("PIPG", "ROI", "8");
    p.WriteValue("PIPG", "commission6", "1");
    p.WriteValue("PIPG", "StationeryCharges6", "5");
    collect("000045", QDate(2024, 4, 2), 1000);
    struct Case {
        const char* what;
        QDate matures, half;
        const char *roi, *commission, *stationery;
    };
    for (const Case& c : {Case{"matured on the day", closing, closing.addMonths(-6), "8", "", ""},
                          Case{"on the half-period date", closing.addMonths(6), closing, "", "1", "5"},
                          Case{"before the half-period date", closing.addMonths(6), closing.addDays(1), "", "2", "10"}}) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<frmDailyMonthlyClose>(session(), DepositClosingOpen{"PIPG", "000045", "A001", c.matures,
                                                                                      c.half});
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        EXPECT_FALSE(f->form().widget("txtROI")->isEnabled());
        closeOn(*f, closing);
        EXPECT_EQ(f->form().text("txtROI"), c.roi);
        EXPECT_EQ(f->form().text("txtCommission"), c.commission);
        EXPECT_EQ(f->form().text("txtStationeryCharges"), c.stationery);
        EXPECT_EQ(f->rowText(11), c.stationery);
    }
}

TEST_P(frmDailyMonthlyCloseTest, TheScrollNumberFollowsTheDaysPayments)
{
    collect("000045", QDate(2024, 4, 2), 500);
    db().exec("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, M_Type, Cr_Amt, Dr_Amt) VALUES (?, 'Payment', 7, "
              "'OTHR', 0, 5), (?, 'Payment', 12, 'OTHR', 0, 5), (?, 'Payment', 30, 'OTHR', 0, 5), (?, 'Receive', 40, "
              "'OTHR', 5, 0)",
              {closing, closing, closing.addDays(-1), closing});
    auto f = openClosing("PIPG", "000045");
    closeOn(*f, closing);
    EXPECT_EQ(f->form().text("txtScrollNo"), "13");
    closeOn(*f, closing.addDays(1));
    EXPECT_EQ(f->form().text("txtScrollNo"), "1");
}

TEST_P(frmDailyMonthlyCloseTest, ARefusalKeepsTheScreenAndWhatWasTyped)
{
    collect("000045", QDate(2024, 4, 2), 1000);
    addLoan("L00001", "PIPG", "000045", 900, QDate(2024, 4, 1), QDate(2024, 3, 31), 0.0);
    session().PolicyIni.WriteValue("PIPG", "commission", "");
    session().PolicyIni.WriteValue("PIPG", "StationeryCharges", "");
    auto f = openClosing("PIPG", "000045");
    closeOn(*f, closing);
    typeInGrid(*f, 14, "150");
    click(*f, "cmdUpdate");
    EXPECT_FALSE(f->posted());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(lastMessageText(), "You have to Clear your loan against Daily Deposit First");
    EXPECT_DOUBLE_EQ(f->row(14), 150);
    EXPECT_TRUE(legs().isEmpty());

    // With the interest at 100 the deposit covers the loan, but a date
    // changed without being left again is not posted.
    f->setRow(14, 100);
    f->form().setText("dtpCl_Dt", closing.addDays(-1).toString("dd/MM/yyyy"));
    click(*f, "cmdUpdate");
    EXPECT_FALSE(f->posted());
    EXPECT_TRUE(lastMessageText().contains("leave the closing date again")) << lastMessageText().toStdString();
    closeOn(*f, closing.addDays(-1));
    f->setRow(14, 100);
    f->RecalcPayable();
    click(*f, "cmdUpdate");
    ASSERT_TRUE(f->posted()) << lastMessageText().toStdString();
    EXPECT_DOUBLE_EQ(dailyBalance("000045"), 0);
}

TEST_P(frmDailyMonthlyCloseTest, AClosingDateNotOpenOrAfterTheWorkingDateIsSaid)
{
    collect("000045", QDate(2024, 4, 2), 1000);
    auto f = openClosing("PIPG", "000045");
    closeOn(*f, QDate(2024, 6, 20));
    EXPECT_EQ(messagesNumbered(43), 1);
    // The focus went back to the date; the click on Update that leaves it
    // is stopped by the date's refusal, said once.
    click(*f, "cmdUpdate");
    EXPECT_FALSE(f->posted());
    EXPECT_EQ(messagesNumbered(43), 2);
    EXPECT_TRUE(legs().isEmpty());

    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    dialogs().clear();
    closeOn(*f, closing);
    EXPECT_TRUE(lastMessageText().contains("SUPERVISOR")) << lastMessageText().toStdString();
    click(*f, "cmdUpdate");
    EXPECT_FALSE(f->posted());
    EXPECT_TRUE(legs().isEmpty());
}

TEST_P(frmDailyMonthlyCloseTest, ASavingAccountClosesOnItsPolicyAndPrintsItsVoucher)
{
    auto& p = session().PolicyIni;
    p.WriteValue("SAVE", "ROI", "6");
    p.WriteValue("SAVE", "StationeryCharges", "10");
    p.WriteValue("SAVE", "Int_Type", "D");
    p.WriteValue("SAVE", "ClosingHawalaType", "0");
    addSaving("SaveMast", "000001", 1000, "SAVE");
    auto f = openClosing("SAVE", "000001", QDate());
    EXPECT_EQ(f->windowTitle(), "Closing of Saving A/c  [ 000001 - Saver ]");
    EXPECT_EQ(f->form().text("txtDr_Ac"), "SAVING DEPOSITS");
    EXPECT_FALSE(f->form().widget("Combo3")->isEnabled()) << "a saving account is paid out at the counter";
    EXPECT_FALSE(visible(*f, "cmdRecentPosting")) << "a last collection is a daily deposit's";
    type(*f, "txtROI", "9");
    closeOn(*f, closing);
    EXPECT_EQ(f->form().text("txtROI"), "6") << "the policy's rate";
    EXPECT_EQ(f->form().text("dtpMatu_Date"), "01/06/2024");
    EXPECT_EQ(f->rowText(11), "10");
    const double interest = f->row(9);
    EXPECT_GT(interest, 0);
    click(*f, "cmdUpdate");
    ASSERT_TRUE(f->posted()) << lastMessageText().toStdString();
    EXPECT_EQ(legs("SCLO"), (QList<DepositLeg>{{"SAVE", "000001", "CI", interest, 0},
                                               {"SAVE", "000001", "S", 0, 10},
                                               {"SAVE", "000001", "CL", 0, 1000 + interest - 10}}));
    EXPECT_DOUBLE_EQ(balance("SAVE", "000001"), 0);
    EXPECT_EQ(dialogs().previews.size(), 1);
    ledgerInStep();
}

TEST_P(frmDailyMonthlyCloseTest, TheSavingMastersCloseOpensTheClosingAndShowsTheAccountClosed)
{
    addMember("000012", "Asha Patel");
    addSaving("SaveMast", "000001", 1000, "SAVE");
    QList<SavingClosingRequest> handed;
    setSavingClosingScreen([&](Session& s, QWidget*, const SavingClosingRequest& r) {
        handed << r;
        s.db().exec("UPDATE SaveMast SET cl_Dt = ? WHERE Sno = ?", {QDate(2024, 6, 10), r.AccountNo});
    });
    auto f = open<frmSavingMaster>();
    click(*f, "cmdClosed");
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].ClType, "SAVE");
    EXPECT_EQ(handed[0].AccountNo, "000001");
    EXPECT_EQ(text(*f, "dtpCl_Dt"), "10/06/2024");
    click(*f, "cmdClosed");
    EXPECT_EQ(handed.size(), 1) << "a closed account is not closed again";
    EXPECT_EQ(messagesNumbered(8), 1);
}

TEST_P(frmDailyMonthlyCloseTest, TheMonthlyMastersCloseShowsTheScreenAndTheAccountClosedAfter)
{
    ledger("PIMA", "000046", QDate(2024, 4, 3), 1200, 0, "MONTHLY DEPOSITS");
    db().exec("UPDATE PimaMast SET Period = 12");
    setDepositClosingScreen([](Session& s, QWidget* opener, const DepositClosingRequest& r) {
        ShowDepositClosing(s, opener, {r.ClType, r.AccountNo, r.AgentNo, r.matuDate, r.matuDate1});
    });
    QString maturity;
    dialogs().modals.enqueue([&](QWidget* w) {
        auto* f = qobject_cast<frmDailyMonthlyClose*>(w);
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        maturity = f->form().text("dtpMatu_Date");
        type(*f, "dtpCl_Dt", "10/06/2024");
        focus(*f, "txtRec_No");
        click(*f, "cmdUpdate");
        EXPECT_TRUE(f->posted()) << lastMessageText().toStdString();
    });
    auto m = open<frmMAccountMaster>();
    click(*m, "cmdClose");
    setDepositClosingScreen({});
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmDailyMonthlyClose"});
    EXPECT_EQ(maturity, "01/06/2024");
    EXPECT_EQ(closedOn("PimaMast", "Num", "000046"), closing);
    EXPECT_DOUBLE_EQ(balance("PIMA", "000046"), 0);
    EXPECT_EQ(shown(*m, "dtpCl_Dt"), "10/06/2024");
}

TEST_P(frmDailyMonthlyCloseTest, TheWeeklyMethodOffersTwoFiguresAndThePickedOneIsTheInterest)
{
    session().PolicyIni.WriteValue("PIPG", "ProductType", "W");
    session().PolicyIni.WriteValue("PIPG", "ROI", "52");
    collect("000045", QDate(2024, 1, 1), 100);
    collect("000045", QDate(2024, 1, 8), 100);
    auto f = openClosing("PIPG", "000045");
    closeOn(*f, closing);
    EXPECT_TRUE(visible(*f, "Frame1"));
    EXPECT_EQ(shown(*f, "Label3"), "3");
    EXPECT_EQ(shown(*f, "Label5"), "104");
    EXPECT_EQ(shown(*f, "Label6"), "101");
    EXPECT_EQ(f->rowText(9), "") << "nothing until a figure is picked";
    QTest::mouseDClick(f->findChild<QLabel*>("Label5"), Qt::LeftButton);
    EXPECT_EQ(f->rowText(9), "104");
    EXPECT_FALSE(visible(*f, "Frame1"));
    EXPECT_EQ(f->rowText(12), numberText(200 + 104 - 4 - 10));
}

TEST_P(frmDailyMonthlyCloseTest, CtrlSpaceLooksUpHeadsAndNarrationsOnly)
{
    db().exec("INSERT INTO Co_NrMas (Name) VALUES ('Deposit closed')");
    auto f = openClosing("PIPG", "000045");
    for (const char* field : {"txtNarration", "txtIntAc", "txtRec_No"}) {
        focus(*f, field);
        QTest::keyClick(edit(*f, field), Qt::Key_Space, Qt::ControlModifier);
    }
    ASSERT_EQ(dialogs().lookupRequests.size(), 2);
    EXPECT_EQ(dialogs().lookupRequests[0].request.table, "Co_NrMas");
    EXPECT_EQ(dialogs().lookupRequests[1].request.table, "Acc_Mast");
}

TEST_P(frmDailyMonthlyCloseTest, TheProductCalculatorAndThePassbookCheckOpenOnTheAccount)
{
    collect("000045", QDate(2024, 4, 2), 1000);
    auto f = openClosing("PIPG", "000045");
    closeOn(*f, closing);
    PassbookCheckRequest asked;
    setPassbookCheckScreen([&](Session&, QWidget*, const PassbookCheckRequest& r) { asked = r; });
    click(*f, "cmdCheckBookBalance");
    setPassbookCheckScreen({});
    EXPECT_EQ(asked.acNo, "000045");
    EXPECT_EQ(asked.name, "Asha Patel");
    EXPECT_EQ(asked.closingDate, closing);
    QStringList shown;
    dialogs().modals.enqueue([&](QWidget* w) {
        shown << w->objectName() << w->findChild<QLineEdit*>("txtAcNo")->text()
              << w->findChild<QLineEdit*>("dtpUpto")->text();
    });
    f->openProductCalculator();
    EXPECT_EQ(shown, QStringList({"frmProductCalculator", "000045", "10/05/2024"}));
}

TEST_P(frmDailyMonthlyCloseTest, ARecentPostingAddsACollectionBeforeTheClosing)
{
    collect("000045", QDate(2024, 4, 2), 1000);
    auto f = openClosing("PIPG", "000045");
    closeOn(*f, closing);
    dialogs().inputs.enqueue("1,5");
    click(*f, "cmdRecentPosting");
    EXPECT_TRUE(lastMessageText().contains("not an amount")) << lastMessageText().toStdString();
    dialogs().inputs.enqueue("150");
    click(*f, "cmdRecentPosting");
    EXPECT_EQ(f->rowText(8), "1150");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE RptMod = 'PENT' AND TranDate = ?", {closing}), 1);
    // The focus is back on the date: leaving it for Update works the
    // figures out again on the new total.
    click(*f, "cmdUpdate");
    ASSERT_TRUE(f->posted()) << lastMessageText().toStdString();
    EXPECT_DOUBLE_EQ(dailyBalance("000045"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(frmDailyMonthlyCloseTest);

} // namespace
