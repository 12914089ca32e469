#pragma once
// How the interest product of one daily deposit builds up over a period: the
// account's opening product, then its balance as on the 10th of every month
// from the month of the from date to the end date, and the total of all of
// them. The balances are the monthly products of the account's collection
// rows (PipgTran) by the shared product routine: each month's product date
// opens with every row dated on or before the 10th. It writes nothing.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kovira {

class Database;

struct DailyProductLine {
    QDate balanceDate;   // the 10th of the month
    double balance = 0;
};

struct DailyProductTable {
    QString name;
    double openingProduct = 0;
    QList<DailyProductLine> months;
    double total = 0;
};

// nullopt when no daily deposit account has the number. A from date after
// the end date gives the opening product alone.
std::optional<DailyProductTable> DailyDepositProducts(Database& db, const QString& acNo, const QDate& from,
                                                      const QDate& upto);

} // namespace kovira
