#pragma once
// The daily deposit accounts (PipdaMas, kind "PIPG"), the monthly deposit
// accounts (PimaMast, kind "PIMA") and the agents who collect them
// (Pipagent): the numbering of a new account, what keeps an account or an
// agent from being removed, the maturity dates a closing is given, the
// re-opening of a closed account, and the move of a daily account to another
// agent. The masters and the agents' screens go through these.

#include "ledger/Validations.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <QList>

#include <functional>
#include <optional>

class QWidget;

namespace kovira {

class Database;
class Session;

enum class DepositKind { Daily, Monthly };

struct DepositKindDef {
    DepositKind kind;
    QString table;         // "PipdaMas"
    QString mType;         // "PIPG": M_Type of its ledger rows and its Policy.ini section
    QString closedColumn;  // the closing date, NULL while the account is open
    QString what;          // "daily deposit account"
};
const DepositKindDef& depositKind(DepositKind kind);

// The number after the greatest number of an agent's daily accounts opened
// in the financial year (closed ones too), the greatest taken in text order;
// empty when the agent opened none in the year (or no agent is given).
QString NextDailyAccountNo(Session& session, const QString& agent);
// The number after the greatest number of all monthly accounts, open and
// closed, the greatest taken in text order (a series letter sorts after the
// digits: "A00099" stands above "000500"); "000001" on an empty table.
QString NextMonthlyAccountNo(Database& db);
// The greatest number of the rows in text order, letter case aside (digits
// before letters whatever the engine's collation).
QString GreatestNumberAsText(const QStringList& numbers);

bool DepositAccountNoInUse(Database& db, DepositKind kind, const QString& number);

// Every daily and monthly deposit account names the agent who collects it,
// and an agent's collection takes only an agent's accounts: the words that
// refuse the agent number `ano` (an account's, or a collection's), empty
// when it names an agent. They say how to give one: an empty number, no
// agent set up at all, a number of no agent.
QString AgentNoRefusal(Database& db, const QString& ano);

// Inside the save's transaction, before the row is written: the number the
// new account gets. A number left as proposed is proposed afresh now (another
// desk may have taken it meanwhile); a typed one must be free. A number that
// is not six characters (a counter past 99999) refuses the save, and so does
// one in use (KoviraError, nothing written).
QString TakeDepositAccountNo(Session& session, DepositKind kind, const QString& number, bool proposed,
                             const QString& agent);

// What keeps a stored account from being removed: its ledger rows, its
// collection-sheet rows, the loans secured on it; one line each, empty when
// nothing does.
QStringList DepositAccountUses(Database& db, DepositKind kind, const QString& number);
// What keeps an agent from being removed: the accounts and rows that name it.
QStringList AgentUses(Database& db, const QString& agent);

bool DepositAccountClosed(Database& db, DepositKind kind, const QString& number);

// What the Close buttons hand to the deposit-closing screen.
struct DepositClosingRequest {
    QString ClType;      // "PIPG" or "PIMA"
    QString AccountNo;
    QString AgentNo;     // empty for a monthly account
    QDate matuDate;      // dtpMatu_Date
    QDate matuDate1;     // dtpMatu_Date1 (the daily accounts' half-period date)
    PledgeConsent pledgeConsent;  // the clerk's Yes to the pledge warning at Close
};
// The deposit-closing screen lives in an area above this one: the shell
// registers how it is shown (modally). Without one, Close says closing is not
// available yet.
using DepositClosingScreen = std::function<void(Session& session, QWidget* opener, const DepositClosingRequest&)>;
void setDepositClosingScreen(DepositClosingScreen screen);
const DepositClosingScreen& depositClosingScreen();

// Re-opens a closed account: undoes its last closing whole, in one
// transaction. The closing's rows are the "PCLO" rows of the closing date
// under the account, under the loans secured on it that were closed the same
// day (those loans open again), and under any other account that shares the
// closing's voucher number (a transfer of the balance); with them go the
// account's "PCLO" rows of the collection sheet of that date and the pending
// payment of the cashier's scroll, and the closing's period of the account
// and of those loans (ledger/InterestPeriods.h: their days are owed again). Refused (said, Refused thrown, nothing
// changed) when the account is not closed, the closing day is not open, or
// the scroll payment is authorised already. `confirm`, when given, is asked
// once these checks have passed; false changes nothing. Returns whether the
// account was re-opened.
bool ReopenDepositAccount(Session& session, DepositKind kind, const QString& number,
                          const std::function<bool()>& confirm = {});

// Moves a daily account to another agent: its master row and its
// collection-sheet rows of `date`, in one transaction. The account must exist
// and the new agent must be an open one (said, Refused thrown). Lines that
// move pass the books' door as the account's row on that day would
// (KoviraError), and with AutoPost the agents' day totals of the date move
// with them.
void TransferDailyAccount(Session& session, const QString& number, const QString& newAgent, const QDate& date);

// The agents with the amount each handed in on a date: the first "PENT" row
// of the agent and date with a credit above 0.
struct AgentAmount {
    QString ano;
    QString name;
    std::optional<double> amount;
};
QList<AgentAmount> AgentAmountsOn(Database& db, const QDate& date);
// An amount typed for an agent in the collection grid: the agent's "AD"
// hand-in row of the date is replaced by one of this amount (cash debited,
// the daily deposit head credited), in one transaction. The day must be open
// and both heads set and in the chart (said, Refused thrown, nothing
// changed).
void SaveAgentGridAmount(Session& session, const QString& agent, const QDate& date, double amount);

} // namespace kovira
