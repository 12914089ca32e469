#include "shell/ShortcutBar.h"

#include "platform/db/Database.h"

namespace kovira {

namespace {

// The leading number of a column's text; empty, null or no number gives 0.
double columnNumber(const QVariant& value)
{
    if (value.isNull())
        return 0;
    const QString text = value.toString().trimmed();
    int end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    bool point = false;
    while (end < text.size() && (text[end].isDigit() || (!point && text[end] == QLatin1Char('.')))) {
        if (text[end] == QLatin1Char('.'))
            point = true;
        ++end;
    }
    bool ok = false;
    const double v = text.left(end).toDouble(&ok);
    return ok ? v : 0;
}

} // namespace

QList<ShortcutRow> readShortcutRows(Database& db)
{
    QList<ShortcutRow> rows;
    for (const QSqlRecord& r : db.records(QStringLiteral(
             "SELECT Code, Caption, OpenForm, STop, SLeft, SHeight, SWidth, SFontName, SFontSize "
             "FROM ShortCutBar ORDER BY Code"))) {
        ShortcutRow row;
        row.Code = r.value(0);
        row.Caption = r.value(1);
        row.OpenForm = r.value(2);
        row.STop = r.value(3);
        row.SLeft = r.value(4);
        row.SHeight = r.value(5);
        row.SWidth = r.value(6);
        row.SFontName = r.value(7);
        row.SFontSize = r.value(8);
        rows.append(row);
    }
    return rows;
}

QList<ShortcutButton> layoutShortcutBar(const QList<ShortcutRow>& rows, const ShortcutDesign& design)
{
    QList<ShortcutButton> buttons;
    double runningTop = 210;
    for (const ShortcutRow& row : rows) {
        ShortcutButton b;
        b.caption = row.Caption.toString();
        b.target = row.OpenForm.toString();
        b.left = design.left;
        b.width = design.width;
        b.height = design.height;
        b.top = runningTop;
        if (!row.SFontName.isNull())
            b.fontName = row.SFontName.toString();
        const double size = columnNumber(row.SFontSize);
        b.fontSize = size > 0 ? size : 10;
        if (const double v = columnNumber(row.SLeft); v > 0)
            b.left = v;
        if (const double v = columnNumber(row.SWidth); v > 0)
            b.width = v;
        if (const double v = columnNumber(row.SHeight); v > 0)
            b.height = v;
        if (const double v = columnNumber(row.STop); v > 0)
            b.top = v;
        else
            runningTop += b.height + 90;
        buttons.append(b);
    }
    return buttons;
}

std::optional<MenuItemRef> shortcutTarget(const QString& openForm)
{
    static const struct {
        const char* text;
        const char* array;
        int index;
    } targets[] = {
        {"Member Master", "optMemberMaster", 1},    {"Loan Master", "optLoans", 1},
        {"Daily Deposit Master", "optMasters", 1},  {"Loan Transaction", "optLoanTransaction", 1},
        {"Receipt Transaction", "optTransactions", 17}, {"Cash Book", "optTransactions", 12},
    };
    for (const auto& t : targets)
        if (openForm == QLatin1String(t.text))
            return MenuItemRef{QString::fromLatin1(t.array), t.index};
    return std::nullopt;
}

const QStringList& shortcutSetupChoices()
{
    static const QStringList choices = {
        QStringLiteral("Master : Daily Deposit"),
        QStringLiteral("Master : Monthly Deposit"),
        QStringLiteral("Master : Member Master"),
        QStringLiteral("Master : Loan Master"),
        QStringLiteral("Master : Loan Against Daily Deposit"),
        QStringLiteral("Master : Compulsory Saving"),
        QStringLiteral("Master : Saving"),
        QStringLiteral("Master : Special Saving"),
        QStringLiteral("Master : Fix A/c Deposit"),
        QStringLiteral("Transaction : Daily Deposit A/c Wise"),
        QStringLiteral("Transaction : Daily Deposit Agent Wise"),
        QStringLiteral("Transaction : Monthly Deposit"),
        QStringLiteral("Transaction : Member Share"),
        QStringLiteral("Transaction : Loan Transaction"),
        QStringLiteral("Transaction : Compulsory Saving Transaction"),
        QStringLiteral("Transaction : Saving Transaction"),
        QStringLiteral("Transaction : Special Saving Transaction"),
        QStringLiteral("Transaction : Cash Book"),
        QStringLiteral("Transaction : Bank Book"),
        QStringLiteral("Transaction : Journal Entry"),
        QStringLiteral("Transaction : Balance Transfer"),
        QStringLiteral("Transaction : Receipt Transaction"),
    };
    return choices;
}

} // namespace kovira
