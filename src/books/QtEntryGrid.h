#pragma once
// The keys of the books' entry grids (journal lines, bank slip lines), where
// every cell is typed in place: Enter moves one column right, or from the
// last column to the first of the next line (adding a line past the last);
// Backspace on a cell that is not being edited empties it.

#include <QObject>
#include <functional>

class QTableWidget;

namespace kovira {

class QtEntryGrid : public QObject {
    Q_OBJECT
public:
    explicit QtEntryGrid(QTableWidget* grid);

    // Cells typed into or not (Backspace empties nothing on a grid that is
    // not typed into).
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    // Moves as Enter does.
    void next();
    // The text of a cell ("" for a cell without an item).
    static QString cellText(const QTableWidget* grid, int row, int column);
    static void setCellText(QTableWidget* grid, int row, int column, const QString& text);

    // A cell was emptied by Backspace.
    std::function<void(int row, int column)> cleared;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* m_grid;
    bool m_editable = true;
};

} // namespace kovira
