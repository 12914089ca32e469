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
#include "core/clsINI.h"
#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QString>

namespace kovira {

class Session;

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
