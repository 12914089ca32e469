#include "import/ConvertSorveta.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "import/ImportLoans.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSet>

#include <cmath>

namespace kovira {

namespace {

// The day the balances brought forward stand on.
const QDate kOpeningDay(2009, 3, 31);
// The loan product the former loans stand under (kept by the society).
const QString kLoanProduct = QStringLiteral("MEMBER LOAN");
constexpr int kPhoneWidth = 25;

// The former heads whose parties become members or accounts, and the kind of
// the ledger rows under each.
constexpr int kMember = 101;
constexpr int kCompulsorySaving = 102;
constexpr int kLoan = 109;
constexpr int kSaving = 104;
constexpr int kSpecialSaving = 190;
constexpr int kDividendSaving = 30;
constexpr int kNidhi = 125;

QString kindOfHead(double code)
{
    static const QList<QPair<int, QString>> kinds{
        {kMember, AccountKind::MEMB},          {kCompulsorySaving, AccountKind::CSAV},
        {kLoan, AccountKind::LOAN},            {kSaving, AccountKind::SAVE},
        {kNidhi, AccountKind::NIDH},           {kSpecialSaving, AccountKind::OMSV},
        {kDividendSaving, AccountKind::DSAV},
    };
    for (const auto& [head, kind] : kinds)
        if (code == head)
            return kind;
    return QString();
}

QString folded(const QString& text)
{
    return importKey(text);
}

// The first text of a field by the number of a key field, the first row of a
// key standing (the party-number and head-name lookups).
QHash<double, QString> firstByNumber(const SourceTable& table, const QString& keyField, const QString& field)
{
    QHash<double, QString> found;
    for (int r = 0; r < table.rowCount(); ++r)
        if (!table.isNull(r, keyField)) {
            const double key = table.number(r, keyField);
            if (!found.contains(key))
                found.insert(key, table.text(r, field).trimmed());
        }
    return found;
}

QString SorvetaPartyNumber(const QHash<double, QString>& parties, double partyCode)
{
    return parties.value(partyCode, QStringLiteral(""));
}

QString SorvetaHeadName(const QHash<double, QString>& heads, double headCode)
{
    return heads.value(headCode, QStringLiteral(""));
}

// The offices by name: those of this run first, in their order, then those
// the society keeps already.
class Offices {
public:
    void add(const QString& name, const QString& id)
    {
        if (!m_ids.contains(folded(name)))
            m_ids.insert(folded(name), id);
    }
    QString SorvetaOfficeId(const QString& branch) const
    {
        return branch.trimmed().isEmpty() ? QStringLiteral("") : m_ids.value(folded(branch), QStringLiteral(""));
    }

private:
    QHash<QString, QString> m_ids;
};

class Parties {
public:
    Parties(ImportPlan& plan, const SourceTable& party) : m_plan(plan), m_party(party) {}

    QString text(int r, const char* field) const { return m_party.text(r, QString::fromLatin1(field)).trimmed(); }
    double opening(int r) const { return roundPaise(std::fabs(m_party.number(r, QStringLiteral("OPENING")))); }

    // Lines joined by CR LF: the first; the second and third when given; the
    // city with " - " and the PIN when the city is given.
    QString address(int r, const char* line1, const char* line2, const char* line3, const char* city,
                    const char* pin) const
    {
        const QString crlf = QStringLiteral("\r\n");
        QString a = text(r, line1);
        for (const char* line : {line2, line3})
            if (!text(r, line).isEmpty())
                a += crlf + text(r, line);
        if (!text(r, city).isEmpty())
            a += crlf + text(r, city) + QStringLiteral(" - ") + text(r, pin);
        return a;
    }

    // A phone as the column holds it: its first 25 characters; `told` says
    // in the report what was cut.
    QString phone(int r, const char* field, bool told) const
    {
        const QString p = text(r, field);
        if (p.size() > kPhoneWidth && told)
            m_plan.note(QStringLiteral("%1: %2 \"%3\" is cut to its first %4 characters.")
                            .arg(m_party.at(r).where(), QString::fromLatin1(field), p)
                            .arg(kPhoneWidth));
        return p.left(kPhoneWidth);
    }

private:
    ImportPlan& m_plan;
    const SourceTable& m_party;
};

void planOffices(ImportPlan& plan, const SourceTable& branches, Offices& offices)
{
    MasterTarget& target = plan.target(QStringLiteral("MMFirmms"), QStringLiteral("OfficeID"),
                                       {QStringLiteral("OfficeID"), QStringLiteral("Name")});
    for (int r = 0; r < branches.rowCount(); ++r) {
        const QString id = QString::number(r + 1);
        const QString name = branches.text(r, QStringLiteral("BRANCH"));
        plan.add(target, {id, name}, branches.at(r));
        plan.taken(branches);
        offices.add(name, id);
    }
    // Offices the society keeps already serve the members of a branch this
    // run does not write.
    QSqlQuery q = plan.session().db().query(QStringLiteral("SELECT OfficeID, Name FROM MMFirmms ORDER BY OfficeID"));
    while (q.next())
        offices.add(q.value(1).toString(), q.value(0).toString());
}

void planParties(ImportPlan& plan, const SourceTable& party, const Offices& offices, FormerLoanFigures& figures)
{
    const QString none = QStringLiteral("");
    const QVariant opened = dateParam(kOpeningDay);
    Parties p(plan, party);
    MasterTarget& members = plan.target(
        QStringLiteral("MMMember"), QStringLiteral("Mno"),
        {QStringLiteral("Mno"),       QStringLiteral("Name"),      QStringLiteral("RAddress"),
         QStringLiteral("RPhone1"),   QStringLiteral("RPhone2"),   QStringLiteral("OAddress"),
         QStringLiteral("OPhone1"),   QStringLiteral("OPhone2"),   QStringLiteral("BirthDate"),
         QStringLiteral("EmpNo"),     QStringLiteral("BRANCH"),    QStringLiteral("Age"),
         QStringLiteral("BType"),     QStringLiteral("MIncome"),   QStringLiteral("Op_Dt"),
         QStringLiteral("Nominee"),   QStringLiteral("Nominee1"),  QStringLiteral("Nominee2"),
         QStringLiteral("Nominee3"),  QStringLiteral("NAge"),      QStringLiteral("NAge1"),
         QStringLiteral("NAge2"),     QStringLiteral("NAge3"),     QStringLiteral("NRelation"),
         QStringLiteral("NRelation1"), QStringLiteral("NRelation2"), QStringLiteral("NRelation3"),
         QStringLiteral("Op_Baldue"), QStringLiteral("Niddhi"),    QStringLiteral("ExtDetail"),
         QStringLiteral("OID1")});
    const int niddhi = int(members.columns.indexOf(QStringLiteral("Niddhi")));
    MasterTarget& compulsory = plan.target(
        QStringLiteral("CsavMast"), QStringLiteral("CsNo"),
        {QStringLiteral("CsNo"), QStringLiteral("MemNo"), QStringLiteral("Op_Baldue"), QStringLiteral("Op_Dt"),
         QStringLiteral("MonthlyAmt")});
    MasterTarget& loans = plan.target(
        QStringLiteral("LoanMast"), QStringLiteral("Lno"),
        {QStringLiteral("Lno"), QStringLiteral("Mno"), QStringLiteral("Op_Baldue"), QStringLiteral("LoanType"),
         QStringLiteral("Jamin1"), QStringLiteral("Jamin2"), QStringLiteral("TMno"), QStringLiteral("tJamin1"),
         QStringLiteral("tJamin2"), QStringLiteral("SecDate"), QStringLiteral("Sec_Amt"), QStringLiteral("LoanAmt"),
         QStringLiteral("InstAmt"), QStringLiteral("Op_InsPaid"), QStringLiteral("LimitMonth"),
         QStringLiteral("ExtDetail"), QStringLiteral("Roi"), QStringLiteral("Op_PaidOut")});
    const QStringList deposit{QStringLiteral("Sno"),     QStringLiteral("MemNo"),  QStringLiteral("Op_Baldue"),
                              QStringLiteral("Name"),    QStringLiteral("Address"), QStringLiteral("Phone1"),
                              QStringLiteral("Phone2"),  QStringLiteral("Op_Dt")};
    MasterTarget& saving = plan.target(
        QStringLiteral("SaveMast"), QStringLiteral("Sno"),
        deposit + QStringList{QStringLiteral("BDate"), QStringLiteral("AType"), QStringLiteral("Operated")});
    MasterTarget& special = plan.target(QStringLiteral("OMSaveMast"), QStringLiteral("Sno"), deposit);
    MasterTarget& dividend = plan.target(QStringLiteral("DSaveMast"), QStringLiteral("Sno"), deposit);

    // The Nidhi balances, applied once every member is planned: the later
    // row of a member stands.
    struct Nidhi {
        QString mno;
        double amount;
        int row;
    };
    QList<Nidhi> nidhi;

    for (int r = 0; r < party.rowCount(); ++r) {
        plan.inHand(party.text(r, QStringLiteral("SSNO")));
        if (party.number(r, QStringLiteral("SSNO")) <= 0) {
            plan.skipped(party, QStringLiteral("no member number"));
            continue;
        }
        const double head = party.number(r, QStringLiteral("HCode"));
        const bool converted = head == kMember || head == kCompulsorySaving || head == kLoan || head == kSaving ||
                               head == kSpecialSaving || head == kDividendSaving || head == kNidhi;
        if (!converted) {
            plan.skipped(party, QStringLiteral("head not converted"));
            continue;
        }
        const PaddedNo no = padAccountNoQuietly(party.text(r, QStringLiteral("SSNO")), 6, plan.session().isEnglish());
        if (no.fault != PaddedNo::Fault::None) {
            plan.skipped(party, QStringLiteral("member number of more than six characters"));
            plan.note(QStringLiteral("%1: the member number \"%2\" is no number of six characters; the row is not "
                                     "written.")
                          .arg(party.at(r).where(), no.text));
            continue;
        }
        const QString mno = no.text;
        const double balance = p.opening(r);
        if (head == kNidhi) {
            nidhi << Nidhi{mno, balance, r};
            continue;
        }
        plan.taken(party);
        if (head == kMember) {
            const QString branch = p.text(r, "BRANCH");
            plan.add(members,
                     {mno, p.text(r, "Alias"), p.address(r, "Ad1", "Ad2", "Ad3", "City", "PIN"),
                      p.phone(r, "PHONE_R", true), none, p.address(r, "CAd1", "CAd2", "CAd3", "CCity", "CPIN"),
                      p.phone(r, "PHONE_O", true), none, dateParam(party.dateAfter1900(r, QStringLiteral("BD"))),
                      party.number(r, QStringLiteral("EmpNo")), branch, 0.0, none, 0.0,
                      dateParam(party.dateAfter1900(r, QStringLiteral("JOINDT"))), none, none, none, none, 0.0, 0.0,
                      0.0, 0.0, none, none, none, none, balance, 0.0,
                      party.text(r, QStringLiteral("THARAVNO")), offices.SorvetaOfficeId(branch)},
                     party.at(r));
            plan.amountRead(QStringLiteral("MMMember.Op_Baldue"), balance);
        } else if (head == kCompulsorySaving) {
            plan.add(compulsory, {mno, mno, balance, opened, 0.0}, party.at(r));
            plan.amountRead(QStringLiteral("CsavMast.Op_Baldue"), balance);
        } else if (head == kLoan) {
            figures.loan(plan, mno, 0.0, balance, 0.0, true, party.at(r),
                         {QString(), QStringLiteral("OPENING"), QString()});
            plan.add(loans,
                     {mno, mno, balance, kLoanProduct, none, none, 0.0, 0.0, 0.0, opened, 0.0, 0.0, 0.0, 0.0, 60.0,
                      none, 0.0,
                      // The former files hold no sanction, nor what was paid
                      // out: the loan is taken as paid out what it owes.
                      balance},
                     party.at(r));
            plan.amountRead(QStringLiteral("LoanMast.Op_Baldue"), balance);
        } else {
            const QString address = p.address(r, "Ad1", "Ad2", "Ad3", "City", "PIN");
            const QVariantList values{mno,     mno,  balance, p.text(r, "Alias"), address,
                                      p.phone(r, "PHONE_R", head == kDividendSaving), none, opened};
            MasterTarget& target = head == kSaving ? saving : head == kSpecialSaving ? special : dividend;
            if (head == kSaving)
                plan.add(target,
                         values + QVariantList{dateParam(party.dateAfter1900(r, QStringLiteral("BD"))),
                                               QStringLiteral("Individual"), QStringLiteral("Self")},
                         party.at(r));
            else
                plan.add(target, values, party.at(r));
            plan.amountRead(target.table + QStringLiteral(".Op_Baldue"), balance);
        }
    }

    QHash<QString, int> memberRow;
    for (int i = 0; i < members.rows.size(); ++i)
        memberRow.insert(folded(members.rows[i].value(0).toString()), i);
    QHash<QString, double> standing;
    for (const Nidhi& n : std::as_const(nidhi)) {
        plan.inHand(QStringLiteral("Nidhi ") + party.text(n.row, QStringLiteral("SSNO")));
        const auto row = memberRow.constFind(folded(n.mno));
        if (row == memberRow.constEnd()) {
            plan.skipped(party, QStringLiteral("Nidhi balance of no member"));
            plan.note(QStringLiteral("%1: the Nidhi balance %2 of member %3 is left out: the run writes no such "
                                     "member.")
                          .arg(party.at(n.row).where(), QString::number(n.amount, 'f', 2), n.mno));
            continue;
        }
        plan.taken(party);
        members.rows[*row][niddhi] = n.amount;
        standing.insert(folded(n.mno), n.amount);
    }
    for (const double amount : std::as_const(standing))
        plan.amountRead(QStringLiteral("MMMember.Niddhi"), amount);

    if (!loans.rows.isEmpty()
        && plan.session().db().scalar(QStringLiteral("SELECT 1 FROM Lo_Multi WHERE Name = ?"), {kLoanProduct}).isNull())
        plan.note(QStringLiteral("The loans stand under the product \"%1\", which Lo_Multi does not hold yet.")
                      .arg(kLoanProduct));
    plan.note(QStringLiteral("Changeover: the balances brought forward stand as on %1.")
                  .arg(kOpeningDay.toString(QStringLiteral("dd/MM/yyyy"))));
}

void planLedger(ImportPlan& plan, const SourceTable& ledger, const SourceTable& party, const SourceTable& aheads)
{
    const QHash<double, QString> parties = firstByNumber(party, QStringLiteral("PCODE"), QStringLiteral("SSNO"));
    const QHash<double, QString> heads = firstByNumber(aheads, QStringLiteral("HCODE"), QStringLiteral("HNAME"));
    QSet<QString> headsKept;
    QSqlQuery q = plan.session().db().query(QStringLiteral("SELECT Name FROM Acc_Mast"));
    while (q.next())
        headsKept.insert(folded(q.value(0).toString()));
    QStringList headsMissing;
    int sideless = 0;
    double sidelessAmount = 0;

    // The books stand without one posting: a value of it that cannot be
    // read leaves it out, and with it the rest of a voucher it leaves out of
    // balance.
    QList<ImportPlan::RecordOfVoucher> leftOut;
    plan.legsOfVouchers(ledger.name());
    for (int r = 0; r < ledger.rowCount(); ++r) {
        TranRow row;
        bool sidelessRow = false;
        const bool planned = plan.planRecord(ledger, r, [&] {
            row = TranRow();
            sidelessRow = false;
            row.Rec_No = ledger.number(r, QStringLiteral("extVno"));
            const double partyCode = ledger.number(r, QStringLiteral("PCODE"));
            plan.inHand(QStringLiteral("%1-%2").arg(QString::number(ledger.number(r, QStringLiteral("LEDSR")), 'g', 15),
                                                   QString::number(partyCode, 'g', 15)));
            if (partyCode > 0) {
                const PaddedNo no =
                    padAccountNoQuietly(SorvetaPartyNumber(parties, partyCode), 6, plan.session().isEnglish());
                if (no.fault == PaddedNo::Fault::None)
                    row.AcNo = no.text.isNull() ? QStringLiteral("") : no.text;
                else
                    plan.note(QStringLiteral("%1: the member number \"%2\" of its party is no number of six "
                                             "characters; the row names no account.")
                                  .arg(ledger.at(r).where(), no.text));
            }
            row.TranDate = ledger.dateAfter1900(r, QStringLiteral("Date"));
            row.TranType = QStringLiteral("");
            const QString side = ledger.text(r, QStringLiteral("TRTYPE"));
            const double amount = roundPaise(ledger.number(r, QStringLiteral("Amt")));
            if (side == QLatin1String("C"))
                row.Cr_Amt = amount;
            else if (side == QLatin1String("D"))
                row.Dr_Amt = amount;
            else
                sidelessRow = true;
            row.Cr_Ac = SorvetaHeadName(heads, ledger.number(r, QStringLiteral("HCode")));
            row.Narration = ledger.text(r, QStringLiteral("NOTE"));
            row.Chq_No = ledger.text(r, QStringLiteral("ChqNo"));
            row.BankName = row.BranchNm = row.Payment = QStringLiteral("");
            row.Sid = 0;
            row.M_Type = row.RptMod = kindOfHead(ledger.number(r, QStringLiteral("HCode")));
            writtenAsPayout(row);
            plan.addLedgerRow(row, ledger.at(r));
            plan.taken(ledger);
            plan.amountRead(QStringLiteral("TranMast"), row.Cr_Amt);
            plan.amountRead(QStringLiteral("TranMast"), row.Dr_Amt);
            plan.headMoved(row.Cr_Ac, row.Cr_Amt - row.Dr_Amt);
        });
        if (!planned) {
            // Its voucher: its number and day, as far as they can be read.
            RecordFaults number, day, faults;
            ImportPlan::RecordOfVoucher v{ledger.at(r), 0, {}, {}};
            v.number = number.read(QString(), [&] { return ledger.number(r, QStringLiteral("extVno")); });
            v.day = day.read(QString(), [&] { return ledger.dateAfter1900(r, QStringLiteral("Date")); });
            v.numberRead = !number.any();
            v.dayRead = !day.any();
            const double net = faults.read(QString(), [&] {
                const QString side = ledger.text(r, QStringLiteral("TRTYPE"));
                const double amount = roundPaise(ledger.number(r, QStringLiteral("Amt")));
                return side == QLatin1String("C") ? amount : side == QLatin1String("D") ? -amount : 0.0;
            });
            if (!faults.any())
                v.net = net;
            leftOut << v;
            continue;
        }
        if (sidelessRow) {
            ++sideless;
            sidelessAmount += roundPaise(ledger.number(r, QStringLiteral("Amt")));
        }
        if (!row.Cr_Ac.isEmpty() && !headsKept.contains(folded(row.Cr_Ac))) {
            headsKept.insert(folded(row.Cr_Ac));
            headsMissing << QStringLiteral("\"%1\"").arg(row.Cr_Ac);
        }
    }
    plan.leaveOutVouchersLeftShort(ledger.name(), leftOut);
    if (sideless > 0)
        plan.note(QStringLiteral("LEDGER: %1 postings whose TRTYPE is neither \"C\" nor \"D\" are written without an "
                                 "amount (%2 in the former ledger).")
                      .arg(sideless)
                      .arg(QString::number(roundPaise(sidelessAmount), 'f', 2)));
    if (!headsMissing.isEmpty())
        plan.note(QStringLiteral("Heads the ledger names that Acc_Mast does not hold: %1.")
                      .arg(headsMissing.join(QStringLiteral(", "))));
}

} // namespace

const ImportKind& sorvetaConversion()
{
    static const ImportKind kind{QStringLiteral("SORVETA"), QStringLiteral("Sorveta"), QStringLiteral("OVER")};
    return kind;
}

ImportReport ConvertSorveta(Session& session, const QString& folder)
{
    return runImport(session, sorvetaConversion(), folder, [](ImportPlan& plan, ImportSource& source) {
        // Every former table is found before anything is planned.
        const SourceTable party = source.open(
            QStringLiteral("PARTY"),
            {QStringLiteral("SSNO"),    QStringLiteral("HCode"),   QStringLiteral("Alias"),  QStringLiteral("Ad1"),
             QStringLiteral("Ad2"),     QStringLiteral("Ad3"),     QStringLiteral("City"),   QStringLiteral("PIN"),
             QStringLiteral("PHONE_R"), QStringLiteral("CAd1"),    QStringLiteral("CAd2"),   QStringLiteral("CAd3"),
             QStringLiteral("CCity"),   QStringLiteral("CPIN"),    QStringLiteral("PHONE_O"), QStringLiteral("BD"),
             QStringLiteral("EmpNo"),   QStringLiteral("BRANCH"),  QStringLiteral("JOINDT"), QStringLiteral("OPENING"),
             QStringLiteral("THARAVNO"), QStringLiteral("PCODE")});
        const SourceTable ledger = source.open(
            QStringLiteral("LEDGER"),
            {QStringLiteral("LEDSR"), QStringLiteral("PCODE"), QStringLiteral("extVno"), QStringLiteral("Date"),
             QStringLiteral("TRTYPE"), QStringLiteral("Amt"), QStringLiteral("HCode"), QStringLiteral("NOTE"),
             QStringLiteral("ChqNo")});
        const SourceTable branches = source.open(QStringLiteral("BRANCH"), {QStringLiteral("BRANCH")});
        const SourceTable aheads = source.open(QStringLiteral("AHEAD"), {QStringLiteral("HCODE"), QStringLiteral("HNAME")});

        Offices offices;
        planOffices(plan, branches, offices);
        // The loans' figures, which the ledger's loan rows are held to.
        FormerLoanFigures figures;
        planParties(plan, party, offices, figures);
        planLedger(plan, ledger, party, aheads);
        figures.checkOnceHeld(plan, QStringLiteral("Amt"));
    });
}

} // namespace kovira
