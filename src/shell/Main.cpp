#include "shell/Main.h"

#include "core/Language.h"
#include "core/Notice.h"

#include "admin/UserAccounts.h"
#include "admin/frmAskDataSource.h"
#include "admin/frmAttechDataBase.h"
#include "admin/frmFirstAdmin.h"
#include "forms/QtDialogs.h"
#include "forms/QtVoucherDrillDown.h"
#include "core/Session.h"
#include "shell/DatabaseSchema.h"
#include "platform/db/DatabaseSaid.h"
#include "core/ConnectionString.h"
#include "shell/DefaultSettings.h"
#include "shell/QtMenuDispatch.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "shell/frmAskYears.h"
#include "shell/frmSplesh.h"
#include "shell/mdiBank.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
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

// Is the failure that of a file that is there but holds no database?
bool notADatabase(const ConnectionSettings& cs, const QString& why)
{
    if (cs.engine != Engine::SQLite || !QFileInfo(cs.sqliteFile).isFile())
        return false;
    const QString w = why.toLower();
    return w.contains(QLatin1String("not a database")) || w.contains(QLatin1String("malformed"))
           || w.contains(QLatin1String("encrypted"));
}

// Is the failure that of a server role that may not make or change the
// program's tables (it does not own the database or its schema)?
bool notOwner(const ConnectionSettings& cs, const KoviraError& e)
{
    return cs.engine == Engine::PostgreSQL && e.number() == 42501;
}

} // namespace

bool ConnectDatabase(Session& session)
{
    for (;;) {
        ConnectionSettings cs;
        QString why;
        bool attach = false;
        try {
            cs = connectionFromSettings(session.LenguageIni, session.DbName, session.DataFolder);
            session.DbConnection = Database::open(cs);
        } catch (const KoviraError& e) {
            session.DbConnection.reset();
            why = e.description();
            attach = notADatabase(cs, why);
        }
        QString problem;
        if (session.DbConnection) {
            // What the start was doing when it failed: bringing the schema up
            // to date, or taking the society's settings.
            bool upgrading = true;
            // The society's schema: the one the session took at its start.
            const QString schema = session.db().ownSchema();
            try {
                const QStringList said = ensureSchema(session.db());
                upgrading = false;
                for (const QString& words : said)
                    Notice(session, QStringLiteral("Database"), words, MessageIcon::Information);
                prepareSocietySettings(session);
                // The schema the first start took is the desk's from now on.
                if (cs.engine == Engine::PostgreSQL && cs.schema.isEmpty())
                    recordSchema(session.LenguageIni, session.db().ownSchema());
                // The desk's name in the marks, and a save an earlier run
                // waited to learn, told at the login.
                session.db().keepWaitsIn(session.deskFile());
                return true;
            } catch (const KoviraError& e) {
                session.DbConnection.reset();
                // The server's own words: at the start nothing is being saved.
                const QString said = DatabaseSaid(e).isEmpty()
                                         ? e.description()
                                         : QStringLiteral("What the server said: %1").arg(DatabaseSaid(e));
                const QString database =
                    cs.database + (schema.isEmpty() ? QString() : QStringLiteral(" (or its schema %1)").arg(schema));
                // A role refused a read (the tables the start looks at first)
                // or the society's settings may not work with the society's
                // data; one refused a change of the schema does not own it.
                // Another data source (or user) may be named.
                const auto* refused = dynamic_cast<const DbError*>(&e);
                const bool read = refused && refused->sql().trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
                if (notOwner(cs, e) && (read || !upgrading)) {
                    problem = QStringLiteral("The user %1 may not read or change the society's tables in the "
                                             "database %2. Give that user the rights to them, or give the program a "
                                             "role of its own that owns them, as the README says, or name another "
                                             "data source or user. %3")
                                  .arg(cs.user, database, said);
                } else if (notOwner(cs, e) && upgrading) {
                    problem = QStringLiteral("The database could not be brought up to date: the user %1 does not own "
                                             "the society's database %2. Give the program a role of its own that owns "
                                             "it, as the README says, or name another data source or user. %3")
                                  .arg(cs.user, database, said);
                } else {
                    ShowError(session, e.number(), QStringLiteral("mdiBank"), QStringLiteral("Load"),
                              upgrading ? QStringLiteral("The database could not be brought up to date: %1").arg(said)
                                        : QStringLiteral("The society's settings could not be taken from the database: %1")
                                              .arg(said));
                    return false;
                }
            }
        }
        if (problem.isEmpty())
            problem = QStringLiteral("The database could not be opened: %1").arg(why);
        if (attach) {
            frmAttechDataBase screen(session, problem);
            session.dlg().showModal(&screen);
            if (!screen.attached())
                return false;
        } else {
            frmAskDataSource screen(session, problem);
            session.dlg().showModal(&screen);
            if (!screen.saved())
                return false;
            // The database just named is the one to open now.
            session.DbName = session.LenguageIni.GetValue(QStringLiteral("DataString"), QStringLiteral("DataBaseName"));
        }
    }
}

bool AskFirstAdministrator(Session& session)
{
    bool any = false;
    if (!screens::runCommand(session, QStringLiteral("frmFirstAdmin"), QStringLiteral("Load"),
                           [&] { any = hasUsers(session.db()); }))
        return false;
    if (any)
        return true;
    frmFirstAdmin screen(session);
    session.dlg().showModal(&screen);
    if (screen.created()) {
        screens::tell(session,
                    QStringLiteral("The administrator \"%1\" has been created. Log in through Tools, Login.")
                        .arg(screen.createdName()),
                    screen.windowTitle(), MessageIcon::Information);
        return true;
    }
    screens::tell(session,
                QStringLiteral("The database has no users, so nobody can log in. The program asks for the first "
                               "administrator again at its next start."),
                screen.windowTitle(), MessageIcon::Warning);
    return false;
}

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
    session.DataFolder = QDir(chooseDataFolder(parser)).absolutePath();
    if (!QDir().mkpath(session.DataFolder)) {
        std::fprintf(stderr, "Cannot create the data folder %s\n", qPrintable(session.DataFolder));
        return 1;
    }
    try {
        prepareSettingsFiles(session.DataFolder);
        session.openSettings();
    } catch (const KoviraError& e) {
        ErrorReport report;
        report.screen = QStringLiteral("Kovira");
        report.procedure = QStringLiteral("Main");
        report.description = e.description();
        dialogs.error(report);
        return 1;
    }

    // The screens before the main window come and go without ending the
    // program when they close.
    QApplication::setQuitOnLastWindowClosed(false);

    // The financial year and the working date; Cancel ends the program here.
    {
        frmAskYears years(session);
        dialogs.showModal(&years);
        if (!years.accepted())
            return 0;
    }

    frmSplesh splash;
    splash.show();
    QApplication::processEvents();

    if (!ConnectDatabase(session))
        return 1;

    mdiBank window(session);
    ScreenRegistry screens;
    registerProgramScreens(screens);
    registerVoucherScreens(voucherScreens());
    installNamedScreens(session, screens);
    installShellMenus(window, std::move(screens));
    dialogs.setParent(&window);
    window.show();
    splash.close();
    QApplication::setQuitOnLastWindowClosed(true);
    // A database without users asks for its first administrator as soon as
    // the main window stands.
    QTimer::singleShot(0, &window, [&session] {
        // Said once, as the desk starts: without the Gujarati display font
        // its captions and printouts read as Latin letters.
        if (const QString missing = MissingGujaratiFontNotice(session); !missing.isEmpty())
            Notice(session, QStringLiteral("Kovira"), missing, MessageIcon::Warning);
        AskFirstAdministrator(session);
    });
    return app.exec();
}

} // namespace kovira
