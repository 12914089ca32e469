#pragma once
// A loan repaid in full inside another closing's voucher: the daily or
// monthly deposit closing clears the loan secured on the deposit, the member
// closing clears the leaving member's loans. Per loan an interest row ("I",
// debiting the interest to date into the loan) and a closing row ("C",
// crediting the loan with what clears it), and the loan's closing date, all
// inside the caller's transaction and under the caller's voucher number and
// writer code, so that the caller's re-opening finds and removes them.

#include <QDate>
#include <QString>
#include <QVariant>

namespace kovira {

class Session;

struct LoanClearance {
    QString lno;
    QDate date;                // of both rows and of the loan's closing date
    double recNo = 0;          // the caller's voucher number
    QString rptMod;            // the caller's writer code ("PCLO", "MCLO")
    double interestSid = 0;    // Sid of the interest row
    double closingSid = 0;     // Sid of the closing row
    QString mno;               // Mno of both rows; null: not written
    double principal = 0;      // outstanding balance, positive while owed
    double interest = 0;       // interest to the date; no interest row when 0 or below
    QString counterHead;       // Dr_Ac of the closing row: the head that pays; null: not written
    QString narration;         // null: not written
    QString interestKind = QStringLiteral("LOAN");  // M_Type of the interest row ("LONI" for the twin)
    bool principalOnly = false;  // the closing row carries the principal alone (the interest cleared apart)
    QVariant addUser;          // postingUser of the caller's session
};

// The loan's ledger head and its interest head ([LOAN<Code>] Inte_Posting).
struct LoanHeads {
    QString loanHead;
    QString interestHead;
};
// Throws KoviraError when the loan or its product is missing.
LoanHeads LoanClosingHeads(Session& session, const QString& lno);

// Writes the interest row (when the interest is above 0) and the closing row
// (principal + interest, or the principal alone) through insertTranRow, and
// sets the loan's closing date. Part of the caller's transaction. Throws
// KoviraError when the loan is missing or already closed, or its product is.
// Returns the amount the closing row credits.
double PostLoanClearance(Session& session, const LoanClearance& clearance);

} // namespace kovira
