#include "shell/HelpTopics.h"
#include "shell/QtClipPlayer.h"
#include "shell/ShellFixture.h"
#include "shell/frmHelpTopic.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidget>

using namespace kovira;
using namespace kovira::test;

TEST(HelpTopicTree, HasTheTopicsUnderTheirParentsKeyedByPath)
{
    const QList<HelpTopicNode>& tree = helpTopicTree();
    EXPECT_EQ(tree.size(), 148);
    QSet<QString> keys;
    for (const HelpTopicNode& n : tree) {
        EXPECT_FALSE(keys.contains(n.key)) << n.key.toStdString();
        if (!n.parentKey.isEmpty())
            EXPECT_TRUE(keys.contains(n.parentKey)) << "parent first: " << n.key.toStdString();
        keys.insert(n.key);
    }
    EXPECT_EQ(tree[0].key, "Start");
    EXPECT_TRUE(keys.contains("ViewReportDaily DepositPersonal Ledger/Statement"));
    EXPECT_TRUE(keys.contains("ViewReportLoansLoan Form No 3 && 4"));
    EXPECT_TRUE(keys.contains("ViewReportJamin In Detail"));
}

TEST(HelpTopicTree, ClipsFollowTheTopicAndTheOption)
{
    const struct {
        const char* key;
        int option;
        const char* clip;
    } cases[] = {
        {"MasterLoans", 0, ""},
        {"MasterLoans", 3, "M Loan Close.avi"},
        {"MasterDaily Deposit", 2, "M Daily Modi..avi"},
        {"MasterFix Deposit", 1, ""},
        {"MasterCompulsory Saving", 4, "M Comp.Remove.avi"},
        {"MasterBalance Sheet Head", 1, ""},
        {"TransactionMonthly Deposit", 1, "T Monthly Add.avi"},
        {"TransactionMonthly Deposit", 2, ""},
        {"TransactionDaily Deposit", 2, "T Daily Add1.avi"},
        {"TransactionDaily Deposit", 3, ""},
        {"ViewReportDaily DepositPersonal Ledger/Statement", 0, "V Daily P.Ledger State..avi"},
        {"ViewReportDaily DepositPersonal Ledger/Statement", 4, "V Daily P.Ledger State..avi"},
        {"ViewReportSpecial SavingA/C Closing Satement", 1, ""},
        {"ViewReportDividend SavingA/C Wise O/s as on Date", 1, ""},
        {"ViewReportGeneral AccountingBalance Flow", 0, "V General.Acc.Bal.Flow.avi"},
        {"ViewReportLoans", 1, ""},
        {"Master", 1, ""},
        {"Start", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helpClip(QString::fromLatin1(c.key), c.option), QLatin1String(c.clip)) << c.key << " " << c.option;
}

class HelpCentre : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        screen = std::make_unique<frmHelpTopic>(session());
        screen->show();
    }
    void TearDown() override
    {
        screen.reset();
        ShellTest::TearDown();
    }
    void clipFile(const QString& name)
    {
        QDir().mkpath(screen->helpFolder());
        QFile f(QDir(screen->helpFolder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really a video");
    }
    QRadioButton* option(int n) { return screen->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(n)); }
    void show(const char* key, int pick = 0)
    {
        screen->trwHelpTopic_NodeClick(screen->topic(QString::fromLatin1(key)));
        if (pick)
            option(pick)->setChecked(true);
        screen->cmdShow_Click();
    }
    QString playing() { return QFileInfo(screen->player()->clip()).fileName(); }

    std::unique_ptr<frmHelpTopic> screen;
};

TEST_P(HelpCentre, OpensWithTheTreeClosedAndNoOptionChosen)
{
    auto* tree = screen->findChild<QTreeWidget*>("trwHelpTopic");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Start");
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(screen->windowTitle(), "        H E L P   C E N T R E");
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(option(i)->isChecked());
    EXPECT_EQ(screen->topic("ViewReportLoansLoan Form No 3 && 4")->text(0), "Loan Form No 3 && 4");
    screen->cmdShow_Click();  // nothing selected: nothing happens
    EXPECT_TRUE(screen->player()->clip().isEmpty());
}

TEST_P(HelpCentre, ShowPlaysTheClipOfTheTopicAndOption)
{
    clipFile("M Loan Close.avi");
    show("MasterLoans");
    EXPECT_TRUE(screen->player()->clip().isEmpty());
    show("MasterLoans", 3);
    EXPECT_EQ(playing(), "M Loan Close.avi");
    EXPECT_EQ(screen->player()->clip(), QDir(session().DataFolder).filePath("HELP/M Loan Close.avi"));
    // A choice without a clip leaves the player as it was.
    show("MasterFix Deposit", 1);
    EXPECT_EQ(playing(), "M Loan Close.avi");
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_P(HelpCentre, AMissingClipIsReportedClearly)
{
    show("MasterDaily Deposit", 2);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("M Daily Modi..avi"));
    EXPECT_TRUE(dialogs().messages[0].text.contains("HELP"));
    EXPECT_TRUE(screen->player()->clip().isEmpty());
}

TEST_P(HelpCentre, OptionsFollowTheTopicsThatChangeThem)
{
    clipFile("T Monthly Add.avi");
    show("TransactionMonthly Deposit", 2);
    EXPECT_TRUE(option(1)->isVisibleTo(screen.get()));
    for (int i = 2; i <= 4; ++i)
        EXPECT_FALSE(option(i)->isVisibleTo(screen.get()));
    EXPECT_TRUE(screen->player()->clip().isEmpty());
    show("TransactionMonthly Deposit", 1);
    EXPECT_EQ(playing(), "T Monthly Add.avi");

    screen->trwHelpTopic_NodeClick(screen->topic("TransactionDaily Deposit"));
    EXPECT_EQ(option(1)->text(), "A/c Wise");
    EXPECT_EQ(option(2)->text(), "Agent Wise");
    EXPECT_EQ(option(3)->text(), "A/C Wise With...");
    EXPECT_EQ(option(4)->text(), "Remove");
    show("TransactionDaily Deposit", 3);
    EXPECT_FALSE(option(4)->isVisibleTo(screen.get()));
    EXPECT_TRUE(option(3)->isVisibleTo(screen.get()));
    EXPECT_EQ(playing(), "T Monthly Add.avi");  // the third option has no clip here

    screen->trwHelpTopic_NodeClick(screen->topic("MasterLoans"));
    EXPECT_EQ(option(1)->text(), "New");
}

TEST_P(HelpCentre, HiddenOptionsKeepTheirChoice)
{
    clipFile("V Daily P.Ledger State..avi");
    clipFile("M Loan Modi..avi");
    option(2)->setChecked(true);
    show("ViewReportDaily DepositPersonal Ledger/Statement");
    EXPECT_EQ(playing(), "V Daily P.Ledger State..avi");
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(option(i)->isVisibleTo(screen.get()));
    show("MasterLoans");
    EXPECT_EQ(playing(), "M Loan Modi..avi");
}

TEST_P(HelpCentre, ADoubleClickCarriesTheClipToTheLargerWindow)
{
    clipFile("M Loan Add.avi");
    screen->WindowsMediaPlayer1_DoubleClick();  // nothing played yet
    ASSERT_NE(screen->showHelpWindow(), nullptr);
    EXPECT_TRUE(screen->showHelpWindow()->player()->clip().isEmpty());

    show("MasterLoans", 1);
    const QString path = screen->player()->clip();
    screen->WindowsMediaPlayer1_DoubleClick();
    frmShowHelp* big = screen->showHelpWindow();
    EXPECT_EQ(big->windowTitle(), "Show Help");
    EXPECT_TRUE(big->isVisible());
    EXPECT_EQ(big->player()->clip(), path);
    EXPECT_TRUE(screen->player()->clip().isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(HelpCentre);
