// The due register's notice marks, the notice report, the numbered overdue
// notices with their charges, and the penalty and insurance charges: each
// posts one row per loan, through the ledger writer, once per notice or
// month.

#include "LoansFixture.h"

#include "loans/DueRegister.h"
#include "loans/InstalmentDues.h"
#include "loans/InsuranceCharges.h"
#include "loans/LoanPenalty.h"
#include "loans/OverdueNotices.h"
#include "loans/frmAmountOverDueNotice.h"
#include "loans/frmInstallmentDue.h"
#include "loans/frmInsuranceCalculation.h"
#include "loans/frmPenultyRecovery.h"
#include "support/SocietyRows.h"

#include <QComboBox>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kDay(2024, 6, 15);

class OverdueCharges : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        addProduct(1, "Member Loan");
        addHead("Loan Head");
        addHead("NOTICE FEES", "INCOME");
        addMember("000010", "Kanu Patel");
        addMember("000011", "Mina Shah");
        // Instalments of 1,000 from the month given, nothing paid: on the
        // 15th of June one instalment is due from June, four from March.
        loan("000001", "000010", QDate(2024, 5, 1));   // 2 due
        loan("000002", "000011", QDate(2024, 4, 1));   // 3 due
        loan("000003", "000010", QDate(2024, 6, 1));   // 1 due
        loan("000004", "000011", QDate(2024, 3, 1));   // 4 due
        ASSERT_TRUE(CalcInstDue(session(), {.InterestDate = kDay}));
    }
    void loan(const QString& lno, const QString& mno, const QDate& instFrom)
    {
        addLoan(db(), {.lno = lno, .mno = mno, .secDate = QDate(2024, 1, 10), .loanAmt = 20000, .instAmt = 1000,
                       .instFrom = instFrom, .limitMonth = 20, .opInsPaid = 0, .loanType = "Member Loan"});
        postRow(db(), "LOAN", lno, QDate(2024, 1, 10), 0, 20000, "NL");
    }
    QVariant due(const QString& lno, const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM TmpDueIns WHERE LNO = ?").arg(column), {lno});
    }
    int rows(const QString& type)
    {
        return db().scalar("SELECT COUNT(*) FROM TranMast WHERE TranType = ?", {type}).toInt();
    }
    void noticeLayout()
    {
        for (const auto& [key, value] : {std::pair{"ReportHeight", "4000"}, {"FieldName", "NotNo,LNO,MNAME,"},
                                         {"FieldTop", "100,500,900,"}, {"FieldLeft", "100,100,100,"},
                                         {"FieldWidth", "1000,1000,3000,"}, {"FieldHeight", "285,285,285,"}})
            session().CustReptIni.WriteValue("Member", key, value);
    }
    static void choose(QWidget& w, const char* name, const QString& text)
    {
        auto* box = w.findChild<QComboBox*>(name);
        box->setCurrentIndex(box->findText(text));
    }
};

TEST_P(OverdueCharges, SpaceMarksAndUnmarksALoan)
{
    auto s = open<frmInstallmentDue>();
    type(*s, "dtpTranDate", kDay.toString("dd/MM/yyyy"));
    choose(*s, "Combo1", "By Loan No.");
    type(*s, "txtFromNo", "2");
    type(*s, "txtToNo", "3");
    click(*s, "cmdShow");
    auto* grid = s->findChild<QTableWidget*>("VSFlexGrid1");
    ASSERT_EQ(grid->item(3, 0)->text(), "000001");
    EXPECT_EQ(grid->item(5, 0)->text(), "000002");
    EXPECT_TRUE(grid->isRowHidden(4));   // the address line
    grid->setFocus();
    grid->setCurrentCell(3, 0);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(due("000001", "NotDt").toString(), "15/06/2024");
    EXPECT_EQ(grid->item(3, 4)->background().color(), QColor(255, 255, 0));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(due("000001", "NotDt").isNull());
    // A line without a loan paints but marks nothing.
    grid->setCurrentCell(8, 0);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TmpDueIns WHERE NotDt IS NOT NULL").toInt(), 0);
}

TEST_P(OverdueCharges, TheRegisterGroupsByInstalments)
{
    DueRegisterFilter f{.date = kDay, .fromIns = 1, .toIns = 4, .order = DueOrder::Instalments};
    const DueRegister reg = buildDueRegister(session(), f);
    EXPECT_EQ(reg.heading, "Due Installment wise Loan Installemt Due Report as on Date 15/06/2024");
    using K = DueRegisterLine::Kind;
    QList<K> kinds;
    for (const DueRegisterLine& l : reg.lines)
        kinds << l.kind;
    // Each group: detail, address, a blank line, the total, two blank lines.
    const QList<K> group{K::Detail, K::Address, K::Blank, K::GroupTotal, K::Blank, K::Blank};
    QList<K> expected = group + group + group;
    expected << K::Detail << K::Address << K::Blank << K::GroupTotal << K::Blank << K::GrandTotal << K::Blank;
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(reg.lines.first().cells.value(5), "1");
    EXPECT_EQ(reg.lines[reg.lines.size() - 2].cells.value(1), "Total A/cs are 4");
    EXPECT_EQ(reg.lines[reg.lines.size() - 2].cells.value(6), "10000");
    EXPECT_EQ(reg.lines[reg.lines.size() - 2].cells.value(3), "80000");
}

TEST_P(OverdueCharges, NoticesAreNumberedPrintedAndChargedOnce)
{
    noticeLayout();
    session().PolicyIni.WriteValue("GENERAL", "NoticeCharge", "NOTICE FEES");
    auto s = open<frmAmountOverDueNotice>();
    type(*s, "txtFrmIns", "2");
    type(*s, "txtTo_Ins", "3");
    type(*s, "txtNotNo", "101");
    type(*s, "dtpNotDate", kDay.toString("dd/MM/yyyy"));
    type(*s, "txtNCharge", "25");
    choose(*s, "cboYesNo", "Yes");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdPreview");
    EXPECT_EQ(due("000001", "NotNo").toString(), "101");
    EXPECT_EQ(due("000002", "NotNo").toString(), "102");
    EXPECT_TRUE(due("000003", "NotNo").isNull());
    EXPECT_EQ(due("000002", "NotDt").toString(), "15/06/2024");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_EQ(ts->dialogs.previews[0].texts("Text1"), QStringList({"101", "102"}));
    EXPECT_EQ(rows("O"), 2);
    EXPECT_EQ(db().scalar("SELECT SUM(Dr_Amt) FROM TranMast WHERE TranType = 'O' AND Dr_Ac = 'NOTICE FEES' "
                          "AND Cr_Ac = 'Loan Head' AND M_Type = 'LOAN' AND RptMod = 'LOAN'")
                  .toDouble(),
              50);
    EXPECT_EQ(s->findChild<QComboBox*>("cboYesNo")->currentText(), "No");

    // The same notices again: numbered and printed, charged no more.
    choose(*s, "cboYesNo", "Yes");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdPreview");
    EXPECT_EQ(rows("O"), 2);
    EXPECT_TRUE(lastMessageText().contains("2 notice(s) were charged before"));

    // No head set: nothing is posted.
    session().PolicyIni.WriteValue("GENERAL", "NoticeCharge", "");
    type(*s, "dtpNotDate", "14/06/2024");
    choose(*s, "cboYesNo", "Yes");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdPreview");
    EXPECT_EQ(rows("O"), 2);
    EXPECT_TRUE(lastMessageText().startsWith("You don't have proper setup for auto posting"));
    EXPECT_TRUE(lastMessageText().contains("[GENERAL] NoticeCharge"));
    EXPECT_TRUE(lastMessageText().contains("Write Settings to Files"));

    // A charge that is not a number is refused before anything is numbered.
    type(*s, "txtNCharge", "2O");
    type(*s, "txtNotNo", "500");
    click(*s, "cmdPreview");
    EXPECT_EQ(due("000001", "NotNo").toString(), "101");
}

TEST_P(OverdueCharges, AChargeNeedsTheLoansHead)
{
    session().PolicyIni.WriteValue("GENERAL", "NoticeCharge", "NOTICE FEES");
    db().exec("UPDATE Lo_Multi SET LoanPost = 'No Such Head'");
    const NoticeRun run{.fromIns = 2, .toIns = 3, .firstNo = 1, .date = kDay, .charge = 25};
    numberNotices(session(), run);
    EXPECT_THROW(postLoanCharges(session(), noticeCharges(session(), run)), Refused);
    EXPECT_EQ(rows("O"), 0);
    EXPECT_TRUE(lastMessageText().contains("000001"));
}

// A charge head that is missing is refused by where it comes from, with how
// the clerk or an administrator sets it, and nothing is written.
TEST_P(OverdueCharges, AMissingChargeHeadSaysHowToSetIt)
{
    addProduct(2, "Vehicle Loan");
    const NoticeRun run{.fromIns = 2, .toIns = 3, .firstNo = 1, .date = kDay, .charge = 25};
    numberNotices(session(), run);
    session().PolicyIni.WriteValue("GENERAL", "NoticeCharge", "NO SUCH HEAD");
    const struct {
        LoanChargePosting posting;
        QStringList says;
    } cases[] = {
        {noticeCharges(session(), run),
         {"[GENERAL] NoticeCharge", "NO SUCH HEAD", "Write Settings to Files"}},
        {penaltyCharges(QDate(2024, 6, 1), "PN", kDay, "", "", {{"000001", "", 50}}),
         {"DR A/c", "Page Down"}},
        {insuranceCharges(session(), {.loanType = "Vehicle Loan", .from = QDate(2024, 4, 1),
                                      .upTo = QDate(2024, 5, 31), .tranDate = kDay, .head = "", .rate = 15}),
         {"Cr.A/c", "Page Down", "[LOAN2] Insu_Posting", "Write Settings to Files"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says.first().toStdString());
        LoanChargePosting p = c.posting;
        if (p.charges.isEmpty())
            p.charges << LoanCharge{"000001", 10, {"2024-05"}};
        EXPECT_THROW(postLoanCharges(session(), p), Refused);
        for (const QString& words : c.says)
            EXPECT_TRUE(lastMessageText().contains(words)) << lastMessageText().toStdString();
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TranMast WHERE TranType IN ('O', 'PN', 'V')").toInt(), 0);
    }
}

TEST_P(OverdueCharges, TwoMarkedLoansGiveTwoNotices)
{
    EXPECT_TRUE(noticeReport(session()).pages.isEmpty());
    setNoticeMark(session(), "000004", kDay);
    setNoticeMark(session(), "000002", kDay.addDays(-1));
    session().ReptIni.WriteValue("Notice", "Name", "Society");
    const ReportDocument doc = noticeReport(session());
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(doc.texts("Text3"), QStringList({"000002", "000004"}));
    EXPECT_EQ(doc.texts("Text2"), QStringList({"14/06/2024", "15/06/2024"}));
    EXPECT_EQ(doc.texts("lblMName"), QStringList({"Society", "Society"}));
}

TEST(PenaltyChargeTest, TheModes)
{
    struct Case {
        PenaltyMode mode;
        double amount, overdue, balance, instalment, charge;
    };
    for (const Case& c : {Case{PenaltyMode::Instalment, 2, 0, 0, 1225, 24}, {PenaltyMode::Instalment, 2, 0, 0, 1275, 26},
                          {PenaltyMode::Fixed, 150.75, 0, 0, 0, 150.75}, {PenaltyMode::Overdue, 10, 2345, 0, 0, 234},
                          {PenaltyMode::Outstanding, 1, 0, 9950, 0, 100}, {PenaltyMode::None, 5, 100, 100, 100, 0}})
        EXPECT_DOUBLE_EQ(CalcCharge(c.mode, c.amount, c.overdue, c.balance, c.instalment), c.charge);
    EXPECT_FALSE(penaltyMonth("13/2024").has_value());
    EXPECT_FALSE(penaltyMonth("06/24").has_value());
    EXPECT_EQ(penaltyMonth("06/2024"), QDate(2024, 6, 1));
}

TEST_P(OverdueCharges, APenaltyIsPostedOncePerMonth)
{
    addHead("PENALTY", "INCOME");
    db().exec("INSERT INTO CoTypMas (Name, WhichModual) VALUES ('PN', 'LOAN')");
    auto s = open<frmPenultyRecovery>();
    choose(*s, "cboProcessType", "Fixed Charges");
    choose(*s, "cboLoanType", "Member Loan");
    type(*s, "mskMonth", "06/2024");
    type(*s, "DTPicker1", "15/06/2024");
    type(*s, "txtDr_Ac", "PENALTY");
    type(*s, "txtAmount", "50");
    click(*s, "cmdOK");
    auto* grid = s->findChild<QTableWidget*>("VSFlexGrid1");
    ASSERT_EQ(grid->rowCount(), 4);   // nothing paid in the month: every loan with dues
    click(*s, "optAll");
    EXPECT_EQ(edit(*s, "txtSelectedRecovery")->text(), "200");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdSave");
    EXPECT_EQ(rows("PN"), 4);
    EXPECT_EQ(db().scalar("SELECT SUM(Dr_Amt) FROM TranMast WHERE TranType = 'PN' AND Dr_Ac = 'PENALTY'").toDouble(),
              200);

    click(*s, "cmdOK");
    click(*s, "optAll");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdSave");
    EXPECT_EQ(rows("PN"), 4);
    EXPECT_TRUE(lastMessageText().contains("4 loan(s) already charged"));

    type(*s, "mskMonth", "00/2024");
    click(*s, "cmdOK");
    EXPECT_TRUE(lastMessageText().contains("is not a month"));
}

TEST_P(OverdueCharges, InsuranceOnMonthEndBalances)
{
    addHead("INSURANCE", "INCOME");
    addProduct(2, "Vehicle Loan");
    addLoan(db(), {.lno = "000020", .mno = "000010", .secDate = QDate(2024, 3, 1), .loanAmt = 100000,
                   .loanType = "Vehicle Loan"});
    postRow(db(), "LOAN", "000020", QDate(2024, 3, 1), 0, 100000, "NL");
    postRow(db(), "LOAN", "000020", QDate(2024, 5, 10), 3300, 0, "D");
    postRow(db(), "LOAN", "000020", QDate(2024, 6, 5), 96700, 0, "D");
    addLoan(db(), {.lno = "000021", .mno = "000011", .secDate = QDate(2024, 6, 21), .loanAmt = 5000,
                   .loanType = "Vehicle Loan"});   // sanctioned after the span
    postRow(db(), "LOAN", "000021", QDate(2024, 6, 21), 0, 5000, "NL");

    auto s = open<frmInsuranceCalculation>();
    type(*s, "dtpFromDate", "01/04/2024");
    type(*s, "dtpUpToDate", "20/06/2024");
    type(*s, "dtpTranDate", "15/06/2024");
    choose(*s, "cboLoanType", "Vehicle Loan");
    type(*s, "txtInsuPosting", "INSURANCE");
    type(*s, "txtAmtperDasHajar", "15");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdOK");
    const QList<QSqlRecord> v = db().records("SELECT AcNo, Dr_Amt, Dr_Ac, Cr_Ac FROM TranMast WHERE TranType = 'V'");
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v[0].value(0).toString(), "000020");
    EXPECT_DOUBLE_EQ(v[0].value(1).toDouble(), 295);   // 150 + 145.05 rounded + nothing for June
    EXPECT_EQ(v[0].value(2).toString(), "INSURANCE");
    EXPECT_EQ(v[0].value(3).toString(), "Loan Head");

    // The same span again charges nothing.
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdOK");
    EXPECT_EQ(rows("V"), 1);
    EXPECT_TRUE(lastMessageText().contains("1 loan(s) already charged"));
    EXPECT_EQ(insuranceMonths(QDate(2024, 1, 31), QDate(2024, 4, 29)),
              QList<QDate>({QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 4, 29)}));
}

KOVIRA_INSTANTIATE_ENGINES(OverdueCharges);

} // namespace
