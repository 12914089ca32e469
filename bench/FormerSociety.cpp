#include "FormerSociety.h"

#include "core/Session.h"
#include "support/DbaseFiles.h"

#include <QDate>
#include <cmath>

using namespace kovira::test;

namespace kovira::bench {

namespace {

constexpr int kHeads = 120;

QString headName(int i)
{
    return QStringLiteral("Head %1 A/c").arg(i, 3, 10, QLatin1Char('0'));
}

// An amount of whole rupees and paise from a running number.
double amountOf(qint64 i, int ceiling = 100000)
{
    return double((i * 7919) % ceiling) / 100.0 + 1;
}

int scaled(int n, double scale)
{
    return std::max(1, int(std::lround(n * scale)));
}

struct Writer {
    QString folder;
    FormerSocietyFacts facts;

    void table(const char* name, const QList<DbaseField>& fields, const QList<DbaseRecord>& records)
    {
        writeDbaseTable(folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".DBF"), fields, records,
                        DbaseKind::FoxPro2);
        facts.records += records.size();
    }
};

// Daily deposits: accounts with their agents, a few closings, and a year of
// monthly collection sheets, each account collected on some days of each
// month.
void dailyDeposits(Writer& w, double scale)
{
    const int accounts = scaled(1500, scale);
    const int agents = 20;
    QList<DbaseRecord> rows;
    for (int i = 0; i < accounts; ++i)
        rows.append({{QString::number(i + 1), QString::number(i % agents + 1), QStringLiteral("Depositor %1").arg(i),
                      QStringLiteral("Station Road"), QVariant(), QStringLiteral("Anand"), QVariant(), QVariant(),
                      QDate(2009, 4, 1).addDays(i % 300), QVariant(), double(i % 50) * 10, 0.0, 20.0,
                      QString::number(i % 3000 + 1)}});
    w.table("PipdaMas",
            {{"Num", 'C', 8}, {"Ano", 'C', 4}, {"Name", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30},
             {"Add3", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8},
             {"Op_Depo", 'N', 12, 2}, {"Op_Prod", 'N', 14, 2}, {"DAILY", 'N', 10, 2}, {"mno", 'C', 8}},
            rows);
    rows.clear();
    for (int i = 0; i < agents; ++i)
        rows.append({{QString::number(i + 1), QStringLiteral("Agent %1").arg(i), QStringLiteral("Market"), QVariant(),
                      QVariant(), QVariant(), QVariant(), QDate(2008, 4, 1), QVariant()}});
    w.table("Pipagent",
            {{"Ano", 'C', 6}, {"AName", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30}, {"Add3", 'C', 30},
             {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8}},
            rows);
    rows.clear();
    const int closings = scaled(200, scale);
    for (int i = 0; i < closings; ++i)
        rows.append({{QStringLiteral("W"), QString::number(i * 7 % accounts + 1), QString::number(i % agents + 1),
                      QDate(2010, 4, 5).addDays(i % 300), 50.0, 5.0, 2.0, 1000.0 + i, QStringLiteral("CASH A/C"),
                      QStringLiteral("closed")}});
    w.table("PipgTran",
            {{"Type", 'C', 1}, {"Num", 'C', 8}, {"Ano", 'C', 4}, {"Cl_Date", 'D', 8}, {"Interest", 'N', 10, 2},
             {"Commision", 'N', 10, 2}, {"Sta_Char", 'N', 10, 2}, {"Withdraw", 'N', 12, 2}, {"CashbkAc", 'C', 30},
             {"Narra", 'C', 40}},
            rows);
    rows.clear();
    QList<DbaseField> sheet{{"Num", 'C', 8}, {"Ano", 'C', 4}};
    static QList<QByteArray> dayNames;
    if (dayNames.isEmpty())
        for (int d = 1; d <= 31; ++d)
            dayNames << "Amt" + QByteArray::number(d);
    for (const QByteArray& n : dayNames)
        sheet << DbaseField{n.constData(), 'N', 10, 2};
    for (int m = 0; m < 12; ++m) {
        const QDate month = QDate(2010, 4, 1).addMonths(m);
        rows.append({{month.toString(QStringLiteral("MM")), month.toString(QStringLiteral("yyyy"))}});
    }
    w.table("PIMO_MAS", {{"MM", 'C', 2}, {"YYYY", 'C', 4}}, rows);
    for (int m = 0; m < 12; ++m) {
        const QDate month = QDate(2010, 4, 1).addMonths(m);
        QList<DbaseRecord> sheetRows;
        for (int i = 0; i < accounts; ++i) {
            QVariantList values{QString::number(i + 1), QString::number(i % agents + 1)};
            // Collected on every fifth day, from a day of the account's own.
            for (int d = 1; d <= 31; ++d)
                values << ((d + i) % 5 == 0 && d <= month.daysInMonth() ? QVariant(double(10 + (i + d) % 90))
                                                                         : QVariant());
            sheetRows.append({values});
        }
        const QString name = QStringLiteral("01") + month.toString(QStringLiteral("MMyy")) + QStringLiteral("00");
        w.table(qPrintable(name), sheet, sheetRows);
    }
}

// Monthly deposits: the accounts alone.
void monthlyDeposits(Writer& w, double scale)
{
    QList<DbaseRecord> rows;
    for (int i = 0; i < scaled(1000, scale); ++i)
        rows.append({{QString::number(i + 1), QString::number(i % 20 + 1), QStringLiteral("Depositor %1").arg(i),
                      QStringLiteral("Station Road"), QVariant(), QVariant(), QVariant(), QVariant(),
                      QDate(2008, 5, 1).addDays(i % 700), QVariant(), 500.0, double(i % 40) * 500, 0.0}});
    w.table("Pim_Mast",
            {{"Num", 'C', 8}, {"Ano", 'C', 4}, {"Name", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30},
             {"Add3", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8},
             {"MontAmt", 'N', 10, 2}, {"Op_Depo", 'N', 12, 2}, {"Op_Prod", 'N', 14, 2}},
            rows);
    w.table("Pim_Tran", {{"Num", 'C', 6}}, {});
}

// Loans against daily deposits, half of them sanctioned after the cut-over.
void depositLoans(Writer& w, double scale)
{
    const int loans = scaled(200, scale);
    QList<DbaseRecord> rows;
    for (int i = 0; i < loans; ++i)
        rows.append({{QString::number(i + 1), QString::number(i + 1), QDate(2010, 3, 1).addDays(i % 120),
                      6000.0 + i, QVariant(), 12.5, 3000.0, QString::number(i + 1)}});
    w.table("PiLonMas",
            {{"PiLno", 'C', 6}, {"MemNo", 'C', 6}, {"Op_Dt", 'D', 8}, {"Lon_Amt", 'N', 12, 2}, {"cl_Dt", 'D', 8},
             {"Roi", 'N', 6, 2}, {"Op_Baldue", 'N', 12, 2}, {"Num", 'C', 6}},
            rows);
    rows.clear();
    for (int i = 0; i < loans * 10; ++i)
        rows.append({{QString::number(i % loans + 1), QDate(2010, 5, 1).addDays(i % 300), i % 4 ? "B" : "I",
                      amountOf(i, 50000), i % 4 ? "CASH A/C" : "LOAN INTEREST A/C", QStringLiteral("Repaid")}});
    w.table("PiLonTrn",
            {{"PiLno", 'C', 6}, {"TDate", 'D', 8}, {"Type", 'C', 2}, {"Tamt", 'N', 12, 2}, {"OtherAc", 'C', 30},
             {"TDetail", 'C', 40}},
            rows);
}

// Members with their certificates, dividends and share movements; a third
// of them admitted from the cut-over on (by an admission receipt).
void members(Writer& w, double scale)
{
    const int count = scaled(3000, scale);
    QList<DbaseRecord> rows;
    for (int i = 0; i < count; ++i)
        rows.append({{QString::number(i + 1), QStringLiteral("Member %1").arg(i), QStringLiteral("Station Road"),
                      QVariant(), QStringLiteral("Anand"), QVariant(), QVariant(), QDate(2005, 4, 1).addDays(i % 1000 * 2),
                      QVariant(), QStringLiteral("Nominee"), 1000.0 + (i % 10) * 100, double(i % 5) * 50, 10.0}});
    w.table("MMMember",
            {{"mno", 'C', 8}, {"MName", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30}, {"Add3", 'C', 30},
             {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8}, {"Nominy", 'C', 30},
             {"OP_SH_AMT", 'N', 12, 2}, {"Comp_Depo", 'N', 10, 2}, {"WFund", 'N', 10, 2}},
            rows);
    rows.clear();
    for (int i = 0; i < count; ++i)
        rows.append({{QString::number(i + 1), QDate(2005, 4, 1).addDays(i % 1000 * 2), double(i + 1),
                      double(i * 10 + 1), double(i * 10 + 10), 10.0, 1000.0, QVariant()}});
    w.table("MMSH_Mas",
            {{"mno", 'C', 8}, {"Date", 'D', 8}, {"Cert_No", 'N', 6}, {"St_Sh_No", 'N', 8}, {"En_Sh_No", 'N', 8},
             {"No_Of_Sh", 'N', 6}, {"Amt", 'N', 12, 2}, {"TCRDate", 'D', 8}},
            rows);
    rows.clear();
    for (int i = 0; i < count; ++i)
        rows.append({{QString::number(i + 1), QDate(2009, 3, 31), 12.5, 125.0, QStringLiteral("2008-2009"),
                      QStringLiteral("DIVIDEND A/C")}});
    w.table("MMDivide",
            {{"mno", 'C', 8}, {"DDate", 'D', 8}, {"DRate", 'N', 6, 2}, {"DivAmt", 'N', 10, 2}, {"Years", 'C', 9},
             {"DIVIAC", 'C', 30}},
            rows);
    rows.clear();
    for (int i = 0; i < count * 6; ++i)
        rows.append({{QString::number(i % count + 1), QDate(2007, 4, 2).addDays(i % 1000), 100.0 + i % 10 * 100,
                      QStringLiteral("CASH A/C"), QStringLiteral("Share"), i % 5 ? "R" : "P"}});
    w.table("MMSH_R_P",
            {{"SMNo", 'C', 8}, {"T_Date", 'D', 8}, {"T_amt", 'N', 12, 2}, {"OtherAc", 'C', 30}, {"T_Detail", 'C', 40},
             {"Way", 'C', 1}},
            rows);
}

// Loans of one product, a third of them sanctioned from the cut-over on
// (by a voucher), with their repayments and charges.
void loans(Writer& w, double scale)
{
    const int count = scaled(2000, scale);
    const int members = scaled(3000, scale);
    w.table("Lo_Multi", {{"Code", 'N', 3}, {"Name", 'C', 30}}, {{{3.0, QStringLiteral("SABHASAD LOAN")}}});
    QList<DbaseRecord> rows;
    for (int i = 0; i < count; ++i) {
        // Every third loan is paid out by a voucher in the cut-over's first
        // month, its share and stamp deducted; the others stand before it.
        const bool byVoucher = i % 3 == 2;
        const QDate sanctioned =
            byVoucher ? QDate(2007, 4, 1).addDays(i % 30) : QDate(2006, 4, 1).addDays(i % 1000 % 182 * 2);
        rows.append({{QString::number(i + 1), QString::number(i % members + 1),
                      QString::number((i + 7) % members + 1), QVariant(), sanctioned, sanctioned.addMonths(1),
                      10000.0 + i, QVariant(), 500.0, 5000.0, 3.0, QStringLiteral("Sanctioned"), byVoucher ? 100.0 : 0.0,
                      byVoucher ? 50.0 : 0.0, byVoucher ? 9850.0 + i : 10000.0 + i, QStringLiteral("CASH A/C")}});
    }
    w.table("LoanMast",
            {{"Lno", 'C', 8}, {"mno", 'C', 8}, {"Jmno1", 'C', 8}, {"Jmno2", 'C', 8}, {"Op_Dt", 'D', 8},
             {"INST_FROM", 'D', 8}, {"Lon_Amt", 'N', 12, 2}, {"cl_Dt", 'D', 8}, {"Ins_Amt", 'N', 10, 2},
             {"Op_Baldue", 'N', 12, 2}, {"LoType", 'N', 3}, {"CBNerra", 'C', 40}, {"ShareAmt", 'N', 10, 2},
             {"Building", 'N', 10, 2}, {"CashBk", 'N', 12, 2}, {"CashbkAc", 'C', 30}},
            rows);
    rows.clear();
    for (int i = 0; i < count * 40; ++i)
        rows.append({{QDate(2007, 5, 1).addDays(i % 1000), QString::number(i % count + 1), i % 3 ? "B" : "b",
                      amountOf(i, 200000), 3.0, i % 3 ? "CASH A/C" : "INTEREST A/C",
                      QStringLiteral("Instalment %1").arg(i + 1)}});
    w.table("LoanTran",
            {{"TDate", 'D', 8}, {"Lno", 'C', 8}, {"Type", 'C', 2}, {"Tamt", 'N', 12, 2}, {"LoType", 'N', 3},
             {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}},
            rows);
}

QList<DbaseField> tranFields(const char* number)
{
    return {{number, 'C', 8},      {"TDate", 'D', 8},    {"Type", 'C', 2},
            {"Tamt", 'N', 12, 2}, {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}};
}

// Transactions over a year on the accounts, each a whole number of rupees
// and paise, the types in turn.
QList<DbaseRecord> savingTransactions(int count, int accounts, const QStringList& types,
                                      const std::function<QString(int)>& number)
{
    QList<DbaseRecord> rows;
    rows.reserve(count);
    const QDate first(2009, 4, 1);
    for (int i = 0; i < count; ++i)
        rows.append({{number((i * 37) % accounts), first.addDays(i % 365), types[i % types.size()], amountOf(i),
                      QStringLiteral("CASH A/C"), QStringLiteral("Transaction %1").arg(i + 1)}});
    return rows;
}

// Compulsory saving: an account of each member, opened with the membership.
void compulsorySaving(Writer& w, double scale)
{
    const int count = scaled(3000, scale);
    QList<DbaseRecord> rows;
    for (int i = 0; i < count; ++i)
        rows.append({{QString::number(i + 1), QString::number(i + 1), QDate(2005, 4, 1).addDays(i % 1000 * 2),
                      QVariant(), double(i % 20) * 100}});
    w.table("CsavMast", {{"CsNo", 'C', 8}, {"mno", 'C', 8}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8}, {"Op_Depo", 'N', 12, 2}},
            rows);
    w.table("CsavTran", tranFields("CsNo"),
            savingTransactions(scaled(90000, scale), count, {"D", "I", "W"}, [](int i) { return QString::number(i + 1); }));
}

// Saving accounts of both kinds (a number beginning with "S" an ordinary
// one), with a year of transactions.
void saving(Writer& w, double scale)
{
    const int count = scaled(2000, scale);
    const auto number = [](int i) { return (i % 2 ? QStringLiteral("S%1") : QStringLiteral("%1")).arg(i + 1); };
    QList<DbaseRecord> rows;
    for (int i = 0; i < count; ++i)
        rows.append({{number(i), QStringLiteral("Holder %1").arg(i), QVariant(), QVariant(),
                      QStringLiteral("Station Road"), QVariant(), QVariant(), QVariant(), QVariant(),
                      QDate(2005, 4, 1).addDays(i), QVariant(), QVariant(), double(i * 10)}});
    w.table("SaveMast",
            {{"Sno", 'C', 8}, {"Name1", 'C', 30}, {"Name2", 'C', 30}, {"Name3", 'C', 30}, {"Add1", 'C', 30},
             {"Add2", 'C', 30}, {"Add3", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8},
             {"cl_Dt", 'D', 8}, {"Nominee", 'C', 30}, {"Op_Baldue", 'N', 12, 2}},
            rows);
    w.table("SaveTran", tranFields("Sno"), savingTransactions(scaled(150000, scale), count, {"SD", "W", "SI"}, number));
}

// Fixed deposits: holders and their receipts (carried by their opening
// balances), with the interest paid on them.
void fixedDeposits(Writer& w, double scale)
{
    const int holders = scaled(2000, scale);
    QList<DbaseRecord> rows;
    for (int i = 0; i < holders; ++i)
        rows.append({{QString::number(i + 1), QString::number(i % 3000 + 1), QDate(2006, 4, 1).addDays(i % 900),
                      QStringLiteral("Holder %1").arg(i), QStringLiteral("Joint"), QVariant(), QStringLiteral("Nominee"),
                      QStringLiteral("Station Road"), QVariant(), QVariant(), QStringLiteral("Anand"), QVariant(),
                      QVariant()}});
    w.table("FDMember",
            {{"AcNo", 'C', 8}, {"mno", 'C', 6}, {"Op_Dt", 'D', 8}, {"Name", 'C', 30}, {"Name1", 'C', 30},
             {"Name2", 'C', 30}, {"Nominee", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30}, {"Add3", 'C', 30},
             {"City", 'C', 20}, {"Status", 'C', 10}, {"Operated", 'C', 10}},
            rows);
    rows.clear();
    const int receipts = scaled(3000, scale);
    for (int i = 0; i < receipts; ++i) {
        const QDate start = QDate(2007, 4, 1).addDays(i % 700);
        const double amount = 10000.0 + i;
        rows.append({{QString::number(i % holders + 1), QString::number(i + 1), QString::number(i + 1),
                      QStringLiteral("SIMPLE"), QStringLiteral("Fixed 12"), start, start.addYears(3), start,
                      QStringLiteral("36"), 0.0, 9.5, amount, amount * 1.3, QVariant(), QVariant(), 0.0, 0.0, 0.0, 0.0,
                      QVariant(), QStringLiteral("CASH A/C"), QStringLiteral("New deposit")}});
    }
    w.table("FDMaster",
            {{"AcNo", 'C', 8}, {"FDNo", 'C', 8}, {"FDRNO", 'C', 8}, {"FDType", 'C', 15}, {"FDNAME", 'C', 20},
             {"St_Date", 'D', 8}, {"Matu_Date", 'D', 8}, {"todays_Dt", 'D', 8}, {"Month", 'C', 10}, {"Day", 'N', 3},
             {"Roi", 'N', 5, 2}, {"FdAmt", 'N', 12, 2}, {"Matu_Amt", 'N', 12, 2}, {"Trans_To", 'C', 4},
             {"SAV_NO", 'C', 8}, {"sav_Amt", 'N', 10, 2}, {"opsep_Prov", 'N', 10, 2}, {"PASTpaid", 'N', 10, 2},
             {"PastInt", 'N', 10, 2}, {"cl_Dt", 'D', 8}, {"OtherAc", 'C', 30}, {"CBNAR", 'C', 40}},
            rows);
    w.table("FDnaTran",
            {{"FDNo", 'C', 8}, {"Type", 'C', 1}, {"TDate", 'D', 8}, {"FDINT", 'N', 10, 2}, {"AmtPaid", 'N', 12, 2},
             {"CashbkAc", 'C', 30}},
            {});
    rows.clear();
    for (int i = 0; i < receipts * 4; ++i)
        rows.append({{QString::number(i % receipts + 1), QDate(2008, 4, 1).addDays(i % 700), amountOf(i, 50000),
                      QStringLiteral("CASH A/C"), QStringLiteral("Interest paid")}});
    w.table("FDIntPay",
            {{"FDNo", 'C', 8}, {"PDate", 'D', 8}, {"Tamt", 'N', 10, 2}, {"CashbkAc", 'C', 30}, {"CBNAR", 'C', 40}},
            rows);
}

// The general ledger: vouchers of two legs over a year, each moving a whole
// number of rupees and paise from one head to another, with the chart.
void generalLedger(Writer& w, int count)
{
    QList<DbaseRecord> legs;
    legs.reserve(count);
    const QDate first(2009, 4, 1);
    for (int v = 0; v < count / 2; ++v) {
        const QDate day = first.addDays(v % 365);
        const double amount = amountOf(v);
        const QString narration = QStringLiteral("Voucher %1").arg(v + 1);
        legs.append({{double(v + 1), day, headName(v % kHeads), amount, 0.0, narration}});
        legs.append({{double(v + 1), day, headName((v * 31 + 7) % kHeads), 0.0, amount, narration}});
    }
    w.table("JENTRY00",
            {{"JNO", 'N', 8}, {"JDATE", 'D', 8}, {"JACCOUNT", 'C', 30}, {"JCr", 'N', 14, 2}, {"JDr", 'N', 14, 2},
             {"JNARRATION", 'C', 60}},
            legs);
    QList<DbaseRecord> heads;
    for (int i = 0; i < kHeads; ++i)
        heads.append({{headName(i), QStringLiteral("ASSETS"), double(i * 100), 0.0}});
    w.table("ACCMAS00", {{"Name", 'C', 30}, {"AType", 'C', 10}, {"Op_Dr", 'N', 14, 2}, {"Op_Cr", 'N', 14, 2}}, heads);
    w.table("AGROUP00", {{"Disp_Group", 'C', 30}, {"AType", 'C', 10}},
            {{{QStringLiteral("Assets"), QStringLiteral("ASSETS")}}});
    w.table("CASHBK00",
            {{"Tran_Date", 'D', 8}, {"Cash_Bank", 'C', 30}, {"Other_Acc", 'C', 30}, {"Pay_Rec", 'C', 10},
             {"Amount", 'N', 14, 2}, {"Narration", 'C', 60}},
            {});
}

} // namespace

qint64 writeFormerLedger(const QString& folder, int legs)
{
    Writer w{folder, {}};
    generalLedger(w, legs);
    return w.facts.records;
}

FormerSocietyFacts writeFormerSociety(const QString& folder, double scale)
{
    Writer w{folder, {}};
    dailyDeposits(w, scale);
    monthlyDeposits(w, scale);
    depositLoans(w, scale);
    members(w, scale);
    loans(w, scale);
    compulsorySaving(w, scale);
    saving(w, scale);
    fixedDeposits(w, scale);
    generalLedger(w, scaled(240000, scale) / 2 * 2);
    return w.facts;
}

void formerSocietyPolicy(Session& session)
{
    const QList<std::array<const char*, 3>> heads{
        {"PIPG", "DailyPosting", "DAILY DEPOSIT A/C"},  {"PIPG", "Inte_Posting", "INT.ON DAILY DEPOSIT A/C"},
        {"PIPG", "Comm_Posting", "AGENT COMMISSION A/C"}, {"PIPG", "Stat_Posting", "STATIONERY CHARGE A/C"},
        {"GENERAL", "DailyDeposit", "DAILY DEPOSIT A/C"}, {"GENERAL", "Cash", "CASH A/C"},
        {"GENERAL", "Member", "SHARE CAPITAL A/C"},      {"GENERAL", "CompulsorySaving", "COMPULSORY SAVING A/C"},
        {"LOAN3", "LoanPosting", "MEMBERS LOAN A/C"},    {"SAVE", "SavePosting", "SAVING A/C"},
        {"OMSV", "SavePosting", "SPECIAL SAVING A/C"},   {"FIXD", "Simple", "FD SIMPLE A/C"},
    };
    for (const auto& h : heads)
        session.PolicyIni.WriteValue(QString::fromLatin1(h[0]), QString::fromLatin1(h[1]), QString::fromLatin1(h[2]));
}

} // namespace kovira::bench
