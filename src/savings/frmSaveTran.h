#pragma once
// The ordinary saving transaction screen: deposits into and withdrawals from
// the saving accounts (SaveMast, kind "SAVE", types of the group "SAVING") on
// the transaction screen of its kind, and the counter receipt of the saved
// entry shown, printed as it is saved.

#include "forms/QtTranForm.h"

namespace kovira {

struct SavingReceiptEntry;

class frmSaveTran : public QtTranForm {
    Q_OBJECT
public:
    // RcptNo: the Rno of the one row a ledger's voucher drill-down opens;
    // 0 (the menu) for every saving row.
    explicit frmSaveTran(Session& session, QWidget* parent = nullptr, double RcptNo = 0);

    // What the Print button prints for a saved row.
    SavingReceiptEntry receiptEntry(const QSqlRecord& row) const;
    // The Print button.
    void printReceipt();
};

QWidget* openfrmSaveTran(Session& session, QWidget* parent);

} // namespace kovira
