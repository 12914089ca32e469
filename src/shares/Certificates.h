#pragma once
// Certificates over a range of numbers: share certificates from the share
// register, fixed-deposit certificates from the deposit receipts and
// compulsory-saving certificates from the compulsory saving accounts. Each
// certificate is one row of text fields (the names the layouts bind to),
// printed on pre-printed stationery from its Cust_Rept_INI.INI section, or,
// for shares and fixed deposits, on blank paper through the certificate
// designs, one certificate to a page.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QString>

namespace kovira {

class Session;

enum class CertKind { Share, FD, CS };
// "Share" and "FD" name their kinds; any other value is a compulsory-saving one.
CertKind certKindOf(const QString& certType);
// The layout section of the kind: "ShareCertificate", "FDCertificate", "CSCertificate".
QString certificateSection(CertKind kind);

// The record each kind prints, its fields declared in order and no rows:
// the names a certificate layout can place.
ReportRows ShareCertificateFields();
ReportRows FdCertificateFields();
ReportRows CsCertificateFields();

// The certificates of a range, both bounds included, one row each. Share
// certificate numbers are numbers (both series alike); fixed-deposit and
// compulsory-saving numbers are account numbers of six characters. Throws
// KoviraError when a share bound is not a number.
ReportRows ShareCertificateRows(Session& session, double fromNo, double toNo);
ReportRows FdCertificateRows(Session& session, const QString& fromNo, const QString& toNo);
ReportRows CsCertificateRows(Session& session, const QString& fromNo, const QString& toNo);

// The period of a deposit as printed: months and days, each rounded, with the
// words of the language ("12 Month, 15 Days"); nothing for none.
QString DepositPeriodText(double months, double days, const QString& language);

// The blank-paper designs. The fixed-deposit design heads the certificate
// with the society's name and address and its title, shown where no
// background picture brings them.
ReportDesign rptShareCerti();
ReportDesign rptFDCerti();

// The certificates on blank paper, a page each: the background picture of the
// kind's section when BackImageYN is "Y" (a section without BackImageYN gets
// "N" and BackImageName written first), and on fixed-deposit certificates
// each deposit's own photograph. Throws KoviraError when the background
// picture cannot be read.
ReportDocument BuildBlankCertificates(Session& session, CertKind kind, const ReportRows& rows);

// Prints the certificates of a range: compulsory-saving ones always and the
// others when `prePrinted` on their pre-printed layout, else on blank paper
// in the preview. Returns the number of certificates; a range without any
// prints nothing.
int PrintCertificates(Session& session, CertKind kind, const QString& fromNo, const QString& toNo, bool prePrinted);

} // namespace kovira
