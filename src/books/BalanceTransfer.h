#pragma once
// Balance transfers: amounts moved between accounts of any kind and ledger
// heads.
//
// The voucher of several lines is numbered in the year's "BENT" series
// (voucherSeries of WriterCode::BENT: the greatest Rec_No of the "BENT" rows
// dated within the financial year, plus one), which the agents' commission
// transfer numbers its vouchers in too. Each line is one TranMast row with
// RptMod "BENT", the line's number as Sid, an empty TranType, the account's
// kind and number (both empty on a ledger-head line) and the head it posts to
// in Cr_Ac, credit and debit lines alike. A line on a daily deposit also
// writes a PipgTran row under the same number, since a daily deposit's
// balance is summed over PipgTran.
//
// The older transfer moves one amount from one side (an account or a ledger
// head) to the other: one row per account side, Rec_No 0, the kind as
// RptMod; a head side travels as the other row's Dr_Ac.

#include "books/VoucherPosting.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;
class Session;

// One kind of line, in the order of the voucher's list of kinds.
struct TransferKind {
    QString name;         // as the voucher's list shows it
    QString code;         // M_Type; empty on the ledger-head kind
    int balanceKind = -1; // GetMemberBalances kind; -1 for the ledger-head kind
};
const QList<TransferKind>& balanceTransferKinds();
// The kind of a list text; nullptr for a text that is none.
const TransferKind* transferKindByName(const QString& name);
// What a stored M_Type shows as: the kind's name, "Other General Balance" for
// an empty code, and "" for a code that is no kind of the voucher.
QString transferKindName(const QString& code);
inline const QString kHeadLineKind = QStringLiteral("Other General Balance");

// The head a transfer of a kind posts to, for both transfer screens: loans
// the head of the loan's product (ProductLoanHead), daily deposits [PIPG]
// DailyPosting, monthly [PIMA] MonthlyPosting, shares [GENERAL] Member,
// fixed deposits the key of [FIXD] named after the deposit's scheme, the
// saving kinds and nidhi [<code>] SavePosting. Empty when the setting (or the
// loan, the product, the scheme) is missing; "" for any other code.
QString TransferPostingHead(Session& session, const QString& code, const QString& acNo);
// Where that head is read, as a refusal names it ("the setting [SAVE]
// SavePosting", "the loan product of loan 000045").
QString TransferPostingSource(Session& session, const QString& code, const QString& acNo);

// An account's balance at the end of `asOf` by its kind, as the voucher's
// lines show it (a loan owed is negative); 0 for a code that is no kind.
double TransferAccountBalance(Session& session, const QString& code, const QString& acNo, const QDate& asOf);

// The heads a ledger-head line may name: every head but the cash heads, by
// name.
QStringList TransferHeads(Database& db);

// The vouchers of the financial year: one per number and date.
struct BalanceTransferKey {
    qint64 recNo = 0;
    QDate date;
};
// Ordered by date, then number; with recNo not 0 only that number.
QList<BalanceTransferKey> BalanceTransferVouchers(Session& session, double recNo = 0);

// One line as stored or typed.
struct BalanceTransferLine {
    int sid = 0;           // the line's place in the voucher, from 1
    QString code;          // M_Type; empty on a ledger-head line
    QString acNo;          // empty on a ledger-head line
    double credit = 0;
    double debit = 0;
    QString narration;
    QString head;          // Cr_Ac: the head the line posts to
    // Kept from the stored row: the counter head and cheque that the agents'
    // commission transfer writes on its lines (empty on this voucher's own).
    QString drAc;
    QString chqNo;
};
bool transferLineWritten(const BalanceTransferLine& line);

struct BalanceTransferVoucher {
    qint64 recNo = 0;      // a stored voucher's number; for a new one as typed (0: none)
    QDate date;
    QList<BalanceTransferLine> lines;
};

// The lines of a voucher of the financial year, by Sid.
QList<BalanceTransferLine> BalanceTransferLines(Session& session, qint64 recNo);

// The checks of a save, each said before Refused is thrown: the date (within
// the financial year, not after the working date, the day open); a new
// voucher's typed number free in the series; a stored voucher not authorised
// (message 22); at least one line above 0; each such line a kind of the list
// naming an account its master holds, or a head of the chart, and posting to
// a head of the chart (message 19); credits equal to debits, and the heads'
// sides balanced.
void CheckBalanceTransfer(Session& session, const BalanceTransferVoucher& voucher, bool adding,
                          const VoucherNumber& number);

// Writes the voucher in one transaction: a stored voucher's TranMast and
// PipgTran rows of the year go, the lines written above 0 land in their
// place; a new voucher takes its number from the series. A change is written
// to the session log. Returns the number.
qint64 SaveBalanceTransfer(Session& session, const BalanceTransferVoucher& voucher, bool adding,
                           const VoucherNumber& number);

// Removes a voucher of the financial year (its TranMast and PipgTran rows) in
// one transaction, written to the session log; an authorised voucher is
// refused (message 22).
void RemoveBalanceTransfer(Session& session, qint64 recNo);

// The older transfer: one side's kind as its list shows it.
struct OldTransferKind {
    QString name;
    QString code;         // "GENB": a ledger head, never written
    QString lookupTable;
    QString lookupReturn;
};
const QList<OldTransferKind>& oldTransferKinds();
const OldTransferKind* oldTransferKindByName(const QString& name);
inline const QString kOldHeadKind = QStringLiteral("GENB");

struct OldTransferSide {
    QString code;         // empty: no kind chosen
    QString acNo;         // an account number, or a head's name on a head side
    QString head;         // the side's posting head as the screen holds it
};
struct OldTransfer {
    OldTransferSide from; // debited
    OldTransferSide into; // credited
    QDate date;
    double amount = 0;
    QString narration;
};

// Refuses (said why, Refused) a transfer with no kind on a side, two head
// sides, the same account on both sides, an amount not above 0, an account
// its master does not hold, a head not in the chart (message 19), a date
// outside the year, after the working date or on a closed day.
void CheckOldBalanceTransfer(Session& session, const OldTransfer& transfer);
// Writes the debit row and the credit row of its account sides, and a daily
// deposit side's PipgTran row, in one transaction.
void SaveOldBalanceTransfer(Session& session, const OldTransfer& transfer);

} // namespace kovira
