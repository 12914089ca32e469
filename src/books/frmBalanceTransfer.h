#pragma once
// The balance transfer voucher: enters, browses, changes and removes the
// "BENT" vouchers of the financial year (those of the agents' commission
// transfer too), one grid line per account or ledger head. Opened from the
// Transactions menu on every voucher of the year, or by a ledger or day book
// on one voucher number (RcptNo).

#include "books/BalanceTransfer.h"

#include <QWidget>
#include <memory>

class QPushButton;
class QTableWidget;

namespace kovira {

class QtEntryGrid;
class QtForm;
class Session;
class VoucherListCommands;

class frmBalanceTransfer : public QWidget {
    Q_OBJECT
public:
    // The grid's columns.
    enum Column { Kind = 0, AcNo, Balance, Name, Credit, Debit, Narration, Code, Head, Spare, Columns };

    // RcptNo: the number of the one voucher of the year to offer; 0 for
    // every voucher of the financial year.
    explicit frmBalanceTransfer(Session& session, QWidget* parent = nullptr, double RcptNo = 0);
    ~frmBalanceTransfer() override;

    const double RcptNo;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    QPushButton* button(const QString& name) const;

    // Runs a command word: "Load", "First", "Previous", "Next", "Last",
    // "Add", "Update", "Cancel", "Remove".
    void doCommand(const QString& word);
    // What a button does, with its preconditions.
    void pressButton(const QString& name);

    bool adding() const { return m_adding; }
    bool recordLocked() const { return m_locked; }
    void lockRecord();
    void unlockRecord();
    // The vouchers the screen walks through, read when it opened.
    const QList<BalanceTransferKey>& VoucherList() const { return m_list; }
    // The heads a ledger-head line offers.
    const QStringList& HeadList() const { return m_heads; }

    // The line of the current cell's row, filled from its account number
    // (column 1) or its head (column 3): balance, name, code and head.
    void FillLine(int row, int column);
    void ShowTotals();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetupGrid();
    void removeVoucher();
    void showRecord();
    void clearFields();
    void fillRecord();
    void changeStatus();
    void setLocked(bool locked);
    void prepareRows(int count);
    void appendRow();
    void cellEdited(int row, int column);
    void leaveCell(int row, int column);
    void kindChosen(int row);
    void narrationLookup();
    QDate balanceDate() const;
    // The grid's lines as typed; an amount that cannot be read is refused
    // (said why, Refused thrown).
    QList<BalanceTransferLine> typedLines();
    bool onVoucher() const { return m_pos >= 0 && m_pos < m_list.size(); }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QtEntryGrid* m_keys = nullptr;
    QStringList m_heads;
    QList<BalanceTransferKey> m_list;
    // The lines of the voucher shown, by grid row, as they were stored.
    QList<BalanceTransferLine> m_stored;
    int m_pos = -1;
    bool m_adding = false;
    bool m_locked = false;
    bool m_filling = false;
    qint64 m_proposed = 0;
    std::unique_ptr<VoucherListCommands> m_commands;
};

QWidget* openfrmBalanceTransfer(Session& session, QWidget* parent);

} // namespace kovira
