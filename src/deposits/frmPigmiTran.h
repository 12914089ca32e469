#pragma once
// The agent's daily collection entry: the day's collection an agent hands in
// at the counter, as one TranMast row of kind "PIPG" and writer code "PENT"
// carrying the agent's number and no account (cash debited, the daily deposit
// head credited), on the transaction screen of its kind; after a save the
// counter receipt of the row just stored is offered. Advance opens the agent
// collection grid.

#include "forms/QtTranForm.h"

namespace kovira {

class frmPigmiTran : public QtTranForm {
    Q_OBJECT
public:
    // RcptNo: the Rno of the one row the day book's drill-down opens; 0 (the
    // menu) for every hand-in.
    explicit frmPigmiTran(Session& session, QWidget* parent = nullptr, double RcptNo = 0);

    // Offers and prints the receipt of the hand-in row `rno`.
    void offerReceipt(qint64 rno);

protected:
    void afterSaved(bool added) override;
    bool validateField(const QString& name) override;
};

QWidget* openfrmPigmiTran(Session& session, QWidget* parent);

} // namespace kovira
