#include "shell/CompanyInfo.h"

#include "core/Session.h"
#include "core/clsINI.h"

#include <QRegularExpression>

namespace kovira {

int companyInfoWidth(int key)
{
    switch (key) {
    case 1: return 100;
    case 5: return 40;
    case 6: return 10;
    case 14: case 15: case 16: return 100;
    case 17: return 0;
    default: return 50;
    }
}

QString fixedWidth(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

namespace {

// The numeric value of the number a text begins with ("12 members" gives 12,
// "8.5" gives 8.5); 0 when it begins with none.
double levelNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

} // namespace

void LoadCompanyInfo(Session& session)
{
    const clsINI ini = session.settingsFile(QStringLiteral("CompInfo.ini"));
    const QString section = session.Language;
    session.CompName = fixedWidth(ini.GetValue(section, QStringLiteral("key1")), companyInfoWidth(1));
    session.CompNameEng = fixedWidth(ini.GetValue(QStringLiteral("ENGLISH"), QStringLiteral("key1")), 100);
    for (int k = 2; k <= 16; ++k)
        session.CompInfo[k] = fixedWidth(ini.GetValue(section, QStringLiteral("key%1").arg(k)), companyInfoWidth(k));
    const QString level = ini.GetValue(section, QStringLiteral("key17"));
    session.CompInfo17 = levelNumber(level);
    session.CompInfo[17] = level;
}

} // namespace kovira
