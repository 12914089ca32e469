#pragma once
// Checks over the whole of a test's society, whatever wrote its rows.

#include "core/Session.h"

#include <QHash>
#include <QStringList>

namespace kovira {
struct ClosingMaster;
}

namespace kovira::test {

// The kinds of ledger rows that name an account of a closing's master, as a
// list of SQL literals: its own kind, its interest twin's, and a loan's
// penalties.
QString ledgerKindsOf(const ClosingMaster& m);

// Every account that has rows, of every kind of the personal ledgers: its
// personal ledger and its ledger book, over the whole of its rows and over
// the period from its middle row's day, close on the account's balance at the
// day of its last row (a monthly deposit's credited interest included).
// Returns one line per disagreement.
QStringList personalLedgerDifferences(Session& session);

// Every kept table of the ledger (the heads' days, years and lines, the
// greatest numbers, the accounts' months and years) against a recount of
// TranMast, those the database has: one block per table that disagrees,
// headed by what it keeps, with at most `lines` lines of it.
QStringList keptTotalDifferences(Database& db, int lines = 10);

// The rows of the books that may not stand there, found by one query after
// each step of a test: a row of a closed account dated after its closing,
// a row in a year the year end closed (its own openings aside), a voucher
// whose rows move an amount on sides that name no head (openings aside),
// and a row of an account dated on or before the last day of a run stored
// and neither posted nor settled at its end (inside its days, or before
// them, in the balance they open with), entered after that run was stored (a
// run is taken as stored at the first check that finds it). One line per row, and after them a block
// for each kept table that disagrees with its recount
// (keptTotalDifferences); empty when none.
class RowsThatMayNotStand {
public:
    QStringList find(Database& db);

private:
    QHash<qint64, qint64> m_runStoredAfterRno;
};

} // namespace kovira::test
