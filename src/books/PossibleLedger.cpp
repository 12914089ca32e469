#include "books/PossibleLedger.h"

#include "core/NumberFormat.h"
#include "core/StringHelpers.h"

#include <cmath>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

// Whole rupees, halves to the even rupee (12.5 is 12, 13.5 is 14).
double wholeRupees(double amount)
{
    return std::nearbyint(amount);   // the default rounding: to nearest, ties to even
}

bool postingMonth(int interval, int month)
{
    switch (interval) {
    case 1: return true;
    case 3: return month % 3 == 0;
    case 6: return month == 3 || month == 9;
    case 12: return month == 3;
    default: return false;
    }
}

QString text(const ProjectionRequest& r, const char* english, const QString& gujarati)
{
    return r.english ? QString::fromLatin1(english) : gujarati;
}

} // namespace

QString projectionRefusal(const ProjectionRequest& r)
{
    if (!r.sanction.isValid())
        return QStringLiteral("Enter the sanction date.");
    if (r.instalment <= 0)
        return QStringLiteral("Enter an instalment above 0.");
    // The most a month can carry: a month's rate on a monthly product, 31
    // days' on a daily one.
    const double monthsInterest = std::max(r.loanAmount, 0.0) * r.roi * std::max(1.0 / 1200, 31.0 / 36500);
    if (r.instalment <= monthsInterest)
        return QStringLiteral("The instalment %1 is not above a month's interest (%2): the loan would never be repaid.")
            .arg(numberText(r.instalment), numberText(wholeRupees(monthsInterest)));
    return QString();
}

std::optional<Projection> projectLoanLedger(const ProjectionRequest& r)
{
    if (!projectionRefusal(r).isEmpty())
        return std::nullopt;
    Projection p;
    double balance = r.loanAmount;
    p.rows.append({r.sanction.toString(kDate), text(r, "Opening Balance", QStringLiteral("AOPNImG BELE\u2039S")),
                   QString(), numberText(balance), numberText(balance)});
    const QDate firstMonth = QDate(r.sanction.year(), r.sanction.month(), 1).addMonths(1);
    const QDate giveUp = firstMonth.addMonths(kProjectionMonths);
    const double divisor = r.dailyProduct ? 36500 : 1200;
    const auto post = [&](const QDate& day, double product) {
        const double interest = wholeRupees(r.roi * product / divisor);
        balance += interest;
        p.totalInterest += interest;
        p.rows.append({day.toString(kDate),
                       text(r, "Interest Debited", QStringLiteral("\u2122YaJ @`aRTa")), QString(),
                       numberText(interest), numberText(balance)});
    };

    int count = 0;
    double product = r.sanction.day() > 10 ? balance : 0;
    QDate day = r.sanction;
    for (;; day = day.addDays(1)) {
        if (day >= giveUp)
            return std::nullopt;
        if (day.day() == 10 && day >= firstMonth) {
            if (balance - r.instalment <= 0)
                break;
            balance -= r.instalment;
            ++count;
            p.rows.append({day.toString(kDate),
                           text(r, "Inst.Received", QStringLiteral("HpTO JMa")) + QStringLiteral(" (%1)").arg(count),
                           r.instalmentText, QString(), numberText(balance)});
        }
        if (r.dailyProduct || day.day() == 10)
            product += balance;
        if (day == MonthEndDate(day) && postingMonth(r.interval, day.month())) {
            post(day, product);
            product = 0;
        }
    }
    // The closing day: interest on what the product holds, then the last
    // instalment clears the balance.
    if (product > 0)
        post(day, product);
    if (balance > 0)
        p.rows.append({day.toString(kDate), text(r, "By Installment", QStringLiteral("HpTO")), numberText(balance),
                       QString(), text(r, "Nill", QStringLiteral("NIL"))});
    p.rows.append({QString(), text(r, "Total Interest", QStringLiteral("KUL \u2122YaJ")), QString(),
                   numberText(p.totalInterest), QString()});
    return p;
}

std::optional<double> suggestedInstalment(double amount, double roi, int months)
{
    if (months <= 0)
        return std::nullopt;
    const double rate = roi / 1200;
    const double payment = rate == 0 ? amount / months : amount * rate / (1 - std::pow(1 + rate, -months));
    return wholeRupees(std::fabs(payment));
}

} // namespace kovira
