#pragma once
// The central error display and the guard that every screen handler runs in.

#include "core/Errors.h"

#include <QString>
#include <exception>
#include <utility>

namespace kovira {

class Session;

// Shows an error with the screen's display name (the language section of
// Lenguage.ini, key = the screen's name, "Unknown" when missing), the
// procedure and the description. Returns 1.
int ShowError(Session& session, long number, const QString& screenName, const QString& procedure,
              const QString& description);

// Runs one command of a screen. A failure (an exception) is reported through
// ShowError with the screen's and the procedure's name and the command stops
// there; a Refused has already said why and stops quietly. The program never
// dies on a failed command. Returns true when the command ran to its end.
template <class F>
bool guarded(Session& session, const QString& screenName, const QString& procedure, F&& command)
{
    try {
        std::forward<F>(command)();
        return true;
    } catch (const Refused&) {
        return false;
    } catch (const KoviraError& e) {
        ShowError(session, e.number(), screenName, procedure, e.description());
    } catch (const std::exception& e) {
        ShowError(session, 0, screenName, procedure, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowError(session, 0, screenName, procedure, QStringLiteral("Unexpected failure"));
    }
    return false;
}

} // namespace kovira
