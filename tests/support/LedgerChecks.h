#pragma once
// Checks over the whole of a test's society, whatever wrote its rows.

#include "core/Session.h"

#include <QStringList>

namespace kovira::test {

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

} // namespace kovira::test
