#pragma once
// The rules of the loan accounts (LoanMast) that the loan master applies:
// the next loan number within a product, the instalment worked out from the
// rate, the first instalment date, the automatic disbursement row, removal and
// re-opening. A loan is open while its closing date (cl_Dt) is empty.

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;
class Session;

// The equated monthly instalment that repays `amount` in `months` at
// `ratePercent` a year (P r (1+r)^n / ((1+r)^n - 1), r the monthly fraction;
// P / n at rate 0), rounded to whole rupees, a half to the even rupee. 0 when
// months is not above 0.
double EquatedInstalment(double amount, int months, double ratePercent);

// The first instalment date of a loan sanctioned on `sanctioned`: the first of
// the next month when sanctioned on the 15th or earlier, else the first of
// the month `monthsFrom16th` months on.
QDate FirstInstalmentDate(const QDate& sanctioned, int monthsFrom16th);

// The loan number to propose for a new loan of the product: the one after
// the greatest of the product's loans (its series letter kept); empty when
// the product has no loan yet. A number that no longer fits six characters
// comes back as it is (seven characters): the caller refuses it.
QString ProposeLoanNo(Database& db, const QString& product);

// Inside the save's transaction: the number the new loan gets. The proposed
// number is taken afresh (the next one free of every loan); a typed number
// must belong to no loan. Throws KoviraError when it does, or when no number
// is left.
QString TakeLoanNo(Database& db, const QString& product, const QString& typed, bool proposed);

bool LoanNoInUse(Database& db, const QString& lno);

// The number of a new loan on a loan screen: proposed when the product is
// chosen, taken at the save (TakeLoanNo) afresh when the clerk kept the
// proposal, as typed otherwise.
class NewLoanNumber {
public:
    // The product's next number for the number field; nothing (the field
    // stays as it is) when the product has no loan yet. When the product's
    // numbers have run out, says so (message 2) and gives the empty text:
    // the clerk types one.
    std::optional<QString> propose(Session& session, const QString& product);
    // A number typed over the proposal that another loan already holds.
    bool typedInUse(Database& db, const QString& lno) const;
    // Inside the save's transaction: the new loan's row (its LoanType and
    // Lno as typed) with the number it gets.
    QSqlRecord numbered(Database& db, const QSqlRecord& row) const;
    const QString& proposed() const { return m_proposed; }
    void clear() { m_proposed.clear(); }

private:
    QString m_proposed;
};

// Another open loan of the member of the same product, the loan `lno` aside.
bool OtherOpenLoanOfProduct(Database& db, const QString& mno, const QString& product, const QString& lno);

// The member number of the holder of a deposit account a loan is secured on
// ("FIXD" a fixed deposit receipt, "PIPG" a daily deposit, "PIMA" a monthly
// deposit); nothing when the account is unknown.
std::optional<QString> DepositHolderMember(Database& db, const QString& kind, const QString& acNo);

// The automatic disbursement row of a saved loan (TranMast, Payment "NEWL").
struct LoanDisbursement {
    QString lno;
    QString product;
    QDate sanctioned;
    double amount = 0;
};

// Policy.ini AutoTransaction of the product's section, written "N" when it is
// empty; true when it is exactly "Y".
bool AutomaticDisbursement(Session& session, const QString& productSection);

// Why the disbursement row of a loan cannot be written: a head is missing, or
// the loan was paid out on a receipt voucher. Empty when it can.
QString LoanDisbursementRefusal(Session& session, const QString& lno, const QString& product);

// Part of the caller's transaction: replaces the loan's disbursement row by
// one for the amount and date given (cash head Policy.ini GENERAL Cash, loan
// head ProductLoanHead). Refused (KoviraError, nothing written) when a head
// is missing, or when the loan was paid out on a receipt voucher; refused in
// words (Refused) when the payout would take the loan past its sanction
// (RequirePayoutWithinSanction, the row it replaces aside).
void WriteLoanDisbursement(Session& session, const LoanDisbursement& d);

// Whether the loan has a closing date (a loan is open while cl_Dt is NULL).
bool LoanClosed(Database& db, const QString& lno);
// The words an entry of `on` on the closed loan is refused with: the books'
// own (its closing's day, what to do).
QString closedLoanWords(Database& db, const QString& lno, const QDate& on);

// What keeps an open loan from being removed: its ledger rows, the accounts
// pledged to it. Empty when it may be removed. The rows that `payoutWriter`
// wrote for the loan's own payout (P_Chq_No the loan number) do not count:
// the removal takes them with the loan.
QStringList LoanRemovalRefusal(Database& db, const QString& lno, const QString& payoutWriter = QString());

// Re-opens a closed loan in one transaction: its closing date is emptied and
// every row of its closing voucher, the deposit legs too, is removed. Throws
// KoviraError for a loan that is not closed (or not found).
void ReOpenLoan(Session& session, const QString& lno);

} // namespace kovira
