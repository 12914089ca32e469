#include "shell/HelpTopics.h"
#include "shell/QtClipPlayer.h"
#include "shell/ShellFixture.h"
#include "support/TestFolders.h"
#include "shell/frmHelpTopic.h"

#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest-spi.h>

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
    void clipFile(const QString& name, const QByteArray& bytes = "not really a video")
    {
        QDir().mkpath(screen->helpFolder());
        QFile f(QDir(screen->helpFolder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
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

TEST_P(HelpCentre, AClipPlaysOrTheReasonItCannotIsShown)
{
    ASSERT_EQ(QtClipPlayer::unavailableReason(), "") << "scripts/setup installs what playing a clip needs";
    auto fixture = [](const char* name) {
        QFile f(fixturePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    };
    const struct {
        int option;
        const char* clip;
        QByteArray bytes;
        const char* notice;
    } cases[] = {
        {1, "M Loan Add.avi", fixture("clip-mjpeg.avi"), ""},
        {2, "M Loan Modi..avi", fixture("clip-unknown-codec.avi"), "This clip cannot be played: "},
        {3, "M Loan Close.avi", "not really a video", "This clip cannot be played: "},
    };
    for (const auto& c : cases) {
        clipFile(QString::fromLatin1(c.clip), c.bytes);
        show("MasterLoans", c.option);
        ASSERT_EQ(playing(), c.clip);
        auto* player = screen->player()->findChild<QMediaPlayer*>();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return player->mediaStatus() == QMediaPlayer::EndOfMedia || !screen->player()->notice().isEmpty();
        }, 20000)) << c.clip;
        if (*c.notice)
            EXPECT_TRUE(screen->player()->notice().startsWith(QLatin1String(c.notice)))
                << c.clip << ": " << screen->player()->notice().toStdString();
        else
            EXPECT_EQ(screen->player()->notice(), "") << c.clip;
    }
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(HelpCentre);

namespace {

// Opens the help centre on a desk whose GStreamer finds no plugin at all, and
// ends the process: 0 when every check passed, 1 when one failed, with the
// failures and what the player said on the standard error (the only thing a
// death test's child reports).
[[noreturn]] void openTheHelpCentreOnADeskWithoutPlugins()
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter collect(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        QTemporaryDir plugins;
        qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", QFile::encodeName(plugins.path()));
        qputenv("GST_PLUGIN_PATH_1_0", QFile::encodeName(plugins.path()));
        qputenv("GST_REGISTRY_1_0", QFile::encodeName(plugins.filePath("registry.bin")));

        TestSession ts;
        frmHelpTopic screen(*ts);
        screen.show();
        const QString notice = screen.player()->notice();
        std::fprintf(stderr, "%s\n", qPrintable(notice));
        EXPECT_TRUE(QtClipPlayer::unavailableReason().startsWith("GStreamer lacks "));
        EXPECT_EQ(notice, "Clips cannot be played on this desk: " + QtClipPlayer::unavailableReason() + ".");

        // The rest of the help centre works: the options follow the topic,
        // Show takes the clip, a missing clip is reported, and the larger
        // window says the same.
        screen.trwHelpTopic_NodeClick(screen.topic("TransactionDaily Deposit"));
        EXPECT_EQ(screen.findChild<QRadioButton*>("Option2")->text(), "Agent Wise");
        QDir().mkpath(screen.helpFolder());
        QFile clip(QDir(screen.helpFolder()).filePath("M Loan Add.avi"));
        EXPECT_TRUE(clip.open(QIODevice::WriteOnly));
        clip.close();
        screen.trwHelpTopic_NodeClick(screen.topic("MasterLoans"));
        screen.findChild<QRadioButton*>("Option1")->setChecked(true);
        screen.cmdShow_Click();
        EXPECT_EQ(QFileInfo(screen.player()->clip()).fileName(), "M Loan Add.avi");
        EXPECT_EQ(screen.player()->notice(), notice);
        screen.findChild<QRadioButton*>("Option2")->setChecked(true);
        screen.cmdShow_Click();
        EXPECT_EQ(ts.dialogs.messages.size(), 1);
        screen.WindowsMediaPlayer1_DoubleClick();
        ASSERT_NE(screen.showHelpWindow(), nullptr);
        EXPECT_EQ(QFileInfo(screen.showHelpWindow()->player()->clip()).fileName(), "M Loan Add.avi");
        EXPECT_EQ(screen.showHelpWindow()->player()->notice(), notice);
    }
    for (int i = 0; i < failures.size(); ++i) {
        const ::testing::TestPartResult& f = failures.GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", f.file_name() ? f.file_name() : "?", f.line_number(), f.message());
    }
    std::fflush(stderr);
    std::exit(failures.size() == 0 ? 0 : 1);
}

} // namespace

// GStreamer reads where its plugins are once, when it starts: the help
// centre is opened in a process of its own, started anew from this binary.
TEST(HelpCentreWithoutMediaBackEnd, OpensAndSaysThatClipsCannotBePlayedHereAndWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(openTheHelpCentreOnADeskWithoutPlugins(), ::testing::ExitedWithCode(0),
                "Clips cannot be played on this desk: GStreamer lacks .*videoconvert");
}
