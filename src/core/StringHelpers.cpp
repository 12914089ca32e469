#include "core/StringHelpers.h"

#include "core/NumberFormat.h"
#include "platform/db/EngineNames.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kovira {

int FindNth(const QString& Find, const QString& Text, int N)
{
    if (N < 1)
        return 0;
    int count = 0;
    for (qsizetype p = 0; p < Text.size(); ++p) {
        if (QStringView(Text).mid(p, Find.size()) == Find) {
            ++count;
            if (count == N)
                return static_cast<int>(p + 1);
        }
    }
    return 0;
}

QString RepeatString(const QString& Text, int Count)
{
    return Count > 0 ? Text.repeated(Count) : QString();
}

QString TrimBoth(const QString& Text)
{
    qsizetype begin = 0;
    qsizetype end = Text.size();
    while (begin < end && Text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && Text[end - 1] == QLatin1Char(' '))
        --end;
    return Text.mid(begin, end - begin);
}

QString TrimTrailingBlanks(const QString& Text)
{
    qsizetype end = Text.size();
    while (end > 0 && Text[end - 1] == QLatin1Char(' '))
        --end;
    return end == Text.size() ? Text : Text.left(end);
}

namespace {

QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

bool SameName(QStringView A, QStringView B)
{
    return sameEngineName(withoutTrailingBlanks(A), withoutTrailingBlanks(B));
}

bool ContainsName(const QStringList& Names, QStringView Name)
{
    for (const QString& n : Names)
        if (SameName(n, Name))
            return true;
    return false;
}

int CompareNames(QStringView A, QStringView B)
{
    return QStringView(engineFoldedName(A)).compare(QStringView(engineFoldedName(B)));
}

QString NameKey(QStringView Name)
{
    return engineFoldedName(withoutTrailingBlanks(Name));
}

QString UpperKeyLetters(QStringView Text)
{
    QString upper = Text.toString();
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return upper;
}

namespace {

// A run of digits and points read as far as it forms a number: up to its
// second point; no digit in that part gives 0.
double runValue(const QString& run)
{
    std::string text;
    bool seenPoint = false;
    for (const QChar c : run) {
        if (c == QLatin1Char('.')) {
            if (seenPoint)
                break;
            seenPoint = true;
        }
        text += static_cast<char>(c.unicode());
    }
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() ? value : 0.0;
}

bool isRunChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

} // namespace

double ExtractNumber(const QString& Text, int N)
{
    if (Text.isEmpty() || N < 1)
        return 0;

    QString run;
    bool open = false;
    int closed = 0;
    for (const QChar c : Text) {
        if (isRunChar(c)) {
            run += c;
            open = true;
        } else if (open) {
            open = false;
            if (++closed == N)
                return runValue(run);
            run.clear();
        }
    }
    return run.isEmpty() ? 0.0 : runValue(run);
}

QDate MonthEndDate(const QDate& D)
{
    if (!D.isValid())
        return {};
    return QDate(D.year(), D.month(), DaysInMonth(D));
}

double GetDepositBalance(const QString& /*AcNo*/)
{
    return 0;
}

double SumOneToN(double N)
{
    if (!std::isfinite(N) || N <= 0 || N != std::trunc(N))
        return 0;
    return N * (N + 1) / 2;
}

} // namespace kovira
