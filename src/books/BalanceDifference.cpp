#include "books/BalanceDifference.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/LoanProducts.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlQuery>

namespace kovira {

namespace {

struct Scheme {
    const char* text;
    const char* kind;     // M_Type of the rows
    const char* accounts; // the accounts: number, date opened, date closed (or NULL)
    const char* numbers;  // their numbers alone
    const char* section;  // where its head is set
    const char* key;
};

const Scheme kSchemes[] = {
    {"Daily Deposit", "PIPG", "SELECT Num, Op_Dt, cl_Dt FROM PipdaMas", "SELECT Num FROM PipdaMas", "PIPG", "DailyPosting"},
    {"Monthly Deposit", "PIMA", "SELECT Num, Op_Dt, NULL FROM PimaMast", "SELECT Num FROM PimaMast", "PIMA", "MonthlyPosting"},
    {"Member/ Share", "MEMB", "SELECT Mno, Op_Dt, NULL FROM MMMember", "SELECT Mno FROM MMMember", "GENERAL", "Member"},
    {"Compulsory Saving", "CSAV", "SELECT CsNo, Op_Dt, NULL FROM CsavMast", "SELECT CsNo FROM CsavMast", "CSAV", "SavePosting"},
    {"Loans", "LOAN", "", "", "", ""},
    {"Saving Deposit", "SAVE", "SELECT Sno, Op_Dt, NULL FROM SaveMast", "SELECT Sno FROM SaveMast", "SAVE", "SavePosting"},
    {"Other Misc. Saving", "OMSV", "SELECT Sno, Op_Dt, NULL FROM OMSaveMast", "SELECT Sno FROM OMSaveMast", "OMSV", "SavePosting"},
    {"Dividand Saving", "DSAV", "SELECT Sno, Op_Dt, NULL FROM DSaveMast", "SELECT Sno FROM DSaveMast", "DSAV", "SavePosting"},
    {"Fix Deposit", "FIXD",
     "SELECT f.FdrNo, f.Fd_Date, NULL FROM FDMaster f WHERE EXISTS (SELECT 1 FROM FDMember h WHERE h.AcNo = f.AcNo)",
     "SELECT f.FdrNo FROM FDMaster f WHERE EXISTS (SELECT 1 FROM FDMember h WHERE h.AcNo = f.AcNo)", "FIXD", ""},
    {"Niddhi", "NIDH", "SELECT Mno, Op_Dt, NULL FROM MMMember", "SELECT Mno FROM MMMember", "NIDH", "SavePosting"},
};

const Scheme& schemeOf(const QString& text)
{
    for (const Scheme& s : kSchemes)
        if (text == QLatin1String(s.text))
            return s;
    throw KoviraError(QStringLiteral("Choose the type of accounts to compare."));
}

QString key(const QString& acNo)
{
    return engineFoldedName(acNo.trimmed());
}

} // namespace

const QStringList& DifferenceSchemes()
{
    static const QStringList list = [] {
        QStringList l;
        for (const Scheme& s : kSchemes)
            l << QString::fromLatin1(s.text);
        return l;
    }();
    return list;
}

QStringList SchemeHeads(Session& session, const QString& scheme, const QString& loanType)
{
    const Scheme& s = schemeOf(scheme);
    if (QLatin1String(s.kind) == QLatin1String("LOAN")) {
        const QString head = loanType.isEmpty() ? QString() : ProductLoanHead(session, loanType);
        return head.isEmpty() ? QStringList() : QStringList{head};
    }
    if (QLatin1String(s.kind) == QLatin1String("FIXD")) {
        // Each deposit scheme posts to the head its own key names.
        QStringList heads;
        QSqlQuery q = session.db().query(
            QStringLiteral("SELECT DISTINCT Scheme FROM FDMaster WHERE Scheme IS NOT NULL ORDER BY Scheme"));
        while (q.next()) {
            const QString head = session.PolicyIni.GetValue(QStringLiteral("FIXD"), q.value(0).toString().trimmed())
                                     .trimmed();
            if (!head.isEmpty() && !ContainsName(heads, head))
                heads << head;
        }
        return heads;
    }
    const QString head =
        session.PolicyIni.GetValue(QString::fromLatin1(s.section), QString::fromLatin1(s.key)).trimmed();
    return head.isEmpty() ? QStringList() : QStringList{head};
}

QList<DifferenceDay> PersonalGeneralDifference(Session& session, const QString& scheme, const QString& loanType,
                                               const QStringList& heads, const QDate& from, const QDate& to)
{
    const Scheme& s = schemeOf(scheme);
    QList<DifferenceDay> days;
    if (!from.isValid() || !to.isValid() || from > to)
        return days;
    Database& db = session.db();
    const QString kind = QString::fromLatin1(s.kind);
    const bool daily = kind == QLatin1String("PIPG");

    // The accounts with the day they count from and, for daily deposits, the
    // day they stop counting.
    struct Account {
        QDate opened;
        QDate closed;
        double balance = 0;
        bool noOpening = false;  // no opening day stored (not a former system's marker)
    };
    QHash<QString, Account> accounts;
    QSqlQuery q;
    QString numbers = QString::fromLatin1(s.numbers);
    QString master = QString::fromLatin1(s.accounts);
    QVariantList numberParams;
    if (kind == QLatin1String("LOAN")) {
        numbers = loanType.isEmpty()
                      ? QStringLiteral("SELECT l.Lno FROM LoanMast l WHERE EXISTS (SELECT 1 FROM MMMember m WHERE m.Mno = l.Mno)")
                      : QStringLiteral("SELECT Lno FROM LoanMast WHERE LoanType = ?");
        master = loanType.isEmpty() ? QStringLiteral("SELECT l.Lno, l.SecDate, NULL FROM LoanMast l WHERE EXISTS "
                                                     "(SELECT 1 FROM MMMember m WHERE m.Mno = l.Mno)")
                                    : QStringLiteral("SELECT Lno, SecDate, NULL FROM LoanMast WHERE LoanType = ?");
        if (!loanType.isEmpty())
            numberParams << loanType;
    }
    q = db.query(master, numberParams);
    while (q.next())
        accounts.insert(key(q.value(0).toString()),
                        Account{storedDate(q.value(1)), daily ? storedDate(q.value(2)) : QDate(), 0, q.value(1).isNull()});
    const auto counts = [](const Account& a, const QDate& d) {
        return a.opened.isValid() && a.opened <= d && (!a.closed.isValid() || a.closed > d);
    };

    // Balances at the end of the day before the range, and each day's
    // movement of each account within it.
    const QDate before = from.addDays(-1);
    double individual = 0;
    QHash<QDate, QList<std::pair<QString, double>>> moved;
    // Ledger kinds: each day's movement of the kind is kept, and so are the
    // accounts' months; only the rows of the accounts that do not count on
    // their day (not yet opened, or of no account of the scheme) are read,
    // and taken off the day's movement.
    QHash<QDate, double> kindMoved;
    if (daily) {
        q = db.query(QStringLiteral("SELECT Num, COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) FROM PipgTran "
                                    "WHERE TranDate <= ? GROUP BY Num"),
                     {before});
        while (q.next()) {
            const auto it = accounts.find(key(q.value(0).toString()));
            if (it != accounts.end())
                it->balance = q.value(1).toDouble();
        }
        q = db.query(QStringLiteral("SELECT Num, TranDate, COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) "
                                    "FROM PipgTran WHERE TranDate >= ? AND TranDate <= ? GROUP BY Num, TranDate"),
                     {from, to});
        while (q.next())
            moved[storedDate(q.value(1))] << std::pair{key(q.value(0).toString()), q.value(2).toDouble()};
        for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
            if (counts(*it, from))
                individual += it->balance;
    } else {
        // The accounts not counting on the range's first day. Those opened
        // after it, or with no opening day, have their rows in the range
        // before their opening read in one pass over the scheme's accounts;
        // those that never count (a former system's marker for a day, or of
        // none of the scheme's accounts) have the range's rows read by
        // account, below.
        const auto opensLater = [&](const Account& a) { return a.noOpening || a.opened > from; };
        QStringList aside;
        bool opening = false;
        for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
            if (counts(*it, from))
                continue;
            if (opensLater(*it))
                opening = true;
            else
                aside << it.key();
        }
        // The balance of the accounts counting on the first day. Where they
        // are most of the kind's accounts, it is the kind's as on the day
        // before (its day totals) less that of the accounts with figures then
        // that do not count (the scheme's, as their rows name them, and those
        // of none of the scheme's accounts), read for those accounts alone:
        // no row or kept month of an account that counts is read, however
        // many rows the society has. Else every account's balance is read
        // and those counting summed.
        const QDate rangeYear(from.year() - (from.month() < 4 ? 1 : 0), 4, 1);
        QStringList notCounting;
        qsizetype kindAccounts = 0;
        q = db.query(QStringLiteral("SELECT AcNo, MAX(Year) FROM AccountYearTotal WHERE %1 AND Year <= ? GROUP BY AcNo")
                         .arg(keptKeyIs(db, QStringLiteral("M_Type"))),
                     {kind, to});
        while (q.next()) {
            ++kindAccounts;
            const QString number = q.value(0).toString();
            const auto it = accounts.constFind(key(number));
            if (it == accounts.cend()) {
                notCounting << number;
                // Its rows in the range, below.
                if (storedDate(q.value(1)) >= rangeYear)
                    aside << number;
            } else if (!counts(*it, from)) {
                notCounting << number;
            }
        }
        // A balance as on the day before, to its account of the scheme (or
        // none).
        const auto balanceOf = [&](const QString& number) {
            const auto it = accounts.find(key(number));
            return it == accounts.end() ? nullptr : &*it;
        };
        if (notCounting.size() * 2 <= kindAccounts) {
            individual = kindBalance(db, kind, before);
            readAccountBalances(db, kind, before, notCounting, [&](const QString& number, double balance) {
                individual -= balance;
                if (Account* a = balanceOf(number))
                    a->balance += balance;
            });
        } else {
            const SqlFragment f = accountTotalsSql(db, kind, before, numbers, numberParams);
            q = db.query(
                QStringLiteral("SELECT f.AcNo, SUM(f.Credits) - SUM(f.Debits) FROM (%1) f GROUP BY f.AcNo").arg(f.sql),
                f.params);
            while (q.next()) {
                // The kept figures come for every account of the kind: the
                // scheme's alone are whole.
                Account* a = balanceOf(q.value(0).toString());
                if (!a)
                    continue;
                a->balance += q.value(1).toDouble();
                if (counts(*a, from))
                    individual += q.value(1).toDouble();
            }
        }
        if (opening) {
            // Each account's range of the account index, up to its opening
            // or the range's end.
            const bool pg = db.engine() == Engine::PostgreSQL;
            q = db.query(QStringLiteral("WITH a (n, o, c) AS (%1) SELECT t.AcNo, t.TranDate, "
                                        "COALESCE(SUM(t.Cr_Amt), 0) - COALESCE(SUM(t.Dr_Amt), 0) FROM a JOIN TranMast t "
                                        "ON t.M_Type = ? AND t.AcNo = a.n AND t.TranDate >= ? AND t.TranDate < %2 "
                                        "WHERE a.o IS NULL OR a.o > ? GROUP BY t.AcNo, t.TranDate")
                             .arg(master, pg ? QStringLiteral("LEAST(a.o, CAST(? AS DATE))")
                                             : QStringLiteral("COALESCE(min(a.o, ?), ?)")),
                         numberParams + QVariantList{kind, from, to.addDays(1)}
                             + (pg ? QVariantList{from} : QVariantList{to.addDays(1), from}));
            while (q.next()) {
                const QString a = key(q.value(0).toString());
                const QDate day = storedDate(q.value(1));
                const auto it = accounts.constFind(a);
                if (it != accounts.cend() && opensLater(*it) && !counts(*it, day))
                    moved[day] << std::pair{a, q.value(2).toDouble()};
            }
        }
        // The rows in the range of those that never count.
        constexpr qsizetype kAccountsPerRead = 200;
        for (qsizetype i = 0; i < aside.size(); i += kAccountsPerRead) {
            // Each account's range on its own, so that each reads its range
            // of the account index.
            QStringList each;
            QVariantList params;
            for (const QString& a : aside.mid(i, kAccountsPerRead)) {
                each << QStringLiteral("(M_Type = ? AND AcNo = ? AND TranDate >= ? AND TranDate <= ?)");
                params << kind << a << from << to;
            }
            q = db.query(QStringLiteral("SELECT AcNo, TranDate, COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) "
                                        "FROM TranMast WHERE %1 GROUP BY AcNo, TranDate")
                             .arg(each.join(QStringLiteral(" OR "))),
                         params);
            while (q.next())
                moved[storedDate(q.value(1))] << std::pair{key(q.value(0).toString()), q.value(2).toDouble()};
        }
        q = kindDayTotalsQuery(db, kind, from, to);
        while (q.next())
            kindMoved[storedDate(q.value(0))] += q.value(1).toDouble() - q.value(2).toDouble();
    }
    // Accounts that start or stop counting inside the range.
    QHash<QDate, QList<QString>> starts, stops;
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
        if (it->opened.isValid() && it->opened > from && it->opened <= to)
            starts[it->opened] << it.key();
        if (it->closed.isValid() && it->closed > from && it->closed <= to)
            stops[it->closed] << it.key();
    }

    QList<QList<HeadDay>> general;
    for (const QString& head : heads)
        general << headDayBalances(db, head, from, to);

    int i = 0;
    for (QDate d = from; d <= to; d = d.addDays(1), ++i) {
        if (d > from) {
            for (const QString& a : starts.value(d))
                if (counts(accounts[a], d))
                    individual += accounts[a].balance;
            for (const QString& a : stops.value(d))
                if (accounts[a].opened.isValid() && accounts[a].opened < d)
                    individual -= accounts[a].balance;
        }
        // Daily deposits: the counting accounts' movements; ledger kinds: the
        // kind's movement less that of the accounts not counting.
        individual += kindMoved.value(d);
        for (const auto& [a, amount] : moved.value(d)) {
            const auto it = accounts.find(a);
            const bool counted = it != accounts.end() && counts(*it, d);
            if (it != accounts.end())
                it->balance += amount;
            if (daily && counted)
                individual += amount;
            else if (!daily && !counted)
                individual -= amount;
        }
        DifferenceDay row;
        row.day = d;
        row.individual = roundPaise(individual);
        double g = 0;
        for (const QList<HeadDay>& h : general)
            g += h[i].closing;
        row.general = roundPaise(g);
        row.difference = roundPaise(row.individual - row.general);
        days << row;
    }
    return days;
}

} // namespace kovira
