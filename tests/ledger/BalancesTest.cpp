#include "ledger/Balances.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class BalancesTest : public EngineTest {};

TEST_P(BalancesTest, MemberBalancesByKindFindTheAccountAndSumUpToTheDate)
{
    Database& db = ts->db();
    addMember(db, "000010", "Kanu Patel");
    db.exec("INSERT INTO Lo_Multi (Code, Name) VALUES (1, 'Personal')");
    addLoan(db, {.lno = "000020", .mno = "000010", .loanType = "Personal"});
    postRow(db, "LOAN", "000020", QDate(2024, 5, 1), 0, 10000, "NL");
    postRow(db, "LOAN", "000020", QDate(2024, 6, 1), 2000, 0, "D");

    QString acNo;
    EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "000010", LoanBalance, QDate(2024, 6, 30), acNo, "Personal"), -8000);
    EXPECT_EQ(acNo, "000020");  // the account found is handed back
    acNo = "000020";
    EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "", LoanBalance, QDate(2024, 5, 31), acNo), -10000);

    // Opening rows count; a row dated on the day counts, the day after does not.
    db.exec("INSERT INTO SaveMast (Sno, MemNo, cl_Dt) VALUES ('000001', '000010', ?)", {QDate(2024, 3, 31)});
    postRow(db, "SAVE", "000001", QDate(2023, 4, 1), 250, 0, "**");
    postRow(db, "SAVE", "000001", QDate(2023, 8, 1), 0, 50, "W");
    postRow(db, "SAVE", "000001", QDate(2023, 8, 2), 0, 200, "W");
    acNo.clear();
    EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "000010", Saving, QDate(2023, 8, 1), acNo), 200);
    EXPECT_EQ(acNo, "000001");  // a closed account is still found when it is the only one
    acNo.clear();
    EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "000010", Saving, QDate(2024, 6, 1), acNo), 0);

    // Share capital and nidhi fund go by the member number.
    postRow(db, "MEMB", "000010", QDate(2024, 4, 1), 500, 0, "D");
    acNo = "999999";
    EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "000010", ShareCapital, QDate(2024, 4, 1), acNo), 500);

    // A daily deposit is summed over its collection rows, opening rows included.
    db.exec("INSERT INTO PipdaMas (Num, MemNo) VALUES ('000007', '000010')");
    db.exec("INSERT INTO PipgTran (Num, TranDate, TranType, Cr_Amt, Dr_Amt) VALUES "
            "('000007', ?, '**', 1000, 0), ('000007', ?, 'D', 20, 0), ('000007', ?, 'W', 0, 5)",
            {QDate(2024, 4, 1), QDate(2024, 4, 2), QDate(2024, 4, 3)});
    postRow(db, "PIPG", "000007", QDate(2024, 4, 2), 99999, 0, "D");  // not the daily deposit's balance
    acNo.clear();
    EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "000010", DailyDeposit, QDate(2024, 4, 3), acNo), 1015);

    for (const int kind : {-1, 10}) {
        acNo.clear();
        EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "000010", kind, QDate(2024, 4, 3), acNo), 0);
        EXPECT_TRUE(acNo.isEmpty());
    }
    acNo.clear();
    EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "000010", FixedDeposit, QDate(2024, 4, 3), acNo), 0);
}

TEST_P(BalancesTest, ReturnedChequesRepaymentDayAndHeadBalance)
{
    Database& db = ts->db();
    postRow(db, "LOAN", "000020", QDate(2024, 5, 1), 0, 10000, "NL");
    postRow(db, "LOAN", "000020", QDate(2024, 6, 3), 0, 80, "I");  // interest first in June
    postRow(db, "LOAN", "000020", QDate(2024, 6, 10), 1000, 0, "D");
    TranRow bounced;
    bounced.M_Type = "LOAN";
    bounced.AcNo = "000020";
    bounced.TranDate = QDate(2024, 7, 5);
    bounced.TranType = "D";
    bounced.Cr_Amt = 1000;
    bounced.RptMod = "LOAN";
    bounced.Retu_Date = QDate(2024, 7, 9);
    insertPastRow(db, bounced);
    postRow(db, "LOAN", "000020", QDate(2024, 8, 1), 0, 1000, "CR");  // its reversal
    postRow(db, "LOAN", "000020", QDate(2024, 7, 20), 1000, 0, "D");

    EXPECT_DOUBLE_EQ(GetLoanCredits(**ts, "000020", QDate(2024, 8, 31)), 2000);
    // The balance keeps both the bounced repayment and its reversal.
    QString acNo = "000020";
    EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "", LoanBalance, QDate(2024, 7, 31), acNo), -7080);
    EXPECT_DOUBLE_EQ(GetMemberBalances(**ts, "", LoanBalance, QDate(2024, 8, 31), acNo), -8080);

    EXPECT_EQ(GetRepaymentDay(**ts, "000020", QDate(2024, 6, 28), 1000), 0);   // the interest row comes first
    EXPECT_EQ(GetRepaymentDay(**ts, "000020", QDate(2024, 7, 1), 1000), 20);   // the bounced cheque is left out
    EXPECT_EQ(GetRepaymentDay(**ts, "000020", QDate(2024, 7, 1), 1000.01), 0);
    EXPECT_EQ(GetRepaymentDay(**ts, "000020", QDate(2024, 8, 1), 1000), 0);    // the reversal is a debit
    EXPECT_EQ(GetRepaymentDay(**ts, "000020", QDate(2024, 9, 1), 1000), 0);    // no row

    // A head's balance at the start of 1 April is its balance at the end of 31 March.
    db.exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Saving Deposits', 'LIABILITY', 100, 0)");
    TranRow r;
    r.M_Type = "SAVE";
    r.AcNo = "000001";
    r.TranType = "D";
    r.Cr_Ac = "Saving Deposits";
    r.Dr_Ac = "Cash";
    r.RptMod = "SAVE";
    r.Cr_Amt = 40;
    r.TranDate = QDate(2025, 3, 31);
    insertPastRow(db, r);
    r.TranDate = QDate(2025, 4, 1);
    insertPastRow(db, r);
    EXPECT_DOUBLE_EQ(GetHeadBalance(**ts, "Saving Deposits", QDate(2025, 4, 1)), 140);
    EXPECT_DOUBLE_EQ(GetHeadBalance(**ts, "Saving Deposits", QDate(2025, 4, 2)), 180);
}

TEST_P(BalancesTest, CompulsorySavingArrears)
{
    Database& db = ts->db();
    db.exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt, MonthlyAmt) VALUES ('000005', '000010', ?, 100)",
            {QDate(2025, 1, 15)});
    postRow(db, "CSAV", "000005", QDate(2025, 1, 15), 50, 0, "D");
    postRow(db, "CSAV", "000005", QDate(2025, 4, 1), 100, 0, "D");   // on the first of the month: counts
    postRow(db, "CSAV", "000005", QDate(2025, 4, 5), 500, 0, "D");   // later in the month: does not
    // Opened in January, asked on 20 April: 3 months due (300), 150 paid.
    EXPECT_DOUBLE_EQ(GetCsavArrears(**ts, "000005", QDate(2025, 4, 20), 0), 150);
    EXPECT_DOUBLE_EQ(GetCsavArrears(**ts, "000005", QDate(2025, 4, 20), 1), 1);
    // Ahead of its instalments in May.
    EXPECT_DOUBLE_EQ(GetCsavArrears(**ts, "000005", QDate(2025, 5, 2), 0), 0);
    EXPECT_DOUBLE_EQ(GetCsavArrears(**ts, "000005", QDate(2025, 5, 2), 1), 0);
    EXPECT_DOUBLE_EQ(GetCsavArrears(**ts, "000404", QDate(2025, 5, 2), 0), 0);

    // Arrears far above 32,767 rupees are ordinary figures.
    db.exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt, MonthlyAmt) VALUES ('000006', '000011', ?, 10000)",
            {QDate(2020, 1, 10)});
    EXPECT_DOUBLE_EQ(GetCsavArrears(**ts, "000006", QDate(2025, 4, 20), 0), 630000);
    EXPECT_DOUBLE_EQ(GetCsavArrears(**ts, "000006", QDate(2025, 4, 20), 1), 63);
}

KOVIRA_INSTANTIATE_ENGINES(BalancesTest);

} // namespace
