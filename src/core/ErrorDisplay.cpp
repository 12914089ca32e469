#include "core/ErrorDisplay.h"

#include "core/Dialogs.h"
#include "core/Session.h"
#include "platform/db/Database.h"

#include <any>
#include <utility>

namespace kovira {

namespace {

const QString kNotesKey = QStringLiteral("notes after save");

// The screen's name as the desk's language gives it; "Unknown" for none.
QString screenDisplayName(Session& session, const QString& screenName)
{
    const QString unknown = QStringLiteral("Unknown");
    const QString shown = screenName.isEmpty() || session.LenguageIni.FileName().isEmpty()
                              ? unknown
                              : session.LenguageIni.GetValue(session.Language, screenName, unknown);
    return shown.isEmpty() ? unknown : shown;
}

} // namespace

void noteAfterSave(Session& session, const QString& text)
{
    Database& db = session.db();
    std::any& pending = db.transactionState(kNotesKey);
    if (!pending.has_value()) {
        pending = QStringList();
        db.beforeCommit([&session, &db] {
            session.savedNotes << std::any_cast<const QStringList&>(db.transactionState(kNotesKey));
        });
    }
    std::any_cast<QStringList&>(pending) << text;
}

void endOfCommand(Session& session, const QString& screenName, bool ended)
{
    if (session.savedNotes.isEmpty())
        return;
    const QStringList notes = std::exchange(session.savedNotes, QStringList());
    if (!ended || !session.dialogs)
        return;
    MessageRequest m;
    m.title = screenDisplayName(session, screenName);
    m.text = notes.join(QLatin1Char('\n'));
    m.icon = MessageIcon::Information;
    try {
        session.dialogs->message(m);
    } catch (...) {
    }
}

int ShowError(Session& session, long number, const QString& screenName, const QString& procedure,
              const QString& description)
{
    ErrorReport report;
    report.number = number;
    report.screen = screenDisplayName(session, screenName);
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

void ShowUnavailable(Session& session, const QString& screenName, const DbUnavailable& failure)
{
    try {
        QString text = failure.description();
        if (failure.connectionLost()) {
            const bool back = session.DbConnection && session.DbConnection->takeUpAgain();
            text += back ? QStringLiteral(" The connection has been taken up again: give the command again.")
                         : QStringLiteral(" The server cannot be reached now: once it is back, the next command "
                                          "takes the connection up again, with no need to restart the program.");
        }
        if (session.dialogs)
            session.dialogs->message(
                {screenDisplayName(session, screenName), text, MessageButtons::Ok, MessageIcon::Warning});
    } catch (...) {
        // Nothing is left to report to.
    }
}

CommandBracket::CommandBracket(Session& session) : m_session(session)
{
    if (m_session.dialogs)
        m_session.dialogs->commandStarts();
}

CommandBracket::~CommandBracket()
{
    if (m_session.dialogs)
        m_session.dialogs->commandEnds();
}

} // namespace kovira
