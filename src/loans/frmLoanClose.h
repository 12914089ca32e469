#pragma once
// The loan closing: for a loan and a closing date, its balance, the interest
// due to that date and their sum; where the money comes from (cash or bank,
// or a transfer from one of the member's deposit accounts); Close posts the
// closing voucher, closes the loan and prints the voucher.

#include "loans/LoanTransactions.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace kovira {

class QtForm;
class Session;

class frmLoanClose : public QWidget {
    Q_OBJECT
public:
    explicit frmLoanClose(Session& session, QWidget* parent = nullptr);
    ~frmLoanClose() override;

    // The one screen, shown (or brought forward) beside `opener` with the loan.
    static frmLoanClose* showForLoan(Session& session, QWidget* opener, const QString& lno);

    QtForm& form() const { return *m_form; }

    // Leaving the loan number and the closing date.
    bool checkLoan();
    bool computeClosing();
    // The Close button: PostLoanClosing, then the voucher; the screen closes.
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSource();
    void showTransferBalance();
    void proposeCashBankHead();
    void showFinalAmount();
    QDate closingDate() const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    std::optional<LoanClosingFigures> m_figures;
    qint64 m_proposedRecNo = 0;  // the closing number last proposed
};

} // namespace kovira
