// The printed interest list of a run: each kind's rows with the balance
// before and after the interest, read for the run's kind and date alone.

#include "interest/InterestList.h"
#include "interest/InterestToolsFixture.h"
#include "platform/Errors.h"
#include "printing/DefaultReportLayouts.h"

namespace kovira::test {
namespace {

class InterestList : public InterestToolsTest {
protected:
    void SetUp() override
    {
        InterestToolsTest::SetUp();
        writeDefaultReportLayouts(ts->folder());
    }
    ReportDocument list(const QString& kind, const QString& loanType = QString(), const QString& scheme = QString())
    {
        const std::optional<ReportDocument> d = BuildInterestList(session(), {kind, kDate, loanType, scheme});
        EXPECT_TRUE(d.has_value()) << kind.toStdString();
        return d.value_or(ReportDocument());
    }
    // The printed lines' cells of one column, without the blank and total lines.
    static QStringList column(const ReportDocument& d, int n, int lines)
    {
        return d.texts(QStringLiteral("Text%1").arg(n)).mid(1, lines);
    }
    void saving(const QString& sno, const QString& name)
    {
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES (?, ?, ?, ?)",
                  {sno, sno, name, QDate(2010, 4, 1)});
    }
    // The interest of the account posted onto the account itself on its date.
    void postedToTheAccount(const QString& acNo)
    {
        db().exec("UPDATE All_Inte SET Int_PDate = Int_Date, Int_CashBkAc = 'SAME' WHERE AcNo = ?", {acNo});
    }
    static inline const QDate kDate{2024, 3, 31};
};

TEST_P(InterestList, SavingListShowsBalanceBeforeAndAfterTheInterest)
{
    saving("S00001", "Ramesh Patel");
    saving("S00002", "Sita Shah");
    saving("S00003", "Mohan Das");
    postRow(db(), "SAVE", "S00001", QDate(2023, 4, 10), 10000, 0);
    postRow(db(), "SAVE", "S00001", kDate, 300, 0, "I");
    postRow(db(), "SAVE", "S00001", QDate(2024, 4, 2), 999, 0);   // after the date: not in the balance
    postRow(db(), "SAVE", "S00002", kDate, 50, 0, "I");            // nothing before the interest: left out
    interest("SAVE", "S00001", kDate, 300);
    interest("SAVE", "S00002", kDate, 50);
    interest("SAVE", "S00003", QDate(2023, 3, 31), 70);            // another run
    interest("OMSV", "S00003", kDate, 70);                         // another kind
    postedToTheAccount("S00001");
    postedToTheAccount("S00002");
    // Listed before its interest is posted: the balance is the balance.
    saving("S00004", "Gita Rao");
    postRow(db(), "SAVE", "S00004", QDate(2023, 5, 1), 12000, 0);
    interest("SAVE", "S00004", kDate, 193);
    // Paid out in cash: the account never held it.
    saving("S00005", "Hari Lal");
    postRow(db(), "SAVE", "S00005", QDate(2023, 5, 1), 800, 0);
    interest("SAVE", "S00005", kDate, 24);
    db().exec("UPDATE All_Inte SET Int_PDate = Int_Date, Int_CashBkAc = 'CASH' WHERE AcNo = 'S00005'");

    const ReportDocument d = list("SAVE");
    EXPECT_EQ(column(d, 1, 4), (QStringList{"S00001", "S00004", "S00005", ""}));
    EXPECT_EQ(column(d, 2, 1), QStringList{"Ramesh Patel"});
    EXPECT_EQ(column(d, 3, 3), (QStringList{"10000.00", "12000.00", "800.00"}));
    EXPECT_EQ(column(d, 4, 3), (QStringList{"300.00", "193.00", "24.00"}));
    EXPECT_EQ(column(d, 5, 3), (QStringList{"10300.00", "12193.00", "824.00"}));
    EXPECT_EQ(d.title, "Saving Interest List As On 31-03-2024");

    // Dividend saving and Nidhi have no list: nothing is printed.
    EXPECT_FALSE(BuildInterestList(session(), {"DSAV", kDate, {}, {}}).has_value());
    PrintInterestList(session(), {"DSAV", kDate, {}, {}});
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());
    PrintInterestList(session(), {"SAVE", kDate, {}, {}});
    EXPECT_EQ(ts->dialogs.previews.size(), 1);
}

TEST_P(InterestList, LoansPrintPositiveAndFollowTheirProduct)
{
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (1, 'Member Loan', 'LOAN A/C', '')");
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (2, 'Daily Loan', 'LOAN A/C', "
              "'Daily Deposit')");
    addMember(db(), "000001", "Ramesh Patel");
    addMember(db(), "000002", "Sita Shah");
    db().exec("INSERT INTO PipdaMas (Num, Name, Op_Dt) VALUES ('P00001', 'Mohan Das', ?)", {QDate(2020, 1, 1)});
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2023, 4, 1), .loanType = "Member Loan"});
    addLoan(db(), {.lno = "L00002", .mno = "000002", .secDate = QDate(2023, 4, 1), .frmType = "PIPG",
                   .frmAcNo = "P00001", .loanType = "Member Loan"});
    postRow(db(), "LOAN", "L00001", QDate(2023, 4, 1), 0, 5000);
    postRow(db(), "LOAN", "L00001", kDate, 0, 400, "I");
    postRow(db(), "LOAN", "L00002", QDate(2023, 4, 1), 0, 2000);
    interest("LOAN", "L00001", kDate, 0);
    db().exec("UPDATE All_Inte SET Int_Amt_Dr = 400 WHERE AcNo = 'L00001'");
    postedToTheAccount("L00001");
    interest("LOAN", "L00002", kDate, 0);
    db().exec("UPDATE All_Inte SET Int_Amt_Dr = 150 WHERE AcNo = 'L00002'");

    // The ordinary product lists the loan secured on nothing, positive.
    ReportDocument d = list("LOAN", "Member Loan");
    EXPECT_EQ(column(d, 1, 2), (QStringList{"L00001", ""}));
    EXPECT_EQ(column(d, 3, 1), QStringList{"5000.00"});
    EXPECT_EQ(column(d, 4, 1), QStringList{"400.00"});
    EXPECT_EQ(column(d, 5, 1), QStringList{"5400.00"});
    // The daily-deposit product lists every loan on a daily deposit, named
    // after the deposit's holder.
    d = list("LOAN", "Daily Loan");
    EXPECT_EQ(column(d, 1, 2), (QStringList{"L00002", ""}));
    EXPECT_EQ(column(d, 2, 1), QStringList{"Mohan Das"});
    // Its interest not yet charged: 2000 owed, 150 interest, 2150 with it.
    EXPECT_EQ(column(d, 3, 1), QStringList{"2000.00"});
    EXPECT_EQ(column(d, 5, 1), QStringList{"2150.00"});
    // A quote in the loan type is only a value: it names no product.
    EXPECT_THROW(BuildInterestList(session(), {"LOAN", kDate, "Member' Loan", {}}), KoviraError);
    EXPECT_THROW(PrintInterestList(session(), {"LOAN", kDate, "Member' Loan", {}}), Refused);
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());
}

TEST_P(InterestList, DailyDepositsListTheirInterestAndDepositsTheirScheme)
{
    db().exec("INSERT INTO PipdaMas (Num, Name, Op_Dt) VALUES ('P00001', 'Mohan Das', ?)", {QDate(2020, 1, 1)});
    db().exec("INSERT INTO PipdaMas (Num, Name, Op_Dt) VALUES ('P00002', 'Sita Shah', ?)", {QDate(2020, 1, 1)});
    interest("PIPG", "P00001", kDate, 45);
    interest("PIPG", "P00002", kDate, 0);
    ReportDocument d = list("PIPG");
    EXPECT_EQ(column(d, 1, 2), (QStringList{"P00001", ""}));
    EXPECT_EQ(column(d, 3, 1), QStringList{"45.00"});

    db().exec("INSERT INTO FDMember (AcNo, Name) VALUES ('H00001', 'Ramesh Patel')");
    db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Scheme) VALUES ('F00001', 'H00001', 'Simple')");
    db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Scheme) VALUES ('F00002', 'H00001', 'Re-Invest - 3')");
    for (const char* fdr : {"F00001", "F00002"}) {
        postRow(db(), "FIXD", fdr, QDate(2023, 4, 1), 20000, 0);
        interest("FIXD", fdr, kDate, 500);
    }
    EXPECT_EQ(column(list("FIXD"), 1, 3), (QStringList{"F00001", "F00002", ""}));
    d = list("FIXD", {}, "Re-Invest - 3");
    EXPECT_EQ(column(d, 1, 2), (QStringList{"F00002", ""}));
    EXPECT_EQ(column(d, 2, 1), QStringList{"Ramesh Patel"});
    EXPECT_EQ(column(d, 3, 1), QStringList{"20000.00"});
}

KOVIRA_INSTANTIATE_ENGINES(InterestList);

} // namespace
} // namespace kovira::test
