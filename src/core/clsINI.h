#pragma once
// One settings file (Lenguage.ini, Policy.ini, the report layouts...). The
// object holds only the file's path: every call reads or writes the file
// afresh, so a value written through one object, or by hand outside the
// program, is seen at the next read by every other object on the same file.
//
// Format: "[Section]" lines open sections, "Key=Value" lines hold values,
// lines starting with ';' are comments. Section and key names match without
// regard to case or surrounding spaces; values come back trimmed. The text is
// 8-bit Windows-1252, so Gujarati captions pass through byte for byte.

#include <QString>
#include <QStringList>

namespace kovira {

class Dialogs;

class clsINI {
public:
    clsINI() = default;
    explicit clsINI(const QString& path, Dialogs* dialogs = nullptr);

    // Creates the file, empty, when it does not exist, then remembers the
    // path. Throws KoviraError when the file cannot be created.
    void setFileName(const QString& path);
    const QString& FileName() const { return m_path; }

    // Where a read fails, the message goes through these dialogs (if set).
    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }

    QString GetValue(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    bool WriteValue(const QString& section, const QString& key, const QString& value) const;
    QStringList GetAllSections() const;
    QStringList GetAllKeys(const QString& section) const;
    bool DeleteSection(const QString& section) const;
    bool DeleteKey(const QString& section, const QString& key) const;

    // Does the file hold this key in this section (even with an empty value)?
    bool HasKey(const QString& section, const QString& key) const;

private:
    QString m_path;
    Dialogs* m_dialogs = nullptr;
};

// The path of a settings file in a folder, found by name without regard to
// case ("Lenguage.ini" finds "Lenguage.INI"); the plain name when none exists.
QString settingsFilePath(const QString& folder, const QString& fileName);

} // namespace kovira
