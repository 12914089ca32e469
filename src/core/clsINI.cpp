#include "core/clsINI.h"

#include "core/Cp1252.h"
#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseSaid.h"
#include "platform/files/WholeFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QThread>
#include <functional>

namespace kovira {

namespace {

// How long a write waits for another program's write of the same file, and a
// read for a file that another program is replacing.
constexpr int kLockWaitMs = 10000;

// The lock of a desk's settings file: a file beside it that only one program
// holds at a time. A lock left by a program that died is taken over.
class FileLock {
public:
    explicit FileLock(const QString& path) : m_lock(path + QStringLiteral(".lock")) {}
    // Writes take milliseconds: look again every few of them (QLockFile's own
    // wait doubles its pauses from a tenth of a second up to seconds).
    bool take(int waitMs = kLockWaitMs)
    {
        const QDeadlineTimer deadline(waitMs);
        for (;;) {
            if (m_lock.tryLock(0))
                return true;
            if (m_lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
                return false;
            QThread::msleep(2);
        }
    }

    // Did take() fail because another program holds the lock (rather than
    // because the lock cannot be made at all)?
    bool heldElsewhere() const { return m_lock.error() == QLockFile::LockFailedError; }

private:
    QLockFile m_lock;
};

struct IniLines {
    QStringList lines;
    bool found = false;     // the file was there
    bool readable = true;   // and could be opened
};

IniLines readOnce(const QString& path)
{
    IniLines result;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        result.found = f.exists();
        result.readable = !result.found;
        return result;
    }
    result.found = true;
    // The whole file at once: a file replaced meanwhile is either all old or
    // all new, never a mixture.
    const QString text = fromCp1252(f.readAll());
    result.lines = text.split('\n');
    for (QString& line : result.lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // A file ending in a line break does not hold an extra empty line.
    if (!result.lines.isEmpty() && result.lines.last().isEmpty())
        result.lines.removeLast();
    return result;
}

// A read without the lock. A file that is missing or cannot be opened may be
// in the middle of another program's replace (on some systems the name is
// briefly gone or held): wait until that writer lets go, then look again, so
// that a file being replaced is never taken as missing or empty.
IniLines readLines(const QString& path)
{
    if (path.isEmpty())
        return {};
    IniLines result = readOnce(path);
    if (result.found && result.readable)
        return result;
    FileLock lock(path);
    lock.take();
    return readOnce(path);
}

QByteArray fileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }
    return bytes;
}

// Replaces the file whole or not at all; the caller holds its lock.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* why)
{
    try {
        writeWholeFile(path, bytes, QStringLiteral("The settings file"), WholeFile::Whose::Program);
    } catch (const KoviraError& e) {
        *why = e.description();
        return false;
    }
    return true;
}

// Changes a desk's file under its lock: reads it afresh, lets `change` edit
// its lines (false: nothing to write) and replaces it. Returns why it failed,
// empty when it worked.
QString editFile(const QString& path, const std::function<bool(QStringList&)>& change)
{
    FileLock lock(path);
    if (!lock.take())
        return lock.heldElsewhere()
                   ? QStringLiteral("The settings file %1 is being written by another program; try again.")
                         .arg(QDir::toNativeSeparators(path))
                   : QStringLiteral("Cannot write the settings file %1: its folder does not let the program write.")
                         .arg(QDir::toNativeSeparators(path));
    IniLines ini = readOnce(path);
    if (!ini.readable)
        return QStringLiteral("Cannot read the settings file %1").arg(QDir::toNativeSeparators(path));
    QString why;
    if (change(ini.lines))
        replaceFile(path, fileBytes(ini.lines), &why);
    return why;
}

bool holdsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Why a section, key and value cannot be written; empty when they can.
QString writeRefusal(const QString& file, const QString& section, const QString& key, const QString& value)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return QStringLiteral("A setting needs a section and a key; nothing was written to %1.").arg(file);
    if (holdsLineBreak(section) || holdsLineBreak(key))
        return QStringLiteral("A settings section or key cannot hold a line break; nothing was written to %1.")
            .arg(file);
    if (holdsLineBreak(value))
        return QStringLiteral("A setting is one line: the value for [%1] %2 of %3 holds a line break and was not "
                              "written.")
            .arg(section.trimmed(), key.trimmed(), file);
    return QString();
}

// The section name of a "[Name]" line, or a null string for any other line.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return QString();
}

bool isComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(';');
}

// Splits "Key=Value" into its trimmed key and raw value; false for other lines.
bool splitKey(const QString& line, QString* key, QString* value)
{
    if (isComment(line))
        return false;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1);
    return !key->isEmpty();
}

// The form in which names are matched: without case or surrounding spaces.
QString matchForm(const QString& name)
{
    return name.trimmed().toLower();
}

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Index of the first line of the named section's header, or -1.
qsizetype findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull() && sameName(name, section))
            return i;
    }
    return -1;
}

// One past the last line of the section that starts at header.
qsizetype sectionEnd(const QStringList& lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && sectionOf(lines[i]).isNull())
        ++i;
    return i;
}

qsizetype findKey(const QStringList& lines, qsizetype header, const QString& key)
{
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        QString k;
        if (splitKey(lines[i], &k, nullptr) && sameName(k, key))
            return i;
    }
    return -1;
}

// A stored value as it is read: trimmed, without surrounding quotes.
QString readForm(const QString& value)
{
    const QString t = value.trimmed();
    if (t.size() >= 2 && ((t.startsWith('"') && t.endsWith('"')) || (t.startsWith('\'') && t.endsWith('\''))))
        return t.mid(1, t.size() - 2);
    return t;
}

// The entries GetValue can reach: the first section of each name, the first
// key of each name within it.
QList<IniEntry> entriesOf(const QStringList& lines)
{
    QList<IniEntry> entries;
    QSet<QString> seenSections;
    QSet<QString> seenKeys;
    bool reachable = false;
    QString section;
    for (const QString& line : lines) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            reachable = !seenSections.contains(matchForm(name));
            seenSections.insert(matchForm(name));
            section = name;
            continue;
        }
        QString k, v;
        if (!reachable || !splitKey(line, &k, &v))
            continue;
        const QString id = matchForm(section) + QLatin1Char('\n') + matchForm(k);
        if (seenKeys.contains(id))
            continue;
        seenKeys.insert(id);
        entries.append({section, k, readForm(v)});
    }
    return entries;
}

// The file's lines after writing one value.
void setValue(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    const QString newLine = key.trimmed() + '=' + value;
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << '[' + section.trimmed() + ']' << newLine;
        return;
    }
    const qsizetype line = findKey(lines, header, key);
    if (line >= 0) {
        QString k;
        splitKey(lines[line], &k, nullptr);
        lines[line] = k + '=' + value;  // keep the spelling the file has
        return;
    }
    // After the section's last non-blank line.
    qsizetype at = sectionEnd(lines, header);
    while (at > header + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, newLine);
}

// The society's settings in the database: one row per value.
const QString kTableWhere = QStringLiteral("FROM SocietySettings WHERE FileName = ?");

} // namespace

// What a command read of the society's settings while a SettingsReadOnce
// stands: each section asked of, by its match form, and the connection it
// was read from.
struct clsINI::ReadOnce {
    int depth = 0;
    const Database* db = nullptr;
    QHash<QString, QHash<QString, QVariant>> sections;
};

SettingsReadOnce::SettingsReadOnce(const clsINI& file) : m_state(file.m_readOnce)
{
    if (m_state)
        ++m_state->depth;
}

SettingsReadOnce::~SettingsReadOnce()
{
    if (m_state && --m_state->depth == 0) {
        m_state->sections.clear();
        m_state->db = nullptr;
    }
}

const QHash<QString, QVariant>* clsINI::sectionReadOnce(const QString& section) const
{
    if (!m_readOnce || m_readOnce->depth == 0)
        return nullptr;
    Database& db = database();
    if (m_readOnce->db != &db) {
        m_readOnce->sections.clear();
        m_readOnce->db = &db;
    }
    const QString match = matchForm(section);
    auto it = m_readOnce->sections.find(match);
    if (it == m_readOnce->sections.end()) {
        QHash<QString, QVariant> keys;
        // Kept prepared: every command reads its sections by it.
        for (const QSqlRecord& r : db.records(QStringLiteral("SELECT KeyMatch, KeyValue ") + kTableWhere
                                                  + QStringLiteral(" AND SectionMatch = ?"),
                                              {m_path, match}))
            keys.insert(matchForm(r.value(0).toString()), r.value(1));
        it = m_readOnce->sections.insert(match, keys);
    }
    return &*it;
}

void clsINI::forgetReadOnce() const
{
    if (m_readOnce)
        m_readOnce->sections.clear();
}

clsINI::clsINI(const QString& path, Dialogs* dialogs) : m_dialogs(dialogs)
{
    setFileName(path);
}

clsINI clsINI::inDatabase(const std::unique_ptr<Database>& connection, const QString& fileName, Dialogs* dialogs)
{
    clsINI ini;
    const QString known = societySettingsFile(fileName);
    ini.m_path = known.isEmpty() ? fileName.trimmed() : known;
    ini.m_connection = &connection;
    ini.m_dialogs = dialogs;
    ini.m_readOnce = std::make_shared<ReadOnce>();
    return ini;
}

void clsINI::setFileName(const QString& path)
{
    // Created only when missing: a file that another program is replacing at
    // this moment is never truncated. While another desk replaces it, some
    // file systems show no file for an instant and then refuse to create one
    // because it exists: look again before giving up.
    QFile f(path);
    bool there = false;
    for (int attempt = 0; attempt < 5 && !there; ++attempt)
        there = f.exists() || f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.exists();
    if (!there)
        throw KoviraError(QStringLiteral("Cannot create the settings file %1: %2").arg(path, f.errorString()));
    m_path = path;
    m_connection = nullptr;
}

Database& clsINI::database() const
{
    Database* db = m_connection ? m_connection->get() : nullptr;
    if (!db)
        throw KoviraError(QStringLiteral("The society's settings (%1) are kept in its database, and no database "
                                         "is open.").arg(m_path));
    return *db;
}

bool clsINI::fail(const QString& why) const
{
    m_lastError = why;
    return false;
}

QString clsINI::GetValue(const QString& section, const QString& key, const QString& defaultValue) const
{
    QString problem;
    if (isInDatabase()) {
        // Only a key the society's settings do not hold gives its default: a
        // read that fails stops the command that asked, before it writes
        // anything, since a head, a rate or a switch taken as its default
        // would post wrongly.
        try {
            QVariant v;
            if (const QHash<QString, QVariant>* keys = sectionReadOnce(section))
                v = keys->value(matchForm(key));
            else
                v = database().scalar(QStringLiteral("SELECT KeyValue ") + kTableWhere
                                          + QStringLiteral(" AND SectionMatch = ? AND KeyMatch = ?"),
                                      {m_path, matchForm(section), matchForm(key)});
            return v.isNull() ? defaultValue.trimmed() : readForm(v.toString());
        } catch (const DbUnavailable&) {
            throw;
        } catch (const KoviraError& e) {
            // The database's own words where it gave them: the command's
            // outcome is told once, here.
            const QString said = DatabaseSaid(e);
            const QString why =
                said.isEmpty() ? e.description() : QStringLiteral("What the database said: %1").arg(said);
            throw KoviraError(QStringLiteral("The setting [%1] %2 of %3 could not be read, so the command stopped "
                                             "and nothing of it was saved. %4")
                                  .arg(section.trimmed(), key.trimmed(), m_path, why),
                              e.number());
        }
    } else {
        const IniLines ini = readLines(m_path);
        if (ini.readable) {
            const qsizetype header = findSection(ini.lines, section);
            if (header >= 0) {
                const qsizetype line = findKey(ini.lines, header, key);
                if (line >= 0) {
                    QString k, v;
                    splitKey(ini.lines[line], &k, &v);
                    return readForm(v);
                }
            }
            return defaultValue.trimmed();
        }
        problem = QStringLiteral("Cannot read the settings file %1").arg(m_path);
    }
    if (m_dialogs)
        m_dialogs->message({QString(), problem, MessageButtons::Ok, MessageIcon::Critical});
    return defaultValue;
}

bool clsINI::HasKey(const QString& section, const QString& key) const
{
    if (isInDatabase()) {
        if (const QHash<QString, QVariant>* keys = sectionReadOnce(section))
            return keys->contains(matchForm(key));
        return database()
                   .scalar(QStringLiteral("SELECT COUNT(*) ") + kTableWhere
                               + QStringLiteral(" AND SectionMatch = ? AND KeyMatch = ?"),
                           {m_path, matchForm(section), matchForm(key)})
                   .toInt()
               > 0;
    }
    const IniLines ini = readLines(m_path);
    const qsizetype header = findSection(ini.lines, section);
    return header >= 0 && findKey(ini.lines, header, key) >= 0;
}

bool clsINI::WriteValue(const QString& section, const QString& key, const QString& value) const
{
    m_lastError.clear();
    if (m_path.isEmpty())
        return fail(QStringLiteral("The settings object names no file."));
    const QString refusal = writeRefusal(QFileInfo(m_path).fileName(), section, key, value);
    if (!refusal.isEmpty())
        return fail(refusal);

    if (isInDatabase()) {
        forgetReadOnce();
        try {
            // A new key of a stored section takes the section's spelling, as
            // a file keeps its header line.
            Database& db = database();
            QString sectionName = db.scalar(QStringLiteral("SELECT SectionName ") + kTableWhere
                                                + QStringLiteral(" AND SectionMatch = ? ORDER BY Seq"),
                                            {m_path, matchForm(section)})
                                      .toString();
            if (sectionName.isEmpty())
                sectionName = section.trimmed();
            // One row per key; a second desk writing the same key at once
            // replaces the value rather than adding a row.
            db.exec(
                QStringLiteral("INSERT INTO SocietySettings (FileName, SectionName, KeyName, KeyValue, SectionMatch, "
                               "KeyMatch) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (FileName, SectionMatch, KeyMatch) "
                               "DO UPDATE SET KeyValue = excluded.KeyValue"),
                {m_path, sectionName, key.trimmed(), value.isNull() ? QStringLiteral("") : value,
                 matchForm(section), matchForm(key)});
            return true;
        } catch (const KoviraError& e) {
            return fail(e.description());
        }
    }

    const QString why = editFile(m_path, [&](QStringList& lines) {
        setValue(lines, section, key, value);
        return true;
    });
    return why.isEmpty() || fail(why);
}

bool clsINI::WriteMissingValues(const QList<IniEntry>& entries, int* written) const
{
    m_lastError.clear();
    if (written)
        *written = 0;
    if (m_path.isEmpty())
        return fail(QStringLiteral("The settings object names no file."));
    for (const IniEntry& e : entries) {
        const QString refusal = writeRefusal(QFileInfo(m_path).fileName(), e.section, e.key, e.value);
        if (!refusal.isEmpty())
            return fail(refusal);
    }
    int count = 0;
    if (isInDatabase()) {
        forgetReadOnce();
        try {
            Transaction t(database());
            for (const IniEntry& e : entries) {
                if (HasKey(e.section, e.key))
                    continue;
                if (!WriteValue(e.section, e.key, e.value))
                    return false;
                ++count;
            }
            t.commit();
        } catch (const KoviraError& e) {
            return fail(e.description());
        }
    } else {
        const QString why = editFile(m_path, [&](QStringList& lines) {
            for (const IniEntry& e : entries) {
                const qsizetype header = findSection(lines, e.section);
                if (header >= 0 && findKey(lines, header, e.key) >= 0)
                    continue;
                setValue(lines, e.section, e.key, e.value);
                ++count;
            }
            return count > 0;
        });
        if (!why.isEmpty())
            return fail(why);
    }
    if (written)
        *written = count;
    return true;
}

QStringList clsINI::GetAllSections() const
{
    QStringList names;
    if (isInDatabase()) {
        QSqlQuery q = database().query(QStringLiteral("SELECT SectionName, SectionMatch ") + kTableWhere
                                           + QStringLiteral(" ORDER BY Seq"),
                                       {m_path});
        QStringList seen;
        while (q.next()) {
            if (seen.contains(q.value(1).toString()))
                continue;
            seen << q.value(1).toString();
            names << q.value(0).toString();
        }
        return names;
    }
    const IniLines ini = readLines(m_path);
    for (const QString& line : ini.lines) {
        const QString name = sectionOf(line);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QStringList clsINI::GetAllKeys(const QString& section) const
{
    QStringList names;
    if (isInDatabase()) {
        QSqlQuery q = database().query(QStringLiteral("SELECT KeyName ") + kTableWhere
                                           + QStringLiteral(" AND SectionMatch = ? ORDER BY Seq"),
                                       {m_path, matchForm(section)});
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    const IniLines ini = readLines(m_path);
    const qsizetype header = findSection(ini.lines, section);
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(ini.lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        QString k;
        if (splitKey(ini.lines[i], &k, nullptr))
            names << k;
    }
    return names;
}

QList<IniEntry> clsINI::GetAllEntries() const
{
    if (!isInDatabase())
        return entriesOf(readLines(m_path).lines);
    // Grouped by section, the sections in the order of their first value.
    QList<QList<IniEntry>> sections;
    QHash<QString, qsizetype> at;
    QSqlQuery q = database().query(QStringLiteral("SELECT SectionName, KeyName, KeyValue, SectionMatch ") + kTableWhere
                                       + QStringLiteral(" ORDER BY Seq"),
                                   {m_path});
    while (q.next()) {
        const QString id = q.value(3).toString();
        if (!at.contains(id)) {
            at.insert(id, sections.size());
            sections.append(QList<IniEntry>());
        }
        sections[at.value(id)].append({q.value(0).toString(), q.value(1).toString(), readForm(q.value(2).toString())});
    }
    QList<IniEntry> entries;
    for (const QList<IniEntry>& s : sections)
        entries += s;
    return entries;
}

bool clsINI::DeleteSection(const QString& section) const
{
    m_lastError.clear();
    if (m_path.isEmpty())
        return fail(QStringLiteral("The settings object names no file."));
    if (isInDatabase()) {
        forgetReadOnce();
        try {
            database().exec(QStringLiteral("DELETE ") + kTableWhere + QStringLiteral(" AND SectionMatch = ?"),
                            {m_path, matchForm(section)});
            return true;
        } catch (const KoviraError& e) {
            return fail(e.description());
        }
    }
    const QString why = editFile(m_path, [&](QStringList& lines) {
        qsizetype header;
        bool changed = false;
        while ((header = findSection(lines, section)) >= 0) {
            lines.remove(header, sectionEnd(lines, header) - header);
            changed = true;
        }
        return changed;
    });
    return why.isEmpty() || fail(why);
}

bool clsINI::DeleteKey(const QString& section, const QString& key) const
{
    m_lastError.clear();
    if (m_path.isEmpty())
        return fail(QStringLiteral("The settings object names no file."));
    if (isInDatabase()) {
        forgetReadOnce();
        try {
            database().exec(QStringLiteral("DELETE ") + kTableWhere
                                + QStringLiteral(" AND SectionMatch = ? AND KeyMatch = ?"),
                            {m_path, matchForm(section), matchForm(key)});
            return true;
        } catch (const KoviraError& e) {
            return fail(e.description());
        }
    }
    const QString why = editFile(m_path, [&](QStringList& lines) {
        const qsizetype header = findSection(lines, section);
        const qsizetype line = header < 0 ? -1 : findKey(lines, header, key);
        if (line < 0)
            return false;
        lines.removeAt(line);
        return true;
    });
    return why.isEmpty() || fail(why);
}

QString settingsStoredForm(const QString& value)
{
    return readForm(value) == value ? value : QLatin1Char('"') + value + QLatin1Char('"');
}

QString settingsFilePath(const QString& folder, const QString& fileName)
{
    QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return dir.filePath(fileName);
}

const QStringList& societySettingsFiles()
{
    static const QStringList files{QStringLiteral("Policy.ini"), QStringLiteral("CompInfo.ini")};
    return files;
}

QString policySettingHowTo(const QString& section, const QString& key)
{
    return QStringLiteral("An administrator sets [%1] %2 from the program: Tools > Database Utility > Set Data "
                          "Source, \"Write Settings to Files\", the key's line in Policy.ini edited, then \"Read "
                          "Settings from Files\".")
        .arg(section, key);
}

const QStringList& deskSettingsFiles()
{
    static const QStringList files{QStringLiteral("CamSet.ini"),      QStringLiteral("Cust_Rept_INI.INI"),
                                   QStringLiteral("Lenguage.ini"),    QStringLiteral("Rept_INIEng.ini"),
                                   QStringLiteral("Rept_INIGuj.ini"), QStringLiteral("Vasulat.ini")};
    return files;
}

QString societySettingsFile(const QString& fileName)
{
    for (const QString& f : societySettingsFiles())
        if (sameName(f, fileName))
            return f;
    return QString();
}

void writeSettingsFile(WholeFiles& files, const QString& path, const QList<IniEntry>& entries)
{
    for (const IniEntry& e : entries) {
        const QString refusal = writeRefusal(QFileInfo(path).fileName(), e.section, e.key, e.value);
        if (!refusal.isEmpty())
            throw KoviraError(refusal);
    }
    QStringList lines;
    for (const IniEntry& e : entries)
        setValue(lines, e.section, e.key, settingsStoredForm(e.value));
    files.add(path, QStringLiteral("The settings file")).device().write(fileBytes(lines));
}

QString settingsFileRefusal(const QString& path)
{
    const IniLines ini = readLines(path);
    const QString file = QDir::toNativeSeparators(path);
    if (!ini.found)
        return QStringLiteral("There is no settings file %1.").arg(file);
    if (!ini.readable)
        return QStringLiteral("Cannot read the settings file %1").arg(file);
    QSet<QString> sections;
    QSet<QString> keys;
    QString section;
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        const QString& line = ini.lines[i];
        const QString where = QStringLiteral("Line %1 of %2").arg(i + 1).arg(file);
        if (line.trimmed().isEmpty() || isComment(line))
            continue;
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            if (holdsLineBreak(name))
                return where + QStringLiteral(" holds a line break in a section name.");
            if (sections.contains(matchForm(name)))
                return where + QStringLiteral(" opens the section [%1] a second time.").arg(name);
            sections.insert(matchForm(name));
            section = name;
            continue;
        }
        QString k, v;
        if (!splitKey(line, &k, &v))
            return where + QStringLiteral(", \"%1\", is neither a section ([Name]) nor a setting (Key=Value).")
                               .arg(line.trimmed());
        if (section.isNull())
            return where + QStringLiteral(" holds the setting %1 before the first section.").arg(k);
        const QString refusal = writeRefusal(QFileInfo(path).fileName(), section, k, v);
        if (!refusal.isEmpty())
            return where + QStringLiteral(": ") + refusal;
        const QString id = matchForm(section) + QLatin1Char('\n') + matchForm(k);
        if (keys.contains(id))
            return where + QStringLiteral(" gives [%1] %2 a second time.").arg(section, k);
        keys.insert(id);
    }
    return QString();
}

} // namespace kovira
