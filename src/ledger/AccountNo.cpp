#include "ledger/AccountNo.h"

#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"

#include <QSqlQuery>

namespace kovira {

namespace {

// Spaces only: tabs and other blanks stay.
QString trimSpaces(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// A number split into its series (a leading letter, or "" for digits only)
// and the count that its digits after the series make. Every account number,
// typed or stored, is read by this one rule: spaces at either end aside, at
// most one letter in front, then the digits 0 to 9 and nothing else (no
// digits of other scripts, no tabs, no line breaks); anything else is no
// number (valid false).
struct SplitNo {
    QString series;
    qint64 count = 0;
    bool valid = false;
};

bool plainDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

SplitNo splitNo(const QString& number)
{
    SplitNo s;
    const QString n = trimSpaces(number);
    if (n.isEmpty())
        return s;
    qsizetype from = 0;
    if (n.at(0).isLetter()) {
        s.series = n.left(1);
        from = 1;
    }
    if (n.size() - from > 15)
        return s;
    for (qsizetype i = from; i < n.size(); ++i) {
        if (!plainDigit(n.at(i)))
            return s;
        s.count = s.count * 10 + (n.at(i).unicode() - u'0');
    }
    s.valid = true;
    return s;
}

} // namespace

QString NumberAfter(const QString& number, int width)
{
    const SplitNo s = splitNo(number);
    if (!s.valid && !trimSpaces(number).isEmpty())
        throw KoviraError(QStringLiteral("\"%1\" is not an account number: a number holds the digits 0 to 9, after "
                                         "one series letter, and nothing else. The next number cannot follow it.")
                              .arg(number));
    QString digits = QString::number((s.valid ? s.count : 0) + 1);
    width -= int(s.series.size());
    if (digits.size() < width)
        digits = QString(width - digits.size(), QLatin1Char('0')) + digits;
    return s.series + digits;
}

AccountNumbering accountNumbering(const QString& table)
{
    static const AccountNumbering known[] = {
        {QStringLiteral("MMMember"), QStringLiteral("Mno")},     {QStringLiteral("SaveMast"), QStringLiteral("Sno")},
        {QStringLiteral("CsavMast"), QStringLiteral("CsNo")},    {QStringLiteral("OMSaveMast"), QStringLiteral("Sno")},
        {QStringLiteral("DSaveMast"), QStringLiteral("Sno")},    {QStringLiteral("DethBenifit"), QStringLiteral("Dno")},
        {QStringLiteral("LoanMast"), QStringLiteral("Lno")},     {QStringLiteral("PipdaMas"), QStringLiteral("Num")},
        {QStringLiteral("PimaMast"), QStringLiteral("Num")},     {QStringLiteral("Pipagent"), QStringLiteral("Ano"), 4},
        {QStringLiteral("FDMember"), QStringLiteral("AcNo")},    {QStringLiteral("FDMaster"), QStringLiteral("FdrNo")},
    };
    for (const AccountNumbering& n : known)
        if (SameName(n.table, table))
            return n;
    throw KoviraError(QStringLiteral("%1 has no numbered key").arg(table));
}

AccountNumbering AccountNumbering::within(const QString& condition, const QVariantList& values) const
{
    AccountNumbering n = *this;
    n.scope = condition;
    n.scopeValues = values;
    return n;
}

AccountNumbering AccountNumbering::ofWidth(int characters) const
{
    AccountNumbering n = *this;
    n.width = characters;
    return n;
}

namespace {

// The table's rows of the numbering's scope, as a condition to follow WHERE.
QString scopeCondition(const AccountNumbering& numbering)
{
    return numbering.scope.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("(%1)").arg(numbering.scope);
}

} // namespace

QString GreatestAccountNo(Database& db, const AccountNumbering& numbering, const std::optional<QString>& series)
{
    const AccountNumbering n = accountNumbering(numbering.table);  // our own names only
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL AND %3")
                               .arg(n.column, n.table, scopeCondition(numbering)),
                           numbering.scopeValues);
    QString best;
    SplitNo bestSplit;
    while (q.next()) {
        const QString number = q.value(0).toString().trimmed();
        const SplitNo s = splitNo(number);
        if (!s.valid || (series && !SameName(s.series, *series)))
            continue;
        if (!bestSplit.valid || s.count > bestSplit.count || (s.count == bestSplit.count && number > best)) {
            best = number;
            bestSplit = s;
        }
    }
    return best;
}

QString NextAccountNo(Database& db, const AccountNumbering& numbering, const std::optional<QString>& series)
{
    QString greatest = GreatestAccountNo(db, numbering, series);
    if (greatest.isEmpty() && series)
        greatest = *series;
    QString next = NumberAfter(greatest, numbering.width);
    while (next.size() == numbering.width && AccountNoInUse(db, numbering, next))
        next = NumberAfter(next, numbering.width);
    return next;
}

bool AccountNoInUse(Database& db, const AccountNumbering& numbering, const QString& number)
{
    const AccountNumbering n = accountNumbering(numbering.table);
    QVariantList values{number.trimmed()};
    values += numbering.scopeValues;
    return db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3").arg(n.table, n.column, scopeCondition(numbering)),
                    values)
        .next();
}

void LockNumbering(Database& db, const QString& series)
{
    holdSocietyLock(db, QStringLiteral("numbering:") + series);
}

PaddedNo padAccountNoQuietly(const QString& AcNo, int Width, bool upperCase)
{
    PaddedNo p;
    p.text = trimSpaces(AcNo);
    if (p.text.size() > Width) {
        p.fault = PaddedNo::Fault::TooLong;
        return p;
    }
    if (p.text.isEmpty())
        return p;
    if (!splitNo(p.text).valid || (p.text.size() == 1 && p.text.at(0).isLetter())) {
        p.fault = PaddedNo::Fault::NotANumber;
        return p;
    }
    // The letters a to z alone, as the engines fold them: any other letter
    // stays as typed, so the number is the one the database finds for the
    // typed text on every desk ("ä1" is the account "ä00001", never "Ä00001").
    if (upperCase)
        p.text = UpperKeyLetters(p.text);
    const int zeros = Width - int(p.text.size());
    const QChar first = p.text.at(0);
    p.text = !plainDigit(first) ? first + QString(zeros, QLatin1Char('0')) + p.text.mid(1)
                                : QString(zeros, QLatin1Char('0')) + p.text;
    return p;
}

QString PadAccountNo(Session& session, const QString& AcNo, int Width)
{
    const PaddedNo p = padAccountNoQuietly(AcNo, Width, session.Language == QLatin1String("English"));
    if (p.fault == PaddedNo::Fault::TooLong)
        ShowMessage(session, 2, MsgOk, QString(), MsgCrit);
    else if (p.fault == PaddedNo::Fault::NotANumber)
        refuseWithNotice(session, QStringLiteral("Account number"),
                         QStringLiteral("\"%1\" is not an account number: type the digits 0 to 9, after one series "
                                        "letter when the number has one, and nothing else.")
                             .arg(p.text));
    return p.text;
}

NumberSeriesDef KindNumberSeries(const QString& Column, const QString& Table, const QString& MType)
{
    // The numbered columns, as the database spells them.
    static const QList<QPair<QString, QString>> numbered{{QStringLiteral("TranMast"), QStringLiteral("Rec_No")}};
    for (const auto& [table, column] : numbered) {
        if (SameName(table, Table) && SameName(column, Column))
            return {QStringLiteral("KIND:%1.%2:%3").arg(table, column, MType), QStringLiteral(""), table, column,
                    QStringLiteral("M_Type = ?"), {MType}};
    }
    throw KoviraError(QStringLiteral("%1.%2 is not a numbered column").arg(Table, Column));
}

qint64 NextNumberOfKind(Session& session, const QString& Column, const QString& Table, const QString& MType)
{
    return NumberSeries::propose(session.db(), KindNumberSeries(Column, Table, MType));
}

} // namespace kovira
