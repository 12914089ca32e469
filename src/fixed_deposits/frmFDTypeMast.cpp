#include "fixed_deposits/frmFDTypeMast.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "fixed_deposits/FixedDeposits.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Fix Deposit Type Master");

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s;
    s.screenName = QStringLiteral("frmFDTypeMast");
    s.caption = kTitle;
    s.table = QStringLiteral("FDTypeMast");
    s.keyColumns = {QStringLiteral("Name")};
    s.query = QStringLiteral("SELECT Code, Name, ROI FROM FDTypeMast ORDER BY Code, Name");
    s.keyField = QStringLiteral("txtCode");
    // A type no receipt carries yet may be renamed; the save refuses the others.
    s.keyChangeAllowed = true;
    s.changeStatusFields = {QStringLiteral("txtName")};
    s.controls = {
        {.name = "txtCode", .kind = FieldKind::Rate, .caption = "Code", .column = "Code", .width = 10, .tag = "1",
         .label = "lblCode"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "F D Type", .column = "Name", .width = 50,
         .tag = "2", .label = "lblFD_Type"},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "ROI", .column = "ROI", .width = 10, .tag = "1",
         .label = "lblROI"},
        {.name = "DataGrid1", .kind = FieldKind::Grid, .width = 3, .tag = "1"},
    };
    return s;
}

} // namespace

frmFDTypeMast::frmFDTypeMast(Session& session, QWidget* parent) : QtMasterForm(session, setup(), parent)
{
    m_grid = form().get<QTableWidget>(QStringLiteral("DataGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("ROI")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setColumnWidth(0, 57);
    m_grid->setColumnWidth(1, 253);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(200);
    connect(this, &QtMasterForm::rowsChanged, this, [this] { fillGrid(); });
    connect(this, &QtMasterForm::currentRowChanged, this, [this](int index) { markRow(index); });
    // A row chosen in the list is shown, except while a type is added.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (m_syncing || addMode() || row < 0 || row >= rows().count() || row == rows().position())
            return;
        showRow(row);
    });
    load();
    fillGrid();
}

void frmFDTypeMast::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    for (const char* f : {"Code", "ROI"}) {
        const QVariant v = row.value(QString::fromLatin1(f));
        form().setText(QStringLiteral("txt") + QString::fromLatin1(f), v.isNull() ? QString() : numberText(v.toDouble()));
    }
}

void frmFDTypeMast::fillGrid()
{
    m_syncing = true;
    // The headings, unless the screen language gave its own.
    const char* const headings[] = {"Code", "Name", "ROI"};
    for (int c = 0; c < 3; ++c)
        if (!m_grid->horizontalHeaderItem(c) || m_grid->horizontalHeaderItem(c)->text().isEmpty())
            m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(headings[c])));
    m_grid->setRowCount(rows().count());
    for (int i = 0; i < rows().count(); ++i) {
        const QSqlRecord& r = rows().row(i);
        m_grid->setItem(i, 0, new QTableWidgetItem(r.value(0).isNull() ? QString() : numberText(r.value(0).toDouble())));
        m_grid->setItem(i, 1, new QTableWidgetItem(r.value(1).toString()));
        m_grid->setItem(i, 2, new QTableWidgetItem(r.value(2).isNull() ? QString() : numberText(r.value(2).toDouble())));
    }
    m_syncing = false;
    markRow(rows().position());
}

void frmFDTypeMast::markRow(int index)
{
    if (index < 0 || index >= rows().count() || index >= m_grid->rowCount())
        return;
    m_syncing = true;
    const QSqlRecord& r = rows().row(index);
    if (QTableWidgetItem* item = m_grid->item(index, 0))
        item->setText(r.value(0).isNull() ? QString() : numberText(r.value(0).toDouble()));
    if (QTableWidgetItem* item = m_grid->item(index, 1))
        item->setText(r.value(1).toString());
    if (QTableWidgetItem* item = m_grid->item(index, 2))
        item->setText(r.value(2).isNull() ? QString() : numberText(r.value(2).toDouble()));
    m_grid->setCurrentCell(index, 0);
    m_syncing = false;
}

void frmFDTypeMast::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const QString name = row.value(QStringLiteral("Name")).toString().trimmed();
    if (name.isEmpty())
        refuseWithNotice(session(), kTitle, QStringLiteral("Type the name of the deposit type."));
    const QString old = stored.value(QStringLiteral("Name")).toString().trimmed();
    const bool renamed = !adding && old.compare(name, Qt::CaseInsensitive) != 0;
    if (adding || renamed) {
        if (session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM FDTypeMast WHERE Name = ?"), {name}).toInt() > 0)
            refuseWithNotice(session(), kTitle, QStringLiteral("The deposit type \"%1\" already exists.").arg(name));
    }
    if (renamed) {
        const int receipts = FdReceiptsOfType(session().db(), old);
        if (receipts > 0)
            refuseWithNotice(session(), kTitle,
                             QStringLiteral("The deposit type \"%1\" cannot be renamed: %2 deposit receipt(s) carry "
                                            "it.")
                                 .arg(old)
                                 .arg(receipts));
    }
}

void frmFDTypeMast::checkRemove(const QSqlRecord& stored)
{
    const QString name = stored.value(QStringLiteral("Name")).toString().trimmed();
    const int receipts = FdReceiptsOfType(session().db(), name);
    if (receipts > 0)
        refuseWithNotice(session(), kTitle,
                         QStringLiteral("The deposit type \"%1\" cannot be removed: %2 deposit receipt(s) carry it.")
                             .arg(name)
                             .arg(receipts));
}

QWidget* openfrmFDTypeMast(Session& session, QWidget* parent)
{
    return new frmFDTypeMast(session, parent);
}

} // namespace kovira
