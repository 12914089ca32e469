#pragma once
// The daily deposit withdrawal entry ("Daily Deposit Withdrawal Entry"): the
// withdrawals of the daily deposit accounts on the transaction screen of
// their kind, over their PipgTran rows. Every save writes the withdrawal and
// its ledger row together, the withdrawal's number taken at save from its own
// series; Remove takes both; after a save the counter receipt is offered.
// Advance opens the agent collection grid.

#include "forms/QtTranForm.h"

namespace kovira {

class frmDailyDepoWithdrawalEntry : public QtTranForm {
    Q_OBJECT
public:
    explicit frmDailyDepoWithdrawalEntry(Session& session, QWidget* parent = nullptr);

    // Offers and prints the receipt of the withdrawal on screen.
    void offerReceipt();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void writeChanged(const QSqlRecord& stored, const QSqlRecord& row) override;
    void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added) override;
    void removeRow(const QSqlRecord& stored) override;
    void afterSaved(bool added) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

private:
    void showBalance(const QString& acNo);
    void check(const QSqlRecord& stored, const QSqlRecord& row);
};

QWidget* openfrmDailyDepoWithdrawalEntry(Session& session, QWidget* parent);

} // namespace kovira
