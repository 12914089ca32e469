#include "books/frmBalanceDifferance.h"

#include "books/BalanceDifference.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtFormControls.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmBalanceDifferance");
const QString kTitle = QStringLiteral("Personal General Balance Differance");
// Several heads (the fixed deposits' schemes) stand in the name box joined.
const QString kHeadJoin = QStringLiteral(" + ");

} // namespace

frmBalanceDifferance::frmBalanceDifferance(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Type", .label = "lblTType"},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .sameRow = true},
            {.name = "txtName", .kind = FieldKind::Text, .caption = "A/c Name", .width = 200, .label = "lblAcName"},
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "Date", .label = "lblFrm_Dt"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "Date", .label = "lblUpToDt", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 4},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        },
        ButtonBar::Bottom, ScreenClosing::Keep);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setColumnCount(4);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setVisible(true);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setMinimumSize(480, 360);
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnWidth(c, c == 0 ? 110 : 125);

    auto* schemes = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    schemes->addItems(DifferenceSchemes());
    schemes->setCurrentIndex(-1);
    m_form->widget(QStringLiteral("cboLoanType"))->setVisible(false);
    ApplyLanguage(session, *this);
    schemes->setFont(QFont(QStringLiteral("Arial"), 10));
    SetColumnHeadings(session, *m_grid, {"Date", "Individual", "General", "Differance"});
    m_form->setText(QStringLiteral("dtpFrom"), session.FinYearStart.toString(QStringLiteral("dd/MM/yyyy")));
    m_form->proposeWorkingDate({QStringLiteral("dtpTo")});
    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] {
        auto* products = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        SayWhereListIsFilled(products, MasterList::LoanTypes);
        QSqlQuery q = session.db().query(QStringLiteral("SELECT Name FROM Lo_Multi ORDER BY Code"));
        while (q.next())
            products->addItem(q.value(0).toString());
        products->setCurrentIndex(-1);
    });
    m_form->widget(QStringLiteral("txtName"))->installEventFilter(this);

    connect(schemes, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(m_form->get<QComboBox>(QStringLiteral("cboLoanType")), &QComboBox::activated, this,
            [this] { cboLoanType_Click(); });
    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmBalanceDifferance::~frmBalanceDifferance() = default;

bool frmBalanceDifferance::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && watched->objectName() == QLatin1String("txtName")) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* field = static_cast<QLineEdit*>(watched);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if ((k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown)
            guarded(m_session, kScreen, QStringLiteral("Form Click"), [&] {
                const QString chosen = ShowLookup(m_session, QStringLiteral("Acc_Mast"), QStringLiteral("Name"),
                                                  field->text(), QStringLiteral("Name"));
                if (!chosen.isEmpty()) {
                    field->setText(chosen);
                    field->setCursorPosition(int(chosen.size()));
                }
            });
        else if (mods == (Qt::ControlModifier | Qt::AltModifier))
            guarded(m_session, kScreen, QStringLiteral("Form Click"),
                    [&] { ApplyGujaratiKey(m_session, *field, k->key()); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmBalanceDifferance::Combo1_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Combo1_Click"), [&] {
        const QString scheme = m_form->text(QStringLiteral("Combo1"));
        m_form->setText(QStringLiteral("txtName"), QString());
        m_form->widget(QStringLiteral("cboLoanType"))->setVisible(scheme == QLatin1String("Loans"));
        if (!DifferenceSchemes().contains(scheme))
            return;
        m_form->setText(QStringLiteral("txtName"),
                        SchemeHeads(m_session, scheme, m_form->text(QStringLiteral("cboLoanType"))).join(kHeadJoin));
    });
}

void frmBalanceDifferance::cboLoanType_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cboLoanType_Click"), [&] {
        const QStringList heads =
            SchemeHeads(m_session, QStringLiteral("Loans"), m_form->text(QStringLiteral("cboLoanType")));
        if (!heads.isEmpty())
            m_form->setText(QStringLiteral("txtName"), heads.join(kHeadJoin));
    });
}

void frmBalanceDifferance::cmdShow_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdShow_Click"), [&] {
        const auto [from, to] =
            screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"), QStringLiteral("dtpTo"), kTitle);
        if (from > to) {
            screens::tell(m_session, QStringLiteral("The first date is after the last date; nothing was listed."),
                          kTitle, MessageIcon::Warning);
            return;
        }
        const QString scheme = m_form->text(QStringLiteral("Combo1"));
        const QString loanType =
            m_form->widget(QStringLiteral("cboLoanType"))->isVisibleTo(this) ? m_form->text(QStringLiteral("cboLoanType"))
                                                                             : QString();
        QStringList heads;
        for (const QString& h : m_form->text(QStringLiteral("txtName")).split(kHeadJoin, Qt::SkipEmptyParts))
            heads << h.trimmed();
        const QList<DifferenceDay> days = PersonalGeneralDifference(m_session, scheme, loanType, heads, from, to);
        m_grid->setRowCount(0);
        m_grid->setRowCount(int(days.size()));
        for (int r = 0; r < days.size(); ++r) {
            const DifferenceDay& d = days[r];
            const QStringList cells{d.day.toString(QStringLiteral("dd/MM/yyyy")), numberText(d.individual),
                                    numberText(d.general), numberText(d.difference)};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                if (c > 0)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_grid->setItem(r, c, item);
            }
        }
    });
}

} // namespace kovira
