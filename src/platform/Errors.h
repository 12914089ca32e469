#pragma once
// The exceptions that carry a failure from a routine to the guard around a
// screen's handler, which reports it through ShowError and leaves the data as
// it was.

#include <QString>
#include <stdexcept>

namespace kovira {

// Base of every failure the program reports to the user.
class KoviraError : public std::runtime_error {
public:
    explicit KoviraError(const QString& description, long number = 0)
        : std::runtime_error(description.toStdString()), m_description(description), m_number(number) {}
    const QString& description() const { return m_description; }
    long number() const { return m_number; }

private:
    QString m_description;
    long m_number;
};

// A statement failed in the database.
class DbError : public KoviraError {
public:
    DbError(const QString& description, const QString& sql, long number = 0)
        : KoviraError(description, number), m_sql(sql) {}
    const QString& sql() const { return m_sql; }

private:
    QString m_sql;
};

// The database was not there for a command: another desk held what it
// needed past the wait (busy), or the connection to the server was lost.
// The description says in words what became of the command: busy or lost
// before its COMMIT was sent, nothing of it was written; lost once its
// COMMIT was sent and before the answer came (SaveUnknown), whether it was
// saved is not known until the server has been asked (Database::lostCommit);
// lost after a save of the command had committed (LostAfterSave), that save
// stands and only what followed it stopped.
class DbUnavailable : public DbError {
public:
    enum class Why { Busy, ConnectionLost, SaveUnknown, LostAfterSave };
    DbUnavailable(Why why, const QString& description, const QString& sql, long number = 0)
        : DbError(description, sql, number), m_why(why) {}
    Why why() const { return m_why; }
    bool connectionLost() const { return m_why != Why::Busy; }

private:
    Why m_why;
};

// A value refused before its statement ran (a text with a control
// character, longer than its column): the description says which column and
// why; nothing of the statement was written.
class ValueRefused : public KoviraError {
public:
    ValueRefused(const QString& description, const QString& column) : KoviraError(description), m_column(column) {}
    const QString& column() const { return m_column; }

private:
    QString m_column;
};

// A business refusal whose message has already been shown to the user (a
// numbered message, a refusal box). The guard stops the command quietly.
class Refused : public KoviraError {
public:
    explicit Refused(const QString& why = QString()) : KoviraError(why) {}
};

} // namespace kovira
