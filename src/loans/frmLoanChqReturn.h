#pragma once
// The return of loan cheques that came back unpaid: the cheque receipts of a
// period or of one loan, marked in the grid (double click, Space or Enter),
// reversed on their loans with the charges on Generate.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;
struct LoanChequeReceipt;

class frmLoanChqReturn : public QWidget {
    Q_OBJECT
public:
    explicit frmLoanChqReturn(Session& session, QWidget* parent = nullptr);
    ~frmLoanChqReturn() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdLoad_Click();
    void listLoan();
    void toggleMark(int row);
    void cmdGenerate_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const QList<LoanChequeReceipt>& rows);
    void showMode();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmLoanChqReturn(Session& session, QWidget* parent);

} // namespace kovira
