#pragma once
// The recovery statement ("Vasulat Patrak [ Vew/ Modify/ Print ]"): a
// month's unposted list of one office or of all offices, corrected in the
// grid with running totals, saved, printed as the letter to the office,
// posted as receipts (the posting frame), and a member's office ID changed
// within the month (the ID-change frame, opened by Insert on the grid).

#include "recovery/RecoveryStatement.h"

#include <QWidget>
#include <memory>
#include <optional>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmVasuVMP : public QWidget {
    Q_OBJECT
public:
    explicit frmVasuVMP(Session& session, QWidget* parent = nullptr);
    ~frmVasuVMP() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    // Rows of the statement shown (0 before any Show).
    int statementRows() const { return m_rows; }
    int totalsRow() const { return m_rows + 1; }

    void cmdShow_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdTransfer_Click();
    void CmdFrOk_Click();
    void cmdChange_Click();
    void showIdChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutStatementGrid();
    void recomputeTotals(int row);
    void moveOnEnter();
    QList<StatementLine> gridLines() const;
    StatementSelection typedSelection() const;
    void proposeReceiptNo();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    std::optional<StatementSelection> m_shown;
    int m_rows = 0;
    bool m_filling = false;
};

QWidget* openfrmVasuVMP(Session& session, QWidget* parent);

} // namespace kovira
