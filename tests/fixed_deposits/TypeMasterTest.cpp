// The fixed-deposit type master, and the rate a type proposes to a receipt.

#include "FixedDepositsFixture.h"

#include "fixed_deposits/frmFDTypeMast.h"
#include "fixed_deposits/frmFdMaster.h"

#include <QComboBox>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

using TypeMasterTest = FixedDepositsTest;

TEST_P(TypeMasterTest, TypesAreKeptByNameAndATypeReceiptsCarryStays)
{
    auto f = open<frmFDTypeMast>();
    click(*f, "cmdAdd");
    type(*f, "txtCode", "2");
    type(*f, "txtName", "Senior Citizen");
    type(*f, "txtROI", "9.5");
    click(*f, "cmdUpdate");
    click(*f, "cmdAdd");
    type(*f, "txtCode", "1");
    type(*f, "txtName", "General");
    type(*f, "txtROI", "8");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_DOUBLE_EQ(value("SELECT ROI FROM FDTypeMast WHERE Name = 'Senior Citizen'").toDouble(), 9.5);
    EXPECT_EQ(f->grid()->rowCount(), 2);

    // A name in use, and a code that is not a number, are refused.
    click(*f, "cmdAdd");
    type(*f, "txtCode", "12abc");
    type(*f, "txtName", "general");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDTypeMast"), 2);
    type(*f, "txtCode", "3");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("already exists")) << lastMessageText().toStdString();
    click(*f, "cmdCancel");

    // A type that a receipt carries is neither renamed nor removed.
    addHolder("000001", "Asha Patel");
    addReceipt("000001", "000001", 1000, QDate(2024, 5, 1), QDate(), "General");
    auto g = open<frmFDTypeMast>();
    EXPECT_EQ(text(*g, "txtName"), "General") << "the list runs in the order of the codes";
    g->unlockRecord();
    type(*g, "txtName", "Regular");
    click(*g, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("cannot be renamed")) << lastMessageText().toStdString();
    click(*g, "cmdCancel");
    dialogs().answers.enqueue(Answer::Yes);
    click(*g, "cmdRemove");
    EXPECT_TRUE(lastMessageText().contains("cannot be removed")) << lastMessageText().toStdString();
    click(*g, "cmdNext");
    dialogs().answers.enqueue(Answer::Yes);
    click(*g, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDTypeMast"), 1);

    // On the deposit master the type list proposes the type's rate.
    auto m = open<frmFdMaster>();
    auto* types = m->findChild<QComboBox*>("cboFD_Type");
    ASSERT_EQ(types->count(), 1);
    click(*m, "cmdAdd");
    types->textActivated("General");
    EXPECT_EQ(text(*m, "txtRoi"), "8");
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(TypeMasterTest);
