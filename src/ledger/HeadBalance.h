#pragma once
// The balance of a ledger head (GetBal of the society's books): the head's
// opening Op_Cr - Op_Dr, plus Cr_Amt - Dr_Amt of every TranMast row up to the
// end of the day that credits it (Cr_Ac), minus the same of every row that
// debits it (Dr_Ac). Credit balances are positive, debit balances negative.
// A row whose two heads are the same leaves that head unchanged.
//
// Opening rows of accounts (TranType "**") do not move heads: a head's opening
// is its Op_Cr and Op_Dr, and counting the accounts' opening rows as well
// would count the same money twice.
//
// IsDebit and IsCredit split a signed balance into the two columns of a trial
// balance: IsCredit(B) - IsDebit(B) = B, and at most one of them is not 0.
//
// For a list of heads, headBalancesSql() gives every head with its balance in
// one query, to be used as a derived table:
//
//     const SqlFragment f = headBalancesSql(db, date);
//     QVariantList params = f.params;
//     params << QStringLiteral("ASSETS");
//     db.query("SELECT Name, " + isDebitSql("Balance") + " AS cu_Dr, " + isCreditSql("Balance") +
//              " AS Cu_cr FROM (" + f.sql + ") hb WHERE AType = ? ORDER BY SrNo", params);

#include "platform/db/Database.h"
#include "platform/db/SqlFragment.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace kovira {

// The signed balance of one head at the end of asOf, rounded to paise. A head
// without an Acc_Mast row counts from an opening of 0; one without rows either
// has the balance 0.
double headBalance(Database& db, const QString& head, const QDate& asOf);

// A head's balance at the start and at the end of each day of a range.
struct HeadDay {
    QDate day;
    double opening = 0;
    double closing = 0;
};
// Every day from `from` to `to` (none when `from` is after `to`): the
// balance at the end of the day before the first, then each day's movement
// from the kept day totals, carried on as a running sum.
QList<HeadDay> headDayBalances(Database& db, const QString& head, const QDate& from, const QDate& to);

// What one TranMast row moves a head by within a period, on each side (GetCr
// and GetDr of the society's books): its larger amount less the other, on the
// larger amount's side, and nothing when the two are equal. Cr_Amt over
// Dr_Amt credits the row's Cr_Ac head and debits its Dr_Ac head; Dr_Amt over
// Cr_Amt debits its Cr_Ac head and credits its Dr_Ac head. So a head's
// credits less its debits of a period are what its balance moved by, and a
// row of 70 and 70 adds to neither side.
//
// `amount` over `other`: their difference when `amount` is the larger, else 0.
double amountOver(double amount, double other);
// The same as an SQL expression over two amount columns of a row (an empty
// amount counts as 0).
QString amountOverSql(const QString& amountColumn, const QString& otherColumn);

// The debit part of a signed balance as a positive amount, and the credit part.
double isDebit(double balance);
double isCredit(double balance);

// The same two splits as SQL expressions over an expression of the caller's.
QString isDebitSql(const QString& balanceExpr);
QString isCreditSql(const QString& balanceExpr);

// The amount one TranMast row carries on one side of an account's ledger
// (getproperAmt of the society's books): with the side head equal to the
// row's Cr_Ac its Cr_Amt, equal to its Dr_Ac its Dr_Amt, 0 for a head the row
// does not name (heads compare as names do: without regard to case or
// trailing blanks). A personal ledger asks twice per row: the credit with the
// row's own Cr_Ac, the debit with its own Dr_Ac.
//
// A row that names one head on both sides cannot tell its sides apart by the
// head: such a head is taken as the credit side. An account's ledger takes
// each row's own two amounts instead (accountLedgerEntries, LedgerRows.h).
double getproperAmt(const QString& drAc, const QString& crAc, double crAmt, double drAmt, const QString& sideHead);


// A derived table with one row per head of Acc_Mast: Name, AliasName, AType,
// SrNo, Op_Cr, Op_Dr and Balance (signed, at the end of asOf, opening included).
// Read from the heads' day totals (HeadDayTotals.h), which it brings up to
// date first, so it costs a few rows per head and day however long the
// ledger.
SqlFragment headBalancesSql(Database& db, const QDate& asOf);

// A derived table of the movements of the heads named by TranMast rows up to
// the end of asOf, heads without an Acc_Mast row included: Head, Movement.
SqlFragment headMovementsSql(Database& db, const QDate& asOf);

struct HeadBalance {
    QString name;
    QString aliasName;
    QString aType;
    QVariant srNo;    // NULL until the head is arranged
    double balance = 0;
};

// Every head with its balance at the end of asOf, in balance-sheet order (heads
// not yet arranged first, then by SrNo, then by name). A query of one's own
// orders so with "ORDER BY SrNo NULLS FIRST": PostgreSQL alone would put the
// heads without SrNo last.
QList<HeadBalance> headBalances(Database& db, const QDate& asOf);

} // namespace kovira
