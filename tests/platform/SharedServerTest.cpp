// Societies that share one PostgreSQL server, laid out as the README lays
// them out, statement for statement: an administrator's role owns the shared
// database, PUBLIC keeps no right in it, each society has a login with a
// connection limit and a schema of its own, and what the first start's words
// ask of the administrator is run as written.

#include "support/TestSession.h"

#include "admin/DatabaseBackup.h"
#include "platform/db/ServerLikeBounds.h"
#include "registers/StoredQueries.h"
#include "shell/DatabaseSchema.h"
#include "shell/DefaultSettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace kovira;
using namespace kovira::test;

namespace {

class SharedServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin = testPostgresAdmin();
        if (!admin)
            GTEST_SKIP() << "No PostgreSQL server is named by KOVIRA_TEST_PG";
        name = QStringLiteral("kt_shared_%1").arg(QCoreApplication::applicationPid());
        societies = name;
        restored = name + "_restored";
        logins = {name + "_a", name + "_b"};
        const CatalogueTurn turn = serverCatalogueTurn();
        dropAll();
        std::unique_ptr<Database> a = Database::open(*admin);
        // The README's layout, its names those of the test.
        const QString both = logins.join(QStringLiteral(", "));
        for (const QString& sql :
             {QStringLiteral("CREATE ROLE %1_admin NOLOGIN").arg(name),
              QStringLiteral("CREATE DATABASE %1 OWNER %2_admin TEMPLATE template0 LC_CTYPE 'C'").arg(societies, name),
              QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(societies),
              QStringLiteral("CREATE ROLE %1 LOGIN CONNECTION LIMIT 20").arg(logins[0]),
              QStringLiteral("CREATE ROLE %1 LOGIN CONNECTION LIMIT 20").arg(logins[1]),
              QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2").arg(societies, both),
              QStringLiteral("GRANT SET ON PARAMETER temp_file_limit TO %1").arg(both)})
            a->exec(sql);
        layOut(societies, logins);
    }
    void TearDown() override
    {
        if (admin && !name.isEmpty()) {
            const CatalogueTurn turn = serverCatalogueTurn();
            dropAll();
        }
    }
    void dropAll()
    {
        std::unique_ptr<Database> a = Database::open(*admin);
        for (const QString& database : {societies, restored})
            a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        for (const QString& login : logins) {
            if (a->scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?", {login}).toInt() == 0)
                continue;
            for (const QSqlRecord& r : a->records("SELECT g.rolname FROM pg_roles g JOIN pg_auth_members m ON "
                                                  "m.roleid = g.oid WHERE m.member = (SELECT oid FROM pg_roles WHERE "
                                                  "rolname = ?)",
                                                  {login}))
                a->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(r.value(0).toString()));
            a->exec(QStringLiteral("REVOKE ALL ON PARAMETER temp_file_limit FROM %1").arg(login));
            a->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(login));
        }
        a->exec(QStringLiteral("DROP ROLE IF EXISTS %1_maker").arg(name));
        a->exec(QStringLiteral("DROP ROLE IF EXISTS %1_admin").arg(name));
    }
    // What the README has an administrator run in a society's database: no
    // one but its owner creates in public, the extension in a schema of its
    // own, and a schema for each of the societies `schemas` names.
    void layOut(const QString& database, const QStringList& schemas) const
    {
        std::unique_ptr<Database> d = Database::open(inside(database));
        for (const QString& sql : {QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"),
                                   QStringLiteral("CREATE SCHEMA kovira_extensions"),
                                   QStringLiteral("GRANT USAGE ON SCHEMA kovira_extensions TO PUBLIC"),
                                   QStringLiteral("CREATE EXTENSION citext WITH SCHEMA kovira_extensions")})
            d->exec(sql);
        for (const QString& schema : schemas)
            d->exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %1").arg(schema));
    }
    ConnectionSettings inside(const QString& database) const
    {
        ConnectionSettings s = *admin;
        s.database = database;
        s.schema.clear();
        return s;
    }
    ConnectionSettings desk(int society, const QString& database) const
    {
        ConnectionSettings s = *testPostgres();
        s.database = database;
        s.user = logins[society];
        s.schema = logins[society];
        return s;
    }
    // A desk's start: its words, or its refusal's.
    QStringList start(const ConnectionSettings& settings, std::unique_ptr<Database>* kept = nullptr)
    {
        try {
            std::unique_ptr<Database> db = Database::open(settings);
            const QStringList said = startInTurn(*db);
            if (kept)
                *kept = std::move(db);
            return said;
        } catch (const KoviraError& e) {
            return {QStringLiteral("refused: ") + e.description()};
        }
    }
    // What the words ask a server administrator to run once in a database.
    static QStringList askedOfAdministrator(const QString& words)
    {
        static const QRegularExpression asked(
            QStringLiteral("A server administrator runs once, in the database \\S+: (.*?;) The program then"));
        const QRegularExpressionMatch m = asked.match(words);
        if (!m.hasMatch())
            return {};
        QStringList statements;
        for (const QString& s : m.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                statements << s.trimmed();
        return statements;
    }

    std::optional<ConnectionSettings> admin;
    QString name, societies, restored;
    QStringList logins;
};

// Both societies start in the layout as written; the first start's words
// give every statement the administrator runs for its stored queries at
// once, and the README's way of naming them gives the same names; once they
// are run, each society's stored query, backup and restore work, and the
// next start says nothing more.
TEST_F(SharedServerTest, TheReadmesLayoutGivesWorkingStoredQueriesBackupsAndRestores)
{
    QTemporaryDir folder;
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(logins[s].toStdString());
        const QString said = start(desk(s, societies)).join('\n');
        const QStringList statements = askedOfAdministrator(said);
        ASSERT_FALSE(statements.isEmpty()) << said.toStdString();
        // The README names the role and the bounds by 16 digits of the
        // database's and the schema's names.
        const QString digits = QString::fromLatin1(
            QCryptographicHash::hash((societies + '.' + logins[s]).toUtf8(), QCryptographicHash::Md5).toHex().left(16));
        EXPECT_EQ(statements, (QStringList{
                                  QStringLiteral("CREATE ROLE kovira_reports_%1 NOLOGIN NOINHERIT").arg(digits),
                                  QStringLiteral("GRANT kovira_reports_%1 TO %2").arg(digits, logins[s]),
                                  QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO kovira_reports_%2")
                                      .arg(societies, digits),
                                  QStringLiteral("CREATE SCHEMA kovira_bounds_%1 AUTHORIZATION %2").arg(digits, logins[s]),
                              }));
        {
            const CatalogueTurn turn = serverCatalogueTurn();
            std::unique_ptr<Database> a = Database::open(inside(societies));
            for (const QString& sql : statements)
                a->exec(sql);
        }
        std::unique_ptr<Database> db;
        EXPECT_EQ(start(desk(s, societies), &db), QStringList());
        ASSERT_TRUE(db);
        db->exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', ?)", {QStringLiteral("Member of %1").arg(s)});
        const ReportRows rows = RunStoredQuery(*db, "SELECT Name FROM MMMember WHERE Name LIKE 'member%'");
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.text(0, 0), QStringLiteral("Member of %1").arg(s));
    }
    // Each society's backup, and its restore by the administrator into a
    // database laid out as the README lays one out.
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(logins[s].toStdString());
        TestSession ts(TestSessionOptions{Engine::SQLite, false, "English"});
        ts.session.DbConnection = Database::open(desk(s, societies));
        ensureSchema(ts.db());
        prepareSocietySettings(ts.session);
        const QString file = BackupDatabase(ts.session, folder.path(), "society" + QString::number(s)).file;
        ts.session.DbConnection.reset();
        {
            const CatalogueTurn turn = serverCatalogueTurn();
            std::unique_ptr<Database> a = Database::open(*admin);
            a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(restored));
            a->exec(QStringLiteral("CREATE DATABASE %1 OWNER %2_admin TEMPLATE template0 LC_CTYPE 'C'").arg(restored, name));
            a->exec(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(restored));
            a->exec(QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2").arg(restored, logins[s]));
            layOut(restored, {});
        }
        const ConnectionSettings a = inside(restored);
        QProcess restore;
        restore.start("pg_restore", {"--exit-on-error", "--single-transaction", "--no-password", "--host", a.host,
                                     "--port", QString::number(a.port), "--username", a.user, "--dbname", restored,
                                     file});
        ASSERT_TRUE(restore.waitForFinished(60000));
        EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
        std::unique_ptr<Database> back;
        const QStringList said = start(desk(s, restored), &back);
        ASSERT_TRUE(back) << said.join('\n').toStdString();
        EXPECT_EQ(back->scalar("SELECT Name FROM MMMember WHERE Mno = '000001'").toString(),
                  QStringLiteral("Member of %1").arg(s));
        // The restored society's own stored-query role goes with it.
        back.reset();
        const CatalogueTurn turn = serverCatalogueTurn();
        Database::open(*admin)->exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(restored));
    }
}

// A society's login that may create roles, itself or as a member of a role
// that may, could grant itself the other society's login on a server before
// PostgreSQL 16: its start is refused in words naming the statement that
// ends it, before anything of the society is read.
TEST_F(SharedServerTest, ALoginThatMayCreateRolesOnAServerBefore16IsRefused)
{
    std::unique_ptr<Database> a = Database::open(inside(societies));
    const bool before16 = a->scalar("SELECT current_setting('server_version_num')::int < 160000").toBool();
    const struct {
        const char* what;
        QString set, undo, words;
    } cases[] = {
        {"itself", QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(logins[0]),
         QStringLiteral("ALTER ROLE %1 NOCREATEROLE").arg(logins[0]),
         QStringLiteral("ALTER ROLE %1 NOCREATEROLE;").arg(logins[0])},
        {"as a member", QStringLiteral("CREATE ROLE %1_maker NOLOGIN CREATEROLE; GRANT %1_maker TO %2").arg(name, logins[0]),
         QStringLiteral("DROP ROLE %1_maker").arg(name), QStringLiteral("ALTER ROLE %1_maker NOCREATEROLE;").arg(name)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const CatalogueTurn turn = serverCatalogueTurn();
            for (const QString& sql : c.set.split(QStringLiteral("; ")))
                a->exec(sql);
        }
        const QStringList said = start(desk(0, societies));
        {
            const CatalogueTurn turn = serverCatalogueTurn();
            a->exec(c.undo);
        }
        if (before16) {
            ASSERT_EQ(said.size(), 1);
            EXPECT_TRUE(said.first().startsWith("refused: ") && said.first().contains("may create roles")
                        && said.first().contains(c.words))
                << said.first().toStdString();
        } else {
            EXPECT_FALSE(said.join(' ').startsWith("refused: ")) << said.join('\n').toStdString();
        }
        EXPECT_FALSE(start(desk(0, societies)).join(' ').startsWith("refused: "));
    }
}

// Where one society's login owns the database (the layout for a society
// alone) another society's desk there still starts, reads and runs its
// stored queries whatever that owner sets for the database: a library to
// load into every session, the society's views refused, the program's own
// sorts sent to temporary files of no size. A start that fails says the
// server's first error.
TEST_F(SharedServerTest, WhatTheDatabasesOwnerSetsStopsNoOtherSocietysDesk)
{
    const QString own = restored;
    {
        const CatalogueTurn turn = serverCatalogueTurn();
        std::unique_ptr<Database> a = Database::open(*admin);
        a->exec(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 LC_CTYPE 'C'").arg(own, logins[0]));
        layOut(own, {logins[1]});
    }
    const QStringList statements = askedOfAdministrator(start(desk(1, own)).join('\n'));
    {
        const CatalogueTurn turn = serverCatalogueTurn();
        std::unique_ptr<Database> d = Database::open(inside(own));
        for (const QString& sql : statements)
            d->exec(sql);
    }
    {
        std::unique_ptr<Database> b;
        ASSERT_EQ(start(desk(1, own), &b), QStringList()) << statements.join("; ").toStdString();
        b->exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Asha')");
    }
    std::unique_ptr<Database> owner = Database::open(desk(0, own));
    const bool restricts =
        owner->scalar("SELECT COUNT(*) FROM pg_settings WHERE name = 'restrict_nonsystem_relation_kind'").toInt() > 0;
    QList<QStringList> cases{{"local_preload_libraries = 'nosuchlibrary'"}, {"work_mem = 64", "temp_file_limit = 0"},
                             {"hash_mem_multiplier = 1000", "work_mem = '2GB'"}};
    if (restricts)
        cases << QStringList{"restrict_nonsystem_relation_kind = 'view'"};
    for (const QStringList& set : cases) {
        SCOPED_TRACE(set.join(", ").toStdString());
        for (const QString& s : set)
            owner->exec(QStringLiteral("ALTER DATABASE %1 SET %2").arg(own, s));
        std::unique_ptr<Database> b;
        const QStringList said = start(desk(1, own), &b);
        for (const QString& s : set)
            owner->exec(QStringLiteral("ALTER DATABASE %1 RESET %2").arg(own, s.section(' ', 0, 0)));
        ASSERT_TRUE(b) << said.join('\n').toStdString();
        EXPECT_EQ(said, QStringList());
        EXPECT_EQ(b->scalar("SELECT COUNT(*) FROM ShareIndex WHERE Name = 'ASHA'").toInt(), 1);
        EXPECT_EQ(RunStoredQuery(*b, "SELECT Name FROM ShareIndex ORDER BY Name").rowCount(), 1);
    }
}

} // namespace
