#include "books/frmDayOpenClose.h"

#include "books/DayControl.h"
#include "books/QtDayControl.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDayOpenClose");
const QString kTitle = QStringLiteral("Day Open/ Close");

Answer confirm(Session& session, const QString& text)
{
    return Notice(session, QStringLiteral("Confirmation"), text, MessageIcon::Question, MessageButtons::YesNo);
}

} // namespace

frmDayOpenClose::frmDayOpenClose(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "dtpFromDate", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFromDate"},
            {.name = "dtpUptoDate", .kind = FieldKind::Date, .caption = "Upto Date", .label = "lblToDate"},
            {.name = "chkAutoClose", .kind = FieldKind::Check, .caption = "Close Previous Date Automaticaly"},
            {.name = "Label1", .kind = FieldKind::Label, .caption = "Open dates"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 1},
            {.name = "Label2", .kind = FieldKind::Label, .caption = "Double-click a date to close it"},
            {.name = "cmdOpen", .kind = FieldKind::Button, .caption = "Open"},
            {.name = "cmdClose", .kind = FieldKind::Button, .caption = "Close"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Open Days")});
    m_grid->setColumnWidth(0, 1800 / 15);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Days are closed from the list; the button has no work of its own.
    m_form->widget(QStringLiteral("cmdClose"))->setEnabled(false);

    m_form->proposeWorkingDate({QStringLiteral("dtpFromDate"), QStringLiteral("dtpUptoDate")});

    m_form->onClick(QStringLiteral("cmdOpen"), [this] { cmdOpen(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { closeRow(row); });
    daycontrol::closeOnEscape(this);
    RefreshOpenDays();
}

frmDayOpenClose::~frmDayOpenClose()
{
    daycontrol::disconnectControls(this);
}

void frmDayOpenClose::RefreshOpenDays()
{
    guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
        const QList<QDate> days = OpenDayList(m_session.db());
        m_grid->clearContents();
        // the days, then one empty row
        m_grid->setRowCount(int(days.size()) + 1);
        for (int i = 0; i < days.size(); ++i)
            daycontrol::setCell(m_grid, i, 0, days[i].toString(QStringLiteral("dd/MM/yyyy")));
    });
}

void frmDayOpenClose::cmdOpen()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOpen_Click"), [&] {
        if (!SupervisorMay(m_session, kTitle))
            return;
        const auto from = daycontrol::typedDate(m_session, *m_form, QStringLiteral("dtpFromDate"), kTitle,
                                                QStringLiteral("first day to open"));
        if (!from)
            return;
        const auto upto = daycontrol::typedDate(m_session, *m_form, QStringLiteral("dtpUptoDate"), kTitle,
                                                QStringLiteral("last day to open"));
        if (!upto)
            return;
        if (confirm(m_session, QStringLiteral("Are you Sure to Open Days ?")) == Answer::Yes) {
            const bool closePrevious = m_form->get<QCheckBox>(QStringLiteral("chkAutoClose"))->isChecked();
            OpenDays(m_session.db(), *from, *upto, closePrevious);
        }
    });
    RefreshOpenDays();
}

void frmDayOpenClose::closeRow(int row)
{
    const QDate date =
        QDate::fromString(daycontrol::cellText(m_grid, row, 0).trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return;
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1_Click"), [&] {
        if (!SupervisorMay(m_session, kTitle))
            return;
        if (confirm(m_session, QStringLiteral("Are you Sure to Close it ?")) == Answer::Yes)
            CloseDay(m_session.db(), date);
    });
    RefreshOpenDays();
}

QWidget* openfrmDayOpenClose(Session& session, QWidget* parent)
{
    return new frmDayOpenClose(session, parent);
}

} // namespace kovira
