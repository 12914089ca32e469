#include "platform/db/EngineNames.h"

#include <QStringDecoder>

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

QString engineNameText(QByteArrayView utf8)
{
    // Decoded without taking a leading U+FEFF for a mark of the encoding:
    // the engine holds it as a character of the name.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(utf8);
}

} // namespace kovira
