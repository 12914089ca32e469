#pragma once
// The opening-balance screen: the opening balances of all accounts of one
// kind, or of the ledger heads, keyed in one grid and saved to their masters.

#include "masters/OpeningBalances.h"

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmOp_Balance : public QWidget {
    Q_OBJECT
public:
    explicit frmOp_Balance(Session& session, QWidget* parent = nullptr);
    ~frmOp_Balance() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    // A click on the kind list: the grid is rebuilt from the database.
    void LoadOpeningBalances(const QString& kindText);
    void total();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markRow(int row);
    void moveDown();
    // What a message calls the account or head of a grid row.
    QString rowName(int row) const;
    // Why the amount in a cell is not taken, naming its row and column.
    QString cellRefusal(int row, int column) const;
    std::optional<OpeningKind> currentKind() const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid;
    bool m_loading = false;
};

// Opens the opening-balance screen (Masters menu, "Opening Balance").
QWidget* openfrmOp_Balance(Session& session, QWidget* parent);

} // namespace kovira
