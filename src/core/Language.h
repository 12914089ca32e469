#pragma once
// The rules of screen localisation that need no widget: the fonts of the
// language section of Lenguage.ini, the focus colours and the Gujarati keys.
// The walk over a screen's controls is in QtLanguage.h.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace kovira {

class Session;

// A font named by the language section: the family and the size in points
// (0: the size stays as it is).
// Only these two properties of a control's font change; its bold, italic and
// the rest stay as designed.
struct FontChoice {
    QString family;
    qreal pointSize = 0;
};

// The font of a control's Tag in a language: "1" to "3" are the session's
// Font1 to Font3; another whole number N the keys "FontName"+N and
// "FontSize"+N of the language section. A Tag that is empty or not a whole
// number names no font, nor does a keyed font without a usable name and size.
std::optional<FontChoice> FontForTag(const Session& session, const QString& language, const QString& tag);

// A caption of the language file as a screen or printout shows it. Where the
// desk's language holds no caption of its own under the key, the English
// section's stands in (else the program's English words): `english` then
// says so, and whoever draws the text draws it in an English font, since the
// English letters in the Gujarati display font would read as other letters.
struct LanguageText {
    QString text;
    bool english = false;
};

// The caption under `key` in `language` (the session's by default), falling
// back as LanguageText says; on an English desk `english` is the default of
// an empty caption and never marks it.
LanguageText LanguageCaptionIn(const Session& session, const QString& language, const QString& key,
                               const QString& english = QString());
LanguageText LanguageCaption(const Session& session, const QString& key, const QString& english = QString());

// The English section's first font (FontName1, FontSize1): the font of an
// English text standing in for a caption; none when that section names none.
std::optional<FontChoice> EnglishCaptionFont(const Session& session);

// The Gujarati display font at a size, as the Gujarati language section
// names it (FontName; "Own" when it names none). Captions written in that
// font's letters are drawn in it in either language.
QFont GujaratiDisplayFont(const Session& session, qreal pointSize);

// The Tag of a control whose caption is written in the Gujarati display
// font's letters: FontForTag gives that font (at 12 points) in any language.
inline const QString kGujaratiCaptionTag = QStringLiteral("G");

// A text that reads as the Gujarati display font's letters rather than as
// English: a character only that font's texts use (` | { } ~ and the upper
// characters it draws as Gujarati letters), or a word whose letters change
// case the way no English word or run-together name does ("TaRIk", "pLEJ").
bool LooksLikeGujaratiFontText(const QString& text);

// What the program says once at start when the Gujarati display font the
// settings name is not installed on the desk (the captions and printouts in
// it would show as Latin letters); empty when it is installed.
QString MissingGujaratiFontNotice(const Session& session);

// Makes Font1 to Font3 of the session from FontName1..3 and FontSize1..3 of
// the section of session.Language; the shell calls it when the main window
// loads, after openSettings().
void LoadLanguageFonts(Session& session);

// The value of "Colo"+name ("Back" or "Fore") in section GENERAL of
// Lenguage.ini; "" when missing.
QString GetColourSetting(const Session& session, const QString& name);

// A colour written "R,G,B" (for example "255,255,192"). Each number is read
// up to its first character that is not part of a number (leading spaces
// skipped, no digits = 0), rounded, and held to 0..255; a missing number is 0,
// so an empty setting gives black.
QColor ColourFromSetting(const QString& value);

// With Language exactly "Gujarati", the letter keys A to Z (key codes 65 to
// 90) type the upper characters 193 to 218 of the Gujarati display font:
// returns the text followed by that character; any other key gives "". In
// every other language the text comes back unchanged.
QString AddGujaratiKey(const Session& session, const QString& text, int keyCode);

} // namespace kovira
