#include "ledger/LedgerDoor.h"

#include "ledger/InterestOwed.h"

#include "core/NumberFormat.h"
#include "core/StringHelpers.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <map>

namespace kovira {

namespace {

const QString kStateKey = QStringLiteral("LedgerDoor");
// Accounts a statement of the door names at most.
constexpr qsizetype kAccountsPerStatement = 400;

QString shown(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// What the door knows for the transaction now open.
struct DoorState {
    QSet<QString> letStand;  // accounts whose closing or re-opening this is
    QSet<QString> passed;    // account and day checked, held on PostgreSQL
    bool yearRead = false;
    QDate closedTo;          // the last day of the years the year end closed
};

DoorState& doorState(Database& db)
{
    std::any& a = db.transactionState(kStateKey);
    if (!a.has_value()) {
        a = DoorState{};
        // A savepoint rolled back gives up the row locks taken under it.
        db.onSavepointRollback([&db] {
            if (db.transactionDepth() > 0) {
                std::any& s = db.transactionState(kStateKey);
                if (s.has_value())
                    std::any_cast<DoorState&>(s).passed.clear();
            }
        });
    }
    return std::any_cast<DoorState&>(a);
}

QString accountKey(const QString& kind, const QString& acNo)
{
    return kind + QLatin1Char('|') + engineFoldedName(acNo.trimmed());
}

QString dayKey(const QString& account, const QDate& day)
{
    return account + QLatin1Char('|') + (day.isValid() ? day.toString(Qt::ISODate) : QString());
}

QString accountWords(const QString& kind)
{
    static const QHash<QString, QString> words{
        {"LOAN", "Loan"},          {"SAVE", "Saving account"},  {"CSAV", "Compulsory saving account"},
        {"OMSV", "Special saving account"}, {"DSAV", "Dividend saving account"}, {"MEMB", "Member"},
        {"PIPG", "Daily deposit"}, {"PIMA", "Monthly deposit"}, {"FIXD", "Fixed deposit"}};
    return words.value(kind, kind);
}

// A row's account as the door holds it: the base kind of its master.
struct RowAccount {
    const ClosingMaster* master = nullptr;
    QString kind;
    QString acNo;
};

RowAccount rowAccount(const TranRow& r)
{
    RowAccount a;
    a.master = closingMasterOf(r.M_Type);
    if (!a.master || r.AcNo.trimmed().isEmpty())
        return {};
    a.kind = QString::fromLatin1(a.master->kind);
    a.acNo = TrimTrailingBlanks(r.AcNo).trimmed();
    return a;
}

QDate rowDay(const TranRow& r)
{
    return r.TranDate.isValid() && !isEmptyDateMarker(r.TranDate) ? r.TranDate : QDate();
}

struct StoredRun {
    QDate date;
    QDate from;
    QDate upto;
    QString acNo;  // as the run spells it
};

struct Closed {
    QDate on;
    QString acNo;  // as the master spells it
};

struct Found {
    QHash<QString, Closed> closed;            // by accountKey
    QHash<QString, QList<StoredRun>> runs;    // by accountKey
};

// One statement: the years closed (when not read yet), the accounts'
// closing dates (their masters' rows held on PostgreSQL) and their stored
// runs whose days end on or after `first`: a run was reckoned on the
// account's balance through its days, which every entry dated up to its
// last day makes.
void readAccounts(Database& db, DoorState& state, const std::map<QString, QList<QString>>& byKind,
                  const QDate& first, Found& found)
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    QStringList ctes;
    QStringList parts;
    QVariantList cteParams;
    QVariantList params;
    if (!state.yearRead)
        parts << QStringLiteral("SELECT 'Y' AS w, '' AS k, '' AS a, MAX(BalanceDate) AS d1, MAX(BalanceDate) AS d2, "
                                "MAX(BalanceDate) AS d3 FROM YearEndRun");
    int n = 0;
    for (const auto& [kind, acNos] : byKind) {
        const ClosingMaster* m = closingMasterOf(kind);
        const QString table = QString::fromLatin1(m->table);
        const QString key = QString::fromLatin1(m->key);
        if (pg) {
            const QString cte = QStringLiteral("c%1").arg(n++);
            ctes << QStringLiteral("%1 AS (SELECT %2 AS a, Cl_Dt AS d FROM %3 WHERE %2 IN (%4) FOR SHARE)")
                        .arg(cte, key, table, valueMarks(acNos.size()));
            cteParams << boundValues(acNos);
            // Every row held, open or closed: the closed ones are told
            // below.
            parts << QStringLiteral("SELECT 'C', '%1', CAST(a AS TEXT), d, d, d FROM %2").arg(kind, cte);
        } else {
            parts << QStringLiteral("SELECT 'C', '%1', CAST(%2 AS TEXT), Cl_Dt, Cl_Dt, Cl_Dt FROM %3 WHERE %2 IN (%4) "
                                    "AND Cl_Dt IS NOT NULL")
                         .arg(kind, key, table, valueMarks(acNos.size()));
            params << boundValues(acNos);
        }
        if (first.isValid()) {
            parts << QStringLiteral("SELECT 'R', '%1', CAST(AcNo AS TEXT), Int_Date, Int_FromDate, "
                                    "COALESCE(Int_UpToDate, Int_Date) FROM All_Inte WHERE Int_Type = ? AND AcNo IN (%2) "
                                    "AND Int_FromDate IS NOT NULL AND COALESCE(Int_UpToDate, Int_Date) >= ? AND %3")
                         .arg(kind, valueMarks(acNos.size()), RunRowHoldingItsDays());
            params << kind << boundValues(acNos) << dateParam(first);
        }
    }
    if (parts.isEmpty())
        return;
    QString sql = parts.join(QStringLiteral(" UNION ALL "));
    if (!ctes.isEmpty())
        sql = QStringLiteral("WITH ") + ctes.join(QStringLiteral(", ")) + QLatin1Char(' ') + sql;
    // Kept prepared: a voucher after the first sends its values alone.
    for (const QSqlRecord& r : db.records(sql, cteParams + params)) {
        const QString what = r.value(0).toString();
        if (what == QLatin1String("Y")) {
            state.yearRead = true;
            state.closedTo = storedDate(r.value(3));
            continue;
        }
        const QString account = accountKey(r.value(1).toString(), r.value(2).toString());
        if (what == QLatin1String("C")) {
            if (!r.value(3).isNull())
                found.closed.insert(account, {storedDate(r.value(3)), r.value(2).toString().trimmed()});
        } else {
            found.runs[account].append({storedDate(r.value(3)), storedDate(r.value(4)), storedDate(r.value(5)),
                                        r.value(2).toString().trimmed()});
        }
    }
}

// A row that moves an amount and names neither an account nor a head on
// either side stands nowhere in the books. A row with a head on one side
// alone is a leg of its voucher (a journal's line, a transfer's leg on each
// account, a leg on its account alone): its voucher's other rows carry the
// other side, which the door does not see row by row; the year end refuses
// to run while a voucher's rows leave money on no head (yearEndObstacles).
void refuseRowsOnNothing(const QList<TranRow>& rows)
{
    for (const TranRow& r : rows)
        if (r.AcNo.trimmed().isEmpty() && r.Cr_Ac.trimmed().isEmpty() && r.Dr_Ac.trimmed().isEmpty()
            && (roundPaise(r.Cr_Amt) != 0 || roundPaise(r.Dr_Amt) != 0))
            throw KoviraError(QStringLiteral("The entry's row of %1 dated %2 for %3 names neither an account nor a "
                                             "ledger head. Choose the heads first; nothing was saved.")
                                  .arg(TrimTrailingBlanks(r.M_Type),
                                       r.TranDate.isValid() ? shown(r.TranDate) : QStringLiteral("(no date)"),
                                       numberText(roundPaise(r.Cr_Amt + r.Dr_Amt))));
}

// The words for a row the books refuse to take or, `removing`, to give up.
QString closedYearWords(const QDate& closedTo, const QDate& day, bool removing)
{
    if (removing)
        return QStringLiteral("The year end closed the books up to %1: an entry dated %2 is carried in them and "
                              "cannot be changed or removed; nothing was changed.")
            .arg(shown(closedTo), shown(day));
    return QStringLiteral("The year end closed the books up to %1: no entry can be dated %2. Date it after %1; "
                          "nothing was saved.")
        .arg(shown(closedTo), shown(day));
}

QString closedAccountWords(const QString& kind, const QString& acNo, const QDate& closedOn, bool removing)
{
    if (removing)
        return QStringLiteral("%1 %2 was closed on %3: its closing settled what its entries hold, and none of them "
                              "can be changed or removed. Re-open it first; nothing was changed.")
            .arg(accountWords(kind), acNo, closedOn.isValid() ? shown(closedOn) : QStringLiteral("an earlier day"));
    return QStringLiteral("%1 %2 was closed on %3: a closed account takes no entry, of any date. Re-open it "
                          "first, or make the entry on an open account; nothing was saved.")
        .arg(accountWords(kind), acNo, closedOn.isValid() ? shown(closedOn) : QStringLiteral("an earlier day"));
}

QString runWords(const QString& kind, const QString& acNo, const StoredRun& run, const QDate& day, bool removing)
{
    // An entry before the run's days moves the balance they open with.
    const QString where = day >= run.from ? QStringLiteral("falls inside them")
                                          : QStringLiteral("falls before them, in the balance they open with");
    if (removing)
        return QStringLiteral("%1 %2 has the interest run of %3 stored for the days %4 to %5, not posted: the entry "
                              "dated %6 %7, and the run was reckoned with it, so it cannot be changed or removed. "
                              "Post that run (the interest transfer) or remove it first; nothing was changed.")
            .arg(accountWords(kind), acNo, shown(run.date), shown(run.from), shown(run.upto), shown(day), where);
    return QStringLiteral("%1 %2 has the interest run of %3 stored for the days %4 to %5, not posted: an entry "
                          "dated %6 %7, and the run was reckoned without it. Post that run (the interest transfer) "
                          "or remove it first, or date the entry after %5; nothing was saved.")
        .arg(accountWords(kind), acNo, shown(run.date), shown(run.from), shown(run.upto), shown(day), where);
}

// The words for one account's entry on one day, from what was found.
QString refusalOf(const DoorState& state, const Found& found, const RowAccount& a, const QDate& day,
                  bool removing = false)
{
    if (day.isValid() && state.closedTo.isValid() && day <= state.closedTo)
        return closedYearWords(state.closedTo, day, removing);
    if (!a.master)
        return {};
    const QString account = accountKey(a.kind, a.acNo);
    if (state.letStand.contains(account))
        return {};
    if (const auto c = found.closed.constFind(account); c != found.closed.cend())
        return closedAccountWords(a.kind, c->acNo, c->on, removing);
    if (!day.isValid())
        return {};
    // Every stored run whose days end on or after the day was reckoned on
    // what the entry moves: the one whose days hold the day is named, else
    // the first.
    const auto runs = found.runs.constFind(account);
    if (runs == found.runs.cend())
        return {};
    const StoredRun* named = nullptr;
    for (const StoredRun& run : *runs) {
        if (!run.from.isValid() || !run.upto.isValid() || day > run.upto)
            continue;
        const bool inside = day >= run.from;
        const bool namedInside = named && day >= named->from;
        if (!named || (inside && !namedInside) || (inside == namedInside && run.from < named->from))
            named = &run;
    }
    return named ? runWords(a.kind, named->acNo, *named, day, removing) : QString();
}

} // namespace

const QList<ClosingMaster>& closingMasters()
{
    static const QList<ClosingMaster> masters{
        {"MEMB", "MMMember", "Mno"},   {"CSAV", "CsavMast", "CsNo"},  {"LOAN", "LoanMast", "Lno"},
        {"SAVE", "SaveMast", "Sno"},   {"OMSV", "OMSaveMast", "Sno"}, {"DSAV", "DSaveMast", "Sno"},
        {"PIPG", "PipdaMas", "Num"},   {"PIMA", "PimaMast", "Num"},   {"FIXD", "FDMaster", "FdrNo"},
    };
    return masters;
}

const ClosingMaster* closingMasterOf(const QString& kind)
{
    QString k = baseKind(UpperKeyLetters(kind.trimmed()));
    if (k == AccountKind::PENU)
        k = AccountKind::LOAN;
    for (const ClosingMaster& m : closingMasters())
        if (k == QLatin1String(m.kind))
            return &m;
    return nullptr;
}

void letClosingRowsStand(Database& db, const QString& kind, const QString& acNo)
{
    const ClosingMaster* m = closingMasterOf(kind);
    if (!m)
        return;
    doorState(db).letStand.insert(accountKey(QString::fromLatin1(m->kind), acNo));
}

namespace {

// A row may enter the books, or leave them, on the same days of the same
// accounts: what was found for one serves the other.
void refuseRowsOnDaysThatMayNotChange(Database& db, const QList<TranRow>& rows, bool removing)
{
    DoorState& state = doorState(db);
    // What this transaction has not checked yet: by kind, its accounts, and
    // the days of their rows.
    std::map<QString, QList<QString>> byKind;
    QSet<QString> named;
    QDate first;
    bool dated = false;
    for (const TranRow& r : rows) {
        const QDate day = rowDay(r);
        dated = dated || day.isValid();
        const RowAccount a = rowAccount(r);
        if (!a.master)
            continue;
        const QString account = accountKey(a.kind, a.acNo);
        if (state.passed.contains(dayKey(account, day)))
            continue;
        if (!named.contains(account)) {
            named.insert(account);
            byKind[a.kind] << a.acNo;
        }
        if (day.isValid())
            first = first.isValid() ? std::min(first, day) : day;
    }
    if (byKind.empty() && (state.yearRead || !dated))
        return;
    Found found;
    if (byKind.empty()) {
        readAccounts(db, state, {}, first, found);
    } else {
        // A bounded number of accounts a statement.
        std::map<QString, QList<QString>> some;
        qsizetype inSome = 0;
        for (const auto& [kind, acNos] : byKind)
            for (const QString& acNo : acNos) {
                some[kind] << acNo;
                if (++inSome == kAccountsPerStatement) {
                    readAccounts(db, state, some, first, found);
                    some.clear();
                    inSome = 0;
                }
            }
        if (inSome > 0)
            readAccounts(db, state, some, first, found);
    }
    for (const TranRow& r : rows) {
        const QDate day = rowDay(r);
        const RowAccount a = rowAccount(r);
        if (const QString why = refusalOf(state, found, a, day, removing); !why.isEmpty())
            throw KoviraError(why);
    }
    for (const TranRow& r : rows)
        if (const RowAccount a = rowAccount(r); a.master)
            state.passed.insert(dayKey(accountKey(a.kind, a.acNo), rowDay(r)));
}

} // namespace

void forgetCheckedDays(Database& db)
{
    if (db.transactionDepth() > 0)
        doorState(db).passed.clear();
}

void refuseRowsThatMayNotStand(Database& db, const QList<TranRow>& rows)
{
    refuseRowsOnNothing(rows);
    refuseRowsOnDaysThatMayNotChange(db, rows, false);
}

void refuseRemovingRowsThatMayNotGo(Database& db, const QList<TranRow>& rows)
{
    refuseRowsOnDaysThatMayNotChange(db, rows, true);
}

void refuseDailyLinesThatMayNotStand(Database& db, const QList<DailyLine>& lines)
{
    QList<TranRow> rows;
    rows.reserve(lines.size());
    for (const DailyLine& l : lines) {
        TranRow r;
        r.M_Type = AccountKind::PIPG;
        r.AcNo = l.num;
        r.TranDate = l.day;
        rows << r;
    }
    refuseRowsThatMayNotStand(db, rows);
}

DailyLineChanges::Sums& DailyLineChanges::sums(const QString& num, const QDate& day, const QString& agent)
{
    const QString key =
        dayKey(accountKey(AccountKind::PIPG, num), day) + QLatin1Char('|') + engineFoldedName(agent.trimmed());
    auto it = m_sums.find(key);
    if (it == m_sums.end()) {
        it = m_sums.insert(key, Sums{{TrimTrailingBlanks(num).trimmed(), day, agent.trimmed()}});
        m_order << key;
    }
    return *it;
}

void DailyLineChanges::stood(const QString& num, const QDate& day, double cr, double dr, const QString& agent)
{
    Sums& s = sums(num, day, agent);
    s.stoodCr += std::llround(cr * 100.0);
    s.stoodDr += std::llround(dr * 100.0);
}

void DailyLineChanges::saved(const QString& num, const QDate& day, double cr, double dr, const QString& agent)
{
    Sums& s = sums(num, day, agent);
    s.savedCr += std::llround(cr * 100.0);
    s.savedDr += std::llround(dr * 100.0);
}

QList<DailyLine> DailyLineChanges::changed() const
{
    QList<DailyLine> lines;
    for (const QString& key : m_order) {
        const Sums& s = m_sums[key];
        if (s.savedCr != s.stoodCr || s.savedDr != s.stoodDr)
            lines << s.line;
    }
    return lines;
}

QString entryRefusal(Database& db, const QString& kind, const QString& acNo, const QDate& day)
{
    TranRow r;
    r.M_Type = kind;
    r.AcNo = acNo;
    r.TranDate = day;
    const RowAccount a = rowAccount(r);
    DoorState state;
    Found found;
    std::map<QString, QList<QString>> byKind;
    if (a.master)
        byKind[a.kind] << a.acNo;
    // Outside a transaction the masters' rows are read, not held: the save
    // checks again.
    readAccounts(db, state, byKind, rowDay(r), found);
    return refusalOf(state, found, a, rowDay(r));
}

} // namespace kovira
