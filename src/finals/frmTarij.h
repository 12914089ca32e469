#pragma once
// The Tarij screen: for a period, every head's credits and debits between
// the cash head's opening and closing figures, with the column totals, in
// the grid MSFTarij; Print lays the grid on rptTrial.

#include "finals/FinalStatements.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QPushButton;
class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmTarij : public QWidget {
    Q_OBJECT
public:
    explicit frmTarij(Session& session, QWidget* parent = nullptr);
    ~frmTarij() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* MSFTarij() const { return m_grid; }
    // The Tarij as the grid shows it.
    const StatementGrid& tarij() const { return m_tarij; }

    void cmdShow_Click();
    void cmdPrint_Click();
    // A date left: one after the working date is refused (message 43).
    void dateLeft(const QString& picker);

private:
    void SetGridHeadings();
    void showGrid();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_print = nullptr;
    StatementGrid m_tarij;
    QDate m_from;   // the period of the Tarij shown
    QDate m_to;
    bool m_checkingDate = false;
};

QWidget* openfrmTarij(Session& session, QWidget* parent);

} // namespace kovira
