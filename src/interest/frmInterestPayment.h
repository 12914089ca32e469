#pragma once
// The compulsory-saving interest payment voucher on the master-form
// navigator: the paid vouchers one at a time, and a new one entered as
// account, voucher number, date, up to five unpaid interest years, cheque
// number, paying head and narration. The voucher's rules are in
// InterestPayment.h.

#include "forms/QtMasterForm.h"
#include "interest/InterestPayment.h"
#include "interest/QtYearVoucher.h"

class QComboBox;
class QTableWidget;

namespace kovira {

class frmInterestPayment : public QtMasterForm {
    Q_OBJECT
public:
    // vouNo: a voucher to show at once (the voucher drill-down); 0 for none.
    explicit frmInterestPayment(Session& session, QWidget* parent = nullptr, qint64 vouNo = 0);

    QTableWidget* yearGrid() const { return m_years.grid(); }
    // Every compulsory-saving interest row of the account with its amount and
    // paid date, then a blank row and the total of all of them.
    void FillYearGrid(const QString& acNo);
    // The account check: padded, named, its unpaid years offered in every
    // slot; a change of account clears the slots.
    bool checkAccount();
    // A slot's year chosen or typed: its amount and head, and the total.
    void yearChanged(int slot);

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void writeChanged(const QSqlRecord& stored, const QSqlRecord& row) override;
    void removeRow(const QSqlRecord& stored) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

private:
    InterestVoucher voucherOnScreen() const;
    QComboBox* slot(int n) const;

    QtYearVoucher m_years;
    qint64 m_proposedVouNo = 0;
};

QWidget* openfrmInterestPayment(Session& session, QWidget* parent);

} // namespace kovira
