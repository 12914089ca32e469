#include "ledger/DepositClosingInterest.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "core/clsINI.h"
#include "ledger/AccountBalance.h"
#include "ledger/InterestPeriods.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace kovira {

namespace {

const QString kPipg = QStringLiteral("PIPG");

QString policy(Session& session, const QString& section, const QString& key, const QString& def = QString())
{
    return session.PolicyIni.GetValue(section, key, def);
}

// A setting read as a number: empty is 0, anything else must be one.
double policyNumber(Session& session, const QString& section, const QString& key, const QString& def = QString())
{
    const QString text = policy(session, section, key, def).trimmed();
    if (text.isEmpty())
        return 0;
    const std::optional<double> n = parseTypedDecimal(text);
    if (!n)
        throw KoviraError(QStringLiteral("%1 of [%2] in Policy.ini, \"%3\", is not a number.").arg(key, section, text));
    return *n;
}

int policyWhole(Session& session, const QString& section, const QString& key, const QString& def = QString())
{
    return int(std::lround(policyNumber(session, section, key, def)));
}

QDate monthEnd(const QDate& d)
{
    return QDate(d.year(), d.month(), DaysInMonth(d));
}

// The end date moves to the first withdrawal when [PIPG] IntAftWith is "N";
// an empty value is written back as "Y" (writeDefaults).
QDate afterWithdrawalRule(Session& session, const ClosingInterestInput& in, const QDate& end, bool writeDefaults)
{
    const QString rule = policy(session, kPipg, QStringLiteral("IntAftWith"));
    if (rule.isEmpty() && writeDefaults)
        session.PolicyIni.WriteValue(kPipg, QStringLiteral("IntAftWith"), QStringLiteral("Y"));
    if (rule == QLatin1String("N"))
        return GetFirstWithdrawalDate(session.db(), in.kind, in.acNo, end);
    return end;
}

bool depositKind(const QString& kind)
{
    return kind == AccountKind::PIPG || kind == AccountKind::PIMA;
}

// The first day of a closing's interest: the first day the account's
// interest record has not covered; invalid when it has none.
QDate interestStart(Session& session, const ClosingInterestInput& in)
{
    return ReadInterestCover(session.db(), in.kind, in.acNo).start;
}

} // namespace

bool isSavingKind(const QString& kind)
{
    return kind == AccountKind::SAVE || kind == AccountKind::OMSV || kind == AccountKind::DSAV;
}

double roundHalfEvenWhole(double value)
{
    return std::nearbyint(roundPaise(value)) + 0.0;
}

double ClosingBalanceOn(Database& db, const QString& kind, const QString& acNo, const QDate& date)
{
    if (kind == AccountKind::PIPG)
        return dailyDepositBalance(db, acNo, date);
    return accountBalance(db, kind, acNo.trimmed(), date);
}

QDate GetFirstWithdrawalDate(Database& db, const QString& kind, const QString& acNo, const QDate& fallback)
{
    const QVariant first =
        kind == AccountKind::PIPG
            ? db.scalar(QStringLiteral("SELECT MIN(TranDate) FROM PipgTran WHERE Num = ? AND M_Type = 'PIPG' AND RptMod "
                                       "= 'PIPG'"),
                        {acNo.trimmed()})
            : db.scalar(QStringLiteral("SELECT MIN(TranDate) FROM TranMast WHERE M_Type = ? AND AcNo = ? AND Dr_Amt > 0 "
                                       "AND COALESCE(TranType, '') <> '**'"),
                        {kind, acNo.trimmed()});
    const QDate d = storedDate(first);
    return d.isValid() ? d : fallback;
}

MaturityDates DepositMaturityDates(const QDate& opened, const QString& periodText)
{
    bool ok = false;
    const double period = periodText.trimmed().toDouble(&ok);
    const int months = ok && std::isfinite(period) ? int(std::floor(period)) : 0;
    if (months <= 0 || !opened.isValid())
        return {};
    return {opened.addMonths(months), opened.addMonths(int(std::floor(period / 2)))};
}

QString ClosingInterestMethod(Session& session, const QString& kind)
{
    const QString mode = policy(session, kind, QStringLiteral("Int_Type")).trimmed();
    // A saving kind without a product mode reckons monthly, as its interest
    // runs do.
    if (mode.isEmpty() && isSavingKind(kind))
        return QStringLiteral("M");
    if (mode.isEmpty() && depositKind(kind))
        refuseWithNotice(session, QStringLiteral("Closing"),
                         QStringLiteral("The interest method of these deposits is not set: Policy.ini [%1] Int_Type "
                                        "is empty (D for daily products, M for monthly). The interest cannot be "
                                        "worked out, and nothing is closed. %2")
                             .arg(kind, policySettingHowTo(kind, QStringLiteral("Int_Type"))));
    return mode;
}

namespace {

ClosingInterestResult standardMethod(Session& session, const ClosingInterestInput& in, bool writeDefaults)
{
    ClosingInterestResult r;
    const QString mode = ClosingInterestMethod(session, in.kind);
    QDate end = in.closingDate;
    if (depositKind(in.kind)) {
        if (in.maturity.isValid() && in.closingDate >= in.maturity)
            end = in.maturity;
        end = end.addMonths(policyWhole(session, in.kind, QStringLiteral("ProductDiduct")));
        end = afterWithdrawalRule(session, in, end, writeDefaults);
        // The tenth-day rule of a monthly product.
        if (mode == QLatin1String("M") && end.day() == 10)
            end = end.addDays(-1);
    }
    r.endDate = end;
    r.startDate = interestStart(session, in);
    const int productDay = PolicyProductDay(session, in.kind);
    if (r.startDate.isValid())
        r.interest = CalcProductInterest(session.db(), in.acNo.trimmed(), in.kind, mode, productDay, in.roi,
                                         r.startDate, end,
                                         in.kind == AccountKind::PIPG ? ProductRows::DailyCollection
                                                                      : ProductRows::Ledger);
    r.recentProduct = in.totalProduct;
    r.recentDaily = in.totalProductDaily;
    r.totalProduct = in.openingProduct + r.recentProduct;
    r.totalDaily = r.recentDaily;
    r.dailyInterest = roundHalfEvenWhole(r.totalDaily * in.roi / 36500);
    // The opening monthly product of a daily or monthly deposit earns its
    // monthly interest on top of the period's.
    if (depositKind(in.kind))
        r.interest = roundHalfEvenWhole(r.totalProduct * in.roi / 1200) + r.interest;
    r.interest += 0.0;
    return r;
}

ClosingInterestResult mixedMethod(Session& session, const ClosingInterestInput& in, bool writeDefaults)
{
    Database& db = session.db();
    ClosingInterestResult r;
    double daily = 0;
    if (in.kind == AccountKind::PIPG)
        daily = db.scalar(QStringLiteral("SELECT Op_DailyProd FROM PipdaMas WHERE Num = ?"), {in.acNo.trimmed()}).toDouble();
    QDate e = in.closingDate.addMonths(policyWhole(session, kPipg, QStringLiteral("ProductDiduct")));
    e = afterWithdrawalRule(session, in, e, writeDefaults);
    r.endDate = e;
    r.startDate = interestStart(session, in);
    // The days after s count; without a first day, none does.
    QDate s = r.startDate.isValid() ? r.startDate.addDays(-1) : e;
    if (!r.startDate.isValid())
        daily = 0;
    const auto balance = [&](const QDate& d) { return ClosingBalanceOn(db, in.kind, in.acNo, d); };
    // The first part month, by its days, up to the month end or the end
    // date when that comes first.
    if (s.day() > 1) {
        const QDate stop = qMin(monthEnd(s), e);
        daily = double(s.daysTo(stop)) * balance(stop);
        s = stop.addDays(1);
    }
    double monthly = 0;
    while (s < e) {
        const QDate me = monthEnd(s);
        if (me > e) {
            s = QDate(me.year(), me.month(), 1);
            daily += double(s.daysTo(e)) * balance(e);
            break;
        }
        monthly += balance(me);
        s = me.addDays(1);
    }
    r.recentDaily = roundPaise(daily);
    r.totalDaily = r.recentDaily;
    r.dailyInterest = roundHalfEvenWhole(r.totalDaily * in.roi / 36500);
    r.recentProduct = roundPaise(monthly);
    r.totalProduct = roundPaise(in.openingProduct + r.recentProduct);
    r.interest = roundHalfEvenWhole(r.totalProduct * in.roi / 1200) + r.dailyInterest;
    return r;
}

ClosingInterestResult monthlyMethod(Session& session, const ClosingInterestInput& in, bool writeDefaults)
{
    Database& db = session.db();
    ClosingInterestResult r;
    QDate e = in.closingDate.addDays(-1);
    e = afterWithdrawalRule(session, in, e, writeDefaults);
    r.endDate = e;
    r.startDate = interestStart(session, in);
    QDate s = r.startDate.isValid() ? r.startDate : e;
    double monthly = 0;
    while (s < e) {
        const QDate me = monthEnd(s);
        if (me > e)
            break;
        monthly += ClosingBalanceOn(db, in.kind, in.acNo, me);
        s = me.addDays(1);
    }
    r.recentProduct = roundPaise(monthly);
    r.totalProduct = roundPaise(in.openingProduct + r.recentProduct);
    r.interest = roundHalfEvenWhole(r.totalProduct * in.roi / 1200);
    return r;
}

} // namespace

ClosingInterestResult CalcClosingInterest(Session& session, const ClosingInterestInput& in)
{
    return standardMethod(session, in, true);
}

ClosingInterestResult CalcInterestByMixedProduct(Session& session, const ClosingInterestInput& in)
{
    return mixedMethod(session, in, true);
}

ClosingInterestResult CalcInterestByMonthlyProduct(Session& session, const ClosingInterestInput& in)
{
    return monthlyMethod(session, in, true);
}

WeeklyInterest CalcInterestByWeeklyProduct(Session& session, const ClosingInterestInput& in)
{
    Database& db = session.db();
    const bool daily = in.kind == AccountKind::PIPG;
    QSqlQuery q = daily ? db.query(QStringLiteral("SELECT TranDate, Cr_Amt FROM PipgTran WHERE Num = ? ORDER BY "
                                                  "TranDate, Rno"),
                                   {in.acNo.trimmed()})
                        : db.query(QStringLiteral("SELECT TranDate, Cr_Amt FROM TranMast WHERE M_Type = ? AND AcNo = ? "
                                                  "ORDER BY TranDate, Rno"),
                                   {in.kind, in.acNo.trimmed()});
    double running = 0, p1 = 0, p2 = 0;
    QDate firstDate;
    bool first = true;
    while (q.next()) {
        const double credit = q.value(1).toDouble();
        if (first) {
            firstDate = storedDate(q.value(0));
            p2 = credit;
            first = false;
        }
        running += credit;
        p1 += running;
    }
    if (firstDate.isValid())
        for (int week = 0; week < 52; ++week)
            p2 += ClosingBalanceOn(db, in.kind, in.acNo, firstDate.addDays(1 + 7 * week));
    WeeklyInterest w;
    w.oldMethod = roundHalfEvenWhole(in.roi * p1 / 5200);
    w.newMethod = roundHalfEvenWhole(in.roi * p2 / 5200);
    w.difference = w.newMethod - w.oldMethod + 0.0;
    return w;
}


ClosingMethod ClosingMethodOf(Session& session, const QString& kind)
{
    const QString type = policy(session, kind, QStringLiteral("ProductType"), QStringLiteral("T"));
    if (type == QLatin1String("L"))
        return ClosingMethod::Mixed;
    if (type == QLatin1String("LL"))
        return ClosingMethod::Monthly;
    if (type == QLatin1String("W"))
        return ClosingMethod::Weekly;
    return ClosingMethod::Standard;
}

ClosingFigures ClosingInterestByMethod(Session& session, const ClosingInterestInput& in, ClosingMethod method,
                                       bool writeDefaults)
{
    ClosingFigures f;
    f.method = method;
    switch (method) {
    case ClosingMethod::Weekly:
        f.weekly = CalcInterestByWeeklyProduct(session, in);
        break;
    case ClosingMethod::Mixed:
        f.result = mixedMethod(session, in, writeDefaults);
        break;
    case ClosingMethod::Monthly:
        f.result = monthlyMethod(session, in, writeDefaults);
        break;
    case ClosingMethod::Standard:
        f.result = standardMethod(session, in, writeDefaults);
        break;
    }
    return f;
}

ClosingTerms DepositClosingTerms(Session& session, const QString& kind, const QDate& date, const QDate& maturity,
                                 const QDate& halfPeriod, const QString& accountRate)
{
    const auto read = [&](const char* key) { return policy(session, kind, QString::fromLatin1(key)); };
    // The kind's rate; an account of a kind without one keeps its own, as
    // the closing showed it, rather than earn nothing without a word.
    const QString kindRate = read("ROI").trimmed().isEmpty() ? accountRate : read("ROI");
    if (policy(session, kind, QStringLiteral("FixPolicy"), QStringLiteral("N")) != QLatin1String("Y")
        || !maturity.isValid())
        return {kindRate, read("commission"), read("StationeryCharges")};
    if (date >= maturity)
        return {kindRate, QString(), QString()};
    if (!halfPeriod.isValid() || date < halfPeriod)
        return {QString(), read("commission"), read("StationeryCharges")};
    const QString after = read("commission6");
    if (after.isEmpty())
        return {QString(), read("commission"), read("StationeryCharges")};
    return {QString(), after, read("StationeryCharges6")};
}

DepositInterest DepositClosingInterestToDate(Session& session, const QString& kind, const QString& acNo,
                                             const QDate& date)
{
    DepositInterest d;
    if (!depositKind(kind))
        throw KoviraError(QStringLiteral("\"%1\" is not a daily or monthly deposit.").arg(kind));
    const QString table = kind == AccountKind::PIPG ? QStringLiteral("PipdaMas") : QStringLiteral("PimaMast");
    const QString no = acNo.trimmed();
    const QList<QSqlRecord> row = session.db().records(
        QStringLiteral("SELECT Roi, Op_Dt, Period, Op_Prod, Cl_Dt FROM %1 WHERE Num = ?").arg(table), {no});
    if (row.isEmpty())
        return d;
    const QSqlRecord& m = row.first();
    // Closed by then: its closing settled what it had earned.
    if (const QDate closed = storedDate(m.value(4)); closed.isValid() && closed <= date)
        return d;
    const ClosingMethod method = ClosingMethodOf(session, kind);
    if (method == ClosingMethod::Standard && policy(session, kind, QStringLiteral("Int_Type")).trimmed().isEmpty()) {
        d.problem = QStringLiteral("The interest method of %1 (Int_Type) is not set: no interest is worked out for "
                                   "account %2.")
                        .arg(kind, no);
        return d;
    }
    const QString periodText = m.value(2).isNull() ? QString() : numberText(m.value(2).toDouble());
    const MaturityDates due = DepositMaturityDates(storedDate(m.value(1)), periodText);
    const QString own = m.value(0).isNull() ? QString() : numberText(m.value(0).toDouble());
    const QString rateText = DepositClosingTerms(session, kind, date, due.maturity, due.halfPeriod, own).roi.trimmed();
    const std::optional<double> rate = rateText.isEmpty() ? std::optional<double>(0) : parseTypedDecimal(rateText);
    if (!rate) {
        d.problem = QStringLiteral("The rate of %1 (ROI), \"%2\", is not a number: no interest is worked out for "
                                   "account %3.")
                        .arg(kind, rateText, no);
        return d;
    }
    ClosingInterestInput in;
    in.kind = kind;
    in.acNo = no;
    in.closingDate = date;
    in.maturity = due.maturity;
    in.roi = *rate;
    in.openingProduct = m.value(3).toDouble();
    try {
        const ClosingFigures f = ClosingInterestByMethod(session, in, method, false);
        d.from = method == ClosingMethod::Weekly ? ReadInterestCover(session.db(), kind, no).start : f.result.startDate;
        d.interest = method == ClosingMethod::Weekly ? f.weekly.newMethod : roundPaise(f.result.interest);
    } catch (const DbError&) {
        throw;
    } catch (const KoviraError& e) {
        d.problem = e.description();
    }
    return d;
}

} // namespace kovira
