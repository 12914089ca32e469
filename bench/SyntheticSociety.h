#pragma once
// A synthetic society for the benchmarks: members, accounts of every kind with
// their masters, the agents of the daily and monthly deposits and the daily
// accounts' collection rows (PipgTran) of every day but Sunday with each agent's
// hand-in of the day (TranMast "PENT"), a chart of ledger heads with openings, and years of TranMast
// rows (deposits, withdrawals, loan disbursements and repayments, opening rows,
// interest twin rows, cash and journal vouchers), written in date order
// straight into a database. The same size and seed always give the same society.
//
// Its books are those the program would keep: every amount is a whole number
// of paise; every row but an account's opening row moves an amount from one
// head of the chart to another; an account head (a kind's posting head, a loan
// product, share capital) opens with the sum of its accounts' opening rows and
// is named by no rows but theirs, so it always stands at the sum of their
// balances; the heads' openings add up to nothing, so every day's trial
// balance agrees.

#include "platform/db/Database.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kovira {
class Session;
}

namespace kovira::bench {

struct SocietySize {
    int members = 1000;
    int accounts = 3000;     // of every kind but share capital (one per member)
    int years = 2;           // financial years, the last ending on 31 March 2024
    qint64 rows = 100000;    // TranMast rows, beside the agents' daily hand-in rows
    quint32 seed = 1;
};

struct SocietyFacts {
    QDate firstDay;
    QDate lastDay;
    qint64 rows = 0;
    QStringList heads;             // every head of Acc_Mast
    QString busiestHead;           // the cash head, on most rows
    QString typicalHead;           // a deposit head
    QStringList savingAccounts;    // numbers of some SAVE accounts with rows
    QString busiestAgent;          // the agent with the most daily deposit accounts
};

// Builds the society into an empty database (the schema is created first),
// then vacuums and analyses the tables it wrote. Throws KoviraError when the
// rows are too few for the accounts' opening rows.
SocietyFacts generateSociety(Database& db, const SocietySize& size,
                             const std::function<void(const QString&)>& progress = {});

// The facts of a society already in a database (for a benchmark run over a
// database generated earlier).
SocietyFacts readSociety(Database& db);

// "host=... port=... user=... dbname=... password=..." as connection settings.
ConnectionSettings postgresSettings(const QString& keys);

// The society a benchmark runs over: the PostgreSQL schema KOVIRA_BENCH_PG
// names, else the SQLite file KOVIRA_BENCH_DB names, else a small society
// generated for the run into `scratchFolder` (saying so on the output).
struct BenchSociety {
    std::unique_ptr<Database> db;
    SocietyFacts facts;
};
BenchSociety openBenchSociety(const QString& scratchFolder);

// The same society opened as the program's session: its connection, the
// scratch folder as its data folder, and its settings.
SocietyFacts openBenchSession(Session& session, const QString& scratchFolder);

// Reads every row of a query, as a screen or statement would, and gives how
// many there were.
qint64 readAllRows(QSqlQuery q);

} // namespace kovira::bench
