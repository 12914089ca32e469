#include "closing/DailyMonthlyPaymentReports.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace kovira {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The kind's master and the sum of each account's rows, whatever their date.
struct KindSource {
    QString master;
    QString balances;   // AcNo, Bal
};

KindSource kindSource(const QString& kind)
{
    if (kind == AccountKind::PIPG)
        return {QStringLiteral("PipdaMas"),
                QStringLiteral("SELECT Num AS AcNo, SUM(Cr_Amt - Dr_Amt) AS Bal FROM PipgTran GROUP BY Num")};
    if (kind == AccountKind::PIMA)
        return {QStringLiteral("PimaMast"),
                QStringLiteral("SELECT AcNo, SUM(Cr_Amt - Dr_Amt) AS Bal FROM TranMast WHERE M_Type = 'PIMA' "
                               "GROUP BY AcNo")};
    throw KoviraError(QStringLiteral("\"%1\" is not a daily or monthly deposit kind.").arg(kind));
}

} // namespace

double ClosedDailyDeposit::deposit() const
{
    return roundPaise(paid.value_or(0) + commission.value_or(0) + stationery.value_or(0) - interest.value_or(0) +
                      loanAmount.value_or(0));
}

double ClosedDailyDeposit::depositPaid() const
{
    return roundPaise(deposit() + interest.value_or(0) - commission.value_or(0) - stationery.value_or(0));
}

QList<ClosedDailyDeposit> ClosedDailyDeposits(Database& db, const QDate& from, const QDate& to, const QString& agent)
{
    QString sql = QStringLiteral("SELECT Num, Ano, Name, cl_Dt FROM PipdaMas WHERE cl_Dt >= ? AND cl_Dt <= ?");
    QVariantList params{dateParam(from), dateParam(to)};
    if (!agent.isNull()) {
        sql += QStringLiteral(" AND Ano = ?");
        params << agent.trimmed();
    }
    sql += QStringLiteral(" ORDER BY cl_Dt, Num");
    QList<ClosedDailyDeposit> accounts;
    QSqlQuery q = db.query(sql, params);
    while (q.next()) {
        ClosedDailyDeposit a;
        a.num = text(q.value(0));
        a.ano = text(q.value(1));
        a.name = q.value(2).isNull() ? QString() : q.value(2).toString();
        a.closed = storedDate(q.value(3));
        accounts << a;
    }

    for (ClosedDailyDeposit& a : accounts) {
        QSqlQuery legs = db.query(QStringLiteral("SELECT TranType, Cr_Amt, Dr_Amt, Rec_No, TranDate FROM TranMast "
                                                 "WHERE RptMod = 'PCLO' AND M_Type = 'PIPG' AND AcNo = ? ORDER BY Rno"),
                                  {a.num});
        QVariant recNo, date;
        while (legs.next()) {
            if (!a.hasClosing) {
                recNo = legs.value(3);
                date = legs.value(4);
            }
            a.hasClosing = true;
            const QString type = text(legs.value(0));
            const double cr = legs.value(1).toDouble(), dr = legs.value(2).toDouble();
            if (type == TranCode::Interest && !a.interest)
                a.interest = cr;
            else if (type == TranCode::Commission && !a.commission)
                a.commission = dr;
            else if (type == TranCode::Stationery && !a.stationery)
                a.stationery = dr;
            else if (type == TranCode::Payout && !a.paid)
                a.paid = dr;
        }
        if (!a.hasClosing)
            continue;
        // The loan legs of this closing: a loan secured on the account,
        // cleared under the closing's voucher number on its date.
        QSqlQuery loan = db.query(
            QStringLiteral("SELECT TranType, Cr_Amt, Dr_Amt FROM TranMast WHERE RptMod = 'PCLO' "
                           "AND M_Type IN ('LOAN', 'LONI') AND Rec_No = ? AND TranDate = ? "
                           "AND AcNo IN (SELECT Lno FROM LoanMast WHERE FrmAcNo = ? AND FrmType = 'PIPG') ORDER BY Rno"),
            {recNo, date, a.num});
        while (loan.next()) {
            const QString type = text(loan.value(0));
            if (type == TranCode::Interest && !a.loanInterest)
                a.loanInterest = loan.value(2).toDouble();
            else if (type == TranCode::ClosingSettlement && !a.loanAmount)
                a.loanAmount = loan.value(1).toDouble();
        }
    }
    return accounts;
}

std::optional<QDate> MonthOfText(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate first(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (!first.isValid())
        return std::nullopt;
    return first;
}

double AgentMonthCollections::total() const
{
    double t = 0;
    for (double d : days)
        t += d;
    return roundPaise(t);
}

QList<AgentMonthCollections> AgentCollectionsOfMonth(Database& db, const QDate& month)
{
    const QDate first(month.year(), month.month(), 1);
    const int days = first.daysInMonth();
    QSqlQuery q = db.query(QStringLiteral("SELECT Ano, TranDate, SUM(Cr_Amt) FROM PipgTran WHERE RptMod = ? "
                                          "AND TranDate >= ? AND TranDate <= ? GROUP BY Ano, TranDate ORDER BY Ano"),
                           {WriterCode::PENT, dateParam(first), dateParam(first.addDays(days - 1))});
    QList<AgentMonthCollections> agents;
    while (q.next()) {
        const QString ano = text(q.value(0));
        if (agents.isEmpty() || !SameName(agents.last().ano, ano)) {
            AgentMonthCollections a;
            a.ano = ano;
            a.days = QList<double>(days, 0.0);
            agents << a;
        }
        const QDate d = storedDate(q.value(1));
        if (d.isValid() && d.day() >= 1 && d.day() <= days)
            agents.last().days[d.day() - 1] = roundPaise(agents.last().days[d.day() - 1] + q.value(2).toDouble());
    }
    return agents;
}

PaymentStatus DepositPaymentStatus(Database& db, const QString& kind, const QDate& from, const QDate& to)
{
    const KindSource source = kindSource(kind);
    // A monthly account closed through the closing screen counts with its
    // balance before the closing.
    const QString balances = kind == AccountKind::PIMA
                                 ? QStringLiteral("SELECT AcNo, SUM(Cr_Amt - Dr_Amt) AS Bal FROM TranMast "
                                                  "WHERE M_Type = 'PIMA' AND (RptMod IS NULL OR RptMod <> 'PCLO') "
                                                  "GROUP BY AcNo")
                                 : source.balances;
    QSqlQuery q = db.query(QStringLiteral("SELECT m.Op_Dt, m.Cl_Dt, COALESCE(b.Bal, 0) FROM %1 m "
                                          "LEFT JOIN (%2) b ON b.AcNo = m.Num")
                               .arg(source.master, balances));
    // Due twelve months after opening: the window of openings that fall due
    // within the period.
    const QDate windowStart = from.addMonths(-12);
    const QDate windowEnd = to.addMonths(-12);
    PaymentStatus s;
    double opening[2] = {0, 0}, current[2] = {0, 0};
    while (q.next()) {
        const QDate opened = storedDate(q.value(0));
        if (!opened.isValid())
            continue;
        int group;
        if (opened < windowStart)
            group = 0;
        else if (opened <= windowEnd)
            group = 1;
        else
            continue;
        PaymentStatusRow& row = group == 0 ? s.previous : s.current;
        const QDate closed = storedDate(q.value(1));
        const double balance = q.value(2).toDouble();
        if (!closed.isValid() || closed >= from)
            ++row.total;
        if (closed.isValid() && closed >= from && closed <= to)
            ++row.paid;
        if (!closed.isValid())
            current[group] += balance;
        if (!closed.isValid() || closed > from)
            opening[group] += balance;
    }
    s.previous.opening = roundPaise(opening[0]);
    s.current.opening = roundPaise(opening[1]);
    s.previous.current = roundPaise(current[0]);
    s.current.current = roundPaise(current[1]);
    return s;
}

QList<MaturedDeposit> MaturedDeposits(Database& db, const QString& kind, const QDate& asOn,
                                      const std::optional<QString>& agent)
{
    const KindSource source = kindSource(kind);
    QString sql = QStringLiteral("SELECT m.Num, m.Ano, m.Name, m.Op_Dt, m.Period, COALESCE(b.Bal, 0) FROM %1 m "
                                 "LEFT JOIN (%2) b ON b.AcNo = m.Num WHERE m.Cl_Dt IS NULL")
                      .arg(source.master, source.balances);
    QVariantList params;
    if (agent) {
        sql += QStringLiteral(" AND m.Ano = ?");
        params << agent->trimmed();
    }
    sql += QStringLiteral(" ORDER BY m.Op_Dt, m.Num");

    // The first open loan secured on each account, and its balance on the date.
    QHash<QString, QString> loanOf;
    QSqlQuery l = db.query(QStringLiteral("SELECT Lno, FrmAcNo FROM LoanMast WHERE FrmType = ? AND cl_Dt IS NULL "
                                          "ORDER BY Lno"),
                           {kind});
    while (l.next()) {
        const QString acNo = NameKey(text(l.value(1)));
        if (!loanOf.contains(acNo))
            loanOf.insert(acNo, NameKey(text(l.value(0))));
    }
    QHash<QString, double> loanBalance;
    QSqlQuery b = db.query(QStringLiteral("SELECT AcNo, SUM(Cr_Amt - Dr_Amt) FROM TranMast WHERE M_Type = 'LOAN' "
                                          "AND TranDate <= ? AND AcNo IN (SELECT Lno FROM LoanMast WHERE FrmType = ? "
                                          "AND cl_Dt IS NULL) GROUP BY AcNo"),
                           {dateParam(asOn), kind});
    while (b.next())
        loanBalance.insert(NameKey(text(b.value(0))), b.value(1).toDouble());

    QList<MaturedDeposit> list;
    QSqlQuery q = db.query(sql, params);
    while (q.next()) {
        const QDate opened = storedDate(q.value(3));
        const double period = q.value(4).toDouble();
        if (!opened.isValid() || q.value(4).isNull() || period <= 0)
            continue;
        if (opened.addMonths(int(period)) > asOn)
            continue;
        MaturedDeposit d;
        d.num = text(q.value(0));
        d.ano = text(q.value(1));
        d.name = q.value(2).isNull() ? QString() : q.value(2).toString();
        d.opened = opened;
        d.balance = roundPaise(q.value(5).toDouble());
        const auto loan = loanOf.constFind(NameKey(d.num));
        if (loan != loanOf.constEnd())
            d.loanBalance = roundPaise(-loanBalance.value(*loan, 0));
        list << d;
    }
    return list;
}

} // namespace kovira
