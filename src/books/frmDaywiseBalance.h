#pragma once
// The balance of one ledger head at the start and end of every day of a
// range, with the days kept by the sign of their closing balance; a day's
// line opens that day's day book.

#include <QWidget>

#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDaywiseBalance : public QWidget {
    Q_OBJECT
public:
    explicit frmDaywiseBalance(Session& session, QWidget* parent = nullptr);
    ~frmDaywiseBalance() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdOK_Click();
    // Shows every day, or only those whose closing balance is 0 or more
    // (plus) or below 0 (minus), as the options say.
    void ApplyBalanceFilter();
    // Opens the day book of the day on line `row`.
    void openDay(int row);

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

} // namespace kovira
