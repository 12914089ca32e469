// The closing postings of daily, monthly and saving accounts, written from
// the figures the closing screen hands over, and the closing interest and
// loan figures they are worked out from.

#include "DepositClosingFixture.h"

#include "books/ScrollAuthorisation.h"
#include "closing/frmDailyMonthlyPayament.h"
#include "forms/QtFormBuilder.h"
#include "deposits/DepositAccounts.h"
#include "core/NumberFormat.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRuns.h"
#include "ledger/InterestPeriods.h"
#include "platform/Errors.h"
#include "printing/VoucherPrinters.h"
#include "support/SocietyRows.h"
#include "support/TwoDesks.h"

#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class DepositClosingPostingTest : public DepositClosingTest {
protected:
    // The worked example: a daily deposit of 10000 with a loan of 3000 on it.
    DepositClosingEntry dailyExample()
    {
        collect("000045", QDate(2023, 6, 1), 4000, 0, "**");
        collect("000045", QDate(2024, 4, 2), 6000);
        addLoan("L00001", "PIPG", "000045", 3000);
        DepositClosingEntry e = entry("PIPG", "000045", 10000, 400, 200, 20);
        e.loanNo = "L00001";
        e.loan = 3000;
        e.loanInterest = 90;
        return e;
    }
};

TEST_P(DepositClosingPostingTest, ADailyClosingWritesItsLegsUnderOneNumberAndLeavesLoanAndDepositAtZero)
{
    const DepositClosingEntry e = dailyExample();
    EXPECT_DOUBLE_EQ(ClosingPayable(e), 7090);
    const DepositClosingPosted posted = PostDailyClosing(session(), e);
    ASSERT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.last().text.toStdString();
    EXPECT_DOUBLE_EQ(posted.payable, 7090);
    EXPECT_EQ(legs(), (QList<DepositLeg>{{"LOAN", "L00001", "I", 0, 90},
                                         {"LOAN", "L00001", "C", 3090, 0},
                                         {"PIPG", "000045", "S", 0, 20},
                                         {"PIPG", "000045", "K", 0, 200},
                                         {"PIPG", "000045", "I", 400, 0},
                                         {"PIPG", "000045", "P", 0, 7090}}));
    EXPECT_EQ(collectionLegs(), (QList<DepositLeg>{{"PIPG", "000045", "C", 0, 3090},
                                                   {"PIPG", "000045", "S", 0, 20},
                                                   {"PIPG", "000045", "K", 0, 200},
                                                   {"PIPG", "000045", "I", 400, 0},
                                                   {"PIPG", "000045", "P", 0, 7090}}));
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE RptMod = 'PCLO'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE RptMod = 'PCLO' AND Rec_No = ?", {double(posted.voucherNo)}), 5);
    EXPECT_GT(posted.voucherNo, 0);
    EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM ScrollMast WHERE AcNo = '000045' AND ScrollType = 'Payment'").toDouble(),
                     7090);
    EXPECT_EQ(value("SELECT Narration FROM ScrollMast WHERE AcNo = '000045'").toString(), "Daily Deposit Payment");
    EXPECT_DOUBLE_EQ(balance("LOAN", "L00001"), 0);
    EXPECT_DOUBLE_EQ(dailyBalance("000045"), 0);
    EXPECT_EQ(closedOn("PipdaMas", "Num", "000045"), closing);
    EXPECT_EQ(closedOn("LoanMast", "Lno", "L00001"), closing);
    ledgerInStep();
    // The voucher reads the closing back.
    const std::optional<Voucher> v = buildDepositClosingVoucher(session(), "000045", "PIPG");
    ASSERT_TRUE(v);
    for (const auto& [field, amount] : {std::pair{"Deposit", 10000.0}, std::pair{"Interest", 400.0},
                                        std::pair{"Comm", 200.0}, std::pair{"StChar", 20.0}, std::pair{"LoanAmt", 3000.0},
                                        std::pair{"LoanInt", 90.0}, std::pair{"PblAmt", 7090.0}})
        EXPECT_DOUBLE_EQ(v->record.number(field), amount) << field;

    // A second closing of the same account is refused, nothing written.
    dialogs().clear();
    EXPECT_THROW(PostDailyClosing(session(), e), Refused);
    EXPECT_TRUE(lastMessageText().contains("loan L00001")) << lastMessageText().toStdString();
    DepositClosingEntry again = e;
    again.loan = again.loanInterest = 0;
    again.loanNo.clear();
    dialogs().clear();
    EXPECT_THROW(PostDailyClosing(session(), again), Refused);
    EXPECT_TRUE(lastMessageText().contains("closed already")) << lastMessageText().toStdString();
    EXPECT_EQ(legs().size(), 6);
}

// A daily deposit's interest the transfer posted goes to its ledger rows,
// never to its collection sheet: 1,200 collected and 6.00 posted on 31/05
// make a deposit of 1,206, which the closing pays whole, carrying the 6 onto
// the sheet so that the sheet ends at 0.
TEST_P(DepositClosingPostingTest, ADailyClosingCountsTheInterestPostedToTheLedgerWithTheCollections)
{
    addDaily("000047", "A001", QDate(2024, 4, 1), "Hira Desai");
    collect("000047", QDate(2024, 4, 2), 1200);
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod) "
              "VALUES (0, 'PIPG', '000047', ?, 'I', 6, 0, 'DAILY DEPOSITS', 'DEPOSIT INTEREST', 'PIPG')",
              {QDate(2024, 5, 31)});
    rebuildHeadDayTotals(db());
    const ClosingAccount a = LoadClosingAccount(session(), "PIPG", "000047");
    EXPECT_EQ(a.credits.value_or(0), 1206);
    EXPECT_EQ(a.totalDeposit, 1206);
    DepositClosingEntry e = entry("PIPG", "000047", a.totalDeposit, 0, 0, 0);
    EXPECT_EQ(PostDailyClosing(session(), e).payable, 1206);
    EXPECT_DOUBLE_EQ(dailyBalance("000047"), 0);
    ledgerInStep();
}

// Two desks closing the same daily deposit (and the loan on it) at the same
// moment: one posts, the other is told and writes nothing.
TEST_P(DepositClosingPostingTest, TwoDesksClosingOneDailyDepositPostItOnce)
{
    const DepositClosingEntry e = dailyExample();
    const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) { PostDailyClosing(desk, e); });
    EXPECT_EQ(race.first.failure + race.second.failure, "");
    EXPECT_EQ(race.done(), 1);
    EXPECT_EQ(race.refusal(), "The account 000045 is closed already: nothing was written.");
    EXPECT_EQ(legs().size(), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE RptMod = 'PCLO'"), 5);
    EXPECT_DOUBLE_EQ(balance("LOAN", "L00001"), 0);
    EXPECT_DOUBLE_EQ(dailyBalance("000045"), 0);
}

TEST_P(DepositClosingPostingTest, TheClosingRegisterShowsAClosingAsItWasPosted)
{
    PostDailyClosing(session(), dailyExample());
    ASSERT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.last().text.toStdString();
    auto f = open<frmDailyMonthlyPayament>();
    f->form().setText("dtpFrom", "01/06/2024");
    f->form().setText("dtpTo", "30/06/2024");
    click(*f, "cmdOK");
    QTableWidget* g = f->grid();
    QStringList line;
    for (int c = 1; c <= 11; ++c)
        line << (g->item(3, c) ? g->item(3, c)->text() : QString());
    EXPECT_EQ(line, QStringList({"000045", "A001", "Asha Patel", "10000", "400", "200", "20", "10180", "3090", "90",
                                 "7090"}));
}

TEST_P(DepositClosingPostingTest, ReOpeningTheAccountRemovesTheWholeClosing)
{
    PostDailyClosing(session(), dailyExample());
    ASSERT_TRUE(ReopenDepositAccount(session(), DepositKind::Daily, "000045"));
    EXPECT_TRUE(legs().isEmpty());
    EXPECT_TRUE(collectionLegs().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 0);
    EXPECT_FALSE(closedOn("PipdaMas", "Num", "000045").isValid());
    EXPECT_FALSE(closedOn("LoanMast", "Lno", "L00001").isValid());
    EXPECT_DOUBLE_EQ(dailyBalance("000045"), 10000);
    EXPECT_DOUBLE_EQ(balance("LOAN", "L00001"), -3000);
    ledgerInStep();
}

TEST_P(DepositClosingPostingTest, AFailureHalfWayLeavesNothingWritten)
{
    const DepositClosingEntry e = dailyExample();
    refuseUpdatesOf("PipdaMas");
    EXPECT_THROW(PostDailyClosing(session(), e), DbError);
    allowUpdatesOf("PipdaMas");
    EXPECT_TRUE(legs().isEmpty());
    EXPECT_TRUE(collectionLegs().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 0);
    EXPECT_FALSE(closedOn("LoanMast", "Lno", "L00001").isValid());
    EXPECT_DOUBLE_EQ(dailyBalance("000045"), 10000);
    ledgerInStep();
    // Once the failure is gone the same closing goes through.
    PostDailyClosing(session(), e);
    EXPECT_DOUBLE_EQ(dailyBalance("000045"), 0);
}

TEST_P(DepositClosingPostingTest, AMonthlyClosingWithALoanClearsItFromTheDeposit)
{
    ledger("PIMA", "000046", QDate(2024, 4, 3), 10000, 0, "MONTHLY DEPOSITS");
    addLoan("L00002", "PIMA", "000046", 3000);
    DepositClosingEntry e = entry("PIMA", "000046", 10000, 400, 200, 20);
    e.loanNo = "L00002";
    e.loan = 3000;
    e.loanInterest = 90;
    e.depositHead = "MONTHLY DEPOSITS";
    PostMonthlyClosing(session(), e);
    EXPECT_EQ(legs(), (QList<DepositLeg>{{"LONI", "L00002", "I", 0, 90},
                                         {"LOAN", "L00002", "C", 3000, 0},
                                         {"PIMA", "000046", "C", 0, 3090},
                                         {"PIMA", "000046", "S", 0, 20},
                                         {"PIMA", "000046", "K", 0, 200},
                                         {"PIMA", "000046", "I", 400, 0},
                                         {"PIMA", "000046", "P", 0, 7090}}));
    // The deposit's legs name its agent, as all its rows do.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PCLO' AND M_Type = 'PIMA' AND Ano = 'A001'"), 5);
    EXPECT_TRUE(collectionLegs().isEmpty());
    EXPECT_DOUBLE_EQ(balance("PIMA", "000046"), 0);
    EXPECT_DOUBLE_EQ(balance("LOAN", "L00002"), 0);
    EXPECT_EQ(closedOn("PimaMast", "Num", "000046"), closing);
    EXPECT_EQ(closedOn("LoanMast", "Lno", "L00002"), closing);
    EXPECT_EQ(value("SELECT Narration FROM ScrollMast WHERE AcNo = '000046'").toString(), "Monthly Deposit Payment");
    const std::optional<Voucher> v = buildDepositClosingVoucher(session(), "000046", "PIMA");
    ASSERT_TRUE(v);
    for (const auto& [field, amount] : {std::pair{"Deposit", 10000.0}, std::pair{"LoanAmt", 3000.0},
                                        std::pair{"LoanInt", 90.0}, std::pair{"PblAmt", 7090.0}})
        EXPECT_DOUBLE_EQ(v->record.number(field), amount) << field;
    // The loan head is cleared of loan and interest; the deposit head gives both.
    EXPECT_DOUBLE_EQ(value("SELECT SUM(CASE WHEN Cr_Ac = 'LOAN ON DEPOSIT' THEN Cr_Amt - Dr_Amt ELSE 0 END) + "
                           "SUM(CASE WHEN Dr_Ac = 'LOAN ON DEPOSIT' THEN Dr_Amt - Cr_Amt ELSE 0 END) FROM TranMast")
                         .toDouble(),
                     0);
    ledgerInStep();
}

TEST_P(DepositClosingPostingTest, ASavingClosingPaysOutInTheTransferOrTheDirectForm)
{
    struct Case {
        const char* hawala;
        QList<DepositLeg> legs;
    };
    const QList<Case> cases{
        {"0", {{"SAVE", "000001", "CI", 50, 0}, {"SAVE", "000001", "S", 0, 10}, {"SAVE", "000001", "CL", 0, 1040}}},
        {"", {{"SAVI", "000001", "I", 50, 0}, {"SAVE", "000001", "S", 0, 10}, {"SAVE", "000001", "C", 0, 990}}},
        {"00", {{"SAVI", "000001", "I", 50, 0}, {"SAVE", "000001", "S", 0, 10}, {"SAVE", "000001", "C", 0, 990}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hawala);
        db().exec("DELETE FROM TranMast");
        db().exec("DELETE FROM SaveMast");
        // The closing's period of the account made afresh goes with it.
        db().exec("DELETE FROM InterestPeriod");
        db().exec("DELETE FROM ScrollMast");
        rebuildHeadDayTotals(db());
        session().PolicyIni.WriteValue("SAVE", "ClosingHawalaType", c.hawala);
        session().CurrentUser = "Admin";
        session().CurrentUserIsAdmin = true;
        addSaving("SaveMast", "000001", 1000, "SAVE");
        DepositClosingEntry e = entry("SAVE", "000001", 1000, 50, 0, 10);
        e.chqNo = "";
        PostSavingClosing(session(), e);
        EXPECT_EQ(legs("SCLO"), c.legs);
        EXPECT_DOUBLE_EQ(balance("SAVE", "000001"), 0);
        EXPECT_EQ(closedOn("SaveMast", "Sno", "000001"), closing);
        EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM ScrollMast WHERE AcNo = '000001'").toDouble(), 1040);
        const std::optional<Voucher> v = buildSavingClosingVoucher(session(), "000001");
        ASSERT_TRUE(v);
        EXPECT_DOUBLE_EQ(v->record.number("PblAmt"), 1040);
        EXPECT_DOUBLE_EQ(v->record.number("Amount1"), 1000);
        EXPECT_EQ(value("SELECT Narration FROM ScrollMast WHERE AcNo = '000001'").toString(), "Saving Account Close");
        // Authorising the cashier's line marks it: the closing paid already.
        EXPECT_EQ(AuthoriseScrollLine(session(), value("SELECT Rno FROM ScrollMast").toLongLong()),
                  AuthoriseOutcome::Marked);
        EXPECT_DOUBLE_EQ(balance("SAVE", "000001"), 0);
        EXPECT_EQ(legs("SCLO").size(), 3);
        ledgerInStep();
    }
}

TEST_P(DepositClosingPostingTest, SpecialAndDividendSavingCloseInTheTransferFormWithTheirCommission)
{
    for (const auto& [kind, table, code, narration] :
         {std::tuple{"OMSV", "OMSaveMast", "OMCL", "Spl.Saving Close"}, std::tuple{"DSAV", "DSaveMast", "DSCL", "Div.Saving Close"}}) {
        SCOPED_TRACE(kind);
        addSaving(table, "000007", 1000, kind);
        DepositClosingEntry e = entry(kind, "000007", 1000, 50, 20, 10);
        const DepositClosingPosted p = PostDepositClosing(session(), e);
        EXPECT_DOUBLE_EQ(p.payable, 1020);
        EXPECT_EQ(legs(code), (QList<DepositLeg>{{kind, "000007", "CI", 50, 0},
                                                 {kind, "000007", "S", 0, 10},
                                                 {kind, "000007", "K", 0, 20},
                                                 {kind, "000007", "CL", 0, 1020}}));
        EXPECT_DOUBLE_EQ(balance(kind, "000007"), 0);
        EXPECT_EQ(closedOn(table, "Sno", "000007"), closing);
        EXPECT_EQ(value("SELECT Narration FROM ScrollMast WHERE AcNo = '000007' AND M_Type = ?", {kind}).toString(),
                  narration);
        dialogs().clear();
        EXPECT_TRUE(PrintSavingKindClosingVoucher(session(), e));
        EXPECT_EQ(dialogs().previews.size(), 1);
    }
    ledgerInStep();
}

TEST_P(DepositClosingPostingTest, ASavingClosingClearsTheLoanThatLoweredItsPayable)
{
    session().PolicyIni.WriteValue("SAVE", "ClosingHawalaType", "0");
    addSaving("SaveMast", "000001", 1000, "SAVE");
    addLoan("L00005", "SAVE", "000001", 300);
    DepositClosingEntry e = entry("SAVE", "000001", 1000, 50, 0, 10);
    e.loanNo = "L00005";
    e.loan = 300;
    e.loanInterest = 6;
    PostSavingClosing(session(), e);
    EXPECT_EQ(legs("SCLO"), (QList<DepositLeg>{{"LOAN", "L00005", "I", 0, 6},
                                               {"LOAN", "L00005", "C", 306, 0},
                                               {"SAVE", "000001", "CI", 50, 0},
                                               {"SAVE", "000001", "S", 0, 10},
                                               {"SAVE", "000001", "C", 0, 306},
                                               {"SAVE", "000001", "CL", 0, 734}}));
    EXPECT_DOUBLE_EQ(balance("SAVE", "000001"), 0);
    EXPECT_DOUBLE_EQ(balance("LOAN", "L00005"), 0);
    EXPECT_EQ(closedOn("LoanMast", "Lno", "L00005"), closing);
    ledgerInStep();
}

TEST_P(DepositClosingPostingTest, WhatIsRefusedWritesNothing)
{
    collect("000045", QDate(2024, 4, 2), 1000);
    struct Case {
        const char* what;
        std::function<void(DepositClosingEntry&)> change;
        const char* says;
    };
    const QList<Case> cases{
        {"no deposit head", [](DepositClosingEntry& e) { e.depositHead = ""; }, "Account head not found."},
        {"unknown interest head", [](DepositClosingEntry& e) { e.interestHead = "NO SUCH HEAD"; }, "Account head not found."},
        {"payable below 0", [](DepositClosingEntry& e) { e.stationery = 2000; }, "below 0"},
        {"figures of another date", [](DepositClosingEntry& e) { e.figuresDate = e.closingDate.addDays(-1); },
         "leave the closing date again"},
        {"rate changed since", [](DepositClosingEntry& e) { e.roi = 9; }, "leave the closing date again"},
        {"after the working date", [](DepositClosingEntry& e) { e.closingDate = e.figuresDate = QDate(2024, 6, 16); },
         "later than the working date"},
        {"closed transfer account",
         [this](DepositClosingEntry& e) {
             e.transferTo = "Saving";
             e.transferAcNo = "000001";
             db().exec("INSERT INTO SaveMast (Sno, Op_Dt, cl_Dt) VALUES ('000001', ?, ?)",
                       {QDate(2023, 1, 1), QDate(2024, 1, 1)});
         },
         "closed"},
        {"missing transfer account",
         [](DepositClosingEntry& e) {
             e.transferTo = "Loan";
             e.transferAcNo = "L99999";
         },
         "no Loan account"},
        {"deposit changed since", [](DepositClosingEntry& e) { e.totalDeposit = 900; }, "not 900"},
        {"a voucher number given to another closing",
         [this](DepositClosingEntry& e) {
             ledger("PIMA", "000046", QDate(2024, 5, 2), 0, 0, "MONTHLY DEPOSITS");
             db().exec("UPDATE TranMast SET RptMod = 'PCLO', Rec_No = 9 WHERE AcNo = '000046'");
             e.voucherNo = 9;
             e.proposedVoucherNo = 1;
         },
         "already given"},
        {"a second loan",
         [this](DepositClosingEntry&) {
             addLoan("L00003", "PIPG", "000045", 100);
             addLoan("L00004", "PIPG", "000045", 100);
         },
         "L00003, L00004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DepositClosingEntry e = entry("PIPG", "000045", 1000, 10, 0, 0);
        c.change(e);
        dialogs().clear();
        EXPECT_THROW(PostDailyClosing(session(), e), Refused);
        ASSERT_FALSE(dialogs().messages.isEmpty());
        EXPECT_TRUE(lastMessageText().contains(c.says)) << lastMessageText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PCLO' AND AcNo <> '000046'"), 0);
        EXPECT_TRUE(collectionLegs().isEmpty());
        EXPECT_FALSE(closedOn("PipdaMas", "Num", "000045").isValid());
    }
}

TEST_P(DepositClosingPostingTest, ADailyBalanceMovedToASavingAccountNamesBothAccounts)
{
    collect("000045", QDate(2024, 4, 2), 1000);
    addSaving("SaveMast", "000123", 0, "SAVE");
    DepositClosingEntry e = entry("PIPG", "000045", 1000, 0, 0, 0);
    e.transferTo = "Saving";
    e.transferAcNo = "000123";
    e.voucherNo = 50;  // typed, and free
    e.proposedVoucherNo = 1;
    EXPECT_EQ(PostDailyClosing(session(), e).voucherNo, 50);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PCLO' AND Rec_No = 50"), 2);
    EXPECT_EQ(legs(), (QList<DepositLeg>{{"PIPG", "000045", "P", 0, 1000}, {"SAVE", "000123", "", 1000, 0}}));
    EXPECT_EQ(value("SELECT Narration FROM TranMast WHERE M_Type = 'PIPG' AND RptMod = 'PCLO'").toString(),
              "Trans.To Saving 000123");
    EXPECT_EQ(value("SELECT Narration FROM TranMast WHERE M_Type = 'SAVE' AND RptMod = 'PCLO'").toString(),
              "Trans.From Saving 000045");
    EXPECT_EQ(value("SELECT Dr_Ac FROM PipgTran WHERE RptMod = 'PCLO'").toString(), "SAVING DEPOSITS");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 0) << "nothing paid at the counter";
    EXPECT_DOUBLE_EQ(balance("SAVE", "000123"), 1000);
    ledgerInStep();
}

// A saving account of 36500 at 6 % by the day, opened on 1 April and never
// charged: the run over May stores every day since its opening (61 days:
// 366) and the date becomes 31/05; a run over April after it stores nothing
// and leaves the date (the days are charged). The closing on 20/06 pays the
// stored run's 366, not posted, and 1-20 June (120): 36,986 in all, and
// keeps June as its period. The run's row is settled with it: the transfer
// lists it no more, there is nothing left to remove, and the closed account
// is never paid it again.
TEST_P(DepositClosingPostingTest, ASavingClosingPaysAStoredRunAndTheDaysNoRunCoveredAndSettlesTheRun)
{
    session().WorkingDate = QDate(2024, 6, 30);
    auto& p = session().PolicyIni;
    p.WriteValue("SAVE", "Int_Type", "D");
    p.WriteValue("SAVE", "ROI", "6");
    p.WriteValue("SAVE", "ClosingHawalaType", "0");
    const double deposit = 36500, rate = 6;
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt, Op_Baldue) VALUES ('000001', '000012', 'Saver', ?, 0)",
              {QDate(2024, 4, 1)});
    ledger("SAVE", "000001", QDate(2024, 4, 1), deposit, 0, "SAVING DEPOSITS");
    const auto run = [&](const QDate& from, const QDate& upTo) {
        CalcInterestRun(session(), {"SAVE", "", from, upTo, upTo, "Interest"});
    };
    const auto lastInt = [&] { return storedDate(value("SELECT LastIntDate FROM SaveMast WHERE Sno = '000001'")); };
    const std::string may = "01/04/24-31/05/24 366 RUN";
    run(QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_EQ(interestPeriods(db(), "SAVE", "000001"), may);
    EXPECT_EQ(lastInt(), QDate(2024, 5, 31));
    run(QDate(2024, 4, 1), QDate(2024, 4, 30));
    EXPECT_EQ(interestPeriods(db(), "SAVE", "000001"), may);
    EXPECT_EQ(lastInt(), QDate(2024, 5, 31));

    const QDate closingDay(2024, 6, 20);
    const ClosingInterestResult r = CalcClosingInterest(session(), {"SAVE", "000001", closingDay, {}, rate});
    EXPECT_DOUBLE_EQ(r.interest, 120);
    EXPECT_EQ(r.startDate, QDate(2024, 6, 1));
    DepositClosingEntry e = entry("SAVE", "000001", deposit, r.interest, 0, 0);
    e.closingDate = e.figuresDate = closingDay;
    e.interestFrom = r.startDate;
    e.interestTo = r.endDate;
    // Without the stored run the figures are not those owed: refused.
    EXPECT_THROW(PostSavingClosing(session(), e), Refused);
    EXPECT_TRUE(legs("SCLO").isEmpty());
    e.storedInterest = ClosingStoredInterest(session(), "SAVE", "000001", closingDay, r.endDate);
    EXPECT_EQ(e.storedInterest, 366);
    EXPECT_EQ(ClosingPayable(e), 36986);
    PostSavingClosing(session(), e);
    EXPECT_EQ(legs("SCLO").first(), (DepositLeg{"SAVE", "000001", "CI", 486, 0}));
    EXPECT_DOUBLE_EQ(balance("SAVE", "000001"), 0);
    EXPECT_EQ(interestPeriods(db(), "SAVE", "000001"), may + "; 01/06/24-20/06/24 120 CLOS");
    EXPECT_EQ(lastInt(), closingDay);

    EXPECT_TRUE(UnpostedInterest(session(), "SAVE", {}, QDate(2024, 5, 31)).isEmpty());
    EXPECT_EQ(RemoveUnpostedInterest(session(), "SAVE", QDate(2024, 5, 31)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = '000001'"), 1);
    EXPECT_EQ(interestPeriods(db(), "SAVE", "000001"), may + "; 01/06/24-20/06/24 120 CLOS");
    ledgerInStep();
}

// A run to 30/06 stores 546 unposted (91 days of 36,500 at 6 %); a saving
// or monthly deposit closing dated 20/06 would pay nothing and leave the
// run to pay the ten days after the money left: it is refused in words
// naming the stored run, with nothing written. Once the run's rows are
// removed the closing pays 1 April to 20 June (81 days: 486) and no more.
TEST_P(DepositClosingPostingTest, AClosingInsideAStoredRunsDaysIsRefusedUntilTheRunIsRemoved)
{
    session().WorkingDate = QDate(2024, 6, 30);
    auto& p = session().PolicyIni;
    p.WriteValue("SAVE", "ClosingHawalaType", "0");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt, Op_Baldue, LastIntDate) VALUES ('000001', '000012', "
              "'Saver', ?, 0, ?)",
              {QDate(2024, 4, 1), QDate(2024, 3, 31)});
    ledger("SAVE", "000001", QDate(2024, 4, 1), 36500, 0, "SAVING DEPOSITS");
    db().exec("UPDATE PimaMast SET Roi = 6, LastIntDate = ? WHERE Num = '000046'", {QDate(2024, 3, 31)});
    ledger("PIMA", "000046", QDate(2024, 4, 1), 36500, 0, "MONTHLY DEPOSITS");
    const QDate runTo(2024, 6, 30), closingDay(2024, 6, 20);
    for (const auto& [kind, acNo, rptMod] : {std::tuple{"SAVE", "000001", "SCLO"}, std::tuple{"PIMA", "000046", "PCLO"}}) {
        SCOPED_TRACE(kind);
        p.WriteValue(kind, "Int_Type", "D");
        p.WriteValue(kind, "ROI", "6");
        CalcInterestRun(session(), {kind, "", QDate(2024, 4, 1), runTo, runTo, "Interest"});
        EXPECT_EQ(value("SELECT Int_Amt_Cr FROM All_Inte WHERE Int_Type = ? AND AcNo = ?", {QString(kind), QString(acNo)})
                      .toDouble(),
                  546);
        ClosingInterestResult r = CalcClosingInterest(session(), {kind, acNo, closingDay, {}, 6});
        DepositClosingEntry e = entry(kind, acNo, 36500, r.interest, 0, 0);
        e.closingDate = e.figuresDate = closingDay;
        e.roi = e.figuresRoi = 6;
        e.interestFrom = r.startDate;
        e.interestTo = r.endDate;
        try {
            PostDepositClosing(session(), e);
            ADD_FAILURE() << "a closing inside the run's days was taken";
        } catch (const KoviraError& refused) {
            EXPECT_TRUE(refused.description().contains("The interest run stored on 30/06/2024"))
                << refused.description().toStdString();
            EXPECT_TRUE(refused.description().contains("remove the run's rows of 30/06/2024 first"))
                << refused.description().toStdString();
        }
        EXPECT_EQ(legs(rptMod), QList<DepositLeg>{});
        EXPECT_EQ(interestPeriods(db(), kind, acNo), "01/04/24-30/06/24 546 RUN");

        EXPECT_EQ(RemoveUnpostedInterest(session(), kind, runTo), 1);
        r = CalcClosingInterest(session(), {kind, acNo, closingDay, {}, 6});
        EXPECT_DOUBLE_EQ(r.interest, 486);
        e = entry(kind, acNo, 36500, r.interest, 0, 0);
        e.closingDate = e.figuresDate = closingDay;
        e.roi = e.figuresRoi = 6;
        e.interestFrom = r.startDate;
        e.interestTo = r.endDate;
        PostDepositClosing(session(), e);
        EXPECT_EQ(interestPeriods(db(), kind, acNo), "01/04/24-20/06/24 486 CLOS");
    }
    ledgerInStep();
}

// A monthly deposit closed with the loan secured on it: the deposit keeps
// the days its interest ran to as its closing's period, and the loan the
// days to the day before the closing with the interest its one rule
// charges (from its payout, as it was never charged). The figures shown
// must still start where the record does. The
// re-opening takes both periods away: the next charge of each starts where
// its closing started.
TEST_P(DepositClosingPostingTest, AClosingKeepsTheDaysOfTheDepositAndItsLoanAndTheReOpeningGivesThemBack)
{
    session().PolicyIni.WriteValue("PIMA", "Int_Type", "D");
    const double deposit = 36500, loanAmount = 3650;
    ledger("PIMA", "000046", QDate(2024, 4, 1), deposit, 0, "MONTHLY DEPOSITS");
    db().exec("UPDATE PimaMast SET LastIntDate = ? WHERE Num = '000046'", {QDate(2024, 3, 31)});
    // Paid out on 1 April at 12 %, never charged: its days count from the
    // payout, as every charge of a loan counts them.
    addLoan("L00002", "PIMA", "000046", loanAmount);
    db().exec("UPDATE LoanMast SET LastIntDate = NULL WHERE Lno = 'L00002'");
    const ClosingInterestResult r = CalcClosingInterest(session(), {"PIMA", "000046", closing, {}, 6});
    // 1 April to 10 June: 71 days; the loan to 9 June: 70.
    EXPECT_DOUBLE_EQ(r.interest, dayInterest(deposit, 6, 71));
    const std::optional<ClosingLoan> loan = LoadDepositLoan(session(), "PIMA", "000046", closing);
    ASSERT_TRUE(loan);
    EXPECT_DOUBLE_EQ(loan->interest, dayInterest(loanAmount, 12, 70));
    DepositClosingEntry e = entry("PIMA", "000046", deposit, r.interest, 0, 0);
    e.interestFrom = r.startDate;
    e.interestTo = r.endDate;
    e.loanNo = loan->lno;
    e.loan = loan->balance;
    e.loanInterest = loan->interest;

    // Figures worked out before another desk's run covered some of their days
    // are refused.
    DepositClosingEntry stale = e;
    stale.interestFrom = QDate(2024, 3, 1);
    dialogs().clear();
    EXPECT_THROW(PostMonthlyClosing(session(), stale), Refused);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("reckoned to 31/03/2024 now"))
        << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(interestPeriods(db(), "PIMA", "000046"), "");
    // So are figures that counted the loan before another desk's receipt
    // of 100 on it (and the ten days' interest it paid).
    e.loanCounted = loan;
    stale = e;
    stale.loanCounted->balance = loan->balance + 100;
    stale.loanCounted->interest = loan->interest + 10;
    dialogs().clear();
    EXPECT_THROW(PostMonthlyClosing(session(), stale), Refused);
    ASSERT_EQ(dialogs().messages.size(), 1);
    for (const QString& words :
         {QStringLiteral("The balance of LOAN L00002 is %1 now, not %2 as the figures counted")
              .arg(numberText(loan->balance), numberText(loan->balance + 100)),
          QStringLiteral("the interest of LOAN L00002 to the closing comes to %1 now, not %2")
              .arg(numberText(loan->interest), numberText(loan->interest + 10))})
        EXPECT_TRUE(dialogs().messages[0].text.contains(words)) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00002"), "");

    PostMonthlyClosing(session(), e);
    EXPECT_EQ(interestPeriods(db(), "PIMA", "000046"),
              QStringLiteral("01/04/24-10/06/24 %1 CLOS").arg(dayInterest(deposit, 6, 71)).toStdString());
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00002"),
              QStringLiteral("01/04/24-09/06/24 %1 CLOS").arg(dayInterest(loanAmount, 12, 70)).toStdString());
    EXPECT_TRUE(ReadInterestCover(db(), "LOAN", "L00002").closed);

    ASSERT_TRUE(ReopenDepositAccount(session(), DepositKind::Monthly, "000046"));
    for (const auto& [kind, acNo, table, key] :
         {std::tuple{"PIMA", "000046", "PimaMast", "Num"}, std::tuple{"LOAN", "L00002", "LoanMast", "Lno"}}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(interestPeriods(db(), kind, acNo), "");
        const InterestCover c = ReadInterestCover(db(), kind, acNo);
        EXPECT_FALSE(c.closed);
        EXPECT_EQ(c.start, QDate(2024, 4, 1));
        EXPECT_EQ(storedDate(value(QStringLiteral("SELECT LastIntDate FROM %1 WHERE %2 = ?").arg(table, key), {acNo})),
                  QDate(2024, 3, 31));
    }
    EXPECT_DOUBLE_EQ(CalcClosingInterest(session(), {"PIMA", "000046", closing, {}, 6}).interest,
                     dayInterest(deposit, 6, 71));
    ledgerInStep();
}

KOVIRA_INSTANTIATE_ENGINES(DepositClosingPostingTest);

} // namespace
