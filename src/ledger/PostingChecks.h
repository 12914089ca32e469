#pragma once
// Checks every writer makes before it posts, beside the day check of
// Validations.h (CheckDayOpen, which also refuses any date after the working
// date with message 43): the heads a voucher posts to, and the legs of a loan
// closing that only the closing's Re-Open may change.

#include "platform/db/SqlFragment.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;
class Session;
struct TranRow;

// A head a voucher posts to must be a head of the chart. When `head` is
// empty or names no head, shows message 19 followed by where the head came
// from (`source`: a setting as "The setting [FIXD] Gold", or a field's
// caption) and throws Refused, so that nothing is written; `howTo` (how the
// clerk or an administrator sets it), when given, follows the refusal.
// Returns the head, trimmed.
QString RequireHead(Session& session, const QString& head, const QString& source,
                    const QString& howTo = QString());

// Leaving a field that names a head (a cash or bank head, a voucher's other
// head): true when it names a head of the chart; otherwise message 19
// followed by what is wrong with the field named `caption` (empty, or the
// text typed is no head), and false.
bool CheckHeadField(Session& session, const QString& head, const QString& caption);

// An entry that moves money has an amount: when every amount of it is 0
// (none typed, or all typed as 0), says so in the words of `title`'s
// screen, naming the field to type it in (`caption`, as the screen shows
// it), and throws Refused before anything is written or numbered.
void RequireSomeAmount(Session& session, const QString& title, const QList<double>& amounts, const QString& caption);

// Every head the legs of a voucher name (a null head is no leg's), checked
// as RequireHead does, each named by its side and its line's narration; the
// chart is asked of them all in one statement.
void RequireLegHeads(Session& session, const QList<TranRow>& legs);

// For its lifetime, on this thread, a command asks the chart once of each
// head it posts to: a head RequireHead, SettingHead, CheckHeadField or
// RequireLegHeads found is taken as found by every later check of it, as
// its engine compares names (the letters A to Z alone folded). A head not
// found is asked again. Nested scopes keep what the outermost one found.
class HeadsFoundOnce {
public:
    HeadsFoundOnce();
    ~HeadsFoundOnce();
    HeadsFoundOnce(const HeadsFoundOnce&) = delete;
    HeadsFoundOnce& operator=(const HeadsFoundOnce&) = delete;

private:
    QSet<QString> m_found;
    bool m_outermost = false;
};

// Asks the chart of several heads in one statement, ahead of their checks:
// those found are taken as found while a HeadsFoundOnce stands (none
// standing: it asks for nothing). A head not found is refused by its own
// check, in its own words.
void FindHeads(Session& session, const QStringList& heads);

// The posting head the society's settings name in Policy.ini [section] key,
// checked as RequireHead does with the key named and how an administrator
// sets it.
QString SettingHead(Session& session, const QString& section, const QString& key);

// The loan whose closing holds ledger row `rno` as the withdrawal from the
// deposit the loan was paid from (a row of the deposit's kind, under the
// closing's voucher number and day, narrated "Trans.To Loan <loan>"); empty
// for any other row. Only the closing's Re-Open changes or removes such a row.
QString LoanClosingOfLeg(Database& db, qint64 rno);

// The condition, on TranMast rows (of the table alias `alias`, or none), of
// a loan's payout rows: the debits that lend the money, as the loan master's
// disbursement (Payment "NEWL"), the loan transaction screen's payment to the
// borrower (Payment "PAYOUT"), a new loan's row of any writer (TranType
// "NL"), the new-loan voucher's loan row (RptMod "NEWL", Sid 0), the
// daily-deposit loan's payout (RptMod "DLON"), an importer's new-loan row
// (RptMod "LOAN", "New Loan Given") and an opening balance brought in
// (TranType "**"). A fee, charge, penalty or insurance debited to the loan is
// none.
QString LoanPayoutCondition(const QString& alias = {});
// The same condition, of a row in hand (one a bulk writer plans).
bool IsLoanPayoutRow(const TranRow& row);

// What loan `lno` has been paid out of its sanction. A loan keeps in
// LoanMast.Op_PaidOut what was paid out of it before the rows its ledger
// holds (the year end keeps it as it carries the loan's balance forward,
// the import as the former files show it): paid out is that figure plus
// the debits of its payout rows (LoanPayoutCondition) but the openings the
// year end writes (Payment "OpBalance"), which stand for what the figure
// holds. A loan without the figure (kept by an earlier version) counts its
// opening as paid out: its opening rows, as every payout row, or, without
// one, the balance its master's opening column (Op_Baldue) holds owing,
// besides its other payout rows. The stored row `asideRno` (one a writer
// is changing) is left out.
double LoanPaidOut(Database& db, const QString& lno, qint64 asideRno = 0);
// The same figure of every loan (or of loan `lno` alone), as a derived table
// of the columns Lno and PaidOut, counting the payout rows dated on or before
// `upTo` (every row when it is invalid).
SqlFragment loanPaidOutSql(const QString& lno = QString(), const QDate& upTo = QDate(), qint64 asideRno = 0);

// No writer pays a loan out past its sanctioned amount (LoanMast.LoanAmt).
// Every writer of a payout row asks it inside its transaction, before the row
// is written: the loan's row is held (two desks paying out one loan are
// checked one after the other), and a payout of `amount` that would take
// what the loan has been paid out (LoanPaidOut, the row `asideRno` aside)
// past its sanction gets the words that refuse it, naming the loan, its
// sanction and what it has been paid; an unknown loan gets words too. Empty
// when the payout is within the sanction.
QString PayoutPastSanction(Database& db, const QString& lno, double amount, qint64 asideRno = 0);
// The same, the words said in `title`'s screen and Refused thrown, so that
// nothing is written.
void RequirePayoutWithinSanction(Session& session, const QString& title, const QString& lno, double amount,
                                 qint64 asideRno = 0);

// The day of the first payout row of loan `lno`; invalid when it has none.
QDate LoanFirstPayoutDate(Database& db, const QString& lno);

// Why loan `lno` can take no repayment (principal, interest or penalty) on
// `date`: nothing of it has been paid out by that day (with no date: at
// all), as LoanPaidOut counts it with the payout rows dated on or before
// it. Empty when it was paid out. Every screen that receives money on a
// loan asks it before it posts.
QString LoanNotDisbursedRefusal(Database& db, const QString& lno, const QDate& date = QDate());

} // namespace kovira

namespace kovira {

// Why account `acNo` of `kind` cannot be closed on `date`: the words naming
// its first entry dated after that day (a daily deposit's collection lines
// are its entries too). A closing settles what the account holds at the
// end of its day, so such an entry would stay on the closed account, owed
// or owing. Empty when it has none. Every closing asks it, inside its
// transaction, of each account it closes.
QString EntryAfterClosingRefusal(Database& db, const QString& kind, const QString& acNo, const QDate& date);

// The last day of the last year the year end closed; invalid while no year
// is closed. The books take no row dated on or before it.
QDate BooksClosedTo(Database& db);

} // namespace kovira
