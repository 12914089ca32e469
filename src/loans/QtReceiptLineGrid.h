#pragma once
// The line grid of the receipt screens (MSFlexGrid1): a caption and an amount
// per line, and after them, hidden, the line's kind, head and account. Its
// cells are typed through the screen's own keys, never edited in place. Its
// first row holds the headings and is hidden: they show in the grid's header,
// which does not scroll with the lines.

#include "forms/QtVoucherEntry.h"

#include <QObject>
#include <QString>

#include <optional>

class QColor;
class QKeyEvent;
class QTableWidget;
class QWidget;

namespace kovira {

class Session;
struct ReceiptLine;

namespace receiptGrid {

constexpr int kCaption = 0, kAmount = 1, kKind = 2, kHead = 3, kAcNo = 4;

// Read-only cells, no row numbers, at least the size given (in twips).
void prepare(QTableWidget* grid, int widthTwips, int heightTwips);

// The amounts typed key by key into the grid's current cell: the first key
// on a cell just entered (moved to, or double-clicked) replaces its text,
// the next ones add to it; a key that would make no amount in rupees and
// paise is refused in words, under the screen's title.
class KeyedAmounts : public QObject {
public:
    KeyedAmounts(Session& session, QTableWidget* grid, const QWidget* screen);
    // The current cell's text after `key`, where `mayType` says the cell
    // takes it; nothing when it types nothing. Every key counts as the first
    // on the cell, taken or not.
    std::optional<QString> afterKey(const QKeyEvent* key, bool mayType);
    // The next key replaces the text of the current cell.
    void entered() { m_fresh = true; }
    // No key has been typed on the current cell since it was entered.
    bool fresh() const { return m_fresh; }

private:
    Session& m_session;
    QTableWidget* m_grid;
    const QWidget* m_screen;
    bool m_fresh = true;
};
// The Setup of a receipt voucher screen with this grid: its number
// txtRec_No ("Receipt No") and the grid MSFlexGrid1, among `controls`.
QtVoucherEntry::Setup voucherSetup(const QString& screenName, QList<ControlSpec> controls, CommandButtons buttons);
// `columns` columns of which the caption and the amount show at the widths
// given and the others are hidden.
void setColumns(QTableWidget* grid, int columns, int captionTwips, int amountTwips);

QString cell(const QTableWidget* grid, int row, int column);
// The headings of the hidden columns: blank, so that shown they are not
// numbered.
void blankHeadings(QTableWidget* grid);
// Sets a cell's text, an amount right-aligned; a row off the grid is left
// alone.
void setCell(QTableWidget* grid, int row, int column, const QString& text);
// A cell in bold, in the colour given.
void markCell(QTableWidget* grid, int row, int column, const QColor& color);
// A stored line on its row: the amount as `amountText`, and the kind, head
// and account in their hidden columns.
void showLine(QTableWidget* grid, int row, const ReceiptLine& line, const QString& amountText);
// The headings: the language's captions for the description and the amount,
// in red, bold and centred, in the first row (hidden) and in the header.
void setHeadings(Session& session, QTableWidget* grid);

} // namespace receiptGrid

} // namespace kovira
