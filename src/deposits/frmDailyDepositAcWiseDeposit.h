#pragma once
// The check of a daily deposit account's passbook against its postings, week
// by week from its opening: the clerk types the difference found in the book
// for a week, the book posting follows (the computer posting less the
// difference), and Save keeps the differences. The deposit closing opens it
// modally on the account it closes; the reports menu opens it without an
// account, and Load then asks for one.

#include <QDate>
#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDailyDepositAcWiseDeposit : public QWidget {
    Q_OBJECT
public:
    explicit frmDailyDepositAcWiseDeposit(Session& session, QWidget* parent = nullptr);
    ~frmDailyDepositAcWiseDeposit() override;

    // The account under check, its holder and its closing date.
    void preset(const QString& acNo, const QString& name, const QDate& closingDate);

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    QTableWidget* weekGrid() const { return m_week; }

    void cmdLoad_Click();
    void cmdSave_Click();
    // The collections of the week of a row (Insert on the period grid).
    void showWeek(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormatGrids();
    void ShowAverages(const QString& acNo, const QDate& closing);
    // The book posting of a row after an edit: computer posting less difference.
    void bookPostingOf(int row);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QTableWidget* m_week = nullptr;
    QString m_loaded;   // the account whose weeks the grid holds
    bool m_filling = false;
};

QWidget* openfrmDailyDepositAcWiseDeposit(Session& session, QWidget* parent);

} // namespace kovira
