#pragma once
// The counter receipts of the deposit entry screens, on the counter
// receipt's design and record: the monthly deposit entry prints what it
// shows ("Recuring Deposit" or "Recuring Withdrawal"), the agent's daily
// collection entry the hand-in row it has just stored, read back by its Rno
// ("Daily Collection", without the account-number, total and rupee
// captions), and a daily deposit withdrawal its ledger row.

#include "printing/CounterReceipt.h"

#include <functional>
#include <optional>

namespace kovira {

class Session;

Voucher buildMonthlyDepositReceipt(Session& session, const SavingReceiptEntry& entry);
// Nothing when there is no hand-in row of that Rno.
std::optional<Voucher> buildHandInReceipt(Session& session, qint64 rno);
// The receipt of a daily deposit withdrawal, from its ledger row (account and
// receipt number); nothing when there is no such row.
std::optional<Voucher> buildDailyWithdrawalReceipt(Session& session, const QString& acNo, double recNo);

// After a daily entry is saved: with online receipt printing on, asks whether
// to print its receipt, and prints the one `build` makes (none: nothing).
void OfferReceipt(Session& session, const std::function<std::optional<Voucher>()>& build);

} // namespace kovira
