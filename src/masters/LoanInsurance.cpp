#include "masters/LoanInsurance.h"

#include "platform/Errors.h"
#include "core/TypedInput.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace kovira {

QList<LoanInsuranceRow> loanInsuranceRows(Database& db)
{
    QList<LoanInsuranceRow> rows;
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, l.Mno, m.Name, l.LoanAmt, l.LicId1, l.LicId2, l.Age "
                                          "FROM LoanMast l INNER JOIN MMMember m ON m.Mno = l.Mno ORDER BY l.Lno"));
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3), q.value(4),
                     q.value(5), q.value(6)});
    return rows;
}

QString insuranceIdProblem(const QString& typed)
{
    if (typed.size() > kInsuranceIdWidth)
        return QStringLiteral("An insurance ID holds at most %1 characters.").arg(kInsuranceIdWidth);
    return QString();
}

std::optional<double> insuranceAge(const QString& typed)
{
    return parseTypedDecimal(typed);
}

QString insuranceAgeProblem(const QString& typed)
{
    if (!insuranceAge(typed))
        return QStringLiteral("The age is a number of years: digits with at most one decimal point.");
    return QString();
}

void saveLoanInsurance(Database& db, const QList<LoanInsuranceChange>& changes)
{
    Transaction t(db);
    for (const LoanInsuranceChange& c : changes) {
        QStringList sets;
        QVariantList params;
        if (c.licId1) {
            sets << QStringLiteral("LicId1 = ?");
            params << *c.licId1;
        }
        if (c.licId2) {
            sets << QStringLiteral("LicId2 = ?");
            params << *c.licId2;
        }
        if (c.age) {
            sets << QStringLiteral("Age = ?");
            params << *c.age;
        }
        if (sets.isEmpty())
            continue;
        params << c.lno;
        const QString sql =
            QStringLiteral("UPDATE LoanMast SET %1 WHERE Lno = ?").arg(sets.join(QStringLiteral(", ")));
        if (db.exec(sql, params) != 1)
            throw DbError(QStringLiteral("The loan %1 is no longer in the loan master; nothing was saved.").arg(c.lno),
                          sql);
    }
    t.commit();
}

} // namespace kovira
