#include "deposits/frmPigmiTranAdvance.h"
#include "core/StringHelpers.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtLanguage.h"
#include "core/Language.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/DepositAccounts.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenHost.h"
#include "forms/QtTranForm.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPigmiTranAdvance");
const QString kTitle = QStringLiteral("Daily Deposit Agent Collection");
enum Column { AgentNo = 0, AgentName = 1, Amount = 2 };

QTableWidgetItem* readOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

frmPigmiTranAdvance::frmPigmiTranAdvance(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 3},
            {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->horizontalHeader()->setVisible(true);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Agent No"), QStringLiteral("Agent Name"), QStringLiteral("Amount")});
    // 1095, 4065 and 1350 twips.
    m_grid->setColumnWidth(AgentNo, 73);
    m_grid->setColumnWidth(AgentName, 271);
    m_grid->setColumnWidth(Amount, 90);
    m_grid->setMinimumWidth(460);
    m_form->setText(QStringLiteral("dtpTranDate"), session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy")));
    m_form->widget(QStringLiteral("dtpTranDate"))->installEventFilter(this);
    m_form->onClick(QStringLiteral("cmdLoad"), [this] { LoadAgentAmounts(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    typeAmountsInPlace(session, m_grid, {Amount}, this, TypedSign::NoSign);
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int row, int column) { amountEdited(row, column); });
    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] { fillAgents(); });
}

frmPigmiTranAdvance::~frmPigmiTranAdvance()
{
    if (QWidget* d = m_form->widget(QStringLiteral("dtpTranDate")))
        d->removeEventFilter(this);
    m_grid->disconnect(this);
}

void frmPigmiTranAdvance::setUpDailyEntry(QtTranForm& screen)
{
    Session& session = screen.session();
    if (session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("TrMainAc")).isEmpty())
        session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("TrMainAc"), QStringLiteral("N"));
    if (QPushButton* print = screen.button(QStringLiteral("cmdPrint")))
        print->setVisible(false);
    auto* advance = new QPushButton(QStringLiteral("Advance"), screen.form().widget());
    advance->setObjectName(QStringLiteral("cmdAdvance"));
    advance->setAutoDefault(false);
    screen.form().buttonBar()->addWidget(advance);
    QObject::connect(advance, &QPushButton::clicked, &screen,
                     [&screen] { frmPigmiTranAdvance::showShared(screen.session(), &screen); });
}

frmPigmiTranAdvance* frmPigmiTranAdvance::showShared(Session& session, QWidget* opener)
{
    return qobject_cast<frmPigmiTranAdvance*>(
        showSingleScreen(opener, kScreen, [&session] { return new frmPigmiTranAdvance(session); }));
}

QDate frmPigmiTranAdvance::chosenDate() const
{
    return parseTypedDate(m_form->text(QStringLiteral("dtpTranDate"))).value_or(QDate());
}

void frmPigmiTranAdvance::fillAgents()
{
    m_filling = true;
    const QList<AgentAmount> agents = AgentAmountsOn(m_session.db(), QDate());
    m_agents = int(agents.size());
    // The agents, an empty row, the total line and an empty row under it.
    m_grid->clearContents();
    m_grid->setRowCount(m_agents + 3);
    for (int i = 0; i < m_agents; ++i) {
        m_grid->setItem(i, AgentNo, readOnly(agents[i].ano));
        m_grid->setItem(i, AgentName, readOnly(agents[i].name));
        m_grid->setItem(i, Amount, new QTableWidgetItem(QString()));
    }
    for (int i = m_agents; i < m_agents + 3; ++i)
        for (int c = AgentNo; c <= Amount; ++c)
            m_grid->setItem(i, c, readOnly(QString()));
    for (int i = 0; i < m_agents + 3; ++i)
        m_grid->item(i, Amount)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetHeading(m_session, *m_grid, m_agents + 1, AgentName, LanguageCaption(m_session, QStringLiteral("lblTotal")));
    m_grid->setFont(m_session.Font1);
    m_filling = false;
}

void frmPigmiTranAdvance::LoadAgentAmounts()
{
    guarded(m_session, kScreen, QStringLiteral("LoadAgentAmounts"), [&] {
        const QDate date = chosenDate();
        if (!date.isValid()) {
            Notice(m_session, kTitle, QStringLiteral("Type the date as dd/mm/yyyy."));
            return;
        }
        const QList<AgentAmount> agents = AgentAmountsOn(m_session.db(), date);
        m_filling = true;
        for (int i = 0; i < m_agents; ++i) {
            const QString ano = m_grid->item(i, AgentNo)->text();
            QString amount;
            for (const AgentAmount& a : agents)
                if (SameName(a.ano, ano) && a.amount)
                    amount = numberText(*a.amount);
            m_grid->item(i, Amount)->setText(amount);
        }
        m_filling = false;
        showTotal();
    });
}

void frmPigmiTranAdvance::showTotal()
{
    double total = 0;
    for (int i = 0; i < m_agents; ++i)
        total += parseTypedAmount(m_grid->item(i, Amount)->text()).value_or(0);
    m_filling = true;
    m_grid->item(m_agents + 1, Amount)->setText(numberText(roundPaise(total)));
    m_filling = false;
}

// An amount typed for an agent: read whole or refused; the agent's "AD"
// row of the date is replaced by it; a refusal or a failure puts back what
// the ledger holds.
void frmPigmiTranAdvance::amountEdited(int row, int column)
{
    if (m_filling || column != Amount || row < 0 || row >= m_agents)
        return;
    const QString ano = m_grid->item(row, AgentNo)->text();
    const QString typed = m_grid->item(row, Amount)->text().trimmed();
    bool saved = false;
    guarded(m_session, kScreen, QStringLiteral("AfterEdit"), [&] {
        const auto amount = parseTypedAmount(typed);
        if (typed.isEmpty() || !amount) {
            Notice(m_session, kTitle,
                   QStringLiteral("\"%1\" %2 Nothing was saved.")
                       .arg(typed, typedAmountRefusal(typed)));
            return;
        }
        SaveAgentGridAmount(m_session, ano, chosenDate(), *amount);
        saved = true;
    });
    if (saved)
        showTotal();
    else
        LoadAgentAmounts();
}

bool frmPigmiTranAdvance::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched->objectName() == QLatin1String("dtpTranDate"))
        LoadAgentAmounts();
    return QWidget::eventFilter(watched, event);
}

} // namespace kovira
