#pragma once
// Applications for membership (ShareApplicationForm) and the money paid with
// a new one: one cash-book row of TranMast (M_Type and RptMod "CASH") that
// debits the cash or bank head and credits the share application head. The
// application and its cash row are written together in one transaction.

#include <QSqlRecord>
#include <QString>

namespace kovira {

class Database;
class Session;

// The number after the greatest application number, closed applications
// included; a number in use is passed over. It reserves nothing.
QString NextApplicationNo(Database& db);
bool ApplicationExists(Database& db, const QString& mno);

// The receipt number proposed for the money paid with an application: the
// next of the common receipt series (0 while receipts are not printed at
// once), moved on past the cash book's vouchers of the year when they stand
// higher, since the row is a cash-book row and its number must be free in
// both. It reserves nothing.
qint64 NextApplicationReceiptNo(Session& session);

// The money paid with a new application.
struct ShareApplicationPayment {
    qint64 recNo = 0;
    bool recNoProposed = false;   // the receipt number as the screen proposed it
    double amount = 0;
    QString shareApplHead;        // credited
    QString cashHead;             // debited: the cash or bank head
};

// The checks of an application's save, each said before Refused is thrown:
// the application date given, its day open (DateLock), not after the working
// date (message 43); for a new application its number of six characters and
// not in use (message 7) unless it stands as proposed, and the payment: an
// amount above 0 and both heads ledger heads.
void CheckShareApplicationSave(Session& session, const QSqlRecord& application, bool adding, bool numberProposed,
                               const ShareApplicationPayment& payment);

// Writes a new application with its cash row, in one transaction (a
// savepoint of the caller's): a number or receipt number left as proposed is
// taken afresh. Returns the application as stored; `payment` gets the
// receipt number used.
QSqlRecord SaveNewShareApplication(Session& session, QSqlRecord application, bool numberProposed,
                                   ShareApplicationPayment& payment);

} // namespace kovira
