#pragma once
// The dividend saving account master (DSaveMast, kind "DSAV"): the account
// into which a member's share dividend is credited.

#include "savings/QtSavingMasterForm.h"

namespace kovira {

class frmDSaveMast : public QtSavingMasterForm {
    Q_OBJECT
public:
    explicit frmDSaveMast(Session& session, QWidget* parent = nullptr);
};

QWidget* openfrmDSaveMast(Session& session, QWidget* parent);

} // namespace kovira
