#pragma once
// A member's interest certificate: the loan interest the society recovered
// from him during a period and the loan instalments he paid in it, on the
// report rptIntCerti (one page, the society's name above). The interest is
// the credit of his loans' "LONI" rows in the period, the instalments that of
// their "LOAN" rows; opening rows and receipts whose cheque came back are
// left out.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"

#include <QDate>
#include <QString>

namespace kovira {

class Database;
class Session;

struct LoanRecovery {
    double interest = 0;
    double instalments = 0;
};
// What the member's loans were credited in the period, both days included.
LoanRecovery memberLoanRecovery(Database& db, const QString& mno, const QDate& from, const QDate& upto);

struct InterestCertificate {
    QString mno;          // padded
    QString name;         // as the screen shows it (a name corrected by hand prints corrected)
    QDate from;
    QDate upto;
    QDate reportDate;
};

ReportDesign rptIntCerti();

// The certificate as the preview shows it. An unknown member, or a date
// missing, is refused (said, Refused thrown).
ReportDocument interestCertificateDocument(Session& session, const InterestCertificate& c);

} // namespace kovira
