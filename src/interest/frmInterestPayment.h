#pragma once
// The compulsory-saving interest payment voucher on the master-form
// navigator: the paid vouchers one at a time, and a new one entered as
// account, voucher number, date, up to five unpaid interest years, cheque
// number, paying head and narration. A paid voucher is never posted again.
// The voucher's rules are in InterestPayment.h.

#include "interest/InterestPayment.h"
#include "interest/QtYearVoucher.h"

namespace kovira {

class frmInterestPayment : public QtYearVoucher {
    Q_OBJECT
public:
    // vouNo: a voucher to show at once (the voucher drill-down); 0 for none.
    explicit frmInterestPayment(Session& session, QWidget* parent = nullptr, qint64 vouNo = 0);

protected:
    QString defaultPayingHead(bool cheque) override;
    qint64 saveVoucher(qint64 storedVouNo) override;
    void removeVoucher(qint64 vouNo) override;
    bool validateField(const QString& name) override;
};

QWidget* openfrmInterestPayment(Session& session, QWidget* parent);

} // namespace kovira
