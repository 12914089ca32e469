#include "interest/InterestList.h"

#include "core/StringHelpers.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "ledger/InterestOwed.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/RunIniReport.h"

#include <QSqlRecord>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Interest List");

// How one kind's list reads its rows: the master tables joined to the
// interest rows, the holder's name, the columns that identify the account,
// and any condition of its own.
struct Shape {
    QString joins;
    QString name;
    QString refColumns;          // "<expr> AS <column>, ..."
    QString condition;           // " AND ...", with ? for its values
    QVariantList conditionParams;
    bool balances = true;        // false: the daily deposit's list of interest alone
    int sign = 1;                // -1: a loan's amounts print as positive figures
};

// A loan product's LinkWith; nullopt when no product has the name.
std::optional<QString> loanLink(Database& db, const QString& loanType)
{
    const QList<QSqlRecord> r =
        db.records(QStringLiteral("SELECT LinkWith FROM Lo_Multi WHERE Name = ?"), {loanType.trimmed()});
    if (r.isEmpty())
        return std::nullopt;
    return r.first().value(0).toString().trimmed();
}

std::optional<Shape> shapeOf(Database& db, const InterestListRequest& request)
{
    const QString kind = UpperKeyLetters(request.kind.trimmed());
    Shape s;
    if (kind == QLatin1String("LOAN")) {
        QString link;
        if (!request.loanType.trimmed().isEmpty()) {
            const std::optional<QString> found = loanLink(db, request.loanType);
            if (!found)
                throw KoviraError(QStringLiteral("No loan type is named \"%1\".").arg(request.loanType.trimmed()));
            link = *found;
        }
        s.sign = -1;
        // Both the borrower and the pledged account go with every loan
        // shape, so that a layout may name either.
        s.refColumns = QStringLiteral("l.FrmAcNo AS FrmAcNo, l.Mno AS mno");
        if (link == QLatin1String("Fix Deposit")) {
            s.joins = QStringLiteral(" INNER JOIN LoanMast l ON l.Lno = i.AcNo INNER JOIN FDMaster f ON f.FdrNo = "
                                     "l.FrmAcNo INNER JOIN FDMember m ON m.AcNo = f.AcNo");
            s.name = QStringLiteral("m.Name");
        } else if (link == QLatin1String("Daily Deposit")) {
            s.joins = QStringLiteral(" INNER JOIN LoanMast l ON l.Lno = i.AcNo INNER JOIN PipdaMas p ON p.Num = l.FrmAcNo");
            s.name = QStringLiteral("p.Name");
        } else {
            s.joins = QStringLiteral(" INNER JOIN LoanMast l ON l.Lno = i.AcNo INNER JOIN MMMember m ON m.Mno = l.Mno");
            s.name = QStringLiteral("m.Name");
            s.condition = QStringLiteral(" AND (l.FrmAcNo IS NULL OR l.FrmAcNo = '')");
            if (!request.loanType.trimmed().isEmpty()) {
                s.condition += QStringLiteral(" AND l.LoanType = ?");
                s.conditionParams << request.loanType.trimmed();
            }
        }
    } else if (kind == QLatin1String("CSAV")) {
        s.joins = QStringLiteral(" INNER JOIN CsavMast c ON c.CsNo = i.AcNo INNER JOIN MMMember m ON m.Mno = c.MemNo");
        s.name = QStringLiteral("m.Name");
        s.refColumns = QStringLiteral("c.CsNo AS CsNo");
    } else if (kind == QLatin1String("SAVE") || kind == QLatin1String("OMSV")) {
        s.joins = kind == QLatin1String("SAVE") ? QStringLiteral(" INNER JOIN SaveMast a ON a.Sno = i.AcNo")
                                                : QStringLiteral(" INNER JOIN OMSaveMast a ON a.Sno = i.AcNo");
        s.name = QStringLiteral("a.Name");
        s.refColumns = QStringLiteral("a.Sno AS Sno");
    } else if (kind == QLatin1String("PIPG")) {
        s.joins = QStringLiteral(" INNER JOIN PipdaMas a ON a.Num = i.AcNo");
        s.name = QStringLiteral("a.Name");
        s.refColumns = QStringLiteral("a.Num AS Num");
        s.balances = false;
    } else if (kind == QLatin1String("PIMA")) {
        s.joins = QStringLiteral(" INNER JOIN PimaMast a ON a.Num = i.AcNo");
        s.name = QStringLiteral("a.Name");
        s.refColumns = QStringLiteral("a.Num AS Num");
    } else if (kind == QLatin1String("FIXD")) {
        s.joins = QStringLiteral(" INNER JOIN FDMaster f ON f.FdrNo = i.AcNo INNER JOIN FDMember m ON m.AcNo = f.AcNo");
        s.name = QStringLiteral("m.Name");
        s.refColumns = QStringLiteral("f.FdrNo AS FdrNo");
        if (!request.scheme.trimmed().isEmpty()) {
            s.condition = QStringLiteral(" AND f.Scheme = ?");
            s.conditionParams << request.scheme.trimmed();
        }
    } else {
        return std::nullopt;
    }
    return s;
}

// The list's select with its bound values: the balance S on the interest
// date, the interest N of each row and P, the part of N that S already holds,
// in an inner select, and the printed columns over it: the balance before the
// interest (Balance = S - P), the interest (Interest = N) and the balance
// with it (Lastbal = S - P + N). The interest is in S once it was posted to
// the account itself (destination "SAME", onto its own account) on or before
// the interest date, less what receipts paid of the row, which the transfer
// did not post; a list printed before the posting, or of interest paid out
// in cash or to another account, still reads before, interest, after.
std::pair<QString, QVariantList> listQuery(const Shape& s, const QString& kind, const QDate& date, Engine engine)
{
    const QString refNames = [&] {
        QStringList names;
        for (const QString& column : s.refColumns.split(QStringLiteral(", ")))
            names << column.section(QStringLiteral(" AS "), 1);
        return names.join(QStringLiteral(", "));
    }();
    QVariantList params;
    QString inner = QStringLiteral("SELECT i.AcNo AS AcNo, %1 AS name, %2, "
                                   "COALESCE(i.Int_Amt_Cr, 0) - COALESCE(i.Int_Amt_Dr, 0) AS N, "
                                   "CASE WHEN %3 AND i.Int_PDate <= i.Int_Date THEN %4 ELSE 0 END AS P")
                        .arg(s.name, s.refColumns, PostedOntoOwnAccountRow(QStringLiteral("i")),
                             RunRowLeftSql(kind, QStringLiteral("i")));
    // The balances on the date. On SQLite the kind's balances come from one
    // pass over its rows. On PostgreSQL each listed account's balance is read
    // from its own range of the account index: a run's rows written just
    // before have no statistics yet, and the planner would match every
    // listed row against every account's total; the inner select is kept
    // whole (OFFSET 0) so that each balance is read once.
    const bool ownRange = engine == Engine::PostgreSQL;
    if (s.balances && ownRange) {
        inner += QStringLiteral(", COALESCE((SELECT SUM(t.Cr_Amt - t.Dr_Amt) FROM TranMast t WHERE t.M_Type = ? "
                                "AND t.AcNo = i.AcNo AND t.TranDate <= ?), 0) AS S");
        params << kind << dateParam(date);
    } else if (s.balances) {
        inner += QStringLiteral(", COALESCE(b.S, 0) AS S");
    }
    inner += QStringLiteral(" FROM All_Inte i") + s.joins;
    if (s.balances && !ownRange) {
        inner += QStringLiteral(" LEFT JOIN (SELECT AcNo, SUM(Cr_Amt - Dr_Amt) AS S FROM TranMast WHERE M_Type = ? "
                                "AND TranDate <= ? GROUP BY AcNo) b ON b.AcNo = i.AcNo");
        params << kind << dateParam(date);
    }
    inner += QStringLiteral(" WHERE i.Int_Date = ? AND i.Int_Type = ?") + s.condition;
    params << dateParam(date) << kind;
    params << s.conditionParams;
    if (s.balances && ownRange)
        inner += QStringLiteral(" OFFSET 0");

    const QString sign = s.sign < 0 ? QStringLiteral("-") : QString();
    const QString outer =
        s.balances ? QStringLiteral("SELECT AcNo, name, %1, %2(S - P) AS Balance, %2N AS Interest, %2(S - P + N) AS Lastbal "
                                    "FROM (%3) x")
                         .arg(refNames, sign, inner)
                   : QStringLiteral("SELECT AcNo, name, %1, N AS Interest FROM (%2) x").arg(refNames, inner);
    return {outer, params};
}

} // namespace

QString interestListSection(const QString& kind)
{
    const QString k = UpperKeyLetters(kind.trimmed());
    if (k == QLatin1String("LOAN"))
        return QStringLiteral("LoanInteRepo");
    if (k == QLatin1String("CSAV"))
        return QStringLiteral("CsavInteRepo");
    if (k == QLatin1String("SAVE") || k == QLatin1String("OMSV"))
        return QStringLiteral("SaveInteRepo");
    if (k == QLatin1String("PIPG"))
        return QStringLiteral("PipgInteRepo");
    if (k == QLatin1String("PIMA"))
        return QStringLiteral("PimaInteRepo");
    if (k == QLatin1String("FIXD"))
        return QStringLiteral("FixdInteRepo");
    return QString();
}

namespace {

// The report request of a list; nullopt for a kind without one.
std::optional<IniReportRequest> listRequest(Session& session, const InterestListRequest& request)
{
    const QString section = interestListSection(request.kind);
    const std::optional<Shape> shape = shapeOf(session.db(), request);
    if (section.isEmpty() || !shape)
        return std::nullopt;
    if (!request.date.isValid())
        throw KoviraError(QStringLiteral("The interest list needs the interest date."));
    const auto [sql, params] = listQuery(*shape, UpperKeyLetters(request.kind.trimmed()), request.date,
                                         session.db().engine());
    IniReportRequest r;
    r.section = section;
    r.sourceQuery = sql;
    r.sourceParams = params;
    // Amounts are whole paise: a balance or interest of less than half a
    // paisa is none.
    r.whereClause = shape->balances ? QStringLiteral("Balance > 0.005") : QStringLiteral("Interest > 0.005");
    r.criteria.To = request.date;
    r.criteria.LoanType = request.loanType.trimmed();
    return r;
}

} // namespace

std::optional<ReportDocument> BuildInterestList(Session& session, const InterestListRequest& request)
{
    const std::optional<IniReportRequest> r = listRequest(session, request);
    if (!r)
        return std::nullopt;
    return BuildIniReport(session, *r);
}

void PrintInterestList(Session& session, const InterestListRequest& request)
{
    const QString kind = UpperKeyLetters(request.kind.trimmed());
    if (interestListSection(kind).isEmpty()) {
        Notice(session, kTitle, QStringLiteral("The interest of kind \"%1\" has no list to print.").arg(kind),
               MessageIcon::Information);
        return;
    }
    if (kind == QLatin1String("LOAN") && !request.loanType.trimmed().isEmpty() &&
        !loanLink(session.db(), request.loanType))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("No loan type is named \"%1\".").arg(request.loanType.trimmed()));
    if (const std::optional<IniReportRequest> r = listRequest(session, request))
        RunIniReport(session, *r);
}

} // namespace kovira
