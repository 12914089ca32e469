#include "loans/LoanStatements.h"
#include "core/StringHelpers.h"
#include "core/Language.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "ledger/HeadBalance.h"
#include "ledger/LoanOverdue.h"
#include "loans/InstalmentDues.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"
#include "printing/ReportLayout.h"
#include "printing/RunIniReport.h"
#include "printing/SocietyHeading.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

QString totalCaption(Session& session)
{
    return LanguageCaption(session, QStringLiteral("lblTotal")).text;
}

// The name of a loan's borrower: the member's when the loan names one, else
// the holder of the account it is linked to.
QString borrowerNameSql(const QString& loan, const QString& member)
{
    return QStringLiteral("CASE WHEN COALESCE(%1.Mno, '') <> '' THEN %2 ELSE %3 END")
        .arg(loan, member, accountNameSql(loan + QStringLiteral(".FrmType"), loan + QStringLiteral(".FrmAcNo")));
}

// Whole numbers with a half to the even neighbour, read at 15 significant
// digits so that binary noise does not move a half.
double evenRound(double value, int decimals = 0)
{
    const double scale = std::pow(10.0, decimals);
    return double(roundHalfEven(QString::number(value * scale, 'g', 15).toDouble())) / scale;
}

QString positiveText(double value)
{
    return value > 0 ? numberText(roundPaise(value)) : QString();
}

} // namespace

// ---- Loan outstanding statement -------------------------------------------

ReportRows LoanOutstandingRows(Session& session, const OutstandingChoice& choice)
{
    const bool allTypes = choice.loanType.isEmpty();
    const SqlFragment balances = accountBalancesSql(QStringLiteral("LOAN"), choice.asOn);
    QVariantList params = balances.params;
    QString sql = QStringLiteral("SELECT l.LoanType, l.Lno, l.Mno, l.Ref_Name, l.FrmAcNo, l.SecDate, l.LoanAmt, "
                                 "l.LimitMonth, %1 AS Name, COALESCE(b.Balance, 0) AS Balance FROM LoanMast l ")
                      .arg(borrowerNameSql(QStringLiteral("l"), QStringLiteral("COALESCE(m.Name, '')")));
    if (allTypes)
        sql += QStringLiteral("INNER JOIN Lo_Multi p ON p.Name = l.LoanType ");
    sql += QStringLiteral("LEFT JOIN MMMember m ON m.Mno = l.Mno LEFT JOIN (%1) b ON b.AcNo = l.Lno "
                          "WHERE l.Lno IS NOT NULL AND l.Lno <> ''")
               .arg(balances.sql);
    if (allTypes) {
        sql += QStringLiteral(" ORDER BY p.Code, l.Lno");
    } else {
        sql += QStringLiteral(" AND l.LoanType = ? ORDER BY l.Lno");
        params << choice.loanType;
    }

    ReportRows rows;
    rows.addField(QStringLiteral("LoanType"), FieldType::Text, 50);
    rows.addField(QStringLiteral("Lno"), FieldType::Text, 6);
    rows.addField(QStringLiteral("AcNo"), FieldType::Text, 6);
    rows.addField(QStringLiteral("Mno"), FieldType::Text, 6);
    rows.addField(QStringLiteral("Name"), FieldType::Text, 50);
    rows.addField(QStringLiteral("Op_Dt"), FieldType::Date);
    rows.addField(QStringLiteral("SecDate"), FieldType::Date);
    rows.addField(QStringLiteral("LoanAmt"), FieldType::Text, 10);
    rows.addField(QStringLiteral("Balance"), FieldType::Number, 8);
    rows.addField(QStringLiteral("Ref_Name"), FieldType::Text, 50);

    const auto ownLine = [&rows](const QString& type, std::optional<double> balance) {
        const int r = rows.addRow();
        rows.setOwnLine(r);
        if (!type.isNull()) {
            rows.setValue(r, 0, type);
            rows.setValue(r, 4, type);
        }
        if (balance)
            rows.setValue(r, 8, roundPaise(*balance));
        return r;
    };

    QSqlQuery q = session.db().query(sql, params);
    bool first = true;
    QString current;
    double typeSum = 0, grandSum = 0;
    while (q.next()) {
        const QDate secDate = storedDate(q.value(5));
        // Past their term: LimitMonth calendar months after the sanction.
        if (choice.pastTerm && (q.value(7).isNull() || !secDate.isValid()
                                || choice.asOn < secDate.addMonths(int(q.value(7).toDouble()))))
            continue;
        const QString type = q.value(0).toString();
        if (first) {
            current = type;
            if (allTypes)
                ownLine(current, std::nullopt);
            first = false;
        } else if (type != current) {
            ownLine(current, -typeSum);
            ownLine(QString(), std::nullopt);
            ownLine(QString(), std::nullopt);
            current = type;
            typeSum = 0;
            ownLine(current, std::nullopt);
        }
        const double balance = roundPaise(q.value(9).toDouble());
        if (balance == 0)
            continue;
        const QString frmAcNo = q.value(4).toString().trimmed();
        const int r = rows.addRow();
        rows.setValue(r, 0, type);
        rows.setValue(r, 1, q.value(1).toString().trimmed());
        rows.setValue(r, 2, frmAcNo.isEmpty() ? q.value(2).toString().trimmed() : frmAcNo);
        rows.setValue(r, 3, q.value(2).toString().trimmed());
        rows.setValue(r, 4, q.value(8).toString().trimmed());
        rows.setValue(r, 5, secDate);
        rows.setValue(r, 6, secDate);
        rows.setValue(r, 7, q.value(6).isNull() ? QString() : numberText(q.value(6).toDouble()));
        rows.setValue(r, 8, -balance);
        rows.setValue(r, 9, q.value(3).toString().trimmed());
        typeSum = roundPaise(typeSum + balance);
        grandSum = roundPaise(grandSum + balance);
    }
    if (allTypes && !first) {
        ownLine(current, -typeSum);
        const int r = ownLine(current, -grandSum);
        rows.setValue(r, 4, totalCaption(session));
    }
    return rows;
}

ReportRows InsuredBorrowerRows(Session& session, const QDate& asOn, int policy)
{
    const SqlFragment balances = accountBalancesSql(QStringLiteral("LOAN"), asOn);
    QVariantList params = balances.params;
    params << asOn << asOn;
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT %1, l.Lno, l.SecDate, l.Age, m.Op_Dt, m.Name, b.Balance FROM LoanMast l "
                       "INNER JOIN MMMember m ON m.Mno = l.Mno LEFT JOIN (%2) b ON b.AcNo = l.Lno "
                       "WHERE l.SecDate <= ? AND (l.cl_Dt IS NULL OR l.cl_Dt > ?) AND l.Age > 0 ORDER BY l.Lno")
            .arg(policy == 2 ? QStringLiteral("l.LicId2") : QStringLiteral("l.LicId1"), balances.sql),
        params);
    ReportRows rows;
    rows.addField(QStringLiteral("LicId"), FieldType::Text, 10);
    rows.addField(QStringLiteral("lno"), FieldType::Text, 6);
    rows.addField(QStringLiteral("DOB"), FieldType::Date);
    rows.addField(QStringLiteral("DOJ"), FieldType::Date);
    rows.addField(QStringLiteral("Balance"), FieldType::Number, 8);
    rows.addField(QStringLiteral("name"), FieldType::Text, 50);
    rows.addField(QStringLiteral("Age"), FieldType::Number, 8);
    while (q.next()) {
        if (q.value(6).isNull())
            continue;   // no row of the loan up to the date
        const QDate secDate = storedDate(q.value(2));
        const double recorded = q.value(3).toDouble();
        const double age = recorded + (asOn.year() - secDate.year());
        const double balance = -roundPaise(q.value(6).toDouble());
        if (!(age > 0 && age <= 54 && balance > 0))
            continue;
        const int r = rows.addRow();
        rows.setValue(r, 0, q.value(0).toString().trimmed());
        rows.setValue(r, 1, q.value(1).toString().trimmed());
        rows.setValue(r, 2, secDate.addDays(-std::llround(recorded * 365)));
        rows.setValue(r, 3, storedDate(q.value(4)));
        rows.setValue(r, 4, balance);
        rows.setValue(r, 5, q.value(5).toString().trimmed());
        rows.setValue(r, 6, age);
    }
    return rows;
}

namespace {

void printRows(Session& session, const QString& section, const ReportRows& all, const ReportCriteria& criteria,
               const QString& heading = QString())
{
    // The rows print in the order written: the report gets them as they
    // stand, with the columns its section names.
    const ReportLayout layout = ReadReportLayout(session.ReptIni, section);
    const ReportRows rows = ReportColumnsOf(all, layout.fieldNames, section);
    IniReportRequest request;
    request.section = section;
    request.rows = &rows;
    request.heading = heading;
    request.criteria = criteria;
    RunIniReport(session, request);
}

} // namespace

void PrintLoanOutstanding(Session& session, const OutstandingChoice& choice)
{
    const ReportRows rows = LoanOutstandingRows(session, choice);
    ReportCriteria criteria;
    criteria.From = choice.asOn;
    criteria.LoanType = choice.loanType;
    printRows(session, choice.loanType.isEmpty() ? QStringLiteral("optLoanR5") : QStringLiteral("optLoanR5_1"), rows,
              criteria);
}

void PrintInsuredBorrowers(Session& session, const QDate& asOn, int policy)
{
    ReportCriteria criteria;
    criteria.From = asOn;
    printRows(session, QStringLiteral("optLoanR5_Lic"), InsuredBorrowerRows(session, asOn, policy), criteria);
}

// ---- Day-wise loan transactions -------------------------------------------

ReportRows LoanDayWiseRows(Session& session, const DayWiseChoice& choice)
{
    const bool allTypes = choice.loanType.isEmpty();
    QVariantList params{choice.from, choice.to};
    QString sql =
        QStringLiteral("SELECT l.LoanType, t.AcNo, t.Rec_No, t.TranDate, t.Cr_Amt, t.Dr_Amt, %1 FROM TranMast t "
                       "INNER JOIN LoanMast l ON l.Lno = t.AcNo WHERE t.M_Type = 'LOAN' AND t.TranDate >= ? "
                       "AND t.TranDate <= ? AND (t.Cr_Amt > 0 OR t.Dr_Amt > 0)")
            .arg(borrowerNameSql(QStringLiteral("l"),
                                 QStringLiteral("(SELECT Name FROM MMMember WHERE Mno = l.Mno LIMIT 1)")));
    if (!allTypes) {
        sql += QStringLiteral(" AND l.LoanType = ?");
        params << choice.loanType;
    }
    if (!choice.newLoans)
        sql += QStringLiteral(" AND t.RptMod IS NOT NULL AND t.RptMod <> '' AND t.RptMod <> 'NEWL'");
    sql += QStringLiteral(" ORDER BY l.LoanType, CASE WHEN t.Cr_Amt > 0 THEN 0 ELSE 1 END, t.Rec_No, t.TranDate, "
                          "t.AcNo");

    ReportRows rows;
    for (const auto& [name, size] : std::initializer_list<std::pair<const char*, int>>{
             {"LoanType", 50}, {"Lno", 6}, {"AcNo", 6}, {"Name", 50}})
        rows.addField(QString::fromLatin1(name), FieldType::Text, size);
    rows.addField(QStringLiteral("TranDate"), FieldType::Date);
    rows.addField(QStringLiteral("Cr_Amt"), FieldType::Text, 20);
    rows.addField(QStringLiteral("Dr_Amt"), FieldType::Text, 20);
    rows.addField(QStringLiteral("Rec_No"), FieldType::Text, 10);
    rows.addField(QStringLiteral("JU"), FieldType::Text, 1);

    const auto ownLine = [&rows](const QString& type) {
        const int r = rows.addRow();
        rows.setOwnLine(r);
        rows.setValue(r, 0, type);
        rows.setValue(r, 3, type);
        return r;
    };
    const auto spacer = [&rows] { rows.setOwnLine(rows.addRow()); };
    double credits = 0, debits = 0;
    const auto total = [&](const QString& type) {
        const int r = ownLine(type);
        rows.setValue(r, 5, positiveText(credits));
        rows.setValue(r, 6, positiveText(debits));
    };

    QSqlQuery q = session.db().query(sql, params);
    bool first = true;
    QString current;
    while (q.next()) {
        const QString type = q.value(0).toString();
        if (first) {
            current = type;
            if (allTypes)
                ownLine(current);
            first = false;
        } else if (type != current) {
            spacer();
            total(current);
            spacer();
            spacer();
            current = type;
            credits = debits = 0;
            ownLine(current);
        }
        const QString lno = q.value(1).toString().trimmed();
        const double cr = q.value(4).toDouble(), dr = q.value(5).toDouble();
        const int r = rows.addRow();
        rows.setValue(r, 0, type);
        rows.setValue(r, 1, lno);
        rows.setValue(r, 2, lno);
        rows.setValue(r, 3, q.value(6).toString().trimmed());
        rows.setValue(r, 4, storedDate(q.value(3)));
        rows.setValue(r, 5, positiveText(cr));
        rows.setValue(r, 6, positiveText(dr));
        rows.setValue(r, 7, q.value(2).toDouble() > 0 ? numberText(q.value(2).toDouble()) : QString());
        credits = roundPaise(credits + cr);
        debits = roundPaise(debits + dr);
    }
    if (allTypes && !first)
        total(current);
    return rows;
}

QString LoanDayWiseHeading(Session& session, const QDate& from, const QDate& to)
{
    QString heading = LayoutValues(session.ReptIni).GetValue(QStringLiteral("optLoanR9"), QStringLiteral("RptHeading"))
                          .trimmed() +
                      QLatin1Char(' ') + from.toString(kDate);
    if (to != from)
        heading += QStringLiteral(" - ") + to.toString(kDate);
    return heading;
}

void PrintLoanDayWise(Session& session, const DayWiseChoice& choice)
{
    ReportCriteria criteria;
    criteria.From = choice.from;
    criteria.To = choice.to;
    criteria.LoanType = choice.loanType;
    printRows(session, QStringLiteral("optLoanR9"), LoanDayWiseRows(session, choice), criteria,
              LoanDayWiseHeading(session, choice.from, choice.to));
}

// ---- Deposit-secured loans ------------------------------------------------

QList<SecuredLoanType> SecuredLoanTypes(Database& db)
{
    QList<SecuredLoanType> types;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT Name, LinkWith FROM Lo_Multi WHERE LinkWith IN "
                                                         "('Daily Deposit', 'Fix Deposit') ORDER BY Name")))
        types << SecuredLoanType{r.value(0).toString().trimmed(), r.value(1).toString().trimmed()};
    return types;
}

QList<SecuredLoanLine> SecuredLoans(Database& db, const SecuredLoanType& type)
{
    const bool daily = SameName(type.linkWith, u"Daily Deposit");
    const SqlFragment balances = accountBalancesSql(QStringLiteral("LOAN"), QDate());
    QVariantList params = balances.params;
    params << type.name;
    QSqlQuery q = db.query(
        QStringLiteral("SELECT l.Lno, l.FrmAcNo, h.Name, l.SecDate, l.LoanAmt, COALESCE(b.Balance, 0) FROM LoanMast l ") +
            (daily ? QStringLiteral("INNER JOIN PipdaMas h ON h.Num = l.FrmAcNo ")
                   : QStringLiteral("INNER JOIN FDMaster f ON f.FdrNo = l.FrmAcNo "
                                    "INNER JOIN FDMember h ON h.AcNo = f.AcNo ")) +
            QStringLiteral("LEFT JOIN (%1) b ON b.AcNo = l.Lno WHERE l.LoanType = ? ORDER BY l.Lno").arg(balances.sql),
        params);
    QList<SecuredLoanLine> lines;
    while (q.next()) {
        const double due = -roundPaise(q.value(5).toDouble());
        if (due == 0)
            continue;
        lines << SecuredLoanLine{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                 q.value(2).toString().trimmed(), storedDate(q.value(3)), q.value(4), due};
    }
    return lines;
}

// ---- Instalment receipt status --------------------------------------------

int RecoveryMonthIndex(int month)
{
    return month >= 4 ? month - 4 : month + 8;
}

QList<RecoveryStatusLine> RecoveryStatus(Session& session, const QString& loanType, const QDate& from,
                                         const QDate& to, const QString& title)
{
    if (from.isValid() && to > from.addMonths(12).addDays(-1))
        refuseWithNotice(session, title,
                         QStringLiteral("The period from %1 to %2 is longer than twelve months. Choose a period of "
                                        "twelve months at most: each month has one column.")
                             .arg(from.toString(kDate), to.toString(kDate)));
    Database& db = session.db();
    QList<RecoveryStatusLine> lines;
    QHash<QString, int> byLno;
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, l.Mno, m.Name, l.SecDate, l.LoanAmt, l.InstAmt FROM LoanMast l "
                                          "INNER JOIN MMMember m ON m.Mno = l.Mno WHERE l.LoanType = ? "
                                          "AND l.SecDate <= ? AND (l.cl_Dt IS NULL OR l.cl_Dt >= ?) ORDER BY l.Lno"),
                           {loanType, to, to});
    while (q.next()) {
        RecoveryStatusLine l;
        l.lno = q.value(0).toString().trimmed();
        l.mno = q.value(1).toString().trimmed();
        l.name = q.value(2).toString().trimmed();
        l.secDate = storedDate(q.value(3));
        l.loanAmt = q.value(4);
        l.instAmt = q.value(5);
        byLno.insert(engineFoldedName(l.lno), int(lines.size()));
        lines << l;
    }
    if (lines.isEmpty())
        return lines;
    // One pass over the type's credits of the period.
    QSqlQuery c = db.query(QStringLiteral("SELECT l.Lno, t.TranDate, t.Cr_Amt FROM TranMast t "
                                          "INNER JOIN LoanMast l ON l.Lno = t.AcNo WHERE t.M_Type = 'LOAN' "
                                          "AND l.LoanType = ? AND t.TranDate >= ? AND t.TranDate <= ? "
                                          "AND t.Retu_Date IS NULL AND t.Cr_Amt > 0 AND t.TranType IS NOT NULL "
                                          "AND t.TranType <> 'DD'"),
                           {loanType, from, to});
    while (c.next()) {
        const auto at = byLno.constFind(engineFoldedName(c.value(0).toString().trimmed()));
        if (at == byLno.constEnd())
            continue;
        const QDate day = storedDate(c.value(1));
        if (!day.isValid())
            continue;
        std::optional<double>& cell = lines[*at].months[RecoveryMonthIndex(day.month())];
        cell = roundPaise(cell.value_or(0) + c.value(2).toDouble());
    }
    return lines;
}

// ---- NPA register ---------------------------------------------------------

NpaClass npaClassOf(double n)
{
    if (n <= 0)
        return NpaClass::Standard;
    if (n <= 12)
        return NpaClass::Overdue;
    if (n <= 24)
        return NpaClass::SubStandard;
    if (n <= 47)
        return NpaClass::Doubtful1;
    if (n <= 59)
        return NpaClass::Doubtful2;
    if (n <= 83)
        return NpaClass::Doubtful3;
    return NpaClass::Loss;
}

std::optional<int> npaProvisionRate(NpaClass c)
{
    switch (c) {
    case NpaClass::Standard:
    case NpaClass::Overdue: return std::nullopt;
    case NpaClass::SubStandard: return 5;
    case NpaClass::Doubtful1: return 20;
    case NpaClass::Doubtful2: return 30;
    case NpaClass::Doubtful3: return 40;
    case NpaClass::Loss: return 100;
    }
    return std::nullopt;
}

double npaProvision(double balance, int rate)
{
    return evenRound(balance * rate / 100.0);
}

QList<NpaLine> NpaStatement(Session& session, const QDate& asOn)
{
    const int dueDay = LoanDueDay(session);
    // The loan's name as accountNameSql gives it (the daily account's holder
    // of a loan on a daily deposit, the receipt's holder of one on a fixed
    // deposit, else the borrower), read by joins on the masters' keys rather
    // than a look-up per loan.
    QSqlQuery q = session.db().query(
        QStringLiteral(
            "SELECT l.Lno, l.SecDate, l.LoanAmt, l.InstAmt, l.Op_InsPaid, l.InstFrom, l.LimitMonth, l.FrmAcNo, "
            "CASE WHEN m.Mno IS NULL THEN 0 ELSE 1 END, CASE WHEN l.FrmType = 'PIPG' THEN d.Name "
            "WHEN l.FrmType = 'FIXD' THEN f.Name ELSE m.Name END, b.Balance, b.Credits, b.Received, b.Returned "
            "FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = l.LoanType LEFT JOIN MMMember m ON m.Mno = l.Mno "
            "LEFT JOIN PipdaMas d ON l.FrmType = 'PIPG' AND d.Num = l.FrmAcNo "
            "LEFT JOIN vwFDList f ON l.FrmType = 'FIXD' AND f.FdrNo = l.FrmAcNo "
            "LEFT JOIN (SELECT AcNo, SUM(COALESCE(Dr_Amt, 0) - COALESCE(Cr_Amt, 0)) AS Balance, "
            "SUM(CASE WHEN Retu_Date IS NULL THEN Cr_Amt ELSE 0 END) AS Credits, "
            "SUM(CASE WHEN TranType IS NULL OR TranType <> 'DD' THEN Cr_Amt ELSE 0 END) AS Received, "
            "SUM(CASE WHEN TranType IN ('CR', 'QR', 'Q') THEN Dr_Amt ELSE 0 END) AS Returned "
            "FROM TranMast WHERE M_Type = 'LOAN' AND TranDate <= ? GROUP BY AcNo) b ON b.AcNo = l.Lno "
            "WHERE (p.LinkWith IS NULL OR p.LinkWith = '') AND (l.cl_Dt IS NULL OR l.cl_Dt > ?) ORDER BY l.Lno"),
        {asOn, asOn});
    QList<NpaLine> lines;
    while (q.next()) {
        NpaLine l;
        l.instAmt = q.value(3).toDouble();
        if (!(l.instAmt > 0))
            continue;
        l.balance = roundPaise(q.value(10).toDouble());
        if (!(l.balance > 0))
            continue;
        l.lno = q.value(0).toString().trimmed();
        l.name = q.value(9).toString().trimmed();
        l.secDate = storedDate(q.value(1));
        l.loanAmt = q.value(2);
        const double opInsPaid = q.value(4).toDouble();
        l.repaid = roundPaise(opInsPaid + q.value(11).toDouble());
        if (l.repaid > 0 && l.secDate.isValid())
            l.paidUpTo = l.secDate.addMonths(int(evenRound(l.repaid / l.instAmt)));
        const double sanctioned = q.value(2).toDouble();
        l.principal = l.balance < sanctioned ? l.balance : sanctioned;
        if (l.balance - sanctioned > 0)
            l.aboveSanction = roundPaise(l.balance - sanctioned);

        // The count of overdue instalments, by the rule GetLoanOverdue
        // follows: only a member's loan sanctioned by the date and not
        // secured on a deposit counts.
        InstalmentDueTerms t;
        t.asOn = asOn;
        t.dueDay = dueDay;
        t.instFrom = storedDate(q.value(5));
        t.instalment = l.instAmt;
        t.termInstalment = l.instAmt;
        t.limitMonth = q.value(6).toDouble();
        t.balance = l.balance;
        t.received = opInsPaid + q.value(12).toDouble() - q.value(13).toDouble();
        const bool counts = q.value(8).toInt() == 1 && l.secDate.isValid() && l.secDate <= asOn
                            && q.value(7).toString().trimmed().isEmpty();
        if (counts)
            l.overdue = evenRound(InstalmentDue(t).instalments.value_or(0));
        if (l.overdue > 12 && t.instFrom.isValid()) {
            // The oldest unpaid instalment is the one after those the
            // receipts cover; the 13th unpaid fell due twelve months later.
            const int paid = std::max(0, int(std::floor(roundPaise(t.received) / l.instAmt)));
            const QDate month = QDate(t.instFrom.year(), t.instFrom.month(), 1).addMonths(paid);
            const int day = std::clamp(dueDay, 1, month.daysInMonth());
            l.npaDate = QDate(month.year(), month.month(), day).addMonths(12);
        }
        l.cls = npaClassOf(l.overdue);
        l.rate = npaProvisionRate(l.cls);
        if (l.rate)
            l.provision = npaProvision(l.balance, *l.rate);
        lines << l;
    }
    return lines;
}

// ---- Form 3 and Form 4 ----------------------------------------------------

double FormStatement::value(int row) const
{
    return row >= 0 && row < rows.size() ? rows[row].value(2).toDouble() : 0;
}

QList<QStringList> FormHeadingRows(Session& session, int form, const QDate& asOn)
{
    const auto across = [](const QString& text) { return QStringList{text, text, text}; };
    // The name first: it reads the particulars as the settings hold them now.
    const QString name = societyName(session);
    if (session.isEnglish())
        return {across(session.CompInfo[16]), across(name),
                across(QStringLiteral("FORM NO. %1 AS ON ").arg(form) + asOn.toString(kDate)), FormColumnHeadings(session)};
    return {across(session.CompInfo[16]), across(name),
            across(QStringLiteral("FOM· Nm. %1 TaRIk ").arg(form) + asOn.toString(kDate) +
                   QStringLiteral(" Na ROJNUm")),
            FormColumnHeadings(session)};
}

QStringList FormColumnHeadings(const Session& session)
{
    if (session.isEnglish())
        return {QStringLiteral("Sr."), QStringLiteral("Particulars"), QStringLiteral("Amount")};
    return {QStringLiteral("KªM"), QStringLiteral("iVGT"), QStringLiteral("RKM")};
}

namespace {

// Appends blank rows up to `row`, then the row.
void putRow(FormStatement& s, int row, const QStringList& cells)
{
    while (s.rows.size() < row)
        s.rows << QStringList{QString(), QString(), QString()};
    s.rows << cells;
}

void putFooter(Session& session, FormStatement& s, int row)
{
    const QString name = societyName(session);
    const QString line = session.CompInfo[13];
    putRow(s, row, {line, line, line});
    putRow(s, row + 1, {name, name, name});
    putRow(s, row + 2, {QString(), QString(), QString()});
    s.mergedRows << 0 << 1 << 2 << row << row + 1;
}

QString policyHead(Session& session, const char* section, const char* key)
{
    return session.PolicyIni.GetValue(QString::fromLatin1(section), QString::fromLatin1(key)).trimmed();
}

} // namespace

std::optional<double> GetLongOverdueTotal(Session& session, const QDate& asOn)
{
    if (!RunInstDue(session, {.InterestDate = asOn, .Option1 = true, .Option2 = false}))
        return std::nullopt;
    return roundPaise(
        session.db().scalar(QStringLiteral("SELECT SUM(DUEAMT) FROM TmpDueIns WHERE DUEINS >= 13")).toDouble());
}

std::optional<FormStatement> Form3Statement(Session& session, const QDate& asOn)
{
    FormStatement s;
    s.rows = FormHeadingRows(session, 3, asOn);
    double total = 0;
    const QList<QSqlRecord> heads = session.db().records(
        QStringLiteral("SELECT DISTINCT LoanPost FROM Lo_Multi WHERE (LinkWith IS NULL OR LinkWith = '') "
                       "AND LoanPost IS NOT NULL AND LoanPost <> '' ORDER BY LoanPost"));
    for (const QSqlRecord& r : heads) {
        const QString head = r.value(0).toString().trimmed();
        const double outstanding = -headBalance(session.db(), head, asOn);
        s.rows << QStringList{QString(), head, numberText(outstanding)};
        total = roundPaise(total + outstanding);
    }
    // The loans 13 or more instalments behind; a due run that fails has said why.
    const std::optional<double> longOverdue = GetLongOverdueTotal(session, asOn);
    if (!longOverdue)
        return std::nullopt;

    const int n = int(heads.size());
    const double current = roundPaise(total - *longOverdue);
    const double seventy = evenRound(current * 0.7, 2);
    const double cashCredit = -GetHeadBalance(session, policyHead(session, "GENERAL", "Qtvcc"), asOn);
    putRow(s, n + 5, {QStringLiteral("1"), QStringLiteral("MmDlIAE SbaSdONE KREL tUmKI MUdTNUm KUL i`Ran"),
                      numberText(total)});
    putRow(s, n + 6, {QStringLiteral("2"), QStringLiteral("SbaSdONE KREL KUL i`Ran PeKI MUdT iVTEL BaKI LEnUm"),
                      numberText(*longOverdue)});
    putRow(s, n + 8, {QStringLiteral("3"), QStringLiteral("CaLU BaKI RKM(KOLM Nm.1 MamXI KOLM Nm.2 Bad)"),
                      numberText(current)});
    putRow(s, n + 10, {QStringLiteral("4"), QStringLiteral("CaLU BaKI RKM PR 70% MUJB XTI RKM"), numberText(seventy)});
    putRow(s, n + 13, {QStringLiteral("5"), QStringLiteral("QTV BEmK PaSEXI @PaDEL KEs KªEDItNI RKM"),
                       numberText(cashCredit)});
    putRow(s, n + 15, {QStringLiteral("6"), QStringLiteral("@PROKT KOLM Nm.4 MamXI KOLM Nm.5 NI RKMNO TFaVT"),
                       numberText(roundPaise(seventy + cashCredit))});
    for (int row = n + 5; row <= n + 15; ++row)
        s.gujaratiRows << row;
    putFooter(session, s, n + 25);
    return s;
}

FormStatement Form4Statement(Session& session, const QDate& asOn)
{
    FormStatement s;
    s.rows = FormHeadingRows(session, 4, asOn);
    const auto head = [&](const char* section, const char* key) {
        return GetHeadBalance(session, policyHead(session, section, key), asOn);
    };
    const double share = head("GENERAL", "Member");
    const double reserve = head("GENERAL", "ReserveFund");
    const double building = head("GENERAL", "BuildingFund");
    const double owned = roundPaise(share + reserve + building);
    const double cashCredit = head("GENERAL", "Qtvcc");
    const double fixed = head("FIXD", "FixdPosting");
    const double compulsory = head("CSAV", "SavePosting");
    const double daily = head("GENERAL", "DailyDeposit");
    const double agents = head("GENERAL", "AgentDeposit");
    const double borrowed = roundPaise(cashCredit + fixed + compulsory + daily + agents);

    putRow(s, 4, {QStringLiteral("1"), QStringLiteral("MmDlINUm sER bmDOl"), numberText(share)});
    putRow(s, 6, {QStringLiteral("2"), QStringLiteral("ANaMT bmDOl"), numberText(reserve)});
    putRow(s, 8, {QStringLiteral("3"), QStringLiteral("BIoDImG FmD"), numberText(building)});
    putRow(s, 10, {QStringLiteral("4"), QStringLiteral("KUL bmDOl (1+2+3) NO SRValO"), numberText(owned)});
    putRow(s, 12, {QStringLiteral("5"), QStringLiteral("Bad kOt HOY TO"), QStringLiteral("0")});
    putRow(s, 14, {QStringLiteral("6"), QStringLiteral("kOt Bad JTa KUL bmDOl"), numberText(owned)});
    putRow(s, 16, {QStringLiteral("7"), QStringLiteral("PEta iNYM MUJB 10 Pt KE 8 Pt MUJB BHaRXI"),
                   numberText(roundPaise(owned * 10))});
    putRow(s, 17, {QString(), QStringLiteral("KJ· MElVVaNI MYa·da Hd"), QString()});
    putRow(s, 18, {QStringLiteral("8"), QStringLiteral("BE‹K ROKD sak i`Ran"), numberText(-cashCredit)});
    putRow(s, 20, {QStringLiteral("9"), QStringLiteral("Bam`I MUdT XaPnO"), numberText(fixed)});
    putRow(s, 22, {QString(), QStringLiteral("FR|YaT BCT"), numberText(compulsory)});
    putRow(s, 23, {QString(), QStringLiteral("deiNK BCT"), numberText(daily)});
    putRow(s, 24, {QString(), QStringLiteral("deiNK BCT AEJ‹t DIPOjIt"), numberText(agents)});
    putRow(s, 26, {QStringLiteral("10"), QStringLiteral("BHaRXI MElVEL KJ· KOLM 8,9 NO KUL SRValO"),
                   numberText(borrowed)});
    for (int row = 4; row <= 26; ++row)
        s.gujaratiRows << row;
    putFooter(session, s, 36);
    return s;
}

} // namespace kovira
