#include "fixed_deposits/FixedDeposits.h"

#include "books/ScrollRegister.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountNo.h"
#include "ledger/LedgerDoor.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/Interest.h"
#include "ledger/InterestPeriods.h"
#include "ledger/TranMast.h"
#include "ledger/PostingChecks.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kTitle = QStringLiteral("Fix Deposit Master");

QString textOf(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("") : v.toString();
}

struct TransferKind {
    const char* code;
    const char* text;
};
const TransferKind kTransfers[] = {
    {"FIXD", "Fix Deposit"}, {"SAVE", "Saving"}, {"LOAN", "Loan"}, {"CSAV", "Compulsory Saving"},
    {"PIMA", "Monthly Recurring"},
};

QString takeNumber(Database& db, const QString& table, const QString& typed, bool proposed, const QString& what)
{
    const AccountNumbering numbering = accountNumbering(table);
    LockNumbering(db, table);
    QString no = typed.trimmed();
    if (proposed)
        no = NextAccountNo(db, numbering);
    else if (AccountNoInUse(db, numbering, no))
        throw KoviraError(
            QStringLiteral("The %1 number %2 was given at another desk meanwhile; nothing was saved.").arg(what, no));
    if (no.size() != numbering.width)
        throw KoviraError(QStringLiteral("No %1 number is free after %2; nothing was saved.").arg(what, no));
    return no;
}

const QString kOpeningWhere = QStringLiteral("AcNo = ? AND M_Type = 'FIXD' AND Payment = 'NewFD'");

} // namespace

const QStringList& FdAccountTypes()
{
    static const QStringList list{QStringLiteral("Individual"), QStringLiteral("Joint"), QStringLiteral("HUF"),
                                  QStringLiteral("Trust"), QStringLiteral("Co-Op.Soc.Ltd.")};
    return list;
}

const QStringList& FdOperatedBy()
{
    static const QStringList list{QStringLiteral("Self"), QStringLiteral("Either or Survival"),
                                  QStringLiteral("Jointly"), QStringLiteral("Formal or Survival"),
                                  QStringLiteral("Guardian")};
    return list;
}

const QStringList& FdTransferTexts()
{
    static const QStringList list = [] {
        QStringList l;
        for (const TransferKind& t : kTransfers)
            l << QString::fromLatin1(t.text);
        return l;
    }();
    return list;
}

QString FdTransferCode(const QString& text)
{
    for (const TransferKind& t : kTransfers)
        if (text == QLatin1String(t.text))
            return QString::fromLatin1(t.code);
    return QString();
}

QString FdTransferText(const QString& code)
{
    for (const TransferKind& t : kTransfers)
        if (code.trimmed() == QLatin1String(t.code))
            return QString::fromLatin1(t.text);
    return QString();
}

QString NextFdHolderNo(Database& db)
{
    return NextAccountNo(db, accountNumbering(QStringLiteral("FDMember")));
}

bool FdHolderNoInUse(Database& db, const QString& acNo)
{
    return AccountNoInUse(db, accountNumbering(QStringLiteral("FDMember")), acNo);
}

QString TakeFdHolderNo(Database& db, const QString& typed, bool proposed)
{
    return takeNumber(db, QStringLiteral("FDMember"), typed, proposed, QStringLiteral("holder"));
}

QString NextFdReceiptNo(Database& db)
{
    return NextAccountNo(db, accountNumbering(QStringLiteral("FDMaster")));
}

bool FdReceiptNoInUse(Database& db, const QString& fdrNo)
{
    return AccountNoInUse(db, accountNumbering(QStringLiteral("FDMaster")), fdrNo);
}

QString TakeFdReceiptNo(Database& db, const QString& typed, bool proposed)
{
    return takeNumber(db, QStringLiteral("FDMaster"), typed, proposed, QStringLiteral("deposit receipt"));
}

std::optional<FdHolder> ReadFdHolder(Database& db, const QString& acNo)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT AcNo, Name, Name1, Name2, Name3, Name4, Address, Phone1, Phone2, "
                                          "Nominee FROM FDMember WHERE AcNo = ?"),
                           {acNo.trimmed()});
    if (!q.next())
        return std::nullopt;
    FdHolder h;
    h.acNo = textOf(q.value(0)).trimmed();
    h.name = textOf(q.value(1));
    for (int i = 2; i <= 5; ++i)
        h.jointNames << textOf(q.value(i));
    h.address = textOf(q.value(6));
    h.phone1 = textOf(q.value(7));
    h.phone2 = textOf(q.value(8));
    h.nominee = textOf(q.value(9));
    return h;
}

int FdReceiptsOfHolder(Database& db, const QString& acNo)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM FDMaster WHERE AcNo = ?"), {acNo.trimmed()}).toInt();
}

QDate FdMaturityDate(const QDate& asOf, double months, double days)
{
    if (!asOf.isValid())
        return QDate();
    return asOf.addMonths(int(std::trunc(months))).addDays(qint64(std::trunc(days)));
}

FdPeriod FdPeriodFromMaturity(const QDate& opened, const QDate& maturity)
{
    FdPeriod p;
    if (!opened.isValid() || !maturity.isValid())
        return p;
    p.months = 12 * (maturity.year() - opened.year()) + (maturity.month() - opened.month());
    p.days = int(opened.addMonths(p.months).daysTo(maturity));
    return p;
}

FdMaturity FdMaturityFor(Session& session, const QString& scheme, double amount, const QDate& asOf,
                         const QDate& maturity, double roi)
{
    QString periodic;
    FdMaturity m;
    m.amount = roundPaise(FdInterestByScheme(session, scheme, amount, asOf, maturity.addDays(-1), roi, &periodic));
    if (!periodic.isEmpty())
        m.periodic = periodic.toDouble();
    return m;
}

bool FdOpeningEntryKept(const Session& session, const QDate& opened)
{
    return opened.isValid() && opened >= session.FinYearStart;
}

std::optional<FdOpeningEntry> ReadFdOpeningEntry(Database& db, const QString& fdrNo)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT Rec_No, Dr_Ac, Narration, Chq_No, BankName, BranchNm, TranDate, "
                                          "Cr_Amt, Cr_Ac FROM TranMast WHERE ") +
                               kOpeningWhere + QStringLiteral(" ORDER BY Rno"),
                           {fdrNo.trimmed()});
    if (!q.next())
        return std::nullopt;
    FdOpeningEntry e;
    e.fdrNo = fdrNo.trimmed();
    e.recNo = qint64(q.value(0).toDouble());
    e.cashBank = textOf(q.value(1)).trimmed();
    e.narration = textOf(q.value(2));
    e.chqNo = textOf(q.value(3));
    e.bankName = textOf(q.value(4));
    e.branchNm = textOf(q.value(5));
    e.opened = storedDate(q.value(6));
    e.amount = q.value(7).toDouble();
    return e;
}

void RemoveFdOpeningEntry(Database& db, const QString& fdrNo)
{
    removeLedgerRows(db, kOpeningWhere, {fdrNo.trimmed()});
}

std::optional<FdOpeningHeads> CheckFdOpeningEntry(Session& session, const FdOpeningEntry& e)
{
    if (!FdOpeningEntryKept(session, e.opened))
        return std::nullopt;
    // Money received is posted whole: the cash or bank head debited and the
    // scheme's head credited, or nothing at all.
    if (roundPaise(e.amount) <= 0 && e.cashBank.trimmed().isEmpty())
        return std::nullopt;
    FdOpeningHeads h;
    h.cashBank = RequireHead(session, e.cashBank, QStringLiteral("Cash/Bank"),
                             QStringLiteral("Type the cash or bank head that takes the deposit in Cash/Bank, or "
                                            "choose one there (Page Down)."));
    h.deposit = SettingHead(session, AccountKind::FIXD, e.scheme.trimmed());
    return h;
}

void WriteFdOpeningEntry(Session& session, const FdOpeningEntry& e)
{
    if (!FdOpeningEntryKept(session, e.opened))
        return;
    const std::optional<FdOpeningHeads> heads = CheckFdOpeningEntry(session, e);
    Database& db = session.db();
    RemoveFdOpeningEntry(db, e.fdrNo);
    if (!heads)
        return;
    TranRow r;
    r.Rec_No = double(e.recNo);
    r.Sid = 0;
    r.M_Type = AccountKind::FIXD;
    r.AcNo = e.fdrNo.trimmed();
    r.TranDate = e.opened;
    r.TranType = QStringLiteral("");
    r.Cr_Amt = e.amount;
    r.Dr_Amt = 0;
    r.Dr_Ac = heads->cashBank;
    r.Cr_Ac = heads->deposit;
    r.Narration = e.narration;
    r.Chq_No = e.chqNo;
    r.BankName = e.bankName;
    r.BranchNm = e.branchNm;
    r.RptMod = AccountKind::FIXD;
    r.Payment = PaymentMark::NewFD;
    r.AddUser = postingUser(session);
    insertTranRow(db, r);
}

QStringList FdReceiptUses(Database& db, const QString& fdrNo)
{
    QStringList uses;
    const QString no = fdrNo.trimmed();
    const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND M_Type IN "
                                              "('FIXD', 'FIXI') AND (Payment IS NULL OR Payment <> 'NewFD')"),
                               {no})
                         .toInt();
    if (rows > 0)
        uses << QStringLiteral("%1 ledger row(s) besides its opening entry").arg(rows);
    QSqlQuery q = db.query(QStringLiteral("SELECT Lno FROM LoanMast WHERE FrmType = 'FIXD' AND FrmAcNo = ? ORDER BY Lno"),
                           {no});
    QStringList loans;
    while (q.next())
        loans << textOf(q.value(0)).trimmed();
    if (!loans.isEmpty())
        uses << QStringLiteral("the loan(s) %1 secured on it").arg(loans.join(QStringLiteral(", ")));
    return uses;
}

int FdReceiptsOfType(Database& db, const QString& typeName)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM FDMaster WHERE FD_Type = ?"), {typeName.trimmed()}).toInt();
}

QString FdLoanDetail(Session& session, const QString& fdrNo, const QDate& today)
{
    QSqlQuery q = session.db().query(QStringLiteral("SELECT Lno, LoanAmt, SecDate, cl_Dt FROM LoanMast "
                                                    "WHERE FrmType = 'FIXD' AND FrmAcNo = ? ORDER BY Lno"),
                                     {fdrNo.trimmed()});
    if (!q.next())
        return QString();
    const QString lno = textOf(q.value(0)).trimmed();
    const double outstanding = shownBalance(AccountKind::LOAN, accountBalance(session.db(), AccountKind::LOAN, lno, today));
    const QDate sanctioned = storedDate(q.value(2));
    const QDate closed = storedDate(q.value(3));
    return QStringLiteral("%1 - %2 ( %3 ) - %4 ( %5 )")
        .arg(lno, numberText(q.value(1).toDouble()), numberText(outstanding),
             sanctioned.isValid() ? sanctioned.toString(kDate) : QString(),
             closed.isValid() ? closed.toString(kDate) : QString());
}

QDate FdClosingDate(Database& db, const QString& fdrNo)
{
    return storedDate(db.scalar(QStringLiteral("SELECT Cl_Dt FROM FDMaster WHERE FdrNo = ?"), {fdrNo.trimmed()}));
}

void ReopenFdReceipt(Session& session, const QString& fdrNo)
{
    Database& db = session.db();
    const QString no = fdrNo.trimmed();
    Transaction t(db);
    lockRows(db, QStringLiteral("FDMaster"), QStringLiteral("FdrNo = ?"), {no});
    QSqlQuery fd = db.query(QStringLiteral("SELECT Cl_Dt, RenewTo FROM FDMaster WHERE FdrNo = ?"), {no});
    if (!fd.next())
        refuseWithNotice(session, kTitle, QStringLiteral("There is no deposit receipt %1.").arg(no));
    const QDate closed = storedDate(fd.value(0));
    if (!closed.isValid()) {
        Notice(session, QString(), QStringLiteral("A/c not closed, be careful"), MessageIcon::Critical);
        throw Refused(QStringLiteral("not closed"));
    }
    const QString renewedTo = textOf(fd.value(1)).trimmed();
    if (!renewedTo.isEmpty())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The receipt %1 was closed by renewal into receipt %2: a renewal is not "
                                        "undone by re-opening the old receipt.")
                             .arg(no, renewedTo));
    if (!CheckDayOpen(session, closed))
        throw Refused(QStringLiteral("day not open"));

    // The closing's voucher number, from its rows under the receipt.
    const double voucher = db.scalar(QStringLiteral("SELECT MAX(Rec_No) FROM TranMast WHERE AcNo = ? AND RptMod = "
                                                    "'FCLO' AND TranDate = ?"),
                                     {no, closed})
                               .toDouble();
    // The loan the closing cleared.
    QStringList loans;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT Lno FROM LoanMast WHERE FrmType = 'FIXD' AND FrmAcNo = ? AND "
                                              "cl_Dt = ?"),
                               {no, closed});
        while (q.next())
            loans << textOf(q.value(0)).trimmed();
    }
    // The payout into another account: the receiving leg beside the
    // receipt's transfer leg (same voucher, day and amount).
    const QVariant transferAmt =
        db.scalar(QStringLiteral("SELECT MAX(Dr_Amt) FROM TranMast WHERE AcNo = ? AND RptMod = 'FCLO' AND TranDate = "
                                 "? AND TranType = 'P' AND M_Type = 'FIXD' AND (Cr_Ac IS NULL OR Cr_Ac = '')"),
                  {no, closed});

    QString where = QStringLiteral("RptMod = 'FCLO' AND TranDate = ? AND (AcNo = ?");
    QVariantList params{closed, no};
    for (const QString& lno : loans) {
        where += QStringLiteral(" OR (M_Type = 'LOAN' AND AcNo = ? AND Rec_No = ?)");
        params << lno << voucher;
    }
    if (!transferAmt.isNull()) {
        where += QStringLiteral(" OR (TranType = 'P' AND M_Type <> 'FIXD' AND Rec_No = ? AND Cr_Amt = ?)");
        params << voucher << transferAmt.toDouble();
    }
    where += QStringLiteral(")");

    // The pending payment line of the counter scroll.
    QSqlQuery s = db.query(QStringLiteral("SELECT Rno, Authorisedstat FROM ScrollMast WHERE M_Type = 'FIXD' AND AcNo = ? "
                                          "AND TranDate = ? AND ScrollType = 'Payment' ORDER BY Rno"),
                           {no, closed});
    QList<qint64> scrollLines;
    while (s.next()) {
        if (textOf(s.value(1)).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The payment of receipt %1 on %2 is already authorised in the counter "
                                            "scroll: the closing cannot be undone.")
                                 .arg(no, closed.toString(kDate)));
        scrollLines << s.value(0).toLongLong();
    }

    // The closing's rows leave the books as the re-opening's own.
    letClosingRowsStand(db, AccountKind::FIXD, no);
    for (const QString& lno : loans)
        letClosingRowsStand(db, AccountKind::LOAN, lno);
    removeLedgerRows(db, where, params);
    // The days the closing settled, of the receipt and of the loan it
    // cleared, are owed again.
    RemoveClosingCover(db, AccountKind::FIXD, no);
    for (const QString& lno : loans) {
        RemoveClosingCover(db, AccountKind::LOAN, lno);
        db.exec(QStringLiteral("UPDATE LoanMast SET cl_Dt = NULL WHERE Lno = ?"), {lno});
    }
    for (qint64 rno : scrollLines)
        RemoveScrollLine(session, rno);
    db.exec(QStringLiteral("UPDATE FDMaster SET Cl_Dt = NULL WHERE FdrNo = ?"), {no});
    t.commit();
}

} // namespace kovira
