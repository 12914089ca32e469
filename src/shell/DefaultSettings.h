#pragma once
// The settings files a new installation starts with. The first start of the
// program in a data folder writes each missing file whole, with every section
// and key the program reads and the program's defaults, so that a new
// installation runs at once; a file that exists is never rewritten.

#include <QList>
#include <QPair>
#include <QString>

namespace kovira {

class clsINI;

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

// The title of every screen of the program, written into the language
// sections of Lenguage.ini where its key is missing (a value that stands is
// kept). Returns the keys written.
int WriteDefaultScreenTitles(const clsINI& lenguageIni);

// What every start does before it reads the settings: the missing files
// whole, then the keys missing from the report layouts (Rept_INIEng.ini,
// Rept_INIGuj.ini), from the English numbered messages and from the screen
// titles. A value that stands in a file is never changed. Returns the names
// of the files written whole.
QStringList prepareSettingsFiles(const QString& folder);

} // namespace kovira
