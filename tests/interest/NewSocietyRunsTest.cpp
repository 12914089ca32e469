// A new society on its first-start settings and its default chart, with
// one account of each kind opened and paid in during its first month: every
// interest run of the month, the closings' interest and the fixed deposit's
// opening entry either work out a figure or refuse by the setting they
// miss, saying where an administrator sets it; no interest date moves for
// days that were not worked out.

#include "closing/DepositClosing.h"
#include "closing/MemberClosing.h"
#include "fixed_deposits/FixedDeposits.h"
#include "interest/InterestRuns.h"
#include "ledger/Interest.h"
#include "ledger/TranMast.h"
#include "loans/LoanReceipts.h"
#include "loans/ReceiptVouchers.h"
#include "masters/DefaultChart.h"
#include "platform/Errors.h"
#include "platform/db/StoredDate.h"
#include "shell/DefaultSettings.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

#include <QSqlQuery>

#include <algorithm>

namespace kovira::test {
namespace {

const QDate kOpened(2026, 11, 5);
const QDate kFrom(2026, 11, 1);
const QDate kUpTo(2026, 11, 30);

// The masters whose accounts keep a last interest date.
const std::pair<const char*, const char*> kMasters[] = {
    {"SaveMast", "Sno"},     {"CsavMast", "CsNo"}, {"OMSaveMast", "Sno"}, {"DSaveMast", "Sno"},
    {"PimaMast", "Num"},     {"PipdaMas", "Num"},  {"FDMaster", "FdrNo"}, {"LoanMast", "Lno"},
};

class NewSocietyRuns : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        Session& s = session();
        s.setFinancialYear(2026);
        s.WorkingDate = kUpTo;
        ASSERT_TRUE(prepareSocietySettings(s).contains("Policy.ini (defaults)"));
        // The default chart, every row ticked, as Tools > Auto Create Heads
        // makes it.
        QList<ChartChoice> chart;
        for (const DefaultHead& h : defaultHeads())
            chart << ChartChoice{h.row, h.english, h.type};
        createDefaultHeads(s, chart);
        cash = s.PolicyIni.GetValue("GENERAL", "Cash");
        ASSERT_FALSE(cash.isEmpty());

        addMember(db(), "000001", "Ramesh Patel");
        // Two savings at 4 %, and one account of each other kind, each paid
        // in on the 5th.
        saving("SaveMast", "Sno", "000001", 4);
        saving("SaveMast", "Sno", "000002", 4);
        credit("SAVE", "000001", 4000);
        credit("SAVE", "000002", 3000);
        saving("CsavMast", "CsNo", "000001", 6);
        credit("CSAV", "000001", 1200);
        saving("OMSaveMast", "Sno", "000001", 6);
        credit("OMSV", "000001", 1200);
        saving("DSaveMast", "Sno", "000001", 6);
        credit("DSAV", "000001", 1200);
        saving("PimaMast", "Num", "000001", 6);
        credit("PIMA", "000001", 1200);
        saving("PipdaMas", "Num", "000001", 6);
        db().exec("INSERT INTO PipgTran (M_Type, Num, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES ('PIPG', '000001', ?, 'D', 1200, 0, 'PIPG')",
                  {kOpened});
        db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Scheme, Fd_Date, AsOfDate, Matu_Date, Fd_Amt, Roi) "
                  "VALUES ('000001', '000001', 'Simple', ?, ?, ?, 10000, 8)",
                  {kOpened, kOpened, QDate(2027, 11, 5)});
        credit("FIXD", "000001", 10000);
        // A loan of 48,000 at 12 %, sanctioned and paid out on the 5th.
        db().exec("INSERT INTO Lo_Multi (Code, Name) VALUES (1, 'Member Loan')");
        // Its interest counts from its sanction, as the loan master leaves it.
        db().exec("INSERT INTO LoanMast (Lno, LoanType, Mno, SecDate, LoanAmt, Roi, LastIntDate) "
                  "VALUES ('000001', 'Member Loan', '000001', ?, 48000, 12, ?)",
                  {kOpened, kOpened.addDays(-1)});
        TranRow r = row("LOAN", "000001", 0);
        r.Dr_Amt = 48000;
        r.TranType = TranCode::LoanAdvance;
        insertTranRow(db(), r);
    }

    Session& session() { return ts->session; }
    Database& db() { return ts->db(); }

    void saving(const char* table, const char* key, const char* acNo, double roi)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (%2, MemNo, Op_Dt, Roi) VALUES (?, '000001', ?, ?)")
                      .arg(QLatin1String(table), QLatin1String(key)),
                  {QString::fromLatin1(acNo), kOpened, roi});
    }
    TranRow row(const char* kind, const char* acNo, double cr)
    {
        TranRow r;
        r.M_Type = QString::fromLatin1(kind);
        r.RptMod = r.M_Type;
        r.AcNo = QString::fromLatin1(acNo);
        r.TranDate = kOpened;
        r.TranType = TranCode::Deposit;
        r.Cr_Amt = cr;
        r.Dr_Ac = cash;
        r.Cr_Ac = QStringLiteral("Deposits");
        return r;
    }
    void credit(const char* kind, const char* acNo, double amount) { insertTranRow(db(), row(kind, acNo, amount)); }

    // Every account's last interest date, by master and number.
    QMap<QString, QString> interestDates()
    {
        QMap<QString, QString> dates;
        for (const auto& [table, key] : kMasters) {
            QSqlQuery q = db().query(QStringLiteral("SELECT %1, LastIntDate FROM %2")
                                         .arg(QLatin1String(key), QLatin1String(table)));
            while (q.next())
                dates.insert(QStringLiteral("%1 %2").arg(QLatin1String(table), q.value(0).toString().trimmed()),
                             storedDate(q.value(1)).toString("dd/MM/yyyy"));
        }
        return dates;
    }
    QStringList said() const
    {
        QStringList texts;
        for (const MessageRequest& m : ts->dialogs.messages)
            texts << m.text;
        return texts;
    }
    double interest(const char* kind, const char* acNo)
    {
        return db().scalar("SELECT SUM(Int_Amt_Cr + Int_Amt_Dr) FROM All_Inte WHERE Int_Type = ? AND AcNo = ?",
                           {QString::fromLatin1(kind), QString::fromLatin1(acNo)})
            .toDouble();
    }

    QString cash;
};

TEST_P(NewSocietyRuns, EveryRunWorksOutItsFigureOrRefusesBySettingAndMovesNoDateItDidNotWorkOut)
{
    struct Run {
        const char* product;
        const char* table;   // the master whose dates the run moves; nullptr: none
        const char* refusal; // the setting only the society can give it; nullptr: it works
    };
    const QHash<QString, Run> runs{
        {"SAVE", {"", "SaveMast", nullptr}},
        {"CSAV", {"", "CsavMast", nullptr}},
        {"OMSV", {"", "OMSaveMast", nullptr}},
        // The chart names no head of the dividend savings.
        {"DSAV", {"", "DSaveMast", "[DSAV] Inte_Posting"}},
        {"PIMA", {"", "PimaMast", nullptr}},
        {"PIPG", {"", "PipdaMas", nullptr}},
        // Every scheme posts to the head Auto Create made.
        {"FIXD", {"Simple", "FDMaster", nullptr}},
        {"LOAN", {"Member Loan", "LoanMast", nullptr}},
        // The fund's rate is the society's.
        {"NIDH", {"", nullptr, "[NIDH] ROI"}},
    };
    // What only the society can choose: a head or a rate.
    const QStringList societysOwn{"Posting", "ROI", "ProvisionAc"};
    // Every kind the runs calculate, as the calculation screen offers them.
    for (const InterestRunKind& kind : interestRunKinds()) {
        SCOPED_TRACE(kind.code.toStdString());
        ASSERT_TRUE(runs.contains(kind.code)) << "no account of the kind in the society";
        const Run& r = runs.value(kind.code);
        if (r.refusal)
            EXPECT_TRUE(std::any_of(societysOwn.begin(), societysOwn.end(),
                                    [&](const QString& k) { return QString::fromLatin1(r.refusal).contains(k); }))
                << r.refusal << " has a default";
        ts->dialogs.clear();
        const QMap<QString, QString> before = interestDates();
        InterestRunRequest request{kind.code, r.product, kFrom, kUpTo, kUpTo, "Interest of November"};
        bool refused = false;
        InterestRunOutcome outcome;
        try {
            outcome = CalcInterestRun(session(), request);
        } catch (const Refused&) {
            refused = true;
        }
        const QMap<QString, QString> after = interestDates();
        const qint64 rows =
            db().scalar("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = ?", {kind.code}).toLongLong();
        if (r.refusal) {
            ASSERT_TRUE(refused) << "ran on the defaults: " << said().join(" | ").toStdString();
            ASSERT_EQ(said().size(), 1);
            EXPECT_TRUE(said().first().contains(QString::fromLatin1(r.refusal))) << said().first().toStdString();
            EXPECT_TRUE(said().first().contains("Tools > Database Utility > Set Data Source"))
                << said().first().toStdString();
            EXPECT_TRUE(said().first().contains("Read Settings from Files")) << said().first().toStdString();
            EXPECT_EQ(rows, 0);
            EXPECT_EQ(after, before) << "a date moved though the run was refused";
            continue;
        }
        ASSERT_FALSE(refused) << said().join(" | ").toStdString();
        EXPECT_GT(rows, 0) << "nothing worked out";
        EXPECT_GT(outcome.total, 0);
        EXPECT_TRUE(InterestRunSummary(outcome).startsWith("Process Over\n")) << InterestRunSummary(outcome).toStdString();
        // Every account whose date moved has its row.
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) == it.value())
                continue;
            EXPECT_TRUE(it.key().startsWith(QString::fromLatin1(r.table))) << it.key().toStdString();
            const QString acNo = it.key().section(' ', 1);
            EXPECT_GT(db().scalar("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = ? AND AcNo = ?",
                                  {kind.code, acNo})
                          .toInt(),
                      0)
                << it.key().toStdString() << " moved to " << it.value().toStdString() << " without a row";
            EXPECT_EQ(it.value(), "30/11/2026");
        }
    }
    // The month's figures by hand, in whole rupees as the runs store them:
    // 4,000 and 3,000 at 4 % for a month (13.33 and 10.00); 48,000 at 12 %
    // for its month of sanction, sanctioned by the 15th: a whole month.
    EXPECT_EQ(interest("SAVE", "000001"), 13);
    {
        // A run again finds the month stored and says so.
        const InterestRunOutcome again = CalcInterestRun(session(), {"SAVE", "", kFrom, kUpTo, kUpTo, "Again"});
        EXPECT_EQ(InterestRunSummary(again),
                  "Process Over\n0 account(s) calculated; none of them earns or owes interest for this period, so "
                  "nothing is stored for posting.\n2 account(s) left out: their interest of this period is already "
                  "calculated.");
    }
    EXPECT_EQ(interest("SAVE", "000002"), 10);
    EXPECT_EQ(interest("LOAN", "000001"), 480);
    EXPECT_EQ(interest("CSAV", "000001"), 6);
    // 1,200 paid into the monthly deposit on the 5th at 6 %: the balance of
    // the 10th for one month, 6.00. The daily deposit's 1,200 of the 5th at
    // 6 %, day by day in its part month: 26 days, 1,200 x 26 x 6 / 36,500 =
    // 5.13.
    EXPECT_EQ(interest("PIMA", "000001"), 6);
    EXPECT_EQ(interest("PIPG", "000001"), 5);

    // The loan's interest to date as a receipt or a closing reads it, on
    // the same settings: the month of sanction, and the days of December.
    // With the run stored and not posted, they are owed on top of it.
    EXPECT_EQ(LoanInterestToDate(session(), "000001", QDate(2026, 12, 1)), 480);
    db().exec("UPDATE LoanMast SET LastIntDate = NULL");
    db().exec("DELETE FROM All_Inte WHERE Int_Type = 'LOAN'");
    EXPECT_EQ(LoanInterestToDate(session(), "000001", QDate(2026, 12, 1)), 480);
}

TEST_P(NewSocietyRuns, ClosingsAndTheDepositEntryRefuseBySettingSayingWhereItIsSet)
{
    // A saving account's closing interest works out on the defaults.
    ClosingInterestInput save{"SAVE", "000001", QDate(2027, 1, 15), {}, 4};
    // The 10th of November, December and January: 3 x 13.33.
    EXPECT_EQ(CalcClosingInterest(session(), save).interest, 40);
    // So do the daily and monthly deposits', on their kinds' methods: 1,200
    // at 6 % paid in on 5 November. The monthly deposit on the balance of
    // the 10th of November, December and January: 3 x 6.00. The daily
    // deposit day by day in its part months (26 days of November, 15 of
    // January: 1,200 x 41 x 6 / 36,500 = 8.09) and on its monthly product
    // in December (6.00): 14.09, 14 in whole rupees as a closing reckons.
    for (const auto& [kind, figure] : {std::pair{"PIMA", 18.0}, std::pair{"PIPG", 14.0}}) {
        ts->dialogs.clear();
        ClosingInterestInput in{kind, "000001", QDate(2027, 1, 15), {}, 6};
        EXPECT_DOUBLE_EQ(CalcClosingInterest(session(), in).interest, figure) << kind;
        EXPECT_TRUE(said().isEmpty()) << said().join(" | ").toStdString();
    }
    // The member's closing settlement works out every account's interest.
    const MemberSettlement settlement = CalculateMemberSettlement(session(), "000001", QDate(2027, 1, 15));
    EXPECT_TRUE(settlement.problems.isEmpty()) << settlement.problems.join(" | ").toStdString();
    const SettlementLine& saving = settlement.credits[size_t(CreditKind::Saving)];
    ASSERT_TRUE(saving.interest.has_value());
    EXPECT_GT(*saving.interest, 0);
    ASSERT_EQ(settlement.loans.size(), 1);
    ASSERT_TRUE(settlement.loans.first().interest.has_value());
    EXPECT_GT(*settlement.loans.first().interest, 0);

    // A fixed deposit's opening entry finds its scheme's head, the one Auto
    // Create made; a scheme whose key the society emptied is refused naming it.
    ts->dialogs.clear();
    FdOpeningEntry fd{"000002", "Simple", kUpTo, 5000, cash};
    EXPECT_NO_THROW(CheckFdOpeningEntry(session(), fd));
    EXPECT_TRUE(said().isEmpty()) << said().join(" | ").toStdString();
    session().PolicyIni.WriteValue("FIXD", "Simple", "");
    EXPECT_THROW(CheckFdOpeningEntry(session(), fd), Refused);
    ASSERT_EQ(said().size(), 1);
    EXPECT_TRUE(said().first().contains("[FIXD] Simple is empty")) << said().first().toStdString();
    EXPECT_TRUE(said().first().contains("Tools > Database Utility > Set Data Source")) << said().first().toStdString();
}

// The month of sanction on a new society's loan rules (monthly products on
// the 10th, StartInt M, Dayup15 1, Dayup30 0.5) is charged by its factor
// once, whatever reaches it first. 48,000 at 12 % sanctioned and paid out
// on 12 November, after the month's product day: one month's interest, 480
// (a whole month, sanctioned by the 15th), for November, whether a run from
// the 1st or from the sanction day, a split receipt or a voucher with
// interest before any run charges it; the days of November left after a
// receipt bear nothing more. Sanctioned on 12 October with November its
// first run: October by its factor and November, 960, as a closing works it
// out. The receipts reckon by the loan type's months, not by days: a split
// receipt and a voucher of 20 December after the November run charge
// December's month on its 10th, 480, each.
TEST_P(NewSocietyRuns, TheMonthOfSanctionIsChargedByItsFactorOnceWhateverReachesItFirst)
{
    const double oneMonth = 48000 * 12 / 1200.0;  // 480
    const QDate nov12(2026, 11, 12), nov20(2026, 11, 20);
    const auto sanction = [&](const QString& lno, const QDate& on) {
        db().exec("INSERT INTO LoanMast (Lno, LoanType, Mno, SecDate, LoanAmt, Roi, LastIntDate) "
                  "VALUES (?, 'Member Loan', '000001', ?, 48000, 12, ?)",
                  {lno, on, on.addDays(-1)});
        TranRow r = row("LOAN", "000001", 0);
        r.AcNo = lno;
        r.TranDate = on;
        r.Dr_Amt = 48000;
        r.TranType = TranCode::LoanAdvance;
        insertTranRow(db(), r);
    };
    for (const char* lno : {"000002", "000003", "000004", "000005"})
        sanction(lno, nov12);
    sanction("000006", QDate(2026, 10, 12));
    const QString interestHead = session().PolicyIni.GetValue("LOAN1", "Inte_Posting");
    ASSERT_FALSE(interestHead.isEmpty());
    const auto splitReceipt = [&](const QString& lno, const QDate& date) {
        LoanReceipt r;
        r.date = date;
        r.lno = lno;
        r.legs[1] = {"", 100, interestHead};
        r.cashHead = cash;
        SaveLoanReceipt(session(), r, true);
        return r.serial;
    };
    const auto voucher = [&](const QString& lno, const QDate& date) {
        ReceiptVoucher v;
        v.date = date;
        v.mno = "000001";
        v.counterHead = cash;
        v.lines.append({2, "LONI", interestHead, lno, 100});
        return SaveReceiptVoucher(session(), v, true, true).serial;
    };
    const auto periodCharged = [&](const QString& lno, const char* by) {
        return db().scalar("SELECT SUM(Interest) FROM InterestPeriod WHERE M_Type = 'LOAN' AND AcNo = ? "
                           "AND WrittenBy = ?",
                           {lno, QString::fromLatin1(by)})
            .toDouble();
    };
    // Before any run: a split receipt and a voucher with interest to the 20th.
    splitReceipt("000004", nov20);
    voucher("000005", nov20);
    EXPECT_EQ(periodCharged("000004", "RCPT"), oneMonth);
    EXPECT_EQ(periodCharged("000005", "VCHR"), oneMonth);
    // The closing's own figure of the loan sanctioned in October, before its
    // first run.
    EXPECT_EQ(LoanInterestToDate(session(), "000006", QDate(2026, 12, 1)), 2 * oneMonth);

    // A run from the sanction day: the loans sanctioned on it and the one
    // sanctioned in October; those the receipts charged owe nothing more of
    // November.
    CalcInterestRun(session(), {"LOAN", "Member Loan", nov12, kUpTo, kUpTo, "Interest of November"});
    for (const char* lno : {"000002", "000003"})
        EXPECT_EQ(interest("LOAN", lno), oneMonth) << lno;
    EXPECT_EQ(interest("LOAN", "000006"), 2 * oneMonth);
    for (const char* lno : {"000004", "000005"}) {
        EXPECT_EQ(interest("LOAN", lno), 0) << lno;
        EXPECT_EQ(storedDate(db().scalar("SELECT LastIntDate FROM LoanMast WHERE Lno = ?", {QString(lno)})), kUpTo)
            << lno;
    }
    // A run from the 1st again finds November charged.
    const InterestRunOutcome again =
        CalcInterestRun(session(), {"LOAN", "Member Loan", kFrom, kUpTo, kUpTo, "Again"});
    EXPECT_EQ(again.rows, 0);

    // December by the type's months: its 10th, one month.
    session().WorkingDate = QDate(2026, 12, 31);
    splitReceipt("000002", QDate(2026, 12, 20));
    voucher("000003", QDate(2026, 12, 20));
    EXPECT_EQ(periodCharged("000002", "RCPT"), oneMonth);
    EXPECT_EQ(periodCharged("000003", "VCHR"), oneMonth);
}

KOVIRA_INSTANTIATE_ENGINES(NewSocietyRuns);

} // namespace
} // namespace kovira::test
