#include "recovery/frmVasu_Arrange.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "recovery/QtRecoveryKeys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmVasu_Arrange");
const QString kTitle = QStringLiteral("Arrange Recovery Statement");

} // namespace

frmVasu_Arrange::frmVasu_Arrange(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
    auto* layout = new QVBoxLayout(this);
    m_form = std::make_unique<QtForm>(
        session, this,
        QList<ControlSpec>{
            {.name = "freIDwise", .kind = FieldKind::Frame, .width = 3},
            {.name = "optID1", .kind = FieldKind::Option, .caption = "ID 1", .column = "IdCol", .in = "freIDwise",
             .code = "1"},
            {.name = "optID2", .kind = FieldKind::Option, .caption = "ID 2", .column = "IdCol", .in = "freIDwise",
             .code = "2"},
            {.name = "txtIDNo", .kind = FieldKind::Text, .caption = "ID No", .width = 3, .label = "lblIDNo",
             .in = "freIDwise"},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    layout->addWidget(m_form->widget());
    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Mem.No."), QStringLiteral("Name"), QStringLiteral("Order")});
    m_grid->setColumnWidth(0, 1440 / 15);
    m_grid->setColumnWidth(1, 4000 / 15);
    m_grid->setColumnWidth(2, 1440 / 15);
    addMemberListKeys(m_grid);
    addRecoveryLookup(session, m_form->get<QLineEdit>(QStringLiteral("txtIDNo")), QStringLiteral("MMFirmms"),
                      QStringLiteral("OfficeID"), QStringLiteral("OfficeID"), false);
    connect(m_form->get<QPushButton>(QStringLiteral("cmdShow")), &QPushButton::clicked, this,
            [this] { cmdShow_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdSave")), &QPushButton::clicked, this,
            [this] { cmdSave_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdCancel")), &QPushButton::clicked, this,
            [this] { screens::closeScreen(this); });
}

frmVasu_Arrange::~frmVasu_Arrange()
{
    // A field's last focus-out, as the screen goes, reaches no handler.
    screens::disconnectChildren(this);
}

void frmVasu_Arrange::cmdShow_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdShow_Click"), [&] {
        // Without a choice the list is that of ID 2.
        const bool byId1 = m_form->get<QRadioButton>(QStringLiteral("optID1"))->isChecked();
        m_shown = MembersForOrder(m_session, m_form->text(QStringLiteral("txtIDNo")), byId1);
        m_shownById1 = byId1;
        m_hasList = true;
        fillMemberList(m_grid, m_shown);
    });
}

void frmVasu_Arrange::cmdSave_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdSave_Click"), [&] {
        if (!m_hasList)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Show an office's members first."));
        SaveMemberOrder(m_session, m_shownById1, m_shown, readMemberList(m_grid));
        // What is saved is what the list now holds.
        m_shown = readMemberList(m_grid);
    });
}

QWidget* openfrmVasu_Arrange(Session& session, QWidget* parent)
{
    return new frmVasu_Arrange(session, parent);
}

} // namespace kovira
