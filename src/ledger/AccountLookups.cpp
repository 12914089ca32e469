#include "ledger/AccountLookups.h"
#include "ledger/LedgerDoor.h"

#include "core/StringHelpers.h"
#include "core/Session.h"
#include "core/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"

#include <QSqlRecord>

namespace kovira {

namespace {

// The first row's first column as text; "" when there is no row or it is empty.
QString text(Session& session, const QString& sql, const QVariantList& params)
{
    const QVariant v = session.db().scalar(sql, params);
    return v.isNull() ? QString() : v.toString();
}

bool is(const QString& kind, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (kind == QLatin1String(c))
            return true;
    return false;
}

} // namespace

QStringList OpenLoansSecuredOn(Database& db, const QString& kind, const QString& acNo, bool hold)
{
    QStringList loans;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT Lno FROM LoanMast%1 WHERE FrmType = ? AND FrmAcNo = ? AND Cl_Dt IS NULL "
                                   "ORDER BY Lno%2")
                        .arg(db.engine() == Engine::SQLite ? QStringLiteral(" INDEXED BY ixLoanMastSecuredOn")
                                                           : QString(),
                             hold ? HeldRowsSuffix(db, QStringLiteral("LoanMast")) : QString()),
                    {kind, acNo.trimmed()}))
        loans << r.value(0).toString().trimmed();
    return loans;
}

QString GetAccountName(Session& session, const QString& AcNo, const QString& MType)
{
    if (is(MType, {"SAVE", "SAVI"}))
        return text(session, QStringLiteral("SELECT Name FROM SaveMast WHERE Sno = ?"), {AcNo});
    if (is(MType, {"OMSV", "OMSI"}))
        return text(session, QStringLiteral("SELECT Name FROM OMSaveMast WHERE Sno = ?"), {AcNo});
    if (is(MType, {"DSAV", "DSVI"}))
        return text(session, QStringLiteral("SELECT Name FROM DSaveMast WHERE Sno = ?"), {AcNo});
    if (is(MType, {"LOAN", "LONI"})) {
        QSqlQuery loan = session.db().query(QStringLiteral("SELECT FrmType, FrmAcNo FROM LoanMast WHERE Lno = ?"),
                                            {AcNo});
        if (!loan.next())
            return QString();
        const QString frmType = loan.value(0).toString();
        const QString frmAcNo = loan.value(1).toString();
        if (frmType == QLatin1String("PIPG"))
            return text(session, QStringLiteral("SELECT Name FROM PipdaMas WHERE Num = ?"), {frmAcNo});
        if (frmType == QLatin1String("FIXD"))
            return text(session, QStringLiteral("SELECT Name FROM vwFDList WHERE FdrNo = ?"), {frmAcNo});
        return text(session, QStringLiteral("SELECT Name FROM LoanIndex WHERE Lno = ?"), {AcNo});
    }
    if (is(MType, {"FIXD", "FIXI"}))
        return text(session, QStringLiteral("SELECT Name FROM vwFDList WHERE FdrNo = ?"), {AcNo});
    if (is(MType, {"NIDH", "MEMB", "DIVD"}))
        return text(session, QStringLiteral("SELECT Name FROM MMMember WHERE Mno = ?"), {AcNo});
    if (is(MType, {"CSAV", "CSVI"}))
        return text(session, QStringLiteral("SELECT Name FROM vwCsDetail WHERE CsNo = ?"), {AcNo});
    if (is(MType, {"PIPG", "PIGI"})) {
        if (AcNo.trimmed().size() == 4)
            return text(session, QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"), {AcNo});
        return text(session, QStringLiteral("SELECT Name FROM PipdaMas WHERE Num = ?"), {AcNo});
    }
    if (is(MType, {"PIMA", "PIMI"}))
        return text(session, QStringLiteral("SELECT Name FROM PimaMast WHERE Num = ?"), {AcNo});
    return QString();
}

QString accountNameSql(const QString& kindExpr, const QString& acNoExpr)
{
    // Kind by kind as GetAccountName above; a subquery that finds no row
    // gives NULL.
    const QString k = kindExpr;
    const QString a = acNoExpr;
    return QStringLiteral(
               "(CASE WHEN %1 IN ('SAVE', 'SAVI') THEN (SELECT Name FROM SaveMast WHERE Sno = %2 LIMIT 1) "
               "WHEN %1 IN ('OMSV', 'OMSI') THEN (SELECT Name FROM OMSaveMast WHERE Sno = %2 LIMIT 1) "
               "WHEN %1 IN ('DSAV', 'DSVI') THEN (SELECT Name FROM DSaveMast WHERE Sno = %2 LIMIT 1) "
               "WHEN %1 IN ('LOAN', 'LONI') THEN (SELECT CASE "
               "WHEN lm.FrmType = 'PIPG' THEN (SELECT Name FROM PipdaMas WHERE Num = lm.FrmAcNo LIMIT 1) "
               "WHEN lm.FrmType = 'FIXD' THEN (SELECT Name FROM vwFDList WHERE FdrNo = lm.FrmAcNo LIMIT 1) "
               "ELSE (SELECT Name FROM LoanIndex WHERE Lno = %2 LIMIT 1) END "
               "FROM LoanMast lm WHERE lm.Lno = %2 LIMIT 1) "
               "WHEN %1 IN ('FIXD', 'FIXI') THEN (SELECT Name FROM vwFDList WHERE FdrNo = %2 LIMIT 1) "
               "WHEN %1 IN ('NIDH', 'MEMB', 'DIVD') THEN (SELECT Name FROM MMMember WHERE Mno = %2 LIMIT 1) "
               "WHEN %1 IN ('CSAV', 'CSVI') THEN (SELECT Name FROM vwCsDetail WHERE CsNo = %2 LIMIT 1) "
               "WHEN %1 IN ('PIPG', 'PIGI') THEN CASE WHEN LENGTH(TRIM(%2)) = 4 "
               "THEN (SELECT AName FROM Pipagent WHERE Ano = %2 LIMIT 1) "
               "ELSE (SELECT Name FROM PipdaMas WHERE Num = %2 LIMIT 1) END "
               "WHEN %1 IN ('PIMA', 'PIMI') THEN (SELECT Name FROM PimaMast WHERE Num = %2 LIMIT 1) "
               "END)")
        .arg(k, a);
}

QString accountNamesOfKeysSql(Engine engine, const QString& keys, bool many)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("SELECT k.K, k.A, %1 FROM (%2) k")
            .arg(accountNameSql(QStringLiteral("(k.K COLLATE NOCASE)"), QStringLiteral("(k.A COLLATE NOCASE)")), keys);
    const QString byIndex =
        accountNameSql(QStringLiteral("CAST(k.K AS CITEXT)"), QStringLiteral("CAST(k.A AS CITEXT)"));
    if (!many)
        return QStringLiteral("SELECT k.K, k.A, %1 FROM (%2) k").arg(byIndex, keys);
    // Each master's numbers with the names accountNameSql reads, under the
    // kinds' group; a loan reads as accountNameSql reads it, the loan's own
    // row of LoanIndex unless it is secured on a deposit.
    const QString masters = QStringLiteral(
        "SELECT 1 AS G, CAST(Sno AS TEXT) AS A, Name FROM SaveMast "
        "UNION ALL SELECT 2, CAST(Sno AS TEXT), Name FROM OMSaveMast "
        "UNION ALL SELECT 3, CAST(Sno AS TEXT), Name FROM DSaveMast "
        "UNION ALL SELECT 4, CAST(l.Lno AS TEXT), CASE "
        "WHEN l.FrmType = 'PIPG' THEN (SELECT Name FROM PipdaMas WHERE Num = l.FrmAcNo LIMIT 1) "
        "WHEN l.FrmType = 'FIXD' THEN (SELECT Name FROM vwFDList WHERE FdrNo = l.FrmAcNo LIMIT 1) "
        "ELSE l.Name END FROM LoanIndex l "
        "UNION ALL SELECT 5, CAST(FdrNo AS TEXT), Name FROM vwFDList "
        "UNION ALL SELECT 6, CAST(Mno AS TEXT), Name FROM MMMember "
        "UNION ALL SELECT 7, CAST(CsNo AS TEXT), Name FROM vwCsDetail "
        "UNION ALL SELECT 8, CAST(Ano AS TEXT), AName FROM Pipagent "
        "UNION ALL SELECT 9, CAST(Num AS TEXT), Name FROM PipdaMas "
        "UNION ALL SELECT 10, CAST(Num AS TEXT), Name FROM PimaMast");
    // The kind's group: a case-blind text equals a kind exactly when its
    // lower case equals the kind's, as the server lowers both.
    QStringList groups;
    const std::pair<const char*, const char*> kinds[] = {
        {"SAVE", "1"}, {"SAVI", "1"}, {"OMSV", "2"}, {"OMSI", "2"}, {"DSAV", "3"}, {"DSVI", "3"},
        {"LOAN", "4"}, {"LONI", "4"}, {"FIXD", "5"}, {"FIXI", "5"}, {"NIDH", "6"}, {"MEMB", "6"},
        {"DIVD", "6"}, {"CSAV", "7"}, {"CSVI", "7"}, {"PIPG", nullptr}, {"PIGI", nullptr}, {"PIMA", "10"},
        {"PIMI", "10"}};
    for (const auto& [kind, group] : kinds)
        groups << QStringLiteral("WHEN LOWER('%1') THEN %2")
                      .arg(QLatin1String(kind),
                           group ? QLatin1String(group)
                                 : QLatin1String("CASE WHEN LENGTH(TRIM(k.A)) = 4 THEN 8 ELSE 9 END"));
    // Found by its spelling: the master's row, the only one its case-blind
    // key can match; not found: the case-blind search decides. The numbers
    // are equal as spelt under any collation; under "C" the server sorts
    // them by their bytes, the cheapest.
    return QStringLiteral("SELECT k.K, k.A, CASE WHEN n.A IS NOT NULL THEN n.Name ELSE %1 END FROM (%2) k "
                          "LEFT JOIN (%3) n ON n.G = (CASE LOWER(k.K) %4 END) AND n.A = k.A COLLATE \"C\"")
        .arg(byIndex, keys, masters, groups.join(QLatin1Char(' ')));
}

QString GetAccountOfficeName(Session& session, const QString& AcNo, const QString& MType)
{
    if (is(MType, {"LOAN", "LONI"}))
        return text(session,
                    QStringLiteral("SELECT f.Name FROM LoanMast l INNER JOIN MMMember m ON m.Mno = l.Mno "
                                   "INNER JOIN MMFirmms f ON f.OfficeID = m.OID1 WHERE l.Lno = ?"),
                    {AcNo});
    if (is(MType, {"NIDH", "MEMB", "DIVD"}))
        return text(session,
                    QStringLiteral("SELECT f.Name FROM MMMember m INNER JOIN MMFirmms f ON f.OfficeID = m.OID1 "
                                   "WHERE m.Mno = ?"),
                    {AcNo});
    if (is(MType, {"CSAV", "CSVI"}))
        return text(session,
                    QStringLiteral("SELECT f.Name FROM CsavMast c INNER JOIN MMMember m ON m.Mno = c.MemNo "
                                   "INNER JOIN MMFirmms f ON f.OfficeID = m.OID1 WHERE c.CsNo = ?"),
                    {AcNo});
    return QString();
}

QString GetAccountAddress(Session& session, const QString& AcNo, const QString& MType)
{
    const QString kind = MType.isEmpty() ? QStringLiteral("MEMB") : MType;
    if (is(kind, {"MEMB", "NIDH"}))
        return text(session, QStringLiteral("SELECT RAddress FROM MMMember WHERE Mno = ?"), {AcNo});
    if (kind == QLatin1String("PIPG"))
        return text(session, QStringLiteral("SELECT Address FROM PipdaMas WHERE Num = ?"), {AcNo});
    if (kind == QLatin1String("PIMA"))
        return text(session, QStringLiteral("SELECT Address FROM PimaMast WHERE Num = ?"), {AcNo});
    if (kind == QLatin1String("LOAN")) {
        QSqlQuery loan = session.db().query(
            QStringLiteral("SELECT FrmType, FrmAcNo, Mno FROM LoanMast WHERE Lno = ?"), {AcNo});
        if (!loan.next())
            return QString();
        const QString frmType = loan.value(0).toString();
        const QString frmAcNo = loan.value(1).toString();
        if (frmType == QLatin1String("PIPG"))
            return text(session, QStringLiteral("SELECT Address FROM PipdaMas WHERE Num = ?"), {frmAcNo});
        if (frmType == QLatin1String("FIXD"))
            return text(session,
                        QStringLiteral("SELECT h.Address FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo "
                                       "WHERE f.FdrNo = ?"),
                        {frmAcNo});
        return text(session, QStringLiteral("SELECT RAddress FROM MMMember WHERE Mno = ?"), {loan.value(2)});
    }
    if (kind == QLatin1String("CSAV"))
        return text(session,
                    QStringLiteral("SELECT m.RAddress FROM CsavMast c INNER JOIN MMMember m ON m.Mno = c.MemNo "
                                   "WHERE c.CsNo = ?"),
                    {AcNo});
    if (kind == QLatin1String("SAVE"))
        return text(session, QStringLiteral("SELECT Address FROM SaveMast WHERE Sno = ?"), {AcNo});
    if (kind == QLatin1String("OMSV"))
        return text(session, QStringLiteral("SELECT Address FROM OMSaveMast WHERE Sno = ?"), {AcNo});
    if (kind == QLatin1String("DSAV"))
        return text(session, QStringLiteral("SELECT Address FROM DSaveMast WHERE Sno = ?"), {AcNo});
    if (kind == QLatin1String("FIXD"))
        return text(session,
                    QStringLiteral("SELECT h.Address FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo "
                                   "WHERE f.FdrNo = ?"),
                    {AcNo});
    return QString();
}

QString GetOfficeName(Session& session, const QString& OfficeID)
{
    return text(session, QStringLiteral("SELECT Name FROM MMFirmms WHERE OfficeID = ?"), {OfficeID});
}

QString GetMemberAccountNo(Session& session, const QString& MemNo, const QString& MType, const QString& LoanPost)
{
    // The member's open accounts of a kind, the lowest number first.
    struct Source { const char* kind; const char* sql; };
    static const Source sources[] = {
        {"CSAV", "SELECT CsNo FROM CsavMast WHERE MemNo = ? AND Cl_Dt IS NULL ORDER BY CsNo"},
        {"SAVE", "SELECT Sno FROM SaveMast WHERE MemNo = ? AND cl_Dt IS NULL ORDER BY Sno"},
        {"OMSV", "SELECT Sno FROM OMSaveMast WHERE MemNo = ? AND Cl_Dt IS NULL ORDER BY Sno"},
        {"DSAV", "SELECT Sno FROM DSaveMast WHERE MemNo = ? AND cl_Dt IS NULL ORDER BY Sno"},
        {"PIPG", "SELECT Num FROM PipdaMas WHERE MemNo = ? AND cl_Dt IS NULL ORDER BY Num"},
        {"PIMA", "SELECT Num FROM PimaMast WHERE MemNo = ? AND Cl_Dt IS NULL ORDER BY Num"},
        {"FIXD", "SELECT f.FdrNo FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo "
                 "WHERE h.MemNo = ? AND f.Cl_Dt IS NULL ORDER BY f.FdrNo"},
    };
    for (const Source& s : sources)
        if (MType == QLatin1String(s.kind))
            return text(session, QString::fromLatin1(s.sql), {MemNo});

    if (is(MType, {"LOAN", "LONI"})) {
        // The loan the receipt line is posted to: of the products whose head
        // is LoanPost when there are such products, of any product otherwise.
        const bool headHasProducts =
            session.db().query(QStringLiteral("SELECT 1 FROM Lo_Multi WHERE LoanPost = ?"), {LoanPost}).next();
        if (headHasProducts)
            return text(session,
                        QStringLiteral("SELECT l.Lno FROM LoanMast l WHERE l.Mno = ? AND l.cl_Dt IS NULL "
                                       "AND l.LoanType IN (SELECT p.Name FROM Lo_Multi p WHERE p.LoanPost = ?) "
                                       "ORDER BY CASE WHEN l.SecDate IS NULL THEN 1 ELSE 0 END, l.SecDate, l.Lno"),
                        {MemNo, LoanPost});
        return text(session,
                    QStringLiteral("SELECT Lno FROM LoanMast WHERE Mno = ? AND cl_Dt IS NULL "
                                   "ORDER BY CASE WHEN SecDate IS NULL THEN 1 ELSE 0 END, SecDate, Lno"),
                    {MemNo});
    }
    return text(session, QStringLiteral("SELECT Mno FROM MMMember WHERE Mno = ? AND cl_Dt IS NULL"), {MemNo});
}

double GetInstalmentAmount(Session& session, const QString& AcNo, const QString& MType)
{
    const QString kind = MType.isEmpty() ? QStringLiteral("LOAN") : MType;
    QString sql;
    if (kind == QLatin1String("LOAN"))
        sql = QStringLiteral("SELECT InstAmt FROM LoanMast WHERE Lno = ? AND cl_Dt IS NULL");
    else if (kind == QLatin1String("CSAV"))
        sql = QStringLiteral("SELECT MonthlyAmt FROM CsavMast WHERE CsNo = ? AND Cl_Dt IS NULL");
    else if (kind == QLatin1String("OMSV"))
        sql = QStringLiteral("SELECT MonthlyAmt FROM OMSaveMast WHERE Sno = ? AND Cl_Dt IS NULL");
    else
        return 0;
    return session.db().scalar(sql, {AcNo}).toDouble();
}

namespace {

// The closing date of an account of a master's kind.
QVariant closingDateOf(Session& session, const ClosingMaster& m, const QString& acNo)
{
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT Cl_Dt FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(m.table), QString::fromLatin1(m.key)),
        {acNo});
    return q.next() ? q.value(0) : QVariant();
}

const ClosingMaster* masterOfKind(const QString& kind)
{
    for (const ClosingMaster& m : closingMasters())
        if (kind == QLatin1String(m.kind))
            return &m;
    return nullptr;
}

} // namespace

bool IsAccountClosed(Session& session, const QString& AcNo, const QString& MType)
{
    const ClosingMaster* m = masterOfKind(MType);
    return m && !closingDateOf(session, *m, AcNo).isNull();
}

QDate AccountClosingDate(Session& session, const QString& AcNo, const QString& MType)
{
    const ClosingMaster* m = masterOfKind(UpperKeyLetters(MType.trimmed()));
    return m ? toDate(closingDateOf(session, *m, AcNo.trimmed())) : QDate();
}

QString GetLoanSection(Session& session, const QString& Lno)
{
    const QVariant code = session.db().scalar(
        QStringLiteral("SELECT p.Code FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = l.LoanType WHERE l.Lno = ?"),
        {Lno});
    if (code.isNull())
        return QString();
    return QStringLiteral("LOAN") + numberText(code.toDouble());
}

QString GetFdScheme(Session& session, const QString& FdrNo)
{
    return text(session, QStringLiteral("SELECT Scheme FROM FDMaster WHERE FdrNo = ?"), {FdrNo});
}

QString FirstHeadOfType(Session& session, const QString& type)
{
    return text(session, QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = ? ORDER BY Name"), {type}).trimmed();
}

const TransferMaster* transferMaster(const QString& kind)
{
    static const TransferMaster masters[] = {
        {QStringLiteral("SAVE"), QStringLiteral("SaveMast"), QStringLiteral("Sno"), QStringLiteral("SAVE"),
         QStringLiteral("SavePosting")},
        {QStringLiteral("CSAV"), QStringLiteral("CsavMast"), QStringLiteral("CsNo"), QStringLiteral("CSAV"),
         QStringLiteral("SavePosting")},
        {QStringLiteral("PIMA"), QStringLiteral("PimaMast"), QStringLiteral("Num"), QStringLiteral("PIMA"),
         QStringLiteral("MonthlyPosting")},
        {QStringLiteral("PIPG"), QStringLiteral("PipdaMas"), QStringLiteral("Num"), QStringLiteral("PIPG"),
         QStringLiteral("DailyPosting")},
        {QStringLiteral("LOAN"), QStringLiteral("LoanMast"), QStringLiteral("Lno"), QString(), QString()},
    };
    for (const TransferMaster& m : masters)
        if (m.kind == kind)
            return &m;
    return nullptr;
}

} // namespace kovira
