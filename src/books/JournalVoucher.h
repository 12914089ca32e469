#pragma once
// Journal vouchers: postings between ledger heads other than the cash heads.
// A voucher has one number and one date within the financial year and any
// number of lines; each line is one TranMast row with M_Type and RptMod
// "JRNL", its head in Cr_Ac (credit and debit lines alike), its amounts in
// Cr_Amt and Dr_Amt, an empty TranType and its narration. The lines keep
// their order by Rno. Numbers run within the financial year.

#include "ledger/NumberSeries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;
class Session;

// One voucher of the year's list: its number and date.
struct JournalVoucherKey {
    qint64 recNo = 0;
    QDate date;
};

// One line as stored or typed. A line is written only when one of its
// amounts is above 0; a line with both above 0 is written as one row with
// both.
struct JournalLine {
    QString head;
    QString narration;
    double credit = 0;
    double debit = 0;
};
bool journalLineWritten(const JournalLine& line);

struct JournalVoucher {
    qint64 recNo = 0;
    QDate date;
    QList<JournalLine> lines;
};

// The number series of the journal: Rec_No of the "JRNL" rows of the
// financial year.
NumberSeriesDef journalSeries(const Session& session);

// The vouchers of the financial year (distinct number and date), ordered by
// date, then number; with rcptNo not 0 only the voucher that holds the row
// whose Rno it is.
QList<JournalVoucherKey> JournalVouchers(Session& session, double rcptNo = 0);

// The lines of a voucher of the financial year, in their order.
QList<JournalLine> JournalLines(Session& session, qint64 recNo);

// The heads a line may name: those whose AType is set and not "CASH", by name.
QStringList JournalHeads(Database& db);

// The checks of a save, each said before Refused is thrown: the date given,
// within the financial year and its day open; for a new voucher a number
// above 0 that no voucher of the year carries (message 7) unless it stands
// as proposed; at least one line written; every line written names a ledger
// head (message 19) other than a cash head (cash goes through the cash book);
// and the credits of the lines written equal their debits.
void CheckJournalVoucher(Session& session, const JournalVoucher& voucher, bool adding, bool numberProposed);

// Writes the voucher in one transaction. A new voucher whose number stands
// as proposed takes the next number of the series; a typed number that
// another voucher took meanwhile refuses the save. A stored voucher's lines
// are replaced. Returns the number written under.
qint64 SaveJournalVoucher(Session& session, const JournalVoucher& voucher, bool adding, bool numberProposed);

// Removes the lines of a voucher of the financial year, in one transaction.
void RemoveJournalVoucher(Session& session, qint64 recNo);

} // namespace kovira
