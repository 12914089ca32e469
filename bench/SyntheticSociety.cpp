#include "SyntheticSociety.h"

#include "BenchDialogs.h"

#include <QDir>
#include <cstdio>

#include "core/Session.h"
#include "shell/DatabaseSchema.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <map>
#include <vector>

namespace kovira::bench {

namespace {

struct Kind {
    const char* code;
    const char* head;          // posting head of the kind (loans: per product)
    const char* interestHead;
    double share;              // part of the accounts
    double weight;             // rows per account, relative
    bool loan;
};

const Kind kKinds[] = {
    {"SAVE", "Saving Deposit", "Interest Paid on Saving", 0.27, 1.2, false},
    {"CSAV", "Compulsory Saving", "Interest Paid on Compulsory Saving", 0.23, 1.0, false},
    {"OMSV", "Special Saving", "Interest Paid on Special Saving", 0.05, 1.0, false},
    {"DSAV", "Dividend Saving", "Interest Paid on Dividend Saving", 0.05, 0.5, false},
    {"LOAN", nullptr, "Interest Received on Loans", 0.20, 1.0, true},
    {"PIPG", "Daily Deposit", "Interest Paid on Daily Deposit", 0.10, 2.5, false},
    {"PIMA", "Monthly Deposit", "Interest Paid on Monthly Deposit", 0.07, 1.0, false},
    {"FIXD", "Fixed Deposit", "Interest Paid on Fixed Deposit", 0.03, 0.2, false},
};
constexpr int kMemb = 8;  // share capital, one account per member
const char* kShareHead = "Share Capital";
const char* kLoanProducts[] = {"Personal Loan", "Gold Loan", "Housing Loan", "Vehicle Loan", "Loan on Deposit"};
const char* kCash = "Cash";
const char* kBanks[] = {"Bank of Baroda", "State Bank of India"};

const char* twinOf(const char* code)
{
    static const std::pair<const char*, const char*> twins[] = {
        {"SAVE", "SAVI"}, {"CSAV", "CSVI"}, {"OMSV", "OMSI"}, {"DSAV", "DSVI"},
        {"LOAN", "LONI"}, {"PIPG", "PIGI"}, {"PIMA", "PIMI"}, {"FIXD", "FIXI"}};
    for (const auto& [b, t] : twins)
        if (qstrcmp(b, code) == 0)
            return t;
    return code;
}

struct Account {
    quint8 kind;       // index into kKinds, or kMemb
    quint8 product;    // loans
    qint32 number;
    qint32 member;
    qint16 openDay;
    bool openedBefore;
    qint8 agent;       // daily and monthly deposits: the agent who collects it
};

enum What : quint8 { Deposit, Withdrawal, Opening, Twin, Disbursement, Repayment, CashVoucher, Journal };

struct Event {
    qint32 account;    // index into accounts; for vouchers the debited head
    qint32 other;      // vouchers: the credited head
    qint16 day;
    What what;
    qint32 paise;      // the amount in whole paise, as the program stores it
};

// Rupees as the program writes them: a whole number of paise.
double rupees(qint64 paise)
{
    return double(paise) / 100.0;
}

QString num(qint64 n, int width = 6)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// Writes rows many to a statement (on PostgreSQL by COPY), in the order they
// are added, a few thousand at a time; finish() writes the rest. A writer
// left unfinished with rows in hand, but for an exception on its way out,
// is a fault of the generator.
class BatchWriter {
public:
    BatchWriter(Database& db, QString table, QStringList columns)
        : m_db(db), m_table(std::move(table)), m_columns(std::move(columns))
    {
    }
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;
    ~BatchWriter()
    {
        if (!m_rows.isEmpty() && std::uncaught_exceptions() == 0)
            qFatal("%d rows for %s were never written", int(m_rows.size()), qPrintable(m_table));
    }
    void add(QVariantList row)
    {
        m_rows.append(std::move(row));
        if (m_rows.size() >= kRowsAtATime)
            finish();
    }
    void finish()
    {
        if (m_rows.isEmpty())
            return;
        m_db.insertRows(m_table, m_columns, m_rows);
        m_rows.clear();
    }

private:
    static constexpr int kRowsAtATime = 20000;
    Database& m_db;
    QString m_table;
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

} // namespace

ConnectionSettings postgresSettings(const QString& keys)
{
    return ConnectionSettings::postgresFromKeys(keys);
}

BenchSociety openBenchSociety(const QString& scratchFolder)
{
    ConnectionSettings cs;
    const QString file = qEnvironmentVariable("KOVIRA_BENCH_DB");
    const QString pg = qEnvironmentVariable("KOVIRA_BENCH_PG");
    if (!pg.isEmpty()) {
        cs = postgresSettings(pg);
    } else {
        cs.engine = Engine::SQLite;
        cs.sqliteFile = file.isEmpty() ? QDir(scratchFolder).filePath(QStringLiteral("society.db")) : file;
    }
    BenchSociety society;
    society.db = Database::open(cs);
    if (file.isEmpty() && pg.isEmpty()) {
        std::printf("generating a small society (set KOVIRA_BENCH_DB for a full-size one)\n");
        society.facts = generateSociety(*society.db, SocietySize{});
    } else {
        // A society generated before the heads' day totals were kept gets
        // them summed from its ledger once.
        const bool hadTotals = society.db->tableExists(QStringLiteral("HeadDayTotal"));
        const bool hadAccountTotals = society.db->tableExists(QStringLiteral("AccountYearTotal"));
        const bool hadHeadYears = society.db->tableExists(QStringLiteral("HeadYearTotal"));
        ensureSchema(*society.db);
        if (!hadHeadYears)
            society.db->analyze({QStringLiteral("HeadYearTotal")});
        if (!hadTotals)
            society.db->analyze({QStringLiteral("HeadDayTotal")});
        // And one generated before the accounts kept theirs, the same.
        if (!hadAccountTotals)
            society.db->analyze({QStringLiteral("AccountMonthTotal"), QStringLiteral("AccountYearTotal"),
                                 QStringLiteral("KindDayTotal")});
        society.facts = readSociety(*society.db);
    }
    return society;
}

SocietyFacts generateSociety(Database& db, const SocietySize& size,
                             const std::function<void(const QString&)>& progress)
{
    auto say = [&](const QString& s) {
        if (progress)
            progress(s);
    };
    std::mt19937 rng(size.seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };

    SocietyFacts facts;
    facts.lastDay = QDate(2024, 3, 31);
    facts.firstDay = QDate(2024 - size.years, 4, 1);
    const int span = int(facts.firstDay.daysTo(facts.lastDay)) + 1;

    ensureSchema(db);
    Transaction t(db);

    // The chart of accounts: cash and the banks, the heads of the accounts
    // (each kind's posting head, the loan products, share capital), the
    // interest heads, then heads that only vouchers name.
    QStringList heads, types;
    auto head = [&](const QString& name, const char* type) {
        heads << name;
        types << QString::fromLatin1(type);
        return qint32(heads.size() - 1);
    };
    const qint32 cash = head(kCash, "CASH");
    qint32 banks[2];
    for (int i = 0; i < 2; ++i)
        banks[i] = head(kBanks[i], "BANK");
    const qint32 firstAccountHead = qint32(heads.size());
    qint32 kindHead[8] = {};
    for (int k = 0; k < 8; ++k)
        kindHead[k] = kKinds[k].head ? head(kKinds[k].head, "LIABILITY") : -1;
    qint32 loanHead[5];
    for (int i = 0; i < 5; ++i)
        loanHead[i] = head(kLoanProducts[i], "ASSETS");
    const qint32 shareHead = head(kShareHead, "LIABILITY");
    const qint32 endOfAccountHeads = qint32(heads.size());
    qint32 interestHead[8];
    for (int k = 0; k < 8; ++k)
        interestHead[k] = head(kKinds[k].interestHead, kKinds[k].loan ? "INCOME" : "EXPENSE");
    const qint32 firstExpense = qint32(heads.size());
    for (int i = 1; i <= 60; ++i)
        head(QStringLiteral("Expense %1").arg(i), "EXPENSE");
    const qint32 firstIncome = qint32(heads.size());
    for (int i = 1; i <= 20; ++i)
        head(QStringLiteral("Income %1").arg(i), "INCOME");
    for (int i = 1; i <= 20; ++i)
        head(QStringLiteral("Asset %1").arg(i), "ASSETS");
    const qint32 firstLiability = qint32(heads.size());
    for (int i = 1; i <= 20; ++i)
        head(QStringLiteral("Liability %1").arg(i), "LIABILITY");
    // A journal voucher credits any head but those of the accounts, whose
    // balances are the sums of their accounts' rows.
    std::vector<qint32> journalHeads;
    for (qint32 i = 0; i < qint32(heads.size()); ++i)
        if (i < firstAccountHead || i >= endOfAccountHeads)
            journalHeads.push_back(i);
    {
        BatchWriter w(db, "Lo_Multi", {"Code", "Name", "LoanPost", "LinkWith"});
        for (int i = 0; i < 5; ++i)
            w.add({i + 1, kLoanProducts[i], kLoanProducts[i], QString()});
        w.finish();
    }

    // Members and accounts.
    say(QStringLiteral("members and accounts"));
    {
        // Twenty employer offices; a member's place in his office's recovery
        // list is his number.
        BatchWriter offices(db, "MMFirmms", {"OfficeID", "Name", "OrderID"});
        for (int o = 1; o <= 20; ++o)
            offices.add({num(o, 3), QStringLiteral("Office %1").arg(o), o});
        BatchWriter w(db, "MMMember", {"Mno", "Name", "OID1", "Op_Dt", "MemType", "EmpNo", "OrderID1"});
        for (int m = 1; m <= size.members; ++m)
            w.add({num(m), QStringLiteral("Member %1").arg(m), num(uniform(1, 20), 3),
                   facts.firstDay.addDays(-uniform(0, 3650)), 1, double(m), m});
        offices.finish();
        w.finish();
    }
    std::vector<Account> accounts;
    accounts.reserve(size.accounts + size.members);
    int numbers[9] = {};
    for (int k = 0; k < 8; ++k) {
        const int count = int(std::lround(kKinds[k].share * size.accounts));
        for (int i = 0; i < count; ++i) {
            Account a{};
            a.kind = quint8(k);
            a.product = quint8(uniform(0, 4));
            a.number = ++numbers[k];
            a.member = uniform(1, std::max(1, size.members));
            a.openedBefore = chance(0.35);
            a.openDay = qint16(a.openedBefore ? 0 : uniform(0, span * 9 / 10));
            accounts.push_back(a);
        }
    }
    for (int m = 1; m <= size.members; ++m) {
        Account a{};
        a.kind = kMemb;
        a.number = m;
        a.member = m;
        a.openedBefore = chance(0.7);
        a.openDay = qint16(a.openedBefore ? 0 : uniform(0, span * 9 / 10));
        accounts.push_back(a);
    }
    // A loan's interest is settled to the end of the month before the last
    // day (the last month's salary recovery), or runs from its sanction.
    const QDate lastRecovery = QDate(facts.lastDay.year(), facts.lastDay.month(), 1).addDays(-1);
    {
        BatchWriter save(db, "SaveMast", {"Sno", "MemNo", "Name", "Op_Dt", "AType", "Operated"});
        BatchWriter csav(db, "CsavMast", {"CsNo", "MemNo", "Op_Dt", "MonthlyAmt"});
        BatchWriter omsv(db, "OMSaveMast", {"Sno", "MemNo", "Name", "Op_Dt"});
        BatchWriter dsav(db, "DSaveMast", {"Sno", "MemNo", "Name", "Op_Dt"});
        BatchWriter loan(db, "LoanMast", {"Lno", "LoanType", "Mno", "SecDate", "LoanAmt", "Roi", "InstAmt", "InstFrom",
                                            "LimitMonth", "Op_InsPaid", "LastIntDate"});
        BatchWriter pipg(db, "PipdaMas", {"Num", "Ano", "MemNo", "Name", "Op_Dt", "DailyAmt"});
        BatchWriter pima(db, "PimaMast", {"Num", "Ano", "MemNo", "Name", "Op_Dt", "MonthlyAmt"});
        BatchWriter fdh(db, "FDMember", {"AcNo", "MemNo", "Name", "Op_Dt"});
        BatchWriter fdr(db, "FDMaster", {"FdrNo", "AcNo", "Scheme", "Fd_Date", "Fd_Amt", "Roi"});
        for (Account& a : accounts) {
            const QString no = num(a.number);
            const QString mno = num(a.member);
            const QString name = QStringLiteral("Member %1").arg(a.member);
            const QDate opened = facts.firstDay.addDays(a.openDay - (a.openedBefore ? uniform(1, 2000) : 0));
            switch (a.kind) {
            case 0: save.add({no, mno, name, opened, "Individual", "Self"}); break;
            case 1: csav.add({no, mno, opened, 100.0}); break;
            case 2: omsv.add({no, mno, name, opened}); break;
            case 3: dsav.add({no, mno, name, opened}); break;
            case 4:
                // Instalments of 2,500 for two years from the month after the sanction.
                loan.add({no, kLoanProducts[a.product], mno, opened, 50000.0, 12.0, 2500.0, opened.addMonths(1), 24.0,
                          0.0, std::max(opened, lastRecovery)});
                break;
            case 5:
                a.agent = qint8(uniform(1, 40));
                pipg.add({no, num(a.agent, 4), mno, name, opened, 50.0});
                break;
            case 6:
                a.agent = qint8(uniform(1, 40));
                pima.add({no, num(a.agent, 4), mno, name, opened, 500.0});
                break;
            case 7:
                fdh.add({no, mno, name, opened});
                fdr.add({no, no, "Simple", opened, 25000.0, 7.5});
                break;
            default: break;
            }
        }
        for (BatchWriter* m : {&save, &csav, &omsv, &dsav, &loan, &pipg, &pima, &fdh, &fdr})
            m->finish();
    }

    // The head an account's rows post to.
    auto postHeadOf = [&](const Account& a) {
        if (a.kind == kMemb)
            return shareHead;
        return kKinds[a.kind].loan ? loanHead[a.product] : kindHead[a.kind];
    };

    // The events, then sorted by day. The ledger has exactly size.rows rows:
    // first each account's first row (the opening of one opened before the
    // first day, or a loan's disbursement), then each account's interest rows
    // and its deposits, withdrawals and repayments, drawn to fill about nine
    // tenths of the rows, then cash and journal vouchers for the rest.
    say(QStringLiteral("events"));
    std::vector<Event> events;
    events.reserve(size_t(std::max<qint64>(size.rows, 0)));
    for (qint32 i = 0; i < qint32(accounts.size()); ++i) {
        const Account& a = accounts[i];
        const bool loan = a.kind != kMemb && kKinds[a.kind].loan;
        if (a.openedBefore)
            events.push_back({i, 0, 0, Opening, qint32(uniform(10, 5000) * 1000)});
        else if (loan)
            events.push_back({i, 0, a.openDay, Disbursement, qint32(uniform(10, 200) * 100000)});
    }
    const qint64 firstRows = qint64(events.size());
    if (firstRows > size.rows)
        throw KoviraError(QStringLiteral("%1 rows are too few: the accounts' openings and disbursements alone take %2.")
                              .arg(size.rows)
                              .arg(firstRows));
    std::vector<int> interestRows(accounts.size());
    qint64 plannedInterest = 0;
    double weights = 0;
    for (size_t i = 0; i < accounts.size(); ++i) {
        const Account& a = accounts[i];
        if (a.kind != kMemb && chance(0.8))
            plannedInterest += interestRows[i] = uniform(1, 2 * size.years);
        weights += a.kind == kMemb ? 0.3 : kKinds[a.kind].weight;
    }
    // Interest rows take at most a tenth of the rows left, so that a society
    // of few rows an account still has its deposits, withdrawals and repayments.
    const qint64 interestRowsAtMost = (size.rows - firstRows) / 10;
    if (plannedInterest > interestRowsAtMost) {
        const double keep = double(interestRowsAtMost) / double(plannedInterest);
        plannedInterest = 0;
        for (int& n : interestRows)
            plannedInterest += n = std::binomial_distribution<int>(n, keep)(rng);
    }
    const double ordinary = std::max(0.0, double(size.rows) * 0.9 - double(firstRows + plannedInterest));
    const double perWeight = ordinary / std::max(1.0, weights);
    for (qint32 i = 0; i < qint32(accounts.size()); ++i) {
        const Account& a = accounts[i];
        const bool loan = a.kind != kMemb && kKinds[a.kind].loan;
        const double w = a.kind == kMemb ? 0.3 : kKinds[a.kind].weight;
        const int count = int(perWeight * w * std::uniform_real_distribution<double>(0.5, 1.5)(rng));
        for (int e = 0; e < count; ++e) {
            const qint16 day = qint16(uniform(a.openDay, span - 1));
            const qint32 paise = uniform(10, 2000) * 500 + (chance(0.2) ? uniform(1, 99) : 0);
            if (loan)
                events.push_back({i, 0, day, Repayment, paise});
            else
                events.push_back({i, 0, day, chance(0.3) ? Withdrawal : Deposit, chance(0.3) ? paise / 4 : paise});
        }
        for (int e = 0; e < interestRows[size_t(i)]; ++e)
            events.push_back({i, 0, qint16(uniform(a.openDay, span - 1)), Twin, qint32(uniform(100, 50000))});
    }
    // The draws come near the count; rows past it go, chosen at random among
    // all but the accounts' first rows.
    for (qint64 n = qint64(events.size()), excess = n - size.rows; excess > 0; --excess, --n)
        std::swap(events[size_t(std::uniform_int_distribution<qint64>(firstRows, n - 1)(rng))], events[size_t(n - 1)]);
    if (qint64(events.size()) > size.rows)
        events.resize(size_t(size.rows));
    // Vouchers: an expense paid in cash or from a bank, or a journal moving
    // an amount from an expense head to any head but the accounts'.
    while (qint64(events.size()) < size.rows) {
        const bool journal = chance(0.3);
        const qint32 from = uniform(firstExpense, firstIncome - 1);
        const qint32 to = journal ? journalHeads[size_t(uniform(0, int(journalHeads.size()) - 1))]
                                  : (chance(0.8) ? cash : banks[uniform(0, 1)]);
        events.push_back({from, to, qint16(uniform(0, span - 1)), journal ? Journal : CashVoucher,
                          qint32(uniform(1, 5000) * 1000)});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.day < y.day; });

    // The heads' openings, credit positive: an account head opens with the
    // sum of its accounts' opening rows; the income and expense heads with
    // nothing (the year before was closed into profit and loss); cash, the
    // other assets and liabilities with amounts of their own; the bank
    // with what the society holds there, so that the books balance.
    std::vector<qint64> opening(size_t(heads.size()), 0);
    for (const Event& e : events) {
        if (e.what != Opening)
            continue;
        const Account& a = accounts[size_t(e.account)];
        const bool loan = a.kind != kMemb && kKinds[a.kind].loan;
        opening[size_t(postHeadOf(a))] += loan ? -qint64(e.paise) : qint64(e.paise);
    }
    for (qint32 i = 0; i < qint32(heads.size()); ++i) {
        if (i >= firstAccountHead && i < endOfAccountHeads)
            continue;
        const QString& type = types[i];
        if (type == QLatin1String("ASSETS") || type == QLatin1String("CASH") || type == QLatin1String("BANK"))
            opening[size_t(i)] = -qint64(uniform(0, 500000)) * 100;
        else if (type == QLatin1String("LIABILITY"))
            opening[size_t(i)] = qint64(uniform(0, 500000)) * 100;
    }
    qint64 unbalanced = 0;
    for (qint64 o : opening)
        unbalanced += o;
    opening[size_t(banks[1])] -= unbalanced;
    {
        BatchWriter w(db, "Acc_Mast", {"Name", "AType", "Op_Cr", "Op_Dr", "SrNo"});
        for (qint32 i = 0; i < qint32(heads.size()); ++i) {
            const qint64 o = opening[size_t(i)];
            w.add({heads[i], types[i], rupees(o > 0 ? o : 0), rupees(o < 0 ? -o : 0), i + 1});
        }
        w.finish();
    }

    // The rows go in without the ledger's indexes, which are built once at the end.
    for (const Index& ix : tranMastTable().indexes)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(ix.name));

    // The ledger rows, in date order. An account's rows name its head as
    // Cr_Ac and the other side (cash, a bank, the interest head) as Dr_Ac;
    // Cr_Amt or Dr_Amt says which way the money went.
    say(QStringLiteral("%1 ledger rows").arg(events.size()));
    {
        BatchWriter w(db, "TranMast",
                      {"Rec_No", "Sid", "M_Type", "AcNo", "TranDate", "TranType", "Cr_Amt", "Dr_Amt", "Cr_Ac",
                       "Dr_Ac", "Narration", "RptMod", "Payment", "Ano"});
        qint64 receipt = 0, cashNo = 0, journalNo = 0;
        int year = -1;
        qint64 written = 0;
        for (const Event& e : events) {
            const QDate date = facts.firstDay.addDays(e.day);
            const int fy = date.month() >= 4 ? date.year() : date.year() - 1;
            if (fy != year) {
                year = fy;
                receipt = cashNo = journalNo = 0;
            }
            const double amount = rupees(e.paise);
            if (e.what == CashVoucher || e.what == Journal) {
                const bool journal = e.what == Journal;
                // Expense paid: the expense head is debited, the other credited.
                w.add({double(journal ? ++journalNo : ++cashNo), 0.0, journal ? "JRNL" : "CASH", QString(""), date,
                       QString(""), amount, 0.0, heads[e.other], heads[e.account], QString("Voucher"),
                       journal ? "JRNL" : "CASH", QString(""), QVariant()});
            } else {
                const Account& a = accounts[size_t(e.account)];
                const char* code = a.kind == kMemb ? "MEMB" : kKinds[a.kind].code;
                const bool loan = a.kind != kMemb && kKinds[a.kind].loan;
                const QString crAc = heads[postHeadOf(a)];
                QString mType = code, type, drAc = chance(0.8) ? QString(kCash) : QString(kBanks[e.day % 2]);
                double cr = 0, dr = 0, recNo = 0;
                switch (e.what) {
                case Opening:
                    type = "**";
                    (loan ? dr : cr) = amount;
                    drAc = QString("");
                    break;
                case Deposit: type = "D"; cr = amount; recNo = double(++receipt); break;
                case Withdrawal: type = "W"; dr = amount; recNo = double(++receipt); break;
                case Disbursement: type = "NL"; dr = amount; break;
                case Repayment: type = ""; cr = amount; recNo = double(++receipt); break;
                case Twin:
                    // Interest: added to a deposit (paid by the society), or
                    // charged to a loan (earned by it).
                    mType = twinOf(code);
                    type = "I";
                    drAc = heads[interestHead[a.kind]];
                    (loan ? dr : cr) = amount;
                    break;
                default: break;
                }
                // A monthly deposit's rows carry its agent.
                w.add({recNo, 0.0, mType, num(a.number), date, type, cr, dr, crAc, drAc, QString(""), code,
                       QString(""), a.kind == 6 ? QVariant(num(a.agent, 4)) : QVariant()});
            }
            if (++written % 200000 == 0)
                say(QStringLiteral("%1 rows").arg(written));
        }
        w.finish();
    }
    t.commit();

    // The agents, and the daily accounts' collections: on most days but
    // Sundays, each under the account's agent, with now and then a
    // withdrawal. A generator of its own, so the ledger above stays as it was.
    say(QStringLiteral("agents and daily collections"));
    {
        std::mt19937 daily(size.seed + 1);
        auto dailyChance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(daily) < p; };
        Transaction c(db);
        BatchWriter agents(db, "Pipagent", {"Ano", "AName", "Op_Dt"});
        for (int n = 1; n <= 40; ++n)
            agents.add({num(n, 4), QStringLiteral("Agent %1").arg(n), facts.firstDay.addYears(-10)});
        BatchWriter rows(db, "PipgTran", {"Rec_No", "M_Type", "Num", "Ano", "TranDate", "TranType", "Cr_Amt", "Dr_Amt",
                                          "Cr_Ac", "Dr_Ac", "RptMod"});
        QSqlQuery q = db.query(QStringLiteral("SELECT Num, Ano, Op_Dt FROM PipdaMas ORDER BY Num"));
        qint64 withdrawals = 0;
        std::map<std::pair<QDate, QString>, qint64> handIns;   // paise by day and agent
        while (q.next()) {
            const QString no = q.value(0).toString();
            const QString ano = q.value(1).toString();
            for (QDate d = std::max(toDate(q.value(2)), facts.firstDay); d <= facts.lastDay; d = d.addDays(1)) {
                if (d.dayOfWeek() == Qt::Sunday || !dailyChance(0.85))
                    continue;
                rows.add({0.0, QVariant(), no, ano, d, "D", 50.0, 0.0, QString(""), QString(""), "PENT"});
                handIns[{d, ano}] += 5000;
                if (d.day() == 28 && dailyChance(0.1))
                    rows.add({double(++withdrawals), "PIPG", no, QVariant(), d, "W", 0.0, 200.0, kindHead[5] >= 0
                              ? heads[kindHead[5]] : QString(), QString::fromLatin1(kCash), "PIPG"});
            }
        }
        // Each agent hands the day's collections in at the counter: one
        // ledger row of the agent and day, cash debited, a liability head
        // (not the daily deposits' head, which stands at its accounts) credited.
        BatchWriter ledger(db, "TranMast", {"Rec_No", "Sid", "M_Type", "AcNo", "Ano", "TranDate", "TranType", "Cr_Amt",
                                            "Dr_Amt", "Cr_Ac", "Dr_Ac", "Narration", "RptMod", "Payment"});
        for (const auto& [key, paise] : handIns)
            ledger.add({0.0, 0.0, "PIPG", QString(""), key.second, key.first, "D", rupees(paise), 0.0,
                        heads[firstLiability], QString::fromLatin1(kCash), QString(""), "PENT", QString("")});
        agents.finish();
        rows.finish();
        ledger.finish();
        c.commit();
    }

    say(QStringLiteral("indexes"));
    ensureSchema(db);
    // The rows went in as a bulk writer's do, past insertTranRow: the heads'
    // day totals are summed from them once.
    say(QStringLiteral("heads' day totals"));
    rebuildHeadDayTotals(db);
    say(QStringLiteral("vacuum and analyse"));
    db.analyze({"TranMast", "HeadDayTotal", "HeadYearTotal", "AccountMonthTotal", "AccountYearTotal", "KindDayTotal", "Acc_Mast", "Lo_Multi", "MMFirmms", "MMMember", "SaveMast", "CsavMast", "OMSaveMast", "DSaveMast",
                "LoanMast", "PipdaMas", "PimaMast", "FDMember", "FDMaster", "Pipagent", "PipgTran"});
    return readSociety(db);
}

SocietyFacts openBenchSession(Session& session, const QString& scratchFolder)
{
    BenchSociety society = openBenchSociety(scratchFolder);
    session.DbConnection = std::move(society.db);
    giveBenchDialogs(session);
    session.DataFolder = scratchFolder;
    session.openSettings();
    return society.facts;
}

qint64 readAllRows(QSqlQuery q)
{
    qint64 n = 0;
    while (q.next())
        ++n;
    return n;
}

SocietyFacts readSociety(Database& db)
{
    SocietyFacts f;
    QSqlQuery q = db.query(QStringLiteral("SELECT MIN(TranDate), MAX(TranDate), COUNT(*) FROM TranMast"));
    if (q.next()) {
        f.firstDay = toDate(q.value(0));
        f.lastDay = toDate(q.value(1));
        f.rows = q.value(2).toLongLong();
    }
    q = db.query(QStringLiteral("SELECT Name FROM Acc_Mast ORDER BY SrNo"));
    while (q.next())
        f.heads << q.value(0).toString();
    f.busiestHead = QString::fromLatin1(kCash);
    f.typicalHead = QString::fromLatin1(kKinds[0].head);
    q = db.query(QStringLiteral("SELECT Sno FROM SaveMast ORDER BY Sno"));
    while (q.next() && f.savingAccounts.size() < 500)
        f.savingAccounts << q.value(0).toString();
    q = db.query(QStringLiteral("SELECT Ano, COUNT(*) FROM PipdaMas GROUP BY Ano ORDER BY COUNT(*) DESC, Ano"));
    if (q.next())
        f.busiestAgent = q.value(0).toString();
    return f;
}

} // namespace kovira::bench
