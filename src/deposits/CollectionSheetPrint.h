#pragma once
// The printed collection sheets an agent takes on his rounds: one ruled line
// per open account of the agent (serial number, opening balance before the
// from-date, name, account number) under the society's and the agent's
// headings, with empty columns for the agent's pen, and blank lines to the
// end of the sheet. Three kinds:
//   two-week   rptDailyBlankForm   twelve dated day columns (the from-date and
//                                  the five days after it, then the same a
//                                  week later), on wide paper, printed on the
//                                  printer "DayBook" when there is one;
//   one-week   rptBlankFormDaily   six dated day columns and a total column;
//   daily      rptBlankFormSingle  the daily amount and one amount column.
// With `blank` the account lines are left out. A sheet of accounts ends on
// the first multiple of 26 lines (one-week and daily: 33) at or above its
// account lines; a blank sheet has 26 (33) lines; an agent without open
// accounts gets the headings alone.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QString>

namespace kovira {

class Database;
class Session;

enum class SheetKind { Daily, OneWeek, TwoWeek };

struct SheetRequest {
    SheetKind kind = SheetKind::TwoWeek;
    QString agent;
    QDate from;
    bool blank = false;
};

// The sheet table: Nos, Num, Name, Balance (and DailyAmt on the daily sheet);
// the blank lines hold nothing.
ReportRows CollectionSheetRows(Database& db, const SheetRequest& request);

// The layout of a kind as designed, before the run sets its headings.
ReportDesign CollectionSheetDesign(SheetKind kind);

// The sheet as it previews and prints: rows, headings (society, agent, dates)
// and the Gujarati fonts in Gujarati.
ReportDocument CollectionSheetDocument(Session& session, const SheetRequest& request);

} // namespace kovira
