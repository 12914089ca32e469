#pragma once
// Printing the statement on the final results screen: the grid becomes the
// print rows (cut into pages with the page lines the report settings ask
// for), which are laid on the statement's report: the Tarij on rptTrial, the
// trial balance with the Tarij on rptTrailTarij, the two-sided statements on
// rptBalanceSheet (portrait) or rptBalanceSheetLandScap (landscape, section
// PrintType "L"). Fonts, margins and page lines come from the section of the
// report-layout file named by the statement's text; captions from the
// language section of the statement on show.

#include "finals/FinalStatements.h"
#include "finals/StatementLists.h"
#include "core/clsINI.h"
#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QString>

namespace kovira {

class Session;

// The page rule of the statement prints: every "HowManyLine" body rows of the
// report section make a block, closed by what the section's "FooterStyle"
// asks: "0" two empty rows; "1" a page-total row ("TOT" of section General)
// with the block's own sums, then an empty row; "2" a carried-forward row
// ("BCF") and a brought-forward row ("BBF"), each with the sums from the
// first row on; any other style nothing. A new page follows each block. A
// "HowManyLine" that is missing or not a number makes no blocks: the rows
// print without block-closing rows.
class StatementPageRule {
public:
    // The page lines' texts go into `textField` (the General keys with
    // "Guj" after them when `gujaratiKeys`), the running sums into
    // `amountFields`, one each, written with `separator` between rupees and
    // paise.
    StatementPageRule(const Session& session, const QString& section, const QString& textField,
                      const QStringList& amountFields, const QString& separator, bool gujaratiKeys = false);

    // A body row was added: its amounts (one per sum) join the sums and a
    // full block is closed.
    void rowAdded(ReportRows& rows, int row, const QList<double>& amounts);
    double sum(int i) const { return m_sums.value(i); }

private:
    int addPageLine(ReportRows& rows, const char* key);

    const Session& m_session;
    QString m_textField;
    QStringList m_amountFields;
    QString m_separator;
    bool m_gujaratiKeys;
    QString m_style;
    bool m_hasBlocks = false;
    double m_perBlock = 0;
    int m_counter = 0;
    QList<double> m_sums;
};

struct StatementPrintFonts {
    ReportFont HeadFont1, HeadFont2, PrintFont, PrintFont1, PrintFont2, PrintFont3;
};

struct StatementPrintRows {
    ReportRows rows;
    // The running sums as the last row left them: two for the two-sided
    // statements (group columns 2 and 5), two for the Tarij, four for the
    // trial balance with the Tarij (columns 1 to 4).
    double sums[4] = {0, 0, 0, 0};
    StatementPrintFonts fonts;
};

// What a print reads of the screen.
struct StatementPrintRequest {
    Statement statement = Statement::None;
    const StatementGrid* grid = nullptr;
    // How the grid holds a two-sided statement; two columns a side print on
    // rptBalance.
    TwoSidedLayout twoSided = TwoSidedLayout::Grouped;
    QString displayLanguage;   // the language of the statement on show
    QDate from;
    QDate to;
    clsINI compInfo;           // the society's particulars (CompInfo.ini)
};

// The program runs in English and the statement on show is in Gujarati: every
// print text is then set in the Gujarati display font.
bool gujaratiFontCase(const Session& session, const QString& displayLanguage);

// The print rows of the grid's body (rows 1 to the third-last) with the page
// lines, and the six print fonts. Throws KoviraError for a font size that is
// not a number.
StatementPrintRows buildStatementPrintRows(const Session& session, const StatementPrintRequest& request);

// The designs, as laid out for each statement.
ReportDesign rptTrial();
ReportDesign rptTrailTarij();
ReportDesign rptBalanceSheet();
ReportDesign rptBalanceSheetLandScap();

// The two-column report of the list statements (the trading account and the
// trial balance of the statement screen), which the older final statements
// print on as well.
ReportDesign rptBalance();

// The statement lists on rptBalance: one line per row of the two lists but
// their total rows, side by side, with the page lines of section
// "BalanceSheet"; the amounts written from their figures with its
// "DevidrStyle"; the title dated with the To date of the statement shown;
// the totals as the lists show them; the section's "Degi" and the society's
// name at the foot. Throws KoviraError for a font size that is not a number.
ReportDocument renderStatementListsPrint(Session& session, const StatementLists& lists);

// The Tarij of the Tarij screen on rptTrial (a grid as PrepareBalSheet
// leaves it): its rows from the opening cash to the closing cash without
// their leading blanks, with the page lines of section "Tarij" and its
// "DevidrStyle"; the title with the period of the Tarij shown; the grid's
// totals.
ReportDocument renderTarijPrint(Session& session, const StatementGrid& grid, const QDate& from, const QDate& to);

// The statement rendered on its report with its headings, captions, fonts,
// totals and margins, its printer chosen (landscape: the "DayBook" printer
// when there is one). Writes the defaults PrintType "P" and, in landscape,
// HLine "N" to the statement's section when they are missing. Throws
// KoviraError for a statement with no print or a setting that cannot be
// applied; nothing is shown then.
ReportDocument renderStatementPrint(Session& session, const StatementPrintRequest& request);

// Renders the statement and shows it in the preview; returns when the
// preview is closed.
void printStatement(Session& session, const StatementPrintRequest& request);

} // namespace kovira
