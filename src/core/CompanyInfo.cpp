#include "core/CompanyInfo.h"

#include "core/Session.h"
#include "core/clsINI.h"

#include <QRegularExpression>

namespace kovira {

int companyInfoWidth(int key)
{
    switch (key) {
    // The name and the address line run as long as a printout's heading
    // holds them.
    case 1: case 2: return 100;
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

namespace {

void readCompanyInfo(Session& session, bool onlyHeld)
{
    const clsINI ini = session.settingsFile(QStringLiteral("CompInfo.ini"));
    const QString section = session.Language;
    const auto take = [&](const QString& from, int key, QString& into, int width) {
        const QString name = QStringLiteral("key%1").arg(key);
        if (!onlyHeld || ini.HasKey(from, name))
            into = fixedWidth(ini.GetValue(from, name), width);
    };
    take(section, 1, session.CompName, companyInfoWidth(1));
    take(QStringLiteral("ENGLISH"), 1, session.CompNameEng, 100);
    // The address, registration and the other lines the printouts carry: on
    // a desk of another language than English, a line its section leaves
    // empty takes the English one, so that no heading prints blank before
    // the society has written its own.
    const bool english = section.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0;
    for (int k = 2; k <= 16; ++k) {
        take(section, k, session.CompInfo[k], companyInfoWidth(k));
        if (!english && session.CompInfo[k].trimmed().isEmpty())
            take(QStringLiteral("ENGLISH"), k, session.CompInfo[k], companyInfoWidth(k));
    }
    if (!onlyHeld || ini.HasKey(section, QStringLiteral("key17"))) {
        const QString level = ini.GetValue(section, QStringLiteral("key17"));
        session.CompInfo17 = levelNumber(level);
        session.CompInfo[17] = level;
    }
}

} // namespace

void LoadCompanyInfo(Session& session)
{
    readCompanyInfo(session, false);
}

void RefreshCompanyInfo(Session& session)
{
    readCompanyInfo(session, true);
}

} // namespace kovira
