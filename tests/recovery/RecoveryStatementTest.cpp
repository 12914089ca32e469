#include "recovery/RecoveryFixture.h"

#include "recovery/RecoveryStatement.h"

namespace kovira::test {

namespace {

class RecoveryStatementTest : public RecoveryTest {
protected:
    // A row of the month 06/2024 in office 001.
    void listed(const QString& mno, int vasuId, double csAmt, double total, bool posted = false)
    {
        db().exec("INSERT INTO MM_Vasul (AcNo, Name, MonthName, OID1, OID2, VasuID, CsNo, CsAmt, Lno1, Lno1_Amt, "
                  "Lno1_Int, Lno2, Lno2_Amt, Lno2_Int, TotalAmt, PDate, Rec_No) VALUES (?, ?, '06/2024', '001', "
                  "'002', ?, 'C1', ?, 'L1', 100, 5, 'L2', 50, 0, ?, ?, ?)",
                  {mno, QStringLiteral("Member ") + mno, vasuId, csAmt, total,
                   posted ? QVariant(QDate(2024, 6, 15)) : QVariant(QMetaType(QMetaType::QDate)),
                   posted ? QVariant(7.0) : QVariant(QMetaType(QMetaType::Double))});
    }
    QStringList order(const StatementSelection& s)
    {
        QStringList mnos;
        for (const QSqlRecord& r : StatementRecords(session(), s, true))
            mnos << r.value("AcNo").toString();
        return mnos;
    }
    void setOrder(const QString& order)
    {
        session().settingsFile("Vasulat.ini").WriteValue("GENERAL", "Qry_Order", order);
    }
};

TEST_P(RecoveryStatementTest, TheStatementListsTheUnpostedRowsInTheSettingsOrder)
{
    listed("000003", 1, 100, 255);
    listed("000001", 2, 100, 255);
    listed("000002", 3, 100, 255, true);
    const StatementSelection byId1{"06/2024", false, true, "001"};
    struct Case {
        const char* setting;
        QStringList expected;
        bool told;
    };
    const Case cases[] = {
        {"", {"000003", "000001"}, false},
        {"AcNo", {"000001", "000003"}, false},
        {"vasuid desc, AcNo", {"000001", "000003"}, false},
        {"AcNo; DELETE FROM MM_Vasul", {"000003", "000001"}, true},
        {"(SELECT 1)", {"000003", "000001"}, true},
        {"Salary DESC", {"000003", "000001"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        setOrder(QString::fromLatin1(c.setting));
        const int shown = int(ts->dialogs.messages.size());
        EXPECT_EQ(order(byId1), c.expected);
        EXPECT_EQ(int(ts->dialogs.messages.size()) > shown, c.told);
    }
    setOrder({});
    EXPECT_EQ(order({"06/2024", false, false, "002"}).size(), 2);
    EXPECT_EQ(order({"06/2024", false, false, "001"}).size(), 0);
    EXPECT_EQ(order({"06/2024", true, true, QString()}).size(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MM_Vasul"), 3);
}

TEST_P(RecoveryStatementTest, SaveWritesTheFilledGroupsOfUnpostedRowsOnly)
{
    listed("000001", 1, 100, 255);
    listed("000002", 2, 100, 255, true);
    auto line = [](const QString& mno) {
        StatementLine l(27);
        l[0] = mno;
        l[2] = "C9";
        l[3] = "150";
        l[4] = "L1";
        l[5] = "";          // cleared: stores 0
        l[6] = "5";
        l[7] = "";          // slot 2 without its number keeps what it had
        l[8] = "50";
        l[19] = "20";
        l[20] = "999";      // the screen's figure: the row's sum is stored
        return l;
    };
    EXPECT_EQ(SaveStatement(session(), "06/2024", {line("000001"), line("000002")}), 1);
    const QSqlRecord r = db().records("SELECT * FROM MM_Vasul WHERE AcNo = '000001'").first();
    EXPECT_EQ(r.value("CsNo").toString(), "C9");
    EXPECT_DOUBLE_EQ(r.value("CsAmt").toDouble(), 150);
    EXPECT_DOUBLE_EQ(r.value("Lno1_Amt").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.value("Lno2_Amt").toDouble(), 50);
    EXPECT_DOUBLE_EQ(r.value("Nidhi").toDouble(), 20);
    EXPECT_DOUBLE_EQ(r.value("TotalAmt").toDouble(), 150 + 5 + 50 + 20);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT CsAmt FROM MM_Vasul WHERE AcNo = '000002'").toDouble(), 100);

    // An amount that is not read whole refuses the save, naming the member.
    StatementLine bad = line("000001");
    bad[3] = "1,500";
    StatementLine good = line("000001");
    good[19] = "30";
    EXPECT_THROW(SaveStatement(session(), "06/2024", {good, bad}), Refused);
    EXPECT_TRUE(lastMessageText().contains("000001"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Nidhi FROM MM_Vasul WHERE AcNo = '000001'").toDouble(), 20);
}

// Amounts typed into the cells of a loan the member does not have, and a
// negative in any amount cell, are refused in words; nothing is written.
TEST_P(RecoveryStatementTest, SaveRefusesAmountsOfNoLoanAndNegativesInWords)
{
    listed("000001", 1, 100, 255);
    StatementLine shown(27);
    shown[0] = "000001";
    shown[2] = "C1";
    shown[3] = "100";
    shown[4] = "L1";
    shown[5] = "100";
    shown[6] = "5";
    shown[7] = "L2";
    shown[8] = "50";
    const struct {
        int column;
        const char* typed;
        const char* said;
    } cases[] = {
        {11, "1000000000000", "Member 000001 has no loan in Lno3: Lno3_Amt \"1000000000000\" belongs to none."},
        {12, "-5", "Member 000001: Lno3_Int \"-5\" is below 0."},
        {6, "-5", "Member 000001: Lno1_Int \"-5\" is below 0."},
        {17, "10", "Member 000001 has no saving account in Sno: Sno_Amt \"10\" belongs to none."},
        {19, "-1", "Member 000001: Other \"-1\" is below 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        StatementLine line = shown;
        line[c.column] = c.typed;
        EXPECT_THROW(SaveStatement(session(), "06/2024", {line}), Refused);
        EXPECT_TRUE(lastMessageText().startsWith(c.said)) << lastMessageText().toStdString();
        EXPECT_TRUE(lastMessageText().endsWith("Nothing was saved.")) << lastMessageText().toStdString();
        EXPECT_DOUBLE_EQ(db().scalar("SELECT TotalAmt FROM MM_Vasul WHERE AcNo = '000001'").toDouble(), 255);
    }
    // As shown, the row is stored with its own sum.
    EXPECT_EQ(SaveStatement(session(), "06/2024", {shown}), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT TotalAmt FROM MM_Vasul WHERE AcNo = '000001'").toDouble(), 255);
}

TEST_P(RecoveryStatementTest, ChangeItMovesTheShownMembersRowOnly)
{
    listed("000001", 1, 100, 255);
    listed("000002", 2, 100, 255, true);
    EXPECT_EQ(ChangeStatementOffice(session(), "06/2024", "000002", "001", "002"), 1);
    EXPECT_EQ(db().scalar("SELECT OID1 FROM MM_Vasul WHERE AcNo = '000001'").toString(), "001");
    EXPECT_EQ(db().scalar("SELECT OID1 FROM MM_Vasul WHERE AcNo = '000002'").toString(), "002");
    EXPECT_THROW(ChangeStatementOffice(session(), "06/2024", "000001", "001", "999"), Refused);
    EXPECT_EQ(db().scalar("SELECT OID1 FROM MM_Vasul WHERE AcNo = '000001'").toString(), "001");
}

TEST_P(RecoveryStatementTest, TheLetterListsTheRowsWithATotalAndTotalsThoseRows)
{
    listed("000001", 1, 100, 500);
    listed("000002", 2, 100, 0);
    listed("000003", 3, 100, 300, true);  // the letter lists posted rows too
    listed("000004", 4, 100, 250);
    session().CompName = "The Society";
    const ReportDocument doc =
        RecoveryLetter(session(), {"06/2024", false, true, "001"}, "Water Works", QDate(2024, 6, 15));
    EXPECT_EQ(doc.texts("Text7"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"000001", "000003", "000004"}));
    EXPECT_EQ(doc.texts("lblGTot"), QStringList{"1050"});
    EXPECT_EQ(doc.texts("lblCSTot"), QStringList{"300"});
    EXPECT_EQ(doc.texts("lblLoanTot"), QStringList{"300"});
    EXPECT_EQ(doc.texts("lblFName"), QStringList{"Water Works"});
    EXPECT_EQ(doc.texts("lblMonth"), QStringList{"MaHE    : 06/2024"});
    EXPECT_EQ(doc.texts("lblDate"), QStringList{"TaRIk : 15/06/2024"});
    EXPECT_EQ(RecoveryLetter(session(), {"07/2024", false, true, "001"}, "", QDate(2024, 6, 15)).pageCount(), 0);
}

KOVIRA_INSTANTIATE_ENGINES(RecoveryStatementTest);

} // namespace

} // namespace kovira::test
