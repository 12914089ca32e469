#pragma once
// The import of a former system's general ledger: its heads with their
// opening balances (AccMas00 into Acc_Mast), its groups (Agroup00 into
// Ac_Group), its journal (Jentry00: one TranMast row per leg, "JRNL", the
// leg's head in Cr_Ac and its voucher number in Rec_No) and its cash and bank
// books (Cashbk00: one "CASH" or "BANK" row per receipt or payment, the cash
// or bank head in Cr_Ac, the other head in Dr_Ac, a receipt's amount in
// Dr_Amt and a payment's in Cr_Amt).
//
// The legs of a journal voucher balance on each of the days they fall on
// (its undated legs among themselves): a voucher out of balance on a day,
// or with a leg of a value that cannot be read (its date, an amount, its
// head or narration), is left out with all its legs and listed in the
// report by its records, its day and its sums, for a clerk to enter it; a
// leg whose voucher number cannot be read is left out and listed on its
// own. A cash-book row of a value that cannot be read is left out on its
// own (ImportPlan::planRecord). The rest of the ledger, the chart of heads
// with it, comes in.
//
// The former systems keep these tables alike; what each import does with
// them differs, and is held as data of its set:
// - the previous version of this system (ImportLedger): every head and group
//   is brought over; the cash-book rows of its two internal heads
//   ("VAHIVATI EXPENSE A/C", "SABHASAD KALYAN FUND A/C") are left out;
// - another program (ImportOtherLedger): heads are named without quote
//   characters and added only where no head bears the name (an existing head
//   keeps its kind and opening balances); no groups; a cash-book receipt of
//   a daily deposit agent (Other_Acc beginning "Daily Saving Agent") becomes
//   the agent's collection row ("PIPG"/"PENT", Ano "00" and the last two
//   characters of Other_Acc, no transaction type), a payment of one nothing;
// - the third set (TransferLedger): every head and group is brought over, no
//   cash-book row is left out; an agent's hand-in is told by its narration
//   (beginning "AGENT NO.", Ano "A0" and the narration's last two
//   characters);
// - the Sarvel society's account books (ConvertSarvelAccounts): heads as for
//   another program; no groups, though the group table, kept in the file
//   Agroup00.eng, must be there; amounts are read whole ("1,250.00" is 1250),
//   and texts that are no amount refuse the run, listed with their rows
//   (in the journal they leave out their vouchers, in the cash book their
//   rows).
// The collection rows post to the daily deposit head of Policy.ini [PIPG]
// DailyPosting, which must name a head that is kept or that the run adds.

#include "import/ImportFrame.h"

namespace kovira {

const ImportKind& ledgerImport();
const ImportKind& otherLedgerImport();
const ImportKind& thirdSetLedgerImport();
const ImportKind& sarvelAccountsImport();

// Each runs its import from the folder of the former tables (see
// ImportFrame.h for what a run does and how it is refused).
ImportReport ImportLedger(Session& session, const QString& folder);
ImportReport ImportOtherLedger(Session& session, const QString& folder);
ImportReport TransferLedger(Session& session, const QString& folder);
ImportReport ConvertSarvelAccounts(Session& session, const QString& folder);

} // namespace kovira
