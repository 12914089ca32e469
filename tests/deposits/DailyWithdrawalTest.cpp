// The daily deposit withdrawal entry: a withdrawal and its ledger row written,
// changed and removed together, its own numbers, its refusals and its
// receipt, driven as a clerk drives the screen.

#include "DepositsFixture.h"

#include "core/AmountInWords.h"
#include "deposits/frmDailyDepoWithdrawalEntry.h"
#include "printing/DefaultReportLayouts.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class DailyWithdrawalTest : public DepositsTest {
protected:
    void SetUp() override
    {
        DepositsTest::SetUp();
        writeDefaultReportLayouts(ts->folder());
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
        addAgent("0007", "Kanu Agent");
        addDaily("000001", "0007", QDate(2023, 4, 1), "Asha");
        addDaily("000002", "0007", QDate(2023, 4, 1), "Bharat");
        addDaily("000003", "0007", QDate(2023, 4, 1), "Chetan", 12, QDate(2024, 6, 1));
        for (const char* num : {"000001", "000002", "000003"})
            db().exec("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                      "VALUES (0, ?, '0007', ?, 'D', 500, 0, 'PENT')",
                      {num, QDate(2023, 5, 2)});
    }
    void typeWithdrawal(QWidget& f, const QString& acNo, const QString& amount)
    {
        click(f, "cmdAdd");
        type(f, "txtAcNo", acNo);
        type(f, "dtpTranDate", "10/06/2024");
        type(f, "txtDr_Amt", amount);
        focus(f, "txtNarration");
    }
    int rows(const QString& sql) { return count(sql); }
};

TEST_P(DailyWithdrawalTest, AWithdrawalAndItsLedgerRowAreNumberedWrittenChangedAndRemovedTogether)
{
    auto f = open<frmDailyDepoWithdrawalEntry>();
    typeWithdrawal(*f, "1", "200");
    EXPECT_EQ(shown(*f, "txtAcNo"), "000001");
    EXPECT_EQ(shown(*f, "txtBalance"), "500");
    EXPECT_EQ(shown(*f, "txtNarration"), "Asha");
    type(*f, "txtChq_No", "123456");
    type(*f, "txtBankName", "State Bank");
    type(*f, "txtDr_Ac", "CASH A/C");
    focus(*f, "txtNarration");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();

    QSqlQuery p = db().query("SELECT Rec_No, TranType, M_Type, RptMod, Ano, Dr_Amt, Cr_Amt, Narration FROM PipgTran "
                             "WHERE TranType = 'W'");
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(0).toDouble(), 1) << "the first withdrawal ever is number 1";
    EXPECT_EQ(p.value(2).toString(), "PIPG");
    EXPECT_EQ(p.value(3).toString(), "PIPG");
    EXPECT_TRUE(p.value(4).isNull());
    EXPECT_DOUBLE_EQ(p.value(5).toDouble(), 200);
    EXPECT_EQ(p.value(7).toString(), "Asha");
    QSqlQuery t = db().query("SELECT Rec_No, AcNo, TranType, M_Type, RptMod, Dr_Amt, Chq_No, BankName, Dr_Ac, Cr_Ac, "
                             "Sid FROM TranMast");
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.value(0).toDouble(), 1);
    EXPECT_EQ(t.value(1).toString(), "000001");
    EXPECT_EQ(t.value(2).toString(), "W");
    EXPECT_EQ(t.value(3).toString(), "PIPG");
    EXPECT_EQ(t.value(4).toString(), "PIPG");
    EXPECT_DOUBLE_EQ(t.value(5).toDouble(), 200);
    EXPECT_EQ(t.value(6).toString(), "123456");
    EXPECT_EQ(t.value(7).toString(), "State Bank");
    EXPECT_EQ(t.value(8).toString(), "CASH A/C");
    EXPECT_EQ(t.value(9).toString(), "DAILY DEPOSITS");
    EXPECT_FALSE(t.next());
    EXPECT_EQ(shown(*f, "txtRec_No"), "1");
    EXPECT_EQ(shown(*f, "txtBalance"), "300");
    ledgerInStep();

    // The receipt of the row just stored.
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& page = dialogs().previews.last();
    EXPECT_EQ(page.texts("Text14"), QStringList{AmountInWords(200, QString(), "English")});
    EXPECT_EQ(page.texts("Text1"), QStringList{"Daily Collection"});
    EXPECT_EQ(page.texts("txtName"), QStringList{"Asha"});

    // The series runs over every year and account: after number 7 of an
    // earlier year comes 8.
    db().exec("INSERT INTO PipgTran (Rec_No, M_Type, Num, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES (7, 'PIPG', '000002', ?, 'W', 0, 10, 'PIPG')",
              {QDate(2021, 1, 4)});
    session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "N");
    typeWithdrawal(*f, "2", "100");
    edit(*f, "txtRec_No")->setText("3");  // whatever the hidden field holds
    click(*f, "cmdUpdate");
    EXPECT_EQ(shown(*f, "txtRec_No"), "8");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000002' AND Rec_No = 8"), 1);

    // A withdrawal shown again takes its cheque and bank from its ledger row,
    // and a change keeps them and its one ledger row.
    click(*f, "cmdLast");
    click(*f, "cmdFirst");
    EXPECT_EQ(shown(*f, "txtRec_No"), "1");
    EXPECT_EQ(shown(*f, "cboTranType"), "W");
    EXPECT_EQ(shown(*f, "txtChq_No"), "123456");
    f->unlockRecord();
    type(*f, "txtDr_Amt", "250");
    focus(*f, "txtNarration");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    QSqlQuery c = db().query("SELECT Dr_Amt, Chq_No, BankName FROM TranMast WHERE AcNo = '000001'");
    ASSERT_TRUE(c.next());
    EXPECT_DOUBLE_EQ(c.value(0).toDouble(), 250);
    EXPECT_EQ(c.value(1).toString(), "123456");
    EXPECT_EQ(c.value(2).toString(), "State Bank");
    EXPECT_FALSE(c.next());
    ledgerInStep();

    // Remove takes both rows.
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PipgTran WHERE Num = '000001' AND TranType = 'W'"), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000001'"), 0);
    ledgerInStep();
}

TEST_P(DailyWithdrawalTest, AClosedAccountAnOverdrawAndAFailedLedgerRowLeaveNeitherRow)
{
    session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "N");
    if (db().engine() == Engine::SQLite) {
        db().exec("CREATE TRIGGER refuse777 BEFORE INSERT ON TranMast WHEN NEW.Dr_Amt = 77 BEGIN "
                  "SELECT RAISE(ABORT, 'refused for the test'); END");
    } else {
        db().exec("CREATE OR REPLACE FUNCTION refuse_77() RETURNS trigger AS $$ BEGIN IF NEW.Dr_Amt = 77 THEN "
                  "RAISE EXCEPTION 'refused for the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db().exec("CREATE TRIGGER refuse77 BEFORE INSERT ON TranMast FOR EACH ROW EXECUTE FUNCTION refuse_77()");
    }
    auto f = open<frmDailyDepoWithdrawalEntry>();
    struct Case {
        const char* acNo;
        const char* amount;
        const char* why;
    };
    for (const Case& c : {Case{"3", "100", "closed"}, Case{"1", "500.01", "more than the balance"},
                          Case{"1", "77", "the ledger refuses"}}) {
        dialogs().clear();
        typeWithdrawal(*f, c.acNo, "1");
        edit(*f, "txtDr_Amt")->setText(c.amount);
        click(*f, "cmdUpdate");
        EXPECT_FALSE(dialogs().messages.isEmpty() && dialogs().errors.isEmpty()) << c.why;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM PipgTran WHERE TranType = 'W'"), 0) << c.why;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM TranMast"), 0) << c.why;
        EXPECT_TRUE(f->addMode()) << c.why;
        click(*f, "cmdCancel");
    }
    // The number was not used up.
    typeWithdrawal(*f, "1", "500");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT Rec_No FROM PipgTran WHERE TranType = 'W'").toDouble(), 1);
    ledgerInStep();
}

KOVIRA_INSTANTIATE_ENGINES(DailyWithdrawalTest);

} // namespace
