#include "registers/layouts/frmSetReceiptVoucher.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "printing/CounterReceipt.h"
#include "registers/layouts/frmMissMessage.h"
#include "registers/layouts/ReceiptLineSetup.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmSetReceiptVoucher");
constexpr int kNo = 0, kDescription = 1, kType = 2, kHead = 3, kMemberFee = 4, kLoanFee = 5;
// The line rows as laid out; more when TotalField asks for them.
constexpr int kLaidOutRows = 16;

} // namespace

frmSetReceiptVoucher::frmSetReceiptVoucher(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(session, this, kScreen, QStringLiteral("Set Receipt/ Voucher"),
                        {
                            {.name = "txtTotalField", .kind = FieldKind::Text, .caption = "Total Options :",
                             .width = 6, .label = "lblTotalField"},
                            {.name = "vsFlexGrid1", .kind = FieldKind::Grid, .width = 6},
                            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
                            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
                        });
    // Captions from the language settings first: the grid's headings are the screen's own.
    ApplyLanguage(session, *this);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("vsFlexGrid1"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("No"), QStringLiteral("Description"), QStringLiteral("Type"), QStringLiteral("A/c Head"),
         QStringLiteral("New Member"), QStringLiteral("New Loan")});
    const int twips[] = {510, 3000, 1500, 3495, 1065, 1065};
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics heading(bold);
    // As laid out, and never narrower than the column's heading.
    for (int c = 0; c < 6; ++c)
        m_grid->setColumnWidth(
            c, std::max(twips[c] / 15, heading.horizontalAdvance(m_grid->horizontalHeaderItem(c)->text()) + 16));
    m_grid->horizontalHeader()->setFixedHeight(650 / 15);
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: red; font-weight: bold; }"));
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->setMinimumHeight(650 / 15 + 12 * m_grid->verticalHeader()->defaultSectionSize());

    TrnForm = QStringLiteral("RCPT");
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        for (const QSqlRecord& r : session.db().records(QStringLiteral("SELECT Name FROM Acc_Mast ORDER BY Name")))
            m_heads << r.value(0).toString();
        if (!m_heads.isEmpty())
            m_heads << QString();
    });
    ensureRows(kLaidOutRows);

    m_form->setText(QStringLiteral("txtTotalField"), StoredReceiptLineTotal(session));
    LoadReceiptLines();
    connect(m_form->get<QLineEdit>(QStringLiteral("txtTotalField")), &QLineEdit::textChanged, this,
            [this] { LoadReceiptLines(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdSave")), &QPushButton::clicked, this, [this] { save(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdCancel")), &QPushButton::clicked, this, [this] { close(); });
}

frmSetReceiptVoucher::~frmSetReceiptVoucher() = default;

void frmSetReceiptVoucher::ensureRows(int lineRows)
{
    for (int r = m_grid->rowCount(); r < lineRows; ++r) {
        m_grid->insertRow(r);
        auto* no = new QTableWidgetItem(QString::number(r + 1));
        no->setFlags(no->flags() & ~Qt::ItemIsEditable);
        no->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(r, kNo, no);
        for (int c : {kDescription, kMemberFee, kLoanFee})
            m_grid->setItem(r, c, new QTableWidgetItem);
        auto* type = new QComboBox(m_grid);
        type->addItems(ReceiptKindCaptions());
        type->setCurrentIndex(-1);
        m_grid->setCellWidget(r, kType, type);
        auto* head = new QComboBox(m_grid);
        head->addItems(m_heads);
        head->setCurrentIndex(-1);
        m_grid->setCellWidget(r, kHead, head);
    }
}

QString frmSetReceiptVoucher::cellText(int row, int column) const
{
    if (auto* combo = qobject_cast<QComboBox*>(m_grid->cellWidget(row, column)))
        return combo->currentText();
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

ReceiptLineEntry frmSetReceiptVoucher::line(int row) const
{
    return {cellText(row, kDescription), cellText(row, kType), cellText(row, kHead), cellText(row, kMemberFee),
            cellText(row, kLoanFee)};
}

void frmSetReceiptVoucher::setLine(int row, const ReceiptLineEntry& entry)
{
    ensureRows(row + 1);
    m_grid->item(row, kDescription)->setText(entry.description);
    // A kind that is none of the eight leaves the cell as it was.
    if (!entry.kind.isNull())
        qobject_cast<QComboBox*>(m_grid->cellWidget(row, kType))->setCurrentText(entry.kind);
    auto* head = qobject_cast<QComboBox*>(m_grid->cellWidget(row, kHead));
    if (head->findText(entry.head) < 0)
        head->addItem(entry.head);
    head->setCurrentIndex(head->findText(entry.head));
    m_grid->item(row, kMemberFee)->setText(entry.memberFee);
    m_grid->item(row, kLoanFee)->setText(entry.loanFee);
}

void frmSetReceiptVoucher::LoadReceiptLines()
{
    if (m_loading)
        return;
    m_loading = true;
    guarded(m_session, kScreen, QStringLiteral("LoadReceiptLines"), [&] {
        // A count being typed, or one that is no count, shows the lines the
        // grid has; the save refuses it in words.
        const std::optional<int> total = ReceiptLineTotal(m_form->text(QStringLiteral("txtTotalField")));
        if (!total)
            return;
        const int highest = *total;
        // The grid always has a row for every line that TotalField counts.
        ensureRows(highest + 1);
        const QMap<int, ReceiptLineEntry> lines = ReadReceiptLines(m_session, highest);
        for (auto it = lines.begin(); it != lines.end(); ++it)
            setLine(it.key(), it.value());
        m_grid->setCurrentCell(0, kDescription);
    });
    m_loading = false;
}

void frmSetReceiptVoucher::save()
{
    guarded(m_session, kScreen, QStringLiteral("cmdSave"), [&] {
        // The highest line is a whole number; anything else would leave the
        // receipt vouchers guessing at their lines.
        const QString total = m_form->text(QStringLiteral("txtTotalField")).trimmed();
        if (!ReceiptLineTotal(total)) {
            m_form->widget(QStringLiteral("txtTotalField"))->setFocus();
            refuseWithNotice(m_session, windowTitle(),
                             QStringLiteral("Total Options must be the number of the last receipt line, a whole "
                                            "number from 0 to %1 (it holds \"%2\"). Nothing was saved.")
                                 .arg(kMostReceiptLines)
                                 .arg(total));
        }
        QList<ReceiptLineEntry> lines;
        for (int r = 0; r < m_grid->rowCount(); ++r)
            lines << line(r);
        SaveReceiptLines(m_session, total, lines);
    });
}

QWidget* openfrmSetReceiptVoucher(Session& session, QWidget* parent)
{
    frmMissMessage alert(session);
    session.dlg().showModal(&alert);
    return new frmSetReceiptVoucher(session, parent);
}

} // namespace kovira
