#pragma once
// The insurance details of loans: up to two insurance identifiers of each
// loan (LoanMast.LicId1, LicId2) and the borrower's age on the sanction date
// (LoanMast.Age), which the loan reports read for their list of insured
// loans.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace kovira {

class Database;

// The most characters of an insurance identifier.
constexpr int kInsuranceIdWidth = 10;

struct LoanInsuranceRow {
    QString lno;
    QString mno;
    QString memberName;
    QVariant loanAmt;
    QVariant licId1;
    QVariant licId2;
    QVariant age;
};

// Every loan whose member is on the register, closed loans included, in
// loan-number order.
QList<LoanInsuranceRow> loanInsuranceRows(Database& db);

// What changed for one loan; an unset value is left as stored.
struct LoanInsuranceChange {
    QString lno;
    std::optional<QString> licId1;
    std::optional<QString> licId2;
    std::optional<double> age;
};

// Why a typed identifier or age cannot be stored (empty when it can): an
// identifier longer than its column, an age that is not a number whole.
QString insuranceIdProblem(const QString& typed);
QString insuranceAgeProblem(const QString& typed);
// The age as stored: the typed number, 0 for an empty text. Nothing when
// insuranceAgeProblem refuses it.
std::optional<double> insuranceAge(const QString& typed);

// Writes the changes in one transaction: all of them or none. Throws DbError
// when a loan is no longer there.
void saveLoanInsurance(Database& db, const QList<LoanInsuranceChange>& changes);

} // namespace kovira
