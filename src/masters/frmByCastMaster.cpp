#include "masters/frmByCastMaster.h"

namespace kovira {

frmByCastMaster::frmByCastMaster(Session& session, QWidget* parent)
    : QtNameListMaster(session,
                       {.screenName = QStringLiteral("frmByCastMaster"),
                        .caption = QStringLiteral("By Cast Master"),
                        .labelName = QStringLiteral("lblByCast"),
                        .labelCaption = QStringLiteral("By Cast"),
                        .width = 25,
                        .list = NamedList::Caste},
                       parent)
{
}

QWidget* openfrmByCastMaster(Session& session, QWidget* parent)
{
    return new frmByCastMaster(session, parent);
}

} // namespace kovira
