#pragma once
// The recovery categories of loans: a category is a reference name
// (CoRefMas.Name) linked to a loan in reco_cat, each category at most once
// per loan. The instalment-due list and the overdue notices group loans by
// them.

#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;

// The loan types' names in the order of their codes.
QStringList loanTypeNames(Database& db);
// Every reference name, in name order.
QStringList referenceNames(Database& db);

struct CategoryLoan {
    QString lno;
    QString memberName;
};
// The open loans of a type (no closing date) whose member is on the
// register, with the member's name, in loan-number order.
QList<CategoryLoan> openLoansOfType(Database& db, const QString& loanType);

// The categories linked to a loan, in name order.
QStringList categoriesOfLoan(Database& db, const QString& lno);

enum class LinkResult { Linked, AlreadyLinked, NoSuchLoan };
// Links a category to a loan, in one transaction: the loan must be a row of
// LoanMast and the category not yet linked to it.
LinkResult linkCategory(Database& db, const QString& lno, const QString& category);
// Removes the link of a category to a loan; returns the links removed (0
// when there was none).
int unlinkCategory(Database& db, const QString& lno, const QString& category);

} // namespace kovira
