#include "core/Language.h"

#include <QFontDatabase>
#include <QRegularExpression>

#include "core/Cp1252.h"
#include "core/Session.h"

#include <cmath>

namespace kovira {

namespace {

// The leading number of a text: spaces skipped, digits with an optional
// fraction; 0 when there are no digits.
double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype start = i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit())
            ++i;
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toString().toDouble(&ok);
    if (!ok)
        return 0;
    return negative ? -value : value;
}

int colourComponent(QStringView text)
{
    const double v = std::round(leadingNumber(text));
    if (v < 0)
        return 0;
    return v > 255 ? 255 : int(v);
}

// Font1..3 carry only what the settings gave them: a family and a size that
// were never set (no key) are no choice.
std::optional<FontChoice> fromFont(const QFont& font)
{
    const bool hasFamily = (font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved))
                           && !font.family().isEmpty();
    if (!hasFamily)
        return std::nullopt;
    const bool hasSize = (font.resolveMask() & QFont::SizeResolved) && font.pointSizeF() > 0;
    return FontChoice{font.family(), hasSize ? font.pointSizeF() : 0};
}

std::optional<FontChoice> keyedFont(const Session& session, const QString& language, const QString& suffix)
{
    const QString family = session.LenguageIni.GetValue(language, QStringLiteral("FontName") + suffix);
    bool ok = false;
    const double size = session.LenguageIni.GetValue(language, QStringLiteral("FontSize") + suffix).toDouble(&ok);
    if (family.isEmpty() || !ok || size <= 0)
        return std::nullopt;
    return FontChoice{family, size};
}

} // namespace

LanguageText LanguageCaptionIn(const Session& session, const QString& language, const QString& key,
                               const QString& english)
{
    const QString own = session.LenguageIni.GetValue(language, key);
    if (!own.isEmpty())
        return {own, false};
    const QString englishSection = QStringLiteral("English");
    if (language.compare(englishSection, Qt::CaseInsensitive) == 0)
        return {english, false};
    // The English section's caption, else (it is empty too, as a new
    // society's is for many keys) the program's English words.
    QString standIn = session.LenguageIni.GetValue(englishSection, key);
    if (standIn.isEmpty())
        standIn = english;
    return {standIn, !standIn.isEmpty()};
}

LanguageText LanguageCaption(const Session& session, const QString& key, const QString& english)
{
    return LanguageCaptionIn(session, session.Language, key, english);
}

std::optional<FontChoice> EnglishCaptionFont(const Session& session)
{
    return keyedFont(session, QStringLiteral("English"), QStringLiteral("1"));
}

std::optional<FontChoice> FontForTag(const Session& session, const QString& language, const QString& tag)
{
    if (tag.trimmed() == kGujaratiCaptionTag)
        return FontChoice{GujaratiDisplayFont(session, 0).family(), 12};
    bool ok = false;
    const int n = tag.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    switch (n) {
    case 1: return fromFont(session.Font1);
    case 2: return fromFont(session.Font2);
    case 3: return fromFont(session.Font3);
    default: return keyedFont(session, language, QString::number(n));
    }
}

namespace {

// A word as English writes it: all capitals, all small letters, a capital
// and small letters (after one more capital, as in "PNo"), or such parts run
// together ("AcNo", "deSelect").
bool englishWord(const QString& word)
{
    static const QRegularExpression plain(QStringLiteral("^(?:[A-Z]+|[a-z]+|[A-Z]?[A-Z][a-z]+)$"));
    static const QRegularExpression joined(QStringLiteral("^(?:[a-z]+|[A-Z][a-z]+)(?:[A-Z][a-z]+)+$"));
    return plain.match(word).hasMatch() || joined.match(word).hasMatch();
}

} // namespace

bool LooksLikeGujaratiFontText(const QString& text)
{
    static const QRegularExpression marks(
        QStringLiteral("[`|{}~\\x{00A2}-\\x{00FF}\\x{2039}\\x{2122}\\x{0152}\\x{0160}\\x{0178}\\x{0192}\\x{2020}]"));
    if (marks.match(text).hasMatch())
        return true;
    static const QRegularExpression words(QStringLiteral("[A-Za-z]+"));
    for (auto it = words.globalMatch(text); it.hasNext();) {
        const QString word = it.next().captured();
        if (word.size() > 1 && !englishWord(word))
            return true;
    }
    return false;
}

QString MissingGujaratiFontNotice(const Session& session)
{
    const QString family = GujaratiDisplayFont(session, 0).family();
    for (const QString& installed : QFontDatabase::families())
        if (installed.compare(family, Qt::CaseInsensitive) == 0)
            return QString();
    return QStringLiteral("The Gujarati display font \"%1\" (Lenguage.ini, section Gujarati, FontName) is not "
                          "installed on this desk: the captions, lists and printouts written in it show as Latin "
                          "letters. Install the font on this desk, or name an installed one in the settings.")
        .arg(family);
}

QFont GujaratiDisplayFont(const Session& session, qreal pointSize)
{
    QString family = session.LenguageIni.GetValue(QStringLiteral("Gujarati"), QStringLiteral("FontName")).trimmed();
    if (family.isEmpty())
        family = QStringLiteral("Own");
    QFont font(family);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

void LoadLanguageFonts(Session& session)
{
    QFont* fonts[] = {&session.Font1, &session.Font2, &session.Font3};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        QFont font;
        const QString family = session.LenguageIni.GetValue(session.Language, QStringLiteral("FontName") + n);
        if (!family.isEmpty())
            font.setFamily(family);
        bool ok = false;
        const double size = session.LenguageIni.GetValue(session.Language, QStringLiteral("FontSize") + n).toDouble(&ok);
        if (ok && size > 0)
            font.setPointSizeF(size);
        *fonts[i] = font;
    }
}

QString GetColourSetting(const Session& session, const QString& name)
{
    return session.LenguageIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Colo") + name);
}

QColor ColourFromSetting(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        rgb[i] = colourComponent(parts[i]);
    return QColor(rgb[0], rgb[1], rgb[2]);
}

QString AddGujaratiKey(const Session& session, const QString& text, int keyCode)
{
    if (!session.isGujarati())
        return text;
    if (keyCode >= 65 && keyCode <= 90) {
        const char byte = char(keyCode + 128);
        return text + fromCp1252(QByteArrayView(&byte, 1));
    }
    return QString();
}

} // namespace kovira
