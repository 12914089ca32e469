#include "books/frmDayOpenClose.h"

#include "books/DayControl.h"
#include "books/QtDayControl.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDayOpenClose");
const QString kTitle = QStringLiteral("Day Open/ Close");
const QString kDate = QStringLiteral("dd/MM/yyyy");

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
            {.name = "Label2", .kind = FieldKind::Label, .caption = "Choose a date, then press Close"},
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
    // Close closes the open day chosen in the list, as a double-click does.
    m_form->widget(QStringLiteral("cmdClose"))->setEnabled(false);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, [this] {
        m_form->widget(QStringLiteral("cmdClose"))->setEnabled(chosenDay().isValid());
    });
    m_form->onClick(QStringLiteral("cmdClose"), [this] { closeDay(chosenDay()); });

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
    // The day chosen stays chosen while it is open.
    const QDate chosen = chosenDay();
    guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
        const QList<QDate> days = OpenDayList(m_session.db());
        m_grid->clearSelection();
        m_grid->clearContents();
        // the days, then one empty row
        m_grid->setRowCount(int(days.size()) + 1);
        for (int i = 0; i < days.size(); ++i)
            daycontrol::setCell(m_grid, i, 0, days[i].toString(kDate));
        if (const qsizetype at = days.indexOf(chosen); chosen.isValid() && at >= 0)
            m_grid->selectRow(int(at));
    });
    m_form->widget(QStringLiteral("cmdClose"))->setEnabled(chosenDay().isValid());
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
        if (*from > *upto) {
            Notice(m_session, kTitle,
                   QStringLiteral("The first day to open, %1, is after the last, %2: type the first day first.")
                       .arg(from->toString(kDate), upto->toString(kDate)));
            return;
        }
        if (confirm(m_session, QStringLiteral("Are you Sure to Open Days ?")) == Answer::Yes) {
            const bool closePrevious = m_form->get<QCheckBox>(QStringLiteral("chkAutoClose"))->isChecked();
            OpenDays(m_session.db(), *from, *upto, closePrevious);
            const QString days = *from == *upto ? QStringLiteral("The day %1 is open").arg(from->toString(kDate))
                                                : QStringLiteral("The days %1 to %2 are open")
                                                      .arg(from->toString(kDate), upto->toString(kDate));
            Notice(m_session, kTitle,
                   days + (closePrevious ? QStringLiteral(", and every other day is closed.") : QStringLiteral(".")),
                   MessageIcon::Information);
        }
    });
    RefreshOpenDays();
}

QDate frmDayOpenClose::chosenDay() const
{
    const QList<QTableWidgetItem*> chosen = m_grid->selectedItems();
    return chosen.isEmpty() ? QDate()
                            : QDate::fromString(chosen.first()->text().trimmed(), kDate);
}

void frmDayOpenClose::closeRow(int row)
{
    closeDay(QDate::fromString(daycontrol::cellText(m_grid, row, 0).trimmed(), kDate));
}

void frmDayOpenClose::closeDay(const QDate& date)
{
    if (!date.isValid())
        return;
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1_Click"), [&] {
        if (!SupervisorMay(m_session, kTitle))
            return;
        if (confirm(m_session, QStringLiteral("Close the day %1? No entry can be made on it while it is closed.")
                                   .arg(date.toString(kDate)))
            != Answer::Yes)
            return;
        if (CloseDay(m_session.db(), date))
            Notice(m_session, kTitle,
                   QStringLiteral("The day %1 is closed: no entry can be made on it until it is opened again.")
                       .arg(date.toString(kDate)),
                   MessageIcon::Information);
        else
            Notice(m_session, kTitle,
                   QStringLiteral("The day %1 was not open: nothing was closed.").arg(date.toString(kDate)));
    });
    RefreshOpenDays();
}

QWidget* openfrmDayOpenClose(Session& session, QWidget* parent)
{
    return new frmDayOpenClose(session, parent);
}

} // namespace kovira
