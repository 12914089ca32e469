#pragma once
// The QTV society's former system, taken over in one run: its journal
// (JTRN99) as ledger rows, its four loan types, its parties (MAPRTY) as
// ledger heads with their opening balances, its branches (MABRCH) as offices,
// and its member file (MASOCT), an employees' society's file of one row per
// member, as the member with four loans (one of each type), a compulsory
// saving account, a saving account and a fixed-deposit holder, all numbered
// from the member (employee) code.
//
// Account codes of the society: 5001 to 5004 are the four loans ("LOAN", the
// account a letter O, S, C or H and the member code in five digits), 1001 the
// saving account ("SAVE"), 1007 the compulsory saving ("CSAV") and 1009 the
// member ("MEMB"), each numbered by the member code in six digits; a journal
// row of another code names no account. A member code too long for its
// numbers (more than five digits, which the loans' numbers cannot hold) is
// listed in the report and its member, loans and deposits are not written; a
// journal row of such a member keeps its amounts and head but names no
// account.

#include "import/ImportFrame.h"

namespace kovira {

const ImportKind& qtvConversion();

// The account kind of an account code: "LOAN", "SAVE", "CSAV", "MEMB", or ""
// for any other code.
QString QtvAccountKind(qint16 code);

// Runs the conversion from the folder of the former tables (see
// ImportFrame.h for what a run does and how it is refused).
ImportReport ConvertQtv(Session& session, const QString& folder);

} // namespace kovira
