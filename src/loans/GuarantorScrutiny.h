#pragma once
// The guarantor scrutiny sheet of a loan application: for the applicant and
// the two members offered as guarantors, as on a date, the share account,
// the compulsory saving account, the person's own open loan and up to four
// open loans the person guarantees, with the applied amount in figures and
// words; printed on the loan requisition checking form, in English or in
// Gujarati. The record is one row held in memory, never a shared table, so
// two desks printing at once each print their own.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace kovira {

class Session;

struct ScrutinyPerson {
    QString mno;          // as the member box holds it
    QString name;         // the name box
    QString guarantees;   // the count shown beside the person
};

struct ScrutinyRequest {
    QDate asOn;
    QString applyLoan;    // the applied amount as typed
    std::array<ScrutinyPerson, 3> persons;  // applicant, first and second guarantor
};

// The record's 117 columns in their order: EntDate, Name1-3, ApplyLoan,
// LoanWord, then for N = 1, 2, 3 Mno, MOpDt, MBal, CsNo, COpDt, CBal, PLno,
// PLDate, PLLoanAmt, PLInstAmt, PLInstDue, PLLastBal, tJamin and J<N>Lno<k>,
// J<N>LDate<k>, J<N>LoanAmt<k>, J<N>InstAmt<k>, J<N>InstDue<k>,
// J<N>LastBal<k> for k = 1 to 4.
QStringList scrutinyColumns();

// The one-row record. A person who is no open member leaves the block empty;
// amounts as plain numbers, dates as dd/MM/yyyy; the own loan is the first
// open one sanctioned by the date, the guaranteed loans the first four open
// ones sanctioned by the date. Database failures throw DbError.
ReportRows GuarantorScrutinyRecord(Session& session, const ScrutinyRequest& request);

// The two layouts: every element in the detail band Section1, in twips.
ReportDesign rptJaminTapasaniReport();
ReportDesign rptJaminTapasaniReportGUJ();

// The record on the layout of the screen language (English only when the
// language is exactly "English"), lblCName set to the society's name, spread
// over two pages: the applicant and the first guarantor, then the second
// guarantor and the sanction part.
ReportDocument GuarantorScrutinyReport(Session& session, const ReportRows& record);

} // namespace kovira
