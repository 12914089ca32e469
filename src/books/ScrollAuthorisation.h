#pragma once
// Authorising the counter scroll into the ledger: each pending ScrollMast
// line becomes one TranMast row under the line's own date, with the cash
// head as its debit head and the posting head of its kind as its credit
// head, and is marked authorised ("Y") in the same transaction. Lines whose
// ledger rows are written elsewhere (daily, monthly and fixed deposits,
// dividends, the payments of saving accounts' closings) are only marked.
//
// A member's receipt line (kind "MEMB", not a payment) is not posted here:
// the member's receipt voucher is entered for it (the member's dues, fees and
// share money on one receipt), and the voucher's save marks the line in its
// own transaction, so that a line never stands authorised with nothing in
// the books.
//
// Each line is authorised in its own transaction, which first marks the line
// under the condition that it is still pending: a second desk that listed the
// same line finds it done and writes nothing. A line that cannot be posted
// (a loan receipt above the outstanding, a missing head or loan product)
// stays pending with a message.

#include "books/ScrollRegister.h"

#include <QDate>
#include <QList>

namespace kovira {

class Database;
class Session;

// The dates that have pending lines, earliest first.
QList<QDate> PendingScrollDates(Database& db);

// The pending lines of a date with the party's name, by scroll type and
// then scroll number.
QList<ScrollListRow> PendingScrollLines(Session& session, const QDate& date);

enum class AuthoriseOutcome {
    Posted,        // one ledger row written, the line marked
    Marked,        // the line marked; its ledger rows are written elsewhere
    LeftPending,   // refused with a message; nothing written
    AlreadyDone,   // another desk authorised or removed it; nothing written
    ReceiptVoucher,  // a member's receipt: its voucher is to be entered; nothing written
};

// Is the line one that the member's receipt voucher posts?
bool IsMemberReceiptLine(const ScrollLine& line);

// Marks a member's receipt line authorised, inside the transaction of the
// voucher that posts it. Throws KoviraError, so that the voucher is not
// saved, when the line is no longer pending (another desk authorised it, or
// it left the scroll).
void MarkMemberReceiptLine(Database& db, qint64 rno);

// Authorises line `rno`: the supervisor's right and the day-open check of
// the line's date first, then the posting in one transaction. Every refusal
// is said through the dialogs. Database failures throw and change nothing.
AuthoriseOutcome AuthoriseScrollLine(Session& session, qint64 rno);

} // namespace kovira
