#pragma once
// The account-wise collection sheet of the daily deposits: for one agent and
// one date, every account of the agent open on that date (no closing date, or
// one on or after the date) with its daily amount, its month total (of the
// collections) and its balance (of all its rows: collections, withdrawals,
// closings), beside what was collected for it that day.
// Saving the sheet replaces the agent's collection rows of the date
// (PipgTran, type "D", writer code "PENT") and, when Policy.ini [PIPG]
// AutoPost is "Y", the agent's day total in the ledger, all in one
// transaction. The sheet's screen, the agent file import and the month
// screens opened from it go through these.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kovira {

class Database;
class Session;

struct SheetLine {
    QString name;
    QString dailyAmt;                  // as stored; empty: the line takes no amounts
    QString num;
    double crAmt = 0;                  // collected on the date (the sum of its rows)
    double drAmt = 0;
    double recNo = 0;
    std::optional<double> monthTotal;  // none: an entry of an account not in the list
    std::optional<double> balance;
    QDate closed;                      // the account's closing date, when it has one
};

// The lines of the sheet: the accounts by number (by opening date, then
// number, in Gujarati), then the entries of the date whose account is not in
// the list (closed before the date, opened after it, moved to another agent,
// or no longer in the master), so that a save keeps them. Two entries of one
// account on the date show as their sum.
QList<SheetLine> LoadCollectionSheet(Session& session, const QString& agent, const QDate& date);
QList<SheetLine> LoadCollectionSheet(Database& db, const QString& agent, const QDate& date, bool gujarati);

// What the sheet holds of one line when it is saved.
struct SheetAmount {
    QString num;
    double crAmt = 0;
    double drAmt = 0;
    double recNo = 0;
};

// Saves the sheet: the agent's "D"/"PENT" rows of the date are replaced by
// one row for each line with an amount; with AutoPost "Y" the day must be
// open and the agent's "PENT" ledger rows of the date are replaced by one
// total row of the credits (cash debited, the daily deposit head credited,
// the agent's name as narration). Refused (said, Refused thrown, nothing
// changed) for an unknown agent, a date after the working date, a closed day,
// an amount below 0 or a missing head. Returns the total of the credits.
double SaveCollectionSheet(Session& session, const QString& agent, const QString& agentName, const QDate& date,
                           const QList<SheetAmount>& amounts);

// What the clerk is told once a sheet of `total` is saved: where its cash is
// booked. With AutoPost "N" the collection is kept on the accounts only, and
// the cash comes into the books by the agent's hand-in on its own screen,
// named by its menu path; with "Y" the sheet has booked it itself.
QString CollectionSheetSavedText(Session& session, double total);

// Removes the agent's collections of the date (rows of type "D" with a
// credit); with AutoPost "Y" the day must be open and the agent's day total
// goes with them, so the ledger and the accounts agree.
void RemoveCollectionSheet(Session& session, const QString& agent, const QDate& date);

// A daily account's lines of a day are replaced under the account's row
// (holdAccountRows, every account in the one order), whichever screen
// replaces them, and the agent's day under its hold, taken after the
// accounts' rows: a second desk replacing lines of the same agent's day
// waits for the first and then sees what it wrote. The agents' days are held
// in agent and day order. Until the writer's transaction ends.
void HoldAgentDay(Database& db, const QString& agent, const QDate& date);
void HoldAgentDays(Database& db, QList<std::pair<QString, QDate>> days);
// Whether the agents' day totals are posted in the ledger (Policy.ini [PIPG]
// AutoPost "Y").
bool AgentDayTotalsPosted(Session& session);
// The agent's day total in the ledger replaced by one row of what the
// agent's collection lines of the day (type "D", writer "PENT") come to now,
// none when they come to 0: cash debited, the daily deposit head credited,
// the agent's name as narration; inside the writer's transaction, the day
// held (HoldAgentDay). Refused with message 19 for a missing head.
void PostAgentDayTotal(Session& session, const QString& agent, const QDate& date, const QString& agentName);

// What the cashier's scroll holds from the agent on the date: credit less
// debit of the agent's first daily deposit line; 0 when there is none.
double AgentScrollAmount(Database& db, const QString& agent, const QDate& date);

// The agent's name; empty when there is no such agent.
std::optional<QString> AgentName(Database& db, const QString& agent);

// An account number as the sheet matches it: blanks at the ends and the case
// of the English letters aside (the letters of the Gujarati display font keep
// their case), as the database compares numbers.
QString AccountKey(const QString& num);

// In Gujarati, each capital letter A to Z becomes the display font's letter
// 128 codes higher (as Ctrl+Alt with the letter types it); in English the
// text stays as it is.
QString ToGujaratiLetters(const Session& session, const QString& text);

} // namespace kovira
