#pragma once
// What the payment reports of the daily and monthly deposits read: the daily
// deposit accounts closed in a period with the figures of their closing
// vouchers, the agents' collections of a month day by day, the payment
// status of the accounts falling due before and within a period, and the
// open accounts whose term has run out by a date. They only read.
//
// A daily deposit's balance is the sum of Cr_Amt - Dr_Amt over its
// collection ledger (PipgTran by Num, openings and closing legs included); a
// monthly deposit's over its "PIMA" TranMast rows. Open: no closing date.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kovira {

class Database;
class Session;

// One account of the closing register, with its closing voucher's figures.
struct ClosedDailyDeposit {
    QString num, ano, name;
    QDate closed;
    bool hasClosing = false;                 // the account has "PCLO" rows
    std::optional<double> interest;          // "I" Cr_Amt
    std::optional<double> commission;        // "K" Dr_Amt
    std::optional<double> stationery;        // "S" Dr_Amt
    std::optional<double> paid;              // "P" Dr_Amt
    std::optional<double> loanAmount;        // the loan's "C" Cr_Amt: principal and interest
    std::optional<double> loanInterest;      // the loan's "I" Dr_Amt
    // The deposit closed and what it paid out before the loan came off.
    double deposit() const;
    double depositPaid() const;
};

// The daily deposit accounts closed from `from` to `to` (both included), of
// one agent or of all (empty agent), by closing date then number. The loan
// legs are those of the closing itself: the "PCLO" rows of a loan secured on
// the account under the closing's voucher number and date.
QList<ClosedDailyDeposit> ClosedDailyDeposits(Database& db, const QDate& from, const QDate& to, const QString& agent);

// The month a "MM/yyyy" text names (its first day); nullopt when it names none.
std::optional<QDate> MonthOfText(const QString& text);

// One agent's collections ("PENT" credits of PipgTran) in a month: the sum
// of each day, index 0 for the 1st.
struct AgentMonthCollections {
    QString ano;
    QList<double> days;   // DaysInMonth entries
    double total() const;
};
QList<AgentMonthCollections> AgentCollectionsOfMonth(Database& db, const QDate& month);

// The payment status of one kind ("PIPG" or "PIMA") over a period. An
// account falls due 12 months after it was opened.
struct PaymentStatusRow {
    double opening = 0;   // balance of the accounts open at the From date
    double current = 0;   // balance of the accounts still open
    qint64 total = 0;     // accounts not closed before the From date
    qint64 paid = 0;      // accounts closed within the period
    qint64 unpaid() const { return total - paid; }
};
struct PaymentStatus {
    PaymentStatusRow previous;   // fell due before the period
    PaymentStatusRow current;    // fall due within it
};
PaymentStatus DepositPaymentStatus(Database& db, const QString& kind, const QDate& from, const QDate& to);

// An open account of the kind whose term (Op_Dt plus Period months) has run
// out by the date, with the first open loan secured on it.
struct MaturedDeposit {
    QString num, ano, name;
    QDate opened;
    double balance = 0;
    std::optional<double> loanBalance;   // outstanding, positive while owed
    double payable() const { return balance - loanBalance.value_or(0); }
};
// Of one agent, or of all when `agent` is nullopt; by opening date then number.
QList<MaturedDeposit> MaturedDeposits(Database& db, const QString& kind, const QDate& asOn,
                                      const std::optional<QString>& agent);

} // namespace kovira
