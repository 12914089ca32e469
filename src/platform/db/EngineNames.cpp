#include "platform/db/EngineNames.h"

namespace kovira {

QString engineFoldedName(QStringView name)
{
    QString folded = name.toString();
    for (QChar& c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

bool sameEngineName(QStringView a, QStringView b)
{
    return engineFoldedName(a) == engineFoldedName(b);
}

} // namespace kovira
