#pragma once
// The fields a pre-printed layout can place: the columns of the record that
// the printing of its kind of document hands to the pre-printed printer.
//
// - "ShareCertificate", "FDCertificate", "CSCertificate": the certificate
//   records of the certificate printing;
// - "Member", "Jamin 1", "Jamin 2" (the overdue notices to the borrower and
//   to each guarantor): the columns of the instalment-due table;
// - any other name ("Receipt", "Receipt1"...): the counter receipt's record,
//   with as many receipt lines as TotalField of section Receipt gives.
//
// Names are compared exactly, letter case included.

#include "core/clsINI.h"
#include "printing/runtime/ReportRows.h"

#include <QString>
#include <QStringList>

namespace kovira {

enum class CatalogueKind { Receipt, ShareCertificate, FDCertificate, CSCertificate, Notice };
CatalogueKind catalogueKindOf(const QString& section);

// The columns of the instalment-due table, in the table's order.
const QStringList& InstalmentDueColumns();

// The catalogue of a setup type: its fields in order, no rows. For a receipt
// the number of lines is TotalField of section Receipt of `layoutIni` (the
// number at the start of its text, rounded; none or missing: 0). Throws
// KoviraError naming the key when TotalField is negative or above the most
// lines a receipt takes.
ReportRows BuildFieldCatalogue(const clsINI& layoutIni, const QString& setupType);

// Its field names in order.
QStringList catalogueNames(const ReportRows& catalogue);

} // namespace kovira
