#include "savings/frmOtherSavingMaster.h"

namespace kovira {

frmOtherSavingMaster::frmOtherSavingMaster(Session& session, QWidget* parent)
    : QtSavingMasterForm(session, {.screenName = "frmOtherSavingMaster", .caption = "Special Saving A/c Master",
                                   .master = SavingMaster::Special, .keyField = "txtSno",
                                   .controls = accountControls(
                                       {"txtSno", "cmdFind", "txtMemNo", "txtName", "txtAddress", "txtPhone1",
                                        "txtPhone2", "dtpOp_Dt", "dtpCl_Dt", "txtROI", "txtOp_Baldue",
                                        "txtOp_InsPaid", "txtExtDetail", "txtMonthlyAmt", "cmdClosed"},
                                       {{.name = "txtOp_InsPaid", .kind = FieldKind::Amount,
                                         .caption = "Op.Inst.Recd.", .column = "Op_InsPaid", .width = 10,
                                         .tag = "1", .label = "lblOp_InsPaid", .noSign = true}}),
                                   .findSource = "OMSaveMast",
                                   .findColumn = "Name",
                                   .closeKind = "OMSV",
                                   .linkSection = "OMSV",
                                   .hidden = {"txtOp_Baldue", "lblOp_Baldue", "txtOp_InsPaid", "lblOp_InsPaid"}},
                         parent)
{
}

QWidget* openfrmOtherSavingMaster(Session& session, QWidget* parent)
{
    return new frmOtherSavingMaster(session, parent);
}

} // namespace kovira
