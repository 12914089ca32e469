// The split loan receipt: principal, interest and penalty of one loan as one
// voucher, the loan's due interest, its printout from the stored legs, and
// the grouping of older loan rows into such vouchers.

#include "loans/LoansFixture.h"
#include "loans/LoanReceipts.h"
#include "loans/LoanTransactions.h"
#include "core/NumberFormat.h"
#include "loans/frmTarvinLoanTran.h"
#include "forms/QtFormBuilder.h"
#include "printing/VoucherRecord.h"
#include "support/SocietyRows.h"
#include "support/StatementTrace.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace kovira::test {

class LoanReceiptTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        for (const char* head : {"Loan Head", "Interest Head", "Penalty Head"})
            addHead(QString::fromLatin1(head));
        addHead("Cash", "CASH");
        addMember("000001", "Ramesh Patel");
        addProduct(1, "Personal", "Loan Head");
        session().PolicyIni.WriteValue("LOAN1", "LoanPosting", "Loan Head");
        session().PolicyIni.WriteValue("LOAN1", "Inte_Posting", "Interest Head");
        session().PolicyIni.WriteValue("LOAN1", "Penu_Posting", "Penalty Head");
        session().PolicyIni.WriteValue("LOAN1", "ProductDay", "10");
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
        session().CustReptIni.WriteValue("Receipt", "TotalField", "10");
        LoanRow l;
        l.lno = "000010";
        l.mno = "000001";
        l.secDate = QDate(2024, 1, 10);
        l.loanAmt = 12345;
        l.instAmt = 1000;
        l.instFrom = QDate(2024, 2, 1);
        l.limitMonth = 24;
        l.loanType = "Personal";
        addLoan(db(), l);
        db().exec("UPDATE LoanMast SET Op_Int = 500, LastIntDate = ? WHERE Lno = '000010'", {QDate(2024, 3, 31)});
        postRow(db(), "LOAN", "000010", QDate(2024, 1, 10), 0, 12345, "NL");
        for (const auto& [amount, paid] : {std::pair{300.0, QDate()}, {200.0, QDate()}, {999.0, QDate(2024, 4, 2)}})
            db().exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Amt_Dr, Int_PDate) VALUES ('000010', 'LOAN', ?, ?)",
                      {amount, dateParam(paid)});
        postRow(db(), "LONI", "000010", QDate(2024, 4, 20), 600, 0);
    }

    std::unique_ptr<frmTarvinLoanTran> openScreen(double rno = 0)
    {
        auto s = std::make_unique<frmTarvinLoanTran>(session(), nullptr, rno);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }
};

TEST_P(LoanReceiptTest, PrincipalInterestAndPenaltySaveAsOneVoucherAndPrintAsOneReceipt)
{
    auto s = openScreen();
    click(*s, "cmdAdd");
    type(*s, "txtAcNo", "10");
    focus(*s, "txtRec_No");
    EXPECT_EQ(edit(*s, "txtAcNo")->text(), "000010");
    EXPECT_EQ(s->form().text("lblName"), "Ramesh Patel");
    // Op_Int 500 + unpaid 300 + 200 - received 600.
    EXPECT_EQ(s->form().text("txtDue_Int"), "400.00");
    EXPECT_EQ(s->form().text("txtIntAc"), "Interest Head");
    EXPECT_EQ(edit(*s, "txtRec_No")->text(), "1");
    type(*s, "txtLoanIns", "1000");
    type(*s, "txtIntAmt", "150");
    type(*s, "txtPenAmt", "20");
    type(*s, "txtCashBkAc", "Cash");
    dialogs().inputs.enqueue("1");  // the receipt to print
    click(*s, "cmdUpdate");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());

    const auto rows = db().records("SELECT Sid, M_Type, Cr_Amt, Cr_Ac, Dr_Ac, Rec_SrNo, Rec_No FROM TranMast "
                                   "WHERE RptMod = 'LMUL' ORDER BY Sid");
    ASSERT_EQ(rows.size(), 3);
    const char* kinds[] = {"LOAN", "LONI", "PENU"};
    const double amounts[] = {1000, 150, 20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].value("Sid").toInt(), i + 1);
        EXPECT_EQ(rows[i].value("M_Type").toString(), kinds[i]);
        EXPECT_EQ(rows[i].value("Cr_Amt").toDouble(), amounts[i]);
        EXPECT_EQ(rows[i].value("Dr_Ac").toString(), "Cash");
        EXPECT_EQ(rows[i].value("Rec_SrNo").toDouble(), rows[0].value("Rec_SrNo").toDouble());
        EXPECT_EQ(rows[i].value("Rec_No").toInt(), 1);
    }
    EXPECT_EQ(value("SELECT LastIntDate FROM LoanMast WHERE Lno = '000010'").toDate(), QDate(2024, 6, 15));

    // The receipt printed from the stored legs.
    ASSERT_EQ(dialogs().previews.size(), 1);
    const Voucher receipt = BuildLoanReceipt(session(), 1);
    EXPECT_EQ(receipt.record.number("TotalAmt"), 1170);
    EXPECT_EQ(receipt.record.text("Mno"), "000010");
    EXPECT_EQ(receipt.record.text("Name"), "Ramesh Patel");
    EXPECT_EQ(receipt.record.text("Desc2"), "Interest Head");
    EXPECT_EQ(receipt.record.number("Amt3"), 20);
    EXPECT_TRUE(receipt.record.isEmpty("Amt4"));

    // A typed receipt number in use is refused, never shared.
    LoanReceipt other;
    other.recNo = 1;
    other.date = QDate(2024, 6, 15);
    other.lno = "000010";
    other.legs[0] = {"", 75, "Loan Head"};
    other.cashHead = "Cash";
    EXPECT_THROW(CheckLoanReceipt(session(), other, false), Refused);
    EXPECT_THROW(SaveLoanReceipt(session(), other, false), KoviraError);
    // A row of another screen that carries the number anyway prints apart.
    postRow(db(), "LOAN", "000010", QDate(2024, 6, 15), 75, 0, "D", "LOAN", 1);
    EXPECT_EQ(BuildLoanReceipt(session(), 1, rows[0].value("Rec_SrNo").toDouble()).record.number("TotalAmt"), 1170);
    EXPECT_EQ(BuildLoanReceipt(session(), 1).record.number("TotalAmt"), 75);
}

// The figures on screen count the loan's runs stored and not posted (300
// and 200 here): a run posted at another desk before the save refuses it in
// words, nothing written; the loan looked up again takes what stands. Its
// interest typed is held to what the loan owes (the days from 01/04, 308,
// the row of 200 left, less the 100 received ahead): 5,000 is refused
// naming 408, and 408 pays the row it reaches in part.
TEST_P(LoanReceiptTest, ARunPostedSinceTheLoanWasLookedUpRefusesTheSave)
{
    auto s = openScreen();
    click(*s, "cmdAdd");
    type(*s, "txtAcNo", "10");
    focus(*s, "txtRec_No");
    EXPECT_EQ(s->form().text("txtDue_Int"), "400.00");
    db().exec("UPDATE All_Inte SET Int_PDate = ? WHERE AcNo = '000010' AND Int_Amt_Dr = 300", {QDate(2024, 6, 15)});
    type(*s, "txtIntAmt", "5000");
    type(*s, "txtCashBkAc", "Cash");
    click(*s, "cmdUpdate");
    ASSERT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_TRUE(ts->dialogs.errors.first().description.contains("come to 200 now, not 500"))
        << ts->dialogs.errors.first().description.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LMUL'"), 0);

    type(*s, "txtAcNo", "10");
    focus(*s, "txtRec_No");
    type(*s, "txtIntAmt", "5000");
    type(*s, "txtCashBkAc", "Cash");
    click(*s, "cmdUpdate");
    ASSERT_EQ(ts->dialogs.errors.size(), 2);
    EXPECT_TRUE(ts->dialogs.errors.last().description.contains(
        "LOAN 000010 owes 408.00 of interest to 15/06/2024, and the receipt takes 5000.00 of it"))
        << ts->dialogs.errors.last().description.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LMUL'"), 0);

    type(*s, "txtIntAmt", "408");
    dialogs().inputs.enqueue(QString());  // no receipt printed
    click(*s, "cmdUpdate");
    EXPECT_EQ(ts->dialogs.errors.size(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LMUL'"), 1);
    EXPECT_EQ(value("SELECT SUM(Paid_Amt) FROM All_IntePaid WHERE Paid_By = 'LMUL'").toDouble(), 100);
}

// The receipt reads every figure it posts (its loan's days and their
// interest) before it takes its numbers: the serial's and the receipt's
// series are then held to its commit, so that another desk's receipt waits
// on them only while this one writes what they number.
TEST_P(LoanReceiptTest, ItTakesItsNumbersAfterItsReadsJustBeforeTheRowsTheyNumber)
{
    LoanReceipt r;
    r.date = QDate(2024, 6, 15);
    r.lno = "000010";
    r.recNo = 1;
    r.legs[0] = {"", 1000, "Loan Head"};
    // What the loan owes: the days from 01/04 (308) and the runs' 500, less
    // the 100 received ahead; it pays the first row whole, the second in part.
    r.legs[1] = {"", 708, "Interest Head"};
    r.cashHead = "Cash";
    r.storedShown = 500;
    StatementTrace trace(db());
    SaveLoanReceipt(session(), r, true);
    const QStringList run = trace.stop();
    const QString all = run.join(QLatin1Char('\n'));
    const auto dot = QRegularExpression::DotMatchesEverythingOption;
    const qsizetype first = run.indexOf(QRegularExpression(QStringLiteral(".*\\bNumberSeries\\b.*"), dot));
    ASSERT_GE(first, 0) << all.toStdString();
    // The figures' reads: the settings (the loan's product, the receipts'
    // numbering), the loan's rate, its balance over the days charged.
    const QRegularExpression figures(QStringLiteral("SELECT .*(\\bSocietySettings\\b|\\bLo_Multi\\b|"
                                                    "SUM\\(Cr_Amt\\).* FROM TranMast\\b).*"),
                                     dot);
    EXPECT_GE(run.mid(0, first).indexOf(figures), 0) << all.toStdString();
    EXPECT_EQ(run.mid(first).indexOf(figures), -1) << all.toStdString();
    EXPECT_EQ(r.recNo, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LMUL' AND Rec_SrNo = ?", {r.serial}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM InterestPeriod WHERE AcNo = '000010' AND Ref = ?", {r.serial}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = '000010' AND Int_SettledRef = ?", {r.serial}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_IntePaid WHERE Paid_Ref = ?", {r.serial}), 2);
}

TEST_P(LoanReceiptTest, AReceiptWithoutAmountsOrCashHeadIsRefused)
{
    auto s = openScreen();
    click(*s, "cmdAdd");
    type(*s, "txtAcNo", "10");
    focus(*s, "txtCashBkAc");
    type(*s, "txtCashBkAc", "Cash");
    click(*s, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("every amount is 0"));
    type(*s, "txtLoanIns", "100");
    type(*s, "txtCashBkAc", "Till");
    click(*s, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("Cash/Bank A/c"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LMUL'"), 0);
}

// Every leg is received: the types offered are the loans' receipt types,
// and a payment type typed into a leg is refused by name.
TEST_P(LoanReceiptTest, ItsLegsOfferAndTakeTheReceiptTypesOnly)
{
    for (const auto& [name, side] : {std::pair{"R", "CR"}, std::pair{"P", "DB"}, std::pair{"RC", "CR"}})
        db().exec("INSERT INTO CoTypMas (Name, Description, DBCR, WhichModual) VALUES (?, 'Type', ?, 'LOAN')",
                  {QString::fromLatin1(name), QString::fromLatin1(side)});
    auto s = openScreen();
    for (const char* leg : {"cboTranType1", "cboTranType2", "cboTranType3"}) {
        auto* box = s->findChild<QComboBox*>(leg);
        ASSERT_NE(box, nullptr);
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        EXPECT_EQ(offered, (QStringList{"R", "RC"})) << leg;
    }
    LoanReceipt r;
    r.date = QDate(2024, 5, 2);
    r.lno = "000010";
    r.legs[0] = {"P", 100, "Loan Head"};
    r.cashHead = "Cash";
    dialogs().clear();
    EXPECT_THROW(CheckLoanReceipt(session(), r, true), Refused);
    EXPECT_TRUE(lastMessageText().contains("\"P\" is a payment type")) << lastMessageText().toStdString();
    r.legs[0].tranType = "R";
    dialogs().clear();
    EXPECT_NO_THROW(CheckLoanReceipt(session(), r, true)) << lastMessageText().toStdString();
}

// A loan sanctioned and never paid out shows a balance of 0; principal and
// interest typed on it are refused in words naming it, and nothing is
// written or printed.
TEST_P(LoanReceiptTest, ARepaymentOfALoanNeverDisbursedIsRefused)
{
    addLoan(db(), {.lno = "000011", .mno = "000001", .secDate = QDate(2024, 5, 2), .loanAmt = 50000,
                   .loanType = "Personal"});
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = '000011'", {QDate(2024, 5, 1)});
    auto s = openScreen();
    click(*s, "cmdAdd");
    type(*s, "txtAcNo", "11");
    focus(*s, "txtRec_No");
    type(*s, "txtLoanIns", "1844");
    type(*s, "txtIntAmt", "510");
    type(*s, "txtCashBkAc", "Cash");
    click(*s, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("Loan 000011: nothing disbursed yet")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LMUL'"), 0);
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_EQ(value("SELECT LastIntDate FROM LoanMast WHERE Lno = '000011'").toDate(), QDate(2024, 5, 1));
}

TEST_P(LoanReceiptTest, OlderLoanRowsBecomeVouchersByReceiptNumberWithinTheirYear)
{
    session().PolicyIni.WriteValue("GENERAL", "LoanTrForm", "108");
    postRow(db(), "LOAN", "000010", QDate(2024, 3, 20), 100, 0, "D", "LOAN", 5);
    postRow(db(), "LONI", "000010", QDate(2024, 3, 20), 10, 0, "D", "LOAN", 5);
    postRow(db(), "LOAN", "000010", QDate(2024, 5, 20), 200, 0, "D", "LOAN", 5);
    const qint64 payout = postRow(db(), "LOAN", "000010", QDate(2024, 5, 21), 0, 50, "D", "NEWL", 6);

    dialogs().answers.enqueue(Answer::Yes);
    auto s = openScreen();
    EXPECT_EQ(s->vouchers().size(), 2);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_SrNo) FROM TranMast WHERE RptMod = 'LMUL'"), 2);
    EXPECT_EQ(value("SELECT RptMod FROM TranMast WHERE Rno = ?", {payout}).toString(), "NEWL");
    // Nothing is left to group: the next opening asks nothing.
    const int asked = int(dialogs().messages.size());
    auto again = openScreen();
    EXPECT_EQ(dialogs().messages.size(), asked);
}

TEST_P(LoanReceiptTest, LoanClearProposesThePrincipalTheInterestAndAPenaltyAfterTheFifteenth)
{
    const LoanDues d = ReadLoanDues(session(), "000010", QDate(2024, 6, 15));
    ASSERT_TRUE(d.found);
    EXPECT_EQ(d.balance, -12345);
    EXPECT_EQ(d.dueInterest, 400);
    EXPECT_EQ(d.interestFrom, QDate(2024, 4, 1));
    const LoanSettlement on15 =
        ProposeLoanSettlement(session(), "000010", QDate(2024, 6, 15), d.interestFrom, QDate(2024, 6, 15), d);
    EXPECT_FALSE(on15.penalty.has_value());
    EXPECT_EQ(on15.principal, 12345);
    EXPECT_GT(on15.interest, 400);  // the interest of the period on top of the due interest
    const LoanSettlement on16 =
        ProposeLoanSettlement(session(), "000010", QDate(2024, 6, 16), d.interestFrom, QDate(2024, 6, 16), d);
    ASSERT_TRUE(on16.penalty.has_value());
    EXPECT_NEAR(*on16.penalty, 12.35, 0.001);  // 0.1 % of 12,345, to the paisa
}

TEST_P(LoanReceiptTest, LoanClearAsksBeforeItEmptiesAVoucherBeingTypedAndATypedReceiptNumberStays)
{
    auto s = openScreen();
    click(*s, "cmdAdd");
    type(*s, "txtAcNo", "10");
    focus(*s, "txtRec_No");
    EXPECT_EQ(text(*s, "txtAcNo"), "000010");
    type(*s, "txtRec_No", "77");
    type(*s, "txtLoanIns", "500");
    focus(*s, "txtRec_No");
    EXPECT_EQ(text(*s, "txtRec_No"), "77") << "a receipt number typed stays";

    // No keeps what was typed; Yes clears it for the settlement.
    dialogs().clear();
    dialogs().answers.enqueue(Answer::No);
    click(*s, "cmdLoanClose");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.startsWith("What was typed has not been saved."));
    EXPECT_EQ(text(*s, "txtAcNo"), "000010");
    EXPECT_EQ(text(*s, "txtLoanIns"), "500");
    EXPECT_FALSE(s->findChild<QWidget*>("dtpIntUpto")->isVisible());
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdLoanClose");
    EXPECT_EQ(text(*s, "txtAcNo"), "");
    EXPECT_TRUE(s->findChild<QWidget*>("dtpIntUpto")->isVisible());

    // Nothing typed since: Loan Clear asks nothing.
    dialogs().clear();
    click(*s, "cmdLoanClose");
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

// A loan of 10,000 at 12 % whose interest was accounted to 31/03/2024, with
// no opening interest and no interest run.
class LoanDuesTest : public LoanReceiptTest {
protected:
    void SetUp() override
    {
        LoanReceiptTest::SetUp();
        LoanRow l;
        l.lno = "000011";
        l.mno = "000001";
        l.secDate = QDate(2024, 1, 10);
        l.loanAmt = 10000;
        l.loanType = "Personal";
        addLoan(db(), l);
        db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = '000011'", {QDate(2024, 3, 31)});
        postRow(db(), "LOAN", "000011", QDate(2024, 1, 10), 0, 10000, "NL");
    }

    // The "Loan Clear" proposal on `date`, from the loan's dues as they stand.
    LoanSettlement propose(const QDate& date)
    {
        const LoanDues d = ReadLoanDues(session(), "000011", date);
        return ProposeLoanSettlement(session(), "000011", date, d.interestFrom, date, d);
    }
    double due(const QDate& date = QDate(2024, 6, 15)) { return ReadLoanDues(session(), "000011", date).dueInterest; }
    // `shown`: what the screen's figures counted the loan owes.
    double receive(const QDate& date, double principal, double interest, std::optional<double> shown = {})
    {
        LoanReceipt r;
        r.date = date;
        r.lno = "000011";
        r.legs[0] = {"", principal, "Loan Head"};
        r.legs[1] = {"", interest, "Interest Head"};
        r.cashHead = "Cash";
        r.interestUpto = date;
        r.interestShown = shown;
        SaveLoanReceipt(session(), r, true);
        return r.serial;
    }
};

TEST_P(LoanDuesTest, EachInstalmentPaysTheInterestOfItsOwnPeriodAndLeavesNothingDue)
{
    EXPECT_EQ(due(), 0);
    // The interest of April alone, as the loan's closing works it out.
    const LoanSettlement april = propose(QDate(2024, 4, 30));
    EXPECT_GT(april.interest, 0);
    EXPECT_DOUBLE_EQ(april.interest, ComputeClosingInterest(session(), "000011", QDate(2024, 5, 1)).interest);
    receive(QDate(2024, 4, 30), 1000, april.interest);
    EXPECT_EQ(due(), 0);

    // May's on the balance of 9,000: never short by April's interest paid.
    const LoanSettlement may = propose(QDate(2024, 5, 31));
    EXPECT_DOUBLE_EQ(may.interest, ComputeClosingInterest(session(), "000011", QDate(2024, 6, 1)).interest);
    EXPECT_LT(may.interest, april.interest);
    const double serial = receive(QDate(2024, 5, 31), 1000, may.interest);
    EXPECT_EQ(due(), 0);

    // Paid beyond its period: typed, it is refused naming what the days
    // owe; over the figures the screen counted, the rest stands as interest
    // paid ahead.
    RemoveLoanReceipt(session(), serial);
    EXPECT_EQ(count("SELECT COUNT(*) FROM InterestPeriod WHERE Ref = ?", {serial}), 0);
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = '000011'", {QDate(2024, 4, 30)});
    try {
        receive(QDate(2024, 5, 31), 1000, may.interest + 50);
        ADD_FAILURE() << "a typed interest beyond its days was taken";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains(
            QStringLiteral("owes %1 of interest to 31/05/2024").arg(moneyText(may.interest))))
            << e.description().toStdString();
    }
    EXPECT_DOUBLE_EQ(due(), 0);
    receive(QDate(2024, 5, 31), 1000, may.interest + 50, may.owed);
    EXPECT_DOUBLE_EQ(due(), -50);
}

TEST_P(LoanDuesTest, AReceiptThatPaysAnInterestRunsChargeLeavesNothingDue)
{
    // An interest run charged 300 up to 30/04/2024 and moved the last
    // interest date; the receipt pays the charge and the days since.
    db().exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Amt_Dr, Int_FromDate, Int_UpToDate) "
              "VALUES ('000011', 'LOAN', 300, ?, ?)",
              {QDate(2024, 4, 1), QDate(2024, 4, 30)});
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = '000011'", {QDate(2024, 4, 30)});
    EXPECT_EQ(due(), 300);
    const LoanSettlement s = propose(QDate(2024, 5, 10));
    // The loan's closing the day after works out the same figure: the run's
    // 300 and the days since.
    const LoanClosingFigures closing = ComputeClosingInterest(session(), "000011", QDate(2024, 5, 11));
    EXPECT_EQ(closing.stored, 300);
    EXPECT_GT(closing.interest, 300);
    EXPECT_DOUBLE_EQ(s.interest, closing.interest);
    receive(QDate(2024, 5, 10), 0, s.interest);
    EXPECT_EQ(due(), 0);
}

TEST_P(LoanReceiptTest, OpenedOnARowItHoldsThatVoucherAlone)
{
    for (int i = 0; i < 2; ++i) {
        LoanReceipt r;
        r.date = QDate(2024, 6, 15);
        r.lno = "000010";
        r.legs[2] = {"", 20.0 + i, "Penalty Head"};
        r.cashHead = "Cash";
        SaveLoanReceipt(session(), r, true);
    }
    const qint64 rno = value("SELECT MAX(Rno) FROM TranMast WHERE RptMod = 'LMUL'").toLongLong();
    auto s = openScreen(double(rno));
    ASSERT_EQ(s->vouchers().size(), 1);
    EXPECT_EQ(s->rec_SrNo, value("SELECT Rec_SrNo FROM TranMast WHERE Rno = ?", {rno}).toDouble());
    EXPECT_EQ(edit(*s, "txtPenAmt")->text(), "21.00");
    auto all = openScreen();
    EXPECT_EQ(all->vouchers().size(), 2);
}

TEST_P(LoanReceiptTest, CtrlAltWithALetterTypesTheGujaratiFontsCharacterInTheTextFields)
{
    ts->setLanguage("Gujarati");
    auto s = openScreen();
    click(*s, "cmdAdd");
    type(*s, "txtBranchNm", "A");
    auto* branch = edit(*s, "txtBranchNm");
    QTest::keyClick(branch, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(branch->text(), QString("A") + QChar(194));

    // The multi-line narration takes it at its end too, and a key that is
    // not a letter changes nothing.
    auto* narration = s->findChild<QPlainTextEdit*>("txtNarration");
    ASSERT_NE(narration, nullptr);
    narration->setFocus();
    narration->setPlainText("N");
    QTest::keyClick(narration, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(narration, Qt::Key_5, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(narration->toPlainText(), QString("N") + QChar(218));
    EXPECT_EQ(narration->textCursor().position(), 2);

    // In English the field keeps its text: the letter is not typed either.
    ts->setLanguage("English");
    QTest::keyClick(branch, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(branch->text(), QString("A") + QChar(194));
}

KOVIRA_INSTANTIATE_ENGINES(LoanReceiptTest);
KOVIRA_INSTANTIATE_ENGINES(LoanDuesTest);

} // namespace kovira::test
