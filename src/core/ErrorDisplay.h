#pragma once
// The central error display and the guard that every screen handler runs in.

#include "platform/Errors.h"

#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace kovira {

class Session;

// Shows an error on the error display with the screen's display name (the
// language section of Lenguage.ini, key = the screen's own name such as
// "frmSaveTran", "Unknown" when missing), the procedure, the description and
// the error number. Returns 1. Never throws.
int ShowError(Session& session, long number, const QString& screenName, const QString& procedure,
              const QString& description);

// Words for the clerk about what a save did otherwise than the screen
// showed ("Saved as No 3: No 2 was taken meanwhile at another desk"), given
// inside the save's transaction: kept when the transaction commits, dropped
// when it rolls back. The guard of the command tells them once the command
// has ended.
void noteAfterSave(Session& session, const QString& text);
// The guard's end of a command: the notes of the saves it committed are
// told (under the screen's display name) when it ran to its end, else
// dropped; a save of it that stands although its answer was lost is told
// whatever followed it.
void endOfCommand(Session& session, const QString& screenName, bool ended);

// Shows why a command found the database unavailable (busy, or the
// connection to the server lost), under the screen's display name: the
// words of the failure, and for a lost connection whether it has been taken
// up again (it is tried here, the command's transactions having ended); a
// save whose answer was lost is then asked for, and what the server shows
// told instead. Never throws.
void ShowUnavailable(Session& session, const QString& screenName, const DbUnavailable& failure);

// A save whose answer was lost (Database::LostCommit): `movesOn` is what the
// screen that kept the entry does after a save, run with the entry's number
// (0 when it has none) when the server shows later that the entry was saved
// (the server could not be reached when the save failed). Given by the save
// that fails; kept only while whether it was saved is not known.
void whenLostSaveFound(Session& session, std::function<void(qint64 entryNo)> movesOn);
// Before a command runs: when an earlier save's answer was lost, the server
// is asked first, and what it shows is told (under the screen's display
// name): saved (the screen that kept the entry moves on), not saved (the
// entry stays to be saved again), or not known yet. The command itself then
// does not run: false. True when there was nothing to ask.
bool lostSaveToldFirst(Session& session, const QString& screenName);
// The desk waits to learn whether a save whose answer was lost stands, and
// has said so. What runs of itself as the focus moves (a field's check as it
// is left, a list read again as it is entered) then waits for the clerk's
// next command, which asks the server and tells, rather than say it again
// each time the focus comes back as the box closes.
bool waitingToLearnSave(Session& session);
// The words of a save whose outcome is not known yet, for a question before
// the screen or the program closes ("... do you want to close it all the
// same?"): empty when the desk waits for none.
QString waitingSaveWords(Session& session);

// Brackets one command for the dialogs (Dialogs::commandStarts/Ends) and
// for the database (Database::commandStarts/Ends).
class CommandBracket {
public:
    explicit CommandBracket(Session& session, const QString& screenName = QString());
    ~CommandBracket();
    CommandBracket(const CommandBracket&) = delete;
    CommandBracket& operator=(const CommandBracket&) = delete;

private:
    Session& m_session;
};

// Runs one command of a screen (a click, a save, a check). A failure (an
// exception) stops the command where it happened; the transactions it had
// open have rolled back by the time the failure is reported through
// ShowError with the screen's and the procedure's name, so the data stays as
// it was and no write lock is held while the user reads the message. A
// Refused has already said why and stops quietly; a database that was busy
// or whose server was lost is told in words (ShowUnavailable). Failures are
// reported
// whatever the Err_Hand setting says; the program never dies on a failed
// command. Returns true when the command ran to its end.
template <class F>
bool guarded(Session& session, const QString& screenName, const QString& procedure, F&& command)
{
    const CommandBracket bracket(session, screenName);
    bool ended = false;
    if (!lostSaveToldFirst(session, screenName)) {
        endOfCommand(session, screenName, false);
        return false;
    }
    try {
        std::forward<F>(command)();
        ended = true;
    } catch (const Refused&) {
    } catch (const DbUnavailable& e) {
        ShowUnavailable(session, screenName, e);
    } catch (const KoviraError& e) {
        ShowError(session, e.number(), screenName, procedure, e.description());
    } catch (const std::exception& e) {
        ShowError(session, 0, screenName, procedure, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowError(session, 0, screenName, procedure, QStringLiteral("Unexpected failure"));
    }
    endOfCommand(session, screenName, ended);
    return ended;
}

} // namespace kovira
