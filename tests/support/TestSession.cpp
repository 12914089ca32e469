#include "support/TestSession.h"

#include "ledger/HeadDayTotals.h"
#include "registers/StoredQueries.h"
#include "shell/DatabaseSchema.h"
#include "support/LedgerChecks.h"
#include "support/SqliteLocks.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QUuid>

#include <atomic>

namespace kovira::test {

namespace {

void writeFile(const QString& path, const QByteArray& bytes = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw KoviraError("cannot write " + path);
    f.write(bytes);
}

void skipWithoutServer()
{
    GTEST_SKIP() << "No PostgreSQL server is named by KOVIRA_TEST_PG (scripts/test starts one when it can)";
}

} // namespace

std::optional<ConnectionSettings> testPostgres()
{
    const QString keys = qEnvironmentVariable("KOVIRA_TEST_PG");
    if (keys.trimmed().isEmpty())
        return std::nullopt;
    return ConnectionSettings::postgresFromKeys(keys);
}

std::optional<ConnectionSettings> testPostgresAdmin()
{
    const std::optional<ConnectionSettings> society = testPostgres();
    if (!society)
        return std::nullopt;
    const QString keys = qEnvironmentVariable("KOVIRA_TEST_PG_ADMIN");
    if (keys.trimmed().isEmpty())
        return society;
    return ConnectionSettings::postgresFromKeys(keys);
}

namespace {

// The turns this process holds now, alone or beside others.
std::atomic<int> g_turnsAlone{0};
std::atomic<int> g_turnsBeside{0};

CatalogueTurn takeTurn(bool alone)
{
    const std::optional<ConnectionSettings> admin = testPostgresAdmin();
    if (!admin || g_turnsAlone > 0 || (!alone && g_turnsBeside > 0))
        return CatalogueTurn();
    std::unique_ptr<Database> turn = Database::open(*admin);
    // A lock of the session: it goes with the connection. The catalogues are
    // the whole server's and an advisory lock a database's: the turns are
    // taken in the administrator's own database, whichever database a test
    // works in.
    turn->exec(alone ? QStringLiteral("SELECT pg_advisory_lock(hashtext('kovira test server catalogues'))")
                     : QStringLiteral("SELECT pg_advisory_lock_shared(hashtext('kovira test server catalogues'))"));
    return CatalogueTurn(std::move(turn), alone);
}

} // namespace

CatalogueTurn::CatalogueTurn(std::unique_ptr<Database> held, bool alone) : m_held(std::move(held)), m_alone(alone)
{
    ++(alone ? g_turnsAlone : g_turnsBeside);
}

CatalogueTurn::CatalogueTurn(CatalogueTurn&& other) noexcept
    : m_held(std::move(other.m_held)), m_alone(other.m_alone)
{
}

CatalogueTurn::~CatalogueTurn()
{
    if (m_held) {
        m_held.reset();
        --(m_alone ? g_turnsAlone : g_turnsBeside);
    }
}

CatalogueTurn serverCatalogueTurn()
{
    return takeTurn(true);
}

CatalogueTurn programStartTurn()
{
    return takeTurn(false);
}

QStringList startInTurn(Database& db)
{
    const CatalogueTurn turn = db.engine() == Engine::PostgreSQL ? programStartTurn() : CatalogueTurn();
    return ensureSchema(db);
}

QString storedQueryRoleInTurn(Database& db)
{
    const CatalogueTurn turn = db.engine() == Engine::PostgreSQL ? programStartTurn() : CatalogueTurn();
    return EnsureStoredQueryRole(db);
}

void adminRunsOnceFor(Database& db)
{
    const ConnectionSettings& society = db.settings();
    std::optional<ConnectionSettings> admin = testPostgresAdmin();
    if (society.engine != Engine::PostgreSQL || !admin)
        return;
    // Tests start side by side: what they change of the server's own
    // catalogues (the extension, the parameter's grant, the roles) is changed
    // by one at a time, and a grant the server holds already is not given
    // again (two grants of one parameter at once fail on the server).
    const CatalogueTurn turn = serverCatalogueTurn();
    admin->database = society.database;
    admin->schema.clear();
    std::unique_ptr<Database> a = Database::open(*admin);
    Transaction t(*a);
    a->exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('kovira test citext'))"));
    if (a->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = 'citext'")).toInt() == 0) {
        a->exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS kovira_extensions"));
        a->exec(QStringLiteral("GRANT USAGE ON SCHEMA kovira_extensions TO PUBLIC"));
        a->exec(QStringLiteral("CREATE EXTENSION citext WITH SCHEMA kovira_extensions"));
    }
    // A society that connects as the administrator makes the rest itself.
    if (admin->user != society.user) {
        if (!a->scalar(QStringLiteral("SELECT pg_catalog.has_parameter_privilege(?, 'temp_file_limit', 'SET')"),
                       {society.user})
                 .toBool())
            a->exec(QStringLiteral("GRANT SET ON PARAMETER temp_file_limit TO %1").arg(society.user));
        // The society's stored-query role, as the program names it for the
        // database and schema, given to the society's user.
        const QString role = StoredQueryRole(db);
        if (a->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt() == 0)
            a->exec(QStringLiteral("CREATE ROLE %1 NOLOGIN NOINHERIT").arg(role));
        a->exec(QStringLiteral("GRANT %1 TO %2").arg(role, society.user));
    }
    t.commit();
    db.useExtension(QStringLiteral("citext"));
}

std::vector<Engine> testEngines()
{
    // Both always, so that the list of tests does not depend on the
    // environment of the run that first listed them.
    return {Engine::SQLite, Engine::PostgreSQL};
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

TestSession::TestSession(const TestSessionOptions& options)
{
    if (!m_dir.isValid())
        throw KoviraError("cannot create a temporary folder");
    session.dialogs = &dialogs;
    session.DataFolder = m_dir.path();
    writeFile(path("Lenguage.ini"), "[GENERAL]\r\nLengType=" + options.language.toLatin1() + "\r\n");
    session.openSettings();
    session.setFinancialYear(2024);
    session.WorkingDate = QDate(2024, 6, 15);
    session.CompName = session.CompNameEng = QStringLiteral("Test Co-operative Credit Society Ltd.");

    if (options.engine == Engine::SQLite) {
        m_settings.engine = Engine::SQLite;
        m_settings.sqliteFile = path("Kovira.db");
    } else {
        auto pg = testPostgres();
        if (pg) {
            m_settings = *pg;
            if (!options.pgDatabase.isEmpty())
                m_settings.database = options.pgDatabase;
            m_settings.schema = QStringLiteral("kt_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
        } else {
            // The case is skipped; the fixture's set-up still finds a
            // database, so it ends quietly and the test body does not run.
            skipWithoutServer();
            m_settings.engine = Engine::SQLite;
            m_settings.sqliteFile = path("Kovira.db");
        }
    }
    session.DbConnection = Database::open(m_settings);
    adminRunsOnceFor(session.db());
    if (options.createSchema)
        startInTurn(session.db());
}

TestSession::~TestSession()
{
    // Whatever a test wrote, the heads' day totals must still agree with the
    // ledger rows: a writer that forgot to note its days shows here.
    if (session.DbConnection && session.db().transactionDepth() == 0) {
        try {
            const QStringList drift = keptTotalDifferences(session.db());
            if (!drift.isEmpty())
                ADD_FAILURE() << drift.join(QLatin1Char('\n')).toStdString();
            // And every account's personal ledger closes on its balance.
            if (session.db().tableExists(QStringLiteral("TranMast")) && session.db().tableExists(QStringLiteral("PipgTran"))
                && session.db().tableExists(QStringLiteral("SaveMast"))) {
                const QStringList wrong = personalLedgerDifferences(session);
                if (!wrong.isEmpty())
                    ADD_FAILURE() << "Personal ledgers that do not close on their account's balance:\n"
                                  << wrong.mid(0, 10).join(QLatin1Char('\n')).toStdString();
            }
        } catch (const KoviraError&) {
        }
    }
    // And the session still holds its database: a screen, dialog or command
    // that made the process drop SQLite's locks shows here.
    if (session.DbConnection && session.db().engine() == Engine::SQLite) {
        try {
            if (session.db().scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
                const QStringList missing = missingSqliteLocks(session.db().settings().sqliteFile);
                if (!missing.isEmpty())
                    ADD_FAILURE() << "The process no longer holds its database: "
                                  << missing.join(QStringLiteral("; ")).toStdString();
            }
        } catch (const KoviraError&) {
        }
    }
    if (m_settings.engine == Engine::PostgreSQL && session.DbConnection) {
        // The stored queries' role of the schema belongs to the server: it
        // goes with the schema, whose tables were all it might read.
        QString role;
        try {
            role = StoredQueryRole(session.db());
        } catch (const DbError&) {
        }
        try {
            session.db().exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_settings.schema));
            if (!role.isEmpty()) {
                // The society's bounds on LIKE go with it; the role is the
                // administrator's to drop.
                session.db().exec(QStringLiteral("DROP SCHEMA IF EXISTS kovira_bounds_%1 CASCADE")
                                      .arg(role.mid(QStringLiteral("kovira_reports_").size())));
                std::optional<ConnectionSettings> admin = testPostgresAdmin();
                if (admin) {
                    admin->database = m_settings.database;
                    // As a start drops the roles of gone schemas.
                    const CatalogueTurn turn = programStartTurn();
                    Database::open(*admin)->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
                }
            }
        } catch (const DbError&) {
        }
    }
    session.DbConnection.reset();
}

std::unique_ptr<Database> TestSession::openAnother() const
{
    return Database::open(m_settings);
}

void TestSession::setLanguage(const QString& language)
{
    session.LenguageIni.WriteValue("GENERAL", "LengType", language);
    session.openSettings();
}

bool tableAnalysed(Database& db, const QString& table)
{
    if (db.engine() == Engine::SQLite)
        return db.tableExists(QStringLiteral("sqlite_stat1"))
               && db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE lower(tbl) = lower(?)"), {table})
                          .toInt() > 0;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_user_tables WHERE schemaname = current_schema() "
                                    "AND relname = lower(?) AND last_vacuum IS NOT NULL AND last_analyze IS NOT NULL"),
                     {table})
               .toInt() > 0;
}

void EngineTest::SetUp()
{
    ts = std::make_unique<TestSession>(options());
}

TestSessionOptions EngineTest::options() const
{
    TestSessionOptions o;
    o.engine = GetParam();
    return o;
}

} // namespace kovira::test
