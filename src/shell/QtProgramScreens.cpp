#include "shell/QtScreenRegistry.h"

#include "shell/frmHelpTopic.h"
#include "shell/frmMenuDisplay.h"
#include "shell/frmPending.h"
#include "shell/frmShortCut.h"

namespace kovira {

// One line per screen that a menu item, button or shortcut opens, by the
// name the dispatch table gives it.
void registerProgramScreens(ScreenRegistry& registry)
{
    registry.add(QStringLiteral("frmHelpTopic"), &openfrmHelpTopic);
    registry.add(QStringLiteral("frmMenuDisplay"), &openfrmMenuDisplay);
    registry.add(QStringLiteral("frmShortCut"), &openfrmShortCut);
    registry.add(QStringLiteral("frmPending"), &openfrmPending);
}

} // namespace kovira
