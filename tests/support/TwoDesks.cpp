#include "support/TwoDesks.h"

#include "platform/Errors.h"
#include "platform/db/SqlFragment.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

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

// Another desk on a connection of its own, with the test's financial year,
// working date and user.
void openDesk(TestSession& ts, Session& desk, ScriptedDialogs& dialogs)
{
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
            openDesk(ts, desk, dialogs);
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

ManyDeskOutcome raceDesks(TestSession& ts, int desks,
                          const std::function<void(int, Session&, ScriptedDialogs&)>& command)
{
    ManyDeskOutcome outcome;
    std::vector<DeskOutcome> each(desks);
    std::mutex lock;
    std::condition_variable changed;
    int ready = 0;
    bool go = false;
    std::atomic<int> finished{0};
    std::vector<qint64> pids(desks, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < desks; ++i)
        threads.emplace_back([&, i] {
            ScriptedDialogs dialogs;
            Session desk;
            try {
                openDesk(ts, desk, dialogs);
                if (desk.db().engine() == Engine::PostgreSQL)
                    pids[i] = desk.db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            } catch (const std::exception& e) {
                each[i].failure = std::string("the desk did not start: ") + e.what();
            }
            {
                std::unique_lock<std::mutex> guard(lock);
                ++ready;
                changed.notify_all();
                changed.wait(guard, [&] { return go; });
            }
            if (each[i].failure.empty())
                run(each[i], desk, dialogs, [&](Session& s, ScriptedDialogs& d) { command(i, s, d); });
            ++finished;
            desk.DbConnection.reset();
        });
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return ready == desks; });
        go = true;
        changed.notify_all();
    }
    // The server's word on the desks' sessions while they run: which of
    // them waits for a lock another holds.
    QVariantList held;
    for (qint64 pid : pids)
        if (pid)
            held << pid;
    while (finished < desks) {
        if (!held.isEmpty()) {
            ++outcome.samples;
            const int waiting = ts.db()
                                    .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                           "wait_event_type = 'Lock' AND pid IN (%1)")
                                                .arg(valueMarks(held.size())),
                                            held)
                                    .toInt();
            outcome.samplesWithAWait += waiting > 0;
            outcome.mostWaiting = std::max(outcome.mostWaiting, waiting);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (std::thread& t : threads)
        t.join();
    outcome.desks = QList<DeskOutcome>(each.begin(), each.end());
    return outcome;
}

} // namespace kovira::test
