#pragma once
// Screen localisation over Qt widgets: captions and column headings from the
// language section of Lenguage.ini by object name, fonts by the control's
// "Tag" property, the focus colours of entry fields and the Gujarati keys.
//
// Control kinds, as the localisation sees them:
//   text box     QLineEdit, QTextEdit, QPlainTextEdit      font
//   combo box    QComboBox                                 font
//   data grid    QTableView (and QTableWidget)             font, column headings
//   list view    QTreeView (and QTreeWidget)               font, column headings
//   flex grid    a QTableView with property Kind="MSFlexGrid": font only
//   label        QLabel                                    font, caption
//   button       QPushButton, QToolButton                  font, caption
//   option       QRadioButton                              font, caption
//   check box    QCheckBox                                 font, caption
//   frame        QGroupBox                                 font, title
// A widget with property Kind="VSFlexGrid", and every other widget (date
// edits, spin boxes, tab widgets...), is left as it is.
//
// The font of a control is named by its dynamic property "Tag"
// (widget->setProperty("Tag", "1")): see FontForTag in Language.h.

#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QFont;
class QLineEdit;
class QTableWidgetItem;
class QTableWidget;
class QWidget;

namespace kovira {

class Session;
struct LanguageText;

// Localises a screen into a language (the session's Language by default).
// Call it when the screen is built, before it is shown. For each control, in
// the screen's order:
// - a text box, combo box, grid or list view is always handled; any other
//   control only when the language section holds a non-empty value under its
//   object name;
// - font: by the Tag, except a text box or label whose name begins with
//   "Text" or "Label" (these keep their font); only family and size change;
// - caption: the value under the object name, except a label whose name
//   begins with "Text", "Label" or "Option"; a grid or list view takes for
//   each column the value whose key is the column's present heading (empty
//   when there is no such key). Text boxes, combo boxes, flex grids and the
//   screen's own title keep their texts.
// A control whose caption is in the Gujarati display font's letters
// (ShowGujaratiCaption, Tag kGujaratiCaptionTag) keeps that font, but where a
// language other than Gujarati gives it a caption of its own: that caption
// shows in the control's ordinary font.
void ApplyLanguage(const Session& session, QWidget& screen);
void ApplyLanguage(const Session& session, const QString& language, QWidget& screen);

// The column headings of a grid in the screen's language: each the value under
// its English text, or that text where the language has none; an empty
// heading stays empty. Call it after ApplyLanguage, which would look the
// headings up by the texts they had.
void SetColumnHeadings(const Session& session, QTableWidget& grid, const QStringList& english);

// A control that shows the program's own English words (a list of fixed
// choices): it keeps `font` on every desk, whatever font the desk's language
// gives the control's tag, since the display font would draw its words as
// other letters.
void KeepEnglishFont(QWidget& control, const QFont& font);

// The font an English caption standing in for the desk's language is drawn
// in: `like` (its weight and the rest) in the English section's first font
// (at most at `like`'s size), else in the program's ordinary font.
QFont EnglishCaptionFont(const Session& session, const QFont& like);

// Puts a caption on a grid's column heading, or on a cell that heads a grid:
// its text, and the English font (above) where it is English words standing
// in for the desk's language; a caption of the language's own takes the
// grid's font again.
void SetHeading(const Session& session, QAbstractItemModel& model, int column, const LanguageText& caption);
void SetHeading(const Session& session, QTableWidget& grid, int column, const LanguageText& caption);
void SetHeading(const Session& session, QTableWidgetItem& cell, const LanguageText& caption);
// The same on the grid's cell at row and column (a total line's caption),
// made (and the grid grown to hold it) when the grid holds none there.
void SetHeading(const Session& session, QTableWidget& grid, int row, int column, const LanguageText& caption);

// A caption written in the Gujarati display font's letters (a label, button,
// option, check box or frame), with the English caption the program gives
// it: on a Gujarati desk it is tagged kGujaratiCaptionTag and drawn in that
// font at `pointSize`; on a desk of another language it shows the caption
// that language's section holds for the control, else `english`, in the
// control's ordinary font, so that no desk without the font reads the
// font's bare letters. Either order with ApplyLanguage gives the same.
void ShowGujaratiCaption(const Session& session, QWidget* control, const QString& english, qreal pointSize = 12);

// The text of such a caption that the desk shows when the program writes it
// again (a question with a date before it): `gujarati` on a Gujarati desk,
// else `english`.
QString GujaratiCaptionText(const Session& session, const QString& gujarati, const QString& english);

// Mode 0 (the field gets the focus): background and text in the colours of
// ColoBack and ColoFore of Lenguage.ini, bold. Any other mode (it loses the
// focus): the system's window background and text colours, not bold.
void SetFocusColours(const Session& session, int mode, QWidget* control);

// What an entry field does with a letter key pressed with Ctrl and Alt: when
// AddGujaratiKey gives a text, the field takes it with the caret at its end
// and nothing selected. Returns whether the field changed.
bool ApplyGujaratiKey(const Session& session, QLineEdit& field, int keyCode);

} // namespace kovira
