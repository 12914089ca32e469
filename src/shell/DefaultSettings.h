#pragma once
// The settings files a new installation starts with. The first start of the
// program in a data folder writes each missing file whole, with every section
// and key the program reads and the program's defaults, so that a new
// installation runs at once; a file that exists is never rewritten.

#include <QList>
#include <QPair>
#include <QString>

namespace kovira {

struct IniSection {
    QString name;
    QList<QPair<QString, QString>> keys;
};

// The default contents.
QList<IniSection> defaultLenguageIni();
QList<IniSection> defaultPolicyIni();
QList<IniSection> defaultCompInfoIni();

// The file name of the embedded database in the data folder.
QString defaultDatabaseFileName();

// Writes sections to a new file (Windows-1252, CRLF lines). Throws
// KoviraError when the file cannot be written.
void writeIniFile(const QString& path, const QList<IniSection>& sections);

// Writes Lenguage.ini, Policy.ini and CompInfo.ini into the folder where
// they are missing (file names found without regard to case). Returns the
// names of the files written.
QStringList writeMissingSettingsFiles(const QString& folder);

} // namespace kovira
