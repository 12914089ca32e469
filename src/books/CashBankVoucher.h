#pragma once
// Cash and bank vouchers: one TranMast row each, M_Type and RptMod both
// "CASH" (the cash book) or both "BANK" (the bank book). Cr_Ac always holds
// the cash or bank head and Dr_Ac the other head (the sub-account); money
// received puts the amount in Dr_Amt and 0 in Cr_Amt, money paid the
// reverse. So a receipt debits the cash or bank head and credits the other
// head. A stored row reads back as received when its Dr_Amt is above 0 and
// as paid otherwise.

#include "ledger/NumberSeries.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;
class Session;

inline const QString kReceived = QStringLiteral("Received");
inline const QString kPaid = QStringLiteral("Paid");

// The cash head: the first head of kind "CASH"; empty when there is none.
QString CashHead(Database& db);
// The bank heads (kind "BANK"), by name.
QStringList BankHeads(Database& db);

// The voucher number series of the cash or bank book ("CASH", "BANK") in the
// financial year.
NumberSeriesDef CashBankSeries(const Session& session, const QString& book);

// The next cheque number of the society: the greatest cheque number (Chq_No)
// of all rows that is a whole number of digits, plus 1; 1 when there is
// none. "000123" gives 124; a cheque number holding letters is passed over.
// A proposal only: it reserves nothing.
qint64 NextChequeNo(Database& db);

// Direction and amount of a stored row.
bool IsReceived(const QSqlRecord& row);
double VoucherAmount(const QSqlRecord& row);

// Writes the direction and the amount into the row's two amount columns.
void SetVoucherAmount(QSqlRecord& row, bool received, double amount);

// The heads of kind "CASH", by name.
QStringList CashHeads(Database& db);

// Where a cash row keeps the cash head. The cash book's own vouchers keep it
// in Cr_Ac (a receipt in Dr_Amt, a payment in Cr_Amt, the other head in
// Dr_Ac). The counter scroll's authorisation writes its cash lines the other
// way round: the cash head in Dr_Ac, the other head in Cr_Ac, a receipt in
// Cr_Amt and a payment in Dr_Amt, an exchange with both. Such rows stand in
// the books as written: the cash book reads them by the side the cash head
// stands on.
enum class CashHeadColumn { Credit, Debit };
// Debit when Dr_Ac is one of the cash heads and Cr_Ac is not.
CashHeadColumn CashHeadColumnOf(const QSqlRecord& row, const QStringList& cashHeads);

// A cash row as the cash book shows it: what came into the cash head less
// what went out, as a receipt or a payment, and the other head.
struct CashVoucherView {
    bool received = false;
    double amount = 0;   // the net, never below 0
    QString subHead;
};
CashVoucherView ReadCashVoucher(const QSqlRecord& row, CashHeadColumn column);

// Writes a receipt or a payment of `amount` into the row's amount columns on
// the side its cash head stands on.
void WriteCashVoucher(QSqlRecord& row, CashHeadColumn column, bool received, double amount);

// Writes a new voucher row from the screen's record (the columns a cash or
// bank voucher carries; the others are left to the table's defaults) and
// returns it as the table now holds it, Rno included. Part of the caller's
// transaction.
QSqlRecord InsertCashBankVoucher(Database& db, const QSqlRecord& row);

// The checks of a save, each said before Refused is thrown: the date
// (CheckVoucherDate), the book's head and the other head known ledger heads
// (message 19), and an amount above 0.
void CheckCashBankVoucher(Session& session, const QSqlRecord& row, const QString& title);

} // namespace kovira
