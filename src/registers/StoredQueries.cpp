#include "registers/StoredQueries.h"

#include "core/Session.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/Schema.h"
#include "platform/db/ServerPath.h"
#include "platform/db/ServerReading.h"
#include "printing/RunIniReport.h"
#include "printing/VoucherRecord.h"
#include "registers/ReportCatalogue.h"
#include "platform/db/RowLocks.h"

#include <QHash>
#include <QLocale>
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

// The functions the engine lets a stored query call by name: a report's,
// and on SQLite the functions of LIKE and GLOB, which a query writes as
// words.
QStringList storedQueryFunctions()
{
    return reportFunctions() + QStringList{QStringLiteral("like"), QStringLiteral("glob")};
}

// Names the text check refuses with words before the engine refuses them:
// the engines' catalogues, the users' table, which holds their password
// hashes, the society's settings, among which the year-end password's hash,
// and the session log, which holds the statements administrators ran. The
// engine reads the report tables alone, named one by one where the schema
// is declared (readByReports).
const QStringList& hiddenNames()
{
    static const QStringList prefixes{"pg_",        "sqlite_",         "pragma_",       "information_schema",
                                      "usermaster", "societysettings", "processmonitor"};
    return prefixes;
}

// The longest text a stored query may have: a report's query is a few
// thousand characters at most.
constexpr qsizetype kLongestQuery = 65536;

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
    QString text;  // a word folded as the engines fold names (EngineNames); a quoted name as it reads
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
// holds an unclosed quote or comment. A comment reads as a space, as the
// engines read it (on PostgreSQL a block comment may hold another); with
// `plain` given, it receives the text with each comment's characters but its
// line ends made blanks, so that what runs reads as the text does, line by
// line and column by column, and a statement put around it is not ended
// early by a comment.
QString tokenize(const QString& sql, Engine engine, QList<Token>& tokens, QString* plain = nullptr)
{
    const bool pg = engine == Engine::PostgreSQL;
    const qsizetype n = sql.size();
    if (plain)
        *plain = sql;
    const auto blank = [&](qsizetype from, qsizetype to) {
        if (plain)
            for (qsizetype k = from; k < to; ++k)
                if ((*plain)[k] != QLatin1Char('\n') && (*plain)[k] != QLatin1Char('\r'))
                    (*plain)[k] = QLatin1Char(' ');
    };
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
        if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
            qsizetype j = i + 2;
            while (j < n && sql.at(j) != QLatin1Char('\n') && sql.at(j) != QLatin1Char('\r'))
                ++j;
            blank(i, j);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            int depth = 1;
            qsizetype j = i + 2;
            while (j < n && depth > 0) {
                if (sql.at(j) == QLatin1Char('*') && at(j + 1) == QLatin1Char('/')) {
                    --depth;
                    j += 2;
                } else if (pg && sql.at(j) == QLatin1Char('/') && at(j + 1) == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            if (depth > 0)
                return QStringLiteral("The stored query has a comment that is not closed (/* without */).");
            blank(i, j);
            i = j;
            continue;
        }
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
            const QString word = engineFoldedName(QStringView(sql).mid(i, j - i));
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

// For each token that opens a parenthesis, the index of the one that closes
// it (-1 when none does); read in one pass.
QList<qsizetype> closingParentheses(const QList<Token>& tokens)
{
    QList<qsizetype> closing(tokens.size(), -1);
    QList<qsizetype> open;
    for (qsizetype j = 0; j < tokens.size(); ++j) {
        if (isSymbol(tokens, j, "("))
            open.append(j);
        else if (isSymbol(tokens, j, ")") && !open.isEmpty())
            closing[open.takeLast()] = j;
    }
    return closing;
}

// For each token, the index of the first word `word` at or after it; the
// token count when none.
QList<qsizetype> nextWords(const QList<Token>& tokens, const char* word)
{
    QList<qsizetype> next(tokens.size() + 1, tokens.size());
    for (qsizetype j = tokens.size() - 1; j >= 0; --j)
        next[j] = isWord(tokens, j, word) ? j : next[j + 1];
    return next;
}

bool isNameToken(const QList<Token>& tokens, qsizetype i)
{
    return i >= 0 && i < tokens.size() && (tokens[i].kind == Token::Word || tokens[i].kind == Token::Name);
}

// The words that end a FROM list.
const QSet<QString>& fromListEnds()
{
    static const QSet<QString> words{"select", "where", "group",     "having", "order",  "limit",
                                     "window", "union", "intersect", "except", "values", "returning"};
    return words;
}

// For each token, whether it stands in a FROM list of its parenthesis'
// level, as read before the token itself: after FROM or JOIN and before one
// of `ends`. Read in one pass.
QList<bool> inFromLists(const QList<Token>& tokens, const QSet<QString>& ends)
{
    QList<bool> at(tokens.size(), false);
    // For each parenthesis open, whether its level is in a FROM list now.
    QList<bool> inFrom{false};
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        at[i] = inFrom.last();
        const Token& t = tokens[i];
        if (t.kind == Token::Word) {
            if (t.text == QLatin1String("from") || t.text == QLatin1String("join"))
                inFrom.last() = true;
            else if (ends.contains(t.text))
                inFrom.last() = false;
        } else if (isSymbol(tokens, i, "(")) {
            inFrom.append(false);
        } else if (isSymbol(tokens, i, ")") && inFrom.size() > 1) {
            inFrom.removeLast();
        }
    }
    return at;
}

// SQLite reads a quoted text where its grammar wants a name as that name: a
// table's after FROM or JOIN, after a comma of a FROM list and after a
// parenthesis that opens where a table may stand (FROM ('table')), and a
// schema's or table's before or after a dot (main.'table', 'table'.column).
// The indices of such texts, read in one pass.
QSet<qsizetype> textsInNamePlace(const QList<Token>& tokens)
{
    QSet<qsizetype> texts;
    const QList<bool> inFrom = inFromLists(tokens, fromListEnds());
    QList<bool> tablePlace(tokens.size(), false);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        tablePlace[i] = isWord(tokens, i - 1, "from") || isWord(tokens, i - 1, "join")
                        || (isSymbol(tokens, i - 1, ",") && inFrom[i])
                        || (isSymbol(tokens, i - 1, "(") && tablePlace[i - 1]);
        const Token& t = tokens[i];
        if (t.kind == Token::Text && (tablePlace[i] || isSymbol(tokens, i - 1, ".") || isSymbol(tokens, i + 1, ".")))
            texts.insert(i);
    }
    return texts;
}

// The common table expressions of the WITH at `i`, read where the
// statement's grammar puts them:
//   WITH [RECURSIVE] name (columns) AS [[NOT] MATERIALIZED] (query) [SEARCH ... | CYCLE ...] [, ...]
// Gives the index of the token after the list (the statement it heads), or
// -1 where the list does not read so; `names` receives the indices of the
// names that head an expression with its columns. Each step moves on by a
// token or jumps over a parenthesis or to a word, so that the whole costs as
// much as the list's length.
struct WithReading {
    QList<qsizetype> closing;    // closingParentheses
    QList<qsizetype> nextSet;    // nextWords "set"
    QList<qsizetype> nextUsing;  // nextWords "using"
};

qsizetype afterWithList(const QList<Token>& tokens, qsizetype i, const WithReading& r, QSet<qsizetype>* names)
{
    const auto jumpOver = [&](qsizetype open) { return r.closing[open] < 0 ? -1 : r.closing[open] + 1; };
    qsizetype j = i + 1;
    if (isWord(tokens, j, "recursive"))
        ++j;
    while (isNameToken(tokens, j)) {
        const qsizetype name = j++;
        bool columns = false;
        if (isSymbol(tokens, j, "(")) {
            j = jumpOver(j);
            if (j < 0)
                return -1;
            columns = true;
        }
        if (!isWord(tokens, j++, "as"))
            return -1;
        if (isWord(tokens, j, "not") && isWord(tokens, j + 1, "materialized"))
            j += 2;
        else if (isWord(tokens, j, "materialized"))
            ++j;
        if (!isSymbol(tokens, j, "("))
            return -1;
        j = jumpOver(j);
        if (j < 0)
            return -1;
        if (columns && names)
            names->insert(name);
        // SEARCH ... BY columns SET name; CYCLE columns SET name ... USING name.
        if (isWord(tokens, j, "search"))
            j = r.nextSet[j] + 2;
        if (isWord(tokens, j, "cycle"))
            j = r.nextUsing[j] + 2;
        if (!isSymbol(tokens, j, ","))
            return j;
        ++j;
    }
    return -1;
}

WithReading readForWith(const QList<Token>& tokens)
{
    return {closingParentheses(tokens), nextWords(tokens, "set"), nextWords(tokens, "using")};
}

// The indices of the names that head a common table expression with its
// columns. Such a name before its parenthesis is no call. Anywhere else, a
// name with a parenthesis after it is one, whatever follows its closing
// parenthesis (in a select list "AS materialized" is a column's label).
QSet<qsizetype> queryNamesWithColumns(const QList<Token>& tokens, const WithReading& r)
{
    QSet<qsizetype> names;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (isWord(tokens, i, "with"))
            afterWithList(tokens, i, r, &names);
    return names;
}

// The indices of the names that label an item of a FROM list with its
// columns, the label written without AS: FROM (SELECT ...) t(a, b),
// FROM MMMember m(n). Such a name follows the closing parenthesis of the
// item or the item's name, in a FROM list; a call there follows FROM, JOIN,
// LATERAL or a comma.
QSet<qsizetype> fromLabelsWithColumns(const QList<Token>& tokens)
{
    QSet<qsizetype> labels;
    // An ON or USING condition is no FROM list: a name and a parenthesis
    // there is a call.
    static const QSet<QString> ends = fromListEnds() + QSet<QString>{"on", "using"};
    const QList<bool> inFrom = inFromLists(tokens, ends);
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (inFrom[i] && isNameToken(tokens, i) && isSymbol(tokens, i + 1, "(")
            && (isSymbol(tokens, i - 1, ")")
                || (isNameToken(tokens, i - 1)
                    && !(tokens[i - 1].kind == Token::Word && keywordBeforeParenthesis(tokens[i - 1].text)))))
            labels.insert(i);
    return labels;
}

// PostgreSQL: how the stored queries' role stands in this database's schema.
struct ReportRole {
    QString name;
    QString place;              // the database and schema it serves, as its name was made from
    QString user;               // the connection's role, quoted as a name
    QString schema;             // the current schema, quoted as a name
    bool exists = false;
    bool member = false;        // the connection's role may become it
    bool mayCreate = false;     // the connection's role may create roles
    bool schemaUsage = false;
    bool placeNoted = false;    // the role's comment names the place it serves
    bool temporary = false;     // it may make the temporary view its query is read by
    bool boundsMade = false;    // the society's schema of bounds stands (ServerLikeBounds)
    bool mayCreateSchema = false;  // the connection's role may create schemas in the database
    bool maySetTempLimit = false;  // the connection's role may hold a query to temp_file_limit
    QString database;           // the current database, quoted as a name
    QString societyOwner;       // the owner of the society's schema, quoted as a name
    QStringList toGrant;        // the report tables and views it may not read yet
    QStringList toRevoke;       // others it may read
};

QString likeBoundsSchemaOf(const ReportRole& r)
{
    return likeBoundsSchema(r.place);
}

QString quotedList(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

// The database and schema a role serves, as its name is made from them.
QString placeOf(const ServerPath& path)
{
    return path.database + QLatin1Char('.') + path.schema;
}


QString roleOfPlace(const QString& place)
{
    return QStringLiteral("kovira_reports_") + placeDigits(place);
}

// Read with the server's catalogue first in the path (CatalogueFirstPath),
// whose schema is the society's; `declared` are the report tables and views
// the schema declares (reportRelations, read before the path is set).
ReportRole readReportRole(Database& db, const ServerPath& path, const QSet<QString>& declared)
{
    ReportRole r;
    r.place = placeOf(path);
    r.name = roleOfPlace(r.place);
    r.schema = path.schema;
    // The server's version as a text, compared here: no cast of the
    // server's is asked for.
    const int version =
        db.scalar(QStringLiteral("SELECT pg_catalog.current_setting('server_version_num')")).toString().toInt();
    // A role not made yet reads as every role does (PUBLIC). The society's
    // owner is the database's where the schema is its owner's stand-in.
    const QSqlRecord head = db.records(
        QStringLiteral("SELECT quote_ident(current_user::text), r.oid IS NOT NULL, "
                       "COALESCE(pg_has_role(current_user, r.oid, '%1'), false), "
                       "(SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user), "
                       "COALESCE(has_schema_privilege(r.oid, ?::regnamespace, 'USAGE'), false), "
                       "COALESCE(shobj_description(r.oid, 'pg_authid') = ?, false), "
                       "COALESCE(has_database_privilege(r.oid, current_database(), 'TEMPORARY'), "
                       "has_database_privilege('public', current_database(), 'TEMPORARY')), "
                       "EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = ?), "
                       "has_database_privilege(current_database(), 'CREATE'), "
                       "(SELECT rolsuper FROM pg_roles WHERE rolname = current_user)%2, "
                       "quote_ident(current_database()), "
                       "(SELECT quote_ident(CASE WHEN o.rolname = 'pg_database_owner' THEN (SELECT "
                       "pg_get_userbyid(d.datdba) FROM pg_database d WHERE d.datname = current_database()) ELSE "
                       "o.rolname::text END) FROM pg_namespace n JOIN pg_roles o ON o.oid = n.nspowner WHERE "
                       "n.nspname = ?) "
                       "FROM (SELECT 1) AS one LEFT JOIN pg_roles r ON r.rolname = ?")
            .arg(version >= 160000 ? QStringLiteral("SET") : QStringLiteral("MEMBER"),
                 version >= 150000 ? QStringLiteral(" OR has_parameter_privilege('temp_file_limit', 'SET')")
                                   : QString()),
        {path.schema, r.place, likeBoundsSchema(path), path.schemaName, r.name}).first();
    r.user = head.value(0).toString();
    r.exists = head.value(1).toBool();
    r.member = head.value(2).toBool();
    r.mayCreate = head.value(3).toBool();
    r.schemaUsage = head.value(4).toBool();
    r.placeNoted = head.value(5).toBool();
    r.temporary = head.value(6).toBool();
    r.boundsMade = head.value(7).toBool();
    r.mayCreateSchema = head.value(8).toBool();
    r.maySetTempLimit = head.value(9).toBool();
    r.database = head.value(10).toString();
    r.societyOwner = head.value(11).toString();

    // The tables and views of the schema by number, whether the role reads
    // each, the relations each view reads (through the views it reads too)
    // by number, and whether a view calls a function that is not the
    // server's own (nor one that citext, which names compare by, installs)
    // or that runs with its owner's rights. A view reads with its owner's
    // rights: one over a table that is no report is none either, whatever
    // its name. The report tables and views are the relations of this
    // schema whose own names are those the schema declares, as the server
    // folds the unquoted names the program made them with: a quoted
    // "MMMEMBER" beside the program's mmmember, or a name with another
    // letter that Unicode would fold alike, is someone else's. The names are
    // read as the server's bytes, so that none loses a character on the way
    // (the driver drops a byte order mark at a text's start).
    QHash<qint64, QString> names;
    QHash<qint64, bool> readable;
    QHash<qint64, QList<qint64>> reads;
    QSet<qint64> foreignCalls;
    for (const QSqlRecord& row : db.records(QStringLiteral(
             "WITH RECURSIVE rel AS (SELECT c.oid, encode(convert_to(c.relname::text, 'UTF8'), 'hex') AS name FROM pg_class c "
             "WHERE c.relnamespace = ?::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'f')), "
             "uses AS (SELECT DISTINCT w.ev_class AS viewed, d.refobjid AS used FROM pg_rewrite w JOIN pg_depend d "
             "ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid AND d.refclassid = 'pg_class'::regclass "
             "WHERE d.refobjid <> w.ev_class), "
             "reach AS (SELECT viewed, used FROM uses UNION SELECT reach.viewed, uses.used FROM reach JOIN uses ON "
             "uses.viewed = reach.used), "
             "calls AS (SELECT DISTINCT w.ev_class AS viewed FROM pg_rewrite w JOIN pg_depend d ON d.classid = "
             "'pg_rewrite'::regclass AND d.objid = w.oid AND d.refclassid = 'pg_proc'::regclass JOIN pg_proc p ON "
             "p.oid = d.refobjid WHERE p.prosecdef OR NOT %1) "
             "SELECT rel.oid, rel.name, COALESCE(has_table_privilege((SELECT oid FROM pg_roles WHERE rolname = ?), "
             "rel.oid, 'SELECT'), false), reach.used, rel.oid IN (SELECT viewed FROM calls) OR COALESCE(reach.used "
             "IN (SELECT viewed FROM calls), false) FROM rel LEFT JOIN reach ON reach.viewed = rel.oid")
             .arg(serverOwnedFunctionSql(QStringLiteral("p"), ReadOnlyLimits().extensions)),
         {path.schema, r.name})) {
        const qint64 oid = row.value(0).toLongLong();
        names.insert(oid, engineNameText(QByteArray::fromHex(row.value(1).toString().toLatin1())));
        readable.insert(oid, row.value(2).toBool());
        if (!row.value(3).isNull())
            reads[oid] << row.value(3).toLongLong();
        if (row.value(4).toBool())
            foreignCalls.insert(oid);
    }
    QList<qint64> listed;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (declared.contains(it.value()))
            listed << it.key();
    const QSet<qint64> reports(listed.begin(), listed.end());
    // Reading a listed relation (a view, every view and rule it reaches, a
    // policy on a table's rows) calls only what a stored query may call
    // itself.
    ReadOnlyLimits calling;
    calling.functions = storedQueryFunctions();
    const QHash<qint64, QString> refused = serverRelationRefusals(db, listed, calling);
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QList<qint64>& used = reads.value(it.key());
        const bool hidden = !reports.contains(it.key()) || foreignCalls.contains(it.key())
                            || refused.contains(it.key())
                            || !std::all_of(used.begin(), used.end(),
                                            [&](qint64 relation) { return reports.contains(relation); });
        const QString quoted =
            QStringLiteral("\"%1\"").arg(QString(it.value()).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        if (!hidden && !readable.value(it.key()))
            r.toGrant << quoted;
        else if (hidden && readable.value(it.key()))
            r.toRevoke << quoted;
    }
    r.toGrant.sort();
    r.toRevoke.sort();
    return r;
}

// Runs a statement at a savepoint of its own, so that its failure leaves the
// transaction going; the failure's words, or empty.
QString tryExec(Database& db, const QString& sql)
{
    try {
        Transaction step(db);
        db.exec(sql);
        step.commit();
        return QString();
    } catch (const DbError& e) {
        return e.description();
    }
}

// Roles the program made for a database or schema that is no more: its
// comment names the place, and the place is gone (a society's database
// dropped on the server, or a schema in this one). Each goes where the
// connection's role may drop it; a role without the comment stays.
void dropRolesOfGonePlaces(Database& db)
{
    const QList<QSqlRecord> gone = db.records(QStringLiteral(
        "SELECT r.rolname::text, shobj_description(r.oid, 'pg_authid') FROM pg_roles r WHERE r.rolname LIKE "
        "'kovira\\_reports\\_%' AND shobj_description(r.oid, 'pg_authid') IS NOT NULL AND NOT EXISTS (SELECT 1 "
        "FROM pg_database d WHERE starts_with(shobj_description(r.oid, 'pg_authid'), quote_ident(d.datname) || "
        "'.') AND (d.datname <> current_database() OR EXISTS (SELECT 1 FROM pg_namespace n WHERE "
        "quote_ident(d.datname) || '.' || quote_ident(n.nspname) = shobj_description(r.oid, 'pg_authid'))))"));
    static const QRegularExpression plain(QStringLiteral("^kovira_reports_[0-9a-f]{16}$"));
    for (const QSqlRecord& row : gone) {
        const QString role = row.value(0).toString();
        // Only a role named after the place it names is the program's.
        if (plain.match(role).hasMatch() && roleOfPlace(row.value(1).toString()) == role) {
            // The place's bounds on LIKE, left in this database by a schema
            // that is gone, go first: the role may use them.
            tryExec(db, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(likeBoundsSchema(row.value(1).toString())));
            tryExec(db, QStringLiteral("DROP ROLE %1").arg(role));
        }
    }
}

// Why the role still reads what it must not, once the program took back
// what it may: the roles it is a member of that read those tables (the
// server's pg_read_all_data, or another's), each membership with the
// statement that ends it, and what every role may read.
QString readsTooMuch(Database& db, const ReportRole& r)
{
    const auto reads = [&](const QString& role, const QString& table) {
        return db.scalar(QStringLiteral("SELECT has_table_privilege(?, ?::regclass, 'SELECT')"),
                         {role, r.schema + QLatin1Char('.') + table})
            .toBool();
    };
    QStringList said;
    for (const QSqlRecord& row : db.records(
             QStringLiteral("SELECT g.rolname::text, quote_ident(g.rolname::text) FROM pg_auth_members m JOIN "
                            "pg_roles g ON g.oid = m.roleid WHERE m.member = (SELECT oid FROM pg_roles WHERE rolname "
                            "= ?) AND pg_has_role(m.member, m.roleid, 'USAGE') ORDER BY 1"),
             {r.name}))
        if (std::any_of(r.toRevoke.begin(), r.toRevoke.end(),
                        [&](const QString& t) { return reads(row.value(0).toString(), t); }))
            said << QStringLiteral("REVOKE %1 FROM %2;").arg(row.value(1).toString(), r.name);
    QStringList everyone;
    for (const QString& t : r.toRevoke)
        if (reads(QStringLiteral("public"), t))
            everyone << t;
    if (!said.isEmpty()) {
        QStringList granted;
        for (const QString& statement : std::as_const(said))
            granted << statement.section(QLatin1Char(' '), 1, 1);
        return QStringLiteral("A stored query on PostgreSQL runs as the role %1, which may read the society's report "
                              "tables and nothing else, and it may read %2 as a member of %3, which reads them. A "
                              "server administrator ends that membership once: %4%5")
            .arg(r.name, quotedList(r.toRevoke), granted.join(QStringLiteral(", ")), said.join(QLatin1Char(' ')),
                 everyone.isEmpty() ? QString()
                                    : QStringLiteral(" and runs, in this database: REVOKE ALL ON %1 FROM PUBLIC;")
                                          .arg(quotedList(everyone)));
    }
    if (!everyone.isEmpty())
        return QStringLiteral("A stored query on PostgreSQL may not read %1, yet every role of the server may. A "
                              "server administrator runs once, in this database: REVOKE ALL ON %1 FROM PUBLIC;")
            .arg(quotedList(everyone));
    return QStringLiteral("A stored query on PostgreSQL runs as the role %1, which may read the society's report "
                          "tables and nothing else, and it may read %2, whose rights the user %3 may not take back. "
                          "The society's tables must belong to the user the program connects as.")
        .arg(r.name, quotedList(r.toRevoke), r.user);
}

bool ready(const ReportRole& r)
{
    return r.exists && r.member && r.schemaUsage && r.temporary && r.toGrant.isEmpty() && r.toRevoke.isEmpty();
}

// What a server administrator runs once, in the society's database, for a
// stored query of the role `r` that the connection's user cannot make ready
// itself: every statement still wanted, at once, in the order they are run
// (a grant of the role once it stands, the bounds' schema made as the
// society's owner, the share of the server's temporary files).
QStringList administratorStatements(const ReportRole& r)
{
    QStringList statements;
    if (!r.exists)
        statements << QStringLiteral("CREATE ROLE %1 NOLOGIN NOINHERIT;").arg(r.name);
    if (!r.member)
        statements << QStringLiteral("GRANT %1 TO %2;").arg(r.name, r.user);
    if (!r.temporary)
        statements << QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO %2;").arg(r.database, r.name);
    if (!r.boundsMade && !r.mayCreateSchema && !r.societyOwner.isEmpty())
        statements << QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2;").arg(likeBoundsSchemaOf(r), r.societyOwner);
    if (!r.maySetTempLimit)
        statements << QStringLiteral("GRANT SET ON PARAMETER temp_file_limit TO %1;").arg(r.user);
    return statements;
}

QString roleRefusal(const ReportRole& r, const QString& why)
{
    return QStringLiteral("A stored query on PostgreSQL runs as the role %1, which may read the society's report "
                          "tables and nothing else, and %2. A server administrator runs once, in the database %3: %4 "
                          "The program then lets the role read the tables itself.")
        .arg(r.name, why, r.database, administratorStatements(r).join(QLatin1Char(' ')));
}

// Once the role is ready, what may still stand in a query's way: the share
// of the server's temporary files it is held to, which the run asks for
// again. Empty where nothing does.
QString tempLimitRefusal(const ReportRole& r)
{
    if (r.maySetTempLimit)
        return QString();
    return roleRefusal(r, QStringLiteral("it is held to its share of the server's temporary files, which the user %1 "
                                         "may not set (temp_file_limit)")
                              .arg(r.user));
}

// PostgreSQL: the stored queries' role as EnsureStoredQueryRole last found
// it ready on this connection, for the report tables of the limits, and the
// digest of the server's catalogue that finding stood on.
struct KeptReadyRole {
    QString fingerprint;
    QString tables;
    QString role;
    QString bounds;
};

// PostgreSQL: the stored queries' role, found ready (EnsureStoredQueryRole,
// which makes it so where it may) wherever the server's catalogue changed
// since it was last found ready on this connection: a right granted or
// taken back, a view redefined, the bounds changed. Throws KoviraError,
// saying why, where it is not ready. `seen`: the catalogue as read for
// that, where it was found as before, for the run to take.
QString readyStoredQueryRole(Database& db, const QStringList& tables, std::optional<CatalogueSeen>* seen)
{
    // By the connection's name, which no other connection of the program
    // takes (one opened again after a loss has a new one).
    thread_local QHash<QString, KeptReadyRole> keptRoles;
    const QString connection = db.connection().connectionName();
    const QString listed = tables.join(QLatin1Char(','));
    if (const auto known = keptRoles.constFind(connection); known != keptRoles.constEnd() && known->tables == listed) {
        CatalogueSeen now{known->bounds, QString(), QString()};
        now.fingerprint = catalogueFingerprint(db, known->bounds, known->role, &now.searchPath);
        if (now.fingerprint == known->fingerprint) {
            *seen = now;
            return known->role;
        }
    }
    keptRoles.remove(connection);
    const ServerPath path = serverPath(db);
    const QString role = roleOfPlace(placeOf(path));
    const QString bounds = likeBoundsSchema(path);
    // Read before the finding it stands for: a change made meanwhile, the
    // finding's own making among them, gives another digest at the next run.
    const QString fingerprint = catalogueFingerprint(db, bounds, role);
    if (const QString why = EnsureStoredQueryRole(db, false); !why.isEmpty())
        throw KoviraError(why);
    keptRoles.insert(connection, KeptReadyRole{fingerprint, listed, role, bounds});
    return role;
}

} // namespace

QString StoredQueryRole(Database& db)
{
    if (db.engine() != Engine::PostgreSQL)
        return QString();
    // Roles belong to the whole server: one of its own for each database and
    // schema, so that a society's queries read nothing of another's.
    return roleOfPlace(placeOf(serverPath(db)));
}

QString EnsureStoredQueryRole(Database& db, bool atStart)
{
    if (db.engine() != Engine::PostgreSQL)
        return QString();
    const QStringList reports = reportRelations(db);
    const QSet<QString> declared(reports.begin(), reports.end());
    // The locks its desks take turns by, in the society's schema.
    makeSocietyLocks(db);
    // Every statement below finds the server's own functions, operators and
    // catalogue first, never an owner's of the same name.
    const CatalogueFirstPath catalogueFirst(db);
    const ServerPath& path = catalogueFirst.path();
    // The role goes with its database: those of dropped ones go first, at
    // a start.
    if (atStart)
        dropRolesOfGonePlaces(db);
    ReportRole r = readReportRole(db, path, declared);
    if (ready(r) && (r.placeNoted || !r.mayCreate) && likeBoundsReady(db, path, r.name))
        return tempLimitRefusal(r);
    Transaction t(db);
    // Two desks doing this at once: the second waits, then finds it done.
    holdSocietyLock(db, QStringLiteral("start"));
    r = readReportRole(db, path, declared);
    if (!r.exists) {
        // Another program on the same server may make it at the same moment.
        const QString failed =
            r.mayCreate ? tryExec(db, QStringLiteral("CREATE ROLE %1 NOLOGIN NOINHERIT").arg(r.name)) : QString();
        r = readReportRole(db, path, declared);
        if (!r.exists) {
            t.commit();
            return roleRefusal(r, failed.isEmpty()
                                      ? QStringLiteral("the user %1 may not create it").arg(r.user)
                                      : QStringLiteral("it could not be created (%1)").arg(failed.simplified()));
        }
    }
    // Its comment names the database and schema it serves, by which it is
    // dropped once they are.
    if (!r.placeNoted && r.mayCreate)
        tryExec(db, QStringLiteral("COMMENT ON ROLE %1 IS %2")
                        .arg(r.name, db.scalar(QStringLiteral("SELECT quote_literal(?)"), {r.place}).toString()));
    if (!r.member && !tryExec(db, QStringLiteral("GRANT %1 TO CURRENT_USER").arg(r.name)).isEmpty()) {
        t.commit();
        return roleRefusal(r, QStringLiteral("the user %1 may not take that role").arg(r.user));
    }
    // The query is read by a temporary view made as the role: where the
    // database lets not every role make one, the database's owner lets it.
    if (!r.temporary) {
        if (tryExec(db, QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO %2").arg(r.database, r.name)).isEmpty())
            r.temporary = true;
        else {
            t.commit();
            return roleRefusal(r, QStringLiteral("it may not make the temporary view its query is read by"));
        }
    }
    if (!r.schemaUsage) {
        const QString usage = QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(r.schema, r.name);
        if (!tryExec(db, usage).isEmpty()) {
            t.commit();
            return QStringLiteral("A stored query on PostgreSQL runs as the role %1, which may read the society's "
                                  "report tables and nothing else, and the user %2 may not let it reach the schema "
                                  "%3. A server administrator runs once, in the database %4: %5;")
                .arg(r.name, r.user, r.schema, r.database, usage);
        }
    }
    // The work of one LIKE, bounded before it runs.
    if (!r.boundsMade && !r.mayCreateSchema) {
        t.commit();
        return roleRefusal(r, QStringLiteral("its query is read with the schema %1 first, which holds the program's "
                                             "bounds on the work of one LIKE, strpos, replace or trim for this "
                                             "society alone, and which the user %2 may not create")
                                  .arg(likeBoundsSchemaOf(r), r.user));
    }
    if (const QString failed = ensureLikeBounds(db, path, r.name); !failed.isEmpty()) {
        t.commit();
        return failed;
    }
    // What it may read and must not is taken back (what every role may read,
    // only the server's administrator can: refused below).
    if (!r.toRevoke.isEmpty())
        tryExec(db, QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(quotedList(r.toRevoke), r.name));
    if (!r.toGrant.isEmpty()) {
        const QString grant = QStringLiteral("GRANT SELECT ON %1 TO %2").arg(quotedList(r.toGrant), r.name);
        if (const QString failed = tryExec(db, grant); !failed.isEmpty()) {
            t.commit();
            return QStringLiteral("A stored query on PostgreSQL runs as the role %1, which may read the society's "
                                  "report tables and nothing else, and the user %2 may not let it read them (%3). "
                                  "The society's tables must belong to the user the program connects as.")
                .arg(r.name, r.user, failed.simplified());
        }
    }
    t.commit();
    r = readReportRole(db, path, declared);
    if (!r.toRevoke.isEmpty())
        return readsTooMuch(db, r);
    if (!ready(r))
        return roleRefusal(r, QStringLiteral("it is not ready"));
    return tempLimitRefusal(r);
}

QString StoredQueriesToldAtStart(Database& db)
{
    if (db.engine() != Engine::PostgreSQL)
        return QString();
    const CatalogueFirstPath catalogueFirst(db);
    return likeBoundsTaken(db, catalogueFirst.path());
}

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
    if (sql.size() > kLongestQuery)
        return QStringLiteral("The stored query is %1 characters long; a stored query may have at most %2 "
                              "characters.")
            .arg(QLocale(QLocale::English).toString(sql.size()), QLocale(QLocale::English).toString(kLongestQuery));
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
    const WithReading with = readForWith(tokens);
    // A SELECT, or the common table expressions of one and then it.
    const qsizetype statement = isWord(tokens, 0, "with") ? afterWithList(tokens, 0, with, nullptr) : 0;
    if (!isWord(tokens, statement, "select"))
        return QStringLiteral("The stored query is not a SELECT statement (it begins \"%1\"); only a SELECT is run.")
            .arg(sql.trimmed().section(QLatin1Char(' '), 0, 0));
    const QSet<qsizetype> queryNames = queryNamesWithColumns(tokens, with);
    const QSet<qsizetype> fromLabels = fromLabelsWithColumns(tokens);
    const QSet<qsizetype> namingTexts = engine == Engine::SQLite ? textsInNamePlace(tokens) : QSet<qsizetype>();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind != Token::Word && t.kind != Token::Name && !namingTexts.contains(i))
            continue;
        if (t.kind == Token::Word && t.text == QLatin1String("into"))
            return QStringLiteral("The stored query makes a table (SELECT ... INTO); only a plain SELECT is run.");
        const QString name = engineFoldedName(t.text);
        for (const QString& hidden : hiddenNames())
            if (name.startsWith(hidden))
                return QStringLiteral("The stored query reads \"%1\", which is not one of the society's tables; a "
                                      "stored query reads only those.")
                    .arg(t.text);
        // A name after "(...)." is a field of a row, or on PostgreSQL a call
        // of a function of one argument written after it: the server's
        // reading of the query, not the text, tells which, and refuses a
        // call outside the ordinary functions.
        if (!isSymbol(tokens, i + 1, "(") || isWord(tokens, i - 1, "as") || isSymbol(tokens, i - 1, "::"))
            continue;
        if (t.kind == Token::Word && keywordBeforeParenthesis(name))
            continue;
        if (reportFunctions().contains(name) || queryNames.contains(i) || fromLabels.contains(i))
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
    if (const QString refusal = tokenize(sql, engine, tokens); !refusal.isEmpty())
        return QString(refusal).replace(QLatin1String("The stored query"), QLatin1String("The statement"));
    while (!tokens.isEmpty() && isSymbol(tokens, tokens.size() - 1, ";"))
        tokens.removeLast();
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (isSymbol(tokens, i, ";"))
            return QStringLiteral("The text holds more than one statement; one statement is run at a time.");
    return QString();
}

ReadOnlyLimits StoredQueryLimits(Database& db)
{
    ReadOnlyLimits limits;
    limits.functions = storedQueryFunctions();
    limits.tables = reportRelations(db);
    return limits;
}

ReportRows RunStoredQuery(Database& db, const QString& sql)
{
    return RunStoredQuery(db, sql, StoredQueryLimits(db));
}

ReportRows RunStoredQuery(Database& db, const QString& sql, const ReadOnlyLimits& limits)
{
    const QString refusal = SelectRefusal(sql, db.engine());
    if (!refusal.isEmpty())
        throw KoviraError(refusal);
    ReadOnlyLimits run = limits;
    // PostgreSQL: the catalogue as read for the role, which the run takes.
    std::optional<CatalogueSeen> seen;
    if (db.engine() == Engine::PostgreSQL) {
        // The server, not the text, decides what the query reads.
        run.role = readyStoredQueryRole(db, run.tables, &seen);
    }
    // Run with its comments made blanks: the engine reads the same, and no
    // statement the run puts around it ends early in a comment.
    QList<Token> tokens;
    QString plain;
    tokenize(sql, db.engine(), tokens, &plain);
    const ReadOnlyRows result = seen ? runReadOnly(db, plain, run, *seen) : runReadOnly(db, plain, run);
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
