// The drivers' own connections and the engines' answers, as the files of
// Database read them (see DriverHandles.h).

#include "platform/db/DriverHandles.h"

#include <QAtomicInt>
#include <QLocale>
#include <QSqlDriver>
#include <QTime>

namespace kovira::driver {

QString describe(const QSqlError& error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    return text.trimmed();
}

long errorNumber(const QSqlError& error)
{
    bool ok = false;
    const long n = error.nativeErrorCode().toLong(&ok);
    return ok ? n : 0;
}

// PostgreSQL: the driver's own connection, for the statements sent ahead.
PGconn* pgConnection(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    // Named by the structure's own name or by its libpq alias.
    if (handle.isValid()
        && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn* const*>(handle.constData());
    return nullptr;
}

// The statement with its ? (outside quoted text) numbered $1, $2...
QByteArray numberedPlaceholders(const QString& sql)
{
    QString out;
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype close = sql.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? sql.size() - 1 : close;
            out += sql.mid(i, end - i + 1);
            i = end;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

// A value as PostgreSQL reads it in text form, the text the driver would
// write into its statement; nothing for NULL. `known` is set false for a
// type not written this way.
std::optional<QByteArray> pgText(const QVariant& v, bool& known)
{
    known = true;
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString text = v.toString();
        if (text.isNull())
            return std::nullopt;
        return text.toUtf8();
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QByteArray::number(v.toLongLong());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return std::nullopt;
        char text[16];
        const int size = isoDate(d, text);
        return size > 0 ? QByteArray(text, size) : d.toString(Qt::ISODate).toLatin1();
    }
    case QMetaType::QTime:
        if (!v.toTime().isValid())
            return std::nullopt;
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::Bool:
        return v.toBool() ? QByteArray("true") : QByteArray("false");
    default:
        known = false;
        return std::nullopt;
    }
}

// The values of a statement in text form; false when one is of a type not
// written so.
bool pgTexts(const QVariantList& params, std::vector<std::optional<QByteArray>>& texts,
             std::vector<const char*>& values)
{
    texts.clear();
    texts.reserve(params.size());
    for (const QVariant& v : params) {
        bool known = true;
        texts.push_back(pgText(v, known));
        if (!known)
            return false;
    }
    values.clear();
    values.reserve(texts.size());
    for (const auto& t : texts)
        values.push_back(t ? t->constData() : nullptr);
    return true;
}

// A failed statement as the driver reports one: the server's message with
// its error code after it.
QSqlError pgError(PGconn* c, PGresult* r)
{
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    QString message = QString::fromUtf8(PQerrorMessage(c));
    if (state)
        message += QStringLiteral("(%1)").arg(QString::fromLatin1(state));
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError,
                     QString::fromLatin1(state ? state : ""));
}

QByteArray nextStatementName()
{
    static QAtomicInt counter;
    return "kovira_ahead_" + QByteArray::number(counter.fetchAndAddRelaxed(1) + 1);
}

sqlite3* sqliteConnection(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    return nullptr;
}

QVariant pgValue(PGresult* r, int row, int column)
{
    if (PQgetisnull(r, row, column))
        return QVariant();
    const QByteArray text(PQgetvalue(r, row, column), PQgetlength(r, row, column));
    switch (PQftype(r, column)) {
    case 16:  // bool
        return QVariant(text == "t");
    case 20: case 21: case 23: case 26:  // int8, int2, int4, oid
        return QVariant(text.toLongLong());
    case 700: case 701: case 1700:  // float4, float8, numeric
        return QVariant(text.toDouble());
    case 1082:  // date
        return QVariant(QDate::fromString(QString::fromLatin1(text), Qt::ISODate));
    case 1114: case 1184:  // timestamp
        return QVariant(QDateTime::fromString(QString::fromLatin1(text.left(19)).replace(QLatin1Char(' '), QLatin1Char('T')),
                                              Qt::ISODate));
    default:
        return QVariant(QString::fromUtf8(text));
    }
}

int isoDate(const QDate& d, char* out)
{
    int y = d.year();
    if (y < 0 || y > 9999)
        return -1;
    const int m = d.month();
    const int day = d.day();
    out[0] = char('0' + y / 1000);
    out[1] = char('0' + y / 100 % 10);
    out[2] = char('0' + y / 10 % 10);
    out[3] = char('0' + y % 10);
    out[4] = '-';
    out[5] = char('0' + m / 10);
    out[6] = char('0' + m % 10);
    out[7] = '-';
    out[8] = char('0' + day / 10);
    out[9] = char('0' + day % 10);
    return 10;
}

bool busyAnswer(Engine engine, const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (engine == Engine::SQLite) {
        bool number = false;
        const int rc = code.toInt(&number) & 0xff;
        return number && (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    }
    return code == QLatin1String("55P03");
}

// PostgreSQL's answers that the server ended the session or is going away:
// the connection errors (class 08) and the shutdowns.
bool connectionAnswer(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
           || code == QLatin1String("57P03");
}

} // namespace kovira::driver
