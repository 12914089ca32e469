// The journal: vouchers of several lines between ledger heads, numbered
// within the financial year, saved whole and balanced or not at all.

#include "books/LedgerVouchersFixture.h"
#include "books/JournalVoucher.h"
#include "books/frmJournalEntry.h"
#include "forms/QtFormBuilder.h"
#include "support/LostServer.h"
#include "support/SocietyRows.h"

namespace kovira::test {

namespace {

qint64 journalRow(Database& db, double recNo, const QDate& date, const QString& head, double cr, double dr)
{
    TranRow r;
    r.Rec_No = recNo;
    r.TranDate = date;
    r.TranType = QStringLiteral("");
    r.Cr_Ac = head;
    r.Cr_Amt = cr;
    r.Dr_Amt = dr;
    r.M_Type = AccountKind::JRNL;
    r.RptMod = AccountKind::JRNL;
    return insertTranRowNumbered(db, r);
}

} // namespace

class JournalEntryTest : public LedgerVouchersTest {
protected:
    void SetUp() override
    {
        LedgerVouchersTest::SetUp();
        // Voucher 4 of this year; voucher 9 of the year before.
        m_rent = journalRow(db(), 4, QDate(2024, 5, 2), "Rent", 0, 300);
        journalRow(db(), 4, QDate(2024, 5, 2), "Salary", 300, 0);
        journalRow(db(), 9, QDate(2024, 3, 20), "Rent", 0, 50);
        journalRow(db(), 9, QDate(2024, 3, 20), "Salary", 50, 0);
    }

    std::unique_ptr<frmJournalEntry> openJournal(double rcptNo = 0)
    {
        auto s = std::make_unique<frmJournalEntry>(session(), nullptr, rcptNo);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }

    static void typeLines(frmJournalEntry& s, const QList<QStringList>& lines)
    {
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < lines[r].size(); ++c)
                setCell(s.grid(), r, c, lines[r][c]);
    }

    int rowsOf(double recNo)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL' AND Rec_No = ? AND TranDate >= ?",
                     {recNo, dateParam(QDate(2024, 4, 1))});
    }

    qint64 m_rent = 0;
};

TEST_P(JournalEntryTest, ABalancedVoucherSavesItsLinesUnderTheNextNumberOfTheYear)
{
    session().CompInfo[17] = "10";
    session().CurrentUserShortName = "RKP";
    auto s = openJournal();
    EXPECT_EQ(s->vouchers().size(), 1);  // last year's voucher is not in the list
    click(*s, "cmdAdd");
    EXPECT_EQ(edit(*s, "txtRecNo")->text(), "5");
    type(*s, "dtpTranDate", "10/06/2024");
    typeLines(*s, {{"Salary", "June salaries", "1500", ""}, {"Rent", "", "", "1500"}});
    click(*s, "cmdUpdate");

    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    const auto rows = db().records("SELECT Rec_No, TranDate, Cr_Ac, Dr_Ac, Cr_Amt, Dr_Amt, Narration, TranType, "
                                   "RptMod, AddUser FROM TranMast WHERE M_Type = 'JRNL' AND Rec_No = 5 ORDER BY Rno");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "Salary");
    EXPECT_EQ(rows[0].value("Cr_Amt").toDouble(), 1500);
    EXPECT_EQ(rows[0].value("Dr_Amt").toDouble(), 0);
    EXPECT_EQ(rows[0].value("Narration").toString(), "June salaries");
    EXPECT_EQ(rows[1].value("Cr_Ac").toString(), "Rent");
    EXPECT_EQ(rows[1].value("Dr_Amt").toDouble(), 1500);
    for (const auto& r : rows) {
        EXPECT_EQ(storedDate(r.value("TranDate")), QDate(2024, 6, 10));
        EXPECT_TRUE(r.value("Dr_Ac").isNull());
        EXPECT_EQ(r.value("TranType").toString(), "");
        EXPECT_EQ(r.value("RptMod").toString(), "JRNL");
        EXPECT_EQ(r.value("AddUser").toString(), "RKP");
    }
    EXPECT_FALSE(s->adding());
    EXPECT_EQ(s->vouchers().size(), 2);
}

// A voucher typed and not saved: every way out of the screen asks first; No
// (the answer Enter gives) keeps the screen with its lines, Yes closes it,
// and nothing is written.
TEST_P(JournalEntryTest, EveryWayOutAsksBeforeATypedVoucherIsLost)
{
    const QString asked = "What was typed has not been saved. Close the screen and lose it?";
    for (const char* way : {"Exit", "Esc", "window"}) {
        auto s = openJournal();
        click(*s, "cmdAdd");
        typeLines(*s, {{"Salary", "June salaries", "1500", ""}});
        const auto leave = [&] {
            if (QString(way) == "Exit")
                click(*s, "cmdExit");
            else if (QString(way) == "Esc")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                s->close();
            QApplication::processEvents();
        };
        ts->dialogs.clear();
        ts->dialogs.answers.enqueue(Answer::No);
        leave();
        ASSERT_EQ(ts->dialogs.messages.size(), 1) << way;
        EXPECT_EQ(ts->dialogs.messages[0].text, asked) << way;
        // Yes loses the voucher: Enter answers No.
        EXPECT_EQ(ts->dialogs.messages[0].defaultButton, 1) << way;
        EXPECT_TRUE(s->isVisible()) << way;
        EXPECT_EQ(s->grid()->item(0, 0)->text(), "Salary") << way;
        ts->dialogs.answers.enqueue(Answer::Yes);
        leave();
        EXPECT_EQ(ts->dialogs.messages.size(), 2) << way;
        EXPECT_FALSE(s->isVisible()) << way;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL'"), 4);
}

// A voucher browsed with keys that type nothing (Alt+Down, the arrows, a
// modifier alone) in any of its fields is not changed: Update stays off and
// the screen closes without asking.
TEST_P(JournalEntryTest, KeysThatTypeNothingLeaveABrowsedVoucherUnchanged)
{
    auto s = openJournal();
    auto* update = s->findChild<QWidget*>("cmdUpdate");
    ASSERT_FALSE(update->isEnabled());
    for (QWidget* w : QList<QWidget*>{edit(*s, "dtpTranDate"), edit(*s, "txtRecNo"), s->grid()}) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        w->setFocus();
        QApplication::processEvents();
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
            QApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
        QApplication::processEvents();
        EXPECT_FALSE(update->isEnabled());
    }
    ts->dialogs.clear();
    click(*s, "cmdExit");
    QApplication::processEvents();
    EXPECT_TRUE(ts->dialogs.messages.isEmpty()) << ts->dialogs.messages.value(0).text.toStdString();
    EXPECT_FALSE(s->isVisible());
}

TEST_P(JournalEntryTest, ANumberTakenAtAnotherDeskMeanwhileIsSaidWhenTheVoucherSavesUnderTheNext)
{
    auto s = openJournal();
    click(*s, "cmdAdd");
    EXPECT_EQ(edit(*s, "txtRecNo")->text(), "5");
    type(*s, "dtpTranDate", "10/06/2024");
    typeLines(*s, {{"Salary", "", "1500", ""}, {"Rent", "", "", "1500"}});
    // Another desk saves its journal voucher while this one is typed: it
    // takes No 5.
    {
        auto desk = ts->openAnother();
        Transaction t(*desk);
        journalRow(*desk, 5, QDate(2024, 6, 9), "Rent", 0, 20);
        journalRow(*desk, 5, QDate(2024, 6, 9), "Salary", 20, 0);
        t.commit();
    }
    ts->dialogs.messages.clear();
    click(*s, "cmdUpdate");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    EXPECT_EQ(rowsOf(6), 2);
    EXPECT_EQ(edit(*s, "txtRecNo")->text(), "6");
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(ts->dialogs.messages[0].text, "Saved as No 6: No 5 was taken meanwhile at another desk.");

    // Saved under the number it showed: nothing more to say.
    click(*s, "cmdAdd");
    type(*s, "dtpTranDate", "10/06/2024");
    typeLines(*s, {{"Salary", "", "100", ""}, {"Rent", "", "", "100"}});
    ts->dialogs.messages.clear();
    click(*s, "cmdUpdate");
    EXPECT_EQ(rowsOf(7), 2);
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
}

// A voucher whose save's answer is lost while the server stays away: closing
// the screen asks what is not known, whether the voucher was saved, and
// never that what was typed has not been saved (it may have been).
TEST_P(JournalEntryTest, ClosingWhileItsSaveIsNotKnownSaysWhatIsNotKnown)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the embedded database has no server to lose";
    const ConnectionSettings direct = db().settings();
    ConnectionSettings desk = direct;
    ServerProxy proxy(desk.host, desk.port);
    desk.port = proxy.port();
    session().DbConnection = Database::open(desk);
    auto s = openJournal();
    click(*s, "cmdAdd");
    type(*s, "dtpTranDate", "10/06/2024");
    typeLines(*s, {{"Salary", "June salaries", "1500", ""}, {"Rent", "", "", "1500"}});
    s->findChild<QWidget*>("cmdUpdate")->setFocus();
    QApplication::processEvents();
    proxy.atNextCommit(ServerProxy::AtCommit::DropAnswer, true);
    click(*s, "cmdUpdate");
    ASSERT_TRUE(proxy.commitMet());
    ts->dialogs.clear();
    ts->dialogs.answers.enqueue(Answer::No);
    s->close();
    QApplication::processEvents();
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    const QString asked = ts->dialogs.messages[0].text;
    EXPECT_TRUE(asked.startsWith("It is not yet known whether the entry")) << asked.toStdString();
    EXPECT_FALSE(asked.contains("has not been saved")) << asked.toStdString();
    EXPECT_TRUE(s->isVisible());
    s.reset();
    proxy.back();
    session().DbConnection = Database::open(direct);
}

// A voucher that meets a lost server is kept and saved once when the server
// is back; one whose COMMIT reaches the server but whose answer does not
// reach the desk is taken as saved once the server shows it, under its
// number. Either way it is in the books once.
TEST_P(JournalEntryTest, AVoucherThatMeetsALostServerOrLosesItsAnswerIsSavedOnce)
{
    LostServer server(*ts);
    if (!server.active())
        GTEST_SKIP() << "the embedded database has no server to lose";
    auto s = openJournal();
    const auto rows = [](Database& db) {
        return db.scalar("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL'").toLongLong();
    };
    const auto typeVoucher = [&] {
        click(*s, "cmdAdd");
        type(*s, "dtpTranDate", "10/06/2024");
        typeLines(*s, {{"Salary", "June salaries", "1500", ""}, {"Rent", "", "", "1500"}});
        // The fields are left before the server goes: their checks pass.
        s->findChild<QWidget*>("cmdUpdate")->setFocus();
        QApplication::processEvents();
    };
    // The voucher is typed once for each way; after a failed save it stays
    // on screen and Update alone saves it.
    server.meetEachWay(typeVoucher, [&] { click(*s, "cmdUpdate"); }, rows, 2);

    const std::unique_ptr<Database> direct = ts->openAnother();
    server.meetEachLostAnswer(typeVoucher, [&] { click(*s, "cmdUpdate"); }, rows, 2,
                              [&](const QString& way, const QStringList& words) {
        // The screen moves on as after a save: the voucher locked, on its
        // list under the number it was saved as.
        EXPECT_FALSE(s->findChild<QWidget*>("cmdUpdate")->isEnabled());
        const QString shown = edit(*s, "txtRecNo")->text();
        EXPECT_EQ(direct->scalar("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL' AND Rec_No = ? AND TranDate >= ?",
                                 {shown.toInt(), dateParam(QDate(2024, 4, 1))})
                      .toInt(),
                  2);
        EXPECT_EQ(s->vouchers().last().recNo, shown.toLongLong());
        if (way.startsWith("the answer"))
            EXPECT_TRUE(words.contains(QStringLiteral("The entry was saved as No %1 before the connection was lost.").arg(shown)))
                << words.join(" | ").toStdString();
    });
    // Every voucher of the year balances and none was written twice.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT Rec_No FROM TranMast WHERE M_Type = 'JRNL' AND TranDate >= ? "
                    "GROUP BY Rec_No HAVING SUM(Cr_Amt) <> SUM(Dr_Amt) OR COUNT(*) <> 2) v",
                    {dateParam(QDate(2024, 4, 1))}),
              0);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE M_Type = 'JRNL' AND TranDate >= ?",
                    {dateParam(QDate(2024, 4, 1))}),
              7);
}

TEST_P(JournalEntryTest, AnUnbalancedVoucherIsRefusedAtSaveAndWritesNothing)
{
    auto s = openJournal();
    click(*s, "cmdAdd");
    type(*s, "dtpTranDate", "10/06/2024");
    typeLines(*s, {{"Salary", "", "1500", ""}, {"Rent", "", "", "1000"}});
    click(*s, "cmdUpdate");

    EXPECT_EQ(warnings("does not balance"), 1);
    EXPECT_EQ(rowsOf(5), 0);
    EXPECT_TRUE(s->adding());
    EXPECT_TRUE(enabled(*s, "cmdUpdate"));

    // Made to balance, the same voucher saves.
    setCell(s->grid(), 1, 3, "1500");
    click(*s, "cmdUpdate");
    EXPECT_EQ(rowsOf(5), 2);
}

TEST_P(JournalEntryTest, ADateRefusedAsItIsLeftStopsItsClickInWordsAndOnceCorrectedOneClickSaves)
{
    auto s = openJournal();
    click(*s, "cmdAdd");
    typeLines(*s, {{"Salary", "", "200", ""}, {"Rent", "", "", "200"}});
    const QString later = session().WorkingDate.addDays(1).toString("dd/MM/yyyy");
    type(*s, "dtpTranDate", later);
    ts->dialogs.clear();
    click(*s, "cmdUpdate");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(43), 1) << "the click that leaves the date is stopped, in words, once";
    EXPECT_EQ(rowsOf(5), 0);

    type(*s, "dtpTranDate", session().WorkingDate.toString("dd/MM/yyyy"));
    ts->dialogs.clear();
    click(*s, "cmdUpdate");
    QApplication::processEvents();
    EXPECT_TRUE(ts->dialogs.messages.isEmpty()) << ts->dialogs.messages.value(0).text.toStdString();
    EXPECT_EQ(rowsOf(5), 2) << "one click saves";
}

TEST_P(JournalEntryTest, AnExistingNumberIsRefusedOnAdd)
{
    auto s = openJournal();
    click(*s, "cmdAdd");
    type(*s, "txtRecNo", "4");
    type(*s, "dtpTranDate", "10/06/2024");
    typeLines(*s, {{"Salary", "", "100", ""}, {"Rent", "", "", "100"}});
    click(*s, "cmdUpdate");

    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_EQ(rowsOf(4), 2);
    EXPECT_EQ(value("SELECT SUM(Cr_Amt) FROM TranMast WHERE Rec_No = 4 AND M_Type = 'JRNL'").toDouble(), 300);

    // A number ahead of the series is taken as typed, and moves the series on.
    type(*s, "txtRecNo", "20");
    click(*s, "cmdUpdate");
    EXPECT_EQ(rowsOf(20), 2);
    EXPECT_EQ(NumberSeries::propose(db(), journalSeries(session())), 21);
}

TEST_P(JournalEntryTest, WhatTheSaveChecksOnTheLinesItWrites)
{
    struct Case {
        const char* what;
        QDate date;
        QList<JournalLine> lines;
        const char* refusal;  // nullptr: saved
        int written;
    };
    const QDate june(2024, 6, 10);
    const Case cases[] = {
        {"balanced", june, {{"Salary", "", 1500, 0}, {"Rent", "", 0, 1500}}, nullptr, 2},
        {"one line with both sides", june, {{"Salary", "", 100, 100}}, nullptr, 1},
        {"an empty line is no line", june, {{"Salary", "", 1500, 0}, {"", "", 0, 0}, {"Rent", "", 0, 1500}}, nullptr, 2},
        // No line the clerk typed is left out without a word.
        {"a negative line", june, {{"Salary", "", 1500, 0}, {"Rent", "", 0, 1500}, {"Rent", "", 0, -50}},
         "Line 3: an amount cannot be below 0", 0},
        {"a line with a head and no amount", june,
         {{"Salary", "", 1500, 0}, {"Rent", "memo only", 0, 0}, {"Rent", "", 0, 1500}}, "Line 2 has no amount", 0},
        {"unbalanced", june, {{"Salary", "", 1500, 0}, {"Rent", "", 0, 1499.99}}, "does not balance", 0},
        {"no line", june, {{"", "", 0, 0}}, "no line with an amount", 0},
        {"a line without a head", june, {{"", "", 1500, 0}, {"Rent", "", 0, 1500}}, "no head", 0},
        {"a head that does not exist", june, {{"Bonus", "", 1500, 0}, {"Rent", "", 0, 1500}}, "", 0},
        {"the cash head", june, {{"Cash", "", 500, 0}, {"Rent", "", 0, 500}}, "cash book", 0},
        {"the cash head in other letters", june, {{"Rent", "", 500, 0}, {" cash", "", 0, 500}}, "cash book", 0},
        {"after the financial year", QDate(2025, 4, 1), {{"Salary", "", 10, 0}, {"Rent", "", 0, 10}},
         "outside the financial year", 0},
        {"before it", QDate(2024, 3, 31), {{"Salary", "", 10, 0}, {"Rent", "", 0, 10}},
         "outside the financial year", 0},
    };
    qint64 recNo = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ts->dialogs.clear();
        const JournalVoucher v{++recNo, c.date, c.lines};
        bool saved = false;
        try {
            CheckJournalVoucher(session(), v, true, false);
            SaveJournalVoucher(session(), v, true, false);
            saved = true;
        } catch (const Refused&) {
        }
        EXPECT_EQ(saved, c.refusal == nullptr);
        if (c.refusal && QString(c.refusal).isEmpty())
            EXPECT_EQ(messagesNumbered(19), 1);
        else if (c.refusal)
            EXPECT_EQ(warnings(c.refusal), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = ?", {double(recNo)}), c.written);
    }
}

TEST_P(JournalEntryTest, AChangedVoucherIsRewrittenWholeOrNotAtAll)
{
    auto s = openJournal();
    EXPECT_EQ(edit(*s, "txtRecNo")->text(), "4");
    EXPECT_EQ(cell(s->grid(), 0, 0), "Rent");
    EXPECT_EQ(cell(s->grid(), 0, 2), "0");  // the other side of a loaded line shows 0
    EXPECT_EQ(s->grid()->rowCount(), 3);    // its two lines and one blank line
    EXPECT_TRUE(edit(*s, "txtRecNo")->isReadOnly());

    // The second line's new credit is one the database refuses: the old lines stay.
    refuseInsertsOf777();
    setCell(s->grid(), 0, 3, "777");
    setCell(s->grid(), 1, 2, "777");
    // The date typed again as it stands opens the voucher for Update.
    type(*s, "dtpTranDate", edit(*s, "dtpTranDate")->text());
    click(*s, "cmdUpdate");
    EXPECT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_EQ(value("SELECT SUM(Dr_Amt) FROM TranMast WHERE Rec_No = 4 AND M_Type = 'JRNL' AND TranDate >= ?",
                    {dateParam(QDate(2024, 4, 1))}).toDouble(), 300);
    EXPECT_EQ(rowsOf(4), 2);

    // A line hidden by Delete leaves the voucher.
    setCell(s->grid(), 0, 3, "400");
    setCell(s->grid(), 1, 2, "400");
    setCell(s->grid(), 2, 0, "Rent");
    setCell(s->grid(), 2, 3, "999");
    s->grid()->setFocus();
    s->grid()->setCurrentCell(2, 1);
    QTest::keyClick(s->grid(), Qt::Key_Delete);
    EXPECT_TRUE(s->grid()->isRowHidden(2));
    EXPECT_EQ(s->form().text("lblTotDr"), "400");
    click(*s, "cmdUpdate");
    EXPECT_EQ(rowsOf(4), 2);
    EXPECT_EQ(value("SELECT SUM(Dr_Amt) FROM TranMast WHERE Rec_No = 4 AND M_Type = 'JRNL'").toDouble(), 400);
    // Last year's voucher 9 is untouched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 9"), 2);
}

TEST_P(JournalEntryTest, OpenedOnARowTheScreenOffersItsVoucherAlone)
{
    auto s = openJournal(double(m_rent));
    ASSERT_EQ(s->vouchers().size(), 1);
    EXPECT_EQ(s->vouchers().front().recNo, 4);
    click(*s, "cmdNext");
    EXPECT_EQ(edit(*s, "txtRecNo")->text(), "4");

    // A row that is not a journal row of the year offers nothing; Add still numbers the year.
    const qint64 other = postRow(db(), "SAVE", "S00001", QDate(2024, 5, 1), 10, 0);
    auto t = openJournal(double(other));
    EXPECT_TRUE(t->vouchers().isEmpty());
    EXPECT_FALSE(enabled(*t, "cmdRemove"));
    click(*t, "cmdAdd");
    EXPECT_EQ(edit(*t, "txtRecNo")->text(), "5");
}

TEST_P(JournalEntryTest, RemoveTakesTheVoucherOfTheYearAway)
{
    auto s = openJournal();
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(messagesNumbered(13), 1);
    EXPECT_EQ(rowsOf(4), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 9"), 2);
    EXPECT_TRUE(s->vouchers().isEmpty());
    EXPECT_FALSE(enabled(*s, "cmdRemove"));
    EXPECT_TRUE(enabled(*s, "cmdAdd"));
}

TEST_P(JournalEntryTest, TheOtherSideOfALineEmptiesWhenOneSideIsTyped)
{
    auto s = openJournal();
    click(*s, "cmdAdd");
    setCell(s->grid(), 0, 0, "Rent");
    setCell(s->grid(), 0, 3, "200");
    s->grid()->setCurrentCell(0, 2);
    setCell(s->grid(), 0, 2, "1500");
    s->grid()->setCurrentCell(0, 1);
    EXPECT_EQ(cell(s->grid(), 0, 3), "");
    EXPECT_EQ(s->form().text("lblTotCr"), "1500");
    EXPECT_EQ(s->form().text("lblTotDr"), "0");
    // A head in the last line brings a blank line.
    EXPECT_EQ(s->grid()->rowCount(), 2);
}

TEST_P(JournalEntryTest, EnterWalksTheLinesAndBackspaceEmptiesACell)
{
    auto s = openJournal();
    click(*s, "cmdAdd");
    QTableWidget* g = s->grid();
    g->setFocus();
    g->setCurrentCell(0, 2);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumn(), 3);
    // From the last column of the last line to the first column of a new line.
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 0);
    EXPECT_EQ(g->rowCount(), 2);

    setCell(g, 1, 2, "250");
    g->setCurrentCell(1, 2);
    g->setCurrentCell(1, 1);
    EXPECT_EQ(s->form().text("lblTotCr"), "250");
    g->setCurrentCell(1, 2);
    QTest::keyClick(g, Qt::Key_Backspace);
    EXPECT_EQ(cell(g, 1, 2), "");
    EXPECT_EQ(s->form().text("lblTotCr"), "0");
}

KOVIRA_INSTANTIATE_ENGINES(JournalEntryTest);

} // namespace kovira::test
