#pragma once
// The check of a scheme's personal balances against its general-ledger
// head, day by day over a range.

#include <QWidget>

#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmBalanceDifferance : public QWidget {
    Q_OBJECT
public:
    explicit frmBalanceDifferance(Session& session, QWidget* parent = nullptr);
    ~frmBalanceDifferance() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void Combo1_Click();
    void cboLoanType_Click();
    void cmdShow_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

} // namespace kovira
