#pragma once
// What the cash book and the bank book share on the master-form navigator: a
// new voucher's number proposed on Add and taken at save from the book's
// series (books/CashBankVoucher.h), the checks of a voucher repeated at save,
// the right to unlock records for a change or removal of a stored voucher,
// each written to the session log, and the open day of the voucher (a
// removal: the stored voucher's day) before Update and Remove.

#include "forms/QtMasterForm.h"

namespace kovira {

class QtCashBankBook : public QtMasterForm {
    Q_OBJECT
protected:
    // book: "CASH" or "BANK", the M_Type and RptMod of its vouchers.
    QtCashBankBook(Session& session, Setup setup, const QString& book, QWidget* parent);

    const QString& book() const { return m_book; }
    const QString& title() const { return m_title; }
    // Shows the next number of the book's series in txtRecNo (Add).
    void proposeVoucherNumber();

    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void writeChanged(const QSqlRecord& stored, const QSqlRecord& row) override;
    void checkRemove(const QSqlRecord& stored) override;
    void removeRow(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterLockMenu(bool locked) override;

private:
    QString m_book;
    QString m_title;
    qint64 m_proposedRecNo = 0;
};

} // namespace kovira
