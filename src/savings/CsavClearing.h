#pragma once
// Clearing a compulsory saving account: the interest it has earned since its
// interest was last given, paid out with the withdrawal. The interest is its
// own TranMast row of the interest twin kind "CSVI" (TranType "I"), debited
// from the compulsory saving interest head (Policy.ini CSAV Inte_Posting) to
// the entry's debit head, so it pays out without passing through the
// account's balance; the entry row then debits the account with the rest of
// the amount paid, and the days the interest paid are the clearing's period
// of the account's interest record (ledger/InterestPeriods.h), which moves
// its LastIntDate to the transaction date. The writes are one transaction
// with the entry row. The clearing is removed whole (both rows and its
// period) or not at all.

#include "ledger/TranMast.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace kovira {

class Session;

struct CsavClearingInterest {
    bool found = false;  // the account is in CsavMast
    QDate from;          // the first day of interest; invalid when the account has no date to reckon from
    double interest = 0; // whole rupees (0 when `from` lies after the date)
    double stored = 0;   // of which its interest runs stored and not posted
};

// The interest of the account from the first day its interest record has
// not covered (the day after its LastIntDate, else its opening date) to
// `to`, both included, by the products of Policy.ini CSAV (Int_Type, "M"
// when missing; ProductDay) at the account's own rate, else the kind's ROI,
// as its runs take it (DepositInterestToDate). A setting that is not a
// number throws KoviraError naming it.
CsavClearingInterest CsavInterestToDate(Session& session, const QString& csNo, const QDate& to);

// The compulsory saving interest head, Policy.ini CSAV Inte_Posting; empty or
// not a head of the chart: message 19 naming the key, and Refused.
QString CsavInterestHead(Session& session);

// The interest row of a clearing from its entry row (Rec_No, AcNo, TranDate,
// Dr_Ac, Narration, Chq_No, BankName, BranchNm and AddUser as the entry's).
TranRow CsavInterestRow(Session& session, const QSqlRecord& entry, double interest);

// Inside the clearing's transaction: the interest row, then the clearing's
// period from the account's first day not covered to the transaction date,
// under the interest row's Rno (nothing when those days are covered
// already: a clearing dated before them never moves the date back). The
// caller writes the entry row. `storedCounted`: what the figures shown counted
// of the account's runs stored and not posted (CsavClearingInterest::stored);
// refused in words, nothing written, when the runs are no longer that amount
// (a run stored or posted at another desk meanwhile). None: as they stand.
void PostCsavClearingInterest(Session& session, const QSqlRecord& entry, double interest,
                              std::optional<double> storedCounted = std::nullopt);

// The two rows of a clearing that a stored row of the account belongs to:
// the interest row, and the entry row written after it (same account, day
// and receipt number, no row of the account between). Nothing for a row of
// no clearing.
struct CsavClearingRows {
    qint64 interestRno = 0;
    qint64 entryRno = 0;
};
std::optional<CsavClearingRows> CsavClearingOf(Database& db, qint64 rno);

// Why the clearing cannot be removed: a later period of the account's
// interest, or its closing, stands after the days it paid (in words); empty
// when it can.
QString CsavClearingRemoveRefusal(Database& db, const CsavClearingRows& clearing);

// Inside the removal's transaction, once one of the clearing's rows is
// removed: the other goes with it, and the days its interest paid are owed
// again (the account's LastIntDate back to the day before them). Refused in
// words as CsavClearingRemoveRefusal says. A clearing written before its
// days were recorded keeps its other row, as it always did.
void RemoveCsavClearingRest(Database& db, const CsavClearingRows& clearing, qint64 removedRno);

} // namespace kovira
