// The imports of the former saving and compulsory saving accounts with their
// transactions.

#include "ImportFixture.h"

#include "import/ImportDispatch.h"
#include "import/ImportSaving.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/StoredDate.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kSaveMast{{"Sno", 'C', 8},      {"Name1", 'C', 30},  {"Name2", 'C', 30},
                                  {"Name3", 'C', 30},   {"Add1", 'C', 30},   {"Add2", 'C', 30},
                                  {"Add3", 'C', 30},    {"Phone1", 'C', 15}, {"Phone2", 'C', 15},
                                  {"Op_Dt", 'D', 8},    {"cl_Dt", 'D', 8},   {"Nominee", 'C', 30},
                                  {"Op_Baldue", 'N', 12, 2}};
const QList<DbaseField> kCsavMast{{"CsNo", 'C', 8}, {"mno", 'C', 8}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8},
                                  {"Op_Depo", 'N', 12, 2}};

QList<DbaseField> tranFields(const char* number, int narrationWidth = 40)
{
    return {{number, 'C', 8},      {"TDate", 'D', 8},    {"Type", 'C', 2},
            {"Tamt", 'N', 12, 2}, {"OtherAc", 'C', 30}, {"TDetail", 'C', narrationWidth}};
}

// A former transaction.
DbaseRecord tran(const char* number, const QDate& day, const QVariant& type, const QVariant& amount,
                 const char* contra = "Cash A/c", const char* narration = "")
{
    return {{number, day, type, amount, contra, narration}};
}

// A former saving account with only a name and dates.
DbaseRecord account(const char* number, const char* name, const QVariant& opened, const QVariant& closed = {})
{
    return {{number, name, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), opened,
             closed, QVariant(), QVariant()}};
}

class SavingImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "Saving A/c");
        session().PolicyIni.WriteValue("OMSV", "SavePosting", "Special Saving A/c");
        session().PolicyIni.WriteValue("GENERAL", "CompulsorySaving", "Compulsory Saving A/c");
    }

    // The rows of the ledger by date.
    QList<QSqlRecord> ledger()
    {
        return db().records("SELECT AcNo, M_Type, RptMod, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Narration, Rec_No, "
                            "Sid, Mno, Ano FROM TranMast ORDER BY TranDate, Rno");
    }

    // A ledger row as a test expects it, in the order of ledger().
    struct Row {
        const char* acNo;
        const char* kind;  // M_Type and RptMod
        double cr, dr;
        const char* head;  // Cr_Ac
        const char* type = nullptr;  // TranType, when the test looks at it
    };
    // The rows of the ledger are these; returns them for a closer look.
    QList<QSqlRecord> expectLedger(const QList<Row>& expected)
    {
        const QList<QSqlRecord> rows = ledger();
        EXPECT_EQ(rows.size(), expected.size());
        for (int i = 0; i < std::min(rows.size(), expected.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].value("AcNo").toString(), QString::fromLatin1(expected[i].acNo));
            EXPECT_EQ(rows[i].value("M_Type").toString(), QString::fromLatin1(expected[i].kind));
            EXPECT_EQ(rows[i].value("RptMod").toString(), QString::fromLatin1(expected[i].kind));
            EXPECT_DOUBLE_EQ(rows[i].value("Cr_Amt").toDouble(), expected[i].cr);
            EXPECT_DOUBLE_EQ(rows[i].value("Dr_Amt").toDouble(), expected[i].dr);
            EXPECT_EQ(rows[i].value("Cr_Ac").toString(), QString::fromLatin1(expected[i].head));
            if (expected[i].type)
                EXPECT_EQ(rows[i].value("TranType").toString(), QString::fromLatin1(expected[i].type));
            EXPECT_DOUBLE_EQ(rows[i].value("Rec_No").toDouble(), 0);
            EXPECT_DOUBLE_EQ(rows[i].value("Sid").toDouble(), 0);
            EXPECT_TRUE(rows[i].value("Mno").isNull());
        }
        return rows;
    }

    void expectSecondRunAddsNothing(ImportProcedure import)
    {
        const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
        try {
            import(session(), folder());
            ADD_FAILURE() << "a second run";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains("ran on")) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows);
    }
};

TEST_P(SavingImport, BringsTheAccountsOverAndTellsTheTransactionsApartByTheFirstLetter)
{
    table("SaveMast", kSaveMast,
          {{{"S12", "Ramesh", "Suresh", "Mahesh", "Station Road", QVariant(), "Anand", "2345", QVariant(),
             QDate(2008, 5, 1), QVariant(), "Sita", 1500.5}},
           {{"12", "Gita", "Joint", QVariant(), QVariant(), QVariant(), QVariant(), "2345", QVariant(),
             QDate(2009, 1, 1), QDate(2010, 3, 31), "Nom", 75.0}},
           account("M7", "No opening", QVariant()),
           account("s13", "Lower", QDate(2009, 2, 1))});
    table("SaveTran", tranFields("Sno"),
          {tran("S12", QDate(2009, 4, 1), "SD", 250.0, "Cash A/c", "Deposit"),
           tran("S12", QDate(2009, 4, 2), "W", 100.0),
           tran("12", QDate(2009, 4, 3), "SI", 50.0, "Interest A/c"),
           tran("s12", QDate(2009, 4, 4), "sd", 30.0),
           tran("M7", QDate(2009, 4, 5), QVariant(), 20.0),
           tran("M7", QDate(2009, 4, 6), "FI", QVariant())});

    const ImportReport report = ImportSaving(session(), folder());

    // Every account with an opening date: an ordinary one ("S...") into
    // SaveMast, a special one into OMSaveMast, where its "OMSV" rows are
    // read against.
    const QList<QSqlRecord> accounts = db().records(
        "SELECT Sno, MemNo, Name, Name1, Name2, Address, Phone1, Nominee, Op_Dt, cl_Dt, Op_Baldue, AType, Operated "
        "FROM SaveMast ORDER BY Sno");
    ASSERT_EQ(accounts.size(), 2) << "the account without an opening date stays behind";
    EXPECT_EQ(accounts[0].value("Sno").toString(), "S00012");
    EXPECT_TRUE(accounts[0].value("MemNo").isNull());
    EXPECT_EQ(accounts[0].value("Name").toString(), "Ramesh");
    EXPECT_EQ(accounts[0].value("Name1").toString(), "Suresh");
    EXPECT_EQ(accounts[0].value("Name2").toString(), "Mahesh");
    EXPECT_EQ(accounts[0].value("Address").toString(), "Station Road\r\n\r\nAnand");
    EXPECT_EQ(accounts[0].value("Nominee").toString(), "Sita");
    EXPECT_EQ(storedDate(accounts[0].value("Op_Dt")), QDate(2008, 5, 1));
    EXPECT_TRUE(accounts[0].value("cl_Dt").isNull());
    EXPECT_DOUBLE_EQ(accounts[0].value("Op_Baldue").toDouble(), 1500.5);
    EXPECT_EQ(accounts[0].value("AType").toString(), "Individual");
    EXPECT_EQ(accounts[0].value("Operated").toString(), "Self");
    EXPECT_EQ(accounts[1].value("Sno").toString(), "S00013");
    const QList<QSqlRecord> special =
        db().records("SELECT Sno, MemNo, Name, Address, Phone1, Op_Dt, cl_Dt, Op_Baldue FROM OMSaveMast");
    ASSERT_EQ(special.size(), 1);
    EXPECT_EQ(special[0].value("Sno").toString(), "000012");
    EXPECT_TRUE(special[0].value("MemNo").isNull());
    EXPECT_EQ(special[0].value("Name").toString(), "Gita");
    EXPECT_EQ(special[0].value("Address").toString(), "\r\n\r\n");
    EXPECT_EQ(special[0].value("Phone1").toString(), "2345");
    EXPECT_EQ(storedDate(special[0].value("Op_Dt")), QDate(2009, 1, 1));
    EXPECT_EQ(storedDate(special[0].value("cl_Dt")), QDate(2010, 3, 31));
    EXPECT_DOUBLE_EQ(special[0].value("Op_Baldue").toDouble(), 75);
    // The special saving screens find the account of its rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast t INNER JOIN OMSaveMast m ON m.Sno = t.AcNo "
                    "WHERE t.M_Type = 'OMSV'"),
              1);

    // Every transaction, whether its account came over or not: the saving
    // head in Cr_Ac on both sides, the amount's side by the credit codes.
    const QList<QSqlRecord> rows = expectLedger({{"S00012", "SAVE", 250, 0, "Saving A/c", "SD"},
                                                 {"S00012", "SAVE", 0, 100, "Saving A/c", "W"},
                                                 {"000012", "OMSV", 50, 0, "Special Saving A/c", "SI"},
                                                 {"S00012", "SAVE", 0, 30, "Saving A/c", "sd"},
                                                 {"M00007", "OMSV", 0, 20, "Special Saving A/c", ""},
                                                 {"M00007", "OMSV", 0, 0, "Special Saving A/c", "FI"}});
    EXPECT_EQ(rows[0].value("Narration").toString(), "Deposit");
    EXPECT_EQ(rows[2].value("Dr_Ac").toString(), "Interest A/c");

    // The heads moved by what the former books say, and the day totals
    // agree with the ledger.
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving A/c", QDate()), 250 - 100 - 30);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Special Saving A/c", QDate()), 50 - 20);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Cash A/c", QDate()), -250 + 100 + 30 + 20);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_TRUE(tableAnalysed(db(), "TranMast"));

    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for SAVING Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("SaveMast: 4 read, 3 taken, 1 skipped (no opening date: 1)")) << text.toStdString();
    EXPECT_TRUE(text.contains("SaveTran: 6 read, 6 taken")) << text.toStdString();
    EXPECT_TRUE(text.contains("TranMast: 450.00 read, 450.00 written")) << text.toStdString();
    EXPECT_TRUE(text.contains("SaveMast.Op_Baldue: 1500.50 read, 1500.50 written")) << text.toStdString();
    EXPECT_TRUE(text.contains("OMSaveMast.Op_Baldue: 75.00 read, 75.00 written")) << text.toStdString();
    // What a special account has no column for is named, not lost unsaid.
    EXPECT_TRUE(text.contains("SaveMast, record 2: OMSaveMast keeps no Name2 \"Joint\", Nominee \"Nom\" of the "
                              "account 000012; not carried."))
        << text.toStdString();
    EXPECT_EQ(report.headsReconciled, 4);
    EXPECT_TRUE(dialogs().messages.isEmpty()) << "no message box per row";

    expectSecondRunAddsNothing(&ImportSaving);
}

// A saving row dated after its account's closing, or before its opening,
// is held to the account's days: left out and listed by its record with its
// sums; the account's other rows come in.
TEST_P(SavingImport, ARowOutsideItsAccountsDaysIsLeftOutAndListed)
{
    table("SaveMast", kSaveMast,
          {account("S4", "Closed", QDate(2008, 4, 1), QDate(2009, 12, 31)), account("S5", "Late", QDate(2010, 4, 1))});
    table("SaveTran", tranFields("Sno"),
          {tran("S4", QDate(2010, 1, 15), "W", 500.0), tran("S4", QDate(2009, 6, 1), "SD", 100.0),
           tran("S5", QDate(2004, 4, 1), "SD", 1000.0), tran("S5", QDate(2010, 4, 2), "SD", 50.0)});
    const ImportReport report = ImportSaving(session(), folder());
    const QString text = report.text();
    for (const char* said :
         {"SaveTran, record 1: the row of saving account S00004 is dated 15/01/2010, after the saving account was "
          "closed on 31/12/2009. The record was left out (1 ledger row",
          "SaveTran, record 3: the row of saving account S00005 is dated 01/04/2004, before the saving account was "
          "opened on 01/04/2010. The record was left out (1 ledger row, credits 1000.00, debits 0.00, on 01/04/2004), "
          "for a clerk to enter it.",
          "SaveTran: 4 read, 2 taken, 2 skipped (dated outside its owner's days: 2)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 2);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving A/c", QDate()), 150);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A withdrawal that takes an account below what it holds then (its opening
// and the rows before it, a day's deposits first) is noted by its record,
// with how many more follow; it is taken as it stands.
TEST_P(SavingImport, AWithdrawalBeyondWhatTheAccountHoldsIsNotedByItsRecord)
{
    DbaseRecord held = account("S6", "Held", QDate(2009, 4, 1));
    held.values[12] = 120.0;
    table("SaveMast", kSaveMast, {held, account("S7", "Kept", QDate(2009, 4, 1))});
    table("SaveTran", tranFields("Sno"),
          {tran("S6", QDate(2010, 4, 2), "W", 5000.0), tran("S6", QDate(2010, 4, 1), "SD", 80.0),
           tran("S6", QDate(2010, 4, 3), "W", 10.0), tran("S7", QDate(2010, 4, 1), "W", 50.0),
           tran("S7", QDate(2010, 4, 1), "SD", 50.0)});
    const QString text = ImportSaving(session(), folder()).text();
    EXPECT_TRUE(text.contains("SaveTran, record 1: the withdrawal of 5000.00 on 02/04/2010 takes saving account S00006 "
                              "below what it holds (200.00 then); it is taken as it stands, and so are the 1 later "
                              "withdrawals below it."))
        << text.toStdString();
    EXPECT_FALSE(text.contains("saving account S00007 below")) << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 5);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// The kind follows the first character in capitals whatever the screen's
// language, while the number keeps the letter as that language pads it.
TEST_P(SavingImport, ALowerCaseSIsAnOrdinarySavingAccountInEveryLanguage)
{
    ts->setLanguage("Gujarati");
    table("SaveMast", kSaveMast, {});
    table("SaveTran", tranFields("Sno"),
          {tran("s12", QDate(2009, 4, 1), "SD", 10.0), tran("S12", QDate(2009, 4, 2), "SD", 20.0),
           tran("12", QDate(2009, 4, 3), "SD", 30.0)});

    ImportSaving(session(), folder());

    const QList<QSqlRecord> rows = ledger();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value("AcNo").toString(), "s00012");
    EXPECT_EQ(rows[0].value("M_Type").toString(), "SAVE");
    EXPECT_EQ(rows[1].value("M_Type").toString(), "SAVE");
    EXPECT_EQ(rows[2].value("M_Type").toString(), "OMSV");
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A run that cannot be made whole writes nothing and names the cause; it may
// then be made again.
TEST_P(SavingImport, ARunThatCannotBeMadeWholeWritesNothing)
{
    const auto former = [&](const QString& middleNarration = QString()) {
        table("SaveMast", kSaveMast, {account("S12", "Ramesh", QDate(2008, 5, 1))});
        table("SaveTran", tranFields("Sno", 254),
              {tran("S12", QDate(2009, 4, 1), "SD", 250.0),
               {{"12", QDate(2009, 4, 2), "SD", 100.0, "Cash A/c", middleNarration}},
               tran("S12", QDate(2009, 4, 3), "W", 50.0)});
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* said;
    };
    const QList<Case> cases{
        {"no head for special saving",
         [&] {
             former();
             session().PolicyIni.WriteValue("OMSV", "SavePosting", "");
         },
         "[OMSV] SavePosting"},
        {"no transactions table",
         [&] {
             former();
             QFile::remove(folder() + "/SaveTran.DBF");
         },
         "SaveTran"},
        {"an account kept already",
         [&] {
             former();
             db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('s00012', 'Kept')");
         },
         "SaveMast already holds the Sno \"S00012\""},
        {"an opening balance below 0",
         [&] {
             former();
             DbaseRecord a = account("S12", "Ramesh", QDate(2008, 5, 1));
             a.values.last() = -6000.0;
             table("SaveMast", kSaveMast, {a});
         },
         "SaveMast, record 1: the field Op_Baldue of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM SaveMast");
        session().PolicyIni.WriteValue("OMSV", "SavePosting", "Special Saving A/c");
        c.prepare();
        const qint64 accounts = count("SELECT COUNT(*) FROM SaveMast");
        try {
            ImportSaving(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.said))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("Nothing was imported")) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), accounts);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

// A transaction whose narration the books cannot hold, or whose amount no
// saving account holds (below 0), is left out and listed with its figures;
// the account and its other transactions come in.
TEST_P(SavingImport, ATransactionThatCannotBeReadIsLeftOutAndTheRestComesIn)
{
    table("SaveMast", kSaveMast, {account("S12", "Ramesh", QDate(2008, 5, 1))});
    table("SaveTran", tranFields("Sno", 254),
          {tran("S12", QDate(2009, 4, 1), "SD", 250.0),
           {{"12", QDate(2009, 4, 2), "SD", 100.0, "Cash A/c", QString(254, 'x')}},
           tran("S12", QDate(2009, 4, 3), "W", -50.0), tran("S12", QDate(2009, 4, 4), "W", 30.0)});
    const QString text = ImportSaving(session(), folder()).text();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const auto& [start, figures] :
         {std::pair{"SaveTran, record 2: the text for TranMast.Narration has 254 characters",
                    "The record was left out (TDate 02/04/2009, Tamt 100.00), for a clerk to enter it."},
          std::pair{"SaveTran, record 3: the field Tamt of",
                    "The record was left out (TDate 03/04/2009), for a clerk to enter it."}}) {
        bool listed = false;
        for (const QString& line : lines)
            listed = listed || (line.contains(QLatin1String(start)) && line.contains(QLatin1String(figures)));
        EXPECT_TRUE(listed) << start << "\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains("SaveTran: 4 read, 2 taken, 2 skipped (a value that cannot be read: 2)"))
        << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 1);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving A/c", QDate()), 220);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

TEST_P(SavingImport, BringsTheCompulsorySavingAccountsOverWithTheirTransactions)
{
    table("CsavMast", kCsavMast,
          {{{"7", "15", QDate(2008, 4, 1), QVariant(), 1500.0}},
           {{"8", QVariant(), QVariant(), QDate(2011, 1, 31), QVariant()}}});
    struct Type {
        const char* code;  // nullptr: empty
        double cr, dr;
    };
    const QList<Type> types{{"D", 100, 0}, {"I", 10, 0}, {"F", 5, 0},   {"W", 0, 40},
                            {"d", 0, 7},   {"M", 0, 3},  {nullptr, 0, 2}};
    QList<DbaseRecord> transactions;
    for (int i = 0; i < types.size(); ++i)
        transactions << tran("7", QDate(2009, 4, 1).addDays(i), types[i].code ? QVariant(types[i].code) : QVariant(),
                             types[i].cr + types[i].dr);
    table("CsavTran", tranFields("CsNo"), transactions);

    const ImportReport report = ImportCompulsorySaving(session(), folder());

    const QList<QSqlRecord> accounts =
        db().records("SELECT CsNo, MemNo, MName, Op_Dt, cl_Dt, Op_Baldue FROM CsavMast ORDER BY CsNo");
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].value("CsNo").toString(), "000007");
    EXPECT_EQ(accounts[0].value("MemNo").toString(), "000015");
    EXPECT_EQ(accounts[0].value("MName").toString(), "");
    EXPECT_DOUBLE_EQ(accounts[0].value("Op_Baldue").toDouble(), 1500.0) << "from the former Op_Depo";
    EXPECT_TRUE(accounts[0].value("cl_Dt").isNull());
    EXPECT_EQ(accounts[1].value("MemNo").toString(), "");
    EXPECT_EQ(storedDate(accounts[1].value("Op_Dt")), QDate(1950, 1, 1)) << "no opening date";
    EXPECT_EQ(storedDate(accounts[1].value("cl_Dt")), QDate(2011, 1, 31));
    EXPECT_DOUBLE_EQ(accounts[1].value("Op_Baldue").toDouble(), 0.0);

    QList<Row> expected;
    for (const Type& t : types)
        expected.append({"000007", "CSAV", t.cr, t.dr, "Compulsory Saving A/c", t.code ? t.code : ""});
    for (const QSqlRecord& r : expectLedger(expected))
        EXPECT_EQ(r.value("Dr_Ac").toString(), "Cash A/c");
    EXPECT_DOUBLE_EQ(headBalance(db(), "Compulsory Saving A/c", QDate()), 100 + 10 + 5 - 40 - 7 - 3 - 2);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for COMP.SAVING Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("CsavMast: 2 read, 2 taken")) << text.toStdString();
    EXPECT_TRUE(text.contains("TranMast: 167.00 read, 167.00 written")) << text.toStdString();

    expectSecondRunAddsNothing(&ImportCompulsorySaving);
}

TEST_P(SavingImport, CompulsorySavingWithoutItsHeadWritesNothing)
{
    session().PolicyIni.WriteValue("GENERAL", "CompulsorySaving", "");
    table("CsavMast", kCsavMast, {{{"7", "15", QDate(2008, 4, 1), QVariant(), 1500.0}}});
    table("CsavTran", tranFields("CsNo"), {tran("7", QDate(2009, 4, 1), "D", 100.0)});
    try {
        ImportCompulsorySaving(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("[GENERAL] CompulsorySaving")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    // With its head, an opening deposit below 0 is refused by its record.
    session().PolicyIni.WriteValue("GENERAL", "CompulsorySaving", "Compulsory Saving A/c");
    table("CsavMast", kCsavMast,
          {{{"7", "15", QDate(2008, 4, 1), QVariant(), 1500.0}}, {{"8", "16", QDate(2008, 4, 1), QVariant(), -1500.0}}});
    try {
        ImportCompulsorySaving(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("CsavMast, record 2: the field Op_Depo of"))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("which is below 0")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
}

// Another program's tables: the kind is the table's, whatever the number;
// the heads are fixed.
TEST_P(SavingImport, AnotherProgramsSavingTablesComeOverPassByPass)
{
    const QList<DbaseField> ext1{{"Sno", 'C', 8},       {"mno", 'C', 8},     {"Name1", 'C', 30},  {"Name2", 'C', 30},
                                 {"Name3", 'C', 30},    {"Add1", 'C', 30},   {"Add2", 'C', 30},   {"Add3", 'C', 30},
                                 {"Phone1", 'C', 15},   {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8},   {"cl_Dt", 'D', 8},
                                 {"Nominee", 'C', 30},  {"Op_Baldue", 'N', 12, 2}};
    const QList<DbaseField> ext2{{"Sno", 'C', 8},      {"mno", 'C', 8},     {"Name1", 'C', 30}, {"Add1", 'C', 30},
                                 {"Add2", 'C', 30},    {"Add3", 'C', 30},   {"Phone1", 'C', 15}, {"Phone2", 'C', 15},
                                 {"Op_Dt", 'D', 8},    {"cl_Dt", 'D', 8},   {"Op_Baldue", 'N', 12, 2}};
    const auto ext1Account = [](const QVariant& number, const QVariant& member, const QVariant& opened) {
        return DbaseRecord{{number, member, "Holder", "Second", "Third", "Line 1", QVariant(), QVariant(), QVariant(),
                            QVariant(), opened, QVariant(), "Nominee", 100.0}};
    };
    table("Ext1Mast", ext1,
          {ext1Account("S12", "15", QDate(2008, 5, 1)), ext1Account(importmarker::record.toLatin1(), "1", QDate(2008, 1, 1)),
           ext1Account(QVariant(), "2", QDate(2008, 1, 1)), ext1Account("M7", QVariant(), QVariant())});
    table("Ext1Tran", tranFields("Sno"),
          {tran("M7", QDate(2010, 4, 1), "D", 100.0), tran("M7", QDate(2010, 4, 2), "SD", 10.0),
           tran("S12", QDate(2010, 4, 3), "M", 5.0), tran("S12", QDate(2010, 4, 4), QVariant(), 2.0)});
    table("Ext2Mast", ext2,
          {{{"12", QVariant(), "Gita", "A", QVariant(), "B", QVariant(), QVariant(), QDate(2009, 1, 1), QVariant(),
             250.0}}});
    // The Policy.ini heads are not this import's.
    session().PolicyIni.WriteValue("SAVE", "SavePosting", "");

    // A folder without the second pass's transactions writes nothing, the
    // first pass neither.
    try {
        ImportOtherSaving(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("Ext2Tran")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    table("Ext2Tran", tranFields("Sno"), {tran("12", QDate(2010, 4, 5), "I", 50.0)});
    const ImportReport report = ImportOtherSaving(session(), folder());

    const QList<QSqlRecord> saving =
        db().records("SELECT Sno, MemNo, Name, Name2, Nominee, Op_Dt, AType, Operated FROM SaveMast ORDER BY Sno");
    ASSERT_EQ(saving.size(), 2) << "the marker row and the row without a number stay behind";
    EXPECT_EQ(saving[0].value("Sno").toString(), "M00007");
    EXPECT_EQ(saving[0].value("MemNo").toString(), "");
    EXPECT_TRUE(saving[0].value("Op_Dt").isNull()) << "taken without an opening date, stored without one";
    EXPECT_EQ(saving[1].value("MemNo").toString(), "000015");
    EXPECT_EQ(saving[1].value("Name2").toString(), "Third");
    EXPECT_EQ(saving[1].value("Operated").toString(), "Self");
    const QList<QSqlRecord> special = db().records("SELECT Sno, MemNo, Name, Address, Op_Baldue FROM OMSaveMast");
    ASSERT_EQ(special.size(), 1);
    EXPECT_EQ(special[0].value("Sno").toString(), "000012");
    EXPECT_EQ(special[0].value("Name").toString(), "Gita");
    EXPECT_EQ(special[0].value("Address").toString(), "A\r\n\r\nB");

    expectLedger({{"M00007", "SAVE", 100, 0, "SAVING A/C"},
                  {"M00007", "SAVE", 0, 10, "SAVING A/C"},
                  {"S00012", "SAVE", 0, 5, "SAVING A/C"},
                  {"S00012", "SAVE", 0, 2, "SAVING A/C"},
                  {"000012", "OMSV", 50, 0, "SPECIAL SAVING A/C"}});
    EXPECT_DOUBLE_EQ(headBalance(db(), "SAVING A/C", QDate()), 100 - 10 - 5 - 2);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    const QString text = report.text();
    EXPECT_TRUE(text.contains("Ext1Mast: 4 read, 2 taken, 2 skipped (marker row: 1; no account number: 1)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("OMSaveMast.Op_Baldue: 250.00 read, 250.00 written")) << text.toStdString();

    expectSecondRunAddsNothing(&ImportOtherSaving);
}

TEST_P(SavingImport, AnotherProgramsCompulsorySavingTakesTheAccountsOpenedFromTheCutOver)
{
    table("CsavMast", kCsavMast,
          {{{"7", "15", QDate(2010, 3, 31), QVariant(), 100.0}},
           {{"8", "16", QDate(2010, 4, 1), QVariant(), 200.0}},
           {{"9", "17", QVariant(), QVariant(), 300.0}},
           {{importmarker::record.toLatin1(), "18", QDate(2010, 5, 1), QVariant(), 400.0}},
           {{QVariant(), "19", QDate(2010, 6, 1), QVariant(), 500.0}}});
    table("CsavTran", tranFields("CsNo"),
          {tran("7", QDate(2010, 4, 1), "M", 30.0), tran("8", QDate(2010, 4, 2), "W", 10.0),
           tran("9", QDate(2010, 4, 3), "d", 5.0)});

    const ImportReport report = ImportOtherCompulsorySaving(session(), folder());

    const QList<QSqlRecord> accounts = db().records("SELECT CsNo, MemNo, MName, Op_Baldue FROM CsavMast ORDER BY CsNo");
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].value("CsNo").toString(), "") << "a row without a number opened after the cut-over";
    EXPECT_EQ(accounts[1].value("CsNo").toString(), "000008");
    EXPECT_TRUE(accounts[1].value("MName").isNull());
    // Every transaction is posted, those of the accounts left out as well.
    const QList<QSqlRecord> rows = ledger();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0].value("Cr_Amt").toDouble(), 30.0) << "M is a credit here";
    EXPECT_DOUBLE_EQ(rows[1].value("Dr_Amt").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(rows[2].value("Dr_Amt").toDouble(), 5.0);
    for (const QSqlRecord& r : rows)
        EXPECT_EQ(r.value("Cr_Ac").toString(), "COMPULSORY SAVING A/C");
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_TRUE(report.text().contains(
        "CsavMast: 5 read, 2 taken, 3 skipped (marker row: 1; opened before 01/04/2010 or without an opening date: 2)"))
        << report.text().toStdString();

    expectSecondRunAddsNothing(&ImportOtherCompulsorySaving);
}

// The third set sends each account to its own kind's master, and credits
// interest.
TEST_P(SavingImport, TheThirdSetKeepsSpecialSavingAccountsInTheirOwnMaster)
{
    table("SaveMast", kSaveMast,
          {{{"S12", "Ramesh", "Suresh", "Mahesh", "A", QVariant(), "B", QVariant(), QVariant(), QDate(2008, 5, 1),
             QVariant(), "Sita", 1000.0}},
           {{"12", "Gita", "Second", "Third", QVariant(), QVariant(), QVariant(), "2345", QVariant(), QDate(2009, 1, 1),
             QVariant(), "Nominee", 300.0}},
           account("M7", "No opening", QVariant())});
    table("SaveTran", tranFields("Sno"),
          {tran("12", QDate(2010, 4, 1), "I", 50.0, "Interest A/c"), tran("S12", QDate(2010, 4, 2), "D", 100.0),
           tran("S12", QDate(2010, 4, 3), "SD", 20.0), tran("M7", QDate(2010, 4, 4), "F", 7.0)});

    // Without the special saving head the run stops, naming the key.
    session().PolicyIni.WriteValue("OMSV", "SavePosting", "");
    try {
        TransferSaving(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("[OMSV] SavePosting")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    session().PolicyIni.WriteValue("OMSV", "SavePosting", "Special Saving A/c");
    const ImportReport report = TransferSaving(session(), folder());

    const QList<QSqlRecord> saving = db().records("SELECT Sno, Name2, Address, AType FROM SaveMast");
    ASSERT_EQ(saving.size(), 1);
    EXPECT_EQ(saving[0].value("Sno").toString(), "S00012");
    EXPECT_EQ(saving[0].value("Name2").toString(), "Mahesh");
    EXPECT_EQ(saving[0].value("Address").toString(), "A\r\n\r\nB");
    const QList<QSqlRecord> special = db().records("SELECT Sno, MemNo, Name, Phone1, Op_Baldue FROM OMSaveMast");
    ASSERT_EQ(special.size(), 1);
    EXPECT_EQ(special[0].value("Sno").toString(), "000012");
    EXPECT_EQ(special[0].value("Name").toString(), "Gita");
    EXPECT_EQ(special[0].value("Phone1").toString(), "2345");
    EXPECT_TRUE(special[0].value("MemNo").isNull());

    expectLedger({{"000012", "OMSV", 50, 0, "Special Saving A/c"},
                  {"S00012", "SAVE", 100, 0, "Saving A/c"},
                  {"S00012", "SAVE", 0, 20, "Saving A/c"},
                  {"M00007", "OMSV", 7, 0, "Special Saving A/c"}});
    EXPECT_DOUBLE_EQ(headBalance(db(), "Special Saving A/c", QDate()), 57);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    const QString text = report.text();
    EXPECT_TRUE(text.contains("TranMast: 177.00 read, 177.00 written")) << text.toStdString();
    EXPECT_TRUE(text.contains("SaveMast.Op_Baldue: 1000.00 read, 1000.00 written")) << text.toStdString();
    EXPECT_TRUE(text.contains("OMSaveMast.Op_Baldue: 300.00 read, 300.00 written")) << text.toStdString();

    expectSecondRunAddsNothing(&TransferSaving);
}

TEST_P(SavingImport, TheThirdSetsCompulsorySavingLeavesTheMarkerRowOut)
{
    table("CsavMast", kCsavMast,
          {{{"12", "A7", QVariant(), QVariant(), QVariant()}},
           {{importmarker::record.toLatin1(), "18", QDate(2010, 5, 1), QVariant(), 400.0}}});
    table("CsavTran", tranFields("CsNo"),
          {tran("12", QDate(2010, 4, 1), "D", 30.0), tran("13", QDate(2010, 4, 2), "M", 10.0)});

    const ImportReport report = TransferCompulsorySaving(session(), folder());

    const QList<QSqlRecord> accounts = db().records("SELECT CsNo, MemNo, MName, Op_Dt, Op_Baldue FROM CsavMast");
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].value("CsNo").toString(), "000012");
    EXPECT_EQ(accounts[0].value("MemNo").toString(), "A00007");
    EXPECT_TRUE(accounts[0].value("MName").isNull());
    EXPECT_EQ(storedDate(accounts[0].value("Op_Dt")), QDate(1950, 1, 1));
    const QList<QSqlRecord> rows = ledger();
    ASSERT_EQ(rows.size(), 2) << "a transaction of an account not taken is posted all the same";
    EXPECT_DOUBLE_EQ(rows[0].value("Cr_Amt").toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(rows[1].value("Dr_Amt").toDouble(), 10.0) << "M is no credit in this set";
    EXPECT_EQ(rows[1].value("Cr_Ac").toString(), "Compulsory Saving A/c");
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_TRUE(report.text().contains("CsavMast: 2 read, 1 taken, 1 skipped (marker row: 1)"))
        << report.text().toStdString();

    expectSecondRunAddsNothing(&TransferCompulsorySaving);
}

// The Sarvel society's amounts are texts with digit grouping.
const QList<DbaseField> kSarvelTran{{"Sno", 'C', 8},       {"TDate", 'D', 8},    {"Type", 'C', 2},
                                    {"Tamt", 'C', 12},     {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}};

TEST_P(SavingImport, TheSarvelSavingsComeOverWithTheirGroupedAmounts)
{
    const QList<DbaseField> saveMast{{"Sno", 'C', 8},    {"mno", 'C', 8},    {"Name1", 'C', 30},  {"Name2", 'C', 30},
                                     {"Add1", 'C', 30},  {"Add2", 'C', 30},  {"Phone1", 'C', 15}, {"Phone2", 'C', 15},
                                     {"Op_Dt", 'D', 8},  {"cl_Dt", 'D', 8},  {"Op_Baldue", 'C', 12}};
    const QList<DbaseField> ext1Mast{{"Sno", 'C', 8},   {"mno", 'C', 8},    {"Name1", 'C', 30}, {"Add1", 'C', 30},
                                     {"Add2", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8},
                                     {"cl_Dt", 'D', 8}, {"Op_Baldue", 'C', 12}};
    table("SaveMast", saveMast,
          {{{"7", "15", "Ramesh", "Suresh", QVariant(), "Road", QVariant(), QVariant(), QDate(2009, 4, 1), QVariant(),
             "1,250.00"}},
           {{importmarker::record.toLatin1(), "1", "Marker", QVariant(), QVariant(), QVariant(), QVariant(),
             QVariant(), QDate(2009, 4, 1), QVariant(), QVariant()}},
           {{QVariant(), "2", "No number", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             QDate(2009, 4, 1), QVariant(), QVariant()}}});
    table("SaveTran", kSarvelTran,
          {tran("7", QDate(2010, 4, 1), "d", "100"), tran("7", QDate(2010, 4, 2), "D", "1,000.50"),
           tran("7", QDate(2010, 4, 3), "I", "abc")});
    table("Ext1Mast", ext1Mast,
          {{{"12", QVariant(), "Gita", "A", "B", QVariant(), QVariant(), QDate(2009, 1, 1), QVariant(), "300"}}});
    table("Ext1Tran", kSarvelTran, {tran("12", QDate(2010, 4, 4), "F", "30")});

    const ImportReport report = ConvertSarvelSavings(session(), folder());

    const QList<QSqlRecord> saving = db().records("SELECT Sno, MemNo, Name, Name1, Address, Op_Baldue FROM SaveMast");
    ASSERT_EQ(saving.size(), 1) << "the marker row and the row without a number stay behind";
    EXPECT_EQ(saving[0].value("Sno").toString(), "000007");
    EXPECT_EQ(saving[0].value("MemNo").toString(), "000015");
    EXPECT_EQ(saving[0].value("Name1").toString(), "Suresh");
    EXPECT_EQ(saving[0].value("Address").toString(), "\r\nRoad");
    EXPECT_DOUBLE_EQ(saving[0].value("Op_Baldue").toDouble(), 1250.0);
    const QList<QSqlRecord> special = db().records("SELECT Sno, Name, Address FROM OMSaveMast");
    ASSERT_EQ(special.size(), 1);
    EXPECT_EQ(special[0].value("Address").toString(), "A\r\nB");

    const QList<QSqlRecord> rows = ledger();
    ASSERT_EQ(rows.size(), 3) << "the amount that is no number is left out";
    EXPECT_DOUBLE_EQ(rows[0].value("Dr_Amt").toDouble(), 100.0) << "a small d is a withdrawal";
    EXPECT_DOUBLE_EQ(rows[1].value("Cr_Amt").toDouble(), 1000.5);
    EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "SAVING BANK A/C");
    EXPECT_EQ(rows[2].value("M_Type").toString(), "OMSV");
    EXPECT_EQ(rows[2].value("Cr_Ac").toString().trimmed(), "SPL. S.B. A/C.");
    EXPECT_DOUBLE_EQ(rows[2].value("Cr_Amt").toDouble(), 30.0);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    const QString text = report.text();
    EXPECT_TRUE(text.contains("SaveTran, record 3: Tamt \"abc\" is not a number. The record was left out (TDate "
                              "03/04/2010), for a clerk to enter it."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("SaveMast.Op_Baldue: 1250.00 read, 1250.00 written")) << text.toStdString();

    expectSecondRunAddsNothing(&ConvertSarvelSavings);
}

// A Sarvel saving account whose record cannot be read is skipped, listed
// with the figures of it that can be read, and its transactions go with it,
// each listed with its sums: no head holds money that no account owns. A
// balance that is no number ("(1200.50)", or grouped by no rule: "1,2,0,0.50")
// is never read as 0 or as another number: its account refuses the run by
// its record, as the saving import's does.
TEST_P(SavingImport, ASarvelAccountThatCannotBeReadTakesItsTransactionsWithItOrRefusesTheRun)
{
    const QList<DbaseField> saveMast{{"Sno", 'C', 8},    {"mno", 'C', 8},    {"Name1", 'C', 30},  {"Name2", 'C', 30},
                                     {"Add1", 'C', 30},  {"Add2", 'C', 30},  {"Phone1", 'C', 15}, {"Phone2", 'C', 15},
                                     {"Op_Dt", 'D', 8},  {"cl_Dt", 'D', 8},  {"Op_Baldue", 'C', 12}};
    const auto former = [&](const QVariant& opened, const char* balance) {
        table("SaveMast", saveMast,
              {{{"7", "15", "Ramesh", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QDate(2009, 4, 1),
                 QVariant(), "1,250.00"}},
               {{"8", "16", "Sita", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), opened, QVariant(),
                 balance}}});
        table("SaveTran", kSarvelTran,
              {tran("7", QDate(2010, 4, 1), "D", "100"), tran("8", QDate(2010, 4, 2), "D", "1,000.50"),
               tran("8", QDate(2010, 4, 3), "W", "200")});
        table("Ext1Mast", {{"Sno", 'C', 8}, {"mno", 'C', 8}, {"Name1", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30},
                           {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8},
                           {"Op_Baldue", 'C', 12}},
              {});
        table("Ext1Tran", kSarvelTran, {});
    };
    for (const char* balance : {"(1200.50)", "1,2,0,0.50"}) {
        SCOPED_TRACE(balance);
        former(QDate(2009, 4, 1), balance);
        expectRefused([&] { ConvertSarvelSavings(session(), folder()); },
                      QStringLiteral("SaveMast, record 2: Op_Baldue \"%1\" is not a number").arg(balance));
        EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
    }

    former(QByteArray("20090231"), "1,200.50");
    const QString text = ConvertSarvelSavings(session(), folder()).text();
    for (const QString& said :
         {QStringLiteral("SaveMast, record 2: the field Op_Dt of "), QStringLiteral("; the record was skipped"),
          QStringLiteral("SaveTran, record 2: the row of saving account 000008 stands on SaveMast, record 2, "
                         "which was left out. The record was left out (1 ledger row, credits 1000.50, debits "
                         "0.00, on 02/04/2010), for a clerk to enter it."),
          QStringLiteral("SaveTran, record 3: the row of saving account 000008 stands on SaveMast, record 2, "
                         "which was left out. The record was left out (1 ledger row, credits 0.00, debits 200.00"),
          QStringLiteral("SaveTran: 3 read, 1 taken, 2 skipped (its account left out: 2)")})
        EXPECT_TRUE(text.contains(said)) << said.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000008'"), 0);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

TEST_P(SavingImport, TheSarvelCompulsorySavingAndTamorinSchemeComeOver)
{
    table("CsavMast", kCsavMast, {{{QVariant(), "15", QDate(2010, 4, 1), QVariant(), 100.0}}});
    table("CsavTran", tranFields("CsNo"), {tran("7", QDate(2010, 4, 1), "M", 30.0), tran("7", QDate(2010, 4, 2), "m", 5.0)});
    ConvertSarvelCompulsorySaving(session(), folder());
    EXPECT_EQ(db().scalar("SELECT CsNo FROM CsavMast").toString(), "") << "a row without a number is an account";
    QList<QSqlRecord> rows = ledger();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0].value("Cr_Amt").toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(rows[1].value("Dr_Amt").toDouble(), 5.0);
    EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "COMPULSORY SAVING A/C.");

    table("CFD_Mast",
          {{"CsNo", 'C', 8}, {"mno", 'C', 8}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8}, {"Op_Depo", 'N', 12, 2},
           {"Ins_amt1", 'N', 10, 2}},
          {{{"12", "3", QVariant(), QDate(1925, 5, 1), 500.0, 100.0}},
           {{importmarker::record.toLatin1(), "4", QDate(2009, 1, 1), QVariant(), 1.0, 1.0}},
           {{"13", "5", QDate(2009, 1, 1), QDate(2011, 3, 31), 0.0, 50.0}}});
    table("CFD_Tran", tranFields("CsNo"), {tran("12", QDate(2010, 4, 3), "M", 50.0, "Cash A/c", "TAMORIN")});

    const ImportReport report = ConvertSarvelNamedScheme(session(), folder());

    const QList<QSqlRecord> accounts =
        db().records("SELECT Sno, MemNo, Op_Dt, cl_Dt, Op_Baldue, Inst1, Inst2, Inst3 FROM DSaveMast ORDER BY Sno");
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].value("Sno").toString(), "000012");
    EXPECT_EQ(accounts[0].value("MemNo").toString(), "000003");
    EXPECT_EQ(storedDate(accounts[0].value("Op_Dt")), QDate(1950, 1, 1));
    EXPECT_TRUE(accounts[0].value("cl_Dt").isNull()) << "a closing on or before 1 January 1930 is none";
    EXPECT_DOUBLE_EQ(accounts[0].value("Op_Baldue").toDouble(), 500.0);
    for (const char* inst : {"Inst1", "Inst2", "Inst3"})
        EXPECT_DOUBLE_EQ(accounts[0].value(inst).toDouble(), 100.0) << inst;
    EXPECT_EQ(storedDate(accounts[1].value("cl_Dt")), QDate(2011, 3, 31));
    rows = ledger();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].value("M_Type").toString(), "DSAV");
    EXPECT_EQ(rows[2].value("RptMod").toString(), "DSAV");
    EXPECT_EQ(rows[2].value("Cr_Ac").toString(), "TAMORIN A/C");
    EXPECT_DOUBLE_EQ(rows[2].value("Cr_Amt").toDouble(), 50.0);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_TRUE(report.text().startsWith("process over for TAMORIN Transfer")) << report.text().toStdString();

    expectSecondRunAddsNothing(&ConvertSarvelNamedScheme);
}

KOVIRA_INSTANTIATE_ENGINES(SavingImport);

} // namespace
