#pragma once
// The imports of a former system's loans. One engine serves every set of
// former tables that holds them; a set differs only in what it reads and
// how (its tables' fields, the date that parts old loans from new, the
// rows a new loan brings, where its heads come from, its end message, its
// run's code), held as data in ImportLoans.cpp.
//
// Loans of the loan products (the former Lo_Multi, LoanMast and LoanTran)
// come into Lo_Multi, LoanMast and TranMast:
// - ImportLoans: the products with their heads from Policy.ini [LOAN<code>]
//   LoanPosting; a loan sanctioned before 1 April 2007 carries its balance
//   due, a later one brings its new-loan voucher (the loan debited, the
//   share, stamp and cash credited), which must balance.
// - ImportOtherLoans (another program's tables): the products with their
//   heads by their names; only loans opened on or after 1 April 2010, each
//   with one new-loan row against the cash-book head that paid it; the
//   transactions on the head their own row names; then the rows this run
//   writes get the heads their loan numbers call for.
// - TransferLoans (the third set): the society's products, under the former
//   codes; only loans sanctioned (SecDate) on or after 1 April 2010, each
//   with its balance due; the transactions on their product's head.
// - ConvertSarvelLoans (the Sarvel society's former tables): its nine loan
//   types (a code the society keeps already is not added again); a loan
//   opened before 1 April 2010 carries its balance due, a later one brings
//   its new-loan row; the transactions on the head their own row names.
//
// Loans against daily deposits (the former PiLonMas and PiLonTrn) come into
// LoanMast and TranMast as loans of the product of code 99, "DAILY DEPOSIT
// LOAN" (added when the society has no product 99, used as it stands when it
// has), each tied to its daily deposit account:
// - ImportDepositLoans: a loan sanctioned on or before 1 April 2010 carries
//   its balance due, a later one its disbursement on the product's head.
// - TransferDepositLoans (the third set): the same, parting old loans from
//   new on 1 April 2008.
//
// A loan's figures are held to what the program's own writers keep a loan
// to: brought in owing, or with an instalment, no more than it lent; paid
// out no more than its sanction; repaid no more than it owes on the day. A
// loan that goes beyond one is taken as it stands and the report notes the
// record that does. What a loan was paid out before the rows it brings is
// kept with it (LoanMast.Op_PaidOut, which LoanPaidOut reads): nothing for a
// new loan, whose rows hold its payout; the balance it owes for a loan
// brought in owing, whose payout the former files do not show, noted by its
// record when that is less than its sanction.
//
// Every loan row of the ledger (new loan, disbursement, repayment) names the
// loan's head in Cr_Ac and the other head in Dr_Ac; the side is in which
// amount is set. A loan's head is its product's LoanPost, else its
// product's Policy.ini LoanPosting: a row that needs a head and finds none
// refuses the run, naming the setting.

#include "import/ImportFrame.h"

#include <functional>

#include <QHash>
#include <QList>

namespace kovira {

// What a former loan brought in owing `owing` of its sanction `sanction`
// counts as paid out before the rows it brings (LoanMast.Op_PaidOut): the
// former files hold what it owes, not what was paid out of it, so it is
// taken as paid out what it owes; when that is less than its sanction, or
// more (it is taken as it stands), the report notes it by its record
// `origin`, naming the former fields of the sanction and of the balance due.
double PaidOutBroughtInOwing(ImportPlan& plan, const QString& lno, double sanction, double owing,
                             const SourceRow& origin, const QString& sanctionField, const QString& owingField);

// A debit of a loan in a former ledger lends the member more, as a payment
// to the borrower on the loan transaction screen does: unless it is marked
// a payout already (IsLoanPayoutRow), it is written as that payment is
// (Payment "PAYOUT"), so that the sanction guard, the loan's figures and
// its interest count it as paid out.
void writtenAsPayout(TranRow& row);

// A former loan's figures as the program's own writers keep a loan's: what
// it is brought in owing and its instalment within what it lent, its
// payouts within its sanction (what it was paid out before its rows, and
// the rows the sanction guard counts as payouts: IsLoanPayoutRow), and no
// repayment of more than the loan owes on its day. A loan that breaks one
// is taken as it stands and noted by the record that breaks it; the guard
// holds every later payout to the sanction.
//
// What a loan was paid out before the rows it brings is kept with it
// (LoanMast.Op_PaidOut): nothing for a new loan, whose payout its rows
// hold; for a loan brought in owing, whose payout the former files do not
// hold, what they show of it: the balance it owes, noted by its record when
// that is less than its sanction.
class FormerLoanFigures {
public:
    // A loan the run brings: its sanction, the balance it is brought in
    // owing and its instalment (from the fields named, which are its
    // record's), checked at once against the sanction.
    // A loan whose former files hold no sanction (`sanction` empty) is held
    // to what it owes alone: it is paid out what it is brought in owing,
    // and its payouts are counted, not held to a sanction.
    struct Fields {
        QString sanction;
        QString owing;
        QString instalment;  // empty: the table holds none
    };
    // `broughtInOwing`: the loan carries its balance due, not its payout.
    // Returns what it was paid out before its rows.
    double loan(ImportPlan& plan, const QString& lno, double sanction, double owing, double instalment,
                bool broughtInOwing, const SourceRow& origin, const Fields& fields);
    // The loans' rows the run writes, each loan's in the order of its days
    // (a day's debits before its credits), held to the loan's figures once
    // the planned rows are held to their owners (ImportPlan::onceHeldToOwners),
    // so that a row left out there is not counted: the figures of a loan the
    // run brings as given so far, and of one the books held before the run
    // (of a LoanMast the run does not replace) its sanction, its paid-out
    // figure and what its rows there hold. `amountField` names the former
    // field of a transaction's amount, `payoutField` that of a payout where
    // it is another (a journal of a debit and a credit column). The rows
    // that pay a loan out are those the sanction guard counts
    // (IsLoanPayoutRow).
    void checkOnceHeld(ImportPlan& plan, const QString& amountField, const QString& payoutField = QString()) const;

private:
    void check(ImportPlan& plan, const QList<TranRow>& ledger, const QList<SourceRow>& origins,
               const QString& amountField, const QString& payoutField) const;

    struct Loan {
        QString lno;
        double sanction = 0;
        double owing = 0;
        SourceRow origin;
        QString sanctionField;
        double paidBefore = 0;
        bool inTheBooks = false;  // held by the books before the run, not brought by it
    };
    QList<Loan> m_loans;
    QHash<QString, int> m_byKey;  // importKey of the loan number
};


const ImportKind& loanImport();
const ImportKind& otherLoanImport();
const ImportKind& thirdSetLoanImport();
const ImportKind& sarvelLoanImport();
const ImportKind& depositLoanImport();
const ImportKind& thirdSetDepositLoanImport();

ImportReport ImportLoans(Session& session, const QString& folder);
ImportReport ImportOtherLoans(Session& session, const QString& folder);
ImportReport TransferLoans(Session& session, const QString& folder);
ImportReport ConvertSarvelLoans(Session& session, const QString& folder);
ImportReport ImportDepositLoans(Session& session, const QString& folder);
ImportReport TransferDepositLoans(Session& session, const QString& folder);

} // namespace kovira
