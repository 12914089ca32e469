#include "registers/StoredQueries.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/RunIniReport.h"
#include "printing/VoucherRecord.h"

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

ReportRows MemberShareBalances(Database& db, const QDate& day)
{
    ReportRows rows;
    for (const char* f : {"MNO", "NAME", "OP_DT", "Nominee", "Balance"})
        rows.addField(QString::fromLatin1(f), qstrcmp(f, "Balance") == 0 ? FieldType::Number
                                              : qstrcmp(f, "OP_DT") == 0 ? FieldType::Date
                                                                         : FieldType::Text);
    const QList<QSqlRecord> members = db.records(
        QStringLiteral("SELECT m.Mno, m.Name, m.Op_Dt, m.Nominee, "
                       "(SELECT SUM(COALESCE(t.Cr_Amt, 0) - COALESCE(t.Dr_Amt, 0)) FROM TranMast t "
                       " WHERE t.M_Type = 'MEMB' AND t.AcNo = m.Mno AND t.TranDate <= ?) AS Balance "
                       "FROM MMMember m WHERE m.Op_Dt <= ? "
                       "AND (NOT EXISTS (SELECT 1 FROM TranMast a WHERE a.AcNo = m.Mno) "
                       "     OR EXISTS (SELECT 1 FROM TranMast b WHERE b.AcNo = m.Mno AND b.TranDate <= ?)) "
                       "ORDER BY m.Mno"),
        {dateParam(day), dateParam(day), dateParam(day)});
    for (const QSqlRecord& m : members) {
        const int row = rows.addRow();
        rows.setValue(row, 0, valueText(m.value(0)));
        rows.setValue(row, 1, valueText(m.value(1)));
        rows.setValue(row, 2, storedDate(m.value(2)));
        rows.setValue(row, 3, valueText(m.value(3)));
        rows.setValue(row, 4, roundPaise(m.value(4).toDouble()));
    }
    return rows;
}

void PrintMemberShareBalances(Session& session, const QDate& day)
{
    const ReportRows rows = MemberShareBalances(session.db(), day);
    IniReportRequest request;
    request.section = QStringLiteral("optMemberR5");
    request.rows = &rows;
    request.criteria.From = day;
    request.criteria.To = day;
    RunIniReport(session, request);
}

} // namespace kovira
