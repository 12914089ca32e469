// The default chart of accounts and the balance-sheet arrangement.

#include "masters/DefaultChart.h"
#include "masters/frmArrangeBalanceSheet.h"
#include "masters/frmAutoCreateHead.h"
#include "forms/QtScreenHost.h"
#include "MastersFixture.h"

#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>
#include <QApplication>

using namespace kovira;
using namespace kovira::test;

namespace {

class DefaultChartTest : public MastersTest {
protected:
    QString policy(const char* section, const char* key) { return session().PolicyIni.GetValue(section, key); }
    QString nameOfRow(int row) { return defaultHead(row)->english; }
    static void setCell(frmAutoCreateHead& f, int row, int column, const QString& text)
    {
        f.grid()->item(row - 1, column)->setText(text);
    }
    void create(frmAutoCreateHead& f, Answer answer = Answer::Yes)
    {
        dialogs().answers.enqueue(answer);
        click(f, "cmdCreate");
    }
};

// The clerk's mouse and keys on the opening balances: a double-click on a
// balance opens it for typing (ticking its row when it was not), what is
// typed replaces what it held, and the row stays ticked; a third decimal or
// a second point is refused in words and never created rounded.
TEST_P(DefaultChartTest, ADoubleClickOnABalanceOpensItAndWhatIsTypedIsTheBalanceCreatedOrIsRefused)
{
    auto f = open<frmAutoCreateHead>();
    QTableWidget* g = f->grid();
    const auto typeOn = [&](int row, int column, const QString& keys) {
        const QPoint at = g->visualRect(g->model()->index(row - 1, column)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    f->toggleMark(1);
    typeOn(1, 3, "500");
    typeOn(1, 3, "250");
    typeOn(2, 4, "75");
    EXPECT_EQ(g->item(0, 3)->text(), "250");
    EXPECT_EQ(g->item(1, 4)->text(), "75");
    EXPECT_FALSE(g->item(0, 0)->text().isEmpty()) << "the row was un-ticked";
    EXPECT_FALSE(g->item(1, 0)->text().isEmpty()) << "the double-click on a balance did not tick its row";
    for (const char* typed : {"1.005", "1.2.3"}) {
        dialogs().clear();
        typeOn(1, 4, typed);
        EXPECT_EQ(g->item(0, 4)->text(), "") << typed;
        ASSERT_FALSE(dialogs().messages.isEmpty()) << typed;
        EXPECT_TRUE(dialogs().messages.last().text.contains(QString("\"%1\"").arg(typed)))
            << dialogs().said().join(" | ").toStdString();
    }
    // A balance that came in by another way is refused at Create, and so is
    // one side of an opening below 0.
    for (const auto& [typed, words] : {std::pair{"1.005", "more than two decimals"}, std::pair{"-5", "is below 0"}}) {
        setCell(*f, 2, 3, typed);
        dialogs().clear();
        create(*f);
        EXPECT_TRUE(dialogs().messages.last().text.contains(words)) << dialogs().messages.last().text.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 0);
    }
    setCell(*f, 2, 3, "");
    create(*f);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Cr FROM Acc_Mast WHERE Name = ?", {nameOfRow(1)}).toDouble(), 250);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Dr FROM Acc_Mast WHERE Name = ?", {nameOfRow(2)}).toDouble(), 75);
}

TEST_P(DefaultChartTest, CreatesTickedHeadsWithTheirKeysOnAnEmptyDatabase)
{
    EXPECT_EQ(defaultHeads().size(), 66);
    auto f = open<frmAutoCreateHead>();
    for (int row : {1, 11, 29, 33, 41, 42, 49, 53, 70})
        f->toggleMark(row);
    setCell(*f, 1, 4, "2 500.75");
    setCell(*f, 11, 3, "2500.75");
    create(*f);

    ASSERT_TRUE(dialogs().errors.isEmpty());
    // What was made is said, head by head.
    const QString said = dialogs().messages.last().text;
    EXPECT_TRUE(said.startsWith("Process Over.\n9 heads created, with the posting settings they are meant for: "
                                "CASH A/C, "))
        << said.toStdString();
    EXPECT_TRUE(said.contains("MEMBERS SAVING A/C")) << said.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 9);
    EXPECT_EQ(value("SELECT AType FROM Acc_Mast WHERE Name = 'CASH A/C'").toString(), "CASH");
    EXPECT_EQ(value("SELECT AType FROM Acc_Mast WHERE Name = 'MEMBERS SAVING A/C'").toString(), "LIABILITY");
    EXPECT_EQ(value("SELECT AType FROM Acc_Mast WHERE Name = 'INTEREST EXPENSE A/C'").toString(), "EXPENSE");
    EXPECT_EQ(value("SELECT AliasName FROM Acc_Mast WHERE Name = 'CASH A/C'").toString(), "");
    EXPECT_DOUBLE_EQ(value("SELECT Op_Dr FROM Acc_Mast WHERE Name = 'CASH A/C'").toDouble(), 2500.75)
        << "blanks inside a balance are ignored";
    EXPECT_DOUBLE_EQ(value("SELECT Op_Cr FROM Acc_Mast WHERE Name = 'MEMBERS SAVING A/C'").toDouble(), 2500.75);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Cr FROM Acc_Mast WHERE Name = 'CASH A/C'").toDouble(), 0.0);

    struct Key { const char* section; const char* key; int row; };
    const Key keys[] = {
        {"GENERAL", "Cash", 1},           {"GENERAL", "Saving", 11},     {"SAVE", "SavePosting", 11},
        {"LOAN99", "LoanPosting", 29},    {"LOAN1", "LoanPosting", 33},  {"LOAN99", "Inte_Posting", 41},
        {"LOAN1", "Inte_Posting", 42},    {"SAVE", "Inte_Posting", 53},  {"PIPG", "Inte_Posting", 49},
        {"PIMA", "Inte_Posting", 49},     {"CSAV", "Inte_Posting", 49},  {"OMSV", "Inte_Posting", 49},
        {"FIXD", "Inte_Posting", 49},     {"PIPG", "Stat_Posting", 70},  {"PIMA", "Stat_Posting", 70},
    };
    for (const Key& k : keys)
        EXPECT_EQ(policy(k.section, k.key), nameOfRow(k.row)) << k.section << " " << k.key;
    EXPECT_EQ(policy("LOAN98", "Inte_Posting"), "") << "row 30 was not ticked";
}

// The heads Auto Create makes are the heads of every setting meant for
// them: each fixed deposit scheme the master offers, and the receipt
// voucher's lines of their kinds, in both languages' lines; a line that names
// a head of the society's keeps it, and a line of another kind takes none.
TEST_P(DefaultChartTest, TheFixedDepositSchemesAndTheReceiptLinesTakeTheHeadsMade)
{
    for (const char* section : {"RCPTEng", "RCPTGuj"}) {
        session().PolicyIni.WriteValue(section, "TotalField", "4");
        const QList<std::pair<const char*, const char*>> lines{
            {"MEMB", ""}, {"SAVE", "OUR OWN SAVING HEAD"}, {"LOAN", ""}, {"PIPG", ""}};
        for (int i = 0; i < lines.size(); ++i) {
            session().PolicyIni.WriteValue(section, QString::number(i) + "Type", lines[i].first);
            session().PolicyIni.WriteValue(section, QString::number(i) + "AC", lines[i].second);
        }
    }
    auto f = open<frmAutoCreateHead>();
    for (int row : {6, 10, 11, 33, 41, 42})
        f->toggleMark(row);
    create(*f);
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();

    const QStringList schemes{"Simple", "Re-Invest - 1", "Re-Invest - 3", "Re-Invest - 6", "Re-Invest - 12",
                              "Monthly Pension Scheme", "Quaterly Pension Scheme", "Half Yearly Pension Scheme",
                              "Yearly Pension Scheme", "Special FD Scheme"};
    for (const QString& scheme : schemes)
        EXPECT_EQ(session().PolicyIni.GetValue("FIXD", scheme), "FIX DEPOSITE A/C") << scheme.toStdString();
    EXPECT_EQ(policy("FIXD", "FixdPosting"), "FIX DEPOSITE A/C");
    for (const char* section : {"RCPTEng", "RCPTGuj"}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(policy(section, "0AC"), "SHARE CAPITAL A/C");
        EXPECT_EQ(policy(section, "1AC"), "OUR OWN SAVING HEAD");
        EXPECT_EQ(policy(section, "2AC"), "MEMBERS LOAN A/C");
        EXPECT_EQ(policy(section, "3AC"), "");
    }
}

TEST_P(DefaultChartTest, AChartNotCommittedLeavesNeitherHeadsNorKeys)
{
    const QList<ChartChoice> chart{{1, nameOfRow(1), "CASH"}, {11, nameOfRow(11), "LIABILITY"}};
    const std::unique_ptr<Database> otherDesk = ts->openAnother();
    const clsINI theirs = clsINI::inDatabase(otherDesk, "Policy.ini");
    {
        // The desk stops before the commit (killed, power cut).
        Transaction desk(db());
        createDefaultHeads(session(), chart);
        EXPECT_EQ(policy("GENERAL", "Cash"), nameOfRow(1));
        EXPECT_EQ(theirs.GetValue("GENERAL", "Cash"), "") << "no other desk sees keys before their heads";
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 0);
    EXPECT_TRUE(session().PolicyIni.GetAllEntries().isEmpty());

    createDefaultHeads(session(), chart);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 2);
    EXPECT_EQ(theirs.GetValue("GENERAL", "Cash"), nameOfRow(1));
    EXPECT_EQ(theirs.GetValue("SAVE", "SavePosting"), nameOfRow(11));
    EXPECT_FALSE(QFile::exists(ts->path("Policy.ini")));

    // A name that holds a line break is no head name: nothing of the chart is made.
    EXPECT_THROW(createDefaultHeads(session(), {{1, "CASH\r\n[GENERAL]", "CASH"}, {6, nameOfRow(6), "LIABILITY"}}),
                 KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 2);
    EXPECT_EQ(policy("GENERAL", "Member"), "");
}

TEST_P(DefaultChartTest, ExistingHeadsAndTheirKeysAreKept)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Cash A/C', 'ASSETS', 5, 0)");
    session().PolicyIni.WriteValue("GENERAL", "Cash", "OLD CASH");
    session().PolicyIni.WriteValue("LOAN99", "Inte_Posting", "OLD INTEREST");
    db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('DAILY DEPOSITE LOAN A/C', 'ASSETS', 0, 0)");
    auto f = open<frmAutoCreateHead>();
    for (int row : {1, 29, 41, 2})
        f->toggleMark(row);
    setCell(*f, 1, 3, "100");
    create(*f);

    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE UPPER(Name) = 'CASH A/C'"), 1);
    EXPECT_EQ(value("SELECT AType FROM Acc_Mast WHERE UPPER(Name) = 'CASH A/C'").toString(), "ASSETS");
    EXPECT_DOUBLE_EQ(value("SELECT Op_Cr FROM Acc_Mast WHERE UPPER(Name) = 'CASH A/C'").toDouble(), 5.0);
    EXPECT_EQ(policy("GENERAL", "Cash"), "OLD CASH") << "an existing head's row writes no key";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'QTV BANK CURRENT A/C'"), 1)
        << "the heads after an existing one are still created";
    EXPECT_EQ(policy("LOAN99", "Inte_Posting"), "INTEREST INCOME A/C")
        << "row 41 looks at the mark of row 29, not at whether its head was created";

    // A second run over the same marks adds nothing and writes nothing.
    session().PolicyIni.WriteValue("LOAN99", "Inte_Posting", "CHANGED");
    create(*f);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 4);
    EXPECT_EQ(policy("LOAN99", "Inte_Posting"), "CHANGED");
}

TEST_P(DefaultChartTest, RefusalsChangeNothing)
{
    auto f = open<frmAutoCreateHead>();
    // Nothing ticked: said so, nothing created.
    create(*f);
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(dialogs().messages.last().text,
              "No head is ticked: tick each head to create by a double-click on its row, or by Space or Enter on it "
              "(its first column then shows \"Yes\"), and press Create again. Nothing was created.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 0);
    dialogs().clear();

    // Separator rows and the empty last row cannot be ticked.
    for (int row : {5, 27, 39, 47, 71}) {
        f->toggleMark(row);
        EXPECT_FALSE(f->isTicked(row)) << row;
    }
    // Space and Enter in the grid tick and untick the current row.
    f->grid()->setCurrentCell(5, 1);
    QTest::keyClick(f->grid(), Qt::Key_Space);
    EXPECT_TRUE(f->isTicked(6));
    QTest::keyClick(f->grid(), Qt::Key_Return);
    EXPECT_FALSE(f->isTicked(6));

    f->toggleMark(6);
    f->toggleMark(7);
    setCell(*f, 7, 3, "1,500");
    create(*f, Answer::No);
    EXPECT_EQ(dialogs().messages.size(), 1) << "No asks nothing further";
    create(*f);
    EXPECT_TRUE(dialogs().messages.last().text.contains("1,500"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 0) << "a balance that is no number stops the whole run";

    // A failure half-way leaves neither heads nor keys.
    setCell(*f, 7, 3, "1500");
    refuseUpdatesOf("Acc_Mast");
    if (db().engine() == Engine::SQLite)
        db().exec("CREATE TRIGGER refuseInsert BEFORE INSERT ON Acc_Mast WHEN NEW.Name = 'COMPULSARY SAVING A/C' "
                  "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END");
    else
        db().exec("CREATE TRIGGER refuseInsert BEFORE INSERT ON Acc_Mast FOR EACH ROW WHEN (NEW.Name = "
                  "'COMPULSARY SAVING A/C') EXECUTE FUNCTION refuse_update()");
    create(*f);
    EXPECT_EQ(dialogs().errors.size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 0);
    EXPECT_EQ(policy("GENERAL", "Member"), "");
}

TEST_P(DefaultChartTest, GujaratiShowsAndStoresTheGujaratiNames)
{
    ts->setLanguage("Gujarati");
    auto f = open<frmAutoCreateHead>();
    EXPECT_EQ(f->grid()->item(0, 1)->text(), defaultHead(1)->gujarati);
    EXPECT_EQ(f->grid()->item(0, 1)->font().family(), "Own");
    EXPECT_EQ(f->grid()->item(0, 2)->text(), "CASH");
    f->toggleMark(2);
    create(*f);
    const QString name = defaultHead(2)->gujarati;
    EXPECT_EQ(name, QString::fromUtf8("QTV BE\u2039K CaLU kaTE"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ? AND AType = 'BANK'", {name}), 1);

    f->LoadEnglishHeads();
    EXPECT_EQ(f->grid()->item(0, 1)->text(), "CASH A/C");
    f->LoadGujaratiHeads();
    EXPECT_EQ(f->grid()->item(69, 1)->text(), defaultHead(70)->gujarati);
}

TEST_P(DefaultChartTest, AnAmountTypedAndEnteredStaysWithItsTick)
{
    // The mark reads as a button's caption does, without its access key.
    session().LenguageIni.WriteValue("English", "cmdYes", "&Yes");
    auto f = open<frmAutoCreateHead>();
    QTableWidget* g = f->grid();
    f->toggleMark(11);
    EXPECT_EQ(g->item(10, 0)->text(), "Yes");

    g->setFocus();
    g->setCurrentCell(10, 3);
    QTest::keyClick(g, '2');
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, g) << "typing opens the cell";
    QTest::keyClicks(editor, "500");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->item(10, 3)->text(), "2500");
    EXPECT_TRUE(f->isTicked(11));

    // Enter on the grid itself still ticks and unticks.
    g->setFocus();
    g->setCurrentCell(0, 1);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_TRUE(f->isTicked(1));

    create(*f);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Cr FROM Acc_Mast WHERE Name = 'MEMBERS SAVING A/C'").toDouble(), 2500.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 2);
}

TEST_P(DefaultChartTest, OpensInTheWorkAreaWithEveryColumnAndItsTitle)
{
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    auto* f = new frmAutoCreateHead(session());
    QMdiSubWindow* sub = hostScreen(&area, f);
    int columns = 0;
    for (int c = 0; c < 5; ++c)
        columns += f->grid()->columnWidth(c);
    EXPECT_GE(f->grid()->viewport()->width(), columns);
    EXPECT_GT(sub->width(), sub->fontMetrics().horizontalAdvance("Auto Create Balance Sheet Head"));
}

KOVIRA_INSTANTIATE_ENGINES(DefaultChartTest);

using ArrangeTest = MastersTest;

TEST_P(ArrangeTest, NumbersAreWrittenAtOnceAndOnlyNumbers)
{
    db().exec("INSERT INTO Acc_Mast (Name, SrNo) VALUES ('B''S HEAD', 5)");
    db().exec("INSERT INTO Acc_Mast (Name, SrNo) VALUES ('UNARRANGED', NULL)");
    db().exec("INSERT INTO Acc_Mast (Name, SrNo) VALUES ('FIRST', 1)");
    auto f = open<frmArrangeBalanceSheet>();
    QTableWidget* g = f->grid();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 1)->text(), "UNARRANGED");
    EXPECT_EQ(g->item(0, 0)->text(), "");
    EXPECT_EQ(g->item(2, 1)->text(), "B'S HEAD");
    EXPECT_FALSE(g->item(2, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g->item(2, 0)->flags() & Qt::ItemIsEditable);

    g->item(2, 0)->setText("50");
    EXPECT_EQ(value("SELECT SrNo FROM Acc_Mast WHERE Name = 'B''S HEAD'").toInt(), 50);
    EXPECT_EQ(g->item(2, 1)->text(), "B'S HEAD") << "the grid keeps its order until opened again";

    for (const char* bad : {"5a", "", "1,5"}) {
        dialogs().clear();
        g->item(1, 0)->setText(bad);
        EXPECT_EQ(dialogs().messages.size(), 1) << bad;
        EXPECT_EQ(value("SELECT SrNo FROM Acc_Mast WHERE Name = 'FIRST'").toInt(), 1);
        EXPECT_EQ(g->item(1, 0)->text(), "1");
    }
}

TEST_P(ArrangeTest, HeadPickerHandsOverTheChosenName)
{
    db().exec("INSERT INTO Acc_Mast (Name) VALUES ('ZETA A/C')");
    db().exec("INSERT INTO Acc_Mast (Name) VALUES ('ALPHA A/C')");
    QString chosen;
    frmAccountHeadShow picker(session(), [&](const QString& name) { chosen = name; });
    picker.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_EQ(picker.list()->count(), 2);
    EXPECT_EQ(picker.list()->itemText(0), "ALPHA A/C");
    picker.list()->setCurrentIndex(1);
    QTest::mouseDClick(picker.list(), Qt::LeftButton);
    EXPECT_EQ(chosen, "ZETA A/C");
}

KOVIRA_INSTANTIATE_ENGINES(ArrangeTest);

} // namespace
