#pragma once
// A withdrawal from a daily deposit account is kept twice: as its PipgTran
// row (type "W", kind and writer code "PIPG") and as one ledger row of the
// same type, kind and writer code, tied to it by the account number and the
// receipt number. These keep the two together, number the withdrawals and
// check that the account may pay out.

#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kovira {

class Session;

// The withdrawals' own receipt numbers: one more than the greatest Rec_No of
// every PipgTran row of type "W", over all years.
NumberSeriesDef dailyWithdrawalSeries();

// Inside the caller's transaction: the ledger row the withdrawal had under
// (oldAcNo, oldRecNo) is removed (noted first) and `row` written in its place.
void ReplaceWithdrawalLedgerRow(Database& db, const QString& oldAcNo, double oldRecNo, const TranRow& row);
// Inside the caller's transaction: the withdrawal's ledger row is removed.
void RemoveWithdrawalLedgerRow(Database& db, const QString& acNo, double recNo);
// The withdrawal's ledger row; none when there is none.
std::optional<TranRow> WithdrawalLedgerRow(Database& db, const QString& acNo, double recNo);

// Refuses (said, Refused thrown) a withdrawal from a closed account, or one
// that takes more than the account holds, on its date or after: the rows of
// the account other than `storedRno` (the withdrawal being changed; 0 for a
// new one) with the new amounts.
void CheckDailyWithdrawal(Session& session, const QString& title, const QString& acNo, const QDate& date,
                          double crAmt, double drAmt, qint64 storedRno);

} // namespace kovira
