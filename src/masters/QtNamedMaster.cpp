#include "masters/QtNamedMaster.h"

#include "core/Session.h"
#include "core/Notice.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kName = QStringLiteral("Name");

[[noreturn]] void refuse(QtMasterForm& form, const QString& text)
{
    Notice(form.session(), form.windowTitle(), text);
    if (QWidget* name = form.form().widget(QStringLiteral("txtName")))
        name->setFocus();
    throw Refused(text);
}

QtMasterForm::Setup nameListSetup(const QtNameListMaster::Names& n)
{
    QtMasterForm::Setup s;
    s.screenName = n.screenName;
    s.caption = n.caption;
    s.table = namedListTable(n.list);
    s.keyColumns = {kName};
    s.query = QStringLiteral("select Name from %1").arg(s.table);
    s.keyField = QStringLiteral("txtName");
    // A name is corrected in place; one that other rows hold is refused.
    s.keyChangeAllowed = true;
    // After a save the screen stands on the last row of its list.
    s.afterUpdate = QtMasterForm::AfterUpdate::ShowLastRow;
    s.controls = {
        {.name = "txtName", .kind = FieldKind::Text, .caption = n.labelCaption, .column = "Name", .width = n.width,
         .tag = "2", .label = n.labelName},
        {.name = "DataGrid1", .kind = FieldKind::Grid, .width = 1, .tag = "1"},
    };
    return s;
}

} // namespace

void checkNamedRow(QtMasterForm& form, NamedList list, const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const QString what = namedListEntry(list);
    const QString name = row.value(kName).toString();
    if (name.trimmed().isEmpty())
        refuse(form, QStringLiteral("Type the name of the %1.").arg(what));
    Database& db = form.session().db();
    const QString old = stored.value(kName).toString();
    const bool renamed = !adding && old != name;
    if ((adding || renamed) && nameTaken(db, list, name, adding ? QString() : old))
        refuse(form, QStringLiteral("The %1 \"%2\" already exists.").arg(what, name));
    if (renamed) {
        const QStringList uses = nameUses(db, list, old);
        if (!uses.isEmpty())
            refuse(form, QStringLiteral("The %1 \"%2\" cannot be renamed: %3.").arg(what, old, uses.join(QStringLiteral("; "))));
    }
}

void checkNamedRemove(QtMasterForm& form, NamedList list, const QSqlRecord& stored)
{
    const QString name = stored.value(kName).toString();
    const QStringList uses = nameUses(form.session().db(), list, name);
    if (uses.isEmpty())
        return;
    const QString text = QStringLiteral("The %1 \"%2\" cannot be removed: %3.")
                             .arg(namedListEntry(list), name, uses.join(QStringLiteral("; ")));
    Notice(form.session(), form.windowTitle(), text);
    throw Refused(text);
}

QtNameListMaster::QtNameListMaster(Session& session, const Names& names, QWidget* parent)
    : QtMasterForm(session, nameListSetup(names), parent), m_list(names.list)
{
    m_grid = form().get<QTableWidget>(QStringLiteral("DataGrid1"));
    m_grid->setHorizontalHeaderLabels({kName});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setColumnWidth(0, 253);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(200);

    connect(this, &QtMasterForm::rowsChanged, this, [this] { fillGrid(); });
    connect(this, &QtMasterForm::currentRowChanged, this, [this](int index) { markRow(index); });
    // A row chosen in the list is shown; the buttons keep their states.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (m_syncing || addMode() || row < 0 || row >= rows().count() || row == rows().position())
            return;
        showRow(row);
    });
    load();
    fillGrid();
}

void QtNameListMaster::fillGrid()
{
    m_syncing = true;
    if (m_grid->horizontalHeaderItem(0) && m_grid->horizontalHeaderItem(0)->text().isEmpty())
        m_grid->horizontalHeaderItem(0)->setText(kName);
    m_grid->setRowCount(rows().count());
    for (int i = 0; i < rows().count(); ++i)
        m_grid->setItem(i, 0, new QTableWidgetItem(rows().row(i).value(kName).toString()));
    m_syncing = false;
    markRow(rows().position());
}

void QtNameListMaster::markRow(int index)
{
    if (index < 0 || index >= rows().count() || index >= m_grid->rowCount())
        return;
    m_syncing = true;
    // The row shown may have been saved with a new name.
    if (QTableWidgetItem* item = m_grid->item(index, 0))
        item->setText(rows().row(index).value(kName).toString());
    m_grid->setCurrentCell(index, 0);
    m_syncing = false;
}

void QtNameListMaster::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    checkNamedRow(*this, m_list, stored, row, adding);
}

void QtNameListMaster::checkRemove(const QSqlRecord& stored)
{
    checkNamedRemove(*this, m_list, stored);
}

} // namespace kovira
