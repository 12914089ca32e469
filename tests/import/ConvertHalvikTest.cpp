// The converter of the Halvik society's former system.

#include "ImportFixture.h"

#include "import/ConvertHalvik.h"
#include "forms/QtFormBuilder.h"
#include "import/frmImportData.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kBranch{{"Code", 'N', 3}, {"BRANCH", 'C', 20}, {"City", 'C', 20}};
const QList<DbaseField> kParty{
    {"Code", 'N', 6},      {"NCod", 'N', 6},     {"Cod", 'C', 8},      {"Name", 'C', 30},    {"Add1", 'C', 30},
    {"Add2", 'C', 30},     {"City", 'C', 20},    {"BDT", 'D', 8},      {"RDT", 'D', 8},      {"SrNo", 'N', 6},
    {"BRANCH", 'C', 20},   {"Nom1", 'C', 20},    {"Nom2", 'C', 20},    {"Nom3", 'C', 20},    {"Nom4", 'C', 20},
    {"Age1", 'N', 3},      {"Age2", 'N', 3},     {"Age3", 'N', 3},     {"Age4", 'N', 3},     {"Rel1", 'C', 10},
    {"Rel2", 'C', 10},     {"Rel3", 'C', 10},    {"Rel4", 'C', 10},    {"NM", 'N', 10, 2},   {"Share", 'N', 10, 2},
    {"SM", 'N', 10, 2},    {"Dhiran", 'N', 12, 2}, {"LoanAmt", 'N', 12, 2}, {"DHInst", 'N', 10, 2},
    {"Jamin1", 'C', 30},   {"Jamin2", 'C', 30},  {"Purpose", 'C', 30}, {"FB", 'N', 12, 2},   {"SAVINGS", 'N', 12, 2},
    {"MF", 'N', 12, 2}};
const QList<DbaseField> kLedger{{"Voucher", 'N', 6}, {"DBPAR", 'C', 30},     {"CRPAR", 'C', 30}, {"Date", 'D', 8},
                                {"TRTYPE", 'C', 4},  {"Amount", 'N', 12, 2}, {"NARR", 'C', 30},  {"ChNo", 'N', 8}};
const QList<DbaseField> kRecupart{{"Name", 'C', 30}, {"IssueDate", 'D', 8}, {"Hapta", 'N', 10, 2}, {"RECUCODE", 'N', 6},
                                  {"Cod", 'N', 6},   {"Month", 'N', 3},     {"Rate", 'N', 5, 2}};
const QList<DbaseField> kRecuring{{"DBPar", 'C', 30}, {"RecuCode", 'N', 6}, {"CRPAR", 'C', 30},     {"Date", 'D', 8},
                                  {"Voucher", 'N', 6}, {"TRTYPE", 'C', 4},  {"Amount", 'N', 12, 2}, {"NARR", 'C', 30},
                                  {"ChNo", 'N', 8}};
const QList<DbaseField> kFdParty{{"FDCode", 'N', 6},    {"SMCode", 'N', 6},     {"Name", 'C', 30},
                                 {"Nom1", 'C', 30},     {"IssueDate", 'D', 8},  {"MatureDate", 'D', 8},
                                 {"FdAmt", 'N', 12, 2}, {"intAmt", 'N', 12, 2}, {"Month", 'N', 3},
                                 {"Rate", 'N', 5, 2}};

const char* const kLedgerTables[] = {"Death", "Dhiran", "FB", "GENERAL", "MF", "SAVINGS", "SHR", "SM"};

// A record of the fields, from the values named (the others empty).
DbaseRecord rec(const QList<DbaseField>& fields, const QVariantMap& values)
{
    DbaseRecord r;
    for (const DbaseField& f : fields)
        r.values << values.value(QString::fromLatin1(f.name));
    return r;
}

QVariantMap ledgerRow(double voucher, const QString& party, const QDate& date, double amount,
                      const QString& type = QStringLiteral("D"))
{
    return {{"Voucher", voucher}, {"DBPAR", party}, {"Date", date}, {"TRTYPE", type}, {"Amount", amount},
            {"NARR", QStringLiteral("former")}};
}

class HalvikConversion : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // A former system with every table, all empty but two parties.
        table("Branch", kBranch, {});
        parties({{{"Code", 1.0}, {"Cod", "42"}, {"Name", "RAMESH PATEL"}},
                 {{"Code", 2.0}, {"Cod", "43"}, {"Name", "SITA SHAH"}}});
        for (const char* t : kLedgerTables)
            table(t, kLedger, {});
        table("RECUPART", kRecupart, {});
        table("Recuring", kRecuring, {});
        table("FDPARTY", kFdParty, {});
    }

    void parties(const QList<QVariantMap>& rows) { write("PARTY", kParty, rows); }
    void ledger(const char* name, const QList<QVariantMap>& rows) { write(name, kLedger, rows); }
    void write(const char* name, const QList<DbaseField>& fields, const QList<QVariantMap>& rows)
    {
        QList<DbaseRecord> records;
        for (const QVariantMap& r : rows)
            records << rec(fields, r);
        table(name, fields, records);
    }

    ImportReport convert()
    {
        dialogs().answers.enqueue(Answer::Yes);
        return ConvertHalvik(session(), folder());
    }

    // A row entered by hand before the run.
    void handRow(const QString& rptMod, const QDate& date, double amount, const QString& head = QStringLiteral("Cash"))
    {
        TranRow r;
        r.Rec_No = 900;
        r.M_Type = rptMod == AccountKind::JRNL ? AccountKind::JRNL : AccountKind::SAVE;
        r.AcNo = QStringLiteral("000042");
        r.TranDate = date;
        r.TranType = QStringLiteral("D");
        r.Cr_Amt = amount;
        r.Cr_Ac = head;
        r.Dr_Ac = QStringLiteral("Cash");
        r.RptMod = rptMod;
        insertTranRow(db(), r);
    }

    QList<QSqlRecord> tranRows(const QString& where = QStringLiteral("1 = 1"))
    {
        return db().records(QStringLiteral("SELECT * FROM TranMast WHERE %1 ORDER BY Rno").arg(where));
    }
};

TEST_P(HalvikConversion, MembersAndTheirOpeningAccountsComeFromTheParties)
{
    write("Branch", kBranch,
          {{{"Code", 7.0}, {"BRANCH", "Main"}, {"City", "Anand"}}, {{"Code", 8.0}, {"BRANCH", "East"}}});
    parties({{{"Code", 1.0},
              {"NCod", 42.0},
              {"Cod", "0042"},
              {"Name", " D'SOUZA RAM "},
              {"Add1", "Station Road"},
              {"City", "Anand"},
              {"BDT", QDate(1900, 1, 1)},
              {"RDT", QDate(1900, 1, 2)},
              {"SrNo", 17.0},
              {"Nom1", "Gita"},
              {"Age1", 30.0},
              {"NM", 20.0},
              {"Share", 100.0},
              {"SM", 50.0},
              {"Dhiran", 15000.5},
              {"LoanAmt", 20000.0},
              {"DHInst", 500.0},
              {"Jamin1", "  JOHN  "},
              {"FB", 10.0},
              {"SAVINGS", 20.0},
              {"MF", 30.0}},
             {{"Code", 2.0}, {"NCod", 0.0}, {"Name", "NOBODY"}},
             {{"Code", 3.0}, {"NCod", 7.0}, {"Cod", "1234567"}, {"Name", "LONG"}}});

    const ImportReport report = convert();

    const QList<QSqlRecord> offices = db().records("SELECT OfficeID, Name, Address FROM MMFirmms ORDER BY OfficeID");
    ASSERT_EQ(offices.size(), 2) << "every branch becomes an office, the first one too";
    EXPECT_EQ(offices[0].value("OfficeID").toString(), "7");
    EXPECT_EQ(offices[0].value("Address").toString(), "Anand");

    const QList<QSqlRecord> members =
        db().records("SELECT Mno, Name, RAddress, BirthDate, PDate, EmpNo, Op_Dt, Nominee, NAge, Niddhi, Op_Baldue "
                     "FROM MMMember ORDER BY Mno");
    ASSERT_EQ(members.size(), 3);
    EXPECT_EQ(members[0].value("Mno").toString(), "000042") << "the text 0042 gives 42";
    EXPECT_EQ(members[0].value("Name").toString(), "DSOUZA RAM");
    EXPECT_EQ(members[0].value("RAddress").toString(), "Station Road\r\n\r\nAnand");
    EXPECT_TRUE(members[0].value("BirthDate").isNull()) << "1/1/1900 is no date";
    EXPECT_EQ(storedDate(members[0].value("PDate")), QDate(1900, 1, 2));
    EXPECT_EQ(storedDate(members[0].value("Op_Dt")), QDate(2009, 3, 31));
    EXPECT_DOUBLE_EQ(members[0].value("Niddhi").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(members[0].value("Op_Baldue").toDouble(), 100.0);
    EXPECT_EQ(members[1].value("Mno").toString(), "N00007") << "a party with a number too long keeps its N member";
    EXPECT_EQ(members[2].value("Mno").toString(), "N00042");
    EXPECT_DOUBLE_EQ(members[2].value("Niddhi").toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(members[2].value("Op_Baldue").toDouble(), 0.0);
    EXPECT_EQ(members[2].value("Nominee").toString(), "Gita");

    const QList<QSqlRecord> loans =
        db().records("SELECT Lno, Mno, LoanType, Jamin1, JName1, LoanAmt, Sec_Amt, InstAmt, Op_Baldue, LimitMonth "
                     "FROM LoanMast");
    ASSERT_EQ(loans.size(), 1);
    EXPECT_EQ(loans[0].value("Lno").toString(), "000042");
    EXPECT_EQ(loans[0].value("LoanType").toString(), "MEMBER LOAN");
    EXPECT_EQ(loans[0].value("Jamin1").toString(), "");
    EXPECT_EQ(loans[0].value("JName1").toString(), "JOHN");
    EXPECT_DOUBLE_EQ(loans[0].value("Op_Baldue").toDouble(), 15000.5);
    EXPECT_DOUBLE_EQ(loans[0].value("InstAmt").toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(loans[0].value("Sec_Amt").toDouble(), 20000.0);
    // Brought in owing part of what it lent: paid out what it owes, so the
    // rest can be paid out on it.
    EXPECT_DOUBLE_EQ(LoanPaidOut(db(), "000042"), 15000.5);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Op_Baldue FROM CsavMast WHERE CsNo = '000042'").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Op_Baldue FROM SaveMast WHERE Sno = '000042'").toDouble(), 20.0);
    EXPECT_TRUE(db().scalar("SELECT BDate FROM SaveMast WHERE Sno = '000042'").isNull());
    EXPECT_EQ(db().scalar("SELECT Name FROM OMSaveMast WHERE Sno = '000042'").toString(), "DSOUZA RAM");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 1);

    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("ALL OVER")) << text.toStdString();
    EXPECT_TRUE(text.contains("PARTY, record 3: Cod 1234567 is longer than 6 digits")) << text.toStdString();
    EXPECT_TRUE(text.contains("PARTY: 3 read, 2 taken, 1 skipped (no member number: 1)")) << text.toStdString();
    EXPECT_TRUE(text.contains("PARTY, record 1: loan 000042 is sanctioned 20000.00 (LoanAmt) and brought in owing "
                              "15000.50 (Dhiran); the former files do not show what was paid out of it, so it is "
                              "taken as paid out 15000.50, what it owes, and the rest of its sanction can be paid out "
                              "on it."))
        << text.toStdString();
    ASSERT_EQ(dialogs().messages.size(), 1) << "one confirmation, no message per row";
    for (const QString& constant : {"31/03/2009", "31/03/2010", "16/01/2011", "4340"}) {
        EXPECT_TRUE(dialogs().messages[0].text.contains(constant)) << constant.toStdString();
        EXPECT_TRUE(text.contains(constant)) << constant.toStdString();
    }
}

TEST_P(HalvikConversion, LedgerRowsFindTheirAccountByTheHoldersName)
{
    parties({{{"Code", 1.0}, {"NCod", 42.0}, {"Cod", "42"}, {"Name", "RAMESH PATEL"}},
             {{"Code", 2.0}, {"Cod", "43"}, {"Name", "SITA SHAH"}},
             {{"Code", 3.0}, {"Cod", "44"}, {"Name", "SITA SHAH"}}});
    const QDate day(2010, 6, 1);
    ledger("SAVINGS", {ledgerRow(5, "RAMESH PATEL  ", day, 700), ledgerRow(6, "UNKNOWN MAN", day, -300),
                       ledgerRow(7, "SITA SHAH", day, 50), ledgerRow(8, "UNKNOWN MAN", day, 10)});
    ledger("SHR", {ledgerRow(9, "RAMESH PATEL", day, 100, "SHARE")});
    ledger("Death", {ledgerRow(10, "RAMESH PATEL", day, 5)});
    QVariantMap cash1 = ledgerRow(11, "CASH ACCOUNT", day, -40);
    cash1["CRPAR"] = "STATIONERY";
    QVariantMap cash2 = ledgerRow(12, "RENT", day, -60);
    cash2["CRPAR"] = " CASH ACCOUNT ";
    QVariantMap cash3 = ledgerRow(13, "cash account", day, -70);
    cash3["CRPAR"] = "BANK";
    QVariantMap receipt = ledgerRow(14, "CASH ACCOUNT", day, 80);
    ledger("GENERAL", {cash1, cash2, cash3, receipt});

    const ImportReport report = convert();

    const QList<QSqlRecord> saving = tranRows("Payment = '6'");
    ASSERT_EQ(saving.size(), 4);
    EXPECT_EQ(saving[0].value("AcNo").toString(), "000042") << "trailing blanks do not count";
    EXPECT_EQ(saving[0].value("M_Type").toString(), "SAVE");
    EXPECT_EQ(saving[0].value("Cr_Ac").toString(), "SAVINGS");
    EXPECT_EQ(saving[0].value("RptMod").toString(), "OLDT");
    EXPECT_DOUBLE_EQ(saving[0].value("Cr_Amt").toDouble(), 700.0);
    EXPECT_EQ(saving[1].value("AcNo").toString(), "");
    EXPECT_EQ(saving[1].value("M_Type").toString(), "CASH");
    EXPECT_EQ(saving[1].value("Cr_Ac").toString(), "UNKNOWN MAN");
    EXPECT_DOUBLE_EQ(saving[1].value("Dr_Amt").toDouble(), 300.0);
    EXPECT_EQ(saving[2].value("M_Type").toString(), "CASH") << "two holders of the name: no first match";
    EXPECT_EQ(saving[2].value("Cr_Ac").toString(), "SITA SHAH");

    const QList<QSqlRecord> share = tranRows("Payment = '7'");
    ASSERT_EQ(share.size(), 1);
    EXPECT_EQ(share[0].value("AcNo").toString(), "000042") << "the regular member, not N00042";
    EXPECT_EQ(share[0].value("TranType").toString(), "SH");
    const QList<QSqlRecord> death = tranRows("Payment = '1'");
    ASSERT_EQ(death.size(), 1);
    EXPECT_EQ(death[0].value("M_Type").toString(), "CASH") << "N00042 and 000042 both bear the name";

    const QList<QSqlRecord> cash = tranRows("Payment = '4'");
    ASSERT_EQ(cash.size(), 3) << "the cash book's receipts are not read";
    EXPECT_DOUBLE_EQ(cash[0].value("Dr_Amt").toDouble(), 40.0);
    EXPECT_EQ(cash[0].value("Cr_Ac").toString(), "CASH ACCOUNT");
    EXPECT_EQ(cash[0].value("Dr_Ac").toString(), "STATIONERY");
    EXPECT_DOUBLE_EQ(cash[1].value("Cr_Amt").toDouble(), 60.0);
    EXPECT_EQ(cash[1].value("Cr_Ac").toString(), "CASH ACCOUNT");
    EXPECT_EQ(cash[1].value("Dr_Ac").toString(), "RENT");
    EXPECT_DOUBLE_EQ(cash[2].value("Dr_Amt").toDouble(), 70.0) << "small letters are no cash account";
    EXPECT_EQ(cash[2].value("Cr_Ac").toString(), "cash account");
    EXPECT_EQ(cash[2].value("RptMod").toString(), "CASH");

    const QString text = report.text();
    EXPECT_TRUE(text.contains("SAVINGS: \"UNKNOWN MAN\" holds no account of kind SAVE: 2 rows written as cash rows"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("SAVINGS: \"SITA SHAH\" holds 2 accounts of kind SAVE (000043, 000044): 1 rows"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Death: \"RAMESH PATEL\" holds 2 accounts of kind MEMB")) << text.toStdString();
    // Each such row by its record, with its figures.
    for (const char* said :
         {"SAVINGS, record 2: \"UNKNOWN MAN\" holds no account of kind SAVE; the row is written as a cash row under "
          "that name (Date 01/06/2010, Amount -300.00).",
          "SAVINGS, record 4: \"UNKNOWN MAN\" holds no account of kind SAVE; the row is written as a cash row under "
          "that name (Date 01/06/2010, Amount 10.00).",
          "SAVINGS, record 3: \"SITA SHAH\" holds 2 accounts of kind SAVE (000043, 000044); the row is written as a "
          "cash row under that name",
          "Death, record 1: \"RAMESH PATEL\" holds 2 accounts of kind MEMB"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("GENERAL: 4 read, 3 taken, 1 skipped")) << text.toStdString();
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// An account table's row names its other side in CRPAR, as the recurring
// deposits' rows do: the converted books balance, and the year end closes
// them.
TEST_P(HalvikConversion, TheYearEndClosesTheConvertedBooks)
{
    const QDate day(2010, 6, 1);
    QVariantMap saved = ledgerRow(5, "RAMESH PATEL", day, 700);
    saved["CRPAR"] = "CASH ACCOUNT";
    QVariantMap drawn = ledgerRow(6, "RAMESH PATEL", day, -200);
    drawn["CRPAR"] = "CASH ACCOUNT";
    ledger("SAVINGS", {saved, drawn});
    QVariantMap share = ledgerRow(7, "SITA SHAH", day, 100, "SHARE");
    share["CRPAR"] = "CASH ACCOUNT";
    ledger("SHR", {share});
    const ImportReport report = convert();
    const QList<QSqlRecord> rows = tranRows("Payment IN ('6', '7')");
    ASSERT_EQ(rows.size(), 3);
    for (const QSqlRecord& r : rows)
        EXPECT_EQ(r.value("Dr_Ac").toString(), "CASH ACCOUNT");
    EXPECT_FALSE(report.text().contains("name no other side")) << report.text().toStdString();
    expectYearEndCarries(QDate(2011, 3, 31));
}

TEST_P(HalvikConversion, RecurringDepositsAndTheirInterest)
{
    write("RECUPART", kRecupart,
          {{{"Name", "O'NEIL"}, {"IssueDate", QDate(2009, 5, 1)}, {"Hapta", 100.0}, {"RECUCODE", 12.0},
            {"Cod", 42.0}, {"Month", 24.0}, {"Rate", 8.5}},
           {{"Name", "SITA"}, {"IssueDate", QDate(2008, 1, 1)}, {"Hapta", 50.0}, {"RECUCODE", 13.0}, {"Cod", 43.0},
            {"Month", 12.0}},
           {{"Name", "GITA"}, {"IssueDate", QDate(2010, 1, 1)}, {"RECUCODE", 14.0}, {"Cod", 44.0}, {"Month", 12.0}}});
    auto posting = [](const QString& party, double code, const QDate& date, double amount) {
        return QVariantMap{{"DBPar", party}, {"RecuCode", code},  {"CRPAR", "CASH ACCOUNT"}, {"Date", date},
                           {"Voucher", 3.0}, {"TRTYPE", "DEP"},  {"Amount", amount}};
    };
    write("Recuring", kRecuring,
          {posting("ONEIL", 12, QDate(2009, 6, 1), 100), posting("ONEIL", 12, QDate(2010, 3, 31), 100),
           posting("ONEIL", 12, QDate(2010, 4, 1), 100), posting("ONEIL", 12, QDate(2010, 5, 1), -250),
           posting("O'NEIL", 12, QDate(2010, 5, 1), 999), posting("SITA", 13, QDate(2010, 4, 5), 50),
           posting("INTEREST ON RECURING", 12, QDate(2010, 6, 1), 30),
           posting("INTEREST ON RECURING", 99, QDate(2010, 6, 1), -5), posting("SITA", 13, QDate(2007, 12, 1), 70)});

    const ImportReport report = convert();

    const QList<QSqlRecord> accounts =
        db().records("SELECT Num, Name, Ano, MemNo, Op_Dt, Op_Depo, Period, Roi FROM PimaMast ORDER BY Num");
    ASSERT_EQ(accounts.size(), 3);
    EXPECT_EQ(accounts[0].value("Num").toString(), "000001") << "numbered in order of issue";
    EXPECT_EQ(accounts[0].value("Name").toString(), "SITA");
    EXPECT_EQ(accounts[1].value("Num").toString(), "000002");
    EXPECT_EQ(accounts[1].value("Name").toString(), "ONEIL");
    EXPECT_EQ(accounts[1].value("MemNo").toString(), "000042");
    EXPECT_DOUBLE_EQ(accounts[1].value("Op_Depo").toDouble(), 200.0) << "the rows up to the cut-off";
    EXPECT_DOUBLE_EQ(accounts[1].value("Roi").toDouble(), 8.5);
    EXPECT_EQ(accounts[2].value("Num").toString(), "000003");
    EXPECT_DOUBLE_EQ(accounts[2].value("Op_Depo").toDouble(), 0.0);

    const QList<QSqlRecord> deposits = tranRows("M_Type = 'PIMA'");
    ASSERT_EQ(deposits.size(), 3) << "the two rows up to 31/03/2010 are left out";
    EXPECT_EQ(deposits[0].value("AcNo").toString(), "000001");
    EXPECT_EQ(deposits[1].value("AcNo").toString(), "000002");
    EXPECT_EQ(deposits[1].value("Cr_Ac").toString(), "RECURINGS");
    EXPECT_EQ(deposits[1].value("Dr_Ac").toString(), "CASH ACCOUNT");
    EXPECT_EQ(deposits[1].value("TranType").toString(), "DE");
    EXPECT_DOUBLE_EQ(deposits[2].value("Dr_Amt").toDouble(), 250.0);
    EXPECT_DOUBLE_EQ(deposits[2].value("Cr_Amt").toDouble(), 0.0);

    // The interest of a code no deposit holds is held to no deposit: left
    // out and listed by its record with its sums.
    const QList<QSqlRecord> interest = tranRows("M_Type = 'PIMI'");
    ASSERT_EQ(interest.size(), 1);
    EXPECT_EQ(interest[0].value("AcNo").toString(), "000002") << "the deposit of its code";
    EXPECT_DOUBLE_EQ(interest[0].value("Dr_Amt").toDouble(), 30.0);
    EXPECT_EQ(interest[0].value("Dr_Ac").toString(), "INTEREST ON RECURING");

    const QString text = report.text();
    EXPECT_TRUE(text.contains("Recuring: \"99\" holds no account of kind PIMA: 1 rows of interest naming no deposit, "
                              "left out as listed below."))
        << text.toStdString();
    EXPECT_TRUE(text.contains(": no account is found for its RecuCode in RECUPART, so the row names none. The record "
                              "was left out (1 ledger row, credits 5.00, debits 0.00"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Recuring, record 5: no deposit of RECUPART is of \"O'NEIL\" with the code 12. The "
                              "record was left out (Date 01/05/2010, Amount 999.00), for a clerk to enter it."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Recuring, record 9: the row of recurring deposit 000001 is dated 01/12/2007, before "
                              "the recurring deposit was issued on 01/01/2008. The record was left out (Date "
                              "01/12/2007, Amount 70.00), for a clerk to enter it."))
        << text.toStdString();
    EXPECT_DOUBLE_EQ(accounts[0].value("Op_Depo").toDouble(), 0.0) << "the row before its issue is not summed";
    EXPECT_TRUE(text.contains("Recuring: 9 read, 6 taken, 3 skipped (dated outside its owner's days: 1; no account "
                              "named: 1; of no deposit: 1)"))
        << text.toStdString();
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

TEST_P(HalvikConversion, FixedDepositsFromTheFirstReceiptWithTheirHolders)
{
    db().exec("INSERT INTO FDMember (AcNo, MemNo, Name) VALUES ('000050', '000050', 'Entered by hand')");
    db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Fd_Amt) VALUES ('004400', '000050', 1)");
    auto receipt = [](double no, double holder, const QString& name, double amount, double interest) {
        return QVariantMap{{"FDCode", no},        {"SMCode", holder}, {"Name", name},
                           {"Nom1", "Nominee"},   {"IssueDate", QDate(2010, 5, 1)},
                           {"MatureDate", QDate(1900, 1, 1)}, {"FdAmt", amount}, {"intAmt", interest},
                           {"Month", 12.0},       {"Rate", 9.0}};
    };
    write("FDPARTY", kFdParty,
          {receipt(4341, 7, "SECOND", 500, 0), receipt(4340, 7, "FIRST", 10000, 2500), receipt(4339, 8, "OLD", 1, 1),
           receipt(4342, 50, "AGAIN", 700, 0), receipt(4400, 9, "PRESENT", 1, 0)});

    const ImportReport report = convert();

    const QList<QSqlRecord> fds =
        db().records("SELECT FdrNo, AcNo, Fd_Amt, Op_Baldue, Matu_Amt, Matu_Date, Scheme, Fd_Date FROM FDMaster "
                     "ORDER BY FdrNo");
    ASSERT_EQ(fds.size(), 4);
    EXPECT_EQ(fds[0].value("FdrNo").toString(), "004340");
    EXPECT_EQ(fds[0].value("AcNo").toString(), "000007");
    EXPECT_DOUBLE_EQ(fds[0].value("Fd_Amt").toDouble(), 10000.0);
    EXPECT_DOUBLE_EQ(fds[0].value("Op_Baldue").toDouble(), 10000.0);
    EXPECT_DOUBLE_EQ(fds[0].value("Matu_Amt").toDouble(), 12500.0);
    EXPECT_TRUE(fds[0].value("Matu_Date").isNull());
    EXPECT_EQ(fds[0].value("Scheme").toString(), "Simple");
    EXPECT_DOUBLE_EQ(fds[3].value("Fd_Amt").toDouble(), 1.0) << "a receipt present is not written again";

    const QList<QSqlRecord> holders = db().records("SELECT AcNo, Name, Nominee FROM FDMember ORDER BY AcNo");
    ASSERT_EQ(holders.size(), 2) << "one holder per member number; no second row for one present";
    EXPECT_EQ(holders[0].value("Name").toString(), "FIRST") << "from the first receipt by number";
    EXPECT_EQ(holders[1].value("Name").toString(), "Entered by hand");
    EXPECT_TRUE(report.text().contains("FDMaster holds the receipt 004400 already")) << report.text().toStdString();
}

TEST_P(HalvikConversion, ErasesAndCutsOffOnlyWhatItOwns)
{
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000099', 'FORMER')");
    db().exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('1', 'Old office')");
    handRow(AccountKind::JRNL, QDate(2009, 5, 1), 75, QStringLiteral("Rent"));
    handRow(QStringLiteral("SAVE"), QDate(2010, 6, 1), 40);
    db().exec("CREATE TABLE AAA (NAME VARCHAR(50), CLCR1 DOUBLE PRECISION, CLDR1 DOUBLE PRECISION)");
    db().exec("INSERT INTO AAA (NAME, CLCR1, CLDR1) VALUES ('SAVINGS', 1, 1), ('CASH ACCOUNT', 1, 1), "
              "('NOTHING', 1, 1)");
    ledger("SAVINGS", {ledgerRow(1, "RAMESH PATEL", QDate(2010, 3, 31), 100),
                       ledgerRow(2, "RAMESH PATEL", QDate(2010, 3, 31), 500, "**"),
                       ledgerRow(3, "RAMESH PATEL", QDate(2010, 4, 1), 300),
                       ledgerRow(4, "RAMESH PATEL", QDate(2011, 2, 1), 1000)});
    QVariantMap paid = ledgerRow(5, "CASH ACCOUNT", QDate(2010, 5, 1), -80);
    paid["CRPAR"] = "RENT";
    ledger("GENERAL", {paid});

    for (int run = 0; run < 2; ++run) {
        const ImportReport report = convert();
        SCOPED_TRACE(run);
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE Mno = '000099'"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2) << "a second run rebuilds, it does not add";
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'SAVE'"), 0) << "replaced by the run";
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'JRNL'"), 1)
            << "a journal row entered by hand stays, whatever its date";
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod <> 'JRNL' AND TranDate <= ? AND TranType <> '**'",
                        {dateParam(QDate(2010, 3, 31))}),
                  0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = '**'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Payment = '6'"), 3);
        EXPECT_TRUE(report.text().contains("Rows dated up to 31/03/2010 left out: 1, amounts 100.00"))
            << report.text().toStdString();
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
    const auto balance = [&](const char* head) {
        const QSqlRecord r = db().records("SELECT CLCR1, CLDR1 FROM AAA WHERE NAME = ?", {QString::fromLatin1(head)})
                                 .value(0);
        return std::pair{r.value("CLCR1").toDouble(), r.value("CLDR1").toDouble()};
    };
    EXPECT_EQ(balance("SAVINGS"), (std::pair{300.0, 0.0})) << "as on 16/01/2011, the opening row aside";
    EXPECT_EQ(balance("CASH ACCOUNT"), (std::pair{0.0, 80.0}));
    EXPECT_EQ(balance("NOTHING"), (std::pair{0.0, 0.0}));
}

TEST_P(HalvikConversion, ARunThatCannotFinishChangesNothing)
{
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000099', 'FORMER')");
    handRow(QStringLiteral("SAVE"), QDate(2010, 6, 1), 40);
    const auto unchanged = [&](const char* why) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 1) << why;
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1) << why;
        EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 0) << why;
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty()) << why;
    };

    // Declined: nothing is asked again, nothing is written.
    EXPECT_THROW(ConvertHalvik(session(), folder()), Refused);
    unchanged("declined");

    // A bad row of a master: a monthly deposit without its code. (A ledger
    // row's is left out by its record.)
    write("RECUPART", kRecupart, {{{"Name", "RAMESH PATEL"}, {"IssueDate", QDate(2010, 4, 1)}, {"Cod", "42"}}});
    try {
        convert();
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("RECUPART, record 1: RECUCODE is empty")) << e.description().toStdString();
    }
    unchanged("bad row");
    write("RECUPART", kRecupart, {});

    // A missing table: the erase goes too, and nobody is asked.
    QFile::remove(QDir(folder()).filePath("FDPARTY.DBF"));
    dialogs().messages.clear();
    try {
        ConvertHalvik(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("FDPARTY")) << e.description().toStdString();
    }
    EXPECT_TRUE(dialogs().messages.isEmpty());
    unchanged("missing table");
}

TEST_P(HalvikConversion, TheHalvikButtonAsksThenShowsTheReport)
{
    frmImportData screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.show();
    screen.form().get<QLineEdit>("txtPath")->setText(folder());
    screen.txtPath_Validate();
    dialogs().answers.enqueue(Answer::Yes);
    screen.findChild<QPushButton*>("Command4")->click();

    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2);
    ASSERT_EQ(dialogs().messages.size(), 2);
    EXPECT_EQ(dialogs().messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(dialogs().messages[1].text.startsWith("ALL OVER")) << dialogs().messages[1].text.toStdString();
}

// A ledger row of no holder's name, or dated after the working date, is a
// fault of its record, which the books stand without: it is left out and
// listed with its figures, and the rest comes over.
TEST_P(HalvikConversion, ALedgerRowThatCannotBeReadIsLeftOutAndListed)
{
    session().WorkingDate = QDate(2011, 3, 31);
    ledger("SAVINGS", {ledgerRow(5, "RAMESH PATEL", QDate(2010, 6, 1), 700), ledgerRow(6, "", QDate(2010, 6, 2), 300),
                       ledgerRow(7, "SITA SHAH", QDate(2012, 1, 1), 50)});
    const QString text = convert().text();
    for (const char* said : {"SAVINGS, record 2: DBPAR is empty. The record was left out (Date 02/06/2010, Amount "
                             "300.00), for a clerk to enter it.",
                             "SAVINGS, record 3: the field Date of ",
                             "SAVINGS: 3 read, 1 taken, 2 skipped (a value that cannot be read: 2)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Payment = '6'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Payment = '6' AND AcNo = '000042' AND Cr_Amt = 700"), 1);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// One damaged value of a recurring deposit's row, or of its interest, leaves
// out that record alone, listed with its figures: the members, the
// deposits, the ledger and the other rows come over.
TEST_P(HalvikConversion, ARecurringRowThatCannotBeReadIsLeftOutAloneAndTheRestComesOver)
{
    session().WorkingDate = QDate(2011, 3, 31);
    write("RECUPART", kRecupart,
          {{{"Name", "SITA"}, {"IssueDate", QDate(2010, 1, 1)}, {"Hapta", 50.0}, {"RECUCODE", 13.0}, {"Cod", 43.0},
            {"Month", 12.0}}});
    ledger("SAVINGS", {ledgerRow(5, "RAMESH PATEL", QDate(2010, 6, 1), 700)});
    struct Case {
        const char* field;
        QVariant value;
        bool interest;  // the interest's row is the damaged one
    };
    const QList<Case> cases{
        {"Amount", QByteArray("**********"), false}, {"Amount", QByteArray("(100.00)"), false},
        {"Amount", QByteArray("1,0,0"), false},       {"Date", QByteArray("20100229"), false},
        {"Date", QDate(2012, 1, 1), false},           {"RecuCode", QByteArray("12.5"), false},
        {"Voucher", QByteArray("******"), false},     {"NARR", QByteArray("paid\x1b[2J"), false},
        {"NARR", QByteArray("paid\0late", 9), false},  {"Amount", QByteArray("**********"), true},
        {"Date", QByteArray("20100229"), true},       {"NARR", QByteArray("paid\x1b[2J"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.interest ? " of the interest" : ""));
        QList<QVariantMap> rows;
        for (const bool interest : {false, true}) {
            QVariantMap row{{"DBPar", interest ? "INTEREST ON RECURING" : "SITA"}, {"RecuCode", 13.0},
                            {"CRPAR", "CASH ACCOUNT"}, {"Date", QDate(2010, 6, 1)}, {"Voucher", 3.0},
                            {"TRTYPE", "DEP"}, {"Amount", 50.0}, {"NARR", "June"}};
            rows << row << row;
            if (interest == c.interest)
                rows.last()[QString::fromLatin1(c.field)] = c.value;
        }
        write("Recuring", kRecuring, rows);
        {
            Transaction undone(db());
            const QString text = convert().text();
            const int record = c.interest ? 4 : 2;
            EXPECT_TRUE(text.contains(QStringLiteral("Recuring, record %1: ").arg(record))) << text.toStdString();
            EXPECT_TRUE(text.contains("The record was left out")) << text.toStdString();
            EXPECT_TRUE(text.contains("Recuring: 4 read, 3 taken, 1 skipped (a value that cannot be read: 1)"))
                << text.toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2);
            EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 1);
            EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMA' AND AcNo = '000001'"),
                      c.interest ? 2 : 1);
            EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMI' AND AcNo = '000001'"),
                      c.interest ? 1 : 2);
            EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Payment = '6'"), 1);
            EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
        }
    }
}

// A member's loan brought in owing more than its sanction, or less, is
// noted by its record as the loan import notes it, and so is a repayment of
// its ledger rows (Dhiran) of more than it owes then; each is taken as it
// stands.
TEST_P(HalvikConversion, ALoanOwingMoreOrLessThanItsSanctionIsNoted)
{
    parties({{{"Code", 1.0}, {"Cod", "42"}, {"Name", "RAMESH PATEL"}, {"Dhiran", 25000.0}, {"LoanAmt", 20000.0}},
             {{"Code", 2.0}, {"Cod", "43"}, {"Name", "SITA SHAH"}, {"Dhiran", 5000.0}, {"LoanAmt", 20000.0}}});
    ledger("Dhiran", {ledgerRow(1, "RAMESH PATEL", QDate(2010, 6, 1), 1000),
                      ledgerRow(2, "SITA SHAH", QDate(2010, 6, 1), 6000),
                      ledgerRow(3, "SITA SHAH", QDate(2010, 6, 2), -16000)});
    const ImportReport report = convert();
    const QString text = report.text();
    for (const char* said : {"PARTY, record 1: loan 000042 is sanctioned 20000.00 (LoanAmt) and brought in owing "
                             "25000.00 (Dhiran), more than it lent; it is taken as it stands.",
                             "PARTY, record 2: loan 000043 is sanctioned 20000.00 (LoanAmt) and brought in owing "
                             "5000.00 (Dhiran); the former files do not show what was paid out of it",
                             "Dhiran, record 2: the repayment of 6000.00 (Amount) on 01/06/2010 is more than the "
                             "5000.00 loan 000043 owes then; it is taken as it stands.",
                             "Dhiran, record 3: the payout of 16000.00 (Amount) on 02/06/2010 takes loan 000043 past its "
                             "sanction of 20000.00: it is paid out 21000.00 in all; it is taken as it stands."})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Dhiran, record 1:")) << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000043' AND M_Type = 'LOAN' AND Cr_Amt = 6000"), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Op_Baldue FROM LoanMast WHERE Lno = '000042'").toDouble(), 25000);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A debit of the Dhiran ledger lends the member more: it is written as a
// payout, which the loan's paid-out figure and the sanction guard count,
// and one past the sanction is noted by its record.
TEST_P(HalvikConversion, ADhiranPayoutIsWrittenAsAPayoutAndOnePastTheSanctionIsNoted)
{
    parties({{{"Code", 1.0}, {"Cod", "42"}, {"Name", "RAMESH PATEL"}, {"Dhiran", 15000.5}, {"LoanAmt", 20000.0}}});
    ledger("Dhiran", {ledgerRow(1, "RAMESH PATEL", QDate(2010, 6, 1), -9000)});
    const QString text = convert().text();
    EXPECT_TRUE(text.contains("Dhiran, record 1: the payout of 9000.00 (Amount) on 01/06/2010 takes loan 000042 past "
                              "its sanction of 20000.00: it is paid out 24000.50 in all; it is taken as it stands."))
        << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000042' AND Payment = 'PAYOUT' AND Dr_Amt = 9000"), 1);
    EXPECT_DOUBLE_EQ(LoanPaidOut(db(), "000042"), 24000.5);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(HalvikConversion);

} // namespace
