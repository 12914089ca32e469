#pragma once
// The default sections of the column reports the report dialog prints (one
// per report, named after the report's option: optSavingR5, optLoanR2 ...),
// each naming only columns of its report's source, and written at a first
// start by writeDefaultReportLayouts beside the other defaults.

#include "core/clsINI.h"

#include <QList>

namespace kovira {

// Every key of those sections, section by section.
QList<IniEntry> defaultReportSections();

} // namespace kovira
