#include "forms/QtEntryGrid.h"

#include "forms/QtFormControls.h"

#include "core/Dialogs.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "platform/Errors.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

namespace kovira {

QtEntryGrid::QtEntryGrid(QTableWidget* grid) : QObject(grid), m_grid(grid)
{
    grid->installEventFilter(this);
    setEditable(true);
    followEditorsOf(grid->itemDelegate());
    QSet<QAbstractItemDelegate*> columns;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QAbstractItemDelegate* own = grid->itemDelegateForColumn(c); own && !columns.contains(own)) {
            columns << own;
            followEditorsOf(own);
        }
}

void QtEntryGrid::followEditorsOf(QAbstractItemDelegate* delegate)
{
    // Enter in an open editor takes the text and moves on as Enter does.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                // An editor the grid's own Enter has closed already moved on.
                if (hint != QAbstractItemDelegate::SubmitModelCache || (editor && !editor->isVisible()))
                    return;
                if (!enterPressed || !enterPressed(true))
                    next();
            });
}

void QtEntryGrid::setEnterColumns(int first, int last)
{
    m_firstColumn = first;
    m_lastColumn = last;
}

void QtEntryGrid::setEditable(bool editable)
{
    m_editable = editable;
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                     : QAbstractItemView::NoEditTriggers);
}

QString QtEntryGrid::cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void QtEntryGrid::setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

void QtEntryGrid::blankLine(QTableWidget* grid, int row, const NewCell& newCell)
{
    const QSignalBlocker quiet(grid);
    grid->setRowHidden(row, false);
    for (int c = 0; c < grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem();
        if (newCell)
            newCell(item, row, c);
        grid->setItem(row, c, item);
    }
}

void QtEntryGrid::appendLine(QTableWidget* grid, const NewCell& newCell)
{
    const QSignalBlocker quiet(grid);
    const int row = grid->rowCount();
    grid->setRowCount(row + 1);
    blankLine(grid, row, newCell);
}

void QtEntryGrid::setLines(QTableWidget* grid, int count, const NewCell& newCell)
{
    const QSignalBlocker quiet(grid);
    grid->clearContents();
    grid->setRowCount(0);
    for (int r = 0; r < count; ++r)
        appendLine(grid, newCell);
}

void QtEntryGrid::next()
{
    if (!takeOpenEditor(m_grid))
        return;
    int row = qMax(0, m_grid->currentRow());
    int column = m_grid->currentColumn() + 1;
    const int last = m_lastColumn < 0 ? m_grid->columnCount() - 1 : m_lastColumn;
    if (column > last || column >= m_grid->columnCount()) {
        column = m_firstColumn;
        ++row;
        while (row < m_grid->rowCount() && m_grid->isRowHidden(row))
            ++row;
        if (row >= m_grid->rowCount())
            m_grid->setRowCount(row + 1);
    }
    m_grid->setCurrentCell(row, column);
    if (QTableWidgetItem* item = m_grid->item(row, column))
        m_grid->scrollToItem(item);
}

bool QtEntryGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::FocusIn && firstCellOnEntry) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            && m_grid->currentRow() < 0 && m_grid->rowCount() > 0)
            m_grid->setCurrentCell(0, m_firstColumn);
    }
    if (watched == m_grid && event->type() == QEvent::KeyRelease && mayRemoveLine
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && m_grid->currentRow() >= 0 && mayRemoveLine()) {
        const int row = m_grid->currentRow();
        m_grid->setRowHidden(row, true);
        if (lineRemoved)
            lineRemoved(row);
    }
    if (watched == m_grid && event->type() == QEvent::FocusOut && unbalanced && m_grid->window()->isVisible()) {
        QWidget* next = QApplication::focusWidget();
        if (next && !m_grid->isAncestorOf(next) && !mayLeaveTo.contains(next)
            && ScreenOf(next) == ScreenOf(m_grid) && unbalanced())
            QTimer::singleShot(0, m_grid, [grid = m_grid] { grid->setFocus(); });
    }
    // Keys typed into an open editor go to the editor, not to the grid.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (!enterPressed || !enterPressed(false))
                next();
            return true;
        }
        if (k->key() == Qt::Key_Backspace && m_editable && m_grid->currentRow() >= 0 && m_grid->currentColumn() >= 0) {
            const int row = m_grid->currentRow(), column = m_grid->currentColumn();
            setCellText(m_grid, row, column, QString());
            if (cleared)
                cleared(row, column);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

std::optional<QString> amountAfterKey(Session& session, const QString& text, const QKeyEvent* key,
                                      const QString& title, const QString& where)
{
    QString after = text;
    if (key->key() == Qt::Key_Backspace) {
        after.chop(1);
        return after;
    }
    const QString typed = key->text();
    if (typed.size() != 1 || !typed.at(0).isPrint() || typed.at(0).isSpace()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return std::nullopt;
    after += typed;
    if (const QString why = typedAmountRefusal(after); !why.isEmpty()) {
        MessageRequest m;
        m.title = title;
        m.text = QStringLiteral("%1: \"%2\" %3").arg(where, after, why);
        m.icon = MessageIcon::Warning;
        session.dlg().message(m);
        return std::nullopt;
    }
    return after;
}

KeyedAmounts::KeyedAmounts(Session& session, QTableWidget* grid, const QWidget* screen, const QList<int>& columns,
                           Where where)
    : QObject(grid), m_session(session), m_grid(grid), m_screen(screen), m_columns(columns), m_where(std::move(where))
{
    markAmountColumns(grid, columns);
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { m_fresh = true; });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (m_columns.contains(column))
            m_fresh = true;
    });
}

std::optional<QString> KeyedAmounts::afterKey(const QKeyEvent* key, bool mayType)
{
    const bool fresh = m_fresh;
    m_fresh = false;
    const int row = m_grid->currentRow(), column = m_grid->currentColumn();
    if (!mayType || !m_columns.contains(column))
        return std::nullopt;
    const bool figure = key->key() != Qt::Key_Backspace;
    return amountAfterKey(m_session, figure && fresh ? QString() : QtEntryGrid::cellText(m_grid, row, column), key,
                          m_screen->windowTitle(), m_where(row, column));
}

void markAmountColumns(QTableWidget* grid, const QList<int>& columns)
{
    QVariantList marked = grid->property(kAmountColumnsProperty).toList();
    for (int c : columns)
        if (!marked.contains(c))
            marked << c;
    grid->setProperty(kAmountColumnsProperty, marked);
}

namespace {

// The amount columns of a grid that take no sign.
constexpr char kNoSignColumnsProperty[] = "kovira_noSignColumns";

} // namespace

TypedSign amountSign(const QTableWidget* grid, int column)
{
    return grid->property(kNoSignColumnsProperty).toList().contains(column) ? TypedSign::NoSign : TypedSign::Signed;
}

QList<int> amountColumns(const QTableWidget* grid)
{
    QList<int> columns;
    for (const QVariant& c : grid->property(kAmountColumnsProperty).toList())
        columns << c.toInt();
    return columns;
}

namespace {

// Set on a grid by a commit of its open editor whose value was refused.
constexpr char kEditRefusedProperty[] = "kovira_editRefused";

// The editors of an amount column: the grid's own delegate makes them and
// fills them; what they hold is written only when it is an amount.
class AmountCellDelegate : public QStyledItemDelegate {
public:
    AmountCellDelegate(Session& session, QTableWidget* grid, const QWidget* screen, TypedSign sign)
        : QStyledItemDelegate(grid), m_session(session), m_grid(grid), m_screen(screen), m_sign(sign)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = own()->createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        own()->setEditorData(editor, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        own()->updateEditorGeometry(editor, option, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        own()->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return own()->sizeHint(option, index);
    }
    // The view lets go of a column's editor by hiding it without taking this
    // delegate off it: the focus it then loses is no end of typing. Enter on
    // an amount that is refused moves nothing: the editor closes, keeping
    // the cell as it was, and the refusal follows.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && !editor->isVisible() && event->type() == QEvent::FocusOut)
            return false;
        if (auto* line = qobject_cast<QLineEdit*>(object); line && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !typedAmountRefusal(line->text(), m_sign).isEmpty()) {
                emit commitData(line);
                emit closeEditor(line, QAbstractItemDelegate::NoHint);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // A refused amount is not written. Its refusal is said once the editor
    // has closed, never while the view is still closing it (a box's own
    // event loop would let the view go on with an editor already gone);
    // then the cell is opened again on the text typed, to be corrected.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) {
            own()->setModelData(editor, model, index);
            return;
        }
        const QString typed = line->text();
        const QString why = typedAmountRefusal(typed, m_sign);
        if (why.isEmpty()) {
            own()->setModelData(editor, model, index);
            return;
        }
        m_grid->setProperty(kEditRefusedProperty, true);
        // The last value refused is the one said.
        m_refused = {index.row(), index.column(), typed, why};
        if (m_refusalPending)
            return;
        m_refusalPending = true;
        QTimer::singleShot(0, this, [this] { tellRefusal(); });
    }

private:
    QAbstractItemDelegate* own() const { return m_grid->itemDelegate(); }

    void tellRefusal() const
    {
        m_refusalPending = false;
        const auto [row, column, typed, why] = m_refused;
        const QTableWidgetItem* heading = m_grid->horizontalHeaderItem(column);
        MessageRequest m;
        m.title = m_screen->windowTitle();
        m.text = QStringLiteral("Line %1, %2: \"%3\" %4")
                     .arg(row + 1)
                     .arg(heading ? heading->text() : QStringLiteral("Amount"), typed, why);
        m.icon = MessageIcon::Warning;
        m_session.dlg().message(m);
        // Back on the cell, which holds what it held; typed into again
        // unless the clerk has gone to another field meanwhile.
        if (!m_grid->isVisible() || row >= m_grid->rowCount() || m_grid->isRowHidden(row))
            return;
        m_grid->setCurrentCell(row, column);
        const QWidget* focus = QApplication::focusWidget();
        if (focus && focus != m_grid && !m_grid->isAncestorOf(focus) && focus->window() == m_grid->window())
            return;
        const QModelIndex at = m_grid->model()->index(row, column);
        m_grid->setFocus();
        m_grid->edit(at);
        if (auto* line = qobject_cast<QLineEdit*>(m_grid->indexWidget(at))) {
            line->setText(typed);
            line->selectAll();
        }
    }

    Session& m_session;
    QTableWidget* m_grid;
    const QWidget* m_screen;
    TypedSign m_sign;
    struct Refusal {
        int row = 0;
        int column = 0;
        QString typed;
        QString why;
    };
    mutable Refusal m_refused;
    mutable bool m_refusalPending = false;
};

} // namespace

bool takeOpenEditor(QAbstractItemView* grid)
{
    const QModelIndex at = grid->currentIndex();
    QWidget* editor = at.isValid() ? grid->indexWidget(at) : nullptr;
    if (!editor || grid->isPersistentEditorOpen(at))
        return true;
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(at);
    grid->setProperty(kEditRefusedProperty, false);
    emit delegate->commitData(editor);
    const bool refused = grid->property(kEditRefusedProperty).toBool();
    grid->setProperty(kEditRefusedProperty, false);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !refused;
}

void typeAmountsInPlace(Session& session, QTableWidget* grid, const QList<int>& columns, const QWidget* screen,
                        TypedSign sign)
{
    markAmountColumns(grid, columns);
    QVariantList noSign = grid->property(kNoSignColumnsProperty).toList();
    for (int c : columns) {
        noSign.removeAll(c);
        if (sign == TypedSign::NoSign)
            noSign << c;
    }
    grid->setProperty(kNoSignColumnsProperty, noSign);
    auto* keys = grid->findChild<QtEntryGrid*>(QString(), Qt::FindDirectChildrenOnly);
    for (int c : columns) {
        auto* cells = new AmountCellDelegate(session, grid, screen, sign);
        grid->setItemDelegateForColumn(c, cells);
        if (keys)
            keys->followEditorsOf(cells);
    }
}

double cellAmount(const QString& text)
{
    const auto v = parseTypedAmount(text);
    return v ? *v : 0;
}

double linesTotal(const QTableWidget* grid, int column)
{
    double total = 0;
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->isRowHidden(r))
            continue;
        const double amount = cellAmount(QtEntryGrid::cellText(grid, r, column));
        if (amount > 0)
            total = roundPaise(total + amount);
    }
    return total;
}

double typedLineAmount(Session& session, QTableWidget* grid, int row, int column, const QString& caption,
                       const QString& title)
{
    const QString text = QtEntryGrid::cellText(grid, row, column);
    const TypedSign sign = amountSign(grid, column);
    const QString why = typedAmountRefusal(text, sign);
    if (why.isEmpty())
        return *parseTypedAmount(text, sign);
    MessageRequest m;
    m.title = title;
    m.text = QStringLiteral("Line %1, %2: \"%3\" %4").arg(row + 1).arg(caption, text, why);
    m.icon = MessageIcon::Warning;
    session.dlg().message(m);
    grid->setCurrentCell(row, column);
    throw Refused(m.text);
}

QtListCellDelegate::QtListCellDelegate(int column, const QStringList& items, QObject* parent)
    : QStyledItemDelegate(parent), m_column(column), m_items(items)
{
}

QWidget* QtListCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    if (editable && !editable(index))
        return nullptr;
    const QStringList items = listOf ? listOf(index) : index.column() == m_column ? m_items : QStringList();
    if (items.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* c = new QComboBox(parent);
    c->setEditable(!pickOnly);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    return c;
}

void QtListCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        const QString text = index.data().toString();
        const int at = FindListName(c, text);
        if (at >= 0)
            c->setCurrentIndex(at);
        else if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(-1);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void QtListCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        if (c->isEditable() || c->currentIndex() >= 0)
            model->setData(index, c->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace kovira
