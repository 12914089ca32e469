#pragma once
// The frame of the daily deposit statements that are read agent by agent: the
// period (dtpFrom, dtpTo, proposing the working date), the agent box (txtANO,
// typed or chosen, with the agents' lookup on Ctrl+Space and Page Down), the
// statement grid (VSFlexGrid1) and beside it the grid of the accounts behind
// one of its figures (VSFlexGrid2), then the screen's buttons. A key pressed
// on the statement grid goes to the screen's statementKey (Insert lists the
// accounts behind the current figure).

#include "forms/QtFormBuilder.h"
#include "printing/GridPrint.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QTableWidget;

namespace kovira {

class Session;

class QtAgentStatement : public QWidget {
    Q_OBJECT
public:
    ~QtAgentStatement() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    QTableWidget* detailGrid() const { return m_detail; }

protected:
    // Both grids without column headers, read-only, their columns as
    // designed (twips), their first `headingRows` rows kept for headings.
    QtAgentStatement(Session& session, QWidget* parent, const QString& name, const QString& caption,
                     const QList<GridPrintColumn>& statementColumns, const QList<GridPrintColumn>& detailColumns,
                     int headingRows,
                     const QList<ControlSpec>& buttons);

    // Fills the agent box (through `fill`), leaves it empty and listens to
    // its keys and the statement grid's.
    void setUpAgentBox(const std::function<void(QComboBox*)>& fill);
    // A key pressed on the statement grid; true when the screen used it up.
    virtual bool statementKey(int key);

    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QComboBox* m_agents = nullptr;
    QTableWidget* m_grid = nullptr;
    QTableWidget* m_detail = nullptr;
};

} // namespace kovira
