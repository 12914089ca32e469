#pragma once
// One connection to the society's database, over Qt SQL, on SQLite (the
// embedded default) or PostgreSQL (several desks). Every statement takes its
// values as bound parameters; failures throw DbError.

#include "platform/Errors.h"
#include "platform/files/OwnFiles.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace kovira {

class WholeFile;
struct KeptStatement;  // a statement Database::keptQuery keeps (Database.cpp)

enum class Engine { SQLite, PostgreSQL };

struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString sqliteFile;          // SQLite: the database file
    QString host = "localhost";  // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;            // never logged, never shown
    // PostgreSQL: the society's schema; empty: the one named as the user
    // where there is one, else public (see Database::open).
    QString schema;
    // How long a statement waits for what another desk holds (SQLite's
    // write lock, PostgreSQL's table, row and advisory locks) before it
    // stops with the busy words (DbUnavailable).
    int lockWaitMs = 15000;

    // PostgreSQL settings from "host=... port=... user=... dbname=... schema=..."
    // (the keys a libpq connection string uses; missing ones keep their defaults:
    // database and user "postgres").
    static ConnectionSettings postgresFromKeys(const QString& keys);
};

class Database {
public:
    // Opens a new connection; throws DbError when it cannot.
    static std::unique_ptr<Database> open(const ConnectionSettings& settings);
    // PostgreSQL: the names of the session settings a login carries to a
    // server of the version (server_version_num): those that version knows.
    static QStringList loginSettingNames(int serverVersion);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The words of a command stopped because another desk held what it
    // needed for longer than the wait.
    static QString busyText();

    // PostgreSQL: the connection to the server was found lost (the server
    // restarted, ended this desk's session, or went away). The statement
    // that found it threw DbUnavailable; the transaction open then is gone
    // with the connection. The next statement outside a transaction opens
    // the connection again, with this connection's session settings.
    bool connectionLost() const { return m_lost; }
    // Opens a lost connection again now, outside a transaction; true when
    // the connection is open (also when it was never lost), false when the
    // server cannot be reached yet. A commit whose answer was lost is asked
    // for first (findOutLostCommit).
    bool takeUpAgain();

    // Every outermost transaction that changed rows carries a mark of its
    // own, written in it just before its COMMIT: a row of CommandMark (see
    // commandMarkTable in Schema.h) with a token of the transaction, the
    // desk, the user, the server's time and the number of the entry saved.
    // The next commit of the connection removes it, its answer having come,
    // and every commit removes the marks older than a week. When the
    // connection is lost once the COMMIT has been sent, whether the
    // transaction stands is not known: the desk asks the server for the
    // mark before anything else once it has a connection again (at once
    // when the server can be reached, which lets commit() return or throw
    // as the server says), else at takeUpAgain or the next command.
    struct LostCommit {
        enum class Outcome { Unknown, Saved, NotSaved };
        Outcome outcome = Outcome::Unknown;
        qint64 entryNo = 0;  // the number of the entry saved, 0 when it has none
        // The embedded database: the disk failed at the COMMIT (the log
        // could not be written or synced whole), where the server's case
        // is an answer lost with the connection.
        bool diskFailed = false;
        // The screen that saved it (its object name) and the entry's amount.
        QString screen;
        double amount = 0;
        // Kept in the desk's file by an earlier run of the program, which
        // closed or stopped before it knew (keepWaitsIn).
        bool fromEarlierRun = false;
    };
    // The commit of an earlier command whose answer was lost: Unknown until
    // the server has told (it cannot be reached, or the server's session of
    // the lost connection has not ended yet), then Saved or NotSaved until
    // takeLostCommit(). None when there is none.
    std::optional<LostCommit> lostCommit() const { return m_lostCommit ? std::optional(m_lostCommit->told) : std::nullopt; }
    // While the outcome is Unknown: asks the server (taking the connection
    // up again first when it was lost). Never throws; lostCommit() says.
    void findOutLostCommit();
    // The outcome once told (Saved or NotSaved), leaving none; an Unknown
    // one stays and is given as it stands.
    std::optional<LostCommit> takeLostCommit();
    // The entries that the commits of this command saved although their
    // answer was lost or the disk failed at their end (the database showed
    // their marks), so that the command went on as after a save; emptied as
    // it is read.
    QList<LostCommit> takeSavedThroughLoss() { return std::exchange(m_savedThroughLoss, {}); }
    // The number of the entry that the transaction now open saves, for its
    // mark: the number it is saved and printed under (its ledger rows'
    // Rec_No, which insertTranRow names as it writes them; never a number a
    // series gave on the way, as a receipt's serial). The first one given
    // stands. Nothing outside a transaction.
    void noteEntryNumber(qint64 number, double amount = 0);
    // An entry saved under no number: its amount names it in the words of
    // a save whose answer was lost.
    void noteEntryAmount(double amount);

    // The desk's own file in its data folder (written whole, as every file
    // the program writes), which keeps across the program's end its name in
    // the marks (an identity of its own, made at the first use: two desks
    // on one machine are two data folders) and what it waits to learn: from
    // just before each COMMIT of a command's save is sent until its outcome
    // is known, the mark's token, the screen, the entry's number and
    // amount. A program closed or killed meanwhile finds it here at its
    // next start: lostCommit() then gives it (fromEarlierRun), Unknown
    // until findOutLostCommit asks the database. A wait kept for another
    // database is left in the file for that database. Throws KoviraError
    // when the file cannot be read or written.
    void keepWaitsIn(const QString& file);
    // The desk's name in the marks.
    const QString& deskName() const { return m_deskName; }
    // A command of the desk begins and ends (the guard around a screen's
    // handler; they nest): a connection lost after a save of the command
    // has committed is told as such, and the marks name the user; the
    // screen names what the desk waits to learn.
    void commandStarts(const QString& user, const QString& screen = QString());
    void commandEnds();

    // The words of an entry saved although the answer to its COMMIT was
    // lost: "The entry was saved as No N before the connection was lost.",
    // or although the disk failed at its end.
    static QString savedBeforeLossText(const LostCommit& told);
    // The words of a save whose outcome the database showed otherwise
    // (nothing of it saved) or could not show yet.
    static QString notSavedAfterLossText(const LostCommit& told);

    Engine engine() const { return m_settings.engine; }
    const ConnectionSettings& settings() const { return m_settings; }
    QSqlDatabase& connection() { return m_db; }

    // Runs one statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs a query and returns it positioned before its first row.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Every row of a query.
    QList<QSqlRecord> records(const QString& sql, const QVariantList& params = {});
    // Runs an INSERT into a table with an identity column and returns the new id.
    qint64 insert(const QString& sql, const QVariantList& params, const QString& idColumn);
    // Inserts rows into the columns of a table, many rows to a statement
    // ("VALUES (...), (...)", as many as both engines take in one); on
    // PostgreSQL more rows than one statement holds go in by COPY, a round
    // trip for each few thousand rows. Each row holds a value per column;
    // the texts are checked as exec checks them. Returns the rows inserted.
    // The table and the columns are the caller's own fixed names.
    int insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);
    // Runs a statement inside the transaction now open whose outcome nothing
    // reads before the next statement (the heads' day totals at commit). On
    // PostgreSQL it is sent at once and its outcome read in the round trip of
    // what follows: the transaction's COMMIT or ROLLBACK travel with it. A
    // failure is thrown by the call that follows, and the transaction then
    // commits nothing. SQLite, and a call outside a transaction, run it at
    // once. Values: texts, whole numbers, dates, amounts and nulls.
    void execAhead(const QString& sql, const QVariantList& params);

    // A statement that a person typed, run as typed on this connection,
    // inside the transaction now open: as
    // one statement, the engine refusing a text with a second one after a
    // separator instead of running it (on PostgreSQL by the extended
    // protocol). Gives its rows, or the number of rows it changed. Statements
    // kept prepared are let go first, since a typed statement may change the
    // tables' shape. Throws DbError when the engine refuses it or it fails.
    struct TypedResult {
        QStringList fields;
        QList<QVariantList> rows;
        int changed = 0;
    };
    TypedResult runTyped(const QString& sql);

    // After a bulk write (a ledger generated or imported, a year's rows
    // removed): brings the engine's statistics of the tables up to date, so
    // that it plans its reads on what the tables now hold, and on PostgreSQL
    // vacuums them too, which marks their pages all-visible so that a read
    // can be answered from an index alone. Runs outside a transaction only
    // (PostgreSQL cannot vacuum inside one): throws DbError when one is open.
    // The tables are the program's own; a name that is not a plain identifier
    // is refused.
    void analyze(const QStringList& tables);

    // SQLite: copies the whole database, as it stands at one moment, through
    // the engine's online backup into a file written whole (WholeFile): the
    // named file is replaced only once the copy is whole. Other desks may go
    // on working meanwhile. Throws DbError when the copy fails, and on
    // PostgreSQL; KoviraError, naming the file, when it cannot be written.
    void backupTo(const QString& file);
    // The same into the temporary file of `file`, which the caller puts in
    // place once it has looked at the copy.
    void backupTo(WholeFile& file);

    // Catalogue probes; names match without regard to case.
    bool tableExists(const QString& table);
    bool viewExists(const QString& view);
    bool columnExists(const QString& table, const QString& column);
    bool indexExists(const QString& index);
    QStringList columns(const QString& table);
    // PostgreSQL: the schema of the society's tables, as the connection
    // took it when it was opened; the catalogue probes look there whatever
    // the search path is at the moment. SQL that names it as a bound value
    // (ownSchemaSql with ownSchemaValue), falling back to the current
    // schema.
    const QString& ownSchema() const { return m_ownSchema; }
    static QString ownSchemaSql();
    QVariant ownSchemaValue() const;

    // The few things the two engines spell differently.
    QString identityColumn() const;                       // "INTEGER PRIMARY KEY AUTOINCREMENT" / "BIGSERIAL PRIMARY KEY"
    QString yearOf(const QString& dateExpr) const;        // integer year of a date column
    QString monthOf(const QString& dateExpr) const;
    QString dayOf(const QString& dateExpr) const;
    // The day's number as QDate::toJulianDay() gives it, an integer.
    QString julianDayOf(const QString& dateExpr) const;
    QString dateType() const { return "DATE"; }
    QString dateTimeType() const;
    QString doubleType() const;
    QString blobType() const;

    int transactionDepth() const { return m_depth; }
    // A text that names the outermost transaction now open on this connection,
    // unique across connections and desks; empty outside a transaction. Lets a
    // routine recognise a mark that it left earlier in the same transaction.
    QString transactionId();

    // State that a routine keeps for the outermost transaction now open, under
    // a key of its own (empty until the routine first sets it); dropped when
    // that transaction commits or rolls back. Throws DbError outside a
    // transaction.
    std::any& transactionState(const QString& key);
    // Work that must land with the outermost transaction now open: it runs
    // inside that transaction just before its COMMIT, in the order given; if
    // it throws, nothing commits. Dropped when the transaction rolls back.
    // Throws DbError outside a transaction.
    void beforeCommit(std::function<void()> work);
    // Work run when a nested level of the outermost transaction now open
    // rolls back to its savepoint (the transaction itself goes on), for state
    // kept above that may name rows no longer there. Dropped when the
    // transaction ends. Throws DbError outside a transaction.
    void onSavepointRollback(std::function<void()> work);

    // PostgreSQL: the schema that holds an installed extension goes on this
    // connection's search path when it is not there yet, so that the
    // extension's types and operators resolve. False when the database does
    // not have the extension (always false on SQLite).
    bool useExtension(const QString& extension);

private:
    friend class Transaction;
    explicit Database(const ConnectionSettings& settings);
    void prepareAndExec(QSqlQuery& q, const QString& sql, const QVariantList& params);
    // The statement prepared once on this connection, run with the values.
    QSqlQuery& prepared(const QString& sql, const QVariantList& params);
    // PostgreSQL: a query with values run through a statement kept prepared
    // (one round trip, where a statement prepared for the call alone costs
    // three: PREPARE, EXECUTE, DEALLOCATE), its whole result held, handed
    // to the caller in a query of its own; the statement is free again once
    // the caller's query is gone. No query when every statement kept for the
    // text is still in a caller's hands: the caller prepares one of its own.
    std::optional<QSqlQuery> keptQuery(const QString& sql, const QVariantList& params);
    // A failed statement as the error the callers catch: a deadlock, a lock
    // waited on past the wait and a lost connection in words, anything else
    // with the engine's text behind words of the program's own.
    [[noreturn]] void throwFailed(const QSqlError& error, const QString& sql);
    // PostgreSQL: the society's schema (the one the settings name, made
    // when it is not there yet; else the one named as the user where the
    // user may use it, else public), and the connection's search path set
    // to it and citext's schema alone. The start checks whose it is
    // (ensureSocietySchema). `taken`: the one an earlier connection took.
    // Throws DbError when there is none.
    void takeOwnSchema(const QString& taken);
    // Opens as open() does; on PostgreSQL in the schema `schema` when it is
    // not empty.
    static std::unique_ptr<Database> openIn(const ConnectionSettings& settings, const QString& schema);
    // Before a statement: a connection found lost is opened again outside a
    // transaction; inside one, the statement is refused (the transaction
    // went with the connection).
    void ensureOpen();
    void begin();
    void commit();
    void rollback();
    // The mark of the outermost transaction now open (see LostCommit),
    // sent ahead of its COMMIT; false when none is written (the database has
    // no table of marks, or the transaction changed no rows).
    bool writeCommandMark();
    // After a COMMIT whose answer was lost, on a connection open again:
    // ends the server's session of the lost connection when it still runs,
    // waits for it to go, and looks for the mark. Leaves the outcome in
    // m_lostCommit (still Unknown when the session did not end in time).
    void lookForLostMark();
    // Opens the connection again, whatever the depth (a transaction open on
    // a lost connection is gone with it); false when the server cannot be
    // reached.
    bool reopen();
    // A COMMIT that failed: whether the transaction stands all the same
    // (its answer was lost and the server shows its mark, or SQLite ended
    // the transaction and its mark is there). Throws the words of an
    // outcome the server showed otherwise or could not tell yet; false for
    // any other failure, which the caller throws as it came.
    bool commitStandsAfterAll(const DbError& failure, bool marked);
    // SQLite: the rows the connection has changed since it was opened.
    qint64 rowsChangedSoFar();
    // The words of a connection found lost (`reached`) or a server that
    // cannot be reached, as the command stands: nothing of it saved, a save
    // of it committed before, or a commit's outcome not known yet; and the
    // kind of failure they are.
    QString lostWords(bool reached) const;
    DbUnavailable::Why lostWhy() const;
    void noteStatement(const QString& sql);
    static QString lostAtCommitWords();
    static QString diskFailedAtCommitWords();
    // A COMMIT whose outcome is not known (its answer lost, or the disk
    // failed at it): the database opened again and asked for the mark at
    // once. True when it shows the transaction stands; throws the words of
    // nothing saved; false when still not known.
    bool outcomeAfterLoss(const DbError& failure, const QString& token, bool diskFailed);
    // The embedded database, a commit's mark not found after the disk
    // failed at it: a commit written over the log's end, so that no later
    // open finds the failed one there. False when the disk fails again.
    bool settleFailedCommit();
    // PostgreSQL: reads the outcome of the statements sent ahead, with
    // `end` (COMMIT, ROLLBACK) sent after them in the same round trip when
    // given; throws the first failure. Every statement runs after it.
    void settleAhead(const char* end = nullptr);
    // Runs a statement with values on the driver's own connection, the
    // statement prepared once by its text: on PostgreSQL through libpq, the
    // values sent beside the statement (not written into it for the server
    // to parse again); on SQLite through the engine, each value bound as the
    // driver binds it. Gives the rows changed and the first row's first
    // value as a whole number (on SQLite an insert without a row returned
    // gives its new row's number). False, having run nothing, when a value
    // is of a type not sent so: the driver then runs it.
    bool runDirect(const QString& sql, const QVariantList& params, int* rows, qint64* firstValue);
    // PostgreSQL: COPY of rows in COPY's text form into the columns of a
    // table; a failure is thrown naming `sql`. Returns the rows written.
    int copyIn(const QString& table, const QStringList& columns, const QByteArray& data, const QString& sql);
    bool runDirectSqlite(const QString& sql, const QVariantList& params, int* rows, qint64* firstValue);
    // SQLite: lets go of the statements runDirect kept prepared.
    void releaseSqliteStatements();
    // Lets the statements prepared through libpq go once there are many.
    void releaseStatementsIfMany();

    struct SentAhead {
        QString sql;
        bool prepare = false;  // the statement's preparation, sent before its first run
        bool mark = false;     // the transaction's mark (writeCommandMark)
    };
    std::vector<SentAhead> m_sentAhead;       // outcome not read yet
    QHash<QString, QByteArray> m_aheadNames;  // statements prepared through libpq, by their text
    bool m_aheadFailed = false;               // one failed: the transaction commits nothing
    qsizetype m_aheadHeldValues = 0;          // values of the statements sent ahead not flushed yet

    // The mark of the transaction now open and of the last one answered.
    struct Mark {
        bool known = false;       // whether the database has the table, probed once
        bool present = false;
        qint64 entryNo = 0;       // of the transaction now open
        bool inserted = false;    // written (on PostgreSQL, as the server told: the transaction changed rows)
        qint64 changesAtBegin = 0;  // SQLite: rows changed by the connection when it began
        QString answered;         // the token of the last commit answered
        QString user;             // the user of the command now running
        QString screen;           // and its screen
        double amount = 0;        // the entry's amount, with entryNo
    } m_mark;
    QString m_deskName;           // the desk's name in the marks
    QString m_waitFile;           // the desk's file (keepWaitsIn), empty for none
    bool m_waitKept = false;      // the file holds a wait now
    QStringList m_otherWait;      // the file's wait for another database, kept as it was
    // A commit whose answer was lost, until the outcome is told.
    struct PendingCommit {
        LostCommit told;
        QString token;
        bool marked = false;
        int backendPid = 0;       // the server's session of the lost connection
        QString backendName;
    };
    std::optional<PendingCommit> m_lostCommit;
    // Writes the desk's file (keepWaitsIn) with the commit `waiting` for,
    // or with none; nothing when the desk keeps no file. Never throws: a
    // file that cannot be written leaves the save as it stands.
    void keepWait(const PendingCommit* waiting);
    // The pending commit of the transaction now committing.
    PendingCommit pendingNow() const;
    // The database this connection opens, as the desk's file names it.
    QString databaseNamed() const;
    QList<LostCommit> m_savedThroughLoss;
    bool m_committing = false;    // the COMMIT has been sent, the answer not read
    bool m_aheadRefused = false;  // a statement sent ahead was refused by the server
    bool m_transactionGone = false;  // the connection was opened again under an open transaction
    bool m_findingOut = false;
    int m_commandDepth = 0;
    // The commits of the command now running (since the outermost
    // commandStarts) that changed rows, and the number of the last one's entry.
    int m_commandSaves = 0;
    qint64 m_commandSavedNo = 0;
    // Whether the command now running has sent a statement that may change
    // rows (noteStatement): a loss before it stopped a command that had
    // changed nothing, a browse or a save still at its reads.
    bool m_commandWrites = false;
    QString m_ownSchema;          // PostgreSQL: see ownSchema()
    int m_backendPid = 0;         // PostgreSQL: the server's session of this connection
    QString m_backendName;        // and the name it gives the server (application_name)

    ConnectionSettings m_settings;
    QString m_name;
    QSqlDatabase m_db;
    int m_depth = 0;
    bool m_lost = false;  // PostgreSQL: the connection was found broken
    QString m_transactionId;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_prepared;  // statements kept prepared, by their text
    QHash<QString, QList<std::shared_ptr<KeptStatement>>> m_keptQueries;  // keptQuery's, by their text
    void letKeptStatementsGo();
    QHash<QString, sqlite3_stmt*> m_sqliteStatements;       // SQLite: runDirect's, by their text
    QHash<QString, std::any> m_transactionState;
    std::vector<std::function<void()>> m_beforeCommit;
    std::vector<std::function<void()>> m_onSavepointRollback;
    // SQLite: the database's files, which nothing the program writes may
    // replace while the connection is open.
    OwnFiles m_ownFiles;
    void endTransaction();
};

// A database transaction for the lifetime of the object: commit() makes it
// stand, leaving the scope without commit() rolls it back. Nested transactions
// become savepoints, so a routine that needs a transaction can always open one.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

// For its lifetime, the connection's statements wait only a moment for what
// another desk holds (SQLite's write lock, PostgreSQL's locks) before they
// stop in the busy words: for a step that has another way to go when another
// desk holds the database for long (a login beside a run or an import).
// Made and ended outside a transaction.
class BriefLockWait {
public:
    explicit BriefLockWait(Database& db, int ms = 1000);
    ~BriefLockWait();
    BriefLockWait(const BriefLockWait&) = delete;
    BriefLockWait& operator=(const BriefLockWait&) = delete;

private:
    Database& m_db;
};

// Converts a value read from either engine into a date (SQLite keeps ISO text).
QDate toDate(const QVariant& value);

} // namespace kovira
