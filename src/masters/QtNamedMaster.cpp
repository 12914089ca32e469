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

// The screens of the lists kept by a name alone: the name field's label and
// its width.
struct NameListScreen {
    NamedList list;
    QString screenName;
    QString caption;
    QString labelName;
    QString labelCaption;
    int width;
};

const NameListScreen& nameListScreen(NamedList list)
{
    static const NameListScreen screens[] = {
        {NamedList::Narration, "frmCo_NrMas", "Narration Master", "lblNrName", "Narration", 50},
        {NamedList::Caste, "frmByCastMaster", "By Cast Master", "lblByCast", "By Cast", 25},
    };
    for (const NameListScreen& screen : screens)
        if (screen.list == list)
            return screen;
    Q_UNREACHABLE();
}

QtMasterForm::Setup nameListSetup(NamedList list)
{
    const NameListScreen& n = nameListScreen(list);
    QtMasterForm::Setup s = namedSetup(n.screenName, n.caption, namedListTable(n.list),
                                       QStringLiteral("select Name from %1").arg(namedListTable(n.list)));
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

QtMasterForm::Setup namedSetup(const QString& screenName, const QString& caption, const QString& table,
                               const QString& query)
{
    QtMasterForm::Setup s;
    s.screenName = screenName;
    s.caption = caption;
    s.table = table;
    s.keyColumns = {kName};
    s.query = query;
    s.keyField = QStringLiteral("txtName");
    return s;
}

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

QtNameListMaster::QtNameListMaster(Session& session, NamedList list, QWidget* parent)
    : QtNameListMaster(session, nameListSetup(list),
                       {{kName, 253, [](const QSqlRecord& r) { return r.value(kName).toString(); }}}, parent)
{
    m_list = list;
    loadList();
}

QtNameListMaster::QtNameListMaster(Session& session, Setup setup, QList<ListColumn> columns, QWidget* parent)
    : QtMasterForm(session, std::move(setup), parent), m_columns(std::move(columns))
{
    m_grid = form().get<QTableWidget>(QStringLiteral("DataGrid1"));
    QStringList headings;
    for (const ListColumn& c : m_columns)
        headings << c.heading;
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].width > 0)
            m_grid->setColumnWidth(c, m_columns[c].width);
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
}

void QtNameListMaster::loadList()
{
    load();
    fillGrid();
}

void QtNameListMaster::fillGrid()
{
    m_syncing = true;
    // The headings, unless the screen language gave its own.
    for (int c = 0; c < m_columns.size(); ++c)
        if (!m_grid->horizontalHeaderItem(c) || m_grid->horizontalHeaderItem(c)->text().isEmpty())
            m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(m_columns[c].heading));
    m_grid->setRowCount(rows().count());
    for (int i = 0; i < rows().count(); ++i)
        for (int c = 0; c < m_columns.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(m_columns[c].text(rows().row(i))));
    m_syncing = false;
    markRow(rows().position());
}

void QtNameListMaster::markRow(int index)
{
    if (index < 0 || index >= rows().count() || index >= m_grid->rowCount())
        return;
    m_syncing = true;
    // The row shown may have been saved with a new name.
    for (int c = 0; c < m_columns.size(); ++c)
        if (QTableWidgetItem* item = m_grid->item(index, c))
            item->setText(m_columns[c].text(rows().row(index)));
    m_grid->setCurrentCell(index, 0);
    m_syncing = false;
}

void QtNameListMaster::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    if (m_list)
        checkNamedRow(*this, *m_list, stored, row, adding);
    else
        QtMasterForm::checkRow(stored, row, adding);
}

void QtNameListMaster::checkRemove(const QSqlRecord& stored)
{
    if (m_list)
        checkNamedRemove(*this, *m_list, stored);
    else
        QtMasterForm::checkRemove(stored);
}

} // namespace kovira
