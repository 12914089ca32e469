#include "registers/StoredQueries.h"

#include "core/Session.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "printing/RunIniReport.h"
#include "printing/VoucherRecord.h"
#include "registers/ReportCatalogue.h"

#include <QRegularExpression>
#include <QSet>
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

// The functions a report's query may call: counting and summing, texts,
// numbers and dates, on either engine.
const QStringList& reportFunctions()
{
    static const QStringList names{
        "count", "sum", "avg", "min", "max", "total", "group_concat", "string_agg",
        "coalesce", "ifnull", "nullif", "iif",
        "abs", "round", "floor", "ceil", "ceiling", "trunc", "sign", "mod",
        "upper", "lower", "trim", "ltrim", "rtrim", "btrim", "length", "char_length", "character_length",
        "substr", "substring", "replace", "instr", "position", "strpos", "left", "right", "concat", "concat_ws",
        "printf",
        "date", "time", "datetime", "strftime", "julianday", "date_part", "date_trunc", "extract", "to_char",
        "to_date", "to_number", "age", "make_date",
        "greatest", "least",
        "row_number", "rank", "dense_rank", "lag", "lead", "first_value", "last_value", "ntile"};
    return names;
}

// Names a stored query may not read: the engines' catalogues and the users'
// table, which holds their password hashes.
const QStringList& hiddenNames()
{
    static const QStringList prefixes{"pg_", "sqlite_", "pragma_", "information_schema", "usermaster"};
    return prefixes;
}

// Words that a parenthesis may follow without being a function's call.
bool keywordBeforeParenthesis(const QString& word)
{
    static const QSet<QString> words{
        "select", "from", "where", "and", "or", "not", "in", "exists", "on", "using", "values", "over", "filter",
        "within", "join", "lateral", "when", "then", "else", "case", "is", "between", "any", "all", "some", "array",
        "row", "union", "intersect", "except", "distinct", "like", "ilike", "glob", "escape", "limit", "offset",
        "cast", "rollup", "cube", "grouping", "sets", "by", "having", "to", "only", "as", "materialized"};
    return words.contains(word);
}

struct Token {
    enum Kind { Word, Name, Text, Number, Symbol } kind;
    QString text;  // a word in lower case; a quoted name as it reads
};

bool nameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool namePart(QChar c)
{
    return nameStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// The tokens of a statement as the engine reads it; a refusal when the text
// holds a comment or an unclosed quote.
QString tokenize(const QString& sql, Engine engine, QList<Token>& tokens)
{
    const bool pg = engine == Engine::PostgreSQL;
    const qsizetype n = sql.size();
    const auto at = [&](qsizetype i) { return i < n ? sql.at(i) : QChar(); };
    const QString unclosed = QStringLiteral("The stored query has a quotation mark that is not closed.");
    // A quoted part from `i` (its opening mark) to its closing mark, a
    // doubled mark standing for one, and, in an escape string, a backslash
    // taking the next character; gives the index after it, or -1.
    const auto quoted = [&](qsizetype i, QChar close, bool backslash, QString* content) -> qsizetype {
        for (qsizetype j = i + 1; j < n; ++j) {
            const QChar c = sql.at(j);
            if (backslash && c == QLatin1Char('\\')) {
                ++j;
                continue;
            }
            if (c == close) {
                if (close != QLatin1Char(']') && at(j + 1) == close) {
                    ++j;
                    *content += c;
                    continue;
                }
                return j + 1;
            }
            *content += c;
        }
        return -1;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if ((c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-'))
            || (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')))
            return QStringLiteral("The stored query holds a comment; only a plain SELECT is run.");
        QString content;
        qsizetype next = -1;
        if (c == QLatin1Char('\'')) {
            next = quoted(i, c, false, &content);
            tokens.append({Token::Text, content});
        } else if (c == QLatin1Char('"') || (!pg && c == QLatin1Char('`'))) {
            next = quoted(i, c, false, &content);
            tokens.append({Token::Name, content});
        } else if (!pg && c == QLatin1Char('[')) {
            next = quoted(i, QLatin1Char(']'), false, &content);
            tokens.append({Token::Name, content});
        } else if (pg && c == QLatin1Char('$') && !at(i + 1).isDigit()) {
            // $tag$ ... $tag$, the tag empty or a name.
            qsizetype j = i + 1;
            while (j < n && namePart(sql.at(j)) && sql.at(j) != QLatin1Char('$'))
                ++j;
            if (at(j) == QLatin1Char('$') && (j == i + 1 || nameStart(sql.at(i + 1)))) {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype close = sql.indexOf(tag, j + 1);
                if (close < 0)
                    return unclosed;
                tokens.append({Token::Text, sql.mid(j + 1, close - j - 1)});
                next = close + tag.size();
            } else {
                tokens.append({Token::Symbol, QStringLiteral("$")});
                next = i + 1;
            }
        } else if (nameStart(c)) {
            qsizetype j = i;
            while (j < n && namePart(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i).toLower();
            if (pg && word == QLatin1String("e") && at(j) == QLatin1Char('\'')) {
                next = quoted(j, QLatin1Char('\''), true, &content);
                tokens.append({Token::Text, content});
            } else if (pg && word == QLatin1String("u") && at(j) == QLatin1Char('&')
                       && (at(j + 1) == QLatin1Char('"') || at(j + 1) == QLatin1Char('\''))) {
                if (at(j + 1) == QLatin1Char('"'))
                    return QStringLiteral("The stored query names something with escaped letters (U&\"...\"); "
                                          "write the name plainly.");
                next = quoted(j + 1, QLatin1Char('\''), false, &content);
                tokens.append({Token::Text, content});
            } else {
                tokens.append({Token::Word, word});
                next = j;
            }
        } else if (c.isDigit() || (c == QLatin1Char('.') && at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < n && sql.at(j).isDigit())
                ++j;
            if (at(j) == QLatin1Char('.'))
                for (++j; j < n && sql.at(j).isDigit(); ++j) {
                }
            if ((at(j) == QLatin1Char('e') || at(j) == QLatin1Char('E'))
                && (at(j + 1).isDigit()
                    || ((at(j + 1) == QLatin1Char('+') || at(j + 1) == QLatin1Char('-')) && at(j + 2).isDigit())))
                for (j += 2; j < n && sql.at(j).isDigit(); ++j) {
                }
            tokens.append({Token::Number, sql.mid(i, j - i)});
            next = j;
        } else if (c == QLatin1Char(':') && at(i + 1) == QLatin1Char(':')) {
            tokens.append({Token::Symbol, QStringLiteral("::")});
            next = i + 2;
        } else {
            tokens.append({Token::Symbol, QString(c)});
            next = i + 1;
        }
        if (next < 0)
            return unclosed;
        i = next;
    }
    return QString();
}

bool isSymbol(const QList<Token>& tokens, qsizetype i, const char* symbol)
{
    return i >= 0 && i < tokens.size() && tokens[i].kind == Token::Symbol && tokens[i].text == QLatin1String(symbol);
}

bool isWord(const QList<Token>& tokens, qsizetype i, const char* word)
{
    return i >= 0 && i < tokens.size() && tokens[i].kind == Token::Word && tokens[i].text == QLatin1String(word);
}

// Is the name at i, before a parenthesis, a query's name with its columns
// (WITH c(x) AS (...)) rather than a call?
bool namesQueryColumns(const QList<Token>& tokens, qsizetype i)
{
    int depth = 0;
    for (qsizetype j = i + 1; j < tokens.size(); ++j) {
        if (isSymbol(tokens, j, "("))
            ++depth;
        else if (isSymbol(tokens, j, ")") && --depth == 0)
            return isWord(tokens, j + 1, "as")
                   && (isSymbol(tokens, j + 2, "(") || isWord(tokens, j + 2, "materialized")
                       || isWord(tokens, j + 2, "not"));
    }
    return false;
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

QString SelectRefusal(const QString& sql, Engine engine)
{
    QList<Token> tokens;
    if (const QString refusal = tokenize(sql, engine, tokens); !refusal.isEmpty())
        return refusal;
    while (!tokens.isEmpty() && isSymbol(tokens, tokens.size() - 1, ";"))
        tokens.removeLast();
    if (tokens.isEmpty())
        return QStringLiteral("The stored query is empty.");
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (isSymbol(tokens, i, ";"))
            return QStringLiteral("The stored query holds more than one statement; only one SELECT is run.");
    if (!isWord(tokens, 0, "select"))
        return QStringLiteral("The stored query is not a SELECT statement (it begins \"%1\"); only a SELECT is run.")
            .arg(sql.trimmed().section(QLatin1Char(' '), 0, 0));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind != Token::Word && t.kind != Token::Name)
            continue;
        if (t.kind == Token::Word && t.text == QLatin1String("into"))
            return QStringLiteral("The stored query makes a table (SELECT ... INTO); only a plain SELECT is run.");
        const QString name = t.text.toLower();
        for (const QString& hidden : hiddenNames())
            if (name.startsWith(hidden))
                return QStringLiteral("The stored query reads \"%1\", which is not one of the society's tables; a "
                                      "stored query reads only those.")
                    .arg(t.text);
        if (!isSymbol(tokens, i + 1, "(") || isWord(tokens, i - 1, "as") || isSymbol(tokens, i - 1, "::"))
            continue;
        if (t.kind == Token::Word && keywordBeforeParenthesis(name))
            continue;
        if (reportFunctions().contains(name) || namesQueryColumns(tokens, i))
            continue;
        return QStringLiteral("The stored query calls \"%1\", which is not one of the functions a stored query may "
                              "use (counts and sums, texts, numbers and dates).")
            .arg(t.text);
    }
    return QString();
}

QString SingleStatementRefusal(const QString& sql, Engine engine)
{
    QList<Token> tokens;
    if (!tokenize(sql, engine, tokens).isEmpty())
        return QStringLiteral("The statement holds a comment or a quotation mark that is not closed; type one plain "
                              "statement.");
    while (!tokens.isEmpty() && isSymbol(tokens, tokens.size() - 1, ";"))
        tokens.removeLast();
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (isSymbol(tokens, i, ";"))
            return QStringLiteral("The text holds more than one statement; one statement is run at a time.");
    return QString();
}

ReadOnlyLimits StoredQueryLimits()
{
    ReadOnlyLimits limits;
    limits.functions = reportFunctions();
    // SQLite names the function of LIKE and GLOB, which a query writes as words.
    limits.functions << QStringLiteral("like") << QStringLiteral("glob");
    limits.hiddenTables = hiddenNames();
    return limits;
}

ReportRows RunStoredQuery(Database& db, const QString& sql, const ReadOnlyLimits& limits)
{
    const QString refusal = SelectRefusal(sql, db.engine());
    if (!refusal.isEmpty())
        throw KoviraError(refusal);
    const ReadOnlyRows result = runReadOnly(db, sql, limits);
    ReportRows rows;
    for (const QString& field : result.fields) {
        QString name = field;
        // A result may name two columns alike; the rows need each once.
        for (int n = 2; name.isEmpty() || rows.hasField(name); ++n)
            name = field + QString::number(n);
        rows.addField(name, FieldType::Text);
    }
    for (const QVariantList& values : result.rows) {
        const int row = rows.addRow();
        for (int c = 0; c < values.size(); ++c)
            rows.setValue(row, c, valueText(values[c]));
    }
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
