#pragma once
// The counter receipts of the deposit entry screens, on the counter
// receipt's design and record: the monthly deposit entry prints what it
// shows ("Recuring Deposit" or "Recuring Withdrawal"), the agent's daily
// collection entry the hand-in row it has just stored, read back by its Rno
// ("Daily Collection", without the account-number, total and rupee
// captions).

#include "printing/CounterReceipt.h"

#include <optional>

namespace kovira {

class Session;

Voucher buildMonthlyDepositReceipt(Session& session, const SavingReceiptEntry& entry);
// Nothing when there is no hand-in row of that Rno.
std::optional<Voucher> buildHandInReceipt(Session& session, qint64 rno);

} // namespace kovira
