#include "recovery/RecoveryFixture.h"

#include "recovery/RecoveryGeneration.h"

namespace kovira::test {

namespace {

TEST(RecoveryMonth, OnlyTwoDigitMonthsOfTheYearPass)
{
    for (const auto& [text, ok] : {std::pair{"04/2010", true}, {"12/2010", true}, {"4/2010", false},
                                   {"13/2010", false}, {"00/2010", false}, {"04/10", false}, {"", false},
                                   {"04-2010", false}})
        EXPECT_EQ(IsRecoveryMonth(QString::fromLatin1(text)), ok) << text;
    EXPECT_EQ(RecoveryMonthOf(QDate(2010, 4, 17)), "04/2010");
    EXPECT_EQ(InterestUptoFor(QDate(2010, 4, 30)), QDate(2010, 5, 10));
    EXPECT_EQ(InterestUptoFor(QDate(2010, 12, 1)), QDate(2011, 1, 10));
}

class RecoveryGenerationTest : public RecoveryTest {
protected:
    GenerationResult generate(const QStringList& offices, bool byId1 = true, const QString& month = "06/2024")
    {
        return GenerateRecoveryList(session(), {offices, byId1, month, QDate(2024, 6, 15), QDate(2024, 6, 30)});
    }
    QSqlRecord row(const QString& mno, const QString& month = "06/2024")
    {
        const auto rows = db().records("SELECT * FROM MM_Vasul WHERE AcNo = ? AND MonthName = ?", {mno, month});
        return rows.isEmpty() ? QSqlRecord() : rows.first();
    }
};

TEST_P(RecoveryGenerationTest, ASecondRunKeepsThePostedRowsAndMakesTheOthersAfresh)
{
    member("000001", "001", 2);
    member("000002", "001", 1);
    member("000003", "002", 1);
    auto first = generate({"001"});
    EXPECT_EQ(first.written, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MM_Vasul"), 2);
    // A posted row is passed over; one not posted is made afresh (what was
    // typed into it gives way to the books); a new member gets his row.
    db().exec("UPDATE MM_Vasul SET PDate = ?, Rec_No = 5 WHERE AcNo = '000001'", {QDate(2024, 6, 15)});
    db().exec("UPDATE MM_Vasul SET TotalAmt = 999, Name = 'typed' WHERE AcNo = '000002'");
    member("000004", "001", 3);
    auto second = generate({"001"});
    EXPECT_EQ(second.written, 2);
    EXPECT_EQ(second.skipped, 1);
    EXPECT_EQ(second.replaced, 1);
    EXPECT_FALSE(row("000004").isEmpty());
    EXPECT_EQ(row("000002").value("TotalAmt").toDouble(), 0);
    EXPECT_EQ(row("000002").value("Name").toString(), "Member 000002");
    EXPECT_EQ(row("000001").value("Rec_No").toInt(), 5);
    // A member listed through one office keeps one row when listed through
    // another.
    db().exec("UPDATE MMMember SET OID2 = '002' WHERE Mno = '000002'");
    EXPECT_EQ(generate({"002"}, false).replaced, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MM_Vasul"), 3);
}

TEST_P(RecoveryGenerationTest, CompulsorySavingInstalmentsAndTheirLimit)
{
    struct Case {
        const char* mno;
        double monthly;
        double balance;
        const char* maxCsAmt;  // nullptr: the key is not set
        double expected;
    };
    const Case cases[] = {
        {"000001", 250.5, 0, nullptr, 250},       // halves to the even neighbour
        {"000002", 251.5, 0, nullptr, 252},
        {"000003", 100, 6000, nullptr, 0},        // the limit is 6000 without the key
        {"000004", 100, 5999, nullptr, 100},
        {"000005", 40000, 0, "1000000", 40000},   // stays whole above 32,767
        {"000006", 100, 2000, "2000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mno);
        db().exec("DELETE FROM MM_Vasul");
        db().exec("DELETE FROM MMMember");
        member(c.mno, "001", 1);
        csav(QStringLiteral("C") + QString::fromLatin1(c.mno).right(5), c.mno, c.monthly, c.balance);
        if (c.maxCsAmt)
            set("CSAV", "MaxCsAmt", c.maxCsAmt);
        generate({"001"});
        const QSqlRecord r = row(c.mno);
        EXPECT_EQ(r.value("CsNo").toString(), QStringLiteral("C") + QString::fromLatin1(c.mno).right(5));
        EXPECT_DOUBLE_EQ(r.value("CsAmt").toDouble(), c.expected);
        EXPECT_DOUBLE_EQ(r.value("TotalAmt").toDouble(), c.expected);
        session().PolicyIni.WriteValue("CSAV", "MaxCsAmt", "6000");
    }
}

TEST_P(RecoveryGenerationTest, LoanSlotsWithInterestOnAndOff)
{
    set("LOAN1", "Int_Type", "D");
    struct Case {
        const char* vasuLoanInt;
        double owed;
        double principal;
        double interest;
        bool nearToClose;
    };
    // 1,000 a month; 30 days of June on 800 at 12 % give 7.89, so 8.
    const Case cases[] = {
        {"0", 800, 800, 8, false},
        {"0", 1000, 1000, 10, false},
        {"0", 5000, 1000, 49, false},
        {"", 1000, 0, 0, true},
        {"1", 800, 0, 0, true},
        {"", 5000, 1000, 0, false},
        {"0", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.vasuLoanInt).arg(c.owed).toStdString());
        for (const char* t : {"MM_Vasul", "MMMember", "LoanMast", "TranMast"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        db().exec("DELETE FROM HeadDayTotal");
        db().exec("DELETE FROM HeadLineTotal");
        db().exec("DELETE FROM HeadYearTotal");
        db().exec("DELETE FROM VoucherNoDay");
        db().exec("DELETE FROM AccountMonthTotal");
        db().exec("DELETE FROM AccountYearTotal");
        db().exec("DELETE FROM KindDayTotal");
        set("GENERAL", "VasuLoanInt", c.vasuLoanInt);
        member("000001", "001", 1);
        loan("L00001", "000001", "Salary Loan", 1000, c.owed);
        const GenerationResult result = generate({"001"});
        const QSqlRecord r = row("000001");
        EXPECT_EQ(r.value("Lno1").toString(), "L00001");
        EXPECT_DOUBLE_EQ(r.value("Lno1_Amt").toDouble(), c.principal);
        EXPECT_DOUBLE_EQ(r.value("Lno1_Int").toDouble(), c.interest);
        EXPECT_DOUBLE_EQ(r.value("TotalAmt").toDouble(), c.principal + c.interest);
        EXPECT_EQ(result.nearToClose, c.nearToClose ? QStringList{"L00001"} : QStringList{});
    }
}

// Monthly products: a slot's interest counts the month's balance from its
// product day, which is the 10th when the setting is empty, as for every run.
TEST_P(RecoveryGenerationTest, AnEmptyProductDayIsTheTenth)
{
    set("LOAN1", "Int_Type", "M");
    set("GENERAL", "VasuLoanInt", "0");
    const auto interestWith = [&](const QString& productDay) {
        for (const char* t : {"MM_Vasul", "MMMember", "LoanMast"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        set("LOAN1", "ProductDay", productDay);
        member("000001", "001", 1);
        db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, InstAmt, Roi, LastIntDate) "
                  "VALUES ('L00001', '000001', 'Salary Loan', 1000, 12, ?)",
                  {QDate(2024, 5, 31)});
        generate({"001"});
        return row("000001").value("Lno1_Int").toDouble();
    };
    // 12,000 paid out on 5 June: owed from June's product day on.
    postRow(db(), "LOAN", "L00001", QDate(2024, 6, 5), 0, 12000);
    const double tenth = interestWith("10");
    EXPECT_GT(tenth, 0);
    EXPECT_DOUBLE_EQ(interestWith(""), tenth);
    EXPECT_DOUBLE_EQ(interestWith(" "), tenth);
}

TEST_P(RecoveryGenerationTest, RowCopiesTheMemberAndSlotsFollowTheProductCode)
{
    member("000001", "001", 7, "002", 3);
    loan("L00002", "000001", "Housing Loan", 500, 9000);
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (6, 'Gold Loan', 'Loan One')");
    loan("L00006", "000001", "Gold Loan", 500, 9000);
    generate({"002"}, false);
    const QSqlRecord r = row("000001");
    EXPECT_EQ(r.value("Lno1").toString(), "");
    EXPECT_EQ(r.value("Lno2").toString(), "L00002");
    EXPECT_DOUBLE_EQ(r.value("Lno2_Amt").toDouble(), 500);
    EXPECT_DOUBLE_EQ(r.value("TotalAmt").toDouble(), 500);
    // The list's order is the member's ID 1 order, also in a list by ID 2.
    EXPECT_EQ(r.value("VasuID").toInt(), 7);
    EXPECT_EQ(r.value("OID1").toString(), "001");
    EXPECT_EQ(r.value("OrderID2").toInt(), 3);
    EXPECT_EQ(r.value("Sno").toString(), "");
    EXPECT_DOUBLE_EQ(r.value("Sno_Amt").toDouble(), 0);
    EXPECT_TRUE(r.value("Nidhi").isNull());
    EXPECT_TRUE(r.value("PDate").isNull());
}

TEST_P(RecoveryGenerationTest, RefusalsWriteNothing)
{
    member("000001", "001", 1);
    EXPECT_THROW(generate({"001"}, true, "6/2024"), Refused);
    set("GENERAL", "DateLock", "Y");
    EXPECT_THROW(generate({"001"}), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MM_Vasul"), 0);
}

TEST_P(RecoveryGenerationTest, AMemberWhoseInterestCannotBeComputedIsNamedAndTheOthersAreListed)
{
    set("GENERAL", "VasuLoanInt", "0");
    member("000001", "001", 1);
    member("000002", "001", 2);
    loan("L00001", "000001", "Salary Loan", 1000, 5000, QDate());
    const GenerationResult result = generate({"001"});
    EXPECT_EQ(result.written, 1);
    ASSERT_EQ(result.notGenerated.size(), 1);
    EXPECT_TRUE(result.notGenerated.first().contains("L00001"));
    EXPECT_TRUE(row("000001").isEmpty());
    EXPECT_FALSE(row("000002").isEmpty());
    EXPECT_TRUE(GenerationNotice(result).contains("000001"));
}

KOVIRA_INSTANTIATE_ENGINES(RecoveryGenerationTest);

} // namespace

} // namespace kovira::test
