#include "shell/Main.h"

#include "core/QtDialogs.h"
#include "core/Session.h"
#include "core/schema.h"
#include "shell/mdiBank.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>

namespace kovira {

namespace {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString chooseDataFolder(const QCommandLineParser& parser)
{
    if (parser.isSet(QStringLiteral("data")))
        return parser.value(QStringLiteral("data"));
    const QString env = qEnvironmentVariable("KOVIRA_DATA");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

int Main(int argc, char** argv)
{
#ifdef Q_OS_LINUX
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "Kovira is a desktop program and needs a graphical display, but none was found "
                     "(DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Start it from a desktop session, or run it under a virtual display such as "
                     "'xvfb-run scripts/run'.\n");
        return 2;
    }
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kovira"));
    QApplication::setOrganizationName(QStringLiteral("Kovira"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Back office of a cooperative credit society"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("data"), QStringLiteral("Folder of the settings files and the database."),
                      QStringLiteral("DIR")});
    parser.process(app);

    Session session;
    QtDialogs dialogs;
    session.dialogs = &dialogs;
    session.DataFolder = chooseDataFolder(parser);
    if (!QDir().mkpath(session.DataFolder)) {
        std::fprintf(stderr, "Cannot create the data folder %s\n", qPrintable(session.DataFolder));
        return 1;
    }
    try {
        session.openSettings();
        ConnectionSettings cs;
        cs.engine = Engine::SQLite;
        cs.sqliteFile = QDir(session.DataFolder).filePath(QStringLiteral("Kovira.db"));
        session.DbConnection = Database::open(cs);
        ensureSchema(session.db());
    } catch (const KoviraError& e) {
        ErrorReport report;
        report.screen = QStringLiteral("Kovira");
        report.procedure = QStringLiteral("Main");
        report.description = e.description();
        dialogs.error(report);
        return 1;
    }
    const QDate today = QDate::currentDate();
    session.setFinancialYear(today.month() >= 4 ? today.year() : today.year() - 1);
    session.WorkingDate = today;

    mdiBank window(session);
    dialogs.setParent(&window);
    window.show();
    return app.exec();
}

} // namespace kovira
