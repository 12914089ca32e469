#include "forms/QtScreenHost.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenWatch.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace kovira {

namespace {

std::function<bool(QWidget*)>& closeQuestion()
{
    static std::function<bool(QWidget*)> question;
    return question;
}

// Whether the screen may close now, as the shell's question says.
bool mayClose(QWidget* screen)
{
    const std::function<bool(QWidget*)>& question = closeQuestion();
    return !question || !screen || question(screen);
}

// The child window of one screen. QMdiSubWindow by itself outlives a screen
// that closes itself: the frame stays, empty. This one follows its screen.
class ScreenWindow : public QMdiSubWindow {
public:
    explicit ScreenWindow(QWidget* screen)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWidget(screen);  // watches the screen's events from here on
        m_deleted = connect(screen, &QObject::destroyed, this, &QObject::deleteLater);
    }

    ~ScreenWindow() override
    {
        // The screen goes with the window: its end no longer concerns us.
        disconnect(m_deleted);
        if (QWidget* screen = widget())
            screen->removeEventFilter(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!mayClose(widget())) {
            event->ignore();
            return;
        }
        // The window's own close asks the screen first.
        m_closingWindow = true;
        QMdiSubWindow::closeEvent(event);
        m_closingWindow = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A panel the screen shows, or a text that grew, may ask for more
        // room than the window gives: the window grows once the screen's
        // layout has taken the change.
        if (watched == widget() && event->type() == QEvent::LayoutRequest && !m_fitting) {
            m_fitting = true;
            QTimer::singleShot(0, this, [this] {
                m_fitting = false;
                if (QWidget* screen = widget()) {
                    const QSize least = screen->minimumSizeHint();
                    if (screen->width() < least.width() || screen->height() < least.height())
                        fitScreenToContent(screen);
                }
            });
        }
        if (watched == widget() && !m_closingWindow) {
            if (event->type() == QEvent::Close) {
                if (!mayClose(widget())) {
                    event->ignore();
                    return true;
                }
                // The screen closes itself. It is hidden at once when it
                // accepts; a refusal leaves it shown, and the mark lapses.
                m_screenClosing = true;
                QTimer::singleShot(0, this, [this] { m_screenClosing = false; });
            } else if (event->type() == QEvent::Hide && m_screenClosing) {
                m_screenClosing = false;
                close();
            }
        }
        return QMdiSubWindow::eventFilter(watched, event);
    }

private:
    QMetaObject::Connection m_deleted;
    bool m_closingWindow = false;
    bool m_screenClosing = false;
    bool m_fitting = false;
};

// Every screen closes on Esc: one that does not say so itself gets it here.
void closeOnEsc(QWidget* screen)
{
    // A second Esc beside the screen's own would make both ambiguous, and
    // neither would act.
    const QKeySequence esc(Qt::Key_Escape);
    for (const QShortcut* s : screen->findChildren<QShortcut*>())
        if (s->key() == esc)
            return;
    for (const QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->shortcut() == esc)
            return;
    for (const QAction* a : screen->findChildren<QAction*>())
        if (a->shortcuts().contains(esc))
            return;
    auto* shortcut = new QShortcut(esc, screen);
    shortcut->setObjectName(QStringLiteral("escClose"));
    // In the work area Esc belongs to the screen that has the focus; a
    // window of its own takes it wherever its focus stands.
    shortcut->setContext(screen->isWindow() ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, screen, [screen] { screen->close(); });
}

// An open list (a list box's, the calendar of a date box, a field's
// completions, a menu) takes Esc for itself: it closes, and the screen under
// it stays as it was, with all that was typed in it; only the next Esc is
// the screen's. Every screen's own Esc (a shortcut of the screen's, a key
// handler on its fields, to which a field's completions pass their keys)
// would otherwise take the key that only meant to close the list. One for the
// program: it watches the keys before any screen sees them.
// The tip of an empty list as it stands shown (SayWhereListIsFilled).
QWidget* shownListTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("lblListHint"))
            return w;
    return nullptr;
}

class OpenListTakesEsc : public QObject {
public:
    static constexpr const char* kName = "openListTakesEsc";
    OpenListTakesEsc() : QObject(qApp) { setObjectName(QLatin1String(kName)); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget* list = QApplication::activePopupWidget();
        if (!list) {
            // The tip of a list that offers nothing, standing under its box,
            // is the innermost thing open: Esc takes it away, and that only.
            QWidget* tip = shownListTip();
            if (!tip)
                return false;
            if (type == QEvent::KeyPress)
                tip->hide();
            key->accept();
            return true;
        }
        if (type == QEvent::ShortcutOverride) {
            // The key is the list's: no shortcut acts on it.
            key->accept();
            return true;
        }
        // A menu closes itself, one level at a time, and keeps the menu
        // bar's place.
        if (qobject_cast<QMenu*>(list))
            return false;
        if (auto* box = qobject_cast<QComboBox*>(list->parentWidget()))
            box->hidePopup();
        else
            list->close();
        return true;
    }
};

void keepEscForOpenLists()
{
    if (!qApp || qApp->findChild<QObject*>(QLatin1String(OpenListTakesEsc::kName), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new OpenListTakesEsc);
}

// The focus that a window of its own (a box, a dialog, another program), an
// open list or a menu takes from a field for a while, and gives back to it,
// reaches the field (its cursor, its selection) and never the checks the
// screens watch their fields with: the field was not left, nor entered
// again. So a check that speaks as a field is left or entered speaks once:
// its own box coming and going does not run it again. A field that a window
// of its own enters first (a dialog as it opens) is entered, as is any other
// field the focus comes back to.
class FocusAwayIsNoLeaving : public QObject {
public:
    static constexpr const char* kName = "focusAwayIsNoLeaving";
    FocusAwayIsNoLeaving() : QObject(qApp) { setObjectName(QLatin1String(kName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType())
            return false;
        auto* field = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
                          || reason == Qt::MenuBarFocusReason;
        if (!away) {
            if (type == QEvent::FocusIn)
                field->setProperty(kAway, QVariant());
            return false;
        }
        if (type == QEvent::FocusOut) {
            // The field's own completions: Qt's watch of the field keeps it
            // focused while they show.
            if (const QWidget* list = QApplication::activePopupWidget(); list && list->focusProxy() == field)
                return false;
            field->setProperty(kAway, true);
        } else {
            if (!field->property(kAway).toBool())
                return false;
            field->setProperty(kAway, QVariant());
        }
        // Straight to the field, past the watches installed on it.
        static_cast<QObject*>(field)->event(event);
        return true;
    }

private:
    static constexpr const char* kAway = "kvFocusAway";
};

} // namespace

void keepFocusAwayFromFieldChecks()
{
    if (!qApp || qApp->findChild<QObject*>(QLatin1String(FocusAwayIsNoLeaving::kName), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new FocusAwayIsNoLeaving);
}

void holdFocus(QWidget* screen)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == screen || screen->isAncestorOf(focus)))
        return;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void readyScreenKeys(QWidget* screen)
{
    keepEscForOpenLists();
    keepFocusAwayFromFieldChecks();
    closeOnEsc(screen);
    pressDefaultOnEnter(screen);
    for (QPlainTextEdit* p : screen->findChildren<QPlainTextEdit*>())
        p->setTabChangesFocus(true);
    for (QTextEdit* t : screen->findChildren<QTextEdit*>())
        t->setTabChangesFocus(true);
}

namespace {

// Moves what `widget` holds (its layout and the controls it places itself)
// into a scroll area that fills it, so that it can be smaller than its
// content and still reach every control. Once for a widget.
void scrollContentInside(QWidget* widget)
{
    if (widget->property("kovira_scrolls").toBool())
        return;
    QLayout* layout = widget->layout();
    auto* content = new QWidget;
    content->setObjectName(widget->objectName() + QStringLiteral("Content"));
    const QSize natural = widget->size().expandedTo(layout ? layout->minimumSize() : QSize());
    // Every control goes, shown or hidden as it was: the layout's with it,
    // those the screen places by hand at their place.
    struct Kept {
        QWidget* w;
        bool hidden;
        QRect at;
    };
    QList<Kept> kept;
    // Moving a control takes its focus: the focus stays where the clerk was.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus && !widget->isAncestorOf(focus))
        focus = nullptr;
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            kept.append({w, w->isHidden(), w->geometry()});
    if (layout) {
        content->setLayout(layout);  // takes the layout and its controls over
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    } else {
        content->setMinimumSize(natural);
    }
    for (const Kept& k : std::as_const(kept)) {
        if (k.w->parentWidget() != content) {
            k.w->setParent(content);
            k.w->setGeometry(k.at);
        }
        k.w->setVisible(!k.hidden);
    }
    auto* scroll = new QScrollArea(widget);
    scroll->setObjectName(QStringLiteral("windowScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(widget);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    scroll->show();
    widget->setProperty("kovira_scrolls", true);
    widget->setMinimumSize(0, 0);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

// The size that shows `wanted` of a content within `room`: where the content
// is taller or wider than the room, it scrolls, and the other side takes the
// scroll bar's room too.
QSize scrolledSize(QWidget* w, QSize wanted, const QSize& room)
{
    const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (wanted.height() > room.height())
        wanted = QSize(wanted.width() + bar, room.height());
    if (wanted.width() > room.width())
        wanted = QSize(room.width(), std::min(wanted.height() + bar, room.height()));
    return wanted;
}

// The window stays inside the work area, never wider or taller than it and
// never off one of its edges, as far as its screen's controls leave room: a
// screen is never squashed below what they need, the work area scrolls to
// the rest.
void resizeInArea(QMdiArea* area, QMdiSubWindow* sub, QSize size)
{
    const QSize room = area ? area->viewport()->size() : QSize();
    QWidget* screen = sub->widget();
    if (screen) {
        const QSize frame = sub->size() - screen->size();
        const QSize least = frame + screen->minimumSizeHint();
        size = size.expandedTo(least);
        // A screen whose controls need more than the work area scrolls in
        // its own window; the work area itself never scrolls. One that
        // only asks for more (a grid for all its columns) takes the area
        // and scrolls its grid.
        if (!room.isEmpty() && (least.width() > room.width() || least.height() > room.height())) {
            scrollContentInside(screen);
            size = frame + scrolledSize(screen, size - frame, room - frame);
        }
    }
    if (!room.isEmpty())
        size = size.boundedTo(room);
    sub->resize(size);
    if (!room.isEmpty()) {
        const QRect at = sub->geometry();
        sub->move(std::clamp(at.x(), 0, std::max(0, room.width() - sub->width())),
                  std::clamp(at.y(), 0, std::max(0, room.height() - sub->height())));
    }
}

QMdiArea* workArea(QWidget* opener)
{
    for (QWidget* w = opener; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(w))
            return area;
    return nullptr;
}

} // namespace

QMdiSubWindow* hostScreen(QMdiArea* area, QWidget* screen)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // A screen that gave itself a size keeps it inside the frame; left to
    // itself the frame would shrink it to its size hint.
    const bool sized = screen->testAttribute(Qt::WA_Resized);
    const QSize wanted = screen->size();
    readyScreenKeys(screen);
    auto* sub = new ScreenWindow(screen);
    area->addSubWindow(sub);
    sub->setWindowTitle(screen->windowTitle());
    screen->show();
    sub->show();
    QSize size = sub->size();
    if (sized)
        size = size - screen->size() + wanted.expandedTo(screen->minimumSizeHint());
    // The title stays whole beside the frame's icon and buttons.
    const int titleBar = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    size.setWidth(std::max(size.width(), sub->fontMetrics().horizontalAdvance(sub->windowTitle()) + 5 * titleBar));
    resizeInArea(area, sub, size);
    area->setActiveSubWindow(sub);
    holdFocus(screen);
    return sub;
}

namespace {

// Shows a screen that another screen opens: as a child window of the work
// area the opener stands in, at the area's top-left corner, or else as a
// window of its own.
void placeScreen(QWidget* opener, QWidget* screen)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea* area = workArea(opener)) {
        hostScreen(area, screen)->move(0, 0);
        return;
    }
    screen->setParent(nullptr);
    readyScreenKeys(screen);
    fitWindowToDisplay(screen);
    screen->show();
}

const ScreenRights*& currentRights()
{
    static const ScreenRights* rights = nullptr;
    return rights;
}

// The name of the right a screen was opened under, kept on the screen for
// the screens it opens in its turn.
const char* const kRightOf = "rightOf";

// The right the screen that `opener` stands in was opened under: the one
// kept on it, else (a screen the menu opened) its own name.
QString standingOf(QWidget* opener)
{
    for (QWidget* w = opener; w; w = w->parentWidget()) {
        const QVariant kept = w->property(kRightOf);
        if (kept.isValid())
            return kept.toString();
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w->objectName();
    }
    return QString();
}

QWidget* build(const QString& name, const QString& right, const std::function<QWidget*()>& create)
{
    QWidget* screen = create();
    if (!screen)
        return nullptr;
    if (screen->objectName().isEmpty())
        screen->setObjectName(name);
    if (currentRights())
        screen->setProperty(kRightOf, right);
    return screen;
}

} // namespace

void setScreenCloseQuestion(std::function<bool(QWidget* screen)> question)
{
    closeQuestion() = std::move(question);
}

void setScreenRights(const ScreenRights* rights)
{
    currentRights() = rights;
}

const ScreenRights* screenRights()
{
    return currentRights();
}

QString screenRightOf(QWidget* opener, const QString& name)
{
    const ScreenRights* rights = currentRights();
    return rights ? rights->rightOf(name, standingOf(opener)) : name;
}

bool mayOpenScreen(QWidget* opener, const QString& name, bool say)
{
    const ScreenRights* rights = currentRights();
    return !rights || rights->holds(rights->rightOf(name, standingOf(opener)), say);
}

QWidget* openScreen(QWidget* opener, const QString& name, const std::function<QWidget*()>& create)
{
    if (!mayOpenScreen(opener, name))
        return nullptr;
    QWidget* screen = build(name, screenRightOf(opener, name), create);
    if (screen)
        placeScreen(opener, screen);
    return screen;
}

QWidget* showSingleScreen(QWidget* opener, const QString& name, const std::function<QWidget*()>& create)
{
    if (!mayOpenScreen(opener, name))
        return nullptr;
    if (QMdiArea* area = workArea(opener)) {
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (sub->widget() && sub->widget()->objectName() == name) {
                area->setActiveSubWindow(sub);
                sub->raise();
                return sub->widget();
            }
        }
    } else {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                w->raise();
                w->activateWindow();
                return w;
            }
        }
    }
    QWidget* screen = build(name, screenRightOf(opener, name), create);
    if (!screen)
        return nullptr;
    // One instance by this name, whatever the screen calls itself.
    screen->setObjectName(name);
    placeScreen(opener, screen);
    return screen;
}

QWidget* openScreenToRead(QWidget* opener, const QString& name, const std::function<QWidget*()>& create)
{
    QWidget* screen = build(name, screenRightOf(opener, name), create);
    if (screen)
        placeScreen(opener, screen);
    return screen;
}

void fitScreenToContent(QWidget* screen)
{
    if (!screen)
        return;
    if (QLayout* layout = screen->layout())
        layout->activate();
    const QSize wanted = screen->size().expandedTo(screen->sizeHint()).expandedTo(screen->minimumSizeHint());
    if (wanted == screen->size())
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        resizeInArea(sub->mdiArea(), sub, sub->size() - screen->size() + wanted);
    else
        screen->resize(wanted);
}

void fitWindowToDisplay(QWidget* window)
{
    if (!window || !window->isWindow() || window->property("kovira_scrolls").toBool())
        return;
    QScreen* display = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!display)
        return;
    // The window's frame: as the window system draws it once shown, else as
    // the style draws a title bar.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (window->isVisible() == false || frame.isEmpty()) {
        const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = QSize(2 * border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    }
    const QSize room = display->availableGeometry().size() - frame;
    QLayout* layout = window->layout();
    if (layout)
        layout->activate();
    const QSize least = window->minimumSizeHint();
    const QSize wanted = window->size().expandedTo(window->sizeHint()).expandedTo(least);
    if (wanted.width() <= room.width() && wanted.height() <= room.height())
        return;
    QSize size = wanted.boundedTo(room);
    // Where its controls need more than the display, the content moves into
    // a scroll area that fills the window, and the window takes what the
    // display leaves; one that only asks for more takes the display.
    if (least.width() > room.width() || least.height() > room.height()) {
        scrollContentInside(window);
        size = scrolledSize(window, wanted, room);
    }
    window->resize(size);
    const QRect free = display->availableGeometry();
    window->move(std::max(free.left(), free.left() + (free.width() - size.width() - frame.width()) / 2),
                 std::max(free.top(), free.top() + (free.height() - size.height() - frame.height()) / 2));
}

namespace {
NamedScreenOpener& namedScreenOpener()
{
    static NamedScreenOpener opener;
    return opener;
}
} // namespace

void setNamedScreenOpener(NamedScreenOpener opener)
{
    namedScreenOpener() = std::move(opener);
}

QWidget* openNamedScreen(QWidget* opener, const QString& name)
{
    const NamedScreenOpener& open = namedScreenOpener();
    return open ? open(opener, name) : nullptr;
}

} // namespace kovira
