#include "interest/InterestRuns.h"

#include "books/InterestDateLock.h"
#include "core/StringHelpers.h"
#include "core/MasterLists.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/clsINI.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Balances.h"
#include "ledger/Interest.h"
#include "ledger/InterestPeriods.h"
#include "ledger/PostingChecks.h"
#include "ledger/Validations.h"
#include "loans/InstalmentDues.h"
#include "platform/Errors.h"
#include "platform/db/BoundText.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <map>
#include <optional>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Interest Calculation");

// The leading number of a setting's text; 0 when it has none.
double settingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == u'.' && !point))) {
        point = point || t[end] == u'.';
        ++end;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString setting(Session& session, const QString& section, const QString& key)
{
    return session.PolicyIni.GetValue(section, key, QString()).trimmed();
}

double settingValue(Session& session, const QString& section, const QString& key)
{
    return settingNumber(setting(session, section, key));
}

QString folded(const QString& acNo)
{
    return engineFoldedName(acNo.trimmed());
}

// A run stopped before it writes: a setting it needs is left empty.
[[noreturn]] void refuseSetting(Session& session, const QString& section, const QString& key, const QString& why)
{
    refuseWithNotice(session, kTitle,
                     QStringLiteral("Policy.ini [%1] %2 is empty: %3 Nothing was calculated and no interest date "
                                    "moved. %4")
                         .arg(section, key, why, policySettingHowTo(section, key)));
}

// The first few account numbers of a list, for a message.
QString someOf(const QStringList& acNos)
{
    constexpr qsizetype shown = 5;
    QString text = acNos.mid(0, shown).join(QStringLiteral(", "));
    if (acNos.size() > shown)
        text += QStringLiteral(" and %1 more").arg(acNos.size() - shown);
    return text;
}

// The rate of accounts without one of their own, [section] ROI; refused
// by name when some account needs it and it is empty or 0.
double kindRateFor(Session& session, const QString& section, const QStringList& withoutRate)
{
    const double rate = settingNumber(setting(session, section, QStringLiteral("ROI")));
    if (rate <= 0 && !withoutRate.isEmpty())
        refuseSetting(session, section, QStringLiteral("ROI"),
                      QStringLiteral("%1 account(s) have no rate of their own (%2), and the kind's rate is not set.")
                          .arg(withoutRate.size())
                          .arg(someOf(withoutRate)));
    return rate;
}

// The product mode a routine passes on; an empty one is refused by name
// when there are accounts to calculate.
QString modeFor(Session& session, const QString& section, bool needed)
{
    const QString mode = setting(session, section, QStringLiteral("Int_Type"));
    if (mode.isEmpty() && needed)
        refuseSetting(session, section, QStringLiteral("Int_Type"),
                      QStringLiteral("the interest method (D for daily products, M for monthly, or DMM, DMD, MMD, "
                                     "MDM) is not set."));
    return mode;
}

qint64 paiseOf(double rupees)
{
    return std::llround(rupees * 100.0);
}

// The interest of products in paise at a rate: daily x rate / 36500 plus
// monthly x rate / 1200, to whole rupees, halves going up (as
// CalcProductInterest gives it).
double interestOfProducts(qint64 daily, qint64 monthly, double rate)
{
    return RoundToStep(double(daily) / 100.0 * rate / 36500.0 + double(monthly) / 100.0 * rate / 1200.0, 0) + 0.0;
}

// A date from a year, a month and a day number that rolls over as calendar
// dates do (day 0 is the last day of the month before).
QDate rolledDate(int year, int month, int day)
{
    return QDate(year, month, 1).addDays(day - 1);
}

QDate monthEnd(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// The period of one account and its products.
struct AccountPeriod {
    QString acNo;
    QDate from;
    QDate to;
};
struct Products {
    qint64 daily = 0;
    qint64 monthly = 0;
};

// A group of at least this many accounts sharing one period takes its
// products from one pass over the kind's rows; a smaller one account by
// account.
constexpr qsizetype kSetFormFrom = 8;

// The daily and monthly products of each account over its own period, the
// period cut into pieces by the mode as CalcProductInterest cuts it. The
// accounts are grouped by period, and each large group is read from one
// pass over the kind's rows per piece (over only the group's accounts' rows
// when `onlyTheirRows`: one loan type's loans among every loan). With
// `theirRowsOf`, the group that every account joins (under "D" and "M")
// reads the rows of the accounts that sub-select names, which hold the
// group's own: one statement planned once, not one with a list of numbers.
QHash<QString, Products> periodProducts(Database& db, const QString& kind, const QString& mode, int productDay,
                                        const QList<AccountPeriod>& periods, ProductRows rows = ProductRows::Ledger,
                                        bool onlyTheirRows = false, const AccountsSelect* theirRowsOf = nullptr)
{
    QHash<QString, Products> out;
    if (periods.isEmpty())
        return out;
    // Under a mode of one piece ("D", "M") an account without rows before
    // its first day has the same product from any earlier day: it joins the
    // group of the earliest first day. Only accounts with rows before their
    // first day (a loan charged its sanction month apart) keep a group of
    // their own: the group's pass tells them by their first row, and they
    // are read again over their own period.
    QDate base = periods.first().from;
    for (const AccountPeriod& p : periods)
        base = std::min(base, p.from);
    const bool onePiece = mode == QLatin1String("D") || mode == QLatin1String("M");
    using Groups = std::map<std::pair<qint64, qint64>, QList<const AccountPeriod*>>;
    Groups groups;
    for (const AccountPeriod& p : periods) {
        const QDate from = onePiece ? base : p.from;
        groups[{from.toJulianDay(), p.to.toJulianDay()}].append(&p);
    }
    // The first rows of the accounts that joined an earlier group.
    QHash<QString, QDate> firstRow;
    const auto products = [&](const Groups& each, bool joined) {
        for (const auto& [range, members] : each) {
            const QDate from = QDate::fromJulianDay(range.first);
            const QDate to = QDate::fromJulianDay(range.second);
            const QList<ProductSegment> segments = interestSegments(mode, from, to);
            QStringList theirs;
            QStringList later;
            for (const AccountPeriod* p : members) {
                out.insert(folded(p->acNo), Products{});
                theirs << p->acNo;
                if (joined && p->from > from)
                    later << p->acNo;
            }
            const bool bySet = members.size() >= kSetFormFrom;
            // On SQLite the first rows are read apart (a step into each
            // account's range, cheaper than a minimum over every row of the
            // pass); on PostgreSQL the pass gives them.
            const bool firstApart = !bySet || db.engine() == Engine::SQLite;
            if (!later.isEmpty() && firstApart)
                firstRow.insert(KindFirstRowDates(db, kind, rows, &later));
            for (const ProductSegment& s : segments) {
                if (bySet) {
                    const bool bySelect = onlyTheirRows && joined && theirRowsOf;
                    const AccountFigures figures =
                        CalcKindProduct(db, kind, s.from, s.to, productDay, s.kind, nullptr, rows,
                                        onlyTheirRows && !bySelect ? &theirs : nullptr,
                                        later.isEmpty() || firstApart ? nullptr : &firstRow,
                                        bySelect ? theirRowsOf : nullptr, KindOrder::AnyOrder);
                    for (const AccountPeriod* p : members) {
                        Products& pr = out[folded(p->acNo)];
                        (s.kind == ProductKind::Daily ? pr.daily : pr.monthly) += paiseOf(figures.of(p->acNo));
                    }
                } else {
                    for (const AccountPeriod* p : members) {
                        Products& pr = out[folded(p->acNo)];
                        (s.kind == ProductKind::Daily ? pr.daily : pr.monthly) +=
                            paiseOf(CalcProduct(db, p->acNo, kind, s.from, s.to, productDay, s.kind, rows));
                    }
                }
            }
        }
    };
    products(groups, onePiece);
    if (!onePiece)
        return out;
    Groups own;
    for (const AccountPeriod& p : periods) {
        if (p.from <= base)
            continue;
        const auto it = firstRow.constFind(folded(p.acNo));
        if (it != firstRow.cend() && it->isValid() && *it < p.from)
            own[{p.from.toJulianDay(), p.to.toJulianDay()}].append(&p);
    }
    products(own, false);
    return out;
}

// One All_Inte row as a run fills it.
struct InteRow {
    QString acNo;
    double rate = 0;
    double cr = 0;
    double dr = 0;
    QString otherAc;
    QString interestAc;
    QVariant trAcNo;   // null except for fixed deposits
    QVariant trType;
    QDate from;
    QDate upTo;
};

// What every routine shares: the request, the progress, the outcome and the
// periods the run keeps in the accounts' interest records. Nidhi, whose
// members keep no interest date, knows its accounts already covered by
// stored interest.
struct Run {
    Session& session;
    Database& db;
    InterestRunRequest request;
    const InterestRunProgress& progress;
    InterestRunOutcome outcome;
    QSet<QString> covered;
    std::optional<RunCoverWriter> periods;

    bool isCovered(const QString& acNo) const { return covered.contains(folded(acNo)); }

    // Whether the run leaves the Nidhi member as it is because its interest
    // of the period is stored already (counted as left out).
    bool leavesOut(const QString& acNo)
    {
        if (!isCovered(acNo))
            return false;
        ++outcome.leftOut;
        return true;
    }

    // Whether the run leaves the account as it is: its interest is reckoned
    // to `end` already (`last`, the last day its record covers, on or after
    // it: counted as left out), or it has no start (counted apart). A run
    // over an earlier period than one covered charges nothing twice, and
    // one over a later period charges every day since the last covered.
    bool leavesOut(const QString& acNo, const QDate& last, const QDate& end)
    {
        if (!last.isValid()) {
            ++outcome.withoutStart;
            outcome.withoutStartAcNos << acNo.trimmed();
            return true;
        }
        if (last < end)
            return false;
        ++outcome.leftOut;
        return true;
    }
    bool leavesOut(const QString& acNo, const QDate& last) { return leavesOut(acNo, last, request.upTo); }

    // The days the run reckons an account's interest over, with the interest
    // it comes to (0 included): the account's record covers them. `held`:
    // the account's cover as the run read it, its master's row held.
    void cover(const QString& acNo, const InterestCover& held, const QDate& from, const QDate& to, double interest)
    {
        if (!periods)
            return;
        periods->add(acNo, held, from, to, interest);
        if (from < request.from) {
            ++outcome.fromEarlier;
            outcome.fromEarlierAcNos << acNo.trimmed();
        }
    }

    // The heads the rows of the kind name, checked against the chart before
    // the first row is stored: the interest head and the other head, each
    // of a Policy.ini key (or `otherSource` naming where the other comes
    // from).
    void headsOf(const QString& section, const QString& otherKey, const QString& otherHead = {},
                 const QString& otherSource = {})
    {
        Session& s = session;
        beforeFirstRow = [&s, section, otherKey, otherHead, otherSource] {
            SettingHead(s, section, QStringLiteral("Inte_Posting"));
            if (otherSource.isEmpty())
                SettingHead(s, section, otherKey);
            else
                RequireHead(s, otherHead, otherSource);
        };
    }

    void step(int done, int total, const QString& acNo, const QString& name) const
    {
        if (progress)
            progress(done, total, acNo, name);
    }

    // Rows are written a hundred to a statement; flush() writes the rest.
    QList<QVariantList> pending;
    // The check of the heads the rows name, made once before the first.
    std::function<void()> beforeFirstRow;
    qint64 totalPaise = 0;

    void add(const InteRow& r)
    {
        if (beforeFirstRow) {
            const std::function<void()> check = std::move(beforeFirstRow);
            beforeFirstRow = nullptr;
            check();
        }
        totalPaise += paiseOf(roundPaise(r.cr)) + paiseOf(roundPaise(r.dr));
        outcome.total = double(totalPaise) / 100.0;
        const QString kind = request.kind;
        pending << QVariantList{r.acNo.trimmed(), request.intDate, r.rate, roundPaise(r.cr), roundPaise(r.dr),
                                r.otherAc, r.interestAc, request.narration, kind, r.trAcNo, r.trType,
                                kind == QLatin1String("CSAV") ? QVariant(interestYearOf(request.upTo))
                                                              : QVariant(QMetaType(QMetaType::QString)),
                                dateParam(r.from), dateParam(r.upTo)};
        ++outcome.rows;
        if (pending.size() == 100)
            flush();
    }

    void flush()
    {
        if (pending.isEmpty())
            return;
        // The All_Inte columns in the order add() fills them, with their
        // types (PostgreSQL is told the type of a value in a list).
        static const std::pair<const char*, const char*> columns[] = {
            {"AcNo", "TEXT"},           {"Int_Date", "DATE"},         {"Int_Rate", "DOUBLE PRECISION"},
            {"Int_Amt_Cr", "DOUBLE PRECISION"}, {"Int_Amt_Dr", "DOUBLE PRECISION"}, {"Int_OtherAc", "TEXT"},
            {"Int_InterestAc", "TEXT"}, {"Int_Detail", "TEXT"},       {"Int_Type", "TEXT"},
            {"Int_TrAcNo", "TEXT"},     {"Int_TrType", "TEXT"},       {"Int_Year", "TEXT"},
            {"Int_FromDate", "DATE"},   {"Int_UpToDate", "DATE"}};
        constexpr int n = int(std::size(columns));
        static const QString rowAlone = [] {
            QStringList names;
            for (const auto& c : columns)
                names << QString::fromLatin1(c.first);
            return QStringLiteral("INSERT INTO All_Inte (%1) VALUES (%2)")
                .arg(names.join(QStringLiteral(", ")), QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")));
        }();
        const bool typed = db.engine() == Engine::PostgreSQL;
        const auto same = [](const QVariant& a, const QVariant& b) { return a.isNull() == b.isNull() && a == b; };
        // A value that every row of the statement shares (the date, the
        // narration, the heads...) is bound once; the rest row by row, from
        // a list of values. The account number always goes row by row.
        QStringList names;
        QStringList select;
        QVariantList params;
        QList<int> perRow;
        for (int c = 0; c < n; ++c) {
            names << QString::fromLatin1(columns[c].first);
            bool shared = c > 0;
            for (qsizetype r = 1; shared && r < pending.size(); ++r)
                shared = same(pending[r][c], pending[0][c]);
            if (shared) {
                select << (typed ? QStringLiteral("CAST(? AS %1)").arg(QLatin1String(columns[c].second))
                                 : QStringLiteral("?"));
                params << pending[0][c];
            } else {
                select << QStringLiteral("column%1").arg(perRow.size() + 1);
                perRow << c;
            }
        }
        // Each text is held to its column as in a row written alone; a
        // shared value once.
        checkBoundTexts(rowAlone, pending[0]);
        for (qsizetype r = 1; r < pending.size(); ++r) {
            QVariantList own(n);
            for (int c : perRow)
                own[c] = pending[r][c];
            checkBoundTexts(rowAlone, own);
        }
        QStringList row;
        for (int c : perRow)
            row << (typed ? QStringLiteral("CAST(? AS %1)").arg(QLatin1String(columns[c].second)) : QStringLiteral("?"));
        const QString oneRow = QStringLiteral("(") + row.join(QStringLiteral(", ")) + QStringLiteral(")");
        QStringList rows;
        for (const QVariantList& values : pending) {
            rows << oneRow;
            for (int c : perRow)
                params << values[c];
        }
        // Nothing reads the rows before the run's next statement: on
        // PostgreSQL the server writes them while the run goes on (a
        // failure stops the run at its next statement, and nothing of it
        // is kept).
        db.execAhead(QStringLiteral("INSERT INTO All_Inte (%1) SELECT %2 FROM (VALUES %3) v")
                    .arg(names.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")),
                         rows.join(QStringLiteral(", "))),
                params);
        pending.clear();
    }
};

// The accounts of the kind whose stored interest, posted or not, covers a
// day of the period.
QSet<QString> coveredAccounts(Database& db, const QString& kind, const QDate& from, const QDate& upTo)
{
    QSet<QString> set;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT AcNo FROM All_Inte WHERE Int_Type = ? "
                                          "AND Int_UpToDate >= ? AND Int_FromDate <= ?"),
                           {kind, from, upTo});
    while (q.next())
        set.insert(folded(q.value(0).toString()));
    return set;
}

// ---- the deposit kinds -------------------------------------------------

struct DepositMember {
    QString code;
    QString run;
    QString table;
    QString key;
    QString name;        // the holder's name column
    QString postingKey;  // the kind's head in its Policy.ini section
    bool rowWhenNothing; // a row also for an interest of 0
};

const QList<DepositMember>& depositMembers()
{
    static const QList<DepositMember> list{
        {"SAVE", "CalcSavingInterest", "SaveMast", "Sno", "Name", "SavePosting", false},
        {"CSAV", "CalcCsavInterest", "CsavMast", "CsNo", "MName", "SavePosting", false},
        {"OMSV", "CalcSpecialSavingInterest", "OMSaveMast", "Sno", "Name", "SavePosting", false},
        {"DSAV", "CalcDividendSavingInterest", "DSaveMast", "Sno", "Name", "SavePosting", false},
        {"PIMA", "CalcMonthlyDepositInterest", "PimaMast", "Num", "Name", "MonthlyPosting", true},
        {"PIPG", "CalcDailyDepositInterest", "PipdaMas", "Num", "Name", "DailyPosting", false},
    };
    return list;
}

const DepositMember* depositMember(const QString& code)
{
    for (const DepositMember& m : depositMembers())
        if (m.code == code)
            return &m;
    return nullptr;
}

// An open account as the deposit runs read it.
struct OpenAccount {
    QString acNo;
    QString name;
    QDate last;     // LastIntDate
    double rate = 0;
    double opProd = 0;
    InterestCover held;  // its cover as read, its row held
};

// The open accounts of the master, each with the last day its interest
// record covers (the day before its start, ChargeStartOf), their rows held
// until the run commits.
QList<OpenAccount> openAccounts(Run& run, const InterestMaster& m, const QString& name, const QString& extra = {})
{
    QList<OpenAccount> list;
    QSqlQuery q = run.db.query(QStringLiteral("SELECT %1, %2, LastIntDate, %5, Roi%4 FROM %3 WHERE Cl_Dt IS NULL "
                                              "ORDER BY %1%6")
                                   .arg(m.key, name, m.table,
                                        extra.isEmpty() ? QString() : QStringLiteral(", ") + extra, m.runOpened,
                                        HeldRowsSuffix(run.db, m.table)));
    while (q.next()) {
        OpenAccount a;
        a.acNo = q.value(0).toString().trimmed();
        a.name = q.value(1).toString().trimmed();
        a.held = OpenAccountCover(storedDate(q.value(2)), storedDate(q.value(3)));
        const QDate start = RunStartOf(storedDate(q.value(2)), storedDate(q.value(3)));
        a.last = start.isValid() ? start.addDays(-1) : QDate();
        a.rate = q.value(4).toDouble();
        if (!extra.isEmpty())
            a.opProd = q.value(5).toDouble();
        list << a;
    }
    return list;
}

void calcDepositKind(Run& run, const DepositMember& m)
{
    Session& session = run.session;
    const QString k = m.code;
    const QString otherAc = setting(session, k, m.postingKey);
    const QString interestAc = setting(session, k, QStringLiteral("Inte_Posting"));
    const QDate upTo = run.request.upTo;

    QList<OpenAccount> accounts;
    QList<AccountPeriod> periods;
    QStringList withoutRate;
    const InterestMaster& master = *InterestMasterOf(k);
    for (const OpenAccount& a : openAccounts(run, master, m.name)) {
        if (run.leavesOut(a.acNo, a.last))
            continue;
        accounts << a;
        periods << AccountPeriod{a.acNo, a.last.addDays(1), upTo};
        if (a.rate <= 0)
            withoutRate << a.acNo;
    }
    // The settings the accounts need, before any date moves: the daily and
    // monthly deposits have no method of their own.
    InterestPolicy policy;
    if (k == QLatin1String("PIMA") || k == QLatin1String("PIPG")) {
        policy.mode = modeFor(session, k, !accounts.isEmpty());
        policy.productDay = PolicyProductDay(session, k);
    } else {
        policy = savingInterestPolicy(session, k);
    }
    policy.rate = kindRateFor(session, k, withoutRate);
    run.headsOf(k, m.postingKey);
    const QHash<QString, Products> products =
        periodProducts(run.db, k, policy.mode, policy.productDay, periods,
                       k == QLatin1String("PIPG") ? ProductRows::DailyCollection : ProductRows::Ledger);
    int done = 0;
    for (const OpenAccount& a : accounts) {
        run.step(++done, int(accounts.size()), a.acNo, a.name);
        const double rate = a.rate > 0 ? a.rate : policy.rate;
        const Products p = products.value(folded(a.acNo));
        // The products count no day in debit: the interest is never below 0.
        const double interest = interestOfProducts(p.daily, p.monthly, rate);
        // Every account calculated is covered to the up-to date, with or
        // without a row.
        run.cover(a.acNo, a.held, a.last.addDays(1), upTo, interest);
        if (interest > 0 || m.rowWhenNothing)
            run.add({a.acNo, rate, interest, 0, otherAc, interestAc, {}, {}, a.last.addDays(1), upTo});
        ++run.outcome.accounts;
    }
}

// ---- the daily deposits on their opening product -----------------------

void calcDailyDepositOpening(Run& run)
{
    Session& session = run.session;
    const QDate U = run.request.upTo;
    QList<OpenAccount> accounts;
    QHash<QString, qsizetype> index;
    const InterestMaster& master = *InterestMasterOf(QStringLiteral("PIPG"));
    QStringList withoutRate;
    for (const OpenAccount& a : openAccounts(run, master, QStringLiteral("Name"), QStringLiteral("Op_Prod"))) {
        if (run.leavesOut(a.acNo, a.last))
            continue;
        index.insert(folded(a.acNo), accounts.size());
        accounts << a;
        if (a.rate <= 0)
            withoutRate << a.acNo;
    }
    const double kindRate = kindRateFor(session, QStringLiteral("PIPG"), withoutRate);
    run.headsOf(QStringLiteral("PIPG"), QStringLiteral("DailyPosting"));
    // Each account's balance changes by day, from one pass over the
    // collection rows.
    QList<QList<std::pair<QDate, qint64>>> changes(accounts.size());
    QSqlQuery q = run.db.query(QStringLiteral("SELECT Num, TranDate, COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) "
                                              "FROM PipgTran WHERE TranDate <= ? GROUP BY Num, TranDate "
                                              "ORDER BY Num, TranDate"),
                               {U});
    while (q.next()) {
        const auto it = index.constFind(folded(q.value(0).toString()));
        if (it == index.cend())
            continue;
        changes[*it].append({storedDate(q.value(1)), paiseOf(q.value(2).toDouble())});
    }
    const QString otherAc = setting(session, QStringLiteral("PIPG"), QStringLiteral("DailyPosting"));
    const QString interestAc = setting(session, QStringLiteral("PIPG"), QStringLiteral("Inte_Posting"));
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const OpenAccount& a = accounts[i];
        run.step(int(i) + 1, int(accounts.size()), a.acNo, a.name);
        const auto& rows = changes[i];
        const auto balanceOn = [&rows](const QDate& d) {
            qint64 b = 0;
            for (const auto& [day, change] : rows) {
                if (day > d)
                    break;
                b += change;
            }
            // A month's end in debit earns nothing.
            return double(std::max<qint64>(b, 0)) / 100.0;
        };
        double M = a.opProd;
        double D = 0;
        QDate S = a.last.addDays(1);
        // The first part month, up to the month's end or the up-to date,
        // whichever comes first.
        if (S.day() > 1) {
            const QDate E = std::min(monthEnd(S), U);
            D = balanceOn(E) * double(S.daysTo(E));
            S = E.addDays(1);
        }
        while (S < U) {
            const QDate E = monthEnd(S);
            if (E > U) {
                S = QDate(S.year(), S.month(), 1);
                D += balanceOn(U) * double(S.daysTo(U));
                break;
            }
            M += balanceOn(E);
            S = E.addDays(1);
        }
        const double rate = a.rate > 0 ? a.rate : kindRate;
        const double interest = RoundToStep(rate * M / 1200.0 + rate * D / 36500.0, 0) + 0.0;
        run.cover(a.acNo, a.held, a.last.addDays(1), U, interest);
        if (interest > 0)
            run.add({a.acNo, rate, interest, 0, otherAc, interestAc, {}, {}, a.last.addDays(1), U});
        ++run.outcome.accounts;
    }
}

// ---- Nidhi -----------------------------------------------------------------

void calcNidhi(Run& run)
{
    Session& session = run.session;
    const QString k = QStringLiteral("NIDH");
    const QString otherAc = setting(session, k, QStringLiteral("SavePosting"));
    const QString interestAc = setting(session, k, QStringLiteral("Inte_Posting"));
    const QDate F = run.request.from;
    const QDate U = run.request.upTo;
    const QList<QSqlRecord> members =
        run.db.records(QStringLiteral("SELECT Mno, Name FROM MMMember WHERE cl_Dt IS NULL ORDER BY Mno"));
    // The fund counts as a saving kind: monthly products unless its section
    // says otherwise, at its one rate.
    const InterestPolicy policy = savingInterestPolicy(session, k);
    if (policy.rate <= 0 && !members.isEmpty())
        refuseSetting(session, k, QStringLiteral("ROI"), QStringLiteral("the fund's rate of interest is not set."));
    const double rate = policy.rate;
    run.headsOf(k, QStringLiteral("SavePosting"));
    const AccountFigures interest = CalcKindInterest(run.db, k, policy.mode, policy.productDay, rate, F, U);
    int done = 0;
    for (const QSqlRecord& r : members) {
        const QString mno = r.value(0).toString().trimmed();
        run.step(++done, int(members.size()), mno, r.value(1).toString().trimmed());
        if (run.leavesOut(mno))
            continue;
        const double amount = interest.of(mno);
        if (amount > 0)
            run.add({mno, rate, amount, 0, otherAc, interestAc, {}, {}, F, U});
        ++run.outcome.accounts;
    }
}

// ---- fixed deposits --------------------------------------------------------

struct Deposit {
    QString fdrNo;
    QString name;
    QDate opened;
    QDate matures;
    QDate last;
    double rate = 0;
    double amount = 0;
    double monthly = 0;
    QString transferTo;
    QString trAcNo;
    InterestCover held;  // its cover as read, its row held
};

// The open deposits of the scheme that `where` selects, each with the last
// day its interest record covers (the day before its start), their rows
// held until the run commits.
QList<Deposit> deposits(Run& run, const QString& scheme, const QString& where, const QVariantList& params)
{
    QList<Deposit> list;
    QSqlQuery q = run.db.query(QStringLiteral("SELECT FdrNo, %1, Fd_Date, Matu_Date, LastIntDate, Roi, Fd_Amt, "
                                              "Mont_Amt, TransferTo, TrAcNo FROM FDMaster WHERE Cl_Dt IS NULL AND "
                                              "Scheme = ? AND %2 ORDER BY FdrNo%3")
                                   .arg(accountNameSql(QStringLiteral("'FIXD'"), QStringLiteral("FdrNo")), where,
                                        HeldRowsSuffix(run.db, QStringLiteral("FDMaster"))),
                               QVariantList{scheme} + params);
    while (q.next()) {
        Deposit d;
        d.fdrNo = q.value(0).toString().trimmed();
        d.name = q.value(1).toString().trimmed();
        d.opened = storedDate(q.value(2));
        d.matures = storedDate(q.value(3));
        d.held = OpenAccountCover(storedDate(q.value(4)), d.opened);
        const QDate start = RunStartOf(storedDate(q.value(4)), d.opened);
        d.last = start.isValid() ? start.addDays(-1) : QDate();
        d.rate = q.value(5).toDouble();
        d.amount = q.value(6).toDouble();
        d.monthly = q.value(7).toDouble();
        d.transferTo = q.value(8).toString().trimmed();
        d.trAcNo = q.value(9).toString().trimmed();
        list << d;
    }
    return list;
}

void calcFixedDeposits(Run& run)
{
    Session& session = run.session;
    const QString scheme = run.request.product.trimmed();
    const QDate U = run.request.upTo;
    // The deposits' method as their rules give it when the section names
    // none: daily products.
    QString mode = setting(session, QStringLiteral("FIXD"), QStringLiteral("Int_Type"));
    if (mode.isEmpty())
        mode = QStringLiteral("D");
    const int productDay = PolicyProductDay(session, QStringLiteral("FIXD"));
    const QString otherAc = setting(session, QStringLiteral("FIXD"), scheme);
    const QString interestAc = setting(session, QStringLiteral("FIXD"), QStringLiteral("Inte_Posting"));
    QList<Deposit> list;
    QList<AccountPeriod> periods;
    QStringList withoutRate;
    const QString reached = QStringLiteral("Fd_Date <= ?");
    for (const Deposit& d : deposits(run, scheme, reached, {U})) {
        const QDate end = d.matures.isValid() && d.matures < U ? d.matures : U;
        if (run.leavesOut(d.fdrNo, d.last, end))
            continue;
        list << d;
        periods << AccountPeriod{d.fdrNo, d.last.addDays(1), end};
        if (d.rate <= 0)
            withoutRate << d.fdrNo;
    }
    // A deposit's rate is its own, fixed when it was opened.
    if (!withoutRate.isEmpty())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("%1 deposit(s) of the scheme \"%2\" have no rate of interest (%3): the rate "
                                        "is set on the deposit's master. Nothing was calculated and no interest date "
                                        "moved.")
                             .arg(withoutRate.size())
                             .arg(scheme, someOf(withoutRate)));
    // Each deposit the run reaches ends its period at its maturity when that
    // comes first.
    run.headsOf(QStringLiteral("FIXD"), scheme);
    // One pass over every deposit's rows, the other schemes' passed over: a
    // search of the scheme's deposits among them costs more than their rows.
    const QHash<QString, Products> products =
        periodProducts(run.db, QStringLiteral("FIXD"), mode, productDay, periods);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Deposit& d = list[i];
        const AccountPeriod& period = periods[i];
        run.step(int(i) + 1, int(list.size()), d.fdrNo, d.name);
        const Products p = products.value(folded(d.fdrNo));
        const double interest = interestOfProducts(p.daily, p.monthly, d.rate);
        run.cover(d.fdrNo, d.held, period.from, period.to, interest);
        if (interest > 0)
            run.add({d.fdrNo, d.rate, interest, 0, otherAc, interestAc, QString(""), QString(""), period.from,
                     period.to});
        ++run.outcome.accounts;
    }
}

void calcPensionDeposits(Run& run)
{
    Session& session = run.session;
    const QString scheme = run.request.product.trimmed();
    const QDate F = run.request.from;
    const QDate U = run.request.upTo;
    const QString otherAc = setting(session, QStringLiteral("FIXD"), scheme);
    const QString interestAc = setting(session, QStringLiteral("FIXD"), QStringLiteral("Inte_Posting"));
    const QString reached = QStringLiteral("Matu_Date >= ? AND Fd_Date <= ?");
    QList<Deposit> list;
    QStringList withoutRate;
    for (const Deposit& d : deposits(run, scheme, reached, {F, U})) {
        const QDate end = d.matures <= U ? d.matures : U;
        if (run.leavesOut(d.fdrNo, d.last, end))
            continue;
        list << d;
        if (d.rate <= 0)
            withoutRate << d.fdrNo;
    }
    const double kindRate = kindRateFor(session, QStringLiteral("FIXD"), withoutRate);
    run.headsOf(QStringLiteral("FIXD"), scheme);
    int done = 0;
    for (const Deposit& d : list) {
        run.step(++done, int(list.size()), d.fdrNo, d.name);
        // A whole period of the scheme pays the monthly payout; a part of one
        // (the deposit opened or matured inside it, or days owed from before
        // it) pays by its days.
        const QDate start = std::max(d.last.addDays(1), d.opened);
        const QDate end = d.matures <= U ? d.matures : U;
        double amount = 0;
        if (start == F && d.matures >= U) {
            amount = d.monthly;
        } else {
            const qint64 days = start.daysTo(end) + 1;
            if (days > 0)
                amount = InterestOfDays(d.amount, days, d.rate > 0 ? d.rate : kindRate);
        }
        run.cover(d.fdrNo, d.held, d.last.addDays(1), end, amount);
        if (amount > 0)
            run.add({d.fdrNo, d.rate > 0 ? d.rate : kindRate, amount, 0, otherAc, interestAc, d.trAcNo,
                     d.transferTo, start, end});
        ++run.outcome.accounts;
    }
}

// ---- loans -----------------------------------------------------------------

struct Loan {
    QString lno;
    QString type;   // LoanType
    QString name;
    QDate sanctioned;
    QDate instFrom;
    QDate start;    // the first day its interest record has not covered
    double rate = 0;     // Roi
    double instAmt = 0;
    double loanAmt = 0;
    QString frmAcNo;
    InterestCover held;  // its cover as read, its row held

    // The last day its interest record covers (invalid: no start).
    QDate last() const { return start.isValid() ? start.addDays(-1) : QDate(); }
};

// The open loans of the types that are not locked, each with the first day
// its interest record has not covered (the day after its last interest
// date; a loan never charged from its first payout, else its sanction), in
// loan number order, their rows held until the run commits.
QList<Loan> openLoans(Run& run, const QStringList& loanTypes)
{
    QList<Loan> list;
    Database& db = run.db;
    QVariantList types;
    for (const QString& t : loanTypes)
        types << t.trimmed();
    // The holder's name as GetAccountName gives it: the pledged deposit's
    // holder, else the borrower (joined, not looked up loan by loan).
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, CASE "
                                          "WHEN l.FrmType = 'PIPG' THEN (SELECT Name FROM PipdaMas WHERE Num = l.FrmAcNo LIMIT 1) "
                                          "WHEN l.FrmType = 'FIXD' THEN (SELECT Name FROM vwFDList WHERE FdrNo = l.FrmAcNo LIMIT 1) "
                                          "ELSE m.Name END, l.SecDate, l.InstFrom, l.Roi, l.InstAmt, "
                                          "l.LoanAmt, l.FrmAcNo, l.LoanType, l.LastIntDate, "
                                          "CASE WHEN l.LastIntDate IS NULL THEN (SELECT MIN(t.TranDate) FROM TranMast t "
                                          "WHERE t.AcNo = l.Lno AND %2) END FROM LoanMast l "
                                          "LEFT JOIN MMMember m ON m.Mno = l.Mno "
                                          "WHERE l.cl_Dt IS NULL AND l.LoanType IN (%1) AND COALESCE(l.IntLock, '') <> 'Y' "
                                          "ORDER BY l.Lno%3")
                               .arg(QStringList(types.size(), QStringLiteral("?")).join(u','),
                                    LoanPayoutCondition(QStringLiteral("t")), HeldRowsSuffix(db, QStringLiteral("l"))),
                           types);
    while (q.next()) {
        Loan l;
        l.lno = q.value(0).toString().trimmed();
        l.name = q.value(1).toString().trimmed();
        l.sanctioned = storedDate(q.value(2));
        l.instFrom = storedDate(q.value(3));
        l.rate = q.value(4).toDouble();
        l.instAmt = q.value(5).toDouble();
        l.loanAmt = q.value(6).toDouble();
        l.frmAcNo = q.value(7).toString().trimmed();
        l.type = q.value(8).toString().trimmed();
        const QDate paidOut = storedDate(q.value(10));
        l.held = OpenAccountCover(storedDate(q.value(9)), paidOut.isValid() ? paidOut : l.sanctioned);
        l.start = l.held.start;
        list << l;
    }
    return list;
}

// A loan type's settings: its section and heads.
struct LoanSection {
    QString section;
    QString loanHead;
    QString interestHead;
    double rate = 0;
};

LoanSection loanSection(Session& session, const QString& loanType)
{
    const QList<QSqlRecord> product =
        session.db().records(QStringLiteral("SELECT Code, LoanPost FROM Lo_Multi WHERE Name = ?"), {loanType});
    if (loanType.trimmed().isEmpty()) {
        // No type chosen: the list to choose from, and where its types are made.
        Notice(session, QStringLiteral("Error"),
               QStringLiteral("Loan Type is empty: choose the loan type to calculate from the Loan Type list (loan "
                              "types are set up in %1). Nothing was calculated.")
                   .arg(MasterListPath(MasterList::LoanTypes)),
               MessageIcon::Critical);
        throw Refused(QStringLiteral("no loan type"));
    }
    if (product.isEmpty()) {
        Notice(session, QStringLiteral("Error"), QStringLiteral("Unknown Loan Type can not Calculate, Process aborted"),
               MessageIcon::Critical);
        throw Refused(QStringLiteral("unknown loan type"));
    }
    LoanSection s;
    s.section = QStringLiteral("LOAN") + product.first().value(0).toString().trimmed();
    s.loanHead = product.first().value(1).toString().trimmed();
    if (s.loanHead.isEmpty())
        s.loanHead = setting(session, s.section, QStringLiteral("LoanPosting"));
    s.interestHead = setting(session, s.section, QStringLiteral("Inte_Posting"));
    s.rate = settingValue(session, s.section, QStringLiteral("ROI"));
    return s;
}

// A loan's balance at the end of a day (credit minus debit: negative while
// it owes).
double loanBalance(Session& session, const QString& lno, const QDate& d)
{
    QString acNo = lno;
    return GetMemberBalances(session, QString(), LoanBalance, d, acNo);
}

// The month interest of a loan sanctioned inside the period, charged apart:
// by days under StartInt "D", else one month's interest times Dayup15 or
// Dayup30. Rounded on the negative balance, so a half is dropped.
// The factor of one month's interest that a loan sanctioned on `sanctioned`
// pays for its month of sanction: Dayup15 (sanctioned on the 1st to the
// 15th) or Dayup30. Left empty, the month would be charged nothing without
// a word: refused by name (a 0 written is the society's choice).
double sanctionMonthFactor(Session& session, const QString& section, const QDate& sanctioned)
{
    const QString key = sanctioned.day() <= 15 ? QStringLiteral("Dayup15") : QStringLiteral("Dayup30");
    const QString text = setting(session, section, key);
    if (text.isEmpty())
        refuseSetting(session, section, key,
                      QStringLiteral("a loan sanctioned on %1 pays this factor of one month's interest for its month "
                                     "of sanction (1 a whole month, 0.5 half a month).")
                          .arg(sanctioned.toString(QStringLiteral("dd/MM/yyyy"))));
    return settingNumber(text);
}

// What a loan's month of sanction is charged by a period from its start to
// `upTo` (the sanction month's rule, sanctionMonthPlan), at the run's rate;
// an empty factor the month needs is refused by name first.
double sanctionMonth(Session& session, const Loan& l, const QString& section, double rate,
                     const SanctionMonthPlan& plan)
{
    // A period that reaches no day of the month of sanction charges it
    // nothing by either rule: the type's settings are not read again for
    // every loan.
    const bool daysOfTheMonth = plan.daysFrom.isValid() && plan.daysFrom <= plan.daysTo;
    if (!plan.charged && !daysOfTheMonth)
        return 0;
    if (plan.charged && setting(session, section, QStringLiteral("StartInt")) != QLatin1String("D"))
        sanctionMonthFactor(session, section, l.sanctioned);
    return SanctionMonthCharge(session, l.lno, section, rate, l.sanctioned, plan);
}


// Goes through the open loans of the run's loan type, read before their last
// interest dates move to the up-to date: every loan whose interest of the
// period is not stored is counted and handed to `charge`.
// The heads a loan type's rows name, checked at its first row: the
// product's loan head and [section] Inte_Posting.
void loanHeads(Run& run, const LoanSection& s, const QString& loanType)
{
    run.headsOf(s.section, QStringLiteral("LoanPosting"), s.loanHead,
                QStringLiteral("The loan head of the loan type \"%1\" (its Posting A/c, or [%2] LoanPosting)")
                    .arg(loanType, s.section));
}

// The rate of a type's loans without one of their own, refused by name
// when it is needed and not set.
void loanRates(Run& run, const LoanSection& s, const QList<Loan>& loans)
{
    QStringList withoutRate;
    for (const Loan& l : loans)
        if (l.rate <= 0 && l.start.isValid() && l.start <= run.request.upTo)
            withoutRate << l.lno;
    kindRateFor(run.session, s.section, withoutRate);
}

void eachLoan(Run& run, const LoanSection& s, const std::function<void(const Loan&)>& charge)
{
    const QStringList type{run.request.product.trimmed()};
    const QList<Loan> loans = openLoans(run, type);
    loanRates(run, s, loans);
    loanHeads(run, s, type.first());
    int done = 0;
    for (const Loan& l : loans) {
        run.step(++done, int(loans.size()), l.lno, l.name);
        if (run.leavesOut(l.lno, l.last()))
            continue;
        ++run.outcome.accounts;
        charge(l);
    }
}

// The row of a loan's interest of the period, from its start: the days its
// record covers from now on.
void addLoanInterest(Run& run, const LoanSection& s, const Loan& l, double rate, double amount)
{
    run.cover(l.lno, l.held, l.start, run.request.upTo, amount);
    if (amount > 0)
        run.add({l.lno, rate, 0, amount, s.loanHead, s.interestHead, {}, {}, l.start, run.request.upTo});
}

// The ordinary loan run of several loan types, prepared: each type's
// settings, its loans and what each is charged on.
struct OrdinaryLoans {
    struct Charge {
        qsizetype loan;  // in loans
        double rate;
        double baseRate;
        double part;
        bool charged;
    };
    struct Type {
        QString name;
        LoanSection s;
        QList<Loan> loans;
        QList<Charge> charges;
        int leftOut = 0;
        QHash<QString, Products> products;
    };
    QList<Type> types;
};

// Reads the open loans of every type at once, moves their dates in one
// statement and takes the products of the loans charged from one pass over
// the loans' rows for all the types that share a mode and a product day (of
// one type's loans only, when the run is of one type). Each type keeps its
// own rates, mode, product day and penalty.
OrdinaryLoans prepareLoans(Run& run, const QStringList& loanTypes)
{
    Session& session = run.session;
    const QDate U = run.request.upTo;
    struct Settings {
        QString mode;
        int productDay;
        bool penal;
        double penalPlus;
    };
    OrdinaryLoans out;
    QList<Settings> settings;
    QHash<QString, qsizetype> typeIndex;
    bool anyPenal = false;
    for (const QString& name : loanTypes) {
        OrdinaryLoans::Type t;
        t.name = name.trimmed();
        t.s = loanSection(session, t.name);
        const QString section = t.s.section;
        settings << Settings{setting(session, section, QStringLiteral("Int_Type")),
                             PolicyProductDay(session, section),
                             setting(session, section, QStringLiteral("DuePenTag")) == QLatin1String("Y"),
                             settingValue(session, section, QStringLiteral("DuePenPlusPer"))};
        anyPenal = anyPenal || settings.last().penal;
        typeIndex.insert(folded(t.name), out.types.size());
        out.types << t;
    }

    // The first row of the up-to month of every loan, for the repayment day.
    QHash<QString, std::pair<int, double>> firstOfMonth;
    if (anyPenal) {
        QSqlQuery q = run.db.query(QStringLiteral("SELECT AcNo, TranDate, Cr_Amt FROM TranMast WHERE M_Type = 'LOAN' "
                                                  "AND TranDate >= ? AND TranDate <= ? AND Retu_Date IS NULL "
                                                  "ORDER BY AcNo, TranDate, Rno"),
                                   {QDate(U.year(), U.month(), 1), monthEnd(U)});
        while (q.next()) {
            const QString key = folded(q.value(0).toString());
            if (!firstOfMonth.contains(key))
                firstOfMonth.insert(key, {storedDate(q.value(1)).day(), q.value(2).toDouble()});
        }
    }

    for (const Loan& l : openLoans(run, loanTypes)) {
        const auto it = typeIndex.constFind(folded(l.type));
        if (it != typeIndex.cend())
            out.types[*it].loans << l;
    }
    // What a type's loans need of its settings, before any date moves.
    for (qsizetype i = 0; i < out.types.size(); ++i) {
        const OrdinaryLoans::Type& t = out.types[i];
        const bool some = std::any_of(t.loans.cbegin(), t.loans.cend(),
                                      [U](const Loan& l) { return l.start.isValid() && l.start <= U; });
        modeFor(session, t.s.section, some);
        loanRates(run, t.s, t.loans);
    }
    // The periods of the charged loans, by the types' mode and product day.
    std::map<std::pair<QString, int>, QList<AccountPeriod>> periods;
    std::map<std::pair<QString, int>, QList<qsizetype>> typesOf;
    for (qsizetype i = 0; i < out.types.size(); ++i) {
        OrdinaryLoans::Type& t = out.types[i];
        const Settings& set = settings[i];
        const std::pair<QString, int> key{set.mode, set.productDay};
        typesOf[key] << i;
        for (qsizetype n = 0; n < t.loans.size(); ++n) {
            const Loan& l = t.loans[n];
            // A loan whose interest is reckoned to the up-to date or past it
            // (by a run, a receipt) owes none of the period.
            if (l.start.isValid() && l.start > U) {
                ++t.leftOut;
                continue;
            }
            const double base = l.rate > 0 ? l.rate : t.s.rate;
            double rate = base;
            if (set.penal && l.last().isValid() && l.instFrom.isValid() && l.last() >= l.instFrom) {
                const auto first = firstOfMonth.constFind(folded(l.lno));
                const int day = first != firstOfMonth.cend() && first->second >= l.instAmt ? first->first : 0;
                rate = RateWithDuePenalty(rate, day, set.penalPlus);
            }
            // Charged from its start, its month of sanction by the month's
            // rule once, whichever charge reaches it first.
            double part = 0;
            QDate start = l.start;
            const bool charged = l.sanctioned.isValid() && l.sanctioned <= U && l.start.isValid();
            if (charged) {
                const SanctionMonthPlan plan = sanctionMonthPlan(set.mode, l.sanctioned, l.start, U);
                part = sanctionMonth(session, l, t.s.section, rate, plan);
                start = plan.productsFrom;
            }
            t.charges << OrdinaryLoans::Charge{n, rate, base, part, charged};
            if (charged && start <= U)
                periods[key] << AccountPeriod{l.lno, start, U};
        }
    }
    for (const auto& [key, theirs] : periods) {
        const QList<qsizetype>& types = typesOf[key];
        // One type reads its own loans' rows (the loans of the type charged
        // are among the open loans its sub-select names); several read every
        // loan's rows once.
        const AccountsSelect typeLoans{QStringLiteral("SELECT Lno FROM LoanMast WHERE LoanType = ? AND cl_Dt IS NULL"),
                                       {out.types[types.first()].name}};
        const bool oneType = out.types.size() == 1;
        const QHash<QString, Products> products =
            periodProducts(run.db, QStringLiteral("LOAN"), key.first, key.second, theirs, ProductRows::Ledger, oneType,
                           oneType ? &typeLoans : nullptr);
        for (qsizetype i : types)
            out.types[i].products = products;
    }
    return out;
}

// Adds the rows of one type of a prepared ordinary loan run; the outcome is
// the type's.
void chargeLoans(Run& run, const OrdinaryLoans::Type& t)
{
    run.outcome = InterestRunOutcome{};
    run.outcome.run = QStringLiteral("CalcLoanInterest");
    run.outcome.leftOut = t.leftOut;
    run.totalPaise = 0;
    loanHeads(run, t.s, t.name);
    int done = 0;
    for (const OrdinaryLoans::Charge& c : t.charges) {
        const Loan& l = t.loans[c.loan];
        run.step(++done, int(t.charges.size()), l.lno, l.name);
        ++run.outcome.accounts;
        if (!c.charged)
            continue;
        const Products p = t.products.value(folded(l.lno));
        // The products of a loan count no day in credit: they are never
        // above 0, and the charge is what they come to.
        const double amount = -interestOfProducts(p.daily, p.monthly, c.rate) + 0.0;
        addLoanInterest(run, t.s, l, c.baseRate, std::max(0.0, amount + c.part));
    }
}

// Whole calendar months from a to b: the days of the month play no part.
int monthCount(const QDate& a, const QDate& b)
{
    return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
}

void calcLoansFixed(Run& run)
{
    Session& session = run.session;
    const QString loanType = run.request.product.trimmed();
    const LoanSection s = loanSection(session, loanType);
    const QDate U = run.request.upTo;
    const bool monthly = setting(session, s.section, QStringLiteral("Int_Type")) == QLatin1String("M");
    eachLoan(run, s, [&](const Loan& l) {
        QDate start = l.start;
        const double rate = l.rate > 0 ? l.rate : s.rate;
        if (!l.sanctioned.isValid() || l.sanctioned >= U || start > U)
            return;
        double part = 0;
        if (monthly) {
            // The month of sanction by its factor of one month on the loan
            // amount, once; the months after it flat.
            const SanctionMonthPlan plan = sanctionMonthPlan(QStringLiteral("M"), l.sanctioned, start, U);
            if (plan.charged) {
                part = RoundToStep(l.loanAmt * rate / 1200.0, 0);
                part = RoundToStep(sanctionMonthFactor(session, s.section, l.sanctioned) * part, 0) + 0.0;
            }
            start = plan.productsFrom;
        }
        const int months = start.day() == 1 ? monthCount(start.addDays(-1), U) : monthCount(start, U);
        const double flat = double(months) * l.loanAmt * rate / 1200.0;
        addLoanInterest(run, s, l, rate, std::max(0.0, RoundToStep(flat + part, 0) + 0.0));
    });
}

// A loan's rows as the notice run reads them.
struct LoanRow {
    QDate date;
    double cr = 0;
    double dr = 0;
    QDate returned;
};

// The debits of a loan in the as-on date's month, up to that date, whose
// cheque came back after it: they stand in the balance at that date though
// the money was not paid out.
double SumReturnedLoanDebits(const QList<LoanRow>& rows, const QDate& asOn)
{
    double returned = 0;
    for (const LoanRow& r : rows)
        if (r.date >= QDate(asOn.year(), asOn.month(), 1) && r.date <= asOn && r.returned.isValid()
            && r.returned > asOn)
            returned += r.dr;
    return returned;
}

void calcLoansWithNotices(Run& run)
{
    Session& session = run.session;
    const QString loanType = run.request.product.trimmed();
    const QDate U = run.request.upTo;
    const LoanSection s = loanSection(session, loanType);
    const QString dueDaySetting = setting(session, QStringLiteral("LOAN1"), QStringLiteral("DueDay"));
    const int dueDay = dueDaySetting.isEmpty() ? 10 : int(settingNumber(dueDaySetting));
    const QDate due = rolledDate(U.year(), U.month(), dueDay);
    const int productDay = PolicyProductDay(session, s.section);

    // The instalments due of every loan at the due date, from the due table
    // rebuilt for it; a run that fails has said why, and nothing is posted.
    if (!RunInstDue(session, {.InterestDate = due, .Option1 = true, .Option2 = false}))
        throw Refused(QStringLiteral("the instalment dues could not be worked out"));
    QHash<QString, double> dueInstalments;
    QSqlQuery dues = run.db.query(QStringLiteral("SELECT LNO, DUEINS FROM TmpDueIns"));
    while (dues.next())
        dueInstalments.insert(folded(dues.value(0).toString()), dues.value(1).toDouble());

    // The rows of the type's open loans, from one read.
    QHash<QString, QList<LoanRow>> rows;
    QSqlQuery q = run.db.query(QStringLiteral("SELECT t.AcNo, t.TranDate, t.Cr_Amt, t.Dr_Amt, t.Retu_Date FROM TranMast t "
                                              "WHERE t.M_Type = 'LOAN' AND t.TranDate <= ? AND t.AcNo IN "
                                              "(SELECT Lno FROM LoanMast WHERE LoanType = ? AND cl_Dt IS NULL) "
                                              "ORDER BY t.AcNo, t.TranDate"),
                               {std::max(U, due), loanType});
    while (q.next())
        rows[folded(q.value(0).toString())].append(
            {storedDate(q.value(1)), q.value(2).toDouble(), q.value(3).toDouble(), storedDate(q.value(4))});

    eachLoan(run, s, [&](const Loan& l) {
        const QList<LoanRow>& mine = rows[folded(l.lno)];
        const auto balance = [&mine](const QDate& d) {
            double b = 0;
            for (const LoanRow& r : mine)
                if (r.date <= d)
                    b += r.cr - r.dr;
            return b;
        };
        const double dueIns = dueInstalments.value(folded(l.lno));
        const double base = l.rate > 0 ? l.rate : s.rate;
        const double rate = dueIns >= 3 ? base + 2 : base;
        QDate start = l.start;
        if (!l.sanctioned.isValid() || l.sanctioned >= U || start > U)
            return;
        // The month of sanction by its rule once; the months after it on
        // their product day.
        const SanctionMonthPlan plan = sanctionMonthPlan(QStringLiteral("M"), l.sanctioned, start, U);
        const double part = sanctionMonth(session, l, s.section, rate, plan);
        start = plan.productsFrom;
        // One pass per month on the balance at the product day, less the
        // debits of the month whose cheque came back later; each pass runs
        // to its month's end or the up-to date, and the next from the 1st.
        double amount = 0;
        for (QDate d = start; d <= U; d = monthEnd(d).addDays(1)) {
            const QDate P = rolledDate(d.year(), d.month(), productDay);
            // A month the loan stands in credit is charged nothing.
            const double owed = std::max(0.0, -balance(P) - SumReturnedLoanDebits(mine, P));
            const QDate end = std::min(monthEnd(d), U);
            amount += RoundToStep(double(d.daysTo(end) + 1) * rate * owed / 36500.0, 0);
        }
        amount = RoundToStep(amount, 0) + 0.0;
        addLoanInterest(run, s, l, base, std::max(0.0, amount + part));
    });
}

} // namespace

const QList<InterestRunKind>& interestRunKinds()
{
    static const QList<InterestRunKind> list{
        {"optDD", "Daily Deposit", "PIPG", "Daily Deposit"},
        {"optMD", "Monthly Deposit", "PIMA", "Monthly Deposit"},
        {"optLN", "Loans", "LOAN", "Loan"},
        {"optCS", "Compulsory Saving", "CSAV", "Compulsory Saving"},
        {"optSA", "Saving", "SAVE", "Member Saving"},
        {"optFD", "Fix Deposit", "FIXD", "Fix Deposit"},
        {"optOMSV", "Other Misc. Saving", "OMSV", "Other Misc.Saving"},
        {"optDSAV", "Dividand Saving", "DSAV", "Dividand Saving"},
        {"optNIDH", "Nidhi", "NIDH", "Nidhi"},
    };
    return list;
}

const InterestRunKind* interestRunKindOf(const QString& code)
{
    for (const InterestRunKind& k : interestRunKinds())
        if (k.code == code)
            return &k;
    return nullptr;
}

bool isPensionScheme(const QString& scheme)
{
    static const QStringList pensions{"Monthly Pension Scheme", "Quaterly Pension Scheme",
                                      "Half Yearly Pension Scheme", "Yearly Pension Scheme"};
    return pensions.contains(scheme);
}

QString interestYearOf(const QDate& date)
{
    const int first = date.month() >= 4 ? date.year() : date.year() - 1;
    return QStringLiteral("%1-%2").arg(first).arg(first + 1);
}

QString InterestRunSummary(const InterestRunOutcome& o)
{
    QStringList lines{QStringLiteral("Process Over")};
    if (o.rows > 0)
        lines << QStringLiteral("%1 account(s) calculated; the interest of %2 of them, %3 in all, is stored for "
                                "posting on the Interest Transfer screen.")
                     .arg(o.accounts)
                     .arg(o.rows)
                     .arg(moneyText(o.total));
    else
        lines << QStringLiteral("%1 account(s) calculated; none of them earns or owes interest for this period, so "
                                "nothing is stored for posting.")
                     .arg(o.accounts);
    if (o.leftOut > 0)
        lines << QStringLiteral("%1 account(s) left out: their interest of this period is already calculated.")
                     .arg(o.leftOut);
    if (o.fromEarlier > 0)
        lines << QStringLiteral("%1 account(s) charged from before the from date: their interest was reckoned only "
                                "to an earlier day (%2), and every day since is charged once.")
                     .arg(o.fromEarlier)
                     .arg(someOf(o.fromEarlierAcNos));
    if (o.withoutStart > 0)
        lines << QStringLiteral("%1 open account(s) left out: they have no opening date (%2), and their interest "
                                "date stays as it is.")
                     .arg(o.withoutStart)
                     .arg(someOf(o.withoutStartAcNos));
    return lines.join(QLatin1Char('\n'));
}

QString InterestRunFor(Session& session, const QString& kind, const QString& product)
{
    if (const DepositMember* m = depositMember(kind)) {
        if (kind == QLatin1String("PIPG")
            && session.PolicyIni.GetValue(QStringLiteral("PIPG"), QStringLiteral("ProductType"), QStringLiteral("T"))
                       .trimmed()
                   == QLatin1String("L"))
            return QStringLiteral("CalcDailyDepositOpeningInterest");
        return m->run;
    }
    if (kind == QLatin1String("LOAN")) {
        const QVariant code = session.db().scalar(QStringLiteral("SELECT Code FROM Lo_Multi WHERE Name = ?"),
                                                  {product.trimmed()});
        const QString section = QStringLiteral("LOAN") + (code.isValid() && !code.isNull()
                                                              ? code.toString().trimmed()
                                                              : QStringLiteral("0"));
        const QString type = UpperKeyLetters(setting(session, section, QStringLiteral("IntCalcType")));
        if (type == QLatin1String("JOX"))
            return QStringLiteral("CalcLoanInterestWithNotices");
        if (type == QLatin1String("FIX"))
            return QStringLiteral("CalcLoanInterestFixed");
        return QStringLiteral("CalcLoanInterest");
    }
    if (kind == QLatin1String("FIXD"))
        return isPensionScheme(product.trimmed()) ? QStringLiteral("CalcFdPensionInterest")
                                                  : QStringLiteral("CalcFdInterest");
    if (kind == QLatin1String("NIDH"))
        return QStringLiteral("CalcNidhiInterest");
    return {};
}

namespace {

// The checks every run makes before it writes: the kind known, the interest
// date an open day, the dates given and in order.
void checkRunRequest(Session& session, const InterestRunRequest& request)
{
    const InterestRunKind* kind = interestRunKindOf(request.kind);
    if (!kind)
        refuseWithNotice(session, kTitle, QStringLiteral("Choose the kind of account to calculate."));
    if (!request.intDate.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Enter the interest store date as dd/mm/yyyy."));
    if (!CheckDayOpen(session, request.intDate, true))
        throw Refused(QStringLiteral("day not open"));
    if (!request.from.isValid() || !request.upTo.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Enter the from date and the up-to date as dd/mm/yyyy."));
    if (request.from > request.upTo)
        refuseWithNotice(session, kTitle, QStringLiteral("The from date %1 is after the up-to date %2.")
                                              .arg(request.from.toString(QStringLiteral("dd/MM/yyyy")),
                                                   request.upTo.toString(QStringLiteral("dd/MM/yyyy"))));
}

// Runs `body` over the run of the request in one transaction under the lock
// of its kind: a second desk running the same kind waits, then finds the
// rows of the first and leaves those accounts out.
template <class Body>
void inRun(Session& session, const InterestRunRequest& request, const InterestRunProgress& progress, Body body)
{
    Database& db = session.db();
    Transaction t(db);
    LockNumbering(db, QStringLiteral("InterestRun:") + request.kind);
    Run run{session, db, request, progress, {}, {}, {}};
    if (InterestMasterOf(request.kind))
        run.periods.emplace(db, request.kind, request.intDate);
    else
        run.covered = coveredAccounts(db, request.kind, request.from, request.upTo);
    body(run);
    run.flush();
    if (run.periods)
        run.periods->finish();
    t.commit();
}

} // namespace

InterestRunOutcome CalcInterestRun(Session& session, const InterestRunRequest& request,
                                   const InterestRunProgress& progress)
{
    checkRunRequest(session, request);
    if ((request.kind == QLatin1String("FIXD")) && request.product.trimmed().isEmpty())
        refuseWithNotice(session, kTitle,
                         ChooseFromMasterList(MasterList::FdSchemes, QStringLiteral("deposit scheme"),
                                              !DepositSchemes(session.db()).isEmpty()));

    const QString routine = InterestRunFor(session, request.kind, request.product);
    InterestRunOutcome outcome;
    inRun(session, request, progress, [&](Run& run) {
        run.outcome.run = routine;
        if (request.kind == QLatin1String("LOAN"))
            loanSection(session, request.product.trimmed());  // an unknown loan type changes nothing
        if (routine == QLatin1String("CalcDailyDepositOpeningInterest"))
            calcDailyDepositOpening(run);
        else if (const DepositMember* m = depositMember(request.kind))
            calcDepositKind(run, *m);
        else if (routine == QLatin1String("CalcLoanInterestWithNotices"))
            calcLoansWithNotices(run);
        else if (routine == QLatin1String("CalcLoanInterestFixed"))
            calcLoansFixed(run);
        else if (routine == QLatin1String("CalcLoanInterest"))
            chargeLoans(run, prepareLoans(run, {request.product.trimmed()}).types.first());
        else if (routine == QLatin1String("CalcFdPensionInterest"))
            calcPensionDeposits(run);
        else if (routine == QLatin1String("CalcFdInterest"))
            calcFixedDeposits(run);
        else if (routine == QLatin1String("CalcNidhiInterest"))
            calcNidhi(run);
        outcome = run.outcome;
    });
    return outcome;
}

QList<InterestRunOutcome> CalcLoanInterestRuns(Session& session, const InterestRunRequest& request,
                                               const QStringList& loanTypes, const InterestRunProgress& progress)
{
    InterestRunRequest loans = request;
    loans.kind = QStringLiteral("LOAN");
    checkRunRequest(session, loans);
    QStringList types;
    QSet<QString> seen;
    for (const QString& type : loanTypes) {
        if (seen.contains(folded(type)))
            continue;
        seen.insert(folded(type));
        types << type.trimmed();
        loanSection(session, type.trimmed());  // an unknown loan type changes nothing
    }
    QStringList routines;
    QStringList ordinary;
    for (const QString& type : types) {
        routines << InterestRunFor(session, loans.kind, type);
        if (routines.last() == QLatin1String("CalcLoanInterest"))
            ordinary << type;
    }
    QList<InterestRunOutcome> outcomes;
    inRun(session, loans, progress, [&](Run& run) {
        OrdinaryLoans prepared;
        if (!ordinary.isEmpty())
            prepared = prepareLoans(run, ordinary);
        qsizetype next = 0;
        for (qsizetype i = 0; i < types.size(); ++i) {
            run.request.product = types[i];
            if (routines[i] == QLatin1String("CalcLoanInterest")) {
                chargeLoans(run, prepared.types[next++]);
            } else {
                run.outcome = InterestRunOutcome{};
                run.totalPaise = 0;
                run.outcome.run = routines[i];
                if (routines[i] == QLatin1String("CalcLoanInterestWithNotices"))
                    calcLoansWithNotices(run);
                else
                    calcLoansFixed(run);
            }
            outcomes << run.outcome;
        }
    });
    return outcomes;
}

} // namespace kovira
