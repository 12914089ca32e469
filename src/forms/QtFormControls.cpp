#include "forms/QtFormControls.h"
#include "forms/QtScreenWatch.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "core/TypedInput.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace kovira {

namespace {

template <class T>
T* requireChild(QWidget* form, const QString& name)
{
    T* w = form->findChild<T*>(name);
    if (!w)
        throw KoviraError(QStringLiteral("The screen %1 has no control %2").arg(form->objectName(), name));
    return w;
}

// The line edits inside date fields and combo boxes belong to those controls.
bool isPartOfAnotherControl(QWidget* w)
{
    QWidget* parent = w->parentWidget();
    return parent && (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent));
}

} // namespace

void LockControls(QWidget* form, bool locked)
{
    const auto children = form->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (!isPartOfAnotherControl(line))
                line->setReadOnly(locked);
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            text->setReadOnly(locked);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            plain->setReadOnly(locked);
        } else if (qobject_cast<QGroupBox*>(w) || qobject_cast<QDateTimeEdit*>(w)) {
            w->setEnabled(!locked);
        }
    }
}

void ShowAccountType(QWidget* form, const QString& AType)
{
    static const QList<QPair<QString, QString>> options{
        {QStringLiteral("optAssets"), QStringLiteral("ASSETS")},
        {QStringLiteral("optLiability"), QStringLiteral("LIABILITY")},
        {QStringLiteral("optIncome"), QStringLiteral("INCOME")},
        {QStringLiteral("optExpance"), QStringLiteral("EXPENSE")},
        {QStringLiteral("optCash"), QStringLiteral("CASH")},
        {QStringLiteral("optBank"), QStringLiteral("BANK")},
        {QStringLiteral("optSales"), QStringLiteral("SALES")},
        {QStringLiteral("optPurchase"), QStringLiteral("PURCHASE")},
    };
    QList<QRadioButton*> buttons;
    for (const auto& o : options)
        buttons << requireChild<QRadioButton>(form, o.first);

    for (QRadioButton* b : buttons) {
        b->setPalette(QPalette());
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    const QString type = UpperKeyLetters(AType.trimmed());
    for (int i = 0; i < options.size(); ++i) {
        if (options[i].second == type) {
            QRadioButton* b = buttons[i];
            b->setChecked(true);
            QPalette p = b->palette();
            p.setColor(QPalette::WindowText, QColor(0, 0, 255));
            p.setColor(QPalette::ButtonText, QColor(0, 0, 255));
            b->setPalette(p);
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
            return;
        }
    }
    // No type of the eight: none selected. Option buttons of one group keep
    // one checked, so the group lets go for a moment.
    for (QRadioButton* b : buttons) {
        QButtonGroup* group = b->group();
        const bool groupExclusive = group && group->exclusive();
        const bool autoExclusive = b->autoExclusive();
        if (group)
            group->setExclusive(false);
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(autoExclusive);
        if (group)
            group->setExclusive(groupExclusive);
    }
}

void ShowMemberNoField(Session& session, QWidget* form)
{
    QLabel* label = requireChild<QLabel>(form, QStringLiteral("lblMno"));
    QWidget* field = requireChild<QWidget>(form, QStringLiteral("txtMno"));
    QString value = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("TrMnoShow"));
    if (value.isEmpty()) {
        value = QStringLiteral("N");
        session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("TrMnoShow"), value);
    }
    const bool show = value == QLatin1String("Y");
    label->setHidden(!show);
    field->setHidden(!show);
}

namespace {

// The press of the click that has just given a field the focus: taken here,
// so that the click does not put the cursor where it fell and the field keeps
// its whole text selected. Gone after that press, or as soon as anything else
// happens first.
class EntryClick : public QObject {
public:
    static constexpr const char* kName = "kovira_entryClick";

    explicit EntryClick(QLineEdit* field) : QObject(field), m_field(field)
    {
        setObjectName(kName);
        field->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { done(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_field)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_field->selectAll();
                done();
                return true;
            }
            done();
            return false;
        case QEvent::KeyPress:
        case QEvent::FocusOut:
        case QEvent::MouseButtonDblClick:
            done();
            return false;
        default:
            return false;
        }
    }

private:
    void done()
    {
        if (m_done)
            return;
        m_done = true;
        setObjectName(QString());
        m_field->removeEventFilter(this);
        deleteLater();
    }

    QLineEdit* m_field;
    bool m_done = false;
};

} // namespace

bool EntersList(const QEvent* event)
{
    return event->type() == QEvent::FocusIn
           && static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
}

int FindListName(const QComboBox* box, const QString& text)
{
    for (int i = 0; i < box->count(); ++i)
        if (SameName(box->itemText(i), text))
            return i;
    return -1;
}

void RefillList(QComboBox* box, const QStringList& items)
{
    QStringList held;
    for (int i = 0; i < box->count(); ++i)
        held << box->itemText(i);
    if (held == items)
        return;
    const QString shown = box->currentText();
    const bool chosen = box->currentIndex() >= 0;
    QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    const int at = shown.isEmpty() ? -1 : FindListName(box, shown);
    box->setCurrentIndex(box->isEditable() || chosen ? at : -1);
    if (box->isEditable())
        box->setEditText(shown);
}

namespace {

// The tip of one list box: a small window of the tool-tip kind under the box,
// which never takes the focus or the keys.
class ListHint : public QObject {
public:
    explicit ListHint(QComboBox* box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
        connect(box->model(), &QAbstractItemModel::rowsInserted, this, [this] { hide(); });
    }
    ~ListHint() override { delete m_tip; }

    void setWords(const QString& words)
    {
        m_words = words;
        if (m_box->lineEdit())
            m_box->lineEdit()->installEventFilter(this);
        if (m_words.isEmpty())
            hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
            // After the box's own handlers: a list read again as it is
            // entered has its rows by then.
            QTimer::singleShot(0, this, [this] { showIfEmpty(); });
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const bool alt = key->modifiers() & Qt::AltModifier;
            if (key->key() == Qt::Key_F4 || (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))
                || (key->key() == Qt::Key_Space && !m_box->isEditable()))
                QTimer::singleShot(0, this, [this] { showIfEmpty(); });
            break;
        }
        case QEvent::FocusOut:
            if (watched == m_box || !m_box->hasFocus())
                hide();
            break;
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool entered() const
    {
        return m_box->hasFocus() || (m_box->lineEdit() && m_box->lineEdit()->hasFocus());
    }
    void showIfEmpty()
    {
        if (m_words.isEmpty() || m_box->count() > 0 || !m_box->isVisible() || !entered())
            return;
        if (!m_tip) {
            // In the desk's ordinary font: the box's own may be the
            // Gujarati display font's.
            m_tip = new QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
            m_tip->setObjectName(QStringLiteral("lblListHint"));
            m_tip->setAttribute(Qt::WA_ShowWithoutActivating);
            m_tip->setFocusPolicy(Qt::NoFocus);
            m_tip->setFont(QToolTip::font());
            m_tip->setPalette(QToolTip::palette());
            m_tip->setForegroundRole(QPalette::ToolTipText);
            m_tip->setBackgroundRole(QPalette::ToolTipBase);
            m_tip->setAutoFillBackground(true);
            m_tip->setFrameStyle(QFrame::Box | QFrame::Plain);
            m_tip->setMargin(4);
            m_tip->setWordWrap(true);
            m_tip->setTextFormat(Qt::PlainText);
        }
        // What is missing on one line, where it is made on the next: a menu
        // path is broken only where it is longer than the tip is wide.
        QString shown = m_words;
        if (const qsizetype colon = shown.indexOf(QLatin1String(": ")); colon > 0)
            shown.replace(colon + 1, 1, QLatin1Char('\n'));
        m_tip->setText(shown);
        const QFontMetrics metrics = m_tip->fontMetrics();
        int widest = 0;
        for (const QString& line : shown.split(QLatin1Char('\n')))
            widest = qMax(widest, metrics.horizontalAdvance(line));
        const int margins = 2 * (m_tip->margin() + m_tip->frameWidth()) + 2;
        m_tip->setFixedWidth(qMax(m_box->width(), qMin(widest + margins, metrics.averageCharWidth() * 72)));
        m_tip->adjustSize();
        // Under the box; above it where the display ends below.
        QPoint at = m_box->mapToGlobal(QPoint(0, m_box->height() + 2));
        if (const QScreen* screen = m_box->screen()) {
            const QRect area = screen->availableGeometry();
            if (at.y() + m_tip->height() > area.bottom())
                at.setY(m_box->mapToGlobal(QPoint(0, 0)).y() - m_tip->height() - 2);
            at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - m_tip->width())));
        }
        m_tip->move(at);
        m_tip->show();
        // The window's move takes the tip away, as the box's own does.
        if (QWidget* window = m_box->window(); window != m_watchedWindow) {
            window->installEventFilter(this);
            m_watchedWindow = window;
        }
    }
    void hide()
    {
        if (m_tip)
            m_tip->hide();
    }

    QComboBox* m_box;
    QString m_words;
    QLabel* m_tip = nullptr;
    QWidget* m_watchedWindow = nullptr;
};

} // namespace

void SayWhereListIsFilled(QComboBox* box, std::optional<MasterList> list)
{
    ListHint* hint = nullptr;
    for (QObject* child : box->children())
        if ((hint = dynamic_cast<ListHint*>(child)))
            break;
    if (!hint)
        hint = new ListHint(box);
    hint->setWords(list ? NothingInMasterList(*list) : QString());
}

int HeadingWidth(const QHeaderView* header, int section)
{
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QFont font = header->font();
    const QVariant own = header->model()->headerData(section, header->orientation(), Qt::FontRole);
    if (own.canConvert<QFont>())
        font = own.value<QFont>();
    int need = 0;
    const QString text = header->model()->headerData(section, header->orientation()).toString();
    for (const QString& line : text.split(QLatin1Char('\n')))
        need = std::max(need, QFontMetrics(font).horizontalAdvance(line) + margin);
    return need;
}

void KeepHeadingsWhole(QTableView* grid)
{
    QHeaderView* header = grid ? grid->horizontalHeader() : nullptr;
    if (!header || !header->model())
        return;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c) && header->sectionSize(c) > 0 && header->sectionSize(c) < HeadingWidth(header, c))
            header->resizeSection(c, HeadingWidth(header, c));
}

void ShowGridNotFilled(QTableView* grid, const QString& why)
{
    grid->setEnabled(false);
    grid->setToolTip(why);
}

int WholeTitleWidth(const QWidget* window, const QString& title)
{
    // The frame draws the title in the desktop's font, often bold: measured
    // so, with room for the icon, the close button and the frame's padding.
    QFont font = QApplication::font();
    font.setBold(true);
    const int bar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QFontMetrics(font).horizontalAdvance(title) + 4 * std::max(bar, 20);
}

bool ProposeInto(QLineEdit* field, const QString& before, const QString& text)
{
    if (!field)
        return false;
    const QString now = field->text().trimmed();
    if (!now.isEmpty() && now != before.trimmed())
        return false;
    field->setText(text);
    return true;
}

void SelectOnEntry(QLineEdit* field)
{
    if (!field)
        return;
    field->selectAll();
    // The focus came with a click whose press is still on its way to the field.
    if ((QGuiApplication::mouseButtons() & Qt::LeftButton)
        && !field->findChild<QObject*>(QLatin1String(EntryClick::kName), Qt::FindDirectChildrenOnly))
        new EntryClick(field);
}

namespace {

// The release of a click that a refusal has stopped: the button does not act
// on it. Gone at the next turn of the event loop.
class StoppedClick : public QObject {
public:
    explicit StoppedClick(QAbstractButton* button) : QObject(button)
    {
        button->installEventFilter(this);
        QTimer::singleShot(0, this, [this, button] {
            button->removeEventFilter(this);
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease
            || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        static_cast<QAbstractButton*>(watched)->setDown(false);
        return true;
    }
};

} // namespace

void FinishClickAfterCheck(QWidget* next, bool passed)
{
    auto* button = qobject_cast<QAbstractButton*>(next);
    if (!button || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    if (!passed)
        new StoppedClick(button);
    auto clicked = std::make_shared<bool>(false);
    const QMetaObject::Connection seen =
        QObject::connect(button, &QAbstractButton::clicked, button, [clicked] { *clicked = true; });
    QTimer::singleShot(0, button, [button, clicked, seen, passed] {
        QObject::disconnect(seen);
        if (*clicked)
            return;
        button->setDown(false);
        if (passed && button->isEnabled() && button->isVisible())
            button->click();
    });
}

bool KeyMayChangeText(const QKeyEvent* key)
{
    const auto mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return !(mods & Qt::AltModifier);
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo)
        || key->matches(QKeySequence::Redo))
        return true;
    // Ctrl+Alt with a letter: AltGr's characters, and the Gujarati keys.
    if ((mods & Qt::ControlModifier) && (mods & Qt::AltModifier))
        return (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) || (!key->text().isEmpty() && key->text().at(0).isPrint());
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

QWidget* ScreenOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

bool KeepRefusedField(QWidget* field, QWidget* next)
{
    if (next && next != field && ScreenOf(next) != ScreenOf(field))
        return false;
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return true;
}

void KeepOpenDay(Session& session, QWidget* screen, const QString& screenName, const QString& procedure,
                 QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::editingFinished, screen, [&session, screenName, procedure, field] {
        QWidget* next = QApplication::focusWidget();
        guarded(session, screenName, procedure, [&] {
            const std::optional<QDate> d = parseTypedDate(field->text());
            if (d && !CheckDayOpen(session, *d, true) && (!next || next == field || ScreenOf(next) == ScreenOf(field)))
                field->setFocus();
        });
    });
}

bool PutAmountOnTypeSide(Session& session, const QString& title, const QString& typeName, QLineEdit* side,
                         const QString& sideCaption, QLineEdit* other, const QString& otherCaption)
{
    side->setEnabled(true);
    other->setEnabled(false);
    const QString typed = other->text().trimmed();
    if (typed.isEmpty())
        return false;
    other->clear();
    if (side->text().trimmed().isEmpty()) {
        side->setText(typed);
        return true;
    }
    Notice(session, title,
           QStringLiteral("%1 takes the %2 only: the %3 of %4 was taken off, and the %2 of %5 stays.")
               .arg(typeName.trimmed(), sideCaption, otherCaption, typed, side->text().trimmed()));
    return true;
}

bool MayDiscardTyped(Session& session, const QString& title)
{
    // While a save's outcome is not known, what was typed may be in the
    // books already: the question says what is not known.
    if (const QString waiting = waitingSaveWords(session); !waiting.isEmpty())
        return MayDiscardTyped(session, title, waiting + QStringLiteral(" Do you want to close the screen?"));
    // Yes loses what was typed: No is the answer Enter gives.
    return Notice(session, title, QStringLiteral("What was typed has not been saved. Close the screen and lose it?"),
                  MessageIcon::Question, MessageButtons::YesNo, 1)
           == Answer::Yes;
}

bool MayDiscardTyped(Session& session, const QString& title, const QString& question)
{
    return Notice(session, title, question, MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes;
}

namespace {

const char* const kCloseAgreed = "kvCloseAgreed";

class ClosingAsks : public QObject {
public:
    ClosingAsks(Session& session, QWidget* screen, std::function<bool()> typed)
        : QObject(screen), m_session(session), m_screen(screen), m_typed(std::move(typed))
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_screen || event->type() != QEvent::Close || m_asking)
            return false;
        const bool agreed = m_screen->property(kCloseAgreed).toBool();
        m_screen->setProperty(kCloseAgreed, QVariant());
        if (agreed || !m_typed())
            return false;
        m_asking = true;
        const bool lose = MayDiscardTyped(m_session, m_screen->windowTitle());
        m_asking = false;
        if (lose)
            return false;
        event->ignore();
        return true;
    }

private:
    Session& m_session;
    QWidget* m_screen;
    std::function<bool()> m_typed;
    bool m_asking = false;
};

} // namespace

void CloseAgreed(QWidget* screen)
{
    if (screen)
        screen->setProperty(kCloseAgreed, true);
}

void AskBeforeClosing(Session& session, QWidget* screen, std::function<bool()> typed)
{
    new ClosingAsks(session, screen, std::move(typed));
}

} // namespace kovira
