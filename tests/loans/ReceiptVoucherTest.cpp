// The member receipt voucher: several lines of one member under one receipt
// serial, a new loan paid out with the lines deducted from it, the member's
// standing lines, and rows kept without a serial grouped into vouchers.

#include "loans/LoansFixture.h"
#include "books/frmAuthorisation.h"
#include "loans/ReceiptVouchers.h"
#include "loans/frmNewLoanReceipt.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtVoucherDrillDown.h"
#include "loans/frmTarvinLoanTran.h"
#include "loans/LoanReceipts.h"
#include "shell/QtScreenRegistry.h"
#include "support/SocietyRows.h"
#include "core/NumberFormat.h"
#include "core/StringHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace kovira::test {

class ReceiptVoucherTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        for (const char* head : {"Admission Fee", "Share Capital", "Building Fund", "Other Income", "Loan Head",
                                 "Csav Head", "Penalty Head"})
            addHead(QString::fromLatin1(head));
        addHead("Cash", "CASH");
        addMember("000001", "Ramesh Patel");
        addMember("000002", "Suresh Shah");
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "N");
        session().PolicyIni.WriteValue("GENERAL", "cash", "Cash");
        ts->session.LenguageIni.WriteValue("ERRENG", "13", "Are you sure to remove this record ?");
        lines({{"Admission Fee", "", "Admission Fee"},
               {"Share Money", "MEMB", "Share Capital"},
               {"Building Fund", "", "Building Fund"},
               {"Other Fee", "", "Other Income"}});
    }

    void lines(const QList<QStringList>& l)
    {
        const QString s = QStringLiteral("RCPTEng");
        session().PolicyIni.WriteValue(s, "TotalField", QString::number(l.size()));
        for (int n = 0; n < l.size(); ++n) {
            session().PolicyIni.WriteValue(s, QString::number(n), l[n][0]);
            session().PolicyIni.WriteValue(s, QString::number(n) + "Type", l[n][1]);
            session().PolicyIni.WriteValue(s, QString::number(n) + "AC", l[n][2]);
        }
    }

    std::unique_ptr<frmNewLoanReceipt> openReceipt(double rcptNo = 0)
    {
        auto s = std::make_unique<frmNewLoanReceipt>(session(), nullptr, rcptNo);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }

    static void enterMember(frmNewLoanReceipt& s, const QString& mno)
    {
        type(s, "txtMno", mno);
        focus(s, "txtCr_Ac");
    }
    static void typeAmount(frmNewLoanReceipt& s, int row, const QString& amount)
    {
        s.grid()->setFocus();
        s.grid()->setCurrentCell(row, 1);
        QTest::keyClicks(s.grid(), amount);
        s.grid()->setCurrentCell(row + 1, 1);
    }
    // A click, or a double-click, on a cell of the grid, then keys typed.
    static void clickAndType(frmNewLoanReceipt& s, int row, int column, bool twice, const QString& keys)
    {
        QTableWidget* g = s.grid();
        const QPoint at = g->visualRect(g->model()->index(row, column)).center();
        // The first press of a double-click, then the second.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(g, keys);
    }
    static QString cellText(frmNewLoanReceipt& s, int row, int column = 1)
    {
        auto* item = s.grid()->item(row, column);
        return item ? item->text() : QString();
    }
    static void chooseLoan(frmNewLoanReceipt& s, const QString& lno)
    {
        auto* c = s.findChild<QComboBox*>("cboLno");
        c->setFocus();
        c->setEditText(lno);
        focus(s, "txtNarration");
    }

    void addLoanOf(const QString& lno, const QString& mno, double amount)
    {
        LoanRow l;
        l.lno = lno;
        l.mno = mno;
        l.secDate = QDate(2024, 6, 1);
        l.loanAmt = amount;
        l.instAmt = 1000;
        l.instFrom = QDate(2024, 7, 1);
        l.limitMonth = 50;
        l.loanType = "Personal";
        addLoan(db(), l);
    }

    QList<QSqlRecord> voucherRows(double serial)
    {
        return db().records("SELECT Sid, M_Type, AcNo, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod, Rec_No, Mno "
                            "FROM TranMast WHERE Rec_SrNo = ? ORDER BY Sid, Rno",
                            {serial});
    }
};

TEST_P(ReceiptVoucherTest, AmountsOnThreeLinesSaveThreeReceiptRowsUnderOneSerialAndASecondSaveKeepsThem)
{
    session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
    auto s = openReceipt();
    click(*s, "cmdAdd");
    EXPECT_EQ(edit(*s, "txtRec_No")->text(), "1");
    EXPECT_EQ(s->form().text("txtRec_SrNo"), "1");
    enterMember(*s, "1");
    EXPECT_EQ(edit(*s, "txtMno")->text(), "000001");
    EXPECT_EQ(s->form().text("lblName"), "Ramesh Patel");
    EXPECT_EQ(cellText(*s, 4, 4), "000001");  // the share line's account
    type(*s, "txtCr_Ac", "Cash");
    typeAmount(*s, 3, "10");
    typeAmount(*s, 4, "100");
    typeAmount(*s, 6, "5");
    EXPECT_EQ(cellText(*s, s->lineCount() + 4), "115.00");
    dialogs().answers.enqueue(Answer::No);  // no receipt printed now
    click(*s, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("Print Receipt"));
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());

    ASSERT_EQ(s->vouchers().size(), 1);
    const double serial = s->vouchers().first();
    auto rows = voucherRows(serial);
    ASSERT_EQ(rows.size(), 3);
    const int sids[] = {1, 2, 4};
    const double amounts[] = {10, 100, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].value("Sid").toInt(), sids[i]);
        EXPECT_EQ(rows[i].value("Cr_Amt").toDouble(), amounts[i]);
        EXPECT_EQ(rows[i].value("RptMod").toString(), "RCPT");
        EXPECT_EQ(rows[i].value("Dr_Ac").toString(), "Cash");
        EXPECT_EQ(rows[i].value("Rec_No").toInt(), 1);
        EXPECT_EQ(rows[i].value("Mno").toString(), "000001");
    }
    EXPECT_EQ(rows[1].value("M_Type").toString(), "MEMB");
    EXPECT_EQ(rows[1].value("Cr_Ac").toString(), "Share Capital");

    // Saving the stored voucher again writes the same rows again, and nothing more.
    s->doCommand("Update");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    rows = voucherRows(serial);
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i].value("Sid").toInt(), sids[i]);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 3);

    // The drill-down's serial opens the voucher alone, as stored.
    auto again = openReceipt(serial);
    ASSERT_EQ(again->vouchers().size(), 1);
    EXPECT_EQ(cellText(*again, 6), "5.00");
    EXPECT_EQ(again->form().text("txtCr_Ac"), "Cash");
}

TEST_P(ReceiptVoucherTest, AnAmountTypedIntoALineIsTakenWholeOrRefusedInWords)
{
    auto s = openReceipt();
    click(*s, "cmdAdd");
    enterMember(*s, "1");
    type(*s, "txtCr_Ac", "Cash");
    ASSERT_EQ(cellText(*s, 3), "0.00");  // the admission fee proposed
    s->grid()->setFocus();

    // A double-click replaces what the cell holds, each time; so does the
    // first figure on a cell just clicked.
    clickAndType(*s, 3, 1, true, "500");
    EXPECT_EQ(cellText(*s, 3), "500");
    clickAndType(*s, 3, 1, true, "250");
    EXPECT_EQ(cellText(*s, 3), "250");
    clickAndType(*s, 6, 1, false, "5");
    EXPECT_EQ(cellText(*s, 6), "5");
    // The loan amount without a loan is refused in words, once.
    const qsizetype said = ts->dialogs.messages.size();
    clickAndType(*s, 1, 1, false, "75");
    EXPECT_EQ(cellText(*s, 1), "");
    EXPECT_EQ(ts->dialogs.messages.size(), said + 1);
    EXPECT_TRUE(lastMessageText().contains("once a loan is chosen")) << lastMessageText().toStdString();
    // A third decimal is refused in words and the cell keeps its paise.
    clickAndType(*s, 5, 1, true, "1.005");
    EXPECT_EQ(cellText(*s, 5), "1.00");
    EXPECT_TRUE(lastMessageText().contains("more than two decimals")) << lastMessageText().toStdString();
    // The double-clicks on the amounts left the lines' working columns
    // hidden; one on a caption shows them, unheaded.
    for (int c = 2; c <= 5; ++c)
        EXPECT_TRUE(s->grid()->isColumnHidden(c)) << c;
    clickAndType(*s, 3, 0, true, QString());
    for (int c = 2; c <= 4; ++c) {
        EXPECT_FALSE(s->grid()->isColumnHidden(c)) << c;
        const QString heading = s->grid()->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_TRUE(heading.isEmpty()) << c << ": " << heading.toStdString();
    }

    s->grid()->setCurrentCell(3, 0);
    EXPECT_EQ(cellText(*s, s->lineCount() + 4), "256.00");
    click(*s, "cmdUpdate");
    ASSERT_EQ(s->vouchers().size(), 1);
    const auto rows = voucherRows(s->vouchers().first());
    ASSERT_EQ(rows.size(), 3);
    const double amounts[] = {250, 1, 5};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i].value("Cr_Amt").toDouble(), amounts[i]) << i;
}

TEST_P(ReceiptVoucherTest, ASaveWithoutCounterHeadOrWithAnUnknownMemberWritesNothing)
{
    auto s = openReceipt();
    click(*s, "cmdAdd");
    enterMember(*s, "1");
    typeAmount(*s, 3, "10");
    click(*s, "cmdUpdate");  // no cash head
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_TRUE(lastMessageText().contains("cash or bank head"));
    EXPECT_TRUE(s->adding());

    type(*s, "txtCr_Ac", "Cash");
    type(*s, "txtMno", "000099");
    click(*s, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_EQ(messagesNumbered(16), 2);  // at the member field, and again at save
}

TEST_P(ReceiptVoucherTest, ANewLoanOfAShareholderPaysOutTheLoanLessItsDeductions)
{
    session().PolicyIni.WriteValue("RCPTEng", "3LFee", "1%");
    addProduct(1, "Personal", "Loan Head");
    addLoanOf("000010", "000001", 50000);
    addLoanOf("000020", "000002", 30000);
    postRow(db(), "MEMB", "000001", QDate(2024, 4, 10), 1000, 0);

    auto s = openReceipt();
    click(*s, "cmdAdd");
    enterMember(*s, "1");
    EXPECT_EQ(cellText(*s, 3), "");  // a shareholder pays no fees

    // Another member's loan is refused at the loan field.
    chooseLoan(*s, "000020");
    EXPECT_TRUE(lastMessageText().contains("belongs to the member 000002"));

    chooseLoan(*s, "000010");
    EXPECT_EQ(s->form().text("txtDr_Ac"), "Loan Head");
    EXPECT_EQ(cellText(*s, 1), "50000.00");
    EXPECT_EQ(cellText(*s, 6), "500.00");
    EXPECT_EQ(cellText(*s, s->lineCount() + 5), "49500.00");
    type(*s, "txtCr_Ac", "Cash");
    // The loan box says what it is for.
    EXPECT_EQ(s->findChild<QLabel*>("lblLno")->text(), "Loan paid out");
    EXPECT_TRUE(s->findChild<QComboBox*>("cboLno")->toolTip().contains("paid out on this voucher"));
    // Update says what it pays out and asks first: No saves nothing.
    const qint64 before = count("SELECT COUNT(*) FROM TranMast");
    click(*s, "cmdUpdate");
    for (const char* words : {"pays the loan 000010 out to the member 000001", "loan amount of 50000.00",
                              "debited to Loan Head", "deduct 500.00", "Cheque Amount of 49500.00 is paid from Cash"})
        EXPECT_TRUE(lastMessageText().contains(QLatin1String(words))) << words << ": " << lastMessageText().toStdString();
    EXPECT_EQ(ts->dialogs.messages.last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), before);
    EXPECT_TRUE(s->vouchers().isEmpty());
    EXPECT_TRUE(s->button("cmdUpdate")->isEnabled());
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdUpdate");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());

    ASSERT_EQ(s->vouchers().size(), 1);
    const auto rows = voucherRows(s->vouchers().first());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value("M_Type").toString(), "LOAN");
    EXPECT_EQ(rows[0].value("Dr_Amt").toDouble(), 50000);
    EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "Loan Head");
    EXPECT_EQ(rows[1].value("Sid").toInt(), 0);
    EXPECT_EQ(rows[1].value("Cr_Amt").toDouble(), 49500);
    EXPECT_EQ(rows[1].value("Cr_Ac").toString(), "Cash");
    EXPECT_EQ(rows[2].value("Sid").toInt(), 4);
    EXPECT_EQ(rows[2].value("Cr_Amt").toDouble(), 500);
    for (const auto& r : rows)
        EXPECT_EQ(r.value("RptMod").toString(), "NEWL");

    // Paid out here, the loan is refused a second payout on another voucher.
    ReceiptVoucher v;
    v.date = QDate(2024, 6, 15);
    v.mno = "000001";
    v.counterHead = "Cash";
    v.newLoan = "000010";
    v.loanHead = "Loan Head";
    v.loanAmount = 50000;
    EXPECT_THROW(CheckReceiptVoucher(session(), v, true, true), Refused);
    EXPECT_TRUE(lastMessageText().contains("already been paid out"));
    // Nor is another member's loan saved through the rules.
    v.newLoan = "000020";
    EXPECT_THROW(CheckReceiptVoucher(session(), v, true, true), Refused);
    EXPECT_TRUE(lastMessageText().contains("belongs to the member 000002"));
}

TEST_P(ReceiptVoucherTest, RowsWithoutSerialBecomeOneVoucherPerNumberDateAndMember)
{
    for (const QDate& d : {QDate(2024, 5, 1), QDate(2024, 5, 2)})
        for (int sid : {1, 2}) {
            TranRow r;
            r.Rec_No = 7;
            r.Sid = sid;
            r.M_Type = "MEMB";
            r.AcNo = "000001";
            r.Mno = "000001";
            r.TranDate = d;
            r.TranType = "";
            r.Cr_Amt = 10 * sid;
            r.Cr_Ac = "Share Capital";
            r.Dr_Ac = "Cash";
            r.RptMod = "RCPT";
            insertTranRow(db(), r);
        }
    const qint64 other = postRow(db(), "SAVE", "S00001", QDate(2024, 5, 1), 50, 0);

    const QList<double> list = ReceiptVoucherList(session());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_SrNo = ?", {list[0]}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_SrNo = ?", {list[1]}), 2);
    EXPECT_TRUE(value("SELECT Rec_SrNo FROM TranMast WHERE Rno = ?", {other}).isNull());
    const auto first = ReadReceiptVoucher(session(), list[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->date, QDate(2024, 5, 1));
    EXPECT_EQ(first->lines.size(), 2);
}

TEST_P(ReceiptVoucherTest, ThreeCompulsoryInstalmentsBehindGiveAPenaltyOfSixty)
{
    session().PolicyIni.WriteValue("GENERAL", "ShowLoanDetail", "Y");
    lines({{"Compulsory Saving", "CSAV", "Csav Head"}, {"Penalty", "PENU", "Penalty Head"}});
    db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt, MonthlyAmt) VALUES ('C00001', '000001', ?, 200)",
              {QDate(2024, 3, 1)});
    auto s = openReceipt();
    click(*s, "cmdAdd");
    enterMember(*s, "1");
    EXPECT_EQ(cellText(*s, 3, 4), "C00001");
    EXPECT_EQ(cellText(*s, 3), "200.00");
    EXPECT_EQ(cellText(*s, 4), "60.00");

    // ShowLoanDetail other than "Y" proposes no dues.
    session().PolicyIni.WriteValue("GENERAL", "ShowLoanDetail", "y");
    auto plain = openReceipt();
    click(*plain, "cmdAdd");
    enterMember(*plain, "1");
    EXPECT_EQ(cellText(*plain, 4), "0.00");
}

TEST_P(ReceiptVoucherTest, ALoanInterestLineWithoutAProductDayTakesTheTenth)
{
    // A new society leaves ProductDay empty: the interest line is proposed
    // by the tenth, as every loan receipt reads it, not refused.
    session().PolicyIni.WriteValue("GENERAL", "ShowLoanDetail", "Y");
    session().PolicyIni.WriteValue("LOAN1", "ProductDay", "");
    session().PolicyIni.WriteValue("LOAN1", "Int_Type", "M");
    lines({{"Loan", "LOAN", "Loan Head"}, {"Interest", "LONI", "Interest Head"}});
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Member Loan', 'Loan Head')");
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 1, 1), .loanType = "Member Loan"});
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = 'L00001'", {QDate(2024, 3, 31)});
    postRow(db(), "LOAN", "L00001", QDate(2024, 1, 1), 0, 10000);
    auto s = openReceipt();
    click(*s, "cmdAdd");
    enterMember(*s, "1");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    EXPECT_EQ(cellText(*s, 4, 4), "L00001");
    // 10,000 at 12 % from 1 April to the working date.
    EXPECT_NE(cellText(*s, 4), "");
    EXPECT_NE(cellText(*s, 4), "0.00");
}

// Member entry proposes the loan's interest with its run stored and not
// posted (300); the run posted at another desk before the save refuses the
// voucher in words, nothing written; the member entered again, the voucher
// saves with the figures as they stand now.
TEST_P(ReceiptVoucherTest, ARunPostedAtAnotherDeskSinceTheMemberWasEnteredRefusesTheSave)
{
    session().PolicyIni.WriteValue("GENERAL", "ShowLoanDetail", "Y");
    addHead("Interest Head");
    lines({{"Loan", "LOAN", "Loan Head"}, {"Interest", "LONI", "Interest Head"}});
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Member Loan', 'Loan Head')");
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 1, 1), .loanType = "Member Loan"});
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = 'L00001'", {QDate(2024, 4, 30)});
    postRow(db(), "LOAN", "L00001", QDate(2024, 1, 1), 0, 10000, "NL");
    db().exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Amt_Dr, Int_FromDate, Int_UpToDate) "
              "VALUES ('L00001', 'LOAN', 300, ?, ?)",
              {QDate(2024, 4, 1), QDate(2024, 4, 30)});
    auto s = openReceipt();
    click(*s, "cmdAdd");
    enterMember(*s, "1");
    type(*s, "txtCr_Ac", "Cash");
    ASSERT_EQ(cellText(*s, 4, 4), "L00001");
    const double proposed = cellText(*s, 4).toDouble();
    EXPECT_GT(proposed, 300);
    db().exec("UPDATE All_Inte SET Int_PDate = ? WHERE AcNo = 'L00001'", {QDate(2024, 6, 10)});
    click(*s, "cmdUpdate");
    ASSERT_EQ(ts->dialogs.errors.size(), 1) << lastMessageText().toStdString();
    EXPECT_TRUE(ts->dialogs.errors.first().description.contains("come to 0 now, not 300"))
        << ts->dialogs.errors.first().description.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT'"), 0);

    enterMember(*s, "2");
    enterMember(*s, "1");
    type(*s, "txtCr_Ac", "Cash");
    EXPECT_EQ(cellText(*s, 4).toDouble(), roundPaise(proposed - 300));
    click(*s, "cmdUpdate");
    EXPECT_EQ(ts->dialogs.errors.size(), 1) << ts->dialogs.errors.last().description.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT' AND M_Type = 'LONI'"), 1);
}

// The member's loan lines on a loan sanctioned and never paid out: the save
// is refused in words naming the loan, and nothing is written.
TEST_P(ReceiptVoucherTest, LoanLinesOfALoanNeverDisbursedAreRefused)
{
    addHead("Interest Head");
    lines({{"Loan", "LOAN", "Loan Head"}, {"Interest", "LONI", "Interest Head"}});
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Member Loan', 'Loan Head')");
    addLoan(db(), {.lno = "L00002", .mno = "000001", .secDate = QDate(2024, 5, 2), .loanType = "Member Loan"});
    auto s = openReceipt();
    click(*s, "cmdAdd");
    enterMember(*s, "1");
    EXPECT_EQ(cellText(*s, 3, 4), "L00002");
    type(*s, "txtCr_Ac", "Cash");
    typeAmount(*s, 3, "1844");
    typeAmount(*s, 4, "510");
    click(*s, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("Loan L00002: nothing disbursed yet")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
}

TEST_P(ReceiptVoucherTest, RemovingAVoucherTakesItsRowsAfterTheQuestion)
{
    auto s = openReceipt();
    click(*s, "cmdAdd");
    enterMember(*s, "1");
    type(*s, "txtCr_Ac", "Cash");
    typeAmount(*s, 3, "10");
    click(*s, "cmdUpdate");
    ASSERT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);

    dialogs().answers.enqueue(Answer::No);
    click(*s, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
}

TEST_P(ReceiptVoucherTest, FeesAndPercentagesFollowTheSettings)
{
    EXPECT_EQ(FeeAmount("1%", 50000), 500);
    EXPECT_EQ(FeeAmount("1%", 250), 2);  // 2.5 to the even neighbour
    EXPECT_EQ(FeeAmount("25", 0), 25);
    EXPECT_EQ(FeeAmount("", 100), 0);
    EXPECT_EQ(FeeAmount("2%", 0), 0);
    EXPECT_EQ(LeadingNumber("1.2.3"), 1.2);
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(SumOneToN(3), 6);
    EXPECT_EQ(SumOneToN(-1), 0);
}

TEST_P(ReceiptVoucherTest, AShareLineOfANewVoucherIssuesTheNextCertificate)
{
    db().exec("INSERT INTO ShareReg (Mno, Sh_Date, Sh_Cert_No, Sh_F_No, Sh_T_No, Sh_Qty, Sh_Rate, Sh_Amt, Series) "
              "VALUES ('000002', ?, 120, 1191, 1200, 10, 10, 100, 1)",
              {QDate(2024, 4, 5)});
    auto s = openReceipt();
    click(*s, "cmdAdd");
    enterMember(*s, "1");
    type(*s, "txtCr_Ac", "Cash");
    typeAmount(*s, 4, "100");
    ASSERT_TRUE(s->findChild<QWidget*>("picShareReg")->isVisible());
    EXPECT_EQ(edit(*s, "txtSh_Amt")->text(), "100.00");
    click(*s, "Check1");
    EXPECT_EQ(edit(*s, "txtSh_Cert_No")->text(), "121");
    EXPECT_EQ(edit(*s, "txtSh_Rate")->text(), "10");
    EXPECT_EQ(edit(*s, "txtSh_Qty")->text(), "10");
    EXPECT_EQ(edit(*s, "txtSh_F_No")->text(), "1201");
    EXPECT_EQ(edit(*s, "txtSh_T_No")->text(), "1210");
    click(*s, "cmdUpdate");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE Sh_Cert_No = 121 AND Mno = '000001' AND Series = 1 "
                    "AND Sh_F_No = 1201 AND Sh_T_No = 1210"),
              1);
    // The voucher that issued the certificate is not changed or removed afterwards.
    EXPECT_FALSE(StoredReceiptRefusal(session(), s->vouchers().first()).isEmpty());
    EXPECT_THROW(RemoveReceiptVoucher(session(), s->vouchers().first()), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
}

TEST_P(ReceiptVoucherTest, ALoanRepaidToZeroIsClosedWhenTheClerkSaysSoAndItsVoucherIsKept)
{
    addProduct(1, "Personal", "Loan Head");
    addLoanOf("000010", "000001", 500);
    postRow(db(), "LOAN", "000010", QDate(2024, 6, 1), 0, 500, "NL");
    ReceiptVoucher v;
    v.date = QDate(2024, 6, 15);
    v.mno = "000001";
    v.counterHead = "Cash";
    v.lines.append({1, "LOAN", "Loan Head", "000010", 400});
    EXPECT_TRUE(LoansClearedBy(session(), v, true).isEmpty());
    v.lines[0].amount = 500;
    ASSERT_EQ(LoansClearedBy(session(), v, true), QStringList{"000010"});
    // Closed, it takes the interest of its days to the day before too, as
    // its closing would: 2.00 for 01/06-14/06.
    addHead("Interest Head");
    v.lines.append({2, "LONI", "Interest Head", "000010", 2});
    CheckReceiptVoucher(session(), v, true, true);
    const SavedReceipt saved = SaveReceiptVoucher(session(), v, true, true, {"000010"});
    EXPECT_EQ(value("SELECT cl_Dt FROM LoanMast WHERE Lno = '000010'").toDate(), QDate(2024, 6, 15));
    EXPECT_THROW(RemoveReceiptVoucher(session(), saved.serial), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_SrNo = ?", {saved.serial}), 2);
}

TEST_P(ReceiptVoucherTest, AVoucherOfAnotherYearIsNotChanged)
{
    ReceiptVoucher v;
    v.date = QDate(2024, 6, 15);
    v.mno = "000001";
    v.counterHead = "Cash";
    v.lines.append({1, "", "Admission Fee", "", 10});
    const SavedReceipt saved = SaveReceiptVoucher(session(), v, true, true);
    session().setFinancialYear(2025);
    session().WorkingDate = QDate(2025, 6, 15);
    v.serial = saved.serial;
    v.date = QDate(2025, 6, 15);
    EXPECT_THROW(CheckReceiptVoucher(session(), v, false, true), Refused);
    EXPECT_TRUE(lastMessageText().contains("outside the financial year"));
    EXPECT_THROW(RemoveReceiptVoucher(session(), saved.serial), Refused);
    session().setFinancialYear(2024);
}

TEST_P(ReceiptVoucherTest, ALedgerRowOpensItsReceiptVoucherOrSplitLoanReceipt)
{
    const VoucherScreens saved = voucherScreens();
    voucherScreens() = VoucherScreens();
    registerVoucherScreens(voucherScreens());
    ReceiptVoucher v;
    v.date = QDate(2024, 6, 15);
    v.mno = "000001";
    v.counterHead = "Cash";
    v.lines.append({1, "", "Admission Fee", "", 10});
    SaveReceiptVoucher(session(), v, true, true);
    const SavedReceipt second = SaveReceiptVoucher(session(), v, true, true);
    LoanReceipt loan;
    loan.date = QDate(2024, 6, 15);
    loan.lno = "000010";
    loan.legs[2] = {"", 20, "Other Income"};
    loan.cashHead = "Cash";
    SaveLoanReceipt(session(), loan, true);

    QMdiArea area;
    auto* opener = new QWidget;
    area.addSubWindow(opener)->show();
    const qint64 receiptRow =
        value("SELECT Rno FROM TranMast WHERE Rec_SrNo = ? AND RptMod = 'RCPT'", {second.serial}).toLongLong();
    auto* receipt = qobject_cast<frmNewLoanReceipt*>(openVoucher(session(), opener, receiptRow));
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->vouchers(), QList<double>{second.serial});
    const qint64 loanRow = value("SELECT Rno FROM TranMast WHERE RptMod = 'LMUL'").toLongLong();
    auto* split = qobject_cast<frmTarvinLoanTran*>(openVoucher(session(), opener, loanRow));
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->vouchers().size(), 1);
    voucherScreens() = saved;
}

TEST_P(ReceiptVoucherTest, CtrlSpaceInTheMemberFieldLooksTheMemberUpByName)
{
    auto s = openReceipt();
    click(*s, "cmdAdd");
    dialogs().lookups.enqueue(LookupScript{.typed = "Suresh"});
    edit(*s, "txtMno")->setFocus();
    QTest::keyClick(edit(*s, "txtMno"), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(edit(*s, "txtMno")->text(), "000002");
    ASSERT_EQ(dialogs().lookupRequests.size(), 1);
    EXPECT_EQ(dialogs().lookupRequests[0].request.table, "MMMember");
}

TEST_P(ReceiptVoucherTest, ChangeNoOpensTheReceiptNumberChangeAndPrintSaysWhenThereIsNoPrintout)
{
    auto s = openReceipt();
    QString shown;
    dialogs().modals.enqueue([&](QWidget* w) { shown = w->objectName(); });
    click(*s, "cmdChangeNo");
    EXPECT_EQ(shown, "frmRcptNoChange");
    setReceiptPrintScreen({});
    click(*s, "cmdPrint");
    EXPECT_TRUE(lastMessageText().contains("not available"));
}

TEST_P(ReceiptVoucherTest, AMembersScrollReceiptIsAuthorisedByTheSaveOfItsVoucher)
{
    ScreenRegistry registry;
    registerProgramScreens(registry);
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    const QDate day = session().WorkingDate;
    auto scrollLine = [&](qint64 no, double amount) {
        return db().insert("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, Rec_No, M_Type, AcNo, Cr_Amt, "
                           "Dr_Amt) VALUES (?, 'Receive', ?, 0, 'MEMB', '000001', ?, 0)",
                           {day, no, amount}, "Rno");
    };
    auto status = [&](qint64 rno) {
        return db().scalar("SELECT Authorisedstat FROM ScrollMast WHERE Rno = ?", {rno}).toString();
    };
    const qint64 rno = scrollLine(1, 110);
    const qint64 taken = scrollLine(2, 50);

    frmAuthorisation authorisation(session());
    authorisation.show();
    // Authorising a line opens its own voucher, and marks nothing yet.
    auto authorise = [&](qint64 line) -> std::unique_ptr<frmNewLoanReceipt> {
        authorisation.cmdShow();
        for (int r = 0; r < authorisation.list()->rowCount(); ++r)
            if (authorisation.list()->item(r, 0) && authorisation.list()->item(r, 0)->text() == QString::number(line))
                authorisation.list()->setCurrentCell(r, 1);
        dialogs().answers.enqueue(Answer::Yes);
        click(authorisation, "cmdAuthorised");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* receipt = qobject_cast<frmNewLoanReceipt*>(w); receipt && receipt->scrollRno() == line) {
                receipt->setAttribute(Qt::WA_DeleteOnClose, false);
                return std::unique_ptr<frmNewLoanReceipt>(receipt);
            }
        return nullptr;
    };
    auto s = authorise(rno);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->adding());
    EXPECT_EQ(edit(*s, "txtMno")->text(), "000001");
    EXPECT_EQ(s->form().text("lblName"), "Ramesh Patel");
    EXPECT_EQ(s->form().text("dtpTranDate"), day.toString("dd/MM/yyyy"));
    EXPECT_EQ(cellText(*s, 4), "110.00") << "the amount received, on the share line";
    EXPECT_EQ(status(rno), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    // Lines that do not come to the amount received are refused.
    type(*s, "txtCr_Ac", "Cash");
    s->grid()->item(3, 1)->setText("10");
    click(*s, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("received 110.00")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_EQ(status(rno), "");

    s->grid()->item(4, 1)->setText("100");
    click(*s, "cmdUpdate");
    EXPECT_TRUE(dialogs().errors.isEmpty());
    EXPECT_FALSE(s->adding());
    EXPECT_EQ(status(rno), "Y");
    ASSERT_EQ(s->vouchers().size(), 1);
    const auto rows = voucherRows(s->vouchers().first());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("Cr_Amt").toDouble() + rows[1].value("Cr_Amt").toDouble(), 110);
    EXPECT_EQ(s->scrollRno(), 0) << "the next voucher of the screen is a plain one";

    // A line that another desk authorised meanwhile: the voucher is not saved.
    auto late = authorise(taken);
    ASSERT_NE(late, nullptr);
    type(*late, "txtCr_Ac", "Cash");
    db().exec("UPDATE ScrollMast SET Authorisedstat = 'Y' WHERE Rno = ?", {taken});
    click(*late, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("authorised at another desk")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 2);
    EXPECT_TRUE(late->adding());
}

// A desk whose receipt lines were emptied is told, once, at Add that
// nothing can be received and where the lines are set up; a receipt saved
// without a line is refused in the same words.
TEST_P(ReceiptVoucherTest, ADeskWithoutReceiptLinesIsToldWhereTheyAreSetUp)
{
    lines({});
    const QString words =
        "No receipt lines are set up for the English desk ([RCPTEng] TotalField is 0), so nothing can be received "
        "here; a new loan can still be paid out. The lines (share, saving, a loan's principal and interest...) are "
        "set up in Tools > Working Control Rules > Receipt Transaction.";
    auto s = openReceipt();
    ASSERT_EQ(s->lineCount(), 0);
    click(*s, "cmdAdd");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text.toStdString(), words.toStdString());
    enterMember(*s, "1");
    type(*s, "txtCr_Ac", "Cash");
    focus(*s, "txtNarration");
    dialogs().clear();
    click(*s, "cmdUpdate");
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(lastMessageText().toStdString(), words.toStdString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    // Said once a screen: a second Add says nothing.
    click(*s, "cmdCancel");
    dialogs().clear();
    click(*s, "cmdAdd");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
}

KOVIRA_INSTANTIATE_ENGINES(ReceiptVoucherTest);

} // namespace kovira::test
