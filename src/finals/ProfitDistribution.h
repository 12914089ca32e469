#pragma once
// How the society's profit is divided (ProfitDevider): the heads of the main
// distribution and of the sub-distribution with their percentages and, on
// request, their amounts. The listing's rows are those of the screen's grid:
// rows 0 to 2 are its fixed heading rows, the profit line is row 3, the main
// distribution's caption row 5 with its heads below, then an empty row, the
// sub-distribution's caption and its heads, and two empty rows.
//
// Amounts are whole rupees (a half to the even neighbour), worked out on the
// balances at the start of the financial year (the end of the year whose
// profit is divided): a bonus head's on the balance of its own ledger head
// (HeadName), every other head's but the dividend head's on the balance of the
// profit account. The dividend head gets none.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

struct ProfitDistributionListing {
    // Five columns a row; column 1 the caption, 2 the percentage, 3 the amount.
    QList<QStringList> rows;
    QSet<int> boldRows;
};

ProfitDistributionListing profitDistribution(Session& session, const QString& profitAccount, bool withAmounts);

} // namespace kovira
