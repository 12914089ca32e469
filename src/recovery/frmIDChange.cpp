#include "recovery/frmIDChange.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "recovery/QtRecoveryKeys.h"
#include "recovery/RecoveryGeneration.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmIDChange");
const QString kTitle = QStringLiteral("ID Change");

} // namespace

frmIDChange::frmIDChange(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
    auto* layout = new QVBoxLayout(this);
    m_form = std::make_unique<QtForm>(
        session, this,
        QList<ControlSpec>{
            {.name = "optPermanent", .kind = FieldKind::Option, .caption = "Permanent", .column = "Kind", .code = "P"},
            {.name = "optTemperory", .kind = FieldKind::Option, .caption = "Temperory", .column = "Kind",
             .code = "T", .sameRow = true},
            {.name = "freIDwise", .kind = FieldKind::Frame, .width = 3},
            {.name = "optID1", .kind = FieldKind::Option, .caption = "ID 1", .column = "IdCol", .in = "freIDwise",
             .code = "1"},
            {.name = "optID2", .kind = FieldKind::Option, .caption = "ID 2", .column = "IdCol", .in = "freIDwise",
             .code = "2"},
            {.name = "txtIDNo", .kind = FieldKind::Text, .caption = "ID No", .width = 3, .label = "lblIDNo",
             .in = "freIDwise"},
            {.name = "mskMonthName", .kind = FieldKind::Text, .caption = "Month", .width = 7, .label = "lblMonth",
             .in = "freIDwise"},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3},
            {.name = "MSFlexGrid2", .kind = FieldKind::Grid, .width = 2, .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    layout->addWidget(m_form->widget());
    m_form->get<QRadioButton>(QStringLiteral("optTemperory"))->setChecked(true);
    m_form->setText(QStringLiteral("mskMonthName"), RecoveryMonthOf(session.workingDay()));
    m_members = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_members->setHorizontalHeaderLabels({QStringLiteral("Mem.No."), QStringLiteral("Name"), QStringLiteral("ID")});
    m_members->setColumnWidth(0, 1250 / 15);
    m_members->setColumnWidth(1, 4000 / 15);
    m_members->setColumnWidth(2, 700 / 15);
    addMemberListKeys(m_members);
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
    addRecoveryLookup(session, m_form->get<QLineEdit>(QStringLiteral("txtIDNo")), QStringLiteral("MMFirmms"),
                      QStringLiteral("OfficeID"), QStringLiteral("OfficeID"), false);
    connect(m_form->get<QRadioButton>(QStringLiteral("optTemperory")), &QRadioButton::toggled, this,
            [this](bool on) {
                m_form->widget(QStringLiteral("mskMonthName"))->setVisible(on);
                m_form->widget(QStringLiteral("lblMonth"))->setVisible(on);
            });
    connect(m_offices, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { officeChosen(row); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdShow")), &QPushButton::clicked, this,
            [this] { cmdShow_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdSave")), &QPushButton::clicked, this,
            [this] { cmdSave_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdCancel")), &QPushButton::clicked, this,
            [this] { screens::closeScreen(this); });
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
