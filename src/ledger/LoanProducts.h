#pragma once
// The society's loan products (Lo_Multi): a code, a name, the ledger head of
// its loans and the kind of deposit its loans are drawn against. Loan accounts
// name their product by its name (LoanMast.LoanType); the product's settings
// live in Policy.ini in the section "LOAN" followed by its code.
// Every area (loans, books, recovery...) reads a product's loan head here,
// through ProductLoanHead, so that one rule picks it.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;
class Session;

struct LoanProduct {
    int code = 0;
    QString name;
    QString loanPost;
    QString linkWith;
};

// Every product in the order of its code.
QList<LoanProduct> LoanProductList(Database& db);
std::optional<LoanProduct> LoanProductByName(Database& db, const QString& name);

// The words that ask for a loan's product, saying where products are set
// (none yet: that none is).
QString ChooseLoanProductText(bool productsExist);

// "LOAN" followed by the trimmed code: the product's Policy.ini section.
QString LoanProductSection(const QString& code);
QString LoanProductSection(int code);

// The texts the deposit link may hold, exactly as written: "Fix Deposit",
// "Daily Deposit", "Monthly Deposit" and the empty text (an ordinary loan).
bool IsLoanLinkText(const QString& linkWith);
// The account kind a product's loans are secured on: "FIXD", "PIPG", "PIMA",
// or "" for an ordinary loan.
QString SecuredKindOfLink(const QString& linkWith);

// How many loan accounts name the product.
int LoansOfProduct(Database& db, const QString& name);

// Another product (not the stored one, whose code and name are given) that
// already has the code or the name: a text saying which, or empty.
QString LoanProductClash(Database& db, int code, const QString& name, std::optional<int> storedCode);

// The product day of a loan product's interest, [section] ProductDay of
// Policy.ini: 10 when the setting is empty. A value that is not a whole
// number throws KoviraError naming the section.
int LoanProductDay(Session& session, const QString& section);

// The ledger head that carries the product's loans: Lo_Multi.LoanPost, or
// Policy.ini LoanPosting of its section when the product names none. Empty
// when both are (or there is no such product).
QString ProductLoanHead(Session& session, const QString& productName);
// The same rule for a product in hand (one read, or about to be written).
QString ProductLoanHead(Session& session, const LoanProduct& product);

} // namespace kovira
