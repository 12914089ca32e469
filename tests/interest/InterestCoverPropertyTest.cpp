// Over the whole class: accounts of every interest-bearing kind, on both
// rules (daily products, and monthly products with a loan's month of
// sanction by its factor), through a few hundred steps drawn from a fixed
// seed: deposits and payouts (on the day and dated back), split receipts
// with and without interest (dated back, on the day, ahead), vouchers that
// carry the interest of two loans, their changes and removals, runs over
// overlapping, repeated and earlier periods and the removal of a run's
// rows, the posting of a run's rows, account number changes with stored and
// posted rows, interest-date locks, saving and monthly deposit closings, a
// loan's closing and steps after them.
// After every step each day of
// every account from its opening (a loan: its first payout) to its last
// covered day is covered exactly once, its last interest date is the end
// of its record, and every period the step kept charged what the test
// works out itself from the ledger: the balance of each day x rate / 36500
// by days; the balance the product day opens with x rate / 1200 by months;
// a loan's month of sanction by its factor of one month's interest; and
// every enquiry's interest to date is what the test works out a closing on
// that day pays or charges.

#include "books/AccountNoChange.h"
#include "books/PresentBalance.h"
#include "closing/DepositClosing.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRunFixture.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestPeriods.h"
#include "loans/LoanAccounts.h"
#include "loans/LoanReceipts.h"
#include "loans/LoanTransactions.h"
#include "loans/ReceiptVouchers.h"
#include "platform/Errors.h"

#include <QMap>

#include <cmath>
#include <random>

namespace kovira::test {
namespace {

const QDate kStart(2024, 4, 1);
const QDate kEnd(2025, 3, 20);
constexpr int kProductDay = 10;

// Halves up, as the books round interest to whole rupees.
qint64 halfUp(double v)
{
    return qint64(std::floor(v + 0.5 + 1e-9));
}

struct Account {
    QString kind;     // M_Type
    QString acNo;
    QString rule;     // "D" or "M"
    double rate = 0;
    QDate opened;     // a loan: its sanction and first payout
    QString loanType; // loans only
};

class InterestCoverProperty : public InterestRunTest {
protected:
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
        policy("LOAN2", "Int_Type", "M");
        policy("LOAN2", "StartInt", "M");
        policy("LOAN2", "Dayup15", "1");
        policy("LOAN2", "Dayup30", "0.5");

        const auto deposit = [&](const char* kind, const char* table, const char* key, const QString& no,
                                 const QString& rule, double rate, const QDate& opened) {
            if (QString(kind) == "FIXD")
                db().exec("INSERT INTO FDMaster (FdrNo, Scheme, Fd_Date, AsOfDate, Matu_Date, Fd_Amt, Roi, "
                          "LastIntDate) VALUES (?, 'Simple', ?, ?, ?, 20000, ?, ?)",
                          {no, opened, opened, QDate(2027, 1, 1), rate, opened.addDays(-1)});
            else
                db().exec(QStringLiteral("INSERT INTO %1 (%2, Op_Dt, Roi, LastIntDate, MemNo) VALUES (?, ?, ?, ?, "
                                         "'000001')")
                              .arg(QLatin1String(table), QLatin1String(key)),
                          {no, opened, rate, opened.addDays(-1)});
            accounts << Account{kind, no, rule, rate, opened, {}};
            money(accounts.last(), opened, 20000);
        };
        deposit("SAVE", "SaveMast", "Sno", "S00001", "D", 6, kStart);
        deposit("SAVE", "SaveMast", "Sno", "S00002", "D", 4, QDate(2024, 5, 17));
        deposit("CSAV", "CsavMast", "CsNo", "C00001", "M", 6, kStart);
        deposit("OMSV", "OMSaveMast", "Sno", "O00001", "M", 8, QDate(2024, 4, 12));
        deposit("DSAV", "DSaveMast", "Sno", "D00001", "D", 5, kStart);
        deposit("PIMA", "PimaMast", "Num", "000001", "M", 7, kStart);
        deposit("PIPG", "PipdaMas", "Num", "000002", "D", 4, QDate(2024, 4, 3));
        deposit("FIXD", "FDMaster", "FdrNo", "F00001", "D", 9, QDate(2024, 4, 20));
        // Loans sanctioned and paid out on the day their interest starts:
        // under the monthly rule one before and one after the month's
        // product day, one in the second half of its month (Dayup30).
        const auto lend = [&](const QString& lno, const QString& type, const QString& rule, const QDate& on) {
            db().exec("INSERT INTO LoanMast (Lno, LoanType, Mno, SecDate, LoanAmt, LastIntDate) "
                      "VALUES (?, ?, '000001', ?, 36500, ?)",
                      {lno, type, on, on.addDays(-1)});
            accounts << Account{"LOAN", lno, rule, 12, on, type};
            payout(lno, on, 36500);
        };
        lend("L00001", "Daily Loan", "D", kStart);
        lend("L00002", "Daily Loan", "D", QDate(2024, 6, 18));
        lend("M00001", "Monthly Loan", "M", QDate(2024, 4, 5));
        lend("M00002", "Monthly Loan", "M", QDate(2024, 5, 12));
        lend("M00003", "Monthly Loan", "M", QDate(2024, 7, 22));
    }

    QList<Account> accounts;

    const Account& account(const QString& acNo) const
    {
        for (const Account& a : accounts)
            if (a.acNo == acNo)
                return a;
        throw std::logic_error("no such account");
    }
    QList<const Account*> loans() const
    {
        QList<const Account*> list;
        for (const Account& a : accounts)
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
    // own reading of the record.
    QDate nextDay(const Account& a)
    {
        const QDate last = storedDate(
            value("SELECT MAX(UpToDate) FROM InterestPeriod WHERE M_Type = ? AND AcNo = ?", {a.kind, a.acNo}));
        return last.isValid() ? last.addDays(1) : a.opened;
    }
    bool closed(const Account& a)
    {
        const InterestMaster* m = InterestMasterOf(a.kind);
        return !value(QStringLiteral("SELECT Cl_Dt FROM %1 WHERE %2 = ?").arg(m->table, m->key), {a.acNo}).isNull();
    }

    // Every account's record: its periods follow one another from its
    // opening without a gap or an overlap, and its date is their end.
    std::string recordsHold()
    {
        QStringList faults;
        for (const Account& a : accounts) {
            QDate next = a.opened;
            QSqlQuery q = db().query("SELECT FromDate, UpToDate FROM InterestPeriod WHERE M_Type = ? AND AcNo = ? "
                                     "ORDER BY FromDate",
                                     {a.kind, a.acNo});
            while (q.next()) {
                const QDate from = storedDate(q.value(0)), upto = storedDate(q.value(1));
                if (from != next || upto < from)
                    faults << QStringLiteral("%1 %2: %3-%4 after %5").arg(a.kind, a.acNo, from.toString("dd/MM/yy"),
                                                                        upto.toString("dd/MM/yy"),
                                                                        next.addDays(-1).toString("dd/MM/yy"));
                next = upto.addDays(1);
            }
            const InterestMaster* m = InterestMasterOf(a.kind);
            const QDate stored = storedDate(
                value(QStringLiteral("SELECT LastIntDate FROM %1 WHERE %2 = ?").arg(m->table, m->key), {a.acNo}));
            if (stored != next.addDays(-1))
                faults << QStringLiteral("%1 %2: last interest date %3, record to %4")
                              .arg(a.kind, a.acNo, stored.toString("dd/MM/yy"), next.addDays(-1).toString("dd/MM/yy"));
        }
        return faults.join("; ").toStdString();
    }

    // The periods kept since `afterId`: "kind acNo from-to interest".
    QStringList keptSince(qint64 afterId)
    {
        QStringList list;
        QSqlQuery q = db().query("SELECT M_Type, AcNo, FromDate, UpToDate, Interest FROM InterestPeriod WHERE Id > ? "
                                 "ORDER BY M_Type, AcNo, FromDate",
                                 {afterId});
        while (q.next())
            list << period(q.value(0).toString(), q.value(1).toString(), storedDate(q.value(2)),
                           storedDate(q.value(3)), q.value(4).toDouble());
        return list;
    }
    static QString period(const QString& kind, const QString& acNo, const QDate& from, const QDate& upto,
                          double interest)
    {
        return QStringLiteral("%1 %2 %3-%4 %5")
            .arg(kind, acNo, from.toString("dd/MM/yy"), upto.toString("dd/MM/yy"))
            .arg(interest, 0, 'f', 2);
    }
    // What a charge of the account up to `upto` should keep, as the test
    // reckons it: nothing when the days are covered already.
    void expectCharge(QStringList& expected, const Account& a, const QDate& upto)
    {
        const QDate from = nextDay(a);
        if (upto >= from)
            expected << period(a.kind, a.acNo, from, upto, figure(a, from, upto));
    }
    qint64 lastId() { return value("SELECT COALESCE(MAX(Id), 0) FROM InterestPeriod").toLongLong(); }

    // Every enquiry's interest to date on `day` against what the test works
    // out a closing on that day pays or charges: a deposit's days its record
    // has not covered to the day, added by kind as the member enquiry adds
    // them; a loan's to the day before.
    std::string enquiriesHold(const QDate& day)
    {
        QStringList faults;
        QMap<QString, double> owedByKind;
        for (const Account& a : accounts) {
            if (a.kind == "FIXD" || closed(a) || a.opened > day)
                continue;
            const QDate from = nextDay(a);
            // A loan's closing charges to the day before; a daily or monthly
            // deposit's closing by monthly products on a 10th counts to the
            // 9th.
            const bool tenth = (a.kind == "PIMA" || a.kind == "PIPG") && a.rule == "M" && day.day() == 10;
            const QDate upto = a.kind == "LOAN" || tenth ? day.addDays(-1) : day;
            const double owed = upto >= from ? figure(a, from, upto) : 0;
            if (a.kind != "LOAN") {
                owedByKind[a.kind] += owed;
                continue;
            }
            const double shown = EnquireAccount(session(), "Loan", a.acNo, day).interest.toDouble();
            if (std::abs(shown + owed) > 0.001)
                faults << QStringLiteral("%1: the enquiry shows %2, a closing charges %3").arg(a.acNo).arg(-shown).arg(owed);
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
    std::mt19937 random(20241229);
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    struct Receipt {
        double serial;
        bool voucher;
        QStringList loans;
    };
    QList<Receipt> receipts;
    QList<std::pair<QString, QDate>> runs;  // kind, interest date
    QMap<std::string, int> did;
    QDate today = kStart.addDays(25);
    int step = 0;
    bool closedOne = false;
    int renumbered = 0;
    int depositsClosed = 0;
    int closingPeriods = 1;  // the loan's
    while (today < kEnd) {
        ++step;
        today = std::min(kEnd, today.addDays(draw(0, 2)));
        const QDate back = std::max(kStart.addDays(25), today.addDays(-draw(0, 1) * draw(0, 40)));
        const qint64 before = lastId();
        QStringList expected;
        std::string what;
        QList<const Account*> open;
        for (const Account* l : loans())
            if (!closed(*l) && l->opened <= back)
                open << l;
        const int kindOfStep = draw(0, 17);
        if (kindOfStep <= 1) {
            const Account& a = accounts[draw(0, int(accounts.size()) - 1)];
            if (a.kind == "LOAN") {
                if (closed(a) || a.opened > back)
                    continue;
                what = "payout";
                payout(a.acNo, back, draw(1, 20) * 100);
            } else {
                if (a.opened > back || closed(a))
                    continue;
                what = "deposit or withdrawal";
                money(a, back, draw(-10, 30) * 100);
            }
        } else if (kindOfStep <= 4 && !open.isEmpty()) {
            const Account& l = *open[draw(0, int(open.size()) - 1)];
            const bool interest = draw(0, 3) > 0;
            const int shift = draw(-1, 1) * draw(0, 20);  // dated back, the same day, ahead
            const QDate upto = back.addDays(shift);
            what = interest ? "split receipt with interest" : "split receipt";
            if (interest)
                expectCharge(expected, l, upto);
            LoanReceipt r;
            r.date = back;
            r.lno = l.acNo;
            r.legs[0] = {"", double(draw(0, 10) * 50), "MEMBER LOAN"};
            r.legs[1] = {"", interest ? double(draw(1, 900)) : 0.0, "INTEREST RECEIVED"};
            r.cashHead = "CASH A/C";
            r.interestUpto = upto;
            if (r.legs[0].amount <= 0 && !interest)
                continue;
            SaveLoanReceipt(session(), r, true);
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
            v.lines.append({1, "LOAN", "MEMBER LOAN", open[i]->acNo, double(draw(1, 10) * 50)});
            v.lines.append({2, "LONI", "INTEREST RECEIVED", open[i]->acNo, double(draw(1, 900))});
            v.lines.append({3, "LONI", "INTEREST RECEIVED", open[j]->acNo, double(draw(1, 900))});
            for (const Account* l : {open[i], open[j]})
                expectCharge(expected, *l, back);
            const SavedReceipt saved = SaveReceiptVoucher(session(), v, true, true);
            receipts << Receipt{saved.serial, true, {open[i]->acNo, open[j]->acNo}};
        } else if (kindOfStep <= 8 && !receipts.isEmpty()) {
            const int at = draw(0, 1) ? int(receipts.size()) - 1 : draw(0, int(receipts.size()) - 1);
            const Receipt r = receipts[at];
            // What stands after its periods, by the test's own reading.
            const QString by = r.voucher ? CoverBy::Voucher : CoverBy::Receipt;
            bool standsAfter = false;
            for (const QString& lno : r.loans) {
                const QDate from = storedDate(value("SELECT FromDate FROM InterestPeriod WHERE WrittenBy = ? AND "
                                                    "Ref = ? AND AcNo = ?",
                                                    {by, r.serial, lno}));
                if (!from.isValid())
                    continue;
                standsAfter = standsAfter || closed(account(lno)) ||
                              count("SELECT COUNT(*) FROM InterestPeriod WHERE M_Type = 'LOAN' AND AcNo = ? AND "
                                    "FromDate > ?",
                                    {lno, from}) > 0;
            }
            // A voucher that repaid a loan closed since stays as it is.
            if (r.voucher && closed(account(r.loans.first())))
                standsAfter = true;
            if (r.voucher && draw(0, 1)) {
                what = "voucher changed";
                bool refused = false;
                try {
                    ReceiptVoucher v = *ReadReceiptVoucher(session(), r.serial);
                    CheckReceiptVoucher(session(), v, false, false);
                    // The periods it kept go first: the change charges from
                    // where they began.
                    QList<std::pair<const Account*, QDate>> starts;
                    for (const QString& lno : r.loans) {
                        const QDate from = storedDate(value("SELECT FromDate FROM InterestPeriod WHERE WrittenBy = ? "
                                                            "AND Ref = ? AND AcNo = ?",
                                                            {by, r.serial, lno}));
                        starts << std::pair{&account(lno), from.isValid() ? from : nextDay(account(lno))};
                    }
                    for (ReceiptLine& line : v.lines)
                        line.amount = line.kind == "LONI" ? double(draw(1, 900)) : line.amount;
                    // The interest worked out on the ledger as it stands
                    // without the voucher's own principal.
                    const double serial = r.serial;
                    removeLedgerRows(db(), "Rec_SrNo = ? AND M_Type = 'LOAN'", {serial});
                    for (const auto& [a, from] : starts)
                        if (v.date >= from)
                            expected << period(a->kind, a->acNo, from, v.date, figure(*a, from, v.date));
                    // (Put back by the change itself.)
                    SaveReceiptVoucher(session(), v, false, false);
                } catch (const Refused&) {
                    refused = true;
                }
                EXPECT_EQ(refused, standsAfter) << "step " << step;
            } else {
                what = r.voucher ? "voucher removed" : "split receipt removed";
                bool refused = false;
                try {
                    if (r.voucher)
                        RemoveReceiptVoucher(session(), r.serial);
                    else
                        RemoveLoanReceipt(session(), r.serial);
                    receipts.removeAt(at);
                } catch (const Refused&) {
                    refused = true;
                }
                EXPECT_EQ(refused, standsAfter) << "step " << step << ": " << what;
            }
        } else if (kindOfStep == 9 && !runs.isEmpty()) {
            const auto [kind, intDate] = runs[draw(0, int(runs.size()) - 1)];
            what = "a run's rows removed";
            try {
                RemoveUnpostedInterest(session(), kind, intDate);
            } catch (const Refused&) {
                what = "a run's rows refused removal";
            }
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
            PostInterest(session(), p);
        } else if (kindOfStep == 15 && renumbered < 8) {
            // An account given another number, its stored and posted rows
            // with it.
            const Account& a = accounts[draw(0, int(accounts.size()) - 1)];
            // (M00002 keeps its number for its closing below.)
            if (!RenumberableKinds().contains(a.kind) || closed(a) || a.acNo == "M00002")
                continue;
            what = "account renumbered";
            const QString old = a.acNo;
            const QString fresh = QStringLiteral("R%1").arg(++renumbered, 5, 10, QLatin1Char('0'));
            ChangeAccountNo(session(), a.kind, old, fresh);
            for (Account& each : accounts)
                if (each.acNo == old)
                    each.acNo = fresh;
            for (Receipt& r : receipts)
                for (QString& lno : r.loans)
                    if (lno == old)
                        lno = fresh;
            for (const char* sql : {"SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND M_Type = ?",
                                    "SELECT COUNT(*) FROM All_Inte WHERE AcNo = ? AND Int_Type = ?",
                                    "SELECT COUNT(*) FROM InterestPeriod WHERE AcNo = ? AND M_Type = ?"})
                EXPECT_EQ(count(QString::fromLatin1(sql), {old, a.kind}), 0) << sql << " step " << step;
        } else if (kindOfStep == 16) {
            // The supervisor's interest date of one account, forward (a
            // period of the lock) or back (over the lock's own days only).
            const Account& a = accounts[draw(0, int(accounts.size()) - 1)];
            if (closed(a) || a.opened > today
                || count("SELECT COUNT(*) FROM InterestPeriod WHERE M_Type = ? AND AcNo = ?", {a.kind, a.acNo}) == 0)
                continue;
            const QDate end = nextDay(a).addDays(-1);
            const QDate date = std::max(a.opened.addDays(-1), std::min(today, end.addDays(draw(-30, 30))));
            what = "interest date locked";
            const bool standsAfter =
                date < end && count("SELECT COUNT(*) FROM InterestPeriod WHERE M_Type = ? AND AcNo = ? AND "
                                    "WrittenBy <> 'LOCK' AND UpToDate > ?",
                                    {a.kind, a.acNo, date}) > 0;
            if (date > end)
                expected << period(a.kind, a.acNo, end.addDays(1), date, 0);
            Transaction t(db());
            const QString why = MoveCoverEnd(db(), a.kind, a.acNo, date);
            EXPECT_EQ(!why.isEmpty(), standsAfter) << why.toStdString() << " step " << step;
            if (why.isEmpty())
                t.commit();
        } else if (kindOfStep == 17 && depositsClosed < 2 && today > QDate(2024, 10, 1)) {
            // A saving or monthly deposit closed on the day: it pays the
            // days its record has not covered, by the closing's own
            // figures, keeps them as its period and takes no charge after.
            const Account& a = accounts[draw(0, int(accounts.size()) - 1)];
            if (!QStringList{"SAVE", "OMSV", "DSAV", "PIMA"}.contains(a.kind) || closed(a) || a.opened > today)
                continue;
            what = "deposit closed";
            ++depositsClosed;
            const ClosingInterestResult r = CalcClosingInterest(session(), {a.kind, a.acNo, today, {}, a.rate});
            const QDate from = nextDay(a);
            if (r.endDate >= from) {
                EXPECT_DOUBLE_EQ(r.interest, figure(a, from, r.endDate)) << "step " << step;
                expected << period(a.kind, a.acNo, from, r.endDate, r.interest);
                ++closingPeriods;
            }
            DepositClosingEntry e;
            e.kind = a.kind;
            e.acNo = a.acNo;
            e.closingDate = e.figuresDate = today;
            e.roi = e.figuresRoi = a.rate;
            e.interestFrom = r.startDate;
            e.interestTo = r.endDate;
            e.depositHead = a.kind == "PIMA" ? "MONTHLY DEPOSIT" : "SAVING DEPOSIT";
            e.cashHead = "CASH A/C";
            e.interestHead = "INTEREST PAID";
            e.commissionHead = e.stationeryHead = "SUSPENSE";
            e.totalDeposit = LoadClosingAccount(session(), a.kind, a.acNo).totalDeposit;
            e.interest = r.interest;
            PostDepositClosing(session(), e);
        } else if (kindOfStep == 10 && !closedOne && today > QDate(2025, 1, 1)) {
            closedOne = true;
            const Account& l = account("M00002");
            what = "loan closed";
            expectCharge(expected, l, today.addDays(-1));
            LoanClosing c;
            c.figures = ComputeClosingInterest(session(), l.acNo, today);
            c.interest = QString::number(c.figures.interest, 'f', 2);
            c.cashBankHead = "CASH A/C";
            PostLoanClosing(session(), c);
            // After it: a receipt with interest is refused, and nothing is
            // kept.
            LoanReceipt r;
            r.date = today;
            r.lno = l.acNo;
            r.legs[1] = {"", 100, "INTEREST RECEIVED"};
            r.cashHead = "CASH A/C";
            EXPECT_THROW(CheckLoanReceipt(session(), r, true), Refused);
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
            for (const Account& a : accounts)
                if (a.kind == kind && (kind != "LOAN" || a.loanType == type) && !closed(a) && a.opened <= upto)
                    expectCharge(expected, a, upto);
            if (kind == "FIXD")
                run(kind, from, upto, "Simple");
            else
                run(kind, from, upto, type);
            runs << std::pair{kind, upto};
        }
        ++did[what];
        ASSERT_EQ(recordsHold(), "") << "step " << step << ": " << what << " on "
                                     << today.toString("dd/MM/yyyy").toStdString();
        if (what != "a run's rows removed" && what != "a run's rows refused removal") {
            expected.sort();
            ASSERT_EQ(keptSince(before).join("\n").toStdString(), expected.join("\n").toStdString())
                << "step " << step << ": " << what;
        }
        ASSERT_EQ(enquiriesHold(today), "") << "step " << step << ": " << what << " on "
                                            << today.toString("dd/MM/yyyy").toStdString();
    }
    // The draw reached every kind of step.
    for (const char* step : {"payout", "deposit or withdrawal", "split receipt with interest", "split receipt",
                             "voucher of two loans' interest", "voucher changed", "voucher removed",
                             "split receipt removed", "loan closed", "a run's rows posted", "account renumbered",
                             "interest date locked", "deposit closed"})
        EXPECT_GT(did[step], 0) << step;
    EXPECT_GT(did["a run's rows removed"] + did["a run's rows refused removal"], 0);
    for (const char* kind : {"SAVE", "CSAV", "OMSV", "DSAV", "PIMA", "PIPG", "FIXD", "LOAN"})
        EXPECT_GT(count("SELECT COUNT(*) FROM InterestPeriod WHERE M_Type = ? AND WrittenBy = 'RUN'",
                        {QString::fromLatin1(kind)}),
                  2)
            << kind;
    EXPECT_EQ(count("SELECT COUNT(*) FROM InterestPeriod WHERE WrittenBy = 'CLOS'"), closingPeriods);
}

KOVIRA_INSTANTIATE_ENGINES(InterestCoverProperty);

} // namespace
} // namespace kovira::test
