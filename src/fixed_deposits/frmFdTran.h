#pragma once
// The fixed-deposit transaction entry: single rows of a deposit receipt
// (kind "FIXD", the receipt number as the account), on the transaction screen
// of its kind, with a receipt number the clerk types. A closed receipt takes
// no new entry. The rows of a closing or renewal ("FCLO") and a receipt's
// opening entry ("NewFD") are shown, never changed or removed here: their own
// screens (the closing's re-open, the deposit master) do that.

#include "forms/QtTranForm.h"

namespace kovira {

class frmFdTran : public QtTranForm {
    Q_OBJECT
public:
    // RcptNo: the Rno of the one row a ledger's voucher drill-down opens;
    // 0 (the menu) for every fixed-deposit row.
    explicit frmFdTran(Session& session, QWidget* parent = nullptr, double RcptNo = 0);

protected:
    void clearFields() override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    bool validateField(const QString& name) override;
    // The rows of the deposit's closing or renewal, and its opening entry.
    bool keptRowShown() const override;
    QString keptRowText() const override;
};

QWidget* openfrmFdTran(Session& session, QWidget* parent);

} // namespace kovira
