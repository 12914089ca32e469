#pragma once
// Loan cheques that came back unpaid: the cheque receipts of loans not yet
// returned, and the return itself (the receipt reversed on the loan, the
// return charge and the bank's charge, the receipt stamped with the return
// date). Also the loans repaid from a daily deposit, beside that deposit's
// balance.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace kovira {

class Database;
class Session;

// One cheque receipt of a loan.
struct LoanChequeReceipt {
    qint64 rno = 0;
    QString lno;
    QDate tranDate;
    QString chqNo;
    double amount = 0;
};

// The loans' cheque receipts dated from `from` to `to`, by date and loan; and
// one loan's, by date (a cheque number "0" is no cheque there). Receipts whose
// cheque came back already are not listed.
QList<LoanChequeReceipt> LoanChequeReceiptsBetween(Database& db, const QDate& from, const QDate& to);
QList<LoanChequeReceipt> LoanChequeReceiptsOfLoan(Database& db, const QString& lno);

struct LoanChequeReturn {
    QDate tranDate;
    QString bankCharge;         // as typed, for each cheque
    QString returnCharge;       // as typed, for each cheque
    bool bankChargeToLoan = true;
    QString bankHead;
    QString returnHead;
    QList<qint64> receipts;     // Rno of the receipts marked
};

// For each receipt: its reversal ("CR", the amount debited to the loan), the
// return charge and, when bankChargeToLoan, the bank's charge, both debited
// to the loan; the receipt's Retu_Date set. The bank charges not put on the
// loans make one "BANK" row. One transaction on an open day. Refused (nothing
// written) when the day is not open, a charge is not an amount or below 0, a
// head is unknown, or a receipt is gone or returned already. Returns the
// number of cheques returned.
int PostLoanChequeReturn(Session& session, const LoanChequeReturn& r);

// An open loan repaid from a daily deposit, as on a date.
struct DailyTransferableLoan {
    QString lno;
    QString dailyAcNo;
    QString name;
    double loanBalance = 0;     // outstanding, positive while owed
    QVariant instAmt;           // null when the loan has none
    double dailyBalance = 0;
};
QList<DailyTransferableLoan> LoansTransferableFromDaily(Session& session, const QDate& asOn);
// What can be transferred: the instalment when the deposit holds it, else the
// deposit's balance; and the difference instalment - deposit.
double TransferableAmount(const DailyTransferableLoan& l);

} // namespace kovira
