#pragma once
// Loans granted against an agent-collected daily deposit (LoanMast rows with
// FrmType "PIPG", FrmAcNo the deposit account): the deposit's details, the
// limit of a loan as a share of the deposit's balance, the transfer account a
// loan may be paid into, and the disbursement rows.
//
// The disbursement is one or two TranMast rows written by "DLON" with Rec_No
// 0, held together by P_Chq_No, the loan number: leg 1 debits the loan
// (Sid 1, Cr_Ac the product's loan head; paid at the counter, Dr_Ac the cash
// or bank head); leg 2 (Sid 2), for a payment by transfer, credits the
// account the loan is paid into (Cr_Ac that account's head).

#include "printing/VoucherFrame.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;
class Session;

// How a loan is paid out, the texts of the screen's list.
namespace DailyLoanMode {
inline const QString CashBank = QStringLiteral("Cash/Bank");
inline const QString Saving = QStringLiteral("Saving");
inline const QString Loan = QStringLiteral("Loan");
inline const QString CompulsorySaving = QStringLiteral("Compulsory Saving");
inline const QString Monthly = QStringLiteral("Monthly Recoring");
} // namespace DailyLoanMode
const QStringList& DailyLoanModes();
// The account kind that a mode pays into ("SAVE", "LOAN", "CSAV", "PIMA");
// empty for a payment at the counter or an unknown mode.
QString DailyLoanTransferKind(const QString& mode);

// A daily deposit account with its agent.
struct DailyDepositAccount {
    QString num;
    QString name;
    QString ano;
    QString agentName;
    QDate opened;
    double period = 0;
};
std::optional<DailyDepositAccount> ReadDailyDepositAccount(Database& db, const QString& num);

// The number of an open loan against the deposit (the first by number), the
// loan `except` aside; empty when there is none.
QString RunningLoanOnDeposit(Database& db, const QString& num, const QString& except = QString());

// The deposit's balance at the end of the day (its collection rows).
double DailyDepositBalance(Session& session, const QString& num, const QDate& asOn);

// Calendar months from the opening date to asOn; the days do not count.
int MonthsRun(const QDate& opened, const QDate& asOn);

// The share of the deposit a loan of the product may reach: LoanPer of the
// product's section, 70 when it is not set. Throws KoviraError naming the
// setting when it holds something else than a number.
double DailyLoanPercent(Session& session, const QString& section);
// `percent` of the deposit, in whole rupees, a half going to the even rupee.
double DailyLoanLimit(double percent, double deposit);

// Why the loan cannot be paid into the account: unknown, or closed. Empty
// when it can (and for a payment at the counter).
QString TransferAccountRefusal(Session& session, const QString& mode, const QString& acNo);

// A new loan's payout as the screen holds it.
struct DailyLoanPayout {
    QString lno;
    QString product;
    QString mode;
    QDate sanctioned;
    double amount = 0;
    QString cashHead;        // at the counter: the cash or bank head
    QString chqNo;           // at the counter: the cheque paid with
    QString transferAcNo;    // by transfer: the account paid into
    QString narration;
};

// The heads the payout posts to: the product's loan head and the cash, bank
// or transfer account's head. Each must be set and be a head of the chart,
// else message 19 names where it came from and Refused is thrown.
struct DailyLoanHeads {
    QString loanHead;
    QString otherHead;
};
DailyLoanHeads DailyLoanPostingHeads(Session& session, const DailyLoanPayout& payout);

// Part of the caller's transaction: writes the legs of the payout. Refused
// (nothing written) for an unknown mode, a head missing, a transfer account
// that is unknown or closed, or a payout past the loan's sanction
// (RequirePayoutWithinSanction).
void PostDailyLoanPayout(Session& session, const DailyLoanPayout& payout);

// How a stored loan was paid out, read back from its legs.
struct DailyLoanPayment {
    QString mode = DailyLoanMode::CashBank;
    QString cashHead;
    QString chqNo;
    QString transferAcNo;
};
DailyLoanPayment ReadDailyLoanPayment(Database& db, const QString& lno);

// Part of the caller's transaction: removes the loan's own disbursement legs.
void RemoveDailyLoanPayout(Database& db, const QString& lno);

// The receipt of a new loan as the screen holds it after the save: one line
// of the counter receipt (the loan number, the amount as typed, "New Loan
// Given"), dated the sanction day, its number printed as typed.
struct NewLoanReceiptEntry {
    QString recNo;
    QDate sanctioned;
    QString lno;
    QString name;
    QString narration;
    QString amount;
};
Voucher BuildNewLoanReceipt(Session& session, const NewLoanReceiptEntry& entry);

} // namespace kovira
