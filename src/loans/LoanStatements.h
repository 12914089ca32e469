#pragma once
// The loan statements the management and the registrar ask for, as rows:
// the outstanding loans as on a date (by type, with totals) and the insured
// borrowers among them, the loan transactions of a period, the loans secured
// by a deposit, the month-by-month instalment receipts of a type, the NPA
// register and the Form 3 and Form 4 statements. They only read; each run
// builds its rows in memory, so two desks running at once each get their own.
//
// A loan's balance at a date is the sum of Cr_Amt - Dr_Amt of its "LOAN"
// rows dated on or before it; the statements show it with the sign turned,
// so that what the borrower owes is positive and an overpaid loan negative.
// Database failures throw DbError.

#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace kovira {

class Database;
class Session;

// ---- Loan outstanding statement -------------------------------------------

struct OutstandingChoice {
    QDate asOn;
    QString loanType;       // empty: every type, grouped by type with totals
    bool pastTerm = false;  // only the loans whose limit period has run out by asOn
};

// The statement's lines in the order they print. Columns LoanType, Lno, AcNo
// (the linked account, else the member), Mno, Name, Op_Dt and SecDate (both
// the sanction date), LoanAmt, Balance (owed positive), Ref_Name. A loan whose
// balance is 0 is left out; closed loans are not. Every type: for each type
// (in product-code order) its heading, its loans, its total and two blank
// lines (not after the last type), then the grand total captioned by
// lblTotal. The headings, totals and blank lines are the rows' own lines.
ReportRows LoanOutstandingRows(Session& session, const OutstandingChoice& choice);

// The insured borrowers by policy 1 or 2 (LicId1 or LicId2): the open loans
// of members sanctioned by asOn with a recorded age above 0, whose borrower is
// at most 54 at asOn (the recorded age plus the calendar years since the
// sanction) and still owes. Columns LicId, lno, DOB (the sanction date less
// Age x 365 days), DOJ (joining date), Balance, name, Age; in loan order.
ReportRows InsuredBorrowerRows(Session& session, const QDate& asOn, int policy);

// Prints the outstanding statement through "optLoanR5" (every type) or
// "optLoanR5_1" (one type), and the insured list through "optLoanR5_Lic"; the
// type and the date travel in the report's criteria.
void PrintLoanOutstanding(Session& session, const OutstandingChoice& choice);
void PrintInsuredBorrowers(Session& session, const QDate& asOn, int policy);

// ---- Day-wise loan transactions -------------------------------------------

struct DayWiseChoice {
    QDate from;
    QDate to;
    QString loanType;          // empty: every type, grouped
    bool newLoans = false;     // list the rows of new-loan payouts ("NEWL") too
};

// The "LOAN" rows of the period that move money, of loans of the type.
// Columns LoanType, Lno, AcNo, Name, TranDate, Cr_Amt, Dr_Amt, Rec_No, JU
// (amounts and receipt numbers as text, empty unless above 0). Within a type
// the credits first, then the rest, each by receipt number. Every type: a
// heading before each type's rows; between types a blank line, the total of
// the type ended, two blank lines; the last type's total right after its
// last row.
ReportRows LoanDayWiseRows(Session& session, const DayWiseChoice& choice);
// The heading: optLoanR9's RptHeading, the From date and, for a period,
// " - " and the To date.
QString LoanDayWiseHeading(Session& session, const QDate& from, const QDate& to);
void PrintLoanDayWise(Session& session, const DayWiseChoice& choice);

// ---- Deposit-secured loans ------------------------------------------------

struct SecuredLoanType {
    QString name;
    QString linkWith;   // "Daily Deposit" or "Fix Deposit"
};
// The loan types lent against a deposit, by name.
QList<SecuredLoanType> SecuredLoanTypes(Database& db);

struct SecuredLoanLine {
    QString lno;
    QString frmAcNo;
    QString name;       // the deposit's holder
    QDate secDate;
    QVariant loanAmt;
    double due = 0;     // owed positive, over every row of the loan
};
// The loans of the type whose securing account (a daily deposit) or receipt
// (a fixed deposit, with its holder) is found, in loan order; loans that owe
// nothing are left out.
QList<SecuredLoanLine> SecuredLoans(Database& db, const SecuredLoanType& type);

// ---- Instalment receipt status --------------------------------------------

struct RecoveryStatusLine {
    QString lno;
    QString mno;
    QString name;
    QDate secDate;
    QVariant loanAmt;
    QVariant instAmt;
    // The credits of each month, April first (index 0) to March (index 11);
    // empty for a month without any.
    std::array<std::optional<double>, 12> months;
};
// The index of a calendar month (1 = January) among April to March.
int RecoveryMonthIndex(int month);
// The loans of the type that have a member, were sanctioned by `to` and are
// open on it (or closed on or after it), in loan order, with their credits of
// the period: returned cheques, dividend transfers ("DD") and rows of no
// transaction type left out. A period longer than twelve months is refused
// (Refused, after a message under `title`): its months would fall on one
// another.
QList<RecoveryStatusLine> RecoveryStatus(Session& session, const QString& loanType, const QDate& from,
                                         const QDate& to, const QString& title);

// ---- NPA register ---------------------------------------------------------

enum class NpaClass { Standard, Overdue, SubStandard, Doubtful1, Doubtful2, Doubtful3, Loss };
// The class of a loan by its count of overdue instalments.
NpaClass npaClassOf(double overdueInstalments);
// The provision rate of a class: 5, 20, 30, 40, 100; none for standard and
// overdue loans.
std::optional<int> npaProvisionRate(NpaClass c);
// The provision on a balance: balance x rate / 100, to a whole rupee with a
// half to the even neighbour.
double npaProvision(double balance, int rate);

struct NpaLine {
    QString lno;
    QString name;
    QDate secDate;
    QVariant loanAmt;
    double instAmt = 0;
    double repaid = 0;          // Op_InsPaid and the credits, returned cheques left out
    QDate paidUpTo;             // sanction date + repaid / instalment months; none when nothing is repaid
    double balance = 0;         // owed, above 0
    double principal = 0;       // at most the sanctioned amount
    std::optional<double> aboveSanction;
    QDate npaDate;              // the day the 13th unpaid instalment fell due; none while 12 or fewer are behind
    double overdue = 0;         // instalments behind, as GetLoanOverdue counts them
    NpaClass cls = NpaClass::Standard;
    std::optional<int> rate;
    double provision = 0;
};
// The running loans of the products not lent against a deposit, open on
// asOn (no closing date or a later one), with an instalment above 0 and a
// balance above 0, in loan order. The figures come from one pass over the
// loans' rows.
QList<NpaLine> NpaStatement(Session& session, const QDate& asOn);

// ---- Form 3 and Form 4 ----------------------------------------------------

// A statement as its grid shows it: every row's three cells (item, particulars,
// amount) from the first heading row on, and the rows shown as one merged line.
struct FormStatement {
    QList<QStringList> rows;
    QList<int> mergedRows;
    QList<int> gujaratiRows;    // rows whose item and particulars are Gujarati text
    double value(int row) const;
};
// Rows 0 to 3: the society's line, its name, the form and date, the captions;
// English words on an English desk, the Gujarati display font's letters on a
// Gujarati one.
QList<QStringList> FormHeadingRows(Session& session, int form, const QDate& asOn);
// The captions of the three columns: item, particulars, amount.
QStringList FormColumnHeadings(const Session& session);
// Form 3: the loan heads (balances at the end of asOn), the loans 13 or more
// instalments behind (worked out afresh into the desk's due table), the
// current outstanding, 70 % of it, the cash credit (end of the day before)
// and the difference. nullopt when the due run failed (it has said why).
std::optional<FormStatement> Form3Statement(Session& session, const QDate& asOn);
// The overdue amount of the loans 13 or more instalments behind at asOn:
// the instalments due worked out afresh for that day into the desk's due
// table, then summed. nullopt when the due run failed (it has said why).
std::optional<double> GetLongOverdueTotal(Session& session, const QDate& asOn);
// Form 4: owned funds against outside borrowings, heads at the end of the day
// before asOn.
FormStatement Form4Statement(Session& session, const QDate& asOn);

} // namespace kovira
