#include "admin/frmAskDataSource.h"

#include "core/Session.h"
#include "core/ConnectionString.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovira {

frmAskDataSource::frmAskDataSource(Session& session, const QString& problem, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmAskDataSource"));
    setWindowTitle(QStringLiteral("Data Source"));

    lblProblem = new QLabel(problem, this);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    lblProblem->setVisible(!problem.isEmpty());

    auto* lblEngine = dialogLabel(this, "lblEngine", QStringLiteral("Database"));
    cboEngine = new QComboBox(this);
    cboEngine->setObjectName(QStringLiteral("cboEngine"));
    cboEngine->addItems({QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")});
    lblDataSource = dialogLabel(this, "lblDataSource", QStringLiteral("Data Source"));
    txtDataSource = new QLineEdit(this);
    txtDataSource->setObjectName(QStringLiteral("txtDataSource"));
    txtDataSource->setPlaceholderText(QStringLiteral("host name, empty for this computer"));
    lblPort = dialogLabel(this, "lblPort", QStringLiteral("Port"));
    txtPort = new QLineEdit(QStringLiteral("5432"), this);
    txtPort->setObjectName(QStringLiteral("txtPort"));
    lblUser = dialogLabel(this, "lblUser", QStringLiteral("User ID"));
    txtUser = new QLineEdit(this);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    lblDataBase = dialogLabel(this, "lblDataBase", QStringLiteral("Database Name"));
    txtDataBase = new QLineEdit(this);
    txtDataBase->setObjectName(QStringLiteral("txtDataBase"));
    cmdBrowse = dialogButton(this, "cmdBrowse", QStringLiteral("..."));
    cmdSave = dialogButton(this, "cmdSave", QStringLiteral("Save"));
    cmdExit = dialogButton(this, "cmdExit", QStringLiteral("Exit"));
    cmdWriteSettings = dialogButton(this, "cmdWriteSettings", QStringLiteral("Write Settings to Files"));
    cmdWriteSettings->setToolTip(QStringLiteral("Writes the society's settings (Policy.ini, CompInfo.ini), which "
                                                "the database keeps, into files of a folder."));
    cmdReadSettings = dialogButton(this, "cmdReadSettings", QStringLiteral("Read Settings from Files"));
    cmdReadSettings->setToolTip(QStringLiteral("Takes Policy.ini and CompInfo.ini of a folder, as edited since they "
                                               "were written, into the database for every desk."));
    // Only on a database that is open, and only for an administrator.
    for (QPushButton* b : {cmdWriteSettings, cmdReadSettings}) {
        b->setVisible(problem.isEmpty() && m_session.DbConnection);
        b->setEnabled(m_session.CurrentUserIsAdmin);
    }

    for (QLineEdit* e : {txtDataSource, txtPort, txtUser, txtDataBase}) {
        QFont f = e->font();
        f.setFamily(QStringLiteral("Verdana"));
        e->setFont(f);
    }

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(lblEngine, 0, 0);
    grid->addWidget(cboEngine, 0, 1, 1, 2);
    grid->addWidget(lblDataSource, 1, 0);
    grid->addWidget(txtDataSource, 1, 1, 1, 2);
    grid->addWidget(lblPort, 2, 0);
    grid->addWidget(txtPort, 2, 1, 1, 2);
    grid->addWidget(lblUser, 3, 0);
    grid->addWidget(txtUser, 3, 1, 1, 2);
    grid->addWidget(lblDataBase, 4, 0);
    grid->addWidget(txtDataBase, 4, 1);
    grid->addWidget(cmdBrowse, 4, 2);
    grid->setColumnStretch(1, 1);
    auto* note = new QLabel(QStringLiteral("The PostgreSQL password is not kept here: give it in PGPASSWORD "
                                           "or in the password file of the PostgreSQL client (~/.pgpass)."),
                            this);
    note->setObjectName(QStringLiteral("lblPasswordNote"));
    note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdWriteSettings);
    buttons->addWidget(cmdReadSettings);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProblem);
    layout->addWidget(frame);
    layout->addWidget(note);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // Load: the keys as they stand. The stored name belongs to the engine
    // the keys name; the other engine starts from its own default.
    const DataSourceKeys keys = readDataSourceKeys(m_session.LenguageIni);
    txtDataSource->setText(keys.DataSource);
    int engine = 0;
    try {
        const ConnectionSettings cs =
            parseConnectionString(buildConnectionString(keys.DataString, QStringLiteral("x"), keys.DataSource),
                                  m_session.DataFolder);
        engine = cs.engine == Engine::PostgreSQL ? 1 : 0;
        if (cs.engine == Engine::PostgreSQL) {
            txtPort->setText(QString::number(cs.port));
            txtUser->setText(cs.user);
            m_schema = cs.schema;
        }
    } catch (const KoviraError&) {
    }
    m_databaseNames[0] = defaultDatabaseFileName();
    m_databaseNames[engine] = keys.DataBaseName;
    m_shownEngine = engine;
    txtDataBase->setText(keys.DataBaseName);
    cboEngine->setCurrentIndex(engine);
    engineChanged();

    connect(cboEngine, &QComboBox::currentIndexChanged, this, &frmAskDataSource::engineChanged);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmAskDataSource::browse);
    connect(cmdSave, &QPushButton::clicked, this, &frmAskDataSource::save);
    connect(cmdWriteSettings, &QPushButton::clicked, this, &frmAskDataSource::writeSettings);
    connect(cmdReadSettings, &QPushButton::clicked, this, &frmAskDataSource::readSettings);
    connect(cmdExit, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
    onEscape(this, [this] { screens::closeScreen(this); });
}

void frmAskDataSource::engineChanged()
{
    const int engine = cboEngine->currentIndex() == 1 ? 1 : 0;
    const bool server = engine == 1;
    // A database file is no database name on a server, nor the reverse: the
    // box shows the name typed for the chosen engine.
    if (engine != m_shownEngine) {
        m_databaseNames[m_shownEngine] = txtDataBase->text();
        txtDataBase->setText(m_databaseNames[engine]);
        m_shownEngine = engine;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataSource, txtDataSource, lblPort, txtPort, lblUser, txtUser})
        w->setVisible(server);
    cmdBrowse->setVisible(!server);
    lblDataBase->setText(server ? QStringLiteral("Database Name") : QStringLiteral("Database File"));
}

void frmAskDataSource::browse()
{
    FileRequest r;
    r.kind = FileChoice::Save;  // an existing file, or the name of a new one
    r.title = QStringLiteral("Database File");
    r.folder = m_session.DataFolder;
    r.filter = QStringLiteral("Database (*.db *.sqlite *.sqlite3);;All files (*)");
    const QString path = m_session.dlg().chooseFile(r);
    if (!path.isEmpty())
        txtDataBase->setText(path);
}

void frmAskDataSource::save()
{
    const bool server = cboEngine->currentIndex() == 1;
    DataSourceKeys keys;
    keys.DataBaseName = txtDataBase->text().trimmed();
    if (server) {
        bool ok = false;
        const int port = txtPort->text().trimmed().toInt(&ok);
        if (!ok || port <= 0 || port > 65535) {
            screens::tell(m_session, QStringLiteral("Please enter the port of the server as a number from 1 to 65535."),
                        windowTitle(), MessageIcon::Warning);
            txtPort->setFocus();
            return;
        }
        if (keys.DataBaseName.isEmpty()) {
            screens::tell(m_session, QStringLiteral("Please enter the name of the database."), windowTitle(),
                        MessageIcon::Warning);
            txtDataBase->setFocus();
            return;
        }
        const QString user = txtUser->text().trimmed();
        if (user.contains(QLatin1Char(';')) || keys.DataBaseName.contains(QLatin1Char(';'))
            || txtDataSource->text().contains(QLatin1Char(';'))) {
            screens::tell(m_session, QStringLiteral("The names may not hold the character \";\"."), windowTitle(),
                        MessageIcon::Warning);
            return;
        }
        keys.DataSource = txtDataSource->text().trimmed();
        // The society's schema stays as the settings name it (or as the
        // session took it): a start never falls back on another society's.
        QString schema = m_schema;
        if (schema.isEmpty() && m_session.DbConnection && m_session.db().engine() == Engine::PostgreSQL)
            schema = m_session.db().ownSchema();
        keys.DataString = dataStringPrefix(Engine::PostgreSQL, port, user, schema);
    } else {
        if (keys.DataBaseName.contains(QLatin1Char(';'))) {
            screens::tell(m_session, QStringLiteral("The file name may not hold the character \";\"."), windowTitle(),
                        MessageIcon::Warning);
            return;
        }
        keys.DataString = dataStringPrefix(Engine::SQLite);
        // The file as the next start opens it (a name without a folder is in
        // the data folder); a new name makes a new database there.
        const QString file =
            parseConnectionString(buildConnectionString(keys.DataString, keys.DataBaseName, QString()),
                                  m_session.DataFolder)
                .sqliteFile;
        if (const QString why = databaseFileRefusal(file); !why.isEmpty()) {
            screens::tell(m_session, why, windowTitle(), MessageIcon::Warning);
            txtDataBase->setFocus();
            return;
        }
    }
    writeDataSourceKeys(m_session.LenguageIni, keys);
    m_saved = true;
    screens::closeScreen(this);
}

QString frmAskDataSource::settingsFolder(const QString& title)
{
    // The society's settings are an administrator's, on an open database.
    if (!m_session.CurrentUserIsAdmin || !m_session.DbConnection)
        return QString();
    FileRequest r;
    r.kind = FileChoice::Folder;
    r.title = title;
    r.folder = m_session.DataFolder;
    return m_session.dlg().chooseFile(r);
}

void frmAskDataSource::writeSettings()
{
    const QString folder = settingsFolder(QStringLiteral("Folder for the Settings Files"));
    if (folder.isEmpty())
        return;
    QStringList written;
    if (!screens::runCommand(m_session, objectName(), QStringLiteral("cmdWriteSettings_Click"),
                           [&] { written = writeSocietySettingsFiles(m_session, folder); }))
        return;
    screens::tell(m_session,
                QStringLiteral("The society's settings have been written to:\n%1")
                    .arg(QDir::toNativeSeparators(written.join(QLatin1Char('\n')))),
                windowTitle(), MessageIcon::Information);
}

namespace {

// One changed value as the list shows it.
QString changeLine(const SettingsChange& c)
{
    const QString where = QStringLiteral("%1 [%2] %3").arg(c.file, c.section, c.key);
    if (c.added)
        return QStringLiteral("%1: \"%2\" (new)").arg(where, c.after);
    return QStringLiteral("%1: \"%2\" -> \"%3\"").arg(where, c.before, c.after);
}

} // namespace

void frmAskDataSource::readSettings()
{
    const QString folder = settingsFolder(QStringLiteral("Folder of the Edited Settings Files"));
    if (folder.isEmpty())
        return;
    // A file that cannot be taken whole is said as a warning, the
    // administrator's to mend; nothing is changed.
    SettingsReading reading;
    if (!screens::runCommand(m_session, objectName(), QStringLiteral("cmdReadSettings_Click"),
                             [&] { reading = readSocietySettingsFiles(m_session, folder); }))
        return;
    QStringList text;
    if (reading.changes.isEmpty()) {
        text << QStringLiteral("The files hold the settings as they stand: nothing was changed.");
    } else {
        // A whole file edited at once would not fit on the screen: the first
        // lines, and how many more.
        constexpr int kShown = 40;
        text << QStringLiteral("The society's settings were changed for every desk:");
        for (int i = 0; i < reading.changes.size() && i < kShown; ++i)
            text << changeLine(reading.changes[i]);
        if (reading.changes.size() > kShown)
            text << QStringLiteral("... and %1 more.").arg(reading.changes.size() - kShown);
        text << QStringLiteral("What a desk reads when it starts (the society's name and address, the counter "
                               "scroll switch) changes there at its next start.");
    }
    for (const QString& name : reading.notFound)
        text << QStringLiteral("%1 is not in the folder; its settings stay as they were.").arg(name);
    screens::tell(m_session, text.join(QLatin1Char('\n')), windowTitle(), MessageIcon::Information);
}

} // namespace kovira
