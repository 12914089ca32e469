#include "loans/OverdueNotices.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/TranMast.h"
#include "loans/InstalmentDues.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

QString noticePeriod(const NoticeRun& run)
{
    return run.type + QLatin1Char(' ') + run.date.toString(kDate);
}

} // namespace

const QStringList& noticeTypes()
{
    static const QStringList types{QStringLiteral("Member"), QStringLiteral("Jamin 1"), QStringLiteral("Jamin 2")};
    return types;
}

int numberNotices(Session& session, const NoticeRun& run)
{
    Database& db = session.db();
    ensureInstalmentDueTable(db);
    Transaction t(db);
    const QString key = run.type == QLatin1String("Jamin 1")   ? QStringLiteral("J1LNO")
                        : run.type == QLatin1String("Jamin 2") ? QStringLiteral("J2LNO")
                                                               : QStringLiteral("LNO");
    const QList<QSqlRecord> rows =
        db.records(QStringLiteral("SELECT d.LNO, d.%1, "
                                  "(SELECT MIN(c.Cat_Name) FROM reco_cat c INNER JOIN CoRefMas r ON r.Name = c.Cat_Name "
                                  " WHERE c.Lno = d.%1 AND r.Code > 0) "
                                  "FROM TmpDueIns d WHERE d.DUEINS >= ? AND d.DUEINS <= ? ORDER BY d.LNO")
                       .arg(key),
                   {run.fromIns, run.toIns});
    qint64 no = run.firstNo;
    for (const QSqlRecord& r : rows) {
        const QVariant category = r.value(2);
        db.exec(QStringLiteral("UPDATE TmpDueIns SET NotNo = ?, NotDt = ?, NCHARGE = ?, DAYS = ?, "
                               "AreaName = COALESCE(?, AreaName) WHERE LNO = ?"),
                {QString::number(no), run.date.toString(kDate), roundPaise(run.charge), run.days,
                 category.isNull() ? QVariant(QMetaType(QMetaType::QString)) : category, r.value(0)});
        ++no;
    }
    t.commit();
    return int(rows.size());
}

ReportRows noticeRecords(Session& session, double fromIns, double toIns)
{
    Database& db = session.db();
    ensureInstalmentDueTable(db);
    const QStringList names = instalmentDueColumnNames();
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM TmpDueIns WHERE DUEINS >= ? AND DUEINS <= ? "
                                          "ORDER BY CASE WHEN AreaName IS NULL THEN 0 ELSE 1 END, AreaName, LNO")
                               .arg(names.join(QStringLiteral(", "))),
                           {fromIns, toIns});
    ReportRows rows;
    for (const QString& n : names)
        rows.addField(n);
    const QList<Column>& columns = instalmentDueTable().columns;
    while (q.next()) {
        const int r = rows.addRow();
        for (int c = 0; c < names.size(); ++c)
            rows.setValue(r, c, instalmentDueText(columns[c], q.value(c)));
    }
    return rows;
}

LoanChargePosting noticeCharges(Session& session, const NoticeRun& run)
{
    LoanChargePosting p;
    p.kind = TranCode::OverdueNotice;
    p.tranType = TranCode::OverdueNotice;
    p.tranDate = run.date;
    p.chargeHead = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("NoticeCharge")).trimmed();
    p.chargeHeadSection = QStringLiteral("GENERAL");
    p.chargeHeadKey = QStringLiteral("NoticeCharge");
    p.narration = QStringLiteral("");
    p.title = QStringLiteral("Error");
    const ReportRows rows = noticeRecords(session, run.fromIns, run.toIns);
    for (int r = 0; r < rows.rowCount(); ++r)
        p.charges << LoanCharge{rows.text(r, QStringLiteral("LNO")), run.charge, {noticePeriod(run)}};
    return p;
}

} // namespace kovira
