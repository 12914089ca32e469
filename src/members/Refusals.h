#pragma once
// How the member rules refuse what was typed: the message is shown through
// the session's dialogs and Refused is thrown, so that nothing is written.

#include <QString>

namespace kovira {

class Session;

// A plain warning under the screen's title.
[[noreturn]] void refuseWithNotice(Session& session, const QString& title, const QString& text);

// One of the numbered messages, as an error.
[[noreturn]] void refuseWithMessage(Session& session, int no);

} // namespace kovira
