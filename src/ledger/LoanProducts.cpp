#include "ledger/LoanProducts.h"

#include "ledger/Interest.h"

#include "core/MasterLists.h"
#include "core/Session.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace kovira {

namespace {

LoanProduct productOf(const QSqlQuery& q)
{
    LoanProduct p;
    p.code = q.value(0).toInt();
    p.name = q.value(1).toString();
    p.loanPost = q.value(2).toString();
    p.linkWith = q.value(3).toString();
    return p;
}

} // namespace

QList<LoanProduct> LoanProductList(Database& db)
{
    QList<LoanProduct> list;
    QSqlQuery q = db.query(QStringLiteral("SELECT Code, Name, LoanPost, LinkWith FROM Lo_Multi ORDER BY Code"));
    while (q.next())
        list << productOf(q);
    return list;
}

std::optional<LoanProduct> LoanProductByName(Database& db, const QString& name)
{
    QSqlQuery q = db.query(
        QStringLiteral("SELECT Code, Name, LoanPost, LinkWith FROM Lo_Multi WHERE Name = ? ORDER BY Code"),
        {name.trimmed()});
    if (!q.next())
        return std::nullopt;
    return productOf(q);
}

QString LoanProductSection(const QString& code)
{
    return QStringLiteral("LOAN") + code.trimmed();
}

QString LoanProductSection(int code)
{
    return LoanProductSection(QString::number(code));
}

bool IsLoanLinkText(const QString& linkWith)
{
    return linkWith.isEmpty() || linkWith == QLatin1String("Fix Deposit") || linkWith == QLatin1String("Daily Deposit")
           || linkWith == QLatin1String("Monthly Deposit");
}

QString SecuredKindOfLink(const QString& linkWith)
{
    if (linkWith == QLatin1String("Fix Deposit"))
        return QStringLiteral("FIXD");
    if (linkWith == QLatin1String("Daily Deposit"))
        return QStringLiteral("PIPG");
    if (linkWith == QLatin1String("Monthly Deposit"))
        return QStringLiteral("PIMA");
    return QString();
}

int LoansOfProduct(Database& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM LoanMast WHERE LoanType = ?"), {name.trimmed()}).toInt();
}

QString LoanProductClash(Database& db, int code, const QString& name, std::optional<int> storedCode)
{
    const QVariant other = storedCode ? QVariant(*storedCode) : QVariant(QMetaType(QMetaType::Int));
    if (!storedCode || *storedCode != code) {
        if (db.query(QStringLiteral("SELECT 1 FROM Lo_Multi WHERE Code = ?"), {code}).next())
            return QStringLiteral("The code %1 belongs to another loan product.").arg(code);
    }
    QSqlQuery q = storedCode
                      ? db.query(QStringLiteral("SELECT 1 FROM Lo_Multi WHERE Name = ? AND Code <> ?"),
                                 {name.trimmed(), other})
                      : db.query(QStringLiteral("SELECT 1 FROM Lo_Multi WHERE Name = ?"), {name.trimmed()});
    if (q.next())
        return QStringLiteral("The name \"%1\" belongs to another loan product.").arg(name.trimmed());
    return QString();
}

int LoanProductDay(Session& session, const QString& section)
{
    return PolicyProductDay(session, section);
}

QString ProductLoanHead(Session& session, const QString& productName)
{
    const auto product = LoanProductByName(session.db(), productName);
    return product ? ProductLoanHead(session, *product) : QString();
}

QString ProductLoanHead(Session& session, const LoanProduct& product)
{
    if (!product.loanPost.trimmed().isEmpty())
        return product.loanPost.trimmed();
    return session.PolicyIni.GetValue(LoanProductSection(product.code), QStringLiteral("LoanPosting")).trimmed();
}

QString ChooseLoanProductText(bool productsExist)
{
    const QString where = MasterListPath(MasterList::LoanTypes);
    if (!productsExist)
        return QStringLiteral("Choose the loan product. No loan product is set yet: set them in %1.").arg(where);
    return QStringLiteral("Choose the loan product. The loan products are set in %1.").arg(where);
}

} // namespace kovira
