#pragma once
// The loans repaid from a daily deposit, as on a date: each loan's balance
// and instalment beside the deposit's balance, and what can be transferred.
// A listing only: it writes nothing.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmLoanInstTransferableFromDaily : public QWidget {
    Q_OBJECT
public:
    explicit frmLoanInstTransferableFromDaily(Session& session, QWidget* parent = nullptr);
    ~frmLoanInstTransferableFromDaily() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    void cmdOK_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmLoanInstTransferableFromDaily(Session& session, QWidget* parent);

} // namespace kovira
