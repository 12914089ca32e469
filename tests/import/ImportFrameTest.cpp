// What every import shares: the posting heads a run reads from the
// settings, the texts the books cannot hold, the ledger written in bulk with
// the day totals of its days, and a second desk that starts the same import.

#include "ImportFixture.h"

#include "import/ImportFrame.h"
#include "import/ImportLedger.h"
#include "import/ImportMonthlyDeposit.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "support/TwoDesks.h"

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

class ImportFrame : public ImportTest {};

// A head is read once per run, however many rows need it; an empty one
// refuses the run in words naming the key, and nothing is recorded.
TEST_P(ImportFrame, APostingHeadIsReadOncePerRunAndAnEmptyOneRefusesIt)
{
    const ImportKind kind{"TEST", "test", QString()};
    QStringList heads;
    const auto build = [&](ImportPlan& plan, ImportSource&) {
        heads << plan.head("PIPG", "DailyPosting");
        session().PolicyIni.WriteValue("PIPG", "DailyPosting", "Changed meanwhile");
        heads << plan.head("PIPG", "DailyPosting");
    };
    session().PolicyIni.WriteValue("PIPG", "DailyPosting", "");
    try {
        runImport(session(), kind, folder(), build);
        ADD_FAILURE() << "an empty head";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("[PIPG] DailyPosting")) << e.description().toStdString();
    }
    EXPECT_FALSE(importRunOf(db(), "TEST"));

    session().PolicyIni.WriteValue("PIPG", "DailyPosting", "Daily Deposit A/c");
    heads.clear();
    runImport(session(), kind, folder(), build);
    EXPECT_EQ(heads, (QStringList{"Daily Deposit A/c", "Daily Deposit A/c"}));
    EXPECT_TRUE(importRunOf(db(), "TEST"));
}

// Ledger rows a run replaces go in its transaction, through the bulk path:
// counted in the report, taken out of the heads' check, the day totals in
// step; conditions that name one row twice refuse the run, which then
// removes nothing.
TEST_P(ImportFrame, ARunReplacesTheLedgerRowsItNames)
{
    const auto posted = [&](const QString& ano, const QDate& day, double amount) {
        TranRow row;
        row.M_Type = "PIPG";
        row.Ano = ano;
        row.TranDate = day;
        row.Cr_Amt = amount;
        row.Cr_Ac = "DAILY DEPOSIT A/C";
        row.Dr_Ac = "CASH A/C";
        row.RptMod = "PENT";
        return row;
    };
    const QDate day(2010, 4, 3);
    {
        Transaction t(db());
        insertTranRow(db(), posted("1", day, 100));
        insertTranRow(db(), posted("2", day, 70));
        t.commit();
    }
    const QString where = "RptMod = ? AND Ano = ? AND TranDate = ?";
    const auto build = [&](bool twice) {
        return [&, twice](ImportPlan& plan, ImportSource&) {
            plan.removeLedgerRows(where, {"PENT", "1", day});
            if (twice)
                plan.removeLedgerRows("RptMod = ? AND TranDate = ?", {"PENT", day});
            const TranRow row = posted("1", day, 130);
            plan.addLedgerRow(row, {"Sheet", 1});
            plan.amountRead("TranMast", 130);
            plan.headMoved("DAILY DEPOSIT A/C", 130);
            plan.headMoved("CASH A/C", -130);
        };
    };

    try {
        runImport(session(), {"TWICE", "test", QString()}, folder(), build(true));
        ADD_FAILURE() << "a row named twice";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("3 rows to replace, 2 removed")) << e.description().toStdString();
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TranMast").toInt(), 2);

    const ImportReport report = runImport(session(), {"TEST", "test", QString()}, folder(), build(false));
    EXPECT_EQ(report.ledgerRowsRemoved, 1);
    EXPECT_TRUE(report.text().contains("Rows replaced:\n  TranMast: 1 (amounts 100.00)")) << report.text().toStdString();
    EXPECT_EQ(report.headsReconciled, 2);
    const QList<QSqlRecord> rows = db().records("SELECT Ano, Cr_Amt FROM TranMast ORDER BY Ano");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0].value("Cr_Amt").toDouble(), 130);
    EXPECT_DOUBLE_EQ(rows[1].value("Cr_Amt").toDouble(), 70) << "a row no condition names stays";
    EXPECT_DOUBLE_EQ(headBalance(db(), "DAILY DEPOSIT A/C", QDate()), 200);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A text of the former data that the books cannot hold (a NUL or a control
// character, more characters than its column) is refused naming the file and
// the record, and never in the words said to a clerk who typed it; nothing
// is written. (A journal leg's leaves out its voucher alone, a cash-book
// row's the row: the ledger's own tests.)
TEST_P(ImportFrame, AFormerTextTheBooksCannotHoldIsRefusedByItsRecord)
{
    const QList<DbaseField> journal{{"JNO", 'N', 6},     {"JDATE", 'D', 8},   {"JACCOUNT", 'C', 30},
                                    {"JCr", 'N', 12, 2}, {"JDr", 'N', 12, 2}, {"JNARRATION", 'C', 60}};
    const QList<DbaseField> heads{{"Name", 'C', 30}, {"AType", 'C', 10}, {"Op_Dr", 'N', 12, 2}, {"Op_Cr", 'N', 12, 2}};
    const QList<DbaseField> cashBook{{"Tran_Date", 'D', 8}, {"Cash_Bank", 'C', 30}, {"Other_Acc", 'C', 30},
                                     {"Pay_Rec", 'C', 10},  {"Amount", 'N', 12, 2}, {"Narration", 'C', 254}};
    struct Case {
        const char* what;
        QByteArray head;       // the third head's name
        QByteArray account;    // the journal's account
        QByteArray narration;  // the cash book's narration
        const char* said;
    };
    const QList<Case> cases{
        {"a NUL in a head's name", QByteArray("Cash\0A/c", 8), "Cash", "Shares", "AccMas00, record 3: Name holds a NUL"},
        {"a tab in a head's name", "Cash\tA/c", "Cash", "Shares", "AccMas00, record 3: the text for Acc_Mast.Name holds a tab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table("Jentry00", journal, {{{1.0, QDate(2009, 4, 1), c.account, 10.0, 0.0, "Voucher"}},
                                    {{1.0, QDate(2009, 4, 1), "Bank", 0.0, 10.0, "Voucher"}}});
        table("AccMas00", heads, {{{"Bank", "BANK", 0.0, 0.0}}, {{"Shares", "LIABILITY", 0.0, 0.0}},
                                  {{c.head, "CASH", 0.0, 0.0}}});
        table("Agroup00", {{"Disp_Group", 'C', 30}, {"AType", 'C', 10}}, {});
        table("Cashbk00", cashBook, {{{QDate(2009, 4, 2), "Bank", "Shares", "RECEIVED", 5.0, c.narration}}});
        try {
            ImportLedger(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            const QString said = e.description();
            EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << said.toStdString();
            EXPECT_TRUE(said.contains("Nothing was imported")) << said.toStdString();
            for (const char* typed : {"Type it", "type it", "Shorten"})
                EXPECT_FALSE(said.contains(QString::fromLatin1(typed))) << said.toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
    }
}

// The ledger goes in many rows to a statement, every row whole; the heads'
// day totals are summed again for the days the run wrote and removed rows
// on, and for no other day (a day summed again would lose the mark left on
// its totals here).
TEST_P(ImportFrame, TheLedgerIsWrittenInBulkAndOnlyItsDaysAreSummedAgain)
{
    const auto posted = [](const QDate& day, double amount, const QString& narration) {
        TranRow row;
        row.M_Type = row.RptMod = "JRNL";
        row.TranDate = day;
        row.Cr_Amt = amount;
        row.Cr_Ac = "Bank A/c";
        row.Dr_Ac = "Cash A/c";
        row.Narration = narration;
        return row;
    };
    const QDate untouched(2009, 3, 1), replaced(2009, 3, 2);
    {
        Transaction t(db());
        insertTranRow(db(), posted(untouched, 40, "Before"));
        insertTranRow(db(), posted(replaced, 60, "Replaced"));
        t.commit();
    }
    db().exec("UPDATE HeadDayTotal SET Credits = Credits + 1000 WHERE TranDate = ? AND Head = 'Bank A/c'", {untouched});

    // More rows than one statement and one part take; some undated.
    constexpr int kRows = 2345;
    const auto build = [&](ImportPlan& plan, ImportSource&) {
        plan.removeLedgerRows("Narration = ?", {"Replaced"});
        for (int i = 0; i < kRows; ++i) {
            TranRow row = posted(i % 97 == 0 ? QDate() : QDate(2009, 4, 1).addDays(i % 30), 1 + i % 7,
                                 QStringLiteral("Row %1").arg(i));
            row.AcNo = QStringLiteral("%1").arg(i % 500, 6, 10, QLatin1Char('0'));
            plan.addLedgerRow(row, {"Sheet", i + 1});
            plan.amountRead("TranMast", row.Cr_Amt);
            plan.headMoved("Bank A/c", row.Cr_Amt);
            plan.headMoved("Cash A/c", -row.Cr_Amt);
        }
    };
    const ImportReport report = runImport(session(), {"TEST", "test", QString()}, folder(), build);
    EXPECT_EQ(report.targets.last().written, kRows);
    EXPECT_EQ(report.ledgerRowsRemoved, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Narration LIKE 'Row %'"), kRows);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Narration = 'Row 2344' AND AcNo = '000344' AND Cr_Amt = 7 "
                    "AND TranDate = ?",
                    {QDate(2009, 4, 1).addDays(2344 % 30)}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate IS NULL"), (kRows + 96) / 97);

    // Only the mark on the day the run did not touch is left.
    const QStringList differ = headDayTotalDifferences(db());
    rebuildHeadDayTotals(db());
    ASSERT_EQ(differ.size(), 1) << differ.join('\n').toStdString();
    EXPECT_TRUE(differ[0].startsWith("Bank A/c 01/03/2009 kept 1040.00")) << differ[0].toStdString();
}

// A movement row is held to its owner and to its owner's days by the
// columns of its target as the engines take their names, whatever the
// letter case a builder spells them in.
TEST_P(ImportFrame, AMovementRowIsHeldToItsOwnerByItsColumnsInAnyLetterCase)
{
    db().exec("INSERT INTO MMMember (Mno, Name, Op_Dt) VALUES ('000001', 'Ramesh Patel', ?)", {QDate(2010, 1, 1)});
    const auto build = [&](ImportPlan& plan, ImportSource&) {
        plan.requireOwner("MMSH_Mas");
        MasterTarget& shares = plan.target("ShareReg", QString(), {"MNO", "SH_DATE", "Sh_Amt"});
        const QList<QVariantList> rows{{"", QDate(2010, 2, 1), 100.0},
                                       {"000001", QDate(2009, 6, 1), 200.0},
                                       {"000001", QDate(2010, 3, 1), 300.0}};
        for (int i = 0; i < rows.size(); ++i) {
            plan.add(shares, rows[i], {"MMSH_Mas", i + 1});
            plan.amountRead("ShareReg.Sh_Amt", rows[i].value(2).toDouble());
        }
    };
    const QString text = runImport(session(), {"TEST", "test", QString()}, folder(), build).text();
    for (const char* said :
         {"MMSH_Mas, record 1: mno is empty, so the row names no member. The record was left out (Sh_Amt 100.00)",
          "MMSH_Mas, record 2: the row of member 000001 is dated 01/06/2009, before the member was opened on "
          "01/01/2010. The record was left out (Sh_Amt 200.00)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE Mno = '000001' AND Sh_Amt = 300"), 1);
}

// A part of the rows that the database refuses is written again row by row,
// so that the refusal names the record; nothing of the run stays.
TEST_P(ImportFrame, ARowTheDatabaseRefusesInABulkWriteIsNamedByItsRecord)
{
    const auto build = [&](ImportPlan& plan, ImportSource&) {
        // GujaratiName is keyed by account and kind: the run lists no key
        // to check, so the database is the one to refuse the twin.
        MasterTarget& names = plan.target("GujaratiName", QString(), {"AcNo", "M_Type", "Name"});
        for (int i = 0; i < 1500; ++i)
            plan.add(names, {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), "SAVE", "Holder"}, {"Names", i + 1});
        plan.add(names, {"000007", "SAVE", "Twin"}, {"Names", 1501});
    };
    try {
        runImport(session(), {"TEST", "test", QString()}, folder(), build);
        ADD_FAILURE() << "the twin went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().startsWith("Names, record 1501: ")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("Nothing was imported")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM GujaratiName"), 0);
    EXPECT_FALSE(importRunOf(db(), "TEST"));
}

// An import started at a second desk while the first desk's run of it is
// still writing is told, once the first has committed, when that one ran.
TEST_P(ImportFrame, ASecondDeskStartingTheSameImportIsToldWhenTheFirstRan)
{
    table("Pim_Mast",
          {{"Num", 'C', 6}, {"Ano", 'C', 4}, {"Name", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30},
           {"Add3", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8},
           {"MontAmt", 'N', 10, 2}, {"Op_Depo", 'N', 12, 2}, {"Op_Prod", 'N', 14, 2}},
          {{{"12", "1", "Ramesh", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QDate(2008, 5, 1),
             QVariant(), 500.0, 6000.0, 0.0}}});
    table("Pim_Tran", {{"Num", 'C', 6}}, {});
    const QString former = folder();
    const TwoDeskOutcome outcome =
        raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) { ImportMonthlyDeposit(desk, former); });
    EXPECT_TRUE(outcome.first.done) << outcome.first.failure;
    EXPECT_FALSE(outcome.second.done);
    EXPECT_NE(outcome.second.failure.find("The monthly deposit import ran on"), std::string::npos)
        << outcome.second.failure;
    EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(ImportFrame);

} // namespace
