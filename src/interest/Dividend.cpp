#include "interest/Dividend.h"

#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountNo.h"
#include "ledger/Interest.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace kovira {

namespace {

constexpr int kProductDay = 10;
const QString kTitle = QStringLiteral("Dividand Utility");

// A quotient read at nine decimals, so binary noise never moves a half.
double cleaned(double value)
{
    return std::round(value * 1e9) / 1e9;
}

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

// The rows of a run, many to a statement. What every row of a run shares
// (the year, the dates, the rate, the head, the method) is bound once a
// statement, a member's own four values row by row. On PostgreSQL up to
// 8,000 rows go in one statement (32,006 values of the 65,535 the server
// takes), sent ahead: nothing reads the rows before the run's next
// statement, so the server writes them while the run goes on (a failure
// stops the run at its next statement, and nothing of it is kept). SQLite's
// driver binds a statement's values at a cost that grows faster than their
// number: there 250 rows (1,006 values) go in one.
class RowWriter {
public:
    RowWriter(Database& db, const DividendRun& run)
        : m_db(db), m_run(run), m_batch(db.engine() == Engine::PostgreSQL ? 8000 : 250)
    {
    }
    ~RowWriter() = default;

    void add(const QString& mno, double shAmt, double shProd, double divAmt)
    {
        m_params << mno << roundPaise(shAmt) << shProd << divAmt;
        if (++m_count == m_batch)
            flush();
    }
    void flush()
    {
        if (m_count == 0)
            return;
        // PostgreSQL is told the types of the shared values and of the first
        // row's; the other rows take their columns' types from it.
        const bool typed = m_db.engine() == Engine::PostgreSQL;
        const auto mark = [typed](const char* type) {
            return typed ? QStringLiteral("CAST(? AS %1)").arg(QLatin1String(type)) : QStringLiteral("?");
        };
        QString sql = QStringLiteral("INSERT INTO Dividand (Mno, Sh_Amt, Sh_Prod, Div_Amt, Div_Year, Div_Date, "
                                     "Div_Rate, Div_Ac, Div_Type, Div_OnDate) "
                                     "SELECT column1, column2, column3, column4, %1, %2, %3, %1, %1, %2 "
                                     "FROM (VALUES (%1, %3, %3, %3)")
                          .arg(mark("TEXT"), mark("DATE"), mark("DOUBLE PRECISION"));
        sql.reserve(sql.size() + m_count * 14);
        for (int i = 1; i < m_count; ++i)
            sql += QStringLiteral(", (?, ?, ?, ?)");
        sql += QStringLiteral(") v");
        const QVariantList shared{m_run.year,
                                  dateParam(m_run.declared),
                                  m_run.rate,
                                  m_run.head.trimmed(),
                                  m_run.method,
                                  m_run.method == DividendMethod::OnDateBalance ? dateParam(m_run.onDate)
                                                                                : dateParam(QDate())};
        m_db.execAhead(sql, shared + m_params);
        m_params.clear();
        m_count = 0;
    }

private:
    Database& m_db;
    const DividendRun& m_run;
    const int m_batch;
    QVariantList m_params;
    int m_count = 0;
};

// Every member with its share balance at the end of `asOf`, by member number.
QList<QPair<QString, double>> membersWithBalance(Database& db, const QDate& asOf, const QString& where,
                                                 const QVariantList& whereParams)
{
    const SqlFragment balances = accountBalancesSql(AccountKind::MEMB, asOf);
    QVariantList params = balances.params;
    params << whereParams;
    QList<QPair<QString, double>> members;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT m.Mno, COALESCE(b.Balance, 0) FROM MMMember m LEFT JOIN (") + balances.sql
                        + QStringLiteral(") b ON b.AcNo = m.Mno") + (where.isEmpty() ? QString() : " WHERE " + where)
                        + QStringLiteral(" ORDER BY m.Mno"),
                    params))
        members.append({r.value(0).toString().trimmed(), roundPaise(r.value(1).toDouble())});
    return members;
}

// A member's number as the database compares it: without regard to case
// or trailing blanks.
QString memberKey(const QString& mno)
{
    return engineFoldedName(mno.trimmed());
}

} // namespace

QHash<QString, double> monthlyProductsOfKind(Database& db, const QString& kind, const QDate& from, const QDate& to,
                                             int productDay, QHash<QString, double>* balances)
{
    // The interest runs' pass over a kind's rows gives every account's
    // monthly product and, from the same pass, its balance at the end. The
    // accounts are only looked up, so the pass asks for no order.
    AccountFigures yearEnd;
    const AccountFigures figures = CalcKindProduct(db, kind, from, to, productDay, ProductKind::Monthly,
                                                   balances ? &yearEnd : nullptr, ProductRows::Ledger, nullptr,
                                                   nullptr, nullptr, KindOrder::AnyOrder);
    // Keyed as members are looked up: "M001 " and "m001" are one account.
    QHash<QString, double> products;
    products.reserve(figures.size());
    for (const auto& [acNo, product] : figures.accounts()) {
        const QString key = memberKey(acNo);
        products.insert(key, roundPaise(products.value(key) + product));
    }
    if (balances)
        for (const auto& [acNo, balance] : yearEnd.accounts()) {
            const QString key = memberKey(acNo);
            balances->insert(key, roundPaise(balances->value(key) + balance));
        }
    return products;
}

QStringList dividendMethods()
{
    return {DividendMethod::MonthlyProduct, DividendMethod::CertificateValuation, DividendMethod::OnDateBalance};
}

std::optional<DividendPeriod> dividendPeriod(const QString& year)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(year.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int first = m.captured(1).toInt();
    const int second = m.captured(2).toInt();
    if (second != first + 1 || first < 1900)
        return std::nullopt;
    return DividendPeriod{QDate(first, 4, 1), QDate(second, 3, 31)};
}

bool dividendYearCalculated(Database& db, const QString& year)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Dividand WHERE Div_Year = ?"), {year.trimmed()}).toLongLong()
        > 0;
}

double dividendOnBalance(double rate, double base, double divisor)
{
    if (divisor == 0)
        return 0;
    const double value = cleaned(rate * base / divisor);
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return rounded == 0 ? 0.0 : rounded;
}

double dividendOnCertificates(double rate, double product)
{
    const double rounded = RoundToStep(cleaned(rate * product / 36500.0), 0);
    return rounded == 0 ? 0.0 : rounded;
}

double certificateProduct(const DividendPeriod& period, const QList<HeldCertificate>& certificates)
{
    double product = 0;
    for (const HeldCertificate& c : certificates) {
        if (!c.issued.isValid())
            continue;
        const QDate start = std::max(c.issued, period.start);
        const QDate end = (!c.returned.isValid() || c.returned > period.end) ? period.end : c.returned;
        if (end > period.start && start <= end)
            product += double(start.daysTo(end) + 1) * c.amount;
    }
    return product;
}

int CalcOnShareBalance(Session& session, const DividendRun& run, const DividendPeriod& period,
                       const DividendProgress& progress)
{
    Database& db = session.db();
    const bool byBalance = run.method == DividendMethod::OnDateBalance;
    QHash<QString, double> yearEnd;
    QHash<QString, double> bases;
    if (byBalance) {
        for (const auto& [mno, balance] : membersWithBalance(db, period.end, QString(), {}))
            yearEnd.insert(memberKey(mno), balance);
        for (const auto& [mno, balance] : membersWithBalance(db, run.onDate, QString(), {}))
            bases.insert(memberKey(mno), balance);
    } else {
        // One pass gives both the products and the year-end balances.
        bases = monthlyProductsOfKind(db, AccountKind::MEMB, period.start, period.end, kProductDay, &yearEnd);
    }
    QStringList members;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT Mno FROM MMMember ORDER BY Mno")))
        members << r.value(0).toString().trimmed();
    RowWriter writer(db, run);

    int done = 0;
    for (const QString& mno : members) {
        const QString key = memberKey(mno);
        const double base = bases.value(key);
        const double divisor = byBalance ? 100 : 1200;
        writer.add(mno, yearEnd.value(key), base, dividendOnBalance(run.rate, base, divisor));
        ++done;
        if (progress)
            progress(done, int(members.size()));
    }
    writer.flush();
    return done;
}

int CalcOnCertificates(Session& session, const DividendRun& run, const DividendPeriod& period,
                       const DividendProgress& progress)
{
    Database& db = session.db();
    QString where;
    QVariantList params;
    if (run.closedDuringYear) {
        where = QStringLiteral("(m.cl_Dt IS NULL OR m.cl_Dt > ?) AND m.Op_Dt <= ?");
        params = {dateParam(period.start), dateParam(period.end)};
    } else if (run.closedAfterYearEnd) {
        where = QStringLiteral("(m.cl_Dt IS NULL OR m.cl_Dt > ?) AND m.Op_Dt <= ?");
        params = {dateParam(period.end), dateParam(period.end)};
    } else {
        where = QStringLiteral("m.cl_Dt IS NULL AND m.Op_Dt <= ?");
        params = {dateParam(period.end)};
    }
    const QList<QPair<QString, double>> members = membersWithBalance(db, period.end, where, params);

    // Every certificate once, by member, rather than one query per member.
    QHash<QString, QList<HeldCertificate>> certificates;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT Mno, Sh_Date, Retu_Date, Sh_Amt FROM ShareReg WHERE Sh_Date <= ?"),
                    {dateParam(period.end)}))
        certificates[r.value(0).toString().trimmed()].append(
            {storedDate(r.value(1)), storedDate(r.value(2)), r.value(3).toDouble()});

    RowWriter writer(db, run);
    int written = 0;
    int done = 0;
    for (const auto& [mno, yearEnd] : members) {
        const double product = certificateProduct(period, certificates.value(mno));
        const double dividend = dividendOnCertificates(run.rate, product);
        if (dividend > 0) {
            writer.add(mno, yearEnd, product, dividend);
            ++written;
        }
        ++done;
        if (progress)
            progress(done, int(members.size()));
    }
    writer.flush();
    return written;
}

int CalcDividand(Session& session, const DividendRun& given, const DividendProgress& progress)
{
    DividendRun run = given;
    run.year = run.year.trimmed();
    run.head = run.head.trimmed();
    const std::optional<DividendPeriod> period = dividendPeriod(run.year);
    if (!period)
        refuse(session, QStringLiteral("Enter the dividend year as two years, the second after the first "
                                       "(for example 2010-2011)."));
    if (!run.declared.isValid())
        refuse(session, QStringLiteral("Enter the declaration date."));
    if (run.declared > session.WorkingDate || (run.method == DividendMethod::OnDateBalance && run.onDate > session.WorkingDate)) {
        ShowMessage(session, 43, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("date after the working date"));
    }
    if (!CheckDayOpen(session, run.declared, true))
        throw Refused(QStringLiteral("day not open"));
    if (!(run.rate > 0))
        refuse(session, QStringLiteral("Enter the dividend rate, a number above 0."));
    if (run.head.isEmpty())
        refuse(session, QStringLiteral("Type the Dividand A/c, the head the dividend is posted to: a head of the chart "
                                       "of accounts (Page Down chooses one)."));
    if (!HeadExists(session, run.head))
        refuse(session, QStringLiteral("The Dividand A/c \"%1\" is not a head of the chart of accounts: type a head "
                                       "of the chart, or choose one (Page Down).")
                            .arg(run.head));
    if (!dividendMethods().contains(run.method))
        refuse(session, QStringLiteral("Choose the method of the calculation."));
    if (run.method == DividendMethod::OnDateBalance && !run.onDate.isValid())
        refuse(session, QStringLiteral("Enter the date of the balance."));

    Database& db = session.db();
    Transaction t(db);
    // A second desk calculating the same year waits here, then finds the rows.
    LockNumbering(db, QStringLiteral("Dividand:") + run.year);
    if (dividendYearCalculated(db, run.year)) {
        Notice(session, QStringLiteral("Error"), QStringLiteral("Dividand already calculated, Please Remove first"),
               MessageIcon::Critical);
        throw Refused(QStringLiteral("year calculated"));
    }
    const int written = run.method == DividendMethod::CertificateValuation
        ? CalcOnCertificates(session, run, *period, progress)
        : CalcOnShareBalance(session, run, *period, progress);
    t.commit();
    return written;
}

std::optional<DividendRun> storedDividendRun(Database& db, const QString& year)
{
    const QList<QSqlRecord> rows =
        db.records(QStringLiteral("SELECT Div_Date, Div_Rate, Div_Ac, Div_Type, Div_OnDate FROM Dividand "
                                  "WHERE Div_Year = ? ORDER BY Mno"),
                   {year.trimmed()});
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = rows.first();
    DividendRun run;
    run.year = year.trimmed();
    run.declared = storedDate(r.value(0));
    run.rate = r.value(1).toDouble();
    run.head = r.value(2).toString().trimmed();
    run.method = r.value(3).toString().trimmed();
    run.onDate = storedDate(r.value(4));
    return run;
}

QStringList dividendYears(Database& db)
{
    QStringList years;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT DISTINCT Div_Year FROM Dividand WHERE Div_Year IS NOT NULL ORDER BY Div_Year")))
        years << r.value(0).toString().trimmed();
    return years;
}

} // namespace kovira
