// The import screen: its buttons by the check box, the folder it keeps, the
// gate to the removal of all data, what it shows while a run works, and the
// reports of the runs.

#include "ImportFixture.h"

#include "forms/QtFormBuilder.h"
#include "forms/QtScreenHost.h"
#include "import/frmImportData.h"
#include "ledger/schema.h"
#include "support/LostServer.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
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
    // A former general ledger of vouchers of two legs between the cash and
    // the bank, over 300 days.
    void formerLedger(int legs)
    {
        QList<DbaseRecord> records;
        for (int i = 0; i < legs; ++i)
            records.append({{double(i / 2 + 1), QDate(2009, 4, 1).addDays(i / 2 % 300), i % 2 ? "Bank" : "Cash",
                             i % 2 ? 0.0 : 10.0, i % 2 ? 10.0 : 0.0, "Voucher"}});
        table("Jentry00",
              {{"JNO", 'N', 6}, {"JDATE", 'D', 8}, {"JACCOUNT", 'C', 30}, {"JCr", 'N', 12, 2}, {"JDr", 'N', 12, 2},
               {"JNARRATION", 'C', 60}},
              records);
        table("AccMas00", {{"Name", 'C', 30}, {"AType", 'C', 10}, {"Op_Dr", 'N', 12, 2}, {"Op_Cr", 'N', 12, 2}},
              {{{"Cash", "CASH", 0.0, 0.0}}, {{"Bank", "BANK", 0.0, 0.0}}});
        table("Agroup00", {{"Disp_Group", 'C', 30}, {"AType", 'C', 10}}, {});
        table("Cashbk00",
              {{"Tran_Date", 'D', 8}, {"Cash_Bank", 'C', 30}, {"Other_Acc", 'C', 30}, {"Pay_Rec", 'C', 10},
               {"Amount", 'N', 12, 2}, {"Narration", 'C', 60}},
              {});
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
    // The report stands in the preview, to be read at any length, printed
    // or kept; the run has no message of its own to end with.
    EXPECT_TRUE(dialogs().messages.isEmpty());
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_TRUE(dialogs().previews[0].title.startsWith("The monthly deposit import of "))
        << dialogs().previews[0].title.toStdString();
    EXPECT_TRUE(dialogs().previews[0].texts("Cell0").contains("  Pim_Mast: 1 read, 1 taken"))
        << dialogs().previews[0].texts("Cell0").join('\n').toStdString();
    EXPECT_TRUE(s->button(1)->isEnabled()) << "the buttons come back after the run";

    // A second press says when the first ran and adds nothing.
    dialogs().clear();
    s->button(1)->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 1);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("ran on")) << dialogs().messages[0].text.toStdString();
}

// A press whose COMMIT reaches the server but whose answer does not reach
// the desk: the import is in the books once and told as the server shows
// it, and the screen is ready for the next press.
TEST_P(ImportScreen, APressWhoseAnswerIsLostLandsOnceAndIsToldSo)
{
    LostServer server(*ts);
    if (!server.active())
        GTEST_SKIP() << "the embedded database has no server to lose";
    monthlyDeposits();
    auto s = openScreen();
    s->form().get<QLineEdit>("txtPath")->setText(folder());
    s->txtPath_Validate();
    const std::unique_ptr<Database> direct = ts->openAnother();
    server.meetEachLostAnswer(
        [&] {
            // Each way presses the import anew: the run before it undone.
            direct->exec("DELETE FROM ImportRun");
            direct->exec("DELETE FROM PimaMast");
        },
        [&] { s->button(1)->click(); },
        [](Database& db) { return db.scalar("SELECT COUNT(*) FROM PimaMast").toLongLong(); }, 1,
        [&](const QString& way, const QStringList& words) {
            EXPECT_EQ(direct->scalar("SELECT COUNT(*) FROM ImportRun").toInt(), 1);
            EXPECT_TRUE(s->button(1)->isEnabled()) << "the buttons come back after the run";
            if (way.startsWith("the answer"))
                EXPECT_TRUE(words.join(' ').contains("The entry was saved before the connection was lost."))
                    << words.join(" | ").toStdString();
        });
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

// What a screen shows each time it is painted.
class PaintWatch : public QObject {
public:
    struct Seen {
        QString progress;
        int value = 0;
        int maximum = 0;
        bool buttonsEnabled = false;
    };
    PaintWatch(frmImportData& screen, std::function<void()> whilePainted = {})
        : m_screen(screen), m_whilePainted(std::move(whilePainted))
    {
        if (QWidget* progress = screen.form().widget("txtProgress"))
            progress->installEventFilter(this);
    }
    QList<Seen> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto* bar = m_screen.form().get<QProgressBar>("ProgressBar1");
            seen.append({m_screen.form().text("txtProgress"), bar->value(), bar->maximum(),
                         m_screen.button(1)->isEnabled() || m_screen.converterButton("Command15")->isEnabled()});
            if (m_whilePainted)
                std::exchange(m_whilePainted, {})();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    frmImportData& m_screen;
    std::function<void()> m_whilePainted;
};

// A long import shows the table it reads and writes and the records done,
// and the screen is painted while it runs; its buttons wait meanwhile, and
// the screen does not close under the run.
TEST_P(ImportScreen, ALongImportShowsItsProgressAndIsPaintedWhileItRuns)
{
    constexpr int kLegs = 3000;
    formerLedger(kLegs);
    auto s = openScreen();
    s->form().get<QLineEdit>("txtPath")->setText(folder());
    s->txtPath_Validate();
    // Mid-run, the window is closed and another button is pressed.
    bool stillShown = false;
    PaintWatch watch(*s, [&] {
        s->close();
        s->button(1)->click();
        stillShown = s->isVisible();
    });
    s->button(7)->click();

    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), kLegs);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PimaMast"), 0) << "no second import";
    EXPECT_TRUE(stillShown);
    bool readingPart = false, readAll = false, writing = false;
    for (const PaintWatch::Seen& seen : std::as_const(watch.seen)) {
        EXPECT_FALSE(seen.buttonsEnabled) << seen.progress.toStdString();
        if (seen.progress.startsWith("Reading Jentry00: ") && seen.maximum == kLegs) {
            readingPart |= seen.value > 0 && seen.value < kLegs;
            readAll |= seen.value == kLegs;
        }
        writing |= seen.progress.startsWith("Writing TranMast: ") && seen.maximum == kLegs;
    }
    EXPECT_TRUE(readingPart && readAll && writing) << [&] {
        std::string all;
        for (const PaintWatch::Seen& seen : std::as_const(watch.seen))
            all += seen.progress.toStdString() + " " + std::to_string(seen.value) + "/" + std::to_string(seen.maximum) + "\n";
        return all;
    }();
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_TRUE(s->button(1)->isEnabled());
    EXPECT_TRUE(s->form().text("txtProgress").isEmpty());
}

// The screen's presses are taken as one for the ledger's indexes: a press
// of many ledger rows commits them without the indexes no import reads,
// which stay aside while the screen is open (another connection sees the
// rows), and the closing builds them again and analyses the ledger, once.
TEST_P(ImportScreen, ClosingTheScreenBuildsTheLedgerIndexesItsPressesSetAside)
{
    constexpr int kLegs = 24000;
    formerLedger(kLegs);
    const auto ledgerIndexes = [this] {
        QStringList names;
        for (const Index& ix : tranMastTable().indexes)
            if (db().indexExists(ix.name))
                names << ix.name;
        return names;
    };
    const QStringList declared = ledgerIndexes();
    ASSERT_EQ(declared.size(), tranMastTable().indexes.size());
    auto s = openScreen();
    s->form().get<QLineEdit>("txtPath")->setText(folder());
    s->txtPath_Validate();
    s->button(7)->click();
    ASSERT_EQ(dialogs().previews.size(), 1) << dialogs().messages.value(0).text.toStdString();
    EXPECT_EQ(ts->openAnother()->scalar("SELECT COUNT(*) FROM TranMast").toInt(), kLegs) << "committed";
    EXPECT_EQ(ledgerIndexes(), QStringList{"ixTranMastDate"});
    EXPECT_FALSE(tableAnalysed(db(), "TranMast")) << "analysed once, as the screen closes";
    s->close();
    EXPECT_EQ(ledgerIndexes(), declared);
    EXPECT_TRUE(tableAnalysed(db(), "TranMast"));
    EXPECT_TRUE(tableAnalysed(db(), "HeadDayTotal"));
    EXPECT_TRUE(s->form().text("txtProgress").isEmpty());
}

// A converter shows the record in hand in the screen's caption and leaves
// the last there; "Import Reports" shows every run's report again, the
// latest first.
TEST_P(ImportScreen, AConverterCaptionsTheRecordInHandAndTheReportsAreShownAgain)
{
    monthlyDeposits();
    table("CFD_Mast",
          {{"CsNo", 'C', 8}, {"mno", 'C', 8}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8}, {"Op_Depo", 'N', 12, 2},
           {"Ins_amt1", 'N', 10, 2}},
          {{{"12", "3", QDate(2009, 1, 1), QVariant(), 500.0, 100.0}}, {{"13", "5", QDate(2009, 1, 1), QVariant(), 0.0, 50.0}}});
    table("CFD_Tran",
          {{"CsNo", 'C', 8}, {"TDate", 'D', 8}, {"Type", 'C', 2}, {"Tamt", 'N', 12, 2}, {"OtherAc", 'C', 30},
           {"TDetail", 'C', 40}},
          {{{"13", QDate(2010, 4, 3), "M", 50.0, "Cash A/c", "TAMORIN"}},
           {{"12", QDate(2009, 4, 1), "M", 20.0, "Cash A/c", "TAMORIN"}}});
    auto s = openScreen();
    s->form().get<QLineEdit>("txtPath")->setText(folder());
    s->txtPath_Validate();
    s->button(1)->click();
    const QString title = s->windowTitle();
    EXPECT_EQ(title, "Import Data from Previous Version of Varnik") << "an import of the previous version names none";
    db().exec("UPDATE ImportRun SET RunOn = ? WHERE Kind = 'PIMA'", {QDateTime(QDate(2011, 4, 1), QTime(10, 30))});

    struct Captions : QObject {
        QStringList seen;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::WindowTitleChange)
                seen << static_cast<QWidget*>(watched)->windowTitle();
            return false;
        }
    } captions;
    s->installEventFilter(&captions);
    s->converterButton("Command15")->click();
    s->removeEventFilter(&captions);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DSaveMast"), 2);
    // The accounts' numbers padded, then each transaction's number and date.
    EXPECT_TRUE(captions.seen.contains("000012") && captions.seen.contains("000013")) << captions.seen.join(", ").toStdString();
    EXPECT_TRUE(captions.seen.contains("0000132010-4-3")) << captions.seen.join(", ").toStdString();
    EXPECT_EQ(s->windowTitle(), "0000122009-4-1");

    dialogs().clear();
    auto* reports = s->findChild<QPushButton*>("cmdReports");
    ASSERT_NE(reports, nullptr);
    reports->click();
    ASSERT_EQ(dialogs().previews.size(), 1);
    const QStringList lines = dialogs().previews[0].texts("Cell0");
    const qsizetype tamorin = lines.indexOf(QRegularExpression("^The Sarvel TAMORIN import of .*"));
    const qsizetype monthly = lines.indexOf(QString("The monthly deposit import of 01/04/2011 at 10:30"));
    EXPECT_EQ(tamorin, 0) << lines.join('\n').toStdString();
    EXPECT_GT(monthly, tamorin) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("  process over for TAMORIN Transfer")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("    Pim_Mast: 1 read, 1 taken")) << lines.join('\n').toStdString();
}

// The Account press takes a former ledger whose journal holds a voucher out
// of balance, leaving that voucher out and listing it; a press before it,
// whose rows post to heads the chart does not hold yet, is refused in words
// naming the heads and the Account press, and so is one after it naming a
// head the chart still lacks.
TEST_P(ImportScreen, APressBeforeTheChartIsToldToRunTheAccountPressFirst)
{
    session().PolicyIni.WriteValue("SAVE", "SavePosting", "Saving A/c");
    session().PolicyIni.WriteValue("OMSV", "SavePosting", "Special Saving A/c");
    const QList<DbaseField> accounts{{"Sno", 'C', 8},    {"Name1", 'C', 30},  {"Name2", 'C', 30},  {"Name3", 'C', 30},
                                     {"Add1", 'C', 30},  {"Add2", 'C', 30},   {"Add3", 'C', 30},   {"Phone1", 'C', 15},
                                     {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8},  {"cl_Dt", 'D', 8},   {"Nominee", 'C', 30},
                                     {"Op_Baldue", 'N', 14, 2}};
    const QList<DbaseField> transactions{{"Sno", 'C', 8},       {"TDate", 'D', 8},    {"Type", 'C', 2},
                                         {"Tamt", 'N', 14, 2}, {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}};
    table("SaveMast", accounts,
          {{{"S1", "Ramesh", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             QDate(2008, 5, 1), QVariant(), QVariant(), 100.0}}});
    const auto savings = [&](const char* contra) {
        table("SaveTran", transactions, {{{"S1", QDate(2009, 4, 1), "SD", 250.0, "Cash", "Deposit"}},
                                         {{"S1", QDate(2009, 4, 2), "SD", 50.0, contra, "Deposit"}}});
    };
    savings("Cash");
    formerLedger(4);
    table("AccMas00", {{"Name", 'C', 30}, {"AType", 'C', 10}, {"Op_Dr", 'N', 12, 2}, {"Op_Cr", 'N', 12, 2}},
          {{{"Cash", "CASH", 0.0, 0.0}}, {{"Bank", "BANK", 0.0, 0.0}}, {{"Saving A/c", "LIABILITY", 0.0, 0.0}}});
    table("Jentry00",
          {{"JNO", 'N', 6}, {"JDATE", 'D', 8}, {"JACCOUNT", 'C', 30}, {"JCr", 'N', 12, 2}, {"JDr", 'N', 12, 2},
           {"JNARRATION", 'C', 60}},
          {{{1.0, QDate(2009, 4, 1), "Cash", 5351.01, 0.0, "Odd"}},
           {{1.0, QDate(2009, 4, 1), "Bank", 0.0, 5351.00, "Odd"}},
           {{2.0, QDate(2009, 4, 1), "Cash", 10.0, 0.0, "Even"}},
           {{2.0, QDate(2009, 4, 1), "Bank", 0.0, 10.0, "Even"}}});
    auto s = openScreen();
    s->form().get<QLineEdit>("txtPath")->setText(folder());
    s->txtPath_Validate();
    const auto lastMessage = [&] { return dialogs().messages.isEmpty() ? QString() : dialogs().messages.last().text; };

    s->button(5)->click();
    EXPECT_TRUE(lastMessage().contains("The heads this import posts to are not in the chart of heads (Acc_Mast): "
                                       "\"Saving A/c\" (SaveTran, record 1), \"Cash\" (SaveTran, record 1). Run the "
                                       "Account import first"))
        << lastMessage().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);

    dialogs().clear();
    s->button(7)->click();
    ASSERT_EQ(dialogs().previews.size(), 1) << lastMessage().toStdString();
    EXPECT_TRUE(dialogs().previews[0].texts("Cell0").join('\n').contains(
        "Jentry00, records 1, 2: voucher 1 on 01/04/2009 does not balance: credits 5351.01, debits 5351.00"))
        << dialogs().previews[0].texts("Cell0").join('\n').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'JRNL'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 3);

    dialogs().clear();
    savings("Nowhere A/c");
    s->button(5)->click();
    EXPECT_TRUE(lastMessage().contains("The head \"Nowhere A/c\" (SaveTran, record 2) that this import posts to is not "
                                       "in the chart of heads (Acc_Mast). The Account import brought the chart in on"))
        << lastMessage().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 0);

    dialogs().clear();
    savings("Cash");
    s->button(5)->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 1) << lastMessage().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE'"), 2);
}

KOVIRA_INSTANTIATE_ENGINES(ImportScreen);

} // namespace
