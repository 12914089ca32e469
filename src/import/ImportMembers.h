#pragma once
// The import of the former members and what hangs on them: the member
// register (MMMember into MMMember), the share certificates (MMSH_Mas into
// ShareReg), the dividends (MMDivide into Dividand) and the share movements
// (MMSH_R_P into TranMast rows of the member's share account, "MEMB").
//
// Several sets of former tables keep members this way: the previous version
// of this system, another program, a third set of the same tables, and the
// Sarvel society's former system. One importer carries them all over; each
// set is a configuration of it (its cut-over date, the columns it reads, its
// admission receipts, its heads and codes, its run's kind code):
//
// - A member admitted on or after the set's cut-over date enters with the
//   receipt of the admission (rows "RCPT", or one "New Member" row "MEMB"),
//   the share capital credited to the member's share account; a member
//   admitted before it carries the share capital in as the opening balance
//   Op_Baldue, and gets no row. A member without an admission date is taken
//   as admitted on 1 January 1950 (where the set takes earlier members at
//   all).
// - The share capital of an admission receipt is the member's OP_SH_AMT.
//   Every leg of a receipt is written as a credit of the head it pays, the
//   cash head the set names debited.
//
// Each run goes through the import frame (ImportFrame.h): read whole, written
// in one transaction, checked against what was read, once per set.

#include "import/ImportFrame.h"

namespace kovira {

// The runs of the four sets; see ImportFrame.h for what a run does and how it
// is refused.
// Previous version: cut-over 1 April 2007; three admission rows (share
// capital, compulsory saving, reserve fund) numbered by the member number;
// every share movement a debit.
ImportReport ImportMembers(Session& session, const QString& folder);
// Another program: only members admitted on or after 1 April 2010, and
// certificates issued from then, are taken; four admission rows (share
// capital, administration charge, entry fee, vahivati charge) paid through
// the member's CashbkAc; a paid dividend gets its payment row ("DIVD"); a
// movement of kind "R" or "C" is a debit, any other a credit.
ImportReport ImportOtherMembers(Session& session, const QString& folder);
// The third set: cut-over 1 April 2009; a new member's share capital is one
// "New Member" row ("MEMB") numbered by the last four characters of the
// member number, on the share head of the settings; dividends keep their
// payment date but get no row; movements as for another program.
ImportReport TransferMembers(Session& session, const QString& folder);
// The Sarvel society's former system: cut-over 1 April 2010; two admission
// rows (share capital, admission fee) paid through the member's CashbkAc; a
// paid dividend gets its payment row; movements as for another program;
// amounts whose digits are grouped ("1,250.00") read whole, and one that is
// not a number is listed and not written; a damaged record is skipped and
// listed (ImportKind::skipsDamagedRecords).
ImportReport ConvertSarvelMembers(Session& session, const QString& folder);

} // namespace kovira
