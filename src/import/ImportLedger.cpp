#include "import/ImportLedger.h"

#include "core/NumberFormat.h"

#include <QMap>

namespace kovira {

namespace {

// The former system's own heads, whose cash-book rows stay behind.
const QStringList kInternalHeads{QStringLiteral("VAHIVATI EXPENSE A/C"), QStringLiteral("SABHASAD KALYAN FUND A/C")};

void planJournal(ImportPlan& plan, const SourceTable& jentry)
{
    // Each former voucher's legs, to tell the ones that do not balance.
    QMap<double, QPair<double, double>> vouchers;
    for (int r = 0; r < jentry.rowCount(); ++r) {
        TranRow row;
        row.Rec_No = jentry.strictNumber(r, QStringLiteral("JNO"));
        row.Sid = 0;
        row.M_Type = row.RptMod = AccountKind::JRNL;
        row.Ano = QStringLiteral("");
        row.Cr_Amt = roundPaise(jentry.number(r, QStringLiteral("JCr")));
        row.Dr_Amt = roundPaise(jentry.number(r, QStringLiteral("JDr")));
        row.TranDate = jentry.date(r, QStringLiteral("JDATE"));
        row.Cr_Ac = jentry.text(r, QStringLiteral("JACCOUNT"));
        row.Narration = jentry.text(r, QStringLiteral("JNARRATION"));
        plan.addLedgerRow(row, jentry.at(r));
        plan.taken(jentry);
        plan.amountRead(QStringLiteral("TranMast"), row.Cr_Amt);
        plan.amountRead(QStringLiteral("TranMast"), row.Dr_Amt);
        plan.headMoved(row.Cr_Ac, row.Cr_Amt - row.Dr_Amt);
        if (row.Cr_Ac.isEmpty())
            plan.note(QStringLiteral("%1: the leg names no head (JACCOUNT is empty).").arg(jentry.at(r).where()));
        auto& sums = vouchers[row.Rec_No];
        sums.first += row.Cr_Amt;
        sums.second += row.Dr_Amt;
    }
    for (auto it = vouchers.cbegin(); it != vouchers.cend(); ++it)
        if (roundPaise(it->first) != roundPaise(it->second))
            plan.note(QStringLiteral("%1: voucher %2 does not balance: credits %3, debits %4.")
                          .arg(jentry.name(), QString::number(it.key(), 'f', 0),
                               QString::number(roundPaise(it->first), 'f', 2),
                               QString::number(roundPaise(it->second), 'f', 2)));
}

void planHeads(ImportPlan& plan, const SourceTable& heads)
{
    MasterTarget& target = plan.target(QStringLiteral("Acc_Mast"), QStringLiteral("Name"),
                                       {QStringLiteral("Name"), QStringLiteral("AType"), QStringLiteral("Op_Dr"),
                                        QStringLiteral("Op_Cr")});
    for (int r = 0; r < heads.rowCount(); ++r) {
        const QString name = heads.text(r, QStringLiteral("Name"));
        const double opDr = roundPaise(heads.number(r, QStringLiteral("Op_Dr")));
        const double opCr = roundPaise(heads.number(r, QStringLiteral("Op_Cr")));
        plan.add(target, {name, heads.text(r, QStringLiteral("AType")), opDr, opCr}, heads.at(r));
        plan.taken(heads);
        plan.amountRead(QStringLiteral("Acc_Mast.Op_Dr"), opDr);
        plan.amountRead(QStringLiteral("Acc_Mast.Op_Cr"), opCr);
        plan.headMoved(name, opCr - opDr);
    }
}

void planGroups(ImportPlan& plan, const SourceTable& groups)
{
    MasterTarget& target =
        plan.target(QStringLiteral("Ac_Group"), QStringLiteral("Name"), {QStringLiteral("Name"), QStringLiteral("AType")});
    for (int r = 0; r < groups.rowCount(); ++r) {
        plan.add(target, {groups.text(r, QStringLiteral("Disp_Group")), groups.text(r, QStringLiteral("AType"))},
                 groups.at(r));
        plan.taken(groups);
    }
}

void planCashBook(ImportPlan& plan, const SourceTable& cash)
{
    for (int r = 0; r < cash.rowCount(); ++r) {
        const QString other = cash.text(r, QStringLiteral("Other_Acc"));
        if (kInternalHeads.contains(other)) {
            plan.skipped(cash, QStringLiteral("other head ") + other);
            continue;
        }
        const QString cashBank = cash.text(r, QStringLiteral("Cash_Bank"));
        const QString kind = cashBank.toUpper() == QLatin1String("CASH A/C") ? AccountKind::CASH : AccountKind::BANK;
        const bool received = cash.text(r, QStringLiteral("Pay_Rec")) == QLatin1String("RECEIVED");
        const double amount = roundPaise(cash.number(r, QStringLiteral("Amount")));
        TranRow row;
        row.Rec_No = 0;
        row.Sid = 0;
        row.M_Type = row.RptMod = kind;
        row.Ano = QStringLiteral("");
        row.Cr_Amt = received ? 0 : amount;
        row.Dr_Amt = received ? amount : 0;
        row.TranDate = cash.date(r, QStringLiteral("Tran_Date"));
        row.Cr_Ac = cashBank;
        row.Dr_Ac = other;
        row.Narration = cash.text(r, QStringLiteral("Narration"));
        plan.addLedgerRow(row, cash.at(r));
        plan.taken(cash);
        plan.amountRead(QStringLiteral("TranMast"), amount);
        plan.headMoved(row.Cr_Ac, row.Cr_Amt - row.Dr_Amt);
        plan.headMoved(row.Dr_Ac, row.Dr_Amt - row.Cr_Amt);
        if (cashBank.isEmpty())
            plan.note(QStringLiteral("%1: no cash or bank head (Cash_Bank is empty); written as a bank row.")
                          .arg(cash.at(r).where()));
        if (other.isEmpty())
            plan.note(QStringLiteral("%1: no other head (Other_Acc is empty).").arg(cash.at(r).where()));
    }
}

} // namespace

const ImportKind& ledgerImport()
{
    static const ImportKind kind{QStringLiteral("LEDGER"), QStringLiteral("ledger"), QString()};
    return kind;
}

ImportReport ImportLedger(Session& session, const QString& folder)
{
    return runImport(session, ledgerImport(), folder, [](ImportPlan& plan, ImportSource& source) {
        // Every table is opened before anything is planned: a folder that
        // lacks one imports nothing.
        const SourceTable cash = source.open(QStringLiteral("Cashbk00"),
                                             {QStringLiteral("Tran_Date"), QStringLiteral("Cash_Bank"),
                                              QStringLiteral("Other_Acc"), QStringLiteral("Pay_Rec"),
                                              QStringLiteral("Amount"), QStringLiteral("Narration")});
        const SourceTable jentry = source.open(QStringLiteral("Jentry00"),
                                               {QStringLiteral("JNO"), QStringLiteral("JDATE"),
                                                QStringLiteral("JACCOUNT"), QStringLiteral("JCr"),
                                                QStringLiteral("JDr"), QStringLiteral("JNARRATION")});
        const SourceTable heads = source.open(QStringLiteral("AccMas00"),
                                              {QStringLiteral("Name"), QStringLiteral("AType"),
                                               QStringLiteral("Op_Dr"), QStringLiteral("Op_Cr")});
        const SourceTable groups =
            source.open(QStringLiteral("Agroup00"), {QStringLiteral("Disp_Group"), QStringLiteral("AType")});
        planJournal(plan, jentry);
        planHeads(plan, heads);
        planGroups(plan, groups);
        planCashBook(plan, cash);
    });
}

} // namespace kovira
