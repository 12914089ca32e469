#pragma once
// Whether the society prints receipts at the counter at the time of posting.

#include <QString>

namespace kovira {

class Session;

// "Y" or "N", from Policy.ini GENERAL OnlineReceiptPrint, read afresh at every
// call: exactly "Y" answers "Y"; any other value answers "N" and stays as it
// is; an empty or missing key asks the user once ("Do you have Online Receipt
// Printing Feature", Yes the default) and writes the answer, "Y" or "N".
QString OnlineReceiptPrintEnabled(Session& session);

} // namespace kovira
