#include "masters/frmCoTypMas.h"

#include "core/Session.h"
#include "masters/CommonMasters.h"
#include "core/Notice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace kovira {

namespace {

const QString kName = QStringLiteral("Name");
const QString kModule = QStringLiteral("WhichModual");

QtMasterForm::Setup typeSetup()
{
    QtMasterForm::Setup s;
    s.screenName = QStringLiteral("frmCoTypMas");
    s.caption = QStringLiteral("Transaction Type Master");
    s.table = QStringLiteral("CoTypMas");
    // A type is known by its module and its code; both stay once stored.
    s.keyColumns = {kModule, kName};
    s.query = QStringLiteral("select * from CoTypMas");
    s.keyField = QStringLiteral("txtName");
    s.auditGuard = true;
    // After a save the screen stands on the last row of its list.
    s.afterUpdate = QtMasterForm::AfterUpdate::ShowLastRow;
    s.changeStatusFields = {QStringLiteral("txtName"), QStringLiteral("txtDescription")};
    s.lookups.insert(QStringLiteral("txtBHead"), {QStringLiteral("Acc_Mast"), kName, kName});
    s.lookups.insert(QStringLiteral("txtBNarr"), {QStringLiteral("Co_NrMas"), kName, kName});
    s.controls = {
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Tran.Type", .column = "Name", .width = 2,
         .tag = "2", .label = "lblTType", .upperCase = true},
        {.name = "txtDescription", .kind = FieldKind::Text, .caption = "Description", .column = "Description",
         .width = 50, .tag = "2", .label = "lblDescription"},
        {.name = "lblRelatedModule", .kind = FieldKind::Label, .caption = "Related Module", .tag = "1"},
        {.name = "fraModule", .kind = FieldKind::Frame, .width = 1, .sameRow = true},
        {.name = "lstWhichModual", .kind = FieldKind::Combo, .column = "WhichModual", .tag = "3",
         .in = "fraModule"},
        {.name = "fraDBCR", .kind = FieldKind::Frame, .width = 2},
        {.name = "optCredit", .kind = FieldKind::Option, .caption = "Credit", .column = "DBCR", .tag = "1",
         .in = "fraDBCR", .code = "CR"},
        {.name = "optDebit", .kind = FieldKind::Option, .caption = "Debit", .column = "DBCR", .tag = "1",
         .in = "fraDBCR", .code = "DB"},
        {.name = "txtBHead", .kind = FieldKind::Text, .caption = "Default Posting", .column = "BHead", .width = 50,
         .tag = "2", .label = "Label1"},
        {.name = "txtBNarr", .kind = FieldKind::Text, .caption = "Default Narration", .column = "BNarr",
         .width = 250, .tag = "2", .label = "Label2"},
    };
    return s;
}

} // namespace

frmCoTypMas::frmCoTypMas(Session& session, QWidget* parent) : QtMasterForm(session, typeSetup(), parent)
{
    form().get<QComboBox>(QStringLiteral("lstWhichModual"))->addItems(transactionTypeModules());
    form().get<QComboBox>(QStringLiteral("lstWhichModual"))->setCurrentIndex(-1);
    load();
    // The code is shown in a plain Latin font in both languages.
    form().widget(QStringLiteral("txtName"))->setFont(QFont(QStringLiteral("Arial"), 10));
}

void frmCoTypMas::clearFields()
{
    QtMasterForm::clearFields();
    // A new type starts as a credit type of the loan module.
    if (addMode()) {
        form().get<QRadioButton>(QStringLiteral("optCredit"))->setChecked(true);
        form().setText(QStringLiteral("lstWhichModual"), defaultTransactionTypeModule());
    }
}

void frmCoTypMas::fillRecord(QSqlRecord& row)
{
    const QVariant module = row.value(kModule);
    QtMasterForm::fillRecord(row);
    // The module of a stored type stays as stored (also one outside the list).
    if (!addMode())
        row.setValue(kModule, module);
}

void frmCoTypMas::checkRow(const QSqlRecord&, const QSqlRecord& row, bool adding)
{
    if (!adding)
        return;
    const QString code = row.value(kName).toString();
    const QString module = row.value(kModule).toString();
    auto refuse = [this](const QString& text, const char* field) {
        Notice(session(), windowTitle(), text);
        form().widget(QString::fromLatin1(field))->setFocus();
        throw Refused(text);
    };
    if (code.trimmed().isEmpty())
        refuse(QStringLiteral("Type the code of the transaction type."), "txtName");
    if (module.isEmpty())
        refuse(QStringLiteral("Choose the module of the transaction type."), "lstWhichModual");
    if (transactionTypeExists(session().db(), module, code))
        refuse(QStringLiteral("The module %1 already has the transaction type \"%2\".").arg(module, code), "txtName");
}

void frmCoTypMas::afterAdd()
{
    afterLockMenu(false);
}

void frmCoTypMas::afterLockMenu(bool locked)
{
    // The module of a stored type is part of its key.
    form().widget(QStringLiteral("fraModule"))->setEnabled(!locked && addMode());
}

QWidget* openfrmCoTypMas(Session& session, QWidget* parent)
{
    return new frmCoTypMas(session, parent);
}

} // namespace kovira
