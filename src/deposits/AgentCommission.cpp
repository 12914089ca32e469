#include "deposits/AgentCommission.h"

#include "core/Cp1252.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "ledger/Balances.h"
#include "ledger/NumberSeries.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"
#include "printing/ReportLayout.h"
#include "printing/VoucherRecord.h"

#include <QSet>

#include <cmath>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Daily Agent wise Deposit");
const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kPipg = QStringLiteral("PIPG");

// Agent numbers as the books compare them: letter case and trailing blanks aside.
QString agentKey(const QString& ano)
{
    return engineFoldedName(TrimTrailingBlanks(ano));
}

// A figure rounded to whole rupees, a half going to the even neighbour; the
// product is read at a few decimals first, so that binary noise does not
// move a half.
double wholeRupees(double value)
{
    return std::nearbyint(std::round(value * 1e6) / 1e6) + 0.0;
}

QString policy(Session& session, const QString& section, const QString& key, const QString& fallback = QString())
{
    return session.PolicyIni.GetValue(section, key, fallback);
}

double policyNumber(Session& session, const QString& section, const QString& key)
{
    return leadingNumber(policy(session, section, key));
}

// The three slabs of a collection: up to 50000, up to 100000, above.
int slabOf(double collection)
{
    if (collection <= 50000)
        return 0;
    return collection <= 100000 ? 1 : 2;
}

struct CommissionRules {
    double daily[3] = {};      // [PIPG] ComSlab1..3
    double loanLinked[3] = {}; // [PIPG] ComSlab4..6
    double petrol[3] = {};     // [PIPG] Petrol1..3
    double monthly[3] = {};    // [PIMA] ComSlab1..3
    bool loanLinkedScheme = false;
    QString asf;               // [PIPG] ASF as written
    bool asfPercent = false;
    double asfFigure = 0;      // the amount, or the percentage
    bool perAgentFund = false; // [PIPG] ASFType "P"
    double maxLimit = 0;       // [OMSV] MaxLimit
};

CommissionRules readRules(Session& session)
{
    CommissionRules r;
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        r.daily[i] = policyNumber(session, kPipg, QStringLiteral("ComSlab") + n);
        r.loanLinked[i] = policyNumber(session, kPipg, QStringLiteral("ComSlab") + QString::number(i + 4));
        r.petrol[i] = policyNumber(session, kPipg, QStringLiteral("Petrol") + n);
        r.monthly[i] = policyNumber(session, QStringLiteral("PIMA"), QStringLiteral("ComSlab") + n);
    }
    r.loanLinkedScheme = r.loanLinked[0] > 0;
    r.asf = policy(session, kPipg, QStringLiteral("ASF"));
    r.asfPercent = r.asf.endsWith(QLatin1Char('%'));
    if (r.asfPercent) {
        bool ok = false;
        r.asfFigure = r.asf.chopped(1).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(r.asfFigure))
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The setting [PIPG] ASF, \"%1\", is not a percentage: write the security "
                                            "fund as an amount, or as a number followed by %. Nothing was computed.")
                                 .arg(r.asf));
    } else {
        r.asfFigure = leadingNumber(r.asf);
    }
    r.perAgentFund = policy(session, kPipg, QStringLiteral("ASFType")) == QLatin1String("P");
    r.maxLimit = leadingNumber(policy(session, QStringLiteral("OMSV"), QStringLiteral("MaxLimit"), QStringLiteral("0")));
    return r;
}

struct Collections {
    double daily = 0;
    double monthly = 0;
};

// A monthly deposit row that an agent collected: every credit of the kind
// under the agent but the opening rows and the interest credited to the
// account (by the interest posting or at closing), which carry the account's
// agent as every row of the account does.
const QString kMonthlyCollection =
    QStringLiteral("M_Type = 'PIMA' AND COALESCE(TranType, '') NOT IN ('**', 'I', 'CI')");

// The daily hand-in and the monthly collections of the period, by agent, in
// one pass over the period's rows.
QHash<QString, Collections> collectionsByAgent(Database& db, const QDate& from, const QDate& to)
{
    QHash<QString, Collections> sums;
    QSqlQuery q = db.query(
        QStringLiteral("SELECT Ano, SUM(CASE WHEN RptMod = 'PENT' AND M_Type = 'PIPG' THEN Cr_Amt ELSE 0 END), "
                       "SUM(CASE WHEN M_Type = 'PIMA' THEN Cr_Amt ELSE 0 END) FROM TranMast "
                       "WHERE TranDate >= ? AND TranDate <= ? AND ((RptMod = 'PENT' AND M_Type = 'PIPG') OR "
                       "(%1)) GROUP BY Ano")
            .arg(kMonthlyCollection),
        {dateParam(from), dateParam(to)});
    while (q.next()) {
        Collections& c = sums[agentKey(q.value(0).toString())];
        c.daily = roundPaise(c.daily + q.value(1).toDouble());
        c.monthly = roundPaise(c.monthly + q.value(2).toDouble());
    }
    return sums;
}

const QString kLoanLinked = QStringLiteral(
    "SELECT p.Ano, SUM(t.Cr_Amt) FROM PipdaMas p INNER JOIN PipgTran t ON t.Num = p.Num "
    "WHERE t.TranDate >= ? AND t.TranDate <= ? AND t.RptMod = 'PENT' AND EXISTS (SELECT 1 FROM LoanMast l "
    "WHERE l.DailyDepoLoanNo = p.Num AND (l.cl_Dt IS NULL OR l.cl_Dt >= ?))");

// The commission of one line by the slabs, and its petrol allowance.
void applySlabs(const CommissionRules& rules, AgentCommissionLine& line, double loanLinked)
{
    const int d = slabOf(line.daily);
    double dailyPart = 0;
    if (rules.loanLinkedScheme)
        dailyPart = wholeRupees((line.daily - loanLinked) * rules.daily[d] / 100)
                    + wholeRupees(loanLinked * rules.loanLinked[d] / 100);
    else
        dailyPart = wholeRupees(line.daily * rules.daily[d] / 100);
    const double monthlyPart = wholeRupees(line.monthly * rules.monthly[slabOf(line.monthly)] / 100);
    line.commission = dailyPart + monthlyPart;
    line.petrol = rules.petrol[d];
}

// The security fund deduction of one line, or none.
std::optional<double> securityFund(Session& session, const CommissionRules& rules, const AgentCommissionLine& line,
                                   const QDate& to)
{
    bool deduct = false;
    if (rules.perAgentFund) {
        deduct = line.SecuAcNo == QLatin1String("Y");
    } else {
        bool atCeiling = false;
        if (rules.maxLimit > 0) {
            QString acNo = line.SecuAcNo;
            atCeiling = rules.maxLimit <= GetMemberBalances(session, line.SecuAcNo, SpecialSaving, to, acNo);
        }
        deduct = !atCeiling && rules.asfFigure <= line.commission;
    }
    if (!deduct)
        return std::nullopt;
    if (!rules.asfPercent)
        return rules.asfFigure;
    if (line.SecuAcNo.isEmpty())
        return std::nullopt;
    return wholeRupees(rules.asfFigure * line.commission / 100);
}

} // namespace

double GetLoanLinkedCollection(Database& db, const QString& Ano, const QDate& from, const QDate& to)
{
    QSqlQuery q = db.query(kLoanLinked + QStringLiteral(" AND p.Ano = ? GROUP BY p.Ano"),
                           {dateParam(from), dateParam(to), dateParam(from), Ano});
    return q.next() ? roundPaise(q.value(1).toDouble()) : 0.0;
}

QHash<QString, double> LoanLinkedCollections(Database& db, const QDate& from, const QDate& to)
{
    QHash<QString, double> sums;
    QSqlQuery q = db.query(kLoanLinked + QStringLiteral(" GROUP BY p.Ano"),
                           {dateParam(from), dateParam(to), dateParam(from)});
    while (q.next()) {
        double& s = sums[agentKey(q.value(0).toString())];
        s = roundPaise(s + q.value(1).toDouble());
    }
    return sums;
}

AgentCommission ComputeAgentCommission(Session& session, const QDate& from, const QDate& to)
{
    const CommissionRules rules = readRules(session);
    Database& db = session.db();
    AgentCommission result;
    result.from = from;
    result.to = to;

    const QHash<QString, Collections> collections = collectionsByAgent(db, from, to);
    const QHash<QString, double> loanLinked =
        rules.loanLinkedScheme ? LoanLinkedCollections(db, from, to) : QHash<QString, double>();

    AgentCommissionLine& total = result.total;
    total.AName = session.ReptIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("GTOT"));
    QSqlQuery q = db.query(QStringLiteral("SELECT Ano, AName, SavNo, SecuAcNo, TDSPer FROM Pipagent "
                                          "WHERE Cl_Dt IS NULL ORDER BY Ano"));
    while (q.next()) {
        AgentCommissionLine line;
        line.Ano = q.value(0).toString();
        line.AName = q.value(1).toString();
        line.SavNo = q.value(2).toString().trimmed();
        line.SecuAcNo = q.value(3).toString().trimmed();
        const double tdsPer = leadingNumber(q.value(4).toString());
        const QString key = agentKey(line.Ano);
        const Collections c = collections.value(key);
        line.daily = c.daily;
        line.monthly = c.monthly;
        line.total = roundPaise(c.daily + c.monthly);
        applySlabs(rules, line, loanLinked.value(key));
        line.security = securityFund(session, rules, line, to);
        if (tdsPer > 0)
            line.tds = wholeRupees(tdsPer * line.commission / 100);
        line.net = roundPaise(line.commission - line.tds.value_or(0) - line.security.value_or(0) + line.petrol);

        total.daily += line.daily;
        total.monthly += line.monthly;
        total.commission += line.commission;
        total.tds = total.tds.value_or(0) + line.tds.value_or(0);
        total.security = total.security.value_or(0) + line.security.value_or(0);
        total.petrol += line.petrol;
        result.agents << line;
    }
    total.daily = roundPaise(total.daily);
    total.monthly = roundPaise(total.monthly);
    total.total = roundPaise(total.daily + total.monthly);
    total.commission = roundPaise(total.commission);
    total.tds = roundPaise(total.tds.value_or(0));
    total.security = roundPaise(total.security.value_or(0));
    total.petrol = roundPaise(total.petrol);
    total.net = roundPaise(total.commission - (*total.tds + *total.security) + total.petrol);
    return result;
}

// ------------------------------------------------------------------ the transfer

namespace {

enum class Variant { Standard, Net };

// A head the run writes: its setting, checked before anything is written.
struct HeadKey {
    const char* section;
    const char* key;
};
constexpr HeadKey kCommissionHead{"PIPG", "Comm_Posting"};
constexpr HeadKey kTdsHead{"PIPG", "TDSPosting"};
constexpr HeadKey kPetrolHead{"PIPG", "PetrolPosting"};
constexpr HeadKey kFundHead{"PIPG", "ASF_Posting"};
constexpr HeadKey kSavingHead{"SAVE", "SavePosting"};
constexpr HeadKey kSecurityHead{"OMSV", "SavePosting"};
constexpr HeadKey kCashHead{"GENERAL", "Cash"};

// A row as both variants start it: the empty texts every row carries.
TranRow baseRow(const QDate& date, const QVariant& user)
{
    TranRow row;
    row.TranDate = date;
    row.TranType = QStringLiteral("");
    row.Chq_No = QStringLiteral("");
    row.BankName = QStringLiteral("");
    row.BranchNm = QStringLiteral("");
    row.Payment = QStringLiteral("");
    row.Narration = QStringLiteral("");
    row.AddUser = user;
    return row;
}

// A row waiting for its heads (section and key) to be read.
struct PlannedRow {
    TranRow row;
    std::optional<HeadKey> cr;
    std::optional<HeadKey> dr;
    bool voucher = false;   // numbered in the "BENT" series
    const AgentCommissionLine* agent = nullptr;  // whose figure it posts
};

bool carriesFigures(const AgentCommissionLine& line)
{
    return line.commission > 0 || line.petrol > 0 || line.tds.value_or(0) > 0 || line.security.value_or(0) > 0
           || line.net > 0;
}

QString securityNarration(const Session& session, bool toSecurity)
{
    if (session.Language == QLatin1String("English"))
        return toSecurity ? QStringLiteral("Trans.To Secu.Depo.") : QStringLiteral("Trans.From Saving ");
    // The Gujarati narrations, in the bytes of the Gujarati display font.
    return toSecurity ? fromCp1252("t\xA2" "a\x8BSFR SIKYU.DIPO.") : fromCp1252("t\xA2" "a\x8BSFR SEiVmG ");
}

QList<PlannedRow> standardRows(Session& session, const AgentCommission& c, const QDate& date)
{
    const QVariant user = postingUser(session);
    const bool petrolInCash = policy(session, kPipg, QStringLiteral("PetrolTrTo"), QStringLiteral("CASH"))
                              == QLatin1String("CASH");
    QList<PlannedRow> rows;
    for (const AgentCommissionLine& a : c.agents) {
        const bool saving = !a.SavNo.isEmpty();
        if (a.commission > 0) {
            PlannedRow p{baseRow(date, user), saving ? kSavingHead : kCashHead, kCommissionHead};
            p.row.AcNo = saving ? a.SavNo : QStringLiteral("");
            p.row.Cr_Amt = a.commission;
            p.row.M_Type = p.row.RptMod = saving ? AccountKind::SAVE : AccountKind::CASH;
            p.agent = &a;
            rows << p;
        }
        if (a.tds.value_or(0) > 0 && saving) {
            PlannedRow p{baseRow(date, user), kSavingHead, kTdsHead};
            p.row.AcNo = a.SavNo;
            p.row.Dr_Amt = *a.tds;
            p.row.Narration = a.AName;
            p.row.M_Type = p.row.RptMod = AccountKind::SAVE;
            p.agent = &a;
            rows << p;
        }
        if (a.security.value_or(0) > 0 && !a.SecuAcNo.isEmpty() && a.SecuAcNo != QLatin1String("Y") && saving) {
            // Leg 1 takes the fund from the saving account, leg 2 puts it on
            // the security account; each names the other side's head.
            PlannedRow from{baseRow(date, user), std::nullopt, kSecurityHead, true};
            from.row.Sid = 1;
            from.row.AcNo = a.SavNo;
            from.row.Dr_Amt = *a.security;
            from.row.Narration = securityNarration(session, true) + a.SecuAcNo;
            from.row.M_Type = AccountKind::SAVE;
            from.row.RptMod = WriterCode::BENT;
            PlannedRow into{baseRow(date, user), std::nullopt, kSavingHead, true};
            into.row.Sid = 2;
            into.row.AcNo = a.SecuAcNo;
            into.row.Cr_Amt = *a.security;
            into.row.Narration = securityNarration(session, false) + a.SavNo;
            into.row.M_Type = AccountKind::OMSV;
            into.row.RptMod = WriterCode::BENT;
            from.agent = into.agent = &a;
            rows << from << into;
        }
        if (a.petrol > 0) {
            PlannedRow p{baseRow(date, user), petrolInCash ? kCashHead : kSavingHead, kPetrolHead};
            p.row.AcNo = petrolInCash ? QStringLiteral("") : a.SavNo;
            p.row.Cr_Amt = a.petrol;
            p.row.Narration = a.AName;
            p.row.M_Type = p.row.RptMod = petrolInCash ? AccountKind::CASH : AccountKind::SAVE;
            p.agent = &a;
            rows << p;
        }
    }
    return rows;
}

QList<PlannedRow> netRows(Session& session, const AgentCommission& c, const QDate& date)
{
    const QVariant user = postingUser(session);
    QList<PlannedRow> rows;
    for (const AgentCommissionLine& a : c.agents) {
        // The net payable less petrol: a deduction above the commission
        // takes the difference from the account instead of crediting less
        // than nothing. Both rows go to the saving account; an agent without
        // one is refused before anything is written (refuseWithoutSaving).
        const double rest = roundPaise(a.net - a.petrol);
        if (a.net > 0 && rest != 0) {
            PlannedRow p{baseRow(date, user), kSavingHead, kCommissionHead};
            p.row.AcNo = a.SavNo.isEmpty() ? QStringLiteral("") : a.SavNo;
            (rest > 0 ? p.row.Cr_Amt : p.row.Dr_Amt) = std::abs(rest);
            p.row.M_Type = p.row.RptMod = AccountKind::SAVE;
            p.agent = &a;
            rows << p;
        }
        if (a.petrol > 0) {
            PlannedRow p{baseRow(date, user), kSavingHead, kPetrolHead};
            p.row.AcNo = a.SavNo.isEmpty() ? QStringLiteral("") : a.SavNo;
            p.row.Cr_Amt = a.petrol;
            p.row.Narration = policy(session, kPipg, QStringLiteral("PetrolPosting"));
            p.row.M_Type = p.row.RptMod = AccountKind::SAVE;
            p.agent = &a;
            rows << p;
        }
    }
    // The period's security fund, once: from the commission head to the fund.
    if (c.total.security.value_or(0) > 0) {
        PlannedRow p{baseRow(date, user), kCommissionHead, kFundHead, true};
        p.row.Sid = 1;
        p.row.AcNo = QStringLiteral("");
        p.row.Dr_Amt = *c.total.security;
        p.row.Narration = QStringLiteral("AGENT SECURITY FUND");
        p.row.M_Type = AccountKind::CASH;
        p.row.RptMod = WriterCode::BENT;
        rows << p;
    }
    return rows;
}

// Refuses the run when a row would credit or debit the saving head with no
// saving account under it: the agent has none in the agent master. The
// money would sit in the saving head on no depositor's account.
void refuseWithoutSaving(Session& session, const QList<PlannedRow>& rows)
{
    QStringList agents;
    for (const PlannedRow& p : rows) {
        if (p.row.M_Type != AccountKind::SAVE || !p.row.AcNo.trimmed().isEmpty() || !p.agent)
            continue;
        const QString who = QStringLiteral("%1 %2").arg(p.agent->Ano, p.agent->AName.trimmed()).trimmed();
        if (!agents.contains(who))
            agents << who;
    }
    if (!agents.isEmpty())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("These agents have no saving account for the transfer to credit: %1. Give "
                                        "each agent its saving account in the agent master. Nothing was posted.")
                             .arg(agents.join(QStringLiteral(", "))));
}

// Refuses the run when an agent it posts for has a posted period that
// overlaps this one. The agents' rows are held first, so that two desks
// posting at once see each other's record.
void refusePostedAgain(Session& session, const AgentCommission& c, const QStringList& agents)
{
    Database& db = session.db();
    lockRows(db, QStringLiteral("Pipagent"), QStringLiteral("Cl_Dt IS NULL"), {});
    QSet<QString> listed;
    for (const QString& a : agents)
        listed.insert(agentKey(a));
    QStringList clashes;
    QSqlQuery q = db.query(QStringLiteral("SELECT Ano, FromDate, ToDate FROM AgentCommPosted "
                                          "WHERE FromDate <= ? AND ToDate >= ? ORDER BY Ano, FromDate"),
                           {dateParam(c.to), dateParam(c.from)});
    while (q.next())
        if (listed.contains(agentKey(q.value(0).toString())))
            clashes << QStringLiteral("%1 (%2 - %3)")
                           .arg(q.value(0).toString(), toDate(q.value(1)).toString(kDate),
                                toDate(q.value(2)).toString(kDate));
    if (!clashes.isEmpty())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The commission of these agents is posted already for a period overlapping "
                                        "%1 - %2: %3. Nothing was posted.")
                             .arg(c.from.toString(kDate), c.to.toString(kDate), clashes.join(QStringLiteral(", "))));
}

CommissionTransfer post(Session& session, const AgentCommission& c, const QDate& tranDate, Variant variant)
{
    if (!c.from.isValid() || !c.to.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Press Show first: the transfer posts the figures it shows."));
    if (!CheckDayOpen(session, tranDate))
        throw Refused(QStringLiteral("day not open"));
    if (!tranDate.isValid() || tranDate < session.FinYearStart || tranDate > session.FinYearEnd)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The transfer date %1 is outside the financial year %2 - %3. Nothing was "
                                        "posted.")
                             .arg(tranDate.toString(kDate), session.FinYearStart.toString(kDate),
                                  session.FinYearEnd.toString(kDate)));

    QList<PlannedRow> rows = variant == Variant::Net ? netRows(session, c, tranDate)
                                                      : standardRows(session, c, tranDate);
    refuseWithoutSaving(session, rows);
    CommissionTransfer done;
    for (const AgentCommissionLine& a : c.agents)
        if (carriesFigures(a))
            done.agents << a.Ano;
    if (rows.isEmpty())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("No agent has a commission, allowance or deduction to transfer for %1 - %2. "
                                        "Nothing was posted.")
                             .arg(c.from.toString(kDate), c.to.toString(kDate)));

    // Every head the rows name, read and checked before anything is written.
    QHash<QString, QString> heads;
    const auto head = [&](const HeadKey& k) {
        const QString id = QString::fromLatin1(k.section) + QLatin1Char('.') + QString::fromLatin1(k.key);
        if (!heads.contains(id))
            heads.insert(id, SettingHead(session, QString::fromLatin1(k.section), QString::fromLatin1(k.key)));
        return heads.value(id);
    };
    for (PlannedRow& p : rows) {
        if (p.cr)
            p.row.Cr_Ac = head(*p.cr);
        if (p.dr)
            p.row.Dr_Ac = head(*p.dr);
    }

    Database& db = session.db();
    Transaction t(db);
    refusePostedAgain(session, c, done.agents);
    for (const PlannedRow& p : rows)
        if (p.voucher && done.voucherNo == 0)
            done.voucherNo = NumberSeries::take(db, voucherSeries(session, WriterCode::BENT));
    // The rows many to a statement, then the agents' periods in one.
    QList<TranRow> legs;
    legs.reserve(rows.size());
    for (PlannedRow& p : rows) {
        if (p.voucher)
            p.row.Rec_No = double(done.voucherNo);
        legs << p.row;
    }
    insertTranRows(db, legs);
    done.rows = int(legs.size());
    const QVariant user = postingUser(session);
    QVariantList posted;
    for (const QString& ano : done.agents)
        posted << ano << dateParam(c.from) << dateParam(c.to) << dateParam(tranDate) << double(done.voucherNo)
               << (user.isNull() ? QVariant(QMetaType(QMetaType::QString)) : user);
    if (!done.agents.isEmpty())
        db.exec(QStringLiteral("INSERT INTO AgentCommPosted (Ano, FromDate, ToDate, TranDate, Rec_No, AddUser) VALUES ")
                    + QStringList(done.agents.size(), QStringLiteral("(?, ?, ?, ?, ?, ?)")).join(QStringLiteral(", ")),
                posted);
    t.commit();
    return done;
}

} // namespace

CommissionTransfer PostCommissionTransfers(Session& session, const AgentCommission& commission,
                                           const QDate& tranDate)
{
    return post(session, commission, tranDate, Variant::Standard);
}

CommissionTransfer PostNetCommissionTransfers(Session& session, const AgentCommission& commission,
                                              const QDate& tranDate)
{
    return post(session, commission, tranDate, Variant::Net);
}

CommissionTransfer TransferAgentCommission(Session& session, const AgentCommission& commission,
                                           const QDate& tranDate)
{
    if (policy(session, kPipg, QStringLiteral("ComProcessType")) == QLatin1String("Velmora"))
        return PostNetCommissionTransfers(session, commission, tranDate);
    return PostCommissionTransfers(session, commission, tranDate);
}

// ------------------------------------------------------------------ the day-wise detail and the printout

QList<DayCollection> AgentDayCollections(Database& db, const QString& Ano, const QDate& from, const QDate& to)
{
    QList<DayCollection> days;
    QSqlQuery q = db.query(QStringLiteral("SELECT TranDate, SUM(Cr_Amt) FROM PipgTran WHERE TranDate >= ? AND "
                                          "TranDate <= ? AND Ano = ? AND RptMod = 'PENT' GROUP BY TranDate "
                                          "ORDER BY TranDate"),
                           {dateParam(from), dateParam(to), Ano});
    while (q.next())
        days << DayCollection{toDate(q.value(0)), roundPaise(q.value(1).toDouble())};
    return days;
}

namespace {

// A sum in whole paise, 0 over no rows.
QString paiseSum(const QString& expr)
{
    return QStringLiteral("CAST(ROUND(CAST(COALESCE(%1, 0) AS NUMERIC), 2) AS DOUBLE PRECISION)").arg(expr);
}

} // namespace

std::optional<IniReportRequest> AgentCollectionTotalsReport(Session& session, int repoType, const QDate& from,
                                                            const QDate& to, const QString& ano)
{
    IniReportRequest request;
    request.fromClause = QStringLiteral("AsOnDate");
    if (repoType == 1) {
        request.section = QStringLiteral("optPigmiR8");
        request.whereClause = QStringLiteral("Amount<>0 OR Amount1<>0");
        request.source.sql =
            QStringLiteral("SELECT a.Ano AS ano, a.AName, a.TDSPer, %1 AS Amount, %2 AS Amount1 FROM Pipagent a "
                           "LEFT JOIN (SELECT Ano, SUM(CASE WHEN RptMod = 'PENT' THEN Cr_Amt ELSE 0 END) AS Daily, "
                           "SUM(CASE WHEN %3 THEN Cr_Amt ELSE 0 END) "
                           "AS Monthly FROM TranMast WHERE TranDate >= ? AND TranDate <= ? AND (RptMod = 'PENT' OR "
                           "M_Type = 'PIMA') GROUP BY Ano) s ON s.Ano = a.Ano")
                .arg(paiseSum(QStringLiteral("s.Daily")), paiseSum(QStringLiteral("s.Monthly")), kMonthlyCollection);
        request.source.params = {dateParam(from), dateParam(to)};
    } else if (repoType == 2) {
        request.section = QStringLiteral("optPigmiR12");
        request.whereClause = QStringLiteral("Amount<>0");
        request.source.sql =
            QStringLiteral("SELECT p.Num AS num, p.Name, %1 AS Amount FROM PipdaMas p LEFT JOIN (SELECT Num, "
                           "SUM(Cr_Amt) AS Deposits FROM PipgTran WHERE TranType = 'D' AND TranDate >= ? AND "
                           "TranDate <= ? GROUP BY Num) s ON s.Num = p.Num WHERE p.Ano = ?")
                .arg(paiseSum(QStringLiteral("s.Deposits")));
        request.source.params = {dateParam(from), dateParam(to), ano};
    } else {
        return std::nullopt;
    }
    // The section's heading (its criteria words left blank: the period
    // follows it) and the period.
    const QString heading = session.ReptIni.GetValue(request.section, QStringLiteral("RptHeading"));
    request.heading = ExpandReportHeading(heading, ReportCriteria{}) + from.toString(kDate) + QStringLiteral(" - ")
                      + to.toString(kDate);
    return request;
}

bool PrintAgentCollectionTotals(Session& session, int repoType, const QDate& from, const QDate& to,
                                const QString& ano)
{
    const std::optional<IniReportRequest> request = AgentCollectionTotalsReport(session, repoType, from, to, ano);
    if (!request)
        return false;
    RunIniReport(session, *request);
    return true;
}

} // namespace kovira
