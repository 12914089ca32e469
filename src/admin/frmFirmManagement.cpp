#include "admin/frmFirmManagement.h"

#include "admin/Offices.h"
#include "admin/frmArrangeFirm.h"
#include "core/StringHelpers.h"
#include "core/Dialogs.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"


namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmFirmManagement");
const QString kTitle = QStringLiteral("Office ID / Firm Management");
const QString kId = QStringLiteral("txtOfficeID");
const QString kAssignment = QStringLiteral("frmSetIDInstAmt");

QtMasterForm::Setup setup()
{
    auto s =
        QtMasterForm::Setup::overTable(kScreen, kTitle, QStringLiteral("MMFirmms"), QStringLiteral("OfficeID"), kId);
    // The office's place in the order (OrderID) is Arrange's, not this row's.
    s.query = QStringLiteral("SELECT OfficeID, Name, Address, Phone1, Phone2, To_Whom, AuditStatus FROM MMFirmms "
                             "ORDER BY OfficeID");
    s.afterUpdate = QtMasterForm::AfterUpdate::ShowLastRow;
    s.controls = {
        {.name = "Frame1", .kind = FieldKind::Frame, .width = 1},
        {.name = "txtOfficeID", .kind = FieldKind::Text, .caption = "Office ID", .column = "OfficeID", .width = 3,
         .tag = "1", .label = "lblOfficeID", .in = "Frame1"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 50, .tag = "2",
         .label = "lblName", .in = "Frame1"},
        {.name = "txtAddress", .kind = FieldKind::Memo, .caption = "Address", .column = "Address", .width = 150,
         .tag = "2", .label = "lblAddress", .in = "Frame1"},
        {.name = "txtPhone1", .kind = FieldKind::Text, .caption = "Phone", .column = "Phone1", .width = 25,
         .tag = "1", .label = "lblPhone", .in = "Frame1"},
        {.name = "txtPhone2", .kind = FieldKind::Text, .column = "Phone2", .width = 25, .tag = "1", .in = "Frame1",
         .sameRow = true},
        {.name = "txtTo_Whom", .kind = FieldKind::Text, .caption = "Heading", .column = "To_Whom", .width = 50,
         .tag = "2", .label = "lblTo_Whom", .in = "Frame1"},
        {.name = "cmdArrange", .kind = FieldKind::Button, .caption = "Arrange"},
        {.name = "cmdSetMemberID", .kind = FieldKind::Button, .caption = "Set Member ID", .sameRow = true},
    };
    return s;
}

} // namespace

frmFirmManagement::frmFirmManagement(Session& session, QWidget* parent) : QtMasterForm(session, setup(), parent)
{
    move(0, 0);
    form().onClick(QStringLiteral("cmdArrange"), [this] { cmdArrange_Click(); });
    form().onClick(QStringLiteral("cmdSetMemberID"), [this] { cmdSetMemberID_Click(); });
    load();
}

QString frmFirmManagement::assignmentNotAvailableText()
{
    return QStringLiteral("The screen that sets the members' office IDs and instalment amounts "
                          "(Set Office ID and Installment Amount) is not available yet.");
}

void frmFirmManagement::cmdArrange_Click()
{
    // The order screen is modal; the offices shown here are not read again.
    frmArrangeFirm order(session());
    order.setAttribute(Qt::WA_DeleteOnClose, false);
    session().dlg().showModal(&order);
}

void frmFirmManagement::cmdSetMemberID_Click()
{
    if (!openNamedScreen(this, kAssignment))
        screens::tell(session(), assignmentNotAvailableText(), kTitle);
}

bool frmFirmManagement::validateField(const QString& name)
{
    if (name != kId || form().isLocked(kId))
        return true;
    const QString typed = form().text(kId).trimmed();
    if (typed.isEmpty())
        return !addMode();
    // Leaving the id of a stored office unchanged is no new id.
    if (!addMode() && rows().onRow()
        && SameName(rows().current().value(QStringLiteral("OfficeID")).toString(), typed))
        return true;
    if (!OfficeExists(session().db(), typed))
        return true;
    // An id in use: that office is shown for changes instead.
    ShowMessage(session(), 7, MsgOk, QString(), MsgCrit);
    if (!findAndShow(QStringLiteral("OfficeID"), typed))
        return false;
    setAddMode(false);
    lockControls(false);
    return true;
}

void frmFirmManagement::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const QString id = row.value(QStringLiteral("OfficeID")).toString().trimmed();
    if (id.isEmpty()) {
        form().widget(kId)->setFocus();
        refuseWithNotice(session(), kTitle, QStringLiteral("Type the office ID (one to three characters)."));
    }
    if (adding && OfficeExists(session().db(), id))
        refuseWithMessage(session(), 7);
    if (!adding) {
        // An office under audit keeps its values: no mark, an empty one or
        // "A" lets the change through.
        const QString mark = stored.value(QStringLiteral("AuditStatus")).toString().trimmed();
        if (!mark.isEmpty() && mark != QLatin1String("A")) {
            ShowMessage(session(), 22, MsgOk, QString(), MsgCrit);
            throw Refused(QStringLiteral("audited"));
        }
    }
}

void frmFirmManagement::checkRemove(const QSqlRecord& stored)
{
    const QString id = stored.value(QStringLiteral("OfficeID")).toString().trimmed();
    const QString carriers = OfficeReferences(session().db(), id);
    if (!carriers.isEmpty())
        refuseWithNotice(session(), kTitle,
                         QStringLiteral("The office \"%1\" cannot be removed: %2 still carry its ID.").arg(id, carriers));
}

QWidget* openfrmFirmManagement(Session& session, QWidget* parent)
{
    return new frmFirmManagement(session, parent);
}

} // namespace kovira
