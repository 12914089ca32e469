#pragma once
// The voucher-entry screen: the screens that enter, browse, change and remove
// vouchers of several lines under a number and a date, walking a list of
// vouchers of their own (the journal, the balance transfer, the receipt
// vouchers). It builds the screen from its fields, its line grid and its
// command buttons, runs the commands through VoucherListCommands, and holds
// what such screens share: the guarded commands, the lock menu of the right
// button, the refusals of a typed number and date, and for a voucher whose
// lines each carry a credit or a debit, the entry grid with its totals and
// its balance check.
//
// A screen derives from it, declares its controls and grid in a Setup, and
// gives the steps that read and write its vouchers (the list, the voucher
// shown, the save, the removal) and its lines' columns and rules.

#include "forms/QtEntryGrid.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtVoucherList.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QPushButton;
class QTableWidget;

namespace kovira {

class Session;

// The command buttons of a voucher-entry screen, in their usual order.
extern const char* const kVoucherButtons[9][2];

class QtVoucherEntry : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString screenName;           // localisation and the error display
        QList<ControlSpec> controls;  // the fields and the grid; the command buttons follow them
        CommandButtons buttons = kVoucherButtons;
        QString grid;                 // the line grid's object name
        QList<int> rightAligned;      // its columns that stand to the right (amounts)
        QString numberField;          // the voucher's number, typed while adding
        QString numberCaption;        // its caption in refusals
        QString dateField = QStringLiteral("dtpTranDate");
    };

    // The Setup of a voucher that balances (see balancedLines): its number
    // txtRecNo ("Jrnl No"), its date, the line grid VSFlexGrid1 of
    // `columns` columns (of which `rightAligned` stand to the right), and
    // under it the totals lblTotCr and lblTotDr.
    static Setup balancedSetup(const QString& screenName, int columns, const QList<int>& rightAligned);

    ~QtVoucherEntry() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    QPushButton* button(const QString& name) const;

    // Runs a command word: "Load", "First", "Previous", "Next", "Last",
    // "Add", "Update", "Cancel", "Remove".
    void doCommand(const QString& word);
    // What a button does, with its preconditions: Update while the typed
    // day is open, Remove on a voucher shown whose day (shownDate) is open.
    virtual void pressButton(const QString& name);

    bool adding() const { return m_adding; }
    // Locked: the voucher shown is browsed, not changed.
    virtual bool recordLocked() const { return m_locked; }
    // Lock Record and Unlock Record of the right-button menu.
    void lockRecord();
    virtual void unlockRecord();

protected:
    QtVoucherEntry(Session& session, Setup setup, QWidget* parent);

    // The screen's steps, as VoucherListCommands runs them.
    virtual qsizetype voucherCount() const = 0;
    virtual void showRecord() = 0;
    virtual void clearFields() = 0;
    // By default the flag of recordLocked, and the number typed only while
    // adding (a stored voucher's number is its key).
    virtual void setLocked(bool locked);
    virtual void startVoucher() = 0;
    virtual void fillRecord() = 0;
    // The voucher typed was found saved, as `number`, after the answer to
    // its save was lost (the save had thrown): the screen takes it onto its
    // list as fillRecord would have. By default nothing: the voucher stays
    // shown, locked.
    virtual void savedLater(qint64 number) { Q_UNUSED(number); }
    virtual void cancelled() {}
    virtual void removeVoucher() = 0;
    // The date of the voucher shown (Remove asks whether its day is open).
    virtual QDate shownDate() const { return {}; }

    bool onVoucher() const { return m_commands->onVoucher(); }
    // Something was typed: Update and Cancel stand, unless the voucher is locked.
    void changeStatus();
    // The number typed while adding, read whole; otherwise said (the cursor
    // back on the field) and Refused thrown; with `emptyRefused` an empty
    // field too.
    qint64 typedNumber(bool emptyRefused);
    // The date typed, read whole; otherwise said and Refused thrown; with
    // `emptyRefused` an empty field too (else it gives no date).
    QDate typedDate(bool emptyRefused);

    // The lines of a voucher that balances: each line carries a credit or a
    // debit in the columns given, totalled in lblTotCr and lblTotDr. The
    // keys of the entry grid follow (made after the grid's delegate, whose
    // editors they follow): Delete takes a line out of an unlocked voucher,
    // the focus stays in the grid while the totals differ (but for Cancel,
    // Exit and Update), and a key typed in the date field lets Update stand.
    QtEntryGrid* balancedLines(int credit, int debit);
    void showTotals();
    void clearTotals();
    // A line carries its amount on one side: an amount typed in `column`
    // (the credit or the debit) empties the other.
    void oneSideOnly(int row, int column);
    struct LineAmounts {
        double credit = 0;
        double debit = 0;
    };
    // A line's amounts as typed; one that cannot be read is refused.
    LineAmounts typedAmounts(int row);
    // The grid's lines as QtEntryGrid makes them, unheard by the screen:
    // line `row` blank, a blank line after the last, or `count` blank lines
    // and nothing else.
    void blankLine(int row);
    void appendLine();
    void setLines(int count);
    // Sets a cell while `m_filling`, so the screen's own edits go unanswered;
    // a row off the grid is left alone.
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;

    void mousePressEvent(QMouseEvent* event) override;

    Session& m_session;
    const QString m_screenName;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QtEntryGrid* m_keys = nullptr;
    std::unique_ptr<VoucherListCommands> m_commands;
    int m_pos = -1;
    bool m_adding = false;
    bool m_locked = false;
    bool m_filling = false;

private:
    QtEntryGrid::NewCell newCell() const;
    // Update's step: fillRecord, and what follows a save whose answer was lost.
    void saveTyped();

    Setup m_setup;
    int m_credit = -1;
    int m_debit = -1;
};

} // namespace kovira
