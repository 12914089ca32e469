#pragma once
// The ordinary saving account master (SaveMast, kind "SAVE"): one row per
// account, holder details copied from the member register and kept on the
// account, joint holders, nominee, account type and operation.

#include "savings/QtSavingMasterForm.h"

namespace kovira {

class frmSavingMaster : public QtSavingMasterForm {
    Q_OBJECT
public:
    explicit frmSavingMaster(Session& session, QWidget* parent = nullptr);
};

QWidget* openfrmSavingMaster(Session& session, QWidget* parent);

} // namespace kovira
