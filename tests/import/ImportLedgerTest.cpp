// The import of the former general ledger: heads, groups, journal and cash
// book, written in one run that stands whole or not at all.

#include "ImportFixture.h"

#include "import/ImportLedger.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kJournal{{"JNO", 'N', 6},       {"JDATE", 'D', 8},     {"JACCOUNT", 'C', 30},
                                 {"JCr", 'N', 12, 2},   {"JDr", 'N', 12, 2},   {"JNARRATION", 'C', 60}};
const QList<DbaseField> kHeads{{"Name", 'C', 30}, {"AType", 'C', 10}, {"Op_Dr", 'N', 12, 2}, {"Op_Cr", 'N', 12, 2}};
const QList<DbaseField> kGroups{{"Disp_Group", 'C', 30}, {"AType", 'C', 10}};
const QList<DbaseField> kCashBook{{"Tran_Date", 'D', 8}, {"Cash_Bank", 'C', 30}, {"Other_Acc", 'C', 30},
                                  {"Pay_Rec", 'C', 10},  {"Amount", 'N', 12, 2}, {"Narration", 'C', 60}};

class LedgerImport : public ImportTest {
protected:
    // A former ledger: voucher 7 of three legs (and a deleted voucher 8),
    // four heads, a group, and a cash book with rows of every sort.
    void formerLedger(const QVariant& thirdJno = 7.0)
    {
        const QDate day(2009, 4, 1);
        table("Jentry00", kJournal,
              {{{7.0, day, "Salary A/c", 0.0, 500.0, "April salary"}},
               {{7.0, day, "Cash A/c", 300.0, 0.0, "April salary"}},
               {{thirdJno, day, "Bank Of Baroda", 200.0, 0.0, "April salary"}},
               {{8.0, day, "Cash A/c", 99.0, 0.0, "Deleted"}, true}});
        table("AccMas00", kHeads,
              {{{"Cash A/c", "CASH", 1000.0, 0.0}},
               {{"Bank Of Baroda", "BANK", 5000.0, 0.0}},
               {{"Salary A/c", "EXPENSE", QVariant(), QVariant()}},
               {{"Share Capital", "LIABILITY", 0.0, 6000.0}}});
        table("Agroup00", kGroups, {{{"Cash In Hand", "CASH"}}});
        table("Cashbk00", kCashBook,
              {{{QDate(2009, 4, 2), "Cash A/c", "Share Capital", "RECEIVED", 100.0, "Shares"}},
               {{QDate(2009, 4, 3), "CASH BOOK", "Salary A/c", "PAID", 50.0, "Salary"}},
               {{QDate(2009, 4, 4), QVariant(), "Salary A/c", QVariant(), 20.0, "No head"}},
               {{QDate(2009, 4, 5), "Cash A/c", "VAHIVATI EXPENSE A/C", "RECEIVED", 10.0, "Internal"}},
               {{QDate(2009, 4, 6), "Cash A/c", "vahivati expense a/c", "received", 5.0, "Not internal"}}});
    }
};

TEST_P(LedgerImport, BringsHeadsGroupsJournalAndCashBookOverInOneRun)
{
    formerLedger();
    const ImportReport report = ImportLedger(session(), folder());

    // The journal: one row per leg, the voucher's number on each.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL' AND RptMod = 'JRNL' AND Rec_No = 7 "
                    "AND Sid = 0 AND Dr_Ac IS NULL"),
              3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 8"), 0) << "a deleted record stays behind";
    // The cash book: "Cash A/c" is the cash book, anything else a bank book;
    // the former system's internal head stays behind, a head that only looks
    // like it does not.
    struct Row {
        QDate day;
        const char* kind;
        const char* crAc;
        double cr, dr;
    };
    for (const Row& r : {Row{QDate(2009, 4, 2), "CASH", "Cash A/c", 0, 100}, Row{QDate(2009, 4, 3), "BANK", "CASH BOOK", 50, 0},
                         Row{QDate(2009, 4, 4), "BANK", "", 20, 0}, Row{QDate(2009, 4, 6), "CASH", "Cash A/c", 5, 0}}) {
        const QList<QSqlRecord> rows =
            db().records("SELECT M_Type, RptMod, Cr_Ac, Cr_Amt, Dr_Amt, Rec_No FROM TranMast WHERE TranDate = ?", {r.day});
        ASSERT_EQ(rows.size(), 1) << r.day.toString().toStdString();
        EXPECT_EQ(rows[0].value("M_Type").toString(), QString::fromLatin1(r.kind));
        EXPECT_EQ(rows[0].value("RptMod").toString(), QString::fromLatin1(r.kind));
        EXPECT_EQ(rows[0].value("Cr_Ac").toString(), QString::fromLatin1(r.crAc));
        EXPECT_DOUBLE_EQ(rows[0].value("Cr_Amt").toDouble(), r.cr);
        EXPECT_DOUBLE_EQ(rows[0].value("Dr_Amt").toDouble(), r.dr);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?", {QDate(2009, 4, 5)}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name IN ('Cash A/c', 'Bank Of Baroda', 'Salary A/c', "
                    "'Share Capital')"),
              4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group WHERE Name = 'Cash In Hand' AND AType = 'CASH'"), 1);

    // The balances and the day totals agree with the former books.
    EXPECT_DOUBLE_EQ(headBalance(db(), "Cash A/c", QDate()), -1000 + 300 - 100 + 5);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Share Capital", QDate()), 6000 + 100);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_TRUE(tableAnalysed(db(), "TranMast"));

    // The report: what was read, taken, skipped and written.
    const QString text = report.text();
    EXPECT_TRUE(text.contains("Cashbk00: 5 read, 4 taken, 1 skipped (other head VAHIVATI EXPENSE A/C: 1)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Jentry00: 3 read, 3 taken")) << text.toStdString();
    EXPECT_TRUE(text.contains("TranMast: 7")) << text.toStdString();
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
    EXPECT_TRUE(text.contains("record 3: no cash or bank head")) << text.toStdString();
    EXPECT_GT(report.headsReconciled, 0);
    EXPECT_TRUE(dialogs().messages.isEmpty());

    // A second run adds nothing and says when the first ran.
    try {
        ImportLedger(session(), folder());
        ADD_FAILURE() << "a second run";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("ran on")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 7);
}

// A bad head, a missing table or a head already kept stops the run before
// it writes anything, naming the cause; the run may then be made again.
// The journal's narrations kept in its memo file: a memo file that is
// missing, or is another table's, is a fault of the file, named; nothing is
// imported and the press is not recorded as run, so that it runs once the
// table's own memo file is back.
TEST_P(LedgerImport, AMissingOrForeignMemoFileIsRefusedNamingItAndThePressRunsOnceItIsBack)
{
    formerLedger();
    QList<int> blocks;
    const QByteArray memo = dbaseMemoBytes(MemoForm::FoxPro, {"April salary", "April salary paid"}, &blocks);
    const QDate day(2009, 4, 1);
    table("Jentry00",
          {{"JNO", 'N', 6}, {"JDATE", 'D', 8}, {"JACCOUNT", 'C', 30}, {"JCr", 'N', 12, 2}, {"JDr", 'N', 12, 2},
           {"JNARRATION", 'M', 10}},
          {{{7.0, day, "Salary A/c", 0.0, 500.0, dbaseMemoPointer(DbaseKind::FoxPro2, blocks[0])}},
           {{7.0, day, "Cash A/c", 300.0, 0.0, dbaseMemoPointer(DbaseKind::FoxPro2, blocks[1])}},
           {{7.0, day, "Bank Of Baroda", 200.0, 0.0, QVariant()}}});
    const QString path = QDir(folder()).filePath("Jentry00.FPT");
    const auto writeMemo = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    struct Case {
        const char* what;
        QByteArray bytes;  // empty: no memo file
        const char* said;
    };
    const QList<Case> cases{
        {"missing", {}, "keeps the texts of its field JNARRATION in the memo file Jentry00.FPT, which does not lie "
                        "beside it: 2 of its values point into it"},
        {"another table's", dbaseMemoBytesAt(MemoForm::FoxPro, {{1, "Fixed deposit renewed"}}, 512),
         "holds none of the texts its field JNARRATION points to (2 values): it is not the table's own memo file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (!c.bytes.isEmpty())
            writeMemo(c.bytes);
        expectRefused([&] { ImportLedger(session(), folder()); }, QString::fromLatin1(c.said));
        expectRefused([&] { ImportLedger(session(), folder()); }, "Nothing was imported.");
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
    }
    writeMemo(memo);
    ImportLedger(session(), folder());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL' AND Rec_No = 7"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Narration = 'April salary paid'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 1);
}

TEST_P(LedgerImport, ARunThatCannotBeMadeWholeWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* said;
    };
    const QList<Case> cases{
        {"no cash book",
         [&] {
             formerLedger();
             QFile::remove(folder() + "/Cashbk00.DBF");
         },
         "holds no table Cashbk00"},
        {"a head kept already",
         [&] {
             formerLedger();
             db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('cash a/c', 'CASH')");
         },
         "Acc_Mast already holds the Name \"Cash A/c\""},
        // An opening stands on its own side: neither side is below 0.
        {"an opening below 0",
         [&] {
             formerLedger();
             table("AccMas00", kHeads,
                   {{{"Cash A/c", "CASH", 1000.0, 0.0}}, {{"Share Capital", "LIABILITY", 0.0, -6000.0}}});
         },
         "AccMas00, record 2: the field Op_Cr of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM Acc_Mast");
        c.prepare();
        const qint64 heads = count("SELECT COUNT(*) FROM Acc_Mast");
        try {
            ImportLedger(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.said))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("Nothing was imported")) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), heads);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
    }
}

// A cash-book row of a value that cannot be read or a text the books cannot
// hold is left out and listed with its figures, and the rest of the ledger,
// the chart with it, comes in.
TEST_P(LedgerImport, ACashBookRowThatCannotBeReadIsLeftOutAndListed)
{
    formerLedger();
    table("Cashbk00", {{"Tran_Date", 'D', 8}, {"Cash_Bank", 'C', 30}, {"Other_Acc", 'C', 30},
                       {"Pay_Rec", 'C', 10}, {"Amount", 'N', 12, 2}, {"Narration", 'C', 254}},
          {{{QDate(2009, 4, 2), "Cash A/c", "Share Capital", "RECEIVED", 100.0, QString(254, 'x')}},
           {{QDate(2009, 4, 3), "Cash A/c", "Share Capital", "RECEIVED", -1700.0, "Below 0"}},
           {{QDate(2009, 4, 4), "Cash A/c", "Share Capital", "RECEIVED", 40.0, "Kept"}}});
    const QString text = ImportLedger(session(), folder()).text();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const auto& [start, figures] :
         {std::pair{"Cashbk00, record 1: the text for TranMast.Narration has 254 characters",
                    "The record was left out (Tran_Date 02/04/2009, Amount 100.00), for a clerk to enter it."},
          std::pair{"Cashbk00, record 2: the field Amount of",
                    "The record was left out (Tran_Date 03/04/2009), for a clerk to enter it."}}) {
        bool listed = false;
        for (const QString& line : lines)
            listed = listed || (line.contains(QLatin1String(start)) && line.contains(QLatin1String(figures)));
        EXPECT_TRUE(listed) << start << "\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains("Cashbk00: 3 read, 1 taken, 2 skipped (a value that cannot be read: 2)"))
        << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type IN ('CASH', 'BANK')"), 1);
    EXPECT_GT(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM Acc_Mast"), 0);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A journal leg without a date ("00000000" or blank) is written undated, and
// the report names it by its record.
TEST_P(LedgerImport, AJournalLegWithoutADateIsListedByItsRecord)
{
    formerLedger();
    table("Jentry00", kJournal,
          {{{7.0, QByteArray("00000000"), "Salary A/c", 0.0, 300.0, "April salary"}},
           {{7.0, QByteArray("        "), "Cash A/c", 300.0, 0.0, "April salary"}},
           {{9.0, QDate(2009, 4, 1), "Bank Of Baroda", 200.0, 0.0, "April salary"}},
           {{9.0, QDate(2009, 4, 1), "Salary A/c", 0.0, 200.0, "April salary"}}});
    const ImportReport report = ImportLedger(session(), folder());
    const QString text = report.text();
    for (int record : {1, 2})
        EXPECT_TRUE(text.contains(QStringLiteral("Jentry00, record %1: JDATE is empty; the row is written without a date.")
                                      .arg(record)))
            << text.toStdString();
    EXPECT_FALSE(text.contains("Jentry00, record 3: JDATE")) << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL' AND TranDate IS NULL"), 2);
}

// A voucher's legs balance on each of the days they fall on. One that does
// not (a paisa out, or balancing only across two days), or that has a leg
// whose date is blank or cannot be read, is left out with all its legs and
// listed with its day and sums, for a clerk to enter it; the rest of the
// ledger (the other vouchers, the heads, the cash book) comes in.
TEST_P(LedgerImport, AVoucherOutOfBalanceIsLeftOutWithItsLegsAndTheRestComesIn)
{
    formerLedger();
    const QDate first(2009, 4, 1), second(2009, 4, 2);
    table("Jentry00", kJournal,
          {{{10.0, first, "Salary A/c", 0.0, 5351.00, "Salary"}},
           {{10.0, first, "Cash A/c", 5351.01, 0.0, "Salary"}},
           {{11.0, first, "Salary A/c", 0.0, 500.0, "Salary"}},
           {{11.0, first, "Cash A/c", 300.0, 0.0, "Salary"}},
           {{11.0, second, "Bank Of Baroda", 200.0, 0.0, "Salary"}},
           {{12.0, first, "Cash A/c", 40.0, 0.0, "Fee"}},
           {{12.0, QVariant(), "Salary A/c", 0.0, 40.0, "Fee"}},
           {{13.0, first, "Cash A/c", 70.0, 0.0, "Rent"}},
           {{13.0, QByteArray("20090231"), "Salary A/c", 0.0, 70.0, "Rent"}},
           {{14.0, first, "Salary A/c", 0.0, 25.0, "Kept"}},
           {{14.0, first, "Cash A/c", 25.0, 0.0, "Kept"}}});
    const ImportReport report = ImportLedger(session(), folder());
    const QString text = report.text();
    for (const char* line :
         {"Jentry00, records 1, 2: voucher 10 on 01/04/2009 does not balance: credits 5351.01, debits 5351.00. It was "
          "left out with its 2 legs, for a clerk to enter it.",
          "Jentry00, records 3, 4: voucher 11 on 01/04/2009 does not balance: credits 300.00, debits 500.00.",
          "Jentry00, record 5: voucher 11 on 02/04/2009 does not balance: credits 200.00, debits 0.00. It was left "
          "out with its leg",
          "Jentry00, record 6: voucher 12 on 01/04/2009 does not balance: credits 40.00, debits 0.00.",
          "Jentry00, record 7: voucher 12 without a date does not balance: credits 0.00, debits 40.00.",
          "Jentry00, record 8: voucher 13 on 01/04/2009 does not balance: credits 70.00, debits 0.00.",
          "Jentry00, record 9: voucher 13 without a date has a leg whose date cannot be read (record 9: the field "
          "JDATE of",
          "which is not a date (year, month and day as yyyymmdd)); credits 0.00, debits 70.00.",
          "7 vouchers of the former journal (Jentry00) were left out, as listed above",
          "Jentry00: 11 read, 2 taken, 9 skipped (voucher left out: 9)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL' AND Rec_No = 14"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type IN ('CASH', 'BANK')"), 4);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Cash A/c", QDate()), -1000 + 25 - 100 + 5);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 1);
}

// A value of one leg that cannot be read (an amount a former program wrote
// as asterisks for a number too wide, one mistyped, below 0 or of a
// fraction of a paisa; a date the books do not hold or after the working
// date; a head the books cannot hold) leaves out that leg's voucher with all its legs, listed by its
// records with its sums; a leg whose voucher number cannot be read belongs
// to none, and is left out and listed by its record, and so is the voucher
// it leaves out of balance. The rest of the ledger comes in: the chart that
// every later press posts to stands.
TEST_P(LedgerImport, OneDamagedLegLeavesOutItsVoucherAloneAndTheChartComesIn)
{
    formerLedger();
    const QDate day(2009, 4, 1);
    struct Case {
        double voucher;
        int column;  // of the damaged value: 0 JNO, 1 JDATE, 3 JCr
        QVariant value;
        const char* said;  // of the damaged leg's record
    };
    const QList<Case> cases{
        {21, 3, QByteArray("************"), "voucher 21 on 01/04/2009 has a leg whose amount cannot be read (record 1: "
                                             "the field JCr of"},
        {22, 3, QByteArray("    11247.0O"), "voucher 22 on 01/04/2009 has a leg whose amount cannot be read (record 3:"},
        {23, 3, QByteArray("   1.1247.00"), "voucher 23 on 01/04/2009 has a leg whose amount cannot be read (record 5:"},
        {24, 3, QByteArray("   -11247.00"), "voucher 24 on 01/04/2009 has a leg whose amount cannot be read (record 7:"},
        {25, 3, QByteArray("   11247.005"), "voucher 25 on 01/04/2009 has a leg whose amount cannot be read (record 9:"},
        {26, 3, QByteArray("   11247.00-"), "voucher 26 on 01/04/2009 has a leg whose amount cannot be read (record 11:"},
        {27, 1, QDate(1899, 12, 31), "voucher 27 without a date has a leg whose date cannot be read (record 13:"},
        {28, 1, QByteArray("00010101"), "voucher 28 without a date has a leg whose date cannot be read (record 15:"},
        {29, 1, QDate(2024, 6, 16), "voucher 29 without a date has a leg whose date cannot be read (record 17: the "
                                    "field JDATE of"},
        {30, 0, QVariant(), "Jentry00, record 19: the leg's voucher number cannot be read (JNO is empty). It was left "
                            "out (credits 11247.00, debits 0.00, on 01/04/2009), for a clerk to enter it."},
        {31, 0, QByteArray("******"), "Jentry00, record 21: the leg's voucher number cannot be read (the field JNO of"},
        {32, 0, QByteArray("   2.5"), "Jentry00, record 23: the leg's voucher number cannot be read (the field JNO of"},
        {33, 0, QByteArray("   JV2"), "Jentry00, record 25: the leg's voucher number cannot be read (the field JNO of"},
        {34, 2, QByteArray("Sal\0ary", 7), "voucher 34 on 01/04/2009 has a leg whose head cannot be read (record 27: "
                                           "JACCOUNT holds a NUL"},
        {35, 2, QByteArray("Sal\x1b" "ary"), "voucher 35 on 01/04/2009 has a leg whose head cannot be read (record 29: "
                                           "the text for TranMast.Cr_Ac"},
    };
    QList<DbaseRecord> legs;
    for (const Case& c : cases) {
        QVariantList damaged{c.voucher, day, "Salary A/c", 11247.0, 0.0, "Salary"};
        damaged[c.column] = c.value;
        legs << DbaseRecord{damaged} << DbaseRecord{{c.voucher, day, "Cash A/c", 0.0, 11247.0, "Salary"}};
    }
    legs << DbaseRecord{{14.0, day, "Salary A/c", 0.0, 25.0, "Kept"}}
         << DbaseRecord{{14.0, day, "Cash A/c", 25.0, 0.0, "Kept"}};
    table("Jentry00", kJournal, legs);

    const ImportReport report = ImportLedger(session(), folder());
    const QString text = report.text();
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.voucher);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.said))) << c.said << "\n" << text.toStdString();
        // The voucher's other leg: with its damaged leg where the voucher
        // number stands, else left out of balance by it.
        const int other = int(2 * i + 2);
        const QString partner = c.column >= 2
                                    ? QStringLiteral("Jentry00, records %1, %2: voucher %3 on 01/04/2009 has a leg "
                                                     "whose")
                                          .arg(other - 1)
                                          .arg(other)
                                          .arg(c.voucher)
                                    : QStringLiteral("Jentry00, record %1: voucher %2 on 01/04/2009 does not balance: "
                                                     "credits 0.00, debits 11247.00. It was left out with its leg")
                                          .arg(other)
                                          .arg(c.voucher);
        EXPECT_TRUE(text.contains(partner)) << partner.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains("Jentry00, records 1, 2: voucher 21 on 01/04/2009 has a leg whose amount cannot be read "
                              "(record 1: the field JCr of"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("18 vouchers and 4 legs of no voucher number of the former journal (Jentry00) were left "
                              "out, as listed above: the rest of the ledger was imported."))
        << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL' AND Rec_No = 14"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 4) << "the chart the later presses post to";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type IN ('CASH', 'BANK')"), 4);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_TRUE(importRunOf(db(), ledgerImport().code).has_value());
}

// A voucher numbered 0 (the openings of some former books) is taken; a leg
// that names a head the chart does not hold is written and listed by its
// record; heads of the legacy font that differ by a U+00A0 at their end are
// two heads, as the books keep them (importKey's own test has the letters
// outside A to Z).
TEST_P(LedgerImport, VoucherZeroIsTakenHeadsTheChartLacksAreListedAndGlyphsKeepHeadsApart)
{
    const QDate day(2009, 4, 1);
    table("Jentry00", kJournal,
          {{{0.0, day, "Cash A/c", 0.0, 100.0, "Opening"}}, {{0.0, day, "NO SUCH HEAD A/C", 100.0, 0.0, "Opening"}}});
    table("AccMas00", kHeads,
          {{{"Cash A/c", "CASH", 1000.0, 0.0}},
           {{QByteArray("RENT A/C"), "EXPENSE", 0.0, 0.0}},
           {{QByteArray("RENT A/C\xA0"), "EXPENSE", 0.0, 0.0}}});
    table("Agroup00", kGroups, {});
    table("Cashbk00", kCashBook, {{{QDate(2009, 4, 2), "Cash A/c", "Head Not Kept", "RECEIVED", 10.0, "Fee"}}});

    const ImportReport report = ImportLedger(session(), folder());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL' AND Rec_No = 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 3);
    const QString text = report.text();
    EXPECT_TRUE(text.contains("Jentry00, record 2: the head \"NO SUCH HEAD A/C\" (Cr_Ac) is not in the chart of heads "
                              "(Acc_Mast); the row is written as it stands."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Cashbk00, record 1: the head \"Head Not Kept\" (Dr_Ac) is not in the chart"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("\"Cash A/c\" (")) << text.toStdString();
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// Another program's ledger: heads without quotes, added only where none
// bears the name; no groups; the agents' receipts become their collection
// rows, their payments nothing; no head is left out of the cash book.
class OtherLedgerImport : public LedgerImport {
protected:
    void otherLedger()
    {
        const QDate day(2010, 4, 1);
        table("Jentry00", kJournal,
              {{{3.0, day, "MEMBERS FUND", 0.0, 40.0, "Transfer"}}, {{3.0, day, "Cash A/c", 40.0, 0.0, "Transfer"}}});
        table("AccMas00", kHeads,
              {{{"MEMBER'S FUND", "LIABILITY", 0.0, 500.0}},
               {{"MEMBERS \"FUND\"", "LIABILITY", 0.0, 99.0}},
               {{"CASH A/C", "ASSETS", 1000.0, 0.0}},
               {{"Daily Deposit", "LIABILITY", 0.0, 0.0}}});
        table("Agroup00", kGroups, {{{"Cash In Hand", "CASH"}}});
        table("Cashbk00", kCashBook,
              {{{QDate(2010, 4, 2), "Cash A/c", "DAILY SAVING AGENT 12", "RECEIVED", 300.0, "Collection"}},
               {{QDate(2010, 4, 3), "Cash A/c", "daily saving agent 5", "RECEIVED", 70.0, "Collection"}},
               {{QDate(2010, 4, 4), "Cash A/c", "Daily Saving Agent 12", "PAID", 25.0, "Paid out"}},
               {{QDate(2010, 4, 5), "Cash A/c", " Daily Saving Agent 7", "RECEIVED", 15.0, "Blank first"}},
               {{QDate(2010, 4, 6), "Cash A/c", "VAHIVATI EXPENSE A/C", "PAID", 10.0, "Expense"}}});
    }
};

TEST_P(OtherLedgerImport, AddsOnlyAbsentHeadsAndTurnsAgentsReceiptsIntoCollectionRows)
{
    // The chart set up beforehand holds the cash head, with its own kind and
    // opening.
    db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Dr, Op_Cr) VALUES ('Cash A/c', 'CASH', 10, 0)");
    session().PolicyIni.WriteValue("PIPG", "DailyPosting", "Daily Deposit");
    otherLedger();
    const ImportReport report = ImportOtherLedger(session(), folder());

    const QList<QSqlRecord> heads = db().records("SELECT Name, AType, Op_Dr, Op_Cr FROM Acc_Mast ORDER BY Name");
    ASSERT_EQ(heads.size(), 3);
    EXPECT_EQ(heads[0].value("Name").toString(), "Cash A/c");
    EXPECT_EQ(heads[0].value("AType").toString(), "CASH") << "a kept head keeps its kind";
    EXPECT_DOUBLE_EQ(heads[0].value("Op_Dr").toDouble(), 10) << "and its opening";
    EXPECT_EQ(heads[1].value("Name").toString(), "Daily Deposit");
    EXPECT_EQ(heads[2].value("Name").toString(), "MEMBERS FUND");
    EXPECT_DOUBLE_EQ(heads[2].value("Op_Cr").toDouble(), 500) << "the first of the rows naming it";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group"), 0);

    // The agents' receipts: no account, no transaction type, the agent's
    // number from the head's last two characters.
    const QList<QSqlRecord> agents = db().records(
        "SELECT Ano, AcNo, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Rec_No FROM TranMast WHERE M_Type = 'PIPG' "
        "AND RptMod = 'PENT' ORDER BY TranDate");
    ASSERT_EQ(agents.size(), 2);
    struct Agent {
        const char* ano;
        double amount;
    };
    for (int i = 0; i < 2; ++i) {
        const Agent a = i == 0 ? Agent{"0012", 300} : Agent{"005", 70};
        EXPECT_EQ(agents[i].value("Ano").toString(), a.ano);
        EXPECT_TRUE(agents[i].value("AcNo").toString().isEmpty());
        EXPECT_TRUE(agents[i].value("TranType").toString().isEmpty());
        EXPECT_DOUBLE_EQ(agents[i].value("Cr_Amt").toDouble(), a.amount);
        EXPECT_DOUBLE_EQ(agents[i].value("Dr_Amt").toDouble(), 0);
        EXPECT_EQ(agents[i].value("Cr_Ac").toString(), "Daily Deposit");
        EXPECT_EQ(agents[i].value("Dr_Ac").toString(), "Cash A/c");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?", {QDate(2010, 4, 4)}), 0)
        << "an agent's payment writes nothing";
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'CASH' AND TranDate IN (?, ?)",
                    {QDate(2010, 4, 5), QDate(2010, 4, 6)}),
              2)
        << "a blank before the agent's text, and the internal head, are cash rows";

    EXPECT_DOUBLE_EQ(headBalance(db(), "Daily Deposit", QDate()), 370);
    EXPECT_DOUBLE_EQ(headBalance(db(), "MEMBERS FUND", QDate()), 500 - 40);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    const QString text = report.text();
    EXPECT_TRUE(text.contains("AccMas00: 4 read, 2 taken, 2 skipped (head kept already: 1; head named by an earlier "
                              "row: 1)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Cashbk00: 5 read, 4 taken, 1 skipped (agent payment: 1)")) << text.toStdString();
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();

    // A second run adds nothing.
    EXPECT_THROW(ImportOtherLedger(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 3);
}

// The daily deposit head must be set and kept (or added by the run) before
// an agent's receipt is posted; a folder without the group table imports
// nothing, though no group is read.
TEST_P(OtherLedgerImport, RefusesWithoutAKnownDailyDepositHeadOrTheGroupTable)
{
    struct Case {
        const char* what;
        const char* head;
        bool groups;
        const char* said;
    };
    for (const Case& c : {Case{"no head set", "", true, "[PIPG] DailyPosting names no ledger head"},
                          Case{"a head not kept", "Pigmi Deposit", true, "\"Pigmi Deposit\", which is not kept"},
                          Case{"no group table", "Daily Deposit", false, "no table Agroup00"}}) {
        SCOPED_TRACE(c.what);
        otherLedger();
        if (!c.groups)
            QFile::remove(folder() + "/Agroup00.DBF");
        session().PolicyIni.WriteValue("PIPG", "DailyPosting", c.head);
        try {
            ImportOtherLedger(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.said))) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
    }
}

// The third set: heads and groups as the previous version's, no cash-book
// row left out, an agent's hand-in told by its narration.
TEST_P(LedgerImport, TheThirdSetTellsAgentsByTheNarrationAndNeedsTheDailyDepositHead)
{
    formerLedger();
    table("Cashbk00", kCashBook,
          {{{QDate(2009, 4, 2), "Cash A/c", "Share Capital", "RECEIVED", 100.0, "agent no. 4"}},
           {{QDate(2009, 4, 3), "Cash A/c", "Share Capital", "PAID", 30.0, "AGENT NO. 12"}},
           {{QDate(2009, 4, 4), "Cash A/c", "Share Capital", "Received", 30.0, "AGENT NO. 12"}},
           {{QDate(2009, 4, 5), "Cash A/c", "Share Capital", "RECEIVED", 60.0, "AGENT NO. 123"}},
           {{QDate(2009, 4, 6), "cash a/c", "Salary A/c", "RECEIVED", 20.0, " AGENT NO. 9"}},
           {{QDate(2009, 4, 7), "Cash A/c", "VAHIVATI EXPENSE A/C", "PAID", 10.0, "Expense"}}});
    db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('Daily Deposit', 'LIABILITY')");

    // Without the daily deposit head nothing is written.
    try {
        TransferLedger(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("[PIPG] DailyPosting")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);

    session().PolicyIni.WriteValue("PIPG", "DailyPosting", "Daily Deposit");
    const ImportReport report = TransferLedger(session(), folder());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group WHERE Name = 'Cash In Hand'"), 1);
    const QList<QSqlRecord> agents = db().records(
        "SELECT Ano, Cr_Amt, Cr_Ac, Dr_Ac, TranType FROM TranMast WHERE M_Type = 'PIPG' AND RptMod = 'PENT' "
        "ORDER BY TranDate");
    ASSERT_EQ(agents.size(), 2);
    EXPECT_EQ(agents[0].value("Ano").toString(), "A04");
    EXPECT_EQ(agents[1].value("Ano").toString(), "A023");
    EXPECT_DOUBLE_EQ(agents[1].value("Cr_Amt").toDouble(), 60);
    EXPECT_EQ(agents[1].value("Cr_Ac").toString(), "Daily Deposit");
    EXPECT_EQ(agents[1].value("Dr_Ac").toString(), "Cash A/c");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate IN (?, ?)", {QDate(2009, 4, 3), QDate(2009, 4, 4)}),
              0)
        << "an agent's entry that is no receipt writes nothing";
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'CASH' AND TranDate IN (?, ?)",
                    {QDate(2009, 4, 6), QDate(2009, 4, 7)}),
              2)
        << "a blank before the agent's text, and the former internal head, are cash rows";
    EXPECT_DOUBLE_EQ(headBalance(db(), "Daily Deposit", QDate()), 160);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_TRUE(report.text().contains("Cashbk00: 6 read, 4 taken, 2 skipped (agent payment: 2)"))
        << report.text().toStdString();

    // A second run adds nothing.
    const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
    EXPECT_THROW(TransferLedger(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group"), 1);
}

// The Sarvel society's account books: heads as another program's, amounts
// read whole, the group table kept in Agroup00.eng.
class SarvelAccountBooks : public LedgerImport {
protected:
    void sarvelBooks(const QVariant& salaryOpening = QVariant(), const QVariant& fundOpening = "500")
    {
        const QDate day(2010, 4, 1);
        table("Jentry00", kJournal,
              {{{5.0, day, "MEMBERS FUND", 0.0, 40.0, "Transfer"}}, {{5.0, day, "Cash A/c", 40.0, 0.0, "Transfer"}}});
        table("AccMas00", {{"Name", 'C', 30}, {"AType", 'C', 10}, {"Op_Dr", 'C', 14}, {"Op_Cr", 'C', 14}},
              {{{"MEMBER'S FUND", "LIABILITY", QVariant(), fundOpening}},
               {{"MEMBERS FUND", "LIABILITY", QVariant(), "99"}},
               {{"Cash A/c", "CASH", "1,250.00", QVariant()}},
               {{"Salary A/c", "EXPENSE", salaryOpening, " 1 0"}}});
        table("CASHBK00", kCashBook,
              {{{QDate(2010, 4, 2), "Cash A/c", "Salary A/c", "PAID", 30.0, "Salary"}},
               {{QDate(2010, 4, 3), "Cash A/c", "VAHIVATI EXPENSE A/C", "Received", 10.0, "Expense"}}});
        ASSERT_TRUE(writeDbaseTable(folder() + "/Agroup00.eng", kGroups, {{{"Cash In Hand", "CASH"}}},
                                    DbaseKind::DBase3));
    }
};

TEST_P(SarvelAccountBooks, ReadsAmountsWholeAndAddsEachHeadOnceOverRuns)
{
    sarvelBooks();
    const ImportReport report = ConvertSarvelAccounts(session(), folder());

    const QList<QSqlRecord> heads = db().records("SELECT Name, Op_Dr, Op_Cr FROM Acc_Mast ORDER BY Name");
    ASSERT_EQ(heads.size(), 3);
    EXPECT_EQ(heads[0].value("Name").toString(), "Cash A/c");
    EXPECT_DOUBLE_EQ(heads[0].value("Op_Dr").toDouble(), 1250) << "the digit grouping is no end of the number";
    EXPECT_EQ(heads[1].value("Name").toString(), "MEMBERS FUND");
    EXPECT_DOUBLE_EQ(heads[1].value("Op_Cr").toDouble(), 500);
    EXPECT_DOUBLE_EQ(heads[2].value("Op_Dr").toDouble(), 0) << "an empty opening is 0";
    EXPECT_DOUBLE_EQ(heads[2].value("Op_Cr").toDouble(), 10) << "blanks between the digits are passed over";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL' AND Rec_No = 5"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'CASH' AND Cr_Amt = 10 AND Dr_Ac = 'VAHIVATI "
                    "EXPENSE A/C'"),
              1)
        << "\"Received\" is a payment, and no head is left out";
    EXPECT_DOUBLE_EQ(headBalance(db(), "Cash A/c", QDate()), -1250 + 40 + 30 + 10);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_TRUE(report.text().contains("AccMas00: 4 read, 3 taken, 1 skipped (head named by an earlier row: 1)"))
        << report.text().toStdString();

    // A second run adds nothing; another program's import of the same heads
    // finds every one of them kept.
    EXPECT_THROW(ConvertSarvelAccounts(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 4);
    table("Agroup00", kGroups, {});
    const ImportReport other = ImportOtherLedger(session(), folder());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'MEMBERS FUND'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 3);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Op_Dr FROM Acc_Mast WHERE Name = 'Cash A/c'").toDouble(), 1250);
    EXPECT_TRUE(other.text().contains("AccMas00: 4 read, 0 taken, 4 skipped (head kept already: 4)"))
        << other.text().toStdString();
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// Texts that are no amount are counted and listed, and nothing is written;
// so is a folder without the group file, though no group is read.
TEST_P(SarvelAccountBooks, RefusesAmountsThatAreNoNumbersAndAFolderWithoutTheGroupFile)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* said;
    };
    const QList<Case> cases{
        {"two texts that are no amount", [&] { sarvelBooks("12O", "1.2.3"); },
         "2 amounts of the former data are not numbers: AccMas00, record 1, Op_Cr \"1.2.3\"; AccMas00, record 4, "
         "Op_Dr \"12O\""},
        {"a comma out of place", [&] { sarvelBooks(",5"); }, "1 amount of the former data is not a number"},
        {"commas that group no digits", [&] { sarvelBooks("1,2,3"); },
         "1 amount of the former data is not a number: AccMas00, record 4, Op_Dr \"1,2,3\""},
        {"no group file",
         [&] {
             sarvelBooks();
             QFile::remove(folder() + "/Agroup00.eng");
             table("Agroup00", kGroups, {});
         },
         "holds no table file Agroup00.eng"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        try {
            ConvertSarvelAccounts(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.said))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("Nothing was imported")) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
    }
}

KOVIRA_INSTANTIATE_ENGINES(LedgerImport);
KOVIRA_INSTANTIATE_ENGINES(OtherLedgerImport);
KOVIRA_INSTANTIATE_ENGINES(SarvelAccountBooks);

} // namespace
