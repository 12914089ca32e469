#pragma once
// The imports of the former fixed deposits: the holders (FDMember) and the
// deposit receipts (FDMaster) of a former system's tables of those names,
// and, where the former system kept them, the deposits' ledger rows (FDnaTran,
// FDIntPay). Every set of imports that reads those tables runs the one
// importer below, set up for its former system: which holders and receipts
// it takes, which columns it fills, when a deposit's amount is carried as
// its opening balance and when it is posted, which heads the rows carry.
//
// A holder's number is made six characters wide (123 gives 000123, A12
// gives A00012), as its receipts carry it, so that a receipt names its
// holder. A holder's address keeps every line in its place, a blank one
// an empty line. The receipt's number is the
// first six characters of the former FDNo. The former scheme words
// ("MONTHLY [INT]", "QUATRLY [INT]", "RE-INVEST", "SIMPLE", exactly so) name
// the schemes the deposits' interest rules know; any other word leaves the
// scheme unset. Empty and marker dates are stored NULL.

#include "import/ImportFrame.h"

namespace kovira {

// The previous version of this system: holders and receipts only, each
// deposit's amount in its opening balance; FDnaTran must be in the folder,
// though nothing of it is read. Ends "process over for Fix Deposit Transfer".
ImportReport ImportFixedDeposit(Session& session, const QString& folder);

// A former receipt number as FDMaster keys it, in every import that names
// one (the fixed deposits', the bank employees' periods): its first six
// characters, blanks at both ends aside, a number of fewer digits filled
// out with zeros to six ("12" is "000012", as the screens pad it).
QString formerReceiptNo(const QString& text);

// Another program's tables: the holders opened and the receipts started from
// 1 April 2010, each such receipt received in the ledger on "FIX DEPOSIT A/C"
// (from 1 April 2009; an older one would carry its amount and past interest
// as its opening balance); for every receipt closed in those tables, taken or
// not, its closing interest and payment; the interest paid (FDIntPay) and
// credited ("I" rows of FDnaTran). A deposit's interest lands once: a
// closing found only among its interest credits posts no interest of its
// own. The rows of deposits against which the society lends (numbers that
// begin with two digits other than "00") carry "SP.LOAN FIX-DEPOSIT A/C"
// instead, as they are planned: rows of other runs are not touched.
ImportReport ImportOtherFixedDeposit(Session& session, const QString& folder);

// The third set: every holder (its member number the former mno, six wide)
// and every receipt, the scheme in both FD_Type and Scheme; a deposit
// started from 1 April 2009 is received ("FD Received") on its scheme's
// head, Policy.ini [FIXD] under the scheme's name, which must be set; an
// older one carries its amount as its opening balance.
ImportReport TransferFixedDeposit(Session& session, const QString& folder);

// The Sarvel society's converter: it replaces the fixed deposits the books
// hold (every holder, receipt and "FIXD" ledger row, of any origin) by the
// former ones, after the clerk confirms it, and may run again. A receipt
// dated (todays_Dt) from 1 April 2010 is opened in the ledger on
// "SABHASAD FIX DEPOSIT A/C."; an older one carries its amount and past
// interest as its opening balance. Every former transaction gives its
// interest (when it has any; "I" a credit, any other an interest at
// closing) and its payment.
ImportReport ConvertSarvelFixedDeposit(Session& session, const QString& folder);

} // namespace kovira
