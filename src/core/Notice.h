#pragma once
// Plain messages of the screens through the session's dialogs: a notice (a
// refusal, a result), and the refusals that show their message and throw
// Refused, so that the command stops and nothing is written.

#include "core/Dialogs.h"

#include <QString>

namespace kovira {

class Session;

// The focus goes first to the button `defaultButton` (0 the first, 1 the
// second: a question whose "No" is the safe answer gives 1).
Answer Notice(Session& session, const QString& title, const QString& text, MessageIcon icon = MessageIcon::Warning,
              MessageButtons buttons = MessageButtons::Ok, int defaultButton = 0);

// A plain warning under the screen's title.
[[noreturn]] void refuseWithNotice(Session& session, const QString& title, const QString& text);

// One of the numbered messages, as an error.
[[noreturn]] void refuseWithMessage(Session& session, int no);

} // namespace kovira
