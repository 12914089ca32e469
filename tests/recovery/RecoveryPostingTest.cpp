#include "recovery/RecoveryFixture.h"

#include "core/NumberFormat.h"
#include "platform/db/StoredDate.h"

#include "ledger/NumberSeries.h"
#include "recovery/RecoveryPosting.h"
#include "recovery/RecoveryStatement.h"

namespace kovira::test {

namespace {

TEST(RecoveryLegSid, ANameCountsOnlyWhenACommaClosesIt)
{
    const QString list = "CsAmt,Lno1_Amt,Lno1_Int,Sno_Amt,";
    for (const auto& [leg, sid] : {std::pair{"CsAmt", 1}, {"Lno1_Amt", 2}, {"Lno1_Int", 3}, {"Sno_Amt", 4},
                                   {"Nidhi", 0}, {"csamt", 0}})
        EXPECT_EQ(RecoveryLegSid(list, QString::fromLatin1(leg)), sid) << leg;
    EXPECT_EQ(RecoveryLegSid("CsAmt,Nidhi", "Nidhi"), 0);
    EXPECT_EQ(RecoveryLegSid("", "CsAmt"), 0);
}

class RecoveryPostingTest : public RecoveryTest {
protected:
    void SetUp() override
    {
        RecoveryTest::SetUp();
        // Receipt 100 stands already this year, so the proposal is 101.
        postRow(db(), "SAVE", "S00001", QDate(2024, 5, 2), 10, 0, "D", "RCPT", 100);
    }
    struct Row {
        QString mno;
        double total = 0;
        double csAmt = 0;
        double slot2Amt = 0;
        double slot2Int = 0;
        double snoAmt = 0;
        double nidhi = 0;
        QString csNo = "C00001";
    };
    void listed(const Row& r)
    {
        db().exec("INSERT INTO MM_Vasul (AcNo, Name, MonthName, OID1, OID2, CsNo, CsAmt, Lno2, Lno2_Amt, Lno2_Int, "
                  "Sno, Sno_Amt, Nidhi, TotalAmt) VALUES (?, 'M', '06/2024', '001', '002', ?, ?, 'L00002', ?, ?, "
                  "'S00009', ?, ?, ?)",
                  {r.mno, r.csNo, r.csAmt, r.slot2Amt, r.slot2Int, r.snoAmt, r.nidhi, r.total});
    }
    RecoveryPostingRequest request(const QStringList& members)
    {
        return {"06/2024", members, QDate(2024, 6, 15), "Bank A", "123456", "State Bank", "Main", "June recovery"};
    }
    int tranRows() { return count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT' AND Rec_No <> 100"); }
    void expectBalanced()
    {
        // Every leg moves its amount from one head to another.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT' AND Rec_No <> 100 AND "
                        "(Cr_Ac IS NULL OR Dr_Ac IS NULL OR Cr_Ac = '' OR Dr_Ac = '' OR Dr_Amt <> 0)"),
                  0);
    }
};

TEST_P(RecoveryPostingTest, EachMemberWithMoneyGetsTheNextReceiptAndSerial)
{
    listed({"000001", 500, 500});
    listed({"000002", 0, 0});
    listed({"000003", 300, 300});
    EXPECT_EQ(NumberSeries::propose(db(), receiptSeries(session())), 101);
    const RecoveryPostingResult result = PostRecovery(session(), request({"000001", "000002", "000003"}));
    EXPECT_EQ(result.receipts, (QList<qint64>{101, 102}));
    const auto legs = db().records("SELECT Rec_No, Rec_SrNo, M_Type, AcNo, Mno, Oid, Cr_Amt, Cr_Ac, Dr_Ac, Chq_No, "
                                   "BankName, BranchNm, Narration, TranDate FROM TranMast WHERE RptMod = 'RCPT' AND "
                                   "Rec_No > 100 ORDER BY Rec_No");
    ASSERT_EQ(legs.size(), 2);
    EXPECT_EQ(legs[1].value("Rec_SrNo").toDouble(), legs[0].value("Rec_SrNo").toDouble() + 1);
    EXPECT_EQ(legs[0].value("M_Type").toString(), "CSAV");
    EXPECT_EQ(legs[0].value("AcNo").toString(), "C00001");
    EXPECT_EQ(legs[0].value("Mno").toString(), "000001");
    EXPECT_EQ(legs[0].value("Oid").toString(), "001");
    EXPECT_EQ(legs[0].value("Cr_Ac").toString(), "CSAV Head");
    EXPECT_EQ(legs[0].value("Dr_Ac").toString(), "Bank A");
    EXPECT_EQ(legs[0].value("Chq_No").toString(), "123456");
    EXPECT_EQ(legs[0].value("Narration").toString(), "June recovery");
    EXPECT_TRUE(db().scalar("SELECT PDate FROM MM_Vasul WHERE AcNo = '000002'").isNull());
    EXPECT_EQ(db().scalar("SELECT Rec_No FROM MM_Vasul WHERE AcNo = '000003'").toInt(), 102);
    EXPECT_FALSE(db().scalar("SELECT PDate FROM MM_Vasul WHERE AcNo = '000003'").isNull());
    EXPECT_EQ(NumberSeries::propose(db(), receiptSeries(session())), 103);

    // A second OK finds nothing left to post.
    EXPECT_TRUE(PostRecovery(session(), request({"000001", "000002", "000003"})).receipts.isEmpty());
    EXPECT_EQ(tranRows(), 2);
    expectBalanced();
}

TEST_P(RecoveryPostingTest, LoanInterestIsCapitalisedOrReceivedApartByTheSlotsSetting)
{
    struct Case {
        const char* hawala;
        const char* vasuLoanInt;
        double principal;
        double interest;
        QStringList legs;   // M_Type Cr_Amt Cr_Ac Dr_Ac
    };
    const Case cases[] = {
        {"0", "", 1000, 75, {"LOAN 1075 Loan Two Bank A", "LOAN 75 Interest Two Loan Two"}},
        {"", "", 1000, 75, {"LOAN 1075 Loan Two Bank A", "LOAN 75 Interest Two Loan Two"}},
        {"1", "", 1000, 75, {"LOAN 1000 Loan Two Bank A", "LONI 75 Interest Two Bank A"}},
        {"2", "1", 1000, 75, {"LOAN 1000 Loan Two Bank A", "LONI 75 Interest Two Bank A"}},
        {"2", "0", 1000, 75, {"LOAN 1075 Loan Two Bank A", "LOAN 75 Interest Two Loan Two"}},
        // Capitalised, interest alone is still received in cash.
        {"0", "", 0, 75, {"LOAN 75 Loan Two Bank A", "LOAN 75 Interest Two Loan Two"}},
        {"1", "", 0, 75, {"LONI 75 Interest Two Bank A"}},
        {"1", "", 1000, 0, {"LOAN 1000 Loan Two Bank A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3+%4").arg(c.hawala, c.vasuLoanInt).arg(c.principal).arg(c.interest)
                         .toStdString());
        db().exec("DELETE FROM MM_Vasul");
        db().exec("DELETE FROM LoanMast");
        loan("L00002", "000001", "Housing Loan", 1000, 0, QDate(2024, 5, 31));
        set("LOAN2", "ClosingHawalaType", c.hawala);
        set("GENERAL", "VasuLoanInt", c.vasuLoanInt);
        listed({"000001", c.principal + c.interest, 0, c.principal, c.interest});
        const auto result = PostRecovery(session(), request({"000001"}));
        ASSERT_EQ(result.receipts.size(), 1);
        QStringList legs;
        for (const QSqlRecord& r : db().records("SELECT M_Type, Cr_Amt, Cr_Ac, Dr_Ac FROM TranMast WHERE Rec_No = ? "
                                                "AND RptMod = 'RCPT' ORDER BY Rno",
                                                {double(result.receipts.first())}))
            legs << QStringLiteral("%1 %2 %3 %4")
                        .arg(r.value(0).toString(), numberText(r.value(1).toDouble()), r.value(2).toString(),
                             r.value(3).toString());
        EXPECT_EQ(legs, c.legs);
        EXPECT_EQ(storedDate(db().scalar("SELECT LastIntDate FROM LoanMast WHERE Lno = 'L00002'")),
                  c.interest > 0 ? QDate(2024, 6, 15) : QDate(2024, 5, 31));
    }
    expectBalanced();
}

TEST_P(RecoveryPostingTest, LegsAreNumberedByTheSidList)
{
    session().settingsFile("Vasulat.ini").WriteValue("GENERAL", "Sid", "CsAmt,Lno1_Amt,Lno1_Int,Sno_Amt,");
    set("LOAN2", "ClosingHawalaType", "1");
    listed({"000001", 1185, 100, 1000, 75, 0, 10});
    db().exec("UPDATE MM_Vasul SET Lno1 = 'L00001', Lno1_Amt = 200, Lno1_Int = 0, Sno_Amt = 5");
    set("LOAN1", "ClosingHawalaType", "1");
    PostRecovery(session(), request({"000001"}));
    QStringList sids;
    for (const QSqlRecord& r : db().records("SELECT M_Type, Sid FROM TranMast WHERE Rec_No = 101 ORDER BY Rno"))
        sids << r.value(0).toString() + QLatin1Char(' ') + numberText(r.value(1).toDouble());
    EXPECT_EQ(sids, (QStringList{"CSAV 1", "LOAN 2", "LOAN 0", "LONI 0", "SAVE 4", "NIDH 0"}));
}

TEST_P(RecoveryPostingTest, RefusalsAndFailuresAddNothing)
{
    listed({"000001", 500, 500});
    listed({"000002", 1075, 0, 1000, 75});
    set("LOAN2", "ClosingHawalaType", "1");
    const QStringList both{"000001", "000002"};
    auto expectNothing = [&](const char* why) {
        SCOPED_TRACE(why);
        EXPECT_EQ(tranRows(), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM MM_Vasul WHERE PDate IS NOT NULL"), 0);
    };
    RecoveryPostingRequest noHead = request(both);
    noHead.drAc = "";
    EXPECT_THROW(PostRecovery(session(), noHead), Refused);
    EXPECT_TRUE(lastMessageText().contains("CASH/ BANK"));
    expectNothing("no cash head");
    noHead.drAc = "Till";
    EXPECT_THROW(PostRecovery(session(), noHead), Refused);
    expectNothing("unknown cash head");

    set("LOAN2", "Inte_Posting", "");
    EXPECT_THROW(PostRecovery(session(), request(both)), Refused);
    EXPECT_TRUE(lastMessageText().contains("Inte_Posting"));
    expectNothing("empty interest head");
    set("LOAN2", "Inte_Posting", "Interest Two");

    set("LOAN2", "ClosingHawalaType", "3");
    EXPECT_THROW(PostRecovery(session(), request(both)), Refused);
    EXPECT_TRUE(lastMessageText().contains("ClosingHawalaType"));
    expectNothing("unknown interest mode");
    set("LOAN2", "ClosingHawalaType", "1");

    db().exec("UPDATE MM_Vasul SET CsNo = '' WHERE AcNo = '000001'");
    EXPECT_THROW(PostRecovery(session(), request(both)), Refused);
    EXPECT_TRUE(lastMessageText().contains("000001"));
    expectNothing("a leg without its account");
    db().exec("UPDATE MM_Vasul SET CsNo = 'C00001' WHERE AcNo = '000001'");

    set("GENERAL", "DateLock", "Y");
    EXPECT_THROW(PostRecovery(session(), request(both)), Refused);
    expectNothing("closed day");
    set("GENERAL", "DateLock", "N");

    // The third leg fails in the database: the receipt before it goes too.
    if (db().engine() == Engine::SQLite)
        db().exec("CREATE TRIGGER failThird BEFORE INSERT ON TranMast WHEN NEW.M_Type = 'LONI' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    else {
        db().exec("CREATE FUNCTION failThird() RETURNS trigger AS $$ BEGIN IF NEW.M_Type = 'LONI' THEN "
                  "RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db().exec("CREATE TRIGGER failThird BEFORE INSERT ON TranMast FOR EACH ROW EXECUTE FUNCTION failThird()");
    }
    EXPECT_THROW(PostRecovery(session(), request(both)), DbError);
    expectNothing("failure on the third leg");
    EXPECT_EQ(NumberSeries::propose(db(), receiptSeries(session())), 101);
}

TEST_P(RecoveryPostingTest, ARowWhoseLegsBringNothingStaysUnpostedAndTakesNoNumber)
{
    listed({"000001", 500, 0});
    listed({"000002", 300, 300});
    const auto result = PostRecovery(session(), request({"000001", "000002"}));
    EXPECT_EQ(result.receipts, QList<qint64>{101});
    EXPECT_EQ(result.leftUnposted, QStringList{"000001"});
    EXPECT_TRUE(db().scalar("SELECT PDate FROM MM_Vasul WHERE AcNo = '000001'").isNull());
}

TEST_P(RecoveryPostingTest, SaveAndPostIsOneUnit)
{
    listed({"000001", 500, 500});
    StatementLine line(27);
    line[0] = "000001";
    line[19] = "25";
    line[20] = "525";
    set("GENERAL", "Nidhi", "");
    EXPECT_THROW(SaveAndPostRecovery(session(), {line}, request({"000001"})), Refused);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Nidhi FROM MM_Vasul").toDouble(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No > 100"), 0);
    set("GENERAL", "Nidhi", "Nidhi Head");
    EXPECT_EQ(SaveAndPostRecovery(session(), {line}, request({"000001"})).receipts, QList<qint64>{101});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'NIDH' AND AcNo = '000001' AND Cr_Amt = 25"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(RecoveryPostingTest);

} // namespace

} // namespace kovira::test
