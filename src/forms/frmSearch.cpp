#include "forms/frmSearch.h"

#include "forms/Lookup.h"
#include "forms/QtLanguage.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kovira {

// The grid's view of the lookup rows, in their present order.
class LookupTableModel : public QAbstractTableModel {
public:
    explicit LookupTableModel(LookupTable* rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows->rowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows->fieldCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        return m_rows->text(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < m_rows->fieldCount())
            return m_rows->field(section).name;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    LookupTable* m_rows;
};

namespace {

// Sizes of the dialog as designed, in twips (15 to a pixel on a 96 dpi screen).
constexpr int px(int twips) { return twips / 15; }

} // namespace

frmSearch::frmSearch(const LookupRequest& request, QWidget* parent)
    : QDialog(parent), m_rows(request.rows)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Field Level Sesitive Help"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(8610), px(4155));

    m_cboFieldName = new QComboBox(this);
    m_cboFieldName->setObjectName(QStringLiteral("cboFieldName"));
    m_cboFieldName->setFixedWidth(px(1560));
    m_txtSearch = new QLineEdit(this);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    m_cboSOrder = new QComboBox(this);
    m_cboSOrder->setObjectName(QStringLiteral("cboSOrder"));
    m_cboSOrder->setFixedWidth(px(1680));
    m_cboSOrder->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending")});
    m_cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setFixedWidth(px(990));
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setFixedWidth(px(990));
    m_cboFieldName->setProperty("Tag", QStringLiteral("3"));
    m_txtSearch->setProperty("Tag", QStringLiteral("2"));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DG"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new LookupTableModel(m_rows, this);
    m_grid->setModel(m_model);

    if (request.session)
        ApplyLanguage(*request.session, *this);
    // Field names always show in a Latin font, whatever the screen language.
    const QFont latin(QStringLiteral("MS Sans Serif"), 10);
    m_cboFieldName->setFont(latin);
    m_cboSOrder->setFont(latin);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_cboFieldName);
    top->addWidget(m_txtSearch, 1);
    top->addWidget(m_cboSOrder);
    top->addWidget(m_cmdOk);
    top->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(60), px(75), px(60), px(60));
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    setTabOrder(m_txtSearch, m_cboFieldName);
    setTabOrder(m_cboFieldName, m_cboSOrder);
    setTabOrder(m_cboSOrder, m_cmdOk);
    setTabOrder(m_cmdOk, m_cmdCancel);

    // The rows come sorted ascending by the preselected field.
    m_cboFieldName->addItems(m_rows->fieldNames());
    m_cboFieldName->setCurrentIndex(m_rows->sortColumn());
    m_cboSOrder->setCurrentIndex(m_rows->descending() ? 1 : 0);
    for (int c = 0; c < m_rows->fieldCount(); ++c) {
        const LookupTable::Field& field = m_rows->field(c);
        int width = px(75 * field.size);
        // A text without a declared width (PostgreSQL keeps names and codes
        // as CITEXT) fits the values it shows, up to the width of a name.
        if (field.size == 0 && field.kind == LookupTable::Kind::Text) {
            m_grid->resizeColumnToContents(c);
            width = std::min(m_grid->columnWidth(c), px(75 * 50));
        }
        m_grid->setColumnWidth(c, std::max(px(1500), width));
    }
    // The text given by the caller is put in the box without searching.
    m_txtSearch->setText(request.searchText);
    showCurrentRow();

    connect(m_cboFieldName, &QComboBox::currentIndexChanged, this, [this] { sortByChoice(); });
    connect(m_cboSOrder, &QComboBox::currentIndexChanged, this, [this] { sortByChoice(); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_cboFieldName->setCurrentIndex(column); });
    connect(m_txtSearch, &QLineEdit::textChanged, this, [this](const QString& text) { searchTyped(text); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_resetting)
                    m_rows->setCurrentRow(current.isValid() ? current.row() : -1);
            });
    connect(m_cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_cmdOk->setDefault(true);
    m_txtSearch->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_txtSearch->setFocus();
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtSearch && event->type() == QEvent::FocusIn) {
        m_searchArmed = true;
        m_txtSearch->selectAll();
    }
    if ((watched == m_txtSearch || watched == m_grid) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearch::sortByChoice()
{
    m_resetting = true;
    m_rows->sortBy(m_cboFieldName->currentIndex(), m_cboSOrder->currentIndex() != 0);
    m_model->reset();
    m_resetting = false;
    showCurrentRow();
}

void frmSearch::searchTyped(const QString& text)
{
    if (!m_searchArmed || text.isEmpty())
        return;
    m_rows->search(m_cboFieldName->currentIndex(), text);
    showCurrentRow();
}

void frmSearch::showCurrentRow()
{
    const int row = m_rows->currentRow();
    QItemSelectionModel* selection = m_grid->selectionModel();
    if (row < 0) {
        selection->clear();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
}

} // namespace kovira
