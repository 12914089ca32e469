#pragma once
// A session of its own for each test: a temporary data folder with empty
// settings files, a fresh database (a SQLite file in the folder, or a schema of
// its own on the PostgreSQL server named by KOVIRA_TEST_PG) and scripted dialogs.

#include "core/Session.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kovira::test {

struct TestSessionOptions {
    Engine engine = Engine::SQLite;
    bool createSchema = true;
    QString language = QStringLiteral("English");
    // PostgreSQL: a database of the server other than the one KOVIRA_TEST_PG
    // names (empty: that one).
    QString pgDatabase;
};

class TestSession {
public:
    explicit TestSession(const TestSessionOptions& options = {});
    ~TestSession();

    Session session;
    ScriptedDialogs dialogs;

    Session& operator*() { return session; }
    Session* operator->() { return &session; }
    Database& db() { return session.db(); }
    QString folder() const { return m_dir.path(); }
    // A path inside the data folder.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Opens a second connection to the same database (another desk).
    std::unique_ptr<Database> openAnother() const;
    // Switches the language, writing LengType to Lenguage.ini and re-reading it.
    void setLanguage(const QString& language);

private:
    QTemporaryDir m_dir;
    ConnectionSettings m_settings;
};

// The PostgreSQL server for tests, from KOVIRA_TEST_PG
// ("host=... port=... user=... dbname=..."); empty when none is named.
std::optional<ConnectionSettings> testPostgres();

// The server's administrator for tests, from KOVIRA_TEST_PG_ADMIN (the
// superuser of the server scripts/pg-test-server starts), in the database
// KOVIRA_TEST_PG names; KOVIRA_TEST_PG itself when that is not set (a server
// named by its superuser). Empty when no server is named.
std::optional<ConnectionSettings> testPostgresAdmin();

// What an administrator runs once for a society on the PostgreSQL server,
// as the README says, in the database of the society's connection `db` and
// for its user: the citext extension in a schema of its own when the
// database has none (once per database), the stored queries' size limit,
// and the society's stored-query role (those two not when the society
// connects as the administrator itself). Nothing on SQLite.
void adminRunsOnceFor(Database& db);

// PostgreSQL: a turn at what belongs to the whole server (roles, their
// memberships and settings, databases and their grants, the grants of a
// parameter), which tests side by side and the program's starts in them
// change in turn: held until the turn goes. Nothing without an administrator.
class CatalogueTurn {
public:
    CatalogueTurn() = default;
    CatalogueTurn(std::unique_ptr<Database> held, bool alone);
    CatalogueTurn(CatalogueTurn&& other) noexcept;
    CatalogueTurn& operator=(CatalogueTurn&&) = delete;
    ~CatalogueTurn();

private:
    std::unique_ptr<Database> m_held;
    bool m_alone = false;
};
// A test's own change of the server's catalogues: alone, beside no other
// test's change nor any start. A turn asked again while the process holds
// one is that one.
CatalogueTurn serverCatalogueTurn();
// A program's start (its stored queries' role, the grants it gives it, the
// roles of places that are gone): beside other starts, which take each
// other's changes in their stride, never beside a test's own change. Within
// the process's own turn, that turn.
CatalogueTurn programStartTurn();
// The program's start on `db` (ensureSchema), in a start's turn.
QStringList startInTurn(Database& db);
// The stored queries' role made ready as a start makes it, in a start's turn.
QString storedQueryRoleInTurn(Database& db);

// The engines the database tests run on: both, always. A PostgreSQL case
// without a server named by KOVIRA_TEST_PG is skipped, saying why.
std::vector<Engine> testEngines();
std::string engineName(const ::testing::TestParamInfo<Engine>& info);

// Whether the table has been analysed since it was made (on PostgreSQL:
// vacuumed and analysed), as Database::analyze does after a bulk write.
bool tableAnalysed(Database& db, const QString& table);

// Base of the tests that run on both engines.
class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    TestSessionOptions options() const;
    std::unique_ptr<TestSession> ts;
};

#define KOVIRA_INSTANTIATE_ENGINES(Fixture)                                                           \
    INSTANTIATE_TEST_SUITE_P(Engines, Fixture, ::testing::ValuesIn(::kovira::test::testEngines()),      \
                             ::kovira::test::engineName)

} // namespace kovira::test
