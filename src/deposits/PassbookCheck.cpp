#include "deposits/PassbookCheck.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

std::optional<double> average(Database& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery q = db.query(sql, params);
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toDouble();
}

} // namespace

QString PassbookPeriod::text() const
{
    return first.toString(kDate) + QStringLiteral(" - ") + last.toString(kDate);
}

std::optional<PassbookPeriod> PassbookPeriod::fromText(const QString& text)
{
    if (text.size() != 23 || text.mid(10, 3) != QLatin1String(" - "))
        return std::nullopt;
    const PassbookPeriod p{QDate::fromString(text.left(10), kDate), QDate::fromString(text.mid(13), kDate)};
    if (!p.first.isValid() || !p.last.isValid())
        return std::nullopt;
    return p;
}

QList<PassbookPeriod> PassbookPeriods(const QDate& opened, double termMonths)
{
    QList<PassbookPeriod> weeks;
    if (!opened.isValid())
        return weeks;
    const int term = termMonths > 0 ? int(std::lround(termMonths)) : 12;
    const QDate end = opened.addMonths(term > 0 ? term : 12);
    for (QDate start = opened; start <= end;) {
        const QDate sunday = start.addDays((7 - start.dayOfWeek()) % 7);
        const QDate last = std::min(sunday, end);
        weeks << PassbookPeriod{start, last};
        start = last.addDays(1);
    }
    return weeks;
}

PassbookAverages PassbookAveragesOf(Database& db, const QString& acNo, const QDate& closing)
{
    const QString sql = QStringLiteral("SELECT AVG(Cr_Amt) FROM PipgTran WHERE Num = ? AND RptMod = ? AND TranType = 'D'");
    PassbookAverages a;
    a.life = average(db, sql, {acNo, WriterCode::PENT});
    if (closing.isValid())
        a.lastThreeMonths = average(db, sql + QStringLiteral(" AND TranDate >= ? AND TranDate <= ?"),
                                    {acNo, WriterCode::PENT, closing.addMonths(-3), closing});
    return a;
}

QList<PassbookWeek> LoadPassbookWeeks(Session& session, const QString& acNo, const QString& title)
{
    Database& db = session.db();
    QSqlQuery m = db.query(QStringLiteral("SELECT Op_Dt, Period FROM PipdaMas WHERE Num = ?"), {acNo});
    if (!m.next())
        refuseWithNotice(session, title, QStringLiteral("The daily deposit account \"%1\" is not in the accounts.").arg(acNo));
    const QDate opened = storedDate(m.value(0));
    if (!opened.isValid())
        refuseWithNotice(session, title,
                         QStringLiteral("The daily deposit account \"%1\" has no opening date: enter it in the account "
                                        "master first.")
                             .arg(acNo));
    const QList<PassbookPeriod> periods = PassbookPeriods(opened, m.value(1).toDouble());

    QList<PassbookWeek> weeks;
    weeks.reserve(periods.size());
    for (const PassbookPeriod& p : periods)
        weeks << PassbookWeek{p, std::nullopt, 0, std::nullopt, std::nullopt};

    // The account's rows in one pass: the rows before the first week make the
    // opening balance, each later row falls in its week.
    double balance = 0;
    int w = 0;
    QSqlQuery t = db.query(QStringLiteral("SELECT TranDate, COALESCE(Cr_Amt, 0), COALESCE(Dr_Amt, 0) FROM PipgTran "
                                          "WHERE Num = ? AND TranDate IS NOT NULL ORDER BY TranDate"),
                           {acNo});
    auto closeWeeksBefore = [&](const QDate& d) {
        while (w < weeks.size() && weeks[w].period.last < d) {
            weeks[w].compBalance = roundPaise(balance);
            ++w;
        }
    };
    while (t.next()) {
        const QDate d = storedDate(t.value(0));
        if (!d.isValid())
            continue;
        closeWeeksBefore(d);
        const double cr = t.value(1).toDouble();
        balance += cr - t.value(2).toDouble();
        if (w < weeks.size() && d >= weeks[w].period.first)
            weeks[w].compPosting = roundPaise(weeks[w].compPosting.value_or(0) + cr);
    }
    closeWeeksBefore(QDate(9999, 12, 31));

    QHash<QString, int> byText;
    for (int i = 0; i < weeks.size(); ++i)
        byText.insert(weeks[i].period.text(), i);
    QSqlQuery s = db.query(QStringLiteral("SELECT Period, BookPosting, Differance FROM BookPostingDifferance WHERE Num = ?"),
                           {acNo});
    while (s.next()) {
        const auto it = byText.constFind(s.value(0).toString().trimmed());
        if (it == byText.constEnd())
            continue;
        weeks[*it].bookPosting = s.value(1).isNull() ? std::nullopt : std::optional<double>(s.value(1).toDouble());
        weeks[*it].difference = s.value(2).isNull() ? std::nullopt : std::optional<double>(s.value(2).toDouble());
    }
    return weeks;
}

void SavePassbookDifferences(Database& db, const QString& acNo, const QList<PassbookDifference>& weeks)
{
    Transaction tx(db);
    for (const PassbookDifference& w : weeks) {
        db.exec(QStringLiteral("DELETE FROM BookPostingDifferance WHERE Num = ? AND Period = ?"), {acNo, w.period});
        db.exec(QStringLiteral("INSERT INTO BookPostingDifferance (Num, Period, CompPosting, CompBalance, BookPosting, "
                               "Differance) VALUES (?, ?, ?, ?, ?, ?)"),
                {acNo, w.period, roundPaise(w.compPosting), roundPaise(w.compBalance), roundPaise(w.bookPosting),
                 roundPaise(w.difference)});
    }
    tx.commit();
}

QList<WeekPosting> WeekPostings(Database& db, const QString& acNo, const PassbookPeriod& week)
{
    QList<WeekPosting> lines;
    QSqlQuery q = db.query(QStringLiteral("SELECT TranDate, COALESCE(Cr_Amt, 0) FROM PipgTran WHERE Num = ? AND "
                                          "TranDate >= ? AND TranDate <= ? AND RptMod = ? ORDER BY TranDate, Rno"),
                           {acNo, week.first, week.last, WriterCode::PENT});
    while (q.next())
        lines << WeekPosting{storedDate(q.value(0)), roundPaise(q.value(1).toDouble())};
    return lines;
}

} // namespace kovira
