#include "fixed_deposits/FdClosing.h"

#include "books/ScrollRegister.h"
#include "core/StringHelpers.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "fixed_deposits/FixedDeposits.h"
#include "ledger/AccountBalance.h"
#include "ledger/LedgerDoor.h"
#include "ledger/AccountLookups.h"
#include "ledger/CountedFigures.h"
#include "ledger/Interest.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "ledger/PostingChecks.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <cmath>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Fix Deposit Renew/ Close");
const QString kWriter = QStringLiteral("Fixed deposit closing");
const QString kDate = QStringLiteral("dd/MM/yyyy");

struct PayoutKind {
    const char* code;
    const char* text;
    const char* table;   // the master the receiving account stands in
    const char* key;
};
const PayoutKind kPayouts[] = {
    {"CASH", "Cash/Bank", nullptr, nullptr},
    {"SAVE", "Saving", "SaveMast", "Sno"},
    {"LOAN", "Loan", "LoanMast", "Lno"},
    {"CSAV", "Compulsory Saving", "CsavMast", "CsNo"},
    {"PIMA", "Monthly Recoring", "PimaMast", "Num"},
};

const PayoutKind* payoutKind(const QString& code)
{
    for (const PayoutKind& p : kPayouts)
        if (code == QLatin1String(p.code))
            return &p;
    return nullptr;
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The receipt as the posting needs it, read again.
struct Receipt {
    QString scheme;
    QString atype, operated;
    QDate closed;
    QDate matures;
    double pastProvision = 0, pastPaid = 0;  // PastIntProv, PastIntPaid
};

// With `hold`, inside the writer's transaction, the receipt is held as it
// is read (HeldRowsSuffix).
std::optional<Receipt> readReceipt(Database& db, const QString& fdrNo, bool hold = false)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT Scheme, AType, Operated, Cl_Dt, Matu_Date, PastIntProv, PastIntPaid "
                                          "FROM FDMaster WHERE FdrNo = ?")
                               + (hold ? HeldRowsSuffix(db, QStringLiteral("FDMaster")) : QString()),
                           {fdrNo.trimmed()});
    if (!q.next())
        return std::nullopt;
    return Receipt{textOf(q.value(0)),     textOf(q.value(1)),     textOf(q.value(2)),   storedDate(q.value(3)),
                   storedDate(q.value(4)), q.value(5).toDouble(), q.value(6).toDouble()};
}

Receipt openReceipt(Session& session, const QString& fdrNo, bool hold = false)
{
    const std::optional<Receipt> r = readReceipt(session.db(), fdrNo, hold);
    if (!r)
        refuseWithNotice(session, kTitle, QStringLiteral("There is no deposit receipt %1.").arg(fdrNo));
    if (r->closed.isValid())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The receipt %1 was closed on %2 meanwhile; nothing was written.")
                             .arg(fdrNo, r->closed.toString(kDate)));
    return *r;
}

QStringList openLoansOn(Database& db, const QString& fdrNo)
{
    return OpenLoansSecuredOn(db, AccountKind::FIXD, fdrNo);
}

// Inside a closing's or renewal's transaction: the receipt and the open
// loans on it are held as they are read, so that a closing, renewal or loan
// closing of them at another desk is waited for and seen. Refused when the
// receipt is closed by now.
struct HeldReceipt {
    Receipt receipt;
    QStringList loans;  // the open loans secured on it
};

HeldReceipt holdReceipt(Session& session, const QString& fdrNo)
{
    HeldReceipt h{openReceipt(session, fdrNo, true), {}};
    h.loans = OpenLoansSecuredOn(session.db(), AccountKind::FIXD, fdrNo, true);
    return h;
}

FdCountedFigures countClosingFigures(Session& session, const QString& fdrNo, const std::optional<Receipt>& receipt,
                                     const QDate& balanceOn, const QDate& closingDate,
                                     const std::optional<QStringList>& loans = std::nullopt);

// Inside the transaction, the receipt and its loan held: the figures shown
// must be those the books bear now.
void refuseChangedFigures(Session& session, const FdClosingEntry& e, const HeldReceipt& held)
{
    if (!e.counted)
        return;
    const FdCountedFigures& was = *e.counted;
    const FdCountedFigures now =
        countClosingFigures(session, e.fdrNo, held.receipt, was.balanceOn, e.closingDate, held.loans);
    const QString fd = QStringLiteral("FIXD ") + e.fdrNo.trimmed();
    QList<CountedFigure> figures{
        {QStringLiteral("the balance of %1 is").arg(fd), was.presentBalance, now.presentBalance},
        {QStringLiteral("the interest provided for %1 comes to").arg(fd), was.provision, now.provision},
        {QStringLiteral("the interest paid out on %1 comes to").arg(fd), was.paid, now.paid},
        {QStringLiteral("the interest runs stored for %1 and not posted come to").arg(fd), was.stored, now.stored}};
    if (!SameName(was.loan ? was.loan->lno : QString(), now.loan ? now.loan->lno : QString()))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The loan secured on the receipt has changed since the figures were worked "
                                        "out: leave the closing date again."));
    if (was.loan && now.loan) {
        const QString loan = QStringLiteral("LOAN ") + now.loan->lno;
        figures.append({QStringLiteral("the balance of %1 is").arg(loan), was.loan->balance, now.loan->balance});
        figures.append({QStringLiteral("the interest of %1 to the closing comes to").arg(loan), was.loan->interest,
                        now.loan->interest});
    }
    if (const QString why = CountedFiguresRefusal(figures); !why.isEmpty())
        refuseWithNotice(session, kTitle, why);
}

// Inside the transaction: neither the receipt nor the loan the closing
// repays holds an entry after the closing's day.
void refuseEntryAfter(Session& session, const FdClosingEntry& e)
{
    for (const auto& [kind, acNo] : {std::pair{AccountKind::FIXD, e.fdrNo},
                                     std::pair{AccountKind::LOAN, e.loan ? e.loan->lno : QString()}})
        if (const QString why = EntryAfterClosingRefusal(session.db(), kind, acNo, e.closingDate); !why.isEmpty())
            refuseWithNotice(session, kTitle, why);
}

[[noreturn]] void refuseLoans(Session& session, const QString& fdrNo, const QStringList& loans)
{
    refuseWithNotice(session, kTitle,
                     QStringLiteral("The receipt %1 secures more than one open loan (%2): close the loans but one "
                                    "first.")
                         .arg(fdrNo, loans.join(QStringLiteral(", "))));
}

// The figures must be those of the closing date.
void checkFigureDates(Session& session, const FdClosingEntry& e)
{
    if (!e.closingDate.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Give the closing date."));
    if (e.figuresDate != e.closingDate)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The provision and the loan were read for another closing date: leave the "
                                        "closing date again so that they are read for %1.")
                             .arg(e.closingDate.toString(kDate)));
    if (e.interestDate != e.closingDate)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The interest was not worked out for the closing date %1: leave the closing "
                                        "rate (Period/ ROI) again so that it is.")
                             .arg(e.closingDate.toString(kDate)));
}

// The loan shown must be the one the receipt secures now (`held`, the
// loans on it as read; none given: read here).
void checkLoan(Session& session, const FdClosingEntry& e, const std::optional<QStringList>& held = std::nullopt)
{
    const QStringList loans = held ? *held : openLoansOn(session.db(), e.fdrNo);
    if (loans.size() > 1)
        refuseLoans(session, e.fdrNo, loans);
    const QString shown = e.loan ? e.loan->lno : QString();
    const QString now = loans.isEmpty() ? QString() : loans.first();
    if (!SameName(shown, now))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The loan secured on the receipt has changed since the figures were worked "
                                        "out: leave the closing date again."));
}

struct Heads {
    QString deposit, interest, provision;
};

// The receiving account of a transfer must stand in its master.
void checkTransferAccount(Session& session, const QString& code, const QString& acNo)
{
    const PayoutKind* k = payoutKind(code);
    if (!k || !k->table)
        return;
    if (acNo.trimmed().isEmpty()
        || !session.db()
                .query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(k->table), QLatin1String(k->key)),
                       {acNo.trimmed()})
                .next())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The account %1 is not a %2 account: give the account that receives the "
                                        "amount.")
                             .arg(acNo.trimmed(), QLatin1String(k->text)));
}

// The head of the kind that receives a transfer. The closing takes a loan's
// head from its product's section of Policy.ini, the renewal from the product.
QString transferHead(Session& session, const QString& code, const QString& acNo, bool loanFromProduct)
{
    if (code == AccountKind::SAVE || code == AccountKind::CSAV)
        return session.PolicyIni.GetValue(code, QStringLiteral("SavePosting")).trimmed();
    if (code == AccountKind::PIMA)
        return session.PolicyIni.GetValue(code, QStringLiteral("MonthlyPosting")).trimmed();
    if (code == AccountKind::LOAN) {
        if (loanFromProduct)
            return textOf(session.db().scalar(
                QStringLiteral("SELECT p.LoanPost FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = l.LoanType "
                               "WHERE l.Lno = ?"),
                {acNo.trimmed()}));
        const QString section = GetLoanSection(session, acNo.trimmed());
        return section.isEmpty() ? QString() : session.PolicyIni.GetValue(section, QStringLiteral("LoanPosting")).trimmed();
    }
    return QString();
}

TranRow leg(const FdClosingEntry& e, const QString& type, const QString& kind, const QString& acNo, double dr,
            double cr, const QString& drAc, const QString& crAc, const QString& narration)
{
    TranRow r;
    r.Sid = 0;
    r.TranDate = e.closingDate;
    r.TranType = type;
    r.M_Type = kind;
    r.AcNo = acNo.trimmed();
    r.Dr_Amt = dr;
    r.Cr_Amt = cr;
    r.Dr_Ac = drAc;
    r.Cr_Ac = crAc;
    r.Narration = narration;
    r.Chq_No = QStringLiteral("");
    r.BankName = QStringLiteral("");
    r.BranchNm = QStringLiteral("");
    r.RptMod = WriterCode::FCLO;
    r.Payment = QStringLiteral("");
    return r;
}

// The receipt's days not yet covered, to the day before its closing or
// renewal, are that closing's period, with the recent interest it credits
// (or takes back) beyond what runs provided and paid for the days before.
// The receipt's runs stored and not posted are paid with that recent
// interest, and settled with it; the period keeps what is left.
void coverReceiptDays(Database& db, const FdClosingEntry& e, double recent, qint64 voucherNo)
{
    const double stored = SettleStoredRuns(db, kWriter, AccountKind::FIXD, e.fdrNo, QDate(),
                                           e.counted ? std::optional<double>(e.counted->stored) : std::nullopt,
                                           double(voucherNo), e.closingDate);
    RecordNextCharge(db, AccountKind::FIXD, e.fdrNo, e.closingDate.addDays(-1), roundPaise(recent - stored),
                     CoverBy::Closing, double(voucherNo));
}

// The provision and recent-interest legs of a closing: the recent interest
// credited, or, when it is negative, taken back first from the provision.
void interestLegs(QList<TranRow>& legs, const FdClosingEntry& e, const Heads& h, double P, double R)
{
    const QString& no = e.fdrNo;
    const double absR = std::fabs(R);
    if (R < 0 && P > 0) {
        legs << leg(e, TranCode::ReceivedInterest, QStringLiteral(""), no, absR, 0, h.interest, h.provision,
                    QStringLiteral("Prov.Rev.Hawalo"));
        if (roundPaise(P - absR) > 0)
            legs << leg(e, TranCode::Provision, AccountKind::FIXD, no, 0, roundPaise(P - absR), h.provision, h.deposit,
                        QStringLiteral("Credit by Provision"));
    }
    if (R < 0 && P == 0)
        legs << leg(e, TranCode::ReceivedInterest, AccountKind::FIXD, no, absR, 0, h.interest, h.deposit,
                    QStringLiteral("Paid Interest Debited"));
    if (P > 0 && R >= 0)
        legs << leg(e, TranCode::Provision, AccountKind::FIXD, no, 0, P, h.provision, h.deposit,
                    QStringLiteral("Provision Credited"));
    if (R > 0)
        legs << leg(e, TranCode::ReceivedInterest, AccountKind::FIXD, no, 0, R, h.interest, h.deposit,
                    QStringLiteral("Recent Interest Credited"));
}

// Every head the legs name must be a head of the chart (message 19).
void checkHeads(Session& session, const QList<TranRow>& legs)
{
    RequireLegHeads(session, legs);
}

qint64 voucherToWrite(Session& session, const FdClosingEntry& e)
{
    Database& db = session.db();
    const NumberSeriesDef series = voucherSeries(session, WriterCode::FCLO);
    if (e.voucherNo <= 0 || e.voucherNo == e.proposedVoucherNo)
        return takeProposedNumber(session, series, std::max<qint64>(e.voucherNo, 0));
    if (!NumberSeries::claim(db, series, e.voucherNo))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The voucher number %1 is already given to another closing: leave the number "
                                        "proposed or type one that is free.")
                             .arg(e.voucherNo));
    return e.voucherNo;
}

void checkVoucherTyped(Session& session, const FdClosingEntry& e)
{
    if (e.voucherNo < 0)
        refuseWithNotice(session, kTitle, QStringLiteral("A voucher number cannot be below 0."));
    if (e.voucherNo > 0 && e.voucherNo != e.proposedVoucherNo
        && NumberSeries::inUse(session.db(), voucherSeries(session, WriterCode::FCLO), e.voucherNo))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The voucher number %1 is already given to another closing: leave the number "
                                        "proposed or type one that is free.")
                             .arg(e.voucherNo));
}

void writeScrollLine(Session& session, const FdClosingEntry& e, double paid)
{
    if (e.payout != FdPayout::CashBank || e.scrollNo <= 0 || paid <= 0)
        return;
    ScrollLine line;
    line.tranDate = e.closingDate;
    line.scrollType = QStringLiteral("Payment");
    line.scrollNo = e.scrollNo;
    line.mType = AccountKind::FIXD;
    line.acNo = e.fdrNo.trimmed();
    line.drAmt = paid;
    line.narration = QStringLiteral("F.D.Payment");
    SaveScrollLine(session, line, e.proposedScrollNo);
}

void writeLegs(Database& db, QList<TranRow>& legs, qint64 voucherNo, const QVariant& user)
{
    for (TranRow& r : legs) {
        r.Rec_No = double(voucherNo);
        r.AddUser = user;
        insertTranRow(db, r);
    }
}

} // namespace

bool IsFdPensionScheme(const QString& scheme)
{
    static const QStringList pension{QStringLiteral("Monthly Pension Scheme"), QStringLiteral("Quaterly Pension Scheme"),
                                     QStringLiteral("Half Yearly Pension Scheme"),
                                     QStringLiteral("Yearly Pension Scheme")};
    return pension.contains(scheme);
}

const QStringList& FdPayoutTexts()
{
    static const QStringList list = [] {
        QStringList l;
        for (const PayoutKind& p : kPayouts)
            l << QString::fromLatin1(p.text);
        return l;
    }();
    return list;
}

QString FdPayoutCode(const QString& text)
{
    for (const PayoutKind& p : kPayouts)
        if (text == QLatin1String(p.text))
            return QString::fromLatin1(p.code);
    return QString();
}

QString FdPayoutText(const QString& code)
{
    const PayoutKind* p = payoutKind(code);
    return p ? QString::fromLatin1(p->text) : QString();
}

namespace {

// The receipt's run rows the transfer posted, on its own side: every one,
// those posted to another head than the receipt's (the provision's), and
// those it booked onto the receipt itself, which stay in its balance.
struct PostedPayouts {
    double all = 0, toOtherHead = 0, ontoReceipt = 0;
};
PostedPayouts postedPayouts(Database& db, const QString& fdrNo)
{
    QSqlQuery q = db.query(
        QStringLiteral("SELECT SUM(Int_Amt_Cr - Int_Amt_Dr), "
                       "SUM(CASE WHEN Int_CashBkAc = 'OTHER' THEN Int_Amt_Cr - Int_Amt_Dr ELSE 0 END), "
                       "SUM(CASE WHEN %1 THEN Int_Amt_Cr - Int_Amt_Dr ELSE 0 END) "
                       "FROM All_Inte WHERE Int_Type = 'FIXD' AND AcNo = ? AND Int_PDate IS NOT NULL")
            .arg(PostedOntoOwnAccountRow()),
        {fdrNo.trimmed()});
    PostedPayouts p;
    if (q.next())
        p = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
    return p;
}

} // namespace

namespace {

// What FdPastInterestOf gives, the receipt's PastIntProv and PastIntPaid as
// read.
FdPastInterest pastInterestOf(Database& db, const QString& fdrNo, bool pension, double pastProvision, double pastPaid)
{
    const PostedPayouts posted = postedPayouts(db, fdrNo.trimmed());
    FdPastInterest p;
    p.provision = roundPaise(pastProvision + (pension ? 0 : posted.toOtherHead)) + 0.0;
    // A pension's payouts booked onto the receipt itself are in its balance,
    // not paid out: they leave with the receipt.
    if (pension)
        p.paid = roundPaise(pastPaid + posted.all - posted.ontoReceipt) + 0.0;
    return p;
}

} // namespace

FdPastInterest FdPastInterestOf(Database& db, const QString& fdrNo, bool pension)
{
    const QString no = fdrNo.trimmed();
    QSqlQuery fd = db.query(QStringLiteral("SELECT PastIntProv, PastIntPaid FROM FDMaster WHERE FdrNo = ?"), {no});
    const bool found = fd.next();
    return pastInterestOf(db, no, pension, found ? fd.value(0).toDouble() : 0, found ? fd.value(1).toDouble() : 0);
}

namespace {

// What a pension receipt's payouts have not paid out of its interest to the
// day before its maturity: its payouts stored and not posted (every one, as
// its closing settles them), those booked onto the receipt itself (in its
// balance), and the days no payout covers, by their days as the runs pay a
// part of a period.
double pensionUnpaidToMaturity(Database& db, const QString& fdrNo, double amount, double roi, const QDate& maturity)
{
    const QString no = fdrNo.trimmed();
    const double stored = StoredRunsOwed(db, AccountKind::FIXD, no, QDate()).amount;
    const double inBalance = postedPayouts(db, no).ontoReceipt;
    const OwedToDate days = AccountOwedToDate(db, AccountKind::FIXD, no, maturity, maturity.addDays(-1),
                                              [&](const QDate& from, const QDate& upto) {
                                                  return InterestOfDays(amount, from.daysTo(upto) + 1, roi);
                                              });
    return roundPaise(stored + inBalance + days.days) + 0.0;
}

} // namespace

FdClosingInterest FdInterestToClosing(Session& session, const QString& scheme, double amount, const QDate& opened,
                                      const QDate& maturity, const QDate& closing, double ownRoi, double closingRoi,
                                      const QString& fdrNo)
{
    FdClosingInterest r;
    if (!opened.isValid() || !maturity.isValid() || !closing.isValid())
        throw KoviraError(QStringLiteral("The receipt's opening or maturity date, or the closing date, is missing: "
                                         "the interest cannot be worked out."));
    const QString simple = QStringLiteral("Simple");
    if (closing >= maturity) {
        r.interest = roundPaise(
            FdInterestByScheme(session, scheme, amount, opened, maturity.addDays(-1), ownRoi, &r.periodic) - amount);
        // A pension's payouts are its interest to maturity: the closing pays
        // what they have not paid.
        if (IsFdPensionScheme(scheme) && !fdrNo.trimmed().isEmpty())
            r.interest = pensionUnpaidToMaturity(session.db(), fdrNo, amount, ownRoi, maturity);
        r.afterMaturity = roundPaise(
            FdInterestByScheme(session, simple, amount, maturity, closing.addDays(-1), closingRoi) - amount);
    } else {
        r.interest = roundPaise(
            FdInterestByScheme(session, simple, amount, opened, closing.addDays(-1), closingRoi, &r.periodic) - amount);
    }
    return r;
}

FdClosingTotals CalcClosingTotals(double amount, double interest, double afterMaturity, double presentBalance,
                                  double provision, double paid, double loanInterest, double loanBalance,
                                  bool beforeMaturity)
{
    FdClosingTotals t;
    t.total = roundPaise(amount + interest + afterMaturity);
    const double base = presentBalance == 0 ? amount : presentBalance;
    // Only an early closing's total counts the interest paid out already.
    const double paidOut = beforeMaturity ? paid : 0;
    t.recent = roundPaise(t.total - (provision + base + paidOut));
    t.net = roundPaise(t.total - paidOut - loanInterest - loanBalance);
    return t;
}

std::optional<FdDepositLoan> LoadDepositLoan(Session& session, const QString& fdrNo, const QDate& closingDate)
{
    Database& db = session.db();
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, p.Code FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = "
                                          "l.LoanType WHERE l.FrmAcNo = ? AND l.FrmType = 'FIXD' AND l.cl_Dt IS NULL "
                                          "ORDER BY l.Lno"),
                           {fdrNo.trimmed()});
    QList<FdDepositLoan> loans;
    while (q.next()) {
        FdDepositLoan l;
        l.lno = textOf(q.value(0));
        l.section = QStringLiteral("LOAN") + textOf(q.value(1));
        loans << l;
    }
    if (loans.isEmpty())
        return std::nullopt;
    if (loans.size() > 1) {
        QStringList names;
        for (const FdDepositLoan& l : loans)
            names << l.lno;
        refuseLoans(session, fdrNo.trimmed(), names);
    }
    FdDepositLoan loan = loans.first();
    loan.balance = roundPaise(-db.scalar(QStringLiteral("SELECT SUM(Cr_Amt - Dr_Amt) FROM TranMast WHERE AcNo = ? AND "
                                                        "M_Type = 'LOAN'"),
                                         {loan.lno})
                                   .toDouble());
    // The days its record has not covered, to the day before the closing, by
    // the rule every charge of a loan follows.
    loan.interest = roundPaise(LoanInterestToDate(session, loan.lno, closingDate)) + 0.0;  // no negative zero
    return loan;
}

namespace {

// The figures of FdCountClosingFigures, the receipt as read (none: there is
// no such receipt); `loans`, where given, the open loans on it as read (with
// none, it has no loan to count).
FdCountedFigures countClosingFigures(Session& session, const QString& fdrNo, const std::optional<Receipt>& receipt,
                                     const QDate& balanceOn, const QDate& closingDate,
                                     const std::optional<QStringList>& loans)
{
    Database& db = session.db();
    const QString no = fdrNo.trimmed();
    FdCountedFigures f;
    f.balanceOn = balanceOn;
    f.presentBalance = roundPaise(accountBalance(db, AccountKind::FIXD, no, balanceOn)) + 0.0;
    const FdPastInterest past = pastInterestOf(db, no, receipt && IsFdPensionScheme(receipt->scheme),
                                               receipt ? receipt->pastProvision : 0, receipt ? receipt->pastPaid : 0);
    f.provision = past.provision;
    f.paid = past.paid.value_or(0);
    f.stored = StoredRunsOwed(db, AccountKind::FIXD, no, QDate()).amount;
    if (!loans || !loans->isEmpty())
        f.loan = LoadDepositLoan(session, no, closingDate);
    return f;
}

} // namespace

FdCountedFigures FdCountClosingFigures(Session& session, const QString& fdrNo, const QDate& balanceOn,
                                       const QDate& closingDate)
{
    return countClosingFigures(session, fdrNo, readReceipt(session.db(), fdrNo), balanceOn, closingDate);
}

FdPosted PostFdClosing(Session& session, const FdClosingEntry& e)
{
    Database& db = session.db();
    const SettingsReadOnce settings(session.PolicyIni);
    const HeadsFoundOnce heads;
    if (!CheckDayOpen(session, e.closingDate))
        throw Refused(QStringLiteral("day not open"));
    checkFigureDates(session, e);
    const double B = e.loan ? roundPaise(e.loan->balance) : 0;
    const double I = e.loan ? roundPaise(e.loan->interest) : 0;
    const Receipt fd = openReceipt(session, e.fdrNo);
    // Closed before maturity, the payouts made are deducted from the whole
    // interest of the days.
    const bool early = fd.matures.isValid() && e.closingDate < fd.matures;
    const FdClosingTotals totals = CalcClosingTotals(e.amount, e.interest, e.afterMaturity, e.presentBalance,
                                                     e.provision, e.paid, I, B, early);
    const double P = roundPaise(e.provision);
    const double R = totals.recent;
    const double N = totals.net;
    if (N < 0) {
        Notice(session, QStringLiteral("Error"),
               QStringLiteral("You must clear your Loan First, Net Payable must not be Negative (-)"),
               MessageIcon::Critical);
        throw Refused(QStringLiteral("net payable below 0"));
    }
    if (P != 0 && e.provisionAc.isEmpty()) {
        Notice(session, QStringLiteral("Error"), QStringLiteral("Please give some Provision A/c"), MessageIcon::Critical);
        throw Refused(QStringLiteral("no provision head"));
    }
    checkLoan(session, e);
    const PayoutKind* payout = payoutKind(e.payout);
    if (!payout)
        refuseWithNotice(session, kTitle, QStringLiteral("Choose how the amount is paid: Cash/Bank or a transfer."));
    if (N > 0)
        checkTransferAccount(session, e.payout, e.transferAcNo);
    checkVoucherTyped(session, e);

    Heads h;
    h.deposit = e.manualPost ? e.fdAc.trimmed() : SettingHead(session, AccountKind::FIXD, fd.scheme.trimmed());
    h.interest = e.manualPost ? e.intAc.trimmed()
                              : session.PolicyIni.GetValue(AccountKind::FIXD, QStringLiteral("Inte_Posting")).trimmed();
    // Interest moved with no head posts to the society's interest head
    // (refused in words where it names none).
    if (h.interest.isEmpty() && roundPaise(R) != 0)
        h.interest = SettingHead(session, AccountKind::FIXD, QStringLiteral("Inte_Posting"));
    h.provision = e.provisionAc.trimmed();

    QList<TranRow> legs;
    interestLegs(legs, e, h, P, R);
    // The loan the receipt secures closes with it, whatever it still owes:
    // its principal repaid already (B of 0), it pays its interest from the
    // receipt; paid ahead or beyond its principal (B + I below 0), the
    // receipt takes back what it was paid over.
    if (e.loan) {
        const QString loanInterestHead =
            I != 0 ? SettingHead(session, e.loan->section, QStringLiteral("Inte_Posting")) : QString();
        const QString loanHead = SettingHead(session, e.loan->section, QStringLiteral("LoanPosting"));
        // Interest the loan received ahead of its days (I below 0) is given
        // back to it from the interest head.
        if (I != 0)
            legs << leg(e, TranCode::ClosingInterest, AccountKind::LOAN, e.loan->lno, std::max(0.0, I),
                        std::max(0.0, -I), loanInterestHead, loanHead, QStringLiteral("Closing Interest"));
        const double cleared = roundPaise(B + I);
        if (cleared > 0) {
            legs << leg(e, TranCode::ClosingAmount, AccountKind::LOAN, e.loan->lno, 0, cleared, h.deposit, QString(),
                        QStringLiteral("Credited From FD"));
            legs << leg(e, QStringLiteral(""), AccountKind::FIXD, e.fdrNo, cleared, 0, loanHead, QString(),
                        QStringLiteral("Credited to FD Loan"));
        } else if (cleared < 0) {
            legs << leg(e, TranCode::ClosingAmount, AccountKind::LOAN, e.loan->lno, -cleared, 0, QString(), h.deposit,
                        QStringLiteral("Paid back to FD"));
            legs << leg(e, QStringLiteral(""), AccountKind::FIXD, e.fdrNo, 0, -cleared, QString(), loanHead,
                        QStringLiteral("Paid back from FD Loan"));
        }
    }
    if (N > 0) {
        if (e.payout == FdPayout::CashBank) {
            legs << leg(e, TranCode::Payout, AccountKind::FIXD, e.fdrNo, N, 0, e.cashBank.trimmed(), h.deposit,
                        QStringLiteral("Paid as per Voucher"));
        } else {
            const QString head = transferHead(session, e.payout, e.transferAcNo, false);
            legs << leg(e, TranCode::Payout, AccountKind::FIXD, e.fdrNo, N, 0, head, QString(), e.narration);
            legs << leg(e, TranCode::Payout, e.payout, e.transferAcNo, 0, N, h.deposit, QString(), e.narration);
        }
    }
    checkHeads(session, legs);
    // The receipt may be the security of other loans: the loan repaid here
    // closes with it.
    CheckPledgedPayout(session, e.fdrNo, AccountKind::FIXD, e.loan ? QStringList{e.loan->lno} : QStringList());

    FdPosted posted;
    Transaction t(db);
    const HeldReceipt held = holdReceipt(session, e.fdrNo);
    letClosingRowsStand(db, AccountKind::FIXD, e.fdrNo);
    refuseEntryAfter(session, e);
    refuseChangedFigures(session, e, held);
    checkLoan(session, e, held.loans);
    posted.voucherNo = voucherToWrite(session, e);
    writeLegs(db, legs, posted.voucherNo, postingUser(session));
    if (e.loan) {
        // The loan's days to the day before the closing are its closing's
        // period, charged the interest taken here.
        SettleOwedToDate(db, kWriter, AccountKind::LOAN, e.loan->lno, e.closingDate.addDays(-1), I, std::nullopt,
                         double(posted.voucherNo), e.closingDate);
        db.exec(QStringLiteral("UPDATE LoanMast SET cl_Dt = ? WHERE Lno = ? AND FrmAcNo = ? AND FrmType = 'FIXD'"),
                {e.closingDate, e.loan->lno, e.fdrNo.trimmed()});
    }
    coverReceiptDays(db, e, R, posted.voucherNo);
    db.exec(QStringLiteral("UPDATE FDMaster SET Cl_Dt = ? WHERE FdrNo = ?"), {e.closingDate, e.fdrNo.trimmed()});
    writeScrollLine(session, e, N);
    t.commit();
    return posted;
}

FdPosted PostFdRenewal(Session& session, const FdClosingEntry& e, const FdNewReceipt& n)
{
    Database& db = session.db();
    if (!CheckDayOpen(session, e.closingDate))
        throw Refused(QStringLiteral("day not open"));
    checkFigureDates(session, e);
    const FdClosingTotals totals =
        CalcClosingTotals(e.amount, e.interest, e.afterMaturity, e.presentBalance, e.provision, e.paid, 0, 0);
    const double P = roundPaise(e.provision);
    const double R = totals.recent;
    const double T = totals.total;
    const double renewed = roundPaise(n.amount);
    if (renewed < 0)
        refuseWithNotice(session, kTitle, QStringLiteral("The amount renewed cannot be below 0."));
    if (renewed > T)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The amount renewed, %1, is more than the total payable, %2.")
                             .arg(numberText(renewed), numberText(T)));
    const double balance = roundPaise(T - renewed);
    if (P != 0 && e.provisionAc.isEmpty()) {
        Notice(session, QStringLiteral("Error"), QStringLiteral("Please give some Provision A/c"), MessageIcon::Critical);
        throw Refused(QStringLiteral("no provision head"));
    }
    const Receipt fd = openReceipt(session, e.fdrNo);
    if (fd.matures.isValid() && e.closingDate < fd.matures)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The receipt %1 matures on %2: it is renewed on or after its maturity.")
                             .arg(e.fdrNo, fd.matures.toString(kDate)));
    const QStringList loans = openLoansOn(db, e.fdrNo);
    if (!loans.isEmpty())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The receipt %1 secures the open loan %2: it cannot be renewed.")
                             .arg(e.fdrNo, loans.join(QStringLiteral(", "))));
    if (!FdSchemes().contains(n.scheme))
        refuseWithNotice(session, kTitle, QStringLiteral("Choose the scheme of the new receipt from the list."));
    if (!n.fdDate.isValid() || !n.asOfDate.isValid() || !n.matuDate.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Give the opening, as-of and maturity dates of the new receipt."));
    const QString newNo = n.fdrNo.trimmed();
    if (!n.proposed && (newNo.isEmpty() || FdReceiptNoInUse(db, newNo)))
        refuseWithNotice(session, QStringLiteral("Error"),
                         newNo.isEmpty() ? QStringLiteral("Give the new receipt number.")
                                         : QStringLiteral("A/c with this no. already exist, Try some another"));
    const PayoutKind* payout = payoutKind(e.payout);
    if (balance > 0) {
        if (!payout)
            refuseWithNotice(session, kTitle,
                             QStringLiteral("Choose how the part not renewed is paid: Cash/Bank or a transfer."));
        checkTransferAccount(session, e.payout, e.transferAcNo);
    }
    checkVoucherTyped(session, e);

    Heads h;
    // The old receipt's legs carry its own scheme's head, the new receipt's
    // leg the new scheme's.
    h.deposit = SettingHead(session, AccountKind::FIXD, fd.scheme.trimmed());
    h.interest = e.intAc.trimmed();
    // Interest moved with no head named on the screen posts to the
    // society's interest head (refused in words where it names none).
    if (h.interest.isEmpty() && roundPaise(R) != 0)
        h.interest = SettingHead(session, AccountKind::FIXD, QStringLiteral("Inte_Posting"));
    h.provision = e.provisionAc.trimmed();
    const QString newHead = SettingHead(session, AccountKind::FIXD, n.scheme.trimmed());

    QList<TranRow> legs;
    interestLegs(legs, e, h, P, R);
    if (balance > 0) {
        if (e.payout == FdPayout::CashBank) {
            legs << leg(e, TranCode::PayoutCash, AccountKind::FIXD, e.fdrNo, balance, 0, e.cashBank.trimmed(),
                        h.deposit, e.narration);
        } else {
            legs << leg(e, TranCode::PayoutTransfer, AccountKind::FIXD, e.fdrNo, balance, 0, QString(), h.deposit,
                        e.narration);
            legs << leg(e, QStringLiteral(""), e.payout, e.transferAcNo, 0, balance, QString(),
                        transferHead(session, e.payout, e.transferAcNo, true), e.narration);
        }
    }
    // The new number is known only at save: the two renewal legs are
    // completed then.
    legs << leg(e, TranCode::RenewalOld, AccountKind::FIXD, e.fdrNo, renewed, 0, QString(), h.deposit, QString());
    legs << leg(e, TranCode::RenewalNew, AccountKind::FIXD, QString(), 0, renewed, QString(), newHead, QString());
    checkHeads(session, legs);
    // The old receipt closes: a loan it secures keeps it unless the clerk
    // lets it go.
    CheckPledgedPayout(session, e.fdrNo, AccountKind::FIXD);

    FdPosted posted;
    Transaction t(db);
    const HeldReceipt held = holdReceipt(session, e.fdrNo);
    letClosingRowsStand(db, AccountKind::FIXD, e.fdrNo);
    refuseEntryAfter(session, e);
    refuseChangedFigures(session, e, held);
    if (!held.loans.isEmpty())
        refuseWithNotice(session, kTitle, QStringLiteral("A loan was secured on the receipt meanwhile: it cannot be "
                                                         "renewed."));
    posted.newFdrNo = TakeFdReceiptNo(db, newNo, n.proposed);
    TranRow& oldLeg = legs[legs.size() - 2];
    TranRow& newLeg = legs.last();
    oldLeg.Narration = QStringLiteral("Re-New to FDR No ") + posted.newFdrNo;
    newLeg.AcNo = posted.newFdrNo;
    newLeg.Narration = QStringLiteral("Re-New from FDR No ") + e.fdrNo.trimmed();
    posted.voucherNo = voucherToWrite(session, e);

    db.exec(QStringLiteral("INSERT INTO FDMaster (FdrNo, AcNo, Scheme, AType, Operated, Fd_Date, AsOfDate, Fd_Amt, "
                           "PMonth, PDay, Roi, Matu_Date, Matu_Amt, Op_Baldue, Mont_Amt, PastIntProv, PastIntPaid, "
                           "ExtDetail, TransferTo, TrAcNo, LastIntDate, RenewFrom) "
                           "SELECT ?, AcNo, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 0, '', ?, ?, ?, FdrNo FROM FDMaster "
                           "WHERE FdrNo = ?"),
            {posted.newFdrNo, n.scheme, fd.atype, fd.operated, n.fdDate, n.asOfDate, renewed, n.pMonth, n.pDay, n.roi,
             n.matuDate, roundPaise(n.matuAmt), roundPaise(n.montAmt), n.transferTo, n.trAcNo.trimmed(),
             // The new receipt's interest is reckoned from its opening, as
             // every opening writes it: the day before is its date.
             dateParam(n.fdDate.addDays(-1)), e.fdrNo.trimmed()});
    writeLegs(db, legs, posted.voucherNo, postingUser(session));
    coverReceiptDays(db, e, R, posted.voucherNo);
    db.exec(QStringLiteral("UPDATE FDMaster SET Cl_Dt = ?, RenewTo = ? WHERE FdrNo = ?"),
            {e.closingDate, posted.newFdrNo, e.fdrNo.trimmed()});
    writeScrollLine(session, e, balance);
    t.commit();
    return posted;
}

} // namespace kovira
