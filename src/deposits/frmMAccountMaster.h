#pragma once
// The monthly deposit account master (PimaMast, kind "PIMA"): one row per
// account, numbered after the greatest number of the table, the holder's
// details from the member register, the audit mark, Close and Re-Open.

#include "deposits/QtDepositMasterForm.h"

namespace kovira {

class frmMAccountMaster : public QtDepositMasterForm {
    Q_OBJECT
public:
    explicit frmMAccountMaster(Session& session, QWidget* parent = nullptr);
};

QWidget* openfrmMAccountMaster(Session& session, QWidget* parent);

} // namespace kovira
