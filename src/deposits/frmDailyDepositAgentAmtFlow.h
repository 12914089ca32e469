#pragma once
// An agent's hand-in set day by day against the postings of the agent's
// accounts: for every date of the range what the agent handed in (the
// agent's "PENT" ledger credits), what was posted to the accounts, and the
// running difference of the two running totals. Insert on a day's posting
// figure lists the accounts that make it up.

#include <QWidget>
#include <memory>

class QComboBox;
class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDailyDepositAgentAmtFlow : public QWidget {
    Q_OBJECT
public:
    explicit frmDailyDepositAgentAmtFlow(Session& session, QWidget* parent = nullptr);
    ~frmDailyDepositAgentAmtFlow() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    QTableWidget* detailGrid() const { return m_detail; }

    void cmdOK_Click();
    // The accounts behind the posting figure of a row (Insert on the grid).
    void showPostings(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first four characters of the agent box.
    QString agentNo() const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QComboBox* m_agents = nullptr;
    QTableWidget* m_grid = nullptr;
    QTableWidget* m_detail = nullptr;
};

QWidget* openfrmDailyDepositAgentAmtFlow(Session& session, QWidget* parent);

} // namespace kovira
