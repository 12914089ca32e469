#include "savings/frmDethBenifit.h"

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    return {
        {.name = "txtDno", .kind = FieldKind::Text, .caption = "Dno", .column = "Dno", .width = 6, .tag = "1",
         .label = "lblDno"},
        {.name = "txtMemNo", .kind = FieldKind::Text, .caption = "Member No", .column = "MemNo", .width = 6,
         .tag = "1", .label = "lblMemNo"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 50, .tag = "2",
         .label = "lblName"},
        {.name = "dtpBDate", .kind = FieldKind::Date, .caption = "Birth Date", .column = "BDate",
         .label = "lblBirthDate", .sameRow = true},
        {.name = "txtAddress", .kind = FieldKind::Memo, .caption = "Address", .column = "Address", .width = 150,
         .tag = "2", .label = "lblAddress"},
        {.name = "txtPhone1", .kind = FieldKind::Text, .caption = "Phone", .column = "Phone1", .width = 25,
         .tag = "1", .label = "lblPhone"},
        {.name = "txtPhone2", .kind = FieldKind::Text, .column = "Phone2", .width = 25, .tag = "1", .sameRow = true},
        {.name = "txtNominee", .kind = FieldKind::Text, .caption = "Nominee", .column = "Nominee", .width = 50,
         .tag = "2", .label = "lblNomi"},
        {.name = "dtpNBDate", .kind = FieldKind::Date, .column = "NBDate", .sameRow = true},
        {.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Op_Dt",
         .label = "lblOp_Dt"},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10,
         .label = "lblCl_Dt"},
        {.name = "txtOp_Baldue", .kind = FieldKind::Amount, .caption = "Op. Balance", .column = "Op_Baldue",
         .width = 10, .tag = "1", .label = "lblOp_Baldue"},
    };
}

QtSavingMasterForm::Options screenOptions()
{
    QtSavingMasterForm::Options o;
    o.master = SavingMaster::DeathBenefit;
    o.keyField = QStringLiteral("txtDno");
    o.copiesNominee = true;
    o.removeDayCheck = false;
    o.hidden = {QStringLiteral("dtpBDate"), QStringLiteral("lblBirthDate"), QStringLiteral("dtpNBDate")};
    return o;
}

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s = QtSavingMasterForm::savingSetup(QStringLiteral("frmDethBenifit"),
                                                            QStringLiteral("Deth Benifit"), screenOptions(), controls());
    s.afterUpdate = QtMasterForm::AfterUpdate::ShowLastRow;
    return s;
}

} // namespace

frmDethBenifit::frmDethBenifit(Session& session, QWidget* parent)
    : QtSavingMasterForm(session, setup(), screenOptions(), parent)
{
}

QWidget* openfrmDethBenifit(Session& session, QWidget* parent)
{
    return new frmDethBenifit(session, parent);
}

} // namespace kovira
