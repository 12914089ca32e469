// The loan statements: the outstanding loans by type with their totals and
// the insured borrowers, the NPA register, Form 3 and Form 4, the guarantor
// scrutiny sheet, the month-by-month receipts, the day-wise transactions and
// the deposit-secured loans.

#include "LoansFixture.h"

#include "ledger/LoanOverdue.h"
#include "ledger/Validations.h"
#include "loans/GuarantorScrutiny.h"
#include "loans/InstalmentDues.h"
#include "loans/LoanStatements.h"
#include "printing/runtime/ReportPainter.h"
#include "printing/DefaultReportLayouts.h"
#include "support/SocietyRows.h"

#include <QFile>

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanStatements : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        session().LenguageIni.WriteValue("English", "lblTotal", "Total");
        writeDefaultReportLayouts(ts->folder());
    }
    void loan(const LoanRow& row) { addLoan(db(), row); }
    // A payout (debit) and repayments (credits) of a loan, through its head.
    void pay(const QString& lno, const QDate& d, double dr, double cr = 0, const QString& type = "D",
             const QString& rptMod = "LOAN", double recNo = 0)
    {
        TranRow r;
        r.M_Type = "LOAN";
        r.AcNo = lno;
        r.TranDate = d;
        r.TranType = type;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = cr > 0 ? "Loan Head" : "Cash";
        r.Dr_Ac = cr > 0 ? "Cash" : "Loan Head";
        r.RptMod = rptMod;
        r.Rec_No = recNo;
        insertPastRow(db(), r);
    }
    static QStringList column(const ReportRows& rows, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.text(r, field);
        return out;
    }
    static QList<bool> ownLines(const ReportRows& rows)
    {
        QList<bool> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.ownLine(r);
        return out;
    }
};

TEST_P(LoanStatements, OutstandingByTypeWithTotalsAndSpacers)
{
    addProduct(1, "Member Loan");
    addProduct(2, "Gold Loan");
    addProduct(3, "Vehicle Loan");
    addMember("000001", "Asha Shah");
    addMember("000002", "Babu Rao");
    const QDate asOn(2024, 3, 31);
    loan({.lno = "L00001", .mno = "000001", .secDate = QDate(2023, 4, 1), .loanAmt = 5000, .loanType = "Member Loan"});
    loan({.lno = "L00002", .mno = "000002", .secDate = QDate(2023, 4, 1), .loanAmt = 3000, .loanType = "Member Loan"});
    // Repaid in full: left out. Closed after the date: listed at its balance then.
    loan({.lno = "L00003", .mno = "000001", .secDate = QDate(2023, 5, 1), .loanAmt = 900, .loanType = "Member Loan"});
    loan({.lno = "G00001", .mno = "000002", .secDate = QDate(2023, 6, 1), .loanAmt = 2000,
          .closed = QDate(2024, 5, 1), .loanType = "Gold Loan"});
    // Overpaid: listed negative.
    loan({.lno = "V00001", .mno = "000001", .secDate = QDate(2023, 7, 1), .loanAmt = 1000, .loanType = "Vehicle Loan"});
    // A type no product has: never in the all-types statement.
    loan({.lno = "X00001", .mno = "000001", .secDate = QDate(2023, 7, 1), .loanAmt = 1000, .loanType = "Old Loan"});
    pay("L00001", QDate(2023, 4, 1), 5000);
    pay("L00001", QDate(2023, 9, 10), 0, 1500);
    pay("L00002", QDate(2023, 4, 1), 3000);
    pay("L00003", QDate(2023, 5, 1), 900);
    pay("L00003", QDate(2023, 8, 1), 0, 900);
    pay("G00001", QDate(2023, 6, 1), 2000);
    pay("G00001", QDate(2024, 4, 15), 0, 2000);   // after the date
    pay("V00001", QDate(2023, 7, 1), 1000);
    pay("V00001", QDate(2023, 8, 1), 0, 1250);
    pay("X00001", QDate(2023, 7, 1), 1000);

    const ReportRows rows = LoanOutstandingRows(session(), {.asOn = asOn});
    EXPECT_EQ(column(rows, "Lno"),
              QStringList({"", "L00001", "L00002", "", "", "", "", "G00001", "", "", "", "", "V00001", "", ""}));
    EXPECT_EQ(column(rows, "Name"),
              QStringList({"Member Loan", "Asha Shah", "Babu Rao", "Member Loan", "", "", "Gold Loan", "Babu Rao",
                           "Gold Loan", "", "", "Vehicle Loan", "Asha Shah", "Vehicle Loan", "Total"}));
    EXPECT_EQ(column(rows, "Balance"),
              QStringList({"0", "3500", "3000", "6500", "0", "0", "0", "2000", "2000", "0", "0", "0", "-250", "-250",
                           "8250"}));
    EXPECT_EQ(rows.text(14, "LoanType"), "Vehicle Loan");
    EXPECT_EQ(ownLines(rows), QList<bool>({true, false, false, true, true, true, true, false, true, true, true, true,
                                           false, true, true}));

    // One type: its loans alone, no heading or totals.
    const ReportRows one = LoanOutstandingRows(session(), {.asOn = asOn, .loanType = "Member Loan"});
    EXPECT_EQ(column(one, "Lno"), QStringList({"L00001", "L00002"}));
    EXPECT_EQ(ownLines(one), QList<bool>({false, false}));

    // Printed through the shared layout: the serial numbers and the sum count
    // the loans only, not the statement's own heading and total lines.
    PrintLoanOutstanding(session(), {.asOn = asOn});
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    const ReportDocument& doc = ts->dialogs.previews.last();
    const QStringList serials = doc.texts("Text1");
    EXPECT_TRUE(serials.contains("4"));
    EXPECT_FALSE(serials.contains("5"));
    EXPECT_TRUE(doc.texts("Text7").contains("8250.00")) << doc.texts("Text7").join("|").toStdString();
}

TEST_P(LoanStatements, OutstandingAccountNamePastTermAndAZeroType)
{
    addProduct(1, "Member Loan");
    addProduct(2, "Daily Loan", "Loan Head", "Daily Deposit");
    addMember("000001", "Asha Shah");
    db().exec("INSERT INTO PipdaMas (Num, Name) VALUES ('P00007', 'Chetan Modi')");
    loan({.lno = "L00001", .mno = "000001", .secDate = QDate(2023, 1, 15), .limitMonth = 12,
          .loanType = "Member Loan"});
    loan({.lno = "D00001", .secDate = QDate(2023, 1, 15), .frmType = "PIPG", .frmAcNo = "P00007",
          .loanType = "Daily Loan"});
    pay("L00001", QDate(2023, 1, 15), 1000);
    pay("D00001", QDate(2023, 1, 15), 700);

    const ReportRows all = LoanOutstandingRows(session(), {.asOn = QDate(2024, 1, 15)});
    const int daily = int(column(all, "Lno").indexOf("D00001"));
    ASSERT_GE(daily, 0);
    EXPECT_EQ(all.text(daily, "AcNo"), "P00007");
    EXPECT_EQ(all.text(daily, "Name"), "Chetan Modi");
    EXPECT_EQ(all.text(1, "AcNo"), "000001");

    // The term ends twelve months after the sanction: listed on that day, not the day before.
    EXPECT_EQ(column(LoanOutstandingRows(session(), {.asOn = QDate(2024, 1, 15), .loanType = "Member Loan",
                                                     .pastTerm = true}),
                     "Lno"),
              QStringList({"L00001"}));
    EXPECT_TRUE(column(LoanOutstandingRows(session(), {.asOn = QDate(2024, 1, 14), .loanType = "Member Loan",
                                                       .pastTerm = true}),
                       "Lno")
                    .isEmpty());

    // A type whose loans owe nothing keeps its heading and a total of 0.
    pay("D00001", QDate(2023, 2, 1), 0, 700);
    const ReportRows zero = LoanOutstandingRows(session(), {.asOn = QDate(2024, 1, 15)});
    EXPECT_EQ(column(zero, "Name").mid(5), QStringList({"Daily Loan", "Daily Loan", "Total"}));
    EXPECT_EQ(zero.text(6, "Balance"), "0");
}

TEST_P(LoanStatements, InsuredBorrowersUpTo54)
{
    addProduct(1, "Member Loan");
    addMember("000001", "Asha Shah");
    addMember("000002", "Babu Rao");
    loan({.lno = "L00001", .mno = "000001", .secDate = QDate(2020, 12, 31), .loanType = "Member Loan"});
    loan({.lno = "L00002", .mno = "000002", .secDate = QDate(2020, 12, 31), .loanType = "Member Loan"});
    loan({.lno = "L00003", .mno = "000002", .secDate = QDate(2020, 12, 30), .closed = QDate(2020, 12, 31),
          .loanType = "Member Loan"});
    db().exec("UPDATE LoanMast SET Age = 50, LicId1 = 'P1-' || Lno, LicId2 = 'P2-' || Lno");
    pay("L00001", QDate(2020, 12, 31), 1000);
    pay("L00003", QDate(2020, 12, 31), 1000);   // L00002 has no row: not listed

    const ReportRows jan = InsuredBorrowerRows(session(), QDate(2021, 1, 1), 1);
    ASSERT_EQ(column(jan, "lno"), QStringList({"L00001"}));
    EXPECT_EQ(jan.text(0, "Age"), "51");
    EXPECT_EQ(jan.text(0, "LicId"), "P1-L00001");
    EXPECT_EQ(jan.value(0, "DOB").toDate(), QDate(2020, 12, 31).addDays(-50 * 365));
    EXPECT_EQ(jan.text(0, "Balance"), "1000");
    EXPECT_EQ(InsuredBorrowerRows(session(), QDate(2021, 1, 1), 2).text(0, "LicId"), "P2-L00001");
    EXPECT_EQ(InsuredBorrowerRows(session(), QDate(2024, 12, 31), 1).rowCount(), 1);   // 54
    EXPECT_EQ(InsuredBorrowerRows(session(), QDate(2025, 1, 1), 1).rowCount(), 0);     // 55

    PrintInsuredBorrowers(session(), QDate(2021, 1, 1), 1);
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_TRUE(ts->dialogs.previews.last().texts("Text3").contains("L00001"));
}

TEST(NpaClasses, ByOverdueInstalments)
{
    const std::pair<double, NpaClass> cases[] = {
        {-3, NpaClass::Standard},    {0, NpaClass::Standard},     {1, NpaClass::Overdue},
        {12, NpaClass::Overdue},     {13, NpaClass::SubStandard}, {24, NpaClass::SubStandard},
        {25, NpaClass::Doubtful1},   {47, NpaClass::Doubtful1},   {48, NpaClass::Doubtful2},
        {59, NpaClass::Doubtful2},   {60, NpaClass::Doubtful3},   {83, NpaClass::Doubtful3},
        {84, NpaClass::Loss},
    };
    for (const auto& [n, cls] : cases)
        EXPECT_EQ(npaClassOf(n), cls) << n;
    EXPECT_FALSE(npaProvisionRate(NpaClass::Overdue));
    EXPECT_EQ(npaProvisionRate(NpaClass::SubStandard), 5);
    EXPECT_EQ(npaProvisionRate(NpaClass::Loss), 100);
    EXPECT_EQ(npaProvision(2510, 5), 126);
    EXPECT_EQ(npaProvision(2530, 5), 126);
}

TEST_P(LoanStatements, NpaRegister)
{
    addProduct(1, "Member Loan");
    addProduct(2, "Daily Loan", "Loan Head", "Daily Deposit");
    addMember("000001", "Asha Shah");
    const QDate asOn(2024, 3, 15);
    // Instalments of 1,000 from April 2022, 3,000 repaid: 21 behind, the
    // 13th unpaid (July 2023's) fell due on the 10th.
    loan({.lno = "L00001", .mno = "000001", .secDate = QDate(2022, 3, 20), .loanAmt = 30000, .instAmt = 1000,
          .instFrom = QDate(2022, 4, 1), .limitMonth = 36, .loanType = "Member Loan"});
    pay("L00001", QDate(2022, 3, 20), 30000);
    pay("L00001", QDate(2022, 6, 5), 0, 3000);
    // Paid up: standard, no NPA date; a balance above the sanction.
    loan({.lno = "L00002", .mno = "000001", .secDate = QDate(2024, 1, 1), .loanAmt = 1000, .instAmt = 100,
          .instFrom = QDate(2024, 2, 1), .limitMonth = 10, .loanType = "Member Loan"});
    pay("L00002", QDate(2024, 1, 1), 1200);
    pay("L00002", QDate(2024, 3, 1), 0, 200);
    // Not listed: no instalment, closed on the date, secured on a deposit, repaid.
    loan({.lno = "L00003", .mno = "000001", .secDate = QDate(2022, 1, 1), .loanAmt = 500, .loanType = "Member Loan"});
    loan({.lno = "L00004", .mno = "000001", .secDate = QDate(2022, 1, 1), .loanAmt = 500, .instAmt = 50,
          .closed = asOn, .loanType = "Member Loan"});
    loan({.lno = "L00005", .mno = "000001", .secDate = QDate(2022, 1, 1), .loanAmt = 500, .instAmt = 50,
          .loanType = "Daily Loan"});
    for (const char* lno : {"L00003", "L00004", "L00005"})
        pay(lno, QDate(2022, 1, 1), 500);

    const QList<NpaLine> lines = NpaStatement(session(), asOn);
    ASSERT_EQ(lines.size(), 2);
    const NpaLine& a = lines[0];
    EXPECT_EQ(a.lno, "L00001");
    EXPECT_EQ(a.name, "Asha Shah");
    EXPECT_EQ(a.balance, 27000);
    EXPECT_EQ(a.repaid, 3000);
    EXPECT_EQ(a.paidUpTo, QDate(2022, 6, 20));
    EXPECT_EQ(a.overdue, GetLoanOverdue(session(), "L00001", asOn, 0));
    EXPECT_EQ(a.overdue, 21);
    EXPECT_EQ(a.cls, NpaClass::SubStandard);
    EXPECT_EQ(a.npaDate, QDate(2023, 7, 10));
    EXPECT_EQ(a.provision, 1350);
    EXPECT_FALSE(a.aboveSanction);

    const NpaLine& b = lines[1];
    EXPECT_EQ(b.balance, 1000);
    EXPECT_EQ(b.principal, 1000);
    EXPECT_FALSE(b.aboveSanction);
    EXPECT_EQ(b.cls, NpaClass::Standard);
    EXPECT_FALSE(b.npaDate.isValid());
    EXPECT_FALSE(b.rate);
    EXPECT_EQ(b.provision, 0);

    pay("L00002", QDate(2024, 3, 2), 300);
    EXPECT_EQ(NpaStatement(session(), asOn)[1].aboveSanction, 300);
}

TEST_P(LoanStatements, Form3AndForm4)
{
    addProduct(1, "Member Loan", "Member Loans");
    addProduct(2, "Staff Loan", "Member Loans");   // the same head: one row
    addProduct(3, "Daily Loan", "Daily Loans", "Daily Deposit");
    addMember("000001", "Asha Shah");
    const QDate asOn(2024, 3, 15);
    session().PolicyIni.WriteValue("GENERAL", "Qtvcc", "Cash Credit");
    session().PolicyIni.WriteValue("GENERAL", "Member", "Share Capital");
    const auto post = [&](const QDate& d, const char* dr, const char* cr, double amount) {
        TranRow r;
        r.M_Type = "JRNL";
        r.TranDate = d;
        r.Dr_Ac = dr;
        r.Cr_Ac = cr;
        r.Cr_Amt = amount;
        insertPastRow(db(), r);
    };
    post(QDate(2023, 4, 1), "Member Loans", "Cash", 1000);
    post(asOn, "Member Loans", "Cash", 1000);          // on the date: counts in item 1
    post(QDate(2023, 4, 1), "Cash", "Cash Credit", 400);
    post(asOn, "Cash", "Cash Credit", 50);             // on the date: not in item 5
    post(QDate(2023, 4, 1), "Cash", "Share Capital", 300);

    // Two loans 12 and 13 behind: only the 13 counts, 1,000 of overdue.
    const auto behind = [&](const QString& lno, int months) {
        loan({.lno = lno, .mno = "000001", .secDate = QDate(2022, 1, 1), .loanAmt = 5000, .instAmt = 100,
              .instFrom = QDate(2024, 3, 1).addMonths(-(months - 1)), .loanType = "Member Loan"});
        pay(lno, QDate(2022, 1, 1), 5000);
    };
    behind("L00001", 12);
    behind("L00002", 13);
    // Another desk's due table and its notice marks stay as they are.
    std::unique_ptr<Database> other = ts->openAnother();
    ensureInstalmentDueTable(*other);
    other->exec("INSERT INTO TmpDueIns (LNO, NotDt) VALUES ('L00009', '01/01/2024')");

    // Item 3 is 2,000 less 1,300: 700, of which 70 % is 490.
    const std::optional<FormStatement> f3 = Form3Statement(session(), asOn);
    ASSERT_TRUE(f3);
    EXPECT_EQ(f3->rows[4], QStringList({"", "Member Loans", "2000"}));
    const int n = 1;
    EXPECT_EQ(f3->rows[n + 5][0], "1");
    EXPECT_EQ(f3->value(n + 5), 2000);
    EXPECT_EQ(f3->value(n + 6), 1300);
    EXPECT_EQ(f3->value(n + 8), 700);
    EXPECT_EQ(f3->value(n + 10), 490);
    EXPECT_EQ(f3->value(n + 13), -400);
    EXPECT_EQ(f3->value(n + 15), 90);
    EXPECT_EQ(f3->rows.size(), n + 28);
    EXPECT_TRUE(f3->mergedRows.contains(n + 25));
    // The form's heading in the desk's language.
    EXPECT_EQ(f3->rows[2][1], "FORM NO. 3 AS ON 15/03/2024");
    EXPECT_EQ(f3->rows[3], QStringList({"Sr.", "Particulars", "Amount"}));
    session().Language = "Gujarati";
    EXPECT_EQ(FormHeadingRows(session(), 3, asOn)[2][1], "FOM· Nm. 3 TaRIk 15/03/2024 Na ROJNUm");
    session().Language = "English";
    EXPECT_EQ(other->scalar("SELECT NotDt FROM TmpDueIns WHERE LNO = 'L00009'").toString(), "01/01/2024");

    const FormStatement f4 = Form4Statement(session(), asOn);
    EXPECT_EQ(f4.value(4), 300);
    EXPECT_EQ(f4.value(10), 300);
    EXPECT_EQ(f4.rows[12][2], "0");
    EXPECT_EQ(f4.value(14), 300);
    EXPECT_EQ(f4.value(16), 3000);
    EXPECT_EQ(f4.value(18), -400);
    EXPECT_EQ(f4.value(26), 400);
    EXPECT_EQ(f4.rows.size(), 39);
}

TEST_P(LoanStatements, Form3CurrentOutstandingOf1000Gives700)
{
    addProduct(1, "Member Loan", "Member Loans");
    TranRow r;
    r.M_Type = "JRNL";
    r.TranDate = QDate(2024, 1, 1);
    r.Dr_Ac = "Member Loans";
    r.Cr_Ac = "Cash";
    r.Cr_Amt = 1000;
    insertPastRow(db(), r);
    const std::optional<FormStatement> f3 = Form3Statement(session(), QDate(2024, 3, 15));
    ASSERT_TRUE(f3);
    EXPECT_EQ(f3->rows[6][2], "1000");  // item 1
    EXPECT_EQ(f3->rows[7][2], "0");     // item 2: no loan behind
    EXPECT_EQ(f3->rows[9][2], "1000");  // item 3
    EXPECT_EQ(f3->rows[11][2], "700");  // item 4
}

TEST_P(LoanStatements, GuarantorScrutinySheet)
{
    addProduct(1, "Member Loan");
    addMember("000001", "Asha Shah");
    addMember("000002", "Babu Rao");
    addMember("000003", "Closed Member", QDate(2023, 1, 1));
    const QDate asOn(2024, 3, 15);
    // The guarantor stands for six open loans; one more is closed, one is
    // sanctioned after the date (counted, not listed).
    for (int i = 1; i <= 7; ++i) {
        const QString lno = QStringLiteral("G0000%1").arg(i);
        loan({.lno = lno, .mno = "000001", .secDate = QDate(2023, 1, i), .loanAmt = 1000.0 * i, .instAmt = 100,
              .instFrom = QDate(2023, 2, 1), .closed = i == 7 ? QDate(2024, 6, 1) : QDate(),
              .loanType = "Member Loan", .jamin1 = "000002"});
        pay(lno, QDate(2023, 1, i), 1000.0 * i);
    }
    loan({.lno = "G00008", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 100, .loanType = "Member Loan",
          .jamin2 = "000002"});
    db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt) VALUES ('C00002', '000002', ?)", {QDate(2022, 4, 1)});
    TranRow c;
    c.M_Type = "CSAV";
    c.AcNo = "C00002";
    c.TranDate = QDate(2023, 4, 1);
    c.Cr_Amt = 250;
    c.Cr_Ac = "Compulsory";
    c.Dr_Ac = "Cash";
    insertPastRow(db(), c);

    ScrutinyRequest request;
    request.asOn = asOn;
    request.applyLoan = "2500";
    request.persons = {ScrutinyPerson{"000001", "Asha Shah", "0"}, ScrutinyPerson{"000002", "Babu Rao", "7"},
                       ScrutinyPerson{"000003", "Closed Member", "0"}};
    const ReportRows record = GuarantorScrutinyRecord(session(), request);
    EXPECT_EQ(record.fieldCount(), 117);
    EXPECT_EQ(CountGuarantees(session(), "000002"), 7);
    EXPECT_EQ(record.text(0, "EntDate"), "15/03/2024");
    EXPECT_FALSE(record.text(0, "LoanWord").isEmpty());
    EXPECT_EQ(record.text(0, "PLno1"), "G00001");
    EXPECT_EQ(record.text(0, "PLLastBal1"), "1000");
    EXPECT_EQ(record.text(0, "CsNo2"), "C00002");
    EXPECT_EQ(record.text(0, "CBal2"), "250");
    EXPECT_EQ(record.text(0, "tJamin2"), "7");
    QStringList listed;
    for (int k = 1; k <= 4; ++k)
        listed << record.text(0, QStringLiteral("J2Lno%1").arg(k));
    EXPECT_EQ(listed, QStringList({"G00001", "G00002", "G00003", "G00004"}));
    EXPECT_EQ(record.text(0, "J2LastBal4"), "4000");
    EXPECT_TRUE(record.text(0, "Mno3").isEmpty());   // a closed member's block stays empty
    EXPECT_EQ(record.text(0, "Name3"), "Closed Member");

    session().CompName = "Kovira Co-op Society";
    for (const char* language : {"English", "Gujarati"}) {
        session().Language = language;
        const ReportDocument doc = GuarantorScrutinyReport(session(), record);
        EXPECT_EQ(doc.pageCount(), 2) << language;
        EXPECT_EQ(doc.texts("lblCName"), QStringList({"Kovira Co-op Society"}));
        EXPECT_EQ(doc.texts("txtJ2Lno4"), QStringList({"G00004"}));
        // The second guarantor's block (empty: a closed member) and the
        // sanction part on the second page, every item on its paper.
        const auto shareLabels = [](const ReportPage& page) {
            return std::count_if(page.items.begin(), page.items.end(),
                                 [](const ReportItem& i) { return i.text == "Share A/c"; });
        };
        EXPECT_EQ(shareLabels(doc.pages[0]), 2) << language;
        EXPECT_EQ(shareLabels(doc.pages[1]), 1) << language;
        for (const ReportPage& page : doc.pages)
            for (const ReportItem& item : page.items)
                EXPECT_LE(item.rect.bottom(), doc.paperHeight) << item.name.toStdString();
        const QString pdf = ts->path(QStringLiteral("scrutiny-%1.pdf").arg(language));
        writeReportPdf(doc, pdf);
        EXPECT_GT(QFile(pdf).size(), 1000) << language;
    }
    EXPECT_EQ(GuarantorScrutinyReport(session(), record).title,
              "Kovira - rptJaminTapasaniReportGUJ (DataReport)");
}

TEST_P(LoanStatements, MonthByMonthReceipts)
{
    addProduct(1, "Member Loan");
    addMember("000001", "Asha Shah");
    loan({.lno = "L00001", .mno = "000001", .secDate = QDate(2023, 4, 1), .loanAmt = 5000, .instAmt = 500,
          .loanType = "Member Loan"});
    loan({.lno = "L00002", .mno = "000001", .secDate = QDate(2023, 4, 1), .closed = QDate(2024, 1, 1),
          .loanType = "Member Loan"});
    loan({.lno = "L00003", .mno = "000099", .secDate = QDate(2023, 4, 1), .loanType = "Member Loan"});  // no member
    pay("L00001", QDate(2023, 5, 3), 0, 500);
    pay("L00001", QDate(2023, 5, 20), 0, 700);
    pay("L00001", QDate(2024, 3, 31), 0, 100);
    pay("L00001", QDate(2023, 6, 1), 0, 400, "DD");     // dividend transfer
    pay("L00001", QDate(2023, 7, 1), 0, 300);
    db().exec("UPDATE TranMast SET Retu_Date = ? WHERE TranDate = ?", {QDate(2023, 7, 5), QDate(2023, 7, 1)});

    const QList<RecoveryStatusLine> lines =
        RecoveryStatus(session(), "Member Loan", QDate(2023, 4, 1), QDate(2024, 3, 31), "Loan Recovery Status");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].months[1], 1200);   // May
    EXPECT_FALSE(lines[0].months[2]);      // June: a dividend transfer only
    EXPECT_FALSE(lines[0].months[3]);      // July: the cheque came back
    EXPECT_EQ(lines[0].months[11], 100);   // March
    EXPECT_EQ(RecoveryMonthIndex(4), 0);
    EXPECT_EQ(RecoveryMonthIndex(1), 9);

    EXPECT_THROW(RecoveryStatus(session(), "Member Loan", QDate(2023, 4, 1), QDate(2024, 4, 1), "Loan Recovery Status"),
                 Refused);
    EXPECT_TRUE(lastMessageText().contains("longer than twelve months")) << lastMessageText().toStdString();
}

TEST_P(LoanStatements, DayWiseTransactions)
{
    addProduct(1, "Member Loan");
    addProduct(2, "Gold Loan");
    addMember("000001", "Asha Shah");
    const QDate d(2024, 3, 15);
    loan({.lno = "L00001", .mno = "000001", .secDate = d, .loanType = "Member Loan"});
    loan({.lno = "G00001", .mno = "000001", .secDate = d, .loanType = "Gold Loan"});
    pay("L00001", d, 500, 0, "D", "LOAN", 15);      // the loan master's payout: always listed
    pay("L00001", d, 0, 200, "D", "LOAN", 120);
    pay("L00001", d, 900, 0, "D", "NEWL", 5);       // a receipt voucher's payout
    pay("G00001", d, 0, 50, "D", "LOAN", 7);

    const ReportRows one = LoanDayWiseRows(session(), {.from = d, .to = d, .loanType = "Member Loan"});
    EXPECT_EQ(column(one, "Rec_No"), QStringList({"120", "15"}));
    EXPECT_EQ(column(one, "Cr_Amt"), QStringList({"200", ""}));
    EXPECT_EQ(column(one, "Name"), QStringList({"Asha Shah", "Asha Shah"}));
    EXPECT_EQ(column(LoanDayWiseRows(session(), {.from = d, .to = d, .loanType = "Member Loan", .newLoans = true}),
                     "Rec_No"),
              QStringList({"120", "5", "15"}));

    const ReportRows all = LoanDayWiseRows(session(), {.from = d, .to = d});
    EXPECT_EQ(column(all, "Name"), QStringList({"Gold Loan", "Asha Shah", "", "Gold Loan", "", "", "Member Loan",
                                                "Asha Shah", "Asha Shah", "Member Loan"}));
    EXPECT_EQ(column(all, "Cr_Amt").mid(8), QStringList({"", "200"}));
    EXPECT_EQ(column(all, "Dr_Amt").last(), "500");

    EXPECT_EQ(LoanDayWiseHeading(session(), d, d).trimmed(), "15/03/2024");
    EXPECT_TRUE(LoanDayWiseHeading(session(), d, d.addDays(1)).endsWith("15/03/2024 - 16/03/2024"));
    PrintLoanDayWise(session(), {.from = d, .to = d});
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
}

TEST_P(LoanStatements, DepositSecuredLoans)
{
    addProduct(1, "Daily Loan", "Loan Head", "Daily Deposit");
    addProduct(2, "FD Loan", "Loan Head", "Fix Deposit");
    addProduct(3, "Member Loan");
    db().exec("INSERT INTO PipdaMas (Num, Name) VALUES ('P00001', 'Chetan Modi'), ('P00002', 'Dina Vyas')");
    db().exec("INSERT INTO FDMember (AcNo, Name) VALUES ('F00001', 'Esha Jain')");
    db().exec("INSERT INTO FDMaster (FdrNo, AcNo) VALUES ('R00001', 'F00001')");
    loan({.lno = "D00001", .secDate = QDate(2024, 1, 1), .loanAmt = 1000, .frmAcNo = "P00001",
          .loanType = "Daily Loan"});
    loan({.lno = "D00002", .secDate = QDate(2024, 1, 1), .loanAmt = 500, .frmAcNo = "P00002",
          .loanType = "Daily Loan"});
    loan({.lno = "D00003", .secDate = QDate(2024, 1, 1), .loanAmt = 500, .frmAcNo = "P00009",
          .loanType = "Daily Loan"});   // no such deposit
    loan({.lno = "F00001", .secDate = QDate(2024, 1, 1), .loanAmt = 800, .frmAcNo = "R00001", .loanType = "FD Loan"});
    pay("D00001", QDate(2024, 1, 1), 1000);
    pay("D00002", QDate(2024, 1, 1), 500);
    pay("D00002", QDate(2024, 2, 1), 0, 600);   // overpaid
    pay("D00003", QDate(2024, 1, 1), 500);
    pay("F00001", QDate(2024, 1, 1), 800);

    const QList<SecuredLoanType> types = SecuredLoanTypes(db());
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[0].name, "Daily Loan");
    const QList<SecuredLoanLine> daily = SecuredLoans(db(), types[0]);
    ASSERT_EQ(daily.size(), 2);
    EXPECT_EQ(daily[0].name, "Chetan Modi");
    EXPECT_EQ(daily[0].due, 1000);
    EXPECT_EQ(daily[1].due, -100);
    const QList<SecuredLoanLine> fixed = SecuredLoans(db(), types[1]);
    ASSERT_EQ(fixed.size(), 1);
    EXPECT_EQ(fixed[0].name, "Esha Jain");
}

KOVIRA_INSTANTIATE_ENGINES(LoanStatements);

} // namespace
