#pragma once
// The entries of one ledger between two days, both included, in date order:
// the ledger of a head, of one account of a kind, of a daily deposit, and the
// entries of a bank head one by one. Every read is one query with bound
// values over the society's rows; nothing is written, so any number of desks
// and screens read their ledgers at once.
//
// Amounts are credit positive, as every balance of the books: a line moves
// the balance by its credit minus its debit. Its opening is the balance at
// the end of the day before the first day (ledgerOpeningBalance), so the
// opening plus the lines gives the balance at the end of the last day.
//
// A row of the general ledger stands twice: in its credit head's ledger with
// its debit head as particulars, and in its debit head's ledger with its
// credit head as particulars (the narration when the other head is empty).
// It counts by its larger amount less the other, on that amount's side
// (amountOver, HeadBalance.h: Cr_Amt over Dr_Amt credits the Cr_Ac head and
// debits the Dr_Ac head, Dr_Amt over Cr_Amt the reverse, equal amounts
// neither), as the trial balance counts it, so that the totals of both agree
// and the balance moves as in the head's balance. Opening rows of accounts
// ("**") stay out of the heads, rows without a type count.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;

// The kind of the general ledger of a head; any other kind is an account
// kind (M_Type).
inline const QString kHeadLedger = QStringLiteral("G");

struct LedgerEntry {
    QDate date;
    QString particulars;
    QString tranType;   // the row's or the daily deposit line's type; empty on a head's lines
    double cr = 0;
    double dr = 0;
    qint64 rno = 0;     // the row an account's entry comes from; 0 on grouped lines
    // An account's entry: the row's kind (M_Type), receipt number (0 when it
    // has none) and cheque number, as written.
    QString mType;
    double recNo = 0;
    QString chqNo;
};

// A head's ledger: the entries of one day with the same other head (or
// narration) make one line with both sums.
QList<LedgerEntry> headLedgerEntries(Database& db, const QString& head, const QDate& from, const QDate& to);

// How an account's rows are read.
enum class AccountLedgerForm {
    // The ledger view: each row's Cr_Amt and Dr_Amt; particulars the
    // narration, or the other head when there is none; by date, then as
    // written.
    Plain,
    // The personal ledgers: each row's Cr_Amt and Dr_Amt, whatever heads it
    // names; particulars the row's debit head, or its narration when it has
    // none; by date, then by credit (debits first, the smaller credit before
    // the greater), then by kind, then as written.
    Personal,
};

// One account's rows of its kinds (the kind and, for a personal ledger, its
// interest and penalty codes), one line each, opening rows within the period
// included (they move the balance). A daily deposit ("PIPG" first) gives its
// PipgTran rows, which its balance sums (dailyDepositBalance).
QList<LedgerEntry> accountLedgerEntries(Database& db, const QStringList& kinds, const QString& acNo,
                                        const QDate& from, const QDate& to,
                                        AccountLedgerForm form = AccountLedgerForm::Plain);
inline QList<LedgerEntry> accountLedgerEntries(Database& db, const QString& kind, const QString& acNo,
                                               const QDate& from, const QDate& to)
{
    return accountLedgerEntries(db, QStringList{kind}, acNo, from, to);
}

// A daily deposit's collection rows (PipgTran), summed by day, type and
// narration (detail), or by month, type and narration, dated with the month's
// last day (summary); in date order, then by debit.
QList<LedgerEntry> dailyDepositLedgerEntries(Database& db, const QString& num, const QDate& from, const QDate& to,
                                             bool detail);

// The balance of the ledger at the end of the day before `from`: a head's
// balance (its opening included), a daily deposit's sum of its collection
// rows, any other kind the account's balance (opening rows included).
double ledgerOpeningBalance(Database& db, const QString& kind, const QString& account, const QDate& from);

// One row of a bank head's ledger, as the bank ledger gathers them.
struct BankLedgerEntry {
    QDate date;
    QString chqNo;   // "0" for an entry without cheque
    QString oid;     // office code
    double dr = 0;   // on the head
    double cr = 0;
    qint64 rno = 0;
};

// A head's rows one by one, in date order (then as written), opening rows of
// accounts left out; each row's amounts as in the head's ledger.
QList<BankLedgerEntry> bankLedgerEntries(Database& db, const QString& head, const QDate& from, const QDate& to);

} // namespace kovira
