// The loan against a daily deposit driven as a clerk drives it: the number,
// amount and rate it proposes, the limit question, the payout rows of each
// way of paying, the refusals that write nothing, removal and the receipt.

#include "LoansFixture.h"

#include "core/AmountInWords.h"
#include "core/MasterLists.h"
#include "loans/frmDailyDepositLoan.h"
#include "support/ClerkHands.h"
#include "support/SocietyRows.h"

#include <QComboBox>
#include <functional>

using namespace kovira;
using namespace kovira::test;

namespace {

class DailyDepositLoanTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        ts->session.LenguageIni.WriteValue("ERRENG", "1", "Account not found.");
        ts->session.LenguageIni.WriteValue("English", "lblVoucherNo", "Voucher No");
        addHead("Cash", "CASH");
        addHead("Bank of Baroda", "BANK");
        addHead("Daily Loan Head");
        addHead("Saving Head");
        addProduct(1, "Personal");
        addProduct(5, "Daily Loan", "Daily Loan Head", "Daily Deposit");
        addProduct(6, "Daily Small", "Daily Loan Head", "Daily Deposit");
        session().PolicyIni.WriteValue("LOAN5", "LoanPer", "75");
        session().PolicyIni.WriteValue("LOAN5", "ROI", "12");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "Saving Head");
        session().CustReptIni.WriteValue("Receipt", "TotalField", "10");

        db().exec("INSERT INTO Pipagent (Ano, AName) VALUES ('0001', 'Ramesh Agent')");
        addDeposit("000501", "Asha Patel", 10001);
        addDeposit("000502", "Bharat Shah", 1000);
        db().exec("INSERT INTO SaveMast (Sno, Name, Op_Dt) VALUES ('000123', 'Asha Patel', ?)", {QDate(2020, 4, 1)});
        db().exec("INSERT INTO SaveMast (Sno, Name, Op_Dt, cl_Dt) VALUES ('000124', 'Old Saver', ?, ?)",
                  {QDate(2020, 4, 1), QDate(2024, 1, 1)});
        addLoan(db(), {.lno = "D00041", .secDate = QDate(2024, 4, 1), .loanAmt = 500, .frmType = "PIPG",
                       .frmAcNo = "000502", .loanType = "Daily Loan"});
    }

    void addDeposit(const QString& num, const QString& name, double balance)
    {
        db().exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Dt, Period) VALUES (?, '0001', ?, ?, 36)",
                  {num, name, QDate(2023, 3, 15)});
        db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, Cr_Amt, Dr_Amt) VALUES (?, '0001', ?, ?, 0)",
                  {num, QDate(2024, 5, 1), balance});
    }

    static void choose(QWidget& f, const char* combo, const QString& item)
    {
        auto* c = f.findChild<QComboBox*>(combo);
        ASSERT_GE(c->findText(item), 0) << item.toStdString();
        c->setCurrentIndex(c->findText(item));
    }

    // A new loan of the product on the deposit, paid as `mode` says, ready
    // for Update.
    void typeLoan(frmDailyDepositLoan& f, const QString& product, const QString& num, const QString& mode,
                  const QString& account)
    {
        click(f, "cmdAdd");
        choose(f, "cboLoanType", product);
        type(f, "txtNum", num);
        focus(f, "txtLoanAmt");
        choose(f, "Combo3", mode);
        type(f, mode == "Cash/Bank" ? "txtChq_No" : "txtClBalTrAcNo", account);
        focus(f, "txtNarration");
    }

    int dlonRows(const QString& lno)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'DLON' AND P_Chq_No = ?", {lno});
    }
};

// A society with loan types, none of them of the daily deposit's kind: the
// list says that one of that kind is needed, and where it is set up.
TEST_P(DailyDepositLoanTest, WithNoLoanTypeOfTheDailyDepositsKindTheListSaysOneIsNeeded)
{
    db().exec("DELETE FROM Lo_Multi WHERE LinkWith = 'Daily Deposit'");
    auto f = open<frmDailyDepositLoan>();
    click(*f, "cmdAdd");
    auto* list = f->findChild<QComboBox*>("cboLoanType");
    ASSERT_EQ(list->count(), 0);
    QTest::mouseClick(list, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(listTipShown(), NothingInMasterList(MasterList::DailyDepositLoanTypes));
    EXPECT_TRUE(listTipShown().contains("daily deposit")) << listTipShown().toStdString();
    EXPECT_TRUE(listTipShown().contains("Masters > Common Masters > Multiple Loan Master")) << listTipShown().toStdString();
}

TEST_P(DailyDepositLoanTest, TheProductProposesTheNumberAndTheDepositTheAmountUpToItsLimit)
{
    auto f = open<frmDailyDepositLoan>();
    EXPECT_EQ(text(*f, "txtLno"), "D00041");
    EXPECT_EQ(f->findChild<QComboBox*>("cboLoanType")->count(), 2) << "only the products lent on a daily deposit";

    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "cboLoanType"), "Daily Loan");
    EXPECT_EQ(text(*f, "txtLno"), "D00042");
    EXPECT_EQ(text(*f, "dtpSecDate"), "15/06/2024") << "the working date";
    type(*f, "txtNum", "501");
    focus(*f, "txtLoanAmt");
    EXPECT_EQ(text(*f, "txtNum"), "000501");
    EXPECT_EQ(text(*f, "txtName"), "Asha Patel");
    EXPECT_EQ(text(*f, "txtAName"), "Ramesh Agent");
    EXPECT_EQ(text(*f, "txtDeposit"), "10001");
    EXPECT_EQ(text(*f, "txtPeriod"), "15 / 36") << "calendar months from 15/03/2023 to the working date";
    EXPECT_EQ(text(*f, "txtROI"), "12");
    EXPECT_EQ(text(*f, "txtLoanAmt"), "7501") << "75% of 10001 is 7500.75";

    // A product without LoanPer lends 70% and asks above it, on leaving the
    // amount and again at the save; an account with a running loan says so.
    struct Case {
        const char* amount;
        bool asks;
    };
    for (const Case& c : {Case{"700", false}, Case{"701", true}}) {
        SCOPED_TRACE(c.amount);
        click(*f, "cmdCancel");
        click(*f, "cmdAdd");
        choose(*f, "cboLoanType", "Daily Small");
        type(*f, "txtNum", "502");
        dialogs().clear();
        focus(*f, "txtLoanAmt");
        EXPECT_TRUE(lastMessageText().endsWith("Old Loan No is : D00041")) << lastMessageText().toStdString();
        EXPECT_EQ(text(*f, "txtLoanAmt"), "700");
        type(*f, "txtLoanAmt", c.amount);
        dialogs().clear();
        dialogs().answers.enqueue(Answer::No);
        focus(*f, "txtROI");
        EXPECT_EQ(dialogs().messages.size(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(dialogs().messages.last().title, "Confirmation");
            EXPECT_TRUE(f->findChild<QWidget*>("txtLoanAmt")->hasFocus()) << "No keeps the amount to be changed";
        }
    }
    click(*f, "cmdCancel");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 1);
}

TEST_P(DailyDepositLoanTest, EachWayOfPayingWritesItsLegsAndReadsBackAsPaid)
{
    struct Case {
        const char* mode;
        const char* account;
        int legs;
        const char* cashHead;   // Dr_Ac of the loan leg
        const char* chqNo;
    };
    const Case cases[] = {
        {"Saving", "123", 2, nullptr, nullptr},
        {"Cash/Bank", "556677", 1, "Bank of Baroda", "556677"},
    };
    auto f = open<frmDailyDepositLoan>();
    QString expected = QStringLiteral("D00042");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        typeLoan(*f, "Daily Loan", "501", c.mode, c.account);
        if (QString(c.mode) == "Cash/Bank")
            EXPECT_EQ(text(*f, "txtCr_Ac"), "Bank of Baroda") << "a cheque is paid from a bank head";
        type(*f, "txtRec_No", "R-7");
        dialogs().clear();
        click(*f, "cmdUpdate");
        ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
        EXPECT_FALSE(f->addMode());

        QSqlQuery l = db().query("SELECT FrmType, FrmAcNo, InstAmt, LoanAmt, Roi, SecDate, LastIntDate, Mno, "
                                 "LoanType FROM LoanMast WHERE Lno = ?",
                                 {expected});
        ASSERT_TRUE(l.next());
        EXPECT_EQ(l.value(0).toString(), "PIPG");
        EXPECT_EQ(l.value(1).toString(), "000501");
        EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 0);
        EXPECT_DOUBLE_EQ(l.value(3).toDouble(), 7501);
        EXPECT_DOUBLE_EQ(l.value(4).toDouble(), 12);
        EXPECT_EQ(storedDate(l.value(5)), QDate(2024, 6, 15));
        EXPECT_EQ(storedDate(l.value(6)), QDate(2024, 6, 14));
        EXPECT_EQ(l.value(7).toString(), "");
        EXPECT_EQ(l.value(8).toString(), "Daily Loan");

        ASSERT_EQ(dlonRows(expected), c.legs);
        QSqlQuery leg = db().query("SELECT Sid, M_Type, AcNo, Dr_Amt, Cr_Amt, Cr_Ac, Dr_Ac, Chq_No, Rec_No, "
                                   "TranDate FROM TranMast WHERE RptMod = 'DLON' AND P_Chq_No = ? ORDER BY Sid",
                                   {expected});
        ASSERT_TRUE(leg.next());
        EXPECT_EQ(leg.value(0).toInt(), 1);
        EXPECT_EQ(leg.value(1).toString(), "LOAN");
        EXPECT_EQ(leg.value(2).toString(), expected);
        EXPECT_DOUBLE_EQ(leg.value(3).toDouble(), 7501);
        EXPECT_DOUBLE_EQ(leg.value(4).toDouble(), 0);
        EXPECT_EQ(leg.value(5).toString(), "Daily Loan Head");
        EXPECT_EQ(leg.value(6).isNull(), c.cashHead == nullptr);
        if (c.cashHead) {
            EXPECT_EQ(leg.value(6).toString(), c.cashHead);
            EXPECT_EQ(leg.value(7).toString(), c.chqNo);
        }
        EXPECT_DOUBLE_EQ(leg.value(8).toDouble(), 0);
        EXPECT_EQ(storedDate(leg.value(9)), QDate(2024, 6, 15));
        if (c.legs == 2) {
            ASSERT_TRUE(leg.next());
            EXPECT_EQ(leg.value(0).toInt(), 2);
            EXPECT_EQ(leg.value(1).toString(), "SAVE");
            EXPECT_EQ(leg.value(2).toString(), "000123");
            EXPECT_DOUBLE_EQ(leg.value(3).toDouble(), 0);
            EXPECT_DOUBLE_EQ(leg.value(4).toDouble(), 7501);
            EXPECT_EQ(leg.value(5).toString(), "Saving Head");
            EXPECT_TRUE(leg.value(6).isNull());
        }
        // The payout balances: the legs that carry one head each offset each other.
        EXPECT_DOUBLE_EQ(value("SELECT SUM(Dr_Amt - Cr_Amt) FROM TranMast WHERE RptMod = 'DLON' AND P_Chq_No = ? "
                               "AND Dr_Ac IS NULL",
                               {expected})
                             .toDouble(),
                         0);

        // Shown again, it reads as it was paid.
        click(*f, "cmdFirst");
        f->showRow(f->rows().indexOf("Lno", expected));
        EXPECT_EQ(text(*f, "Combo3"), c.mode);
        EXPECT_EQ(text(*f, c.legs == 2 ? "txtClBalTrAcNo" : "txtCr_Ac"), c.legs == 2 ? "000123" : c.cashHead);

        // The receipt: one page, both copies naming the new loan and its amount in words.
        ASSERT_EQ(dialogs().previews.size(), 1);
        const ReportDocument& page = dialogs().previews.last();
        for (const char* desc : {"Text1", "Text17"})
            EXPECT_EQ(page.texts(desc), QStringList{"New Loan Given"}) << desc;
        for (const char* words : {"Text14", "Text51"})
            EXPECT_EQ(page.texts(words), QStringList{AmountInWords(7501, QString(), "English")}) << words;
        EXPECT_EQ(page.texts("txtRec_No"), QStringList{"R-7"}) << "the receipt number as typed";
        EXPECT_EQ(page.texts("lblRec_No1"), QStringList{"Voucher No"});
        EXPECT_EQ(session().CustReptIni.GetValue("Receipt", "DirectPrint"), "N");
        expected = QStringLiteral("D00043");
    }
}

TEST_P(DailyDepositLoanTest, ARefusedSaveWritesNothingPrintsNothingAndStaysInAddMode)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* account;
    };
    const bool sqlite = db().engine() == Engine::SQLite;
    const Case cases[] = {
        {"a failure writing leg 2",
         [&] {
             if (sqlite) {
                 db().exec("CREATE TRIGGER refuseLeg2 BEFORE INSERT ON TranMast WHEN NEW.Sid = 2 BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END");
             } else {
                 db().exec("CREATE OR REPLACE FUNCTION refuse_leg2() RETURNS trigger AS $$ BEGIN IF NEW.Sid = 2 "
                           "THEN RAISE EXCEPTION 'refused for the test'; END IF; RETURN NEW; END $$ "
                           "LANGUAGE plpgsql");
                 db().exec("CREATE TRIGGER refuseLeg2 BEFORE INSERT ON TranMast FOR EACH ROW EXECUTE FUNCTION "
                           "refuse_leg2()");
             }
         },
         "123"},
        {"a closed day", [&] { session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y"); }, "123"},
        {"a closed transfer account", [] {}, "124"},
        {"an unknown loan to pay into", [] {}, "999"},
        {"a loan to pay into that was never paid out", [] {}, "77"},
        {"the saving head not set", [&] { session().PolicyIni.WriteValue("SAVE", "SavePosting", ""); }, "123"},
    };
    addLoan(db(), {.lno = "000077", .secDate = QDate(2024, 4, 1), .loanAmt = 500, .loanType = "Personal"});
    auto f = open<frmDailyDepositLoan>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString account = QString::fromLatin1(c.account);
        typeLoan(*f, "Daily Loan", "501", account == "999" || account == "77" ? "Loan" : "Saving", c.account);
        c.arrange();
        dialogs().clear();
        f->doCommand("Update");
        EXPECT_FALSE(dialogs().messages.isEmpty() && dialogs().errors.isEmpty()) << "the refusal says why";
        if (account == "77")
            EXPECT_TRUE(lastMessageText().contains("Loan 000077: nothing disbursed yet")) << lastMessageText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_TRUE(dialogs().previews.isEmpty() && dialogs().printed.isEmpty());
        EXPECT_TRUE(f->addMode());
        click(*f, "cmdCancel");
        session().PolicyIni.WriteValue("GENERAL", "DateLock", "N");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "Saving Head");
    }
    EXPECT_TRUE(dialogs().messages.last().text.contains("[SAVE] SavePosting"));
    if (sqlite)
        db().exec("DROP TRIGGER refuseLeg2");
    else
        db().exec("DROP TRIGGER refuseLeg2 ON TranMast");

    // A stored loan is never paid out again.
    ASSERT_EQ(text(*f, "txtLno"), "D00041");
    f->unlockRecord();
    type(*f, "txtROI", "13");
    dialogs().clear();
    click(*f, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("is stored")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_TRUE(dialogs().previews.isEmpty() && dialogs().printed.isEmpty());
    EXPECT_DOUBLE_EQ(value("SELECT Roi FROM LoanMast WHERE Lno = 'D00041'").toDouble(), 12);
}

TEST_P(DailyDepositLoanTest, RemoveTakesTheLoanAndItsLegsUnlessItWasRepaid)
{
    session().CustReptIni.WriteValue("Receipt", "DirectPrint", "Y");
    auto f = open<frmDailyDepositLoan>();
    for (int i = 0; i < 2; ++i) {
        typeLoan(*f, "Daily Loan", "501", "Saving", "123");
        click(*f, "cmdUpdate");
        ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    }
    EXPECT_EQ(dialogs().printed.size(), 2);
    postRow(db(), "LOAN", "D00042", QDate(2024, 6, 15), 1000, 0);

    // Found by the holder's name.
    dialogs().lookups.enqueue({Answer::Ok, QString(), std::nullopt, "Bharat"});
    f->cmdFind_Click();
    ASSERT_EQ(text(*f, "txtLno"), "D00041");
    EXPECT_EQ(text(*f, "txtName"), "Bharat Shah");
    click(*f, "cmdNext");
    ASSERT_EQ(text(*f, "txtLno"), "D00042");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_TRUE(lastMessageText().contains("cannot be removed")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = 'D00042'"), 1);
    EXPECT_EQ(dlonRows("D00042"), 2);

    click(*f, "cmdLast");
    ASSERT_EQ(text(*f, "txtLno"), "D00043");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = 'D00043'"), 0);
    EXPECT_EQ(dlonRows("D00043"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000123'"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(DailyDepositLoanTest);

} // namespace
