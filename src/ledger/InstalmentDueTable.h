#pragma once
// The instalment-due table TmpDueIns and the texts a borrower's overdue
// notice is made of. The due engine (loans) fills the table; every overdue
// notice, from the due register or from the enquiry screen, is one record of
// its columns, so that the one "Member" layout places the same fields
// whichever desk printed it.

#include "platform/db/Schema.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovira {

// The due table: its 37 columns in their fixed order (the notice layouts
// offer them in this order). Addresses are kept whole, whatever their length.
const TableDef& instalmentDueTable();
QStringList instalmentDueColumnNames();

// A month of the table's FMONTH and TMONTH: "mm-yyyy"; "" for no date.
QString instalmentDueMonth(const QDate& d);

// The text a notice prints for a value of the column: amounts in plain
// decimals, dates as dd/mm/yyyy, "" for null.
QString instalmentDueText(const Column& column, const QVariant& value);

} // namespace kovira
