#include "core/ErrorDisplay.h"

#include "core/Dialogs.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QKeyEvent>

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

namespace {

void tell(Session& session, const QString& screenName, const QString& text, MessageIcon icon)
{
    if (!session.dialogs)
        return;
    MessageRequest m;
    m.title = screenDisplayName(session, screenName);
    m.text = text;
    m.icon = icon;
    try {
        session.dialogs->message(m);
    } catch (...) {
    }
}

bool outcomeUnknown(Database* db)
{
    const auto lost = db ? db->lostCommit() : std::nullopt;
    return lost && lost->outcome == Database::LostCommit::Outcome::Unknown;
}

// Lets the told mark go at the clerk's next press of a key or a mouse
// button, wherever it is given: the release of the key that closed the box,
// or anything the box's closing brings about, is nothing new.
class ToldUntilNextInput : public QObject {
public:
    ToldUntilNextInput(std::weak_ptr<bool> told, QObject* parent) : QObject(parent), m_told(std::move(told)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        const bool press = (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
                           || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (press) {
            if (const auto flag = m_told.lock())
                *flag = false;
            deleteLater();
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::weak_ptr<bool> m_told;
};

// The clerk has been told, in the present command, that whether the save
// stands is not known: until the clerk does something new.
void toldNotKnownNow(Session& session)
{
    if (!outcomeUnknown(session.DbConnection.get()))
        return;
    if (*session.lostSaveToldNow)
        return;
    *session.lostSaveToldNow = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new ToldUntilNextInput(session.lostSaveToldNow, app));
}

// Which entry a save kept from an earlier run of the program was: its
// screen, number and amount.
QString entryNamed(Session& session, const Database::LostCommit& told)
{
    QString text = QStringLiteral("the entry");
    if (!told.screen.isEmpty())
        text += QStringLiteral(" of %1").arg(screenDisplayName(session, told.screen));
    if (told.entryNo > 0)
        text += QStringLiteral(" No %1").arg(told.entryNo);
    if (told.amount != 0)
        text += QStringLiteral(" of %1").arg(moneyText(told.amount));
    return text;
}

// The words of a save that an earlier run of the program did not know the
// outcome of when it stopped, as the database now shows it.
QString earlierRunOutcome(Session& session, const Database::LostCommit& told)
{
    const QString head = QStringLiteral("When the program last stopped, it did not yet know whether %1 was saved. ")
                             .arg(entryNamed(session, told));
    switch (told.outcome) {
    case Database::LostCommit::Outcome::Saved:
        return head + QStringLiteral("The database shows that it was saved%1: do not type it again.")
                          .arg(told.entryNo > 0 ? QStringLiteral(" as No %1").arg(told.entryNo) : QString());
    case Database::LostCommit::Outcome::NotSaved:
        return head + QStringLiteral("The database shows that nothing of it was saved: type it again.");
    case Database::LostCommit::Outcome::Unknown:
        break;
    }
    return head + QStringLiteral("The database cannot tell yet: do not type it again; the next command finds out, "
                                 "once the database can be asked.");
}

// The words of what became of a save whose answer was lost, once the server
// has been asked; the screen that kept the entry moves on when it was saved.
QString lostSaveOutcome(Session& session, const QString& screenName)
{
    Database& db = session.db();
    const auto told = db.takeLostCommit();
    if (!told)
        return {};
    if (told->fromEarlierRun)
        return earlierRunOutcome(session, *told);
    if (told->outcome == Database::LostCommit::Outcome::Unknown && told->diskFailed)
        return Database::notSavedAfterLossText(*told);
    if (told->outcome == Database::LostCommit::Outcome::Unknown)
        return db.connectionLost()
                   ? QStringLiteral("It is not yet known whether the entry was saved before the connection was lost: "
                                    "the database server cannot be reached now. The entry is kept on screen; do not "
                                    "save it again: the next command, once the server is back, finds out.")
                   : QStringLiteral("It is not yet known whether the entry was saved before the connection was lost: "
                                    "the server has not yet ended the desk's last session. The entry is kept on "
                                    "screen; do not save it again: the next command finds out.");
    const std::function<void(qint64)> movesOn = std::exchange(session.lostSaveMovesOn, {});
    if (told->outcome == Database::LostCommit::Outcome::NotSaved)
        return Database::notSavedAfterLossText(*told);
    QString text = Database::savedBeforeLossText(*told);
    if (movesOn) {
        try {
            movesOn(told->entryNo);
        } catch (const KoviraError& e) {
            ShowError(session, e.number(), screenName, QStringLiteral("Update"), e.description());
        } catch (...) {
        }
    } else {
        text += QStringLiteral(" The screen may still show it as it was typed: do not save it again.");
    }
    return text;
}

} // namespace

void endOfCommand(Session& session, const QString& screenName, bool ended)
{
    Database* db = session.DbConnection.get();
    // What the screen does once a save is found saved is kept only while
    // whether it was saved is not known.
    if (!outcomeUnknown(db))
        session.lostSaveMovesOn = {};
    QStringList saved;
    if (db)
        for (const Database::LostCommit& told : db->takeSavedThroughLoss())
            saved << Database::savedBeforeLossText(told);
    if (!saved.isEmpty())
        tell(session, screenName, saved.join(QLatin1Char('\n')), MessageIcon::Information);
    if (session.savedNotes.isEmpty())
        return;
    const QStringList notes = std::exchange(session.savedNotes, QStringList());
    if (ended)
        tell(session, screenName, notes.join(QLatin1Char('\n')), MessageIcon::Information);
}

void whenLostSaveFound(Session& session, std::function<void(qint64 entryNo)> movesOn)
{
    session.lostSaveMovesOn = std::move(movesOn);
}

bool lostSaveToldFirst(Session& session, const QString& screenName)
{
    Database* db = session.DbConnection.get();
    if (!db || !db->lostCommit())
        return true;
    try {
        db->findOutLostCommit();
        // Said once in a command: its further steps wait quietly.
        if (*session.lostSaveToldNow && outcomeUnknown(db))
            return false;
        const auto told = db->lostCommit();
        const QString text = lostSaveOutcome(session, screenName);
        tell(session, screenName, text,
             told && told->outcome == Database::LostCommit::Outcome::Saved ? MessageIcon::Information
                                                                          : MessageIcon::Warning);
        toldNotKnownNow(session);
    } catch (...) {
    }
    return false;
}

bool waitingToLearnSave(Session& session)
{
    return outcomeUnknown(session.DbConnection.get());
}

QString waitingSaveWords(Session& session)
{
    Database* db = session.DbConnection.get();
    const auto lost = db ? db->lostCommit() : std::nullopt;
    if (!lost || lost->outcome != Database::LostCommit::Outcome::Unknown)
        return {};
    return QStringLiteral("It is not yet known whether %1 was saved: the database could not be asked yet. The desk "
                          "keeps it, and the next command or the next start asks the database and tells.")
        .arg(entryNamed(session, *lost));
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
        MessageIcon icon = MessageIcon::Warning;
        if (failure.connectionLost()) {
            // Taking the connection up again asks first for a save whose
            // answer was lost: once the server has told, that is what the
            // clerk hears.
            const bool back = session.DbConnection && session.DbConnection->takeUpAgain();
            const auto lost = session.DbConnection ? session.DbConnection->lostCommit() : std::nullopt;
            if (lost && lost->outcome == Database::LostCommit::Outcome::Unknown && lost->diskFailed) {
                // The words say it all: there is no connection to take up.
            } else if (lost && lost->outcome != Database::LostCommit::Outcome::Unknown) {
                if (lost->outcome == Database::LostCommit::Outcome::Saved)
                    icon = MessageIcon::Information;
                text = lostSaveOutcome(session, screenName);
            } else if (back) {
                // Only a command that saved nothing is given again.
                text += failure.why() == DbUnavailable::Why::ConnectionLost
                            ? QStringLiteral(" The connection has been taken up again: give the command again.")
                            : QStringLiteral(" The connection has been taken up again.");
            } else {
                text += QStringLiteral(" The server cannot be reached now: once it is back, the next command "
                                       "takes the connection up again, with no need to restart the program.");
            }
        }
        tell(session, screenName, text, icon);
        toldNotKnownNow(session);
    } catch (...) {
        // Nothing is left to report to.
    }
}

CommandBracket::CommandBracket(Session& session, const QString& screenName) : m_session(session)
{
    if (m_session.DbConnection)
        m_session.DbConnection->commandStarts(m_session.CurrentUser, screenName);
    if (m_session.dialogs)
        m_session.dialogs->commandStarts();
}

CommandBracket::~CommandBracket()
{
    if (m_session.dialogs)
        m_session.dialogs->commandEnds();
    if (m_session.DbConnection)
        m_session.DbConnection->commandEnds();
}

} // namespace kovira
