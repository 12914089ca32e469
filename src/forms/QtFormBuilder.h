#pragma once
// The form builder: a screen lists its controls (name, kind, caption, bound
// column, width, font tag) and gets the widgets laid out, each with the
// control's name as its objectName, plus one binding of the controls to the
// columns of a row: show a row, blank the fields, fill a row from what was
// typed, lock or unlock the fields.
//
//   QtForm form(session, this, {
//       {.name = "txtName", .kind = FieldKind::Text, .caption = "A/c Name",
//        .column = "Name", .width = 50, .tag = "2", .label = "lblAcName"},
//       {.name = "Frame1", .kind = FieldKind::Frame, .width = 2, .label = "lblAcType"},
//       {.name = "optBank", .kind = FieldKind::Option, .caption = "Bank",
//        .column = "AType", .in = "Frame1", .code = "BANK"},
//       {.name = "txtOp_Cr", .kind = FieldKind::Amount, .caption = "Opening Credit",
//        .column = "Op_Cr", .width = 15, .tag = "1", .label = "lblOpeningCredit"},
//       {.name = "cmdSetup", .kind = FieldKind::Button, .caption = "Setup"},
//   });
//
// Layout: controls go down the screen's body in the order listed, a label
// with the caption beside each field that has one; `sameRow` puts a control
// to the right of the one before. A grid, a tab strip or a frame of its own
// row runs to the right edge, sharing the row's width with the controls put
// `sameRow` after it.
// A Frame holds the controls whose `in` names it, column by column in
// `width` columns. A Tabs control is a tab strip; each TabPage whose `in`
// names it is one of its pages (its caption on the tab), and lays out the
// controls whose `in` names the page as the body does, `sameRow` included.
// Buttons go to the button bar (at the bottom, or down the right edge) unless
// `in` names a frame or a page or `sameRow` puts them beside a field.
//
// Tab: when the screen first shows, Tab goes through its controls as they
// are laid out (orderTabsAsLaidOut), whatever order they were made in, the
// controls the screen adds to the form's layouts itself and the bar's own
// buttons included; a screen whose Tab deliberately goes another way names
// that order (setTabOrder).

#include "core/TypedInput.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;
class QWidget;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kovira {

class Session;

enum class FieldKind {
    Label,     // a caption of its own
    Text,      // one line of text; width = most characters (a longer text is refused, never cut)
    Amount,    // rupees and paise, right-aligned; read whole or refused
    Rate,      // a number with a fraction (a rate, a margin); read whole or refused, kept as typed
    Number,    // a whole number, right-aligned; read whole or refused
    Date,      // "dd/MM/yyyy"; an empty field stores an empty (NULL) date
    Password,  // masked text
    Memo,      // several lines of text; width = most characters, when given
    Display,   // shows a value; never typed into, never stored
    Check,     // stores `code` ("Y" when none is given) when ticked, "N" when not
    Option,    // one of a group of options on the same column; stores its `code`
    Combo,     // a list; stores the chosen text
    Frame,     // a box holding the controls whose `in` names it
    Grid,      // a table of cells; width = number of columns
    Button,
    Progress,
    Tabs,      // a tab strip
    TabPage,   // one page of the tab strip that `in` names
};

struct ControlSpec {
    QString name;                 // objectName: the control's name
    FieldKind kind = FieldKind::Text;
    QString caption;              // the label's text for a field; the text of a button, option, check or frame
    QString column;               // bound column; empty when not bound
    int width = 0;                // most characters of a text; columns of a frame or grid
    QString tag;                  // font tag "1", "2", "3"
    QString label;                // objectName of the label beside the field (takes the caption)
    QString in;                   // the frame that holds the control
    QString code;                 // option: the code it stands for; check: the value when ticked
    bool sameRow = false;         // continue the row of the control before
    bool alignRight = false;      // right-aligned text (amounts are anyway)
    bool upperCase = false;       // text: every letter typed becomes its capital; stored in capitals
    // The caption (of the label beside the field, or of the button, option,
    // check box or frame itself) is written in the Gujarati display font's
    // letters: it shows in that font on a Gujarati desk, and `english` on
    // any other (ShowGujaratiCaption).
    bool gujaratiCaption = false;
    QString english;              // the English caption of a Gujarati one
    bool editable = false;        // combo: takes a typed text as well as a choice from the list
    bool noSign = false;          // amount: one that takes no sign; a negative is refused in words
};

// The amount boxes of a form carry their sign rule in this property of the
// box ("any", or "none" for one declared `noSign`), as a grid's amount
// columns carry theirs, so that every amount box of every screen can be
// found from the screen.
inline constexpr char kAmountBoxProperty[] = "amountSign";

enum class ButtonBar { Bottom, Right };

class QtForm {
public:
    QtForm(Session& session, QWidget* host, const QList<ControlSpec>& controls,
           ButtonBar buttons = ButtonBar::Bottom);

    // The widget that holds the body and the button bar; the host's layout
    // gets it.
    QWidget* widget() const { return m_root; }
    QGridLayout* body() const { return m_body; }
    QBoxLayout* buttonBar() const { return m_buttons; }

    const QList<ControlSpec>& controls() const { return m_specs; }
    const ControlSpec* spec(const QString& name) const;
    QWidget* widget(const QString& name) const;
    template <class T>
    T* get(const QString& name) const { return qobject_cast<T*>(widget(name)); }

    // The text of a text-like control (text, amount, number, date, password,
    // memo, display, combo) and setting it.
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);
    // The amount typed in a box, read whole by its sign rule (an amount
    // declared `noSign` takes no minus); otherwise refused as fill refuses
    // it, in words naming the box by its caption, under the screen's title.
    double typedAmount(const QString& name) const;
    TypedSign amountSign(const QString& name) const;
    // Why the amount typed in an amount box is not taken, in the words fill
    // says it ("Opening Deposit: "-5" is below 0. ..."); empty when it is, or
    // when the control is no amount box.
    QString amountRefusal(const QString& name) const;

    // The controls a person types into (the entry fields).
    QStringList entryFields() const;
    bool isEntryField(const QString& name) const;

    // The binding.
    // Each bound control takes its column of the row: text as it stands, a
    // null as empty; an option group selects the option whose code equals the
    // trimmed, upper-cased value, or none.
    void show(const QSqlRecord& row);
    // Blanks every bound and display control; no option selected.
    void clear();
    // Each bound column takes its control's value (a line of text without its
    // trailing blanks). An amount, rate, number or date that cannot be read
    // whole, or a text longer than its width, is refused: the message is
    // shown, the focus goes to the field and Refused is thrown, the row
    // half-filled (the caller's copy). An option group with nothing selected
    // leaves its column.
    void fill(QSqlRecord& row) const;
    // What every control shows now (its text, choice or tick, and whether it
    // is enabled and read-only), and putting it back: a command that fails
    // half way leaves the screen as it found it.
    struct Shown {
        struct Control {
            QString name;
            QString text;
            int index = -1;
            bool checked = false;
            bool enabled = true;
            bool readOnly = false;
        };
        QList<Control> controls;
        QPointer<QWidget> focus;
    };
    Shown shown() const;
    void showAgain(const Shown& shown);
    // Text fields read-only and frames disabled (or the reverse); display
    // boxes stay read-only.
    void setLocked(bool locked);
    bool isLocked(const QString& name) const;

    // A click on the button runs `action`, for as long as the host lives.
    void onClick(const QString& button, std::function<void()> action) const;
    // Each of the date fields proposes the working date.
    void proposeWorkingDate(const QStringList& dateFields);
    // The controls named, in this order, one Tab apart: the order of a screen
    // that Tab deliberately takes another way than its rows (down one side,
    // then the other). It holds from the screen's first showing, over the
    // order of the layout.
    void setTabOrder(const QStringList& names);

    // The code of the selected option of a column, or a null string.
    QString selectedCode(const QString& column) const;
    // Selects the option of a column whose code equals the trimmed,
    // upper-cased value; none when no code matches.
    void selectCode(const QString& column, const QString& value);

private:
    // Where the next control of the body or of a tab page goes.
    struct GridCursor {
        QGridLayout* grid = nullptr;
        int row = -1;
        int col = 0;
        QBoxLayout* strip = nullptr;   // the row a spanning control opened
    };
    void place(const ControlSpec& spec, QWidget* w);
    void placeInGrid(GridCursor& cursor, const ControlSpec& spec, QWidget* w, QWidget* label);
    QWidget* create(const ControlSpec& spec);
    void refuse(const ControlSpec& spec, const QString& what) const;
    // The caption a refusal names the field by.
    QString captionOf(const ControlSpec& spec) const;

    Session& m_session;
    QWidget* m_host;
    QWidget* m_root = nullptr;
    QGridLayout* m_body = nullptr;
    QBoxLayout* m_buttons = nullptr;
    QList<ControlSpec> m_specs;
    QHash<QString, QWidget*> m_widgets;
    QHash<QString, QGridLayout*> m_frames;
    QHash<QString, int> m_frameCounts;
    QHash<QString, GridCursor> m_pages;
    GridCursor m_cursor;
    QObject* m_tabOrder = nullptr;   // sets the screen's Tab order as it first shows
};

// What closing a screen does: it goes (is deleted), or it is only hidden and
// its host decides when it goes.
enum class ScreenClosing { Delete, Keep };

// A screen made of one form: the screen takes its name and title, goes
// (is deleted) when it is closed unless it is kept, and the form fills it, its
// controls down the screen.
//
//   m_form = screenForm(session, this, kScreen, kCaption, {...});
std::unique_ptr<QtForm> screenForm(Session& session, QWidget* screen, const QString& name, const QString& caption,
                                   const QList<ControlSpec>& controls, ButtonBar buttons = ButtonBar::Bottom,
                                   ScreenClosing closing = ScreenClosing::Delete);

// The period of a report screen: the dates dtpFrom ("From", lblFrm_Dt) and
// dtpTo ("To", lblUpToDt) in one row.
QList<ControlSpec> periodControls();

// The pieces of a small dialog built by hand (the first administrator, the
// password change, the year choice): a caption and a button named as the
// original's control, and the dialog's layout: its rows of caption and field
// in a grid, then its buttons against the right edge below them.
QLabel* dialogLabel(QWidget* dialog, const char* name, const QString& caption);
QPushButton* dialogButton(QWidget* dialog, const char* name, const QString& caption);
struct DialogRow {
    QWidget* caption;
    QWidget* field;
};
QVBoxLayout* layOutDialog(QWidget* dialog, const QList<DialogRow>& rows, const QList<QPushButton*>& buttons);
// Tab goes through the controls of `root` in the order they are laid out: a
// grid row by row, each row from left to right (a frame of the form column
// by column, as the form fills it); a box layout in its order; the controls
// of a frame, a tab page or a panel together, where it stands; the cells of
// a grid or a list box are the grid's own. A control in no layout keeps its
// place.
void orderTabsAsLaidOut(QWidget* root);

// Enter that no control of the screen takes presses the button with the
// focus, else the screen's default button (QPushButton::setDefault), as in a
// dialog; nothing when the screen has no default button. The form and the
// dialog layout set it on their screen.
void pressDefaultOnEnter(QWidget* screen);
// Escape anywhere on the screen runs `action`.
void onEscape(QWidget* screen, std::function<void()> action);

} // namespace kovira
