#include "platform/db/ServerReading.h"

#include "platform/db/Database.h"
#include "platform/db/DriverHandles.h"
#include "platform/db/EngineNames.h"
#include "platform/db/ReadOnlyRun.h"
#include "platform/db/ServerPath.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace kovira {

namespace {

// How the tree names a function's call: written as a call, as a cast the
// server chose or was asked for, or in the standard's own words (EXTRACT,
// SUBSTRING ... FROM, AT TIME ZONE, CURRENT_DATE).
enum class CallForm { Named, Cast, StandardWords, Implicit };

struct Reading {
    QHash<qint64, CallForm> functions;  // the strictest form each is called in
    QHash<qint64, qint64> calledBy;     // the relation (its number) whose reading calls it so; 0 the statement
    QSet<qint64> operators;
    QSet<qint64> types;
    QSet<qint64> relations;             // the tables and views it reads
    bool gathersRows = false;           // an ARRAY(...) of a sub-select
    // What the statement itself builds of the values it reads, whole in the
    // server's memory without a call of a function: "ARRAY[...]", "ROW(...)",
    // an XML value, or a whole row where a value stands; empty when nothing.
    QString builds;
    // A recursive query whose UNION drops repeated rows: the server keeps
    // every row it has made in a hash to find them, which it never writes
    // out to its working space, whatever its bound.
    bool recursiveUnion = false;
    // How many times the statement itself calls each function, an operator's
    // too (a view's calls are not counted here).
    QHash<qint64, int> callSites;
};

void noteFunction(Reading& r, qint64 oid, CallForm form, qint64 by = 0)
{
    if (oid == 0)
        return;
    const auto it = r.functions.find(oid);
    if (it == r.functions.end() || int(form) < int(*it)) {
        r.functions.insert(oid, form);
        r.calledBy.insert(oid, by);
    }
}

// What `from` calls and uses, as though `into` did (the reading of a
// relation it reads, numbered `by`).
void merge(Reading& into, const Reading& from, qint64 by)
{
    for (auto it = from.functions.cbegin(); it != from.functions.cend(); ++it)
        noteFunction(into, it.key(), it.value(), from.calledBy.value(it.key()) ? from.calledBy.value(it.key()) : by);
    into.operators.unite(from.operators);
    into.types.unite(from.types);
    into.relations.unite(from.relations);
}

QString valuesBuilt(const QString& tree);
bool unionDropsRepeatsInRecursion(const QString& tree);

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
        ++r.callSites[m.captured(1).toLongLong()];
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
    for (auto it = implicit.globalMatch(tree); it.hasNext();) {
        const auto m = it.next();
        noteFunction(r, m.captured(1).toLongLong(), CallForm::Implicit);
        if (m.captured(0).startsWith(QLatin1String(":opfuncid")))
            ++r.callSites[m.captured(1).toLongLong()];
    }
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
    // ARRAY(SELECT ...): the server's ARRAY sub-link.
    r.gathersRows = tree.contains(QLatin1String("{SUBLINK :subLinkType 6 "));
    r.builds = valuesBuilt(tree);
    r.recursiveUnion = unionDropsRepeatsInRecursion(tree);
    static const QRegularExpression relation(QStringLiteral(":relid (\\d+)"));
    for (auto it = relation.globalMatch(tree); it.hasNext();)
        if (const qint64 oid = it.next().captured(1).toLongLong(); oid != 0)
            r.relations.insert(oid);
    return r;
}

// The end of the node that opens at `from` (its "{") in a tree's text: the
// index after its closing "}". A brace in a name or a text is escaped.
qsizetype nodeEnd(const QString& tree, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < tree.size(); ++i) {
        const QChar c = tree.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}') && --depth == 0)
            return i + 1;
    }
    return tree.size();
}

// Where the field `field` (":name ") of the node that opens at `from` starts
// in a tree's text, the node's own and not one of a node within it; -1 where
// it has none.
qsizetype ownField(const QString& tree, qsizetype from, const QString& field)
{
    const qsizetype end = nodeEnd(tree, from);
    int depth = 0;
    for (qsizetype i = from; i < end; ++i) {
        const QChar c = tree.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            --depth;
        else if (depth == 1 && c == QLatin1Char(':') && QStringView(tree).mid(i).startsWith(field))
            return i;
    }
    return -1;
}

// Whether a recursive common table expression of the tree joins its parts
// with UNION, not UNION ALL (Reading::recursiveUnion).
bool unionDropsRepeatsInRecursion(const QString& tree)
{
    static const QRegularExpression cte(QStringLiteral("\\{COMMONTABLEEXPR "));
    for (auto it = cte.globalMatch(tree); it.hasNext();) {
        const qsizetype from = it.next().capturedStart();
        const qsizetype recursive = ownField(tree, from, QStringLiteral(":cterecursive "));
        const qsizetype query = ownField(tree, from, QStringLiteral(":ctequery {QUERY "));
        if (recursive < 0 || query < 0 || !QStringView(tree).mid(recursive).startsWith(u":cterecursive true"))
            continue;
        const qsizetype parts = ownField(tree, tree.indexOf(QLatin1Char('{'), query), QStringLiteral(":setOperations "));
        if (parts >= 0 && QStringView(tree).mid(parts).startsWith(u":setOperations {SETOPERATIONSTMT :op 1 :all false"))
            return true;
    }
    return false;
}

// What the tree builds of the values its statement reads (Reading::builds).
// An array, a row or an XML value is built whole, of every value in it: one
// of constants and their casts alone is as large as the text that writes it
// (an IN list is read so), any other grows with the values it reads.
QString valuesBuilt(const QString& tree)
{
    static const QRegularExpression wholeRow(QStringLiteral("\\{VAR :varno \\d+ :varattno 0 "));
    if (tree.contains(wholeRow))
        return QStringLiteral("a whole row where a value stands (a table's or a query's name)");
    // The arguments of a call of a function of a variadic array (the
    // program's bounded concat among them) are gathered into an array by the
    // server: the function's own bound holds for them.
    QSet<qsizetype> variadic;
    static const QRegularExpression variadicCall(
        QStringLiteral("\\{FUNCEXPR :funcid \\d+ :funcresulttype \\d+ :funcretset \\w+ :funcvariadic true "));
    for (auto it = variadicCall.globalMatch(tree); it.hasNext();) {
        const qsizetype from = it.next().capturedStart();
        const qsizetype end = nodeEnd(tree, from);
        qsizetype at = tree.indexOf(QLatin1String(" :args ("), from);
        if (at < 0 || at > end)
            continue;
        at += 8;
        qsizetype last = -1;
        while (at < end) {
            while (at < end && tree.at(at) == QLatin1Char(' '))
                ++at;
            if (at >= end || tree.at(at) != QLatin1Char('{'))
                break;
            last = at;
            at = nodeEnd(tree, at);
        }
        if (last >= 0)
            variadic.insert(last);
    }
    static const QRegularExpression built(QStringLiteral("\\{(ARRAYEXPR|ROWEXPR|XMLEXPR) "));
    static const QRegularExpression node(QStringLiteral("\\{([A-Z_]+)( :funcid \\d+ :funcresulttype \\d+ "
                                                        ":funcretset \\w+ :funcvariadic \\w+ :funcformat (\\d+))?"));
    static const QSet<QString> constant{QStringLiteral("ARRAYEXPR"), QStringLiteral("CONST"),
                                        QStringLiteral("RELABELTYPE"), QStringLiteral("COERCEVIAIO"),
                                        QStringLiteral("COLLATEEXPR")};
    for (auto it = built.globalMatch(tree); it.hasNext();) {
        const auto m = it.next();
        if (variadic.contains(m.capturedStart()))
            continue;
        const QString kind = m.captured(1);
        const QString span = tree.mid(m.capturedStart(), nodeEnd(tree, m.capturedStart()) - m.capturedStart());
        for (auto inner = node.globalMatch(span); inner.hasNext();) {
            const auto n = inner.next();
            // A cast the server chose or was asked for (1, 2) of a constant.
            const bool cast = n.captured(1) == QLatin1String("FUNCEXPR")
                              && (n.captured(3) == QLatin1String("1") || n.captured(3) == QLatin1String("2"));
            if (!constant.contains(n.captured(1)) && !cast)
                return kind == QLatin1String("ARRAYEXPR") ? QStringLiteral("ARRAY[...] of the values it reads")
                       : kind == QLatin1String("ROWEXPR") ? QStringLiteral("ROW(...) or (a, b) of the values it reads")
                                                          : QStringLiteral("an XML value of the values it reads");
        }
    }
    return QString();
}

QString oidArray(const QList<qint64>& oids)
{
    QStringList texts;
    for (qint64 oid : oids)
        texts << QString::number(oid);
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Functions the server calls for the standard's words of a report where
// another name is written (LIKE ... ESCAPE, SIMILAR TO).
bool wordsFunction(const QString& name)
{
    static const QSet<QString> names{QStringLiteral("like_escape"), QStringLiteral("similar_to_escape"),
                                     QStringLiteral("similar_escape")};
    return names.contains(name);
}

// What an extension the program relies on installs, as its scripts install
// it (those of every version up to the newest the program knows): each
// function by its name, the names of its arguments' types, its language and
// its source (for one written in SQL, the SHA-256 of its text) and its
// library; each operator by its name and its operands' types; each type by
// its name and kind. A member added to the extension later (ALTER EXTENSION
// ... ADD), or one changed or made again since, matches none of these. A
// function in C or of the server's internal ones only a superuser may make;
// one in SQL is known by its text.
struct ExtensionMembers {
    QStringList functions;
    QStringList operators;
    QStringList types;
};

const QHash<QString, ExtensionMembers>& knownExtensions()
{
    static const QHash<QString, ExtensionMembers> known = [] {
        ExtensionMembers citext;
        const auto internal = [&](const char* signature, const char* source) {
            citext.functions << QStringLiteral("%1|internal|%2|").arg(QLatin1String(signature), QLatin1String(source));
        };
        const auto c = [&](const char* name, const char* arguments) {
            citext.functions << QStringLiteral("%1(%2)|c|%1|$libdir/citext").arg(QLatin1String(name),
                                                                                QLatin1String(arguments));
        };
        const auto sql = [&](const char* signature, const char* sha256) {
            citext.functions << QStringLiteral("%1|sql|%2|").arg(QLatin1String(signature), QLatin1String(sha256));
        };
        internal("citextin(cstring)", "textin");
        internal("citextout(citext)", "textout");
        internal("citextrecv(internal)", "textrecv");
        internal("citextsend(citext)", "textsend");
        internal("citext(bpchar)", "rtrim1");
        internal("citext(bool)", "booltext");
        internal("citext(inet)", "network_show");
        internal("min(citext)", "aggregate_dummy");
        internal("max(citext)", "aggregate_dummy");
        for (const char* arguments : {"citext,citext", "citext,text"})
            for (const char* name : {"texticlike", "texticnlike", "texticregexeq", "texticregexne"})
                internal(qPrintable(QStringLiteral("%1(%2)").arg(QLatin1String(name), QLatin1String(arguments))), name);
        for (const char* name : {"citext_eq", "citext_ne", "citext_lt", "citext_le", "citext_gt", "citext_ge",
                                 "citext_cmp", "citext_smaller", "citext_larger", "citext_pattern_lt",
                                 "citext_pattern_le", "citext_pattern_gt", "citext_pattern_ge", "citext_pattern_cmp"})
            c(name, "citext,citext");
        c("citext_hash", "citext");
        c("citext_hash_extended", "citext,int8");
        sql("regexp_match(citext,citext)", "8069a971fa5b163b33f392983c0cc7860fe6d99f309985b7d5ac85368468795f");
        sql("regexp_match(citext,citext,text)", "402b46f0f2e6841730c384b53a739ab7c43be6aa7abab1ea84608205e2829557");
        sql("regexp_matches(citext,citext)", "80aeed6829155a22a77e837d86a45477160937813e6c706181865a155cf8508a");
        sql("regexp_matches(citext,citext,text)", "95851325fa0310b28907220ad1efe0bc46fa7e5cd376332e2f72ed0ec24f964f");
        sql("regexp_replace(citext,citext,text)", "de9d192b1f27afa991eed43759f715db72488a62cfee56c9e71454edc6bc14dc");
        sql("regexp_replace(citext,citext,text,text)",
            "f63a6df4223a8f2e87a80e91bef2731c048805e023e4a62e245b97910e73adc8");
        sql("regexp_split_to_array(citext,citext)", "29d776eb9c50bb10d12c11037f47af61bf02a4874a37635c2a21b774d10d7513");
        sql("regexp_split_to_array(citext,citext,text)",
            "2a117ec0d738971a8c65d96038fd8d74ec2850f044488f388f4e2f7b1926375a");
        sql("regexp_split_to_table(citext,citext)", "6dbffad4e58ae473f60339e1b946724e52db75e95d6691daea15a4f4b482d915");
        sql("regexp_split_to_table(citext,citext,text)",
            "802591ae96c4f714e2b0f1d7ceffcf718ab6693d74cc6435dd1880aaf31590f5");
        sql("strpos(citext,citext)", "d8f952819fe65deb7a7b6fe38b67fa95c40afded166f10c2758d7a86f1aa0d45");
        sql("replace(citext,citext,citext)", "8caa444dd6163f82bb4f2b0989910a4016f2b594c8876995108cdb1b10f421a8");
        sql("split_part(citext,citext,int4)", "e13509d9a8f65b1c2364dd9dc4219719e17dd70db13bf4b6137a15a41f51d0f6");
        sql("translate(citext,citext,text)", "1d0fd257397666c64db65b130404186fe0a7339c19e561cdca659ca66585d607");
        for (const char* name : {"=", "<>", "<", "<=", ">", ">=", "~<~", "~<=~", "~>~", "~>=~"})
            citext.operators << QStringLiteral("%1(citext,citext)").arg(QLatin1String(name));
        for (const char* right : {"citext", "text"})
            for (const char* name : {"~", "!~", "~*", "!~*", "~~", "!~~", "~~*", "!~~*"})
                citext.operators << QStringLiteral("%1(citext,%2)").arg(QLatin1String(name), QLatin1String(right));
        citext.types << QStringLiteral("citext|b");
        return QHash<QString, ExtensionMembers>{{QStringLiteral("citext"), citext}};
    }();
    return known;
}

// A text of the program's own as an SQL literal.
QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

enum class Catalog { Function, Operator, Type };

// Whether an object of a catalogue is the server's own or one that one of
// the extensions installs, as knownExtensions lists it: the SQL of the
// condition, on the catalogue's row under `alias`.
QString ownedSql(Catalog catalog, const QString& alias, const QStringList& extensions,
                 const LikeBoundsMembers& bounds = {})
{
    const auto typeName = [](const QString& oid) {
        return QStringLiteral("COALESCE((SELECT typname::text FROM pg_type WHERE oid = %1), '')").arg(oid);
    };
    QString table, nameSpace, identity;
    switch (catalog) {
    case Catalog::Function:
        table = QStringLiteral("pg_proc");
        nameSpace = alias + QStringLiteral(".pronamespace");
        identity = QStringLiteral(
                       "%1.proname || '(' || COALESCE((SELECT string_agg(t.typname::text, ',' ORDER BY a.n) FROM "
                       "unnest(%1.proargtypes::oid[]) WITH ORDINALITY AS a(o, n) JOIN pg_type t ON t.oid = a.o), '') "
                       "|| ')|' || (SELECT lanname FROM pg_language WHERE oid = %1.prolang) || '|' || CASE WHEN "
                       "%1.prolang = (SELECT oid FROM pg_language WHERE lanname = 'sql') THEN "
                       "encode(sha256(convert_to(%1.prosrc, 'UTF8')), 'hex') ELSE %1.prosrc END || '|' || "
                       "COALESCE(%1.probin, '')")
                       .arg(alias);
        break;
    case Catalog::Operator:
        table = QStringLiteral("pg_operator");
        nameSpace = alias + QStringLiteral(".oprnamespace");
        identity = QStringLiteral("%1.oprname || '(' || %2 || ',' || %3 || ')'")
                       .arg(alias, typeName(alias + QStringLiteral(".oprleft")),
                            typeName(alias + QStringLiteral(".oprright")));
        break;
    case Catalog::Type:
        table = QStringLiteral("pg_type");
        nameSpace = alias + QStringLiteral(".typnamespace");
        identity = QStringLiteral("%1.typname::text || '|' || %1.typtype::text").arg(alias);
        break;
    }
    QStringList members;
    for (const QString& extension : extensions) {
        const auto known = knownExtensions().constFind(extension);
        if (known == knownExtensions().constEnd())
            continue;
        const QStringList& names = catalog == Catalog::Function   ? known->functions
                                   : catalog == Catalog::Operator ? known->operators
                                                                  : known->types;
        QStringList literals;
        for (const QString& name : names)
            literals << literal(name);
        members << QStringLiteral("(EXISTS (SELECT 1 FROM pg_depend member JOIN pg_extension x ON x.oid = "
                                  "member.refobjid WHERE member.classid = '%1'::regclass AND member.objid = %2.oid AND "
                                  "member.refclassid = 'pg_extension'::regclass AND member.deptype = 'e' AND "
                                  "x.extname = %3) AND %4 = ANY (ARRAY[%5]::text[]))")
                       .arg(table, alias, literal(extension), identity, literals.join(QLatin1Char(',')));
    }
    // A function's own settings (SET search_path ...) are none of its
    // extension's.
    const QString settings =
        catalog == Catalog::Function ? QStringLiteral(" AND %1.proconfig IS NULL").arg(alias) : QString();
    // The program's own bounds on LIKE, as it makes them (ServerLikeBounds).
    const QStringList& ownNames = catalog == Catalog::Function   ? bounds.functions
                                  : catalog == Catalog::Operator ? bounds.operators
                                                                 : QStringList();
    if (!bounds.schema.isEmpty() && !ownNames.isEmpty()) {
        QStringList literals;
        for (const QString& name : ownNames)
            literals << literal(name);
        members << QStringLiteral("(%1 = (SELECT oid FROM pg_namespace WHERE nspname = %2) AND %3 = ANY "
                                  "(ARRAY[%4]::text[]))")
                       .arg(nameSpace, literal(bounds.schema), identity, literals.join(QLatin1Char(',')));
    }
    if (members.isEmpty())
        return QStringLiteral("(%1 = 'pg_catalog'::regnamespace)").arg(nameSpace);
    return QStringLiteral("(%1 = 'pg_catalog'::regnamespace OR ((%2)%3))")
        .arg(nameSpace, members.join(QStringLiteral(" OR ")), settings);
}

// The rules of relations (a view's is its query) and the policies on their
// rows, with those of every relation they read in turn: each relation's own
// reading, and its name.
struct Reached {
    QHash<qint64, Reading> own;
    QHash<qint64, QString> names;

    // The relations read from `start` on, through the rules of each.
    QSet<qint64> closure(const QSet<qint64>& start) const
    {
        QSet<qint64> seen;
        QList<qint64> pending(start.begin(), start.end());
        while (!pending.isEmpty()) {
            const qint64 relation = pending.takeLast();
            if (seen.contains(relation))
                continue;
            seen.insert(relation);
            for (qint64 used : own.value(relation).relations)
                pending << used;
        }
        return seen;
    }
};

Reached reachedRules(Database& db, QSet<qint64> pending)
{
    Reached reached;
    while (!pending.isEmpty()) {
        const QList<qint64> asked(pending.begin(), pending.end());
        for (qint64 relation : asked)
            reached.own.insert(relation, Reading());
        pending.clear();
        // Every rule of the relation, a view's ON SELECT one and any other,
        // its condition too; and every policy on its rows, which the server
        // checks as the reader, in the reader's words.
        for (const QSqlRecord& row : db.records(
                 QStringLiteral("SELECT w.ev_class, w.ev_class::regclass::text, w.ev_action::text || "
                                "COALESCE(w.ev_qual::text, '') FROM pg_rewrite w WHERE w.ev_class = ANY (?::oid[]) "
                                "UNION ALL SELECT p.polrelid, p.polrelid::regclass::text, COALESCE(p.polqual::text, "
                                "'') || COALESCE(p.polwithcheck::text, '') FROM pg_policy p WHERE p.polrelid = ANY "
                                "(?::oid[])"),
                 {oidArray(asked), oidArray(asked)})) {
            const qint64 relation = row.value(0).toLongLong();
            reached.names.insert(relation, row.value(1).toString());
            merge(reached.own[relation], readTree(row.value(2).toString()), 0);
        }
        for (qint64 relation : asked)
            for (qint64 used : reached.own.value(relation).relations)
                if (!reached.own.contains(used))
                    pending.insert(used);
    }
    return reached;
}

// What the server says of each function, operator and type that readings
// name.
struct Facts {
    struct Function {
        QString name;       // lower case
        QString signature;
        bool ownersRights = false;
        bool serversOwn = false;
        // One whose work grows with two values' sizes multiplied, called
        // past the program's bounds on it (POSITION ... IN, TRIM ... FROM,
        // a name written with its schema).
        bool unbounded = false;
        // One that makes a value as long as its values together, the
        // server's own where the program's bounded copy takes text alone
        // (concat of a number).
        bool growing = false;
    };
    QHash<qint64, Function> functions;
    QHash<qint64, QList<qint64>> aggregateSupport;  // an aggregate's support functions
    QHash<qint64, QString> foreignOperators;        // those not the server's own, by their text
    QSet<qint64> knownOperators;
    QHash<qint64, QString> foreignTypes;
};

Facts learnFacts(Database& db, const QList<const Reading*>& readings, const ReadOnlyLimits& limits,
                 const LikeBoundsMembers& bounds = {})
{
    Facts facts;
    QSet<qint64> functions;
    QSet<qint64> operators;
    QSet<qint64> types;
    for (const Reading* r : readings) {
        for (auto it = r->functions.cbegin(); it != r->functions.cend(); ++it)
            functions.insert(it.key());
        operators.unite(r->operators);
        types.unite(r->types);
    }
    // An aggregate runs its support functions: each is checked as a call the
    // server makes.
    if (!functions.isEmpty()) {
        for (const QSqlRecord& row : db.records(
                 QStringLiteral("SELECT aggfnoid::oid, unnest(ARRAY[aggtransfn, aggfinalfn, aggcombinefn, aggserialfn, "
                                "aggdeserialfn, aggmtransfn, aggminvtransfn, aggmfinalfn]::oid[]) FROM pg_aggregate "
                                "WHERE aggfnoid = ANY (?::oid[])"),
                 {oidArray(QList<qint64>(functions.begin(), functions.end()))})) {
            const qint64 support = row.value(1).toLongLong();
            if (support == 0)
                continue;
            facts.aggregateSupport[row.value(0).toLongLong()] << support;
            functions.insert(support);
        }
    }
    if (!functions.isEmpty()) {
        for (const QSqlRecord& row : db.records(
                 QStringLiteral("SELECT p.oid, p.proname::text, p.oid::regprocedure::text, p.prosecdef, %1, "
                                "p.proname::text = ANY (?::text[]) AND p.pronargs >= 2 AND p.pronamespace <> "
                                "COALESCE((SELECT oid FROM pg_namespace WHERE nspname = ?), 0), "
                                "p.proname::text = ANY (?::text[]) AND p.pronamespace <> "
                                "COALESCE((SELECT oid FROM pg_namespace WHERE nspname = ?), 0) FROM pg_proc p "
                                "WHERE p.oid = ANY (?::oid[])")
                     .arg(ownedSql(Catalog::Function, QStringLiteral("p"), limits.extensions, bounds)),
                 {QLatin1Char('{') + boundedFunctionNames().join(QLatin1Char(',')) + QLatin1Char('}'),
                  bounds.schema,
                  QLatin1Char('{') + growingFunctionNames().join(QLatin1Char(',')) + QLatin1Char('}'),
                  bounds.schema, oidArray(QList<qint64>(functions.begin(), functions.end()))}))
            facts.functions.insert(row.value(0).toLongLong(),
                                   {engineFoldedName(row.value(1).toString()), row.value(2).toString(),
                                    row.value(3).toBool(), row.value(4).toBool(), row.value(5).toBool(),
                                    row.value(6).toBool()});
    }
    if (!operators.isEmpty()) {
        for (const QSqlRecord& row : db.records(
                 QStringLiteral("SELECT o.oid, o.oid::regoperator::text, %1 AND NOT COALESCE(p.prosecdef, false) AND "
                                "COALESCE(%2, false) FROM pg_operator o LEFT JOIN pg_proc p ON p.oid = o.oprcode "
                                "WHERE o.oid = ANY (?::oid[])")
                     .arg(ownedSql(Catalog::Operator, QStringLiteral("o"), limits.extensions, bounds),
                          ownedSql(Catalog::Function, QStringLiteral("p"), limits.extensions, bounds)),
                 {oidArray(QList<qint64>(operators.begin(), operators.end()))})) {
            facts.knownOperators.insert(row.value(0).toLongLong());
            if (!row.value(2).toBool())
                facts.foreignOperators.insert(row.value(0).toLongLong(), row.value(1).toString());
        }
    }
    if (!types.isEmpty()) {
        // A relation's row type is read with the relation's rights; a domain
        // of someone else's would check its values with functions of theirs.
        for (const QSqlRecord& row : db.records(
                 QStringLiteral("SELECT t.oid, t.oid::regtype::text, t.typrelid <> 0 AND t.typtype = 'c', %1, "
                                "COALESCE((SELECT %2 OR (elem.typrelid <> 0 AND elem.typtype = 'c') FROM pg_type elem "
                                "WHERE elem.oid = t.typelem AND t.typelem <> 0), false) "
                                "FROM pg_type t WHERE t.oid = ANY (?::oid[])")
                     .arg(ownedSql(Catalog::Type, QStringLiteral("t"), limits.extensions),
                          ownedSql(Catalog::Type, QStringLiteral("elem"), limits.extensions)),
                 {oidArray(QList<qint64>(types.begin(), types.end()))}))
            if (!row.value(2).toBool() && !row.value(3).toBool() && !row.value(4).toBool())
                facts.foreignTypes.insert(row.value(0).toLongLong(), row.value(1).toString());
    }
    return facts;
}

// What of a reading the limits leave out, in words; empty when nothing.
QString readingRefusal(const Reading& reading, const Facts& facts, const ReadOnlyLimits& limits, const Reached& reached)
{
    const auto where = [&](qint64 function) {
        const qint64 view = reading.calledBy.value(function);
        return view ? QStringLiteral(", called in reading %1").arg(reached.names.value(view, QString::number(view)))
                    : QString();
    };
    // Each function as called, and an aggregate's support functions as
    // calls the server makes; by number, so that the words are the same at
    // every run.
    QList<std::pair<qint64, CallForm>> calls;
    for (auto it = reading.functions.cbegin(); it != reading.functions.cend(); ++it) {
        calls.append({it.key(), it.value()});
        for (qint64 support : facts.aggregateSupport.value(it.key()))
            calls.append({support, CallForm::Implicit});
    }
    std::sort(calls.begin(), calls.end());
    // A value that gathers rows grows with them, past the bound of one value
    // (the server holds it whole in its memory, at every step): the query
    // lists the rows instead. The program's own views are not held to it.
    const QString gathered = QStringLiteral(", which gathers rows into one value that may grow past the size one "
                                            "value of a stored query may have (%1 bytes) and holds the server's "
                                            "memory while it grows: list the rows instead")
                                 .arg(QLocale(QLocale::English).toString(ReadOnlyLimits().valueBytes));
    if (reading.gathersRows)
        return QStringLiteral("ARRAY(SELECT ...)") + gathered;
    // Every aggregate of the server whose value grows with its rows: the
    // standard's JSON_ARRAYAGG(...) and JSON_OBJECTAGG(...) (and
    // JSON_ARRAY(SELECT ...)) are read by the server as calls of the json
    // ones (PostgreSQL 16 and later), their unique and strict forms included.
    static const QSet<QString> gathering{
        QStringLiteral("string_agg"), QStringLiteral("array_agg"), QStringLiteral("xmlagg"),
        QStringLiteral("range_agg"), QStringLiteral("json_agg"), QStringLiteral("jsonb_agg"),
        QStringLiteral("json_agg_strict"), QStringLiteral("jsonb_agg_strict"), QStringLiteral("json_object_agg"),
        QStringLiteral("jsonb_object_agg"), QStringLiteral("json_object_agg_strict"),
        QStringLiteral("jsonb_object_agg_strict"), QStringLiteral("json_object_agg_unique"),
        QStringLiteral("jsonb_object_agg_unique"), QStringLiteral("json_object_agg_unique_strict"),
        QStringLiteral("jsonb_object_agg_unique_strict")};
    for (const auto& [oid, form] : calls) {
        const auto fact = facts.functions.constFind(oid);
        if (fact != facts.functions.constEnd() && reading.functions.contains(oid) && !reading.calledBy.value(oid)
            && gathering.contains(fact->name))
            return QStringLiteral("the aggregate %1").arg(fact->name) + gathered;
    }
    for (const auto& [oid, form] : calls) {
        const auto fact = facts.functions.constFind(oid);
        if (fact == facts.functions.constEnd())
            return QStringLiteral("a function the server does not know");
        const QString by = where(reading.functions.contains(oid) ? oid : 0);
        if (fact->ownersRights)
            return QStringLiteral("the function %1, which runs with its owner's rights%2").arg(fact->signature, by);
        if (!fact->serversOwn)
            return QStringLiteral("the function %1, which is not one of the server's own%2").arg(fact->signature, by);
        if (fact->unbounded)
            return QStringLiteral("the function %1 past the bounds a stored query keeps its work to (written so: "
                                  "strpos(text, part) for POSITION(part IN text), btrim, ltrim or rtrim(text, "
                                  "characters) for TRIM(... characters FROM text), and no schema before strpos, "
                                  "replace or a trim)%2")
                .arg(fact->signature, by);
        // The program's own readings (its views) make values of the
        // society's data alone; a stored query's own call is held to the
        // bound of one value.
        if (fact->growing && !reading.calledBy.value(oid))
            return QStringLiteral("the function %1, which could make a value past the size one value of a stored "
                                  "query may have (|| and concat are bounded where their values are text: write "
                                  "each value as text, as in concat(name, amount::text))%2")
                .arg(fact->signature, by);
        if (form == CallForm::Named && !limits.functions.contains(fact->name) && !wordsFunction(fact->name))
            return QStringLiteral("the function %1%2").arg(fact->name, by);
    }
    QList<qint64> operators(reading.operators.begin(), reading.operators.end());
    std::sort(operators.begin(), operators.end());
    for (qint64 oid : operators) {
        if (!facts.knownOperators.contains(oid))
            return QStringLiteral("an operator the server does not know");
        if (facts.foreignOperators.contains(oid))
            return QStringLiteral("the operator %1, which is not one of the server's own")
                .arg(facts.foreignOperators.value(oid));
    }
    QList<qint64> types(reading.types.begin(), reading.types.end());
    std::sort(types.begin(), types.end());
    for (qint64 oid : types)
        if (facts.foreignTypes.contains(oid))
            return QStringLiteral("the type %1, which is not one of the server's own").arg(facts.foreignTypes.value(oid));
    // Each call that may make a value up to the bound of one value holds it
    // while the row is made (and a common table expression's, a join's or a
    // sub-query's rows stay while others are made beside them): together
    // they keep within what the query may hold of the server's memory.
    static const QSet<QString> making{QStringLiteral("cat_text_text"), QStringLiteral("cat_text_any"),
                                      QStringLiteral("cat_any_text"),  QStringLiteral("concat"),
                                      QStringLiteral("concat_ws"),     QStringLiteral("replace"),
                                      QStringLiteral("textcat"),       QStringLiteral("textanycat"),
                                      QStringLiteral("anytextcat")};
    qint64 made = 0;
    for (auto it = reading.callSites.cbegin(); it != reading.callSites.cend(); ++it)
        if (const auto fact = facts.functions.constFind(it.key());
            fact != facts.functions.constEnd() && making.contains(fact->name))
            made += it.value();
    const qint64 valueBytes = ReadOnlyLimits().valueBytes;
    const qint64 most = std::max<qint64>(1, limits.memoryBytes / valueBytes);
    if (made > most)
        return QStringLiteral("%1 joins or replacements (||, concat, concat_ws, replace), each of which may make a "
                              "value of up to %2 bytes that the server holds while it makes the row, more than the "
                              "%3 that the %4 MB a stored query may hold of the server's memory bear: write it with "
                              "fewer")
            .arg(made)
            .arg(QLocale(QLocale::English).toString(valueBytes))
            .arg(most)
            .arg(QString::number(limits.memoryBytes / (1024.0 * 1024.0), 'g', 3));
    if (reading.recursiveUnion)
        return QStringLiteral("a recursive query whose UNION drops repeated rows, for which the server keeps every "
                              "row it has made in its memory, past any bound a stored query keeps it to: write "
                              "UNION ALL, with a condition that ends it");
    // The program's own views are not held to it (their readings are not
    // merged into this).
    if (!reading.builds.isEmpty())
        return reading.builds
               + QStringLiteral(", which the server would hold whole in its memory, past the size one value of a "
                                "stored query may have (%1 bytes): name the columns one by one instead")
                     .arg(QLocale(QLocale::English).toString(ReadOnlyLimits().valueBytes));
    return QString();
}

} // namespace

QString serverOwnedFunctionSql(const QString& alias, const QStringList& extensions)
{
    return ownedSql(Catalog::Function, alias, extensions);
}

QString serverReadingViewSql(const QString& sql)
{
    // The text as the view's query: a closing separator dropped, the last
    // line ended so that a trailing comment closes nothing; read, not run,
    // and a view of it takes any columns, alike or unnamed.
    return QStringLiteral("CREATE TEMPORARY VIEW kovira_stored_query AS SELECT 1 FROM (\n%1\n) AS kovira_query")
        .arg(serverSubquery(sql));
}

QString serverReadingTreeSql()
{
    return QStringLiteral("SELECT ev_class, ev_action::text FROM pg_rewrite WHERE ev_class = "
                          "to_regclass('pg_temp.kovira_stored_query')");
}

QString serverTreeRefusal(Database& db, const QString& tree, qint64 view, const ReadOnlyLimits& limits,
                          const ServerPath& path)
{
    if (tree.isEmpty())
        throw DbError(QStringLiteral("The server's reading of the query could not be learnt."), QString());

    Reading reading = readTree(tree);
    // The relations the statement names, by number (the view's own rule
    // names the view itself), are the society's report tables and views:
    // those of the schema whose names, as the server holds them, are the
    // limits' ones, and every one of them known to the server.
    QSet<qint64> named = reading.relations;
    named.remove(view);
    if (!named.isEmpty()) {
        const QList<qint64> asked(named.begin(), named.end());
        const QSqlRecord r = db.records(
            QStringLiteral("SELECT (SELECT c.oid::regclass::text FROM pg_class c WHERE c.oid = ANY (?::oid[]) AND NOT "
                           "(c.relnamespace = ?::regnamespace AND c.relname::text = ANY (?::text[])) ORDER BY c.oid "
                           "LIMIT 1), (SELECT COUNT(*) FROM pg_class WHERE oid = ANY (?::oid[]))"),
            {oidArray(asked), path.schema, QLatin1Char('{') + limits.tables.join(QLatin1Char(',')) + QLatin1Char('}'),
             oidArray(asked)})
                                 .value(0);
        if (!r.value(0).isNull())
            return QStringLiteral("the table %1, which is not one of the society's report tables")
                .arg(r.value(0).toString());
        if (r.value(1).toLongLong() != asked.size())
            return QStringLiteral("a table the server does not know");
    }
    // What a view it reads runs, it runs too.
    const Reached reached = reachedRules(db, reading.relations);
    for (qint64 relation : reached.closure(reading.relations))
        merge(reading, reached.own.value(relation), relation);
    return readingRefusal(reading, learnFacts(db, {&reading}, limits, path.bounds), limits, reached);
}

QHash<qint64, QString> serverRelationRefusals(Database& db, const QList<qint64>& relations, const ReadOnlyLimits& limits)
{
    const QSet<qint64> start(relations.begin(), relations.end());
    const Reached reached = reachedRules(db, start);
    QHash<qint64, Reading> readings;
    for (qint64 relation : start) {
        Reading& r = readings[relation];
        for (qint64 used : reached.closure({relation}))
            merge(r, reached.own.value(used), used);
    }
    QList<const Reading*> all;
    for (const Reading& r : std::as_const(readings))
        all << &r;
    const Facts facts = learnFacts(db, all, limits);
    QHash<qint64, QString> refusals;
    for (auto it = readings.cbegin(); it != readings.cend(); ++it)
        if (const QString why = readingRefusal(it.value(), facts, limits, reached); !why.isEmpty())
            refusals.insert(it.key(), why);
    return refusals;
}

QString serverSubquery(const QString& sql)
{
    QString query = sql;
    while (!query.isEmpty() && (query.back().isSpace() || query.back() == QLatin1Char(';')))
        query.chop(1);
    return query;
}

} // namespace kovira
