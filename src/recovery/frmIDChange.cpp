#include "recovery/frmIDChange.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "recovery/QtRecoveryKeys.h"
#include "recovery/RecoveryGeneration.h"

#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmIDChange");
const QString kTitle = QStringLiteral("ID Change");

} // namespace

frmIDChange::frmIDChange(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        QList<ControlSpec>{
            {.name = "optPermanent", .kind = FieldKind::Option, .caption = "Permanent", .column = "Kind", .code = "P"},
            {.name = "optTemperory", .kind = FieldKind::Option, .caption = "Temperory", .column = "Kind",
             .code = "T", .sameRow = true},
        } + officeChoiceControls() + QList<ControlSpec>{
            {.name = "mskMonthName", .kind = FieldKind::Text, .caption = "Month", .width = 7, .label = "lblMonth",
             .in = "freIDwise"},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3},
            {.name = "MSFlexGrid2", .kind = FieldKind::Grid, .width = 2, .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    move(0, 0);
    m_form->get<QRadioButton>(QStringLiteral("optTemperory"))->setChecked(true);
    m_form->setText(QStringLiteral("mskMonthName"), RecoveryMonthOf(session.workingDay()));
    m_members = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    setUpMemberList(m_members, {QStringLiteral("Mem.No."), QStringLiteral("Name"), QStringLiteral("ID")},
                    {1250, 4000, 700});
    m_offices = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid2"));
    m_offices->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name")});
    m_offices->setColumnWidth(0, 700 / 15);
    m_offices->setColumnWidth(1, 4000 / 15);
    m_offices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    screens::runCommand(session, kScreen, QStringLiteral("Load"), [&] {
        const QList<QSqlRecord> offices =
            session.db().records(QStringLiteral("SELECT OfficeID, Name FROM MMFirmms ORDER BY OrderID, OfficeID"));
        m_offices->setRowCount(int(offices.size()) + 1);
        for (int r = 0; r < offices.size(); ++r) {
            m_offices->setItem(r, 0, new QTableWidgetItem(offices[r].value(0).toString()));
            m_offices->setItem(r, 1, new QTableWidgetItem(offices[r].value(1).toString()));
        }
        m_offices->setItem(int(offices.size()), 0, new QTableWidgetItem());
    });
    addOfficeLookup(session, *m_form, QStringLiteral("OfficeID"));
    connect(m_form->get<QRadioButton>(QStringLiteral("optTemperory")), &QRadioButton::toggled, this,
            [this](bool on) {
                m_form->widget(QStringLiteral("mskMonthName"))->setVisible(on);
                m_form->widget(QStringLiteral("lblMonth"))->setVisible(on);
            });
    connect(m_offices, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { officeChosen(row); });
    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdSave"), [this] { cmdSave_Click(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { screens::closeScreen(this); });
}

frmIDChange::~frmIDChange()
{
    // A field's last focus-out, as the screen goes, reaches no handler.
    screens::disconnectChildren(this);
}

void frmIDChange::cmdShow_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdShow_Click"), [&] {
        IdChangeList list;
        list.permanent = m_form->get<QRadioButton>(QStringLiteral("optPermanent"))->isChecked();
        list.byId1 = m_form->get<QRadioButton>(QStringLiteral("optID1"))->isChecked();
        list.month = m_form->text(QStringLiteral("mskMonthName")).trimmed();
        m_shown = MembersForIdChange(m_session, list, m_form->text(QStringLiteral("txtIDNo")));
        m_list = list;
        m_hasList = true;
        fillMemberList(m_members, m_shown);
    });
}

void frmIDChange::officeChosen(int officeRow)
{
    const int row = m_members->currentRow();
    if (row < 0 || !m_members->item(row, 0) || m_members->item(row, 0)->text().isEmpty())
        return;
    const QTableWidgetItem* office = m_offices->item(officeRow, 0);
    m_members->item(row, 2)->setText(office ? office->text() : QString());
}

void frmIDChange::cmdSave_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdSave_Click"), [&] {
        if (!m_hasList)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Show the members of an office first."));
        SaveIdChange(m_session, m_list, m_shown, readMemberList(m_members));
        m_shown = readMemberList(m_members);
        Notice(m_session, QStringLiteral("Message"), QStringLiteral("Process Complited"), MessageIcon::Information);
    });
}

QWidget* openfrmIDChange(Session& session, QWidget* parent)
{
    return new frmIDChange(session, parent);
}

} // namespace kovira
