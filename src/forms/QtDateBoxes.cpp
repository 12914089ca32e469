#include "forms/QtDateBoxes.h"

#include "core/Session.h"
#include "core/TypedInput.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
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

} // namespace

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
            forgetDay();
            return false;
        case QEvent::FocusOut:
            m_armed = false;
            m_advanced = false;
            forgetDay();
            return false;
        case QEvent::KeyPress: {
            m_armed = false;
            if (watched != m_box)
                return false;
            m_typing = true;
            const bool taken = typed(static_cast<QKeyEvent*>(event));
            m_typing = false;
            return taken;
        }
        case QEvent::MouseButtonPress:
            if (watched != m_text || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            m_advanced = false;
            m_dayDigits.clear();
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

public:
    // The date as typed when its day is none of the month and year typed
    // after it ("31/04/2026"): the box shows the month's last day, which no
    // one typed. Empty otherwise.
    QString impossibleTyping() const
    {
        const QDate shown = m_box->date();
        if (m_typedDay == 0 || shown.day() == m_typedDay || QDate(shown.year(), shown.month(), m_typedDay).isValid())
            return QString();
        return QStringLiteral("%1/%2/%3")
            .arg(m_typedDay, 2, 10, QLatin1Char('0'))
            .arg(shown.month(), 2, 10, QLatin1Char('0'))
            .arg(shown.year());
    }
    // A date given to the box otherwise than by typing (the calendar, the
    // arrows, the screen): no day typed stands over it.
    void dateGiven()
    {
        if (!m_typing)
            forgetDay();
    }

private:
    // A digit that fills its part moves on to the next part by itself; the
    // stroke a clerk types after it ("15/06/2024") is the one already passed,
    // not a move one part further.
    //
    // The day is read here, not by the box: the box would take no day past
    // the end of the month it shows (31 over April becomes 30, and a 3 over
    // February moves on as 03), while the clerk types the day before the
    // month it belongs to. The day typed is kept until the box is left, and
    // given to the date as soon as the month and year typed after it have it.
    bool typed(QKeyEvent* key)
    {
        const QString text = key->text();
        const bool stroke = text == QLatin1String("/") || text == QLatin1String("-") || text == QLatin1String(".");
        if (m_advanced && stroke) {
            m_advanced = false;
            return true;
        }
        m_advanced = false;
        const bool digit = text.size() == 1 && text.at(0).isDigit();
        if (m_box->currentSection() == QDateTimeEdit::DaySection && (digit || (stroke && !m_dayDigits.isEmpty()))) {
            typeDay(digit ? text.at(0) : QChar());
            return true;
        }
        m_dayDigits.clear();
        if (!digit) {
            // A step by the arrows, a part chosen by the keys: the clerk's
            // own move, which the day typed before no longer overrides.
            switch (key->key()) {
            case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
            // Keys that leave the box or answer the screen move no part.
            case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
                break;
            default:
                if (!stroke)
                    m_typedDay = 0;
            }
            return false;
        }
        const int before = m_box->currentSectionIndex();
        static_cast<QObject*>(m_box)->event(key);
        m_advanced = m_box->currentSectionIndex() != before;
        giveTypedDay();
        return true;
    }

    // A digit of the day (or, for a null digit, the stroke that ends it).
    void typeDay(QChar digit)
    {
        if (!digit.isNull())
            m_dayDigits += digit;
        const int day = m_dayDigits.toInt();
        const bool whole = digit.isNull() || m_dayDigits.size() == 2 || day > 3;
        if (day < 1 || day > 31) {
            // No day: what was typed of it is dropped, as the box drops it.
            if (whole)
                m_dayDigits.clear();
            return;
        }
        m_typedDay = day;
        const QDate shown = m_box->date();
        const QDate first(shown.year(), shown.month(), 1);
        m_box->setDate(first.addDays(std::min(day, first.daysInMonth()) - 1));
        if (whole) {
            m_dayDigits.clear();
            m_box->setSelectedSection(QDateTimeEdit::MonthSection);
            m_advanced = !digit.isNull();
        } else {
            m_box->setSelectedSection(QDateTimeEdit::DaySection);
        }
    }

    void giveTypedDay()
    {
        const QDate shown = m_box->date();
        if (m_typedDay == 0 || shown.day() == m_typedDay)
            return;
        const QDate typed(shown.year(), shown.month(), m_typedDay);
        if (!typed.isValid())
            return;
        const QDateTimeEdit::Section at = m_box->currentSection();
        const bool selected = m_text->hasSelectedText();
        const int cursor = m_text->cursorPosition();
        m_box->setDate(typed);
        if (selected)
            m_box->setSelectedSection(at);
        else
            m_text->setCursorPosition(cursor);
    }

    // The day typed is kept past the box's leaving, for its screen to
    // refuse, while the box shows another day than it.
    void forgetDay()
    {
        m_dayDigits.clear();
        if (impossibleTyping().isEmpty())
            m_typedDay = 0;
    }

    QDateEdit* m_box;
    QLineEdit* m_text;
    bool m_armed = false;
    bool m_advanced = false;
    bool m_typing = false;  // a key typed is being given to the box
    QString m_dayDigits;  // the digits of the day being typed
    int m_typedDay = 0;   // the day typed since the box was entered
};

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
    m_typing = new PartTyping(this, lineEdit());
    connect(this, &QDateEdit::dateChanged, m_typing, [typing = m_typing] { typing->dateGiven(); });
}

QString DatePicker::impossibleTyping() const
{
    return m_typing->impossibleTyping();
}

QString DatePicker::refusal(const QString& caption) const
{
    const QString typed = impossibleTyping();
    if (typed.isEmpty())
        return QString();
    const QDate shown = date();
    return QStringLiteral("%1: \"%2\" is not a date: %3 has %4 days. Type a day of that month.")
        .arg(caption, typed, QLocale::c().monthName(shown.month()) + QLatin1Char(' ') + QString::number(shown.year()))
        .arg(shown.daysInMonth());
}

} // namespace kovira
