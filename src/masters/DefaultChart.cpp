#include "masters/DefaultChart.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "core/clsINI.h"
#include "ledger/Interest.h"
#include "platform/Errors.h"
#include "printing/CounterReceipt.h"
#include "platform/db/Database.h"

namespace kovira {

const QList<DefaultHead>& defaultHeads()
{
    static const QList<DefaultHead> heads{
        {1, QStringLiteral("CASH A/C"), QStringLiteral("ROKD iSLK kaTE"), QStringLiteral("CASH")},
        {2, QStringLiteral("QTV BANK CURRENT A/C"), QStringLiteral("QTV BE\u2039K CaLU kaTE"), QStringLiteral("BANK")},
        {3, QStringLiteral("QTV SAVING A/C"), QStringLiteral("QTV SEiVmG kaTE"), QStringLiteral("BANK")},
        {4, QStringLiteral("QTV BANK CC A/C"), QStringLiteral("QTV BE\u2039K SISI kaTE"), QStringLiteral("BANK")},
        {6, QStringLiteral("SHARE CAPITAL A/C"), QStringLiteral("sER KEPItL kaTE"), QStringLiteral("LIABILITY")},
        {7, QStringLiteral("COMPULSARY SAVING A/C"), QStringLiteral("FR|YaT BCT kaTE"), QStringLiteral("LIABILITY")},
        {8, QStringLiteral("DAILY DEPOSIT A/C"), QStringLiteral("deiNK BCT kaTE"), QStringLiteral("LIABILITY")},
        {9, QStringLiteral("MONTHLY DEPOSITE A/C"), QStringLiteral("MaiSK BCT kaTE"), QStringLiteral("LIABILITY")},
        {10, QStringLiteral("FIX DEPOSITE A/C"), QStringLiteral("Bam`I MUdT XaPn kaTE"), QStringLiteral("LIABILITY")},
        {11, QStringLiteral("MEMBERS SAVING A/C"), QStringLiteral("SbaSd BCT kaTE"), QStringLiteral("LIABILITY")},
        {12, QStringLiteral("MEM.MONTHLY SAVING A/C"), QStringLiteral("SbaSd MaiSK BCT kaTE"), QStringLiteral("LIABILITY")},
        {13, QStringLiteral("BUILDING FUND A/C"), QStringLiteral("BIoDImG FmD kaTE"), QStringLiteral("LIABILITY")},
        {14, QStringLiteral("BENIFIT FUND A/C"), QStringLiteral("BENIFIt FmD kaTE"), QStringLiteral("LIABILITY")},
        {15, QStringLiteral("SAHKAR PRACHAR FUND A/C"), QStringLiteral("SHKaR P\u00aaCaR FmD kaTE"), QStringLiteral("LIABILITY")},
        {16, QStringLiteral("DHARMADA FUND A/C"), QStringLiteral("gM\u00b7ada FmD kaTE"), QStringLiteral("LIABILITY")},
        {17, QStringLiteral("MEM.& EMP.SAHAY FUND A/C"), QStringLiteral("SbaSd ANE KM\u00b7CaRI SHaY FmD kaTE"), QStringLiteral("LIABILITY")},
        {18, QStringLiteral("MEM.PROT.YOJNA FUND A/C"), QStringLiteral("SbaSd P\u00aaO\u00bbSaHN YOJNa FmD kaTE"), QStringLiteral("LIABILITY")},
        {19, QStringLiteral("EMPLOYEE BONUS FUND A/C"), QStringLiteral("KM\u00b7CaRI BONS FmD kaTE"), QStringLiteral("LIABILITY")},
        {20, QStringLiteral("EDUCATION FUND A/C"), QStringLiteral("is\u0178n FmD kaTE"), QStringLiteral("LIABILITY")},
        {21, QStringLiteral("DIVIDEND EQ.FUND A/C"), QStringLiteral("iDVID\u2039D QiKVILa{jEsN FmD kaTE"), QStringLiteral("LIABILITY")},
        {22, QStringLiteral("BED-DEBT. A/C"), QStringLiteral("sKMmd ANE kRaB LEna kaTE"), QStringLiteral("LIABILITY")},
        {23, QStringLiteral("N.P.A.PROVISON A/C"), QStringLiteral("\u00ce.\u00d0.\u00c1 FalVnI kaTE"), QStringLiteral("LIABILITY")},
        {24, QStringLiteral("DEAD STOCK FUND A/C"), QStringLiteral("DED \u0153tOK FmD kaTE"), QStringLiteral("LIABILITY")},
        {25, QStringLiteral("F.D.INTEREST PAYABLE A/C"), QStringLiteral("FI.DI.\u2122YaJ dEVa BaKI kaTE"), QStringLiteral("LIABILITY")},
        {26, QStringLiteral("RESERVE FUND A/C"), QStringLiteral("ANaMT FmD kaTE"), QStringLiteral("LIABILITY")},
        {28, QStringLiteral("ADHESIVE STAMP A/C"), QStringLiteral("AgESIV \u0153tE\u00beP kaTE"), QStringLiteral("ASSETS")},
        {29, QStringLiteral("DAILY DEPOSITE LOAN A/C"), QStringLiteral("deiNK BCT LON kaTE"), QStringLiteral("ASSETS")},
        {30, QStringLiteral("FIX DEPOSITE LOAN A/C"), QStringLiteral("Bam`IMUdT XaPn LON kaTE"), QStringLiteral("ASSETS")},
        {31, QStringLiteral("DEAD STOCK A/C"), QStringLiteral("DED \u0153tOK kaTE"), QStringLiteral("ASSETS")},
        {32, QStringLiteral("LIBRARY A/C"), QStringLiteral("PU\u0153TKaLY kaTE"), QStringLiteral("ASSETS")},
        {33, QStringLiteral("MEMBERS LOAN A/C"), QStringLiteral("SbaSd LON kaTE"), QStringLiteral("ASSETS")},
        {34, QStringLiteral("QTV BANK SHARE A/C"), QStringLiteral("QTV BE\u2039K sER kaTE"), QStringLiteral("ASSETS")},
        {35, QStringLiteral("COMPUTER SYSTEM A/C"), QStringLiteral("KO\u00bepYUtR SI\u0153tM kaTE"), QStringLiteral("ASSETS")},
        {36, QStringLiteral("FURNITURE FIXTURES A/C"), QStringLiteral("FiN\u00c0CR FIKCS\u00c0 kaTE"), QStringLiteral("ASSETS")},
        {37, QStringLiteral("OFFICE DEPOSIT A/C"), QStringLiteral("AOFIS DIPOjIt kaTE"), QStringLiteral("ASSETS")},
        {38, QStringLiteral("INTEREST RECEIVABLE A/C"), QStringLiteral("\u2122YaJ MlVa BaKI kaTE"), QStringLiteral("ASSETS")},
        {40, QStringLiteral("ENTRY FEE A/C"), QStringLiteral("P\u00aaVEs FI kaTE"), QStringLiteral("INCOME")},
        {41, QStringLiteral("INTEREST INCOME A/C"), QStringLiteral("\u2122YaJ AaVK kaTE"), QStringLiteral("INCOME")},
        {42, QStringLiteral("INTEREST INCOME (JAT-JAMIN) A/C"), QStringLiteral("\u2122YaJ AaVK (}T-}MIN LON) kaTE"), QStringLiteral("INCOME")},
        {43, QStringLiteral("INTEREST INCOME (F.D.LOAN) A/C"), QStringLiteral("\u2122YaJ AaVK (FI.DI.LON) kaTE"), QStringLiteral("INCOME")},
        {44, QStringLiteral("INTEREST INCOME (PIGMI LOAN) A/C"), QStringLiteral("\u2122YaJ AaVK (deiNK LON) kaTE"), QStringLiteral("INCOME")},
        {45, QStringLiteral("DIVIDEND INCOME A/C"), QStringLiteral("iDVID\u2039D AaVK kaTE"), QStringLiteral("INCOME")},
        {46, QStringLiteral("CHQ.RETURN CHARGE A/C"), QStringLiteral("CEK RItN\u00b7 CaJ\u00b7 kaTE"), QStringLiteral("INCOME")},
        {48, QStringLiteral("DEPRECIATION EXP. A/C"), QStringLiteral("gSaRa kC\u00c0 kaTE"), QStringLiteral("EXPENSE")},
        {49, QStringLiteral("INTEREST EXPENSE A/C"), QStringLiteral("\u2122YaJ kC\u00b7  kaTE"), QStringLiteral("EXPENSE")},
        {50, QStringLiteral("INTEREST EXP.(DAILY) A/C"), QStringLiteral("\u2122YaJ kC\u00b7 (deiNK BCT) kaTE"), QStringLiteral("EXPENSE")},
        {51, QStringLiteral("INTEREST EXP.(MONTHLY) A/C"), QStringLiteral("\u2122YaJ kC\u00b7 (MaiSK BCT) kaTE"), QStringLiteral("EXPENSE")},
        {52, QStringLiteral("INTEREST EXP.(COMP.SAV) A/C"), QStringLiteral("\u2122YaJ kC\u00b7 (F.B.) kaTE"), QStringLiteral("EXPENSE")},
        {53, QStringLiteral("INTEREST EXP.(SAVING) A/C"), QStringLiteral("\u2122YaJ kC\u00b7 (SEiVmG) kaTE"), QStringLiteral("EXPENSE")},
        {54, QStringLiteral("INTEREST EXP.(F.D.) A/C"), QStringLiteral("\u2122YaJ kC\u00b7 (FI.DI.) kaTE"), QStringLiteral("EXPENSE")},
        {55, QStringLiteral("AGENT COMMISION EXP. A/C"), QStringLiteral("AEJ\u2039t KiMsN kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {56, QStringLiteral("ADMINISTRATIVE EXP. A/C"), QStringLiteral("HISaBI kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {57, QStringLiteral("ADVERTISEMENT EXP. A/C"), QStringLiteral("JaHERaT kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {58, QStringLiteral("AUDIT FEE EXP. A/C"), QStringLiteral("AODIt FI kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {59, QStringLiteral("BANK CHARGES A/C"), QStringLiteral("BE\u2039K Ca|\u00b7S kaTE"), QStringLiteral("EXPENSE")},
        {60, QStringLiteral("COMPU.MAINTENANCE EXP.A/C"), QStringLiteral("KO\u00bepYUtR iNbaV kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {61, QStringLiteral("COMPU.PROGRAMMING EXP. A/C"), QStringLiteral("KO\u00bepYUtR PO\u00aaG\u00aaaMImG kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {62, QStringLiteral("DAILY-MONTHLY COMM. A/C"), QStringLiteral("deiNK-MaiSK KiMsN kaTE"), QStringLiteral("EXPENSE")},
        {63, QStringLiteral("BANK INTEREST EXP. A/C"), QStringLiteral("BEmK \u2122YaJ kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {64, QStringLiteral("LEGAL EXPENSE A/C"), QStringLiteral("KaYdaKIY kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {65, QStringLiteral("MISC.EXPENSE A/C"), QStringLiteral("PRCURn kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {66, QStringLiteral("OFFICE RENT EXPENSE A/C"), QStringLiteral("AOiFS baDa kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {67, QStringLiteral("POSTAGE EXPENSE A/C"), QStringLiteral("PO\u0153tEJ kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {68, QStringLiteral("SALARY EXPENSE A/C"), QStringLiteral("PGaR kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {69, QStringLiteral("SARBHARA EXP. A/C"), QStringLiteral("SRbRa kC\u00b7 kaTE"), QStringLiteral("EXPENSE")},
        {70, QStringLiteral("STATIONARY & PRINTING A/C"), QStringLiteral("\u0153tEsNRI-P\u00aaI\u2039tImG kaTE"), QStringLiteral("EXPENSE")},
    };
    return heads;
}

const DefaultHead* defaultHead(int row)
{
    for (const DefaultHead& h : defaultHeads())
        if (h.row == row)
            return &h;
    return nullptr;
}

QList<PostingKey> postingKeys(int row, const QSet<int>& tickedRows)
{
    auto k = [](const char* section, const char* key) {
        return PostingKey{QString::fromLatin1(section), QString::fromLatin1(key)};
    };
    switch (row) {
    case 1: return {k("GENERAL", "Cash")};
    case 6: return {k("GENERAL", "Member")};
    case 7: return {k("GENERAL", "CompulsorySaving"), k("CSAV", "SavePosting")};
    case 8: return {k("GENERAL", "DailyDeposit"), k("PIPG", "DailyPosting")};
    case 9: return {k("GENERAL", "MonthlyDeposit"), k("PIMA", "MonthlyPosting")};
    case 10: {
        // Every scheme the fixed deposit master offers posts to its own key,
        // the same head for all of them until the society chooses others.
        QList<PostingKey> keys{k("GENERAL", "FixDeposit"), k("FIXD", "FixdPosting")};
        for (const QString& scheme : FdSchemes())
            keys << PostingKey{QStringLiteral("FIXD"), scheme};
        return keys;
    }
    case 11: return {k("GENERAL", "Saving"), k("SAVE", "SavePosting")};
    case 12: return {k("OMSV", "SavePosting")};
    case 29: return {k("LOAN99", "LoanPosting")};
    case 30: return {k("LOAN98", "LoanPosting")};
    case 33: return {k("LOAN1", "LoanPosting")};
    case 41: {
        QList<PostingKey> keys;
        if (tickedRows.contains(29))
            keys << k("LOAN99", "Inte_Posting");
        if (tickedRows.contains(30))
            keys << k("LOAN98", "Inte_Posting");
        if (tickedRows.contains(33))
            keys << k("LOAN1", "Inte_Posting");
        return keys;
    }
    case 42: return {k("LOAN1", "Inte_Posting")};
    case 43: return {k("LOAN98", "Inte_Posting")};
    case 44: return {k("LOAN99", "Inte_Posting")};
    case 49:
        return {k("PIPG", "Inte_Posting"), k("PIMA", "Inte_Posting"), k("CSAV", "Inte_Posting"),
                k("SAVE", "Inte_Posting"), k("OMSV", "Inte_Posting"), k("FIXD", "Inte_Posting")};
    case 50: return {k("PIPG", "Inte_Posting")};
    case 51: return {k("PIMA", "Inte_Posting")};
    case 52: return {k("CSAV", "Inte_Posting")};
    case 53: return {k("SAVE", "Inte_Posting")};
    case 54: return {k("FIXD", "Inte_Posting")};
    case 62: return {k("PIPG", "Comm_Posting"), k("PIMA", "Comm_Posting")};
    case 70: return {k("PIPG", "Stat_Posting"), k("PIMA", "Stat_Posting")};
    default: return {};
    }
}

namespace {

// The kind of the receipt voucher's lines whose head a posting key names:
// the share, saving, compulsory saving lines, and the loan's principal and
// interest lines of the members' loans.
QString receiptLineKind(const PostingKey& k)
{
    static const QList<std::pair<PostingKey, const char*>> kinds{
        {{QStringLiteral("GENERAL"), QStringLiteral("Member")}, "MEMB"},
        {{QStringLiteral("SAVE"), QStringLiteral("SavePosting")}, "SAVE"},
        {{QStringLiteral("CSAV"), QStringLiteral("SavePosting")}, "CSAV"},
        {{QStringLiteral("LOAN1"), QStringLiteral("LoanPosting")}, "LOAN"},
        {{QStringLiteral("LOAN1"), QStringLiteral("Inte_Posting")}, "LONI"},
    };
    for (const auto& [key, kind] : kinds)
        if (key == k)
            return QString::fromLatin1(kind);
    return QString();
}

} // namespace

void fillReceiptLineHeads(Session& session, const QList<QPair<PostingKey, QString>>& keys)
{
    // The last key written for a kind is the head its lines take.
    QHash<QString, QString> heads;
    for (const auto& [k, name] : keys)
        if (const QString kind = receiptLineKind(k); !kind.isEmpty())
            heads.insert(kind, name);
    if (heads.isEmpty())
        return;
    for (const char* name : {"RCPTEng", "RCPTGuj"}) {
        const QString section = QString::fromLatin1(name);
        const int lines = ReceiptLineCountSetting(session.PolicyIni, section);
        for (int i = 0; i <= lines; ++i) {
            const QString head = heads.value(session.PolicyIni.GetValue(section, QStringLiteral("%1Type").arg(i)).trimmed());
            const QString key = QStringLiteral("%1AC").arg(i);
            if (head.isEmpty() || !session.PolicyIni.GetValue(section, key).trimmed().isEmpty())
                continue;
            if (!session.PolicyIni.WriteValue(section, key, head))
                throw KoviraError(QStringLiteral("Cannot write %1 %2 of the receipt lines: %3")
                                      .arg(section, key, session.PolicyIni.lastError()));
        }
    }
}

ChartResult createDefaultHeads(Session& session, const QList<ChartChoice>& ticked)
{
    ChartResult result;
    QSet<int> tickedRows;
    for (const ChartChoice& c : ticked)
        tickedRows.insert(c.row);

    Database& db = session.db();
    QList<QPair<PostingKey, QString>> keys;
    Transaction t(db);
    for (const ChartChoice& c : ticked) {
        const QString refusal = typedNameRefusal(c.name, QStringLiteral("head name"));
        if (!refusal.isEmpty())
            throw KoviraError(refusal);
        const int existing =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ?"), {c.name}).toInt();
        if (existing > 0) {
            result.skipped << c.name;
            continue;
        }
        db.exec(QStringLiteral("INSERT INTO Acc_Mast (Name, AType, AliasName, Op_Cr, Op_Dr) VALUES (?, ?, ?, ?, ?)"),
                {c.name, c.type, QString(""), roundPaise(c.opCr), roundPaise(c.opDr)});
        result.created << c.name;
        for (const PostingKey& k : postingKeys(c.row, tickedRows))
            keys.append({k, c.name});
    }
    // Policy.ini is kept in the database: the keys commit with the heads.
    for (const auto& [k, name] : keys)
        if (!session.PolicyIni.WriteValue(k.section, k.key, name))
            throw KoviraError(QStringLiteral("Cannot write %1 %2 of Policy.ini: %3")
                                  .arg(k.section, k.key, session.PolicyIni.lastError()));
    fillReceiptLineHeads(session, keys);
    t.commit();
    return result;
}

} // namespace kovira
