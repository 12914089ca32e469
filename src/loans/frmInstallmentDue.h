#pragma once
// The instalment due register: works out the dues of every open loan as on
// a date (the engine's window shows the run), lists the loans whose overdue
// instalments lie in a range, by instalments, loan number or year, filtered
// by recovery category and loan type, with group and grand totals; Space
// marks a loan for the notice and unmarks it; Enter or a double click opens
// its ledger; prints the grid, the due-period balance status, the notice
// report of the marked loans, and opens the overdue notices.

#include <QWidget>

#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmInstallmentDue : public QWidget {
    Q_OBJECT
public:
    explicit frmInstallmentDue(Session& session, QWidget* parent = nullptr);
    ~frmInstallmentDue() override;

    void cmdCalculate_Click();
    void cmdShow_Click();
    void chkWithAddress_Click();
    void cmdPrint_Click();
    void cmdDuePeriodBalanceStatus_Click();
    void cmdSelNotice_Click();
    QWidget* cmdPrintNotice_Click();
    // Space on a row: marks or unmarks its loan.
    void toggleMark(int row);
    // Enter or a double click on a row: the ledger of its loan.
    QWidget* openLedger(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formatGrid();
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmInstallmentDue(Session& session, QWidget* parent);

} // namespace kovira
