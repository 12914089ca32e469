#include "deposits/QtAgentStatement.h"

#include "forms/QtFormBuilder.h"
#include "forms/QtGridCells.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtFormControls.h"
#include "loans/QtReceiptLookupKeys.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kAgentBox = QStringLiteral("txtANO");

void prepareGrid(QTableWidget* grid, const QList<GridPrintColumn>& columns, int headingRows)
{
    grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    grid->horizontalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < columns.size(); ++c)
        grid->setColumnWidth(c, columns[c].width / 15);
    grid->setRowCount(headingRows);
    gridcells::markHeadingRows(grid, headingRows);
}

} // namespace

QtAgentStatement::QtAgentStatement(Session& session, QWidget* parent, const QString& name, const QString& caption,
                                   const QList<GridPrintColumn>& statementColumns,
                                   const QList<GridPrintColumn>& detailColumns, int headingRows, const QList<ControlSpec>& buttons)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, name, caption,
        periodControls() + QList<ControlSpec>{
            {.name = "txtANO", .kind = FieldKind::Combo, .caption = "Agent No", .label = "lblAno", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(statementColumns.size())},
            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = int(detailColumns.size()), .sameRow = true},
        } + buttons);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_detail = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    prepareGrid(m_grid, statementColumns, headingRows);
    prepareGrid(m_detail, detailColumns, headingRows);
}

QtAgentStatement::~QtAgentStatement()
{
    screens::disconnectChildren(this);
}

void QtAgentStatement::setUpAgentBox(const std::function<void(QComboBox*)>& fill)
{
    m_grid->installEventFilter(this);
    m_agents = m_form->get<QComboBox>(kAgentBox);
    m_agents->setEditable(true);
    SayWhereListIsFilled(m_agents, MasterList::Agents);
    fill(m_agents);
    m_agents->setCurrentIndex(-1);
    m_agents->lineEdit()->setObjectName(kAgentBox);
    m_agents->lineEdit()->installEventFilter(this);
    m_form->proposeWorkingDate({QStringLiteral("dtpFrom"), QStringLiteral("dtpTo")});
}

bool QtAgentStatement::statementKey(int)
{
    return false;
}

bool QtAgentStatement::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_agents || !m_detail)
        return QWidget::eventFilter(watched, event);
    if (watched == m_agents->lineEdit())
        return receiptFieldKeys(m_session, *m_form, m_agents->lineEdit(), event,
                                {{kAgentBox, {QStringLiteral("Pipagent"), QStringLiteral("Ano"), QStringLiteral("Ano")}}});
    if (watched == m_grid && event->type() == QEvent::KeyPress && statementKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace kovira
