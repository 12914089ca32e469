// The checks of an import run (ImportFrame.h): a key the books hold
// already or the plan holds twice, a head not in the chart, a text the books
// cannot hold, and the figures (sums and heads' balances) read back after
// the write.
#include "import/ImportFrame.h"
#include "import/ImportFrameParts.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "platform/db/BoundText.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace kovira {

using namespace importframe;

namespace {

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

} // namespace

namespace importframe {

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

// The deposit accounts no row may take below 0, by the kind of their
// ledger rows: the master the run brings them in by, its key and its
// opening column. Fixed names.
struct DepositKind {
    const char* kind;
    const char* master;
    const char* key;
    const char* opening;
    const char* what;  // as the report calls it
};
const DepositKind kDepositKinds[] = {
    {"SAVE", "SaveMast", "Sno", "Op_Baldue", "saving account"},
    {"CSAV", "CsavMast", "CsNo", "Op_Baldue", "compulsory saving account"},
    {"OMSV", "OMSaveMast", "Sno", "Op_Baldue", "special saving account"},
    {"DSAV", "DSaveMast", "Sno", "Op_Baldue", "dividend saving account"},
};

void noteDrawnBeyondHeld(ImportPlan& plan)
{
    const QList<TranRow>& ledger = plan.ledgerRows();
    for (const DepositKind& k : kDepositKinds) {
        const QString master = QString::fromLatin1(k.master);
        const QString kind = QString::fromLatin1(k.kind);
        // The accounts of the kind the rows planned stand on: those the run
        // brings in, with their openings, and those the books hold already
        // (of a master the run does not replace), with what their rows hold.
        struct Account {
            double held = 0;
            bool openingRow = false;
            bool inTheBooks = false;
            QString number;
            QList<qsizetype> rows;
        };
        QHash<QString, Account> accounts;
        for (const MasterTarget& t : plan.targets()) {
            if (!sameEngineName(t.table, master))
                continue;
            const int key = columnIndex(t.columns, QString::fromLatin1(k.key));
            const int opening = columnIndex(t.columns, QString::fromLatin1(k.opening));
            if (key < 0)
                continue;
            for (const QVariantList& row : t.rows)
                accounts.insert(keyOf(row.value(key).toString()),
                                {opening >= 0 ? roundPaise(row.value(opening).toDouble()) : 0.0, false, false, {}, {}});
        }
        bool replaced = false;
        for (const QString& table : plan.replacedTables())
            replaced = replaced || sameEngineName(table, master);
        std::optional<QSet<QString>> booksHold;
        for (qsizetype i = 0; i < ledger.size(); ++i) {
            if (!sameEngineName(ledger[i].M_Type.trimmed(), kind))
                continue;
            const QString number = keyOf(ledger[i].AcNo);
            auto a = accounts.find(number);
            if (a == accounts.end()) {
                if (replaced || number.isEmpty())
                    continue;
                if (!booksHold)
                    booksHold = plan.keysHeld(master, QString::fromLatin1(k.key));
                if (!booksHold->contains(number))
                    continue;
                a = accounts.insert(number, {0.0, false, true, TrimBoth(ledger[i].AcNo), {}});
            }
            a->rows << i;
            a->openingRow = a->openingRow || ledger[i].TranType.trimmed() == TranCode::Opening;
        }
        QStringList held;
        for (const Account& a : std::as_const(accounts))
            if (a.inTheBooks)
                held << a.number;
        const QHash<QString, QList<ImportPlan::HeldDay>> booksDays = plan.daysHeld(kind, held);
        for (auto a = accounts.begin(); a != accounts.end(); ++a) {
            // A day's deposits before its withdrawals, as a clerk would
            // have taken them.
            const QList<ImportPlan::Move> moves =
                ImportPlan::inDayOrder(ledger, a->rows, booksDays.value(a.key()), true);
            // An opening row stands for the opening the column holds.
            double balance = a->openingRow ? 0.0 : a->held;
            QString first;
            int more = 0;
            for (const ImportPlan::Move& m : moves) {
                const double before = balance;
                balance = roundPaise(balance + m.credits - m.debits);
                if (m.row < 0 || balance >= 0 || !(m.debits > 0))
                    continue;
                if (!first.isEmpty()) {
                    ++more;
                    continue;
                }
                const TranRow& row = ledger[m.row];
                first = QStringLiteral("%1: the withdrawal of %2 on %3 takes %4 %5%6 below what it holds (%7 then)")
                            .arg(plan.ledgerOrigins()[m.row].where(), money(row.Dr_Amt),
                                 row.TranDate.toString(QStringLiteral("dd/MM/yyyy")), QLatin1String(k.what),
                                 TrimBoth(row.AcNo),
                                 a->inTheBooks ? QStringLiteral(", which the books held before the run,") : QString(),
                                 money(std::max(0.0, before)));
            }
            if (!first.isEmpty())
                plan.note(first + (more == 0 ? QStringLiteral("; it is taken as it stands.")
                                             : QStringLiteral("; it is taken as it stands, and so are the %1 later "
                                                              "withdrawals below it.")
                                                   .arg(more)));
        }
    }
}

} // namespace importframe

void holdTextsToTheBooks(const TranRow& row, const SourceRow& origin)
{
    static const QList<int> widths = columnWidths(QStringLiteral("TranMast"), tranRowColumns());
    refuseRowTexts(QStringLiteral("TranMast"), tranRowColumns(), widths, tranRowValues(row), origin);
}

QList<ImportPlan::Move> ImportPlan::inDayOrder(const QList<TranRow>& ledger, const QList<qsizetype>& planned,
                                               const QList<HeldDay>& days, bool creditsFirst)
{
    QList<Move> moves;
    moves.reserve(planned.size() + 2 * days.size());
    for (const qsizetype i : planned)
        moves.append({i, ledger[i].TranDate, roundPaise(ledger[i].Cr_Amt), roundPaise(ledger[i].Dr_Amt)});
    for (const HeldDay& d : days) {
        const Move credits{-1, d.day, d.credits, 0.0};
        const Move debits{-1, d.day, 0.0, d.debits};
        moves << (creditsFirst ? credits : debits) << (creditsFirst ? debits : credits);
    }
    const auto leads = [creditsFirst](const Move& m) { return (creditsFirst ? m.credits : m.debits) > 0; };
    std::stable_sort(moves.begin(), moves.end(), [&](const Move& x, const Move& y) {
        if (x.day != y.day)
            return x.day < y.day;
        return leads(x) && !leads(y);
    });
    return moves;
}

QHash<QString, QList<ImportPlan::HeldDay>> ImportPlan::daysHeld(const QString& kind, const QStringList& acNos) const
{
    QHash<QString, QList<HeldDay>> days;
    QString aside;
    QVariantList asideParams;
    // A row a removal's condition does not select (of a NULL value) stays,
    // as the removal leaves it.
    for (const LedgerRemoval& r : m_removals) {
        aside += QStringLiteral(" AND NOT COALESCE((%1), FALSE)").arg(r.where);
        asideParams << r.params;
    }
    constexpr qsizetype perStatement = 500;
    for (qsizetype start = 0; start < acNos.size(); start += perStatement) {
        const QStringList part = acNos.mid(start, perStatement);
        QVariantList params{kind};
        for (const QString& a : part)
            params << a;
        params << asideParams;
        QSqlQuery q = m_session.db().query(
            QStringLiteral("SELECT AcNo, TranDate, SUM(Cr_Amt), SUM(Dr_Amt) FROM TranMast WHERE M_Type = ? AND AcNo "
                           "IN (%1)%2 GROUP BY AcNo, TranDate")
                .arg(QStringList(part.size(), QStringLiteral("?")).join(u','), aside),
            params);
        while (q.next())
            days[keyOf(q.value(0).toString())].append(
                {storedDate(q.value(1)), roundPaise(q.value(2).toDouble()), roundPaise(q.value(3).toDouble())});
    }
    return days;
}

} // namespace kovira
