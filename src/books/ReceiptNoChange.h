#pragma once
// Giving a posted multi-line receipt or new-loan payout voucher another
// receipt number: every leg of the voucher in the financial year (screen
// codes "RCPT" and "NEWL") moves from the old number to the new one in one
// transaction. The new number must be free in the whole common receipt
// series of the year, whichever screen wrote the receipt that holds it.

#include <QString>

namespace kovira {

class Session;

// The refusal of an old number: empty when the year holds a multi-line
// receipt or payout of that number.
QString OldReceiptRefusal(Session& session, double oldNo);
// The refusal of a new number: empty when it is above 0 and free in the
// common receipt series of the year.
QString NewReceiptRefusal(Session& session, double newNo);

// Moves the voucher; returns the number of legs moved. Refusals are said
// through the dialogs and throw Refused, with nothing changed; a database
// failure throws and changes nothing.
int ChangeReceiptNo(Session& session, double oldNo, double newNo);

} // namespace kovira
