#include "loans/ReceiptVouchers.h"

#include "books/ScrollAuthorisation.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "ledger/LedgerDoor.h"
#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "ledger/CountedFigures.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/Interest.h"
#include "ledger/LoanOverdue.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "loans/LoanAccounts.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"
#include "printing/CounterReceipt.h"
#include "printing/ReportLayout.h"
#include "printing/VoucherRecord.h"

#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Receipt Transactions");
const QString kWriter = QStringLiteral("Member receipt voucher");
const QString kCentTitle = QStringLiteral("Receipt Transaction");
// The rows of the member receipt voucher.
const QString kOwnRows = QStringLiteral("RptMod IN ('RCPT', 'NEWL')");

[[noreturn]] void refuse(Session& session, const QString& text, const QString& title = kTitle)
{
    refuseWithNotice(session, title, text);
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

void checkDate(Session& session, const QDate& date, const QString& title)
{
    if (!date.isValid())
        refuse(session, QStringLiteral("Type the date of the voucher."), title);
    if (date < session.FinYearStart || date > session.FinYearEnd)
        refuse(session,
               QStringLiteral("The date %1 is outside the financial year %2 (%3 to %4).")
                   .arg(dateText(date), session.FinYear, dateText(session.FinYearStart), dateText(session.FinYearEnd)),
               title);
    if (!CheckDayOpen(session, date))
        throw Refused(QStringLiteral("day not open"));
}

bool memberExists(Session& session, const QString& mno)
{
    return !mno.trimmed().isEmpty()
           && !session.db().scalar(QStringLiteral("SELECT 1 FROM MMMember WHERE Mno = ?"), {mno.trimmed()}).isNull();
}

// The rows of the voucher of one serial, in any year.
QString ownRowsOf()
{
    return QStringLiteral("Rec_SrNo = ? AND ") + kOwnRows;
}

// The rows of a stored voucher that its save replaces and its removal takes.
QString replacedRows()
{
    return QStringLiteral("Rec_SrNo = ? AND ") + kOwnRows + QStringLiteral(" AND TranDate >= ? AND TranDate <= ?");
}

QVariantList replacedParams(const Session& session, double serial)
{
    return {serial, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)};
}

// The accounts a voucher's lines with an amount post to (an interest line's:
// its loan).
QList<QPair<QString, QString>> lineAccounts(const QList<ReceiptLine>& lines)
{
    QList<QPair<QString, QString>> accounts;
    for (const ReceiptLine& l : lines)
        if (roundPaise(l.amount) > 0 && !l.acNo.trimmed().isEmpty())
            accounts.append({l.kind.trimmed() == interestTwin(AccountKind::LOAN) ? AccountKind::LOAN : l.kind.trimmed(),
                             l.acNo.trimmed()});
    return accounts;
}

void deleteVoucherRows(Session& session, double serial)
{
    const QString where = replacedRows();
    const QVariantList params = replacedParams(session, serial);
    removeLedgerRows(session.db(), where, params);
}

// The balance of a loan's "LOAN" rows up to the end of `date`, the rows of
// the voucher `serial` left out.
double loanBalanceWithout(Session& session, const QString& lno, const QDate& date, double serial)
{
    return roundPaise(session.db()
                          .scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0)), 0) "
                                                 "FROM TranMast WHERE M_Type = 'LOAN' AND AcNo = ? AND TranDate <= ? "
                                                 "AND NOT (COALESCE(Rec_SrNo, 0) = ? AND ") +
                                      kOwnRows + QStringLiteral(")"),
                                  {lno.trimmed(), dateParam(date), serial})
                          .toDouble());
}

bool loanPaidOutElsewhere(Session& session, const QString& lno, double serial)
{
    if (!session.db()
             .scalar(QStringLiteral("SELECT 1 FROM TranMast WHERE M_Type = 'LOAN' AND AcNo = ? AND Payment = ?"),
                     {lno.trimmed(), PaymentMark::NewLoan})
             .isNull())
        return true;
    return !session.db()
                .scalar(QStringLiteral("SELECT 1 FROM TranMast WHERE M_Type = 'LOAN' AND AcNo = ? AND RptMod = 'NEWL' "
                                       "AND COALESCE(Sid, 0) <= 0 AND COALESCE(Rec_SrNo, 0) <> ?"),
                        {lno.trimmed(), serial})
                .isNull();
}

TranRow voucherRow(const Session& session, const ReceiptVoucher& v, double serial, qint64 recNo)
{
    TranRow r;
    r.Rec_No = double(recNo);
    r.Rec_SrNo = serial;
    r.TranDate = v.date;
    r.TranType = QStringLiteral("");
    r.Mno = v.mno.trimmed();
    r.AddUser = postingUser(session);
    return r;
}

QString newLoanLineNarration(const Session& session, const QString& lno)
{
    return (session.isGujarati() ? QStringLiteral("LON MamXI KPaT ") : QStringLiteral("Diduct from Loan ")) + lno;
}

// What a voucher's "Loan Interest" lines take of its loans: the periods they
// close and, for each loan, what the rest of its lines pays of its runs
// stored and not posted.
struct LoanInterestPays {
    QString acNo;
    double pays = 0;                      // what the lines pay of its stored runs
    std::optional<double> storedCounted;  // what the lines' figures counted of them
    double own = 0;                       // the interest of the period they close
    QDate upto;                           // its last day
    std::optional<double> interestCounted;  // what their figures counted the loan owes to it
    bool closing = false;                 // the voucher closes the loan
};
struct LoanInterestTaken {
    QList<CoverPeriod> closed;
    QList<LoanInterestPays> pays;
};

// The periods a voucher's "Loan Interest" lines close, on the loans as they
// stand before the voucher: from the first day each loan's interest record
// has not covered to `upto`, charged by the loan's own rule (a loan charged
// to that day already closes none). A loan among `closing`, which the
// voucher closes, is settled as its closing that day settles it: to the day
// before `upto`. The rest of a loan's lines pays its runs stored and not
// posted (settleLoanInterest, once the voucher has its serial).
LoanInterestTaken takeLoanInterest(Session& session, const QList<ReceiptLine>& lines, const QDate& dayUpto,
                                   const QStringList& closing = {}, const QHash<QString, InterestCover>& held = {})
{
    Database& db = session.db();
    LoanInterestTaken taken;
    const auto among = [](const QStringList& list, const QString& acNo) {
        return std::any_of(list.cbegin(), list.cend(), [&](const QString& d) { return sameEngineName(d.trimmed(), acNo); });
    };
    // The loans of the interest lines, then those the voucher closes without
    // one: their days are the voucher's period all the same.
    QStringList loans;
    for (const ReceiptLine& l : lines) {
        const QString acNo = l.acNo.trimmed();
        if (roundPaise(l.amount) > 0 && l.kind.trimmed() == interestTwin(AccountKind::LOAN) && !acNo.isEmpty()
            && !among(loans, acNo))
            loans << acNo;
    }
    const qsizetype withLines = loans.size();
    for (const QString& c : closing)
        if (!c.trimmed().isEmpty() && !among(loans, c.trimmed()))
            loans << c.trimmed();
    for (qsizetype n = 0; n < loans.size(); ++n) {
        const QString& acNo = loans[n];
        const bool closes = among(closing, acNo);
        const QDate upto = closes ? dayUpto.addDays(-1) : dayUpto;
        double own = 0;
        // The loan's cover as its row was held, else read now.
        const auto cover = held.constFind(engineFoldedName(acNo));
        if (std::optional<CoverPeriod> p =
                cover != held.cend() ? NextCharge(db, AccountKind::LOAN, acNo, upto, CoverBy::Voucher, {}, *cover)
                                     : NextCharge(db, AccountKind::LOAN, acNo, upto, CoverBy::Voucher)) {
            // A loan without its product, closed with no interest line, has
            // no rule to be charged by.
            p->interest = roundPaise(n < withLines ? LoanPeriodCharge(session, acNo, p->from, p->upto)
                                                   : LoanInterestOfPeriod(session, acNo, p->from, p->upto));
            own = p->interest;
            taken.closed << *p;
        }
        double paid = 0;
        std::optional<double> counted, interestCounted;
        for (const ReceiptLine& each : lines)
            if (each.kind.trimmed() == interestTwin(AccountKind::LOAN) && sameEngineName(each.acNo.trimmed(), acNo)
                && roundPaise(each.amount) > 0) {
                paid = roundPaise(paid + roundPaise(each.amount));
                if (!counted)
                    counted = each.storedCounted;
                if (!interestCounted)
                    interestCounted = each.interestCounted;
            }
        taken.pays.append({acNo, roundPaise(paid - own), counted, own, upto, interestCounted, closes});
    }
    return taken;
}

// Inside the caller's transaction, under the voucher's serial: the periods
// are the voucher's, and what each loan's lines pay beyond its own days
// pays its stored runs in their order, whole or the last in part; the
// transfer posts only what is left of them.
void settleLoanInterest(Session& session, LoanInterestTaken& taken, double serial, const QDate& date)
{
    for (CoverPeriod& p : taken.closed)
        p.ref = serial;
    for (const LoanInterestPays& p : taken.pays) {
        if (p.closing) {
            // A loan the voucher closes was held to its whole figure
            // (requireClearing): its stored rows are paid whole, as its
            // closing would settle them, though it received some of its
            // interest ahead.
            const double stored = StoredRunsOwed(session.db(), AccountKind::LOAN, p.acNo, QDate()).amount;
            SettleStoredRuns(session.db(), kWriter, AccountKind::LOAN, p.acNo, QDate(), p.storedCounted, serial, date,
                             std::max(p.pays, stored));
            continue;
        }
        // The loan's stored rows and what it carries are read once, before
        // the rows are paid (the caller holds the loan).
        Database& db = session.db();
        const StoredRunRows stored = StoredRunsOwed(db, AccountKind::LOAN, p.acNo, QDate());
        const double carried = LoanInterestCarried(db, p.acNo);
        SettleStoredRuns(db, kWriter, AccountKind::LOAN, p.acNo, stored, p.storedCounted, serial, date, p.pays);
        // The interest of the days the lines counted, as the books bear it
        // now: another receipt of those days meanwhile refuses the voucher,
        // and lines typed without figures take no more than the days owe.
        HoldReceiptInterest(p.acNo, p.upto, carried + stored.amount, p.own, p.interestCounted, roundPaise(p.own + p.pays));
    }
}

// Inside the save, the loan held and the stored voucher's rows taken away:
// a voucher that closes loan `lno` takes what the loan owes, as its closing
// or "Loan Clear" that day would collect it: its balance, and the interest
// of its days to the day before the voucher once (its stored rows, what its
// covered days carried, the days since: HoldReceiptInterest) on its
// interest lines; interest it received ahead comes off the principal, and
// then the loan, owing nothing, is not closed by the voucher. Refused in
// words naming the loan and the figures to type otherwise.
void requireClearing(Session& session, const ReceiptVoucher& v, const QString& lno, const LoanInterestTaken& taken)
{
    const QString no = lno.trimmed();
    double principal = 0, interest = 0;
    for (const ReceiptLine& l : v.lines)
        if (roundPaise(l.amount) > 0 && sameEngineName(l.acNo.trimmed(), no)) {
            if (l.kind.trimmed() == AccountKind::LOAN)
                principal = roundPaise(principal + roundPaise(l.amount));
            else if (l.kind.trimmed() == interestTwin(AccountKind::LOAN))
                interest = roundPaise(interest + roundPaise(l.amount));
        }
    const QDate upto = v.date.addDays(-1);
    double days = 0;
    for (const LoanInterestPays& p : taken.pays)
        if (sameEngineName(p.acNo, no))
            days = p.own;
    const double owed = HoldReceiptInterest(session.db(), no, upto, days, std::nullopt);
    double balance = -loanBalanceWithout(session, no, v.date, -1);
    if (sameEngineName(v.newLoan.trimmed(), no))
        balance = roundPaise(balance + v.loanAmount);
    const double duePrincipal = std::max(0.0, roundPaise(balance + std::min(0.0, owed))) + 0.0;
    const double dueInterest = std::max(0.0, owed) + 0.0;
    if (principal == duePrincipal && interest == dueInterest)
        return;
    const QString on = dateText(v.date);
    if (owed < 0)
        refuse(session, QStringLiteral("The loan %1 received %2 of interest ahead of its days to %3, which is the "
                                       "member's: a voucher that closes it on %4 would take %2 more than it owes. "
                                       "Type %5 as its principal and no interest, which leaves it owing nothing, or "
                                       "close it by the loan closing, which gives the %2 back. Nothing was saved.")
                            .arg(no, moneyText(-owed), dateText(upto), on, moneyText(duePrincipal)));
    refuse(session, QStringLiteral("The voucher closes the loan %1 on %2, which owes %3 of principal and %4 of "
                                   "interest to %5, but its lines take %6 and %7: type %3 as its principal and %4 "
                                   "as its interest, or close it by the loan closing. Nothing was saved.")
                        .arg(no, on, moneyText(duePrincipal), moneyText(dueInterest), dateText(upto),
                             moneyText(principal), moneyText(interest)));
}

// Why a voucher's line may not take a loan's interest: the loan was closed,
// and its closing settled its interest. Empty when it may.
QString closedLoanInterestRefusal(Session& session, const ReceiptLine& l)
{
    if (l.kind.trimmed() != interestTwin(AccountKind::LOAN) || l.acNo.trimmed().isEmpty())
        return QString();
    const InterestCover cover = ReadInterestCover(session.db(), AccountKind::LOAN, l.acNo);
    if (!cover.closed)
        return QString();
    return QStringLiteral("Line %1: the loan %2 was closed on %3; its closing settled its interest, so the voucher "
                          "takes no interest on it.")
        .arg(l.sid)
        .arg(l.acNo.trimmed(), cover.closedOn.toString(QStringLiteral("dd/MM/yyyy")));
}

// Why what the stored voucher of `serial` took of its loans' interest cannot
// be given back (a period a later entry follows, a closed loan, a run posted
// since): empty when it can.
QString giveBackRefusal(Session& session, double serial)
{
    Database& db = session.db();
    // A recovery's receipts are vouchers of the same series: their periods
    // go with them too.
    for (const QString& by : {CoverBy::Voucher, CoverBy::Recovery})
        if (const QString why = RemoveCoverRefusal(db, by, serial); !why.isEmpty())
            return why;
    return UnsettleRefusal(db, kWriter, serial);
}

// Inside a change or removal, the voucher's accounts held and its rows
// standing still: refused in words when what it took cannot be given back.
void refuseGivingBack(Session& session, double serial, const QString& title = kTitle)
{
    if (const QString why = UnsettleRefusal(session.db(), kWriter, serial); !why.isEmpty())
        refuse(session, why, title);
}

// Inside a change or removal, once the voucher's rows left: what the
// voucher of `serial` took of its loans' interest given back, its periods
// and its parts of the stored rows. A run given back holds its days again:
// the rows a change writes next are checked against it afresh.
void giveBackLoanInterest(Session& session, double serial)
{
    RemoveCover(session.db(), CoverBy::Voucher, serial);
    RemoveCover(session.db(), CoverBy::Recovery, serial);
    UnsettleStoredRuns(session.db(), kWriter, serial);
    forgetCheckedDays(session.db());
}

} // namespace

double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

double RoundHalfEven(double x)
{
    return std::nearbyint(x);
}

QString ReceiptLineSection(const Session& session, const QString& code)
{
    return code + session.Language.left(3);
}

int ReceiptLineCount(Session& session, const QString& code)
{
    return ReceiptLineCountSetting(session.PolicyIni, ReceiptLineSection(session, code));
}

QList<ReceiptLineSetting> ReceiptLineSettings(Session& session, const QString& code)
{
    const QString section = ReceiptLineSection(session, code);
    const int n = ReceiptLineCount(session, code);
    // The file read once, not once for each key of each line.
    const LayoutValues values(session.PolicyIni);
    QList<ReceiptLineSetting> lines;
    auto key = [&](int i, const char* suffix) {
        return values.GetValue(section, QString::number(i) + QLatin1String(suffix));
    };
    for (int i = 0; i <= n; ++i)
        lines.append({key(i, ""), key(i, "Type"), key(i, "AC"), key(i, "Tag"), key(i, "MFee"), key(i, "LFee")});
    return lines;
}

QString NoReceiptLinesText(Session& session, const QString& code)
{
    if (ReceiptLineCount(session, code) > 0)
        return QString();
    return QStringLiteral("No receipt lines are set up for the %1 desk ([%2] TotalField is 0), so nothing can be "
                          "received here; a new loan can still be paid out. The lines (share, saving, a loan's "
                          "principal and interest...) are set up in Tools > Working Control Rules > Receipt "
                          "Transaction.")
        .arg(session.Language, ReceiptLineSection(session, code));
}

double FeeAmount(const QString& setting, double loanAmount)
{
    const QString v = setting.trimmed();
    if (v.endsWith(QLatin1Char('%')))
        return RoundHalfEven(loanAmount * LeadingNumber(v.left(v.size() - 1)) / 100);
    return LeadingNumber(v);
}

NumberSeriesDef receiptSerialSeries()
{
    return {QStringLiteral("RECEIPT-SERIAL"), QString(), QStringLiteral("TranMast"), QStringLiteral("Rec_SrNo"),
            QString(), {}};
}

double ReceiptChequeAmount(const ReceiptVoucher& v)
{
    double lines = 0;
    for (const ReceiptLine& l : v.lines)
        if (roundPaise(l.amount) > 0)
            lines = roundPaise(lines + roundPaise(l.amount));
    return roundPaise(v.loanAmount - lines);
}

int NumberLooseReceiptRows(Session& session)
{
    Database& db = session.db();
    const QList<QSqlRecord> loose = db.records(
        QStringLiteral("SELECT Rno, Rec_No, TranDate, Mno FROM TranMast WHERE ") + kOwnRows +
        QStringLiteral(" AND (Rec_SrNo IS NULL OR Rec_SrNo = 0) ORDER BY TranDate, Rec_No, Mno, Rno"));
    if (loose.isEmpty())
        return 0;
    Transaction t(db);
    int vouchers = 0;
    QString lastKey;
    double serial = 0;
    for (const QSqlRecord& r : loose) {
        const QString key = QString::number(r.value(1).toDouble(), 'f', 0) + QLatin1Char('|') +
                            storedDate(r.value(2)).toString(Qt::ISODate) + QLatin1Char('|') + textOf(r.value(3));
        if (key != lastKey || vouchers == 0) {
            serial = double(NumberSeries::take(db, receiptSerialSeries()));
            lastKey = key;
            ++vouchers;
        }
        db.exec(QStringLiteral("UPDATE TranMast SET Rec_SrNo = ? WHERE Rno = ?"), {serial, r.value(0)});
    }
    t.commit();
    return vouchers;
}

QList<double> ReceiptVoucherList(Session& session, double rcptNo)
{
    NumberLooseReceiptRows(session);
    QString sql = QStringLiteral("SELECT DISTINCT Rec_SrNo FROM TranMast WHERE ") + kOwnRows;
    QVariantList params;
    if (rcptNo != 0) {
        sql += QStringLiteral(" AND Rec_SrNo = ?");
        params << rcptNo;
    }
    sql += QStringLiteral(" ORDER BY Rec_SrNo");
    QList<double> list;
    for (const QSqlRecord& r : session.db().records(sql, params))
        list.append(r.value(0).toDouble());
    return list;
}

std::optional<ReceiptVoucher> ReadReceiptVoucher(Session& session, double serial)
{
    const QList<QSqlRecord> rows = session.db().records(
        QStringLiteral("SELECT Rec_No, TranDate, Mno, Chq_No, BankName, Dr_Ac, Narration, Sid, M_Type, AcNo, "
                       "Cr_Amt, Dr_Amt, Cr_Ac FROM TranMast WHERE ") +
            ownRowsOf() + QStringLiteral(" ORDER BY Sid, Rno"),
        {serial});
    if (rows.isEmpty())
        return std::nullopt;
    ReceiptVoucher v;
    v.serial = serial;
    const QSqlRecord& first = rows.first();
    v.recNo = qint64(first.value(0).toDouble());
    v.date = storedDate(first.value(1));
    v.mno = textOf(first.value(2));
    v.chqNo = textOf(first.value(3));
    v.bankName = textOf(first.value(4));
    v.counterHead = textOf(first.value(5));
    v.narration = textOf(first.value(6));
    for (const QSqlRecord& r : rows) {
        const int sid = int(r.value(7).toDouble());
        const QString kind = textOf(r.value(8));
        if (sid > 0) {
            const double amount = roundPaise(r.value(10).toDouble());
            if (amount > 0)
                v.lines.append({sid, kind, textOf(r.value(12)), textOf(r.value(9)), amount});
        } else if (kind == AccountKind::LOAN) {
            v.newLoan = textOf(r.value(9));
            v.loanHead = textOf(r.value(12));
            v.loanAmount = roundPaise(r.value(11).toDouble());
        } else {
            v.counterHead = textOf(r.value(12));
        }
    }
    // The header of a new-loan voucher is the cash row's, whose narration is
    // the voucher's own.
    for (const QSqlRecord& r : rows)
        if (r.value(7).toDouble() <= 0 && textOf(r.value(8)) != AccountKind::LOAN) {
            v.chqNo = textOf(r.value(3));
            v.bankName = textOf(r.value(4));
            v.narration = textOf(r.value(6));
        }
    return v;
}

QStringList LoansClearedBy(Session& session, const ReceiptVoucher& v, bool adding)
{
    QMap<QString, double> paid;
    for (const ReceiptLine& l : v.lines)
        if (l.kind == AccountKind::LOAN && !l.acNo.trimmed().isEmpty() && roundPaise(l.amount) > 0)
            paid[l.acNo.trimmed()] = roundPaise(paid.value(l.acNo.trimmed()) + roundPaise(l.amount));
    QStringList cleared;
    for (auto it = paid.cbegin(); it != paid.cend(); ++it) {
        double balance = loanBalanceWithout(session, it.key(), v.date, adding ? -1 : v.serial);
        if (!v.newLoan.trimmed().isEmpty() && v.newLoan.trimmed() == it.key())
            balance = roundPaise(balance - v.loanAmount);
        if (roundPaise(balance + it.value()) == 0 && !LoanClosed(session.db(), it.key()))
            cleared << it.key();
    }
    return cleared;
}

QString StoredReceiptRefusal(Session& session, double serial)
{
    Database& db = session.db();
    if (db.query(QStringLiteral("SELECT 1 FROM TranMast WHERE ") + ownRowsOf() +
                     QStringLiteral(" AND (TranDate < ? OR TranDate > ?)"),
                 {serial, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)})
            .next())
        return QStringLiteral("This voucher has rows outside the financial year %1: it cannot be changed or "
                              "removed here.")
            .arg(session.FinYear);
    const auto v = ReadReceiptVoucher(session, serial);
    if (!v)
        return QString();
    for (const ReceiptLine& l : v->lines)
        if (l.kind == AccountKind::LOAN && !l.acNo.isEmpty() && LoanClosed(db, l.acNo))
            return QStringLiteral("This voucher repaid the loan %1, which is now closed: the voucher cannot be "
                                  "changed or removed. Re-open the loan first.")
                .arg(l.acNo);
    if (const QString why = giveBackRefusal(session, serial); !why.isEmpty())
        return why;
    for (const ReceiptLine& l : v->lines)
        if (l.kind == AccountKind::MEMB
            && db.query(QStringLiteral("SELECT 1 FROM ShareReg WHERE Mno = ? AND Sh_Date = ? AND Series = 1"),
                        {v->mno, dateParam(v->date)})
                   .next())
            return QStringLiteral("A share certificate was issued to the member %1 with this voucher: the voucher "
                                  "cannot be changed or removed.")
                .arg(v->mno);
    return QString();
}

void CheckReceiptVoucher(Session& session, const ReceiptVoucher& v, bool adding, bool recNoProposed)
{
    Database& db = session.db();
    checkDate(session, v.date, kTitle);
    if (!adding) {
        if (const QString why = StoredReceiptRefusal(session, v.serial); !why.isEmpty())
            refuse(session, why);
    }
    if (!memberExists(session, v.mno)) {
        ShowMessage(session, 16, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("unknown member"));
    }
    if (v.counterHead.trimmed().isEmpty() || !HeadExists(session, v.counterHead.trimmed()))
        refuse(session, QStringLiteral("Choose the cash or bank head (CR A/c): \"%1\" is not a ledger head.")
                            .arg(v.counterHead.trimmed()));
    for (const ReceiptLine& l : v.lines) {
        if (roundPaise(l.amount) <= 0)
            continue;
        if (l.head.trimmed().isEmpty() || !HeadExists(session, l.head.trimmed()))
            refuse(session, QStringLiteral("Line %1 has an amount but \"%2\" is not a ledger head. Set the line's "
                                           "head in the receipt-line settings.")
                                .arg(l.sid)
                                .arg(l.head.trimmed()));
        if (!l.kind.trimmed().isEmpty() && l.acNo.trimmed().isEmpty())
            refuse(session, QStringLiteral("Line %1 (%2) has an amount but the member has no such account.")
                                .arg(l.sid)
                                .arg(l.kind));
        // A loan's instalment or interest is received only once the loan
        // has been paid out (the loan this voucher pays out aside).
        const bool loanLine = l.kind == AccountKind::LOAN || l.kind == interestTwin(AccountKind::LOAN);
        if (loanLine && !sameEngineName(l.acNo.trimmed(), v.newLoan.trimmed()))
            if (const QString why = LoanNotDisbursedRefusal(db, l.acNo, v.date); !why.isEmpty())
                refuse(session, why);
        // A closed loan takes no line at all (its closing settled it), nor
        // does a loan whose stored run's days hold the voucher's date.
        if (l.kind == AccountKind::LOAN && !l.acNo.trimmed().isEmpty())
            if (const QString why = entryRefusal(db, AccountKind::LOAN, l.acNo, v.date); !why.isEmpty())
                refuse(session, QStringLiteral("Line %1: %2").arg(l.sid).arg(why));
        // A closed loan's closing settled its interest: no line takes more.
        if (const QString why = closedLoanInterestRefusal(session, l); !why.isEmpty())
            refuse(session, why);
    }
    const QString lno = v.newLoan.trimmed();
    if (lno.isEmpty()) {
        bool any = false;
        for (const ReceiptLine& l : v.lines)
            any = any || roundPaise(l.amount) > 0;
        if (!any) {
            const QString none = NoReceiptLinesText(session);
            refuse(session, none.isEmpty() ? QStringLiteral("The voucher has no line with an amount above 0.") : none);
        }
    } else {
        const auto loan = ReadNewLoan(session, lno);
        if (!loan)
            refuse(session, QStringLiteral("The loan %1 does not exist.").arg(lno));
        if (loan->mno != v.mno.trimmed())
            refuse(session, QStringLiteral("The loan %1 belongs to the member %2, not to %3: it cannot be paid out "
                                           "on this voucher.")
                                .arg(lno, loan->mno, v.mno.trimmed()));
        if (LoanClosed(db, lno))
            refuse(session, QStringLiteral("The loan %1 is closed: it cannot be paid out.").arg(lno));
        if (loanPaidOutElsewhere(session, lno, adding ? -1 : v.serial))
            refuse(session, QStringLiteral("The loan %1 has already been paid out (sanctioned %2, paid out %3): a "
                                           "voucher pays a loan out only once. Nothing was saved.")
                                .arg(lno, moneyText(loan->loanAmt), moneyText(LoanPaidOut(db, lno))));
        if (v.loanHead.trimmed().isEmpty() || !HeadExists(session, v.loanHead.trimmed()))
            refuse(session, QStringLiteral("The loan's posting head (DR A/c) \"%1\" is not a ledger head.")
                                .arg(v.loanHead.trimmed()));
        if (roundPaise(v.loanAmount) <= 0)
            refuse(session, QStringLiteral("The loan amount of %1 must be above 0.").arg(lno));
        // Said before the clerk is asked to pay it out; the save asks again
        // with the loan held.
        if (adding)
            if (const QString past = PayoutPastSanction(db, lno, v.loanAmount); !past.isEmpty())
                refuse(session, past);
        if (ReceiptChequeAmount(v) < 0)
            refuse(session, QStringLiteral("The deductions (%1) are more than the loan amount (%2).")
                                .arg(FormatRupeesPaise(roundPaise(v.loanAmount - ReceiptChequeAmount(v)),
                                                       QStringLiteral(".")),
                                     FormatRupeesPaise(v.loanAmount, QStringLiteral("."))));
    }
    if (adding && v.certificate) {
        const ShareCertificate& c = *v.certificate;
        if (c.certNo <= 0 || c.qty <= 0 || c.toNo < c.fromNo)
            refuse(session, QStringLiteral("The share certificate needs a number, a quantity above 0 and share "
                                           "numbers from the first to the last."));
        if (db.query(QStringLiteral("SELECT 1 FROM ShareReg WHERE Series = 1 AND Sh_Cert_No = ?"), {c.certNo}).next())
            refuse(session, QStringLiteral("The share certificate %1 is already in the register.").arg(c.certNo));
        if (db.query(QStringLiteral("SELECT 1 FROM ShareReg WHERE Series = 1 AND Sh_F_No <= ? AND Sh_T_No >= ?"),
                     {c.toNo, c.fromNo})
                .next())
            refuse(session, QStringLiteral("The shares %1 to %2 are already on another certificate.")
                                .arg(c.fromNo)
                                .arg(c.toNo));
    }
    if (adding && v.scrollRno > 0) {
        const std::optional<ScrollLine> line = ReadScrollLine(db, v.scrollRno);
        if (!line || line->authorised() || !IsMemberReceiptLine(*line))
            refuse(session, QStringLiteral("The scroll line of this receipt has been authorised at another desk, or "
                                           "is no longer in the scroll; nothing was saved."));
        double total = 0;
        for (const ReceiptLine& l : v.lines)
            total += roundPaise(l.amount);
        if (roundPaise(total) != roundPaise(line->crAmt))
            refuse(session, QStringLiteral("The lines come to %1, but scroll line %2 received %3 from the member: "
                                           "make the lines come to the amount received.")
                                .arg(FormatRupeesPaise(roundPaise(total), QStringLiteral(".")))
                                .arg(line->scrollNo)
                                .arg(FormatRupeesPaise(roundPaise(line->crAmt), QStringLiteral("."))));
    }
    if (adding && !recNoProposed && v.recNo > 0 && NumberSeries::inUse(db, receiptSeries(session), v.recNo))
        refuse(session, QStringLiteral("The receipt number %1 is already in use in this financial year.").arg(v.recNo));
}

SavedReceipt SaveReceiptVoucher(Session& session, const ReceiptVoucher& v, bool adding, bool recNoProposed,
                                const QStringList& loansToClose)
{
    Database& db = session.db();
    Transaction t(db);
    SavedReceipt saved{v.serial, v.recNo};
    // The accounts the voucher posts to are held first, the deposits before
    // the loans: a closing of one of them at another desk is waited for and
    // seen, or waits for this voucher and counts it.
    QList<QPair<QString, QString>> accounts = lineAccounts(v.lines);
    if (!v.newLoan.trimmed().isEmpty())
        accounts.append({AccountKind::LOAN, v.newLoan.trimmed()});
    // And a stored voucher's own, whose rows it replaces. A loan closed
    // meanwhile is seen in its row as it is held.
    QHash<QString, InterestCover> covers;  // the loans' as they were held
    if (!adding)
        holdAccountsOfRows(db, replacedRows(), replacedParams(session, v.serial), accounts);
    else
        for (const HeldAccountRow& a : holdAccountRows(db, accounts)) {
            if (a.kind != AccountKind::LOAN || !a.held.found)
                continue;
            if (!sameEngineName(a.acNo, v.newLoan.trimmed()) && a.held.closed())
                refuse(session, closedLoanWords(db, a.acNo, v.date));
            if (!a.held.closed())
                covers.insert(engineFoldedName(a.acNo), OpenAccountCover(a.held.lastIntDate, a.held.opened));
        }
    if (adding && v.scrollRno > 0)
        MarkMemberReceiptLine(db, v.scrollRno);
    if (!adding) {
        // The stored voucher's rows leave, and its periods give their loans
        // back their days, so that the voucher as changed closes them anew.
        refuseGivingBack(session, v.serial);
        deleteVoucherRows(session, v.serial);
        giveBackLoanInterest(session, v.serial);
    }
    // The periods the interest lines close, on the loans as they stand
    // before the voucher, and what the rest of their lines pays.
    LoanInterestTaken interest = takeLoanInterest(session, v.lines, v.date, loansToClose, covers);
    for (const QString& loan : loansToClose)
        requireClearing(session, v, loan, interest);
    const QString lno = v.newLoan.trimmed();
    const bool newLoan = !lno.isEmpty();
    // The loan paid out, its payout on the stored voucher taken away above.
    if (newLoan)
        RequirePayoutWithinSanction(session, kTitle, lno, v.loanAmount);
    // The numbers last, just before the rows they number: another desk's
    // voucher waits on them for as short a while as it can.
    if (adding && recNoProposed && v.recNo > 0) {
        const QList<qint64> taken = NumberSeries::takeEach(db, {receiptSerialSeries(), receiptSeries(session)});
        saved.serial = double(taken[0]);
        saved.recNo = proposedNumberTaken(session, qint64(v.recNo), taken[1]);
    } else if (adding) {
        saved.serial = double(NumberSeries::take(db, receiptSerialSeries()));
        if (v.recNo > 0 && !NumberSeries::claim(db, receiptSeries(session), v.recNo))
            throw KoviraError(
                QStringLiteral("The receipt number %1 was given at another desk; nothing was saved.").arg(v.recNo));
    }
    settleLoanInterest(session, interest, saved.serial, v.date);
    const QList<CoverPeriod>& closed = interest.closed;
    // The voucher's rows, written in this order by one statement.
    QList<TranRow> rows;
    if (newLoan) {
        TranRow r = voucherRow(session, v, saved.serial, saved.recNo);
        r.Sid = 0;
        r.M_Type = AccountKind::LOAN;
        r.AcNo = lno;
        r.Cr_Amt = 0;
        r.Dr_Amt = roundPaise(v.loanAmount);
        r.Cr_Ac = v.loanHead.trimmed();
        r.Chq_No = v.chqNo;
        r.Narration = session.isEnglish() ? QStringLiteral("New Loan Given") : QStringLiteral("NVU i`Ran");
        r.RptMod = WriterCode::NEWL;
        rows << r;
    }
    for (const ReceiptLine& l : v.lines) {
        if (roundPaise(l.amount) <= 0)
            continue;
        TranRow r = voucherRow(session, v, saved.serial, saved.recNo);
        r.Sid = l.sid;
        r.M_Type = l.kind.trimmed();
        r.AcNo = l.acNo.trimmed();
        r.Cr_Amt = roundPaise(l.amount);
        r.Dr_Amt = 0;
        r.Cr_Ac = l.head.trimmed();
        if (newLoan) {
            r.Chq_No = QStringLiteral("");
            r.Narration = newLoanLineNarration(session, lno);
            r.RptMod = WriterCode::NEWL;
        } else {
            r.Dr_Ac = v.counterHead.trimmed();
            r.Chq_No = v.chqNo;
            r.BankName = v.bankName;
            r.Narration = v.narration;
            r.RptMod = WriterCode::RCPT;
        }
        rows << r;
    }
    if (newLoan) {
        TranRow r = voucherRow(session, v, saved.serial, saved.recNo);
        r.Sid = 0;
        r.M_Type = QStringLiteral("");
        r.AcNo = QStringLiteral("");
        r.Cr_Amt = ReceiptChequeAmount(v);
        r.Dr_Amt = 0;
        r.Cr_Ac = v.counterHead.trimmed();
        r.Chq_No = v.chqNo;
        r.BankName = v.bankName;
        r.Narration = v.narration;
        r.RptMod = WriterCode::NEWL;
        rows << r;
    }
    insertTranRows(db, rows);
    // Each loan's period is checked against its record as the rows leave
    // it (a loan paid out here starts at this payout).
    RecordCovers(db, closed);
    for (const QString& loan : loansToClose)
        db.exec(QStringLiteral("UPDATE LoanMast SET cl_Dt = ? WHERE Lno = ? AND cl_Dt IS NULL"),
                {dateParam(v.date), loan.trimmed()});
    if (adding && v.certificate) {
        const ShareCertificate& c = *v.certificate;
        db.exec(QStringLiteral("INSERT INTO ShareReg (Mno, Sh_Date, Sh_Cert_No, Sh_F_No, Sh_T_No, Sh_Qty, Sh_Rate, "
                               "Sh_Amt, Lno, RegPNo, Series) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                {v.mno.trimmed(), dateParam(v.date), c.certNo, c.fromNo, c.toNo, c.qty, c.rate, roundPaise(c.amount),
                 c.lno.trimmed(), c.regPNo.trimmed()});
    }
    t.commit();
    return saved;
}

void RemoveReceiptVoucher(Session& session, double serial)
{
    if (const QString why = StoredReceiptRefusal(session, serial); !why.isEmpty())
        refuse(session, why);
    Transaction t(session.db());
    // Its accounts first, then its rows, then the stored runs it gives back
    // (a run it settled on the run's last day was reckoned without it).
    holdAccountsOfRows(session.db(), replacedRows(), replacedParams(session, serial));
    refuseGivingBack(session, serial);
    deleteVoucherRows(session, serial);
    giveBackLoanInterest(session, serial);
    t.commit();
}

// ---- Member entry and the new-loan line

double ReceiptPenalty(Session& session, const QString& csavAc, const QString& loanAc, const QDate& firstOfMonth)
{
    double penalty = 0;
    if (!csavAc.isEmpty()) {
        const double a = GetCsavArrears(session, csavAc, firstOfMonth, 1);
        const double is = GetInstalmentAmount(session, csavAc, AccountKind::CSAV);
        penalty += RoundHalfEven(SumOneToN(a) * is * 5 / 100);
    }
    if (!loanAc.isEmpty()) {
        const double b = GetLoanOverdue(session, loanAc, firstOfMonth, 1);
        const double il = GetInstalmentAmount(session, loanAc, AccountKind::LOAN);
        penalty += RoundHalfEven(SumOneToN(b) * il * 5 / 100);
    }
    return penalty;
}

double LoanInterestOfPeriod(Session& session, const QString& lno, const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return 0;
    // A loan without its product has no rule to be charged by.
    if (GetLoanSection(session, lno.trimmed()).isEmpty())
        return 0;
    return LoanPeriodCharge(session, lno, from, to);
}

namespace {

// LoanInterestSinceLastDate, and in `stored` what it counted of the loan's
// runs stored and not posted.
double loanInterestSince(Session& session, const QString& lno, const QDate& to, double& stored)
{
    stored = 0;
    const InterestCover cover = ReadInterestCover(session.db(), AccountKind::LOAN, lno);
    if (!cover.found || cover.closed || !cover.start.isValid())
        return 0;
    // What the loan owes of its interest to the day, as its receipt's save
    // holds it (HoldReceiptInterest): its stored rows, what its covered days
    // carried, and the days since.
    stored = StoredRunsOwed(session.db(), AccountKind::LOAN, lno, QDate()).amount;
    return roundPaise(stored + LoanInterestCarried(session.db(), lno) + LoanInterestOfPeriod(session, lno, cover.start, to))
        + 0.0;
}

} // namespace

double LoanInterestSinceLastDate(Session& session, const QString& lno, const QDate& to)
{
    double stored = 0;
    return loanInterestSince(session, lno, to, stored);
}

void FillMemberLines(Session& session, const QString& mno, const QDate& date, double loanAmount,
                     QList<ReceiptGridLine>& lines)
{
    QString shareAc = mno;
    const bool holdsShares = GetMemberBalances(session, mno, ShareCapital, date, shareAc) > 0;
    const bool detail =
        session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("ShowLoanDetail")) == QLatin1String("Y");
    const QDate first(date.year(), date.month(), 1);
    QString savingAc, loanAc;
    bool loanDone = false, interestDone = false, savingDone = false;
    int loanLine = -1;
    const int n = ReceiptLineCount(session);
    for (int i = 0; i < n && i < lines.size(); ++i) {
        ReceiptGridLine& line = lines[i];
        if (!holdsShares)
            line.amount = moneyText(FeeAmount(line.setting.memberFee, loanAmount));
        const QString kind = line.setting.kind;
        if (kind.isEmpty())
            continue;
        line.acNo = GetMemberAccountNo(session, mno, kind, line.setting.head);
        if (line.acNo.isEmpty())
            line.amount.clear();
        if (kind == AccountKind::PENU)
            line.amount = moneyText(ReceiptPenalty(session, savingAc, loanAc, first));
        if (!detail)
            continue;
        const bool due = line.setting.tag == QLatin1String("DUE");
        if (kind == AccountKind::LOAN) {
            if (!loanDone) {
                line.amount = moneyText(GetInstalmentAmount(session, line.acNo, AccountKind::LOAN));
                loanAc = line.acNo;
                loanDone = true;
                loanLine = i;
            } else if (due) {
                line.amount = moneyText(GetLoanOverdue(session, line.acNo, first, 2));
            }
        } else if (kind == interestTwin(AccountKind::LOAN)) {
            if (!interestDone) {
                interestDone = true;
                double stored = 0;
                const double owed = line.acNo.isEmpty() ? 0 : loanInterestSince(session, line.acNo, date, stored);
                // Interest received ahead is no line below 0.
                line.amount = moneyText(std::max(0.0, owed) + 0.0);
                if (!line.acNo.isEmpty()) {
                    line.storedCounted = stored;
                    line.interestCounted = owed;
                }
            } else if (due) {
                QString ac = line.acNo;
                const double b = GetMemberBalances(session, mno, LoanBalance, date, ac);
                line.amount = moneyText(GetLoanOverdue(session, line.acNo, first, 1) * RoundHalfEven(-b * 12 / 1200));
            }
        } else if (kind == AccountKind::CSAV) {
            if (!savingDone) {
                line.amount = moneyText(GetInstalmentAmount(session, line.acNo, AccountKind::CSAV));
                savingAc = line.acNo;
                savingDone = true;
            } else if (due) {
                line.amount = moneyText(GetCsavArrears(session, line.acNo, first, 2));
            }
        }
    }
    if (loanLine < 0 || loanAc.isEmpty())
        return;
    // An instalment that would clear its loan is proposed what clears it, as
    // "Loan Clear" proposes it and the save holds a voucher that closes the
    // loan: its interest to the day before on its interest line, and its
    // balance less what it received ahead on its own.
    const double balance = -loanBalanceWithout(session, loanAc, date, -1);
    if (balance <= 0 || GetInstalmentAmount(session, loanAc, AccountKind::LOAN) < balance)
        return;
    double stored = 0;
    const double owed = loanInterestSince(session, loanAc, date.addDays(-1), stored);
    lines[loanLine].amount = moneyText(std::max(0.0, roundPaise(balance + std::min(0.0, owed))) + 0.0);
    for (int i = 0; i < n && i < lines.size(); ++i) {
        ReceiptGridLine& line = lines[i];
        if (line.setting.kind != interestTwin(AccountKind::LOAN) || !sameEngineName(line.acNo, loanAc))
            continue;
        line.amount = moneyText(std::max(0.0, owed) + 0.0);
        line.storedCounted = stored;
        // Held at the save to what the loan then owes, whether the voucher
        // closes it or not: no figure of another day to compare.
        line.interestCounted.reset();
        break;
    }
}

std::optional<NewLoanDetails> ReadNewLoan(Session& session, const QString& lno)
{
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT l.Lno, l.Mno, l.InstAmt, l.LoanAmt, l.LoanType FROM LoanMast l "
                       "INNER JOIN Lo_Multi p ON p.Name = l.LoanType WHERE l.Lno = ?"),
        {lno.trimmed()});
    if (!q.next())
        return std::nullopt;
    NewLoanDetails d;
    d.lno = textOf(q.value(0));
    d.mno = textOf(q.value(1));
    d.instAmt = q.value(2).toDouble();
    d.loanAmt = q.value(3).toDouble();
    d.head = ProductLoanHead(session, textOf(q.value(4)));
    return d;
}

void FillNewLoanLines(Session& session, const QString& mno, const QDate& date, double loanAmount,
                      QList<ReceiptGridLine>& lines)
{
    const int n = ReceiptLineCount(session);
    for (int i = 0; i < n && i < lines.size(); ++i) {
        ReceiptGridLine& line = lines[i];
        if (!line.amount.isEmpty())
            continue;
        double amount = FeeAmount(line.setting.loanFee, loanAmount);
        if (line.setting.kind == AccountKind::LOAN) {
            QString ac = line.acNo;
            amount = ac.isEmpty() ? 0 : std::abs(GetMemberBalances(session, mno, LoanBalance, date, ac));
        }
        line.amount = moneyText(amount);
    }
}

std::optional<ShareCertificate> ProposeShareCertificate(Session& session, double amount, const QString& lno)
{
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT Sh_Cert_No, Sh_Rate, Sh_T_No FROM ShareReg ORDER BY Sh_Cert_No DESC"));
    if (!q.next())
        return std::nullopt;
    ShareCertificate c;
    c.certNo = q.value(0).toDouble() + 1;
    c.rate = q.value(1).toDouble();
    if (c.rate == 0)
        throw KoviraError(QStringLiteral("The last share certificate (%1) has a rate of 0: the quantity cannot be "
                                         "proposed. Type the certificate's rate and quantity.")
                              .arg(q.value(0).toDouble()));
    c.amount = amount;
    c.qty = amount / c.rate;
    c.fromNo = q.value(2).toDouble() + 1;
    c.toNo = c.fromNo + c.qty - 1;
    c.lno = lno;
    return c;
}

// ---- The voucher by receipt number

QList<qint64> CentVoucherList(Session& session, const QString& trnForm, qint64 rcptNo)
{
    QString sql = QStringLiteral("SELECT DISTINCT Rec_No FROM TranMast WHERE RptMod = ? AND TranDate >= ? "
                                 "AND TranDate <= ?");
    QVariantList params{trnForm, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)};
    if (rcptNo != 0) {
        sql += QStringLiteral(" AND Rec_No = ?");
        params << rcptNo;
    }
    sql += QStringLiteral(" ORDER BY Rec_No");
    QList<qint64> list;
    for (const QSqlRecord& r : session.db().records(sql, params))
        list.append(qint64(r.value(0).toDouble()));
    return list;
}

namespace {

const QString kCentRows = QStringLiteral("RptMod = ? AND Rec_No = ? AND TranDate >= ? AND TranDate <= ?");

QVariantList centParams(const Session& session, const QString& trnForm, qint64 recNo)
{
    return {trnForm, recNo, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)};
}

// The serial the stored voucher's rows carry; 0: none (rows an older version
// wrote without one).
double centSerial(Session& session, const QString& trnForm, qint64 recNo)
{
    return session.db()
        .scalar(QStringLiteral("SELECT COALESCE(MAX(Rec_SrNo), 0) FROM TranMast WHERE ") + kCentRows,
                centParams(session, trnForm, recNo))
        .toDouble();
}

} // namespace

std::optional<CentVoucher> ReadCentVoucher(Session& session, const QString& trnForm, qint64 recNo)
{
    const QList<QSqlRecord> rows = session.db().records(
        QStringLiteral("SELECT TranDate, Mno, Dr_Ac, Narration, Chq_No, BankName, BranchNm, Sid, M_Type, Cr_Ac, "
                       "AcNo, Cr_Amt FROM TranMast WHERE RptMod = ? AND Rec_No = ? AND TranDate >= ? "
                       "AND TranDate <= ? ORDER BY Sid, Rno"),
        {trnForm, recNo, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)});
    if (rows.isEmpty())
        return std::nullopt;
    CentVoucher v;
    v.trnForm = trnForm;
    v.recNo = recNo;
    const QSqlRecord& f = rows.first();
    v.date = storedDate(f.value(0));
    v.mno = textOf(f.value(1));
    v.drAc = textOf(f.value(2));
    v.narration = textOf(f.value(3));
    v.chqNo = textOf(f.value(4));
    v.bankName = textOf(f.value(5));
    v.branchNm = textOf(f.value(6));
    for (const QSqlRecord& r : rows)
        v.lines.append({int(r.value(7).toDouble()), textOf(r.value(8)), textOf(r.value(9)), textOf(r.value(10)),
                        roundPaise(r.value(11).toDouble())});
    return v;
}

void CheckCentVoucher(Session& session, const CentVoucher& v, bool adding, bool recNoProposed)
{
    checkDate(session, v.date, kCentTitle);
    if (v.recNo <= 0)
        refuse(session, QStringLiteral("Type the receipt number, a whole number above 0."), kCentTitle);
    if (adding && !recNoProposed && NumberSeries::inUse(session.db(), receiptSeries(session), v.recNo))
        refuse(session,
               QStringLiteral("The receipt number %1 is already in use in this financial year: type another, or "
                              "open that receipt to change it.")
                   .arg(v.recNo),
               kCentTitle);
    if (!memberExists(session, v.mno)) {
        ShowMessage(session, 16, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("unknown member"));
    }
    if (!HeadExists(session, v.drAc.trimmed())) {
        ShowMessage(session, 19, MsgOk, QStringLiteral("Error"), MsgCrit);
        throw Refused(QStringLiteral("unknown head"));
    }
    bool any = false;
    for (const ReceiptLine& l : v.lines) {
        if (roundPaise(l.amount) <= 0)
            continue;
        any = true;
        if (!HeadExists(session, l.head.trimmed()))
            refuse(session, QStringLiteral("Line %1 has an amount but \"%2\" is not a ledger head.")
                                .arg(l.sid)
                                .arg(l.head.trimmed()),
                   kCentTitle);
    }
    if (!any)
        refuse(session, QStringLiteral("The voucher has no line with an amount above 0."), kCentTitle);
    for (const ReceiptLine& l : v.lines)
        if (roundPaise(l.amount) > 0)
            if (const QString why = closedLoanInterestRefusal(session, l); !why.isEmpty())
                refuse(session, why, kCentTitle);
    if (!adding)
        if (const double serial = centSerial(session, v.trnForm, v.recNo); serial != 0)
            if (const QString why = giveBackRefusal(session, serial); !why.isEmpty())
                refuse(session, why, kCentTitle);
}

qint64 SaveCentVoucher(Session& session, const CentVoucher& v, bool adding, bool recNoProposed)
{
    Database& db = session.db();
    Transaction t(db);
    // The loans whose interest its lines take are held first: another
    // desk's receipt of their days is waited for and seen.
    QList<QPair<QString, QString>> loans;
    for (const ReceiptLine& l : v.lines)
        if (roundPaise(l.amount) > 0 && l.kind.trimmed() == interestTwin(AccountKind::LOAN) && !l.acNo.trimmed().isEmpty())
            loans.append({AccountKind::LOAN, l.acNo.trimmed()});
    holdAccountRows(db, loans);
    qint64 recNo = v.recNo;
    // The accounts it posts to (and a stored voucher's, whose rows it
    // replaces) are held before its numbers are taken, as every writer holds
    // them: a split receipt or a closing of one of them at another desk
    // waits for it, or is waited for, never in a circle.
    holdAccountsOfRows(db, adding ? QString() : kCentRows, adding ? QVariantList() : centParams(session, v.trnForm, recNo),
                       lineAccounts(v.lines));
    // The voucher's rows carry a serial of the receipts' series, as the
    // member's receipt voucher's do: what its "Loan Interest" lines take of a
    // loan's periods and stored runs is kept under it, and given back by its
    // change or removal.
    double serial = 0;
    if (adding) {
        // The serial before the receipt number, as the split receipt and the
        // member's receipt voucher take them: two desks saving one of each
        // at once wait for each other, never in a circle.
        serial = double(NumberSeries::take(db, receiptSerialSeries()));
        if (recNoProposed)
            recNo = takeProposedNumber(session, receiptSeries(session), recNo);
        else if (!NumberSeries::claim(db, receiptSeries(session), recNo))
            throw KoviraError(
                QStringLiteral("The receipt number %1 was given at another desk; nothing was saved.").arg(recNo));
    } else {
        serial = centSerial(session, v.trnForm, recNo);
        if (serial != 0)
            refuseGivingBack(session, serial, kCentTitle);
        removeLedgerRows(db, kCentRows, centParams(session, v.trnForm, recNo));
        if (serial != 0)
            giveBackLoanInterest(session, serial);
    }
    if (serial == 0)
        serial = double(NumberSeries::take(db, receiptSerialSeries()));
    // Its interest lines pay a loan's days to the day before it, as the split
    // receipt's do.
    LoanInterestTaken interest = takeLoanInterest(session, v.lines, v.date.addDays(-1));
    settleLoanInterest(session, interest, serial, v.date);
    const QList<CoverPeriod>& closed = interest.closed;
    for (const ReceiptLine& l : v.lines) {
        if (roundPaise(l.amount) <= 0)
            continue;
        TranRow r;
        r.Rec_No = double(recNo);
        r.AcNo = l.acNo.trimmed();
        r.TranDate = v.date;
        r.TranType = QStringLiteral("");
        r.Dr_Ac = v.drAc.trimmed();
        r.Narration = v.narration;
        r.Chq_No = v.chqNo;
        r.BankName = v.bankName;
        r.BranchNm = v.branchNm;
        r.Cr_Amt = roundPaise(l.amount);
        r.Dr_Amt = 0;
        r.M_Type = l.kind.trimmed();
        r.Cr_Ac = l.head.trimmed();
        r.Sid = l.sid;
        r.RptMod = v.trnForm;
        r.Payment = QStringLiteral("");
        r.Mno = v.mno.trimmed();
        r.Rec_SrNo = serial;
        insertTranRow(db, r);
    }
    RecordCovers(db, closed);
    t.commit();
    return recNo;
}

void RemoveCentVoucher(Session& session, const QString& trnForm, qint64 recNo)
{
    Database& db = session.db();
    const double serial = centSerial(session, trnForm, recNo);
    if (serial != 0)
        if (const QString why = giveBackRefusal(session, serial); !why.isEmpty())
            refuse(session, why, kCentTitle);
    Transaction t(db);
    // Its accounts first, then its rows, then the stored runs it gives back
    // (a run it settled on the run's last day was reckoned without it).
    holdAccountsOfRows(db, kCentRows, centParams(session, trnForm, recNo));
    if (serial != 0)
        refuseGivingBack(session, serial, kCentTitle);
    removeLedgerRows(db, kCentRows, centParams(session, trnForm, recNo));
    if (serial != 0)
        giveBackLoanInterest(session, serial);
    t.commit();
}

} // namespace kovira
