#pragma once
// The balance transfer voucher: enters, browses, changes and removes the
// "BENT" vouchers of the financial year (those of the agents' commission
// transfer too), one grid line per account or ledger head. Opened from the
// Transactions menu on every voucher of the year, or by a ledger or day book
// on one voucher number (RcptNo).

#include "books/BalanceTransfer.h"
#include "forms/QtVoucherEntry.h"

namespace kovira {

class frmBalanceTransfer : public QtVoucherEntry {
    Q_OBJECT
public:
    // The grid's columns.
    enum Column { Kind = 0, AcNo, Balance, Name, Credit, Debit, Narration, Code, Head, Spare, Columns };

    // RcptNo: the number of the one voucher of the year to offer; 0 for
    // every voucher of the financial year.
    explicit frmBalanceTransfer(Session& session, QWidget* parent = nullptr, double RcptNo = 0);

    const double RcptNo;

    // The vouchers the screen walks through, read when it opened.
    const QList<BalanceTransferKey>& VoucherList() const { return m_list; }
    // The heads a ledger-head line offers.
    const QStringList& HeadList() const { return m_heads; }

    // The line of the current cell's row, filled from its account number
    // (column 1) or its head (column 3): balance, name, code and head.
    void FillLine(int row, int column);
    void ShowTotals() { showTotals(); }

protected:
    qsizetype voucherCount() const override { return m_list.size(); }
    void showRecord() override;
    void clearFields() override;
    void startVoucher() override;
    void fillRecord() override;
    void removeVoucher() override;
    QDate shownDate() const override { return m_list.at(m_pos).date; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupGrid();
    void cellEdited(int row, int column);
    void leaveCell(int row, int column);
    void kindChosen(int row);
    void narrationLookup();
    QDate balanceDate() const;
    // The grid's lines as typed; an amount that cannot be read is refused
    // (said why, Refused thrown).
    QList<BalanceTransferLine> typedLines();

    QStringList m_heads;
    QList<BalanceTransferKey> m_list;
    // The lines of the voucher shown, by grid row, as they were stored.
    QList<BalanceTransferLine> m_stored;
    qint64 m_proposed = 0;
};

QWidget* openfrmBalanceTransfer(Session& session, QWidget* parent);

} // namespace kovira
