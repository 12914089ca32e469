#pragma once
// Numbers that the society gives out one after another (receipts, vouchers,
// accounts, certificates, scroll lines): the greatest number in use in the
// rows of the series plus one, proposed on the screen and taken for good only
// when the rows that carry the number are saved, inside the same transaction.
// A number typed ahead of the series moves it on (after a receipt typed as 950
// the next is 951), and the numbers of the greatest rows, once removed, are
// given again.
//
// Each series has one row in the table NumberSeries, keyed by the series' name
// and its scope (a financial year, a date, or empty for a series that never
// restarts). Taking a number locks that row first: on SQLite the posting
// transaction already holds the write lock (BEGIN IMMEDIATE), on PostgreSQL
// the lock on that row (SELECT ... FOR UPDATE) makes a second desk wait until
// the first commits, and only then reads the greatest number in use. So two
// desks posting at once never get the same number, and a transaction that
// rolls back gives its number back. The row also keeps the last number given
// and the transaction that took it, so that one transaction taking two numbers
// of a series before writing the rows of the first still gets two numbers.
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
    // Where a kept table answers the greatest number in use of the rows
    // `where` selects (the same number), the query that reads it, with its
    // bound values; empty to read the rows themselves.
    QString greatestSql;
    QVariantList greatestParams;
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

    // Takes `count` numbers one after another, as `count` calls of take() in
    // a row would give them, reading the greatest number in use once: what a
    // posting that writes many vouchers in one transaction takes.
    static QList<qint64> take(Database& db, const NumberSeriesDef& series, int count);

    // Takes the next number of each series, as take() of each in the order
    // given would (their rows held in that order); on PostgreSQL every
    // series' number in one round trip after the rows are held, where
    // take() costs one each.
    static QList<qint64> takeEach(Database& db, const QList<NumberSeriesDef>& series);

    // Takes a number a person typed instead of the one proposed. Must be
    // called inside the caller's Transaction (throws otherwise). The series is
    // locked as take() locks it, so that a desk taking the next number waits
    // for this transaction and then passes over the number. False when rows
    // of the series already carry it.
    static bool claim(Database& db, const NumberSeriesDef& series, qint64 number);

    // The greatest number in use in the rows of the series (0 when none).
    static qint64 greatestInUse(Database& db, const NumberSeriesDef& series);

    // Whether rows of the series already carry the number.
    static bool inUse(Database& db, const NumberSeriesDef& series, qint64 number);

    // The table of the series' last numbers.
    static TableDef tableDef();
};

class Session;

// Inside the save's transaction: takes the next number of the series for an
// entry whose screen proposed `proposed` and whose clerk left it so (0: none
// was proposed). When another desk took that number meanwhile, the clerk is
// told, once the save has committed, the number the entry was saved under:
// "Saved as No 3: No 2 was taken meanwhile at another desk." Every screen
// that takes the number it proposed takes it here.
qint64 takeProposedNumber(Session& session, const NumberSeriesDef& series, qint64 proposed);
// The same of a number taken with another series' (NumberSeries::takeEach):
// the clerk is told as above when it is not `proposed`. Returns `taken`.
qint64 proposedNumberTaken(Session& session, qint64 proposed, qint64 taken);

} // namespace kovira
