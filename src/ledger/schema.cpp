#include "ledger/schema.h"

#include "ledger/HeadDayTotals.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LedgerIndexesAside.h"
#include "ledger/NumberSeries.h"

namespace kovira {

TableDef tranMastTable()
{
    TableDef t;
    t.name = "TranMast";
    t.columns = {
        identityCol("Rno"),
        doubleCol("Rec_No"),
        doubleCol("Sid"),
        nameCol("M_Type", 4),
        nameCol("AcNo", 6),
        nameCol("Ano", 6),
        nameCol("Mno", 6),
        dateCol("TranDate"),
        timeCol("TranTime"),
        nameCol("TranType", 2),
        amountCol("Cr_Amt"),
        amountCol("Dr_Amt"),
        nameCol("Cr_Ac", 50),
        nameCol("Dr_Ac", 50),
        textCol("Narration", 250),
        nameCol("Chq_No", 50),
        nameCol("P_Chq_No", 50),
        textCol("BankName", 50),
        textCol("BranchNm", 50),
        nameCol("RptMod", 4),
        nameCol("Payment", 10),
        nameCol("AddUser", 50),
        nameCol("AuditStatus", 10),
        doubleCol("Rec_SrNo"),
        nameCol("Oid", 3),
        dateCol("Retu_Date"),
        nameCol("SalAcNo", 20),
    };
    // The hot reads: an account's rows, a day, a head, a voucher, a
    // multi-line receipt. The account and head indexes carry the amounts, so
    // that a balance is read from the index alone, and the type, so that a
    // rule that tells rows apart by it (a loan's dues count every credit but
    // dividend transfers, and the returned cheques) reads the index alone as
    // well; the head indexes carry the
    // other head and the row number too, the other head right after the day,
    // so that a head's ledger is read from them already in the order of its
    // lines (day and other head) and summed as it is read, going to the table
    // only for the narration of a row without an other head. The member's
    // index finds a member's rows by the member they name, whatever the
    // account: the member's number changed, a member's closing and the check
    // before a member is removed read it (at a society's size the whole
    // ledger otherwise).
    t.indexes = {
        {"ixTranMastAccountType", {"M_Type", "AcNo", "TranDate", "Cr_Amt", "Dr_Amt", "TranType"}},
        {"ixTranMastDate", {"TranDate"}},
        {"ixTranMastCrHeadOther", {"Cr_Ac", "TranDate", "Dr_Ac", "TranType", "Cr_Amt", "Dr_Amt", "Rno"}},
        {"ixTranMastDrHeadOther", {"Dr_Ac", "TranDate", "Cr_Ac", "TranType", "Cr_Amt", "Dr_Amt", "Rno"}},
        {"ixTranMastVoucher", {"RptMod", "Rec_No"}},
        {"ixTranMastReceiptSr", {"Rec_SrNo"}},
        {"ixTranMastMember", {"Mno"}},
    };
    return t;
}

void ensureLedgerSchema(SchemaBuilder& b)
{
    // The head indexes as they were before (without the other head, and with
    // the other head after the type) and the account index without the type.
    // The ones that replace them serve every read these served.
    for (const char* former : {"ixTranMastCrHead", "ixTranMastDrHead", "ixTranMastCrHeadPair", "ixTranMastDrHeadPair",
                               "ixTranMastAccount"})
        b.dropIndex(QString::fromLatin1(former));
    // The indexes a session of bulk writes holds aside (a start has built
    // again those of a session that was lost) are its to build.
    TableDef ledger = tranMastTable();
    if (b.catalog().hasTable(ledgerIndexAsideTable().name)) {
        const QSet<QString> aside = ledgerIndexesNamedAside(b.db());
        ledger.indexes.removeIf([&](const Index& ix) { return aside.contains(ix.name.toLower()); });
    }
    b.table(ledger);
    b.table(ledgerIndexAsideTable());
    ensureHeadDayTotalTable(b);
    b.table(NumberSeries::tableDef());
    ensureInterestPeriodSchema(b);

    // What the society's stored queries may read.
    // The number series are the program's own bookkeeping, no report.
    // The account a ledger row is of, by its kind (or its interest twin's),
    // and the member it is for.
    b.holdsAccountNo("TranMast", "AcNo", "M_Type");
    b.holdsAccountNo("TranMast", "Mno", {}, "MEMB");

    b.readByReports({"TranMast"});
}

} // namespace kovira
