#pragma once
// The one way the kept totals add rows' amounts to their tables: an upsert
// of many rows a statement ("INSERT ... VALUES (...), (...) ON CONFLICT (key)
// DO UPDATE"), each statement of bounded size whatever the transaction
// holds. A posting adds a row or two; a saving interest posting or a bulk
// writer adds one for each of tens of thousands of accounts' months. The
// engines bound the values of one statement (PostgreSQL's protocol carries
// at most 65,535, SQLite as it was built), and SQLite binds a statement of
// tens of thousands of values many times slower than the same values in
// statements of a few hundred rows: each statement takes at most
// kAddedRowsPerStatement rows and kValuesPerStatementAtMost values.
//
// Nothing reads the statements' outcome: they are sent ahead
// (Database::execAhead), and on PostgreSQL travel with the COMMIT.
//
//     AdditionWriter days(db, leadIn, "HeadDayTotal", "Head, TranDate, Credits, Debits", typed,
//                         "Head, TranDate", AdditionWriter::addedTo("HeadDayTotal"));
//     days.add({head, day, credits, debits});
//     days.finish();

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kovira::kept {

// The rows of one statement at most, and its values at most.
constexpr qsizetype kAddedRowsPerStatement = 500;
constexpr qsizetype kValuesPerStatementAtMost = 4000;

class AdditionWriter {
public:
    // What the first statement sent carries before its rows (on PostgreSQL
    // the locks of a desk that only adds, so that none of its rows is added
    // before every lock is held): a SELECT of one row, with its values. The
    // first writer that sends a statement takes it and leaves it empty.
    struct LeadIn {
        QString sql;
        QVariantList params;
    };

    // `columns` as the table names them; `typed` the same read from the
    // values' list "v" with their types (PostgreSQL names the types of
    // values joined to the lead-in); `conflictKey` the unique key an
    // addition finds its row by; `update` what a row found takes in.
    AdditionWriter(Database& db, LeadIn& leadIn, QString table, QString columns, QString typed, QString conflictKey,
                   QString update);
    // Credits and Debits added to the row found.
    static QString addedTo(const QString& table);

    // One row's values, in the columns' order. `sameRowAsLast`: the row
    // finds the same row of the table as the one before (two spellings of
    // one head), which one statement may change only once: it starts
    // another statement.
    void add(const QVariantList& values, bool sameRowAsLast = false);
    // Sends what is left.
    void finish();

private:
    void send();

    Database& m_db;
    LeadIn& m_leadIn;
    QString m_table, m_columns, m_typed, m_onConflict;
    qsizetype m_rowsAtMost = kAddedRowsPerStatement;
    QStringList m_rows;
    QVariantList m_params;
};

} // namespace kovira::kept
