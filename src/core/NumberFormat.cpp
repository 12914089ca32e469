#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kovira {

namespace {

// Plain decimal text of a finite, non-negative value at 15 significant
// digits, without exponent or trailing zeros.
std::string plainDecimal(double value)
{
    if (value == 0)
        return "0";

    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (sci[i] != '.')
            digits += sci[i];
    }
    const int exponent = std::stoi(sci.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const int len = static_cast<int>(digits.size());
    if (exponent >= len - 1)
        return digits + std::string(exponent - (len - 1), '0');
    if (exponent >= 0)
        return digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);
    return "0." + std::string(-exponent - 1, '0') + digits;
}

enum class Tie { ToEven, AwayFromZero };

struct Rounded2 {
    std::string rupees; // whole part, no leading zeros ("0" below one)
    std::string paise;  // exactly two digits
};

// Rounds the plain decimal text of a non-negative value to two decimals.
Rounded2 roundTwoPlaces(const std::string& plain, Tie tie)
{
    const auto point = plain.find('.');
    const std::string whole = point == std::string::npos ? plain : plain.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : plain.substr(point + 1);
    if (fraction.size() < 2)
        fraction.append(2 - fraction.size(), '0');

    std::string kept = whole + fraction.substr(0, 2);
    const std::string rest = fraction.substr(2);

    bool up = false;
    if (!rest.empty()) {
        if (rest[0] > '5') {
            up = true;
        } else if (rest[0] == '5') {
            const bool exactHalf = rest.find_first_not_of('0', 1) == std::string::npos;
            if (!exactHalf || tie == Tie::AwayFromZero)
                up = true;
            else
                up = ((kept.back() - '0') % 2) == 1;
        }
    }

    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i];
    }

    Rounded2 r;
    r.rupees = kept.substr(0, kept.size() - 2);
    r.paise = kept.substr(kept.size() - 2);
    const auto firstNonZero = r.rupees.find_first_not_of('0');
    r.rupees = firstNonZero == std::string::npos ? "0" : r.rupees.substr(firstNonZero);
    return r;
}

double parseDecimal(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The value read back from its 15-significant-digit text.
double atFifteenDigits(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    const double magnitude = parseDecimal(plainDecimal(std::fabs(value)));
    return value < 0 ? -magnitude : magnitude;
}

} // namespace

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0");
    // A whole number below 10^15 reads at 15 significant digits as itself.
    if (std::fabs(value) < 1.0e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    const std::string plain = plainDecimal(std::fabs(value));
    return QString::fromStdString((value < 0 ? "-" : "") + plain);
}

double roundPaise(double amount)
{
    if (!std::isfinite(amount) || amount == 0)
        return amount == 0 ? 0.0 : amount;
    // Most amounts are whole paise give or take the last bits of a sum: the
    // whole number of paise divided by 100 is the double nearest to the
    // decimal, as read back from its text below, without the text.
    const double paise = amount * 100.0;
    const double whole = std::nearbyint(paise);
    if (std::fabs(amount) < 1.0e11 && std::fabs(paise - whole) < 1.0e-6)
        return whole == 0 ? 0.0 : whole / 100.0;
    const Rounded2 r = roundTwoPlaces(plainDecimal(std::fabs(amount)), Tie::AwayFromZero);
    const double magnitude = parseDecimal(r.rupees + '.' + r.paise);
    if (magnitude == 0)
        return 0.0;
    return amount < 0 ? -magnitude : magnitude;
}

QString FormatRupeesPaise(double Amount, const QString& Separator)
{
    if (Separator.isEmpty() || !std::isfinite(Amount)) {
        const QString text = numberText(Amount);
        return text == QLatin1String("0") ? QString() : text;
    }
    if (Amount == 0)
        return {};
    // Whole paise (the double nearest to a number of paise over 100, as a
    // rounded amount is) below 10^11 rupees read at 15 significant digits as
    // those paise exactly: written from the whole number, with no rounding.
    if (std::fabs(Amount) < 1.0e11) {
        const double paise = std::nearbyint(std::fabs(Amount) * 100.0);
        if (paise / 100.0 == std::fabs(Amount)) {
            const qint64 whole = qint64(paise);
            const qint64 cents = whole % 100;
            QString text;
            text.reserve(20);
            if (Amount < 0)
                text += QLatin1Char('-');
            text += QString::number(whole / 100);
            text += Separator;
            text += QLatin1Char(char('0' + cents / 10));
            text += QLatin1Char(char('0' + cents % 10));
            return text;
        }
    }

    const Rounded2 r = roundTwoPlaces(plainDecimal(std::fabs(Amount)), Tie::ToEven);
    QString text;
    if (Amount < 0)
        text += QLatin1Char('-');
    text += QString::fromStdString(r.rupees);
    text += Separator;
    text += QString::fromStdString(r.paise);
    return text;
}

double RoundToStep(double Value, int Step)
{
    if (!std::isfinite(Value))
        return Value;
    // To a whole number, a value below 10^8 whose fraction lies well away
    // from a half is rounded as its 15-digit text would be (that text moves
    // it by less than 10^-6), without the text.
    if (Step == 0 && std::fabs(Value) < 1.0e8) {
        const double below = std::floor(Value);
        const double fraction = Value - below;
        if (std::fabs(fraction - 0.5) > 1.0e-6 && fraction > 1.0e-6 && fraction < 1.0 - 1.0e-6)
            return fraction > 0.5 ? below + 1 : below;
    }
    // Interest and similar products carry binary noise (20.499999999999996
    // for 20.5); read the value at 15 significant digits before judging its fraction.
    const double v = atFifteenDigits(Value);
    if (v == std::trunc(v))
        return v;

    if (Step == 0) {
        const double below = std::floor(v);
        return v - below >= 0.5 ? below + 1 : below;
    }

    double n = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5)
        n = 2.0 * std::round(v / 2.0);
    const double r = std::fmod(n, static_cast<double>(Step));
    if (r < Step / 2.0)
        return n - r;
    return n + Step - r;
}

int DaysInMonth(const QDate& D)
{
    return D.isValid() ? D.daysInMonth() : 0;
}

QString moneyText(double amount)
{
    return QString::number(roundPaise(amount), 'f', 2);
}

} // namespace kovira
