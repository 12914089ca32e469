#include "members/MemberRegisters.h"

#include "core/StringHelpers.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountBalance.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlRecord>

#include <algorithm>

namespace kovira {

const std::array<const char*, 5> kRegisterLoanTypes = {"GENERAL LOAN", "CONSUMER LOAN", "LOAN AGAINST C.D.S.",
                                                       "PERSONAL LOAN", "FOOD LOAN"};

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

// Member numbers and product names compare as the database compares them.
QString key(const QVariant& v)
{
    return UpperKeyLetters(v.toString().trimmed());
}

// Members without an office first, then the offices numbered by a number in
// their order, then those named by a text.
struct OfficeOrder {
    int rank = 0;
    double number = 0;
    QString text;
};

OfficeOrder officeOrder(const QString& oid1)
{
    const QString t = oid1.trimmed();
    if (t.isEmpty())
        return {0, 0, QString()};
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (ok)
        return {1, n, t};
    return {2, 0, UpperKeyLetters(t)};
}

bool officeBefore(const MemberBalanceLine& a, const MemberBalanceLine& b)
{
    const OfficeOrder x = officeOrder(a.oid1);
    const OfficeOrder y = officeOrder(b.oid1);
    if (x.rank != y.rank)
        return x.rank < y.rank;
    if (x.number != y.number)
        return x.number < y.number;
    if (x.text != y.text)
        return x.text < y.text;
    return a.mno < b.mno;
}

QString wholeRupees(double amount)
{
    return QString::number(std::llround(roundPaise(amount)));
}

} // namespace

QList<MemberBalanceLine> MemberBalances(Database& db, const QDate& asOn)
{
    const SqlFragment share = accountBalancesSql(QStringLiteral("MEMB"), asOn);
    const SqlFragment csav = accountBalancesSql(QStringLiteral("CSAV"), asOn);
    const SqlFragment nidhi = accountBalancesSql(QStringLiteral("NIDH"), asOn);
    QVariantList params;
    params << share.params << csav.params << nidhi.params;
    const QList<QSqlRecord> members = db.records(
        QStringLiteral("SELECT m.Mno, m.Name, m.Op_Dt, m.OID1, f.OfficeID, f.Name AS OfficeName, "
                       "COALESCE(sh.Balance, 0) AS SHBal, COALESCE(cs.Balance, 0) AS CSBal, "
                       "COALESCE(ni.Balance, 0) AS NidhBal FROM MMMember m "
                       "LEFT JOIN MMFirmms f ON f.OfficeID = m.OID1 "
                       "LEFT JOIN (%1) sh ON sh.AcNo = m.Mno "
                       "LEFT JOIN (SELECT c.MemNo, SUM(b.Balance) AS Balance FROM CsavMast c "
                       "INNER JOIN (%2) b ON b.AcNo = c.CsNo GROUP BY c.MemNo) cs ON cs.MemNo = m.Mno "
                       "LEFT JOIN (%3) ni ON ni.AcNo = m.Mno")
            .arg(share.sql, csav.sql, nidhi.sql),
        params);

    // The loans of the five products, sanctioned by the date and open at its end.
    QVariantList loanParams{asOn, asOn, asOn};
    for (const char* type : kRegisterLoanTypes)
        loanParams << QString::fromLatin1(type);
    QHash<QString, std::array<double, 5>> loans;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT l.Mno, l.LoanType, COALESCE(SUM(t.Dr_Amt), 0) - COALESCE(SUM(t.Cr_Amt), 0) AS Bal "
                            "FROM LoanMast l JOIN TranMast t ON t.M_Type = 'LOAN' AND t.AcNo = l.Lno "
                            "AND t.TranDate <= ? WHERE l.SecDate <= ? AND (l.Cl_Dt IS NULL OR l.Cl_Dt > ?) "
                            "AND l.LoanType IN (?, ?, ?, ?, ?) GROUP BY l.Mno, l.LoanType"),
             loanParams)) {
        const QString type = key(r.value(1));
        for (int i = 0; i < 5; ++i)
            if (type == QString::fromLatin1(kRegisterLoanTypes[i]))
                loans[key(r.value(0))][i] += r.value(2).toDouble();
    }

    QList<MemberBalanceLine> lines;
    lines.reserve(members.size());
    for (const QSqlRecord& r : members) {
        MemberBalanceLine l;
        l.mno = r.value(QStringLiteral("Mno")).toString();
        l.name = r.value(QStringLiteral("Name")).toString();
        l.opened = storedDate(r.value(QStringLiteral("Op_Dt")));
        l.oid1 = r.value(QStringLiteral("OID1")).toString();
        if (!r.value(QStringLiteral("OfficeID")).isNull())
            l.office = r.value(QStringLiteral("OfficeName")).toString().trimmed() + QStringLiteral(" ( ")
                       + r.value(QStringLiteral("OfficeID")).toString().trimmed() + QStringLiteral(" )");
        l.share = roundPaise(r.value(QStringLiteral("SHBal")).toDouble());
        l.csav = roundPaise(r.value(QStringLiteral("CSBal")).toDouble());
        l.nidhi = roundPaise(r.value(QStringLiteral("NidhBal")).toDouble());
        const auto found = loans.constFind(key(l.mno));
        if (found != loans.constEnd())
            for (int i = 0; i < 5; ++i)
                l.loans[i] = roundPaise((*found)[i]);
        lines.append(l);
    }
    std::stable_sort(lines.begin(), lines.end(), officeBefore);
    return lines;
}

QList<RegisterRow> BalanceRegisterRows(const QList<MemberBalanceLine>& lines)
{
    QList<RegisterRow> rows;
    if (lines.isEmpty())
        return rows;
    auto amounts = [](const MemberBalanceLine& l) {
        std::array<double, 8> a{l.share, l.csav, l.nidhi};
        std::copy(l.loans.begin(), l.loans.end(), a.begin() + 3);
        return a;
    };
    auto totalRow = [](RegisterRowKind kind, int column, const QString& caption, int members,
                       const std::array<double, 8>& sums) {
        RegisterRow t;
        t.kind = kind;
        t.members = members;
        t.cells = QStringList(13);
        t.cells[column] = caption;
        t.cells[2] = QString::number(members);
        for (int i = 0; i < 8; ++i)
            t.cells[5 + i] = wholeRupees(sums[i]);
        return t;
    };
    std::array<double, 8> grand{};
    for (int first = 0; first < lines.size();) {
        int last = first;
        std::array<double, 8> office{};
        for (; last < lines.size() && lines[last].office == lines[first].office; ++last) {
            const MemberBalanceLine& l = lines[last];
            const std::array<double, 8> a = amounts(l);
            RegisterRow row;
            row.cells = QStringList{QString(), l.office, l.mno, l.name, l.opened.toString(kDate)};
            for (int i = 0; i < 8; ++i) {
                row.cells << numberText(a[i]);
                office[i] += a[i];
                grand[i] += a[i];
            }
            rows.append(row);
        }
        rows.append(totalRow(RegisterRowKind::OfficeTotal, 1, QStringLiteral("tOtL ") + lines[first].office,
                             last - first, office));
        first = last;
    }
    rows.append(totalRow(RegisterRowKind::GrandTotal, 0, QStringLiteral("KUL"), int(lines.size()), grand));
    return rows;
}

QList<QStringList> BalanceRegisterHeadings()
{
    QStringList top{QString(),       QStringLiteral("ID Name"),      QStringLiteral("Membe No"),
                    QStringLiteral("Member Name"), QStringLiteral("Opening Date"), QStringLiteral("Share"),
                    QStringLiteral("Comp. Saving"), QStringLiteral("Niddhi"), QStringLiteral("Loan Balance")};
    for (int i = 1; i < 5; ++i)
        top << QString::fromLatin1(kRegisterLoanTypes[i]);
    QStringList numbers{QString()};
    for (int i = 1; i <= 12; ++i)
        numbers << QStringLiteral("(%1)").arg(i);
    return {top, numbers};
}

// ------------------------------------------------------------ count summary

namespace {

// The condition of a figure and its bound values.
std::pair<QString, QVariantList> figureCondition(MemberCount figure, const QDate& from, const QDate& to)
{
    switch (figure) {
    case MemberCount::Opening:
        return {QStringLiteral("(Op_Dt IS NULL OR Op_Dt < ?) AND (Cl_Dt IS NULL OR Cl_Dt >= ?)"), {from, from}};
    case MemberCount::New:
        return {QStringLiteral("Op_Dt >= ? AND Op_Dt <= ?"), {from, to}};
    case MemberCount::Closed:
        return {QStringLiteral("Cl_Dt IS NOT NULL AND Cl_Dt >= ? AND Cl_Dt <= ?"), {from, to}};
    case MemberCount::Closing:
        break;
    }
    return {QStringLiteral("(Op_Dt IS NULL OR Op_Dt <= ?) AND (Cl_Dt IS NULL OR Cl_Dt > ?)"), {to, to}};
}

} // namespace

int CountMembers(Database& db, MemberCount figure, const QDate& from, const QDate& to)
{
    const auto [where, params] = figureCondition(figure, from, to);
    return db.scalar(QStringLiteral("SELECT COUNT(Mno) FROM MMMember WHERE ") + where, params).toInt();
}

QList<CountedMember> MembersOf(Database& db, MemberCount figure, const QDate& from, const QDate& to)
{
    const auto [where, params] = figureCondition(figure, from, to);
    QList<CountedMember> lines;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT Mno, Name, Op_Dt, Cl_Dt FROM MMMember WHERE ") + where
                        + QStringLiteral(" ORDER BY Mno"),
                    params))
        lines.append({r.value(0).toString(), r.value(1).toString(), storedDate(r.value(2)), storedDate(r.value(3))});
    return lines;
}

QString MemberListHeading(MemberCount figure, const QDate& from, const QDate& to)
{
    switch (figure) {
    case MemberCount::Opening:
        return QStringLiteral("Total Member as on Date : ") + from.toString(kDate);
    case MemberCount::New:
        return QStringLiteral("New Member Between Date : ") + from.toString(kDate) + QStringLiteral(" to ")
               + to.toString(kDate);
    case MemberCount::Closed:
        return QStringLiteral("Close Member Between Date : ") + from.toString(kDate) + QStringLiteral(" to ")
               + to.toString(kDate);
    case MemberCount::Closing:
        break;
    }
    return QStringLiteral("Total Member as on Date : ") + to.toString(kDate);
}

// -------------------------------------------------------------- office list

QList<OfficeMemberLine> OpenMembersByOffice(Database& db, const QDate& asOn, const QString& officeId)
{
    const SqlFragment share = accountBalancesSql(QStringLiteral("MEMB"), asOn);
    QVariantList params = share.params;
    QString sql = QStringLiteral("SELECT m.Mno, m.Name, COALESCE(b.Balance, 0) FROM MMMember m LEFT JOIN (%1) b "
                                 "ON b.AcNo = m.Mno WHERE m.Cl_Dt IS NULL")
                      .arg(share.sql);
    if (officeId.isEmpty()) {
        sql += QStringLiteral(" ORDER BY m.Name, m.Mno");
    } else {
        sql += QStringLiteral(" AND m.OID1 = ? ORDER BY m.Mno");
        params << officeId;
    }
    QList<OfficeMemberLine> lines;
    for (const QSqlRecord& r : db.records(sql, params))
        lines.append({r.value(0).toString(), r.value(1).toString(), roundPaise(r.value(2).toDouble())});
    return lines;
}

// ------------------------------------------------ office identifiers, instalment

QList<MemberOfficeLine> MemberOffices(Database& db)
{
    QList<MemberOfficeLine> lines;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT Mno, Name, OID1, OID2, Loan FROM MMMember ORDER BY Name, Mno")))
        lines.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                      r.value(4).isNull() ? QString() : numberText(r.value(4).toDouble())});
    return lines;
}

QList<OfficeLine> OfficeList(Database& db)
{
    QList<OfficeLine> offices;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT OfficeID, Name FROM MMFirmms ORDER BY OfficeID")))
        offices.append({r.value(0).toString(), r.value(1).toString()});
    std::stable_sort(offices.begin(), offices.end(), [](const OfficeLine& a, const OfficeLine& b) {
        const QChar x = a.officeId.isEmpty() ? QChar() : a.officeId.at(0);
        const QChar y = b.officeId.isEmpty() ? QChar() : b.officeId.at(0);
        return x.unicode() < y.unicode();
    });
    return offices;
}

bool SetMemberOffices(Database& db, const QString& mno, const QString& oid1, const QString& oid2)
{
    if (mno.trimmed().isEmpty())
        return false;
    return db.exec(QStringLiteral("UPDATE MMMember SET OID1 = ?, OID2 = ? WHERE Mno = ?"),
                   {oid1.trimmed(), oid2.trimmed(), mno.trimmed()})
           > 0;
}

double SetMemberInstalment(Session& session, const QString& mno, const QString& typed)
{
    const auto amount = parseGroupedAmount(typed);
    if (!amount)
        refuseWithNotice(session, QStringLiteral("Set Office ID and Installment Amount"),
                         QStringLiteral("\"%1\" is not an amount. Type the instalment in digits, with at most one "
                                        "decimal point; the amount stays as it was.")
                             .arg(typed.trimmed()));
    session.db().exec(QStringLiteral("UPDATE MMMember SET Loan = ? WHERE Mno = ?"), {*amount, mno.trimmed()});
    return *amount;
}

// ------------------------------------------------------------- nominee count

QList<NomineeCountLine> NomineeCounts(Database& db)
{
    QString filled;
    for (const char* column : {"Nominee", "Nominee1", "Nominee2"})
        filled += QStringLiteral("%1CASE WHEN TRIM(COALESCE(%2, '')) <> '' THEN 1 ELSE 0 END")
                      .arg(filled.isEmpty() ? QString() : QStringLiteral(" + "), QString::fromLatin1(column));
    QList<NomineeCountLine> lines;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT Mno, Name, %1 AS TotNomi FROM MMMember ORDER BY Mno").arg(filled)))
        lines.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toInt()});
    return lines;
}

} // namespace kovira
