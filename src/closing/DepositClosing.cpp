#include "closing/DepositClosing.h"

#include "core/StringHelpers.h"
#include "ledger/LedgerDoor.h"
#include "ledger/PostingChecks.h"
#include "books/ScrollRegister.h"
#include "core/AmountInWords.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "core/clsINI.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountLookups.h"
#include "ledger/CountedFigures.h"
#include "ledger/Interest.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "loans/LoanClosing.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherReport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <cmath>
#include <functional>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Deposit Closing");
const QString kWriter = QStringLiteral("Deposit closing");
const QString kDate = QStringLiteral("dd/MM/yyyy");

const QList<ClosingKindDef>& kinds()
{
    static const QList<ClosingKindDef> list{
        {AccountKind::PIPG, QStringLiteral("PipdaMas"), QStringLiteral("Num"), QStringLiteral("Op_Depo"),
         QStringLiteral("DailyPosting"), WriterCode::PCLO, QStringLiteral("Closing of Daily Deposit A/c"),
         QStringLiteral("Daily Deposit Payment")},
        {AccountKind::PIMA, QStringLiteral("PimaMast"), QStringLiteral("Num"), QStringLiteral("Op_Depo"),
         QStringLiteral("MonthlyPosting"), WriterCode::PCLO, QStringLiteral("Closing of Monthly Deposit A/c"),
         QStringLiteral("Monthly Deposit Payment")},
        {AccountKind::SAVE, QStringLiteral("SaveMast"), QStringLiteral("Sno"), QStringLiteral("Op_Baldue"),
         QStringLiteral("SavePosting"), WriterCode::SCLO, QStringLiteral("Closing of Saving A/c"),
         QStringLiteral("Saving Account Close")},
        {AccountKind::OMSV, QStringLiteral("OMSaveMast"), QStringLiteral("Sno"), QStringLiteral("Op_Baldue"),
         QStringLiteral("SavePosting"), WriterCode::OMCL, QStringLiteral("Closing of Other Misc. Saving A/c"),
         QStringLiteral("Spl.Saving Close")},
        {AccountKind::DSAV, QStringLiteral("DSaveMast"), QStringLiteral("Sno"), QStringLiteral("Op_Baldue"),
         QStringLiteral("SavePosting"), WriterCode::DSCL, QStringLiteral("Closing of Dividend Saving A/c"),
         QStringLiteral("Div.Saving Close")},
    };
    return list;
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString policy(Session& session, const QString& section, const QString& key, const QString& def = QString())
{
    return session.PolicyIni.GetValue(section, key, def);
}

// A setting read as a number: empty is 0, anything else must be one.
} // namespace

const ClosingKindDef* closingKind(const QString& kind)
{
    for (const ClosingKindDef& k : kinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

const QStringList& ClosingTransferTexts()
{
    static const QStringList texts{QStringLiteral("Cash/Bank"), QStringLiteral("Saving"), QStringLiteral("Loan"),
                                   QStringLiteral("Compulsory Saving"), QStringLiteral("Monthly Recoring")};
    return texts;
}

ClosingAccount LoadClosingAccount(Session& session, const QString& kind, const QString& acNo, bool hold)
{
    const ClosingKindDef* k = closingKind(kind);
    if (!k)
        throw KoviraError(QStringLiteral("\"%1\" is not a kind of account that closes here.").arg(kind));
    Database& db = session.db();
    const QString no = acNo.trimmed();
    ClosingAccount a;
    // The master's row with what its interest record starts from (the
    // interest runs' opening date and the last interest date), read once.
    const InterestMaster* im = InterestMasterOf(kind);
    const bool sameMaster = im && SameName(im->table, k->table) && !im->runOpened.isEmpty();
    // (Its statements kept prepared: the screen and the posting ask them of
    // every account they close.)
    const QList<QSqlRecord> master =
        db.records(QStringLiteral("SELECT Name, Op_Prod, %1, Roi, Op_Dt, Cl_Dt%5 FROM %2 WHERE %3 = ?%4")
                       .arg(k->openingColumn, k->table, k->key, hold ? HeldRowsSuffix(db, k->table) : QString(),
                            sameMaster ? QStringLiteral(", LastIntDate, ") + im->runOpened : QString()),
                   {no});
    if (master.isEmpty())
        return a;
    const QSqlRecord& m = master.first();
    a.found = true;
    a.name = textOf(m.value(0));
    a.openingProduct = m.value(1).toDouble();
    a.roi = m.value(3).toDouble();
    a.opened = storedDate(m.value(4));
    a.closed = !m.value(5).isNull();
    a.interestFrom = sameMaster ? ChargeStartOf(storedDate(m.value(6)), storedDate(m.value(7)))
                                : ReadInterestCover(db, kind, no).start;

    // The rows: the collection ledger of a daily deposit, the ledger of the
    // other kinds. Opening rows ("**") are the opening deposit when there are
    // any; an opening kept only in the master's column counts otherwise.
    const bool daily = kind == AccountKind::PIPG;
    const QString from = daily ? QStringLiteral("PipgTran WHERE Num = ?") : QStringLiteral("TranMast WHERE M_Type = ? AND AcNo = ?");
    const QVariantList params = daily ? QVariantList{no} : QVariantList{kind, no};
    const QList<QSqlRecord> sums = db.records(QStringLiteral("SELECT SUM(CASE WHEN TranType = '**' THEN 1 ELSE 0 END), "
                                                             "SUM(CASE WHEN TranType = '**' THEN COALESCE(Cr_Amt, 0) "
                                                             "- COALESCE(Dr_Amt, 0) END), "
                                                             "SUM(CASE WHEN COALESCE(TranType, '') <> '**' THEN Cr_Amt "
                                                             "END), "
                                                             "SUM(CASE WHEN COALESCE(TranType, '') <> '**' THEN Dr_Amt "
                                                             "END) FROM %1")
                                                  .arg(from),
                                              params);
    const QSqlRecord& s = sums.first();
    a.openingDeposit =
        s.value(0).toInt() > 0 ? roundPaise(s.value(1).toDouble()) : roundPaise(m.value(2).toDouble());
    // A daily deposit's column holds what the last year end carried, which
    // its collection rows up to that day already give: only what differs
    // from them was keyed into the column alone.
    if (daily && s.value(0).toInt() == 0) {
        if (const QDate carriedAt = BooksClosedTo(db); carriedAt.isValid())
            a.openingDeposit = roundPaise(
                a.openingDeposit
                - db.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0)), 0) "
                                           "FROM PipgTran WHERE Num = ? AND TranDate <= ?"),
                            {no, carriedAt})
                      .toDouble());
    }
    if (!s.value(2).isNull())
        a.credits = roundPaise(s.value(2).toDouble());
    if (!s.value(3).isNull())
        a.debits = roundPaise(s.value(3).toDouble());
    if (daily) {
        // The interest the transfer posted to the account's ledger rows: the
        // sheet never holds it, and it is the holder's.
        a.postedInterest = roundPaise(
            db.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0)), 0) FROM TranMast "
                                     "WHERE M_Type = ? AND AcNo = ? AND RptMod = ? AND TranType = ?"),
                      {AccountKind::PIPG, no, AccountKind::PIPG, TranCode::Interest})
                .toDouble()) + 0.0;
        if (a.postedInterest != 0)
            a.credits = roundPaise(a.credits.value_or(0) + a.postedInterest);
    }
    a.totalDeposit = roundPaise(a.openingDeposit + a.credits.value_or(0) - a.debits.value_or(0));
    return a;
}

double ClosingCommission(double rate, double totalDeposit, double withdrawals, bool onWithdrawals)
{
    double c = roundHalfEvenWhole(rate * totalDeposit / 100);
    if (onWithdrawals)
        c += roundHalfEvenWhole(rate * withdrawals / 100);
    return c;
}

namespace {

[[noreturn]] void refuseLoans(Session& session, const QString& acNo, const QStringList& loans)
{
    refuseWithNotice(session, kTitle,
                     QStringLiteral("The deposit %1 secures more than one open loan (%2): close the loans but one "
                                    "first.")
                         .arg(acNo.trimmed(), loans.join(QStringLiteral(", "))));
}

double loanBalance(Database& db, const QString& lno, const QDate& date)
{
    return accountBalance(db, AccountKind::LOAN, lno, date);
}

} // namespace

std::optional<ClosingLoan> LoadDepositLoan(Session& session, const QString& kind, const QString& acNo,
                                           const QDate& closingDate)
{
    Database& db = session.db();
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, p.Code FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = "
                                          "l.LoanType WHERE l.FrmType = ? AND l.FrmAcNo = ? AND l.Cl_Dt IS NULL "
                                          "ORDER BY l.Lno"),
                           {kind, acNo.trimmed()});
    if (!q.next())
        return std::nullopt;
    ClosingLoan loan;
    loan.lno = textOf(q.value(0));
    loan.section = QStringLiteral("LOAN") + textOf(q.value(1));
    QStringList all{loan.lno};
    while (q.next())
        all << textOf(q.value(0));
    if (all.size() > 1)
        refuseLoans(session, acNo, all);
    loan.balance = roundPaise(-loanBalance(db, loan.lno, closingDate));
    // The days its record has not covered, to the day before the closing,
    // by the rule every charge of a loan follows (its month of sanction
    // by its factor once).
    loan.interest = roundPaise(LoanInterestToDate(session, loan.lno, closingDate)) + 0.0;
    return loan;
}

double ClosingStoredInterest(Session& session, const QString& kind, const QString& acNo, const QDate& closingDate,
                             const QDate& interestTo)
{
    return ClosingRunsOwed(session.db(), kind, acNo, interestTo.isValid() ? interestTo : closingDate, closingDate)
        .amount;
}

double ClosingPayable(const DepositClosingEntry& e)
{
    const double depositPayable =
        roundPaise(e.totalDeposit + e.interest + e.storedInterest - (e.stationery + e.commission));
    return roundPaise(depositPayable - (e.loanInterest + e.loan));
}

namespace {

// The master and the head of the kind a balance is moved into.
struct TransferKind {
    const char* text;
    const char* kind;
    const char* table;
    const char* key;
    const char* section;
    const char* headKey;
};
const TransferKind kTransfers[] = {
    {"Saving", "SAVE", "SaveMast", "Sno", "SAVE", "SavePosting"},
    {"Loan", "LOAN", "LoanMast", "Lno", nullptr, nullptr},
    {"Compulsory Saving", "CSAV", "CsavMast", "CsNo", "CSAV", "SavePosting"},
    {"Monthly Recoring", "PIMA", "PimaMast", "Num", "PIMA", "MonthlyPosting"},
};

const TransferKind* transferKind(const QString& text)
{
    for (const TransferKind& t : kTransfers)
        if (text == QLatin1String(t.text))
            return &t;
    return nullptr;
}

// A head a leg must name: never NULL, so that an empty one is refused.
QString named(const QString& head)
{
    const QString h = head.trimmed();
    return h.isNull() ? QStringLiteral("") : h;
}


struct PipgLeg {
    QString type;
    double cr = 0, dr = 0;
    QString crAc, drAc;
    bool withAgent = true;
};

struct Plan {
    std::optional<LoanClearing> loan;   // written first
    QStringList loanHeads;
    QList<TranRow> legs;
    QList<PipgLeg> pipg;
    bool scroll = false;
};

class ClosingPoster {
public:
    ClosingPoster(Session& session, const DepositClosingEntry& e) : m_session(session), m_e(e)
    {
        m_kind = closingKind(e.kind);
        if (!m_kind)
            throw KoviraError(QStringLiteral("\"%1\" is not a kind of account that closes here.").arg(e.kind));
    }

    DepositClosingPosted post()
    {
        Session& session = m_session;
        Database& db = session.db();
        const QString no = m_e.acNo.trimmed();
        checkEntry();
        RequireHead(session, m_e.depositHead, QStringLiteral("The deposit's head"));
        const Plan plan = makePlan();
        for (const QString& head : plan.loanHeads)
            RequireHead(session, head, QStringLiteral("The loan's head"));
        RequireLegHeads(session, plan.legs);
        checkVoucherTyped();
        // The deposit may be the security of other loans: the loan it repays
        // here closes with it.
        CheckPledgedPayout(session, no, m_e.kind, clearsLoan() ? QStringList{m_e.loanNo.trimmed()} : QStringList(),
                           m_e.pledgeConsent);

        DepositClosingPosted posted;
        posted.payable = m_payable;
        Transaction t(db);
        // Held as they are read: a closing of the account, or of its loan,
        // at another desk is waited for and then seen.
        letClosingRowsStand(db, m_e.kind, no);
        checkAccountNow();
        checkLoanNow(true);
        checkLoanFiguresNow();
        // The account holds no entry after the closing's day (nor does the
        // loan it repays: ClearLoanAtClosing).
        if (const QString why = EntryAfterClosingRefusal(db, m_e.kind, no, m_e.closingDate); !why.isEmpty())
            refuse(why);
        posted.voucherNo = takeVoucherNo();
        if (plan.scroll) {
            ScrollLine line;
            line.tranDate = m_e.closingDate;
            line.scrollType = QStringLiteral("Payment");
            line.scrollNo = m_e.scrollNo;
            line.mType = m_e.kind;
            line.acNo = no;
            line.drAmt = m_payable;
            line.narration = m_kind->scrollNarration;
            line.paidByLedger = true;
            SaveScrollLine(session, line, m_e.proposedScrollNo);
        }
        const QVariant user = postingUser(session);
        if (plan.loan) {
            LoanClearing c = *plan.loan;
            c.recNo = double(posted.voucherNo);
            c.addUser = user;
            // The loan's days to the day before the closing are its closing's
            // period, charged the interest taken here.
            SettleOwedToDate(db, kWriter, AccountKind::LOAN, c.lno, m_e.closingDate.addDays(-1), m_loanInterest,
                             std::nullopt, c.recNo, m_e.closingDate);
            ClearLoanAtClosing(session, c);
        }
        for (TranRow r : plan.legs) {
            r.Rec_No = double(posted.voucherNo);
            r.AddUser = user;
            insertTranRow(db, r);
        }
        for (const PipgLeg& l : plan.pipg)
            db.exec(QStringLiteral("INSERT INTO PipgTran (Rec_No, M_Type, Num, Ano, TranDate, TranTime, TranType, Cr_Amt, "
                                   "Dr_Amt, Cr_Ac, Dr_Ac, RptMod, AddUser) VALUES (?, 'PIPG', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?)"),
                    {double(posted.voucherNo), no, l.withAgent ? QVariant(m_e.agentNo.trimmed()) : QVariant(),
                     m_e.closingDate, QTime::currentTime(), l.type, roundPaise(l.cr), roundPaise(l.dr), l.crAc, l.drAc,
                     WriterCode::PCLO, user});
        // The days the interest ran to are the closing's period, paid the
        // interest of the closing; the account then takes no further charge.
        // The stored runs' rows it pays are settled with it.
        SettleOwedToDate(db, kWriter, m_e.kind, no, interestEnd(), m_paidInterest, m_stored,
                         double(posted.voucherNo), m_e.closingDate);
        db.exec(QStringLiteral("UPDATE %1 SET Cl_Dt = ? WHERE %2 = ?").arg(m_kind->table, m_kind->key),
                {m_e.closingDate, no});
        t.commit();
        return posted;
    }

private:
    void refuse(const QString& text) { refuseWithNotice(m_session, kTitle, text); }

    // The loan the deposit secures closes with it, whatever it still owes:
    // its principal repaid already, it pays its interest from the deposit;
    // paid ahead or beyond its principal, the deposit takes back what it was
    // paid over.
    bool clearsLoan() const { return m_loan > 0 || !m_e.loanNo.trimmed().isEmpty(); }
    // What the deposit gives up to the loan (below 0: takes back from it).
    double toLoan() const { return roundPaise(m_loan + m_loanInterest); }

    // The last day the closing settles.
    QDate interestEnd() const { return m_e.interestTo.isValid() ? m_e.interestTo : m_e.closingDate; }

    void checkEntry()
    {
        Session& session = m_session;
        if (m_e.acNo.trimmed().isEmpty())
            refuse(QStringLiteral("There is no account to close."));
        if (!m_e.closingDate.isValid())
            refuse(QStringLiteral("Give the closing date."));
        if (!CheckDayOpen(session, m_e.closingDate))
            throw Refused(QStringLiteral("day not open"));
        if (session.WorkingDate.isValid() && m_e.closingDate > session.WorkingDate) {
            ShowMessage(session, 43, MsgOk, QString(), MsgCrit);
            throw Refused(QStringLiteral("after the working date"));
        }
        if (m_e.figuresDate != m_e.closingDate || roundPaise(m_e.figuresRoi) != roundPaise(m_e.roi))
            refuse(QStringLiteral("The interest and the loan were not worked out for the closing date %1 and the rate "
                                  "on the screen: leave the closing date again so that they are.")
                       .arg(m_e.closingDate.toString(kDate)));
        m_interest = roundPaise(m_e.interest);
        m_stored = roundPaise(m_e.storedInterest);
        // The runs stored and not posted are paid with the closing, as the
        // figures counted them.
        if (const double now = ClosingStoredInterest(session, m_e.kind, m_e.acNo, m_e.closingDate, m_e.interestTo);
            roundPaise(now) != m_stored)
            refuse(QStringLiteral("The interest runs stored for the account and not posted come to %1, not %2 as the "
                                  "figures counted: leave the closing date again so that they are worked out afresh. "
                                  "Nothing was written.")
                       .arg(numberText(now), numberText(m_stored)));
        m_paidInterest = roundPaise(m_interest + m_stored);
        m_commission = roundPaise(m_e.commission);
        m_stationery = roundPaise(m_e.stationery);
        m_loan = roundPaise(m_e.loan);
        m_loanInterest = roundPaise(m_e.loanInterest);
        m_payable = ClosingPayable(m_e);
        // The interest on the loan is below 0 when the loan received interest
        // ahead of its days: the clearing gives it back.
        for (const auto& [value, what] : {std::pair{m_interest, "interest"}, std::pair{m_commission, "commission"},
                                          std::pair{m_stationery, "stationery charge"}})
            if (value < 0)
                refuse(QStringLiteral("The %1 cannot be below 0.").arg(QLatin1String(what)));
        if (m_loan > 0 && m_e.loanNo.trimmed().isEmpty())
            refuse(QStringLiteral("The loan on the deposit is not known: leave the closing date again."));
        if (!clearsLoan() && m_loanInterest != 0)
            refuse(QStringLiteral("There is interest on a loan but no loan on the deposit: clear the interest on the "
                                  "loan."));
        if (roundPaise(m_e.totalDeposit) < roundPaise(m_loan + m_loanInterest))
            refuse(QStringLiteral("You have to Clear your loan against Daily Deposit First"));
        if (m_payable < 0)
            refuse(QStringLiteral("The amount payable, %1, is below 0: the deductions are more than the deposit.")
                       .arg(numberText(m_payable)));
        const bool daily = m_e.kind == AccountKind::PIPG;
        m_transfer = daily ? transferKind(m_e.transferTo) : nullptr;
        if (daily && !m_transfer && m_e.transferTo != QLatin1String("Cash/Bank"))
            refuse(QStringLiteral("Choose where the amount payable goes (Bal.Transfer to)."));
        if (m_transfer && m_payable > 0) {
            const QString target = m_e.transferAcNo.trimmed();
            if (target.isEmpty())
                refuse(QStringLiteral("Give the account that receives the amount payable."));
            QSqlQuery a = m_session.db().query(QStringLiteral("SELECT Cl_Dt FROM %1 WHERE %2 = ?")
                                                   .arg(QLatin1String(m_transfer->table), QLatin1String(m_transfer->key)),
                                               {target});
            if (!a.next())
                refuse(QStringLiteral("There is no %1 account %2.").arg(QLatin1String(m_transfer->text), target));
            if (!a.value(0).isNull())
                refuse(QStringLiteral("The %1 account %2 is closed.").arg(QLatin1String(m_transfer->text), target));
        }
        checkLoanNow(false);
    }

    // The loan shown must be the one the deposit secures now; inside the
    // transaction (`hold`) it is held.
    void checkLoanNow(bool hold)
    {
        const QStringList loans = OpenLoansSecuredOn(m_session.db(), m_e.kind, m_e.acNo, hold);
        if (loans.size() > 1)
            refuseLoans(m_session, m_e.acNo, loans);
        const QString now = loans.isEmpty() ? QString() : loans.first();
        const QString shown = clearsLoan() ? m_e.loanNo.trimmed() : QString();
        if (!SameName(shown, now))
            refuse(now.isEmpty() ? QStringLiteral("The loan %1 on the deposit was closed meanwhile: leave the closing "
                                                  "date again.")
                                       .arg(shown)
                                 : QStringLiteral("The deposit secures the open loan %1, which the figures do not "
                                                  "clear: leave the closing date again.")
                                       .arg(now));
    }

    // Inside the transaction, the loan held: its balance and interest are
    // what the figures counted.
    void checkLoanFiguresNow()
    {
        if (!m_e.loanCounted)
            return;
        const std::optional<ClosingLoan> now =
            LoadDepositLoan(m_session, m_e.kind, m_e.acNo, m_e.closingDate);
        if (!now || !SameName(now->lno, m_e.loanCounted->lno))
            return;  // checkLoanNow says so
        const QString loan = QStringLiteral("LOAN ") + now->lno;
        if (const QString why = CountedFiguresRefusal(
                {{QStringLiteral("the balance of %1 is").arg(loan), m_e.loanCounted->balance, now->balance},
                 {QStringLiteral("the interest of %1 to the closing comes to").arg(loan), m_e.loanCounted->interest,
                  now->interest}});
            !why.isEmpty())
            refuse(why);
    }

    // Inside the transaction: the account is still open and holds what the
    // screen read.
    void checkAccountNow()
    {
        const ClosingAccount a = LoadClosingAccount(m_session, m_e.kind, m_e.acNo, true);
        if (!a.found)
            refuse(QStringLiteral("There is no account %1: nothing was written.").arg(m_e.acNo.trimmed()));
        if (a.closed)
            refuse(QStringLiteral("The account %1 is closed already: nothing was written.").arg(m_e.acNo.trimmed()));
        if (a.totalDeposit != roundPaise(m_e.totalDeposit))
            refuse(QStringLiteral("The deposit of the account is %1 now, not %2 as shown: close the screen and open the "
                                  "closing again.")
                       .arg(numberText(a.totalDeposit), numberText(m_e.totalDeposit)));
        // The interest shown covers the days from its first day: another
        // desk's run or clearing may have covered some of them since.
        if (m_e.interestFrom.isValid() && a.interestFrom != m_e.interestFrom)
            refuse(QStringLiteral("The interest shown runs from %1, but the interest of the account %2 is reckoned "
                                  "to %3 now: leave the closing date again so that it is worked out afresh. Nothing "
                                  "was written.")
                       .arg(m_e.interestFrom.toString(kDate), m_e.acNo.trimmed(),
                            a.interestFrom.addDays(-1).toString(kDate)));
    }

    void checkVoucherTyped()
    {
        if (m_e.voucherNo < 0)
            refuse(QStringLiteral("A voucher number cannot be below 0."));
        if (m_e.voucherNo > 0 && m_e.voucherNo != m_e.proposedVoucherNo
            && NumberSeries::inUse(m_session.db(), voucherSeries(m_session, m_kind->rptMod), m_e.voucherNo))
            refuse(QStringLiteral("The voucher number %1 is already given to another closing: leave the number proposed "
                                  "or type one that is free.")
                       .arg(m_e.voucherNo));
    }

    qint64 takeVoucherNo()
    {
        Database& db = m_session.db();
        const NumberSeriesDef series = voucherSeries(m_session, m_kind->rptMod);
        if (m_e.voucherNo <= 0 || m_e.voucherNo == m_e.proposedVoucherNo)
            return takeProposedNumber(m_session, series, std::max<qint64>(m_e.voucherNo, 0));
        if (!NumberSeries::claim(db, series, m_e.voucherNo))
            refuse(QStringLiteral("The voucher number %1 is already given to another closing: leave the number proposed "
                                  "or type one that is free.")
                       .arg(m_e.voucherNo));
        return m_e.voucherNo;
    }

    TranRow leg(const QString& kind, const QString& acNo, const QString& type, double cr, double dr, const QString& crAc,
                const QString& drAc) const
    {
        TranRow r;
        r.M_Type = kind;
        r.AcNo = acNo.trimmed();
        r.TranDate = m_e.closingDate;
        r.TranType = type;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = crAc;
        r.Dr_Ac = drAc;
        r.RptMod = m_kind->rptMod;
        return r;
    }

    Plan makePlan()
    {
        if (m_e.kind == AccountKind::PIPG)
            return dailyPlan();
        if (m_e.kind == AccountKind::PIMA)
            return monthlyPlan();
        return savingPlan();
    }

    // The loan on the deposit cleared with the closing: its heads checked
    // before anything is written.
    LoanClearing loanClearing(Plan& p, const QString& interestKind, bool closingHeads, const QString& counterHead,
                              QString* loanHead)
    {
        const LoanClearingHeads h = LoanHeadsOf(m_session, m_e.loanNo);
        *loanHead = named(h.loan);
        p.loanHeads << *loanHead;
        if (m_loanInterest != 0)
            p.loanHeads << named(h.interest);
        LoanClearing c;
        c.lno = m_e.loanNo.trimmed();
        c.date = m_e.closingDate;
        c.rptMod = m_kind->rptMod;
        c.principal = m_loan;
        c.interest = m_loanInterest;
        c.interestKind = interestKind;
        c.interestType = TranCode::Interest;
        c.closingType = TranCode::ClosingSettlement;
        c.closingHeads = closingHeads;
        c.closingCounterHead = counterHead;
        return c;
    }

    // A daily or monthly deposit's stationery, commission and interest, each
    // a leg of the deposit's own (`own` writes it), in that order.
    using OwnLeg =
        std::function<void(const QString& type, double cr, double dr, const QString& crAc, const QString& drAc)>;
    void chargesAndInterest(const OwnLeg& own, const QString& dep) const
    {
        if (m_stationery > 0)
            own(TranCode::Stationery, 0, m_stationery, dep, named(m_e.stationeryHead));
        if (m_commission > 0)
            own(TranCode::Commission, 0, m_commission, dep, named(m_e.commissionHead));
        if (m_paidInterest > 0)
            own(TranCode::Interest, m_paidInterest, 0, dep, named(m_e.interestHead));
    }

    Plan dailyPlan()
    {
        Plan p;
        const QString no = m_e.acNo.trimmed();
        const QString dep = named(m_e.depositHead);
        const QString agent = m_e.agentNo.trimmed();
        const auto own = [&](const QString& type, double cr, double dr, const QString& crAc, const QString& drAc) {
            TranRow r = leg(AccountKind::PIPG, no, type, cr, dr, crAc, drAc);
            r.Sid = 0;
            r.Ano = agent;
            p.legs << r;
            p.pipg << PipgLeg{type, cr, dr, crAc, drAc, true};
        };
        // The interest posted to the ledger alone comes onto the sheet, which
        // then pays it out with the rest.
        if (const double posted = LoadClosingAccount(m_session, AccountKind::PIPG, no).postedInterest; posted != 0)
            p.pipg << PipgLeg{TranCode::Interest, std::max(posted, 0.0), std::max(-posted, 0.0), dep,
                              named(m_e.interestHead), true};
        if (clearsLoan()) {
            QString loanHead;
            p.loan = loanClearing(p, AccountKind::LOAN, true, dep, &loanHead);
            if (toLoan() > 0)
                p.pipg << PipgLeg{TranCode::ClosingSettlement, 0, toLoan(), loanHead, dep, false};
            else if (toLoan() < 0)
                p.pipg << PipgLeg{TranCode::ClosingSettlement, -toLoan(), 0, dep, loanHead, false};
        }
        chargesAndInterest(own, dep);
        if (m_payable > 0) {
            if (!m_transfer) {
                own(TranCode::Payout, 0, m_payable, dep, named(m_e.cashHead));
                p.scroll = m_e.scrollNo > 0;
            } else {
                const QString target = m_e.transferAcNo.trimmed();
                const QString targetHead = named(
                    m_transfer->section ? policy(m_session, QLatin1String(m_transfer->section), QLatin1String(m_transfer->headKey)).trimmed()
                                        : LoanHeadsOf(m_session, target).loan);
                const bool saving = QLatin1String(m_transfer->kind) == AccountKind::SAVE;
                TranRow d = leg(AccountKind::PIPG, no, TranCode::Payout, 0, m_payable, dep, QString());
                d.Sid = 0;
                d.Ano = agent;
                if (saving)
                    d.Narration = QStringLiteral("Trans.To Saving ") + target;
                p.legs << d;
                TranRow t = leg(QLatin1String(m_transfer->kind), target, QStringLiteral(""), m_payable, 0, targetHead,
                                QString());
                t.Sid = 0;
                t.Ano = QStringLiteral("");
                if (saving)
                    t.Narration = QStringLiteral("Trans.From Saving ") + no;
                p.legs << t;
                p.pipg << PipgLeg{TranCode::Payout, 0, m_payable, dep, targetHead, true};
            }
        }
        return p;
    }

    Plan monthlyPlan()
    {
        Plan p;
        const QString no = m_e.acNo.trimmed();
        const QString dep = named(m_e.depositHead);
        const auto own = [&](const QString& type, double cr, double dr, const QString& crAc, const QString& drAc) {
            TranRow r = leg(AccountKind::PIMA, no, type, cr, dr, crAc, drAc);
            r.Sid = 0;
            p.legs << r;
        };
        if (clearsLoan()) {
            // The interest goes on the loan's interest twin; the principal
            // clears the loan account, and the deposit gives up both: its own
            // "C" leg carries the heads, so that the loan head and the
            // deposit head move by loan and interest together.
            QString loanHead;
            p.loan = loanClearing(p, QStringLiteral("LONI"), false, QString(), &loanHead);
            if (toLoan() > 0)
                own(TranCode::ClosingSettlement, 0, toLoan(), dep, loanHead);
            else if (toLoan() < 0)
                own(TranCode::ClosingSettlement, -toLoan(), 0, loanHead, dep);
        }
        chargesAndInterest(own, dep);
        if (m_payable > 0) {
            own(TranCode::Payout, 0, m_payable, dep, named(m_e.cashHead));
            p.scroll = m_e.scrollNo > 0;
        }
        return p;
    }

    Plan savingPlan()
    {
        Plan p;
        const QString kind = m_e.kind;
        const QString no = m_e.acNo.trimmed();
        const QString dep = named(m_e.depositHead);
        const QString cash = named(m_e.cashHead);
        const bool direct = kind == AccountKind::SAVE
                            && policy(m_session, AccountKind::SAVE, QStringLiteral("ClosingHawalaType")) != QLatin1String("0");
        const auto add = [&](TranRow r) {
            r.TranTime = QTime::currentTime();
            r.Chq_No = m_e.chqNo.trimmed();
            p.legs << r;
        };
        if (m_paidInterest > 0) {
            if (direct)
                add(leg(QStringLiteral("SAVI"), no, TranCode::Interest, m_paidInterest, 0, cash, named(m_e.interestHead)));
            else
                add(leg(kind, no, TranCode::ClosingInterest, m_paidInterest, 0, dep, named(m_e.interestHead)));
        }
        if (m_stationery > 0)
            add(leg(kind, no, TranCode::Stationery, 0, m_stationery, dep, named(m_e.stationeryHead)));
        // The commission and a loan that lowered the payable leave the
        // account as well, as they do a daily deposit.
        if (m_commission > 0)
            add(leg(kind, no, TranCode::Commission, 0, m_commission, dep, named(m_e.commissionHead)));
        if (clearsLoan()) {
            QString loanHead;
            p.loan = loanClearing(p, AccountKind::LOAN, true, dep, &loanHead);
            if (toLoan() != 0)
                add(leg(kind, no, TranCode::ClosingSettlement, std::max(0.0, -toLoan()), std::max(0.0, toLoan()),
                        QString(), QString()));
        }
        if (direct) {
            const double paid = roundPaise(m_payable - m_paidInterest);
            if (paid > 0)
                add(leg(kind, no, TranCode::ClosingSettlement, 0, paid, dep, cash));
        } else if (m_payable > 0) {
            add(leg(kind, no, TranCode::ClosingAmount, 0, m_payable, dep, cash));
        }
        p.scroll = m_payable > 0 && m_e.scrollNo > 0;
        return p;
    }

    Session& m_session;
    const DepositClosingEntry& m_e;
    const ClosingKindDef* m_kind = nullptr;
    const TransferKind* m_transfer = nullptr;
    double m_stored = 0, m_paidInterest = 0;
    double m_interest = 0, m_commission = 0, m_stationery = 0, m_loan = 0, m_loanInterest = 0, m_payable = 0;
};

DepositClosingPosted postKind(Session& session, const DepositClosingEntry& e, const QString& kind)
{
    if (e.kind != kind)
        throw KoviraError(QStringLiteral("A closing of kind %1 was handed to the posting of kind %2.").arg(e.kind, kind));
    const SettingsReadOnce settings(session.PolicyIni);
    return ClosingPoster(session, e).post();
}

} // namespace

DepositClosingPosted PostDailyClosing(Session& session, const DepositClosingEntry& e)
{
    return postKind(session, e, AccountKind::PIPG);
}

DepositClosingPosted PostMonthlyClosing(Session& session, const DepositClosingEntry& e)
{
    return postKind(session, e, AccountKind::PIMA);
}

DepositClosingPosted PostSavingClosing(Session& session, const DepositClosingEntry& e)
{
    return postKind(session, e, AccountKind::SAVE);
}

DepositClosingPosted PostOtherSavingClosing(Session& session, const DepositClosingEntry& e)
{
    return postKind(session, e, AccountKind::OMSV);
}

DepositClosingPosted PostDividendSavingClosing(Session& session, const DepositClosingEntry& e)
{
    return postKind(session, e, AccountKind::DSAV);
}

DepositClosingPosted PostDepositClosing(Session& session, const DepositClosingEntry& e)
{
    if (e.kind == AccountKind::PIPG)
        return PostDailyClosing(session, e);
    if (e.kind == AccountKind::PIMA)
        return PostMonthlyClosing(session, e);
    if (e.kind == AccountKind::SAVE)
        return PostSavingClosing(session, e);
    if (e.kind == AccountKind::OMSV)
        return PostOtherSavingClosing(session, e);
    if (e.kind == AccountKind::DSAV)
        return PostDividendSavingClosing(session, e);
    throw KoviraError(QStringLiteral("\"%1\" is not a kind of account that closes here.").arg(e.kind));
}

bool PrintSavingKindClosingVoucher(Session& session, const DepositClosingEntry& e)
{
    Voucher v;
    VoucherRecord& r = v.record;
    for (const char* f : {"Sno", "Name", "TranDate", "Amount1", "Amount2", "Amount3", "PblAmt", "InWords"})
        r.addText(QString::fromLatin1(f));
    const double payable = ClosingPayable(e);
    r.setText(QStringLiteral("Sno"), e.acNo.trimmed());
    r.setText(QStringLiteral("Name"), GetAccountName(session, e.acNo.trimmed(), e.kind));
    r.setText(QStringLiteral("TranDate"), e.closingDate.toString(kDate));
    r.setText(QStringLiteral("Amount1"), numberText(e.totalDeposit));
    r.setText(QStringLiteral("Amount2"), numberText(e.interest));
    r.setText(QStringLiteral("Amount3"), numberText(e.stationery));
    r.setText(QStringLiteral("PblAmt"), numberText(payable));
    r.setText(QStringLiteral("InWords"), AmountInWords(payable, QStringLiteral("Rs"), session.Language));
    v.captions.insert(QStringLiteral("Label1"), societyName(session));
    v.captions.insert(QStringLiteral("lblCashBk"), e.cashHead);
    v.captions.insert(QStringLiteral("lblNarration"), e.narration);
    return printVoucher(session, v, rptSavReceipt);
}

} // namespace kovira
