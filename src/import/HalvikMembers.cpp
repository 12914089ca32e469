// The members of the Halvik society's parties and their opening accounts.

#include "core/NumberFormat.h"
#include "import/HalvikSteps.h"
#include "import/ImportLoans.h"
#include "platform/db/StoredDate.h"

namespace kovira::halvik {

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

QStringList columns(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* n : names)
        list << s(n);
    return list;
}

} // namespace

void planMembers(ImportPlan& plan, const SourceTable& party, Holders& holders, FormerLoanFigures& figures)
{
    MasterTarget& members = plan.target(
        s("MMMember"), s("Mno"),
        columns({"Mno", "Name", "RAddress", "RPhone1", "RPhone2", "BirthDate", "PDate", "EmpNo", "BRANCH", "Age",
                 "BType", "MIncome", "Op_Dt", "Nominee", "NAge", "NRelation", "Nominee1", "NAge1", "NRelation1",
                 "Nominee2", "NAge2", "NRelation2", "Nominee3", "NAge3", "NRelation3", "Niddhi", "Op_Baldue"}));
    MasterTarget& loans = plan.target(
        s("LoanMast"), s("Lno"),
        columns({"LoanType", "Lno", "Mno", "Jamin1", "Jamin2", "JName1", "JName2", "TMno", "tJamin1", "tJamin2",
                 "SecDate", "Sec_Amt", "LoanAmt", "InstAmt", "Op_Baldue", "Op_InsPaid", "LimitMonth", "ExtDetail",
                 "Roi", "Op_PaidOut"}));
    MasterTarget& compulsory =
        plan.target(s("CsavMast"), s("CsNo"), columns({"CsNo", "MemNo", "Op_Dt", "Op_Baldue", "MonthlyAmt"}));
    MasterTarget& saving = plan.target(s("SaveMast"), s("Sno"),
                                       columns({"Sno", "MemNo", "Name", "BDate", "Address", "Phone1", "Phone2",
                                                "Op_Dt", "AType", "Operated", "Op_Baldue"}));
    MasterTarget& special = plan.target(
        s("OMSaveMast"), s("Sno"), columns({"Sno", "MemNo", "Name", "Address", "Phone1", "Phone2", "Op_Dt", "Op_Baldue"}));

    const QVariant opened = dateParam(kOpeningDay);
    const QString crlf = QStringLiteral("\r\n");
    auto amount = [&](int r, const char* field) { return roundPaise(party.number(r, s(field))); };
    auto trimmed = [&](int r, const char* field) { return party.text(r, s(field)).trimmed(); };

    for (int r = 0; r < party.rowCount(); ++r) {
        plan.inHand(party.text(r, s("Code")));
        const SourceRow origin = party.at(r);
        const QString nDigits = memberDigits(party, r, s("NCod"));
        const QString digits = memberDigits(party, r, s("Cod"));
        if (nDigits.isEmpty() && digits.isEmpty()) {
            plan.skipped(party, QStringLiteral("no member number"));
            continue;
        }
        const QString name = cleanName(party.text(r, s("Name")));
        const QString address = trimmed(r, "Add1") + crlf + trimmed(r, "Add2") + crlf + trimmed(r, "City");
        const QVariant born = dateParam(party.dateAfter1900(r, s("BDT")));
        auto member = [&](const QString& mno, double fund, double share) {
            plan.add(members,
                     {mno, name, address, s(""), s(""), born, dateParam(party.dateAfter1900(r, s("RDT"))),
                      party.number(r, s("SrNo")), trimmed(r, "BRANCH"), 0.0, s(""), 0.0, opened, trimmed(r, "Nom1"),
                      party.number(r, s("Age1")), trimmed(r, "Rel1"), trimmed(r, "Nom2"), party.number(r, s("Age2")),
                      trimmed(r, "Rel2"), trimmed(r, "Nom3"), party.number(r, s("Age3")), trimmed(r, "Rel3"),
                      trimmed(r, "Nom4"), party.number(r, s("Age4")), trimmed(r, "Rel4"), fund, share},
                     origin);
            holders.member(mno, name);
            plan.amountRead(s("MMMember.Niddhi"), fund);
            plan.amountRead(s("MMMember.Op_Baldue"), share);
        };
        bool taken = false;
        if (!nDigits.isEmpty()) {
            const QString mno = paddedNumber(plan, party, r, s("NCod"), nDigits, 5, s("N"));
            if (!mno.isEmpty()) {
                member(mno, amount(r, "NM"), 0.0);
                taken = true;
            }
        }
        const QString no = digits.isEmpty() ? QString() : paddedNumber(plan, party, r, s("Cod"), digits, 6);
        if (!no.isEmpty()) {
            member(no, amount(r, "SM"), amount(r, "Share"));
            taken = true;

            const double lent = amount(r, "LoanAmt");
            const double paidOut = figures.loan(plan, no, lent, amount(r, "Dhiran"), amount(r, "DHInst"), true, origin,
                                                {s("LoanAmt"), s("Dhiran"), s("DHInst")});
            plan.add(loans,
                     {s("MEMBER LOAN"), no, no, s(""), s(""), trimmed(r, "Jamin1"), trimmed(r, "Jamin2"), 0.0, 0.0,
                      0.0, opened, lent, lent, amount(r, "DHInst"), amount(r, "Dhiran"), 0.0, 60.0,
                      trimmed(r, "Purpose"), 0.0, paidOut},
                     origin);
            holders.loan(no, no);
            plan.amountRead(s("LoanMast.Op_Baldue"), amount(r, "Dhiran"));

            plan.add(compulsory, {no, no, opened, amount(r, "FB"), 0.0}, origin);
            holders.compulsory(no, no);
            plan.amountRead(s("CsavMast.Op_Baldue"), amount(r, "FB"));

            plan.add(saving,
                     {no, no, name, born, address, s(""), s(""), opened, s("Individual"), s("Self"),
                      amount(r, "SAVINGS")},
                     origin);
            holders.saving(no, name);
            plan.amountRead(s("SaveMast.Op_Baldue"), amount(r, "SAVINGS"));

            plan.add(special, {no, no, name, address, s(""), s(""), opened, amount(r, "MF")}, origin);
            holders.special(no, name);
            plan.amountRead(s("OMSaveMast.Op_Baldue"), amount(r, "MF"));
        }
        if (taken)
            plan.taken(party);
        else
            plan.skipped(party, QStringLiteral("member number too long"));
    }
}

} // namespace kovira::halvik
