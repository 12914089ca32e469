// Every way into a screen goes through the user's right to the screen's menu
// item: the menu and the shortcut bar, a screen that another screen opens
// (a button, a double-click, a hook), and a screen opened to be read.

#include "admin/UserAccounts.h"
#include "closing/frmMonthlyDatewiseDetail.h"
#include "core/MenuRights.h"
#include "core/MenuTree.h"
#include "core/Passwords.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtMasterForm.h"
#include "forms/QtScreenHost.h"
#include "forms/QtVoucherDrillDown.h"
#include "masters/MastersFixture.h"
#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/mdiBank.h"
#include "support/SocietyRows.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QSet>

#include <optional>

using namespace kovira;
using namespace kovira::test;

namespace {

const QString kClerk = QStringLiteral("Clerk");

// The refusal of a user whose rights do not reach an item.
QString refusalOf(const QString& path)
{
    return QStringLiteral("Clerk has not the right to \"%1\": the rights are granted by an administrator in User "
                          "Management.")
        .arg(path);
}

// The keys that open an item of the menus to a user: one for each level of
// it, down from its menu, that the main window creates disabled. Nothing
// when a level is one that no key enables (the administrator's own).
std::optional<QStringList> keysFor(QString array, int index)
{
    QStringList keys;
    for (;;) {
        const MenuItemSpec* item = findMenuArray(array)->item(index);
        if (item->disabled) {
            QString key;
            for (const QString& k : rightsTreeKeys())
                if (itemsForRight(k).contains(MenuItemRef{array, index}))
                    key = k;
            if (key.isEmpty())
                return std::nullopt;
            keys << key;
        }
        bool above = false;
        for (const MenuArraySpec& a : menuArrays())
            for (const MenuItemSpec& i : a.items)
                if (i.subArray == array && !above) {
                    array = a.name;
                    index = i.index;
                    above = true;
                }
        if (!above)
            return keys;
    }
}

// An item as the menus show it, down from its menu.
QString pathOf(QString array, int index)
{
    QStringList path;
    for (;;) {
        path.prepend(QString(findMenuArray(array)->item(index)->caption).replace("&&", "&"));
        bool above = false;
        for (const MenuArraySpec& a : menuArrays())
            for (const MenuItemSpec& i : a.items)
                if (i.subArray == array && !above) {
                    array = a.name;
                    index = i.index;
                    above = true;
                }
        if (!above)
            break;
    }
    for (const TopMenuSpec& top : topMenus())
        if (top.array == array)
            path.prepend(top.caption);
    return path.join(" > ");
}

QStringList allKeysBut(const QStringList& left)
{
    QStringList keys = rightsTreeKeys();
    for (const QString& k : left)
        keys.removeAll(k);
    return keys;
}

} // namespace

class ScreenRightsTest : public MastersTest {
protected:
    void SetUp() override
    {
        setPasswordHashCost(PasswordHashCost::Minimum);
        MastersTest::SetUp();
        session().WorkingDate = QDate(2012, 3, 31);
        session().PolicyIni.WriteValue("GENERAL", "DateLock", "N");
    }
    void TearDown() override
    {
        setNamedScreenOpener({});
        main.reset();
        MastersTest::TearDown();
    }

    void start(const ScreenRegistry& registry)
    {
        main = std::make_unique<mdiBank>(session());
        installShellMenus(*main, registry);
        installNamedScreens(session(), registry);
        m_registry = registry;
        main->show();
    }
    // The program's screens.
    void startProgram()
    {
        ScreenRegistry registry;
        registerProgramScreens(registry);
        start(registry);
    }
    // Every screen the menus open, and the names given, as stubs that count
    // their instances.
    ScreenRegistry stubs(const QStringList& more = {})
    {
        QSet<QString> names(more.begin(), more.end());
        for (const DispatchRow& row : menuDispatchTable())
            for (const QString& name : row.screens())
                names.insert(name);
        ScreenRegistry r;
        for (const QString& name : names)
            r.add(name, [this, name](Session&, QWidget* parent) {
                ++created[name];
                auto* w = new QWidget(parent);
                w->setObjectName(name);
                w->setWindowTitle(name);
                return w;
            });
        return r;
    }

    // Logs the clerk in afresh with these keys (a stored rights list).
    void logIn(const QStringList& keys, bool admin = false)
    {
        main->logOff(false);
        UserRecord user;
        user.Name = kClerk;
        user.Modules = joinRightsList(keys);
        user.IsAdmin = admin;
        main->completeLogin(user, kClerk);
        dialogs().clear();
        created.clear();
    }

    QList<QWidget*> open(const QString& name) const
    {
        QList<QWidget*> list;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name)
                list << sub->widget();
        return list;
    }
    // A screen standing open in the work area, however it came there.
    QWidget* standing(const QString& name)
    {
        QWidget* w = m_registry.create(name, session());
        main->addChild(w);
        return w;
    }
    // A screen of the work area that stands on no menu item's right.
    QWidget* aScreen()
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmOpener"));
        main->addChild(w);
        return w;
    }
    QString lastText() const { return dialogs().messages.isEmpty() ? QString() : dialogs().messages.last().text; }
    ScriptedDialogs& dialogs() const { return ts->dialogs; }

    std::unique_ptr<mdiBank> main;
    ScreenRegistry m_registry;
    QHash<QString, int> created;
};

TEST_P(ScreenRightsTest, AnItemUnderASubMenuTheRightsDoNotReachIsRefusedInTheMenusWords)
{
    start(stubs());
    // The monthly deposit reports, not the daily deposit ones.
    logIn({"300 00View Reports", "302 00Monthly Deposit"});
    // The shortcut bar and the menu choose items alike.
    main->runItem("optDailyDepositR", 9);
    EXPECT_TRUE(open("frmMonthlyDatewiseDetail").isEmpty());
    EXPECT_EQ(lastText(), refusalOf("View-Reports > Daily Deposit > Monthly Date wise Agent Deposit"));
    main->runItem("optMonthlyDepositR", 12);
    EXPECT_EQ(open("frmMonthlyPaymentStatus").size(), 1);

    // The administrator's power is a mark on the user, whatever the list.
    logIn({}, true);
    main->runItem("optDailyDepositR", 9);
    EXPECT_EQ(open("frmMonthlyDatewiseDetail").size(), 1);
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

// Every screen that a menu item opens, opened from another screen: refused in
// the words of the menu, with nothing built, for a user whose rights reach
// none of its items; opened for one whose rights reach one, and for the
// administrator where no key reaches any.
TEST_P(ScreenRightsTest, EveryScreenOfAMenuItemOpensFromAnotherScreenUnderThatItemsRightOnly)
{
    start(stubs());
    QHash<QString, QList<const DispatchRow*>> targets;
    QSet<QString> others;  // opened by the main window's buttons or itself
    for (const DispatchRow& row : menuDispatchTable()) {
        const bool opens = row.kind == DispatchKind::Screen || row.kind == DispatchKind::SettingChoice;
        for (const QString& name : row.screens()) {
            if (opens && row.source == DispatchSource::MenuItem)
                targets[name] << &row;
            else if (row.kind != DispatchKind::Invoke)
                others.insert(name);
        }
    }
    int walked = 0;
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        const QString& name = it.key();
        if (others.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        QStringList needed;
        bool openToAll = false, byKey = false;
        for (const DispatchRow* row : it.value()) {
            const std::optional<QStringList> keys = keysFor(row->array, row->index);
            if (keys && keys->isEmpty())
                openToAll = true;
            if (keys) {
                byKey = true;
                needed << *keys;
            }
        }
        if (openToAll)
            continue;
        ++walked;
        logIn(allKeysBut(needed));
        QWidget* opener = aScreen();
        EXPECT_EQ(openNamedScreen(opener, name), nullptr);
        EXPECT_EQ(created.value(name), 0);
        EXPECT_TRUE(open(name).isEmpty());
        const DispatchRow* first = it.value().first();
        EXPECT_EQ(lastText(), refusalOf(pathOf(first->array, first->index)));

        logIn(byKey ? needed : QStringList(), !byKey);
        opener = aScreen();
        EXPECT_NE(openNamedScreen(opener, name), nullptr);
        EXPECT_EQ(created.value(name), 1);
        EXPECT_TRUE(dialogs().messages.isEmpty());
    }
    EXPECT_GT(walked, 100);
}

// A screen that no menu item opens is a part of the screen that opens it:
// it opens under that screen's right, and so do the parts it opens in turn.
TEST_P(ScreenRightsTest, AScreenThatNoMenuItemOpensGoesWithTheRightOfTheScreenThatOpensIt)
{
    ScreenRegistry program;
    registerProgramScreens(program);
    start(stubs(program.names()));
    QStringList parts;
    for (const QString& name : program.names()) {
        bool onMenu = false;
        for (const DispatchRow& row : menuDispatchTable())
            onMenu = onMenu || row.screens().contains(name);
        if (!onMenu)
            parts << name;
    }
    ASSERT_GT(parts.size(), 10);
    const QString recovery = QStringLiteral("Tools > Vasulat Patrak");

    logIn({"407 00Vasulat Patrak"});
    main->runItem("optTools", 12);
    ASSERT_EQ(open("frmVasulat").size(), 1);
    QWidget* opener = open("frmVasulat").first();
    for (const QString& part : parts) {
        SCOPED_TRACE(part.toStdString());
        QWidget* shown = openNamedScreen(opener, part);
        ASSERT_NE(shown, nullptr);
        // A part that opens another part: under the first one's right.
        EXPECT_NE(openNamedScreen(shown, parts.first() == part ? parts.last() : parts.first()), nullptr);
    }
    EXPECT_TRUE(dialogs().messages.isEmpty());

    // The same screen standing open for a user whose rights do not reach it.
    logIn(allKeysBut({"407 00Vasulat Patrak"}));
    opener = standing("frmVasulat");
    for (const QString& part : parts) {
        SCOPED_TRACE(part.toStdString());
        dialogs().clear();
        EXPECT_EQ(openNamedScreen(opener, part), nullptr);
        EXPECT_EQ(created.value(part), 0);
        EXPECT_EQ(lastText(), refusalOf(recovery));
    }
}

// The day cell of the agents' month-wise collections opens the collection
// sheet, where entries are corrected: only under the sheet's own right.
TEST_P(ScreenRightsTest, TheCollectionGridOpensTheCollectionSheetOnlyUnderItsRight)
{
    db().exec("INSERT INTO Pipagent (Ano, AName) VALUES ('A001', 'Agent A001')");
    db().exec("INSERT INTO PipgTran (Rec_No, M_Type, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES (0, 'PIPG', '000045', 'A001', ?, 'D', 100, 0, 'PENT')",
              {QDate(2012, 2, 1)});
    startProgram();
    const QStringList reports = {"300 00View Reports", "301 00Daily Deposit"};
    const auto sheetOfTheFirstDay = [&]() -> QWidget* {
        main->runItem("optDailyDepositR", 9);
        auto* grid = qobject_cast<frmMonthlyDatewiseDetail*>(open("frmMonthlyDatewiseDetail").value(0));
        if (!grid)
            return nullptr;
        type(*grid, "mskMonthName", "02/2012");
        click(*grid, "cmdShow");
        return grid->openCollectionSheet(2, 2);
    };

    logIn(reports);
    EXPECT_EQ(sheetOfTheFirstDay(), nullptr);
    EXPECT_TRUE(open("frmPipgTran").isEmpty());
    EXPECT_EQ(lastText(), refusalOf("Transactions > Daily Deposit > A/c wise Daily Deposit"));

    logIn(reports + QStringList{"201 00Daily Deposit", "201 01A/c wise Daily Deposit"});
    EXPECT_NE(sheetOfTheFirstDay(), nullptr);
    EXPECT_EQ(open("frmPipgTran").size(), 1);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

// The buttons and double-clicks of the screens that open screens with a menu
// item of their own, and the parts of the screens that no item opens.
TEST_P(ScreenRightsTest, TheScreensButtonsOpenScreensOnlyUnderTheirRights)
{
    startProgram();
    const auto labelDoubleClick = [](QWidget* s) {
        auto* loans = s->findChild<QComboBox*>("cboLno");
        loans->addItem("000001");
        loans->setCurrentIndex(loans->count() - 1);
        QTest::mouseDClick(s->findChild<QLabel*>("Label1"), Qt::LeftButton);
    };
    const struct {
        const char* opener;
        std::function<void(QWidget*)> act;
        const char* target;
        QStringList lacking;  // the opener's right, not the target's
        QStringList holding;
        const char* path;     // the item the refusal names
    } cases[] = {
        {"frmNewLoanReceipt", labelDoubleClick, "frmLoanMast", {"215 00Receipt Transaction"},
         {"215 00Receipt Transaction", "104 00Loans", "104 01Member's Loan"}, "Masters > Loans > Member's Loan"},
        {"frmDividandUtility", [](QWidget* s) { click(*s, "cmdDividandPayment"); }, "frmDividandPayment",
         {"406 00Dividend Utility"}, {"406 00Dividend Utility", "210 00Dividend Payment"},
         "Transactions > Dividend Payment"},
        {"frmInterestCalculation",
         [](QWidget* s) {
             s->findChild<QRadioButton*>("optSA")->setChecked(true);
             type(*s, "dtpFrom", "01/10/2011");
             type(*s, "dtpUpTo", "31/03/2012");
             click(*s, "cmdOK");
         },
         "frmInterestTransfer", {}, {"405 00Interest Utility"}, "Tools > Interest Utility > Interest Transfer"},
        // Parts without an item: under the right of the screen that opens them.
        {"frmDividandUtility", [](QWidget* s) { click(*s, "cmdDividandTransfer"); }, "frmDividandForm", {},
         {"406 00Dividend Utility"}, "Tools > Dividend Utility"},
        {"frmVasulat", [](QWidget* s) { click(*s, "cmdViewModify"); }, "frmVasuVMP", {}, {"407 00Vasulat Patrak"},
         "Tools > Vasulat Patrak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        logIn(c.lacking);
        c.act(standing(c.opener));
        EXPECT_TRUE(open(c.target).isEmpty());
        EXPECT_EQ(lastText(), refusalOf(c.path));

        logIn(c.holding);
        c.act(standing(c.opener));
        EXPECT_EQ(open(c.target).size(), 1);
        EXPECT_FALSE(lastText().contains("has not the right")) << lastText().toStdString();
    }
}

// A ledger line opens its voucher to be read: an entry screen with a view of
// a posted row opens so for a user without its right; one without such a
// view opens only under its right. A ledger opens from a list for anyone.
TEST_P(ScreenRightsTest, ScreensOpenedToBeReadOpenForViewingOrUnderTheirRight)
{
    const qint64 saving = postRow(db(), "SAVE", "S00001", QDate(2012, 3, 1), 500, 0, "C");
    const qint64 journal = postRow(db(), "JRNL", QString(), QDate(2012, 3, 1), 0, 500, QString(), "JRNL", 7);
    startProgram();
    registerVoucherScreens(voucherScreens());
    logIn({"300 00View Reports", "311 00General Accounting"});
    QWidget* opener = aScreen();

    QWidget* entry = openVoucher(session(), opener, saving);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(qobject_cast<QtMasterForm*>(entry)->postedRowView());
    EXPECT_EQ(openVoucher(session(), opener, journal), nullptr);
    EXPECT_TRUE(open("frmJournalEntry").isEmpty());
    EXPECT_EQ(lastText(), refusalOf("Transactions > Journal Entry"));

    logIn({"213 00Journal Entry"});
    EXPECT_NE(openVoucher(session(), aScreen(), journal), nullptr);
    EXPECT_EQ(open("frmJournalEntry").size(), 1);

    logIn({});
    AccountLedgerRequest ledger;
    ledger.Gtp = "SAVE";
    ledger.Tab_Name = "SaveMast";
    ledger.Ser_fild = "NAME";
    ledger.Ret_fild = "SNO";
    ledger.acNo = "S00001";
    EXPECT_NE(openAccountLedger(session(), aScreen(), ledger), nullptr);
    EXPECT_EQ(open("frmDaybook").size(), 1);
}

// A ledger line opens its voucher's entry screen on the posted row for a
// user whose rights reach the ledger only: the row is shown and nothing can
// be written from it, whichever way a write is tried; a user whose rights
// reach the entry screen has it as before.
TEST_P(ScreenRightsTest, AnEntryScreenOpenedFromALedgerWithoutItsRightWritesNothing)
{
    const QDate day(2012, 3, 1);
    db().exec("INSERT INTO Dividand (Mno, Div_Year, Div_Amt, Sh_Amt, PDate, VouNo) VALUES ('000001', 2011, 50, "
              "500, ?, 5)",
              {day});
    db().exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Amt_Dr, Int_PDate, Int_VouNo) VALUES ('000001', 'SAVE', "
              "20, ?, 5)",
              {day});
    startProgram();
    registerVoucherScreens(voucherScreens());
    const QStringList ledger = {"300 00View Reports", "311 00General Accounting"};
    const auto rowCounts = [&] {
        QStringList counts;
        for (const char* table : {"TranMast", "Dividand", "All_Inte", "PipgTran"})
            counts << db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toString();
        return counts;
    };

    int viewed = 0;
    for (const QString& code : voucherScreens().codes()) {
        const VoucherScreen* target = voucherScreens().find(code);
        SCOPED_TRACE((code + " " + target->screen).toStdString());
        // The menu item whose right the entry screen stands on.
        const DispatchRow* item = nullptr;
        for (const DispatchRow& row : menuDispatchTable())
            if (!item && row.source == DispatchSource::MenuItem
                && (row.kind == DispatchKind::Screen || row.kind == DispatchKind::SettingChoice)
                && row.screens().contains(target->screen))
                item = &row;
        ASSERT_NE(item, nullptr);
        const std::optional<QStringList> keys = keysFor(item->array, item->index);
        ASSERT_TRUE(keys && !keys->isEmpty());
        const qint64 rno = postRow(db(), code, "000001", day, 100, 0, QString(), code, 5);

        logIn(ledger);
        const QStringList before = rowCounts();
        QWidget* entry = openVoucher(session(), aScreen(), rno);
        auto* form = qobject_cast<QtMasterForm*>(entry);
        if (!form) {
            // A screen without a view of a posted row does not open.
            EXPECT_EQ(entry, nullptr);
            EXPECT_EQ(lastText(), refusalOf(pathOf(item->array, item->index)));
        } else {
            ++viewed;
            EXPECT_TRUE(form->readOnlyView());
            EXPECT_TRUE(form->rows().onRow());
            for (const char* name : {"cmdAdd", "cmdUpdate", "cmdRemove"})
                EXPECT_FALSE(form->button(name)->isEnabled()) << name;
            // Whatever the screen offers besides printing and leaving.
            for (QPushButton* b : form->findChildren<QPushButton*>()) {
                const QString name = b->objectName();
                if (b->isEnabled() && name != "cmdExit" && !name.contains("Print"))
                    QTest::mouseClick(b, Qt::LeftButton);
            }
            for (const char* word : {"Add", "Update", "Remove"}) {
                dialogs().clear();
                EXPECT_FALSE(form->doCommand(word)) << word;
                EXPECT_EQ(lastText(), refusalOf(pathOf(item->array, item->index))) << word;
            }
            dialogs().clear();
            form->unlockRecord();
            EXPECT_TRUE(form->fieldsLocked());
            EXPECT_EQ(lastText(), refusalOf(pathOf(item->array, item->index)));
            EXPECT_NE(form->state(), QtMasterForm::State::Add);
            form->exitScreen();
        }
        EXPECT_EQ(rowCounts(), before);

        logIn(ledger + *keys);
        entry = openVoucher(session(), aScreen(), rno);
        ASSERT_NE(entry, nullptr);
        if (auto* holder = qobject_cast<QtMasterForm*>(entry)) {
            EXPECT_FALSE(holder->readOnlyView());
            EXPECT_TRUE(holder->postedRowView());
            EXPECT_TRUE(holder->button("cmdAdd")->isEnabled());
            EXPECT_TRUE(holder->doCommand("Add"));
            EXPECT_EQ(holder->state(), QtMasterForm::State::Add);
            holder->doCommand("Cancel");
        }
        entry->close();
    }
    EXPECT_GT(viewed, 10);
}

KOVIRA_INSTANTIATE_ENGINES(ScreenRightsTest);
