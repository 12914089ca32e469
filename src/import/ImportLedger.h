#pragma once
// The import of the former system's general ledger: its heads with their
// opening balances (AccMas00 into Acc_Mast), its groups (Agroup00 into
// Ac_Group), its journal (Jentry00: one TranMast row per leg, "JRNL", the
// leg's head in Cr_Ac and its voucher number in Rec_No) and its cash and bank
// books (Cashbk00: one "CASH" or "BANK" row per receipt or payment, the cash
// or bank head in Cr_Ac, the other head in Dr_Ac, a receipt's amount in
// Dr_Amt and a payment's in Cr_Amt). The cash-book rows of the former
// system's two internal heads ("VAHIVATI EXPENSE A/C", "SABHASAD KALYAN FUND
// A/C") are left out.

#include "import/ImportFrame.h"

namespace kovira {

const ImportKind& ledgerImport();

// Runs the import from the folder of the former tables (see ImportFrame.h
// for what a run does and how it is refused).
ImportReport ImportLedger(Session& session, const QString& folder);

} // namespace kovira
