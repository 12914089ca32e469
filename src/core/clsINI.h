#pragma once
// One settings file (Lenguage.ini, Policy.ini, the report layouts...), read
// and written by section and key. The object holds only where the file is:
// every call reads or writes afresh, so a value written through one object,
// or by hand outside the program, is seen at the next read by every other
// object on the same file.
//
// Where a file is kept follows whose it is:
// - The society's own settings (Policy.ini, CompInfo.ini: its posting heads,
//   rates, rules, name and address) are kept in the society's database, in
//   table SocietySettings, so that every desk sees one copy, and a write made
//   inside a command's Transaction commits or rolls back with the command's
//   rows. No file is written for them; an administrator can write them out.
// - The desk's own files (Lenguage.ini, the report and receipt layouts) are
//   files of the data folder. A write takes the file's lock (a ".lock" file
//   beside it), so that two programs writing one file lose no key, and
//   replaces the file whole and atomically; a read takes the file whole.
//
// Format of a file: "[Section]" lines open sections, "Key=Value" lines hold
// values, lines starting with ';' are comments. Section and key names match
// without regard to case or surrounding spaces; values come back trimmed. The
// text is 8-bit Windows-1252, so Gujarati captions pass through byte for byte.
// A section, key or value holding a line break is refused: nothing is written.

#include <QHash>
#include <QList>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <memory>

namespace kovira {

class Database;
class Dialogs;
class WholeFiles;

// One value of a settings file.
struct IniEntry {
    QString section;
    QString key;
    QString value;
};

class clsINI {
public:
    clsINI() = default;
    // A file of the desk; see setFileName.
    explicit clsINI(const QString& path, Dialogs* dialogs = nullptr);
    // The society's settings file `fileName` (Policy.ini, CompInfo.ini), kept
    // in the database that `connection` holds at the time of each call. The
    // holder must outlive the object (it is the session's connection).
    static clsINI inDatabase(const std::unique_ptr<Database>& connection, const QString& fileName,
                             Dialogs* dialogs = nullptr);

    // Creates the file, empty, when it does not exist, then remembers the
    // path. Throws KoviraError when the file cannot be created.
    void setFileName(const QString& path);
    // The file's path; for the society's settings, the file's name.
    const QString& FileName() const { return m_path; }
    bool isInDatabase() const { return m_connection != nullptr; }

    // Where a read of a desk's file fails, the message goes through these
    // dialogs (if set).
    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }

    // The value of a key; `defaultValue` only when the file does not hold
    // the key. A read of the society's settings that fails throws (the
    // database's DbUnavailable, or a KoviraError naming the setting), so
    // that the command that asked stops before it writes anything.
    QString GetValue(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    bool WriteValue(const QString& section, const QString& key, const QString& value) const;
    // Writes every entry whose key the file does not hold yet, all at once:
    // one lock and one replacement of the file (none when nothing is
    // missing), or one transaction in the database. An entry that would be
    // refused refuses them all and nothing is written. *written, when
    // given, is set to the number of keys written.
    bool WriteMissingValues(const QList<IniEntry>& entries, int* written = nullptr) const;
    QStringList GetAllSections() const;
    QStringList GetAllKeys(const QString& section) const;
    bool DeleteSection(const QString& section) const;
    bool DeleteKey(const QString& section, const QString& key) const;

    // Does the file hold this key in this section (even with an empty value)?
    bool HasKey(const QString& section, const QString& key) const;
    // Every value as GetValue reads it, section by section in the file's order.
    QList<IniEntry> GetAllEntries() const;

    // Why the last write or removal returned false; empty after one that worked.
    const QString& lastError() const { return m_lastError; }

private:
    friend class SettingsReadOnce;
    struct ReadOnce;

    Database& database() const;
    bool fail(const QString& why) const;
    // The society's settings of one section as a command reads them while a
    // SettingsReadOnce stands (by the key's match form, its stored value);
    // null when none stands.
    const QHash<QString, QVariant>* sectionReadOnce(const QString& section) const;
    void forgetReadOnce() const;

    QString m_path;
    const std::unique_ptr<Database>* m_connection = nullptr;
    Dialogs* m_dialogs = nullptr;
    mutable QString m_lastError;
    // Shared by the copies of one society's file, so that a write through
    // any of them is seen by the reads of every other.
    std::shared_ptr<ReadOnce> m_readOnce;
};

// For its lifetime, a command reads each section of the society's settings
// file it asks of once, in one statement, and answers every further key of
// that section from what it read: the keys a command reads (its heads, its
// rates, its rules) are read as they stood when it first asked, not one
// statement each, again and again. A write of the file through any copy of
// it forgets what was read, so the next read is of the database. Nested
// scopes keep what the outermost one read; a desk's own file is read afresh
// at every call, as without one.
class SettingsReadOnce {
public:
    explicit SettingsReadOnce(const clsINI& file);
    ~SettingsReadOnce();
    SettingsReadOnce(const SettingsReadOnce&) = delete;
    SettingsReadOnce& operator=(const SettingsReadOnce&) = delete;

private:
    std::shared_ptr<clsINI::ReadOnce> m_state;
};

// The path of a settings file in a folder, found by name without regard to
// case ("Lenguage.ini" finds "Lenguage.INI"); the plain name when none exists.
QString settingsFilePath(const QString& folder, const QString& fileName);

// The society's own settings files, kept in the database.
const QStringList& societySettingsFiles();
// The desk's own settings files of the data folder: language, fonts and
// connection, the report and receipt layouts, the recovery's and the
// camera's settings.
const QStringList& deskSettingsFiles();
// The spelling of societySettingsFiles() for a name given without regard to
// case ("POLICY.INI" gives "Policy.ini"); empty for a file of the desk.
QString societySettingsFile(const QString& fileName);

// How an administrator sets a key of the society's Policy.ini from the
// program, as the sentence that follows a refusal naming it.
QString policySettingHowTo(const QString& section, const QString& key);

// The text to keep for a value so that GetValue reads it back as given: the
// value itself, or, where reading would change it (blanks at its ends,
// quotes around it), the value in double quotes. " CASH A/C " is kept as
// "\" CASH A/C \"", 'Shree' as "\"'Shree'\"".
QString settingsStoredForm(const QString& value);

// Writes a whole settings file from entries (sections in the order of their
// first entry), each value kept so that it reads back as given
// (settingsStoredForm), as one of `files`: it replaces a file of its name
// when they are put in place. Throws KoviraError, having written nothing,
// when an entry holds a line break or the path is one of the society's own
// files (ownFileRefusal).
void writeSettingsFile(WholeFiles& files, const QString& path, const QList<IniEntry>& entries);

// Why a settings file cannot be taken whole as it stands: a line that is
// neither a section, a setting nor a comment, a setting before the first
// section, a section or key given twice, a line break within a value (a lone
// carriage return), a file that is missing or cannot be read. Names the
// line. Empty when every line can be taken.
QString settingsFileRefusal(const QString& path);

} // namespace kovira
