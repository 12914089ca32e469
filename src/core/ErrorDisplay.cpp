#include "core/ErrorDisplay.h"

#include "core/Dialogs.h"
#include "core/Session.h"

namespace kovira {

int ShowError(Session& session, long number, const QString& screenName, const QString& procedure,
              const QString& description)
{
    ErrorReport report;
    report.number = number;
    report.screen = session.LenguageIni.FileName().isEmpty()
                        ? QStringLiteral("Unknown")
                        : session.LenguageIni.GetValue(session.Language, screenName, QStringLiteral("Unknown"));
    report.procedure = procedure;
    report.description = description;
    if (session.dialogs)
        session.dialogs->error(report);
    return 1;
}

} // namespace kovira
