// The master-form navigator on a small table of its own: button states,
// add/update/cancel/remove, the audit mark, keys, lookups, failures.

#include "forms/QtFormControls.h"
#include "forms/QtMasterForm.h"
#include "core/Notice.h"
#include "platform/Errors.h"
#include "support/TestSession.h"

#include <QApplication>
#include <algorithm>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

class frmTiny : public QtMasterForm {
public:
    static Setup tinySetup(bool audit)
    {
        Setup s;
        s.screenName = QStringLiteral("frmTiny");
        s.caption = QStringLiteral("Tiny");
        s.table = QStringLiteral("Tiny");
        s.keyColumns = {QStringLiteral("Code")};
        s.query = QStringLiteral("SELECT * FROM Tiny ORDER BY Code");
        s.keyField = QStringLiteral("txtCode");
        s.auditGuard = audit;
        s.controls = {
            {.name = "txtCode", .kind = FieldKind::Text, .caption = "Code", .column = "Code", .width = 6,
             .label = "lblCode"},
            {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 30,
             .tag = "2", .label = "lblName"},
            {.name = "txtAmt", .kind = FieldKind::Amount, .caption = "Amount", .column = "Amt", .width = 15,
             .label = "lblAmt"},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
            {.name = "optA", .kind = FieldKind::Option, .caption = "A", .column = "Kind", .in = "Frame1",
             .code = "A"},
            {.name = "optB", .kind = FieldKind::Option, .caption = "B", .column = "Kind", .in = "Frame1",
             .code = "B"},
        };
        s.lookups.insert(QStringLiteral("txtName"), {QStringLiteral("Ac_Group"), QStringLiteral("Name"),
                                                     QStringLiteral("Name")});
        return s;
    }
    frmTiny(Session& s, bool audit = true) : QtMasterForm(s, tinySetup(audit)) { load(); }
};

// A screen whose checks stop without saying why: a name must not be "x",
// an amount must not be above 100.
class frmMute : public QtMasterForm {
public:
    frmMute(Session& s) : QtMasterForm(s, frmTiny::tinySetup(false)) { load(); }

protected:
    bool validateField(const QString& name) override
    {
        return name != QLatin1String("txtName") || form().text(name) != QLatin1String("x");
    }
    void checkRow(const QSqlRecord&, const QSqlRecord& row, bool) override
    {
        if (row.value(QStringLiteral("Amt")).toDouble() > 100)
            throw Refused(QStringLiteral("too much"));
    }
};

// A screen whose name check warns and lets the name pass.
class frmWarn : public QtMasterForm {
public:
    frmWarn(Session& s) : QtMasterForm(s, frmTiny::tinySetup(false)) { load(); }

protected:
    bool validateField(const QString& name) override
    {
        if (name == QLatin1String("txtName") && form().text(name) == QLatin1String("w"))
            Notice(session(), QStringLiteral("Tiny"), QStringLiteral("A short name."), MessageIcon::Information);
        return true;
    }
};

// A screen whose amount check looks at another field: an amount above 100
// needs the name "Big".
class frmLimit : public QtMasterForm {
public:
    frmLimit(Session& s) : QtMasterForm(s, frmTiny::tinySetup(false)) { load(); }

protected:
    bool validateField(const QString& name) override
    {
        if (name != QLatin1String("txtAmt") || form().text(name).toDouble() <= 100
            || form().text(QStringLiteral("txtName")) == QLatin1String("Big"))
            return true;
        Notice(session(), QStringLiteral("Tiny"), QStringLiteral("An amount above 100 needs the name Big."));
        return false;
    }
};

class MasterFormTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ts->db().exec("CREATE TABLE Tiny (Code VARCHAR(6) PRIMARY KEY, Name VARCHAR(30), Amt "
                      + ts->db().doubleType() + ", Kind VARCHAR(9), AuditStatus VARCHAR(2))");
        ts->session.LenguageIni.WriteValue("ERRENG", "13", "Are you sure to remove this record ?");
        ts->session.LenguageIni.WriteValue("ERRENG", "22", "This record is audited; it cannot be changed.");
    }
    void addRows(int n)
    {
        for (int i = 1; i <= n; ++i)
            ts->db().exec("INSERT INTO Tiny (Code, Name, Amt) VALUES (?, ?, ?)",
                          {QStringLiteral("C%1").arg(i), QStringLiteral("Name %1").arg(i), i * 10.0});
    }

    std::unique_ptr<frmTiny> open(bool audit = true)
    {
        auto f = std::make_unique<frmTiny>(ts->session, audit);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        return f;
    }

    static QLineEdit* edit(QtMasterForm& f, const char* name) { return f.findChild<QLineEdit*>(name); }
    static void click(QtMasterForm& f, const char* name)
    {
        QTest::mouseClick(f.findChild<QPushButton*>(name), Qt::LeftButton);
    }
    static void type(QtMasterForm& f, const char* name, const QString& text)
    {
        QLineEdit* e = edit(f, name);
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    // Enabled buttons as letters: First Previous Next Last Add Update Cancel Remove, '-' when off.
    static std::string buttons(QtMasterForm& f)
    {
        std::string s;
        const char* names[] = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast",
                               "cmdAdd", "cmdUpdate", "cmdCancel", "cmdRemove"};
        const char* letters = "FPNLAUCR";
        for (int i = 0; i < 8; ++i)
            s += f.button(names[i])->isEnabled() ? letters[i] : '-';
        return s;
    }

    QVariant stored(const QString& code, const char* column)
    {
        return ts->db().scalar(QStringLiteral("SELECT %1 FROM Tiny WHERE Code = ?").arg(column), {code});
    }
    int count() { return ts->db().scalar("SELECT COUNT(*) FROM Tiny").toInt(); }
};

TEST_P(MasterFormTest, ButtonStatesFollowTheRuleOnEmptyOneAndManyRows)
{
    struct Step { const char* button; const char* code; const char* states; };
    struct Case { int rows; const char* afterLoad; std::vector<Step> steps; };
    const std::vector<Case> cases = {
        {0, "----A---", {{"cmdNext", "", "----A---"}}},
        {1, "FPNLA--R", {{"cmdPrevious", "C1", "--NLA--R"}, {"cmdNext", "C1", "FP--A--R"},
                         {"cmdFirst", "C1", "FPNLA--R"}}},
        {3, "FPNLA--R", {{"cmdPrevious", "C1", "--NLA--R"}, {"cmdNext", "C2", "FPNLA--R"},
                         {"cmdLast", "C3", "FPNLA--R"}, {"cmdNext", "C3", "FP--A--R"},
                         {"cmdPrevious", "C2", "FPNLA--R"}}},
    };
    for (const Case& c : cases) {
        ts->db().exec("DELETE FROM Tiny");
        addRows(c.rows);
        auto f = open();
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(buttons(*f), c.afterLoad);
        EXPECT_EQ(edit(*f, "txtCode")->text(), c.rows ? "C1" : "");
        EXPECT_TRUE(f->button("cmdExit")->isEnabled());
        for (const Step& s : c.steps) {
            click(*f, s.button);
            SCOPED_TRACE(s.button);
            EXPECT_EQ(edit(*f, "txtCode")->text(), s.code);
            EXPECT_EQ(buttons(*f), s.states);
        }
    }
}

TEST_P(MasterFormTest, AddThenUpdateSavesAndCancelWritesNothing)
{
    addRows(2);
    auto f = open();
    click(*f, "cmdNext");
    click(*f, "cmdAdd");
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    EXPECT_EQ(buttons(*f), "-----UC-");
    EXPECT_TRUE(edit(*f, "txtCode")->text().isEmpty());
    type(*f, "txtCode", "C9");
    type(*f, "txtName", "Ninth");
    click(*f, "cmdCancel");
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C2");
    EXPECT_EQ(f->state(), QtMasterForm::State::Browse);
    EXPECT_TRUE(edit(*f, "txtName")->isReadOnly());

    click(*f, "cmdAdd");
    type(*f, "txtCode", "C9");
    type(*f, "txtName", "Ninth");
    type(*f, "txtAmt", "1500.5");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(stored("C9", "Name").toString(), "Ninth");
    EXPECT_DOUBLE_EQ(stored("C9", "Amt").toDouble(), 1500.5);
    EXPECT_TRUE(stored("C9", "Kind").isNull()) << "no option chosen leaves the code column null";
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C9") << "the new row stays on screen";
    EXPECT_EQ(f->state(), QtMasterForm::State::Browse);
    EXPECT_EQ(buttons(*f), "FPNLA--R");
    click(*f, "cmdPrevious");
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C2") << "an added row stands after the rows read at load";
}

// Add begins at the top left field, the first Tab reaches, also where the
// key's field stands below it (a receipt number above the account).
TEST_P(MasterFormTest, AddBeginsAtTheFirstField)
{
    struct frmKeyed : QtMasterForm {
        static Setup keyed(const char* key)
        {
            Setup s = frmTiny::tinySetup(false);
            s.keyField = QString::fromLatin1(key);
            return s;
        }
        frmKeyed(Session& s, const char* key) : QtMasterForm(s, keyed(key)) { load(); }
    };
    for (const char* key : {"txtCode", "txtName"}) {
        frmKeyed f(ts->session, key);
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.show();
        click(f, "cmdAdd");
        EXPECT_EQ(f.focusWidget(), edit(f, "txtCode")) << key;
    }
}

TEST_P(MasterFormTest, EditChangesTheRowInPlaceAndTheKeyStaysReadOnly)
{
    addRows(2);
    auto f = open();
    type(*f, "txtName", "typed while locked");
    EXPECT_EQ(buttons(*f), "FPNLA--R") << "a key in a locked field enables nothing";

    f->unlockRecord();
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
    EXPECT_TRUE(edit(*f, "txtCode")->isReadOnly());
    EXPECT_FALSE(edit(*f, "txtName")->isReadOnly());
    f->findChild<QRadioButton*>("optB")->click();
    EXPECT_EQ(buttons(*f), "FPNLAUCR") << "choosing an option makes the row savable";
    type(*f, "txtName", "Renamed");
    click(*f, "cmdUpdate");
    EXPECT_EQ(stored("C1", "Name").toString(), "Renamed");
    EXPECT_EQ(stored("C1", "Kind").toString(), "B");
    EXPECT_EQ(stored("C2", "Name").toString(), "Name 2");
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C1");
    EXPECT_EQ(f->state(), QtMasterForm::State::Browse);

    // A key put into the locked field (a lookup does that) is not saved.
    f->unlockRecord();
    edit(*f, "txtCode")->setText("C7");
    type(*f, "txtName", "Again");
    ts->dialogs.clear();
    click(*f, "cmdUpdate");
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(stored("C1", "Name").toString(), "Renamed");
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
}

TEST_P(MasterFormTest, AuditMarkOtherThanAOrNullRefusesChangeAndRemovalWithMessage22)
{
    struct Case { QVariant mark; bool saved; };
    const std::vector<Case> cases = {
        {QVariant(QMetaType(QMetaType::QString)), true}, {"A", true}, {"", false}, {"X", false}};
    for (const Case& c : cases) {
        ts->db().exec("DELETE FROM Tiny");
        ts->db().exec("INSERT INTO Tiny (Code, Name, AuditStatus) VALUES ('C1', 'Old', ?)", {c.mark});
        auto f = open();
        SCOPED_TRACE(c.mark.toString().toStdString());
        f->unlockRecord();
        type(*f, "txtName", "New");
        ts->dialogs.clear();
        click(*f, "cmdUpdate");
        EXPECT_EQ(stored("C1", "Name").toString(), c.saved ? "New" : "Old");
        if (c.saved) {
            EXPECT_TRUE(ts->dialogs.messages.isEmpty());
            EXPECT_EQ(f->state(), QtMasterForm::State::Browse);
        } else {
            ASSERT_EQ(ts->dialogs.messages.size(), 1);
            EXPECT_EQ(ts->dialogs.messages[0].number, 22);
            EXPECT_EQ(f->state(), QtMasterForm::State::Edit) << "the typed values stay for the user";
            EXPECT_EQ(edit(*f, "txtName")->text(), "New");
            click(*f, "cmdCancel");
        }
        // The mark guards removal as it guards changes.
        ts->dialogs.clear();
        ts->dialogs.answers.clear();
        ts->dialogs.answers.enqueue(Answer::Yes);
        click(*f, "cmdRemove");
        EXPECT_EQ(count(), c.saved ? 0 : 1);
        ASSERT_EQ(ts->dialogs.messages.size(), 1);
        EXPECT_EQ(ts->dialogs.messages[0].number, c.saved ? 13 : 22);
    }
    // The last row (marked "X") is still there. Screens without the guard save whatever the mark.
    auto f = open(false);
    f->unlockRecord();
    type(*f, "txtName", "Unguarded");
    click(*f, "cmdUpdate");
    EXPECT_EQ(stored("C1", "Name").toString(), "Unguarded");
}

TEST_P(MasterFormTest, RemoveAsksMessage13AndShowsTheNeighbour)
{
    addRows(3);
    auto f = open();
    click(*f, "cmdLast");
    ts->dialogs.answers.enqueue(Answer::No);
    click(*f, "cmdRemove");
    EXPECT_EQ(count(), 3);
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(ts->dialogs.messages[0].number, 13);
    EXPECT_EQ(ts->dialogs.messages[0].buttons, MessageButtons::YesNo);

    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C2") << "removing the last row shows the new last row";

    click(*f, "cmdFirst");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C2") << "the following row is shown";

    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(edit(*f, "txtCode")->text().isEmpty());
    EXPECT_EQ(buttons(*f), "----A---");
}

TEST_P(MasterFormTest, FailedSaveKeepsTheScreenAndTheData)
{
    addRows(1);
    auto f = open();
    // A duplicate key: the database refuses; the error is shown, nothing is
    // written and the screen stays in Add with what was typed.
    click(*f, "cmdAdd");
    type(*f, "txtCode", "C1");
    type(*f, "txtName", "Duplicate");
    click(*f, "cmdUpdate");
    ASSERT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_EQ(ts->dialogs.errors[0].procedure, "Command");
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(stored("C1", "Name").toString(), "Name 1");
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    EXPECT_EQ(edit(*f, "txtName")->text(), "Duplicate");
    click(*f, "cmdCancel");
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C1");

    // An amount that is not a number whole is refused before anything is written.
    f->unlockRecord();
    type(*f, "txtAmt", "1,500");
    ts->dialogs.clear();
    click(*f, "cmdUpdate");
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_TRUE(ts->dialogs.messages[0].text.contains("1,500"));
    EXPECT_DOUBLE_EQ(stored("C1", "Amt").toDouble(), 10.0);
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
}

TEST_P(MasterFormTest, ChangeAtAnotherDeskSurfacesInsteadOfBeingOverwritten)
{
    addRows(1);
    auto f = open();
    auto other = ts->openAnother();
    other->exec("UPDATE Tiny SET Name = 'Other desk' WHERE Code = 'C1'");
    f->unlockRecord();
    type(*f, "txtName", "Mine");
    click(*f, "cmdUpdate");
    EXPECT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_EQ(stored("C1", "Name").toString(), "Other desk");
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
}

TEST_P(MasterFormTest, LookupKeysAndGujaratiKeys)
{
    addRows(2);
    auto f = open();
    ts->db().exec("INSERT INTO Ac_Group (Name) VALUES ('Alpha')");
    ts->db().exec("INSERT INTO Ac_Group (Name) VALUES ('Beta')");
    const auto& calls = ts->dialogs.lookupRequests;
    ts->dialogs.lookups.enqueue({.button = Answer::Ok, .typed = "Be"});
    QLineEdit* name = edit(*f, "txtName");
    QTest::keyClick(name, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].request.table, "Ac_Group");
    EXPECT_EQ(calls[0].request.field, "Name");
    EXPECT_EQ(calls[0].request.searchText, "Name 1");
    EXPECT_EQ(name->text(), "Beta") << "the choice goes into the locked field";
    EXPECT_EQ(name->cursorPosition(), 4);
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C1") << "the row on screen does not change";

    QTest::keyClick(name, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(calls.size(), 2) << "Page Down opens the lookup with any Shift state";
    QTest::keyClick(name, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(calls.size(), 2) << "Ctrl+Shift+Space does not";
    QTest::keyClick(edit(*f, "txtCode"), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(calls.size(), 2) << "a field without a lookup keeps its text";
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C1");

    EXPECT_EQ(name->text(), "Beta") << "a lookup closed without a choice leaves the text";
    click(*f, "cmdNext");
    EXPECT_EQ(name->text(), "Name 2");

    // Ctrl+Alt with a letter types the font's upper character, in Gujarati only.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(name->text(), "Name 2");
    ts->setLanguage("Gujarati");
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(name->text(), QString("Name 2") + QChar(193));
}

TEST_P(MasterFormTest, EscapeAsksBeforeLosingAnEntryAndTheLockMenuTogglesTheFields)
{
    addRows(1);
    auto f = open();
    // Right button on the screen: the lock menu with the state ticked.
    QTest::mouseClick(f.get(), Qt::RightButton, {}, QPoint(5, 5));
    auto* menu = f->findChild<QMenu*>("mnuLockUnlock");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(QtMasterForm::popupForm(), f.get());
    auto* lock = menu->findChild<QAction*>("optLockUnlock_1");
    auto* unlock = menu->findChild<QAction*>("optLockUnlock_2");
    ASSERT_TRUE(lock && unlock);
    EXPECT_TRUE(lock->isChecked());
    EXPECT_FALSE(unlock->isChecked());
    unlock->trigger();
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);

    menu->close();
    f->lockRecord();

    // The main window's items lock and unlock every field at once; the
    // screen takes that as its own lock, and the stored key stays read-only.
    LockControls(f.get(), false);
    QApplication::processEvents();
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
    EXPECT_TRUE(edit(*f, "txtCode")->isReadOnly());
    type(*f, "txtName", "Via the main window");
    EXPECT_EQ(buttons(*f), "FPNLAUCR");
    LockControls(f.get(), true);
    QApplication::processEvents();
    EXPECT_EQ(f->state(), QtMasterForm::State::Browse);

    // Esc on an entry being typed asks before it is thrown away.
    click(*f, "cmdAdd");
    type(*f, "txtCode", "C5");
    ts->dialogs.clear();
    ts->dialogs.answers.enqueue(Answer::No);
    QTest::keyClick(edit(*f, "txtCode"), Qt::Key_Escape);
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(ts->dialogs.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(f->isVisible()) << "No keeps the screen and what was typed";
    EXPECT_EQ(edit(*f, "txtCode")->text(), "C5");
    ts->dialogs.answers.enqueue(Answer::Yes);
    QTest::keyClick(edit(*f, "txtCode"), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(count(), 1);

    // Nothing typed: Esc closes at once.
    auto g = open();
    ts->dialogs.clear();
    QTest::keyClick(edit(*g, "txtName"), Qt::Key_Escape);
    EXPECT_FALSE(g->isVisible());
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(MasterFormTest);

TEST_P(MasterFormTest, NoCheckStopsTheScreenWithoutAWord)
{
    frmMute f(ts->session);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    QApplication::setActiveWindow(&f);
    click(f, "cmdAdd");
    // Add itself passes through the empty fields without a word.
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());

    type(f, "txtCode", "Z1");
    edit(f, "txtName")->setFocus();
    type(f, "txtName", "x");
    edit(f, "txtAmt")->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(ts->dialogs.messages.size(), 1) << "a field that refuses says why";
    EXPECT_EQ(ts->dialogs.messages.last().title, "Tiny");
    EXPECT_EQ(ts->dialogs.messages.last().text, "Name: \"x\" is not accepted. Correct it, or press Cancel.");

    ts->dialogs.clear();
    type(f, "txtName", "Fine");
    type(f, "txtAmt", "150");
    click(f, "cmdUpdate");
    ASSERT_EQ(ts->dialogs.messages.size(), 1) << "a save that stops says why";
    EXPECT_TRUE(ts->dialogs.messages.last().text.startsWith("The record was not saved"));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(f.state(), QtMasterForm::State::Add);

    // A check that said why is not said over again.
    ts->dialogs.clear();
    type(f, "txtAmt", "1,50");
    click(f, "cmdUpdate");
    EXPECT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(count(), 0);

    ts->dialogs.clear();
    type(f, "txtAmt", "50");
    click(f, "cmdUpdate");
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
    EXPECT_EQ(count(), 1);
}

TEST_P(MasterFormTest, AClickThatLeavesAFieldActsOnceAfterTheFieldsCheck)
{
    frmWarn f(ts->session);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* update = f.findChild<QPushButton*>("cmdUpdate");

    // The check's message takes the release of the click on Update: the
    // press alone reaches the button, and Update acts all the same.
    click(f, "cmdAdd");
    type(f, "txtCode", "W1");
    edit(f, "txtName")->setFocus();
    type(f, "txtName", "w");
    QTest::mousePress(update, Qt::LeftButton);
    QApplication::processEvents();
    QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(count(), 1) << "the first click saved";
    EXPECT_FALSE(update->isDown());

    // A whole click after a check that spoke acts once, not twice.
    click(f, "cmdAdd");
    type(f, "txtCode", "W2");
    edit(f, "txtName")->setFocus();
    type(f, "txtName", "w");
    click(f, "cmdUpdate");
    QApplication::processEvents();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(f.state(), QtMasterForm::State::Browse) << "no second Update";

    // A check that refuses keeps the button up and the record unsaved.
    frmMute m(ts->session);
    m.setAttribute(Qt::WA_DeleteOnClose, false);
    m.show();
    QApplication::setActiveWindow(&m);
    click(m, "cmdAdd");
    type(m, "txtCode", "X1");
    edit(m, "txtName")->setFocus();
    type(m, "txtName", "x");
    auto* mute = m.findChild<QPushButton*>("cmdUpdate");
    QTest::mousePress(mute, Qt::LeftButton);
    QApplication::processEvents();
    QTest::mouseRelease(&m, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(mute->isDown());
    EXPECT_EQ(count(), 2);
}

TEST_P(MasterFormTest, ARefusalStopsItsOwnClickInWordsAndHoldsNoClickBackOnceCorrected)
{
    frmLimit f(ts->session);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    QApplication::setActiveWindow(&f);
    auto says = [&](const char* words) {
        return std::count_if(ts->dialogs.messages.begin(), ts->dialogs.messages.end(),
                             [&](const MessageRequest& m) { return m.text.contains(words); });
    };

    // The click on Update that leaves the refused amount does not save, and
    // the refusal says why, once.
    click(f, "cmdAdd");
    type(f, "txtCode", "L1");
    edit(f, "txtName")->setFocus();
    type(f, "txtName", "n");
    edit(f, "txtAmt")->setFocus();
    type(f, "txtAmt", "150");
    click(f, "cmdUpdate");
    QApplication::processEvents();
    EXPECT_EQ(says("above 100"), 1);
    EXPECT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), edit(f, "txtAmt"));

    // Nothing corrected: the next click is stopped again, in words.
    ts->dialogs.clear();
    QTest::mouseClick(f.button("cmdUpdate"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(says("above 100"), 1);
    EXPECT_EQ(count(), 0);

    // Left by the keyboard, the amount refuses again.
    ts->dialogs.clear();
    QTest::keyClick(edit(f, "txtAmt"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(says("above 100"), 1);
    EXPECT_EQ(QApplication::focusWidget(), edit(f, "txtAmt"));

    // The clerk presses Exit and slides off it (the focus leaves the amount
    // unchecked, the screen stays), then corrects the other field the amount
    // depends on: one click saves.
    ts->dialogs.clear();
    QTest::mousePress(f.button("cmdExit"), Qt::LeftButton);
    QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    ASSERT_TRUE(f.isVisible());
    edit(f, "txtName")->setFocus();
    type(f, "txtName", "Big");
    ts->dialogs.clear();
    click(f, "cmdUpdate");
    QApplication::processEvents();
    EXPECT_TRUE(ts->dialogs.messages.isEmpty()) << ts->dialogs.messages.value(0).text.toStdString();
    EXPECT_EQ(count(), 1) << "the first click after the correction saves";
    EXPECT_EQ(stored("L1", "Name").toString(), "Big");
    EXPECT_EQ(f.state(), QtMasterForm::State::Browse);
}

// The amount refused as the clerk clicks into another screen of the main
// window: the refusal speaks once and the focus stays where the click put
// it; back on the screen, Update checks the amount again and saves nothing
// until it is right.
TEST_P(MasterFormTest, ARefusalLetsTheClerkGoToAnotherScreenAndChecksAgainAtSave)
{
    QMdiArea area;
    area.resize(800, 600);
    auto* f = new frmLimit(ts->session);
    area.addSubWindow(f)->show();
    auto* other = new QLineEdit;
    other->setObjectName(QStringLiteral("txtOther"));
    area.addSubWindow(other)->show();
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
    QApplication::processEvents();

    click(*f, "cmdAdd");
    type(*f, "txtCode", "L1");
    edit(*f, "txtAmt")->setFocus();
    type(*f, "txtAmt", "150");
    ts->dialogs.boxesTakeFocus = true;
    QTest::mouseClick(other, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    ts->dialogs.boxesTakeFocus = false;
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_TRUE(ts->dialogs.messages.first().text.contains("above 100"));
    EXPECT_EQ(QApplication::focusWidget(), other);

    ts->dialogs.clear();
    click(*f, "cmdUpdate");
    QApplication::processEvents();
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_TRUE(ts->dialogs.messages.first().text.contains("above 100"));
    EXPECT_EQ(count(), 0);

    ts->dialogs.clear();
    edit(*f, "txtName")->setFocus();
    type(*f, "txtName", "Big");
    click(*f, "cmdUpdate");
    QApplication::processEvents();
    EXPECT_TRUE(ts->dialogs.messages.isEmpty()) << ts->dialogs.messages.value(0).text.toStdString();
    EXPECT_EQ(stored("L1", "Amt").toDouble(), 150.0);
}

} // namespace
