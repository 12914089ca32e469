#include "finals/schema.h"

namespace kovira {

void ensureClosingSchema(SchemaBuilder& b)
{
    // How the society's profit is divided: the heads of the main distribution
    // (M_Type "M") and of the sub-distribution ("P"), each with its
    // percentage Roi, in Code order. HType "DIVIDAND" marks the dividend head,
    // "BONUS" a bonus worked out on the balance of the ledger head HeadName.
    // The society keeps these rows; the program only reads them.
    b.table({"ProfitDevider",
             {doubleCol("Code"), nameCol("M_Type", 1), textCol("Name", 100), doubleCol("Roi"), nameCol("HType", 10),
              nameCol("HeadName", 50)},
             {},
             {{"ixProfitDeviderTypeCode", {"M_Type", "Code"}}}});

    // The heads with their statement group and type, where the statements
    // find their groups: the trading account the groups of its purchase and
    // sales heads.
    b.view("vwBalancesheet", "SELECT Name, AliasName, AType AS Atype, SrNo FROM Acc_Mast");

    // What the society's stored queries may read.
    b.readByReports({"ProfitDevider", "vwBalancesheet"});
}

} // namespace kovira
