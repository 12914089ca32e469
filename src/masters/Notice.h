#pragma once
// A plain message of the chart-of-accounts screens (a refusal, a result),
// through the session's dialogs.

#include "core/Dialogs.h"

#include <QString>

namespace kovira {

class Session;

Answer Notice(Session& session, const QString& title, const QString& text,
              MessageIcon icon = MessageIcon::Warning, MessageButtons buttons = MessageButtons::Ok);

} // namespace kovira
