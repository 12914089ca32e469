#pragma once
// The compulsory saving transaction screen: deposits into and withdrawals
// from the compulsory saving accounts (CsavMast, kind "CSAV", types of the
// group "COMPULSORY SAVING") on the transaction screen of its kind, with what
// this kind does its own way:
//
// - the account is its compulsory saving number, sought in CsavMast
//   (message 25 when there is no account at all, 26 when the number is not
//   there), with the holder and balance shown; there is no member number;
// - the receipt number is typed by the clerk, never proposed; a typed number
//   must be free in the receipt series;
// - a type, when its box is left, proposes its head and narration
//   (CoTypMas BHead, BNarr) and chooses the amount field by its side;
// - "C.S. Clear" starts an entry that clears the account: leaving the date
//   shows the interest earned since the account's last interest date and
//   proposes the balance with that interest as the withdrawal; Update pays
//   the interest as its own "CSVI" row (out of the balance), records the
//   days it paid as the clearing's period of interest days (which moves the
//   account's LastIntDate to the transaction date) and debits the account
//   with the rest, all in one transaction;
// - a stored clearing keeps its account, date and interest; its removal,
//   of either of its two rows, removes both and gives the account back the
//   days its interest paid, unless a later period or the account's closing
//   stands after them (said in words, nothing removed);
// - no amount is weighed when its field is left; at save a withdrawal above
//   the balance is refused, and in a clearing the interest is computed again
//   for the account and date being saved;
// - "Voucher" prints the withdrawal voucher of the entry shown, saved or not.

#include "forms/QtTranForm.h"
#include "printing/CompWithdrawalVoucher.h"

#include <QDate>
#include <optional>

class QLabel;

namespace kovira {

class frmCsavTran : public QtTranForm {
    Q_OBJECT
public:
    // RcptNo: the Rno of the one row a ledger's voucher drill-down opens;
    // 0 (the menu) for every compulsory saving row.
    explicit frmCsavTran(Session& session, QWidget* parent = nullptr, double RcptNo = 0);

    // "C.S. Clear": a new entry that clears an account.
    void clearAccount();
    bool closingMode() const { return m_closing; }

    // What the Voucher button prints: the fields as they stand, and for the
    // stored entry row of a clearing the interest its own row paid with it;
    // nothing when the debit amount cannot be read whole (the clerk is told
    // so).
    std::optional<CompWithdrawalEntry> voucherEntry();
    // The Voucher button.
    void printWithdrawalVoucher();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void checkRemove(const QSqlRecord& stored) override;
    void removeRow(const QSqlRecord& stored) override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTypes();
    void applyTranType();
    bool validateAccount();
    bool validateDate();
    void showInterest(const QString& acNo, const QDate& date);
    void setClosingMode(bool on);
    void enableAmounts();

    QStringList m_dbcr;   // the side, head and narration of the type at the
    QStringList m_bhead;  // same position of cboTranType
    QStringList m_bnarr;
    QLabel* m_lblIntAmt = nullptr;
    QLabel* m_lblInterest = nullptr;
    bool m_closing = false;
    // The interest last shown, and for which account and date.
    std::optional<double> m_interest;
    double m_interestStored = 0;  // of m_interest, the runs stored and not posted
    QString m_interestAcNo;
    QDate m_interestDate;
};

QWidget* openfrmCsavTran(Session& session, QWidget* parent);

} // namespace kovira
