#include "finals/StatementLists.h"
#include "core/Language.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "finals/FinalStatements.h"
#include "ledger/HeadBalance.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

namespace kovira {

namespace {

const QString kStockSection = QStringLiteral("ClStock");

QString aliasKey(const QString& alias)
{
    return engineFoldedName(alias.trimmed());
}

StatementHead statementHead(const TrialTarijRow& r, const QString& alias)
{
    const double balance = r.closing();
    return {r.Name, alias, isDebit(balance), isCredit(balance)};
}

// Builds one list with its running total.
struct ListSide {
    QList<StatementListRow>& rows;
    double& total;
    QString divider;

    void add(ListRowKind kind, const QString& text, double amount = 0, bool withAmount = false,
             ListRowColour colour = ListRowColour::Default, bool bold = false)
    {
        StatementListRow r;
        r.kind = kind;
        r.text = text;
        r.amount = withAmount ? amount : 0;
        r.amountText = withAmount ? FormatRupeesPaise(amount, divider) : QStringLiteral(" ");
        r.colour = colour;
        r.bold = bold;
        rows.append(r);
    }
    void heading(const QString& text) { add(ListRowKind::GroupHeading, text, 0, false, ListRowColour::Blue, true); }
    void addToTotal(double amount) { total += amount; }
};

} // namespace

QString languageCaption(const Session& session, const QString& language, const char* key, const char* english)
{
    return LanguageCaptionIn(session, language, QString::fromLatin1(key), QString::fromLatin1(english)).text;
}

// ---------------------------------------------------------------- the groups

QList<StatementGroup> statementGroups(Database& db, int ST, const QList<TrialTarijRow>& rows)
{
    QList<StatementGroup> groups;
    if (ST != kTradingAccount) {
        // One group without a name: every head belongs to it.
        StatementGroup all;
        for (const TrialTarijRow& r : rows)
            all.heads.append(statementHead(r, QString()));
        groups.append(all);
        return groups;
    }
    QHash<QString, qsizetype> groupOf;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT AliasName FROM vwBalancesheet "
                                          "WHERE Atype = 'PURCHASE' OR Atype = 'SALES' ORDER BY AliasName"));
    while (q.next()) {
        const QString alias = q.value(0).toString();
        if (groupOf.contains(aliasKey(alias)))
            continue;
        groupOf.insert(aliasKey(alias), groups.size());
        groups.append(StatementGroup{alias, {}});
    }
    for (const TrialTarijRow& r : rows) {
        if (!isTradingType(r.AType))
            continue;
        const auto it = groupOf.constFind(aliasKey(r.AliasName));
        if (it != groupOf.constEnd())
            groups[*it].heads.append(statementHead(r, r.AliasName));
    }
    return groups;
}

// ---------------------------------------------------------------- closing stock

ClosingStock loadClosingStock(const Session& session)
{
    ClosingStock stock;
    for (int i = 0; i < 4; ++i) {
        stock.det[i] = session.ReptIni.GetValue(kStockSection, QStringLiteral("txtclDet%1").arg(i + 1));
        stock.amt[i] = session.ReptIni.GetValue(kStockSection, QStringLiteral("txtclAmt%1").arg(i + 1));
    }
    return stock;
}

void saveClosingStock(const Session& session, const ClosingStock& stock)
{
    for (int i = 0; i < 4; ++i) {
        session.ReptIni.WriteValue(kStockSection, QStringLiteral("txtclDet%1").arg(i + 1), stock.det[i]);
        session.ReptIni.WriteValue(kStockSection, QStringLiteral("txtclAmt%1").arg(i + 1), stock.amt[i]);
    }
}

std::optional<std::array<double, 4>> closingStockAmounts(const ClosingStock& stock, QString* refusal)
{
    std::array<double, 4> amounts{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const QString typed = stock.amt[i];
        const std::optional<double> value = parseGroupedAmount(typed);
        QString why;
        if (!value)
            why = QStringLiteral("The closing stock amount %1 \"%2\" is not an amount.").arg(i + 1).arg(typed.trimmed());
        else if (*value < 0)
            why = QStringLiteral("The closing stock amount %1 \"%2\" is below 0.").arg(i + 1).arg(typed.trimmed());
        if (!why.isEmpty()) {
            if (refusal)
                *refusal = why;
            return std::nullopt;
        }
        amounts[i] = *value;
    }
    return amounts;
}

// ---------------------------------------------------------------- the lists

StatementListCaptions statementListCaptions(const Session& session)
{
    const QString lang = session.Language;
    StatementListCaptions c;
    c.clStock = languageCaption(session, lang, "lblClStock", "Closing Stock");
    c.netTrading = languageCaption(session, lang, "lblNetTrading", "Gross Profit");
    c.netTrLoss = languageCaption(session, lang, "lblNetTrLoss", "Gross Loss");
    c.total = languageCaption(session, lang, "lblTotal", "Total");
    c.difference = differenceCaption(lang);
    return c;
}

StatementLists FillStatementLists(const QList<StatementGroup>& groups, const StatementListRequest& request)
{
    StatementLists out;
    out.ST = request.ST;
    out.from = request.from;
    out.to = request.to;
    ListSide cr{out.liabilities, out.creditTotal, request.divider};
    ListSide dr{out.assets, out.debitTotal, request.divider};
    const StatementListCaptions& cap = request.captions;
    const bool trading = request.ST == kTradingAccount;

    // The heads, each on the side of its balance under its group's heading.
    for (const StatementGroup& g : groups) {
        bool crHeading = false;
        bool drHeading = false;
        for (const StatementHead& h : g.heads) {
            if (aliasKey(h.AliasName) != aliasKey(g.AliasName))
                break;
            const double side = roundPaise(h.Cu_cr - h.cu_Dr);
            if (side == 0)
                continue;
            ListSide& list = side < 0 ? dr : cr;
            bool& headed = side < 0 ? drHeading : crHeading;
            const double amount = side < 0 ? h.cu_Dr : h.Cu_cr;
            if (!headed) {
                list.heading(g.AliasName);
                headed = true;
            }
            list.add(ListRowKind::Head, QStringLiteral("   ") + h.Name, amount, true);
            list.addToTotal(amount);
        }
    }

    if (trading) {
        // The closing stock, on the credit side.
        cr.add(ListRowKind::StockHeading, cap.clStock, 0, false, ListRowColour::Blue, true);
        for (int i = 0; i < 4; ++i)
            if (request.stockAmounts[i] > 0)
                cr.add(ListRowKind::StockLine, QStringLiteral("   ") + request.stock.det[i], request.stockAmounts[i],
                       true);
        for (double v : request.stockAmounts)
            cr.addToTotal(std::abs(v));

        // The gross profit on the debit side, the gross loss on the credit side.
        const QString period = QStringLiteral("     ") + request.from.toString(QStringLiteral("dd/MM/yyyy"))
                               + QLatin1Char('-') + request.to.toString(QStringLiteral("dd/MM/yyyy"));
        const double result = roundPaise(request.nTrading);
        if (result >= 0) {
            dr.add(ListRowKind::ResultHeading, cap.netTrading, 0, false, ListRowColour::Green, true);
            dr.add(ListRowKind::Period, period, result, true);
            dr.addToTotal(result);
        } else {
            cr.add(ListRowKind::ResultHeading, cap.netTrLoss, 0, false, ListRowColour::Red, true);
            cr.add(ListRowKind::Period, period, -result, true);
            cr.addToTotal(-result);
        }
    }

    // Level the lists.
    while (out.liabilities.size() > out.assets.size())
        dr.add(ListRowKind::Filler, QStringLiteral(" "));
    while (out.assets.size() > out.liabilities.size())
        cr.add(ListRowKind::Filler, QString());

    // The difference, on the side of the smaller total, which it brings up to
    // the larger. Totals are compared in whole paise.
    out.creditTotal = roundPaise(out.creditTotal);
    out.debitTotal = roundPaise(out.debitTotal);
    if (out.creditTotal != out.debitTotal) {
        const bool creditSmaller = out.creditTotal < out.debitTotal;
        ListSide& smaller = creditSmaller ? cr : dr;
        ListSide& larger = creditSmaller ? dr : cr;
        const double gap = roundPaise(std::abs(out.debitTotal - out.creditTotal));
        smaller.add(ListRowKind::Difference, cap.difference, gap, true, ListRowColour::Red, false);
        smaller.total = roundPaise(smaller.total + gap);
        larger.add(ListRowKind::Filler, QStringLiteral(" "));
    }

    // The closing rows: two blank rows and the total, on the same line.
    for (ListSide* side : {&cr, &dr}) {
        side->add(ListRowKind::Blank, QStringLiteral(" "));
        side->add(ListRowKind::Blank, QStringLiteral(" "));
        side->add(ListRowKind::Total, cap.total, side->total, true);
    }
    return out;
}

StatementLists buildStatementLists(Session& session, int ST, const QDate& from, const QDate& to,
                                   const ClosingStock& stock, const std::array<double, 4>& stockAmounts)
{
    Database& db = session.db();
    const QList<TrialTarijRow> rows = getTrialTarij(db, from, to);
    StatementListRequest request;
    request.ST = ST;
    request.from = from;
    request.to = to;
    request.divider = session.DividerStyle;
    request.captions = statementListCaptions(session);
    if (ST == kTradingAccount) {
        request.stock = stock;
        request.stockAmounts = stockAmounts;
        double total = 0;
        for (double v : stockAmounts)
            total = roundPaise(total + v);
        request.nTrading = roundPaise(plTrading(rows) + total);
    }
    return FillStatementLists(statementGroups(db, ST, rows), request);
}

QString statementRowHead(const QList<StatementListRow>& list, int row)
{
    if (row < 0 || row >= list.size() || list[row].kind != ListRowKind::Head)
        return {};
    return list[row].text.trimmed();
}

} // namespace kovira
