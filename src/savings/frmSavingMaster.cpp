#include "savings/frmSavingMaster.h"

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    // The joint holders and the birth dates of all.
    return QtSavingMasterForm::accountControls(
        {"txtSno", "cmdFind", "txtMemNo", "txtName", "dtpBDate", "txtName1", "dtpBDate1", "txtName2", "dtpBDate2",
         "txtAddress", "txtPhone1", "txtPhone2", "txtNominee", "dtpNBDate", "cboAType", "cboOperated", "dtpOp_Dt",
         "txtMonthlyAmt", "dtpCl_Dt", "txtROI", "txtOp_Baldue", "txtExtDetail", "cmdClosed", "cmdPhotoID"},
        {
            {.name = "txtName1", .kind = FieldKind::Text, .column = "Name1", .width = 50, .tag = "2"},
            {.name = "dtpBDate1", .kind = FieldKind::Date, .column = "BDate1", .sameRow = true},
            {.name = "txtName2", .kind = FieldKind::Text, .column = "Name2", .width = 50, .tag = "2"},
            {.name = "dtpBDate2", .kind = FieldKind::Date, .column = "BDate2", .sameRow = true},
            {.name = "cboAType", .kind = FieldKind::Combo, .caption = "A/c Type", .column = "AType", .tag = "3",
             .label = "lblAType"},
            {.name = "cboOperated", .kind = FieldKind::Combo, .caption = "Operated By", .column = "Operated",
             .tag = "3", .label = "lblOperated"},
            {.name = "cmdPhotoID", .kind = FieldKind::Button, .caption = "Photo ID"},
        });
}

} // namespace

frmSavingMaster::frmSavingMaster(Session& session, QWidget* parent)
    : QtSavingMasterForm(session,
                         {.screenName = "frmSavingMaster", .caption = "Saving A/c Master",
                          .master = SavingMaster::Ordinary, .keyField = "txtSno",
                          .controls = controls(),
                          .copiesNominee = true,
                          .findSource = "SaveMast",
                          .findColumn = "Name",
                          .closeKind = "SAVE",
                          .linkSection = "SAVE",
                          .lists = {{"cboAType", {"Individual", "Joint", "HUF", "Trust", "Co-Op.Soc.Ltd."}},
                                    {"cboOperated",
                                     {"Self", "Either or Survival", "Jointly", "Formal or Survival", "Gardian"}}},
                          .hidden = {"txtName2", "dtpBDate", "dtpBDate1", "dtpBDate2", "lblBirthDate", "dtpNBDate",
                                     "txtOp_Baldue", "lblOp_Baldue"}},
                         parent)
{
}

QWidget* openfrmSavingMaster(Session& session, QWidget* parent)
{
    return new frmSavingMaster(session, parent);
}

} // namespace kovira
