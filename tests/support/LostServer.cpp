#include "support/LostServer.h"

#include "core/ErrorDisplay.h"
#include "platform/db/Database.h"

#include <chrono>
#include <thread>

namespace kovira::test {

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

} // namespace kovira::test
