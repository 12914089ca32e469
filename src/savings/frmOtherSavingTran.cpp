#include "savings/frmOtherSavingTran.h"

#include "ledger/TranMast.h"

namespace kovira {

frmOtherSavingTran::frmOtherSavingTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session,
                 {.screenName = "frmOtherSavingTran", .caption = "Special Saving Transaction",
                  .kind = AccountKind::OMSV, .masterTable = "OMSaveMast", .masterKey = "Sno", .typeGroup = "SAVING",
                  .accountCaption = "Saving No", .memberField = false, .balanceAfter = false,
                  .proposeReceiptNo = false, .shortReceipt = true},
                 RcptNo, parent)
{
    load();
}

QWidget* openfrmOtherSavingTran(Session& session, QWidget* parent)
{
    return new frmOtherSavingTran(session, parent);
}

} // namespace kovira
