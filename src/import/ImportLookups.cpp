#include "import/ImportLookups.h"

#include "import/ImportFrame.h"
#include "platform/db/Database.h"

namespace kovira {

QString FindAccountByHolderName(Database& db, const QString& HolderName, const QString& Kind,
                                const QString& MemberClass)
{
    QString name = HolderName;
    name.remove(QLatin1Char('\''));
    QString sql;
    if (Kind == QLatin1String("LOAN"))
        sql = QStringLiteral("SELECT l.Lno FROM LoanMast l JOIN MMMember m ON m.Mno = l.Mno WHERE m.Name = ? "
                             "ORDER BY l.Lno");
    else if (Kind == QLatin1String("CSAV"))
        sql = QStringLiteral("SELECT c.CsNo FROM CsavMast c JOIN MMMember m ON m.Mno = c.MemNo WHERE m.Name = ? "
                             "ORDER BY c.CsNo");
    else if (Kind == QLatin1String("SAVE"))
        sql = QStringLiteral("SELECT Sno FROM SaveMast WHERE Name = ? ORDER BY Sno");
    else if (Kind == QLatin1String("OMSV"))
        sql = QStringLiteral("SELECT Sno FROM OMSaveMast WHERE Name = ? ORDER BY Sno");
    else if (Kind == QLatin1String("MEMB") && MemberClass == QLatin1String("R"))
        sql = QStringLiteral("SELECT Mno FROM MMMember WHERE Name = ? AND Mno LIKE '0%' ORDER BY Mno");
    else if (Kind == QLatin1String("MEMB"))
        sql = QStringLiteral("SELECT Mno FROM MMMember WHERE Name = ? ORDER BY Mno");
    else
        return QString();
    const QVariant found = db.scalar(sql, {name});
    return found.isNull() ? QString() : found.toString();
}

double GetSourceFdInterest(const QString& folder, const QString& FdNo)
{
    ImportSource source(folder);
    const SourceTable rows =
        source.open(QStringLiteral("FDnaTran"), {QStringLiteral("FDNO"), QStringLiteral("Type"), QStringLiteral("FDINT")});
    double total = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A numeric deposit number matches by its value, a text one as it
        // stands (the padding at its end aside).
        const QVariant no = rows.value(r, QStringLiteral("FDNO"));
        bool number = false;
        const double wanted = FdNo.trimmed().toDouble(&number);
        const bool same = no.typeId() == QMetaType::QByteArray ? sourceText(no) == FdNo
                                                               : number && !no.isNull() && no.toDouble() == wanted;
        if (same && rows.text(r, QStringLiteral("Type")) == QLatin1String("I"))
            total += rows.number(r, QStringLiteral("FDINT"));
    }
    return total;
}

} // namespace kovira
