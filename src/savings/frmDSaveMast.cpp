#include "savings/frmDSaveMast.h"

namespace kovira {

frmDSaveMast::frmDSaveMast(Session& session, QWidget* parent)
    : QtSavingMasterForm(session,
                         {.screenName = "frmDSaveMast", .caption = "Dividand Saving A/c Master",
                          .master = SavingMaster::Dividend, .keyField = "txtSno",
                          .controls = accountControls({"txtSno", "cmdFind", "txtMemNo", "txtName", "txtAddress",
                                                       "txtPhone1", "txtPhone2", "dtpOp_Dt", "dtpCl_Dt", "txtROI",
                                                       "txtOp_Baldue", "txtExtDetail", "cmdClosed"}),
                          .findSource = "DSaveMast",
                          .findColumn = "Name",
                          .closeKind = "DSAV",
                          .hidden = {"txtOp_Baldue", "lblOp_Baldue"}},
                         parent)
{
}

QWidget* openfrmDSaveMast(Session& session, QWidget* parent)
{
    return new frmDSaveMast(session, parent);
}

} // namespace kovira
