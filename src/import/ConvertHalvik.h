#pragma once
// The converter of the Halvik society's former system: it replaces the
// society's members, their loan and saving accounts, the monthly deposit
// accounts, the offices and the ledger (the journal vouchers aside) with the
// former system's, and adds its fixed deposits, in one run:
//   1. the offices from Branch;
//   2. from PARTY, up to two members per party (its N-series and its
//      regular number) and, for the regular one, a loan, a compulsory
//      saving, a saving and a special saving account opened on 31/03/2009;
//   3. the rows of the eight ledger tables, each posted to the account its
//      party's name holds, or as a cash row under that name when the name
//      holds none, or more than one (the report lists those names);
//   4. the recurring deposits of RECUPART as monthly deposit accounts
//      000001, 000002... with their postings from Recuring, and the interest
//      paid on them, posted to the deposit of its code;
//   5. the fixed deposits of FDPARTY from receipt 4340, with their holders
//      where FDMember has none;
//   6. the books cut off at 31/03/2010: the run writes none of its rows
//      dated on or before it but the opening rows ("**"), and a monthly
//      deposit keeps the sum of its rows left out as its opening deposit;
//   7. where the table AAA stands, the closing balances of its heads as on
//      16/01/2011.
// The former tables are all read and the run planned before the user is
// asked; the removal and the rebuilding are one transaction in the import
// frame (ImportFrame.h), so a run that fails changes nothing.

#include "import/ImportFrame.h"

namespace kovira {

const ImportKind& halvikConversion();

ImportReport ConvertHalvik(Session& session, const QString& folder);

// The opening deposit of a monthly deposit account as the cut-off leaves it:
// the sum (credits less debits) of the account's "PIMA" postings among
// `postings` that the cut-off keeps out of the books.
double HalvikOpeningDeposit(const QList<TranRow>& postings, const QString& accountNo);

} // namespace kovira
