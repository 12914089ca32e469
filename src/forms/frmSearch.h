#pragma once
// The field lookup dialog: the rows of one table or view in a grid, searched
// incrementally by the chosen field as the clerk types and sorted by it in
// either order; OK takes the current row.

#include "core/Dialogs.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kovira {

class LookupTable;
class LookupTableModel;

class frmSearch : public QDialog {
    Q_OBJECT
public:
    frmSearch(const LookupRequest& request, QWidget* parent = nullptr);

    QComboBox* cboFieldName() const { return m_cboFieldName; }
    QLineEdit* txtSearch() const { return m_txtSearch; }
    QComboBox* cboSOrder() const { return m_cboSOrder; }
    QTableView* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sortByChoice();
    void searchTyped(const QString& text);
    void showCurrentRow();

    LookupTable* m_rows;
    LookupTableModel* m_model;
    QComboBox* m_cboFieldName;
    QLineEdit* m_txtSearch;
    QComboBox* m_cboSOrder;
    QPushButton* m_cmdOk;
    QPushButton* m_cmdCancel;
    QTableView* m_grid;
    bool m_searchArmed = false;
    bool m_resetting = false;  // the grid forgets its current row while the rows are re-sorted
};

} // namespace kovira
