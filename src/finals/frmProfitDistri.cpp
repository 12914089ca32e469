#include "finals/frmProfitDistri.h"

#include "finals/ProfitDistribution.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/Session.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmProfitDistri");
const int kWidths[] = {180, 4005, 1260, 2025, 225};

} // namespace

frmProfitDistri::frmProfitDistri(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Profit Distribution"),
        {
            {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "Profit A/c", .width = 50, .label = "Label1"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 5},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFont(GujaratiDisplayFont(session, 12));
    m_grid->horizontalHeader()->setVisible(false);
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, kWidths[c] / 15);
    m_grid->setColumnHidden(0, true);
    m_grid->setColumnHidden(4, true);
    connect(m_form->get<QPushButton>(QStringLiteral("cmdShow")), &QPushButton::clicked, this,
            [this] { cmdShow_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdExit")), &QPushButton::clicked, this, [this] { close(); });
    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] { list(false); });
}

frmProfitDistri::~frmProfitDistri() = default;

void frmProfitDistri::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow_Click"), [&] { list(true); });
}

void frmProfitDistri::list(bool withAmounts)
{
    const ProfitDistributionListing l =
        profitDistribution(m_session, m_form->text(QStringLiteral("txtCr_Ac")), withAmounts);
    m_grid->clearContents();
    m_grid->setRowCount(int(l.rows.size()));
    for (int r = 0; r < l.rows.size(); ++r) {
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(l.rows[r].value(c));
            QFont f = GujaratiDisplayFont(m_session, 12);
            f.setBold(l.boldRows.contains(r) || r <= 2);
            item->setFont(f);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
}

void frmProfitDistri::keyReleaseEvent(QKeyEvent* event)
{
    auto* box = m_form->get<QLineEdit>(QStringLiteral("txtCr_Ac"));
    if (!box->hasFocus())
        return QWidget::keyReleaseEvent(event);
    guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
        QString value;
        const bool lookupKey = (event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier))
                               || event->key() == Qt::Key_PageDown;
        if (lookupKey)
            value = ShowLookup(m_session, QStringLiteral("Acc_Mast"), QStringLiteral("Name"), box->text(),
                               QStringLiteral("Name"));
        else if ((event->modifiers() & Qt::ControlModifier) && (event->modifiers() & Qt::AltModifier))
            value = AddGujaratiKey(m_session, box->text(), event->key());
        if (!value.isEmpty()) {
            box->setText(value);
            box->setCursorPosition(int(value.size()));
        }
    });
}

QWidget* openfrmProfitDistri(Session& session, QWidget* parent)
{
    return new frmProfitDistri(session, parent);
}

} // namespace kovira
