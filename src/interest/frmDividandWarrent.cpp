#include "interest/frmDividandWarrent.h"

#include "forms/QtEntryGrid.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "interest/Dividend.h"
#include "interest/DividendWarrant.h"
#include "platform/Errors.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDividandWarrent");
const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kTotal = QStringLiteral("Total");

} // namespace

frmDividandWarrent::frmDividandWarrent(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Dividend Warrent"),
        {
            {.name = "cboYear", .kind = FieldKind::Combo, .caption = "Year", .label = "lblYear"},
            {.name = "dtpIssueDate", .kind = FieldKind::Date, .caption = "Warrent Issue Date", .label = "lblIssueDate",
             .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 7},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->installEventFilter(this);
    m_form->setText(QStringLiteral("dtpIssueDate"), session.WorkingDate.toString(kDate));
    LoadWarrantYears();
    connect(m_form->get<QComboBox>(QStringLiteral("cboYear")), &QComboBox::activated, this,
            [this] { LoadWarrantGrid(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggleMark(row); });
    // A dividend is 0 or more.
    typeAmountsInPlace(session, m_grid, {3}, this, TypedSign::NoSign);
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_filling && column == 3)
            amountEdited(row);
    });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { printWarrants(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmDividandWarrent::~frmDividandWarrent()
{
    m_grid->removeEventFilter(this);
}

void frmDividandWarrent::LoadWarrantYears()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        auto* years = m_form->get<QComboBox>(QStringLiteral("cboYear"));
        SayWhereListIsFilled(years, MasterList::DividendYears);
        years->clear();
        years->addItems(dividendYears(m_session.db()));
        years->setCurrentIndex(-1);
    });
    m_grid->setColumnCount(7);
    m_grid->setHorizontalHeaderLabels({"Y/N", "Member No", "Name", "Dividand Amount", "", "", ""});
    const QList<int> twips{675, 1290, 4005, 1455};
    for (int c = 0; c < twips.size(); ++c)
        m_grid->setColumnWidth(c, twips[c] / 15);
    m_grid->resizeColumnToContents(3);
    for (int c = 4; c < 7; ++c)
        m_grid->setColumnHidden(c, true);
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); font-weight: bold;"));
}

void frmDividandWarrent::LoadWarrantGrid()
{
    guarded(m_session, kScreen, QStringLiteral("Year"), [&] {
        m_filling = true;
        const QList<WarrantRow> rows = warrantRows(m_session.db(), m_form->text(QStringLiteral("cboYear")));
        m_grid->setRowCount(0);
        m_grid->setRowCount(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r) {
            const WarrantRow& w = rows[r];
            const QStringList cells{QString(), w.mno, w.name, numberText(w.divAmt), numberText(w.divRate),
                                    w.divDate.isValid() ? w.divDate.toString(kDate) : QString(),
                                    numberText(warrantShares(w.shAmt))};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                if (c != 3)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                m_grid->setItem(r, c, item);
            }
        }
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? kTotal : QString());
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setBackground(QColor(248, 240, 255));
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            m_grid->setItem(int(rows.size()), c, item);
        }
        showTotal();
        m_filling = false;
    });
    m_filling = false;
}

void frmDividandWarrent::showTotal()
{
    const int last = m_grid->rowCount() - 1;
    if (last < 0)
        return;
    double total = 0;
    for (int r = 0; r < last; ++r)
        total += parseTypedAmount(m_grid->item(r, 3)->text()).value_or(0);
    const bool filling = m_filling;
    m_filling = true;
    m_grid->item(last, 3)->setText(QString::number(qRound64(roundPaise(total))));
    m_filling = filling;
}

void frmDividandWarrent::toggleMark(int row)
{
    if (row < 0 || row >= m_grid->rowCount() || m_grid->item(row, 0)->text() == kTotal)
        return;
    QTableWidgetItem* mark = m_grid->item(row, 0);
    mark->setText(mark->text() == QLatin1String("Y") ? QString() : QStringLiteral("Y"));
}

void frmDividandWarrent::markAll(bool on)
{
    for (int r = 0; r + 1 < m_grid->rowCount(); ++r)
        m_grid->item(r, 0)->setText(on ? QStringLiteral("Y") : QString());
}

void frmDividandWarrent::amountEdited(int row)
{
    if (row < 0 || row + 1 >= m_grid->rowCount())
        return;
    const QString mno = m_grid->item(row, 1)->text();
    const QString typed = m_grid->item(row, 3)->text();
    const QString year = m_form->text(QStringLiteral("cboYear"));
    double stored = 0;
    const bool ok = guarded(m_session, kScreen, QStringLiteral("Amount"),
                            [&] { stored = setWarrantAmount(m_session, year, mno, typed); });
    m_filling = true;
    if (ok) {
        m_grid->item(row, 3)->setText(numberText(stored));
    } else {
        const QList<WarrantRow> rows = warrantRows(m_session.db(), year);
        for (const WarrantRow& w : rows)
            if (w.mno == mno)
                m_grid->item(row, 3)->setText(numberText(w.divAmt));
    }
    m_filling = false;
    showTotal();
}

void frmDividandWarrent::printWarrants()
{
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        QList<WarrantRow> marked;
        for (int r = 0; r + 1 < m_grid->rowCount(); ++r) {
            if (m_grid->item(r, 0)->text() != QLatin1String("Y"))
                continue;
            WarrantRow w;
            w.mno = m_grid->item(r, 1)->text();
            w.name = m_grid->item(r, 2)->text();
            w.divAmt = parseTypedAmount(m_grid->item(r, 3)->text()).value_or(0);
            w.divRate = parseTypedDecimal(m_grid->item(r, 4)->text()).value_or(0);
            w.divDate = parseTypedDate(m_grid->item(r, 5)->text()).value_or(QDate());
            w.shAmt = parseTypedDecimal(m_grid->item(r, 6)->text()).value_or(0) * 100;
            marked << w;
        }
        // A dividend already settled gets no warrant: it would be paid twice.
        QStringList mnos;
        for (const WarrantRow& w : marked)
            mnos << w.mno;
        const QString year = m_form->text(QStringLiteral("cboYear"));
        const QMap<QString, QDate> settled = settledDividends(m_session.db(), year, mnos);
        if (!settled.isEmpty()) {
            QStringList paid;
            for (auto it = settled.cbegin(); it != settled.cend(); ++it)
                paid << QStringLiteral("%1 (settled on %2)")
                            .arg(it.key(), it.value().toString(QStringLiteral("dd/MM/yyyy")));
            marked.removeIf([&](const WarrantRow& w) { return settled.contains(w.mno); });
            Notice(m_session, QStringLiteral("Dividend Warrent"),
                   QStringLiteral("The dividend of these members is already settled; no warrant is printed for "
                                  "them: %1.%2")
                       .arg(paid.join(QStringLiteral(", ")),
                            marked.isEmpty() ? QStringLiteral(" Nothing was printed.") : QString()),
                   MessageIcon::Information);
            if (marked.isEmpty())
                return;
        }
        const QDate issued = parseTypedDate(m_form->text(QStringLiteral("dtpIssueDate"))).value_or(QDate());
        m_session.dlg().previewReport(
            dividendWarrantDocument(m_session, m_form->text(QStringLiteral("cboYear")), issued, marked));
    });
}

bool frmDividandWarrent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            toggleMark(m_grid->currentRow());
            return true;
        }
        if (keypad && key->key() == Qt::Key_Plus) {
            markAll(true);
            return true;
        }
        if (keypad && key->key() == Qt::Key_Minus) {
            markAll(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmDividandWarrent(Session& session, QWidget* parent)
{
    return new frmDividandWarrent(session, parent);
}

} // namespace kovira
