#pragma once
// The report-layout files a first start writes: Rept_INIEng.ini and
// Rept_INIGuj.ini in the data folder, with section General (the texts of the
// page-break, total and record-count lines, the page caption, the gap between
// columns) and the sections the printouts read (DayBook, PLedger, Ledger,
// BalanceSheet, "Balance Sheet", Tarij, ClStock, Notice, VOUCHER and the
// closing-voucher margins LOANClosing, SAVEClosing, PIPGClosing, FIXDClosing,
// optLoanR9, the day-wise column report, the interest lists LoanInteRepo,
// CsavInteRepo, SaveInteRepo, PipgInteRepo, PimaInteRepo and FixdInteRepo,
// and the sections of the report dialog's reports:
// printing/DefaultReportSections.h),
// and the counter receipt's section Receipt of Cust_Rept_INI.INI (TotalField
// 10, ReportFont Arial, an empty Footer) with the plain layouts of the forms
// printed on stationery (Receipt, ShareCertificate, FDCertificate,
// CSCertificate and the overdue notices Member, "Jamin 1" and "Jamin 2"),
// written for a form the society has not laid out itself.

#include <QString>

namespace kovira {

// Writes every default key that the files do not hold yet; a key that is
// there, even empty, is left as it is, so the society's own settings stay.
// Creates the files when missing. Throws KoviraError when a file cannot be
// written.
void writeDefaultReportLayouts(const QString& dataFolder);

} // namespace kovira
