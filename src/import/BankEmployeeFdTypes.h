#pragma once
// The bank employees' society's fixed-deposit set-up, for a society whose
// deposit receipts are in FDMaster already: its seven deposit types into
// FDTypeMast (a type the table holds already is kept as it stands), and the
// period in months of each receipt from the two former tables of receipts,
// tl_fisop (TL_NOMN) and then tl_fiSr (TL_FIXMN), so that a receipt in both
// takes the months of tl_fiSr. The former receipt number is padded to six
// characters as FDMaster keys it; a receipt that FDMaster does not hold
// changes nothing, and no other column of FDMaster is touched.

#include "import/ImportFrame.h"

namespace kovira {

const ImportKind& bankEmployeeFdTypesImport();

// Runs the set-up from the folder of the former tables (see ImportFrame.h
// for what a run does and how it is refused).
ImportReport SetBankEmployeeFdTypes(Session& session, const QString& folder);

} // namespace kovira
