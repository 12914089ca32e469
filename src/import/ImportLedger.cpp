#include "import/ImportLedger.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "import/ImportLookups.h"
#include "platform/db/BoundText.h"
#include "platform/db/EngineNames.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace kovira {

namespace {

// How a former cash book marks an agent's hand-in of daily collections: the
// field that names the agent begins with a text (letter case aside), and the
// agent's number is a prefix and the field's last two characters, blanks
// trimmed.
struct AgentHandIns {
    QString field;    // empty: the cash book holds none
    QString opening;
    QString prefix;
};

// One set of former ledger tables and what its import does with them.
struct LedgerSet {
    const ImportKind& kind;
    QString cashBook;             // the cash book's table
    QString groups;               // the table of groups
    bool writeGroups = true;      // false: the table must be there, and is not read
    bool headsWhenAbsent = false; // heads named without quotes, added only where no head bears the name
    QStringList internalHeads;    // the cash-book rows of these other heads stay behind
    AgentHandIns agents;
    bool groupsFile = false;      // the group table is kept in a file of that name (Agroup00.eng)
    bool wholeAmounts = false;    // amounts read whole: "1,250.00" is 1250, a text that is no amount refuses the run
};

const QString kNothing = QStringLiteral(" Nothing was imported.");

// A head's name as the books compare names: letter case and trailing blanks
// aside.
QString headKey(QString name)
{
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return engineFoldedName(name);
}

class LedgerPlanner {
public:
    LedgerPlanner(const LedgerSet& set, ImportPlan& plan) : m_set(set), m_plan(plan) {}

    void journal(const SourceTable& jentry);
    void heads(const SourceTable& heads);
    void groups(const SourceTable& groups);
    void cashBook(const SourceTable& cash);
    void refuseTextsThatAreNoAmounts() const;

private:
    void cashRow(const SourceTable& cash, int r);
    // A cash-book row's amount: a text that is no amount is a fault of its
    // record (ImportRowRefused), where the set reads amounts whole.
    double cashAmount(const SourceTable& cash, int r)
    {
        QString fault;
        const double a = amount(cash, r, QStringLiteral("Amount"), &fault);
        if (!fault.isEmpty())
            throw ImportRowRefused(cash.at(r), fault);
        return a;
    }
    bool agentRow(const SourceTable& cash, int r);
    QString dailyDepositHead();
    // `fault`, when given, gets why a text that is no amount is none, where
    // the set reads amounts whole; else such texts refuse the run.
    double amount(const SourceTable& table, int r, const QString& field, QString* fault = nullptr);

    const LedgerSet& m_set;
    ImportPlan& m_plan;
    QSet<QString> m_headsAdded;  // by headKey
    QString m_dailyHead;
    QStringList m_notAmounts;  // "Table, record n, Field "text""
};

// An amount of the former tables, rounded to paise. Where the set reads
// amounts whole, a text is read with its digit grouping ("1,250.00" is 1250)
// and blanks aside, and a text that is no amount is kept for the refusal.
double LedgerPlanner::amount(const SourceTable& table, int r, const QString& field, QString* fault)
{
    if (!m_set.wholeAmounts)
        return roundPaise(table.number(r, field));
    const QVariant value = table.value(r, field);
    if (const auto whole = sourceGroupedNumber(value))
        return table.signChecked(r, field, roundPaise(*whole));
    if (fault) {
        *fault = QStringLiteral("the field %1 holds \"%2\", which is not an amount").arg(field, sourceText(value));
        return 0;
    }
    m_notAmounts << QStringLiteral("%1, %2 \"%3\"").arg(table.at(r).where(), field, sourceText(value));
    return 0;
}

void LedgerPlanner::refuseTextsThatAreNoAmounts() const
{
    if (m_notAmounts.isEmpty())
        return;
    constexpr int kListed = 50;
    QStringList shown = m_notAmounts.mid(0, kListed);
    if (m_notAmounts.size() > kListed)
        shown << QStringLiteral("and %1 more").arg(m_notAmounts.size() - kListed);
    const QString what = m_notAmounts.size() == 1
                             ? QStringLiteral("1 amount of the former data is not a number")
                             : QStringLiteral("%1 amounts of the former data are not numbers").arg(m_notAmounts.size());
    throw KoviraError(QStringLiteral("%1: %2.%3").arg(what, shown.join(QStringLiteral("; ")), kNothing));
}

namespace {

QString paise(double amount)
{
    return QString::number(roundPaise(amount), 'f', 2);
}

} // namespace

void LedgerPlanner::journal(const SourceTable& jentry)
{
    // The legs of each former voucher on each of its days (an undated leg,
    // or one whose date cannot be read, on none), which must balance there:
    // a voucher is posted day by day, and a day out of balance would stand
    // so in every book of that day. A voucher that does not, or that has a
    // leg of a value that cannot be read (its date, an amount, its head or
    // narration), is left out with all its legs and listed with its day and
    // sums, for a clerk to enter it; a leg whose voucher number cannot be
    // read belongs to no voucher, and is left out and listed on its own (its
    // voucher, short of it, then balances no more and is left out too). The
    // rest of the journal comes in.
    struct Leg {
        TranRow row;
        SourceRow origin;
    };
    struct Voucher {
        double credits = 0;
        double debits = 0;
        QList<Leg> legs;
        QMap<QString, QStringList> unreadable;  // by what cannot be read: "record n: why"
    };
    QMap<QPair<double, QDate>, Voucher> vouchers;
    QList<QPair<double, QDate>> order;                       // the vouchers, as first met
    QList<std::pair<QPair<double, QDate>, qsizetype>> inOrder;  // each leg: its voucher and place there
    int legsOfNoVoucher = 0;
    for (int r = 0; r < jentry.rowCount(); ++r) {
        // Each value of the leg read on its own: a fault is the leg's, kept
        // with what it spoils, never the run's.
        RecordFaults faults;
        const auto read = [&](const char* what, const auto& value) {
            return faults.read(QString::fromLatin1(what), value);
        };
        const auto amountOf = [&](const char* field) {
            return read("amount", [&] {
                QString fault;
                const double a = amount(jentry, r, QString::fromLatin1(field), &fault);
                if (!fault.isEmpty())
                    throw ImportRowRefused(jentry.at(r), fault);
                return a;
            });
        };
        TranRow row;
        const std::optional<double> jno =
            read("voucher number", [&] { return std::optional(jentry.strictNumber(r, QStringLiteral("JNO"))); });
        row.Rec_No = jno.value_or(0);
        row.Sid = 0;
        row.M_Type = row.RptMod = AccountKind::JRNL;
        row.Ano = QStringLiteral("");
        row.Cr_Amt = amountOf("JCr");
        row.Dr_Amt = amountOf("JDr");
        row.TranDate = read("date", [&] {
            if (const QString damage = jentry.damage(r, QStringLiteral("JDATE")); !damage.isEmpty())
                throw ImportRowRefused(jentry.at(r), damage);
            return jentry.date(r, QStringLiteral("JDATE"));
        });
        // A text the books cannot hold (a control character, more than its
        // column takes) is a fault of the leg as well.
        const auto stored = [&](const char* field, const char* column) {
            const QString text = jentry.text(r, QString::fromLatin1(field));
            const QString table = QStringLiteral("TranMast");
            if (const QString fault = storedTextFault(text, columnWidth(table, QString::fromLatin1(column)));
                !fault.isEmpty())
                throw ImportRowRefused(jentry.at(r), QStringLiteral("the text for %1.%2 %3")
                                                         .arg(table, spelledColumn(table, QString::fromLatin1(column)),
                                                              fault));
            return text;
        };
        row.Cr_Ac = read("head", [&] { return stored("JACCOUNT", "Cr_Ac"); });
        row.Narration = read("narration", [&] { return stored("JNARRATION", "Narration"); });
        if (!jno) {
            ++legsOfNoVoucher;
            m_plan.skipped(jentry, QStringLiteral("leg of no voucher number"));
            m_plan.note(QStringLiteral("%1: the leg's voucher number cannot be read (%2). It was left out (credits %3, "
                                       "debits %4%5), for a clerk to enter it.")
                            .arg(jentry.at(r).where(), faults.all(), paise(row.Cr_Amt),
                                 paise(row.Dr_Amt),
                                 row.TranDate.isValid()
                                     ? QStringLiteral(", on ") + row.TranDate.toString(QStringLiteral("dd/MM/yyyy"))
                                     : QString()));
            continue;
        }
        const QPair<double, QDate> key{row.Rec_No, row.TranDate};
        if (!vouchers.contains(key))
            order << key;
        Voucher& v = vouchers[key];
        v.credits += row.Cr_Amt;
        v.debits += row.Dr_Amt;
        inOrder.append({key, v.legs.size()});
        v.legs.append({row, jentry.at(r)});
        for (auto f = faults.byWhat().cbegin(); f != faults.byWhat().cend(); ++f)
            for (const QString& why : f.value())
                v.unreadable[f.key()] << QStringLiteral("record %1: %2").arg(jentry.at(r).record).arg(why);
    }
    const auto kept = [](const Voucher& v) {
        return roundPaise(v.credits) == roundPaise(v.debits) && v.unreadable.isEmpty();
    };
    // The legs kept, in the order of the journal.
    for (const auto& [key, at] : std::as_const(inOrder)) {
        const Voucher& v = vouchers[key];
        if (!kept(v))
            continue;
        const Leg& leg = v.legs[at];
        const TranRow& row = leg.row;
        m_plan.addLedgerRow(row, leg.origin, QStringLiteral("JDATE"));
        m_plan.taken(jentry);
        m_plan.amountRead(QStringLiteral("TranMast"), row.Cr_Amt);
        m_plan.amountRead(QStringLiteral("TranMast"), row.Dr_Amt);
        m_plan.headMoved(row.Cr_Ac, row.Cr_Amt - row.Dr_Amt);
        if (row.Cr_Ac.isEmpty())
            m_plan.note(QStringLiteral("%1: the leg names no head (JACCOUNT is empty).").arg(leg.origin.where()));
    }
    int leftOut = 0;
    for (const auto& key : std::as_const(order)) {
        const Voucher& v = vouchers[key];
        if (kept(v))
            continue;
        QList<int> records;
        for (const Leg& leg : v.legs) {
            records << leg.origin.record;
            m_plan.skipped(jentry, QStringLiteral("voucher left out"));
        }
        ++leftOut;
        const QDate day = key.second;
        const QString sums = QStringLiteral("credits %1, debits %2").arg(paise(v.credits), paise(v.debits));
        QStringList unreadable;
        for (auto u = v.unreadable.cbegin(); u != v.unreadable.cend(); ++u)
            unreadable << QStringLiteral("has a leg whose %1 cannot be read (%2)")
                              .arg(u.key(), u.value().join(QStringLiteral("; ")));
        const QString why = !unreadable.isEmpty()
                                ? QStringLiteral("%1; %2").arg(unreadable.join(QStringLiteral(" and ")), sums)
                                : QStringLiteral("does not balance: %1").arg(sums);
        m_plan.note(voucherLeftOutLine(jentry.name(), records, key.first, day, why));
    }
    if (leftOut > 0 || legsOfNoVoucher > 0) {
        QStringList what;
        if (leftOut > 0)
            what << (leftOut == 1 ? QStringLiteral("1 voucher") : QStringLiteral("%1 vouchers").arg(leftOut));
        if (legsOfNoVoucher > 0)
            what << (legsOfNoVoucher == 1 ? QStringLiteral("1 leg of no voucher number")
                                          : QStringLiteral("%1 legs of no voucher number").arg(legsOfNoVoucher));
        m_plan.note(QStringLiteral("%1 of the former journal (%2) %3 left out, as listed above: the rest of the "
                                   "ledger was imported.")
                        .arg(what.join(QStringLiteral(" and ")), jentry.name(),
                             leftOut + legsOfNoVoucher == 1 ? QStringLiteral("was") : QStringLiteral("were")));
    }
}

void LedgerPlanner::heads(const SourceTable& heads)
{
    MasterTarget& target = m_plan.target(QStringLiteral("Acc_Mast"), QStringLiteral("Name"),
                                         {QStringLiteral("Name"), QStringLiteral("AType"), QStringLiteral("Op_Dr"),
                                          QStringLiteral("Op_Cr")});
    for (int r = 0; r < heads.rowCount(); ++r) {
        QString name = heads.text(r, QStringLiteral("Name"));
        if (m_set.headsWhenAbsent) {
            // MEMBER'S FUND is the head MEMBERS FUND; a head kept already,
            // or named by an earlier row, keeps its kind and balances.
            name.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
            if (m_headsAdded.contains(headKey(name))) {
                m_plan.skipped(heads, QStringLiteral("head named by an earlier row"));
                continue;
            }
            if (ImportHeadExists(m_plan.session().db(), name)) {
                m_plan.skipped(heads, QStringLiteral("head kept already"));
                continue;
            }
        }
        m_headsAdded.insert(headKey(name));
        // Each opening stands on its own side: neither is below 0.
        const double opDr = amount(heads, r, QStringLiteral("Op_Dr"));
        const double opCr = amount(heads, r, QStringLiteral("Op_Cr"));
        m_plan.add(target, {name, heads.text(r, QStringLiteral("AType")), opDr, opCr}, heads.at(r));
        m_plan.taken(heads);
        m_plan.amountRead(QStringLiteral("Acc_Mast.Op_Dr"), opDr);
        m_plan.amountRead(QStringLiteral("Acc_Mast.Op_Cr"), opCr);
        m_plan.headMoved(name, opCr - opDr);
    }
}

void LedgerPlanner::groups(const SourceTable& groups)
{
    MasterTarget& target = m_plan.target(QStringLiteral("Ac_Group"), QStringLiteral("Name"),
                                         {QStringLiteral("Name"), QStringLiteral("AType")});
    for (int r = 0; r < groups.rowCount(); ++r) {
        m_plan.add(target, {groups.text(r, QStringLiteral("Disp_Group")), groups.text(r, QStringLiteral("AType"))},
                   groups.at(r));
        m_plan.taken(groups);
    }
}

// The daily deposit head of the settings: it must be kept, or be one of the
// heads this run adds.
QString LedgerPlanner::dailyDepositHead()
{
    if (!m_dailyHead.isEmpty())
        return m_dailyHead;
    const QString head = m_plan.head(QStringLiteral("PIPG"), QStringLiteral("DailyPosting"));
    if (!m_headsAdded.contains(headKey(head)) && !ImportHeadExists(m_plan.session().db(), head))
        throw KoviraError(QStringLiteral("The setting [PIPG] DailyPosting names the head \"%1\", which is not kept: "
                                         "correct the setting or add the head before this import.%2")
                              .arg(head, kNothing));
    m_dailyHead = head;
    return head;
}

// An agent's hand-in: a receipt becomes the agent's collection row, a
// payment nothing. False for any other cash-book row.
bool LedgerPlanner::agentRow(const SourceTable& cash, int r)
{
    if (m_set.agents.field.isEmpty())
        return false;
    const QString marked = cash.text(r, m_set.agents.field);
    if (UpperKeyLetters(marked.left(m_set.agents.opening.size())) != UpperKeyLetters(m_set.agents.opening))
        return false;
    if (cash.text(r, QStringLiteral("Pay_Rec")) != QLatin1String("RECEIVED")) {
        m_plan.skipped(cash, QStringLiteral("agent payment"));
        return true;
    }
    const double received = cashAmount(cash, r);
    TranRow row;
    row.Rec_No = 0;
    row.Sid = 0;
    row.M_Type = AccountKind::PIPG;
    row.RptMod = QStringLiteral("PENT");
    row.Ano = m_set.agents.prefix + marked.right(2).trimmed();
    row.Cr_Amt = received;
    row.Dr_Amt = 0;
    row.TranDate = cash.date(r, QStringLiteral("Tran_Date"));
    row.Cr_Ac = dailyDepositHead();
    row.Dr_Ac = cash.text(r, QStringLiteral("Cash_Bank"));
    row.Narration = cash.text(r, QStringLiteral("Narration"));
    m_plan.addLedgerRow(row, cash.at(r), QStringLiteral("Tran_Date"));
    m_plan.taken(cash);
    m_plan.amountRead(QStringLiteral("TranMast"), received);
    m_plan.headMoved(row.Cr_Ac, received);
    m_plan.headMoved(row.Dr_Ac, -received);
    return true;
}

void LedgerPlanner::cashBook(const SourceTable& cash)
{
    // The books stand without one receipt or payment: a value of it that
    // cannot be read leaves it out alone.
    for (int r = 0; r < cash.rowCount(); ++r)
        m_plan.planRecord(cash, r, [&] { cashRow(cash, r); });
}

void LedgerPlanner::cashRow(const SourceTable& cash, int r)
{
    if (agentRow(cash, r))
        return;
    const QString other = cash.text(r, QStringLiteral("Other_Acc"));
    if (m_set.internalHeads.contains(other)) {
        m_plan.skipped(cash, QStringLiteral("other head ") + other);
        return;
    }
    const QString cashBank = cash.text(r, QStringLiteral("Cash_Bank"));
    const QString kind = UpperKeyLetters(cashBank) == QLatin1String("CASH A/C") ? AccountKind::CASH : AccountKind::BANK;
    const bool received = cash.text(r, QStringLiteral("Pay_Rec")) == QLatin1String("RECEIVED");
    const double sum = cashAmount(cash, r);
    TranRow row;
    row.Rec_No = 0;
    row.Sid = 0;
    row.M_Type = row.RptMod = kind;
    row.Ano = QStringLiteral("");
    row.Cr_Amt = received ? 0 : sum;
    row.Dr_Amt = received ? sum : 0;
    row.TranDate = cash.date(r, QStringLiteral("Tran_Date"));
    row.Cr_Ac = cashBank;
    row.Dr_Ac = other;
    row.Narration = cash.text(r, QStringLiteral("Narration"));
    m_plan.addLedgerRow(row, cash.at(r), QStringLiteral("Tran_Date"));
    m_plan.taken(cash);
    m_plan.amountRead(QStringLiteral("TranMast"), sum);
    m_plan.headMoved(row.Cr_Ac, row.Cr_Amt - row.Dr_Amt);
    m_plan.headMoved(row.Dr_Ac, row.Dr_Amt - row.Cr_Amt);
    if (cashBank.isEmpty())
        m_plan.note(QStringLiteral("%1: no cash or bank head (Cash_Bank is empty); written as a bank row.")
                        .arg(cash.at(r).where()));
    if (other.isEmpty())
        m_plan.note(QStringLiteral("%1: no other head (Other_Acc is empty).").arg(cash.at(r).where()));
}

ImportReport runLedgerImport(Session& session, const LedgerSet& set, const QString& folder)
{
    return runImport(session, set.kind, folder, [&set](ImportPlan& plan, ImportSource& source) {
        // Every table is opened before anything is planned: a folder that
        // lacks one imports nothing.
        const SourceTable cash =
            source.open(set.cashBook, {QStringLiteral("Tran_Date"), QStringLiteral("Cash_Bank"),
                                       QStringLiteral("Other_Acc"), QStringLiteral("Pay_Rec"),
                                       QStringLiteral("Amount"), QStringLiteral("Narration")});
        const SourceTable jentry = source.open(QStringLiteral("Jentry00"),
                                               {QStringLiteral("JNO"), QStringLiteral("JDATE"),
                                                QStringLiteral("JACCOUNT"), QStringLiteral("JCr"),
                                                QStringLiteral("JDr"), QStringLiteral("JNARRATION")});
        const SourceTable heads = source.open(QStringLiteral("AccMas00"),
                                              {QStringLiteral("Name"), QStringLiteral("AType"),
                                               QStringLiteral("Op_Dr"), QStringLiteral("Op_Cr")});
        const QStringList groupFields = set.writeGroups
                                            ? QStringList{QStringLiteral("Disp_Group"), QStringLiteral("AType")}
                                            : QStringList{};
        const SourceTable groups =
            set.groupsFile ? source.openFile(set.groups, groupFields) : source.open(set.groups, groupFields);
        LedgerPlanner planner(set, plan);
        planner.journal(jentry);
        planner.heads(heads);
        if (set.writeGroups)
            planner.groups(groups);
        planner.cashBook(cash);
        planner.refuseTextsThatAreNoAmounts();
        plan.noteHeadsNotInChart(jentry.name());
        plan.noteHeadsNotInChart(cash.name());
    });
}

} // namespace

const ImportKind& ledgerImport()
{
    static const ImportKind kind{QStringLiteral("LEDGER"), QStringLiteral("ledger"), QString()};
    return kind;
}

const ImportKind& otherLedgerImport()
{
    static const ImportKind kind{QStringLiteral("OTHER-LEDGER"), QStringLiteral("other program's ledger"), QString()};
    return kind;
}

const ImportKind& thirdSetLedgerImport()
{
    static const ImportKind kind{QStringLiteral("THIRD-LEDGER"), QStringLiteral("third set's ledger"), QString()};
    return kind;
}

const ImportKind& sarvelAccountsImport()
{
    static const ImportKind kind{QStringLiteral("SARVEL-ACC"), QStringLiteral("Sarvel account-book"), QString()};
    return kind;
}

ImportReport ImportLedger(Session& session, const QString& folder)
{
    static const LedgerSet set{ledgerImport(),
                               QStringLiteral("Cashbk00"),
                               QStringLiteral("Agroup00"),
                               true,
                               false,
                               {QStringLiteral("VAHIVATI EXPENSE A/C"), QStringLiteral("SABHASAD KALYAN FUND A/C")},
                               {}};
    return runLedgerImport(session, set, folder);
}

ImportReport ImportOtherLedger(Session& session, const QString& folder)
{
    static const LedgerSet set{otherLedgerImport(),
                               QStringLiteral("Cashbk00"),
                               QStringLiteral("Agroup00"),
                               false,
                               true,
                               {},
                               {QStringLiteral("Other_Acc"), QStringLiteral("Daily Saving Agent"), QStringLiteral("00")}};
    return runLedgerImport(session, set, folder);
}

ImportReport TransferLedger(Session& session, const QString& folder)
{
    static const LedgerSet set{thirdSetLedgerImport(),
                               QStringLiteral("Cashbk00"),
                               QStringLiteral("Agroup00"),
                               true,
                               false,
                               {},
                               {QStringLiteral("Narration"), QStringLiteral("AGENT NO."), QStringLiteral("A0")}};
    return runLedgerImport(session, set, folder);
}

ImportReport ConvertSarvelAccounts(Session& session, const QString& folder)
{
    static const LedgerSet set{sarvelAccountsImport(),
                               QStringLiteral("CASHBK00"),
                               QStringLiteral("Agroup00.eng"),
                               false,
                               true,
                               {},
                               {},
                               true,
                               true};
    return runLedgerImport(session, set, folder);
}

} // namespace kovira
