#pragma once
// The personal ledgers of a range of accounts: the kinds of the personal
// ledger screen with their ranges and holders, the lines of its ledger grid,
// the ledger books of loans and compulsory saving accounts, and the multiple
// ledger print with its grouped report.
//
// Nothing here writes to the database. Each run gathers its lines in memory,
// in the order they print, so two desks printing at once each print their
// own accounts.
//
// Every balance shows its side: "1500.00 Cr" for a deposit, "5000.00 Dr" for
// a loan owing 5000, "NIL" for nothing (printedBalance of LedgerView.h).

#include "books/LedgerView.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kovira {

class Database;
class Session;

// ---- The kinds of the personal ledger screen ----

struct PersonalLedgerKind {
    QString english;        // the kind list's text
    QString gujarati;       // the same in the Gujarati display font
    // The TranMast kinds of its ledger rows; the first is the account's own
    // kind, whose balance before the period opens the ledger.
    QStringList codes;
    // The accounts of a range, in order of number: AcNo and EmpNo (the
    // holder's employee number); two bound values, the first and last number.
    QString rangeSql;
    // The holder of an account: member number and name; one bound value.
    QString holderSql;
    // The member number of a typed account (one bound value); empty where the
    // account number is the member number (members, Nidhi).
    QString memberSql;
    // The lookup of Ctrl+Space: table, search field, returned field (none
    // when the table is empty).
    QString lookupTable;
    QString lookupField;
    QString lookupReturn;
    // The title of its ledger book; empty: the kind prints no books.
    QString bookTitle;
};

// The eight kinds, in the order the list shows them.
const QList<PersonalLedgerKind>& personalLedgerKinds();
// The kind of a text of the list, English or Gujarati; null for any other.
const PersonalLedgerKind* personalLedgerKind(const QString& listText);

struct LedgerAccount {
    QString acNo;
    QString empNo;   // empty when the kind or the holder has none
};

// The accounts whose number lies from `fromNo` to `toNo` (as text, both
// included), in order of number; an empty number leaves its end open. From
// after To gives none.
QList<LedgerAccount> personalLedgerRange(Database& db, const PersonalLedgerKind& kind, const QString& fromNo,
                                         const QString& toNo);

struct LedgerHolder {
    QString memberNo;
    QString name;
};

// The holder of an account shown; nothing when the account has no master row.
std::optional<LedgerHolder> personalLedgerHolder(Database& db, const PersonalLedgerKind& kind, const QString& acNo);

// The member number of a typed account: the number itself for members and
// Nidhi, else the master's member number; nothing when there is no master row.
std::optional<QString> typedAccountMember(Database& db, const PersonalLedgerKind& kind, const QString& acNo);

// ---- The ledger grid ----

enum class PersonalLineKind { Opening, Blank, Posting, Closing };

// One line of the grid. A posting line is a row of the ledger together with
// the interest rows of its day that follow it; its credits split into
// principal (Mudal), interest and other (penalty).
struct PersonalLedgerLine {
    PersonalLineKind kind = PersonalLineKind::Blank;
    QDate date;
    QString particulars;
    std::optional<double> mudal, interest, other, total, debit;
    QString balance;        // the running balance with its side; empty on a line of interest only
    bool zero = false;      // the balance came to nothing: the debit is drawn red
    qint64 rno = 0;         // the row whose voucher the line opens; 0 on the other lines

    // The nine cells: date, particulars, Mudal, interest, other, total,
    // debit, balance and the hidden row number.
    QStringList cells() const;
};

// Interest rows ("LONI", "CSVI", "SAVI", "FIXI", "NIDI") and penalty rows
// ("PENU"); every other row is principal and moves the balance.
bool isLedgerInterest(const QString& mType);
bool isLedgerPenalty(const QString& mType);

// The lines from the opening balance and the rows (accountLedgerEntries,
// AccountLedgerForm::Personal): the opening line, a blank line, the posting
// lines (a blank one when there is none), a blank line and the closing line.
QList<PersonalLedgerLine> personalLedgerLines(const Session& session, const QDate& from, const QDate& to,
                                              double opening, const QList<LedgerEntry>& rows);

// One account's ledger: its opening before `from` (ledgerOpeningBalance of
// the kind's own code), its rows of the period and its lines.
QList<PersonalLedgerLine> personalLedger(Session& session, const PersonalLedgerKind& kind, const QString& acNo,
                                         const QDate& from, const QDate& to);

// ---- The ledger books ----

// One printed line of a book.
struct BookLine {
    bool opening = false;
    QDate date;
    QString recNo;          // the receipt number of the line's last credit, or the debit mark
    std::optional<double> mudal, interest, total;
    std::optional<double> balance;   // signed; none on a line of interest only
};

struct LedgerBook {
    QString acNo;
    QString name;
    QString idNo;
    QList<BookLine> lines;
    double closing = 0;     // the running balance after the last line
};

// The books of the accounts: an opening line when the account opens with a
// balance, then its rows, an interest row sharing the line of the row before
// it on its day. An account without opening and rows has no line.
QList<LedgerBook> ledgerBooks(Session& session, const PersonalLedgerKind& kind, const QList<LedgerAccount>& accounts,
                              const QDate& from, const QDate& to);

// Where a book prints, in twips from the origin (Rept_INI Ledger Top, Left):
// the lines from kBookFirstLine down, kBookLineStep apart; the amount in
// words at kBookWordsTop. A page holds the lines that end above the words;
// the rest go on a next page under the heading.
constexpr int kBookFirstLine = 3400;
constexpr int kBookLineStep = 260;
constexpr int kBookWordsTop = 10400;
constexpr int kBookLinesPerPage = (kBookWordsTop - kBookFirstLine) / kBookLineStep;

// The books drawn as pages: each book's heading, its lines, the closing
// line after its last line and its closing balance in words.
ReportDocument ledgerBookDocument(Session& session, const PersonalLedgerKind& kind, const QList<LedgerBook>& books,
                                  const QDate& from, const QDate& to);

// ---- The multiple ledger print ----

struct MultiLedgerKind {
    QString caption;
    QString code;     // TranMast.M_Type of its rows
    QString table;    // the master whose accounts it lists
    QString key;
};

// The nine kinds, in list order.
const QList<MultiLedgerKind>& multiLedgerKinds();
const MultiLedgerKind* multiLedgerKind(const QString& code);

// The balance of an account of a kind at the end of `asOn`: credits less
// debits of its rows, signed (a loan owing is negative).
double GetKindBalance(Database& db, const QString& code, const QDate& asOn, const QString& acNo);

struct MultiLedgerAccount {
    QString acNo;
    QString name;
};

// The accounts of the kind from `fromNo` to `toNo` (as text, both included),
// in order of number; `openOnly` leaves out those closed before `asOn`.
QList<MultiLedgerAccount> multiLedgerAccounts(Database& db, const MultiLedgerKind& kind, const QString& fromNo,
                                              const QString& toNo, bool openOnly, const QDate& asOn);

// How many ledgers a page holds: 1 to kMostLedgersPerPage.
constexpr int kMostLedgersPerPage = 5;

// The page arithmetic of a number of ledgers per page: the detail rows each
// ledger fills up to, and the page footer that takes up the rest.
struct MultiLedgerPage {
    int perPage = 2;
    int rows = 0;
    int footerHeight = 0;
};
// Throws KoviraError outside 1 to kMostLedgersPerPage.
MultiLedgerPage multiLedgerPage(int perPage);

// Reads the typed ledgers per page; a text that is no whole number from 1 to
// kMostLedgersPerPage is refused with a message under `title` (Refused).
int typedLedgersPerPage(Session& session, const QString& text, const QString& title);

struct MultiLedgerRequest {
    QString code;
    QDate from;
    QDate to;
    int perPage = 2;
};

// The rows of the report, account after account: the opening row, a blank
// row, one row per movement (a long narration goes on over further rows) and
// the filler rows up to the page arithmetic's rows; each carries the
// account's number, name, office, period totals and closing balance.
// `progress` is told each account before it is built.
ReportRows multiLedgerRows(Session& session, const MultiLedgerRequest& request,
                           const QList<MultiLedgerAccount>& accounts,
                           const std::function<void(int done, const QString& acNo)>& progress = {});

// The grouped layout rptMultiLedger, as designed.
ReportDesign multiLedgerDesign();

// The report of the rows: captions and fonts from the settings, the page
// footer that makes each page hold its ledgers.
ReportDocument multiLedgerReport(Session& session, const MultiLedgerRequest& request, const ReportRows& rows);

} // namespace kovira
