// The account-wise collection sheet of an agent, its save and removal, and
// the month posting and month check opened from its lines, driven as a
// clerk drives them.

#include "DepositsFixture.h"

#include "deposits/frmDailyDepoChecking.h"
#include "deposits/frmPipgTran.h"
#include "deposits/frmPipgTranAdvance.h"
#include "deposits/AgentFileImport.h"
#include "deposits/CollectionSheet.h"
#include "deposits/DailyAccountMonth.h"
#include "deposits/DepositAccounts.h"
#include "support/DbaseFiles.h"
#include "support/TestFolders.h"
#include "support/TwoDesks.h"

#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>

#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kDay(2024, 6, 10);

class CollectionSheetTest : public DepositsTest {
protected:
    void SetUp() override
    {
        DepositsTest::SetUp();
        addAgent("0007", "Kanu Agent");
        addAgent("0008", "Mehul Agent");
        // 000002 opened before 000001: the Gujarati sheet lists it first.
        addDaily("000001", "0007", QDate(2024, 1, 5), "Asha", 12);
        addDaily("000002", "0007", QDate(2023, 11, 1), "Bharat", 12, QDate(2024, 6, 20));
        addDaily("000003", "0007", QDate(2023, 11, 1), "Chetan", 12, QDate(2024, 6, 9));
        addDaily("000004", "0007", QDate(2024, 6, 11), "Dinesh");
        addDaily("000005", "0008", QDate(2024, 1, 5), "Ela");
        db().exec("UPDATE PipdaMas SET DailyAmt = 10");
        db().exec("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, M_Type, Ano, Cr_Amt, Dr_Amt) "
                  "VALUES (?, 'R', 1, 'PIPG', '0007', 260, 10)",
                  {kDay});
        // Collections of earlier days, a withdrawal, and two entries of one
        // account on the sheet's day.
        pipg("000001", "0007", QDate(2024, 5, 10), 50, 0);
        pipg("000001", "0007", QDate(2024, 6, 2), 100, 0);
        pipg("000001", "0007", QDate(2024, 6, 3), 0, 30, "W", "PIPG");
        pipg("000001", "0007", kDay, 20, 0);
        pipg("000001", "0007", kDay, 30, 0);
        pipg("000005", "0008", kDay, 40, 0);
    }

    void pipg(const QString& num, const QString& ano, const QDate& date, double cr, double dr,
              const QString& type = "D", const QString& rptMod = "PENT")
    {
        db().exec("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, ?, ?, ?, ?, ?, ?, ?)",
                  {num, ano, date, type, cr, dr, rptMod});
    }

    std::unique_ptr<frmPipgTran> sheet(const QString& agent = "7")
    {
        auto f = open<frmPipgTran>();
        type(*f, "txtAno", agent);
        type(*f, "dtpTranDate", kDay.toString("dd/MM/yyyy"));
        focus(*f, "MSFlexGrid1");
        click(*f, "cmdLoad");
        return f;
    }
    static QString at(frmPipgTran& f, int row, int column)
    {
        QTableWidgetItem* i = f.grid()->item(row, column);
        return i ? i->text() : QString();
    }
    static void key(frmPipgTran& f, int row, int column, const QString& keys)
    {
        f.grid()->setCurrentCell(row, column);
        QTest::keyClicks(f.grid(), keys);
    }
    // The agent's collection file in a folder of its own, named by
    // Policy.ini as the floppy's.
    QString agentFile(const QList<DbaseRecord>& records)
    {
        const QString folder = ts->path("floppy");
        QDir().mkpath(folder);
        EXPECT_TRUE(writeDbaseTable(folder + "/PIDATATR.DBF",
                                    {{"TDate", 'D', 8}, {"Num", 'C', 6}, {"Ano", 'C', 4}, {"Tamt", 'N', 10, 2}},
                                    records));
        session().PolicyIni.WriteValue("GENERAL", "AgentFloppy", folder);
        return folder;
    }
    static DbaseRecord record(const QDate& date, const QByteArray& num, const QByteArray& ano, double amount)
    {
        return DbaseRecord{{date, num, ano, amount}};
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& m : ts->dialogs.messages)
            texts << m.text.section('\n', 0, 0);
        return texts;
    }
    double creditOf(const QString& num, const QDate& date)
    {
        return value("SELECT SUM(Cr_Amt) FROM PipgTran WHERE Num = ? AND TranDate = ? AND RptMod = 'PENT'",
                     {num, date})
            .toDouble();
    }
    int rowsOf(const QString& ano, const QDate& date)
    {
        return count("SELECT COUNT(*) FROM PipgTran WHERE Ano = ? AND TranDate = ? AND RptMod = 'PENT'",
                     {ano, date});
    }
};

TEST_P(CollectionSheetTest, TheSheetListsTheAccountsOpenOnTheDateWithTheirSumsAndTheDaysEntries)
{
    auto f = sheet();
    EXPECT_EQ(shown(*f, "txtAno"), "0007");
    EXPECT_EQ(shown(*f, "lblAName"), "Kanu Agent");
    EXPECT_EQ(shown(*f, "txtAgentAmt"), "250");
    // Closed the day before and opened the day after: left out; closed
    // later: shown, with its closing date.
    ASSERT_EQ(f->grid()->rowCount(), 4);
    EXPECT_EQ(at(*f, 0, frmPipgTran::ColNum), "000001");
    EXPECT_EQ(at(*f, 1, frmPipgTran::ColNum), "000002");
    EXPECT_EQ(at(*f, 1, frmPipgTran::ColClosed), "20/06/2024");
    EXPECT_EQ(at(*f, 2, frmPipgTran::ColNum), "");
    // Two entries of the day show as their sum; the balance is the
    // account's, the withdrawal of 30 taken out as the month check takes it,
    // the month total the month's collections.
    EXPECT_EQ(at(*f, 0, frmPipgTran::ColCr), "50");
    EXPECT_EQ(at(*f, 0, frmPipgTran::ColBalance), "170");
    EXPECT_EQ(at(*f, 0, frmPipgTran::ColMonthTot), "150");
    EXPECT_EQ(shown(*f, "txtTotAmt"), "50");

    // The closed account's cells refuse every key; an open one takes digits,
    // the first key after a move replacing the cell.
    key(*f, 1, frmPipgTran::ColCr, "15");
    EXPECT_EQ(at(*f, 1, frmPipgTran::ColCr), "");
    key(*f, 0, frmPipgTran::ColCr, "7x5");
    EXPECT_EQ(at(*f, 0, frmPipgTran::ColCr), "75");
    key(*f, 0, frmPipgTran::ColDr, "");
    EXPECT_EQ(shown(*f, "txtTotAmt"), "75");

    // The totals count the lines with an account.
    dialogs().clear();
    click(*f, "cmdTotal");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].title, "Totaling");
    EXPECT_EQ(dialogs().messages[0].text, "Total for this agent is : 75\n\nAmount Received in total a/cs : 1\n"
                                          "Amount not Received in a/cs : 1\n\nTotal no of A/cs : 2");

    // In Gujarati the accounts go by opening date, then number.
    ts->setLanguage("Gujarati");
    click(*f, "cmdLoad");
    EXPECT_EQ(at(*f, 0, frmPipgTran::ColNum), "000002");
    EXPECT_EQ(at(*f, 1, frmPipgTran::ColNum), "000001");
}

TEST_P(CollectionSheetTest, SavingTwiceGivesTheSameRowsAndOneDayTotalAndRemoveTakesTheTotalToo)
{
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "Y");
    // An account moved to another agent keeps its entry of the day.
    pipg("000005", "0007", kDay, 5, 0);
    auto f = sheet();
    ASSERT_EQ(at(*f, 2, frmPipgTran::ColNum), "000005");
    key(*f, 0, frmPipgTran::ColCr, "75");
    for (int i = 0; i < 2; ++i) {
        dialogs().clear();
        click(*f, "cmdSave");
        ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.startsWith("Process Over\nThe agent's collection of "))
            << dialogs().messages[0].text.toStdString();
        EXPECT_TRUE(dialogs().messages[0].text.endsWith(" is booked: cash debited and the daily deposit head "
                                                        "credited."))
            << dialogs().messages[0].text.toStdString();
        EXPECT_EQ(rowsOf("0007", kDay), 2);
        EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM PipgTran WHERE Num = '000001' AND TranDate = ?", {kDay}).toDouble(),
                         75);
        QSqlQuery q = db().query("SELECT Cr_Amt, Dr_Ac, Cr_Ac, Narration, M_Type, AcNo FROM TranMast "
                                 "WHERE Ano = '0007' AND RptMod = 'PENT'");
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 80);
        EXPECT_EQ(q.value(1).toString(), "CASH A/C");
        EXPECT_EQ(q.value(2).toString(), "DAILY DEPOSITS");
        EXPECT_EQ(q.value(3).toString(), "Kanu Agent");
        EXPECT_EQ(q.value(4).toString(), "PIPG");
        EXPECT_FALSE(q.next()) << "one day total";
    }
    // Other agents, other days and the withdrawal are untouched.
    EXPECT_EQ(rowsOf("0008", kDay), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000001'"), 4);
    ledgerInStep();

    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(rowsOf("0007", kDay), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Ano = '0007'"), 0);
    EXPECT_EQ(at(*f, 0, frmPipgTran::ColCr), "");
    ledgerInStep();
}

// Two desks saving one agent's sheet of one day at the same moment: the
// second waits for the first and replaces what it wrote, so the day keeps
// one sheet and one day total, on both engines.
TEST_P(CollectionSheetTest, OneSheetSavedAtTwoDesksAtOnceIsKeptOnce)
{
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "Y");
    addDaily("000006", "0007", QDate(2024, 1, 5), "Falgun");
    const QList<SheetAmount> amounts{{.num = "000001", .crAmt = 75}, {.num = "000006", .crAmt = 25}};
    const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
        SaveCollectionSheet(desk, "0007", "Kanu Agent", kDay, amounts);
    });
    EXPECT_EQ(race.first.failure + race.second.failure, "");
    EXPECT_EQ(race.done(), 2);
    EXPECT_EQ(rowsOf("0007", kDay), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Ano = '0007' AND RptMod = 'PENT'"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT SUM(Cr_Amt) FROM TranMast WHERE Ano = '0007' AND RptMod = 'PENT'").toDouble(), 100);
    ledgerInStep();
}

// One account's month posted at two desks at once is kept once.
TEST_P(CollectionSheetTest, OneAccountsMonthPostedAtTwoDesksAtOnceIsKeptOnce)
{
    addDaily("000006", "0007", QDate(2024, 1, 5), "Falgun");
    const QList<double> amounts{10, 0, 20};
    const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
        SaveMonthCollections(desk, "000006", "0007", kDay, amounts);
    });
    EXPECT_EQ(race.first.failure + race.second.failure, "");
    EXPECT_EQ(race.done(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000006' AND RptMod = 'PENT'"), 2);
    EXPECT_DOUBLE_EQ(value("SELECT SUM(Cr_Amt) FROM PipgTran WHERE Num = '000006' AND RptMod = 'PENT'").toDouble(), 30);
}

// Agent 0007's sheet of the day saves 000006: 75 while another desk posts
// 000006's month with the same 75 on that day, in either order, with
// AutoPost: each screen replaces the account's lines of the day under the
// account's row, so the second waits for the first and replaces what it
// wrote. The account is credited 75 once, and the agent's day total in the
// ledger is what the agent's lines of the day come to (000001's 50 and 75).
TEST_P(CollectionSheetTest, ASheetAndTheMonthPostingOfItsLinesAtTwoDesksKeepOneSetAndItsDayTotal)
{
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "Y");
    addDaily("000006", "0007", QDate(2024, 1, 5), "Falgun");
    QList<double> month(30, 0.0);
    month[kDay.day() - 1] = 75;
    const auto saveSheet = [&](Session& desk) {
        SaveCollectionSheet(desk, "0007", "Kanu Agent", kDay, {{.num = "000001", .crAmt = 50}, {.num = "000006", .crAmt = 75}});
    };
    const auto postMonth = [&](Session& desk) { SaveMonthCollections(desk, "000006", "0007", kDay, month); };
    for (bool sheetFirst : {true, false}) {
        SCOPED_TRACE(sheetFirst ? "the sheet first" : "the month first");
        const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
            if ((&desk == &session()) == sheetFirst)
                saveSheet(desk);
            else
                postMonth(desk);
        });
        EXPECT_EQ(race.first.failure + race.second.failure, "");
        EXPECT_EQ(race.done(), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000006' AND RptMod = 'PENT'"), 1);
        EXPECT_DOUBLE_EQ(creditOf("000006", kDay), 75);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Ano = '0007' AND RptMod = 'PENT'"), 1);
        EXPECT_DOUBLE_EQ(value("SELECT SUM(Cr_Amt) FROM TranMast WHERE Ano = '0007' AND RptMod = 'PENT'").toDouble(),
                         125);
        ledgerInStep();
    }
}

// Eight desks at once with AutoPost: four save agent 0007's sheets of
// 11/06 to 14/06 (000006 to 000009: 50 each), four post those accounts'
// months (75 on each of those days). Each day's lines of an account are
// replaced under the account's row, whichever screen replaces them: every
// desk saves, none is stopped, each account keeps one line a day (the last
// saved), and each of the agent's day totals is what its lines come to. On
// PostgreSQL the desks were seen waiting for each other's locks.
TEST_P(CollectionSheetTest, EightDesksSavingSheetsAndMonthPostingsOfTheSameLinesKeepOneSetAndTheDayTotals)
{
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "Y");
    const QStringList nums{"000006", "000007", "000008", "000009"};
    for (const QString& num : nums)
        addDaily(num, "0007", QDate(2024, 1, 5), "Falgun " + num);
    QList<QDate> days;
    QList<double> month(30, 0.0);
    for (int d = 11; d <= 14; ++d) {
        days << QDate(2024, 6, d);
        month[d - 1] = 75;
    }
    const ManyDeskOutcome race = raceDesks(*ts, 8, [&](int i, Session& desk, ScriptedDialogs&) {
        if (i < 4) {
            QList<SheetAmount> lines;
            for (const QString& num : nums)
                lines << SheetAmount{.num = num, .crAmt = 50};
            SaveCollectionSheet(desk, "0007", "Kanu Agent", days[i], lines);
        } else {
            SaveMonthCollections(desk, nums[i - 4], "0007", days[0], month);
        }
    });
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(race.desks[i].failure, "");
        EXPECT_TRUE(race.desks[i].done) << race.desks[i].refusal.toStdString();
    }
    for (const QDate& day : days) {
        SCOPED_TRACE(day.toString("dd/MM/yyyy").toStdString());
        for (const QString& num : nums) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = ? AND TranDate = ? AND RptMod = 'PENT'",
                            {num, day}),
                      1)
                << num.toStdString();
            const double credit = creditOf(num, day);
            EXPECT_TRUE(credit == 50 || credit == 75) << num.toStdString() << ": " << credit;
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Ano = '0007' AND TranDate = ? AND RptMod = 'PENT'", {day}),
                  1);
        EXPECT_DOUBLE_EQ(value("SELECT SUM(Cr_Amt) FROM TranMast WHERE Ano = '0007' AND TranDate = ? AND RptMod = "
                               "'PENT'",
                               {day})
                             .toDouble(),
                         value("SELECT SUM(Cr_Amt) FROM PipgTran WHERE Ano = '0007' AND TranDate = ? AND RptMod = "
                               "'PENT'",
                               {day})
                             .toDouble());
    }
    ledgerInStep();
    RecordProperty("lock_samples", race.samples);
    RecordProperty("lock_samples_with_a_desk_waiting", race.samplesWithAWait);
    RecordProperty("desks_waiting_at_once_at_most", race.mostWaiting);
    if (db().engine() == Engine::PostgreSQL)
        EXPECT_GT(race.samplesWithAWait, 0) << race.samples << " samples";
}

// With AutoPost, the month posting moves the agents' day totals with the
// lines it replaces: a day's line changed, or moved to another agent, leaves
// each agent's total what its lines come to, as the month check's removal
// of a line does. A closed account's lines do
// not move to another agent: the day's line is refused in the books' words.
TEST_P(CollectionSheetTest, TheMonthPostingMovesTheAgentsDayTotalsWithItsLines)
{
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "Y");
    addDaily("000006", "0007", QDate(2024, 1, 5), "Falgun");
    SaveCollectionSheet(session(), "0007", "Kanu Agent", kDay, {{.num = "000001", .crAmt = 50}, {.num = "000006", .crAmt = 30}});
    const auto dayTotal = [&](const QString& ano) {
        return value("SELECT COALESCE(SUM(Cr_Amt), 0) FROM TranMast WHERE Ano = ? AND TranDate = ? AND RptMod = 'PENT'",
                     {ano, kDay})
            .toDouble();
    };
    ASSERT_DOUBLE_EQ(dayTotal("0007"), 80);
    QList<double> month(30, 0.0);
    month[kDay.day() - 1] = 40;
    SaveMonthCollections(session(), "000006", "0007", kDay, month);
    EXPECT_DOUBLE_EQ(dayTotal("0007"), 90);
    ledgerInStep();
    // Posted under agent 0008, the line moves, and so does its 40 (beside
    // 000005's 40 of that agent's day).
    SaveMonthCollections(session(), "000006", "0008", kDay, month);
    EXPECT_DOUBLE_EQ(dayTotal("0007"), 50);
    EXPECT_DOUBLE_EQ(dayTotal("0008"), 80);
    ledgerInStep();
    // The month check's removal of the line takes its 40 from the day too.
    EXPECT_EQ(RemoveCollectionRow(session(), value("SELECT Rno FROM PipgTran WHERE Num = '000006'").toLongLong()),
              RowRemoval::Removed);
    EXPECT_DOUBLE_EQ(dayTotal("0008"), 40);
    ledgerInStep();
    // 000001 moved to agent 0008 takes its 50 of the day there.
    TransferDailyAccount(session(), "000001", "0008", kDay);
    EXPECT_DOUBLE_EQ(dayTotal("0007"), 0);
    EXPECT_DOUBLE_EQ(dayTotal("0008"), 90);
    ledgerInStep();

    // 000003, closed on 09/06, took 75 from agent 0007 on 03/06.
    const QDate jun3(2024, 6, 3);
    pipg("000003", "0007", jun3, 75, 0);
    const qint64 lines = count("SELECT COUNT(*) FROM PipgTran");
    const double before = dayTotal("0007");
    QList<double> closedMonth(30, 0.0);
    closedMonth[2] = 75;
    try {
        SaveMonthCollections(session(), "000003", "0008", jun3, closedMonth);
        ADD_FAILURE() << "a closed account's line moved to another agent";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("Daily deposit 000003 was closed on 09/06/2024"))
            << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000003' AND Ano = '0007'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran"), lines);
    EXPECT_DOUBLE_EQ(dayTotal("0007"), before);
}

// A collection line is a row of its daily account that the books' door does
// not see in TranMast: each writer of the lines (the sheet's save and
// removal, the month posting, the month check's removal, the closing
// screen's recent posting) refuses a line it adds, changes or takes away in
// the door's own words where the account's row on that day may not stand,
// and changes nothing; a line saved as it stood passes.
TEST_P(CollectionSheetTest, ALineWhereItsAccountsRowMayNotStandIsRefusedInTheBooksWords)
{
    addDaily("000006", "0007", QDate(2024, 1, 5), "Falgun");
    const struct {
        const char* condition;
        const char* make;
        const char* undo;
        const char* words;
        bool ofTheAccount;  // another account's line stands
    } conditions[] = {
        {"the account closed", "UPDATE PipdaMas SET cl_Dt = '2024-06-30' WHERE Num = '000001'",
         "UPDATE PipdaMas SET cl_Dt = NULL WHERE Num = '000001'",
         "Daily deposit 000001 was closed on 30/06/2024: a closed account takes no entry, of any date.", true},
        {"a closed year", "INSERT INTO YearEndRun (FinYear, BalanceDate) VALUES ('2024-2025', '2025-03-31')",
         "DELETE FROM YearEndRun",
         "The year end closed the books up to 31/03/2025: no entry can be dated 10/06/2024.", false},
        {"a stored run's days",
         "INSERT INTO All_Inte (AcNo, Int_Type, Int_Date, Int_FromDate, Int_UpToDate, Int_Amt_Cr) "
         "VALUES ('000001', 'PIPG', '2024-06-30', '2024-06-01', '2024-06-30', 5)",
         "DELETE FROM All_Inte",
         "Daily deposit 000001 has the interest run of 30/06/2024 stored for the days 01/06/2024 to 30/06/2024, not "
         "posted: an entry dated 10/06/2024 falls inside them", true},
    };
    qint64 rno = 0;  // a line of the day, the month check's to remove
    QList<double> june(30, 0.0);
    june[1] = 100;
    june[9] = 60;
    const struct {
        const char* writer;
        std::function<void()> write;
    } writers[] = {
        {"the sheet", [&] { SaveCollectionSheet(session(), "0007", "Kanu Agent", kDay, {{.num = "000001", .crAmt = 60}}); }},
        {"the sheet's removal", [&] { RemoveCollectionSheet(session(), "0007", kDay); }},
        {"the month posting", [&] { SaveMonthCollections(session(), "000001", "0007", kDay, june); }},
        {"the month check's removal", [&] { RemoveCollectionRow(session(), rno); }},
        {"the recent posting", [&] { AddRecentCollection(session(), "000001", "0007", kDay, 10); }},
    };
    // The account's lines: how many, and what they come to.
    const auto lines = [&] {
        return QStringLiteral("%1 %2").arg(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000001'"))
            .arg(value("SELECT SUM(Cr_Amt) - SUM(Dr_Amt) FROM PipgTran WHERE Num = '000001'").toDouble());
    };
    const QString before = lines();
    for (const auto& c : conditions) {
        SCOPED_TRACE(c.condition);
        db().exec(c.make);
        rno = value("SELECT MIN(Rno) FROM PipgTran WHERE Num = '000001' AND TranDate = ?", {kDay}).toLongLong();
        for (const auto& w : writers) {
            SCOPED_TRACE(w.writer);
            QString said;
            try {
                w.write();
            } catch (const KoviraError& e) {
                said = e.description();
            }
            EXPECT_TRUE(said.startsWith(QLatin1String(c.words))) << said.toStdString();
            EXPECT_TRUE(said.endsWith("nothing was saved.")) << said.toStdString();
            EXPECT_EQ(lines(), before);
        }
        // The sheet with the account's lines as they stood, and a line of
        // another account where its own row stands.
        QList<SheetAmount> sheet{{.num = "000001", .crAmt = 50}};
        if (c.ofTheAccount)
            sheet.append({.num = "000006", .crAmt = 25});
        SaveCollectionSheet(session(), "0007", "Kanu Agent", kDay, sheet);
        EXPECT_EQ(lines(), "4 170") << "the day's two lines of 000001 are one of 50 now";
        EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000006'"), c.ofTheAccount ? 1 : 0);
        db().exec(c.undo);
        SaveCollectionSheet(session(), "0007", "Kanu Agent", kDay,
                            {{.num = "000001", .crAmt = 20}, {.num = "000001", .crAmt = 30}});
        ASSERT_EQ(lines(), before);
    }
    ledgerInStep();
}

// The clerk's mouse and keys on an amount cell: a click and figures, a
// double-click on the same cell and figures again replace what it held; a
// third decimal, a second point or a letter is refused in words as it is
// typed, the cell keeping what it held; the save stores what the cells show.
TEST_P(CollectionSheetTest, WhatIsTypedIntoACellIsTheAmountStoredOrIsRefusedInWords)
{
    auto f = sheet();
    QTableWidget* g = f->grid();
    const auto clickOn = [&](int row, int column, bool twice) {
        const QPoint at = g->visualRect(g->model()->index(row, column)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    };
    clickOn(0, frmPipgTran::ColCr, false);
    QTest::keyClicks(g, "500");
    clickOn(0, frmPipgTran::ColCr, true);
    QTest::keyClicks(g, "250");
    EXPECT_EQ(at(*f, 0, frmPipgTran::ColCr), "250");
    const struct {
        const char* typed;
        const char* kept;
        const char* words;
    } refused[] = {{"1.005", "1.00", "more than two decimals"}, {"1.2.3", "1.23", "is not an amount"},
                   {"7x", "7", "is not an amount"}};
    for (const auto& c : refused) {
        dialogs().clear();
        clickOn(0, frmPipgTran::ColDr, false);
        clickOn(0, frmPipgTran::ColCr, false);
        QTest::keyClicks(g, c.typed);
        EXPECT_EQ(at(*f, 0, frmPipgTran::ColCr), c.kept) << c.typed;
        ASSERT_EQ(dialogs().messages.size(), 1) << c.typed;
        EXPECT_TRUE(dialogs().messages[0].text.contains(c.words)) << dialogs().messages[0].text.toStdString();
        EXPECT_TRUE(dialogs().messages[0].text.contains("Account 000001, Cr.Amt")) << dialogs().messages[0].text.toStdString();
    }
    clickOn(0, frmPipgTran::ColDr, false);
    clickOn(0, frmPipgTran::ColCr, true);
    QTest::keyClicks(g, "250");
    dialogs().clear();
    click(*f, "cmdSave");
    EXPECT_DOUBLE_EQ(creditOf("000001", kDay), 250);
}

TEST_P(CollectionSheetTest, ARefusedSaveChangesNothing)
{
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "Y");
    auto f = sheet();
    struct Case {
        const char* why;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    const QList<Case> cases{
        {"a day after the working date", [&] { session().WorkingDate = kDay.addDays(-1); },
         [&] { session().WorkingDate = kDay; }},
        {"a closed day", [&] { session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y"); },
         [&] { session().PolicyIni.WriteValue("GENERAL", "DateLock", "N"); }},
        {"a missing posting head", [&] { session().PolicyIni.WriteValue("PIPG", "DailyPosting", "NO SUCH HEAD"); },
         [&] { session().PolicyIni.WriteValue("PIPG", "DailyPosting", "DAILY DEPOSITS"); }},
        {"an amount with two points", [&] { f->grid()->item(0, frmPipgTran::ColCr)->setText("1.2.3"); },
         [&] { f->grid()->item(0, frmPipgTran::ColCr)->setText("50"); }},
        {"an unknown agent", [&] { edit(*f, "txtAno")->setText("0099"); },
         [&] { edit(*f, "txtAno")->setText("0007"); }},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        c.arrange();
        click(*f, "cmdSave");
        EXPECT_FALSE(dialogs().messages.isEmpty()) << c.why;
        EXPECT_NE(dialogs().messages.last().text, "Process Over") << c.why;
        EXPECT_EQ(rowsOf("0007", kDay), 2) << c.why;
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0) << c.why;
        c.undo();
    }
}

TEST_P(CollectionSheetTest, TheMonthPostingCoversTheCalendarMonthAndReplacesOnlyIt)
{
    struct Case {
        QDate day;
        int days;
    };
    for (const Case& c : {Case{QDate(2012, 2, 14), 29}, Case{QDate(2100, 2, 3), 28}, Case{QDate(2024, 7, 9), 31}}) {
        frmPipgTranAdvance f(session(), "000001", "0008", c.day);
        EXPECT_EQ(f.grid()->rowCount(), c.days + 1) << c.day.toString().toStdString();
        EXPECT_EQ(f.grid()->item(c.days - 1, 0)->text(),
                  QDate(c.day.year(), c.day.month(), c.days).toString("dd/MM/yyyy"));
    }

    frmPipgTranAdvance f(session(), "000001", "0008", kDay);
    // Two entries of the day show as their sum; the other days of June as
    // they stand.
    EXPECT_EQ(f.grid()->item(9, 1)->text(), "50");
    EXPECT_EQ(f.grid()->item(1, 1)->text(), "100");
    f.grid()->item(1, 1)->setText("");
    f.grid()->item(4, 1)->setText("12.5");
    f.grid()->item(30, 1)->setText("99");  // the spare line is never saved
    f.cmdSave_Click();
    ASSERT_TRUE(dialogs().errors.isEmpty());
    QSqlQuery q = db().query("SELECT TranDate, Cr_Amt, Ano FROM PipgTran WHERE Num = '000001' AND RptMod = 'PENT' "
                             "ORDER BY TranDate");
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3").arg(storedDate(q.value(0)).toString("dd/MM"), q.value(1).toString(),
                                               q.value(2).toString());
    EXPECT_EQ(rows, (QStringList{"10/05 50 0007", "05/06 12.5 0008", "10/06 50 0008"}));
    // The withdrawal of the month stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000001' AND TranType = 'W'"), 1);

    // An amount that is no number saves nothing.
    f.grid()->item(4, 1)->setText("1,500");
    f.cmdSave_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000001' AND RptMod = 'PENT'"), 3);
    ASSERT_FALSE(dialogs().messages.isEmpty());
}

TEST_P(CollectionSheetTest, TheMonthCheckListsTheMonthsAndRemovesOnlyACollectionRow)
{
    frmDailyDepoChecking f(session(), "000001", QDate(2024, 6, 1), QDate(2024, 6, 30));
    ASSERT_EQ(f.months()->rowCount(), 5);
    EXPECT_EQ(f.months()->item(0, 0)->text(), "05-2024");
    EXPECT_EQ(f.months()->item(0, 1)->text(), "50.00");
    EXPECT_EQ(f.months()->item(1, 0)->text(), "06-2024");
    EXPECT_EQ(f.months()->item(1, 1)->text(), "150.00");
    EXPECT_EQ(f.months()->item(3, 0)->text(), "Total Amount");
    EXPECT_EQ(f.months()->item(3, 1)->text(), "200.00");
    // The first month is shown.
    EXPECT_EQ(f.days()->item(0, 1)->text(), "0");
    f.months()->setCurrentCell(1, 0);
    ASSERT_EQ(f.days()->rowCount(), 4 + 4);
    EXPECT_EQ(f.days()->item(0, 0)->text(), "Opening Balance");
    EXPECT_EQ(f.days()->item(0, 1)->text(), "50");
    EXPECT_EQ(f.days()->item(2, 1)->text(), "-30") << "the withdrawal takes out";
    EXPECT_EQ(f.days()->item(6, 1)->text(), "120");
    EXPECT_EQ(f.days()->item(7, 1)->text(), "170");

    // The withdrawal is refused, before any question.
    f.days()->setCurrentCell(2, 0);
    dialogs().clear();
    f.cmdRemove_Click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("Only a collection row")) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000001'"), 5);
    // A line without a row says so.
    f.days()->setCurrentCell(6, 0);
    dialogs().clear();
    f.cmdRemove_Click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("nothing was removed"));
    // A collection row goes, after the question.
    f.days()->setCurrentCell(1, 0);
    dialogs().clear();
    dialogs().answers.enqueue(Answer::Yes);
    f.cmdRemove_Click();
    ASSERT_EQ(dialogs().messages.size(), 2);
    EXPECT_EQ(dialogs().messages[1].text, "Record Deleted");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000001'"), 4);
    EXPECT_EQ(f.days()->rowCount(), 3 + 4);
}

TEST_P(CollectionSheetTest, InsertAndCtrlMOnALineOpenTheMonthCheckAndTheMonthPosting)
{
    auto f = sheet();
    key(*f, 2, frmPipgTran::ColCr, "");
    QTest::keyClick(f->grid(), Qt::Key_Insert);
    EXPECT_TRUE(dialogs().modalScreens.isEmpty()) << "an empty line opens nothing";
    QString acNo;
    dialogs().modals.enqueue([&](QWidget* w) { acNo = w->property("AcNo").toString(); });
    key(*f, 0, frmPipgTran::ColCr, "");
    QTest::keyClick(f->grid(), Qt::Key_Insert);
    QString ano;
    dialogs().modals.enqueue([&](QWidget* w) { ano = w->property("Ano").toString(); });
    QTest::keyClick(f->grid(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(dialogs().modalScreens, (QStringList{"frmDailyDepoChecking", "frmPipgTranAdvance"}));
    EXPECT_EQ(acNo, "000001");
    EXPECT_EQ(ano, "0007");
}

TEST_P(CollectionSheetTest, TheAgentsFileAddsTheRecordsOfItsOpenAccountsAndSavesTheSheet)
{
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "Y");
    addDaily("000006", "0007", QDate(2024, 1, 5), "Farida");
    // In Gujarati the file's letters are the display font's.
    db().exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Dt, DailyAmt) VALUES (?, '0007', 'Gita', ?, 10)",
              {QString(QChar(0xC1)) + "12345", QDate(2024, 1, 5)});
    agentFile({record(kDay, "000005", "0008", 40), record(kDay, "000001", "0007", 0),
               record(kDay, "000099", "0007", 15), record(kDay, "000006", "0007", 25)});
    auto f = sheet();
    dialogs().clear();
    click(*f, "cmdImport");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_EQ(messageTexts(), (QStringList{"Total for this agent is : 75", "Process Over"}));
    EXPECT_EQ(rowsOf("0007", kDay), 2);
    EXPECT_DOUBLE_EQ(creditOf("000006", kDay), 25);
    EXPECT_DOUBLE_EQ(creditOf("000001", kDay), 50);
    EXPECT_EQ(rowsOf("0008", kDay), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE Ano = '0007'").toDouble(), 75);
    EXPECT_EQ(at(*f, 2, frmPipgTran::ColNum), "000006");
    EXPECT_EQ(at(*f, 2, frmPipgTran::ColCr), "25");
    ledgerInStep();

    ts->setLanguage("Gujarati");
    agentFile({record(kDay, "A12345", "0007", 30)});
    dialogs().clear();
    click(*f, "cmdImport");
    EXPECT_DOUBLE_EQ(creditOf(QString(QChar(0xC1)) + "12345", kDay), 30);
    EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE Ano = '0007'").toDouble(), 105);
    ledgerInStep();
}

TEST_P(CollectionSheetTest, AFileOfAnotherDayImportsNothingAndAnUnreadableOneChangesNothing)
{
    addDaily("000006", "0007", QDate(2024, 1, 5), "Farida");
    auto f = sheet();
    // A later record of another day spoils the whole file; the sheet is
    // still saved as it stood.
    agentFile({record(kDay, "000006", "0007", 25), record(kDay.addDays(-1), "000001", "0007", 10)});
    dialogs().clear();
    click(*f, "cmdImport");
    EXPECT_EQ(messageTexts(), (QStringList{"Backup Date and Restore Date not match, Data not restored",
                                           "Total for this agent is : 50", "Process Over"}));
    EXPECT_DOUBLE_EQ(creditOf("000006", kDay), 0);
    EXPECT_DOUBLE_EQ(creditOf("000001", kDay), 50);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0) << "without AutoPost the ledger is left alone";

    struct Case {
        std::function<void()> arrange;
        QString said;
    };
    const QList<Case> cases{
        {[&] { session().PolicyIni.WriteValue("GENERAL", "AgentFloppy", ts->path("nowhere")); }, "cannot be read"},
        {[&] {
             QDir(ts->path("floppy")).removeRecursively();
             QDir().mkpath(ts->path("floppy"));
             session().PolicyIni.WriteValue("GENERAL", "AgentFloppy", ts->path("floppy"));
         },
         "holds no table"},
        {[&] { edit(*f, "txtAno")->setText("0099"); }, "Agent not Exist, please verify it"},
    };
    for (const Case& c : cases) {
        c.arrange();
        dialogs().clear();
        click(*f, "cmdImport");
        ASSERT_EQ(dialogs().messages.size(), 1) << c.said.toStdString();
        EXPECT_TRUE(dialogs().messages[0].text.contains(c.said)) << dialogs().messages[0].text.toStdString();
        EXPECT_EQ(rowsOf("0007", kDay), 1);
    }
}

// An agent's file holding an amount that is no amount (infinite, not a
// number, beyond the largest) is refused whole, naming the record; the save
// of a sheet refuses such an amount too.
TEST_P(CollectionSheetTest, AnAmountThatIsNoAmountImportsNothing)
{
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "Y");
    const QDate day(2024, 6, 15);
    session().WorkingDate = day;
    addAgent("A1", "Agent A1");
    db().exec("UPDATE PipdaMas SET Ano = 'A1', cl_Dt = NULL WHERE Num IN ('000001', '000003')");
    const QString folder = ts->path("floppy");
    QDir().mkpath(folder);
    session().PolicyIni.WriteValue("GENERAL", "AgentFloppy", folder);
    for (const char* name : {"amount-inf.dbf", "amount-nan.dbf", "amount-huge.dbf"}) {
        QFile::remove(folder + "/PIDATATR.DBF");
        ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("dbf/") + QLatin1String(name)), folder + "/PIDATATR.DBF"));
        dialogs().clear();
        EXPECT_EQ(ImportAgentFile(session(), "A1", day, AgentFileSource::Floppy), AgentImportOutcome::Stopped) << name;
        ASSERT_EQ(dialogs().messages.size(), 1) << name;
        EXPECT_TRUE(dialogs().messages[0].text.startsWith("Record 1 of")) << dialogs().messages[0].text.toStdString();
        EXPECT_TRUE(dialogs().messages[0].text.contains("(account 000001)")) << dialogs().messages[0].text.toStdString();
        EXPECT_EQ(rowsOf("A1", day), 0) << name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0) << name;
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (const QList<SheetAmount>& amounts :
         {QList<SheetAmount>{{.num = "000001", .crAmt = inf}}, QList<SheetAmount>{{.num = "000001", .crAmt = NAN}},
          QList<SheetAmount>{{.num = "000001", .crAmt = 6e12}, {.num = "000003", .crAmt = 6e12}}}) {
        dialogs().clear();
        EXPECT_THROW(SaveCollectionSheet(session(), "A1", "Agent A1", day, amounts), Refused);
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains("nothing was saved")) << dialogs().messages[0].text.toStdString();
        EXPECT_EQ(rowsOf("A1", day), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    }
}

KOVIRA_INSTANTIATE_ENGINES(CollectionSheetTest);

} // namespace
