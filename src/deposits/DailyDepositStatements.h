#pragma once
// The statements of the daily and monthly deposits that read what the agents
// collected: the deposits and withdrawals date by date, the accounts behind
// one figure of that statement with their balances before and after the
// period, and an agent's hand-in set day by day against the postings of the
// agent's accounts. Every sum leaves the opening rows ("**") out; a balance
// counts every row up to its day, opening rows included. They read only.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kovira {

class Database;

// The deposits (credits) and withdrawals (debits) of one date.
struct DateTotals {
    QDate date;
    double credit = 0;
    double debit = 0;
};

// One line per date with postings between `from` and `to` (both included),
// oldest first. "PIPG": the agents' account postings (PipgTran, writer
// "PENT"); any other kind: the monthly deposit rows of the ledger (TranMast,
// writer "PIMA"). With an agent, only the rows that carry it.
QList<DateTotals> DateWiseDepositWithdrawal(Database& db, const QString& mType, const QDate& from, const QDate& to,
                                            const std::optional<QString>& agent);

// Which figure of the date-wise statement the detail opens.
struct CollectionDetailRequest {
    QString mType;                 // "PIPG", else the monthly deposits
    bool credit = true;            // the credit column; any other column: the debits
    std::optional<QDate> day;      // a date line; none: the total line or a blank one
    QDate from, to;                // the period: its balances, and the total line's deposits
    std::optional<QString> agent;
};

struct CollectionDetailLine {
    QString num;
    QString name;
    double opening = 0;    // the balance at the end of the day before the period
    double amount = 0;
    double closing = 0;    // the balance at the end of the period
    QString ano;
};

// The accounts behind a figure, by account number: a date line lists each
// posting of the date (credits or debits above 0); the credit figure of a
// daily statement's total line lists the period's deposits summed per agent
// and account. A line without a date lists nothing in any other column, nor
// in a monthly statement. Accounts without a master row are left out.
QList<CollectionDetailLine> CollectionDetail(Database& db, const CollectionDetailRequest& request);

// One date of an agent's hand-in against the postings of the agent's accounts.
struct HandInDay {
    QDate date;
    std::optional<double> handIn;   // the agent's "PENT" ledger credits; none when there are none
    std::optional<double> posted;   // the "PENT" credits of the agent's accounts
};

// Every date from `from` to `to`, oldest first, whether anything happened on
// it or not; none when `from` is after `to`.
QList<HandInDay> AgentHandInAgainstPostings(Database& db, const QString& agent, const QDate& from, const QDate& to);

struct PostingLine {
    QString num;
    QString name;
    double amount = 0;
};

// The agent's account postings of one day that make up its posting figure:
// credits above 0 of writer "PENT", opening rows left out, by account number.
QList<PostingLine> AgentPostingsOfDay(Database& db, const QString& agent, const QDate& day);

} // namespace kovira
