#pragma once
// Fixed deposits: the holders (FDMember), the deposit receipts (FDMaster)
// and their types (FDTypeMast), and what the screens of the deposits do with
// them: the numbering of holders and receipts, the period and maturity of a
// receipt by its scheme, the receipt's opening entry in the ledger, what
// keeps a holder, a receipt or a type from being removed, and the re-opening
// of a closed receipt.
//
// Every ledger row of a deposit carries M_Type "FIXD" and, as AcNo, the
// receipt number FdrNo (never the holder's number).

#include "ledger/Interest.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;
class Session;

// Kinds of holder and operating instructions, as stored.
const QStringList& FdAccountTypes();
const QStringList& FdOperatedBy();
// The account kind that receives a receipt's periodic interest: the code
// stored in FDMaster.TransferTo and the text the screen shows for it.
const QStringList& FdTransferTexts();
QString FdTransferCode(const QString& text);  // "" for a text of none
QString FdTransferText(const QString& code);  // "" for a code of none

// Holder numbers (FDMember.AcNo): the one after the greatest, counted
// numerically ("000012" gives "000013"); "000001" for an empty register.
QString NextFdHolderNo(Database& db);
bool FdHolderNoInUse(Database& db, const QString& acNo);
// Inside the save's transaction: the number a new holder gets. A number left
// as proposed is taken afresh; a typed number in use by now refuses the save
// (KoviraError).
QString TakeFdHolderNo(Database& db, const QString& typed, bool proposed);

// Receipt numbers (FDMaster.FdrNo), alike.
QString NextFdReceiptNo(Database& db);
bool FdReceiptNoInUse(Database& db, const QString& fdrNo);
QString TakeFdReceiptNo(Database& db, const QString& typed, bool proposed);

// What a receipt shows of its holder.
struct FdHolder {
    QString acNo, name, address, phone1, phone2, nominee;
    QStringList jointNames;  // Name1 to Name4
};
std::optional<FdHolder> ReadFdHolder(Database& db, const QString& acNo);
// The receipts (open and closed) that carry the holder's number.
int FdReceiptsOfHolder(Database& db, const QString& acNo);

// The maturity date of a period: the as-of date plus the months (a day the
// month lacks becomes its last day: 31/01 + 1 month is 28/02 or 29/02), then
// plus the days (negative days go back). Fractions of a month or a day are
// dropped.
QDate FdMaturityDate(const QDate& asOf, double months, double days);
// The period from the opening date to a maturity date: the months counted by
// year and month alone, then the days from the opening date plus those
// months to the maturity date (negative when the maturity's day of the month
// comes before the opening's): 31/01/2010 to 01/03/2010 is 2 months -30 days.
struct FdPeriod {
    int months = 0;
    int days = 0;
};
FdPeriod FdPeriodFromMaturity(const QDate& opened, const QDate& maturity);

// The maturity amount of a receipt by its scheme, interest running from the
// as-of date to the day before maturity; for the pension schemes the amount
// itself, with the payout of one period in `periodic`.
struct FdMaturity {
    double amount = 0;
    std::optional<double> periodic;
};
FdMaturity FdMaturityFor(Session& session, const QString& scheme, double amount, const QDate& asOf,
                         const QDate& maturity, double roi);

// The receipt's opening entry: the money received for it, one TranMast row
// marked Payment "NewFD", written for a receipt opened on or after the
// financial year's start (one opened before is carried in Op_Baldue).
struct FdOpeningEntry {
    QString fdrNo;
    QString scheme;
    QDate opened;
    double amount = 0;
    QString cashBank;   // the cash or bank head debited; empty: no entry
    qint64 recNo = 0;
    QString narration, chqNo, bankName, branchNm;
};
// Whether the opening entry of a receipt opened on that date is kept by the
// receipt (on or after FinYearStart).
bool FdOpeningEntryKept(const Session& session, const QDate& opened);
// The stored opening entry of a receipt, if any (the first).
std::optional<FdOpeningEntry> ReadFdOpeningEntry(Database& db, const QString& fdrNo);
// The heads of a receipt's opening entry: for a receipt kept by the year with
// an amount (or a Cash/Bank head), the Cash/Bank head and the deposit's head,
// Policy.ini FIXD under the scheme's name, both heads of the chart; when
// either is empty or unknown, message 19 naming the field or the key, and
// Refused. No entry to write (opened before the year, or neither amount nor
// head): nullopt.
struct FdOpeningHeads {
    QString cashBank;
    QString deposit;
};
std::optional<FdOpeningHeads> CheckFdOpeningEntry(Session& session, const FdOpeningEntry& entry);
// Inside the caller's transaction: for a receipt kept by the year, replaces
// its opening entry (removing it when there is no amount and no Cash/Bank
// head), after the checks above; for one opened before the year, touches
// nothing.
void WriteFdOpeningEntry(Session& session, const FdOpeningEntry& entry);
// Inside the caller's transaction: removes the receipt's opening entry.
void RemoveFdOpeningEntry(Database& db, const QString& fdrNo);

// What keeps a receipt from being removed: its ledger rows other than its
// opening entry, and the loans secured on it; one line each, empty when
// nothing does.
QStringList FdReceiptUses(Database& db, const QString& fdrNo);
// The receipts that carry a deposit type's name.
int FdReceiptsOfType(Database& db, const QString& typeName);

// The loan secured on a receipt as the receipt shows it: number, amount,
// outstanding today, sanction date and closing date, or "" when none.
QString FdLoanDetail(Session& session, const QString& fdrNo, const QDate& today);

// Re-opens a closed receipt in one transaction: every "FCLO" row of its
// closing (its date and voucher number, under the receipt, the loan it
// closed or the account it paid into), the closing date of that loan, the
// closing's pending payment line of the counter scroll, the closing's period
// of interest days of the receipt and of the loan (their days are owed
// again), and the receipt's closing date. Refused, with the reason said to the clerk (Refused): a
// receipt that is not closed, one closed by renewal, a closing day that is
// not open, a scroll payment already authorised.
void ReopenFdReceipt(Session& session, const QString& fdrNo);

// The closing date of a receipt as stored now (invalid while open or when
// there is no such receipt).
QDate FdClosingDate(Database& db, const QString& fdrNo);

} // namespace kovira
