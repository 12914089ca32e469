#include "masters/RecoveryCategories.h"

#include "platform/db/Database.h"

namespace kovira {

namespace {

QStringList column(Database& db, const QString& sql, const QVariantList& params = {})
{
    QStringList values;
    QSqlQuery q = db.query(sql, params);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

} // namespace

QStringList loanTypeNames(Database& db)
{
    return column(db, QStringLiteral("SELECT Name FROM Lo_Multi ORDER BY Code"));
}

QStringList referenceNames(Database& db)
{
    return column(db, QStringLiteral("SELECT Name FROM CoRefMas ORDER BY Name"));
}

QList<CategoryLoan> openLoansOfType(Database& db, const QString& loanType)
{
    QList<CategoryLoan> loans;
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, m.Name FROM LoanMast l INNER JOIN MMMember m ON m.Mno = l.Mno "
                                          "WHERE l.LoanType = ? AND l.cl_Dt IS NULL ORDER BY l.Lno"),
                           {loanType});
    while (q.next())
        loans.append({q.value(0).toString(), q.value(1).toString()});
    return loans;
}

QStringList categoriesOfLoan(Database& db, const QString& lno)
{
    return column(db, QStringLiteral("SELECT Cat_Name FROM reco_cat WHERE Lno = ? ORDER BY Cat_Name"), {lno});
}

LinkResult linkCategory(Database& db, const QString& lno, const QString& category)
{
    Transaction t(db);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM LoanMast WHERE Lno = ?"), {lno}).toInt() == 0)
        return LinkResult::NoSuchLoan;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM reco_cat WHERE Lno = ? AND Cat_Name = ?"), {lno, category})
            .toInt()
        > 0)
        return LinkResult::AlreadyLinked;
    // The key of reco_cat refuses a link that another desk made meanwhile.
    db.exec(QStringLiteral("INSERT INTO reco_cat (Lno, Cat_Name) VALUES (?, ?)"), {lno, category});
    t.commit();
    return LinkResult::Linked;
}

int unlinkCategory(Database& db, const QString& lno, const QString& category)
{
    Transaction t(db);
    const int n = db.exec(QStringLiteral("DELETE FROM reco_cat WHERE Lno = ? AND Cat_Name = ?"), {lno, category});
    t.commit();
    return n;
}

} // namespace kovira
