#include "members/frmMemberBalance.h"

#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtGridCells.h"
#include "forms/QtScreenCalls.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace kovira {

using namespace gridcells;

namespace {

const QString kScreen = QStringLiteral("frmMemberBalance");
const QString kCaption = QStringLiteral("Member Balance");
constexpr int kColumns = 13;
constexpr int kHeadingRows = 2;
const QString kFolded = QStringLiteral("+");
const QString kUnfolded = QStringLiteral("-");

} // namespace

frmMemberBalance::frmMemberBalance(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblDate"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = kColumns},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    m_grid->setMinimumSize(900, 450);
    m_grid->setFont(m_session.Language == QLatin1String("English") ? QFont(QStringLiteral("Verdana"), 9)
                                                                    : GujaratiDisplayFont(m_session, 12));
    m_grid->setRowCount(kHeadingRows);
    m_grid->setColumnWidth(0, twipsToPixels(550));
    for (int c = 5; c < kColumns; ++c)
        m_grid->setColumnWidth(c, twipsToPixels(1250));
    showHeadingRows(m_grid, BalanceRegisterHeadings(), {QFont(QStringLiteral("Verdana"), 10), Qt::blue, 0}, false);
    m_grid->setRowHeight(0, twipsToPixels(650));
    // The first column holds no words: its + and - fold an office's members.
    m_grid->item(0, 0)->setToolTip(QStringLiteral("Click + or - beside an office to show or fold its members"));

    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) { sortByColumn(column); });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0)
            toggleGroup(row);
    });
    // A member row made higher or lower by the mouse sets the height of all.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(m_grid->verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
        // Folding an office hides its rows, which is no resizing.
        if (m_resizing || row < kHeadingRows || height == 0 || m_grid->isRowHidden(row))
            return;
        m_resizing = true;
        for (int r = kHeadingRows; r < m_grid->rowCount(); ++r)
            m_grid->setRowHeight(r, height);
        m_resizing = false;
    });
    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmMemberBalance::~frmMemberBalance()
{
    screens::disconnectChildren(this);
}

void frmMemberBalance::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow"), [&] {
        const QDate asOn = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kCaption);
        m_lines = MemberBalances(m_session.db(), asOn);
        fillGrid();
    });
}

void frmMemberBalance::fillGrid()
{
    m_rows = BalanceRegisterRows(m_lines);
    m_grid->setRowCount(kHeadingRows);
    m_grid->setRowCount(kHeadingRows + int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const int r = kHeadingRows + i;
        const RegisterRow& row = m_rows[i];
        for (int c = 0; c < kColumns; ++c)
            setCell(m_grid, r, c, row.cells.value(c));
        if (row.kind == RegisterRowKind::Member)
            continue;
        if (row.kind == RegisterRowKind::OfficeTotal)
            setCell(m_grid, r, 0, kUnfolded);
        const QColor back = row.kind == RegisterRowKind::OfficeTotal ? QColor(248, 240, 255) : QColor(255, 242, 242);
        for (int c = 0; c < kColumns; ++c) {
            QTableWidgetItem* item = m_grid->item(r, c);
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setBackground(back);
            item->setForeground(Qt::black);
        }
    }
    for (int c = 1; c <= 4; ++c)
        m_grid->resizeColumnToContents(c);
}

void frmMemberBalance::sortByColumn(int column)
{
    // Only the share column orders the rows; each office keeps its total.
    if (column != 5 || m_lines.isEmpty())
        return;
    for (int first = 0; first < m_lines.size();) {
        int last = first;
        while (last < m_lines.size() && m_lines[last].office == m_lines[first].office)
            ++last;
        std::stable_sort(m_lines.begin() + first, m_lines.begin() + last,
                         [](const MemberBalanceLine& a, const MemberBalanceLine& b) { return a.share < b.share; });
        first = last;
    }
    fillGrid();
}

void frmMemberBalance::toggleGroup(int row)
{
    const int i = row - kHeadingRows;
    if (i < 0 || i >= m_rows.size() || m_rows[i].kind != RegisterRowKind::OfficeTotal)
        return;
    const bool fold = cell(m_grid, row, 0) == kUnfolded;
    for (int r = row - m_rows[i].members; r < row; ++r)
        m_grid->setRowHidden(r, fold);
    setCell(m_grid, row, 0, fold ? kFolded : kUnfolded);
}

void frmMemberBalance::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint"), [&] {
        QList<GridPrintColumn> columns;
        for (int c = 0; c < kColumns; ++c)
            columns << GridPrintColumn{QString(), m_grid->columnWidth(c) * 15};
        GridPrintPage page;
        page.margin = 720;
        setMergedHeadings(columns, page, BalanceRegisterHeadings());
        m_session.dlg().printReport(gridDocument(columns, printedRows(m_grid, kHeadingRows, kColumns), page));
    });
}

QWidget* openfrmMemberBalance(Session& session, QWidget* parent)
{
    return new frmMemberBalance(session, parent);
}

} // namespace kovira
