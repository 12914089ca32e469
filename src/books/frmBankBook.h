#pragma once
// The bank book: the society's bank vouchers, money received into one of its
// bank heads or paid out of it against any other head, with the party's
// cheque (money received) or the society's own cheque (money paid)
// (books/CashBankVoucher.h), on the master-form navigator. Opened from the
// menu it holds every bank voucher; opened for one row (RcptNo) it holds that
// row only when it is a bank voucher, and says so otherwise.
//
// As in the cash book, a new voucher's number is taken at save, and a stored
// voucher is changed or removed only with the right to unlock records,
// written to the session log. Add proposes the society's next cheque number.

#include "books/QtCashBankBook.h"

namespace kovira {

class frmBankBook : public QtCashBankBook {
    Q_OBJECT
public:
    explicit frmBankBook(Session& session, QWidget* parent = nullptr, qint64 RcptNo = 0);

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillVoucher(QSqlRecord& row, double amount, bool adding) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the party's cheque frame for money received, the society's
    // cheque number for money paid.
    void showPaymentFields();
    bool bankHeadCheck();

};

QWidget* openfrmBankBook(Session& session, QWidget* parent);

} // namespace kovira
