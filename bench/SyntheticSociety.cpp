#include "SyntheticSociety.h"

#include "shell/DatabaseSchema.h"
#include "ledger/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <random>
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
};

enum What : quint8 { Deposit, Withdrawal, Opening, Twin, Disbursement, Repayment, CashVoucher, Journal };

struct Event {
    qint32 account;    // index into accounts; for vouchers the first head
    qint32 other;      // vouchers: the second head
    qint16 day;
    What what;
    float amount;
};

QString num(qint64 n, int width = 6)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// Writes rows through one prepared statement, bound again for every row.
class BatchWriter {
public:
    BatchWriter(Database& db, const QString& table, const QStringList& columns) : m_query(db.connection())
    {
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, columns.join(QStringLiteral(", ")),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        if (!m_query.prepare(sql))
            throw DbError(m_query.lastError().text(), sql);
    }
    void add(const QVariantList& row)
    {
        for (int i = 0; i < row.size(); ++i)
            m_query.bindValue(i, row[i]);
        if (!m_query.exec())
            throw DbError(m_query.lastError().text(), m_query.lastQuery());
    }

private:
    QSqlQuery m_query;
};

} // namespace

ConnectionSettings postgresSettings(const QString& keys)
{
    return ConnectionSettings::postgresFromKeys(keys);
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
    // The rows go in without the ledger's indexes, which are built once at the end.
    for (const Index& ix : tranMastTable().indexes)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(ix.name));

    Transaction t(db);

    // The chart of accounts.
    QStringList heads, types;
    auto head = [&](const QString& name, const char* type) {
        heads << name;
        types << QString::fromLatin1(type);
    };
    head(kCash, "CASH");
    for (const char* b : kBanks)
        head(b, "BANK");
    for (const Kind& k : kKinds) {
        if (k.head)
            head(k.head, "LIABILITY");
    }
    for (const char* p : kLoanProducts)
        head(p, "ASSETS");
    head(kShareHead, "LIABILITY");
    QStringList interestHeads;
    for (const Kind& k : kKinds) {
        head(k.interestHead, k.loan ? "INCOME" : "EXPENSE");
        interestHeads << k.interestHead;
    }
    const int firstExpense = int(heads.size());
    for (int i = 1; i <= 60; ++i)
        head(QStringLiteral("Expense %1").arg(i), "EXPENSE");
    const int firstIncome = int(heads.size());
    for (int i = 1; i <= 20; ++i)
        head(QStringLiteral("Income %1").arg(i), "INCOME");
    for (int i = 1; i <= 20; ++i)
        head(QStringLiteral("Asset %1").arg(i), "ASSETS");
    for (int i = 1; i <= 20; ++i)
        head(QStringLiteral("Liability %1").arg(i), "LIABILITY");
    {
        BatchWriter w(db, "Acc_Mast", {"Name", "AType", "Op_Cr", "Op_Dr", "SrNo"});
        for (int i = 0; i < heads.size(); ++i) {
            const bool debit = types[i] == "CASH" || types[i] == "BANK" || types[i] == "ASSETS" || types[i] == "EXPENSE";
            const double opening = uniform(0, 500000);
            w.add({heads[i], types[i], debit ? 0.0 : opening, debit ? opening : 0.0, i + 1});
        }
    }
    {
        BatchWriter w(db, "Lo_Multi", {"Code", "Name", "LoanPost", "LinkWith"});
        for (int i = 0; i < 5; ++i)
            w.add({i + 1, kLoanProducts[i], kLoanProducts[i], QString()});
    }

    // Members and accounts.
    say(QStringLiteral("members and accounts"));
    {
        BatchWriter w(db, "MMMember", {"Mno", "Name", "OID1", "Op_Dt", "MemType"});
        for (int m = 1; m <= size.members; ++m)
            w.add({num(m), QStringLiteral("Member %1").arg(m), num(uniform(1, 20), 3),
                   facts.firstDay.addDays(-uniform(0, 3650)), 1});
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
    {
        BatchWriter save(db, "SaveMast", {"Sno", "MemNo", "Name", "Op_Dt", "AType", "Operated"});
        BatchWriter csav(db, "CsavMast", {"CsNo", "MemNo", "Op_Dt", "MonthlyAmt"});
        BatchWriter omsv(db, "OMSaveMast", {"Sno", "MemNo", "Name", "Op_Dt"});
        BatchWriter dsav(db, "DSaveMast", {"Sno", "MemNo", "Name", "Op_Dt"});
        BatchWriter loan(db, "LoanMast", {"Lno", "LoanType", "Mno", "SecDate", "LoanAmt", "Roi"});
        BatchWriter pipg(db, "PipdaMas", {"Num", "Ano", "MemNo", "Name", "Op_Dt", "DailyAmt"});
        BatchWriter pima(db, "PimaMast", {"Num", "Ano", "MemNo", "Name", "Op_Dt", "MonthlyAmt"});
        BatchWriter fdh(db, "FDMember", {"AcNo", "MemNo", "Name", "Op_Dt"});
        BatchWriter fdr(db, "FDMaster", {"FdrNo", "AcNo", "Scheme", "Fd_Date", "Fd_Amt", "Roi"});
        for (const Account& a : accounts) {
            const QString no = num(a.number);
            const QString mno = num(a.member);
            const QString name = QStringLiteral("Member %1").arg(a.member);
            const QDate opened = facts.firstDay.addDays(a.openDay - (a.openedBefore ? uniform(1, 2000) : 0));
            switch (a.kind) {
            case 0: save.add({no, mno, name, opened, "Individual", "Self"}); break;
            case 1: csav.add({no, mno, opened, 100.0}); break;
            case 2: omsv.add({no, mno, name, opened}); break;
            case 3: dsav.add({no, mno, name, opened}); break;
            case 4: loan.add({no, kLoanProducts[a.product], mno, opened, 50000.0, 12.0}); break;
            case 5: pipg.add({no, num(uniform(1, 40), 4), mno, name, opened, 50.0}); break;
            case 6: pima.add({no, num(uniform(1, 40), 4), mno, name, opened, 500.0}); break;
            case 7:
                fdh.add({no, mno, name, opened});
                fdr.add({no, no, "Simple", opened, 25000.0, 7.5});
                break;
            default: break;
            }
        }
    }

    // The events of every account, then sorted by day.
    say(QStringLiteral("events"));
    double weights = 0;
    for (const Account& a : accounts)
        weights += a.kind == kMemb ? 0.3 : kKinds[a.kind].weight;
    const double perWeight = double(size.rows) * 0.9 / std::max(1.0, weights);
    std::vector<Event> events;
    events.reserve(size_t(size.rows * 1.05));
    for (qint32 i = 0; i < qint32(accounts.size()); ++i) {
        const Account& a = accounts[i];
        const bool loan = a.kind != kMemb && kKinds[a.kind].loan;
        const double w = a.kind == kMemb ? 0.3 : kKinds[a.kind].weight;
        const int count = int(perWeight * w * std::uniform_real_distribution<double>(0.5, 1.5)(rng));
        if (a.openedBefore)
            events.push_back({i, 0, 0, Opening, float(uniform(10, 5000) * 10)});
        else if (loan)
            events.push_back({i, 0, a.openDay, Disbursement, float(uniform(10, 200) * 1000)});
        for (int e = 0; e < count; ++e) {
            const qint16 day = qint16(uniform(a.openDay, span - 1));
            const float amount = float(uniform(10, 2000) * 5) + (chance(0.2) ? float(uniform(1, 99)) / 100.f : 0.f);
            if (loan)
                events.push_back({i, 0, day, Repayment, amount});
            else
                events.push_back({i, 0, day, chance(0.3) ? Withdrawal : Deposit, chance(0.3) ? amount / 4 : amount});
        }
        if (a.kind != kMemb && chance(0.8)) {
            const int twins = uniform(1, 2 * size.years);
            for (int e = 0; e < twins; ++e)
                events.push_back({i, 0, qint16(uniform(a.openDay, span - 1)), Twin, float(uniform(1, 500))});
        }
    }
    const qint64 accountRows = qint64(events.size());
    for (qint64 v = accountRows; v < size.rows; ++v) {
        const bool journal = chance(0.3);
        const qint32 from = journal ? uniform(firstExpense, int(heads.size()) - 1) : uniform(firstExpense, firstIncome - 1);
        const qint32 to = journal ? uniform(0, int(heads.size()) - 1) : uniform(0, 2);
        events.push_back({from, to, qint16(uniform(0, span - 1)), journal ? Journal : CashVoucher,
                          float(uniform(1, 5000) * 10)});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.day < y.day; });

    // The ledger rows, in date order.
    say(QStringLiteral("%1 ledger rows").arg(events.size()));
    {
        BatchWriter w(db, "TranMast",
                      {"Rec_No", "Sid", "M_Type", "AcNo", "TranDate", "TranType", "Cr_Amt", "Dr_Amt", "Cr_Ac",
                       "Dr_Ac", "Narration", "RptMod", "Payment"});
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
            const double amount = double(e.amount);
            if (e.what == CashVoucher || e.what == Journal) {
                const bool journal = e.what == Journal;
                // Expense paid: the expense head is debited, cash or a bank credited.
                w.add({double(journal ? ++journalNo : ++cashNo), 0.0, journal ? "JRNL" : "CASH", QString(""), date,
                       QString(""), amount, 0.0, heads[e.other], heads[e.account], QString("Voucher"),
                       journal ? "JRNL" : "CASH", QString("")});
            } else {
                const Account& a = accounts[size_t(e.account)];
                const char* code = a.kind == kMemb ? "MEMB" : kKinds[a.kind].code;
                const bool loan = a.kind != kMemb && kKinds[a.kind].loan;
                const QString postHead = a.kind == kMemb ? QString(kShareHead)
                                         : loan         ? QString(kLoanProducts[a.product])
                                                        : QString(kKinds[a.kind].head);
                const QString contra = chance(0.8) ? QString(kCash) : QString(kBanks[e.day % 2]);
                QString mType = code, type, crAc = postHead, drAc = contra, rptMod = code;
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
                    mType = twinOf(code);
                    type = "I";
                    crAc = loan ? QString(kKinds[a.kind].interestHead) : postHead;
                    drAc = loan ? postHead : QString(kKinds[a.kind].interestHead);
                    (loan ? dr : cr) = amount;
                    break;
                default: break;
                }
                w.add({recNo, 0.0, mType, num(a.number), date, type, cr, dr, crAc, drAc, QString(""), rptMod,
                       QString("")});
            }
            if (++written % 200000 == 0)
                say(QStringLiteral("%1 rows").arg(written));
        }
    }
    t.commit();

    say(QStringLiteral("indexes"));
    ensureSchema(db);
    if (db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("ANALYZE"));
    return readSociety(db);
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
    return f;
}

} // namespace kovira::bench
