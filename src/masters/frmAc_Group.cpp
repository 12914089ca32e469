#include "masters/frmAc_Group.h"

#include "forms/QtFormControls.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "masters/LedgerHeads.h"
#include "core/Notice.h"
#include "masters/QtAccountTypeControls.h"
#include "masters/QtNamedMaster.h"

namespace kovira {

namespace {

QtMasterForm::Setup groupSetup()
{
    QtMasterForm::Setup s = namedSetup(QStringLiteral("frmAc_Group"), QStringLiteral("Balance Sheet Alias"),
                                       QStringLiteral("Ac_Group"),
                                       QStringLiteral("select * from Ac_Group Order by Name"));
    s.auditGuard = true;
    s.focusColours = true;
    s.lookups.insert(QStringLiteral("txtName"),
                     {QStringLiteral("Ac_Group"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.controls = {
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Alias Name", .column = "Name", .width = 50,
         .tag = "2", .label = "lblAliasName"},
        {.name = "Frame1", .kind = FieldKind::Frame, .caption = "A/c Type", .width = 2, .label = "lblAcType"},
    };
    s.controls << accountTypeOptions(QStringLiteral("Frame1"));
    return s;
}

} // namespace

frmAc_Group::frmAc_Group(Session& session, QWidget* parent) : QtMasterForm(session, groupSetup(), parent)
{
    connectAccountTypeOptions(this);
    load();
}

void frmAc_Group::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    ShowAccountType(this, row.value(QStringLiteral("AType")).toString().trimmed());
}

void frmAc_Group::clearFields()
{
    QtMasterForm::clearFields();
    ShowAccountType(this, QString());
}

void frmAc_Group::checkRow(const QSqlRecord&, const QSqlRecord& row, bool adding)
{
    const QString name = row.value(QStringLiteral("Name")).toString();
    if (name.trimmed().isEmpty()) {
        const QString text = QStringLiteral("Type the name of the group.");
        Notice(session(), windowTitle(), text);
        form().widget(QStringLiteral("txtName"))->setFocus();
        throw Refused(text);
    }
    const QString refusal = typedNameRefusal(name, QStringLiteral("group name"));
    if (!refusal.isEmpty()) {
        Notice(session(), windowTitle(), refusal);
        form().widget(QStringLiteral("txtName"))->setFocus();
        throw Refused(refusal);
    }
    if (adding && session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Group WHERE Name = ?"), {name}).toInt()
                      > 0) {
        const QString text = QStringLiteral("The group \"%1\" already exists.").arg(name);
        Notice(session(), windowTitle(), text);
        form().widget(QStringLiteral("txtName"))->setFocus();
        throw Refused(text);
    }
}

void frmAc_Group::checkRemove(const QSqlRecord& stored)
{
    const QString name = stored.value(QStringLiteral("Name")).toString();
    const int heads = headsInGroup(session().db(), name);
    if (heads > 0) {
        const QString text = QStringLiteral("The group \"%1\" cannot be removed: %2 ledger head(s) stand under it.")
                                 .arg(name)
                                 .arg(heads);
        Notice(session(), windowTitle(), text);
        throw Refused(text);
    }
}

QWidget* openfrmAc_Group(Session& session, QWidget* parent)
{
    return new frmAc_Group(session, parent);
}

} // namespace kovira
