#pragma once
// The loan transaction screen: a payment of a loan to its borrower (the debit
// amount) or an instalment received (the credit amount), one TranMast row of
// kind "LOAN" each, on the transaction screen of its kind; a payment is
// marked a payout of the loan (Payment "PAYOUT") and is refused past the
// loan's sanction. The loan number
// shows its holder, its balance and its product's loan head (the credit
// head); the type sets the debit head, the narration and the side; the
// instalment is offered in the credit amount. Print prints the counter
// receipt of the stored entry shown; Advance opens the batch of instalments.
// A row that charged the loan its interest by hand (the multiple entry) goes
// with the days it covered: they are charged again by what comes next.

#include "forms/QtTranForm.h"

#include <QStringList>

#include <optional>

namespace kovira {

struct SavingReceiptEntry;

class frmLoanTran : public QtTranForm {
    Q_OBJECT
public:
    // RcptNo: the Rno of the one row a ledger's voucher drill-down opens;
    // 0 (the menu) for every loan row.
    explicit frmLoanTran(Session& session, QWidget* parent = nullptr, double RcptNo = 0);

    // Leaving the type: its debit head, narration and side.
    void ApplyTranType();
    // What Print prints: the entry shown as it is stored.
    SavingReceiptEntry receiptEntry() const;
    void printReceipt();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool adding) override;
    void checkRemove(const QSqlRecord& stored) override;
    void removeRow(const QSqlRecord& stored) override;
    bool validateField(const QString& name) override;
    QString lookup(const QString& field, const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<double> handChargeChange(const QSqlRecord& stored, const QSqlRecord& row);
    void refuseUncoveredHandCharge(const QSqlRecord& stored, const QSqlRecord& row, bool adding);
    bool validateLoan();
    void loadTypeHeads();

    QStringList m_bHead;
    QStringList m_bNarr;
};

QWidget* openfrmLoanTran(Session& session, QWidget* parent);

} // namespace kovira
