#pragma once
// The split loan receipt: one repayment of one loan posted as one voucher of
// up to three TranMast rows with RptMod "LMUL", the principal (Sid 1,
// "LOAN"), the interest (Sid 2, "LONI") and the penalty (Sid 3, "PENU"), each
// credited to its own head and all debited to one cash or bank head. The rows
// share the receipt number (the common receipt series of the year) and a
// receipt serial number of the series the member receipt voucher uses.

#include "printing/VoucherFrame.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kovira {

class Session;

struct LoanReceiptLeg {
    QString tranType;
    double amount = 0;
    QString head;
};

struct LoanReceipt {
    double serial = 0;
    qint64 recNo = 0;
    QDate date;
    QString lno;
    LoanReceiptLeg legs[3];     // principal, interest, penalty
    QString cashHead;
    QString narration;
    QString chqNo;
    QString bankName;
    QString branchNm;
    QDate interestUpto;         // the last day its interest pays (empty: the date)
    // The loan's interest runs stored and not posted as its figures counted
    // them (LoanDues::stored); none: as they stand at the save.
    std::optional<double> storedShown;
    // What its figures counted the loan owes of the interest to interestUpto:
    // the dues and the days not covered (LoanDues::dueInterest and the
    // interest of its days). The save refuses in words when the books no
    // longer bear it; none, a typed interest, held to what those days owe.
    std::optional<double> interestShown;
};

// The vouchers the screen walks: serial numbers of the "LMUL" rows in order
// of date, then serial; with rno not 0, the voucher of that row alone (none
// when the row does not exist).
QList<double> LoanReceiptList(Session& session, qint64 rno = 0);
std::optional<LoanReceipt> ReadLoanReceipt(Session& session, double serial);

// The checks of a save, each said before Refused is thrown: the date within
// the year and its day open, a loan that exists, at least one leg with an
// amount, a head on every such leg, the cash or bank head, a typed receipt
// number not in use.
void CheckLoanReceipt(Session& session, const LoanReceipt& r, bool recNoProposed);
// Writes the legs above 0 in one transaction under a new serial; the number
// as proposed takes the next receipt number, a typed one is claimed. When an
// interest leg is written up to a day its loan's interest record has not
// covered, keeps the period it closes (from the first day not covered to
// interestUpto, charged by the loan's own rule, LoanPeriodCharge) in the
// record (ledger/InterestPeriods.h); up to a day already charged, nothing
// moves. A receipt without an interest leg whose figures counted its days
// paid by what the loan received ahead (interestShown at or below 0: "Loan
// Clear" of a loan paid ahead) keeps its period all the same, held to those
// figures: the days were paid, and are not charged again on the balance it
// leaves. What the interest leg pays after that period pays the loan's
// interest runs stored and not posted (its dues count them), in their
// order: those it pays whole are settled by the receipt
// (ledger/InterestOwed.h), so that the transfer does not charge them to the
// loan again; refused in words when they are no longer what the figures
// counted. A closed loan takes no interest: refused by the check. Returns
// the receipt number written.
qint64 SaveLoanReceipt(Session& session, LoanReceipt& r, bool recNoProposed);
// Removes the receipt, in one transaction; the loan gets back the days its
// period covered and the stored runs' rows it settled are owed again, unless
// a later period or the loan's closing stands after it (refused in words,
// nothing removed).
void RemoveLoanReceipt(Session& session, double serial);

// The loan's details shown when its number is entered.
struct LoanDues {
    bool found = false;
    double balance = 0;        // credit less debit of its "LOAN" rows (owed: negative)
    QString name;
    // Interest charged and not received of the days its interest record
    // covers: its interest runs' rows stored and not posted, and what those
    // days carried (LoanInterestCarried, ledger/InterestOwed.h). A receipt's
    // interest pays its own period first, so a receipt that paid just that
    // leaves the dues as they were; less than 0 when more was received than
    // the days charged.
    double dueInterest = 0;
    double stored = 0;         // of which its runs stored, not posted nor settled (StoredRunsOwed)
    QDate interestFrom;        // the first day its interest record has not covered; invalid: none
    QString principalHead;
    QString interestHead;
    QString penaltyHead;
    double loanAmt = 0;
    double roi = 0;
    QString section;           // the product's Policy.ini section, LOAN1 when none
};
LoanDues ReadLoanDues(Session& session, const QString& lno, const QDate& balanceAsOn);

// The settlement of a whole loan ("Loan Clear"): the principal outstanding,
// the interest from `from` to `upto` plus the due interest, and a penalty of
// 0.1 % of the loan after the 15th of the month (empty: none). Interest
// received ahead of the days comes off the principal: the interest is never
// below 0.
struct LoanSettlement {
    double principal = 0;
    double interest = 0;
    // What the loan owes of the interest to `upto`, below 0 when received
    // ahead: the figure a receipt of it counted (LoanReceipt::interestShown).
    double owed = 0;
    std::optional<double> penalty;
};
LoanSettlement ProposeLoanSettlement(Session& session, const QString& lno, const QDate& tranDate, const QDate& from,
                                     const QDate& upto, const LoanDues& dues);

// The rows of other screens that the older loan screens wrote (loan, interest
// and penalty rows, opening rows and new-loan payouts aside) that are not
// split receipts yet.
int LoanRowsToRegroup(Session& session);
// Makes them split receipts, in one transaction: the rows of one receipt
// number within one financial year become one voucher under a new serial.
// Returns the number of vouchers made.
int RegroupLoanRows(Session& session);

// The receipt of the legs that carry the receipt number in the financial
// year: those of one voucher only, the voucher of serial `serial` when one of
// the legs carries it, else the first leg's. Throws KoviraError when the
// voucher has more legs than the receipt has lines.
Voucher BuildLoanReceipt(Session& session, qint64 recNo, double serial = 0);

} // namespace kovira
