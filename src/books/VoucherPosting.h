#pragma once
// What every voucher screen of the society's books (cash book, bank book,
// journal, contra) does alike when it saves, changes or removes a voucher:
// the checks of the voucher date, the voucher number of the screen's series
// taken at save, and the right to change a stored voucher, which is written
// to the session log.

#include "ledger/NumberSeries.h"
#include "ledger/Validations.h"  // MayChangeStoredVoucher

#include <QDate>
#include <QString>

namespace kovira {

class Session;

// The date of a voucher: given, inside the financial year, not after the
// working date (message 43) and an open day (DateLock). Says why and throws
// Refused when it is not.
void CheckVoucherDate(Session& session, const QDate& date, const QString& title);

// The voucher number of a screen's series (voucherSeries(session, RptMod)).
// A screen proposes series.propose() on Add; what the user leaves in the
// field is either that proposal (or an empty field: 0), taken afresh at save,
// or a number of the user's own, which must be free in the series.
struct VoucherNumber {
    qint64 typed = 0;        // 0: none typed
    qint64 proposed = 0;     // what the screen proposed on Add
    bool takeNext() const { return typed == 0 || typed == proposed; }
};

// Before the save: a typed number below 0, or one that the series already
// carries, is refused (said why, Refused).
void CheckVoucherNumber(Session& session, const NumberSeriesDef& series, const VoucherNumber& number,
                        const QString& title);

// A line of a voucher of many lines (a journal, a balance transfer) as it
// was typed: `line` is its number as the screen shows it, `named` whether
// the clerk named its head or account. An amount below 0 is refused (a
// credit goes in the credit column, a debit in the debit column), and so is
// a line named with no amount: no line the clerk typed is left out of the
// save without a word. True when the line has an amount to write.
bool CheckVoucherLine(Session& session, int line, double credit, double debit, bool named, const QString& title);

// Inside the save's transaction: the number the voucher is written with. A
// proposal is taken from the series now (another desk may have taken the
// one shown); a typed number taken by another desk meanwhile fails the save
// (KoviraError), so two vouchers never share a number.
qint64 TakeVoucherNumber(Session& session, const NumberSeriesDef& series, const VoucherNumber& number);

// Writes the change or removal of a stored voucher to the session log, as a
// step of the screen's control: the time, the action, the series and the
// voucher number ("10:15:02 changed CASH voucher 15 (row 42)"; a voucher of
// several rows gives rno 0 and names no row). Part of the caller's
// transaction.
void LogVoucherChange(Session& session, const QString& screenName, const QString& controlName,
                      const QString& action, const QString& rptMod, double recNo, qint64 rno);

} // namespace kovira
