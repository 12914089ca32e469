#pragma once
// The recovery statement of a month: the unposted rows of one office (by its
// ID 1 or ID 2) or of all offices, corrected by the clerk, saved back, printed
// as the letter to the office (rptVasulat), and the office ID of a member's
// row changed within the month.

#include "printing/runtime/ReportDocument.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

struct StatementSelection {
    QString month;          // MM/YYYY
    bool allOffices = false;
    bool byId1 = true;      // the office matched against OID1, else OID2
    QString officeId;
};

// The ORDER BY of the statement from Vasulat.ini GENERAL Qry_Order: a list of
// MM_Vasul columns, each with ASC or DESC or neither, separated by commas.
// Anything else is not used: the clerk is told once (when `session` has
// dialogs to tell) and the rows come in VasuID order.
QString StatementOrder(Session& session, bool tell = true);

// The month's rows of the selection in the statement's order: only those
// still unposted (PDate NULL) when `unpostedOnly`, all of them for the print.
QList<QSqlRecord> StatementRecords(Session& session, const StatementSelection& selection, bool unpostedOnly);

// The 27 columns of the statement grid, each with the MM_Vasul column it
// shows; the amount columns are totalled and make up a member's total.
struct StatementColumn {
    QString heading;
    QString column;   // MM_Vasul column
    int width;        // twips; 0 hides the column
    bool amount;      // one of the twelve amount columns
};
const QList<StatementColumn>& StatementColumns();
constexpr int kStatementTotalColumn = 20;
// The text of a cell as Show puts it: a number plainly, a date dd-mm-yyyy.
QString StatementCellText(const QSqlRecord& row, int column);

// A member's line as the grid holds it: the 27 cell texts.
using StatementLine = QStringList;

// Writes the lines back to the month's rows still unposted, in one
// transaction: each group (compulsory saving, loan slots 1 to 4, saving) only
// when its number cell is filled, Nidhi always, and TotalAmt as the sum of the
// amounts the row holds once written. An amount that is not read whole, one
// below 0, or one typed into a group with no number (a loan the member does
// not have) is refused naming the member and the column, and nothing is
// written. Returns how many rows were written.
int SaveStatement(Session& session, const QString& month, const QList<StatementLine>& lines);

// The office ID 1 of one member's row of the month changes from `presentId`
// to `changeId` (posted or not). Refuses an unknown office or a member
// without such a row; returns the rows changed (0 or 1).
int ChangeStatementOffice(Session& session, const QString& month, const QString& mno, const QString& presentId,
                          const QString& changeId);

// The letter to the office: the month's rows of the selection (posted or
// not) whose total is above 0, numbered from 1, with the totals of those
// same rows. `officeName` is the addressee. Nothing to print: an empty
// document (no pages).
ReportDocument RecoveryLetter(Session& session, const StatementSelection& selection, const QString& officeName,
                              const QDate& printDate);

} // namespace kovira
