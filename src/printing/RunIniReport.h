#pragma once
// The column-report engine: a report whose whole shape (columns, order,
// headings, widths, fonts, sums, rows per page, margins, printer) is one
// section of the report-layout file, read from a table or view or from rows
// the caller built, and shown in the report preview.
//
//     IniReportRequest request;
//     request.section = "optSavingR3";
//     request.fromClause = "AsOnDate";
//     request.whereClause = "AcNo BETWEEN ? AND ?";
//     request.whereParams = {fromNo, toNo};
//     request.criteria = {dtpFrom, dtpTo, fromNo, toNo, {}};
//     RunIniReport(session, request);

#include "printing/ReportLayout.h"
#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"
#include "platform/db/SqlFragment.h"

#include <QString>
#include <QVariantList>

namespace kovira {

class Database;
class Session;

struct IniReportRequest {
    // The report's section of the report-layout file (Session::ReptIni).
    QString section;
    // The table, view or join to read; empty when the caller gives `rows`.
    // With `source` it is the name the built source is read under.
    QString fromClause;
    // A source built for this run alone (a select with its bound values),
    // read as a derived table named fromClause, so that no shared view is
    // defined for it; empty to read fromClause itself. Its column kinds
    // (dates above all) are those of the tables it reads by the same names.
    SqlFragment source;
    // A filter over the source's columns, empty for none. Every value the
    // user typed stands in it as a "?" placeholder and goes in whereParams.
    QString whereClause;
    QVariantList whereParams;
    // A select of the caller's own, with its values bound (sourceParams),
    // read as the source when fromClause is empty: a list made for one run
    // (balances on a date, one kind's rows) that no shared view holds. The
    // layout's Fields and Orderby name its columns; whereClause filters it.
    QString sourceQuery;
    QVariantList sourceParams;
    // The caller's own rows, used when fromClause and sourceQuery are empty.
    const ReportRows* rows = nullptr;
    // A ready heading, printed as it stands; empty to expand the section's
    // RptHeading with the criteria.
    QString heading;
    ReportCriteria criteria;
};

// Runs a column report and shows it in the preview (through the session's
// dialogs); returns when the preview is closed. Leaves the session as it
// found it (DividerStyle included). Throws KoviraError (or DbError) for a
// layout, source or query it cannot print, a Fields or Orderby item that is
// not a column of the source among them; nothing is shown then.
void RunIniReport(Session& session, const IniReportRequest& request);

// Everything RunIniReport does but showing: the rendered report, its printer
// set to the section's DefaultPrinter when that printer is installed.
ReportDocument BuildIniReport(Session& session, const IniReportRequest& request);

// The steps, for the callers that need one of them and for the tests.

// The select statement of a layout over a source: its select items (MySrNo=0
// as the serial column), the source, the filter and the order. Throws
// KoviraError when the source is not a table, view or join of plain names, or
// the filter holds a statement separator or a comment.
QString BuildReportQuery(const ReportLayout& layout, const QString& fromClause, const QString& whereClause);

// Runs the query and reads its rows with the kind and defined size of each
// column (numbers, dates, text of a declared length), taken from the tables
// and views that `fromClause` names.
ReportRows ReadReportSource(Database& db, const QString& sql, const QVariantList& params, const QString& fromClause);

// Work rows with the columns of the source: text, each 5 characters wider
// than its source column. A number or date column of no known size counts as
// the database's 8-byte value (13, a narrow column); a text column of no
// known size stays unbounded (0, a wide column).
ReportRows CloneReportFields(const ReportRows& source);

// The rows the report shows: a blank line, the data rows with their serial
// numbers and printed values, the page-break lines after every `HowManyLine`
// rows (the foot line ends a page), the total, grand-total and record-count
// lines. Throws KoviraError when Aggrigate or GrandTotalSUM do not fit the
// source's columns.
ReportRows FillReportRows(const ReportRows& source, const ReportLayout& layout, const ReportGeneral& general);

// Rows a caller built, cut to the columns a report layout prints, in its
// order (the serial column MySrNo as a number); the lines the caller marked as
// its own stay so. A column the rows lack is refused with KoviraError naming
// it and the section.
ReportRows ReportColumnsOf(const ReportRows& rows, const QStringList& fieldNames, const QString& section);

// The column report's design (rptPrint) shaped by the layout: the report-wide
// settings and the 25 column slots placed, bound and captioned.
ReportDesign LayoutReportControls(const ReportLayout& layout, const ReportGeneral& general, const QString& compName,
                                  const QString& heading);

} // namespace kovira
