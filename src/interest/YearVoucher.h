#pragma once
// What the compulsory-saving interest voucher and the dividend voucher have
// in common: each pays up to five years of one account (or member) on one
// numbered voucher, in cash or by cheque from a paying head. The rows it pays
// are a book's rows (YearVoucherBook: the table, its columns, the code of its
// ledger rows); the voucher marks them paid with its number, date, cheque,
// paying head and narration, and posts one TranMast row for each year and
// head it pays, debiting the year's head and crediting the paying head.
//
// Voucher numbers run over the whole table and are taken at save. A voucher
// is posted in one transaction on an open day; its removal is one
// transaction as well: its ledger rows go and its years are unpaid again.

#include "core/MasterLists.h"
#include "ledger/NumberSeries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kovira {

class Database;
class Session;

inline constexpr int kVoucherYears = 5;

// Where a kind of payable years is kept and how its voucher speaks of them.
// The names are fixed by the code of each kind, never typed.
struct YearVoucherBook {
    QString title;             // the refusals' title
    QString table;
    QString account;           // the account (or member) column
    QString year;
    QString amount;
    QString head;              // the year's head, debited by the payment
    QString paid;              // the payment date; empty while unpaid
    QString unpaid;            // the condition of a row still to pay; empty: its payment date is empty
    QString vouNo;
    QString payingHead;        // the cash or bank head that paid
    QString chqNo;
    QString narration;
    QString rows;              // more of the book's condition (" AND ..."), or empty
    QString order;             // the order of a year's rows after the year, or empty
    QString code;              // M_Type and RptMod of the voucher's ledger rows
    QString accountKind;       // whose the account is, for its name
    bool memberAccount = false; // the account is a member: the ledger rows carry it in Mno
    bool amountOfUnpaidOnly = false; // a year's amount is what is unpaid of it, else all of it
    QString noHead;            // a year's head where the account has no row of that year
    // The refusals of a year: no row of it, all of it paid by another voucher
    // (%1 the account, %2 the year); its head outside the books (%1 the head,
    // %2 the year); and of a voucher with nothing to pay.
    QString noYear;
    QString yearPaid;
    QString badHead;
    QString nothingToPay;
    QString noAccount;         // the refusal of a voucher without an account
    MasterList years = MasterList::UnpaidDividendYears; // what makes the years its lists offer
};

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

// A stored voucher with the amount and head of each of its years.
struct StoredYearVoucher {
    YearVoucher voucher;
    QString acNo;
    QList<double> amounts;
    QStringList heads;
};

// The series of voucher numbers: the book's voucher column over its table.
NumberSeriesDef yearVoucherSeries(const YearVoucherBook& book);
// The query of the stored vouchers' numbers above 0, ascending.
QString yearVoucherNumbersQuery(const YearVoucherBook& book);
QList<qint64> yearVoucherNumbers(Database& db, const YearVoucherBook& book);

// What the account is paid for a year (the sum of its rows of that year,
// unpaid ones only when the book says so); 0 when there is none.
double yearAmount(Database& db, const YearVoucherBook& book, const QString& acNo, const QString& year);
// The head of that year: that of the account's first row of the year,
// unpaid rows first; the book's noHead without one.
QString yearHead(Database& db, const YearVoucherBook& book, const QString& acNo, const QString& year);
// The account's unpaid years, each once, ascending; for an empty account
// number, the years unpaid to anyone.
QStringList unpaidYears(Database& db, const YearVoucherBook& book, const QString& acNo);
// Every row of the account, paid or not, by year.
QList<VoucherYear> accountYears(Database& db, const YearVoucherBook& book, const QString& acNo);

std::optional<StoredYearVoucher> readYearVoucher(Database& db, const YearVoucherBook& book, qint64 vouNo);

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

// What a kind's voucher does besides its book's rows, inside the same
// transaction: `held` once the account's rows are held and before the years
// are checked; `posted` once the voucher's rows are written, with its number
// and the total paid.
struct YearVoucherSteps {
    std::function<void()> held;
    std::function<void(qint64 vouNo, double total)> posted;
};

// Posts a new voucher (storedVouNo 0) or replaces a stored one, in one
// transaction. Each year must be a year of the account named once, unpaid or
// paid by this voucher; the rows of a year are paid together, one ledger row
// for each head among them; the paying head and each year's head must be
// heads of the books; at least one year must have an amount. Returns the
// voucher number; a refusal says why and throws Refused.
qint64 PostYearVoucher(Session& session, const YearVoucherBook& book, const YearVoucher& voucher,
                       const QString& acNo, qint64 storedVouNo, qint64 proposedVouNo,
                       const YearVoucherSteps& steps = {});

// Reverses a stored voucher in one transaction: its ledger rows go and its
// years are unpaid again; `alongside` runs first in the same transaction.
// Refused for a voucher not stored and on a day that is not open.
void RemoveYearVoucher(Session& session, const YearVoucherBook& book, qint64 vouNo,
                       const std::function<void(const StoredYearVoucher&)>& alongside = {});

} // namespace kovira
