#include "savings/schema.h"

namespace kovira {

namespace {

// Columns shared by the holder details of the saving kinds.
QList<Column> holderColumns()
{
    return {nameCol("Name", 50), textCol("Address", 150), textCol("Phone1", 25), textCol("Phone2", 25)};
}

} // namespace

void ensureSavingsSchema(SchemaBuilder& b)
{
    TableDef save{"SaveMast", {nameCol("Sno", 6), nameCol("MemNo", 6)}, {"Sno"}, {{"ixSaveMastMemNo", {"MemNo"}}}};
    save.columns << nameCol("Name", 50) << nameCol("Name1", 50) << nameCol("Name2", 50) << dateCol("BDate")
                 << dateCol("BDate1") << dateCol("BDate2") << textCol("Address", 150) << textCol("Phone1", 25)
                 << textCol("Phone2", 25) << textCol("Nominee", 50) << dateCol("NBDate") << nameCol("AType", 20)
                 << nameCol("Operated", 20) << dateCol("Op_Dt") << dateCol("cl_Dt") << doubleCol("Op_Baldue")
                 << doubleCol("Op_Prod") << doubleCol("Roi") << textCol("ExtDetail", 50) << doubleCol("MonthlyAmt")
                 << dateCol("LastIntDate");
    b.table(save);

    TableDef csav{"CsavMast", {nameCol("CsNo", 6), nameCol("MemNo", 6)}, {"CsNo"}, {{"ixCsavMastMemNo", {"MemNo"}}}};
    csav.columns << dateCol("Op_Dt") << dateCol("Cl_Dt") << doubleCol("MonthlyAmt") << doubleCol("Op_Baldue")
                 << doubleCol("Roi") << textCol("ExtDetail", 50) << textCol("CertSerialNo", 10)
                 << textCol("RegPno", 10) << dateCol("LastIntDate") << doubleCol("Cu_Baldue") << nameCol("MName", 50)
                 << dateTimeCol("LastWithDate");
    b.table(csav);

    TableDef omsv{"OMSaveMast", {nameCol("Sno", 6), nameCol("MemNo", 6)}, {"Sno"}, {{"ixOMSaveMastMemNo", {"MemNo"}}}};
    omsv.columns << holderColumns() << dateCol("Op_Dt") << dateCol("Cl_Dt") << doubleCol("Op_Baldue")
                 << doubleCol("Op_InsPaid") << doubleCol("Roi") << textCol("ExtDetail", 50)
                 << doubleCol("MonthlyAmt") << dateCol("LastIntDate") << doubleCol("Op_Prod");
    b.table(omsv);

    TableDef dsav{"DSaveMast", {nameCol("Sno", 6), nameCol("MemNo", 6)}, {"Sno"}, {{"ixDSaveMastMemNo", {"MemNo"}}}};
    dsav.columns << holderColumns() << dateCol("Op_Dt") << dateCol("cl_Dt") << doubleCol("Op_Baldue")
                 << doubleCol("Roi") << textCol("ExtDetail", 50) << dateCol("LastIntDate") << doubleCol("Op_Prod")
                 << dateCol("BDate") << doubleCol("Inst1") << doubleCol("Inst2") << doubleCol("Inst3");
    b.table(dsav);

    TableDef deth{"DethBenifit", {nameCol("Dno", 6), nameCol("MemNo", 6)}, {"Dno"}, {}};
    deth.columns << holderColumns() << textCol("Nominee", 50) << dateCol("BDate") << dateCol("NBDate")
                 << dateCol("Op_Dt") << dateCol("cl_Dt") << doubleCol("Op_Baldue");
    b.table(deth);

    // Every compulsory saving account, open or closed, with its holder's name.
    b.view("vwCsDetail",
           "SELECT c.CsNo, m.Name, c.Op_Dt, c.MemNo, c.Cl_Dt, c.MonthlyAmt, c.Roi "
           "FROM CsavMast c LEFT JOIN MMMember m ON m.Mno = c.MemNo");

    // What the society's stored queries may read.
    // The columns that hold an account's number.
    b.holdsAccountNo("SaveMast", "Sno", {}, "SAVE");
    b.holdsAccountNo("SaveMast", "MemNo", {}, "MEMB");
    b.holdsAccountNo("CsavMast", "CsNo", {}, "CSAV");
    b.holdsAccountNo("CsavMast", "MemNo", {}, "MEMB");
    b.holdsAccountNo("OMSaveMast", "Sno", {}, "OMSV");
    b.holdsAccountNo("OMSaveMast", "MemNo", {}, "MEMB");
    b.holdsAccountNo("DSaveMast", "Sno", {}, "DSAV");
    b.holdsAccountNo("DSaveMast", "MemNo", {}, "MEMB");
    b.holdsAccountNo("DethBenifit", "MemNo", {}, "MEMB");

    b.readByReports({"SaveMast", "CsavMast", "OMSaveMast", "DSaveMast", "DethBenifit", "vwCsDetail"});
}

} // namespace kovira
