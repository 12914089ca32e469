#include "masters/frmCo_NrMas.h"

namespace kovira {

frmCo_NrMas::frmCo_NrMas(Session& session, QWidget* parent)
    : QtNameListMaster(session,
                       {.screenName = QStringLiteral("frmCo_NrMas"),
                        .caption = QStringLiteral("Narration Master"),
                        .labelName = QStringLiteral("lblNrName"),
                        .labelCaption = QStringLiteral("Narration"),
                        .width = 50,
                        .list = NamedList::Narration},
                       parent)
{
}

QWidget* openfrmCo_NrMas(Session& session, QWidget* parent)
{
    return new frmCo_NrMas(session, parent);
}

} // namespace kovira
