#pragma once
// The daily deposit account master (PipdaMas, kind "PIPG"): one row per
// account, numbered within its agent's accounts of the financial year, the
// holder's details from the member register, the open loan secured on it, and
// Close, Re-Open, Show Ledger and the agent transfer.

#include "deposits/QtDepositMasterForm.h"

namespace kovira {

class frmAccountMaster : public QtDepositMasterForm {
    Q_OBJECT
public:
    explicit frmAccountMaster(Session& session, QWidget* parent = nullptr);
};

QWidget* openfrmAccountMaster(Session& session, QWidget* parent);

} // namespace kovira
