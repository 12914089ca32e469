#pragma once
// The agents' commission of a period: what every open agent collected on the
// daily deposits (the agent's hand-in rows, "PENT") and the monthly deposits
// (the credits of "PIMA" rows under the agent, whichever screen took them,
// but the openings and the interest), the commission on it by slabs, the petrol
// allowance, the tax deducted at source, the security fund deduction and the
// net payable, with the grand total; and the transfer of those figures into
// the ledger, once per agent and period.
//
// The slabs ([PIPG] and [PIMA] ComSlab1..3, the daily ones with Petrol1..3):
// up to 50000 the first, above it up to 100000 the second, above that the
// third; each part rounded to whole rupees, a half to the even neighbour.
// With [PIPG] ComSlab4 above 0 the daily part is split: the collection of
// accounts that back a loan (open, or closed on or after the period's first
// day) earns ComSlab4..6 of its slab, the rest ComSlab1..3.
//
// The security fund ([PIPG] ASF, an amount or a percentage of the commission
// ending in "%"): with [PIPG] ASFType "P" it is taken from the agents whose
// security account is marked "Y"; otherwise from every agent whose special
// saving security account stands below [OMSV] MaxLimit at the period's end
// (no ceiling when 0) and whose commission is not below the fund.

#include "printing/RunIniReport.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovira {

class Database;
class Session;

struct AgentCommissionLine {
    QString Ano;
    QString AName;
    double daily = 0;       // hand-in of the period
    double monthly = 0;     // monthly deposits collected
    double total = 0;       // daily + monthly
    double commission = 0;
    std::optional<double> tds;       // none when the agent's TDSPer is not above 0
    std::optional<double> security;  // none when no deduction is made
    double petrol = 0;
    double net = 0;         // commission - TDS - security + petrol
    QString SavNo;          // the agent's saving account
    QString SecuAcNo;       // the agent's security account ("Y": the per-agent rule)
};

// What Show computed: the period, one line per open agent in Ano order and
// the grand total (its AName the [GENERAL] GTOT caption of the report
// settings, its Ano and accounts empty).
struct AgentCommission {
    QDate from;
    QDate to;
    QList<AgentCommissionLine> agents;
    AgentCommissionLine total;
};

// Computes the commission of every open agent for the period. An [PIPG] ASF
// percentage whose figure is not a number is refused with a message naming
// the setting (Refused), and nothing is computed.
AgentCommission ComputeAgentCommission(Session& session, const QDate& from, const QDate& to);

// The loan-linked collection of an agent in the period: the collection rows
// ("PENT") of the agent's daily accounts that back a loan open or closed on
// or after `from`; an account backing several such loans counts once.
double GetLoanLinkedCollection(Database& db, const QString& Ano, const QDate& from, const QDate& to);
// The same for every agent at once, by agent number.
QHash<QString, double> LoanLinkedCollections(Database& db, const QDate& from, const QDate& to);

// The transfer of a computed commission into the ledger, dated `tranDate`.
// [PIPG] ComProcessType exactly "Velmora" posts the net variant, anything
// else the standard one:
// - standard: per agent the commission credited to the saving account (in
//   cash without one), TDS debited to it, the security fund moved from the
//   saving account to the security account (legs 1 and 2 of one "BENT"
//   voucher for the whole run) and the petrol allowance (in cash, or to the
//   saving account when [PIPG] PetrolTrTo is not "CASH");
// - net: per agent the net payable less petrol and the petrol allowance
//   credited to the saving account, and once the period's security fund
//   from the commission head to the fund's head, numbered in the "BENT"
//   series.
// One transaction: the day must be open and within the financial year, every
// head written must be set in the settings, every agent whose figures go to
// the saving account (the petrol allowance when not paid in cash; everything
// in the net variant) must have one, and no agent posted for may have a
// posted period overlapping this one; each refusal is said, naming the
// agents, and nothing is written (Refused). The agents posted for are
// recorded with the period.
struct CommissionTransfer {
    int rows = 0;               // TranMast rows written
    qint64 voucherNo = 0;       // the "BENT" number taken, 0 when none
    QStringList agents;         // the agents posted for
};
CommissionTransfer PostCommissionTransfers(Session& session, const AgentCommission& commission,
                                           const QDate& tranDate);
CommissionTransfer PostNetCommissionTransfers(Session& session, const AgentCommission& commission,
                                              const QDate& tranDate);
// The variant the settings choose.
CommissionTransfer TransferAgentCommission(Session& session, const AgentCommission& commission,
                                           const QDate& tranDate);

// The agent's collections of the period on the daily accounts, day by day
// (PipgTran rows "PENT" under the agent).
struct DayCollection {
    QDate date;
    double amount = 0;
};
QList<DayCollection> AgentDayCollections(Database& db, const QString& Ano, const QDate& from, const QDate& to);

// The collection totals printout of the commission screen: agent-wise (mode
// 1: every agent with daily or monthly collections in the period) or
// account-wise (mode 2: the daily accounts of agent `ano`, as typed, with
// deposits in the period), through the report sections "optPigmiR8" and
// "optPigmiR12", read from a source built for the run. Any other mode prints
// nothing (false; no request).
std::optional<IniReportRequest> AgentCollectionTotalsReport(Session& session, int repoType, const QDate& from,
                                                            const QDate& to, const QString& ano);
bool PrintAgentCollectionTotals(Session& session, int repoType, const QDate& from, const QDate& to,
                                const QString& ano);

} // namespace kovira
