// The fixed-deposit holder master driven as a clerk drives it: the number
// proposed and taken at save, a typed number in use, the member's details,
// and the removal of a holder that receipts carry.

#include "FixedDepositsFixture.h"

#include "fixed_deposits/FixedDeposits.h"
#include "fixed_deposits/frmFDMember.h"

#include <QLineEdit>

using namespace kovira;
using namespace kovira::test;

namespace {

using HolderMasterTest = FixedDepositsTest;

TEST_P(HolderMasterTest, TheHolderAfterTheGreatestIsProposedAndTakenAtSave)
{
    EXPECT_EQ(NextFdHolderNo(db()), "000001");
    addHolder("000012", "Asha Patel");
    addHolder("000007", "Bharat Shah");
    auto f = open<frmFDMember>();
    f->cmdAdd_Click();
    EXPECT_EQ(text(*f, "txtAcNo"), "000013");
    type(*f, "txtName", "Chetan Desai");
    typeMemo(*f, "txtAddress", "Mill Road");
    type(*f, "txtNominee", "Daksha Desai");

    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(value("SELECT Name FROM FDMember WHERE AcNo = '000013'").toString(), "Chetan Desai");
    EXPECT_EQ(value("SELECT Nominee FROM FDMember WHERE AcNo = '000013'").toString(), "Daksha Desai");
    EXPECT_EQ(toDate(value("SELECT Op_Dt FROM FDMember WHERE AcNo = '000013'")), session().WorkingDate);
    EXPECT_EQ(f->state(), QtMasterForm::State::Browse);

    // Another desk takes 000014 meanwhile: the number left as proposed is taken afresh.
    f->cmdAdd_Click();
    EXPECT_EQ(text(*f, "txtAcNo"), "000014");
    type(*f, "txtName", "Esha Mehta");
    addHolder("000014", "Other Desk");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT Name FROM FDMember WHERE AcNo = '000015'").toString(), "Esha Mehta");
}

// A line break pasted into a holder's name (or the nominee's) is refused as
// in every one-line name, in words, with nothing written.
TEST_P(HolderMasterTest, ALineBreakInANameIsRefused)
{
    auto f = open<frmFDMember>();
    for (const char* field : {"txtName", "txtName2", "txtNominee"}) {
        SCOPED_TRACE(field);
        f->cmdAdd_Click();
        type(*f, "txtName", "Chetan Desai");
        f->findChild<QLineEdit*>(field)->setText("Chetan\nDesai");  // pasted
        dialogs().clear();
        f->doCommand("Update");
        EXPECT_TRUE(lastMessageText().contains("may not hold a line break")) << lastMessageText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM FDMember"), 0);
        click(*f, "cmdCancel");
    }
}

TEST_P(HolderMasterTest, ATypedNumberInUseShowsThatHolderAndTheMemberFillsTheDetails)
{
    addHolder("000012", "Asha Patel");
    addMember("000005", "Kiran Joshi");
    auto f = open<frmFDMember>();
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "12");
    focus(*f, "txtMemNo");
    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_EQ(text(*f, "txtName"), "Asha Patel");
    EXPECT_FALSE(f->addMode());
    click(*f, "cmdCancel");

    click(*f, "cmdAdd");
    type(*f, "txtMemNo", "77");
    focus(*f, "txtName");
    EXPECT_EQ(messagesNumbered(16), 1);
    type(*f, "txtMemNo", "5");
    focus(*f, "txtName");
    EXPECT_EQ(text(*f, "txtMemNo"), "000005");
    EXPECT_EQ(text(*f, "txtName"), "Kiran Joshi");
    EXPECT_EQ(text(*f, "txtAddress"), "Kiran Joshi, Station Road");
    type(*f, "txtMemNo1", "5");
    focus(*f, "txtName1");
    EXPECT_EQ(text(*f, "txtName1"), "Kiran Joshi");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT MemNo1 FROM FDMember WHERE AcNo = '000013'").toString(), "000005");
}

TEST_P(HolderMasterTest, AHolderWithReceiptsIsNotRemoved)
{
    addHolder("000001", "Asha Patel");
    addHolder("000002", "Bharat Shah");
    addReceipt("000001", "000001", 10000, QDate(2024, 5, 1));
    auto f = open<frmFDMember>();
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_TRUE(lastMessageText().contains("1 deposit receipt(s)")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMember"), 2);

    click(*f, "cmdNext");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FDMember"), 1);
    EXPECT_EQ(text(*f, "txtAcNo"), "000001");
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(HolderMasterTest);
