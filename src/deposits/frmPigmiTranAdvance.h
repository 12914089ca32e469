#pragma once
// The agent collection grid: every agent beside the amount handed in on a
// chosen date, the day's total under them; an amount typed for an agent
// replaces the agent's "AD" hand-in row of that date.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class QtTranForm;
class Session;

class frmPigmiTranAdvance : public QWidget {
    Q_OBJECT
public:
    explicit frmPigmiTranAdvance(Session& session, QWidget* parent = nullptr);
    ~frmPigmiTranAdvance() override;

    // The one shared screen, shown (or brought forward) beside `opener`.
    static frmPigmiTranAdvance* showShared(Session& session, QWidget* opener);
    // The daily entry screens (the agents' hand-ins, the withdrawals): their
    // receipt is offered after Update, so Print is hidden, and Advance opens
    // the shared grid. The credit head stays unkeyed (TrMainAc "N") unless
    // the society says otherwise.
    static void setUpDailyEntry(QtTranForm& screen);

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    // Shows the amounts of the date chosen.
    void LoadAgentAmounts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillAgents();
    void amountEdited(int row, int column);
    void showTotal();
    QDate chosenDate() const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    int m_agents = 0;
    bool m_filling = false;
};

} // namespace kovira
