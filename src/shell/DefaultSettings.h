#pragma once
// The settings a new installation starts with, with every section and key
// the program reads and the program's defaults, so that a new installation
// runs at once. The desk's Lenguage.ini is written whole into the data folder
// when it is missing; the society's Policy.ini and CompInfo.ini are kept in
// its database, which takes them once, at its first start. What stands is
// never rewritten.

#include <QList>
#include <QPair>
#include <QString>

namespace kovira {

class clsINI;
class Session;

struct IniSection {
    QString name;
    QList<QPair<QString, QString>> keys;
};

// The default contents.
QList<IniSection> defaultLenguageIni();
QList<IniSection> defaultPolicyIni();
QList<IniSection> defaultCompInfoIni();

// Writes sections to a new file (Windows-1252, CRLF lines), whole or not at
// all (WholeFile). Throws KoviraError naming the file when it cannot be
// written.
void writeIniFile(const QString& path, const QList<IniSection>& sections);

// Writes the desk's Lenguage.ini into the folder when it is missing (file
// names found without regard to case). Returns the names of the files written.
QStringList writeMissingSettingsFiles(const QString& folder);

// The title of every screen of the program, written into the language
// sections of Lenguage.ini where its key is missing (a value that stands is
// kept). Returns the keys written.
int WriteDefaultScreenTitles(const clsINI& lenguageIni);

// The captions that the receipts, ledgers and day book print read, written
// into the language sections of Lenguage.ini where the key is missing or
// empty (a caption a society gave is kept). Returns the keys written.
int WriteDefaultCaptions(const clsINI& lenguageIni);

// The caption of Tools item 3 (the year and working date), written into
// Lenguage.ini section MenuName where it is missing or empty. True when written.
bool WriteDefaultMenuCaptions(const clsINI& lenguageIni);

// What every start does before it reads the settings: the missing files
// whole, then the keys missing from the report layouts (Rept_INIEng.ini,
// Rept_INIGuj.ini), from the English numbered messages, from the screen
// titles and from the menu captions. A value that stands in a file is never
// changed. Returns the names of the files written whole.
QStringList prepareSettingsFiles(const QString& folder);

// Once the session's database stands: each of the society's settings files
// that the database does not hold yet is taken from the desk's file of that
// name in the data folder, so that an existing society's settings carry over,
// or, where there is no such file or it holds nothing, from the defaults
// above. The receipt voucher lines (RCPTEng, RCPTGuj), kept with Policy.ini,
// are taken the same way from the desk's Lenguage.ini. Two desks starting at
// once on a new database take them once. Returns the names of the files and
// sections taken, each followed by where they came from: " (file)",
// " (Lenguage.ini)" or " (defaults)".
QStringList prepareSocietySettings(Session& session);

} // namespace kovira
