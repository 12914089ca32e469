#include "books/frmDaywiseBalance.h"

#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtVoucherDrillDown.h"
#include "forms/QtFormControls.h"
#include "ledger/HeadBalance.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDaywiseBalance");
const QString kTitle = QStringLiteral("Day wise Balance Status");

} // namespace

frmDaywiseBalance::frmDaywiseBalance(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "cboAcName", .kind = FieldKind::Combo, .caption = "A/c Name", .label = "lblAcName"},
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .label = "lblFrm_Dt"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .label = "lblUpToDt", .sameRow = true},
            {.name = "optAll", .kind = FieldKind::Option, .caption = "All", .column = "Filter", .code = "A"},
            {.name = "optPlusBalance", .kind = FieldKind::Option, .caption = "Plus Balance", .column = "Filter",
             .code = "P", .sameRow = true},
            {.name = "optMinusBalance", .kind = FieldKind::Option, .caption = "Minus Balance", .column = "Filter",
             .code = "M", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 3},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        },
        ButtonBar::Bottom, ScreenClosing::Keep);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setColumnCount(3);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setVisible(true);
    m_grid->verticalHeader()->setVisible(false);
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnWidth(c, 110);
    m_grid->setMinimumSize(350, 360);
    m_form->get<QRadioButton>(QStringLiteral("optAll"))->setChecked(true);
    ApplyLanguage(session, *this);
    SetColumnHeadings(session, *m_grid, {"Date", "Op. Balance", "Cl. Balance"});

    m_form->setText(QStringLiteral("dtpFrom"), session.FinYearStart.toString(QStringLiteral("dd/MM/yyyy")));
    m_form->proposeWorkingDate({QStringLiteral("dtpTo")});
    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] {
        auto* heads = m_form->get<QComboBox>(QStringLiteral("cboAcName"));
        SayWhereListIsFilled(heads, MasterList::Heads);
        QSqlQuery q = session.db().query(QStringLiteral("SELECT Name FROM Acc_Mast ORDER BY Name"));
        while (q.next())
            heads->addItem(q.value(0).toString());
        heads->setCurrentIndex(-1);
    });

    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
    for (const char* option : {"optAll", "optPlusBalance", "optMinusBalance"})
        connect(m_form->get<QRadioButton>(QString::fromLatin1(option)), &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ApplyBalanceFilter();
        });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openDay(row); });
}

frmDaywiseBalance::~frmDaywiseBalance() = default;

void frmDaywiseBalance::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        const QString head = m_form->text(QStringLiteral("cboAcName")).trimmed();
        if (head.isEmpty()) {
            screens::tell(m_session, QStringLiteral("Choose the account head."), kTitle, MessageIcon::Warning);
            return;
        }
        const auto [from, to] = screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"),
                                                     QStringLiteral("dtpTo"), kTitle);
        if (from > to) {
            screens::tell(m_session, QStringLiteral("The From date is after the To date; nothing was listed."), kTitle,
                          MessageIcon::Warning);
            return;
        }
        const QList<HeadDay> days = headDayBalances(m_session.db(), head, from, to);
        m_grid->setRowCount(0);
        m_grid->setRowCount(int(days.size()));
        for (int r = 0; r < days.size(); ++r) {
            const HeadDay& d = days[r];
            const QStringList cells{d.day.toString(QStringLiteral("dd/MM/yyyy")), numberText(d.opening),
                                    numberText(d.closing)};
            for (int c = 0; c < 3; ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                if (c > 0)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_grid->setItem(r, c, item);
            }
        }
        ApplyBalanceFilter();
        screens::tell(m_session, QStringLiteral("Process Over"), kTitle);
    });
}

void frmDaywiseBalance::ApplyBalanceFilter()
{
    const bool minus = m_form->get<QRadioButton>(QStringLiteral("optMinusBalance"))->isChecked();
    const bool plus = m_form->get<QRadioButton>(QStringLiteral("optPlusBalance"))->isChecked();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* closing = m_grid->item(r, 2);
        const double value = closing ? closing->text().toDouble() : 0;
        m_grid->setRowHidden(r, (minus && value >= 0) || (plus && value < 0));
    }
}

void frmDaywiseBalance::openDay(int row)
{
    const QTableWidgetItem* day = row >= 0 ? m_grid->item(row, 0) : nullptr;
    const QDate date = day ? QDate::fromString(day->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
    if (!date.isValid())
        return;
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1_DblClick"), [&] {
        if (!openDayBook(m_session, this, date))
            screens::tell(m_session, QStringLiteral("The day book screen is not in this program."), kTitle,
                          MessageIcon::Warning);
    });
}

} // namespace kovira
