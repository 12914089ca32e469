#include "ledger/AccountLookups.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class AccountLookupsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Database& db = ts->db();
        db.exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('001', 'Head Office')");
        addMember(db, "000010", "Kanu Patel", QDate(), "001");
        addMember(db, "000011", "Resigned Shah", QDate(2023, 3, 31));
        db.exec("INSERT INTO SaveMast (Sno, MemNo, Name, Address) VALUES ('000001', '000010', 'Kanu Patel', 'Anand')");
        db.exec("INSERT INTO SaveMast (Sno, MemNo, Name, cl_Dt) VALUES ('000002', '000011', 'Resigned Shah', ?)",
                {QDate(2023, 3, 31)});
        db.exec("INSERT INTO CsavMast (CsNo, MemNo, MonthlyAmt) VALUES ('000005', '000010', 100)");
        db.exec("INSERT INTO PipdaMas (Num, Ano, MemNo, Name, Address) "
                "VALUES ('000007', '0003', '000010', 'Daily Holder', 'Nadiad')");
        db.exec("INSERT INTO Pipagent (Ano, AName) VALUES ('0003', 'Agent Ramesh')");
        db.exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (3, 'Personal', 'Personal Loan'), "
                "(12, 'Housing', 'Housing Loan'), (13, 'Housing Plus', 'Housing Loan')");
        addLoan(db, {.lno = "000020", .mno = "000010", .secDate = QDate(2024, 5, 1), .instAmt = 500,
                     .loanType = "Personal"});
        addLoan(db, {.lno = "000021", .mno = "000010", .secDate = QDate(2024, 6, 1), .instAmt = 900,
                     .loanType = "Housing Plus"});
        addLoan(db, {.lno = "000022", .mno = "000010", .secDate = QDate(2024, 7, 1), .frmType = "PIPG",
                     .frmAcNo = "000007", .loanType = "Nothing"});
        addLoan(db, {.lno = "000023", .mno = "000010", .secDate = QDate(2020, 1, 1), .instAmt = 300,
                     .closed = QDate(2023, 1, 1), .loanType = "Housing"});
    }
};

TEST_P(AccountLookupsTest, NamesByKindWithTwinsAgentsAndSecuredLoans)
{
    struct Case { const char* acNo; const char* kind; const char* name; };
    const Case cases[] = {
        {"000001", "SAVE", "Kanu Patel"},   {"000001", "SAVI", "Kanu Patel"},
        {"000001", "save", ""},             {"000001", "NIDI", ""},
        {"000001", "CASH", ""},             {"000010", "MEMB", "Kanu Patel"},
        {"000005", "CSVI", "Kanu Patel"},   {"000007", "PIPG", "Daily Holder"},
        {"0003", "PIGI", "Agent Ramesh"},   {"000020", "LOAN", "Kanu Patel"},
        {"000022", "LONI", "Daily Holder"}, // secured on a daily deposit: the deposit's holder
        {"000404", "LOAN", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetAccountName(**ts, c.acNo, c.kind), QString(c.name)) << c.acNo << " " << c.kind;
        // The same name read inside a query.
        const QVariant inQuery = ts->db().scalar(
            QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS VARCHAR(4)) AS K, CAST(? AS VARCHAR(20)) AS A) x")
                .arg(accountNameSql(QStringLiteral("x.K"), QStringLiteral("x.A"))),
            {QString::fromLatin1(c.kind), QString::fromLatin1(c.acNo)});
        EXPECT_EQ(inQuery.isNull() ? QString() : inQuery.toString(), QString(c.name)) << c.acNo << " " << c.kind;
    }

    EXPECT_EQ(GetAccountOfficeName(**ts, "000020", "LOAN"), "Head Office");
    EXPECT_EQ(GetAccountOfficeName(**ts, "000005", "CSAV"), "Head Office");
    EXPECT_EQ(GetAccountOfficeName(**ts, "000001", "SAVE"), "");
    EXPECT_EQ(GetAccountOfficeName(**ts, "000011", "MEMB"), "");  // no office
    EXPECT_EQ(GetAccountAddress(**ts, "000010", ""), "Kanu Patel, Main Road");
    EXPECT_EQ(GetAccountAddress(**ts, "000022", "LOAN"), "Nadiad");
    EXPECT_EQ(GetAccountAddress(**ts, "000001", "SAVE"), "Anand");
    EXPECT_EQ(GetOfficeName(**ts, "001"), "Head Office");
}

TEST_P(AccountLookupsTest, NamesOfManyAccountsAtOnceAreEachAccountsName)
{
    Database& db = ts->db();
    db.exec("INSERT INTO PipdaMas (Num, Ano, MemNo, Name) VALUES ('AB0008', '0003', '000010', 'Lettered Holder')");
    // Kinds and numbers as rows may spell them: case-blind, blanks kept.
    struct Case { const char* kind; const char* acNo; const char* name; };
    const Case cases[] = {
        {"SAVE", "000001", "Kanu Patel"},  {"save", "000001", "Kanu Patel"},   {"SAVI", "000001 ", ""},
        {"NIDI", "000001", ""},            {"CASH", "000001", ""},             {"MEMB", "000010", "Kanu Patel"},
        {"CSVI", "000005", "Kanu Patel"},  {"PIPG", "000007", "Daily Holder"}, {"pigi", "0003", "Agent Ramesh"},
        {"PIPG", "ab0008", "Lettered Holder"}, {"PIGI", "AB0008", "Lettered Holder"},
        {"LOAN", "000020", "Kanu Patel"},  {"LONI", "000022", "Daily Holder"}, {"LOAN", "000404", ""},
    };
    QStringList keys;
    QVariantList params;
    for (const Case& c : cases) {
        keys << QStringLiteral("SELECT CAST(? AS VARCHAR(4)) AS K, CAST(? AS VARCHAR(20)) AS A");
        params << QString::fromLatin1(c.kind) << QString::fromLatin1(c.acNo);
    }
    for (bool many : {false, true}) {
        SCOPED_TRACE(many);
        QHash<QString, QString> names;
        QSqlQuery q = db.query(accountNamesOfKeysSql(db.engine(), keys.join(" UNION ALL "), many), params);
        while (q.next())
            names.insert(q.value(0).toString() + "|" + q.value(1).toString(), q.value(2).toString());
        ASSERT_EQ(names.size(), std::size(cases));
        for (const Case& c : cases)
            EXPECT_EQ(names.value(QString("%1|%2").arg(c.kind, c.acNo)), QString(c.name)) << c.kind << " " << c.acNo;
    }
}

TEST_P(AccountLookupsTest, OpenAccountsClosedStateInstalmentsAndSections)
{
    EXPECT_EQ(GetMemberAccountNo(**ts, "000010", "SAVE", ""), "000001");
    EXPECT_EQ(GetMemberAccountNo(**ts, "000011", "SAVE", ""), "");    // closed
    EXPECT_EQ(GetMemberAccountNo(**ts, "000010", "MEMB", ""), "000010");
    EXPECT_EQ(GetMemberAccountNo(**ts, "000011", "MEMB", ""), "");    // resigned
    // A loan line posted to a head: the member's open loan of a product with that head.
    EXPECT_EQ(GetMemberAccountNo(**ts, "000010", "LOAN", "Housing Loan"), "000021");
    EXPECT_EQ(GetMemberAccountNo(**ts, "000010", "LONI", "Personal Loan"), "000020");
    // No product has the head: the earliest sanctioned open loan.
    EXPECT_EQ(GetMemberAccountNo(**ts, "000010", "LOAN", "Other"), "000020");

    EXPECT_TRUE(IsAccountClosed(**ts, "000002", "SAVE"));
    EXPECT_FALSE(IsAccountClosed(**ts, "000001", "SAVE"));
    EXPECT_TRUE(IsAccountClosed(**ts, "000023", "LOAN"));
    EXPECT_FALSE(IsAccountClosed(**ts, "000404", "SAVE"));

    EXPECT_DOUBLE_EQ(GetInstalmentAmount(**ts, "000020", ""), 500);
    EXPECT_DOUBLE_EQ(GetInstalmentAmount(**ts, "000023", "LOAN"), 0);  // closed
    EXPECT_DOUBLE_EQ(GetInstalmentAmount(**ts, "000005", "CSAV"), 100);

    EXPECT_EQ(GetLoanSection(**ts, "000020"), "LOAN3");
    EXPECT_EQ(GetLoanSection(**ts, "000023"), "LOAN12");
    EXPECT_EQ(GetLoanSection(**ts, "000022"), "");  // no such product
}

KOVIRA_INSTANTIATE_ENGINES(AccountLookupsTest);

} // namespace
