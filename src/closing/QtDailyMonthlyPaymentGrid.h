#pragma once
// The four payment reports of the daily and monthly deposits show their grids
// through the statement grid helpers of the screen toolkit.

#include "forms/QtStatementGrid.h"

namespace kovira::paymentgrid {

using namespace kovira::statementgrid;

} // namespace kovira::paymentgrid
