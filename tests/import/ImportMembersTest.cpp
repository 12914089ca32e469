// The import of the former members with their share certificates, dividends
// and share movements, for each set of former tables that keeps them.

#include "ImportFixture.h"

#include "import/ImportMembers.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/StoredDate.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kMemberCommon{{"mno", 'C', 8},     {"MName", 'C', 30},  {"Add1", 'C', 30},
                                      {"Add2", 'C', 30},   {"Add3", 'C', 30},   {"Phone1", 'C', 15},
                                      {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8},   {"cl_Dt", 'D', 8},
                                      {"Nominy", 'C', 30}, {"OP_SH_AMT", 'N', 12, 2}};
const QList<DbaseField> kCertificates{{"mno", 'C', 8},      {"Date", 'D', 8},     {"Cert_No", 'N', 6},
                                      {"St_Sh_No", 'N', 8}, {"En_Sh_No", 'N', 8}, {"No_Of_Sh", 'N', 6},
                                      {"Amt", 'N', 12, 2},  {"TCRDate", 'D', 8}};
const QList<DbaseField> kMovements{{"SMNo", 'C', 8},     {"T_Date", 'D', 8},    {"T_amt", 'N', 12, 2},
                                   {"OtherAc", 'C', 30}, {"T_Detail", 'C', 40}};

QList<DbaseField> with(QList<DbaseField> fields, const QList<DbaseField>& more)
{
    fields << more;
    return fields;
}

// A member row of the common columns, then the set's own.
DbaseRecord member(const char* mno, const char* name, const QVariant& admitted, const QVariant& share,
                   const QVariantList& more = {})
{
    QVariantList v{mno, name, "Station Road", QVariant(), "Anand", "2345", QVariant(), admitted, QVariant(),
                   "Sita", share};
    v << more;
    return {v};
}

class MemberImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        session().PolicyIni.WriteValue("GENERAL", "Member", "SHARE CAPITAL A/C");
    }

    // After a run: the heads' day totals agree with the ledger, every row
    // balances its heads, and each amount read was written.
    void expectBooksAgree(const ImportReport& report)
    {
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
        for (const ImportReport::Amount& a : report.amounts)
            EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
    }
};

// --- The previous version's tables -----------------------------------------

const QList<DbaseField> kPreviousMembers =
    with(kMemberCommon, {{"Comp_Depo", 'N', 10, 2}, {"WFund", 'N', 10, 2}});
const QList<DbaseField> kPreviousDividends{{"mno", 'C', 8},        {"DDate", 'D', 8},  {"DRate", 'N', 6, 2},
                                           {"DivAmt", 'N', 10, 2}, {"Years", 'C', 9}, {"DIVIAC", 'C', 30}};

class PreviousVersionMembers : public MemberImportTest {
protected:
    void formerMembers(const QList<DbaseRecord>& members)
    {
        table("MMMember", kPreviousMembers, members);
        table("MMSH_Mas", kCertificates,
              {{{"123", QDate(2007, 4, 1), 15.0, 141.0, 150.0, 10.0, 1000.0, QVariant()}},
               {{QVariant(), QDate(2007, 4, 1), 16.0, 151.0, 160.0, 10.0, 1000.0, QVariant()}},
               {{"45", QDate(2007, 3, 31), 3.0, 21.0, 25.0, 5.0, QVariant(), QDate(2008, 1, 2)}}});
        table("MMDivide", kPreviousDividends,
              {{{"45", QDate(2007, 3, 31), 12.5, 62.5, "2005-2006", "DIVIDEND A/C"}},
               {{"45", QDate(2008, 3, 31), QVariant(), 40.0, "2006-2007", "DIVIDEND A/C"}}});
        table("MMSH_R_P", with(kMovements, {{"Way", 'C', 1}}),
              {{{"45", QDate(2008, 5, 2), 200.0, "CASH A/C", "Share refund", "P"}}});
    }
};

TEST_P(PreviousVersionMembers, NewMembersEnterByReceiptAndEarlierOnesByOpeningBalance)
{
    formerMembers({member("123", "Ramesh", QDate(2007, 4, 1), 2500.0, {300.0, QVariant()}),
                   member("45", "Kanti", QDate(2007, 3, 31), 1500.0, {999.0, 999.0}),
                   member("46", "No date", QVariant(), 700.0, {0.0, 0.0}),
                   member("47", "Marker date", QDate(1947, 1, 1), 800.0, {0.0, 0.0}),
                   member("48", "No share", QDate(2008, 1, 5), QVariant(), {100.0, 10.0})});

    const ImportReport report = ImportMembers(session(), folder());

    // Members: the padded number, the address of three lines, the opening
    // balance only for those admitted before 1 April 2007.
    const QList<QSqlRecord> rows =
        db().records("SELECT Mno, Name, RAddress, Op_Dt, cl_Dt, Op_Baldue, BType, MIncome, EmpNo FROM MMMember "
                     "ORDER BY Mno");
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[4].value("Mno").toString(), "000123");
    EXPECT_EQ(rows[4].value("RAddress").toString(), "Station Road\r\n\r\nAnand");
    EXPECT_TRUE(rows[4].value("Op_Baldue").isNull()) << "admitted on 1/4/2007: by receipt";
    EXPECT_DOUBLE_EQ(rows[0].value("Op_Baldue").toDouble(), 1500.0) << "admitted on 31/3/2007";
    for (int i : {1, 2}) {
        EXPECT_EQ(storedDate(rows[i].value("Op_Dt")), QDate(1950, 1, 1)) << "no date, or the marker date";
        EXPECT_FALSE(rows[i].value("Op_Baldue").isNull());
    }
    EXPECT_TRUE(rows[0].value("cl_Dt").isNull());
    EXPECT_EQ(rows[0].value("BType").toString(), "");

    // The admission receipt of 000123: three legs against the cash head,
    // numbered by the member, the share capital its own OP_SH_AMT.
    const QList<QSqlRecord> receipt =
        db().records("SELECT Rec_No, Sid, M_Type, AcNo, Mno, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Narration, RptMod, "
                     "TranDate FROM TranMast WHERE Mno = '000123' ORDER BY Rno");
    ASSERT_EQ(receipt.size(), 3);
    struct Leg {
        int sid;
        const char* kind;
        const char* acNo;
        double amount;
        const char* head;
    };
    const Leg legs[] = {{1, "MEMB", "000123", 2500, "SHARE CAPITAL A/C"},
                        {4, "CSAV", "000123", 300, "FARAJIYAT BACHAT"},
                        {3, "", "", 0, "RESERVE FUND A/C"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(legs[i].head);
        EXPECT_DOUBLE_EQ(receipt[i].value("Rec_No").toDouble(), 123);
        EXPECT_EQ(receipt[i].value("Sid").toInt(), legs[i].sid);
        EXPECT_EQ(receipt[i].value("M_Type").toString(), legs[i].kind);
        EXPECT_EQ(receipt[i].value("AcNo").toString(), legs[i].acNo);
        EXPECT_DOUBLE_EQ(receipt[i].value("Cr_Amt").toDouble(), legs[i].amount);
        EXPECT_DOUBLE_EQ(receipt[i].value("Dr_Amt").toDouble(), 0);
        EXPECT_EQ(receipt[i].value("Cr_Ac").toString(), legs[i].head);
        EXPECT_EQ(receipt[i].value("Dr_Ac").toString(), "CASH A/C");
        EXPECT_EQ(receipt[i].value("Narration").toString(), "Ramesh");
        EXPECT_EQ(receipt[i].value("RptMod").toString(), "RCPT");
        EXPECT_EQ(storedDate(receipt[i].value("TranDate")), QDate(2007, 4, 1));
    }
    EXPECT_DOUBLE_EQ(accountBalance(db(), "MEMB", "000123", QDate()), 2500.0);
    // A new member without a share amount: no share row, and the report says so.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Mno = '000048'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Mno = '000048' AND M_Type = 'MEMB'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Mno IN ('000045', '000046', '000047')"), 0);

    // Certificates: one without a member stays behind.
    const QList<QSqlRecord> certificates =
        db().records("SELECT Mno, Sh_Rate, Sh_Amt, Retu_Date, Lno FROM ShareReg ORDER BY Sh_Cert_No");
    ASSERT_EQ(certificates.size(), 2);
    EXPECT_EQ(certificates[0].value("Mno").toString(), "000045");
    EXPECT_TRUE(certificates[0].value("Sh_Rate").isNull()) << "no amount: no rate";
    EXPECT_EQ(storedDate(certificates[0].value("Retu_Date")), QDate(2008, 1, 2));
    EXPECT_DOUBLE_EQ(certificates[1].value("Sh_Rate").toDouble(), 100.0);
    EXPECT_TRUE(certificates[1].value("Retu_Date").isNull());

    // Dividends: the rate as a number, an empty one 0.
    const QList<QSqlRecord> dividends =
        db().records("SELECT Div_Rate, Div_Amt, Div_Year, Div_Ac FROM Dividand ORDER BY Div_Year");
    ASSERT_EQ(dividends.size(), 2);
    EXPECT_DOUBLE_EQ(dividends[0].value("Div_Rate").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(dividends[1].value("Div_Rate").toDouble(), 0);
    EXPECT_EQ(dividends[1].value("Div_Year").toString(), "2006-2007");

    // A share movement is a debit of the member's share account, on the
    // share head of the settings.
    const QList<QSqlRecord> movement =
        db().records("SELECT Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod FROM TranMast WHERE AcNo = '000045'");
    ASSERT_EQ(movement.size(), 1);
    EXPECT_DOUBLE_EQ(movement[0].value("Dr_Amt").toDouble(), 200);
    EXPECT_EQ(movement[0].value("Cr_Ac").toString(), "SHARE CAPITAL A/C");
    EXPECT_EQ(movement[0].value("RptMod").toString(), "MEMB");

    expectBooksAgree(report);
    EXPECT_DOUBLE_EQ(headBalance(db(), "SHARE CAPITAL A/C", QDate()), 2500 - 200);
    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for MEMBER Transfer")) << text.toStdString();
    // A certificate of no member is listed by its record with its sums.
    EXPECT_TRUE(text.contains("MMSH_Mas: 3 read, 2 taken, 1 skipped (no account named: 1)")) << text.toStdString();
    EXPECT_TRUE(text.contains("MMSH_Mas, record 2: mno is empty, so the row names no member. The record was left out "
                              "(Sh_Amt 1000.00), for a clerk to enter it."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("MMMember.Op_Baldue: 3000.00 read, 3000.00 written")) << text.toStdString();
    EXPECT_TRUE(text.contains("member 000048 admitted on 05/01/2008 has no OP_SH_AMT")) << text.toStdString();
    EXPECT_TRUE(dialogs().messages.isEmpty());

    // A second run adds nothing.
    const qint64 ledgerRows = count("SELECT COUNT(*) FROM TranMast");
    EXPECT_THROW(ImportMembers(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), ledgerRows);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 5);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A member's rows dated after its closing (a dividend, a share movement, a
// certificate) are held to the member's days: each record is left out and
// listed with its sums; the member's rows within its days come in.
TEST_P(PreviousVersionMembers, RowsDatedAfterTheMembersClosingAreLeftOutAndListed)
{
    DbaseRecord closed = member("4", "Closed", QDate(2001, 1, 1), 1000.0, {0.0, 0.0});
    closed.values[8] = QDate(2009, 12, 31);
    formerMembers({closed});
    table("MMSH_Mas", kCertificates,
          {{{"4", QDate(2010, 3, 1), 20.0, 1.0, 10.0, 10.0, 1000.0, QVariant()}},
           {{"4", QDate(2009, 12, 31), 21.0, 11.0, 20.0, 10.0, 1000.0, QVariant()}}});
    table("MMDivide", kPreviousDividends,
          {{{"4", QDate(2010, 9, 30), 10.0, 500.0, "2009-2010", "DIVIDEND A/C"}},
           {{"4", QDate(2009, 3, 31), 10.0, 100.0, "2008-2009", "DIVIDEND A/C"}}});
    table("MMSH_R_P", with(kMovements, {{"Way", 'C', 1}}),
          {{{"4", QDate(2010, 2, 1), 500.0, "CASH A/C", "Share", "P"}},
           {{"4", QDate(2009, 6, 1), 200.0, "CASH A/C", "Share", "P"}}});

    const ImportReport report = ImportMembers(session(), folder());
    const QString text = report.text();
    for (const char* said :
         {"MMSH_Mas, record 1: the row of member 000004 is dated 01/03/2010, after the member was closed on "
          "31/12/2009. The record was left out (Sh_Amt 1000.00), for a clerk to enter it.",
          "MMDivide, record 1: the row of member 000004 is dated 30/09/2010, after the member was closed on "
          "31/12/2009. The record was left out (Div_Amt 500.00), for a clerk to enter it.",
          "MMSH_R_P, record 1: the row of member 000004 is dated 01/02/2010, after the member was closed on "
          "31/12/2009. The record was left out (1 ledger row, credits 0.00, debits 500.00, on 01/02/2010), for a "
          "clerk to enter it.",
          "MMDivide: 2 read, 1 taken, 1 skipped (dated outside its owner's days: 1)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE Mno = '000004'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand WHERE Mno = '000004'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000004' AND Dr_Amt = 200"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000004'"), 1);
    expectBooksAgree(report);
}

// A share certificate that cannot stand as the former data give it (of no
// shares, returned before it was issued) is a movement the books stand
// without: it is left out alone and listed, and the members, their other
// certificates and their rows come in.
TEST_P(PreviousVersionMembers, ACertificateThatCannotStandIsLeftOutAloneAndTheMembersComeIn)
{
    struct Case {
        const char* what;
        DbaseRecord certificate;
        const char* said;
    };
    const QList<Case> cases{
        {"of no shares", {{"123", QDate(2007, 4, 1), 2.0, 1.0, 1.0, 0.0, 100.0, QVariant()}},
         "MMSH_Mas, record 2: a certificate of no shares (No_Of_Sh is 0) for 100. The record was left out"},
        {"returned before it was issued", {{"123", QDate(2007, 4, 1), 2.0, 11.0, 20.0, 10.0, 1000.0, QDate(2007, 3, 1)}},
         "MMSH_Mas, record 2: its ShareReg record is returned before it was issued: Sh_Date 01/04/2007, Retu_Date "
         "01/03/2007. The record was left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        formerMembers({member("123", "Ramesh", QDate(2007, 4, 1), 1000.0, {0.0, 0.0})});
        table("MMSH_Mas", kCertificates,
              {{{"123", QDate(2007, 4, 1), 1.0, 1.0, 10.0, 10.0, 1000.0, QVariant()}}, c.certificate});
        Transaction undone(db());
        const QString text = ImportMembers(session(), folder()).text();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.said))) << text.toStdString();
        EXPECT_TRUE(text.contains("MMSH_Mas: 2 read, 1 taken, 1 skipped (a value that cannot be read: 1)"))
            << text.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE Mno = '000123'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE Sh_Cert_No = 1"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE Sh_Cert_No = 2"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

// A row that cannot be imported, wherever it stands, stops the run before
// anything is written, naming the row; the run may then be made again.
TEST_P(PreviousVersionMembers, ARefusedRowWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* said;
    };
    const QList<Case> cases{
        {"a new member numbered with a letter",
         [&] {
             formerMembers({member("123", "Ramesh", QDate(2007, 4, 1), 1000.0, {0.0, 0.0}),
                            member("A12", "Letter", QDate(2008, 4, 1), 1000.0, {0.0, 0.0}),
                            member("45", "Kanti", QDate(2006, 4, 1), 1000.0, {0.0, 0.0})});
         },
         "MMMember, record 2: the member number \"A00012\" is not a number"},
        {"a member kept already",
         [&] {
             formerMembers({member("123", "Ramesh", QDate(2007, 4, 1), 1000.0, {0.0, 0.0})});
             db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000123', 'Kept')");
         },
         "MMMember already holds the Mno \"000123\""},
        {"no share head in the settings",
         [&] {
             formerMembers({member("123", "Ramesh", QDate(2007, 4, 1), 1000.0, {0.0, 0.0})});
             session().PolicyIni.WriteValue("GENERAL", "Member", "");
         },
         "[GENERAL] Member"},
        {"no dividend register",
         [&] {
             formerMembers({member("123", "Ramesh", QDate(2007, 4, 1), 1000.0, {0.0, 0.0})});
             QFile::remove(folder() + "/MMDivide.DBF");
         },
         "MMDivide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM MMMember");
        session().PolicyIni.WriteValue("GENERAL", "Member", "SHARE CAPITAL A/C");
        c.prepare();
        const qint64 members = count("SELECT COUNT(*) FROM MMMember");
        try {
            ImportMembers(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.said))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("Nothing was imported")) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), members);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

KOVIRA_INSTANTIATE_ENGINES(PreviousVersionMembers);

// --- Another program's tables -----------------------------------------------

const QList<DbaseField> kOtherMembers = with(kMemberCommon, {{"B_Date", 'D', 8},
                                                             {"CashbkAc", 'C', 30},
                                                             {"E_FEE", 'N', 10, 2},
                                                             {"C_EXP", 'N', 10, 2},
                                                             {"WFund", 'N', 10, 2}});
const QList<DbaseField> kPaidDividends{{"mno", 'C', 8},         {"Dec_Date", 'D', 8}, {"DiviPer", 'N', 6, 2},
                                       {"DiviAmt", 'N', 10, 2}, {"Years", 'C', 9},    {"MainAc", 'C', 30},
                                       {"DDate", 'D', 8},       {"OtherAc", 'C', 30}};
const QList<DbaseField> kCertificatesWithLoan = with(kCertificates, {{"Loan", 'C', 6}});
const QList<DbaseField> kMovementsByWay = with(kMovements, {{"Way", 'C', 1}});

class MembersOfOtherSoftware : public MemberImportTest {
protected:
    // A member of another program: share 500, E_FEE 50, C_EXP 10, WFund 20.
    static DbaseRecord otherMember(const char* mno, const QVariant& admitted, const QVariant& fee = 50.0)
    {
        return member(mno, "Ramesh", admitted, 500.0, {QDate(1970, 5, 6), "CASH A/C", fee, 10.0, 20.0});
    }

    void formerTables(const QList<DbaseRecord>& members)
    {
        table("MMMember", kOtherMembers, members);
        table("MMSH_Mas", kCertificatesWithLoan,
              {{{"45", QDate(2010, 3, 31), 1.0, 1.0, 10.0, 10.0, 1000.0, QVariant(), QVariant()}},
               {{QVariant(), QDate(2010, 4, 1), 2.0, 11.0, 20.0, 10.0, 1000.0, QVariant(), QVariant()}},
               {{"123", QDate(2010, 4, 1), 3.0, 21.0, 25.0, 5.0, 500.0, QVariant(), "L7"}}});
        table("MMDivide", kPaidDividends,
              {{{"45", QDate(2010, 3, 31), 10.0, 55.0, "2009-2010", "DIVIDEND A/C", QDate(2010, 6, 1), "CASH A/C"}},
               {{"46", QDate(2010, 3, 31), 10.0, 30.0, "2009-2010", "DIVIDEND A/C", QVariant(), "BANK A/C"}}});
        table("MMSH_R_P", kMovementsByWay,
              {{{"45", QDate(2010, 5, 1), 100.0, "CASH A/C", "Refund", "R"}},
               {{"45", QDate(2010, 5, 2), 200.0, "CASH A/C", "Close", "C"}},
               {{"45", QDate(2010, 5, 3), 300.0, "CASH A/C", "Lower case", "r"}},
               {{"45", QDate(2010, 5, 4), 400.0, "CASH A/C", "No kind", QVariant()}}});
    }
};

TEST_P(MembersOfOtherSoftware, OnlyMembersFromTheCutOverAreTakenEachWithFourAdmissionRows)
{
    DbaseRecord zeroes = member("47", "Zero", QDate(2010, 4, 2), 0.0, {QVariant(), "CASH A/C", 0.0, 0.0, 0.0});
    formerTables({otherMember("123", QDate(2010, 4, 1)), otherMember("45", QDate(2010, 3, 31)),
                  otherMember("\x05 ADD", QDate(2010, 5, 1)), otherMember("46", QVariant()), zeroes});

    const ImportReport report = ImportOtherMembers(session(), folder());

    // 31/3/2010 comes before 1/4/2010, 2/4/2010 after it: dates compare as
    // dates, not as their text.
    const QList<QSqlRecord> members = db().records("SELECT Mno, Op_Baldue, BirthDate FROM MMMember ORDER BY Mno");
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0].value("Mno").toString(), "000047");
    EXPECT_TRUE(members[0].value("BirthDate").isNull());
    EXPECT_EQ(storedDate(members[1].value("BirthDate")), QDate(1970, 5, 6));
    for (const QSqlRecord& m : members)
        EXPECT_TRUE(m.value("Op_Baldue").isNull());

    // The admission: four legs paid through the member's cash head; the
    // administration charge is E_FEE, the entry fee WFund.
    const QList<QSqlRecord> receipt = db().records(
        "SELECT Rec_No, Sid, M_Type, AcNo, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod FROM TranMast WHERE Mno = '000123' "
        "ORDER BY Sid");
    ASSERT_EQ(receipt.size(), 4);
    struct Leg {
        int sid;
        const char* kind;
        double amount;
        const char* head;
    };
    const Leg legs[] = {{1, "MEMB", 500, "SHARE CAPITAL A/C"},
                        {3, "", 50, "ADMINISTRATION CHARGE A/C"},
                        {4, "", 20, "ENTRY FEE A/C"},
                        {5, "", 10, "VAHIVATI CHARGE A/C"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(legs[i].head);
        EXPECT_EQ(receipt[i].value("Sid").toInt(), legs[i].sid);
        EXPECT_DOUBLE_EQ(receipt[i].value("Rec_No").toDouble(), 0);
        EXPECT_EQ(receipt[i].value("M_Type").toString(), legs[i].kind);
        EXPECT_EQ(receipt[i].value("AcNo").toString(), i == 0 ? "000123" : "");
        EXPECT_DOUBLE_EQ(receipt[i].value("Cr_Amt").toDouble() - receipt[i].value("Dr_Amt").toDouble(),
                         legs[i].amount);
        EXPECT_EQ(receipt[i].value("Cr_Ac").toString(), legs[i].head);
        EXPECT_EQ(receipt[i].value("Dr_Ac").toString(), "CASH A/C");
        EXPECT_EQ(receipt[i].value("RptMod").toString(), "RCPT");
    }
    EXPECT_DOUBLE_EQ(accountBalance(db(), "MEMB", "000123", QDate()), 500.0) << "the share capital is the member's";
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Mno = '000047'"), 4) << "four rows, also of 0";

    // Certificates from the cut-over, one without a member among them.
    const QList<QSqlRecord> certificates = db().records("SELECT Mno, Lno FROM ShareReg ORDER BY Sh_Cert_No");
    ASSERT_EQ(certificates.size(), 2);
    EXPECT_EQ(certificates[0].value("Mno").toString(), "");
    EXPECT_EQ(certificates[1].value("Lno").toString(), "L7");

    // A paid dividend gets its payment row; an unpaid one keeps its head.
    const QList<QSqlRecord> dividends = db().records("SELECT Mno, PDate, CashbkAc FROM Dividand ORDER BY Mno");
    ASSERT_EQ(dividends.size(), 2);
    EXPECT_EQ(storedDate(dividends[0].value("PDate")), QDate(2010, 6, 1));
    EXPECT_TRUE(dividends[1].value("PDate").isNull());
    EXPECT_EQ(dividends[1].value("CashbkAc").toString(), "BANK A/C");
    const QList<QSqlRecord> paid =
        db().records("SELECT AcNo, Mno, Cr_Amt, Cr_Ac, Dr_Ac, RptMod FROM TranMast WHERE M_Type = 'DIVD'");
    ASSERT_EQ(paid.size(), 1);
    EXPECT_EQ(paid[0].value("AcNo").toString(), "000045");
    EXPECT_DOUBLE_EQ(paid[0].value("Cr_Amt").toDouble(), 55);
    EXPECT_EQ(paid[0].value("Cr_Ac").toString(), "CASH A/C");
    EXPECT_EQ(paid[0].value("Dr_Ac").toString(), "DIVIDEND A/C");

    // Movements: "R" and "C" are debits; "r" and no kind are credits.
    const QList<QSqlRecord> moves = db().records(
        "SELECT Cr_Amt, Dr_Amt, Cr_Ac FROM TranMast WHERE M_Type = 'MEMB' AND AcNo = '000045' ORDER BY TranDate");
    ASSERT_EQ(moves.size(), 4);
    const double debits[] = {100, 200, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(moves[i].value("Dr_Amt").toDouble(), debits[i]) << i;
        EXPECT_DOUBLE_EQ(moves[i].value("Cr_Amt").toDouble(), (i + 1) * 100 - debits[i]) << i;
        EXPECT_EQ(moves[i].value("Cr_Ac").toString(), "SHARE A/C");
    }

    expectBooksAgree(report);
    const QString text = report.text();
    EXPECT_TRUE(text.contains("MMMember: 5 read, 2 taken, 3 skipped (admitted before 01/04/2010: 1; marker row: 1; "
                              "no admission date: 1)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("MMSH_Mas: 3 read, 2 taken")) << text.toStdString();
    // The certificate of no member is taken, listed by its record with its figures.
    EXPECT_TRUE(text.contains("MMSH_Mas, record 2: mno is empty, so the row names no member; it is taken as it stands "
                              "(Sh_Date 01/04/2010, Sh_Amt 1000.00), for a clerk to give it its member."))
        << text.toStdString();

    EXPECT_THROW(ImportOtherMembers(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// An empty amount or number of a member taken refuses the run, naming the
// row; a member left behind may hold anything.
TEST_P(MembersOfOtherSoftware, AnEmptyAdmissionAmountOrNumberWritesNothing)
{
    struct Case {
        const char* what;
        DbaseRecord bad;
        const char* said;
    };
    const QList<Case> cases{
        {"no E_FEE", otherMember("124", QDate(2010, 6, 1), QVariant()), "MMMember, record 2: E_FEE is empty"},
        {"no member number", otherMember(nullptr, QDate(2010, 6, 1)), "MMMember, record 2: mno is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        formerTables({otherMember("123", QDate(2010, 4, 1)), c.bad, otherMember("45", QDate(2009, 1, 1), QVariant())});
        try {
            ImportOtherMembers(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.said))) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

KOVIRA_INSTANTIATE_ENGINES(MembersOfOtherSoftware);

// --- The third set ------------------------------------------------------------

const QList<DbaseField> kThirdMembers = with(kMemberCommon, {{"CashbkAc", 'C', 30}});

class MembersOfTheThirdSet : public MemberImportTest {
protected:
    static DbaseRecord thirdMember(const char* mno, const QVariant& admitted, const QVariant& share = 1500.0)
    {
        return member(mno, "Ramesh", admitted, share, {"BANK OF BARODA"});
    }

    void formerTables(const QList<DbaseRecord>& members)
    {
        table("MMMember", kThirdMembers, members);
        table("MMSH_Mas", kCertificatesWithLoan, {});
        table("MMDivide", kPaidDividends,
              {{{"123", QDate(2009, 4, 1), 10.0, 55.0, "2008-2009", "DIVIDEND A/C", QDate(2009, 6, 1), "CASH A/C"}}});
        table("MMSH_R_P", kMovementsByWay,
              {{{"123", QDate(2009, 5, 1), 100.0, "CASH A/C", "Refund", "R"}},
               {{"123", QDate(2009, 5, 2), 40.0, "CASH A/C", "Share", "P"}}});
    }
};

TEST_P(MembersOfTheThirdSet, ANewMemberGetsOneNewMemberRowAndAnEarlierOneAnOpeningBalance)
{
    formerTables({thirdMember("123", QDate(2009, 4, 1)), thirdMember("A00045", QDate(2010, 1, 1), 250.0),
                  thirdMember("46", QDate(2009, 3, 31), 700.0), thirdMember("\x05 ADD", QDate(2009, 5, 1))});

    const ImportReport report = TransferMembers(session(), folder());

    const QList<QSqlRecord> members = db().records("SELECT Mno, Op_Baldue FROM MMMember ORDER BY Mno");
    ASSERT_EQ(members.size(), 3) << "the marker row is no member";
    EXPECT_DOUBLE_EQ(members[0].value("Op_Baldue").toDouble(), 700.0) << "admitted on 31/3/2009";
    EXPECT_TRUE(members[1].value("Op_Baldue").isNull());

    const QList<QSqlRecord> rows =
        db().records("SELECT AcNo, Rec_No, Sid, Mno, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Narration, RptMod, TranDate "
                     "FROM TranMast WHERE Narration = 'New Member' ORDER BY AcNo");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("AcNo").toString(), "000123");
    EXPECT_DOUBLE_EQ(rows[0].value("Rec_No").toDouble(), 123);
    EXPECT_DOUBLE_EQ(rows[0].value("Cr_Amt").toDouble(), 1500);
    EXPECT_DOUBLE_EQ(rows[0].value("Dr_Amt").toDouble(), 0);
    EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "SHARE CAPITAL A/C");
    EXPECT_EQ(rows[0].value("Dr_Ac").toString(), "BANK OF BARODA");
    EXPECT_EQ(rows[0].value("RptMod").toString(), "MEMB");
    EXPECT_EQ(rows[0].value("Mno").toString(), "");
    EXPECT_EQ(storedDate(rows[0].value("TranDate")), QDate(2009, 4, 1));
    EXPECT_DOUBLE_EQ(rows[1].value("Rec_No").toDouble(), 45) << "A00045";

    // A movement of kind "R" is a debit, written, not dropped.
    EXPECT_DOUBLE_EQ(accountBalance(db(), "MEMB", "000123", QDate()), 1500 - 100 + 40);
    // The dividend keeps its payment date; the third set writes no row for it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand WHERE PDate IS NOT NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'DIVD'"), 0);
    expectBooksAgree(report);
    EXPECT_DOUBLE_EQ(headBalance(db(), "SHARE CAPITAL A/C", QDate()), 1500 + 250 - 100 + 40);

    // No second "New Member" row.
    EXPECT_THROW(TransferMembers(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Narration = 'New Member'"), 2);
}

TEST_P(MembersOfTheThirdSet, AMissingShareHeadOrShareAmountWritesNothing)
{
    struct Case {
        const char* what;
        const char* head;
        DbaseRecord member;
        const char* said;
    };
    const QList<Case> cases{
        {"no share head", "", thirdMember("123", QDate(2009, 4, 1)), "[GENERAL] Member"},
        {"no share amount", "SHARE CAPITAL A/C", thirdMember("123", QDate(2009, 4, 1), QVariant()),
         "MMMember, record 1: OP_SH_AMT is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session().PolicyIni.WriteValue("GENERAL", "Member", c.head);
        formerTables({c.member});
        try {
            TransferMembers(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.said))) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

KOVIRA_INSTANTIATE_ENGINES(MembersOfTheThirdSet);

// --- The Sarvel society's former tables -----------------------------------------

// Its amounts stand as texts, their digits grouped.
const QList<DbaseField> kSarvelMembers{{"mno", 'C', 8},     {"MName", 'C', 30},     {"Add1", 'C', 30},
                                       {"Add2", 'C', 30},   {"Add3", 'C', 30},      {"Phone1", 'C', 15},
                                       {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8},      {"cl_Dt", 'D', 8},
                                       {"Nominy", 'C', 30}, {"OP_SH_AMT", 'C', 12}, {"WFund", 'C', 10},
                                       {"CashbkAc", 'C', 30}};
const QList<DbaseField> kSarvelMovements{{"SMNo", 'C', 8},     {"T_Date", 'D', 8},    {"T_amt", 'C', 12},
                                         {"OtherAc", 'C', 30}, {"T_Detail", 'C', 40}, {"Way", 'C', 1}};

class SarvelMembers : public MemberImportTest {
protected:
    static DbaseRecord sarvelMember(const char* mno, const QVariant& admitted, const char* share)
    {
        return {{mno, "Ramesh", "Station Road", QVariant(), "Anand", QVariant(), QVariant(), admitted, QVariant(),
                 "Sita", share, "10", "CASH"}};
    }

    void formerTables(const QList<DbaseRecord>& movements)
    {
        table("MMMember", kSarvelMembers,
              {sarvelMember("123", QDate(2010, 4, 1), "1,250.00"), sarvelMember("45", QDate(2010, 3, 31), "2,000"),
               sarvelMember("46", QDate(2010, 3, 31), "abc"), sarvelMember("\x05 ADD", QDate(2010, 5, 1), "1")});
        table("MMSH_Mas", kCertificatesWithLoan,
              {{{"45", QDate(2010, 3, 31), 1.0, 1.0, 10.0, 10.0, 1000.0, QVariant(), QVariant()}}});
        table("MMDivide", kPaidDividends,
              {{{"45", QDate(2010, 3, 31), 10.0, 55.0, "2009-2010", "DIVIDEND A/C", QDate(2010, 6, 1), "CASH"}}});
        table("MMSH_R_P", kSarvelMovements, movements);
    }
};

TEST_P(SarvelMembers, GroupedAmountsReadWholeAndATextThatIsNoNumberIsListed)
{
    formerTables({{{"45", QDate(2010, 5, 1), "100", "CASH", "Refund", "R"}},
                  {{"45", QDate(2010, 5, 2), "1,000.50", "CASH", "Shares", "x"}},
                  {{"45", QDate(2010, 5, 3), "twelve", "CASH", "Unreadable", "P"}}});

    const ImportReport report = ConvertSarvelMembers(session(), folder());

    const QList<QSqlRecord> members = db().records("SELECT Mno, Op_Baldue FROM MMMember ORDER BY Mno");
    ASSERT_EQ(members.size(), 3);
    EXPECT_DOUBLE_EQ(members[0].value("Op_Baldue").toDouble(), 2000.0);
    EXPECT_TRUE(members[1].value("Op_Baldue").isNull()) << "\"abc\" is no amount";
    EXPECT_TRUE(members[2].value("Op_Baldue").isNull()) << "admitted on 1/4/2010: by receipt";

    // Admitted on 1/4/2010: the share capital (Sid 1) and the admission fee (Sid 3).
    const QList<QSqlRecord> receipt = db().records(
        "SELECT Sid, M_Type, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac FROM TranMast WHERE Mno = '000123' ORDER BY Sid");
    ASSERT_EQ(receipt.size(), 2);
    EXPECT_EQ(receipt[0].value("Sid").toInt(), 1);
    EXPECT_EQ(receipt[0].value("M_Type").toString(), "MEMB");
    EXPECT_DOUBLE_EQ(receipt[0].value("Cr_Amt").toDouble(), 1250.0);
    EXPECT_EQ(receipt[0].value("Cr_Ac").toString(), "SHARE CAPITAL");
    EXPECT_EQ(receipt[0].value("Dr_Ac").toString(), "CASH");
    EXPECT_EQ(receipt[1].value("Sid").toInt(), 3);
    EXPECT_DOUBLE_EQ(receipt[1].value("Cr_Amt").toDouble(), 10.0);
    EXPECT_EQ(receipt[1].value("Cr_Ac").toString(), "ADMISSION FEE");
    EXPECT_DOUBLE_EQ(accountBalance(db(), "MEMB", "000123", QDate()), 1250.0);

    // The movements: "R" a debit, "1,000.50" read whole, "twelve" left out.
    const QList<QSqlRecord> moves = db().records(
        "SELECT Cr_Amt, Dr_Amt, Cr_Ac FROM TranMast WHERE M_Type = 'MEMB' AND AcNo = '000045' ORDER BY TranDate");
    ASSERT_EQ(moves.size(), 2);
    EXPECT_DOUBLE_EQ(moves[0].value("Dr_Amt").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(moves[1].value("Cr_Amt").toDouble(), 1000.5);
    EXPECT_EQ(moves[1].value("Cr_Ac").toString(), "SHARE A/C");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'DIVD' AND Cr_Amt = 55"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE Sh_Rate IS NULL AND Sh_Amt = 1000"), 1);

    expectBooksAgree(report);
    const QString text = report.text();
    EXPECT_TRUE(text.contains("MMSH_R_P: 3 read, 2 taken, 1 skipped (T_amt is not a number: 1)")) << text.toStdString();
    EXPECT_TRUE(text.contains("MMMember, record 3: OP_SH_AMT \"abc\" is not a number")) << text.toStdString();
    EXPECT_TRUE(text.contains("2 amounts of the former data are not numbers")) << text.toStdString();

    EXPECT_THROW(ConvertSarvelMembers(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 3);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A certificate of no member is taken as the Sarvel files give it, listed
// by its record with its figures.
TEST_P(SarvelMembers, ACertificateOfNoMemberIsTakenAndListedByItsRecord)
{
    formerTables({});
    table("MMSH_Mas", kCertificatesWithLoan,
          {{{"45", QDate(2010, 3, 31), 1.0, 1.0, 10.0, 10.0, 1000.0, QVariant(), QVariant()}},
           {{QVariant(), QDate(2010, 4, 1), 2.0, 11.0, 20.0, 10.0, 1000.5, QVariant(), QVariant()}}});
    const QString text = ConvertSarvelMembers(session(), folder()).text();
    EXPECT_TRUE(text.contains("MMSH_Mas, record 2: mno is empty, so the row names no member; it is taken as it stands "
                              "(Sh_Date 01/04/2010, Sh_Amt 1000.50), for a clerk to give it its member."))
        << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE COALESCE(Mno, '') = ''"), 1);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// Nothing of "errors ignored": a row that cannot be written stops the whole
// run, whatever was planned before it.
// A share movement without its date is a fault of its record, which the
// books stand without: it is left out and listed with its figures, and the
// rest comes over.
TEST_P(SarvelMembers, AnUnreadableMovementIsLeftOutAndListed)
{
    formerTables({{{"45", QDate(2010, 5, 1), "100", "CASH", "Refund", "R"}},
                  {{"45", QVariant(), "100", "CASH", "No date", "R"}}});
    const QString text = ConvertSarvelMembers(session(), folder()).text();
    EXPECT_TRUE(text.contains("MMSH_R_P, record 2: T_Date is empty. The record was left out (T_amt 100.00), for a "
                              "clerk to enter it."))
        << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Narration = 'No date'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Narration = 'Refund'"), 1);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A damaged record is skipped and listed, as the former system skipped each
// record it could not take; the rest comes over.
TEST_P(SarvelMembers, ADamagedRecordIsSkippedAndListed)
{
    formerTables({});
    table("MMMember", kSarvelMembers,
          {sarvelMember("45", QDate(2010, 3, 31), "2,000"), sarvelMember("46", QByteArray("2010-3-"), "10")});
    const QString text = ConvertSarvelMembers(session(), folder()).text();
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 1);
    EXPECT_TRUE(text.contains("MMMember: 2 read, 1 taken, 1 skipped (a value that cannot be read: 1)")) << text.toStdString();
    EXPECT_TRUE(text.contains("MMMember, record 2: the field Op_Dt of")) << text.toStdString();
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(SarvelMembers);

} // namespace
