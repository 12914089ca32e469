#pragma once
// The values of one run of the program: the settings files, the database
// connection, the society, the financial year, the working date and the user.
// The shell fills it at start-up and hands it to every screen and routine;
// nothing of the session lives in globals. A test builds its own over a
// temporary folder and database.

#include "core/clsINI.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QTime>
#include <array>
#include <functional>
#include <optional>
#include <memory>

namespace kovira {

class Dialogs;

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The folder that holds the settings files and the embedded database.
    QString DataFolder;

    // "English" or "Gujarati", compared exactly.
    QString Language = QStringLiteral("English");
    bool isGujarati() const { return Language == QLatin1String("Gujarati"); }
    bool isEnglish() const { return Language == QLatin1String("English"); }
    // The first three letters: "Eng" / "Guj".
    QString languageShort() const { return Language.left(3); }

    // The desk's files of the data folder: language, fonts and connection;
    // the report layouts of the screen language; the pre-printed forms.
    clsINI LenguageIni;
    clsINI ReptIni;
    clsINI CustReptIni;
    // The society's Policy.ini, kept in its database (DbConnection), so that
    // every desk reads one copy and a command's Transaction holds its writes.
    clsINI PolicyIni;

    QFont Font1, Font2, Font3;
    QString ErrTrapping;

    std::unique_ptr<Database> DbConnection;
    Database& db() const { return *DbConnection; }

    QString CompName;     // the society's name in the screen language
    QString CompNameEng;  // in English
    // CompInfo[2] .. CompInfo[17]: keys key2 .. key17 of CompInfo.ini.
    std::array<QString, 18> CompInfo;

    QString DividerStyle;

    // The database the program works on: Lenguage.ini DataString DataBaseName,
    // read by the year screen (one database serves every year).
    QString DbName;
    // "English" or "Gujarati": the language of the main window's menus.
    QString MenuLanguage = QStringLiteral("English");
    // Policy.ini GENERAL TrMainAc as read at start-up (empty on the run that
    // first writes it).
    QString TrMainAcFlag;
    // CompInfo.ini key17 read as a number: the leading number of the text, 0
    // when there is none.
    double CompInfo17 = 0;

    QString FinYear;      // "2024-2025"
    QDate FinYearStart;   // 1 April of the first year
    QDate FinYearEnd;     // 31 March of the second year
    QDate WorkingDate;
    // The day a screen proposes and counts balances to: the working date;
    // the computer's date only before any year is open (the first start).
    QDate workingDay() const { return WorkingDate.isValid() ? WorkingDate : QDate::currentDate(); }

    QString CurrentUser;
    QString CurrentUserShortName;
    bool CurrentUserIsAdmin = false;
    // The ProcessMonitor row (Rno) of the logged-in session; 0 when none.
    qint64 ProcessLogRow = 0;
    // The session's row while another desk's long write keeps it from being
    // written (ProcessLog writes it as soon as it can): who logged in, when,
    // and the steps taken since.
    struct PendingLogin {
        QString userName;
        QDate date;
        QTime time;
        QString process;
    };
    std::optional<PendingLogin> ProcessLogPending;

    // What the commits of the command now running saved otherwise than the
    // screen showed, for the command's guard to tell (noteAfterSave).
    QStringList savedNotes;
    // What the screen that kept an entry does once the server shows that its
    // save, whose answer was lost, stands (whenLostSaveFound).
    std::function<void(qint64 entryNo)> lostSaveMovesOn;
    // Set while the clerk's present command has been told that whether a
    // save stands is not known yet: the command's further steps do not say
    // it again. Cleared as the program goes back to wait for the clerk.
    std::shared_ptr<bool> lostSaveToldNow = std::make_shared<bool>(false);

    Dialogs* dialogs = nullptr;
    Dialogs& dlg() const { return *dialogs; }

    // Points the desk's long-lived settings files at the data folder,
    // creating missing files empty, and PolicyIni at the database; reads
    // Language and ErrTrapping.
    void openSettings();
    // The path of a settings file of the data folder, found without regard to case.
    QString settingsPath(const QString& fileName) const;
    // The desk's own file beside its settings, in which the database keeps
    // the desk's name in the marks and the save it waits to learn the
    // outcome of (Database::keepWaitsIn). Never copied with a backup: it is
    // this desk's alone.
    QString deskFile() const { return settingsPath(QStringLiteral("Desk.ini")); }
    // A settings object on a file named without regard to case: the society's
    // (Policy.ini, CompInfo.ini) in the database, any other in the data folder.
    clsINI settingsFile(const QString& fileName) const;
    // Sets FinYear, FinYearStart and FinYearEnd from the first year ("2024" -> 2024-2025).
    void setFinancialYear(int firstYear);

private:
    // The desk's settings files of the data folder, which nothing the
    // program writes may replace while the session runs; held by
    // openSettings. (The society's Policy.ini and CompInfo.ini there are
    // what an administrator writes out and reads back in.)
    OwnFiles m_settingsFiles;
};

// Writes the society's settings files from the database into a folder
// (replacing files of the same names), for an administrator who wants them
// as files again, each whole or not at all (WholeFile). Returns the paths
// written; throws KoviraError, having written none, when one of them would
// replace one of the society's own files (ownFileRefusal: the database and
// its companions, the desk's settings files) or cannot be written. With
// `into`, the files join those and are put in place with them.
QStringList writeSocietySettingsFiles(Session& session, const QString& folder, WholeFiles* into = nullptr);

// One value that reading the settings files changed.
struct SettingsChange {
    QString file;      // "Policy.ini", "CompInfo.ini"
    QString section;
    QString key;
    QString before;    // the stored value; empty when the key was new
    QString after;
    bool added = false;
};

// What readSocietySettingsFiles did.
struct SettingsReading {
    QList<SettingsChange> changes;
    QStringList notFound;  // the files the folder does not hold
};

// Takes the society's settings files (Policy.ini, CompInfo.ini) of a folder,
// as an administrator edited them, into the database in one transaction:
// every value the files hold replaces the stored one; a key that a file no
// longer holds keeps its stored value. A file that cannot be taken whole (a
// line that is no setting, a value with a line break, a key given twice) or
// a folder without either file refuses the reading with KoviraError, and
// nothing is changed. A file the folder lacks is left as stored.
SettingsReading readSocietySettingsFiles(Session& session, const QString& folder);

} // namespace kovira
