#pragma once
// The shop's bills: sales, purchases and their returns. A bill is a header
// (S_P_Mast) with item lines (S_P_Tran), numbered within its kind, and its
// posting to the ledger: TranMast rows that carry the kind in RptMod and the
// bill number in SalAcNo, found and removed by those two values.
//
// A sale and a purchase return credit the bill's main head (sales, or the
// purchase head taken back) and debit the cash or party head, or the member's
// account the bill is charged to; a purchase and a sale return are the
// mirror: the main head debited, the cash or party head or the member's
// account credited. Header, lines and ledger rows are written in the caller's
// transaction, so a bill lands whole or not at all.

#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

namespace StockKind {
inline const QString& Sale = WriterCode::SAL;
inline const QString& Purchase = WriterCode::PUR;
inline const QString& SaleReturn = WriterCode::SALR;
inline const QString& PurchaseReturn = WriterCode::PURR;
} // namespace StockKind

// "SAL", "PUR", "SALR" or "PURR".
bool isStockBillKind(const QString& kind);
// The kinds whose main head is credited (a sale, a purchase return).
bool creditsMainHead(const QString& kind);

// One line of a bill.
struct StockLine {
    QString item;
    double rate = 0;
    double qty = 0;
    double amount = 0;     // rate times quantity, before discount and tax
    double discPer = 0;
    double discount = 0;
    double taxPer = 0;
    double tax = 0;        // on the amount after discount
    double itemAmount = 0; // amount less discount plus tax
    double mrp = 0;
};

// A line's figures, each rounded to paise: the amount of a rate and a
// quantity, the discount of a percent, the tax of a percent on the amount
// after discount, and the line amount.
double lineAmount(double rate, double qty);
double lineDiscount(double amount, double discPer);
double lineTax(double amount, double discount, double taxPer);
double lineTotal(double amount, double discount, double tax);
// The fraction taken off a bill amount: what stands above the whole number
// below it (1234.75 gives 0.75, -10.25 gives 0.75, a whole amount 0).
double defaultRoundUp(double billAmt);

// A sales type of the "Type" list and the account kind it charges (empty for
// a type that charges no member account).
struct SalesType {
    QString name;
    QString kind;
};
// The sales types in the order of their code; a type whose transaction type
// code names several kinds is listed once with each, a type whose code names
// none once without a kind.
QList<SalesType> LoadSalesTypes(Database& db);
// The account kinds a bill may be charged to.
bool chargeableKind(const QString& kind);

// The bill numbers of a kind: the greatest in use plus one, over all years.
NumberSeriesDef stockBillSeries(const QString& kind);
bool stockBillExists(Database& db, const QString& kind, qint64 refNo);

// What a bill posts.
struct StockPosting {
    QString kind;
    qint64 refNo = 0;
    QDate date;
    QString typeName;     // the sales type's name
    QString accountKind;  // the sales type's account kind; empty: cash or party
    QString trAcNo;       // the member's account of that kind
    QString mainAc;
    QString otherAc;
    double finalAmt = 0;
};

// Checks what the posting needs before anything is written: a date that is an
// open day and not after the working date, a bill number above 0, a kind the
// bill may be charged to, a known open account for a charged bill, and heads
// of the chart for every leg (message 19; a head from Policy.ini is named by
// its key). Says why and throws Refused.
void CheckStockPosting(Session& session, const StockPosting& posting);
// The ledger rows of a bill, in the order they are written.
QList<TranRow> stockLedgerRows(Session& session, const StockPosting& posting);

// Inside the caller's transaction: the lines and ledger rows of a bill stored
// under `earlierRefNo` (0 for a new bill) are removed, then the lines and the
// ledger rows of the bill are written under its number.
void WriteStockBillDetail(Session& session, const StockPosting& posting, const QList<StockLine>& lines,
                          qint64 earlierRefNo);
// Inside the caller's transaction: the lines and the ledger rows of a bill.
void RemoveStockBillDetail(Database& db, const QString& kind, qint64 refNo);

// The lines of a stored bill, in the order they were entered.
QList<StockLine> StockBillLines(Database& db, const QString& kind, qint64 refNo);

} // namespace kovira
