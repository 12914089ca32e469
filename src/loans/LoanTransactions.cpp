#include "loans/LoanTransactions.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/LedgerDoor.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "ledger/CountedFigures.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/Interest.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kovira {

namespace {

const QString kBatchTitle = QStringLiteral("Loan Transaction Advance");
const QString kClosingTitle = QStringLiteral("Loan Closing");

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// An open loan: no closing date. The old data marks some open loans with the
// closing date 1 January 1947.
const char* kOpenLoan = "(l.cl_Dt IS NULL OR l.cl_Dt = ?)";
QVariant openMark()
{
    return dateParam(QDate(1947, 1, 1));
}

QList<LoanListRow> listLoans(Database& db, const QString& where, QVariantList params, const QString& order)
{
    const SqlFragment balances = accountBalancesSql(AccountKind::LOAN, QDate());
    QVariantList all = balances.params;
    all << params;
    QSqlQuery q = db.query(QStringLiteral("SELECT m.EmpNo, l.Lno, m.Name, COALESCE(b.Balance, 0) "
                                          "FROM LoanMast l INNER JOIN MMMember m ON m.Mno = l.Mno "
                                          "LEFT JOIN (%1) b ON b.AcNo = l.Lno WHERE %2 ORDER BY %3")
                               .arg(balances.sql, where, order),
                           all);
    QList<LoanListRow> rows;
    while (q.next())
        rows.append({text(q.value(0)), text(q.value(1)), q.value(2).isNull() ? QString() : q.value(2).toString(),
                     roundPaise(q.value(3).toDouble())});
    return rows;
}

struct LoanRow {
    QString lno;
    QString product;
    bool found = false;
    bool closed = false;
};

LoanRow readLoan(Database& db, const QString& lno)
{
    LoanRow r;
    QSqlQuery q = db.query(QStringLiteral("SELECT Lno, LoanType, cl_Dt FROM LoanMast WHERE Lno = ?"), {lno.trimmed()});
    if (!q.next())
        return r;
    r.found = true;
    r.lno = text(q.value(0));
    r.product = text(q.value(1));
    r.closed = !q.value(2).isNull();
    return r;
}

double typedAmount(Session& session, const QString& title, const QString& typed, const QString& what)
{
    const auto v = parseTypedAmount(typed);
    if (!v)
        refuseWithNotice(session, title,
                         QStringLiteral("%1 \"%2\" %3 Nothing was saved.")
                             .arg(what, typed.trimmed(), typedAmountRefusal(typed)));
    return *v;
}

qint64 typedNumber(Session& session, const QString& title, const QString& typed)
{
    const auto v = parseTypedInteger(typed.trimmed());
    if (!v || *v < 0)
        refuseWithNotice(session, title,
                         QStringLiteral("The receipt number \"%1\" is not a number. Nothing was saved.")
                             .arg(typed.trimmed()));
    return *v;
}

// A deposit a closing is paid from: its kind, its master and the head of
// its rows, and how its withdrawal row reads.
struct TransferSource : TransferMaster {
    QString narration;
    QString tranType;
};

std::optional<TransferSource> transferSource(const QString& source)
{
    const auto from = [](const QString& kind, const QString& narration, const QString& tranType) {
        return TransferSource{*transferMaster(kind), narration, tranType};
    };
    if (source == ClosingSource::Saving)
        return from(AccountKind::SAVE, QStringLiteral("Trans.From Saving "), TranCode::SavingTransfer);
    if (source == ClosingSource::CompulsorySaving)
        return from(AccountKind::CSAV, QStringLiteral("Trans.From Comp.Sav. "), TranCode::Withdrawal);
    if (source == ClosingSource::Monthly)
        return from(AccountKind::PIMA, QStringLiteral("Trans.From Mon.Recu. "), TranCode::Withdrawal);
    if (source == ClosingSource::Daily)
        return from(AccountKind::PIPG, QStringLiteral("Trans.From Daily Depo."), TranCode::Withdrawal);
    return std::nullopt;
}

double depositBalance(Session& session, const TransferSource& s, const QString& acNo, const QDate& date)
{
    if (s.kind == AccountKind::PIPG) {
        QString no = acNo;
        return roundPaise(GetMemberBalances(session, no, DailyDeposit, date, no));
    }
    return accountBalance(session.db(), s.kind, acNo, date);
}

} // namespace

QString LoanHolderName(Session& session, const QString& lno)
{
    QSqlQuery q = session.db().query(QStringLiteral("SELECT FrmType, FrmAcNo, Mno FROM LoanMast WHERE Lno = ?"),
                                     {lno.trimmed()});
    if (!q.next())
        return QString();
    const QString frmType = text(q.value(0));
    if (frmType == AccountKind::PIPG || frmType == AccountKind::FIXD)
        return GetAccountName(session, text(q.value(1)), frmType);
    return GetAccountName(session, text(q.value(2)), AccountKind::MEMB);
}

QList<LoanListRow> ListLoansById(Database& db)
{
    return listLoans(db, QStringLiteral("%1 AND m.EmpNo > 1").arg(QLatin1String(kOpenLoan)), {openMark()},
                     QStringLiteral("m.EmpNo, l.Lno"));
}

QList<LoanListRow> ListLoansByReference(Database& db, const QString& refName)
{
    return listLoans(db, QStringLiteral("%1 AND l.Ref_Name = ?").arg(QLatin1String(kOpenLoan)), {openMark(), refName},
                     QStringLiteral("l.Lno"));
}

int PostLoanBatch(Session& session, const LoanBatch& batch)
{
    Database& db = session.db();
    if (!batch.tranDate.isValid())
        refuseWithNotice(session, kBatchTitle, QStringLiteral("Type the transaction date."));
    if (!CheckDayOpen(session, batch.tranDate))
        throw Refused(QStringLiteral("day not open"));
    const qint64 recNo = typedNumber(session, kBatchTitle, batch.recNo);

    struct Posting {
        QString lno;
        double amount;
        QString head;
    };
    QList<Posting> postings;
    for (const LoanBatch::Line& line : batch.lines) {
        const double amount = typedAmount(session, kBatchTitle, line.amount,
                                          line.lno.trimmed().isEmpty() ? QStringLiteral("The amount")
                                                                       : QStringLiteral("The amount of loan %1").arg(line.lno.trimmed()));
        if (amount < 0)
            refuseWithNotice(session, kBatchTitle,
                             QStringLiteral("The amount of loan %1 is below 0: nothing was saved.").arg(line.lno.trimmed()));
        if (amount == 0)
            continue;
        if (line.lno.trimmed().isEmpty())
            refuseWithNotice(session, kBatchTitle,
                             QStringLiteral("An amount of %1 stands in a line without a loan: nothing was saved.")
                                 .arg(numberText(amount)));
        const LoanRow loan = readLoan(db, line.lno);
        if (!loan.found || loan.closed)
            refuseWithNotice(session, kBatchTitle,
                             QStringLiteral("The loan %1 is %2: nothing was saved.")
                                 .arg(line.lno.trimmed(), loan.found ? QStringLiteral("closed") : QStringLiteral("unknown")));
        if (const QString why = LoanNotDisbursedRefusal(db, loan.lno, batch.tranDate); !why.isEmpty())
            refuseWithNotice(session, kBatchTitle, why);
        const QString head = ProductLoanHead(session, loan.product);
        RequireHead(session, head, QStringLiteral("The loan head of the product \"%1\" (its LoanPost, or [%2] LoanPosting)")
                                       .arg(loan.product, GetLoanSection(session, loan.lno)));
        postings.append({loan.lno, amount, head});
    }
    if (postings.isEmpty())
        refuseWithNotice(session, kBatchTitle, QStringLiteral("No amount is typed: nothing was saved."));
    RequireHead(session, batch.drAc, QStringLiteral("The debit head"));

    Transaction t(db);
    if (recNo != 0 && !NumberSeries::claim(db, receiptSeries(session), recNo))
        refuseWithNotice(session, kBatchTitle,
                         QStringLiteral("Receipt number %1 is already given: type one that is free, or none. Nothing "
                                        "was saved.")
                             .arg(recNo));
    for (const Posting& p : postings) {
        TranRow r;
        r.Rec_No = double(recNo);
        r.AcNo = p.lno;
        r.TranDate = batch.tranDate;
        r.TranType = TranCode::LoanAdvance;
        r.Cr_Amt = p.amount;
        r.Dr_Ac = batch.drAc.trimmed();
        r.Cr_Ac = p.head;
        r.Narration = QStringLiteral("");
        r.Chq_No = batch.chqNo.trimmed();
        r.BankName = batch.bankName.trimmed();
        r.BranchNm = batch.branchNm.trimmed();
        r.M_Type = AccountKind::LOAN;
        r.RptMod = AccountKind::LOAN;
        r.Payment = QStringLiteral("");
        r.AddUser = postingUser(session);
        insertTranRow(db, r);
    }
    t.commit();
    return int(postings.size());
}

namespace {

// The loan a closing posts for and its product, read once a command.
struct ClosingLoan {
    bool found = false;
    bool closed = false;
    bool sanctioned = false;
    std::optional<LoanProduct> product;
};

ClosingLoan readClosingLoan(Database& db, const QString& lno)
{
    ClosingLoan l;
    const QList<QSqlRecord> rows = db.records(QStringLiteral("SELECT l.cl_Dt, l.SecDate, p.Code, p.Name, p.LoanPost, "
                                                             "p.LinkWith FROM LoanMast l LEFT JOIN Lo_Multi p ON p.Name "
                                                             "= l.LoanType WHERE l.Lno = ? ORDER BY p.Code"),
                                              {lno});
    if (rows.isEmpty())
        return l;
    const QSqlRecord& q = rows.first();
    l.found = true;
    l.closed = !q.value(0).isNull();
    l.sanctioned = !q.value(1).isNull();
    if (!q.value(3).isNull())
        l.product = LoanProduct{q.value(2).toInt(), q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    return l;
}

// The loan's product and heads a closing posts to; its figures apart.
LoanClosingFigures closingHeads(Session& session, const ClosingLoan& loan, const QString& lno, const QDate& closingDate)
{
    LoanClosingFigures f;
    f.lno = lno.trimmed();
    f.closingDate = closingDate;
    if (!loan.found || !loan.product)
        throw KoviraError(QStringLiteral("The loan %1 or its loan product is missing: its closing cannot be worked out.")
                              .arg(f.lno));
    if (!loan.sanctioned)
        throw KoviraError(QStringLiteral("Loan %1 has no sanctioned date.").arg(f.lno));
    f.productCode = QString::number(loan.product->code);
    f.section = LoanProductSection(f.productCode);
    f.loanHead = ProductLoanHead(session, *loan.product);
    f.interestHead = session.PolicyIni.GetValue(f.section, QStringLiteral("Inte_Posting")).trimmed();
    return f;
}

// The figures of a closing on the heads' loan and day: what the loan owes,
// as every settlement of it reads it (LoanOwedToDate), the days no period
// covers by the closing's factor.
OwedToDate fillClosingFigures(Session& session, LoanClosingFigures& f)
{
    const double factor = parseTypedDecimal(session.PolicyIni.GetValue(f.section, QStringLiteral("ClDayup15"))).value_or(0);
    const OwedToDate owed = LoanOwedToDate(session, f.lno, f.closingDate, factor);
    f.balance = owed.balance;
    f.stored = owed.stored.amount;
    f.interest = owed.interestLeg();
    f.paidAhead = owed.paidAhead();
    f.finalAmt = owed.total();
    return owed;
}

} // namespace

LoanClosingFigures ComputeClosingInterest(Session& session, const QString& lno, const QDate& closingDate)
{
    const SettingsReadOnce settings(session.PolicyIni);
    LoanClosingFigures f = closingHeads(session, readClosingLoan(session.db(), lno.trimmed()), lno, closingDate);
    fillClosingFigures(session, f);
    return f;
}

NumberSeriesDef closingReceiptSeries()
{
    NumberSeriesDef s;
    s.name = QStringLiteral("LCLO");
    s.table = QStringLiteral("TranMast");
    s.valueExpr = QStringLiteral("Rec_No");
    // The greatest number of every row, from the kept numbers.
    s.greatestSql = greatestLedgerNumberSql();
    return s;
}

qint64 PostLoanClosing(Session& session, const LoanClosing& c)
{
    Database& db = session.db();
    const SettingsReadOnce settings(session.PolicyIni);
    const HeadsFoundOnce heads;
    const QString lno = c.figures.lno.trimmed();
    const QDate date = c.figures.closingDate;
    if (lno.isEmpty())
        refuseWithNotice(session, kClosingTitle, QStringLiteral("Type the loan number."));
    if (!date.isValid())
        refuseWithNotice(session, kClosingTitle, QStringLiteral("Type the closing date."));
    if (!CheckDayOpen(session, date))
        throw Refused(QStringLiteral("day not open"));
    const ClosingLoan loan = readClosingLoan(db, lno);
    if (!loan.found)
        refuseWithNotice(session, kClosingTitle, QStringLiteral("There is no loan %1: nothing was saved.").arg(lno));
    if (loan.closed)
        refuseWithNotice(session, kClosingTitle,
                         QStringLiteral("The loan %1 is closed already: nothing was saved.").arg(lno));

    // The heads of the loan and date shown; its figures are worked out again
    // inside the transaction, with the loan held, once. The interest the
    // clerk typed stands.
    LoanClosingFigures now = closingHeads(session, loan, lno, date);
    const LoanClosingFigures& f = now;
    const double interest = typedAmount(session, kClosingTitle, c.interest, QStringLiteral("The interest"));
    if (interest < 0)
        refuseWithNotice(session, kClosingTitle, QStringLiteral("The interest cannot be below 0: nothing was saved."));
    const std::optional<TransferSource> source = transferSource(c.source);
    // The heads it posts to, asked of the chart at once.
    FindHeads(session, {f.interestHead, f.loanHead,
                        source ? session.PolicyIni.GetValue(source->section, source->headKey) : c.cashBankHead});
    RequireHead(session, f.interestHead, QStringLiteral("The setting [%1] Inte_Posting").arg(f.section));
    RequireHead(session, f.loanHead,
                QStringLiteral("The loan head of the product (its LoanPost, or [%1] LoanPosting)").arg(f.section));

    if (!source && c.source != ClosingSource::CashBank)
        refuseWithNotice(session, kClosingTitle, QStringLiteral("Choose where the amount comes from."));
    QString transferAc;
    QString depositHead;
    if (source) {
        depositHead = SettingHead(session, source->section, source->headKey);
        transferAc = c.transferAcNo.trimmed();
        if (transferAc.isEmpty())
            refuseWithNotice(session, kClosingTitle, QStringLiteral("Type the account the amount is transferred from."));
        QSqlQuery a = db.query(QStringLiteral("SELECT cl_Dt FROM %1 WHERE %2 = ?").arg(source->table, source->key),
                               {transferAc});
        if (!a.next())
            refuseWithNotice(session, kClosingTitle,
                             QStringLiteral("There is no %1 account %2: nothing was saved.").arg(c.source, transferAc));
        if (!a.value(0).isNull())
            refuseWithNotice(session, kClosingTitle,
                             QStringLiteral("The %1 account %2 is closed: nothing was saved.").arg(c.source, transferAc));
    } else {
        RequireHead(session, c.cashBankHead, QStringLiteral("The cash or bank head"));
    }

    Transaction t(db);
    // Held first (the deposit that pays, then the loan, as the deposit's own
    // closing holds them): another desk may have closed the loan, or paid out
    // of the deposit, meanwhile.
    if (source) {
        lockRows(db, source->table, source->key + QStringLiteral(" = ?"), {transferAc});
        QSqlQuery a = db.query(QStringLiteral("SELECT cl_Dt FROM %1 WHERE %2 = ?").arg(source->table, source->key),
                               {transferAc});
        if (!a.next() || !a.value(0).isNull())
            refuseWithNotice(session, kClosingTitle,
                             QStringLiteral("The %1 account %2 was closed meanwhile at another desk: nothing was "
                                            "saved.")
                                 .arg(c.source, transferAc));
    }
    const HeldAccount held = holdAccountRow(db, AccountKind::LOAN, lno);
    letClosingRowsStand(db, AccountKind::LOAN, lno);
    if (!held.found || held.closed())
        refuseWithNotice(session, kClosingTitle,
                         QStringLiteral("The loan %1 was closed meanwhile at another desk: nothing was saved.").arg(lno));
    // The figures shown, worked out again with the loan held: a receipt or a
    // run posted at another desk since they were shown refuses the closing.
    const OwedToDate owed = fillClosingFigures(session, now);
    const QString ofLoan = QStringLiteral("LOAN ") + lno;
    if (const QString why = CountedFiguresRefusal(
            {{QStringLiteral("the balance of %1 is").arg(ofLoan), c.figures.balance, now.balance},
             {QStringLiteral("the interest runs stored for %1 and not posted come to").arg(ofLoan), c.figures.stored,
              now.stored},
             {QStringLiteral("the interest of %1 to its closing comes to").arg(ofLoan), c.figures.interest,
              now.interest},
             {QStringLiteral("the interest %1 received ahead of its days comes to").arg(ofLoan), c.figures.paidAhead,
              now.paidAhead}});
        !why.isEmpty())
        refuseWithNotice(session, kClosingTitle, why);
    if (const QString why = EntryAfterClosingRefusal(db, AccountKind::LOAN, lno, date); !why.isEmpty())
        refuseWithNotice(session, kClosingTitle, why);
    // Interest received beyond what the days earned is the member's: it
    // comes off what the closing collects, by the interest row given back.
    const double charged = roundPaise(interest - now.paidAhead);
    const double amount = roundPaise(now.balance + charged);
    if (source) {
        const double held = depositBalance(session, *source, transferAc, date);
        if (held < amount)
            refuseWithNotice(session, kClosingTitle,
                             QStringLiteral("The %1 account %2 holds %3, less than the %4 to be paid: nothing was saved.")
                                 .arg(c.source, transferAc, numberText(held), numberText(amount)));
    }
    const NumberSeriesDef series = closingReceiptSeries();
    const qint64 typed = typedNumber(session, kClosingTitle, c.recNo);
    qint64 recNo = 0;
    // The number the screen proposed gives way to the next free one when
    // another desk took it meanwhile; a number typed is claimed or refused.
    if (typed == 0 || (c.proposedRecNo > 0 && typed == c.proposedRecNo))
        recNo = takeProposedNumber(session, series, typed);
    else if (NumberSeries::claim(db, series, typed))
        recNo = typed;
    else
        refuseWithNotice(session, kClosingTitle,
                         QStringLiteral("Voucher number %1 is already given: leave the number proposed or type one "
                                        "that is free. Nothing was saved.")
                             .arg(typed));

    const QVariant user = postingUser(session);
    auto row = [&] {
        TranRow r;
        r.Rec_No = double(recNo);
        r.TranDate = date;
        r.RptMod = WriterCode::LCLO;
        r.Payment = QStringLiteral("");
        r.AddUser = user;
        return r;
    };
    TranRow ci = row();
    ci.AcNo = lno;
    ci.M_Type = AccountKind::LOAN;
    ci.TranType = TranCode::ClosingInterest;
    if (charged < 0)
        ci.Cr_Amt = -charged;
    else
        ci.Dr_Amt = charged;
    ci.Dr_Ac = f.interestHead;
    ci.Cr_Ac = f.loanHead;
    ci.Narration = QStringLiteral("");
    ci.Chq_No = c.chqNo.trimmed();

    TranRow cl = row();
    cl.AcNo = lno;
    cl.M_Type = AccountKind::LOAN;
    cl.TranType = TranCode::ClosingAmount;
    cl.Cr_Amt = amount;
    if (!source) {
        cl.Dr_Ac = c.cashBankHead.trimmed();
        cl.Cr_Ac = f.loanHead;
        cl.Narration = c.narration;
        cl.Chq_No = c.chqNo.trimmed();
        // Its two rows in one statement, in their order.
        insertTranRows(db, {ci, cl});
    } else {
        cl.Dr_Ac = depositHead;
        cl.Cr_Ac = f.loanHead;
        cl.Narration = source->narration + transferAc;
        cl.Chq_No = QStringLiteral("");

        const QString agent = source->kind == AccountKind::PIPG ? GetAccountAgent(session, transferAc, AccountKind::PIPG)
                                                                : QString();
        // The withdrawal is the deposit's own row, under its kind's code, so
        // that a ledger opens it on the deposit's screen; the closing keeps it
        // (found by its number, day and narration).
        TranRow w = row();
        w.RptMod = source->kind;
        w.AcNo = transferAc;
        w.M_Type = source->kind;
        w.TranType = source->tranType;
        w.Dr_Amt = amount;
        w.Dr_Ac = f.loanHead;
        w.Cr_Ac = depositHead;
        w.Narration = QStringLiteral("Trans.To Loan ") + lno;
        w.Chq_No = QStringLiteral("");
        if (source->kind == AccountKind::PIPG)
            w.Ano = agent.isNull() ? QStringLiteral("") : agent;
        insertTranRows(db, {ci, cl, w});

        if (source->kind == AccountKind::PIPG)
            db.exec(QStringLiteral("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, "
                                   "Narration, M_Type, RptMod, AddUser) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                    {double(recNo), transferAc, w.Ano, dateParam(date), TranCode::Withdrawal, amount, f.loanHead,
                     w.Narration, AccountKind::PIPG, AccountKind::PIPG, user});
    }
    // The closing settles the days to the day before it: its period closes
    // the loan's interest record, and the loan takes no further charge.
    // The runs stored and not posted are charged with it and settled, as
    // counted above with the loan held.
    SettleOwedToDate(db, QStringLiteral("Loan closing"), AccountKind::LOAN, lno, charged, owed, double(recNo), date);
    db.exec(QStringLiteral("UPDATE LoanMast SET cl_Dt = ? WHERE Lno = ?"), {dateParam(date), lno});
    t.commit();
    return recNo;
}

} // namespace kovira
