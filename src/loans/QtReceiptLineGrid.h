#pragma once
// The line grid of the receipt screens (MSFlexGrid1): a caption and an amount
// per line, and after them, hidden, the line's kind, head and account. Its
// cells are typed through the screen's own keys, never edited in place. Its
// first row holds the headings and is hidden: they show in the grid's header,
// which does not scroll with the lines.

#include "forms/QtEntryGrid.h"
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

// The amounts typed key by key into the amount column, each cell named by
// its caption.
KeyedAmounts* keyedAmounts(Session& session, QTableWidget* grid, const QWidget* screen);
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
