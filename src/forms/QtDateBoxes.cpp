#include "forms/QtDateBoxes.h"

#include "core/Session.h"
#include "core/TypedInput.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

namespace kovira {

namespace {

const QString kShown = QStringLiteral("dd/MM/yyyy");

// Writes a date typed in any of the ways a clerk writes one as the date the
// box shows. What is typed is never refused on the way: a text being typed,
// or one that is no date, stays as it is.
class TypedDate : public QValidator {
public:
    explicit TypedDate(DateBox* box) : QValidator(box), m_box(box) {}

    State validate(QString& input, int&) const override
    {
        // Only a text that fixup() would write otherwise is left to it.
        const std::optional<QDate> d = completeTypedDate(input, m_box->heldDate());
        return d && d->toString(kShown) != input.trimmed() ? Intermediate : Acceptable;
    }

    void fixup(QString& input) const override
    {
        if (const std::optional<QDate> d = completeTypedDate(input, m_box->heldDate()))
            input = d->toString(kShown);
    }

private:
    DateBox* m_box;
};

std::optional<QDate> wholeDate(const QString& text)
{
    const std::optional<QDate> d = parseTypedDate(text);
    if (!d || !d->isValid())
        return std::nullopt;
    return d;
}

// The first press of the click that gave a date box the focus selects the
// day and places no cursor: the whole date can be typed after it. A later
// click selects the part it lands on. And the strokes typed between the
// parts.
class PartTyping : public QObject {
public:
    PartTyping(QDateEdit* box, QLineEdit* text) : QObject(box), m_box(box), m_text(text)
    {
        box->installEventFilter(this);
        text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_armed = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            return false;
        case QEvent::FocusOut:
            m_armed = false;
            m_advanced = false;
            return false;
        case QEvent::KeyPress:
            m_armed = false;
            return watched == m_box && typed(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
            if (watched != m_text || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            m_advanced = false;
            if (!m_armed)
                return false;
            m_armed = false;
            m_box->setSelectedSection(QDateTimeEdit::DaySection);
            return true;
        case QEvent::MouseButtonRelease:
            // A click that placed a cursor inside a part (a drag that selected
            // text is the clerk's own choice) selects that part.
            if (watched == m_text && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                && !m_text->hasSelectedText() && m_box->hasFocus()
                && m_box->currentSection() != QDateTimeEdit::NoSection)
                m_box->setSelectedSection(m_box->currentSection());
            return false;
        default:
            return false;
        }
    }

private:
    // A digit that fills its part moves on to the next part by itself; the
    // stroke a clerk types after it ("15/06/2024") is the one already passed,
    // not a move one part further.
    bool typed(QKeyEvent* key)
    {
        const QString text = key->text();
        if (m_advanced && (text == QLatin1String("/") || text == QLatin1String("-") || text == QLatin1String("."))) {
            m_advanced = false;
            return true;
        }
        m_advanced = false;
        if (text.size() != 1 || !text.at(0).isDigit())
            return false;
        const int before = m_box->currentSectionIndex();
        static_cast<QObject*>(m_box)->event(key);
        m_advanced = m_box->currentSectionIndex() != before;
        return true;
    }

    QDateEdit* m_box;
    QLineEdit* m_text;
    bool m_armed = false;
    bool m_advanced = false;
};

} // namespace

DateBox::DateBox(const Session& session, QWidget* parent) : QLineEdit(parent), m_session(session)
{
    setValidator(new TypedDate(this));
    // A date the screen puts in while the clerk is elsewhere is the one a
    // day typed later belongs to.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!hasFocus())
            m_held = wholeDate(text).value_or(QDate());
    });
    fit();
}

QDate DateBox::heldDate() const
{
    return m_held.isValid() ? m_held : m_session.workingDay();
}

void DateBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    // The date the clerk sees as the box is entered.
    if (const std::optional<QDate> d = wholeDate(text()))
        m_held = *d;
    else if (text().trimmed().isEmpty())
        m_held = QDate();
    QLineEdit::focusInEvent(event);
}

void DateBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !hasSelectedText() && wholeDate(text()))
        selectAll();
}

// Wide enough for a whole "dd/MM/yyyy" in the font it shows in (a digit is
// wider than the average letter), whatever font the language gives it later.
void DateBox::fit()
{
    const QFontMetrics fm(font());
    // The frame, two pixels each side of the text and the cursor.
    setMinimumWidth(std::max(fm.averageCharWidth() * 10 + 12, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 16));
}

DatePicker::DatePicker(QWidget* parent) : DatePicker(QDate(), parent) {}

DatePicker::DatePicker(const QDate& date, QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(kShown);
    setCalendarPopup(true);
    if (date.isValid())
        setDate(date);
    new PartTyping(this, lineEdit());
}

} // namespace kovira
