// The compulsory saving transaction screen: deposits and withdrawals, the
// clearing of an account with its interest row, the checks repeated at save
// and the withdrawal voucher.

#include "SavingsFixture.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRuns.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadDayTotals.h"
#include "platform/Errors.h"
#include "support/SocietyRows.h"
#include "savings/CsavClearing.h"
#include "savings/frmCsavTran.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSqlField>

using namespace kovira;
using namespace kovira::test;

namespace {

class CsavTranTest : public SavingsTest {
protected:
    void SetUp() override
    {
        SavingsTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"19", "Account head not found."},
                 {"25", "There are no compulsory saving accounts."},
                 {"26", "Compulsory saving account not found."}})
            session().LenguageIni.WriteValue("ERRENG", no, message);
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CASH A/C", "CASH"}, {"COMPULSORY SAVING", "LIABILITY"}, {"CS INTEREST", "EXPENSE"}})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {name, type});
        session().PolicyIni.WriteValue("GENERAL", "CASH", "CASH A/C");
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
        session().PolicyIni.WriteValue("CSAV", "SavePosting", "COMPULSORY SAVING");
        session().PolicyIni.WriteValue("CSAV", "Inte_Posting", "CS INTEREST");
        session().PolicyIni.WriteValue("CSAV", "Int_Type", "D");
        session().PolicyIni.WriteValue("CSAV", "ROI", "10");
        db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual, BHead, BNarr) VALUES "
                  "('D', 'CR', 'COMPULSORY SAVING', 'CASH A/C', 'Monthly deposit'), "
                  "('W', 'DB', 'COMPULSORY SAVING', 'CASH A/C', 'Withdrawn at the counter')");
        addMember("000005", "Ramesh Patel");
        addMember("000006", "Sita Shah");
        // Interest was last given up to 31/03/2024; 36500 stands from 01/04/2024.
        for (const auto& [csNo, mno, opening] : std::initializer_list<std::tuple<const char*, const char*, double>>{
                 {"000012", "000005", 36500}, {"000013", "000006", 73000}}) {
            db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt, LastIntDate) VALUES (?, ?, ?, ?)",
                      {csNo, mno, QDate(2024, 4, 1), QDate(2024, 3, 31)});
            db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                      "VALUES (0, 'CSAV', ?, ?, '**', ?, 0, 'CSAV')",
                      {csNo, QDate(2024, 4, 1), opening});
            rebuildHeadDayTotals(db());
        }
    }

    static QString shown(QWidget& w, const char* name)
    {
        if (auto* e = w.findChild<QLineEdit*>(name))
            return e->text();
        if (auto* l = w.findChild<QLabel*>(name))
            return l->text();
        if (auto* c = w.findChild<QComboBox*>(name))
            return c->currentText();
        ADD_FAILURE() << "no control " << name;
        return {};
    }
    // An entry typed in the screen's tab order up to the type; the type box
    // is left for the narration.
    void typeEntry(QWidget& f, const QString& acNo, const QString& recNo, const QString& date, const QString& type)
    {
        this->type(f, "txtAcNo", acNo);
        this->type(f, "txtRec_No", recNo);
        this->type(f, "dtpTranDate", date);
        typeCombo(f, "cboTranType", type);
        focus(f, "txtNarration");
    }
    int csavRows()
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE M_Type IN ('CSAV', 'CSVI') AND TranType <> '**'");
    }
};

TEST_P(CsavTranTest, AClosedAccountTakesNoPostingOnOrAfterItsClosingDay)
{
    db().exec("UPDATE CsavMast SET Cl_Dt = ? WHERE CsNo = '000013'", {QDate(2024, 5, 1)});
    auto f = open<frmCsavTran>();
    click(*f, "cmdAdd");
    type(*f, "dtpTranDate", "10/06/2024");
    dialogs().clear();
    type(*f, "txtAcNo", "13");
    focus(*f, "txtRec_No");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("closed on 01/05/2024"));
    typeEntry(*f, "000013", "", "10/06/2024", "D");
    type(*f, "txtCr_Amt", "100");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_FALSE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().messages.last().text.contains("closed on 01/05/2024"));
    EXPECT_EQ(csavRows(), 0);
}

TEST_P(CsavTranTest, AClearingPaysItsInterestAsARowOutOfTheBalanceAndMovesTheInterestDate)
{
    auto f = open<frmCsavTran>();
    EXPECT_FALSE(f->findChild<QWidget*>("lblInterest")->isVisible());
    click(*f, "cmdCSClose");
    ASSERT_TRUE(f->closingMode());
    EXPECT_TRUE(f->findChild<QWidget*>("lblInterest")->isVisible());

    type(*f, "txtAcNo", "12");
    focus(*f, "txtRec_No");
    EXPECT_EQ(shown(*f, "txtAcNo"), "000012");
    EXPECT_EQ(shown(*f, "lblMName"), "Ramesh Patel");
    EXPECT_EQ(shown(*f, "txtBalance"), "36500");
    // The clerk types the receipt number: none is proposed.
    EXPECT_EQ(shown(*f, "txtRec_No"), "");
    typeEntry(*f, "000012", "77", "10/06/2024", "w");
    // 36500 for 71 days at 10%.
    EXPECT_EQ(shown(*f, "lblInterest"), "710");
    EXPECT_EQ(shown(*f, "txtDr_Amt"), "37210");
    // The type, typed in small letters, proposes its head and narration and
    // takes the debit side.
    EXPECT_EQ(shown(*f, "cboTranType"), "W");
    EXPECT_EQ(shown(*f, "txtNarration"), "Withdrawn at the counter");
    EXPECT_FALSE(enabled(*f, "txtCr_Amt"));

    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_FALSE(f->closingMode());

    QSqlQuery q = db().query("SELECT Rec_No, Sid, M_Type, RptMod, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, "
                             "Cr_Ac, Narration, Payment FROM TranMast WHERE TranType <> '**' ORDER BY Rno");
    const struct {
        const char* kind;
        const char* type;
        double dr;
        const char* crAc;
    } expected[] = {{"CSVI", "I", 710, "CS INTEREST"}, {"CSAV", "W", 36500, "COMPULSORY SAVING"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.kind);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDouble(), 77);
        EXPECT_EQ(q.value(1).toDouble(), 0);
        EXPECT_EQ(q.value(2).toString(), e.kind);
        EXPECT_EQ(q.value(3).toString(), "CSAV");
        EXPECT_EQ(q.value(4).toString(), "000012");
        EXPECT_EQ(storedDate(q.value(5)), QDate(2024, 6, 10));
        EXPECT_EQ(q.value(6).toString(), e.type);
        EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 0);
        EXPECT_DOUBLE_EQ(q.value(8).toDouble(), e.dr);
        EXPECT_EQ(q.value(9).toString(), "CASH A/C");
        EXPECT_EQ(q.value(10).toString(), e.crAc);
        EXPECT_EQ(q.value(11).toString(), "Withdrawn at the counter");
        EXPECT_EQ(q.value(12).toString(), "");
    }
    EXPECT_FALSE(q.next());
    // The interest row stays out of the balance: the account is empty.
    EXPECT_DOUBLE_EQ(accountBalance(db(), "CSAV", "000012", QDate(2024, 6, 30)), 0);
    EXPECT_EQ(shown(*f, "txtBalance"), "0.00");
    EXPECT_EQ(storedDate(value("SELECT LastIntDate FROM CsavMast WHERE CsNo = '000012'")), QDate(2024, 6, 10));

    // The voucher of the saved clearing pays the whole amount.
    click(*f, "cmdVPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews.last().texts("Text8"), QStringList{"37210.00"});

    // The screen lists its own kind only; the drill-down opens the interest
    // row by its Rno.
    frmCsavTran listed(session());
    EXPECT_EQ(listed.rows().count(), 1);
    const qint64 rno = value("SELECT Rno FROM TranMast WHERE M_Type = 'CSVI'").toLongLong();
    frmCsavTran one(session(), nullptr, double(rno));
    ASSERT_EQ(one.rows().count(), 1);
    EXPECT_EQ(shown(one, "txtDr_Amt"), "710.00");
}

// A clearing's rows stay on their account: a number typed with a KELVIN
// SIGN for its K is another account to the books, and the clearing does not
// move to it.
TEST_P(CsavTranTest, AClearingStaysOnItsAccountAndMovesToNoLookAlikeNumber)
{
    const QString kelvin = QString::fromUtf8("\xe2\x84\xaa" "00014");
    for (const auto& [csNo, mno] : {std::pair{QStringLiteral("K00014"), "000005"}, {kelvin, "000006"}}) {
        db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt, LastIntDate) VALUES (?, ?, ?, ?)",
                  {csNo, mno, QDate(2024, 4, 1), QDate(2024, 3, 31)});
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, 'CSAV', ?, ?, '**', 36500, 0, 'CSAV')",
                  {csNo, QDate(2024, 4, 1)});
    }
    rebuildHeadDayTotals(db());
    auto f = open<frmCsavTran>();
    click(*f, "cmdCSClose");
    typeEntry(*f, "k14", "77", "10/06/2024", "W");
    EXPECT_EQ(shown(*f, "txtAcNo"), "K00014");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();

    f->unlockRecord();
    // The sign typed as a keyboard of its script gives it, then the digits.
    auto* acNo = f->findChild<QLineEdit*>("txtAcNo");
    acNo->setFocus();
    acNo->selectAll();
    QKeyEvent sign(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, kelvin.left(1));
    QApplication::sendEvent(acNo, &sign);
    QTest::keyClicks(acNo, "14");
    focus(*f, "txtRec_No");
    EXPECT_EQ(acNo->text(), kelvin);
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().messages.last().text.contains("part of the clearing of account K00014"))
        << dialogs().messages.last().text.toStdString();
    f->doCommand("Cancel");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND TranType <> '**'", {kelvin}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'K00014' AND TranType <> '**'"), 2);
}

TEST_P(CsavTranTest, AClearingComputesItsInterestAgainAtSaveAndWritesWholeOrNothing)
{
    auto f = open<frmCsavTran>();
    click(*f, "cmdCSClose");
    typeEntry(*f, "12", "78", "10/06/2024", "W");
    EXPECT_EQ(shown(*f, "lblInterest"), "710");
    // Another account typed after the date was left: the interest shown is
    // the first account's. The save computes it again and stops.
    type(*f, "txtAcNo", "13");
    focus(*f, "txtNarration");
    EXPECT_EQ(shown(*f, "txtBalance"), "73000");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(csavRows(), 0);
    EXPECT_EQ(shown(*f, "lblInterest"), "1420");
    EXPECT_EQ(shown(*f, "txtDr_Amt"), "74420");

    // A failure of the last write undoes the interest row as well.
    refuseUpdatesOf("CsavMast");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_EQ(dialogs().errors.size(), 1);
    EXPECT_EQ(csavRows(), 0);
    EXPECT_EQ(storedDate(value("SELECT LastIntDate FROM CsavMast WHERE CsNo = '000013'")), QDate(2024, 3, 31));
    allowUpdatesOf("CsavMast");

    // Interest with no head to post it from.
    session().PolicyIni.WriteValue("CSAV", "Inte_Posting", "");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(csavRows(), 0);
    session().PolicyIni.WriteValue("CSAV", "Inte_Posting", "CS INTEREST");

    // More than the balance with the interest: refused before anything is written.
    type(*f, "txtDr_Amt", "74420.50");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(csavRows(), 0);

    type(*f, "txtDr_Amt", "74420");
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(csavRows(), 2);
    EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM TranMast WHERE M_Type = 'CSVI' AND AcNo = '000013'").toDouble(), 1420);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "CSAV", "000013", QDate(2024, 6, 30)), 0);

    // The row just saved can be changed at once; a change never writes an
    // interest row.
    dialogs().clear();
    f->unlockRecord();
    type(*f, "txtNarration", "Corrected");
    f->doCommand("Update");
    EXPECT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_EQ(csavRows(), 2);
    EXPECT_EQ(value("SELECT Narration FROM TranMast WHERE M_Type = 'CSAV' AND AcNo = '000013' AND TranType = 'W'")
                  .toString(),
              "Corrected");
}

// A clearing dated before the day the account's interest was given to
// takes no interest and leaves that day: it never moves the date back.
TEST_P(CsavTranTest, ABackDatedClearingKeepsTheLastInterestDate)
{
    db().exec("UPDATE CsavMast SET LastIntDate = ? WHERE CsNo = '000013'", {QDate(2024, 6, 30)});
    EXPECT_EQ(CsavInterestToDate(session(), "000013", QDate(2024, 6, 10)).interest, 0);
    QSqlRecord entry = db().records("SELECT * FROM TranMast WHERE AcNo = '000013'").first();
    entry.setValue("TranDate", QDate(2024, 6, 10));
    PostCsavClearingInterest(session(), entry, 0);
    EXPECT_EQ(storedDate(value("SELECT LastIntDate FROM CsavMast WHERE CsNo = '000013'")), QDate(2024, 6, 30));
}

TEST_P(CsavTranTest, ADateAfterTheWorkingDateIsRefusedButItsInterestShown)
{
    auto f = open<frmCsavTran>();
    click(*f, "cmdCSClose");
    type(*f, "txtAcNo", "12");
    type(*f, "txtRec_No", "5");
    type(*f, "dtpTranDate", "20/06/2024");
    focus(*f, "cboTranType");
    EXPECT_EQ(messagesNumbered(43), 1);
    // 36500 for 81 days at 10%.
    EXPECT_EQ(shown(*f, "lblInterest"), "810");
    f->doCommand("Update");
    EXPECT_EQ(messagesNumbered(43), 2);
    // Cancel leaves the clearing with nothing written.
    f->doCommand("Cancel");
    EXPECT_FALSE(f->closingMode());
    EXPECT_EQ(csavRows(), 0);
    EXPECT_EQ(storedDate(value("SELECT LastIntDate FROM CsavMast WHERE CsNo = '000012'")), QDate(2024, 3, 31));
}

TEST_P(CsavTranTest, TheAccountIsSoughtInTheCompulsorySavingMasterOnly)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name) VALUES ('000099', '000005', 'Ramesh Patel')");
    auto f = open<frmCsavTran>();
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "13");
    focus(*f, "txtRec_No");
    EXPECT_EQ(shown(*f, "lblMName"), "Sita Shah");
    // An ordinary saving number is no compulsory saving account: message 26,
    // and the account shown before stays on the screen.
    type(*f, "txtAcNo", "99");
    focus(*f, "txtRec_No");
    EXPECT_EQ(messagesNumbered(26), 1);
    EXPECT_EQ(shown(*f, "txtAcNo"), "000099");
    EXPECT_EQ(shown(*f, "lblMName"), "Sita Shah");
    EXPECT_EQ(shown(*f, "txtBalance"), "73000");
    // The save refuses it as well.
    f->doCommand("Update");
    EXPECT_EQ(messagesNumbered(26), 2);

    db().exec("DELETE FROM CsavMast");
    type(*f, "txtAcNo", "12");
    focus(*f, "txtRec_No");
    EXPECT_EQ(messagesNumbered(25), 1);
    EXPECT_EQ(csavRows(), 0);
}

TEST_P(CsavTranTest, AWithdrawalAboveTheBalanceIsAcceptedInItsFieldAndRefusedAtSave)
{
    auto f = open<frmCsavTran>();
    click(*f, "cmdAdd");
    typeEntry(*f, "12", "", "10/06/2024", "W");
    type(*f, "txtDr_Amt", "36500.01");
    focus(*f, "txtNarration");
    EXPECT_TRUE(dialogs().messages.isEmpty());
    f->doCommand("Update");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(csavRows(), 0);
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);

    // A receipt number another receipt of the year carries is refused.
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES (40, 'SAVE', '000001', ?, 'D', 10, 0, 'SAVE')",
              {QDate(2024, 5, 2)});
    rebuildHeadDayTotals(db());
    type(*f, "txtDr_Amt", "36500");
    type(*f, "txtRec_No", "40");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(csavRows(), 0);

    // The whole balance may be taken; a receipt number left empty stays 0.
    edit(*f, "txtRec_No")->clear();
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(value("SELECT Rec_No FROM TranMast WHERE M_Type = 'CSAV' AND TranType = 'W'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "CSAV", "000012", QDate(2024, 6, 30)), 0);
}

TEST_P(CsavTranTest, ARowWithAnAuditMarkOtherThanARefusesChange)
{
    const struct {
        const char* what;
        QVariant mark;
        bool changes;
    } cases[] = {{"no mark", QVariant(QMetaType(QMetaType::QString)), true}, {"A", "A", true},
                 {"empty", "", false}, {"X", "X", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM TranMast WHERE TranType <> '**'");
        db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, "
                  "Cr_Ac, RptMod, AuditStatus) VALUES (7, 0, 'CSAV', '000012', ?, 'D', 200, 0, 'CASH A/C', "
                  "'COMPULSORY SAVING', 'CSAV', ?)",
                  {QDate(2024, 6, 3), c.mark});
        rebuildHeadDayTotals(db());
        auto f = open<frmCsavTran>();
        dialogs().clear();
        f->unlockRecord();
        type(*f, "txtCr_Amt", "250");
        f->doCommand("Update");
        EXPECT_EQ(messagesNumbered(22), c.changes ? 0 : 1);
        EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE Rec_No = 7").toDouble(), c.changes ? 250 : 200);
    }
}

TEST_P(CsavTranTest, TheWithdrawalVoucherPrintsTheEntryAsTheScreenShowsIt)
{
    auto f = open<frmCsavTran>();
    click(*f, "cmdAdd");
    typeEntry(*f, "12", "9", "10/06/2024", "W");
    type(*f, "txtDr_Amt", "1234.5");
    type(*f, "txtNarration", "Partial withdrawal");
    click(*f, "cmdVPrint");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_EQ(dialogs().previews.size(), 1);
    {
        const ReportDocument& page = dialogs().previews.last();
        EXPECT_EQ(page.texts("Label1"), QStringList{session().CompName});
        EXPECT_EQ(page.texts("Label2"), QStringList{"Compulsory Saving Withdrawal  Voucher"});
        EXPECT_EQ(page.texts("Text1"), QStringList{"10/06/2024"});
        EXPECT_EQ(page.texts("Text18"), QStringList{"000012"});
        EXPECT_EQ(page.texts("Text3"), QStringList{"Ramesh Patel"});
        EXPECT_EQ(page.texts("Text5"), QStringList{"1234.50"});
        EXPECT_EQ(page.texts("Text8"), QStringList{"1234.50"});
        EXPECT_EQ(page.texts("Text9"), QStringList{AmountInWords(1234.5, QString(), "English")});
        EXPECT_EQ(page.texts("Label12"), QStringList{"Compulsory Saving Partial Withdrawal  Voucher"});
        EXPECT_EQ(page.texts("lblCashBk"), QStringList{"Partial withdrawal"});
    }
    EXPECT_EQ(csavRows(), 0);  // printed before Update: nothing written

    // A deposit type empties the debit amount: a voucher for zero.
    typeCombo(*f, "cboTranType", "D");
    focus(*f, "txtNarration");
    EXPECT_FALSE(enabled(*f, "txtDr_Amt"));
    EXPECT_EQ(shown(*f, "txtNarration"), "Monthly deposit");
    click(*f, "cmdVPrint");
    ASSERT_EQ(dialogs().previews.size(), 2);
    EXPECT_EQ(dialogs().previews.last().texts("Text8"), QStringList{"0.00"});
    EXPECT_EQ(dialogs().previews.last().texts("Text9"), QStringList{AmountInWords(0, QString(), "English")});

    // An amount that is not read whole prints no voucher.
    typeCombo(*f, "cboTranType", "W");
    focus(*f, "txtNarration");
    edit(*f, "txtDr_Amt")->setText("1,500");
    dialogs().clear();
    click(*f, "cmdVPrint");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().previews.isEmpty());
}

// An account with a rate of its own: its runs pay at that rate, and so does
// its clearing (and every enquiry of its interest), not at the kind's. At
// 4 % against the kind's 10 %: 61 days of 36,500 to 31/05 are 244, and
// the clearing on 20/06 pays that run, not posted, and 20 days, 80.
TEST_P(CsavTranTest, AClearingPaysAtTheAccountsOwnRateAsItsRunsDo)
{
    session().WorkingDate = QDate(2024, 6, 30);
    db().exec("UPDATE CsavMast SET Roi = 4, LastIntDate = NULL WHERE CsNo = '000012'");
    CalcInterestRun(session(), {"CSAV", "", QDate(2024, 5, 1), QDate(2024, 5, 31), QDate(2024, 5, 31), "Interest"});
    EXPECT_EQ(interestPeriods(db(), "CSAV", "000012"), "01/04/24-31/05/24 244 RUN");
    EXPECT_EQ(CsavInterestToDate(session(), "000012", QDate(2024, 6, 20)).interest, 324);
}

// A compulsory saving of 36500 at 6 % by the day, opened on 1 April and
// never given interest: the run over May stores every day since its opening
// (61) and the date becomes 31/05; a run over April after it stores nothing
// and leaves the date. The clearing on 20/06 pays the May run, not posted,
// and 1-20 June, and keeps June as its period: the May run's row is settled
// with it (nothing is left to remove), the clearing cannot go while a later
// run covers the days after it, nor are its account, date or interest
// changed. Removed, the clearing goes whole and the May row and its days are
// owed again.
TEST_P(CsavTranTest, AClearingPaysTheDaysNoRunCoveredAndItsRemovalGivesThemBack)
{
    session().WorkingDate = QDate(2024, 6, 30);
    session().PolicyIni.WriteValue("CSAV", "ROI", "6");
    const double balance = 36500, rate = 6;
    // Never given interest: its first run counts from its opening.
    db().exec("UPDATE CsavMast SET LastIntDate = NULL WHERE CsNo = '000012'");
    const auto run = [&](const QDate& from, const QDate& upTo) {
        CalcInterestRun(session(), {"CSAV", "", from, upTo, upTo, "Interest"});
    };
    const auto lastInt = [&] { return storedDate(value("SELECT LastIntDate FROM CsavMast WHERE CsNo = '000012'")); };
    const std::string may =
        QStringLiteral("01/04/24-31/05/24 %1 RUN").arg(dayInterest(balance, rate, 61)).toStdString();
    run(QDate(2024, 5, 1), QDate(2024, 5, 31));
    run(QDate(2024, 4, 1), QDate(2024, 4, 30));
    EXPECT_EQ(interestPeriods(db(), "CSAV", "000012"), may);
    EXPECT_EQ(lastInt(), QDate(2024, 5, 31));
    const double june = dayInterest(balance, rate, 20);
    const double owed = roundPaise(dayInterest(balance, rate, 61) + june);
    EXPECT_EQ(CsavInterestToDate(session(), "000012", QDate(2024, 6, 20)).interest, owed);

    auto f = open<frmCsavTran>();
    click(*f, "cmdCSClose");
    typeEntry(*f, "000012", "90", "20/06/2024", "W");
    EXPECT_EQ(shown(*f, "lblInterest"), numberText(owed));
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    const std::string cleared = may + QStringLiteral("; 01/06/24-20/06/24 %1 CLR").arg(june).toStdString();
    EXPECT_EQ(interestPeriods(db(), "CSAV", "000012"), cleared);
    EXPECT_EQ(lastInt(), QDate(2024, 6, 20));

    RemoveUnpostedInterest(session(), "CSAV", QDate(2024, 5, 31));
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = '000012'"), 1);
    EXPECT_EQ(interestPeriods(db(), "CSAV", "000012"), cleared);

    // The stored clearing keeps its date.
    f->unlockRecord();
    type(*f, "dtpTranDate", "19/06/2024");
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("part of the clearing of account 000012"))
        << dialogs().messages[0].text.toStdString();
    f->doCommand("Cancel");
    EXPECT_EQ(storedDate(value("SELECT TranDate FROM TranMast WHERE M_Type = 'CSAV' AND TranType = 'W'")),
              QDate(2024, 6, 20));

    // A run over June charges the days after it (nothing: the account is
    // empty); the clearing then stands before that run's days.
    run(QDate(2024, 6, 1), QDate(2024, 6, 30));
    EXPECT_EQ(interestPeriods(db(), "CSAV", "000012"), cleared + "; 21/06/24-30/06/24 0 RUN");
    dialogs().clear();
    dialogs().answers << Answer::Yes;
    f->doCommand("Remove");
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().messages.last().text.contains("the interest run stored on 30/06/2024"))
        << dialogs().messages.last().text.toStdString();
    EXPECT_EQ(csavRows(), 2);

    RemoveUnpostedInterest(session(), "CSAV", QDate(2024, 6, 30));
    dialogs().clear();
    dialogs().answers << Answer::Yes;
    f->doCommand("Remove");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_EQ(csavRows(), 0);
    EXPECT_EQ(interestPeriods(db(), "CSAV", "000012"), may);
    EXPECT_EQ(lastInt(), QDate(2024, 5, 31));
    EXPECT_EQ(CsavInterestToDate(session(), "000012", QDate(2024, 6, 20)).interest, owed);
}

// The clearing pays the runs stored and not posted that its figures
// counted: a run posted at another desk between the figures and the save
// refuses it in words, nothing written; counted again, it saves.
TEST_P(CsavTranTest, AClearingRefusesTheFiguresCountedWhenARunWasPostedMeanwhile)
{
    session().WorkingDate = QDate(2024, 6, 30);
    session().PolicyIni.WriteValue("CSAV", "ROI", "6");
    db().exec("UPDATE CsavMast SET LastIntDate = NULL WHERE CsNo = '000012'");
    CalcInterestRun(session(), {"CSAV", "", QDate(2024, 4, 1), QDate(2024, 5, 31), QDate(2024, 5, 31), "Interest"});
    const std::string periods = interestPeriods(db(), "CSAV", "000012");
    const QDate on(2024, 6, 20);
    const CsavClearingInterest counted = CsavInterestToDate(session(), "000012", on);
    EXPECT_EQ(counted.stored, dayInterest(36500, 6, 61));

    QSqlRecord entry;
    for (const auto& [name, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"Rec_No", 90}, {"AcNo", "000012"}, {"TranDate", on}, {"Dr_Ac", "CASH A/C"}}) {
        entry.append(QSqlField(QString::fromLatin1(name), v.metaType()));
        entry.setValue(QString::fromLatin1(name), v);
    }
    db().exec("UPDATE All_Inte SET Int_PDate = ? WHERE Int_Type = 'CSAV' AND AcNo = '000012'", {on});
    try {
        PostCsavClearingInterest(session(), entry, counted.interest, counted.stored);
        ADD_FAILURE() << "posted onto figures the books no longer bear";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("come to 0 now, not %1").arg(counted.stored)))
            << e.description().toStdString();
    }
    EXPECT_EQ(csavRows(), 0);
    EXPECT_EQ(interestPeriods(db(), "CSAV", "000012"), periods);

    const CsavClearingInterest again = CsavInterestToDate(session(), "000012", on);
    EXPECT_EQ(again.stored, 0);
    PostCsavClearingInterest(session(), entry, again.interest, again.stored);
    EXPECT_EQ(csavRows(), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM TranMast WHERE M_Type = 'CSVI' AND AcNo = '000012'").toDouble(),
                     again.interest);
}

KOVIRA_INSTANTIATE_ENGINES(CsavTranTest);

} // namespace
