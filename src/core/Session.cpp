#include "core/Session.h"

#include "platform/Errors.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace kovira {

QString Session::settingsPath(const QString& fileName) const
{
    return settingsFilePath(DataFolder, fileName);
}

clsINI Session::settingsFile(const QString& fileName) const
{
    if (!societySettingsFile(fileName).isEmpty())
        return clsINI::inDatabase(DbConnection, fileName, dialogs);
    return clsINI(settingsPath(fileName), dialogs);
}

void Session::openSettings()
{
    QList<OwnFiles::File> held;
    for (const QString& name : deskSettingsFiles()) {
        held.append({settingsPath(name), QStringLiteral("a settings file the program reads from its data folder")});
        // What a program killed as it wrote the file left beside it.
        clearLeftovers(settingsPath(name));
    }
    held.append({deskFile(), QStringLiteral("the desk's own file in its data folder")});
    clearLeftovers(deskFile());
    m_settingsFiles = OwnFiles(held);
    LenguageIni = clsINI(settingsPath(QStringLiteral("Lenguage.ini")), dialogs);
    PolicyIni = settingsFile(QStringLiteral("Policy.ini"));
    Language = LenguageIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("LengType"), QStringLiteral("English"));
    if (Language != QLatin1String("Gujarati"))
        Language = QStringLiteral("English");
    ErrTrapping = LenguageIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Err_Hand"));
    ReptIni = clsINI(settingsPath(QStringLiteral("Rept_INI") + languageShort() + QStringLiteral(".ini")), dialogs);
    CustReptIni = clsINI(settingsPath(QStringLiteral("Cust_Rept_INI.INI")), dialogs);
}

void Session::setFinancialYear(int firstYear)
{
    FinYear = QStringLiteral("%1-%2").arg(firstYear).arg(firstYear + 1);
    FinYearStart = QDate(firstYear, 4, 1);
    FinYearEnd = QDate(firstYear + 1, 3, 31);
}

QStringList writeSocietySettingsFiles(Session& session, const QString& folder, WholeFiles* into)
{
    // None is written when one of them may not be: each is refused or made
    // beside its name first, and they take their names together.
    WholeFiles own;
    WholeFiles& files = into ? *into : own;
    QStringList written;
    for (const QString& name : societySettingsFiles()) {
        const QString path = settingsFilePath(folder, name);
        writeSettingsFile(files, path, session.settingsFile(name).GetAllEntries());
        written << path;
    }
    if (!into)
        own.commit();
    return written;
}

SettingsReading readSocietySettingsFiles(Session& session, const QString& folder)
{
    SettingsReading reading;
    QList<QPair<QString, QString>> files;  // name, path
    for (const QString& name : societySettingsFiles()) {
        const QString path = settingsFilePath(folder, name);
        if (!QFileInfo(path).isFile()) {
            reading.notFound << name;
            continue;
        }
        // Every file is checked whole before anything is written.
        if (const QString why = settingsFileRefusal(path); !why.isEmpty())
            throw KoviraError(why + QStringLiteral("\nNo setting was changed."));
        files.append({name, path});
    }
    if (files.isEmpty())
        throw KoviraError(QStringLiteral("The folder %1 holds no %2; no setting was changed.")
                              .arg(QDir::toNativeSeparators(folder), societySettingsFiles().join(QStringLiteral(" or "))));
    Transaction t(session.db());
    for (const auto& [name, path] : files) {
        const clsINI stored = session.settingsFile(name);
        for (const IniEntry& e : clsINI(path).GetAllEntries()) {
            const bool known = stored.HasKey(e.section, e.key);
            const QString before = known ? stored.GetValue(e.section, e.key) : QString();
            if (known && before == e.value)
                continue;
            // Kept so that it reads back as the file gave it.
            if (!stored.WriteValue(e.section, e.key, settingsStoredForm(e.value)))
                throw KoviraError(stored.lastError() + QStringLiteral("\nNo setting was changed."));
            reading.changes.append({name, e.section, e.key, before, e.value, !known});
        }
    }
    t.commit();
    return reading;
}

} // namespace kovira
