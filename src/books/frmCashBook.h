#pragma once
// The cash book: the society's cash vouchers, money received into the cash
// head from another head and money paid out of it (books/CashBankVoucher.h),
// one voucher at a time on the master-form navigator. Opened from the menu it
// holds every cash voucher, earliest first; opened for one row (RcptNo, the
// Rno of a cash row) it holds that voucher alone.
//
// A new voucher takes the next number of the cash book's series when it is
// saved (the number shown on Add is a proposal); a stored voucher is changed
// (after Unlock Record) or removed only by a user with the right to unlock
// records, and each change is written to the session log. Print prints the
// stored voucher shown on the single voucher form.

#include "books/CashBankVoucher.h"
#include "books/QtCashBankBook.h"

namespace kovira {

class frmCashBook : public QtCashBankBook {
    Q_OBJECT
public:
    explicit frmCashBook(Session& session, QWidget* parent = nullptr, qint64 RcptNo = 0);

    // The cash head every new voucher carries in Cr_Ac.
    const QString& cashHead() const { return m_cashHead; }

    // The Print button.
    void printVoucher();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillVoucher(QSqlRecord& row, double amount, bool adding) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

private:
    QString m_cashHead;
    QStringList m_cashHeads;
    // The stored voucher shown: where its cash head stands, and the
    // direction and amount as shown. A change that leaves both as shown
    // keeps the row's amounts as they are stored.
    CashHeadColumn m_column = CashHeadColumn::Credit;
    QString m_shownPayment;
    QString m_shownAmount;
};

QWidget* openfrmCashBook(Session& session, QWidget* parent);

} // namespace kovira
