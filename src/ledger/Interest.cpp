#include "ledger/Interest.h"

#include "core/StringHelpers.h"
#include "ledger/DepositClosingInterest.h"

#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/clsINI.h"
#include "core/TypedInput.h"
#include "ledger/Balances.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>
#include <algorithm>
#include <cmath>

namespace kovira {

namespace {

// A setting read as a number: empty or not a number gives 0.
double settingNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// A number taken as a whole number, a half to the even neighbour.
int wholeNumber(double value)
{
    const double v = std::nearbyint(value);
    return int(std::clamp(v, -1.0e6, 1.0e6));
}

QDate firstOfMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

// The day of a month on which its monthly product takes the balance.
QDate productDate(int year, int month, int productDay)
{
    const QDate first(year, month, 1);
    const int day = std::clamp(productDay, 1, first.daysInMonth());
    return QDate(year, month, day);
}

// Amounts in whole paise: every stored amount is whole paise, so products
// in paise x days are exact, whichever way they are summed.
qint64 paiseOf(double rupees)
{
    return std::llround(rupees * 100.0);
}

double rupeesOf(qint64 paise)
{
    return double(paise) / 100.0 + 0.0;
}

// The rows a product reads: the table, its account column and whether the
// rows are chosen by kind (M_Type).
struct RowsOf {
    QString table;
    QString account;
    bool byKind;
};

RowsOf rowsOf(ProductRows rows)
{
    if (rows == ProductRows::DailyCollection)
        return {QStringLiteral("PipgTran"), QStringLiteral("Num"), false};
    return {QStringLiteral("TranMast"), QStringLiteral("AcNo"), true};
}

// The side an account of a kind is held on: a loan is owed (in debit), every
// other account that earns interest is held in credit. A day on the other
// side counts as nothing in the products: a deposit in debit earns nothing
// for it, and a loan in credit (overpaid) is charged nothing for it.
enum class HeldSide { Credit, Debit };

HeldSide heldSide(const QString& kind, ProductRows rows)
{
    return rows == ProductRows::Ledger && SameName(kind, u"LOAN")
               ? HeldSide::Debit
               : HeldSide::Credit;
}

// A balance as the products count it: nothing while on the wrong side.
qint64 countedBalance(qint64 balance, HeldSide side)
{
    return side == HeldSide::Credit ? std::max<qint64>(balance, 0) : std::min<qint64>(balance, 0);
}

// An account's balance over a run of days: what it opened with and the net
// change of each day that has rows, in date order, in paise.
class AccountDays {
public:
    explicit AccountDays(HeldSide side = HeldSide::Credit) : m_side(side) {}

    AccountDays(Database& db, const QString& acNo, const QString& kind, const QDate& from, const QDate& to,
                ProductRows rows)
        : m_side(heldSide(kind, rows))
    {
        // One pass over the account's range of the account index: the rows
        // before `from` summed into one row without a day (the balance
        // brought forward), the rest summed by day.
        const RowsOf source = rowsOf(rows);
        QVariantList params{from};
        if (source.byKind)
            params << kind;
        params << acNo << to;
        // Kept prepared: a run or a save reads account after account by it.
        const QList<QSqlRecord> days =
            db.records(QStringLiteral("SELECT CASE WHEN TranDate < ? THEN NULL ELSE TranDate END AS TranDay, "
                                      "COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) "
                                      "FROM %1 WHERE %2%3 = ? AND TranDate <= ? "
                                      "GROUP BY TranDay ORDER BY TranDay")
                           .arg(source.table, source.byKind ? QStringLiteral("M_Type = ? AND ") : QString(),
                                source.account),
                       params);
        for (const QSqlRecord& r : days)
            add(r.value(0), paiseOf(r.value(1).toDouble()));
    }

    // A day's net change (a null day: the balance brought forward). The
    // days come in date order; the brought-forward row anywhere among them.
    void add(const QVariant& day, qint64 change)
    {
        if (day.isNull())
            m_opening += change;
        else
            addDay(toDate(day), change);
    }

    // What the account brought forward to the run's first day.
    void addOpening(qint64 change) { m_opening += change; }

    // A day's net change, the days in any order: settle() puts them in
    // order before any product is asked for.
    void addDay(const QDate& d, qint64 change)
    {
        if (!m_changes.isEmpty() && m_changes.last().first == d) {
            m_changes.last().second += change;
            return;
        }
        if (!m_changes.isEmpty() && d < m_changes.last().first)
            m_unsorted = true;
        m_changes.append({d, change});
    }

    void settle()
    {
        if (!m_unsorted)
            return;
        std::stable_sort(m_changes.begin(), m_changes.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        qsizetype kept = 0;
        for (qsizetype i = 0; i < m_changes.size(); ++i) {
            if (kept > 0 && m_changes[kept - 1].first == m_changes[i].first)
                m_changes[kept - 1].second += m_changes[i].second;
            else
                m_changes[kept++] = m_changes[i];
        }
        m_changes.resize(kept);
        m_unsorted = false;
    }

    // The balance at the end of the run, in paise.
    qint64 closing() const
    {
        qint64 balance = m_opening;
        for (const auto& [day, change] : m_changes)
            balance += change;
        return balance;
    }

    // The first day with a change in the run (none without one).
    QDate firstDay() const { return m_changes.isEmpty() ? QDate() : m_changes.first().first; }

    // Sum of the balance at the end of each day of [a, b], in paise x days;
    // a day on the wrong side counts as nothing.
    qint64 dailyProduct(const QDate& a, const QDate& b) const
    {
        if (a > b)
            return 0;
        qsizetype i = 0;
        qint64 balance = balanceBefore(a, i);
        qint64 product = 0;
        QDate day = a;  // the first day not yet counted
        for (; i < m_changes.size() && m_changes[i].first <= b; ++i) {
            product += countedBalance(balance, m_side) * day.daysTo(m_changes[i].first);
            balance += m_changes[i].second;
            day = m_changes[i].first;
        }
        return product + countedBalance(balance, m_side) * (day.daysTo(b) + 1);
    }

    // Sum, over the given product dates (in order), of the balance that
    // each opens with, in paise; a balance on the wrong side counts as
    // nothing.
    qint64 monthlyProduct(const QList<QDate>& productDates) const
    {
        qint64 product = 0;
        qint64 balance = m_opening;
        qsizetype i = 0;
        for (const QDate& p : productDates) {
            for (; i < m_changes.size() && m_changes[i].first < p; ++i)
                balance += m_changes[i].second;
            product += countedBalance(balance, m_side);
        }
        return product;
    }

private:
    // The balance at the start of day d (d not before the run's first day);
    // i is left at the first change on or after d.
    qint64 balanceBefore(const QDate& d, qsizetype& i) const
    {
        qint64 balance = m_opening;
        i = 0;
        for (; i < m_changes.size() && m_changes[i].first < d; ++i)
            balance += m_changes[i].second;
        return balance;
    }

    HeldSide m_side;
    qint64 m_opening = 0;
    QList<std::pair<QDate, qint64>> m_changes;
    bool m_unsorted = false;
};

// The product dates of the months that lie in [a, b], in order.
QList<QDate> productDates(const QDate& a, const QDate& b, int productDay)
{
    QList<QDate> dates;
    if (!a.isValid() || !b.isValid() || a > b)
        return dates;
    for (QDate month = firstOfMonth(a); month <= b; month = month.addMonths(1)) {
        const QDate p = productDate(month.year(), month.month(), productDay);
        if (p < a)
            continue;
        if (p > b)
            break;
        dates.append(p);
    }
    return dates;
}

// A piece of a period with, for a monthly piece, its product dates.
struct PieceOfPeriod {
    ProductSegment segment;
    QList<QDate> productDates;
};

QList<PieceOfPeriod> piecesOf(const QList<ProductSegment>& segments, int productDay)
{
    QList<PieceOfPeriod> pieces;
    for (const ProductSegment& s : segments)
        pieces.append({s, s.kind == ProductKind::Monthly ? productDates(s.from, s.to, productDay) : QList<QDate>()});
    return pieces;
}

qint64 productOf(const AccountDays& days, const PieceOfPeriod& piece)
{
    return piece.segment.kind == ProductKind::Daily ? days.dailyProduct(piece.segment.from, piece.segment.to)
                                                    : days.monthlyProduct(piece.productDates);
}

// The daily products x rate / 36500 plus the monthly products x rate / 1200,
// rounded to a whole number with halves going up.
double interestOf(double daily, double monthly, double rate)
{
    return RoundToStep(daily * rate / 36500.0 + monthly * rate / 1200.0, 0) + 0.0;
}

// The condition that holds a pass to some accounts, given to `read` with its
// bound values: once with no condition for every account, or once for each
// chunk of at most 500 of the accounts, the chunks in account order (so that
// passes read in turn still list the accounts in order). No accounts, no
// call.
template <class Read>
void byAccountChunks(const QString& column, const QStringList* accounts, Read read,
                     const AccountsSelect* accountsOf = nullptr)
{
    if (!accounts && accountsOf) {
        read(QStringLiteral(" AND %1 IN (%2)").arg(column, accountsOf->select), accountsOf->params);
        return;
    }
    if (!accounts) {
        read(QString(), QVariantList());
        return;
    }
    QStringList sorted;
    QSet<QString> seen;
    for (const QString& a : *accounts) {
        const QString acNo = a.trimmed();
        if (!seen.contains(engineFoldedName(acNo))) {
            seen.insert(engineFoldedName(acNo));
            sorted << acNo;
        }
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return CompareNames(a, b) < 0; });
    constexpr qsizetype chunk = 500;
    for (qsizetype i = 0; i < sorted.size(); i += chunk) {
        const QStringList part = sorted.mid(i, chunk);
        QStringList marks(part.size(), QStringLiteral("?"));
        read(QStringLiteral(" AND %1 IN (%2)").arg(column, marks.join(QStringLiteral(", "))),
             QVariantList(part.cbegin(), part.cend()));
    }
}

// An account's number compared as SQLite's case-blind collation compares
// it (the letters A to Z folded, nothing else), for the order of a pass's
// accounts there.
bool asciiCaseBlindLess(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// The products of every account of a kind over the pieces of a period, from
// one pass over the kind's rows up to the period's end: what each account
// brought forward to the period's first day, and the net change of each of
// its days in the period (in paise, each row rounded to paise). From them the
// account's running balance gives its products exactly as CalcProduct gives
// them: a day (or a product date) on the account's wrong side counts as
// nothing, and a balance that crosses 0 counts its days on its own side from
// the day it crosses. The callback gets each account's number, its
// products, piece by piece, and (with `withBalance`; 0 otherwise) its
// balance at the end of `to`, all in paise; with `withFirstRow` the date of
// its first row up to `to`.
template <class Each>
void everyAccountsProducts(Database& db, const QString& kind, const QList<PieceOfPeriod>& pieces, const QDate& to,
                           ProductRows rows, const QStringList* accounts, bool withBalance, Each each,
                           bool withFirstRow = false, const AccountsSelect* accountsOf = nullptr,
                           KindOrder order = KindOrder::ByAccount)
{
    const RowsOf source = rowsOf(rows);
    const HeldSide side = heldSide(kind, rows);
    QDate periodFrom = to;
    for (const PieceOfPeriod& piece : pieces)
        periodFrom = std::min(periodFrom, piece.segment.from);
    const bool sqlite = db.engine() == Engine::SQLite;
    const QString amount = QStringLiteral("CAST(ROUND((COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0)) * 100) AS BIGINT)");
    // On PostgreSQL, comparing and sorting the case-blind account numbers is
    // most of what a pass costs beyond reading its rows: where no order is
    // asked for, the rows are grouped by the number folded to plain
    // lower-case text, which groups exactly as the case-blind comparison.
    const bool plainKey = order == KindOrder::AnyOrder && !sqlite;
    const QString key = plainKey ? QStringLiteral("lower(CAST(%1 AS TEXT))").arg(source.account) : source.account;
    // Over every account of the kind the dates only filter the rows read (no
    // range of the index starts from them), and SQLite keeps dates as ISO
    // text in a column of numeric affinity, which would try every date it
    // is compared with as a number, row by row: the bare value
    // ("+TranDate") compares as the text it is. Over some accounts the
    // dates bound each account's range of the index.
    const QString day = sqlite && !accounts && !accountsOf ? QStringLiteral("+TranDate") : QStringLiteral("TranDate");
    const QString kindIs = source.byKind ? QStringLiteral("M_Type = ? AND ") : QString();
    const QVariantList kindParam = source.byKind ? QVariantList{kind} : QVariantList();
    // The rows a statement reads, those of `filter` (its values `values`, in
    // order) and `condition` (its values `chosen`): "<from> WHERE ..." and the
    // values in the order of their marks. On PostgreSQL the accounts of a
    // sub-select are reached one at a time, each through its own range of
    // the account index: the server's guess of how many accounts the
    // sub-select names is of the table's pages, which grow with the row
    // versions a run's own updates leave (a loan type's dates moved, then
    // the next type's run), and a guess of most of them reads every row of
    // the kind in a merge of the whole index instead (a loan type's pass
    // then costs what a pass over every loan's rows costs).
    const bool oneAccountAtATime = !sqlite && !accounts && accountsOf;
    struct Rows {
        QString sql;
        QVariantList values;
    };
    const auto rowsRead = [&](const QString& filter, const QVariantList& values, const QString& condition,
                              const QVariantList& chosen) -> Rows {
        if (!oneAccountAtATime)
            return {QStringLiteral("%1 WHERE %2%3").arg(source.table, filter, condition), values + chosen};
        return {QStringLiteral("(SELECT DISTINCT * FROM (%1) s) c (chosenAccount) CROSS JOIN LATERAL "
                               "(SELECT %2, TranDate, Cr_Amt, Dr_Amt FROM %3 WHERE %4 AND %2 = c.chosenAccount "
                               "OFFSET 0) r")
                    .arg(accountsOf->select, source.account, source.table, filter),
                accountsOf->params + values};
    };

    struct Account {
        QString acNo;
        AccountDays days;
        bool before = false;  // it has rows before the period
        QDate first;          // the first of them
    };
    QList<Account> read;
    QHash<QString, qsizetype> at;  // by the number case-folded: its place in `read`
    // The rows of an account come one after another (on SQLite, and on
    // PostgreSQL as often as not): its number is looked up when it changes.
    QString lastSpelling;
    qsizetype last = -1;
    const auto accountOf = [&](const QVariant& v) -> Account& {
        const QString acNo = v.toString();
        if (last < 0 || acNo != lastSpelling) {
            // (A number PostgreSQL folded to lower case is its own key.)
            const QString folded = plainKey ? acNo : engineFoldedName(acNo);
            auto it = at.constFind(folded);
            if (it == at.cend()) {
                it = at.insert(folded, read.size());
                read.append(Account{acNo, AccountDays(side), false, QDate()});
            }
            last = *it;
            lastSpelling = acNo;
        }
        return read[last];
    };

    // Read in two statements (but where PostgreSQL must give the accounts
    // in its own order): the rows before the period summed by account, then
    // the period's rows, so that no statement groups the rows by a day
    // worked out of the date, which sorts every row read. SQLite reads both
    // in the order of the account index and sums the period's rows by day
    // as it goes; PostgreSQL hands the period's rows over as they are.
    const bool apart = sqlite || order == KindOrder::AnyOrder;
    byAccountChunks(source.account, accounts, [&](const QString& condition, const QVariantList& chosen) {
        if (apart) {
            const Rows beforeRows = rowsRead(QStringLiteral("%1%2 < ?").arg(kindIs, day), kindParam + QVariantList{periodFrom},
                                             condition, chosen);
            QSqlQuery before = db.query(
                QStringLiteral("SELECT %1, SUM(%2)%3 FROM %4 GROUP BY %1")
                    .arg(key, amount, withFirstRow ? QStringLiteral(", MIN(TranDate)") : QString(), beforeRows.sql),
                beforeRows.values);
            while (before.next()) {
                Account& a = accountOf(before.value(0));
                a.days.addOpening(before.value(1).toLongLong());
                a.before = true;
                if (withFirstRow)
                    a.first = storedDate(before.value(2));
            }
            const Rows dayRows = rowsRead(QStringLiteral("%1%2 >= ? AND %2 <= ?").arg(kindIs, day),
                                          kindParam + QVariantList{periodFrom, to}, condition, chosen);
            QSqlQuery days = db.query(
                QStringLiteral("SELECT %1, TranDate, %2 FROM %3%4")
                    .arg(key, sqlite ? QStringLiteral("SUM(%1)").arg(amount) : amount, dayRows.sql,
                         sqlite ? QStringLiteral(" GROUP BY %1, TranDate").arg(key) : QString()),
                dayRows.values);
            while (days.next())
                accountOf(days.value(0)).days.addDay(toDate(days.value(1)), days.value(2).toLongLong());
            return;
        }
        // In account order on PostgreSQL: one statement, the rows before
        // the period in one group an account, the period's by day.
        const Rows rowsToTheEnd =
            rowsRead(QStringLiteral("%1TranDate <= ?").arg(kindIs), kindParam + QVariantList{to}, condition, chosen);
        QSqlQuery q = db.query(
            QStringLiteral("SELECT %1, CASE WHEN TranDate < ? THEN NULL ELSE TranDate END AS TranDay, SUM(%2)%3 "
                           "FROM %4 GROUP BY %1, TranDay ORDER BY %1")
                .arg(key, amount, withFirstRow ? QStringLiteral(", MIN(TranDate)") : QString(), rowsToTheEnd.sql),
            QVariantList{periodFrom} + rowsToTheEnd.values);
        while (q.next()) {
            Account& a = accountOf(q.value(0));
            if (q.value(1).isNull()) {
                a.days.addOpening(q.value(2).toLongLong());
                a.before = true;
                if (withFirstRow)
                    a.first = storedDate(q.value(3));
            } else {
                a.days.addDay(toDate(q.value(1)), q.value(2).toLongLong());
            }
        }
    }, accountsOf);

    // SQLite gave the accounts with rows before the period apart from the
    // rest: in account order again.
    if (sqlite && order == KindOrder::ByAccount)
        std::stable_sort(read.begin(), read.end(),
                         [](const Account& a, const Account& b) { return asciiCaseBlindLess(a.acNo, b.acNo); });
    QList<qint64> products(pieces.size());
    for (Account& a : read) {
        a.days.settle();
        for (qsizetype i = 0; i < pieces.size(); ++i)
            products[i] = productOf(a.days, pieces[i]);
        const QDate first = a.before || !withFirstRow ? a.first : storedDate(QVariant(a.days.firstDay()));
        each(a.acNo, products, withBalance ? a.days.closing() : 0, first);
    }
}

QString accountKey(const QString& acNo)
{
    return engineFoldedName(acNo);
}

} // namespace

double AccountFigures::of(const QString& acNo) const
{
    const auto it = m_index.constFind(accountKey(acNo));
    return it == m_index.cend() ? 0.0 : m_rows[*it].second;
}

void AccountFigures::append(const QString& acNo, double figure)
{
    m_index.insert(accountKey(acNo), m_rows.size());
    m_rows.append({acNo, figure});
}

QList<ProductSegment> interestSegments(const QString& Mode, const QDate& F, const QDate& T)
{
    if (!F.isValid() || !T.isValid() || F > T)
        return {};
    constexpr ProductKind D = ProductKind::Daily;
    constexpr ProductKind M = ProductKind::Monthly;
    const QDate N = firstOfMonth(F).addMonths(1);  // the 1st of the month after F's
    const QDate endOfF = N.addDays(-1);
    const QDate L = firstOfMonth(T);                 // the 1st of T's month
    const bool sameMonthNumber = F.month() == T.month();

    // The three-part modes: a first part month when F is not a 1st, every
    // whole calendar month between, and T's month from its 1st.
    const auto threeParts = [&](ProductKind ends, ProductKind middle) {
        QList<ProductSegment> s;
        QDate start = F;
        if (F.day() > 1) {
            s.append({F, endOfF, ends});
            start = N;
        }
        if (start < L)
            s.append({start, L.addDays(-1), middle});
        s.append({L, T, ends});
        return s;
    };

    if (Mode == QLatin1String("D"))
        return {{F, T, D}};
    if (Mode == QLatin1String("M"))
        return {{F, T, M}};
    if (Mode == QLatin1String("DMM")) {
        if (sameMonthNumber)
            return {{F, T, D}};
        if (F.day() > 1)
            return {{F, endOfF, D}, {N, T, M}};
        return {{F, T, M}};
    }
    if (Mode == QLatin1String("DMD")) {
        if (sameMonthNumber && F.year() == T.year())
            return {{F, T, D}};
        return threeParts(D, M);
    }
    if (Mode == QLatin1String("MMD")) {
        if (sameMonthNumber)
            return {{F, T, M}};
        return {{F, L.addDays(-1), M}, {L, T, D}};
    }
    if (Mode == QLatin1String("MDM")) {
        if (sameMonthNumber)
            return {{F, T, M}};
        return threeParts(M, D);
    }
    return {};
}

double CalcProduct(Database& db, const QString& AcNo, const QString& MType, const QDate& FromDate,
                   const QDate& ToDate, int ProductDay, ProductKind Kind, ProductRows Rows)
{
    if (!FromDate.isValid() || !ToDate.isValid() || FromDate > ToDate)
        return 0;
    const AccountDays days(db, AcNo, MType, FromDate, ToDate, Rows);
    return rupeesOf(productOf(days, piecesOf({{FromDate, ToDate, Kind}}, ProductDay).first()));
}

double CalcProductInterest(Database& db, const QString& AcNo, const QString& MType, const QString& Mode,
                           int ProductDay, double ROI, const QDate& FromDate, const QDate& ToDate, ProductRows Rows)
{
    const QList<ProductSegment> segments = interestSegments(Mode, FromDate, ToDate);
    if (segments.isEmpty())
        return 0;
    // The segments follow one another over [FromDate, ToDate]: the account's
    // rows of the period are read once.
    const AccountDays days(db, AcNo, MType, FromDate, ToDate, Rows);
    qint64 daily = 0;
    qint64 monthly = 0;
    for (const PieceOfPeriod& piece : piecesOf(segments, ProductDay))
        (piece.segment.kind == ProductKind::Daily ? daily : monthly) += productOf(days, piece);
    return interestOf(rupeesOf(daily), rupeesOf(monthly), ROI);
}

AccountFigures CalcKindProduct(Database& db, const QString& MType, const QDate& FromDate, const QDate& ToDate,
                               int ProductDay, ProductKind Kind, AccountFigures* balances, ProductRows Rows,
                               const QStringList* Accounts, QHash<QString, QDate>* FirstRows,
                               const AccountsSelect* AccountsOf, KindOrder Order)
{
    AccountFigures figures;
    if (!FromDate.isValid() || !ToDate.isValid() || FromDate > ToDate)
        return figures;
    everyAccountsProducts(
        db, MType, piecesOf({{FromDate, ToDate, Kind}}, ProductDay), ToDate, Rows, Accounts, balances != nullptr,
        [&](const QString& acNo, const QList<qint64>& products, qint64 balance, const QDate& first) {
            figures.append(acNo, rupeesOf(products[0]));
            if (balances)
                balances->append(acNo, rupeesOf(balance));
            if (FirstRows)
                FirstRows->insert(engineFoldedName(acNo.trimmed()), first);
        },
        FirstRows != nullptr, AccountsOf, Order);
    return figures;
}

AccountFigures CalcKindInterest(Database& db, const QString& MType, const QString& Mode, int ProductDay, double ROI,
                                const QDate& FromDate, const QDate& ToDate, ProductRows Rows)
{
    AccountFigures figures;
    const QList<ProductSegment> segments = interestSegments(Mode, FromDate, ToDate);
    if (segments.isEmpty())
        return figures;
    const QList<PieceOfPeriod> pieces = piecesOf(segments, ProductDay);
    everyAccountsProducts(db, MType, pieces, ToDate, Rows, nullptr, false, [&](const QString& acNo, const QList<qint64>& products, qint64, const QDate&) {
        qint64 daily = 0;
        qint64 monthly = 0;
        for (qsizetype i = 0; i < pieces.size(); ++i)
            (pieces[i].segment.kind == ProductKind::Daily ? daily : monthly) += products[i];
        figures.append(acNo, interestOf(rupeesOf(daily), rupeesOf(monthly), ROI));
    });
    return figures;
}

AccountFigures CalcKindInterest(Database& db, const QString& MType, const QString& Mode, int ProductDay,
                                const QHash<QString, double>& Rates, const QDate& FromDate, const QDate& ToDate,
                                ProductRows Rows)
{
    AccountFigures figures;
    const QList<ProductSegment> segments = interestSegments(Mode, FromDate, ToDate);
    if (segments.isEmpty() || Rates.isEmpty())
        return figures;
    QStringList accounts;
    QHash<QString, double> rateOf;
    for (auto it = Rates.cbegin(); it != Rates.cend(); ++it) {
        accounts << it.key();
        rateOf.insert(engineFoldedName(it.key()), it.value());
    }
    const QList<PieceOfPeriod> pieces = piecesOf(segments, ProductDay);
    everyAccountsProducts(db, MType, pieces, ToDate, Rows, &accounts, false,
                          [&](const QString& acNo, const QList<qint64>& products, qint64, const QDate&) {
                              qint64 daily = 0;
                              qint64 monthly = 0;
                              for (qsizetype i = 0; i < pieces.size(); ++i)
                                  (pieces[i].segment.kind == ProductKind::Daily ? daily : monthly) += products[i];
                              figures.append(acNo, interestOf(rupeesOf(daily), rupeesOf(monthly),
                                                              rateOf.value(engineFoldedName(acNo))));
                          });
    return figures;
}

QHash<QString, QDate> KindFirstRowDates(Database& db, const QString& MType, ProductRows Rows,
                                        const QStringList* Accounts)
{
    QHash<QString, QDate> first;
    const RowsOf source = rowsOf(Rows);
    const QVariantList params = source.byKind ? QVariantList{MType} : QVariantList();
    if (Accounts && db.engine() == Engine::SQLite) {
        // Each account's first row from its own range of the account index:
        // one step into the index, where a grouped read goes through every
        // row of every account asked for.
        const QString firstOf = QStringLiteral("(SELECT MIN(t.TranDate) FROM %1 t WHERE %2t.%3 = v.column1)")
                                    .arg(source.table,
                                         source.byKind ? QStringLiteral("t.M_Type = ? AND ") : QString(),
                                         source.account);
        byAccountChunks(source.account, Accounts, [&](const QString&, const QVariantList& chosen) {
            const QStringList marks(chosen.size(), QStringLiteral("(?)"));
            QSqlQuery q = db.query(QStringLiteral("SELECT v.column1, %1 FROM (VALUES %2) v")
                                       .arg(firstOf, marks.join(QStringLiteral(", "))),
                                   params + chosen);
            while (q.next())
                if (!q.value(1).isNull())
                    first.insert(engineFoldedName(q.value(0).toString().trimmed()), storedDate(q.value(1)));
        });
        return first;
    }
    byAccountChunks(source.account, Accounts, [&](const QString& condition, const QVariantList& chosen) {
        QSqlQuery q = db.query(QStringLiteral("SELECT %1, MIN(TranDate) FROM %2 WHERE %3%4 GROUP BY %1")
                                   .arg(source.account, source.table,
                                        source.byKind ? QStringLiteral("M_Type = ?") : QStringLiteral("1 = 1"),
                                        condition),
                               params + chosen);
        while (q.next())
            first.insert(engineFoldedName(q.value(0).toString().trimmed()), storedDate(q.value(1)));
    });
    return first;
}

double CalcInterest(Database& db, const QString& AcNo, const QString& MType, const QString& Mode, int ProductDay,
                    double ROI, const QDate& FromDate, const QDate& ToDate, ProductRows Rows)
{
    return CalcProductInterest(db, AcNo, MType, Mode, ProductDay, ROI, FromDate, ToDate, Rows);
}

int PolicyProductDay(Session& session, const QString& section)
{
    const QString text = session.PolicyIni.GetValue(section, QStringLiteral("ProductDay")).trimmed();
    if (text.isEmpty())
        return kRuleProductDay;
    bool ok = false;
    const double day = text.toDouble(&ok);
    if (!ok || !std::isfinite(day) || day != std::trunc(day))
        throw KoviraError(QStringLiteral("Policy.ini [%1] ProductDay is \"%2\", not a whole number: the interest "
                                         "cannot be worked out. %3")
                              .arg(section, text, policySettingHowTo(section, QStringLiteral("ProductDay"))));
    return wholeNumber(day);
}

InterestPolicy savingInterestPolicy(Session& session, const QString& kind)
{
    InterestPolicy p;
    p.mode = session.PolicyIni.GetValue(kind, QStringLiteral("Int_Type"));
    // An empty mode would give no interest at all: the saving kinds count
    // monthly products unless their section says otherwise.
    if (p.mode.isEmpty())
        p.mode = QStringLiteral("M");
    p.productDay = PolicyProductDay(session, kind);
    p.rate = settingNumber(session.PolicyIni.GetValue(kind, QStringLiteral("ROI")));
    return p;
}

namespace {
// `open`, where given, is set to whether the account's master row stands
// open on `asOn`, when the master was read for it; left alone otherwise.
DepositInterest depositDaysInterest(Session& session, const QString& kind, const QString& acNo, const QDate& asOn,
                                    std::optional<bool>* open = nullptr);
} // namespace

DepositInterest DepositInterestToDate(Session& session, const QString& kind, const QString& acNo, const QDate& asOn)
{
    const InterestMaster* m = InterestMasterOf(kind);
    if (!m || kind == QLatin1String("LOAN") || kind == QLatin1String("FIXD"))
        throw KoviraError(QStringLiteral("\"%1\" is not a kind of deposit whose interest runs by its products.")
                              .arg(kind));
    // The days' interest, and the stored runs' rows to the day on an open
    // account.
    std::optional<bool> open;
    DepositInterest days = depositDaysInterest(session, kind, acNo, asOn, &open);
    if (days.problem.isEmpty()) {
        if (!open)
            open = !session.db()
                        .records(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND (Cl_Dt IS NULL OR Cl_Dt > ?)")
                                     .arg(m->table, m->key),
                                 {acNo.trimmed(), dateParam(asOn)})
                        .isEmpty();
        if (*open) {
            days.stored = StoredRunsOwed(session.db(), kind, acNo, asOn).amount;
            days.interest = roundPaise(days.interest + days.stored) + 0.0;
        }
    }
    return days;
}

namespace {

DepositInterest depositDaysInterest(Session& session, const QString& kind, const QString& acNo, const QDate& asOn,
                                    std::optional<bool>* open)
{
    DepositInterest d;
    const InterestMaster* m = InterestMasterOf(kind);
    // A daily or monthly deposit earns what its own closing pays.
    if (kind == QLatin1String("PIPG") || kind == QLatin1String("PIMA"))
        return DepositClosingInterestToDate(session, kind, acNo, asOn);
    Database& db = session.db();
    const QString no = acNo.trimmed();
    const QList<QSqlRecord> row =
        db.records(QStringLiteral("SELECT Roi, Cl_Dt FROM %1 WHERE %2 = ?").arg(m->table, m->key), {no});
    if (open)
        *open = false;
    if (row.isEmpty())
        return d;
    // Closed by then: its closing settled what it had earned.
    if (const QDate closed = storedDate(row.first().value(1)); closed.isValid() && closed <= asOn)
        return d;
    if (open)
        *open = true;
    // An empty setting counts as a missing one: a saving kind reckons
    // monthly products, on the rules' product day, at no rate of the kind.
    const auto read = [&session, &kind](const char* key, const QString& otherwise) {
        const QString v = session.PolicyIni.GetValue(kind, QString::fromLatin1(key)).trimmed();
        return v.isEmpty() ? otherwise : v;
    };
    const QString mode = read("Int_Type", QStringLiteral("M"));
    const std::optional<qint64> day = parseTypedInteger(read("ProductDay", QString::number(kRuleProductDay)));
    const std::optional<double> kindRate = parseTypedDecimal(read("ROI", QStringLiteral("0")));
    if (!day || !kindRate) {
        d.problem = QStringLiteral("The interest settings of %1 (ProductDay, ROI) are not numbers: no interest is "
                                   "worked out for account %2.")
                        .arg(kind, no);
        return d;
    }
    // The account's own rate, as the interest run takes it; the kind's
    // rate when the account has none.
    const double own = row.first().value(0).toDouble();
    const double rate = own > 0 ? own : *kindRate;
    d.from = ReadInterestCover(db, kind, no).start;
    if (!d.from.isValid()) {
        d.problem = QStringLiteral("Account %1 of %2 has neither a last interest date nor an opening date: no "
                                   "interest is worked out for it.")
                        .arg(no, kind);
        return d;
    }
    d.interest = roundPaise(CalcInterest(db, no, kind, mode, int(*day), rate, d.from, asOn, ProductRows::Ledger));
    return d;
}

} // namespace

// ---------------------------------------------------------------------------
// Fixed deposits

namespace {

enum class SchemeKind { Simple, ReInvest, Pension };

struct Scheme {
    SchemeKind kind;
    int months;  // compounding period or payout months; 0: never compounds
};

Scheme schemeOf(const QString& name)
{
    static const QList<std::pair<QString, Scheme>> schemes = {
        {QStringLiteral("Simple"), {SchemeKind::Simple, 0}},
        {QStringLiteral("Re-Invest - 1"), {SchemeKind::ReInvest, 1}},
        {QStringLiteral("Re-Invest - 3"), {SchemeKind::ReInvest, 3}},
        {QStringLiteral("Re-Invest - 6"), {SchemeKind::ReInvest, 6}},
        {QStringLiteral("Special FD Scheme"), {SchemeKind::ReInvest, 6}},
        {QStringLiteral("Re-Invest - 12"), {SchemeKind::ReInvest, 12}},
        {QStringLiteral("Monthly Pension Scheme"), {SchemeKind::Pension, 1}},
        {QStringLiteral("Quaterly Pension Scheme"), {SchemeKind::Pension, 3}},
        {QStringLiteral("Half Yearly Pension Scheme"), {SchemeKind::Pension, 6}},
        {QStringLiteral("Yearly Pension Scheme"), {SchemeKind::Pension, 12}},
    };
    for (const auto& [schemeName, scheme] : schemes)
        if (schemeName == name)
            return scheme;
    return {SchemeKind::ReInvest, 0};
}

bool isYearEnd(const QDate& d)
{
    return d.month() == 3 && d.day() == 31;
}

} // namespace

const QStringList& FdSchemes()
{
    static const QStringList list{QStringLiteral("Simple"),
                                  QStringLiteral("Re-Invest - 1"),
                                  QStringLiteral("Re-Invest - 3"),
                                  QStringLiteral("Re-Invest - 6"),
                                  QStringLiteral("Re-Invest - 12"),
                                  QStringLiteral("Monthly Pension Scheme"),
                                  QStringLiteral("Quaterly Pension Scheme"),
                                  QStringLiteral("Half Yearly Pension Scheme"),
                                  QStringLiteral("Yearly Pension Scheme"),
                                  QStringLiteral("Special FD Scheme")};
    return list;
}

double FdInterestByScheme(Session& session, const QString& Scheme, double Amount, const QDate& FromDate,
                          const QDate& ToDate, double ROI, QString* pensionPayout)
{
    const QString intType = session.PolicyIni.GetValue(QStringLiteral("FIXD"), QStringLiteral("Int_Type"),
                                                       QStringLiteral("D"));
    // A day left empty in the settings is the rule's own day, as a missing
    // one is; text that is no number is refused by name.
    const int productDay = PolicyProductDay(session, QStringLiteral("FIXD"));

    const auto scheme = schemeOf(Scheme);
    if (scheme.kind == SchemeKind::Pension) {
        const double payout = RoundToStep(Amount * scheme.months * ROI / 1200.0, 0);
        if (pensionPayout)
            *pensionPayout = numberText(payout);
        return Amount;
    }
    if (!FromDate.isValid() || !ToDate.isValid())
        throw KoviraError(QStringLiteral("The interest of a fixed deposit needs its from and to dates."));

    if (scheme.kind == SchemeKind::Simple) {
        const bool daily = intType == QLatin1String("D");
        const auto interestOf = [&](double product) {
            return RoundToStep(daily ? product * ROI / 36500.0 : product * ROI / 1200.0, 0);
        };
        QDate d = FromDate;
        if (intType == QLatin1String("M") && FromDate.day() == productDay)
            d = d.addMonths(1);
        double product = 0;
        double interest = 0;
        // Interest is closed and rounded at every end of the financial year.
        for (; d <= ToDate; d = daily ? d.addDays(1) : d.addMonths(1)) {
            product += Amount;
            if (isYearEnd(d)) {
                interest += interestOf(product);
                product = 0;
            }
        }
        interest += interestOf(product);
        return Amount + interest;
    }

    // Re-investment: a month is counted for every step date before the day
    // before ToDate; every `months` months the interest joins the amount.
    const QDate last = ToDate.addDays(-1);
    double current = Amount;
    double product = 0;
    int counter = 0;
    for (QDate d = FromDate; d < last; d = d.addMonths(1)) {
        ++counter;
        product += current;
        if (counter == scheme.months) {
            current += product * ROI / 1200.0;
            product = 0;
            counter = 0;
        }
    }
    return RoundToStep(current + product * ROI / 1200.0, 0);
}

// ---------------------------------------------------------------------------
// Loans

namespace {

// A loan and its product's interest settings, as the charges read them.
struct LoanTerms {
    QDate secDate;
    double rate = 0;
    QString section;
    QString mode;
    int productDay = 0;
};

LoanTerms loanTerms(Session& session, const QString& Lno)
{
    Database& db = session.db();
    const QList<QSqlRecord> loan = db.records(QStringLiteral("SELECT l.SecDate, l.Roi, p.Code FROM LoanMast l "
                                                             "INNER JOIN Lo_Multi p ON p.Name = l.LoanType WHERE l.Lno = ?"),
                                              {Lno.trimmed()});
    if (loan.isEmpty())
        throw KoviraError(QStringLiteral("Loan %1 is not on the books, or its loan type has no product.").arg(Lno));
    LoanTerms t;
    t.secDate = storedDate(loan.first().value(0));
    const QVariant roi = loan.first().value(1);
    t.section = QStringLiteral("LOAN") + loan.first().value(2).toString().trimmed();
    if (!t.secDate.isValid())
        throw KoviraError(QStringLiteral("Loan %1 has no sanctioned date.").arg(Lno));
    const clsINI& policy = session.PolicyIni;
    t.mode = policy.GetValue(t.section, QStringLiteral("Int_Type"), QStringLiteral("D"));
    t.productDay = PolicyProductDay(session, t.section);
    // A loan without a rate of its own (none, or 0) is charged at its
    // product's, as the runs charge it.
    t.rate = !roi.isNull() && roi.toDouble() > 0
                 ? roi.toDouble()
                 : settingNumber(policy.GetValue(t.section, QStringLiteral("ROI"), QStringLiteral("0")));
    return t;
}

} // namespace

SanctionMonthPlan sanctionMonthPlan(const QString& mode, const QDate& secDate, const QDate& from, const QDate& upto)
{
    SanctionMonthPlan p;
    p.productsFrom = from;
    if (mode != QLatin1String("M") || !secDate.isValid() || !from.isValid())
        return p;
    const QDate monthEnd = firstOfMonth(secDate).addMonths(1).addDays(-1);
    if (from > monthEnd)
        return p;
    p.productsFrom = monthEnd.addDays(1);
    p.charged = from <= secDate && secDate <= upto;
    p.daysFrom = std::max(from, secDate);
    p.daysTo = std::min(upto, monthEnd);
    return p;
}

double SanctionMonthFactor(Session& session, const QString& section, const QDate& secDate)
{
    const QString key = secDate.day() <= 15 ? QStringLiteral("Dayup15") : QStringLiteral("Dayup30");
    const QString text = session.PolicyIni.GetValue(section, key).trimmed();
    if (text.isEmpty())
        throw KoviraError(QStringLiteral("Policy.ini [%1] %2 is empty: a loan sanctioned on %3 pays this factor of one "
                                         "month's interest for its month of sanction (1 a whole month, 0.5 half a "
                                         "month). Nothing was charged.")
                              .arg(section, key, secDate.toString(QStringLiteral("dd/MM/yyyy"))));
    return settingNumber(text);
}

double InterestOfDays(double amount, qint64 days, double rate)
{
    return RoundToStep(amount * double(days) * rate / 36500.0, 0) + 0.0;
}

double SanctionMonthCharge(Session& session, const QString& Lno, const QString& section, double rate,
                           const QDate& secDate, const SanctionMonthPlan& plan)
{
    const bool byDays = session.PolicyIni.GetValue(section, QStringLiteral("StartInt")).trimmed() == QLatin1String("D");
    if (!(byDays ? plan.daysFrom <= plan.daysTo && plan.daysFrom.isValid() : plan.charged))
        return 0;
    QString acNo = Lno.trimmed();
    const double balance = GetMemberBalances(session, QString(), LoanBalance, secDate, acNo);
    if (byDays) {
        const double days = double(plan.daysFrom.daysTo(plan.daysTo) + 1);
        return -RoundToStep(days * balance * rate / 36500.0, 0) + 0.0;
    }
    const double oneMonth = -RoundToStep(balance * rate / 1200.0, 0);
    return RoundToStep(SanctionMonthFactor(session, section, secDate) * oneMonth, 0) + 0.0;
}

namespace {

double periodCharge(Session& session, const QString& Lno, const LoanTerms& t, const QDate& from, const QDate& upto)
{
    if (!from.isValid() || !upto.isValid() || upto < from)
        return 0;
    const SanctionMonthPlan plan = sanctionMonthPlan(t.mode, t.secDate, from, upto);
    const double month = SanctionMonthCharge(session, Lno, t.section, t.rate, t.secDate, plan);
    const double rest = CalcInterest(session.db(), Lno.trimmed(), QStringLiteral("LOAN"), t.mode, t.productDay, t.rate,
                                     plan.productsFrom, upto);
    return month - rest + 0.0;
}

} // namespace

double LoanPeriodCharge(Session& session, const QString& Lno, const QDate& from, const QDate& upto)
{
    if (!from.isValid() || !upto.isValid() || upto < from)
        return 0;
    return periodCharge(session, Lno, loanTerms(session, Lno), from, upto);
}

OwedToDate LoanOwedToDate(Session& session, const QString& Lno, const QDate& AsOn, double closingFactor)
{
    // The loan and its product's terms, read once for its days.
    const LoanTerms terms = loanTerms(session, Lno);
    const QString no = Lno.trimmed();
    const InterestCover cover = ReadInterestCover(session.db(), QStringLiteral("LOAN"), no);
    if (!cover.start.isValid())
        throw KoviraError(QStringLiteral("Loan %1 has no sanctioned date.").arg(no));
    // A closing on the day charges the days to the day before, and a run
    // stored to the day itself with its own days.
    return AccountOwedToDate(session.db(), QStringLiteral("LOAN"), no, AsOn, AsOn.addDays(-1), cover,
                             [&](const QDate& from, const QDate& upto) {
                                 const double days = roundPaise(periodCharge(session, no, terms, from, upto));
                                 return closingFactor != 0 ? RoundToStep(days * closingFactor, 0) : days;
                             });
}

double LoanInterestToDate(Session& session, const QString& Lno, const QDate& AsOn)
{
    return LoanOwedToDate(session, Lno, AsOn).interest();
}

} // namespace kovira
