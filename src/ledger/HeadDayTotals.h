#pragma once
// The ledger's kept totals, all of them: what a caller that writes or reads
// them includes. Each table's file says what it keeps (ledger/kept/):
// - HeadTotals.h: the heads' days and lines (HeadDayTotal, HeadLineTotal);
// - GreatestNumbers.h: the writers' greatest numbers of each day
//   (VoucherNoDay);
// - AccountTotals.h: the accounts' months and years and the kinds' days
//   (AccountMonthTotal, AccountYearTotal, KindDayTotal);
// - LedgerNotes.h: how a writer keeps them in step with TranMast, inside
//   its transaction;
// - AdditionWriter.h: the one bounded writer of the rows' additions to all
//   of them.

#include "ledger/kept/AccountTotals.h"
#include "ledger/kept/GreatestNumbers.h"
#include "ledger/kept/HeadTotals.h"
#include "ledger/kept/LedgerNotes.h"
