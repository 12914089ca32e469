#pragma once
// The deposits and withdrawals of the daily ("PIPG") or monthly ("PIMA")
// deposits date by date between two dates, for every agent or one, with
// their totals; the opener sets MType before the screen is shown. A double
// click (or Insert) on a figure lists, in the grid beside it, the accounts
// behind it with their balances before and at the end of the period; a
// double click on that list sorts it by the clicked column. Each grid prints
// as it stands.

#include "deposits/QtAgentStatement.h"

namespace kovira {

class frmDailyDepoWithdrawal : public QtAgentStatement {
    Q_OBJECT
    Q_PROPERTY(QString MType READ mType WRITE setMType)
public:
    explicit frmDailyDepoWithdrawal(Session& session, QWidget* parent = nullptr);

    const QString& mType() const { return m_mType; }
    // Sets the kind and the look that goes with it (caption, colours).
    void setMType(const QString& kind);

    void cmdOK_Click();
    // Prints the statement (index 0) or the detail (any other index).
    void ARFlatBttn1_Click(int index);
    // The accounts behind a figure of the statement.
    void showDetail(int row, int column);
    // Sorts the detail by a column, lowest first, numbers as numbers.
    void sortDetail(int column);

protected:
    bool statementKey(int key) override;

private:
    bool agentChosen() const;

    QString m_mType = QStringLiteral("PIPG");
};

QWidget* openfrmDailyDepoWithdrawal(Session& session, QWidget* parent);

} // namespace kovira
