// The agents' commission: the slabs and the loan-linked scheme, the
// deductions, the transfer into the ledger (once per agent and period), the
// printed collection totals and an agent's collections day by day.

#include "DepositsFixture.h"

#include "deposits/AgentCommission.h"
#include "deposits/frmDailyDepoDate.h"
#include "deposits/frmDailyDepoDateDetail.h"
#include "ledger/TranMast.h"
#include "loans/ReceiptVouchers.h"
#include "printing/DefaultReportLayouts.h"

#include <QRegularExpression>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kFrom(2024, 6, 1);
const QDate kTo(2024, 6, 30);
const QDate kTranDate(2024, 6, 15);

class AgentCommissionTest : public DepositsTest {
protected:
    void SetUp() override
    {
        DepositsTest::SetUp();
        for (const char* head : {"AGENT COMMISSION", "TDS PAYABLE", "PETROL ALLOWANCE", "AGENT SECURITY FUND",
                                 "SAVING DEPOSITS", "SPECIAL SAVING"})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, 'LIABILITY')", {head});
        for (const auto& [section, key, value] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"PIPG", "Comm_Posting", "AGENT COMMISSION"}, {"PIPG", "TDSPosting", "TDS PAYABLE"},
                 {"PIPG", "PetrolPosting", "PETROL ALLOWANCE"}, {"PIPG", "ASF_Posting", "AGENT SECURITY FUND"},
                 {"SAVE", "SavePosting", "SAVING DEPOSITS"}, {"OMSV", "SavePosting", "SPECIAL SAVING"},
                 {"PIPG", "ComSlab1", "2"}})
            session().PolicyIni.WriteValue(section, key, value);
    }

    void agent(const QString& ano, const QString& savNo = QString(), const QString& secuAcNo = QString(),
               double tdsPer = 0)
    {
        addAgent(ano, "Agent " + ano);
        db().exec("UPDATE Pipagent SET SavNo = ?, SecuAcNo = ?, TDSPer = ? WHERE Ano = ?",
                  {savNo, secuAcNo, tdsPer, ano});
    }
    // The agent's hand-in of a day, as the collection entry writes it.
    void handIn(const QString& ano, const QDate& date, double amount)
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
                  "RptMod) VALUES (0, 'PIPG', '', ?, ?, 'D', ?, 0, 'DAILY DEPOSITS', 'CASH A/C', 'PENT')",
                  {ano, date, amount});
    }
    void monthly(const QString& ano, const QDate& date, double amount, const QString& type = "D")
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
                  "RptMod) VALUES (1, 'PIMA', '000001', ?, ?, ?, ?, 0, 'MONTHLY DEPOSITS', 'CASH A/C', 'PIMA')",
                  {ano, date, type, amount});
    }
    void collection(const QString& num, const QString& ano, const QDate& date, double credit, double debit = 0,
                    const QString& type = "D", const QString& rptMod = "PENT")
    {
        db().exec("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, ?, ?, ?, ?, ?, ?, ?)",
                  {num, ano, date, type, credit, debit, rptMod});
    }
    AgentCommissionLine lineOf(const AgentCommission& c, const QString& ano)
    {
        for (const AgentCommissionLine& l : c.agents)
            if (l.Ano == ano)
                return l;
        ADD_FAILURE() << "no line of agent " << ano.toStdString();
        return {};
    }
    AgentCommission compute() { return ComputeAgentCommission(session(), kFrom, kTo); }
    // Debits and credits of the heads the rows name: 0 when they balance.
    double headImbalance()
    {
        return value("SELECT COALESCE(SUM(CASE WHEN Cr_Ac IS NOT NULL THEN Cr_Amt - Dr_Amt ELSE 0 END), 0) - "
                     "COALESCE(SUM(CASE WHEN Dr_Ac IS NOT NULL THEN Cr_Amt - Dr_Amt ELSE 0 END), 0) FROM TranMast")
            .toDouble();
    }
    // Three agents with saving and security accounts, each with a hand-in of
    // 35000 in June: commission 700, TDS 70, security fund 50, petrol 50.
    void threeAgentsWithSecurity()
    {
        session().PolicyIni.WriteValue("PIPG", "Petrol1", "50");
        session().PolicyIni.WriteValue("PIPG", "ASF", "50");
        for (int i = 1; i <= 3; ++i) {
            agent(QString("000%1").arg(i), QString("S0000%1").arg(i), QString("00001%1").arg(i), 10);
            handIn(QString("000%1").arg(i), QDate(2024, 6, 10), 35000);
        }
        rebuildHeadDayTotals(db());
    }
};

TEST_P(AgentCommissionTest, CommissionFollowsTheSlabsAndRoundsHalvesToTheEvenRupee)
{
    for (const auto& [section, key, v] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"PIPG", "ComSlab2", "1.5"}, {"PIPG", "ComSlab3", "1"}, {"PIPG", "Petrol1", "100"},
             {"PIPG", "Petrol2", "200"}, {"PIPG", "Petrol3", "300"}, {"PIMA", "ComSlab1", "3"},
             {"PIMA", "ComSlab2", "2.5"}, {"PIMA", "ComSlab3", "2"}})
        session().PolicyIni.WriteValue(section, key, v);
    agent("0001");
    struct Case {
        double daily, monthly, commission, petrol;
    };
    const Case cases[] = {
        {50000, 0, 1000, 100},        // the first slab up to 50000 included
        {50000.5, 0, 750, 200},       // 750.0075
        {100000, 0, 1500, 200},       // the second slab up to 100000 included
        {100000.5, 0, 1000, 300},     // 1000.005
        {0, 100000, 2500, 100},       // the monthly second slab alone
        {0, 100000.5, 2000, 100},     // the monthly third slab alone
        {125, 0, 2, 100},             // 2.5 goes to 2
        {175, 0, 4, 100},             // 3.5 goes to 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.daily << " / " << c.monthly);
        db().exec("DELETE FROM TranMast");
        if (c.daily > 0)
            handIn("0001", kFrom, c.daily);
        if (c.monthly > 0)
            monthly("0001", kTo, c.monthly);
        // Rows outside the period, another writer's rows and opening rows do not count.
        handIn("0001", kTo.addDays(1), 99999);
        monthly("0001", kFrom, 99999, "**");
        const AgentCommissionLine l = lineOf(compute(), "0001");
        EXPECT_DOUBLE_EQ(l.daily, c.daily);
        EXPECT_DOUBLE_EQ(l.monthly, c.monthly);
        EXPECT_DOUBLE_EQ(l.commission, c.commission);
        EXPECT_DOUBLE_EQ(l.petrol, c.petrol);
        EXPECT_DOUBLE_EQ(l.net, c.commission + c.petrol);
        EXPECT_FALSE(l.tds.has_value());
    }
    rebuildHeadDayTotals(db());
}

TEST_P(AgentCommissionTest, MonthlyInstalmentsTakenOnTheMemberReceiptsEarnTheAccountsAgent)
{
    session().PolicyIni.WriteValue("PIMA", "ComSlab1", "2");
    agent("0001", "S00001", "", 10);
    agent("0002");
    addMonthly("000001", "0001", QDate(2023, 4, 1));
    handIn("0001", QDate(2024, 6, 10), 1200);   // 24 on the daily slab
    rebuildHeadDayTotals(db());

    ReceiptVoucher v;
    v.date = QDate(2024, 6, 12);
    v.mno = "000001";
    v.counterHead = "CASH A/C";
    v.lines.append({1, "PIMA", "MONTHLY DEPOSITS", "000001", 500});
    SaveReceiptVoucher(session(), v, true, true);
    // The interest credited to the account, by the interest posting or at a
    // closing, carries the account's agent too but is no collection.
    for (const char* rptMod : {"PIMA", "PCLO"}) {
        TranRow r;
        r.M_Type = "PIMA";
        r.AcNo = "000001";
        r.TranDate = QDate(2024, 6, 20);
        r.TranType = "I";
        r.Cr_Amt = 40;
        r.Cr_Ac = "MONTHLY DEPOSITS";
        r.Dr_Ac = "CASH A/C";
        r.RptMod = rptMod;
        insertTranRow(db(), r);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMA' AND Ano = '0001'"), 3);

    AgentCommissionLine l = lineOf(compute(), "0001");
    EXPECT_DOUBLE_EQ(l.monthly, 500);
    EXPECT_DOUBLE_EQ(l.commission, 34);
    EXPECT_EQ(l.tds, 3.0);
    EXPECT_DOUBLE_EQ(l.net, 31);
    EXPECT_DOUBLE_EQ(lineOf(compute(), "0002").monthly, 0);

    // The voucher by receipt number alike.
    CentVoucher cent;
    cent.date = QDate(2024, 6, 14);
    cent.mno = "000001";
    cent.drAc = "CASH A/C";
    cent.lines.append({1, "PIMA", "MONTHLY DEPOSITS", "000001", 250});
    SaveCentVoucher(session(), cent, true, true);
    l = lineOf(compute(), "0001");
    EXPECT_DOUBLE_EQ(l.monthly, 750);
    EXPECT_DOUBLE_EQ(l.commission, 39);
    EXPECT_DOUBLE_EQ(l.net, 35);
    ledgerInStep();
}

TEST_P(AgentCommissionTest, TheLoanLinkedSchemeCountsAnAccountBackingLoansOnce)
{
    session().PolicyIni.WriteValue("PIPG", "ComSlab4", "1");
    agent("0001");
    handIn("0001", QDate(2024, 6, 5), 40000);
    rebuildHeadDayTotals(db());
    addDaily("000001", "0001", QDate(2023, 4, 1));
    addDaily("000002", "0001", QDate(2023, 4, 1));
    collection("000001", "0001", QDate(2024, 6, 3), 6000);
    collection("000001", "0001", kTo, 4000);
    collection("000001", "0001", QDate(2024, 5, 31), 777);     // before the period
    collection("000001", "0001", QDate(2024, 6, 4), 555, 0, "D", "PIPG");  // not a collection
    collection("000002", "0001", QDate(2024, 6, 3), 3000);     // its loan closed before the period
    const auto loan = [&](const char* lno, const char* num, const QDate& closed) {
        db().exec("INSERT INTO LoanMast (Lno, LoanType, DailyDepoLoanNo, cl_Dt) VALUES (?, 'DAILY', ?, ?)",
                  {lno, num, dateParam(closed)});
    };
    loan("000101", "000001", QDate());
    loan("000102", "000002", QDate(2024, 5, 31));

    // A 40000, L 10000: 30000 at 2 % and 10000 at 1 %.
    EXPECT_DOUBLE_EQ(GetLoanLinkedCollection(db(), "0001", kFrom, kTo), 10000);
    EXPECT_DOUBLE_EQ(lineOf(compute(), "0001").commission, 700);

    // A second loan on the same account, closed on the first day: still once.
    loan("000103", "000001", kFrom);
    EXPECT_DOUBLE_EQ(GetLoanLinkedCollection(db(), "0001", kFrom, kTo), 10000);
    EXPECT_DOUBLE_EQ(lineOf(compute(), "0001").commission, 700);
}

TEST_P(AgentCommissionTest, DeductionsNetPayableAndTheGrandTotal)
{
    session().PolicyIni.WriteValue("PIPG", "Petrol1", "50");
    session().PolicyIni.WriteValue("PIPG", "ASF", "10%");
    session().PolicyIni.WriteValue("OMSV", "MaxLimit", "5000");
    session().ReptIni.WriteValue("GENERAL", "GTOT", "Grand Total");
    agent("0001", "S00001", "000011", 10);   // security below the ceiling
    agent("0002", "S00002", "000012");       // security at the ceiling
    agent("0003", "S00003");                 // no security account
    addAgent("0009", "Closed Agent", QDate(2024, 1, 1));
    for (const char* ano : {"0001", "0002", "0003", "0009"})
        handIn(ano, QDate(2024, 6, 10), 35000);
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt) VALUES "
              "(1, 'OMSV', '000011', ?, 'D', 4999.99, 0), (2, 'OMSV', '000012', ?, 'D', 5000, 0)",
              {QDate(2024, 6, 2), kTo});
    rebuildHeadDayTotals(db());

    const AgentCommission c = compute();
    ASSERT_EQ(c.agents.size(), 3) << "only the open agents";
    const AgentCommissionLine a = c.agents[0], b = c.agents[1], d = c.agents[2];
    EXPECT_DOUBLE_EQ(a.commission, 700);
    EXPECT_EQ(a.security, 70.0);
    EXPECT_EQ(a.tds, 70.0);
    EXPECT_DOUBLE_EQ(a.net, 610);
    EXPECT_FALSE(b.security.has_value()) << "5000 is at the ceiling";
    EXPECT_FALSE(b.tds.has_value());
    EXPECT_DOUBLE_EQ(b.net, 750);
    EXPECT_FALSE(d.security.has_value()) << "a percentage needs a security account";
    EXPECT_EQ(c.total.AName, "Grand Total");
    EXPECT_DOUBLE_EQ(c.total.daily, 105000);
    EXPECT_DOUBLE_EQ(c.total.total, 105000);
    EXPECT_DOUBLE_EQ(c.total.commission, 2100);
    EXPECT_EQ(c.total.tds, 70.0);
    EXPECT_EQ(c.total.security, 70.0);
    EXPECT_DOUBLE_EQ(c.total.petrol, 150);
    EXPECT_DOUBLE_EQ(c.total.net, 2110);

    // The per-agent rule takes the fund from the agents marked "Y", from a
    // commission of nothing too.
    session().PolicyIni.WriteValue("PIPG", "ASFType", "P");
    session().PolicyIni.WriteValue("PIPG", "ASF", "80");
    agent("0004", "S00004", "Y");
    const AgentCommissionLine y = lineOf(compute(), "0004");
    EXPECT_EQ(y.security, 80.0);
    EXPECT_DOUBLE_EQ(y.net, -30);

    // A percentage that is not a number computes nothing.
    session().PolicyIni.WriteValue("PIPG", "ASF", "1O%");
    EXPECT_THROW(compute(), Refused);
    EXPECT_TRUE(lastMessageText().contains("[PIPG] ASF")) << lastMessageText().toStdString();
}

TEST_P(AgentCommissionTest, TheStandardTransferPostsOneVoucherOfLegsAndNothingTwice)
{
    threeAgentsWithSecurity();
    const AgentCommission c = compute();
    const int before = count("SELECT COUNT(*) FROM TranMast");

    // Refused runs write nothing: a closed day, a head not set, a failure
    // after the rows were written.
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    EXPECT_THROW(PostCommissionTransfers(session(), c, kTranDate), Refused);
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "N");
    EXPECT_THROW(PostCommissionTransfers(session(), c, QDate(2024, 3, 31)), Refused) << "another financial year";
    session().PolicyIni.WriteValue("PIPG", "TDSPosting", "");
    EXPECT_THROW(PostCommissionTransfers(session(), c, kTranDate), Refused);
    EXPECT_TRUE(lastMessageText().contains("[PIPG] TDSPosting")) << lastMessageText().toStdString();
    session().PolicyIni.WriteValue("PIPG", "TDSPosting", "TDS PAYABLE");
    refuseUpdatesOf("AgentCommPosted", "INSERT");
    EXPECT_THROW(PostCommissionTransfers(session(), c, kTranDate), DbError);
    allowUpdatesOf("AgentCommPosted");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), before);

    const CommissionTransfer done = PostCommissionTransfers(session(), c, kTranDate);
    EXPECT_EQ(done.voucherNo, 1) << "the first transfer voucher of the year";
    EXPECT_EQ(done.agents, (QStringList{"0001", "0002", "0003"}));
    EXPECT_EQ(done.rows, 15);
    QList<double> sids;
    for (const QSqlRecord& r : db().records("SELECT Rec_No, Sid FROM TranMast WHERE RptMod = 'BENT' ORDER BY Rno")) {
        EXPECT_EQ(r.value(0).toDouble(), 1);
        sids << r.value(1).toDouble();
    }
    EXPECT_EQ(sids, (QList<double>{1, 2, 1, 2, 1, 2}));

    // The first agent's rows, in the order written.
    struct Row {
        const char* acNo; double cr, dr; const char* crAc; const char* drAc; const char* narration;
        const char* mType; const char* rptMod;
    };
    const Row expected[] = {
        {"S00001", 700, 0, "SAVING DEPOSITS", "AGENT COMMISSION", "", "SAVE", "SAVE"},
        {"S00001", 0, 70, "SAVING DEPOSITS", "TDS PAYABLE", "Agent 0001", "SAVE", "SAVE"},
        {"S00001", 0, 50, nullptr, "SPECIAL SAVING", "Trans.To Secu.Depo.000011", "SAVE", "BENT"},
        {"000011", 50, 0, nullptr, "SAVING DEPOSITS", "Trans.From Saving S00001", "OMSV", "BENT"},
        {"", 50, 0, "CASH A/C", "PETROL ALLOWANCE", "Agent 0001", "CASH", "CASH"},
    };
    const QList<QSqlRecord> rows = db().records(
        "SELECT AcNo, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Narration, M_Type, RptMod, TranDate, TranType, Payment "
        "FROM TranMast WHERE Rno > (SELECT MAX(Rno) FROM TranMast WHERE RptMod = 'PENT') ORDER BY Rno");
    ASSERT_EQ(rows.size(), 15);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QSqlRecord& r = rows[i];
        EXPECT_EQ(r.value(0).toString(), expected[i].acNo);
        EXPECT_DOUBLE_EQ(r.value(1).toDouble(), expected[i].cr);
        EXPECT_DOUBLE_EQ(r.value(2).toDouble(), expected[i].dr);
        EXPECT_EQ(r.value(3).isNull(), expected[i].crAc == nullptr);
        if (expected[i].crAc)
            EXPECT_EQ(r.value(3).toString(), expected[i].crAc);
        EXPECT_EQ(r.value(4).toString(), expected[i].drAc);
        EXPECT_EQ(r.value(5).toString(), expected[i].narration);
        EXPECT_EQ(r.value(6).toString(), expected[i].mType);
        EXPECT_EQ(r.value(7).toString(), expected[i].rptMod);
        EXPECT_EQ(toDate(r.value(8)), kTranDate);
        EXPECT_EQ(r.value(9).toString(), "");
        EXPECT_FALSE(r.value(10).isNull());
    }
    EXPECT_DOUBLE_EQ(headImbalance(), 0);
    ledgerInStep();

    // The same period again, or one overlapping it, posts nothing.
    const int posted = count("SELECT COUNT(*) FROM TranMast");
    EXPECT_THROW(PostCommissionTransfers(session(), c, kTranDate), Refused);
    EXPECT_TRUE(lastMessageText().contains("0001 (01/06/2024 - 30/06/2024)")) << lastMessageText().toStdString();
    AgentCommission overlapping = ComputeAgentCommission(session(), QDate(2024, 6, 30), QDate(2024, 7, 10));
    EXPECT_THROW(PostCommissionTransfers(session(), overlapping, kTranDate), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), posted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgentCommPosted WHERE FromDate = ? AND ToDate = ?",
                    {dateParam(kFrom), dateParam(kTo)}),
              3);
}

TEST_P(AgentCommissionTest, TheNetTransferCreditsNetLessPetrolAndNumbersTheFundInTheTransferSeries)
{
    session().PolicyIni.WriteValue("PIPG", "ComProcessType", "Velmora");
    threeAgentsWithSecurity();
    const CommissionTransfer done = TransferAgentCommission(session(), compute(), kTranDate);
    EXPECT_EQ(done.voucherNo, 1);
    const QList<QSqlRecord> rows = db().records(
        "SELECT AcNo, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Narration, RptMod, Rec_No, Sid FROM TranMast "
        "WHERE RptMod <> 'PENT' ORDER BY Rno");
    // Each agent: net less petrol, and petrol; then the period's fund.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].value(0).toString(), "S00001");
    EXPECT_DOUBLE_EQ(rows[0].value(1).toDouble(), 630 - 50);
    EXPECT_EQ(rows[0].value(3).toString(), "SAVING DEPOSITS");
    EXPECT_EQ(rows[0].value(4).toString(), "AGENT COMMISSION");
    EXPECT_DOUBLE_EQ(rows[1].value(1).toDouble(), 50);
    EXPECT_EQ(rows[1].value(4).toString(), "PETROL ALLOWANCE");
    EXPECT_EQ(rows[1].value(5).toString(), "PETROL ALLOWANCE");
    EXPECT_EQ(rows[5].value(0).toString(), "S00003");
    EXPECT_DOUBLE_EQ(rows[5].value(1).toDouble(), 50);
    const QSqlRecord& fund = rows[6];
    EXPECT_DOUBLE_EQ(fund.value(2).toDouble(), 150);
    EXPECT_EQ(fund.value(3).toString(), "AGENT COMMISSION");
    EXPECT_EQ(fund.value(4).toString(), "AGENT SECURITY FUND");
    EXPECT_EQ(fund.value(5).toString(), "AGENT SECURITY FUND");
    EXPECT_EQ(fund.value(6).toString(), "BENT");
    EXPECT_EQ(fund.value(7).toDouble(), 1);
    EXPECT_EQ(fund.value(8).toDouble(), 1);
    EXPECT_DOUBLE_EQ(headImbalance(), 0);

    // July's run takes the next transfer number after June's fund.
    for (const char* ano : {"0001", "0002", "0003"})
        handIn(ano, QDate(2024, 7, 2), 35000);
    rebuildHeadDayTotals(db());
    session().WorkingDate = QDate(2024, 7, 31);
    const CommissionTransfer july = TransferAgentCommission(
        session(), ComputeAgentCommission(session(), QDate(2024, 7, 1), QDate(2024, 7, 31)), QDate(2024, 7, 31));
    EXPECT_EQ(july.voucherNo, 2);
    ledgerInStep();
}

TEST_P(AgentCommissionTest, AnAgentWithoutASavingAccountIsRefusedWhereTheTransferWouldCreditIt)
{
    threeAgentsWithSecurity();
    db().exec("UPDATE Pipagent SET SavNo = '' WHERE Ano = '0003'");
    const AgentCommission c = compute();
    const int before = count("SELECT COUNT(*) FROM TranMast");
    struct Case {
        const char* process;
        const char* petrolTo;
        bool refused;
    };
    const Case cases[] = {
        {"Velmora", "CASH", true},  // the net transfer credits everything to the saving account
        {"", "SAVE", true},         // the petrol allowance to the saving account
        {"", "CASH", false},        // commission and petrol paid in cash
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.process << " / " << k.petrolTo);
        session().PolicyIni.WriteValue("PIPG", "ComProcessType", k.process);
        session().PolicyIni.WriteValue("PIPG", "PetrolTrTo", k.petrolTo);
        if (k.refused) {
            EXPECT_THROW(TransferAgentCommission(session(), c, kTranDate), Refused);
            EXPECT_TRUE(lastMessageText().contains("no saving account")) << lastMessageText().toStdString();
            EXPECT_TRUE(lastMessageText().contains("0003 Agent 0003")) << lastMessageText().toStdString();
            EXPECT_FALSE(lastMessageText().contains("0001"));
            EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), before);
            EXPECT_EQ(count("SELECT COUNT(*) FROM AgentCommPosted"), 0);
            continue;
        }
        const CommissionTransfer done = TransferAgentCommission(session(), c, kTranDate);
        EXPECT_EQ(done.agents, (QStringList{"0001", "0002", "0003"}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE' AND COALESCE(AcNo, '') = ''"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'CASH' AND RptMod = 'CASH' AND AcNo = '' "
                        "AND Cr_Ac = 'CASH A/C' AND ((Cr_Amt = 700 AND Dr_Ac = 'AGENT COMMISSION') OR "
                        "(Cr_Amt = 50 AND Dr_Ac = 'PETROL ALLOWANCE'))"),
                  1 + 3)
            << "agent 3's commission and every agent's petrol in cash";
    }
    EXPECT_DOUBLE_EQ(headImbalance(), 0);
    ledgerInStep();
}

TEST_P(AgentCommissionTest, ThePrintoutListsTheAgentsOrAccountsWithCollections)
{
    writeDefaultReportLayouts(ts->folder());
    agent("0001");
    agent("0002");
    agent("0003");
    addAgent("0004", "Closed Agent", QDate(2024, 1, 1));
    handIn("0001", kFrom, 500);
    handIn("0001", kTo, 250.5);
    monthly("0002", QDate(2024, 6, 10), 1000);
    monthly("0003", QDate(2024, 6, 10), 800, "**");
    handIn("0003", QDate(2024, 7, 1), 300);
    handIn("0004", QDate(2024, 6, 10), 400);
    rebuildHeadDayTotals(db());

    ASSERT_TRUE(PrintAgentCollectionTotals(session(), 1, kFrom, kTo, QString()));
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& agents = dialogs().previews.last();
    EXPECT_EQ(agents.texts("lblHead2").value(0), "Agent wise Collection of 01/06/2024 - 30/06/2024");
    const QStringList listed = agents.texts("Text1").filter(QRegularExpression("^\\d+$"));
    EXPECT_EQ(listed, (QStringList{"0001", "0002", "0004"}));
    EXPECT_TRUE(agents.texts("Text3").contains("750.50")) << agents.texts("Text3").join("|").toStdString();

    addDaily("000001", "0001", QDate(2023, 4, 1), "Asha");
    addDaily("000002", "0001", QDate(2023, 4, 1), "Bharat");
    addDaily("000003", "0002", QDate(2023, 4, 1), "Chetan");
    collection("000001", "0001", kFrom, 200);
    collection("000001", "0001", kTo, 100, 0, "D", "PIPG");
    collection("000001", "0001", QDate(2024, 6, 5), 0, 50, "W");
    collection("000002", "0001", QDate(2024, 6, 5), 0, 50, "W");
    collection("000003", "0002", QDate(2024, 6, 5), 900);
    ASSERT_TRUE(PrintAgentCollectionTotals(session(), 2, kFrom, kTo, "0001"));
    const QStringList accounts = dialogs().previews.last().texts("Text1").filter(QRegularExpression("^\\d+$"));
    EXPECT_EQ(accounts, QStringList{"000001"});
    EXPECT_TRUE(dialogs().previews.last().texts("Text3").contains("300.00"));

    EXPECT_FALSE(PrintAgentCollectionTotals(session(), 0, kFrom, kTo, QString()));
    EXPECT_EQ(dialogs().previews.size(), 2);
}

TEST_P(AgentCommissionTest, TheScreenShowsPostsOnlyWhatItShowedAndOpensAnAgentsDays)
{
    threeAgentsWithSecurity();
    session().LenguageIni.WriteValue("English", "lblTotal", "Total");
    addDaily("000001", "0001", QDate(2023, 4, 1));
    for (const auto& [date, amount] : std::initializer_list<std::pair<QDate, double>>{
             {kFrom, 100}, {QDate(2024, 6, 12), 40}, {QDate(2024, 6, 12), 60}, {kTo, 50.5}})
        collection("000001", "0001", date, amount);
    collection("000001", "0001", QDate(2024, 6, 13), 70, 0, "D", "PIPG");

    auto f = open<frmDailyDepoDate>();
    EXPECT_EQ(f->windowTitle(), "Daily Deposit Between Date");
    f->setProperty("RepoType", 1);
    EXPECT_EQ(f->windowTitle(), "Daily Agent wise Deposit");
    EXPECT_FALSE(visible(*f, "txtANO"));
    EXPECT_EQ(shown(*f, "dtpTranDate"), "15/06/2024") << "the working date";

    // Before Show nothing is posted.
    click(*f, "cmdTransfertoSave");
    EXPECT_TRUE(lastMessageText().contains("Press Show first"));

    // A period without collections: nothing to transfer is said, and nothing
    // is asked.
    type(*f, "dtpFrom", "01/03/2024");
    type(*f, "dtpTo", "31/03/2024");
    click(*f, "cmdShow");
    dialogs().clear();
    click(*f, "cmdTransfertoSave");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "Show found no collection for 01/03/2024 - 31/03/2024: there is nothing "
                                          "to transfer. Nothing was posted.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod <> 'PENT'"), 0);

    type(*f, "dtpFrom", "01/06/2024");
    type(*f, "dtpTo", "30/06/2024");
    click(*f, "cmdShow");
    QTableWidget* g = f->grid();
    ASSERT_EQ(g->rowCount(), 2 + 3 + 2);
    EXPECT_EQ(g->item(0, 2)->text(), "Collection");
    EXPECT_EQ(g->columnSpan(0, 2), 2);
    EXPECT_EQ(g->rowSpan(0, 0), 2);
    EXPECT_EQ(g->item(1, 2)->text(), "Daliy");
    EXPECT_EQ(g->item(2, 0)->text(), "0001");
    EXPECT_EQ(g->item(2, 5)->text(), "700");
    EXPECT_EQ(g->item(2, 9)->text(), "630");
    EXPECT_EQ(g->item(6, 5)->text(), "2100");
    EXPECT_EQ(g->item(6, 9)->text(), "1890");

    // Dates changed after Show: Show again.
    type(*f, "dtpTo", "29/06/2024");
    click(*f, "cmdTransfertoSave");
    EXPECT_TRUE(lastMessageText().contains("Show again"));
    type(*f, "dtpTo", "30/06/2024");
    dialogs().answers.enqueue(Answer::No);
    click(*f, "cmdTransfertoSave");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod <> 'PENT'"), 0);
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdTransfertoSave");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_EQ(lastMessageText(), "Process Over");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod <> 'PENT'"), 15);

    // The grid prints with "Collection" over its two columns.
    emit g->cellDoubleClicked(2, 0);
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews.last().texts("Band0_0").value(0), "Collection");

    // Insert on an agent's line: that agent's days, each press a screen of its own.
    g->setCurrentCell(2, 1);
    std::unique_ptr<QWidget> first(f->openAgentDetail());
    std::unique_ptr<QWidget> second(f->openAgentDetail());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    QTableWidget* days = static_cast<frmDailyDepoDateDetail*>(first.get())->grid();
    ASSERT_EQ(days->rowCount(), 7);
    const QStringList expected[] = {{"01/06/2024", "100"}, {"12/06/2024", "100"}, {"30/06/2024", "50.5"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(days->item(r + 1, 0)->text(), expected[r][0]);
        EXPECT_EQ(days->item(r + 1, 1)->text(), expected[r][1]);
    }
    EXPECT_EQ(days->item(4, 0), nullptr);
    EXPECT_EQ(days->item(5, 0)->text(), "Total");
    EXPECT_EQ(days->item(5, 1)->text(), "250.5");

    // The blank line and the total line name no agent: an empty list.
    g->setCurrentCell(5, 1);
    std::unique_ptr<QWidget> none(f->openAgentDetail());
    EXPECT_EQ(static_cast<frmDailyDepoDateDetail*>(none.get())->grid()->rowCount(), 50);
}

KOVIRA_INSTANTIATE_ENGINES(AgentCommissionTest);

} // namespace
