#include "loans/frmPledgeAcs.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountNo.h"
#include "ledger/PledgeWarning.h"
#include "loans/PledgedAccounts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPledgeAcs");
const QString kTitle = QStringLiteral("Pledged Acs Information");

// The kind column offers the eight kinds and admits no other text.
class KindDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        for (const PledgeKind& k : PledgeKinds())
            c->addItem(k.name);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        c->setCurrentIndex(qMax(0, c->findText(index.data().toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

frmPledgeAcs::frmPledgeAcs(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "txtLno", .kind = FieldKind::Display, .caption = "Loan No", .width = 6, .label = "lblLno"},
            {.name = "txtMno", .kind = FieldKind::Display, .caption = "Member", .width = 6, .sameRow = true},
            {.name = "txtMName", .kind = FieldKind::Display, .width = 50, .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 4},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("A/c Type"), QStringLiteral("A/c No"), QStringLiteral("Balance"), QStringLiteral("Name")});
    const int twips[] = {2295, 1350, 1350, 4530};
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnWidth(c, twips[c] / 15);
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: red; }"));
    m_grid->verticalHeader()->setVisible(true);
    m_grid->setItemDelegateForColumn(0, new KindDelegate(m_grid));
    m_grid->setMinimumSize((2295 + 1350 + 1350 + 4530) / 15 + 60, 300);
    m_grid->setRowCount(kEntryRows);

    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { accountEdited(item); });
    m_form->onClick(QStringLiteral("cmdSave"), [this] { cmdSave_Click(); });
    // Cancel puts the stored list back, the edits left unsaved.
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { LoadPledgedAccounts(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmPledgeAcs::~frmPledgeAcs() = default;

void frmPledgeAcs::handOver(const QString& lno, const QString& mno, const QString& memberName)
{
    m_form->setText(QStringLiteral("txtLno"), lno);
    m_form->setText(QStringLiteral("txtMno"), mno);
    m_form->setText(QStringLiteral("txtMName"), memberName);
    LoadPledgedAccounts();
}

void frmPledgeAcs::setCell(int row, int col, const QString& text)
{
    QTableWidgetItem* item = m_grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // Balance and name are the screen's own, never typed.
        if (col >= 2)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (col == 2)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, col, item);
    }
    item->setText(text);
}

void frmPledgeAcs::LoadPledgedAccounts()
{
    guarded(m_session, kScreen, QStringLiteral("LoadPledgedAccounts"), [&] {
        m_filling = true;
        m_grid->clearContents();
        m_grid->setRowCount(kEntryRows);
        for (int r = 0; r < kEntryRows; ++r)
            for (int c = 2; c < 4; ++c)
                setCell(r, c, QString());
        const QList<PledgeEntry> stored = ReadPledges(m_session.db(), m_form->text(QStringLiteral("txtLno")));
        for (int r = 0; r < stored.size() && r < kEntryRows; ++r) {
            const QString name = PledgeKindCode(PledgeKindName(stored[r].mType)).isEmpty()
                                     ? QString()
                                     : PledgeKindName(stored[r].mType);
            setCell(r, 0, name);
            setCell(r, 1, stored[r].acNo);
            if (!name.isEmpty())
                completeRow(r);
        }
        m_filling = false;
    });
    m_filling = false;
}

// The balance and holder of the row's account, as at the working date.
void frmPledgeAcs::completeRow(int row)
{
    const QString code = PledgeKindCode(m_grid->item(row, 0) ? m_grid->item(row, 0)->text() : QString());
    const QString acNo = m_grid->item(row, 1) ? m_grid->item(row, 1)->text() : QString();
    if (code.isEmpty())
        return;
    const QDate asOn = m_session.workingDay();
    const PledgeFigures f = PledgedAccountFigures(m_session, code, acNo, asOn);
    const bool filling = m_filling;
    m_filling = true;
    setCell(row, 2, numberText(f.balance));
    setCell(row, 3, f.name);
    m_filling = filling;
}

void frmPledgeAcs::accountEdited(QTableWidgetItem* item)
{
    if (m_filling || !item || item->column() != 1)
        return;
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1_AfterEdit"), [&] {
        const int row = item->row();
        const QString padded = PadAccountNo(m_session, item->text(), 6);
        m_filling = true;
        item->setText(padded);
        m_filling = false;
        completeRow(row);
    });
    m_filling = false;
}

// Save: the rows with a kind and a number, each under the number of the row
// it stands in, replace the loan's list in one go.
void frmPledgeAcs::cmdSave_Click()
{
    const bool saved = screens::runCommand(m_session, kScreen, QStringLiteral("cmdSave_Click"), [&] {
        QList<PledgeEntry> entries;
        for (int r = 0; r < m_grid->rowCount() && r < kEntryRows; ++r) {
            const QString acNo = m_grid->item(r, 1) ? m_grid->item(r, 1)->text().trimmed() : QString();
            const QString code = PledgeKindCode(m_grid->item(r, 0) ? m_grid->item(r, 0)->text() : QString());
            if (acNo.isEmpty() || code.isEmpty())
                continue;
            entries << PledgeEntry{r + 1, code, acNo};
        }
        SavePledges(m_session.db(), m_form->text(QStringLiteral("txtLno")), entries);
    });
    if (saved)
        Notice(m_session, kTitle, QStringLiteral("Data Saved"), MessageIcon::Information);
}

QWidget* openfrmPledgeAcs(Session& session, QWidget* parent)
{
    return new frmPledgeAcs(session, parent);
}

} // namespace kovira
