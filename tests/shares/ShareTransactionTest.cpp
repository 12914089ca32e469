// The share transaction screen: deposits, refunds with the certificates they
// take back, the re-purchase voucher, and removal.

#include "SharesFixture.h"

#include "core/AmountInWords.h"
#include "shares/ShareTransactions.h"
#include "shares/ShareVoucher.h"
#include "shares/frmMembTran.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

class ShareTransactionTest : public SharesTest {
protected:
    static void choose(QWidget& w, const char* combo, const QString& text)
    {
        auto* c = w.findChild<QComboBox*>(combo);
        ASSERT_NE(c, nullptr) << combo;
        c->setCurrentIndex(c->findText(text));
    }
    // A new entry typed up to its amount.
    void typeEntry(frmMembTran& f, const QString& mno, const QString& type_)
    {
        click(f, "cmdAdd");
        type(f, "txtAcNo", mno);
        type(f, "txtRec_No", "7");
        type(f, "dtpTranDate", "10/06/2024");
        choose(f, type_ == "CR" ? "cboTranType" : "cboTranType", type_ == "CR" ? "Share Deposit" : "Share Refund");
    }
    // Marks the certificates of these numbers in the refund's grid.
    static void mark(frmMembTran& f, const QStringList& certNos)
    {
        auto* grid = f.findChild<QTableWidget*>("VSFlexGrid1");
        ASSERT_TRUE(grid->isVisible());
        for (int r = 0; r < grid->rowCount(); ++r)
            if (certNos.contains(grid->item(r, 2)->text())) {
                grid->setCurrentCell(r, 1);
                f.toggleCertificateMark();
            }
    }
    int shareRows() { return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'MEMB'"); }
    int returned() { return count("SELECT COUNT(*) FROM ShareReg WHERE Retu_Date IS NOT NULL"); }
};

TEST_P(ShareTransactionTest, ADepositWritesOnlyItsCreditAmount)
{
    auto f = open<frmMembTran>();
    typeEntry(*f, "12", "CR");
    EXPECT_FALSE(enabled(*f, "txtDr_Amt"));
    type(*f, "txtCr_Amt", "500");
    type(*f, "txtNarration", "Shares bought");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.first().text.toStdString();
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();

    QSqlQuery q = db().query("SELECT AcNo, Cr_Amt, Dr_Amt, M_Type, RptMod, Sid, Payment, Dr_Ac, Cr_Ac, TranType, "
                             "Rec_No, TranDate FROM TranMast");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "000012");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 500);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0);
    EXPECT_EQ(q.value(3).toString(), "MEMB");
    EXPECT_EQ(q.value(4).toString(), "MEMB");
    EXPECT_EQ(q.value(5).toDouble(), 0);
    EXPECT_EQ(q.value(6).toString(), "");
    EXPECT_EQ(q.value(7).toString(), "CASH A/C");
    EXPECT_EQ(q.value(8).toString(), "SHARE CAPITAL");
    EXPECT_EQ(q.value(9).toString(), "Share Deposit");
    EXPECT_EQ(q.value(10).toInt(), 7);
    EXPECT_EQ(toDate(q.value(11)), QDate(2024, 6, 10));
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_EQ(returned(), 0);
}

// An entry typed with the keyboard: Tab goes down the screen from the member
// number to the receipt number, the date and the type, past the member's
// name and balance, which only show; the balance is shown on the way.
TEST_P(ShareTransactionTest, TabGoesDownTheScreenPastTheNameAndBalance)
{
    auto f = open<frmMembTran>();
    click(*f, "cmdAdd");
    ASSERT_EQ(QApplication::focusWidget(), f->findChild<QWidget*>("txtAcNo"));
    QTest::keyClicks(QApplication::focusWidget(), "12");
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited.join(' '), "txtRec_No dtpTranDate cboTranType");
    EXPECT_EQ(text(*f, "lblMName"), "Ramesh Patel");
    EXPECT_EQ(text(*f, "txtBalance"), "0");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.first().text.toStdString();
}

TEST_P(ShareTransactionTest, TypesMadeLaterAreOfferedTheBalanceFollowsTheSaveAndPrintSaysWhatItPrints)
{
    db().exec("DELETE FROM CoTypMas");
    auto f = open<frmMembTran>();
    auto* types = f->findChild<QComboBox*>("cboTranType");
    EXPECT_EQ(types->count(), 0);
    // The types are made while the screen is open: entering the list offers them.
    db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES ('Share Deposit', 'CR', 'MEMBER')");
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "12");
    focus(*f, "cboTranType");
    EXPECT_EQ(types->count(), 1);
    choose(*f, "cboTranType", "Share Deposit");
    EXPECT_EQ(text(*f, "txtBalance"), "0");
    type(*f, "txtCr_Amt", "500");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.first().text.toStdString();
    EXPECT_EQ(shareRows(), 1);
    EXPECT_EQ(text(*f, "txtBalance"), "500") << "the balance as the save left it";

    // Print on a deposit: there is no re-purchase voucher, and it says so.
    click(*f, "cmdPrint");
    EXPECT_TRUE(dialogs().previews.isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("nothing to print")) << dialogs().messages[0].text.toStdString();
}

TEST_P(ShareTransactionTest, AShareReceiptTakesItsNumberFromTheSocietysOneSeriesOfReceipts)
{
    // Saving receipt 7 of the year.
    TranRow saving;
    saving.Rec_No = 7;
    saving.TranDate = QDate(2024, 5, 2);
    saving.M_Type = AccountKind::SAVE;
    saving.RptMod = AccountKind::SAVE;
    saving.AcNo = "000001";
    saving.Cr_Amt = 100;
    saving.Cr_Ac = "SHARE CAPITAL";
    saving.Dr_Ac = "CASH A/C";
    insertTranRow(db(), saving);

    auto f = open<frmMembTran>();
    typeEntry(*f, "12", "CR");
    type(*f, "txtCr_Amt", "500");
    // typeEntry typed 7 over the number proposed: it is taken.
    click(*f, "cmdUpdate");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("Receipt number 7 is already given"));
    EXPECT_EQ(shareRows(), 0);
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);

    click(*f, "cmdCancel");
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtRec_No"), "8") << "the next receipt of the year, whatever wrote the last";
    type(*f, "txtAcNo", "12");
    type(*f, "dtpTranDate", "10/06/2024");
    choose(*f, "cboTranType", "Share Deposit");
    type(*f, "txtCr_Amt", "500");
    // Another desk takes receipt 8 meanwhile: this one is saved as 9.
    saving.Rec_No = 8;
    insertTranRow(db(), saving);
    dialogs().clear();
    click(*f, "cmdUpdate");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "Saved as No 9: No 8 was taken meanwhile at another desk.");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'MEMB' AND Rec_No = 9"), 1);
}

TEST_P(ShareTransactionTest, ARefundStampsItsCertificatesWithItsRowAndPrintsItsVoucher)
{
    shareRow("000012", 1500, 0);
    const qint64 a = certificate("000012", 1, 1, 1, 50, 500);
    const qint64 b = certificate("000012", 1, 2, 51, 100, 500);
    certificate("000012", 1, 3, 101, 150, 500);
    certificate("000013", 1, 4, 151, 200, 500);

    auto f = open<frmMembTran>();
    typeEntry(*f, "12", "DB");
    EXPECT_FALSE(enabled(*f, "txtCr_Amt"));
    type(*f, "txtDr_Amt", "1000");
    focus(*f, "txtNarration");
    auto* grid = f->findChild<QTableWidget*>("VSFlexGrid1");
    ASSERT_EQ(grid->rowCount(), 3);  // the member's own certificates only
    mark(*f, {"1", "2"});
    EXPECT_EQ(f->markedCertificates(), (QList<qint64>{a, b}));
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.first().text.toStdString();
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();

    QSqlQuery q = db().query("SELECT Rno, Dr_Amt, Cr_Amt FROM TranMast WHERE M_Type = 'MEMB' AND Dr_Amt > 0");
    ASSERT_TRUE(q.next());
    const qint64 rno = q.value(0).toLongLong();
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE Retu_Date = ? AND RetuRno = ?", {QDate(2024, 6, 10), rno}), 2);
    EXPECT_EQ(returned(), 2);

    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& voucher = dialogs().previews.first();
    EXPECT_EQ(voucher.texts("txtShareBal"), QStringList{"1000.00"});
    EXPECT_EQ(voucher.texts("Text8"), QStringList{"1000.00"});
    EXPECT_EQ(voucher.texts("txtInWord"), QStringList{AmountInWords(1000, "", "English")});
    EXPECT_EQ(voucher.texts("txtName"), QStringList{"Ramesh Patel"});
    EXPECT_EQ(voucher.texts("txtPaidBy"), QStringList{"CASH A/C"});
    EXPECT_EQ(voucher.texts("Text1"), QStringList{"10/06/2024"});
    EXPECT_TRUE(voucher.texts("lblCsAmt").isEmpty());

    // Removing the refund gives its certificates back.
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdLast");
    click(*f, "cmdRemove");
    EXPECT_EQ(shareRows(), 1);
    EXPECT_EQ(returned(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE RetuRno IS NOT NULL"), 0);
}

TEST_P(ShareTransactionTest, RefusedEntriesWriteNothing)
{
    shareRow("000012", 800, 0);
    certificate("000012", 1, 1, 1, 50, 500);
    certificate("000012", 1, 2, 51, 100, 500);
    certificate("000012", 1, 3, 101, 130, 300, QDate(2024, 5, 1));
    struct Case {
        const char* what;
        const char* type;
        const char* amount;
        QStringList marks;
        const char* said;
    };
    for (const Case& c : {Case{"no type", "", "500", {}, "transaction type"},
                          Case{"no amount", "DB", "0", {}, "debit amount"},
                          Case{"marks short of the amount", "DB", "800", {"1"}, "come to 500.00"},
                          Case{"above the balance", "DB", "1000", {"1", "2"}, "share balance of 800.00"},
                          Case{"a returned certificate", "DB", "800", {"1", "3"}, "come to 500.00"},
                          Case{"letters", "CR", "5OO", {}, "is not an amount"}}) {
        auto f = open<frmMembTran>();
        click(*f, "cmdAdd");
        type(*f, "txtAcNo", "12");
        type(*f, "dtpTranDate", "10/06/2024");
        if (QString(c.type) == "DB")
            choose(*f, "cboTranType", "Share Refund");
        else if (QString(c.type) == "CR")
            choose(*f, "cboTranType", "Share Deposit");
        type(*f, QString(c.type) == "CR" ? "txtCr_Amt" : "txtDr_Amt", c.amount);
        focus(*f, "txtNarration");
        if (!c.marks.isEmpty())
            mark(*f, c.marks);
        dialogs().clear();
        click(*f, "cmdUpdate");
        ASSERT_EQ(dialogs().messages.size(), 1) << c.what;
        EXPECT_TRUE(dialogs().messages.first().text.contains(c.said))
            << c.what << ": " << dialogs().messages.first().text.toStdString();
        EXPECT_EQ(shareRows(), 1) << c.what;
        EXPECT_EQ(returned(), 1) << c.what;
        EXPECT_TRUE(dialogs().previews.isEmpty()) << c.what;
        EXPECT_TRUE(f->addMode()) << c.what;
    }
}

// A certificate is the member's whose number the register holds, as the
// books compare numbers: a long s or a KELVIN SIGN makes another member's
// number, whose certificate a refund cannot take back.
TEST_P(ShareTransactionTest, ARefundTakesNoCertificateOfALookAlikeMembersNumber)
{
    const struct {
        const char* member;  // UTF-8
        const char* holder;  // of the certificate
        bool taken;
    } cases[] = {
        {"S00012", "\xc5\xbf" "00012", false},
        {"K00012", "\xe2\x84\xaa" "00012", false},
        {"I00012", "\xc4\xb1" "00012", false},
        {"S00012", "s00012", true},
    };
    double certNo = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        const QString member = QString::fromUtf8(c.member), holder = QString::fromUtf8(c.holder);
        for (const QString& mno : {member, holder})
            if (count("SELECT COUNT(*) FROM MMMember WHERE Mno = ?", {mno}) == 0)
                addTypedMember(mno, "Look Alike", RegularMember);
        shareRow(member, 500, 0);
        const qint64 cert = certificate(holder, 1, ++certNo, certNo * 100, certNo * 100 + 49, 500);
        ShareEntry e;
        e.acNo = member;
        e.tranDate = QDate(2024, 6, 10);
        e.tranType = "Share Refund";
        e.drAmt = 500;
        e.drAc = "CASH A/C";
        e.crAc = "SHARE CAPITAL";
        dialogs().clear();
        if (c.taken) {
            EXPECT_NO_THROW(CheckShareEntry(session(), e, {cert}, 0));
        } else {
            EXPECT_THROW(CheckShareEntry(session(), e, {cert}, 0), Refused);
            ASSERT_EQ(dialogs().messages.size(), 1);
            EXPECT_TRUE(dialogs().messages[0].text.contains("is not of member"))
                << dialogs().messages[0].text.toStdString();
        }
    }
}

TEST_P(ShareTransactionTest, TheWriteOfARefundReadsTheBalanceAgainUnderTheMembersLock)
{
    // The screen's check saw 1500; another desk's refund of 1000 stood by
    // the time this refund of 1000 is written.
    shareRow("000012", 1500, 0);
    shareRow("000012", 0, 1000, QDate(2024, 5, 2));
    ShareEntry e;
    e.acNo = "000012";
    e.tranDate = QDate(2024, 6, 10);
    e.tranType = "DB";
    e.drAmt = 1000;
    e.drAc = "CASH A/C";
    e.crAc = "SHARE CAPITAL";
    {
        Transaction t(db());
        EXPECT_THROW(InsertShareEntry(session(), e, {}), KoviraError);
    }
    EXPECT_EQ(shareRows(), 2);
    e.drAmt = 500;
    Transaction t(db());
    EXPECT_GT(InsertShareEntry(session(), e, {}), 0);
    t.commit();
    EXPECT_EQ(shareRows(), 3);
}

TEST_P(ShareTransactionTest, ANewRefundOfAMemberWithARunningLoanAsksFirst)
{
    shareRow("000012", 500, 0);
    certificate("000012", 1, 1, 1, 50, 500);
    insertRow(db(), "LoanMast", {{"Lno", "000001"}, {"Mno", "000012"}});
    insertRow(db(), "LoanMast", {{"Lno", "000002"}, {"Mno", "000013"}, {"cl_Dt", QDate(2024, 1, 1)}});
    auto f = open<frmMembTran>();
    auto* grid = f->findChild<QTableWidget*>("VSFlexGrid1");
    typeEntry(*f, "12", "DB");
    dialogs().answers.enqueue(Answer::No);
    type(*f, "txtDr_Amt", "500");
    focus(*f, "txtNarration");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages.first().title, "Confirmation");
    EXPECT_FALSE(grid->isVisible());

    dialogs().answers.enqueue(Answer::Yes);
    type(*f, "txtDr_Amt", "500");
    focus(*f, "txtNarration");
    EXPECT_EQ(dialogs().messages.size(), 2);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->rowCount(), 1);

    // A closed loan does not count.
    click(*f, "cmdCancel");
    typeEntry(*f, "13", "DB");
    type(*f, "txtDr_Amt", "100");
    focus(*f, "txtNarration");
    EXPECT_EQ(dialogs().messages.size(), 2);
}

TEST_P(ShareTransactionTest, AChequeNumberShowsTheBankAndTakesTheBanksHead)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('STATE BANK', 'BANK')");
    post(db(), {.M_Type = "SAVE", .AcNo = "000001", .TranDate = QDate(2024, 5, 1), .TranType = "D", .Cr_Amt = 10,
                .RptMod = "SAVE", .Dr_Ac = "STATE BANK", .Chq_No = "123"});
    auto f = open<frmMembTran>();
    typeEntry(*f, "12", "CR");
    EXPECT_FALSE(shown(*f, "txtBankName"));
    type(*f, "txtChq_No", "4455");
    EXPECT_TRUE(shown(*f, "txtBankName"));
    focus(*f, "txtNarration");
    EXPECT_EQ(text(*f, "txtDr_Ac"), "STATE BANK");
    erase(*f, "txtChq_No");
    focus(*f, "txtNarration");
    EXPECT_FALSE(shown(*f, "txtBankName"));
    EXPECT_EQ(text(*f, "txtDr_Ac"), "CASH A/C");
}

TEST_P(ShareTransactionTest, AShareRowOfAnotherScreenChangesHereAndKeepsItsOwnColumns)
{
    shareRow("000012", 500, 0);
    post(db(), {.M_Type = "MEMB", .AcNo = "000012", .TranDate = QDate(2024, 5, 2), .TranType = "Share Refund",
                .Dr_Amt = 500, .RptMod = "MCLO", .Dr_Ac = "CASH A/C", .Cr_Ac = "SHARE CAPITAL", .Sid = 1});
    certificate("000012", 1, 1, 1, 50, 500, QDate(2024, 5, 2));
    auto f = open<frmMembTran>();
    click(*f, "cmdLast");
    f->unlockRecord();
    type(*f, "txtNarration", "Member left");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.first().text.toStdString();
    QSqlQuery q = db().query("SELECT Narration, RptMod, Sid, Dr_Amt FROM TranMast WHERE RptMod = 'MCLO'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Member left");
    EXPECT_EQ(q.value(1).toString(), "MCLO");
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 500);
    EXPECT_EQ(returned(), 1);
}

TEST_P(ShareTransactionTest, AnAuditedRowIsNeitherChangedNorRemoved)
{
    const qint64 rno = shareRow("000012", 500, 0);
    db().exec("UPDATE TranMast SET AuditStatus = '' WHERE Rno = ?", {rno});
    auto f = open<frmMembTran>();
    f->unlockRecord();
    type(*f, "txtNarration", "changed");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(22), 1);
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(messagesNumbered(22), 2);
    EXPECT_EQ(shareRows(), 1);
    EXPECT_TRUE(value("SELECT Narration FROM TranMast").toString().isEmpty());
}

TEST_P(ShareTransactionTest, TheVoucherOfARefundWithPaise)
{
    const auto v = buildShareRepurchaseVoucher(session(), QDate(2024, 6, 10), "000012", 250.5, "CASH A/C");
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ(v->record.number("ShareTot"), 250.5);
    EXPECT_DOUBLE_EQ(v->record.number("PblAmt"), 250.5);
    EXPECT_EQ(v->record.text("InWords"), AmountInWords(250.5, "", "English"));
    EXPECT_TRUE(v->hidden.contains("lblSaving"));
    EXPECT_FALSE(v->hidden.contains("lblShare"));
    EXPECT_FALSE(buildShareRepurchaseVoucher(session(), QDate(2024, 6, 10), "000012", 0, "CASH A/C").has_value());
}

KOVIRA_INSTANTIATE_ENGINES(ShareTransactionTest);

} // namespace
