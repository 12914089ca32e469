#include "import/ConvertQtv.h"

#include "core/NumberFormat.h"
#include "import/ImportLoans.h"
#include "platform/db/StoredDate.h"

#include <cmath>

namespace kovira {

namespace {

// The day the society's books changed over: every loan's interest stands
// paid up to it.
const QDate kLoansInterestPaidTo(2010, 3, 31);

// The four loans of a member record: the type, the letter of its number, the
// journal code of its accounts and the fields of its figures.
struct LoanGroup {
    const char* type;
    char letter;
    qint16 code;
    const char* date;
    const char* amount;
    const char* instalment;
    const char* balance;
    const char* months;
};
const LoanGroup kLoans[] = {
    {"ORDINERY FINANCE", 'O', 5001, "MAEODT", "MAEOMT", "MAEOIS", "MAEOFA", "MAEOIA"},
    {"SEASONABLE FINANCE", 'S', 5002, "MAESDT", "MAESMT", "MAESIS", "MAESFA", "MAESIA"},
    {"CONSUMERS FINANCE", 'C', 5003, "MAECDT", "MAECMT", "MAECIS", "MAECFA", "MAECIA"},
    {"HOUSING LOAN", 'H', 5004, "MAEHDT1", "MAEHMT1", "MAEHIS1", "MAEHFA1", "MAEHIA1"},
};

constexpr int kMemberWidth = 6;
constexpr int kLoanWidth = 5;  // after the loan's letter

QString f(const char* name)
{
    return QString::fromLatin1(name);
}

// A field that must hold a whole number, as a code: an empty field, a text
// that is no number, or a fraction refuses the row.
double wholeNumber(const SourceTable& table, int row, const QString& field)
{
    const QVariant v = table.value(row, field);
    bool ok = !v.isNull();
    double n = 0;
    if (ok && v.typeId() == QMetaType::QByteArray)
        n = sourceText(v).trimmed().toDouble(&ok);
    else if (ok)
        n = v.toDouble(&ok);
    if (!ok || !std::isfinite(n) || n != std::floor(n))
        throw ImportRowRefused(table.at(row), QStringLiteral("%1 \"%2\" is no code").arg(field, table.text(row, field)));
    return n;
}

// A member code written as the decimal digits of its number.
QString memberCode(const SourceTable& table, int row, const QString& field, double code)
{
    if (code < 0 || code != std::floor(code) || code >= 1e15)
        throw ImportRowRefused(table.at(row),
                               QStringLiteral("%1 \"%2\" is no member code").arg(field, table.text(row, field)));
    return QString::number(qint64(code));
}

// The account number of a member's account of a code; "" for a code that
// names no account, nullopt when the member code is too long for the loans'
// numbers (such a member's records are not written, so none of its accounts
// stands).
std::optional<QString> holderAccount(qint16 code, const QString& member)
{
    const bool named = code == 1001 || code == 1007 || code == 1009 || (code >= 5001 && code <= 5004);
    if (!named)
        return QStringLiteral("");
    if (member.size() > kLoanWidth)
        return std::nullopt;
    for (const LoanGroup& loan : kLoans)
        if (loan.code == code)
            return QString(QLatin1Char(loan.letter) + padAccountNoQuietly(member, kLoanWidth, true).text);
    return padAccountNoQuietly(member, kMemberWidth, true).text;
}

// The party names of MAPRTY by code, the first row of a code standing.
QHash<double, QString> partyNames(const SourceTable& parties)
{
    QHash<double, QString> names;
    for (int r = 0; r < parties.rowCount(); ++r)
        if (!parties.isNull(r, QStringLiteral("PRTCOD"))) {
            const double code = parties.number(r, QStringLiteral("PRTCOD"));
            if (!names.contains(code))
                names.insert(code, parties.text(r, QStringLiteral("PRTNAM")));
        }
    return names;
}

QString QtvPartyName(const QHash<double, QString>& names, qint16 code)
{
    return names.value(double(code), QStringLiteral(""));
}

// The voucher of a journal record left out: its number and day, as far as
// they can be read, and what it would have moved the voucher by.
ImportPlan::RecordOfVoucher voucherOf(const SourceTable& journal, int r)
{
    RecordFaults number, day, faults;
    ImportPlan::RecordOfVoucher v;
    v.origin = journal.at(r);
    v.number = number.read(QString(), [&] { return journal.number(r, QStringLiteral("TRSRNO")); });
    v.day = day.read(QString(), [&] { return journal.dateAfter1900(r, QStringLiteral("TRDATE")); });
    v.numberRead = !number.any();
    v.dayRead = !day.any();
    const double net = faults.read(QString(), [&] {
        return roundPaise(journal.number(r, QStringLiteral("TRCAMT"))) - roundPaise(journal.number(r, QStringLiteral("TRDAMT")));
    });
    if (!faults.any())
        v.net = net;
    return v;
}

void planJournal(ImportPlan& plan, const SourceTable& journal, const QHash<double, QString>& parties)
{
    int headless = 0;
    // The books stand without one row: a value of it that cannot be read
    // leaves it out, and with it the rest of a voucher it leaves out of
    // balance.
    QList<ImportPlan::RecordOfVoucher> leftOut;
    plan.legsOfVouchers(journal.name());
    for (int r = 0; r < journal.rowCount(); ++r) {
        TranRow row;
        const bool planned = plan.planRecord(journal, r, [&] {
            // The caption reads the record's values as the row does: one that
            // cannot be read leaves out the record alone.
            plan.inHand(journal.text(r, QStringLiteral("TRDATE")) + QStringLiteral(" - ")
                        + journal.text(r, QStringLiteral("TRECOD")));
            row = TranRow();
            const double coded = wholeNumber(journal, r, QStringLiteral("TRCODE"));
            if (coded < -32768 || coded > 32767)
                throw ImportRowRefused(journal.at(r), QStringLiteral("TRCODE %1 is no account code").arg(coded));
            const auto code = qint16(coded);
            row.Rec_No = journal.number(r, QStringLiteral("TRSRNO"));
            const double holder = journal.number(r, QStringLiteral("TRECOD"));
            if (holder != 0) {
                const QString member = memberCode(journal, r, QStringLiteral("TRECOD"), holder);
                const std::optional<QString> account = holderAccount(code, member);
                if (!account)
                    plan.note(QStringLiteral("%1: the member code %2 is longer than the numbers hold (five digits "
                                             "after the loan's letter), so the row's account cannot be told.")
                                  .arg(journal.at(r).where(), member));
                else if (!account->isEmpty())
                    row.AcNo = *account;
            }
            row.TranDate = journal.dateAfter1900(r, QStringLiteral("TRDATE"));
            row.TranType = QStringLiteral("");
            row.Dr_Amt = roundPaise(journal.number(r, QStringLiteral("TRDAMT")));
            row.Cr_Amt = roundPaise(journal.number(r, QStringLiteral("TRCAMT")));
            row.Cr_Ac = QtvPartyName(parties, code);
            const QString second = journal.text(r, QStringLiteral("TRPRT2"));
            row.Narration = journal.text(r, QStringLiteral("TRPRT1"));
            if (!second.isEmpty())
                row.Narration += QStringLiteral(", ") + second;
            row.Chq_No = row.BankName = row.BranchNm = row.Payment = QStringLiteral("");
            row.Sid = 0;
            row.M_Type = row.RptMod = QtvAccountKind(code);
            writtenAsPayout(row);
            plan.addLedgerRow(row, journal.at(r), QStringLiteral("TRDATE"));
            plan.taken(journal);
            plan.amountRead(QStringLiteral("TranMast"), row.Cr_Amt);
            plan.amountRead(QStringLiteral("TranMast"), row.Dr_Amt);
            plan.headMoved(row.Cr_Ac, row.Cr_Amt - row.Dr_Amt);
        });
        if (planned)
            headless += row.Cr_Ac.isEmpty() ? 1 : 0;
        else
            leftOut << voucherOf(journal, r);
    }
    plan.leaveOutVouchersLeftShort(journal.name(), leftOut);
    if (headless > 0)
        plan.note(QStringLiteral("JTRN99: %1 rows whose code names no party in MAPRTY are written without a head.")
                      .arg(headless));
}

void planLoanTypes(ImportPlan& plan)
{
    MasterTarget& types = plan.target(QStringLiteral("Lo_Multi"), QStringLiteral("Code"),
                                      {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("LoanPost")});
    int code = 0;
    for (const LoanGroup& loan : kLoans) {
        ++code;
        plan.add(types, {code, f(loan.type), f(loan.type)}, {QStringLiteral("Lo_Multi"), code});
    }
}

void planHeads(ImportPlan& plan, const SourceTable& parties)
{
    MasterTarget& heads = plan.target(QStringLiteral("Acc_Mast"), QStringLiteral("Name"),
                                      {QStringLiteral("Name"), QStringLiteral("AType"), QStringLiteral("AliasName"),
                                       QStringLiteral("Op_Dr"), QStringLiteral("Op_Cr")});
    for (int r = 0; r < parties.rowCount(); ++r) {
        const QString name = parties.text(r, QStringLiteral("PRTNAM"));
        const double opening = roundPaise(parties.number(r, QStringLiteral("OPNBAL")));
        if (name.trimmed().isEmpty()) {
            plan.skipped(parties, QStringLiteral("no name"));
            if (opening != 0)
                plan.note(QStringLiteral("%1: a party without a name holds an opening balance of %2; left out.")
                              .arg(parties.at(r).where(), QString::number(opening, 'f', 2)));
            continue;
        }
        // A debit balance stands below 0 in the former books.
        const double opDr = opening < 0 ? -opening : 0;
        const double opCr = opening > 0 ? opening : 0;
        plan.add(heads, {name, QStringLiteral("Expense"), QStringLiteral(""), opDr, opCr}, parties.at(r));
        plan.taken(parties);
        plan.amountRead(QStringLiteral("Acc_Mast.Op_Dr"), opDr);
        plan.amountRead(QStringLiteral("Acc_Mast.Op_Cr"), opCr);
        plan.headMoved(name, opCr - opDr);
    }
}

void planOffices(ImportPlan& plan, const SourceTable& branches)
{
    MasterTarget& offices = plan.target(QStringLiteral("MMFirmms"), QStringLiteral("OfficeID"),
                                        {QStringLiteral("OfficeID"), QStringLiteral("Name")});
    for (int r = 0; r < branches.rowCount(); ++r) {
        const QString id = branches.text(r, QStringLiteral("BrCode")).trimmed();
        if (id.isEmpty()) {
            plan.skipped(branches, QStringLiteral("no code"));
            continue;
        }
        plan.add(offices, {id, branches.text(r, QStringLiteral("brName"))}, branches.at(r));
        plan.taken(branches);
    }
}

void planMembers(ImportPlan& plan, const SourceTable& members, FormerLoanFigures& figures)
{
    const QString none = QStringLiteral("");
    MasterTarget& member = plan.target(
        QStringLiteral("MMMember"), QStringLiteral("Mno"),
        {QStringLiteral("Mno"),      QStringLiteral("OID1"),      QStringLiteral("OID2"),
         QStringLiteral("EmpNo"),    QStringLiteral("Name"),      QStringLiteral("RAddress"),
         QStringLiteral("RPhone1"),  QStringLiteral("RPhone2"),   QStringLiteral("OAddress"),
         QStringLiteral("OPhone1"),  QStringLiteral("OPhone2"),   QStringLiteral("Age"),
         QStringLiteral("Nominee"),  QStringLiteral("BType"),     QStringLiteral("MIncome"),
         QStringLiteral("Op_Dt"),    QStringLiteral("Op_Baldue"), QStringLiteral("Niddhi"),
         QStringLiteral("RVillage"), QStringLiteral("RDistrict"), QStringLiteral("OVillage"),
         QStringLiteral("ODistrict"), QStringLiteral("BGroop"),   QStringLiteral("PDate"),
         QStringLiteral("BirthDate"), QStringLiteral("NAge"),     QStringLiteral("NRelation"),
         QStringLiteral("ExtDetail"), QStringLiteral("ByCast")});
    MasterTarget& loans = plan.target(
        QStringLiteral("LoanMast"), QStringLiteral("Lno"),
        {QStringLiteral("LoanType"),   QStringLiteral("Lno"),       QStringLiteral("FrmAcNo"),
         QStringLiteral("FrmType"),    QStringLiteral("Mno"),       QStringLiteral("Jamin1"),
         QStringLiteral("Jamin2"),     QStringLiteral("TMno"),      QStringLiteral("tJamin1"),
         QStringLiteral("tJamin2"),    QStringLiteral("SecDate"),   QStringLiteral("InstFrom"),
         QStringLiteral("Sec_Amt"),    QStringLiteral("LoanAmt"),   QStringLiteral("InstAmt"),
         QStringLiteral("Op_Baldue"),  QStringLiteral("Op_Int"),    QStringLiteral("Op_IntRecd"),
         QStringLiteral("Op_InsPaid"), QStringLiteral("LimitMonth"), QStringLiteral("Roi"),
         QStringLiteral("Ref_Name"),   QStringLiteral("LastIntDate"), QStringLiteral("ExtDetail"),
         QStringLiteral("OInstAmt"),   QStringLiteral("DailyDepoLoanNo"), QStringLiteral("Op_PaidOut")});
    MasterTarget& compulsory = plan.target(
        QStringLiteral("CsavMast"), QStringLiteral("CsNo"),
        {QStringLiteral("CsNo"), QStringLiteral("MemNo"), QStringLiteral("Op_Dt"), QStringLiteral("MonthlyAmt"),
         QStringLiteral("Roi"), QStringLiteral("Op_Baldue"), QStringLiteral("ExtDetail"),
         QStringLiteral("CertSerialNo"), QStringLiteral("RegPno")});
    MasterTarget& saving = plan.target(
        QStringLiteral("SaveMast"), QStringLiteral("Sno"),
        {QStringLiteral("Sno"), QStringLiteral("MemNo"), QStringLiteral("AType"), QStringLiteral("Operated"),
         QStringLiteral("Op_Dt"), QStringLiteral("Op_Baldue"), QStringLiteral("Roi"), QStringLiteral("ExtDetail"),
         QStringLiteral("MonthlyAmt"), QStringLiteral("Name")});
    MasterTarget& holder = plan.target(
        QStringLiteral("FDMember"), QStringLiteral("AcNo"),
        {QStringLiteral("AcNo"), QStringLiteral("MemNo"), QStringLiteral("Name"), QStringLiteral("Name1"),
         QStringLiteral("Name2"), QStringLiteral("Name3"), QStringLiteral("Name4"), QStringLiteral("Address"),
         QStringLiteral("Phone1"), QStringLiteral("Phone2"), QStringLiteral("Nominee"), QStringLiteral("Op_Dt")});

    for (int r = 0; r < members.rowCount(); ++r) {
        const SourceRow origin = members.at(r);
        const QString code = memberCode(members, r, QStringLiteral("EmCode"),
                                        wholeNumber(members, r, QStringLiteral("EmCode")));
        plan.inHand(padAccountNoQuietly(code, kMemberWidth, true).text);
        if (code.size() > kLoanWidth) {
            plan.skipped(members, QStringLiteral("member code too long"));
            plan.note(QStringLiteral("%1: the member code %2 is longer than the numbers hold (five digits after the "
                                     "loan's letter); its member, loans and deposits are not written.")
                          .arg(origin.where(), code));
            continue;
        }
        plan.taken(members);
        const QString mno = padAccountNoQuietly(code, kMemberWidth, true).text;
        const QString name = members.text(r, QStringLiteral("MAENAM"));
        const QString nominee = members.text(r, QStringLiteral("NONAME"));
        // A joining date the former file lacks stays empty, in the member
        // row as in its accounts.
        const QVariant joined = dateParam(members.dateAfter1900(r, QStringLiteral("MAJNDT")));
        auto day = [&](const QString& field) { return dateParam(members.dateAfter1900(r, field)); };
        auto balance = [&](const QString& field) { return roundPaise(std::fabs(members.number(r, field))); };

        const double age = members.number(r, QStringLiteral("NO_AGE"));
        if (const QString line = members.listedFault(r, QStringLiteral("NO_AGE"), age); !line.isEmpty())
            plan.note(line);
        const double share = balance(QStringLiteral("MAESHR"));
        const double fund = balance(QStringLiteral("MAESSF"));
        plan.add(member,
                 {mno, members.text(r, QStringLiteral("MAEBRC")).trimmed(), none,
                  members.number(r, QStringLiteral("EmCode")), name, none, none, none, none, none, none, 0.0,
                  nominee, QStringLiteral("Service"), 0.0, joined, share, fund, none, none, none, none, none,
                  day(QStringLiteral("MAERDT")), day(QStringLiteral("MAEBDT")),
                  age, members.text(r, QStringLiteral("NORELT")), none,
                  none},
                 origin);
        plan.amountRead(QStringLiteral("MMMember.Op_Baldue"), share);
        plan.amountRead(QStringLiteral("MMMember.Niddhi"), fund);

        for (const LoanGroup& loan : kLoans) {
            const QVariant on = day(f(loan.date));
            // The former books keep a loan's sanction, as its balance, as a
            // debit below 0: its size is the sanction.
            const double amount = balance(f(loan.amount));
            const double owed = balance(f(loan.balance));
            const double instalment = roundPaise(members.number(r, f(loan.instalment)));
            const QString lno = QLatin1Char(loan.letter) + padAccountNoQuietly(code, kLoanWidth, true).text;
            const double paidOut = figures.loan(plan, lno, amount, owed, instalment, true, origin,
                                                {f(loan.amount), f(loan.balance), f(loan.instalment)});
            plan.add(loans,
                     {f(loan.type), lno, none,
                      none, mno, none, none, 0.0, 0.0, 0.0, on, on, amount, amount, instalment, owed, 0.0, 0.0, 0.0,
                      members.number(r, f(loan.months)), 0.0, none, dateParam(kLoansInterestPaidTo), none, 0.0, none,
                      paidOut},
                     origin);
            plan.amountRead(QStringLiteral("LoanMast.Op_Baldue"), owed);
            plan.amountRead(QStringLiteral("LoanMast.LoanAmt"), amount);
        }

        const double compulsoryBalance = balance(QStringLiteral("MAECDP"));
        const double monthly = roundPaise(members.number(r, QStringLiteral("MAEDIS")));
        plan.add(compulsory, {mno, mno, joined, monthly, 0.0, compulsoryBalance, none, none, none}, origin);
        plan.amountRead(QStringLiteral("CsavMast.Op_Baldue"), compulsoryBalance);
        plan.amountRead(QStringLiteral("CsavMast.MonthlyAmt"), monthly);

        const double savingBalance = balance(QStringLiteral("MAESSV"));
        plan.add(saving,
                 {mno, mno, QStringLiteral("Individual"), QStringLiteral("Self"), joined, savingBalance, 0.0, none,
                  0.0, name},
                 origin);
        plan.amountRead(QStringLiteral("SaveMast.Op_Baldue"), savingBalance);

        plan.add(holder, {mno, mno, name, none, none, none, none, none, none, none, nominee, joined}, origin);
    }
    plan.note(QStringLiteral("Changeover: every loan's interest stands paid up to %1.")
                  .arg(kLoansInterestPaidTo.toString(QStringLiteral("dd/MM/yyyy"))));
}

} // namespace

const ImportKind& qtvConversion()
{
    static const ImportKind kind{QStringLiteral("QTV"), QStringLiteral("QTV"), QStringLiteral("ALL OVER")};
    return kind;
}

QString QtvAccountKind(qint16 code)
{
    switch (code) {
    case 5001:
    case 5002:
    case 5003:
    case 5004:
        return AccountKind::LOAN;
    case 1001:
        return AccountKind::SAVE;
    case 1007:
        return AccountKind::CSAV;
    case 1009:
        return AccountKind::MEMB;
    default:
        return QStringLiteral("");
    }
}

ImportReport ConvertQtv(Session& session, const QString& folder)
{
    return runImport(session, qtvConversion(), folder, [](ImportPlan& plan, ImportSource& source) {
        // Every former table is found before anything is planned.
        QStringList memberFields{QStringLiteral("EmCode"), QStringLiteral("MAEBRC"), QStringLiteral("MAENAM"),
                                 QStringLiteral("NONAME"), QStringLiteral("NORELT"), QStringLiteral("NO_AGE"),
                                 QStringLiteral("MAJNDT"), QStringLiteral("MAERDT"), QStringLiteral("MAEBDT"),
                                 QStringLiteral("MAESHR"), QStringLiteral("MAESSF"), QStringLiteral("MAEDIS"),
                                 QStringLiteral("MAECDP"), QStringLiteral("MAESSV")};
        for (const LoanGroup& loan : kLoans)
            memberFields << f(loan.date) << f(loan.amount) << f(loan.instalment) << f(loan.balance) << f(loan.months);
        const SourceTable branches =
            source.open(QStringLiteral("MABRCH"), {QStringLiteral("BrCode"), QStringLiteral("brName")});
        const SourceTable members = source.open(QStringLiteral("MASOCT"), memberFields);
        const SourceTable parties = source.open(
            QStringLiteral("MAPRTY"), {QStringLiteral("PRTCOD"), QStringLiteral("PRTNAM"), QStringLiteral("OPNBAL")});
        const SourceTable journal = source.open(
            QStringLiteral("JTRN99"),
            {QStringLiteral("TRSRNO"), QStringLiteral("TRDATE"), QStringLiteral("TRCODE"), QStringLiteral("TRECOD"),
             QStringLiteral("TRDAMT"), QStringLiteral("TRCAMT"), QStringLiteral("TRPRT1"), QStringLiteral("TRPRT2")});

        // The journal, the loan types, the heads, the offices and the member
        // records all land in one transaction, so the order of planning only
        // orders the report.
        planOffices(plan, branches);
        // The loans' figures, which the journal's loan rows are held to.
        FormerLoanFigures figures;
        planMembers(plan, members, figures);
        planLoanTypes(plan);
        planHeads(plan, parties);
        planJournal(plan, journal, partyNames(parties));
        figures.checkOnceHeld(plan, QStringLiteral("TRCAMT"), QStringLiteral("TRDAMT"));
    });
}

} // namespace kovira
