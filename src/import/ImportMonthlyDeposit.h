#pragma once
// The import of the former system's monthly deposit accounts (Pim_Mast into
// PimaMast), with their opening deposit and opening product; their
// transactions (Pim_Tran) are not carried over, though the folder must hold
// the table. An account without an opening date is left out; a closed one
// comes over with its closing date.

#include "import/ImportFrame.h"

namespace kovira {

const ImportKind& monthlyDepositImport();

ImportReport ImportMonthlyDeposit(Session& session, const QString& folder);

} // namespace kovira
