#include "shell/mdiBank.h"

#include "admin/UserAccounts.h"
#include "admin/frmAskDataSource.h"
#include "admin/frmUserManagement.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/ProcessLog.h"
#include "forms/QtFormControls.h"
#include "forms/QtScreenHost.h"
#include "core/Session.h"
#include "core/CompanyInfo.h"
#include "core/MenuRights.h"
#include "core/MenuTree.h"
#include "forms/QtScreenCalls.h"
#include "shell/frmAskYears.h"
#include "shell/frmMessageCenter.h"
#include "shell/frmLogIn.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace kovira {

namespace {

// The main window whose question the screens ask before they close.
const mdiBank*& closeQuestionOwner()
{
    static const mdiBank* owner = nullptr;
    return owner;
}

} // namespace


namespace {

const QString kNotAvailable = QStringLiteral("Not available yet");

// Keeps the action of a button or toolbar item, or forgets it when there is
// none; the item is enabled only while it has something to run, and its tip
// (setTip) says so when it has not.
template <class Item, class SetTip>
void storeRun(Item* item, SetTip setTip, QHash<QString, std::function<void()>>& runs, const QString& key,
              std::function<void()> action)
{
    if (!item)
        return;
    const bool available = bool(action);
    if (available)
        runs.insert(key, std::move(action));
    else
        runs.remove(key);
    item->setEnabled(available);
    (item->*setTip)(available ? QString() : kNotAvailable);
}

// Programs that stand in for the calculator and the character map, found on
// the search path and started directly, never through a shell.
QString findProgram(int panel)
{
    static const QStringList calculators = {"gnome-calculator", "kcalc", "galculator", "mate-calc",
                                            "qalculate-gtk", "xcalc", "calc.exe"};
    static const QStringList characterMaps = {"gucharmap", "kcharselect", "charmap.exe"};
    for (const QString& p : panel == 2 ? calculators : characterMaps) {
        const QString path = QStandardPaths::findExecutable(p);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

struct ButtonSpec {
    const char* name;
    const char* caption;
    bool visible;
    const char* loginMessage;  // the refusal without a logged-in user
};

const ButtonSpec kToolbarButtons[] = {
    {"Command9", "Supplementary", true, nullptr},
    {"Command10", "Bank Slip", true, nullptr},
    {"cmdTransactions", "Nominee Purtata", true, nullptr},
    {"Command4", "Scroll Register", true, "for Scroll register you need to Log in first"},
    {"Command6", "Authorisation", true, "for Authorise transactions you need to Log in first"},
    {"Command7", "Menu", false, nullptr},
    {"Command8", "STEP 2", false, nullptr},
};

const ButtonSpec kWindowButtons[] = {
    {"Command2", "Loan Reports", false, nullptr},
    {"Command5", "Bank Re-Consi", false, nullptr},
};

} // namespace

mdiBank::mdiBank(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("mdiBank"));
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    buildMenus();
    buildToolbar();
    buildStatusBar();
    bindShellActions();
    load();
    resize(1024, 720);
    // A screen that saved an entry whose outcome is not known yet asks
    // before it closes; once the program's close was asked, no screen asks
    // again.
    closeQuestionOwner() = this;
    setScreenCloseQuestion([this](QWidget* screen) {
        if (m_closing || m_closeAsked)
            return true;
        const auto lost = m_session.DbConnection ? m_session.DbConnection->lostCommit() : std::nullopt;
        if (!lost || (!lost->screen.isEmpty() && lost->screen != screen->objectName()))
            return true;
        const QString words = waitingSaveWords(m_session);
        return words.isEmpty()
               || screens::tell(m_session, words + QStringLiteral(" Do you want to close the screen?"),
                                QStringLiteral("Confirmation"), MessageIcon::Question, MessageButtons::YesNo)
                      == Answer::Yes;
    });
}

mdiBank::~mdiBank()
{
    // The screens closing with the window do not refill its menu.
    disconnect(m_area, nullptr, this, nullptr);
    // Its screens go with it; the question goes with the window that set it.
    if (closeQuestionOwner() == this) {
        setScreenCloseQuestion({});
        closeQuestionOwner() = nullptr;
    }
}

// ---------------------------------------------------------------- building

void mdiBank::buildMenus()
{
    std::function<void(QMenu*, const QString&)> fill = [&](QMenu* menu, const QString& arrayName) {
        const MenuArraySpec* spec = findMenuArray(arrayName);
        if (!spec)
            return;
        menu->setObjectName(arrayName);
        menu->setToolTipsVisible(true);
        m_menus.insert(arrayName, menu);
        QVector<ItemState>& states = m_items[arrayName];
        states.resize(spec->count());
        for (const MenuItemSpec& item : spec->items) {
            ItemState& s = states[item.index - 1];
            s.caption = item.caption;
            s.visible = !item.hidden;
            s.enabled = !item.disabled;
            s.separator = item.isSeparator();
            if (!item.subArray.isEmpty()) {
                QMenu* sub = menu->addMenu(item.caption);
                s.action = sub->menuAction();
                s.hasSubMenu = true;
                m_parentItem.insert(item.subArray, {arrayName, item.index});
                fill(sub, item.subArray);
            } else if (s.separator) {
                s.action = menu->addSeparator();
            } else {
                s.action = menu->addAction(item.caption);
            }
            s.action->setObjectName(QStringLiteral("%1_%2").arg(arrayName).arg(item.index));
            const int index = item.index;
            if (!s.hasSubMenu)
                connect(s.action, &QAction::triggered, this, [this, arrayName, index] { runItem(arrayName, index); });
            refresh(s);
        }
    };

    for (const TopMenuSpec& top : topMenus()) {
        QMenu* menu = top.popupOnly ? new QMenu(top.caption, this) : menuBar()->addMenu(top.caption);
        menu->setToolTipsVisible(true);
        if (!top.array.isEmpty()) {
            fill(menu, top.array);  // known by its array's name too
            m_topMenuOf.insert(top.array, top.name);
        }
        menu->setObjectName(top.name);
        m_menus.insert(top.name, menu);
        setMenuVisible(top.name, !top.hidden);
    }
    // The list of the open screens is kept filled as screens open, close and
    // take turns: a menu bar does not open a menu that is empty.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] { rebuildWindowMenu(); });
    if (QMenu* window = m_menus.value(QStringLiteral("mnuWindow")))
        connect(window, &QMenu::aboutToShow, this, &mdiBank::rebuildWindowMenu);
    rebuildWindowMenu();
}

void mdiBank::buildToolbar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const struct {
        const char* key;
        const char* tip;
        QStyle::StandardPixmap icon;
    } tools[] = {{"ToolPB", "Present Balance", QStyle::SP_FileDialogInfoView},
                 {"InstFind", "Installment Finder", QStyle::SP_FileDialogContentsView}};
    for (const auto& t : tools) {
        QAction* a = bar->addAction(style()->standardIcon(t.icon), QString::fromLatin1(t.tip));
        const QString key = QString::fromLatin1(t.key);
        a->setObjectName(key);
        a->setToolTip(QString::fromLatin1(t.tip));
        a->setEnabled(false);
        a->setStatusTip(kNotAvailable);
        m_toolActions.insert(key, a);
        connect(a, &QAction::triggered, this, [this, key, a] {
            if (!m_toolRuns.contains(key) || !requireLogin(a->toolTip()))
                return;
            m_toolRuns.value(key)();
        });
    }
    bar->addSeparator();

    const auto makeButton = [this](const ButtonSpec& b, QWidget* parent) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), parent);
        const QString name = QString::fromLatin1(b.name);
        button->setObjectName(name);
        button->setMinimumWidth(100);
        button->setEnabled(false);
        button->setToolTip(kNotAvailable);
        const QString loginMessage = b.loginMessage ? QString::fromLatin1(b.loginMessage) : QString();
        connect(button, &QPushButton::clicked, this, [this, name, loginMessage, button] {
            if (!m_buttonRuns.contains(name))
                return;
            if (m_session.CurrentUser.isEmpty()) {
                screens::tell(m_session,
                            loginMessage.isEmpty()
                                ? QStringLiteral("for %1 you need to Log in first").arg(button->text())
                                : loginMessage,
                            QStringLiteral("Error"), MessageIcon::Critical);
                return;
            }
            m_buttonRuns.value(name)();
        });
        m_buttons.insert(name, button);
        return button;
    };
    for (const ButtonSpec& b : kToolbarButtons) {
        QPushButton* button = makeButton(b, bar);
        if (QLatin1String(b.name) == QLatin1String("Command4") || QLatin1String(b.name) == QLatin1String("Command6")) {
            QFont f = button->font();
            f.setBold(true);
            button->setFont(f);
        }
        QAction* holder = bar->addWidget(button);
        m_buttonActions.insert(button->objectName(), holder);
        holder->setVisible(b.visible);
    }
    for (const ButtonSpec& b : kWindowButtons) {
        QPushButton* button = makeButton(b, this);
        button->setVisible(false);
    }
}

void mdiBank::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("SBMain"));
    const char* const texts[] = {"", "Calculator", "Char.Map", "Pending", "", "", "NUM", "CAPS"};
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(QString::fromLatin1(texts[i]), bar);
        label->setObjectName(QStringLiteral("SBMainPanel%1").arg(i + 1));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(6, 0, 6, 0);
        label->installEventFilter(this);
        if (i == 0)
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
        m_panels << label;
    }
    for (int panel : {2, 3}) {
        if (findProgram(panel).isEmpty()) {
            m_panels[panel - 1]->setEnabled(false);
            m_panels[panel - 1]->setToolTip(panel == 2 ? QStringLiteral("No calculator program was found")
                                                       : QStringLiteral("No character map program was found"));
        } else {
            m_panels[panel - 1]->setToolTip(QStringLiteral("Double-click to start"));
        }
    }
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] {
        const QDateTime now = QDateTime::currentDateTime();
        m_panels[4]->setText(now.time().toString(QStringLiteral("hh:mm AP")));
        m_panels[5]->setText(now.date().toString(QStringLiteral("dd/MM/yyyy")));
    });
    clock->start(1000);
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[4]->setText(now.time().toString(QStringLiteral("hh:mm AP")));
    m_panels[5]->setText(now.date().toString(QStringLiteral("dd/MM/yyyy")));
}

void mdiBank::buildTabStrip()
{
    // The left strip that carries the shortcut bar: built, then hidden.
    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("tabLeftDock"));
    dock->setFeatures(QDockWidget::DockWidgetClosable);
    m_tabLeft = new QTabWidget(dock);
    m_tabLeft->setObjectName(QStringLiteral("tabLeft"));
    auto* page = new QWidget(m_tabLeft);
    page->setObjectName(QStringLiteral("picTab"));
    const int tab = m_tabLeft->addTab(page, QStringLiteral("  Shortcut     "));
    m_tabLeft->setTabToolTip(tab, QStringLiteral("Manage your routine options"));
    dock->setWidget(m_tabLeft);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->hide();
}

void mdiBank::bindShellActions()
{
    setItemAction("optMasters", 17, [this] { close(); }, Gate::Open);
    setItemAction("optTools", 1, [this] { openLogin(); }, Gate::Open);
    setItemAction("optTools", 2, [this] { logOff(true); }, Gate::Open);
    setItemAction("optTools", 3, [this] { openYearChoice(); });
    setItemAction("optUserUtility", 1, [this] { openUserManagement(); });
    setItemAction("optImportData", 6, [this] { openDataSource(); });
    setItemAction("optLockUnlock", 1, [this] { lockPopupForm(true); }, Gate::Open);
    setItemAction("optLockUnlock", 2, [this] { lockPopupForm(false); }, Gate::Open);
}

// ---------------------------------------------------------------- load

void mdiBank::load()
{
    buildTabStrip();
    const clsINI& ini = m_session.LenguageIni;
    const QString general = QStringLiteral("GENERAL");
    m_softType = ini.GetValue(general, QStringLiteral("SoftType"));
    m_session.MenuLanguage = ini.GetValue(general, QStringLiteral("MenuType"), QStringLiteral("English"));
    m_session.ErrTrapping = ini.GetValue(general, QStringLiteral("Err_Hand"));
    m_session.DividerStyle = m_session.ReptIni.GetValue(QStringLiteral("DayBook"), QStringLiteral("DevidrStyle"));
    applySocietyKind(m_softType);
    LoadCompanyInfo(m_session);
    updateCaption();
    loadFonts();
    applyScrollSetting();
    readTrMainAc();
    saveAfterLoadState();
    updateStatus();
}

void mdiBank::applySocietyKind(const QString& softType)
{
    const bool seva = softType == QLatin1String("SEVA");
    setMenuVisible(QStringLiteral("mnuStock"), seva);
    for (int i : {3, 4, 5})
        setItemVisible("optMemberMaster", i, seva);
    setItemVisible("optCommonMasters", 12, seva);
    setItemVisible("optInterestUtility", 11, seva);
    setItemVisible("optTools", 18, seva);
    setItemVisible("optTools", 19, seva);
}

void mdiBank::applyScrollSetting()
{
    const QString value = m_session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("ScrollYN"));
    if (value.isEmpty())
        m_session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("ScrollYN"), QStringLiteral("N"));
    const bool show = value == QLatin1String("Y");
    for (const char* name : {"Command4", "Command6"})
        if (QAction* holder = m_buttonActions.value(QString::fromLatin1(name)))
            holder->setVisible(show);
}

void mdiBank::readTrMainAc()
{
    m_session.TrMainAcFlag = m_session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("TrMainAc"));
    if (m_session.TrMainAcFlag.isEmpty())
        m_session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("TrMainAc"), QStringLiteral("N"));
}

void mdiBank::loadFonts()
{
    LoadLanguageFonts(m_session);
}

void mdiBank::updateCaption()
{
    setWindowTitle(m_session.CompNameEng.trimmed() + QStringLiteral(" - ") + m_session.FinYear);
}

void mdiBank::updateStatus()
{
    const QString user = m_session.CurrentUser.isEmpty() ? QStringLiteral("Not logged in")
                                                         : QStringLiteral("User: %1").arg(m_session.CurrentUser);
    m_panels[0]->setText(QStringLiteral("%1    Year: %2    Working date: %3")
                             .arg(user, m_session.FinYear,
                                  m_session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy"))));
}

void mdiBank::saveAfterLoadState()
{
    m_afterLoad.clear();
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        QVector<SavedState>& saved = m_afterLoad[it.key()];
        for (const ItemState& s : it.value())
            saved.append({s.visible, s.enabled});
    }
    m_menuAfterLoad = m_menuVisible;
}

void mdiBank::restoreAfterLoadState()
{
    for (auto it = m_afterLoad.cbegin(); it != m_afterLoad.cend(); ++it) {
        QVector<ItemState>& states = m_items[it.key()];
        for (int i = 0; i < states.size() && i < it.value().size(); ++i) {
            states[i].visible = it.value()[i].visible;
            states[i].enabled = it.value()[i].enabled;
            refresh(states[i]);
        }
    }
    for (auto it = m_menuAfterLoad.cbegin(); it != m_menuAfterLoad.cend(); ++it)
        setMenuVisible(it.key(), it.value());
}

// ---------------------------------------------------------------- items

mdiBank::ItemState* mdiBank::state(const QString& array, int index)
{
    auto it = m_items.find(array);
    if (it == m_items.end() || index < 1 || index > it->size())
        return nullptr;
    return &(*it)[index - 1];
}

const mdiBank::ItemState* mdiBank::state(const QString& array, int index) const
{
    auto it = m_items.constFind(array);
    if (it == m_items.constEnd() || index < 1 || index > it->size())
        return nullptr;
    return &(*it)[index - 1];
}

void mdiBank::refresh(ItemState& s)
{
    if (!s.action)
        return;
    s.action->setVisible(s.visible);
    const bool usable = s.hasSubMenu || s.available;
    s.action->setEnabled(s.enabled && usable);
    if (!s.separator)
        s.action->setToolTip(usable ? QString() : kNotAvailable);
}

QAction* mdiBank::item(const QString& array, int index) const
{
    const ItemState* s = state(array, index);
    return s ? s->action : nullptr;
}

QMenu* mdiBank::menu(const QString& name) const
{
    return m_menus.value(name);
}

int mdiBank::itemCount(const QString& array) const
{
    return static_cast<int>(m_items.value(array).size());
}

bool mdiBank::itemEnabled(const QString& array, int index) const
{
    const ItemState* s = state(array, index);
    return s && s->enabled;
}

bool mdiBank::itemVisible(const QString& array, int index) const
{
    const ItemState* s = state(array, index);
    return s && s->visible;
}

bool mdiBank::itemAvailable(const QString& array, int index) const
{
    const ItemState* s = state(array, index);
    return s && (s->available || s->hasSubMenu);
}

bool mdiBank::menuVisible(const QString& menuName) const
{
    return m_menuVisible.value(menuName, false);
}

void mdiBank::setItemVisible(const QString& array, int index, bool visible)
{
    if (ItemState* s = state(array, index)) {
        s->visible = visible;
        refresh(*s);
    }
}

void mdiBank::setItemEnabled(const QString& array, int index, bool enabled)
{
    if (ItemState* s = state(array, index)) {
        if (s->separator)
            return;
        s->enabled = enabled;
        refresh(*s);
    }
}

void mdiBank::setMenuVisible(const QString& menuName, bool visible)
{
    QMenu* m = m_menus.value(menuName);
    if (!m)
        return;
    m_menuVisible.insert(menuName, visible);
    // The popup menus never stand on the menu bar.
    for (const TopMenuSpec& top : topMenus())
        if (top.name == menuName && top.popupOnly)
            return;
    m->menuAction()->setVisible(visible);
}

void mdiBank::setItemAction(const QString& array, int index, std::function<void()> action, Gate gate)
{
    ItemState* s = state(array, index);
    if (!s)
        return;
    s->run = std::move(action);
    s->gate = gate;
    s->available = static_cast<bool>(s->run);
    refresh(*s);
}

bool mdiBank::requireLogin(const QString& what)
{
    if (!m_session.CurrentUser.isEmpty())
        return true;
    QString caption = what;
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    screens::tell(m_session, QStringLiteral("for %1 you need to Log in first").arg(caption), QStringLiteral("Error"),
                MessageIcon::Critical);
    return false;
}

void mdiBank::runItem(const QString& array, int index)
{
    ItemState* s = state(array, index);
    if (!s || !s->run)
        return;
    // Chosen through the menu or through the shortcut bar alike: an item that
    // the user's rights do not reach does not open.
    if (!mayChooseItem(array, index))
        return;
    const auto run = s->run;  // the action may change the menus
    run();
}

bool mdiBank::mayChooseItem(const QString& array, int index, bool say)
{
    const ItemState* s = state(array, index);
    if (!s)
        return false;
    const bool loggedIn = !m_session.CurrentUser.isEmpty();
    if (s->gate == Gate::LoginRequired && !loggedIn) {
        if (say)
            requireLogin(s->action ? s->action->text() : s->caption);
        return false;
    }
    if ((loggedIn && m_session.CurrentUserIsAdmin) || itemGranted(array, index))
        return true;
    if (say && !loggedIn) {
        requireLogin(s->action ? s->action->text() : s->caption);
    } else if (say) {
        Notice(m_session, QStringLiteral("User Rights"),
               QStringLiteral("%1 has not the right to \"%2\": the rights are granted by an administrator in "
                              "User Management.")
                   .arg(m_session.CurrentUser, itemPath(array, index)));
    }
    return false;
}

bool mdiBank::itemGranted(const QString& array, int index) const
{
    QString a = array;
    int i = index;
    for (;;) {
        const ItemState* s = state(a, i);
        if (!s || !s->enabled)
            return false;
        const auto parent = m_parentItem.constFind(a);
        if (parent == m_parentItem.constEnd())
            return true;
        a = parent->first;
        i = parent->second;
    }
}

QString mdiBank::itemPath(const QString& array, int index) const
{
    QStringList path;
    QString a = array;
    int i = index;
    for (;;) {
        const ItemState* s = state(a, i);
        if (!s)
            break;
        QString caption = s->action ? s->action->text() : s->caption;
        path.prepend(caption.replace(QStringLiteral("&&"), QStringLiteral("&")));
        const auto parent = m_parentItem.constFind(a);
        if (parent == m_parentItem.constEnd())
            break;
        a = parent->first;
        i = parent->second;
    }
    if (QMenu* top = m_menus.value(m_topMenuOf.value(a)))
        path.prepend(top->title().replace(QStringLiteral("&&"), QStringLiteral("&")));
    return path.join(QStringLiteral(" > "));
}

// ---------------------------------------------------------------- buttons

QPushButton* mdiBank::button(const QString& name) const
{
    return m_buttons.value(name);
}

bool mdiBank::buttonVisible(const QString& name) const
{
    if (QAction* holder = m_buttonActions.value(name))
        return holder->isVisible();
    QPushButton* b = m_buttons.value(name);
    return b && !b->isHidden();
}

void mdiBank::setButtonAction(const QString& name, std::function<void()> action)
{
    storeRun(m_buttons.value(name), &QPushButton::setToolTip, m_buttonRuns, name, std::move(action));
}

QAction* mdiBank::toolButton(const QString& key) const
{
    return m_toolActions.value(key);
}

void mdiBank::setToolAction(const QString& key, std::function<void()> action)
{
    storeRun(m_toolActions.value(key), &QAction::setStatusTip, m_toolRuns, key, std::move(action));
}

// ---------------------------------------------------------------- children

QMdiSubWindow* mdiBank::addChild(QWidget* screen)
{
    QMdiSubWindow* sub = hostScreen(m_area, screen);
    sub->setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    return sub;
}

QWidget* mdiBank::findChild(const QString& objectName) const
{
    for (QMdiSubWindow* sub : m_area->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == objectName)
            return sub->widget();
    return nullptr;
}

void mdiBank::openLogin()
{
    if (QWidget* open = findChild(QStringLiteral("frmLogIn"))) {
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* screen = new frmLogIn(m_session, *this);
    QMdiSubWindow* sub = addChild(screen);
    // Centred across the window's area, a tenth of its height from the top.
    sub->adjustSize();
    sub->move(std::max(0, (m_area->width() - sub->width()) / 2), m_area->height() / 10);
    QApplication::restoreOverrideCursor();
}

void mdiBank::openYearChoice()
{
    if (QWidget* open = findChild(QStringLiteral("frmAskYears"))) {
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return;
    }
    // It starts from the year and working date the session stands on.
    auto* screen = new frmAskYears(m_session, m_session.WorkingDate);
    connect(screen, &frmAskYears::yearChosen, this, [this] {
        updateCaption();
        updateStatus();
        // The calendar follows the working date.
        if (auto* centre = m_area->viewport()->findChild<frmMessageCenter*>(QString(), Qt::FindDirectChildrenOnly))
            centre->ShowMonth(m_session.workingDay());
    });
    addChild(screen);
}

void mdiBank::openUserManagement()
{
    // Only an administrator reaches the item; a call from anywhere else is
    // held to the same rule.
    if (!m_session.CurrentUserIsAdmin)
        return;
    if (QWidget* open = findChild(QStringLiteral("frmUserManagement"))) {
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* screen = new frmUserManagement(m_session);
    addChild(screen)->move(0, 0);
    QApplication::restoreOverrideCursor();
}

void mdiBank::openDataSource()
{
    // The data source decides where every desk's data goes.
    if (m_session.CurrentUser.isEmpty() || !m_session.CurrentUserIsAdmin) {
        Notice(m_session, QStringLiteral("Set Data Source"),
               QStringLiteral("Only an administrator may change the data source: it decides where the data of "
                              "every desk goes."));
        return;
    }
    frmAskDataSource screen(m_session);
    m_session.dlg().showModal(&screen);
}

void mdiBank::lockPopupForm(bool locked)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LockControls(PopupForm, locked);
    QApplication::restoreOverrideCursor();
}

void mdiBank::popupLockUnlock(QWidget* form, const QPoint& globalPos)
{
    PopupForm = form;
    if (QMenu* m = m_menus.value(QStringLiteral("mnuLockUnlock")))
        m->popup(globalPos);
}

void mdiBank::closeCN()
{
    m_session.DbConnection.reset();
}

void mdiBank::rebuildWindowMenu()
{
    QMenu* m = m_menus.value(QStringLiteral("mnuWindow"));
    if (!m)
        return;
    m->clear();
    int n = 0;
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        QAction* a = m->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_area->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { m_area->setActiveSubWindow(sub); });
    }
    if (n == 0)
        m->addAction(QStringLiteral("No screen is open"))->setEnabled(false);
}

// ---------------------------------------------------------------- status bar

QLabel* mdiBank::statusPanel(int panel) const
{
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1] : nullptr;
}

bool mdiBank::startPanelProgram(int panel)
{
    if (panel != 2 && panel != 3)
        return false;
    const QString program = findProgram(panel);
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

bool mdiBank::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const int panel = static_cast<int>(m_panels.indexOf(qobject_cast<QLabel*>(watched))) + 1;
        if (panel > 0)
            startPanelProgram(panel);
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- session

void mdiBank::SetMenusEnabled(bool loggedIn)
{
    setItemEnabled("optTools", 1, !loggedIn);
    setItemEnabled("optTools", 2, loggedIn);
}

void mdiBank::setAdministratorItems(bool granted)
{
    if (!granted)
        return;
    setItemVisible("optTools", 15, true);
    setItemVisible("optTools", 10, true);
    setItemEnabled("optTools", 15, true);
    setItemEnabled("optTools", 10, true);
    setItemEnabled("optTools", 11, true);
    // The year-end carry-forward is the administrator's alone.
    setItemVisible("optTools", 14, true);
    setItemEnabled("optTools", 14, true);
    // So is the query runner, which runs any statement on the database.
    setItemEnabled("optImportData", 3, true);
    // The office's own maintenance menu is an administrator's too.
    setMenuVisible(QStringLiteral("mnuOfficeMaintenance"), true);
}

void mdiBank::applyMenuCaptions()
{
    const clsINI& ini = m_session.LenguageIni;
    const QString section = QStringLiteral("MenuName");
    for (const QString& key : ini.GetAllKeys(section)) {
        bool ok = false;
        const int index = key.left(3).toInt(&ok);
        if (!ok || !state(key.mid(3), index)) {
            ShowError(m_session, 0, QStringLiteral("frmLogIn"), QStringLiteral("Provide Access"),
                      QStringLiteral("Lenguage.ini [MenuName] %1 names no menu item").arg(key));
            continue;
        }
        setItemCaption(key.mid(3), index, ini.GetValue(section, key));
    }
}

void mdiBank::setItemCaption(const QString& array, int index, const QString& caption)
{
    ItemState* s = state(array, index);
    if (!s)
        return;
    s->caption = caption;
    if (s->separator && !caption.isEmpty() && caption != QLatin1String("-")) {
        s->separator = false;
        s->action->setSeparator(false);
    }
    s->action->setText(caption);
    refresh(*s);
}

void mdiBank::ApplyMenuRight(int Group, int SubMenu, const QString& Caption, int SubItem)
{
    for (const MenuItemRef& ref : itemsForRight(Group, SubMenu, Caption, SubItem))
        setItemEnabled(ref.array, ref.index, true);
}

void mdiBank::completeLogin(const UserRecord& user, const QString& typedName)
{
    // A save an earlier run of the program did not know the outcome of is
    // told before anything else, as the database shows it.
    lostSaveToldFirst(m_session, QStringLiteral("frmLogIn"));
    // A session row that cannot be written is reported; the login goes on.
    m_session.ProcessLogRow = 0;
    screens::runCommand(m_session, QStringLiteral("frmLogIn"), QStringLiteral("Command"),
                      [&] { RecordLogin(m_session, typedName); });
    // A row that another desk's long write keeps from being written is
    // written as soon as the database lets it.
    if (m_session.ProcessLogPending)
        writeSessionRowLater();
    for (const QString& key : splitRightsList(user.Modules)) {
        const MenuKey k = parseMenuKey(key);
        ApplyMenuRight(k.group, k.module, k.caption, k.subItem);
    }
    SetMenusEnabled(true);
    m_session.CurrentUser = typedName;
    if (m_session.CompInfo17 >= 9)
        m_session.CurrentUserShortName = user.UserShortName;
    m_session.CurrentUserIsAdmin = user.IsAdmin;
    setAdministratorItems(user.IsAdmin);
    applyMenuCaptions();
    updateStatus();
    emit userChanged();
}

void mdiBank::writeSessionRowLater()
{
    if (!m_sessionRowTimer) {
        m_sessionRowTimer = new QTimer(this);
        m_sessionRowTimer->setInterval(5000);
        connect(m_sessionRowTimer, &QTimer::timeout, this, [this] {
            try {
                if (WritePendingSessionRow(m_session, true))
                    m_sessionRowTimer->stop();
            } catch (const KoviraError&) {
                // The connection was lost: the next try, or the logout, writes it.
            }
        });
    }
    m_sessionRowTimer->start();
}

bool mdiBank::logOff(bool ask)
{
    if (m_session.CurrentUser.isEmpty())
        return true;
    if (ask && screens::tell(m_session, QStringLiteral("Are you sure to Logout from the Application ?"),
                           QStringLiteral("Confirmation"), MessageIcon::Question, MessageButtons::YesNo)
                   != Answer::Yes)
        return false;
    // The screens opened under this user's rights close with the session.
    m_area->closeAllSubWindows();
    if (!m_area->subWindowList().isEmpty())
        return false;
    // The question has been asked: the logout is recorded without another.
    if (!screens::runCommand(m_session, QStringLiteral("mdiBank"), QStringLiteral("Log off"), [&] {
            // The log off goes on whatever becomes of its line in the session
            // log, which waits for another desk's write a moment only, and
            // is told in words of its own.
            try {
                const BriefLockWait brief(m_session.db());
                RecordLogout(m_session, QStringLiteral("A"));
            } catch (const DbUnavailable& e) {
                throw KoviraError(
                    QStringLiteral("You are logged off, but the end of the session could not be written to the "
                                   "session log: %1")
                        .arg(e.why() == DbUnavailable::Why::Busy
                                 ? QStringLiteral("another desk is saving and held the database for longer than the "
                                                  "wait.")
                                 : QStringLiteral("the connection to the database server was lost.")),
                    e.number());
            }
        })) {
        m_session.ProcessLogRow = 0;
        m_session.ProcessLogPending.reset();
    }
    restoreAfterLoadState();
    SetMenusEnabled(false);
    m_session.CurrentUser.clear();
    m_session.CurrentUserShortName.clear();
    m_session.CurrentUserIsAdmin = false;
    updateStatus();
    emit userChanged();
    return true;
}

void mdiBank::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // A save whose outcome is not known yet is said in the question.
    const QString waiting = waitingSaveWords(m_session);
    if (!waiting.isEmpty()) {
        if (screens::tell(m_session, waiting + QStringLiteral(" Do you want to close the program?"),
                          QStringLiteral("Confirmation"), MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes) {
            event->ignore();
            return;
        }
    } else if (ShowMessage(m_session, 11, MsgYesNo, QStringLiteral("Confirmation"), MsgQue) == 0) {
        event->ignore();
        return;
    }
    m_closeAsked = true;
    m_area->closeAllSubWindows();
    m_closeAsked = false;
    if (!m_area->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    // Closing was confirmed: the session ends with it, without a second question.
    if (!m_session.CurrentUser.isEmpty())
        logOff(false);
    m_closing = true;
    event->accept();
}

} // namespace kovira
