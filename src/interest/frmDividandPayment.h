#pragma once
// The dividend payment voucher screen on the master-form navigator: the
// stored vouchers one at a time, and a new one entered as member, voucher
// number, date, scroll number, up to five unsettled years, cheque number,
// paying head and narration. Every voucher saved is printed. The voucher's
// rules are in DividendPayment.h.

#include "interest/DividendPayment.h"
#include "interest/QtYearVoucher.h"

namespace kovira {

class frmDividandPayment : public QtYearVoucher {
    Q_OBJECT
public:
    // vouNo: a voucher to show at once (the voucher drill-down); 0 for none.
    explicit frmDividandPayment(Session& session, QWidget* parent = nullptr, qint64 vouNo = 0);

    // The photo identity button.
    void showPhoto();
    // The member's year grid emptied, with its headings and column widths.
    void SetYearGridHeadings() { SetUpYearGrid(); }

protected:
    QString defaultPayingHead(bool cheque) override;
    qint64 saveVoucher(qint64 storedVouNo) override;
    void removeVoucher(qint64 vouNo) override;
    void showStored(const StoredYearVoucher& stored) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

private:
    void proposeScrollNo();

    qint64 m_proposedScrollNo = 0;
};

QWidget* openfrmDividandPayment(Session& session, QWidget* parent);

} // namespace kovira
