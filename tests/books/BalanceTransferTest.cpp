// Balance transfers: the voucher of several lines between accounts of any
// kind and ledger heads, numbered in the year's "BENT" series and saved whole
// (a daily deposit's line in PipgTran too), and the older two-account screen.

#include "books/LedgerVouchersFixture.h"
#include "books/BalanceTransfer.h"
#include "books/frmBalanceTransfer.h"
#include "books/frmOldBalanceTransfer.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtVoucherDrillDown.h"
#include "shell/QtScreenRegistry.h"
#include "support/LostServer.h"
#include "support/SocietyRows.h"

#include <QComboBox>
#include <QMdiArea>

namespace kovira::test {

namespace {

const QDate kDay(2024, 6, 10);

} // namespace

class BalanceTransferTest : public LedgerVouchersTest {
protected:
    void SetUp() override
    {
        LedgerVouchersTest::SetUp();
        ts->session.LenguageIni.WriteValue("ERRENG", "22", "This record is audited; it cannot be changed.");
        for (const char* head : {"Daily Deposits", "Saving Deposits", "Special Savings", "Gold Loans", "Gold FD"})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, 'LIABILITY')", {QString(head)});
        session().PolicyIni.WriteValue("PIPG", "DailyPosting", "Daily Deposits");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "Saving Deposits");
        session().PolicyIni.WriteValue("OMSV", "SavePosting", "Special Savings");
        session().PolicyIni.WriteValue("FIXD", "G1", "Gold FD");
        // A fixed-deposit head for every scheme, which the transfers do not read.
        session().PolicyIni.WriteValue("FIXD", "FixdPosting", "Rent");
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (3, 'GOLD', 'Gold Loans')");
        addLoan(db(), {.lno = "000045", .mno = "000001", .secDate = QDate(2024, 4, 2), .loanType = "GOLD"});
        db().exec("INSERT INTO PipdaMas (Num, Name) VALUES ('000001', 'Daily Holder')");
        db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('000012', 'Asha Patel')");
        db().exec("INSERT INTO OMSaveMast (Sno, Name) VALUES ('000003', 'Kiran Rao')");
        db().exec("INSERT INTO FDMaster (FdrNo, Scheme) VALUES ('000007', 'G1')");
    }

    std::unique_ptr<frmBalanceTransfer> openVoucher(double rcptNo = 0)
    {
        auto s = std::make_unique<frmBalanceTransfer>(session(), nullptr, rcptNo);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }

    // Types a line as a clerk fills it: the kind, the account (or a head
    // line's head), the amounts, the narration.
    static void typeLine(frmBalanceTransfer& s, int row, const QString& kind, const QString& account, const QString& cr,
                         const QString& dr, const QString& narration = QString())
    {
        QTableWidget* g = s.grid();
        setCell(g, row, frmBalanceTransfer::Kind, kind);
        setCell(g, row, kind == kHeadLineKind ? frmBalanceTransfer::Name : frmBalanceTransfer::AcNo, account);
        setCell(g, row, frmBalanceTransfer::Credit, cr);
        setCell(g, row, frmBalanceTransfer::Debit, dr);
        setCell(g, row, frmBalanceTransfer::Narration, narration);
    }

    // Something typed in the date, which opens the voucher shown for Update.
    static void touchDate(frmBalanceTransfer& s, const QString& date = QString())
    {
        type(s, "dtpTranDate", date.isEmpty() ? edit(s, "dtpTranDate")->text() : date);
    }

    // The "BENT" rows of a number: "M_Type AcNo Sid Cr Dr Cr_Ac" each.
    QStringList bentRows(double recNo)
    {
        QStringList rows;
        for (const QSqlRecord& r : db().records("SELECT M_Type, AcNo, Sid, Cr_Amt, Dr_Amt, Cr_Ac FROM TranMast "
                                                "WHERE RptMod = 'BENT' AND Rec_No = ? ORDER BY Sid",
                                                {recNo}))
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                             r.value(3).toString(), r.value(4).toString(), r.value(5).toString());
        return rows;
    }
    int dailyRows(double recNo)
    {
        return count("SELECT COUNT(*) FROM PipgTran WHERE RptMod = 'BENT' AND Rec_No = ?", {recNo});
    }

    // A voucher of the agents' commission transfer: the saving leg and the
    // special saving leg, each with the other side's head in Dr_Ac.
    void commissionVoucher(double recNo, const QDate& date)
    {
        for (const auto& [sid, kind, acNo, cr, dr, drAc] :
             {std::tuple{1, "SAVE", "000012", 0.0, 250.0, "Special Savings"},
              std::tuple{2, "OMSV", "000003", 250.0, 0.0, "Saving Deposits"}}) {
            TranRow r;
            r.Rec_No = recNo;
            r.Sid = sid;
            r.M_Type = kind;
            r.AcNo = acNo;
            r.TranDate = date;
            r.TranType = "";
            r.Cr_Amt = cr;
            r.Dr_Amt = dr;
            r.Dr_Ac = drAc;
            r.Chq_No = "SEC-7";
            r.Narration = "Trans.To Secu.Depo.";
            r.RptMod = "BENT";
            insertTranRow(db(), r);
        }
    }
};

TEST_P(BalanceTransferTest, AVoucherSavesItsLinesAndTheDailyDepositRowAndKeepsThemWhole)
{
    session().CompInfo[17] = "10";
    session().CurrentUserShortName = "RKP";
    auto s = openVoucher();
    EXPECT_TRUE(s->VoucherList().isEmpty());
    EXPECT_FALSE(enabled(*s, "cmdRemove"));
    click(*s, "cmdAdd");
    EXPECT_EQ(edit(*s, "txtRecNo")->text(), "1");
    EXPECT_EQ(edit(*s, "dtpTranDate")->text(), "15/06/2024");  // the working date
    touchDate(*s, "10/06/2024");
    typeLine(*s, 0, "Daily Deposit", "1", "500", "", "to saving");
    typeLine(*s, 1, "Saving", "12", "", "500");
    // The account is padded and looked up; the line takes its kind's head.
    QTableWidget* g = s->grid();
    EXPECT_EQ(cell(g, 1, frmBalanceTransfer::AcNo), "000012");
    EXPECT_EQ(cell(g, 1, frmBalanceTransfer::Name), "Asha Patel");
    EXPECT_EQ(cell(g, 1, frmBalanceTransfer::Code), "SAVE");
    EXPECT_EQ(cell(g, 1, frmBalanceTransfer::Head), "Saving Deposits");
    EXPECT_EQ(g->rowCount(), 3);  // a blank line waits below the two
    click(*s, "cmdUpdate");

    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    const QStringList written{"PIPG 000001 1 500 0 Daily Deposits", "SAVE 000012 2 0 500 Saving Deposits"};
    EXPECT_EQ(bentRows(1), written);
    for (const QSqlRecord& r : db().records("SELECT TranType, TranDate, AddUser, Dr_Ac FROM TranMast"))
        EXPECT_EQ(r.value(0).toString() + storedDate(r.value(1)).toString("dd/MM/yyyy") + r.value(2).toString()
                      + r.value(3).toString(),
                  "10/06/2024RKP");
    const auto daily = db().records("SELECT Num, Cr_Amt, Dr_Amt, TranType, TranDate, Narration FROM PipgTran");
    ASSERT_EQ(daily.size(), 1);
    EXPECT_EQ(daily[0].value("Num").toString(), "000001");
    EXPECT_EQ(daily[0].value("Cr_Amt").toDouble(), 500);
    EXPECT_EQ(daily[0].value("Dr_Amt").toDouble(), 0);
    EXPECT_EQ(daily[0].value("TranType").toString(), "");
    EXPECT_EQ(daily[0].value("Narration").toString(), "to saving");
    EXPECT_EQ(dailyRows(1), 1);
    EXPECT_FALSE(s->adding());

    // Saved unchanged twice: still the same rows.
    for (int i = 0; i < 2; ++i) {
        s->unlockRecord();
        touchDate(*s);
        click(*s, "cmdUpdate");
    }
    EXPECT_EQ(bentRows(1), written);
    EXPECT_EQ(dailyRows(1), 1);

    // An unbalanced change is refused with nothing written.
    s->unlockRecord();
    setCell(g, 1, frmBalanceTransfer::Debit, "400");
    touchDate(*s);
    click(*s, "cmdUpdate");
    EXPECT_EQ(warnings("does not balance"), 1);
    EXPECT_EQ(bentRows(1), written);

    // A new date moves the voucher's rows, its daily deposit row too.
    setCell(g, 1, frmBalanceTransfer::Debit, "500");
    touchDate(*s, "12/06/2024");
    click(*s, "cmdUpdate");
    EXPECT_EQ(bentRows(1), written);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?", {dateParam(QDate(2024, 6, 12))}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE TranDate = ?", {dateParam(QDate(2024, 6, 12))}), 1);
    EXPECT_EQ(dailyRows(1), 1);
}

TEST_P(BalanceTransferTest, AFailedResaveLeavesTheOldVoucherWhole)
{
    auto s = openVoucher();
    click(*s, "cmdAdd");
    typeLine(*s, 0, "Daily Deposit", "000001", "500", "");
    typeLine(*s, 1, "Saving", "000012", "", "500");
    click(*s, "cmdUpdate");
    ASSERT_EQ(bentRows(1).size(), 2);

    // The database refuses the new credit half-way through the save.
    refuseInsertsOf777();
    s->unlockRecord();
    setCell(s->grid(), 0, frmBalanceTransfer::Credit, "777");
    setCell(s->grid(), 1, frmBalanceTransfer::Debit, "777");
    touchDate(*s);
    click(*s, "cmdUpdate");
    EXPECT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_EQ(bentRows(1), (QStringList{"PIPG 000001 1 500 0 Daily Deposits", "SAVE 000012 2 0 500 Saving Deposits"}));
    EXPECT_EQ(value("SELECT Cr_Amt FROM PipgTran WHERE Rec_No = 1").toDouble(), 500);
}

TEST_P(BalanceTransferTest, TheYearsSeriesCountsTheCommissionVouchersAndKeepsTheirCounterHeads)
{
    // Vouchers 1 to 11 of this screen and 12 of the commission transfer;
    // voucher 40 of the year before.
    for (int no = 1; no <= 11; ++no)
        postRow(db(), "SAVE", "000012", QDate(2024, 5, 1), 10, 0, "", "BENT", no);
    commissionVoucher(12, QDate(2024, 6, 1));
    postRow(db(), "SAVE", "000012", QDate(2024, 3, 1), 10, 0, "", "BENT", 40);

    auto s = openVoucher();
    EXPECT_EQ(s->VoucherList().size(), 12);
    click(*s, "cmdAdd");
    EXPECT_EQ(edit(*s, "txtRecNo")->text(), "13");

    // A typed number that a voucher holds is refused; nothing is written.
    type(*s, "txtRecNo", "5");
    typeLine(*s, 0, "Saving", "000012", "100", "");
    typeLine(*s, 1, "Other General Balance", "Rent", "", "100");
    click(*s, "cmdUpdate");
    EXPECT_EQ(warnings("is given already"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 5"), 1);
    EXPECT_TRUE(s->adding());

    // Opened on the commission voucher, the screen shows it alone; saved
    // with a new narration, its legs keep their counter heads and cheque.
    auto c = openVoucher(12);
    ASSERT_EQ(c->VoucherList().size(), 1);
    EXPECT_EQ(cell(c->grid(), 0, frmBalanceTransfer::Kind), "Saving");
    EXPECT_EQ(cell(c->grid(), 1, frmBalanceTransfer::Kind), "Other Misc.Saving");
    setCell(c->grid(), 0, frmBalanceTransfer::Narration, "security deposit");
    touchDate(*c);
    click(*c, "cmdUpdate");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    const auto legs = db().records("SELECT Sid, Cr_Ac, Dr_Ac, Chq_No, Narration FROM TranMast WHERE Rec_No = 12 "
                                   "ORDER BY Sid");
    ASSERT_EQ(legs.size(), 2);
    EXPECT_TRUE(legs[0].value("Cr_Ac").isNull());
    EXPECT_EQ(legs[0].value("Dr_Ac").toString(), "Special Savings");
    EXPECT_EQ(legs[1].value("Dr_Ac").toString(), "Saving Deposits");
    EXPECT_EQ(legs[0].value("Chq_No").toString(), "SEC-7");
    EXPECT_EQ(legs[0].value("Narration").toString(), "security deposit");

    // A leg looked up again posts to its own head: the heads no longer
    // balance, and the save says so.
    c->grid()->setCurrentCell(0, frmBalanceTransfer::AcNo);
    c->grid()->setCurrentCell(0, frmBalanceTransfer::Name);
    EXPECT_EQ(cell(c->grid(), 0, frmBalanceTransfer::Head), "Saving Deposits");
    c->unlockRecord();
    touchDate(*c);
    click(*c, "cmdUpdate");
    EXPECT_EQ(warnings("heads of the voucher do not balance"), 1);
    EXPECT_EQ(value("SELECT Dr_Ac FROM TranMast WHERE Rec_No = 12 AND Sid = 1").toString(), "Special Savings");
}

// A voucher typed under a number of its own, whose COMMIT's answer is lost:
// the clerk is told that number, the one its rows are saved and printed
// under, not the series' next.
TEST_P(BalanceTransferTest, AVoucherWhoseAnswerIsLostIsToldByTheNumberItIsSavedUnder)
{
    LostServer server(*ts);
    if (!server.active())
        GTEST_SKIP() << "the embedded database has no server to lose";
    auto s = openVoucher();
    int typed = 49;
    const auto typeVoucher = [&] {
        click(*s, "cmdAdd");
        type(*s, "txtRecNo", QString::number(++typed));
        typeLine(*s, 0, "Saving", "000012", "100", "");
        typeLine(*s, 1, "Other General Balance", "Rent", "", "100");
    };
    const auto rows = [](Database& db) {
        return db.scalar("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'BENT'").toLongLong();
    };
    const std::unique_ptr<Database> direct = ts->openAnother();
    server.meetEachLostAnswer(typeVoucher, [&] { click(*s, "cmdUpdate"); }, rows, 2,
                              [&](const QString& way, const QStringList& words) {
                                  EXPECT_EQ(direct->scalar("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'BENT' AND "
                                                           "Rec_No = ?",
                                                           {typed})
                                                .toInt(),
                                            2);
                                  if (way.startsWith("the answer"))
                                      EXPECT_TRUE(words.join(' ').contains(
                                          QStringLiteral("The entry was saved as No %1 before the connection was "
                                                         "lost.")
                                              .arg(typed)))
                                          << words.join(" | ").toStdString();
                              });
}

TEST_P(BalanceTransferTest, RemoveTakesBothKindsOfRowsButNotAnAuthorisedVoucher)
{
    auto s = openVoucher();
    click(*s, "cmdAdd");
    typeLine(*s, 0, "Daily Deposit", "000001", "", "300");
    typeLine(*s, 1, "Other General Balance", "Rent", "300", "");
    click(*s, "cmdUpdate");
    EXPECT_EQ(bentRows(1), (QStringList{"PIPG 000001 1 0 300 Daily Deposits", "  2 300 0 Rent"}));
    click(*s, "cmdAdd");
    typeLine(*s, 0, "Saving", "000012", "", "50");
    typeLine(*s, 1, "Other General Balance", "Salary", "50", "");
    click(*s, "cmdUpdate");
    ASSERT_EQ(s->VoucherList().size(), 2);

    // Voucher 2 is authorised: it stays.
    db().exec("UPDATE TranMast SET AuditStatus = 'Y' WHERE Rec_No = 2");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(messagesNumbered(22), 1);
    EXPECT_EQ(bentRows(2).size(), 2);

    // Voucher 1 goes with its daily deposit row.
    click(*s, "cmdFirst");
    EXPECT_EQ(edit(*s, "txtRecNo")->text(), "1");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_TRUE(bentRows(1).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran"), 0);
    EXPECT_EQ(s->VoucherList().size(), 1);
    EXPECT_EQ(edit(*s, "txtRecNo")->text(), "2");
}

TEST_P(BalanceTransferTest, WhatTheSaveRefuses)
{
    struct Case {
        const char* what;
        QDate date;
        QList<BalanceTransferLine> lines;
        const char* refusal;  // a warning's words; "19", "43": that numbered message
    };
    const BalanceTransferLine saving{1, "SAVE", "000012", 0, 100, "", "Saving Deposits"};
    const BalanceTransferLine rent{2, "", "", 100, 0, "", "Rent"};
    const Case cases[] = {
        {"no line above 0", kDay, {{1, "", "", 0, 0, "", ""}}, "no line with an amount"},
        // No line the clerk typed is left out without a word.
        {"a line of an account with no amount", kDay, {saving, rent, {3, "SAVE", "000012", 0, 0, "", "Saving Deposits"}},
         "Line 3 has no amount"},
        {"a line below 0", kDay, {saving, rent, {3, "", "", -5, 0, "", "Rent"}}, "Line 3: an amount cannot be below 0"},
        {"an account its master does not hold", kDay, {{1, "SAVE", "000099", 0, 100, "", "Saving Deposits"}, rent},
         "no Saving account 000099"},
        {"a line without its account", kDay, {{1, "SAVE", "", 0, 100, "", "Saving Deposits"}, rent},
         "no account number"},
        {"a head that is not in the chart", kDay, {saving, {2, "", "", 100, 0, "", "Bonus"}}, "19"},
        {"an account line without a posting head", kDay, {{1, "SAVE", "000012", 0, 100, "", ""}, rent}, "19"},
        {"a kind the voucher does not move", kDay, {{1, "DIVD", "000001", 0, 100, "", "Rent"}, rent},
         "does not move"},
        {"outside the financial year", QDate(2024, 3, 31), {saving, rent}, "outside the financial year"},
        {"after the working date", QDate(2024, 6, 16), {saving, rent}, "43"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ts->dialogs.clear();
        const BalanceTransferVoucher v{0, c.date, c.lines};
        EXPECT_THROW(CheckBalanceTransfer(session(), v, true, {}), Refused);
        const QString refusal = QString::fromLatin1(c.refusal);
        if (refusal == "19" || refusal == "43")
            EXPECT_EQ(messagesNumbered(refusal.toInt()), 1);
        else
            EXPECT_EQ(warnings(refusal), 1);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
}

TEST_P(BalanceTransferTest, EachKindFillsItsLineAndAnotherKindClearsIt)
{
    postRow(db(), "LOAN", "000045", QDate(2024, 4, 2), 0, 20000);
    db().exec("INSERT INTO PipgTran (Num, TranDate, TranType, Cr_Amt, Dr_Amt) VALUES ('000001', ?, '**', 700, 0)",
              {dateParam(QDate(2024, 4, 1))});
    auto s = openVoucher();
    click(*s, "cmdAdd");
    QTableWidget* g = s->grid();
    typeLine(*s, 0, "Loans", "45", "", "");
    typeLine(*s, 1, "Fix Deposit", "7", "", "");
    typeLine(*s, 2, "Daily Deposit", "1", "", "");
    typeLine(*s, 3, "Other General Balance", "Rent", "", "");
    struct Line {
        int row;
        const char* balance;
        const char* code;
        const char* head;
    };
    for (const Line& l : {Line{0, "-20000", "LOAN", "Gold Loans"}, Line{1, "0", "FIXD", "Gold FD"},
                          Line{2, "700", "PIPG", "Daily Deposits"}, Line{3, "0", "", "Rent"}}) {
        SCOPED_TRACE(l.row);
        EXPECT_EQ(cell(g, l.row, frmBalanceTransfer::Balance), l.balance);
        EXPECT_EQ(cell(g, l.row, frmBalanceTransfer::Code), l.code);
        EXPECT_EQ(cell(g, l.row, frmBalanceTransfer::Head), l.head);
    }

    // The heads a head line offers leave the cash head out.
    EXPECT_TRUE(s->HeadList().contains("Rent"));
    EXPECT_FALSE(s->HeadList().contains("Cash"));

    // Another kind on a filled line: its account goes, code and head follow.
    setCell(g, 0, frmBalanceTransfer::Kind, "Saving");
    EXPECT_EQ(cell(g, 0, frmBalanceTransfer::AcNo), "");
    EXPECT_EQ(cell(g, 0, frmBalanceTransfer::Balance), "");
    EXPECT_EQ(cell(g, 0, frmBalanceTransfer::Code), "SAVE");
    EXPECT_EQ(cell(g, 0, frmBalanceTransfer::Head), "Saving Deposits");

    // One side of a line empties the other; Delete takes a line out.
    setCell(g, 2, frmBalanceTransfer::Debit, "200");
    setCell(g, 2, frmBalanceTransfer::Credit, "500");
    EXPECT_EQ(cell(g, 2, frmBalanceTransfer::Debit), "");
    g->setFocus();
    g->setCurrentCell(2, frmBalanceTransfer::Narration);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_TRUE(g->isRowHidden(2));
    EXPECT_EQ(s->form().text("lblTotCr"), "0");
}

TEST_P(BalanceTransferTest, TheDrillDownOpensTheVoucherOfTheRowsNumber)
{
    commissionVoucher(12, QDate(2024, 6, 1));
    postRow(db(), "SAVE", "000012", QDate(2024, 5, 1), 10, 0, "", "BENT", 3);
    const qint64 leg = value("SELECT MAX(Rno) FROM TranMast WHERE Rec_No = 12").toLongLong();
    const VoucherScreens saved = voucherScreens();
    registerVoucherScreens(voucherScreens());
    QMdiArea area;
    auto* ledger = new QWidget;
    area.addSubWindow(ledger);
    auto* opened = qobject_cast<frmBalanceTransfer*>(kovira::openVoucher(session(), ledger, leg));
    voucherScreens() = saved;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->RcptNo, 12);
    ASSERT_EQ(opened->VoucherList().size(), 1);
    EXPECT_EQ(edit(*opened, "txtRecNo")->text(), "12");
}

class OldBalanceTransferTest : public BalanceTransferTest {
protected:
    std::unique_ptr<frmOldBalanceTransfer> openOld() { return open<frmOldBalanceTransfer>(); }

    static void chooseKind(frmOldBalanceTransfer& s, const char* list, const QString& kind)
    {
        auto* c = s.findChild<QComboBox*>(list);
        c->setFocus();
        c->setCurrentIndex(c->findText(kind));
        QApplication::processEvents();
    }
    // One side: its kind, then its account, each left as Tab leaves it.
    static void fillSide(frmOldBalanceTransfer& s, const char* list, const char* acNoField, const QString& kind,
                         const QString& acNo)
    {
        chooseKind(s, list, kind);
        type(s, acNoField, acNo);
        focus(s, "txtNarration");
    }
    void transfer(frmOldBalanceTransfer& s, const QString& fromKind, const QString& from, const QString& intoKind,
                  const QString& into, const QString& amount)
    {
        click(s, "cmdAdd");
        // The kinds stay from the transfer before; a side without one is reset.
        for (const auto& [list, acNoField, kind, acNo] :
             {std::tuple{"cboFromType", "txtFromAcNo", fromKind, from}, std::tuple{"cboIntoType", "txtIntoAcNo", intoKind, into}}) {
            if (kind.isEmpty())
                s.findChild<QComboBox*>(list)->setCurrentIndex(-1);
            else
                fillSide(s, list, acNoField, kind, acNo);
        }
        type(s, "txtAmt", amount);
        type(s, "txtNarration", "by letter");
        click(s, "cmdUpdate");
    }
};

TEST_P(OldBalanceTransferTest, OneAmountMovesFromOneAccountToAnother)
{
    auto s = openOld();
    click(*s, "cmdUpdate");
    EXPECT_EQ(ts->dialogs.messages.last().text, "you need to Add first");

    transfer(*s, "Saving", "12", "Loan", "45", "500");
    EXPECT_EQ(edit(*s, "txtFromAcNo")->text(), "");  // cleared after the save
    const auto rows = db().records("SELECT M_Type, RptMod, AcNo, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Rec_No, Sid, "
                                   "Narration FROM TranMast ORDER BY Rno");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("M_Type").toString() + rows[0].value("RptMod").toString() + rows[0].value("AcNo").toString(),
              "SAVESAVE000012");
    EXPECT_EQ(rows[0].value("Dr_Amt").toDouble(), 500);
    EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "Saving Deposits");
    EXPECT_EQ(rows[1].value("M_Type").toString() + rows[1].value("RptMod").toString() + rows[1].value("AcNo").toString(),
              "LOANLOAN000045");
    EXPECT_EQ(rows[1].value("Cr_Amt").toDouble(), 500);
    EXPECT_EQ(rows[1].value("Cr_Ac").toString(), "Gold Loans");
    for (const auto& r : rows) {
        EXPECT_TRUE(r.value("Dr_Ac").isNull());
        EXPECT_EQ(r.value("Rec_No").toDouble(), 0);
        EXPECT_EQ(r.value("Sid").toDouble(), 0);
        EXPECT_EQ(r.value("Narration").toString(), "by letter");
    }
    EXPECT_FALSE(s->adding());

    // A ledger head on one side: one row, the head as its counter head; a
    // daily deposit side adds its PipgTran row.
    transfer(*s, "Other Gen. Balance", "Rent", "Daily Saving", "1", "75");
    const auto daily = db().records("SELECT Cr_Ac, Dr_Ac, Cr_Amt FROM TranMast WHERE M_Type = 'PIPG'");
    ASSERT_EQ(daily.size(), 1);
    EXPECT_EQ(daily[0].value("Cr_Ac").toString(), "Daily Deposits");
    EXPECT_EQ(daily[0].value("Dr_Ac").toString(), "Rent");
    EXPECT_EQ(value("SELECT Cr_Amt FROM PipgTran WHERE Num = '000001'").toDouble(), 75);
}

TEST_P(OldBalanceTransferTest, ARefusedTransferWritesNothingAndClearsNothing)
{
    struct Case {
        const char* what;
        const char* fromKind;
        const char* from;
        const char* intoKind;
        const char* into;
        const char* amount;
        const char* refusal;
    };
    const Case cases[] = {
        {"head to head", "Other Gen. Balance", "Rent", "Other Gen. Balance", "Salary", "10", "Both sides are ledger heads"},
        {"amount 0", "Saving", "12", "Loan", "45", "0", "above 0"},
        {"an amount with a comma", "Saving", "12", "Loan", "45", "1,500", "is not an amount"},
        {"no credit side", "Saving", "12", "", "", "10", "Credit Into Type"},
        {"an account that is not there", "Saving", "99", "Loan", "45", "10", "There is no debit account 000099"},
        {"one account on both sides", "Saving", "12", "Saving", "12", "10", "the same account"},
    };
    auto s = openOld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ts->dialogs.clear();
        transfer(*s, c.fromKind, c.from, c.intoKind, c.into, c.amount);
        EXPECT_EQ(warnings(c.refusal), 1);
        EXPECT_EQ(edit(*s, "txtAmt")->text(), c.amount);
        EXPECT_TRUE(s->adding());
        click(*s, "cmdCancel");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran"), 0);
}

TEST_P(OldBalanceTransferTest, TheLookupKeysOpenTheListOfTheSidesKindAndOfNarrations)
{
    addMember(db(), "000001", "Ramesh Shah");
    db().exec("INSERT INTO CsavMast (CsNo, MemNo) VALUES ('000005', '000001')");
    auto s = openOld();
    click(*s, "cmdAdd");
    chooseKind(*s, "cboFromType", "Compulsory Saving");
    type(*s, "txtFromAcNo", "Ram");
    ts->dialogs.lookups.enqueue({.typed = "Ram"});
    QTest::keyClick(edit(*s, "txtFromAcNo"), Qt::Key_PageDown);
    ASSERT_EQ(ts->dialogs.lookupRequests.size(), 1);
    EXPECT_EQ(ts->dialogs.lookupRequests[0].request.table, "vwCsDetail");
    EXPECT_EQ(ts->dialogs.lookupRequests[0].request.field, "Name");
    EXPECT_EQ(edit(*s, "txtFromAcNo")->text(), "000005");
    // Not in the amount.
    QTest::keyClick(edit(*s, "txtAmt"), Qt::Key_PageDown);
    EXPECT_EQ(ts->dialogs.lookupRequests.size(), 1);

    // The voucher's narration cell looks up the narrations, then goes on
    // to the next line.
    db().exec("INSERT INTO Co_NrMas (Name) VALUES ('Transfer to saving')");
    auto v = openVoucher();
    click(*v, "cmdAdd");
    typeLine(*v, 0, "Saving", "000012", "10", "");
    v->grid()->setFocus();
    v->grid()->setCurrentCell(0, frmBalanceTransfer::Narration);
    ts->dialogs.lookups.enqueue({.typed = "Tra"});
    QTest::keyClick(v->grid(), Qt::Key_PageDown);
    EXPECT_EQ(cell(v->grid(), 0, frmBalanceTransfer::Narration), "Transfer to saving");
    EXPECT_EQ(v->grid()->currentRow(), 1);
    EXPECT_EQ(v->grid()->currentColumn(), frmBalanceTransfer::Kind);
}

KOVIRA_INSTANTIATE_ENGINES(BalanceTransferTest);
KOVIRA_INSTANTIATE_ENGINES(OldBalanceTransferTest);

} // namespace kovira::test
