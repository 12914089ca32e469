#include "import/ConvertHalvik.h"

#include "core/Dialogs.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "import/HalvikSteps.h"
#include "ledger/HeadBalance.h"
#include "ledger/PostingChecks.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"

#include <cmath>

namespace kovira {

namespace halvik {

namespace {

const QString kDay = QStringLiteral("dd/MM/yyyy");

QString nameKey(QString name)
{
    name.remove(QLatin1Char('\''));
    qsizetype n = name.size();
    while (n > 0 && name.at(n - 1) == QLatin1Char(' '))
        --n;
    return engineFoldedName(name.left(n));
}

QString mnoKey(const QString& mno)
{
    return importKey(mno);
}

QStringList sorted(QStringList list)
{
    list.sort();
    list.removeDuplicates();
    return list;
}

} // namespace

void Holders::member(const QString& mno, const QString& name)
{
    m_members.insert(nameKey(name), mno);
}

void Holders::loan(const QString& lno, const QString& mno)
{
    m_loans.insert(mnoKey(mno), lno);
}

void Holders::compulsory(const QString& csNo, const QString& memNo)
{
    m_compulsory.insert(mnoKey(memNo), csNo);
}

void Holders::saving(const QString& sno, const QString& name)
{
    m_saving.insert(nameKey(name), sno);
}

void Holders::special(const QString& sno, const QString& name)
{
    m_special.insert(nameKey(name), sno);
}

QStringList Holders::find(const QString& name, const QString& kind, const QString& memberClass) const
{
    const QString key = nameKey(name);
    QStringList found;
    if (kind == QLatin1String("MEMB")) {
        for (const QString& mno : m_members.values(key))
            if (memberClass != QLatin1String("R") || mno.startsWith(QLatin1Char('0')))
                found << mno;
    } else if (kind == QLatin1String("LOAN") || kind == QLatin1String("CSAV")) {
        const QMultiHash<QString, QString>& accounts = kind == QLatin1String("LOAN") ? m_loans : m_compulsory;
        for (const QString& mno : m_members.values(key))
            found << accounts.values(mnoKey(mno));
    } else if (kind == QLatin1String("SAVE")) {
        found = m_saving.values(key);
    } else if (kind == QLatin1String("OMSV")) {
        found = m_special.values(key);
    }
    return sorted(found);
}

bool Postings::cutOff(const TranRow& row)
{
    return row.TranDate.isValid() && row.TranDate <= kCutOff && row.TranType.trimmed() != TranCode::Opening;
}

void Postings::post(const TranRow& row, const SourceRow& origin)
{
    if (cutOff(row)) {
        ++m_rowsCut;
        m_amountCut += roundPaise(row.Cr_Amt) + roundPaise(row.Dr_Amt);
        return;
    }
    m_plan.addLedgerRow(row, origin);
    m_plan.amountRead(QStringLiteral("TranMast"), row.Cr_Amt + row.Dr_Amt);
    // What the row moves its heads by (TranMast.h): Cr_Ac the net credit,
    // Dr_Ac the same on the other side; an opening row moves none.
    if (row.TranType.trimmed() != TranCode::Opening) {
        const double net = roundPaise(row.Cr_Amt) - roundPaise(row.Dr_Amt);
        m_plan.headMoved(row.Cr_Ac, net);
        m_plan.headMoved(row.Dr_Ac, -net);
    }
}

QString memberDigits(const SourceTable& table, int row, const QString& field)
{
    if (table.number(row, field) <= 0)
        return QString();
    const QVariant v = table.value(row, field);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
        const double n = v.toDouble();
        if (n == std::floor(n) && n < 1e15)
            return QString::number(qint64(n));
    } else {
        bool whole = false;
        const qint64 n = table.text(row, field).trimmed().toLongLong(&whole);
        if (whole && n > 0)
            return QString::number(n);
    }
    throw ImportRowRefused(table.at(row),
                           QStringLiteral("%1 \"%2\" is not a whole number").arg(field, table.text(row, field)));
}

QString paddedNumber(ImportPlan& plan, const SourceTable& table, int row, const QString& field, const QString& digits,
                     int width, const QString& prefix)
{
    if (digits.size() > width) {
        plan.note(QStringLiteral("%1: %2 %3 is longer than %4 digits; its records were not written.")
                      .arg(table.at(row).where(), field, digits)
                      .arg(width));
        return QString();
    }
    return prefix + digits.rightJustified(width, QLatin1Char('0'));
}

QString cleanName(const QString& text)
{
    QString name = text.trimmed();
    name.remove(QLatin1Char('\''));
    return name;
}

void planOffices(ImportPlan& plan, const SourceTable& branch)
{
    // Every branch becomes an office, the first row too.
    MasterTarget& offices = plan.target(QStringLiteral("MMFirmms"), QStringLiteral("OfficeID"),
                                        {QStringLiteral("OfficeID"), QStringLiteral("OrderID"), QStringLiteral("Name"),
                                         QStringLiteral("Address"), QStringLiteral("Phone1"), QStringLiteral("Phone2"),
                                         QStringLiteral("To_Whom")});
    for (int r = 0; r < branch.rowCount(); ++r) {
        plan.add(offices,
                 {branch.text(r, QStringLiteral("Code")), 0, branch.text(r, QStringLiteral("BRANCH")),
                  branch.text(r, QStringLiteral("City")), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
                 branch.at(r));
        plan.taken(branch);
    }
}

namespace {

// The closing balances, as on the day, of the heads listed in AAA: a credit
// balance in CLCR1, a debit one in CLDR1.
void fillClosingBalances(Database& db, ImportReport& report)
{
    const QString day = kClosingBalancesDay.toString(kDay);
    if (!db.tableExists(QStringLiteral("AAA"))) {
        report.notes << QStringLiteral("There is no table AAA: no closing balances as on %1 were written.").arg(day);
        return;
    }
    for (const char* column : {"NAME", "CLCR1", "CLDR1"})
        if (!db.columnExists(QStringLiteral("AAA"), QLatin1String(column))) {
            report.notes << QStringLiteral("The table AAA has no column %1: no closing balances as on %2 were written.")
                                .arg(QLatin1String(column), day);
            return;
        }
    db.exec(QStringLiteral("UPDATE AAA SET CLCR1 = 0, CLDR1 = 0"));
    QStringList heads;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT NAME FROM AAA WHERE NAME IS NOT NULL"));
    while (q.next())
        heads << q.value(0).toString();
    for (const QString& head : std::as_const(heads)) {
        const double balance = roundPaise(headBalance(db, head, kClosingBalancesDay));
        db.exec(QStringLiteral("UPDATE AAA SET CLCR1 = ?, CLDR1 = ? WHERE NAME = ?"),
                {balance > 0 ? balance : 0.0, balance < 0 ? -balance : 0.0, head});
    }
    report.notes << QStringLiteral("AAA: the closing balances as on %1 of %2 heads.").arg(day).arg(heads.size());
}

QString constants()
{
    return QStringLiteral("Members and accounts open on %1; the rows dated up to %2 are left out (opening rows "
                          "\"**\" aside), each monthly deposit keeping the sum of its own as its opening deposit; "
                          "fixed deposits are taken from receipt %3; the heads of AAA get their balances as on %4.")
        .arg(kOpeningDay.toString(kDay), kCutOff.toString(kDay))
        .arg(qint64(kFirstReceipt))
        .arg(kClosingBalancesDay.toString(kDay));
}

} // namespace

} // namespace halvik

const ImportKind& halvikConversion()
{
    static const ImportKind kind{QStringLiteral("HALVIK"), QStringLiteral("Halvik"), QStringLiteral("ALL OVER"), true};
    return kind;
}

double HalvikOpeningDeposit(const QList<TranRow>& postings, const QString& accountNo)
{
    double total = 0;
    for (const TranRow& row : postings)
        if (row.M_Type == AccountKind::PIMA && row.AcNo == accountNo && halvik::Postings::cutOff(row))
            total += roundPaise(row.Cr_Amt) - roundPaise(row.Dr_Amt);
    return roundPaise(total);
}

ImportReport ConvertHalvik(Session& session, const QString& folder)
{
    using namespace halvik;
    return runImport(session, halvikConversion(), folder, [&](ImportPlan& plan, ImportSource& source) {
        // What the run replaces, removed in its transaction before it writes.
        for (const char* table : {"MMMember", "LoanMast", "CsavMast", "SaveMast", "OMSaveMast", "PimaMast", "MMFirmms"})
            plan.replaceTable(QLatin1String(table));
        plan.removeLedgerRows(QStringLiteral("RptMod <> ?"), {AccountKind::JRNL});

        planOffices(plan, source.open(QStringLiteral("Branch"),
                                      {QStringLiteral("Code"), QStringLiteral("BRANCH"), QStringLiteral("City")}));
        Holders holders;
        FormerLoanFigures figures;
        planMembers(plan, source.open(QStringLiteral("PARTY"),
                                      {QStringLiteral("Code"), QStringLiteral("NCod"), QStringLiteral("Cod"),
                                       QStringLiteral("Name"), QStringLiteral("Add1"), QStringLiteral("Add2"),
                                       QStringLiteral("City"), QStringLiteral("BDT"), QStringLiteral("RDT"),
                                       QStringLiteral("SrNo"), QStringLiteral("BRANCH"), QStringLiteral("Nom1"),
                                       QStringLiteral("Nom2"), QStringLiteral("Nom3"), QStringLiteral("Nom4"),
                                       QStringLiteral("Age1"), QStringLiteral("Age2"), QStringLiteral("Age3"),
                                       QStringLiteral("Age4"), QStringLiteral("Rel1"), QStringLiteral("Rel2"),
                                       QStringLiteral("Rel3"), QStringLiteral("Rel4"), QStringLiteral("NM"),
                                       QStringLiteral("Share"), QStringLiteral("SM"), QStringLiteral("Dhiran"),
                                       QStringLiteral("LoanAmt"), QStringLiteral("DHInst"), QStringLiteral("Jamin1"),
                                       QStringLiteral("Jamin2"), QStringLiteral("Purpose"), QStringLiteral("FB"),
                                       QStringLiteral("SAVINGS"), QStringLiteral("MF")}),
                    holders, figures);
        Postings postings(plan);
        planLedgerTables(plan, source, holders, postings);
        // The loans' rows (Dhiran) are held to their loan's figures: a debit
        // of the loan's ledger lends the member more, written as a payout.
        figures.checkOnceHeld(plan, QStringLiteral("Amount"));
        planRecurringDeposits(plan, source, postings);
        planFixedDeposits(plan, source);
        plan.afterWrite(&fillClosingBalances);

        plan.note(QStringLiteral("Rows dated up to %1 left out: %2, amounts %3.")
                      .arg(kCutOff.toString(kDay))
                      .arg(postings.rowsCut())
                      .arg(QString::number(roundPaise(postings.amountCut()), 'f', 2)));
        plan.note(constants());

        // Every former table is read: the frame asks the clerk before the
        // replacement, in these words.
        plan.askBeforeReplacing(
            QStringLiteral("The conversion replaces the members, their loan, compulsory saving, saving and "
                           "special saving accounts, the monthly deposit accounts, the offices and every "
                           "ledger row but the journal vouchers with the former system's in \"%1\" "
                           "(%2 parties, %3 ledger rows to write), and adds its fixed deposits.\n%4")
                .arg(folder)
                .arg(source.rowsOf(1))
                .arg(plan.ledgerRows().size())
                .arg(constants()));
    });
}

} // namespace kovira
