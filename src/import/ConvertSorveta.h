#pragma once
// The Sorveta society's former system, taken over in one run: its branches
// (BRANCH) as offices numbered 1, 2, 3 ... in their order; its parties
// (PARTY, one row per account of a member, SSNO the member's number and HCode
// the former head the account stands under) as members (101), compulsory
// saving accounts (102), loans (109, under the product "MEMBER LOAN"), saving
// accounts (104), special saving accounts (190) and dividend saving accounts
// (30), each numbered by the member's number padded to six characters, and
// the Nidhi balances of the members (125, the later row of a member
// standing); and its ledger (LEDGER) as ledger rows, each of the account of
// its party and under the name of its head (AHEAD). Balances brought forward
// stand as on the changeover, 31 March 2009.

#include "import/ImportFrame.h"

namespace kovira {

const ImportKind& sorvetaConversion();

// Runs the conversion from the folder of the former tables (see
// ImportFrame.h for what a run does and how it is refused).
ImportReport ConvertSorveta(Session& session, const QString& folder);

} // namespace kovira
