#pragma once
// Printing a rendered report on a printer.

#include "printing/runtime/ReportDocument.h"

class QWidget;

namespace kovira {

// Prints the document on its printer (its printerName, or the system's
// default printer when that is empty or no longer installed). With `askUser`
// the print dialog comes first, so the user may pick pages or another
// printer; returns false when the user cancels it. Throws KoviraError when
// the printer cannot be opened.
bool printReportDocument(const ReportDocument& document, QWidget* parent, bool askUser);

} // namespace kovira
