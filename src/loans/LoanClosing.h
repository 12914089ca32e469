#pragma once
// A loan cleared inside the closing of another account (a deposit secured
// on it, a leaving member): its interest to the closing day and one closing
// row, written in the caller's transaction under the caller's voucher, and
// the loan marked closed on that day.

#include <QDate>
#include <QString>
#include <QVariant>

namespace kovira {

class Session;

// The heads a loan is cleared with: its product's loan head (LoanPost,
// else the product section's LoanPosting) and the section's Inte_Posting.
struct LoanClearingHeads {
    QString loan;
    QString interest;
};
LoanClearingHeads LoanHeadsOf(Session& session, const QString& lno);

struct LoanClearing {
    QString lno;
    QDate date;
    double recNo = 0;
    double sid = 0;
    QString rptMod;
    QString mno;                   // Mno of both rows (the member closing's re-opening finds them by it); null: not written
    QVariant addUser;
    double principal = 0;          // outstanding; 0 or below: repaid, or repaid beyond it
    double interest = 0;           // to the closing day; below 0: received ahead, given back
    // The interest row: on the loan ("LOAN") or on its interest twin
    // ("LONI"), of type interestType, debiting interest and naming the loan
    // head as Cr_Ac and the interest head as Dr_Ac.
    QString interestKind = QStringLiteral("LOAN");
    QString interestType = QStringLiteral("I");
    // The closing row ("LOAN", closingType) credits the principal, and the
    // interest with it unless the interest went on the twin (below 0 it
    // debits what the loan was paid over; at 0 there is none). With
    // closingHeads it names the loan head as Cr_Ac and closingCounterHead as
    // Dr_Ac; without, it names no head (the caller's own leg carries them).
    QString closingType = QStringLiteral("C");
    bool closingHeads = true;
    QString closingCounterHead;
    QString narration;
};

// Inside the caller's transaction: refuses (said, Refused thrown) a loan
// that is missing or closed, writes the interest row (when the interest is
// not 0: below 0 it credits the loan what it received ahead) and the closing
// row through insertTranRow, and sets the loan's
// Cl_Dt to the date. Returns the amount the closing row credits.
double ClearLoanAtClosing(Session& session, const LoanClearing& clearing);

} // namespace kovira
