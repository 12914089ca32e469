#pragma once
// Loan against a daily deposit ("Loan against Daily Deposit"): the loans
// secured on an agent-collected daily deposit (LoanMast, FrmType "PIPG") on
// the master-form navigator. The product chosen proposes the next loan
// number; the deposit account shows its holder, agent, balance and age and
// proposes the amount as the product's share of the balance (LoanPer) and
// the product's rate; an amount above that limit is asked about. Update
// checks all of it again and writes the loan and its payout (at the counter
// from a cash or bank head, or by transfer into a saving, loan, compulsory
// saving or monthly deposit account) in one transaction, then prints the
// new-loan receipt. A stored loan is shown, found and removed, never posted
// again.

#include "forms/QtMasterForm.h"
#include "loans/DailyDepositLoans.h"
#include "loans/LoanAccounts.h"

#include <optional>

namespace kovira {

class frmDailyDepositLoan : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmDailyDepositLoan(Session& session, QWidget* parent = nullptr);

    void cmdFind_Click();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added) override;
    void afterSaved(bool added) override;
    void checkRemove(const QSqlRecord& stored) override;
    void removeRow(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

private:
    QString product() const;
    QString productSection() const;
    void productChosen();
    void showPaymentFields(const QString& mode);
    void showDepositDetails(const DailyDepositAccount& account);
    DailyLoanPayout payout(const QString& lno) const;

    bool loanNoCheck();
    bool depositCheck();
    bool amountCheck();
    bool transferAccountCheck();
    void chequeNoCheck();
    bool sanctionDateCheck();
    // Whether the amount may go above the deposit's limit: asked unless the
    // clerk already said yes to this amount on this account.
    bool amountWithinLimitOrAccepted(const QString& num, double amount, double limit);

    NewLoanNumber m_number;
    // The amount above the limit that the clerk accepted, and on which account.
    std::optional<std::pair<QString, double>> m_accepted;
    // The receipt of the loan being saved, as the screen held it.
    NewLoanReceiptEntry m_receipt;
};

QWidget* openfrmDailyDepositLoan(Session& session, QWidget* parent);

} // namespace kovira
