#pragma once
// Two desks acting on the same record at the same moment, each on its own
// connection to the test's database. The first desk (the test's own session)
// runs its command inside a transaction that it holds open until the second
// desk, on a thread of its own, has begun the same command, read what the
// first has not committed yet and reached the rows the first holds (on
// PostgreSQL the server tells; on SQLite a while is given); then the first
// commits. So the second desk meets the first at the worst moment on every
// run, and a writer whose check and mark are not one step posts twice.

#include "support/TestSession.h"

#include <functional>

namespace kovira::test {

// What one desk's command did.
struct DeskOutcome {
    bool done = false;    // returned without a refusal
    QString refusal;      // refused (Refused): the last message the desk was shown
    std::string failure;  // any other error
};

struct TwoDeskOutcome {
    DeskOutcome first, second;
    int done() const { return int(first.done) + int(second.done); }
    // The refusal of the desk that did not post (empty when none was refused).
    QString refusal() const { return first.done ? second.refusal : first.refusal; }
};

// `command` runs at each desk with that desk's session and dialogs (the
// second desk's copy the first's financial year, working date and user).
TwoDeskOutcome raceTwoDesks(TestSession& ts, const std::function<void(Session&, ScriptedDialogs&)>& command);
// The same with the first desk going on, once the second waits for it (or is
// done), with `thenFirst` in the same transaction, before it commits: the
// second desk's command comes in between the two steps of the first's.
TwoDeskOutcome raceTwoDesks(TestSession& ts, const std::function<void(Session&, ScriptedDialogs&)>& command,
                            const std::function<void(Session&, ScriptedDialogs&)>& thenFirst);

// Many desks at once, each on its own connection, all let go together;
// `command` is given the desk's number (0 to desks - 1). On PostgreSQL the
// test's own connection samples the server's word on the desks' sessions
// until every desk is done: how often one of them waited for a lock another
// held (a wait the server ended for a deadlock shows as that desk's
// refusal).
struct ManyDeskOutcome {
    QList<DeskOutcome> desks;
    int samples = 0;
    int samplesWithAWait = 0;
    int mostWaiting = 0;  // desks waiting at once, at most
};
ManyDeskOutcome raceDesks(TestSession& ts, int desks,
                          const std::function<void(int, Session&, ScriptedDialogs&)>& command);

} // namespace kovira::test
