#pragma once
// The closing and the renewal of a fixed-deposit receipt: the figures the
// closing screen shows (interest provided and paid before, the interest to
// maturity and after it or to an early closing, the totals), the open loan
// secured on the receipt, and the two postings.
//
// A posting is one transaction: it re-reads the receipt and refuses one that
// is closed by now, writes every leg under one voucher number of the "FCLO"
// series, records the days it settles as the closing's period of the receipt
// and of the loan (ledger/InterestPeriods.h), closes the loan and the
// receipt, and writes the cashier's payment line of a cash/bank payout. What
// it refuses it says to the clerk first (Refused), with nothing written; a
// receipt pledged to an open loan other than the one the closing repays
// closes only on the clerk's Yes to the pledge warning.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;
class Session;

// The four schemes that pay their interest out each period.
bool IsFdPensionScheme(const QString& scheme);

// How the amount payable leaves the deposit: the kind codes kept by the
// screens ("CASH" for a cash or bank head) and the captions of their lists.
namespace FdPayout {
inline const QString CashBank = QStringLiteral("CASH");
}
const QStringList& FdPayoutTexts();              // "Cash/Bank", "Saving", "Loan", ...
QString FdPayoutCode(const QString& text);       // "" for a text of none
QString FdPayoutText(const QString& code);

// Interest provided for and not yet paid (FDMaster.PastIntProv and, but
// for a pension scheme, the receipt's run rows posted to another head, the
// provision's), and, for a pension scheme, interest already paid out
// (PastIntPaid and the posted rows but those booked onto the receipt itself:
// those are in its balance and leave with it). The rows stored and not
// posted are neither: the closing pays them with its recent interest and
// settles them (ledger/InterestOwed.h).
struct FdPastInterest {
    double provision = 0;
    std::optional<double> paid;  // only for a pension scheme
};
FdPastInterest FdPastInterestOf(Database& db, const QString& fdrNo, bool pension);

// The interest to the closing date. Closed at or after maturity: the
// scheme's interest to maturity at the receipt's own rate, and simple
// interest from maturity to the day before the closing date at the closing
// rate. A pension scheme pays its interest to maturity out each period: its
// interest to maturity is what the payouts of the receipt `fdrNo` have not
// paid out (its payouts stored and not posted, those booked onto the receipt
// itself, and the days before maturity no payout covers, by their days at its
// own rate; 0 without a receipt). Closed
// before maturity: simple interest from the opening date to the day before
// the closing date at the closing rate, whatever the scheme.
struct FdClosingInterest {
    double interest = 0;
    std::optional<double> afterMaturity;  // only at or after maturity
    QString periodic;                     // a pension scheme's payout of one period
};
FdClosingInterest FdInterestToClosing(Session& session, const QString& scheme, double amount, const QDate& opened,
                                      const QDate& maturity, const QDate& closing, double ownRoi, double closingRoi,
                                      const QString& fdrNo = {});

// The totals: T = amount + both interests; R = T - (provision + present
// balance (the amount when the balance is 0)); N = T - loan interest - loan
// balance. Closed before maturity, T holds the whole interest of its days:
// the interest paid out already is taken from R and N as well. At or after
// maturity the payouts made stay paid. Rounded to paise.
struct FdClosingTotals {
    double total = 0;
    double recent = 0;
    double net = 0;
};
FdClosingTotals CalcClosingTotals(double amount, double interest, double afterMaturity, double presentBalance,
                                  double provision, double paid, double loanInterest, double loanBalance,
                                  bool beforeMaturity = false);

// The open loan secured on a receipt, with its balance (positive while owed)
// and its interest to the day before the closing date by the loans' one rule
// (LoanInterestToDate). A receipt
// with more than one open loan is refused, the loans named.
struct FdDepositLoan {
    QString lno;
    QString section;   // "LOAN<Code>"
    double balance = 0;
    double interest = 0;
};
std::optional<FdDepositLoan> LoadDepositLoan(Session& session, const QString& fdrNo, const QDate& closingDate);

// What the closing screen's figures counted from the books, read as they were
// shown: the posting reads them again inside its transaction, with the
// receipt and its loan held, and refuses in words naming each one another
// desk changed meanwhile (a run posted onto the receipt or paid out, a loan
// receipt), so that what was shown is what is paid.
struct FdCountedFigures {
    QDate balanceOn;             // the day the present balance is of
    double presentBalance = 0;
    double provision = 0;        // FdPastInterestOf
    double paid = 0;
    double stored = 0;           // the receipt's runs stored and not posted
    std::optional<FdDepositLoan> loan;  // as LoadDepositLoan read it
};
FdCountedFigures FdCountClosingFigures(Session& session, const QString& fdrNo, const QDate& balanceOn,
                                       const QDate& closingDate);

// What the closing screen holds when Close (or the renewal's OK) is pressed.
struct FdClosingEntry {
    QString fdrNo;
    QDate closingDate;
    // The closing date the provision and loan were read for, and the one the
    // interest was worked out for: both must be the closing date.
    QDate figuresDate;
    QDate interestDate;
    qint64 voucherNo = 0;          // 0: take the next of the series
    qint64 proposedVoucherNo = 0;  // the number the screen proposed
    double amount = 0;             // A
    double presentBalance = 0;
    double interest = 0;           // I1
    double afterMaturity = 0;      // I2
    double provision = 0;          // P
    double paid = 0;               // Q
    std::optional<FdDepositLoan> loan;  // as shown (its interest may be overwritten)
    // What the figures shown counted; none: the books as they stand at the
    // save.
    std::optional<FdCountedFigures> counted;
    bool manualPost = false;
    QString fdAc, intAc, provisionAc;
    QString payout = FdPayout::CashBank;
    QString cashBank;
    QString transferAcNo;
    QString narration;
    qint64 scrollNo = 0;           // 0: no line in the counter scroll
    qint64 proposedScrollNo = 0;
};

struct FdPosted {
    qint64 voucherNo = 0;
    QString newFdrNo;  // a renewal's new receipt
};

// The closing posting.
FdPosted PostFdClosing(Session& session, const FdClosingEntry& entry);

// The new receipt of a renewal.
struct FdNewReceipt {
    QString fdrNo;
    bool proposed = false;  // the number is the one proposed: taken afresh at save
    QString scheme;
    QDate fdDate, asOfDate, matuDate;
    double amount = 0;
    double pMonth = 0, pDay = 0, roi = 0, matuAmt = 0, montAmt = 0;
    QString transferTo;  // kind code ("FIXD", "SAVE", ...)
    QString trAcNo;
};

// The renewal: the closing's provision and interest legs, the part not
// renewed paid out (entry.payout, cashBank, transferAcNo), the renewed amount
// moved to the new receipt, the two receipts linked both ways.
FdPosted PostFdRenewal(Session& session, const FdClosingEntry& entry, const FdNewReceipt& renewal);

} // namespace kovira
