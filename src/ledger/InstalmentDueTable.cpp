#include "ledger/InstalmentDueTable.h"

#include "core/NumberFormat.h"
#include "platform/db/StoredDate.h"

namespace kovira {

const TableDef& instalmentDueTable()
{
    static const TableDef table{
        "TmpDueIns",
        {nameCol("NotNo", 10),       nameCol("NotDt", 10),        nameCol("LNO", 6),
         nameCol("MNO", 6),          textCol("MNAME", 50),        longTextCol("ADDRESS"),
         nameCol("JMNO1", 6),        nameCol("J1LNO", 6),         textCol("MNAME1", 50),
         longTextCol("ADDRESS1"),    textCol("RPhone1", 25),      nameCol("JMNO2", 6),
         nameCol("J2LNO", 6),        textCol("MNAME2", 50),       longTextCol("ADDRESS2"),
         textCol("GMNAME", 50),      longTextCol("GADDRESS"),     textCol("GMNAME1", 50),
         longTextCol("GADDRESS1"),   textCol("GMNAME2", 50),      longTextCol("GADDRESS2"),
         dateCol("OP_DT"),           doubleCol("LON_AMT"),        doubleCol("INS_AMT"),
         doubleCol("TOTREC"),        doubleCol("TOTRECBLE"),      doubleCol("DUEAMT"),
         doubleCol("DUEINS"),        doubleCol("LASTDUE"),        doubleCol("NCHARGE"),
         textCol("FMONTH", 7),       textCol("TMONTH", 7),        doubleCol("DAYS"),
         nameCol("LoanType", 50),    longTextCol("ExtDetail"),    nameCol("AreaName", 50),
         doubleCol("Period")},
        {},
        {}};
    return table;
}

QStringList instalmentDueColumnNames()
{
    QStringList names;
    for (const Column& c : instalmentDueTable().columns)
        names << c.name;
    return names;
}

QString instalmentDueMonth(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("MM-yyyy")) : QString();
}

QString instalmentDueText(const Column& column, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (column.type) {
    case ColumnType::Double: return numberText(value.toDouble());
    case ColumnType::Date: return storedDate(value).toString(QStringLiteral("dd/MM/yyyy"));
    default: return value.toString();
    }
}

} // namespace kovira
