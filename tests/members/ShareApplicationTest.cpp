// The share application, with the cash row of its money, and the member
// address editor.

#include "MembersFixture.h"

#include "ledger/HeadBalance.h"
#include "ledger/ReceiptLookups.h"
#include "members/frmMemberAddress.h"
#include "members/frmShareApplication.h"
#include "support/SocietyRows.h"

using namespace kovira;
using namespace kovira::test;

namespace {

const char* const kVoucherFields[] = {"txtRecNo", "txtAmount", "txtShareAppl", "txtCashBank", "lblRecNo"};

class ShareApplicationTest : public MembersTest {
protected:
    void SetUp() override
    {
        MembersTest::SetUp();
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('CASH A/C', 'CASH')");
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('SHARE APPLICATION A/C', 'LIABILITY')");
        session().PolicyIni.WriteValue("GENERAL", "Cash", "CASH A/C");
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
        // The last receipt of the year so far.
        postRow(db(), "SAVE", "000001", QDate(2024, 5, 2), 100, 0, "D", "SAVE", 14);
    }

    void typeApplication(QWidget& f, const QString& name, const QString& amount)
    {
        type(f, "txtName", name);
        type(f, "dtpOp_Dt", "01/06/2024");
        type(f, "txtAmount", amount);
        type(f, "txtShareAppl", "SHARE APPLICATION A/C");
    }
    int cashRows() { return count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'CASH'"); }
    int applications() { return count("SELECT COUNT(*) FROM ShareApplicationForm"); }

    void refuseInsertsInto(const QString& table)
    {
        if (db().engine() == Engine::SQLite) {
            db().exec(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                                     "'refused for the test'); END").arg(table));
        } else {
            db().exec("CREATE OR REPLACE FUNCTION refuse_insert() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                      "'refused for the test'; END $$ LANGUAGE plpgsql");
            db().exec(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                     "refuse_insert()").arg(table));
        }
    }
};

TEST_P(ShareApplicationTest, ANewApplicationWritesItsRowAndItsCashRowTogether)
{
    db().exec("INSERT INTO ByCastMas (Name) VALUES ('Patel')");
    auto f = open<frmShareApplication>();
    for (const char* field : kVoucherFields)
        EXPECT_FALSE(shown(*f, field)) << field;

    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtMno"), "000001");
    EXPECT_EQ(text(*f, "txtRecNo"), "15");
    EXPECT_EQ(text(*f, "txtCashBank"), "CASH A/C");
    for (const char* field : kVoucherFields)
        EXPECT_TRUE(shown(*f, field)) << field;
    typeApplication(*f, "Hemant Vyas", "250.50");
    typeCombo(*f, "cboByCast", "Patel");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    ASSERT_TRUE(dialogs().messages.isEmpty());

    QSqlQuery a = db().query("SELECT NAME, ByCast, OP_DT, ORIMNO FROM ShareApplicationForm WHERE MNO = '000001'");
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).toString(), "Hemant Vyas");
    EXPECT_EQ(a.value(1).toString(), "Patel");
    EXPECT_EQ(toDate(a.value(2)), QDate(2024, 6, 1));
    EXPECT_TRUE(a.value(3).isNull());

    QSqlQuery t = db().query("SELECT Rec_No, Cr_Ac, Dr_Ac, Cr_Amt, Dr_Amt, Narration, M_Type, TranDate FROM TranMast "
                             "WHERE RptMod = 'CASH'");
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.value(0).toInt(), 15);
    EXPECT_EQ(t.value(1).toString(), "CASH A/C");
    EXPECT_EQ(t.value(2).toString(), "SHARE APPLICATION A/C");
    EXPECT_DOUBLE_EQ(t.value(3).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(t.value(4).toDouble(), 250.5);
    EXPECT_EQ(t.value(5).toString(), "Hemant Vyas");
    EXPECT_EQ(t.value(6).toString(), "CASH");
    EXPECT_EQ(toDate(t.value(7)), QDate(2024, 6, 1));
    EXPECT_FALSE(t.next());
    // Money received: the cash head is debited, the share application head credited.
    EXPECT_DOUBLE_EQ(headBalance(db(), "CASH A/C", QDate(2024, 6, 30)), -250.5);
    EXPECT_DOUBLE_EQ(headBalance(db(), "SHARE APPLICATION A/C", QDate(2024, 6, 30)), 250.5);
    EXPECT_EQ(session().PolicyIni.GetValue("GENERAL", "ShareAppl"), "SHARE APPLICATION A/C");
    for (const char* field : kVoucherFields)
        EXPECT_FALSE(shown(*f, field)) << field;

    // A change to a stored application posts nothing more.
    f->unlockRecord();
    type(*f, "txtName", "Hemant K. Vyas");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT NAME FROM ShareApplicationForm WHERE MNO = '000001'").toString(), "Hemant K. Vyas");
    EXPECT_EQ(cashRows(), 1);

    // The next application proposes the head used first.
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtMno"), "000002");
    EXPECT_EQ(text(*f, "txtShareAppl"), "SHARE APPLICATION A/C");
    // The application's cash row carries a number of the receipt series, which
    // counts it: the next receipt does not repeat it.
    EXPECT_EQ(text(*f, "txtRecNo"), "16");
    EXPECT_EQ(NextReceiptNo(session()), 16);
}

TEST_P(ShareApplicationTest, TheReceiptNumberIsFreeInTheReceiptsAndInTheCashBook)
{
    // The cash book's vouchers stand above the receipts: the application's
    // cash row takes the number after both.
    postRow(db(), "CASH", "", QDate(2024, 5, 3), 0, 40, "", "CASH", 30);
    auto f = open<frmShareApplication>();
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtRecNo"), "31");
    typeApplication(*f, "Indu Shah", "100");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    ASSERT_TRUE(dialogs().messages.isEmpty());
    EXPECT_EQ(value("SELECT Rec_No FROM TranMast WHERE RptMod = 'CASH' AND Narration = 'Indu Shah'").toInt(), 31);
    EXPECT_EQ(NextReceiptNo(session()), 32);
}

TEST_P(ShareApplicationTest, RefusedApplicationsWriteNothingAndStayInAdd)
{
    auto f = open<frmShareApplication>();
    click(*f, "cmdAdd");
    for (const char* amount : {"", "0", "1,500", "12abc"}) {
        SCOPED_TRACE(amount);
        typeApplication(*f, "Indu Shah", amount);
        dialogs().clear();
        click(*f, "cmdUpdate");
        EXPECT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    }
    typeApplication(*f, "Indu Shah", "100");
    type(*f, "txtShareAppl", "NO SUCH HEAD");
    dialogs().clear();
    click(*f, "cmdUpdate");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("NO SUCH HEAD"));

    // The day lock: the day not open, nothing written, the entry kept.
    typeApplication(*f, "Indu Shah", "100");
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].title, "Day Open");
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    EXPECT_EQ(text(*f, "txtName"), "Indu Shah");
    openDay(QDate(2024, 6, 1));

    // The cash row refused by the database: the application is not stored either.
    refuseInsertsInto("TranMast");
    f->doCommand("Update");
    EXPECT_EQ(dialogs().errors.size(), 1);
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    EXPECT_EQ(applications(), 0);
    EXPECT_EQ(cashRows(), 0);
}

TEST_P(ShareApplicationTest, AStoredNumberTurnsTheAdditionIntoItsEditAndAClosedOneStays)
{
    db().exec("INSERT INTO ShareApplicationForm (MNO, NAME, OP_DT, CL_DT) VALUES ('A00012', 'Jaya', '2024-04-02', "
              "'2024-05-01')");
    auto f = open<frmShareApplication>();
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtMno"), "A00013");
    type(*f, "txtMno", "a12");
    focus(*f, "txtName");
    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_EQ(text(*f, "txtMno"), "A00012");
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
    EXPECT_EQ(text(*f, "txtName"), "Jaya");
    type(*f, "txtName", "Jaya Changed");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(8), 1) << "a closed application keeps what it held";
    EXPECT_EQ(text(*f, "txtName"), "Jaya");
    EXPECT_EQ(value("SELECT NAME FROM ShareApplicationForm").toString(), "Jaya");
    EXPECT_EQ(cashRows(), 0);
}

using MemberAddressTest = MembersTest;

TEST_P(MemberAddressTest, OkWritesTheSixColumnsAsTypedAndCancelWritesNothing)
{
    addMember(db(), "000070", "Borrower");
    addMember(db(), "000071", "Second Guarantor");
    db().exec("UPDATE MMMember SET RPhone1 = '123' WHERE Mno = '000071'");

    dialogs().modals.enqueue([](QWidget* w) {
        type(*w, "txtRPhone1", "555");
        click(*w, "cmdCancel");
    });
    ShowMemberAddress(session(), "000071");
    EXPECT_EQ(value("SELECT RPhone1 FROM MMMember WHERE Mno = '000071'").toString(), "123");

    QString shownName;
    dialogs().modals.enqueue([&](QWidget* w) {
        shownName = text(*w, "txtName");
        typeMemo(*w, "txtRAddress", "O'Brien Lane");
        QTest::keyClick(w->findChild<QPlainTextEdit*>("txtRAddress"), Qt::Key_Return);
        QTest::keyClicks(w->findChild<QPlainTextEdit*>("txtRAddress"), "Ward 4");
        erase(*w, "txtRPhone1");
        click(*w, "cmdOK");
    });
    ShowMemberAddress(session(), "000071");
    EXPECT_EQ(shownName, "Second Guarantor");
    EXPECT_EQ(value("SELECT RAddress FROM MMMember WHERE Mno = '000071'").toString(), "O'Brien Lane\nWard 4");
    const QVariant phone = value("SELECT RPhone1 FROM MMMember WHERE Mno = '000071'");
    EXPECT_FALSE(phone.isNull());
    EXPECT_EQ(phone.toString(), "");
    EXPECT_EQ(value("SELECT RAddress FROM MMMember WHERE Mno = '000070'").toString(), "Borrower, Main Road");
    EXPECT_EQ(value("SELECT Name FROM MMMember WHERE Mno = '000071'").toString(), "Second Guarantor");
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(ShareApplicationTest);
KOVIRA_INSTANTIATE_ENGINES(MemberAddressTest);

} // namespace
