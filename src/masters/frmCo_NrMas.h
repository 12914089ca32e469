#pragma once
// The narration master: the society's standard narrations (Co_NrMas), which
// the entry screens offer through the lookup on their narration fields.

#include "masters/QtNamedMaster.h"

namespace kovira {

class frmCo_NrMas : public QtNameListMaster {
    Q_OBJECT
public:
    explicit frmCo_NrMas(Session& session, QWidget* parent = nullptr);
};

// Opens the narration master (common masters menu).
QWidget* openfrmCo_NrMas(Session& session, QWidget* parent);

} // namespace kovira
