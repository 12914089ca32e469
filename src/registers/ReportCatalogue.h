#pragma once
// The society's standing column reports, chosen by a report code ("M2",
// "L19", "PI5", "MD1" ...): one table that holds, per code, the criteria the
// report dialog (frmRptPrint) shows, the list it fills, the sections whose
// Title names the dialog, the sections Set Default Printer writes, the source
// the report reads and the routine that builds its run. A run is one call of
// the column-report engine (RunIniReport) on a source built for that run
// alone, with every criterion a bound value, so two desks running reports at
// once each read their own rows.
//
//     ReportChoice c;
//     c.code = "S5";
//     c.from = session.workingDay();
//     runReport(session, c);   // shows the balances in the preview

#include "core/MasterLists.h"
#include "printing/RunIniReport.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovira {

class Session;

// The dates the dialog shows.
enum class ReportDates { Both, From, None };
// The number boxes: none, the From-number box without or with its caption,
// or both boxes with their captions.
enum class ReportNumber { Hidden, NoCaption, Caption, Both };
// What the choice list holds (it is filled for every code, shown or not).
enum class ReportList { LoanTypes, Agents, DividendYears, Schemes, Nothing };
// The caption of a shown list.
enum class ReportListCaption { Hidden, Design, NoCaption, AgentKey, AgentNo, DividendYear, ModuleType };

struct ReportChoice;
struct ReportRun;
using ReportBuilder = ReportRun (*)(Session& session, const ReportChoice& choice);

struct ReportCodeDef {
    QString code;
    ReportDates dates = ReportDates::Both;
    ReportNumber number = ReportNumber::Hidden;
    // The From-number caption: a fixed text, or "@key" for the key of the
    // language section ("@lblTranType"); empty keeps the localised caption.
    QString numberCaption;
    ReportList list = ReportList::LoanTypes;
    ReportListCaption listCaption = ReportListCaption::Hidden;
    bool listOnNumberRow = false;
    bool reference = false;
    // The section whose Title names the dialog; two: the receipts ("_1") and
    // payments ("_2") sections, chosen by the From-number field.
    QStringList titleSections;
    bool titleIgnoresCase = false;
    // The sections a stored printer is written to, in order.
    QStringList printerSections;
    // The sections the report prints from, and the source it reads.
    QStringList sections;
    QString source;
    // Builds the run; null for a code that prints nothing.
    ReportBuilder build = nullptr;
};

// Every code the dialog knows, in the order of the families.
const QList<ReportCodeDef>& reportCatalogue();
// The row of a code (compared exactly), or null.
const ReportCodeDef* findReportCode(const QString& code);

// The criteria of the dialog at the moment OK is pressed.
struct ReportChoice {
    QString code;
    QDate from;
    QDate to;
    QString fromNo;
    QString toNo;
    QString listText;
    int listIndex = -1;   // 0: the all-entry, -1: nothing chosen
    QString refName;

    // The first entry of the list was chosen: every year, type, scheme or agent.
    bool allChosen() const;
    // The list gives no restriction: nothing chosen, or the all-entry.
    bool noneOrAll() const;
};

// What OK does for a code.
struct ReportRun {
    enum class Kind { Nothing, Column, DividendVoucher, Unavailable };
    Kind kind = Kind::Nothing;
    IniReportRequest request;   // Column
    double voucherNo = 0;       // DividendVoucher
    QString message;            // Unavailable: what OK says instead
};

// The list's first entry: "< ALL >" in English, "< B`a >" in any other language.
QString reportAllEntry(const QString& language);

// The entries of the choice list for a code: the all-entry first when the
// list query returns a row, then one entry per row.
QStringList reportListEntries(Session& session, const QString& code);
// What makes the entries of the code's list; none for a list of nothing.
std::optional<MasterList> reportListMaster(const QString& code);
// The reference names of the loans, ascending (an empty one as "").
QStringList reportReferenceNames(Session& session);

// The dialog's caption for a code: the Title of its section, the "_1" or "_2"
// section by the From-number field; empty for a code that keeps its caption.
QString reportTitle(Session& session, const QString& code, const QString& fromNo);
// Whether a code takes its caption from a section at all.
bool reportHasTitle(const QString& code);

// Writes the printer as DefaultPrinter of every section the code prints
// from; nothing for an empty printer or a code without sections. Throws
// KoviraError when the layout file cannot be written.
void storeReportPrinter(Session& session, const QString& code, const QString& printer);

// Builds the run of the criteria: reads the database only, but for the
// instalments due (L10), which works the dues out into the desk's due table.
ReportRun prepareReport(Session& session, const ReportChoice& choice);
// The run: the column report in the preview, the dividend voucher, or the
// notice of a report that is not available; nothing for a code without one.
// Throws KoviraError / DbError for a run that fails; nothing is shown then.
void runReport(Session& session, const ReportChoice& choice);

// The pieces of L19: the kinds of account whose credits and debits fill
// Cr1/Dr1 (key Side1 of section optLoanR19) and Cr2/Dr2 (Side2).
QStringList kccSideKinds(Session& session, const QString& key);

} // namespace kovira
