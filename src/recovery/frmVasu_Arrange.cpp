#include "recovery/frmVasu_Arrange.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "recovery/QtRecoveryKeys.h"

#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmVasu_Arrange");
const QString kTitle = QStringLiteral("Arrange Recovery Statement");

} // namespace

frmVasu_Arrange::frmVasu_Arrange(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        officeChoiceControls() + QList<ControlSpec>{
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    setUpMemberList(m_grid, {QStringLiteral("Mem.No."), QStringLiteral("Name"), QStringLiteral("Order")},
                    {1440, 4000, 1440});
    addOfficeLookup(session, *m_form, QStringLiteral("OfficeID"));
    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdSave"), [this] { cmdSave_Click(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { screens::closeScreen(this); });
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
