#include "ledger/AccountNo.h"

#include "core/Messages.h"
#include "core/Session.h"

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

} // namespace

QString PadAccountNo(Session& session, const QString& AcNo, int Width)
{
    QString text = trimSpaces(AcNo);
    if (text.size() > Width) {
        ShowMessage(session, 2, MsgOk, QString(), MsgCrit);
        return text;
    }
    // Letter by letter, so the number keeps the length just checked ("ß"
    // has no capital of its own and stays, rather than becoming "SS").
    if (session.Language == QLatin1String("English"))
        for (QChar& c : text)
            c = c.toUpper();
    if (text.isEmpty())
        return text;
    const int zeros = Width - int(text.size());
    const QChar first = text.at(0);
    if (first < QLatin1Char('0') || first > QLatin1Char('9'))
        return first + QString(zeros, QLatin1Char('0')) + text.mid(1);
    return QString(zeros, QLatin1Char('0')) + text;
}

NumberSeriesDef KindNumberSeries(const QString& Column, const QString& Table, const QString& MType)
{
    // The numbered columns, as the database spells them.
    static const QList<QPair<QString, QString>> numbered{{QStringLiteral("TranMast"), QStringLiteral("Rec_No")}};
    for (const auto& [table, column] : numbered) {
        if (table.compare(Table, Qt::CaseInsensitive) == 0 && column.compare(Column, Qt::CaseInsensitive) == 0)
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
