#pragma once
// What a printout must be on paper, checked on its page model: every text
// within its box, every item within the part of the page a printer reaches,
// and the texts that must print whole (the society's name and address)
// never cut.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"

#include <QStringList>

namespace kovira::test {

// The faults of a rendered printout, one line each, naming the page and the
// item. Each text of `whole` that an item shows a part of must stand in it
// whole.
QStringList pageFaults(const ReportDocument& document, const QStringList& whole = {});

// The fields of a form printed on its design that a page leaves empty: each
// shown text box of the design's detail band must stand on every page with a
// text, one line each naming the page, the box and its field.
QStringList emptyFields(const ReportDocument& document, const ReportDesign& design);

// The texts of a printout that print over one another: two texts whose
// letters, as they are drawn in their boxes, share a part of the page.
QStringList overprintedTexts(const ReportDocument& document);

// The texts of a printout that touch or cross a rule (a line, a box's
// side): a rule across a text's letters, or a rule beside them with less
// than a hair's breadth between; and the texts that touch one another on
// a line. One line each naming the page and both items.
QStringList textsOnRules(const ReportDocument& document);

// The pages on which `heading` (the society's name) stands other than once:
// twice or more on a page, or missing from a page while a later page than
// the first carries it (a page heading stands on every page).
QStringList headingFaults(const ReportDocument& document, const QString& heading);

// The texts of a printout written in the Gujarati display font's letters
// ("TaRIk"), which an English desk does not read.
QStringList legacyFontTexts(const ReportDocument& document);

} // namespace kovira::test
