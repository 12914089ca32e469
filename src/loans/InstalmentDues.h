#pragma once
// The instalment dues of every open loan on a date: what should have been
// paid by then, what was paid, and what is overdue in money and in
// instalments, with the borrower, both guarantors (and their own latest open
// loans) and their names in Gujarati. CalcInstDue writes them into the due
// table TmpDueIns, which the due register, the notice report, the overdue
// notices, the notice interest run and the instalment-due report read.
//
// TmpDueIns is the desk's own: a temporary table of this connection, rebuilt
// whole in one transaction by every run. Another desk's run never replaces
// this desk's rows or the notice marks written into them.
//
//     if (!RunInstDue(session, {.InterestDate = asOn}))
//         return;   // the run has said why; the table is as it was
//     // ... read TmpDueIns

#include "ledger/InstalmentDueTable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace kovira {

class Database;
class Session;

// Creates the desk's empty due table when this connection has none yet, so
// that its readers find it before the first run.
void ensureInstalmentDueTable(Database& db);

struct InstDueRequest {
    QDate InterestDate;    // the as-on date
    bool Option1 = true;   // work with the instalment fixed at sanction (InstAmt)
    bool Option2 = false;  // work with the office instalment (OInstAmt); wins when both are set
};

// One loan's due row, as the engine works it out.
struct InstalmentDueRow {
    QString LNO, MNO, MNAME, ADDRESS, JMNO1, J1LNO, MNAME1, ADDRESS1, RPhone1, JMNO2, J2LNO, MNAME2, ADDRESS2;
    QString GMNAME, GADDRESS, GMNAME1, GADDRESS1, GMNAME2, GADDRESS2;
    QVariant OP_DT, LON_AMT, INS_AMT;  // as the loan holds them (may be null)
    double TOTREC = 0;                 // received less returned cheques
    QVariant TOTRECBLE, DUEAMT, DUEINS;  // null when no instalment is worked with (and the term runs on)
    double LASTDUE = 0;                // the balance owed
    QString FMONTH, TMONTH;            // "mm-yyyy"
    QString LoanType, ExtDetail;
    double Period = 0;
};

// The loans the engine takes at a date: sanctioned on or before it, not
// secured on a deposit, open at it (no closing date, or a later one), whose
// borrower is a member; in loan-number order.
int countInstalmentDueLoans(Database& db, const QDate& asOn);

// Progress of a run: what the window's label says and the bar's value and
// maximum. A throw from it fails the run.
using InstDueProgress = std::function<void(const QString& text, int value, int max)>;

// The rows of every loan the engine takes, with an instalment above 0 (or
// every one, for `everyLoan`), worked out by the due rule of LoanOverdue.h
// (the due day from LoanDueDay). Without `termRule` the end of the term is
// not applied. Throws DbError.
struct InstalmentDueOptions {
    bool everyLoan = false;
    bool termRule = true;
    int dueDay = 10;
};
QList<InstalmentDueRow> readInstalmentDues(Database& db, const InstDueRequest& request,
                                           const InstalmentDueOptions& options,
                                           const InstDueProgress& progress = {});

// The run: rebuilds TmpDueIns with the rows of the date in one transaction
// (nested in the caller's when it has one). True when the table holds the
// new rows; on a failure the table is as it was, the failure has been shown
// through ShowError, and the caller stops.
bool CalcInstDue(Session& session, const InstDueRequest& request, const InstDueProgress& progress = {});

// The program shows every run in its progress window (frmInstallmentDueForm),
// which registers itself here; routines below the screens (the notice
// interest run, the report of instalments due) start runs through RunInstDue
// and so show it too. Without a window the run shows nothing.
using InstDueWindow = std::function<bool(Session& session, const InstDueRequest& request)>;
void setInstalmentDueWindow(InstDueWindow window);
bool RunInstDue(Session& session, const InstDueRequest& request);

} // namespace kovira
