#include "savings/frmDethBenifit.h"

namespace kovira {

frmDethBenifit::frmDethBenifit(Session& session, QWidget* parent)
    : QtSavingMasterForm(session, {.screenName = "frmDethBenifit", .caption = "Deth Benifit",
                                   .master = SavingMaster::DeathBenefit, .keyField = "txtDno",
                                   .controls = accountControls(
                                       {"txtDno", "txtMemNo", "txtName", "dtpBDate", "txtAddress", "txtPhone1",
                                        "txtPhone2", "txtNominee", "dtpNBDate", "dtpOp_Dt", "dtpCl_Dt", "txtOp_Baldue"},
                                       {{.name = "txtDno", .kind = FieldKind::Text, .caption = "Dno", .column = "Dno",
                                         .width = 6, .tag = "1", .label = "lblDno"}}),
                                   .copiesNominee = true,
                                   .removeDayCheck = false,
                                   .hidden = {"dtpBDate", "lblBirthDate", "dtpNBDate"},
                                   .afterUpdate = AfterUpdate::ShowLastRow},
                         parent)
{
}

QWidget* openfrmDethBenifit(Session& session, QWidget* parent)
{
    return new frmDethBenifit(session, parent);
}

} // namespace kovira
