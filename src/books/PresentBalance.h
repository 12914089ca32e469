#pragma once
// The counter's enquiry of one account or of one member: what an account
// stands at on a day (with a loan's interest to date, penal rate and dues),
// and the balances and interest of every account a member holds. The kinds
// are the ten of the enquiry screen's list; each names its ledger code, its
// master table and key, the member column of that table and the kind of
// GetMemberBalances.

#include "printing/runtime/ReportRows.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Session;

struct EnquiryKind {
    QString text;        // the list's text: "Saving"
    QString code;        // M_Type: "SAVE"
    QString table;       // master table; empty when any number is taken ("Nidhi")
    QString key;         // its account column
    QString memberColumn;// its member column; empty when the number is the member's
    int balanceKind = 0; // kind of GetMemberBalances
    // The account lookup (Ctrl+Space, Page Down): table or view, column
    // searched, column returned; empty when the kind has none.
    QString lookupTable, lookupSearch, lookupReturn;
};

// The ten kinds in the list's order.
const QList<EnquiryKind>& EnquiryKinds();
// The kind of a list text (compared exactly); nullptr for any other text.
const EnquiryKind* EnquiryKindOf(const QString& text);

// What one account stands at. Figures are rounded to paise.
struct AccountEnquiry {
    QString acNo;        // the number padded to six places
    bool found = false;
    bool loan = false;   // the kind is "Loan": the due figures belong to it
    QString name;
    double balance = 0;
    QString interest;    // "" where the kind shows none, "0" for a fixed deposit
    double finalBalance = 0;
    double rate = 0;     // a loan's rate of the interest, penalty included
    int dueInstalments = 0;
    double dueAmount = 0;
    QString shownKind;   // the kind code of the account shown; "" when none or "Nidhi"
};

// The account `typedNo` of the kind `kindText` on `today`. A loan's interest
// is what its closing on `today` would charge (LoanInterestToDate: the days
// its record has not covered to the day before); its rate is its own, else
// its product's, plus [LOANn] DuePenPlusPer when DuePenTag is "Y" and this
// month's instalment was not paid by the 10th; a loan closed by `today`
// shows no interest. A kind text outside the list, or a number no row of
// the kind has, gives found = false.
// A number too long for six places throws KoviraError.
AccountEnquiry EnquireAccount(Session& session, const QString& kindText, const QString& typedNo, const QDate& today);

// The member who holds the account `acNo` of the kind: the number itself for
// "Share" and "Nidhi", the holder of a fixed deposit through FDMember, the
// member column of the kind's table otherwise. "" when the account is not
// found.
QString MemberOfAccount(Session& session, const EnquiryKind& kind, const QString& acNo);

// One deposit row of the member view: "" in both cells when the member has
// no account of the kind.
struct DepositFigures {
    QString label;
    QString balance;
    QString interest;
};

struct LoanFigures {
    QString loanType;
    double outstanding = 0; // owed, as a positive amount
    double interest = 0;    // to date, positive
    double total = 0;
    QString lno;
};

struct MemberEnquiry {
    QString mno;
    QString name;
    QList<DepositFigures> deposits; // nine rows, "Share" to "Dividand Saving"
    QList<LoanFigures> loans;       // the four lowest open loans at most
    bool tooManyLoans = false;      // four or more open loans
};

// Every account of the member on `today`. Several accounts of one kind are
// added in the kind's row. A deposit's interest is what it has earned on
// `today` as a member's closing would pay it (DepositInterestToDate: the
// days its record has not covered, its own rate, else its kind's); an
// account closed by `today` adds its balance and no interest. An open
// loan's interest is LoanInterestToDate, as in the single enquiry.
MemberEnquiry EnquireMember(Session& session, const QString& mno, const QDate& today);


// The borrower's overdue notice of one loan, as the enquiry prints it at the
// counter: one record of the due table's columns (InstalmentDueTable.h) for
// the "Member" layout, built from the loan, its borrower and guarantors and
// the instalments the enquiry found due (`dueInstalments`, its text; "" or no
// leading number counts 0). The amount due is those whole instalments times
// InstAmt; the last due the amount owed on `today`; the notice charge 50 and
// the days 7. Nothing is written: no notice number, no charge. A borrower or
// guarantor without a member row leaves that person's name and address empty.
// Throws KoviraError when no loan has the number.
ReportRows LoanNoticeRecord(Session& session, const QString& lno, const QString& dueInstalments, const QDate& today);

// The maximum of open loans the member view lists.
constexpr int MemberViewLoans = 4;

} // namespace kovira
