#pragma once
// The NPA register as on a date: every running loan of the products not lent
// against a deposit that still owes, with its repayments, its balance split
// into principal and the part above the sanction, its NPA date, its class by
// the instalments overdue and the provision; a totals row closes it. The grid
// prints in landscape.

#include <QWidget>

#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmNPAStatement : public QWidget {
    Q_OBJECT
public:
    explicit frmNPAStatement(Session& session, QWidget* parent = nullptr);
    ~frmNPAStatement() override;

    void cmdOK_Click();
    void cmdPrint_Click();

private:
    void writeHeadings();
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmNPAStatement(Session& session, QWidget* parent);

} // namespace kovira
