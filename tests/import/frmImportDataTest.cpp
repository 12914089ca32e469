// The import screen: its buttons by the check box, the folder it keeps, and
// the gate to the removal of all data.

#include "ImportFixture.h"

#include "forms/QtFormBuilder.h"
#include "forms/QtScreenHost.h"
#include "import/frmImportData.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

class ImportScreen : public ImportTest {
protected:
    void TearDown() override { setNamedScreenOpener(nullptr); }

    std::unique_ptr<frmImportData> openScreen()
    {
        auto s = std::make_unique<frmImportData>(session());
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        return s;
    }
    void monthlyDeposits()
    {
        table("Pim_Mast",
              {{"Num", 'C', 6}, {"Ano", 'C', 4}, {"Name", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30},
               {"Add3", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8},
               {"MontAmt", 'N', 10, 2}, {"Op_Depo", 'N', 12, 2}, {"Op_Prod", 'N', 14, 2}},
              {{{"12", "1", "Ramesh", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QDate(2008, 5, 1),
                 QVariant(), 500.0, 6000.0, 0.0}}});
        table("Pim_Tran", {{"Num", 'C', 6}}, {});
    }
};

TEST_P(ImportScreen, AButtonRunsTheImportOfItsColumnFromTheFolderLeftInPath)
{
    monthlyDeposits();
    {
        auto first = openScreen();
        first->form().get<QLineEdit>("txtPath")->setText(folder());
        first->txtPath_Validate();
    }
    // The folder outlives the screen.
    auto s = openScreen();
    EXPECT_EQ(s->form().text("txtPath"), folder());

    // "Monthly Deposit" has no import of another program's tables, nor one
    // in the third set; the two boxes never stand ticked together.
    auto* other = s->form().get<QCheckBox>("Check1");
    auto* third = s->form().get<QCheckBox>("Check2");
    other->setChecked(true);
    s->button(1)->click();
    third->setChecked(true);
    EXPECT_FALSE(other->isChecked());
    s->button(1)->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 0);
    EXPECT_TRUE(dialogs().messages.isEmpty());

    other->setChecked(true);
    EXPECT_FALSE(third->isChecked());
    other->setChecked(false);
    s->button(1)->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 1);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].title, "Message");
    EXPECT_TRUE(dialogs().messages[0].text.contains("Pim_Mast: 1 read, 1 taken"))
        << dialogs().messages[0].text.toStdString();
    EXPECT_TRUE(s->button(1)->isEnabled()) << "the buttons come back after the run";

    // A second press says when the first ran and adds nothing.
    dialogs().clear();
    s->button(1)->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 1);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("ran on")) << dialogs().messages[0].text.toStdString();
}

// The erase screen opens for the phrase in any letter case, typed by an
// administrator, whichever column the check box chose.
TEST_P(ImportScreen, TheEraseGateOpensOnlyForThePhraseFromAnAdministrator)
{
    struct Case {
        const char* typed;
        bool admin;
        bool other;
        bool opens;
    };
    for (const Case& c : {Case{"firmly Remove", true, false, true}, Case{"FIRMLY REMOVE", true, true, true},
                          Case{"FIRMLY REMOVE ", true, false, false}, Case{"WRONG", true, false, false},
                          Case{"FIRMLY REMOVE", false, false, false}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.admin ? " admin" : " clerk"));
        QStringList asked;
        setNamedScreenOpener([&asked](QWidget*, const QString& name) -> QWidget* {
            asked << name;
            auto* w = new QWidget;
            w->setObjectName(name);
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
        dialogs().clear();
        session().CurrentUserIsAdmin = c.admin;
        auto s = openScreen();
        s->form().get<QCheckBox>("Check1")->setChecked(c.other);
        s->form().get<QLineEdit>("txtPassword")->setText(c.typed);
        s->button(8)->click();
        EXPECT_EQ(asked, c.opens ? QStringList{"frmRemoveAllData"} : QStringList{});
        EXPECT_EQ(dialogs().modalScreens, c.opens ? QStringList{"frmRemoveAllData"} : QStringList{});
        EXPECT_EQ(dialogs().messages.size(), !c.admin ? 1 : 0) << "only the clerk is told why";
    }
}

KOVIRA_INSTANTIATE_ENGINES(ImportScreen);

} // namespace
