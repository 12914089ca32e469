// Over the whole class: accounts of every interest-bearing kind, on both
// rules (daily products, and monthly products with a loan's month of
// sanction by its factor), through a few hundred steps drawn from a fixed
// seed: deposits and payouts (on the day and dated back), split receipts
// with and without interest (dated back, on the day, ahead), loans settled
// whole by "Loan Clear", vouchers that carry the interest of two loans,
// their changes and removals, runs over overlapping, repeated and earlier
// periods and the removal of a run's rows, the posting of a run's rows,
// account number changes with stored and posted rows, interest-date locks,
// every closing (saving, other and dividend saving, daily and monthly
// deposit, one with the loan secured on it; a member's; the compulsory
// saving clearing; a fixed deposit at and before its maturity, the one
// before it with the loan secured on it, and its renewal; a loan's), each
// paying the runs stored and not posted to its day with the days after them
// and settling them, re-openings (a new account after a closing, and runs
// over it), an older database brought in mid-sequence (the record as an
// older version left it: its stored run rows and dates, its loans' receipt
// periods) and steps after them.
// The test keeps its own book of every period each step wrote: after every
// step each account's record is that book, period for period (its days, its
// interest, its writer), its last interest date is the book's end, and
// every period charged what the test works out itself from the ledger: the
// balance of each day x rate / 36500 by days; the balance the product day
// opens with x rate / 1200 by months; a loan's month of sanction by its
// factor of one month's interest; a fixed deposit's closing, its simple
// interest to the day before less what its runs reckoned; and every
// enquiry's interest to date is what the test works out a closing on that
// day pays or charges (the runs stored and not posted with the days after
// them); no row lands on a closed account after its closing, and a closed
// deposit or fixed deposit was paid, over its life, the interest of its
// book's periods once.

#include "books/AccountNoChange.h"
#include "books/PresentBalance.h"
#include "closing/DepositClosing.h"
#include "closing/MemberClosing.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "fixed_deposits/FdClosing.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRunFixture.h"
#include "interest/MultiEntry.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LedgerDoor.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "loans/LoanAccounts.h"
#include "loans/LoanReceipts.h"
#include "loans/LoanTransactions.h"
#include "loans/ReceiptVouchers.h"
#include "platform/Errors.h"
#include "recovery/RecoveryGeneration.h"
#include "recovery/RecoveryPosting.h"
#include "savings/CsavClearing.h"
#include "shell/DatabaseSchema.h"
#include "support/LedgerChecks.h"
#include "support/TwoDesks.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>
#include <cmath>
#include <optional>
#include <random>

namespace kovira::test {
namespace {

const QDate kStart(2024, 4, 1);
const QDate kEnd(2025, 3, 20);
const QDate kMatures(2024, 12, 10);
const QDate kRenewed(2025, 1, 20);

// Runs `write`: true when the books refused it as an entry dated on or
// before the last day of a run stored and not posted (inside its days, or in
// the balance they open with); any other refusal goes on up.
bool refusedAsReckonedByAStoredRun(const std::function<void()>& write)
{
    try {
        write();
        return false;
    } catch (const KoviraError& e) {
        if (!e.description().contains(QStringLiteral("not posted: an entry dated")))
            throw;
        return true;
    }
}

// What no removal or change of an entry may move, each by its name: the
// balance of every closed account, the heads' figures of the years the year
// end closed, and each run stored and holding its days (neither posted nor
// settled): the balance its days open with, and what moved its account on
// each of those days.
QMap<QString, QString> figuresThatMayNotMove(Database& db)
{
    QMap<QString, QString> figures;
    const auto paise = [](const QVariant& v) { return std::llround(v.toDouble() * 100); };
    const auto money = [](qint64 p) { return QString::number(double(p) / 100, 'f', 2); };
    const auto day = [](const QVariant& v) { return storedDate(v).toString(QStringLiteral("dd/MM/yyyy")); };
    for (const ClosingMaster& m : closingMasters()) {
        const QString kind = QString::fromLatin1(m.kind);
        const QString kinds = ledgerKindsOf(m);
        QString sql = QStringLiteral("SELECT m.%1, m.Cl_Dt, (SELECT COALESCE(SUM(t.Cr_Amt - t.Dr_Amt), 0) FROM "
                                     "TranMast t WHERE t.AcNo = m.%1 AND t.M_Type IN (%2))")
                          .arg(QString::fromLatin1(m.key), kinds);
        if (kind == AccountKind::PIPG)
            sql += QStringLiteral(" + (SELECT COALESCE(SUM(p.Cr_Amt - p.Dr_Amt), 0) FROM PipgTran p WHERE p.Num = m.Num)");
        QSqlQuery q = db.query(sql + QStringLiteral(" FROM %1 m WHERE m.Cl_Dt IS NOT NULL").arg(QString::fromLatin1(m.table)));
        while (q.next())
            figures.insert(QStringLiteral("the balance of %1 %2 closed on %3")
                               .arg(kind, q.value(0).toString().trimmed(), day(q.value(1))),
                           money(paise(q.value(2))));
    }
    QSqlQuery heads = db.query(QStringLiteral(
        "SELECT h, SUM(v) FROM (SELECT Cr_Ac AS h, Cr_Amt - Dr_Amt AS v, TranDate AS d FROM TranMast UNION ALL "
        "SELECT Dr_Ac, Dr_Amt - Cr_Amt, TranDate FROM TranMast) r, (SELECT MAX(BalanceDate) AS y FROM YearEndRun) e "
        "WHERE r.d <= e.y AND COALESCE(r.h, '') <> '' GROUP BY h"));
    while (heads.next())
        figures.insert(QStringLiteral("head %1 in the years closed").arg(heads.value(0).toString().trimmed()),
                       money(paise(heads.value(1))));
    // The balance each run's days open with, and what moved its account on
    // each of its days.
    struct Reckoned {
        qint64 opening = 0;
        QMap<QDate, qint64> days;
    };
    QMap<QString, Reckoned> runs;
    for (const char* rows : {"SELECT M_Type AS k, AcNo AS a, TranDate AS d, Cr_Amt - Dr_Amt AS v FROM TranMast",
                             "SELECT 'PIPG' AS k, Num AS a, TranDate AS d, Cr_Amt - Dr_Amt AS v FROM PipgTran"}) {
        QSqlQuery q = db.query(QStringLiteral("SELECT i.TnkNo, i.Int_Type, i.AcNo, i.Int_Date, i.Int_FromDate, "
                                              "COALESCE(i.Int_UpToDate, i.Int_Date), t.d, t.v FROM All_Inte i "
                                              "LEFT JOIN (%1) t ON t.k = i.Int_Type AND t.a = i.AcNo AND "
                                              "t.d <= COALESCE(i.Int_UpToDate, i.Int_Date) WHERE %2")
                                   .arg(QString::fromLatin1(rows), RunRowHoldingItsDays(QStringLiteral("i"))));
        while (q.next()) {
            Reckoned& r = runs[QStringLiteral("the run of %1 %2 %3 stored for %4 to %5 (row %6)")
                                   .arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                        day(q.value(3)), day(q.value(4)), day(q.value(5)))
                                   .arg(q.value(0).toLongLong())];
            if (q.value(6).isNull())
                continue;
            if (const QDate on = storedDate(q.value(6)); on < storedDate(q.value(4)))
                r.opening += paise(q.value(7));
            else
                r.days[on] += paise(q.value(7));
        }
    }
    for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
        QStringList text{QStringLiteral("opening with %1").arg(money(it->opening))};
        for (auto d = it->days.cbegin(); d != it->days.cend(); ++d)
            if (d.value() != 0)
                text << QStringLiteral("%1 on %2").arg(money(d.value()), d.key().toString(QStringLiteral("dd/MM/yyyy")));
        figures.insert(it.key(), text.join(QStringLiteral(", ")));
    }
    return figures;
}

// The figures of `before` that stand in `after` moved: one line each (those
// gone, a run posted or removed, an account re-opened, are not compared).
std::string figuresMoved(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList moved;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (const auto a = after.constFind(it.key()); a != after.cend() && a.value() != it.value())
            moved << QStringLiteral("%1 moved from [%2] to [%3]").arg(it.key(), it.value(), a.value());
    return moved.join(QStringLiteral("; ")).toStdString();
}

// A step that removes or changes entries, taken or refused.
bool removesOrChanges(const std::string& what)
{
    return what.find("remov") != std::string::npos || what.find("chang") != std::string::npos;
}

constexpr int kProductDay = 10;

// The seed a drawn sequence starts from: its own, or the one
// KOVIRA_DRAWN_SEED names, to walk the same steps from other seeds.
std::uint32_t drawnSeed(std::uint32_t own)
{
    bool ok = false;
    const uint named = qEnvironmentVariable("KOVIRA_DRAWN_SEED").toUInt(&ok);
    return ok ? named : own;
}

// Halves up, as the books round interest to whole rupees.
qint64 halfUp(double v)
{
    return qint64(std::floor(v + 0.5 + 1e-9));
}

// A period as the test wrote it down.
struct Period {
    QDate from, upto;
    double interest = 0;
    QString by;       // the writer, as the record names it
    QDate intDate;    // a run's interest date
    double ref = 0;   // a receipt's or voucher's serial
    bool posted = false;
    double paid = 0;  // a run's: what receipts paid of it
};

struct Account {
    QString kind;     // M_Type
    QString acNo;
    QString rule;     // "D" or "M"
    double rate = 0;
    QDate opened;     // a loan: its sanction and first payout
    QString loanType; // loans only
    // The test's own book of the account's record: its periods, and the
    // last day it covers (its interest date).
    QList<Period> book;
    QDate end;
    bool closed = false;
    bool reopened = false;  // opened after a closing of its kind
    qint64 rowsAtClosing = -1;  // its ledger rows once closed
    double bookedAtClosing = 0; // and the interest of its book then
    double ahead = 0;           // a loan's: what receipts paid beyond its days and every run stored
                                // (below 0: short of their own days)
    QString member = QStringLiteral("000001");
};

class InterestCoverProperty : public InterestRunTest {
protected:
    // The rows of the books that may not stand there, after every step.
    RowsThatMayNotStand mayNotStand;
    // What a split receipt's screen counts the loan owes of its interest to
    // `upto` on `date`: the figure its save holds it to.
    double splitReceiptFigure(const QString& lno, const QDate& date, const QDate& upto)
    {
        const LoanDues d = ReadLoanDues(session(), lno, date);
        return ProposeLoanSettlement(session(), lno, date, d.interestFrom, upto, d).owed;
    }
    // What a voucher's change counts the loan owes of its interest to
    // `upto` once the stored voucher `serial` (of the member's, else by
    // receipt number `recNo`) gave back what it took; none when the voucher
    // cannot give it back. Worked out inside a transaction rolled back.
    std::optional<double> figureAfterGivingBack(double serial, qint64 recNo, const QString& lno, const QDate& upto)
    {
        Transaction t(db());
        try {
            if (recNo > 0)
                RemoveCentVoucher(session(), "RCPT", recNo);
            else
                RemoveReceiptVoucher(session(), serial);
        } catch (const KoviraError&) {
            return std::nullopt;
        }
        return LoanInterestSinceLastDate(session(), lno, upto);
    }
    // The closing of a deposit on `today` as its screen fills it from the
    // figures `r`, paid in cash.
    DepositClosingEntry closingEntry(const Account& a, const QDate& today, const ClosingInterestResult& r)
    {
        DepositClosingEntry e;
        e.kind = a.kind;
        e.acNo = a.acNo;
        e.closingDate = e.figuresDate = today;
        e.roi = e.figuresRoi = a.rate;
        e.interestFrom = r.startDate;
        e.interestTo = r.endDate;
        e.depositHead = a.kind == "PIMA"   ? "MONTHLY DEPOSIT"
                        : a.kind == "PIPG" ? "DAILY DEPOSIT"
                                           : "SAVING DEPOSIT";
        e.cashHead = "CASH A/C";
        e.interestHead = "INTEREST PAID";
        e.commissionHead = e.stationeryHead = "SUSPENSE";
        e.totalDeposit = LoadClosingAccount(session(), a.kind, a.acNo).totalDeposit;
        e.interest = r.interest;
        return e;
    }

    void SetUp() override
    {
        InterestRunTest::SetUp();
        if (IsSkipped())
            return;
        session().WorkingDate = session().FinYearEnd;
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
        // The deposit kinds: their rules as the society sets them.
        const struct {
            const char* kind;
            const char* rule;
        } kinds[] = {{"SAVE", "D"}, {"CSAV", "M"}, {"OMSV", "M"}, {"DSAV", "D"},
                     {"PIMA", "M"}, {"PIPG", "D"}, {"FIXD", "D"}};
        for (const auto& k : kinds) {
            policy(k.kind, "Int_Type", k.rule);
            policy(k.kind, "ProductDay", QString::number(kProductDay));
        }
        policy("FIXD", "Simple", "FIXED DEPOSIT");
        for (const char* kind : {"SAVE", "OMSV", "DSAV"})
            policy(kind, "ClosingHawalaType", "0");
        // Two loan types: daily products, and monthly products with the
        // month of sanction by its factor.
        loanType(1, "Daily Loan", "MEMBER LOAN");
        loanType(2, "Monthly Loan", "MEMBER LOAN");
        for (const char* section : {"LOAN1", "LOAN2"}) {
            policy(section, "ROI", "12");
            policy(section, "ProductDay", QString::number(kProductDay));
        }
        policy("LOAN1", "Int_Type", "D");
        policy("LOAN1", "LoanPosting", "MEMBER LOAN");
        policy("LOAN2", "Int_Type", "M");
        policy("LOAN2", "StartInt", "M");
        policy("LOAN2", "Dayup15", "1");
        policy("LOAN2", "Dayup30", "0.5");

        openDeposit("SAVE", "S00001", 6, kStart);
        openDeposit("SAVE", "S00002", 4, QDate(2024, 5, 17));
        openDeposit("CSAV", "C00001", 6, kStart);
        openDeposit("OMSV", "O00001", 8, QDate(2024, 4, 12));
        openDeposit("DSAV", "D00001", 5, kStart);
        openDeposit("PIMA", "000001", 7, kStart);
        openDeposit("PIPG", "000002", 4, QDate(2024, 4, 3));
        openDeposit("FIXD", "F00001", 9, QDate(2024, 4, 20));
        // A receipt that matures within the year, closed at its maturity.
        openDeposit("FIXD", "F00002", 8, QDate(2024, 4, 10), "000001", kMatures);
        // And one renewed at its maturity.
        openDeposit("FIXD", "F00003", 7, QDate(2024, 5, 20), "000001", kRenewed);
        // Loans sanctioned and paid out on the day their interest starts:
        // under the monthly rule one before and one after the month's
        // product day, one in the second half of its month (Dayup30).
        const auto lend = [&](const QString& lno, const QString& type, const QString& rule, const QDate& on,
                              double amount = 36500, const QString& onDeposit = {},
                              const QString& depositKind = QStringLiteral("PIPG")) {
            db().exec("INSERT INTO LoanMast (Lno, LoanType, Mno, SecDate, LoanAmt, LastIntDate, FrmType, FrmAcNo) "
                      "VALUES (?, ?, '000001', ?, ?, ?, ?, ?)",
                      {lno, type, on, amount, on.addDays(-1), onDeposit.isEmpty() ? QVariant() : QVariant(depositKind),
                       onDeposit.isEmpty() ? QVariant() : QVariant(onDeposit)});
            accounts << Account{"LOAN", lno, rule, 12, on, type};
            accounts.last().end = on.addDays(-1);
            payout(lno, on, amount);
        };
        lend("L00001", "Daily Loan", "D", kStart);
        lend("L00002", "Daily Loan", "D", QDate(2024, 6, 18));
        lend("M00001", "Monthly Loan", "M", QDate(2024, 4, 5));
        lend("M00002", "Monthly Loan", "M", QDate(2024, 5, 12));
        lend("M00003", "Monthly Loan", "M", QDate(2024, 7, 22));
        // A loan secured on the daily deposit: the deposit's closing repays
        // it with its interest.
        lend("L00003", "Daily Loan", "D", QDate(2024, 5, 2), 6000, "000002");
        // And one on the fixed deposit closed before its maturity: that
        // closing repays it with its interest.
        lend("L00004", "Daily Loan", "D", QDate(2024, 6, 3), 3000, "F00001", "FIXD");
        // A member who leaves: a saving and a compulsory saving of his own.
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000002', 'Mohan')");
        openDeposit("SAVE", "S00009", 5, QDate(2024, 4, 8), "000002");
        openDeposit("CSAV", "C00009", 7, QDate(2024, 4, 15), "000002");
    }

    // A deposit account of the kind opened on the day with 20,000, its
    // rule the kind's.
    void openDeposit(const QString& kind, const QString& no, double rate, const QDate& opened,
                     const QString& member = QStringLiteral("000001"), const QDate& matures = QDate(2027, 1, 1))
    {
        if (kind == "FIXD")
            db().exec("INSERT INTO FDMaster (FdrNo, Scheme, Fd_Date, AsOfDate, Matu_Date, Fd_Amt, Roi, "
                      "LastIntDate) VALUES (?, 'Simple', ?, ?, ?, 20000, ?, ?)",
                      {no, opened, opened, matures, rate, opened.addDays(-1)});
        else
            db().exec(QStringLiteral("INSERT INTO %1 (%2, Op_Dt, Roi, LastIntDate, MemNo) VALUES (?, ?, ?, ?, ?)")
                          .arg(InterestMasterOf(kind)->table, InterestMasterOf(kind)->key),
                      {no, opened, rate, opened.addDays(-1), member});
        const QString rule = QStringList{"CSAV", "OMSV", "PIMA"}.contains(kind) ? "M" : "D";
        accounts << Account{kind, no, rule, rate, opened, {}};
        accounts.last().end = opened.addDays(-1);
        accounts.last().member = member;
        money(accounts.last(), opened, 20000);
    }

    QList<Account> accounts;

    Account& account(const QString& acNo)
    {
        for (Account& a : accounts)
            if (a.acNo == acNo)
                return a;
        throw std::logic_error("no such account");
    }
    QList<Account*> loans()
    {
        QList<Account*> list;
        for (Account& a : accounts)
            if (a.kind == "LOAN")
                list << &a;
        return list;
    }

    // A deposit (or, below 0, a withdrawal) on a deposit account.
    void money(const Account& a, const QDate& date, double amount)
    {
        if (a.kind == "PIPG") {
            db().exec("INSERT INTO PipgTran (M_Type, Num, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                      "VALUES ('PIPG', ?, ?, 'D', ?, ?, 'PIPG')",
                      {a.acNo, date, std::max(amount, 0.0), std::max(-amount, 0.0)});
            return;
        }
        row(a.kind, a.acNo, date, std::max(amount, 0.0), std::max(-amount, 0.0));
    }
    void payout(const QString& lno, const QDate& date, double amount)
    {
        TranRow r;
        r.M_Type = "LOAN";
        r.AcNo = lno;
        r.TranDate = date;
        r.TranType = "NL";
        r.Dr_Amt = amount;
        r.Cr_Ac = "MEMBER LOAN";
        r.Dr_Ac = "CASH A/C";
        r.RptMod = "DLON";
        insertTranRow(db(), r);
    }

    // The account's balance changes by day (credit less debit), from the
    // ledger as it stands.
    QMap<QDate, qint64> changes(const Account& a)
    {
        QMap<QDate, qint64> out;
        QSqlQuery q = a.kind == "PIPG"
                          ? db().query("SELECT TranDate, Cr_Amt, Dr_Amt FROM PipgTran WHERE Num = ?", {a.acNo})
                          : db().query("SELECT TranDate, Cr_Amt, Dr_Amt FROM TranMast WHERE M_Type = ? AND AcNo = ?",
                                       {a.kind, a.acNo});
        while (q.next())
            out[storedDate(q.value(0))] += std::llround(q.value(1).toDouble() * 100) -
                                           std::llround(q.value(2).toDouble() * 100);
        return out;
    }
    // Paise held on the account's own side (a loan owed, a deposit in
    // credit) at the end of `d`, or before it with `before`.
    static qint64 held(const Account& a, const QMap<QDate, qint64>& ch, const QDate& d, bool before = false)
    {
        qint64 b = 0;
        for (auto it = ch.cbegin(); it != ch.cend() && (before ? it.key() < d : it.key() <= d); ++it)
            b += it.value();
        return std::max<qint64>(a.kind == "LOAN" ? -b : b, 0);
    }
    static QDate productDate(int year, int month)
    {
        const QDate first(year, month, 1);
        return QDate(year, month, std::min(kProductDay, first.daysInMonth()));
    }
    // The interest of [from, upto] worked out by hand.
    double figure(const Account& a, const QDate& from, const QDate& upto)
    {
        const QMap<QDate, qint64> ch = changes(a);
        double part = 0;
        QDate productsFrom = from;
        if (a.kind == "LOAN" && a.rule == "M") {
            const QDate s = a.opened;
            const QDate monthEnd(s.year(), s.month(), s.daysInMonth());
            if (from <= monthEnd) {
                productsFrom = monthEnd.addDays(1);
                if (from <= s && s <= upto) {
                    const qint64 oneMonth = -halfUp(-double(held(a, ch, s)) / 100.0 * a.rate / 1200.0);
                    part = double(halfUp((s.day() <= 15 ? 1.0 : 0.5) * double(oneMonth)));
                }
            }
        }
        double product = 0;  // rupee-days, or rupee-months
        if (a.rule == "D") {
            for (QDate d = productsFrom; d <= upto; d = d.addDays(1))
                product += double(held(a, ch, d)) / 100.0;
            product = product * a.rate / 36500.0;
        } else {
            for (QDate m(productsFrom.year(), productsFrom.month(), 1); m <= upto; m = m.addMonths(1)) {
                const QDate p = productDate(m.year(), m.month());
                if (p >= productsFrom && p <= upto)
                    product += double(held(a, ch, p, true)) / 100.0;
            }
            product = product * a.rate / 1200.0;
        }
        // A loan's charge drops a half (it is rounded as the negative it
        // is); a deposit's takes it.
        const double rounded = a.kind == "LOAN" ? double(-halfUp(-product)) : double(halfUp(product));
        return part + rounded;
    }

    // The first day the account's record has not covered, by the test's
    // own book.
    static QDate nextDay(const Account& a) { return a.end.addDays(1); }
    static bool closed(const Account& a) { return a.closed; }
    // What a charge of the account up to `upto` keeps, as the test reckons
    // it: nothing when the days are covered already.
    std::optional<Period> due(const Account& a, const QDate& upto, const QString& by, const QDate& intDate = {})
    {
        const QDate from = nextDay(a);
        if (upto < from)
            return std::nullopt;
        return Period{from, upto, by == CoverBy::Lock ? 0 : figure(a, from, upto), by, intDate};
    }
    // What the account's runs stored and not posted come to, those whose
    // days end by `upto`, by the test's book, each at what receipts have
    // left of it; `settle`: the closing that pays them settles them (the
    // book counts them as posted after it).
    static double stored(Account& a, const QDate& upto, bool settle = false)
    {
        double sum = 0;
        for (Period& p : a.book)
            if (p.by == CoverBy::Run && !p.posted && p.upto <= upto) {
                sum = roundPaise(sum + p.interest - p.paid);
                p.posted = p.posted || settle;
            }
        return sum;
    }
    // A receipt or voucher that takes a loan's interest pays `amount` (what
    // its leg holds beyond its own days) toward the loan's runs stored and
    // not posted, in the order of their interest dates, whole or the last
    // in part: the book keeps each part until its removal gives it back.
    QMap<double, QList<std::tuple<qsizetype, QDate, double>>> settledBy;
    void takeStored(Account& a, double serial, double amount)
    {
        const qsizetype at = &a - accounts.data();
        QList<Period*> runs;
        for (Period& p : a.book)
            if (p.by == CoverBy::Run && !p.posted)
                runs << &p;
        std::stable_sort(runs.begin(), runs.end(), [](const Period* x, const Period* y) { return x->intDate < y->intDate; });
        amount = roundPaise(amount);
        for (Period* p : runs) {
            const double left = roundPaise(p->interest - p->paid);
            if (amount <= 0)
                break;
            if (left <= 0)
                continue;
            const double part = std::min(amount, left);
            p->paid = roundPaise(p->paid + part);
            amount = roundPaise(amount - part);
            settledBy[serial] << std::tuple{at, p->intDate, part};
        }
        // Beyond every run stored: paid ahead, and kept as such; below 0,
        // short of its own days, and owed as such.
        if (amount != 0) {
            a.ahead = roundPaise(a.ahead + amount);
            paidAhead[serial] << std::pair{at, amount};
        }
    }
    QMap<double, QList<std::pair<qsizetype, double>>> paidAhead;
    void storeAgain(double serial)
    {
        for (const auto& [at, intDate, part] : settledBy.take(serial))
            for (Period& p : accounts[at].book)
                if (p.by == CoverBy::Run && p.intDate == intDate)
                    p.paid = roundPaise(p.paid - part);
        for (const auto& [at, amount] : paidAhead.take(serial))
            accounts[at].ahead = roundPaise(accounts[at].ahead - amount);
    }
    // The entry took stored runs of an account closed since, or paid part of
    // a row whose rest was posted since: it stays.
    bool tookFromClosed(double serial)
    {
        const auto& took = settledBy.value(serial);
        return std::any_of(took.cbegin(), took.cend(), [&](const auto& t) {
            const Account& a = accounts[std::get<0>(t)];
            return a.closed || std::any_of(a.book.cbegin(), a.book.cend(), [&](const Period& p) {
                       return p.by == CoverBy::Run && p.intDate == std::get<1>(t) && p.posted;
                   });
        });
    }
    // A loan's closing figures against its book: the days and the runs'
    // rest, less what receipts paid ahead of them (with what they paid short
    // of their own days), which the closing takes off what it collects (off
    // the balance past the interest).
    static void expectClosingNetsWhatWasPaidAhead(Account& l, const LoanClosingFigures& f, double owed)
    {
        const double net = roundPaise(owed - l.ahead);
        EXPECT_DOUBLE_EQ(f.interest, std::max(0.0, net)) << l.acNo.toStdString();
        EXPECT_DOUBLE_EQ(f.paidAhead, std::max(0.0, -net)) << l.acNo.toStdString();
        EXPECT_DOUBLE_EQ(f.finalAmt, roundPaise(f.balance + net)) << l.acNo.toStdString();
    }
    // "Loan Clear" on `day`: the split receipt as its screen fills it from
    // the settlement it proposes (the dues read as on the working date, the
    // days from the first not covered to `upto`; the penalty it proposes
    // after the 15th left out, as no product here names a penalty head),
    // saved over the figures it counted. The book keeps its period and what
    // its interest pays of the runs stored. Afterwards the loan owes
    // nothing: its closing the day after `upto` collects nothing, what it
    // received ahead having come off the principal, and it stays open.
    // The serial saved; none when the loan owed nothing to clear. A
    // refusal of the save goes on up, nothing kept.
    std::optional<double> clearLoan(Account& l, const QDate& day, const QDate& upto, const QString& interestHead)
    {
        const QDate far(2099, 1, 1);
        const LoanDues dues = ReadLoanDues(session(), l.acNo, session().WorkingDate);
        const LoanSettlement s = ProposeLoanSettlement(session(), l.acNo, day, dues.interestFrom, upto, dues);
        const std::optional<Period> p = due(l, upto, CoverBy::Receipt);
        EXPECT_DOUBLE_EQ(s.owed, roundPaise((p ? p->interest : 0) + stored(l, far) - l.ahead)) << l.acNo.toStdString();
        LoanReceipt r;
        r.date = day;
        r.lno = l.acNo;
        r.legs[0] = {"", s.principal, "MEMBER LOAN"};
        r.legs[1] = {"", s.interest, interestHead};
        r.cashHead = "CASH A/C";
        r.interestUpto = upto;
        r.storedShown = dues.stored;
        r.interestShown = s.owed;
        if (r.legs[0].amount <= 0 && r.legs[1].amount <= 0)
            return std::nullopt;
        SaveLoanReceipt(session(), r, true);
        // Received ahead past its days, it takes no interest leg, and keeps
        // its period all the same: the days are paid by what was ahead.
        if (r.legs[1].amount > 0 || s.owed <= 0) {
            keep(l, p, r.serial);
            takeStored(l, r.serial, r.legs[1].amount - (p ? p->interest : 0));
        }
        const std::optional<Period> left = due(l, upto, CoverBy::Closing);
        const LoanClosingFigures f = ComputeClosingInterest(session(), l.acNo, upto.addDays(1));
        expectClosingNetsWhatWasPaidAhead(l, f, (left ? left->interest : 0) + stored(l, far));
        EXPECT_NEAR(f.finalAmt, 0, 0.001) << l.acNo.toStdString() << " cleared on "
                                          << day.toString("dd/MM/yyyy").toStdString();
        EXPECT_NEAR(f.interest, 0, 0.001) << l.acNo.toStdString();
        return r.serial;
    }
    static void keep(Account& a, const std::optional<Period>& p, double ref = 0)
    {
        if (!p)
            return;
        a.book << *p;
        a.book.last().ref = ref;
        a.end = p->upto;
    }
    // The account's period written by a receipt or voucher, -1 for none.
    static int periodOf(const Account& a, const QString& by, double ref)
    {
        for (int i = 0; i < a.book.size(); ++i)
            if (a.book[i].by == by && a.book[i].ref == ref)
                return i;
        return -1;
    }
    // A period taken out of the book: the account's date goes back to the
    // day before it.
    static void drop(Account& a, int i)
    {
        a.end = a.book[i].from.addDays(-1);
        a.book.removeAt(i);
    }

    // Every account's record is the test's book of it, its date the book's
    // end, and it is closed when the book says so.
    std::string recordsHold()
    {
        QStringList faults;
        const auto line = [](const QDate& from, const QDate& upto, double interest, const QString& by) {
            return QStringLiteral("%1-%2 %3 %4")
                .arg(from.toString("dd/MM/yy"), upto.toString("dd/MM/yy"))
                .arg(interest, 0, 'f', 2)
                .arg(by);
        };
        for (const Account& a : accounts) {
            QStringList kept, booked;
            QSqlQuery q = db().query("SELECT FromDate, UpToDate, Interest, WrittenBy FROM InterestPeriod WHERE "
                                     "M_Type = ? AND AcNo = ? ORDER BY FromDate",
                                     {a.kind, a.acNo});
            while (q.next())
                kept << line(storedDate(q.value(0)), storedDate(q.value(1)), q.value(2).toDouble(),
                             q.value(3).toString().trimmed());
            for (const Period& p : a.book)
                booked << line(p.from, p.upto, p.interest, p.by);
            if (kept != booked)
                faults << QStringLiteral("%1 %2: the record holds [%3], the book [%4]")
                              .arg(a.kind, a.acNo, kept.join(", "), booked.join(", "));
            const InterestMaster* m = InterestMasterOf(a.kind);
            const QList<QSqlRecord> row = db().records(
                QStringLiteral("SELECT LastIntDate, Cl_Dt FROM %1 WHERE %2 = ?").arg(m->table, m->key), {a.acNo});
            if (row.isEmpty()) {
                faults << QStringLiteral("%1 %2: no such account").arg(a.kind, a.acNo);
                continue;
            }
            const QDate stored = storedDate(row.first().value(0));
            if (stored != a.end)
                faults << QStringLiteral("%1 %2: last interest date %3, the book's end %4")
                              .arg(a.kind, a.acNo, stored.toString("dd/MM/yy"), a.end.toString("dd/MM/yy"));
            if (row.first().value(1).isNull() == a.closed)
                faults << QStringLiteral("%1 %2: closed or not, the book says otherwise").arg(a.kind, a.acNo);
        }
        return faults.join("; ").toStdString();
    }

    // Every closed account keeps the rows its closing left it: nothing is
    // posted onto it after. A closed deposit or fixed deposit was paid, over
    // its life, the interest of every period its book holds, once: its
    // posted runs, the stored runs its closing settled, its closing's days.
    std::string closedAccountsHold()
    {
        QStringList faults;
        for (Account& a : accounts) {
            if (!a.closed)
                continue;
            qint64 rows = count("SELECT COUNT(*) FROM TranMast WHERE M_Type = ? AND AcNo = ?", {a.kind, a.acNo});
            if (a.kind == "PIPG")
                rows += count("SELECT COUNT(*) FROM PipgTran WHERE Num = ?", {a.acNo});
            const bool justClosed = a.rowsAtClosing < 0;
            if (justClosed)
                a.rowsAtClosing = rows;
            else if (rows > a.rowsAtClosing)
                faults << QStringLiteral("%1 %2: %3 rows after its closing, %4 at it")
                              .arg(a.kind, a.acNo)
                              .arg(rows)
                              .arg(a.rowsAtClosing);
            if (a.kind == "LOAN" || a.kind == "CSAV")
                continue;
            const double paid = value("SELECT COALESCE(SUM(Cr_Amt - Dr_Amt), 0) FROM TranMast WHERE M_Type = ? AND "
                                      "AcNo = ? AND TranType IN ('I', 'CI', 'PI', 'RI')",
                                      {a.kind, a.acNo})
                                    .toDouble();
            // (An older database brought in later rewrites the book of its
            // days, not what was paid.)
            if (justClosed)
                for (const Period& p : a.book)
                    a.bookedAtClosing += p.interest;
            const double booked = a.bookedAtClosing;
            if (std::abs(paid - booked) > 0.001)
                faults << QStringLiteral("%1 %2: paid %3 of interest in all, its book holds %4")
                              .arg(a.kind, a.acNo)
                              .arg(paid)
                              .arg(booked);
        }
        return faults.join("; ").toStdString();
    }

    // The record as an older version left it: no record of periods, the
    // stored run rows and the dates, the loans' receipt periods in their
    // own table; then the start's bring-in. The book becomes what the
    // bring-in makes of what was written: each run's period; the days after
    // the last run to the date as brought in (with a loan's receipts'
    // interest after its first run); a loan's receipts before its first run
    // (or, without a run, all of them to its date) as one period. A run
    // that stored no row for an account (it reckoned nothing) brings in no
    // period of its own.
    void bringInAsAnOlderDatabase()
    {
        db().exec("CREATE TABLE LoanIntPeriod (Rec_SrNo DOUBLE PRECISION, Lno VARCHAR(6), FromDate DATE, "
                  "UpToDate DATE, Interest DOUBLE PRECISION)");
        for (const Account& a : accounts)
            for (const Period& p : a.book)
                if (p.by == CoverBy::Receipt || p.by == CoverBy::Voucher)
                    db().exec("INSERT INTO LoanIntPeriod VALUES (?, ?, ?, ?, ?)",
                              {p.ref, a.acNo, dateParam(p.from), dateParam(p.upto), p.interest});
        // The runs' rows (a run that reckoned nothing for an account may
        // have stored none).
        QSet<QString> stored;
        for (const QSqlRecord& r : db().records("SELECT Int_Type, AcNo, Int_FromDate FROM All_Inte"))
            stored << r.value(0).toString().trimmed() + r.value(1).toString().trimmed() +
                          storedDate(r.value(2)).toString(Qt::ISODate);
        db().exec("DROP TABLE InterestPeriod");
        startInTurn(db());
        for (Account& a : accounts) {
            QList<Period> runs, receipts;
            for (const Period& p : a.book)
                if (p.by == CoverBy::Run && stored.contains(a.kind + a.acNo + p.from.toString(Qt::ISODate)))
                    runs << p;
                else if (a.kind == "LOAN" && (p.by == CoverBy::Receipt || p.by == CoverBy::Voucher)) {
                    receipts << p;
                    // Its days are the older record's now: removed, the
                    // receipt leaves them charged, and what it paid of
                    // them owed.
                    paidAhead[p.ref] << std::pair{&a - accounts.data(), p.interest};
                }
            QList<Period> book = runs;
            double after = 0;
            Period before{{}, {}, 0, CoverBy::BroughtIn};
            for (const Period& r : receipts) {
                if (!runs.isEmpty() && r.from >= runs.first().from) {
                    after += r.interest;
                    continue;
                }
                before.from = before.from.isValid() ? std::min(before.from, r.from) : r.from;
                before.upto = before.upto.isValid() ? std::max(before.upto, r.upto) : r.upto;
                before.interest += r.interest;
            }
            // What the receipts charged stays charged: without a period
            // after the runs, the one before them carries it.
            if (!runs.isEmpty() && a.end > runs.last().upto)
                book << Period{runs.last().upto.addDays(1), a.end, after, CoverBy::BroughtIn};
            else
                before.interest += after;
            if (before.from.isValid()) {
                before.upto = runs.isEmpty() ? std::max(before.upto, a.end) : runs.first().from.addDays(-1);
                if (before.upto >= before.from)
                    book.prepend(before);
            }
            a.book = book;
        }
    }

    // Every enquiry's interest to date on `day` against what the test works
    // out a closing on that day pays or charges: a deposit's days its record
    // has not covered to the day, added by kind as the member enquiry adds
    // them; a loan's to the day before.
    std::string enquiriesHold(const QDate& day)
    {
        QStringList faults;
        QMap<QString, double> owedByKind;
        for (const Account& a : accounts) {
            if (a.kind == "FIXD" || closed(a) || a.opened > day || a.member != "000001")
                continue;
            const QDate from = nextDay(a);
            // A loan's closing charges to the day before; a daily or monthly
            // deposit's closing by monthly products on a 10th counts to the
            // 9th.
            const bool tenth = (a.kind == "PIMA" || a.kind == "PIPG") && a.rule == "M" && day.day() == 10;
            const QDate upto = a.kind == "LOAN" || tenth ? day.addDays(-1) : day;
            // With the runs stored and not posted to the day (a loan's run to
            // the day itself taken with its own days).
            const double owed = (upto >= from ? figure(a, from, upto) : 0) + stored(const_cast<Account&>(a), day);
            if (a.kind != "LOAN") {
                owedByKind[a.kind] += owed;
                continue;
            }
            // What receipts paid beyond the days and the runs comes off.
            const double shown = EnquireAccount(session(), "Loan", a.acNo, day).interest.toDouble();
            if (std::abs(shown + owed - a.ahead) > 0.001)
                faults << QStringLiteral("%1: the enquiry shows %2, a closing charges %3 less %4 paid ahead")
                              .arg(a.acNo)
                              .arg(-shown)
                              .arg(owed)
                              .arg(a.ahead);
        }
        const MemberEnquiry m = EnquireMember(session(), "000001", day);
        const QMap<QString, int> rowOf{{"CSAV", 1}, {"SAVE", 4}, {"PIPG", 5}, {"PIMA", 6}, {"OMSV", 7}, {"DSAV", 8}};
        for (auto it = owedByKind.cbegin(); it != owedByKind.cend(); ++it) {
            const double shown = m.deposits.value(rowOf.value(it.key())).interest.toDouble();
            if (std::abs(shown - it.value()) > 0.001)
                faults << QStringLiteral("%1: the member enquiry shows %2, a closing pays %3")
                              .arg(it.key())
                              .arg(shown)
                              .arg(it.value());
        }
        return faults.join("; ").toStdString();
    }
};

TEST_P(InterestCoverProperty, EveryDayOfEveryKindIsCoveredOnceAndChargedWhatItOwes)
{
    std::mt19937 random(drawnSeed(20250101));
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    struct Receipt {
        double serial;
        bool voucher;
        QStringList loans;
    };
    QList<Receipt> receipts;
    QList<std::pair<QString, QDate>> runs;  // kind, interest date
    QMap<std::string, int> did;
    QMap<QString, int> runPeriods;  // by kind
    QDate today = kStart.addDays(25);
    int step = 0;
    bool closedOne = false;
    bool broughtIn = false;
    bool memberLeft = false;
    int fdsClosed = 0;
    int renumbered = 0;
    int depositsClosed = 0;
    int reopened = 0;
    int clearings = 0;
    // The daily deposit and the loan secured on it, by their place in the
    // list (their numbers may change).
    const qsizetype securing = std::find_if(accounts.cbegin(), accounts.cend(),
                                            [](const Account& a) { return a.acNo == "000002"; }) -
                               accounts.cbegin();
    const qsizetype secured = std::find_if(accounts.cbegin(), accounts.cend(),
                                           [](const Account& a) { return a.acNo == "L00003"; }) -
                              accounts.cbegin();
    const auto placeOf = [&](const char* acNo) {
        return std::find_if(accounts.cbegin(), accounts.cend(), [&](const Account& a) { return a.acNo == acNo; }) -
               accounts.cbegin();
    };
    const qsizetype fdAtMaturity = placeOf("F00002");
    const qsizetype fdEarly = placeOf("F00001");
    const qsizetype fdRenewed = placeOf("F00003");
    const qsizetype securedOnFd = placeOf("L00004");
    bool renewed = false;
    // A stored run not posted whose days reach past the day: a closing up to
    // the day is refused until it is removed.
    const auto storedRunPast = [](const Account& a, const QDate& day) {
        return std::any_of(a.book.cbegin(), a.book.cend(), [&](const Period& p) {
            return p.by == CoverBy::Run && !p.posted && p.upto > day;
        });
    };
    // An entry dated on or before the last day of a run stored and not
    // posted is refused, naming the run (the run was reckoned without it),
    // and changes nothing; the books are checked after every step.
    const auto refusedByARun = refusedAsReckonedByAStoredRun;
    while (today < kEnd) {
        ++step;
        const QMap<QString, QString> figuresBefore = figuresThatMayNotMove(db());
        today = std::min(kEnd, today.addDays(draw(0, 2)));
        const QDate back = std::max(kStart.addDays(25), today.addDays(-draw(0, 1) * draw(0, 40)));
        std::string what;
        QList<Account*> open;
        for (Account* l : loans())
            if (!closed(*l) && l->opened <= back)
                open << l;
        const int kindOfStep = draw(0, 18);
        if (!broughtIn && today >= QDate(2024, 11, 4)) {
            // The database as an older version left it, brought in at its
            // start; the steps go on over what it brought.
            broughtIn = true;
            what = "older database brought in";
            bringInAsAnOlderDatabase();
        } else if (kindOfStep <= 1) {
            Account& a = accounts[draw(0, int(accounts.size()) - 1)];
            if (a.kind == "LOAN") {
                if (closed(a) || a.opened > back)
                    continue;
                what = "payout";
                if (refusedByARun([&] { payout(a.acNo, back, draw(1, 20) * 100); })) {
                    ++did["entry a stored run reckoned without refused"];
                    continue;
                }
            } else {
                // (A fixed deposit's receipt holds its amount: only its
                // interest joins it.)
                if (a.opened > back || closed(a) || a.kind == "FIXD")
                    continue;
                what = "deposit or withdrawal";
                if (refusedByARun([&] { money(a, back, draw(-10, 30) * 100); })) {
                    ++did["entry a stored run reckoned without refused"];
                    continue;
                }
            }
        } else if (kindOfStep <= 4 && !open.isEmpty()) {
            Account& l = *open[draw(0, int(open.size()) - 1)];
            const bool interest = draw(0, 3) > 0;
            const int shift = draw(-1, 1) * draw(0, 20);  // dated back, the same day, ahead
            const QDate upto = back.addDays(shift);
            what = interest ? "split receipt with interest" : "split receipt";
            // Over the figures its screen counted: what it pays beyond
            // them is paid ahead, short of them owed still. Without
            // interest, its days are its period all the same when what was
            // received ahead pays them.
            const double figure = splitReceiptFigure(l.acNo, back, upto);
            const bool paidAhead = !interest && figure <= 0;
            const std::optional<Period> p = interest || paidAhead ? due(l, upto, CoverBy::Receipt) : std::nullopt;
            LoanReceipt r;
            r.date = back;
            r.lno = l.acNo;
            r.legs[0] = {"", double(draw(0, 10) * 50), "MEMBER LOAN"};
            r.legs[1] = {"", interest ? double(draw(1, 900)) : 0.0, "INTEREST RECEIVED"};
            r.cashHead = "CASH A/C";
            r.interestUpto = upto;
            r.interestShown = figure;
            if (r.legs[0].amount <= 0 && !interest)
                continue;
            if (refusedByARun([&] { SaveLoanReceipt(session(), r, true); })) {
                ++did["entry a stored run reckoned without refused"];
                continue;
            }
            keep(l, p, r.serial);
            if (interest || paidAhead)
                takeStored(l, r.serial, r.legs[1].amount - (p ? p->interest : 0));
            receipts << Receipt{r.serial, false, {l.acNo}};
        } else if (kindOfStep <= 6 && open.size() >= 2) {
            // The interest of two loans (and a principal) on one voucher.
            const int i = draw(0, int(open.size()) - 1);
            const int j = (i + 1 + draw(0, int(open.size()) - 2)) % int(open.size());
            what = "voucher of two loans' interest";
            ReceiptVoucher v;
            v.date = back;
            v.mno = "000001";
            v.counterHead = "CASH A/C";
            // Over the figures member entry counted.
            v.lines.append({1, "LOAN", "MEMBER LOAN", open[i]->acNo, double(draw(1, 10) * 50)});
            v.lines.append({2, "LONI", "INTEREST RECEIVED", open[i]->acNo, double(draw(1, 900)), std::nullopt,
                            LoanInterestSinceLastDate(session(), open[i]->acNo, back)});
            v.lines.append({3, "LONI", "INTEREST RECEIVED", open[j]->acNo, double(draw(1, 900)), std::nullopt,
                            LoanInterestSinceLastDate(session(), open[j]->acNo, back)});
            const std::optional<Period> pi = due(*open[i], back, CoverBy::Voucher);
            const std::optional<Period> pj = due(*open[j], back, CoverBy::Voucher);
            SavedReceipt saved;
            if (refusedByARun([&] { saved = SaveReceiptVoucher(session(), v, true, true); })) {
                ++did["entry a stored run reckoned without refused"];
                continue;
            }
            keep(*open[i], pi, saved.serial);
            keep(*open[j], pj, saved.serial);
            takeStored(*open[i], saved.serial, v.lines[1].amount - (pi ? pi->interest : 0));
            takeStored(*open[j], saved.serial, v.lines[2].amount - (pj ? pj->interest : 0));
            receipts << Receipt{saved.serial, true, {open[i]->acNo, open[j]->acNo}};
        } else if (kindOfStep <= 8 && !receipts.isEmpty()) {
            const int at = draw(0, 1) ? int(receipts.size()) - 1 : draw(0, int(receipts.size()) - 1);
            const Receipt r = receipts[at];
            // What stands after its periods, by the test's book.
            const QString by = r.voucher ? CoverBy::Voucher : CoverBy::Receipt;
            bool standsAfter = false;
            for (const QString& lno : r.loans) {
                const Account& a = account(lno);
                const int k = periodOf(a, by, r.serial);
                if (k >= 0)
                    standsAfter = standsAfter || closed(a) || k + 1 < int(a.book.size());
            }
            // An entry on a loan closed since stays as it is: the closing
            // settled what it holds (the books refuse to give up its rows).
            if (std::any_of(r.loans.cbegin(), r.loans.cend(), [&](const QString& lno) { return closed(account(lno)); }))
                standsAfter = true;
            standsAfter = standsAfter || tookFromClosed(r.serial);
            // A receipt that paid a run whole on its last day came after it,
            // when the run no longer held its days: an entry of the loan
            // made since within those days keeps it (given back, the run
            // would hold days it was reckoned without).
            for (const auto& [at, intDate, part] : settledBy.value(r.serial))
                for (const Period& p : accounts[at].book)
                    if (p.by == CoverBy::Run && p.intDate == intDate && !p.posted && p.paid == p.interest
                        && value("SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND M_Type IN ('LOAN', 'LONI', "
                                 "'PENU') AND TranDate <= ? AND COALESCE(Rec_SrNo, 0) <> ? AND Rno > (SELECT "
                                 "MIN(Rno) FROM TranMast WHERE Rec_SrNo = ?)",
                                 {accounts[at].acNo, p.upto, r.serial, r.serial})
                                   .toInt()
                               > 0
                        && storedDate(value("SELECT MIN(TranDate) FROM TranMast WHERE Rec_SrNo = ?", {r.serial}))
                               >= p.upto)
                        standsAfter = true;
            // A receipt dated on or before the last day of a run stored
            // since (inside its days, or in the balance they open with) is
            // neither changed nor removed: the run was reckoned with it.
            const QDate on = storedDate(value("SELECT MIN(TranDate) FROM TranMast WHERE Rec_SrNo = ?", {r.serial}));
            bool reckoned = false;
            for (const QString& lno : r.loans)
                reckoned = reckoned
                           || value(QStringLiteral("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = 'LOAN' AND "
                                                   "AcNo = ? AND Int_FromDate IS NOT NULL AND COALESCE(Int_UpToDate, "
                                                   "Int_Date) >= ? AND ")
                                        + RunRowHoldingItsDays(),
                                    {lno, on})
                                      .toInt()
                                  > 0;
            const auto remove = [&] {
                if (r.voucher)
                    RemoveReceiptVoucher(session(), r.serial);
                else
                    RemoveLoanReceipt(session(), r.serial);
            };
            if (reckoned) {
                what = "removal of an entry a stored run reckoned refused";
                bool refused = false;
                try {
                    remove();
                } catch (const KoviraError&) {
                    refused = true;
                }
                EXPECT_TRUE(refused) << "step " << step;
            } else if (r.voucher && draw(0, 1)) {
                what = "voucher changed";
                // (A closed loan's line takes no interest: the change is
                // refused too.)
                const bool anyClosed = std::any_of(r.loans.cbegin(), r.loans.cend(),
                                                   [&](const QString& lno) { return closed(account(lno)); });
                bool refused = false;
                bool byARun = false;
                try {
                    ReceiptVoucher v = *ReadReceiptVoucher(session(), r.serial);
                    CheckReceiptVoucher(session(), v, false, false);
                    // The periods it kept go first: the change charges from
                    // where they began.
                    QList<std::pair<Account*, QDate>> starts;
                    for (const QString& lno : r.loans) {
                        Account& a = account(lno);
                        const int k = periodOf(a, by, r.serial);
                        starts << std::pair{&a, k >= 0 ? a.book[k].from : nextDay(a)};
                    }
                    // Over the figures its screen counts once the stored
                    // voucher gave back what it took.
                    for (ReceiptLine& line : v.lines)
                        if (line.kind == "LONI") {
                            line.amount = double(draw(1, 900));
                            line.interestCounted = figureAfterGivingBack(r.serial, 0, line.acNo, v.date);
                        }
                    // The interest worked out on the ledger as it stands
                    // without the voucher's own principal.
                    const double serial = r.serial;
                    // (The figures are worked out in the change's own
                    // transaction: refused, it leaves the ledger as it was.)
                    Transaction change(db());
                    if (!anyClosed)
                        removeLedgerRows(db(), "Rec_SrNo = ? AND M_Type = 'LOAN'", {serial});
                    QList<std::pair<Account*, Period>> fresh;
                    for (const auto& [a, from] : starts)
                        if (v.date >= from && !anyClosed)
                            fresh << std::pair{a, Period{from, v.date, figure(*a, from, v.date), CoverBy::Voucher}};
                    // (Put back by the change itself.) A voucher that
                    // settled a run on the run's last day, changed to leave
                    // part of it stored, would stand inside the run's days,
                    // which were reckoned without it: refused, naming the run.
                    if (refusedByARun([&] { SaveReceiptVoucher(session(), v, false, false); })) {
                        EXPECT_FALSE(settledBy.value(r.serial).isEmpty()) << "step " << step;
                        byARun = true;
                        throw Refused();
                    }
                    change.commit();
                    for (const auto& [a, from] : starts)
                        if (const int k = periodOf(*a, by, r.serial); k >= 0)
                            drop(*a, k);
                    for (const auto& [a, p] : fresh)
                        keep(*a, p, r.serial);
                    storeAgain(r.serial);
                    for (const auto& [a, from] : starts) {
                        double paid = 0;
                        for (const ReceiptLine& line : v.lines)
                            if (line.kind == "LONI" && line.acNo == a->acNo)
                                paid += line.amount;
                        for (const auto& [b, p] : fresh)
                            if (b == a)
                                paid -= p.interest;
                        takeStored(*a, r.serial, paid);
                    }
                } catch (const Refused&) {
                    refused = true;
                }
                EXPECT_EQ(refused && !byARun, standsAfter || anyClosed) << "step " << step;
            } else {
                what = r.voucher ? "voucher removed" : "split receipt removed";
                bool refused = false;
                try {
                    remove();
                    receipts.removeAt(at);
                    storeAgain(r.serial);
                    for (const QString& lno : r.loans)
                        if (Account& a = account(lno); periodOf(a, by, r.serial) >= 0)
                            drop(a, periodOf(a, by, r.serial));
                } catch (const KoviraError&) {
                    refused = true;
                }
                EXPECT_EQ(refused, standsAfter) << "step " << step << ": " << what;
            }
        } else if (kindOfStep == 9 && !runs.isEmpty()) {
            const auto [kind, intDate] = runs[draw(0, int(runs.size()) - 1)];
            // The run's periods not posted go, unless a later period or a
            // closing stands after one of them. A row a receipt paid part
            // of stays with its days, as a posted one.
            const auto ofTheRun = [&](const Period& p) {
                return p.by == CoverBy::Run && p.intDate == intDate && !p.posted && p.paid == 0;
            };
            bool standsAfter = false;
            for (const Account& a : accounts)
                for (int k = 0; a.kind == kind && k < a.book.size(); ++k)
                    if (ofTheRun(a.book[k]))
                        standsAfter = standsAfter || closed(a) || k + 1 < int(a.book.size());
            what = "a run's rows removed";
            bool refused = false;
            try {
                RemoveUnpostedInterest(session(), kind, intDate);
                for (Account& a : accounts)
                    for (int k = int(a.book.size()) - 1; a.kind == kind && k >= 0; --k)
                        if (ofTheRun(a.book[k]))
                            drop(a, k);
            } catch (const Refused&) {
                what = "a run's rows refused removal";
                refused = true;
            }
            EXPECT_EQ(refused, standsAfter) << "step " << step;
        } else if (kindOfStep == 14 && !runs.isEmpty()) {
            // A run's rows posted to the accounts themselves on the day:
            // the days stay covered, the interest joins the balances.
            const auto [kind, intDate] = runs[draw(0, int(runs.size()) - 1)];
            what = "a run's rows posted";
            InterestPosting p{kind, today, "Interest", "CASH A/C", "SUSPENSE", {}};
            for (const InterestListRow& r : UnpostedInterest(session(), kind, {}, intDate))
                p.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, r.trAcNo, r.trType,
                                            "SAME"};
            if (p.lines.isEmpty())
                continue;
            // Dated on or before the last day of a later run stored for one
            // of the accounts, the posting moves what that run reckoned:
            // refused, naming it.
            if (refusedByARun([&] { PostInterest(session(), p); })) {
                ++did["entry a stored run reckoned without refused"];
                continue;
            }
            for (const InterestPostLine& line : p.lines)
                for (Account& a : accounts)
                    if (a.kind == kind && a.acNo == line.acNo.trimmed())
                        for (Period& q : a.book)
                            q.posted = q.posted || (q.by == CoverBy::Run && q.intDate == intDate);
        } else if (kindOfStep == 15 && renumbered < 8) {
            // An account given another number, its stored and posted rows
            // with it.
            Account& a = accounts[draw(0, int(accounts.size()) - 1)];
            // (M00002 keeps its number for its closing below.)
            if (!RenumberableKinds().contains(a.kind) || closed(a) || a.acNo == "M00002")
                continue;
            what = "account renumbered";
            const QString old = a.acNo;
            const QString fresh = QStringLiteral("R%1").arg(++renumbered, 5, 10, QLatin1Char('0'));
            ChangeAccountNo(session(), a.kind, old, fresh);
            a.acNo = fresh;
            for (Receipt& r : receipts)
                for (QString& lno : r.loans)
                    if (a.kind == "LOAN" && lno == old)
                        lno = fresh;
            for (const char* sql : {"SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND M_Type = ?",
                                    "SELECT COUNT(*) FROM All_Inte WHERE AcNo = ? AND Int_Type = ?",
                                    "SELECT COUNT(*) FROM InterestPeriod WHERE AcNo = ? AND M_Type = ?"})
                EXPECT_EQ(count(QString::fromLatin1(sql), {old, a.kind}), 0) << sql << " step " << step;
        } else if (kindOfStep == 16) {
            // The supervisor's interest date of one account, forward (a
            // period of the lock) or back (over the lock's own days only).
            Account& a = accounts[draw(0, int(accounts.size()) - 1)];
            if (closed(a) || a.opened > today || a.book.isEmpty())
                continue;
            const QDate end = a.end;
            const QDate date = std::max(a.opened.addDays(-1), std::min(today, end.addDays(draw(-30, 30))));
            what = "interest date locked";
            const bool standsAfter = date < end && std::any_of(a.book.cbegin(), a.book.cend(), [&](const Period& p) {
                                         return p.by != CoverBy::Lock && p.upto > date;
                                     });
            Transaction t(db());
            const QString why = MoveCoverEnd(db(), a.kind, a.acNo, date);
            EXPECT_EQ(!why.isEmpty(), standsAfter) << why.toStdString() << " step " << step;
            if (why.isEmpty()) {
                t.commit();
                if (date > end)
                    keep(a, Period{end.addDays(1), date, 0, CoverBy::Lock});
                if (date < end) {
                    for (int k = int(a.book.size()) - 1; k >= 0; --k)
                        if (a.book[k].from > date)
                            a.book.removeAt(k);
                        else if (a.book[k].upto > date)
                            a.book[k].upto = date;
                    a.end = date;
                }
            }
        } else if (kindOfStep == 17 && depositsClosed < 3 && today > QDate(2024, 10, 1)) {
            // A saving, daily or monthly deposit closed on the day (the
            // first the daily deposit a loan is secured on, the loan repaid
            // with it): it pays the days its record has not covered, by the
            // closing's own figures, keeps them as its period and takes no
            // charge after; the loan is charged to the day before. A new
            // account of the kind opens on the day.
            Account& a = depositsClosed == 0 ? accounts[securing] : accounts[draw(0, int(accounts.size()) - 1)];
            if (!QStringList{"SAVE", "OMSV", "DSAV", "PIMA", "PIPG"}.contains(a.kind) || closed(a) || a.opened > today
                || a.member != "000001")
                continue;
            Account* loan = &a == &accounts[securing] && !closed(accounts[secured]) ? &accounts[secured] : nullptr;
            if (loan && storedRunPast(*loan, today.addDays(-1)))
                continue;
            what = loan ? "deposit closed with its loan" : "deposit closed";
            ++depositsClosed;
            const ClosingInterestResult r = CalcClosingInterest(session(), {a.kind, a.acNo, today, {}, a.rate});
            const std::optional<Period> p = due(a, r.endDate, CoverBy::Closing);
            EXPECT_DOUBLE_EQ(r.interest, p ? p->interest : 0) << "step " << step;
            DepositClosingEntry e = closingEntry(a, today, r);
            // The runs stored and not posted are paid with it, and settled.
            e.storedInterest = stored(a, r.endDate.isValid() ? r.endDate : today, true);
            EXPECT_DOUBLE_EQ(ClosingStoredInterest(session(), a.kind, a.acNo, today, r.endDate), e.storedInterest)
                << "step " << step;
            std::optional<Period> owed;
            if (loan) {
                const std::optional<ClosingLoan> held = LoadDepositLoan(session(), a.kind, a.acNo, today);
                ASSERT_TRUE(held.has_value()) << "step " << step;
                owed = due(*loan, today.addDays(-1), CoverBy::Closing);
                // Less what receipts paid ahead: the clearing gives it back.
                EXPECT_DOUBLE_EQ(held->interest, roundPaise((owed ? owed->interest : 0)
                                                            + stored(*loan, today.addDays(-1), true) - loan->ahead))
                    << "step " << step;
                loan->ahead = 0;
                e.loanNo = held->lno;
                e.loan = held->balance;
                e.loanInterest = held->interest;
            }
            PostDepositClosing(session(), e);
            keep(a, p);
            a.closed = true;
            if (loan) {
                keep(*loan, owed);
                loan->closed = true;
            }
            // (The list grows: `a` and `loan` are not used after.)
            const QString kind = a.kind;
            const double rate = a.rate;
            openDeposit(kind, QStringLiteral("N%1").arg(++reopened, 5, 10, QLatin1Char('0')), rate, today);
            accounts.last().reopened = true;
        } else if (kindOfStep == 13 && clearings < 4 && today > QDate(2024, 6, 1)) {
            // The compulsory saving account cleared on the day: the interest
            // of the days its record has not covered paid with a withdrawal,
            // those days its clearing's period.
            Account& a = *std::find_if(accounts.begin(), accounts.end(),
                                       [](const Account& each) { return each.kind == "CSAV" && each.member == "000001"; });
            what = "compulsory saving cleared";
            ++clearings;
            const CsavClearingInterest ci = CsavInterestToDate(session(), a.acNo, today);
            const std::optional<Period> p = due(a, today, CoverBy::Clearing);
            EXPECT_DOUBLE_EQ(ci.interest, (p ? p->interest : 0) + stored(a, today, true)) << "step " << step;
            Transaction t(db());
            QSqlRecord entry = db().records("SELECT * FROM TranMast WHERE M_Type = 'CSAV' AND AcNo = ?", {a.acNo}).first();
            entry.setValue("TranDate", today);
            entry.setValue("Dr_Ac", "CASH A/C");
            PostCsavClearingInterest(session(), entry, ci.interest);
            money(a, today, -100);
            t.commit();
            keep(a, p);
        } else if ((fdsClosed == 0 && today >= kMatures) || (!renewed && today >= kRenewed)
                   || (kindOfStep == 11 && fdsClosed == 1 && today > QDate(2025, 1, 15))) {
            // A fixed deposit closed on the day, at its maturity (to it at
            // its own rate, from it at the closing's) or before it (simple
            // interest at the closing's rate from its opening): the closing
            // credits what the whole interest exceeds the runs' interest
            // by, as the period of the days to the day before.
            // A renewal closes the receipt as a closing does and opens the
            // new one on the day, its record from that day.
            const bool renewal = !renewed && today >= kRenewed;
            Account& a = accounts[renewal ? fdRenewed : fdsClosed == 0 ? fdAtMaturity : fdEarly];
            const bool matured = renewal || fdsClosed == 0;
            renewed = renewed || renewal;
            fdsClosed += !renewal;
            what = renewal ? "fixed deposit renewed" : matured ? "fixed deposit closed at maturity"
                                                               : "fixed deposit closed before maturity";
            const QDate maturity = renewal ? kRenewed : matured ? kMatures : QDate(2027, 1, 1);
            const auto simple = [&](const QDate& from, const QDate& upto) {
                return double(halfUp(20000.0 * double(from.daysTo(upto) + 1) * a.rate / 36500.0));
            };
            const double whole = matured ? simple(a.opened, maturity.addDays(-1)) + simple(maturity, today.addDays(-1))
                                         : simple(a.opened, today.addDays(-1));
            double reckoned = 0;
            for (const Period& p : a.book)
                reckoned += p.interest;
            const FdClosingInterest fi =
                FdInterestToClosing(session(), "Simple", 20000, a.opened, maturity, today, a.rate, a.rate);
            EXPECT_DOUBLE_EQ(fi.interest + fi.afterMaturity.value_or(0), whole) << "step " << step;
            FdClosingEntry e;
            e.fdrNo = a.acNo;
            e.closingDate = e.figuresDate = e.interestDate = today;
            e.amount = 20000;
            e.presentBalance = roundPaise(accountBalance(db(), "FIXD", a.acNo, today));
            e.interest = fi.interest;
            e.afterMaturity = fi.afterMaturity.value_or(0);
            e.provision = FdPastInterestOf(db(), a.acNo, false).provision;
            stored(a, today, true);
            // The loan on it is repaid with its stored runs and its days to
            // the day before.
            Account* onFd = nullptr;
            std::optional<Period> loanOwed;
            if (!renewal && !matured) {
                onFd = &accounts[securedOnFd];
                e.loan = LoadDepositLoan(session(), a.acNo, today);
                EXPECT_EQ(e.loan.has_value(), !closed(*onFd)) << "step " << step;
                if (e.loan) {
                    loanOwed = due(*onFd, today.addDays(-1), CoverBy::Closing);
                    EXPECT_DOUBLE_EQ(e.loan->interest,
                                     roundPaise((loanOwed ? loanOwed->interest : 0)
                                                + stored(*onFd, today.addDays(-1), true) - onFd->ahead))
                        << "step " << step;
                    onFd->ahead = 0;
                } else {
                    onFd = nullptr;
                }
            }
            e.provisionAc = "SUSPENSE";
            // The renewal's screen names the interest head its recent
            // interest is credited from.
            e.intAc = "INTEREST PAID";
            e.cashBank = "CASH A/C";
            std::optional<Period> p = due(a, today.addDays(-1), CoverBy::Closing);
            if (p)
                p->interest = roundPaise(whole - reckoned);
            FdNewReceipt n;
            n.fdrNo = QStringLiteral("F%1").arg(10 + reopened, 5, 10, QLatin1Char('0'));
            n.scheme = "Simple";
            n.fdDate = n.asOfDate = today;
            n.matuDate = today.addMonths(12);
            n.amount = 20000;
            n.pMonth = 12;
            n.roi = a.rate;
            if (renewal)
                PostFdRenewal(session(), e, n);
            else
                PostFdClosing(session(), e);
            keep(a, p);
            a.closed = true;
            if (onFd) {
                keep(*onFd, loanOwed);
                onFd->closed = true;
            }
            if (renewal) {
                // (The list grows: `a` is not used after.)
                const double rate = a.rate;
                ++reopened;
                accounts << Account{"FIXD", n.fdrNo, "D", rate, today, {}};
                accounts.last().end = today.addDays(-1);
                accounts.last().reopened = true;
            }
        } else if (kindOfStep == 12 && !memberLeft && today > QDate(2024, 12, 1)) {
            // The member who leaves closed on the day: each of his accounts
            // pays the days its record has not covered, keeps them as its
            // closing's period and is closed.
            QList<std::pair<Account*, std::optional<Period>>> owed;
            for (Account& a : accounts)
                if (a.member == "000002")
                    owed << std::pair{&a, due(a, today, CoverBy::Closing)};
            if (std::any_of(owed.cbegin(), owed.cend(), [&](const auto& o) { return storedRunPast(*o.first, today); }))
                continue;
            memberLeft = true;
            what = "member closed";
            MemberClosingEntry e;
            e.mno = "000002";
            e.closingDate = today;
            e.shown = CalculateMemberSettlement(session(), "000002", today);
            EXPECT_TRUE(e.shown.problems.isEmpty()) << e.shown.problems.join("; ").toStdString();
            for (const auto& [a, p] : owed) {
                const auto line = std::find_if(e.shown.credits.cbegin(), e.shown.credits.cend(),
                                               [&](const SettlementLine& l) { return l.key == a->acNo; });
                ASSERT_NE(line, e.shown.credits.cend()) << a->acNo.toStdString();
                EXPECT_DOUBLE_EQ(line->interest.value_or(0), (p ? p->interest : 0) + stored(*a, today, true))
                    << a->acNo.toStdString();
            }
            e.mode = SettlementMode::CashBank;
            e.cashBankHead = "CASH A/C";
            ts->dialogs.answers.enqueue(Answer::Yes);
            PostMemberClosing(session(), e);
            for (const auto& [a, p] : owed) {
                keep(*a, p);
                a->closed = true;
            }
        } else if (kindOfStep == 10 && !closedOne && today > QDate(2025, 1, 1)) {
            Account& l = account("M00002");
            if (storedRunPast(l, today.addDays(-1)))
                continue;
            closedOne = true;
            what = "loan closed";
            const std::optional<Period> p = due(l, today.addDays(-1), CoverBy::Closing);
            LoanClosing c;
            c.figures = ComputeClosingInterest(session(), l.acNo, today);
            expectClosingNetsWhatWasPaidAhead(l, c.figures, (p ? p->interest : 0) + stored(l, today.addDays(-1), true));
            did["loan paid ahead closed"] += l.ahead > 0;
            l.ahead = 0;
            c.interest = QString::number(c.figures.interest, 'f', 2);
            c.cashBankHead = "CASH A/C";
            PostLoanClosing(session(), c);
            keep(l, p);
            l.closed = true;
            // After it: a receipt with interest is refused, and nothing is
            // kept.
            LoanReceipt r;
            r.date = today;
            r.lno = l.acNo;
            r.legs[1] = {"", 100, "INTEREST RECEIVED"};
            r.cashHead = "CASH A/C";
            EXPECT_THROW(CheckLoanReceipt(session(), r, true), Refused);
        } else if (kindOfStep == 18 && !open.isEmpty()) {
            // A loan settled whole on the day by "Loan Clear", its interest
            // to the day before or the day; afterwards it owes nothing.
            Account& l = *open[draw(0, int(open.size()) - 1)];
            const QDate upto = today.addDays(-draw(0, 1));
            what = "loan cleared";
            const bool ahead = l.ahead > 0;
            std::optional<double> serial;
            if (refusedByARun([&] { serial = clearLoan(l, today, upto, "INTEREST RECEIVED"); })) {
                ++did["entry a stored run reckoned without refused"];
                continue;
            }
            if (!serial)
                continue;
            did["loan paid ahead cleared"] += ahead;
            receipts << Receipt{*serial, false, {l.acNo}};
        } else {
            // A run of one kind over a period drawn around today: repeated,
            // overlapping, earlier.
            static const char* const kinds[] = {"SAVE", "CSAV", "OMSV", "DSAV", "PIMA",
                                                "PIPG", "FIXD", "LOAN1", "LOAN2"};
            const QString k = QString::fromLatin1(kinds[draw(0, 8)]);
            const QString kind = k.startsWith("LOAN") ? QStringLiteral("LOAN") : k;
            const QString type = k == "LOAN1" ? "Daily Loan" : k == "LOAN2" ? "Monthly Loan" : "";
            const QDate from = std::max(kStart, today.addDays(-draw(0, 120)));
            const QDate upto = std::min(today, from.addDays(draw(0, 90)));
            what = ("run of " + k).toStdString();
            QList<std::pair<Account*, std::optional<Period>>> dues;
            for (Account& a : accounts)
                if (a.kind == kind && (kind != "LOAN" || a.loanType == type) && !closed(a) && a.opened <= upto)
                    dues << std::pair{&a, due(a, upto, CoverBy::Run, upto)};
            if (kind == "FIXD")
                run(kind, from, upto, "Simple");
            else
                run(kind, from, upto, type);
            for (const auto& [a, p] : dues) {
                keep(*a, p);
                runPeriods[kind] += p.has_value();
            }
            runs << std::pair{kind, upto};
        }
        ++did[what];
        ASSERT_EQ(recordsHold(), "") << "step " << step << ": " << what << " on "
                                     << today.toString("dd/MM/yyyy").toStdString();
        ASSERT_EQ(enquiriesHold(today), "") << "step " << step << ": " << what << " on "
                                            << today.toString("dd/MM/yyyy").toStdString();
        ASSERT_EQ(closedAccountsHold(), "") << "step " << step << ": " << what << " on "
                                            << today.toString("dd/MM/yyyy").toStdString();
        ASSERT_EQ(mayNotStand.find(db()).join("; ").toStdString(), "") << "step " << step << ": " << what;
        if (removesOrChanges(what))
            ASSERT_EQ(figuresMoved(figuresBefore, figuresThatMayNotMove(db())), "") << "step " << step << ": " << what;
    }
    // The draw reached every kind of step.
    for (const char* step : {"payout", "deposit or withdrawal", "split receipt with interest", "split receipt",
                             "voucher of two loans' interest", "voucher changed", "voucher removed",
                             "split receipt removed", "loan closed", "a run's rows posted", "account renumbered",
                             "interest date locked", "deposit closed", "deposit closed with its loan",
                             "compulsory saving cleared", "member closed", "fixed deposit closed at maturity",
                             "fixed deposit closed before maturity", "fixed deposit renewed",
                             "older database brought in", "loan cleared", "loan paid ahead cleared"})
        EXPECT_GT(did[step], 0) << step;
    EXPECT_GT(did["a run's rows removed"] + did["a run's rows refused removal"], 0);
    for (const char* kind : {"SAVE", "CSAV", "OMSV", "DSAV", "PIMA", "PIPG", "FIXD", "LOAN"})
        EXPECT_GT(runPeriods[QString::fromLatin1(kind)], 2) << kind;
    // The loan on the fixed deposit closed before its maturity was repaid
    // with it.
    EXPECT_TRUE(accounts[securedOnFd].closed);
    // The accounts opened after a closing were charged by runs since.
    int reopenedRuns = 0;
    for (const Account& a : accounts)
        for (const Period& p : a.book)
            reopenedRuns += a.reopened && p.by == CoverBy::Run;
    EXPECT_GT(reopenedRuns, 0);
}

// Over the same society, steps of their own drawn from a seed of their
// own: a loan closed on the last day of its type's run stored that day
// (the run's rows taken with their own days), a deposit closed on the last
// day of its kind's run (the daily one with the loan on it); a loan closed
// so, re-opened, given an entry after its closing's day (its settled run's
// row posted, or a payout), and closed again dated back, which is refused
// naming the entry, then on the day; a month's recovery list of a member of
// an office whose loan's run is stored between the list and its posting,
// the posting refused and the list made again, then posted. After each
// step every account's record is the test's book, every enquiry is what a
// closing charges, and nothing lands on a closed account.
TEST_P(InterestCoverProperty, ClosingsOnARunsLastDayBackDatedClosingsAndRecoveryListsMadeAgain)
{
    std::mt19937 random(drawnSeed(20261130));
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // The member of an office whose monthly recovery repays a daily loan.
    db().exec("INSERT INTO MMFirmms (OfficeID, Name, OrderID) VALUES ('001', 'Water Works', 1)");
    db().exec("INSERT INTO MMMember (Mno, Name, OID1, OrderID1) VALUES ('000003', 'Kanti', '001', 1)");
    db().exec("INSERT INTO LoanMast (Lno, LoanType, Mno, SecDate, LoanAmt, Roi, LastIntDate, InstAmt) "
              "VALUES ('V00001', 'Daily Loan', '000003', ?, 36500, 12, ?, 1000)",
              {kStart, kStart.addDays(-1)});
    accounts << Account{"LOAN", "V00001", "D", 12, kStart, "Daily Loan"};
    accounts.last().end = kStart.addDays(-1);
    accounts.last().member = "000003";
    payout("V00001", kStart, 36500);
    policy("GENERAL", "VasuLoanInt", "0");
    policy("LOAN1", "ClosingHawalaType", "1");

    QMap<std::string, int> did;
    QMap<QString, QDate> closedOn;          // a loan closed by this test, and its day
    QMap<QString, QList<QDate>> settled;    // the runs (their interest dates) its closing settled
    QSet<QString> months;                   // recovery months listed
    int depositsClosed = 0;
    int reopened = 0;
    QDate today = kStart.addDays(25);
    int step = 0;
    // A run of the kind (of a loan type) to today, its periods in the book.
    const auto runToday = [&](const QString& kind, const QString& type) {
        QList<std::pair<Account*, std::optional<Period>>> dues;
        for (Account& a : accounts)
            if (a.kind == kind && (kind != "LOAN" || a.loanType == type) && !closed(a) && a.opened <= today)
                dues << std::pair{&a, due(a, today, CoverBy::Run, today)};
        run(kind, std::max(kStart, today.addDays(-draw(0, 60))), today, type);
        for (const auto& [a, p] : dues)
            keep(*a, p);
    };
    // The runs stored and not posted to `upto` that a closing settles, by
    // their interest dates.
    const auto storedRuns = [](const Account& a, const QDate& upto) {
        QList<QDate> dates;
        for (const Period& p : a.book)
            if (p.by == CoverBy::Run && !p.posted && p.upto <= upto)
                dates << p.intDate;
        return dates;
    };
    // A loan closed on `day` as the closing screen shows it: its figure is
    // the enquiry's and the book's (the days to the day before and the runs
    // stored to the day).
    const auto closeLoan = [&](Account& l, const QDate& day) {
        const std::optional<Period> p = due(l, day.addDays(-1), CoverBy::Closing);
        LoanClosing c;
        c.figures = ComputeClosingInterest(session(), l.acNo, day);
        EXPECT_DOUBLE_EQ(-EnquireAccount(session(), "Loan", l.acNo, day).interest.toDouble(), c.figures.interest)
            << "step " << step;
        const QList<QDate> runs = storedRuns(l, day);
        EXPECT_DOUBLE_EQ(c.figures.interest, (p ? p->interest : 0) + stored(l, day)) << "step " << step;
        c.interest = QString::number(c.figures.interest, 'f', 2);
        c.cashBankHead = "CASH A/C";
        PostLoanClosing(session(), c);
        stored(l, day, true);
        keep(l, p);
        l.closed = true;
        closedOn[l.acNo] = day;
        settled[l.acNo] = runs;
    };
    while (today < kEnd) {
        ++step;
        const QMap<QString, QString> figuresBefore = figuresThatMayNotMove(db());
        today = std::min(kEnd, today.addDays(draw(1, 6)));
        std::string what;
        const int kindOfStep = draw(0, 9);
        QList<Account*> open;
        for (Account* l : loans())
            if (!closed(*l) && l->opened < today && l->acNo != "L00003" && l->acNo != "L00004"
                && l->acNo != "V00001")
                open << l;
        QList<Account*> reopenable;
        for (Account* l : loans())
            if (closed(*l) && closedOn.contains(l->acNo) && closedOn.value(l->acNo) < today)
                reopenable << l;
        if (kindOfStep <= 1 && !open.isEmpty()) {
            Account& l = *open[draw(0, int(open.size()) - 1)];
            what = "loan closed on its run's last day";
            runToday("LOAN", l.loanType);
            closeLoan(l, today);
        } else if (kindOfStep <= 3 && !reopenable.isEmpty()) {
            Account& l = *reopenable[draw(0, int(reopenable.size()) - 1)];
            const QDate day = closedOn.value(l.acNo);
            what = "loan re-opened and closed dated back";
            ReOpenLoan(session(), l.acNo);
            // Its closing's days are owed again, and the runs it settled.
            for (int k = int(l.book.size()) - 1; k >= 0; --k)
                if (l.book[k].by == CoverBy::Closing)
                    drop(l, k);
            for (Period& p : l.book)
                if (p.by == CoverBy::Run && settled.value(l.acNo).contains(p.intDate))
                    p.posted = false;
            l.closed = false;
            l.rowsAtClosing = -1;
            closedOn.remove(l.acNo);
            // An entry after the closing's day: the settled run's row posted,
            // else a payout.
            const QList<QDate> runs = settled.take(l.acNo);
            if (!runs.isEmpty()) {
                InterestPosting post{"LOAN", today, "Interest", "CASH A/C", "SUSPENSE", {}};
                for (const QDate& intDate : runs)
                    for (const InterestListRow& r : UnpostedInterest(session(), "LOAN", l.loanType, intDate))
                        if (r.acNo.trimmed() == l.acNo)
                            post.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc,
                                                           r.trAcNo, r.trType, "SAME"};
                ASSERT_FALSE(post.lines.isEmpty()) << "step " << step;
                PostInterest(session(), post);
                for (Period& p : l.book)
                    p.posted = p.posted || (p.by == CoverBy::Run && runs.contains(p.intDate));
            } else {
                payout(l.acNo, today, draw(1, 10) * 100);
            }
            ts->dialogs.messages.clear();
            LoanClosing c;
            c.figures = ComputeClosingInterest(session(), l.acNo, day);
            c.interest = QString::number(c.figures.interest, 'f', 2);
            c.cashBankHead = "CASH A/C";
            EXPECT_THROW(PostLoanClosing(session(), c), Refused) << "step " << step;
            EXPECT_TRUE(!ts->dialogs.messages.isEmpty()
                        && ts->dialogs.messages.last().text.contains(
                            QStringLiteral("has an entry dated %1").arg(today.toString("dd/MM/yyyy"))))
                << "step " << step;
            ASSERT_EQ(recordsHold(), "") << "step " << step << ": the refused closing";
            closeLoan(l, today);
            ++reopened;
        } else if (kindOfStep <= 5 && depositsClosed < 8) {
            QList<Account*> deposits;
            for (Account& a : accounts)
                if (QStringList{"SAVE", "OMSV", "DSAV", "PIMA", "PIPG"}.contains(a.kind) && !closed(a)
                    && a.opened < today && a.member == "000001")
                    deposits << &a;
            if (deposits.isEmpty())
                continue;
            Account& a = *deposits[draw(0, int(deposits.size()) - 1)];
            Account* loan = a.acNo == "000002" && !closed(account("L00003")) ? &account("L00003") : nullptr;
            if (loan && loan->opened > today) {
                // The loan it secures is paid out after the day: closed with
                // it, the loan would keep that payout after its closing.
                // Refused in words, nothing written.
                const ClosingInterestResult r = CalcClosingInterest(session(), {a.kind, a.acNo, today, {}, a.rate});
                DepositClosingEntry e = closingEntry(a, today, r);
                e.storedInterest = ClosingStoredInterest(session(), a.kind, a.acNo, today, r.endDate);
                const std::optional<ClosingLoan> held = LoadDepositLoan(session(), a.kind, a.acNo, today);
                ASSERT_TRUE(held.has_value()) << "step " << step;
                e.loanNo = held->lno;
                e.loan = held->balance;
                e.loanInterest = held->interest;
                const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
                EXPECT_THROW(PostDepositClosing(session(), e), KoviraError) << "step " << step;
                EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows) << "step " << step;
                ++did["deposit closing before its loan's payout refused"];
                continue;
            }
            what = loan ? "deposit closed with its loan on their runs' last day" : "deposit closed on its run's last day";
            ++depositsClosed;
            runToday(a.kind, {});
            if (loan)
                runToday("LOAN", loan->loanType);
            const ClosingInterestResult r = CalcClosingInterest(session(), {a.kind, a.acNo, today, {}, a.rate});
            const std::optional<Period> p = due(a, r.endDate, CoverBy::Closing);
            EXPECT_DOUBLE_EQ(r.interest, p ? p->interest : 0) << "step " << step;
            DepositClosingEntry e = closingEntry(a, today, r);
            e.storedInterest = ClosingStoredInterest(session(), a.kind, a.acNo, today, r.endDate);
            EXPECT_DOUBLE_EQ(e.storedInterest, stored(a, today, true)) << "step " << step;
            std::optional<Period> owed;
            if (loan) {
                const std::optional<ClosingLoan> held = LoadDepositLoan(session(), a.kind, a.acNo, today);
                ASSERT_TRUE(held.has_value()) << "step " << step;
                owed = due(*loan, today.addDays(-1), CoverBy::Closing);
                EXPECT_DOUBLE_EQ(held->interest,
                                 roundPaise((owed ? owed->interest : 0) + stored(*loan, today, true) - loan->ahead))
                    << "step " << step;
                loan->ahead = 0;
                e.loanNo = held->lno;
                e.loan = held->balance;
                e.loanInterest = held->interest;
            }
            PostDepositClosing(session(), e);
            keep(a, p);
            a.closed = true;
            if (loan) {
                keep(*loan, owed);
                loan->closed = true;
            }
            const QString kind = a.kind;
            const double rate = a.rate;
            openDeposit(kind, QStringLiteral("N%1").arg(10 + depositsClosed, 5, 10, QLatin1Char('0')), rate, today);
        } else if (kindOfStep <= 7 && !months.contains(today.toString("MM/yyyy")) && !closed(account("V00001"))) {
            // The month's list of the office, its interest to today; a run
            // of the loan's type may be stored before it is posted.
            const QString month = today.toString("MM/yyyy");
            months.insert(month);
            Account& l = account("V00001");
            const GenerationRequest list{{"001"}, true, month, today, today};
            const GenerationResult made = GenerateRecoveryList(session(), list);
            ASSERT_EQ(made.written, 1) << made.notGenerated.join("; ").toStdString() << " step " << step;

            const bool runBetween = draw(0, 1) == 1 && nextDay(l) <= today;
            what = runBetween ? "recovery list made again after a run" : "recovery list posted";
            const RecoveryPostingRequest post{month, {"000003"}, today, "CASH A/C", {}, {}, {}, "Recovery"};
            if (runBetween) {
                runToday("LOAN", l.loanType);
                ASSERT_EQ(recordsHold(), "") << "step " << step << ": the run between";
                EXPECT_THROW(PostRecovery(session(), post), KoviraError) << "step " << step;
                const GenerationResult again = GenerateRecoveryList(session(), list);
                EXPECT_EQ(again.replaced, 1) << "step " << step;
                // Dated on the run's last day, the posting falls inside its
                // days: refused until the run is posted.
                EXPECT_THROW(PostRecovery(session(), post), KoviraError) << "step " << step;
                ++did[what];
                continue;
            }
            const QSqlRecord row = db().records("SELECT Lno1_Int, Lno1_IntFrom FROM MM_Vasul WHERE AcNo = '000003' "
                                                "AND MonthName = ?",
                                                {month})
                                       .value(0);
            const double listed = row.value(0).toDouble();
            std::optional<Period> p;
            if (listed > 0) {
                EXPECT_EQ(storedDate(row.value(1)), nextDay(l)) << "step " << step;
                p = due(l, today, CoverBy::Recovery);
                ASSERT_TRUE(p.has_value()) << "step " << step;
                EXPECT_DOUBLE_EQ(listed, p->interest) << "step " << step;
            }
            PostRecovery(session(), post);
            keep(l, p);
        } else {
            static const char* const kinds[] = {"SAVE", "OMSV", "DSAV", "PIMA", "PIPG", "LOAN1", "LOAN2"};
            const QString k = QString::fromLatin1(kinds[draw(0, 6)]);
            what = ("run of " + k).toStdString();
            runToday(k.startsWith("LOAN") ? QStringLiteral("LOAN") : k,
                     k == "LOAN1" ? "Daily Loan" : k == "LOAN2" ? "Monthly Loan" : "");
        }
        ++did[what];
        ASSERT_EQ(recordsHold(), "") << "step " << step << ": " << what << " on "
                                     << today.toString("dd/MM/yyyy").toStdString();
        ASSERT_EQ(enquiriesHold(today), "") << "step " << step << ": " << what << " on "
                                            << today.toString("dd/MM/yyyy").toStdString();
        ASSERT_EQ(closedAccountsHold(), "") << "step " << step << ": " << what << " on "
                                            << today.toString("dd/MM/yyyy").toStdString();
        ASSERT_EQ(mayNotStand.find(db()).join("; ").toStdString(), "") << "step " << step << ": " << what;
        if (removesOrChanges(what))
            ASSERT_EQ(figuresMoved(figuresBefore, figuresThatMayNotMove(db())), "") << "step " << step << ": " << what;
    }
    for (const char* each : {"loan closed on its run's last day", "loan re-opened and closed dated back",
                             "deposit closed on its run's last day",
                             "deposit closed with its loan on their runs' last day",
                             "recovery list made again after a run", "recovery list posted"})
        EXPECT_GT(did[each], 0) << each;
    EXPECT_GT(reopened, 0);
}

KOVIRA_INSTANTIATE_ENGINES(InterestCoverProperty);

// Loans of a product of their own, whose interest head nothing else
// touches, repaid by split receipts that do and do not clear the loan and
// by member receipt vouchers, each taking the interest its screen proposes
// (with the runs stored and not posted), over runs stored and posted,
// payouts, the removal of the last receipt or voucher and the loan's
// closing: after every step each loan was charged, over its life, what its
// book holds (the interest posted to it, taken by its closing and received
// by its receipts, with what it owes still); it owes nothing of a run but
// the rows stored and not settled; a closed loan keeps no row to post; and
// the interest head holds what the society earned of them. Some receipts
// pay more than all the runs stored: what is beyond them is paid ahead,
// and the books hold it so: the dues are the runs' rest less it (below 0
// past them), "Loan Clear" proposes the days and the rest less it (never
// below 0, and off the principal past it), the member's voucher asks the
// days and the rest as ever, and the closing takes it off what it collects,
// so a closed loan was charged its book, once; a change or removal of the
// receipt takes it back. "Loan Clear" saved as proposed leaves a loan owing
// nothing. The multiple entry's interest charge by hand covers each open
// loan's days to the day it names, which no run or receipt charges again;
// over days a loan's record covers already it is refused in words and
// posts nothing. An entry dated inside the days of a run stored and
// holding them is refused naming the run, and changes nothing: a new one
// (or a run's posting) that the run was reckoned without, the removal of
// one it was reckoned with; one that settled the run on its last day is
// removed as it came in, the run stored again. At the end the loans still
// paid ahead are closed.
class ReceiptsTakeStoredRuns : public InterestCoverProperty {
protected:
    static constexpr const char* kType = "Receipt Loan";
    static constexpr const char* kHead = "LOAN INTEREST EARNED";

    void SetUp() override
    {
        InterestCoverProperty::SetUp();
        if (IsSkipped())
            return;
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, 'INCOME')", {QString::fromLatin1(kHead)});
        loanType(3, kType, "MEMBER LOAN");
        policy("LOAN3", "Int_Type", "D");
        policy("LOAN3", "ROI", "12");
        policy("LOAN3", "ProductDay", QString::number(kProductDay));
        policy("LOAN3", "LoanPosting", "MEMBER LOAN");
        policy("LOAN3", "Inte_Posting", kHead);
        for (int i = 1; i <= 3; ++i)
            openLoan(kStart.addDays(7 * (i - 1)));
    }

    // A loan of the product sanctioned and paid out on the day.
    void openLoan(const QDate& on)
    {
        const QString lno = QStringLiteral("R%1").arg(++opened, 5, 10, QLatin1Char('0'));
        db().exec("INSERT INTO LoanMast (Lno, LoanType, Mno, SecDate, LoanAmt, LastIntDate) "
                  "VALUES (?, ?, '000001', ?, 36500, ?)",
                  {lno, QString::fromLatin1(kType), on, on.addDays(-1)});
        accounts << Account{"LOAN", lno, "D", 12, on, QString::fromLatin1(kType)};
        accounts.last().end = on.addDays(-1);
        payout(lno, on, 36500);
        own << lno;
    }
    int opened = 0;
    QStringList own;

    // The interest the loan was charged over its life by the ledger: posted
    // to it, taken by its closing, received by its receipts.
    double charged(const QString& lno)
    {
        return value("SELECT COALESCE(SUM(CASE WHEN M_Type = 'LOAN' AND TranType IN ('I', 'CI') THEN Dr_Amt - Cr_Amt "
                     "WHEN M_Type = 'LONI' THEN Cr_Amt ELSE 0 END), 0) FROM TranMast WHERE AcNo = ?",
                     {lno})
            .toDouble();
    }
    std::string loansHold(const QDate& day)
    {
        QStringList faults;
        double earned = 0;
        for (const QString& lno : own) {
            Account& a = account(lno);
            double booked = 0;
            for (const Period& p : a.book)
                booked += p.interest;
            const double paid = charged(lno);
            earned += paid;
            if (a.closed) {
                // What receipts paid ahead was netted by its closing, or by
                // the voucher that cleared it.
                if (std::abs(paid - booked - a.ahead) > 0.001)
                    faults << QStringLiteral("%1 closed: charged %2 over its life, its book holds %3 and %4 paid ahead")
                                  .arg(lno).arg(paid).arg(booked).arg(a.ahead);
                if (count(QStringLiteral("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = 'LOAN' AND AcNo = ? AND %1")
                              .arg(UnpostedRunRow()),
                          {lno})
                    > 0)
                    faults << QStringLiteral("%1 closed with a run's row still to post").arg(lno);
                continue;
            }
            // The dues count what was paid ahead off the runs stored, and go
            // below 0 past them.
            const LoanDues dues = ReadLoanDues(session(), lno, day);
            const double owed = stored(a, QDate(2099, 1, 1));
            if (std::abs(dues.dueInterest - (owed - a.ahead)) > 0.001 || std::abs(dues.stored - owed) > 0.001)
                faults << QStringLiteral("%1 owes %2 of interest (%3 of runs stored), its book's runs stored %4, "
                                         "%5 paid ahead")
                              .arg(lno).arg(dues.dueInterest).arg(dues.stored).arg(owed).arg(a.ahead);
            if (std::abs(paid + dues.dueInterest - booked) > 0.001)
                faults << QStringLiteral("%1: charged %2 and owes %3, its book holds %4")
                              .arg(lno).arg(paid).arg(dues.dueInterest).arg(booked);
        }
        const double head = headBalance(db(), QString::fromLatin1(kHead), kEnd);
        if (std::abs(head - earned) > 0.001)
            faults << QStringLiteral("the interest head holds %1, the loans were charged %2").arg(head).arg(earned);
        return faults.join("; ").toStdString();
    }
};

TEST_P(ReceiptsTakeStoredRuns, EveryReceiptThatTakesALoansInterestTakesItsStoredRunsOnce)
{
    // KOVIRA_PROPERTY_SEED draws another sequence (to try the model on it);
    // the rare steps are held to be reached on the seed of the suite alone.
    constexpr unsigned kSeed = 69;
    bool seedGiven = false;
    const unsigned seed = [&] {
        const int given = qEnvironmentVariableIntValue("KOVIRA_PROPERTY_SEED", &seedGiven);
        return seedGiven ? unsigned(given) : kSeed;
    }();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // A receipt (split, or a voucher of the member's or by receipt number),
    // with what a change of it needs.
    enum class Writer { Split, Voucher, ByNumber };
    struct Entry {
        double serial;
        Writer writer;
        QStringList loans;
        qint64 recNo = 0;
        QDate date;
        QList<ReceiptLine> lines;  // a voucher's
        bool clears = false;
    };
    QList<Entry> entries;
    QList<QDate> runs;
    QMap<std::string, int> did;
    int twoDesks = 0;
    const QDate last(2024, 11, 30);
    QDate today = kStart.addDays(20);
    int step = 0;
    const auto openLoans = [&] {
        QList<Account*> list;
        for (const QString& lno : own)
            if (Account& a = account(lno); !a.closed && a.opened <= today)
                list << &a;
        return list;
    };
    const auto balanceOf = [&](const QString& lno) { return roundPaise(-accountBalance(db(), "LOAN", lno, today)); };
    const QDate far(2099, 1, 1);
    // What an interest leg pays toward the runs stored, of `stored`: all of
    // them, or a part (a quarter to three quarters, or a rupee).
    // Or more than all of them: some rupees beyond.
    const auto toward = [&](double storedNow, std::string& what) {
        const int share = draw(0, 5);
        if (storedNow <= 0 || share <= 1)
            return storedNow;
        if (share >= 4) {
            what += " paying beyond the runs stored";
            return roundPaise(storedNow + draw(1, 20) * 10);
        }
        what += " paying part of the runs stored";
        return std::max(1.0, roundPaise(storedNow * draw(1, 3) / 4));
    };
    const auto byOf = [](Writer w) { return w == Writer::Split ? CoverBy::Receipt : CoverBy::Voucher; };
    // Nothing stands after the entry's periods, its loans are open and no
    // row it paid part of was posted since.
    const auto mayGiveBack = [&](const Entry& e) {
        for (const QString& lno : e.loans) {
            const Account& a = account(lno);
            const int k = periodOf(a, byOf(e.writer), e.serial);
            if (a.closed || (k >= 0 && k + 1 < int(a.book.size())))
                return false;
        }
        return !tookFromClosed(e.serial);
    };
    // An entry dated on or before the last day of a run stored and not
    // posted (a run may be stored to the day itself) is refused, naming the
    // run, and changes nothing.
    const auto refusedByARun = [&](const std::function<void()>& write) {
        if (!refusedAsReckonedByAStoredRun(write))
            return false;
        ++did["entry a stored run reckoned without refused"];
        return true;
    };
    // A run stored and holding its days that ends on or after the day was
    // reckoned on the day's entries (inside its days, or before them).
    const auto reckonedByARun = [&](const QString& lno, const QDate& on) {
        return value(QStringLiteral("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = 'LOAN' AND AcNo = ? AND "
                                    "Int_FromDate IS NOT NULL AND COALESCE(Int_UpToDate, Int_Date) >= ? AND ")
                         + RunRowHoldingItsDays(),
                     {lno, dateParam(on)})
                   .toInt()
               > 0;
    };
    // The loan closed on the day with the figures its screen shows, unless
    // a run stored and not posted reckons the day before or later.
    const auto closeLoan = [&](Account& l) {
        const bool pastRun = std::any_of(l.book.cbegin(), l.book.cend(), [&](const Period& p) {
            return p.by == CoverBy::Run && !p.posted && p.upto > today.addDays(-1);
        });
        if (pastRun)
            return false;
        const std::optional<Period> p = due(l, today.addDays(-1), CoverBy::Closing);
        LoanClosing c;
        c.figures = ComputeClosingInterest(session(), l.acNo, today);
        expectClosingNetsWhatWasPaidAhead(l, c.figures, (p ? p->interest : 0) + stored(l, today.addDays(-1), true));
        did["loan paid ahead closed"] += l.ahead > 0;
        l.ahead = 0;
        c.interest = QString::number(c.figures.interest, 'f', 2);
        c.cashBankHead = "CASH A/C";
        PostLoanClosing(session(), c);
        keep(l, p);
        l.closed = true;
        return true;
    };
    while (today < last) {
        ++step;
        const QMap<QString, QString> figuresBefore = figuresThatMayNotMove(db());
        today = today.addDays(draw(0, 2));
        const QList<Account*> open = openLoans();
        if (open.isEmpty()) {
            openLoan(today);
            continue;
        }
        // A loan paid ahead comes up oftener: its dues below 0 meet the
        // next receipt, change and closing.
        Account* drawn = open[draw(0, int(open.size()) - 1)];
        for (Account* a : open)
            if (a->ahead > 0 && draw(0, 1) == 0)
                drawn = a;
        Account& l = *drawn;
        std::string what;
        const int kind = draw(0, 13);
        if (kind == 0) {
            what = "payout";
            if (refusedByARun([&] { payout(l.acNo, today, draw(1, 20) * 100); }))
                continue;
        } else if (kind <= 2) {
            what = "run";
            const QDate from = std::max(kStart, today.addDays(-draw(0, 60)));
            const QDate upto = std::min(today, from.addDays(draw(0, 45)));
            QList<std::pair<Account*, std::optional<Period>>> dues;
            for (Account* a : open)
                if (a->opened <= upto)
                    dues << std::pair{a, due(*a, upto, CoverBy::Run, upto)};
            run("LOAN", from, upto, QString::fromLatin1(kType));
            for (const auto& [a, p] : dues)
                keep(*a, p);
            runs << upto;
        } else if (kind == 3 && !runs.isEmpty()) {
            const QDate intDate = runs[draw(0, int(runs.size()) - 1)];
            InterestPosting p{"LOAN", today, "Interest", "CASH A/C", "SUSPENSE", {}};
            for (const InterestListRow& r : UnpostedInterest(session(), "LOAN", QString::fromLatin1(kType), intDate))
                p.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, r.trAcNo, r.trType,
                                            "SAME"};
            if (p.lines.isEmpty())
                continue;
            what = "a run's rows posted";
            // Each row at what is left of it by the book.
            for (const InterestPostLine& line : p.lines)
                for (const Period& q : account(line.acNo.trimmed()).book)
                    if (q.by == CoverBy::Run && q.intDate == intDate)
                        EXPECT_DOUBLE_EQ(line.cr + line.dr, roundPaise(q.interest - q.paid)) << "step " << step;
            // Dated inside the days of a later run stored and not posted,
            // which reckoned the loan's balance without this interest, the
            // posting is refused naming that run.
            if (refusedByARun([&] { PostInterest(session(), p); }))
                continue;
            for (const InterestPostLine& line : p.lines)
                for (Period& q : account(line.acNo.trimmed()).book)
                    q.posted = q.posted || (q.by == CoverBy::Run && q.intDate == intDate);
        } else if (kind <= 5) {
            // The screen's proposal: the days from the first not covered to
            // the day before (or the day), with what the loan owes; or a
            // part of what it owes of its runs.
            const bool clears = draw(0, 2) == 0;
            what = clears ? "split receipt that clears the loan" : "split receipt";
            const QDate upto = today.addDays(-draw(0, 1));
            const LoanDues dues = ReadLoanDues(session(), l.acNo, today);
            const LoanSettlement s = ProposeLoanSettlement(session(), l.acNo, today, dues.interestFrom, upto, dues);
            const double balance = balanceOf(l.acNo);
            const std::optional<Period> p = due(l, upto, CoverBy::Receipt);
            EXPECT_DOUBLE_EQ(s.interest, std::max(0.0, roundPaise((p ? p->interest : 0) + stored(l, far) - l.ahead)))
                << "step " << step;
            did["split receipt of a loan paid ahead"] += l.ahead > 0;
            const double runsPaid = clears ? stored(l, far) : toward(stored(l, far), what);
            LoanReceipt r;
            r.date = today;
            r.lno = l.acNo;
            r.legs[0] = {"", clears ? s.principal : std::min(balance, double(draw(0, 20) * 50)), "MEMBER LOAN"};
            r.legs[1] = {"", roundPaise((p ? p->interest : 0) + runsPaid), QString::fromLatin1(kHead)};
            r.cashHead = "CASH A/C";
            r.interestUpto = upto;
            r.storedShown = dues.stored;
            r.interestShown = s.owed;
            if (r.legs[0].amount <= 0 && r.legs[1].amount <= 0)
                continue;
            if (refusedByARun([&] { SaveLoanReceipt(session(), r, true); }))
                continue;
            const std::optional<Period> kept = r.legs[1].amount > 0 ? p : std::nullopt;
            keep(l, kept, r.serial);
            if (r.legs[1].amount > 0)
                takeStored(l, r.serial, runsPaid);
            entries << Entry{r.serial, Writer::Split, {l.acNo}, 0, today};
        } else if (kind <= 7) {
            // The voucher's lines as member entry proposes them: a loan's
            // interest to the day with its runs stored (or a part of what
            // it owes of them), and for one loan of two its whole balance
            // with what it owes of its days to the day before and its runs
            // (the voucher closes it, as its closing would); not one that
            // received more ahead than that: "Loan Clear" takes that off
            // its principal, and it is left open owing nothing. (The other
            // loan's principal may clear it too.)
            const bool clears = draw(0, 3) == 0;
            what = "voucher";
            QList<Account*> taken{&l};
            if (open.size() > 1 && draw(0, 1))
                taken << open[(open.indexOf(&l) + 1) % open.size()];
            ReceiptVoucher v;
            v.date = today;
            v.mno = "000001";
            v.counterHead = "CASH A/C";
            QList<std::tuple<Account*, std::optional<Period>, double>> dues;
            int sid = 0;
            bool anyCloses = false;
            for (Account* a : taken) {
                const double balance = balanceOf(a->acNo);
                double principal = a == &l && clears ? balance : std::min(draw(0, 10) * 50.0, balance);
                bool closes = balance > 0 && principal >= balance;
                if (const double owed = closes ? LoanInterestSinceLastDate(session(), a->acNo, today.addDays(-1)) : 0;
                    owed < 0) {
                    principal = std::max(0.0, roundPaise(balance + owed));
                    closes = false;
                    ++did["voucher that leaves a loan paid ahead owing nothing"];
                }
                anyCloses = anyCloses || closes;
                const QDate upto = closes ? today.addDays(-1) : today;
                const double interest = LoanInterestSinceLastDate(session(), a->acNo, upto);
                if (principal > 0)
                    v.lines.append({++sid, "LOAN", "MEMBER LOAN", a->acNo, principal});
                const std::optional<Period> p = due(*a, upto, CoverBy::Voucher);
                EXPECT_DOUBLE_EQ(interest, roundPaise((p ? p->interest : 0) + stored(*a, far) - a->ahead))
                    << "step " << step;
                did["voucher of a loan paid ahead"] += a->ahead > 0;
                if (interest <= 0 && !closes)
                    continue;
                // The loan closed takes what it owes, its runs whole and
                // less what it received ahead.
                const double runsPaid = closes ? stored(*a, far) : toward(stored(*a, far), what);
                v.lines.append({++sid, "LONI", QString::fromLatin1(kHead), a->acNo,
                                closes ? interest : roundPaise((p ? p->interest : 0) + runsPaid), std::nullopt,
                                interest});
                dues << std::tuple{a, p, runsPaid};
            }
            if (anyCloses)
                what = "voucher that clears a loan" + what.substr(std::string("voucher").size());
            v.lines.erase(std::remove_if(v.lines.begin(), v.lines.end(), [](const ReceiptLine& x) { return x.amount <= 0; }),
                          v.lines.end());
            if (v.lines.isEmpty())
                continue;
            const QStringList cleared = LoansClearedBy(session(), v, true);
            SavedReceipt saved;
            if (refusedByARun([&] { saved = SaveReceiptVoucher(session(), v, true, true, cleared); }))
                continue;
            QStringList loans;
            for (const ReceiptLine& line : v.lines)
                if (!loans.contains(line.acNo))
                    loans << line.acNo;
            for (const auto& [a, p, runsPaid] : dues) {
                keep(*a, p, saved.serial);
                takeStored(*a, saved.serial, runsPaid);
            }
            for (const QString& lno : cleared) {
                Account& a = account(lno);
                did["loan paid ahead cleared by a voucher"] += a.ahead > 0;
                a.ahead = 0;
                a.closed = true;
            }
            entries << Entry{saved.serial, Writer::Voucher, loans, 0, today, v.lines, !cleared.isEmpty()};
            if (!cleared.isEmpty())
                openLoan(today);
        } else if (kind == 8) {
            // The voucher by receipt number: a principal and the loan's
            // "Loan Interest", its days to the day before and its runs.
            what = "voucher by receipt number";
            const std::optional<Period> p = due(l, today.addDays(-1), CoverBy::Voucher);
            const double runsPaid = toward(stored(l, far), what);
            CentVoucher v;
            v.date = today;
            v.mno = "000001";
            v.drAc = "CASH A/C";
            v.recNo = NumberSeries::propose(db(), receiptSeries(session()));
            v.lines = {{1, "LOAN", "MEMBER LOAN", l.acNo, std::min(balanceOf(l.acNo), double(draw(0, 10) * 50))},
                       {2, "LONI", QString::fromLatin1(kHead), l.acNo, roundPaise((p ? p->interest : 0) + runsPaid)}};
            if (v.lines[1].amount <= 0)
                continue;
            // Its screen counts no figures: an interest typed beyond what
            // the days owe is refused, and taken over the figures counted.
            // Dated inside the days of a run stored (which the interest
            // paid toward the runs counts, beyond the days to the day
            // before), it is refused in words either way, writing nothing.
            const double owed = LoanInterestSinceLastDate(session(), l.acNo, today.addDays(-1));
            if (v.lines[1].amount > std::max(0.0, owed) && reckonedByARun(l.acNo, today)) {
                const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
                QString refusal;
                try {
                    SaveCentVoucher(session(), v, true, true);
                } catch (const KoviraError& e) {
                    refusal = e.description();
                }
                EXPECT_TRUE(refusal.contains("not posted: an entry dated") || refusal.contains("takes no more than they owe"))
                    << refusal.toStdString() << " step " << step;
                EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows) << "step " << step;
                ++did["entry a stored run reckoned without refused"];
                continue;
            }
            if (v.lines[1].amount > std::max(0.0, owed)) {
                const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
                bool refused = false;
                try {
                    SaveCentVoucher(session(), v, true, true);
                } catch (const KoviraError& e) {
                    refused = e.description().contains("takes no more than they owe");
                }
                EXPECT_TRUE(refused) << "step " << step;
                EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows) << "step " << step;
                ++did["voucher by receipt number typed beyond its days refused"];
                v.recNo = NumberSeries::propose(db(), receiptSeries(session()));
                v.lines[1].interestCounted = owed;
            }
            qint64 recNo = 0;
            if (refusedByARun([&] { recNo = SaveCentVoucher(session(), v, true, true); }))
                continue;
            const double serial = value("SELECT MAX(Rec_SrNo) FROM TranMast WHERE RptMod = 'RCPT' AND Rec_No = ?",
                                        {recNo})
                                      .toDouble();
            keep(l, p, serial);
            takeStored(l, serial, runsPaid);
            entries << Entry{serial, Writer::ByNumber, {l.acNo}, recNo, today, v.lines};
        } else if (kind == 9 && !entries.isEmpty() && entries.last().writer != Writer::Split
                   && entries.last().loans.size() == 1 && !entries.last().clears) {
            // The last voucher's interest changed down or up: what it took
            // is given back, and the change takes again.
            Entry& e = entries.last();
            Account& a = account(e.loans.first());
            if (!mayGiveBack(e))
                continue;
            // A run stored since, on or after the voucher's day, takes no
            // change of it; a voucher of principal alone has no interest to
            // change.
            if (reckonedByARun(a.acNo, e.date)
                || std::none_of(e.lines.cbegin(), e.lines.cend(), [](const ReceiptLine& x) { return x.kind == "LONI"; }))
                continue;
            const bool byNumber = e.writer == Writer::ByNumber;
            const QDate upto = byNumber ? e.date.addDays(-1) : e.date;
            if (const int k = periodOf(a, CoverBy::Voucher, e.serial); k >= 0)
                drop(a, k);
            storeAgain(e.serial);
            // The days worked out on the ledger without the voucher's own
            // principal (its rows taken away inside a transaction rolled
            // back).
            const std::optional<Period> p = [&] {
                Transaction t(db());
                removeLedgerRows(db(), "Rec_SrNo = ? AND M_Type = 'LOAN'", {e.serial});
                return due(a, upto, CoverBy::Voucher);
            }();
            const bool down = draw(0, 1) == 0;
            what = down ? "voucher changed down" : "voucher changed up";
            const double all = stored(a, far);
            const double runsPaid = down && all > 0 ? std::max(1.0, roundPaise(all * draw(0, 2) / 4)) : all;
            // Over the figures its screen counts once the stored voucher
            // gave back what it took.
            for (ReceiptLine& line : e.lines)
                if (line.kind == "LONI") {
                    line.amount = roundPaise((p ? p->interest : 0) + runsPaid);
                    line.interestCounted = figureAfterGivingBack(e.serial, byNumber ? e.recNo : 0, a.acNo, upto);
                }
            if (byNumber) {
                CentVoucher v = *ReadCentVoucher(session(), "RCPT", e.recNo);
                v.lines = e.lines;
                CheckCentVoucher(session(), v, false, false);
                SaveCentVoucher(session(), v, false, false);
            } else {
                ReceiptVoucher v = *ReadReceiptVoucher(session(), e.serial);
                v.lines = e.lines;
                CheckReceiptVoucher(session(), v, false, false);
                SaveReceiptVoucher(session(), v, false, false);
            }
            keep(a, p, e.serial);
            takeStored(a, e.serial, runsPaid);
        } else if (kind == 10 && !entries.isEmpty()) {
            // The last entry removed, while nothing stands after it; refused
            // where a row it paid part of was posted since.
            const Entry e = entries.last();
            bool standsAfter = false;
            for (const QString& lno : e.loans) {
                const Account& a = account(lno);
                const int k = periodOf(a, byOf(e.writer), e.serial);
                standsAfter = standsAfter || a.closed || (k >= 0 && k + 1 < int(a.book.size()));
            }
            if (standsAfter)
                continue;
            const bool reckoned = std::any_of(e.loans.cbegin(), e.loans.cend(),
                                              [&](const QString& lno) { return reckonedByARun(lno, e.date); });
            const auto remove = [&] {
                if (e.writer == Writer::Voucher)
                    RemoveReceiptVoucher(session(), e.serial);
                else if (e.writer == Writer::ByNumber)
                    RemoveCentVoucher(session(), "RCPT", e.recNo);
                else
                    RemoveLoanReceipt(session(), e.serial);
            };
            if (reckoned) {
                // Dated inside the days of a run stored and not posted,
                // which was reckoned with it: refused naming the run,
                // changing nothing.
                what = "removal refused: a run stored reckoned it";
                const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
                QString refusal;
                try {
                    remove();
                } catch (const KoviraError& x) {
                    refusal = x.description();
                }
                EXPECT_TRUE(refusal.contains("cannot be changed or removed")
                            || (!mayGiveBack(e) && !refusal.isEmpty()))
                    << refusal.toStdString() << " step " << step;
                EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows) << "step " << step;
            } else if (!mayGiveBack(e)) {
                what = "removal refused: a row it paid part of was posted since";
                EXPECT_THROW(remove(), Refused) << "step " << step;
            } else {
                what = e.writer == Writer::Voucher    ? "voucher removed"
                       : e.writer == Writer::ByNumber ? "voucher by receipt number removed"
                                                      : "split receipt removed";
                remove();
                entries.removeLast();
                storeAgain(e.serial);
                for (const QString& lno : e.loans)
                    if (Account& a = account(lno); periodOf(a, byOf(e.writer), e.serial) >= 0)
                        drop(a, periodOf(a, byOf(e.writer), e.serial));
            }
        } else if (kind == 13 && draw(0, 1) == 0) {
            // "Loan Clear" on the day: the loan settled whole by the split
            // receipt its screen proposes; afterwards it owes nothing.
            const QDate upto = today.addDays(-draw(0, 1));
            std::optional<double> serial;
            if (refusedByARun([&] { serial = clearLoan(l, today, upto, QString::fromLatin1(kHead)); }) || !serial)
                continue;
            what = "loan cleared";
            entries << Entry{*serial, Writer::Split, {l.acNo}, 0, today};
        } else if (kind == 13) {
            // An interest charge by hand: the multiple entry charges each
            // open loan of the product the amount typed, onto the loan
            // under the product's interest head, and covers its days from
            // the first its record has not covered to the day it names.
            // The book counts them charged: the next run, receipt or
            // closing charges only the days after. Refused in words,
            // posting nothing, when a loan's record covers that day
            // already (those days would be charged twice) or a loan has a
            // run stored and not posted.
            const QDate upto = today.addDays(draw(-15, 3));
            const double amount = draw(1, 30) * 10;
            const MultiEntry e{"Loan", QString::fromLatin1(kType), today, "I", QString::number(amount),
                               QString::fromLatin1(kHead), "MEMBER LOAN", "Interest", upto};
            const bool covered = std::any_of(open.cbegin(), open.cend(), [&](const Account* a) { return a->end >= upto; });
            const bool runHeld = std::any_of(open.cbegin(), open.cend(), [&](const Account* a) {
                return std::any_of(a->book.cbegin(), a->book.cend(), [](const Period& p) {
                    return p.by == CoverBy::Run && !p.posted && roundPaise(p.interest - p.paid) != 0;
                });
            });
            const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
            QString refusal;
            if (refusedByARun([&] {
                    try {
                        PostMultiEntry(session(), e, PlanMultiEntry(session(), e));
                    } catch (const Refused& r) {
                        refusal = r.description();
                    }
                }))
                continue;
            if (runHeld) {
                what = "hand interest charge on a loan with a run stored refused";
                EXPECT_TRUE(refusal.contains("stored and not posted")) << refusal.toStdString() << " step " << step;
            } else if (covered) {
                what = "hand interest charge over days covered refused";
                EXPECT_TRUE(refusal.contains("would charge those days twice"))
                    << refusal.toStdString() << " step " << step;
            } else {
                what = "hand interest charge";
                EXPECT_EQ(refusal, "") << "step " << step;
            }
            if (refusal.isEmpty()) {
                for (Account* a : open)
                    keep(*a, Period{nextDay(*a), upto, amount, CoverBy::Hand});
            } else {
                EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows) << "step " << step;
            }
        } else if (kind == 12 && l.ahead == 0 && !reckonedByARun(l.acNo, today) && balanceOf(l.acNo) > 0
                   && ReadLoanDues(session(), l.acNo, today).dueInterest > 0) {
            // Two desks at one loan: the second reads its figures ("Loan
            // Clear"'s proposal of the days to the day before and the runs
            // stored) while the first, before it commits, saves a split
            // receipt of the loan on the day: with its interest (the days
            // and the runs stored), or of principal alone (every other
            // time). Then the second saves what it read, interest alone.
            // When the first took days or runs the second counted, the
            // second is refused in words and writes nothing; otherwise it
            // is taken. (Nothing here is drawn: the sequence goes on as
            // drawn.) A loan paid ahead or owing no interest, or one a run
            // stored reckoned the day of, is closed instead.
            const QDate upto = today.addDays(-1);
            const double balance = balanceOf(l.acNo);
            const bool withInterest = twoDesks++ % 2 == 0;
            const LoanDues dues = ReadLoanDues(session(), l.acNo, today);
            const LoanSettlement s = ProposeLoanSettlement(session(), l.acNo, today, dues.interestFrom, upto, dues);
            const std::optional<Period> p = due(l, upto, CoverBy::Receipt);
            const double runs = stored(l, far);
            if (s.interest <= 0)
                continue;
            EXPECT_DOUBLE_EQ(s.interest, roundPaise((p ? p->interest : 0) + runs)) << "step " << step;
            LoanReceipt first;
            first.date = today;
            first.lno = l.acNo;
            first.legs[0] = {"", std::min(balance, 500.0), "MEMBER LOAN"};
            first.legs[1] = {"", withInterest ? s.interest : 0.0, QString::fromLatin1(kHead)};
            first.cashHead = "CASH A/C";
            first.interestUpto = upto;
            first.storedShown = dues.stored;
            first.interestShown = s.owed;
            LoanReceipt second;
            const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
            const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
                try {
                    if (&desk == &session()) {
                        SaveLoanReceipt(desk, first, true);
                        return;
                    }
                    const LoanDues d = ReadLoanDues(desk, l.acNo, today);
                    const LoanSettlement read = ProposeLoanSettlement(desk, l.acNo, today, d.interestFrom, upto, d);
                    second.date = today;
                    second.lno = l.acNo;
                    second.legs[1] = {"", read.interest, QString::fromLatin1(kHead)};
                    second.cashHead = "CASH A/C";
                    second.interestUpto = upto;
                    second.storedShown = d.stored;
                    second.interestShown = read.owed;
                    SaveLoanReceipt(desk, second, true);
                } catch (const KoviraError& e) {
                    refuseWithNotice(desk, "Loan Transaction", e.description());
                }
            });
            ASSERT_EQ(race.first.failure + race.second.failure, "") << "step " << step;
            ASSERT_TRUE(race.first.done) << race.first.refusal.toStdString() << " step " << step;
            // The second read what stood before the first committed.
            EXPECT_DOUBLE_EQ(second.legs[1].amount, s.interest) << "step " << step;
            EXPECT_DOUBLE_EQ(second.interestShown.value_or(-1), s.owed) << "step " << step;
            keep(l, withInterest ? p : std::nullopt, first.serial);
            if (withInterest)
                takeStored(l, first.serial, runs);
            entries << Entry{first.serial, Writer::Split, {l.acNo}, 0, today};
            if (withInterest) {
                what = "two desks: the second refused the days the first took";
                EXPECT_FALSE(race.second.done) << "step " << step;
                EXPECT_TRUE(race.second.refusal.contains("meanwhile") && race.second.refusal.contains(l.acNo))
                    << race.second.refusal.toStdString() << " step " << step;
                EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_SrNo IS NULL OR Rec_SrNo <> ?", {first.serial}),
                          rows)
                    << "step " << step;
            } else {
                what = "two desks: the second taken, the first paying principal alone";
                EXPECT_TRUE(race.second.done) << race.second.refusal.toStdString() << " step " << step;
                // The first's principal on the day moves none of the days
                // before it.
                const std::optional<Period> q = due(l, upto, CoverBy::Receipt);
                EXPECT_DOUBLE_EQ(roundPaise((q ? q->interest : 0) + stored(l, far)), s.interest) << "step " << step;
                keep(l, q, second.serial);
                takeStored(l, second.serial, stored(l, far));
                entries << Entry{second.serial, Writer::Split, {l.acNo}, 0, today};
            }
        } else if (kind >= 11) {
            if (!closeLoan(l))
                continue;
            what = "loan closed";
            openLoan(today);
        } else {
            continue;
        }
        ++did[what];
        const std::string on = " on " + today.toString("dd/MM/yyyy").toStdString();
        ASSERT_EQ(recordsHold(), "") << "step " << step << ": " << what << on;
        ASSERT_EQ(loansHold(today), "") << "step " << step << ": " << what << on;
        ASSERT_EQ(closedAccountsHold(), "") << "step " << step << ": " << what << on;
        ASSERT_EQ(mayNotStand.find(db()).join("; ").toStdString(), "") << "step " << step << ": " << what;
        if (removesOrChanges(what))
            ASSERT_EQ(figuresMoved(figuresBefore, figuresThatMayNotMove(db())), "") << "step " << step << ": " << what;
    }
    // At the end, the loans still paid ahead closed: the closing asks the
    // days and the runs' rest less what was paid ahead, and gives that back.
    today = last.addDays(1);
    for (Account* a : openLoans())
        if (a->ahead > 0 && closeLoan(*a)) {
            ASSERT_EQ(loansHold(today), "") << a->acNo.toStdString() << " closed at the end";
            ASSERT_EQ(recordsHold(), "") << a->acNo.toStdString() << " closed at the end";
        }
    // Every seed reaches the common steps; the rare ones are held to be
    // reached on the suite's seed, which was chosen to reach them all.
    for (const char* step : {"payout", "run", "split receipt", "split receipt that clears the loan", "voucher",
                             "voucher by receipt number", "split receipt removed", "loan closed", "loan cleared"})
        EXPECT_GT(did[step], 0) << step;
    if (seed != kSeed)
        return;
    for (const char* step : {"payout", "run", "a run's rows posted", "split receipt", "split receipt that clears the loan",
                             "split receipt paying part of the runs stored", "voucher",
                             "voucher paying part of the runs stored", "voucher that clears a loan",
                             "voucher by receipt number", "voucher by receipt number paying part of the runs stored",
                             "split receipt paying beyond the runs stored", "voucher paying beyond the runs stored",
                             "voucher by receipt number paying beyond the runs stored",
                             "split receipt of a loan paid ahead", "voucher of a loan paid ahead", "loan paid ahead closed",
                             "voucher by receipt number typed beyond its days refused",
                             "voucher changed down", "voucher changed up", "voucher removed",
                             "voucher by receipt number removed", "split receipt removed", "loan closed",
                             "loan cleared", "hand interest charge", "hand interest charge over days covered refused",
                             "hand interest charge on a loan with a run stored refused",
                             "two desks: the second refused the days the first took",
                             "two desks: the second taken, the first paying principal alone"})
        EXPECT_GT(did[step], 0) << step;
}

KOVIRA_INSTANTIATE_ENGINES(ReceiptsTakeStoredRuns);



// Pension receipts of every scheme (monthly, quarterly, half-yearly and
// yearly) through a year of steps drawn from a fixed seed: each scheme's
// run of its period, from the year's first day (some periods left out, so a
// later run or the closing reckons their days; the periods ending with the
// year all run at its end), its payouts posted into a saving or onto
// the receipt itself (some left stored), the latest run's rows removed, and every receipt closed at
// its maturity (on the day or after it) or before it. The test keeps its
// own book of each receipt's payouts by the scheme's rule (a whole period
// the period's payout, a part of one by its days), and after every step:
// what each closed receipt paid its holder over its life (its payouts
// posted elsewhere and its closing's payment beyond its principal, which
// carries the payouts credited to the receipt) is its book's interest, its
// ledger is at 0 and no row of it is left unsettled; an open receipt's rows
// are its book's; and the interest head holds what the society paid.
class PensionCoverProperty : public InterestRunTest {
protected:
    RowsThatMayNotStand mayNotStand;
    struct Payout {
        QDate from, upto;
        double interest = 0;
        QDate intDate;
        bool posted = false;
        bool settled = false;
    };
    // The schemes, each with the months of its period; the periods run from
    // the year's first day.
    static inline const std::pair<const char*, int> kSchemes[] = {{"Monthly Pension Scheme", 1},
                                                                  {"Quaterly Pension Scheme", 3},
                                                                  {"Half Yearly Pension Scheme", 6},
                                                                  {"Yearly Pension Scheme", 12}};
    struct Pension {
        QString fdrNo;
        QString scheme;
        double amount = 0, rate = 0, monthly = 0;  // monthly: the payout of a whole period
        QDate opened, matures;
        bool ontoReceipt = false;  // its payouts credited to the receipt itself
        QList<Payout> book;
        QDate end;  // the last day its payouts reckoned
        bool closed = false;
        double life = 0;  // what its closing made its interest over its life
    };
    QList<Pension> receipts;

    void SetUp() override
    {
        InterestRunTest::SetUp();
        if (IsSkipped())
            return;
        session().WorkingDate = session().FinYearEnd;
        for (const auto& [scheme, months] : kSchemes)
            policy("FIXD", QString::fromLatin1(scheme), "PENSION DEPOSIT");
        db().exec("INSERT INTO SaveMast (Sno, Op_Dt) VALUES ('S00001', ?)", {QDate(2024, 4, 1)});
        const struct {
            double amount, rate;
            QDate opened;
            int months;
            bool ontoReceipt = false;
            int scheme = 0;  // of kSchemes
        } list[] = {{120000, 9, QDate(2024, 4, 1), 6},   {120000, 9, QDate(2024, 4, 15), 6},
                    {50000, 8.5, QDate(2024, 5, 10), 9}, {75000, 7.25, QDate(2024, 6, 1), 7},
                    {100000, 9, QDate(2024, 6, 20), 8},  {60000, 8, QDate(2024, 7, 1), 12},
                    {90000, 7.5, QDate(2024, 8, 5), 6},  {40000, 9.5, QDate(2024, 5, 1), 10},
                    {120000, 9, QDate(2024, 4, 1), 6, true}, {80000, 8, QDate(2024, 5, 20), 8, true},
                    {70000, 7.5, QDate(2024, 6, 10), 5, true},
                    {120000, 9, QDate(2024, 4, 1), 9, false, 1}, {60000, 8, QDate(2024, 5, 12), 10, true, 1},
                    {90000, 7.5, QDate(2024, 7, 1), 6, false, 1}, {120000, 9, QDate(2024, 4, 1), 8, true, 2},
                    {50000, 8.5, QDate(2024, 4, 20), 12, false, 2}, {80000, 8, QDate(2024, 10, 1), 6, false, 2},
                    {120000, 9, QDate(2024, 4, 1), 12, false, 3}, {70000, 7.5, QDate(2024, 4, 1), 12, true, 3},
                    {40000, 9.5, QDate(2024, 6, 15), 8, false, 3}};
        for (const auto& r : list) {
            Pension p;
            p.fdrNo = QStringLiteral("P%1").arg(receipts.size() + 1, 5, 10, QLatin1Char('0'));
            p.scheme = QString::fromLatin1(kSchemes[r.scheme].first);
            p.amount = r.amount;
            p.rate = r.rate;
            p.monthly = double(halfUp(r.amount * r.rate * kSchemes[r.scheme].second / 1200.0));
            p.opened = r.opened;
            p.matures = r.opened.addMonths(r.months);
            p.end = r.opened.addDays(-1);
            p.ontoReceipt = r.ontoReceipt;
            db().exec("INSERT INTO FDMaster (FdrNo, Scheme, Fd_Date, AsOfDate, Matu_Date, Fd_Amt, Roi, Mont_Amt, "
                      "TransferTo, TrAcNo, LastIntDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {p.fdrNo, p.scheme, p.opened, p.opened, p.matures, p.amount, p.rate, p.monthly,
                       p.ontoReceipt ? "FIXD" : "SAVE", p.ontoReceipt ? p.fdrNo : "S00001", p.end});
            row("FIXD", p.fdrNo, p.opened, p.amount, 0);
            receipts << p;
        }
    }

    // The interest of [from, upto] by its days, whole rupees, halves up.
    static double byDays(double amount, double rate, const QDate& from, const QDate& upto)
    {
        return upto < from ? 0 : double(halfUp(amount * double(from.daysTo(upto) + 1) * rate / 36500.0));
    }
    // The period's run [first, last] of a receipt by the scheme's rule.
    static std::optional<Payout> payoutOf(const Pension& p, const QDate& first, const QDate& last)
    {
        if (p.closed || p.opened > last || p.matures < first)
            return std::nullopt;
        const QDate from = p.end.addDays(1);
        const QDate upto = std::min(p.matures, last);
        if (upto < from)
            return std::nullopt;
        const double interest = from == first && p.matures >= last ? p.monthly : byDays(p.amount, p.rate, from, upto);
        return Payout{from, upto, interest, last};
    }
    static double sum(const Pension& p, bool posted)
    {
        double s = 0;
        for (const Payout& q : p.book)
            if (q.posted == posted && !q.settled)
                s += q.interest;
        return s;
    }
    // The interest the head bears: debits less credits.
    double interestPaid() { return -headBalance(db(), "INTEREST PAID", QDate()); }

    std::string receiptsHold()
    {
        QStringList faults;
        double society = 0;
        double intoSaving = 0;
        for (const Pension& p : receipts) {
            const auto rows = [&](const char* state) {
                return value(QStringLiteral("SELECT COALESCE(SUM(Int_Amt_Cr - Int_Amt_Dr), 0) FROM All_Inte WHERE "
                                            "Int_Type = 'FIXD' AND AcNo = ? AND %1")
                                 .arg(QString::fromLatin1(state)),
                             {p.fdrNo})
                    .toDouble();
            };
            const double posted = rows("Int_PDate IS NOT NULL");
            const double unsettled = rows("Int_PDate IS NULL AND Int_SettledBy IS NULL");
            if (std::abs(posted - sum(p, true)) > 0.001)
                faults << QStringLiteral("%1: %2 posted, its book %3").arg(p.fdrNo).arg(posted).arg(sum(p, true));
            if (!p.ontoReceipt)
                intoSaving += posted;
            const QDate last = lastIntDate("FDMaster", "FdrNo", p.fdrNo);
            if (!p.closed) {
                society += posted;
                if (std::abs(unsettled - sum(p, false)) > 0.001)
                    faults << QStringLiteral("%1: %2 stored, its book %3").arg(p.fdrNo).arg(unsettled).arg(sum(p, false));
                if (last != p.end)
                    faults << QStringLiteral("%1: reckoned to %2, its book to %3")
                                  .arg(p.fdrNo, last.toString("dd/MM/yy"), p.end.toString("dd/MM/yy"));
                continue;
            }
            society += p.life;
            const double net = value("SELECT COALESCE(SUM(Dr_Amt), 0) FROM TranMast WHERE M_Type = 'FIXD' AND "
                                     "AcNo = ? AND RptMod = 'FCLO' AND TranType = 'P'",
                                     {p.fdrNo})
                                   .toDouble();
            // The payouts credited to the receipt leave with its payment.
            const double life = (p.ontoReceipt ? 0 : posted) + net - p.amount;
            if (std::abs(life - p.life) > 0.001)
                faults << QStringLiteral("%1: paid %2 of interest over its life, its book %3")
                              .arg(p.fdrNo)
                              .arg(life)
                              .arg(p.life);
            if (const double held = accountBalance(db(), "FIXD", p.fdrNo, QDate()); std::abs(held) > 0.001)
                faults << QStringLiteral("%1: closed holding %2").arg(p.fdrNo).arg(held);
            if (unsettled != 0)
                faults << QStringLiteral("%1: closed with %2 unsettled").arg(p.fdrNo).arg(unsettled);
        }
        if (std::abs(interestPaid() - society) > 0.001)
            faults << QStringLiteral("the interest head bears %1, the society paid %2").arg(interestPaid()).arg(society);
        if (const double saving = accountBalance(db(), "SAVE", "S00001", QDate()); std::abs(saving - intoSaving) > 0.001)
            faults << QStringLiteral("the saving holds %1, the payouts posted %2").arg(saving).arg(intoSaving);
        return faults.join("; ").toStdString();
    }
};

TEST_P(PensionCoverProperty, APensionsPayoutsAndItsClosingPayItsInterestOnce)
{
    std::mt19937 random(3);
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    QMap<std::string, int> did;
    QList<QDate> runs;   // the periods run, by interest date
    // Each scheme's next period to run or leave out.
    QMap<QString, QDate> next;
    for (const auto& [scheme, months] : kSchemes)
        next[QString::fromLatin1(scheme)] = QDate(2024, 4, 1);
    const auto periodEnd = [&](const std::pair<const char*, int>& scheme) {
        return next[QString::fromLatin1(scheme.first)].addMonths(scheme.second).addDays(-1);
    };
    // The period's run of one scheme, or the period left out.
    const auto runPeriod = [&](const std::pair<const char*, int>& ending, std::string& what, bool mayLeaveOut) {
        const QString scheme = QString::fromLatin1(ending.first);
        const QDate first = next[scheme];
        const QDate last = periodEnd(ending);
        next[scheme] = first.addMonths(ending.second);
        if (mayLeaveOut && draw(0, 3) == 0) {
            ++did["period left out"];
            return false;
        }
        what = "period run";
        ++did["run of the " + scheme.toStdString()];
        QList<std::pair<Pension*, std::optional<Payout>>> due;
        for (Pension& p : receipts)
            if (p.scheme == scheme)
                due << std::pair{&p, payoutOf(p, first, last)};
        run("FIXD", first, last, scheme);
        for (auto& [p, q] : due)
            if (q) {
                p->book << *q;
                p->end = q->upto;
            }
        if (!runs.contains(last))
            runs << last;
        return true;
    };
    QDate today(2024, 4, 1);
    int step = 0;
    while (today < session().FinYearEnd) {
        ++step;
        const QMap<QString, QString> figuresBefore = figuresThatMayNotMove(db());
        today = std::min(session().FinYearEnd, today.addDays(draw(1, 4)));
        std::string what;
        // The scheme whose period ended first before the day.
        const std::pair<const char*, int>* ending = nullptr;
        for (const auto& scheme : kSchemes)
            if (periodEnd(scheme) < today && (!ending || periodEnd(scheme) < periodEnd(*ending)))
                ending = &scheme;
        const int kind = draw(0, 9);
        Pension* maturing = nullptr;
        for (Pension& p : receipts)
            if (!p.closed && p.matures <= today && !maturing)
                maturing = &p;
        if (ending) {
            if (!runPeriod(*ending, what, true))
                continue;
        } else if (kind <= 4 && !runs.isEmpty()) {
            // Some of a run's payouts posted into the saving on the day.
            const QDate intDate = runs[draw(0, int(runs.size()) - 1)];
            const QList<InterestListRow> listed = UnpostedInterest(session(), "FIXD", {}, intDate);
            InterestPosting posting{"FIXD", today, "Pension", "CASH A/C", "SUSPENSE", {}};
            for (const InterestListRow& r : listed)
                if (draw(0, 2) > 0 || listed.size() == 1)
                    posting.lines << InterestPostLine{r, InterestDestination::Same};
            if (posting.lines.isEmpty())
                continue;
            what = "payouts posted";
            PostInterest(session(), posting);
            for (const InterestPostLine& l : posting.lines)
                for (Pension& p : receipts)
                    if (p.fdrNo == l.acNo)
                        for (Payout& q : p.book)
                            q.posted = q.posted || q.intDate == intDate;
        } else if (kind == 5 && !runs.isEmpty() && draw(0, 2) == 0
                   && !UnpostedInterest(session(), "FIXD", {}, runs.last()).isEmpty()) {
            // The latest run's payouts not posted taken away: their days
            // are owed again.
            const QDate intDate = runs.last();
            what = "a run's payouts removed";
            RemoveUnpostedInterest(session(), "FIXD", intDate);
            for (Pension& p : receipts)
                if (!p.closed && !p.book.isEmpty() && p.book.last().intDate == intDate && !p.book.last().posted) {
                    p.end = p.book.last().from.addDays(-1);
                    p.book.removeLast();
                }
        } else if (maturing || (kind == 6 && draw(0, 3) == 0)) {
            // A receipt closed on the day: at or after its maturity, or
            // before it at a closing rate.
            Pension* p = maturing;
            if (!p) {
                QList<Pension*> open;
                for (Pension& each : receipts)
                    if (!each.closed && each.opened < today && each.matures > today)
                        open << &each;
                if (open.isEmpty())
                    continue;
                p = open[draw(0, int(open.size()) - 1)];
            } else if (draw(0, 2) == 0 && today < p->matures.addDays(20)) {
                continue;  // a few days after its maturity
            }
            const bool early = today < p->matures;
            const double closingRate = early ? 6 + draw(0, 4) * 0.5 : draw(0, 1) * p->rate;
            double stored = 0;
            for (const Payout& q : p->book)
                stored += q.posted ? 0 : q.interest;
            what = early ? "pension closed before maturity"
                         : stored > 0 ? "pension closed at maturity with payouts stored" : "pension closed at maturity";
            // What the holder is paid over the receipt's life: before its
            // maturity the days from its opening at the closing rate; at it,
            // every payout reckoned, the days none reached, and the days
            // after its maturity at the closing rate.
            double whole = 0;
            if (early) {
                whole = byDays(p->amount, closingRate, p->opened, today.addDays(-1));
            } else {
                for (const Payout& q : p->book)
                    whole += q.interest;
                const double unreached = byDays(p->amount, p->rate, p->end.addDays(1), p->matures.addDays(-1));
                const double after = byDays(p->amount, closingRate, p->matures, today.addDays(-1));
                whole += unreached + after;
                did["days no payout reached paid at maturity"] += unreached > 0;
                did["days after maturity paid"] += after > 0;
            }
            const FdClosingInterest fi = FdInterestToClosing(session(), p->scheme, p->amount, p->opened,
                                                             p->matures, today, p->rate, closingRate, p->fdrNo);
            ++did["a receipt of the " + p->scheme.toStdString() + " closed"];
            const FdPastInterest past = FdPastInterestOf(db(), p->fdrNo, true);
            // The payouts posted elsewhere are paid out already; those
            // credited to the receipt are in its balance.
            const double paidOut = p->ontoReceipt ? 0 : sum(*p, true);
            EXPECT_DOUBLE_EQ(past.paid.value_or(0), paidOut) << "step " << step;
            EXPECT_DOUBLE_EQ(fi.interest, early ? whole : whole - paidOut - fi.afterMaturity.value_or(0))
                << "step " << step;
            did[p->ontoReceipt ? "a receipt holding its payouts closed" : "a receipt paying into a saving closed"] +=
                p->ontoReceipt ? sum(*p, true) > 0 : 1;
            // A posting of its stored payouts made ready before.
            InterestPosting ready{"FIXD", today, "Pension", "CASH A/C", "SUSPENSE", {}};
            for (const QDate& intDate : runs)
                for (const InterestListRow& r : UnpostedInterest(session(), "FIXD", {}, intDate))
                    if (r.acNo == p->fdrNo)
                        ready.lines << InterestPostLine{r, InterestDestination::Same};
            FdClosingEntry e;
            e.fdrNo = p->fdrNo;
            e.closingDate = e.figuresDate = e.interestDate = today;
            e.amount = p->amount;
            e.presentBalance = roundPaise(accountBalance(db(), "FIXD", p->fdrNo, today));
            e.interest = fi.interest;
            e.afterMaturity = fi.afterMaturity.value_or(0);
            e.provision = past.provision;
            e.paid = past.paid.value_or(0);
            e.provisionAc = "SUSPENSE";
            e.cashBank = "CASH A/C";
            PostFdClosing(session(), e);
            p->closed = true;
            p->life = whole;
            for (Payout& q : p->book)
                q.settled = !q.posted;
            if (!ready.lines.isEmpty()) {
                EXPECT_THROW(PostInterest(session(), ready), Refused) << "step " << step;
                ++did["stored payouts refused after the closing"];
            }
        } else {
            continue;
        }
        ++did[what];
        ASSERT_EQ(receiptsHold(), "") << "step " << step << ": " << what << " on "
                                      << today.toString("dd/MM/yyyy").toStdString();
        ASSERT_EQ(mayNotStand.find(db()).join("; ").toStdString(), "") << "step " << step << ": " << what;
        if (removesOrChanges(what))
            ASSERT_EQ(figuresMoved(figuresBefore, figuresThatMayNotMove(db())), "") << "step " << step << ": " << what;
    }
    // The periods that end with the year, each run.
    today = session().FinYearEnd;
    for (const auto& scheme : kSchemes)
        if (std::string what; periodEnd(scheme) <= today && runPeriod(scheme, what, false))
            ASSERT_EQ(receiptsHold(), "") << "the year's last " << scheme.first;
    for (const auto& [scheme, months] : kSchemes) {
        EXPECT_GT(did["run of the " + std::string(scheme)], 0) << scheme;
        EXPECT_GT(did["a receipt of the " + std::string(scheme) + " closed"], 0) << scheme;
    }
    for (const char* step : {"period run", "period left out", "payouts posted", "a run's payouts removed",
                             "pension closed before maturity", "pension closed at maturity",
                             "pension closed at maturity with payouts stored", "stored payouts refused after the closing",
                             "days no payout reached paid at maturity", "days after maturity paid",
                             "a receipt holding its payouts closed", "a receipt paying into a saving closed"})
        EXPECT_GT(did[step], 0) << step;
}

KOVIRA_INSTANTIATE_ENGINES(PensionCoverProperty);

} // namespace
} // namespace kovira::test
