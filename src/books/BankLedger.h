#pragma once
// The ledger of a bank head: an opening line, the entries of the period
// gathered into cheque lines (the consecutive entries of one cheque within a
// month) and cash lines (one each), a total line after every month, and a
// closing line with the two side totals and the closing balance with its
// side; and its printout on the plain ledger layout.
//
// A line with a debit on the bank head reads as a credit of the society's
// account with the bank ("Credit Cheque - ", "Cash Credited") and one
// without as a debit. Months are told apart by year and month.

#include "ledger/LedgerRows.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace kovira {

class Session;

// The five columns of a line: date, particulars, Dr.Amt, Cr.Amt, balance. A
// cell with nothing to show holds one blank.
using BankLedgerLine = QStringList;

struct BankLedger {
    QList<BankLedgerLine> lines;
    // The lines whose particulars are English words standing in for the
    // desk's caption (the opening and closing lines on a desk whose language
    // has none): they are drawn in an English font.
    QSet<qsizetype> englishParticulars;
    double opening = 0;
    double closing = 0;   // signed, credit positive
};

// The lines of a head's ledger from its opening balance and entries; the
// office of a line is named by `officeName` (GetOfficeName). A period
// without entries gives its opening line, a blank line and its closing line.
BankLedger bankLedgerLines(const Session& session, double opening, const QList<BankLedgerEntry>& entries,
                           const QDate& from, const QDate& to,
                           const std::function<QString(const QString&)>& officeName);

// The whole ledger of a head.
BankLedger buildBankLedger(Session& session, const QString& head, const QDate& from, const QDate& to);

// The printout's rows (Date, Detail, DrAmt, CrAmt, Balance: every line but
// the closing one, amounts with Rept_INI DayBook DevidrStyle as separator).
ReportRows bankLedgerPrintRows(const Session& session, const BankLedger& ledger);

// The printout on the plain ledger layout: the society, the head and period,
// the lines, the side totals and the closing balance on its side.
ReportDocument bankLedgerPrintout(Session& session, const BankLedger& ledger, const QString& head,
                                  const QDate& from, const QDate& to);

} // namespace kovira
