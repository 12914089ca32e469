// Writes a synthetic society into a database, for the benchmarks.
//
//   kovira_society_gen --out FILE [--members N] [--accounts N] [--years N] [--rows N] [--seed N]
//   kovira_society_gen --pg "host=... port=... user=... dbname=... schema=..." [sizes as above]
//
// The defaults are small; bench/README.md gives the full-size command.

#include "SyntheticSociety.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    SocietySize size;
    ConnectionSettings cs;
    cs.engine = Engine::SQLite;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString key = args[i], value = args[i + 1];
        bool ok = true;
        if (key == "--out") cs.sqliteFile = value;
        else if (key == "--pg") cs = postgresSettings(value);
        else if (key == "--members") size.members = value.toInt(&ok);
        else if (key == "--accounts") size.accounts = value.toInt(&ok);
        else if (key == "--years") size.years = value.toInt(&ok);
        else if (key == "--rows") size.rows = value.toLongLong(&ok);
        else if (key == "--seed") size.seed = value.toUInt(&ok);
        else ok = false;
        if (!ok || (key != "--out" && key != "--pg" && key != "--seed" && value.toLongLong() <= 0)) {
            std::fprintf(stderr, "bad argument %s %s\n", qPrintable(key), qPrintable(value));
            return 2;
        }
    }
    if (args.size() % 2 == 0 || (cs.engine == Engine::SQLite && cs.sqliteFile.isEmpty())) {
        std::fprintf(stderr, "usage: %s --out FILE | --pg CONNECTION [--members N] [--accounts N] [--years N] "
                             "[--rows N] [--seed N]\n", argv[0]);
        return 2;
    }
    try {
        if (cs.engine == Engine::SQLite) {
            QFile::remove(cs.sqliteFile);
            QFile::remove(cs.sqliteFile + "-wal");
            QFile::remove(cs.sqliteFile + "-shm");
        }
        auto db = Database::open(cs);
        if (cs.engine == Engine::PostgreSQL && !cs.schema.isEmpty()) {
            db->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(cs.schema));
            db = Database::open(cs);
        }
        QElapsedTimer timer;
        timer.start();
        const SocietyFacts facts = generateSociety(*db, size, [&](const QString& s) {
            std::printf("%7.1f s  %s\n", timer.elapsed() / 1000.0, qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("%lld rows from %s to %s, %lld heads, in %.1f s\n", facts.rows,
                    qPrintable(facts.firstDay.toString(Qt::ISODate)), qPrintable(facts.lastDay.toString(Qt::ISODate)),
                    qint64(facts.heads.size()), timer.elapsed() / 1000.0);
    } catch (const KoviraError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
