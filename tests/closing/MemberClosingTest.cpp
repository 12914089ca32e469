// The member closing settlement: the figures of a leaving member, the
// voucher that settles them, its refusals and its undoing.

#include "closing/MemberClosingFixture.h"

#include "core/NumberFormat.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRuns.h"
#include "ledger/AccountBalance.h"
#include "ledger/InterestPeriods.h"
#include "members/MemberRegister.h"
#include "platform/Errors.h"
#include "printing/VoucherPrinters.h"
#include "support/TwoDesks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

class MemberCloseScreenTest : public MemberClosingTest {};

TEST_P(MemberCloseScreenTest, ShowsEveryBalanceWithInterestAndTheNetAfterTheLoans)
{
    auto f = openClosing("1");
    EXPECT_EQ(text(*f, "txtMno"), "000001");
    EXPECT_EQ(text(*f, "txtName"), "Bharat Shah");
    QTableWidget* cr = f->creditGrid();
    QTableWidget* dr = f->debitGrid();
    // Share, compulsory saving and saving; no Nidhi interest, no special saving.
    EXPECT_EQ(QStringList({cell(cr, 1, 1), cell(cr, 1, 2), cell(cr, 1, 3), cell(cr, 1, 4)}),
              QStringList({"1000", "", "1000", "000001"}));
    EXPECT_EQ(QStringList({cell(cr, 2, 1), cell(cr, 2, 2), cell(cr, 2, 3), cell(cr, 2, 4)}),
              QStringList({"5000", "150", "5150", "C00001"}));
    EXPECT_EQ(QStringList({cell(cr, 4, 1), cell(cr, 4, 2), cell(cr, 4, 3)}), QStringList({"2000", "40", "2040"}));
    EXPECT_EQ(cell(cr, 5, 4), "");
    EXPECT_EQ(cell(cr, 7, 3), "8190");
    EXPECT_EQ(QStringList({cell(dr, 1, 0), cell(dr, 1, 1), cell(dr, 1, 2), cell(dr, 1, 3), cell(dr, 1, 4)}),
              QStringList({"Personal", "3000", "90", "3090", "L00001"}));
    EXPECT_EQ(cell(dr, 5, 3), "3090");
    EXPECT_EQ(text(*f, "txtDiffAmt"), "5100");

    // A corrected interest flows into the totals at once; the Balance cells
    // and a row without an account cannot be typed into.
    cr->item(2, 2)->setText("160");
    EXPECT_EQ(cell(cr, 2, 3), "5160");
    EXPECT_EQ(text(*f, "txtDiffAmt"), "5110");
    EXPECT_FALSE(cr->item(2, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(cr->item(5, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(dr->item(1, 2)->flags() & Qt::ItemIsEditable);
    // Letters are no interest: refused, the figure stays.
    cr->item(2, 2)->setText("1,60");
    EXPECT_EQ(cell(cr, 2, 2), "160");
    EXPECT_EQ(text(*f, "txtDiffAmt"), "5110");
}

// The clerk's mouse and keys on an interest cell: a double-click opens it
// with its figure to be replaced, and what is typed is the interest the
// totals count; a third decimal or a second point is refused in words, the
// cell and the totals keeping what they held.
TEST_P(MemberCloseScreenTest, AnInterestTypedIsTakenWholeOrRefusedInWords)
{
    auto f = openClosing("1");
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTableWidget* cr = f->creditGrid();
    const auto typeOn = [&](const QString& keys) {
        const QPoint at = cr->visualRect(cr->model()->index(2, 2)).center();
        QTest::mouseClick(cr->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(cr->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    typeOn("160");
    EXPECT_EQ(cell(cr, 2, 2), "160");
    EXPECT_EQ(cell(cr, 2, 3), "5160");
    for (const char* typed : {"1.005", "1.2.3"}) {
        dialogs().clear();
        typeOn(typed);
        EXPECT_EQ(cell(cr, 2, 2), "160") << typed;
        EXPECT_EQ(cell(cr, 2, 3), "5160") << typed;
        ASSERT_FALSE(dialogs().messages.isEmpty()) << typed;
        EXPECT_TRUE(dialogs().messages.last().text.contains(QString("\"%1\"").arg(typed)))
            << dialogs().messages.last().text.toStdString();
    }
    EXPECT_EQ(text(*f, "txtDiffAmt"), "5110");
}

TEST_P(MemberCloseScreenTest, TheSavingInterestIsWorkedOutAtTheAccountsOwnRate)
{
    // The account earns 4 %, as its interest run pays it; the kind's rate is
    // for accounts without one, and a new society has none.
    db().exec("UPDATE SaveMast SET Roi = 4 WHERE Sno = 'S00001'");
    for (const char* kindRate : {"2", ""}) {
        SCOPED_TRACE(kindRate);
        session().PolicyIni.WriteValue("SAVE", "ROI", kindRate);
        auto f = openClosing("000001");
        EXPECT_EQ(QStringList({cell(f->creditGrid(), 4, 1), cell(f->creditGrid(), 4, 2)}), QStringList({"2000", "80"}));
    }
}

// A second loan of the member, L00002, repaid 150 past its 3,000 the day
// it was lent: it owes no interest, and the closing shows it at -150, takes
// it back to 0 and closes it, the 150 paid out with the net (5,250).
TEST_P(MemberCloseScreenTest, ALoanRepaidPastItsPrincipalIsClosedAndPaidBack)
{
    addLoanOf("000001", "L00002", 3000);
    postRow(db(), "LOAN", "L00002", QDate(2025, 3, 30), 3150, 0);
    auto f = openClosing("000001");
    QTableWidget* dr = f->debitGrid();
    EXPECT_EQ(QStringList({cell(dr, 2, 1), cell(dr, 2, 2), cell(dr, 2, 3), cell(dr, 2, 4)}),
              QStringList({"-150", "0", "-150", "L00002"}));
    EXPECT_EQ(text(*f, "txtDiffAmt"), "5250");
    chooseMode(*f, "Cash/Bank");
    type(*f, "txtCashBkAc", "CASH A/C");
    closeConfirmed(*f);
    ASSERT_TRUE(f->posted()) << lastText().toStdString();
    const QSqlRecord back = legOf(13, "000001", "C");
    EXPECT_DOUBLE_EQ(back.value("Dr_Amt").toDouble(), 150);
    EXPECT_EQ(back.value("Dr_Ac").toString(), "Loan Head");
    EXPECT_EQ(back.value("Cr_Ac").toString(), "CASH A/C");
    EXPECT_TRUE(closed("SELECT cl_Dt FROM LoanMast WHERE Lno = ?", "L00002"));
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "L00002", kClosing), 0);
    EXPECT_DOUBLE_EQ(buildMemberClosingVoucher(session(), "000001")->record.number("PblAmt"), 5250);
}

TEST_P(MemberCloseScreenTest, CashClosingWritesTheVoucherClosesEverythingAndNumbersOneSeries)
{
    // A special saving account with nothing in it is closed without a leg.
    db().exec("INSERT INTO OMSaveMast (Sno, MemNo, Op_Dt) VALUES ('O00001', '000001', ?)", {QDate(2025, 3, 1)});
    auto f = openClosing("000001");
    chooseMode(*f, "Cash/Bank");
    type(*f, "txtCashBkAc", "CASH A/C");
    type(*f, "txtNarration", "Resigned");
    closeConfirmed(*f);
    ASSERT_TRUE(f->posted()) << lastText().toStdString();

    const struct {
        int sid;
        const char* type;
        const char* kind;
        const char* acNo;
        double cr, dr;
        const char* crAc;
        QVariant drAc;
    } legs[] = {
        {1, "", "MEMB", "000001", 0, 1000, "SHARE CAPITAL", "CASH A/C"},
        {2, "CI", "CSAV", "C00001", 150, 0, "COMP SAVING", "DEPOSIT INTEREST"},
        {3, "C", "CSAV", "C00001", 0, 5150, "COMP SAVING", "CASH A/C"},
        {5, "CI", "SAVE", "S00001", 40, 0, "SAVING DEPOSITS", "DEPOSIT INTEREST"},
        {6, "C", "SAVE", "S00001", 0, 2040, "SAVING DEPOSITS", "CASH A/C"},
        {12, "I", "LOAN", "L00001", 0, 90, "Loan Head", "Loan Interest"},
        {12, "C", "LOAN", "L00001", 3090, 0, "Loan Head", "CASH A/C"},
    };
    EXPECT_EQ(closingRows(), int(std::size(legs)));
    for (const auto& l : legs) {
        const QSqlRecord r = legOf(l.sid, "000001", QString::fromLatin1(l.type));
        EXPECT_EQ(r.value("M_Type").toString(), l.kind) << l.sid;
        EXPECT_EQ(r.value("AcNo").toString(), l.acNo) << l.sid;
        EXPECT_DOUBLE_EQ(r.value("Cr_Amt").toDouble(), l.cr) << l.sid;
        EXPECT_DOUBLE_EQ(r.value("Dr_Amt").toDouble(), l.dr) << l.sid;
        EXPECT_EQ(r.value("Cr_Ac").toString(), l.crAc) << l.sid;
        EXPECT_EQ(r.value("Dr_Ac").toString(), l.drAc.toString()) << l.sid;
        EXPECT_EQ(r.value("Rec_No").toInt(), 1);
        EXPECT_EQ(r.value("Narration").toString(), "Resigned");
        EXPECT_EQ(storedDate(r.value("TranDate")), kClosing);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'MCLO' AND Sid = 11"), 0);
    EXPECT_TRUE(closed("SELECT cl_Dt FROM MMMember WHERE Mno = ?", "000001"));
    EXPECT_TRUE(closed("SELECT Retu_Date FROM ShareReg WHERE Mno = ?", "000001"));
    EXPECT_TRUE(closed("SELECT Cl_Dt FROM CsavMast WHERE CsNo = ?", "C00001"));
    EXPECT_TRUE(closed("SELECT cl_Dt FROM SaveMast WHERE Sno = ?", "S00001"));
    EXPECT_TRUE(closed("SELECT cl_Dt FROM LoanMast WHERE Lno = ?", "L00001"));
    EXPECT_TRUE(closed("SELECT Cl_Dt FROM OMSaveMast WHERE Sno = ?", "O00001"));
    // The empty account closes its record too: its days since its opening.
    EXPECT_EQ(interestPeriods(db(), "OMSV", "O00001"), "01/03/25-31/03/26 0 CLOS");
    for (const auto& [kind, acNo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"MEMB", "000001"}, {"CSAV", "C00001"}, {"SAVE", "S00001"}, {"LOAN", "L00001"}})
        EXPECT_DOUBLE_EQ(accountBalance(db(), kind, acNo, kClosing), 0) << kind;
    // The voucher printed after the commit pays the credits less the loan.
    ASSERT_EQ(dialogs().previews.size() + dialogs().printed.size(), 1);
    const std::optional<Voucher> v = buildMemberClosingVoucher(session(), "000001");
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->record.number("PblAmt"), 5100);

    // A closed member is refused at the load; the next closing is voucher 2.
    auto again = open<frmMemberClose>();
    again->setMemberNo("000001");
    EXPECT_EQ(lastText(), "Member Already Closed, You can not close again");
    addLeavingMember("000002", "Chetan Modi", "2");
    auto second = openClosing("000002");
    chooseMode(*second, "Cash/Bank");
    type(*second, "txtCashBkAc", "cash a/c");
    closeConfirmed(*second);
    ASSERT_TRUE(second->posted());
    EXPECT_EQ(legOf(1, "000002").value("Rec_No").toInt(), 2);

    // Re-Open undoes the settlement, the loan included.
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    EXPECT_EQ(ReopenMember(session(), "000001", "frmMemberMaster2"), int(std::size(legs)));
    EXPECT_FALSE(closed("SELECT cl_Dt FROM LoanMast WHERE Lno = ?", "L00001"));
    EXPECT_FALSE(closed("SELECT cl_Dt FROM MMMember WHERE Mno = ?", "000001"));
    EXPECT_FALSE(closed("SELECT Cl_Dt FROM OMSaveMast WHERE Sno = ?", "O00001"));
    EXPECT_EQ(interestPeriods(db(), "OMSV", "O00001"), "");
    EXPECT_FALSE(closed("SELECT Cl_Dt FROM CsavMast WHERE CsNo = ?", "C00001"));
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "L00001", kClosing), -3000);
}

TEST_P(MemberCloseScreenTest, BankAndTransferSettlementsWriteTheNetLeg)
{
    const struct {
        const char* mode;
        const char* head;
        const char* cheque;
        const char* transferAc;
        const char* kind;
        const char* acNo;
        const char* crAc;
    } cases[] = {
        {"Cash/Bank", "STATE BANK", "445566", "", "BANK", "", "STATE BANK"},
        {"Saving", "", "", "S00009", "SAVE", "S00009", "SAVING DEPOSITS"},
        {"Spl.Saving", "", "", "O00009", "OMSV", "O00009", "SPECIAL SAVING"},
    };
    int n = 1;
    for (const auto& c : cases) {
        const QString mno = QStringLiteral("00010%1").arg(n);
        addLeavingMember(mno, QStringLiteral("Member %1").arg(n), QString::number(n + 2));
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt) VALUES ('S00009', '000099', ?)", {kClosing});
        db().exec("INSERT INTO OMSaveMast (Sno, MemNo, Op_Dt) VALUES ('O00009', '000099', ?)", {kClosing});
        auto f = openClosing(mno);
        chooseMode(*f, c.mode);
        if (*c.head) {
            type(*f, "txtChq_No", c.cheque);
            type(*f, "txtCashBkAc", c.head);
        } else {
            type(*f, "txtClBalTrAcNo", c.transferAc);
        }
        closeConfirmed(*f);
        ASSERT_TRUE(f->posted()) << c.mode << ": " << lastText().toStdString();
        const QSqlRecord net = legOf(11, mno);
        EXPECT_EQ(net.value("M_Type").toString(), c.kind);
        EXPECT_EQ(net.value("AcNo").toString(), c.acNo);
        EXPECT_DOUBLE_EQ(net.value("Cr_Amt").toDouble(), 5100);
        EXPECT_EQ(net.value("Cr_Ac").toString(), c.crAc);
        EXPECT_EQ(net.value("Chq_No").toString(), c.cheque);
        // Without a cash head the withdrawals name no counter head.
        EXPECT_TRUE(legOf(6, mno).value("Dr_Ac").isNull()) << c.mode;
        EXPECT_TRUE(legOf(12, mno, "C").value("Dr_Ac").isNull()) << c.mode;
        db().exec("DELETE FROM SaveMast WHERE Sno = 'S00009'");
        db().exec("DELETE FROM OMSaveMast WHERE Sno = 'O00009'");
        ++n;
    }
}

TEST_P(MemberCloseScreenTest, RefusalsWriteNothingAndKeepTheScreen)
{
    const struct {
        const char* what;
        std::function<void(frmMemberClose&)> arrange;
        const char* says;
    } cases[] = {
        {"no mode", [](frmMemberClose&) {}, "Choose how the net amount is settled"},
        {"a head the chart lacks",
         [](frmMemberClose& f) {
             chooseMode(f, "Cash/Bank");
             type(f, "txtCashBkAc", "PETTY CASH");
         },
         "is not a head of the chart of accounts"},
        {"a deposit kind's head not set",
         [this](frmMemberClose& f) {
             chooseMode(f, "Cash/Bank");
             type(f, "txtCashBkAc", "CASH A/C");
             session().PolicyIni.WriteValue("SAVE", "SavePosting", "");
         },
         "[SAVE] SavePosting is empty"},
        {"an interest head not set",
         [this](frmMemberClose& f) {
             chooseMode(f, "Cash/Bank");
             type(f, "txtCashBkAc", "CASH A/C");
             session().PolicyIni.WriteValue("CSAV", "Inte_Posting", "");
         },
         "[CSAV] Inte_Posting is empty"},
        {"the saving account the voucher closes",
         [](frmMemberClose& f) {
             chooseMode(f, "Saving");
             type(f, "txtClBalTrAcNo", "S00001");
         },
         "is closed by this settlement"},
        {"an account of another kind",
         [](frmMemberClose& f) {
             chooseMode(f, "Spl.Saving");
             type(f, "txtClBalTrAcNo", "S00001");
         },
         "is not an open Spl.Saving account"},
        {"a net of -0.01",
         [this](frmMemberClose& f) {
             chooseMode(f, "Cash/Bank");
             type(f, "txtCashBkAc", "CASH A/C");
             addLoanOf("000001", "L00002", 5100.01);
             f.CalculateSettlement();
             // The new loan's interest is taken off: the member owes 0.01.
             f.debitGrid()->item(2, 2)->setText("0");
         },
         "Member Can not Resign"},
        {"figures of another member",
         [this](frmMemberClose& f) {
             chooseMode(f, "Cash/Bank");
             type(f, "txtCashBkAc", "CASH A/C");
             addLeavingMember("000002", "Chetan Modi", "3");
             f.setMemberNo("000002");
         },
         "are not worked out for member 000002"},
        {"a posting made meanwhile",
         [this](frmMemberClose& f) {
             chooseMode(f, "Cash/Bank");
             type(f, "txtCashBkAc", "CASH A/C");
             postRow(db(), "SAVE", "S00001", kClosing, 100, 0);
         },
         "have changed since the settlement was worked out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "SAVING DEPOSITS");
        session().PolicyIni.WriteValue("CSAV", "Inte_Posting", "DEPOSIT INTEREST");
        auto f = openClosing("000001");
        c.arrange(*f);
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        click(*f, "cmdClose");
        EXPECT_FALSE(f->posted());
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(lastText().contains(c.says)) << lastText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'MCLO'"), 0);
        EXPECT_FALSE(closed("SELECT cl_Dt FROM MMMember WHERE Mno = ?", "000001"));
    }
}

TEST_P(MemberCloseScreenTest, NoAtTheConfirmationOrAFailedWriteLeavesNothing)
{
    auto f = openClosing("000001");
    chooseMode(*f, "Cash/Bank");
    type(*f, "txtCashBkAc", "CASH A/C");
    dialogs().answers.enqueue(Answer::No);
    click(*f, "cmdClose");
    EXPECT_FALSE(f->posted());

    refuseUpdatesOf("LoanMast");
    closeConfirmed(*f);
    EXPECT_FALSE(f->posted());
    EXPECT_EQ(dialogs().errors.size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'MCLO'"), 0);
    EXPECT_FALSE(closed("SELECT cl_Dt FROM MMMember WHERE Mno = ?", "000001"));
    EXPECT_FALSE(closed("SELECT Cl_Dt FROM CsavMast WHERE CsNo = ?", "C00001"));
    allowUpdatesOf("LoanMast");
    // The number was not used up: the next closing is the first.
    closeConfirmed(*f);
    ASSERT_TRUE(f->posted());
    EXPECT_EQ(legOf(1).value("Rec_No").toInt(), 1);
}

TEST_P(MemberCloseScreenTest, EveryOpenLoanIsDeductedAndRepaid)
{
    for (int i = 2; i <= 5; ++i)
        addLoanOf("000001", QStringLiteral("L0000%1").arg(i), 100);
    auto f = openClosing("000001");
    EXPECT_EQ(lastText(), "Too Many Loan Given to Single Person it is Highly Risky");
    QTableWidget* dr = f->debitGrid();
    ASSERT_EQ(dr->rowCount(), 7);
    EXPECT_EQ(cell(dr, 5, 4), "L00005");
    // 3090 and four loans of 100 + 3 interest.
    EXPECT_EQ(cell(dr, 6, 3), "3502");
    EXPECT_EQ(text(*f, "txtDiffAmt"), "4688");
    chooseMode(*f, "Cash/Bank");
    type(*f, "txtCashBkAc", "CASH A/C");
    closeConfirmed(*f);
    ASSERT_TRUE(f->posted()) << lastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE cl_Dt IS NULL"), 0);
    EXPECT_DOUBLE_EQ(legOf(16, "000001", "C").value("Cr_Amt").toDouble(), 103);
    EXPECT_EQ(legOf(16, "000001", "C").value("AcNo").toString(), "L00005");
    EXPECT_DOUBLE_EQ(buildMemberClosingVoucher(session(), "000001")->record.number("PblAmt"), 4688);
}

TEST_P(MemberCloseScreenTest, LoadingAnotherMemberClearsTheFigures)
{
    auto f = openClosing("000001");
    f->setMemberNo("000077");
    EXPECT_EQ(text(*f, "txtName"), "");
    EXPECT_EQ(text(*f, "txtDiffAmt"), "");
    EXPECT_EQ(cell(f->creditGrid(), 2, 1), "");
    EXPECT_EQ(cell(f->creditGrid(), 2, 4), "");
    EXPECT_EQ(cell(f->debitGrid(), 1, 4), "");
    EXPECT_EQ(text(*f, "lblJaminIn"), "0");
}

TEST_P(MemberCloseScreenTest, TheSettlementChoiceShowsItsFields)
{
    auto f = open<frmMemberClose>();
    EXPECT_EQ(text(*f, "dtpCl_Dt"), "31/03/2026");
    EXPECT_TRUE(shown(*f, "txtCashBkAc"));
    EXPECT_FALSE(shown(*f, "txtClBalTrAcNo"));
    chooseMode(*f, "Saving");
    EXPECT_FALSE(shown(*f, "txtChq_No"));
    EXPECT_TRUE(shown(*f, "txtClBalTrAcNo"));
    chooseMode(*f, "Cash/Bank");
    EXPECT_TRUE(shown(*f, "txtChq_No"));
    // A cheque proposes the first bank head, none the first cash head.
    type(*f, "txtChq_No", "12");
    focus(*f, "txtNarration");
    EXPECT_EQ(text(*f, "txtCashBkAc"), "STATE BANK");
    erase(*f, "txtChq_No");
    focus(*f, "txtNarration");
    EXPECT_EQ(text(*f, "txtCashBkAc"), "CASH A/C");
}

// A saving run to 30/06 stored and not posted (91 days of 36,500 at 6 %:
// 546): the member's closing on 20/06 would pay nothing and leave the run
// to pay ten days after the money left. It is refused in words naming the
// run, with nothing written; once the run's rows are removed the closing
// pays 1 April to 20 June (81 days: 486) and no more.
TEST_P(MemberCloseScreenTest, AClosingInsideAStoredRunsDaysIsRefusedUntilTheRunIsRemoved)
{
    session().PolicyIni.WriteValue("SAVE", "ROI", "6");
    postRow(db(), "SAVE", "S00001", QDate(2025, 3, 1), 36500 - 2000, 0);
    const QDate runTo(2025, 6, 30), closingDay(2025, 6, 20);
    CalcInterestRun(session(), {"SAVE", "", QDate(2025, 4, 1), runTo, runTo, "Interest"});
    EXPECT_EQ(interestPeriods(db(), "SAVE", "S00001"), "01/04/25-30/06/25 546 RUN");
    const auto close = [&] {
        MemberClosingEntry e;
        e.mno = "000001";
        e.closingDate = closingDay;
        e.shown = CalculateMemberSettlement(session(), "000001", closingDay);
        e.mode = SettlementMode::CashBank;
        e.cashBankHead = "CASH A/C";
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        PostMemberClosing(session(), e);
    };
    QString said;
    try {
        close();
        ADD_FAILURE() << "a closing inside the run's days was taken";
    } catch (const KoviraError& refused) {
        said = refused.description();
        for (const MessageRequest& m : dialogs().messages)
            said += " " + m.text;
    }
    EXPECT_TRUE(said.contains("The interest run stored on 30/06/2025")) << said.toStdString();
    EXPECT_EQ(closingRows(), 0);
    EXPECT_EQ(interestPeriods(db(), "SAVE", "S00001"), "01/04/25-30/06/25 546 RUN");

    EXPECT_EQ(RemoveUnpostedInterest(session(), "SAVE", runTo), 1);
    EXPECT_EQ(CalculateMemberSettlement(session(), "000001", closingDay).credits[size_t(CreditKind::Saving)].interest,
              486);
    close();
    EXPECT_EQ(interestPeriods(db(), "SAVE", "S00001"), "01/04/25-20/06/25 486 CLOS");
}

// The member's saving of 36500 at 6 % by the day, opened on 1 March and
// never charged: the run over May stores every day since its opening (92)
// and the date becomes 31/05; a run over April after it stores nothing and
// leaves the date. The settlement on 20/06 pays 1-20 June, not
// May a second time; the compulsory saving from its last interest date and
// the loan by its one rule to the day before. Each account the voucher
// closes keeps the days it settled as its closing's period: the May run can
// no longer be taken away. The re-opening gives every account its days
// back, and the next run charges June from its first day.
TEST_P(MemberCloseScreenTest, EachAccountClosedKeepsTheDaysItsSettlementPaidAndTheReOpeningGivesThemBack)
{
    const double saving = 36500, rate = 6, compulsory = 5000, lent = 3000;
    session().PolicyIni.WriteValue("SAVE", "ROI", "6");
    postRow(db(), "SAVE", "S00001", QDate(2025, 3, 1), saving - 2000, 0);
    db().exec("UPDATE SaveMast SET LastIntDate = NULL WHERE Sno = 'S00001'");
    const auto run = [&](const QDate& from, const QDate& upTo) {
        CalcInterestRun(session(), {"SAVE", "", from, upTo, upTo, "Interest"});
    };
    const std::string may = QStringLiteral("01/03/25-31/05/25 %1 RUN").arg(dayInterest(saving, rate, 92)).toStdString();
    run(QDate(2025, 5, 1), QDate(2025, 5, 31));
    run(QDate(2025, 4, 1), QDate(2025, 4, 30));
    EXPECT_EQ(interestPeriods(db(), "SAVE", "S00001"), may);
    EXPECT_EQ(storedDate(value("SELECT LastIntDate FROM SaveMast WHERE Sno = 'S00001'")), QDate(2025, 5, 31));

    const QDate closingDay(2025, 6, 20);
    const MemberSettlement s = CalculateMemberSettlement(session(), "000001", closingDay);
    ASSERT_TRUE(s.problems.isEmpty()) << s.problems.join(" | ").toStdString();
    // 1-20 June; the compulsory saving 1 April-20 June (81 days) at 3 %; the
    // loan 31 March-19 June (81 days) at 3 %.
    const double june = dayInterest(saving, rate, 20);
    const double csav = dayInterest(compulsory, 3, 81);
    const double loan = dayInterest(lent, 3, 81);
    // The saving is paid the May run stored and not posted, and 1-20 June.
    const double mayRun = dayInterest(saving, rate, 92);
    EXPECT_EQ(s.credits[size_t(CreditKind::Saving)].interest, roundPaise(mayRun + june));
    EXPECT_EQ(s.credits[size_t(CreditKind::Compulsory)].interest, csav);
    ASSERT_EQ(s.loans.size(), 1);
    EXPECT_EQ(s.loans.first().interest, loan);

    MemberClosingEntry e;
    e.mno = "000001";
    e.closingDate = closingDay;
    e.shown = s;
    e.mode = SettlementMode::CashBank;
    e.cashBankHead = "CASH A/C";
    dialogs().answers.enqueue(Answer::Yes);
    PostMemberClosing(session(), e);
    EXPECT_EQ(interestPeriods(db(), "SAVE", "S00001"),
              may + QStringLiteral("; 01/06/25-20/06/25 %1 CLOS").arg(june).toStdString());
    EXPECT_EQ(interestPeriods(db(), "CSAV", "C00001"),
              QStringLiteral("01/04/25-20/06/25 %1 CLOS").arg(csav).toStdString());
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"),
              QStringLiteral("31/03/25-19/06/25 %1 CLOS").arg(loan).toStdString());

    // The May row was paid and settled with the closing: the transfer lists
    // it no more, and there is nothing left to remove.
    EXPECT_TRUE(UnpostedInterest(session(), "SAVE", {}, QDate(2025, 5, 31)).isEmpty());
    EXPECT_EQ(RemoveUnpostedInterest(session(), "SAVE", QDate(2025, 5, 31)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = 'S00001'"), 1);

    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    ReopenMember(session(), "000001", "frmMemberMaster2");
    EXPECT_EQ(interestPeriods(db(), "SAVE", "S00001"), may);
    // Re-opened, the May row is owed again.
    EXPECT_EQ(UnpostedInterest(session(), "SAVE", {}, QDate(2025, 5, 31)).size(), 1);
    for (const auto& [kind, acNo, start] : {std::tuple{"SAVE", "S00001", QDate(2025, 6, 1)},
                                            std::tuple{"CSAV", "C00001", QDate(2025, 4, 1)},
                                            std::tuple{"LOAN", "L00001", QDate(2025, 3, 31)}}) {
        SCOPED_TRACE(kind);
        const InterestCover c = ReadInterestCover(db(), kind, acNo);
        EXPECT_FALSE(c.closed);
        EXPECT_EQ(c.start, start);
    }
    EXPECT_EQ(interestPeriods(db(), "CSAV", "C00001"), "");
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "");
    run(QDate(2025, 6, 1), QDate(2025, 6, 30));
    EXPECT_EQ(interestPeriods(db(), "SAVE", "S00001"),
              may + QStringLiteral("; 01/06/25-30/06/25 %1 RUN").arg(dayInterest(saving, rate, 30)).toStdString());
}

KOVIRA_INSTANTIATE_ENGINES(MemberCloseScreenTest);

} // namespace

namespace {

TEST_P(MemberCloseScreenTest, TheMemberMastersCloseOpensItForTheMemberShown)
{
    QPointer<frmMemberClose> opened;
    setMemberClosingScreen([&opened](Session& s, QWidget*, const QString& mno) -> QWidget* {
        auto* screen = new frmMemberClose(s);
        screen->setMemberNo(mno);
        opened = screen;
        return screen;
    });
    {
        auto master = openMembers(RegularMember, "000001");
        QApplication::processEvents();
        ASSERT_TRUE(enabled(*master, "cmdClose"));
        click(*master, "cmdClose");
    }
    setMemberClosingScreen(nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(text(*opened, "txtMno"), "000001");
    EXPECT_EQ(text(*opened, "txtName"), "Bharat Shah");
    delete opened.data();
}

} // namespace

namespace {

TEST_P(MemberCloseScreenTest, AClosingDayNotOpenKeepsTheDateAndWorksOutNothing)
{
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    auto f = open<frmMemberClose>();
    f->setMemberNo("000001");
    focus(*f, "dtpCl_Dt");
    focus(*f, "txtNarration");
    QApplication::processEvents();
    EXPECT_TRUE(lastText().contains("SUPERVISOR")) << lastText().toStdString();
    EXPECT_EQ(cell(f->creditGrid(), 2, 1), "");
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<QWidget*>("dtpCl_Dt"));

    openDay(kClosing);
    focus(*f, "txtNarration");
    EXPECT_EQ(cell(f->creditGrid(), 2, 1), "5000");
    EXPECT_EQ(text(*f, "txtDiffAmt"), "5100");
}

TEST_P(MemberCloseScreenTest, UnpaidDividendIsToldAndLeftOutOfTheSettlement)
{
    db().exec("INSERT INTO Dividand (Mno, Div_Year, Div_Amt, PDate) VALUES ('000001', '2024-2025', 120, NULL)");
    db().exec("INSERT INTO Dividand (Mno, Div_Year, Div_Amt, PDate) VALUES ('000001', '2023-2024', 80, ?)",
              {QDate(2024, 5, 1)});
    auto f = openClosing("000001");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages.value(0).text, "Pending Dividand Payment");
    EXPECT_EQ(text(*f, "txtDiffAmt"), "5100");
}

} // namespace

namespace {

// Two desks closing the same member at the same moment: he is paid and his
// loan cleared once; the other desk is told and writes nothing.
TEST_P(MemberCloseScreenTest, TwoDesksClosingOneMemberSettleHimOnce)
{
    MemberClosingEntry e;
    e.mno = "000001";
    e.closingDate = kClosing;
    e.shown = CalculateMemberSettlement(session(), "000001", kClosing);
    e.mode = SettlementMode::CashBank;
    e.cashBankHead = "CASH A/C";
    const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs& d) {
        d.answers.enqueue(Answer::Yes);
        PostMemberClosing(desk, e);
    });
    EXPECT_EQ(race.first.failure + race.second.failure, "");
    EXPECT_EQ(race.done(), 1);
    EXPECT_EQ(race.refusal(), "Member Already Closed, You can not close again");
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE RptMod = 'MCLO'"), 1);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "L00001", kClosing), 0);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "SAVE", "S00001", kClosing), 0);
}

TEST_P(MemberCloseScreenTest, AMemberClosedMeanwhileAtAnotherDeskIsNotClosedAgain)
{
    auto f = openClosing("000001");
    chooseMode(*f, "Cash/Bank");
    type(*f, "txtCashBkAc", "CASH A/C");
    db().exec("UPDATE MMMember SET cl_Dt = ? WHERE Mno = '000001'", {QDate(2026, 3, 30)});
    closeConfirmed(*f);
    EXPECT_FALSE(f->posted());
    EXPECT_EQ(lastText(), "Member Already Closed, You can not close again");
    EXPECT_EQ(closingRows(), 0);
    EXPECT_FALSE(closed("SELECT cl_Dt FROM LoanMast WHERE Lno = ?", "L00001"));
}

} // namespace

namespace {

TEST_P(MemberCloseScreenTest, TheMemberIsFoundByNameAndHisGuaranteesAreListed)
{
    addMember("000002", "Chetan Modi");
    for (const char* lno : {"L00011", "L00012"})
        addLoan(db(), {.lno = lno, .mno = "000002", .secDate = QDate(2025, 3, 30), .loanType = "Personal",
                       .jamin1 = "000001"});
    addLoan(db(), {.lno = "L00013", .mno = "000002", .secDate = QDate(2025, 3, 30), .closed = QDate(2025, 6, 1),
                   .loanType = "Personal", .jamin2 = "000001"});

    auto f = open<frmMemberClose>();
    type(*f, "txtMno", "Bha");
    dialogs().lookups.enqueue({.button = Answer::Ok, .typed = "Bharat"});
    QTest::keyClick(edit(*f, "txtMno"), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(dialogs().lookupRequests.size(), 1);
    EXPECT_EQ(text(*f, "txtMno"), "000001");
    focus(*f, "dtpCl_Dt");
    EXPECT_EQ(text(*f, "txtName"), "Bharat Shah");
    EXPECT_EQ(text(*f, "lblJaminIn"), "2");
    QPointer<QWidget> guarantees = f->showGuarantees();
    ASSERT_TRUE(guarantees);
    EXPECT_EQ(guarantees->property("MemberNo").toString(), "000001");
    delete guarantees.data();
}

} // namespace
