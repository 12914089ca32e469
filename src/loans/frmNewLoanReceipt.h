#pragma once
// The member receipt voucher ("Receipt Transactions"): what a member pays at
// the counter in one visit, one grid line per purpose, and a new loan paid
// out on the same voucher with the lines deducted from it. Opened from the
// Transactions menu on every voucher, or with a receipt serial (RcptNo) on
// that voucher alone; the scroll authorisation starts a new voucher through
// cmdAdd_Click. The rules live in loans/ReceiptVouchers.h.

#include "forms/QtVoucherEntry.h"
#include "loans/QtReceiptLineGrid.h"
#include "loans/ReceiptVouchers.h"

#include <QHash>
#include <QPair>

#include <functional>

namespace kovira {

struct ScrollLine;

// The receipt printout over a range of receipt numbers, when the program has
// one: builds it with its first and last number set. Filled by the shell.
using ReceiptPrintFactory = std::function<QWidget*(Session& session, const QString& from, const QString& to)>;
void setReceiptPrintScreen(ReceiptPrintFactory factory);
// Shows the printout modally for one receipt number; says so when there is
// none.
void openReceiptPrint(Session& session, const QString& recNo);

class frmNewLoanReceipt : public QtVoucherEntry {
    Q_OBJECT
public:
    // rcptNo: the receipt serial (Rec_SrNo) of the one voucher to hold; 0 for all.
    explicit frmNewLoanReceipt(Session& session, QWidget* parent = nullptr, double rcptNo = 0);

    double RcptNo = 0;

    // Starts a new voucher (also the Add button).
    void cmdAdd_Click();
    // Starts the voucher of a member's receipt line of the counter scroll:
    // a new voucher on the line's date with its member and, on the share
    // line, its amount. Saving it marks the line authorised; cancelling
    // leaves the line pending.
    void startScrollReceipt(const ScrollLine& line);
    // The scroll line the voucher being added posts; 0 for none.
    qint64 scrollRno() const { return m_scrollRno; }
    void pressButton(const QString& name) override;
    // Locked while the member field is; a stored voucher is unlocked only
    // where it may still be changed.
    bool recordLocked() const override;
    void unlockRecord() override;

    const QList<double>& vouchers() const { return m_list; }
    int lineCount() const { return m_lines; }
    // The grid row of settings line n.
    static int rowOfLine(int n) { return n + 3; }

    // Member entry and the new-loan line, as leaving their fields runs them.
    void memberEntry();
    bool newLoanLine();
    void recalculate();
    void SetupLineGrid();

protected:
    qsizetype voucherCount() const override { return m_list.size(); }
    void showRecord() override;
    void clearFields() override;
    void setLocked(bool locked) override;
    void startVoucher() override;
    void fillRecord() override;
    void cancelled() override;
    void removeVoucher() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void proposeNumbers();
    void forgetScrollLine();
    void gridKey(QKeyEvent* key);
    void certificateTicked();
    void chequeLeft();
    // Asks whether the loan the voucher names is to be paid out, saying
    // what the save would pay: the loan, the deductions and what is paid.
    bool payOutAgreed(const ReceiptVoucher& v);
    QList<ReceiptGridLine> gridLines() const;
    void putGridLines(const QList<ReceiptGridLine>& lines);
    std::optional<double> storedCountedOf(int line, const QString& acNo) const;
    static std::optional<double> countedOf(const QHash<int, QPair<QString, double>>& counted, int line,
                                           const QString& acNo);

    QList<double> m_list;
    int m_lines = 0;
    bool m_recalc = false;
    KeyedAmounts* m_amounts = nullptr;
    bool m_saidNoLines = false;   // the desk was told it has no receipt lines
    qint64 m_proposedRecNo = -1;
    QString m_proposedSerialNo;  // the receipt serial number proposed while adding
    qint64 m_scrollRno = 0;
    // By line: the loan and what member entry counted of its interest runs
    // stored and not posted, passed to the save while the line names that loan.
    QHash<int, QPair<QString, double>> m_storedCounted;
    QHash<int, QPair<QString, double>> m_interestCounted;
};

QWidget* openfrmNewLoanReceipt(Session& session, QWidget* parent);

} // namespace kovira
