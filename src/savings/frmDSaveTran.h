#pragma once
// The dividend saving transaction screen: deposits into and withdrawals from
// the dividend saving accounts (DSaveMast, kind "DSAV", the types of the
// group "SAVING") on the transaction screen of its kind, the dividend credits
// ("DD") of the share dividend among its rows. No member-number field, no
// balance after the amount, no receipt number proposed (the number typed is
// kept, free in the common series, or 0); a withdrawal is limited by the
// account's balance. The audit mark is not consulted here: a row of this kind
// may be changed whatever it holds. Print shows the short receipt of the
// entry as the screen shows it, saved or not.

#include "forms/QtTranForm.h"

namespace kovira {

class frmDSaveTran : public QtTranForm {
    Q_OBJECT
public:
    // RcptNo: the Rno of the one row a ledger's voucher drill-down opens;
    // 0 (the menu) for every dividend saving row.
    explicit frmDSaveTran(Session& session, QWidget* parent = nullptr, double RcptNo = 0);

protected:
    void showRecord(const QSqlRecord& row) override;
};

QWidget* openfrmDSaveTran(Session& session, QWidget* parent);

} // namespace kovira
