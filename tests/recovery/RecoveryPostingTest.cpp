#include "recovery/RecoveryFixture.h"

#include "core/NumberFormat.h"
#include "platform/db/StoredDate.h"

#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/NumberSeries.h"
#include "loans/LoanTransactions.h"
#include "loans/ReceiptVouchers.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRuns.h"
#include "platform/Errors.h"
#include "recovery/RecoveryGeneration.h"
#include "recovery/RecoveryPosting.h"
#include "recovery/RecoveryStatement.h"

namespace kovira::test {

namespace {

TEST(RecoveryLegSid, ANameCountsOnlyWhenACommaClosesIt)
{
    const QString list = "CsAmt,Lno1_Amt,Lno1_Int,Sno_Amt,";
    for (const auto& [leg, sid] : {std::pair{"CsAmt", 1}, {"Lno1_Amt", 2}, {"Lno1_Int", 3}, {"Sno_Amt", 4},
                                   {"Nidhi", 0}, {"csamt", 0}})
        EXPECT_EQ(RecoveryLegSid(list, QString::fromLatin1(leg)), sid) << leg;
    EXPECT_EQ(RecoveryLegSid("CsAmt,Nidhi", "Nidhi"), 0);
    EXPECT_EQ(RecoveryLegSid("", "CsAmt"), 0);
}

class RecoveryPostingTest : public RecoveryTest {
protected:
    void SetUp() override
    {
        RecoveryTest::SetUp();
        // Receipt 100 stands already this year, so the proposal is 101.
        postRow(db(), "SAVE", "S00001", QDate(2024, 5, 2), 10, 0, "D", "RCPT", 100);
    }
    struct Row {
        QString mno;
        double total = 0;
        double csAmt = 0;
        double slot2Amt = 0;
        double slot2Int = 0;
        double snoAmt = 0;
        double nidhi = 0;
        QString csNo = "C00001";
    };
    void listed(const Row& r)
    {
        db().exec("INSERT INTO MM_Vasul (AcNo, Name, MonthName, OID1, OID2, CsNo, CsAmt, Lno2, Lno2_Amt, Lno2_Int, "
                  "Sno, Sno_Amt, Nidhi, TotalAmt) VALUES (?, 'M', '06/2024', '001', '002', ?, ?, 'L00002', ?, ?, "
                  "'S00009', ?, ?, ?)",
                  {r.mno, r.csNo, r.csAmt, r.slot2Amt, r.slot2Int, r.snoAmt, r.nidhi, r.total});
    }
    RecoveryPostingRequest request(const QStringList& members)
    {
        return {"06/2024", members, QDate(2024, 6, 15), "Bank A", "123456", "State Bank", "Main", "June recovery"};
    }
    int tranRows() { return count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT' AND Rec_No <> 100"); }
    void expectBalanced()
    {
        // Every leg moves its amount from one head to another.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT' AND Rec_No <> 100 AND "
                        "(Cr_Ac IS NULL OR Dr_Ac IS NULL OR Cr_Ac = '' OR Dr_Ac = '' OR Cr_Ac = Dr_Ac)"),
                  0);
    }
};

TEST_P(RecoveryPostingTest, EachMemberWithMoneyGetsTheNextReceiptAndSerial)
{
    listed({"000001", 500, 500});
    listed({"000002", 0, 0});
    listed({"000003", 300, 300});
    EXPECT_EQ(NumberSeries::propose(db(), receiptSeries(session())), 101);
    const RecoveryPostingResult result = PostRecovery(session(), request({"000001", "000002", "000003"}));
    EXPECT_EQ(result.receipts, (QList<qint64>{101, 102}));
    const auto legs = db().records("SELECT Rec_No, Rec_SrNo, M_Type, AcNo, Mno, Oid, Cr_Amt, Cr_Ac, Dr_Ac, Chq_No, "
                                   "BankName, BranchNm, Narration, TranDate FROM TranMast WHERE RptMod = 'RCPT' AND "
                                   "Rec_No > 100 ORDER BY Rec_No");
    ASSERT_EQ(legs.size(), 2);
    EXPECT_EQ(legs[1].value("Rec_SrNo").toDouble(), legs[0].value("Rec_SrNo").toDouble() + 1);
    EXPECT_EQ(legs[0].value("M_Type").toString(), "CSAV");
    EXPECT_EQ(legs[0].value("AcNo").toString(), "C00001");
    EXPECT_EQ(legs[0].value("Mno").toString(), "000001");
    EXPECT_EQ(legs[0].value("Oid").toString(), "001");
    EXPECT_EQ(legs[0].value("Cr_Ac").toString(), "CSAV Head");
    EXPECT_EQ(legs[0].value("Dr_Ac").toString(), "Bank A");
    EXPECT_EQ(legs[0].value("Chq_No").toString(), "123456");
    EXPECT_EQ(legs[0].value("Narration").toString(), "June recovery");
    EXPECT_TRUE(db().scalar("SELECT PDate FROM MM_Vasul WHERE AcNo = '000002'").isNull());
    EXPECT_EQ(db().scalar("SELECT Rec_No FROM MM_Vasul WHERE AcNo = '000003'").toInt(), 102);
    EXPECT_FALSE(db().scalar("SELECT PDate FROM MM_Vasul WHERE AcNo = '000003'").isNull());
    EXPECT_EQ(NumberSeries::propose(db(), receiptSeries(session())), 103);

    // A second OK finds nothing left to post.
    EXPECT_TRUE(PostRecovery(session(), request({"000001", "000002", "000003"})).receipts.isEmpty());
    EXPECT_EQ(tranRows(), 2);
    expectBalanced();
}

// Two members whose numbers look alike (a K and a KELVIN SIGN) are two
// members to the books: each is posted his own row of the list.
TEST_P(RecoveryPostingTest, LookAlikeMemberNumbersArePostedEachTheirOwnRow)
{
    const QString kelvin = QString::fromUtf8("\xe2\x84\xaa" "00001");
    listed({"K00001", 500, 500});
    listed({kelvin, 300, 300, 0, 0, 0, 0, "C00002"});
    const RecoveryPostingResult result = PostRecovery(session(), request({"k00001", kelvin}));
    EXPECT_EQ(result.receipts, (QList<qint64>{101, 102}));
    for (const auto& [mno, csNo, amount] : {std::tuple{QStringLiteral("K00001"), "C00001", 500}, {kelvin, "C00002", 300}}) {
        const auto legs = db().records("SELECT AcNo, Cr_Amt FROM TranMast WHERE RptMod = 'RCPT' AND Mno = ?", {mno});
        ASSERT_EQ(legs.size(), 1) << mno.toStdString();
        EXPECT_EQ(legs[0].value("AcNo").toString(), csNo);
        EXPECT_DOUBLE_EQ(legs[0].value("Cr_Amt").toDouble(), amount);
    }
    expectBalanced();
}

TEST_P(RecoveryPostingTest, LoanInterestIsCapitalisedOrReceivedApartByTheSlotsTypeAndTheInterestSetting)
{
    struct Case {
        const char* hawala;
        const char* vasuLoanInt;
        double principal;
        double interest;
        QStringList legs;   // M_Type Cr_Amt Dr_Amt Cr_Ac Dr_Ac
    };
    const QStringList capitalised{"LOAN 1075 0 Loan Two Bank A", "LOAN 0 75 Loan Two Interest Two"};
    const QStringList apart{"LOAN 1000 0 Loan Two Bank A", "LONI 75 0 Interest Two Bank A"};
    const Case cases[] = {
        {"0", "", 1000, 75, capitalised},
        {"", "0", 1000, 75, capitalised},
        {"1", "", 1000, 75, apart},
        // Type 2 receives the interest apart while the list carries loan
        // interest, and capitalises it otherwise.
        {"2", "0", 1000, 75, apart},
        {"2", "1", 1000, 75, capitalised},
        {"2", "", 1000, 75, capitalised},
        // Capitalised, interest alone is still received in cash.
        {"0", "", 0, 75, {"LOAN 75 0 Loan Two Bank A", "LOAN 0 75 Loan Two Interest Two"}},
        {"1", "", 0, 75, {"LONI 75 0 Interest Two Bank A"}},
        {"1", "", 1000, 0, {"LOAN 1000 0 Loan Two Bank A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3+%4").arg(c.hawala, c.vasuLoanInt).arg(c.principal).arg(c.interest)
                         .toStdString());
        db().exec("DELETE FROM MM_Vasul");
        db().exec("DELETE FROM LoanMast");
        db().exec("DELETE FROM InterestPeriod");
        loan("L00002", "000001", "Housing Loan", 1000, 0, QDate(2024, 5, 31));
        set("LOAN2", "ClosingHawalaType", c.hawala);
        set("GENERAL", "VasuLoanInt", c.vasuLoanInt);
        listed({"000001", c.principal + c.interest, 0, c.principal, c.interest});
        const auto result = PostRecovery(session(), request({"000001"}));
        ASSERT_EQ(result.receipts.size(), 1);
        QStringList legs;
        for (const QSqlRecord& r : db().records("SELECT M_Type, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac FROM TranMast "
                                                "WHERE Rec_No = ? AND RptMod = 'RCPT' ORDER BY Rno",
                                                {double(result.receipts.first())}))
            legs << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(r.value(0).toString(), numberText(r.value(1).toDouble()),
                             numberText(r.value(2).toDouble()), r.value(3).toString(), r.value(4).toString());
        EXPECT_EQ(legs.join(" | ").toStdString(), c.legs.join(" | ").toStdString());
        EXPECT_EQ(storedDate(db().scalar("SELECT LastIntDate FROM LoanMast WHERE Lno = 'L00002'")),
                  c.interest > 0 ? QDate(2024, 6, 15) : QDate(2024, 5, 31));
    }
    expectBalanced();
}

// The interest a receipt of 15 June takes charges a loan reckoned to 31 May
// from 1 June (its period, given back when the receipt is removed); a loan
// already charged to 30 June keeps its date, the interest paying what is due.
TEST_P(RecoveryPostingTest, AReceiptsInterestNeverMovesALoansDateBack)
{
    set("LOAN2", "ClosingHawalaType", "1");
    for (const QDate& charged : {QDate(2024, 5, 31), QDate(2024, 6, 30)}) {
        SCOPED_TRACE(charged.toString("dd/MM").toStdString());
        db().exec("DELETE FROM MM_Vasul");
        db().exec("DELETE FROM LoanMast");
        db().exec("DELETE FROM InterestPeriod");
        loan("L00002", "000001", "Housing Loan", 1000, 10000, charged);
        listed({"000001", 1075, 0, 1000, 75});
        const auto result = PostRecovery(session(), request({"000001"}));
        ASSERT_EQ(result.receipts.size(), 1);
        const bool moves = charged < QDate(2024, 6, 15);
        EXPECT_EQ(storedDate(db().scalar("SELECT LastIntDate FROM LoanMast WHERE Lno = 'L00002'")),
                  moves ? QDate(2024, 6, 15) : charged);
        EXPECT_EQ(count("SELECT COUNT(*) FROM InterestPeriod WHERE AcNo = 'L00002' AND FromDate = ? AND UpToDate = ? "
                        "AND Interest = 75",
                        {QDate(2024, 6, 1), QDate(2024, 6, 15)}),
                  moves ? 1 : 0);
        const double serial =
            db().scalar("SELECT Rec_SrNo FROM TranMast WHERE Rec_No = ?", {double(result.receipts.first())}).toDouble();
        RemoveReceiptVoucher(session(), serial);
        EXPECT_EQ(storedDate(db().scalar("SELECT LastIntDate FROM LoanMast WHERE Lno = 'L00002'")), charged);
        EXPECT_EQ(count("SELECT COUNT(*) FROM InterestPeriod WHERE AcNo = 'L00002'"), 0);
    }
}

// A loan of 36,500 at 12 % by the day, charged to 31/05: June's list,
// made with interest to 30/06, asks 360 (30 days) with the instalment, and
// its posting on 15/06 charges those days, to 30/06, so that the June run
// finds them charged: 360 for June in all. A June run stored between the
// list and its posting has charged them already: the posting is refused in
// words naming the run, and nothing is posted.
TEST_P(RecoveryPostingTest, ARecoveryChargesTheDaysItsListReckonedAndNeverDaysAStoredRunCharged)
{
    set("LOAN2", "Int_Type", "D");
    set("LOAN2", "ROI", "12");
    set("GENERAL", "VasuLoanInt", "0");
    // The interest received apart, on the loan's interest twin.
    set("LOAN2", "ClosingHawalaType", "1");
    session().WorkingDate = QDate(2024, 6, 30);
    const auto june = [&] {
        InterestRunRequest r;
        r.kind = "LOAN";
        r.product = "Housing Loan";
        r.from = QDate(2024, 6, 1);
        r.upTo = r.intDate = QDate(2024, 6, 30);
        r.narration = "Interest";
        return CalcInterestRun(session(), r);
    };
    member("000001", "001", 1);
    loan("L00002", "000001", "Housing Loan", 1000, 36500);
    db().exec("UPDATE LoanMast SET SecDate = ? WHERE Lno = 'L00002'", {QDate(2024, 4, 1)});
    GenerateRecoveryList(session(), {{"001"}, true, "06/2024", QDate(2024, 6, 15), QDate(2024, 6, 30)});
    ASSERT_EQ(db().scalar("SELECT Lno2_Int FROM MM_Vasul WHERE AcNo = '000001'").toDouble(), 360);

    // A June run stored after the list: refused, nothing posted.
    ASSERT_EQ(june().rows, 1);
    const int rows = tranRows();
    // Dated 30/06, inside the run's days, the posting is refused where its
    // rows enter the books, naming the run.
    try {
        PostRecovery(session(), request({"000001"}));
        ADD_FAILURE() << "posted over the stored run";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("the interest run of 30/06/2024 stored")) << e.description().toStdString();
    }
    EXPECT_EQ(tranRows(), rows);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00002"), "01/06/24-30/06/24 360 RUN");

    // Without it, the posting charges the list's days, and the run finds
    // them charged.
    RemoveUnpostedInterest(session(), "LOAN", QDate(2024, 6, 30));
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00002"), "");
    PostRecovery(session(), request({"000001"}));
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00002"), "01/06/24-30/06/24 360 RECV");
    EXPECT_EQ(june().rows, 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM All_Inte WHERE AcNo = 'L00002'").toInt(), 0);
}

// The same list refused after a June run was stored, or after the loan
// was closed on 15/06: after the closing the list made again holds what the
// books hold now (no loan); after the run, the list made again holds the
// instalment and no interest, but its posting of 15/06 falls inside the
// run's days and is refused naming the run, the run's 360 left for the
// transfer.
TEST_P(RecoveryPostingTest, AListMadeAgainAfterARunOrAClosingMeetsTheBooksAsTheyStandNow)
{
    set("LOAN2", "Int_Type", "D");
    set("LOAN2", "ROI", "12");
    set("GENERAL", "VasuLoanInt", "0");
    set("LOAN2", "ClosingHawalaType", "1");
    session().WorkingDate = QDate(2024, 6, 30);
    const GenerationRequest june{{"001"}, true, "06/2024", QDate(2024, 6, 15), QDate(2024, 6, 30)};
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "loan closed" : "run stored");
        const QString mno = closed ? "000002" : "000001";
        const QString lno = closed ? "L00003" : "L00002";
        member(mno, "001", closed ? 2 : 1);
        loan(lno, mno, "Housing Loan", 1000, 36500);
        db().exec("UPDATE LoanMast SET SecDate = ? WHERE Lno = ?", {QDate(2024, 4, 1), lno});
        GenerateRecoveryList(session(), june);
        ASSERT_EQ(db().scalar("SELECT Lno2_Int FROM MM_Vasul WHERE AcNo = ?", {mno}).toDouble(), 360);
        if (closed) {
            LoanClosing c;
            c.figures = ComputeClosingInterest(session(), lno, QDate(2024, 6, 15));
            c.interest = QString::number(c.figures.interest, 'f', 2);
            c.cashBankHead = "Cash";
            PostLoanClosing(session(), c);
        } else {
            InterestRunRequest r;
            r.kind = "LOAN";
            r.product = "Housing Loan";
            r.from = QDate(2024, 6, 1);
            r.upTo = r.intDate = QDate(2024, 6, 30);
            r.narration = "Interest";
            ASSERT_EQ(CalcInterestRun(session(), r).rows, 1);
        }
        const int rows = tranRows();
        if (!closed) {
            // Dated 15/06, inside the stored run's days, the posting is
            // refused where its rows enter the books, naming the run, as
            // the list stands and once it is made again: the run reckoned
            // June on the balance the posting would change.
            for (int made = 0; made < 2; ++made) {
                try {
                    PostRecovery(session(), request({mno}));
                    ADD_FAILURE() << "posted inside the stored run's days";
                } catch (const KoviraError& e) {
                    EXPECT_TRUE(e.description().contains("the interest run of 30/06/2024 stored for the days "
                                                         "01/06/2024 to 30/06/2024"))
                        << e.description().toStdString();
                }
                EXPECT_EQ(tranRows(), rows);
                if (made == 0)
                    EXPECT_EQ(GenerateRecoveryList(session(), june).replaced, 1);
            }
            continue;
        }
        // The closed loan takes no row: refused where the rows enter the
        // books, naming the closing.
        try {
            PostRecovery(session(), request({mno}));
            ADD_FAILURE() << "posted onto the closed loan";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains("Loan L00003 was closed on 15/06/2024")) << e.description().toStdString();
        }
        EXPECT_EQ(tranRows(), rows);

        // The first member's row, refused inside the run's days, is made
        // again with it.
        const GenerationResult again = GenerateRecoveryList(session(), june);
        EXPECT_EQ(again.replaced, 2);
        EXPECT_EQ(db().scalar("SELECT COALESCE(Lno2_Int, 0) FROM MM_Vasul WHERE AcNo = ?", {mno}).toDouble(), 0);
        EXPECT_EQ(db().scalar("SELECT COALESCE(Lno2_Amt, 0) FROM MM_Vasul WHERE AcNo = ?", {mno}).toDouble(), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM MM_Vasul WHERE AcNo = ?", {mno}), 1);
    }
    // Nothing was posted: both rows are made once more.
    const GenerationResult third = GenerateRecoveryList(session(), june);
    EXPECT_EQ(third.skipped, 0);
    EXPECT_EQ(third.replaced, 2);
}

TEST_P(RecoveryPostingTest, InEveryModeALoanMovesByItsPrincipalAndItsInterestGoesToTheInterestHead)
{
    struct Slot {
        const char* mno;
        int k;
        const char* lno;
        double principal;
        double interest;
    };
    // Two loans share the head of slot 2; one slot brings interest alone.
    const Slot recovered[] = {{"000001", 1, "L00001", 1000, 222},
                              {"000001", 2, "L00002", 500, 40.5},
                              {"000002", 2, "L00003", 0, 75}};
    const QDate april(2024, 4, 1);
    const QDate june(2024, 6, 30);
    const QString loanHead[] = {"", "Loan One", "Loan Two"};
    const QString interestHead[] = {"", "Interest One", "Interest Two"};
    for (const Slot& s : recovered) {
        loan(s.lno, s.mno, s.k == 1 ? "Salary Loan" : "Housing Loan", 1000, 0);
        // Lent against the loan head, as the loan account holds it.
        TranRow lent;
        lent.M_Type = "LOAN";
        lent.AcNo = s.lno;
        lent.TranDate = april;
        lent.Dr_Amt = 10000;
        lent.Cr_Ac = loanHead[s.k];
        lent.Dr_Ac = "Cash";
        lent.RptMod = "LOAN";
        insertTranRow(db(), lent);
    }
    struct Mode {
        const char* hawala;
        const char* vasuLoanInt;
    };
    for (const Mode& m : {Mode{"", ""}, {"0", "0"}, {"1", ""}, {"2", "0"}, {"2", "1"}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(m.hawala, m.vasuLoanInt).toStdString());
        set("LOAN1", "ClosingHawalaType", m.hawala);
        set("LOAN2", "ClosingHawalaType", m.hawala);
        set("GENERAL", "VasuLoanInt", m.vasuLoanInt);
        db().exec("DELETE FROM MM_Vasul");
        QHash<QString, double> totals;
        for (const Slot& s : recovered)
            totals[s.mno] = roundPaise(totals.value(s.mno) + s.principal + s.interest);
        for (auto it = totals.cbegin(); it != totals.cend(); ++it)
            db().exec("INSERT INTO MM_Vasul (AcNo, Name, MonthName, OID1, TotalAmt) VALUES (?, 'M', '06/2024', "
                      "'001', ?)",
                      {it.key(), it.value()});
        for (const Slot& s : recovered)
            db().exec(QStringLiteral("UPDATE MM_Vasul SET Lno%1 = ?, Lno%1_Amt = ?, Lno%1_Int = ? WHERE AcNo = ?")
                          .arg(s.k),
                      {s.lno, s.principal, s.interest, s.mno});

        auto balances = [&] {
            QHash<QString, double> b;
            for (const Slot& s : recovered)
                b[s.lno] = accountBalance(db(), "LOAN", s.lno, june);
            for (const QString& head : {"Bank A", "Loan One", "Loan Two", "Interest One", "Interest Two"})
                b[head] = headBalance(db(), head, june);
            return b;
        };
        const QHash<QString, double> before = balances();
        ASSERT_EQ(PostRecovery(session(), request({"000001", "000002"})).receipts.size(), 2);
        const QHash<QString, double> after = balances();
        auto moved = [&](const QString& key) { return roundPaise(after.value(key) - before.value(key)); };

        QHash<QString, double> expected;
        double received = 0;
        for (const Slot& s : recovered) {
            EXPECT_DOUBLE_EQ(moved(s.lno), s.principal) << s.lno;
            expected[loanHead[s.k]] = roundPaise(expected.value(loanHead[s.k]) + s.principal);
            expected[interestHead[s.k]] = roundPaise(expected.value(interestHead[s.k]) + s.interest);
            received = roundPaise(received + s.principal + s.interest);
        }
        // The bank head gave what the loan and interest heads took: the
        // receipts balance.
        EXPECT_DOUBLE_EQ(moved("Bank A"), -received);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_DOUBLE_EQ(moved(it.key()), it.value()) << it.key().toStdString();
        EXPECT_DOUBLE_EQ(after.value("Loan One"), after.value("L00001"));
        EXPECT_DOUBLE_EQ(after.value("Loan Two"), roundPaise(after.value("L00002") + after.value("L00003")));
    }
    expectBalanced();
}

TEST_P(RecoveryPostingTest, LegsAreNumberedByTheSidList)
{
    session().settingsFile("Vasulat.ini").WriteValue("GENERAL", "Sid", "CsAmt,Lno1_Amt,Lno1_Int,Sno_Amt,");
    set("LOAN2", "ClosingHawalaType", "1");
    listed({"000001", 1185, 100, 1000, 75, 0, 10});
    db().exec("UPDATE MM_Vasul SET Lno1 = 'L00001', Lno1_Amt = 200, Lno1_Int = 0, Sno_Amt = 5");
    set("LOAN1", "ClosingHawalaType", "1");
    PostRecovery(session(), request({"000001"}));
    QStringList sids;
    for (const QSqlRecord& r : db().records("SELECT M_Type, Sid FROM TranMast WHERE Rec_No = 101 ORDER BY Rno"))
        sids << r.value(0).toString() + QLatin1Char(' ') + numberText(r.value(1).toDouble());
    EXPECT_EQ(sids, (QStringList{"CSAV 1", "LOAN 2", "LOAN 0", "LONI 0", "SAVE 4", "NIDH 0"}));
}

TEST_P(RecoveryPostingTest, RefusalsAndFailuresAddNothing)
{
    listed({"000001", 500, 500});
    listed({"000002", 1075, 0, 1000, 75});
    set("LOAN2", "ClosingHawalaType", "1");
    const QStringList both{"000001", "000002"};
    auto expectNothing = [&](const char* why) {
        SCOPED_TRACE(why);
        EXPECT_EQ(tranRows(), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM MM_Vasul WHERE PDate IS NOT NULL"), 0);
    };
    RecoveryPostingRequest noHead = request(both);
    noHead.drAc = "";
    EXPECT_THROW(PostRecovery(session(), noHead), Refused);
    EXPECT_TRUE(lastMessageText().contains("CASH/ BANK"));
    expectNothing("no cash head");
    noHead.drAc = "Till";
    EXPECT_THROW(PostRecovery(session(), noHead), Refused);
    expectNothing("unknown cash head");

    set("LOAN2", "Inte_Posting", "");
    EXPECT_THROW(PostRecovery(session(), request(both)), Refused);
    EXPECT_TRUE(lastMessageText().contains("Inte_Posting"));
    expectNothing("empty interest head");
    set("LOAN2", "Inte_Posting", "Interest Two");

    set("LOAN2", "ClosingHawalaType", "3");
    EXPECT_THROW(PostRecovery(session(), request(both)), Refused);
    EXPECT_TRUE(lastMessageText().contains("ClosingHawalaType"));
    expectNothing("unknown interest mode");
    set("LOAN2", "ClosingHawalaType", "1");

    db().exec("UPDATE MM_Vasul SET CsNo = '' WHERE AcNo = '000001'");
    EXPECT_THROW(PostRecovery(session(), request(both)), Refused);
    EXPECT_TRUE(lastMessageText().contains("000001"));
    expectNothing("a leg without its account");
    db().exec("UPDATE MM_Vasul SET CsNo = 'C00001' WHERE AcNo = '000001'");

    set("GENERAL", "DateLock", "Y");
    EXPECT_THROW(PostRecovery(session(), request(both)), Refused);
    expectNothing("closed day");
    set("GENERAL", "DateLock", "N");

    // The third leg fails in the database: the receipt before it goes too.
    if (db().engine() == Engine::SQLite)
        db().exec("CREATE TRIGGER failThird BEFORE INSERT ON TranMast WHEN NEW.M_Type = 'LONI' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    else {
        db().exec("CREATE FUNCTION failThird() RETURNS trigger AS $$ BEGIN IF NEW.M_Type = 'LONI' THEN "
                  "RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db().exec("CREATE TRIGGER failThird BEFORE INSERT ON TranMast FOR EACH ROW EXECUTE FUNCTION failThird()");
    }
    EXPECT_THROW(PostRecovery(session(), request(both)), DbError);
    expectNothing("failure on the third leg");
    EXPECT_EQ(NumberSeries::propose(db(), receiptSeries(session())), 101);
}

TEST_P(RecoveryPostingTest, ARowWhoseLegsBringNothingStaysUnpostedAndTakesNoNumber)
{
    listed({"000001", 500, 0});
    listed({"000002", 300, 300});
    const auto result = PostRecovery(session(), request({"000001", "000002"}));
    EXPECT_EQ(result.receipts, QList<qint64>{101});
    EXPECT_EQ(result.leftUnposted, QStringList{"000001"});
    EXPECT_TRUE(db().scalar("SELECT PDate FROM MM_Vasul WHERE AcNo = '000001'").isNull());
}

TEST_P(RecoveryPostingTest, SaveAndPostIsOneUnit)
{
    listed({"000001", 500, 500});
    StatementLine line(27);
    line[0] = "000001";
    line[19] = "25";
    line[20] = "525";
    set("GENERAL", "Nidhi", "");
    EXPECT_THROW(SaveAndPostRecovery(session(), {line}, request({"000001"})), Refused);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Nidhi FROM MM_Vasul").toDouble(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No > 100"), 0);
    set("GENERAL", "Nidhi", "Nidhi Head");
    EXPECT_EQ(SaveAndPostRecovery(session(), {line}, request({"000001"})).receipts, QList<qint64>{101});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'NIDH' AND AcNo = '000001' AND Cr_Amt = 25"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(RecoveryPostingTest);

} // namespace

} // namespace kovira::test
