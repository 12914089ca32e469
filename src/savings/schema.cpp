#include "savings/schema.h"

namespace kovira {

namespace {

// Columns shared by the holder details of the saving kinds.
QList<Column> holderColumns()
{
    return {textCol("Name", 50), textCol("Address", 150), textCol("Phone1", 25), textCol("Phone2", 25)};
}

} // namespace

TableDef tranMastTable()
{
    TableDef t;
    t.name = "TranMast";
    t.columns = {
        identityCol("Rno"),
        doubleCol("Rec_No"),
        doubleCol("Sid"),
        textCol("M_Type", 4),
        textCol("AcNo", 6),
        textCol("Ano", 6),
        textCol("Mno", 6),
        dateCol("TranDate"),
        timeCol("TranTime"),
        textCol("TranType", 2),
        amountCol("Cr_Amt"),
        amountCol("Dr_Amt"),
        textCol("Cr_Ac", 50),
        textCol("Dr_Ac", 50),
        textCol("Narration", 250),
        textCol("Chq_No", 50),
        textCol("P_Chq_No", 50),
        textCol("BankName", 50),
        textCol("BranchNm", 50),
        textCol("RptMod", 4),
        textCol("Payment", 10),
        textCol("AddUser", 50),
        textCol("AuditStatus", 10),
        doubleCol("Rec_SrNo"),
        textCol("Oid", 3),
        dateCol("Retu_Date"),
        textCol("SalAcNo", 20),
    };
    // The hot reads: an account's rows, a day, a head, a voucher, a
    // multi-line receipt. The account and head indexes carry the amounts, so
    // that a balance is read from the index alone.
    t.indexes = {
        {"ixTranMastAccount", {"M_Type", "AcNo", "TranDate", "Cr_Amt", "Dr_Amt"}},
        {"ixTranMastDate", {"TranDate"}},
        {"ixTranMastCrHead", {"Cr_Ac", "TranDate", "TranType", "Cr_Amt", "Dr_Amt"}},
        {"ixTranMastDrHead", {"Dr_Ac", "TranDate", "TranType", "Cr_Amt", "Dr_Amt"}},
        {"ixTranMastVoucher", {"RptMod", "Rec_No"}},
        {"ixTranMastReceiptSr", {"Rec_SrNo"}},
    };
    return t;
}

void ensureSavingsSchema(SchemaBuilder& b)
{
    b.table(tranMastTable());

    TableDef save{"SaveMast", {textCol("Sno", 6), textCol("MemNo", 6)}, {"Sno"}, {{"ixSaveMastMemNo", {"MemNo"}}}};
    save.columns << textCol("Name", 50) << textCol("Name1", 50) << textCol("Name2", 50) << dateCol("BDate")
                 << dateCol("BDate1") << dateCol("BDate2") << textCol("Address", 150) << textCol("Phone1", 25)
                 << textCol("Phone2", 25) << textCol("Nominee", 50) << dateCol("NBDate") << textCol("AType", 20)
                 << textCol("Operated", 20) << dateCol("Op_Dt") << dateCol("cl_Dt") << doubleCol("Op_Baldue")
                 << doubleCol("Op_Prod") << doubleCol("Roi") << textCol("ExtDetail", 50) << doubleCol("MonthlyAmt")
                 << dateCol("LastIntDate");
    b.table(save);

    TableDef csav{"CsavMast", {textCol("CsNo", 6), textCol("MemNo", 6)}, {"CsNo"}, {{"ixCsavMastMemNo", {"MemNo"}}}};
    csav.columns << dateCol("Op_Dt") << dateCol("Cl_Dt") << doubleCol("MonthlyAmt") << doubleCol("Op_Baldue")
                 << doubleCol("Roi") << textCol("ExtDetail", 50) << textCol("CertSerialNo", 10)
                 << textCol("RegPno", 10) << dateCol("LastIntDate") << doubleCol("Cu_Baldue") << textCol("MName", 50)
                 << dateTimeCol("LastWithDate");
    b.table(csav);

    TableDef omsv{"OMSaveMast", {textCol("Sno", 6), textCol("MemNo", 6)}, {"Sno"}, {{"ixOMSaveMastMemNo", {"MemNo"}}}};
    omsv.columns << holderColumns() << dateCol("Op_Dt") << dateCol("Cl_Dt") << doubleCol("Op_Baldue")
                 << doubleCol("Op_InsPaid") << doubleCol("Roi") << textCol("ExtDetail", 50)
                 << doubleCol("MonthlyAmt") << dateCol("LastIntDate") << doubleCol("Op_Prod");
    b.table(omsv);

    TableDef dsav{"DSaveMast", {textCol("Sno", 6), textCol("MemNo", 6)}, {"Sno"}, {{"ixDSaveMastMemNo", {"MemNo"}}}};
    dsav.columns << holderColumns() << dateCol("Op_Dt") << dateCol("cl_Dt") << doubleCol("Op_Baldue")
                 << doubleCol("Roi") << textCol("ExtDetail", 50) << dateCol("LastIntDate") << doubleCol("Op_Prod")
                 << dateCol("BDate") << doubleCol("Inst1") << doubleCol("Inst2") << doubleCol("Inst3");
    b.table(dsav);

    TableDef deth{"DethBenifit", {textCol("Dno", 6), textCol("MemNo", 6)}, {"Dno"}, {}};
    deth.columns << holderColumns() << textCol("Nominee", 50) << dateCol("BDate") << dateCol("NBDate")
                 << dateCol("Op_Dt") << dateCol("cl_Dt") << doubleCol("Op_Baldue");
    b.table(deth);

    // Every compulsory saving account, open or closed, with its holder's name.
    b.view("vwCsDetail",
           "SELECT c.CsNo, m.Name, c.Op_Dt, c.MemNo, c.Cl_Dt, c.MonthlyAmt, c.Roi "
           "FROM CsavMast c LEFT JOIN MMMember m ON m.Mno = c.MemNo");
}

} // namespace kovira
