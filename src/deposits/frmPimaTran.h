#pragma once
// The monthly deposit transaction entry: instalments into and withdrawals
// from the monthly deposit accounts (PimaMast, kind "PIMA", types of the group
// "MONTHLY DEPOSIT") on the transaction screen of its kind, each row carrying
// the account's agent, and the counter receipt of the entry shown. The rows a
// closing posted ("PCLO") are shown, never changed or removed here.

#include "forms/QtTranForm.h"

namespace kovira {

struct SavingReceiptEntry;

class frmPimaTran : public QtTranForm {
    Q_OBJECT
public:
    // RcptNo: the Rno of the one row a ledger's voucher drill-down opens;
    // 0 (the menu) for every monthly deposit row.
    explicit frmPimaTran(Session& session, QWidget* parent = nullptr, double RcptNo = 0);

    SavingReceiptEntry receiptEntry() const;
    // The Print button: the entry as the screen shows it, saved or not.
    void printReceipt();

protected:
    void showRecord(const QSqlRecord& row) override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    bool validateField(const QString& name) override;
    // The rows of the account's closing.
    bool keptRowShown() const override;
    QString keptRowText() const override;

private:
    void showAccountAgent(const QString& acNo);
};

QWidget* openfrmPimaTran(Session& session, QWidget* parent);

} // namespace kovira
