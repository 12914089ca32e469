#pragma once
// The one way the kept totals add rows' amounts to their tables: an upsert
// ("INSERT ... VALUES (...), (...) ON CONFLICT (key) DO UPDATE"), each
// statement of bounded size whatever the transaction holds. A posting adds a
// row or two; a saving interest posting or a bulk writer adds one for each
// of tens of thousands of accounts' months. The engines bound the values of
// one statement (PostgreSQL's protocol carries at most 65,535, SQLite as it
// was built), and SQLite binds a statement of tens of thousands of values
// many times slower than the same values in statements of a few hundred
// rows: each statement takes at most kAddedRowsPerStatement rows and
// kValuesPerStatementAtMost values.
//
// What one commit adds to its tables (Additions) goes table after table. On
// PostgreSQL the rows of several tables go in one statement, each table's an
// INSERT of its own in a WITH that runs them in the order given (a posting
// adds to six tables: one statement rather than six for the server to run),
// within the same bounds; the first of them carries the statements the
// transaction holds back (HeldAhead.h: a posting's ledger row), so that a
// posting is one statement for the server. SQLite runs a statement in the
// caller's process: there a table's few rows go in one statement (a
// posting's commit runs one
// statement a table, each kept prepared for the next commit of its shape),
// and many rows one a statement, prepared once and run again for the next
// (SQLite binds and walks a statement of many values row by row all the
// same, and more slowly). Nothing reads the
// statements' outcome: they are sent ahead (Database::execAhead), and on
// PostgreSQL travel with the COMMIT.
//
//     Additions additions(db, leadIn);
//     AdditionWriter days(additions, "HeadDayTotal", "Head, TranDate, Credits, Debits", typed,
//                         "Head, TranDate", AdditionWriter::addedTo("HeadDayTotal"));
//     days.add({head, day, credits, debits});
//     days.finish();
//     ... other tables' writers ...
//     additions.finish();

#include "platform/db/Database.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace kovira::kept {

// The rows of one statement at most, and its values at most.
constexpr qsizetype kAddedRowsPerStatement = 500;
constexpr qsizetype kValuesPerStatementAtMost = 4000;

// What the first statement sent carries before its rows (on PostgreSQL the
// locks of a desk that only adds, so that none of its rows is added before
// every lock is held): a SELECT of one row, with its values.
struct LeadIn {
    QString sql;
    QVariantList params;
};

// The additions of one commit to the kept tables, in the order their
// writers finish their statements: a statement that changes a row of a
// table once goes before one that changes it again, and the tables are
// written in the same order by every desk (so that two desks adding to the
// same days never wait for each other in a circle). Whatever reads the
// tables after the additions calls send() first.
class Additions {
public:
    Additions(Database& db, LeadIn leadIn);
    Additions(const Additions&) = delete;
    Additions& operator=(const Additions&) = delete;

    // One statement's worth of rows of one table, from its writer: `rows`
    // rows of the values' list, `params` their values row after row.
    struct Part {
        QString table, columns, typed, onConflict;
        qsizetype rows = 0;
        QVariantList params;
    };
    void add(Part part);
    Engine engine() const { return m_db.engine(); }
    // Sends what is held.
    void send();
    // Sends what is left; the lead-in alone when nothing was added.
    void finish();

private:
    Database& m_db;
    LeadIn m_leadIn;
    std::vector<Part> m_parts;
    qsizetype m_rows = 0;
    qsizetype m_values = 0;
};

class AdditionWriter {
public:
    // `columns` as the table names them; `typed` the same read from the
    // values' list "v" with their types (PostgreSQL names the types of
    // values that are not an INSERT's own VALUES list); `conflictKey` the
    // unique key an addition finds its row by; `update` what a row found
    // takes in.
    AdditionWriter(Additions& out, QString table, QString columns, QString typed, QString conflictKey,
                   QString update);
    // Credits and Debits added to the row found.
    static QString addedTo(const QString& table);

    // One row's values, in the columns' order. `sameRowAsLast`: the row
    // finds the same row of the table as the one before (two spellings of
    // one head), which one statement may change only once: it starts
    // another statement.
    void add(const QVariantList& values, bool sameRowAsLast = false);
    // Hands over what is left.
    void finish();

private:
    void send();

    Additions& m_out;
    QString m_table, m_columns, m_typed, m_onConflict;
    qsizetype m_rowsAtMost = kAddedRowsPerStatement;
    qsizetype m_rows = 0;
    QVariantList m_params;
    // PostgreSQL: how many of a row's first values are its key, and the
    // keys of the rows held, every letter's case folded.
    qsizetype m_keyValues = 1;
    QSet<QString> m_keys;
};

} // namespace kovira::kept
