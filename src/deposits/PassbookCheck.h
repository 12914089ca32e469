#pragma once
// The check of a daily deposit account's passbook against its postings, week
// by week from the opening date to the end of the term: what the system
// posted in each week and the balance at its end, beside the difference the
// clerk found in the book. The differences are kept in BookPostingDifferance,
// one row per account and week.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kovira {

class Database;
class Session;

struct PassbookPeriod {
    QDate first;
    QDate last;

    // "dd/MM/yyyy - dd/MM/yyyy": the key the week is stored under.
    QString text() const;
    // The week back out of its text; none when the text is not one.
    static std::optional<PassbookPeriod> fromText(const QString& text);
};

// The weeks from the opening date to the end of the term (`termMonths`
// after the opening; 0 or less counts as 12): the first starts on the
// opening date, each ends on the first Sunday on or after its start (or on
// the span's last day), the next starts the day after.
QList<PassbookPeriod> PassbookPeriods(const QDate& opened, double termMonths);

// The average collection ("PENT" deposits) of the account over its life and
// over the three months up to the closing date; none without collections.
struct PassbookAverages {
    std::optional<double> life;
    std::optional<double> lastThreeMonths;
};
PassbookAverages PassbookAveragesOf(Database& db, const QString& acNo, const QDate& closing);

struct PassbookWeek {
    PassbookPeriod period;
    std::optional<double> compPosting;   // the credits of the week, any writer; none without rows
    double compBalance = 0;              // the balance at the week's end
    std::optional<double> bookPosting;   // stored
    std::optional<double> difference;    // stored
};

// The weeks of the account with their postings, balances and what is stored
// for them. Refused (said under `title`, Refused thrown) for an account that
// is not in the master or has no opening date.
QList<PassbookWeek> LoadPassbookWeeks(Session& session, const QString& acNo, const QString& title);

struct PassbookDifference {
    QString period;
    double compPosting = 0;
    double compBalance = 0;
    double bookPosting = 0;
    double difference = 0;
};

// Stores the differences of the account, in one transaction: each replaces
// what was stored for its week.
void SavePassbookDifferences(Database& db, const QString& acNo, const QList<PassbookDifference>& weeks);

struct WeekPosting {
    QDate date;
    double amount = 0;
};

// The collection postings ("PENT") of the account within the week, by date.
QList<WeekPosting> WeekPostings(Database& db, const QString& acNo, const PassbookPeriod& week);

} // namespace kovira
