#include "forms/QtLanguage.h"

#include "core/Language.h"
#include "core/Session.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace kovira {

namespace {

enum class Kind { TextBox, ComboBox, DataGrid, FlexGrid, ListView, Label, Button, Option, CheckBox, Frame, Other };

Kind kindOf(const QWidget* w)
{
    const QString designed = w->property("Kind").toString();
    if (designed == QLatin1String("VSFlexGrid"))
        return Kind::Other;
    if (qobject_cast<const QTableView*>(w))
        return designed == QLatin1String("MSFlexGrid") ? Kind::FlexGrid : Kind::DataGrid;
    if (qobject_cast<const QTreeView*>(w))
        return Kind::ListView;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w))
        return Kind::TextBox;
    if (qobject_cast<const QComboBox*>(w))
        return Kind::ComboBox;
    if (qobject_cast<const QLabel*>(w))
        return Kind::Label;
    if (qobject_cast<const QRadioButton*>(w))
        return Kind::Option;
    if (qobject_cast<const QCheckBox*>(w))
        return Kind::CheckBox;
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return Kind::Button;
    if (qobject_cast<const QGroupBox*>(w))
        return Kind::Frame;
    return Kind::Other;
}

bool alwaysHandled(Kind k)
{
    return k == Kind::TextBox || k == Kind::ComboBox || k == Kind::DataGrid || k == Kind::FlexGrid
           || k == Kind::ListView;
}

bool takesCaption(Kind k)
{
    return k == Kind::Button || k == Kind::Label || k == Kind::Option || k == Kind::CheckBox || k == Kind::Frame
           || k == Kind::DataGrid || k == Kind::ListView;
}

bool startsWithAny(const QString& name, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (name.startsWith(QLatin1String(p), Qt::CaseSensitive))
            return true;
    return false;
}

bool gujaratiCaption(const QWidget* w)
{
    return w->property("Tag").toString() == kGujaratiCaptionTag;
}

void applyFont(const Session& session, const QString& language, QWidget* w, Kind kind)
{
    if ((kind == Kind::TextBox || kind == Kind::Label) && startsWithAny(w->objectName(), {"Text", "Label"}))
        return;
    // A Gujarati caption's font follows its caption (below).
    if (gujaratiCaption(w))
        return;
    const auto choice = FontForTag(session, language, w->property("Tag").toString());
    if (!choice)
        return;
    // A frame's font is its own: the controls inside it keep theirs, as if
    // each had been given it by hand.
    if (kind == Kind::Frame) {
        for (QWidget* inner : w->findChildren<QWidget*>()) {
            QFont pinned = inner->font();
            pinned.setResolveMask(QFont::AllPropertiesResolved);
            inner->setFont(pinned);
        }
    }
    QFont font = w->font();
    font.setFamily(choice->family);
    if (choice->pointSize > 0)
        font.setPointSizeF(choice->pointSize);
    w->setFont(font);
}

QVariant headingFont(const Session& session, const LanguageText& caption, const QFont& like)
{
    return caption.english ? QVariant(EnglishCaptionFont(session, like)) : QVariant();
}

void applyHeadings(const Session& session, const QString& language, QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString present = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A heading neither the language nor English gives a caption for
        // keeps its own words: on a desk of another language, the screen's
        // English words stand in as English (in an English font); words the
        // screen wrote in the display font's letters stay as they are.
        const LanguageText caption =
            LanguageCaptionIn(session, language, present, LooksLikeGujaratiFontText(present) ? QString() : present);
        if (caption.text.trimmed().isEmpty() || (!caption.english && caption.text == present))
            continue;
        SetHeading(session, *model, c, caption);
    }
}

// Puts the language's caption on the control; false when the control keeps
// its own (a grid's headings aside, which always follow).
bool applyCaption(const Session& session, const QString& language, QWidget* w, Kind kind)
{
    const QString name = w->objectName();
    switch (kind) {
    case Kind::DataGrid:
    case Kind::ListView:
        applyHeadings(session, language, static_cast<QAbstractItemView*>(w));
        return false;
    case Kind::Label:
        if (startsWithAny(name, {"Text", "Label", "Option"}))
            return false;
        static_cast<QLabel*>(w)->setText(session.LenguageIni.GetValue(language, name));
        return true;
    case Kind::Frame:
        static_cast<QGroupBox*>(w)->setTitle(session.LenguageIni.GetValue(language, name));
        return true;
    case Kind::Button:
    case Kind::Option:
    case Kind::CheckBox:
        static_cast<QAbstractButton*>(w)->setText(session.LenguageIni.GetValue(language, name));
        return true;
    default:
        return false;
    }
}

// Puts a text on a label, button, option, check box or frame.
void setCaption(QWidget* w, const QString& text)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
}

// The font of a Gujarati caption: the display font for the caption written
// in its letters (and for any caption of the Gujarati section), the
// control's ordinary font for a caption another language gave it.
void gujaratiCaptionFont(const Session& session, const QString& language, QWidget* w, bool ownCaption,
                         qreal pointSize)
{
    if (ownCaption && language != QLatin1String("Gujarati")) {
        w->setFont(QFont());
        return;
    }
    w->setFont(GujaratiDisplayFont(session, pointSize > 0 ? pointSize : 12));
}

// The controls of a screen in its own order (parents before their children).
// The insides of composite widgets (the line edit of a combo box, the
// calendar of a date edit, the headers of a grid) are no controls of the
// screen and are not entered.
void collectControls(const QObject* parent, QList<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        out.append(w);
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)
            || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
            || qobject_cast<QCalendarWidget*>(w))
            continue;
        collectControls(w, out);
    }
}

} // namespace

void ApplyLanguage(const Session& session, QWidget& screen)
{
    ApplyLanguage(session, session.Language, screen);
}

void ApplyLanguage(const Session& session, const QString& language, QWidget& screen)
{
    QList<QWidget*> controls;
    collectControls(&screen, controls);
    for (QWidget* w : controls) {
        const Kind kind = kindOf(w);
        if (kind == Kind::Other)
            continue;
        const QString name = w->objectName();
        if (!alwaysHandled(kind)
            && (name.isEmpty() || session.LenguageIni.GetValue(language, name).isEmpty()))
            continue;
        applyFont(session, language, w, kind);
        const bool captioned = takesCaption(kind) && applyCaption(session, language, w, kind);
        if (gujaratiCaption(w)) {
            w->setProperty("GujaratiCaptionReplaced", captioned && language != QLatin1String("Gujarati"));
            gujaratiCaptionFont(session, language, w, captioned,
                                w->property("GujaratiCaptionSize").toReal());
        }
    }
}

void SetColumnHeadings(const Session& session, QTableWidget& grid, const QStringList& english)
{
    for (int c = 0; c < english.size(); ++c) {
        const QString& text = english.at(c);
        SetHeading(session, grid, c, text.isEmpty() ? LanguageText{} : LanguageCaption(session, text, text));
    }
}

void KeepEnglishFont(QWidget& control, const QFont& font)
{
    // ApplyLanguage gives a control the font of its tag; one with none
    // keeps its own.
    control.setProperty("Tag", QVariant());
    control.setFont(font);
}

QFont EnglishCaptionFont(const Session& session, const QFont& like)
{
    QFont font = like;
    if (const auto choice = EnglishCaptionFont(session)) {
        font.setFamily(choice->family);
        // Never larger than the font it stands in for: a heading that the
        // screen draws in the program's own smaller font keeps to its column
        // as it does on an English desk.
        const qreal size = like.pointSizeF() > 0 ? std::min(choice->pointSize, like.pointSizeF()) : choice->pointSize;
        font.setPointSizeF(size);
    } else {
        const QFont ordinary = QApplication::font();
        font.setFamily(ordinary.family());
        font.setPointSizeF(ordinary.pointSizeF());
    }
    return font;
}

void SetHeading(const Session& session, QAbstractItemModel& model, int column, const LanguageText& caption)
{
    model.setHeaderData(column, Qt::Horizontal, caption.text, Qt::DisplayRole);
    const QVariant shown = model.headerData(column, Qt::Horizontal, Qt::FontRole);
    model.setHeaderData(column, Qt::Horizontal,
                        headingFont(session, caption, shown.canConvert<QFont>() ? shown.value<QFont>() : QFont()),
                        Qt::FontRole);
}

void SetHeading(const Session& session, QTableWidget& grid, int column, const LanguageText& caption)
{
    if (grid.columnCount() <= column)
        grid.setColumnCount(column + 1);
    // A table's heading holds its text and font in an item of its own.
    if (!grid.horizontalHeaderItem(column))
        grid.setHorizontalHeaderItem(column, new QTableWidgetItem);
    SetHeading(session, *grid.model(), column, caption);
}

void SetHeading(const Session& session, QTableWidgetItem& cell, const LanguageText& caption)
{
    cell.setText(caption.text);
    const QFont like = cell.tableWidget() ? cell.tableWidget()->font() : QFont();
    cell.setData(Qt::FontRole, headingFont(session, caption, like));
}

void SetHeading(const Session& session, QTableWidget& grid, int row, int column, const LanguageText& caption)
{
    if (grid.rowCount() <= row)
        grid.setRowCount(row + 1);
    if (grid.columnCount() <= column)
        grid.setColumnCount(column + 1);
    if (!grid.item(row, column))
        grid.setItem(row, column, new QTableWidgetItem);
    SetHeading(session, *grid.item(row, column), caption);
}

void ShowGujaratiCaption(const Session& session, QWidget* control, const QString& english, qreal pointSize)
{
    if (!control)
        return;
    control->setProperty("Tag", kGujaratiCaptionTag);
    control->setProperty("GujaratiCaptionSize", pointSize);
    // A caption the desk's language has given it already keeps its font.
    if (control->property("GujaratiCaptionReplaced").toBool())
        return;
    const QString language = session.Language;
    if (language == QLatin1String("Gujarati")) {
        gujaratiCaptionFont(session, language, control, false, pointSize);
        return;
    }
    const Kind kind = kindOf(control);
    const bool captioned = takesCaption(kind)
                           && !session.LenguageIni.GetValue(language, control->objectName()).isEmpty()
                           && applyCaption(session, language, control, kind);
    if (!captioned)
        setCaption(control, english);
    gujaratiCaptionFont(session, language, control, true, pointSize);
}

QString GujaratiCaptionText(const Session& session, const QString& gujarati, const QString& english)
{
    return session.Language == QLatin1String("Gujarati") ? gujarati : english;
}

void SetFocusColours(const Session& session, int mode, QWidget* control)
{
    if (!control)
        return;
    QPalette palette = control->palette();
    QFont font = control->font();
    if (mode == 0) {
        const QColor back = ColourFromSetting(GetColourSetting(session, QStringLiteral("Back")));
        const QColor fore = ColourFromSetting(GetColourSetting(session, QStringLiteral("Fore")));
        palette.setColor(QPalette::Base, back);
        palette.setColor(QPalette::Button, back);
        palette.setColor(QPalette::Text, fore);
        palette.setColor(QPalette::ButtonText, fore);
        font.setBold(true);
    } else {
        const QPalette system = QApplication::palette(control);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Text, QPalette::ButtonText})
                palette.setBrush(group, role, system.brush(group, role));
        font.setBold(false);
    }
    control->setPalette(palette);
    control->setFont(font);
}

bool ApplyGujaratiKey(const Session& session, QLineEdit& field, int keyCode)
{
    const QString text = AddGujaratiKey(session, field.text(), keyCode);
    if (text.isEmpty())
        return false;
    field.setText(text);
    field.deselect();
    field.setCursorPosition(int(text.size()));
    return true;
}

} // namespace kovira
