#include "core/AmountInWords.h"

#include "core/Cp1252.h"
#include "core/NumberFormat.h"
#include "core/StringHelpers.h"

#include <array>
#include <cmath>

namespace kovira {

namespace {

struct WordSet {
    std::array<QString, 100> numbers; // 0 stays empty
    QString zero;
    QString crore;
    QString lakh;
    QString thousand;
    QString hundred;
    QString paiseBefore;
    QString paiseAfter;
    QString noPaiseEnd;
    QString negative;
    QString tooLong;
    bool gujarati = false;
};

WordSet makeEnglish()
{
    static const char* const units[20] = {
        "", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
        "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
        "Eighteen", "Nineteen"};
    static const char* const tens[10] = {
        "", "", "Twenty", "Thirty", "Fourty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

    WordSet w;
    for (int n = 1; n < 100; ++n) {
        if (n < 20)
            w.numbers[n] = QString::fromLatin1(units[n]);
        else if (n % 10 == 0)
            w.numbers[n] = QString::fromLatin1(tens[n / 10]);
        else
            w.numbers[n] = QString::fromLatin1(tens[n / 10]) + QLatin1Char(' ')
                + QString::fromLatin1(units[n % 10]);
    }
    w.zero = QStringLiteral("Zero");
    w.crore = QStringLiteral(" Core ");
    w.lakh = QStringLiteral(" Lakh ");
    w.thousand = QStringLiteral(" Thousand ");
    w.hundred = QStringLiteral(" Hundred ");
    w.paiseBefore = QStringLiteral(" and ");
    w.paiseAfter = QStringLiteral(" Paisa Only.");
    w.noPaiseEnd = QStringLiteral(" only.");
    w.negative = QStringLiteral("Invalid input");
    w.tooLong = QStringLiteral("You have entered some wrong value");
    return w;
}

WordSet makeGujarati()
{
    // Bytes of the Gujarati display font; a byte above 127 is written by value.
    static const char* const numbers[100] = {
        "", "AEK", "BE", "^n", "CaR", "PamC", "c", "SaT", "Aaz", "NV",
        "dS", "AGIYaR", "BaR", "TER", "Caed", "PmdR", "SOl", "STR", "AZaR", "AOGnIS",
        "VIS", "AEKVIS", "BaVIS", "^EVIS", "COVIS", "P\x87" "CIS", "c\x99VIS", "S\xBBYaVIS", "A\x82YaVIS", "AOGn^IS",
        "^IS", "AEK^IS", "B^IS", "TE^IS", "CO^IS", "Pam^IS", "c^IS", "SaD^IS", "AaD^IS", "AOGnCaLIS",
        "CaLIS", "AEKTaLIS", "BETaLIS", "TETaLIS", "CU\xBEMaLIS", "PI\x9CTaLIS", "cETaLIS", "SUDTaLIS", "ADTaLIS", "AOGnPCaS",
        "PCaS", "AEKaVN", "BaVN", "^EPN", "COpPN", "PmCaVN", "cpPN", "STaVN", "A\x82" "aVN", "AOGnSa{z",
        "Sam{z", "AEKSz", "BaSz", "^ESz", "COSz", "PamSz", "caSz", "SDSz", "ADSz", "AOGnSITER",
        "SITER", "AEKOTER", "BOTER", "TOTER", "CU\xBEMOTER", "PmCOTER", "cOTER", "SITOTER", "AzYOTER", "AOGnAEmSI",
        "AEmSI", "AEKaSI", "BYaSI", "TIYaSI", "CORaSI", "PmCaSI", "cIYaSI", "SITaSI", "{zaSI", "NEVaSI",
        "NEVU", "AEKanU", "Banu", "^anU", "CORanU", "PmCanU", "c\x8BNU", "STanU", "AzanU", "NVanU",
    };

    WordSet w;
    for (int n = 1; n < 100; ++n)
        w.numbers[n] = fromCp1252(numbers[n]);
    w.zero = QStringLiteral("jIRO");
    w.crore = QStringLiteral(" KROD ");
    w.lakh = QStringLiteral(" Lak ");
    w.thousand = QStringLiteral(" H}R ");
    w.hundred = QStringLiteral("SO");
    w.paiseBefore = QStringLiteral(" ANE ");
    w.paiseAfter = QStringLiteral(" PeSa PURa.");
    w.noPaiseEnd = QStringLiteral(" PURa.");
    w.gujarati = true;
    return w;
}

const WordSet& LoadNumberWords(const QString& language)
{
    static const WordSet english = makeEnglish();
    static const WordSet gujarati = makeGujarati();
    return language.toUpper() == QLatin1String("GUJARATI") ? gujarati : english;
}

QString NumberWord(const WordSet& w, int n)
{
    return n >= 1 && n <= 99 ? w.numbers[n] : QString();
}

// Words of a whole number from 0 to 9,999,999, spaces kept at the ends.
QString WordsBelowCrore(const WordSet& w, qint64 value)
{
    const int lakhs = static_cast<int>(value / 100000);
    const int thousands = static_cast<int>(value / 1000 % 100);
    const int hundreds = static_cast<int>(value / 100 % 10);
    const int units = static_cast<int>(value % 100);

    const QString lakhWord = TrimBoth(NumberWord(w, lakhs));
    const QString thousandWord = TrimBoth(NumberWord(w, thousands));
    QString hundredWord = TrimBoth(NumberWord(w, hundreds));
    const QString unitWord = TrimBoth(NumberWord(w, units));

    // Two hundred is written "BSO", not "BESO".
    if (w.gujarati && hundredWord == QLatin1String("BE"))
        hundredWord = QStringLiteral("B");

    QString text;
    if (!lakhWord.isEmpty())
        text += lakhWord + w.lakh;
    if (!thousandWord.isEmpty())
        text += thousandWord + w.thousand;
    if (!hundredWord.isEmpty())
        text += hundredWord + w.hundred;
    text += QLatin1Char(' ') + unitWord + QLatin1Char(' ');
    return text;
}

} // namespace

QString AmountInWords(double Amount, const QString& Prefix, const QString& Language)
{
    const WordSet& w = LoadNumberWords(Language.isEmpty() ? QStringLiteral("ENGLISH") : Language);

    if (Amount < 0)
        return w.negative;
    if (!std::isfinite(Amount))
        return w.tooLong;

    // Rupees and paise are both read from the amount's text form, so the
    // words say what the amount shows.
    const QString text = numberText(Amount);
    if (text.size() > 14)
        return w.tooLong;

    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qint64 whole = (point < 0 ? text : text.left(point)).toLongLong();
    int paise = 0;
    if (point >= 0) {
        QString digits = text.mid(point + 1, 2); // further decimals are dropped
        if (digits.size() == 1)
            digits += QLatin1Char('0');
        paise = digits.toInt();
    }

    const qint64 crores = whole / 10000000;
    const qint64 rupees = whole % 10000000;

    QString rupeeWords = TrimBoth(WordsBelowCrore(w, rupees));
    const QString paiseWords = TrimBoth(WordsBelowCrore(w, paise));
    const QString croreWords = TrimBoth(WordsBelowCrore(w, crores));

    if (crores == 0 && rupees == 0)
        rupeeWords = w.zero;

    // A whole number of crores keeps the crore text's space before the end
    // text, as every other group does: "One Core  only.".
    const QString crorePart = croreWords.isEmpty() ? QString() : croreWords + w.crore;
    const QString paisePart = paise != 0 ? w.paiseBefore + paiseWords + w.paiseAfter : w.noPaiseEnd;

    return TrimBoth(Prefix + QLatin1Char(' ') + crorePart + rupeeWords + paisePart);
}

} // namespace kovira
