#pragma once
// The loan interest lock: the open loans of a product, a lock mark per loan
// (double-click, Space or Enter toggles it), and Save, which writes the lock
// and the chosen date of the loans whose mark was changed.

#include "books/InterestDateLock.h"

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmInterestCalculationLoack : public QWidget {
    Q_OBJECT
public:
    explicit frmInterestCalculationLoack(Session& session, QWidget* parent = nullptr);
    ~frmInterestCalculationLoack() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    // Lists the open loans of the product chosen in cboLoanType.
    void listLoans();
    void toggleMark(int row);
    void cmdSave();

private:
    void showMark(int row);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QList<LoanLockRow> m_rows;
};

QWidget* openfrmInterestCalculationLoack(Session& session, QWidget* parent);

} // namespace kovira
