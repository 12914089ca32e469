#pragma once
// The caste master: the castes (ByCastMas) that the member screens offer for
// a member's caste.

#include "masters/QtNamedMaster.h"

namespace kovira {

class frmByCastMaster : public QtNameListMaster {
    Q_OBJECT
public:
    explicit frmByCastMaster(Session& session, QWidget* parent = nullptr);
};

// Opens the caste master (common masters menu).
QWidget* openfrmByCastMaster(Session& session, QWidget* parent);

} // namespace kovira
