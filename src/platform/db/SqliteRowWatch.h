#pragma once
// SQLite: the rows that the connection's own statements insert, change or
// remove in some tables of its main database, each as it was and as it is,
// seen as the engine writes it (through a view's, a table's trigger or a
// cascade too). The engine hands each row over before it writes it: nothing
// is written beside the statement's rows, and a statement that writes none
// of the tables costs nothing. Other desks' statements are not seen. A
// statement prepared while the watch stands removes every row of a table
// row by row, so that each is seen; one prepared before it may erase the
// table at once, unseen: prepare the statements watched after it starts.
//
//     SqliteRowWatch watch(db, {{"TranMast", {"TranDate", "AcNo"}}},
//                          [&](int table, const SqliteRowWatch::Row& was, const SqliteRowWatch::Row& is) {...});
//     db.exec(...);
//     watch.stop();

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace kovira {

class Database;

class SqliteRowWatch {
public:
    // One row as it was or as it is, read by the columns its table is
    // watched with (their places in that list).
    class Row {
    public:
        // No row: before one inserted, after one removed.
        bool none() const;
        // The same value in both, byte for byte (a text's spelling counts).
        bool same(const Row& other, int column) const;
        // Null, or an empty text.
        bool empty(int column) const;
        // The value as a text (a date as stored), null for null.
        QVariant text(int column) const;

        struct Source;
        const Source* m_source = nullptr;
        bool m_before = false;
    };
    // Called for each row written; `table` its place in the list watched.
    // It may not throw.
    using Written = std::function<void(int table, const Row& was, const Row& is)>;

    // Starts watching the tables (each with the columns read), on an SQLite
    // connection; throws DbError when a table or column is not there, or
    // the engine cannot watch.
    SqliteRowWatch(Database& db, const QList<QPair<QString, QStringList>>& tables, Written written);
    ~SqliteRowWatch();
    SqliteRowWatch(const SqliteRowWatch&) = delete;
    SqliteRowWatch& operator=(const SqliteRowWatch&) = delete;

    // Stops watching (the object's end does too).
    void stop();

    struct State;

    // What a statement would write, as the engine compiles it (the triggers
    // it sets off and a view's too), without running it: the tables it
    // inserts into, removes from, and the columns it sets of each (names
    // case-folded). `known` is false when it does not compile.
    struct Writes {
        bool known = false;
        QStringList insertsInto;
        QStringList removesFrom;
        QHash<QString, QStringList> sets;
        bool writes(const QString& table) const;
    };
    static Writes writesOf(Database& db, const QString& sql);

private:
    std::unique_ptr<State> m_state;
};

} // namespace kovira
