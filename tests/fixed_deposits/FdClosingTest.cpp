// The closing of a fixed deposit as the posting rules see it: the interest to
// the closing date, the totals, the loan secured on the receipt, the legs the
// closing writes for each provision, recent interest and loan, and what it
// refuses with nothing written.

#include "FdClosingFixture.h"
#include "interest/InterestPosting.h"
#include "core/NumberFormat.h"
#include "interest/InterestRuns.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"

#include "fixed_deposits/FixedDeposits.h"
#include "ledger/Interest.h"
#include "ledger/InterestPeriods.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "support/SocietyRows.h"
#include "support/TwoDesks.h"

using namespace kovira;
using namespace kovira::test;

namespace {

TEST_P(FdClosingTest, TheLegsFollowTheProvisionTheRecentInterestAndTheLoan)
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
        // The loan repaid already still closes with the receipt: it pays its
        // interest, or, repaid past its principal, takes back the rest.
        {"B 0, I 25", 0, 0, 0, 25,
         {{"CI", "LOAN", "L00001", 25, 0},
          {"CL", "LOAN", "L00001", 0, 25},
          {"", "FIXD", "000001", 25, 0},
          {"P", "FIXD", "000001", 9975, 0}}},
        {"B -150, I 25", 0, 0, -150, 25,
         {{"CI", "LOAN", "L00001", 25, 0},
          {"CL", "LOAN", "L00001", 125, 0},
          {"", "FIXD", "000001", 0, 125},
          {"P", "FIXD", "000001", 10125, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM TranMast");
        db().exec("DELETE FROM LoanMast");
        db().exec("DELETE FROM InterestPeriod WHERE M_Type = 'LOAN'");
        db().exec("UPDATE FDMaster SET Cl_Dt = NULL");
        rebuildHeadDayTotals(db());
        // The recent interest is what the interest earned leaves over the
        // provision: I1 = R + P on a balance equal to the amount.
        FdClosingEntry e = entry(c.P, c.R + c.P);
        const bool loan = c.B != 0 || c.I != 0;
        if (loan) {
            addLoan("L00001", c.B);
            e.loan = FdDepositLoan{"L00001", "LOAN1", c.B, c.I};
        }
        const FdPosted posted = PostFdClosing(session(), e);
        EXPECT_EQ(legs(), c.legs);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'FCLO' AND Rec_No = ? AND Sid = 0",
                        {double(posted.voucherNo)}),
                  c.legs.size())
            << "one voucher number on every leg";
        EXPECT_EQ(closedOn("000001"), matured);
        if (loan)
            EXPECT_EQ(storedDate(value("SELECT cl_Dt FROM LoanMast WHERE Lno = 'L00001'")), matured);
        if (c.B > 0) {
            EXPECT_EQ(value("SELECT Dr_Ac FROM TranMast WHERE TranType = 'CL'").toString(), "Fixed Deposit");
            EXPECT_EQ(value("SELECT Dr_Ac FROM TranMast WHERE TranType = '' AND M_Type = 'FIXD'").toString(),
                      "Loan Against FD");
        }
    }
    // The heads of the first case's reversal: interest against provision.
    db().exec("DELETE FROM TranMast");
    db().exec("UPDATE FDMaster SET Cl_Dt = NULL");
    db().exec("DELETE FROM LoanMast");
    rebuildHeadDayTotals(db());
    PostFdClosing(session(), entry(200, 150));
    EXPECT_EQ(value("SELECT Dr_Ac FROM TranMast WHERE TranType = 'RI'").toString(), "FD Interest");
    EXPECT_EQ(value("SELECT Cr_Ac FROM TranMast WHERE TranType = 'RI'").toString(), "FD Provision");
    EXPECT_EQ(value("SELECT Dr_Ac FROM TranMast WHERE TranType = 'P'").toString(), "Cash");
    EXPECT_EQ(value("SELECT Cr_Ac FROM TranMast WHERE TranType = 'P'").toString(), "Fixed Deposit");
}

// A "Re-Invest - 3" receipt of 10,000 closed at maturity with 804 of
// interest in all: 199 of its runs was posted to the provision head
// before, 305 is stored and not posted. The closing reverses the 199 from
// the provision and credits the 605 beyond it from the interest head
// (305 of it the stored rows, which it settles; 300 its own days): the
// interest head bears 804, the provision nothing, and the transfer no
// longer lists the 305 for the closed receipt.
TEST_P(FdClosingTest, AClosingPaysTheStoredRunRowsOnceAndReversesTheProvisionPostedBefore)
{
    const InterestPosting later = storedAndProvidedRuns();
    ASSERT_EQ(later.lines.size(), 1);

    FdClosingEntry e = entry(FdPastInterestOf(db(), "000001", false).provision, 804);
    EXPECT_EQ(e.provision, 199);
    PostFdClosing(session(), e);
    EXPECT_EQ(accountBalance(db(), "FIXD", "000001", QDate()), 0);
    EXPECT_EQ(headBalance(db(), "FD Provision", QDate()), 0);
    EXPECT_EQ(std::abs(headBalance(db(), "FD Interest", QDate())), 804);
    EXPECT_TRUE(UnpostedInterest(session(), "FIXD", {}, QDate(2024, 6, 30)).isEmpty());
    EXPECT_THROW(PostInterest(session(), later), Refused);
    EXPECT_EQ(accountBalance(db(), "FIXD", "000001", QDate()), 0);
}

// The same receipt, its figures counted as the screen shows them; another
// desk then posts the stored 305 onto the receipt. The closing is refused
// naming the balance and the stored run as they stand, nothing written:
// paid as shown it would leave the 305 on the closed receipt. Counted
// again, it pays the receipt out to 0.
TEST_P(FdClosingTest, AClosingRefusesTheFiguresShownWhenARunWasPostedMeanwhile)
{
    const InterestPosting later = storedAndProvidedRuns();
    FdClosingEntry e = entry(199, 804);
    e.counted = FdCountClosingFigures(session(), "000001", session().WorkingDate, matured);
    EXPECT_EQ(e.counted->presentBalance, 10000);
    EXPECT_EQ(e.counted->provision, 199);
    EXPECT_EQ(e.counted->stored, 305);
    PostInterest(session(), later);

    EXPECT_THROW(PostFdClosing(session(), e), Refused);
    const QString said = lastMessageText();
    for (const char* words : {"The balance of FIXD 000001 is 10305 now, not 10000 as the figures counted",
                              "the interest runs stored for FIXD 000001 and not posted come to 0 now, not 305",
                              "nothing was saved."})
        EXPECT_TRUE(said.contains(QLatin1String(words))) << said.toStdString();
    EXPECT_EQ(fcloRows(), 0);
    EXPECT_FALSE(closedOn("000001").isValid());

    e.counted = FdCountClosingFigures(session(), "000001", session().WorkingDate, matured);
    e.presentBalance = e.counted->presentBalance;
    const FdPosted posted = PostFdClosing(session(), e);
    EXPECT_GT(posted.voucherNo, 0);
    EXPECT_EQ(accountBalance(db(), "FIXD", "000001", QDate()), 0);
    EXPECT_TRUE(UnpostedInterest(session(), "FIXD", {}, QDate(2024, 6, 30)).isEmpty());
}

// A pension receipt of 120,000 at 9 % opened on 15/04/2024, closed early on
// 15/10/2024 at 7 %: 183 days earn 4,212. Its six payouts (4,973) posted
// already, the closing takes back the 761 they went beyond and pays
// 119,239 (the holder has 124,212 in all); stored and not posted, it pays
// 124,212 and settles them, so they are never paid to the saving. Either
// way the receipt's ledger ends at 0.
TEST_P(FdClosingTest, APensionReceiptClosedEarlyPaysTheTotalLessThePayoutsMade)
{
    const QDate from(2024, 4, 15), closing(2024, 10, 15);
    session().WorkingDate = closing;
    session().PolicyIni.WriteValue("FIXD", "Monthly Pension Scheme", "Reinvest Deposit");
    const struct {
        const char* fdrNo;
        bool posted;
        double paid, net;
    } cases[] = {{"000002", true, 4973, 119239}, {"000003", false, 0, 124212}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fdrNo);
        addReceipt(c.fdrNo, "000001", 120000, from);
        db().exec("UPDATE FDMaster SET Scheme = 'Monthly Pension Scheme', Roi = 9, Matu_Date = ? WHERE FdrNo = ?",
                  {from.addMonths(12), QString::fromLatin1(c.fdrNo)});
        addLedgerRow("FIXD", c.fdrNo, from, 120000, 0, "Reinvest Deposit");
        // Five whole months of 900 and a last of 473.
        for (int m = 0; m < 6; ++m)
            db().exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Date, Int_Amt_Cr, Int_Amt_Dr, Int_InterestAc, "
                      "Int_OtherAc, Int_PDate, Int_CashBkAc) VALUES (?, 'FIXD', ?, ?, 0, 'FD Interest', "
                      "'Reinvest Deposit', ?, ?)",
                      {QString::fromLatin1(c.fdrNo), QDate(2024, 5, 14).addMonths(m), m < 5 ? 900.0 : 473.0,
                       c.posted ? QVariant(QDate(2024, 5, 14).addMonths(m)) : QVariant(QMetaType(QMetaType::QDate)),
                       c.posted ? QVariant("CASH") : QVariant(QMetaType(QMetaType::QString))});
        const FdClosingInterest fi =
            FdInterestToClosing(session(), "Monthly Pension Scheme", 120000, from, from.addMonths(12), closing, 9, 7);
        EXPECT_EQ(fi.interest, 4212);
        const FdPastInterest past = FdPastInterestOf(db(), c.fdrNo, true);
        FdClosingEntry e;
        e.fdrNo = c.fdrNo;
        e.closingDate = e.figuresDate = e.interestDate = closing;
        e.amount = e.presentBalance = 120000;
        e.interest = fi.interest;
        e.provision = past.provision;
        e.paid = past.paid.value_or(0);
        EXPECT_EQ(e.paid, c.paid);
        e.provisionAc = "FD Provision";
        e.cashBank = "Cash";
        PostFdClosing(session(), e);
        EXPECT_EQ(value("SELECT SUM(Dr_Amt) FROM TranMast WHERE RptMod = 'FCLO' AND AcNo = ? AND TranType = ?",
                        {QString::fromLatin1(c.fdrNo), TranCode::Payout})
                      .toDouble(),
                  c.net);
        EXPECT_EQ(accountBalance(db(), "FIXD", c.fdrNo, QDate()), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = ? AND Int_PDate IS NULL AND Int_SettledBy IS NULL",
                        {QString::fromLatin1(c.fdrNo)}),
                  0);
    }
}

// A pension receipt of 10,000 at 9 % renewed on its maturity, its twelve
// payouts of 75 (900) paid at the counter and its days reckoned to the day
// before: the payouts stay paid, so nothing is taken back from the interest
// head, and the 10,000 is renewed whole.
TEST_P(FdClosingTest, APensionReceiptRenewedAtMaturityKeepsItsPayoutsPaid)
{
    db().exec("UPDATE FDMaster SET Scheme = 'Monthly Pension Scheme', Roi = 9, Mont_Amt = 75, LastIntDate = ?",
              {matured.addDays(-1)});
    addLedgerRow("FIXD", "000001", opened, 10000, 0, "Pension Deposit");
    for (int m = 1; m <= 12; ++m)
        db().exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Date, Int_Amt_Cr, Int_Amt_Dr, Int_InterestAc, "
                  "Int_OtherAc, Int_PDate, Int_CashBkAc) VALUES ('000001', 'FIXD', ?, 75, 0, 'FD Interest', "
                  "'Pension Deposit', ?, 'CASH')",
                  {opened.addMonths(m).addDays(-1), opened.addMonths(m).addDays(-1)});
    // Every payout reckoned and posted: nothing of its interest is left to pay.
    FdClosingEntry e = entry(0, 0);
    e.paid = FdPastInterestOf(db(), "000001", true).paid.value_or(0);
    EXPECT_EQ(e.paid, 900);
    e.intAc = "FD Interest";
    FdNewReceipt n;
    n.fdrNo = "000002";
    n.proposed = true;
    n.scheme = "Monthly Pension Scheme";
    n.fdDate = n.asOfDate = matured;
    n.matuDate = matured.addMonths(12);
    n.amount = 10000;
    n.pMonth = 12;
    n.roi = 9;
    PostFdRenewal(session(), e, n);
    EXPECT_EQ(legs(), (QList<Leg>{{"OF", "FIXD", "000001", 10000, 0}, {"NF", "FIXD", "000002", 0, 10000}}));
    EXPECT_EQ(accountBalance(db(), "FIXD", "000001", QDate()), 0);
}

// Pension receipts of 120,000 at 9 % whose payouts are credited to the
// receipt itself ("Fix Deposit"): each period's run posted onto the receipt,
// whose balance then holds them. They are paid once: closed or renewed, the
// receipt pays its balance with them, and takes back only what an early
// closing's interest leaves of them.
//   at maturity 01/10/2024 (six months): 5,400 of payouts, 125,400 paid (a
//   yearly receipt of twelve months from 01/10/2023: 10,800, 130,800);
//   early on 01/08/2024 at 7 %: 122 days earn 2,808; the payouts made (3,600
//   monthly, 2,700 quarterly) are in the balance and 122,808 is paid; a
//   half-yearly receipt of a year closed on 01/12/2024 (244 days, 5,615)
//   holds 5,400 and pays 125,615; a yearly one of two years from 01/10/2023
//   closed then (427 days, 9,827) holds 10,800: 973 is taken back and
//   129,827 paid;
//   renewed at maturity: 120,000 renewed, the payouts paid in cash.
TEST_P(FdClosingTest, APensionsPayoutsCreditedToTheReceiptItselfArePaidOnceWithIt)
{
    const QDate apr(2024, 4, 1), oct23(2023, 10, 1);
    const QDate atMaturity(2024, 10, 1), aug(2024, 8, 1), dec(2024, 12, 1);
    const struct {
        const char* scheme;
        int period;  // months a payout covers
        QDate opened;
        int term;    // months
        QDate closing;
        bool renew;
        double payouts, paid, interest;
    } cases[] = {
        {"Monthly Pension Scheme", 1, apr, 6, atMaturity, false, 5400, 125400, 5400},
        {"Quaterly Pension Scheme", 3, apr, 6, atMaturity, false, 5400, 125400, 5400},
        {"Half Yearly Pension Scheme", 6, apr, 6, atMaturity, false, 5400, 125400, 5400},
        {"Yearly Pension Scheme", 12, oct23, 12, atMaturity, false, 10800, 130800, 10800},
        {"Monthly Pension Scheme", 1, apr, 6, aug, false, 3600, 122808, 2808},
        {"Quaterly Pension Scheme", 3, apr, 6, aug, false, 2700, 122808, 2808},
        {"Half Yearly Pension Scheme", 6, apr, 12, dec, false, 5400, 125615, 5615},
        {"Yearly Pension Scheme", 12, oct23, 24, dec, false, 10800, 129827, 9827},
        {"Monthly Pension Scheme", 1, apr, 6, atMaturity, true, 5400, 125400, 5400},
        {"Quaterly Pension Scheme", 3, apr, 6, atMaturity, true, 5400, 125400, 5400},
        {"Half Yearly Pension Scheme", 6, apr, 6, atMaturity, true, 5400, 125400, 5400},
        {"Yearly Pension Scheme", 12, oct23, 12, atMaturity, true, 10800, 130800, 10800},
    };
    session().WorkingDate = dec;
    int n = 10;
    for (const auto& c : cases) {
        const QString no = QStringLiteral("0000%1").arg(++n);
        SCOPED_TRACE(QStringLiteral("%1 %2 on %3%4")
                         .arg(no, QLatin1String(c.scheme), c.closing.toString("dd/MM/yyyy"),
                              c.renew ? QStringLiteral(", renewed") : QString())
                         .toStdString());
        const QDate matures = c.opened.addMonths(c.term);
        const double payout = 120000 * 9 / 1200.0 * c.period;
        session().PolicyIni.WriteValue("FIXD", c.scheme, "Pension Deposit");
        addReceipt(no, "000001", 120000, c.opened);
        db().exec("UPDATE FDMaster SET Scheme = ?, Roi = 9, Matu_Date = ?, Mont_Amt = ?, TransferTo = 'FIXD', "
                  "TrAcNo = ?, LastIntDate = ? WHERE FdrNo = ?",
                  {QString::fromLatin1(c.scheme), matures, payout, no, c.opened.addDays(-1), no});
        addLedgerRow("FIXD", no, c.opened, 120000, 0, "Pension Deposit");
        const double interestBefore = headBalance(db(), "FD Interest", QDate());
        // Each period's run before the closing, posted onto the receipt.
        for (QDate from = c.opened; from.addMonths(c.period) <= std::min(matures, c.closing);
             from = from.addMonths(c.period)) {
            const QDate upto = from.addMonths(c.period).addDays(-1);
            CalcInterestRun(session(), {"FIXD", c.scheme, from, upto, upto, "Pension"});
            InterestPosting p{"FIXD", upto, "Pension", "Cash", "FD Provision", {}};
            for (const InterestListRow& r : UnpostedInterest(session(), "FIXD", {}, upto))
                p.lines << InterestPostLine{r, InterestDestination::Same};
            ASSERT_EQ(p.lines.size(), 1);
            PostInterest(session(), p);
        }
        const double balance = roundPaise(accountBalance(db(), "FIXD", no, c.closing));
        ASSERT_EQ(balance, 120000 + c.payouts);

        // The figures as the closing screen works them out, and its posting.
        const bool early = c.closing < matures;
        const FdClosingInterest fi = FdInterestToClosing(session(), c.scheme, 120000, c.opened, matures, c.closing, 9,
                                                         early ? 7 : 0, no);
        const FdPastInterest past = FdPastInterestOf(db(), no, true);
        FdClosingEntry e;
        e.fdrNo = no;
        e.closingDate = e.figuresDate = e.interestDate = c.closing;
        e.amount = 120000;
        e.presentBalance = balance;
        e.interest = fi.interest;
        e.afterMaturity = fi.afterMaturity.value_or(0);
        e.provision = past.provision;
        e.paid = past.paid.value_or(0);
        e.provisionAc = "FD Provision";
        e.intAc = "FD Interest";
        e.cashBank = "Cash";
        const FdClosingTotals t = CalcClosingTotals(e.amount, e.interest, e.afterMaturity, e.presentBalance,
                                                    e.provision, e.paid, 0, 0, early);
        if (c.renew) {
            EXPECT_EQ(t.total, c.paid);
            FdNewReceipt r;
            r.fdrNo = QStringLiteral("9000%1").arg(n);
            r.scheme = c.scheme;
            r.fdDate = r.asOfDate = c.closing;
            r.matuDate = c.closing.addMonths(c.term);
            r.amount = 120000;
            r.pMonth = c.term;
            r.roi = 9;
            r.montAmt = payout;
            r.transferTo = "FIXD";
            const FdPosted posted = PostFdRenewal(session(), e, r);
            EXPECT_EQ(accountBalance(db(), "FIXD", posted.newFdrNo, QDate()), 120000);
        } else {
            EXPECT_EQ(t.net, c.paid);
            PostFdClosing(session(), e);
        }
        // What left the receipt to its holder: paid out, or renewed and
        // paid out.
        const double out =
            value("SELECT COALESCE(SUM(Dr_Amt), 0) FROM TranMast WHERE RptMod = 'FCLO' AND M_Type = 'FIXD' AND "
                  "AcNo = ? AND TranType IN ('P', 'PC', 'PT', 'OF')",
                  {no})
                .toDouble();
        EXPECT_EQ(out, c.paid);
        EXPECT_EQ(accountBalance(db(), "FIXD", no, QDate()), 0);
        // FD Interest bears what the holder earned over the receipt's life.
        EXPECT_EQ(roundPaise(interestBefore - headBalance(db(), "FD Interest", QDate())), c.interest);
        EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = ? AND Int_PDate IS NULL AND Int_SettledBy IS NULL",
                        {no}),
                  0);
    }
}

TEST_P(FdClosingTest, ARefusedClosingWritesNothing)
{
    // A net payable of -1: the loan and its interest exceed what is payable.
    addLoan("L00001", 10000);
    FdClosingEntry e = entry(0, 0);
    e.loan = FdDepositLoan{"L00001", "LOAN1", 10000, 1};
    EXPECT_THROW(PostFdClosing(session(), e), Refused);
    EXPECT_EQ(lastMessageText(), "You must clear your Loan First, Net Payable must not be Negative (-)");
    e.loan->interest = 0;

    // A provision without its head.
    FdClosingEntry noHead = entry(50, 50);
    noHead.provisionAc.clear();
    EXPECT_THROW(PostFdClosing(session(), noHead), Refused);
    EXPECT_EQ(lastMessageText(), "Please give some Provision A/c");

    // A head not in the chart: message 19.
    session().PolicyIni.WriteValue("LOAN1", "Inte_Posting", "Nowhere");
    e.loan->interest = 25;
    e.interest = 25;
    EXPECT_THROW(PostFdClosing(session(), e), Refused);
    EXPECT_EQ(dialogs().messages.last().number, 19);

    // Interest worked out for another closing date.
    FdClosingEntry stale = entry(0, 100);
    stale.interestDate = matured.addDays(-1);
    EXPECT_THROW(PostFdClosing(session(), stale), Refused);
    EXPECT_TRUE(lastMessageText().contains("interest")) << lastMessageText().toStdString();

    // A voucher number another closing has.
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, Cr_Amt, Dr_Amt, RptMod) VALUES (7, 'FIXD', "
              "'000009', ?, 0, 0, 'FCLO')",
              {matured});
    noteLedgerDays(db(), {matured});
    FdClosingEntry typed = entry(0, 0);
    typed.voucherNo = 7;
    typed.loan = FdDepositLoan{"L00001", "LOAN1", 10000, 0};
    EXPECT_THROW(PostFdClosing(session(), typed), Refused);
    EXPECT_TRUE(lastMessageText().contains("voucher number 7")) << lastMessageText().toStdString();

    EXPECT_EQ(fcloRows(), 1);
    EXPECT_FALSE(closedOn("000001").isValid());
    EXPECT_TRUE(value("SELECT cl_Dt FROM LoanMast").isNull());
}

TEST_P(FdClosingTest, AFailureHalfWayLeavesTheDatabaseAsItWasAndASecondClosingIsRefused)
{
    addLoan("L00001", 1000);
    FdClosingEntry e = entry(200, 280);
    e.loan = FdDepositLoan{"L00001", "LOAN1", 1000, 25};
    e.scrollNo = 1;
    e.proposedScrollNo = 1;
    if (db().engine() == Engine::SQLite) {
        db().exec("CREATE TRIGGER refusePayout BEFORE INSERT ON TranMast WHEN NEW.TranType = 'P' BEGIN "
                  "SELECT RAISE(ABORT, 'refused for the test'); END");
    } else {
        db().exec("CREATE OR REPLACE FUNCTION refuse_payout() RETURNS trigger AS $$ BEGIN IF NEW.TranType = 'P' THEN "
                  "RAISE EXCEPTION 'refused for the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db().exec("CREATE TRIGGER refusePayout BEFORE INSERT ON TranMast FOR EACH ROW EXECUTE FUNCTION refuse_payout()");
    }
    EXPECT_THROW(PostFdClosing(session(), e), DbError);
    EXPECT_EQ(fcloRows(), 0);
    EXPECT_FALSE(closedOn("000001").isValid());
    EXPECT_TRUE(value("SELECT cl_Dt FROM LoanMast").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 0);

    db().exec(db().engine() == Engine::SQLite ? "DROP TRIGGER refusePayout" : "DROP TRIGGER refusePayout ON TranMast");
    PostFdClosing(session(), e);
    // The cashier pays the net payable.
    EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM ScrollMast WHERE M_Type = 'FIXD' AND AcNo = '000001' AND "
                           "ScrollType = 'Payment'")
                         .toDouble(),
                     10280 - 1025);
    const int written = fcloRows();
    e.loan.reset();
    EXPECT_THROW(PostFdClosing(session(), e), Refused);
    EXPECT_TRUE(lastMessageText().contains("closed")) << lastMessageText().toStdString();
    EXPECT_EQ(fcloRows(), written);
}

TEST_P(FdClosingTest, ATransferPaysIntoTheOtherAccountUnderItsHead)
{
    db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('000009', 'Asha Patel')");
    FdClosingEntry e = entry(0, 500);
    e.payout = AccountKind::SAVE;
    e.transferAcNo = "000010";
    EXPECT_THROW(PostFdClosing(session(), e), Refused) << "no such saving account";
    e.transferAcNo = "000009";
    e.narration = "To saving";
    PostFdClosing(session(), e);
    EXPECT_EQ(legs(), (QList<Leg>{{"RI", "FIXD", "000001", 0, 500},
                                  {"P", "FIXD", "000001", 10500, 0},
                                  {"P", "SAVE", "000009", 0, 10500}}));
    EXPECT_EQ(value("SELECT Dr_Ac FROM TranMast WHERE M_Type = 'FIXD' AND TranType = 'P'").toString(), "Saving Deposits");
    EXPECT_EQ(value("SELECT Dr_Ac FROM TranMast WHERE M_Type = 'SAVE'").toString(), "Fixed Deposit");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 0) << "a transfer pays nothing at the counter";
}

TEST_P(FdClosingTest, TheMastersReOpenUndoesTheWholeClosing)
{
    db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('000009', 'Asha Patel')");
    addLoan("L00001", 1000);
    FdClosingEntry e = entry(200, 280);
    e.loan = FdDepositLoan{"L00001", "LOAN1", 1000, 25};
    e.payout = AccountKind::SAVE;
    e.transferAcNo = "000009";
    PostFdClosing(session(), e);
    EXPECT_EQ(fcloRows(), 7);
    // The receipt's days from its opening to the day before the closing are
    // the closing's period, with the interest it credits beyond the
    // provision (10000 + 280 - 200 - 10000); the loan's from the day after
    // its last interest date, with the interest taken.
    const std::string receiptDays = "15/08/23-14/08/24 80 CLOS";
    const std::string loanDays = "01/08/24-14/08/24 25 CLOS";
    EXPECT_EQ(interestPeriods(db(), "FIXD", "000001"), receiptDays);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), loanDays);
    ReopenFdReceipt(session(), "000001");
    EXPECT_EQ(fcloRows(), 0);
    EXPECT_FALSE(closedOn("000001").isValid());
    EXPECT_TRUE(value("SELECT cl_Dt FROM LoanMast").isNull());
    // Their days are owed again, from where the closing started.
    EXPECT_EQ(interestPeriods(db(), "FIXD", "000001"), "");
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "");
    EXPECT_EQ(ReadInterestCover(db(), "FIXD", "000001").start, opened);
    EXPECT_EQ(ReadInterestCover(db(), "LOAN", "L00001").start, QDate(2024, 8, 1));
    // Closed again, under a voucher number of its own.
    PostFdClosing(session(), e);
    EXPECT_EQ(fcloRows(), 7);
    EXPECT_EQ(interestPeriods(db(), "FIXD", "000001"), receiptDays);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), loanDays);
}

TEST_P(FdClosingTest, TheInterestToTheClosingDate)
{
    // Closed on the maturity date: the scheme's interest to maturity, none after.
    FdClosingInterest onTime =
        FdInterestToClosing(session(), "Simple", 10000, opened, matured, matured, 8, 6);
    ASSERT_TRUE(onTime.afterMaturity.has_value());
    EXPECT_DOUBLE_EQ(*onTime.afterMaturity, 0);
    EXPECT_DOUBLE_EQ(onTime.interest,
                     FdInterestByScheme(session(), "Simple", 10000, opened, matured.addDays(-1), 8) - 10000);
    EXPECT_GT(onTime.interest, 0);

    // A "Re-Invest - 3" receipt closed early: simple interest at the
    // closing rate over 183 days, 10000 x 183 x 6 / 36500.
    FdClosingInterest early = FdInterestToClosing(session(), "Re-Invest - 3", 10000, QDate(2024, 4, 1),
                                                  QDate(2025, 4, 1), QDate(2024, 10, 1), 9, 6);
    EXPECT_DOUBLE_EQ(early.interest, 301);
    EXPECT_FALSE(early.afterMaturity.has_value());

    // Ten days late at 4%: 10000 x 10 x 4 / 36500 rounds to 11.
    FdClosingInterest late = FdInterestToClosing(session(), "Simple", 10000, opened, matured, matured.addDays(10), 8, 4);
    EXPECT_DOUBLE_EQ(*late.afterMaturity, 11);

    // A pension scheme pays out each period: no interest to maturity.
    FdClosingInterest pension =
        FdInterestToClosing(session(), "Monthly Pension Scheme", 12000, opened, matured, matured, 8, 0);
    EXPECT_DOUBLE_EQ(pension.interest, 0);
    EXPECT_EQ(pension.periodic, "80");

    // The totals: a balance of 0 counts the amount instead.
    const FdClosingTotals t = CalcClosingTotals(10000, 800, 11, 0, 600, 0, 30, 1000);
    EXPECT_DOUBLE_EQ(t.total, 10811);
    EXPECT_DOUBLE_EQ(t.recent, 211);
    EXPECT_DOUBLE_EQ(t.net, 9781);
}

TEST_P(FdClosingTest, ThePastProvisionAndTheLoanSecuredOnTheReceipt)
{
    db().exec("UPDATE FDMaster SET PastIntProv = 100, PastIntPaid = 40");
    // Run rows of the receipt: 300 stored and not posted (the closing pays
    // and settles it with its recent interest), 50 posted to the provision
    // head, 20 posted to the receipt itself (in its balance, not paid out:
    // it leaves with the receipt); and rows of other accounts.
    db().exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Amt_Cr, Int_Amt_Dr, Int_PDate, Int_CashBkAc) VALUES "
              "('000001', 'FIXD', 300, 0, NULL, NULL), ('000001', 'FIXD', 50, 0, ?, 'OTHER'), "
              "('000001', 'FIXD', 20, 0, ?, 'SAME'), ('000001', 'SAVE', 70, 0, NULL, NULL), "
              "('000002', 'FIXD', 9, 0, NULL, NULL)",
              {QDate(2024, 3, 31), QDate(2024, 3, 31)});
    FdPastInterest plain = FdPastInterestOf(db(), "000001", false);
    EXPECT_DOUBLE_EQ(plain.provision, 150);
    EXPECT_FALSE(plain.paid.has_value());
    EXPECT_DOUBLE_EQ(*FdPastInterestOf(db(), "000001", true).paid, 90);

    EXPECT_FALSE(LoadDepositLoan(session(), "000001", matured).has_value());
    // Interest from 01/08 to 14/08 on 1000 at 12%, daily: 1000 x 14 x 12 / 36500.
    addLoan("L00001", 1000);
    const auto loan = LoadDepositLoan(session(), "000001", matured);
    ASSERT_TRUE(loan.has_value());
    EXPECT_EQ(loan->lno, "L00001");
    EXPECT_EQ(loan->section, "LOAN1");
    EXPECT_DOUBLE_EQ(loan->balance, 1000);
    EXPECT_DOUBLE_EQ(loan->interest, 5);

    addLoan("L00002", 500);
    EXPECT_THROW(LoadDepositLoan(session(), "000001", matured), Refused);
    EXPECT_TRUE(lastMessageText().contains("L00001, L00002")) << lastMessageText().toStdString();
}

TEST_P(FdClosingTest, ARenewalWithoutInterestPaysTheRestAndKeepsEachReceiptsHead)
{
    // Provision 200, interest 150: the excess provision of 50 is reversed;
    // the principal is renewed into a "Re-Invest - 3" receipt and the 150
    // left is paid at the counter.
    FdClosingEntry e = entry(200, 150);
    e.intAc = "FD Interest";
    e.narration = "Interest paid";
    e.scrollNo = 4;
    e.proposedScrollNo = 4;
    FdNewReceipt n = renewedAs("Re-Invest - 3", "000002");
    n.transferTo = "SAVE";

    FdClosingEntry early = e;
    early.closingDate = early.figuresDate = early.interestDate = matured.addDays(-1);
    EXPECT_THROW(PostFdRenewal(session(), early, n), Refused) << "renewed before maturity";
    n.amount = 10151;
    EXPECT_THROW(PostFdRenewal(session(), e, n), Refused) << "more than the total payable";
    n.amount = 10000;
    FdNewReceipt taken = n;
    taken.fdrNo = "000001";
    taken.proposed = false;
    session().PolicyIni.WriteValue("FIXD", "DuplicateNo", "N");
    EXPECT_THROW(PostFdRenewal(session(), e, taken), Refused) << "a number in use, whatever DuplicateNo says";
    EXPECT_EQ(fcloRows(), 0);

    const FdPosted posted = PostFdRenewal(session(), e, n);
    EXPECT_EQ(posted.newFdrNo, "000002");
    EXPECT_EQ(legs(), (QList<Leg>{{"RI", "", "000001", 50, 0},
                                  {"PI", "FIXD", "000001", 0, 150},
                                  {"PC", "FIXD", "000001", 150, 0},
                                  {"OF", "FIXD", "000001", 10000, 0},
                                  {"NF", "FIXD", "000002", 0, 10000}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'FIXD' AND AcNo = '000001' AND Cr_Ac = 'Fixed "
                    "Deposit'"),
              3);
    EXPECT_EQ(value("SELECT Cr_Ac FROM TranMast WHERE TranType = 'NF'").toString(), "Reinvest Deposit");
    EXPECT_EQ(value("SELECT Dr_Ac FROM TranMast WHERE TranType = 'PC'").toString(), "Cash");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'FCLO' AND Rec_No = ?", {double(posted.voucherNo)}), 5);
    EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM ScrollMast WHERE ScrollNo = 4").toDouble(), 150);
    EXPECT_EQ(value("SELECT TransferTo FROM FDMaster WHERE FdrNo = '000002'").toString(), "SAVE");
    EXPECT_EQ(value("SELECT RenewTo FROM FDMaster WHERE FdrNo = '000001'").toString(), "000002");
    // The new receipt's interest is reckoned from its opening, as every
    // opening writes it: its date is the day before, and its first charge
    // starts on 15/08.
    EXPECT_EQ(storedDate(value("SELECT LastIntDate FROM FDMaster WHERE FdrNo = '000002'")), matured.addDays(-1));
    EXPECT_EQ(ReadInterestCover(db(), "FIXD", "000002").start, matured);
    // The new receipt's balance is the amount renewed; the old one is paid out.
    EXPECT_DOUBLE_EQ(value("SELECT SUM(Cr_Amt - Dr_Amt) FROM TranMast WHERE M_Type = 'FIXD' AND AcNo = '000002'")
                         .toDouble(),
                     10000);
}

// A renewal whose screen names no interest head moves its interest through
// the society's interest head ([FIXD] Inte_Posting), never from no head; with
// none set it is refused naming the key, and nothing is written.
TEST_P(FdClosingTest, ARenewalWhoseScreenNamesNoInterestHeadTakesTheSocietysInterestHead)
{
    FdClosingEntry e = entry(200, 150);  // 50 of the provision reversed
    FdNewReceipt n = renewedAs("Re-Invest - 3", "000002");
    session().PolicyIni.WriteValue("FIXD", "Inte_Posting", "");
    EXPECT_THROW(PostFdRenewal(session(), e, n), Refused);
    EXPECT_TRUE(lastMessageText().contains("Inte_Posting")) << lastMessageText().toStdString();
    EXPECT_EQ(fcloRows(), 0);
    session().PolicyIni.WriteValue("FIXD", "Inte_Posting", "FD Interest");
    PostFdRenewal(session(), e, n);
    EXPECT_EQ(value("SELECT Dr_Ac FROM TranMast WHERE TranType = 'RI'").toString(), "FD Interest");
}

// Two desks closing, or renewing, the same receipt at the same moment: one
// posts, the other is told the receipt was closed meanwhile and writes nothing.
TEST_P(FdClosingTest, TwoDesksClosingOrRenewingOneReceiptPostItOnce)
{
    const TwoDeskOutcome closing =
        raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) { PostFdClosing(desk, entry(0, 500)); });
    EXPECT_EQ(closing.first.failure + closing.second.failure, "");
    EXPECT_EQ(closing.done(), 1);
    EXPECT_TRUE(closing.refusal().contains("closed on 15/08/2024 meanwhile")) << closing.refusal().toStdString();
    EXPECT_EQ(legs(), (QList<Leg>{{"RI", "FIXD", "000001", 0, 500}, {"P", "FIXD", "000001", 10500, 0}}));

    addReceipt("000003", "000001", 10000, opened);
    db().exec("UPDATE FDMaster SET Matu_Date = ? WHERE FdrNo = '000003'", {matured});
    FdClosingEntry e = entry(0, 0);
    e.fdrNo = "000003";
    FdNewReceipt n = renewedAs("Simple");
    const TwoDeskOutcome renewal = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) { PostFdRenewal(desk, e, n); });
    EXPECT_EQ(renewal.first.failure + renewal.second.failure, "");
    EXPECT_EQ(renewal.done(), 1);
    EXPECT_TRUE(renewal.refusal().contains("meanwhile")) << renewal.refusal().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster WHERE RenewFrom = '000003'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'FCLO' AND AcNo = '000003'"), 1);
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(FdClosingTest);
