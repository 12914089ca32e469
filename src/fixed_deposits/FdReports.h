#pragma once
// The fixed-deposit lists: the open receipts of one holder, the balance of
// the receipts open on a date by deposit type, and the supplementary day
// report of monthly-deposit, fixed-deposit and share entries. Each is worked
// out per run from the tables, with the values bound, so two desks running
// one at the same time never disturb each other.

#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

// The open receipts (Cl_Dt IS NULL) of a holder in receipt-number order, one
// row of nine texts each: FdrNo, Fd_Date, Matu_Date, PMonth, PDay, Scheme,
// Fd_Amt, Matu_Amt, Mont_Amt (dates dd/MM/yyyy, numbers plain, a null empty).
QList<QStringList> FdHolderReceipts(Session& session, const QString& acNo);
// The totals of the three amount columns of those rows (a cell that is no
// number counts 0), as plain texts.
QStringList FdHolderReceiptTotals(const QList<QStringList>& receipts);

// The receipts with a holder that are open at the end of `asOn` (opened on
// or before it, not closed on or before it), each with the size of its
// balance then; summed by type, in the order of the type names, types whose
// total is 0 left out.
QList<QPair<QString, double>> FdOutstandingByType(Session& session, const QDate& asOn);

// The supplementary day report's rows for the days from `from` to `to`:
// columns LoanType, AcNo, Name, TranDate, Cr_Amt, Dr_Amt, Rec_No, JU. The
// monthly-deposit entries (under the head of the first), the fixed-deposit
// entries grouped by credit head and the share entries (under the head of
// the first), each group framed by a blank row, its heading, a blank row,
// its entries, a blank row, its totals and a blank row (the fixed-deposit
// groups by one more blank row). Amounts as plain text, empty unless above 0.
ReportRows FdSupplementaryRows(Session& session, const QDate& from, const QDate& to);

} // namespace kovira
