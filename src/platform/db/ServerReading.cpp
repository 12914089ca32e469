#include "platform/db/ServerReading.h"

#include "platform/db/Database.h"
#include "platform/db/ReadOnlyRun.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

namespace kovira {

namespace {

// How the tree names a function's call: written as a call, as a cast the
// server chose or was asked for, or in the standard's own words (EXTRACT,
// SUBSTRING ... FROM, AT TIME ZONE, CURRENT_DATE).
enum class CallForm { Named, Cast, StandardWords, Implicit };

struct Reading {
    QHash<qint64, CallForm> functions;  // the strictest form each is called in
    QSet<qint64> operators;
    QSet<qint64> types;
};

void noteFunction(Reading& r, qint64 oid, CallForm form)
{
    if (oid == 0)
        return;
    const auto it = r.functions.find(oid);
    if (it == r.functions.end() || int(form) < int(*it))
        r.functions.insert(oid, form);
}

// The numbers a view's tree (pg_node_tree text) names. Names and aliases in
// it are written with their blanks escaped, so no name can pass for a field;
// a match too many only makes the check stricter.
Reading readTree(const QString& tree)
{
    Reading r;
    static const QRegularExpression call(QStringLiteral("\\{FUNCEXPR :funcid (\\d+)( :funcresulttype \\d+ :funcretset "
                                                        "\\w+ :funcvariadic \\w+ :funcformat (\\d+))?"));
    for (auto it = call.globalMatch(tree); it.hasNext();) {
        const auto m = it.next();
        // 0 a call as written, 1 and 2 a cast, 3 the standard's words.
        const int format = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        noteFunction(r, m.captured(1).toLongLong(),
                     format == 1 || format == 2 ? CallForm::Cast
                     : format == 3              ? CallForm::StandardWords
                                                : CallForm::Named);
    }
    static const QRegularExpression aggregate(QStringLiteral(":(?:aggfnoid|winfnoid) (\\d+)"));
    for (auto it = aggregate.globalMatch(tree); it.hasNext();)
        noteFunction(r, it.next().captured(1).toLongLong(), CallForm::Named);
    static const QRegularExpression implicit(
        QStringLiteral(":(?:opfuncid|hashfuncid|negfuncid|startInRangeFunc|endInRangeFunc) (\\d+)"));
    for (auto it = implicit.globalMatch(tree); it.hasNext();)
        noteFunction(r, it.next().captured(1).toLongLong(), CallForm::Implicit);
    static const QRegularExpression op(QStringLiteral(":(?:opno|eqop|sortop) (\\d+)"));
    for (auto it = op.globalMatch(tree); it.hasNext();)
        if (const qint64 oid = it.next().captured(1).toLongLong(); oid != 0)
            r.operators.insert(oid);
    static const QRegularExpression ops(QStringLiteral(":opnos \\(o ([\\d ]+)\\)"));
    for (auto it = ops.globalMatch(tree); it.hasNext();)
        for (const QString& n : it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            r.operators.insert(n.toLongLong());
    static const QRegularExpression type(
        QStringLiteral(":(?:consttype|resulttype|vartype|funcresulttype|opresulttype|aggtype|wintype|array_typeid|"
                       "element_typeid|minmaxtype|casetype|coalescetype|paramtype|row_typeid|typeId) (\\d+)"));
    for (auto it = type.globalMatch(tree); it.hasNext();)
        if (const qint64 oid = it.next().captured(1).toLongLong(); oid != 0)
            r.types.insert(oid);
    return r;
}

QString oidArray(const QList<qint64>& oids)
{
    QStringList texts;
    for (qint64 oid : oids)
        texts << QString::number(oid);
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString textArray(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& t : texts)
        quoted << QLatin1Char('"') + QString(t).replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                                         .replace(QLatin1Char('"'), QStringLiteral("\\\""))
                      + QLatin1Char('"');
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Functions the server calls for the standard's words of a report where
// another name is written (LIKE ... ESCAPE, SIMILAR TO).
bool wordsFunction(const QString& name)
{
    static const QSet<QString> names{QStringLiteral("like_escape"), QStringLiteral("similar_to_escape"),
                                     QStringLiteral("similar_escape")};
    return names.contains(name);
}

// Whether an object of the catalogue `catalog` is the server's own or of one
// of the extensions: the SQL of the column that says so.
QString ownedSql(const QString& catalog, const QString& oid, const QString& nameSpace)
{
    return QStringLiteral("(%1 = 'pg_catalog'::regnamespace OR EXISTS (SELECT 1 FROM pg_depend member JOIN "
                          "pg_extension x ON x.oid = member.refobjid WHERE member.classid = '%2'::regclass AND "
                          "member.objid = %3 AND member.refclassid = 'pg_extension'::regclass AND member.deptype = 'e' "
                          "AND x.extname = ANY (?::text[])))")
        .arg(nameSpace, catalog, oid);
}

} // namespace

QString serverReadingRefusal(Database& db, const QString& sql, const ReadOnlyLimits& limits)
{
    // The text as the view's query: a closing separator dropped, the last
    // line ended so that a trailing comment closes nothing.
    QString query = sql;
    while (!query.isEmpty() && (query.back().isSpace() || query.back() == QLatin1Char(';')))
        query.chop(1);
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!limits.role.isEmpty() && !plain.match(limits.role).hasMatch())
        throw DbError(QStringLiteral("The role %1 is not a plain name.").arg(limits.role), sql);

    QString tree;
    db.exec(QStringLiteral("BEGIN"));
    try {
        db.exec(QStringLiteral("SET LOCAL standard_conforming_strings = on"));
        if (!limits.role.isEmpty())
            db.exec(QStringLiteral("SET LOCAL ROLE %1").arg(limits.role));
        // The extended protocol takes one statement: nothing after a
        // separator is read, let alone run. The query is read, not run, and
        // a view of it takes any columns, alike or unnamed.
        db.runTyped(QStringLiteral("CREATE TEMPORARY VIEW kovira_stored_query AS SELECT 1 FROM (\n%1\n) AS kovira_query")
                        .arg(query));
        tree = db.scalar(QStringLiteral("SELECT ev_action::text FROM pg_rewrite WHERE ev_class = "
                                        "to_regclass('pg_temp.kovira_stored_query')"))
                   .toString();
    } catch (...) {
        try {
            db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
        throw;
    }
    db.exec(QStringLiteral("ROLLBACK"));
    if (tree.isEmpty())
        throw DbError(QStringLiteral("The server's reading of the query could not be learnt."), sql);

    const Reading reading = readTree(tree);
    const QString extensions = textArray(limits.extensions);
    if (!reading.functions.isEmpty()) {
        const QList<QSqlRecord> rows = db.records(
            QStringLiteral("SELECT p.oid, p.proname::text, p.oid::regprocedure::text, p.prosecdef, %1 FROM pg_proc p "
                           "WHERE p.oid = ANY (?::oid[]) ORDER BY p.oid")
                .arg(ownedSql(QStringLiteral("pg_proc"), QStringLiteral("p.oid"), QStringLiteral("p.pronamespace"))),
            {extensions, oidArray(reading.functions.keys())});
        for (const QSqlRecord& row : rows) {
            const CallForm form = reading.functions.value(row.value(0).toLongLong());
            const QString name = row.value(1).toString().toLower();
            const QString signature = row.value(2).toString();
            if (row.value(3).toBool())
                return QStringLiteral("the function %1, which runs with its owner's rights").arg(signature);
            if (!row.value(4).toBool())
                return QStringLiteral("the function %1, which is not one of the server's own").arg(signature);
            if (form == CallForm::Named && !limits.functions.contains(name) && !wordsFunction(name))
                return QStringLiteral("the function %1").arg(name);
        }
        if (rows.size() != reading.functions.size())
            return QStringLiteral("a function the server does not know");
    }
    if (!reading.operators.isEmpty()) {
        const QList<QSqlRecord> rows = db.records(
            QStringLiteral("SELECT o.oid::regoperator::text, %1, p.prosecdef, %2 FROM pg_operator o LEFT JOIN pg_proc p "
                           "ON p.oid = o.oprcode WHERE o.oid = ANY (?::oid[])")
                .arg(ownedSql(QStringLiteral("pg_operator"), QStringLiteral("o.oid"), QStringLiteral("o.oprnamespace")),
                     ownedSql(QStringLiteral("pg_proc"), QStringLiteral("p.oid"), QStringLiteral("p.pronamespace"))),
            {extensions, extensions, oidArray(reading.operators.values())});
        for (const QSqlRecord& row : rows)
            if (!row.value(1).toBool() || row.value(2).toBool() || !row.value(3).toBool())
                return QStringLiteral("the operator %1, which is not one of the server's own").arg(row.value(0).toString());
        if (rows.size() != reading.operators.size())
            return QStringLiteral("an operator the server does not know");
    }
    if (!reading.types.isEmpty()) {
        // A relation's row type is read with the relation's rights; a domain
        // of someone else's would check its values with functions of theirs.
        const QList<QSqlRecord> rows = db.records(
            QStringLiteral("SELECT t.oid::regtype::text, t.typrelid <> 0 AND t.typtype = 'c', %1, "
                           "COALESCE((SELECT %2 OR (elem.typrelid <> 0 AND elem.typtype = 'c') FROM pg_type elem WHERE "
                           "elem.oid = t.typelem AND t.typelem <> 0), false) "
                           "FROM pg_type t WHERE t.oid = ANY (?::oid[])")
                .arg(ownedSql(QStringLiteral("pg_type"), QStringLiteral("t.oid"), QStringLiteral("t.typnamespace")),
                     ownedSql(QStringLiteral("pg_type"), QStringLiteral("elem.oid"), QStringLiteral("elem.typnamespace"))),
            {extensions, extensions, oidArray(reading.types.values())});
        for (const QSqlRecord& row : rows)
            if (!row.value(1).toBool() && !row.value(2).toBool() && !row.value(3).toBool())
                return QStringLiteral("the type %1, which is not one of the server's own").arg(row.value(0).toString());
    }
    return QString();
}

} // namespace kovira
