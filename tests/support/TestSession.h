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
