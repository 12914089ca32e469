#include "registers/schema.h"

namespace kovira {

void ensureRegistersSchema(SchemaBuilder& b)
{
    // Reports kept as queries: each a name, one SELECT statement, the
    // report-layout section it prints through (spelled SenctionName, as the
    // society's databases have it) and the group it is listed under, ordered
    // by Code within the group. The society or its administrator keeps the
    // rows; the program only reads them.
    b.table({"ReportQry",
             {doubleCol("Code"), textCol("Name", 100), longTextCol("Qry"), nameCol("SenctionName", 50),
              nameCol("GrName", 50)},
             {},
             {{"ixReportQrySection", {"SenctionName"}}}});

    // The transaction types of each account kind, numbered within the kind;
    // a type's policy code is the kind followed by its number ("SAVE2"). The
    // rows come with the society's database.
    b.table({"TranType", {nameCol("M_Type", 4), intCol("Code"), textCol("Name", 50)}, {"M_Type", "Code"}, {}});

    // What the society's stored queries may read.
    // The stored queries themselves are no report.
    b.readByReports({"TranType"});
}

} // namespace kovira
