#pragma once
// The special saving transaction screen: deposits into and withdrawals from
// the special saving accounts (OMSaveMast, kind "OMSV", the types of the
// group "SAVING") on the transaction screen of its kind. No member-number
// field, no balance after the amount, no receipt number proposed (the number
// typed is kept, free in the common series, or 0); a withdrawal is limited by
// the account's balance; the audit mark is honoured. Print shows the short
// receipt of the entry as the screen shows it, saved or not.

#include "forms/QtTranForm.h"

namespace kovira {

class frmOtherSavingTran : public QtTranForm {
    Q_OBJECT
public:
    // RcptNo: the Rno of the one row a ledger's voucher drill-down opens;
    // 0 (the menu) for every special saving row.
    explicit frmOtherSavingTran(Session& session, QWidget* parent = nullptr, double RcptNo = 0);
};

QWidget* openfrmOtherSavingTran(Session& session, QWidget* parent);

} // namespace kovira
