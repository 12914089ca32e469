#pragma once
// The instalment due register and the notices it leads to, over the desk's
// due table TmpDueIns (InstalmentDues.h): the register of the loans whose
// overdue instalments lie in a range, with group and grand totals; the
// notice marks (NotDt); the notice report of the marked loans (rptNotice);
// and the due-period balance status of loans whose term has run out.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovira {

class Session;

enum class DueOrder { Instalments, LoanNo, Year };

// The order of a text of the order list (English or Gujarati items); none
// for any other text.
std::optional<DueOrder> dueOrderOf(const QString& text);
// The order list's items in the language.
QStringList dueOrderItems(const QString& language);

struct DueRegisterFilter {
    QDate date;          // the register's date, for the heading
    double fromIns = 0;  // due instalments, both bounds included
    double toIns = 0;
    QString category;    // a recovery category; empty: every loan
    QString loanType;    // empty: every type
    DueOrder order = DueOrder::Instalments;
};

// The lines below the register's headings, in order.
struct DueRegisterLine {
    enum class Kind { Blank, Detail, Address, GroupTotal, GrandTotal };
    Kind kind = Kind::Blank;
    // Detail: Lno, Name, Op.Date, Loan Amt, Inst Amt, Due Inst, Due Amt,
    // Last Balance, Extra Detail; Address: the address in column 1; a total:
    // the count label and count in column 1, the loan amounts in column 3,
    // the due amounts in column 6.
    QStringList cells;
};
struct DueRegister {
    QString heading;
    QList<DueRegisterLine> lines;
};

// The register of the desk's due table. Throws DbError.
DueRegister buildDueRegister(Session& session, const DueRegisterFilter& filter);

// Marks a loan for the notice with the date, or clears its mark (invalid
// date). Returns whether the table holds the loan.
bool setNoticeMark(Session& session, const QString& lno, const QDate& date);

// The report of the marked loans, one notice per loan in loan-number order,
// with the society's lines from section Notice of the report-layout file
// (the four keys written empty when Name is missing). Empty (no pages) when
// no loan is marked.
ReportDesign rptNotice();
ReportDocument noticeReport(Session& session);

// The rows of the due-period balance status: loans whose term (OP_DT plus
// Period months) has run out by `today`, with their loan balance, the
// member's share balance and the difference; and the report over them
// (section LoanPeriod).
ReportRows duePeriodBalanceRows(Session& session, const QDate& today);
void printDuePeriodBalanceStatus(Session& session, const QDate& today, const QDate& shownDate);

} // namespace kovira
