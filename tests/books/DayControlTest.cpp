// The day control: opening and closing days, and the authorisation of the
// counter scroll into the ledger.

#include "BooksFixture.h"

#include "books/DayControl.h"
#include "books/ScrollAuthorisation.h"
#include "books/frmAuthorisation.h"

#include <QApplication>
#include <QHeaderView>
#include "books/frmDayOpenClose.h"
#include "books/schema.h"
#include "forms/QtFormBuilder.h"
#include "ledger/Validations.h"
#include "support/SocietyRows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kDay1(2024, 6, 1), kDay2(2024, 6, 2), kDay3(2024, 6, 3);

class DayControlDays : public BooksTest {
protected:
    int rowsOf(const QDate& d) { return count("SELECT COUNT(*) FROM DateMast WHERE OpenDate = ?", {d}); }
};

TEST_P(DayControlDays, OpeningTwiceKeepsOneRowPerDateAndAClosedDayIsRefused)
{
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    EXPECT_EQ(OpenDays(db(), kDay1, kDay3, false), 3);
    EXPECT_EQ(OpenDays(db(), kDay1, kDay3, false), 3);
    for (const QDate& d : {kDay1, kDay2, kDay3})
        EXPECT_EQ(rowsOf(d), 1) << d.toString().toStdString();

    EXPECT_TRUE(CloseDay(db(), kDay2));
    EXPECT_EQ(rowsOf(kDay2), 1);
    EXPECT_TRUE(CheckDayOpen(session(), kDay1, true));
    EXPECT_FALSE(CheckDayOpen(session(), kDay2, true));
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].title, "Day Open");
    EXPECT_EQ(OpenDayList(db()), (QList<QDate>{kDay1, kDay3}));

    // Opening a range again opens the closed day too.
    OpenDays(db(), kDay2, kDay2, false);
    EXPECT_TRUE(CheckDayOpen(session(), kDay2, true));
    EXPECT_EQ(rowsOf(kDay2), 1);
}

TEST_P(DayControlDays, ClosingPreviousDatesLeavesOnlyTheRangeAndAnEmptyRangeOpensNothing)
{
    OpenDays(db(), kDay1, kDay2, false);
    CloseDay(db(), kDay1);
    EXPECT_EQ(OpenDays(db(), kDay3, kDay3, true), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DateMast"), 1);
    EXPECT_EQ(OpenDayList(db()), QList<QDate>{kDay3});

    // From later than upto: with the box ticked nothing stays open.
    EXPECT_EQ(OpenDays(db(), kDay3, kDay1, true), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DateMast"), 0);
    EXPECT_FALSE(CloseDay(db(), kDay1));
}

TEST_P(DayControlDays, AnOlderTableWithSeveralRowsOfADateKeepsOneClosedWhenAnyWasClosed)
{
    db().exec("DROP INDEX ixDateMastDay");
    for (const char* status : {"Y", "N", "Y"})
        db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, ?)", {kDay1, status});
    db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {kDay2});
    {
        Transaction t(db());
        SchemaBuilder b(db());
        ensureBooksSchema(b);
        b.finish();
        t.commit();
    }
    EXPECT_EQ(rowsOf(kDay1), 1);
    EXPECT_EQ(value("SELECT OpenStatus FROM DateMast WHERE OpenDate = ?", {kDay1}).toString(), "N");
    EXPECT_EQ(OpenDayList(db()), QList<QDate>{kDay2});
    EXPECT_THROW(db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {kDay2}), DbError);
}

TEST_P(DayControlDays, TheScreenOpensAndClosesDaysForTheSupervisorOnly)
{
    auto s = open<frmDayOpenClose>();
    s->form().setText("dtpFromDate", "01/06/2024");
    s->form().setText("dtpUptoDate", "03/06/2024");
    click(*s, "cmdOpen");  // nobody logged in
    EXPECT_EQ(count("SELECT COUNT(*) FROM DateMast"), 0);
    ASSERT_EQ(dialogs().messages.size(), 1);

    logInAdministrator();
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdOpen");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DateMast"), 3);
    ASSERT_EQ(s->grid()->rowCount(), 4);  // three days and an empty row
    EXPECT_EQ(s->grid()->item(1, 0)->text(), "02/06/2024");
    EXPECT_EQ(dialogs().messages.last().text, "The days 01/06/2024 to 03/06/2024 are open.");

    // Close waits for a day chosen in the list; it closes that day, after
    // Yes, and says which.
    auto* close = s->findChild<QAbstractButton*>("cmdClose");
    EXPECT_FALSE(close->isEnabled());
    s->grid()->selectRow(1);
    ASSERT_TRUE(close->isEnabled());
    dialogs().answers.enqueue(Answer::No);
    click(*s, "cmdClose");
    EXPECT_EQ(OpenDayList(db()).size(), 3);
    EXPECT_TRUE(dialogs().messages.last().text.startsWith("Close the day 02/06/2024?"))
        << dialogs().messages.last().text.toStdString();
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdClose");
    EXPECT_TRUE(dialogs().messages.last().text.startsWith("The day 02/06/2024 is closed"))
        << dialogs().messages.last().text.toStdString();
    EXPECT_EQ(OpenDayList(db()), (QList<QDate>{kDay1, kDay3}));
    EXPECT_EQ(s->grid()->rowCount(), 3);
    // A double-click closes as Close does.
    dialogs().answers.enqueue(Answer::Yes);
    s->closeRow(1);
    EXPECT_TRUE(dialogs().messages.last().text.startsWith("The day 03/06/2024 is closed"));
    EXPECT_EQ(OpenDayList(db()), (QList<QDate>{kDay1}));

    // A date that cannot be read opens nothing.
    const int shown = int(dialogs().messages.size());
    s->form().setText("dtpUptoDate", "31/02/2024");
    click(*s, "cmdOpen");
    EXPECT_EQ(int(dialogs().messages.size()), shown + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DateMast"), 3);
}

KOVIRA_INSTANTIATE_ENGINES(DayControlDays);

// ---- the authorisation of the counter scroll

const QDate kScrollDay(2024, 6, 10);

class DayControlAuthorisation : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        for (const char* head : {"SAVING DEPOSITS", "COMPULSORY SAVING", "SPECIAL SAVING", "DIVIDEND SAVING",
                                 "SHARE CAPITAL", "MEMBER LOANS"})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, 'LIABILITY')", {head});
        session().PolicyIni.WriteValue("GENERAL", "Cash", "CASH A/C");
        session().PolicyIni.WriteValue("GENERAL", "Member", "SHARE CAPITAL");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "SAVING DEPOSITS");
        session().PolicyIni.WriteValue("CSAV", "SavePosting", "COMPULSORY SAVING");
        session().PolicyIni.WriteValue("OMSV", "SavePosting", "SPECIAL SAVING");
        session().PolicyIni.WriteValue("DSAV", "SavePosting", "DIVIDEND SAVING");
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'MEMBER LOAN', 'MEMBER LOANS')");
        addMember(db(), "000040", "Ravi Mehta");
        addLoan(db(), {.lno = "000007", .mno = "000040", .loanAmt = 1000, .loanType = "MEMBER LOAN"});
        // Paid out 1000, 400 repaid: 600 outstanding.
        postRow(db(), "LOAN", "000007", QDate(2024, 5, 1), 0, 1000);
        postRow(db(), "LOAN", "000007", QDate(2024, 5, 20), 400, 0);
        logInAdministrator();
    }

    qint64 line(const QString& type, const QString& kind, double cr, double dr, const QString& acNo = QString(),
                const QString& crAc = QString(), const QDate& date = kScrollDay, double recNo = 77)
    {
        const qint64 no = ++m_no;
        return db().insert("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, Rec_No, M_Type, AcNo, Cr_Amt, "
                           "Dr_Amt, Cr_Ac, Dr_Ac) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'CASH A/C')",
                           {date, type, no, recNo, kind, acNo, cr, dr, crAc}, "Rno");
    }
    QString status(qint64 rno)
    {
        return value("SELECT Authorisedstat FROM ScrollMast WHERE Rno = ?", {rno}).toString();
    }
    int ledgerRows() { return count("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?", {kScrollDay}); }
    std::optional<TranRow> lastRow()
    {
        return readTranRow(db(), value("SELECT MAX(Rno) FROM TranMast").toLongLong());
    }

    qint64 m_no = 0;
};

TEST_P(DayControlAuthorisation, ASavingPaymentIsPostedOnceAndMarked)
{
    postRow(db(), "SAVE", "000012", QDate(2024, 6, 1), 400, 0);
    const qint64 rno = line("Payment", "SAVE", 0, 250, "000012");
    EXPECT_EQ(AuthoriseScrollLine(session(), rno), AuthoriseOutcome::Posted);
    ASSERT_EQ(ledgerRows(), 1);
    const TranRow r = *lastRow();
    EXPECT_EQ(r.M_Type, "SAVE");
    EXPECT_EQ(r.RptMod, "SAVE");
    EXPECT_EQ(r.TranType, "W");
    EXPECT_EQ(r.Dr_Amt, 250);
    EXPECT_EQ(r.Cr_Amt, 0);
    EXPECT_EQ(r.Cr_Ac, "SAVING DEPOSITS");
    EXPECT_EQ(r.Dr_Ac, "CASH A/C");
    EXPECT_EQ(r.Narration, "Cash Paid");
    EXPECT_EQ(r.AcNo, "000012");
    EXPECT_EQ(r.Rec_No, 77);
    EXPECT_EQ(r.Sid, 0);
    EXPECT_EQ(r.TranDate, kScrollDay);
    EXPECT_TRUE(r.Payment.isEmpty());
    EXPECT_EQ(status(rno), "Y");

    // Another desk that listed the same line.
    dialogs().clear();
    EXPECT_EQ(AuthoriseScrollLine(session(), rno), AuthoriseOutcome::AlreadyDone);
    EXPECT_EQ(ledgerRows(), 1);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("already authorised"));

    // The balance is checked again when the line is posted: 150 is left, so
    // a payment of 200 saved in the scroll before the first was posted stays
    // pending.
    dialogs().clear();
    const qint64 second = line("Payment", "SAVE", 0, 200, "000012");
    EXPECT_EQ(AuthoriseScrollLine(session(), second), AuthoriseOutcome::LeftPending);
    EXPECT_EQ(ledgerRows(), 1);
    EXPECT_TRUE(status(second).isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("balance 150")) << dialogs().messages[0].text.toStdString();
}

TEST_P(DayControlAuthorisation, ALoanReceiptAboveTheOutstandingStaysPendingWithAMessage)
{
    const qint64 above = line("Receive", "LOAN", 1000, 0, "000007");
    EXPECT_EQ(AuthoriseScrollLine(session(), above), AuthoriseOutcome::LeftPending);
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_TRUE(status(above).isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("outstanding 600")) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(PendingScrollLines(session(), kScrollDay).size(), 1);

    const qint64 within = line("Receive", "LOAN", 600, 0, "000007");
    EXPECT_EQ(AuthoriseScrollLine(session(), within), AuthoriseOutcome::Posted);
    TranRow r = *lastRow();
    EXPECT_EQ(r.TranType, "B");
    EXPECT_EQ(r.Cr_Amt, 600);
    EXPECT_EQ(r.Cr_Ac, "MEMBER LOANS");
    EXPECT_EQ(r.Narration, "Installment Received by Cash");
    EXPECT_EQ(value("SELECT AuthorisedBy FROM ScrollMast WHERE Rno = ?", {within}).toString(), "Admin");

    // A payment to the borrower is untyped.
    const qint64 paid = line("Payment", "LOAN", 0, 300, "000007");
    EXPECT_EQ(AuthoriseScrollLine(session(), paid), AuthoriseOutcome::Posted);
    r = *lastRow();
    EXPECT_TRUE(r.TranType.isEmpty());
    EXPECT_EQ(r.Dr_Amt, 300);
    EXPECT_EQ(r.Narration, "Cash Paid");

    // A loan without a product stays pending.
    addLoan(db(), {.lno = "000008", .mno = "000040", .loanAmt = 500});
    const qint64 orphan = line("Payment", "LOAN", 0, 100, "000008");
    EXPECT_EQ(AuthoriseScrollLine(session(), orphan), AuthoriseOutcome::LeftPending);
    EXPECT_TRUE(status(orphan).isEmpty());
}

TEST_P(DayControlAuthorisation, EachKindPostsUnderItsOwnPostingHead)
{
    const struct {
        const char* type;
        const char* kind;
        double cr, dr;
        const char* acNo;
        const char* crAc;
        const char* mType;
        const char* tranType;
        const char* head;
        const char* narration;
    } cases[] = {
        {"Receive", "CSAV", 500, 0, "000003", "", "CSAV", "D", "COMPULSORY SAVING", "Cash Received"},
        {"Receive", "OMSV", 200, 0, "000004", "", "OMSV", "D", "SPECIAL SAVING", "Cash Received"},
        {"Payment", "DSAV", 0, 150, "000005", "", "DSAV", "W", "DIVIDEND SAVING", "Cash Paid"},
        {"Payment", "MEMB", 0, 100, "000040", "", "MEMB", "", "SHARE CAPITAL", "Cash Paid"},
        {"Receive", "OTHR", 50, 0, "", "SHARE FEES", "CASH", "", "SHARE FEES", "Cash Received"},
        {"Payment", "BANK", 0, 1000, "", "STATE BANK", "CASH", "", "STATE BANK", "Cash Paid"},
        // An exchange posts both of its amounts.
        {"Exchange", "OTHR", 70, 20, "", "OFFICE RENT", "CASH", "", "OFFICE RENT", "Cash Received"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.kind);
        const qint64 rno = line(c.type, c.kind, c.cr, c.dr, c.acNo, c.crAc);
        ASSERT_EQ(AuthoriseScrollLine(session(), rno), AuthoriseOutcome::Posted);
        const TranRow r = *lastRow();
        EXPECT_EQ(r.M_Type, c.mType);
        EXPECT_EQ(r.RptMod, c.mType);
        EXPECT_EQ(r.TranType, QString::fromLatin1(c.tranType));
        EXPECT_EQ(r.Cr_Ac, c.head);
        EXPECT_EQ(r.Dr_Ac, "CASH A/C");
        EXPECT_EQ(r.Cr_Amt, c.cr);
        EXPECT_EQ(r.Dr_Amt, c.dr);
        EXPECT_EQ(r.Narration, c.narration);
        EXPECT_EQ(status(rno), "Y");
    }
    EXPECT_TRUE(dialogs().messages.isEmpty());

    // A member's receipt is posted by the member's receipt voucher, whose
    // save marks the line: nothing is written or marked here.
    const int rowsBefore = ledgerRows();
    const qint64 receipt = line("Receive", "MEMB", 300, 0, "000040");
    EXPECT_EQ(AuthoriseScrollLine(session(), receipt), AuthoriseOutcome::ReceiptVoucher);
    EXPECT_EQ(ledgerRows(), rowsBefore);
    EXPECT_EQ(status(receipt), "");

    // Deposits and dividends are posted by their own screens: only marked.
    for (const char* kind : {"PIPG", "PIMA", "FIXD", "DIVD"}) {
        const int before = ledgerRows();
        const qint64 rno = line("Payment", kind, 0, 10, "000001");
        EXPECT_EQ(AuthoriseScrollLine(session(), rno), AuthoriseOutcome::Marked) << kind;
        EXPECT_EQ(ledgerRows(), before);
        EXPECT_EQ(status(rno), "Y");
    }
}

TEST_P(DayControlAuthorisation, RefusalsWriteNothing)
{
    // A head line without a head, a kind without a rule.
    for (const auto& [kind, crAc] : {std::pair{"OTHR", ""}, std::pair{"XXXX", "SHARE FEES"}}) {
        const qint64 rno = line("Receive", kind, 10, 0, "", crAc);
        dialogs().clear();
        EXPECT_EQ(AuthoriseScrollLine(session(), rno), AuthoriseOutcome::LeftPending) << kind;
        EXPECT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(status(rno).isEmpty());
    }
    // A posting head that the policy does not name.
    session().PolicyIni.WriteValue("OMSV", "SavePosting", "");
    EXPECT_EQ(AuthoriseScrollLine(session(), line("Receive", "OMSV", 10, 0, "000004")),
              AuthoriseOutcome::LeftPending);

    // A closed day.
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    const qint64 rno = line("Payment", "SAVE", 0, 10, "000012");
    EXPECT_EQ(AuthoriseScrollLine(session(), rno), AuthoriseOutcome::LeftPending);
    OpenDays(db(), kScrollDay, kScrollDay, false);
    // Not the supervisor.
    session().CurrentUserIsAdmin = false;
    EXPECT_EQ(AuthoriseScrollLine(session(), rno), AuthoriseOutcome::LeftPending);
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_TRUE(status(rno).isEmpty());
}

TEST_P(DayControlAuthorisation, TheScreenListsPendingLinesAndAuthorisesTheCurrentOne)
{
    postRow(db(), "SAVE", "000012", QDate(2024, 6, 1), 50, 0);
    const qint64 receipt = line("Receive", "SAVE", 100, 0, "000012");
    const qint64 payment = line("Payment", "SAVE", 0, 40, "000012");
    line("Receive", "SAVE", 5, 0, "000012", "", QDate(2024, 6, 11));
    db().exec("UPDATE ScrollMast SET Authorisedstat = 'N' WHERE Rno = ?", {receipt});

    auto s = open<frmAuthorisation>();
    ASSERT_EQ(s->dates()->rowCount(), 2);
    s->dates()->setCurrentCell(0, 0);
    EXPECT_EQ(s->form().text("dtpTranDate"), "10/06/2024");
    ASSERT_EQ(s->list()->rowCount(), 3);  // payments first, then receipts, then an empty row
    EXPECT_EQ(s->list()->item(0, 0)->text().toLongLong(), payment);
    EXPECT_EQ(s->list()->item(1, 0)->text().toLongLong(), receipt);
    EXPECT_EQ(s->list()->item(0, 10)->text(), "Payment");
    // The party under its own heading, the line's narration under "Narration".
    db().exec("UPDATE ScrollMast SET Narration = 'Cash withdrawn' WHERE Rno = ?", {payment});
    db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('000012', 'Ramesh Patel')");
    s->dates()->setCurrentCell(1, 0);
    s->dates()->setCurrentCell(0, 0);
    EXPECT_EQ(s->list()->horizontalHeaderItem(9)->text(), "Name");
    EXPECT_EQ(s->list()->item(0, 9)->text(), "Ramesh Patel");
    EXPECT_EQ(s->list()->horizontalHeaderItem(11)->text(), "Narration");
    EXPECT_EQ(s->list()->item(0, 11)->text(), "Cash withdrawn");
    // Every column shows without sideways scrolling, and the list grows with the window.
    int columns = 0;
    for (int c = 0; c < s->list()->columnCount(); ++c)
        columns += s->list()->isColumnHidden(c) ? 0 : s->list()->columnWidth(c);
    EXPECT_GE(s->list()->sizeHint().width(), columns);
    const int before = s->list()->height();
    s->resize(s->width() + 200, s->height() + 200);
    QApplication::processEvents();
    EXPECT_GT(s->list()->height(), before);

    s->list()->setCurrentCell(0, 1);
    dialogs().answers.enqueue(Answer::No);
    click(*s, "cmdAuthorised");
    EXPECT_EQ(ledgerRows(), 0);
    s->list()->setCurrentCell(0, 1);
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdAuthorised");
    EXPECT_EQ(ledgerRows(), 1);
    EXPECT_EQ(status(payment), "Y");
    ASSERT_EQ(s->list()->rowCount(), 2);
    EXPECT_EQ(s->list()->item(0, 0)->text().toLongLong(), receipt);

    // The empty row: asked, nothing posted.
    s->list()->setCurrentCell(1, 1);
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdAuthorised");
    EXPECT_EQ(ledgerRows(), 1);
}

KOVIRA_INSTANTIATE_ENGINES(DayControlAuthorisation);

} // namespace
