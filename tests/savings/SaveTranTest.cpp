// The saving transaction screen: deposits and withdrawals as TranMast rows,
// the receipt number, the balance, the counter receipt, the withdrawal limit
// and the audit mark.

#include "SavingsFixture.h"

#include "core/AmountInWords.h"
#include "core/Notice.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountNo.h"
#include "ledger/HeadDayTotals.h"
#include "printing/DefaultReportLayouts.h"
#include "registers/StoredQueries.h"
#include "savings/frmSaveTran.h"
#include "shell/DatabaseSchema.h"
#include "support/LostServer.h"

#include <QComboBox>
#include <functional>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

class SaveTranTest : public SavingsTest {
protected:
    void SetUp() override
    {
        SavingsTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"19", "Account head not found."}, {"28", "There are no accounts."}, {"29", "Account not found."}})
            session().LenguageIni.WriteValue("ERRENG", no, message);
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CASH A/C", "CASH"}, {"SAVING DEPOSITS", "LIABILITY"}})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {name, type});
        session().PolicyIni.WriteValue("GENERAL", "CASH", "CASH A/C");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "SAVING DEPOSITS");
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
        for (const auto& [name, dbcr] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"D", "CR"}, {"W", "DB"}})
            db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES (?, ?, 'SAVING')", {name, dbcr});
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000012', '000005', 'Ramesh Patel', ?)",
                  {QDate(2024, 4, 1)});
        // The opening balance: in the balance, out of the screen's rows.
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, 'SAVE', '000012', ?, '**', 1000, 0, 'SAVE')",
                  {QDate(2024, 4, 1)});
        rebuildHeadDayTotals(db());
    }

    static QString shown(QWidget& w, const char* name)
    {
        if (auto* e = w.findChild<QLineEdit*>(name))
            return e->text();
        if (auto* l = w.findChild<QLabel*>(name))
            return l->text();
        ADD_FAILURE() << "no control " << name;
        return {};
    }
    static void chooseType(QWidget& w, const QString& type)
    {
        auto* c = w.findChild<QComboBox*>("cboTranType");
        c->setCurrentIndex(c->findText(type));
    }
    // A new row typed as a clerk types it, the receipt-number field entered.
    void typeEntry(QWidget& f, const QString& type, const char* amountField, const QString& amount)
    {
        click(f, "cmdAdd");
        this->type(f, "txtAcNo", "12");
        focus(f, "txtRec_No");
        this->type(f, "dtpTranDate", "10/06/2024");
        chooseType(f, type);
        this->type(f, amountField, amount);
        focus(f, "txtNarration");
    }
    int saveRows() { return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE' AND TranType <> '**'"); }
};

TEST_P(SaveTranTest, ADepositAndAWithdrawalWriteTheStandardRowsAndTheBalanceFollows)
{
    auto f = open<frmSaveTran>();
    typeEntry(*f, "D", "txtCr_Amt", "500");
    EXPECT_EQ(shown(*f, "txtAcNo"), "000012");
    EXPECT_EQ(shown(*f, "lblMName"), " Ramesh Patel ");
    EXPECT_EQ(shown(*f, "txtBalance"), "1000.00");
    EXPECT_EQ(shown(*f, "txtRec_No"), "1");
    EXPECT_EQ(shown(*f, "lblAfterTransaction"), "1500.00");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(shown(*f, "txtBalance"), "1500.00");

    typeEntry(*f, "W", "txtDr_Amt", "300");
    EXPECT_EQ(shown(*f, "txtBalance"), "1500.00");
    EXPECT_EQ(shown(*f, "txtRec_No"), "2");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(shown(*f, "txtBalance"), "1200.00");
    EXPECT_DOUBLE_EQ(accountBalance(db(), "SAVE", "000012", QDate(2024, 6, 30)), 1200);

    QSqlQuery q = db().query("SELECT Rec_No, Sid, M_Type, RptMod, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, "
                             "Cr_Ac, Payment FROM TranMast WHERE TranType <> '**' ORDER BY Rno");
    const struct {
        double recNo;
        const char* type;
        double cr, dr;
    } expected[] = {{1, "D", 500, 0}, {2, "W", 0, 300}};
    for (const auto& e : expected) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDouble(), e.recNo);
        EXPECT_EQ(q.value(1).toDouble(), 0);
        EXPECT_EQ(q.value(2).toString(), "SAVE");
        EXPECT_EQ(q.value(3).toString(), "SAVE");
        EXPECT_EQ(q.value(4).toString(), "000012");
        EXPECT_EQ(storedDate(q.value(5)), QDate(2024, 6, 10));
        EXPECT_EQ(q.value(6).toString(), e.type);
        EXPECT_DOUBLE_EQ(q.value(7).toDouble(), e.cr);
        EXPECT_DOUBLE_EQ(q.value(8).toDouble(), e.dr);
        EXPECT_EQ(q.value(9).toString(), "CASH A/C");
        EXPECT_EQ(q.value(10).toString(), "SAVING DEPOSITS");
        EXPECT_EQ(q.value(11).toString(), "");
    }
    EXPECT_FALSE(q.next());

    // Opened for one row, as a ledger's drill-down opens it.
    const qint64 rno = value("SELECT MIN(Rno) FROM TranMast WHERE TranType = 'D'").toLongLong();
    frmSaveTran one(session(), nullptr, double(rno));
    EXPECT_EQ(one.rows().count(), 1);
    EXPECT_EQ(shown(one, "txtCr_Amt"), "500.00");

    // A row without a type is a transaction too: only the opening rows stay
    // out of the list.
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES (0, 'SAVE', '000012', ?, 75, 0, 'SAVE')",
              {QDate(2024, 6, 1)});
    rebuildHeadDayTotals(db());
    frmSaveTran all(session());
    EXPECT_EQ(all.rows().count(),
              value("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE' AND (TranType IS NULL OR TranType <> '**')")
                  .toInt());
    EXPECT_EQ(all.rows().count(), value("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE'").toInt() - 1);
}

TEST_P(SaveTranTest, TheCounterReceiptPrintsTheEntryWithItsAmountInWords)
{
    // A first start's layout: ten lines, and the receipt prints.
    writeDefaultReportLayouts(ts->folder());
    EXPECT_EQ(session().CustReptIni.GetValue("Receipt", "TotalField"), "10");
    auto f = open<frmSaveTran>();
    typeEntry(*f, "D", "txtCr_Amt", "500");
    // Nothing is printed for money not recorded: an entry being typed, or a
    // typed "1,500" that the save refuses.
    click(*f, "cmdPrint");
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_EQ(lastMessageText(), "Save the entry first: a receipt is printed for a saved entry, as it is saved.");
    type(*f, "txtCr_Amt", "1,500");
    click(*f, "cmdUpdate");
    dialogs().clear();
    click(*f, "cmdPrint");
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(saveRows(), 0);

    type(*f, "txtCr_Amt", "500");
    focus(*f, "txtNarration");
    click(*f, "cmdUpdate");
    dialogs().clear();
    click(*f, "cmdPrint");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& page = dialogs().previews.last();
    EXPECT_EQ(page.texts("Text14"), QStringList{AmountInWords(500, QString(), "English")});
    EXPECT_EQ(page.texts("Text29"), QStringList{"500.00"});
    EXPECT_EQ(page.texts("txtRec_No"), QStringList{"1"});
    EXPECT_EQ(page.texts("Text1"), QStringList{"Saving Deposit"});
    EXPECT_EQ(page.texts("txtName"), QStringList{"Ramesh Patel"});
    EXPECT_EQ(saveRows(), 1);
}

// A deposit that meets a lost server is kept and saved once when the server
// is back; one whose COMMIT reaches the server but whose answer does not
// reach the desk is told saved under its receipt number once the server
// shows it, and the screen moves on: never saved again under the next
// number as if another desk had taken the first.
TEST_P(SaveTranTest, ADepositThatMeetsALostServerOrLosesItsAnswerIsSavedOnce)
{
    LostServer server(*ts);
    if (!server.active())
        GTEST_SKIP() << "the embedded database has no server to lose";
    auto f = open<frmSaveTran>();
    const auto typeDeposit = [&] {
        typeEntry(*f, "D", "txtCr_Amt", "500");
        f->findChild<QWidget*>("cmdUpdate")->setFocus();
        QApplication::processEvents();
    };
    const auto deposits = [](Database& db) {
        return db.scalar("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE' AND TranType <> '**'").toLongLong();
    };
    server.meetEachWay(typeDeposit,
                       [&] {
                           click(*f, "cmdUpdate");
                           // The entry stays on screen until it is saved.
                           EXPECT_EQ(shown(*f, "txtCr_Amt").toDouble(), 500);
                           EXPECT_EQ(shown(*f, "txtAcNo"), "000012");
                       },
                       deposits, 1);
    server.meetEachLostAnswer(typeDeposit, [&] { click(*f, "cmdUpdate"); }, deposits, 1,
                              [&](const QString& way, const QStringList& words) {
                                  EXPECT_FALSE(f->findChild<QWidget*>("cmdUpdate")->isEnabled());
                                  if (way.startsWith("the answer"))
                                      EXPECT_TRUE(words.contains(
                                          QStringLiteral("The entry was saved as No %1 before the connection was lost.")
                                              .arg(shown(*f, "txtRec_No"))))
                                          << words.join(" | ").toStdString();
                              });
    // Six deposits, each under a receipt number of its own.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE M_Type = 'SAVE' AND Cr_Amt = 500"), 6);
}

// The society's second start on a server where its stored-query role is not
// yet the program's to take (as the README deploys it: the administrator has
// not run the statements the start names): the start's step for that role
// commits with the server's catalogue first in the path, and the desk's
// saves carry their marks all the same. A deposit whose answer is lost is
// told saved under its receipt number, never "keeps no marks", never asked
// again, never blamed on another desk, and booked once.
TEST_P(SaveTranTest, ADepositWhoseAnswerIsLostAfterTheSocietysSecondStartIsToldAndSavedOnce)
{
    LostServer server(*ts);
    if (!server.active())
        GTEST_SKIP() << "the embedded database has no server to lose";
    if (const std::optional<ConnectionSettings> admin = testPostgresAdmin(); admin && admin->user != db().settings().user) {
        ConnectionSettings in = *admin;
        in.database = db().settings().database;
        const CatalogueTurn turn = serverCatalogueTurn();
        Database::open(in)->exec(QStringLiteral("REVOKE %1 FROM %2").arg(StoredQueryRole(db()), db().settings().user));
    }
    startInTurn(db());
    auto f = open<frmSaveTran>();
    const auto deposits = [](Database& db) {
        return db.scalar("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE' AND TranType <> '**'").toLongLong();
    };
    server.meetEachLostAnswer(
        [&] {
            typeEntry(*f, "D", "txtCr_Amt", "1515");
            f->findChild<QWidget*>("cmdUpdate")->setFocus();
            QApplication::processEvents();
        },
        [&] { click(*f, "cmdUpdate"); }, deposits, 1,
        [&](const QString& way, const QStringList& words) {
            const QString all = words.join(" | ");
            EXPECT_FALSE(all.contains("keeps no marks")) << all.toStdString();
            if (way.startsWith("the answer"))
                EXPECT_TRUE(words.contains(QStringLiteral("The entry was saved as No %1 before the connection was lost.")
                                               .arg(shown(*f, "txtRec_No"))))
                    << way.toStdString() << ": " << all.toStdString();
        });
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE M_Type = 'SAVE' AND Cr_Amt = 1515"),
              count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE' AND Cr_Amt = 1515"));
}

// An Add that meets a lost server leaves the screen as it was: the saved
// entry shown and locked, Add enabled, Update not. The Add after it, the
// server back, sets up the new entry whole (its receipt number and both heads
// proposed), and the entry saves once.
TEST_P(SaveTranTest, AnAddThatMeetsALostServerLeavesTheScreenAsItWas)
{
    LostServer server(*ts);
    if (!server.active())
        GTEST_SKIP() << "the embedded database has no server to lose";
    auto f = open<frmSaveTran>();
    typeEntry(*f, "D", "txtCr_Amt", "500");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    const auto screen = [&] {
        QStringList state;
        for (const auto* e : f->findChildren<QLineEdit*>())
            state << e->objectName() + "=" + e->text() + (e->isReadOnly() ? " (locked)" : "");
        for (const auto* l : f->findChildren<QLabel*>())
            state << l->objectName() + "=" + l->text();
        for (const auto* c : f->findChildren<QComboBox*>())
            state << c->objectName() + "=" + c->currentText();
        for (const auto* b : f->findChildren<QPushButton*>())
            state << b->objectName() + (b->isEnabled() ? " on" : " off");
        return state.join(QLatin1Char('\n')).toStdString();
    };
    server.meetEachWay(
        [] {},
        [&] {
            const std::string before = screen();
            click(*f, "cmdAdd");
            if (!dialogs().messages.isEmpty()) {
                EXPECT_EQ(screen(), before);
                EXPECT_EQ(f->state(), QtMasterForm::State::Browse);
                return;
            }
            EXPECT_EQ(shown(*f, "txtDr_Ac"), "CASH A/C");
            EXPECT_EQ(shown(*f, "txtCr_Ac"), "SAVING DEPOSITS");
            type(*f, "txtAcNo", "12");
            focus(*f, "txtRec_No");
            EXPECT_FALSE(shown(*f, "txtRec_No").isEmpty());
            type(*f, "dtpTranDate", "10/06/2024");
            chooseType(*f, "D");
            type(*f, "txtCr_Amt", "200");
            focus(*f, "txtNarration");
            click(*f, "cmdUpdate");
        },
        [](Database& db) {
            return db.scalar("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE' AND TranType <> '**'").toLongLong();
        },
        1);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE M_Type = 'SAVE' AND TranType <> '**'"), 4);
}

TEST_P(SaveTranTest, AWithdrawalAboveTheBalanceIsRefusedWithNothingWritten)
{
    auto f = open<frmSaveTran>();
    typeEntry(*f, "W", "txtDr_Amt", "1000.01");
    // The field keeps the focus and says why.
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages.last().text, "The withdrawal of 1000.01 is more than the balance of 1000.00.");
    EXPECT_EQ(shown(*f, "lblAfterTransaction"), "-0.01");
    // Save refuses it with a message, whatever the focus did.
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(saveRows(), 0);
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);

    // The whole balance may be taken.
    dialogs().clear();
    type(*f, "txtDr_Amt", "1000");
    f->doCommand("Update");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(saveRows(), 1);

    // An amount that is not read whole is refused, not cut.
    typeEntry(*f, "D", "txtCr_Amt", "1,500");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(saveRows(), 1);
}

// An entry begins at the receipt number, drawn above the account: its
// proposed number is selected, typed over, and Tab goes on down.
TEST_P(SaveTranTest, AnEntryBeginsAtTheReceiptNumberAboveTheAccount)
{
    auto f = open<frmSaveTran>();
    click(*f, "cmdAdd");
    auto* recNo = edit(*f, "txtRec_No");
    ASSERT_EQ(QApplication::focusWidget(), recNo);
    EXPECT_FALSE(recNo->text().isEmpty());
    EXPECT_EQ(recNo->selectedText(), recNo->text());
    QTest::keyClicks(recNo, "3");
    EXPECT_EQ(recNo->text(), "3");
    QTest::keyClick(recNo, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->objectName() == "txtMno" || next->objectName() == "txtAcNo") << next->objectName().toStdString();
}

TEST_P(SaveTranTest, APostingIntoAClosedAccountIsRefusedAtEntryAndAtSaveWhateverItsDate)
{
    db().exec("UPDATE SaveMast SET cl_Dt = ? WHERE Sno = '000012'", {QDate(2024, 5, 1)});
    auto f = open<frmSaveTran>();
    click(*f, "cmdAdd");
    focus(*f, "txtAcNo");
    type(*f, "dtpTranDate", "10/06/2024");
    // Leaving the empty account number for the date said it is needed.
    EXPECT_EQ(lastMessageText(), "Saving No is needed: type it, or press Cancel.");
    dialogs().clear();
    type(*f, "txtAcNo", "12");
    focus(*f, "txtRec_No");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("closed on 01/05/2024")) << lastMessageText().toStdString();
    chooseType(*f, "D");
    type(*f, "txtCr_Amt", "500");
    for (const char* date : {"10/06/2024", "01/05/2024"}) {
        SCOPED_TRACE(date);
        type(*f, "dtpTranDate", date);
        dialogs().clear();
        f->doCommand("Update");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains("closed on 01/05/2024")) << lastMessageText().toStdString();
        EXPECT_EQ(saveRows(), 0);
        EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    }

    // A day before the closing is refused too: the closing settled what the
    // account held, and a posting dated before it would stay on the closed
    // account. The books say so as the row is written.
    type(*f, "dtpTranDate", "30/04/2024");
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_EQ(dialogs().errors.size(), 1) << lastMessageText().toStdString();
    EXPECT_TRUE(dialogs().errors[0].description.contains("was closed on 01/05/2024: a closed account takes no entry, "
                                                         "of any date. Re-open it first"))
        << dialogs().errors[0].description.toStdString();
    EXPECT_EQ(saveRows(), 0);
}

// A stored deposit whose account was closed since, whose year the year end
// closed, or whose day a stored run was reckoned with, is neither changed
// nor removed: the books say why, and the row stays as it was.
TEST_P(SaveTranTest, ARowTheBooksHoldFastIsNeitherChangedNorRemoved)
{
    const struct {
        const char* what;
        std::function<void(Database&)> setUp;
        const char* words;
    } cases[] = {
        {"closed account",
         [](Database& db) { db.exec("UPDATE SaveMast SET cl_Dt = ? WHERE Sno = '000012'", {QDate(2024, 6, 30)}); },
         "was closed on 30/06/2024: its closing settled what its entries hold"},
        {"closed year",
         [](Database& db) {
             db.exec("INSERT INTO YearEndRun (FinYear, BalanceDate) VALUES ('2024-2025', ?)", {QDate(2024, 6, 30)});
         },
         "The year end closed the books up to 30/06/2024: an entry dated 03/06/2024 is carried in them"},
        {"stored run",
         [](Database& db) {
             db.exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Date, Int_FromDate, Int_UpToDate, Int_Amt_Cr) "
                     "VALUES ('000012', 'SAVE', ?, ?, ?, 12)",
                     {QDate(2024, 6, 30), QDate(2024, 6, 1), QDate(2024, 6, 30)});
         },
         "the entry dated 03/06/2024 falls inside them, and the run was reckoned with it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM TranMast WHERE TranType <> '**'");
        db().exec("DELETE FROM All_Inte");
        db().exec("DELETE FROM YearEndRun");
        db().exec("UPDATE SaveMast SET cl_Dt = NULL");
        db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, "
                  "Cr_Ac, RptMod) VALUES (7, 0, 'SAVE', '000012', ?, 'D', 200, 0, 'CASH A/C', 'SAVING DEPOSITS', "
                  "'SAVE')",
                  {QDate(2024, 6, 3)});
        rebuildHeadDayTotals(db());
        c.setUp(db());
        auto f = open<frmSaveTran>();
        const auto said = [&] {
            QStringList words = dialogs().said();
            for (const auto& e : dialogs().errors)
                words << e.description;
            return words.join(" | ");
        };
        dialogs().clear();
        f->unlockRecord();
        type(*f, "txtCr_Amt", "250");
        f->doCommand("Update");
        EXPECT_TRUE(said().contains(c.words)) << said().toStdString();
        EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE Rec_No = 7").toDouble(), 200);
        f.reset();

        f = open<frmSaveTran>();
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        f->unlockRecord();
        f->doCommand("Remove");
        EXPECT_TRUE(said().contains(c.words)) << said().toStdString();
        EXPECT_EQ(saveRows(), 1);
    }
}

TEST_P(SaveTranTest, ARefusedAccountNumberCarriesTheWordsTheClerkWasShown)
{
    // Every refusal says why, to the clerk and to whatever called the save.
    for (const QString& typed : {QString("\t12"), QString("12\n"), QString::fromUtf8("\xe0\xab\xa7\xe0\xab\xa8")}) {
        dialogs().clear();
        try {
            PadAccountNo(session(), typed, 6);
            ADD_FAILURE() << "accepted";
        } catch (const Refused& r) {
            ASSERT_EQ(dialogs().messages.size(), 1);
            EXPECT_FALSE(r.description().trimmed().isEmpty());
            EXPECT_EQ(r.description(), dialogs().messages[0].text);
        }
    }
    dialogs().clear();
    try {
        refuseWithMessage(session(), 29);
    } catch (const Refused& r) {
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(r.description(), "Account not found.");
        EXPECT_EQ(r.description(), dialogs().messages[0].text);
    }

    // On the screen: the account field refuses such a number in words and keeps it out.
    auto f = open<frmSaveTran>();
    click(*f, "cmdAdd");
    focus(*f, "txtAcNo");
    dialogs().clear();
    edit(*f, "txtAcNo")->setText("12\t");
    focus(*f, "txtRec_No");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("is not an account number"));
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(SaveTranTest, ARowWithAnAuditMarkOtherThanARefusesChange)
{
    const struct {
        const char* what;
        QVariant mark;
        bool changes;
    } cases[] = {{"no mark", QVariant(QMetaType(QMetaType::QString)), true}, {"A", "A", true},
                 {"X", "X", false}, {"empty", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM TranMast WHERE TranType <> '**'");
        db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, "
                  "Cr_Ac, RptMod, AuditStatus) VALUES (7, 0, 'SAVE', '000012', ?, 'D', 200, 0, 'CASH A/C', "
                  "'SAVING DEPOSITS', 'SAVE', ?)",
                  {QDate(2024, 6, 3), c.mark});
        rebuildHeadDayTotals(db());
        auto f = open<frmSaveTran>();
        dialogs().clear();
        f->unlockRecord();
        type(*f, "txtCr_Amt", "250");
        f->doCommand("Update");
        EXPECT_EQ(messagesNumbered(22), c.changes ? 0 : 1);
        EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE Rec_No = 7").toDouble(), c.changes ? 250 : 200);
    }
}

TEST_P(SaveTranTest, TheReceiptNumberIsTakenAtSaveAndATypedOneMustBeFree)
{
    auto f = open<frmSaveTran>();
    typeEntry(*f, "D", "txtCr_Amt", "100");
    EXPECT_EQ(shown(*f, "txtRec_No"), "1");
    // Another desk's receipt takes number 1 while this one is typed.
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES (1, 'LOAN', 'L00001', ?, 'D', 50, 0, 'LMUL')",
              {QDate(2024, 6, 10)});
    rebuildHeadDayTotals(db());
    click(*f, "cmdUpdate");
    // The clerk who wrote No 1 on the paper slip is told.
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(lastMessageText(), "Saved as No 2: No 1 was taken meanwhile at another desk.");
    EXPECT_EQ(value("SELECT Rec_No FROM TranMast WHERE M_Type = 'SAVE' AND TranType = 'D'").toDouble(), 2);

    // A number typed over the proposal that the series already carries.
    typeEntry(*f, "D", "txtCr_Amt", "100");
    type(*f, "txtRec_No", "1");
    focus(*f, "txtNarration");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(saveRows(), 1);
    // A free one is kept as typed.
    type(*f, "txtRec_No", "40");
    focus(*f, "txtNarration");
    f->doCommand("Update");
    EXPECT_EQ(saveRows(), 2);
    EXPECT_EQ(value("SELECT MAX(Rec_No) FROM TranMast WHERE M_Type = 'SAVE'").toDouble(), 40);
}

TEST_P(SaveTranTest, ChangingAStoredWithdrawalWeighsItAgainstTheBalanceWithoutItself)
{
    db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, Cr_Ac, "
              "RptMod) VALUES (3, 0, 'SAVE', '000012', ?, 'W', 0, 600, 'CASH A/C', 'SAVING DEPOSITS', 'SAVE')",
              {QDate(2024, 6, 3)});
    rebuildHeadDayTotals(db());
    auto f = open<frmSaveTran>();
    f->unlockRecord();
    // 1000 came in and 600 of it went out: the withdrawal may become 1000, not more.
    type(*f, "txtDr_Amt", "1000.50");
    f->doCommand("Update");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM TranMast WHERE Rec_No = 3").toDouble(), 600);
    dialogs().clear();
    f->unlockRecord();
    type(*f, "txtDr_Amt", "1000");
    f->doCommand("Update");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM TranMast WHERE Rec_No = 3").toDouble(), 1000);
}

TEST_P(SaveTranTest, TheTypeChoosesTheAmountAndTheChequeTheHead)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('STATE BANK', 'BANK')");
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, Cr_Ac, Chq_No, "
              "RptMod) VALUES (9, 'BANK', ?, 'D', 0, 10, 'STATE BANK', 'CASH A/C', '111', 'BANK')",
              {QDate(2024, 5, 2)});
    rebuildHeadDayTotals(db());
    auto f = open<frmSaveTran>();
    click(*f, "cmdAdd");
    EXPECT_TRUE(enabled(*f, "txtDr_Amt") && enabled(*f, "txtCr_Amt"));
    chooseType(*f, "D");
    EXPECT_TRUE(enabled(*f, "txtCr_Amt"));
    EXPECT_FALSE(enabled(*f, "txtDr_Amt"));
    chooseType(*f, "W");
    EXPECT_FALSE(enabled(*f, "txtCr_Amt"));
    EXPECT_TRUE(enabled(*f, "txtDr_Amt"));

    EXPECT_FALSE(f->findChild<QWidget*>("txtBankName")->isVisible());
    type(*f, "txtChq_No", "445");
    EXPECT_TRUE(f->findChild<QWidget*>("txtBankName")->isVisible());
    focus(*f, "txtNarration");
    EXPECT_EQ(shown(*f, "txtDr_Ac"), "STATE BANK");
    edit(*f, "txtChq_No")->clear();
    focus(*f, "txtChq_No");
    focus(*f, "txtNarration");
    EXPECT_FALSE(f->findChild<QWidget*>("txtBankName")->isVisible());
    EXPECT_EQ(shown(*f, "txtDr_Ac"), "CASH A/C");

    // An account that is not in the master: message 29, its balance 0.
    type(*f, "txtAcNo", "99");
    focus(*f, "txtNarration");
    EXPECT_EQ(messagesNumbered(29), 1);
    EXPECT_EQ(shown(*f, "txtBalance"), "0.00");
}

TEST_P(SaveTranTest, AnEntryWithoutATypeIsRefusedAndSaysWhereTypesAreSet)
{
    auto f = open<frmSaveTran>();
    typeEntry(*f, "", "txtCr_Amt", "500");
    click(*f, "cmdUpdate");
    EXPECT_EQ(saveRows(), 0);
    EXPECT_TRUE(lastMessageText().contains("Transaction Type Master")) << lastMessageText().toStdString();
    EXPECT_TRUE(lastMessageText().contains("SAVING")) << lastMessageText().toStdString();
    EXPECT_EQ(f->state(), QtMasterForm::State::Add) << "the entry stays to be completed";
    chooseType(*f, "D");
    dialogs().clear();
    click(*f, "cmdUpdate");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(saveRows(), 1);

    // A society that has set no saving type yet is told to set them first.
    db().exec("DELETE FROM CoTypMas");
    auto g = open<frmSaveTran>();
    typeEntry(*g, "", "txtCr_Amt", "500");
    dialogs().clear();
    click(*g, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("No type of the module SAVING is set yet")) << lastMessageText().toStdString();
    EXPECT_EQ(saveRows(), 1);
}

TEST_P(SaveTranTest, AddProposesTheWorkingDateAndCountsTheBalanceToIt)
{
    // A deposit dated after the working date (the computer's date is later
    // still): not in the balance the clerk works from.
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES (0, 'SAVE', '000012', ?, 'D', 50, 0, 'SAVE')",
              {session().WorkingDate.addDays(1)});
    rebuildHeadDayTotals(db());
    auto f = open<frmSaveTran>();
    click(*f, "cmdAdd");
    EXPECT_EQ(shown(*f, "dtpTranDate"), session().WorkingDate.toString("dd/MM/yyyy"));
    type(*f, "txtAcNo", "12");
    focus(*f, "txtRec_No");
    EXPECT_EQ(shown(*f, "txtBalance"), "1000.00");
    // The receipt number proposed on entering its field by a click is
    // selected: typing replaces it.
    auto* recNo = f->findChild<QLineEdit*>("txtRec_No");
    focus(*f, "txtNarration");
    QTest::mouseClick(recNo, Qt::LeftButton, {}, QPoint(recNo->width() - 4, recNo->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(recNo->selectedText(), "1");
    // Leaving the proposed date says nothing.
    focus(*f, "dtpTranDate");
    focus(*f, "txtNarration");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
}

TEST_P(SaveTranTest, EveryFigureAndNameFollowsTheRowOnScreen)
{
    auto f = open<frmSaveTran>();
    typeEntry(*f, "W", "txtDr_Amt", "120.50");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();

    // A withdrawal typed and given up: the row shown again carries its own
    // balance and no balance after.
    typeEntry(*f, "W", "txtDr_Amt", "500");
    EXPECT_EQ(shown(*f, "lblAfterTransaction"), "379.50");
    click(*f, "cmdCancel");
    EXPECT_EQ(shown(*f, "txtBalance"), "879.50");
    EXPECT_EQ(shown(*f, "lblAfterTransaction"), "");
    EXPECT_EQ(shown(*f, "lblMName"), " Ramesh Patel ");

    // Add clears the name and the figures of the previous row.
    click(*f, "cmdAdd");
    for (const char* name : {"lblMName", "txtBalance", "lblAfterTransaction"})
        EXPECT_EQ(shown(*f, name), "") << name;
    // An unknown account shows no name, and the message says why.
    type(*f, "txtAcNo", "99");
    focus(*f, "txtNarration");
    EXPECT_EQ(shown(*f, "lblMName"), "");
    EXPECT_EQ(lastMessageText(), "Account not found.");

    // An empty account number says what is needed.
    dialogs().clear();
    f->doCommand("Cancel");
    click(*f, "cmdAdd");
    focus(*f, "txtAcNo");
    focus(*f, "txtNarration");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(lastMessageText(), "Saving No is needed: type it, or press Cancel.");
}

TEST_P(SaveTranTest, AWithdrawalRefusedAndThenMadeGoodSavesWithOneClick)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000013', '000006', 'Sita Rao', ?)",
              {QDate(2024, 4, 1)});
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES (0, 'SAVE', '000013', ?, '**', 5000, 0, 'SAVE')",
              {QDate(2024, 4, 1)});
    rebuildHeadDayTotals(db());
    auto f = open<frmSaveTran>();
    typeEntry(*f, "W", "txtDr_Amt", "1500");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages.last().text, "The withdrawal of 1500.00 is more than the balance of 1000.00.");
    QApplication::processEvents();

    // Exit pressed and let go beside it: the screen stays. The clerk takes
    // the other account, which holds enough.
    QTest::mousePress(f->button("cmdExit"), Qt::LeftButton);
    QTest::mouseRelease(f.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    ASSERT_TRUE(f->isVisible());
    type(*f, "txtAcNo", "13");
    focus(*f, "txtNarration");
    EXPECT_EQ(shown(*f, "txtBalance"), "5000.00");
    dialogs().clear();
    click(*f, "cmdUpdate");
    QApplication::processEvents();
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(saveRows(), 1) << "one click saves";
    EXPECT_DOUBLE_EQ(accountBalance(db(), "SAVE", "000013", QDate(2024, 6, 30)), 3500);
}

TEST_P(SaveTranTest, NothingTypedIsOverwrittenAndAFieldLeftAnyWayIsChecked)
{
    auto f = open<frmSaveTran>();
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "12");
    // Exit pressed and let go beside it: the focus left the account without
    // its check; entering the next field checks it.
    QTest::mousePress(f->button("cmdExit"), Qt::LeftButton);
    QTest::mouseRelease(f.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    ASSERT_TRUE(f->isVisible());
    focus(*f, "dtpTranDate");
    EXPECT_EQ(shown(*f, "txtAcNo"), "000012");
    EXPECT_EQ(shown(*f, "lblMName"), " Ramesh Patel ");
    EXPECT_EQ(shown(*f, "txtBalance"), "1000.00");
    chooseType(*f, "W");
    type(*f, "txtDr_Amt", "500");
    focus(*f, "txtNarration");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();

    // A receipt number typed stays when its field is entered again.
    focus(*f, "txtRec_No");
    EXPECT_EQ(shown(*f, "txtRec_No"), "1");
    type(*f, "txtRec_No", "55");
    focus(*f, "txtNarration");
    focus(*f, "txtRec_No");
    EXPECT_EQ(shown(*f, "txtRec_No"), "55");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(value("SELECT Rec_No FROM TranMast WHERE TranType = 'W'").toDouble(), 55);
}

KOVIRA_INSTANTIATE_ENGINES(SaveTranTest);

} // namespace

