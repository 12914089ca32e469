#include "savings/frmSavingMaster.h"

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    return {
        {.name = "txtSno", .kind = FieldKind::Text, .caption = "Saving No", .column = "Sno", .width = 6, .tag = "1",
         .label = "lblSno"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .sameRow = true},
        {.name = "txtMemNo", .kind = FieldKind::Text, .caption = "Member No", .column = "MemNo", .width = 6,
         .tag = "1", .label = "lblMemNo"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 50, .tag = "2",
         .label = "lblName"},
        {.name = "dtpBDate", .kind = FieldKind::Date, .caption = "Birth Date", .column = "BDate",
         .label = "lblBirthDate", .sameRow = true},
        {.name = "txtName1", .kind = FieldKind::Text, .column = "Name1", .width = 50, .tag = "2"},
        {.name = "dtpBDate1", .kind = FieldKind::Date, .column = "BDate1", .sameRow = true},
        {.name = "txtName2", .kind = FieldKind::Text, .column = "Name2", .width = 50, .tag = "2"},
        {.name = "dtpBDate2", .kind = FieldKind::Date, .column = "BDate2", .sameRow = true},
        {.name = "txtAddress", .kind = FieldKind::Memo, .caption = "Address", .column = "Address", .width = 150,
         .tag = "2", .label = "lblAddress"},
        {.name = "txtPhone1", .kind = FieldKind::Text, .caption = "Phone", .column = "Phone1", .width = 25,
         .tag = "1", .label = "lblPhone"},
        {.name = "txtPhone2", .kind = FieldKind::Text, .column = "Phone2", .width = 25, .tag = "1", .sameRow = true},
        {.name = "txtNominee", .kind = FieldKind::Text, .caption = "Nominee", .column = "Nominee", .width = 50,
         .tag = "2", .label = "lblNomi"},
        {.name = "dtpNBDate", .kind = FieldKind::Date, .column = "NBDate", .sameRow = true},
        {.name = "cboAType", .kind = FieldKind::Combo, .caption = "A/c Type", .column = "AType", .tag = "3",
         .label = "lblAType"},
        {.name = "cboOperated", .kind = FieldKind::Combo, .caption = "Operated By", .column = "Operated",
         .tag = "3", .label = "lblOperated"},
        {.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Op_Dt",
         .label = "lblOp_Dt"},
        {.name = "txtMonthlyAmt", .kind = FieldKind::Amount, .caption = "Monthly Amount", .column = "MonthlyAmt",
         .width = 10, .tag = "1", .label = "lblMonthlyAmt"},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10,
         .label = "lblCl_Dt"},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "Rate of Interest", .column = "Roi", .width = 10,
         .tag = "1", .label = "lblROI"},
        {.name = "txtOp_Baldue", .kind = FieldKind::Amount, .caption = "Op. Balance", .column = "Op_Baldue",
         .width = 10, .tag = "1", .label = "lblOp_Baldue"},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail", .width = 50,
         .tag = "2", .label = "lblExtDetail"},
        {.name = "cmdClosed", .kind = FieldKind::Button, .caption = "Close"},
        {.name = "cmdPhotoID", .kind = FieldKind::Button, .caption = "Photo ID"},
    };
}

QtSavingMasterForm::Options screenOptions()
{
    QtSavingMasterForm::Options o;
    o.master = SavingMaster::Ordinary;
    o.keyField = QStringLiteral("txtSno");
    o.copiesNominee = true;
    o.findSource = QStringLiteral("SaveMast");
    o.findColumn = QStringLiteral("Name");
    o.closeKind = QStringLiteral("SAVE");
    o.linkSection = QStringLiteral("SAVE");
    o.lists = {{QStringLiteral("cboAType"),
                {QStringLiteral("Individual"), QStringLiteral("Joint"), QStringLiteral("HUF"), QStringLiteral("Trust"),
                 QStringLiteral("Co-Op.Soc.Ltd.")}},
               {QStringLiteral("cboOperated"),
                {QStringLiteral("Self"), QStringLiteral("Either or Survival"), QStringLiteral("Jointly"),
                 QStringLiteral("Formal or Survival"), QStringLiteral("Gardian")}}};
    o.hidden = {QStringLiteral("txtName2"),  QStringLiteral("dtpBDate"),      QStringLiteral("dtpBDate1"),
                QStringLiteral("dtpBDate2"), QStringLiteral("lblBirthDate"),  QStringLiteral("dtpNBDate"),
                QStringLiteral("txtOp_Baldue"), QStringLiteral("lblOp_Baldue")};
    return o;
}

} // namespace

frmSavingMaster::frmSavingMaster(Session& session, QWidget* parent)
    : QtSavingMasterForm(session, savingSetup(QStringLiteral("frmSavingMaster"), QStringLiteral("Saving A/c Master"),
                                              screenOptions(), controls()),
                         screenOptions(), parent)
{
}

QWidget* openfrmSavingMaster(Session& session, QWidget* parent)
{
    return new frmSavingMaster(session, parent);
}

} // namespace kovira
