// The closing screen driven as a clerk drives it: the closing date and rate
// work out the figures, Close posts them, Re-New opens the new receipt's
// frame and OK posts the renewal.

#include "FdClosingFixture.h"

#include "core/NumberFormat.h"
#include "fixed_deposits/frmFDClose.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRuns.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/InterestPeriods.h"
#include "support/SocietyRows.h"

#include <QComboBox>

using namespace kovira;
using namespace kovira::test;

namespace {

class FdCloseScreenTest : public FdClosingTest {
protected:
    void SetUp() override
    {
        FdClosingTest::SetUp();
        addLedgerRow("FIXD", "000001", opened, 10000, 0, "Fixed Deposit");
    }

    std::unique_ptr<frmFDClose> openClosing(const QString& fdrNo = "000001")
    {
        auto s = std::make_unique<frmFDClose>(session(), fdrNo);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }
    // The closing date typed and left, then the closing rate.
    void closeOn(QWidget& f, const QDate& date, const QString& rate = QString())
    {
        type(f, "dtpCl_Dt", date.toString("dd/MM/yyyy"));
        focus(f, "txtMatuRoi");
        type(f, "txtMatuRoi", rate);
        focus(f, "txtRec_No");
    }
    static QString text(QWidget& w, const char* name) { return MembersTest::text(w, name); }
};

TEST_P(FdCloseScreenTest, TheLegsOfAClosingFollowTheFiguresOnTheScreen)
{
    struct Case {
        const char* what;
        double P, R, B, I;
        QList<Leg> legs;
    };
    const QList<Case> cases{
        {"R -50, P 200", 200, -50, 0, 0,
         {{"RI", "", "000001", 50, 0}, {"PI", "FIXD", "000001", 0, 150}, {"P", "FIXD", "000001", 10150, 0}}},
        {"R -200, P 200", 200, -200, 0, 0, {{"RI", "", "000001", 200, 0}, {"P", "FIXD", "000001", 10000, 0}}},
        {"R -50, P 0", 0, -50, 0, 0, {{"RI", "FIXD", "000001", 50, 0}, {"P", "FIXD", "000001", 9950, 0}}},
        {"R 80, P 200", 200, 80, 0, 0,
         {{"PI", "FIXD", "000001", 0, 200}, {"RI", "FIXD", "000001", 0, 80}, {"P", "FIXD", "000001", 10280, 0}}},
        {"B 1000, I 25", 0, 0, 1000, 25,
         {{"CI", "LOAN", "L00001", 25, 0},
          {"CL", "LOAN", "L00001", 0, 1025},
          {"", "FIXD", "000001", 1025, 0},
          {"P", "FIXD", "000001", 8975, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM TranMast WHERE RptMod <> 'FIXD' OR M_Type = 'LOAN'");
        db().exec("DELETE FROM LoanMast");
        db().exec("DELETE FROM ScrollMast");
        db().exec("UPDATE FDMaster SET Cl_Dt = NULL, PastIntProv = ?", {c.P});
        rebuildHeadDayTotals(db());
        if (c.B > 0)
            addLoan("L00001", c.B);
        dialogs().clear();

        auto f = openClosing();
        closeOn(*f, matured);
        EXPECT_EQ(text(*f, "txtPastIntProv"), numberText(c.P));
        EXPECT_EQ(text(*f, "txtInterestAftMatu"), "0") << "closed on maturity: nothing after it";
        // The clerk types the interest (I1 = R + P on the balance of 10000)
        // and the loan's interest over what was worked out.
        type(*f, "txtInterestAmt", numberText(c.R + c.P));
        if (c.B > 0) {
            EXPECT_EQ(text(*f, "txtLoanBal"), numberText(c.B));
            type(*f, "txtLoanInt", numberText(c.I));
        }
        EXPECT_EQ(text(*f, "txtRecentInterest"), numberText(c.R));
        click(*f, "cmdClose");
        ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
        EXPECT_TRUE(f->posted()) << lastMessageText().toStdString();
        EXPECT_EQ(legs(), c.legs);
        EXPECT_EQ(closedOn("000001"), matured);
        // The cashier's line pays the net payable.
        EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM ScrollMast WHERE AcNo = '000001'").toDouble(), std::get<3>(c.legs.last()));
        EXPECT_EQ(dialogs().previews.size(), 1) << "the closing voucher";
    }
}

// The closing date proposed (the working day) is the clerk's as it stands:
// the figures are those of that day at once, and Close posts them without
// the date's box ever entered.
TEST_P(FdCloseScreenTest, TheProposedClosingDateNeedsNoEntering)
{
    auto f = openClosing();
    EXPECT_EQ(text(*f, "dtpCl_Dt"), matured.toString("dd/MM/yyyy"));
    EXPECT_EQ(text(*f, "txtInterestAftMatu"), "0");
    EXPECT_FALSE(text(*f, "txtTotPayable").isEmpty());
    click(*f, "cmdClose");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_TRUE(f->posted()) << lastMessageText().toStdString();
    for (const MessageRequest& m : dialogs().messages)
        EXPECT_FALSE(m.text.contains("again")) << m.text.toStdString();
    EXPECT_EQ(closedOn("000001"), matured);
}

TEST_P(FdCloseScreenTest, AnEarlyClosingWarnsAndWorksOutSimpleInterestAtTheClosingRate)
{
    db().exec("UPDATE FDMaster SET Scheme = 'Re-Invest - 3'");
    auto f = openClosing();
    EXPECT_EQ(text(*f, "txtFDAc"), "Reinvest Deposit");
    EXPECT_EQ(text(*f, "txtOp_Baldue"), "10000");
    // Closed on 15/02/2024: 184 days at 6%, 10000 x 184 x 6 / 36500 = 302.47.
    closeOn(*f, QDate(2024, 2, 15), "6");
    EXPECT_EQ(lastMessageText(), "You are Trying to Close A/c Before Maturity Date");
    EXPECT_FALSE(enabled(*f, "cmdRenew"));
    EXPECT_EQ(text(*f, "txtInterestAmt"), "302");
    EXPECT_EQ(text(*f, "txtInterestAftMatu"), "");
    EXPECT_EQ(text(*f, "txtTotPayable"), "10302");
    EXPECT_EQ(text(*f, "txtScrollNo"), "1");

    // A changed date without the rate left again: the interest is not posted.
    type(*f, "dtpCl_Dt", "16/02/2024");
    focus(*f, "txtRec_No");
    click(*f, "cmdClose");
    EXPECT_FALSE(f->posted());
    EXPECT_TRUE(lastMessageText().contains("interest")) << lastMessageText().toStdString();
    EXPECT_EQ(fcloRows(), 0);

    // Closed early, the voucher prints the rate the interest ran at, not the
    // receipt's own.
    closeOn(*f, QDate(2024, 2, 16), "6");
    dialogs().clear();
    click(*f, "cmdClose");
    ASSERT_TRUE(f->posted()) << lastMessageText().toStdString();
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews[0].texts("Text12"), QStringList{"6 %"});
}

TEST_P(FdCloseScreenTest, ARenewalWithInterestMovesTheTotalPayableIntoTheNewReceipt)
{
    auto f = openClosing();
    closeOn(*f, matured);
    EXPECT_TRUE(enabled(*f, "cmdRenew"));
    const QString total = text(*f, "txtTotPayable");
    click(*f, "cmdRenew");
    EXPECT_TRUE(f->findChild<QWidget*>("Frame1")->isVisible());
    EXPECT_FALSE(enabled(*f, "cmdClose"));
    EXPECT_EQ(text(*f, "txtNFD_Amt"), total);
    EXPECT_EQ(text(*f, "dtpAsOfDate"), "15/08/2024");
    focus(*f, "txtNFdrNo");
    EXPECT_EQ(text(*f, "txtNFdrNo"), "000002");
    // A number in use is refused.
    type(*f, "txtNFdrNo", "1");
    focus(*f, "txtPMonth");
    EXPECT_EQ(lastMessageText(), "A/c with this no. already exist, Try some another");
    // The number typed stays as the field is entered again, for the clerk to
    // type another.
    focus(*f, "txtNFdrNo");
    EXPECT_EQ(text(*f, "txtNFdrNo"), "000001");
    type(*f, "txtNFdrNo", "2");
    type(*f, "txtPMonth", "12");
    type(*f, "txtPDay", "0");
    focus(*f, "txtNROI");
    EXPECT_EQ(text(*f, "dtpNMatu_Date"), "15/08/2025");
    type(*f, "txtNROI", "7");
    focus(*f, "txtNMatu_Amt");
    EXPECT_FALSE(text(*f, "txtNMatu_Amt").isEmpty());

    // More than the total payable is refused.
    type(*f, "txtNFD_Amt", numberText(total.toDouble() + 1));
    click(*f, "cmdOK");
    EXPECT_FALSE(f->posted());
    EXPECT_TRUE(lastMessageText().contains("more than the total payable")) << lastMessageText().toStdString();
    EXPECT_EQ(fcloRows(), 0);

    type(*f, "txtNFD_Amt", total);
    click(*f, "cmdOK");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_TRUE(f->posted()) << lastMessageText().toStdString();
    EXPECT_EQ(lastMessageText(), "Fix Deposit Renewed, Process Over");
    const double T = total.toDouble();
    QSqlQuery q = db().query("SELECT TranType, AcNo, Dr_Amt, Cr_Amt, Cr_Ac, Narration FROM TranMast WHERE TranType IN "
                             "('OF', 'NF') ORDER BY Rno");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "OF");
    EXPECT_EQ(q.value(1).toString(), "000001");
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), T);
    EXPECT_EQ(q.value(5).toString(), "Re-New to FDR No 000002");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "NF");
    EXPECT_EQ(q.value(1).toString(), "000002");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), T);
    EXPECT_EQ(q.value(4).toString(), "Fixed Deposit");
    EXPECT_EQ(closedOn("000001"), matured);
    EXPECT_EQ(value("SELECT RenewTo FROM FDMaster WHERE FdrNo = '000001'").toString(), "000002");
    QSqlQuery n = db().query("SELECT RenewFrom, AType, Operated, Fd_Amt, Matu_Date, AcNo, Cl_Dt FROM FDMaster WHERE "
                             "FdrNo = '000002'");
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.value(0).toString(), "000001");
    EXPECT_EQ(n.value(1).toString(), "Co-Op.Soc.Ltd.");
    EXPECT_EQ(n.value(2).toString(), "Jointly");
    EXPECT_DOUBLE_EQ(n.value(3).toDouble(), T);
    EXPECT_EQ(storedDate(n.value(4)), QDate(2025, 8, 15));
    EXPECT_EQ(n.value(5).toString(), "000001");
    EXPECT_TRUE(n.value(6).isNull());
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE RptMod = 'FCLO'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 0) << "nothing paid out";
}

TEST_P(FdCloseScreenTest, ADayClosedMeanwhileKeepsTheRenewalOnTheScreen)
{
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    openDay(matured);
    auto f = openClosing();
    closeOn(*f, matured);
    click(*f, "cmdRenew");
    focus(*f, "txtNFdrNo");
    type(*f, "txtPMonth", "12");
    type(*f, "txtPDay", "0");
    focus(*f, "txtNROI");
    db().exec("DELETE FROM DateMast");
    click(*f, "cmdOK");
    EXPECT_FALSE(f->posted());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(text(*f, "txtPMonth"), "12");
    EXPECT_EQ(text(*f, "dtpNMatu_Date"), "15/08/2025");
    EXPECT_EQ(fcloRows(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 1);
}

TEST_P(FdCloseScreenTest, ThePayoutChoiceTheChequeAndTheLookups)
{
    auto f = openClosing();
    EXPECT_EQ(text(*f, "txtCr_Ac"), "Cash");
    type(*f, "txtChq_No", "123");
    focus(*f, "txtNarration");
    EXPECT_EQ(text(*f, "txtCr_Ac"), "State Bank");
    erase(*f, "txtChq_No");
    focus(*f, "txtNarration");
    EXPECT_EQ(text(*f, "txtCr_Ac"), "Cash");

    auto* payout = f->findChild<QComboBox*>("Combo3");
    payout->setCurrentIndex(payout->findText("Saving"));
    EXPECT_TRUE(shown(*f, "txtClBalTrAcNo"));
    EXPECT_FALSE(shown(*f, "txtCr_Ac"));
    type(*f, "txtClBalTrAcNo", "12");
    focus(*f, "txtNarration");
    EXPECT_EQ(text(*f, "txtClBalTrAcNo"), "000012");

    dialogs().lookups.enqueue(LookupScript{Answer::Cancel});
    focus(*f, "txtProvisionAc");
    QTest::keyClick(f->findChild<QLineEdit*>("txtProvisionAc"), Qt::Key_PageDown);
    ASSERT_FALSE(dialogs().lookupRequests.isEmpty());
    EXPECT_EQ(dialogs().lookupRequests.last().request.table, "Acc_Mast");
    EXPECT_EQ(text(*f, "txtProvisionAc"), "FD Provision") << "a lookup left without a choice changes nothing";
}

// Receipts of 120,000 at 9 % under the monthly pension scheme pay 900 a
// month into saving S00001 through the month's runs; a part of a month pays
// by its days (120,000 x 9 / 36500 a day). Closed on the day they mature,
// the payouts posted stay the society's interest: the holder is paid the
// principal and what no payout has paid yet (a payout stored, the days no
// run reached), the receipt's ledger ends at 0, FD Interest keeps every
// payout, and no row of the receipt is left to post.
//   000031 01/04-01/10: six payouts posted (5,400): paid 120,000.
//   000032 01/04-01/10: April-August posted (4,500), September's 900
//          stored: paid 120,900, 125,400 in all.
//   000033 15/04-15/10: April's 16 days (473) and May-September posted
//          (4,973), 01/10-14/10 not run (14 days, 414): paid 120,414.
//   000034 the same with October's 15 days run and posted (444, 5,417):
//          paid 120,000.
TEST_P(FdCloseScreenTest, APensionReceiptClosedAtMaturityKeepsItsPayoutsPaidAndPaysWhatTheyHaveNot)
{
    session().WorkingDate = QDate(2024, 10, 31);
    db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('S00001', 'Asha Patel')");
    const struct {
        const char* fdrNo;
        QDate opened, matures;
        int runs, posted;
        double payouts, interest, net;
        const char* legs;
    } cases[] = {
        {"000031", QDate(2024, 4, 1), QDate(2024, 10, 1), 6, 6, 5400, 0, 120000, "P Dr 120000"},
        {"000032", QDate(2024, 4, 1), QDate(2024, 10, 1), 6, 5, 4500, 900, 120900, "RI Cr 900; P Dr 120900"},
        {"000033", QDate(2024, 4, 15), QDate(2024, 10, 15), 6, 6, 4973, 414, 120414, "RI Cr 414; P Dr 120414"},
        {"000034", QDate(2024, 4, 15), QDate(2024, 10, 15), 7, 7, 5417, 0, 120000, "P Dr 120000"},
    };
    for (const auto& c : cases) {
        const QString no = QString::fromLatin1(c.fdrNo);
        SCOPED_TRACE(c.fdrNo);
        addReceipt(no, "000001", 120000, c.opened);
        db().exec("UPDATE FDMaster SET Scheme = 'Monthly Pension Scheme', Roi = 9, Matu_Date = ?, Mont_Amt = 900, "
                  "TransferTo = 'SAVE', TrAcNo = 'S00001', LastIntDate = ? WHERE FdrNo = ?",
                  {c.matures, c.opened.addDays(-1), no});
        addLedgerRow("FIXD", no, c.opened, 120000, 0, "Pension Deposit");
        const double interestBefore = headBalance(db(), "FD Interest", QDate());
        const double savingBefore = accountBalance(db(), "SAVE", "S00001", QDate());
        // The month's runs, each posted into the saving on its day but the
        // last ones.
        for (int m = 0; m < c.runs; ++m) {
            const QDate from = QDate(2024, 4, 1).addMonths(m);
            const QDate upto = from.addMonths(1).addDays(-1);
            CalcInterestRun(session(), {"FIXD", "Monthly Pension Scheme", from, upto, upto, "Pension"});
            if (m >= c.posted)
                continue;
            InterestPosting p{"FIXD", upto, "Pension", "Cash", "FD Provision", {}};
            for (const InterestListRow& r : UnpostedInterest(session(), "FIXD", {}, upto))
                p.lines << InterestPostLine{r, InterestDestination::Same};
            ASSERT_EQ(p.lines.size(), 1);
            PostInterest(session(), p);
        }

        auto f = openClosing(no);
        closeOn(*f, c.matures);
        EXPECT_EQ(text(*f, "txtPastIntPaid"), numberText(c.payouts));
        EXPECT_EQ(text(*f, "txtInterestAmt"), numberText(c.interest));
        EXPECT_EQ(text(*f, "txtRecentInterest"), numberText(c.interest));
        EXPECT_EQ(text(*f, "txtNetPayable"), numberText(c.net));
        click(*f, "cmdClose");
        ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
        ASSERT_TRUE(f->posted()) << lastMessageText().toStdString();

        QStringList legs;
        QSqlQuery q = db().query("SELECT TranType, Dr_Amt, Cr_Amt FROM TranMast WHERE RptMod = 'FCLO' AND AcNo = ? "
                                 "ORDER BY Rno",
                                 {no});
        while (q.next())
            legs << QStringLiteral("%1 %2 %3")
                        .arg(q.value(0).toString(), q.value(1).toDouble() > 0 ? "Dr" : "Cr",
                             numberText(q.value(1).toDouble() + q.value(2).toDouble()));
        EXPECT_EQ(legs.join("; ").toStdString(), c.legs);
        EXPECT_EQ(accountBalance(db(), "FIXD", no, QDate()), 0);
        // FD Interest bears what the society paid the holder: every payout
        // (into the saving) and the closing's interest.
        EXPECT_EQ(roundPaise(interestBefore - headBalance(db(), "FD Interest", QDate())), c.payouts + c.interest);
        EXPECT_EQ(roundPaise(accountBalance(db(), "SAVE", "S00001", QDate()) - savingBefore), c.payouts);
        EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = 'FIXD' AND AcNo = ? AND Int_PDate IS NULL "
                        "AND Int_SettledBy IS NULL",
                        {no}),
                  0);
        // Every day to maturity is covered: the closing keeps the days no
        // run reached.
        EXPECT_GE(ReadInterestCover(db(), "FIXD", no).lastIntDate, c.matures.addDays(-1));
    }
}

TEST_P(FdCloseScreenTest, AClosedReceiptIsNotClosedAgain)
{
    auto f = openClosing();
    closeOn(*f, matured);
    db().exec("UPDATE FDMaster SET Cl_Dt = ?", {matured});
    click(*f, "cmdClose");
    EXPECT_FALSE(f->posted());
    EXPECT_TRUE(lastMessageText().contains("closed")) << lastMessageText().toStdString();
    EXPECT_EQ(fcloRows(), 0);
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(FdCloseScreenTest);
