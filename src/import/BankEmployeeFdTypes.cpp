#include "import/BankEmployeeFdTypes.h"

#include "core/Session.h"
#include "core/StringHelpers.h"
#include "import/ImportFixedDeposit.h"
#include "platform/db/Database.h"

#include <QSet>

namespace kovira {

namespace {

const QStringList kTypes{
    QStringLiteral("F.D. UP TO 3 MONTHS"),       QStringLiteral("F.D. 3 TO 6 MONTHS"),
    QStringLiteral("F.D. UP TO 1 YEAR"),         QStringLiteral("F.D. FOR 2 YEAR"),
    QStringLiteral("F.D. FOR 3 YEAR TO 5 YEAR"), QStringLiteral("F.D. ABOVE 5"),
    QStringLiteral("F.D. AGAINST CONSUMER LOAN"),
};

QString folded(const QString& text)
{
    return importKey(text);
}

QSet<QString> storedKeys(Database& db, const QString& sql)
{
    QSet<QString> keys;
    QSqlQuery q = db.query(sql);
    while (q.next())
        keys.insert(folded(q.value(0).toString()));
    return keys;
}

struct Period {
    QString receipt;
    double months = 0;
    SourceRow origin;
    QString from;  // the former table whose months stand
};

// The months of the receipts of one former table, over those read before.
void readPeriods(ImportPlan& plan, const SourceTable& table, const QString& monthsField,
                 const QSet<QString>& receipts, QList<Period>& periods, QHash<QString, int>& byReceipt,
                 int& overridden)
{
    const QString field = QStringLiteral("TL_RCPNO");
    for (int r = 0; r < table.rowCount(); ++r) {
        // The receipt in the form the fixed deposits' import keys it.
        const QString text = TrimBoth(table.text(r, field));
        const QString receipt = formerReceiptNo(text);
        if (receipt.isEmpty()) {
            plan.skipped(table, QStringLiteral("no receipt number"));
            continue;
        }
        if (text.size() > 6) {
            plan.skipped(table, QStringLiteral("receipt number that is none"));
            plan.note(QStringLiteral("%1: %2 \"%3\" is no receipt number of six characters; left out.")
                          .arg(table.at(r).where(), field, text));
            continue;
        }
        if (!receipts.contains(folded(receipt))) {
            plan.skipped(table, QStringLiteral("receipt not in FDMaster"));
            continue;
        }
        plan.taken(table);
        if (table.isNull(r, monthsField))
            plan.note(QStringLiteral("%1: %2 is empty; the receipt %3 is given 0 months.")
                          .arg(table.at(r).where(), monthsField, receipt));
        const Period period{receipt, table.number(r, monthsField), table.at(r), table.name()};
        const auto it = byReceipt.constFind(folded(receipt));
        if (it == byReceipt.constEnd()) {
            byReceipt.insert(folded(receipt), int(periods.size()));
            periods << period;
        } else {
            if (periods[*it].from != table.name())
                ++overridden;
            periods[*it] = period;
        }
    }
}

} // namespace

const ImportKind& bankEmployeeFdTypesImport()
{
    static const ImportKind kind{QStringLiteral("BANKEMPFD"), QStringLiteral("bank employees' deposit types"),
                                 QString()};
    return kind;
}

ImportReport SetBankEmployeeFdTypes(Session& session, const QString& folder)
{
    return runImport(session, bankEmployeeFdTypesImport(), folder, [](ImportPlan& plan, ImportSource& source) {
        const SourceTable opening =
            source.open(QStringLiteral("tl_fisop"), {QStringLiteral("TL_RCPNO"), QStringLiteral("TL_NOMN")});
        const SourceTable renewed =
            source.open(QStringLiteral("tl_fiSr"), {QStringLiteral("TL_RCPNO"), QStringLiteral("TL_FIXMN")});
        Database& db = plan.session().db();

        // The seven types, those the table lacks.
        const QSet<QString> kept = storedKeys(db, QStringLiteral("SELECT Name FROM FDTypeMast"));
        MasterTarget& types = plan.target(QStringLiteral("FDTypeMast"), QStringLiteral("Name"),
                                          {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("ROI")});
        for (int i = 0; i < kTypes.size(); ++i) {
            if (kept.contains(folded(kTypes[i]))) {
                plan.note(QStringLiteral("The deposit type \"%1\" is kept as FDTypeMast holds it.").arg(kTypes[i]));
                continue;
            }
            plan.add(types, {double(i + 1), kTypes[i], 0.0}, {QStringLiteral("FDTypeMast"), i + 1});
        }

        // The periods: tl_fiSr after tl_fisop, so that its months stand.
        const QSet<QString> receipts = storedKeys(db, QStringLiteral("SELECT FdrNo FROM FDMaster"));
        QList<Period> periods;
        QHash<QString, int> byReceipt;
        int overridden = 0;
        readPeriods(plan, opening, QStringLiteral("TL_NOMN"), receipts, periods, byReceipt, overridden);
        readPeriods(plan, renewed, QStringLiteral("TL_FIXMN"), receipts, periods, byReceipt, overridden);
        for (const Period& p : std::as_const(periods))
            plan.change({QStringLiteral("FDMaster"), QStringLiteral("PMonth"), p.months, QStringLiteral("FdrNo"),
                         p.receipt, p.origin});
        if (overridden > 0)
            plan.note(QStringLiteral("%1 receipts of tl_fisop take the months of tl_fiSr.").arg(overridden));
    });
}

} // namespace kovira
