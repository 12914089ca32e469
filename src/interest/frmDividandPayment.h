#pragma once
// The dividend payment voucher screen on the master-form navigator: the
// stored vouchers one at a time, and a new one entered as member, voucher
// number, date, up to five unsettled years, cheque number, paying head and
// narration. The voucher's rules are in DividendPayment.h.

#include "forms/QtMasterForm.h"
#include "interest/DividendPayment.h"
#include "interest/QtYearVoucher.h"

class QComboBox;
class QTableWidget;

namespace kovira {

class frmDividandPayment : public QtMasterForm {
    Q_OBJECT
public:
    // vouNo: a voucher to show at once (the voucher drill-down); 0 for none.
    explicit frmDividandPayment(Session& session, QWidget* parent = nullptr, qint64 vouNo = 0);

    QTableWidget* yearGrid() const { return m_years.grid(); }
    // Every dividend year of the member with amount and paid date, then a
    // blank row and the total of all of them.
    void FillYearGrid(const QString& mno);
    // The member-number check: padded, named, its unsettled years offered in
    // every slot; a change of member clears the slots.
    bool checkMember();
    // A slot's year chosen or typed: its amount and head, and the total.
    void yearChanged(int slot);
    // The photo identity button.
    void showPhoto();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void writeChanged(const QSqlRecord& stored, const QSqlRecord& row) override;
    void removeRow(const QSqlRecord& stored) override;
    void afterSaved(bool added) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

private:
    DividendVoucher voucherOnScreen() const;
    QComboBox* slot(int n) const;
    void proposeScrollNo();

    QtYearVoucher m_years;
    qint64 m_proposedVouNo = 0;
    qint64 m_proposedScrollNo = 0;
    qint64 m_savedVouNo = 0;
};

QWidget* openfrmDividandPayment(Session& session, QWidget* parent);

} // namespace kovira
