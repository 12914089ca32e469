#pragma once
// The deposit closing register: the daily deposit accounts closed between
// two dates, of all agents or of one, each with its closing voucher's
// interest, commission, stationery charge, the deposit closed and what it
// paid out before the loan; subtotals per agent and a grand total when the
// report settings group them ([optPigmiR3] GroupByYN). Printed as the grid
// shows it; a double click on an account prints its closing voucher again.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDailyMonthlyPayament : public QWidget {
    Q_OBJECT
public:
    explicit frmDailyMonthlyPayament(Session& session, QWidget* parent = nullptr);
    ~frmDailyMonthlyPayament() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdOK_Click();
    void cmdPrint_Click();
    // The closing voucher of the account on the row; false for a row
    // without an account.
    bool printVoucherOfRow(int row);

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QList<int> m_accountRows;
    QStringList m_titles;
};

QWidget* openfrmDailyMonthlyPayament(Session& session, QWidget* parent);

} // namespace kovira
