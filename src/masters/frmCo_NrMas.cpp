#include "masters/frmCo_NrMas.h"

namespace kovira {

frmCo_NrMas::frmCo_NrMas(Session& session, QWidget* parent)
    : QtNameListMaster(session, NamedList::Narration, parent)
{
}

QWidget* openfrmCo_NrMas(Session& session, QWidget* parent)
{
    return new frmCo_NrMas(session, parent);
}

} // namespace kovira
