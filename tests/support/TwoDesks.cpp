#include "support/TwoDesks.h"

#include "platform/Errors.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kovira::test {

namespace {

void run(DeskOutcome& outcome, Session& session, ScriptedDialogs& dialogs,
         const std::function<void(Session&, ScriptedDialogs&)>& command)
{
    try {
        command(session, dialogs);
        outcome.done = true;
    } catch (const Refused&) {
        outcome.refusal = dialogs.messages.isEmpty() ? QStringLiteral("(refused without a word)")
                                                     : dialogs.messages.last().text;
    } catch (const std::exception& e) {
        outcome.failure = e.what();
    }
}

} // namespace

TwoDeskOutcome raceTwoDesks(TestSession& ts, const std::function<void(Session&, ScriptedDialogs&)>& command)
{
    return raceTwoDesks(ts, command, {});
}

TwoDeskOutcome raceTwoDesks(TestSession& ts, const std::function<void(Session&, ScriptedDialogs&)>& command,
                            const std::function<void(Session&, ScriptedDialogs&)>& thenFirst)
{
    TwoDeskOutcome outcome;
    std::mutex lock;
    std::condition_variable changed;
    bool ready = false;  // the second desk is connected
    bool go = false;     // the first desk has done its work, uncommitted
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    qint64 secondPid = 0;  // PostgreSQL: the second desk's server process

    std::thread second([&] {
        ScriptedDialogs dialogs;
        Session desk;
        try {
            desk.DataFolder = ts.folder();
            desk.dialogs = &dialogs;
            desk.DbConnection = ts.openAnother();
            desk.openSettings();
            desk.FinYear = ts->FinYear;
            desk.FinYearStart = ts->FinYearStart;
            desk.FinYearEnd = ts->FinYearEnd;
            desk.WorkingDate = ts->WorkingDate;
            desk.CurrentUser = ts->CurrentUser;
            desk.CurrentUserIsAdmin = ts->CurrentUserIsAdmin;
            desk.CompName = ts->CompName;
            desk.CompNameEng = ts->CompNameEng;
            if (desk.db().engine() == Engine::PostgreSQL)
                secondPid = desk.db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        } catch (const std::exception& e) {
            outcome.second.failure = std::string("the second desk did not start: ") + e.what();
        }
        {
            std::unique_lock<std::mutex> guard(lock);
            ready = true;
            changed.notify_all();
            changed.wait(guard, [&] { return go; });
        }
        started = true;
        if (outcome.second.failure.empty())
            run(outcome.second, desk, dialogs, command);
        finished = true;
        desk.DbConnection.reset();
    });

    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return ready; });
    }
    try {
        Transaction held(ts.db());
        run(outcome.first, ts.session, ts.dialogs, command);
        {
            std::lock_guard<std::mutex> guard(lock);
            go = true;
            changed.notify_all();
        }
        while (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Until the second desk has read, checked and reached rows that this
        // desk holds: on PostgreSQL the server says when it waits for them;
        // on SQLite its transaction waits for this one, given time enough.
        const auto since = std::chrono::steady_clock::now();
        const auto limit = std::chrono::milliseconds(secondPid ? 20000 : 1500);
        while (!finished && std::chrono::steady_clock::now() - since < limit) {
            if (secondPid
                && ts.db().scalar(QStringLiteral("SELECT cardinality(pg_blocking_pids(?))"), {secondPid}).toInt() > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (outcome.first.done && thenFirst) {
            outcome.first.done = false;
            run(outcome.first, ts.session, ts.dialogs, thenFirst);
        }
        if (outcome.first.done)
            held.commit();
    } catch (const std::exception& e) {
        outcome.first.failure = e.what();
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        go = true;
        changed.notify_all();
    }
    second.join();
    return outcome;
}

} // namespace kovira::test
