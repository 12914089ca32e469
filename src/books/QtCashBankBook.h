#pragma once
// What the cash book and the bank book share on the master-form navigator:
// the book's vouchers (TranMast rows of its M_Type, earliest first, or the
// one row a screen was opened for), the direction cboPayment (money received
// or paid), the amount txtAmt read whole or refused, a new voucher's number
// proposed on Add and taken at save from the book's series
// (books/CashBankVoucher.h), its M_Type and RptMod, the user who posted it,
// the checks of a voucher repeated at save, the right to unlock records for a
// change or removal of a stored voucher, each written to the session log, and
// the open day of the voucher (a removal: the stored voucher's day) before
// Update and Remove.

#include "forms/QtMasterForm.h"

namespace kovira {

class QtCashBankBook : public QtMasterForm {
    Q_OBJECT
public:
    // What a book's screen declares of itself; book: "CASH" or "BANK", the
    // M_Type and RptMod of its vouchers. rcptNo: the one row to hold (its
    // Rno), 0 for every voucher of the book.
    struct Kind {
        QString screenName;
        QString title;
        QString book;
        QList<ControlSpec> controls;
    };

protected:
    QtCashBankBook(Session& session, const Kind& kind, qint64 rcptNo, QWidget* parent);

    const QString& book() const { return m_book; }
    const QString& title() const { return m_title; }
    // Reads the vouchers (load) and gives the direction its own font. The
    // screen's constructor calls it once its controls are set up.
    void loadBook();
    // Shows the next number of the book's series in txtRecNo (Add).
    void proposeVoucherNumber();
    // A voucher's own columns from the fields (its direction and amount, the
    // heads it carries) after the bound ones were copied; adding: a new one.
    virtual void fillVoucher(QSqlRecord& row, double amount, bool adding) = 0;

    // A new voucher starts on the working date, paid, without an amount.
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void writeChanged(const QSqlRecord& stored, const QSqlRecord& row) override;
    void checkRemove(const QSqlRecord& stored) override;
    void removeRow(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterLockMenu(bool locked) override;

private:
    static Setup setup(const Kind& kind, qint64 rcptNo);

    QString m_book;
    QString m_title;
    qint64 m_proposedRecNo = 0;
};

} // namespace kovira
