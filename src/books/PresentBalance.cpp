#include "books/PresentBalance.h"

#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Balances.h"
#include "ledger/InstalmentDueTable.h"
#include "ledger/Interest.h"
#include "ledger/LoanOverdue.h"
#include "ledger/LoanProducts.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QImage>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace kovira {

const QList<EnquiryKind>& EnquiryKinds()
{
    static const QList<EnquiryKind> kinds{
        {"Share", "MEMB", "MMMember", "Mno", "", ShareCapital, "MMmember", "Name", "Mno"},
        {"Compulsory Saving", "CSAV", "CsavMast", "CsNo", "MemNo", CompulsorySaving, "vwCsDetail", "Name", "CsNo"},
        {"Loan", "LOAN", "LoanMast", "Lno", "Mno", LoanBalance, "vwLoanIndex", "Name", "Lno"},
        {"Saving", "SAVE", "SaveMast", "Sno", "MemNo", Saving, "SaveMast", "Name", "Sno"},
        {"Daily Deposit", "PIPG", "PipdaMas", "Num", "MemNo", DailyDeposit, "PipdaMas", "Num", "Num"},
        {"Monthly Deposit", "PIMA", "PimaMast", "Num", "MemNo", MonthlyDeposit, "PimaMast", "Name", "Num"},
        {"Nidhi", "NIDH", "", "", "", NidhiFund, "MMmember", "Name", "Mno"},
        {"Fix Deposit", "FIXD", "FDMaster", "FdrNo", "", FixedDeposit, "", "", ""},
        {"Special Saving", "OMSV", "OMSaveMast", "Sno", "MemNo", SpecialSaving, "OMSaveMast", "Name", "Sno"},
        {"Dividand Saving", "DSAV", "DSaveMast", "Sno", "MemNo", DividendSaving, "DSaveMast", "Name", "Sno"},
    };
    return kinds;
}

const EnquiryKind* EnquiryKindOf(const QString& text)
{
    for (const EnquiryKind& k : EnquiryKinds())
        if (k.text == text)
            return &k;
    return nullptr;
}

namespace {

// A number of the settings or of a figure shown: empty, or not a number, as 0.
double numberOr0(const QString& text)
{
    return parseTypedDecimal(text).value_or(0);
}

const EnquiryKind& kindOfCode(const QString& code)
{
    for (const EnquiryKind& k : EnquiryKinds())
        if (k.code == code)
            return k;
    Q_UNREACHABLE();
}

double balanceOf(Session& session, const EnquiryKind& kind, const QString& acNo, const QDate& day)
{
    QString account = acNo;
    return roundPaise(GetMemberBalances(session, acNo, kind.balanceKind, day, account));
}

// The loan's figures of the enquiry: rate with its penalty, interest to the
// day before `today` as its closing would charge it, and its dues.
void loanFigures(Session& session, AccountEnquiry& e, const QSqlQuery& row, const QDate& today)
{
    const double instAmt = row.value(1).toDouble();
    const QString section = LoanProductSection(row.value(4).toString());
    // The loan's own rate, else its product's, as the runs take it.
    double rate = row.value(2).toDouble();
    if (rate <= 0)
        rate = numberOr0(session.PolicyIni.GetValue(section, QStringLiteral("ROI")));
    const QDate sanctioned = storedDate(row.value(5));
    const QDate closed = storedDate(row.value(6));
    if (session.PolicyIni.GetValue(section, QStringLiteral("DuePenTag")) == QLatin1String("Y")) {
        const int day = GetRepaymentDay(session, e.acNo, today, instAmt);
        rate = RateWithDuePenalty(rate, day, numberOr0(session.PolicyIni.GetValue(section, "DuePenPlusPer")));
    }
    e.rate = rate;
    // What a closing on `today` would charge: every day its record has not
    // covered, to the day before, by the rule every charge of the loan
    // follows; nothing once it is closed.
    if (sanctioned.isValid() && (!closed.isValid() || closed > today))
        e.interest = numberText(-roundPaise(LoanInterestToDate(session, e.acNo, today)) + 0.0);
    else
        e.interest = numberText(0);
    e.dueInstalments = int(GetLoanOverdue(session, e.acNo, today, 0));
    e.dueAmount = roundPaise(GetLoanOverdue(session, e.acNo, today, 2));
}

} // namespace

AccountEnquiry EnquireAccount(Session& session, const QString& kindText, const QString& typedNo, const QDate& today)
{
    AccountEnquiry e;
    e.acNo = PadAccountNo(session, typedNo, 6);
    const EnquiryKind* kind = EnquiryKindOf(kindText);
    if (!kind)
        return e;
    e.loan = kind->code == QLatin1String("LOAN");
    Database& db = session.db();
    if (e.loan) {
        QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, l.InstAmt, l.Roi, l.LastIntDate, p.Code, l.SecDate, l.Cl_Dt "
                                              "FROM LoanMast l INNER JOIN Lo_Multi p ON l.LoanType = p.Name "
                                              "WHERE l.Lno = ?"),
                               {e.acNo});
        if (!q.next())
            return e;
        e.found = true;
        e.name = GetAccountName(session, e.acNo, kind->code);
        e.balance = balanceOf(session, *kind, e.acNo, today);
        loanFigures(session, e, q, today);
    } else {
        // The table and column come from the fixed list of kinds.
        if (!kind->table.isEmpty()
            && !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(kind->table, kind->key), {e.acNo})
                    .isValid())
            return e;
        e.found = true;
        e.name = GetAccountName(session, e.acNo, kind->code);
        e.balance = balanceOf(session, *kind, e.acNo, today);
        if (kind->code == QLatin1String("FIXD"))
            e.interest = QStringLiteral("0");
    }
    e.finalBalance = roundPaise(e.balance + numberOr0(e.interest));
    if (kind->code != QLatin1String("NIDH"))
        e.shownKind = kind->code;
    return e;
}

QString MemberOfAccount(Session& session, const EnquiryKind& kind, const QString& acNo)
{
    if (kind.code == QLatin1String("MEMB") || kind.code == QLatin1String("NIDH"))
        return acNo;
    QVariant mno;
    if (kind.code == QLatin1String("FIXD"))
        mno = session.db().scalar(QStringLiteral("SELECT h.MemNo FROM FDMaster f INNER JOIN FDMember h "
                                                 "ON h.AcNo = f.AcNo WHERE f.FdrNo = ?"),
                                  {acNo});
    else
        mno = session.db().scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(kind.memberColumn, kind.table, kind.key), {acNo});
    return mno.isValid() ? mno.toString().trimmed() : QString();
}

namespace {

// The balance and interest of every account of a deposit kind the member
// holds, added; nullopt-like empty texts when there is none.
DepositFigures depositRow(Session& session, const QString& label, const QString& code, const QString& mno,
                          const QDate& today, bool withInterest)
{
    const EnquiryKind& kind = kindOfCode(code);
    DepositFigures f{label, {}, {}};
    QSqlQuery q;
    if (code == QLatin1String("FIXD"))
        q = session.db().query(QStringLiteral("SELECT f.FdrNo FROM FDMaster f INNER JOIN FDMember h "
                                              "ON h.AcNo = f.AcNo WHERE h.MemNo = ? ORDER BY f.FdrNo"),
                               {mno});
    else
        q = session.db().query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                   .arg(kind.key, kind.table, kind.memberColumn),
                               {mno});
    bool any = false;
    double balance = 0;
    double interest = 0;
    while (q.next()) {
        any = true;
        const QString acNo = q.value(0).toString();
        balance += balanceOf(session, kind, acNo, today);
        if (!withInterest)
            continue;
        // What a closing on `today` would pay.
        interest += DepositInterestToDate(session, code, acNo, today).interest;
    }
    if (any) {
        f.balance = numberText(roundPaise(balance));
        if (withInterest)
            f.interest = numberText(roundPaise(interest));
    }
    return f;
}

} // namespace

MemberEnquiry EnquireMember(Session& session, const QString& mno, const QDate& today)
{
    MemberEnquiry m;
    m.mno = mno;
    m.name = GetAccountName(session, mno, QStringLiteral("MEMB"));
    const auto own = [&](const QString& label, const QString& code) {
        return DepositFigures{label, numberText(balanceOf(session, kindOfCode(code), mno, today)), {}};
    };
    m.deposits << own(QStringLiteral("Share"), QStringLiteral("MEMB"))
               << depositRow(session, QStringLiteral("Comp.Saving"), QStringLiteral("CSAV"), mno, today, true)
               << own(QStringLiteral("Niddhi"), QStringLiteral("NIDH"))
               << depositRow(session, QStringLiteral("Fix Deposit"), QStringLiteral("FIXD"), mno, today, false)
               << depositRow(session, QStringLiteral("Saving"), QStringLiteral("SAVE"), mno, today, true)
               << depositRow(session, QStringLiteral("Daily Deposit"), QStringLiteral("PIPG"), mno, today, true)
               << depositRow(session, QStringLiteral("Monthly Reco."), QStringLiteral("PIMA"), mno, today, true)
               << depositRow(session, QStringLiteral("Special Saving"), QStringLiteral("OMSV"), mno, today, true)
               << depositRow(session, QStringLiteral("Dividand Saving"), QStringLiteral("DSAV"), mno, today, true);

    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT Lno, LoanType FROM LoanMast WHERE Mno = ? AND cl_Dt IS NULL ORDER BY Lno"), {mno});
    while (q.next()) {
        if (m.loans.size() == MemberViewLoans) {
            m.tooManyLoans = true;
            break;
        }
        LoanFigures l;
        l.lno = q.value(0).toString();
        l.loanType = q.value(1).toString();
        l.outstanding = -balanceOf(session, kindOfCode(QStringLiteral("LOAN")), l.lno, today);
        l.interest = roundPaise(LoanInterestToDate(session, l.lno, today));
        l.total = roundPaise(l.outstanding + l.interest);
        m.loans << l;
    }
    if (m.loans.size() == MemberViewLoans)
        m.tooManyLoans = true;
    return m;
}

ReportRows LoanNoticeRecord(Session& session, const QString& lno, const QString& dueInstalments, const QDate& today)
{
    Database& db = session.db();
    const QList<QSqlRecord> loan = db.records(
        QStringLiteral("SELECT l.Mno, l.Jamin1, l.Jamin2, l.SecDate, l.LoanAmt, l.InstAmt, "
                       "m.Name, m.RAddress, j1.Name, j1.RAddress, j2.Name, j2.RAddress FROM LoanMast l "
                       "LEFT JOIN MMMember m ON m.Mno = l.Mno LEFT JOIN MMMember j1 ON j1.Mno = l.Jamin1 "
                       "LEFT JOIN MMMember j2 ON j2.Mno = l.Jamin2 WHERE l.Lno = ?"),
        {lno});
    if (loan.isEmpty())
        throw KoviraError(QStringLiteral("No loan has the number %1.").arg(lno));
    const QSqlRecord& r = loan.first();

    const TableDef& table = instalmentDueTable();
    ReportRows rows;
    for (const Column& c : table.columns)
        rows.addField(c.name);
    const int row = rows.addRow();
    const auto set = [&](const char* field, const QVariant& value) {
        const QString name = QString::fromLatin1(field);
        for (const Column& c : table.columns)
            if (c.name == name) {
                rows.setValue(row, name, instalmentDueText(c, value));
                return;
            }
        throw KoviraError(QStringLiteral("The due table has no column %1.").arg(name));
    };
    set("NotNo", QString());
    set("NotDt", today.toString(QStringLiteral("dd/MM/yyyy")));
    set("LNO", lno);
    set("MNO", r.value(0));
    set("MNAME", r.value(6));
    set("ADDRESS", r.value(7));
    set("JMNO1", r.value(1));
    set("MNAME1", r.value(8));
    set("ADDRESS1", r.value(9));
    set("JMNO2", r.value(2));
    set("MNAME2", r.value(10));
    set("ADDRESS2", r.value(11));
    const QDate sanctioned = storedDate(r.value(3));
    set("OP_DT", r.value(3));
    set("LON_AMT", r.value(4));
    set("INS_AMT", r.value(5));
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch due = leading.match(dueInstalments);
    const double instalments = due.hasMatch() ? due.captured(1).toDouble() : 0;
    set("DUEAMT", roundPaise(instalments * r.value(5).toDouble()));
    set("DUEINS", dueInstalments.isEmpty() ? QVariant() : QVariant(instalments));
    QString acNo = lno;
    set("LASTDUE", roundPaise(-GetMemberBalances(session, lno, LoanBalance, today, acNo)));
    set("NCHARGE", 50.0);
    set("FMONTH", instalmentDueMonth(sanctioned));
    set("TMONTH", instalmentDueMonth(today));
    set("DAYS", 7.0);
    set("AreaName", QString());
    return rows;
}

} // namespace kovira
