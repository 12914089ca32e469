#pragma once
// The agents' collections of one month, day by day: one row per agent that
// collected, a column per day, the agent's month total and a total per day.
// A double click (or Insert) on a day of an agent opens the collection sheet
// of that agent and day. Printed as the grid shows it.

#include <QDate>
#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmMonthlyDatewiseDetail : public QWidget {
    Q_OBJECT
public:
    explicit frmMonthlyDatewiseDetail(Session& session, QWidget* parent = nullptr);
    ~frmMonthlyDatewiseDetail() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdShow_Click();
    void cmdPrint_Click();
    // The collection sheet of the agent and day of a cell; nullptr for a
    // cell that is not a day of an agent.
    QWidget* openCollectionSheet(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QDate m_month;
    int m_agentRows = 0;
};

QWidget* openfrmMonthlyDatewiseDetail(Session& session, QWidget* parent);

} // namespace kovira
