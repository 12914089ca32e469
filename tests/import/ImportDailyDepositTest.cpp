// The imports of the former daily deposit business: accounts, agents, the
// closing and payment records, and the monthly collection sheets.

#include "ImportFixture.h"

#include "import/ImportDailyDeposit.h"
#include "forms/QtFormBuilder.h"
#include "import/frmImportData.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/StoredDate.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kAccounts{{"Num", 'C', 8},       {"Ano", 'C', 4},         {"Name", 'C', 30},
                                  {"Add1", 'C', 30},     {"Add2", 'C', 30},       {"Add3", 'C', 30},
                                  {"Phone1", 'C', 15},   {"Phone2", 'C', 15},     {"Op_Dt", 'D', 8},
                                  {"cl_Dt", 'D', 8},     {"Op_Depo", 'N', 12, 2}, {"Op_Prod", 'N', 14, 2},
                                  {"DAILY", 'N', 10, 2}, {"mno", 'C', 8}};
const QList<DbaseField> kAgents{{"Ano", 'C', 6},      {"AName", 'C', 30},  {"Add1", 'C', 30},
                                {"Add2", 'C', 30},    {"Add3", 'C', 30},   {"Phone1", 'C', 15},
                                {"Phone2", 'C', 15},  {"Op_Dt", 'D', 8},   {"cl_Dt", 'D', 8}};
const QList<DbaseField> kRecords{{"Type", 'C', 1},         {"Num", 'C', 8},          {"Ano", 'C', 4},
                                 {"Cl_Date", 'D', 8},      {"Interest", 'N', 10, 2}, {"Commision", 'N', 10, 2},
                                 {"Sta_Char", 'N', 10, 2}, {"Withdraw", 'N', 12, 2}, {"CashbkAc", 'C', 30},
                                 {"Narra", 'C', 40}};
const QList<DbaseField> kMonths{{"MM", 'C', 2}, {"YYYY", 'C', 4}};

QList<DbaseField> sheetFields()
{
    static QList<QByteArray> names;
    QList<DbaseField> fields{{"Num", 'C', 8}, {"Ano", 'C', 4}};
    if (names.isEmpty())
        for (int d = 1; d <= 31; ++d)
            names << "Amt" + QByteArray::number(d);
    for (const QByteArray& n : names)
        fields << DbaseField{n.constData(), 'N', 10, 2};
    return fields;
}

// A row of a collection sheet: the amounts by day, the other days empty.
DbaseRecord sheetRow(const QVariant& num, const QVariant& ano, const QMap<int, QVariant>& days)
{
    QVariantList values{num, ano};
    for (int d = 1; d <= 31; ++d)
        values << days.value(d);
    return {values};
}

struct Leg {
    const char* type;
    double cr, dr;
    const char* drAc;
};

// The closing legs in TranMast ("PIPG") and their PipgTran rows, in the
// same order; the TranMast rows are returned.
QList<QSqlRecord> expectClosingLegs(Database& db, const QList<Leg>& legs, const char* dailyHead, const char* ano)
{
    const QList<QSqlRecord> ledger =
        db.records("SELECT TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod, M_Type, Ano, Narration FROM TranMast "
                   "WHERE M_Type = 'PIPG' ORDER BY Rno");
    const QList<QSqlRecord> mirrors = db.records(
        "SELECT TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod, M_Type, Ano FROM PipgTran WHERE RptMod = 'PCLO' "
        "ORDER BY Rno");
    EXPECT_EQ(ledger.size(), legs.size());
    EXPECT_EQ(mirrors.size(), legs.size());
    for (int i = 0; i < legs.size() && i < ledger.size() && i < mirrors.size(); ++i) {
        SCOPED_TRACE(i);
        for (const QSqlRecord& row : {ledger[i], mirrors[i]}) {
            EXPECT_EQ(row.value("TranType").toString(), legs[i].type);
            EXPECT_DOUBLE_EQ(row.value("Cr_Amt").toDouble(), legs[i].cr);
            EXPECT_DOUBLE_EQ(row.value("Dr_Amt").toDouble(), legs[i].dr);
            EXPECT_EQ(row.value("Cr_Ac").toString(), dailyHead);
            EXPECT_EQ(row.value("Dr_Ac").toString(), legs[i].drAc);
            EXPECT_EQ(row.value("RptMod").toString(), "PCLO");
            EXPECT_EQ(row.value("M_Type").toString(), "PIPG");
            EXPECT_EQ(row.value("Ano").toString(), ano);
        }
    }
    return ledger;
}

class DailyDepositImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        postingHeads();
    }

    void postingHeads()
    {
        session().PolicyIni.WriteValue("PIPG", "DailyPosting", "DAILY DEPOSIT A/C");
        session().PolicyIni.WriteValue("PIPG", "Inte_Posting", "INT.ON DAILY DEPOSIT A/C");
        session().PolicyIni.WriteValue("PIPG", "Comm_Posting", "AGENT COMMISSION A/C");
        session().PolicyIni.WriteValue("PIPG", "Stat_Posting", "STATIONERY CHARGE A/C");
        session().PolicyIni.WriteValue("GENERAL", "DailyDeposit", "DAILY DEPOSIT A/C");
        session().PolicyIni.WriteValue("GENERAL", "Cash", "CASH A/C");
    }

    // Two accounts (and a marker row and one without a number), an agent,
    // a closing of account 12 with every charge, a receipt and an untyped
    // record, and the sheets of April and May 2010.
    void formerDailyDeposit()
    {
        table("PipdaMas", kAccounts,
              {{{"12", "3", "Ramesh", "  A", QVariant(), "B ", "2345", QVariant(), QDate(2009, 4, 1), QVariant(),
                 6000.0, 12000.0, 20.0, "7"}},
               {{"\x05 add", "3", "Marker", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                 QDate(2009, 4, 1), QVariant(), 1.0, 0.0, 0.0, QVariant()}},
               {{QVariant(), "3", "No number", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                 QDate(2009, 4, 1), QVariant(), 1.0, 0.0, 0.0, QVariant()}},
               {{"13", "3", "Closed", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                 QDate(2010, 5, 31), 250.5, 0.0, 0.0, QVariant()}}});
        table("Pipagent", kAgents,
              {{{"3", "Suresh", "  X", QVariant(), "Y", "99", QVariant(), QVariant(), QVariant()}}});
        table("PipgTran", kRecords,
              {{{"W", "12", "3", QDate(2010, 4, 5), 50.0, 5.0, 2.0, 1000.0, "CASH A/C", "closed"}},
               {{"B", "13", "3", QDate(2010, 4, 6), 30.0, QVariant(), QVariant(), 200.0, "BANK A/C", "paid in"}},
               {{QVariant(), "12", "3", QDate(2010, 4, 7), QVariant(), QVariant(), QVariant(), 100.0, "CASH A/C",
                 QVariant()}}});
        table("PIMO_MAS", kMonths, {{{"04", "2010"}}, {{"05", "2010"}}});
        table("01041000", sheetFields(),
              {sheetRow("12", "3", {{3, 25.0}, {5, 0.0}, {6, -4.0}, {31, 10.0}}),
               sheetRow(QVariant(), "3", {{2, 0.0}})});
        table("01051000", sheetFields(), {sheetRow("13", "3", {{1, 40.0}})});
    }
};

TEST_P(DailyDepositImport, BringsAccountsAgentsClosingsAndSheetsOverInOneRun)
{
    formerDailyDeposit();
    const ImportReport report = ImportDailyDeposit(session(), folder());

    const QList<QSqlRecord> accounts = db().records(
        "SELECT Num, Ano, Address, Op_Dt, cl_Dt, DailyAmt, Op_Depo, MemNo, LoanNo, Period, Roi FROM PipdaMas "
        "ORDER BY Num");
    ASSERT_EQ(accounts.size(), 2) << "the marker row and the row without a number stay behind";
    EXPECT_EQ(accounts[0].value("Num").toString(), "000012");
    EXPECT_EQ(accounts[0].value("Address").toString(), "A\r\n\r\nB");
    EXPECT_EQ(accounts[0].value("MemNo").toString(), "");
    EXPECT_EQ(accounts[0].value("LoanNo").toString(), "");
    EXPECT_DOUBLE_EQ(accounts[0].value("Period").toDouble(), 12);
    EXPECT_DOUBLE_EQ(accounts[0].value("DailyAmt").toDouble(), 0);
    EXPECT_TRUE(accounts[1].value("Op_Dt").isNull()) << "no opening date is stored empty";
    EXPECT_EQ(storedDate(accounts[1].value("cl_Dt")), QDate(2010, 5, 31));

    const QList<QSqlRecord> agents = db().records("SELECT Ano, Address, Op_Dt, Cl_Dt, SavNo FROM Pipagent");
    ASSERT_EQ(agents.size(), 1);
    EXPECT_EQ(agents[0].value("Address").toString(), "  X\r\n\r\nY") << "an agent's lines stand as read";
    EXPECT_EQ(storedDate(agents[0].value("Op_Dt")), QDate(1950, 1, 1));
    EXPECT_TRUE(agents[0].value("Cl_Dt").isNull());

    // The closing gives interest, commission, stationery and payout, the
    // charges and the payout debited; a receipt and an untyped record one
    // credit each. Each leg has its PipgTran row, in the same order.
    const QList<Leg> legs{{"I", 50, 0, "INT.ON DAILY DEPOSIT A/C"}, {"K", 0, 5, "AGENT COMMISSION A/C"},
                          {"S", 0, 2, "STATIONERY CHARGE A/C"},     {"P", 0, 1000, "CASH A/C"},
                          {"P", 200, 0, "BANK A/C"},                {"P", 100, 0, "CASH A/C"}};
    const QList<QSqlRecord> ledger = expectClosingLegs(db(), legs, "DAILY DEPOSIT A/C", "3");
    ASSERT_EQ(ledger.size(), legs.size());
    EXPECT_EQ(ledger[4].value("Narration").toString(), "paid in");
    EXPECT_FALSE(ledger[5].value("Narration").isNull()) << "a blank text is the empty text";
    EXPECT_EQ(ledger[5].value("Narration").toString(), "");

    // The sheets: one row per day above 0, dated by the sheet's month; day
    // 31 of April runs on into May.
    const QList<QSqlRecord> collected = db().records(
        "SELECT Num, Ano, TranDate, Cr_Amt, Cr_Ac, Dr_Ac, TranType, M_Type FROM PipgTran WHERE RptMod = 'PENT' "
        "ORDER BY Rno");
    ASSERT_EQ(collected.size(), 3);
    const QList<std::tuple<QString, QDate, double>> expected{{"000012", QDate(2010, 4, 3), 25},
                                                             {"000012", QDate(2010, 5, 1), 10},
                                                             {"000013", QDate(2010, 5, 1), 40}};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(collected[i].value("Num").toString(), std::get<0>(expected[i]));
        EXPECT_EQ(storedDate(collected[i].value("TranDate")), std::get<1>(expected[i]));
        EXPECT_DOUBLE_EQ(collected[i].value("Cr_Amt").toDouble(), std::get<2>(expected[i]));
        EXPECT_EQ(collected[i].value("TranType").toString(), "D");
        EXPECT_EQ(collected[i].value("Cr_Ac").toString(), "DAILY DEPOSIT A/C");
        EXPECT_EQ(collected[i].value("Dr_Ac").toString(), "CASH A/C");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PENT'"), 0) << "the sheets post no ledger row";

    // The books agree with the former records, and the report says so.
    EXPECT_DOUBLE_EQ(headBalance(db(), "DAILY DEPOSIT A/C", QDate()), 50 - 5 - 2 - 1000 + 200 + 100);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for DAILY DEPOSIT Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("PipdaMas: 4 read, 2 taken, 2 skipped")) << text.toStdString();
    EXPECT_TRUE(text.contains("01041000, record 1: Amt31 of April 2010 (10.00) is dated 01/05/2010"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("01041000, record 1: Amt6 of April 2010 is -4.00, below 0")) << text.toStdString();
    EXPECT_TRUE(text.contains("PipgTran.Cr_Amt: 425.00 read, 425.00 written")) << text.toStdString();

    // A second run adds nothing.
    EXPECT_THROW(ImportDailyDeposit(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran"), 9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 6);
}

// The marker account in its other spellings ("\x05 ADD") has a number the
// books cannot keep: it is left out with its closings and collections, each
// named in the report, and the rest imports.
TEST_P(DailyDepositImport, AMarkerAccountInAnotherSpellingIsLeftOutAndTheRestImports)
{
    formerDailyDeposit();
    const QVariant marker = QStringLiteral("\x05 ADD");
    table("PipdaMas", kAccounts,
          {{{"12", "3", "Ramesh", "A", QVariant(), QVariant(), QVariant(), QVariant(), QDate(2009, 4, 1), QVariant(),
             6000.0, 0.0, 0.0, QVariant()}},
           {{marker, "3", "Marker", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QDate(2009, 4, 1),
             QVariant(), 5.0, 0.0, 0.0, QVariant()}}});
    table("PipgTran", kRecords,
          {{{"B", marker, "3", QDate(2010, 4, 6), 0.0, 0.0, 0.0, 7.0, "CASH A/C", "paid in"}},
           {{"B", "12", "3", QDate(2010, 4, 6), 0.0, 0.0, 0.0, 200.0, "CASH A/C", "paid in"}}});
    table("01041000", sheetFields(),
          {sheetRow(marker, "3", {{3, 11.0}}), sheetRow("12", "3", {{3, 25.0}}), sheetRow(marker, "3", {})});
    table("01051000", sheetFields(), {});

    const ImportReport report = ImportDailyDeposit(session(), folder());

    EXPECT_EQ(count("SELECT COUNT(*) FROM PipdaMas"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipdaMas WHERE Num = '000012' AND Op_Depo = 6000"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000012'"), 2) << "its receipt and its collection";
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran"), 2);
    EXPECT_DOUBLE_EQ(headBalance(db(), "DAILY DEPOSIT A/C", QDate()), 200);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());

    const QString text = report.text();
    EXPECT_TRUE(text.contains("PipdaMas: 2 read, 1 taken, 1 skipped (account number that cannot be stored: 1)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("PipgTran: 2 read, 1 taken, 1 skipped (account number that cannot be stored: 1)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("01041000: 3 read, 1 taken, 2 skipped (account number that cannot be stored: 1; "
                              "nothing collected: 1)"))
        << text.toStdString();
    for (const char* line :
         {"PipdaMas, record 2: Num holds a control character (code 5), as the former system's marker rows do; the "
          "account is not taken, nor the closings and collections of its number.",
          "PipgTran, record 1: Num holds a control character (code 5), as the former system's marker rows do; the "
          "record is not taken.",
          "01041000, record 1: Num holds a control character (code 5), as the former system's marker rows do; its "
          "collections are not taken."})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(5))) << "the report holds no control character";
}

// A bad list of months, a missing sheet, an account twice or a missing head
// stops the run before it writes anything, naming the cause.
TEST_P(DailyDepositImport, ARunThatCannotBeMadeWholeWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* said;
    };
    const QList<Case> cases{
        {"a month that is not two digits",
         [&] { table("PIMO_MAS", kMonths, {{{"04", "2010"}}, {{"..", "2010"}}}); },
         "PIMO_MAS, record 2: MM \"..\" is not a month"},
        {"a year with other characters", [&] { table("PIMO_MAS", kMonths, {{{"04", "20/0"}}}); },
         "YYYY \"20/0\" is not a year"},
        {"a sheet missing", [&] { table("PIMO_MAS", kMonths, {{{"04", "2010"}}, {{"06", "2010"}}}); }, "01061000"},
        {"no commission head", [&] { session().PolicyIni.WriteValue("PIPG", "Comm_Posting", ""); },
         "[PIPG] Comm_Posting"},
        {"an account twice",
         [&] {
             table("PipdaMas", kAccounts,
                   {{{"12", "3", "A", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                      QVariant(), 1.0, 0.0, 0.0, QVariant()}},
                    {{"000012", "3", "B", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                      QVariant(), 1.0, 0.0, 0.0, QVariant()}}});
         },
         "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        postingHeads();
        formerDailyDeposit();
        c.prepare();
        try {
            ImportDailyDeposit(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.said))) << e.description().toStdString();
        }
        for (const char* t : {"PipdaMas", "Pipagent", "PipgTran", "TranMast", "ImportRun"})
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

// A sheet's collection of no account and a closing without a date are
// faults of their records, which the books stand without: each is left out
// and listed with its figures, and the rest of the run comes in.
TEST_P(DailyDepositImport, ACollectionOfNoAccountOrAClosingWithoutADateIsLeftOutAndListed)
{
    postingHeads();
    formerDailyDeposit();
    table("01051000", sheetFields(), {sheetRow(QVariant(), "3", {{2, 5.0}})});
    table("PipgTran", kRecords, {{{"W", "12", "3", QVariant(), 0.0, 0.0, 0.0, 10.0, "CASH A/C", QVariant()}}});
    const QString text = ImportDailyDeposit(session(), folder()).text();
    for (const char* said : {"01051000, record 1: Num is empty and Amt2 holds 5.00. The record was left out (Amt2 "
                             "5.00), for a clerk to enter it.",
                             "PipgTran, record 1: Cl_Date is empty. The record was left out (Withdraw 10.00), for a "
                             "clerk to enter it."})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE COALESCE(Num, '') = ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PCLO'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM PipdaMas"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 1);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// Another program's tables: the cut-over of 1 April 2010, fixed heads, eight
// fixed sheets, and the agents' day totals posted again.
class OtherDailyDepositImport : public ImportTest {
protected:
    static constexpr const char* kFund = "Veldar DIVAROV NIDHI A/C";

    void formerTables()
    {
        const auto account = [](const QVariant& num, const QVariant& opened) {
            return DbaseRecord{{num, "3", "Holder", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), opened,
                                QVariant(), 100.0, 0.0, 20.0, "7"}};
        };
        table("PipdaMas", kAccounts,
              {account("20", QDate(2010, 3, 31)), account("21", QDate(2010, 4, 1)), account("22", QVariant()),
               account("\x05 add", QDate(2010, 4, 1))});
        const auto agent = [](const char* ano, const QDate& opened) {
            return DbaseRecord{{ano, "Agent", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), opened,
                                QVariant()}};
        };
        table("Pipagent", kAgents,
              {agent("3", QDate(2010, 4, 1)), agent("4", QDate(2010, 3, 31)), agent("\x05" "ADD", QDate(2010, 4, 1))});
        table("PipgTran", kRecords,
              {{{QVariant(), "21", "3", QDate(2010, 4, 5), 50.0, 5.0, 2.0, 1000.0, "CASH A/C", "closed"}},
               {{"W", "21", "3", QDate(2010, 4, 6), 30.0, QVariant(), QVariant(), 200.0, "CASH A/C", "withdrawn"}}});
        for (int m = 4; m <= 11; ++m)
            table(collectionSheetName(QDate(2010, m, 1)).toLatin1().constData(), sheetFields(), {});
        table("01041000", sheetFields(),
              {sheetRow("21", "3", {{3, 25.0}, {31, 10.0}}), sheetRow("22", "3", {{3, 15.0}})});
        table("01051000", sheetFields(), {sheetRow("21", "3", {{1, 5.0}})});
    }

    // What the society's own screens posted before: agent 3's collection of
    // 3 April (its total since grown stale) and of 10 April.
    void postedByTheScreens()
    {
        Transaction t(db());
        for (const auto& [day, total, collected] :
             {std::tuple{QDate(2010, 4, 3), 99.0, 7.0}, std::tuple{QDate(2010, 4, 10), 7.0, 7.0}}) {
            db().exec("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                      "VALUES (0, '000030', '3', ?, 'D', ?, 0, 'PENT')",
                      {day, collected});
            TranRow row;
            row.M_Type = "PIPG";
            row.Ano = "3";
            row.TranDate = day;
            row.TranType = "";
            row.Cr_Amt = total;
            row.Cr_Ac = kFund;
            row.Dr_Ac = "CASH A/C";
            row.RptMod = "PENT";
            insertTranRow(db(), row);
        }
        t.commit();
    }

    double agentTotal(const QDate& day)
    {
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PENT' AND Ano = '3' AND TranDate = ?", {day}), 1)
            << day.toString().toStdString();
        return db().scalar("SELECT SUM(Cr_Amt) FROM TranMast WHERE RptMod = 'PENT' AND Ano = '3' AND TranDate = ?",
                           {day})
            .toDouble();
    }
};

TEST_P(OtherDailyDepositImport, TakesWhatOpenedFromTheCutOverAndPostsTheAgentsDayTotalsAgain)
{
    formerTables();
    postedByTheScreens();
    const ImportReport report = ImportOtherDailyDeposit(session(), folder());

    const QList<QSqlRecord> accounts = db().records("SELECT Num, DailyAmt, MemNo FROM PipdaMas");
    ASSERT_EQ(accounts.size(), 1) << "opened 31/03/2010, undated and marker rows stay behind";
    EXPECT_EQ(accounts[0].value("Num").toString(), "000021");
    EXPECT_DOUBLE_EQ(accounts[0].value("DailyAmt").toDouble(), 20);
    EXPECT_EQ(accounts[0].value("MemNo").toString(), "000007");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Pipagent"), 1) << "opened 31/03/2010 and marker rows stay behind";

    // The closing's legs carry the record's type; the charges and the
    // withdrawal are debits; their PipgTran rows carry no codes.
    const QList<Leg> legs{{"", 50, 0, "INT.ON DIVAROV NIDHI A/C"}, {"", 0, 5, "VUN AGENT EXP.A/C"},
                          {"", 0, 2, "STATIONERY CHARGE A/C"},     {"", 0, 1000, "CASH A/C"},
                          {"W", 0, 200, "CASH A/C"}};
    const QList<QSqlRecord> ledger = db().records(
        "SELECT TranType, Cr_Amt, Dr_Amt, Dr_Ac, Narration FROM TranMast WHERE RptMod = 'PCLO' ORDER BY Rno");
    ASSERT_EQ(ledger.size(), legs.size());
    for (int i = 0; i < legs.size(); ++i) {
        EXPECT_EQ(ledger[i].value("TranType").toString(), legs[i].type) << i;
        EXPECT_DOUBLE_EQ(ledger[i].value("Cr_Amt").toDouble(), legs[i].cr) << i;
        EXPECT_DOUBLE_EQ(ledger[i].value("Dr_Amt").toDouble(), legs[i].dr) << i;
        EXPECT_EQ(ledger[i].value("Dr_Ac").toString(), legs[i].drAc) << i;
    }
    EXPECT_EQ(ledger[4].value("Narration").toString(), "withdrawn");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE TranType IS NULL AND RptMod IS NULL AND Ano IS NULL"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE RptMod = 'PENT' AND TranType = 'D' AND Cr_Ac = ? "
                    "AND Dr_Ac = 'CASH A/C'",
                    {kFund}),
              4);

    // Each agent-day the run touched has one total, the sum of all the
    // agent's rows of the day; the screens' total of another day stays.
    EXPECT_DOUBLE_EQ(agentTotal(QDate(2010, 4, 3)), 25 + 15 + 7);
    EXPECT_DOUBLE_EQ(agentTotal(QDate(2010, 5, 1)), 10 + 5);
    EXPECT_DOUBLE_EQ(agentTotal(QDate(2010, 4, 10)), 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PENT' AND TranType = 'D' AND Cr_Ac = ?", {kFund}),
              2);
    EXPECT_EQ(report.ledgerRowsRemoved, 1);
    EXPECT_DOUBLE_EQ(headBalance(db(), kFund, QDate()), 50 - 5 - 2 - 1000 - 200 + 47 + 15 + 7);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();

    // A second run adds nothing.
    EXPECT_THROW(ImportOtherDailyDeposit(session(), folder()), KoviraError);
    EXPECT_DOUBLE_EQ(agentTotal(QDate(2010, 4, 3)), 47);
}

// A collection without an agent (a blank Ano, the empty text) is summed
// with the rows kept without one, and its day's total replaces the total
// kept without an agent, NULL or empty.
TEST_P(OtherDailyDepositImport, ACollectionWithoutAnAgentReplacesTheTotalKeptWithoutOne)
{
    formerTables();
    table("01051000", sheetFields(), {sheetRow("21", QVariant(), {{2, 8.0}})});
    {
        Transaction t(db());
        db().exec("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, '000030', NULL, ?, 'D', 6, 0, 'PENT')",
                  {QDate(2010, 5, 2)});
        TranRow row;
        row.M_Type = "PIPG";
        row.TranDate = QDate(2010, 5, 2);
        row.TranType = "D";
        row.Cr_Amt = 50;
        row.Cr_Ac = kFund;
        row.Dr_Ac = "CASH A/C";
        row.RptMod = "PENT";
        insertTranRow(db(), row);
        t.commit();
    }
    ImportOtherDailyDeposit(session(), folder());

    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = '000021' AND Ano = '' AND TranDate = ?",
                    {QDate(2010, 5, 2)}),
              1);
    const QList<QSqlRecord> totals = db().records(
        "SELECT Ano, Cr_Amt FROM TranMast WHERE RptMod = 'PENT' AND TranDate = ?", {QDate(2010, 5, 2)});
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(totals[0].value("Ano").toString(), "");
    EXPECT_DOUBLE_EQ(totals[0].value("Cr_Amt").toDouble(), 8 + 6);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

TEST_P(OtherDailyDepositImport, ASheetMissingWritesNothing)
{
    formerTables();
    postedByTheScreens();
    QFile::remove(folder() + "/01111000.DBF");
    try {
        ImportOtherDailyDeposit(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("01111000")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipdaMas"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran"), 2);
    EXPECT_DOUBLE_EQ(agentTotal(QDate(2010, 4, 3)), 99) << "the screens' totals stay as they were";
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// The third set: four fixed sheets of 2009, read to the month's last day.
TEST_P(DailyDepositImport, TheThirdSetDebitsTheChargesAndTheWithdrawals)
{
    formerDailyDeposit();
    table("PipgTran", kRecords,
          {{{"C", "12", "3", QDate(2009, 5, 5), 50.0, 5.0, 2.0, 1000.0, "CASH A/C", "closed"}},
           {{"W", "12", "3", QDate(2009, 5, 6), QVariant(), QVariant(), QVariant(), 200.0, "CASH A/C", "withdrawn"}}});
    // April and June have no day 31 to read: a sheet without the field
    // does.
    QList<DbaseField> thirty = sheetFields();
    thirty.removeLast();
    DbaseRecord april = sheetRow("12", "3", {{30, 25.0}});
    april.values.removeLast();
    table("01040900", thirty, {april});
    table("01050900", sheetFields(), {sheetRow("12", "3", {{31, 5.0}})});
    table("01060900", thirty, {});
    table("01070900", sheetFields(), {});

    const ImportReport report = TransferDailyDeposit(session(), folder());

    const QList<Leg> legs{{"C", 50, 0, "INT.ON DAILY DEPOSIT A/C"}, {"C", 0, 5, "AGENT COMMISSION A/C"},
                          {"C", 0, 2, "STATIONERY CHARGE A/C"},     {"C", 0, 1000, "CASH A/C"},
                          {"W", 0, 200, "CASH A/C"}};
    const QList<QSqlRecord> ledger = db().records("SELECT TranType, Cr_Amt, Dr_Amt, Dr_Ac FROM TranMast ORDER BY Rno");
    const QList<QSqlRecord> mirrors = db().records(
        "SELECT Cr_Amt, Dr_Amt, Dr_Ac FROM PipgTran WHERE TranType IS NULL ORDER BY Rno");
    ASSERT_EQ(ledger.size(), legs.size());
    ASSERT_EQ(mirrors.size(), legs.size());
    for (int i = 0; i < legs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ledger[i].value("TranType").toString(), legs[i].type);
        for (const QSqlRecord& row : {ledger[i], mirrors[i]}) {
            EXPECT_DOUBLE_EQ(row.value("Cr_Amt").toDouble(), legs[i].cr);
            EXPECT_DOUBLE_EQ(row.value("Dr_Amt").toDouble(), legs[i].dr);
            EXPECT_EQ(row.value("Dr_Ac").toString(), legs[i].drAc);
        }
    }
    const QList<QSqlRecord> collected =
        db().records("SELECT TranDate, Cr_Amt, Cr_Ac FROM PipgTran WHERE RptMod = 'PENT' ORDER BY Rno");
    ASSERT_EQ(collected.size(), 2);
    EXPECT_EQ(storedDate(collected[0].value("TranDate")), QDate(2009, 4, 30));
    EXPECT_EQ(storedDate(collected[1].value("TranDate")), QDate(2009, 5, 31));
    EXPECT_EQ(collected[0].value("Cr_Ac").toString(), "");
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
    EXPECT_TRUE(importRunOf(db(), "PIPG-THIRD"));
    EXPECT_FALSE(importRunOf(db(), "PIPG")) << "each set runs once on its own";
}

TEST(CollectionSheetName, IsMadeOfTheMonthAndTheYearsLastTwoDigits)
{
    EXPECT_EQ(collectionSheetName(QDate(2010, 4, 1)), "01041000");
    EXPECT_EQ(collectionSheetName(QDate(2010, 11, 1)), "01111000");
    EXPECT_EQ(collectionSheetName(QDate(2009, 7, 1)), "01070900");
}

// The Sarvel society's converter: it replaces the daily deposit business.

class SarvelDailyDepositTest : public ImportTest {
protected:
    // What the books held before: an agent, an account, its movement and
    // ledger rows of the daily deposit, its interest and another kind.
    void booksBefore()
    {
        db().exec("INSERT INTO Pipagent (Ano, AName) VALUES ('9', 'Old agent')");
        db().exec("INSERT INTO PipdaMas (Num, Name) VALUES ('900', 'Old account')");
        db().exec("INSERT INTO PipgTran (Num, TranDate, TranType, Cr_Amt) VALUES ('900', '2010-05-01', 'D', 5)");
        kindRowsBefore("900", {"PIPG", "PIGI", "SAVE"}, "CASH A/C");
    }

    // Agents, accounts (the daily amount in Phone1), the sheets of April
    // and May 2010 and the closings.
    void formerSarvel(const QVariant& closedOn = QDate(2010, 6, 30))
    {
        table("PIPAGENT",
              {{"Ano", 'C', 6}, {"AName", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30}, {"Add3", 'C', 30},
               {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8}},
              {{{"\x05" "ADD", "Marker"}},
               {{" 7", " Suresh ", "  X ", QVariant(), "Y", " 99", QVariant(), QDate(2001, 2, 3)}},
               {{"xADD", "Beside the marker"}}});
        const QList<DbaseField> accountFields{{"Num", 'C', 8},       {"Name", 'C', 30},     {"Ano", 'C', 4},
                                              {"Add1", 'C', 30},     {"Add2", 'C', 30},     {"Add3", 'C', 30},
                                              {"Op_Dt", 'D', 8},     {"cl_Dt", 'D', 8},     {"Phone1", 'C', 15},
                                              {"Op_Depo", 'N', 12, 2}, {"Op_Prod", 'N', 14, 2}, {"Loan_Det", 'C', 40}};
        const auto account = [](const QVariant& num, const QVariant& closed, const QVariant& phone, double opening,
                                const QDate& opened = QDate(2009, 4, 1)) {
            return DbaseRecord{{num, " Ramesh ", " 7 ", " A", QVariant(), "B", opened, closed, phone, opening, 12000.0,
                                "LN 5"}};
        };
        table("PipdaMas", accountFields,
              {account(" 12 ", QDate(1899, 12, 30), " 100/- ", 6000),
               account("\x05 ADD ", QVariant(), "100/-", 1),
               account("13", QDate(2010, 7, 1), "250", 250.5, QDate(1946, 4, 1)),
               account("14", QDate(1947, 1, 2), "25", 0, QDate(1946, 4, 1)),
               account("15", QDate(1946, 12, 31), "Rs100", 0),
               account("16", QDate(2010, 7, 1), QVariant(), 0)});
        table("01041000", sheetFields(),
              {sheetRow("12", " 7", {{3, 25.0}, {6, 0.0}, {31, 10.0}}), sheetRow("13", "7", {{2, 0.0}})});
        table("01051000", sheetFields(), {sheetRow("13", "7", {{1, 40.0}})});
        table("PipgTran",
              {{"Num", 'C', 8}, {"Ano", 'C', 4}, {"Interest", 'N', 10, 2}, {"Withdraw", 'N', 12, 2},
               {"Cl_Date", 'D', 8}, {"CashbkAc", 'C', 30}},
              {{{"12", "7", 120.0, 0.0, closedOn, "CASH A/C"}},
               {{"13", "7", 30.0, 500.0, QDate(2010, 7, 1), "BANK A/C"}},
               {{"14", "7", 0.0, -3.0, QVariant(), "CASH A/C"}}});
    }

    ImportReport convert(const QDate& today = QDate(2010, 6, 1))
    {
        return ImportDailyDepositSet(session(), folder(), sarvelDailyDepositImport(today));
    }

    // The books as a text, to compare one run with the next.
    QString books()
    {
        QStringList lines;
        for (const char* sql :
             {"SELECT Ano, AName, Address, Phone1, Phone2, Op_Dt, Cl_Dt, SavNo, MemNo, SecuAcNo, TDSPer FROM Pipagent "
              "ORDER BY Ano",
              "SELECT Num, Ano, Name, Address, Phone1, Op_Dt, cl_Dt, LastIntDate, DailyAmt, Roi, Period, Op_Depo, "
              "AreaName, ExtDetail, MemNo FROM PipdaMas ORDER BY Num",
              "SELECT Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, M_Type, RptMod FROM PipgTran "
              "ORDER BY Num, TranDate, TranType",
              "SELECT AcNo, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, M_Type, RptMod FROM TranMast "
              "ORDER BY M_Type, AcNo, TranDate, TranType"})
            for (const QSqlRecord& r : db().records(sql)) {
                QStringList values;
                for (int i = 0; i < r.count(); ++i)
                    values << (r.value(i).isNull() ? "NULL" : r.value(i).toString());
                lines << values.join('|');
            }
        return lines.join('\n');
    }
};

TEST_P(SarvelDailyDepositTest, ReplacesTheDailyDepositsAfterAConfirmationAndAgainToTheSameRows)
{
    booksBefore();
    formerSarvel();
    QString first;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        const ImportReport report = convert();
        ASSERT_EQ(dialogs().messages.size(), 1);
        const QString asked = dialogs().messages[0].text;
        EXPECT_TRUE(asked.contains(run == 1 ? "Pipagent: 1 row, PipdaMas: 1 row, PipgTran: 1 row, TranMast: 1 row"
                                            : "Pipagent: 2 rows, PipdaMas: 5 rows, PipgTran: 6 rows, TranMast: 3 rows"))
            << asked.toStdString();

        // Agents: the marker alone stays behind; texts trimmed.
        const QList<QSqlRecord> agents =
            db().records("SELECT Ano, AName, Address, Phone1, Cl_Dt, SecuAcNo, TDSPer FROM Pipagent ORDER BY Ano");
        ASSERT_EQ(agents.size(), 2);
        EXPECT_EQ(agents[0].value("Ano").toString(), "7");
        EXPECT_EQ(agents[0].value("AName").toString(), "Suresh");
        EXPECT_EQ(agents[0].value("Address").toString(), "X\r\n\r\nY");
        EXPECT_EQ(agents[0].value("Phone1").toString(), "99");
        EXPECT_TRUE(agents[0].value("Cl_Dt").isNull());
        EXPECT_EQ(agents[0].value("SecuAcNo").toString(), "");
        EXPECT_EQ(agents[1].value("Ano").toString(), "xADD");

        // Accounts: numbers trimmed, not padded; the daily amount from
        // Phone1; closing dates from 1947 on.
        struct Account {
            const char* num;
            QDate closed;
            double daily;
        };
        const QList<Account> expected{{"12", QDate(), 100},
                                      {"13", QDate(2010, 7, 1), 2},
                                      {"14", QDate(1947, 1, 2), 0},
                                      {"15", QDate(), 0},
                                      {"16", QDate(2010, 7, 1), 0}};
        const QList<QSqlRecord> accounts = db().records(
            "SELECT Num, Ano, Name, Phone1, cl_Dt, DailyAmt, LastIntDate, Roi, Period, ExtDetail FROM PipdaMas "
            "ORDER BY Num");
        ASSERT_EQ(accounts.size(), expected.size()) << "the marker row stays behind";
        for (int i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].num);
            EXPECT_EQ(accounts[i].value("Num").toString(), expected[i].num);
            EXPECT_EQ(storedDate(accounts[i].value("cl_Dt")), expected[i].closed);
            EXPECT_DOUBLE_EQ(accounts[i].value("DailyAmt").toDouble(), expected[i].daily);
        }
        EXPECT_EQ(accounts[0].value("Ano").toString(), "7");
        EXPECT_EQ(accounts[0].value("Name").toString(), "Ramesh");
        EXPECT_EQ(accounts[0].value("Phone1").toString(), "");
        EXPECT_EQ(storedDate(accounts[0].value("LastIntDate")), QDate(2010, 3, 31));
        EXPECT_DOUBLE_EQ(accounts[0].value("Roi").toDouble(), 4);
        EXPECT_DOUBLE_EQ(accounts[0].value("Period").toDouble(), 12);
        EXPECT_EQ(accounts[0].value("ExtDetail").toString(), "LN 5");

        // Collections: PipgTran alone, no heads, no kind; day 31 of April
        // runs on into May.
        const QList<QSqlRecord> collected = db().records(
            "SELECT Num, Ano, TranDate, Cr_Amt, TranType, Cr_Ac, M_Type FROM PipgTran WHERE RptMod = 'PENT' "
            "ORDER BY TranDate, Num");
        ASSERT_EQ(collected.size(), 3);
        EXPECT_EQ(collected[0].value("Num").toString(), "12");
        EXPECT_EQ(collected[0].value("Ano").toString(), " 7") << "as read";
        EXPECT_EQ(storedDate(collected[0].value("TranDate")), QDate(2010, 4, 3));
        EXPECT_DOUBLE_EQ(collected[0].value("Cr_Amt").toDouble(), 25);
        EXPECT_EQ(collected[0].value("TranType").toString(), "D");
        EXPECT_TRUE(collected[0].value("Cr_Ac").isNull());
        EXPECT_TRUE(collected[0].value("M_Type").isNull());
        EXPECT_EQ(storedDate(collected[1].value("TranDate")), QDate(2010, 5, 1));
        EXPECT_DOUBLE_EQ(collected[1].value("Cr_Amt").toDouble(), 10);
        EXPECT_EQ(collected[2].value("Num").toString(), "13");

        // Closings: interest 120 alone gives one "I" row in each table;
        // interest and payment two; nothing, none.
        const QList<Leg> legs{{"I", 120, 0, "INTEREST A/C"}, {"I", 30, 0, "INTEREST A/C"}, {"P", 0, 500, "BANK A/C"}};
        expectClosingLegs(db(), legs, "PIGMI DEPOSIT A/C", "7");
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type IN ('PIGI', 'SAVE')"), 2) << "other kinds stay";
        EXPECT_EQ(count("SELECT COUNT(*) FROM Pipagent WHERE Ano = '9'"), 0);

        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
        EXPECT_DOUBLE_EQ(headBalance(db(), "PIPG A/C", QDate()), 0) << "the replaced row's head is back to nothing";
        EXPECT_DOUBLE_EQ(headBalance(db(), "PIGMI DEPOSIT A/C", QDate()), 120 + 30 - 500);
        for (const ImportReport::Amount& a : report.amounts)
            EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
        const QString text = report.text();
        EXPECT_TRUE(text.startsWith("Process Over")) << text.toStdString();
        EXPECT_TRUE(text.contains("01041000, record 1: Amt31 of April 2010 (10.00) is dated 01/05/2010"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("PipgTran.Cr_Amt: 225.00 read, 225.00 written")) << text.toStdString();
        EXPECT_TRUE(text.contains("PipdaMas.DailyAmt: 102.00 read, 102.00 written")) << text.toStdString();

        if (run == 1)
            first = books();
        else
            EXPECT_EQ(books(), first) << "the second run replaces to the same rows";
    }
}

// The months walked end with the computer's date: its own month but on its
// first day. The months after the last sheet the folder holds are told;
// a sheet missing before it stops the run.
TEST_P(SarvelDailyDepositTest, WalksTheMonthsToTheComputersDateAndRefusesAGapInTheSheets)
{
    const struct {
        QDate today;
        int months;
        QDate last;
    } walks[]{{QDate(2010, 4, 1), 0, QDate()},
              {QDate(2010, 4, 2), 1, QDate(2010, 4, 1)},
              {QDate(2010, 11, 1), 7, QDate(2010, 10, 1)},
              {QDate(2010, 11, 2), 8, QDate(2010, 11, 1)}};
    for (const auto& w : walks) {
        const QList<QDate> months = sarvelCollectionMonths(w.today);
        ASSERT_EQ(months.size(), w.months) << w.today.toString().toStdString();
        if (w.months > 0) {
            EXPECT_EQ(months.first(), QDate(2010, 4, 1));
            EXPECT_EQ(months.last(), w.last);
        }
    }
    EXPECT_EQ(collectionSheetName(QDate(2010, 11, 1)), "01111000");

    formerSarvel();
    dialogs().answers.enqueue(Answer::Yes);
    const QString text = convert(QDate(2010, 9, 15)).text();
    EXPECT_TRUE(text.contains("No collection sheet of the months June 2010 to September 2010 is in the folder"))
        << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE RptMod = 'PENT'"), 3);

    QFile::remove(folder() + "/01041000.DBF");
    dialogs().clear();
    expectRefused([&] { convert(); }, "lacks the collection sheets of April 2010 (01041000.DBF)");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << "refused before anything is asked";
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE RptMod = 'PENT'"), 3);
}

// Declined, the run leaves the books as they were. (A closing without a
// date is left out by its record: the standard import's tests.)
TEST_P(SarvelDailyDepositTest, LeavesTheBooksAsTheyWereWhenItIsNotMadeWhole)
{
    booksBefore();
    const QString before = books();
    struct Case {
        const char* what;
        QVariant closedOn;
        Answer answer;
        const char* said;
    };
    const QList<Case> cases{
        {"declined", QDate(2010, 6, 30), Answer::No, "was not made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        formerSarvel(c.closedOn);
        dialogs().clear();
        dialogs().answers.enqueue(c.answer);
        expectRefused([&] { convert(); }, c.said);
        EXPECT_EQ(books(), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

// The screen's "Sarvel PIGMI" runs the converter on the folder in Path.
TEST_P(SarvelDailyDepositTest, TheSarvelPigmiButtonRunsIt)
{
    formerSarvel();
    auto screen = std::make_unique<frmImportData>(session());
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->show();
    screen->form().get<QLineEdit>("txtPath")->setText(folder());
    screen->txtPath_Validate();
    dialogs().answers.enqueue(Answer::Yes);
    screen->converterButton("Command7")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipdaMas"), 5);
    ASSERT_EQ(dialogs().messages.size(), 2);
    EXPECT_TRUE(dialogs().messages[1].text.startsWith("Process Over")) << dialogs().messages[1].text.toStdString();
}

KOVIRA_INSTANTIATE_ENGINES(DailyDepositImport);
KOVIRA_INSTANTIATE_ENGINES(OtherDailyDepositImport);
KOVIRA_INSTANTIATE_ENGINES(SarvelDailyDepositTest);

} // namespace
