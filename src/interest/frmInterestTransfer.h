#pragma once
// Interest transfer: lists the unposted interest of one kind and interest
// date, lets the clerk mark rows and give each a destination (SAME, CASH,
// OTHER), correct the amounts, remove the run's unposted rows, and posts the
// marked rows from its panel.

#include <QWidget>
#include <memory>

#include "interest/InterestPosting.h"

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmInterestTransfer : public QWidget {
    Q_OBJECT
public:
    explicit frmInterestTransfer(Session& session, QWidget* parent = nullptr);
    ~frmInterestTransfer() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    // Chooses the kind (and loan type) and the interest date, and loads.
    void loadRun(const QString& kind, const QString& loanType, const QDate& intDate);
    void cmdLoad();
    void cmdTransfer();
    void cmdEdit();
    void cmdRemove();
    void cmdPost();
    void cmdCancel();
    // Prints the list of the kind's interest of the interest date.
    void cmdPrint();
    // Marking on the grid: toggles a data row's mark; a key typed in the
    // destination column chooses its destination.
    void toggleRow(int row);
    void destinationKey(int row, const QString& key);
    void selectAll(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kindChosen();
    QString kind() const;
    int dataRows() const { return int(m_rows.size()); }
    void resetGrid(int rows);
    void editCell(int row, int column);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QTableWidget* m_edit = nullptr;
    QList<InterestListRow> m_rows;
    QList<InterestAmountRow> m_amounts;
    bool m_filling = false;
};

QWidget* openfrmInterestTransfer(Session& session, QWidget* parent);

} // namespace kovira
