#pragma once
// Draws pages of the page model with a QPainter, and writes a whole document
// to a PDF file. The printer and the preview window draw through the same
// function, so what is previewed is what is printed.

#include "printing/runtime/ReportDocument.h"

#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

namespace kovira {

// The paper of a document, with no margins: items are placed from the
// paper's edge.
QPageLayout reportPageLayout(const ReportDocument& document);

// Draws one page onto the painter's device, at `dotsPerInch` device units per
// inch (the device's resolution times any zoom). Items are placed from the
// device's top-left corner, which is taken as the paper's corner.
void paintReportPage(QPainter& painter, const ReportPage& page, double dotsPerInch);

// Draws pages [first, last] (0-based) of the document onto a paged device
// already set to the document's paper; starts a new device page between them.
// The painter must be active on the device.
void paintReportPages(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& document, int first,
                      int last);

// Writes the whole document to a PDF file, whole or not at all (WholeFile);
// throws KoviraError naming the file when it cannot be written, or is one of
// the society's own files (ownFileRefusal).
void writeReportPdf(const ReportDocument& document, const QString& path);

} // namespace kovira
