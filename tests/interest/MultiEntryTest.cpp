// The multiple transaction entry: one debit to every open account of a
// module, confirmed with its count and total, posted whole or not at all.

#include "interest/InterestToolsFixture.h"
#include "interest/MultiEntry.h"
#include "interest/frmMultiEntry.h"
#include "platform/Errors.h"

#include <QProgressBar>

namespace kovira::test {
namespace {

class MultiEntryTest : public InterestToolsTest {
protected:
    void SetUp() override
    {
        InterestToolsTest::SetUp();
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "SAVING DEPOSIT");
        saving("S00001", QDate(2024, 6, 29));                       // opened on the date: posted
        saving("S00002", QDate(2020, 1, 1));
        saving("S00003", QDate(2024, 6, 30));                       // opened a day later
        saving("S00004", QDate(2020, 1, 1), QDate(2024, 7, 15));    // closed (after the date)
    }
    void saving(const QString& sno, const QDate& opened, const QDate& closed = QDate())
    {
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt, cl_Dt) VALUES (?, ?, ?, ?, ?)",
                  {sno, sno, QStringLiteral("Holder ") + sno, dateParam(opened), dateParam(closed)});
    }
    void fill(QWidget& f, const QString& amount = QStringLiteral("25"))
    {
        choose(f, "Combo2", "Member Saving");
        type(f, "dtpTranDate", "29/06/2024");
        choose(f, "cboTranType", "SC");
        type(f, "txtDr_Amt", amount);
        type(f, "txtDr_Ac", "SERVICE CHARGE");
        type(f, "txtNarration", "Service charge");
    }
    QStringList postedAccounts()
    {
        QStringList accounts;
        for (const QSqlRecord& r : db().records("SELECT AcNo FROM TranMast WHERE M_Type = 'SAVE' ORDER BY AcNo"))
            accounts << r.value(0).toString();
        return accounts;
    }
};

TEST_P(MultiEntryTest, GeneratePostsTheOpenAccountsOnceConfirmed)
{
    auto f = open<frmMultiEntry>();
    EXPECT_FALSE(f->findChild<QWidget*>("cboLoanType")->isVisible());
    EXPECT_FALSE(f->findChild<QProgressBar*>("ProgressBar1")->isVisible());
    fill(*f);
    EXPECT_EQ(text(*f, "txtCr_Ac"), "SAVING DEPOSIT");

    ts->dialogs.answers.enqueue(Answer::No);
    click(*f, "cmdGenerate");
    EXPECT_TRUE(shown("Post 25 to each of 2 accounts of Member Saving, 50 in all?"));
    EXPECT_TRUE(postedAccounts().isEmpty());

    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*f, "cmdGenerate");
    EXPECT_TRUE(shown("Process Over\n2 account(s) posted, 25.00 each, 50.00 in all."));
    EXPECT_EQ(postedAccounts(), (QStringList{"S00001", "S00002"}));
    const QSqlRecord row = db().records("SELECT Rec_No, Sid, Cr_Amt, Dr_Amt, Dr_Ac, Cr_Ac, TranType, RptMod, Narration "
                                        "FROM TranMast WHERE AcNo = 'S00002'")
                               .first();
    EXPECT_EQ(row.value(0).toDouble(), 0);
    EXPECT_EQ(row.value(1).toDouble(), 0);
    EXPECT_EQ(row.value(2).toDouble(), 0);
    EXPECT_EQ(row.value(3).toDouble(), 25);
    EXPECT_EQ(row.value(4).toString(), "SERVICE CHARGE");
    EXPECT_EQ(row.value(5).toString(), "SAVING DEPOSIT");
    EXPECT_EQ(row.value(6).toString(), "SC");
    EXPECT_EQ(row.value(7).toString(), "SAVE");
    EXPECT_EQ(row.value(8).toString(), "Service charge");
    EXPECT_FALSE(f->findChild<QProgressBar*>("ProgressBar1")->isVisible());

    // The same entry again: warned, and declined posts nothing more.
    ts->dialogs.messages.clear();
    ts->dialogs.answers.enqueue(Answer::Yes);
    ts->dialogs.answers.enqueue(Answer::No);
    click(*f, "cmdGenerate");
    EXPECT_TRUE(shown("already posted on 29/06/2024 to 2 accounts"));
    EXPECT_EQ(postedAccounts().size(), 2);
}

TEST_P(MultiEntryTest, RefusedRunsPostNothing)
{
    MultiEntry e{"Member Saving", {}, QDate(2024, 6, 29), "SC", "25", "SERVICE CHARGE", "SAVING DEPOSIT", "x"};
    struct Case {
        const char* what;
        MultiEntry entry;
    };
    QList<Case> cases;
    cases.append({"no module", e});
    cases.last().entry.module.clear();
    cases.append({"a loan without its type", e});
    cases.last().entry.module = "Loan";
    cases.append({"an amount of 0", e});
    cases.last().entry.amount = "0";
    cases.append({"an amount with a comma", e});
    cases.last().entry.amount = "1,500";
    cases.append({"letters for an amount", e});
    cases.last().entry.amount = "abc";
    cases.append({"a head outside the books", e});
    cases.last().entry.crHead = "NO SUCH HEAD";
    for (const Case& c : cases) {
        ts->dialogs.messages.clear();
        EXPECT_THROW(PlanMultiEntry(session(), c.entry), Refused) << c.what;
        EXPECT_EQ(ts->dialogs.messages.size(), 1) << c.what;
    }
    // An amount is refused in the words of every typed amount, naming its box.
    for (const auto& [typed, words] : {std::pair{"1.005", "DR Amount: \"1.005\" has more than two decimals"},
                                       std::pair{"-5", "DR Amount: \"-5\" is below 0"},
                                       std::pair{"1e3", "DR Amount: \"1e3\" is not an amount"}}) {
        ts->dialogs.messages.clear();
        MultiEntry typedEntry = e;
        typedEntry.amount = typed;
        EXPECT_THROW(PlanMultiEntry(session(), typedEntry), Refused) << typed;
        ASSERT_EQ(ts->dialogs.messages.size(), 1) << typed;
        EXPECT_TRUE(ts->dialogs.messages[0].text.startsWith(words)) << ts->dialogs.messages[0].text.toStdString();
    }

    // A closed day.
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    EXPECT_THROW(PlanMultiEntry(session(), e), Refused);
    openDay(QDate(2024, 6, 29));
    const MultiEntryPlan plan = PlanMultiEntry(session(), e);
    EXPECT_EQ(plan.accounts, (QStringList{"S00001", "S00002"}));

    // A failure at the second account takes the first back.
    if (db().engine() == Engine::SQLite) {
        db().exec("CREATE TRIGGER refuseS2 BEFORE INSERT ON TranMast WHEN NEW.AcNo = 'S00002' BEGIN "
                  "SELECT RAISE(ABORT, 'refused for the test'); END");
    } else {
        db().exec("CREATE OR REPLACE FUNCTION refuse_s2() RETURNS trigger AS $$ BEGIN IF NEW.AcNo = 'S00002' THEN "
                  "RAISE EXCEPTION 'refused for the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db().exec("CREATE TRIGGER refuseS2 BEFORE INSERT ON TranMast FOR EACH ROW EXECUTE FUNCTION refuse_s2()");
    }
    EXPECT_THROW(PostMultiEntry(session(), e, plan), DbError);
    EXPECT_TRUE(postedAccounts().isEmpty());
    db().exec(db().engine() == Engine::SQLite ? "DROP TRIGGER refuseS2" : "DROP TRIGGER refuseS2 ON TranMast");
}

// More accounts than one statement takes, of an agent-collected kind: each
// open account once, with its own agent (every third has none).
TEST_P(MultiEntryTest, ManyAccountsEachPostedOnceWithTheirAgents)
{
    constexpr int kAccounts = 1105;
    QList<QVariantList> masters;
    for (int i = 0; i < kAccounts; ++i)
        masters << QVariantList{QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')),
                                i % 3 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("A%1").arg(i % 4)),
                                QDate(2020, 1, 1), i == 700 ? QVariant(QDate(2021, 1, 1)) : QVariant(QMetaType(QMetaType::QDate))};
    db().insertRows("PimaMast", {"Num", "Ano", "Op_Dt", "Cl_Dt"}, masters);
    const MultiEntry e{"Monthly Deposit", {}, QDate(2024, 6, 29), "SC", "25", "SERVICE CHARGE", "SAVING DEPOSIT", "Fee"};
    const MultiEntryPlan plan = PlanMultiEntry(session(), e);
    ASSERT_EQ(plan.accounts.size(), kAccounts - 1);
    QList<int> told;
    EXPECT_EQ(PostMultiEntry(session(), e, plan, [&](int done) { told << done; }), kAccounts - 1);
    EXPECT_EQ(told.last(), kAccounts - 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'PIMA' AND Dr_Amt = 25"), kAccounts - 1);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT AcNo) FROM TranMast WHERE M_Type = 'PIMA'"), kAccounts - 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'P00700'"), 0);
    // Each row's agent is its account's.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast t JOIN PimaMast m ON m.Num = t.AcNo WHERE t.M_Type = 'PIMA' AND "
                    "COALESCE(t.Ano, '-') = COALESCE(m.Ano, '-')"),
              kAccounts - 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'P00001' AND Ano = 'A1'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'P00003' AND Ano IS NULL"), 1);
}

TEST_P(MultiEntryTest, LoansOfTheChosenTypeOnly)
{
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Member Loan', 'LOAN A/C')");
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (2, 'Gold Loan', '')");
    addMember(db(), "000001", "Ramesh Patel");
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2023, 4, 1), .loanType = "Member Loan"});
    addLoan(db(), {.lno = "L00002", .mno = "000001", .secDate = QDate(2023, 4, 1), .loanType = "Gold Loan"});
    addLoan(db(), {.lno = "L00003", .mno = "000001", .secDate = QDate(2023, 4, 1), .closed = QDate(2024, 1, 1),
                   .loanType = "Member Loan"});

    auto f = open<frmMultiEntry>();
    fill(*f);
    choose(*f, "Combo2", "Loan");
    EXPECT_TRUE(f->findChild<QWidget*>("cboLoanType")->isVisible());
    EXPECT_EQ(text(*f, "txtCr_Ac"), "SAVING DEPOSIT");
    choose(*f, "cboLoanType", "Gold Loan");
    EXPECT_EQ(text(*f, "txtCr_Ac"), "");
    choose(*f, "cboLoanType", "Member Loan");
    EXPECT_EQ(text(*f, "txtCr_Ac"), "LOAN A/C");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*f, "cmdGenerate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'LOAN' AND RptMod = 'LOAN' AND AcNo = 'L00001' "
                    "AND Dr_Amt = 25"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(MultiEntryTest);

} // namespace
} // namespace kovira::test
