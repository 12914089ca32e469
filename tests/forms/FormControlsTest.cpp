#include "forms/QtFontList.h"
#include "forms/QtFormControls.h"
#include "forms/QtGridCells.h"
#include "forms/QtStatementGrid.h"
#include "support/ClerkHands.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace kovira;
using namespace kovira::test;

namespace {

template <class T>
T* add(QWidget* parent, const QString& name)
{
    auto* w = new T(parent);
    w->setObjectName(name);
    if (parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

TEST(FormControlsTest, LockControlsLocksFieldsButLeavesCommandsUsable)
{
    QWidget form;
    new QVBoxLayout(&form);
    auto* txt = add<QLineEdit>(&form, "txtAcNo");
    auto* frame = add<QGroupBox>(&form, "fraDetail");
    auto* inFrame = add<QLineEdit>(frame, "txtName");
    auto* date = add<QDateEdit>(&form, "dtpTranDate");
    auto* combo = add<QComboBox>(&form, "cboTranType");
    combo->setEditable(true);
    auto* cmd = add<QPushButton>(&form, "cmdAdd");

    LockControls(&form, true);
    EXPECT_TRUE(txt->isReadOnly());
    EXPECT_TRUE(inFrame->isReadOnly());
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(date->isEnabled());
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_FALSE(combo->lineEdit()->isReadOnly());
    EXPECT_TRUE(cmd->isEnabled());

    LockControls(&form, false);
    EXPECT_FALSE(txt->isReadOnly());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(date->isEnabled());
}

TEST(FormControlsTest, ShowAccountTypeMarksTheMatchingOptionOrClearsAll)
{
    QWidget form;
    QButtonGroup group;
    QList<QRadioButton*> options;
    for (const char* name : {"optAssets", "optLiability", "optIncome", "optExpance", "optCash", "optBank", "optSales",
                             "optPurchase"}) {
        options << add<QRadioButton>(&form, name);
        group.addButton(options.last());
    }
    ShowAccountType(&form, "  bank ");
    QRadioButton* bank = options[5];
    EXPECT_TRUE(bank->isChecked());
    EXPECT_TRUE(bank->font().bold());
    EXPECT_EQ(bank->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    ShowAccountType(&form, "ASSETS");
    EXPECT_TRUE(options[0]->isChecked());
    EXPECT_FALSE(bank->isChecked());
    EXPECT_FALSE(bank->font().bold());

    for (const char* none : {"PROFIT", ""}) {
        ShowAccountType(&form, none);
        for (QRadioButton* o : options) {
            EXPECT_FALSE(o->isChecked()) << none;
            EXPECT_FALSE(o->font().bold());
        }
    }
    delete options[7];
    EXPECT_THROW(ShowAccountType(&form, "CASH"), KoviraError);
}

TEST(FormControlsTest, ShowMemberNoFieldFollowsTrMnoShowAndWritesNWhenMissing)
{
    TestSession ts;
    QWidget form;
    auto* lbl = add<QLabel>(&form, "lblMno");
    auto* txt = add<QLineEdit>(&form, "txtMno");

    ShowMemberNoField(*ts, &form);
    EXPECT_TRUE(lbl->isHidden());
    EXPECT_TRUE(txt->isHidden());
    EXPECT_EQ(ts.session.PolicyIni.GetValue("GENERAL", "TrMnoShow"), "N");

    ts.session.PolicyIni.WriteValue("GENERAL", "TrMnoShow", "Y");
    ShowMemberNoField(*ts, &form);
    EXPECT_FALSE(lbl->isHidden());
    EXPECT_FALSE(txt->isHidden());

    ts.session.PolicyIni.WriteValue("GENERAL", "TrMnoShow", "y");
    ShowMemberNoField(*ts, &form);
    EXPECT_TRUE(txt->isHidden());
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

// The tip comes as the empty list is entered by Tab (and stays past the
// key's release), by a click or by the key that opens the list; Tab goes on
// through it; it goes as the list is left or gets entries, and a list with
// entries, or with no master, says nothing. The list itself is not touched.
TEST(FormControlsTest, AnEmptyListSaysWhereItIsFilledAsItIsEntered)
{
    QWidget form;
    new QVBoxLayout(&form);
    auto* before = add<QLineEdit>(&form, "txtAcNo");
    auto* list = add<QComboBox>(&form, "cboLoanType");
    auto* after = add<QLineEdit>(&form, "txtAmount");
    SayWhereListIsFilled(list, MasterList::LoanTypes);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    before->setFocus();
    settle();
    EXPECT_EQ(listTipShown(), QString());

    QTest::keyClick(before, Qt::Key_Tab);
    settle();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(listTipShown(), NothingInMasterList(MasterList::LoanTypes));
    EXPECT_TRUE(listTipShown().contains(QStringLiteral("Masters > Common Masters > Multiple Loan Master")));
    EXPECT_TRUE(form.isActiveWindow());
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->currentText(), QString());

    QTest::keyClick(list, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(listTipShown(), QString());

    QTest::mouseClick(list, Qt::LeftButton);
    settle();
    EXPECT_EQ(listTipShown(), NothingInMasterList(MasterList::LoanTypes));
    after->setFocus();
    settle();
    list->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_FALSE(listTipShown().isEmpty());
    QTest::keyClick(list, Qt::Key_Escape);
    settle();
    QTest::keyClick(list, Qt::Key_F4);
    settle();
    EXPECT_FALSE(listTipShown().isEmpty());

    list->addItem(QStringLiteral("Gold Loan"));
    settle();
    EXPECT_EQ(listTipShown(), QString());
    after->setFocus();
    list->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(listTipShown(), QString());

    list->clear();
    SayWhereListIsFilled(list, std::nullopt);
    after->setFocus();
    list->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(listTipShown(), QString());
}

TEST(FormControlsTest, FontListAddsEveryInstalledFamilyAfterWhatTheComboHolds)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("(as the report)"));
    fillInstalledFonts(&combo);
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    ASSERT_EQ(combo.count(), families.size() + 1);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("(as the report)"));
    for (int i = 0; i < families.size(); ++i)
        EXPECT_EQ(combo.itemText(i + 1), families[i]);
}

TEST(FormControlsTest, AHeadingRowWidensAColumnNarrowerThanItsHeadingOnly)
{
    QTableWidget grid;
    const QList<GridPrintColumn> columns = {{QStringLiteral("Amount Received"), 300}, {QStringLiteral("Name"), 3000}};
    statementgrid::setUpPlainGrid(&grid, columns);
    statementgrid::writeHeadingRow(&grid, 1, columns);
    EXPECT_TRUE(grid.item(1, 0)->font().bold());
    EXPECT_GT(grid.columnWidth(0), QFontMetrics(grid.item(1, 0)->font()).horizontalAdvance("Amount Received"));
    EXPECT_EQ(grid.columnWidth(1), 200);
    EXPECT_EQ(grid.property(gridcells::kHeadingRowsProperty).toInt(), 2);
}
