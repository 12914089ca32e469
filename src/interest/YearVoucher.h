#pragma once
// What the compulsory-saving interest voucher and the dividend voucher have
// in common: each pays up to five years of one account (or member) on one
// numbered voucher, in cash or by cheque from a paying head, and each passes
// the same checks before its transaction and takes its number the same way.

#include "ledger/NumberSeries.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

inline constexpr int kVoucherYears = 5;

// A year of an account as the voucher screens list it: its amount and the
// date it was paid (empty while unpaid).
struct VoucherYear {
    QString year;
    double amount = 0;
    QDate paid;
};

// A voucher as a payment screen fills it, apart from whose it is.
struct YearVoucher {
    qint64 vouNo = 0;          // 0: the next number is taken at save
    QDate date;
    QStringList years;         // the five slots; empty slots are passed over
    QString chqNo;             // empty for a cash payment
    QString payingHead;        // the cash or bank head that pays
    QString narration;
};

// The checks a voucher passes before anything is written: a payment date,
// not after the working date, on an open day; the account (acNo, already
// trimmed; noAccount is the message when it is empty); a voucher number not
// below 0; a cheque number that is a number (empty for a cash payment); a
// paying head of the books. A refusal says why under the title and throws
// Refused. Returns the cheque number, 0 for a cash payment.
qint64 CheckYearVoucher(Session& session, const QString& title, const YearVoucher& voucher, const QString& acNo,
                        const QString& noAccount);

// The voucher's number, taken inside the caller's transaction under the
// series' lock: the next one when none was typed; a typed one when it is
// free, or when it is the number the voucher already holds (storedVouNo, 0
// for a new voucher). A new voucher's typed number that is in use is
// refused, unless it is the one proposed (proposedVouNo), which then gives
// way to the next.
qint64 TakeYearVoucherNumber(Session& session, const QString& title, const NumberSeriesDef& series, qint64 typed,
                             qint64 proposedVouNo, qint64 storedVouNo = 0);

} // namespace kovira
