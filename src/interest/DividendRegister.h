#pragma once
// The dividend register of a year (optionally of one office, by the member's
// office MMMember.Oid1), its printout, the removal of a year's unsettled rows
// and the transfer of unsettled dividend into the members' accounts.
//
// A transfer run is one transaction: each member's ledger row ("DD", of the
// account's kind) and the settling of its dividend row land together, and a
// run passes over settled rows, so a second run writes nothing.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

struct DividendRegisterRow {
    QString mno;
    QString name;       // empty when the member is not in MMMember
    double shAmt = 0;
    double shProd = 0;
    double divAmt = 0;
    QString divAc;
    QDate pDate;        // invalid while unsettled
    bool onRegister = false;  // the member is in MMMember
    QString extDetail;  // the member's MMMember.ExtDetail (the bank account)
};

// The year's rows in member order; with an office, only its members' rows.
QList<DividendRegisterRow> dividendRegisterRows(Session& session, const QString& year, const QString& office);
// The sum of the rows' dividends, to paise.
double dividendRowsTotal(const QList<DividendRegisterRow>& rows);

// The grid's rows as the register shows them: the member rows from the first
// on, then a blank row, the total row (the total in column 4 only) and one
// more blank row; nothing at all without member rows. Seven columns: Mno,
// Name, Share Amt, Product, Dividend, Dividend A/c, Paid Date.
QList<QStringList> dividendRegisterGrid(const QList<DividendRegisterRow>& rows);

// The sum of the year's unsettled dividend, of every office.
double unsettledDividendTotal(Database& db, const QString& year);

// Deletes the year's unsettled rows of every office; returns how many went.
int removeUnsettledDividends(Database& db, const QString& year);

// The register printout: the design, and the pages for a year and office
// (officeName is the office's name as the screen shows it).
ReportDesign rptDividandRegister();
ReportDocument dividendRegisterDocument(Session& session, const QString& year, const QString& office,
                                        const QString& officeName);

// The dividend list for the society's bank, in the Gujarati display font:
// each member's number, name, dividend and bank account number
// (MMMember.ExtDetail) with room for a signature, a page number on every
// page, and at its end the total with the request to the bank's manager to
// credit the amounts to the accounts. Members not on the register are left
// out. No screen prints it.
ReportDesign rptDiviReg();
ReportDocument dividendBankListDocument(Session& session, const QString& year, const QString& office);

namespace DividendTransferKind {
inline const QString CompulsorySaving = QStringLiteral("Compulsory Saving");
inline const QString Loan = QStringLiteral("Loan");
inline const QString Saving = QStringLiteral("Saving");
inline const QString DividendSaving = QStringLiteral("Dividend Saving");
inline const QString ReserveFund = QStringLiteral("Reserve Fund");
} // namespace DividendTransferKind

// The five kinds in the order the transfer panel lists them.
QStringList dividendTransferKinds();

struct DividendTransfer {
    QString year;
    QString kind;        // one of DividendTransferKind
    QString loanType;    // the loan product's name, for "Loan"
    QDate date;
    QString narration;
    QString office;      // the register's office: limits the saving kinds only
};

// The four routines of the kinds that post, and the reserve fund, which only
// settles. Each runs inside the caller's transaction and returns the number of
// dividend rows it settled; a run with an empty or unknown head refuses
// (Refused) with nothing written.
int TransferToCompulsorySaving(Session& session, const DividendTransfer& transfer);
int TransferToSaving(Session& session, const DividendTransfer& transfer);
int TransferToDividendSaving(Session& session, const DividendTransfer& transfer);
int TransferToLoan(Session& session, const DividendTransfer& transfer);
int TransferToReserveFund(Session& session, const DividendTransfer& transfer);

// The transfer panel's OK: checks the year, kind, date (an open day, not after
// the working date) and narration, then runs the kind in one transaction.
// Returns the rows settled; a refusal says why and throws Refused.
int RunDividendTransfer(Session& session, const DividendTransfer& transfer);

} // namespace kovira
