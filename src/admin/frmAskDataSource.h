#pragma once
// The data-source screen: which database the program works on. For the
// embedded database, the database file; for a PostgreSQL server, its host,
// port, database and login. The choice is written to Lenguage.ini section
// DataString; a password is never written there (the PostgreSQL client takes
// it from PGPASSWORD or the user's password file).
//
// Opened from the menu on an open database, it also lets an administrator
// write the society's settings, which the database keeps, out to files
// (cmdWriteSettings), and take files edited since back in
// (cmdReadSettings).

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kovira {

class Session;

class frmAskDataSource : public QWidget {
    Q_OBJECT
public:
    // `problem`: why the screen is shown at start-up (the connection's
    // failure), empty when opened from the menu.
    explicit frmAskDataSource(Session& session, const QString& problem = QString(), QWidget* parent = nullptr);

    // True once Save has written the settings.
    bool saved() const { return m_saved; }

private:
    void engineChanged();
    void browse();
    void save();
    // The folder an administrator chooses for the society's settings files;
    // empty when chosen none, or not an administrator's on an open database.
    QString settingsFolder(const QString& title);
    void writeSettings();
    void readSettings();

    Session& m_session;
    bool m_saved = false;
    // The database name typed for each engine (0 the embedded database, 1 a
    // server) and the engine whose name the box shows.
    QString m_databaseNames[2];
    int m_shownEngine = 0;
    QString m_schema;  // PostgreSQL: the society's schema the settings name
    QComboBox* cboEngine;
    QLineEdit* txtDataSource;
    QLineEdit* txtPort;
    QLineEdit* txtUser;
    QLineEdit* txtDataBase;
    QPushButton* cmdBrowse;
    QPushButton* cmdSave;
    QPushButton* cmdExit;
    QPushButton* cmdWriteSettings;
    QPushButton* cmdReadSettings;
    QLabel* lblDataSource;
    QLabel* lblPort;
    QLabel* lblUser;
    QLabel* lblDataBase;
    QLabel* lblProblem;
};

} // namespace kovira
