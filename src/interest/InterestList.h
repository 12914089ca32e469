#pragma once
// The printed list of one run of interest: for one account kind and interest
// date, one line per interest row of All_Inte with the account, its holder,
// the account's balance on the interest date less the interest, the interest,
// and the balance on the interest date. Loans print their outstanding
// balance and the interest charged as positive amounts. Each kind prints
// through its own section of the report-layout file (LoanInteRepo,
// CsavInteRepo, SaveInteRepo for ordinary and special saving, PipgInteRepo,
// PimaInteRepo, FixdInteRepo); the list is read by a query of its own with the
// run's values bound, so two desks printing at once never see each other's
// list. Accounts whose balance less the interest is not above zero are left
// out; daily deposits, which have no balances on the list, leave out the rows
// without interest. It reads only.

#include "printing/runtime/ReportDocument.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kovira {

class Session;

struct InterestListRequest {
    QString kind;       // "LOAN", "CSAV", "SAVE", "OMSV", "PIPG", "PIMA", "FIXD"
    QDate date;         // the interest date of the run
    QString loanType;   // LOAN: the loan product's name (Lo_Multi.Name); empty for every ordinary loan
    QString scheme;     // FIXD: one scheme, empty for all
};

// The report-layout section of a kind; empty for a kind without a list
// (dividend saving, Nidhi).
QString interestListSection(const QString& kind);

// The list as the preview shows it; nullopt for a kind without a list.
// Throws KoviraError for a loan type that names no loan product, or a
// section the list cannot print.
std::optional<ReportDocument> BuildInterestList(Session& session, const InterestListRequest& request);

// Prints (previews) the list. A kind without a list, or a loan type that
// names no product, is told so and nothing is printed.
void PrintInterestList(Session& session, const InterestListRequest& request);

} // namespace kovira
