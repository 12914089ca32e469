#include "deposits/frmDailyDepoDateDetail.h"
#include "forms/QtLanguage.h"
#include "core/Language.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "deposits/AgentCommission.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDailyDepoDateDetail");
constexpr int kDesignedRows = 50;

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (column == 1)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column, item);
}

} // namespace

frmDailyDepoDateDetail::frmDailyDepoDateDetail(Session& session, const QString& anos, const QDate& fromDate,
                                               const QDate& upToDate, QWidget* parent)
    : QWidget(parent), Anos(anos), FromDate(fromDate), UpToDate(upToDate), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Daily Agent wise Deposit [ Detail }"),
        {
                                             {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 2},
                                             {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
                                         });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumnWidth(0, 1965 / 15);
    m_grid->setColumnWidth(1, 1635 / 15);
    m_grid->setRowCount(kDesignedRows);
    m_grid->setMinimumSize(1965 / 15 + 1635 / 15 + 24, 360);
    // The heading row, fixed above the dates.
    for (int c = 0; c < 2; ++c) {
        setCell(m_grid, 0, c, c == 0 ? QStringLiteral("Date") : QStringLiteral("Amount"));
        m_grid->item(0, c)->setBackground(palette().button());
        m_grid->item(0, c)->setTextAlignment(Qt::AlignCenter);
    }
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
    screens::runCommand(m_session, kScreen, QStringLiteral("Form_Load"), [&] { load(); });
}

frmDailyDepoDateDetail::~frmDailyDepoDateDetail()
{
    screens::disconnectChildren(this);
}

void frmDailyDepoDateDetail::load()
{
    const QList<DayCollection> days = AgentDayCollections(m_session.db(), Anos, FromDate, UpToDate);
    if (days.isEmpty())
        return;
    // The dates from row 1, a blank row, the total and one more blank row.
    m_grid->setRowCount(std::max(kDesignedRows, int(days.size()) + 4));
    double total = 0;
    int row = 1;
    for (const DayCollection& d : days) {
        setCell(m_grid, row, 0, d.date.toString(QStringLiteral("dd/MM/yyyy")));
        setCell(m_grid, row, 1, numberText(d.amount));
        total += d.amount;
        ++row;
    }
    ++row;
    SetHeading(m_session, *m_grid, row, 0, LanguageCaption(m_session, QStringLiteral("lblTotal")));
    setCell(m_grid, row, 1, numberText(roundPaise(total)));
    m_grid->setRowCount(row + 2);
}

} // namespace kovira
