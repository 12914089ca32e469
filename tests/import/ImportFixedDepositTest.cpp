// The imports of the former fixed deposits: holders, receipts and, where the
// former system kept them, their ledger rows.

#include "ImportFixture.h"

#include "import/BankEmployeeFdTypes.h"
#include "import/ImportFixedDeposit.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/StoredDate.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

// The former tables with the fields every set reads.
const QList<DbaseField> kHolders{{"AcNo", 'C', 8},    {"mno", 'C', 6},     {"Op_Dt", 'D', 8},   {"Name", 'C', 30},
                                 {"Name1", 'C', 30},  {"Name2", 'C', 30},  {"Nominee", 'C', 30}, {"Add1", 'C', 30},
                                 {"Add2", 'C', 30},   {"Add3", 'C', 30},   {"City", 'C', 20},   {"Status", 'C', 10},
                                 {"Operated", 'C', 10}};
const QList<DbaseField> kReceipts{
    {"AcNo", 'C', 8},       {"FDNo", 'C', 8},        {"FDRNO", 'C', 8},       {"FDType", 'C', 15},
    {"FDNAME", 'C', 20},    {"St_Date", 'D', 8},     {"Matu_Date", 'D', 8},   {"todays_Dt", 'D', 8},
    {"Month", 'C', 10},     {"Day", 'N', 3},         {"Roi", 'N', 5, 2},      {"FdAmt", 'N', 12, 2},
    {"Matu_Amt", 'N', 12, 2}, {"Trans_To", 'C', 4},  {"SAV_NO", 'C', 8},      {"sav_Amt", 'N', 10, 2},
    {"opsep_Prov", 'N', 10, 2}, {"PASTpaid", 'N', 10, 2}, {"PastInt", 'N', 10, 2}, {"cl_Dt", 'D', 8},
    {"OtherAc", 'C', 30},   {"CBNAR", 'C', 40}};
const QList<DbaseField> kTransactions{{"FDNo", 'C', 8},      {"Type", 'C', 1},        {"TDate", 'D', 8},
                                      {"FDINT", 'N', 10, 2}, {"AmtPaid", 'N', 12, 2}, {"CashbkAc", 'C', 30}};
const QList<DbaseField> kInterestPaid{
    {"FDNo", 'C', 8}, {"PDate", 'D', 8}, {"Tamt", 'N', 10, 2}, {"CashbkAc", 'C', 30}, {"CBNAR", 'C', 40}};

struct Holder {
    QVariant acNo;
    QVariant opened;
    QVariant mno;
    QVariant add1, add2, add3, city;
    QVariant status, operated;
};

DbaseRecord holderRecord(const Holder& h)
{
    return {{h.acNo, h.mno, h.opened, "Holder " + h.acNo.toString(), "Joint", QVariant(), "Nominee", h.add1, h.add2,
             h.add3, h.city, h.status, h.operated}};
}

struct Receipt {
    QVariant acNo;
    QVariant fdNo;
    QVariant start;
    double amount = 0;
    QVariant type = "SIMPLE";
    QVariant closed;
    QVariant transTo;
    QVariant savNo;
    QVariant month = "12";
    QVariant asOf;
    double pastInt = 0;
    QVariant fdrNo;
    QVariant otherAc = "Cash A/c";
    QVariant day = 10.0;
};

DbaseRecord receiptRecord(const Receipt& r)
{
    return {{r.acNo, r.fdNo, r.fdrNo.isNull() ? r.fdNo : r.fdrNo, r.type, "Fixed 12", r.start, QDate(2012, 4, 1),
             r.asOf.isNull() ? r.start : r.asOf, r.month, r.day, 9.5, r.amount, r.amount * 1.1, r.transTo, r.savNo,
             25.0, 15.0, 40.0, r.pastInt, r.closed, r.otherAc, "New deposit"}};
}

class FixedDepositImport : public ImportTest {
protected:
    void former(const QList<Holder>& holders, const QList<Receipt>& receipts,
                const QList<DbaseRecord>& transactions = {})
    {
        QList<DbaseRecord> h, r;
        for (const Holder& x : holders)
            h << holderRecord(x);
        for (const Receipt& x : receipts)
            r << receiptRecord(x);
        table("FDMember", kHolders, h);
        table("FDMaster", kReceipts, r);
        table("FDnaTran", kTransactions, transactions);
    }
    QSqlRecord receipt(const QString& fdrNo)
    {
        const QList<QSqlRecord> rows = db().records("SELECT * FROM FDMaster WHERE FdrNo = ?", {fdrNo});
        return rows.isEmpty() ? QSqlRecord() : rows.front();
    }
    // What a run refused: the message, having written nothing.
    QString refusal(const std::function<ImportReport()>& run)
    {
        try {
            run();
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains("imported")) << e.description().toStdString();
            return e.description();
        }
        ADD_FAILURE() << "the run went through";
        return {};
    }
    void expectNothingWritten()
    {
        EXPECT_EQ(count("SELECT COUNT(*) FROM FDMember"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
};

// ---------------------------------------------------------------------------
// The previous version

TEST_P(FixedDepositImport, PreviousVersionBringsHoldersAndReceiptsOverWithTheirOpeningBalances)
{
    former({{"123", QDate(1947, 1, 1), "7", "Station Road", QVariant(), "Anand", "Gujarat"},
            {"A12", QDate(2008, 6, 1), QVariant(), QVariant(), "", "Lane 2"}},
           {{"123", "1234567", QDate(2009, 4, 1), 10000, "SIMPLE", QDate(2010, 4, 1), "Y", "45", "12 months"},
            {"A12", "22", QVariant(), 5000.5, "Simple", QVariant(), QVariant(), QVariant(), QVariant()},
            {"999", "23", QDate(2001, 1, 1), 700, "MONTHLY [INT]", QVariant(), QVariant(), QVariant(), "6"}});

    const ImportReport report = ImportFixedDeposit(session(), folder());

    // The holder's number is made six wide as its receipts carry it; the
    // 1 January 1947 of an empty opening date is no date.
    const QList<QSqlRecord> holders =
        db().records("SELECT AcNo, MemNo, Op_Dt, Name, Name1, Name3, Address, Phone1 FROM FDMember ORDER BY AcNo");
    ASSERT_EQ(holders.size(), 2);
    EXPECT_EQ(holders[0].value("AcNo").toString(), "000123");
    EXPECT_TRUE(holders[0].value("Op_Dt").isNull());
    EXPECT_EQ(holders[0].value("MemNo").toString(), "") << "this version keeps no member number";
    EXPECT_EQ(holders[0].value("Address").toString(), "Station Road\r\n\r\nAnand") << "a blank Add2 is an empty line";
    EXPECT_EQ(holders[0].value("Name1").toString(), "Joint");
    EXPECT_EQ(holders[0].value("Name3").toString(), "");
    EXPECT_EQ(holders[1].value("AcNo").toString(), "A00012");
    EXPECT_EQ(storedDate(holders[1].value("Op_Dt")), QDate(2008, 6, 1));
    EXPECT_EQ(holders[1].value("Address").toString(), "\r\n\r\nLane 2");
    // Each receipt names its holder, as the receipt lookups show it.
    const QList<QSqlRecord> listed = db().records("SELECT FdrNo, AcNo, Name FROM vwFDList ORDER BY FdrNo");
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0].value("Name").toString(), "Holder A12");
    EXPECT_TRUE(listed[1].value("Name").isNull()) << "the receipt of 999 has no holder";
    EXPECT_EQ(listed[2].value("Name").toString(), "Holder 123");

    // The receipt carries the holder's number six wide.
    const QSqlRecord first = receipt("123456");
    ASSERT_FALSE(first.isEmpty()) << "the first six characters of FDNo";
    EXPECT_EQ(first.value("AcNo").toString(), "000123");
    EXPECT_EQ(first.value("FD_Type").toString(), "Simple");
    EXPECT_TRUE(first.value("Scheme").isNull());
    EXPECT_EQ(storedDate(first.value("Fd_Date")), QDate(2009, 4, 1));
    EXPECT_DOUBLE_EQ(first.value("PMonth").toDouble(), 12) << "the number at the start of the text";
    EXPECT_DOUBLE_EQ(first.value("Fd_Amt").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(first.value("Op_Baldue").toDouble(), 10000);
    EXPECT_EQ(first.value("TransferTo").toString(), "SAVE");
    EXPECT_EQ(first.value("TrAcNo").toString(), "000045");
    EXPECT_DOUBLE_EQ(first.value("PastIntProv").toDouble(), 0);
    EXPECT_DOUBLE_EQ(first.value("PastIntPaid").toDouble(), 40);
    EXPECT_TRUE(first.value("Cl_Dt").isNull()) << "a closed deposit comes over open";
    EXPECT_EQ(first.value("AType").toString(), "");

    const QSqlRecord second = receipt("000022");
    EXPECT_EQ(second.value("AcNo").toString(), "A00012");
    EXPECT_TRUE(second.value("FD_Type").isNull()) << "the scheme word is compared exactly";
    EXPECT_TRUE(second.value("Fd_Date").isNull());
    EXPECT_EQ(second.value("TransferTo").toString(), "");
    EXPECT_EQ(second.value("TrAcNo").toString(), "");
    EXPECT_DOUBLE_EQ(second.value("PMonth").toDouble(), 0);

    EXPECT_EQ(receipt("000023").value("FD_Type").toString(), "Monthly Pension Scheme")
        << "a receipt without a holder comes over";

    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0) << "no ledger row: the amounts are opening balances";
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());

    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for Fix Deposit Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("FDMember: 2 read, 2 taken")) << text.toStdString();
    EXPECT_TRUE(text.contains("FDMaster: 3 read, 3 taken")) << text.toStdString();
    EXPECT_TRUE(text.contains("FDnaTran: 0 read")) << text.toStdString();
    EXPECT_TRUE(text.contains("FDMaster.Op_Baldue: 15700.50 read, 15700.50 written")) << text.toStdString();
    EXPECT_TRUE(dialogs().messages.isEmpty());

    // A second run adds nothing and says when the first ran.
    EXPECT_TRUE(refusal([&] { return ImportFixedDeposit(session(), folder()); }).contains("ran on"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMember"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 3);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// The receipts the previous version's import writes are the ones the bank
// employees' set-up finds: one form of the number in both.
TEST_P(FixedDepositImport, TheBankEmployeesPeriodsFindTheReceiptsThisImportWrote)
{
    // The second receipt has no term: it is listed by its record.
    Receipt termless{"7", " 0013", QDate(2009, 4, 1), 500};
    termless.month = QVariant();
    termless.day = QVariant();
    former({{"7", QDate(2008, 1, 1)}}, {{"7", "12", QDate(2009, 4, 1), 1000}, termless});
    const QString report = ImportFixedDeposit(session(), folder()).text();
    EXPECT_TRUE(report.contains("FDMaster, record 2: the deposit 000013 has no term (Month and Day are empty or 0); "
                                "it is taken without one."))
        << report.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster WHERE FdrNo IN ('000012', '000013')"), 2);
    table("tl_fisop", {{"TL_RCPNO", 'N', 8}, {"TL_NOMN", 'C', 6}}, {{{12.0, "6"}}});
    table("tl_fiSr", {{"TL_RCPNO", 'C', 8}, {"TL_FIXMN", 'N', 4}}, {{{"13", 24.0}}});
    SetBankEmployeeFdTypes(session(), folder());
    EXPECT_DOUBLE_EQ(db().scalar("SELECT PMonth FROM FDMaster WHERE FdrNo = '000012'").toDouble(), 6);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT PMonth FROM FDMaster WHERE FdrNo = '000013'").toDouble(), 24);
}

// A refused row in the middle, a missing table or a receipt kept already
// stops the run before it writes anything, naming the cause.
TEST_P(FixedDepositImport, PreviousVersionWritesNothingOfARunThatCannotBeMadeWhole)
{
    const QList<Holder> holders{{"1", QDate(2008, 1, 1)}, {"2", QDate(2008, 1, 1)}};
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* said;
    };
    const QList<Case> cases{
        {"a receipt without a number in the middle",
         [&] {
             former(holders, {{"1", "11", QDate(2008, 1, 1), 100}, {"1", QVariant(), QDate(2008, 1, 1), 200},
                              {"2", "13", QDate(2008, 1, 1), 300}});
         },
         "FDMaster, record 2: FDNo is empty"},
        {"a holder given twice",
         [&] { former({{"1", QDate(2008, 1, 1)}, {"1", QDate(2009, 1, 1)}}, {{"1", "11", QDate(2008, 1, 1), 100}}); },
         "FDMember twice"},
        {"no FDnaTran",
         [&] {
             former(holders, {{"1", "11", QDate(2008, 1, 1), 100}});
             QFile::remove(folder() + "/FDnaTran.DBF");
         },
         "FDnaTran"},
        {"a receipt kept already",
         [&] {
             former(holders, {{"1", "11", QDate(2008, 1, 1), 100}});
             db().exec("INSERT INTO FDMaster (FdrNo, AcNo) VALUES ('000011', '000009')");
         },
         "FDMaster already holds the FdrNo \"000011\""},
        {"a term of words",
         [&] {
             Receipt words{"1", "13", QDate(2008, 1, 1), 300};
             words.month = "ONE YEAR";
             former(holders, {{"1", "11", QDate(2008, 1, 1), 100}, words});
         },
         "FDMaster, record 2: the field Month of"},
        {"a term whose digits run into a letter O",
         [&] {
             Receipt typed{"1", "13", QDate(2008, 1, 1), 300};
             typed.month = "6O MONTHS";
             former(holders, {{"1", "11", QDate(2008, 1, 1), 100}, typed});
         },
         "holds \"6O MONTHS\", which is not a number"},
        {"a term of a point",
         [&] {
             Receipt point{"1", "13", QDate(2008, 1, 1), 300};
             point.month = ".";
             former(holders, {{"1", "11", QDate(2008, 1, 1), 100}, point});
         },
         "holds \".\", which is not a number"},
        {"a deposit below 0",
         [&] { former(holders, {{"1", "11", QDate(2008, 1, 1), 100}, {"2", "13", QDate(2008, 1, 1), -97000}}); },
         "FDMaster, record 2: the field FdAmt of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM FDMaster");
        c.prepare();
        const QString said = refusal([&] { return ImportFixedDeposit(session(), folder()); });
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << said.toStdString();
        db().exec("DELETE FROM FDMaster WHERE FdrNo = '000011' AND AcNo = '000009'");
        expectNothingWritten();
    }
}

// ---------------------------------------------------------------------------
// Another program's tables

TEST_P(FixedDepositImport, OtherSoftwareTakesTheNewDepositsAndPostsTheirHistoryOnce)
{
    // A row of the ledger from before: the head of its deposit stays.
    TranRow before;
    before.M_Type = before.RptMod = "FIXD";
    before.AcNo = "100009";
    before.TranDate = QDate(2010, 5, 1);
    before.TranType = "NF";
    before.Cr_Amt = 50;
    before.Cr_Ac = "FIX DEPOSIT A/C";
    before.Dr_Ac = "Cash A/c";
    insertTranRow(db(), before);
    former({{"123", QDate(2010, 4, 1), "77", "Station Road", QVariant(), "Anand", "Gujarat", "Single", "Self"},
            {"124", QDate(2010, 3, 31), "78"},
            {"125", QDate(2010, 10, 1), QVariant(), "Lane 2"}},
           {// Taken: started on the cut-over, and in October (later, though "2010-10-1" sorts
            // before "2010-4-1" as text); a deposit against which the society lends.
            {"123", "000101", QDate(2010, 4, 1), 10000, "SIMPLE"},
            {"125", "000102", QDate(2010, 10, 1), 2000, "RE-INVEST", QDate(2011, 3, 31)},
            {"126", "100103", QDate(2010, 6, 1), 3000},
            // Left out, but its closing is posted under its FDRNO: its
            // first transaction row is an interest credit.
            {"124", "000050", QDate(2010, 3, 31), 500, "SIMPLE", QDate(2010, 6, 30), {}, {}, "12", {}, 0, "000050"},
            // Closed with nothing but interest credits.
            {"124", "000051", QDate(2009, 1, 1), 800, "SIMPLE", QDate(2010, 7, 31), {}, {}, "12", {}, 0, "000051"}},
           {{{"000050", "I", QDate(2010, 5, 31), 20.0, 0.0, "Cash A/c"}},
            {{"000050", "C", QDate(2010, 6, 30), 35.0, 555.0, "Bank A/c"}},
            {{"000051", "I", QDate(2010, 7, 31), 60.0, 0.0, "Cash A/c"}}});
    table("FDIntPay", kInterestPaid,
          {{{"100103", QDate(2010, 12, 31), 90.0, "Cash A/c", "Interest paid"}},
           {{"000101", QVariant(), 10.0, "Cash A/c", "No date"}}});

    const ImportReport report = ImportOtherFixedDeposit(session(), folder());

    // Holders opened from 1 April 2010; the member number is the holder's
    // own, six wide, when the former one is filled.
    const QList<QSqlRecord> holders = db().records("SELECT AcNo, MemNo, Address FROM FDMember ORDER BY AcNo");
    ASSERT_EQ(holders.size(), 2);
    EXPECT_EQ(holders[0].value("AcNo").toString(), "000123");
    EXPECT_EQ(holders[0].value("MemNo").toString(), "000123");
    EXPECT_EQ(holders[0].value("Address").toString(), "Station Road\r\n\r\nAnand\r\nGujarat");
    EXPECT_EQ(holders[1].value("AcNo").toString(), "000125");
    EXPECT_EQ(holders[1].value("MemNo").toString(), "");
    EXPECT_EQ(holders[1].value("Address").toString(), "Lane 2\r\n\r\n\r\n");
    EXPECT_EQ(count("SELECT COUNT(*) FROM vwFDList WHERE Name IS NOT NULL"), 2) << "000101 and 000102 name theirs";

    // Receipts started from 1 April 2010, the scheme in Scheme, the holding
    // from the holder.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 3);
    const QSqlRecord first = receipt("000101");
    EXPECT_EQ(first.value("Scheme").toString(), "Simple");
    EXPECT_TRUE(first.value("FD_Type").isNull());
    EXPECT_EQ(first.value("AType").toString(), "Single");
    EXPECT_EQ(first.value("Operated").toString(), "Self");
    EXPECT_TRUE(first.value("Op_Baldue").isNull()) << "posted, not carried";
    EXPECT_EQ(storedDate(receipt("000102").value("Cl_Dt")), QDate(2011, 3, 31)) << "closed, with no closing row";
    EXPECT_TRUE(receipt("100103").value("AType").isNull()) << "no former holder";

    // The ledger rows this run wrote.
    struct Row {
        const char* acNo;
        QDate day;
        const char* type;
        double cr, dr;
        const char* crAc;
        const char* drAc;
        const char* mType;
        const char* rptMod;
    };
    const QList<Row> expected{
        {"000101", QDate(2010, 4, 1), "NF", 10000, 0, "FIX DEPOSIT A/C", "Cash A/c", "FIXD", "FIXD"},
        {"000102", QDate(2010, 10, 1), "NF", 2000, 0, "FIX DEPOSIT A/C", "Cash A/c", "FIXD", "FIXD"},
        {"100103", QDate(2010, 6, 1), "NF", 3000, 0, "SP.LOAN FIX-DEPOSIT A/C", "Cash A/c", "FIXD", "FIXD"},
        {"000050", QDate(2010, 6, 30), "RI", 35, 0, "FIX DEPOSIT A/C", "INT. ON FIX DEPOSIT A/C", "FIXD", "FCLO"},
        {"000050", QDate(2010, 6, 30), "P", 0, 555, "FIX DEPOSIT A/C", "Bank A/c", "FIXD", "FCLO"},
        {"000051", QDate(2010, 7, 31), "P", 0, 0, "FIX DEPOSIT A/C", "Cash A/c", "FIXD", "FCLO"},
        {"100103", QDate(2010, 12, 31), "FT", 0, 90, "FIX DEPOSIT A/C", "Cash A/c", "", ""},
        {"000050", QDate(2010, 5, 31), "I", 20, 0, "FIX DEPOSIT A/C", "INT. ON FIX DEPOSIT A/C", "FIXD", "FIXD"},
        {"000051", QDate(2010, 7, 31), "I", 60, 0, "FIX DEPOSIT A/C", "INT. ON FIX DEPOSIT A/C", "FIXD", "FIXD"},
    };
    const QList<QSqlRecord> rows = db().records(
        "SELECT AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, M_Type, RptMod, Rec_No FROM TranMast "
        "WHERE Rno > (SELECT MIN(Rno) FROM TranMast) ORDER BY Rno");
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        const Row& e = expected[i];
        SCOPED_TRACE(std::string(e.acNo) + " " + e.type);
        EXPECT_EQ(rows[i].value("AcNo").toString(), e.acNo);
        EXPECT_EQ(storedDate(rows[i].value("TranDate")), e.day);
        EXPECT_EQ(rows[i].value("TranType").toString(), e.type);
        EXPECT_DOUBLE_EQ(rows[i].value("Cr_Amt").toDouble(), e.cr);
        EXPECT_DOUBLE_EQ(rows[i].value("Dr_Amt").toDouble(), e.dr);
        EXPECT_EQ(rows[i].value("Cr_Ac").toString(), e.crAc);
        EXPECT_EQ(rows[i].value("Dr_Ac").toString(), e.drAc);
        EXPECT_EQ(rows[i].value("M_Type").toString(), e.mType);
        EXPECT_EQ(rows[i].value("RptMod").toString(), e.rptMod);
        EXPECT_DOUBLE_EQ(rows[i].value("Rec_No").toDouble(), 0);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '100009' AND Cr_Ac = 'FIX DEPOSIT A/C'"), 1)
        << "a row of another run keeps its head";
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_DOUBLE_EQ(headBalance(db(), "SP.LOAN FIX-DEPOSIT A/C", QDate()), 3000);

    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for Fix Deposit Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("FDMember: 3 read, 2 taken, 1 skipped (opened before 01/04/2010: 1)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("FDIntPay: 2 read, 1 taken, 1 skipped (no payment date: 1)")) << text.toStdString();
    EXPECT_TRUE(text.contains("000051 has no closing row apart from its interest credits")) << text.toStdString();
    EXPECT_TRUE(text.contains("TranMast: 9")) << text.toStdString();
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
    EXPECT_GT(report.headsReconciled, 0);

    EXPECT_TRUE(refusal([&] { return ImportOtherFixedDeposit(session(), folder()); }).contains("ran on"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 10);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

TEST_P(FixedDepositImport, OtherSoftwareWritesNothingOfARunThatCannotBeMadeWhole)
{
    const QList<Holder> holders{{"1", QDate(2010, 4, 1)}};
    const QList<Receipt> receipts{{"1", "000011", QDate(2010, 4, 1), 100}};
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* said;
    };
    const QList<Case> cases{
        {"no FDIntPay", [&] { former(holders, receipts); }, "FDIntPay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder() + "/FDIntPay.DBF");
        c.prepare();
        const QString said = refusal([&] { return ImportOtherFixedDeposit(session(), folder()); });
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << said.toStdString();
        expectNothingWritten();
    }
}

// An interest credit without a date is a fault of its record, which the
// books stand without: it is left out and listed, and the deposits come in.
TEST_P(FixedDepositImport, OtherSoftwaresInterestCreditWithoutADateIsLeftOutAndListed)
{
    former({{"1", QDate(2010, 4, 1)}}, {{"1", "000011", QDate(2010, 4, 1), 100}},
           {{{"000011", "I", QVariant(), 5.0, 0.0, QVariant()}}});
    table("FDIntPay", kInterestPaid, {});
    const QString text = ImportOtherFixedDeposit(session(), folder()).text();
    bool listed = false;
    for (const QString& line : text.split(QLatin1Char('\n')))
        listed = listed || (line.contains("FDnaTran, record 1: the deposit 000011 has a ledger row without a date")
                            && line.contains("The record was left out"));
    EXPECT_TRUE(listed) << text.toStdString();
    EXPECT_TRUE(text.contains("(a value that cannot be read: 1)")) << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate IS NULL"), 0);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A row of the deposits' transactions or interest payments whose deposit
// number is blank stands on no deposit: it is left out and listed with its
// sums, for a clerk to enter it, and the rest comes in.
TEST_P(FixedDepositImport, ARowNamingNoDepositIsLeftOutAndListed)
{
    former({{"1", QDate(2010, 4, 1)}}, {{"1", "000011", QDate(2010, 4, 1), 100}},
           {{{"000011", "I", QDate(2010, 5, 31), 5.0, 0.0, "Cash A/c"}},
            {{QVariant(), "I", QDate(2010, 6, 30), 7.0, 0.0, "Cash A/c"}}});
    table("FDIntPay", kInterestPaid,
          {{{QVariant(), QDate(2010, 12, 31), 90.0, "Cash A/c", "Interest paid"}},
           {{"000011", QDate(2010, 12, 31), 4.0, "Cash A/c", "Interest paid"}}});
    const ImportReport report = ImportOtherFixedDeposit(session(), folder());
    const QString text = report.text() + QLatin1Char('\n') + report.notes.join(QLatin1Char('\n'));
    for (const char* line : {"FDnaTran, record 2: FDNo is empty, so the row names no account. The record was left out "
                             "(1 ledger row, credits 7.00, debits 0.00, on 30/06/2010), for a clerk to enter it.",
                             "FDIntPay, record 1: FDNo is empty, so the row names no account. The record was left out "
                             "(1 ledger row, credits 0.00, debits 90.00, on 31/12/2010), for a clerk to enter it."})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << text.toStdString() << "\nwants: " << line;
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE COALESCE(AcNo, '') = ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000011' AND TranDate IN (?, ?)",
                    {QDate(2010, 5, 31), QDate(2010, 12, 31)}),
              2);
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// ---------------------------------------------------------------------------
// The third set

TEST_P(FixedDepositImport, ThirdSetReceivesTheNewDepositsOnTheirSchemesHeads)
{
    session().PolicyIni.WriteValue("FIXD", "Simple", "FD SIMPLE A/C");
    session().PolicyIni.WriteValue("FIXD", "Re-Invest - 12", "FD REINVEST A/C");
    former({{"12", QDate(2009, 4, 1), "45", "A", QVariant(), "C", "D", "Joint", "Either"},
            {"13", QDate(1899, 12, 30), QVariant()}},
           {// New from 1 April 2009: received on the scheme's head.
            {"12", "1234567", QDate(2009, 4, 1), 10000, "SIMPLE", QDate(2010, 3, 31)},
            {"13", "000201", QDate(2009, 10, 1), 2500, "RE-INVEST", QDate(1899, 12, 30)},
            // Old: the amount is the opening balance.
            {"12", "000202", QDate(2009, 3, 31), 700, "SIMPLE"},
            {"99", "000203", QVariant(), 300, "Simple"}});

    const ImportReport report = TransferFixedDeposit(session(), folder());

    const QList<QSqlRecord> holders = db().records("SELECT AcNo, MemNo, Op_Dt, Address FROM FDMember ORDER BY AcNo");
    ASSERT_EQ(holders.size(), 2);
    EXPECT_EQ(holders[0].value("AcNo").toString(), "000012");
    EXPECT_EQ(holders[0].value("MemNo").toString(), "000045") << "the former member number, six wide";
    EXPECT_EQ(holders[0].value("Address").toString(), "A\r\n\r\nC\r\nD");
    EXPECT_EQ(holders[1].value("MemNo").toString(), "");
    EXPECT_TRUE(holders[1].value("Op_Dt").isNull()) << "a sentinel date is no date";

    const QSqlRecord first = receipt("123456");
    EXPECT_EQ(first.value("AcNo").toString(), "000012");
    EXPECT_EQ(first.value("FD_Type").toString(), "Simple");
    EXPECT_EQ(first.value("Scheme").toString(), "Simple");
    EXPECT_TRUE(first.value("Op_Baldue").isNull());
    EXPECT_DOUBLE_EQ(first.value("PastIntProv").toDouble(), 15);
    EXPECT_EQ(storedDate(first.value("Cl_Dt")), QDate(2010, 3, 31));
    EXPECT_EQ(first.value("AType").toString(), "Joint");
    EXPECT_EQ(first.value("Operated").toString(), "Either");
    EXPECT_TRUE(receipt("000201").value("Cl_Dt").isNull()) << "a sentinel date is no date";
    EXPECT_DOUBLE_EQ(receipt("000202").value("Op_Baldue").toDouble(), 700);
    const QSqlRecord undated = receipt("000203");
    EXPECT_DOUBLE_EQ(undated.value("Op_Baldue").toDouble(), 300) << "no start date: an old deposit";
    EXPECT_TRUE(undated.value("Scheme").isNull());
    EXPECT_TRUE(undated.value("AType").isNull()) << "no former holder";

    const QList<QSqlRecord> rows = db().records(
        "SELECT AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Chq_No, Narration, M_Type, RptMod "
        "FROM TranMast ORDER BY Rno");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("AcNo").toString(), "123456");
    EXPECT_EQ(storedDate(rows[0].value("TranDate")), QDate(2009, 4, 1));
    EXPECT_EQ(rows[0].value("TranType").toString(), "");
    EXPECT_DOUBLE_EQ(rows[0].value("Cr_Amt").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(rows[0].value("Dr_Amt").toDouble(), 0);
    EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "FD SIMPLE A/C");
    EXPECT_EQ(rows[0].value("Dr_Ac").toString(), "Cash A/c");
    EXPECT_EQ(rows[0].value("Chq_No").toString(), "0");
    EXPECT_EQ(rows[0].value("Narration").toString(), "FD Received");
    EXPECT_EQ(rows[0].value("M_Type").toString(), "FIXD");
    EXPECT_EQ(rows[0].value("RptMod").toString(), "FIXD");
    EXPECT_EQ(rows[1].value("Cr_Ac").toString(), "FD REINVEST A/C");
    EXPECT_DOUBLE_EQ(headBalance(db(), "FD SIMPLE A/C", QDate()), 10000);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Cash A/c", QDate()), -12500);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());

    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for Fix Deposit Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("FDMaster: 4 read, 4 taken")) << text.toStdString();
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();

    // No second "FD Received" row.
    EXPECT_TRUE(refusal([&] { return TransferFixedDeposit(session(), folder()); }).contains("ran on"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Narration = 'FD Received'"), 2);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A new deposit without its scheme's head stops the run naming the key; one
// whose scheme word names no scheme, naming the word.
TEST_P(FixedDepositImport, ThirdSetWritesNothingForANewDepositWithoutItsHead)
{
    session().PolicyIni.WriteValue("FIXD", "Simple", "FD SIMPLE A/C");
    struct Case {
        const char* type;
        const char* said;
    };
    for (const Case& c : {Case{"RE-INVEST", "[FIXD] Re-Invest - 12"}, Case{"FIXED", "FDType \"FIXED\""}}) {
        SCOPED_TRACE(c.type);
        former({{"12", QDate(2009, 4, 1)}},
               {{"12", "000301", QDate(2009, 4, 1), 100, "SIMPLE"}, {"12", "000302", QDate(2009, 5, 1), 200, c.type},
                {"12", "000303", QDate(2009, 1, 1), 300, c.type}});
        const QString said = refusal([&] { return TransferFixedDeposit(session(), folder()); });
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << said.toStdString();
        expectNothingWritten();
    }
}

KOVIRA_INSTANTIATE_ENGINES(FixedDepositImport);

// ---------------------------------------------------------------------------
// The Sarvel society's converter

class SarvelFixedDeposit : public FixedDepositImport {
protected:
    // The books before: a holder, a receipt and its ledger row, and a saving
    // row that is no concern of the converter.
    void booksBefore()
    {
        db().exec("INSERT INTO FDMember (AcNo, Name) VALUES ('900', 'Old holder')");
        db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Fd_Amt) VALUES ('000900', '000900', 100)");
        kindRowsBefore("000900", {"FIXD", "SAVE"}, "Cash A/c");
    }
    void formerSarvel(const QVariant& tdate = QDate(2010, 6, 30))
    {
        former({{"123", QDate(2005, 1, 1), "77", "A", QVariant(), "C", "Anand"}, {"124", QDate(2006, 1, 1)}},
               {// As of 31 March 2010: the opening balance with its past interest.
                {"123", "000501", QDate(2009, 1, 1), 1000, "SIMPLE", QDate(1899, 12, 30), {}, {}, "12",
                 QDate(2010, 3, 31), 75},
                // As of 1 April 2010: opened in the ledger.
                {"124", "000502", QDate(2010, 4, 1), 2000, "QUATRLY [INT]", QVariant(), "Y", "9", "12",
                 QDate(2010, 4, 1), 10, {}, " Bank A/c "}},
               {{{"000501", "I", tdate, 250.0, 0.0, "Cash A/c"}},
                {{"000501", "C", QDate(2010, 7, 31), -250.0, 1075.0, " Cash A/c "}},
                {{"000502", "C", QDate(2010, 8, 31), 0.0, 0.0, "Cash A/c"}}});
    }
};

TEST_P(SarvelFixedDeposit, ReplacesTheFixedDepositsAfterAConfirmationAndAgainToTheSameRows)
{
    booksBefore();
    formerSarvel();
    const QString rows = "SELECT AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Narration, RptMod "
                         "FROM TranMast WHERE M_Type = 'FIXD' ORDER BY Rno";
    QList<QList<QVariant>> firstRun;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        const ImportReport report = ConvertSarvelFixedDeposit(session(), folder());
        ASSERT_EQ(dialogs().messages.size(), 1);
        const QString asked = dialogs().messages[0].text;
        EXPECT_TRUE(asked.contains(run == 1 ? "FDMember: 1 row, FDMaster: 1 row, TranMast: 1 row"
                                            : "FDMember: 2 rows, FDMaster: 2 rows, TranMast: 6 rows"))
            << asked.toStdString();

        EXPECT_EQ(count("SELECT COUNT(*) FROM FDMember WHERE AcNo = '900'"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster WHERE FdrNo = '000900'"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE'"), 1) << "other kinds stay";
        EXPECT_EQ(count("SELECT COUNT(*) FROM FDMember WHERE AcNo = '000123' AND MemNo = '000123'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM FDMember WHERE AcNo = '000124' AND COALESCE(MemNo, '') = ''"), 1);

        const QSqlRecord old = receipt("000501");
        EXPECT_DOUBLE_EQ(old.value("Op_Baldue").toDouble(), 1075) << "FdAmt and PastInt";
        EXPECT_EQ(old.value("Scheme").toString(), "Simple");
        EXPECT_EQ(old.value("FD_Type").toString(), "Fixed 12") << "the former FDNAME";
        EXPECT_EQ(old.value("AcNo").toString(), "000123");
        EXPECT_TRUE(old.value("Cl_Dt").isNull()) << "the zero date is no date";
        EXPECT_TRUE(old.value("AType").isNull());
        const QSqlRecord opened = receipt("000502");
        EXPECT_TRUE(opened.value("Op_Baldue").isNull());
        EXPECT_EQ(opened.value("Scheme").toString(), "Quaterly Pension Scheme");
        EXPECT_EQ(opened.value("TrAcNo").toString(), "000009");

        struct Row {
            const char* acNo;
            QDate day;
            const char* type;
            double cr, dr;
            const char* drAc;
            const char* narration;
            const char* rptMod;
        };
        const QList<Row> expected{
            {"000502", QDate(2010, 4, 1), "NF", 2000, 0, "Bank A/c", "New deposit", "FIXD"},
            {"000501", QDate(2010, 6, 30), "I", 250, 0, "EXP. INT. PAYABLE", "Interest Credited", "FIXD"},
            {"000501", QDate(2010, 6, 30), "P", 0, 0, "Cash A/c", "Paid as per Voucher", "FCLO"},
            {"000501", QDate(2010, 7, 31), "CI", 0, 250, "EXP. INT. PAYABLE", "Interest Credited", "FCLO"},
            {"000501", QDate(2010, 7, 31), "P", 0, 1075, "Cash A/c", "Paid as per Voucher", "FCLO"},
            {"000502", QDate(2010, 8, 31), "P", 0, 0, "Cash A/c", "Paid as per Voucher", "FCLO"},
        };
        const QList<QSqlRecord> written = db().records(rows);
        ASSERT_EQ(written.size(), expected.size());
        QList<QList<QVariant>> values;
        for (int i = 0; i < written.size(); ++i) {
            const Row& e = expected[i];
            SCOPED_TRACE(std::string(e.acNo) + " " + e.type);
            EXPECT_EQ(written[i].value("AcNo").toString(), e.acNo);
            EXPECT_EQ(storedDate(written[i].value("TranDate")), e.day);
            EXPECT_EQ(written[i].value("TranType").toString(), e.type);
            EXPECT_DOUBLE_EQ(written[i].value("Cr_Amt").toDouble(), e.cr);
            EXPECT_DOUBLE_EQ(written[i].value("Dr_Amt").toDouble(), e.dr);
            EXPECT_EQ(written[i].value("Cr_Ac").toString(), "SABHASAD FIX DEPOSIT A/C.");
            EXPECT_EQ(written[i].value("Dr_Ac").toString(), e.drAc);
            EXPECT_EQ(written[i].value("Narration").toString(), e.narration);
            EXPECT_EQ(written[i].value("RptMod").toString(), e.rptMod);
        }
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
        EXPECT_DOUBLE_EQ(headBalance(db(), "FIXD A/C", QDate()), 0) << "the replaced row's head is back to nothing";
        const QString text = report.text();
        EXPECT_TRUE(text.startsWith("process over for Fix Deposit Transfer")) << text.toStdString();
        EXPECT_TRUE(text.contains("Rows replaced:")) << text.toStdString();
        for (const ImportReport::Amount& a : report.amounts)
            EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
    }
}

// Declined, or refused for a missing table, the run leaves the books as they
// were; what the former tables lack is found before anything is asked. (A
// transaction without a date is left out by its record: the other
// software's tests.)
TEST_P(SarvelFixedDeposit, LeavesTheBooksAsTheyWereWhenItIsNotMadeWhole)
{
    booksBefore();
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool asked;
        const char* said;
    };
    const QList<Case> cases{
        {"declined", [&] { formerSarvel(); }, true, "was not made"},
        {"no FDnaTran",
         [&] {
             formerSarvel();
             QFile::remove(folder() + "/FDnaTran.DBF");
         },
         false, "FDnaTran"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs().clear();
        dialogs().answers.enqueue(QString::fromLatin1(c.what) == "declined" ? Answer::No : Answer::Yes);
        c.prepare();
        const QString said = refusal([&] { return ConvertSarvelFixedDeposit(session(), folder()); });
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << said.toStdString();
        EXPECT_EQ(dialogs().messages.size(), c.asked ? 1 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM FDMember"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM FDMaster WHERE FdrNo = '000900'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

KOVIRA_INSTANTIATE_ENGINES(SarvelFixedDeposit);

} // namespace
