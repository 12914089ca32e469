#pragma once
// The keys of the entry grids (journal lines, bank slip lines, bill lines),
// where every cell is typed in place: Enter moves one column right, or from
// the last column Enter reaches to the first of the next line (adding a line
// past the last); Backspace on a cell that is not being edited empties it.

#include "core/TypedInput.h"

#include <QObject>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class QAbstractItemDelegate;
class QAbstractItemView;
class QKeyEvent;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace kovira {

class QtEntryGrid : public QObject {
    Q_OBJECT
public:
    explicit QtEntryGrid(QTableWidget* grid);

    // Cells typed into or not (Backspace empties nothing on a grid that is
    // not typed into).
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    // The columns Enter walks through: from `last` (or a column after it)
    // Enter goes to `first` of the next line. All columns unless set.
    void setEnterColumns(int first, int last);
    // Moves as Enter does.
    void next();
    // The text of a cell ("" for a cell without an item).
    static QString cellText(const QTableWidget* grid, int row, int column);
    static void setCellText(QTableWidget* grid, int row, int column, const QString& text);


    // The lines of a grid: each cell of a new line gets a blank item, set up
    // by `newCell` when given (its alignment, its flags). The grid's signals
    // are held meanwhile, so the screen hears nothing of lines it makes.
    using NewCell = std::function<void(QTableWidgetItem* item, int row, int column)>;
    // Line `row` shown and blank.
    static void blankLine(QTableWidget* grid, int row, const NewCell& newCell = {});
    // A blank line after the last.
    static void appendLine(QTableWidget* grid, const NewCell& newCell = {});
    // `count` blank lines and nothing else.
    static void setLines(QTableWidget* grid, int count, const NewCell& newCell = {});

    // The lines of a voucher (each left unset, a rule does not apply):
    // Delete takes the current line out of the voucher (hides it) while
    // `mayRemoveLine` allows it, and `lineRemoved` follows; the focus stays in
    // the grid while `unbalanced` says the voucher does not balance, but for
    // the widgets of `mayLeaveTo`; with `firstCellOnEntry` the focus coming in
    // by Tab or a click lands on the first cell when none is current.
    std::function<bool()> mayRemoveLine;
    std::function<void(int row)> lineRemoved;
    std::function<bool()> unbalanced;
    QList<QWidget*> mayLeaveTo;
    bool firstCellOnEntry = false;

    // A cell was emptied by Backspace.
    std::function<void(int row, int column)> cleared;
    // Asked before Enter moves (editing: whether a cell was being edited);
    // true when it has acted on the key itself, which then moves nothing.
    std::function<bool(bool editing)> enterPressed;

    // Enter in an editor of `delegate` (a column's own) moves on as in an
    // editor of the grid's delegate.
    void followEditorsOf(QAbstractItemDelegate* delegate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* m_grid;
    bool m_editable = true;
    int m_firstColumn = 0;
    int m_lastColumn = -1;
};

class Session;

// The columns of a grid whose cells the clerk types amounts into, as a list
// of column numbers in this property of the grid.
inline constexpr char kAmountColumnsProperty[] = "amountColumns";
void markAmountColumns(QTableWidget* grid, const QList<int>& columns);
QList<int> amountColumns(const QTableWidget* grid);
// The sign rule of an amount column, as typeAmountsInPlace declared it: the
// one that every reading of the column's cells (as it is typed, at a total,
// at the save) goes by.
TypedSign amountSign(const QTableWidget* grid, int column);

// Amount columns typed in place: a double-click, or a key on the cell,
// opens an editor (made by the grid's own delegate, which decides which
// cells may be typed into) over the cell's text, all of it selected, so
// that what is typed replaces it. The amount the editor holds when it
// closes is taken whole, or refused in words
// under the title of `screen` (typedAmountRefusal), the cell keeping what
// it held and the cursor back on it. Columns of amounts that never carry a
// sign (an instalment, an interest, a day's collection) take `NoSign`: a
// minus is refused as it is typed, by the same reading the save uses.
void typeAmountsInPlace(Session& session, QTableWidget* grid, const QList<int>& columns, const QWidget* screen,
                        TypedSign sign = TypedSign::Signed);

// What the open editor of the grid's current cell holds, taken as leaving the
// cell takes it, and the editor closed: false when the value was refused (the
// refusal is said once the editor has closed, and the cell is opened again on
// the text typed). A grid's own keys that move the current cell take it
// first, and move only when it was taken. True when no editor is open.
bool takeOpenEditor(QAbstractItemView* grid);

// An amount cell as it counts in a voucher's totals: a text that is no
// amount counts nothing (the save refuses it).
double cellAmount(const QString& text);
// An amount typed into a cell key by key (a grid that opens no editor): the
// cell's text after `key`, Backspace taking the last character off and a
// digit or a point added; nothing for a key that types no character. A key
// that would make the text no amount (a letter, a sign, a second point), or
// one of more than two decimals, is refused in words under `title`, naming
// the cell as `where`, and gives nothing.
std::optional<QString> amountAfterKey(Session& session, const QString& text, const QKeyEvent* key,
                                      const QString& title, const QString& where);
// The amounts typed key by key into the current cell of a grid that opens
// no editor, in its amount columns (`columns`): the first key on a cell just
// entered (moved to, or double-clicked) replaces its text, the next ones add
// to it (amountAfterKey); a key that would make no amount in rupees and
// paise is refused in words under the screen's title, naming the cell as
// `where` gives it.
class KeyedAmounts : public QObject {
public:
    using Where = std::function<QString(int row, int column)>;
    KeyedAmounts(Session& session, QTableWidget* grid, const QWidget* screen, const QList<int>& columns, Where where);
    // The current cell's text after `key`, where `mayType` says the cell
    // takes it; nothing when it types nothing. Every key counts as the first
    // on the cell, taken or not.
    std::optional<QString> afterKey(const QKeyEvent* key, bool mayType);
    // The next key replaces the text of the current cell.
    void entered() { m_fresh = true; }
    // No key has been typed on the current cell since it was entered.
    bool fresh() const { return m_fresh; }

private:
    Session& m_session;
    QTableWidget* m_grid;
    const QWidget* m_screen;
    QList<int> m_columns;
    Where m_where;
    bool m_fresh = true;
};
// The total of a column over the lines shown, of the amounts above 0: what
// the voucher writes.
double linesTotal(const QTableWidget* grid, int column);
// The amount typed in a cell, read whole by its column's sign rule
// (amountSign). Otherwise says so under `title` (the line and the column's
// `caption`), puts the cursor on the cell and throws Refused.
double typedLineAmount(Session& session, QTableWidget* grid, int row, int column, const QString& caption,
                       const QString& title);

// A cell of one column chosen from a list (a head, an item): an editable
// list whose text is taken as it stands; the other columns edit as text.
class QtListCellDelegate : public QStyledItemDelegate {
public:
    QtListCellDelegate(int column, const QStringList& items, QObject* parent);

    // Grids whose cells follow rules of their own: which cells may be typed
    // into (every cell when unset), and which list a cell is picked from (the
    // column's list when unset; an empty list: typed as text). With
    // `pickOnly` a listed cell takes only an item of its list.
    std::function<bool(const QModelIndex&)> editable;
    std::function<QStringList(const QModelIndex&)> listOf;
    bool pickOnly = false;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int m_column;
    QStringList m_items;
};

} // namespace kovira
