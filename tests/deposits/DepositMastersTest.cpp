// The agent master and the daily and monthly deposit account masters driven
// as a clerk drives them: numbering, the agent's and member's checks, the
// save's checks, removal, Close handed to the closing screen, Re-Open of a
// closing, and the agent transfer.

#include "DepositsFixture.h"

#include "deposits/CollectionSheet.h"
#include "deposits/DepositAccounts.h"
#include "deposits/frmAccountMaster.h"
#include "deposits/frmAgentMaser.h"
#include "deposits/frmAgentTransfer.h"
#include "deposits/frmMAccountMaster.h"
#include "forms/QtFormBuilder.h"
#include "ledger/InterestPeriods.h"
#include "members/MemberRegister.h"
#include "savings/QtSavingMasterForm.h"
#include "savings/frmSavingMaster.h"

#include <QApplication>

using namespace kovira;
using namespace kovira::test;

namespace {

class DepositMastersTest : public DepositsTest {
protected:
    void TearDown() override
    {
        setDepositClosingScreen({});
        DepositsTest::TearDown();
    }
};

TEST_P(DepositMastersTest, TheDailyNumberFollowsTheAgentsLastAccountOfTheYear)
{
    addAgent("0007", "Kanu Agent");
    addAgent("0008", "Other Agent");
    addDaily("A00010", "0007", QDate(2024, 4, 5));
    addDaily("A00012", "0007", QDate(2024, 5, 2), "Closed", 12, QDate(2024, 6, 1));  // closed ones count
    addDaily("A00020", "0007", QDate(2023, 5, 2));  // an earlier year does not
    addDaily("B00030", "0008", QDate(2024, 4, 5));
    session().PolicyIni.WriteValue("PIPG", "AutoNo", "Y");
    session().PolicyIni.WriteValue("PIPG", "ROI", "7.5");

    auto f = open<frmAccountMaster>();
    click(*f, "cmdAdd");
    EXPECT_EQ(shown(*f, "txtROI"), "7.5");
    // No agent yet: nothing proposed.
    focus(*f, "txtNUM");
    EXPECT_EQ(shown(*f, "txtNUM"), "");
    type(*f, "txtANO", "7");
    focus(*f, "txtNUM");
    EXPECT_EQ(shown(*f, "txtANO"), "0007");
    EXPECT_EQ(shown(*f, "txtAName"), "Kanu Agent");
    EXPECT_EQ(shown(*f, "txtNUM"), "A00013");
    type(*f, "txtName", "Asha");
    type(*f, "dtpOp_Dt", "10/06/2024");
    focus(*f, "txtDailyAmt");
    EXPECT_EQ(shown(*f, "dtpLastIntDate"), "09/06/2024");
    type(*f, "txtDailyAmt", "50");
    // The number left empty while no agent was typed said it is needed.
    for (const MessageRequest& m : dialogs().messages)
        EXPECT_TRUE(m.text.endsWith("is needed: type it, or press Cancel.")) << m.text.toStdString();
    dialogs().clear();
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    QSqlQuery q = db().query("SELECT Ano, Name, DailyAmt, Roi, LastIntDate, cl_Dt FROM PipdaMas WHERE Num = 'A00013'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "0007");
    EXPECT_EQ(q.value(1).toString(), "Asha");
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 50);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 7.5);
    EXPECT_EQ(toDate(q.value(4)), QDate(2024, 6, 9));
    EXPECT_TRUE(q.value(5).isNull());

    // Without an agent, a typed number takes the agent of the account just below it.
    click(*f, "cmdAdd");
    type(*f, "txtNUM", "b31");
    focus(*f, "txtMemNo");
    EXPECT_EQ(shown(*f, "txtNUM"), "B00031");
    EXPECT_EQ(shown(*f, "txtANO"), "0008");

    // With AutoAdd "Y" the next account is begun once one is saved.
    session().PolicyIni.WriteValue("GENERAL", "AutoAdd", "Y");
    type(*f, "txtName", "Dinesh");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(value("SELECT Ano FROM PipdaMas WHERE Num = 'B00031'").toString(), "0008");
    EXPECT_TRUE(f->addMode());
    EXPECT_EQ(shown(*f, "txtNUM"), "");

    // An existing number turns the Add into a change of that account.
    type(*f, "txtNUM", "a10");
    focus(*f, "txtMemNo");
    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_FALSE(f->addMode());
    EXPECT_EQ(shown(*f, "txtNUM"), "A00010");
}

// Every daily and monthly account names the agent who collects it, whose
// collection alone posts to it: an account with none is refused at its
// save, in one box (a box takes the focus as it shows, as on a desk) that
// says where the agent goes and where agents are set up; so is a
// collection without an agent.
TEST_P(DepositMastersTest, EveryDepositAccountNamesItsAgentAndOneWithoutIsRefusedOnce)
{
    addAgent("0007", "Kanu Agent");
    dialogs().boxesTakeFocus = true;
    const struct {
        const char* what;
        std::function<std::unique_ptr<QtMasterForm>()> open;
        const char* table;
    } masters[] = {
        {"daily", [this] { return std::unique_ptr<QtMasterForm>(open<frmAccountMaster>()); }, "PipdaMas"},
        {"monthly", [this] { return std::unique_ptr<QtMasterForm>(open<frmMAccountMaster>()); }, "PimaMast"},
    };
    for (const auto& m : masters) {
        SCOPED_TRACE(m.what);
        auto f = m.open();
        click(*f, "cmdAdd");
        type(*f, "txtNUM", "A00050");
        type(*f, "txtName", "Asha");
        focus(*f, "txtANO");
        dialogs().clear();
        click(*f, "cmdUpdate");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table)), 0);
        ASSERT_EQ(dialogs().messages.size(), 1) << dialogs().said().join(" | ").toStdString();
        const QString said = dialogs().messages.first().text;
        EXPECT_TRUE(said.contains("Agent No") && said.contains("Agent Master")) << said.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f->findChild<QWidget*>("txtANO"));

        type(*f, "txtANO", "7");
        dialogs().clear();
        click(*f, "cmdUpdate");
        ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT Ano FROM %1 WHERE Num = 'A00050'").arg(m.table)).toString(), "0007");
    }

    dialogs().clear();
    EXPECT_THROW(SaveCollectionSheet(session(), "", "", QDate(2024, 6, 15), {}), Refused);
    const QString said = lastMessageText();
    EXPECT_TRUE(said.contains("Agent No") && !said.contains("\"\"")) << said.toStdString();
}

TEST_P(DepositMastersTest, TheNumberProposedAtSaveIsTakenAfreshAndACounterPast99999IsRefused)
{
    addAgent("0007", "Kanu Agent");
    addDaily("A99999", "0007", QDate(2024, 4, 5));
    EXPECT_EQ(NextDailyAccountNo(session(), "0007"), "A100000");
    EXPECT_THROW(TakeDepositAccountNo(session(), DepositKind::Daily, "A100000", true, "0007"), KoviraError);

    addMonthly("000004", "0007", QDate(2024, 4, 5));
    EXPECT_EQ(TakeDepositAccountNo(session(), DepositKind::Monthly, "000003", true, QString()), "000005");
    EXPECT_THROW(TakeDepositAccountNo(session(), DepositKind::Monthly, "000004", false, QString()), KoviraError);
}

TEST_P(DepositMastersTest, TheMonthlyNumberFollowsTheGreatestInTextOrder)
{
    const struct {
        QStringList numbers;
        const char* next;
    } cases[] = {{{}, "000001"},
                 {{"000009"}, "000010"},
                 {{"B00250", "000700"}, "B00251"},
                 {{"A00099", "000500"}, "A00100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        db().exec("DELETE FROM PimaMast");
        for (const QString& n : c.numbers)
            addMonthly(n, "0007", QDate(2024, 4, 5));
        EXPECT_EQ(NextMonthlyAccountNo(db()), c.next);
    }

    addAgent("0007", "Kanu Agent");
    auto f = open<frmMAccountMaster>();
    click(*f, "cmdAdd");
    EXPECT_EQ(shown(*f, "txtNUM"), "A00100");
    EXPECT_FALSE(visible(*f, "txtOP_Depo"));
    // The agent is needed: an empty one keeps the focus, an unknown one is said.
    type(*f, "txtName", "Bharat");
    f->doCommand("Update");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 2);
    type(*f, "txtANO", "9");
    focus(*f, "txtMemNo");
    EXPECT_TRUE(lastMessageText().startsWith("There is no agent 0009")) << lastMessageText().toStdString();
    type(*f, "txtANO", "7");
    focus(*f, "txtMemNo");
    EXPECT_EQ(shown(*f, "txtANO"), "0007");
    type(*f, "txtMonthlyAmt", "500");
    dialogs().clear();
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(value("SELECT Name FROM PimaMast WHERE Num = 'A00100'").toString(), "Bharat");

    EXPECT_FALSE(value("SELECT Op_Depo FROM PimaMast WHERE Num = 'A00100'").isNull());
    EXPECT_DOUBLE_EQ(value("SELECT Op_Depo FROM PimaMast WHERE Num = 'A00100'").toDouble(), 0);

    // A change keeps what the hidden fields carry.
    db().exec("UPDATE PimaMast SET LoanNo = 'L00005', Op_Depo = 200, Op_Prod = 3000 WHERE Num = 'A00100'");
    auto h = open<frmMAccountMaster>();
    h->doCommand("Last");
    h->unlockRecord();
    type(*h, "txtName", "Bharat Shah");
    dialogs().clear();
    h->doCommand("Update");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    QSqlQuery kept = db().query("SELECT Name, LoanNo, Op_Depo, Op_Prod FROM PimaMast WHERE Num = 'A00100'");
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.value(0).toString(), "Bharat Shah");
    EXPECT_EQ(kept.value(1).toString(), "L00005");
    EXPECT_DOUBLE_EQ(kept.value(2).toDouble(), 200);
    EXPECT_DOUBLE_EQ(kept.value(3).toDouble(), 3000);

    // An audited account is not changed.
    db().exec("UPDATE PimaMast SET AuditStatus = 'X' WHERE Num = 'A00100'");
    auto g = open<frmMAccountMaster>();
    g->doCommand("Last");
    g->unlockRecord();
    type(*g, "txtName", "Changed");
    g->doCommand("Update");
    EXPECT_EQ(messagesNumbered(22), 1);
    EXPECT_EQ(value("SELECT Name FROM PimaMast WHERE Num = 'A00100'").toString(), "Bharat Shah");
}

// Add proposes the next agent number, "0001" for a society's first agent;
// a number left as proposed is taken afresh at the save, so an agent added
// at another desk meanwhile keeps its number.
TEST_P(DepositMastersTest, TheAgentMasterProposesTheNextNumberAndTakesItAtTheSave)
{
    auto f = open<frmAgentMaser>();
    click(*f, "cmdAdd");
    EXPECT_EQ(shown(*f, "txtAno"), "0001");
    click(*f, "cmdCancel");
    addAgent("0001", "Kanu Agent");
    addAgent("0007", "Mehul Agent");
    click(*f, "cmdAdd");
    EXPECT_EQ(shown(*f, "txtAno"), "0008");
    type(*f, "txtAName", "Naran Agent");
    addAgent("0008", "At Another Desk");
    dialogs().clear();
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(db().scalar("SELECT AName FROM Pipagent WHERE Ano = '0008'").toString(), "At Another Desk");
    EXPECT_EQ(db().scalar("SELECT AName FROM Pipagent WHERE Ano = '0009'").toString(), "Naran Agent");
}

TEST_P(DepositMastersTest, TheAgentMasterPadsTheNumberTakesTheMembersDetailsAndKeepsANamedAgent)
{
    addMember("000345", "Kanu Bhai");
    db().exec("UPDATE MMMember SET OAddress = NULL, RAddress = 'Gandhi Road' WHERE Mno = '000345'");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000077', '000345', 'Kanu Bhai', ?)",
              {QDate(2024, 4, 1)});
    auto f = open<frmAgentMaser>();
    click(*f, "cmdAdd");
    type(*f, "txtAno", "12");
    focus(*f, "txtMemNo");
    EXPECT_EQ(shown(*f, "txtAno"), "0012");
    type(*f, "txtMemNo", "345");
    dialogs().answers.enqueue(Answer::Yes);
    focus(*f, "txtAName");
    EXPECT_EQ(messagesNumbered(40), 1);
    EXPECT_EQ(shown(*f, "txtAName"), "Kanu Bhai");
    EXPECT_EQ(shown(*f, "txtSavNo"), "000077");
    type(*f, "txtSecuAcNo", "123");
    type(*f, "txtTDSPer", "2.5");
    click(*f, "cmdUpdate");
    ASSERT_EQ(messagesNumbered(38), 0);
    QSqlQuery q = db().query("SELECT MemNo, AName, Address, SavNo, SecuAcNo, TDSPer FROM Pipagent WHERE Ano = '0012'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "000345");
    EXPECT_EQ(q.value(1).toString(), "Kanu Bhai");
    EXPECT_EQ(q.value(2).toString(), "Gandhi Road");
    EXPECT_EQ(q.value(3).toString(), "000077");
    EXPECT_EQ(q.value(4).toString(), "123");
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 2.5);

    // A stored number turns the Add into a change of that agent.
    click(*f, "cmdAdd");
    type(*f, "txtAno", "12");
    focus(*f, "txtMemNo");
    EXPECT_EQ(messagesNumbered(10), 1);
    EXPECT_FALSE(f->addMode());
    EXPECT_EQ(shown(*f, "txtAName"), "Kanu Bhai");
    click(*f, "cmdCancel");

    // An empty name is said and nothing is saved.
    for (const char* from : {"txtAName", "txtExtDetail"}) {
        click(*f, "cmdAdd");
        type(*f, "txtAno", "13");
        focus(*f, from);
        dialogs().clear();
        click(*f, "cmdUpdate");
        QApplication::processEvents();
        EXPECT_EQ(messagesNumbered(38), 1) << from;
        EXPECT_EQ(count("SELECT COUNT(*) FROM Pipagent"), 1);
        click(*f, "cmdCancel");
    }

    // An agent named by an account or a row stays.
    addDaily("000001", "0012", QDate(2024, 4, 5));
    dialogs().clear();
    dialogs().answers.enqueue(Answer::Yes);
    f->doCommand("Remove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Pipagent"), 1);
    EXPECT_TRUE(lastMessageText().contains("daily deposit account")) << lastMessageText().toStdString();
    db().exec("DELETE FROM PipdaMas");
    dialogs().answers.enqueue(Answer::Yes);
    f->doCommand("Remove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Pipagent"), 0);
}

TEST_P(DepositMastersTest, AnAccountWithRowsOrALoanIsNotRemoved)
{
    addAgent("0007", "Kanu Agent");
    addDaily("000001", "0007", QDate(2024, 4, 5));
    addMonthly("000001", "0007", QDate(2024, 4, 5));
    db().exec("INSERT INTO LoanMast (Lno, FrmType, FrmAcNo, SecDate, LoanAmt) VALUES ('L00001', 'PIPG', '000001', ?, 1000)",
              {QDate(2024, 5, 1)});
    addRow("PIMA", "000001", QDate(2024, 5, 1), 500, 0, "PIMA");
    rebuildHeadDayTotals(db());

    auto d = open<frmAccountMaster>();
    EXPECT_TRUE(visible(*d, "Frame1"));
    EXPECT_EQ(shown(*d, "txtLno"), "L00001");
    dialogs().answers.enqueue(Answer::Yes);
    d->doCommand("Remove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipdaMas"), 1);
    auto m = open<frmMAccountMaster>();
    dialogs().answers.enqueue(Answer::Yes);
    m->doCommand("Remove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 1);
    EXPECT_TRUE(lastMessageText().contains("ledger")) << lastMessageText().toStdString();
}

// With the day lock on, a record opened on a day that is not open is neither
// removed nor (on the agent and deposit masters) changed: the day's message
// is the only word, nothing is asked. Once the day is opened it goes.
TEST_P(DepositMastersTest, ARecordOpenedOnAClosedDayStaysUntilTheDayIsOpened)
{
    const QDate opened(2020, 4, 1); // the day the fixture opens agents and members
    addAgent("0007", "Kanu Agent");
    addDaily("000001", "0007", opened, "Holder");
    addMonthly("000001", "0007", opened, "Holder");
    addMember("000001", "Asha Patel");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000001', '000001', 'Asha Patel', ?)", {opened});
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");

    // In this order each record is free of the others when it goes.
    const struct {
        const char* screen;
        std::function<std::unique_ptr<QtMasterForm>()> open;
        const char* table;
        const char* nameField; // a screen that checks Update too
        const char* nameColumn;
    } cases[] = {
        {"daily", [this] { return std::unique_ptr<QtMasterForm>(open<frmAccountMaster>()); }, "PipdaMas", "txtName",
         "Name"},
        {"monthly", [this] { return std::unique_ptr<QtMasterForm>(open<frmMAccountMaster>()); }, "PimaMast",
         "txtName", "Name"},
        {"saving", [this] { return std::unique_ptr<QtMasterForm>(open<frmSavingMaster>()); }, "SaveMast", nullptr,
         nullptr},
        {"member", [this] { return std::unique_ptr<QtMasterForm>(openMembers(RegularMember)); }, "MMMember", nullptr,
         nullptr},
        {"agent", [this] { return std::unique_ptr<QtMasterForm>(open<frmAgentMaser>()); }, "Pipagent", "txtAName",
         "AName"},
    };
    const auto dayRefused = [this] {
        ASSERT_EQ(dialogs().messages.size(), 1) << lastMessageText().toStdString();
        EXPECT_EQ(dialogs().messages[0].title, "Day Open");
        EXPECT_TRUE(dialogs().messages[0].text.contains("01/04/2020")) << lastMessageText().toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table);
        auto f = c.open();
        ASSERT_EQ(count(rows), 1);

        dialogs().clear();
        click(*f, "cmdRemove");
        dayRefused();
        EXPECT_EQ(count(rows), 1);

        if (c.nameField) {
            f->unlockRecord();
            type(*f, c.nameField, "Changed");
            dialogs().clear();
            click(*f, "cmdUpdate");
            dayRefused();
            EXPECT_NE(value(QStringLiteral("SELECT %1 FROM %2").arg(c.nameColumn, c.table)).toString(), "Changed");
            click(*f, "cmdCancel");
        }
    }

    openDay(opened);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        auto f = c.open();
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        click(*f, "cmdRemove");
        EXPECT_TRUE(dialogs().errors.isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), 0) << lastMessageText().toStdString();
    }
}

// A day check that cannot be made (here the days' table is gone) shows its
// error and removes nothing.
TEST_P(DepositMastersTest, ARecordStaysWhenItsDayCannotBeChecked)
{
    addMember("000001", "Asha Patel");
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    db().exec("DROP TABLE DateMast");
    auto f = std::unique_ptr<QtMasterForm>(openMembers(RegularMember));
    dialogs().clear();
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_FALSE(dialogs().errors.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 1);
}

TEST_P(DepositMastersTest, CloseHandsTheAccountAndItsMaturityDatesToTheClosingScreen)
{
    addAgent("0007", "Kanu Agent");
    addDaily("000001", "0007", QDate(2011, 8, 31), "Holder", 6);
    addMonthly("000001", "0007", QDate(2011, 8, 31), "Holder", 500);
    db().exec("UPDATE PimaMast SET Period = 7");

    // Until the closing screen is there, Close says so and changes nothing.
    auto d = open<frmAccountMaster>();
    click(*d, "cmdClose");
    EXPECT_EQ(lastMessageText(), QtSavingMasterForm::closingNotAvailableText());

    QList<DepositClosingRequest> handed;
    setDepositClosingScreen([&](Session& s, QWidget*, const DepositClosingRequest& r) {
        handed << r;
        s.db().exec("UPDATE PipdaMas SET cl_Dt = ? WHERE Num = ?", {QDate(2012, 3, 1), r.AccountNo});
    });
    click(*d, "cmdClose");
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].ClType, "PIPG");
    EXPECT_EQ(handed[0].AccountNo, "000001");
    EXPECT_EQ(handed[0].AgentNo, "0007");
    EXPECT_EQ(handed[0].matuDate, QDate(2012, 2, 29));
    EXPECT_EQ(handed[0].matuDate1, QDate(2011, 11, 30));
    // The master reads the account again: now closed, and a second Close is refused.
    EXPECT_TRUE(visible(*d, "dtpCl_Dt"));
    click(*d, "cmdClose");
    EXPECT_EQ(messagesNumbered(8), 1);
    EXPECT_EQ(handed.size(), 1);

    // A pledged daily account asks first; No stops.
    db().exec("UPDATE PipdaMas SET cl_Dt = NULL");
    db().exec("INSERT INTO LoanMast (Lno, SecDate, LoanAmt) VALUES ('L00009', ?, 1000)", {QDate(2024, 5, 1)});
    db().exec("INSERT INTO PledgeAcs (Lno, M_Type, AcNo) VALUES ('L00009', 'PIPG', '000001')");
    auto d2 = open<frmAccountMaster>();
    dialogs().pledgeAnswers.enqueue(Answer::No);
    click(*d2, "cmdClose");
    EXPECT_EQ(dialogs().pledgeWarnings.size(), 1);
    EXPECT_EQ(handed.size(), 1);
    // Yes opens the closing with the answer, so that it does not ask again.
    dialogs().pledgeAnswers.enqueue(Answer::Yes);
    click(*d2, "cmdClose");
    EXPECT_EQ(dialogs().pledgeWarnings.size(), 2);
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[1].pledgeConsent.AcNo, "000001");
    EXPECT_EQ(handed[1].pledgeConsent.loans, QStringList{"L00009"});
    handed.removeLast();

    auto m = open<frmMAccountMaster>();
    click(*m, "cmdClose");
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[1].ClType, "PIMA");
    EXPECT_EQ(handed[1].AgentNo, "");
    EXPECT_EQ(handed[1].matuDate, QDate(2012, 3, 31));
}

// A closing as the closing screen posts it: the account's own rows, the loan
// it paid off, a transfer leg into a saving account and the cash payment
// pending on the scroll, all of the closing date and voucher.
TEST_P(DepositMastersTest, ReOpenReversesTheWholeClosingAndReopensTheLoan)
{
    const QDate closed(2024, 6, 10);
    addAgent("0007", "Kanu Agent");
    addDaily("000001", "0007", QDate(2023, 6, 1), "Holder", 12, closed);
    db().exec("INSERT INTO LoanMast (Lno, FrmType, FrmAcNo, SecDate, LoanAmt, Cl_Dt) VALUES "
              "('L00001', 'PIPG', '000001', ?, 1000, ?)",
              {QDate(2024, 1, 1), closed});
    db().exec("INSERT INTO LoanMast (Lno, FrmType, FrmAcNo, SecDate, LoanAmt, Cl_Dt) VALUES "
              "('L00002', 'PIPG', '000001', ?, 1000, ?)",
              {QDate(2023, 1, 1), QDate(2023, 12, 1)});
    addRow("PIPG", "000001", QDate(2024, 5, 1), 3000, 0, "PENT");         // a collection: stays
    addRow("PIPG", "000001", closed, 0, 3000, "PCLO", 41, "P");
    addRow("PIGI", "000001", closed, 120, 0, "PCLO", 41, "I");             // interest twin, same voucher
    addRow("LOAN", "L00001", closed, 1000, 0, "PCLO", 41, "C");
    addRow("LONI", "L00001", closed, 0, 40, "PCLO", 41, "I");
    addRow("SAVE", "000099", closed, 500, 0, "PCLO", 41, "N");             // the transfer leg
    addRow("SAVE", "000099", closed, 500, 0, "PCLO", 42, "N");             // another closing's: stays
    addRow("PIMA", "000001", closed, 0, 100, "PCLO", 43, "P");             // a monthly account alike: stays
    db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, TranType, Dr_Amt, RptMod) VALUES ('000001', '0007', ?, 'W', "
              "3000, 'PCLO')",
              {closed});
    db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, TranType, Cr_Amt, RptMod) VALUES ('000001', '0007', ?, 'D', "
              "50, 'PENT')",
              {QDate(2024, 5, 1)});
    db().exec("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, M_Type, AcNo, Dr_Amt, Authorisedstat) VALUES "
              "(?, 'Payment', 1, 'PIPG', '000001', 1380, 'N')",
              {closed});
    rebuildHeadDayTotals(db());

    auto d = open<frmAccountMaster>();
    EXPECT_TRUE(visible(*d, "dtpCl_Dt"));
    // A closed account is not changed.
    d->unlockRecord();
    type(*d, "txtName", "Changed");
    d->doCommand("Update");
    EXPECT_EQ(messagesNumbered(8), 1);
    EXPECT_EQ(value("SELECT Name FROM PipdaMas").toString(), "Holder");

    dialogs().answers.enqueue(Answer::Yes);
    click(*d, "cmdReOpen");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_FALSE(visible(*d, "dtpCl_Dt"));
    EXPECT_TRUE(value("SELECT cl_Dt FROM PipdaMas").isNull());
    EXPECT_TRUE(value("SELECT Cl_Dt FROM LoanMast WHERE Lno = 'L00001'").isNull());
    EXPECT_FALSE(value("SELECT Cl_Dt FROM LoanMast WHERE Lno = 'L00002'").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PCLO' AND Rec_No = 41"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), 0);
    ledgerInStep();

    // Not closed: refused, nothing asked.
    dialogs().clear();
    click(*d, "cmdReOpen");
    EXPECT_EQ(lastMessageText(), "A/c not closed, you can not reopen it");
}

TEST_P(DepositMastersTest, ReOpenIsRefusedWhileTheScrollPaymentIsAuthorisedOrTheAccountOpen)
{
    const QDate closed(2024, 6, 10);
    addAgent("0007", "Kanu Agent");
    addMonthly("000001", "0007", QDate(2023, 6, 1), "Holder", 500, closed);
    addMonthly("000002", "0007", QDate(2023, 6, 1));
    addRow("PIMA", "000001", closed, 0, 3000, "PCLO", 41, "P");
    db().exec("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, M_Type, AcNo, Dr_Amt, Authorisedstat) VALUES "
              "(?, 'Payment', 1, 'PIMA', '000001', 3000, 'Y')",
              {closed});
    rebuildHeadDayTotals(db());

    auto m = open<frmMAccountMaster>();
    click(*m, "cmdReOpen");
    ASSERT_EQ(dialogs().messages.size(), 1) << "refused before anything is asked";
    EXPECT_TRUE(lastMessageText().contains("authorised")) << lastMessageText().toStdString();
    EXPECT_FALSE(value("SELECT Cl_Dt FROM PimaMast WHERE Num = '000001'").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);

    db().exec("UPDATE ScrollMast SET Authorisedstat = 'N'");
    dialogs().answers.enqueue(Answer::Yes);
    click(*m, "cmdReOpen");
    EXPECT_EQ(lastMessageText(), "A/c Re-Opend");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_TRUE(value("SELECT Cl_Dt FROM PimaMast WHERE Num = '000001'").isNull());

    // A monthly account that is not closed is refused too.
    m->doCommand("Next");
    dialogs().clear();
    click(*m, "cmdReOpen");
    EXPECT_EQ(lastMessageText(), "A/c not closed, you can not reopen it");
}

TEST_P(DepositMastersTest, ATransferMovesTheAccountAndOnlyThatDatesCollectionRows)
{
    addAgent("0007", "Kanu Agent");
    addAgent("0008", "New Agent");
    addAgent("0009", "Closed Agent", QDate(2024, 1, 1));
    addDaily("000001", "0007", QDate(2024, 4, 5), "Holder");
    for (const QDate& d : {QDate(2024, 6, 9), QDate(2024, 6, 10), QDate(2024, 6, 11)})
        db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, TranType, Cr_Amt, RptMod) VALUES ('000001', '0007', ?, "
                  "'D', 50, 'PENT')",
                  {d});

    auto d = open<frmAccountMaster>();
    click(*d, "cmdAgentTransfer");
    auto* t = QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmAgentTransfer*>(w))
                return s;
        return static_cast<frmAgentTransfer*>(nullptr);
    }();
    ASSERT_NE(t, nullptr);
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    EXPECT_EQ(shown(*t, "txtNUM"), "000001");
    EXPECT_EQ(shown(*t, "txtANO"), "0007");
    EXPECT_EQ(shown(*t, "txtAName"), "Kanu Agent");

    // A closed agent is refused.
    type(*t, "txtNANO", "9");
    dialogs().answers.enqueue(Answer::Yes);
    t->cmdOK();
    EXPECT_TRUE(lastMessageText().contains("closed")) << lastMessageText().toStdString();
    EXPECT_EQ(value("SELECT Ano FROM PipdaMas").toString(), "0007");

    type(*t, "txtNANO", "8");
    type(*t, "dtpTranDate", "10/06/2024");
    focus(*t, "txtNUM");
    EXPECT_EQ(shown(*t, "txtNAName"), "New Agent");
    dialogs().answers.enqueue(Answer::Yes);
    t->cmdOK();
    EXPECT_EQ(lastMessageText(), "Process Over,  Agent Transfered");
    EXPECT_EQ(value("SELECT Ano FROM PipdaMas").toString(), "0008");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Ano = '0008'"), 1);
    EXPECT_EQ(toDate(value("SELECT TranDate FROM PipgTran WHERE Ano = '0008'")), QDate(2024, 6, 10));
    t->close();
}

} // namespace

// The last interest date of a daily account is the date it is opened with
// while its record of interest days holds no period; once one does, the
// record moves it, and the master keeps it whatever the field holds.
TEST_P(DepositMastersTest, TheLastInterestDateIsTypedOnlyWhileTheAccountHasNoInterestPeriod)
{
    addAgent("0007", "Kanu Agent");
    addDaily("A00010", "0007", QDate(2024, 4, 5));
    const auto lastInt = [&] { return toDate(value("SELECT LastIntDate FROM PipdaMas WHERE Num = 'A00010'")); };
    {
        auto f = open<frmAccountMaster>();
        ASSERT_EQ(shown(*f, "txtNUM"), "A00010");
        f->unlockRecord();
        type(*f, "dtpLastIntDate", "30/04/2024");
        click(*f, "cmdUpdate");
        ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
        EXPECT_EQ(lastInt(), QDate(2024, 4, 30));
    }

    {
        Transaction t(db());
        RecordCover(db(), {"PIPG", "A00010", QDate(2024, 5, 1), QDate(2024, 5, 31), 0, CoverBy::Run, {},
                           QDate(2024, 5, 31)});
        t.commit();
    }
    auto f = open<frmAccountMaster>();
    ASSERT_EQ(shown(*f, "dtpLastIntDate"), "31/05/2024");
    f->unlockRecord();
    focus(*f, "dtpLastIntDate");
    EXPECT_TRUE(f->findChild<QLineEdit*>("dtpLastIntDate")->isReadOnly());
    type(*f, "txtName", "Asha Bhatt");
    // Whatever the field holds, the save keeps the record's date.
    f->findChild<QLineEdit*>("dtpLastIntDate")->setText("30/06/2024");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(value("SELECT Name FROM PipdaMas WHERE Num = 'A00010'").toString(), "Asha Bhatt");
    EXPECT_EQ(lastInt(), QDate(2024, 5, 31));
}

KOVIRA_INSTANTIATE_ENGINES(DepositMastersTest);
