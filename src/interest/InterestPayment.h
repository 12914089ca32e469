#pragma once
// The compulsory-saving interest payment voucher: the interest that the runs
// recorded for one compulsory saving account (All_Inte rows of kind "CSAV"),
// paid out in cash or by cheque for up to five interest years (Int_Year) on
// one numbered voucher. A voucher is the All_Inte rows that carry its number
// in Int_VouNo, together with one TranMast row per paid year (M_Type and
// RptMod "INTE", Rec_No the voucher number) that debits the year's interest
// head and credits the paying cash or bank head.
//
// Voucher numbers run over the whole All_Inte table and are taken at save. A
// voucher is posted once, in one transaction, on an open day; a stored one is
// never posted again. Its removal is one transaction as well: its "INTE" rows
// go and its years are unpaid again.

#include "interest/YearVoucher.h"
#include "ledger/NumberSeries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovira {

class Database;
class Session;

inline constexpr int kInterestVoucherYears = kVoucherYears;

// The series of voucher numbers: All_Inte.Int_VouNo over the whole table.
NumberSeriesDef interestVoucherSeries();

// What the account has to be paid for a year: the sum of its unpaid "CSAV"
// rows of that Int_Year; 0 when there is none.
double GetYearInterestAmount(Database& db, const QString& acNo, const QString& year);
// The interest head of that year: Int_InterestAc of the account's first
// "CSAV" row of the year, unpaid rows first; empty without one.
QString GetYearInterestHead(Database& db, const QString& acNo, const QString& year);

// The account's unpaid interest years, each once, ascending.
QStringList unpaidInterestYears(Database& db, const QString& acNo);

// Every "CSAV" interest row of the account, paid or not, by year.
using AccountInterestRow = VoucherYear;
QList<AccountInterestRow> accountInterestRows(Database& db, const QString& acNo);

// The stored voucher numbers above 0, ascending.
QList<qint64> interestVoucherNumbers(Database& db);

// A voucher as the payment screen fills it.
struct InterestVoucher : YearVoucher {
    QString acNo;
};

// A stored voucher with the amount and head of each of its years.
struct StoredInterestVoucher {
    InterestVoucher voucher;
    QString kind;              // Int_Type of its rows
    QList<double> amounts;
    QStringList heads;
};
std::optional<StoredInterestVoucher> readInterestVoucher(Database& db, qint64 vouNo);

// Posts a new voucher. Each year must be an unpaid year of the account,
// named once; the paying head and each year's interest head must be heads of
// the books; the day must be open; at least one year must have an amount. A
// typed voucher number already in use is refused, unless it is the number
// that was proposed (proposedVouNo), which then gives way to the next one.
// Returns the voucher number; a refusal says why and throws Refused.
qint64 PostInterestVoucher(Session& session, const InterestVoucher& voucher, qint64 proposedVouNo = 0);

// Reverses a stored voucher: its "INTE" rows go and its years are unpaid
// again. Refused on a day that is not open.
void RemoveInterestVoucher(Session& session, qint64 vouNo);

} // namespace kovira
