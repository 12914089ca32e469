#pragma once
// Overdue notices on pre-printed stationery: the loans of the desk's due
// table whose overdue instalments lie in a range are numbered and dated,
// given the notice charge, the day limit and their recovery category, printed
// on the layout of the notice type ("Member", "Jamin 1", "Jamin 2") and, when
// chosen, charged: one "O" row per notice, debited to the borrower's loan.

#include "loans/LoanCharges.h"
#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

// The notice types, which are also the layouts' sections.
const QStringList& noticeTypes();

struct NoticeRun {
    QString type = QStringLiteral("Member");
    double fromIns = 0;   // overdue instalments, both bounds included
    double toIns = 0;
    qint64 firstNo = 0;   // the first notice number
    QDate date;
    double charge = 0;
    double days = 0;
};

// Numbers the rows of the range in loan-number order from firstNo and writes
// their date, charge, day limit and category (the first category with a
// Code above 0 of the loan, or for a guarantor's notice of the guarantor's
// own open loan; none keeps AreaName as it was), in one transaction. Returns
// the number of notices.
int numberNotices(Session& session, const NoticeRun& run);

// The notices of the range as the layouts print them: every column of the
// due table as text, grouped by category, then by loan number.
ReportRows noticeRecords(Session& session, double fromIns, double toIns);

// The charges of the notices of a run (the charge of each notice of the
// range, debited to the borrower's loan; the notice is its type and date),
// ready for postLoanCharges; the head is Policy.ini GENERAL NoticeCharge.
LoanChargePosting noticeCharges(Session& session, const NoticeRun& run);

} // namespace kovira
