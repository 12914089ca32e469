#include "import/ImportFrame.h"
#include "platform/db/EngineNames.h"

#include "core/AmountValue.h"
#include "core/Cp1252.h"
#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "import/AmountSigns.h"
#include "core/StringHelpers.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestOwed.h"
#include "ledger/TranRowBulkWriter.h"
#include "ledger/LedgerIndexesAside.h"
#include "platform/db/BoundText.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "platform/dbase/DbaseCodePages.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>

namespace kovira {

namespace {

// The most lines of a list (keys present, numbers not padded) that a
// message or report shows; the rest are counted.
constexpr int kListedAtMost = 50;

const QString kNothing = QStringLiteral(" Nothing was imported.");

// What the report says of the records a run skips as damaged.
const QString kDamagedRecord = QStringLiteral("a value that cannot be read");

// How the books compare names and keys (importKey): " BANK A/C" and
// "bank a/c " name one head to a clerk, so two former records giving them
// give one key twice.
QString keyOf(const QString& text)
{
    return importKey(text);
}

// The place of a column among `columns`, as the engines take its name; -1
// for none.
int columnIndex(const QStringList& columns, const QString& name)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (sameEngineName(columns[i], name))
            return int(i);
    return -1;
}

QString listed(const QStringList& items)
{
    QStringList shown = items.mid(0, kListedAtMost);
    if (items.size() > kListedAtMost)
        shown << QStringLiteral("and %1 more").arg(items.size() - kListedAtMost);
    return shown.join(QStringLiteral(", "));
}

QString money(double amount)
{
    return QString::number(roundPaise(amount), 'f', 2);
}

QString beyondLargest()
{
    return QStringLiteral("is beyond the largest amount the program keeps (%1)").arg(money(kLargestAmount));
}

bool samePaise(double a, double b)
{
    return std::fabs(roundPaise(a) - roundPaise(b)) < 0.005;
}

QString alreadyRan(const ImportKind& kind, const ImportRunRecord& run)
{
    return QStringLiteral("The %1 import ran on %2 at %3%4, from \"%5\". It runs once: nothing was imported now.")
        .arg(kind.caption, run.runOn.date().toString(QStringLiteral("dd/MM/yyyy")),
             run.runOn.time().toString(QStringLiteral("HH:mm")),
             run.runBy.isEmpty() ? QString() : QStringLiteral(" by ") + run.runBy, run.folder);
}

// A master key that the table holds already, or that the plan holds twice,
// refuses the run, listing the keys.
void refuseKeysPresent(Database& db, const ImportPlan& plan)
{
    QStringList faults;
    for (const MasterTarget& t : plan.targets()) {
        if (t.key.isEmpty())
            continue;
        const int k = columnIndex(t.columns, t.key);
        QSet<QString> stored;
        QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM %2%3")
                                   .arg(t.key, t.table,
                                        t.storedKeysWhere.isEmpty() ? QString()
                                                                    : QStringLiteral(" WHERE ") + t.storedKeysWhere));
        while (q.next())
            stored.insert(keyOf(q.value(0).toString()));
        // Each key planned, with the record that first gave it.
        QHash<QString, SourceRow> planned;
        QStringList present, twice;
        for (qsizetype i = 0; i < t.rows.size(); ++i) {
            // A row without its key (a certificate of no number) is keyed by
            // none.
            if (t.rows[i].value(k).isNull())
                continue;
            const QString key = t.rows[i].value(k).toString();
            const QString folded = keyOf(key);
            const SourceRow origin = t.origins.value(i);
            if (stored.contains(folded))
                present << QStringLiteral("\"%1\" (%2)").arg(key, origin.where());
            else if (const auto first = planned.constFind(folded); first != planned.cend())
                twice << QStringLiteral("\"%1\" (%2 and %3)").arg(key, first->where(), origin.where());
            else
                planned.insert(folded, origin);
        }
        if (!present.isEmpty())
            faults << QStringLiteral("%1 already holds the %2 %3.").arg(t.table, t.key, listed(present));
        if (!twice.isEmpty())
            faults << QStringLiteral("The former data give the %1 %2 of %3 twice.").arg(t.key, listed(twice), t.table);
    }
    if (!faults.isEmpty())
        throw KoviraError(faults.join(QLatin1Char('\n')) + kNothing);
}

// The accounts that name an owner, the owner's table and key: a planned
// account whose owner neither the books nor the run hold is listed by its
// record (a member left out of the member import, a deposit of a holder the
// former data do not give). Fixed names.
struct OwnerLink {
    const char* table;
    const char* column;
    const char* ownerTable;
    const char* ownerKey;
    const char* owner;  // as the report calls it
};
const OwnerLink kOwnerLinks[] = {
    {"CsavMast", "MemNo", "MMMember", "Mno", "member"},   {"SaveMast", "MemNo", "MMMember", "Mno", "member"},
    {"OMSaveMast", "MemNo", "MMMember", "Mno", "member"}, {"DSaveMast", "MemNo", "MMMember", "Mno", "member"},
    {"LoanMast", "Mno", "MMMember", "Mno", "member"},     {"FDMaster", "AcNo", "FDMember", "AcNo", "holder"},
    {"LoanMast", "Jamin1", "MMMember", "Mno", "guarantor"}, {"LoanMast", "Jamin2", "MMMember", "Mno", "guarantor"},
    {"PipdaMas", "Ano", "Pipagent", "Ano", "agent"},
};

void noteOwnersAbsent(ImportPlan& plan)
{
    for (const OwnerLink& link : kOwnerLinks) {
        const QString table = QString::fromLatin1(link.table);
        const QString ownerTable = QString::fromLatin1(link.ownerTable);
        QSet<QString> owners;
        bool read = false;
        for (const MasterTarget& t : plan.targets()) {
            if (!sameEngineName(t.table, table))
                continue;
            const int c = columnIndex(t.columns, QString::fromLatin1(link.column));
            if (c < 0)
                continue;
            if (!read) {
                owners = plan.keysHeld(ownerTable, QString::fromLatin1(link.ownerKey));
                read = true;
            }
            for (qsizetype i = 0; i < t.rows.size(); ++i) {
                const QString owner = t.rows[i].value(c).toString().trimmed();
                if (!owner.isEmpty() && !owners.contains(keyOf(owner)))
                    plan.note(QStringLiteral("%1: the %2 %3 (%4) is not in the society's %5; the account is taken as "
                                             "it stands.")
                                  .arg(t.origins.value(i).where(), QLatin1String(link.owner), owner,
                                       QLatin1String(link.column), ownerTable));
            }
        }
    }
}

using RowOwner = ImportRowOwner;

bool isLedgerOwner(const RowOwner& o)
{
    return qstrcmp(o.table, "TranMast") == 0;
}

// Whether a former table's name is the owner's (its letter case aside; a
// "?" stands for any character).
bool ownedSource(const RowOwner& o, const QString& table)
{
    const QString pattern = QString::fromLatin1(o.source);
    if (pattern.size() != table.size())
        return false;
    // The letters A to Z alone meet their other case, as the engines fold.
    const auto up = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c; };
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (pattern[i] != QLatin1Char('?') && up(pattern[i]) != up(table[i]))
            return false;
    return true;
}

// The days an owner stands open: the columns of its master that hold its
// opening and its closing. Fixed names.
struct OwnerDays {
    const char* master;
    const char* opened;
    const char* closed;
};
const OwnerDays kOwnerDays[] = {
    {"MMMember", "Op_Dt", "cl_Dt"},   {"SaveMast", "Op_Dt", "cl_Dt"},  {"OMSaveMast", "Op_Dt", "Cl_Dt"},
    {"CsavMast", "Op_Dt", "Cl_Dt"},   {"DSaveMast", "Op_Dt", "cl_Dt"}, {"LoanMast", "SecDate", "cl_Dt"},
    {"FDMaster", "Fd_Date", "Cl_Dt"}, {"PipdaMas", "Op_Dt", "cl_Dt"},  {"PimaMast", "Op_Dt", "Cl_Dt"},
};

// The column of the day a movement table's row stands on. Fixed names.
struct MovementDay {
    const char* table;
    const char* day;
};
const MovementDay kMovementDays[] = {{"Dividand", "Div_Date"}, {"ShareReg", "Sh_Date"}, {"PipgTran", "TranDate"}};

const char* movementDayOf(const QString& table)
{
    for (const MovementDay& m : kMovementDays)
        if (sameEngineName(table, QString::fromLatin1(m.table)))
            return m.day;
    return nullptr;
}

struct Open {
    QDate opened;
    QDate closed;
};

// The opening and closing of every owner of the master the books and the
// plan hold, by its key as the books compare it.
QHash<QString, Open> ownerDaysHeld(const ImportPlan& plan, const QString& master, const QString& key)
{
    QHash<QString, Open> days;
    const OwnerDays* d = nullptr;
    for (const OwnerDays& o : kOwnerDays)
        if (sameEngineName(master, QString::fromLatin1(o.master)))
            d = &o;
    if (!d)
        return days;
    const QString opened = QString::fromLatin1(d->opened);
    const QString closed = QString::fromLatin1(d->closed);
    QSqlQuery q = plan.session().db().query(QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(key, opened, closed, master));
    while (q.next())
        days.insert(importKey(q.value(0).toString()), {storedDate(q.value(1)), storedDate(q.value(2))});
    const auto column = [](const MasterTarget& t, const QString& name) { return columnIndex(t.columns, name); };
    for (const MasterTarget& t : plan.targets()) {
        if (!sameEngineName(t.table, master))
            continue;
        const int k = column(t, key), o = column(t, opened), c = column(t, closed);
        if (k < 0)
            continue;
        for (const QVariantList& row : t.rows)
            days.insert(importKey(row.value(k).toString()),
                        {o >= 0 ? storedDate(row.value(o)) : QDate(), c >= 0 ? storedDate(row.value(c)) : QDate()});
    }
    return days;
}

QString dayOf(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Every planned row of the former tables of importRowOwners is held to its
// owner. A row naming none (its field blank, or a code or name its owner is
// not found by) is left out with every row its record gave, and listed with
// its sums and day, for a clerk to enter it; so is a row dated before its
// owner was opened or after it was closed. A row naming one the masters (the
// books and the run) do not hold is listed and written as it stands.
void holdRowsToOwners(ImportPlan& plan)
{
    QHash<QString, QList<const RowOwner*>> bySource;  // the former tables met, and their owners
    const auto ownersOf = [&](const QString& source) -> const QList<const RowOwner*>& {
        auto it = bySource.find(source);
        if (it == bySource.end()) {
            QList<const RowOwner*> owners;
            for (const RowOwner& o : importRowOwners())
                if (ownedSource(o, source))
                    owners << &o;
            it = bySource.insert(source, owners);
        }
        return *it;
    };
    QHash<QString, QSet<QString>> held;  // by master
    const auto holds = [&](const RowOwner& o, const QString& number) {
        const QString master = QString::fromLatin1(o.master);
        auto it = held.find(master);
        if (it == held.end())
            it = held.insert(master, plan.keysHeld(master, QString::fromLatin1(o.key)));
        return it->contains(importKey(number));
    };
    QHash<QString, QHash<QString, Open>> days;  // by master
    const auto daysOf = [&](const RowOwner& o, const QString& number) {
        const QString master = QString::fromLatin1(o.master);
        auto it = days.find(master);
        if (it == days.end())
            it = days.insert(master, ownerDaysHeld(plan, master, QString::fromLatin1(o.key)));
        return it->value(importKey(number));
    };
    struct Blank {
        SourceRow origin;
        const RowOwner* owner;
        QString outOfDays;  // why the row's day is none of its owner's; empty: it names none
        QString ownerOut;   // the owner the run left out, which the row stands on
    };
    QList<Blank> blanks;
    QSet<QPair<QString, int>> leftOut, noted;
    const auto check = [&](const RowOwner& o, const QString& number, const QDate& day, const SourceRow& origin) {
        const QPair<QString, int> record{origin.table, origin.record};
        if (TrimBoth(number).isEmpty()) {
            if (o.blankTaken && !plan.ownerRequired(origin.table)) {
                plan.note(QStringLiteral("%1: %2 is empty, so the row names no %3; it is taken as it stands.")
                              .arg(origin.where(), QLatin1String(o.field), QLatin1String(o.owner)));
            } else if (!leftOut.contains(record)) {
                leftOut.insert(record);
                blanks.append({origin, &o, {}});
            }
        } else if (const auto out = !holds(o, number) ? plan.ownerLeftOutAs(QString::fromLatin1(o.master), number)
                                                      : std::nullopt) {
            if (!leftOut.contains(record)) {
                leftOut.insert(record);
                blanks.append({origin, &o, {},
                               QStringLiteral("the row of %1 %2 stands on %3, which was left out")
                                   .arg(QLatin1String(o.owner), TrimBoth(number), out->where())});
            }
        } else if (!holds(o, number)) {
            if (!noted.contains(record)) {
                noted.insert(record);
                plan.note(QStringLiteral("%1: the row of %2 %3 names no account of %4; it is written as it stands.")
                              .arg(origin.where(), QLatin1String(o.owner), number, QLatin1String(o.master)));
            }
        } else if (day.isValid() && !leftOut.contains(record)) {
            const Open open = daysOf(o, number);
            QString why;
            if (open.opened.isValid() && day < open.opened)
                why = QStringLiteral("before the %1 was opened on %2").arg(QLatin1String(o.owner), dayOf(open.opened));
            else if (open.closed.isValid() && day > open.closed)
                why = QStringLiteral("after the %1 was closed on %2").arg(QLatin1String(o.owner), dayOf(open.closed));
            if (!why.isEmpty()) {
                leftOut.insert(record);
                blanks.append({origin, &o,
                               QStringLiteral("the row of %1 %2 is dated %3, %4")
                                   .arg(QLatin1String(o.owner), TrimBoth(number), dayOf(day), why)});
            }
        }
    };
    for (qsizetype i = 0; i < plan.ledgerRows().size(); ++i) {
        const TranRow& row = plan.ledgerRows()[i];
        const SourceRow& origin = plan.ledgerOrigins()[i];
        for (const RowOwner* o : ownersOf(origin.table))
            if (isLedgerOwner(*o) && row.M_Type == QLatin1String(o->kind)
                && (!*o->writer || row.RptMod == QLatin1String(o->writer)))
                check(*o, row.AcNo, row.TranDate, origin);
    }
    for (const MasterTarget& t : plan.targets()) {
        const char* dayColumn = movementDayOf(t.table);
        const int d = dayColumn ? columnIndex(t.columns, QString::fromLatin1(dayColumn)) : -1;
        for (qsizetype i = 0; i < t.rows.size(); ++i)
            for (const RowOwner* o : ownersOf(t.origins.value(i).table))
                if (!isLedgerOwner(*o) && sameEngineName(t.table, QString::fromLatin1(o->table)))
                    if (const int c = columnIndex(t.columns, QString::fromLatin1(o->column)); c >= 0)
                        check(*o, t.rows[i].value(c).toString(), d >= 0 ? storedDate(t.rows[i].value(d)) : QDate(),
                              t.origins.value(i));
    }
    if (blanks.isEmpty())
        return;
    QSet<QPair<QString, int>> named, dated, standing;
    for (const Blank& b : std::as_const(blanks))
        (!b.ownerOut.isEmpty() ? standing : b.outOfDays.isEmpty() ? named : dated)
            .insert({b.origin.table, b.origin.record});
    QHash<QPair<QString, int>, ImportPlan::LeftOut> out = plan.leaveOut(named, QStringLiteral("no account named"));
    if (!dated.isEmpty())
        out.insert(plan.leaveOut(dated, QStringLiteral("dated outside its owner's days")));
    if (!standing.isEmpty())
        out.insert(plan.leaveOut(standing, QStringLiteral("its account left out")));
    for (const Blank& b : std::as_const(blanks)) {
        const ImportPlan::LeftOut& what = out.value({b.origin.table, b.origin.record});
        QString sums;
        if (what.ledgerRows > 0)
            sums = QStringLiteral(" (%1 %2, credits %3, debits %4%5)")
                       .arg(what.ledgerRows)
                       .arg(what.ledgerRows == 1 ? QStringLiteral("ledger row") : QStringLiteral("ledger rows"),
                            money(what.credits), money(what.debits),
                            what.day.isValid() ? QStringLiteral(", on ") + what.day.toString(QStringLiteral("dd/MM/yyyy"))
                                               : QString());
        else if (!what.amounts.isEmpty())
            sums = QStringLiteral(" (%1)").arg(what.amounts.join(QStringLiteral(", ")));
        if (!b.outOfDays.isEmpty() || !b.ownerOut.isEmpty()) {
            plan.note(QStringLiteral("%1: %2. The record was left out%3, for a clerk to enter it.")
                          .arg(b.origin.where(), b.outOfDays.isEmpty() ? b.ownerOut : b.outOfDays, sums));
            continue;
        }
        // Of a table of two kinds the kind is told by the number: a blank one
        // names no account of either.
        const bool member = qstrcmp(b.owner->master, "MMMember") == 0;
        const QString none = member ? QStringLiteral("member") : QStringLiteral("account");
        if (b.owner->lookedUpIn)
            plan.note(QStringLiteral("%1: no %2 is found for its %3%4, so the row names none. The record was left "
                                     "out%5, for a clerk to enter it.")
                          .arg(b.origin.where(), none, QLatin1String(b.owner->field),
                               *b.owner->lookedUpIn ? QStringLiteral(" in ") + QLatin1String(b.owner->lookedUpIn)
                                                    : QString(),
                               sums));
        else
            plan.note(QStringLiteral("%1: %2 is empty, so the row names no %3. The record was left out%4, for a clerk "
                                     "to enter it.")
                          .arg(b.origin.where(), QLatin1String(b.owner->field), none, sums));
    }
}

qint64 countRows(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

// A kind that replaces asks first, naming what the books hold of it; a
// "No" imports nothing.
void confirmReplacement(Session& session, const ImportKind& kind, const ImportPlan& plan)
{
    Database& db = session.db();
    const auto rows = [](const QString& table, qint64 n) {
        return QStringLiteral("%1: %2 %3").arg(table).arg(n).arg(n == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    };
    QStringList held;
    for (const QString& table : plan.replacedTables())
        held << rows(table, countRows(db, table));
    qint64 ledgerRows = 0;
    for (const ImportPlan::LedgerRemoval& r : plan.ledgerRemovals())
        ledgerRows += db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE (%1)").arg(r.where), r.params)
                          .toLongLong();
    if (!plan.ledgerRemovals().isEmpty())
        held << rows(QStringLiteral("TranMast"), ledgerRows);
    if (Notice(session, QStringLiteral("Message"),
               plan.replacementQuestion().isEmpty()
                   ? QStringLiteral("The %1 conversion replaces what the books hold of it (%2). Replace it?")
                         .arg(kind.caption, held.join(QStringLiteral(", ")))
                   : plan.replacementQuestion()
                         + QStringLiteral("\n\nTo be replaced: %1.\n\nGo ahead?").arg(held.join(QStringLiteral(", "))),
               MessageIcon::Question, MessageButtons::YesNo, 1)
        != Answer::Yes)
        throw Refused(QStringLiteral("The %1 conversion was not made.").arg(kind.caption) + kNothing);
}

double columnSum(Database& db, const QString& table, const QString& column)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2").arg(column, table)).toDouble();
}

// The balances of the heads named (as headBalance gives each, at the end of
// every day), by their key: a few statements for any number of heads, where
// a statement per head would read the day totals once for each (on
// PostgreSQL comparing every day's row to the head case-blind).
QHash<QString, double> balancesOf(Database& db, const QStringList& heads)
{
    bringHeadDayTotalsUpToDate(db);
    QHash<QString, double> balances;
    constexpr qsizetype kHeadsAStatement = 500;
    for (qsizetype from = 0; from < heads.size(); from += kHeadsAStatement) {
        const QStringList part = heads.mid(from, kHeadsAStatement);
        const QString in = QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        const QVariantList params(part.cbegin(), part.cend());
        for (const QString& sql :
             {QStringLiteral("SELECT Name, COALESCE(Op_Cr, 0) - COALESCE(Op_Dr, 0) FROM Acc_Mast WHERE Name IN (%1)"),
              QStringLiteral("SELECT Head, SUM(Credits) - SUM(Debits) FROM HeadDayTotal WHERE Head IN (%1) GROUP BY Head")}) {
            QSqlQuery q = db.query(sql.arg(in), params);
            while (q.next())
                balances[keyOf(q.value(0).toString())] += q.value(1).toDouble();
        }
    }
    for (double& b : balances)
        b = roundPaise(b);
    return balances;
}

} // namespace

// ---------------------------------------------------------------------------
// Progress

namespace {

thread_local ImportProgressScope* t_progressScope = nullptr;

} // namespace

ImportProgressScope::ImportProgressScope(ImportProgressSink sink) : m_sink(std::move(sink)), m_outer(t_progressScope)
{
    t_progressScope = this;
}

ImportProgressScope::~ImportProgressScope()
{
    t_progressScope = m_outer;
}

const ImportProgressSink* ImportProgressScope::current()
{
    return t_progressScope && t_progressScope->m_sink ? &t_progressScope->m_sink : nullptr;
}

namespace {

thread_local ImportChartScope* t_chartScope = nullptr;

} // namespace

ImportChartScope::ImportChartScope(QString press, QStringList chartKinds)
    : m_press(std::move(press)), m_kinds(std::move(chartKinds)), m_outer(t_chartScope)
{
    t_chartScope = this;
}

ImportChartScope::~ImportChartScope()
{
    t_chartScope = m_outer;
}

const ImportChartScope* ImportChartScope::current()
{
    return t_chartScope;
}

namespace {

// A run of a press that posts onto the chart another press brings in: every
// head its ledger rows name must be in the chart, else the run is refused,
// listing each head with the first record naming it and the press to run.
void refuseHeadsNotInChart(Database& db, const ImportPlan& plan)
{
    const ImportChartScope* scope = ImportChartScope::current();
    if (!scope || plan.ledgerRows().isEmpty())
        return;
    const QSet<QString> chart = plan.keysHeld(QStringLiteral("Acc_Mast"), QStringLiteral("Name"));
    QSet<QString> named;
    QStringList absent;
    for (qsizetype i = 0; i < plan.ledgerRows().size(); ++i) {
        const TranRow& row = plan.ledgerRows()[i];
        for (const QString& head : {row.Cr_Ac, row.Dr_Ac}) {
            const QString key = importKey(head);
            if (key.isEmpty() || chart.contains(key) || named.contains(key))
                continue;
            named.insert(key);
            absent << QStringLiteral("\"%1\" (%2)").arg(TrimTrailingBlanks(head), plan.ledgerOrigins()[i].where());
        }
    }
    if (absent.isEmpty())
        return;
    std::optional<ImportRunRecord> chartRun;
    for (const QString& kind : scope->chartKinds())
        if (!chartRun)
            chartRun = importRunOf(db, kind);
    const QString what = absent.size() == 1 ? QStringLiteral("The head %1 that this import posts to is not in the chart "
                                                             "of heads (Acc_Mast).")
                                            : QStringLiteral("The heads this import posts to are not in the chart of "
                                                             "heads (Acc_Mast): %1.");
    throw KoviraError(what.arg(listed(absent)) + QLatin1Char(' ')
                      + (chartRun ? QStringLiteral("The %1 import brought the chart in on %2: add %3 to the chart, then "
                                                   "import again.")
                                        .arg(scope->press(), chartRun->runOn.date().toString(QStringLiteral("dd/MM/yyyy")),
                                             absent.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"))
                                  : QStringLiteral("Run the %1 import first, which brings the chart of heads in, then "
                                                   "this one.")
                                        .arg(scope->press()))
                      + kNothing);
}

} // namespace

// Tells the sink of the run's scope where the run stands: at once when a
// step or a table begins, then after each hundredth part of the table's
// records (every 50 records where their number is not known), and when the
// last is done.
class ImportProgressTeller {
public:
    explicit ImportProgressTeller(const ImportProgressSink* sink) : m_sink(sink) {}

    void begin(ImportProgress::Step step, const QString& table, int total)
    {
        m_now.step = step;
        m_now.table = table;
        m_now.done = 0;
        m_now.total = total;
        m_every = total > 0 ? std::max(1, total / 100) : 50;
        tell();
    }
    void done(const QString& table, int done, int total)
    {
        const bool fresh = table != m_now.table || m_now.step != ImportProgress::Step::Reading || total != m_now.total;
        if (fresh)
            m_every = total > 0 ? std::max(1, total / 100) : 50;
        m_now.step = ImportProgress::Step::Reading;
        m_now.table = table;
        m_now.done = total > 0 ? std::min(done, total) : done;
        m_now.total = total;
        if (fresh || ++m_since >= m_every || done == total)
            tell();
    }
    void written(int done)
    {
        m_now.done = done;
        tell();
    }
    void inHand(const QString& key)
    {
        m_now.inHand = key;
        m_inHandTold = false;
        if (++m_since >= m_every)
            tell();
    }
    // What the last records changed and no one was told yet.
    void flush()
    {
        if (m_since > 0 || !m_inHandTold)
            tell();
    }

private:
    void tell()
    {
        m_since = 0;
        m_inHandTold = true;
        if (m_sink)
            (*m_sink)(m_now);
    }

    const ImportProgressSink* m_sink;
    ImportProgress m_now;
    int m_every = 50;
    int m_since = 0;
    bool m_inHandTold = true;
};

QString SourceRow::where() const
{
    return QStringLiteral("%1, record %2").arg(table).arg(record);
}

ImportRowRefused::ImportRowRefused(const SourceRow& row, const QString& why, bool ofTheField)
    : KoviraError(QStringLiteral("%1: %2%3%4")
                      .arg(row.where(), why, why.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."), kNothing)),
      m_row(row), m_why(why), m_ofTheField(ofTheField)
{
}

QString RecordFaults::all() const
{
    QStringList why;
    for (const QStringList& faults : m_faults)
        why << faults;
    return why.join(QStringLiteral("; "));
}

QString voucherLeftOutLine(const QString& table, const QList<int>& records, double number, const QDate& day,
                           const QString& why)
{
    QStringList numbers;
    for (const int r : records)
        numbers << QString::number(r);
    return QStringLiteral("%1, %2 %3: voucher %4 %5 %6. It was left out with its %7, for a clerk to enter it.")
        .arg(table, records.size() == 1 ? QStringLiteral("record") : QStringLiteral("records"),
             numbers.join(QStringLiteral(", ")), QString::number(number, 'f', 0),
             day.isValid() ? QStringLiteral("on ") + day.toString(QStringLiteral("dd/MM/yyyy"))
                           : QStringLiteral("without a date"),
             why, records.size() == 1 ? QStringLiteral("leg") : QStringLiteral("%1 legs").arg(records.size()));
}

// ---------------------------------------------------------------------------
// Values of the former tables

QString importKey(const QString& text)
{
    return engineFoldedName(TrimBoth(text));
}

QString sourceText(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("");
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return fromCp1252(value.toByteArray());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

namespace {

// The number at the start of a former value, as sourceNumber reads it;
// nullopt for a text that holds none ("ONE YEAR", "."). A letter that
// stands for a digit right after the digits, as a word of its own ("6O
// MONTHS": O for 0, I or l for 1), is no end of the number but a digit
// mistyped: `standIn` gets it (else it stays null).
std::optional<double> leadingNumber(const QVariant& value, QChar* standIn = nullptr)
{
    if (value.isNull())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble();
    default:
        break;
    }
    // Blanks, tabs and line feeds anywhere are passed over; then a sign,
    // digits and at most one point, up to the first other character.
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    };
    const QString text = sourceText(value);
    QString digits;
    bool point = false;
    bool any = false;
    bool blankSince = false;  // a blank after the last digit or point
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (blank(c)) {
            blankSince = true;
            continue;
        }
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digits.isEmpty()) {
            digits += c;
            continue;
        }
        if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
            blankSince = false;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            const bool wordOfItsOwn = i + 1 == text.size() || !text[i + 1].isLetter();
            if (standIn && any && !blankSince && wordOfItsOwn && QStringLiteral("OoIl").contains(c))
                *standIn = c;
            break;
        }
        digits += c;
        any = true;
        blankSince = false;
    }
    if (!any)
        return std::nullopt;
    return digits.toDouble();
}

} // namespace

double sourceNumber(const QVariant& value)
{
    return leadingNumber(value).value_or(0);
}

std::optional<double> sourceGroupedNumber(const QVariant& value)
{
    // An empty value, or one stored as a number, reads as anywhere else.
    if (value.typeId() != QMetaType::QByteArray && value.typeId() != QMetaType::QString)
        return sourceNumber(value);
    QString text = sourceText(value);
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    text.remove(blanks);
    if (text.isEmpty())
        return 0.0;
    // Commas group the rupees' digits: in threes, or in twos before the last
    // three (1,00,000.50). A comma anywhere else ("1,2,3") is no grouping,
    // and the text no number.
    static const QRegularExpression grouping(QStringLiteral("^[+-]?\\d{1,3}(,\\d{2,3})*,\\d{3}(\\.\\d*)?$"));
    if (text.contains(QLatin1Char(',')) && !grouping.match(text).hasMatch())
        return std::nullopt;
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (!ok || !amountValue(n))
        return std::nullopt;
    return n;
}

namespace {

QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool isNumberValue(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
}

// The rule of a number field by its meaning, when it is no amount (an
// amount's sign is held where it is read as one: signChecked).
std::optional<NumberRule> meaningOf(const QString& table, const QString& field)
{
    const std::optional<NumberRule> rule = numberRuleOf(table, field);
    if (!rule || rule->listed || rule->sign == AmountSign::NotBelowZero || rule->sign == AmountSign::Signed)
        return std::nullopt;
    return rule;
}

// Bytes of a text for a message: those of ASCII's letters, digits and signs
// as they stand, any other by its code ("\\xd2").
QString shownBytes(const QByteArray& bytes)
{
    QString out;
    for (const char c : bytes) {
        const auto u = uchar(c);
        if (u < 0x20 || u >= 0x7F)
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(c);
    }
    return out;
}

} // namespace

SourceTable::SourceTable(QString name, std::shared_ptr<const DbaseTable> table, std::optional<QList<int>> records)
    : m_name(std::move(name)), m_table(std::move(table)), m_records(std::move(records))
{
    // The rules of the table's fields, found once.
    auto rules = std::make_shared<QList<FieldRules>>();
    if (m_table)
        for (const QString& f : m_table->fieldNames())
            rules->append({numberRuleOf(m_name, f), meaningOf(m_name, f), dateMayFollowWorkingDate(m_name, f)});
    m_rules = std::move(rules);
}

const SourceTable::FieldRules* SourceTable::rulesOf(const QString& field) const
{
    const int f = m_table && m_rules ? m_table->fieldIndex(field) : -1;
    return f >= 0 && f < m_rules->size() ? &m_rules->at(f) : nullptr;
}

QString SourceTable::numberFault(const QString& field, const QVariant& v) const
{
    const FieldRules* rules = rulesOf(field);
    // An amount is kept to the paisa whichever type of field holds it (a
    // number as text, a binary double or currency of four decimals); its
    // sign is held where it is read as one (signChecked).
    if (rules && rules->number && !rules->number->listed && isAmountRule(*rules->number)) {
        if (isNumberValue(v))
            return amountPaiseFault(v.toDouble());
        const std::optional<double> n = v.typeId() == QMetaType::QByteArray ? sourceGroupedNumber(v) : std::nullopt;
        return n ? amountPaiseFault(*n) : QString();
    }
    if (!rules || !rules->meaning)
        return QString();
    if (isNumberValue(v))
        return numberRuleFault(*rules->meaning, v.toDouble());
    // A text field of such a meaning (a receipt's or a member's number kept
    // as text) is held to it where its text is a number.
    bool number = false;
    const double n = v.typeId() == QMetaType::QByteArray ? v.toByteArray().trimmed().toDouble(&number) : 0;
    return number ? numberRuleFault(*rules->meaning, n) : QString();
}

QString SourceTable::damage(int row, const QString& field) const
{
    if (!m_table)
        return QString();
    const int r = record(row);
    const int f = m_table->fieldIndex(field);
    QString why;
    const QVariant v = m_table->value(r, f, &why);
    if (why.isEmpty() && v.typeId() == QMetaType::Double && !amountValue(v.toDouble()))
        why = beyondLargest();
    if (why.isEmpty())
        why = numberFault(field, v);
    if (why.isEmpty())
        return QString();
    return QStringLiteral("the field %1 of \"%2\" holds \"%3\", which %4")
        .arg(m_table->fieldNames().value(f), m_table->path(), m_table->storedText(r, f), why);
}

QStringList SourceTable::figuresOf(int row) const
{
    QStringList figures;
    if (!m_table)
        return figures;
    for (const QString& field : m_fields) {
        const int f = m_table->fieldIndex(field);
        const FieldRules* rules = rulesOf(field);
        const bool amount = rules && rules->number && isAmountRule(*rules->number);
        if ((!amount && m_table->fieldType(f) != 'D') || !damage(row, field).isEmpty() || isNull(row, field))
            continue;
        RecordFaults faults;
        if (amount) {
            // A text that is a whole amount with its digits grouped
            // ("1,039.00") is shown as that amount, not as its first digits.
            const char type = m_table->fieldType(f);
            const std::optional<double> whole =
                type == 'C' || type == 'V' ? sourceGroupedNumber(m_table->value(record(row), f)) : std::nullopt;
            const double n = whole ? roundPaise(*whole) : faults.read(QString(), [&] { return number(row, field); });
            if (!faults.any() && n != 0)
                figures << QStringLiteral("%1 %2").arg(m_table->fieldNames().value(f), money(n));
        } else {
            const QDate d = faults.read(QString(), [&] { return date(row, field); });
            if (!faults.any() && d.isValid())
                figures << QStringLiteral("%1 %2").arg(m_table->fieldNames().value(f), dayText(d));
        }
    }
    return figures;
}

QVariant SourceTable::value(int row, const QString& field) const
{
    if (!m_table)
        return QVariant();
    const int r = record(row);
    const int f = m_table->fieldIndex(field);
    QString why;
    const QVariant v = m_table->value(r, f, &why);
    if (!why.isEmpty() || (v.typeId() == QMetaType::Double && !amountValue(v.toDouble()))
        || !numberFault(field, v).isEmpty())
        throw ImportRowRefused(at(row), damage(row, field));
    return v;
}

QString SourceTable::decoded(int row, const QString& field, const QVariant& v) const
{
    if (v.typeId() != QMetaType::QByteArray || !m_table || m_table->codePage().isEmpty())
        return sourceText(v);
    // A table that declares its code page is read by it, byte by byte; a
    // byte that is no character of it is a fault of its record.
    const QByteArray bytes = v.toByteArray();
    int noCharacter = -1;
    const QString text = decodeCodePage(m_table->codePage(), bytes, &noCharacter);
    if (noCharacter >= 0)
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", whose byte %4 is no "
                                                       "character of its table's code page (%5)")
                                            .arg(field, m_table->path(), shownBytes(bytes),
                                                 QStringLiteral("0x%1").arg(noCharacter, 2, 16, QLatin1Char('0')),
                                                 QString::fromLatin1(m_table->codePage())));
    return text;
}

QString SourceTable::text(int row, const QString& field) const
{
    return withoutNul(row, field, decoded(row, field, value(row, field)));
}

QString SourceTable::strictText(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    if (v.isNull())
        throw ImportRowRefused(at(row), QStringLiteral("%1 is empty").arg(field));
    return withoutNul(row, field, decoded(row, field, v));
}

QString SourceTable::withoutNul(int row, const QString& field, const QString& text) const
{
    // The padding of a field's end is gone: a NUL left inside a text is
    // damage, which no text of the books can hold nor be looked up by.
    if (text.contains(QChar(0)))
        throw ImportRowRefused(at(row), QStringLiteral("%1 holds a NUL character, which cannot be stored").arg(field));
    return text;
}

double SourceTable::number(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    QChar standIn;
    const std::optional<double> read = leadingNumber(v, &standIn);
    // "6O MONTHS" is no term of 6 months.
    if (!standIn.isNull())
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", which is not a number: "
                                                       "the letter %4 follows its digits where a digit belongs")
                                            .arg(field, m_table->path(), text(row, field).trimmed(), standIn));
    // A count's text of no number is none: "ONE YEAR" of a term is no term
    // of 0 months.
    const FieldRules* rules = rulesOf(field);
    if (!read && rules && rules->number && rules->number->sign == AmountSign::Count)
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", which is not a number")
                                            .arg(field, m_table->path(), text(row, field).trimmed()));
    const double n = read.value_or(0);
    // A text of many digits.
    if (!amountValue(n))
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", which %4")
                                            .arg(field, m_table->path(), text(row, field), beyondLargest()));
    return signChecked(row, field, n);
}

double SourceTable::signChecked(int row, const QString& field, double amount) const
{
    const FieldRules* rules = rulesOf(field);
    const std::optional<NumberRule> rule = rules ? rules->number : numberRuleOf(m_name, field);
    if (!rule)
        throw KoviraError(QStringLiteral("The program reads the field %1 of %2 as a number but knows no rule for it: "
                                         "this is a fault of the program.%3")
                              .arg(field, m_name, kNothing));
    if (const QString why = rule->listed ? QString() : numberRuleFault(*rule, amount); !why.isEmpty())
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", which %4")
                                            .arg(field, m_table ? m_table->path() : m_name,
                                                 text(row, field).trimmed(), why));
    return amount;
}

QString SourceTable::listedFault(int row, const QString& field, double v) const
{
    const FieldRules* rules = rulesOf(field);
    const QString why = rules && rules->number && rules->number->listed ? numberRuleFault(*rules->number, v) : QString();
    return why.isEmpty() ? QString()
                         : QStringLiteral("%1: the field %2 holds %3, which %4; it is taken as it stands.")
                               .arg(at(row).where(), field, QString::number(v, 'g', 15), why);
}

double SourceTable::strictNumber(int row, const QString& field) const
{
    if (isNull(row, field))
        throw ImportRowRefused(at(row), QStringLiteral("%1 is empty").arg(field));
    return number(row, field);
}

QDate SourceTable::storedDate(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (!v.isNull() && m_table)
        // A field of another type is no date, whatever it holds: read as
        // none, its every record would lose its day.
        throw ImportRowRefused(at(row),
                               QStringLiteral("the field %1 of \"%2\" is a %3 field, not a date field (it holds "
                                              "\"%4\")")
                                   .arg(field, m_table->path(),
                                        DbaseTable::typeName(m_table->fieldType(m_table->fieldIndex(field))),
                                        m_table->storedText(record(row), m_table->fieldIndex(field))),
                               true);
    return isEmptyDateMarker(d) ? QDate() : d;
}

QDate SourceTable::withinTheBooks(int row, const QString& field, const QDate& d) const
{
    const QString path = m_table ? m_table->path() : m_name;
    if (d.isValid() && !isBookDay(d))
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds %3, a day outside those the "
                                                       "books hold (%4)")
                                            .arg(field, path, dayText(d), bookDaysText()));
    // The former books end where this society's working day stands: a day
    // something was done on lies on or before it.
    if (d.isValid() && m_workingDate.isValid() && d > m_workingDate && !(rulesOf(field) && rulesOf(field)->dateAhead))
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds %3, after the working date %4")
                                            .arg(field, path, dayText(d), dayText(m_workingDate)));
    return d;
}

QDate SourceTable::date(int row, const QString& field) const
{
    return withinTheBooks(row, field, storedDate(row, field));
}

QDate SourceTable::dateAfter1900(int row, const QString& field) const
{
    const QDate d = storedDate(row, field);
    return withinTheBooks(row, field, d.isValid() && d > QDate(1900, 1, 1) ? d : QDate());
}

SourceTable ImportSource::open(const QString& name, const QStringList& fields)
{
    return take(name, [&] { return DbaseTable::open(m_folder, name, DbaseText::TrimRight); }, fields);
}

QStringList ImportSource::codePageNotes() const
{
    QStringList notes = m_unknownDrivers;
    QStringList pages;
    QHash<QString, QStringList> tables;
    for (int i = 0; i < m_opened.size(); ++i) {
        if (!tables.contains(m_codePages[i]))
            pages << m_codePages[i];
        tables[m_codePages[i]] << m_opened[i];
    }
    if (pages.size() > 1) {
        QStringList each;
        for (const QString& page : std::as_const(pages))
            each << QStringLiteral("%1 (%2)").arg(page, tables.value(page).join(QStringLiteral(", ")));
        notes << QStringLiteral("The tables declare different code pages: %1; a name written in more than one of "
                                "them may read as two names.")
                     .arg(each.join(QStringLiteral("; ")));
    }
    return notes;
}

bool ImportSource::holds(const QString& name) const
{
    try {
        return DbaseTable::exists(m_folder, name);
    } catch (const DbaseError& e) {
        throw KoviraError(e.text() + kNothing);
    }
}

SourceTable ImportSource::openFile(const QString& fileName, const QStringList& fields)
{
    return take(fileName, [&] { return DbaseTable::openNamedFile(m_folder, fileName, DbaseText::TrimRight); },
                fields);
}

SourceTable ImportSource::take(const QString& name, const std::function<DbaseTable()>& read,
                               const QStringList& fields)
{
    if (m_folder.trimmed().isEmpty())
        throw KoviraError(QStringLiteral("Type the folder of the former data in Path.") + kNothing);
    if (m_teller)
        m_teller->begin(ImportProgress::Step::Reading, name, 0);
    std::shared_ptr<const DbaseTable> table;
    try {
        table = std::make_shared<const DbaseTable>(read());
    } catch (const DbaseError& e) {
        throw KoviraError(e.text() + kNothing);
    }
    QStringList missing;
    for (const QString& f : fields)
        if (table->fieldIndex(f) < 0)
            missing << f;
    if (!missing.isEmpty())
        throw KoviraError(QStringLiteral("The table %1 (\"%2\") has no field %3.%4")
                              .arg(name, table->path(), missing.join(QStringLiteral(", ")), kNothing));
    // A memo file that is missing, or is another table's, is a fault of the
    // file, not of each record that points into it.
    if (const QString fault = table->memoFileFault(fields); !fault.isEmpty())
        throw KoviraError(fault + kNothing);
    m_opened << name;
    m_rows << table->recordCount();
    if (!table->knowsLanguageDriver())
        m_unknownDrivers << QStringLiteral("%1: its header marks its code page by the byte 0x%2, which the program "
                                           "does not know; its texts are read as Windows-1252.")
                                .arg(name)
                                .arg(int(table->languageDriver()), 2, 16, QLatin1Char('0'));
    m_codePages << (table->codePage().isEmpty() ? QStringLiteral("Windows-1252") : QString::fromLatin1(table->codePage()));
    const auto held = [this, &fields](SourceTable t) {
        t.m_workingDate = m_workingDate;
        t.m_fields = fields;
        return t;
    };
    m_damaged.append(QList<Damaged>());
    if (!m_skipsDamaged)
        return held(SourceTable(name, table));
    // The records whose value of a field the run reads is damaged are left
    // out, each listed with the first such value.
    const SourceTable whole(name, table);
    QList<int> kept;
    kept.reserve(table->recordCount());
    for (int r = 0; r < table->recordCount(); ++r) {
        QString why;
        for (const QString& f : fields)
            if (why = whole.damage(r, f); !why.isEmpty())
                break;
        if (why.isEmpty())
            kept << r;
        else
            m_damaged.last().append({whole.at(r), why, held(whole).figuresOf(r), r});
    }
    return held(SourceTable(name, table, kept));
}

SourceTable ImportSource::skippedOf(const SourceTable& table) const
{
    QList<int> records;
    for (int i = 0; i < m_opened.size(); ++i)
        if (m_opened[i] == table.name())
            for (const Damaged& d : m_damaged.value(i))
                records << d.index;
    SourceTable skipped(table.m_name, table.m_table, records);
    skipped.m_workingDate = table.m_workingDate;
    skipped.m_fields = table.m_fields;
    return skipped;
}

// ---------------------------------------------------------------------------
// The plan

ImportPlan::ImportPlan(Session& session) : m_session(session)
{
    // target() hands out references that a builder holds while it makes the
    // next targets: room for more targets than any run has keeps them good.
    m_targets.reserve(32);
}

ImportReport::Source& ImportPlan::source(const QString& table)
{
    for (ImportReport::Source& s : m_report.sources)
        if (s.table == table)
            return s;
    m_report.sources.append({table, 0, 0, {}});
    return m_report.sources.last();
}

void ImportPlan::taken(const SourceTable& table)
{
    ImportReport::Source& s = source(table.name());
    ++s.taken;
    tellCounted(table, s);
}

void ImportPlan::skipped(const SourceTable& table, const QString& reason)
{
    ImportReport::Source& s = source(table.name());
    ++s.skipped[reason];
    tellCounted(table, s);
}

void ImportPlan::tellCounted(const SourceTable& table, const ImportReport::Source& counted)
{
    if (!m_teller)
        return;
    int done = counted.taken;
    for (const int n : counted.skipped)
        done += n;
    m_teller->done(table.name(), done, table.rowCount());
}

void ImportPlan::inHand(const QString& key)
{
    if (m_teller)
        m_teller->inHand(key);
}

MasterTarget& ImportPlan::target(const QString& table, const QString& key, const QStringList& columns)
{
    for (MasterTarget& t : m_targets)
        if (t.table == table)
            return t;
    if (m_targets.size() == m_targets.capacity())
        throw KoviraError(QStringLiteral("An import writes at most %1 tables.").arg(m_targets.capacity()));
    m_targets.append({table, key, columns, {}, {}});
    // The columns of its dates that stand in order, by their place.
    for (const DateOrder& o : dateOrdersOf(table)) {
        const auto column = [&columns](const QString& name) { return columnIndex(columns, name); };
        if (const int e = column(o.earlier), l = column(o.later); e >= 0 && l >= 0)
            m_targets.last().datesInOrder.append({e, l, o.what});
    }
    return m_targets.last();
}

void ImportPlan::add(MasterTarget& target, const QVariantList& values, const SourceRow& origin)
{
    for (const MasterTarget::DatesInOrder& o : target.datesInOrder) {
        const int e = o.earlier;
        const int l = o.later;
        const QDate earlier = values.value(e).toDate();
        const QDate later = values.value(l).toDate();
        if (earlier.isValid() && later.isValid() && later < earlier)
            throw ImportRowRefused(origin, QStringLiteral("its %1 record %2: %3 %4, %5 %6")
                                               .arg(target.table, o.what, target.columns[e],
                                                    earlier.toString(QStringLiteral("dd/MM/yyyy")), target.columns[l],
                                                    later.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    target.rows << values;
    target.origins << origin;
}

void ImportPlan::addLedgerRow(const TranRow& row, const SourceRow& origin, const QString& dateField)
{
    if (row.TranDate.isValid() && !isBookDay(row.TranDate))
        throw ImportRowRefused(origin, QStringLiteral("its ledger row would be dated %1, a day outside those the books "
                                                      "hold (%2)")
                                           .arg(row.TranDate.toString(QStringLiteral("dd/MM/yyyy")), bookDaysText()));
    // The former books end where this society's working day stands: a row
    // dated after it ("20991231" for 2009) is a fault of its record.
    if (row.TranDate.isValid() && m_session.WorkingDate.isValid() && row.TranDate > m_session.WorkingDate)
        throw ImportRowRefused(origin, QStringLiteral("its ledger row would be dated %1%2, after the working date %3")
                                           .arg(row.TranDate.toString(QStringLiteral("dd/MM/yyyy")),
                                                dateField.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(dateField),
                                                m_session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy"))));
    if (!row.TranDate.isValid())
        note(dateField.isEmpty()
                 ? QStringLiteral("%1: the row has no date; it is written without one.").arg(origin.where())
                 : QStringLiteral("%1: %2 is empty; the row is written without a date.").arg(origin.where(), dateField));
    m_ledger << row;
    m_ledgerOrigins << origin;
}

QSet<QString> ImportPlan::keysHeld(const QString& table, const QString& key) const
{
    QSet<QString> keys;
    QSqlQuery q = m_session.db().query(QStringLiteral("SELECT %1 FROM %2").arg(key, table));
    while (q.next())
        keys.insert(keyOf(q.value(0).toString()));
    for (const MasterTarget& t : m_targets)
        if (sameEngineName(t.table, table))
            if (const int k = columnIndex(t.columns, key); k >= 0)
                for (const QVariantList& row : t.rows)
                    keys.insert(keyOf(row.value(k).toString()));
    return keys;
}

QHash<QPair<QString, int>, ImportPlan::LeftOut> ImportPlan::leaveOut(const QSet<QPair<QString, int>>& records,
                                                                      const QString& reason)
{
    QHash<QPair<QString, int>, LeftOut> out;
    const auto of = [&](const SourceRow& o) { return records.contains({o.table, o.record}); };
    QList<TranRow> ledger;
    QList<SourceRow> origins;
    for (qsizetype i = 0; i < m_ledger.size(); ++i) {
        const SourceRow& origin = m_ledgerOrigins[i];
        if (!of(origin)) {
            ledger << m_ledger[i];
            origins << origin;
            continue;
        }
        // What the row was read as: its amounts, and what it moved its heads
        // by (an opening row moves none), taken back.
        const TranRow& row = m_ledger[i];
        LeftOut& o = out[{origin.table, origin.record}];
        ++o.ledgerRows;
        o.credits += row.Cr_Amt;
        o.debits += row.Dr_Amt;
        if (!o.day.isValid())
            o.day = row.TranDate;
        m_amounts[QStringLiteral("TranMast")] -= roundPaise(row.Cr_Amt) + roundPaise(row.Dr_Amt);
        if (row.TranType.trimmed() != TranCode::Opening)
            for (const auto& [head, moved] :
                 {std::pair{row.Cr_Ac, row.Cr_Amt - row.Dr_Amt}, std::pair{row.Dr_Ac, row.Dr_Amt - row.Cr_Amt}})
                if (const auto h = m_heads.find(keyOf(head)); h != m_heads.end())
                    h->second -= roundPaise(moved);
    }
    m_ledger = ledger;
    m_ledgerOrigins = origins;
    for (MasterTarget& t : m_targets) {
        QList<QVariantList> rows;
        QList<SourceRow> kept;
        for (qsizetype i = 0; i < t.rows.size(); ++i) {
            const SourceRow origin = t.origins.value(i);
            if (!of(origin)) {
                rows << t.rows[i];
                kept << origin;
                continue;
            }
            LeftOut& o = out[{origin.table, origin.record}];
            for (auto a = m_amounts.begin(); a != m_amounts.end(); ++a) {
                const QStringList tc = a.key().split(QLatin1Char('.'));
                if (tc.size() == 2 && sameEngineName(tc[0], t.table))
                    if (const int c = columnIndex(t.columns, tc[1]); c >= 0) {
                        const double amount = roundPaise(t.rows[i].value(c).toDouble());
                        a.value() -= amount;
                        o.amounts << QStringLiteral("%1 %2").arg(tc[1], money(amount));
                    }
            }
        }
        t.rows = rows;
        t.origins = kept;
    }
    // Each record left out is counted as skipped, not taken.
    for (auto it = out.cbegin(); it != out.cend(); ++it) {
        ImportReport::Source& s = source(it.key().first);
        if (s.taken > 0)
            --s.taken;
        ++s.skipped[reason];
    }
    return out;
}

void ImportPlan::noteHeadsNotInChart(const QString& source)
{
    const QSet<QString> chart = keysHeld(QStringLiteral("Acc_Mast"), QStringLiteral("Name"));
    for (qsizetype i = 0; i < m_ledger.size(); ++i) {
        if (m_ledgerOrigins[i].table != source)
            continue;
        const TranRow& row = m_ledger[i];
        for (const auto& [head, column] : {std::pair{row.Cr_Ac, "Cr_Ac"}, std::pair{row.Dr_Ac, "Dr_Ac"}})
            if (!head.trimmed().isEmpty() && !chart.contains(keyOf(head)))
                note(QStringLiteral("%1: the head \"%2\" (%3) is not in the chart of heads (Acc_Mast); the row is "
                                    "written as it stands.")
                         .arg(m_ledgerOrigins[i].where(), head, QLatin1String(column)));
    }
}

void ImportPlan::amountRead(const QString& what, double amount)
{
    m_amounts[what] += roundPaise(amount);
}

void ImportPlan::headMoved(const QString& head, double movement)
{
    const QString key = keyOf(head);
    if (key.isEmpty())
        return;
    auto it = m_heads.find(key);
    const bool made = it == m_heads.end();
    if (made)
        it = m_heads.insert(key, {head, 0.0});
    it->second += roundPaise(movement);
    if (m_headLog)
        m_headLog->append({key, roundPaise(movement), made});
}

QString ImportPlan::padded(const SourceTable& table, int row, const QString& field)
{
    return padded(table.text(row, field), table.at(row), field);
}

QString ImportPlan::padded(const QString& text, const SourceRow& origin, const QString& field)
{
    const PaddedNo p = padAccountNoQuietly(text, 6, m_session.isEnglish());
    if (p.fault == PaddedNo::Fault::TooLong)
        note(QStringLiteral("%1: %2 \"%3\" is longer than six characters; written as it stands.")
                 .arg(origin.where(), field, p.text));
    else if (p.fault == PaddedNo::Fault::NotANumber)
        note(QStringLiteral("%1: %2 \"%3\" is not an account number; written as it stands.")
                 .arg(origin.where(), field, p.text));
    return p.text;
}


void ImportPlan::afterWrite(AfterWrite step)
{
    m_afterWrite << std::move(step);
}

void ImportPlan::removeLedgerRows(const QString& where, const QVariantList& params)
{
    m_removals.append({where, params});
}

void ImportPlan::replaceTable(const QString& table)
{
    if (table.compare(QLatin1String("TranMast"), Qt::CaseInsensitive) == 0)
        throw KoviraError(QStringLiteral("The ledger is not replaced as a master table."));
    if (!m_replacedTables.contains(table))
        m_replacedTables << table;
}

void ImportPlan::ownerLeftOut(const QString& master, const QString& key, const SourceRow& origin)
{
    m_ownersLeftOut.insert({master.toUpper(), importKey(key)}, origin);
}

std::optional<SourceRow> ImportPlan::ownerLeftOutAs(const QString& master, const QString& key) const
{
    const auto it = m_ownersLeftOut.constFind({master.toUpper(), importKey(key)});
    if (it == m_ownersLeftOut.cend())
        return std::nullopt;
    return *it;
}

void ImportPlan::note(const QString& line)
{
    m_report.notes << line;
}

QString ImportPlan::head(const QString& section, const QString& key)
{
    const QString k = section + QLatin1Char('/') + key;
    auto it = m_policyHeads.constFind(k);
    if (it != m_policyHeads.constEnd())
        return *it;
    const QString head = m_session.PolicyIni.GetValue(section, key);
    if (head.isEmpty())
        throw KoviraError(
            QStringLiteral("The setting [%1] %2 names no ledger head: set it before this import.%3").arg(section, key, kNothing));
    m_policyHeads.insert(k, head);
    return head;
}

// ---------------------------------------------------------------------------
// The report

QString ImportReport::text() const
{
    QStringList lines;
    if (!endMessage.isEmpty())
        lines << endMessage << QString();
    lines << QStringLiteral("Rows read:");
    for (const Source& s : sources) {
        QString line = QStringLiteral("  %1: %2 read, %3 taken").arg(s.table).arg(s.read).arg(s.taken);
        int skippedRows = 0;
        QStringList why;
        for (auto it = s.skipped.cbegin(); it != s.skipped.cend(); ++it) {
            skippedRows += it.value();
            why << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
        }
        if (skippedRows > 0)
            line += QStringLiteral(", %1 skipped (%2)").arg(skippedRows).arg(why.join(QStringLiteral("; ")));
        lines << line;
    }
    lines << QStringLiteral("Rows written:");
    for (const Target& t : targets)
        lines << QStringLiteral("  %1: %2").arg(t.table).arg(t.written);
    if (!changed.isEmpty()) {
        lines << QStringLiteral("Rows changed:");
        for (const Target& t : changed)
            lines << QStringLiteral("  %1: %2").arg(t.table).arg(t.written);
    }

    if (ledgerRowsRemoved > 0)
        lines << QStringLiteral("Rows replaced:")
              << QStringLiteral("  TranMast: %1 (amounts %2)").arg(ledgerRowsRemoved).arg(money(ledgerAmountRemoved));
    if (!replaced.isEmpty() && ledgerRowsRemoved == 0)
        lines << QStringLiteral("Rows replaced:");
    for (const Target& t : replaced)
        lines << QStringLiteral("  %1: %2").arg(t.table).arg(t.written);
    if (!amounts.isEmpty()) {
        lines << QStringLiteral("Amounts read and written:");
        for (const Amount& a : amounts)
            lines << QStringLiteral("  %1: %2 read, %3 written").arg(a.what, money(a.read), money(a.written));
    }
    if (headsReconciled > 0)
        lines << QStringLiteral("Heads whose balances agree with the former data: %1").arg(headsReconciled);
    if (!notes.isEmpty()) {
        lines << QStringLiteral("Notes:");
        for (const QString& n : notes.mid(0, kListedAtMost))
            lines << QStringLiteral("  ") + n;
        if (notes.size() > kListedAtMost)
            lines << QStringLiteral("  and %1 more").arg(notes.size() - kListedAtMost);
    }
    return lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------
// The run

namespace {

// The rows a statement, and a part of the run, writes at once: the progress
// is told after each part.
constexpr int kRowsAPart = 2000;

// A text planned for the books that they cannot hold (a NUL or another
// control character, more characters than its column takes) refuses the
// run before anything is written, naming the record it comes from.
void refuseRowTexts(const QString& table, const QStringList& columns, const QList<int>& widths,
                    const QVariantList& values, const SourceRow& origin)
{
    for (qsizetype c = 0; c < values.size() && c < columns.size(); ++c) {
        if (values[c].typeId() != QMetaType::QString)
            continue;
        const QString fault = storedTextFault(values[c].toString(), widths[c]);
        if (!fault.isEmpty())
            throw ImportRowRefused(origin, QStringLiteral("the text for %1.%2 %3")
                                               .arg(table, spelledColumn(table, columns[c]), fault));
    }
}

QList<int> columnWidths(const QString& table, const QStringList& columns)
{
    QList<int> widths;
    for (const QString& c : columns)
        widths << columnWidth(table, c);
    return widths;
}

void refuseTextsThatCannotBeStored(const ImportPlan& plan)
{
    for (const MasterTarget& t : plan.targets()) {
        const QList<int> widths = columnWidths(t.table, t.columns);
        for (qsizetype i = 0; i < t.rows.size(); ++i)
            refuseRowTexts(t.table, t.columns, widths, t.rows[i], t.origins[i]);
    }
    const QString ledger = QStringLiteral("TranMast");
    const QList<int> widths = columnWidths(ledger, tranRowColumns());
    for (qsizetype i = 0; i < plan.ledgerRows().size(); ++i)
        refuseRowTexts(ledger, tranRowColumns(), widths, tranRowValues(plan.ledgerRows()[i]), plan.ledgerOrigins()[i]);
    for (const ImportPlan::ColumnChange& c : plan.changes())
        refuseRowTexts(c.table, {c.column}, columnWidths(c.table, {c.column}), {c.value}, c.origin);
}

// Writes the rows a part at a time, each part in a savepoint of its own: a
// part that the database refuses is written again row by row, so that the
// refusal names the record of the row it refused.
template <class Row, class Write>
void writeInParts(Database& db, const QString& table, const QList<Row>& rows, const QList<SourceRow>& origins,
                  ImportProgressTeller& teller, const Write& write)
{
    teller.begin(ImportProgress::Step::Writing, table, int(rows.size()));
    for (qsizetype from = 0; from < rows.size(); from += kRowsAPart) {
        const QList<Row> part = rows.mid(from, kRowsAPart);
        try {
            Transaction t(db);
            write(part);
            t.commit();
        } catch (const KoviraError&) {
            for (qsizetype i = 0; i < part.size(); ++i) {
                try {
                    write(QList<Row>{part[i]});
                } catch (const KoviraError& e) {
                    throw ImportRowRefused(origins[from + i], e.description());
                }
            }
            throw;
        }
        teller.written(int(from + part.size()));
    }
}

} // namespace

void holdTextsToTheBooks(const TranRow& row, const SourceRow& origin)
{
    static const QList<int> widths = columnWidths(QStringLiteral("TranMast"), tranRowColumns());
    refuseRowTexts(QStringLiteral("TranMast"), tranRowColumns(), widths, tranRowValues(row), origin);
}

bool ImportPlan::planRecord(const SourceTable& table, int row, const std::function<void()>& build)
{
    const qsizetype ledgerBefore = m_ledger.size();
    QList<qsizetype> rowsBefore;
    for (const MasterTarget& t : std::as_const(m_targets))
        rowsBefore << t.rows.size();
    const qsizetype notesBefore = m_report.notes.size();
    const qsizetype changesBefore = m_changes.size();
    const QMap<QString, double> amountsBefore = m_amounts;
    const QList<ImportReport::Source> sourcesBefore = m_report.sources;
    QList<HeadMove> moves;
    struct Logging {
        QList<HeadMove>*& log;
        ~Logging() { log = nullptr; }
    } logging{m_headLog};
    m_headLog = &moves;
    RecordFaults faults;
    faults.read(QString(), [&] {
        build();
        // A text of its rows that the books cannot hold is the record's
        // fault too.
        for (qsizetype i = ledgerBefore; i < m_ledger.size(); ++i)
            holdTextsToTheBooks(m_ledger[i], m_ledgerOrigins[i]);
        return 0;
    });
    m_headLog = nullptr;
    if (!faults.any())
        return true;
    // Everything the record planned is taken back.
    m_ledger.resize(ledgerBefore);
    m_ledgerOrigins.resize(ledgerBefore);
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const qsizetype before = i < rowsBefore.size() ? rowsBefore[i] : 0;
        m_targets[i].rows.resize(before);
        m_targets[i].origins.resize(before);
    }
    m_report.notes.resize(notesBefore);
    m_changes.resize(changesBefore);
    m_amounts = amountsBefore;
    m_report.sources = sourcesBefore;
    for (auto m = moves.crbegin(); m != moves.crend(); ++m) {
        const auto h = m_heads.find(m->key);
        if (h == m_heads.end())
            continue;
        if (m->made)
            m_heads.erase(h);
        else
            h->second -= m->movement;
    }
    skipped(table, kDamagedRecord);
    const QStringList figures = table.figuresOf(row);
    note(QStringLiteral("%1: %2. The record was left out%3, for a clerk to enter it.")
             .arg(table.at(row).where(), faults.all(),
                  figures.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(figures.join(QStringLiteral(", ")))));
    return false;
}

void ImportPlan::leaveOutVouchersLeftShort(const QString& table, const QList<RecordOfVoucher>& records)
{
    // The vouchers of the table's planned rows: their records and sums.
    struct Voucher {
        QList<int> records;
        double credits = 0;
        double debits = 0;
    };
    QMap<QPair<double, QDate>, Voucher> vouchers;
    for (const RecordOfVoucher& r : records)
        vouchers.insert({r.number, r.day}, {});
    if (vouchers.isEmpty())
        return;
    for (qsizetype i = 0; i < m_ledger.size(); ++i) {
        const SourceRow& origin = m_ledgerOrigins[i];
        if (origin.table != table)
            continue;
        const auto v = vouchers.find({m_ledger[i].Rec_No, m_ledger[i].TranDate});
        if (v == vouchers.end())
            continue;
        if (!v->records.contains(origin.record))
            v->records << origin.record;
        v->credits += roundPaise(m_ledger[i].Cr_Amt);
        v->debits += roundPaise(m_ledger[i].Dr_Amt);
    }
    QSet<QPair<QString, int>> out;
    QList<std::pair<const RecordOfVoucher*, Voucher>> listed;
    QSet<QPair<double, QDate>> met;
    for (const RecordOfVoucher& r : records) {
        const QPair<double, QDate> key{r.number, r.day};
        const Voucher& v = vouchers[key];
        const double rest = roundPaise(v.credits - v.debits);
        if (v.records.isEmpty() || met.contains(key) || samePaise(rest, 0)
            || (r.net && !samePaise(rest + *r.net, 0)))
            continue;
        met.insert(key);
        for (const int record : v.records)
            out.insert({table, record});
        listed.append({&r, v});
    }
    if (out.isEmpty())
        return;
    leaveOut(out, QStringLiteral("voucher left out"));
    for (const auto& [r, v] : std::as_const(listed))
        note(voucherLeftOutLine(table, v.records, r->number, r->day,
                                QStringLiteral("is out of balance without %1, which was left out: credits %2, debits %3")
                                    .arg(r->origin.where(), money(v.credits), money(v.debits))));
}

namespace {

const QString kRunColumns = QStringLiteral("RunOn, RunBy, Folder, Kind, Caption, Report");

ImportRunRecord runRecord(const QSqlQuery& q)
{
    ImportRunRecord r;
    r.runOn = q.value(0).toDateTime();
    r.runBy = q.value(1).toString();
    r.folder = q.value(2).toString();
    r.kind = q.value(3).toString();
    r.caption = q.value(4).toString().isEmpty() ? r.kind : q.value(4).toString();
    r.report = q.value(5).toString();
    return r;
}

} // namespace

std::optional<ImportRunRecord> importRunOf(Database& db, const QString& kindCode)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM ImportRun WHERE Kind = ?").arg(kRunColumns), {kindCode});
    if (!q.next())
        return std::nullopt;
    return runRecord(q);
}

QList<ImportRunRecord> importRuns(Database& db)
{
    QList<ImportRunRecord> runs;
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM ImportRun ORDER BY RunOn DESC, Kind").arg(kRunColumns));
    while (q.next())
        runs << runRecord(q);
    return runs;
}

ImportReport runImport(Session& session, const ImportKind& kind, const QString& folder, const ImportBuilder& build)
{
    Database& db = session.db();
    if (const auto before = importRunOf(db, kind.code); before && !kind.replaces)
        throw KoviraError(alreadyRan(kind, *before));

    ImportProgressTeller teller(ImportProgressScope::current());

    // 1. Read the source whole and plan every row.
    ImportSource source(folder, kind.skipsDamagedRecords);
    source.holdDatesTo(session.WorkingDate);
    ImportPlan plan(session);
    source.tellProgressTo(&teller);
    plan.tellProgressTo(&teller);
    build(plan, source);
    holdRowsToOwners(plan);
    for (const ImportPlan::OnceHeld& step : plan.onceHeldSteps())
        step(plan);
    teller.flush();
    ImportReport& report = plan.report();
    report.endMessage = kind.endMessage;
    // Every table opened, in the order opened, with the rows it holds.
    QList<ImportReport::Source> sources;
    QStringList damaged;
    for (int i = 0; i < source.opened().size(); ++i) {
        ImportReport::Source s{source.opened()[i], source.rowsOf(i), 0, {}};
        for (const ImportReport::Source& counted : std::as_const(report.sources))
            if (counted.table == s.table) {
                s.taken = counted.taken;
                s.skipped = counted.skipped;
            }
        for (const ImportSource::Damaged& d : source.damagedOf(i)) {
            ++s.skipped[kDamagedRecord];
            damaged << QStringLiteral("%1: %2; the record was skipped%3.")
                           .arg(d.row.where(), d.why,
                                d.figures.isEmpty() ? QString()
                                                    : QStringLiteral(" (%1)").arg(d.figures.join(QStringLiteral(", "))));
        }
        sources << s;
    }
    report.sources = sources;
    report.notes = source.codePageNotes() + damaged + report.notes;
    refuseHeadsNotInChart(db, plan);
    if (kind.replaces)
        confirmReplacement(session, kind, plan);
    refuseTextsThatCannotBeStored(plan);

    // 2. Write, in one transaction.
    Transaction t(db);
    const bool ledger = !plan.ledgerRows().isEmpty() || !plan.ledgerRemovals().isEmpty();
    // The rows written are told apart by their row numbers: no other desk
    // adds ledger rows while the import writes them.
    if (ledger && db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("LOCK TABLE TranMast IN EXCLUSIVE MODE"));
    // The run is recorded first: a second desk running the same import
    // meanwhile stops at the record's key, and once its savepoint has rolled
    // back (on PostgreSQL nothing more runs in a failed one) is told when
    // the first ran.
    std::exception_ptr notRecorded;
    {
        Transaction mark(db);
        try {
            if (kind.replaces)
                db.exec(QStringLiteral("DELETE FROM ImportRun WHERE Kind = ?"), {kind.code});
            report.run = {QDateTime::currentDateTime(), session.CurrentUser, folder, kind.code, kind.caption, {}};
            db.exec(QStringLiteral("INSERT INTO ImportRun (Kind, Caption, Folder, RunOn, RunBy) VALUES (?, ?, ?, ?, ?)"),
                    {kind.code, kind.caption, folder, report.run.runOn, session.CurrentUser});
            mark.commit();
        } catch (const DbError&) {
            notRecorded = std::current_exception();
        }
    }
    if (notRecorded) {
        if (const auto before = importRunOf(db, kind.code))
            throw KoviraError(alreadyRan(kind, *before));
        std::rethrow_exception(notRecorded);
    }
    for (const QString& table : plan.replacedTables())
        report.replaced.append({table, db.exec(QStringLiteral("DELETE FROM %1").arg(table))});
    refuseKeysPresent(db, plan);
    noteOwnersAbsent(plan);

    const qint64 lastRno = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Rno), 0) FROM TranMast")).toLongLong();
    QHash<QString, qint64> rowsBefore;
    for (const MasterTarget& m : plan.targets())
        rowsBefore.insert(m.table, countRows(db, m.table));
    QMap<QString, double> sumsBefore;
    for (auto it = plan.amountsRead().cbegin(); it != plan.amountsRead().cend(); ++it) {
        const QStringList tc = it.key().split(QLatin1Char('.'));
        if (tc.size() == 2)
            sumsBefore.insert(it.key(), columnSum(db, tc[0], tc[1]));
    }
    // The rows the run replaces: how many, and what they moved each head by
    // (an opening row moves none), so that each head is expected to move by
    // what the plan adds less what goes.
    QHash<QString, QPair<QString, double>> expectedMoves = plan.headMovements();
    qint64 rowsToRemove = 0;
    double amountToRemove = 0;
    for (const ImportPlan::LedgerRemoval& r : plan.ledgerRemovals()) {
        QSqlQuery q = db.query(QStringLiteral("SELECT Cr_Ac, Dr_Ac, TranType, COUNT(*), COALESCE(SUM(Cr_Amt), 0), "
                                              "COALESCE(SUM(Dr_Amt), 0) FROM TranMast WHERE (%1) "
                                              "GROUP BY Cr_Ac, Dr_Ac, TranType")
                                   .arg(r.where),
                               r.params);
        while (q.next()) {
            const double cr = q.value(4).toDouble();
            const double dr = q.value(5).toDouble();
            rowsToRemove += q.value(3).toLongLong();
            amountToRemove += cr + dr;
            if (q.value(2).toString().trimmed() == TranCode::Opening)
                continue;
            for (const auto& [head, moved] : {std::pair{q.value(0).toString(), cr - dr}, std::pair{q.value(1).toString(), dr - cr}}) {
                const QString key = keyOf(head);
                if (key.isEmpty())
                    continue;
                auto e = expectedMoves.find(key);
                if (e == expectedMoves.end())
                    e = expectedMoves.insert(key, {head, 0.0});
                e->second = roundPaise(e->second - moved);
            }
        }
    }
    QStringList headsMoved;
    for (auto it = expectedMoves.cbegin(); it != expectedMoves.cend(); ++it)
        headsMoved << TrimTrailingBlanks(it->first);
    const QHash<QString, double> balancesBefore = balancesOf(db, headsMoved);

    for (const MasterTarget& m : plan.targets())
        writeInParts(db, m.table, m.rows, m.origins, teller,
                     [&](const QList<QVariantList>& part) { db.insertRows(m.table, m.columns, part); });
    for (const ImportPlan::ColumnChange& c : plan.changes()) {
        const QString what = c.table + QLatin1Char('.') + c.column;
        int changed = 0;
        try {
            changed = db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(c.table, c.column, c.keyColumn),
                              {c.value, c.key});
        } catch (const KoviraError& e) {
            throw ImportRowRefused(c.origin, e.description());
        }
        auto counted = std::find_if(report.changed.begin(), report.changed.end(),
                                    [&](const ImportReport::Target& t) { return t.table == what; });
        if (counted == report.changed.end())
            report.changed.append({what, changed});
        else
            counted->written += changed;
    }

    // A former system's interest leg on an account whose stored run is
    // still to be posted would count the run's interest twice.
    if (const QString why = HandInterestLegRefusal(session, plan.ledgerRows()); !why.isEmpty())
        throw KoviraError(why + QStringLiteral("; nothing was imported."));

    qint64 rowsRemoved = 0;
    if (ledger) {
        TranRowBulkWriter writer(db, plan.ledgerRows().size());
        for (const ImportPlan::LedgerRemoval& r : plan.ledgerRemovals())
            rowsRemoved += writer.remove(r.where, r.params);
        report.ledgerRowsRemoved = int(rowsRemoved);
        report.ledgerAmountRemoved = roundPaise(amountToRemove);
        writeInParts(db, QStringLiteral("TranMast"), plan.ledgerRows(), plan.ledgerOrigins(), teller,
                     [&](const QList<TranRow>& part) { writer.add(part); });
        // The ledger's indexes, when they were set aside, a busy bar told
        // of each as it stands.
        writer.finish([&](int done, int) {
            if (done == 0)
                teller.begin(ImportProgress::Step::Writing, QStringLiteral("TranMast's indexes"), 0);
            else
                teller.written(done);
        });
        // The day totals of the days written are summed again here, once
        // for the whole write, so that the heads' balances below read them.
        teller.begin(ImportProgress::Step::Writing, QStringLiteral("HeadDayTotal"), 0);
        bringHeadDayTotalsUpToDate(db);
    }
    for (const ImportPlan::AfterWrite& step : plan.afterWriteSteps())
        step(db, report);

    // 3. Check what was written against what was read.
    teller.begin(ImportProgress::Step::Checking, QString(), 0);
    QStringList differ;
    for (const MasterTarget& m : plan.targets()) {
        const qint64 written = countRows(db, m.table) - rowsBefore.value(m.table);
        report.targets.append({m.table, int(written)});
        if (written != m.rows.size())
            differ << QStringLiteral("%1: %2 rows planned, %3 written").arg(m.table).arg(m.rows.size()).arg(written);
    }
    if (ledger) {
        QSqlQuery q = db.query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Cr_Amt), 0) + COALESCE(SUM(Dr_Amt), 0) "
                                              "FROM TranMast WHERE Rno > ?"),
                               {lastRno});
        q.next();
        const qint64 written = q.value(0).toLongLong();
        report.targets.append({QStringLiteral("TranMast"), int(written)});
        if (written != plan.ledgerRows().size())
            differ << QStringLiteral("TranMast: %1 rows planned, %2 written").arg(plan.ledgerRows().size()).arg(written);
        const double amount = q.value(1).toDouble();
        if (plan.amountsRead().contains(QStringLiteral("TranMast")) || amount != 0)
            report.amounts.append({QStringLiteral("TranMast"), plan.amountsRead().value(QStringLiteral("TranMast")),
                                   amount});
    }
    for (auto it = plan.amountsRead().cbegin(); it != plan.amountsRead().cend(); ++it) {
        const QStringList tc = it.key().split(QLatin1Char('.'));
        if (tc.size() == 2)
            report.amounts.append({it.key(), it.value(), columnSum(db, tc[0], tc[1]) - sumsBefore.value(it.key())});
    }
    for (const ImportReport::Amount& a : std::as_const(report.amounts))
        if (!samePaise(a.read, a.written))
            differ << QStringLiteral("%1: %2 read, %3 written").arg(a.what, money(a.read), money(a.written));
    if (rowsRemoved != rowsToRemove)
        differ << QStringLiteral("TranMast: %1 rows to replace, %2 removed (a row was named twice)")
                      .arg(rowsToRemove)
                      .arg(rowsRemoved);
    const QHash<QString, double> balancesAfter = balancesOf(db, headsMoved);
    for (auto it = expectedMoves.cbegin(); it != expectedMoves.cend(); ++it) {
        const double moved = balancesAfter.value(it.key()) - balancesBefore.value(it.key());
        if (!samePaise(moved, it->second))
            differ << QStringLiteral("the head \"%1\" moved by %2 and the former data say %3")
                          .arg(it->first, money(moved), money(it->second));
        else
            ++report.headsReconciled;
    }
    if (!differ.isEmpty())
        throw KoviraError(QStringLiteral("What was written differs from what was read:\n") + listed(differ) + kNothing);

    // 4. Record and commit.
    int rowsRead = 0;
    for (const ImportReport::Source& s : std::as_const(report.sources))
        rowsRead += s.read;
    int rowsWritten = 0;
    for (const ImportReport::Target& w : std::as_const(report.targets))
        rowsWritten += w.written;
    double amountRead = 0, amountWritten = 0;
    for (const ImportReport::Amount& a : std::as_const(report.amounts)) {
        amountRead += a.read;
        amountWritten += a.written;
    }
    db.exec(QStringLiteral("UPDATE ImportRun SET RowsRead = ?, RowsWritten = ?, AmountRead = ?, AmountWritten = ?, "
                           "Report = ? WHERE Kind = ?"),
            {rowsRead, rowsWritten, roundPaise(amountRead), roundPaise(amountWritten), report.text(), kind.code});
    t.commit();

    QStringList written;
    for (const ImportReport::Target& w : std::as_const(report.targets))
        if (w.written > 0)
            written << w.table;
    for (const ImportReport::Target& w : std::as_const(report.replaced))
        if (w.written > 0 && !written.contains(w.table))
            written << w.table;
    if (ledger)
        written << QStringLiteral("HeadDayTotal");
    // The import stands if this fails; the reads are only slower until the
    // engine's own upkeep catches up. Runs taken as one (the import screen's
    // presses) analyse the tables once, at their end.
    analyseAfterBulkWrite(db, written);
    return report;
}

const QList<ImportRowOwner>& importRowOwners()
{
    static const QList<ImportRowOwner> owners{
        {"SaveTran", "Sno", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false},
        {"SaveTran", "Sno", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false},
        {"Ext1Tran", "Sno", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false},
        {"Ext1Tran", "Sno", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false},
        {"Ext2Tran", "Sno", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false},
        {"CsavTran", "CsNo", "TranMast", "CSAV", "", "AcNo", "CsavMast", "CsNo", "compulsory saving account", false},
        {"CFD_Tran", "CsNo", "TranMast", "DSAV", "", "AcNo", "DSaveMast", "Sno", "dividend saving account", false},
        {"LoanTran", "Lno", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "loan", false},
        {"PiLonTrn", "PiLno", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "daily deposit loan", false},
        {"FDnaTran", "FDNo", "TranMast", "FIXD", "", "AcNo", "FDMaster", "FdrNo", "fixed deposit", false},
        {"FDIntPay", "FDNo", "TranMast", "", "", "AcNo", "FDMaster", "FdrNo", "fixed deposit", false},
        {"PipgTran", "Num", "TranMast", "PIPG", "PCLO", "AcNo", "PipdaMas", "Num", "daily deposit account", false},
        {"PipgTran", "Num", "PipgTran", "", "", "Num", "PipdaMas", "Num", "daily deposit account", false},
        {"01????00", "Num", "PipgTran", "", "", "Num", "PipdaMas", "Num", "daily deposit account", false},
        {"MMSH_R_P", "SMNo", "TranMast", "MEMB", "", "AcNo", "MMMember", "Mno", "member", false},
        {"MMDivide", "mno", "TranMast", "DIVD", "", "AcNo", "MMMember", "Mno", "member", false},
        {"MMDivide", "mno", "Dividand", "", "", "Mno", "MMMember", "Mno", "member", false},
        {"MMSH_Mas", "mno", "ShareReg", "", "", "Mno", "MMMember", "Mno", "member", true},
        // The converters' ledgers and journals: the Sorveta society's LEDGER
        // by its party's code, the QTV society's JTRN99 by its member's code,
        // the Halvik society's account tables by their holder's name and its
        // recurring deposits' history by the deposit's code.
        {"LEDGER", "PCODE", "TranMast", "MEMB", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "NIDH", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "CSAV", "", "AcNo", "CsavMast", "CsNo", "compulsory saving account", false,
         "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "loan", false, "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false, "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false,
         "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "DSAV", "", "AcNo", "DSaveMast", "Sno", "dividend saving account", false,
         "PARTY"},
        {"JTRN99", "TRECOD", "TranMast", "MEMB", "", "AcNo", "MMMember", "Mno", "member", false, ""},
        {"JTRN99", "TRECOD", "TranMast", "CSAV", "", "AcNo", "CsavMast", "CsNo", "compulsory saving account", false, ""},
        {"JTRN99", "TRECOD", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "loan", false, ""},
        {"JTRN99", "TRECOD", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false, ""},
        {"Death", "DBPAR", "TranMast", "NIDH", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"SM", "DBPAR", "TranMast", "NIDH", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"SHR", "DBPAR", "TranMast", "MEMB", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"Dhiran", "DBPAR", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "loan", false, "PARTY"},
        {"FB", "DBPAR", "TranMast", "CSAV", "", "AcNo", "CsavMast", "CsNo", "compulsory saving account", false,
         "PARTY"},
        {"MF", "DBPAR", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false,
         "PARTY"},
        {"SAVINGS", "DBPAR", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false, "PARTY"},
        {"Recuring", "DBPar", "TranMast", "PIMA", "", "AcNo", "PimaMast", "Num", "recurring deposit", false,
         "RECUPART"},
        {"Recuring", "RecuCode", "TranMast", "PIMI", "", "AcNo", "PimaMast", "Num", "recurring deposit", false,
         "RECUPART"},
    };
    return owners;
}

} // namespace kovira
