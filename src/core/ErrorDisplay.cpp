#include "core/ErrorDisplay.h"

#include "core/Dialogs.h"
#include "core/Session.h"

namespace kovira {

int ShowError(Session& session, long number, const QString& screenName, const QString& procedure,
              const QString& description)
{
    const QString unknown = QStringLiteral("Unknown");
    ErrorReport report;
    report.number = number;
    report.screen = screenName.isEmpty() || session.LenguageIni.FileName().isEmpty()
                        ? unknown
                        : session.LenguageIni.GetValue(session.Language, screenName, unknown);
    if (report.screen.isEmpty())
        report.screen = unknown;
    report.procedure = procedure;
    // A failure is never shown without words.
    report.description = description.trimmed().isEmpty()
                             ? QStringLiteral("The command stopped without a description of what went wrong; nothing "
                                              "of it was saved.")
                             : description;
    if (session.dialogs) {
        try {
            session.dialogs->error(report);
        } catch (...) {
            // The error display is the last resort: nothing is left to report to.
        }
    }
    return 1;
}

} // namespace kovira
