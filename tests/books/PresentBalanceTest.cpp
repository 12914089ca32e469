// The present balance enquiry: one account of each kind, a loan's penal rate
// and dues, every account of a member, and the screen's buttons.

#include "books/BooksFixture.h"

#include "books/PresentBalance.h"
#include "books/frmPresentBalance.h"
#include "members/frmPhotoIDMaster.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenHost.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/TranMast.h"

#include <QTableWidget>

namespace kovira::test {

class PresentBalanceTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        session().WorkingDate = QDate(2024, 6, 15);
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('LOAN HEAD', 'ASSETS'), ('SAVING HEAD', 'LIABILITY')");
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (2, 'Member Loan', 'LOAN HEAD')");
        for (const char* mno : {"000001", "000002"})
            db().exec("INSERT INTO MMMember (Mno, Name, MemType, EmpNo) VALUES (?, ?, 1, 77)",
                      {mno, QStringLiteral("Member %1").arg(mno)});
    }
    QString lastMessage() const
    {
        return ts->dialogs.messages.isEmpty() ? QString() : ts->dialogs.messages.last().text;
    }
    void post(const QString& mType, const QString& acNo, const QDate& d, double cr, double dr)
    {
        TranRow r;
        r.M_Type = mType;
        r.RptMod = mType;
        r.AcNo = acNo;
        r.TranDate = d;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = cr > 0 ? (mType == "LOAN" ? "LOAN HEAD" : "SAVING HEAD") : "CASH A/C";
        r.Dr_Ac = cr > 0 ? "CASH A/C" : (mType == "LOAN" ? "LOAN HEAD" : "SAVING HEAD");
        insertTranRow(db(), r);
    }
    void addLoan(const QString& lno, const QString& mno, double amount = 12000)
    {
        db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, SecDate, InstFrom, LoanAmt, InstAmt, Roi, LastIntDate) "
                  "VALUES (?, ?, 'Member Loan', ?, ?, ?, 1500, 12, ?)",
                  {lno, mno, QDate(2024, 1, 5), QDate(2024, 2, 10), amount, QDate(2024, 3, 31)});
        post("LOAN", lno, QDate(2024, 1, 5), 0, amount);
    }
};

TEST_P(PresentBalanceTest, OneAccountOfEachKindIsShownAsOfTheWorkingDate)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name) VALUES ('000012', '000001', 'Asha Patel')");
    post("SAVE", "000012", QDate(2024, 4, 2), 5000, 0);
    post("SAVE", "000012", QDate(2024, 6, 15), 0, 1200.5);
    post("SAVE", "000012", QDate(2024, 6, 16), 999, 0); // after the working date
    db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Fd_Amt) VALUES ('000007', '000003', 10000)");
    post("FIXD", "000007", QDate(2024, 4, 1), 10000, 0);

    const struct {
        const char* kind;
        const char* typed;
        bool found;
        const char* acNo;
        double balance;
        const char* interest;
        const char* shownKind;
    } cases[] = {
        {"Saving", "12", true, "000012", 3799.5, "", "SAVE"},
        {"Fix Deposit", "7", true, "000007", 10000, "0", "FIXD"},
        {"Nidhi", "99", true, "000099", 0, "", ""},     // any number: never "not found"
        {"Saving", "13", false, "000013", 0, "", ""},    // no such account
        {"Special Saving", "12", false, "000012", 0, "", ""},
        {"", "12", false, "000012", 0, "", ""},          // no kind chosen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.typed);
        const AccountEnquiry e = EnquireAccount(session(), c.kind, c.typed, session().WorkingDate);
        EXPECT_EQ(e.acNo, c.acNo);
        EXPECT_EQ(e.found, c.found);
        EXPECT_DOUBLE_EQ(e.balance, c.balance);
        EXPECT_EQ(e.interest, c.interest);
        EXPECT_DOUBLE_EQ(e.finalBalance, c.balance);
        EXPECT_EQ(e.shownKind, c.shownKind);
        EXPECT_FALSE(e.loan);
    }
}

TEST_P(PresentBalanceTest, TheLoansPenalRateFollowsTheDayOfThisMonthsInstalment)
{
    session().PolicyIni.WriteValue("LOAN2", "DuePenPlusPer", "2");
    addLoan("000030", "000001");
    const auto rateWith = [&](const char* tag, const QDate& paid, double amount) {
        removeLedgerRows(db(), "AcNo = '000030' AND TranDate >= ?", {QDate(2024, 6, 1)});
        session().PolicyIni.WriteValue("LOAN2", "DuePenTag", tag);
        if (paid.isValid())
            post("LOAN", "000030", paid, amount, 0);
        return EnquireAccount(session(), "Loan", "30", session().WorkingDate).rate;
    };
    EXPECT_EQ(rateWith("", QDate(), 0), 12);
    EXPECT_EQ(rateWith("Y", QDate(2024, 6, 10), 1500), 12);
    EXPECT_EQ(rateWith("Y", QDate(2024, 6, 11), 1500), 14);
    EXPECT_EQ(rateWith("Y", QDate(2024, 6, 3), 1000), 14); // less than one instalment
    EXPECT_EQ(rateWith("Y", QDate(), 0), 14);               // nothing paid this month
    EXPECT_EQ(rateWith("y", QDate(2024, 6, 11), 1500), 12); // only "Y" switches it on
}

TEST_P(PresentBalanceTest, ALoanShowsItsInterestDuesAndTheOwedTotal)
{
    addLoan("000030", "000001");
    const AccountEnquiry e = EnquireAccount(session(), "Loan", "30", session().WorkingDate);
    ASSERT_TRUE(e.found);
    EXPECT_TRUE(e.loan);
    EXPECT_EQ(e.name, "Member 000001");
    EXPECT_DOUBLE_EQ(e.balance, -12000);
    // Interest on the owed balance from 1 April to 14 June, owed as well.
    EXPECT_LT(e.interest.toDouble(), 0);
    EXPECT_DOUBLE_EQ(e.finalBalance, -12000 + e.interest.toDouble());
    EXPECT_EQ(e.dueInstalments, 5); // February to June, nothing paid
    EXPECT_DOUBLE_EQ(e.dueAmount, 7500);
    EXPECT_EQ(e.shownKind, "LOAN");

    // A loan whose product is missing is not found.
    db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType) VALUES ('000031', '000001', 'Gone Product')");
    EXPECT_FALSE(EnquireAccount(session(), "Loan", "31", session().WorkingDate).found);
}

TEST_P(PresentBalanceTest, TheScreenHidesTheDueControlsOnlyWhenANumberIsValidated)
{
    addLoan("000030", "000001");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name) VALUES ('000012', '000001', 'Asha Patel')");
    auto s = open<frmPresentBalance>();
    choose(*s, "Combo1", "Loan");
    type(*s, "txtAcNo", "30");
    focus(*s, "txtEmpNo");
    EXPECT_EQ(shownText(*s, "txtAcNo"), "000030");
    EXPECT_EQ(shownText(*s, "txtBalance"), "-12000");
    EXPECT_TRUE(s->findChild<QWidget*>("cmdNoticePrint")->isVisible());
    EXPECT_EQ(shownText(*s, "txtDueInst"), "5");
    EXPECT_EQ(s->ShownKind, "LOAN");

    choose(*s, "Combo1", "Saving"); // the kind alone changes nothing
    EXPECT_TRUE(s->findChild<QWidget*>("txtDueAmt")->isVisible());
    EXPECT_EQ(shownText(*s, "txtBalance"), "-12000");
    type(*s, "txtAcNo", "12");
    focus(*s, "txtEmpNo");
    for (const char* due : {"lblDueInst", "txtDueInst", "lblDueAmt", "txtDueAmt", "cmdNoticePrint"})
        EXPECT_FALSE(s->findChild<QWidget*>(due)->isVisible()) << due;
    EXPECT_EQ(shownText(*s, "lblMName"), "Asha Patel");
    EXPECT_EQ(s->ShownKind, "SAVE");
}

// The counter's notice holds whole instalments times the instalment, the
// amount owed, the fixed charge and days, and the due table's month forms;
// a guarantor the loan lacks leaves that person's fields empty.
TEST_P(PresentBalanceTest, TheNoticeOfALoanIsOneRecordOfTheDueTablesColumns)
{
    addLoan("000030", "000001");
    db().exec("UPDATE LoanMast SET Jamin1 = '000002' WHERE Lno = '000030'");
    db().exec("UPDATE MMMember SET RAddress = 'Station Road' WHERE Mno = '000002'");
    const ReportRows n = LoanNoticeRecord(session(), "000030", "3", session().WorkingDate);
    ASSERT_EQ(n.rowCount(), 1);
    for (const auto& [field, value] :
         {std::pair{"DUEAMT", "4500"}, {"DUEINS", "3"}, {"LASTDUE", "12000"}, {"NCHARGE", "50"}, {"DAYS", "7"},
          {"NotNo", ""}, {"NotDt", "15/06/2024"}, {"LNO", "000030"}, {"MNO", "000001"}, {"MNAME", "Member 000001"},
          {"JMNO1", "000002"}, {"MNAME1", "Member 000002"}, {"ADDRESS1", "Station Road"}, {"JMNO2", ""},
          {"MNAME2", ""}, {"ADDRESS2", ""}, {"OP_DT", "05/01/2024"}, {"LON_AMT", "12000"}, {"INS_AMT", "1500"},
          {"FMONTH", "01-2024"}, {"TMONTH", "06-2024"}})
        EXPECT_EQ(n.text(0, field), value) << field;
    EXPECT_EQ(n.text(0, "DUEAMT"), LoanNoticeRecord(session(), "000030", "3 left", session().WorkingDate).text(0, "DUEAMT"));
    EXPECT_EQ(LoanNoticeRecord(session(), "000030", "", session().WorkingDate).text(0, "DUEAMT"), "0");
    EXPECT_THROW(LoanNoticeRecord(session(), "000099", "1", session().WorkingDate), KoviraError);
}

// The button prints only the loan the last validation showed.
TEST_P(PresentBalanceTest, NoticePrintActsOnlyOnTheLoanShown)
{
    addLoan("000030", "000001");
    for (const auto& [key, value] : {std::pair{"ReportHeight", "4000"}, {"FieldName", "LNO,DUEAMT,"},
                                     {"FieldTop", "100,500,"}, {"FieldLeft", "100,100,"},
                                     {"FieldWidth", "1000,1000,"}, {"FieldHeight", "285,285,"}})
        session().CustReptIni.WriteValue("Member", key, value);
    auto s = open<frmPresentBalance>();
    choose(*s, "Combo1", "Loan");
    type(*s, "txtAcNo", "30");
    focus(*s, "txtEmpNo");
    type(*s, "txtAcNo", "31");           // typed, not validated
    click(*s, "cmdNoticePrint");
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());
    EXPECT_EQ(lastMessage(), "Please show a loan account first.");

    type(*s, "txtAcNo", "30");
    focus(*s, "txtEmpNo");
    click(*s, "cmdNoticePrint");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_EQ(ts->dialogs.previews[0].texts("Text1"), QStringList{"000030"});
    EXPECT_EQ(ts->dialogs.previews[0].texts("Text2"), QStringList{"7500"});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'LOAN'").toInt(), 1);
}

TEST_P(PresentBalanceTest, TheMemberViewAddsAKindsAccountsAndListsFourLoans)
{
    for (const char* num : {"000040", "000041"}) {
        db().exec("INSERT INTO PipdaMas (Num, Ano, MemNo, Name) VALUES (?, '0001', '000001', 'Asha')", {num});
        db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, Cr_Amt, Dr_Amt, M_Type, RptMod) "
                  "VALUES (?, '0001', ?, 700, 0, 'PIPG', 'PIPG')",
                  {num, QDate(2024, 5, 2)});
    }
    db().exec("INSERT INTO FDMember (AcNo, MemNo, Name) VALUES ('000003', '000001', 'Asha')");
    db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Fd_Amt) VALUES ('000007', '000003', 10000), "
              "('000008', '000003', 5000)");
    post("FIXD", "000007", QDate(2024, 4, 1), 10000, 0);
    post("FIXD", "000008", QDate(2024, 4, 1), 5000, 0);
    for (int i = 0; i < 6; ++i)
        addLoan(QStringLiteral("00005%1").arg(i), "000001", 40000);
    addLoan("000049", "000001");
    db().exec("UPDATE LoanMast SET cl_Dt = ? WHERE Lno = '000049'", {QDate(2024, 5, 1)}); // closed: left out

    // The member of an account of every kind, a fixed deposit through its holder.
    EXPECT_EQ(MemberOfAccount(session(), *EnquiryKindOf("Fix Deposit"), "000008"), "000001");
    EXPECT_EQ(MemberOfAccount(session(), *EnquiryKindOf("Daily Deposit"), "000041"), "000001");
    EXPECT_EQ(MemberOfAccount(session(), *EnquiryKindOf("Nidhi"), "000002"), "000002");

    const MemberEnquiry m = EnquireMember(session(), "000001", session().WorkingDate);
    ASSERT_EQ(m.deposits.size(), 9);
    EXPECT_EQ(m.deposits[3].balance, "15000");
    EXPECT_EQ(m.deposits[5].balance, "1400");
    EXPECT_EQ(m.deposits[5].interest, "0"); // no Int_Type for PIPG
    EXPECT_EQ(m.deposits[4].balance, "");   // no saving account
    ASSERT_EQ(m.loans.size(), 4);
    EXPECT_TRUE(m.tooManyLoans);
    EXPECT_EQ(m.loans.first().lno, "000050");
    EXPECT_EQ(m.loans.last().lno, "000053");
    EXPECT_DOUBLE_EQ(m.loans.first().outstanding, 40000);
    EXPECT_DOUBLE_EQ(m.loans.first().total, 40000 + m.loans.first().interest);
}

// The member view works a deposit's monthly products from the kind's product
// day, the 10th when the setting is empty: 4,000 paid in on 1 May earns for May.
TEST_P(PresentBalanceTest, AnEmptyProductDayIsTheTenthInTheMemberView)
{
    session().PolicyIni.WriteValue("SAVE", "Int_Type", "M");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Roi, LastIntDate) VALUES ('000020', '000001', 4, ?)",
              {QDate(2024, 4, 30)});
    post("SAVE", "000020", QDate(2024, 5, 1), 4000, 0);
    const auto interestWith = [&](const char* productDay) {
        session().PolicyIni.WriteValue("SAVE", "ProductDay", productDay);
        return EnquireMember(session(), "000001", session().WorkingDate).deposits[4].interest;
    };
    const QString tenth = interestWith("10");
    EXPECT_GT(tenth.toDouble(), 0);
    EXPECT_EQ(interestWith(""), tenth);
}

// A closed account earns nothing after its closing: paid out on 1 June, it
// shows its balance and no interest on the 15th, whatever its kind.
TEST_P(PresentBalanceTest, AClosedAccountShowsNoInterestInEitherView)
{
    const QDate paidIn(2024, 4, 2), closed(2024, 6, 1);
    const struct {
        const char* code;
        const char* table;
        const char* key;
        int row;  // of the member view
    } kinds[] = {
        {"CSAV", "CsavMast", "CsNo", 1},       {"SAVE", "SaveMast", "Sno", 4},
        {"PIPG", "PipdaMas", "Num", 5},        {"PIMA", "PimaMast", "Num", 6},
        {"OMSV", "OMSaveMast", "Sno", 7},      {"DSAV", "DSaveMast", "Sno", 8},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.code);
        session().PolicyIni.WriteValue(k.code, "Int_Type", "D");
        db().exec(QStringLiteral("INSERT INTO %1 (%2, MemNo, Roi, LastIntDate) VALUES ('000020', '000001', 6, ?)")
                      .arg(k.table, k.key),
                  {QDate(2024, 3, 31)});
        if (QLatin1String(k.code) == "PIPG") {
            db().exec("UPDATE PipdaMas SET Ano = '0001' WHERE Num = '000020'");
            db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, Cr_Amt, Dr_Amt, M_Type, RptMod) "
                      "VALUES ('000020', '0001', ?, 10000, 0, 'PIPG', 'PIPG'), "
                      "('000020', '0001', ?, 0, 10000, 'PIPG', 'PIPG')",
                      {paidIn, closed});
        } else {
            post(k.code, "000020", paidIn, 10000, 0);
            post(k.code, "000020", closed, 0, 10000);
        }
        // Open, the account has earned on its 10,000 of April and May.
        const DepositFigures open = EnquireMember(session(), "000001", session().WorkingDate).deposits[k.row];
        EXPECT_EQ(open.balance, "0");
        EXPECT_GT(open.interest.toDouble(), 0);

        db().exec(QStringLiteral("UPDATE %1 SET Cl_Dt = ? WHERE %2 = '000020'").arg(k.table, k.key), {closed});
        const DepositFigures shut = EnquireMember(session(), "000001", session().WorkingDate).deposits[k.row];
        EXPECT_EQ(shut.balance, "0");
        EXPECT_EQ(shut.interest, "0");
    }

    // A loan repaid and closed: the single enquiry shows no interest either.
    addLoan("000030", "000001");
    post("LOAN", "000030", closed, 12000, 0);
    EXPECT_LT(EnquireAccount(session(), "Loan", "30", session().WorkingDate).interest.toDouble(), 0);
    db().exec("UPDATE LoanMast SET Cl_Dt = ? WHERE Lno = '000030'", {closed});
    const AccountEnquiry loan = EnquireAccount(session(), "Loan", "30", session().WorkingDate);
    EXPECT_DOUBLE_EQ(loan.balance, 0);
    EXPECT_EQ(loan.interest, "0");
    EXPECT_DOUBLE_EQ(loan.finalBalance, 0);
}

// A loan never charged interest counts from its sanction in both views: the
// member view owes what the single enquiry shows (12,000 from 5 January to
// 14 June, 162 days at 12 % = 639.12, whole rupees).
TEST_P(PresentBalanceTest, ALoanNeverChargedRunsFromItsSanctionInBothViews)
{
    addLoan("000030", "000001");
    db().exec("UPDATE LoanMast SET LastIntDate = NULL WHERE Lno = '000030'");
    const AccountEnquiry single = EnquireAccount(session(), "Loan", "30", session().WorkingDate);
    EXPECT_DOUBLE_EQ(single.interest.toDouble(), -639);
    const MemberEnquiry m = EnquireMember(session(), "000001", session().WorkingDate);
    ASSERT_EQ(m.loans.size(), 1);
    EXPECT_DOUBLE_EQ(m.loans[0].interest, 639);
    EXPECT_DOUBLE_EQ(m.loans[0].total, 12639);
}

// Every interest to date the enquiries show is what a closing on that day
// would pay or charge: the days the account's record has not covered, at
// its own rate, else its kind's, by its kind's products.
TEST_P(PresentBalanceTest, TheEnquiriesShowWhatAClosingOnTheDayWouldPayOrCharge)
{
    auto& p = session().PolicyIni;
    // A monthly loan type: the month of sanction by its factor, a day up to
    // the 15th a whole month. 48,000 at 12 % paid out on 12/07: July is 480,
    // and August's product (the 10th) another 480.
    for (const auto& [key, v] : {std::pair{"Int_Type", "M"}, std::pair{"StartInt", "M"}, std::pair{"Dayup15", "1"},
                                 std::pair{"Dayup30", "0.5"}, std::pair{"ROI", "12"}, std::pair{"ProductDay", "10"}})
        p.WriteValue("LOAN2", key, v);
    db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, SecDate, LoanAmt, Roi) VALUES ('000031', '000002', "
              "'Member Loan', ?, 48000, 12)",
              {QDate(2024, 7, 12)});
    post("LOAN", "000031", QDate(2024, 7, 12), 0, 48000);
    for (const auto& [day, owed] : {std::pair{QDate(2024, 7, 15), 480.0}, std::pair{QDate(2024, 8, 15), 960.0}}) {
        SCOPED_TRACE(day.toString("dd/MM").toStdString());
        EXPECT_DOUBLE_EQ(EnquireAccount(session(), "Loan", "31", day).interest.toDouble(), -owed);
        const MemberEnquiry m = EnquireMember(session(), "000002", day);
        ASSERT_EQ(m.loans.size(), 1);
        EXPECT_DOUBLE_EQ(m.loans[0].interest, owed);
    }
    // A loan of a daily type without a rate of its own, charged to 31/05:
    // 14 days of 36,500 at the type's 12 % on 15/06.
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (3, 'Daily Loan', 'LOAN HEAD')");
    p.WriteValue("LOAN3", "Int_Type", "D");
    p.WriteValue("LOAN3", "ROI", "12");
    db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, SecDate, LoanAmt, LastIntDate) VALUES ('000032', '000002', "
              "'Daily Loan', ?, 36500, ?)",
              {QDate(2024, 4, 1), QDate(2024, 5, 31)});
    post("LOAN", "000032", QDate(2024, 4, 1), 0, 36500);
    const AccountEnquiry own = EnquireAccount(session(), "Loan", "32", QDate(2024, 6, 15));
    EXPECT_DOUBLE_EQ(own.interest.toDouble(), -168);
    EXPECT_DOUBLE_EQ(own.rate, 12);

    // A saving account without a rate of its own, charged to 31/05: 15
    // days of 36,500 at the kind's 6 % (90). A daily deposit never charged,
    // opened on 31/01 with 36,500 at 6 %: every day from its opening, 137
    // days (822), not from the year's start.
    p.WriteValue("SAVE", "Int_Type", "D");
    p.WriteValue("SAVE", "ROI", "6");
    p.WriteValue("PIPG", "Int_Type", "D");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, LastIntDate) VALUES ('S00001', '000001', ?, ?)",
              {QDate(2024, 5, 1), QDate(2024, 5, 31)});
    post("SAVE", "S00001", QDate(2024, 5, 1), 36500, 0);
    db().exec("INSERT INTO PipdaMas (Num, Ano, MemNo, Name, Op_Dt, Roi) VALUES ('000001', '0001', '000001', 'Asha', "
              "?, 6)",
              {QDate(2024, 1, 31)});
    db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, Cr_Amt, Dr_Amt, M_Type, RptMod) "
              "VALUES ('000001', '0001', ?, 36500, 0, 'PIPG', 'PIPG')",
              {QDate(2024, 1, 31)});
    const MemberEnquiry m = EnquireMember(session(), "000001", QDate(2024, 6, 15));
    EXPECT_EQ(m.deposits[4].interest, "90");
    EXPECT_EQ(m.deposits[5].interest, "822");
}

TEST_P(PresentBalanceTest, ShowWarnsOnceAndClearsTheLoanGridForAnotherMember)
{
    for (int i = 0; i < 6; ++i)
        addLoan(QStringLiteral("00005%1").arg(i), "000001");
    addLoan("000060", "000002");
    auto s = open<frmPresentBalance>();
    choose(*s, "Combo1", "Share");
    click(*s, "cmdShow");
    EXPECT_EQ(lastMessage(), "Please Enter some Account No");

    dialogs().messages.clear();
    s->form().setText("txtAcNo", "000001");
    s->cmdShow_Click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(lastMessage(), "Too Many Loan Given to Single Person it is Highly Risky");
    auto* loans = s->findChild<QTableWidget*>("VsFlexDRBal");
    EXPECT_EQ(loans->item(4, 4)->text(), "000053");
    EXPECT_EQ(shownText(*s, "lblMName"), "Member 000001");

    s->form().setText("txtAcNo", "000002");
    s->cmdShow_Click();
    EXPECT_EQ(loans->item(1, 4)->text(), "000060");
    EXPECT_EQ(loans->item(2, 4)->text(), "");
    EXPECT_EQ(loans->item(4, 0)->text(), "");
}

TEST_P(PresentBalanceTest, ShowLedgerOpensTheAccountsLedgerOrAsksForAKind)
{
    AccountLedgerRequest asked;
    int opened = 0;
    setAccountLedgerScreen([&](Session&, QWidget*) -> QWidget* {
        ++opened;
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    addLoan("000123", "000001");
    auto s = open<frmPresentBalance>();
    choose(*s, "Combo1", "Special Saving");
    s->form().setText("txtAcNo", "000123");
    s->cmdShowLedger_Click();
    EXPECT_EQ(lastMessage(), "Please select appropriate options");
    EXPECT_EQ(opened, 0);

    choose(*s, "Combo1", "Loan");
    s->cmdShowLedger_Click();
    s->cmdShowLedger_Click();
    EXPECT_EQ(opened, 2); // a new ledger each time
    setAccountLedgerScreen(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != s.get() && w->isVisible() && !w->inherits("QMdiArea"))
            w->close();
}

TEST_P(PresentBalanceTest, FullScreenOpensThePhotoStoreOnTheAccountShown)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name) VALUES ('000012', '000001', 'Asha Patel')");
    auto s = open<frmPresentBalance>();
    choose(*s, "Combo1", "Saving");
    type(*s, "txtAcNo", "12");
    focus(*s, "txtEmpNo");
    s->cmdFullScreen_Click(2);
    frmPhotoIDMaster* store = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmPhotoIDMaster*>(w))
            store = p;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->M_Type(), "SAVE");
    EXPECT_EQ(store->side(), 2);
    store->close();
}

TEST_P(PresentBalanceTest, APictureStoredIsReloadedAndAFileThatIsNoPictureIsRefused)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name) VALUES ('000012', '000001', 'Asha Patel')");
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = ts->folder() + "/photo.png";
    ASSERT_TRUE(red.save(png));
    const QString text = ts->folder() + "/notes.txt";
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("not a picture");
    t.close();

    auto s = open<frmPresentBalance>();
    auto* image1 = s->findChild<QLabel*>("Image1");
    choose(*s, "Combo1", "Saving");
    s->choosePicture(1); // no account shown yet: nothing stored
    EXPECT_EQ(count("SELECT COUNT(*) FROM PhotoMas"), 0);

    s->form().setText("txtAcNo", "12");
    s->txtAcNo_Validate();
    EXPECT_EQ(image1->property("picture").toString(), "none"); // no row for the account

    click(*s, "optSide2");
    dialogs().files.enqueue(png);
    s->choosePicture(1); // the side the options show
    EXPECT_EQ(count("SELECT COUNT(*) FROM PhotoMas WHERE AcNo = '000012' AND M_Type = 'SAVE' AND Side1 IS NULL "
                    "AND Side2 IS NOT NULL"),
              1);
    click(*s, "optSide1");
    EXPECT_EQ(image1->property("picture").toString(), "empty");
    if (!s->findChild<QWidget*>("optSide1")->isVisibleTo(&*s)) {
        // A display of 1024 by 768 shows both sides at once.
        auto* image2 = s->findChild<QLabel*>("Image2");
        EXPECT_EQ(image2->property("picture").toString(), "loaded");
        EXPECT_EQ(image2->pixmap().size(), image2->size()); // stretched to the frame
    } else {
        click(*s, "optSide2");
        EXPECT_EQ(image1->property("picture").toString(), "loaded");
        EXPECT_EQ(image1->pixmap().size(), image1->size());
    }

    dialogs().files.enqueue(text);
    s->choosePicture(1);
    EXPECT_TRUE(lastMessage().contains("not a picture"));
    QImage kept;
    EXPECT_EQ(ReadAccountPicture(session(), "000012", "SAVE", 2, &kept), PictureRead::Loaded);
    EXPECT_EQ(kept.size(), QSize(20, 10));

    choose(*s, "Combo1", "Nidhi");
    s->form().setText("txtAcNo", "1");
    s->txtAcNo_Validate();
    EXPECT_EQ(image1->property("picture").toString(), "empty");
}

KOVIRA_INSTANTIATE_ENGINES(PresentBalanceTest);

} // namespace kovira::test
