#pragma once
// The transaction row: one row of TranMast per account leg of a voucher. Every
// movement of money in every part of the program is written as such rows, and
// every balance, ledger, day book and statement is computed from them.
//
// Rules the readers rely on:
// - A row carries at most one account (M_Type, AcNo); a voucher that touches
//   several accounts writes several rows under one Rec_No (Sid tells them
//   apart), and all of them in one database transaction.
// - Cr_Ac takes the row's net amount Cr_Amt - Dr_Amt (a credit when positive),
//   Dr_Ac the same amount on the other side.
// - An account's balance on a date is the sum of Cr_Amt - Dr_Amt over the rows
//   of its kind and number dated on or before that date (AccountBalance.h).
//   Opening rows (TranType "**") count in it and stay out of every list of
//   transactions; interest twin rows ("SAVI" ...) name an account of the base
//   kind but stay out of its balance. A loan's sum is negative while money is
//   owed and is shown with the sign turned.
// - Rno is given by the database and never changes or comes back.

#include "platform/db/Database.h"
#include "ledger/NumberSeries.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

namespace kovira {

class Session;

// Account kinds (M_Type).
namespace AccountKind {
inline const QString SAVE = QStringLiteral("SAVE");  // ordinary saving
inline const QString CSAV = QStringLiteral("CSAV");  // compulsory saving
inline const QString OMSV = QStringLiteral("OMSV");  // special saving
inline const QString DSAV = QStringLiteral("DSAV");  // dividend saving
inline const QString MEMB = QStringLiteral("MEMB");  // share capital of a member
inline const QString LOAN = QStringLiteral("LOAN");
inline const QString PIPG = QStringLiteral("PIPG");  // daily deposit
inline const QString PIMA = QStringLiteral("PIMA");  // monthly deposit
inline const QString FIXD = QStringLiteral("FIXD");  // fixed deposit
inline const QString NIDH = QStringLiteral("NIDH");  // nidhi fund of a member
inline const QString DIVD = QStringLiteral("DIVD");  // dividend paid to a member
inline const QString INTE = QStringLiteral("INTE");  // interest paid out
inline const QString PENU = QStringLiteral("PENU");  // penalty of a loan
inline const QString CASH = QStringLiteral("CASH");  // cash voucher, heads only
inline const QString BANK = QStringLiteral("BANK");
inline const QString CONT = QStringLiteral("CONT");  // contra voucher
inline const QString JRNL = QStringLiteral("JRNL");  // journal voucher
inline const QString PNDL = QStringLiteral("PNDL");  // year-end transfer to profit and loss
} // namespace AccountKind

// The interest twin of a deposit or loan kind ("SAVE" -> "SAVI"), empty for a
// kind that has none.
QString interestTwin(const QString& kind);
// The base kind of an interest twin ("SAVI" -> "SAVE"); any other code is
// returned as it is.
QString baseKind(const QString& kind);
bool isInterestTwin(const QString& kind);

// Writer codes (RptMod) beyond the account kinds, which writers also use.
namespace WriterCode {
inline const QString PENT = QStringLiteral("PENT");  // agent's daily hand-in
inline const QString RCPT = QStringLiteral("RCPT");  // multi-line receipt
inline const QString NEWL = QStringLiteral("NEWL");  // new-loan payout
inline const QString LMUL = QStringLiteral("LMUL");  // loan receipt
inline const QString BENT = QStringLiteral("BENT");  // balance transfer
inline const QString DLON = QStringLiteral("DLON");  // loan against a daily deposit
inline const QString LCLO = QStringLiteral("LCLO");  // loan closing
inline const QString PCLO = QStringLiteral("PCLO");  // daily or monthly deposit closing
inline const QString SCLO = QStringLiteral("SCLO");  // saving closing
inline const QString OMCL = QStringLiteral("OMCL");  // special saving closing
inline const QString DSCL = QStringLiteral("DSCL");  // dividend saving closing
inline const QString FCLO = QStringLiteral("FCLO");  // fixed-deposit closing, payout, renewal
inline const QString MCLO = QStringLiteral("MCLO");  // member closing settlement
inline const QString SAL = QStringLiteral("SAL");
inline const QString PUR = QStringLiteral("PUR");
inline const QString SALR = QStringLiteral("SALR");
inline const QString PURR = QStringLiteral("PURR");
inline const QString OLDT = QStringLiteral("OLDT");  // rows converted from a former system
} // namespace WriterCode

// Transaction types written by processes (TranType); the keyed types come
// from CoTypMas.
namespace TranCode {
inline const QString Opening = QStringLiteral("**");
inline const QString Deposit = QStringLiteral("D");
inline const QString Withdrawal = QStringLiteral("W");
inline const QString Interest = QStringLiteral("I");
inline const QString ClosingInterest = QStringLiteral("CI");
inline const QString ClosingAmount = QStringLiteral("CL");
inline const QString ClosingSettlement = QStringLiteral("C");
inline const QString ClosingLeg = QStringLiteral("N");
inline const QString Stationery = QStringLiteral("S");
inline const QString Commission = QStringLiteral("K");
inline const QString Payout = QStringLiteral("P");
inline const QString SavingTransfer = QStringLiteral("SW");
inline const QString LoanAdvance = QStringLiteral("B");
inline const QString ChequeReturn = QStringLiteral("CR");
inline const QString OverdueNotice = QStringLiteral("O");
inline const QString Insurance = QStringLiteral("V");
inline const QString NewLoan = QStringLiteral("NL");
inline const QString DividendCredit = QStringLiteral("DD");
inline const QString InterestTransfer = QStringLiteral("FI");
inline const QString RenewalOld = QStringLiteral("OF");
inline const QString RenewalNew = QStringLiteral("NF");
inline const QString Provision = QStringLiteral("PI");
inline const QString ReceivedInterest = QStringLiteral("RI");
inline const QString PayoutCash = QStringLiteral("PC");
inline const QString PayoutTransfer = QStringLiteral("PT");
} // namespace TranCode

// Payment: the marker of a row that a master screen owns.
namespace PaymentMark {
inline const QString NewLoan = QStringLiteral("NEWL");
inline const QString NewFD = QStringLiteral("NewFD");
inline const QString OpBalance = QStringLiteral("OpBalance");
// A loan paid out to its borrower on the loan transaction screen (its debit).
inline const QString Payout = QStringLiteral("PAYOUT");
} // namespace PaymentMark

// The writer codes whose rows share the common receipt series of the
// financial year (NextReceiptNo).
const QStringList& commonReceiptWriters();

// The audit mark: a row may be changed while its AuditStatus is NULL or "A".
bool auditStatusAllowsChange(const QVariant& auditStatus);

// AddUser of a new row: the user's short name when CompInfo17 is above 9,
// otherwise NULL (the column is left alone).
QVariant postingUser(const Session& session);

// One row as a writer fills it. A null QString (the default) is written as
// NULL, an empty QString as empty text; amounts are rounded to paise.
struct TranRow {
    double Rec_No = 0;
    double Sid = 0;
    QString M_Type;
    QString AcNo;
    QString Ano;
    QString Mno;
    QDate TranDate;
    QTime TranTime;           // invalid: NULL
    QString TranType;
    double Cr_Amt = 0;
    double Dr_Amt = 0;
    QString Cr_Ac;
    QString Dr_Ac;
    QString Narration;
    QString Chq_No;
    QString P_Chq_No;
    QString BankName;
    QString BranchNm;
    QString RptMod;
    QString Payment;
    QVariant AddUser;         // null: not written (see postingUser)
    QVariant Rec_SrNo;        // null except on multi-line receipts
    QString Oid;
    QDate Retu_Date;          // invalid: NULL
    QString SalAcNo;
};

// A new row of account kind `kind` (M_Type) written by `writer` (RptMod;
// empty: the kind itself), its cheque, bank and branch texts and its payment
// mark empty rather than NULL, as the society's posting writers store them.
// The writer fills in the rest.
TranRow postingRow(const QString& kind, const QString& writer = QString());

// The agent (Ano) of a daily ("PIPG") or monthly ("PIMA") deposit account, as
// its master names it; a null text for another kind, an unknown account or an
// account without an agent.
QString accountAgent(Database& db, const QString& kind, const QString& acNo);

// The days a society's books hold. A ledger row dated outside them (the far
// marker day under which the kept totals hold the undated rows among them)
// is refused by every writer, so that no total reads it for a day it is not.
inline const QDate kFirstBookDay{1900, 1, 1};
inline const QDate kLastBookDay{2200, 12, 31};
// Whether a valid date lies within those days.
bool isBookDay(const QDate& date);
// "01/01/1900 to 31/12/2200", for the words of a refusal.
QString bookDaysText();
// Throws KoviraError when a row of the ledger is dated outside those days:
// the check of a writer whose statements it does not make itself (the
// administrator's statements), before it commits.
void refuseLedgerRowsOutsideTheBooks(Database& db);

// Inserts the row. Part of the caller's transaction (or one of its own).
// A row of an agent-collected account (a daily or monthly deposit) carries
// the account's agent, which the agents' commission counts by: a writer that
// leaves Ano unset (null) gets the account's agent; one that sets it (the
// agent's hand-in, which names no account) keeps its own. On PostgreSQL the
// row is sent ahead (Database::execAhead): it travels with what follows, a
// posting's additions to the kept totals and its COMMIT in one round trip;
// a failure is thrown by the next statement or the commit, and the
// transaction then commits nothing.
void insertTranRow(Database& db, const TranRow& row);
// The same, giving the row's Rno, for a writer whose own records name the
// row it wrote (a share certificate's return, a voucher's printout): it
// waits for the server's answer.
qint64 insertTranRowNumbered(Database& db, const TranRow& row);

// The TranMast columns insertTranRow writes, and a row's values for them in
// that order, as it writes them (names without trailing blanks, amounts
// rounded to paise, unset values NULL). A row dated outside the books' days
// throws KoviraError, naming the date.
const QStringList& tranRowColumns();
QVariantList tranRowValues(const TranRow& row);

// Inserts the rows in their order, each as insertTranRow inserts it (the
// account's agent, its heads' day totals), many to a statement: the legs of
// a run that posts many vouchers at once. Part of the caller's transaction;
// on PostgreSQL the statements are sent ahead (Database::execAhead), so a
// failure is thrown by the next statement or the commit, and the
// transaction then commits nothing.
void insertTranRows(Database& db, const QList<TranRow>& rows);
// The same, giving each row's Rno in the rows' order, for a run whose own
// records name the rows it wrote (a charge run's charged periods). Nothing
// is sent ahead: on PostgreSQL the numbers are taken from the series first
// and the rows written with them.
QList<qint64> insertTranRowsNumbered(Database& db, const QList<TranRow>& rows);

// Removes the TranMast rows a condition selects (the caller's own SQL with
// bound values), inside the caller's transaction (or one of its own), their
// days and accounts' months noted first; returns the number removed. The
// rows leave the books by the door they entered by: one of a closed account
// (but inside its closing's or re-opening's transaction), of a year the year
// end closed, or of an account's day on or before the last day of one of
// its stored runs is refused in words naming what to do first (KoviraError), and nothing is
// removed. Every writer's removal and change of its rows goes through here.
int removeLedgerRows(Database& db, const QString& where, const QVariantList& params);

// Reads one row by Rno; nullopt when there is none.
std::optional<TranRow> readTranRow(Database& db, qint64 rno);
// A ledger row as a record of TranMast holds it (a column it lacks is empty).
TranRow tranRowOf(const QSqlRecord& record);

// Number series of Rec_No (see NumberSeries.h), scoped by financial year.
// The common receipt series of the receipt-producing screens:
NumberSeriesDef receiptSeries(const Session& session);
// The series of one writer code: within the financial year, or over all rows
// (member closings, salary-recovery receipts).
NumberSeriesDef voucherSeries(const Session& session, const QString& rptMod, bool withinYear = true);
// The series of one account kind within the financial year (Policy.ini SAVE SapNo "Y").
NumberSeriesDef kindReceiptSeries(const Session& session, const QString& kind);

} // namespace kovira
