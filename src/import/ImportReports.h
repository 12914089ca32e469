#pragma once
// The reports of the imports on paper, for the report preview (to read at
// any length, print, or keep as a PDF file): the report of the run just
// made, and those of every run recorded, which the import screen shows
// again.

#include "import/ImportFrame.h"
#include "printing/runtime/ReportDocument.h"

namespace kovira {

class Session;

// A run's report under the society's name, headed by the kind and the time
// of the run, with who ran it and from which folder.
ReportDocument importReportDocument(const Session& session, const ImportRunRecord& run, const QString& report);
// The reports of every run ImportRun keeps, the latest first.
ReportDocument pastImportReportsDocument(Session& session);

} // namespace kovira
