#pragma once
// The death-benefit register (DethBenifit): one entry per member with the
// nominee, an opening date and an opening balance.

#include "savings/QtSavingMasterForm.h"

namespace kovira {

class frmDethBenifit : public QtSavingMasterForm {
    Q_OBJECT
public:
    explicit frmDethBenifit(Session& session, QWidget* parent = nullptr);
};

QWidget* openfrmDethBenifit(Session& session, QWidget* parent);

} // namespace kovira
