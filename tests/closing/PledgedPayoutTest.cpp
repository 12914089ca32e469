// A deposit pledged to an open loan is the society's security: every command
// that pays out of such an account or closes it shows the same pledge warning
// at its save and goes on only on Yes; a stop writes nothing. Once the loan is
// closed, or the pledge released, the command goes on without asking.

#include "DepositClosingFixture.h"

#include "closing/MemberClosing.h"
#include "closing/frmDailyMonthlyClose.h"
#include "deposits/frmDailyDepoWithdrawalEntry.h"
#include "fixed_deposits/FdClosing.h"
#include "platform/Errors.h"
#include "savings/frmSaveTran.h"

#include <functional>

using namespace kovira;
using namespace kovira::test;

namespace {

class PledgedPayoutTest : public DepositClosingTest {
protected:
    struct Command {
        const char* what;
        QString mType;
        QString acNo;
        QString kindName;  // as the warning names the kind
        std::function<void()> run;
    };

    void SetUp() override
    {
        DepositClosingTest::SetUp();
        auto& p = session().PolicyIni;
        p.WriteValue("GENERAL", "OnlineReceiptPrint", "N");
        p.WriteValue("GENERAL", "CASH", "CASH A/C");
        p.WriteValue("GENERAL", "Member", "SHARE CAPITAL");
        p.WriteValue("FIXD", "Simple", "FIXED DEPOSITS");
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"FIXED DEPOSITS", "LIABILITY"}, {"SHARE CAPITAL", "LIABILITY"}})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {name, type});
        for (const auto& [name, dbcr] : std::initializer_list<std::pair<const char*, const char*>>{{"D", "CR"},
                                                                                                 {"W", "DB"}})
            db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES (?, ?, 'SAVING')", {name, dbcr});

        // The loan the accounts secure, of another member.
        addMember("000002", "Kanu Borrower");
        db().exec("INSERT INTO LoanMast (Lno, Mno, SecDate, LoanAmt, InstAmt) VALUES ('L00077', '000002', ?, 5000, "
                  "500)",
                  {QDate(2024, 1, 5)});
        ledger("LOAN", "L00077", QDate(2024, 1, 5), 0, 5000, "LOAN ON DEPOSIT");

        // Two receipts matured on 01/06/2024, one to close and one to renew.
        for (const char* fdrNo : {"000001", "000002"})
            db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Scheme, AType, Operated, Fd_Date, AsOfDate, Fd_Amt, PMonth, "
                      "PDay, Roi, Matu_Date, Matu_Amt, Mont_Amt) VALUES (?, '000001', 'Simple', 'Individual', 'Self', "
                      "?, ?, 10000, 12, 0, 8, ?, 10800, 0)",
                      {QString::fromLatin1(fdrNo), QDate(2023, 6, 1), QDate(2023, 6, 1), QDate(2024, 6, 1)});
        // A saving account to close and one to draw from.
        addSaving("SaveMast", "S00001", 2000, "SAVE");
        addSaving("SaveMast", "000012", 1000, "SAVE");
        // A daily deposit to close (000045) and one to draw from.
        collect("000045", QDate(2024, 4, 2), 6000);
        addDaily("000047", "A001", QDate(2023, 6, 1), "Rekha Patel");
        collect("000047", QDate(2024, 4, 2), 800);
        // A leaving member with his share and his saving account.
        addMember("000009", "Bharat Shah");
        db().exec("INSERT INTO ShareReg (Mno, Sh_Date, Sh_Cert_No, Sh_Qty, Sh_Rate, Sh_Amt, Series) VALUES "
                  "('000009', ?, 9, 1, 100, 100, 1)",
                  {QDate(2024, 4, 1)});
        ledger("MEMB", "000009", QDate(2024, 4, 1), 100, 0, "SHARE CAPITAL");
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('S00009', '000009', 'Bharat Shah', ?)",
                  {QDate(2024, 4, 1)});
        ledger("SAVE", "S00009", QDate(2024, 4, 5), 700, 0, "SAVING DEPOSITS");
    }

    void pledge(const QString& mType, const QString& acNo, const QString& lno = QStringLiteral("L00077"))
    {
        db().exec("INSERT INTO PledgeAcs (SrNos, Lno, M_Type, AcNo) VALUES (1, ?, ?, ?)", {lno, mType, acNo});
    }

    FdClosingEntry fdEntry(const QString& fdrNo)
    {
        FdClosingEntry e;
        e.fdrNo = fdrNo;
        e.closingDate = e.figuresDate = e.interestDate = closing;
        e.amount = e.presentBalance = 10000;
        e.cashBank = "CASH A/C";
        return e;
    }
    FdNewReceipt renewal()
    {
        FdNewReceipt n;
        n.proposed = true;
        n.scheme = "Simple";
        n.fdDate = n.asOfDate = closing;
        n.matuDate = closing.addMonths(12);
        n.amount = 10000;
        n.pMonth = 12;
        n.roi = 7;
        return n;
    }
    // A withdrawal typed and saved as the clerk saves it.
    template <typename Screen>
    void withdraw(const QString& acNo, const QString& amount, bool chooseType)
    {
        auto f = open<Screen>();
        click(*f, "cmdAdd");
        type(*f, "txtAcNo", acNo);
        type(*f, "dtpTranDate", "10/06/2024");
        if (chooseType) {
            auto* c = f->template findChild<QComboBox*>("cboTranType");
            c->setCurrentIndex(c->findText("W"));
        }
        type(*f, "txtDr_Amt", amount);
        focus(*f, "txtNarration");
        click(*f, "cmdUpdate");
    }

    QList<Command> commands()
    {
        return {
            {"fixed deposit closing", "FIXD", "000001", "Fix Deposit",
             [this] { PostFdClosing(session(), fdEntry("000001")); }},
            {"fixed deposit renewal", "FIXD", "000002", "Fix Deposit",
             [this] { PostFdRenewal(session(), fdEntry("000002"), renewal()); }},
            {"saving closing", "SAVE", "S00001", "Saving",
             [this] { PostDepositClosing(session(), entry("SAVE", "S00001", 2000, 0, 0, 0)); }},
            {"saving withdrawal", "SAVE", "000012", "Saving",
             [this] { withdraw<frmSaveTran>("000012", "300", true); }},
            {"daily deposit closing", "PIPG", "000045", "Daily Deposit",
             [this] { PostDepositClosing(session(), entry("PIPG", "000045", 6000, 0, 0, 0)); }},
            {"daily deposit withdrawal", "PIPG", "000047", "Daily Deposit",
             [this] { withdraw<frmDailyDepoWithdrawalEntry>("000047", "200", false); }},
            {"member closing", "SAVE", "S00009", "Saving",
             [this] {
                 MemberClosingEntry e;
                 e.mno = "000009";
                 e.closingDate = closing;
                 e.shown = CalculateMemberSettlement(session(), "000009", closing);
                 e.mode = SettlementMode::CashBank;
                 e.cashBankHead = "CASH A/C";
                 dialogs().answers.enqueue(Answer::Yes);  // "Are you sure to Close ? "
                 PostMemberClosing(session(), e);
             }},
        };
    }

    // No and Exit stop the command with nothing written, the warning the only
    // word; Yes lets it go on.
    void askedAndStoppedThenGoesOnYes(const Command& c)
    {
        const QString before = footprint();
        for (const Answer stop : {Answer::No, Answer::Cancel}) {
            dialogs().clear();
            dialogs().pledgeAnswers.enqueue(stop);
            try {
                c.run();
            } catch (const Refused&) {
            }
            ASSERT_EQ(dialogs().pledgeWarnings.size(), 1);
            const PledgeWarningRequest& w = dialogs().pledgeWarnings[0];
            EXPECT_EQ(w.accountLine, QStringLiteral("Pledged Detail for A/c No %1 (%2)").arg(c.acNo, c.kindName));
            ASSERT_EQ(w.loans.size(), 1);
            EXPECT_EQ(w.loans[0].lno, "L00077");
            EXPECT_EQ(w.loans[0].name, "Kanu Borrower");
            EXPECT_EQ(w.loans[0].balance, "-5000");
            EXPECT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.last().text.toStdString();
            EXPECT_TRUE(dialogs().errors.isEmpty());
            ASSERT_EQ(footprint(), before);
        }
        dialogs().clear();
        dialogs().pledgeAnswers.enqueue(Answer::Yes);
        c.run();
        EXPECT_EQ(dialogs().pledgeWarnings.size(), 1);
        EXPECT_TRUE(dialogs().errors.isEmpty());
        EXPECT_NE(footprint(), before) << "Yes goes on";
    }

    // What a command leaves behind: every ledger and collection row, every
    // closing mark.
    QString footprint()
    {
        QStringList marks;
        for (const char* sql :
             {"SELECT COUNT(*) FROM TranMast", "SELECT COUNT(*) FROM PipgTran",
              "SELECT COUNT(*) FROM FDMaster WHERE Cl_Dt IS NOT NULL", "SELECT COUNT(*) FROM SaveMast WHERE Cl_Dt IS "
              "NOT NULL", "SELECT COUNT(*) FROM PipdaMas WHERE cl_Dt IS NOT NULL",
              "SELECT COUNT(*) FROM MMMember WHERE cl_Dt IS NOT NULL"})
            marks << QString::number(count(QString::fromLatin1(sql)));
        return marks.join(QLatin1Char('/'));
    }
    // Runs the command; a refusal (Refused, or said by a screen) is part of
    // the outcome. Returns the warnings shown.
    QList<PledgeWarningRequest> runCommand(const Command& c)
    {
        dialogs().clear();
        try {
            c.run();
        } catch (const Refused&) {
        }
        const QList<PledgeWarningRequest> shown = dialogs().pledgeWarnings;
        dialogs().clear();
        return shown;
    }
};

TEST_P(PledgedPayoutTest, EveryPayoutOfAPledgedAccountAsksTheSameAndOnlyYesGoesOn)
{
    for (const Command& c : commands()) {
        SCOPED_TRACE(c.what);
        pledge(c.mType, c.acNo);
        askedAndStoppedThenGoesOnYes(c);
    }
    ledgerInStep();
}

TEST_P(PledgedPayoutTest, AClosedLoanOrAReleasedPledgeHoldsNothingBack)
{
    const QList<Command> all = commands();
    for (int i = 0; i < all.size(); ++i) {
        const Command& c = all[i];
        SCOPED_TRACE(c.what);
        // Half the accounts stand pledged to a loan closed since, the others
        // were pledged and released.
        if (i % 2 == 0) {
            db().exec("INSERT INTO LoanMast (Lno, Mno, SecDate, LoanAmt, cl_Dt) VALUES (?, '000002', ?, 100, ?)",
                      {QStringLiteral("L0010%1").arg(i), QDate(2024, 1, 5), QDate(2024, 5, 1)});
            pledge(c.mType, c.acNo, QStringLiteral("L0010%1").arg(i));
        } else {
            pledge(c.mType, c.acNo);
            db().exec("DELETE FROM PledgeAcs WHERE M_Type = ? AND AcNo = ?", {c.mType, c.acNo});
        }
        const QString before = footprint();
        EXPECT_TRUE(runCommand(c).isEmpty());
        EXPECT_NE(footprint(), before) << "the command went on";
    }
    ledgerInStep();
}

// A loan that the closing itself repays out of the deposit ends with it: the
// deposit is not held back for it, and a leaving member's own loans, repaid
// by his closing, do not hold back his accounts.
TEST_P(PledgedPayoutTest, TheLoanTheCommandRepaysDoesNotHoldTheAccount)
{
    addLoan("L00005", "PIPG", "000045", 1000);
    pledge("PIPG", "000045", "L00005");
    DepositClosingEntry daily = entry("PIPG", "000045", 6000, 0, 0, 0);
    daily.loanNo = "L00005";
    daily.loan = 1000;
    PostDailyClosing(session(), daily);
    EXPECT_TRUE(dialogs().pledgeWarnings.isEmpty());
    EXPECT_EQ(closedOn("PipdaMas", "Num", "000045"), closing);

    db().exec("INSERT INTO LoanMast (Lno, Mno, SecDate, LoanAmt, Roi, LastIntDate) VALUES ('L00009', '000009', ?, "
              "300, 0, ?)",
              {QDate(2024, 4, 1), QDate(2024, 4, 1)});
    ledger("LOAN", "L00009", QDate(2024, 4, 1), 0, 300, "LOAN ON DEPOSIT");
    pledge("MEMB", "000009", "L00009");
    pledge("SAVE", "S00009");  // and his saving to another member's loan
    MemberClosingEntry m;
    m.mno = "000009";
    m.closingDate = closing;
    m.shown = CalculateMemberSettlement(session(), "000009", closing);
    m.mode = SettlementMode::CashBank;
    m.cashBankHead = "CASH A/C";
    dialogs().pledgeAnswers.enqueue(Answer::No);
    EXPECT_THROW(PostMemberClosing(session(), m), Refused);
    ASSERT_EQ(dialogs().pledgeWarnings.size(), 1) << "the saving only";
    EXPECT_EQ(dialogs().pledgeWarnings[0].accountLine, "Pledged Detail for A/c No S00009 (Saving)");
    EXPECT_TRUE(value("SELECT cl_Dt FROM MMMember WHERE Mno = '000009'").isNull());
    ledgerInStep();
}

// The daily deposit master asks before the closing screen opens; the closing
// goes on that answer without asking again, unless a loan was pledged since.
TEST_P(PledgedPayoutTest, TheMastersAnswerCarriesToTheClosingWhileNoOtherLoanHoldsIt)
{
    pledge("PIPG", "000045");
    dialogs().pledgeAnswers.enqueue(Answer::Yes);
    PledgeConsent consent;
    ASSERT_FALSE(CheckPledgedAccount(session(), "000045", "PIPG", &consent));
    EXPECT_EQ(consent.loans, QStringList{"L00077"});

    db().exec("INSERT INTO LoanMast (Lno, Mno, SecDate, LoanAmt) VALUES ('L00078', '000002', ?, 100)",
              {QDate(2024, 6, 1)});
    pledge("PIPG", "000045", "L00078");
    DepositClosingEntry e = entry("PIPG", "000045", 6000, 0, 0, 0);
    e.pledgeConsent = consent;
    dialogs().clear();
    dialogs().pledgeAnswers.enqueue(Answer::No);
    EXPECT_THROW(PostDailyClosing(session(), e), Refused);
    ASSERT_EQ(dialogs().pledgeWarnings.size(), 1) << "a loan pledged since asks again";
    EXPECT_EQ(dialogs().pledgeWarnings[0].loans.size(), 2);

    db().exec("DELETE FROM PledgeAcs WHERE Lno = 'L00078'");
    dialogs().clear();
    PostDailyClosing(session(), e);
    EXPECT_TRUE(dialogs().pledgeWarnings.isEmpty());
    EXPECT_EQ(closedOn("PipdaMas", "Num", "000045"), closing);
    ledgerInStep();
}

KOVIRA_INSTANTIATE_ENGINES(PledgedPayoutTest);

} // namespace
