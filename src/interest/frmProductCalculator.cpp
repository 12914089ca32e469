#include "interest/frmProductCalculator.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "interest/ProductCalculator.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmProductCalculator");
const QString kCaption = QStringLiteral("Product Calculator");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmProductCalculator::frmProductCalculator(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "A/c No", .width = 6, .label = "lblNum"},
            {.name = "lblMName", .kind = FieldKind::Display, .width = 40, .sameRow = true},
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .label = "lblFrom"},
            {.name = "dtpUpto", .kind = FieldKind::Date, .caption = "Upto", .label = "lblUpto", .sameRow = true},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 2},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_grid->setColumnCount(2);
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->setColumnWidth(0, 3250 / 15);
    m_grid->setColumnWidth(1, 1350 / 15);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_form->setText(QStringLiteral("dtpFrom"), session.WorkingDate.toString(kDate));
    m_form->setText(QStringLiteral("dtpUpto"), session.WorkingDate.toString(kDate));
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmProductCalculator::~frmProductCalculator() = default;

void frmProductCalculator::preset(const QString& acNo, const QDate& from, const QDate& upto)
{
    m_form->setText(QStringLiteral("txtAcNo"), acNo.trimmed());
    m_form->setText(QStringLiteral("dtpFrom"), from.isValid() ? from.toString(kDate) : QString());
    m_form->setText(QStringLiteral("dtpUpto"), upto.isValid() ? upto.toString(kDate) : QString());
}

void frmProductCalculator::cmdOK_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("OK"), [&] {
        const QString acNo = m_form->text(QStringLiteral("txtAcNo")).trimmed();
        if (acNo.isEmpty())
            refuseWithNotice(m_session, kCaption, QStringLiteral("Enter the daily deposit account number."));
        const auto [from, upto] =
            screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"), QStringLiteral("dtpUpto"), kCaption);
        const std::optional<DailyProductTable> t = DailyDepositProducts(m_session.db(), acNo, from, upto);
        if (!t) {
            m_form->setText(QStringLiteral("lblMName"), QString());
            m_grid->setRowCount(0);
            refuseWithNotice(m_session, kCaption,
                             QStringLiteral("No daily deposit account has the number \"%1\".").arg(acNo));
        }
        m_form->setText(QStringLiteral("lblMName"), t->name);
        auto put = [this](int row, const QString& text, const QString& amount) {
            m_grid->setItem(row, 0, new QTableWidgetItem(text));
            auto* figure = new QTableWidgetItem(amount);
            figure->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, 1, figure);
        };
        m_grid->clearContents();
        m_grid->setRowCount(int(t->months.size()) + 4);
        put(0, QStringLiteral("Opening Product"), numberText(t->openingProduct));
        put(1, QString(), QString());
        int row = 2;
        for (const DailyProductLine& line : t->months)
            put(row++, QStringLiteral("Balance On Date :  ") + line.balanceDate.toString(kDate),
                numberText(line.balance));
        put(row++, QString(), QString());
        put(row, QStringLiteral("Total Product"), numberText(t->total));
    });
}

QWidget* openfrmProductCalculator(Session& session, QWidget* parent)
{
    return new frmProductCalculator(session, parent);
}

} // namespace kovira
