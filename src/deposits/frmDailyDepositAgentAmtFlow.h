#pragma once
// An agent's hand-in set day by day against the postings of the agent's
// accounts: for every date of the range what the agent handed in (the
// agent's "PENT" ledger credits), what was posted to the accounts, and the
// running difference of the two running totals. Insert on a day's posting
// figure lists the accounts that make it up.

#include "deposits/QtAgentStatement.h"

namespace kovira {

class frmDailyDepositAgentAmtFlow : public QtAgentStatement {
    Q_OBJECT
public:
    explicit frmDailyDepositAgentAmtFlow(Session& session, QWidget* parent = nullptr);

    void cmdOK_Click();
    // The accounts behind the posting figure of a row (Insert on the grid).
    void showPostings(int row, int column);

protected:
    bool statementKey(int key) override;

private:
    // The first four characters of the agent box.
    QString agentNo() const;
};

QWidget* openfrmDailyDepositAgentAmtFlow(Session& session, QWidget* parent);

} // namespace kovira
