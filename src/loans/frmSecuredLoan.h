#pragma once
// The loans of a type lent against a deposit (a daily deposit account or a
// fixed-deposit receipt), with the amount due on each and their total; the
// list prints, and a double click opens the loan in the loan master.

#include <QWidget>

#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmSecuredLoan : public QWidget {
    Q_OBJECT
public:
    explicit frmSecuredLoan(Session& session, QWidget* parent = nullptr);
    ~frmSecuredLoan() override;

    void cboLoanType_Click();
    void cmdPrint_Click();
    // A double click on a row: the loan master on its loan.
    QWidget* openLoan(int row);

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmSecuredLoan(Session& session, QWidget* parent);

} // namespace kovira
