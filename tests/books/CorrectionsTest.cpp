// The corrections of the day control: receipt numbers, account numbers and
// last interest dates.

#include "BooksFixture.h"

#include "books/AccountNoChange.h"
#include "books/DayControl.h"
#include "books/InterestDateLock.h"
#include "books/ReceiptNoChange.h"
#include "books/frmChangeAcNo.h"
#include "books/frmInterestCalculationLoack.h"
#include "books/frmLockUnlockInterestDate.h"
#include "books/frmRcptNoChange.h"
#include "forms/QtFormBuilder.h"
#include "support/SocietyRows.h"

#include <QComboBox>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class CorrectionsReceiptNo : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        logInAdministrator();
        // A receipt of two legs and a payout in the year; the same number in
        // another series and in the year before.
        postRow(db(), "SAVE", "000012", QDate(2024, 6, 1), 100, 0, "D", "RCPT", 15);
        postRow(db(), "LOAN", "000007", QDate(2024, 6, 1), 200, 0, "B", "RCPT", 15);
        postRow(db(), "LOAN", "000008", QDate(2024, 7, 1), 0, 500, "", "NEWL", 16);
        postRow(db(), "CASH", "", QDate(2024, 6, 1), 10, 0, "", "CASH", 15);
        postRow(db(), "SAVE", "000012", QDate(2023, 6, 1), 100, 0, "D", "RCPT", 15);
    }
    int legsOf(double no, const QString& rptMod)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = ? AND RptMod = ?", {no, rptMod});
    }
};

TEST_P(CorrectionsReceiptNo, EveryLegOfTheVoucherInTheYearMovesTogether)
{
    EXPECT_EQ(ChangeReceiptNo(session(), 15, 40), 2);
    EXPECT_EQ(legsOf(40, "RCPT"), 2);
    EXPECT_EQ(legsOf(15, "RCPT"), 1);  // the year before
    EXPECT_EQ(legsOf(15, "CASH"), 1);  // another series
}

TEST_P(CorrectionsReceiptNo, ANumberUsedByAnyWriterOfTheCommonSeriesIsRefused)
{
    double no = 100;
    for (const QString& code : commonReceiptWriters()) {
        SCOPED_TRACE(code.toStdString());
        postRow(db(), "SAVE", "000099", QDate(2024, 8, 1), 1, 0, "", code, ++no);
        dialogs().clear();
        EXPECT_THROW(ChangeReceiptNo(session(), 16, no), Refused);
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(dialogs().messages[0].text, "Receipt with this no already exist, please give some another");
    }
    EXPECT_EQ(legsOf(16, "NEWL"), 1);

    // 0, the same number, an old number of another year or series: refused.
    for (const auto& [from, to] : {std::pair{16.0, 0.0}, std::pair{16.0, 16.0}, std::pair{99.0, 50.0}}) {
        dialogs().clear();
        EXPECT_THROW(ChangeReceiptNo(session(), from, to), Refused);
        EXPECT_FALSE(dialogs().messages.isEmpty());
    }
    // Both bad: both said.
    dialogs().clear();
    EXPECT_THROW(ChangeReceiptNo(session(), 99, 15), Refused);
    ASSERT_EQ(dialogs().messages.size(), 2);
    EXPECT_EQ(dialogs().messages[0].text, "Invalid Receipt No");
    // A number used only in the year before is free in this year.
    postRow(db(), "SAVE", "000012", QDate(2023, 6, 1), 100, 0, "D", "RCPT", 30);
    EXPECT_EQ(ChangeReceiptNo(session(), 16, 30), 1);
    EXPECT_EQ(legsOf(30, "NEWL"), 1);
}

TEST_P(CorrectionsReceiptNo, TheScreenReadsNumbersWholeAndSaysTheChange)
{
    auto s = open<frmRcptNoChange>();
    type(*s, "txtORno", "15");
    type(*s, "txtNRno", "4O");  // a letter O
    click(*s, "cmdOK");
    EXPECT_EQ(legsOf(15, "RCPT"), 3);
    EXPECT_TRUE(dialogs().messages.last().text.contains("figures"));

    s->form().setText("txtNRno", "41");
    click(*s, "cmdOK");
    EXPECT_EQ(legsOf(41, "RCPT"), 2);
    EXPECT_EQ(dialogs().messages.last().text, "Receipt no has been Changed");
}

KOVIRA_INSTANTIATE_ENGINES(CorrectionsReceiptNo);

class CorrectionsAccountNo : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        logInAdministrator();
        addMember(db(), "000040", "Ravi Mehta");
        db().exec("INSERT INTO CsavMast (CsNo, MemNo) VALUES ('000003', '000040')");
        db().exec("INSERT INTO CsavMast (CsNo, MemNo) VALUES ('000009', '000040')");
        db().exec("INSERT INTO SaveMast (Sno, MemNo) VALUES ('000003', '000040')");
        postRow(db(), "CSAV", "000003", QDate(2023, 5, 1), 100, 0);
        postRow(db(), "CSAV", "000003", QDate(2024, 5, 1), 100, 0);
        postRow(db(), "CSVI", "000003", QDate(2024, 3, 31), 8, 0);
        postRow(db(), "SAVE", "000003", QDate(2024, 5, 1), 50, 0);
    }
    int rows(const QString& kind, const QString& acNo)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = ? AND AcNo = ?", {kind, acNo});
    }
};

TEST_P(CorrectionsAccountNo, ACompulsorySavingMovesWithItsLedgerAndInterestRows)
{
    // The days its interest covers, and the saving account's of the same
    // number, which stays.
    for (const char* kind : {"CSAV", "SAVE"})
        db().exec("INSERT INTO InterestPeriod (M_Type, AcNo, FromDate, UpToDate, Interest, WrittenBy) "
                  "VALUES (?, '000003', ?, ?, 8, 'RUN')",
                  {QString(kind), QDate(2023, 5, 1), QDate(2024, 3, 31)});
    ChangeAccountNo(session(), "CSAV", "000003", "000021");
    EXPECT_EQ(count("SELECT COUNT(*) FROM InterestPeriod WHERE M_Type = 'CSAV' AND AcNo = '000021'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM InterestPeriod WHERE M_Type = 'SAVE' AND AcNo = '000003'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast WHERE CsNo = '000021'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast WHERE CsNo = '000003'"), 0);
    EXPECT_EQ(rows("CSAV", "000021"), 2);
    EXPECT_EQ(rows("CSVI", "000021"), 1);
    EXPECT_EQ(rows("CSAV", "000003"), 0);
    EXPECT_EQ(rows("SAVE", "000003"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast WHERE Sno = '000003'"), 1);
}

TEST_P(CorrectionsAccountNo, ABusyNewNumberOrAMissingOldOneChangesNothing)
{
    const struct {
        const char* kind;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"CSAV", "000003", "000009", "Duplicate Compulsory Saving Acc no not Allowed, Please be careful"},
        {"CSAV", "000003", "", "Give the new account number."},
        {"CSAV", "3", "000030", "Account No 3 of type CSAV is not found; nothing was changed."},
        {"CSAV", "000003", "1234567", "An account number has at most 6 characters."},
        {"XXXX", "000003", "000030", "Choose the kind of account from the list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs().clear();
        EXPECT_THROW(ChangeAccountNo(session(), c.kind, c.from, c.to), Refused);
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(dialogs().messages[0].text, c.message);
    }
    // A ledger row that already names the new number, without its account.
    postRow(db(), "CSVI", "000030", QDate(2024, 3, 31), 1, 0);
    EXPECT_THROW(ChangeAccountNo(session(), "CSAV", "000003", "000030"), Refused);
    EXPECT_EQ(rows("CSAV", "000003"), 2);

    // A failure half-way leaves everything as it was.
    refuseUpdatesOf("TranMast");
    EXPECT_THROW(ChangeAccountNo(session(), "CSAV", "000003", "000031"), DbError);
    allowUpdatesOf("TranMast");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast WHERE CsNo = '000003'"), 1);
}

TEST_P(CorrectionsAccountNo, AMemberTakesItsAccountsLoansAndGuaranteesAlong)
{
    addMember(db(), "000041", "Mina Shah");
    addLoan(db(), {.lno = "000007", .mno = "000040", .loanAmt = 1000, .jamin1 = "000041"});
    addLoan(db(), {.lno = "000008", .mno = "000041", .loanAmt = 1000, .jamin2 = "000040"});
    postRow(db(), "MEMB", "000040", QDate(2024, 5, 1), 500, 0);
    ChangeAccountNo(session(), "MEMB", "000040", "000050");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE Mno = '000050'"), 1);
    EXPECT_EQ(rows("MEMB", "000050"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast WHERE MemNo = '000050'"), 2);
    EXPECT_EQ(value("SELECT Mno FROM LoanMast WHERE Lno = '000007'").toString(), "000050");
    EXPECT_EQ(value("SELECT Jamin2 FROM LoanMast WHERE Lno = '000008'").toString(), "000050");
    EXPECT_EQ(value("SELECT Jamin1 FROM LoanMast WHERE Lno = '000007'").toString(), "000041");

    ChangeAccountNo(session(), "LOAN", "000007", "000017");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = '000017'"), 1);
}

TEST_P(CorrectionsAccountNo, TheScreenAsksAndRefusesADuplicateWhenTheFieldIsLeft)
{
    auto s = open<frmChangeAcNo>();
    EXPECT_EQ(s->form().text("Combo1"), "CSAV");
    type(*s, "txtOldAcNo", "000003");
    type(*s, "txtNewAcNo", "000009");
    focus(*s, "txtOldAcNo");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "Duplicate Compulsory Saving Acc no not Allowed, Please be careful");

    s->form().setText("txtNewAcNo", "000021");
    dialogs().answers.enqueue(Answer::No);
    click(*s, "cmdOK");
    EXPECT_EQ(rows("CSAV", "000003"), 2);
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdOK");
    EXPECT_EQ(rows("CSAV", "000021"), 2);
}

KOVIRA_INSTANTIATE_ENGINES(CorrectionsAccountNo);

class CorrectionsInterestDates : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        logInAdministrator();
        const struct {
            const char* no;
            QDate opened;
            QDate closed;
        } accounts[] = {{"000001", QDate(2020, 1, 10), {}},
                        {"000002", QDate(2024, 4, 2), {}},   // the day after the date
                        {"000003", QDate(2024, 4, 5), {}},   // later
                        {"000004", {}, {}},                  // no opening date
                        {"000005", QDate(2020, 1, 10), QDate(2023, 1, 1)}};
        for (const auto& a : accounts)
            db().exec("INSERT INTO SaveMast (Sno, Op_Dt, cl_Dt, LastIntDate) VALUES (?, ?, ?, ?)",
                      {a.no, dateParam(a.opened), dateParam(a.closed), QDate(2019, 1, 1)});
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (2, 'HOUSING', 'HOUSING LOANS')");
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'MEMBER LOAN', 'MEMBER LOANS')");
        addMember(db(), "000040", "Ravi Mehta");
        addLoan(db(), {.lno = "000007", .mno = "000040", .secDate = QDate(2022, 1, 1), .loanType = "MEMBER LOAN"});
        addLoan(db(), {.lno = "000006", .mno = "000040", .secDate = QDate(2022, 1, 1), .loanType = "MEMBER LOAN"});
        addLoan(db(), {.lno = "000005", .mno = "000040", .secDate = QDate(2021, 1, 1), .loanType = "MEMBER LOAN"});
        addLoan(db(), {.lno = "000009", .mno = "000040", .secDate = QDate(2021, 1, 1), .loanType = "HOUSING"});
        addLoan(db(), {.lno = "000010", .mno = "000040", .secDate = QDate(2021, 1, 1), .closed = QDate(2023, 1, 1),
                       .loanType = "MEMBER LOAN"});
        db().exec("UPDATE LoanMast SET BankName = 'Some Bank', LastIntDate = ?", {QDate(2019, 1, 1)});
    }
    QDate lastIntDate(const QString& table, const QString& key, const QString& no)
    {
        return storedDate(value(QStringLiteral("SELECT LastIntDate FROM %1 WHERE %2 = ?").arg(table, key), {no}));
    }
};

TEST_P(CorrectionsInterestDates, EachOpenAccountTakesTheLaterOfTheDayBeforeItsOpeningAndTheDate)
{
    const QDate date(2024, 4, 1);
    EXPECT_EQ(SetInterestDates(session(), "Saving", QString(), date), 4);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "000001"), date);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "000002"), date);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "000003"), QDate(2024, 4, 4));
    EXPECT_FALSE(lastIntDate("SaveMast", "Sno", "000004").isValid());
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "000005"), QDate(2019, 1, 1));

    // Unlocked again: a date before every opening.
    SetInterestDates(session(), "Saving", QString(), QDate(2000, 1, 1));
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "000001"), QDate(2020, 1, 9));

    // Loans of one product only.
    EXPECT_EQ(SetInterestDates(session(), "Loan", "HOUSING", date), 1);
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "000009"), date);
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "000007"), QDate(2019, 1, 1));
}

TEST_P(CorrectionsInterestDates, TheDayBeforeAnOpeningCrossesMonthsYearsAndLeapDays)
{
    const struct {
        const char* no;
        QDate opened;
    } later[] = {{"000011", QDate(2024, 5, 1)}, {"000012", QDate(2025, 1, 1)}, {"000013", QDate(2028, 3, 1)}};
    for (const auto& a : later)
        db().exec("INSERT INTO SaveMast (Sno, Op_Dt) VALUES (?, ?)", {a.no, a.opened});
    SetInterestDates(session(), "Saving", QString(), QDate(2024, 4, 1));
    for (const auto& a : later)
        EXPECT_EQ(lastIntDate("SaveMast", "Sno", a.no), a.opened.addDays(-1)) << a.no;
}

TEST_P(CorrectionsInterestDates, RefusalsChangeNothing)
{
    const QDate date(2024, 4, 1);
    EXPECT_THROW(SetInterestDates(session(), "Loan", QString(), date), Refused);
    EXPECT_THROW(SetInterestDates(session(), "Member / Share", QString(), date), Refused);
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    EXPECT_THROW(SetInterestDates(session(), "Saving", QString(), date), Refused);
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "N");
    session().CurrentUserIsAdmin = false;
    EXPECT_THROW(SetInterestDates(session(), "Saving", QString(), date), Refused);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "000001"), QDate(2019, 1, 1));
}

TEST_P(CorrectionsInterestDates, TheScreenAsksBeforeSettingTheDates)
{
    auto s = open<frmLockUnlockInterestDate>();
    choose(*s, "cboFromType", "Loan");
    EXPECT_EQ(s->form().get<QComboBox>("cboLoanType")->count(), 2);
    EXPECT_EQ(s->form().get<QComboBox>("cboLoanType")->itemText(0), "MEMBER LOAN");
    choose(*s, "cboLoanType", "HOUSING");
    s->form().setText("dtpTranDate", "01/04/2024");
    dialogs().answers.enqueue(Answer::No);
    click(*s, "cmdOK");
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "000009"), QDate(2019, 1, 1));
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdOK");
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "000009"), QDate(2024, 4, 1));
}

TEST_P(CorrectionsInterestDates, OnlyTheLoansWhoseLockWasChangedAreWritten)
{
    auto s = open<frmInterestCalculationLoack>();
    choose(*s, "cboLoanType", "MEMBER LOAN");
    QTableWidget* grid = s->grid();
    ASSERT_EQ(grid->rowCount(), 3);  // open loans, oldest sanction first, then by number
    EXPECT_EQ(grid->item(0, 0)->text(), "000005");
    EXPECT_EQ(grid->item(1, 0)->text(), "000006");
    EXPECT_EQ(grid->item(2, 0)->text(), "000007");
    EXPECT_EQ(grid->item(0, 1)->text(), "Ravi Mehta");

    s->toggleMark(0);
    s->toggleMark(1);
    s->toggleMark(1);  // marked and unmarked: unchanged
    EXPECT_EQ(grid->item(0, 4)->text(), "Y");
    s->form().setText("DTPicker1", "01/04/2024");
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdSave");
    EXPECT_EQ(value("SELECT IntLock FROM LoanMast WHERE Lno = '000005'").toString(), "Y");
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "000005"), QDate(2024, 4, 1));
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "000006"), QDate(2019, 1, 1));
    EXPECT_TRUE(value("SELECT IntLock FROM LoanMast WHERE Lno = '000006'").isNull());
    EXPECT_EQ(value("SELECT BankName FROM LoanMast WHERE Lno = '000005'").toString(), "Some Bank");

    // Unlocked again.
    s->toggleMark(0);
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdSave");
    EXPECT_TRUE(value("SELECT IntLock FROM LoanMast WHERE Lno = '000005'").isNull());
}

KOVIRA_INSTANTIATE_ENGINES(CorrectionsInterestDates);

} // namespace
