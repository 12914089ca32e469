#pragma once
// Numbers that the society gives out one after another (receipts, vouchers,
// accounts, certificates, scroll lines): proposed on the screen as the greatest
// number in use plus one, and taken for good only when the rows that carry the
// number are saved, inside the same transaction.
//
// Each series keeps its last number in one row of the table NumberSeries,
// keyed by the series' name and its scope (a financial year, a date, or empty
// for a series that never restarts). Taking a number updates that row: on
// SQLite the posting transaction already holds the write lock (BEGIN
// IMMEDIATE), on PostgreSQL the lock on that row (SELECT ... FOR UPDATE)
// makes a second desk wait until the first commits. So two desks posting at
// once never get the same number, and a transaction that rolls back gives its
// number back.
//
// The series starts from the data itself: the first number taken in a scope is
// the greatest value in use plus one, and a number that rows already carry (a
// typed number, imported rows) is passed over rather than given twice.
//
//     Transaction t(db);
//     const qint64 recNo = NumberSeries::take(db, receiptSeries(session));
//     ... insert the voucher's rows with recNo ...
//     t.commit();

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace kovira {

struct NumberSeriesDef {
    QString name;          // e.g. "RECEIPT", "JRNL", "SaveMast.Sno:A"
    QString scope;         // e.g. "2024-2025"; empty for a series over all rows
    // Where the numbers live, fixed by our code (never by a person):
    QString table;         // e.g. "TranMast"
    QString valueExpr;     // the numeric value of a row, e.g. "Rec_No"
    QString where;         // condition of the rows of the series, with ? for its params; empty for all rows
    QVariantList params;   // bound values of `where`
};

class NumberSeries {
public:
    // The number a screen shows before save: what take() would give now. It
    // reserves nothing.
    static qint64 propose(Database& db, const NumberSeriesDef& series);

    // Takes the next number of the series for good. Must be called inside the
    // caller's Transaction (throws otherwise): the number stands when that
    // transaction commits and is given back when it rolls back.
    static qint64 take(Database& db, const NumberSeriesDef& series);

    // The greatest number in use in the rows of the series (0 when none).
    static qint64 greatestInUse(Database& db, const NumberSeriesDef& series);

    // Whether rows of the series already carry the number.
    static bool inUse(Database& db, const NumberSeriesDef& series, qint64 number);

    // Moves the series past the greatest number in use, e.g. after an import
    // wrote numbered rows (in a transaction of its own, or a savepoint of the
    // caller's).
    static void catchUp(Database& db, const NumberSeriesDef& series);

    // The table of the series' last numbers.
    static TableDef tableDef();
};

} // namespace kovira
