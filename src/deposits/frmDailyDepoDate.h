#pragma once
// The agents' commission of a period: every open agent's daily and monthly
// collections with the commission on them, the deductions, the petrol
// allowance and the net payable (Show), their transfer into the ledger
// (Tran. [ SAVE ]), the printed collection totals, agent-wise or account-wise
// by RepoType (Print), and an agent's collections day by day (Insert on the
// agent's line). A double click prints the grid as it stands.
//
// The transfer posts what Show computed for the dates Show used; dates
// changed since are refused until Show runs again.

#include "deposits/AgentCommission.h"

#include <QWidget>
#include <memory>
#include <optional>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDailyDepoDate : public QWidget {
    Q_OBJECT
    // 1 agent-wise (the menu), 2 account-wise; anything else keeps the
    // screen's own caption. Set before the screen is shown.
    Q_PROPERTY(int RepoType READ repoType WRITE setRepoType)
public:
    explicit frmDailyDepoDate(Session& session, QWidget* parent = nullptr);
    ~frmDailyDepoDate() override;

    int repoType() const { return m_repoType; }
    void setRepoType(int type);

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdShow_Click();
    void cmdTransfertoSave_Click();
    void cmdPrint_Click();
    // The day-wise detail of the agent on the grid's current line.
    QWidget* openAgentDetail();
    void printGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formatGridHeadings();
    void fillGrid(const AgentCommission& c);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    int m_repoType = 0;
    std::optional<AgentCommission> m_shown;
};

QWidget* openfrmDailyDepoDate(Session& session, QWidget* parent);

} // namespace kovira
