#include "loans/QtReceiptLineGrid.h"

#include "forms/QtEntryGrid.h"
#include "core/Language.h"
#include "core/Session.h"
#include "loans/ReceiptVouchers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace kovira::receiptGrid {

namespace {

int px(int twips)
{
    return twips / 15;
}

} // namespace

void prepare(QTableWidget* grid, int widthTwips, int heightTwips)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->hide();
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->setMinimumSize(px(widthTwips), px(heightTwips));
    markAmountColumns(grid, {kAmount});
}

KeyedAmounts* keyedAmounts(Session& session, QTableWidget* grid, const QWidget* screen)
{
    return new KeyedAmounts(session, grid, screen, {kAmount}, [grid](int row, int) {
        return QStringLiteral("%1, Amount").arg(cell(grid, row, kCaption).trimmed());
    });
}

QtVoucherEntry::Setup voucherSetup(const QString& screenName, QList<ControlSpec> controls, CommandButtons buttons)
{
    QtVoucherEntry::Setup s;
    s.screenName = screenName;
    s.controls = std::move(controls);
    s.buttons = buttons;
    s.grid = QStringLiteral("MSFlexGrid1");
    s.rightAligned = {kAmount};
    s.numberField = QStringLiteral("txtRec_No");
    s.numberCaption = QStringLiteral("Receipt No");
    return s;
}

void setColumns(QTableWidget* grid, int columns, int captionTwips, int amountTwips)
{
    grid->setColumnCount(columns);
    grid->setColumnWidth(kCaption, px(captionTwips));
    grid->setColumnWidth(kAmount, px(amountTwips));
    for (int c = kAmount + 1; c < columns; ++c)
        grid->setColumnHidden(c, true);
    blankHeadings(grid);
}

void blankHeadings(QTableWidget* grid)
{
    for (int c = kAmount + 1; c < grid->columnCount(); ++c)
        if (!grid->horizontalHeaderItem(c))
            grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

QString cell(const QTableWidget* grid, int row, int column)
{
    return QtEntryGrid::cellText(grid, row, column);
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (row < 0 || row >= grid->rowCount())
        return;
    QtEntryGrid::setCellText(grid, row, column, text);
    if (column == kAmount)
        grid->item(row, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void markCell(QTableWidget* grid, int row, int column, const QColor& color)
{
    QFont bold(QStringLiteral("Arial"), 8);
    bold.setBold(true);
    grid->item(row, column)->setForeground(color);
    grid->item(row, column)->setFont(bold);
}

void showLine(QTableWidget* grid, int row, const ReceiptLine& line, const QString& amountText)
{
    setCell(grid, row, kAmount, amountText);
    setCell(grid, row, kKind, line.kind);
    setCell(grid, row, kHead, line.head);
    setCell(grid, row, kAcNo, line.acNo);
}

void setHeadings(Session& session, QTableWidget* grid)
{
    // The heading row is drawn in bold Arial (markCell), in which an English
    // caption standing in for the desk's language reads as it is.
    setCell(grid, 0, kCaption, LanguageCaption(session, QStringLiteral("lblDescription")).text);
    setCell(grid, 0, kAmount, LanguageCaption(session, QStringLiteral("lblAmount")).text);
    for (int c : {kCaption, kAmount}) {
        markCell(grid, 0, c, QColor(255, 0, 0));
        grid->item(0, c)->setTextAlignment(Qt::AlignCenter);
        // The headings stand in the grid's header, which stays in sight
        // however far the lines are scrolled (the current line is scrolled
        // into sight, and a first row of the grid would go with the lines).
        // The first row keeps them, hidden, so the lines keep their rows.
        grid->setHorizontalHeaderItem(c, grid->item(0, c)->clone());
    }
    grid->setRowHidden(0, true);
    grid->horizontalHeader()->show();
}

} // namespace kovira::receiptGrid
