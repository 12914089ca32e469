// Loan cheques returned unpaid, the loans repaid from a daily deposit, and
// the batch of monthly deposit instalments.

#include "LoansFixture.h"

#include "ledger/AccountBalance.h"
#include "ledger/HeadDayTotals.h"
#include "loans/LoanChequeReturn.h"
#include "loans/RecurringInstalments.h"
#include "loans/frmLoanChqReturn.h"
#include "loans/frmLoanInstTransferableFromDaily.h"
#include "loans/frmRecuIns.h"
#include "platform/Errors.h"
#include "support/SocietyRows.h"

#include <QCheckBox>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanChequeReturnTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        addHead("BANK A/C", "BANK");
        addHead("CHEQUE RETURN", "INCOME");
        addHead("Loan Head", "ASSETS");
        addProduct(1, "Personal");
        addMember("000001", "Bharat Shah");
        for (const char* lno : {"000010", "000011"})
            addLoan(db(), {.lno = lno, .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 10000,
                           .instAmt = 500, .loanType = "Personal"});
    }
    qint64 receipt(const QString& lno, double amount, const QString& chqNo, const QDate& on = QDate(2024, 6, 3))
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod, Dr_Ac, Cr_Ac, "
                  "Chq_No) VALUES (0, 'LOAN', ?, ?, 'R', ?, 0, 'LOAN', 'BANK A/C', 'Loan Head', ?)",
                  {lno, on, amount, chqNo});
        rebuildHeadDayTotals(db());
        return value("SELECT MAX(Rno) FROM TranMast").toLongLong();
    }
};

} // namespace

TEST_P(LoanChequeReturnTest, ReturnedChequesAreReversedWithTheirChargesAndNotListedAgain)
{
    receipt("000010", 1000, "000123");
    receipt("000011", 2000, "456");
    receipt("000010", 500, "789", QDate(2024, 6, 5));
    receipt("000011", 700, "");  // no cheque: never listed

    frmLoanChqReturn f(session());
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    type(f, "dtpFrom", "01/06/2024");
    type(f, "dtpTo", "10/06/2024");
    type(f, "dtpTranDate", "10/06/2024");
    f.cmdLoad_Click();
    QTableWidget* g = f.grid();
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(0, 3)->text(), "000123");
    for (int row : {0, 1, 2, 3})
        f.toggleMark(row);  // the blank row takes no mark
    EXPECT_EQ(g->item(3, 0)->text(), "");
    type(f, "txtChqRetCharge", "50");
    type(f, "txtBankCharege", "25");
    f.form().get<QCheckBox>("Check1")->setChecked(false);
    type(f, "txtDr_Ac", "BANK A/C");
    type(f, "txtChqRetAc", "CHEQUE RETURN");
    f.cmdGenerate_Click();
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
    EXPECT_EQ(lastMessageText(), "Process Over");

    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = 'CR' AND Narration = 'Cheque Return'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = 'CR' AND Narration = 'Cheque Return Charge' "
                    "AND Dr_Amt = 50"),
              3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'BANK' AND Cr_Amt = 75 AND Cr_Ac = 'BANK A/C'"), 1);
    EXPECT_EQ(value("SELECT Chq_No FROM TranMast WHERE TranType = 'CR' AND Dr_Amt = 1000").toString(), "000123");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Retu_Date IS NOT NULL"), 3);
    // The loan stands where it stood before the receipts, and owes the charges.
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "000010", QDate(2024, 6, 30)), -100);

    // Not listed again, nor returned twice.
    f.cmdLoad_Click();
    EXPECT_EQ(g->rowCount(), 1);
    LoanChequeReturn again{.tranDate = QDate(2024, 6, 10), .bankCharge = "", .returnCharge = "",
                           .bankHead = "BANK A/C", .returnHead = "CHEQUE RETURN"};
    again.receipts = {value("SELECT MIN(Rno) FROM TranMast WHERE Chq_No = '456'").toLongLong()};
    EXPECT_THROW(PostLoanChequeReturn(session(), again), Refused);
}

TEST_P(LoanChequeReturnTest, ALoanRepaidFromADailyDepositShowsWhatCanBeTransferred)
{
    db().exec("UPDATE LoanMast SET DailyDepoLoanNo = '000050' WHERE Lno = '000010'");
    db().exec("INSERT INTO PipdaMas (Num, Ano, MemNo, Name) VALUES ('000050', '0001', '000001', 'Bharat Shah')");
    for (const auto& [held, difference, transfer] :
         std::initializer_list<std::tuple<double, const char*, const char*>>{
             {1200, "-700", "500"}, {300, "200", "300"}, {500, "0", "500"}}) {
        db().exec("DELETE FROM PipgTran");
        db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, Cr_Amt, Dr_Amt, M_Type, RptMod) "
                  "VALUES ('000050', '0001', ?, ?, 0, 'PIPG', 'PIPG')",
                  {QDate(2024, 6, 1), held});
        frmLoanInstTransferableFromDaily f(session());
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        type(f, "dtpDate", "10/06/2024");
        f.cmdOK_Click();
        ASSERT_EQ(f.grid()->rowCount(), 1);
        EXPECT_EQ(f.grid()->item(0, 0)->text(), "000010");
        EXPECT_EQ(f.grid()->item(0, 4)->text(), "500");
        EXPECT_EQ(f.grid()->item(0, 6)->text(), difference) << held;
        EXPECT_EQ(f.grid()->item(0, 7)->text(), transfer) << held;
    }
}

TEST_P(LoanChequeReturnTest, TheRecurringBatchPostsTheOpenAccountsOnce)
{
    addHead(kRecurringCashHead, "CASH");
    addHead(kRecurringDepositHead, "LIABILITY");
    db().exec("INSERT INTO PimaMast (Num, Ano, MemNo, Name, Op_Dt, MonthlyAmt, Cl_Dt) VALUES "
              "('000001', '0002', '000001', 'Bharat Shah', ?, 300, NULL), "
              "('000002', '0002', '000001', 'Bharat Shah', ?, 200, NULL), "
              "('000003', '0002', '000001', 'Bharat Shah', ?, 100, ?)",
              {QDate(2023, 1, 10), QDate(2024, 2, 29), QDate(2023, 1, 10), QDate(2024, 1, 1)});
    frmRecuIns f(session());
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    type(f, "dtpTranDate", "10/06/2024");
    f.load();
    QTableWidget* g = f.grid();
    ASSERT_EQ(g->rowCount(), 3);  // the two open accounts and the total
    EXPECT_EQ(g->item(1, 6)->text(), "28/02/2025");
    EXPECT_EQ(g->item(0, 1)->foreground().color(), QColor(Qt::red));  // matured, posted all the same
    EXPECT_EQ(g->item(2, 3)->text(), "500");
    g->item(1, 3)->setText("");
    EXPECT_EQ(g->item(2, 3)->text(), "300");
    dialogs().answers.enqueue(Answer::Yes);
    f.cmdSave_Click();
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMA'"), 1);
    // The instalment counts for the account's own agent.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMA' AND AcNo = '000001' AND Cr_Amt = 300 "
                    "AND Ano = '0002' AND Dr_Ac = 'CASH ON HAND'"),
              1);
    dialogs().answers.enqueue(Answer::Yes);
    f.cmdSave_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMA'"), 1);

    // A closed account or a missing head writes nothing.
    EXPECT_THROW(PostRecurringInstalments(session(), QDate(2024, 6, 10), {{"000003", "100"}}), Refused);
    db().exec("DELETE FROM Acc_Mast WHERE Name = ?", {kRecurringDepositHead});
    EXPECT_THROW(PostRecurringInstalments(session(), QDate(2024, 6, 10), {{"000001", "100"}}), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMA'"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(LoanChequeReturnTest);
