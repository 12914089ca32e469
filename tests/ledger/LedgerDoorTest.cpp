// Whether a row may stand is decided where every row enters the books: a
// closed account, a closed year, a stored run's days or the balance they open
// with, and a side with no head refuse it in words, whichever writer brings
// it and however many rows come with it, and nothing of the voucher is
// written.

#include "support/TestSession.h"

#include "ledger/LedgerDoor.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kMay15(2024, 5, 15);
const QDate kMay31(2024, 5, 31);
const QDate kJun1(2024, 6, 1);
const QDate kJun20(2024, 6, 20);
const QDate kJun30(2024, 6, 30);

class LedgerDoorTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        Database& db = ts->db();
        db.exec("INSERT INTO LoanMast (Lno, Mno, Cl_Dt) VALUES ('L00001', '000001', ?)", {kJun30});
        db.exec("INSERT INTO LoanMast (Lno, Mno) VALUES ('L00002', '000001')");
        db.exec("INSERT INTO SaveMast (Sno, MemNo) VALUES ('S00001', '000001')");
        // May's run of the saving, stored and not posted.
        db.exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Date, Int_FromDate, Int_UpToDate, Int_Amt_Cr) "
                "VALUES ('S00001', 'SAVE', ?, ?, ?, 180)",
                {kMay31, QDate(2024, 5, 1), kMay31});
        db.exec("INSERT INTO YearEndRun (FinYear, BalanceDate) VALUES ('2023-2024', ?)", {QDate(2024, 3, 31)});
    }

    static TranRow row(const QString& kind, const QString& acNo, const QDate& date, const QString& type = "D")
    {
        TranRow r = postingRow(kind);
        r.AcNo = acNo;
        r.TranDate = date;
        r.TranType = type;
        r.Cr_Amt = 100;
        r.Cr_Ac = "SAVING DEPOSIT";
        r.Dr_Ac = "CASH A/C";
        return r;
    }
    qint64 rows() { return ts->db().scalar("SELECT COUNT(*) FROM TranMast").toLongLong(); }
    // The words the row is refused with, written alone and as the second
    // row of a voucher of two; empty when it stands.
    QString refusal(const TranRow& r)
    {
        QStringList words;
        for (bool many : {false, true}) {
            const qint64 before = rows();
            try {
                Transaction t(ts->db());
                if (many)
                    insertTranRows(ts->db(), {row("SAVE", "S00001", kJun20), r});
                else
                    insertTranRow(ts->db(), r);
                t.commit();
            } catch (const KoviraError& e) {
                EXPECT_EQ(rows(), before) << "nothing of the voucher is written";
                words << e.description();
                continue;
            }
            words << QString();
        }
        EXPECT_EQ(words[0], words[1]) << "one row and a voucher of several are refused alike";
        return words[0];
    }
};

TEST_P(LedgerDoorTest, ARowThatMayNotStandIsRefusedInWordsNamingTheAccountTheDayAndTheWay)
{
    TranRow noDebitHead = row("SAVE", "S00001", kJun20);
    noDebitHead.Dr_Ac = "";
    TranRow noHeads = row("CASH", "", kJun20);
    noHeads.Cr_Ac = noHeads.Dr_Ac = "";
    // A leg on its account alone, its heads on the voucher's other rows.
    TranRow onItsAccountAlone = row("SAVE", "S00001", kJun20);
    onItsAccountAlone.Cr_Ac = onItsAccountAlone.Dr_Ac = "";
    TranRow opening = row("SAVE", "S00001", kJun20, "**");
    opening.Cr_Ac = opening.Dr_Ac = "";
    const struct {
        TranRow r;
        const char* words;  // empty: it stands
    } cases[] = {
        {row("LOAN", "L00001", kJun20), "Loan L00001 was closed on 30/06/2024: a closed account takes no entry, of any date. "
                                        "Re-open it first"},
        {row("LOAN", "l00001 ", QDate(2024, 7, 1)), "Loan L00001 was closed on 30/06/2024"},
        {row("LONI", "L00001", kJun30, "I"), "Loan L00001 was closed on 30/06/2024"},
        {row("PENU", "L00001", kJun30), "Loan L00001 was closed on 30/06/2024"},
        {row("LOAN", "L00002", kJun20), ""},
        {row("SAVE", "S00001", kMay15), "Saving account S00001 has the interest run of 31/05/2024 stored for the "
                                        "days 01/05/2024 to 31/05/2024, not posted: an entry dated 15/05/2024 falls "
                                        "inside them"},
        {row("SAVI", "S00001", kMay31, "I"), "Post that run (the interest transfer) or remove it first, or date the "
                                             "entry after 31/05/2024"},
        {row("SAVE", "S00001", QDate(2024, 4, 30)), "the interest run of 31/05/2024 stored for the days 01/05/2024 "
                                                    "to 31/05/2024, not posted: an entry dated 30/04/2024 falls "
                                                    "before them, in the balance they open with, and the run was "
                                                    "reckoned without it"},
        {row("SAVE", "S00001", kJun1), ""},
        {row("SAVE", "S00001", QDate(2024, 3, 31)), "The year end closed the books up to 31/03/2024: no entry can "
                                                    "be dated 31/03/2024. Date it after 31/03/2024"},
        {row("CASH", "", QDate(2024, 3, 10)), "no entry can be dated 10/03/2024"},
        {noDebitHead, ""},
        {noHeads, "The entry's row of CASH dated 20/06/2024 for 100 names neither an account nor a ledger head"},
        {onItsAccountAlone, ""},
        {opening, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.r.M_Type, c.r.AcNo, c.r.TranDate.toString("dd/MM/yyyy"))
                         .toStdString());
        const QString words = refusal(c.r);
        if (*c.words == 0)
            EXPECT_TRUE(words.isEmpty()) << words.toStdString();
        else
            EXPECT_TRUE(words.contains(QString::fromUtf8(c.words))) << words.toStdString();
    }
    // A pair of legs, each naming its own account's head on one side.
    TranRow out = row("SAVE", "S00001", kJun20, "W");
    out.Cr_Amt = 0;
    out.Dr_Amt = 100;
    out.Dr_Ac = "";
    TranRow in = row("LOAN", "L00002", kJun20, "C");
    in.Cr_Ac = "MEMBER LOAN";
    in.Dr_Ac = "";
    {
        Transaction t(ts->db());
        insertTranRows(ts->db(), {out, in});
        EXPECT_NO_THROW(t.commit());
    }
    // The screens' check says the same before the save.
    EXPECT_TRUE(entryRefusal(ts->db(), "LOAN", "L00001", kJun20).startsWith("Loan L00001 was closed on 30/06/2024"));
    EXPECT_TRUE(entryRefusal(ts->db(), "LOAN", "L00002", kJun20).isEmpty());
}

// The closing's own rows stand on the account it closes, in its own
// transaction alone; a run posted, or settled on or after its last day, no
// longer holds its days; one settled before its end (a receipt inside its
// days that took it) still does.
TEST_P(LedgerDoorTest, TheClosingsOwnRowsAndTheDaysOfARunPostedOrSettledAtItsEndStand)
{
    Database& db = ts->db();
    {
        Transaction t(db);
        letClosingRowsStand(db, "LOAN", "L00001");
        insertTranRow(db, row("LONI", "L00001", kJun30, "CI"));
        EXPECT_THROW(insertTranRow(db, row("SAVE", "S00001", kMay15)), KoviraError);
    }
    {
        Transaction t(db);
        letClosingRowsStand(db, "LOAN", "L00001");
        insertTranRow(db, row("LOAN", "L00001", kJun30, "CL"));
        t.commit();
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(refusal(row("LOAN", "L00001", kJun30)).isEmpty());

    const struct {
        const char* set;
        QVariantList values;
        bool stands;
    } cases[] = {
        {"Int_SettledBy = 'LMUL', Int_SettledDate = ?", {kMay15}, false},
        {"Int_SettledBy = 'LMUL', Int_SettledDate = ?", {kMay31}, true},
        {"Int_SettledBy = NULL, Int_SettledDate = NULL, Int_PDate = ?", {kJun1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        db.exec(QStringLiteral("UPDATE All_Inte SET %1 WHERE AcNo = 'S00001'").arg(QString::fromLatin1(c.set)),
                c.values);
        EXPECT_EQ(refusal(row("SAVE", "S00001", kMay15)).isEmpty(), c.stands);
    }
}

// On PostgreSQL the account's master row is held while the entry's
// transaction is open: a closing at another desk waits for it.
TEST_P(LedgerDoorTest, AnEntryHoldsItsAccountAgainstAClosingAtAnotherDesk)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite's writer holds the whole database";
    Database& db = ts->db();
    std::unique_ptr<Database> other = ts->openAnother();
    Transaction t(db);
    insertTranRow(db, row("LOAN", "L00002", kJun20));
    db.exec("SELECT 1");  // the row sent
    Transaction o(*other);
    other->exec("SET LOCAL lock_timeout = 200");
    EXPECT_THROW(other->exec("UPDATE LoanMast SET Cl_Dt = ? WHERE Lno = 'L00002'", {kJun30}), DbError);
}

KOVIRA_INSTANTIATE_ENGINES(LedgerDoorTest);

} // namespace
