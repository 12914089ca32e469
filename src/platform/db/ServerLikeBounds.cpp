#include "platform/db/ServerLikeBounds.h"

#include "platform/db/Database.h"
#include "platform/db/ReadOnlyRun.h"
#include "platform/db/ServerPath.h"

#include <QCryptographicHash>
#include <QLocale>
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
    QString third;      // a third operand's type (replace), else empty
    QString returns = QStringLiteral("pg_catalog.bool");
    const char* plainOperator = nullptr;  // an operator of no LIKE's kind (||), with `function` as its function
    bool variadic = false;                // the last operand takes the call's remaining values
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
     "pg_catalog.octet_length($1) OPERATOR(pg_catalog.+) pg_catalog.octet_length($2)",
     "$1 OPERATOR(pg_catalog.||) $2"},
    {"cat_text_any", "||", "text", "anynonarray", false,
     "pg_catalog.octet_length($1) OPERATOR(pg_catalog.+) pg_catalog.octet_length($2::pg_catalog.text)",
     "$1 OPERATOR(pg_catalog.||) $2::pg_catalog.text"},
    {"cat_any_text", "||", "anynonarray", "text", false,
     "pg_catalog.octet_length($1::pg_catalog.text) OPERATOR(pg_catalog.+) pg_catalog.octet_length($2)",
     "$1::pg_catalog.text OPERATOR(pg_catalog.||) $2"},
    {"concat", nullptr, "_text", "", true,
     "(SELECT pg_catalog.sum(pg_catalog.octet_length(e)) FROM pg_catalog.unnest($1) AS e)",
     "pg_catalog.concat(VARIADIC $1)"},
    {"concat_ws", nullptr, "text", "_text", true,
     "(SELECT pg_catalog.sum(pg_catalog.octet_length(e)) OPERATOR(pg_catalog.+) (pg_catalog.octet_length($1) "
     "OPERATOR(pg_catalog.*) GREATEST(pg_catalog.count(e) OPERATOR(pg_catalog.-) 1, 0)) FROM pg_catalog.unnest($2) "
     "AS e)",
     "pg_catalog.concat_ws($1, VARIADIC $2)"},
};

qint64 valueBound()
{
    return ReadOnlyLimits().valueBytes;
}

// The words of a value past its bound, raised where the body's `n` holds
// its bytes and `what` names the call.
QString valueRefusalSql(const QString& what)
{
    return QStringLiteral("    RAISE EXCEPTION USING ERRCODE = '%1', MESSAGE = pg_catalog.format('The query was "
                          "stopped: one call of %2 would make a value of %s bytes, longer than one value of a "
                          "stored query may be (%3 bytes).', pg_catalog.to_char(n, 'FM999,999,999,999,990'));\n")
        .arg(QLatin1String(kRefusedState), what, QLocale(QLocale::English).toString(valueBound()));
}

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

QList<Member> members(const QString& citextSchema)
{
    const QString pairs = QString::number(bound());
    const QString pairsWords = QLocale(QLocale::English).toString(bound());
    QList<Member> out;
    for (const Operands& o : kOperands) {
        if (o.citext && citextSchema.isEmpty())
            continue;
        for (int k = 0; k < 4; ++k) {
            if (!*o.calls[k])
                continue;
            const QString call = (o.citext ? citextSchema : QStringLiteral("pg_catalog")) + QLatin1Char('.')
                                 + QLatin1String(o.calls[k]);
            // Every name and operator with its schema: the body is read with
            // the caller's path. Text is measured in bytes, as SQLite does.
            const QString length = o.citext ? QStringLiteral("pg_catalog.octet_length($%1::pg_catalog.text)")
                                            : QStringLiteral("pg_catalog.octet_length($%1)");
            const QString body =
                QStringLiteral(
                    "\nDECLARE\n  n pg_catalog.int8 := %1;\n  m pg_catalog.int8 := %2;\nBEGIN\n"
                    "  IF n OPERATOR(pg_catalog.*) m OPERATOR(pg_catalog.>) %3 THEN\n"
                    "    RAISE EXCEPTION USING ERRCODE = '%4', MESSAGE = pg_catalog.format('The query was stopped: "
                    "one call of %5 would compare a value of %s bytes with a pattern of %s, more work than one "
                    "call of a stored query may do (the two sizes multiplied may reach %6).', "
                    "pg_catalog.to_char(n, 'FM999,999,999,999,990'), pg_catalog.to_char(m, "
                    "'FM999,999,999,999,990'));\n  END IF;\n  RETURN %7($1, $2);\nEND\n")
                    .arg(length.arg(1), length.arg(2), pairs, QLatin1String(kRefusedState),
                         QLatin1String(kKinds[k].words), pairsWords, call);
            out.append({QStringLiteral("%1_%2_%3").arg(QLatin1String(kKinds[k].function), QLatin1String(o.left),
                                                        QLatin1String(o.right)),
                        QLatin1String(o.left), QLatin1String(o.right), body, &kKinds[k]});
        }
    }
    for (const Heavy& h : kHeavy) {
        if (h.citext && citextSchema.isEmpty())
            continue;
        const QString call = (h.citext ? citextSchema : QStringLiteral("pg_catalog")) + QLatin1Char('.')
                             + QLatin1String(h.name);
        const QString length = h.citext ? QStringLiteral("pg_catalog.octet_length($%1::pg_catalog.text)")
                                        : QStringLiteral("pg_catalog.octet_length($%1)");
        const bool three = *h.third;
        // What replace gives is as long as its text with each part found
        // put in place: counted, where it could pass the bound, before it
        // is made.
        const QString made =
            three ? QStringLiteral(
                        // An operator written OPERATOR(...) binds as any other: each
                        // step in its parentheses.
                        "  k := %1;\n  IF (m OPERATOR(pg_catalog.>) 0) AND (k OPERATOR(pg_catalog.>) m) AND (n "
                        "OPERATOR(pg_catalog.+) ((n OPERATOR(pg_catalog./) m) OPERATOR(pg_catalog.*) (k "
                        "OPERATOR(pg_catalog.-) m))) OPERATOR(pg_catalog.>) %2 THEN\n    n := n OPERATOR(pg_catalog.+) "
                        "(((n OPERATOR(pg_catalog.-) %3(%4($1, $2, ''))) OPERATOR(pg_catalog./) m) "
                        "OPERATOR(pg_catalog.*) (k OPERATOR(pg_catalog.-) m));\n    IF n OPERATOR(pg_catalog.>) %2 "
                        "THEN\n%5    END IF;\n  END IF;\n")
                        .arg(length.arg(3), QString::number(valueBound()), QStringLiteral("pg_catalog.octet_length"),
                             call, valueRefusalSql(QLatin1String(h.name)))
                  : QString();
        const QString body =
            QStringLiteral(
                "\nDECLARE\n  n pg_catalog.int8 := %1;\n  m pg_catalog.int8 := %2;%9\nBEGIN\n"
                "  IF n OPERATOR(pg_catalog.*) m OPERATOR(pg_catalog.>) %3 THEN\n"
                "    RAISE EXCEPTION USING ERRCODE = '%4', MESSAGE = pg_catalog.format('The query was stopped: "
                "one call of %5 would compare a value of %s bytes with one of %s, more work than one call of a "
                "stored query may do (the two sizes multiplied may reach %6).', "
                "pg_catalog.to_char(n, 'FM999,999,999,999,990'), pg_catalog.to_char(m, "
                "'FM999,999,999,999,990'));\n  END IF;\n%10  RETURN %7($1, $2%8);\nEND\n")
                .arg(length.arg(1), length.arg(2), pairs, QLatin1String(kRefusedState), QLatin1String(h.name),
                     pairsWords, call, three ? QStringLiteral(", $3") : QString(),
                     three ? QStringLiteral("\n  k pg_catalog.int8;") : QString())
                .arg(made);
        Member m{QLatin1String(h.name), QLatin1String(h.left), QLatin1String(h.right), body, nullptr,
                 QLatin1String(h.third), QLatin1String(h.returns)};
        out.append(m);
    }
    for (const Growing& g : kGrowing) {
        const QString body = QStringLiteral("\nDECLARE\n  n pg_catalog.int8 := %1;\nBEGIN\n  IF n "
                                            "OPERATOR(pg_catalog.>) %2 THEN\n%3  END IF;\n  RETURN %4;\nEND\n")
                                 .arg(QLatin1String(g.size), QString::number(valueBound()),
                                      valueRefusalSql(g.op ? QLatin1String(g.op) : QLatin1String(g.function)),
                                      QLatin1String(g.call));
        Member m{QLatin1String(g.function), QLatin1String(g.left), QLatin1String(g.right), body, nullptr, QString(),
                 QStringLiteral("pg_catalog.text"), g.op, g.variadic};
        out.append(m);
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
// operator in the schema now, with whether the schema is the connection's
// role's and the role may use it.
struct Present {
    bool exists = false;
    bool ours = false;
    bool used = false;
    QStringList functions;
    QStringList operators;  // "~~(text,text)=function"
    // What else the schema holds: tables, types, functions that run with
    // their owner's rights or settings of their own, operators of others'
    // functions, and the like.
    qint64 others = 0;
};

Present present(Database& db, const ServerPath& path, const QString& role)
{
    Present p;
    const QString schema = likeBoundsSchema(path);
    // The society's own: the connection's user's, or its schema's owner's.
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT n.nspowner OPERATOR(pg_catalog.=) (SELECT r.oid FROM pg_catalog.pg_roles r WHERE "
                       "r.rolname OPERATOR(pg_catalog.=) CURRENT_USER) OR n.nspowner OPERATOR(pg_catalog.=) (SELECT "
                       "s.nspowner FROM pg_catalog.pg_namespace s WHERE s.nspname OPERATOR(pg_catalog.=) ?), "
                       "pg_catalog.has_schema_privilege(?, n.oid, 'USAGE') FROM pg_catalog.pg_namespace n WHERE "
                       "n.nspname OPERATOR(pg_catalog.=) ?"),
        {path.schemaName, role.isEmpty() ? QStringLiteral("public") : role, schema});
    if (rows.isEmpty())
        return p;
    p.exists = true;
    p.others = db.scalar(
                     QStringLiteral(
                         "SELECT (SELECT pg_catalog.count(*) FROM pg_catalog.pg_class WHERE relnamespace "
                         "OPERATOR(pg_catalog.=) s.n) OPERATOR(pg_catalog.+) (SELECT pg_catalog.count(*) FROM "
                         "pg_catalog.pg_type WHERE typnamespace OPERATOR(pg_catalog.=) s.n) OPERATOR(pg_catalog.+) "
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
    p.ours = rows.first().value(0).toBool();
    p.used = rows.first().value(1).toBool();
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT p.proname::pg_catalog.text, (SELECT pg_catalog.string_agg(t.typname::pg_catalog.text, "
                            "',' ORDER BY a.n) FROM pg_catalog.unnest(p.proargtypes::pg_catalog.oid[]) WITH ORDINALITY "
                            "AS a(o, n) JOIN pg_catalog.pg_type t ON t.oid OPERATOR(pg_catalog.=) a.o), p.prosrc, "
                            "p.prosecdef OR p.proconfig IS NOT NULL FROM pg_catalog.pg_proc p WHERE p.pronamespace "
                            "OPERATOR(pg_catalog.=) ?::pg_catalog.regnamespace"),
             {schema}))
        if (!r.value(3).toBool())
            p.functions << QStringLiteral("%1(%2)|plpgsql|%3|").arg(r.value(0).toString(), r.value(1).toString(),
                                                                   r.value(2).toString());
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
    for (const QString& t : {m.right, m.third})
        if (!t.isEmpty())
            types << t;
    return types;
}

QString identity(const Member& m)
{
    return QStringLiteral("%1(%2)|plpgsql|%3|").arg(m.function, operands(m).join(QLatin1Char(',')), m.body);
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

// Whether the schema holds anything the program did not put there.
bool holdsMore(const Present& p, const QList<Member>& wanted)
{
    if (p.others > 0)
        return true;
    QStringList functions, operators;
    for (const Member& m : wanted) {
        functions << identity(m);
        if (!operatorName(m).isEmpty())
            operators << operatorMade(m);
    }
    for (const QString& f : p.functions)
        if (!functions.contains(f))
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
    if (!p.exists || !p.used)
        return false;
    for (const Member& m : wanted)
        if (!p.functions.contains(identity(m))
            || (!operatorName(m).isEmpty() && !p.operators.contains(operatorMade(m))))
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
    for (const Member& m : members(citextSchema)) {
        out.functions << identity(m);
        if (!operatorName(m).isEmpty())
            out.operators << operatorIdentity(m);
    }
    return out;
}

bool likeBoundsReady(Database& db, const ServerPath& path, const QString& role)
{
    return complete(present(db, path, role), members(citextSchemaOf(db)));
}

QString ensureLikeBounds(Database& db, const ServerPath& path, const QString& role)
{
    const QString schema = likeBoundsSchema(path);
    const QString citext = citextSchemaOf(db);
    const QList<Member> wanted = members(citext);
    Present p = present(db, path, role);
    if (complete(p, wanted))
        return QString();
    // Two desks of the society: one makes it at a time.
    db.exec(QStringLiteral("SELECT pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext(?))"), {schema});
    p = present(db, path, role);
    if (complete(p, wanted))
        return QString();
    // Another of the database's users made a schema of its name: nothing of
    // it is run.
    if (p.exists && !p.ours)
        return QStringLiteral("A stored query on PostgreSQL is read with the schema %1 first, which holds the "
                              "program's bounds on the work of one LIKE for this society alone, and that schema "
                              "belongs to another user. A server administrator runs once, in this database: DROP "
                              "SCHEMA %1 CASCADE;")
            .arg(schema);
    // The society's own, holding more than the program puts there: made
    // anew.
    if (p.exists && holdsMore(p, wanted)) {
        db.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        p = Present();
    }
    if (!p.exists) {
        try {
            db.exec(QStringLiteral("SAVEPOINT kovira_like_bounds"));
            db.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
            db.exec(QStringLiteral("RELEASE SAVEPOINT kovira_like_bounds"));
        } catch (const DbError& e) {
            db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT kovira_like_bounds"));
            return QStringLiteral("A stored query on PostgreSQL is read with a schema of the program's own first, "
                                  "which holds its bounds on the work of one LIKE, and the user may not create it "
                                  "(%1). A server administrator runs once, in this database: CREATE SCHEMA %2 "
                                  "AUTHORIZATION CURRENT_USER; as the user the program connects as.")
                .arg(e.description().simplified(), schema);
        }
    }
    // Only its owner creates in it; the society's report role uses it.
    db.exec(QStringLiteral("REVOKE ALL ON SCHEMA %1 FROM PUBLIC").arg(schema));
    db.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
    for (const Member& m : wanted) {
        const QString left = typeSql(m.left, citext);
        const QString right = m.right.isEmpty() ? QString() : typeSql(m.right, citext);
        QStringList args;
        for (const QString& t : operands(m))
            args << typeSql(t, citext);
        if (m.variadic)
            args.last().prepend(QStringLiteral("VARIADIC "));
        if (!p.functions.contains(identity(m)))
            db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1.%2(%3) RETURNS %4 LANGUAGE "
                                   "plpgsql STABLE PARALLEL SAFE SECURITY INVOKER AS $kovira$%5$kovira$")
                        .arg(schema, m.function, args.join(QStringLiteral(", ")), m.returns, m.body));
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
    p = present(db, path, role);
    if (!complete(p, wanted))
        return QStringLiteral("A stored query on PostgreSQL is read with the schema %1 first, which holds the "
                              "program's bounds on the work of one LIKE, and it could not be made as the program "
                              "makes it.")
            .arg(schema);
    return QString();
}

ServerPath withLikeBounds(Database& db, const ServerPath& path)
{
    ServerPath out = path;
    const QString schema = likeBoundsSchema(path);
    // Only the society's own schema: of what it holds, a query's reading
    // takes as the program's only what is as the program makes it.
    const Present p = present(db, path, QString());
    if (!p.exists || !p.ours)
        return out;
    out.bounds = likeBoundsMembers(schema, citextSchemaOf(db));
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
