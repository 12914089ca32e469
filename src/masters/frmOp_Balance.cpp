#include "masters/frmOp_Balance.h"

#include "forms/QtEntryGrid.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtGridCells.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "core/Notice.h"
#include "forms/QtScreenCalls.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmOp_Balance");
constexpr int kKey = 0, kName = 1, kCol2 = 2, kCol3 = 3, kMark = 4, kCol5 = 5;

int px(int twips)
{
    return twips / 15;
}

} // namespace

frmOp_Balance::frmOp_Balance(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{

    m_form = screenForm(session, this, kScreen, QStringLiteral("Opening Balance"), {
        {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Kind"},
        {.name = "txtOpDate", .kind = FieldKind::Date, .caption = "Date of the opening rows", .label = "lblOpDate",
         .sameRow = true},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 6},
        {.name = "Check1", .kind = FieldKind::Check, .caption = "Re-Create All"},
        {.name = "ProgressBar1", .kind = FieldKind::Progress, .sameRow = true},
        {.name = "cmdTotal", .kind = FieldKind::Button, .caption = "Total"},
        {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
        {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
    });

    auto* kinds = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    kinds->addItems(openingKindTexts());
    kinds->setCurrentIndex(-1);
    connect(kinds, &QComboBox::activated, this, [this, kinds](int) { LoadOpeningBalances(kinds->currentText()); });

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_grid->setFont(session.Font1);
    QFont heading(QStringLiteral("Arial"), 10);
    m_grid->horizontalHeader()->setFont(heading);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setMinimumHeight(px(450));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("A/c No"), QStringLiteral("Name"), QStringLiteral("Op.Bal."),
                                       QStringLiteral("Op.Inst."), QString(), QStringLiteral("FD AcNo")});
    m_grid->setMinimumSize(px(9600), px(5000));
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading && item->column() != kMark)
            markRow(item->row());
    });
    // The balances are amounts, typed whole; Enter in any cell's editor
    // moves down. None takes a sign: an account's opening, the instalments
    // and the interest it had before, and a head's opening on the side of
    // its own column (credit or debit), are each 0 or more.
    typeAmountsInPlace(session, m_grid, {kCol2, kCol3, kCol5}, this, TypedSign::NoSign);
    for (QAbstractItemDelegate* d : {m_grid->itemDelegate(), m_grid->itemDelegateForColumn(kCol2),
                                     m_grid->itemDelegateForColumn(kCol3), m_grid->itemDelegateForColumn(kCol5)})
        connect(d, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            markRow(m_grid->currentRow());
            if (hint == QAbstractItemDelegate::SubmitModelCache)
                moveDown();
        });

    m_form->widget(QStringLiteral("ProgressBar1"))->hide();
    m_form->widget(QStringLiteral("txtOpDate"))->hide();
    m_form->widget(QStringLiteral("lblOpDate"))->hide();
    connect(m_form->get<QPushButton>(QStringLiteral("cmdTotal")), &QPushButton::clicked, this, &frmOp_Balance::total);
    connect(m_form->get<QPushButton>(QStringLiteral("cmdSave")), &QPushButton::clicked, this, &frmOp_Balance::save);
    connect(m_form->get<QPushButton>(QStringLiteral("cmdExit")), &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    m_grid->setRowCount(1);
    for (int c = 0; c < 6; ++c)
        m_grid->setColumnWidth(c, px(QList<int>{1275, 4840, 1380, 0, 0, 0}[c]));
    for (int c : {kCol3, kMark, kCol5})
        m_grid->setColumnHidden(c, true);
}

frmOp_Balance::~frmOp_Balance()
{
    // An editor closed while the screen closes marks nothing.
    screens::disconnectChildren(this);
}

std::optional<OpeningKind> frmOp_Balance::currentKind() const
{
    return openingKindOf(m_form->text(QStringLiteral("Combo1")));
}

void frmOp_Balance::LoadOpeningBalances(const QString& kindText)
{
    const auto kind = openingKindOf(kindText);
    if (!kind)
        return;
    m_loading = true;
    m_grid->clearContents();
    m_grid->setRowCount(0);

    const bool heads = *kind == OpeningKind::BalanceSheet;
    int widths[6] = {1275, 4840, 1380, 0, 0, 0};
    QStringList headings{QStringLiteral("A/c No"), QStringLiteral("Name"), QStringLiteral("Op.Bal."),
                         QStringLiteral("Op.Inst."), QString(), QStringLiteral("FD AcNo")};
    if (*kind == OpeningKind::Loan) {
        widths[3] = widths[5] = 1380;
        headings[5] = QStringLiteral("Op.Int.");
    } else if (*kind == OpeningKind::OtherMiscSaving) {
        widths[3] = 1380;
    } else if (*kind == OpeningKind::FixDeposit) {
        widths[1] = 3840;
        widths[5] = 1440;
    } else if (heads) {
        widths[0] = 1475;
        widths[1] = 4600;
        widths[2] = widths[3] = 1580;
        headings[2] = QStringLiteral("Op.Cr.");
        headings[3] = QStringLiteral("Op.Dr.");
    }
    m_grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < 6; ++c) {
        m_grid->setColumnHidden(c, widths[c] == 0);
        if (widths[c])
            m_grid->setColumnWidth(c, px(widths[c]));
    }
    const bool dated = writesOpeningRows(*kind);
    m_form->widget(QStringLiteral("txtOpDate"))->setVisible(dated);
    m_form->widget(QStringLiteral("lblOpDate"))->setVisible(dated);

    QList<OpeningRow> rows;
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] { rows = readOpenings(m_session.db(), *kind); });
    // The accounts, then two empty rows (one when there is no account).
    m_grid->setRowCount(rows.isEmpty() ? 1 : int(rows.size()) + 2);
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const bool account = r < rows.size() && !rows[r].key.isEmpty();
        const OpeningRow row = r < rows.size() ? rows[r] : OpeningRow{};
        const QString values[6] = {row.key, row.name, gridcells::valueText(row.col2),
                                   hasColumn3(*kind) ? gridcells::valueText(row.col3) : QString(), QString(),
                                   column5Shown(*kind) ? gridcells::valueText(row.col5) : QString()};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(values[c]);
            const bool editable = account
                                  && (c == kCol2 || (c == kCol3 && hasColumn3(*kind))
                                      || (c == kCol5 && column5Typed(*kind)));
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setTextAlignment(c <= kName ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->setCurrentCell(0, kCol2);
    m_loading = false;
}

void frmOp_Balance::markRow(int row)
{
    if (row < 0 || m_loading)
        return;
    if (QTableWidgetItem* mark = m_grid->item(row, kMark)) {
        m_loading = true;
        mark->setText(QStringLiteral("Y"));
        m_loading = false;
    }
}

void frmOp_Balance::moveDown()
{
    const int row = m_grid->currentRow();
    if (!takeOpenEditor(m_grid))
        return;
    if (row >= 0 && row + 1 < m_grid->rowCount()) {
        m_grid->setCurrentCell(row + 1, m_grid->currentColumn());
        m_grid->scrollToItem(m_grid->currentItem());
    }
}

bool frmOp_Balance::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves one row down in the same column; on the last row it does nothing.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            moveDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString frmOp_Balance::rowName(int row) const
{
    // A head is known by its name (its first column shows its type); an
    // account by its number.
    const int column = currentKind() == OpeningKind::BalanceSheet ? kName : kKey;
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

QString frmOp_Balance::cellRefusal(int row, int column) const
{
    const QString text = QtEntryGrid::cellText(m_grid, row, column);
    const QTableWidgetItem* heading = m_grid->horizontalHeaderItem(column);
    return QStringLiteral("%1, %2: \"%3\" %4")
        .arg(rowName(row), heading ? heading->text() : QString(), text,
             typedAmountRefusal(text, amountSign(m_grid, column)));
}

void frmOp_Balance::total()
{
    double sum = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QTableWidgetItem* item = m_grid->item(r, kCol2);
        const QString text = item ? item->text() : QString();
        const auto amount = parseTypedAmount(text, amountSign(m_grid, kCol2));
        if (!amount) {
            m_grid->setCurrentCell(r, kCol2);
            Notice(m_session, windowTitle(), cellRefusal(r, kCol2));
            return;
        }
        sum += *amount;
    }
    Notice(m_session, windowTitle(), numberText(roundPaise(sum)), MessageIcon::None);
}

void frmOp_Balance::save()
{
    const auto kind = currentKind();
    const bool all = m_form->get<QCheckBox>(QStringLiteral("Check1"))->isChecked();
    QList<OpeningEntry> entries;
    bool needsDate = false;
    if (kind) {
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            const QString key = m_grid->item(r, kKey) ? m_grid->item(r, kKey)->text() : QString();
            const bool marked = m_grid->item(r, kMark) && m_grid->item(r, kMark)->text() == QLatin1String("Y");
            if (key.isEmpty() || !(marked || all))
                continue;
            OpeningEntry e;
            e.key = *kind == OpeningKind::BalanceSheet ? m_grid->item(r, kName)->text() : key;
            // Every amount is read whole before anything is written.
            for (int c : {kCol2, kCol3, kCol5}) {
                if ((c == kCol3 && !hasColumn3(*kind)) || (c == kCol5 && !column5Typed(*kind)))
                    continue;
                const auto amount = parseTypedAmount(m_grid->item(r, c)->text(), amountSign(m_grid, c));
                if (!amount) {
                    m_grid->setCurrentCell(r, c);
                    Notice(m_session, windowTitle(), cellRefusal(r, c) + QStringLiteral(" Nothing was saved."));
                    return;
                }
                (c == kCol2 ? e.col2 : c == kCol3 ? e.col3 : e.col5) = *amount;
            }
            needsDate = needsDate || (writesOpeningRows(*kind) && e.col2 != 0);
            entries << e;
        }
    }

    QDate rowDate;
    if (needsDate) {
        const auto date = parseTypedDate(m_form->text(QStringLiteral("txtOpDate")));
        if (!date || !date->isValid()) {
            m_form->widget(QStringLiteral("txtOpDate"))->setFocus();
            Notice(m_session, windowTitle(),
                   QStringLiteral("Type the date of the opening rows (dd/mm/yyyy). Nothing was saved."));
            return;
        }
        rowDate = *date;
    }

    auto* bar = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
    bar->setRange(0, qMax(1, int(entries.size())));
    bar->setValue(0);
    bar->show();
    const bool done = guarded(m_session, kScreen, QStringLiteral("Save"), [&] {
        if (kind)
            writeOpenings(m_session, *kind, entries, rowDate, [bar](int n) {
                bar->setValue(n);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
    });
    bar->hide();
    if (done)
        Notice(m_session, QStringLiteral("INFORMATION"), QStringLiteral("PROCESS OVER"), MessageIcon::Information);
}

QWidget* openfrmOp_Balance(Session& session, QWidget* parent)
{
    return new frmOp_Balance(session, parent);
}

} // namespace kovira
