#pragma once
// The T-format day book screen: the day book of one day (books/DayBook.h) in
// its two-sided grid, in the Detail, Short or Summary form, with the day
// moved by First, Previous, Next and Last, and printed by Print
// (books/DayBookPrint.h).
//
// A double-click on an entry line opens the entry screen that wrote it; on
// a line with a total but no single entry (a head, the opening or closing
// cash, the totals) it opens the voucher print screen for that line. F12
// turns the correction of receipt and voucher numbers on and off: while on,
// the number of an entry line can be typed over, and the voucher's rows take
// it (see renumberDayBookEntry).
//
// Each opening is a screen of its own; several day books can be open side by
// side, each with its own day and form.
//
// frmTTypePrint is the same book printed for every day of a range, one day
// after the other, straight to the default printer.

#include "books/DayBook.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmTType : public QWidget {
    Q_OBJECT
public:
    explicit frmTType(Session& session, QWidget* parent = nullptr);
    ~frmTType() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* MSFDayBook() const { return m_table; }

    // The day book as last shown (row 0 the headings).
    const DayBookGrid& grid() const { return m_grid; }
    // The cash head the screen shows (the first head of kind CASH).
    QString cashHead() const;
    bool ReceiptEditMode() const { return m_receiptEditMode; }
    const QString& DayBookLayoutType() const { return m_layoutType; }
    double DetailWidth() const { return m_detailWidth; }

    // Sets both date pickers to one day, as an opener does before it shows
    // the day book.
    void setDay(const QDate& day);

    // Go: builds the day book of the day in the From picker; false when it
    // was refused or failed (said why).
    bool cmdShow_Click();
    // Print: the day book in the preview.
    void cmdPrint_Click();
    // The double-click on a grid cell (grid row and column).
    void openLine(int row, int col);
    // F12.
    void toggleReceiptEditMode();

protected:
    // The batch print's screen: range pickers, no navigation, no Print.
    // The older day book: the day and its moves, a cash head that may be
    // typed over, Go building the older lines (the moves only move the day).
    enum class Mode { Day, Batch, Older };
    frmTType(Session& session, QWidget* parent, Mode mode);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetUpGridHeader();
    QDate fromDate() const;
    void navigate(const QDate& day);
    void connectMoves();
    void showGrid();
    void chooseEditability(int row, int col);
    void numberEdited(int row, int col);

protected:
    Session& m_session;
    Mode m_mode = Mode::Day;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_table = nullptr;
    DayBookGrid m_grid;
    bool m_receiptEditMode = false;
    bool m_filling = false;
    bool m_balanceTransfers = false;
    QString m_layoutType;
    double m_detailWidth = 0;
};

class frmTTypePrint : public frmTType {
    Q_OBJECT
public:
    explicit frmTTypePrint(Session& session, QWidget* parent = nullptr);

    // Go: for every day from the range's first to its last (taken from the
    // pickers once), the day's book built into the grid and printed, a day
    // without entries too. A day whose build or print fails is reported and
    // the batch goes on with the next day; at the end a message says how
    // many days were printed and names each day that was not.
    void runBatch();
};

// The older day book: Go builds the lines of the day in the From picker
// under the cash head in txtAcName (see buildOlderDayBook); its grids are
// left clear. Print and the options do nothing; cmdCancel and Esc close it.
class frmTTypeDayBook : public frmTType {
    Q_OBJECT
public:
    explicit frmTTypeDayBook(Session& session, QWidget* parent = nullptr);

    // Go.
    void buildLines();
    // The lines of the last Go.
    const OlderDayBook& lines() const { return m_lines; }

private:
    OlderDayBook m_lines;
};

// A new day book screen, as the menu opens it: today's date, nothing shown.
QWidget* openfrmTType(Session& session, QWidget* parent);
// A new day book screen already built for one day (a dated ledger line).
QWidget* openfrmTTypeForDay(Session& session, QWidget* parent, const QDate& day);
QWidget* openfrmTTypePrint(Session& session, QWidget* parent);
QWidget* openfrmTTypeDayBook(Session& session, QWidget* parent);

} // namespace kovira
