#pragma once
// The share register (ShareReg): one row per certificate, in two series, each
// counting its own certificate numbers and share numbers. The next numbers of
// a series are proposed on the screen and settled at save inside the save's
// transaction, so two desks never issue the same certificate number or share
// numbers; a number typed over the proposal is refused when another
// certificate of the series holds it.

#include <QDate>
#include <QSqlRecord>
#include <QString>

namespace kovira {

class Database;
class Session;

// What the register proposes for the next certificate of a series: the
// greatest certificate number plus 1 and the greatest last share number plus
// 1 (1 for a series without rows). Returned certificates count; rows without
// a series count in neither series. Reserves nothing.
struct CertificateProposal {
    qint64 certNo = 1;
    qint64 firstShare = 1;
};
CertificateProposal ProposeCertificate(Database& db, int series);

// The last share number of a certificate: first + quantity - 1.
double LastShareNo(double firstShare, double quantity);
// The amount of a certificate: rate x quantity, rounded to paise.
double CertificateAmount(double rate, double quantity);

// Another certificate of the series (not `exceptUniqNo`; 0 for none) that
// holds the certificate number, or whose share numbers meet the range.
bool CertificateNoInUse(Database& db, int series, double certNo, qint64 exceptUniqNo);
bool ShareRangeInUse(Database& db, int series, double firstShare, double lastShare, qint64 exceptUniqNo);

// The checks of a certificate's save, each said before Refused is thrown:
// the date given, its day open (DateLock), not after the working date
// (message 43); the member in the register (message 16); a series of 1 or 2;
// a certificate number, a first share number and a last share number not
// below the first; the certificate number and the share range free in the
// series, unless they stand as proposed (they are settled at save then).
void CheckCertificateSave(Session& session, const QSqlRecord& row, qint64 uniqNo, bool certNoProposed,
                          bool sharesProposed);

// Writes a new certificate in the caller's transaction and returns it as
// stored (UniqNo filled in). A certificate number or first share number left
// as proposed is taken afresh under the register's lock (the range keeps its
// quantity); a typed one that another desk gave meanwhile refuses the save.
QSqlRecord InsertCertificate(Session& session, QSqlRecord row, bool certNoProposed, bool sharesProposed);

// Inside the caller's transaction, before a changed certificate is written:
// its number and range are still free in its series.
void RecheckCertificate(Session& session, const QSqlRecord& row, qint64 uniqNo);

} // namespace kovira
