#pragma once
// One daily deposit account month by month: the collections of each month
// (the month check), the rows of one month with its opening balance, the
// removal of a wrong collection row, and the common posting that rewrites the
// account's collections of a whole month from one amount per day.

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kovira {

class Session;

// The months in which the account has deposits ("D" rows of any writer),
// earliest first, each with the sum of their credits.
struct MonthSum {
    QDate month;   // its first day
    double amount = 0;
};
QList<MonthSum> DailyMonthSums(Session& session, const QString& acNo);

// Every row of the account dated in [from, to], in date order.
struct DailyRow {
    qint64 rno = 0;
    QDate date;
    QString ano;
    QString tranType;
    QString rptMod;
    double crAmt = 0;
    double drAmt = 0;
};
QList<DailyRow> DailyRowsBetween(Session& session, const QString& acNo, const QDate& from, const QDate& to);

// Removes one collection row ("D" by the collection writers, "PENT") by its
// Rno, in one transaction. A withdrawal, an opening or a closing row is
// refused (said, Refused thrown) before `confirm` is asked; a `confirm` that
// answers false changes nothing; a row whose account's row on its day may not
// stand is refused in the books' words (KoviraError).
enum class RowRemoval { Removed, Declined, Gone };
RowRemoval RemoveCollectionRow(Session& session, qint64 rno, const std::function<bool()>& confirm = {});

// The amounts of the account's collection rows ("PENT") of the month of
// `anyDay`, one per day of the calendar month (the rows of one day summed;
// none for a day without a row).
QList<std::optional<double>> MonthCollections(Session& session, const QString& acNo, const QDate& anyDay);

// Rewrites the account's collection rows ("PENT") of the month of `anyDay`,
// whatever their agent: one "D" row under `agent` for each day whose amount
// is above 0; in one transaction. `amounts` holds one entry per day of the
// month. An amount below 0 is refused (said, Refused thrown, nothing changed);
// a day whose collections change where the account's row may not stand (the
// account closed, a closed year, a stored run's days) is refused in the
// books' words (KoviraError).
void SaveMonthCollections(Session& session, const QString& acNo, const QString& agent, const QDate& anyDay,
                          const QList<double>& amounts);

// A collection the closing screen adds before the account's closing (a "D"
// row of `amount` under `agent` on `date`), in one transaction; refused in
// the books' words (KoviraError) where the account's row on that day may not
// stand.
void AddRecentCollection(Session& session, const QString& acNo, const QString& agent, const QDate& date,
                         double amount);

} // namespace kovira
