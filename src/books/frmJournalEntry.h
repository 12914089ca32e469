#pragma once
// The journal screen: enters, browses, changes and removes the journal
// vouchers of the financial year, one grid line per head. Opened from the
// Transactions menu on every voucher of the year, or with the Rno of one of
// its rows (RcptNo) on that voucher alone.

#include "books/JournalVoucher.h"
#include "forms/QtVoucherEntry.h"

namespace kovira {

class frmJournalEntry : public QtVoucherEntry {
    Q_OBJECT
public:
    // rcptNo: the Rno of a journal row whose voucher alone is offered; 0 for
    // every voucher of the financial year.
    explicit frmJournalEntry(Session& session, QWidget* parent = nullptr, double rcptNo = 0);

    // The vouchers the screen walks through.
    const QList<JournalVoucherKey>& vouchers() const { return m_list; }

protected:
    qsizetype voucherCount() const override { return m_list.size(); }
    void showRecord() override;
    void clearFields() override;
    void startVoucher() override;
    void fillRecord() override;
    void savedLater(qint64 number) override;
    void removeVoucher() override;
    QDate shownDate() const override { return m_list.at(m_pos).date; }

private:
    // The voucher typed, saved as `recNo` on `date`, on the list.
    void takeSaved(qint64 recNo, const QDate& date);
    void prepareRows(int count);
    void leaveCell(int row, int column);
    void lineEdited(int row);
    // The grid's lines as typed; an amount that cannot be read is refused
    // (said why, Refused thrown).
    QList<JournalLine> typedLines();

    QStringList m_heads;
    QList<JournalVoucherKey> m_list;
    qint64 m_proposed = 0;
};

QWidget* openfrmJournalEntry(Session& session, QWidget* parent);

} // namespace kovira
