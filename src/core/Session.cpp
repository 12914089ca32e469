#include "core/Session.h"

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

QStringList writeSocietySettingsFiles(Session& session, const QString& folder)
{
    QStringList written;
    for (const QString& name : societySettingsFiles()) {
        const QString path = settingsFilePath(folder, name);
        writeSettingsFile(path, session.settingsFile(name).GetAllEntries());
        written << path;
    }
    return written;
}

} // namespace kovira
