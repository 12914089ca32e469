#include "shell/QtMenuDispatch.h"
#include "core/Language.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "shell/GujaratiMenus.h"
#include "shell/ShortcutBar.h"
#include "shell/frmMessageCenter.h"
#include "shell/mdiBank.h"
#include "forms/QtScreenHost.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

namespace kovira {

namespace {

constexpr int kTwipsPerPixel = 15;

// The hourglass while a click operation runs; a modal screen gets the normal
// pointer back before the user works in it.
class WaitCursor {
public:
    explicit WaitCursor(bool on) : m_on(on)
    {
        if (m_on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void release()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on;
};

void bringToFront(mdiBank& window, QWidget* screen)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        window.mdiArea()->setActiveSubWindow(sub);
    } else {
        screen->show();
        screen->raise();
        screen->activateWindow();
    }
}

QString itemCaption(mdiBank& window, const DispatchRow& row)
{
    if (row.source == DispatchSource::MenuItem) {
        if (QAction* a = window.item(row.array, row.index))
            return a->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    } else if (row.source == DispatchSource::Button) {
        if (QPushButton* b = window.button(row.array))
            return b->text();
    }
    return row.array;
}

// A right click on the shortcut panel or on its tab strip pops up the
// ShortCut menu.
class ShortcutMenuPopup : public QObject {
public:
    ShortcutMenuPopup(mdiBank& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                if (QMenu* menu = m_window.menu(QStringLiteral("mnuShortCut")))
                    menu->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    mdiBank& m_window;
};

// Keeps the message centre filling the work area, behind the screens.
class BackgroundFitter : public QObject {
public:
    BackgroundFitter(QWidget* background, QWidget* area) : QObject(background), m_background(background)
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            m_background->setGeometry(static_cast<QWidget*>(watched)->rect());
            m_background->lower();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_background;
};

} // namespace

// ---------------------------------------------------------------- dispatcher

MenuDispatcher::MenuDispatcher(mdiBank& window, ScreenRegistry registry)
    : QObject(&window), m_window(window), m_session(window.session()), m_registry(std::move(registry))
{
    setObjectName(QStringLiteral("MenuDispatcher"));
    // The rows that open a screen; a row that acts on a screen already open
    // (Invoke) opens none.
    for (const DispatchRow& row : menuDispatchTable())
        if (row.kind == DispatchKind::Screen || row.kind == DispatchKind::SettingChoice
            || row.kind == DispatchKind::Shell)
            for (const QString& screen : row.screens())
                m_rowsOf[screen].append(&row);
}

MenuDispatcher::~MenuDispatcher()
{
    if (screenRights() == this)
        setScreenRights(nullptr);
}

QString MenuDispatcher::rightOf(const QString& name, const QString& from) const
{
    return m_rowsOf.contains(name) ? name : from;
}

bool MenuDispatcher::holds(const QString& name, bool say) const
{
    const QList<const DispatchRow*> rows = m_rowsOf.value(name);
    const bool loggedIn = !m_session.CurrentUser.isEmpty();
    const DispatchRow* item = nullptr;
    const DispatchRow* button = nullptr;
    for (const DispatchRow* row : rows) {
        if (row->source == DispatchSource::MenuItem) {
            if (m_window.mayChooseItem(row->array, row->index, false))
                return true;
            if (!item)
                item = row;
        } else {
            // The main window's buttons ask a logged-in user only; a button
            // the window does not show stands for nothing beside an item.
            if (loggedIn && (row->source == DispatchSource::Tool || m_window.buttonVisible(row->array)))
                return true;
            if (!button)
                button = row;
        }
    }
    if (item) {
        if (say)
            m_window.mayChooseItem(item->array, item->index, true);
        return false;
    }
    if (button && !loggedIn) {
        if (say)
            m_window.requireLogin(itemCaption(m_window, *button));
        return false;
    }
    return true;
}

bool MenuDispatcher::available(const DispatchRow& row) const
{
    switch (row.kind) {
    case DispatchKind::Message:
        return true;
    case DispatchKind::Shell:
        return false;
    case DispatchKind::Screen:
    case DispatchKind::SettingChoice:
    case DispatchKind::Invoke:
        for (const QString& s : row.screens())
            if (m_registry.contains(s))
                return true;
        return false;
    }
    return false;
}

void MenuDispatcher::install()
{
    setScreenRights(this);
    for (const DispatchRow& row : menuDispatchTable()) {
        if (row.kind == DispatchKind::Shell || !available(row))
            continue;
        const DispatchRow* r = &row;  // the table lives as long as the program
        auto action = [this, r] { run(*r); };
        switch (row.source) {
        case DispatchSource::MenuItem:
            m_window.setItemAction(row.array, row.index, action,
                                   row.loginRequired ? mdiBank::Gate::LoginRequired : mdiBank::Gate::Open);
            break;
        case DispatchSource::Button:
            m_window.setButtonAction(row.array, action);
            break;
        case DispatchSource::Tool:
            m_window.setToolAction(row.array, action);
            break;
        }
    }
}

QWidget* MenuDispatcher::run(const DispatchRow& row)
{
    QWidget* result = nullptr;
    const QString procedure = row.array + QStringLiteral("_Click");
    guarded(m_session, QStringLiteral("mdiBank"), procedure, [&] {
        switch (row.kind) {
        case DispatchKind::Message:
            showText(row);
            break;
        case DispatchKind::Invoke:
            invoke(row);
            break;
        case DispatchKind::Shell:
            break;
        case DispatchKind::Screen:
        case DispatchKind::SettingChoice:
            result = open(row, dispatchScreen(row, m_session.PolicyIni));
            break;
        }
    });
    return result;
}

QWidget* MenuDispatcher::open(const DispatchRow& row, const QString& screen)
{
    if (!m_registry.contains(screen)) {
        Notice(m_session, QStringLiteral("Not available yet"),
               QStringLiteral("\"%1\" opens the screen %2, which is not available yet.")
                   .arg(itemCaption(m_window, row), screen),
               MessageIcon::Information);
        return nullptr;
    }
    return openNow(row, screen);
}

QWidget* MenuDispatcher::openNow(const DispatchRow& row, const QString& screen)
{
    WaitCursor wait(row.source == DispatchSource::MenuItem && showsHourglass(row.array));
    switch (row.mode) {
    case OpenMode::Child:
        if (QWidget* open = m_window.findChild(screen)) {
            applyProperties(open, row);
            bringToFront(m_window, open);
            return open;
        }
        [[fallthrough]];
    case OpenMode::NewChild: {
        QWidget* w = m_registry.create(screen, m_session, nullptr);
        if (!w)
            return nullptr;
        applyProperties(w, row);
        m_window.addChild(w);
        return w;
    }
    case OpenMode::Window: {
        if (QWidget* open = m_windows.value(screen)) {
            applyProperties(open, row);
            bringToFront(m_window, open);
            return open;
        }
        QWidget* w = m_registry.create(screen, m_session, &m_window);
        if (!w)
            return nullptr;
        // A window of its own that still closes with the main window.
        const Qt::WindowStates state = w->windowState();
        w->setParent(&m_window, w->windowFlags() | Qt::Window);
        w->setWindowState(state);
        w->setAttribute(Qt::WA_DeleteOnClose);
        applyProperties(w, row);
        m_windows.insert(screen, w);
        readyScreenKeys(w);
        w->show();
        holdFocus(w);
        return w;
    }
    case OpenMode::Modal: {
        std::unique_ptr<QWidget> w(m_registry.create(screen, m_session, nullptr));
        if (!w)
            return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        applyProperties(w.get(), row);
        wait.release();
        m_session.dlg().showModal(w.get());
        return nullptr;
    }
    }
    return nullptr;
}

void MenuDispatcher::applyProperties(QWidget* screen, const DispatchRow& row)
{
    for (const ScreenProperty& p : row.properties)
        screen->setProperty(p.name.toLatin1().constData(), p.value);
    // A screen that names itself by what it was opened for and gave itself
    // no title for this item is titled as the item the clerk picked.
    if (screen->windowTitle().trimmed().isEmpty())
        screen->setWindowTitle(itemCaption(m_window, row).remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed());
    // A caption the language file leaves empty keeps the screen's own.
    if (!row.accountLabelKey.isEmpty())
        if (auto* label = screen->findChild<QLabel*>(QStringLiteral("lblCashAc"))) {
            const QString caption = LanguageCaption(m_session, row.accountLabelKey).text;
            if (!caption.isEmpty())
                label->setText(caption);
        }
    if (row.clearAccountName)
        if (auto* name = screen->findChild<QLineEdit*>(QStringLiteral("txtAcName")))
            name->clear();
}

void MenuDispatcher::invoke(const DispatchRow& row)
{
    QWidget* open = m_window.findChild(row.screen);
    if (!open)
        open = m_windows.value(row.screen);
    if (open)
        QMetaObject::invokeMethod(open, row.text.toLatin1().constData());
}

void MenuDispatcher::showText(const DispatchRow& row)
{
    MessageRequest r;
    r.title = QApplication::applicationName().isEmpty() ? QStringLiteral("Kovira") : QApplication::applicationName();
    r.text = row.text;
    r.font.setPointSize(13);
    r.hasFont = true;
    m_session.dlg().message(r);
}

// ---------------------------------------------------------------- the load's part

MenuDispatcher* installShellMenus(mdiBank& window, ScreenRegistry registry)
{
    auto* dispatcher = new MenuDispatcher(window, std::move(registry));
    dispatcher->install();
    if (isGujaratiMenuMode(window.session()))
        ApplyGujaratiMenuCaptions(window);
    BuildShortcutBar(window);
    showMessageCenter(window);
    return dispatcher;
}

void ApplyGujaratiMenuCaptions(mdiBank& window)
{
    for (const GujaratiCaption& row : gujaratiMenuCaptions()) {
        if (row.index == 0) {
            if (QMenu* menu = window.menu(row.target))
                menu->setTitle(row.caption);
        } else {
            window.setItemCaption(row.target, row.index, row.caption);
        }
    }
    QFont font(QString::fromLatin1(kGujaratiMenuFontName));
    font.setPointSize(kGujaratiMenuFontSize);
    window.menuBar()->setFont(font);
    for (QMenu* menu : window.QObject::findChildren<QMenu*>())
        menu->setFont(font);
}

void BuildShortcutBar(mdiBank& window)
{
    auto* panel = window.QObject::findChild<QWidget*>(QStringLiteral("picTab"));
    if (!panel)
        return;
    Session& session = window.session();
    const ShortcutDesign design;
    const QString name = QStringLiteral("cmdShortCut");

    // Element 0 stands in the panel's design, hidden until a row uses it.
    auto* first = panel->findChild<QPushButton*>(name);
    const auto connectButton = [&window](QPushButton* b) {
        QObject::connect(b, &QPushButton::clicked, &window,
                         [&window, b] { OpenShortcut(window, b->property("ShortcutTarget").toString()); });
    };
    if (!first) {
        first = new QPushButton(panel);
        first->setObjectName(name);
        first->setProperty("Index", 0);
        first->setGeometry(static_cast<int>(design.left) / kTwipsPerPixel, 210 / kTwipsPerPixel,
                           static_cast<int>(design.width) / kTwipsPerPixel,
                           static_cast<int>(design.height) / kTwipsPerPixel);
        first->hide();
        connectButton(first);
        auto* popup = new ShortcutMenuPopup(window);
        panel->installEventFilter(popup);
        if (auto* strip = window.QObject::findChild<QTabWidget*>(QStringLiteral("tabLeft")))
            strip->tabBar()->installEventFilter(popup);
    }

    QList<ShortcutRow> rows;
    guarded(session, QStringLiteral("mdiBank"), QStringLiteral("Load"),
            [&] { rows = readShortcutRows(session.db()); });
    const QList<ShortcutButton> buttons = layoutShortcutBar(rows, design);
    int bottom = 0;
    for (int i = 0; i < buttons.size(); ++i) {
        const ShortcutButton& spec = buttons[i];
        QPushButton* b = first;
        if (i > 0) {
            b = new QPushButton(panel);
            b->setObjectName(name);
            b->setProperty("Index", i);
            connectButton(b);
        }
        b->setText(spec.caption);
        b->setProperty("ShortcutTarget", spec.target);
        QFont f = first->font();
        if (!spec.fontName.isEmpty())
            f.setFamily(spec.fontName);
        f.setPointSizeF(spec.fontSize);
        b->setFont(f);
        b->setGeometry(static_cast<int>(spec.left / kTwipsPerPixel), static_cast<int>(spec.top / kTwipsPerPixel),
                       static_cast<int>(spec.width / kTwipsPerPixel), static_cast<int>(spec.height / kTwipsPerPixel));
        b->show();
        bottom = std::max(bottom, b->geometry().bottom());
    }
    panel->setMinimumHeight(bottom + 6);
}

void OpenShortcut(mdiBank& window, const QString& target)
{
    if (const auto item = shortcutTarget(target))
        window.runItem(item->array, item->index);
}

frmMessageCenter* showMessageCenter(mdiBank& window)
{
    QWidget* area = window.mdiArea()->viewport();
    if (auto* open = area->findChild<frmMessageCenter*>(QString(), Qt::FindDirectChildrenOnly))
        return open;
    auto* centre = new frmMessageCenter(window.session(), area);
    centre->setGeometry(area->rect());
    centre->lower();
    centre->show();
    new BackgroundFitter(centre, area);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return centre;
}

} // namespace kovira
