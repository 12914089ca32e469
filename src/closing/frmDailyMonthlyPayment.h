#pragma once
// The payment status summary of the daily and monthly deposits over a
// period: for each kind, the accounts that fell due before the period
// ("Previous Pending") and those falling due within it ("Current Period"),
// an account falling due twelve months after it was opened, with their
// balance at the start of the period and now, how many there are, how many
// were paid out (closed) within the period and how many remain unpaid.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDailyMonthlyPayment : public QWidget {
    Q_OBJECT
public:
    explicit frmDailyMonthlyPayment(Session& session, QWidget* parent = nullptr);
    ~frmDailyMonthlyPayment() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdShow_Click();

private:
    // Rows 1 and 2 (daily deposits) and rows 3 and 4 (monthly deposits) for
    // the dates typed.
    void ShowDailyDepositStatus(const QDate& from, const QDate& to);
    void ShowMonthlyDepositStatus(const QDate& from, const QDate& to);
    void showStatus(int firstRow, const QString& kind, const QDate& from, const QDate& to);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmDailyMonthlyPayment(Session& session, QWidget* parent);

} // namespace kovira
