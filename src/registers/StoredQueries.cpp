#include "registers/StoredQueries.h"

#include "core/Session.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "printing/RunIniReport.h"
#include "printing/VoucherRecord.h"
#include "registers/ReportCatalogue.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace kovira {

namespace {

QList<StoredQuery> storedQueries(Database& db, const QString& order)
{
    QList<StoredQuery> list;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT Name, Qry, SenctionName, GrName FROM ReportQry ORDER BY ") + order))
        list.append({valueText(r.value(0)), valueText(r.value(1)), valueText(r.value(2)), valueText(r.value(3))});
    return list;
}

// The text outside quotes and brackets, each quoted part replaced by a blank.
QString outsideQuotes(const QString& sql)
{
    QString out;
    QChar closing;
    for (const QChar c : sql) {
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            closing = c;
        else if (c == QLatin1Char('['))
            closing = QLatin1Char(']');
        out += closing.isNull() ? c : QLatin1Char(' ');
    }
    return out;
}

} // namespace

QList<StoredQuery> StoredQueriesByName(Database& db)
{
    return storedQueries(db, QStringLiteral("Name"));
}

QList<StoredQuery> StoredQueriesByGroup(Database& db)
{
    return storedQueries(db, QStringLiteral("GrName, Code"));
}

QString StoredQueryOfSection(Database& db, const QString& section)
{
    const QList<QSqlRecord> rows =
        db.records(QStringLiteral("SELECT Qry FROM ReportQry WHERE SenctionName = ?"), {section});
    if (rows.isEmpty())
        return QString();
    return valueText(rows.first().value(0));
}

QString SelectRefusal(const QString& sql)
{
    QString bare = outsideQuotes(sql).trimmed();
    while (bare.endsWith(QLatin1Char(';')))
        bare = bare.chopped(1).trimmed();
    if (bare.isEmpty())
        return QStringLiteral("The stored query is empty.");
    if (bare.contains(QLatin1Char(';')))
        return QStringLiteral("The stored query holds more than one statement; only one SELECT is run.");
    if (bare.contains(QLatin1String("--")) || bare.contains(QLatin1String("/*")))
        return QStringLiteral("The stored query holds a comment; only a plain SELECT is run.");
    static const QRegularExpression select(QStringLiteral("^select\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!select.match(bare).hasMatch())
        return QStringLiteral("The stored query is not a SELECT statement (it begins \"%1\"); only a SELECT is run.")
            .arg(sql.trimmed().section(QLatin1Char(' '), 0, 0));
    static const QRegularExpression into(QStringLiteral("\\binto\\b"), QRegularExpression::CaseInsensitiveOption);
    if (into.match(bare).hasMatch())
        return QStringLiteral("The stored query makes a table (SELECT ... INTO); only a plain SELECT is run.");
    return QString();
}

ReportRows RunStoredQuery(Database& db, const QString& sql)
{
    const QString refusal = SelectRefusal(sql);
    if (!refusal.isEmpty())
        throw KoviraError(refusal);
    ReportRows rows;
    Transaction t(db);
    const bool sqlite = db.engine() == Engine::SQLite;
    if (sqlite)
        db.exec(QStringLiteral("PRAGMA query_only = ON"));
    else
        db.exec(QStringLiteral("SET TRANSACTION READ ONLY"));
    try {
        QSqlQuery q = db.query(sql);
        const QSqlRecord shape = q.record();
        for (int c = 0; c < shape.count(); ++c) {
            QString name = shape.fieldName(c);
            // A result may name two columns alike; the rows need each once.
            for (int n = 2; name.isEmpty() || rows.hasField(name); ++n)
                name = shape.fieldName(c) + QString::number(n);
            rows.addField(name, FieldType::Text);
        }
        while (q.next()) {
            const int row = rows.addRow();
            for (int c = 0; c < shape.count(); ++c)
                rows.setValue(row, c, valueText(q.value(c)));
        }
    } catch (...) {
        if (sqlite)
            db.exec(QStringLiteral("PRAGMA query_only = OFF"));
        throw;
    }
    if (sqlite)
        db.exec(QStringLiteral("PRAGMA query_only = OFF"));
    // Nothing is kept: the transaction ends without a commit.
    return rows;
}

QString WithNeutralParameters(const QString& qry, const QDate& day)
{
    const QString date = day.toString(QStringLiteral("yyyy-M-d"));
    QString text = qry;
    for (const auto& [token, value] : {std::pair{"FromDate", date}, std::pair{"ToDate", date},
                                       std::pair{"FromAcNo", QString()}, std::pair{"ToAcNo", QString()},
                                       std::pair{"LoanType", QString()}}) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QLatin1String(token)));
        text.replace(word, value);
    }
    return text;
}

void PrintMemberShareBalances(Session& session, const QDate& day)
{
    // The share balance report of the member reports (M5), every member
    // admitted by the day listed: without its filter on a positive balance.
    ReportChoice choice;
    choice.code = QStringLiteral("M5");
    choice.from = day;
    ReportRun run = prepareReport(session, choice);
    run.request.whereClause.clear();
    run.request.whereParams.clear();
    RunIniReport(session, run.request);
}

} // namespace kovira
