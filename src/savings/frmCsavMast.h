#pragma once
// The compulsory saving account master (CsavMast, kind "CSAV"): one account
// per member; the holder's name, address and phones are shown from the
// member register and are not stored on the account.

#include "savings/QtSavingMasterForm.h"

namespace kovira {

class frmCsavMast : public QtSavingMasterForm {
    Q_OBJECT
public:
    explicit frmCsavMast(Session& session, QWidget* parent = nullptr);
};

QWidget* openfrmCsavMast(Session& session, QWidget* parent);

} // namespace kovira
