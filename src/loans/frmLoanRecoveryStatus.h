#pragma once
// What the loans of one type received month by month within a period of at
// most twelve months, April to March, with the month totals; the grid prints,
// and Enter or a double click on a loan opens its ledger.

#include <QWidget>

#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmLoanRecoveryStatus : public QWidget {
    Q_OBJECT
public:
    explicit frmLoanRecoveryStatus(Session& session, QWidget* parent = nullptr);
    ~frmLoanRecoveryStatus() override;

    void cmdShow_Click();
    void cmdPrint_Click();
    // Leaving the From date: the To date becomes the 31 March that ends its
    // financial year.
    void dtpFrom_Validate();
    // Enter or a double click on a row: the ledger of its loan.
    QWidget* openLedger(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmLoanRecoveryStatus(Session& session, QWidget* parent);

} // namespace kovira
