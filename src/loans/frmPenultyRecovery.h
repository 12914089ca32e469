#pragma once
// The recovery charge (penalty) of one loan type for one month: OK works the
// charges out (LoanPenalty.h) and lists the loans that get one; the clerk
// marks the loans to charge (Space, Enter, a double click, Select All) and
// Save debits them, each loan once for the month and type.

#include "loans/LoanPenalty.h"

#include <QList>
#include <QWidget>

#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmPenultyRecovery : public QWidget {
    Q_OBJECT
public:
    explicit frmPenultyRecovery(Session& session, QWidget* parent = nullptr);
    ~frmPenultyRecovery() override;

    void cmdOK_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void toggleMark(int row);
    void markAll(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showResults(bool shown);
    void showTotals();
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QList<PenaltyLine> m_lines;
    QDate m_month;
};

QWidget* openfrmPenultyRecovery(Session& session, QWidget* parent);

} // namespace kovira
