#include "deposits/frmPipgTranAdvance.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/DailyAccountMonth.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPipgTranAdvance");
const QString kTitle = QStringLiteral("Daily Deposit A/c wise Monthly Common Posting");
enum Column { DateColumn = 0, AmountColumn = 1 };

} // namespace

frmPipgTranAdvance::frmPipgTranAdvance(Session& session, const QString& acNo, const QString& ano,
                                       const QDate& frmDate, QWidget* parent)
    : QWidget(parent), AcNo(acNo), Ano(ano), FrmDate(frmDate), m_session(session)
{
    m_form = screenForm(session, this, kScreen, kTitle,
                        {
                            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 2},
                            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
                            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
                        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    typeAmountsInPlace(session, m_grid, {AmountColumn}, this, TypedSign::NoSign);
    m_grid->horizontalHeader()->setVisible(true);
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #c0d8f0; }"));
    m_grid->setColumnWidth(DateColumn, 110);
    m_grid->setColumnWidth(AmountColumn, 110);
    m_grid->setMinimumSize(260, 420);
    m_form->onClick(QStringLiteral("cmdSave"), [this] { cmdSave_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    ApplyLanguage(session, *this);
    SetColumnHeadings(session, *m_grid, {QStringLiteral("Date"), QStringLiteral("Amount")});
    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] { load(); });
}

frmPipgTranAdvance::~frmPipgTranAdvance() = default;

void frmPipgTranAdvance::load()
{
    const QList<std::optional<double>> days = MonthCollections(m_session, AcNo, FrmDate);
    const QDate first(FrmDate.year(), FrmDate.month(), 1);
    // One line per day and a spare line under them, never read.
    m_grid->setRowCount(int(days.size()) + 1);
    for (int r = 0; r <= days.size(); ++r) {
        auto* date = new QTableWidgetItem(r < days.size() ? first.addDays(r).toString(QStringLiteral("dd/MM/yyyy"))
                                                          : QString());
        date->setFlags(date->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, DateColumn, date);
        auto* amount = new QTableWidgetItem(r < days.size() && days[r] ? numberText(*days[r]) : QString());
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (r == days.size())
            amount->setFlags(amount->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, AmountColumn, amount);
    }
}

void frmPipgTranAdvance::cmdSave_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdSave_Click"), [&] {
        QList<double> amounts;
        for (int r = 0; r + 1 < m_grid->rowCount(); ++r) {
            const QString typed = m_grid->item(r, AmountColumn)->text().trimmed();
            const auto v = parseTypedAmount(typed);
            if (!v)
                refuseWithNotice(m_session, kTitle,
                                 QStringLiteral("\"%1\" on %2 %3 Nothing was saved.")
                                     .arg(typed, m_grid->item(r, DateColumn)->text(), typedAmountRefusal(typed)));
            amounts << *v;
        }
        SaveMonthCollections(m_session, AcNo, Ano, FrmDate, amounts);
    });
}

} // namespace kovira
