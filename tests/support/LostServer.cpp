#include "support/LostServer.h"

#include "core/ErrorDisplay.h"
#include "platform/db/Database.h"
#include "support/LedgerChecks.h"

#include <chrono>
#include <thread>

namespace kovira::test {

bool asksToSaveAgain(const QString& words)
{
    return (words.contains(QLatin1String("save it again")) && !words.contains(QLatin1String("do not save it again")))
           || words.contains(QLatin1String("give the command again"));
}

LostServer::LostServer(TestSession& ts) : m_ts(ts)
{
    if (ts.db().engine() != Engine::PostgreSQL)
        return;
    m_direct = ts.openAnother();
    ConnectionSettings through = ts.db().settings();
    m_proxy.emplace(through.host, through.port);
    through.port = m_proxy->port();
    ts.session.DbConnection = Database::open(through);
}

LostServer::~LostServer()
{
    if (active())
        m_ts.session.DbConnection = Database::open(m_direct->settings());
}

void LostServer::meetEachWay(const std::function<void()>& prepare, const std::function<void()>& command,
                             const std::function<qint64(Database&)>& rows, qint64 saves)
{
    if (!active())
        return;
    const auto run = [&] {
        m_ts.dialogs.clear();
        guarded(m_ts.session, QStringLiteral("frmSaveTran"), QStringLiteral("Update"), command);
        return m_ts.dialogs.messages.isEmpty() ? QString() : m_ts.dialogs.messages.last().text;
    };
    const auto endBackend = [&] {
        const QVariant pid = m_ts.db().scalar(QStringLiteral("SELECT pg_backend_pid()"));
        Database* admin = m_direct.get();
        admin->exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        for (int i = 0; i < 100 && admin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"),
                                                 {pid}).toInt() > 0;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    struct Way {
        const char* name;
        std::function<void()> lose;
        bool away;
    };
    const std::vector<Way> ways = {
        {"the desk's backend ended", endBackend, false},
        {"the server restarted", [&] { m_proxy->cut(false); }, false},
        {"the server away", [&] { m_proxy->cut(true); }, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        prepare();
        const qint64 before = rows(*m_direct);
        way.lose();
        const QString lost = run();
        EXPECT_TRUE(lost.startsWith(QLatin1String("The connection to the database server was lost")))
            << lost.toStdString();
        EXPECT_TRUE(lost.contains(way.away ? QLatin1String("cannot be reached now") : QLatin1String("taken up again")))
            << lost.toStdString();
        EXPECT_EQ(rows(*m_direct), before);
        if (way.away) {
            const QString still = run();
            EXPECT_TRUE(still.startsWith(QLatin1String("The database server cannot be reached"))) << still.toStdString();
            EXPECT_EQ(rows(*m_direct), before);
            m_proxy->back();
        }
        const QString after = run();
        EXPECT_TRUE(after.isEmpty() && m_ts.dialogs.errors.isEmpty())
            << after.toStdString()
            << (m_ts.dialogs.errors.isEmpty() ? std::string() : m_ts.dialogs.errors.last().description.toStdString());
        EXPECT_EQ(rows(*m_direct), before + saves);
    }
}

void LostServer::meetEachLostAnswer(const std::function<void()>& prepare, const std::function<void()>& command,
                                    const std::function<qint64(Database&)>& rows, qint64 saves,
                                    const std::function<void(const QString&, const QStringList&)>& told)
{
    if (!active())
        return;
    // Runs the command under the guard; everything the desk said.
    const auto run = [&](const std::function<void()>& what) {
        m_ts.dialogs.clear();
        guarded(m_ts.session, QStringLiteral("frmSaveTran"), QStringLiteral("Update"), what);
        return m_ts.dialogs.said();
    };
    const auto asksAgain = [](const QStringList& words) { return !words.isEmpty() && asksToSaveAgain(words.last()); };
    struct Way {
        const char* name;
        ServerProxy::AtCommit at;
        bool away;
    };
    const std::vector<Way> ways = {
        {"the answer to the COMMIT lost", ServerProxy::AtCommit::DropAnswer, false},
        {"the answer lost and the server away a while", ServerProxy::AtCommit::DropAnswer, true},
        {"the connection cut just after the answer", ServerProxy::AtCommit::CutAfterAnswer, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        prepare();
        const qint64 before = rows(*m_direct);
        m_proxy->atNextCommit(way.at, way.away);
        QStringList words = run(command);
        EXPECT_TRUE(m_proxy->commitMet()) << "the command sent no COMMIT";
        m_proxy->atNextCommit(ServerProxy::AtCommit::Relay);
        if (way.away) {
            EXPECT_TRUE(words.join(' ').contains(QLatin1String("not yet known whether the entry was saved")))
                << words.join(" | ").toStdString();
            m_proxy->back();
            words << run(command);
        }
        for (int tries = 0; tries < 3 && asksAgain(words); ++tries)
            words << run(command);
        const QString all = words.join(QStringLiteral(" | "));
        EXPECT_FALSE(all.contains(QLatin1String("nothing of it was saved")) || all.contains(QLatin1String("nothing of the entry")))
            << all.toStdString();
        EXPECT_FALSE(all.contains(QLatin1String("another desk"))) << all.toStdString();
        EXPECT_EQ(rows(*m_direct), before + saves) << all.toStdString();
        const QStringList drift = keptTotalDifferences(*m_direct);
        EXPECT_TRUE(drift.isEmpty()) << drift.join('\n').toStdString();
        if (told)
            told(QString::fromLatin1(way.name), words);
        // The clerk's next command meets what the connection cut after the
        // answer left, and takes it up again.
        run([&] { m_ts.db().scalar(QStringLiteral("SELECT 1")); });
    }
}

} // namespace kovira::test
