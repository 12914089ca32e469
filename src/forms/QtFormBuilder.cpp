#include "forms/QtFormBuilder.h"

#include "forms/QtDateBoxes.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenWatch.h"

#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "core/TypedInput.h"
#include "platform/db/BoundText.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTableWidget>
#include <QValidator>

#include <algorithm>

namespace kovira {

namespace {

// A grid the form fills column by column (a frame): Tab takes its controls
// in the order it was filled, down each column.
constexpr const char* kTabAsFilled = "kvTabAsFilled";

// The controls a screen's layouts hold, in the order they are laid out.
class LaidOutOrder {
public:
    QList<QWidget*> stops;

    void layout(QLayout* l)
    {
        if (!l)
            return;
        struct Item {
            QLayoutItem* item;
            int row;
            int col;
        };
        QList<Item> items;
        for (int i = 0; i < l->count(); ++i) {
            Item it{l->itemAt(i), 0, i};
            if (auto* grid = qobject_cast<QGridLayout*>(l); grid && !l->property(kTabAsFilled).toBool()) {
                int rs = 0, cs = 0;
                grid->getItemPosition(i, &it.row, &it.col, &rs, &cs);
            } else if (auto* form = qobject_cast<QFormLayout*>(l)) {
                QFormLayout::ItemRole role{};
                form->getItemPosition(i, &it.row, &role);
                it.col = int(role);
            }
            items << it;
        }
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
        for (const Item& it : std::as_const(items)) {
            if (QWidget* w = it.item->widget())
                widget(w);
            else if (QLayout* inner = it.item->layout())
                layout(inner);
        }
    }

    void widget(QWidget* w)
    {
        if (w->isWindow())
            return;
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            take(tabs->tabBar());
            for (int i = 0; i < tabs->count(); ++i)
                widget(tabs->widget(i));
            return;
        }
        take(w);
        // A control made of widgets of its own keeps their order.
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w)
            || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QCalendarWidget*>(w)
            || qobject_cast<QTabBar*>(w))
            return;
        if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            for (int i = 0; i < stack->count(); ++i)
                widget(stack->widget(i));
        } else if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()) {
            widget(scroll->widget());
        } else {
            layout(w->layout());
        }
    }

private:
    void take(QWidget* w)
    {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !stops.contains(w))
            stops << w;
    }
};

// Sets the screen's Tab order from its layouts as it first shows, when
// every control of it stands where it goes, then the order its form was
// told to keep.
class TabOrderOnShow : public QObject {
public:
    explicit TabOrderOnShow(QWidget* screen) : QObject(screen), m_screen(screen)
    {
        screen->installEventFilter(this);
    }
    QList<QPointer<QWidget>> deliberate;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_screen || event->type() != QEvent::Show)
            return false;
        m_screen->removeEventFilter(this);
        orderTabsAsLaidOut(m_screen);
        for (qsizetype i = 1; i < deliberate.size(); ++i)
            if (deliberate[i - 1] && deliberate[i])
                QWidget::setTabOrder(deliberate[i - 1], deliberate[i]);
        // The focus the screen opens with (given by the screen, or by its
        // window as it comes forward) stands where Tab stops: a box that
        // only shows a value, or one hidden or disabled, takes no typing,
        // and the clerk's first key would go nowhere seen. A click is the
        // clerk's own choice and stays.
        openWhereTabStops();
        m_opening = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && m_screen->isAncestorOf(now)) {
                disconnect(m_opening);
                if (QGuiApplication::mouseButtons() == Qt::NoButton)
                    openWhereTabStops();
            }
        });
        return false;
    }

private:
    static bool stopsTab(const QWidget* w)
    {
        return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisible();
    }
    void openWhereTabStops()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !m_screen->isAncestorOf(focus))
            focus = m_screen->focusWidget();
        if (!focus || !m_screen->isAncestorOf(focus) || stopsTab(focus) || (focus->focusProxy() && stopsTab(focus->focusProxy())))
            return;
        QWidget* w = m_screen->nextInFocusChain();
        for (int guard = 0; w && w != m_screen && guard < 100000; ++guard, w = w->nextInFocusChain())
            if (m_screen->isAncestorOf(w) && stopsTab(w) && !w->focusProxy() && w->window() == m_screen->window()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
    }

    QWidget* m_screen;
    QMetaObject::Connection m_opening;
};

// The grid of a form: it asks for the width of its visible columns (up to a
// desktop's width), so that a window opened for it shows every column
// without sideways scrolling, and it grows with the window.
class FormGrid : public QTableWidget {
public:
    explicit FormGrid(QWidget* parent) : QTableWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override
    {
        QSize hint = QTableWidget::sizeHint();
        int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        if (verticalHeader()->isVisible())
            width += verticalHeader()->sizeHint().width();
        for (int c = 0; c < columnCount(); ++c)
            if (!isColumnHidden(c))
                width += columnWidth(c);
        hint.setWidth(std::clamp(width, hint.width(), 1300));
        return hint;
    }
};

bool isLineKind(FieldKind k)
{
    switch (k) {
    case FieldKind::Text: case FieldKind::Amount: case FieldKind::Rate: case FieldKind::Number:
    case FieldKind::Date: case FieldKind::Password: case FieldKind::Display:
        return true;
    default:
        return false;
    }
}

// Turns every letter typed into its capital as it enters the field.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = UpperKeyLetters(input);
        return Acceptable;
    }
};

QString valueText(FieldKind kind, const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (kind == FieldKind::Date) {
        const QDate d = toDate(v);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    // An amount shows its paise: "379.50", never "379.5".
    if (kind == FieldKind::Amount) {
        bool ok = number;
        const double amount = number ? v.toDouble() : v.toString().trimmed().toDouble(&ok);
        if (ok)
            return moneyText(amount);
    }
    if (number)
        return numberText(v.toDouble());
    return v.toString();
}

QString rightTrimmed(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

void setOptionChecked(QRadioButton* b, bool checked)
{
    // An exclusive group cannot be emptied by unchecking; take the button out
    // of the exclusivity for the moment.
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(checked);
    b->setAutoExclusive(exclusive);
}

} // namespace

QtForm::QtForm(Session& session, QWidget* host, const QList<ControlSpec>& controls, ButtonBar buttons)
    : m_session(session), m_host(host), m_specs(controls)
{
    pressDefaultOnEnter(host);
    keepFocusAwayFromFieldChecks();
    m_tabOrder = new TabOrderOnShow(host);
    m_root = new QWidget(host);
    m_root->setObjectName(QStringLiteral("formRoot"));
    auto* outer = buttons == ButtonBar::Right ? static_cast<QBoxLayout*>(new QHBoxLayout(m_root))
                                              : static_cast<QBoxLayout*>(new QVBoxLayout(m_root));
    auto* bodyHolder = new QWidget(m_root);
    m_body = new QGridLayout(bodyHolder);
    // The body keeps the margin of the form around it, as the button bar
    // does: its fields stand in line with the buttons.
    m_body->setContentsMargins(0, 0, 0, 0);
    m_cursor.grid = m_body;
    outer->addWidget(bodyHolder, 1);
    m_buttons = buttons == ButtonBar::Right ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                            : static_cast<QBoxLayout*>(new QHBoxLayout);
    if (buttons == ButtonBar::Bottom)
        m_buttons->addStretch(1);
    outer->addLayout(m_buttons);

    for (const ControlSpec& s : m_specs)
        if (!s.in.isEmpty())
            ++m_frameCounts[s.in];
    for (const ControlSpec& s : m_specs) {
        if (m_widgets.contains(s.name))
            throw KoviraError(QStringLiteral("Two controls are named %1").arg(s.name));
        QWidget* w = create(s);
        w->setObjectName(s.name);
        if (!s.tag.isEmpty())
            w->setProperty("Tag", s.tag);
        m_widgets.insert(s.name, w);
        place(s, w);
        if (s.gujaratiCaption) {
            if (s.english.isEmpty())
                throw KoviraError(QStringLiteral("The Gujarati caption of %1 has no English one").arg(s.name));
            ShowGujaratiCaption(m_session, s.label.isEmpty() ? w : m_widgets.value(s.label), s.english);
        }
    }
    if (buttons == ButtonBar::Right)
        m_buttons->addStretch(1);
    bool gridRows = false;
    for (int r = 0; r < m_body->rowCount(); ++r)
        gridRows = gridRows || m_body->rowStretch(r) > 0;
    if (!gridRows)
        m_body->setRowStretch(m_body->rowCount(), 1);
    m_body->setColumnStretch(m_body->columnCount(), 1);
    for (const GridCursor& page : std::as_const(m_pages)) {
        page.grid->setRowStretch(page.grid->rowCount(), 1);
        page.grid->setColumnStretch(page.grid->columnCount(), 1);
    }
}

namespace {

// The title a refusal of the form's fields goes under: the screen's.
QString refusalTitle(const QWidget* host)
{
    const QString title = host ? host->windowTitle() : QString();
    return title.isEmpty() ? QStringLiteral("Invalid entry") : title;
}

void sayWhenCut(Session& session, const ControlSpec& s, QLineEdit* e, QWidget* host)
{
    // A text pasted or dropped into the field beyond the characters it holds
    // is cut by the field: the clerk is told once the field has taken what
    // it holds. A key typed into a full field changes nothing and says
    // nothing, as before.
    e->setProperty("kvShown", QString());
    QObject::connect(e, &QLineEdit::inputRejected, e, [e] {
        if (e->text() != e->property("kvShown").toString())
            e->setProperty("kvCut", true);
    });
    const QString caption = s.caption.isEmpty() ? s.name : QString(s.caption).remove(QLatin1Char('&'));
    QObject::connect(e, &QLineEdit::textChanged, e, [&session, e, caption, screen = QPointer<QWidget>(host)](const QString& now) {
        e->setProperty("kvShown", now);
        if (!e->property("kvCut").toBool())
            return;
        e->setProperty("kvCut", false);
        MessageRequest m;
        m.title = refusalTitle(screen);
        // A password is never shown back.
        const QString left = e->echoMode() == QLineEdit::Normal ? QStringLiteral(" to \"%1\"").arg(now) : QString();
        m.text = QStringLiteral("%1: the text put in was longer than the %2 characters the field holds and was cut%3. "
                                "Check it before you save.")
                     .arg(caption)
                     .arg(e->maxLength())
                     .arg(left);
        m.icon = MessageIcon::Warning;
        if (session.dialogs)
            session.dialogs->message(m);
    });
}

// A label without a caption of its own shows a value the screen puts in (a
// name, an address, a figure): it asks for the room it had as the screen
// first showed, at least `chars` characters, and for no more as its value
// comes, so that the screen keeps the width it opened at and nothing beside
// the label moves under the mouse. A longer value is cut at its edge.
class ValueLabel : public QLabel {
public:
    ValueLabel(int chars, QWidget* parent) : QLabel(parent), m_chars(chars) {}

    QSize sizeHint() const override { return held(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return held(QLabel::minimumSizeHint()); }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (m_width < 0)
            m_width = std::max(QLabel::sizeHint().width(), reserve());
        QLabel::showEvent(event);
    }

private:
    int reserve() const { return fontMetrics().averageCharWidth() * m_chars; }
    QSize held(QSize size) const
    {
        size.setWidth(m_width >= 0 ? m_width : std::max(size.width(), reserve()));
        return size;
    }

    int m_chars;
    int m_width = -1;
};

// A field that is entered offers what it holds (a proposed value too) to be
// typed over, however the focus came to it.
class SelectWhenEntered : public QObject {
public:
    explicit SelectWhenEntered(QLineEdit* e) : QObject(e), m_field(e)
    {
        e->installEventFilter(this);
        // A value the screen proposes once the field is entered (a receipt
        // number put in as the focus arrives) is selected as well, so the
        // first key typed replaces it.
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (m_fresh && m_field->hasFocus() && !m_field->text().isEmpty())
                m_field->selectAll();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Back from a dialog or a menu the field is as it was left.
            if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason
                && reason != Qt::ActiveWindowFocusReason) {
                m_fresh = true;
                SelectOnEntry(qobject_cast<QLineEdit*>(watched));
            }
            break;
        }
        // Once the clerk types, pastes or clicks, the text is the clerk's;
        // the Alt of a button's key (Alt+A for Add, the number proposed as
        // it runs) or a modifier held alone types nothing.
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool typesNothing = (key->modifiers() & Qt::AltModifier) || key->key() == Qt::Key_Alt
                                      || key->key() == Qt::Key_AltGr || key->key() == Qt::Key_Shift
                                      || key->key() == Qt::Key_Control || key->key() == Qt::Key_Meta;
            if (!typesNothing)
                m_fresh = false;
            break;
        }
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusOut:
            m_fresh = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* m_field;
    bool m_fresh = false;
};

} // namespace

QWidget* QtForm::create(const ControlSpec& s)
{
    switch (s.kind) {
    case FieldKind::Label:
        if (s.caption.isEmpty())
            return new ValueLabel(s.width > 0 ? s.width : 30, m_root);
        return new QLabel(s.caption, m_root);
    case FieldKind::Text: case FieldKind::Amount: case FieldKind::Rate: case FieldKind::Number:
    case FieldKind::Date: case FieldKind::Password: case FieldKind::Display: {
        auto* e = s.kind == FieldKind::Date ? new DateBox(m_session, m_root) : new QLineEdit(m_root);
        int chars = s.width > 0 ? s.width : 15;
        if (s.kind == FieldKind::Date)
            chars = 10;
        if (s.width > 0 && s.kind != FieldKind::Display)
            e->setMaxLength(s.width);
        if (s.kind == FieldKind::Date)
            e->setMaxLength(10);
        if (s.kind != FieldKind::Display) {
            sayWhenCut(m_session, s, e, m_host);
            new SelectWhenEntered(e);
        }
        if (s.kind == FieldKind::Password)
            e->setEchoMode(QLineEdit::Password);
        if (s.kind == FieldKind::Display) {
            // A box that only shows a value looks it: the window's colour
            // behind its text, not the white of a field to type in.
            e->setReadOnly(true);
            // Tab passes it by, as it passes a caption: nothing is typed
            // there. A click still puts the cursor in it, to copy the value.
            e->setFocusPolicy(Qt::ClickFocus);
            QPalette shown = e->palette();
            shown.setColor(QPalette::Base, shown.color(QPalette::Window));
            e->setPalette(shown);
        }
        if (s.kind == FieldKind::Amount || s.kind == FieldKind::Rate || s.kind == FieldKind::Number
            || s.alignRight)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (s.kind == FieldKind::Amount)
            e->setProperty(kAmountBoxProperty, s.noSign ? QStringLiteral("none") : QStringLiteral("any"));
        if (s.upperCase)
            e->setValidator(new UpperCaseValidator(e));
        if (s.kind != FieldKind::Date)
            e->setMinimumWidth(QFontMetrics(e->font()).averageCharWidth() * qBound(6, chars, 40) + 12);
        return e;
    }
    case FieldKind::Memo: {
        // Tab leaves a box of several lines as it leaves any other: a tab
        // typed into an address is no character the books can store.
        auto* p = new QPlainTextEdit(m_root);
        p->setTabChangesFocus(true);
        return p;
    }
    case FieldKind::Check:
    case FieldKind::Option: {
        // A tick box or an option is as wide as its box and caption, which
        // are all that take a click: stretched across its column, a click
        // on the blank beyond its caption would seem to miss it.
        QAbstractButton* b = s.kind == FieldKind::Check ? static_cast<QAbstractButton*>(new QCheckBox(s.caption, m_root))
                                                        : new QRadioButton(s.caption, m_root);
        b->setSizePolicy(QSizePolicy::Fixed, b->sizePolicy().verticalPolicy());
        return b;
    }
    case FieldKind::Combo: {
        auto* c = new QComboBox(m_root);
        // Made editable as it is made, its box of text follows it in the
        // order Tab takes: made so later, the box would stand at the end of
        // the chain, and ordering the screen's Tab would lose the fields
        // after the list.
        c->setEditable(s.editable);
        return c;
    }
    case FieldKind::Frame: {
        auto* g = new QGroupBox(s.caption, m_root);
        auto* grid = new QGridLayout(g);
        grid->setProperty(kTabAsFilled, true);
        m_frames.insert(s.name, grid);
        return g;
    }
    case FieldKind::Grid: {
        auto* t = new FormGrid(m_root);
        t->setColumnCount(qMax(1, s.width));
        t->verticalHeader()->setVisible(false);
        return t;
    }
    case FieldKind::Button:
        return new QPushButton(s.caption, m_root);
    case FieldKind::Progress: {
        // A bar that shows while a run goes keeps its room when hidden:
        // appearing, it moves no field a click was meant for.
        auto* bar = new QProgressBar(m_root);
        QSizePolicy policy = bar->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        bar->setSizePolicy(policy);
        return bar;
    }
    case FieldKind::Tabs:
        return new QTabWidget(m_root);
    case FieldKind::TabPage: {
        auto* page = new QWidget(m_root);
        m_pages.insert(s.name, GridCursor{new QGridLayout(page)});
        return page;
    }
    }
    return new QWidget(m_root);
}

namespace {

// The kinds whose caption stands in a label beside them; the others show
// their caption themselves (a button, an option, a frame's title) or have none.
bool takesLabel(FieldKind k)
{
    return isLineKind(k) || k == FieldKind::Memo || k == FieldKind::Combo;
}

// A field with a caption shows it beside it, whether or not the label has a
// name of its own to be found by.
bool hasLabel(const ControlSpec& s)
{
    return !s.label.isEmpty() || (takesLabel(s.kind) && !s.caption.isEmpty());
}

} // namespace

void QtForm::place(const ControlSpec& s, QWidget* w)
{
    QLabel* label = nullptr;
    if (hasLabel(s)) {
        label = new QLabel(s.caption, m_root);
        // A named label takes the language file's caption and the field's
        // font; one without a name keeps the caption as the screen gives it.
        if (!s.label.isEmpty()) {
            label->setObjectName(s.label);
            m_widgets.insert(s.label, label);
            if (!s.tag.isEmpty())
                label->setProperty("Tag", s.tag);
        }
        label->setBuddy(w);
    }

    if (s.kind == FieldKind::TabPage) {
        auto* tabs = qobject_cast<QTabWidget*>(m_widgets.value(s.in));
        if (!tabs)
            throw KoviraError(QStringLiteral("The tab page %1 needs a tab strip before it").arg(s.name));
        tabs->addTab(w, s.caption);
        return;
    }
    if (!s.in.isEmpty() && m_pages.contains(s.in)) {
        placeInGrid(m_pages[s.in], s, w, label);
        return;
    }
    if (!s.in.isEmpty()) {
        QGridLayout* grid = m_frames.value(s.in);
        if (!grid) {
            if (m_widgets.contains(s.in))
                throw KoviraError(QStringLiteral("%1 is not a frame").arg(s.in));
            throw KoviraError(QStringLiteral("The frame %1 must come before %2").arg(s.in, s.name));
        }
        const ControlSpec* frame = spec(s.in);
        const int columns = qMax(1, frame ? frame->width : 1);
        const int total = m_frameCounts.value(s.in);
        const int rows = (total + columns - 1) / columns;
        // The controls already in the frame: labels count with their field.
        int index = 0;
        for (const ControlSpec& other : m_specs) {
            if (other.name == s.name)
                break;
            if (other.in == s.in)
                ++index;
        }
        // Each column of a frame whose fields have labels is a label and a
        // field; a control without a label takes both cells of its column.
        bool labelled = false;
        for (const ControlSpec& other : m_specs)
            labelled = labelled || (other.in == s.in && hasLabel(other));
        const int r = index % rows;
        const int c = (index / rows) * (labelled ? 2 : 1);
        if (label) {
            grid->addWidget(label, r, c);
            grid->addWidget(w, r, c + 1);
        } else {
            grid->addWidget(w, r, c, 1, labelled ? 2 : 1);
        }
        return;
    }

    if (s.kind == FieldKind::Button && !s.sameRow) {
        m_buttons->addWidget(w);
        return;
    }
    placeInGrid(m_cursor, s, w, label);
}

void QtForm::placeInGrid(GridCursor& at, const ControlSpec& s, QWidget* w, QWidget* label)
{
    if (!s.sameRow || at.row < 0) {
        ++at.row;
        at.col = 0;
        at.strip = nullptr;
    }
    const bool spans = s.kind == FieldKind::Grid || s.kind == FieldKind::Tabs
                       || (s.kind == FieldKind::Frame && !label && !s.sameRow);
    // The rows of grids take the height the window grows by.
    if (s.kind == FieldKind::Grid)
        at.grid->setRowStretch(at.row, 1);
    // A row that a grid, a tab strip or a frame runs across to the right
    // edge is one strip: what follows on the row stands beside it there,
    // each taking its share of the width, never over it.
    if (at.strip) {
        if (label)
            at.strip->addWidget(label);
        at.strip->addWidget(w, spans ? 1 : 0);
        return;
    }
    if (label)
        at.grid->addWidget(label, at.row, at.col++);
    if (spans) {
        at.strip = new QHBoxLayout;
        at.strip->setContentsMargins(0, 0, 0, 0);
        at.grid->addLayout(at.strip, at.row, at.col, 1, -1);
        at.strip->addWidget(w, 1);
    } else {
        at.grid->addWidget(w, at.row, at.col++);
    }
}

const ControlSpec* QtForm::spec(const QString& name) const
{
    for (const ControlSpec& s : m_specs)
        if (s.name == name)
            return &s;
    return nullptr;
}

QWidget* QtForm::widget(const QString& name) const
{
    return m_widgets.value(name);
}

QString QtForm::text(const QString& name) const
{
    QWidget* w = widget(name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return QString();
}

void QtForm::setText(const QString& name, const QString& text)
{
    QWidget* w = widget(name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A stored value finds its entry as the database compares text:
        // letter case and trailing blanks aside.
        int at = c->findText(text);
        if (at < 0 && !text.isEmpty())
            at = FindListName(c, rightTrimmed(text));
        if (at >= 0)
            c->setCurrentIndex(at);
        else if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(-1);
    } else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
}

void QtForm::onClick(const QString& button, std::function<void()> action) const
{
    QObject::connect(get<QPushButton>(button), &QPushButton::clicked, m_host, std::move(action));
}

void QtForm::setTabOrder(const QStringList& names)
{
    auto* order = static_cast<TabOrderOnShow*>(m_tabOrder);
    order->deliberate.clear();
    for (const QString& name : names)
        if (QWidget* w = widget(name))
            order->deliberate << w;
}

void QtForm::proposeWorkingDate(const QStringList& dateFields)
{
    const QString day = m_session.workingDay().toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString& field : dateFields)
        setText(field, day);
}

QStringList QtForm::entryFields() const
{
    QStringList names;
    for (const ControlSpec& s : m_specs)
        if (isEntryField(s.name))
            names << s.name;
    return names;
}

bool QtForm::isEntryField(const QString& name) const
{
    const ControlSpec* s = spec(name);
    if (!s)
        return false;
    return (isLineKind(s->kind) && s->kind != FieldKind::Display) || s->kind == FieldKind::Memo;
}

void QtForm::show(const QSqlRecord& row)
{
    QSet<QString> optionColumns;
    for (const ControlSpec& s : m_specs) {
        if (s.column.isEmpty())
            continue;
        const QVariant v = row.value(s.column);
        switch (s.kind) {
        case FieldKind::Option:
            optionColumns.insert(s.column);
            break;
        case FieldKind::Check: {
            const QString on = s.code.isEmpty() ? QStringLiteral("Y") : s.code;
            get<QCheckBox>(s.name)->setChecked(!v.isNull() && v.toString().trimmed() == on);
            break;
        }
        case FieldKind::Label: case FieldKind::Frame: case FieldKind::Grid: case FieldKind::Button:
        case FieldKind::Progress: case FieldKind::Tabs: case FieldKind::TabPage:
            break;
        default:
            setText(s.name, valueText(s.kind, v));
        }
    }
    for (const QString& column : optionColumns)
        selectCode(column, row.value(column).isNull() ? QString() : row.value(column).toString());
}

void QtForm::clear()
{
    for (const ControlSpec& s : m_specs) {
        switch (s.kind) {
        case FieldKind::Option:
            if (!s.column.isEmpty())
                setOptionChecked(get<QRadioButton>(s.name), false);
            break;
        case FieldKind::Check:
            if (!s.column.isEmpty())
                get<QCheckBox>(s.name)->setChecked(false);
            break;
        case FieldKind::Combo:
            if (!s.column.isEmpty())
                get<QComboBox>(s.name)->setCurrentIndex(-1);
            break;
        default:
            if (isLineKind(s.kind) || s.kind == FieldKind::Memo)
                setText(s.name, QString());
        }
    }
}

QString QtForm::captionOf(const ControlSpec& s) const
{
    // The caption the clerk reads beside the field (the language file's, as
    // the screen shows it), else the list's own; a field without one (the
    // second box of "Phone [..] [..]") goes by the caption of its row.
    const auto shown = [this](const ControlSpec& c) {
        if (auto* l = get<QLabel>(c.label); l && !l->text().trimmed().isEmpty() && !c.gujaratiCaption)
            return l->text().simplified().remove(QLatin1Char('&'));
        return QString(c.caption).remove(QLatin1Char('&')).simplified();
    };
    QString caption = shown(s);
    qsizetype at = 0;
    while (at < m_specs.size() && m_specs[at].name != s.name)
        ++at;
    for (qsizetype i = at; caption.isEmpty() && i > 0 && i < m_specs.size() && m_specs[i].sameRow; --i)
        caption = shown(m_specs[i - 1]);
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.isEmpty() ? QStringLiteral("This field") : caption;
}

void QtForm::refuse(const ControlSpec& s, const QString& what) const
{
    MessageRequest m;
    // Under the screen's title, as the screen's own refusals are.
    m.title = refusalTitle(m_host);
    const QString caption = captionOf(s);
    m.text = QStringLiteral("%1: \"%2\" %3").arg(caption, text(s.name), what);
    m.icon = MessageIcon::Warning;
    if (m_session.dialogs)
        m_session.dialogs->message(m);
    if (QWidget* w = widget(s.name))
        w->setFocus();
    throw Refused(m.text);
}

TypedSign QtForm::amountSign(const QString& name) const
{
    const ControlSpec* s = spec(name);
    return s && s->noSign ? TypedSign::NoSign : TypedSign::Signed;
}

double QtForm::typedAmount(const QString& name) const
{
    const QString typed = text(name);
    const ControlSpec* s = spec(name);
    const TypedSign sign = amountSign(name);
    if (const auto v = parseTypedAmount(typed, sign))
        return *v;
    ControlSpec unnamed;
    unnamed.name = name;
    refuse(s ? *s : unnamed, typedAmountRefusal(typed, sign));
    return 0;
}

QString QtForm::amountRefusal(const QString& name) const
{
    const ControlSpec* s = spec(name);
    if (!s || s->kind != FieldKind::Amount)
        return QString();
    const QString why = typedAmountRefusal(text(name), amountSign(name));
    return why.isEmpty() ? QString() : QStringLiteral("%1: \"%2\" %3").arg(captionOf(*s), text(name), why);
}

void QtForm::fill(QSqlRecord& row) const
{
    for (const ControlSpec& s : m_specs) {
        if (s.column.isEmpty() || s.kind == FieldKind::Display || s.kind == FieldKind::Label)
            continue;
        if (row.indexOf(s.column) < 0)
            throw KoviraError(QStringLiteral("%1 is bound to %2, which the screen's rows do not have")
                                  .arg(s.name, s.column));
        switch (s.kind) {
        case FieldKind::Amount: {
            row.setValue(s.column, typedAmount(s.name));
            break;
        }
        case FieldKind::Rate: {
            const auto v = parseTypedDecimal(text(s.name));
            if (!v)
                refuse(s, QStringLiteral("is not a number. Type digits with at most one decimal point, "
                                         "without commas, signs of percent or letters."));
            row.setValue(s.column, *v);
            break;
        }
        case FieldKind::Number: {
            const auto v = parseTypedInteger(text(s.name));
            if (!v)
                refuse(s, QStringLiteral("is not a whole number."));
            row.setValue(s.column, *v);
            break;
        }
        case FieldKind::Date: {
            const auto v = parseTypedDate(text(s.name));
            if (!v)
                refuse(s, QStringLiteral("is not a date. Type it as dd/mm/yyyy."));
            row.setValue(s.column, v->isValid() ? QVariant(*v) : QVariant(QMetaType(QMetaType::QDate)));
            break;
        }
        case FieldKind::Option:
            if (get<QRadioButton>(s.name)->isChecked())
                row.setValue(s.column, s.code);
            break;
        case FieldKind::Check:
            row.setValue(s.column, get<QCheckBox>(s.name)->isChecked()
                                       ? (s.code.isEmpty() ? QStringLiteral("Y") : s.code)
                                       : QStringLiteral("N"));
            break;
        case FieldKind::Frame: case FieldKind::Grid: case FieldKind::Button: case FieldKind::Progress:
        case FieldKind::Tabs: case FieldKind::TabPage:
            break;
        default: {
            // Text as typed; an empty field stores empty text, not NULL. A
            // text longer than its column is refused rather than cut; a line
            // is stored without its trailing blanks, which the books never
            // compare (a password and a memo stay as typed).
            QString typed = text(s.name);
            if (typed.isNull())
                typed = QStringLiteral("");
            if (s.kind == FieldKind::Text || s.kind == FieldKind::Combo)
                typed = TrimTrailingBlanks(typed);
            if (s.upperCase)
                typed = UpperKeyLetters(typed);
            if ((s.kind == FieldKind::Text || s.kind == FieldKind::Memo) && s.width > 0 && typed.size() > s.width)
                refuse(s, QStringLiteral("is longer than the %1 characters it may hold.").arg(s.width));
            if (const QString fault = textFault(typed); !fault.isEmpty() && s.kind != FieldKind::Password)
                refuse(s, QStringLiteral("holds %1, which cannot be stored. Type it again without tabs or other "
                                         "control characters.")
                                 .arg(fault));
            row.setValue(s.column, typed);
        }
        }
    }
}

QtForm::Shown QtForm::shown() const
{
    Shown shown;
    for (const ControlSpec& s : m_specs) {
        QWidget* w = widget(s.name);
        if (!w || s.kind == FieldKind::Button)
            continue;
        Shown::Control c;
        c.name = s.name;
        c.enabled = w->isEnabled();
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            c.text = e->text();
            c.readOnly = e->isReadOnly();
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            c.text = p->toPlainText();
            c.readOnly = p->isReadOnly();
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            c.index = box->currentIndex();
            c.text = box->currentText();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            c.checked = b->isChecked();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            c.text = l->text();
        }
        shown.controls << c;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && m_root->isAncestorOf(focus))
        shown.focus = focus;
    return shown;
}

void QtForm::showAgain(const Shown& shown)
{
    for (const Shown::Control& c : shown.controls) {
        QWidget* w = widget(c.name);
        if (!w)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(c.text);
            e->setReadOnly(c.readOnly);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            p->setPlainText(c.text);
            p->setReadOnly(c.readOnly);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            box->setCurrentIndex(c.index < box->count() ? c.index : -1);
            if (box->isEditable())
                box->setEditText(c.text);
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            setOptionChecked(r, c.checked);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setChecked(c.checked);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(c.text);
        }
        w->setEnabled(c.enabled);
    }
    if (shown.focus)
        shown.focus->setFocus();
}

void QtForm::setLocked(bool locked)
{
    for (const ControlSpec& s : m_specs) {
        QWidget* w = widget(s.name);
        if (s.kind == FieldKind::Frame)
            w->setEnabled(!locked);
        else if (s.kind == FieldKind::Display)
            qobject_cast<QLineEdit*>(w)->setReadOnly(true);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(locked);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setReadOnly(locked);
    }
}

bool QtForm::isLocked(const QString& name) const
{
    QWidget* w = widget(name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->isReadOnly();
    return w ? !w->isEnabled() : false;
}

QString QtForm::selectedCode(const QString& column) const
{
    for (const ControlSpec& s : m_specs)
        if (s.kind == FieldKind::Option && s.column == column && get<QRadioButton>(s.name)->isChecked())
            return s.code;
    return QString();
}

void QtForm::selectCode(const QString& column, const QString& value)
{
    const QString wanted = UpperKeyLetters(value.trimmed());
    QRadioButton* match = nullptr;
    for (const ControlSpec& s : m_specs) {
        if (s.kind != FieldKind::Option || s.column != column)
            continue;
        auto* b = get<QRadioButton>(s.name);
        if (!match && !wanted.isEmpty() && UpperKeyLetters(s.code) == wanted)
            match = b;
        else
            setOptionChecked(b, false);
    }
    if (match)
        setOptionChecked(match, true);
}

std::unique_ptr<QtForm> screenForm(Session& session, QWidget* screen, const QString& name, const QString& caption,
                                   const QList<ControlSpec>& controls, ButtonBar buttons, ScreenClosing closing)
{
    screen->setObjectName(name);
    screen->setWindowTitle(caption);
    if (closing == ScreenClosing::Delete)
        screen->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(screen);
    auto form = std::make_unique<QtForm>(session, screen, controls, buttons);
    layout->addWidget(form->widget());
    return form;
}

QList<ControlSpec> periodControls()
{
    return {
        {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .tag = "1", .label = "lblFrm_Dt"},
        {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .tag = "1", .label = "lblUpToDt", .sameRow = true},
    };
}

QLabel* dialogLabel(QWidget* dialog, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, dialog);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* dialogButton(QWidget* dialog, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QVBoxLayout* layOutDialog(QWidget* dialog, const QList<DialogRow>& rows, const QList<QPushButton*>& buttons)
{
    pressDefaultOnEnter(dialog);
    auto* grid = new QGridLayout;
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(rows[r].caption, r, 0);
        grid->addWidget(rows[r].field, r, 1);
    }
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    for (QPushButton* button : buttons)
        bar->addWidget(button);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(grid);
    layout->addLayout(bar);
    orderTabsAsLaidOut(dialog);
    return layout;
}

namespace {

// Enter that no control of the screen takes (a line of text, a date box, a
// list box leave it) reaches the screen: it presses the button that has the
// focus, else the screen's default button, as a dialog's Enter does. A
// screen is a widget of its own, not a dialog, so its buttons do not do it
// by themselves.
class EnterPressesDefault : public QObject {
public:
    static constexpr const char* kName = "enterPressesDefault";
    explicit EnterPressesDefault(QWidget* screen) : QObject(screen), m_screen(screen)
    {
        setObjectName(QLatin1String(kName));
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_screen || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The button the clerk has put the focus on is the one Enter means,
        // whether or not the screen has a default button.
        QPushButton* press = nullptr;
        if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            focused && focused->isVisible() && focused->isEnabled() && m_screen->isAncestorOf(focused))
            press = focused;
        const QList<QPushButton*> buttons = m_screen->findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            if (!press && b->isDefault() && b->isVisible() && b->isEnabled()) {
                press = b;
                break;
            }
        }
        if (!press)
            return false;
        // The field being left runs its checks as it does for a click.
        if (press->focusPolicy() != Qt::NoFocus && m_screen->focusWidget() != press) {
            press->setFocus(Qt::OtherFocusReason);
            if (m_screen->focusWidget() != press)
                return true;   // a field's check kept the focus and has said why
        }
        press->click();
        return true;
    }

private:
    QWidget* m_screen;
};

} // namespace

void orderTabsAsLaidOut(QWidget* root)
{
    LaidOutOrder order;
    order.layout(root->layout());
    for (qsizetype i = 1; i < order.stops.size(); ++i)
        QWidget::setTabOrder(order.stops[i - 1], order.stops[i]);
}

void pressDefaultOnEnter(QWidget* screen)
{
    if (screen && !screen->findChild<QObject*>(QLatin1String(EnterPressesDefault::kName),
                                               Qt::FindDirectChildrenOnly))
        new EnterPressesDefault(screen);
}

void onEscape(QWidget* screen, std::function<void()> action)
{
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    QObject::connect(esc, &QShortcut::activated, screen, std::move(action));
}

} // namespace kovira
