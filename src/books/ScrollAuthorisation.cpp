#include "books/ScrollAuthorisation.h"

#include "books/DayControl.h"
#include "core/StringHelpers.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/Balances.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Daily Transaction Authorisation");
const QString kPending = QStringLiteral("(Authorisedstat IS NULL OR Authorisedstat IN ('', 'N'))");

// What one line becomes: a ledger row, only the mark, or a refusal.
struct Posting {
    enum class What { Post, Mark, Refuse } what = What::Refuse;
    TranRow row;
    QString refusal;
};

Posting refuse(const QString& text)
{
    Posting p;
    p.refusal = text + QStringLiteral("\nThe line is not authorised and stays in the list.");
    return p;
}

QString policy(Session& session, const QString& section, const QString& key)
{
    return session.PolicyIni.GetValue(section, key).trimmed();
}

// The posting of a line, read under the transaction that marks it. Reads
// only; says nothing.
Posting postingOf(Session& session, const ScrollLine& l)
{
    Database& db = session.db();
    const QString kind = UpperKeyLetters(l.mType.trimmed());
    // The payment of a saving account's closing is posted by the closing's
    // own legs.
    const QString closingCode = kind == AccountKind::SAVE   ? WriterCode::SCLO
                                : kind == AccountKind::OMSV ? WriterCode::OMCL
                                : kind == AccountKind::DSAV ? WriterCode::DSCL
                                                            : QString();
    const bool closingPayment =
        !closingCode.isEmpty() && l.scrollType == QLatin1String("Payment")
        && db.query(QStringLiteral("SELECT 1 FROM TranMast WHERE M_Type = ? AND AcNo = ? AND TranDate = ? AND RptMod = ?"),
                    {kind, l.acNo.trimmed(), l.tranDate, closingCode})
               .next();
    if (kind == AccountKind::PIPG || kind == AccountKind::PIMA || kind == AccountKind::FIXD
        || kind == AccountKind::DIVD || closingPayment) {
        Posting p;
        p.what = Posting::What::Mark;
        return p;
    }

    // A receipt takes its received amount, a payment its paid amount, an
    // exchange both.
    const bool receive = l.scrollType == QLatin1String("Receive");
    const bool payment = l.scrollType == QLatin1String("Payment");
    const double cr = payment ? 0 : roundPaise(l.crAmt);
    const double dr = receive ? 0 : roundPaise(l.drAmt);
    if (cr == 0 && dr == 0)
        return refuse(QStringLiteral("Scroll line %1 has no amount to post.").arg(l.scrollNo));
    const bool received = cr >= dr;
    const QString narration = received ? QStringLiteral("Cash Received") : QStringLiteral("Cash Paid");

    QString cash = policy(session, QStringLiteral("GENERAL"), QStringLiteral("Cash"));
    if (cash.isEmpty())
        cash = l.drAc.trimmed();
    if (cash.isEmpty() || !HeadExists(session, cash))
        return refuse(QStringLiteral("The cash head \"%1\" (Policy GENERAL Cash) is not in the chart of accounts.")
                          .arg(cash));

    Posting p;
    p.what = Posting::What::Post;
    TranRow& r = p.row;
    r.Rec_No = l.recNo;
    r.Sid = 0;
    r.AcNo = l.acNo.trimmed();
    r.TranDate = l.tranDate;
    r.TranType = QStringLiteral("");
    r.Cr_Amt = cr;
    r.Dr_Amt = dr;
    r.Dr_Ac = cash;
    r.Narration = narration;
    r.Payment = QStringLiteral("");
    r.M_Type = kind;

    if (kind == QLatin1String("OTHR") || kind == AccountKind::BANK) {
        r.M_Type = AccountKind::CASH;
        r.Cr_Ac = l.crAc.trimmed();
        if (r.Cr_Ac.isEmpty())
            return refuse(QStringLiteral("Scroll line %1 has no credit head.").arg(l.scrollNo));
    } else if (kind == AccountKind::SAVE || kind == AccountKind::CSAV || kind == AccountKind::OMSV
               || kind == AccountKind::DSAV) {
        r.Cr_Ac = policy(session, kind, QStringLiteral("SavePosting"));
        r.TranType = received ? TranCode::Deposit : TranCode::Withdrawal;
        // The scroll checked a saving payment against the balance when the
        // line was saved; other payments may have been posted since.
        if (kind == AccountKind::SAVE && !received) {
            const double balance = ScrollAccountBalance(session, kind, r.AcNo, l.tranDate, nullptr);
            if (roundPaise(dr - cr) > balance)
                return refuse(QStringLiteral("The payment of %1 is more than the balance %2 of saving account %3.")
                                  .arg(numberText(dr - cr), numberText(balance), r.AcNo));
        }
    } else if (kind == AccountKind::MEMB) {
        r.Cr_Ac = policy(session, QStringLiteral("GENERAL"), QStringLiteral("Member"));
    } else if (kind == AccountKind::LOAN) {
        const QList<QSqlRecord> product = db.records(
            QStringLiteral("SELECT m.LoanPost FROM LoanMast l INNER JOIN Lo_Multi m ON m.Name = l.LoanType "
                           "WHERE l.Lno = ?"),
            {r.AcNo});
        r.Cr_Ac = product.isEmpty() ? QString() : product.front().value(0).toString().trimmed();
        if (r.Cr_Ac.isEmpty())
            return refuse(QStringLiteral("Loan %1 has no loan product with a posting head.").arg(r.AcNo));
        if (received) {
            QString lno = r.AcNo;
            const double outstanding =
                roundPaise(-GetMemberBalances(session, r.AcNo, LoanBalance, l.tranDate, lno));
            if (roundPaise(cr - dr) > outstanding)
                return refuse(QStringLiteral("The receipt of %1 is more than the outstanding %2 of loan %3 on %4.")
                                  .arg(numberText(cr - dr), numberText(outstanding), r.AcNo,
                                       l.tranDate.toString(QStringLiteral("dd/MM/yyyy"))));
            r.TranType = QStringLiteral("B");
            r.Narration = QStringLiteral("Installment Received by Cash");
        } else {
            // Cash paid to the borrower is a payout of the loan.
            r.Payment = PaymentMark::Payout;
            if (const QString why = PayoutPastSanction(db, r.AcNo, r.Dr_Amt); !why.isEmpty())
                return refuse(why);
        }
    } else {
        return refuse(QStringLiteral("Scroll line %1 is of type \"%2\", which has no posting rule.")
                          .arg(l.scrollNo)
                          .arg(kind));
    }
    // The row is opened from a ledger by the screen of its kind.
    r.RptMod = r.M_Type;
    if (r.Cr_Ac.isEmpty())
        return refuse(QStringLiteral("The posting head of %1 is not set in the policy.").arg(kind));
    if (!HeadExists(session, r.Cr_Ac))
        return refuse(QStringLiteral("The head \"%1\" is not in the chart of accounts.").arg(r.Cr_Ac));
    return p;
}

} // namespace

QList<QDate> PendingScrollDates(Database& db)
{
    QList<QDate> dates;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT TranDate FROM ScrollMast WHERE ") + kPending
                           + QStringLiteral(" ORDER BY TranDate"));
    while (q.next())
        dates << storedDate(q.value(0));
    return dates;
}

QList<ScrollListRow> PendingScrollLines(Session& session, const QDate& date)
{
    QList<ScrollListRow> pending;
    for (const ScrollListRow& row : ScrollDayList(session, date))
        if (!row.line.authorised())
            pending << row;
    // Payments before receipts, as the cashier's scroll is kept.
    std::stable_sort(pending.begin(), pending.end(), [](const ScrollListRow& a, const ScrollListRow& b) {
        if (a.line.scrollType != b.line.scrollType)
            return a.line.scrollType < b.line.scrollType;
        return a.line.scrollNo < b.line.scrollNo;
    });
    return pending;
}

bool IsMemberReceiptLine(const ScrollLine& line)
{
    return UpperKeyLetters(line.mType.trimmed()) == AccountKind::MEMB && line.scrollType != QLatin1String("Payment");
}

void MarkMemberReceiptLine(Database& db, qint64 rno)
{
    if (db.exec(QStringLiteral("UPDATE ScrollMast SET Authorisedstat = 'Y' WHERE Rno = ? AND ") + kPending, {rno}) != 1)
        throw KoviraError(QStringLiteral("The scroll line of this receipt has been authorised at another desk, or "
                                         "is no longer in the scroll; nothing was saved."));
}

AuthoriseOutcome AuthoriseScrollLine(Session& session, qint64 rno)
{
    Database& db = session.db();
    if (!SupervisorMay(session, kTitle))
        return AuthoriseOutcome::LeftPending;
    const std::optional<ScrollLine> listed = ReadScrollLine(db, rno);
    const QString done = QStringLiteral("This scroll line is already authorised or no longer in the scroll; "
                                        "nothing was posted.");
    if (!listed || listed->authorised()) {
        Notice(session, kTitle, done, MessageIcon::Information);
        return AuthoriseOutcome::AlreadyDone;
    }
    if (!CheckDayOpen(session, listed->tranDate, true))
        return AuthoriseOutcome::LeftPending;
    if (IsMemberReceiptLine(*listed))
        return AuthoriseOutcome::ReceiptVoucher;

    AuthoriseOutcome outcome = AuthoriseOutcome::AlreadyDone;
    QString refusal;
    {
        Transaction t(db);
        // The mark comes first: it holds the line until the commit, and a line
        // that another desk has marked meanwhile is left alone.
        if (db.exec(QStringLiteral("UPDATE ScrollMast SET Authorisedstat = 'Y' WHERE Rno = ? AND ") + kPending,
                    {rno})
            == 1) {
            const std::optional<ScrollLine> line = ReadScrollLine(db, rno);
            const Posting p = postingOf(session, *line);
            if (p.what == Posting::What::Refuse) {
                refusal = p.refusal;
                outcome = AuthoriseOutcome::LeftPending;
            } else {
                if (p.what == Posting::What::Post)
                    insertTranRow(db, p.row);
                if (UpperKeyLetters(line->mType.trimmed()) == AccountKind::LOAN)
                    db.exec(QStringLiteral("UPDATE ScrollMast SET AuthorisedBy = ? WHERE Rno = ?"),
                            {session.CurrentUser, rno});
                t.commit();
                outcome = p.what == Posting::What::Post ? AuthoriseOutcome::Posted : AuthoriseOutcome::Marked;
            }
        }
    }
    if (outcome == AuthoriseOutcome::AlreadyDone)
        Notice(session, kTitle, done, MessageIcon::Information);
    else if (outcome == AuthoriseOutcome::LeftPending)
        Notice(session, kTitle, refusal, MessageIcon::Critical);
    return outcome;
}

} // namespace kovira
