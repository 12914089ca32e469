#pragma once
// Helpers that every entry screen uses on its own controls, found by their
// object names.

#include "core/MasterLists.h"

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QEvent;
class QHeaderView;
class QKeyEvent;
class QLineEdit;
class QTableView;
class QWidget;

namespace kovira {

class Session;

// A list box read again each time it is entered (entries made since the
// screen opened are offered) reads on a focus-in that enters it: not on the
// one its own open list gives back as it closes, which comes before the
// entry clicked in the list is taken.
bool EntersList(const QEvent* event);

// Fills a list box with `items` and keeps the entry it shows (the text of an
// editable one). A list that holds those items already is left as it is, so
// that an entry being chosen in it stays.
void RefillList(QComboBox* box, const QStringList& items);

// The entry of the list that names `text` as the books compare names (the
// case of A to Z and trailing blanks aside); the first of them, or -1.
int FindListName(const QComboBox* box, const QString& text);

// A list box that offers the rows a master makes (`list`) says where they are
// made when a clerk enters it while it offers none (the focus comes to it, a
// click on it, the key that opens its list): a tip under the box in the
// master's words (NothingInMasterList), gone as the box is left or gets rows.
// A tip and not a message box: the focus stays in the list, Tab, Enter and
// the clerk's typing go on as before, and what the list holds, shows and
// returns is not touched. Called again, the words follow the new master (a
// list whose rows change with a choice); with no master it says nothing.
void SayWhereListIsFilled(QComboBox* box, std::optional<MasterList> list);

// Locks or unlocks the input fields of a screen at once: text boxes become
// read-only (their text stays visible and selectable), group boxes and date
// fields are disabled while locked. Buttons, combo boxes, option buttons,
// check boxes, grids and labels are left as they are, so Add, Update and Exit
// still work on a locked screen.
void LockControls(QWidget* form, bool locked);

// Marks the type of a ledger head on the screen's eight option buttons
// optAssets, optLiability, optIncome, optExpance, optCash, optBank, optSales
// and optPurchase: the matching one (the type trimmed and upper-cased) is
// selected, in blue and bold; the others are plain. A type that is none of
// the eight clears all of them. Throws KoviraError when a button is missing.
void ShowAccountType(QWidget* form, const QString& AType);

// Shows lblMno and txtMno when Policy.ini GENERAL TrMnoShow is exactly "Y",
// hides them otherwise; an empty or missing key is written as "N". Throws
// KoviraError when either control is missing.
void ShowMemberNoField(Session& session, QWidget* form);

// Widens each column of the grid that is narrower than its heading (in the
// heading's font, with the style's margins) to the heading's width, so that
// every heading reads whole; the other columns keep their widths. Called
// after a screen has set its grid's headings and widths.
void KeepHeadingsWhole(QTableView* grid);
// The width the heading of `section` needs to read whole: its longest line
// in the heading's font, with the style's margins.
int HeadingWidth(const QHeaderView* header, int section);
// A grid whose place the screen keeps but that no command of it fills: shown
// greyed, its tooltip saying why, so that no clerk looks for rows or
// headings in it.
void ShowGridNotFilled(QTableView* grid, const QString& why);

// Selects what a field holds as it gets the focus (a proposed number too), so
// that typing replaces it rather than runs on beside it: also when a click
// gave the focus, whose press then places no cursor.
void SelectOnEntry(QLineEdit* field);

// Puts a figure a screen offers (a proposed number, an instalment) into a
// field only while the field is empty or still holds `before`, what was
// offered there last: what the clerk typed is never replaced. True when the
// figure was put there.
bool ProposeInto(QLineEdit* field, const QString& before, const QString& text);

// As the date `field` of a posting screen is left, a date that is not an open
// day (the day-open check tells why) keeps the focus; an unreadable date is
// left to the command's own check.
void KeepOpenDay(Session& session, QWidget* screen, const QString& screenName, const QString& procedure,
                 QLineEdit* field);

// A field's check that runs as the focus leaves the field for a button and
// shows a dialog takes the mouse's release from that button: the press that
// moved the focus would never become a click. Called after such a check with
// the control the focus went to: a button pressed by the mouse acts once,
// after the check, when the check passed; when it refused, that click does
// not act at all (the refusal has said why) and the button is let up. A
// click that came through by itself is not repeated.
void FinishClickAfterCheck(QWidget* next, bool passed);

// Whether a key pressed in a field can change what it holds: a character
// typed (no Ctrl or Alt with it), Backspace or Delete, or a cut, paste or
// undo. Alt+Down, the arrows, Home and End, Tab and a modifier alone type
// nothing.
bool KeyMayChangeText(const QKeyEvent* key);

// The screen a control stands on: its window in the main window's work area,
// else the window of its own it is in.
QWidget* ScreenOf(QWidget* control);
// A field's check refused what the field holds as the focus left it for
// `next`. When `next` is on the field's own screen (or is nothing), the focus
// goes back to the field. A clerk who went to another screen or window is let
// go there: the refusal has said its words once, and the check decides again
// before the screen saves. False when the focus was let go.
bool KeepRefusedField(QWidget* field, QWidget* next);

// A type of transaction chosen in an entry being typed opens the amount
// field of its side (`side`) and shuts the other one. An amount the clerk
// typed in the other field before the type goes over to `side` when that is
// empty; when both hold one, the other's is taken off and the clerk is told
// under `title`, naming the type and both fields by their captions. True
// when an amount moved or was taken off.
bool PutAmountOnTypeSide(Session& session, const QString& title, const QString& typeName, QLineEdit* side,
                         const QString& sideCaption, QLineEdit* other, const QString& otherCaption);

// The width a window of its own (a dialog, a message box) needs for its
// title to stand whole in its frame beside the frame's icon and buttons.
int WholeTitleWidth(const QWidget* window, const QString& title);

// Asks, under the screen's title, whether an entry that was typed and not
// saved may be thrown away as the screen closes. True on Yes.
bool MayDiscardTyped(Session& session, const QString& title);
// The same for a command that would empty the entry: `question` asks it.
bool MayDiscardTyped(Session& session, const QString& title, const QString& question);

} // namespace kovira
