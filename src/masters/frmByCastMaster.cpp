#include "masters/frmByCastMaster.h"

namespace kovira {

frmByCastMaster::frmByCastMaster(Session& session, QWidget* parent)
    : QtNameListMaster(session, NamedList::Caste, parent)
{
}

QWidget* openfrmByCastMaster(Session& session, QWidget* parent)
{
    return new frmByCastMaster(session, parent);
}

} // namespace kovira
