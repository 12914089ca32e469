#include "loans/InstalmentDues.h"

#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/LoanOverdue.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

namespace kovira {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QVariant number(const std::optional<double>& v)
{
    return v ? QVariant(roundPaise(*v)) : QVariant(QMetaType(QMetaType::Double));
}

// Rows go in fifty to a statement.
constexpr int kRowsPerInsert = 50;

InstDueWindow& registeredWindow()
{
    static InstDueWindow window;
    return window;
}

const QString kOpen = QStringLiteral("(%1.cl_Dt IS NULL OR %1.cl_Dt > ?)");

} // namespace

void ensureInstalmentDueTable(Database& db)
{
    QString sql = createTableSql(db.engine(), instalmentDueTable());
    sql.replace(QStringLiteral("CREATE TABLE"), QStringLiteral("CREATE TEMPORARY TABLE"));
    db.exec(sql);
}

int countInstalmentDueLoans(Database& db, const QDate& asOn)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM LoanMast l WHERE l.SecDate <= ? "
                                    "AND (l.FrmAcNo IS NULL OR l.FrmAcNo = '') AND ")
                         + kOpen.arg(QStringLiteral("l")),
                     {asOn, asOn})
        .toInt();
}

QList<InstalmentDueRow> readInstalmentDues(Database& db, const InstDueRequest& request,
                                           const InstalmentDueOptions& options, const InstDueProgress& progress)
{
    const QDate d = request.InterestDate;
    const int total = progress ? countInstalmentDueLoans(db, d) : 0;
    if (progress)
        progress(QStringLiteral("Loading Data....."), 0, total);

    // The loans the engine takes; their figures are read from their kept
    // months and the rows of the day's month, and only theirs: a closed
    // loan's, or a deposit loan's, are not read.
    const QString taken = QStringLiteral("%1.SecDate <= ? AND (%1.FrmAcNo IS NULL OR %1.FrmAcNo = '') AND ")
                          + kOpen.arg(QStringLiteral("%1"));
    const SqlFragment figures =
        accountTotalsSql(db, AccountKind::LOAN, d,
                         QStringLiteral("SELECT o.Lno FROM LoanMast o WHERE %1").arg(taken.arg(QStringLiteral("o"))),
                         {d, d});
    const QString guarantorLoan =
        QStringLiteral("(SELECT MAX(x.Lno) FROM LoanMast x WHERE x.Mno = l.%1 AND x.SecDate <= ? AND ")
        + kOpen.arg(QStringLiteral("x")) + QStringLiteral(")");
    QSqlQuery q = db.query(
        QStringLiteral(
            "SELECT l.Lno, l.Mno, m.Name, "
            "COALESCE(m.RAddress, '') || ',' || COALESCE(m.RPhone1, '') || ',' || COALESCE(m.RPhone2, ''), "
            "l.Jamin1, %1, j1.Name, j1.RAddress, m.RPhone1, l.Jamin2, %2, j2.Name, j2.RAddress, "
            "g.Name, g.RAddress, g1.Name, g1.RAddress, g2.Name, g2.RAddress, "
            "l.SecDate, l.LoanAmt, l.InstAmt, l.OInstAmt, l.InstFrom, l.LimitMonth, l.Op_InsPaid, "
            "l.LoanType, l.ExtDetail, b.Balance, b.Credits, b.Returned "
            "FROM LoanMast l INNER JOIN MMMember m ON m.Mno = l.Mno "
            "LEFT JOIN MMMember j1 ON j1.Mno = l.Jamin1 "
            "LEFT JOIN MMMember j2 ON j2.Mno = l.Jamin2 "
            "LEFT JOIN GujaratiName g ON g.AcNo = l.Mno AND g.M_Type = 'MEMB' "
            "LEFT JOIN GujaratiName g1 ON g1.AcNo = l.Jamin1 AND g1.M_Type = 'MEMB' "
            "LEFT JOIN GujaratiName g2 ON g2.AcNo = l.Jamin2 AND g2.M_Type = 'MEMB' "
            "LEFT JOIN (SELECT t.AcNo, SUM(t.Debits - t.Credits) AS Balance, "
            " SUM(CASE WHEN t.TranType <> 'DD' THEN t.Credits END) AS Credits, "
            " SUM(CASE WHEN t.TranType IN ('CR', 'QR', 'Q') THEN t.Debits END) AS Returned "
            " FROM (%3) t GROUP BY t.AcNo) b ON b.AcNo = l.Lno "
            "WHERE %4 ORDER BY l.Lno")
            .arg(guarantorLoan.arg(QStringLiteral("Jamin1")), guarantorLoan.arg(QStringLiteral("Jamin2")), figures.sql,
                 taken.arg(QStringLiteral("l"))),
        QVariantList{d, d, d, d} + figures.params + QVariantList{d, d});

    QList<InstalmentDueRow> rows;
    int done = 0;
    while (q.next()) {
        const QString mno = text(q.value(1));
        const QString name = text(q.value(2));
        if (progress)
            progress(mno + QStringLiteral(" - ") + name, ++done, total);
        const QVariant instAmt = q.value(21);
        const double inst = instAmt.toDouble();
        if (!options.everyLoan && !(inst > 0))
            continue;
        InstalmentDueRow r;
        r.LNO = text(q.value(0));
        r.MNO = mno;
        r.MNAME = name;
        r.ADDRESS = text(q.value(3));
        r.JMNO1 = text(q.value(4));
        r.J1LNO = text(q.value(5));
        r.MNAME1 = text(q.value(6));
        r.ADDRESS1 = text(q.value(7));
        r.RPhone1 = text(q.value(8));
        r.JMNO2 = text(q.value(9));
        r.J2LNO = text(q.value(10));
        r.MNAME2 = text(q.value(11));
        r.ADDRESS2 = text(q.value(12));
        r.GMNAME = text(q.value(13));
        r.GADDRESS = text(q.value(14));
        r.GMNAME1 = text(q.value(15));
        r.GADDRESS1 = text(q.value(16));
        r.GMNAME2 = text(q.value(17));
        r.GADDRESS2 = text(q.value(18));
        const QDate sanctioned = storedDate(q.value(19));
        r.OP_DT = dateParam(sanctioned);
        r.LON_AMT = q.value(20).isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(q.value(20).toDouble());

        InstalmentDueTerms terms;
        terms.asOn = d;
        terms.dueDay = options.dueDay;
        terms.instFrom = storedDate(q.value(23));
        terms.termInstalment = inst;
        terms.limitMonth = options.termRule ? q.value(24).toDouble() : 0;
        // An empty opening figure counts as nothing received before.
        terms.received = roundPaise(q.value(25).toDouble() + q.value(29).toDouble() - q.value(30).toDouble());
        terms.balance = roundPaise(q.value(28).toDouble());
        QVariant chosen;
        if (request.Option1)
            chosen = instAmt;
        if (request.Option2)
            chosen = q.value(22);
        if (chosen.isValid() && !chosen.isNull())
            terms.instalment = chosen.toDouble();
        r.INS_AMT = terms.instalment ? QVariant(*terms.instalment) : QVariant(QMetaType(QMetaType::Double));

        const InstalmentDueFigures f = InstalmentDue(terms);
        r.TOTREC = terms.received;
        r.TOTRECBLE = number(f.receivable);
        r.DUEAMT = number(f.overdue);
        r.DUEINS = f.instalments ? QVariant(*f.instalments) : QVariant(QMetaType(QMetaType::Double));
        r.LASTDUE = terms.balance;
        r.FMONTH = instalmentDueMonth(sanctioned);
        r.TMONTH = instalmentDueMonth(d);
        r.ExtDetail = text(q.value(27)) + QStringLiteral("  ") + r.RPhone1;
        r.LoanType = text(q.value(26));
        r.Period = q.value(24).toDouble();
        rows << r;
    }
    return rows;
}

bool CalcInstDue(Session& session, const InstDueRequest& request, const InstDueProgress& progress)
{
    return guarded(session, QStringLiteral("frmInstallmentDueForm"), QStringLiteral("CalcInstDue"), [&] {
        Database& db = session.db();
        Transaction t(db);
        ensureInstalmentDueTable(db);
        db.exec(QStringLiteral("DELETE FROM TmpDueIns"));
        InstalmentDueOptions options;
        options.dueDay = LoanDueDay(session);
        const QList<InstalmentDueRow> rows = readInstalmentDues(db, request, options, progress);

        const QStringList names = instalmentDueColumnNames();
        const QString one = QStringLiteral("(") + QStringList(names.size(), QStringLiteral("?")).join(u',')
                            + QStringLiteral(")");
        const QString head = QStringLiteral("INSERT INTO TmpDueIns (") + names.join(QStringLiteral(", "))
                             + QStringLiteral(") VALUES ");
        const QVariant none{QMetaType(QMetaType::QString)};
        const QVariant noNumber{QMetaType(QMetaType::Double)};
        for (qsizetype start = 0; start < rows.size(); start += kRowsPerInsert) {
            const qsizetype end = std::min<qsizetype>(rows.size(), start + kRowsPerInsert);
            QVariantList params;
            params.reserve((end - start) * names.size());
            for (qsizetype i = start; i < end; ++i) {
                const InstalmentDueRow& r = rows[i];
                params << none << none << r.LNO << r.MNO << r.MNAME << r.ADDRESS << r.JMNO1 << r.J1LNO << r.MNAME1
                       << r.ADDRESS1 << r.RPhone1 << r.JMNO2 << r.J2LNO << r.MNAME2 << r.ADDRESS2 << r.GMNAME
                       << r.GADDRESS << r.GMNAME1 << r.GADDRESS1 << r.GMNAME2 << r.GADDRESS2 << r.OP_DT
                       << r.LON_AMT << r.INS_AMT << r.TOTREC << r.TOTRECBLE << r.DUEAMT << r.DUEINS << r.LASTDUE
                       << noNumber << r.FMONTH << r.TMONTH << noNumber << r.LoanType << r.ExtDetail << none
                       << r.Period;
            }
            db.execAhead(head + QStringList(end - start, one).join(QStringLiteral(", ")), params);
        }
        t.commit();
    });
}

void setInstalmentDueWindow(InstDueWindow window)
{
    registeredWindow() = std::move(window);
}

bool RunInstDue(Session& session, const InstDueRequest& request)
{
    if (const InstDueWindow& window = registeredWindow())
        return window(session, request);
    return CalcInstDue(session, request);
}

} // namespace kovira
