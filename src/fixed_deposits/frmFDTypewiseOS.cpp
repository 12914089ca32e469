#include "fixed_deposits/frmFDTypewiseOS.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "fixed_deposits/FdReports.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"

#include <QFont>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmFDTypewiseOS");
const QString kCaption = QStringLiteral("F.D. Type wise O/s");

void setUpGrid(QTableWidget* grid, const QList<QPair<QString, int>>& columns)
{
    grid->setColumnCount(int(columns.size()));
    QStringList headings;
    int width = 0;
    for (int c = 0; c < columns.size(); ++c) {
        headings << columns[c].first;
        grid->setColumnWidth(c, columns[c].second / 15);
        width += columns[c].second / 15;
    }
    grid->setMinimumWidth(width + 24);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFont(QFont(QStringLiteral("Verdana")));
    grid->setRowCount(0);
}

} // namespace

frmFDTypewiseOS::frmFDTypewiseOS(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .tag = "1", .label = "lblDate"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 2},
            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = 3},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    setUpGrid(m_grid, {{QStringLiteral("F.D. Type"), 2565}, {QStringLiteral("Amount"), 1500}});
    setUpGrid(m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2")),
              {{QStringLiteral("FDR No"), 1515}, {QStringLiteral("Name"), 4500}, {QStringLiteral("Amount"), 1740}});
    m_form->setText(QStringLiteral("dtpTranDate"), session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy")));
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    ApplyLanguage(session, *this);
    // A heading the screen language does not name keeps its own text.
    const QList<QPair<QTableWidget*, QStringList>> headings{
        {m_grid, {QStringLiteral("F.D. Type"), QStringLiteral("Amount")}},
        {m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2")),
         {QStringLiteral("FDR No"), QStringLiteral("Name"), QStringLiteral("Amount")}}};
    for (const auto& [grid, texts] : headings)
        for (int c = 0; c < texts.size(); ++c)
            if (!grid->horizontalHeaderItem(c) || grid->horizontalHeaderItem(c)->text().isEmpty())
                grid->setHorizontalHeaderItem(c, new QTableWidgetItem(texts.at(c)));
}

frmFDTypewiseOS::~frmFDTypewiseOS() = default;

void frmFDTypewiseOS::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("OK"), [&] {
        const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        if (!date || !date->isValid())
            refuseWithNotice(m_session, kCaption, QStringLiteral("Type the date as dd/mm/yyyy."));
        const auto totals = FdOutstandingByType(m_session, *date);
        // Each run lists its own types from the top.
        m_grid->setRowCount(0);
        m_grid->setRowCount(int(totals.size()));
        for (int r = 0; r < totals.size(); ++r) {
            m_grid->setItem(r, 0, new QTableWidgetItem(totals[r].first));
            auto* amount = new QTableWidgetItem(numberText(totals[r].second));
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, 1, amount);
        }
    });
}

QWidget* openfrmFDTypewiseOS(Session& session, QWidget* parent)
{
    return new frmFDTypewiseOS(session, parent);
}

} // namespace kovira
