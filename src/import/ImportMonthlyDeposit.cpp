#include "import/ImportMonthlyDeposit.h"

#include "core/NumberFormat.h"
#include "platform/db/StoredDate.h"

namespace kovira {

const ImportKind& monthlyDepositImport()
{
    static const ImportKind kind{QStringLiteral("PIMA"), QStringLiteral("monthly deposit"), QString()};
    return kind;
}

ImportReport ImportMonthlyDeposit(Session& session, const QString& folder)
{
    return runImport(session, monthlyDepositImport(), folder, [](ImportPlan& plan, ImportSource& source) {
        const SourceTable accounts = source.open(
            QStringLiteral("Pim_Mast"),
            {QStringLiteral("Num"), QStringLiteral("Ano"), QStringLiteral("Name"), QStringLiteral("Add1"),
             QStringLiteral("Add2"), QStringLiteral("Add3"), QStringLiteral("Phone1"), QStringLiteral("Phone2"),
             QStringLiteral("Op_Dt"), QStringLiteral("cl_Dt"), QStringLiteral("MontAmt"), QStringLiteral("Op_Depo"),
             QStringLiteral("Op_Prod")});
        source.open(QStringLiteral("Pim_Tran"), {});
        MasterTarget& target = plan.target(
            QStringLiteral("PimaMast"), QStringLiteral("Num"),
            {QStringLiteral("Num"), QStringLiteral("Ano"), QStringLiteral("Name"), QStringLiteral("Address"),
             QStringLiteral("Phone1"), QStringLiteral("Phone2"), QStringLiteral("Op_Dt"), QStringLiteral("cl_Dt"),
             QStringLiteral("MonthlyAmt"), QStringLiteral("Op_Depo"), QStringLiteral("Op_Prod"),
             QStringLiteral("LoanNo")});
        const QString lineBreak = QStringLiteral("\r\n");
        for (int r = 0; r < accounts.rowCount(); ++r) {
            const QDate opened = accounts.date(r, QStringLiteral("Op_Dt"));
            if (!opened.isValid()) {
                plan.skipped(accounts, QStringLiteral("no opening date"));
                continue;
            }
            const double monthly = roundPaise(accounts.number(r, QStringLiteral("MontAmt")));
            const double deposit = roundPaise(accounts.number(r, QStringLiteral("Op_Depo")));
            plan.add(target,
                     {plan.padded(accounts, r, QStringLiteral("Num")), accounts.text(r, QStringLiteral("Ano")),
                      accounts.text(r, QStringLiteral("Name")),
                      accounts.text(r, QStringLiteral("Add1")) + lineBreak + accounts.text(r, QStringLiteral("Add2")) +
                          lineBreak + accounts.text(r, QStringLiteral("Add3")),
                      accounts.text(r, QStringLiteral("Phone1")), accounts.text(r, QStringLiteral("Phone2")),
                      dateParam(opened), dateParam(accounts.date(r, QStringLiteral("cl_Dt"))), monthly, deposit,
                      accounts.number(r, QStringLiteral("Op_Prod")), QStringLiteral("")},
                     accounts.at(r));
            plan.taken(accounts);
            plan.amountRead(QStringLiteral("PimaMast.MonthlyAmt"), monthly);
            plan.amountRead(QStringLiteral("PimaMast.Op_Depo"), deposit);
        }
    });
}

} // namespace kovira
