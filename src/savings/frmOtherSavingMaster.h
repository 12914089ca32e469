#pragma once
// The special saving account master (OMSaveMast, kind "OMSV"): accounts on
// which a member pays a monthly instalment.

#include "savings/QtSavingMasterForm.h"

namespace kovira {

class frmOtherSavingMaster : public QtSavingMasterForm {
    Q_OBJECT
public:
    explicit frmOtherSavingMaster(Session& session, QWidget* parent = nullptr);
};

QWidget* openfrmOtherSavingMaster(Session& session, QWidget* parent);

} // namespace kovira
