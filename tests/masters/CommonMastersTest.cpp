// The common masters: transaction types, narrations, castes, references,
// recovery categories, loan purposes and the insurance details of loans.

#include "forms/QtFormBuilder.h"
#include "masters/RecoveryCategories.h"
#include "masters/frmByCastMaster.h"
#include "masters/frmCoTypMas.h"
#include "masters/frmCo_NrMas.h"
#include "masters/frmHetuMast.h"
#include "masters/frmRecoCat.h"
#include "masters/frmRef_Mast.h"
#include "masters/frmVima_Mas.h"
#include "MastersFixture.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class CommonMastersTest : public MastersTest {
protected:
    // The masters begin empty: the types a new society starts with are
    // taken away.
    void SetUp() override
    {
        MastersTest::SetUp();
        if (!IsSkipped())
            db().exec("DELETE FROM CoTypMas");
    }

    // Enabled navigator buttons as letters: First Previous Next Last Add
    // Update Cancel Remove, '-' when off.
    static std::string buttons(QtMasterForm& f)
    {
        std::string s;
        const char* names[] = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast",
                               "cmdAdd",   "cmdUpdate",   "cmdCancel", "cmdRemove"};
        const char* letters = "FPNLAUCR";
        for (int i = 0; i < 8; ++i)
            s += f.button(names[i])->isEnabled() ? letters[i] : '-';
        return s;
    }

    template <class Screen>
    std::unique_ptr<QtMasterForm> openMaster()
    {
        return open<Screen>();
    }

    void addMember(const char* mno, const char* name, const char* caste = nullptr)
    {
        db().exec("INSERT INTO MMMember (Mno, Name, ByCast) VALUES (?, ?, ?)",
                  {mno, name, caste ? QVariant(caste) : QVariant(QMetaType(QMetaType::QString))});
    }
    void addLoan(const char* lno, const char* mno, const char* type, bool closed = false)
    {
        db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, LoanAmt, cl_Dt) VALUES (?, ?, ?, 5000, ?)",
                  {lno, mno, type, closed ? QVariant(QDate(2024, 3, 31)) : QVariant(QMetaType(QMetaType::QDate))});
    }
};

// ---------------------------------------------------------------- every navigator screen

struct RoundTrip {
    const char* screen;
    const char* table;
    QList<QPair<const char*, QString>> typed;  // the fields of a new row
    const char* keyColumn;
    QString key;
    const char* changedField;
    QString changed;
    const char* changedColumn;
};

class CommonMastersRoundTrip : public CommonMastersTest {
public:
    std::unique_ptr<QtMasterForm> openByName(const char* screen)
    {
        const QString name = QString::fromLatin1(screen);
        if (name == "frmCo_NrMas")
            return openMaster<frmCo_NrMas>();
        if (name == "frmByCastMaster")
            return openMaster<frmByCastMaster>();
        if (name == "frmCoTypMas")
            return openMaster<frmCoTypMas>();
        if (name == "frmRef_Mast")
            return openMaster<frmRef_Mast>();
        return openMaster<frmHetuMast>();
    }
};

TEST_P(CommonMastersRoundTrip, EmptyTableAddChangeAndRemove)
{
    const RoundTrip cases[] = {
        {"frmCo_NrMas", "Co_NrMas", {{"txtName", "By cash"}}, "Name", "By cash", "txtName", "By cheque", "Name"},
        {"frmByCastMaster", "ByCastMas", {{"txtName", "Patel"}}, "Name", "Patel", "txtName", "Desai", "Name"},
        {"frmCoTypMas", "CoTypMas", {{"txtName", "RP"}, {"txtDescription", "Repayment"}}, "Name", "RP",
         "txtDescription", "Loan repayment", "Description"},
        {"frmRef_Mast", "CoRefMas", {{"txtName", "Ramesh Shah"}, {"txtRPhone1", "2652411"}}, "Name",
         "Ramesh Shah", "txtName", "Ramesh K. Shah", "Name"},
        {"frmHetuMast", "HetuMast", {{"txtName", "Dairy"}, {"txtNKMargin", "10"}}, "Name", "Dairy",
         "txtName", "Dairy cattle", "Name"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.screen);
        auto f = openByName(c.screen);
        EXPECT_EQ(buttons(*f), "----A---") << "on an empty table only Add and Exit";
        EXPECT_TRUE(f->button("cmdExit")->isEnabled());

        click(*f, "cmdAdd");
        EXPECT_EQ(QApplication::focusWidget(), f->form().widget("txtName"));
        for (const auto& [field, text] : c.typed)
            type(*f, field, text);
        click(*f, "cmdUpdate");
        EXPECT_TRUE(dialogs().messages.isEmpty());
        EXPECT_TRUE(dialogs().errors.isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), 1);
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2").arg(c.keyColumn, c.table)).toString(), c.key);
        EXPECT_EQ(f->state(), QtMasterForm::State::Browse);
        EXPECT_EQ(buttons(*f), "FPNLA--R");

        f->unlockRecord();
        type(*f, c.changedField, c.changed);
        click(*f, "cmdUpdate");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), 1);
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2").arg(c.changedColumn, c.table)).toString(), c.changed);
        EXPECT_EQ(f->state(), QtMasterForm::State::Browse);

        dialogs().answers.enqueue(Answer::Yes);
        click(*f, "cmdRemove");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), 0);
        EXPECT_EQ(buttons(*f), "----A---");
        EXPECT_TRUE(edit(*f, "txtName")->text().isEmpty());
        EXPECT_TRUE(dialogs().errors.isEmpty());
        dialogs().clear();
    }
}

TEST_P(CommonMastersRoundTrip, NamesAreRequiredAndStandOnce)
{
    db().exec("INSERT INTO Co_NrMas (Name) VALUES ('By cash')");
    db().exec("INSERT INTO ByCastMas (Name) VALUES ('Patel')");
    db().exec("INSERT INTO CoRefMas (Name) VALUES ('Ramesh Shah')");
    db().exec("INSERT INTO HetuMast (Name) VALUES ('Dairy')");
    const struct {
        const char* screen;
        const char* table;
        const char* taken;
    } cases[] = {{"frmCo_NrMas", "Co_NrMas", "By cash"},
                 {"frmByCastMaster", "ByCastMas", "Patel"},
                 {"frmRef_Mast", "CoRefMas", "Ramesh Shah"},
                 {"frmHetuMast", "HetuMast", "Dairy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        auto f = openByName(c.screen);
        for (const QString& name : {QString(c.taken), QString("  ")}) {
            click(*f, "cmdAdd");
            type(*f, "txtName", name);
            dialogs().clear();
            click(*f, "cmdUpdate");
            ASSERT_EQ(dialogs().messages.size(), 1) << name.toStdString();
            EXPECT_EQ(f->state(), QtMasterForm::State::Add) << "the typed name stays to be corrected";
            click(*f, "cmdCancel");
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), 1);
        EXPECT_EQ(edit(*f, "txtName")->text(), c.taken);
    }
}

KOVIRA_INSTANTIATE_ENGINES(CommonMastersRoundTrip);

// ---------------------------------------------------------------- transaction types

using TransactionTypeTest = CommonMastersTest;

TEST_P(TransactionTypeTest, CodesAreCapitalsOfTwoLettersOncePerModule)
{
    auto f = open<frmCoTypMas>();
    EXPECT_EQ(f->form().get<QComboBox>("lstWhichModual")->currentIndex(), -1) << "no module shown on an empty table";
    EXPECT_FALSE(checked(*f, "optCredit") || checked(*f, "optDebit"));

    click(*f, "cmdAdd");
    EXPECT_TRUE(checked(*f, "optCredit"));
    EXPECT_EQ(f->form().text("lstWhichModual"), "LOAN");
    type(*f, "txtName", "abc");
    EXPECT_EQ(edit(*f, "txtName")->text(), "AB");
    type(*f, "txtDescription", "Advance");
    click(*f, "optDebit");
    type(*f, "txtBHead", "LOAN A/C");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT DBCR FROM CoTypMas WHERE Name = 'AB' AND WhichModual = 'LOAN'").toString(), "DB");
    EXPECT_EQ(value("SELECT BHead FROM CoTypMas WHERE Name = 'AB'").toString(), "LOAN A/C");

    // The same code under another module is another type; twice under one is refused.
    for (const char* module : {"SAVING", "LOAN"}) {
        click(*f, "cmdAdd");
        type(*f, "txtName", "ab");
        f->form().setText("lstWhichModual", module);
        dialogs().clear();
        click(*f, "cmdUpdate");
    }
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("already has"));
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    click(*f, "cmdCancel");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CoTypMas WHERE Name = 'AB'"), 2);

    // A stored type keeps its code and its module; the rest may change.
    click(*f, "cmdFirst");
    f->unlockRecord();
    EXPECT_TRUE(edit(*f, "txtName")->isReadOnly());
    EXPECT_FALSE(enabled(*f, "fraModule"));
    EXPECT_TRUE(enabled(*f, "fraDBCR"));
    click(*f, "optCredit");
    type(*f, "txtDescription", "Loan advance");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT DBCR FROM CoTypMas WHERE Name = 'AB' AND WhichModual = 'LOAN'").toString(), "CR");
    EXPECT_EQ(value("SELECT Description FROM CoTypMas WHERE WhichModual = 'LOAN'").toString(), "Loan advance");
}

TEST_P(TransactionTypeTest, TheAuditMarkRefusesChangeAndRemoval)
{
    struct Case {
        QVariant mark;
        bool open;
    };
    const Case cases[] = {{QVariant(QMetaType(QMetaType::QString)), true}, {"A", true}, {"", false}, {"Y", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark.isNull() ? std::string("NULL") : c.mark.toString().toStdString());
        dialogs().answers.clear();
        db().exec("DELETE FROM CoTypMas");
        db().exec("INSERT INTO CoTypMas (Name, Description, DBCR, WhichModual, AuditStatus) "
                  "VALUES ('DP', 'Deposit', 'CR', 'SAVING', ?)",
                  {c.mark});
        auto f = open<frmCoTypMas>();
        f->unlockRecord();
        type(*f, "txtDescription", "Changed");
        dialogs().clear();
        click(*f, "cmdUpdate");
        EXPECT_EQ(value("SELECT Description FROM CoTypMas").toString(), c.open ? "Changed" : "Deposit");
        EXPECT_EQ(messagesNumbered(22), c.open ? 0 : 1);
        if (!c.open)
            click(*f, "cmdCancel");

        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        click(*f, "cmdRemove");
        EXPECT_EQ(count("SELECT COUNT(*) FROM CoTypMas"), c.open ? 0 : 1);
        EXPECT_EQ(messagesNumbered(22), c.open ? 0 : 1);
        EXPECT_EQ(messagesNumbered(13), c.open ? 1 : 0) << "an audited row is refused before the question";
    }
}

TEST_P(TransactionTypeTest, HeadAndNarrationLookupsAndStoredValuesShown)
{
    db().exec("INSERT INTO Acc_Mast (Name) VALUES ('CASH A/C')");
    db().exec("INSERT INTO Acc_Mast (Name) VALUES ('CAPITAL A/C')");
    db().exec("INSERT INTO Co_NrMas (Name) VALUES ('By cash')");
    // Stored by an older release: module in small letters, no known side.
    db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual, BHead) VALUES ('WD', 'XX', 'saving', 'CA')");
    auto f = open<frmCoTypMas>();
    EXPECT_EQ(f->form().text("lstWhichModual"), "SAVING");
    EXPECT_FALSE(checked(*f, "optCredit") || checked(*f, "optDebit"));

    QTest::keyClick(edit(*f, "txtBHead"), Qt::Key_PageDown);
    ASSERT_EQ(dialogs().lookupRequests.size(), 1);
    EXPECT_EQ(dialogs().lookupRequests[0].request.table, "Acc_Mast");
    EXPECT_EQ(dialogs().lookupRequests[0].request.searchText, "CA");
    EXPECT_EQ(edit(*f, "txtBHead")->text(), "CA") << "a cancelled lookup leaves the text";
    dialogs().lookups.enqueue({.button = Answer::Ok, .typed = "By"});
    QTest::keyClick(edit(*f, "txtBNarr"), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(dialogs().lookupRequests.last().request.table, "Co_NrMas");
    EXPECT_EQ(edit(*f, "txtBNarr")->text(), "By cash");
    QTest::keyClick(edit(*f, "txtDescription"), Qt::Key_PageDown);
    EXPECT_EQ(dialogs().lookupRequests.size(), 2) << "no lookup on the description";

    // Saving with no side shown leaves the stored side and module alone.
    f->unlockRecord();
    type(*f, "txtDescription", "Withdrawal");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(value("SELECT DBCR FROM CoTypMas").toString(), "XX");
    EXPECT_EQ(value("SELECT WhichModual FROM CoTypMas").toString(), "saving");
    EXPECT_EQ(value("SELECT Description FROM CoTypMas").toString(), "Withdrawal");
}

KOVIRA_INSTANTIATE_ENGINES(TransactionTypeTest);

// ---------------------------------------------------------------- narrations and castes

using NameListTest = CommonMastersTest;

TEST_P(NameListTest, TheListShowsEveryRowAndAChosenRowIsShown)
{
    for (const char* n : {"By cash", "By cheque", "By transfer"})
        db().exec("INSERT INTO Co_NrMas (Name) VALUES (?)", {n});
    auto f = open<frmCo_NrMas>();
    auto* grid = f->findChild<QTableWidget*>("DataGrid1");
    ASSERT_EQ(grid->rowCount(), 3);
    const QString first = edit(*f, "txtName")->text();
    EXPECT_EQ(grid->item(grid->currentRow(), 0)->text(), first);

    click(*f, "cmdPrevious");
    const std::string before = buttons(*f);
    grid->setCurrentCell(2, 0);
    EXPECT_EQ(edit(*f, "txtName")->text(), grid->item(2, 0)->text());
    EXPECT_EQ(buttons(*f), before) << "the buttons keep their states";

    // While adding, a row chosen leaves the typed text; Update adds it at the end.
    click(*f, "cmdAdd");
    type(*f, "txtName", "By adjustment");
    grid->setCurrentCell(0, 0);
    EXPECT_EQ(edit(*f, "txtName")->text(), "By adjustment");
    click(*f, "cmdUpdate");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(3, 0)->text(), "By adjustment");
    EXPECT_EQ(grid->currentRow(), 3);

    // A rename shows in the list; a removal leaves it.
    f->unlockRecord();
    type(*f, "txtName", "By journal");
    click(*f, "cmdUpdate");
    EXPECT_EQ(grid->item(3, 0)->text(), "By journal");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(grid->currentRow(), 0)->text(), edit(*f, "txtName")->text());
}

TEST_P(NameListTest, ANameOtherRowsHoldIsNeitherRenamedNorRemoved)
{
    db().exec("INSERT INTO ByCastMas (Name) VALUES ('Patel')");
    addMember("000001", "Asha Patel", "Patel");
    db().exec("INSERT INTO Co_NrMas (Name) VALUES ('By cash')");
    db().exec("INSERT INTO CoTypMas (Name, WhichModual, BNarr) VALUES ('DP', 'SAVING', 'By cash')");

    struct Case {
        std::function<std::unique_ptr<QtMasterForm>()> open;
        const char* table;
        const char* name;
        const char* use;
    };
    const Case cases[] = {
        {[this] { return openMaster<frmByCastMaster>(); }, "ByCastMas", "Patel", "1 member"},
        {[this] { return openMaster<frmCo_NrMas>(); }, "Co_NrMas", "By cash", "1 transaction type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        auto f = c.open();
        f->unlockRecord();
        type(*f, "txtName", "Renamed");
        dialogs().clear();
        click(*f, "cmdUpdate");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains(c.use));
        click(*f, "cmdCancel");

        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        click(*f, "cmdRemove");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains(c.use));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = ?").arg(c.table), {c.name}), 1);
    }
}

TEST_P(NameListTest, ACasteTakesTwentyFiveCharacters)
{
    auto f = open<frmByCastMaster>();
    click(*f, "cmdAdd");
    type(*f, "txtName", QString(26, 'K'));
    EXPECT_EQ(edit(*f, "txtName")->text().size(), 25);
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT Name FROM ByCastMas").toString(), QString(25, 'K'));
}

KOVIRA_INSTANTIATE_ENGINES(NameListTest);

// ---------------------------------------------------------------- references

using ReferenceTest = CommonMastersTest;

TEST_P(ReferenceTest, AReferenceLoansHoldIsNeitherRenamedNorRemoved)
{
    db().exec("INSERT INTO CoRefMas (Name) VALUES ('Kiran Joshi')");
    db().exec("INSERT INTO CoRefMas (Name) VALUES ('Mehul Rana')");
    db().exec("INSERT INTO CoRefMas (Name) VALUES ('Nita Vyas')");
    addMember("000001", "Asha Patel");
    addLoan("000010", "000001", "Gold");
    db().exec("UPDATE LoanMast SET Ref_Name = 'Kiran Joshi'");
    db().exec("INSERT INTO reco_cat (Lno, Cat_Name) VALUES ('000010', 'Mehul Rana')");

    auto f = open<frmRef_Mast>();
    for (const char* name : {"Kiran Joshi", "Mehul Rana"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(f->findAndShow("Name", name));
        f->unlockRecord();
        type(*f, "txtName", "Someone else");
        dialogs().clear();
        click(*f, "cmdUpdate");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains("cannot be renamed"));
        click(*f, "cmdCancel");
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        click(*f, "cmdRemove");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains("cannot be removed"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM CoRefMas WHERE Name = ?", {name}), 1);
    }
    EXPECT_EQ(value("SELECT Ref_Name FROM LoanMast").toString(), "Kiran Joshi");

    // One no loan holds goes, and the list follows.
    auto* list = f->findChild<QTableWidget*>("VSFlexGrid1");
    EXPECT_EQ(list->rowCount(), 3);
    ASSERT_TRUE(f->findAndShow("Name", "Nita Vyas"));
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CoRefMas"), 2);
    EXPECT_EQ(list->rowCount(), 2);
}

TEST_P(ReferenceTest, AnAddressLongerThanItsColumnIsRefusedNotCut)
{
    auto f = open<frmRef_Mast>();
    click(*f, "cmdAdd");
    type(*f, "txtName", "Kiran Joshi");
    auto* address = f->findChild<QPlainTextEdit*>("txtRAddress");
    address->setPlainText(QString(51, 'a'));
    dialogs().clear();
    click(*f, "cmdUpdate");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("50 characters"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CoRefMas"), 0);
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);

    address->setPlainText(QString("12, Station Road,\nAnand"));
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT RAddress FROM CoRefMas").toString(), "12, Station Road,\nAnand");
    EXPECT_EQ(f->findChild<QTableWidget*>("VSFlexGrid1")->rowCount(), 1);
}

TEST_P(ReferenceTest, AnotherScreenOpensItToAddANameTypedThere)
{
    db().exec("INSERT INTO CoRefMas (Name) VALUES ('Kiran Joshi')");
    auto f = open<frmRef_Mast>();
    f->cmdAdd_Click();
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    EXPECT_TRUE(edit(*f, "txtName")->text().isEmpty());
    edit(*f, "txtName")->setText("Mehul Rana");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CoRefMas WHERE Name = 'Mehul Rana'"), 1);

    // "Set ID" shows the one recovery-category screen.
    click(*f, "cmdSet");
    click(*f, "cmdSet");
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += w->objectName() == "frmRecoCat" && w->isVisible();
    EXPECT_EQ(shown, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmRecoCat")
            w->close();
}

KOVIRA_INSTANTIATE_ENGINES(ReferenceTest);

// ---------------------------------------------------------------- recovery categories

class RecoveryCategoryTest : public CommonMastersTest {
protected:
    void SetUp() override
    {
        CommonMastersTest::SetUp();
        db().exec("INSERT INTO Lo_Multi (Code, Name) VALUES (2, 'Gold')");
        db().exec("INSERT INTO Lo_Multi (Code, Name) VALUES (1, 'Member loan')");
        db().exec("INSERT INTO CoRefMas (Name) VALUES ('Salary')");
        db().exec("INSERT INTO CoRefMas (Name) VALUES ('Farm')");
        addMember("000001", "Asha Patel");
        addMember("000002", "Bhavin Shah");
        addLoan("000012", "000002", "Member loan");
        addLoan("000011", "000001", "Member loan");
        addLoan("000013", "000001", "Member loan", true);
        addLoan("000014", "000999", "Member loan");
        addLoan("000015", "000001", "Gold");
    }

    std::unique_ptr<frmRecoCat> openScreen()
    {
        auto f = std::make_unique<frmRecoCat>(session());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        return f;
    }
    static QStringList column(QTableWidget* t, int c)
    {
        QStringList values;
        for (int r = 0; r < t->rowCount(); ++r)
            values << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return values;
    }
    static void chooseType(frmRecoCat& f, const char* type)
    {
        auto* types = f.findChild<QComboBox*>("cboLoanType");
        types->setCurrentIndex(types->findText(type));
        emit types->activated(types->currentIndex());
    }
    static void typeCategory(frmRecoCat& f, const QString& text)
    {
        f.findChild<QComboBox*>("cboCat_Name")->setEditText(text);
    }
};

TEST_P(RecoveryCategoryTest, OpenLoansOfATypeCarryEachCategoryOnce)
{
    auto f = openScreen();
    auto* types = f->findChild<QComboBox*>("cboLoanType");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "Member loan") << "listed in the order of their codes";
    EXPECT_EQ(f->form().text("cboCat_Name"), "") << "the category box starts empty";

    chooseType(*f, "Member loan");
    auto* loans = f->findChild<QTableWidget*>("VSFlexGrid1");
    auto* linked = f->findChild<QTableWidget*>("VSFlexGrid2");
    EXPECT_EQ(column(loans, 0), (QStringList{"000011", "000012"})) << "open loans of members only";
    EXPECT_EQ(column(loans, 1), (QStringList{"Asha Patel", "Bhavin Shah"}));

    // No loan chosen yet: nothing is linked.
    typeCategory(*f, "Salary");
    click(*f, "cmdAdd");
    EXPECT_EQ(count("SELECT COUNT(*) FROM reco_cat"), 0);
    ASSERT_EQ(dialogs().messages.size(), 1);

    loans->setCurrentCell(1, 0);
    EXPECT_EQ(f->currentLoan(), "000012");
    EXPECT_EQ(linked->rowCount(), 0);
    for (int i = 0; i < 2; ++i) {
        typeCategory(*f, "Salary");
        dialogs().clear();
        click(*f, "cmdAdd");
    }
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "Catagorie already exist in this Loan, Select some another");
    EXPECT_EQ(dialogs().messages[0].title, "Error");
    EXPECT_EQ(count("SELECT COUNT(*) FROM reco_cat WHERE Lno = '000012' AND Cat_Name = 'Salary'"), 1);
    typeCategory(*f, "Not a reference");
    click(*f, "cmdAdd");
    EXPECT_EQ(column(linked, 0), (QStringList{"Not a reference", "Salary"}));
    EXPECT_EQ(f->form().text("cboCat_Name"), "") << "the box is empty after every refill";

    // Another loan has its own list; the category chosen in a list goes into the box.
    loans->setCurrentCell(0, 0);
    EXPECT_EQ(linked->rowCount(), 0);
    loans->setCurrentCell(1, 0);
    linked->setCurrentCell(1, 0);
    EXPECT_EQ(f->form().text("cboCat_Name"), "Salary");
    dialogs().answers.enqueue(Answer::No);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM reco_cat"), 2);
    linked->setCurrentCell(1, 0);
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM reco_cat"), 1);
    EXPECT_EQ(column(linked, 0), QStringList{"Not a reference"});
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(RecoveryCategoryTest, ALinkNeedsALoanRowAndTheKeyHoldsOnePerLoan)
{
    EXPECT_EQ(linkCategory(db(), "000099", "Salary"), LinkResult::NoSuchLoan);
    EXPECT_EQ(linkCategory(db(), "000011", "Salary"), LinkResult::Linked);
    EXPECT_EQ(linkCategory(db(), "000011", "Salary"), LinkResult::AlreadyLinked);
    EXPECT_EQ(count("SELECT COUNT(*) FROM reco_cat"), 1);
    // A second desk that got past the look-up is stopped by the key.
    EXPECT_THROW(db().exec("INSERT INTO reco_cat (Lno, Cat_Name) VALUES ('000011', 'Salary')"), DbError);
    EXPECT_EQ(unlinkCategory(db(), "000011", "Farm"), 0);
    EXPECT_EQ(unlinkCategory(db(), "000011", "Salary"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(RecoveryCategoryTest);

// ---------------------------------------------------------------- loan purposes

using LoanPurposeTest = CommonMastersTest;

TEST_P(LoanPurposeTest, FiguresAreNumbersTypedWholeOrRefused)
{
    db().exec("INSERT INTO HetuMast (Name) VALUES ('Dairy')");
    auto f = open<frmHetuMast>();
    EXPECT_EQ(edit(*f, "txtNKMargin")->text(), "") << "a null figure shows empty";

    struct Case {
        const char* field;
        const char* typed;
        const char* column;
        std::optional<double> stored;  // none: refused
    };
    const Case cases[] = {
        {"txtNKMargin", "12.5", "NKMargin", 12.5},  {"txtMKMargin", "", "MKMargin", 0.0},
        {"txtNKCashDhiran", "25000", "NKCashDhiran", 25000.0},
        {"txtMKCashDhiran", "1,000", "MKCashDhiran", std::nullopt},
        {"txtNKMargin", "1 000", "NKMargin", std::nullopt}, {"txtVimaPatra", "abc", "VimaPatra", std::nullopt},
        {"txtVimaPatra", "12.5%", "VimaPatra", std::nullopt}, {"txtVimaPatra", "0.125", "VimaPatra", 0.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const QVariant before = value(QStringLiteral("SELECT %1 FROM HetuMast").arg(c.column));
        f->unlockRecord();
        type(*f, "txtName", "Dairy");
        type(*f, c.field, c.typed);
        dialogs().clear();
        click(*f, "cmdUpdate");
        const QVariant after = value(QStringLiteral("SELECT %1 FROM HetuMast").arg(c.column));
        if (c.stored) {
            EXPECT_TRUE(dialogs().messages.isEmpty());
            EXPECT_DOUBLE_EQ(after.toDouble(), *c.stored);
            EXPECT_EQ(f->state(), QtMasterForm::State::Browse);
        } else {
            ASSERT_EQ(dialogs().messages.size(), 1);
            EXPECT_TRUE(dialogs().messages[0].text.contains(c.typed));
            EXPECT_EQ(after, before);
            EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
            // The clerk reads the refusal, then cancels.
            QApplication::processEvents();
            click(*f, "cmdCancel");
        }
    }
}

KOVIRA_INSTANTIATE_ENGINES(LoanPurposeTest);

// ---------------------------------------------------------------- insurance details

class LoanInsuranceTest : public CommonMastersTest {
protected:
    void SetUp() override
    {
        CommonMastersTest::SetUp();
        addMember("000001", "Asha Patel");
        addMember("000002", "Bhavin Shah");
        addLoan("000011", "000001", "Gold");
        addLoan("000010", "000002", "Gold", true);
        addLoan("000012", "000999", "Gold");
        db().exec("UPDATE LoanMast SET LicId1 = 'L-1', Age = 40 WHERE Lno = '000010'");
    }

    std::unique_ptr<frmVima_Mas> openScreen()
    {
        auto f = std::make_unique<frmVima_Mas>(session());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        return f;
    }
    static void setCell(frmVima_Mas& f, int row, int column, const QString& text)
    {
        f.findChild<QTableWidget*>("VSFlexGrid1")->item(row, column)->setText(text);
    }
    QVariant stored(const char* lno, const char* column)
    {
        return value(QStringLiteral("SELECT %1 FROM LoanMast WHERE Lno = ?").arg(column), {lno});
    }
};

TEST_P(LoanInsuranceTest, OnlyTheValuesThatChangedAreSaved)
{
    auto f = openScreen();
    auto* grid = f->findChild<QTableWidget*>("VSFlexGrid1");
    ASSERT_EQ(grid->rowCount(), 2) << "loans of members on the register, closed ones too";
    EXPECT_EQ(grid->item(0, 0)->text(), "000010");
    EXPECT_EQ(grid->item(0, 2)->text(), "Bhavin Shah");
    EXPECT_EQ(grid->item(0, 4)->text(), "L-1");
    EXPECT_EQ(grid->item(0, 6)->text(), "40");
    EXPECT_EQ(grid->item(1, 4)->text(), "") << "a null shows empty";
    EXPECT_FALSE(grid->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(1, 5)->flags() & Qt::ItemIsEditable);

    setCell(*f, 1, 5, "LIC-778");
    setCell(*f, 1, 6, "25.5");
    click(*f, "cmdSave");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "Data Saved \nProcess Over");
    EXPECT_EQ(stored("000011", "LicId2").toString(), "LIC-778");
    EXPECT_DOUBLE_EQ(stored("000011", "Age").toDouble(), 25.5);
    EXPECT_TRUE(stored("000011", "LicId1").isNull()) << "a cell left alone stays as stored";
    EXPECT_EQ(stored("000010", "LicId1").toString(), "L-1");
    EXPECT_TRUE(stored("000010", "LicId2").isNull());
}

TEST_P(LoanInsuranceTest, AnyRefusedValueOrFailedRowSavesNothing)
{
    auto f = openScreen();
    struct Case {
        int column;
        const char* typed;
        const char* says;
    };
    const Case refused[] = {{6, "twenty", "age"}, {6, "1,5", "age"}, {4, "ABCDEFGHIJK", "10 characters"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        setCell(*f, 0, 5, "L-2");
        setCell(*f, 1, c.column, c.typed);
        dialogs().clear();
        click(*f, "cmdSave");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains(c.says));
        EXPECT_TRUE(stored("000010", "LicId2").isNull()) << "the row before it is not written either";
        setCell(*f, 1, c.column, "");
    }

    // The database refuses the second loan's row: the first one is put back.
    if (db().engine() == Engine::SQLite) {
        db().exec("CREATE TRIGGER refuseLoan BEFORE UPDATE ON LoanMast WHEN NEW.Lno = '000011' "
                  "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END");
    } else {
        db().exec("CREATE OR REPLACE FUNCTION refuse_loan() RETURNS trigger AS $$ BEGIN IF NEW.Lno = '000011' THEN "
                  "RAISE EXCEPTION 'refused for the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db().exec("CREATE TRIGGER refuseLoan BEFORE UPDATE ON LoanMast FOR EACH ROW EXECUTE FUNCTION refuse_loan()");
    }
    setCell(*f, 1, 4, "L-3");
    dialogs().clear();
    click(*f, "cmdSave");
    EXPECT_EQ(dialogs().errors.size(), 1);
    EXPECT_TRUE(dialogs().messages.isEmpty()) << "no \"Data Saved\" after a failure";
    EXPECT_TRUE(stored("000010", "LicId2").isNull());
    EXPECT_TRUE(stored("000011", "LicId1").isNull());
}

KOVIRA_INSTANTIATE_ENGINES(LoanInsuranceTest);

} // namespace
