#pragma once
// The trading account and the trial balance as two lists side by side: the
// credit side (liabilities, sales) on the left, the debit side (assets,
// purchases) on the right. The statement screen (frmBalanceSheet) shows them,
// opens a head's ledger from them and prints them (FinalResultsPrint.h).
//
// Each head stands on the side of its balance at the end of the To date,
// under the heading of its group; the trading account adds the closing stock
// to the credit side and its gross profit (debit side) or gross loss (credit
// side); then the shorter list is filled up, a difference row brings the
// smaller total up to the larger, and both lists end on the same line with
// two blank rows and their totals. Amounts stay numbers beside their text, so
// a printout formats them again without reading the text back.

#include "finals/TrialTarij.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace kovira {

class Database;
class Session;

// The statements of the screen, by its property ST.
constexpr int kTradingAccount = 3;
constexpr int kTrialBalanceSheet = 4;

// A caption of a language section of Lenguage.ini; in English a missing or
// empty key gives the program's own caption, in another language an empty
// one.
QString languageCaption(const Session& session, const QString& language, const char* key, const char* english);

// ---------------------------------------------------------------- the groups

struct StatementHead {
    QString Name;
    QString AliasName;
    double cu_Dr = 0;   // the debit balance at the end of To, 0 when in credit
    double Cu_cr = 0;   // the credit balance, 0 when in debit
};

struct StatementGroup {
    QString AliasName;
    QList<StatementHead> heads;   // in SrNo order
};

// The statement's groups from the figures of getTrialTarij. The trading
// account: the groups of the purchase and sales heads as vwBalancesheet names
// them, in the order of their names, each with its purchase and sales heads.
// The trial balance: one group without a name, holding every head.
QList<StatementGroup> statementGroups(Database& db, int ST, const QList<TrialTarijRow>& rows);

// ---------------------------------------------------------------- closing stock

// The four closing-stock lines of the trading account as typed. They are kept
// in the report-layout file, section "ClStock", from one statement to the
// next.
struct ClosingStock {
    std::array<QString, 4> det;
    std::array<QString, 4> amt;
};

ClosingStock loadClosingStock(const Session& session);
void saveClosingStock(const Session& session, const ClosingStock& stock);

// The four amounts read whole: digits with grouping commas ("1,500" is 1500),
// an optional fraction of paise, an empty text 0. An amount that is not a
// number or is below 0 gives nothing and `refusal` says which line and why.
std::optional<std::array<double, 4>> closingStockAmounts(const ClosingStock& stock, QString* refusal);

// ---------------------------------------------------------------- the lists

enum class ListRowKind { GroupHeading, Head, StockHeading, StockLine, ResultHeading, Period, Filler, Difference,
                         Blank, Total };
enum class ListRowColour { Default, Blue, Green, Red };

struct StatementListRow {
    ListRowKind kind = ListRowKind::Blank;
    QString text;
    QString amountText;   // as the list shows it; a single blank on a row without an amount
    double amount = 0;    // the amount itself, 0 on a row without one
    ListRowColour colour = ListRowColour::Default;
    bool bold = false;

    // Whether the row shows an amount.
    bool carriesAmount() const { return !amountText.trimmed().isEmpty(); }
};

struct StatementLists {
    int ST = 0;
    QDate from;
    QDate to;
    QList<StatementListRow> liabilities;   // lvwLiabilites, the credit side
    QList<StatementListRow> assets;        // lvwAssets, the debit side
    double creditTotal = 0;
    double debitTotal = 0;
};

struct StatementListCaptions {
    QString clStock;      // lblClStock
    QString netTrading;   // lblNetTrading: gross profit
    QString netTrLoss;    // lblNetTrLoss: gross loss
    QString total;        // lblTotal
    QString difference;   // "Differance", or its Gujarati-font form
};

StatementListCaptions statementListCaptions(const Session& session);

struct StatementListRequest {
    int ST = kTrialBalanceSheet;
    QDate from;
    QDate to;
    QString divider;                   // between rupees and paise in the lists' amounts
    StatementListCaptions captions;
    // The trading account only.
    ClosingStock stock;
    std::array<double, 4> stockAmounts{0, 0, 0, 0};
    double nTrading = 0;               // plTrading plus the closing stock
};

// FillStatementLists: the two lists of a statement from its groups.
StatementLists FillStatementLists(const QList<StatementGroup>& groups, const StatementListRequest& request);

// The whole statement as on the To date: the heads' figures, the groups, the
// trading result with the closing stock, the lists (amounts written with the
// session's DividerStyle).
StatementLists buildStatementLists(Session& session, int ST, const QDate& from, const QDate& to,
                                   const ClosingStock& stock, const std::array<double, 4>& stockAmounts);

// The head whose ledger a row opens: the row's text without the blanks
// around it, for a head row only; empty for any other row or an index
// outside the list.
QString statementRowHead(const QList<StatementListRow>& list, int row);

} // namespace kovira
