#pragma once
// The figures every final statement is built from (getTrialTarij of the
// society's books): one row per ledger head of Acc_Mast for a period, with
// the head's balance at the end of the period's last day and what the
// postings dated within the period credited and debited to it.
//
// The ledger is read as the heads' ledgers read it: a row counts by its
// larger amount less the other, on that amount's side (amountOver,
// ledger/HeadBalance.h: Cr_Amt over Dr_Amt credits the head in Cr_Ac and
// debits the head in Dr_Ac, Dr_Amt over Cr_Amt the other way round, a row of
// equal amounts neither). Opening rows of accounts ("**") move no head (a
// head's opening is its Op_Cr and Op_Dr), so the balance is the one
// headBalance() gives. Every figure is rounded to paise.
//
// The heads come in balance-sheet order (HeadBalance.h), except that the heads
// of one alias group (AliasName, compared as names are: without regard to case
// or trailing blanks) are kept together: a group stands where its first head
// stands, its heads in their own order after it. The statements start a new
// group wherever the alias changes from one row to the next.

#include "platform/db/SqlFragment.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;

struct TrialTarijRow {
    QString Name;
    QString AType;
    QString AliasName;
    double OpBalance = 0;   // the head's opening (Op_Cr - Op_Dr)
    double Balance = 0;     // the ledger's movement up to the end of the To date
    double totCr = 0;       // credited by postings dated From..To
    double totDr = 0;       // debited by postings dated From..To

    // The signed balance at the end of the To date: credit positive.
    double closing() const;
};

// A derived table with one row per head: Name, AType, AliasName, SrNo,
// OpBalance, Balance, totCr, totDr (unrounded, in no order). Read from the
// heads' day totals (ledger/HeadDayTotals.h), which it brings up to date.
SqlFragment trialTarijSql(Database& db, const QDate& from, const QDate& to);

// The rows for the period From..To (both days included), in the order above.
// Their totCr and totDr are each head's credits and debits of the period
// (GetCr and GetDr of the society's books): for every head, its balance at
// the end of To less its balance at the end of the day before From is
// totCr - totDr.
QList<TrialTarijRow> getTrialTarij(Database& db, const QDate& from, const QDate& to);

// Whether a head's type is one of the trading account's: SALES or PURCHASE
// (compared as names are).
bool isTradingType(const QString& aType);

// The trading result (plTrading of the society's books): the signed balances
// at the end of the To date of the sales and purchase heads, their openings
// included, summed; positive when sales exceed purchases. It counts what the
// trading account's head rows show, so a trading account whose heads agree
// has no difference whatever its From date. Closing stock is not included.
double plTrading(const QList<TrialTarijRow>& rows);

} // namespace kovira
