#pragma once
// The T-format day book: the society's cash book of a day on two sides, the
// receipts (credits) of every head on the left and the payments (debits) on
// the right, each split into cash and transfer with respect to the cash
// head, with the opening cash above the receipts and the closing cash below
// the payments, so that both sides end on the same total:
//
//     receipts + opening cash = payments + closing cash
//
// Building a day book only reads the books: the ledger rows of the period
// are read in one query with bound values, and their grouping into statement,
// office and cheque lines (the three forms Detail, Short and Summary) is done
// in memory, for this one build. Nothing is written to the database, so any
// number of desks can show day books at the same time.
//
// The grid is plain text by row and column, as the screen shows it and the
// printout reads it:
//
//   col 0-4   receipts: particulars, receipt no., cash, transfer, total
//   col 5-9   payments: particulars, voucher no., cash, transfer, total
//   col 10/11 the Rno of the ledger row behind a receipt / payment entry line
//
// Row 0 is the heading row. Row 1 holds the opening cash on the left; each
// side lists its heads in the heads' order (SrNo), a head line with the
// head's total followed by its entry lines; the closing cash stands on the
// right one row below the longer side, the totals row two rows below that,
// and the grid ends with one empty row. An amount cell holds the amount as
// rupees "." paise, empty for 0; an entry line holds a single blank " " in
// its side's total column, where a head line holds the head's total.

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace kovira {

class Session;

// The form of a day book: every entry (Detail), the head lines alone
// (Short), or the entries with the routine ones summed per head, type,
// office and cheque (Summary).
enum class DayBookStyle { Long, Short, ShortSumm };

// Columns of the day-book grid.
enum DayBookColumn {
    CrParticulars = 0,
    CrReceiptNo = 1,
    CrCash = 2,
    CrTransfer = 3,
    CrTotal = 4,
    DrParticulars = 5,
    DrVoucherNo = 6,
    DrCash = 7,
    DrTransfer = 8,
    DrTotal = 9,
    CrRno = 10,
    DrRno = 11,
    DayBookColumns = 12,
};

// The language keys of the heading captions of columns 0 to 9.
const QStringList& dayBookHeadingKeys();

// One line of a day book's work set: a ledger row seen from one of its heads,
// or a line that sums several of them.
struct DayBookLine {
    QString ct;              // "C" the leg moves cash, "T" a transfer
    qint64 rno = 0;          // 0 on a summing line
    QVariant recNo;          // null on a summing line
    QString acNo;
    QDate tranDate;
    QString tranType;
    QString name;            // the head the line is listed under
    QVariant srNo;           // the head's SrNo (null until arranged)
    double dr = 0;           // the amount the row debits `name`
    double cr = 0;           // the amount the row credits `name`
    QString bankName;
    QVariant chqNo;          // null and empty text are told apart
    QString narration;
    QString mType;
    QVariant sid;
    QString mno;
    QString firmName;        // the name of the row's office, empty when none
    QString accountName;     // the holder of acNo (of its kind), read with the row
    QString memberName;      // the member mno, read with a row without acNo
    bool splitReceipt = false;  // a leg of a split loan receipt (RptMod "LMUL")
};

} // namespace kovira

// Its members may be moved in memory as they stand: a long list of lines
// grows without copying them one by one.
Q_DECLARE_TYPEINFO(kovira::DayBookLine, Q_RELOCATABLE_TYPE);

namespace kovira {

// The first head of kind "CASH" (Acc_Mast.AType) as the database returns
// them; empty when the society has none.
QString dayBookCashHead(Session& session);

// The cash in hand of the head at the end of a day: its debit balance as a
// positive amount, rounded to paise.
double GetCashBalance(Session& session, const QString& cashHead, const QDate& asOn);

// The ledger rows of the period, from to to, both included, each under every
// one of its heads that is an Acc_Mast head, except the cash head itself and
// the head "BALANCE TRANSFER A/C" (unless `withBalanceTransfers`, as the
// batch print lists that head's rows where they still carry it): a cash row
// gives the line of its other head ("C"), a transfer between two heads one
// line under each ("T"). Opening rows (TranType "**") never appear.
QList<DayBookLine> readDayBookLines(Session& session, const QString& cashHead, const QDate& from, const QDate& to,
                                    bool withBalanceTransfers = false);

// Sums the routine lines of the work set into statement lines (narration
// "AS PER STATEMENT" in English) and the lines of an office into one line
// per office and cheque; the Summary form also sums the lines of one cheque.
void compactDayBookLines(QList<DayBookLine>& lines, DayBookStyle style, const QString& language);

// The receipt side (cr above 0) or the payment side (dr above 0) of the work
// set, in the heads' order: SrNo (heads not yet arranged first), name, date,
// receipt number (summing lines first), account number, narration.
QList<DayBookLine> dayBookSide(const QList<DayBookLine>& lines, bool credit);
// The sources of the two sides, under the names the day book's sources go
// by: the credit side's lines (GetTTypeDayBook) and the debit side's
// (GetTTypeDayBook1), taken from the one read of the range.
QList<DayBookLine> GetTTypeDayBook(const QList<DayBookLine>& lines);
QList<DayBookLine> GetTTypeDayBook1(const QList<DayBookLine>& lines);

// What a day book is built for.
struct DayBookRequest {
    QDate from;
    QDate to;                // the same day as `from` on the screen
    DayBookStyle style = DayBookStyle::Long;
    QString cashHead;
    // The rows of the head "BALANCE TRANSFER A/C" listed under it too.
    bool balanceTransfers = false;
};

struct DayBookGrid {
    // Row 0 is the heading row; every row has DayBookColumns cells.
    QList<std::array<QString, DayBookColumns>> rows;
    double openingCash = 0;
    double closingCash = 0;
    int openingRow = 1;
    int closingRow = 0;
    int totalsRow = 0;

    int rowCount() const { return int(rows.size()); }
    const QString& cell(int row, int col) const { return rows.at(row).at(col); }
};

// Builds the day book of the request: the lines of the period, grouped by
// the form, laid out on the grid with the opening and closing cash and the
// totals. Captions come from the session's language section of Lenguage.ini.
DayBookGrid buildDayBook(Session& session, const DayBookRequest& request);

// The numeric value of a grid cell: its leading number, 0 when none.
double dayBookCellValue(const QString& text);

// The codes of the writing screens whose entries a day book opens (the
// "PENT" hand-in only while Policy.ini PIPG AutoPost is "N").
const QSet<QString>& dayBookVoucherCodes();

// The refusal of a hand-in that is posted automatically.
QString dayBookAutoPostMessage();

// A line of the older day book: one head of a ledger row with the row's
// amount as cash (CsAmt) or as transfer (TrAmt), the other amount 0.
struct OlderDayBookLine {
    qint64 rno = 0;
    QVariant recNo;
    QString acNo;
    QString crAc;            // the line's head
    QString tranType;
    QString name;            // the holder of acNo, else the member mno, else empty
    QVariant trAmt;          // null where the row's amount is null
    QVariant csAmt;
    QString bankName;
    QString branchNm;
    QVariant chqNo;
    QString narration;
    QString mType;
    QVariant sid;
    QString mno;
    QVariant firmName;       // null for a row without an office
};

// The two lists of the older day book of one day, built for one run and kept
// in memory (tmpDayBook1 and tmpDayBook2 of its layout).
struct OlderDayBook {
    QList<OlderDayBookLine> tmpDayBook1;
    QList<OlderDayBookLine> tmpDayBook2;
};

// The older day book of a day: each ledger row of the day (not the opening
// rows) in the order of its credit head, as at most two lines. A row moves
// cash when either head is the cash head (heads compare as the database
// compares names). A credit row (Cr_Amt above 0, its amount Cr_Amt) lists
// its credit head in the first list and its debit head in the second; a
// debit row (its amount Dr_Amt) the other way round. A transfer row gives a
// line under each head it names (TrAmt); a cash row one line (CsAmt), under
// its credit head when that is set and not the cash head, else under its
// debit head when set. Only reads the books.
OlderDayBook buildOlderDayBook(Session& session, const QString& cashHead, const QDate& day);

// The receipt or voucher number of a day-book entry corrected in place: the
// ledger row `rno` and every other leg of its voucher (the rows of the same
// writer code, number and date) take the typed number, in one transaction,
// and the change is written to the session log. Refused (said why, nothing
// changed) when the text is not a whole number above 0, the user has not the
// right to change stored vouchers, the voucher's day is not open, or another
// voucher of the series already carries the number. Returns the Rno of every
// row changed (none when the number is the one it has).
QList<qint64> renumberDayBookEntry(Session& session, qint64 rno, const QString& typed);

} // namespace kovira
