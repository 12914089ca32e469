#pragma once
// The journal screen: enters, browses, changes and removes the journal
// vouchers of the financial year, one grid line per head. Opened from the
// Transactions menu on every voucher of the year, or with the Rno of one of
// its rows (RcptNo) on that voucher alone.

#include "books/JournalVoucher.h"

#include <QWidget>
#include <memory>

class QPushButton;
class QTableWidget;

namespace kovira {

class QtEntryGrid;
class QtForm;
class Session;
class VoucherListCommands;

class frmJournalEntry : public QWidget {
    Q_OBJECT
public:
    // rcptNo: the Rno of a journal row whose voucher alone is offered; 0 for
    // every voucher of the financial year.
    explicit frmJournalEntry(Session& session, QWidget* parent = nullptr, double rcptNo = 0);
    ~frmJournalEntry() override;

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
    // The vouchers the screen walks through.
    const QList<JournalVoucherKey>& vouchers() const { return m_list; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void removeVoucher();
    void showRecord();
    void clearFields();
    void fillRecord();
    void changeStatus();
    void showTotals();
    void setLocked(bool locked);
    void prepareRows(int count);
    void leaveCell(int row, int column);
    void lineEdited(int row);
    // The grid's lines as typed; an amount that cannot be read is refused
    // (said why, Refused thrown).
    QList<JournalLine> typedLines();
    bool onVoucher() const { return m_pos >= 0 && m_pos < m_list.size(); }

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QtEntryGrid* m_keys = nullptr;
    QStringList m_heads;
    QList<JournalVoucherKey> m_list;
    int m_pos = -1;
    bool m_adding = false;
    bool m_locked = false;
    bool m_filling = false;
    qint64 m_proposed = 0;
    std::unique_ptr<VoucherListCommands> m_commands;
};

QWidget* openfrmJournalEntry(Session& session, QWidget* parent);

} // namespace kovira
