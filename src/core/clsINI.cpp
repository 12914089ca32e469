#include "core/clsINI.h"

#include "core/Cp1252.h"
#include "core/Dialogs.h"
#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kovira {

namespace {

struct IniLines {
    QStringList lines;
    bool readable = true;
};

IniLines readLines(const QString& path)
{
    IniLines result;
    QFile f(path);
    if (!f.exists())
        return result;
    if (!f.open(QIODevice::ReadOnly)) {
        result.readable = false;
        return result;
    }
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

bool writeLines(const QString& path, const QStringList& lines)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }
    if (f.write(bytes) != bytes.size())
        return false;
    return f.commit();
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

QString unquote(const QString& value)
{
    const QString t = value.trimmed();
    if (t.size() >= 2 && ((t.startsWith('"') && t.endsWith('"')) || (t.startsWith('\'') && t.endsWith('\''))))
        return t.mid(1, t.size() - 2);
    return t;
}

} // namespace

clsINI::clsINI(const QString& path, Dialogs* dialogs) : m_dialogs(dialogs)
{
    setFileName(path);
}

void clsINI::setFileName(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            throw KoviraError(QStringLiteral("Cannot create the settings file %1: %2").arg(path, f.errorString()));
        f.close();
    }
    m_path = path;
}

QString clsINI::GetValue(const QString& section, const QString& key, const QString& defaultValue) const
{
    const IniLines ini = readLines(m_path);
    if (!ini.readable) {
        if (m_dialogs)
            m_dialogs->message({QString(), QStringLiteral("Cannot read the settings file %1").arg(m_path),
                                MessageButtons::Ok, MessageIcon::Critical});
        return defaultValue;
    }
    const qsizetype header = findSection(ini.lines, section);
    if (header >= 0) {
        const qsizetype line = findKey(ini.lines, header, key);
        if (line >= 0) {
            QString k, v;
            splitKey(ini.lines[line], &k, &v);
            return unquote(v);
        }
    }
    return defaultValue.trimmed();
}

bool clsINI::HasKey(const QString& section, const QString& key) const
{
    const IniLines ini = readLines(m_path);
    const qsizetype header = findSection(ini.lines, section);
    return header >= 0 && findKey(ini.lines, header, key) >= 0;
}

bool clsINI::WriteValue(const QString& section, const QString& key, const QString& value) const
{
    if (m_path.isEmpty() || section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return false;
    IniLines ini = readLines(m_path);
    if (!ini.readable)
        return false;
    QStringList& lines = ini.lines;
    const QString newLine = key.trimmed() + '=' + value;
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << '[' + section.trimmed() + ']' << newLine;
    } else {
        const qsizetype line = findKey(lines, header, key);
        if (line >= 0) {
            QString k;
            splitKey(lines[line], &k, nullptr);
            lines[line] = k + '=' + value;  // keep the spelling the file has
        } else {
            // After the section's last non-blank line.
            qsizetype at = sectionEnd(lines, header);
            while (at > header + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, newLine);
        }
    }
    return writeLines(m_path, lines);
}

QStringList clsINI::GetAllSections() const
{
    const IniLines ini = readLines(m_path);
    QStringList names;
    for (const QString& line : ini.lines) {
        const QString name = sectionOf(line);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QStringList clsINI::GetAllKeys(const QString& section) const
{
    const IniLines ini = readLines(m_path);
    QStringList names;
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

bool clsINI::DeleteSection(const QString& section) const
{
    IniLines ini = readLines(m_path);
    if (!ini.readable || m_path.isEmpty())
        return false;
    qsizetype header;
    bool changed = false;
    while ((header = findSection(ini.lines, section)) >= 0) {
        const qsizetype end = sectionEnd(ini.lines, header);
        ini.lines.remove(header, end - header);
        changed = true;
    }
    return changed ? writeLines(m_path, ini.lines) : true;
}

bool clsINI::DeleteKey(const QString& section, const QString& key) const
{
    IniLines ini = readLines(m_path);
    if (!ini.readable || m_path.isEmpty())
        return false;
    const qsizetype header = findSection(ini.lines, section);
    if (header < 0)
        return true;
    const qsizetype line = findKey(ini.lines, header, key);
    if (line < 0)
        return true;
    ini.lines.removeAt(line);
    return writeLines(m_path, ini.lines);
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

} // namespace kovira
