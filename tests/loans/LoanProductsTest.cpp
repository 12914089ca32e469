// The loan products driven as a clerk drives them: the settings shown beside
// a product, the posting head's check, codes and names kept to one product,
// and a product that loans name kept as it is.

#include "LoansFixture.h"

#include "loans/frmLo_Multi.h"

#include <QComboBox>
#include <QLineEdit>

using namespace kovira;
using namespace kovira::test;

namespace {

using LoanProductTest = LoansTest;

TEST_P(LoanProductTest, AProductIsSavedWithItsCodeAsANumberAndShowsItsSettings)
{
    addHead("Personal Loans");
    session().PolicyIni.WriteValue("LOAN7", "ROI", "12.5");
    session().PolicyIni.WriteValue("LOAN7", "InstMulti", "0.05");
    auto f = open<frmLo_Multi>();
    for (QPushButton* b : f->findChildren<QPushButton*>())
        EXPECT_EQ(b->isEnabled(), b->objectName() == "cmdAdd" || b->objectName() == "cmdExit")
            << b->objectName().toStdString();

    click(*f, "cmdAdd");
    type(*f, "txtCode", "007");
    type(*f, "txtName", "Personal");
    type(*f, "txtLoanPost", "No Such Head");
    focus(*f, "txtCode");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(19), 1);
    type(*f, "txtLoanPost", "Personal Loans");
    typeCombo(*f, "cboLinkWith", "Monthly Deposit");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 7 AND Name = 'Personal' AND LinkWith = "
                    "'Monthly Deposit' AND LoanPost = 'Personal Loans'"),
              1);
    EXPECT_EQ(text(*f, "txtCode"), "7");
    EXPECT_EQ(text(*f, "txtROI"), "12.5");
    EXPECT_EQ(text(*f, "txtInstMulti"), "0.05");
    EXPECT_EQ(text(*f, "txtLimitMonth"), "");
    // The settings are shown, never typed into, and look it even while the
    // product is being typed.
    click(*f, "cmdAdd");
    for (const char* name : {"txtROI", "txtInt_Type"}) {
        auto* e = f->findChild<QLineEdit*>(name);
        EXPECT_TRUE(e->isReadOnly()) << name;
        EXPECT_EQ(e->palette().color(QPalette::Base), e->palette().color(QPalette::Window)) << name;
    }
    auto* entry = f->findChild<QLineEdit*>("txtName");
    EXPECT_NE(entry->palette().color(QPalette::Base), entry->palette().color(QPalette::Window));
    click(*f, "cmdCancel");

    // A link outside the four is refused at the save; nothing is written.
    click(*f, "cmdAdd");
    type(*f, "txtCode", "8");
    type(*f, "txtName", "Gold");
    type(*f, "txtLoanPost", "Personal Loans");
    typeCombo(*f, "cboLinkWith", "Gold Deposit");
    dialogs().clear();
    click(*f, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("loan type")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 1);
}

// Add proposes the code after the greatest, 1 for a society's first loan
// type; a code left as proposed is taken afresh at the save, so a type
// saved at another desk meanwhile keeps its code.
TEST_P(LoanProductTest, AddProposesTheNextCodeAndTheSaveTakesItAfresh)
{
    addHead("Personal Loans");
    auto f = open<frmLo_Multi>();
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtCode"), "1");
    type(*f, "txtName", "Personal");
    type(*f, "txtLoanPost", "Personal Loans");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 1 AND Name = 'Personal'"), 1);

    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtCode"), "2");
    type(*f, "txtName", "Gold");
    type(*f, "txtLoanPost", "Personal Loans");
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (2, 'Housing', 'Personal Loans')");
    dialogs().clear();
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 3 AND Name = 'Gold'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 2 AND Name = 'Housing'"), 1);
}

TEST_P(LoanProductTest, CodesAndNamesBelongToOneProductAndAProductInUseStaysAsItIs)
{
    addHead("Loan Head");
    addProduct(1, "Personal");
    addProduct(2, "Housing");
    db().exec("INSERT INTO LoanMast (Lno, LoanType, Mno) VALUES ('L00001', 'Personal', '000001')");
    auto f = open<frmLo_Multi>();

    // A second product of the same name or code.
    for (const auto& [code, name] : {std::pair{"3", "personal"}, {"2", "Vehicle"}}) {
        click(*f, "cmdAdd");
        type(*f, "txtCode", code);
        type(*f, "txtName", name);
        type(*f, "txtLoanPost", "Loan Head");
        dialogs().clear();
        click(*f, "cmdUpdate");
        EXPECT_TRUE(lastMessageText().contains("belongs to another loan product")) << lastMessageText().toStdString();
        click(*f, "cmdCancel");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 2);

    // The product the loan names: neither renamed nor given another code, nor removed.
    ASSERT_EQ(text(*f, "txtName"), "Personal");
    for (const auto& [field, typed] : {std::pair{"txtName", "Personal Loan"}, {"txtCode", "9"}}) {
        f->unlockRecord();
        type(*f, field, typed);
        dialogs().clear();
        click(*f, "cmdUpdate");
        EXPECT_TRUE(lastMessageText().contains("1 loan accounts name")) << lastMessageText().toStdString();
        click(*f, "cmdCancel");
    }
    dialogs().answers.enqueue(Answer::Yes);
    dialogs().clear();
    click(*f, "cmdRemove");
    EXPECT_TRUE(lastMessageText().contains("cannot be removed")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 1 AND Name = 'Personal'"), 1);

    // The product no loan names is renamed and removed.
    click(*f, "cmdNext");
    ASSERT_EQ(text(*f, "txtName"), "Housing");
    f->unlockRecord();
    type(*f, "txtName", "Home");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 2 AND Name = 'Home'"), 1);
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(LoanProductTest);

} // namespace
