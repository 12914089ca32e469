#include "platform/db/ServerLikeBounds.h"

#include "platform/db/Database.h"
#include "platform/db/ReadOnlyRun.h"
#include "platform/db/ServerPath.h"
#include "platform/db/RowLocks.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace kovira {

namespace {

// The error the program's functions raise, of a class of the program's own.
constexpr char kRefusedState[] = "KV001";

struct Kind {
    const char* op;
    const char* function;  // the guard's name, before its operands'
    const char* words;
    bool folds;            // ILIKE: none on bytea
};

constexpr Kind kKinds[] = {
    {"~~", "like", "LIKE", false},
    {"!~~", "notlike", "NOT LIKE", false},
    {"~~*", "ilike", "ILIKE", true},
    {"!~~*", "notilike", "NOT ILIKE", true},
};

struct Operands {
    const char* left;   // typname
    const char* right;
    bool citext;
    // The server's functions, in the order of kKinds ("" where it has none).
    const char* calls[4];
};

constexpr Operands kOperands[] = {
    {"text", "text", false, {"textlike", "textnlike", "texticlike", "texticnlike"}},
    {"bpchar", "text", false, {"bpcharlike", "bpcharnlike", "bpchariclike", "bpcharicnlike"}},
    {"name", "text", false, {"namelike", "namenlike", "nameiclike", "nameicnlike"}},
    {"bytea", "bytea", false, {"bytealike", "byteanlike", "", ""}},
    // citext matches without regard to case whether LIKE or ILIKE.
    {"citext", "citext", true, {"texticlike", "texticnlike", "texticlike", "texticnlike"}},
    {"citext", "text", true, {"texticlike", "texticnlike", "texticlike", "texticnlike"}},
};

struct Member {
    QString function;  // plain name
    QString left, right;  // the operands' types (typname); `right` empty for a function of one
    QString body;
    const Kind* kind;   // an operator's; null for a function of the server's name
    QStringList more;   // the operands' types past the second (replace, concat), else none
    QString returns = QStringLiteral("pg_catalog.bool");
    const char* plainOperator = nullptr;  // an operator of no LIKE's kind (||), with `function` as its function
    bool variadic = false;                // the last operand takes the call's remaining values
    bool plpgsql = false;                 // a function the server runs as called, never in the call's place
    QString domain;                       // the domain over text whose one check this function is, else none
};

// The name of the member's operator; empty for a function.
QString operatorName(const Member& m)
{
    return m.kind ? QLatin1String(m.kind->op) : m.plainOperator ? QLatin1String(m.plainOperator) : QString();
}

// The server's functions that make a value as long as their values
// together: made again of the same name and operands in the schema, each
// stops a value past the size one value of a stored query may have, as
// SQLite's limit on a value's length does. The server's own concat and
// concat_ws take values of any type, which no function of SQL may; a call
// that is not of text alone reaches them, and the reading of a query
// refuses it (growingFunctionNames).
struct Growing {
    const char* function;
    const char* op;       // the operator, or null for a function of the server's name
    const char* left;
    const char* right;
    bool variadic;
    const char* size;     // the bytes of the value it would make
    const char* call;     // the server's own
};

constexpr Growing kGrowing[] = {
    {"cat_text_text", "||", "text", "text", false,
     "pg_catalog.octet_length($1)::pg_catalog.int8 OPERATOR(pg_catalog.+) pg_catalog.octet_length($2)",
     "$1 OPERATOR(pg_catalog.||) $2"},
    {"cat_text_any", "||", "text", "anynonarray", false,
     "pg_catalog.octet_length($1)::pg_catalog.int8 OPERATOR(pg_catalog.+) "
     "pg_catalog.octet_length($2::pg_catalog.text)",
     "$1 OPERATOR(pg_catalog.||) $2::pg_catalog.text"},
    {"cat_any_text", "||", "anynonarray", "text", false,
     "pg_catalog.octet_length($1::pg_catalog.text)::pg_catalog.int8 OPERATOR(pg_catalog.+) "
     "pg_catalog.octet_length($2)",
     "$1::pg_catalog.text OPERATOR(pg_catalog.||) $2"},
    // The values of concat and concat_ws weighed as their array stands in
    // memory (their bytes, and a few for each value's length): one call,
    // no sub-select, so that the server writes the call in place.
    {"concat", nullptr, "_text", "", true, "pg_catalog.pg_column_size($1)::pg_catalog.int8",
     "pg_catalog.concat(VARIADIC $1)"},
    {"concat_ws", nullptr, "text", "_text", true,
     "pg_catalog.pg_column_size($2)::pg_catalog.int8 OPERATOR(pg_catalog.+) (pg_catalog.octet_length($1) "
     "OPERATOR(pg_catalog.*) GREATEST(pg_catalog.cardinality($2) OPERATOR(pg_catalog.-) 1, 0))",
     "pg_catalog.concat_ws($1, VARIADIC $2)"},
};

qint64 valueBound()
{
    return ReadOnlyLimits().valueBytes;
}

// concat and concat_ws of two or three texts, each a function of its own
// beside the one of any number: the size of the value they make counted
// exactly of their values' sizes, and the server's own called with the
// values themselves, where the one of any number builds and weighs an array
// of them.
struct Joined {
    const char* function;
    bool separated;  // concat_ws: the first value is the separator
    int values;      // the values joined
};

constexpr Joined kJoined[] = {
    {"concat", false, 2},
    {"concat", false, 3},
    {"concat_ws", true, 2},
    {"concat_ws", true, 3},
};

// The server's functions whose work grows with their first two values'
// sizes multiplied, each made again of the same name and operands in the
// schema: what a stored query calls by that name is bounded as its LIKE is.
// POSITION ... IN and TRIM ... FROM name the server's own always: the
// reading of a query refuses them (boundedFunctionNames).
struct Heavy {
    const char* name;
    const char* left;
    const char* right;
    const char* third;
    const char* returns;
    bool citext;
};

constexpr Heavy kHeavy[] = {
    {"strpos", "text", "text", "", "pg_catalog.int4", false},
    {"replace", "text", "text", "text", "pg_catalog.text", false},
    {"btrim", "text", "text", "", "pg_catalog.text", false},
    {"ltrim", "text", "text", "", "pg_catalog.text", false},
    {"rtrim", "text", "text", "", "pg_catalog.text", false},
    {"strpos", "citext", "citext", "", "pg_catalog.int4", true},
    {"replace", "citext", "citext", "citext", "pg_catalog.text", true},
};

QString typeSql(const QString& typname, const QString& citextSchema)
{
    return typname == QLatin1String("citext") ? citextSchema + QStringLiteral(".citext")
                                              : QStringLiteral("pg_catalog.") + typname;
}

qint64 bound()
{
    return ReadOnlyLimits().callPairs;
}

// The function that stops a call past the bound, in words: called only
// there, so that the bounded calls are SQL the server writes into the
// statement in their place, at the cost of the server's own functions.
constexpr char kRefusedFunction[] = "refused";

// The function that stops a call whose value would pass its bound, in
// words.
constexpr char kValueRefusedFunction[] = "refused_value";

QString valueRefusedBody()
{
    return QStringLiteral(
               "\n-- Called only past the bound, and so of no cost to the server's plans.\nBEGIN\n  RAISE EXCEPTION "
               "USING ERRCODE = '%1', MESSAGE = pg_catalog.format('The query was stopped: "
               "one call of %s would make a value of %s bytes, longer than one value of a stored query may be (%2 "
               "bytes).', what, pg_catalog.to_char(n, 'FM999,999,999,999,990'));\nEND\n")
        .arg(QLatin1String(kRefusedState), QLocale(QLocale::English).toString(valueBound()));
}

// The function that stops a call given a text longer than one value of a
// stored query may be, in words: SQLite holds no such value at all.
constexpr char kLengthRefusedFunction[] = "refused_length";

QString lengthRefusedBody()
{
    return QStringLiteral(
               "\n-- Called only past the bound, and so of no cost to the server's plans.\nBEGIN\n  RAISE EXCEPTION "
               "USING ERRCODE = '%1', MESSAGE = pg_catalog.format('The query was stopped: one search, trim, replace "
               "or LIKE was given a value of %s bytes, longer than one value of a stored query may be (%2 bytes).', "
               "pg_catalog.to_char(n, 'FM999,999,999,999,990'));\nEND\n")
        .arg(QLatin1String(kRefusedState), QLocale(QLocale::English).toString(valueBound()));
}

// The domains over text whose check reads a value once, where it was made:
// a bounded call written as the server's own of its value cast to one of
// them names that value once, and so the server writes it in place whatever
// that value's own calls cost, at any depth, and makes it once. `within`
// holds a text a search, trim, replace or LIKE is given to one value's
// bound; `made` the value ||, concat or concat_ws made, and `replaced` that
// of a replace that at most doubles its text, to it. Each value made so is
// at most twice one value's bound before it is checked.
struct Bound {
    const char* domain;
    const char* check;  // the function of its check
    const char* what;   // the calls whose value it checks, in the words; none for `within`
};

constexpr Bound kWithin{"within", "within_bound", nullptr};
constexpr Bound kMade{"made", "made_bound", "||, concat or concat_ws"};
constexpr Bound kReplaced{"replaced", "replaced_bound", "replace"};

QString boundCheckBody(const QString& schema, const Bound& b)
{
    const QString n = QStringLiteral("pg_catalog.octet_length($1)::pg_catalog.int8");
    const QString past = !b.what ? QStringLiteral("%1.%2(%3, NULL::pg_catalog.bool)")
                                       .arg(schema, QLatin1String(kLengthRefusedFunction), n)
                                 : QStringLiteral("%1.%2(%3, '%4', NULL::pg_catalog.bool)")
                                       .arg(schema, QLatin1String(kValueRefusedFunction), n, QLatin1String(b.what));
    return QStringLiteral("SELECT CASE WHEN %1 OPERATOR(pg_catalog.>) %2 THEN %3 ELSE true END")
        .arg(n, QString::number(valueBound()), past);
}

// A value cast to one of the domains, as text again.
QString checked(const QString& schema, const Bound& b, const QString& value)
{
    return QStringLiteral("((%1)::%2.%3)::pg_catalog.text").arg(value, schema, QLatin1String(b.domain));
}

QString refusedBody()
{
    const QString pairsWords = QLocale(QLocale::English).toString(bound());
    return QStringLiteral(
               "\n-- Called only past the bound, and so of no cost to the server's plans.\nBEGIN\n  RAISE EXCEPTION "
               "USING ERRCODE = '%1', MESSAGE = pg_catalog.format('The query was stopped: "
               "one call of %s would compare a value of %s bytes with %s of %s, more work than one call of a stored "
               "query may do (the two sizes multiplied may reach %2).', what, pg_catalog.to_char(n, "
               "'FM999,999,999,999,990'), against, pg_catalog.to_char(m, 'FM999,999,999,999,990'));\nEND\n")
        .arg(QLatin1String(kRefusedState), pairsWords);
}

// The function that makes a replace whose value could pass its bound,
// counting the parts found first; called only there.
constexpr char kCountedFunction[] = "replace_counted";

QString lengthOf(bool citext, int operand)
{
    return (citext ? QStringLiteral("pg_catalog.octet_length($%1::pg_catalog.text)::pg_catalog.int8")
                   : QStringLiteral("pg_catalog.octet_length($%1)::pg_catalog.int8"))
        .arg(operand);
}

// One bounded call counted exactly: the server's (or citext's) `call` of
// the operands, or the refusal where the two sizes multiplied pass the
// bound, or (replace) where the value it would make passes the bound of one
// value. Every name and operator with its schema: the body is read with the
// caller's path. Text is measured in bytes, as SQLite does.
QString exactCall(const QString& schema, bool citext, const QString& what, const QString& against,
                  const QString& call, bool three, const QString& returns)
{
    const QString n = lengthOf(citext, 1), m = lengthOf(citext, 2), k = lengthOf(citext, 3);
    // What replace gives is as long as its text with each part found put in
    // place: counted, where it could pass the bound, before it is made. An
    // operator written OPERATOR(...) binds as any other: each step in its
    // parentheses.
    QString made;
    if (three) {
        const QString grows = QStringLiteral("(%1 OPERATOR(pg_catalog.-) %2)").arg(k, m);
        const QString found = QStringLiteral("((%1 OPERATOR(pg_catalog.-) pg_catalog.octet_length(%2($1, $2, ''))) "
                                             "OPERATOR(pg_catalog./) %3)")
                                  .arg(n, call, m);
        const QString size = QStringLiteral("(%1 OPERATOR(pg_catalog.+) (%2 OPERATOR(pg_catalog.*) %3))");
        made = QStringLiteral(" WHEN (%1 OPERATOR(pg_catalog.>) 0) AND (%2 OPERATOR(pg_catalog.>) %1) AND (%3 "
                              "OPERATOR(pg_catalog.>) %4) AND (%5 OPERATOR(pg_catalog.>) %4) THEN %6.%7(%5, '%8', "
                              "NULL::%9)")
                   .arg(m, k,
                        size.arg(n, QStringLiteral("(%1 OPERATOR(pg_catalog./) %2)").arg(n, m), grows),
                        QString::number(valueBound()), size.arg(n, found, grows), schema,
                        QLatin1String(kValueRefusedFunction), what, returns);
    }
    return QStringLiteral("CASE WHEN %1 OPERATOR(pg_catalog.*) %2 OPERATOR(pg_catalog.>) %3 THEN "
                          "%4.%5(%1, %2, '%6', '%7', NULL::%8)%11 ELSE %9($1, $2%10) END")
        .arg(n, m, QString::number(bound()), schema, QLatin1String(kRefusedFunction), what, against, returns, call)
        .arg(three ? QStringLiteral(", $3") : QString(), made);
}

// The body of the function that counts a replace exactly.
QString countedBody(const QString& schema, bool citext, const QString& call)
{
    return QStringLiteral("\n-- Called only where the value could pass its bound: the parts found are counted "
                          "before it is made.\nBEGIN\n  RETURN %1;\nEND\n")
        .arg(exactCall(schema, citext, QStringLiteral("replace"), QStringLiteral("one"), call, true,
                       QStringLiteral("pg_catalog.text")));
}

bool isText(const char* left, const char* right)
{
    return qstrcmp(left, "text") == 0 && qstrcmp(right, "text") == 0;
}

// The bounded call of boundedBody counted from the sizes, as one expression.
QString boundedCase(const QString& schema, bool citext, const QString& what, const QString& against,
                    const QString& call, bool three, const QString& returns)
{
    const QString n = lengthOf(citext, 1), m = lengthOf(citext, 2), k = lengthOf(citext, 3);
    const QString pairs = QStringLiteral("%1 OPERATOR(pg_catalog./) %2").arg(QString::number(bound()), m);
    const QString largest =
        three ? QStringLiteral("CASE WHEN %1 OPERATOR(pg_catalog.=) 0 THEN 9223372036854775807 WHEN %2 "
                               "OPERATOR(pg_catalog.>) %1 THEN LEAST(%3, %4 OPERATOR(pg_catalog.*) %1 "
                               "OPERATOR(pg_catalog./) %2) ELSE %3 END")
                    .arg(m, k, pairs, QString::number(valueBound()))
              : QStringLiteral("CASE WHEN %1 OPERATOR(pg_catalog.=) 0 THEN 9223372036854775807 ELSE %2 END")
                    .arg(m, pairs);
    const QString past =
        three ? QStringLiteral("%1.%2($1, $2, $3)").arg(schema, QLatin1String(kCountedFunction))
              : QStringLiteral("%1.%2(%3, %4, '%5', '%6', NULL::%7)")
                    .arg(schema, QLatin1String(kRefusedFunction), n, m, what, against, returns);
    return QStringLiteral("CASE WHEN %1 OPERATOR(pg_catalog.>) (%2) THEN %3 ELSE %4($1, $2%5) END")
        .arg(n, largest, past, call, three ? QStringLiteral(", $3") : QString());
}

// One bounded call: the server's (or citext's) `call` of the operands where
// the size of the first is at most the largest whose bound the call cannot
// pass, worked out of the other operands alone (once, for a statement whose
// pattern, characters or replacement are written in it); past it the
// refusal, or, for replace, the count of the parts found (exactCall). The
// bound then costs one comparison a row, cheap enough that the server writes
// a bounded call whose value another takes in place too, and each
// comparison refuses exactly what the sizes multiplied (and the value made)
// pass: n > pairs / m where n * m > pairs; a replace whose parts found all
// grow it to n * k / m bytes stays within the value's bound up to
// value * m / k.
//
// Of a text (not citext, char or name, whose casts to text change what they
// compare): where the other operand's size is at most the bound of the work
// over the bound of one value (the replacement no longer than the part it
// replaces), no text within one value's bound can pass the bound of the work
// (nor the value made, its own), and the call is the server's of its text
// cast to `within`, named once. The server works that out once where the
// other operands are written in the statement, and the call a bounded call
// takes is then made once a row and written in place at any depth. A text
// past one value's bound is refused either way: past the bound of the work
// where the other operand is longer.
QString boundedBody(const QString& schema, bool citext, const QString& what, const QString& against,
                    const QString& call, bool three, const QString& returns, bool text)
{
    const QString exact = boundedCase(schema, citext, what, against, call, three, returns);
    if (!text)
        return QStringLiteral("SELECT ") + exact;
    const QString m = lengthOf(false, 2), k = lengthOf(false, 3);
    const QString small =
        QStringLiteral("%1 OPERATOR(pg_catalog.<=) %2").arg(m, QString::number(bound() / valueBound()));
    const QString given = checked(schema, kWithin, QStringLiteral("$1"));
    if (!three)
        return QStringLiteral("SELECT CASE WHEN %1 THEN %2(%3, $2) ELSE %4 END").arg(small, call, given, exact);
    // A replace that makes its text no longer keeps within the bound of one
    // value as its text does; one that makes it at most twice as long is
    // checked where it is made, as || is.
    return QStringLiteral("SELECT CASE WHEN %1 AND %2 OPERATOR(pg_catalog.<=) %3 THEN %4(%5, $2, $3) WHEN %1 AND %2 "
                          "OPERATOR(pg_catalog.<=) (2 OPERATOR(pg_catalog.*) %3) THEN %6 ELSE %7 END")
        .arg(small, k, m, call, given, checked(schema, kReplaced, QStringLiteral("%1(%2, $2, $3)").arg(call, given)),
             exact);
}

// One call whose value is as long as its values together: the server's own,
// or the refusal where that passes the bound of one value.
// A call of two values is the server's own, its value checked where it was
// made (`made`): it is no longer than its two values together, and named
// once, so that a chain of them is written in place whatever its length.
QString grownBody(const QString& schema, const Growing& g)
{
    if (!g.variadic)
        return QStringLiteral("SELECT ") + checked(schema, kMade, QLatin1String(g.call));
    return QStringLiteral("SELECT CASE WHEN %1 OPERATOR(pg_catalog.>) %2 THEN %3.%4(%1, '%5', NULL::pg_catalog.text) "
                          "ELSE %6 END")
        .arg(QLatin1String(g.size), QString::number(valueBound()), schema, QLatin1String(kValueRefusedFunction),
             g.op ? QLatin1String(g.op) : QLatin1String(g.function), QLatin1String(g.call));
}

// A concat or concat_ws of a few texts: the server's own, its value checked
// where it was made (`made`), each value named once.
QString joinedBody(const QString& schema, const Joined& j)
{
    QStringList values;
    for (int i = 1; i <= j.values + (j.separated ? 1 : 0); ++i)
        values << QStringLiteral("$%1").arg(i);
    return QStringLiteral("SELECT ")
           + checked(schema, kMade,
                     QStringLiteral("pg_catalog.%1(%2)").arg(QLatin1String(j.function), values.join(QStringLiteral(", "))));
}

QList<Member> members(const QString& schema, const QString& citextSchema)
{
    QList<Member> out;
    // The domains' checks, before the domains and the calls that use them.
    for (const Bound* b : {&kWithin, &kMade, &kReplaced}) {
        Member check{QLatin1String(b->check), QStringLiteral("text"), QString(), boundCheckBody(schema, *b), nullptr,
                     QStringList(), QStringLiteral("pg_catalog.bool")};
        check.domain = QLatin1String(b->domain);
        out.append(check);
    }
    for (const Operands& o : kOperands) {
        if (o.citext && citextSchema.isEmpty())
            continue;
        for (int k = 0; k < 4; ++k) {
            if (!*o.calls[k])
                continue;
            const QString call = (o.citext ? citextSchema : QStringLiteral("pg_catalog")) + QLatin1Char('.')
                                 + QLatin1String(o.calls[k]);
            out.append({QStringLiteral("%1_%2_%3").arg(QLatin1String(kKinds[k].function), QLatin1String(o.left),
                                                        QLatin1String(o.right)),
                        QLatin1String(o.left), QLatin1String(o.right),
                        boundedBody(schema, o.citext, QLatin1String(kKinds[k].words), QStringLiteral("a pattern"),
                                    call, false, QStringLiteral("pg_catalog.bool"), isText(o.left, o.right)),
                        &kKinds[k]});
        }
    }
    for (const Heavy& h : kHeavy) {
        if (h.citext && citextSchema.isEmpty())
            continue;
        const QString call = (h.citext ? citextSchema : QStringLiteral("pg_catalog")) + QLatin1Char('.')
                             + QLatin1String(h.name);
        const QStringList more = *h.third ? QStringList{QLatin1String(h.third)} : QStringList();
        // The count of a replace before the replace, whose body calls it.
        if (*h.third) {
            Member counted{QLatin1String(kCountedFunction), QLatin1String(h.left), QLatin1String(h.right),
                           countedBody(schema, h.citext, call), nullptr, more, QStringLiteral("pg_catalog.text")};
            counted.plpgsql = true;
            out.append(counted);
        }
        out.append({QLatin1String(h.name), QLatin1String(h.left), QLatin1String(h.right),
                    boundedBody(schema, h.citext, QLatin1String(h.name), QStringLiteral("one"), call, *h.third,
                                QLatin1String(h.returns), isText(h.left, h.right)),
                    nullptr, more, QLatin1String(h.returns)});
    }
    for (const Growing& g : kGrowing)
        out.append({QLatin1String(g.function), QLatin1String(g.left), QLatin1String(g.right), grownBody(schema, g),
                    nullptr, QStringList(), QStringLiteral("pg_catalog.text"), g.op, g.variadic});
    for (const Joined& j : kJoined) {
        const int first = j.separated ? 2 : 1;
        QStringList more;
        for (int i = 3; i < first + j.values; ++i)
            more << QStringLiteral("text");
        out.append({QLatin1String(j.function), QStringLiteral("text"), QStringLiteral("text"), joinedBody(schema, j),
                    nullptr, more, QStringLiteral("pg_catalog.text")});
    }
    return out;
}

// citext's schema, quoted; empty where the extension is not there.
QString citextSchemaOf(Database& db)
{
    const QVariant v = db.scalar(
        QStringLiteral("SELECT pg_catalog.quote_ident(n.nspname) FROM pg_catalog.pg_extension e JOIN "
                       "pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) e.extnamespace WHERE e.extname "
                       "OPERATOR(pg_catalog.=) 'citext'"));
    return v.isNull() ? QString() : v.toString();
}

// Identities as ServerReading reads them: that of each member and of each
// operator in the schema now, with whose the schema is and whether the role
// may use it.
struct Present {
    bool exists = false;
    bool ours = false;       // its owner is the society's (societyOwner)
    bool mine = false;       // its owner is the connection's user
    bool used = false;
    QString owner;           // its owner, as the server quotes the name
    QString societyOwner;    // the owner of the society's schema (of the database where that is its owner's)
    bool maySetOwner = false;  // the connection's user may act as societyOwner
    QStringList functions;
    QStringList operators;  // "~~(text,text)=function"
    QStringList domains;    // "within(text,false,true,"default")=within_bound", as domainMade reads it
    // What else the schema holds: tables, types, functions that run with
    // their owner's rights or settings of their own, operators of others'
    // functions, and the like.
    qint64 others = 0;
};

// The society's owner: the owner of its schema, or of the database where
// the schema is the database owner's (public since PostgreSQL 15).
const char kSocietyOwnerSql[] =
    "(SELECT CASE WHEN s.nspowner OPERATOR(pg_catalog.=) 'pg_database_owner'::pg_catalog.regrole THEN (SELECT "
    "d.datdba FROM pg_catalog.pg_database d WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()) "
    "ELSE s.nspowner END FROM pg_catalog.pg_namespace s WHERE s.nspname OPERATOR(pg_catalog.=) ?)";

Present present(Database& db, const ServerPath& path, const QString& role)
{
    Present p;
    QHash<qint64, QString> named;  // the schema's functions by number
    const QString schema = likeBoundsSchema(path);
    const QSqlRecord head =
        db.records(QStringLiteral("SELECT pg_catalog.quote_ident(o.rolname), pg_catalog.pg_has_role(CURRENT_USER, "
                                  "o.oid, 'MEMBER') FROM pg_catalog.pg_roles o WHERE o.oid OPERATOR(pg_catalog.=) %1")
                       .arg(QLatin1String(kSocietyOwnerSql)),
                   {path.schemaName})
            .value(0);
    p.societyOwner = head.value(0).toString();
    p.maySetOwner = head.value(1).toBool();
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT n.nspowner OPERATOR(pg_catalog.=) %1, n.nspowner OPERATOR(pg_catalog.=) (SELECT r.oid "
                       "FROM pg_catalog.pg_roles r WHERE r.rolname OPERATOR(pg_catalog.=) CURRENT_USER), "
                       "pg_catalog.has_schema_privilege(?, n.oid, 'USAGE'), pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(n.nspowner)) "
                       "FROM pg_catalog.pg_namespace n WHERE n.nspname OPERATOR(pg_catalog.=) ?")
            .arg(QLatin1String(kSocietyOwnerSql)),
        {path.schemaName, role.isEmpty() ? QStringLiteral("public") : role, schema});
    if (rows.isEmpty())
        return p;
    p.ours = rows.first().value(0).toBool();
    p.mine = rows.first().value(1).toBool();
    p.used = rows.first().value(2).toBool();
    p.owner = rows.first().value(3).toString();
    p.exists = true;
    p.others = db.scalar(
                     QStringLiteral(
                         "SELECT (SELECT pg_catalog.count(*) FROM pg_catalog.pg_class WHERE relnamespace "
                         "OPERATOR(pg_catalog.=) s.n) OPERATOR(pg_catalog.+) (SELECT pg_catalog.count(*) FROM "
                         "pg_catalog.pg_type t WHERE t.typnamespace OPERATOR(pg_catalog.=) s.n AND t.typtype "
                         "OPERATOR(pg_catalog.<>) 'd' AND NOT (t.typcategory OPERATOR(pg_catalog.=) 'A' AND t.typelem "
                         "OPERATOR(pg_catalog.=) ANY (SELECT d.oid FROM pg_catalog.pg_type d WHERE d.typnamespace "
                         "OPERATOR(pg_catalog.=) s.n AND d.typtype OPERATOR(pg_catalog.=) 'd'))) OPERATOR(pg_catalog.+) "
                         "(SELECT pg_catalog.count(*) FROM pg_catalog.pg_proc WHERE pronamespace "
                         "OPERATOR(pg_catalog.=) s.n AND (prosecdef OR proconfig IS NOT NULL OR prokind "
                         "OPERATOR(pg_catalog.<>) 'f')) OPERATOR(pg_catalog.+) (SELECT pg_catalog.count(*) FROM "
                         "pg_catalog.pg_operator o JOIN pg_catalog.pg_proc f ON f.oid OPERATOR(pg_catalog.=) "
                         "o.oprcode WHERE o.oprnamespace OPERATOR(pg_catalog.=) s.n AND f.pronamespace "
                         "OPERATOR(pg_catalog.<>) s.n) OPERATOR(pg_catalog.+) (SELECT pg_catalog.count(*) FROM "
                         "pg_catalog.pg_collation WHERE collnamespace OPERATOR(pg_catalog.=) s.n) "
                         "OPERATOR(pg_catalog.+) (SELECT pg_catalog.count(*) FROM pg_catalog.pg_conversion WHERE "
                         "connamespace OPERATOR(pg_catalog.=) s.n) OPERATOR(pg_catalog.+) (SELECT "
                         "pg_catalog.count(*) FROM pg_catalog.pg_opfamily WHERE opfnamespace OPERATOR(pg_catalog.=) "
                         "s.n) FROM (SELECT ?::pg_catalog.regnamespace::pg_catalog.oid AS n) s"),
                     {schema})
                   .toLongLong();
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT p.proname::pg_catalog.text, (SELECT pg_catalog.string_agg(t.typname::pg_catalog.text, "
                            "',' ORDER BY a.n) FROM pg_catalog.unnest(p.proargtypes::pg_catalog.oid[]) WITH ORDINALITY "
                            "AS a(o, n) JOIN pg_catalog.pg_type t ON t.oid OPERATOR(pg_catalog.=) a.o), l.lanname::pg_catalog.text, "
                            "CASE WHEN l.lanname OPERATOR(pg_catalog.=) 'sql' THEN pg_catalog.encode(pg_catalog.sha256("
                            "pg_catalog.convert_to(p.prosrc, 'UTF8')), 'hex') ELSE p.prosrc END, "
                            "p.prosecdef OR p.proconfig IS NOT NULL, COALESCE(p.probin, ''), p.oid FROM pg_catalog.pg_proc p JOIN "
                            "pg_catalog.pg_language l ON l.oid OPERATOR(pg_catalog.=) p.prolang WHERE p.pronamespace "
                            "OPERATOR(pg_catalog.=) ?::pg_catalog.regnamespace"),
             {schema})) {
        named.insert(r.value(6).toLongLong(), r.value(0).toString());
        if (!r.value(4).toBool())
            p.functions << QStringLiteral("%1(%2)|%3|%4|%5").arg(r.value(0).toString(), r.value(1).toString(),
                                                                r.value(2).toString(), r.value(3).toString(),
                                                                r.value(5).toString());
    }
    // Each domain with each of its constraints: a check that is one call of
    // a function of the schema of the domain's value alone is named by that
    // function, any other by its kind and "?".
    static const QRegularExpression oneCall(QStringLiteral(
        "^\\{FUNCEXPR :funcid (\\d+) [^{}]* :args \\(\\{COERCETODOMAINVALUE [^{}]*\\}\\) :location -?\\d+\\}$"));
    QMap<QString, QStringList> domains;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT t.typname::pg_catalog.text, pg_catalog.format_type(t.typbasetype, t.typtypmod) "
                            "OPERATOR(pg_catalog.||) ',' OPERATOR(pg_catalog.||) t.typnotnull::pg_catalog.text "
                            "OPERATOR(pg_catalog.||) ',' OPERATOR(pg_catalog.||) (t.typdefaultbin IS NULL)::pg_catalog.text "
                            "OPERATOR(pg_catalog.||) ',' OPERATOR(pg_catalog.||) "
                            "COALESCE(t.typcollation::pg_catalog.regcollation::pg_catalog.text, ''), "
                            "COALESCE(c.contype::pg_catalog.text, ''), COALESCE(c.conbin::pg_catalog.text, '') FROM "
                            "pg_catalog.pg_type t LEFT JOIN pg_catalog.pg_constraint c ON c.contypid "
                            "OPERATOR(pg_catalog.=) t.oid WHERE t.typnamespace OPERATOR(pg_catalog.=) "
                            "?::pg_catalog.regnamespace AND t.typtype OPERATOR(pg_catalog.=) 'd'"),
             {schema})) {
        QStringList& of = domains[QStringLiteral("%1(%2)").arg(r.value(0).toString(), r.value(1).toString())];
        const QString kind = r.value(2).toString();
        if (kind.isEmpty())
            continue;
        const auto m = oneCall.match(r.value(3).toString());
        of << (kind == QLatin1String("c") && m.hasMatch() && named.contains(m.captured(1).toLongLong())
                   ? named.value(m.captured(1).toLongLong())
                   : kind + QLatin1Char('?'));
    }
    for (auto it = domains.begin(); it != domains.end(); ++it) {
        it->sort();
        p.domains << it.key() + QLatin1Char('=') + it->join(QLatin1Char(','));
    }
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT o.oprname::pg_catalog.text, l.typname::pg_catalog.text, "
                            "rt.typname::pg_catalog.text, f.proname::pg_catalog.text, COALESCE((SELECT g.oprname::pg_catalog.text "
                            "FROM pg_catalog.pg_operator g WHERE g.oid OPERATOR(pg_catalog.=) o.oprnegate), '') "
                            "FROM pg_catalog.pg_operator o "
                            "JOIN pg_catalog.pg_type l ON l.oid OPERATOR(pg_catalog.=) o.oprleft JOIN "
                            "pg_catalog.pg_type rt ON rt.oid OPERATOR(pg_catalog.=) o.oprright JOIN "
                            "pg_catalog.pg_proc f ON f.oid OPERATOR(pg_catalog.=) o.oprcode WHERE o.oprnamespace "
                            "OPERATOR(pg_catalog.=) ?::pg_catalog.regnamespace AND f.pronamespace "
                            "OPERATOR(pg_catalog.=) o.oprnamespace"),
             {schema}))
        p.operators << QStringLiteral("%1(%2,%3)=%4!%5")
                           .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                r.value(3).toString(), r.value(4).toString());
    return p;
}

// The member's operands' types in order.
QStringList operands(const Member& m)
{
    QStringList types{m.left};
    if (!m.right.isEmpty())
        types << m.right;
    return types + m.more;
}

QString identity(const Member& m)
{
    if (m.plpgsql)
        return QStringLiteral("%1(%2)|plpgsql|%3|").arg(m.function, operands(m).join(QLatin1Char(',')), m.body);
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(m.body.toUtf8(), QCryptographicHash::Sha256).toHex());
    return QStringLiteral("%1(%2)|sql|%3|").arg(m.function, operands(m).join(QLatin1Char(',')), digest);
}

// The functions that stop a call in words, as present() reads them.
QStringList refusedIdentities()
{
    return {QStringLiteral("%1(int8,int8,text,text,anyelement)|plpgsql|%2|")
                .arg(QLatin1String(kRefusedFunction), refusedBody()),
            QStringLiteral("%1(int8,text,anyelement)|plpgsql|%2|")
                .arg(QLatin1String(kValueRefusedFunction), valueRefusedBody()),
            QStringLiteral("%1(int8,anyelement)|plpgsql|%2|")
                .arg(QLatin1String(kLengthRefusedFunction), lengthRefusedBody())};
}

QString operatorIdentity(const Member& m)
{
    return QStringLiteral("%1(%2,%3)").arg(operatorName(m), m.left, m.right);
}

// The operator that gives the opposite answer (NOT LIKE for LIKE), which
// the server's estimates of NOT LIKE ask for; none for another operator.
QString negator(const Member& m)
{
    if (!m.kind)
        return QString();
    const QString op = QLatin1String(m.kind->op);
    return op.startsWith(QLatin1Char('!')) ? op.mid(1) : QLatin1Char('!') + op;
}

// The operator as present() reads it.
QString operatorMade(const Member& m)
{
    return operatorIdentity(m) + QLatin1Char('=') + m.function + QLatin1Char('!') + negator(m);
}

// The domain a member checks, as present() reads it.
QString domainMade(const Member& m)
{
    return QStringLiteral("%1(text,false,true,\"default\")=%2").arg(m.domain, m.function);
}

// Whether the schema holds anything the program did not put there.
bool holdsMore(const Present& p, const QList<Member>& wanted)
{
    if (p.others > 0)
        return true;
    QStringList functions = refusedIdentities(), operators, domains;
    for (const Member& m : wanted) {
        functions << identity(m);
        if (!operatorName(m).isEmpty())
            operators << operatorMade(m);
        if (!m.domain.isEmpty())
            domains << domainMade(m);
    }
    for (const QString& f : p.functions)
        if (!functions.contains(f))
            return true;
    for (const QString& d : p.domains)
        if (!domains.contains(d))
            return true;
    for (const QString& o : p.operators)
        if (!operators.contains(o))
            return true;
    return false;
}

bool complete(const Present& p, const QList<Member>& wanted)
{
    if (holdsMore(p, wanted))
        return false;
    if (!p.exists || !p.ours || !p.used)
        return false;
    for (const QString& refused : refusedIdentities())
        if (!p.functions.contains(refused))
            return false;
    for (const Member& m : wanted)
        if (!p.functions.contains(identity(m))
            || (!operatorName(m).isEmpty() && !p.operators.contains(operatorMade(m)))
            || (!m.domain.isEmpty() && !p.domains.contains(domainMade(m))))
            return false;
    return true;
}

} // namespace

QString likeBoundsSchema(const ServerPath& path)
{
    return QStringLiteral("kovira_bounds_") + placeDigits(path);
}

QString likeBoundsSchema(const QString& place)
{
    return QStringLiteral("kovira_bounds_") + placeDigits(place);
}

LikeBoundsMembers likeBoundsMembers(const QString& schema, const QString& citextSchema)
{
    LikeBoundsMembers out;
    out.schema = schema;
    out.functions << refusedIdentities();
    for (const Member& m : members(schema, citextSchema)) {
        out.functions << identity(m);
        if (!operatorName(m).isEmpty())
            out.operators << operatorIdentity(m);
    }
    return out;
}

bool likeBoundsReady(Database& db, const ServerPath& path, const QString& role)
{
    return complete(present(db, path, role), members(likeBoundsSchema(path), citextSchemaOf(db)));
}

namespace {

// The words where the schema stands and is another user's.
QString takenWords(const QString& schema, const Present& p)
{
    return QStringLiteral("A stored query on PostgreSQL is read with the schema %1 first, which holds the program's "
                          "bounds on the work of one LIKE, strpos, replace or trim for this society alone, and that "
                          "schema belongs to the user %2, not to %3, who owns the society's schema. Until it is "
                          "gone, no stored query is run. A server administrator runs once, in this database: DROP "
                          "SCHEMA %1 CASCADE; and the program makes it again at its next start as %3.")
        .arg(schema, p.owner, p.societyOwner);
}

} // namespace

QString ensureLikeBounds(Database& db, const ServerPath& path, const QString& role)
{
    const QString schema = likeBoundsSchema(path);
    const QString citext = citextSchemaOf(db);
    const QList<Member> wanted = members(schema, citext);
    Present p = present(db, path, role);
    if (complete(p, wanted))
        return QString();
    // Two desks of the society: one makes it at a time.
    holdSocietyLock(db, QStringLiteral("like bounds"));
    p = present(db, path, role);
    if (complete(p, wanted))
        return QString();
    // Another of the database's users made a schema of its name: nothing of
    // it is run. One the connection's user made for the society (a start as
    // the server's administrator, before) is made again as the society's.
    if (p.exists && !p.ours && !p.mine)
        return takenWords(schema, p);
    if (!p.maySetOwner)
        return QStringLiteral("A stored query on PostgreSQL is read with a schema of the program's own first, which "
                              "holds its bounds on the work of one LIKE, and it belongs to the owner of the society's "
                              "schema, %1, as whom the user the program connects as may not act. Start the program "
                              "once as %1.")
            .arg(p.societyOwner);
    if (p.exists && (!p.ours || holdsMore(p, wanted))) {
        // The society's own, holding more than the program puts there, or
        // the connection's user's own: made anew.
        db.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        p = Present();
    }
    // Made as the society's owner, whoever connects: a start as the server's
    // administrator leaves it the society's.
    const QString before = db.scalar(QStringLiteral("SELECT pg_catalog.current_setting('role')")).toString();
    db.exec(QStringLiteral("SELECT pg_catalog.set_config('role', ?, true)"),
            {db.scalar(QStringLiteral("SELECT pg_catalog.pg_get_userbyid(%1)").arg(QLatin1String(kSocietyOwnerSql)),
                       {path.schemaName})});
    const auto asBefore = [&] { db.exec(QStringLiteral("SELECT pg_catalog.set_config('role', ?, true)"), {before}); };
    if (!p.exists) {
        // The society's own desks make it one at a time (the lock above):
        // what holds its making is another login's CREATE SCHEMA of the
        // name, open in its transaction. The start does not wait on it for
        // the bounds, which only the stored queries need.
        const QString wait = db.scalar(QStringLiteral("SELECT pg_catalog.current_setting('lock_timeout')")).toString();
        const auto waitAsBefore = [&] {
            db.exec(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', ?, true)"), {wait});
        };
        try {
            db.exec(QStringLiteral("SAVEPOINT kovira_like_bounds"));
            db.exec(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', '200', true)"));
            db.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
            db.exec(QStringLiteral("RELEASE SAVEPOINT kovira_like_bounds"));
            waitAsBefore();
        } catch (const DbError& e) {
            db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT kovira_like_bounds"));
            waitAsBefore();
            asBefore();
            if (e.number() == 23505 || dynamic_cast<const DbUnavailable*>(&e))
                return QStringLiteral("A stored query on PostgreSQL is read with the schema %1 first, which holds "
                                      "the program's bounds on the work of one LIKE, strpos, replace or trim for "
                                      "this society alone, and another login of the server is making a schema of "
                                      "that name (in a transaction it holds open, or made it a moment ago). Until "
                                      "the program has made it, as %2, no stored query is run. Where that login's "
                                      "schema stays, a server administrator runs once, in this database: DROP "
                                      "SCHEMA %1 CASCADE; and the program makes it at its next start.")
                    .arg(schema, p.societyOwner);
            return QStringLiteral("A stored query on PostgreSQL is read with a schema of the program's own first, "
                                  "which holds its bounds on the work of one LIKE, and the user may not create it "
                                  "(%1). A server administrator runs once, in this database: CREATE SCHEMA %2 "
                                  "AUTHORIZATION %3;")
                .arg(e.description().simplified(), schema, p.societyOwner);
        }
    }
    // Only its owner creates in it; the society's report role uses it.
    db.exec(QStringLiteral("REVOKE ALL ON SCHEMA %1 FROM PUBLIC").arg(schema));
    db.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
    // The refusals are taken by the server's plans as of no cost (they run
    // only past a bound): a bounded call whose value another bounded call
    // takes is then cheap enough for the server to write both in place.
    if (!p.functions.contains(refusedIdentities()[0]))
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1.%2(n pg_catalog.int8, m pg_catalog.int8, what "
                               "pg_catalog.text, against pg_catalog.text, kind anyelement) RETURNS anyelement LANGUAGE "
                               "plpgsql STABLE PARALLEL SAFE SECURITY INVOKER COST 0.0001 AS $kovira$%3$kovira$")
                    .arg(schema, QLatin1String(kRefusedFunction), refusedBody()));
    if (!p.functions.contains(refusedIdentities()[2]))
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1.%2(n pg_catalog.int8, kind anyelement) RETURNS "
                               "anyelement LANGUAGE plpgsql STABLE PARALLEL SAFE SECURITY INVOKER COST 0.0001 AS "
                               "$kovira$%3$kovira$")
                    .arg(schema, QLatin1String(kLengthRefusedFunction), lengthRefusedBody()));
    if (!p.functions.contains(refusedIdentities()[1]))
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1.%2(n pg_catalog.int8, what pg_catalog.text, kind "
                               "anyelement) RETURNS anyelement LANGUAGE plpgsql STABLE PARALLEL SAFE SECURITY INVOKER "
                               "COST 0.0001 AS $kovira$%3$kovira$")
                    .arg(schema, QLatin1String(kValueRefusedFunction), valueRefusedBody()));
    for (const Member& m : wanted) {
        const QString left = typeSql(m.left, citext);
        const QString right = m.right.isEmpty() ? QString() : typeSql(m.right, citext);
        QStringList args;
        for (const QString& t : operands(m))
            args << typeSql(t, citext);
        if (m.variadic)
            args.last().prepend(QStringLiteral("VARIADIC "));
        // SQL of one expression, which the server writes into the statement
        // in the call's place: the bound costs a comparison of a length with
        // a size worked out of the other values.
        // One of PL/pgSQL is called only past such a comparison, and so is
        // taken by the server's plans as of no cost, as the refusals are.
        if (!p.functions.contains(identity(m)))
            db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1.%2(%3) RETURNS %4 LANGUAGE %6 STABLE "
                                   "PARALLEL SAFE SECURITY INVOKER%7 AS $kovira$%5$kovira$")
                        .arg(schema, m.function, args.join(QStringLiteral(", ")), m.returns, m.body,
                             m.plpgsql ? QStringLiteral("plpgsql") : QStringLiteral("sql"),
                             m.plpgsql ? QStringLiteral(" COST 0.0001") : QString()));
        // The domain after its check and before the calls that name it.
        if (!m.domain.isEmpty() && !p.domains.contains(domainMade(m)))
            db.exec(QStringLiteral("CREATE DOMAIN %1.%2 AS pg_catalog.text CHECK (%1.%3(VALUE))")
                        .arg(schema, m.domain, m.function));
        if (m.plainOperator && !p.operators.contains(operatorMade(m))) {
            db.exec(QStringLiteral("DROP OPERATOR IF EXISTS %1.%2 (%3, %4)").arg(schema, operatorName(m), left, right));
            db.exec(QStringLiteral("CREATE OPERATOR %1.%2 (LEFTARG = %3, RIGHTARG = %4, FUNCTION = %1.%5)")
                        .arg(schema, operatorName(m), left, right, m.function));
        }
        if (m.kind && !p.operators.contains(operatorMade(m))) {
            db.exec(QStringLiteral("DROP OPERATOR IF EXISTS %1.%2 (%3, %4)")
                        .arg(schema, QLatin1String(m.kind->op), left, right));
            // The server's estimates of how many rows match.
            const char* estimate = m.kind->op[0] == '!' ? (m.kind->folds ? "icnlike" : "nlike")
                                                         : (m.kind->folds ? "iclike" : "like");
            db.exec(QStringLiteral("CREATE OPERATOR %1.%2 (LEFTARG = %3, RIGHTARG = %4, FUNCTION = %1.%5, "
                                   "NEGATOR = OPERATOR(%1.%7), RESTRICT = pg_catalog.%6sel, JOIN = "
                                   "pg_catalog.%6joinsel)")
                        .arg(schema, QLatin1String(m.kind->op), left, right, m.function, QLatin1String(estimate),
                             negator(m)));
        }
    }
    asBefore();
    p = present(db, path, role);
    if (!complete(p, wanted))
        return QStringLiteral("A stored query on PostgreSQL is read with the schema %1 first, which holds the "
                              "program's bounds on the work of one LIKE, and it could not be made as the program "
                              "makes it.")
            .arg(schema);
    return QString();
}

QString likeBoundsTaken(Database& db, const ServerPath& path)
{
    const Present p = present(db, path, QString());
    return p.exists && !p.ours ? takenWords(likeBoundsSchema(path), p) : QString();
}

ServerPath withLikeBounds(Database& db, const ServerPath& path)
{
    ServerPath out = path;
    const QString schema = likeBoundsSchema(path);
    // Only the society's own schema: of what it holds, a query's reading
    // takes as the program's only what is as the program makes it.
    const Present p = present(db, path, QString());
    if (!p.exists || !p.ours) {
        // No stored query runs without the bounds.
        throw DbError(p.exists ? takenWords(schema, p)
                               : QStringLiteral("A stored query on PostgreSQL is read with the schema %1 first, "
                                                "which holds the program's bounds on the work of one LIKE, strpos, "
                                                "replace or trim for this society, and it is not made yet: the "
                                                "program makes it at its start.")
                                     .arg(schema),
                      QString());
    }
    // What the bounded calls call in their turn, which the reading of the
    // statement does not meet (the refusals, the count of a replace, the
    // domains and their checks): as the program made it, or nothing runs.
    const QString citext = citextSchemaOf(db);
    bool asMade = true;
    for (const QString& refused : refusedIdentities())
        asMade = asMade && p.functions.contains(refused);
    for (const Member& m : members(schema, citext))
        if (m.plpgsql || !m.domain.isEmpty())
            asMade = asMade && p.functions.contains(identity(m))
                     && (m.domain.isEmpty() || p.domains.contains(domainMade(m)));
    if (!asMade)
        throw DbError(QStringLiteral("A stored query on PostgreSQL is read with the schema %1 first, which holds the "
                                     "program's bounds on the work of one LIKE, strpos, replace or trim for this "
                                     "society, and what those bounds call was changed since the program made it. "
                                     "The program makes it again at its next start.")
                          .arg(schema),
                      QString());
    out.bounds = likeBoundsMembers(schema, citext);
    out.path = schema + QStringLiteral(", ") + path.path;
    db.exec(QStringLiteral("SET search_path TO %1").arg(out.path));
    return out;
}

QStringList boundedFunctionNames()
{
    QStringList names{QStringLiteral("position")};
    for (const Heavy& h : kHeavy)
        if (!names.contains(QLatin1String(h.name)))
            names << QLatin1String(h.name);
    return names;
}

QStringList growingFunctionNames()
{
    return {QStringLiteral("textcat"), QStringLiteral("textanycat"), QStringLiteral("anytextcat"),
            QStringLiteral("concat"), QStringLiteral("concat_ws")};
}

QString likeBoundsRefusal(const QSqlError& failure)
{
    if (failure.nativeErrorCode() != QLatin1String(kRefusedState))
        return QString();
    // The server's words: its first line, less its "ERROR:" mark.
    QString text = failure.databaseText().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (const int mark = text.indexOf(QLatin1String("The query was stopped")); mark >= 0)
        text = text.mid(mark);
    return text;
}

} // namespace kovira
