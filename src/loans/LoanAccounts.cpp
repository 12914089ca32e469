#include "loans/LoanAccounts.h"

#include "ledger/InterestPeriods.h"

#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountNo.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/LedgerDoor.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <cmath>

namespace kovira {

namespace {

const int kWidth = 6;

AccountNumbering productLoans(const QString& product)
{
    return accountNumbering(QStringLiteral("LoanMast")).within(QStringLiteral("LoanType = ?"), {product.trimmed()});
}

} // namespace

double EquatedInstalment(double amount, int months, double ratePercent)
{
    if (months <= 0)
        return 0;
    double payment;
    const double r = ratePercent / 1200.0;
    if (r == 0) {
        payment = amount / months;
    } else {
        const double growth = std::pow(1 + r, months);
        payment = amount * r * growth / (growth - 1);
    }
    // Whole rupees, a half going to the even rupee.
    return std::nearbyint(payment);
}

QDate FirstInstalmentDate(const QDate& sanctioned, int monthsFrom16th)
{
    if (!sanctioned.isValid())
        return QDate();
    const QDate shifted = sanctioned.day() >= 16 ? sanctioned.addMonths(monthsFrom16th) : sanctioned.addMonths(1);
    return QDate(shifted.year(), shifted.month(), 1);
}

QString ProposeLoanNo(Database& db, const QString& product)
{
    const AccountNumbering numbering = productLoans(product);
    const QString greatest = GreatestAccountNo(db, numbering);
    if (greatest.isEmpty())
        return QString();
    QString next = NumberAfter(greatest, kWidth);
    // Passed over: numbers that another product's loans already carry.
    while (next.size() == kWidth && LoanNoInUse(db, next))
        next = NumberAfter(next, kWidth);
    return next;
}

bool LoanNoInUse(Database& db, const QString& lno)
{
    return AccountNoInUse(db, accountNumbering(QStringLiteral("LoanMast")), lno);
}

std::optional<QString> NewLoanNumber::propose(Session& session, const QString& product)
{
    const QString next = ProposeLoanNo(session.db(), product);
    if (next.size() > kWidth) {
        ShowMessage(session, 2, MsgOk, QString(), MsgCrit);
        m_proposed.clear();
        return QString();
    }
    if (next.isEmpty())
        return std::nullopt;
    m_proposed = next;
    return next;
}

bool NewLoanNumber::typedInUse(Database& db, const QString& lno) const
{
    return lno.trimmed() != m_proposed && LoanNoInUse(db, lno.trimmed());
}

QSqlRecord NewLoanNumber::numbered(Database& db, const QSqlRecord& row) const
{
    const QString typed = row.value(QStringLiteral("Lno")).toString().trimmed();
    QSqlRecord r = row;
    r.setValue(QStringLiteral("Lno"), TakeLoanNo(db, row.value(QStringLiteral("LoanType")).toString(), typed,
                                                 !m_proposed.isEmpty() && typed == m_proposed));
    return r;
}

QString TakeLoanNo(Database& db, const QString& product, const QString& typed, bool proposed)
{
    LockNumbering(db, QStringLiteral("LoanMast"));
    QString no = typed.trimmed();
    if (proposed) {
        const QString fresh = ProposeLoanNo(db, product);
        if (!fresh.isEmpty())
            no = fresh;
    } else if (LoanNoInUse(db, no)) {
        throw KoviraError(QStringLiteral("The loan number %1 belongs to another loan; nothing was saved.").arg(no));
    }
    if (no.size() != kWidth)
        throw KoviraError(QStringLiteral("No loan number of six characters is left after %1 for this product; "
                                         "type the number of the new loan.")
                              .arg(typed.trimmed()));
    return no;
}

bool OtherOpenLoanOfProduct(Database& db, const QString& mno, const QString& product, const QString& lno)
{
    return db
        .query(QStringLiteral("SELECT 1 FROM LoanMast WHERE Mno = ? AND cl_Dt IS NULL AND Lno <> ? AND LoanType = ?"),
               // A loan not numbered yet is compared as "", never as NULL
               // (which no number would differ from).
               {mno.trimmed(), lno.trimmed().isNull() ? QStringLiteral("") : lno.trimmed(), product.trimmed()})
        .next();
}

std::optional<QString> DepositHolderMember(Database& db, const QString& kind, const QString& acNo)
{
    QString sql;
    if (kind == QLatin1String("FIXD"))
        sql = QStringLiteral("SELECT h.MemNo FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo "
                             "WHERE f.FdrNo = ?");
    else if (kind == QLatin1String("PIPG"))
        sql = QStringLiteral("SELECT MemNo FROM PipdaMas WHERE Num = ?");
    else if (kind == QLatin1String("PIMA"))
        sql = QStringLiteral("SELECT MemNo FROM PimaMast WHERE Num = ?");
    else
        return std::nullopt;
    QSqlQuery q = db.query(sql, {acNo.trimmed()});
    if (!q.next())
        return std::nullopt;
    return q.value(0).isNull() ? QString() : q.value(0).toString().trimmed();
}

bool AutomaticDisbursement(Session& session, const QString& productSection)
{
    const QString key = QStringLiteral("AutoTransaction");
    QString value = session.PolicyIni.GetValue(productSection, key);
    if (value.isEmpty()) {
        session.PolicyIni.WriteValue(productSection, key, QStringLiteral("N"));
        value = QStringLiteral("N");
    }
    return value == QLatin1String("Y");
}

QString LoanDisbursementRefusal(Session& session, const QString& lno, const QString& product)
{
    if (session.db()
            .query(QStringLiteral("SELECT 1 FROM TranMast WHERE M_Type = 'LOAN' AND AcNo = ? AND RptMod = ?"),
                   {lno.trimmed(), WriterCode::NEWL})
            .next())
        return QStringLiteral("The loan %1 was paid out on a receipt voucher: no automatic disbursement is written "
                              "for it. Nothing was saved.")
            .arg(lno.trimmed());
    if (session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Cash")).trimmed().isEmpty())
        return QStringLiteral("The cash head is not set (Policy.ini GENERAL Cash): the loan's disbursement cannot "
                              "be written. Nothing was saved.");
    if (ProductLoanHead(session, product).isEmpty())
        return QStringLiteral("The loan product \"%1\" has no ledger head (its posting head and its LoanPosting "
                              "setting are both empty): the loan's disbursement cannot be written. Nothing was "
                              "saved.")
            .arg(product.trimmed());
    return QString();
}

void WriteLoanDisbursement(Session& session, const LoanDisbursement& d)
{
    Database& db = session.db();
    const QString lno = d.lno.trimmed();
    if (const QString why = LoanDisbursementRefusal(session, lno, d.product); !why.isEmpty())
        throw KoviraError(why);
    const QString cash = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Cash")).trimmed();
    const QString head = ProductLoanHead(session, d.product);

    const QString where = QStringLiteral("M_Type = 'LOAN' AND AcNo = ? AND Payment = ?");
    removeLedgerRows(db, where, {lno, PaymentMark::NewLoan});
    RequirePayoutWithinSanction(session, QStringLiteral("Loan Master"), lno, d.amount);

    TranRow r = postingRow(AccountKind::LOAN);
    r.AcNo = lno;
    r.TranDate = d.sanctioned;
    r.TranType = TranCode::NewLoan;
    r.Dr_Amt = roundPaise(d.amount);
    r.Dr_Ac = cash;
    r.Cr_Ac = head;
    r.Narration = QStringLiteral("");
    r.Payment = PaymentMark::NewLoan;
    r.AddUser = postingUser(session);
    insertTranRow(db, r);
}

bool LoanClosed(Database& db, const QString& lno)
{
    return !db.scalar(QStringLiteral("SELECT cl_Dt FROM LoanMast WHERE Lno = ?"), {lno.trimmed()}).isNull();
}

QString closedLoanWords(Database& db, const QString& lno, const QDate& on)
{
    const QString why = entryRefusal(db, AccountKind::LOAN, lno.trimmed(), on);
    return why.isEmpty() ? QStringLiteral("The loan %1 was closed meanwhile at another desk: nothing was saved.")
                               .arg(lno.trimmed())
                         : why;
}

QStringList LoanRemovalRefusal(Database& db, const QString& lno, const QString& payoutWriter)
{
    QStringList why;
    const QString no = lno.trimmed();
    const int rows = payoutWriter.isEmpty()
        ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'LOAN' AND AcNo = ?"), {no}).toInt()
        : db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'LOAN' AND AcNo = ? "
                                   "AND NOT (COALESCE(RptMod, '') = ? AND COALESCE(P_Chq_No, '') = ?)"),
                    {no, payoutWriter, no})
              .toInt();
    if (rows > 0)
        why << QStringLiteral("%1 ledger rows").arg(rows);
    const int pledges = db.scalar(QStringLiteral("SELECT COUNT(*) FROM PledgeAcs WHERE Lno = ?"), {no}).toInt();
    if (pledges > 0)
        why << QStringLiteral("%1 pledged accounts").arg(pledges);
    return why;
}

void ReOpenLoan(Session& session, const QString& lno)
{
    Database& db = session.db();
    const QString no = lno.trimmed();
    Transaction t(db);
    lockRows(db, QStringLiteral("LoanMast"), QStringLiteral("Lno = ?"), {no});
    QSqlQuery q = db.query(QStringLiteral("SELECT cl_Dt FROM LoanMast WHERE Lno = ?"), {no});
    if (!q.next())
        throw KoviraError(QStringLiteral("There is no loan %1.").arg(no));
    if (q.value(0).isNull())
        throw KoviraError(QStringLiteral("The loan %1 is open: there is nothing to re-open.").arg(no));

    // The closing voucher: the loan's own closing rows and, under the same
    // voucher number on the same day, the withdrawal from the deposit it was
    // paid from (its own kind's row, narrated for the loan; written as a
    // closing row by earlier versions).
    const QString own = QStringLiteral("RptMod = 'LCLO' AND M_Type = 'LOAN' AND AcNo = ?");
    const QString sameVoucher = QStringLiteral(
        "EXISTS (SELECT 1 FROM TranMast c WHERE c.RptMod = 'LCLO' AND c.M_Type = 'LOAN' AND c.AcNo = ? "
        "AND c.Rec_No = %1.Rec_No AND c.TranDate = %1.TranDate)");
    const QString narration = QStringLiteral("Trans.To Loan ") + no;
    // The closing's rows leave the books as the re-opening's own.
    letClosingRowsStand(db, AccountKind::LOAN, no);
    // The daily deposit's collection-sheet line of a closing paid from it.
    db.exec(QStringLiteral("DELETE FROM PipgTran WHERE RptMod IN ('LCLO', 'PIPG') AND Narration = ? AND ")
                + sameVoucher.arg(QStringLiteral("PipgTran")),
            {narration, no});
    removeLedgerRows(db,
                     QStringLiteral("(%1) OR ((RptMod = 'LCLO' OR Narration = ?) AND %2)")
                         .arg(own, sameVoucher.arg(QStringLiteral("TranMast"))),
                     {no, narration, no});
    // The days the closing settled are owed again.
    RemoveClosingCover(db, QStringLiteral("LOAN"), no);
    db.exec(QStringLiteral("UPDATE LoanMast SET cl_Dt = NULL WHERE Lno = ?"), {no});
    t.commit();
}

} // namespace kovira
