#pragma once
// Charges debited to loan accounts by the charge runs: overdue notice
// charges, penalties and insurance. Each charge is one TranMast row of the
// loan ("LOAN", Rec_No 0, Sid 0, Dr_Amt the charge, Cr_Ac the head of the
// loan's product, Dr_Ac the head that earns the charge), and the periods it
// covers are recorded in LoanCharges in the same transaction, so that a loan
// is never charged twice for one notice or month.
//
//     LoanChargePosting p{.kind = "O", .tranType = "O", .tranDate = d, .chargeHead = head};
//     p.charges << LoanCharge{"000012", 25, {"Member 15/07/2010"}};
//     const LoanChargeOutcome done = postLoanCharges(session, p);

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

struct LoanCharge {
    QString lno;
    double amount = 0;
    QStringList periods;   // what the charge covers: a notice, or the months
};

struct LoanChargePosting {
    QString kind;          // "O" notice, "P" penalty, "V" insurance
    QString tranType;      // TranType of the rows
    QDate tranDate;
    QString chargeHead;    // Dr_Ac: the head that earns the charge
    // Where the charge head comes from, named when it is missing: the screen
    // field it was typed in ("DR A/c"), and the Policy.ini setting that names
    // or proposes it ([GENERAL] NoticeCharge), either or both.
    QString chargeHeadField;
    QString chargeHeadSection;
    QString chargeHeadKey;
    QString narration;
    QString title;         // of the messages
    QList<LoanCharge> charges;
};

struct LoanChargeOutcome {
    int posted = 0;        // rows written
    int leftOut = 0;       // loans left out: a period of theirs was charged already
    double total = 0;
};

// Checks, then writes every charge above zero in one transaction: the
// transaction date an open day (CheckDayOpen shows its message) and not after
// the working date; the charge head a ledger head; each charged loan's
// product head (ProductLoanHead) a ledger head. A failed check says why,
// naming the head or the loan, and throws Refused with nothing written.
// Charges whose periods (any one of them) were charged before are left out
// and counted. The rows carry AddUser as postingUser gives it.
LoanChargeOutcome postLoanCharges(Session& session, const LoanChargePosting& posting);

// Whether any of the periods of a loan's charges of a kind and type is
// recorded as charged.
bool loanChargedFor(Session& session, const QString& lno, const QString& kind, const QString& tranType,
                    const QStringList& periods);

} // namespace kovira
