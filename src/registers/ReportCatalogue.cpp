#include "registers/ReportCatalogue.h"

#include "core/StringHelpers.h"
#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "loans/InstalmentDues.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "printing/ReportLayout.h"
#include "printing/VoucherPrinters.h"

#include <QHash>

namespace kovira {

namespace {

// A sum rounded to paise, as a plain number on both engines.
QString paise(const QString& expression)
{
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), 2) AS DOUBLE PRECISION)").arg(expression);
}

// The statement of a run's source, built piece by piece with its bound
// values in the order their places stand in the text.
class Source {
public:
    Source& add(const QString& sql, const QVariantList& params = {})
    {
        m_f.sql += sql;
        m_f.params << params;
        return *this;
    }
    Source& add(const SqlFragment& f) { return add(f.sql, f.params); }
    SqlFragment fragment() const { return m_f; }

private:
    SqlFragment m_f;
};

// The balances of the kind's accounts at the end of a day, as a derived table
// "(...) b" with AcNo and Balance.
SqlFragment balances(const QString& kind, const QDate& asOf)
{
    SqlFragment f = accountBalancesSql(kind, asOf);
    f.sql = QStringLiteral("(") + f.sql + QStringLiteral(") b");
    return f;
}

// The reports keep an account that has no TranMast row under its number, or
// at least one dated on or before the day (rows of any kind count): its
// first row, joined as "fr", is on or before the day.
QString firstRowJoin(const QString& number)
{
    return QStringLiteral(" LEFT JOIN (SELECT AcNo, MIN(TranDate) AS FirstDate FROM TranMast GROUP BY AcNo) fr "
                          "ON fr.AcNo = %1")
        .arg(number);
}

SqlFragment ledgerRowsByDay(const QDate& asOf)
{
    return {QStringLiteral(" AND (fr.AcNo IS NULL OR fr.FirstDate <= ?)"), {asOf}};
}

bool isAllEntry(const QString& text)
{
    return text == reportAllEntry(QStringLiteral("English")) || text == reportAllEntry(QStringLiteral("Gujarati"));
}

// An agent, scheme or similar choice: none for an empty list or its all-entry.
bool listRestricts(const ReportChoice& c)
{
    return !c.listText.isEmpty() && !isAllEntry(c.listText);
}

// The agent number of an agent entry ("A001 - Name").
QString agentOf(const ReportChoice& c)
{
    return c.listText.section(QStringLiteral(" - "), 0, 0).trimmed();
}

ReportRun columnRun(const ReportChoice& c, const QString& section, const QString& source,
                    const SqlFragment& derived = {}, const QString& where = {}, const QVariantList& params = {})
{
    ReportRun run;
    run.kind = ReportRun::Kind::Column;
    run.request.section = section;
    run.request.fromClause = source;
    run.request.source = derived;
    run.request.whereClause = where;
    run.request.whereParams = params;
    run.request.criteria.From = c.from;
    run.request.criteria.To = c.to;
    run.request.criteria.FromNo = c.fromNo;
    run.request.criteria.ToNo = c.toNo;
    run.request.criteria.LoanType = c.listText;
    return run;
}

bool receipts(const ReportChoice& c)
{
    return UpperKeyLetters(c.fromNo) == QLatin1String("I");
}

// ---------------------------------------------------------------- members and dividends

ReportRun dividend(Session& session, const ReportChoice& c, int which)
{
    const QString section = QStringLiteral("optDividand%1").arg(which);
    QStringList where;
    QVariantList params;
    if (which == 3) {
        where << QStringLiteral("PDate >= ? AND PDate <= ?");
        params << c.from << c.to;
    } else if (which == 2) {
        where << QStringLiteral("PDate IS NULL");
    }
    // The all-entry is every year, as in the list of payments.
    if (!c.allChosen()) {
        where.prepend(QStringLiteral("Div_Year = ?"));
        params.prepend(c.listText);
    }
    QString heading;
    if (which != 3 && !c.fromNo.isEmpty()) {
        where << QStringLiteral("OID1 = ?");
        params << c.fromNo;
        if (which == 1) {
            const QVariant office = session.db().scalar(
                QStringLiteral("SELECT Name FROM MMFirmms WHERE OfficeID = ?"), {c.fromNo});
            // The layout file keeps no blank at the end of a value: one
            // stands between the heading's text and the year.
            QString text = session.ReptIni.GetValue(section, QStringLiteral("RptHeading"));
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            heading = text + c.listText + QStringLiteral(", (") + office.toString().trimmed() + QStringLiteral(")");
        }
    }
    ReportRun run =
        columnRun(c, section, QStringLiteral("vwDividand"), {}, where.join(QStringLiteral(" AND ")), params);
    run.request.heading = heading;
    return run;
}

ReportRun runMD1(Session& s, const ReportChoice& c) { return dividend(s, c, 1); }
ReportRun runMD2(Session& s, const ReportChoice& c) { return dividend(s, c, 2); }
ReportRun runMD3(Session& s, const ReportChoice& c) { return dividend(s, c, 3); }

ReportRun runMD4(Session&, const ReportChoice& c)
{
    ReportRun run;
    run.kind = ReportRun::Kind::DividendVoucher;
    run.voucherNo = layoutNumber(c.fromNo);
    return run;
}

ReportRun runM2(Session&, const ReportChoice& c)
{
    Source s;
    s.add(QStringLiteral("SELECT m.Mno AS mno, m.Name AS name, m.Op_Dt AS op_dt, m.RAddress AS RAddress, "
                         "m.Nominee AS Nominee, %1 AS Cu_Baldue FROM MMMember m "
                         "WHERE m.Op_Dt >= ? AND m.Op_Dt <= ?")
              .arg(paise(QStringLiteral("COALESCE((SELECT SUM(t.Cr_Amt) FROM TranMast t WHERE t.AcNo = m.Mno "
                                        "AND t.RptMod = 'RCPT' AND t.M_Type = 'MEMB' AND t.TranDate = m.Op_Dt), 0)"))),
          {c.from, c.to});
    return columnRun(c, QStringLiteral("optMemberR2"), QStringLiteral("AsOnDate"), s.fragment());
}

ReportRun runM3(Session&, const ReportChoice& c)
{
    return columnRun(c, QStringLiteral("optMemberR3"), QStringLiteral("MMMember"), {},
                     QStringLiteral("Cl_Dt >= ? AND Cl_Dt <= ?"), {c.from, c.to});
}

// Share (M4) or nidhi (M22) receipts or payments per voucher between two dates.
ReportRun memberInOut(const ReportChoice& c, const QString& kind, const QString& sectionStem)
{
    const bool in = receipts(c);
    const QString amount = in ? QStringLiteral("Cr_Amt") : QStringLiteral("Dr_Amt");
    Source s;
    s.add(QStringLiteral("SELECT t.Rec_No, t.M_Type, t.AcNo, t.TranDate, t.TranType, %1 AS Amount, m.Name, "
                         "t.Narration FROM TranMast t INNER JOIN MMMember m ON t.AcNo = m.Mno "
                         "WHERE t.TranDate >= ? AND t.TranDate <= ? AND t.M_Type = ? AND t.%2 > 0 "
                         "GROUP BY t.Rec_No, t.AcNo, t.M_Type, t.TranDate, t.TranType, m.Name, t.Narration")
              .arg(paise(QStringLiteral("SUM(t.%1)").arg(amount)), amount),
          {c.from, c.to, kind});
    return columnRun(c, sectionStem + (in ? QStringLiteral("_1") : QStringLiteral("_2")), QStringLiteral("AsOnDate"),
                     s.fragment());
}

ReportRun runM4(Session&, const ReportChoice& c)
{
    return memberInOut(c, QStringLiteral("MEMB"), QStringLiteral("optMemberR4"));
}
ReportRun runM22(Session&, const ReportChoice& c)
{
    return memberInOut(c, QStringLiteral("NIDH"), QStringLiteral("optMemberR22"));
}

// Share (M5) or nidhi (M15) balance of each member on the From date.
ReportRun memberBalances(const ReportChoice& c, const QString& kind, const QString& section, bool nidhi)
{
    const QDate d = c.from;
    Source s;
    s.add(QStringLiteral("SELECT m.Mno AS MNO, m.Name AS NAME, ")
          + (nidhi ? QStringLiteral("m.Nominee, m.NRelation, m.BirthDate, m.Age, m.PDate, ") : QString())
          + QStringLiteral("m.Op_Dt AS OP_DT, %1 AS Balance FROM MMMember m LEFT JOIN ")
                .arg(paise(QStringLiteral("COALESCE(b.Balance, 0)"))));
    s.add(balances(kind, d));
    s.add(QStringLiteral(" ON b.AcNo = m.Mno") + firstRowJoin(QStringLiteral("m.Mno")) +
              QStringLiteral(" WHERE m.Op_Dt <= ?"),
          {d});
    s.add(ledgerRowsByDay(d));
    return columnRun(c, section, QStringLiteral("AsOnDate"), s.fragment(), QStringLiteral("Balance > 0"));
}

ReportRun runM5(Session&, const ReportChoice& c)
{
    return memberBalances(c, QStringLiteral("MEMB"), QStringLiteral("optMemberR5"), false);
}
ReportRun runM15(Session&, const ReportChoice& c)
{
    return memberBalances(c, QStringLiteral("NIDH"), QStringLiteral("optMemberR15"), true);
}

ReportRun runM8(Session&, const ReportChoice& c)
{
    return columnRun(c, QStringLiteral("optMemberR8"), QStringLiteral("ShareRegster"), {},
                     QStringLiteral("Sh_Date >= ? AND Sh_Date <= ?"), {c.from, c.to});
}

ReportRun runM9(Session&, const ReportChoice& c)
{
    const QDate d = c.from;
    const auto sum = [](const char* alias) {
        return paise(QStringLiteral("COALESCE(%1.Balance, 0)").arg(QLatin1String(alias)));
    };
    Source s;
    s.add(QStringLiteral("SELECT m.Mno AS mno, m.Name AS name, %1 AS Share, %2 AS CompSav, %3 AS LoanBal, "
                         "%4 AS PimaBal FROM MMMember m")
              .arg(sum("sh"), sum("cs"), paise(QStringLiteral("0 - COALESCE(lo.Balance, 0)")), sum("pm")));
    const struct {
        const char* kind;
        const char* alias;
    } kinds[] = {{"MEMB", "sh"}, {"CSAV", "cs"}, {"LOAN", "lo"}, {"PIMA", "pm"}};
    for (const auto& k : kinds) {
        SqlFragment f = accountBalancesSql(QString::fromLatin1(k.kind), d);
        s.add(QStringLiteral(" LEFT JOIN (") + f.sql +
                  QStringLiteral(") %1 ON %1.AcNo = m.Mno").arg(QLatin1String(k.alias)),
              f.params);
    }
    return columnRun(c, QStringLiteral("optMemberR9"), QStringLiteral("Memb_All"), s.fragment());
}

ReportRun runM10(Session&, const ReportChoice& c)
{
    return columnRun(c, QStringLiteral("optMemberR10"), QStringLiteral("ShareIndex"), {},
                     QStringLiteral("Op_Dt >= ? AND Op_Dt <= ?"), {c.from, c.to});
}

ReportRun runM11(Session&, const ReportChoice& c)
{
    return columnRun(c, QStringLiteral("optMemberR11"), QStringLiteral("vwShBalDiff"), {},
                     QStringLiteral("DiffAmt <> 0"));
}

// ---------------------------------------------------------------- loans

enum class LinkKind { Member, Daily, Fixed };

// The link kind of the product named by the list's text.
LinkKind linkKind(Session& session, const ReportChoice& c)
{
    const QString link =
        session.db().scalar(QStringLiteral("SELECT LinkWith FROM Lo_Multi WHERE Name = ?"), {c.listText}).toString();
    if (link == QLatin1String("Daily Deposit"))
        return LinkKind::Daily;
    if (link == QLatin1String("Fix Deposit"))
        return LinkKind::Fixed;
    return LinkKind::Member;
}

const QString kMemberJoin = QStringLiteral("LoanMast inner join MMMember on LoanMast.Mno=MMMember.Mno");
const QString kDailyJoin = QStringLiteral("LoanMast inner join PipdaMas MMMember on LoanMast.FrmAcNo=MMMember.Num");

// The loan's type condition: a product's name, or loans without a type when
// nothing is chosen.
QString typeIs(const QString& column, const ReportChoice& c, QVariantList& params)
{
    if (c.listText.isEmpty())
        return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column);
    params << c.listText;
    return QStringLiteral("%1 = ?").arg(column);
}

ReportRun memberLoans(const ReportChoice& c, const QString& dateColumn)
{
    QVariantList params{c.from, c.to};
    QString where = QStringLiteral("LoanMast.%1 >= ? AND LoanMast.%1 <= ?").arg(dateColumn);
    if (!c.allChosen())
        where += QStringLiteral(" AND ") + typeIs(QStringLiteral("LoanMast.LoanType"), c, params);
    return columnRun(c, QStringLiteral("optLoanR2"), kMemberJoin, {}, where, params);
}

ReportRun runL2(Session& session, const ReportChoice& c)
{
    switch (linkKind(session, c)) {
    case LinkKind::Daily:
        return columnRun(c, QStringLiteral("optPLoanR2"), kDailyJoin, {},
                         QStringLiteral("LoanMast.SecDate >= ? AND LoanMast.SecDate <= ? AND LoanMast.LoanType = ?"),
                         {c.from, c.to, c.listText});
    case LinkKind::Fixed: {
        Source s;
        s.add(QStringLiteral("SELECT l.Lno, l.FrmAcNo, f.FdrNo, l.SecDate, l.LoanAmt, h.Name FROM LoanMast l "
                             "INNER JOIN FDMaster f ON f.FdrNo = l.FrmAcNo INNER JOIN FDMember h ON h.AcNo = f.AcNo "
                             "WHERE l.LoanType = ?"),
              {c.listText});
        return columnRun(c, QStringLiteral("optFLoanR2"), QStringLiteral("AsOnDate"), s.fragment(),
                         QStringLiteral("SecDate >= ? AND SecDate <= ?"), {c.from, c.to});
    }
    case LinkKind::Member: break;
    }
    return memberLoans(c, QStringLiteral("SecDate"));
}

ReportRun runL3(Session& session, const ReportChoice& c)
{
    switch (linkKind(session, c)) {
    case LinkKind::Daily: {
        // The closing of the daily deposit posts on the loan its interest
        // ("I", a debit) and the amount taken from the deposit ("C", a credit).
        const auto closingRow = [](const char* type, const char* column) {
            return QStringLiteral("(SELECT AcNo, SUM(%2) AS Amt FROM TranMast WHERE RptMod = 'PCLO' AND "
                                  "M_Type = 'LOAN' AND TranType = '%1' GROUP BY AcNo)")
                .arg(QLatin1String(type), QLatin1String(column));
        };
        Source s;
        s.add(QStringLiteral("SELECT l.LoanType AS loantype, l.Lno AS lno, p.Name AS name, l.SecDate AS secdate, "
                             "l.cl_Dt AS cl_dt, l.LoanAmt AS loanamt, %1 AS Loan, %2 AS Interest, %3 AS Balance "
                             "FROM LoanMast l INNER JOIN PipdaMas p ON p.Num = l.FrmAcNo "
                             "LEFT JOIN %4 c ON c.AcNo = l.Lno LEFT JOIN %5 i ON i.AcNo = l.Lno "
                             "WHERE l.LoanType = ? AND l.cl_Dt IS NOT NULL")
                  .arg(paise(QStringLiteral("c.Amt - i.Amt")), paise(QStringLiteral("i.Amt")),
                       paise(QStringLiteral("c.Amt")), closingRow("C", "Cr_Amt"), closingRow("I", "Dr_Amt")),
              {c.listText});
        return columnRun(c, QStringLiteral("optLoanPR3"), QStringLiteral("DLClose"), s.fragment(),
                         QStringLiteral("cl_dt >= ? AND cl_dt <= ?"), {c.from, c.to});
    }
    case LinkKind::Fixed:
        return columnRun(c, QStringLiteral("optLoanR2"), kMemberJoin, {},
                         QStringLiteral("LoanMast.cl_Dt >= ? AND LoanMast.cl_Dt <= ?"), {c.from, c.to});
    case LinkKind::Member: break;
    }
    return memberLoans(c, QStringLiteral("cl_Dt"));
}

ReportRun runL5(Session&, const ReportChoice& c)
{
    const QDate d = c.from;
    const bool byReference = !c.refName.isEmpty();
    Source s;
    s.add(QStringLiteral("SELECT ") + (byReference ? QStringLiteral("l.Ref_Name AS ref_name, ") : QString())
          + QStringLiteral("l.LoanType, l.Lno, l.Mno, m.Name, l.SecDate, %1 AS Balance FROM LoanMast l "
                           "INNER JOIN MMMember m ON m.Mno = l.Mno LEFT JOIN ")
                .arg(paise(QStringLiteral("0 - COALESCE(b.Balance, 0)"))));
    s.add(balances(QStringLiteral("LOAN"), d));
    s.add(QStringLiteral(" ON b.AcNo = l.Lno") + firstRowJoin(QStringLiteral("l.Lno")) +
              QStringLiteral(" WHERE l.SecDate <= ?"),
          {d});
    s.add(ledgerRowsByDay(d));
    if (!c.allChosen()) {
        QVariantList params;
        const QString type = typeIs(QStringLiteral("l.LoanType"), c, params);
        s.add(QStringLiteral(" AND ") + type, params);
    }
    if (byReference)
        s.add(QStringLiteral(" AND l.Ref_Name = ?"), {c.refName});
    return columnRun(c, QStringLiteral("optLoanR5"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Balance <> 0"));
}

// The holder of a loan of a link kind: the join text and the name column.
QString holderJoin(LinkKind kind)
{
    switch (kind) {
    case LinkKind::Daily: return QStringLiteral(" INNER JOIN PipdaMas h ON h.Num = l.FrmAcNo");
    case LinkKind::Fixed:
        return QStringLiteral(" INNER JOIN FDMaster f ON f.FdrNo = l.FrmAcNo INNER JOIN FDMember h ON h.AcNo = f.AcNo");
    case LinkKind::Member: break;
    }
    return QStringLiteral(" INNER JOIN MMMember h ON h.Mno = l.Mno");
}

ReportRun runL8(Session& session, const ReportChoice& c)
{
    const LinkKind kind = linkKind(session, c);
    Source s;
    s.add(QStringLiteral("SELECT t.AcNo, l.Mno, h.Name AS NAME, t.TranDate, t.Rec_No, t.Cr_Amt, t.Dr_Amt, t.AddUser, "
                         "t.TranType, l.LoanType FROM TranMast t INNER JOIN LoanMast l ON l.Lno = t.AcNo")
          + holderJoin(kind)
          + QStringLiteral(" WHERE t.M_Type IN ('LOAN', 'LONI') AND COALESCE(t.TranType, '') <> '**'"));
    if (kind == LinkKind::Member)
        s.add(QStringLiteral(" AND COALESCE(l.FrmType, '') = ''"));
    // The all-entry, like an empty list, is every type.
    if (kind != LinkKind::Member || !c.noneOrAll())
        s.add(QStringLiteral(" AND l.LoanType = ?"), {c.listText});
    return columnRun(c, QStringLiteral("optLoanR8"), QStringLiteral("vwTranType"), s.fragment(),
                     QStringLiteral("TranType = ? AND TranDate >= ? AND TranDate <= ?"), {c.fromNo, c.from, c.to});
}

ReportRun runL9(Session& session, const ReportChoice& c)
{
    const LinkKind kind = linkKind(session, c);
    Source s;
    s.add(QStringLiteral("SELECT t.Rec_No AS rec_no, t.AcNo AS acno, t.TranDate AS trandate, t.TranType AS trantype, "
                         "t.Cr_Amt AS cr_amt, t.Dr_Amt AS dr_amt, t.AddUser AS AddUSer, t.RptMod AS rptmod, "
                         "l.LoanType AS loantype, h.Name FROM TranMast t INNER JOIN LoanMast l ON l.Lno = t.AcNo")
          + holderJoin(kind)
          + QStringLiteral(" WHERE t.M_Type = 'LOAN' AND COALESCE(t.TranType, '') <> '**' "
                           "AND t.TranDate >= ? AND t.TranDate <= ?"),
          {c.from, c.to});
    switch (kind) {
    case LinkKind::Daily: s.add(QStringLiteral(" AND l.FrmType = 'PIPG'")); break;
    case LinkKind::Fixed: s.add(QStringLiteral(" AND l.FrmType = 'FIXD'")); break;
    case LinkKind::Member: s.add(QStringLiteral(" AND COALESCE(l.FrmType, '') = ''")); break;
    }
    return columnRun(c, QStringLiteral("optLoanR9"), QStringLiteral("AsOnDate"), s.fragment());
}

ReportRun runL10(Session& session, const ReportChoice& c)
{
    // The dues as on the From date, worked out afresh into the desk's due
    // table; a run that fails has said why.
    if (!RunInstDue(session, {.InterestDate = c.from, .Option1 = true, .Option2 = false}))
        throw Refused(QStringLiteral("the instalment dues could not be worked out"));
    ReportRun run = columnRun(c, QStringLiteral("optLoanR10"), {});
    run.request.sourceQuery = QStringLiteral("SELECT LNO, MNO, MNAME, LoanType, INS_AMT, DUEINS, DUEAMT, LASTDUE "
                                             "FROM TmpDueIns WHERE DUEINS >= ? AND DUEINS <= ?");
    run.request.sourceParams = {layoutNumber(c.fromNo), layoutNumber(c.toNo)};
    if (!c.noneOrAll()) {
        run.request.sourceQuery += QStringLiteral(" AND LoanType = ?");
        run.request.sourceParams << c.listText;
    }
    return run;
}

ReportRun runL15(Session&, const ReportChoice& c)
{
    return columnRun(c, QStringLiteral("optLoanR15"), QStringLiteral("LoanIndex"), {},
                     QStringLiteral("SecDate >= ? AND SecDate <= ? AND cl_Dt IS NULL"), {c.from, c.to});
}

// The accounts of each kind with the member who holds them.
const QHash<QString, QString>& memberAccounts()
{
    static const QHash<QString, QString> owners{
        {QStringLiteral("MEMB"), QStringLiteral("SELECT Mno AS MemNo, Mno AS AcNo FROM MMMember")},
        {QStringLiteral("NIDH"), QStringLiteral("SELECT Mno AS MemNo, Mno AS AcNo FROM MMMember")},
        {QStringLiteral("LOAN"), QStringLiteral("SELECT Mno AS MemNo, Lno AS AcNo FROM LoanMast")},
        {QStringLiteral("LONI"), QStringLiteral("SELECT Mno AS MemNo, Lno AS AcNo FROM LoanMast")},
        {QStringLiteral("SAVE"), QStringLiteral("SELECT MemNo, Sno AS AcNo FROM SaveMast")},
        {QStringLiteral("CSAV"), QStringLiteral("SELECT MemNo, CsNo AS AcNo FROM CsavMast")},
        {QStringLiteral("OMSV"), QStringLiteral("SELECT MemNo, Sno AS AcNo FROM OMSaveMast")},
        {QStringLiteral("DSAV"), QStringLiteral("SELECT MemNo, Sno AS AcNo FROM DSaveMast")},
        {QStringLiteral("PIMA"), QStringLiteral("SELECT MemNo, Num AS AcNo FROM PimaMast")},
        {QStringLiteral("FIXD"),
         QStringLiteral("SELECT h.MemNo, f.FdrNo AS AcNo FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo")},
    };
    return owners;
}

ReportRun runL19(Session& session, const ReportChoice& c)
{
    Source s;
    QStringList columns;
    QStringList joins;
    QVariantList joinParams;
    int n = 0;
    for (const auto& [key, suffix] : {std::pair{"Side1", "1"}, std::pair{"Side2", "2"}}) {
        QStringList cr{QStringLiteral("0")};
        QStringList dr{QStringLiteral("0")};
        for (const QString& kind : kccSideKinds(session, QString::fromLatin1(key))) {
            const QString alias = QStringLiteral("k%1").arg(++n);
            joins << QStringLiteral(" LEFT JOIN (SELECT o.MemNo, SUM(t.Cr_Amt) AS Cr, SUM(t.Dr_Amt) AS Dr "
                                    "FROM TranMast t INNER JOIN (%1) o ON o.AcNo = t.AcNo WHERE t.M_Type = ? "
                                    "AND t.TranDate >= ? AND t.TranDate <= ? GROUP BY o.MemNo) %2 ON %2.MemNo = m.Mno")
                         .arg(memberAccounts().value(kind), alias);
            joinParams << kind << c.from << c.to;
            cr << QStringLiteral("COALESCE(%1.Cr, 0)").arg(alias);
            dr << QStringLiteral("COALESCE(%1.Dr, 0)").arg(alias);
        }
        columns << paise(cr.join(QStringLiteral(" + "))) + QStringLiteral(" AS Cr") + QLatin1String(suffix)
                << paise(dr.join(QStringLiteral(" + "))) + QStringLiteral(" AS Dr") + QLatin1String(suffix);
    }
    s.add(QStringLiteral("SELECT m.Mno, m.Name, ") + columns.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM MMMember m") + joins.join(QString()),
          joinParams);
    return columnRun(c, QStringLiteral("optLoanR19"), QStringLiteral("vwKCCPatrak"), s.fragment(),
                     QStringLiteral("Cr1 > 0 OR Dr1 > 0 OR Cr2 > 0 OR Dr2 > 0"));
}

// ---------------------------------------------------------------- savings

ReportRun runS2(Session&, const ReportChoice& c)
{
    return columnRun(c, QStringLiteral("optSavingR2"), QStringLiteral("SaveMast"), {},
                     QStringLiteral("Op_Dt >= ? AND Op_Dt <= ?"), {c.from, c.to});
}

ReportRun runS3(Session&, const ReportChoice& c)
{
    return columnRun(c, QStringLiteral("optSavingR3"), QStringLiteral("SaveMast"), {},
                     QStringLiteral("Cl_Dt >= ? AND Cl_Dt <= ?"), {c.from, c.to});
}

// Receipts or payments of a saving kind between two dates: per voucher (S4),
// or per account, day and type (OMS4).
ReportRun savingInOut(const ReportChoice& c, const QString& kind, const QString& table, const QString& stem,
                      bool perVoucher)
{
    const bool in = receipts(c);
    const QString amount = in ? QStringLiteral("Cr_Amt") : QStringLiteral("Dr_Amt");
    const QString voucher = perVoucher ? QStringLiteral("t.Rec_No, ") : QString();
    Source s;
    s.add(QStringLiteral("SELECT %1t.M_Type, t.AcNo, t.TranDate, t.TranType, %2 AS Amount, s.Name FROM TranMast t "
                         "INNER JOIN %3 s ON t.AcNo = s.Sno WHERE t.M_Type = ? AND t.TranDate >= ? AND t.TranDate <= ? "
                         "AND t.%4 > 0 GROUP BY %1t.AcNo, t.M_Type, t.TranDate, t.TranType, s.Name")
              .arg(voucher, paise(QStringLiteral("SUM(t.%1)").arg(amount)), table, amount),
          {kind, c.from, c.to});
    return columnRun(c, stem + (in ? QStringLiteral("_1") : QStringLiteral("_2")), QStringLiteral("AsOnDate"),
                     s.fragment());
}

ReportRun runS4(Session&, const ReportChoice& c)
{
    return savingInOut(c, QStringLiteral("SAVE"), QStringLiteral("SaveMast"), QStringLiteral("optSavingR4"), true);
}
ReportRun runOMS4(Session&, const ReportChoice& c)
{
    return savingInOut(c, QStringLiteral("OMSV"), QStringLiteral("OMSaveMast"), QStringLiteral("optOMSavingR4"), false);
}

// Balance of each account of a saving kind on the From date.
ReportRun savingBalances(const ReportChoice& c, const QString& kind, const QString& table, const QString& section,
                         bool openOnDay, bool nonZero)
{
    const QDate d = c.from;
    Source s;
    s.add(QStringLiteral("SELECT s.Sno AS SNO, s.Name AS NAME, s.Op_Dt AS OP_DT, %1 AS Balance FROM %2 s LEFT JOIN ")
              .arg(paise(QStringLiteral("COALESCE(b.Balance, 0)")), table));
    s.add(balances(kind, d));
    s.add(QStringLiteral(" ON b.AcNo = s.Sno") + firstRowJoin(QStringLiteral("s.Sno")) +
              QStringLiteral(" WHERE s.Op_Dt <= ?"),
          {d});
    s.add(ledgerRowsByDay(d));
    if (openOnDay)
        s.add(QStringLiteral(" AND (s.Cl_Dt IS NULL OR s.Cl_Dt > ?)"), {d});
    return columnRun(c, section, QStringLiteral("AsOnDate"), s.fragment(),
                     nonZero ? QStringLiteral("Balance <> 0") : QString());
}

ReportRun runS5(Session&, const ReportChoice& c)
{
    return savingBalances(c, QStringLiteral("SAVE"), QStringLiteral("SaveMast"), QStringLiteral("optSavingR5"), false,
                          true);
}
ReportRun runOMS5(Session&, const ReportChoice& c)
{
    return savingBalances(c, QStringLiteral("OMSV"), QStringLiteral("OMSaveMast"), QStringLiteral("optOMSavingR5"),
                          true, true);
}
ReportRun runDSAV5(Session&, const ReportChoice& c)
{
    return savingBalances(c, QStringLiteral("DSAV"), QStringLiteral("DSaveMast"), QStringLiteral("optDSavingR5"), true,
                          false);
}

ReportRun runS8(Session&, const ReportChoice& c)
{
    Source s;
    s.add(QStringLiteral("SELECT t.Rec_No, t.AcNo AS acno, s.Name AS name, t.TranType AS trantype, t.Cr_Amt AS cr_amt, "
                         "t.Dr_Amt AS dr_amt FROM TranMast t INNER JOIN SaveMast s ON t.AcNo = s.Sno "
                         "WHERE t.M_Type = 'SAVE' AND t.TranDate = ? AND COALESCE(t.TranType, '') <> '**'"),
          {c.from});
    if (c.fromNo.isEmpty())
        return columnRun(c, QStringLiteral("optSavingR8"), QStringLiteral("AsOnDate"), s.fragment());
    return columnRun(c, QStringLiteral("optSavingR8"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("TranType = ?"), {c.fromNo});
}

ReportRun runCS2(Session&, const ReportChoice& c)
{
    Source s;
    s.add(
        QStringLiteral("SELECT c.CsNo AS csno, c.MemNo AS Memno, m.Name AS MName, c.Op_Dt, "
                       "(SELECT %1 FROM TranMast t WHERE t.M_Type = 'CSAV' AND t.RptMod = 'RCPT' AND t.AcNo = c.CsNo) "
                       "AS Amount FROM CsavMast c INNER JOIN MMMember m ON m.Mno = c.MemNo "
                       "WHERE c.Op_Dt >= ? AND c.Op_Dt <= ?")
            .arg(paise(QStringLiteral("SUM(COALESCE(t.Cr_Amt, 0) - COALESCE(t.Dr_Amt, 0))"))),
        {c.from, c.to});
    return columnRun(c, QStringLiteral("optCompulsorySavingR2"), QStringLiteral("AsOnDate"), s.fragment());
}

ReportRun runCS3(Session&, const ReportChoice& c)
{
    const auto sum = [](const char* what, const char* which) {
        return paise(QStringLiteral("COALESCE((SELECT SUM(%1) FROM TranMast t WHERE t.M_Type = 'CSAV' "
                                    "AND t.AcNo = c.CsNo AND %2), 0)")
                         .arg(QLatin1String(what), QLatin1String(which)));
    };
    const QString paid = sum("t.Dr_Amt", "t.RptMod = 'MCLO'");
    Source s;
    s.add(QStringLiteral("SELECT c.CsNo AS csno, c.MemNo, m.Name AS MName, m.Name, c.Op_Dt, c.Cl_Dt AS cl_dt, "
                         "%1 AS CSBal, %2 AS CSInt, %3 AS CSPaid, %3 AS Amount FROM CsavMast c "
                         "INNER JOIN MMMember m ON m.Mno = c.MemNo WHERE c.Cl_Dt >= ? AND c.Cl_Dt <= ?")
              .arg(sum("COALESCE(t.Cr_Amt, 0) - COALESCE(t.Dr_Amt, 0)", "COALESCE(t.RptMod, '') <> 'MCLO'"),
                   sum("t.Cr_Amt", "t.RptMod = 'MCLO'"), paid),
          {c.from, c.to});
    return columnRun(c, QStringLiteral("optCompulsorySavingR3"), QStringLiteral("AsOnDate"), s.fragment());
}

ReportRun runCS5(Session&, const ReportChoice& c)
{
    const QDate d = c.from;
    Source s;
    s.add(QStringLiteral("SELECT c.CsNo, c.MemNo, m.Name, c.Op_Dt, %1 AS Balance FROM CsavMast c "
                         "INNER JOIN MMMember m ON m.Mno = c.MemNo LEFT JOIN ")
              .arg(paise(QStringLiteral("COALESCE(b.Balance, 0)"))));
    s.add(balances(QStringLiteral("CSAV"), d));
    s.add(QStringLiteral(" ON b.AcNo = c.CsNo") + firstRowJoin(QStringLiteral("c.CsNo")) +
              QStringLiteral(" WHERE c.Op_Dt <= ?"),
          {d});
    s.add(ledgerRowsByDay(d));
    return columnRun(c, QStringLiteral("optCompulsorySavingR5"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Balance <> 0"));
}

// ---------------------------------------------------------------- fixed deposits

const QString kFdHolder = QStringLiteral(" FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo");

void schemeFilter(Source& s, const ReportChoice& c)
{
    if (listRestricts(c))
        s.add(QStringLiteral(" AND f.Scheme = ?"), {c.listText});
}

ReportRun runF2(Session&, const ReportChoice& c)
{
    return columnRun(c, QStringLiteral("optFixDepositR2"), QStringLiteral("FDListBetweenDate"), {},
                     QStringLiteral("fd_date >= ? AND fd_date <= ?"), {c.from, c.to});
}

ReportRun runF3(Session&, const ReportChoice& c)
{
    Source s;
    s.add(QStringLiteral("SELECT f.AcNo, f.FdrNo, f.Scheme, f.FD_Type, f.Fd_Date AS FD_Date, f.Matu_Date, f.AsOfDate, "
                         "f.PMonth, f.PDay, f.Roi AS ROI, f.Fd_Amt AS FD_Amt, f.Cl_Dt AS Cl_dt, f.Matu_Amt, h.Name")
          + kFdHolder);
    return columnRun(c, QStringLiteral("optFixDepositR3"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Cl_dt >= ? AND Cl_dt <= ?"), {c.from, c.to});
}

ReportRun runF5(Session&, const ReportChoice& c)
{
    const QDate d = c.from;
    Source s;
    s.add(QStringLiteral("SELECT f.FdrNo AS FDRNo, f.AcNo AS ACNO, h.Name, f.Fd_Date AS fd_Date, f.Scheme AS scheme, "
                         "%1 AS Balance")
              .arg(paise(QStringLiteral("ABS(COALESCE(b.Balance, 0))")))
          + kFdHolder + QStringLiteral(" LEFT JOIN "));
    s.add(balances(QStringLiteral("FIXD"), d));
    s.add(QStringLiteral(" ON b.AcNo = f.FdrNo WHERE f.Fd_Date <= ? AND (f.Cl_Dt IS NULL OR f.Cl_Dt > ?)"), {d, d});
    schemeFilter(s, c);
    return columnRun(c, QStringLiteral("optFixDepositR5"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Balance <> 0"));
}

ReportRun runF6(Session&, const ReportChoice& c)
{
    const bool in = receipts(c);
    const QString amount = in ? QStringLiteral("Cr_Amt") : QStringLiteral("Dr_Amt");
    Source s;
    s.add(QStringLiteral("SELECT t.Rec_No, t.M_Type, t.AcNo, t.TranDate, t.TranType, %1 AS Amount, h.Name "
                         "FROM TranMast t INNER JOIN FDMaster f ON t.AcNo = f.FdrNo "
                         "INNER JOIN FDMember h ON h.AcNo = f.AcNo WHERE t.M_Type = 'FIXD' AND t.TranDate >= ? "
                         "AND t.TranDate <= ? AND t.%2 > 0")
              .arg(paise(QStringLiteral("SUM(t.%1)").arg(amount)), amount),
          {c.from, c.to});
    schemeFilter(s, c);
    s.add(QStringLiteral(" GROUP BY t.Rec_No, t.AcNo, t.M_Type, t.TranDate, t.TranType, h.Name"));
    return columnRun(c, in ? QStringLiteral("optFixDepositR5_1") : QStringLiteral("optFixDepositR5_2"),
                     QStringLiteral("AsOnDate"), s.fragment());
}

ReportRun runF8(Session&, const ReportChoice& c)
{
    Source s;
    s.add(QStringLiteral("SELECT f.AcNo AS acno, f.FdrNo AS fdrno, h.Name AS name, f.Scheme AS scheme, "
                         "f.Fd_Date AS fd_date, f.Matu_Date AS matu_date, f.Fd_Amt AS fd_amt, %1 AS Amount1, "
                         "f.Matu_Amt AS Amount")
              .arg(paise(QStringLiteral("COALESCE(b.Balance, 0)")))
          + kFdHolder + QStringLiteral(" LEFT JOIN "));
    s.add(balances(QStringLiteral("FIXD"), QDate()));
    s.add(QStringLiteral(" ON b.AcNo = f.FdrNo WHERE f.Matu_Date <= ? AND f.Cl_Dt IS NULL"), {c.from});
    schemeFilter(s, c);
    return columnRun(c, QStringLiteral("optFixDepositR8"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Amount1 <> 0"));
}

// ---------------------------------------------------------------- daily and monthly deposits

// A condition on the agent chosen in the list, appended to `where`.
void agentCondition(const ReportChoice& c, QString& where, QVariantList& params)
{
    if (!listRestricts(c))
        return;
    where += QStringLiteral(" AND Ano = ?");
    params << agentOf(c);
}

// The daily deposit balances of the PipgTran rows dated on or before a day
// (every row for an invalid day), as "(...) b" with Num and Balance.
SqlFragment dailyBalances(const QDate& asOf)
{
    SqlFragment f;
    f.sql = QStringLiteral("(SELECT Num, COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) AS Balance FROM PipgTran");
    if (asOf.isValid()) {
        f.sql += QStringLiteral(" WHERE TranDate <= ?");
        f.params << asOf;
    }
    f.sql += QStringLiteral(" GROUP BY Num) b");
    return f;
}

ReportRun runP2(Session&, const ReportChoice& c)
{
    Source s;
    s.add(QStringLiteral("SELECT p.Num, p.Ano, p.Name, p.Op_Dt, p.DailyAmt, %1 AS Balance FROM PipdaMas p LEFT JOIN ")
              .arg(paise(QStringLiteral("COALESCE(b.Balance, 0)"))));
    s.add(dailyBalances(QDate()));
    s.add(QStringLiteral(" ON b.Num = p.Num"));
    QString where = QStringLiteral("Op_Dt >= ? AND Op_Dt <= ?");
    QVariantList params{c.from, c.to};
    agentCondition(c, where, params);
    return columnRun(c, QStringLiteral("optPigmiR2"), QStringLiteral("AsOnDate"), s.fragment(), where, params);
}

ReportRun closedBetween(const ReportChoice& c, const QString& section, const QString& view)
{
    QString where = QStringLiteral("Cl_Dt >= ? AND Cl_Dt <= ?");
    QVariantList params{c.from, c.to};
    agentCondition(c, where, params);
    return columnRun(c, section, view, {}, where, params);
}

ReportRun runP3(Session&, const ReportChoice& c)
{
    return closedBetween(c, QStringLiteral("optPigmiR3"), QStringLiteral("vwPigmiClosing"));
}

ReportRun runP4(Session&, const ReportChoice& c)
{
    Source s;
    s.add(QStringLiteral("SELECT t.Num AS num, p.Name AS name, t.TranDate AS trandate, t.Dr_Amt AS dr_amt "
                         "FROM PipgTran t INNER JOIN PipdaMas p ON p.Num = t.Num "
                         "WHERE t.TranDate >= ? AND t.TranDate <= ? AND t.Dr_Amt > 0"),
          {c.from, c.to});
    return columnRun(c, QStringLiteral("optPigmiR4"), QStringLiteral("AsOnDate"), s.fragment());
}

ReportRun runPI5(Session&, const ReportChoice& c)
{
    const QDate d = c.from;
    Source s;
    s.add(QStringLiteral("SELECT p.Num, p.Name AS NAME, p.Op_Dt AS OP_DT, %1 AS Balance FROM PipdaMas p LEFT JOIN ")
              .arg(paise(QStringLiteral("COALESCE(b.Balance, 0)"))));
    s.add(dailyBalances(d));
    s.add(QStringLiteral(" ON b.Num = p.Num WHERE p.Op_Dt <= ? AND (p.cl_Dt IS NULL OR p.cl_Dt > ?) "
                         "AND (NOT EXISTS (SELECT 1 FROM PipgTran x WHERE x.Num = p.Num) OR EXISTS "
                         "(SELECT 1 FROM PipgTran x WHERE x.Num = p.Num AND x.TranDate <= ?))"),
          {d, d, d});
    if (listRestricts(c))
        s.add(QStringLiteral(" AND p.Ano = ?"), {agentOf(c)});
    return columnRun(c, QStringLiteral("optPigmiR5"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Balance <> 0"));
}

ReportRun runPI8(Session&, const ReportChoice& c)
{
    Source s;
    s.add(QStringLiteral("SELECT a.Ano AS ano, a.AName, %1 AS Amount FROM Pipagent a")
              .arg(paise(QStringLiteral("COALESCE((SELECT SUM(x.Cr_Amt) FROM PipgTran x WHERE x.Ano = a.Ano "
                                        "AND x.TranDate = ? AND x.TranType = 'D'), 0)"))),
          {c.from});
    return columnRun(c, QStringLiteral("optPigmiR8"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Amount <> 0"));
}

// The cut-off of the year-old accounts: the same day a year back, the last
// day of that month when the day does not exist there (29/02 gives 28/02).
QDate yearBack(const QDate& d)
{
    return d.addMonths(-12);
}

ReportRun runPI12(Session&, const ReportChoice& c)
{
    Source s;
    s.add(QStringLiteral("SELECT p.Num AS num, p.Ano, p.Op_Dt AS op_dt, p.Name AS name, %1 AS Amount "
                         "FROM PipdaMas p LEFT JOIN ")
              .arg(paise(QStringLiteral("COALESCE(b.Balance, 0)"))));
    s.add(dailyBalances(QDate()));
    s.add(QStringLiteral(" ON b.Num = p.Num WHERE p.Op_Dt <= ? AND p.cl_Dt IS NULL"), {yearBack(c.from)});
    return columnRun(c, QStringLiteral("optPigmiR12"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Amount <> 0"));
}

ReportRun runPM2(Session&, const ReportChoice& c)
{
    QString where = QStringLiteral("Op_Dt >= ? AND Op_Dt <= ?");
    QVariantList params{c.from, c.to};
    agentCondition(c, where, params);
    return columnRun(c, QStringLiteral("optPigmiMR2"), QStringLiteral("PimaMast"), {}, where, params);
}

ReportRun runPM3(Session&, const ReportChoice& c)
{
    return closedBetween(c, QStringLiteral("optPigmiMR3"), QStringLiteral("vwPigmiMClosing"));
}

ReportRun runPM4(Session&, const ReportChoice& c)
{
    const bool in = receipts(c);
    const QString amount = in ? QStringLiteral("Cr_Amt") : QStringLiteral("Dr_Amt");
    Source s;
    s.add(QStringLiteral("SELECT t.Rec_No AS rec_no, t.M_Type, t.AcNo, p.Ano, t.TranDate, t.TranType, %1 AS Amount, "
                         "p.Name FROM TranMast t INNER JOIN PimaMast p ON t.AcNo = p.Num WHERE t.M_Type = 'PIMA' "
                         "AND t.TranDate = ? AND t.%2 > 0 "
                         "GROUP BY t.Rec_No, t.AcNo, p.Ano, t.M_Type, t.TranDate, t.TranType, p.Name")
              .arg(paise(QStringLiteral("SUM(t.%1)").arg(amount)), amount),
          {c.from});
    // The agent is the one chosen in the list the dialog shows.
    QString where;
    QVariantList params;
    if (listRestricts(c)) {
        where = QStringLiteral("Ano = ?");
        params << agentOf(c);
    }
    return columnRun(c, in ? QStringLiteral("optMonthlyDepositR4_1") : QStringLiteral("optMonthlyDepositR4_2"),
                     QStringLiteral("AsOnDate"), s.fragment(), where, params);
}

ReportRun runPM5(Session&, const ReportChoice& c)
{
    const QDate d = c.from;
    Source s;
    s.add(QStringLiteral("SELECT p.Num, p.MemNo, p.Name, p.Op_Dt, %1 AS Balance FROM PimaMast p LEFT JOIN ")
              .arg(paise(QStringLiteral("ABS(COALESCE(b.Balance, 0))"))));
    s.add(balances(QStringLiteral("PIMA"), d));
    s.add(QStringLiteral(" ON b.AcNo = p.Num") + firstRowJoin(QStringLiteral("p.Num")) +
              QStringLiteral(" WHERE p.Op_Dt <= ? AND (p.Cl_Dt IS NULL OR p.Cl_Dt > ?)"),
          {d, d});
    if (!c.toNo.isEmpty())
        s.add(QStringLiteral(" AND SUBSTR(p.Num, 1, 1) = ?"), {c.toNo});
    if (!c.fromNo.isEmpty())
        s.add(QStringLiteral(" AND p.Ano = ?"), {c.fromNo});
    s.add(ledgerRowsByDay(d));
    return columnRun(c, QStringLiteral("optMonthlyDepositR5"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Balance <> 0"));
}

ReportRun runPM12(Session&, const ReportChoice& c)
{
    Source s;
    s.add(QStringLiteral("SELECT p.Num AS num, p.Ano, p.Op_Dt AS op_dt, p.Name AS name, %1 AS Amount "
                         "FROM PimaMast p LEFT JOIN ")
              .arg(paise(QStringLiteral("COALESCE(b.Balance, 0)"))));
    s.add(balances(QStringLiteral("PIMA"), QDate()));
    s.add(QStringLiteral(" ON b.AcNo = p.Num WHERE p.Op_Dt <= ? AND p.Cl_Dt IS NULL"), {yearBack(c.from)});
    return columnRun(c, QStringLiteral("optPigmiR12"), QStringLiteral("AsOnDate"), s.fragment(),
                     QStringLiteral("Amount <> 0"));
}

// ---------------------------------------------------------------- the table

using D = ReportDates;
using N = ReportNumber;
using L = ReportList;
using C = ReportListCaption;

QStringList sl(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* n : names)
        list << QString::fromLatin1(n);
    return list;
}

ReportCodeDef row(const char* code, D dates, N number, const char* numberCaption, L list, C caption, bool numberRow,
                  bool reference, QStringList title, QStringList printers, QStringList sections, const char* source,
                  ReportBuilder build, bool titleIgnoresCase = false)
{
    ReportCodeDef d;
    d.code = QString::fromLatin1(code);
    d.dates = dates;
    d.number = number;
    d.numberCaption = QString::fromLatin1(numberCaption);
    d.list = list;
    d.listCaption = caption;
    d.listOnNumberRow = numberRow;
    d.reference = reference;
    d.titleSections = std::move(title);
    d.titleIgnoresCase = titleIgnoresCase;
    d.printerSections = std::move(printers);
    d.sections = std::move(sections);
    d.source = QString::fromLatin1(source);
    d.build = build;
    return d;
}

QList<ReportCodeDef> buildCatalogue()
{
    QList<ReportCodeDef> t;
    // Daily and monthly deposits.
    t << row("P2", D::Both, N::Hidden, "", L::Agents, C::AgentKey, true, false, sl({"optPigmiR2"}), sl({"optPigmiR2"}),
             sl({"optPigmiR2"}), "AsOnDate", runP2)
      << row("P3", D::Both, N::Hidden, "", L::Agents, C::AgentKey, true, false, sl({"optPigmiR3"}), sl({"optPigmiR3"}),
             sl({"optPigmiR3"}), "vwPigmiClosing", runP3)
      << row("P4", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, {}, sl({"optPigmiR4"}),
             sl({"optPigmiR4"}), "AsOnDate", runP4)
      << row("PI5", D::From, N::Hidden, "", L::Agents, C::AgentKey, true, false, sl({"optPigmiR5"}), sl({"optPigmiR5"}),
             sl({"optPigmiR5"}), "AsOnDate", runPI5)
      << row("PI8", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optPigmiR8"}),
             sl({"optPigmiR8"}), sl({"optPigmiR8"}), "AsOnDate", runPI8)
      << row("PI12", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optPigmiR12"}),
             sl({"optPigmiR12"}), sl({"optPigmiR12"}), "AsOnDate", runPI12)
      << row("PM2", D::Both, N::Hidden, "", L::Agents, C::AgentKey, true, false, sl({"optPigmiMR2"}),
             sl({"optPigmiMR2"}), sl({"optPigmiMR2"}), "PimaMast", runPM2)
      << row("PM3", D::Both, N::Hidden, "", L::Agents, C::AgentKey, true, false, sl({"optPigmiMR3"}),
             sl({"optPigmiMR3"}), sl({"optPigmiMR3"}), "vwPigmiMClosing", runPM3)
      << row("PM4", D::From, N::Caption, "In/Out", L::Agents, C::AgentNo, false, false,
             sl({"optMonthlyDepositR4_1", "optMonthlyDepositR4_2"}),
             sl({"optMonthlyDepositR4_1", "optMonthlyDepositR4_2"}),
             sl({"optMonthlyDepositR4_1", "optMonthlyDepositR4_2"}), "AsOnDate", runPM4, true)
      << row("PM5", D::From, N::Both, "", L::LoanTypes, C::Hidden, false, false, sl({"optMonthlyDepositR5"}),
             sl({"optMonthlyDepositR5"}), sl({"optMonthlyDepositR5"}), "AsOnDate", runPM5)
      << row("PM12", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optPigmiR2"}),
             sl({"optPigmiR12"}), sl({"optPigmiR12"}), "AsOnDate", runPM12);
    // Members, shares and the nidhi fund.
    t << row("M2", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optMemberR2"}),
             sl({"optMemberR2"}), sl({"optMemberR2"}), "AsOnDate", runM2)
      << row("M3", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optMemberR3"}),
             sl({"optMemberR3"}), sl({"optMemberR3"}), "MMMember", runM3)
      << row("M4", D::Both, N::Caption, "In/Out", L::LoanTypes, C::Hidden, false, false,
             sl({"optMemberR4_1", "optMemberR4_2"}), sl({"optMemberR4_1", "optMemberR4_2"}),
             sl({"optMemberR4_1", "optMemberR4_2"}), "AsOnDate", runM4)
      << row("M5", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optMemberR5"}),
             sl({"optMemberR5"}), sl({"optMemberR5"}), "AsOnDate", runM5)
      << row("M8", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optMemberR8"}),
             sl({"optMemberR8"}), sl({"optMemberR8"}), "ShareRegster", runM8)
      << row("M9", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optMemberR9"}),
             sl({"optMemberR9"}), sl({"optMemberR9"}), "Memb_All", runM9)
      << row("M10", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optMemberR10"}),
             sl({"optMemberR10"}), sl({"optMemberR10"}), "ShareIndex", runM10)
      << row("M11", D::None, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optMemberR11"}),
             sl({"optMemberR11"}), sl({"optMemberR11"}), "vwShBalDiff", runM11)
      << row("M15", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, {}, sl({"optMemberR15"}),
             sl({"optMemberR15"}), "AsOnDate", runM15)
      << row("M22", D::Both, N::Caption, "In/Out", L::LoanTypes, C::Hidden, false, false, {},
             sl({"optMemberR22_1", "optMemberR22_2"}), sl({"optMemberR22_1", "optMemberR22_2"}), "AsOnDate", runM22);
    // Loans.
    t << row("L2", D::Both, N::Hidden, "", L::LoanTypes, C::Design, false, false, sl({"optLoanR2"}),
             sl({"optPLoanR2", "optFLoanR2", "optLoanR2"}), sl({"optPLoanR2", "optFLoanR2", "optLoanR2"}),
             "LoanMast with its holder", runL2)
      << row("L3", D::Both, N::Hidden, "", L::LoanTypes, C::Design, false, false, sl({"optLoanR3"}),
             sl({"optLoanPR3", "optLoanR2"}), sl({"optLoanPR3", "optLoanR2"}), "DLClose or LoanMast", runL3)
      << row("L5", D::From, N::Hidden, "", L::LoanTypes, C::Design, false, true, sl({"optLoanR5"}), sl({"optLoanR5"}),
             sl({"optLoanR5"}), "AsOnDate", runL5)
      << row("L8", D::Both, N::Caption, "Type", L::LoanTypes, C::Design, false, false, sl({"optLoanR8"}),
             sl({"optLoanR8"}), sl({"optLoanR8"}), "vwTranType", runL8)
      << row("L9", D::Both, N::Hidden, "", L::LoanTypes, C::Design, false, false, sl({"optLoanR9"}),
             sl({"optLoanR9", "optPLoanR9"}), sl({"optLoanR9"}), "AsOnDate", runL9)
      << row("L10", D::From, N::Both, "", L::LoanTypes, C::Design, false, false, sl({"optLoanR10"}),
             sl({"optLoanR10"}), sl({"optLoanR10"}), "InstDue", runL10)
      << row("L15", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optLoanR15"}),
             sl({"optLoanR15"}), sl({"optLoanR15"}), "LoanIndex", runL15)
      << row("L19", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optLoanR19"}),
             sl({"optLoanR19"}), sl({"optLoanR19"}), "vwKCCPatrak", runL19);
    // Compulsory, ordinary, special and dividend saving.
    t << row("CS2", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optCompulsorySavingR2"}),
             sl({"optCompulsorySavingR2"}), sl({"optCompulsorySavingR2"}), "AsOnDate", runCS2)
      << row("CS3", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optCompulsorySavingR3"}),
             sl({"optCompulsorySavingR3"}), sl({"optCompulsorySavingR3"}), "AsOnDate", runCS3)
      << row("CS4", D::Both, N::NoCaption, "", L::LoanTypes, C::Hidden, false, false, {}, {}, {}, "", nullptr)
      << row("CS5", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optCompulsorySavingR5"}),
             sl({"optCompulsorySavingR5"}), sl({"optCompulsorySavingR5"}), "AsOnDate", runCS5)
      << row("CS6", D::Both, N::NoCaption, "", L::LoanTypes, C::Hidden, false, false, {}, {}, {}, "", nullptr)
      << row("CS8", D::Both, N::NoCaption, "", L::LoanTypes, C::Hidden, false, false, {}, {}, {}, "", nullptr)
      << row("CS9", D::Both, N::NoCaption, "", L::LoanTypes, C::Hidden, false, false, {}, {}, {}, "", nullptr)
      << row("S2", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optSavingR2"}),
             sl({"optSavingR2"}), sl({"optSavingR2"}), "SaveMast", runS2)
      << row("S3", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optSavingR3"}),
             sl({"optSavingR3"}), sl({"optSavingR3"}), "SaveMast", runS3)
      << row("S4", D::Both, N::Caption, "In/Out", L::LoanTypes, C::Hidden, false, false,
             sl({"optSavingR4_1", "optSavingR4_2"}), sl({"optSavingR4_1", "optSavingR4_2"}),
             sl({"optSavingR4_1", "optSavingR4_2"}), "AsOnDate", runS4, true)
      << row("S5", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optSavingR5"}),
             sl({"optSavingR5"}), sl({"optSavingR5"}), "AsOnDate", runS5)
      << row("S8", D::From, N::Caption, "@lblTranType", L::LoanTypes, C::Hidden, false, false, sl({"optSavingR8"}),
             sl({"optSavingR8"}), sl({"optSavingR8"}), "AsOnDate", runS8)
      << row("OMS2", D::Both, N::NoCaption, "", L::LoanTypes, C::Hidden, false, false, {}, {}, {}, "", nullptr)
      << row("OMS3", D::Both, N::NoCaption, "", L::LoanTypes, C::Hidden, false, false, {}, {}, {}, "", nullptr)
      << row("OMS4", D::Both, N::Caption, "In/Out", L::LoanTypes, C::Hidden, false, false, {},
             sl({"optOMSavingR4_1", "optOMSavingR4_2"}), sl({"optOMSavingR4_1", "optOMSavingR4_2"}), "AsOnDate",
             runOMS4)
      << row("OMS5", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, {}, sl({"optOMSavingR5"}),
             sl({"optOMSavingR5"}), "AsOnDate", runOMS5)
      << row("DSAV5", D::From, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, {}, sl({"optDSavingR5"}),
             sl({"optDSavingR5"}), "AsOnDate", runDSAV5);
    // Fixed deposits.
    t << row("F2", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optFixDepositR2"}),
             sl({"optFixDepositR2"}), sl({"optFixDepositR2"}), "FDListBetweenDate", runF2)
      << row("F3", D::Both, N::Hidden, "", L::LoanTypes, C::Hidden, false, false, sl({"optFixDepositR3"}),
             sl({"optFixDepositR3"}), sl({"optFixDepositR3"}), "AsOnDate", runF3)
      << row("F5", D::From, N::Hidden, "", L::Schemes, C::NoCaption, false, false, sl({"optFixDepositR5"}),
             sl({"optFixDepositR5"}), sl({"optFixDepositR5"}), "AsOnDate", runF5)
      << row("F6", D::Both, N::Caption, "In/Out", L::Schemes, C::NoCaption, false, false, {},
             sl({"optFixDepositR5_1", "optFixDepositR5_2"}), sl({"optFixDepositR5_1", "optFixDepositR5_2"}),
             "AsOnDate", runF6)
      << row("F8", D::From, N::Hidden, "", L::Schemes, C::NoCaption, false, false, {}, sl({"optFixDepositR8"}),
             sl({"optFixDepositR8"}), "AsOnDate", runF8);
    // Share dividend.
    t << row("MD1", D::None, N::Hidden, "", L::DividendYears, C::DividendYear, false, false, sl({"optDividand1"}),
             sl({"optDividand1"}), sl({"optDividand1"}), "vwDividand", runMD1)
      << row("MD2", D::None, N::Hidden, "", L::DividendYears, C::DividendYear, false, false, sl({"optDividand2"}),
             sl({"optDividand2"}), sl({"optDividand2"}), "vwDividand", runMD2)
      << row("MD3", D::Both, N::Hidden, "", L::DividendYears, C::DividendYear, false, false, sl({"optDividand3"}),
             sl({"optDividand3"}), sl({"optDividand3"}), "vwDividand", runMD3)
      << row("MD4", D::None, N::Caption, "Voucher No", L::DividendYears, C::Hidden, false, false, {}, {}, {},
             "Dividand", runMD4);
    // The general accounting's income-tax item: its criteria, no report.
    t << row("Income", D::Both, N::Caption, "Amt.More then", L::Nothing, C::ModuleType, false, false, {}, {}, {}, "",
             nullptr);
    return t;
}

} // namespace

bool ReportChoice::allChosen() const
{
    return listIndex == 0;
}

bool ReportChoice::noneOrAll() const
{
    return listText.isEmpty() || allChosen() || isAllEntry(listText);
}

const QList<ReportCodeDef>& reportCatalogue()
{
    static const QList<ReportCodeDef> table = buildCatalogue();
    return table;
}

const ReportCodeDef* findReportCode(const QString& code)
{
    for (const ReportCodeDef& d : reportCatalogue())
        if (d.code == code)
            return &d;
    return nullptr;
}

QString reportAllEntry(const QString& language)
{
    return language == QLatin1String("English") ? QStringLiteral("< ALL >") : QStringLiteral("< B`a >");
}

QStringList reportListEntries(Session& session, const QString& code)
{
    const ReportCodeDef* def = findReportCode(code);
    const ReportList list = def ? def->list : ReportList::LoanTypes;
    QStringList entries;
    switch (list) {
    case ReportList::Nothing: return entries;
    case ReportList::DividendYears:
        for (const QSqlRecord& r : session.db().records(
                 QStringLiteral("SELECT DISTINCT Div_Year FROM Dividand ORDER BY Div_Year")))
            entries << r.value(0).toString();
        break;
    case ReportList::Schemes:
        for (const QSqlRecord& r : session.db().records(
                 QStringLiteral("SELECT DISTINCT Scheme FROM FDMaster ORDER BY Scheme")))
            entries << r.value(0).toString();
        break;
    case ReportList::Agents:
        for (const QSqlRecord& r : session.db().records(QStringLiteral("SELECT Ano, AName FROM Pipagent ORDER BY Ano")))
            entries << r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString();
        break;
    case ReportList::LoanTypes:
        for (const QSqlRecord& r : session.db().records(QStringLiteral("SELECT Name FROM Lo_Multi ORDER BY Code")))
            entries << r.value(0).toString();
        break;
    }
    if (!entries.isEmpty())
        entries.prepend(reportAllEntry(session.Language));
    return entries;
}

std::optional<MasterList> reportListMaster(const QString& code)
{
    const ReportCodeDef* def = findReportCode(code);
    switch (def ? def->list : ReportList::LoanTypes) {
    case ReportList::Nothing: return std::nullopt;
    case ReportList::DividendYears: return MasterList::DividendYears;
    case ReportList::Schemes: return MasterList::FdSchemes;
    case ReportList::Agents: return MasterList::Agents;
    case ReportList::LoanTypes: return MasterList::LoanTypes;
    }
    return std::nullopt;
}

QStringList reportReferenceNames(Session& session)
{
    QStringList names;
    for (const QSqlRecord& r : session.db().records(
             QStringLiteral("SELECT DISTINCT Ref_Name FROM LoanMast ORDER BY Ref_Name")))
        names << r.value(0).toString();
    return names;
}

bool reportHasTitle(const QString& code)
{
    const ReportCodeDef* def = findReportCode(code);
    return def && !def->titleSections.isEmpty();
}

QString reportTitle(Session& session, const QString& code, const QString& fromNo)
{
    const ReportCodeDef* def = findReportCode(code);
    if (!def || def->titleSections.isEmpty())
        return QString();
    QString section = def->titleSections.first();
    if (def->titleSections.size() > 1) {
        const QString typed = def->titleIgnoresCase ? UpperKeyLetters(fromNo) : fromNo;
        section = def->titleSections.at(typed == QLatin1String("I") ? 0 : 1);
    }
    return session.ReptIni.GetValue(section, QStringLiteral("Title"));
}

void storeReportPrinter(Session& session, const QString& code, const QString& printer)
{
    const ReportCodeDef* def = findReportCode(code);
    if (printer.isEmpty() || !def)
        return;
    for (const QString& section : def->printerSections)
        if (!session.ReptIni.WriteValue(section, QStringLiteral("DefaultPrinter"), printer))
            throw KoviraError(QStringLiteral("The printer of the report cannot be stored in %1.")
                                  .arg(session.ReptIni.FileName()));
}

ReportRun prepareReport(Session& session, const ReportChoice& choice)
{
    const ReportCodeDef* def = findReportCode(choice.code);
    if (!def || !def->build)
        return {};
    return def->build(session, choice);
}

void runReport(Session& session, const ReportChoice& choice)
{
    const ReportRun run = prepareReport(session, choice);
    switch (run.kind) {
    case ReportRun::Kind::Nothing: return;
    case ReportRun::Kind::Column: RunIniReport(session, run.request); return;
    case ReportRun::Kind::DividendVoucher:
        if (!PrintDividendVoucher(session, run.voucherNo))
            Notice(session, QStringLiteral("Dividend Paid Voucher"),
                   QStringLiteral("No dividend was paid under voucher number %1 in this financial year.")
                       .arg(choice.fromNo.trimmed()),
                   MessageIcon::Information);
        return;
    case ReportRun::Kind::Unavailable:
        Notice(session, QStringLiteral("Reports"), run.message, MessageIcon::Information);
        return;
    }
}

QStringList kccSideKinds(Session& session, const QString& key)
{
    QStringList kinds;
    for (const QString& item :
         layoutList(session.ReptIni.GetValue(QStringLiteral("optLoanR19"), key), QStringLiteral(","))) {
        const QString kind = UpperKeyLetters(item.trimmed());
        if (kind.isEmpty())
            continue;
        if (!memberAccounts().contains(kind))
            throw KoviraError(QStringLiteral("Report layout \"optLoanR19\": \"%1\" in %2 is not a kind of account.")
                                  .arg(item.trimmed(), key));
        kinds << kind;
    }
    return kinds;
}

} // namespace kovira
